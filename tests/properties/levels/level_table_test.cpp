#include "core/properties/levels/level_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/properties/blocks/package_blocks.h"
#include "core/run/message_blocks.h"
#include "properties/level_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST_F(LevelTableTest, OnePhaseSetKeepsOnlyItsEndSpecificHeats) {
    LevelLayout v;
    v.pressure = 1.0e5;
    for (int k = 1; k <= 24; ++k) {
        v.curve.push_back({300.0 + 5.0 * k, 1.0e4 * k, 0.0});
        v.liquid.push_back(liquid_cp(300.0 + 5.0 * k, 2000.0 + 10.0 * k));
    }
    lay({v});
    build(1, 0);
    EXPECT_DOUBLE_EQ(c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(1, 1), 2010.0);
    EXPECT_DOUBLE_EQ(c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(2, 1), 2240.0);
    for (int64_t i = 1; i <= PACKAGE_CURVE_POINTS; ++i) {
        SCOPED_TRACE(i);  // the layout had filled them
        EXPECT_EQ(dTdh(i), 0.0);
        EXPECT_EQ(dxdh(i), 0.0);
        EXPECT_EQ(latent(i), 0.0);
    }
    EXPECT_EQ(count(1), 24);
}

TEST_F(LevelTableTest, RealBubbleAndDewPointsAddNothing) {
    lay({level_of(real_boundaries_curve())});
    ASSERT_EQ(bubble(1), 3);
    ASSERT_EQ(dew(1), 10);
    build(1);
    EXPECT_EQ(count(1), 12);
    EXPECT_EQ(bubble(1), 3);
    EXPECT_EQ(dew(1), 10);
    EXPECT_NE(c.LEVEL_PROPERTY_TABLES.LEVEL_BUBBLE_ADDED(1), 2);
    EXPECT_NE(c.LEVEL_PROPERTY_TABLES.LEVEL_DEW_ADDED(1), 2);
    for (int64_t i : {1, 2}) EXPECT_DOUBLE_EQ(dTdh(i), 1.0 / 2000.0) << i;
    for (int64_t i : {11, 12}) EXPECT_DOUBLE_EQ(dTdh(i), 1.0 / 1000.0) << i;
    for (int64_t i = 1; i <= PACKAGE_CURVE_POINTS; ++i) {
        SCOPED_TRACE(i);
        const bool two_phase = i >= 3 && i <= 10;
        EXPECT_EQ(dxdh(i) != 0.0, two_phase);
        EXPECT_EQ(latent(i) != 0.0, two_phase);
        if (two_phase) {
            EXPECT_GT(dTdh(i), 0.0);
        }
    }
    // Evenly spaced range: dT/dh 2 K per 40 kJ/kg and dx/dh (1/7) per 40 kJ/kg inside; the real
    // end points are extrapolated linearly from their neighbours.
    EXPECT_NEAR(dTdh(6), 2.0 / 40000.0, 1e-15);
    EXPECT_NEAR(dxdh(6), 1.0 / 7.0 / 40000.0, 1e-15);
    EXPECT_NEAR(dxdh(3), 1.0 / 7.0 / 40000.0, 1e-15);
    EXPECT_EQ(status.warnings, 0);
    expect_finite(1);
}

