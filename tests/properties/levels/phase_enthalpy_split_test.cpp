#include "core/properties/levels/phase_enthalpy_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "properties/level_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class PhaseSplitTest : public LevelTableTest {
protected:
    double hL(int64_t i, int64_t s = 1) const { return c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_ENTHALPY(i, s); }
    double hV(int64_t i, int64_t s = 1) const { return c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_ENTHALPY(i, s); }
    void prepare(int64_t s = 1) { PREPARE_TABLE_LEVEL(c, s, status); }
};

TEST_F(PhaseSplitTest, PureWaterKeepsTheSteamTablePhaseEnthalpies) {
    lay({water_level()});
    build(1);
    prepare();
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_PRESSURE(1), 101418.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_BUBBLE_INDEX(1), 2);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_DEW_INDEX(1), 3);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_POINT_COUNT(1), 4);
    for (int64_t i = 1; i <= 4; ++i) EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_TEMPERATURE(i, 1), T(i)) << i;
    for (int64_t i : {2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(hL(i), 419.17e3);
        EXPECT_DOUBLE_EQ(hV(i), 2675.6e3);
    }
    EXPECT_DOUBLE_EQ(hL(1), 335.02e3);   // the subcooled point's own enthalpy
    EXPECT_DOUBLE_EQ(hV(4), 2776.6e3);   // the superheated point's
    EXPECT_EQ(status.warnings, 0);
}

// A gliding mixture with curved enthalpies and specific heats varying with temperature: the split
// reproduces the curve at every point of its two-phase range.
TEST_F(PhaseSplitTest, GlidingMixtureReproducesTheCurve) {
    std::vector<CurvePoint> p = {{300.0, 0.0, 0.0}, {340.0, 80000.0, 0.0}};
    for (int k = 1; k <= 7; ++k) {
        const double q = k / 8.0;
        p.push_back({340.0 + 2.5 * k, 80000.0 + 300000.0 * q + 8000.0 * std::sin(3.0 * q), q});
    }
    p.push_back({360.0, 380000.0 + 8000.0 * std::sin(3.0), 1.0});
    p.push_back({390.0, 420000.0, 1.0});
    LevelLayout v = level_of(p);
    v.liquid = {liquid_cp(300.0, 2000.0), liquid_cp(360.0, 2400.0)};
    v.vapour = {vapour_cp(340.0, 1000.0), vapour_cp(390.0, 1300.0)};
    lay({v});
    build(1);
    prepare();
    const int64_t IB = bubble(1), ID = dew(1);
    ASSERT_EQ(IB, 2);
    ASSERT_EQ(ID, 10);
    for (int64_t i = IB; i <= ID; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR((1.0 - x(i)) * hL(i) + x(i) * hV(i), h(i), 1e-9 * std::abs(h(i)));
        EXPECT_LT(hL(i), hV(i));
    }
    EXPECT_DOUBLE_EQ(hL(IB), h(IB));
    EXPECT_DOUBLE_EQ(hV(ID), h(ID));
    EXPECT_DOUBLE_EQ(hL(1), 0.0);
    EXPECT_DOUBLE_EQ(hV(11), 420000.0);
}

// cp 2000 J/(kg K) liquid and 1000 J/(kg K) vapour, bubble 340 K (80 kJ/kg), dew 350 K (380 kJ/kg).
TEST_F(PhaseSplitTest, PhasesRiseWithTheirOwnSpecificHeats) {
    // A two-point range: nothing to share, so the liquid at the dew temperature is the bubble
    // liquid plus 2000 x 10 J/kg and the vapour at the bubble temperature the dew vapour less
    // 1000 x 10 J/kg.
    lay({level_of({{300.0, 0.0, 0.0}, {340.0, 80000.0, 0.0}, {350.0, 380000.0, 1.0}, {360.0, 390000.0, 1.0}})});
    build(1);
    prepare();
    EXPECT_DOUBLE_EQ(hL(2), 80000.0);
    EXPECT_DOUBLE_EQ(hL(3), 100000.0);
    EXPECT_DOUBLE_EQ(hV(2), 370000.0);
    EXPECT_DOUBLE_EQ(hV(3), 380000.0);
    EXPECT_DOUBLE_EQ(hL(1), 0.0);
    EXPECT_DOUBLE_EQ(hV(4), 390000.0);
}

TEST_F(PhaseSplitTest, ResidualAtHalfQualityGoesHalfToEachPhase) {
    // Two points of quality 0.5 at 342 and 344 K whose enthalpies lie 1000 J/kg above and below
    // the sensible line (1500 J/(kg K) of mixture over the bubble and dew base 225000 J/kg):
    // their residuals cancel, so no excess term, and each phase takes the point's residual.
    lay({level_of({{340.0, 80000.0, 0.0},
                   {342.0, 229000.0, 0.5},
                   {344.0, 230000.0, 0.5},
                   {350.0, 380000.0, 1.0},
                   {360.0, 390000.0, 1.0}})});
    build(1);
    ASSERT_EQ(bubble(1), 1);
    ASSERT_EQ(dew(1), 4);
    prepare();
    // Liquid: 80000 + 2000 dT + R; vapour: 380000 + 1000 dT - 1000 x 10 + R.
    EXPECT_NEAR(hL(2), 80000.0 + 4000.0 + 1000.0, 1e-6);
    EXPECT_NEAR(hV(2), 380000.0 + 2000.0 - 10000.0 + 1000.0, 1e-6);
    EXPECT_NEAR(hL(3), 80000.0 + 8000.0 - 1000.0, 1e-6);
    EXPECT_NEAR(hV(3), 380000.0 + 4000.0 - 10000.0 - 1000.0, 1e-6);
}

TEST_F(PhaseSplitTest, GivenPhaseEnthalpiesInTheRangeAreKept) {
    lay({level_of(real_boundaries_curve())});
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    lv.LEVEL_LIQUID_ENTHALPY(5, 1) = 123.0;
    lv.LEVEL_VAPOUR_ENTHALPY(6, 1) = 456.0;
    build(1);
    prepare();
    EXPECT_EQ(hL(5), 123.0);
    EXPECT_EQ(hV(6), 456.0);
    for (int64_t i = 4; i <= 9; ++i) {
        SCOPED_TRACE(i);
        if (i != 5) {
            EXPECT_EQ(hL(i), MISSING_VALUE);
        }
        if (i != 6) {
            EXPECT_EQ(hV(i), MISSING_VALUE);
        }
    }
    // The single-phase points and the boundary points take the curve's enthalpy.
    for (int64_t i : {1, 2, 3}) EXPECT_EQ(hL(i), h(i)) << i;
    for (int64_t i : {10, 11, 12}) EXPECT_EQ(hV(i), h(i)) << i;
}

TEST_F(PhaseSplitTest, WithoutSpecificHeatsTheExcessIsSharedEvenly) {
    LevelLayout v = level_of(real_boundaries_curve());
    v.liquid.clear();
    v.vapour.clear();
    lay({v});
    prepare();
    for (int64_t i = 3; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::isfinite(hL(i)) && std::isfinite(hV(i)));
        EXPECT_NEAR((1.0 - x(i)) * hL(i) + x(i) * hV(i), h(i), 1e-9 * h(i));
    }
    EXPECT_EQ(entries_of(LEVEL_TABLE_WARNING), 1);
    EXPECT_EQ(status.warnings, 1);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
