#pragma once
// Page control of the line-printer report: every writer of the report reserves its lines here
// before it writes them, and a new page gets the eject record, the seven-line page heading and
// the block naming the kind of data and the section.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/pages/page_blocks.h"

namespace wymo {

struct Core;

// Section codes: 0 keeps the current section, 1 plain pages (heading only), 2 monitor output,
// 3-18 the titled sections; a code above 18 is taken as 1.
inline constexpr int64_t SECTION_CURRENT = 0;
inline constexpr int64_t SECTION_PLAIN = 1;
inline constexpr int64_t SECTION_MONITOR = 2;
inline constexpr int64_t SECTION_FIRST_TITLED = 3;
inline constexpr int64_t SECTION_LAST_WITH_LEGEND = 9;
inline constexpr int64_t SECTION_LAST = 18;

// Heading records written on each new page (the eject record is not counted).
inline constexpr int64_t PAGE_HEADING_LINES = 7;

// Reserves `lines` lines of the line-printer report for the section. A new page starts when the
// section or the run phase changes, when `force` is above 0, or when the lines would reach the
// page length MLNMXQ; it is written to MLNPRQ with its heading and section block, and counts the
// heading, the block and the reserved lines. Nothing is written or counted unless the output form
// MWOUTQ includes the line printer and the print level INOUTQ is 2.
void REPORT_PAGE_CONTROL(Core& c,
                         int64_t lines,    // in: lines about to be written
                         int64_t section,  // in: section code, 0 keeps the current one
                         int64_t force);   // in: above 0 starts a new page

// The option lists of heading records 6 and 7: the entries in force, joined by commas; the
// x-side method caption always fills 12 columns. other_method names the x-side methods other
// than 2-4: the page heading says "P.F.R.(1976)", the terminal results sheet "PFR(1976)".
std::string tube_side_option_list(const Core& c);

// Records 2 and 3 of a page heading as the core's mode and deck texts stand now: the mode word
// with the run number, then the mode caption, the title and the item.
std::array<std::string, 2> run_heading_records(const Core& c);
std::string x_side_option_list(const Core& c, std::string_view other_method = "P.F.R.(1976)");

}  // namespace wymo
