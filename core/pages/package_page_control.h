#pragma once
// Page control of the property package's report: lines are counted on the context's first unit,
// and a block that would overflow the page, or a request for a new page, starts one with the
// package's heading line.
#include <cstdint>

#include "core/pages/page_blocks.h"

namespace wymo {

struct Core;
struct PROPERTY_REPORT_CONTEXT;

// n > 0: n lines are about to be written; n = 0: check the page only; n < 0: a new page now.
// Nothing happens when the first unit is below 1. A new page adds 1 to the page number, sets the
// lines used to n + 1 (1 for n < 0) and writes the heading
//   "1 " title(30) ": MOD " version(6) 2 blanks date(8), then 15 blanks "PAGE  P" and the page,
//   or with a run number 5 blanks "RUN " I2 "    PAGE  P" and the page;
// the page number has two digits (P07) below 100 and three from 100 to 999. The texts come from
// the package identity (PROPERTY_PACKAGE_IDENTITY).
void RESERVE_PRINT_LINES(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t n);

}  // namespace wymo
