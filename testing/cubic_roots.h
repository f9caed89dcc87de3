// The real roots of the compressibility cubic of a two-parameter equation of state of the
// Soave-Redlich-Kwong form, Z^3 - Z^2 + (A - B - B^2) Z - A B = 0, for the flashes the tests write
// on their own as references. Solved by the trigonometric or Cardano form, so the references share
// nothing with the engine's solver.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace wymo::testing_support {

inline std::vector<double> srk_compressibility_roots(double A, double B) {
    const double c2 = -1.0, c1 = A - B - B * B, c0 = -A * B;
    const double p = c1 - c2 * c2 / 3.0, q = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
    const double disc = q * q / 4.0 + p * p * p / 27.0;
    std::vector<double> roots;
    if (disc > 0.0) {
        roots.push_back(std::cbrt(-q / 2.0 + std::sqrt(disc)) + std::cbrt(-q / 2.0 - std::sqrt(disc)) - c2 / 3.0);
    } else {
        const double r = 2.0 * std::sqrt(-p / 3.0);
        const double phi = std::acos(std::clamp(3.0 * q / (p * r), -1.0, 1.0)) / 3.0;
        for (int k = 0; k < 3; ++k) roots.push_back(r * std::cos(phi - 2.0 * M_PI * k / 3.0) - c2 / 3.0);
    }
    return roots;
}

}  // namespace wymo::testing_support
