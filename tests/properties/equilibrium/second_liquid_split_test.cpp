#include "core/properties/equilibrium/second_liquid_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "properties/level_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// T = 300 + 100 x and h = 1e6 x along the curve (straight lines in the quality), bubble point 1,
// dew point 6. The second liquid falls from 0.3 at x = 0.2 to 0.1 at x = 0.3 and is gone at 0.5.
struct Curve {
    FArray<int64_t, 3> control{1, 6, 6};
    FArray<double, 26, 3> curve{};
    FArray<double, 26, 2> fractions{};
    Curve() {
        const double x[] = {0.0, 0.2, 0.3, 0.5, 0.7, 1.0};
        const double second[] = {0.3, 0.3, 0.1, 0.0, 0.0, 0.0};
        for (int64_t i = 1; i <= 6; ++i) {
            const double q = x[i - 1];
            curve(i, 1) = 300.0 + 100.0 * q;
            curve(i, 2) = 1.0e6 * q;
            curve(i, 3) = q;
            fractions(i, 2) = second[i - 1];
            fractions(i, 1) = 1.0 - q - second[i - 1];
        }
    }
};

TEST(ExtrapolateToPhaseEnd, FractionReachesZeroAlongItsStraightLine) {
    // Fraction 0.1 at x = 0.3 falling 2 per unit quality: gone 0.05 later, at x = 0.35, where the
    // straight lines give 335 K and 350 kJ/kg. (Fraction times slope would put it at x = 0.5.)
    Curve k;
    FArray<double, 3> end{};
    int64_t index = 0, phase = 0;
    EXTRAPOLATE_TO_PHASE_END(k.control.flat(), k.curve.flat(), k.fractions.flat(), end.flat(), index, phase);
    EXPECT_EQ(phase, 2);
    EXPECT_EQ(index, 3);
    EXPECT_NEAR(end(3), 0.35, 1e-4);
    EXPECT_NEAR(end(1), 335.0, 0.01);
    EXPECT_NEAR(end(2), 350000.0, 100.0);
}

