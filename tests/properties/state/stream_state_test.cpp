#include "core/properties/state/stream_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/base/error.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// One state question and everything it answers.
struct State {
    double T = -7.0, h = -7.0, x = -7.0, dTdh = -7.0, dxdh = -7.0;
    int64_t region = -7, status = -7;
};

State flash(Core& c, int64_t type, double P, double given, int64_t flag = 0, int64_t stream = 1) {
    State s;
    if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) s.T = given;
    if (type == FLASH_GIVEN_H) s.h = given;
    if (type == FLASH_GIVEN_X) s.x = given;
    s.status = STREAM_FLASH_SOLVE(c, stream, flag, type, P, s.T, s.h, s.x, s.dTdh, s.dxdh, s.region);
    return s;
}

// The fixture's boundary line moves 10 K per ln 2 with pressure.
double shifted(double T_at_1bar, double P) { return T_at_1bar + 10.0 * std::log(P / 1.0e5) / std::log(2.0); }


class StreamState : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        lay_out_stream(c, flash_test_stream());
    }
};

// At a set's own pressure every flash type reads the set's curve: by hand from the four points.
TEST_F(StreamState, EveryFlashTypeAtTheSetPressure) {
    struct Row { int64_t type; double given, T, h, x; int64_t region; const char* why; };
    const Row rows[] = {
        {FLASH_GIVEN_H, 3.5e5, 355.0, 3.5e5, 0.5, 3, "enthalpy halfway along the boiling segment"},
        {FLASH_GIVEN_T, 355.0, 355.0, 3.5e5, 0.5, 3, "the same state by temperature"},
        {FLASH_GIVEN_T, 350.0, 350.0, 1.0e5, 0.0, 1, "the bubble temperature itself is liquid"},
        {FLASH_GIVEN_T, 325.0, 325.0, 5.0e4, 0.0, 1, "liquid, 2000 J/(kg K)"},
        {FLASH_GIVEN_T, 410.0, 410.0, 7.25e5, 1.0, 5, "beyond the last point along the end segment"},
        {FLASH_GIVEN_X, 0.25, 352.5, 2.25e5, 0.25, 3, "quality a quarter"},
        {FLASH_BUBBLE, 0.0, 350.0, 1.0e5, 0.0, 2, "bubble point"},
        {FLASH_DEW, 0.0, 360.0, 6.0e5, 1.0, 4, "dew point"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const State s = flash(c, r.type, 1.0e5, r.given);
        EXPECT_EQ(s.status, 0);
        EXPECT_NEAR(s.T, r.T, 1e-9);
        EXPECT_NEAR(s.h, r.h, 1e-6);
        EXPECT_NEAR(s.x, r.x, 1e-12);
        EXPECT_EQ(s.region, r.region);
    }
    // Slopes of the boiling segment: 10 K and a quality of 1 over 500 kJ/kg.
    const State s = flash(c, FLASH_GIVEN_H, 1.0e5, 3.5e5);
    EXPECT_NEAR(s.dTdh, 2.0e-5, 1e-15);
    EXPECT_NEAR(s.dxdh, 2.0e-6, 1e-15);
    // A given temperature just above the bubble point boils.
    EXPECT_EQ(flash(c, FLASH_GIVEN_T, 1.0e5, 350.001).region, 3);
}

// Between the two sets the boundaries move along ln P, the states on each set's curve are mapped
// to them and blended linearly in pressure; descending storage brackets to the same pair.
TEST_F(StreamState, BetweenTwoSetsInEitherStorageOrder) {
    const double P = 1.5e5;
    const double TB = shifted(350.0, P);  // 355.850 K
    const double half_fade = TB - 5.0;    // half of the 10 K over which the liquid's shift fades
    for (bool falling : {false, true}) {
        SCOPED_TRACE(falling ? "falling pressures" : "rising pressures");
        start_property_layout(c);
        lay_out_stream(c, flash_test_stream(1, 1, falling));
        EXPECT_NEAR(flash(c, FLASH_BUBBLE, P, 0.0).T, TB, 1e-9);
        EXPECT_NEAR(TB, 355.850, 5e-4);
        EXPECT_NEAR(flash(c, FLASH_DEW, P, 0.0).T, TB + 10.0, 1e-9);

        const State by_h = flash(c, FLASH_GIVEN_H, P, 3.5e5);
        EXPECT_NEAR(by_h.T, TB + 5.0, 1e-9);
        EXPECT_NEAR(by_h.x, 0.5, 1e-12);
        EXPECT_NEAR(flash(c, FLASH_GIVEN_T, P, by_h.T).h, 3.5e5, 1e-6);

        // Far below the bubble point nothing is shifted: 45 and 35 K above each set's 0 J/kg.
        EXPECT_NEAR(flash(c, FLASH_GIVEN_T, P, 345.0).h, 0.5 * (9.0e4 + 7.0e4), 1e-6);
        // Half-way into the 10 K fade each set's state moves by half the distance between its
        // own bubble point and the one at P, then runs along its liquid at 2000 J/(kg K).
        const double h1 = 2000.0 * (half_fade - 0.5 * (TB - 350.0) - 300.0);
        const double h2 = 2000.0 * (half_fade - 0.5 * (TB - 360.0) - 310.0);
        EXPECT_NEAR(flash(c, FLASH_GIVEN_T, P, half_fade).h, 0.5 * (h1 + h2), 1e-6);
        EXPECT_NEAR(0.5 * (h1 + h2), 90849.6, 0.05);
    }
}

// Off the stream's range the end set is moved along ln P: above it linearly in T, below a lone
// set linearly in 1/T. A pressure near zero uses the first set unmoved; a negated pressure asks
// for the shift whatever the stream's code.
TEST_F(StreamState, OffTheRangeAndSpecialPressures) {
    EXPECT_NEAR(flash(c, FLASH_BUBBLE, 0.5e5, 0.0).T, 350.0 * 350.0 / 360.0, 1e-9);  // 340.278
    EXPECT_NEAR(flash(c, FLASH_DEW, 0.5e5, 0.0).T, 360.0 * 360.0 / 370.0, 1e-9);     // 350.270
    EXPECT_NEAR(flash(c, FLASH_BUBBLE, 4.0e5, 0.0).T, 370.0, 1e-9);
    EXPECT_NEAR(flash(c, FLASH_BUBBLE, 0.001, 0.0).T, 350.0, 1e-12);
    const double stb = 10.0 / std::log(2.0);
    EXPECT_NEAR(flash(c, FLASH_BUBBLE, -0.001, 0.0).T, 350.0 / (1.0 - std::log(1.0e-8) * stb / 350.0), 1e-9);

    // Code 1: pressure ignored, the first set at every pressure, unless the pressure is negated.
    for (int64_t s = 1; s <= 2; ++s) c.STREAM_SET_INDEX.SET_PRESSURE_DEPENDENCE(s) = 1;
    EXPECT_NEAR(flash(c, FLASH_BUBBLE, 1.5e5, 0.0).T, 350.0, 1e-12);
    EXPECT_NEAR(flash(c, FLASH_BUBBLE, -1.5e5, 0.0).T, shifted(350.0, 1.5e5), 1e-9);
}

// A set without a two-phase range cannot answer a quality, bubble or dew question: its first
// point comes back with status 1. Temperatures and enthalpies are read along the curve.
TEST_F(StreamState, SetWithoutBoilingRange) {
    StreamLayout liquid;
    liquid.levels.resize(1);
    liquid.levels[0].pressure = 1.0e5;
    liquid.levels[0].curve = {{300.0, 0.0, 0.0}, {400.0, 2.0e5, 0.0}};
    start_property_layout(c);
    lay_out_stream(c, liquid);
    for (int64_t type : {FLASH_GIVEN_X, FLASH_BUBBLE, FLASH_DEW}) {
        SCOPED_TRACE(type);
        const State s = flash(c, type, 1.0e5, 0.5);
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.T, 300.0);
        EXPECT_EQ(s.h, 0.0);
        EXPECT_EQ(s.x, 0.0);
        EXPECT_EQ(s.dTdh, 0.0);
        EXPECT_EQ(s.dxdh, 0.0);
    }
    const State s = flash(c, FLASH_GIVEN_T, 1.0e5, 350.0);
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.h, 1.0e5, 1e-6);
}

