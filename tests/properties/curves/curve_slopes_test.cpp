#include "core/properties/curves/curve_slopes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Fit {
    std::vector<double> s;
    int64_t status = 99;
};

Fit fit(const std::vector<double>& x, const std::vector<double>& y, int64_t mode, std::vector<double> s = {}) {
    Fit f;
    f.s = s.empty() ? std::vector<double>(x.size(), 7.0) : s;
    const int64_t n = static_cast<int64_t>(x.size());
    FIT_CURVE_SLOPES(1, n, ArrayRef<const double>(x.data(), 1, n), ArrayRef<const double>(y.data(), 1, n), mode,
                     ArrayRef<double>(f.s.data(), 1, n), f.status);
    return f;
}


// The ends follow the natural-spline condition (no curvature at the end points), so the fit is
// the natural cubic spline. Through (0,0) (1,1) (2,8) (3,27), by hand from the second-derivative
// equations 4 M1 + M2 = 36, M1 + 4 M2 = 72: M1 = 4.8, M2 = 16.8, slopes 0.2, 2.6, 13.4, 21.8.
TEST(FitCurveSlopes, FreeEndsGiveTheNaturalSpline) {
    const Fit f = fit({0, 1, 2, 3}, {0, 1, 8, 27}, SLOPE_ENDS_FREE);
    EXPECT_EQ(f.status, SLOPES_FITTED);
    const double expected[] = {0.2, 2.6, 13.4, 21.8};
    // The sweeps stop once no slope moves by 0.1 % of the mean secant (0.009 here).
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(f.s[i], expected[i], 0.03) << i;
}

TEST(FitCurveSlopes, TwoPointsAndStraightLines) {
    for (int64_t mode : {0, 2, 10}) {
        SCOPED_TRACE(mode);
        const Fit two = fit({1, 3}, {2, 6}, mode);
        EXPECT_EQ(two.status, SLOPES_FITTED);
        EXPECT_DOUBLE_EQ(two.s[0], 2.0);
        EXPECT_DOUBLE_EQ(two.s[1], 2.0);
    }
    const Fit kept = fit({1, 3}, {2, 6}, SLOPE_ENDS_GIVEN, {5.0, -5.0});
    EXPECT_EQ(kept.s[0], 5.0);
    EXPECT_EQ(kept.s[1], -5.0);
    for (int64_t mode : {0, 2, 9}) {
        const Fit line = fit({0, 1, 3}, {1, 0, -2}, mode);
        for (double s : line.s) EXPECT_NEAR(s, -1.0, 1e-12) << mode;
    }
    // Falling abscissae are as good as rising ones.
    const Fit falling = fit({3, 1, 0}, {-2, 0, 1}, SLOPE_ENDS_FREE);
    EXPECT_EQ(falling.status, SLOPES_FITTED);
    for (double s : falling.s) EXPECT_NEAR(s, -1.0, 1e-12);
}

TEST(FitCurveSlopes, GivenEndsAreKept) {
    const Fit f = fit({0, 1, 2, 3}, {0, 1, 8, 27}, SLOPE_ENDS_GIVEN, {0.0, 7.0, 7.0, 27.0});
    EXPECT_EQ(f.status, SLOPES_FITTED);
    EXPECT_EQ(f.s[0], 0.0);
    EXPECT_EQ(f.s[3], 27.0);
    // The exact slopes of x^3 at 1 and 2 (3 and 12) satisfy the interior conditions with these ends.
    EXPECT_NEAR(f.s[1], 3.0, 0.03);
    EXPECT_NEAR(f.s[2], 12.0, 0.03);
}

