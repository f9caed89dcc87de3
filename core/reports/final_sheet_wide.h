#pragma once
// The final results sheet of a case in line-printer width ("PERFORMANCE OF THE UNIT"): the
// set-up and performance page, the tube and fin details, the x-side, fan and accessory details
// and the weight estimation, written to the line-printer report of the output pass.
#include "core/reports/final_sheet_values.h"

namespace wymo {

struct Core;

// Writes the whole sheet to MLNPRQ from the pass's sheet values (already in its unit set).
// Reserves its page with REPORT_PAGE_CONTROL: one page of 60 lines when a page holds 64 lines or
// more, two of 40 (the second from the tube details on) when it holds 41 to 60, else one of 60.
// Prints only.
void WRITE_FINAL_RESULTS_WIDE(Core& c, const FinalSheetValues& values);

}  // namespace wymo
