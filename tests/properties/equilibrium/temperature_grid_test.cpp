#include "core/properties/equilibrium/temperature_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/equilibrium/phase_decision.h"
#include "core_test.h"
#include "scan_steps.h"
#include "properties/vle_components.h"

namespace wymo {

namespace WYMO_TEST_FILE {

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

// The estimate of a bubble point below a grid whose first two points hold vapour fractions 0.2
// and 0.4 at 300 and 310 K: r = 0.2 / 0.200001, 1 / (1/300 + r (1/300 - 1/310)) = 290.63 K.
TEST(BubbleTemperatureBelowGrid, LinearInInverseTemperature) {
    EXPECT_NEAR(bubble_temperature_below_grid(300.0, 310.0, 0.2, 0.4), 290.63, 0.005);
    // At most 100 steps back.
    EXPECT_NEAR(bubble_temperature_below_grid(300.0, 310.0, 0.5, 0.5), 1.0 / (1.0 / 300.0 + 100.0 * (1.0 / 300.0 - 1.0 / 310.0)), 1e-9);
}


// The binary of the equilibrium tests: ln p = ln 1e5 + B (1/Tn - 1/T) with Tn 300 K, B 2500 K
// and Tn 350 K, B 3000 K, half and half; ideal K-values (method 0).
class PressureMarchTest : public CoreTest {
protected:
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    FArray<double, 20> z{};
    FArray<int64_t, 2> statuses{};
    FArray<int64_t, 24> point_status{};
    void SetUp() override {
        set_line_component(c, 1, 300.0, 1.0e5, 2500.0);
        set_line_component(c, 2, 350.0, 1.0e5, 3000.0);
        z(1) = z(2) = 0.5;
    }
    static double p_sat(int64_t k, double T) {
        return k == 1 ? 1.0e5 * std::exp(2500.0 * (1.0 / 300.0 - 1.0 / T)) : 1.0e5 * std::exp(3000.0 * (1.0 / 350.0 - 1.0 / T));
    }
    // Bubble (sum z p_sat = P) or dew (sum z / p_sat = 1 / P) temperature by bisection: an
    // independent solution of the ideal equilibrium.
    static double by_hand(double P, bool bubble) {
        double lo = 200.0, hi = 500.0;
        for (int i = 0; i < 100; ++i) {
            const double T = 0.5 * (lo + hi);
            const double f = bubble ? 0.5 * (p_sat(1, T) + p_sat(2, T)) / P - 1.0
                                    : 1.0 - 0.5 * P * (1.0 / p_sat(1, T) + 1.0 / p_sat(2, T));
            (f > 0.0 ? hi : lo) = T;
        }
        return 0.5 * (lo + hi);
    }
    void march(double P) {
        SET_PROPERTY_PRESSURE_LEVELS(c, stream_set_model(c, 1, 2, 0, P, z.flat()), 1, 2, LEVELS_BOTH, 0, P, z.flat(),
                                     statuses.flat());
    }
};


// A first set at 1 bar starts at 0.9 bar and reaches the hand solutions 317.522 and 332.747 K;
// its slopes are those of the one step from 0.9 bar.
TEST_F(PressureMarchTest, FirstSetReachesTheHandSolution) {
    march(1.0e5);
    EXPECT_EQ(statuses(1), 0);
    EXPECT_EQ(statuses(2), 0);
    EXPECT_NEAR(w.WC_BUBBLE_TEMPERATURE, 317.522, 0.05);
    EXPECT_NEAR(w.WC_DEW_TEMPERATURE, 332.747, 0.05);
    EXPECT_NEAR(by_hand(1.0e5, true), 317.522, 0.001);  // the bisection agrees with the figures
    EXPECT_NEAR(by_hand(1.0e5, false), 332.747, 0.001);
    EXPECT_EQ(w.WC_PRESSURE, 1.0e5);
    const double d = std::log(1.0 / 0.9);
    EXPECT_NEAR(w.WC_BUBBLE_SLOPE, (by_hand(1.0e5, true) - by_hand(0.9e5, true)) / d, 0.5);
    EXPECT_NEAR(w.WC_DEW_SLOPE, (by_hand(1.0e5, false) - by_hand(0.9e5, false)) / d, 0.5);
    // Incipient phases: the bubble vapour and the dew liquid in equilibrium with the feed.
    const double Tb = w.WC_BUBBLE_TEMPERATURE;
    EXPECT_NEAR(w.WC_BUBBLE_VAPOUR(1), 0.5 * p_sat(1, Tb) / 1.0e5, 2e-3);
}

// A first set at 3 bar marches from 1 bar in one step (levels 1 and 3 bar), one at 0.5 bar from
// 0.45 bar: the slopes are the secants of those two levels.
TEST_F(PressureMarchTest, FirstLevelOfTheMarch) {
    struct Row { double P, start; };
    for (const Row& r : {Row{3.0e5, 1.0e5}, Row{0.5e5, 0.45e5}}) {
        SCOPED_TRACE(r.P);
        w.WC_PRESSURE = 0.0;
        march(r.P);
        const double d = std::log(r.P / r.start);
        EXPECT_NEAR(w.WC_BUBBLE_TEMPERATURE, by_hand(r.P, true), 0.05);
        EXPECT_NEAR(w.WC_BUBBLE_SLOPE, (by_hand(r.P, true) - by_hand(r.start, true)) / d, 0.05);
        EXPECT_NEAR(w.WC_DEW_SLOPE, (by_hand(r.P, false) - by_hand(r.start, false)) / d, 0.05);
    }
}

// The next set continues from the previous set's pressure; a set at the same pressure (within
// 1e-4) computes nothing.
TEST_F(PressureMarchTest, LaterSetsContinue) {
    march(1.0e5);
    march(12.0e5);  // 11 bar on: trunc(11 / 5) + 2 = 4 levels
    EXPECT_NEAR(w.WC_BUBBLE_TEMPERATURE, by_hand(12.0e5, true), 0.05);
    EXPECT_NEAR(w.WC_DEW_TEMPERATURE, by_hand(12.0e5, false), 0.05);
    w.WC_BUBBLE_TEMPERATURE = 1234.0;
    march(12.0e5 * (1.0 + 5e-5));
    EXPECT_EQ(w.WC_BUBBLE_TEMPERATURE, 1234.0);
}

// The whole grid at 1 bar between 300 and 400 K: the bubble and dew points on grid points 3 and
// 7 (spans 17.5, 15.2 x 3 and 67.3 K of 130.4, N = 8), every two-phase point flashed: its phases in equilibrium (y / x = p_sat / P) and its
// vapour fraction rising from the bubble to the dew point.
TEST_F(PressureMarchTest, GridWithFlashedTwoPhasePoints) {
    SETUP_STREAM_TEMPERATURE_GRID(c, 1, 2, 12, 0, 0, 2, 1.0e5, 300.0, 400.0, z.flat(), point_status.flat());
    ASSERT_EQ(w.WC_POINT_COUNT, 12);
    const int64_t ib = w.WC_BUBBLE_INDEX, id = w.WC_DEW_INDEX;
    ASSERT_EQ(ib, 3);
    ASSERT_EQ(id, 7);
    EXPECT_NEAR(w.WC_TEMPERATURE(ib), 317.522, 0.05);
    EXPECT_NEAR(w.WC_TEMPERATURE(id), 332.747, 0.05);
    EXPECT_EQ(w.WC_GRID_PRESSURE(), 1.0e5);
    for (int64_t i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(point_status(i), 0);
        const double V = w.WC_VAPOUR_FRACTION(i);
        if (i < ib) {
            EXPECT_EQ(V, 0.0);
        }
        if (i > id) {
            EXPECT_EQ(V, 1.0);
        }
        if (i > ib && i < id) {
            EXPECT_GT(V, w.WC_VAPOUR_FRACTION(i - 1));
            const double T = w.WC_TEMPERATURE(i);
            for (int64_t k = 1; k <= 2; ++k)
                EXPECT_NEAR(w.WC_VAPOUR_COMPOSITION(k, i) / w.WC_LIQUID_COMPOSITION(k, i) / (p_sat(k, T) / 1.0e5), 1.0,
                            2e-3);  // the flash converges on V, its compositions to about 0.1 %
            EXPECT_NEAR(w.WC_LIQUID_COMPOSITION(1, i) + w.WC_LIQUID_COMPOSITION(2, i), 1.0, 1e-6);
        }
    }
    EXPECT_EQ(w.WC_VAPOUR_FRACTION(ib), 0.0);
    EXPECT_EQ(w.WC_VAPOUR_FRACTION(id), 1.0);
}

// One component: both points at its saturation temperature (350 K at 1 bar), next to each other.
TEST_F(PressureMarchTest, OneComponentGrid) {
    z(1) = 0.0;
    z(2) = 1.0;
    SETUP_STREAM_TEMPERATURE_GRID(c, 2, 2, 12, 0, 0, 2, 1.0e5, 300.0, 400.0, z.flat(), point_status.flat());
    const int64_t ib = w.WC_BUBBLE_INDEX;
    EXPECT_EQ(w.WC_DEW_INDEX, ib + 1);
    EXPECT_NEAR(w.WC_TEMPERATURE(ib), 350.0, 0.01);
    EXPECT_NEAR(w.WC_TEMPERATURE(ib + 1), 350.0, 0.01);
}

// A liquid-only set: equal steps, no equilibrium, the feed in both phases; the state records the
// phase code.
TEST_F(PressureMarchTest, SinglePhaseGrid) {
    SETUP_STREAM_TEMPERATURE_GRID(c, 1, 2, 12, 0, 0, 0, 1.0e5, 300.0, 410.0, z.flat(), point_status.flat());
    EXPECT_EQ(w.WC_BUBBLE_INDEX, 0);
    EXPECT_EQ(w.WC_DEW_INDEX, 0);
    for (int64_t i = 1; i <= 12; ++i) {
        EXPECT_NEAR(w.WC_TEMPERATURE(i), 300.0 + 10.0 * (i - 1), 1e-9);
        EXPECT_EQ(w.WC_VAPOUR_FRACTION(i), 0.0);
        EXPECT_EQ(w.WC_LIQUID_COMPOSITION(2, i), 0.5);
    }
    EXPECT_EQ(w.WC_INCONDENSABLE_COUNT, 0);
    EXPECT_EQ(w.WC_PRESSURE, 1.0e5);
}


// The binary with its lighter component declared vapour only: no bubble point, the split runs on
// below the grid's first point. By hand, the heavier component alone in the liquid and its vapour
// at its saturation pressure: y2 = p_sat2(T) / P, V = z1 / (1 - y2), the dew point where y2 = 1/2,
// 1 / (1/350 - ln(1/2) / 3000) = 323.76 K at 1 bar. Every two-phase point down to the first is
// that split, whatever the start its first flash was given.
TEST_F(PressureMarchTest, AVapourOnlyComponentSplitsDownToTheFirstPoint) {
    struct Row {
        double lower;
    };
    for (const Row& row : {Row{300.0}, Row{280.0}, Row{250.0}}) {
        SCOPED_TRACE(row.lower);
        w.WC_PRESSURE = 0.0;
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = COMPONENT_VAPOUR_ONLY;
        SETUP_STREAM_TEMPERATURE_GRID(c, 1, 2, 12, 0, 0, 2, 1.0e5, row.lower, 400.0, z.flat(), point_status.flat());
        const int64_t id = w.WC_DEW_INDEX;
        EXPECT_EQ(w.WC_BUBBLE_INDEX, 0);
        ASSERT_GT(id, 1);
        EXPECT_NEAR(w.WC_TEMPERATURE(id), 1.0 / (1.0 / 350.0 - std::log(0.5) / 3000.0), 0.05);
        for (int64_t i = 1; i < id; ++i) {
            SCOPED_TRACE(i);
            const double y2 = p_sat(2, w.WC_TEMPERATURE(i)) / 1.0e5;
            EXPECT_EQ(point_status(i), 0);
            EXPECT_NEAR(w.WC_LIQUID_COMPOSITION(2, i), 1.0, 1e-3);
            EXPECT_NEAR(w.WC_VAPOUR_COMPOSITION(2, i), y2, 2e-3);
            EXPECT_NEAR(w.WC_VAPOUR_FRACTION(i), 0.5 / (1.0 - y2), 2e-3);
        }
    }
}

// One component whose line ends at a critical point of 2 bar (380.76 K on the line): below that
// pressure its two-phase set keeps its saturation points; above it the set is one vapour phase
// over all 24 points of the table, with no bubble or dew point. At 4 bar the line carried on past
// the critical point reaches 417.54 K, 1 / (1/350 - ln 4 / 3000), where the specific heat of such
// a fluid peaks: the points lie closest there, some four times closer than at the ends.
TEST_F(PressureMarchTest, OneComponentAboveItsCriticalPressureIsOnePhase) {
    z(1) = 0.0;
    z(2) = 1.0;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.COMPONENT_CRITICAL_P(2) = 2.0e5;
    d.COMPONENT_CRITICAL_T(2) = 1.0 / (1.0 / 350.0 - std::log(2.0) / 3000.0);
    SETUP_STREAM_TEMPERATURE_GRID(c, 2, 2, 12, 0, 0, 2, 1.9e5, 350.0, 500.0, z.flat(), point_status.flat());
    EXPECT_GT(w.WC_BUBBLE_INDEX, 0);
    EXPECT_EQ(w.WC_DEW_INDEX, w.WC_BUBBLE_INDEX + 1);
    EXPECT_EQ(w.WC_POINT_COUNT, 12);

    SETUP_STREAM_TEMPERATURE_GRID(c, 2, 2, 12, 0, 0, 2, 4.0e5, 350.0, 500.0, z.flat(), point_status.flat());
    EXPECT_EQ(w.WC_BUBBLE_INDEX, 0);
    EXPECT_EQ(w.WC_DEW_INDEX, 0);
    ASSERT_EQ(w.WC_POINT_COUNT, 24);
    EXPECT_EQ(w.WC_TEMPERATURE(1), 350.0);
    EXPECT_EQ(w.WC_TEMPERATURE(24), 500.0);
    const double Tpc = 1.0 / (1.0 / 350.0 - std::log(4.0) / 3000.0);
    double narrowest = 1e9, at = 0.0;
    for (int64_t i = 1; i <= 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(point_status(i), 0);
        EXPECT_EQ(w.WC_VAPOUR_FRACTION(i), 1.0);
        EXPECT_EQ(w.WC_VAPOUR_COMPOSITION(2, i), 1.0);
        if (i == 1) continue;
        const double step = w.WC_TEMPERATURE(i) - w.WC_TEMPERATURE(i - 1);
        ASSERT_GT(step, 0.0);
        if (step < narrowest) {
            narrowest = step;
            at = 0.5 * (w.WC_TEMPERATURE(i) + w.WC_TEMPERATURE(i - 1));
        }
    }
    EXPECT_NEAR(at, Tpc, narrowest);
    EXPECT_GT(w.WC_TEMPERATURE(2) - w.WC_TEMPERATURE(1), 4.0 * narrowest);
    EXPECT_GT(w.WC_TEMPERATURE(24) - w.WC_TEMPERATURE(23), 4.0 * narrowest);
}

// Ideal binaries whose search for one boundary runs out of iterations and whose phase test still
// splits the feed as far as its walk beyond the bounds reaches (half the lower bound below them,
// half the upper bound above): the boundary stands at the walk's end, 10 K steps from the bound
// at the limit, and the outcome names it. A heavy component that boils at 30,000 K at 1 bar puts
// the dew point at 1 / (1/30000 + ln 2 / 200000) = 27,170 K by hand, a light one that boils at
// 3 K the bubble point at 1 / (1/3 + ln 2 / 20) = 2.7 K. The searches that converge (the other
// point of each, and the 1 bar grid of the fixture) name none.
TEST_F(PressureMarchTest, ABoundaryStillSplittingAtTheWalksEndIsNamed) {
    struct Row {
        const char* why;
        double T1, B1, T2, B2, lower, upper;
        bool bubble;  // the bubble point at the walk's end, else the dew point
        double limit;
    };
    const Row rows[] = {{"dew point of a heavy component at 27,170 K", 120, 1000, 30000, 200000, 300, 400, false, 600},
                        {"bubble point of a light component at 2.7 K", 3, 20, 1100, 9000, 30, 400, true, 15}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        w.WC_PRESSURE = 0.0;
        set_line_component(c, 1, r.T1, 1.0e5, r.B1);
        set_line_component(c, 2, r.T2, 1.0e5, r.B2);
        const GridPhaseOutcome o =
            SETUP_STREAM_TEMPERATURE_GRID(c, 1, 2, 12, 0, 0, 2, 1.0e5, r.lower, r.upper, z.flat(), point_status.flat());
        EXPECT_TRUE(o.decided);
        const double at = r.bubble ? o.bubble_at_reach : o.dew_at_reach;
        EXPECT_EQ(r.bubble ? o.dew_at_reach : o.bubble_at_reach, 0.0);
        EXPECT_EQ(at, r.bubble ? w.WC_BUBBLE_TEMPERATURE : w.WC_DEW_TEMPERATURE);
        EXPECT_EQ(at, w.WC_TEMPERATURE(r.bubble ? w.WC_BUBBLE_INDEX : w.WC_DEW_INDEX));
        if (r.bubble) {
            EXPECT_LE(at, r.limit);
            EXPECT_GT(at, r.limit - 10.0);
        } else {
            EXPECT_GE(at, r.limit);
            EXPECT_LT(at, r.limit + 10.0);
        }
    }
    set_line_component(c, 1, 300.0, 1.0e5, 2500.0);
    set_line_component(c, 2, 350.0, 1.0e5, 3000.0);
    w.WC_PRESSURE = 0.0;
    const GridPhaseOutcome found =
        SETUP_STREAM_TEMPERATURE_GRID(c, 1, 2, 12, 0, 0, 2, 1.0e5, 300.0, 400.0, z.flat(), point_status.flat());
    EXPECT_TRUE(found.decided);
    EXPECT_EQ(found.bubble_at_reach, 0.0);
    EXPECT_EQ(found.dew_at_reach, 0.0);
}


// Carbon dioxide with 2 % nitrogen or 5 % methane on SRK without a pair coefficient, each
// component's saturation line straight in 1/T through its normal boiling point (carbon dioxide's
// through 41.6 bar at 280 K) and its critical point, one set of the cooler's bounds (0-130 C) at
// each pressure from 70 bar to next to its highest two-phase pressure in steps of 0.1 bar, each marched from 1 bar as a run's first set
// is. Below the critical pressure of carbon dioxide (73.77 bar) the K-values' go-over to its own
// line fades out, and the searches lose their way next to the mixtures' critical points. The dew
// and bubble points rise with the pressure without a step standing out, on the mixture's own
// K-values: each boundary's incipient phase meets the feed's sum (sum z / K = 1 at the dew point,
// sum z K = 1 at the bubble point) on the K-values of that pair of phases, and each two-phase
// point's phases are in equilibrium on theirs. Before, they stepped
// back and forth by 0.1-2 K between 72 and 74 bar, and a dew point fell 0.2 K below the bubble
// point of the pressure before; a two-phase point kept its estimate of 0.5 vapour where its
// K-values near 1 met the one-pass flash's tolerance at once.
class NearPureBoundaryScan : public CoreTest {
protected:
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    FArray<double, 20> z{};
    FArray<int64_t, 24> point_status{};
    void component(int64_t k, double T_ref, double p_ref, double Tc, double Pc, double omega) {
        const double B = std::log(Pc / p_ref) / (1.0 / T_ref - 1.0 / Tc);
        set_line_component(c, k, T_ref, p_ref, B);
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_CRITICAL_T(k) = Tc;
        d.COMPONENT_CRITICAL_P(k) = Pc;
        d.COMPONENT_ACENTRIC_FACTOR(k) = omega;
    }
};

TEST_F(NearPureBoundaryScan, DewAndBubblePointsRiseSmoothlyThroughTheMainComponentsCriticalPressure) {
    struct Trace {
        const char* why;
        double share, T_nbp, Tc, Pc, omega;
        int points;  // to 76 and 75.2 bar, next to their highest two-phase pressures
    };
    const Trace traces[] = {{"2 % nitrogen", 0.02, 77.35, 126.19, 3.3958e6, 0.0372, 61},
                            {"5 % methane", 0.05, 111.67, 190.56, 4.5992e6, 0.0114, 53}};
    constexpr double FROM = 70.0e5, STEP = 0.1e5;
    for (const Trace& t : traces) {
        SCOPED_TRACE(t.why);
        component(1, 280.0, 41.6e5, 304.13, 7.3773e6, 0.2239);
        component(2, t.T_nbp, 1.01325e5, t.Tc, t.Pc, t.omega);
        z(1) = 1.0 - t.share;
        z(2) = t.share;
        std::vector<double> dew, bubble;
        for (int k = 0; k < t.points; ++k) {
            const double P = FROM + STEP * k;
            SCOPED_TRACE(P);
            w.WC_PRESSURE = 0.0;
            const GridPhaseOutcome o =
                SETUP_STREAM_TEMPERATURE_GRID(c, 1, 2, 12, 0, VLE_SRK, 2, P, 273.15, 403.15, z.flat(), point_status.flat());
            ASSERT_TRUE(o.decided);
            ASSERT_GT(w.WC_DEW_INDEX, 0) << "two phases below the highest two-phase pressure";
            const double Td = w.WC_DEW_TEMPERATURE, Tb = w.WC_BUBBLE_TEMPERATURE;
            ASSERT_GT(Td, Tb);
            EXPECT_EQ(w.WC_TEMPERATURE(w.WC_DEW_INDEX), Td);
            EXPECT_EQ(w.WC_TEMPERATURE(w.WC_BUBBLE_INDEX), Tb);
            if (!dew.empty()) {
                EXPECT_GT(Td, dew.back());
                EXPECT_GT(Tb, bubble.back());
            }
            dew.push_back(Td);
            bubble.push_back(Tb);
            // Each boundary on the K-values of its own pair of phases.
            FArray<double, 20> K{}, feed{}, liquid{}, vapour{};
            for (int64_t i = 1; i <= 2; ++i) {
                feed(i) = z(i);
                liquid(i) = w.WC_DEW_LIQUID(i);
                vapour(i) = w.WC_BUBBLE_VAPOUR(i);
            }
            PhaseRootPair roots{};
            int64_t status = 0;
            K_VALUES(c, 1, 2, VLE_SRK, Td, P, liquid.flat(), feed.flat(), K.flat(), roots, status);
            EXPECT_NEAR(z(1) / K(1) + z(2) / K(2), 1.0, 1e-8) << "dew point " << Td;
            EXPECT_NEAR(z(2) / K(2) / (z(1) / K(1) + z(2) / K(2)), liquid(2), 1e-6);
            K_VALUES(c, 1, 2, VLE_SRK, Tb, P, feed.flat(), vapour.flat(), K.flat(), roots, status);
            EXPECT_NEAR(z(1) * K(1) + z(2) * K(2), 1.0, 1e-8) << "bubble point " << Tb;
            EXPECT_NEAR(z(2) * K(2) / (z(1) * K(1) + z(2) * K(2)), vapour(2), 1e-6);
            // Each point between them split into phases in equilibrium on their own K-values.
            for (int64_t i = w.WC_BUBBLE_INDEX + 1; i < w.WC_DEW_INDEX; ++i) {
                for (int64_t q = 1; q <= 2; ++q) {
                    liquid(q) = w.WC_LIQUID_COMPOSITION(q, i);
                    vapour(q) = w.WC_VAPOUR_COMPOSITION(q, i);
                }
                K_VALUES(c, 1, 2, VLE_SRK, w.WC_TEMPERATURE(i), P, liquid.flat(), vapour.flat(), K.flat(), roots, status);
                for (int64_t q = 1; q <= 2; ++q)
                    EXPECT_NEAR(std::log(K(q)), std::log(vapour(q) / liquid(q)), 1e-6) << "point " << i << ", component " << q;
            }
        }
        expect_no_jump(dew, FROM, STEP, 0.0);
        expect_no_jump(bubble, FROM, STEP, 0.0);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
