// The x-side flow of a step from the inlet grid, against the share of the step that lies in each
// grid element worked out as plain interval overlaps (a step straddles at most one border when
// there are at least as many steps as elements).
#include "core/model/xside/xside_step_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/model/march/tube_march.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class XsideStepFlowTest : public CoreTest {
protected:
    void SetUp() override {
        c.UPUNIT.GFARBU = 120.0;
        c.QGBUND.NTURMQ = 40;
        c.QGBUND.JTPBNQ = 2;
    }
    // Grid of NBNDI x 2: column 1 distinct ratios (1, 2, 4, 8, ...), column 2 all 3.
    ShapedRef<const double, 2> grid(int64_t NBNDI) {
        cells.assign(static_cast<size_t>(2 * NBNDI), 3.0);
        for (int64_t i = 0; i < NBNDI; ++i) cells[static_cast<size_t>(i)] = static_cast<double>(1 << i);
        return ShapedRef<const double, 2>(ArrayRef<const double>(cells.data(), 1, 2 * NBNDI), DimExtent{1, NBNDI},
                                          DimExtent{1, 2});
    }
    double ratio_of(int64_t NBNDI, int64_t step, int64_t j = 1, int64_t offset = 0) {
        double flow = 0, ratio = 0;
        INTERPOLATE_GROUP_FROM_GRID(c, grid(NBNDI), flow, ratio, step - offset, offset, 1, j, 1);
        EXPECT_NEAR(flow, ratio * 120.0 / (c.QGTUBE.NTUSPQ * 40.0), 1e-12);
        return ratio;
    }
    std::vector<double> cells;
};

// The Part's own cases: 3 elements over 10 steps.
TEST_F(XsideStepFlowTest, ThreeElementsOverTenSteps) {
    c.QGTUBE.NTUSPQ = 10;
    EXPECT_DOUBLE_EQ(ratio_of(3, 3), 1.0);                              // element 1 alone
    EXPECT_NEAR(ratio_of(3, 4), 1.0 / 3.0 * 1.0 + 2.0 / 3.0 * 2.0, 1e-12);  // 1/3 of 1, 2/3 of 2
    EXPECT_NEAR(ratio_of(3, 7), 2.0 / 3.0 * 2.0 + 1.0 / 3.0 * 4.0, 1e-12);  // 2/3 of 2, 1/3 of 3
    EXPECT_NEAR(ratio_of(3, 7, 1, 1), ratio_of(3, 7), 1e-12);  // position 6 + offset 1
    EXPECT_DOUBLE_EQ(ratio_of(3, 4, 2), 3.0);                            // a uniform column
}

// Every step of several grids: the Part's rule equals the overlap of the step with each element.
TEST_F(XsideStepFlowTest, StepsTakeTheElementsTheyOverlap) {
    const int64_t cases[][2] = {{1, 5}, {2, 4}, {3, 10}, {4, 10}, {5, 20}, {7, 20}, {10, 10}, {6, 7}};
    for (const auto& [n, steps] : cases) {
        c.QGTUBE.NTUSPQ = steps;
        for (int64_t s = 1; s <= steps; ++s) {
            double expected = 0;
            const double lo = s - 1.0, hi = s;
            for (int64_t i = 1; i <= n; ++i) {
                const double a = (i - 1.0) * steps / n, b = static_cast<double>(i) * steps / n;
                expected += std::max(0.0, std::min(hi, b) - std::max(lo, a)) * static_cast<double>(1 << (i - 1));
            }
            EXPECT_NEAR(ratio_of(n, s), expected, 1e-9) << n << " elements, " << steps << " steps, step " << s;
            if (n == steps) {
                EXPECT_DOUBLE_EQ(ratio_of(n, s), static_cast<double>(1 << (s - 1)));
            }
        }
    }
}

