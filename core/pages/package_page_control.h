#pragma once
// Page control of the two reports paged apart from the line-printer report: the property
// package's report, whose counters sit in the package's print context, and the pages of the
// calculation-event summary, whose counters the caller keeps. Lines are counted, and a block that
// would overflow the page, or a request for a new page, starts one with the report's heading line.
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

// The same counting on the caller's lines used and page number, for any unit: a new page writes
//   "1 DELK STANDARD HEAT TRANSFER AND PRESSURE GRADIENT PACKAGE: KELPA", 7 blanks, "PAGE H" and
// the page with two digits (H02); from page 100 on the page takes the digits it needs (H100).
void PACKAGE_PAGE_HEADER(Core& c,
                         int64_t unit,            // in: the unit the heading goes to
                         int64_t lines_per_page,  // in
                         int64_t& lines_used,     // in/out: lines used on the current page
                         int64_t& page,           // in/out: page number
                         int64_t n);              // in: lines about to be written, or < 0

}  // namespace wymo
