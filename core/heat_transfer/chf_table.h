#pragma once
// The critical-heat-flux table of water in an 8 mm tube (W/m2) on its three axes, and the loader
// that checks the table's text: 21 qualities x 14 mass fluxes x 15 pressures, the quality varying
// fastest (value (i, j, k) is element i + 21 (j - 1) + 294 (k - 1), from 1).
#include <array>
#include <cstdint>
#include <string_view>

namespace wymo {

inline constexpr int64_t CHF_QUALITIES = 21;
inline constexpr int64_t CHF_MASS_FLUXES = 14;
inline constexpr int64_t CHF_PRESSURES = 15;
inline constexpr int64_t CHF_VALUES = CHF_QUALITIES * CHF_MASS_FLUXES * CHF_PRESSURES;  // 4410

inline constexpr std::array<double, CHF_QUALITIES> CHF_QUALITY_AXIS = {
    -0.5, -0.4, -0.3, -0.2, -0.15, -0.1, -0.05, 0.0, 0.05, 0.1, 0.15,
    0.2,  0.25, 0.3,  0.4,  0.5,   0.6,  0.7,   0.8, 0.9,  1.0};
inline constexpr std::array<double, CHF_MASS_FLUXES> CHF_MASS_FLUX_AXIS = {  // kg/m2 s
    0.0, 50.0, 100.0, 200.0, 300.0, 500.0, 750.0, 1000.0, 1500.0, 2000.0, 3000.0, 4000.0, 5000.0, 7500.0};
inline constexpr std::array<double, CHF_PRESSURES> CHF_PRESSURE_AXIS = {  // Pa
    1.0e5, 1.5e5, 2.0e5, 3.0e5, 4.5e5, 7.0e5, 1.0e6, 1.5e6, 2.0e6, 3.0e6, 4.5e6, 7.0e6, 1.0e7, 1.5e7, 2.0e7};

using ChfValues = std::array<double, CHF_VALUES>;

// What the loader found. Only CHF_LOADED gives a table.
enum class ChfLoad {
    CHF_LOADED,
    CHF_UNREADABLE,       // a token that is not a whole number, or a header line missing
    CHF_WRONG_COUNT,      // not 4410 values, or not the count the header states
    CHF_NEGATIVE_VALUE,
    CHF_WET_AT_DRYOUT,    // a value other than 0 at quality 1.0
    CHF_WRONG_CHECKSUM,   // the sum or the position-weighted sum differs from the header's
};

// Reads the table's text: lines starting with '#' are notes; "count N", "sum S" and
// "weighted-sum W" (the sum of position, from 1, times value) head the values, which follow as
// whole numbers separated by blanks or line ends. values is complete only when CHF_LOADED.
ChfLoad load_chf_table(std::string_view text, ChfValues& values);

// The built-in table, checked by the loader once, on first use. A table the loader refuses is a
// fault of the build (CoreError).
const ChfValues& CHF_TABLE();

}  // namespace wymo
