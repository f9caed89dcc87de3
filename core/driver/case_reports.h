#pragma once
// The output phase of a case, once its calculation and unit results are done: the result arrays
// for the host, the final consistency warnings, the message flush, the run-status banner and the
// event summary in the message file, the banner page, one output pass per unit set with its
// reports, and the hand-off to the host. It sits beside the main routine because it ends in the
// main routine's own services, the hand-off and the all-blocks trace.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/run_files.h"

namespace wymo {

struct Core;

// In order: working texts cleared and every result slot set to the marker; the input pass layout
// into WDLTNO and WDPSNO; WRTINT and WRTFIN; warnings 5014, 5013 and 5012; the counted messages
// flushed; the run-status banner; with calculation events, message 9500 (print level above 1) and
// their summary in the message file. A design run (JOPTNQ 10) ends there. Then the banner page
// (print level 2), the output passes, the tube insert names (JESTSQ 6), the hand-off to the host
// (print level 1 or more) and the all-blocks trace (monitor switch 1). Each warning's action word
// is read into run_status. DTGM is the run's geometry deck array, for the trace only.
void WRITE_CASE_REPORTS(Core& c,
                        int64_t& run_status,               // in/out: 2 success
                        const RunContext& context,         // in: the run's context record
                        const FArray<double, 6, 67>& DTGM);

// The input pass layout NTUPIQ as 81 pairs (last tube number, pass) into WDLTNO and WDPSNO as
// reals, up to the first pair whose last tube number is below 1; the slots after it keep what
// they hold (the marker, as the phase leaves them).
void store_pass_layout(Core& c);

// Number of output passes: 2 when the repeat unit set JUNRSQ is given and differs from JUNOPQ.
int64_t output_pass_count(const Core& c);

}  // namespace wymo