TEST(FitCurveSlopes, BadAbscissaeLeaveZeroInteriorSlopes) {
    struct Row { std::vector<double> x; int64_t status; const char* why; };
    const Row rows[] = {{{0, 2, 1, 3}, SLOPES_NOT_MONOTONIC, "a step back"},
                        {{0, 1, 1, 3}, SLOPES_REPEATED_ABSCISSA, "a repeated abscissa"},
                        {{3, 2, 2.5, 0}, SLOPES_NOT_MONOTONIC, "falling with a step back"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Fit f = fit(r.x, {0, 1, 2, 3}, SLOPE_ENDS_FREE);
        EXPECT_EQ(f.status, r.status);
        for (double s : f.s) EXPECT_EQ(s, 0.0);
    }
    EXPECT_EQ(fit({1, 2, 3, 1}, {0, 1, 2, 3}, SLOPE_ENDS_FREE).status, SLOPES_NOT_MONOTONIC);  // no span
    std::vector<double> x{0.0}, y{0.0}, s{4.0};
    int64_t status = 0;
    FIT_CURVE_SLOPES(1, 0, ArrayRef<const double>(x.data(), 1, 1), ArrayRef<const double>(y.data(), 1, 1), 0,
                     ArrayRef<double>(s.data(), 1, 1), status);
    EXPECT_EQ(status, SLOPES_NO_POINTS);
}

// A near-flat stretch beside a steep one: the limited fit keeps every slope within 2.99 times
// the smaller adjacent secant, so the cubic does not overshoot the flat stretch.
TEST(FitCurveSlopes, LimitedModeCapsSlopesAtTheFlatSide) {
    const Fit free = fit({0, 1, 2, 3}, {0, 0.001, 1, 1.001}, SLOPE_ENDS_FREE);
    const Fit capped = fit({0, 1, 2, 3}, {0, 0.001, 1, 1.001}, SLOPE_ENDS_FREE_LIMITED);
    EXPECT_GT(free.s[1], 0.1);
    EXPECT_LE(capped.s[1], 2.99 * 0.001 + 1e-15);
    EXPECT_LE(capped.s[2], 2.99 * 0.001 + 1e-15);
    EXPECT_LE(capped.s[0], 2.99 * 0.001 + 1e-15);
}

TEST(BoundaryWeight, WeightsAndSpreads) {
    struct Row { double s, sL, sR, w, e; const char* why; };
    // Spread of the plain rule: |wb - wa| with wa = (s - 0.99 sR) / (1.01 sL - 0.99 sR) and
    // wb = (s - 1.01 sR) / (0.99 sL - 1.01 sR).
    auto spread = [](double s, double sL, double sR) {
        return std::abs((s - 1.01 * sR) / (0.99 * sL - 1.01 * sR) - (s - 0.99 * sR) / (1.01 * sL - 0.99 * sR));
    };
    const Row rows[] = {
        {1.0, 1.005, 3.0, 1.0, 0.01, "within 1 % of the slope before"},
        {1.0, 3.0, 0.995, 0.0, 0.01, "within 1 % of the slope after"},
        {2.0, 5.0, 5.0, 0.5, 0.5, "both sides alike"},
        {2.0, 3.0, 1.0, 0.5, spread(2.0, 3.0, 1.0), "halfway"},
        {4.0, 3.0, 1.0, 1.5, 10.0 * spread(4.0, 3.0, 1.0), "beyond the slope before: spread times 10"},
        // The 1 % tests compare with 0.01 s, which is negative here: only the plain rule applies.
        {-1.0, -1.0, -3.0, 1.0, spread(-1.0, -1.0, -3.0), "a falling slope never matches by the 1 % test"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double w = 0.0, e = 0.0;
        BOUNDARY_WEIGHT(r.s, r.sL, r.sR, w, e);
        EXPECT_DOUBLE_EQ(w, r.w);
        EXPECT_NEAR(e, r.e, 1e-12);
    }
}




class InsertComponentCurvePointTest : public CoreTest {
protected:
    COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    // Set 1 of stream 1: (h, T, x, second-liquid fraction) per point.
    void curve(std::initializer_list<std::array<double, 4>> points) {
        st.INPUT_FIRST_SET(1) = st.INPUT_LAST_SET(1) = 1;
        int64_t k = 0;
        for (const auto& p : points) {
            ++k;
            st.THX_CURVE_ENTHALPY(k, 1) = p[0];
            st.THX_CURVE_TEMPERATURE(k, 1) = p[1];
            st.THX_CURVE_QUALITY(k, 1) = p[2];
            st.THX_SECOND_LIQUID_FRACTION(k, 1) = p[3];
        }
        st.THX_POINT_COUNT(1) = k;
    }
};


// The point after the last one that still holds both liquids is placed by the slopes on either
// side: here T and x bend at the same place along h, so the weights agree. The point stays within
// its interval and the ending liquid (the second) is gone from it.
TEST_F(InsertComponentCurvePointTest, PlacesThePointWithinItsInterval) {
    curve({{0, 300, 0.0, 0.5}, {100, 310, 0.0, 0.4}, {200, 320, 0.1, 0.3}, {300, 325, 0.3, 0.0}, {400, 330, 0.5, 0.0}});
    INSERT_COMPONENT_CURVE_POINT(c, 1, 0);
    // Walking down, point 3 is the first holding both liquids: m = 2, the point moved is 3.
    EXPECT_GE(st.THX_CURVE_ENTHALPY(3, 1), 100.0);
    EXPECT_LE(st.THX_CURVE_ENTHALPY(3, 1), 200.0);
    EXPECT_GE(st.THX_CURVE_TEMPERATURE(3, 1), 310.0);
    EXPECT_LE(st.THX_CURVE_TEMPERATURE(3, 1), 320.0);
    EXPECT_EQ(st.THX_SECOND_LIQUID_FRACTION(3, 1), 0.0);
    EXPECT_EQ(st.THX_CURVE_ENTHALPY(4, 1), 300.0);  // others untouched

    // Without a point holding both liquids there is nothing to place.
    curve({{0, 300, 0.0, 0.0}, {100, 310, 0.2, 0.0}, {200, 320, 0.4, 0.0}, {300, 330, 0.6, 0.0}});
    INSERT_COMPONENT_CURVE_POINT(c, 1, 0);
    EXPECT_EQ(st.THX_CURVE_ENTHALPY(2, 1), 100.0);
    EXPECT_EQ(st.THX_CURVE_TEMPERATURE(3, 1), 320.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