TEST_F(XsideStepFlowTest, UniformInletAndShortRows) {
    c.QGTUBE.NTUSPQ = 10;
    double flow = 0, ratio = 0;
    INTERPOLATE_GROUP_FROM_GRID(c, grid(3), flow, ratio, 4, 0, 2, 1, 1);
    EXPECT_EQ(ratio, 1.0);
    EXPECT_DOUBLE_EQ(flow, 120.0 / 400.0);
    // One tube fewer in the even rows (4) or the odd rows (5): the same air over 39 tubes.
    struct Case {
        int64_t arrangement, row;
        double factor;
    };
    for (const Case& k : {Case{4, 1, 1.0}, Case{4, 2, 40.0 / 39.0}, Case{4, 4, 40.0 / 39.0}, Case{5, 1, 40.0 / 39.0},
                          Case{5, 3, 40.0 / 39.0}, Case{5, 2, 1.0}, Case{2, 2, 1.0}}) {
        c.QGBUND.JTPBNQ = k.arrangement;
        INTERPOLATE_GROUP_FROM_GRID(c, grid(3), flow, ratio, 4, 0, 2, 1, k.row);
        EXPECT_DOUBLE_EQ(flow, 0.3 * k.factor) << k.arrangement << " row " << k.row;
    }
    // A bundle of one tube a row has no row with a tube fewer to carry the air.
    c.QGBUND.NTURMQ = 1;
    c.QGBUND.JTPBNQ = 4;
    INTERPOLATE_GROUP_FROM_GRID(c, grid(3), flow, ratio, 4, 0, 2, 1, 2);
    EXPECT_DOUBLE_EQ(flow, 12.0);
}

// The steps' inlet temperatures carry the grid's flow-weighted inlet temperature. By hand: four
// elements along ten steps with ratios 0.9, 1.0, 1.1, 1.0 and 30, 32, 34, 32 C; each element
// covers 2.5 steps, so steps 3 and 8 straddle a border half and half: step 3 mixes
// (0.45 x 30 + 0.5 x 32) / 0.95 = 31.0526 C; over the steps the flow-weighted mean is
// (0.9 x 30 + 32 + 1.1 x 34 + 32) / 4 = 32.1 C, which whole-element temperatures (steps 3 and
// 8 taking elements 2 and 4 alone) miss: 32.08 C.
TEST(StepInletTemperature, StepsCarryTheGridsFlowWeightedTemperature) {
    const std::vector<double> flux{0.9, 1.0, 1.1, 1.0}, temperature{30.0, 32.0, 34.0, 32.0};
    const ShapedRef<const double, 2> G(ArrayRef<const double>(flux.data(), 1, 4), DimExtent{1, 4}, DimExtent{1, 1});
    const ShapedRef<const double, 2> T(ArrayRef<const double>(temperature.data(), 1, 4), DimExtent{1, 4},
                                       DimExtent{1, 1});
    struct Case {
        int64_t step;
        double T;
    };
    for (const Case& k : {Case{1, 30.0}, Case{3, 29.5 / 0.95}, Case{5, 32.0}, Case{8, (18.7 + 16.0) / 1.05},
                          Case{10, 32.0}})
        EXPECT_NEAR(step_inlet_temperature(G, T, k.step, 10, 1), k.T, 1e-12) << "step " << k.step;
    double flow = 0.0, heat = 0.0;
    for (int64_t s = 1; s <= 10; ++s) {
        const StepGridShares k = grid_shares_of_step(s, 10, 4);
        const double d = k.share * G(k.element, 1) + k.rest * G(k.other, 1);
        flow += d;
        heat += d * step_inlet_temperature(G, T, s, 10, 1);
    }
    EXPECT_NEAR(heat / flow, 32.1, 1e-12);
}

TEST(TubeChangeSplit, MomentumAndGravityAsTheStepsSummedThemFrictionTheRest) {
    // Hand sums of three steps of 0.5 m with node gradients (Pa/m, rise along the flow):
    // momentum +40, +60, +80, +100 (a condensing stream recovers pressure) and gravity -10 at
    // every node: momentum 0.5 (50 + 70 + 90) = 105 Pa gained, gravity 15 Pa lost.
    struct Case {
        double change, acceleration_steps, gravity_steps, friction;
    };
    for (const Case& k : {Case{1140.6, -105.0, 15.0, 1230.6}, Case{300.0, 0.0, -100.0, 400.0},
                          Case{0.0, 0.0, 0.0, 0.0}}) {
        double g = -1, a = -1, f = -1;
        split_tube_change(k.change, k.acceleration_steps, k.gravity_steps, g, a, f);
        EXPECT_EQ(a, k.acceleration_steps);
        EXPECT_EQ(g, k.gravity_steps);
        EXPECT_NEAR(f, k.friction, 1e-9);
        EXPECT_NEAR(g + a + f, k.change, 1e-9);
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
