#include "core/properties/state/set_interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"
#include "testing/property_builder.h"
#include "properties/record_fixture.h"
#include "scan_steps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double LN2 = 0.69314718055994531;

// The fixture's boundaries move 10 K per ln 2: bubble and dew temperature at P on level 1's line.
double bubble_at(double P) { return 350.0 + 10.0 * std::log(P / 1.0e5) / LN2; }

struct Boundaries {
    FArray<double, 50> record{};
    int64_t status = -9;
};

Boundaries boundaries(const Core& c, double P, double T, int64_t stream = 1) {
    Boundaries b;
    b.record.fill(-7.0);
    b.status = INTERPOLATE_SET_BOUNDARIES(c, stream, P, T, b.record.flat());
    return b;
}

struct PointValues {
    FArray<double, SET_POINT_VALUES> V{};
    double r = -9.0;
    int64_t code = -9;
};

PointValues point_values(Core& c, double T, double P, int64_t stream = 1) {
    PointValues p;
    p.V.fill(-7.0);
    p.code = INTERPOLATE_SET_POINT_VALUES(c, stream, 1, T, P, p.r, p.V.flat());
    return p;
}

// Level columns of one set at its points 1..n.
void set_level_columns(Core& c, int64_t s, const std::vector<double>& HL, const std::vector<double>& HV,
                       const std::vector<double>& ML, const std::vector<double>& MV, const std::vector<double>& R) {
    for (std::size_t i = 0; i < HL.size(); ++i) {
        const int64_t k = static_cast<int64_t>(i) + 1;
        c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_ENTHALPY(k, s) = HL[i];
        c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_ENTHALPY(k, s) = HV[i];
        c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_MOL_WEIGHT(k, s) = ML[i];
        c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_MOL_WEIGHT(k, s) = MV[i];
        c.STREAM_COMPONENT_DEFINITIONS.LEVEL_MASS_TRANSFER_FACTOR(k, s) = R[i];
    }
}

// Stream 2 in set 3 on `curve` at 1 bar, molecular weight 50.
void lay_out_set_three(Core& c, std::vector<CurvePoint> curve) {
    StreamLayout s;
    s.stream = 2;
    s.first_set = 3;
    s.mol_weight = 50.0;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].curve = std::move(curve);
    lay_out_stream(c, s);
}

// Stream 2 in set 3: a pure fluid boiling at 350 K over `span` K at 1 bar, molecular weight 50.
void lay_out_pure_fluid(Core& c, double span) {
    lay_out_set_three(c, {{300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {350.0 + span, 6.0e5, 1.0}, {400.0, 7.0e5, 1.0}});
    set_level_columns(c, 3, {0.0, 1.0e5, 1.0e5, 2.0e5}, {5.0e5, 6.0e5, 6.0e5, 7.0e5}, {50.0, 50.0, 60.0, 60.0},
                      {40.0, 40.0, 50.0, 50.0}, {1.0, 1.0, 2.0, 2.0});
}


// dT/dh at a state of the fixture's boiling range at 1 bar.
struct SlopeRow {
    double T, dTdh;
    const char* why;
};

// dT/dh at each row with dx/dh a tenth of it, and both without a jump over the kelvin from `from`.
template <std::size_t N>
void expect_end_slopes(const Core& c, const SlopeRow (&rows)[N], double from) {
    for (const SlopeRow& r : rows) {
        SCOPED_TRACE(r.why);
        const Boundaries b = boundaries(c, 1.0e5, r.T);
        EXPECT_NEAR(b.record(25), r.dTdh, 1e-13);
        EXPECT_NEAR(b.record(26), 1.0 / (0.1 * r.dTdh), 1e-6 / (0.1 * r.dTdh));
    }
    std::vector<double> slope, dhdx;
    for (int i = 0; i <= 200; ++i) {
        const Boundaries b = boundaries(c, 1.0e5, from + 0.005 * i);
        slope.push_back(b.record(25));
        dhdx.push_back(b.record(26));
    }
    expect_no_jump(slope, from, 0.005, 1e-6);
    expect_no_jump(dhdx, from, 0.005, 1e-6);
}

class SetInterpolation : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        lay_out_record_stream(c);
    }
};

