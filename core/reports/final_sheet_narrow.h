#pragma once
// The final results sheet of a case in terminal form ("FINAL RESULTS"): the same results as the
// line-printer sheet in plain lines for an 80-column screen, without page control.
#include <cstdint>

#include "core/reports/final_sheet_common.h"
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Writes the whole sheet to MVDUSQ, each value converted on its own from the SI result arrays to
// unit set KUNOP (1 SI, 2 British, 3 metric). Prints only: no argument and no result slot is
// changed.
void WRITE_FINAL_RESULTS_NARROW(Core& c,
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
