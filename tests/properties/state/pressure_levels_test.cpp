#include "core/properties/state/pressure_levels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"
#include "properties/component_curve_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Bubble 350 K at 1 bar and 356 K at 2 bar: the bubble line moves 6 K per ln 2.
class PressureLevelsTest : public CoreTest {
protected:
    CurveStream stream = constant_ratio_stream();
    LevelState state{}, A{}, B{};
    LevelOffsets C{};
    LevelRanges D{};
    int64_t lo = -1, hi = -1, variant = -1;

    void lay_out() { lay_out_component_curves(c, stream); }
    void interpolate(double P, double T) {
        state(1) = P;
        state(2) = T;
        ASSERT_TRUE(BRACKET_PRESSURE_LEVELS(c, 1, state(1), lo, hi, variant));
        state(1) = std::abs(P);
        INTERPOLATE_PRESSURE_LEVELS(c, CURVE_BY_TEMPERATURE, lo, hi, variant, state, A, B, C, D);
    }
};


TEST_F(PressureLevelsTest, Bracketing) {
    CurveLevel third = stream.levels[1];
    third.pressure = 4.0e5;
    stream.levels.push_back(third);
    lay_out();
    struct Row {
        double P;
        int64_t lo, hi, variant;
        const char* why;
    };
    const Row rows[] = {
        {1.5e5, 1, 2, 2, "between the first two"},
        {3.0e5, 2, 3, 2, "the walk finds the second pair"},
        {0.5e5, 1, 2, 2, "below the first level: the first two extrapolate"},
        {5.0e5, 3, 3, 2, "beyond the last level: the last alone"},
        {0.0005, 1, 1, 1, "no pressure: the first level alone"},
        {-3.0e5, 2, 3, 2, "negated: its magnitude, pressure dependent"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ASSERT_TRUE(BRACKET_PRESSURE_LEVELS(c, 1, r.P, lo, hi, variant));
        EXPECT_EQ(lo, r.lo);
        EXPECT_EQ(hi, r.hi);
        EXPECT_EQ(variant, r.variant);
    }
    c.COMPONENT_CURVE_STORE.INPUT_LEVEL_MODE(1) = 2;
    ASSERT_TRUE(BRACKET_PRESSURE_LEVELS(c, 1, 3.0e5, lo, hi, variant));
    EXPECT_EQ(lo, 1) << "without pressure dependence the first level serves";
    EXPECT_EQ(hi, 1);
    EXPECT_EQ(variant, 1);
    EXPECT_FALSE(BRACKET_PRESSURE_LEVELS(c, 2, 3.0e5, lo, hi, variant)) << "a stream without levels";
    EXPECT_EQ(lo, 0);
}

TEST_F(PressureLevelsTest, PairWithOneBubblePointBecomesThatLevel) {
    stream.levels[1].bubble = 0;
    lay_out();
    ASSERT_TRUE(BRACKET_PRESSURE_LEVELS(c, 1, 1.5e5, lo, hi, variant));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 1);
}

// Two levels at one pressure have no slope between them: they serve as one.
TEST_F(PressureLevelsTest, LevelsAtOnePressureAreOneLevel) {
    stream.levels[1].pressure = 1.0e5;
    lay_out();
    ASSERT_TRUE(BRACKET_PRESSURE_LEVELS(c, 1, 1.5e5, lo, hi, variant));
    EXPECT_EQ(lo, hi);
    interpolate(1.5e5, 345.0);
    EXPECT_TRUE(std::isfinite(A(2)) && std::isfinite(C(1, 1)));
    EXPECT_EQ(level_blend_weight(c, 1, 2, 1.5e5), 0.0);
}

// At 1.5 bar both bubble points move to 350 + 6 ln 1.5 / ln 2 = 353.51 K. A state at 345 K lies
// 5 K below the first level's bubble point: half of that level's shift of -3.51 K (the fading
// distance is 10 K, more than the levels' 6 K spread); 11 K below the second's: none.
TEST_F(PressureLevelsTest, OffsetsFadeBelowTheBubblePoint) {
    lay_out();
    interpolate(1.5e5, 345.0);
    const double shift = 6.0 * std::log(1.5) / std::log(2.0);
    EXPECT_NEAR(A(2), 350.0 + shift, 1e-9);
    EXPECT_NEAR(B(2), 360.0 + shift, 1e-9);
    EXPECT_NEAR(C(1, 1), -0.5 * shift, 1e-9);
    EXPECT_NEAR(C(1, 1), -1.755, 1e-3);
    EXPECT_NEAR(C(1, 2), 0.0, 1e-12);
    EXPECT_EQ(D(1, 1), 1) << "liquid: from the first point to the bubble point";
    EXPECT_EQ(D(2, 1), 2);
}

// Between bubble and dew the offsets carry the state by the shift of both boundaries.
TEST_F(PressureLevelsTest, OffsetsInsideTheTwoPhaseRange) {
    lay_out();
    interpolate(1.5e5, 355.0);
    const double shift = 6.0 * std::log(1.5) / std::log(2.0);
    EXPECT_NEAR(C(1, 1), -shift, 1e-9);
    EXPECT_NEAR(C(1, 2), 6.0 - shift, 1e-9);
    EXPECT_EQ(D(1, 1), 2);
    EXPECT_EQ(D(2, 1), 3);
}

TEST_F(PressureLevelsTest, FirstLevelAloneWithoutPressureDependence) {
    stream.pressure_dependent = false;
    lay_out();
    interpolate(1.5e5, 345.0);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 1);
    EXPECT_NEAR(A(2), 350.0, 1e-12);
    EXPECT_NEAR(C(1, 1), 0.0, 1e-12);
    interpolate(0.0005, 345.0);
    EXPECT_NEAR(A(2), 350.0, 1e-12);
}

// One level with an interior boundary between coincident end boundaries: no 0/0, the interior
// boundary sits on the first.
TEST_F(PressureLevelsTest, CoincidentBoundariesGiveNoNaN) {
    stream.levels.resize(1);
    lay_out();
    auto& st = c.COMPONENT_CURVE_STORE;
    st.BOUNDARY_ENTRY_COUNT(1) = 3;
    for (int64_t m = 1; m <= 3; ++m)
        for (int64_t k = 1; k <= 3; ++k) st.BOUNDARY_STATES(k, m, 1) = st.BOUNDARY_STATES(k, 1, 1);
    interpolate(-1.5e5, 350.5);
    for (int64_t k = 1; k <= 3; ++k) EXPECT_TRUE(std::isfinite(C(k, 1))) << k;
    EXPECT_TRUE(std::isfinite(A(2)) && std::isfinite(B(2)));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
