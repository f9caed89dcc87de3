#pragma once
// Two small stores of the stream curves' finishing: the keyed store of property point records of
// the direct intake, and each data set's T-h-x table as the input gave it, which the regrid reads
// to reconcile a generated set with the input's bubble and dew points.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

inline constexpr int64_t POINT_RECORD_CAPACITY = 100;
inline constexpr int64_t POINT_RECORD_VALUES = 40;

// Up to 100 records of 40 values each, with four keys: kind, second key, third key, value count.
// Filled only by appends within a run; the package initialisation leaves it alone, a clear (code
// 0) empties it.
struct POINT_RECORD_STORE {
    FArray<double, POINT_RECORD_VALUES, POINT_RECORD_CAPACITY> RECORD_VALUES =
        filled<FArray<double, POINT_RECORD_VALUES, POINT_RECORD_CAPACITY>>(MISSING_VALUE);  // (value, record)
    FArray<int64_t, 4, POINT_RECORD_CAPACITY> RECORD_KEYS{};  // (key, record)
    int64_t RECORD_COUNT = 0;
};

// The T-h-x table of each data set as the input gave it (line 321 and its companions), in SI, on
// up to 24 points from the liquid end, with the input's own bubble and dew indices (0 when the
// input has none). A set whose table was not filled has count 0, and the regrid then leaves its
// generated curve alone.
struct SET_INPUT_THX_TABLES {
    // (point, 1 T / 2 h / 3 x, set): K, J/kg, vapour mass quality.
    FArray<double, PACKAGE_TABLE_POINTS, 3, PACKAGE_DATA_SETS> INPUT_THX =
        filled<FArray<double, PACKAGE_TABLE_POINTS, 3, PACKAGE_DATA_SETS>>(MISSING_VALUE);
    // (1 bubble index / 2 dew index / 3 point count, set)
    FArray<int64_t, 3, PACKAGE_DATA_SETS> INPUT_THX_INDEX{};
};

}  // namespace wymo
