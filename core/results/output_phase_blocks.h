#pragma once
// The working values of the output phase of a case: the unit labels and multipliers of the
// current output pass, the texts printed beside the coded input values on the final page, and the
// whole-number results that the summary and final sheets print. They keep their contents from one
// case to the next; the output phase clears the texts at the start of each case.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

inline constexpr int64_t REPORT_QUANTITIES = 22;       // quantities with a unit in the reports
inline constexpr int64_t REPORT_UNIT_LABEL_LENGTH = 25;
inline constexpr int64_t FINAL_PAGE_TEXTS = 23;        // coded input values named on the final page
inline constexpr int64_t FINAL_PAGE_TEXT_LENGTH = 45;
inline constexpr int64_t LAST_ROW_ENTRIES = 5;         // 0, then the last row of tube types 1-4
inline constexpr int64_t BANNER_OPTION_TEXT_LENGTH = 30;

struct OUTPUT_PHASE_VALUES {
    // Unit texts of the current pass: label, label length and SI-to-output multiplier of each
    // reported quantity; KUNOP the unit set of the pass (1 SI, 2 British, 3 metric).
    FArray<FixedText<REPORT_UNIT_LABEL_LENGTH>, REPORT_QUANTITIES> CHDTU{};
    FArray<int64_t, REPORT_QUANTITIES> NCHDTU{};
    FArray<double, REPORT_QUANTITIES> DTGNV{};
    int64_t KUNOP = 0;

    // Final-page texts and their lengths.
    FArray<FixedText<FINAL_PAGE_TEXT_LENGTH>, FINAL_PAGE_TEXTS> FPTEXT{};
    FArray<int64_t, FINAL_PAGE_TEXTS> NFPTXT{};

    // Integer results of the case.
    int64_t JANBN = 0;  // bundle position code, always 3
    int64_t JSHFA = 0;  // frame type
    int64_t JTPBN = 0;  // tube layout type
    int64_t JTPBT = 0;  // alignment of the tube groups
    int64_t JTPFA = 0;  // draught: 1 forced, 2 induced, 3 no fans
    int64_t NBNBY = 0;  // bundles per bay
    int64_t NBYUN = 0;  // bays per unit
    int64_t NFABY = 0;  // fans per bay
    FArray<int64_t, LAST_ROW_ENTRIES> NFNLR{};  // entry 1 stays 0
    int64_t NNZIN = 0;  // inlet nozzles
    int64_t NNZOT = 0;  // outlet nozzles
    int64_t NTSPS = 0;  // tube-side passes
    int64_t NTUBN = 0;  // tubes per bundle
    int64_t tube_groups = 0;  // representative tube groups of the bundle
    int64_t NTUGS = 0;  // most groups in one pass
    int64_t NTUGT = 0;  // groups in all rows
    int64_t NTURM = 0;  // tube positions in a row
    int64_t NTURW = 0;  // tube rows

    // The calculation option in words on the banner page: kept from the last case whose mode
    // has a text, blank until then.
    FixedText<BANNER_OPTION_TEXT_LENGTH> banner_option_text{};
};

}  // namespace wymo