TEST_F(LevelTableTest, PureWaterHasTheSteamTableLatentHeat) {
    lay({water_level()});
    ASSERT_EQ(bubble(1), 2);
    ASSERT_EQ(dew(1), 3);
    build(1);
    EXPECT_EQ(count(1), 4);
    const double hfg = 2675.6e3 - 419.17e3;  // 2256.43 kJ/kg
    for (int64_t i : {2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(latent(i), 2256.43e3, 0.01);
        EXPECT_NEAR(dxdh(i) * hfg, 1.0, 1e-12);
        EXPECT_EQ(dTdh(i), 0.0);
    }
    EXPECT_DOUBLE_EQ(dTdh(1), 1.0 / 4197.0);
    EXPECT_DOUBLE_EQ(dTdh(4), 1.0 / 1980.0);
    EXPECT_EQ(latent(1), 0.0);
    EXPECT_EQ(latent(4), 0.0);
    expect_finite(1);
}

TEST_F(LevelTableTest, CurveStartingInsideTheRangeGainsItsBubblePoint) {
    struct Row {
        std::vector<CurvePoint> curve;
        bool floor_binds;
        const char* why;
    };
    const double floor = 0.1 * 300.0 + std::sqrt(1.0e-4 * 1.0e5);
    const Row rows[] = {
        {{{340.0, 1.0e5, 0.3}, {345.0, 2.0e5, 0.6}, {350.0, 3.0e5, 0.9}, {355.0, 3.4e5, 1.0}, {375.0, 3.6e5, 1.0}},
         false, "a gentle glide: the bubble point a little below the first point"},
        {{{300.0, 1.0e5, 0.3}, {500.0, 1.01e5, 0.301}, {510.0, 4.0e5, 1.0}, {530.0, 4.2e5, 1.0}},
         true, "a steep first interval would put it near 0 K: held at 0.1 T1 + sqrt(1e-4 P)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        start_property_layout(c);
        lay({level_of(r.curve)});
        const int64_t N = static_cast<int64_t>(r.curve.size());
        ASSERT_EQ(bubble(1), 0);
        build(1);
        EXPECT_EQ(count(1), N + 1);
        EXPECT_EQ(bubble(1), 1);
        EXPECT_EQ(dew(1), N);  // the input dew point, moved up by one
        EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_BUBBLE_ADDED(1), 2);
        EXPECT_EQ(x(1), 0.0);
        EXPECT_GE(T(1), floor);
        if (r.floor_binds) {
            EXPECT_DOUBLE_EQ(T(1), floor);
        }
        EXPECT_LT(T(1), r.curve[0].T);
        EXPECT_LT(h(1), r.curve[0].h);
        for (int64_t i = 2; i <= N + 1; ++i) EXPECT_EQ(T(i), r.curve[static_cast<std::size_t>(i - 2)].T);
        EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_ENTHALPY(1, 1), h(1));
        EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_MOL_WEIGHT(1, 1), 50.0);
        expect_finite(1);
    }
}

TEST_F(LevelTableTest, CurveInsideTheRangeAtBothEndsGrowsFrom24To26Points) {
    std::vector<CurvePoint> p;
    for (int k = 0; k < 24; ++k) p.push_back({300.0 + 2.0 * k, 2.0e4 * k, 0.02 + 0.96 * k / 23.0});
    lay({level_of(p)});
    build(1);
    EXPECT_EQ(count(1), 26);
    EXPECT_EQ(bubble(1), 1);
    EXPECT_EQ(dew(1), 26);
    EXPECT_EQ(x(1), 0.0);
    EXPECT_EQ(x(26), 1.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_BUBBLE_ADDED(1), 2);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_DEW_ADDED(1), 2);
    for (int64_t i = 2; i <= 26; ++i) {
        EXPECT_GT(T(i), T(i - 1)) << i;
        EXPECT_GT(h(i), h(i - 1)) << i;
    }
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_ENTHALPY(26, 1), h(26));
    expect_finite(1);
}

// cp 2000 J/(kg K) in both phases. Each wide interval's latent heat by hand: L = (1 - f) dh / dx
// with the sensible share f = 2000 dT / dh. An interval of 10 K over 20 kJ/kg has f >= 1: it is
// clipped and takes the latent heat of the last unclipped interval before it, or of the first
// one of the range when none lies before it.
TEST_F(LevelTableTest, ClippedIntervalTakesItsNeighboursLatentHeat) {
    struct Row {
        std::vector<CurvePoint> curve;
        std::vector<double> point_latent;  // at points 1, 2, ...
        const char* why;
    };
    // Unclipped intervals: 1 K over 100 kJ/kg and dx 0.25: 0.98e5 / 0.25 = 392000;
    // 1 K over 150 kJ/kg, dx 0.5: (1 - 2/150) 1.5e5 / 0.5 = 296000; 1 K over 50 kJ/kg, dx 0.2:
    // 0.96 x 5e4 / 0.2 = 240000; 2 K over 200 kJ/kg, dx 0.7: 0.98 x 2e5 / 0.7 = 280000.
    const Row rows[] = {
        {{{300, 0, 0}, {301, 1.0e5, 0.25}, {311, 1.2e5, 0.30}, {312, 2.7e5, 0.80}, {313, 3.2e5, 1.0}, {330, 3.54e5, 1.0}},
         {392000, 392000, 0.5 * (392000 + 296000), 0.5 * (296000 + 240000), 240000},
         "the second interval clipped: the first one's value"},
        {{{300, 0, 0}, {310, 2.0e4, 0.05}, {311, 1.2e5, 0.30}, {313, 3.2e5, 1.0}, {330, 3.54e5, 1.0}},
         {392000, 392000, 0.5 * (392000 + 280000), 280000},
         "the first interval clipped: the first unclipped one's value"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        start_property_layout(c);
        LevelLayout v = level_of(r.curve);
        v.vapour = {vapour_cp(400.0, 2000.0)};
        lay({v});
        build(1);
        for (std::size_t k = 0; k < r.point_latent.size(); ++k)
            EXPECT_NEAR(latent(static_cast<int64_t>(k) + 1), r.point_latent[k], 1e-6) << "point " << k + 1;
        expect_finite(1);
    }
}

TEST_F(LevelTableTest, DewEstimateBeyondTheLimitIsCutWithOneWarning) {
    // The last interval rises 200 K for dx 0.1: the dew point would lie some 1000 K above it.
    lay({level_of({{300.0, 0.0, 0.0}, {310.0, 2.0e4, 0.0}, {320.0, 2.2e5, 0.4}, {520.0, 2.22e5, 0.5}})});
    build(1);
    const double Tmax = 520.0 + 500.0 + 1.0e-4 * 1.0e5;
    EXPECT_EQ(count(1), 5);
    EXPECT_EQ(dew(1), 5);
    EXPECT_DOUBLE_EQ(T(5), Tmax);
    EXPECT_EQ(x(5), 1.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_DEW_ADDED(1), 2);
    ASSERT_EQ(entries_of(LEVEL_TABLE_WARNING), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(1), 1);  // the stream
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.label_slot(1), 0);
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(2, 1), Tmax);
    EXPECT_EQ(status.warnings, 1);
    expect_finite(1);
}

