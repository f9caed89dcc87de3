#include "core/properties/eos/cubic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wymo {

namespace WYMO_TEST_FILE {

struct Roots {
    FArray<double, 3> r{};
    int64_t n = -1;
};

Roots solve(double c0, double c1, double c2, double c3) {
    Roots out;
    SOLVE_CUBIC(FArray<double, 4>{c0, c1, c2, c3}, out.r, out.n);
    return out;
}

constexpr double P = CUBIC_PLACEHOLDER_ROOT;


// Cubics with known roots, one row per branch of the solver.
TEST(SolveCubic, RootsOfEveryBranch) {
    struct Row { double c0, c1, c2, c3; int64_t n; double r1, r2, r3; const char* why; };
    const double h = std::sqrt(3.0) / 2.0;
    const Row rows[] = {
        {-6, 11, -6, 1, 3, 1, 2, 3, "(v-1)(v-2)(v-3): three real roots, ascending"},
        {6, -11, 6, -1, 3, 1, 2, 3, "the same with a negative leading coefficient"},
        {-1, 0, 0, 1, 1, 1, -0.5, h, "v^3 - 1: one real root and -0.5 +- 0.866i"},
        {-8, 12, -6, 1, 3, 2, 2, 2, "(v-2)^3: a triple root"},
        {0, 2, -3, 1, 3, 0, 1, 2, "v(v-1)(v-2): the zero root and the quadratic's two"},
        {0, 1, 0, 1, 1, 0, 0, 1, "v^3 + v: the zero root and 0 +- 1i"},
        {5, 2, 0, 0, 3, -2.5, P, P, "5 + 2v: linear, two placeholders"},
        {7, 0, 0, 0, 3, P, P, P, "a constant: no root at all"},
        {2, -3, 1, 0, 3, 1, 2, P, "a quadratic: its roots, then the placeholder"},
        {5, 2, 1, 0, 1, P, -1, 2, "a quadratic without real roots: the pair beside the placeholder"},
        // (v - 0.001)(v^2 + 2v + 5): -Q' - s would lose the small real root to cancellation.
        {-0.005, 4.998, 1.999, 1, 1, 0.001, -1, 2, "small real root beside a large complex pair"},
        // (v + 1000)(v + 1e-6)(v - 1e-3)
        {-1e-6, -0.999000001, 999.999001, 1, 3, -1000, -1e-6, 1e-3, "roots nine decades apart"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const Roots got = solve(row.c0, row.c1, row.c2, row.c3);
        EXPECT_EQ(got.n, row.n);
        const double expected[] = {row.r1, row.r2, row.r3};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got.r(k + 1), expected[k], 1e-9 * std::fabs(expected[k]) + 1e-15) << "root " << k + 1;
    }
}

// Real roots must satisfy the cubic: a check that needs no hand-solved roots, over cubics of
// the shape the equation of state gives (c3 = 1, c2 = -RT/P, tiny c0).
TEST(SolveCubic, RealRootsSatisfyTheCubic) {
    const FArray<double, 4> cubics[] = {
        {-1.2e-7, 4.3e-3, -24.9, 1.0},   // liquid, middle and vapour roots far apart
        {-3.0e-4, 0.05, -1.2, 1.0},
        {1.0e-9, -1.0e-3, -0.1, 1.0},    // a negative root
    };
    for (const auto& c : cubics) {
        FArray<double, 3> r{};
        int64_t n = 0;
        SOLVE_CUBIC(c, r, n);
        const int64_t real = n == 3 ? 3 : 1;
        for (int64_t k = 1; k <= real; ++k) {
            const double v = r(k);
            const double value = c(1) + v * (c(2) + v * (c(3) + v * c(4)));
            const double scale = std::fabs(c(1)) + std::fabs(c(2) * v) + std::fabs(c(3) * v * v) + std::fabs(v * v * v);
            EXPECT_LT(std::fabs(value), 1e-12 * scale) << "root " << k << " = " << v;
        }
        if (n == 3) {
            EXPECT_LE(r(1), r(2));
            EXPECT_LE(r(2), r(3));
        }
    }
}

// Coefficients that leave no root that can be formed give placeholders, never a NaN.
TEST(SolveCubic, NoNumberInNoNumberOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Roots& got : {solve(nan, 1, 1, 1), solve(1, inf, 0, 1), solve(1e300, 1, 1, 1e-30)}) {
        EXPECT_EQ(got.n, 3);
        for (int64_t k = 1; k <= 3; ++k) EXPECT_EQ(got.r(k), P);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