TEST(ExtrapolateToPhaseEnd, EndsAtTheNextPointWhereNothingIsExtrapolated) {
    struct Row {
        double second_at_3;   // second-liquid fraction at point 3
        double second_at_2;   // and at point 2
        int64_t bubble;
        const char* why;
    };
    const Row rows[] = {
        {0.1, 0.05, 1, "the fraction rises towards its end: point 4"},
        {0.1, 0.1, 1, "a level fraction does not run out before point 4"},
        {0.39, 0.5, 1, "gone only 0.39 / 1.1 = 0.35 on, beyond point 4 at 0.2"},
        {0.1, 0.3, 0, "a curve without a bubble index: point 4"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Curve k;
        k.control(1) = r.bubble;
        k.fractions(3, 2) = r.second_at_3;
        k.fractions(2, 2) = r.second_at_2;
        FArray<double, 3> end{};
        int64_t index = 0, phase = 0;
        EXTRAPOLATE_TO_PHASE_END(k.control.flat(), k.curve.flat(), k.fractions.flat(), end.flat(), index, phase);
        EXPECT_EQ(index, 4);
        EXPECT_EQ(end(1), 350.0);
        EXPECT_EQ(end(2), 500000.0);
        EXPECT_EQ(end(3), 0.5);
    }
}

TEST(ExtrapolateToPhaseEnd, BothLiquidsToTheEndLeaveTheStateAlone) {
    Curve k;
    for (int64_t i = 1; i <= 6; ++i) {
        k.fractions(i, 2) = 0.01;
        k.fractions(i, 1) = 0.01;
    }
    FArray<double, 3> end{7.0, 8.0, 9.0};
    int64_t index = 0, phase = 0;
    EXTRAPOLATE_TO_PHASE_END(k.control.flat(), k.curve.flat(), k.fractions.flat(), end.flat(), index, phase);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(end(1), 7.0);
    EXPECT_EQ(end(3), 9.0);
}

class SecondLiquidSplitTest : public LevelTableTest {
protected:
    // The set's second-liquid fractions of its input points and the first temperature of its
    // second-liquid table.
    void second_liquid(std::vector<double> F, double first_table_T) {
        for (std::size_t j = 0; j < F.size(); ++j)
            c.SECOND_LIQUID_TABLES.CURVE_SECOND_LIQUID_FRACTION(static_cast<int64_t>(j) + 1, 1) = F[j];
        c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_TABLE(1, 1, 1) = first_table_T;
    }
    void split() { SECOND_LIQUID_LEVEL_SPLIT(c, 1, status); }
    double first(int64_t i) const { return c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(i, 1, 1); }
    double second(int64_t i) const { return c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(i, 2, 1); }
    const PROPERTY_PACKAGE_CONTROL& pc() const { return c.PROPERTY_PACKAGE_CONTROL; }
};

TEST_F(SecondLiquidSplitTest, FractionsCopiedPointForPoint) {
    // Liquid to the bubble point at 340 K, the second liquid gone by point 4, dew point 5.
    lay({level_of({{300.0, 0.0, 0.0}, {340.0, 8.0e4, 0.0}, {345.0, 1.8e5, 0.3}, {350.0, 3.0e5, 0.6},
                   {360.0, 4.0e5, 1.0}})});
    second_liquid({0.2, 0.8, 0.3, 0.0, 0.1}, 300.0);  // 0.1 at the dew point does not count
    split();
    const double F[] = {0.2, 0.8, 0.3, 0.0, 0.0};  // as stored
    for (int64_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(second(i), F[i - 1]);
        EXPECT_NEAR(first(i), i == 5 ? 0.0 : 1.0 - x(i) - F[i - 1], 1e-15);
    }
    // The second liquid falls 0.5 over dx 0.3 into point 3: gone 0.3 / (0.5 / 0.3) = 0.18 later.
    EXPECT_EQ(pc().LIQUID_END_PHASE(1), 2);
    EXPECT_EQ(pc().LIQUID_END_INDEX(1), 3);
    EXPECT_NEAR(pc().LIQUID_END_STATE(3, 1), 0.48, 1e-4);
    EXPECT_EQ(pc().LIQUID_END_FRACTIONS(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(pc().LIQUID_END_FRACTIONS(1, 1), 1.0 - pc().LIQUID_END_STATE(3, 1));
}

TEST_F(SecondLiquidSplitTest, AddedBubblePointMovesTheFractionsUp) {
    lay({level_of({{340.0, 1.0e5, 0.3}, {345.0, 2.0e5, 0.6}, {350.0, 3.0e5, 0.9}, {355.0, 3.4e5, 1.0},
                   {375.0, 3.6e5, 1.0}})});
    build(1);
    ASSERT_EQ(count(1), 6);
    second_liquid({0.2, 0.1, 0.05, 0.0, 0.0}, 340.0);  // the table starts at the input's first point
    split();
    EXPECT_EQ(second(1), 0.2);  // F(1) / (1 - 0) at the added bubble point
    EXPECT_EQ(second(2), 0.2);
    EXPECT_EQ(second(3), 0.1);
    EXPECT_EQ(second(4), 0.05);
    EXPECT_EQ(second(5), 0.0);
}

TEST_F(SecondLiquidSplitTest, OverfullPointStoresNoFirstLiquid) {
    // Quality and second liquid together above 1 at point 3: no first liquid there, not a negative one.
    lay({level_of({{300.0, 0.0, 0.0}, {340.0, 8.0e4, 0.0}, {345.0, 1.8e5, 0.6}, {360.0, 4.0e5, 1.0}})});
    second_liquid({0.5, 0.5, 0.5, 0.0}, 300.0);
    split();
    EXPECT_EQ(first(3), 0.0);
    EXPECT_EQ(second(3), 0.5);
    EXPECT_EQ(second(4), 0.0);
}

TEST_F(SecondLiquidSplitTest, BothLiquidsToTheEndTakeTheLastPointsState) {
    // The curve ends inside the two-phase range with both liquids present at its last point.
    lay({level_of({{300.0, 0.0, 0.0}, {340.0, 8.0e4, 0.0}, {345.0, 1.8e5, 0.3}, {350.0, 2.6e5, 0.5}})});
    c.STREAM_SET_INDEX.CURVE_DEW_INDEX(1) = 0;
    second_liquid({0.2, 0.2, 0.2, 0.2}, 300.0);
    c.PROPERTY_PACKAGE_CONTROL.LIQUID_END_STATE(1, 1) = -1.0;  // a previous run's value must not survive
    split();
    EXPECT_EQ(pc().LIQUID_END_INDEX(1), 4);
    EXPECT_EQ(pc().LIQUID_END_STATE(1, 1), 350.0);
    EXPECT_EQ(pc().LIQUID_END_STATE(2, 1), 2.6e5);
    EXPECT_EQ(pc().LIQUID_END_STATE(3, 1), 0.5);
    const int64_t p = pc().LIQUID_END_PHASE(1);
    EXPECT_EQ(pc().LIQUID_END_FRACTIONS(p, 1), 0.0);
    EXPECT_EQ(pc().LIQUID_END_FRACTIONS(3 - p, 1), 0.5);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