// A one-point liquid range (bubble point first) is extended with the first point's specific heat,
// a one-point vapour range (dew point last) with the last point's.
TEST_F(StreamState, OnePointRangesUseTheEndSpecificHeats) {
    StreamLayout s;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].curve = {{350.0, 1.0e5, 0.0}, {360.0, 6.0e5, 1.0}};
    start_property_layout(c);
    lay_out_stream(c, s);
    c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(1, 1) = 2000.0;
    c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(2, 1) = 1000.0;
    ASSERT_EQ(c.STREAM_SET_INDEX.CURVE_BUBBLE_INDEX(1), 1);
    ASSERT_EQ(c.STREAM_SET_INDEX.CURVE_DEW_INDEX(1), 2);

    const State cold = flash(c, FLASH_GIVEN_T, 1.0e5, 340.0);
    EXPECT_NEAR(cold.h, 1.0e5 - 10.0 * 2000.0, 1e-6);
    EXPECT_NEAR(cold.dTdh, 1.0 / 2000.0, 1e-15);
    EXPECT_EQ(cold.dxdh, 0.0);
    EXPECT_NEAR(flash(c, FLASH_GIVEN_H, 1.0e5, 8.0e4).T, 340.0, 1e-9);
    const State hot = flash(c, FLASH_GIVEN_T, 1.0e5, 380.0);
    EXPECT_NEAR(hot.h, 6.0e5 + 20.0 * 1000.0, 1e-6);
    EXPECT_EQ(hot.x, 1.0);
}

