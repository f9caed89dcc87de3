#pragma once
// Reals made into whole numbers. A cast of a real beyond the integer range, or of a NaN, is
// undefined behaviour (in practice any number, and a sanitizer's report): a real that may come
// from a data file, a host or a calculation passes here, or through a range test of its own,
// before it becomes a count, a code, a class or an index.
#include <cstdint>
#include <limits>

namespace wymo {

// The whole number (toward zero) of the value clamped to [lowest, highest]; `not_a_number` for a
// NaN. An infinity or a huge word comes out as the nearer bound.
constexpr int64_t clamped_whole(double value,          // in
                                int64_t lowest,        // in
                                int64_t highest,       // in: not below lowest
                                int64_t not_a_number)  // in: the answer for a NaN
{
    if (value != value) return not_a_number;
    if (!(value > static_cast<double>(lowest))) return lowest;
    if (!(value < static_cast<double>(highest))) return highest;
    return static_cast<int64_t>(value);
}
static_assert(clamped_whole(std::numeric_limits<double>::infinity(), 1, 10, 1) == 10 &&
              clamped_whole(-2.7, -5, 5, 0) == -2 && clamped_whole(std::numeric_limits<double>::quiet_NaN(), 1, 10, 7) == 7);

// A count worked out from reals (a layout's tubes, a fan count, a number of steps), toward zero
// and held to the 32-bit range, a NaN as 0: the same number as a plain cast wherever that one is
// defined, and one whose sums and products with another such count stay within the integer range.
constexpr int64_t count_toward_zero(double value) {
    return clamped_whole(value, -std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0);
}
static_assert(count_toward_zero(-3.9) == -3 && count_toward_zero(1e300) == 2147483647);

}  // namespace wymo
