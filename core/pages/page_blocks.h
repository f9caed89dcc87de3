#pragma once
// The page state of the line-printer report and the report context of the property package,
// which the page controls read and write.
// Data only.
#include <cstdint>

namespace wymo {

inline constexpr int64_t PACKAGE_CONTEXT_WORDS = 7;

// Where and how the package's texts are written; owned by the caller. A unit below 1 is not
// written. The first unit has page control (lines used and page number advance as lines are
// reserved); the second is written without.
struct PROPERTY_REPORT_CONTEXT {
    int64_t first_unit = 0;
    int64_t second_unit = 0;
    int64_t lines_per_page = 0;
    int64_t lines_used = 0;
    int64_t page_number = 0;
    int64_t run_number = 0;  // printed in the page heading; 0 none
    int64_t unit_set = 0;    // 1 SI, 2 British, 3 Metric; 4-6 the same with absolute temperatures
};
static_assert(sizeof(PROPERTY_REPORT_CONTEXT) == PACKAGE_CONTEXT_WORDS * 8);

// Where the line-printer report stands on its page.
struct REPORT_PAGE_STATE {
    int64_t section_code = 0;  // 100 x run phase + section of the lines being written
    int64_t lines_used = 0;    // on the current page
    int64_t page_number = 0;
};

}  // namespace wymo
