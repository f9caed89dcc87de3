#pragma once
// The blocks of the item checks: the counter record that every check and list operation counts
// into, and the checked input of one check or calculation run. Data only.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"

namespace wymo {

// The counter record of the input checks. The input check owns one and hands it to every item
// check and every list operation, which count into it beside the list's own counters.
struct CHECK_COUNTERS {
    int64_t errors = 0;
    // Of the last item check: 0 accepted, -1 warning, 1 error, -2 missing (defaulted or
    // optional). The list's count queries leave their answer here.
    int64_t last_result = 0;
    int64_t warnings = 0;
};

static_assert(sizeof(CHECK_COUNTERS) == 3 * 8 && offsetof(CHECK_COUNTERS, warnings) == 2 * 8);

// The property package counts its errors and warnings in a record of the same three words.
using PACKAGE_STATUS = CHECK_COUNTERS;

// The checked and defaulted input of one check or calculation run (checked_input.h): 23 real
// arrays, then 11 integer arrays, back to back; the first index runs fastest.
namespace checked_input_detail {
template <int64_t... N>
constexpr FArray<double, N...> unset() {
    FArray<double, N...> a{};
    a.fill(MISSING_VALUE);
    return a;
}
}  // namespace checked_input_detail

struct CHECKED_INPUT {
    template <int64_t... N>
    static constexpr FArray<double, N...> unset() { return checked_input_detail::unset<N...>(); }

    FArray<double, 30> CHK_LIMITS = unset<30>();          // design, operating, cost limits
    FArray<double, 20> CHK_BUNDLE = unset<20>();          // rows per pass, lengths, pitches
    FArray<double, 20> CHK_SEARCH = unset<20>();          // design-search steps and limits
    FArray<double, 20> CHK_FAN_SIZE = unset<20>();        // louver, plenum, fan size and speed
    FArray<double, 10, 2> CHK_NOZZLES = unset<10, 2>();   // value, end (1 inlet, 2 outlet)
    FArray<double, 30, 4> CHK_TUBE_TYPES = unset<30, 4>();  // value, tube type
    FArray<double, 20> CHK_TUBE = unset<20>();            // bundle tube, fin, material
    FArray<double, 20> CHK_HEADERS = unset<20>();         // headers, flow angle, bay width
    FArray<double, 6, 3> CHK_INSERTS = unset<6, 3>();     // value, insert
    FArray<double, 40> CHK_FAN_MOTOR = unset<40>();       // motor, fan ring, plenum
    FArray<double, 40> CHK_STRUCTURE = unset<40>();       // walkways, frames, legs
    FArray<double, 10> CHK_ITERATION = unset<10>();       // accuracies, air flow fraction
    FArray<double, 10, 2> CHK_PROPERTY_RANGES = unset<10, 2>();  // value, side (1 tube, 2 x)
    FArray<double, 30> CHK_TUBESIDE = unset<30>();        // flow, duty, drops, enhancement
    FArray<double, 20> CHK_XSIDE = unset<20>();           // flow, drops, humidity, gases
    // Quantity (1 pressure, 2 temperature, 4 quality), end (1 inlet, 2 outlet), side (1 tube, 2 x).
    FArray<double, 4, 2, 2> CHK_STREAM_ENDS = unset<4, 2, 2>();
    FArray<double, 4, 72> CHK_DISTRIBUTION = unset<4, 72>();  // value, element
    FArray<double, 20> CHK_FAN_DATA = unset<20>();        // efficiencies, loss coefficients
    FArray<double, 20> CHK_FOULING = unset<20>();         // tube-side and x-side fouling
    FArray<double, 5, 3> CHK_FOULING_CURVE = unset<5, 3>();  // value, point
    FArray<double, 5, 8> CHK_FAN_CURVE = unset<5, 8>();      // value, point
    FArray<double, 20, 4> CHK_USER_CORRELATIONS = unset<20, 4>();  // value, tube type
    FArray<double, 3, 16> CHK_ENHANCEMENT_CURVE = unset<3, 16>();  // value, point

    FArray<int64_t, 20> CHK_BUNDLE_CODES{};       // passes, rows, bundle type, layout, supports
    FArray<int64_t, 30> CHK_STANDARD_CODES{};     // dimensional standard, design code, search integers
    FArray<int64_t, 20> CHK_FAN_CODES{};          // fan and louver options
    FArray<int64_t, 2, 81> CHK_PASS_LAYOUT{};     // (1 last tube number, 2 pass number), entry
    FArray<int64_t, 20> CHK_WALKWAY_CODES{};      // walkways and support legs
    FArray<int64_t, 10, 4> CHK_TUBE_TYPE_CODES{};  // code, tube type
    FArray<int64_t, 20> CHK_TUBE_CODES{};         // tube types, shape, fin type, material, inserts
    FArray<int64_t, 20> CHK_UNIT_CODES{};         // equipment, bays, bundles, fans, headers, materials
    FArray<int64_t, 20> CHK_FOULING_CODES{};      // fouling options
    FArray<int64_t, 30> CHK_OPTION_CODES{};       // calculation type and options, program mode
    FArray<int64_t, 10, 2> CHK_STREAM_CODES{};    // code, side (1 tube, 2 x); code 6 the property
                                                  // set-up's phase: 0 none, 1 liquid, 2 vapour, 3 both
};

inline constexpr std::size_t CHECKED_INPUT_REALS = 975;
inline constexpr std::size_t CHECKED_INPUT_INTEGERS = 402;
// The integers follow the last real with nothing between; a resized member shifts these.
static_assert(offsetof(CHECKED_INPUT, CHK_BUNDLE_CODES) == CHECKED_INPUT_REALS * 8);
static_assert(sizeof(CHECKED_INPUT) == (CHECKED_INPUT_REALS + CHECKED_INPUT_INTEGERS) * 8);

}  // namespace wymo
