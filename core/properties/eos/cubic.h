#pragma once
// Real and complex roots of a cubic with real coefficients, for the molar volumes of the cubic
// equation of state. Closed form (Cardano with one Newton refinement of the cube root, or the
// trigonometric form for three real roots), then deflation by the root found and the remaining
// quadratic solved in the form that avoids cancellation.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// Stands in for a root that does not exist: the root of a vanishing cubic term, or every root
// when the coefficients leave none that can be formed.
inline constexpr double CUBIC_PLACEHOLDER_ROOT = 1.0e25;

// Roots of c(1) + c(2) v + c(3) v^2 + c(4) v^3 = 0 (the constant first).
// n = 3: three real roots, r(1) <= r(2) <= r(3); a placeholder counts as a root, so a quadratic
//        (c(4) = 0) gives its two roots and 1e25, a linear equation -c(1)/c(2) and 1e25 twice.
// n = 1: r(1) the real root, r(2) +- i r(3) the complex pair with r(3) >= 0.
// Never fails: coefficients that leave no finite root (not numbers, or an overflow on the way)
// give three placeholders with n = 3.
void SOLVE_CUBIC(const FArray<double, 4>& c,  // in: coefficients, constant term first
                 FArray<double, 3>& r,        // out: roots
                 int64_t& n);                 // out: 3 three real roots, 1 one real root
}  // namespace wymo
