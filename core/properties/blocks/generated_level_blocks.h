#pragma once
// Copies of the working curve of generated levels: the package set-up generates the working
// curves of all levels of a stream first and brings each back before its level table is built.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

inline constexpr int64_t WORKING_CURVE_PLACES = 50;

// One slot per data set, so that every level gets its own working curve back (three slots
// shared by all levels of a stream would hand levels 3 and up the last level's curve). Kept for
// one package set-up; a slot never stored gives back zeros.
struct WORKING_CURVE_SLOTS {
    // (place, slot). Places 1-5 the pressure, bubble temperature, bubble search start, dew
    // temperature and auxiliary value; 6, 7 the bubble and dew slopes; 8 the grid pressure and 9
    // the incondensable count (so that a restored grid is complete); 10 not used; 11-30 the
    // first vapour at the bubble point; 31-50 the first liquid at the dew point.
    FArray<double, WORKING_CURVE_PLACES, PACKAGE_DATA_SETS> SLOT_VALUES;
    FArray<double, PACKAGE_TABLE_POINTS, PACKAGE_DATA_SETS> SLOT_TEMPERATURE;
    FArray<double, PACKAGE_TABLE_POINTS, PACKAGE_DATA_SETS> SLOT_VAPOUR_FRACTION;
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_TABLE_POINTS, PACKAGE_DATA_SETS> SLOT_LIQUID_COMPOSITION;
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_TABLE_POINTS, PACKAGE_DATA_SETS> SLOT_VAPOUR_COMPOSITION;
    FArray<int64_t, 3, PACKAGE_DATA_SETS> SLOT_COUNTS;  // bubble index, dew index, point count
    FArray<int64_t, PACKAGE_DATA_SETS> SLOT_FIRST_SET;  // the stream's first set when stored
    int64_t CURRENT_SLOT;                               // chosen by SWAP_CURVE_POINTS
};

}  // namespace wymo
