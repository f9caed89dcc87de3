#pragma once
// Page control of the line-printer report: where the report stands on its page.
#include <cstdint>

#include "core/pages/page_blocks.h"

namespace wymo {

struct Core;

// Reserves `lines` lines of the line-printer report for the section (0: the current one); a new
// page starts when the section changes, when `force` is 1 or more, or when the lines would reach
// the page length MLNMXQ. Acts only when the output form MWOUTQ includes the line printer and
// the print level INOUTQ is 2. The page heading belongs to the report writers; this keeps the
// page state only.
void REPORT_PAGE_CONTROL(Core& c,
                         int64_t lines,    // in: lines about to be written
                         int64_t section,  // in: section code, 0 keeps the current one
                         int64_t force);   // in: 1 or more starts a new page

}  // namespace wymo