// Within 0.01 K of a narrow boiling range a given temperature is saturated liquid (type 1) or
// saturated vapour (type -1). Bubble and dew enthalpies that coincide must not divide by zero.
TEST_F(StreamState, NarrowBoilingRange) {
    StreamLayout s;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].curve = {{300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {350.05, 6.0e5, 1.0}, {400.0, 7.0e5, 1.0}};
    start_property_layout(c);
    lay_out_stream(c, s);
    const State liquid = flash(c, FLASH_GIVEN_T, 1.0e5, 350.055);
    EXPECT_EQ(liquid.x, 0.0);
    EXPECT_EQ(liquid.h, 1.0e5);
    const State vapour = flash(c, FLASH_GIVEN_T_VAPOUR, 1.0e5, 349.995);
    EXPECT_EQ(vapour.x, 1.0);
    EXPECT_EQ(vapour.h, 6.0e5);
    const State mid = flash(c, FLASH_GIVEN_H, 1.0e5, 3.5e5);
    EXPECT_NEAR(mid.x, 0.5, 1e-12);
    EXPECT_NEAR(mid.T, 350.025, 1e-9);

    // The same enthalpy at the bubble and the dew point: the span is taken as 1 J/kg.
    c.DATA_SET_CURVES.CURVE_ENTHALPY(3, 1) = 1.0e5;
    c.DATA_SET_CURVES.CURVE_TEMPERATURE(3, 1) = 350.0;
    struct Row { int64_t type; double given; };
    for (Row r : {Row{FLASH_GIVEN_T, 350.0}, Row{FLASH_GIVEN_T_VAPOUR, 350.0}, Row{FLASH_GIVEN_H, 1.0e5},
                  Row{FLASH_GIVEN_X, 0.5}}) {
        SCOPED_TRACE(r.type);
        const State q = flash(c, r.type, 1.0e5, r.given);
        for (double v : {q.T, q.h, q.x, q.dTdh, q.dxdh}) EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(q.T, 350.0);
        EXPECT_NEAR(q.dxdh, 1.0, 1e-12);
    }
}

