#include "core/properties/eos/cubic.h"

#include <algorithm>
#include <cmath>

namespace wymo {

namespace {

// A coefficient or root below this in magnitude counts as zero.
constexpr double CUBIC_EPS = 1.0e-35;
constexpr double HALF_SQRT3 = 0.8660254037844386;
constexpr double TWO_THIRDS = 0.6666666666666666;
constexpr double TWO_PI_OVER_3 = 2.094395102393195;

// v^2 + B v + C = 0 beside the root r1 already found. The larger root in magnitude is formed
// without cancellation and the other from the product C; real roots are then put in order.
void remaining_quadratic(double B, double C, double r1, FArray<double, 3>& r, int64_t& n) {
    const double D = B * B - 4.0 * C;
    if (D < 0.0) {
        r(1) = r1;
        r(2) = -B / 2.0;
        r(3) = std::sqrt(-D) / 2.0;
        n = 1;
        return;
    }
    const double h = B >= 0.0 ? 0.5 : -0.5;
    double r3 = -h * (std::sqrt(D) + std::fabs(B));
    double r2 = std::fabs(r3) > CUBIC_EPS ? C / r3 : 0.0;
    if (r2 < r1) std::swap(r1, r2);
    if (r3 < r2) {
        const double aside = r3;
        r3 = r2;
        if (aside < r1) {
            r2 = r1;
            r1 = aside;
        } else {
            r2 = aside;
        }
    }
    r(1) = r1;
    r(2) = r2;
    r(3) = r3;
    n = 3;
}

void solve(const FArray<double, 4>& c, FArray<double, 3>& r, int64_t& n) {
    const double c0 = c(1), c1 = c(2), c2 = c(3), c3 = c(4);

    if (std::fabs(c3) < CUBIC_EPS) {
        if (std::fabs(c2) < CUBIC_EPS) {
            r(1) = std::fabs(c1) > CUBIC_EPS ? -c0 / c1 : CUBIC_PLACEHOLDER_ROOT;
            r(2) = r(3) = CUBIC_PLACEHOLDER_ROOT;
            n = 3;
            return;
        }
        remaining_quadratic(c1 / c2, c0 / c2, CUBIC_PLACEHOLDER_ROOT, r, n);
        return;
    }
    if (std::fabs(c0) < CUBIC_EPS) {
        remaining_quadratic(c2 / c3, c1 / c3, 0.0, r, n);
        return;
    }

    // v = y - s turns the cubic into y^3 + 3 p y + q = 0.
    const double s = c2 / (3.0 * c3);
    const double t = c1 / (3.0 * c3);
    const double u = c0 / c3;
    const double p = t - s * s;
    const double q = u - s * (2.0 * p + t);
    const double d = q * q + 4.0 * p * p * p;

    double r1;
    if (d >= 0.0) {
        const double sqrt_d = std::sqrt(d);
        const double w = (std::fabs(q) + sqrt_d) / 2.0;
        double cr = std::cbrt(w);
        if (cr <= 0.0) {  // p = q = 0: a triple root
            r(1) = r(2) = r(3) = -s;
            n = 3;
            return;
        }
        cr -= (cr * cr * cr - w) / (3.0 * cr * cr);
        // The real root is y = -Q' with Q' = r - p/r (sign of q), written so that neither
        // term cancels; |P'| is the distance between the two cube roots, which sets the
        // imaginary part of the pair.
        const double e = cr * cr + std::fabs(p);
        const double f = 1.0 / ((p / cr) * (p / cr) + e);
        double P_, Q_;
        if (p >= 0.0) {
            P_ = e / cr;
            Q_ = q * f;
        } else {
            P_ = f * sqrt_d;
            Q_ = q >= 0.0 ? e / cr : -e / cr;
        }
        if (Q_ * s < 0.0) {
            // -Q' - s would cancel: take the real root from the product of the three roots.
            r(2) = Q_ / 2.0 - s;
            r(3) = HALF_SQRT3 * std::fabs(P_);
            r(1) = -u / (r(2) * r(2) + r(3) * r(3));
            n = 1;
            return;
        }
        r1 = -Q_ - s;
    } else {
        // Three real roots: the trigonometric form gives the one of largest magnitude first.
        const double rho = -2.0 * std::sqrt(-p);
        const double g = std::clamp(q / (rho * p), -1.0, 1.0);  // |g| < 1 but for round-off
        double theta = TWO_THIRDS * std::atan2(std::sqrt(1.0 - g), std::sqrt(1.0 + g));
        if (s < 0.0) theta += TWO_PI_OVER_3;
        r1 = rho * std::cos(theta) - s;
    }

    // Deflate by r1: v^3 + 3 s v^2 + 3 t v + u = (v - r1)(v^2 + B v + C).
    double B, C;
    if (r1 == 0.0) {  // only when u itself is lost below round-off
        C = 0.0;
        B = 3.0 * s;
    } else {
        C = -u / r1;
        B = std::fabs(r1 * r1 * r1) <= std::fabs(u) ? r1 + 3.0 * s : (C - 3.0 * t) / r1;
    }
    remaining_quadratic(B, C, r1, r, n);
}

}  // namespace

void SOLVE_CUBIC(const FArray<double, 4>& c, FArray<double, 3>& r, int64_t& n) {
    solve(c, r, n);
    if (!std::isfinite(r(1)) || !std::isfinite(r(2)) || !std::isfinite(r(3))) {
        r(1) = r(2) = r(3) = CUBIC_PLACEHOLDER_ROOT;
        n = 3;
    }
}

}  // namespace wymo