// By hand from the fixture: at 1 bar the set's own curve; at 1.5 bar the bubble and dew move
// 10 log2(1.5) = 5.8496 K; inside the range the slopes and latent heat of the boiling segment
// (dT/dh 2e-5, dx/dh 2e-6, latent 5e5), just outside it those of the nearer boundary point.
TEST_F(SetInterpolation, BoundariesOfTheFixture) {
    const double mid15 = bubble_at(1.5e5) + 5.0;
    struct Row { double P, T, B, C; int64_t status; const char* why; };
    const Row rows[] = {
        {1.0e5, 355.0, 350.0, 360.0, 0, "inside the range at the first set's pressure"},
        {1.5e5, mid15, bubble_at(1.5e5), bubble_at(1.5e5) + 10.0, 0, "between the two sets, moved along ln P"},
        {-1.5e5, mid15, bubble_at(1.5e5), bubble_at(1.5e5) + 10.0, 0, "a pressure given negated: the same"},
        {0.0, 355.0, 350.0, 360.0, 0, "no pressure: the first set without a ln P term"},
        {1.0e5, 349.995, 350.0, 360.0, 0, "0.005 K below the bubble point: single-phase, no status"},
        {1.0e5, 349.98, 350.0, 360.0, 1, "0.02 K below it: outside the range"},
        {1.0e5, 361.0, 350.0, 360.0, 1, "1 K above the dew point"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Boundaries b = boundaries(c, r.P, r.T);
        EXPECT_EQ(b.status, r.status);
        EXPECT_NEAR(b.record(18), r.B, 1e-9);
        EXPECT_NEAR(b.record(19), r.C, 1e-9);
        EXPECT_NEAR(b.record(25), 2.0e-5, 1e-15);
        EXPECT_NEAR(b.record(26), 5.0e5, 1e-6);
        EXPECT_NEAR(b.record(8), 5.0e5, 1e-6);
        EXPECT_NEAR(b.record(6), 10.0 / LN2, 1e-9);
        EXPECT_NEAR(b.record(16), 10.0 / LN2, 1e-9);
        EXPECT_EQ(b.record(9), 100.0);
        EXPECT_EQ(b.record(27), 4.0e6);
        EXPECT_EQ(b.record(28), 550.0);
        EXPECT_EQ(b.record(7), -7.0);  // not a slot of the boundaries
    }
}

// The single-phase rule reads the boundary point on the state's side; the pressure-dependence
// code 1 keeps the first set at every pressure.
TEST_F(SetInterpolation, BoundaryPointOnTheStatesSide) {
    c.LEVEL_PROPERTY_TABLES.LEVEL_DTDH(3, 1) = 4.0e-5;
    c.LEVEL_PROPERTY_TABLES.LEVEL_DXDH(3, 1) = 4.0e-6;
    c.LEVEL_PROPERTY_TABLES.LEVEL_LATENT_HEAT(3, 1) = 4.0e5;
    const Boundaries above = boundaries(c, 1.0e5, 360.005);
    EXPECT_EQ(above.status, 0);
    EXPECT_NEAR(above.record(25), 4.0e-5, 1e-15);
    EXPECT_NEAR(above.record(26), 2.5e5, 1e-6);
    EXPECT_NEAR(above.record(8), 4.0e5, 1e-6);
    const Boundaries below = boundaries(c, 1.0e5, 349.995);
    EXPECT_NEAR(below.record(25), 2.0e-5, 1e-15);

    c.STREAM_SET_INDEX.SET_PRESSURE_DEPENDENCE(1) = 1;
    const Boundaries first_set = boundaries(c, 1.5e5, 355.0);
    EXPECT_EQ(first_set.record(18), 350.0);
    EXPECT_EQ(first_set.record(19), 360.0);
}

// The segment that ends at the dew point goes over, across its upper half, to the dew point's own
// slopes, which a state above the dew point takes: with the dew point's dT/dh 4e-5 and dx/dh
// 4e-6 (the chord's 2e-5 and 2e-6, the bubble point's the same) the rule's limiter keeps the
// chord over the whole segment (O = min(O, -2 N) with N = 0), and from its middle (H = 0.5) the
// smootherstep share s(2H - 1) takes it to the dew point's: at H 0.75 (357.5 K) half-way. Before,
// the segment ended at 2e-5 against the 4e-5 just above the dew point.
TEST_F(SetInterpolation, DewSegmentMeetsTheDewPointsSlopes) {
    c.LEVEL_PROPERTY_TABLES.LEVEL_DTDH(3, 1) = 4.0e-5;
    c.LEVEL_PROPERTY_TABLES.LEVEL_DXDH(3, 1) = 4.0e-6;
    const SlopeRow rows[] = {
        {352.5, 2.0e-5, "lower half (H 0.25): the rule alone"},
        {355.0, 2.0e-5, "mid-segment: the rule alone"},
        {357.5, 3.0e-5, "H 0.75: half-way to the dew point's slope"},
        {360.0 - 1e-9, 4.0e-5, "the dew point from below"},
        {360.0 + 1e-9, 4.0e-5, "the dew point from above: the point value"},
    };
    expect_end_slopes(c, rows, 359.5);
}

// The segment that starts at the bubble point goes over, across its lower half, to the bubble
// point's own slopes, which a subcooled state takes: with the bubble point's dT/dh 4e-5 and dx/dh
// 4e-6 (the chord's and the dew point's 2e-5 and 2e-6) the limiter keeps the chord (N = min(N,
// -2 O) with O = 0), and below the middle the share s(1 - 2H) takes it to the bubble point's: at
// H 0.25 (352.5 K) half-way. Before, the segment began at 2e-5 against 4e-5 just below it.
TEST_F(SetInterpolation, BubbleSegmentMeetsTheBubblePointsSlopes) {
    c.LEVEL_PROPERTY_TABLES.LEVEL_DTDH(2, 1) = 4.0e-5;
    c.LEVEL_PROPERTY_TABLES.LEVEL_DXDH(2, 1) = 4.0e-6;
    const SlopeRow rows[] = {
        {350.0 - 1e-9, 4.0e-5, "the bubble point from below: the point value"},
        {350.0 + 1e-9, 4.0e-5, "the bubble point from above"},
        {352.5, 3.0e-5, "H 0.25: half-way to the bubble point's slope"},
        {355.0, 2.0e-5, "mid-segment: the rule alone"},
        {357.5, 2.0e-5, "upper half: the rule alone"},
    };
    expect_end_slopes(c, rows, 349.5);
}

// Inside the split too, the two segments beside a point meet at the point's own slopes. Stream 2
// on a curve with a point inside its split whose chords differ, each point's slope that of the
// interval above it: bubble 350 K (100 kJ/kg), 356 K (300 kJ/kg, quality 0.5), dew 360 K (600
// kJ/kg). The chords are dT/dh 3e-5 below 356 K and 1.3333e-5 above it, dx/dh 2.5e-6 and
// 1.6667e-6; the point at 356 K has the upper ones. The rule alone ended the lower segment at
// J + (M - J)/2 = 2.1667e-5 and started the upper one at 1.3333e-5, a step of 60 %.
TEST_F(SetInterpolation, SegmentsMeetAtAPointInsideTheSplit) {
    lay_out_set_three(c, {{300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {356.0, 3.0e5, 0.5}, {360.0, 6.0e5, 1.0},
                          {400.0, 7.0e5, 1.0}});
    const double point_dTdh = 4.0 / 3.0e5, point_dxdh = 0.5 / 3.0e5;
    for (const double T : {356.0 - 1e-9, 356.0 + 1e-9}) {
        SCOPED_TRACE(T);
        const Boundaries b = boundaries(c, 1.0e5, T, 2);
        EXPECT_NEAR(b.record(25), point_dTdh, 1e-12);
        EXPECT_NEAR(b.record(26), 1.0 / point_dxdh, 1e-3);
    }
    // Half a segment from the point (353 K, H 0.5) the rule stands alone, as it did: the bubble
    // point's slope is the chord (N = 0), so J + H (M - J) / 2 = 3e-5 - 0.5 x 0.8333e-5.
    EXPECT_NEAR(boundaries(c, 1.0e5, 353.0, 2).record(25), 3.0e-5 - 0.25 * (3.0e-5 - point_dTdh), 1e-12);
    std::vector<double> slope, dhdx;
    for (int i = 0; i <= 200; ++i) {
        const Boundaries b = boundaries(c, 1.0e5, 355.5 + 0.005 * i, 2);
        slope.push_back(b.record(25));
        dhdx.push_back(b.record(26));
    }
    expect_no_jump(slope, 355.5, 0.005, 1e-6);
    expect_no_jump(dhdx, 355.5, 0.005, 1e-6);
}

// A bubble line steeper than the dew line crosses it off the set's pressure: both temperatures
// become their mean. One set at 2 bar: bubble 350 + 30 = 380 K, dew 360 + 10 = 370 K.
TEST_F(SetInterpolation, CrossedBoundariesTakeTheirMean) {
    c.STREAM_SET_INDEX.STREAM_LAST_SET(1) = 1;
    c.DATA_SET_CURVES.SET_BOUNDARY_SLOPE(1, 1) = 30.0 / LN2;
    const Boundaries b = boundaries(c, 2.0e5, 375.0);
    EXPECT_NEAR(b.record(18), 375.0, 1e-9);
    EXPECT_NEAR(b.record(19), 375.0, 1e-9);
    EXPECT_EQ(b.status, 0);  // on the single-phase rule, but within the range
}

// A boiling segment that starts flat (points 2 and 3 both at 350 K and quality 0, the bubble
// point being point 2): at the bubble temperature dT/dh is 0 and dx/dh is kept at 1e-10, so
// dh/dx is 1e10.
TEST_F(SetInterpolation, FlatChords) {
    StreamLayout s;
    s.stream = 2;
    s.first_set = 3;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].curve = {
        {300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {350.0, 2.0e5, 0.0}, {360.0, 6.0e5, 1.0}, {400.0, 7.0e5, 1.0}};
    s.levels[0].bubble_index = 2;
    s.levels[0].dew_index = 4;
    lay_out_stream(c, s);
    const Boundaries b = boundaries(c, 1.0e5, 350.0, 2);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.record(25), 0.0);
    EXPECT_NEAR(b.record(26), 1.0e10, 1.0);
}

// A pure fluid (bubble and dew 0.05 K apart) takes the single-phase rule inside its range, and
// the curve values return the boundary enthalpies within 0.01 K of it.
TEST_F(SetInterpolation, PureFluid) {
    lay_out_pure_fluid(c, 0.05);
    const Boundaries b = boundaries(c, 1.0e5, 350.02, 2);
    EXPECT_EQ(b.status, 0);
    EXPECT_NEAR(b.record(25), 0.05 / 5.0e5, 1e-15);  // the bubble point's interval
    EXPECT_NEAR(b.record(26), 5.0e5, 1e-6);

    double hL = -7.0, hV = -7.0;
    EXPECT_EQ(INTERPOLATE_SET_CURVE_VALUES(c, 2, 1, 1, 1.0e5, 350.055, 350.055, hL, hV), 0);
    EXPECT_EQ(hL, 1.0e5);
    EXPECT_EQ(hV, 6.0e5);
}

// At 1 bar: liquid-phase enthalpy along 2000 J/(kg K), vapour-phase along 2500 J/(kg K), each
// on its own side of the level table; beyond the dew point the liquid follows the vapour less
// the latent difference there (6.0e5 - 1.2e5), below the bubble point the vapour the liquid plus
// the difference there (5.75e5 - 1.0e5). Between the sets the same values moved with the range.
TEST_F(SetInterpolation, CurveValues) {
    const double mid15 = bubble_at(1.5e5) + 5.0;
    struct Row { double P, TL, TV, hL, hV; const char* why; };
    const Row rows[] = {
        {1.0e5, 355.0, 355.0, 1.1e5, 5.875e5, "inside the range"},
        {1.0e5, 370.0, 370.0, 6.25e5 - 4.8e5, 6.25e5, "above the dew point"},
        {1.0e5, 340.0, 340.0, 8.0e4, 8.0e4 + 4.75e5, "below the bubble point"},
        {1.5e5, mid15, mid15, 1.1e5, 5.875e5, "between the sets, halfway through the range"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double hL = -7.0, hV = -7.0;
        EXPECT_EQ(INTERPOLATE_SET_CURVE_VALUES(c, 1, 1, 1, r.P, r.TL, r.TV, hL, hV), 0);
        EXPECT_NEAR(hL, r.hL, 1e-6);
        EXPECT_NEAR(hV, r.hV, 1e-6);
    }

    // A stream whose set has no range: the flash gives the liquid's enthalpy (1000 J/(kg K)
    // from 300 K), the vapour's is not written.
    lay_out_stream(c, one_level_stream(3, 0.0));
    double hL = -7.0, hV = -7.0;
    EXPECT_EQ(INTERPOLATE_SET_CURVE_VALUES(c, 3, 1, 1, 1.0e5, 350.0, 350.0, hL, hV), 1);
    EXPECT_NEAR(hL, 5.0e4, 1e-6);
    EXPECT_EQ(hV, -7.0);
}

// Halfway through the range at 1 bar, by hand from the level columns: ML 100 -> 120 and MV
// 80 -> 100 over 10 K, vapour fraction 0.5, ratio 0.9 -> 1.1; G 0.2 gives a condensable fraction
// 1 - 0.2 / 0.5 and its slope 0.2 x 0.1 / 0.25.
TEST_F(SetInterpolation, PointValuesOnOneSet) {
    const PointValues p = point_values(c, 355.0, 1.0e5);
    struct Row { int64_t i; double v; };
    const Row rows[] = {{1, 110.0}, {2, 90.0},  {3, 28.96}, {4, 100.0}, {5, 0.5},   {6, 0.6},
                        {7, 1.0e-5 * std::pow(355.0 / 300.0, 1.75)},   {11, 2.0},  {12, 2.0},
                        {13, 20.1}, {14, 50.0}, {15, 0.1},  {16, 0.08}, {17, 0.02}};
    for (const Row& r : rows) EXPECT_NEAR(p.V(r.i), r.v, 1e-12 * std::max(1.0, std::abs(r.v))) << "V(" << r.i << ")";
    for (int64_t i : {8, 9, 10, 18, 19, 20}) EXPECT_EQ(p.V(i), MISSING_VALUE) << "V(" << i << ")";
    EXPECT_NEAR(p.r, 1.0, 1e-12);
    EXPECT_EQ(p.code, 3);
}

// Halfway through the moved range at 1.5 bar, W = 0.5 by the level pressures: the second level's
// liquid runs 100 -> 140, so ML blends 110 and 120 and its slope 2 and 4; G blends to 0.15.
TEST_F(SetInterpolation, PointValuesBlendTwoSets) {
    const double T = bubble_at(1.5e5) + 5.0;
    const PointValues p = point_values(c, T, 1.5e5);
    EXPECT_NEAR(p.V(1), 115.0, 1e-9);
    EXPECT_NEAR(p.V(2), 90.0, 1e-9);
    EXPECT_NEAR(p.V(5), 0.5, 1e-12);
    EXPECT_NEAR(p.V(6), 1.0 - 0.15 / 0.5, 1e-12);
    EXPECT_NEAR(p.V(7), 1.5e-5 * std::pow(T / 300.0, 1.75), 1e-18);
    EXPECT_NEAR(p.V(11), 3.0, 1e-9);
    EXPECT_NEAR(p.V(16), 0.5 * (0.2 * 0.1 / 0.25 + 0.1 * 0.1 / 0.25), 1e-12);
    EXPECT_EQ(p.code, 3);  // the first set's

    // Pressure-dependence code 1: no ln P term, but the point values still bracket the levels.
    // The second pass reads level 2 at 355 + 10 K, halfway through its range again.
    c.STREAM_SET_INDEX.SET_PRESSURE_DEPENDENCE(1) = 1;
    EXPECT_NEAR(point_values(c, 355.0, 1.5e5).V(1), 115.0, 1e-9);
}

// Without vapour the molecular weight is the stream's, and the condensable fraction is the same
// on one set and on two: 0 with incondensable gas, 1 without.
TEST_F(SetInterpolation, PointValuesWithoutVapour) {
    for (double G : {0.2, 0.0}) {
        c.STREAM_COMPONENT_DEFINITIONS.SET_INCONDENSABLE_FRACTION(1) = G;
        c.STREAM_COMPONENT_DEFINITIONS.SET_INCONDENSABLE_FRACTION(2) = G;
        const double expected = G > 0.0 ? 0.0 : 1.0;
        for (double P : {1.0e5, 1.5e5}) {
            SCOPED_TRACE(P);
            const PointValues p = point_values(c, 340.0, P);
            EXPECT_EQ(p.V(1), 100.0);
            EXPECT_EQ(p.V(5), 0.0);
            EXPECT_EQ(p.V(6), expected);
            EXPECT_EQ(p.V(16), 0.0);
        }
    }
}

// A pure fluid's values lie on the straight line between its boundary points, with that line's
// slopes, whatever an earlier call on another stream left; below 1e-4 K there is no line.
TEST_F(SetInterpolation, PointValuesOfAPureFluid) {
    point_values(c, 355.0, 1.0e5);  // a wide set first
    lay_out_pure_fluid(c, 0.05);
    const PointValues p = point_values(c, 350.02, 1.0e5, 2);
    EXPECT_NEAR(p.V(5), 0.4, 1e-9);
    EXPECT_NEAR(p.V(1), 54.0, 1e-9);
    EXPECT_NEAR(p.V(2), 44.0, 1e-9);
    EXPECT_NEAR(p.r, 1.4, 1e-9);
    EXPECT_NEAR(p.V(11), 10.0 / 0.05, 1e-6);
    EXPECT_NEAR(p.V(12), 10.0 / 0.05, 1e-6);
    EXPECT_NEAR(p.V(15), 1.0 / 0.05, 1e-9);
    EXPECT_NEAR(p.V(17), 1.0 / 0.05, 1e-9);

    lay_out_pure_fluid(c, 5.0e-5);
    const PointValues q = point_values(c, 350.00002, 1.0e5, 2);
    EXPECT_EQ(q.V(5), 0.0);
    EXPECT_EQ(q.V(1), 50.0);
    for (int64_t i : {11, 12, 15, 16, 17}) EXPECT_EQ(q.V(i), 0.0) << "V(" << i << ")";
}

// The condensable fraction alone is point value 6 bit for bit: on one set and between two, inside
// and outside the boiling range, with and without incondensable gas, for a pure fluid (wide and
// narrow), a stream without a two-phase range and one without sets (the marker).
TEST_F(SetInterpolation, CondensableFractionAloneIsPointValueSix) {
    auto same = [&](int64_t stream, double T, double P) {
        SCOPED_TRACE(testing::Message() << "stream " << stream << " T " << T << " P " << P);
        FArray<double, SET_POINT_VALUES> V{};
        double r = 0.0;
        INTERPOLATE_SET_POINT_VALUES(c, stream, 1, T, P, r, V.flat());
        EXPECT_EQ(std::bit_cast<uint64_t>(INTERPOLATE_SET_CONDENSABLE_FRACTION(c, stream, 1, T, P)),
                  std::bit_cast<uint64_t>(V(6)));
    };
    for (const double G : {0.0, 0.002, 0.2}) {
        for (int64_t s = 1; s <= 2; ++s) c.STREAM_COMPONENT_DEFINITIONS.SET_INCONDENSABLE_FRACTION(s) = G * s;
        for (const double P : {1.0e5, 1.3e5, 2.0e5, 3.0e5, 0.0})
            for (const double T : {320.0, 350.0, 353.0, 358.0, 366.0, 380.0}) same(1, T, P);
    }
    for (const double span : {0.05, 5.0e-5}) {
        lay_out_pure_fluid(c, span);
        for (const double T : {349.0, 350.0, 350.00002, 350.02, 351.0}) same(2, T, 1.0e5);
    }
    StreamLayout liquid = one_level_stream(3, 0.0);
    lay_out_stream(c, liquid);
    same(3, 400.0, 1.0e5);
    same(7, 400.0, 1.0e5);
    EXPECT_EQ(INTERPOLATE_SET_CONDENSABLE_FRACTION(c, 7, 1, 400.0, 1.0e5), MISSING_VALUE);
}

// A boiling range narrowing to a pure fluid's goes over from its tables to its boundary points'
// straight line, from 0.15 K down to 0.05 K wide, without a step. The fixture's point inside the
// range, at 0.3 of it, holds quality 0.5 (the line 0.3), liquid and vapour enthalpies 1.2e5 and
// 5.8e5 J/kg (the boundaries 1e5 and 6e5) and latent heats of 7e5 before it and 3e5 after it
// (its neighbours' enthalpy over quality steps). By hand, at 0.3 of the range: the vapour
// fraction 0.3 on the line, the point's 0.5 on the tables; the phase enthalpies the boundaries'
// on the line, the point's on the tables; at 0.15 of the range the latent heat the bubble
// point's (7e5) on the line, halfway between the two (5e5) on the curve. Before, the tables
// switched to the line at 0.1 K.
TEST_F(SetInterpolation, NarrowingRangeGoesOverToItsLine) {
    struct Row {
        const char* why;
        double place;                                 // in the range
        double line, curve;                           // by hand
        double (*value)(Core&, double T);
    };
    const Row rows[] = {
        {"vapour fraction", 0.3, 0.3, 0.5, [](Core& c, double T) { return point_values(c, T, 1.0e5, 2).V(5); }},
        {"liquid enthalpy", 0.3, 1.0e5, 1.2e5,
         [](Core& c, double T) {
             double hL = 0.0, hV = 0.0;
             INTERPOLATE_SET_CURVE_VALUES(c, 2, 1, 1, 1.0e5, T, T, hL, hV);
             return hL;
         }},
        {"vapour enthalpy", 0.3, 6.0e5, 5.8e5,
         [](Core& c, double T) {
             double hL = 0.0, hV = 0.0;
             INTERPOLATE_SET_CURVE_VALUES(c, 2, 1, 1, 1.0e5, T, T, hL, hV);
             return hV;
         }},
        {"latent heat", 0.15, 7.0e5, 5.0e5, [](Core& c, double T) { return boundaries(c, 1.0e5, T, 2).record(8); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::vector<double> v;
        for (int k = 0; k <= 112; ++k) {
            const double span = 0.02 + 0.0025 * k;
            lay_out_set_three(c, {{300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {350.0 + 0.3 * span, 4.5e5, 0.5},
                                  {350.0 + span, 6.0e5, 1.0}, {400.0, 7.0e5, 1.0}});
            set_level_columns(c, 3, {0.0, 1.0e5, 1.2e5, 1.4e5, 2.0e5}, {5.0e5, 5.6e5, 5.8e5, 6.0e5, 7.0e5},
                              {50.0, 50.0, 55.0, 60.0, 60.0}, {40.0, 40.0, 45.0, 50.0, 50.0}, {1.0, 1.0, 1.5, 2.0, 2.0});
            v.push_back(row.value(c, 350.0 + row.place * span));
            if (span <= 0.05 + 1e-12) EXPECT_NEAR(v.back(), row.line, 1e-9 * std::abs(row.line)) << span << " K";
            if (span >= 0.15 - 1e-12) EXPECT_NEAR(v.back(), row.curve, 1e-9 * std::abs(row.curve)) << span << " K";
        }
        // The blend's slope over its 0.1 K is at most 1.875 / 0.1 K of the difference: 0.047 of
        // it a step of 0.0025 K.
        for (std::size_t i = 1; i < v.size(); ++i)
            EXPECT_LE(std::abs(v[i] - v[i - 1]), 0.05 * std::abs(row.line - row.curve))
                << 0.02 + 0.0025 * static_cast<double>(i) << " K";
    }
}

// A set without a two-phase range: the stream's molecular weight for the phase it holds.
TEST_F(SetInterpolation, PointValuesOfASinglePhaseStream) {
    StreamLayout liquid = one_level_stream(3, 0.0), vapour = one_level_stream(4, 1.0);
    liquid.mol_weight = vapour.mol_weight = 44.0;
    lay_out_stream(c, liquid);
    lay_out_stream(c, vapour);
    const PointValues l = point_values(c, 400.0, 1.0e5, 3), v = point_values(c, 400.0, 1.0e5, 4);
    EXPECT_EQ(l.V(1), 44.0);
    EXPECT_EQ(l.V(2), MISSING_VALUE);
    EXPECT_EQ(v.V(1), MISSING_VALUE);
    EXPECT_EQ(v.V(2), 44.0);
    EXPECT_EQ(l.r, MISSING_VALUE);
    EXPECT_EQ(l.code, 0);
}

// Two sets at one pressure would make the pressure weight 0/0: they are one level, the first.
TEST_F(SetInterpolation, TwoSetsAtOnePressureAreOneLevel) {
    c.DATA_SET_CURVES.SET_PRESSURE(2) = 1.0e5;
    c.LEVEL_PROPERTY_TABLES.LEVEL_PRESSURE(2) = 1.0e5;
    const Boundaries b = boundaries(c, 1.0e5, 355.0);
    EXPECT_EQ(b.record(18), 350.0);
    EXPECT_NEAR(b.record(26), 5.0e5, 1e-6);
    const PointValues p = point_values(c, 355.0, 1.0e5);
    EXPECT_NEAR(p.V(1), 110.0, 1e-9);  // level 1's liquid, not a blend with level 2's
    EXPECT_NEAR(p.V(6), 0.6, 1e-12);
    double hL = 0.0, hV = 0.0;
    INTERPOLATE_SET_CURVE_VALUES(c, 1, 1, 1, 1.0e5, 355.0, 355.0, hL, hV);
    EXPECT_NEAR(hL, 1.1e5, 1e-6);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