// Stream 1 starts inside the two-phase range at 2 bar in set 2. Its bubble point depends on the
// level before it only when that level is the same stream's.
TEST_F(LevelTableTest, OnlyAnEarlierLevelOfTheSameStreamSteersTheBubblePoint) {
    const std::vector<CurvePoint> inside = {
        {350.0, 1.0e5, 0.3}, {355.0, 2.0e5, 0.6}, {360.0, 3.0e5, 0.9}, {365.0, 3.4e5, 1.0}, {385.0, 3.6e5, 1.0}};
    LevelLayout upper = level_of(inside, 2.0e5);

    // Alone: the stream's first level.
    lay({upper}, 1, 2);
    build(2);
    const double alone = T(1, 2);
    const double d0 = 350.0 - alone;
    ASSERT_GT(d0, 0.5);

    // Set 1 another stream's, with a bubble line that would move the point far: not read.
    start_property_layout(c);
    LevelLayout other = level_of(real_boundaries_curve(), 1.0e5);
    other.bubble_slope = 5000.0;
    lay({other}, 2, 1);
    lay({upper}, 1, 2);
    build(2);
    EXPECT_DOUBLE_EQ(T(1, 2), alone);

    // Set 1 the same stream's level at 1 bar, its bubble point 340 K (index 3) and its bubble line
    // carrying it to Tp = T1 - 0.9 d0 at 2 bar: inside the 0.8-1.2 d0 window and the band, so
    // the bubble point lands on Tp.
    start_property_layout(c);
    LevelLayout lower = level_of(real_boundaries_curve(), 1.0e5);
    const double Tp = 350.0 - 0.9 * d0;
    lower.bubble_slope = (Tp - 340.0) / std::log(2.0);
    lay({lower, upper}, 1, 1);
    build(1);
    build(2);
    EXPECT_NEAR(T(1, 2), Tp, 1e-9);
    expect_finite(2);
}

TEST_F(LevelTableTest, MissingPhaseTableGivesFiniteSlopesAndOneWarning) {
    LevelLayout v = level_of(real_boundaries_curve());
    v.vapour.clear();  // vapour points 11 and 12 without a vapour table
    lay({v});
    build(1);
    // The curve's own vapour interval: 20 kJ/kg over 20 K.
    for (int64_t i : {11, 12}) EXPECT_DOUBLE_EQ(dTdh(i), 1.0 / 1000.0) << i;
    EXPECT_DOUBLE_EQ(c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(2, 1), 1000.0);
    EXPECT_EQ(entries_of(LEVEL_TABLE_WARNING), 1);
    EXPECT_EQ(status.warnings, 1);
    expect_finite(1);
}

TEST_F(LevelTableTest, RebuildStartsFromTheCurveAsItStands) {
    lay({level_of({{340.0, 1.0e5, 0.3}, {345.0, 2.0e5, 0.6}, {350.0, 3.0e5, 0.9}, {355.0, 3.4e5, 1.0}})});
    build(1);
    const double Tb = T(1), L2 = latent(2);
    build(1);  // the bubble point is now a real one: nothing more is added
    EXPECT_EQ(count(1), 5);
    EXPECT_EQ(bubble(1), 1);
    EXPECT_EQ(T(1), Tb);
    EXPECT_GT(L2, 0.0);
    EXPECT_EQ(latent(6), 0.0);
    expect_finite(1);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
