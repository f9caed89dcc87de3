#pragma once
// The final results sheet of a case in line-printer width ("PERFORMANCE OF THE UNIT"): the
// set-up and performance page, the tube and fin details, the x-side, fan and accessory details
// and the weight estimation, written to the line-printer report of the output pass.
#include <cstdint>

#include "core/reports/final_sheet_common.h"
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Writes the whole sheet to MLNPRQ, values converted from the SI result arrays to unit set KUNOP
// (1 SI, 2 British, 3 metric). Reserves its page with REPORT_PAGE_CONTROL: one page of 60 lines
// when a page holds 64 lines or more, two of 40 (the second from the tube details on) when it
// holds 41 to 60, else one of 60. Prints only: no argument and no result slot is changed.
void WRITE_FINAL_RESULTS_WIDE(Core& c,
                              const SheetUnitLabels& CHDTU,      // in: the pass's unit labels
                              const SheetFinalTexts& FPTEXT,     // in: final-page texts
                              int64_t run_status,                // in: 1, 2 or 3 a status line, else the error rule
                              int64_t JANBN,                     // in: not read
                              int64_t JSHFA,                     // in: frame type, 3 A-frame, 4 V-frame
                              int64_t JSHTUQ,                    // in: tube shape, 0 round, 1 oval, 2 flat
                              const SheetFinTypes& JTPFNQ,       // in: fin type of tube types 1-4
                              int64_t KUNOP,                     // in: unit set of the pass
                              int64_t NBNBY,                     // in: bundles per bay
                              int64_t NBYUN,                     // in: bays per unit
                              int64_t NFABY,                     // in: fans per bay
                              const SheetFinalTextLengths& NFPTXT,
                              const SheetLabelLengths& NCHDTU,
                              const SheetLastRows& NFNLR,        // in: 0, then the last row of tube types 1-4
                              int64_t NNZIN,                     // in: inlet nozzles
                              int64_t NNZOT,                     // in: outlet nozzles
                              int64_t NTSPS,                     // in: tube-side passes
                              int64_t NTUBN,                     // in: tubes per bundle
                              int64_t NTURW,                     // in: tube rows
                              const FinalResultArray& WDGEOM,
                              const FinalResultArray& WDFLOW,
                              const FinalResultArray& WDHEAT,
                              const FinalResultArray& WDSTAT,
                              const FinalResultArray& WDPRES,
                              const FinalResultArray& WDPROP,
                              const FinalResultArray& WDTUBE,
                              const FinalResultArray& WDUNIT,
                              const FinalResultArray& WDFANS,
                              const FinalResultArray& WDMECH);

}  // namespace wymo
