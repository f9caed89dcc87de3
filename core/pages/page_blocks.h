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

// Run phases of the line-printer report, written by the main routine: the report's section
// blocks name the kind of data by them.
inline constexpr int64_t RUN_PHASE_NONE = 0;         // before the first pass
inline constexpr int64_t RUN_PHASE_INPUT = 3;        // input checking
inline constexpr int64_t RUN_PHASE_CALCULATION = 4;  // from the first calculation on

// Where the line-printer report stands on its page; shared by all its writers and kept as long
// as the engine is loaded (a run that takes its input from the exchange block continues the page
// numbers of an earlier run).
struct REPORT_PAGE_STATE {
    int64_t current_section = 0;  // section code of the current page sequence; 0 before the first
    int64_t run_phase = 0;        // RUN_PHASE_*; written by the main routine only
    int64_t section_phase = 0;    // the run phase at which the current section began
    int64_t lines_used = 0;       // on the current page
    int64_t page_number = 0;      // of the last page started
};

}  // namespace wymo