// A boiling range narrowing to a pure fluid's goes over from its curve to the straight line
// between its bubble and dew states, from 0.15 K down to 0.05 K wide, without a step. The
// fixture's point inside the range lies off that line (quality 0.5 at 4.5e5 J/kg, where the line
// has 0.7). By hand, bubble point 350 K, range `span` wide:
//   h 3.5e5 given: the line x 0.5 at 350 + 0.5 span, the curve x 0.5 (2.5 / 3.5) at 350 + (span / 2)
//   (2.5 / 3.5); x 0.25 given: the line h 2.25e5 at 350 + 0.25 span, the curve h 2.75e5 at 350 +
//   0.25 span; 350 + 0.3 span given: the line saturated liquid (x 0, h 1e5), the curve x 0.3.
// Before, the curve switched to the line at 0.1 K in a step of 0.14 in quality (0.3 for a given
// temperature) and 0.5e5 J/kg in enthalpy.
TEST_F(StreamState, NarrowingRangeGoesOverToItsLine) {
    struct Row {
        const char* why;
        int64_t type;
        double given;                 // h (J/kg), x, or the place in the range for a temperature
        double line_x, curve_x;       // by hand
        double line_T, curve_T;       // place in the range, (T - 350) / span
        double line_h, curve_h;       // J/kg
    };
    const double r = 2.5 / 3.5;
    const Row rows[] = {
        {"enthalpy given", FLASH_GIVEN_H, 3.5e5, 0.5, 0.5 * r, 0.5, 0.5 * r, 3.5e5, 3.5e5},
        {"quality given", FLASH_GIVEN_X, 0.25, 0.25, 0.25, 0.25, 0.25, 2.25e5, 2.75e5},
        {"temperature given", FLASH_GIVEN_T, 0.3, 0.0, 0.3, 0.3, 0.3, 1.0e5, 3.1e5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::vector<double> x, place, h;
        for (int k = 0; k <= 112; ++k) {
            const double span = 0.02 + 0.0025 * k;
            StreamLayout s;
            s.levels.resize(1);
            s.levels[0].pressure = 1.0e5;
            s.levels[0].curve = {{300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {350.0 + span / 2, 4.5e5, 0.5},
                                 {350.0 + span, 6.0e5, 1.0}, {400.0, 7.0e5, 1.0}};
            start_property_layout(c);
            lay_out_stream(c, s);
            const double given = row.type == FLASH_GIVEN_T ? 350.0 + row.given * span : row.given;
            const State q = flash(c, row.type, 1.0e5, given);
            x.push_back(q.x);
            place.push_back((q.T - 350.0) / span);
            h.push_back(q.h);
            if (span <= 0.05 + 1e-12 || span >= 0.15 - 1e-12) {
                const bool line = span <= 0.05 + 1e-12;
                SCOPED_TRACE(testing::Message() << span << " K, " << (line ? "line" : "curve"));
                EXPECT_NEAR(q.x, line ? row.line_x : row.curve_x, 1e-9);
                EXPECT_NEAR(place.back(), line ? row.line_T : row.curve_T, 1e-6);
                EXPECT_NEAR(q.h, line ? row.line_h : row.curve_h, 1e-3);
            }
        }
        // The blend's slope over its 0.1 K is at most 1.875 / 0.1 K of the difference: 0.047 of
        // it a step of 0.0025 K.
        for (std::size_t i = 1; i < x.size(); ++i) {
            SCOPED_TRACE(testing::Message() << 0.02 + 0.0025 * static_cast<double>(i) << " K");
            EXPECT_LE(std::abs(x[i] - x[i - 1]), 0.05 * std::abs(row.line_x - row.curve_x) + 1e-9);
            EXPECT_LE(std::abs(place[i] - place[i - 1]), 0.05 * std::abs(row.line_T - row.curve_T) + 1e-6);
            EXPECT_LE(std::abs(h[i] - h[i - 1]), 0.05 * std::abs(row.line_h - row.curve_h) + 1e-3);
        }
    }
}

// Where one of two liquid phases vanishes part-way along the liquid, the split of a given
// temperature follows it: interpolated before the segment of the vanishing point, towards the
// vanishing point's split inside it, all to the remaining liquid after it.
TEST_F(StreamState, LiquidSplitAroundTheVanishingPoint) {
    StreamLayout s;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].curve = {{300.0, 0.0, 0.0}, {310.0, 2.0e4, 0.0}, {320.0, 4.0e4, 0.0}, {330.0, 6.0e4, 0.0},
                         {340.0, 5.0e5, 1.0}};
    start_property_layout(c);
    lay_out_stream(c, s);
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    const double first[] = {0.5, 0.7, 1.0, 1.0, 0.0};
    for (int64_t i = 1; i <= 5; ++i) {
        pc.LEVEL_LIQUID_SPLIT(i, 1, 1) = first[i - 1];
        pc.LEVEL_LIQUID_SPLIT(i, 2, 1) = i <= 4 ? 1.0 - first[i - 1] : 0.0;
    }
    // The second liquid is gone at 315 K, where the enthalpy is 32 kJ/kg (off the straight line).
    pc.LIQUID_END_INDEX(1) = 2;
    pc.LIQUID_END_PHASE(1) = 2;
    pc.LIQUID_END_STATE(1, 1) = 315.0;
    pc.LIQUID_END_STATE(2, 1) = 3.2e4;
    pc.LIQUID_END_STATE(3, 1) = 0.0;
    pc.LIQUID_END_FRACTIONS(1, 1) = 1.0;
    pc.LIQUID_END_FRACTIONS(2, 1) = 0.0;

    struct Row { double T, h, w1, w2; const char* why; };
    const Row rows[] = {
        {305.0, 1.0e4, 0.6, 0.4, "before: halfway between points 1 and 2"},
        {312.0, 2.48e4, 0.82, 0.18, "inside, before the vanishing point: 0.4 of the way to it"},
        {318.0, 3.68e4, 1.0, 0.0, "inside, after it: 0.6 of the way from it to point 3"},
        {325.0, 5.0e4, 1.0, 0.0, "after its segment"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double T = r.T, h = 0.0, x = 0.0, dTdh = 0.0, dxdh = 0.0;
        int64_t region = 0;
        FArray<double, 2> split{};
        EXPECT_EQ(STREAM_STATE_FROM_SETS(c, 1, 0, FLASH_GIVEN_T, 1.0e5, T, h, x, split, dTdh, dxdh, region), 0);
        EXPECT_NEAR(h, r.h, 1e-6);
        EXPECT_NEAR(split(1), r.w1, 1e-9);
        EXPECT_NEAR(split(2), r.w2, 1e-9);
    }
}

// With a nonzero flag T(h) and h(T) are read by cubic interpolation in opposite directions and
// are not inverses on a curved liquid line or boiling range: unrefined they miss by up to 0.7 K
// here. The given-temperature flash refines h until the enthalpy flash gives T back within 0.01 K.
TEST_F(StreamState, RefinementMakesTheFlashesInverse) {
    StreamLayout s;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].bubble_slope = s.levels[0].dew_slope = 10.0 / std::log(2.0);
    // Liquid h = 2000 (T - 300) + 20 (T - 300)^2; a boiling range whose quality is not linear.
    s.levels[0].curve = {{300.0, 0.0, 0.0},     {315.0, 34500.0, 0.0},  {330.0, 78000.0, 0.0},
                         {345.0, 130500.0, 0.0}, {350.0, 150000.0, 0.0}, {353.0, 3.0e5, 0.4},
                         {356.0, 4.0e5, 0.75},   {360.0, 4.5e5, 1.0},    {380.0, 4.7e5, 1.0},
                         {420.0, 5.2e5, 1.0}};
    start_property_layout(c);
    lay_out_stream(c, s);
    double worst_unrefined = 0.0;
    for (double P : {1.0e5, 1.5e5}) {
        for (double T : {305.0, 322.0, 351.0, 358.0, 370.0, 400.0}) {
            SCOPED_TRACE(std::to_string(P) + " Pa, " + std::to_string(T) + " K");
            double t = T, h = 0.0, x = 0.0, dTdh = 0.0;
            STREAM_STATE_DIRECT(c, 1, 1, FLASH_GIVEN_T, P, t, h, x, dTdh);
            worst_unrefined = std::max(worst_unrefined, std::abs(flash(c, FLASH_GIVEN_H, P, h, 1).T - T));
            const State r = flash(c, FLASH_GIVEN_T, P, T, 1);
            EXPECT_EQ(r.status, 0);
            EXPECT_NEAR(flash(c, FLASH_GIVEN_H, P, r.h, 1).T, T, 0.01);
        }
    }
    EXPECT_GT(worst_unrefined, 0.1);
}

// A temperature beyond a curve read without extrapolation (mode 11) has no enthalpy: the flash
// by enthalpy stops at the last point's temperature, so the refinement cannot converge. It ends
// after its 10 steps with status -1 and the last trial enthalpy.
TEST_F(StreamState, RefinementThatCannotConverge) {
    const State s = flash(c, FLASH_GIVEN_T, 1.0e5, 500.0, 11);
    EXPECT_EQ(s.status, -1);
    EXPECT_GT(s.h, 7.0e5);  // moved on from the curve's end enthalpy
    EXPECT_TRUE(std::isfinite(s.h));
    EXPECT_EQ(flash(c, FLASH_GIVEN_H, 1.0e5, s.h, 11).T, 400.0);
}

// Types 2 and 3 never return a temperature below 1 K: T < 1 comes back as 1 / (2 - T).
TEST_F(StreamState, TemperatureGuard) {
    const State s = flash(c, FLASH_GIVEN_H, 1.0e5, -1.6e6);  // 800 K below 300 K at 2000 J/(kg K)
    EXPECT_NEAR(s.T, 1.0 / (2.0 - (300.0 - 800.0)), 1e-15);
    double T = -500.0, h = -1.6e6, x = 0.0, dTdh = 0.0;
    STREAM_STATE_DIRECT(c, 1, 0, FLASH_GIVEN_H, 1.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, -500.0, 1e-9);  // the core alone has no guard
}

TEST_F(StreamState, RegionLimitsBelongToTheTwoPhaseRegion) {
    EXPECT_EQ(flash(c, FLASH_GIVEN_X, 1.0e5, 1.0e-5).region, 3);
    EXPECT_EQ(flash(c, FLASH_GIVEN_X, 1.0e5, 0.99999).region, 3);
    EXPECT_EQ(flash(c, FLASH_GIVEN_X, 1.0e5, 0.5e-5).region, 1);
    EXPECT_EQ(flash(c, FLASH_GIVEN_X, 1.0e5, 0.999995).region, 5);
}

// A linked stream answers from the other stream's sets unless its number is given negated; a
// stream without sets leaves the state as it came in.
TEST_F(StreamState, LinksAndStreamsWithoutSets) {
    c.STREAM_LINKS.STREAM_KIND_CODE(3) = 1;
    c.STREAM_LINKS.LINKED_STREAM(3) = 1;
    EXPECT_EQ(flash(c, FLASH_BUBBLE, 1.0e5, 0.0, 0, 3).T, 350.0);
    for (int64_t stream : {-3, 4, 0, 21, -21}) {
        SCOPED_TRACE(stream);
        const State s = flash(c, FLASH_BUBBLE, 1.0e5, 0.0, 0, stream);
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(s.T, -7.0);
        EXPECT_EQ(s.h, -7.0);
        EXPECT_EQ(s.region, -7);
        const State refined = flash(c, FLASH_GIVEN_T, 1.0e5, 300.0, 1, stream);  // nothing to refine
        EXPECT_EQ(refined.status, 0);
        EXPECT_EQ(refined.h, -7.0);
    }
    // Counts beyond the blocks are held to them: a curve count of 99 reads 26 points.
    c.STREAM_SET_INDEX.CURVE_POINT_COUNT(1) = 99;
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(2) = 1;  // stream 2's range runs past the 40 sets
    c.STREAM_SET_INDEX.STREAM_LAST_SET(2) = 41;
    for (int64_t i = 5; i <= PACKAGE_CURVE_POINTS; ++i) {
        c.DATA_SET_CURVES.CURVE_TEMPERATURE(i, 1) = 400.0 + i;
        c.DATA_SET_CURVES.CURVE_ENTHALPY(i, 1) = 7.0e5 + 1000.0 * i;
        c.DATA_SET_CURVES.CURVE_QUALITY(i, 1) = 1.0;
    }
    EXPECT_NEAR(flash(c, FLASH_GIVEN_T, 1.0e5, 500.0).h, 7.26e5 + 1000.0 * (500.0 - 426.0), 1e-6);
    EXPECT_EQ(flash(c, FLASH_BUBBLE, 1.0e5, 0.0, 0, 2).T, -7.0);
}

// The given-enthalpy state with the bubble and dew states of one bracket is what the three
// flashes give one by one, bit for bit: at a set's pressure, between the sets, beyond them, in the
// first set alone (no pressure), in the ln P mode (negated), with both interpolation flags, and
// for a stream without sets (nothing is written).
TEST_F(StreamState, BoundariesWithTheFlashAreTheFlashesAlone) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const int64_t stream : {1, 4})
        for (const int64_t flag : {0, 1})
            for (const double P : {1.0e5, 1.5e5, 3.0e5, 0.0, -1.5e5})
                for (const double h : {-1.0e5, 2.0e5, 3.5e5, 9.0e5}) {
                    SCOPED_TRACE(testing::Message() << "stream " << stream << " flag " << flag << " P " << P
                                                    << " h " << h);
                    State one, bubble, dew;
                    one.h = h;
                    one.status = STREAM_FLASH(c, stream, flag, FLASH_GIVEN_H, P, one.T, one.h, one.x, one.dTdh);
                    double x = 0.0, slope = 0.0;
                    bubble.status = STREAM_FLASH(c, stream, flag, FLASH_BUBBLE, P, bubble.T, bubble.h, x, slope);
                    dew.status = STREAM_FLASH(c, stream, flag, FLASH_DEW, P, dew.T, dew.h, x, slope);

                    State all, b, d;
                    all.h = h;
                    all.status = STREAM_FLASH_WITH_BOUNDARIES(c, stream, flag, P, all.T, all.h, all.x, all.dTdh, true,
                                                              b.T, b.h, d.T, d.h);
                    EXPECT_EQ(all.status, one.status);
                    for (const auto& [a, e] : {std::pair{all.T, one.T}, {all.h, one.h}, {all.x, one.x},
                                               {all.dTdh, one.dTdh}, {b.T, bubble.T}, {b.h, bubble.h},
                                               {d.T, dew.T}, {d.h, dew.h}})
                        EXPECT_EQ(bits(a), bits(e));

                    State alone, untouched;
                    alone.h = h;
                    STREAM_FLASH_WITH_BOUNDARIES(c, stream, flag, P, alone.T, alone.h, alone.x, alone.dTdh, false,
                                                 untouched.T, untouched.h, untouched.dxdh, untouched.x);
                    EXPECT_EQ(bits(alone.T), bits(one.T));
                    EXPECT_EQ(untouched.T, -7.0) << "no boundaries asked";
                    EXPECT_EQ(untouched.x, -7.0);
                }
}

