#pragma once
// The final results sheet of a case in terminal form ("FINAL RESULTS"): the same results as the
// line-printer sheet in plain lines for an 80-column screen, without page control.
#include "core/reports/final_sheet_values.h"

namespace wymo {

struct Core;

// Writes the whole sheet to MVDUSQ from the pass's sheet values (already in its unit set).
// Prints only.
void WRITE_FINAL_RESULTS_NARROW(Core& c, const FinalSheetValues& values);

}  // namespace wymo
