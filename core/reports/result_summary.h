#pragma once
// The brief output of a case: a one-page boxed summary, 76 columns wide, on the summary run file
// (MSUM1Q): run identification, main geometry, tube-side and x-side conditions, thermal
// performance, fan power, weights, run status and the units of the pass's unit set.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// The status line of the sheet: 1 "RESULTS SUSPECT - SEE WARNING MESSAGES", 2 "RUN SUCCESSFUL -
// WITH nn WARNING(S)" with the count in two columns, anything else blank.
FixedText<40> summary_status(int64_t JWARNQ, int64_t warnings);

// The arguments of WRITE_RESULT_SUMMARY, in its order: the output phase's counts and texts and
// the final result arrays the sheet reads.
struct ResultSummaryArgs {
    const FArray<FixedText<FINAL_PAGE_TEXT_LENGTH>, FINAL_PAGE_TEXTS>& FPTEXT;  // in: 13 draught, 8 tube material
    int64_t JSHTUQ;                                     // in: tube shape, 0 round
    ArrayRef<const int64_t> JTPFNQ;                     // in: fin type codes of tube types 1-4
    int64_t unit_set;                                   // in: 1 SI, 2 British, 3 metric
    int64_t NBNBY;                                      // in: bundles per bay
    int64_t NBYUN;                                      // in: bays per unit
    int64_t NFABY;                                      // in: fans per bay
    const FArray<int64_t, FINAL_PAGE_TEXTS>& NFPTXT;    // in: lengths of FPTEXT
    const FArray<int64_t, REPORT_QUANTITIES>& NCHDTU;   // in: not read
    const FArray<int64_t, LAST_ROW_ENTRIES>& NFNLR;     // in: 2-5 the last row of tube types 1-4
    int64_t NTSPS;                                      // in: tube-side passes
    int64_t NTUBN;                                      // in: tubes per bundle
    int64_t NTURW;                                      // in: tube rows
    const FinalResultArray& WDGEOM;                     // in: geometry, SI
    const FinalResultArray& WDFLOW;                     // in: flows, SI
    FinalResultArray& WDHEAT;                           // in/out: heat loads, W; slots 1-6 below 1e-5 set to 0
    const FinalResultArray& WDSTAT;                     // in: stream states, SI
    const FinalResultArray& WDPRES;                     // in: pressures and drops, Pa
    const FinalResultArray& WDPROP;                     // in: not read
    const FinalResultArray& WDTUBE;                     // in: tube and fin data, SI
    const FinalResultArray& WDUNIT;                     // in: not read
    const FinalResultArray& WDFANS;                     // in: fans, SI
    const FinalResultArray& WDMECH;                     // in: weights, kg
};

// Writes the sheet in the unit set given (1 SI, 2 British, any other the metric lines). Every
// dimensioned value is converted from SI as the unit lines name it; a value holding the marker
// prints as 0. Besides writing, it sets to 0 each of WDHEAT(1) to WDHEAT(6) whose magnitude is
// below 1e-5, and the host later receives those zeros. Labels and texts that vary with the case
// are chosen afresh on every call.
void WRITE_RESULT_SUMMARY(Core& c, const ResultSummaryArgs& r);

}  // namespace wymo