TEST_F(StreamState, BracketsOfTheState) {
    struct Row { double P; int64_t first, second; };
    const Row rising[] = {{0.5e5, 1, 1}, {1.0e5, 1, 1}, {1.5e5, 1, 2}, {2.0e5, 2, 2}, {3.0e5, 2, 2}};
    const Row falling[] = {{0.5e5, 2, 2}, {1.0e5, 2, 2}, {1.5e5, 1, 2}, {2.0e5, 1, 1}, {3.0e5, 1, 1}};
    for (bool down : {false, true}) {
        start_property_layout(c);
        lay_out_stream(c, flash_test_stream(1, 1, down));
        for (const Row& r : down ? falling : rising) {
            SCOPED_TRACE(std::to_string(r.P) + (down ? " falling" : " rising"));
            int64_t a = -1, b = -1;
            BRACKET_STATE_SETS(c, 1, r.P, a, b);
            EXPECT_EQ(a, r.first);
            EXPECT_EQ(b, r.second);
        }
    }
    // Three levels: the walk finds the inner pair; a pair where only one set boils is that set.
    StreamLayout three = flash_test_stream();
    three.levels.push_back(three.levels[1]);
    three.levels[2].pressure = 4.0e5;
    start_property_layout(c);
    lay_out_stream(c, three);
    int64_t a = -1, b = -1;
    BRACKET_STATE_SETS(c, 1, 3.0e5, a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    BRACKET_STATE_SETS(c, 1, 2.0e5, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    c.STREAM_SET_INDEX.CURVE_BUBBLE_INDEX(3) = 0;
    BRACKET_STATE_SETS(c, 1, 3.0e5, a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    BRACKET_STATE_SETS(c, 5, 1.0e5, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

// Two sets of the same pressure are one level: the first is used alone, no blend divides by their
// zero difference.
TEST_F(StreamState, SetsOfEqualPressureAreOneLevel) {
    c.DATA_SET_CURVES.SET_PRESSURE(2) = 1.0e5;
    int64_t a = -1, b = -1;
    BRACKET_STATE_SETS(c, 1, 1.0e5, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    const State s = flash(c, FLASH_GIVEN_H, 1.0e5, 3.5e5);
    EXPECT_EQ(s.T, 355.0);
    EXPECT_EQ(s.x, 0.5);
}

TEST_F(StreamState, FlashTypesOutsideTheListAreProgramErrors) {
    for (int64_t type : {0, 6, -2}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(flash(c, type, 1.0e5, 300.0), CoreError);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
