#include "core/deck/deck_codes.h"

#include <cmath>

#include "core/base/missing.h"
#include "core/deck/deck_format.h"

namespace wymo {

namespace {
// The pi with which the reader turns degrees into radians.
constexpr double READER_PI = 3.1415926;
}  // namespace

double deck_angle_in_degrees(double stored) {
    if (IS_GIVEN(stored) && std::abs(stored) > 0.00001 * READER_PI / 180.0) return stored * 180.0 / READER_PI;
    return stored;
}

int64_t louvre_type(double given) { return deck_integer_part(given >= 0.0 ? given + 0.5 : given - 0.5); }

int64_t deck_material_code(double number) {
    if (!IS_GIVEN(number)) return 0;
    for (int64_t k = 1; k <= DECK_MATERIAL_INDEX.count; ++k)
        if (static_cast<double>(DECK_MATERIAL_INDEX(k)) == number) return k;
    return 0;
}

double deck_tube_shape(double stored) {
    const int64_t shape = deck_integer_part(stored + 0.00001);
    return shape >= 1 && shape <= 3 ? static_cast<double>(shape - 1) : stored;
}

int64_t deck_xside_option(int64_t stored) {
    switch (stored) {
        case 1: return 3;
        case 2: return 4;
        case 3: return 2;
        default: return stored;
    }
}

}  // namespace wymo
