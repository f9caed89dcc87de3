#include "core/properties/temperature_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "core_test.h"

namespace wymo {

namespace {

struct Grid {
    int64_t ib = -1, id = -1;
    std::vector<double> T;
};

Grid lay(int64_t n, double lower, double upper, double Tb, double Td) {
    Grid g;
    g.T.assign(24, -1.0);
    SET_PROPERTY_TEMPERATURE_RANGE(n, lower, upper, Tb, Td, GRID_TWO_PHASE_WEIGHT, g.ib, g.id,
                                   ArrayRef<double>(g.T.data(), 1, 24));
    g.T.resize(static_cast<size_t>(n));
    return g;
}

void expect_grid(const Grid& g, const std::vector<double>& expected) {
    ASSERT_EQ(g.T.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(g.T[i], expected[i], 1e-3) << "point " << i + 1;
}

}  // namespace

// By hand: spans 20 K liquid, 30 K two-phase (weighted 90), 50 K vapour, S = 160, N = 8; bubble
// index trunc(20 x 8 / 160) + 2 = 3, dew index 11 - trunc(50 x 8 / 160) = 9; liquid steps of
// 10 K, two-phase steps of 30 / 5 = 6 K with the last one halved, vapour steps of 50 / 3 K.
TEST(SetPropertyTemperatureRange, TwoPhaseRangeInsideTheBounds) {
    const Grid g = lay(12, 300.0, 400.0, 320.0, 350.0);
    EXPECT_EQ(g.ib, 3);
    EXPECT_EQ(g.id, 9);
    expect_grid(g, {300, 310, 320, 326, 332, 338, 344, 347, 350, 366.667, 383.333, 400});
}

TEST(SetPropertyTemperatureRange, SinglePhaseAndOneComponent) {
    const Grid single = lay(12, 300.0, 400.0, 0.0, 0.0);
    EXPECT_EQ(single.ib, 0);
    EXPECT_EQ(single.id, 0);
    for (int64_t i = 0; i < 12; ++i) EXPECT_NEAR(single.T[static_cast<size_t>(i)], 300.0 + i * 100.0 / 11.0, 1e-9);
    // One component: bubble index trunc(40 x 8 / 100) + 2 = 5, the dew point directly after it.
    const Grid one = lay(12, 300.0, 400.0, 340.0, 340.0);
    EXPECT_EQ(one.ib, 5);
    EXPECT_EQ(one.id, 6);
    expect_grid(one, {300, 310, 320, 330, 340, 340, 350, 360, 370, 380, 390, 400});
}

TEST(SetPropertyTemperatureRange, BoundaryPointsOutsideTheBounds) {
    // Bubble point 10 K below the bounds: point 1, the bounds from point 2 on.
    const Grid below = lay(12, 300.0, 400.0, 290.0, 350.0);
    EXPECT_EQ(below.ib, 1);
    EXPECT_DOUBLE_EQ(below.T[0], 290.0);
    EXPECT_DOUBLE_EQ(below.T[1], 300.0);
    EXPECT_GT(below.id, 2);
    EXPECT_DOUBLE_EQ(below.T[static_cast<size_t>(below.id - 1)], 350.0);
    // The whole two-phase range below the bounds: dew point 2 after a point halfway, then the bounds.
    const Grid under = lay(12, 300.0, 400.0, 250.0, 280.0);
    EXPECT_EQ(under.id, 3);
    EXPECT_DOUBLE_EQ(under.T[0], 250.0);
    EXPECT_DOUBLE_EQ(under.T[1], 270.0);  // max(265, 280 - 10)
    EXPECT_DOUBLE_EQ(under.T[2], 280.0);
    EXPECT_DOUBLE_EQ(under.T[3], 300.0);
    EXPECT_DOUBLE_EQ(under.T[11], 400.0);
    // Dew point above the bounds: last point, the upper bound before it.
    const Grid above = lay(12, 300.0, 400.0, 350.0, 420.0);
    EXPECT_EQ(above.id, 12);
    EXPECT_DOUBLE_EQ(above.T[11], 420.0);
    EXPECT_DOUBLE_EQ(above.T[10], 400.0);
    // Bounds nearer than 1 K to the bubble point are pushed 1 K away from it.
    EXPECT_DOUBLE_EQ(lay(12, 319.5, 400.0, 320.0, 350.0).T[0], 319.0);
}

// Four points leave the placement no room (N = 0 would put the bubble point at index 2 and
// divide the two-phase span by zero): equal steps instead, all inside the grid.
TEST(SetPropertyTemperatureRange, TooFewPointsTakeEqualSteps) {
    const Grid g = lay(4, 300.0, 400.0, 320.0, 350.0);
    EXPECT_EQ(g.ib, 0);
    EXPECT_EQ(g.id, 0);
    expect_grid(g, {300, 333.333, 366.667, 400});
    for (int64_t n = 2; n <= 8; ++n) {
        const Grid small = lay(n, 300.0, 400.0, 320.0, 350.0);
        for (double T : small.T) EXPECT_TRUE(T >= 300.0 && T <= 400.0) << n;
    }
}

}  // namespace wymo
