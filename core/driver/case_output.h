#pragma once
// The end of a calculated case in the main routine: the stream composition results from the
// case's inlet and outlet states, once the output phase has run.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/run_files.h"

namespace wymo {

struct Core;

// The output phase of a calculated case, then its stream results: the phase's reports and the
// hand-off to the host; a fatal status after it adds the monitor line of a failed output; then
// CASE_STREAM_RESULTS. DTGM is the run's geometry deck array, for the all-blocks trace.
void FINISH_CASE_OUTPUT(Core& c,
                        int64_t& run_status,        // in/out: 2 success, 1 fatal error
                        const RunContext& context,  // in: the run's context record
                        const FArray<double, 6, 67>& DTGM);

// Stream 1, the tube side, with the tube-side flow of the whole unit (flow per bundle times bays,
// bundles per bay and parallel bundle rows) and its inlet and outlet states; the x-side flow and
// states are prepared alongside but only the tube side is processed.
void CASE_STREAM_RESULTS(Core& c);

}  // namespace wymo
