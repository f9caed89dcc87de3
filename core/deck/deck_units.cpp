/*
 * Converts one value by way of pure SI: the source set's factor multiplies it in, the target set's
 * factor divides it out, and set 0 skips its half. Type 28 from set 2 to 3 takes 1 to 249.089,
 * then to about 25.4.
 */
#include "core/deck/deck_units.h"

#include <string>

#include "core/base/error.h"
#include "core/base/farray.h"
#include "core/base/missing.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_factors.h"

namespace wymo {

namespace {

// Types 26-29, factors to pure SI of sets 1 / 2 / 3. Type 28 is the small pressure of the x-side
// gauge pressures: Pa, inch of water, mm of water.
inline constexpr FArray<double, 4, 3> OWN_FACTORS{
    1.0, 1.0e6, 1.0, 1.0,                   // set 1, types 26-29
    3.28084, 2.326e9, 249.089, 0.00135623,  // set 2
    1.0, 4.1868e6, 9.80665, 1.0};           // set 3
// Pins the storage order, first index fastest, that the list above relies on.
static_assert(OWN_FACTORS(3, 2) == 249.089);

// Types above the shared table count from 1 in OWN_FACTORS, so type 28 reads row 3.
double factor(int64_t type, int64_t set) {
    return type <= UNIT_QUANTITY_COUNT ? UNIT_FACTORS_TO_SI(type, set) : OWN_FACTORS(type - 25, set);
}

}  // namespace

double CONVERT_UNIT_VALUE(int64_t type, int64_t from_set, int64_t to_set, double value) {
    // Checked first, so a bad set throws even for a type that is not converted.
    if (from_set < 0 || from_set > 6 || to_set < 0 || to_set > 6)
        throw CoreError("CONVERT_UNIT_VALUE",
                        "unit set " + std::to_string(from_set) + " or " + std::to_string(to_set) + " outside 0-6");
    if (type <= 0 || type > LAST_QUANTITY_TYPE || from_set == to_set || !IS_GIVEN(value)) return value;
    const int64_t F = from_set > 3 ? from_set - 3 : from_set;
    const int64_t T = to_set > 3 ? to_set - 3 : to_set;
    if (F == T && type != QTY_TEMPERATURE_DIFFERENCE) return value;

    constexpr int64_t SCALE = 1, OFFSET = 2;  // rows of the temperature factors
    if (F != 0) {
        if (type >= 3) {
            value *= factor(type, F);
        } else {
            value *= UNIT_FACTORS_TO_SI(SCALE, F);
            // Tests from_set because F no longer tells set 4 from set 1.
            if (type == QTY_TEMPERATURE && from_set <= 3) value += UNIT_FACTORS_TO_SI(OFFSET, F);
        }
    }
    if (T != 0) {
        if (type >= 3) {
            value /= factor(type, T);
        } else {
            value /= UNIT_FACTORS_TO_SI(SCALE, T);
            // The offset is in kelvin, so it is divided by the scale to match the already scaled
            // value.
            if (type == QTY_TEMPERATURE && to_set <= 3)
                value -= UNIT_FACTORS_TO_SI(OFFSET, T) / UNIT_FACTORS_TO_SI(SCALE, T);
        }
    }
    return value;
}

}  // namespace wymo
