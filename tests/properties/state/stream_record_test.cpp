#include "core/properties/state/stream_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/stream_state.h"
#include "core_test.h"
#include "testing/property_builder.h"
#include "properties/record_fixture.h"
#include "scan_steps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// What the caller left in the slots that the record may keep.
constexpr double CALLERS = -5.0;

struct Record {
    FArray<double, 50> v{};
    int64_t status = -9;
};

// A record of the state (P, T, h, x), slot 25 and the extended slots at the caller's value.
Record record(Core& c, int64_t stream, int64_t kind, int64_t flash, int64_t depth, double P, double T, double h, double x) {
    Record r;
    r.v.fill(CALLERS);
    r.v(SLOT_PRESSURE) = P;
    r.v(SLOT_TEMPERATURE) = T;
    r.v(SLOT_ENTHALPY) = h;
    r.v(SLOT_QUALITY) = x;
    r.status = STREAM_PROPERTY_RECORD(c, stream, kind, flash, "", depth, r.v.flat());
    return r;
}

// The fixture's two-phase state halfway between bubble (350 K) and dew (360 K) at 1 bar.
Record midway(Core& c, int64_t kind, int64_t depth, int64_t flash = 0) {
    return record(c, 1, kind, flash, depth, 1.0e5, 355.0, 3.5e5, 0.5);
}

FArray<double, 5> look_up(Core& c, int64_t stream, int64_t phase, double T, double P) {
    FArray<double, 5> r;
    r.fill(MISSING_VALUE);
    const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
    STREAM_PROPERTY_LOOKUP(c, stream, 0, phase, T, P, all.flat(), r.flat());
    return r;
}


class StreamRecord : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        lay_out_record_stream(c);
    }
};

// Depth 1: the state slots as they came, the phase properties filled, every other slot of the
// first 30 the marker; the two phases' values are the look-ups' own at the state.
TEST_F(StreamRecord, PhasePropertiesOnly) {
    const Record r = midway(c, RECORD_EQUILIBRIUM, DEPTH_PHASES);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.v(SLOT_PRESSURE), 1.0e5);
    EXPECT_EQ(r.v(SLOT_TEMPERATURE), 355.0);
    EXPECT_EQ(r.v(SLOT_ENTHALPY), 3.5e5);
    EXPECT_EQ(r.v(SLOT_QUALITY), 0.5);
    EXPECT_EQ(r.v(SLOT_DTDH), CALLERS);
    EXPECT_EQ(r.v(SLOT_FILL_MARK), 24.0);
    // Liquid table 300 -> 360 K: density 800 -> 760, so 763.333 at 355 K.
    EXPECT_NEAR(r.v(SLOT_LIQUID_DENSITY), 800.0 - 40.0 * 55.0 / 60.0, 1e-9);
    const FArray<double, 5> liquid = look_up(c, 1, PHASE_LIQUID, 355.0, 1.0e5);
    const FArray<double, 5> vapour = look_up(c, 1, PHASE_VAPOUR, 355.0, 1.0e5);
    for (int64_t k = 1; k <= 5; ++k) EXPECT_EQ(r.v(k), liquid(k)) << "slot " << k;
    for (int64_t k = 1; k <= 4; ++k) EXPECT_EQ(r.v(10 + k), vapour(k)) << "slot " << 10 + k;
    for (int64_t k : {6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 26, 27, 28, 29, 30})
        EXPECT_EQ(r.v(k), MISSING_VALUE) << "slot " << k;
}

// Kinds 0 and 1 are one request and never write beyond slot 30; a record of 30 values will do.
TEST_F(StreamRecord, StepVectorKinds) {
    const Record zero = midway(c, 0, DEPTH_FULL), one = midway(c, 1, DEPTH_FULL);
    for (int64_t k = 1; k <= 50; ++k) EXPECT_EQ(zero.v(k), one.v(k)) << "slot " << k;
    for (int64_t k = 31; k <= 50; ++k) EXPECT_EQ(zero.v(k), CALLERS) << "slot " << k;
    EXPECT_EQ(zero.v(SLOT_FILL_MARK), 30.0);

    FArray<double, 30> vector{};
    vector(SLOT_PRESSURE) = 1.0e5;
    vector(SLOT_TEMPERATURE) = 355.0;
    vector(SLOT_QUALITY) = 0.5;
    EXPECT_EQ(STREAM_PROPERTY_RECORD(c, 1, 0, 0, "", DEPTH_FULL, vector.flat()), 0);
    EXPECT_EQ(vector(SLOT_DHDX), zero.v(SLOT_DHDX));
    EXPECT_THROW(STREAM_PROPERTY_RECORD(c, 1, RECORD_EXTENDED, 0, "", DEPTH_FULL, vector.flat()), CoreError);
    EXPECT_THROW(midway(c, 5, DEPTH_FULL), CoreError);
}

// Full depth of kind 2 at the fixture's midway state, by hand: boundaries 350 and 360 K, dT/dh
// 2e-5, dh/dx 5e5, latent heat 5e5; the vapour cp rises 2 J/(kg K) per K, so slot 15 is
// 2 x 2e-5 x 5e5; phase enthalpies 1.1e5 and 5.875e5 (see the set interpolation tests); the
// point values ML 110, MV 90, condensable fraction 0.6 and its slope 0.08, ratio 1.0.
TEST_F(StreamRecord, FullExtendedRecord) {
    const Record r = midway(c, RECORD_EXTENDED, DEPTH_FULL);
    EXPECT_EQ(r.status, 0);
    struct Row { int64_t slot; double v; };
    const Row rows[] = {
        {SLOT_BUBBLE_TEMPERATURE, 350.0},  {SLOT_DEW_TEMPERATURE, 360.0},     {SLOT_DTDH, 2.0e-5},
        {SLOT_DHDX, 5.0e5},                {SLOT_LATENT_HEAT, 5.0e5},         {SLOT_MOL_WEIGHT, 100.0},
        {SLOT_VAPOUR_CP_PER_QUALITY, 20.0}, {SLOT_CRITICAL_PRESSURE, 4.0e6},  {SLOT_CRITICAL_TEMPERATURE, 550.0},
        {SLOT_STREAM_TYPE, 0.0},           {SLOT_STREAM_FACTOR, 1.0},         {SLOT_FILL_MARK, 45.0},
        {SLOT_LIQUID_OFFSET, 0.0},         {SLOT_VAPOUR_OFFSET, 0.0},         {SLOT_LIQUID_FRACTION, 0.5},
        {SLOT_VAPOUR_FRACTION, 0.5},       {SLOT_LIQUID_ENTHALPY, 1.1e5},     {SLOT_VAPOUR_ENTHALPY, 5.875e5},
        {SLOT_LIQUID_MOL_WEIGHT, 110.0},   {SLOT_VAPOUR_MOL_WEIGHT, 90.0},    {SLOT_LINK_CODE, 0.0},
        {SLOT_CONDENSABLE_FRACTION, 0.6},  {SLOT_CONDENSABLE_SLOPE, 0.08},    {SLOT_CONDENSING_MOL_WEIGHT, 100.0},
        {SLOT_MASS_TRANSFER_RATIO, 1.0},
        {SLOT_DIFFUSION_COEFFICIENT, 1.0e-5 * std::pow(355.0 / 300.0, 1.75)},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(r.v(row.slot), row.v, 1e-9 * std::max(1.0, std::abs(row.v))) << "slot " << row.slot;
    const double rho_h = 1.0 / (0.5 / r.v(SLOT_VAPOUR_DENSITY) + 0.5 / r.v(SLOT_LIQUID_DENSITY));
    EXPECT_NEAR(r.v(SLOT_HOMOGENEOUS_DENSITY), rho_h, 1e-12);
    for (int64_t k = 46; k <= 50; ++k) EXPECT_EQ(r.v(k), 0.0) << "slot " << k;

    // The same state once more after another: nothing of one call reaches the next.
    record(c, 1, RECORD_EXTENDED, 0, DEPTH_FULL, 1.5e5, 340.0, 8.0e4, 0.0);
    const Record again = midway(c, RECORD_EXTENDED, DEPTH_FULL);
    for (int64_t k = 1; k <= 50; ++k) EXPECT_EQ(again.v(k), r.v(k)) << "slot " << k;
}

// The vapour's heat-capacity slope term of a superheated mixture meets the saturated side's at the
// dew point and goes over to its own across the first kelvin above it. Set 1's vapour table is cut
// at the dew point (360 K): cp 1000 -> 1040 J/(kg K) below it (slope 4), 1040 -> 1000 over 40 K
// above it (slope -1); with the dew point's dT/dh 2e-5 and dh/dx 5e5 the term is 4 x 10 = 40
// below the dew point, 40 just above it, s(0.5) of the way to -10 at 360.5 K (15) and -10 from
// 361 K on. Before, it went from 40 to -10 at the dew point.
TEST_F(StreamRecord, VapourHeatCapacityTermMeetsTheDewPoint) {
    auto& V = c.DATA_SET_CURVES.SET_VAPOUR_TABLE;
    const double T[] = {350.0, 360.0, 400.0}, cp[] = {1000.0, 1040.0, 1000.0};
    const double rho[] = {3.0, 2.94, 2.7}, mu[] = {1.0e-5, 1.02e-5, 1.1e-5}, k[] = {0.020, 0.0206, 0.023};
    for (int64_t i = 1; i <= 3; ++i) {
        V(i, 1, 1) = T[i - 1];
        V(i, 2, 1) = rho[i - 1];
        V(i, 3, 1) = cp[i - 1];
        V(i, 4, 1) = mu[i - 1];
        V(i, 5, 1) = k[i - 1];
    }
    c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(1) = 3;
    const auto term = [&](double t) {
        return record(c, 1, RECORD_EQUILIBRIUM, 0, DEPTH_FULL, 1.0e5, t, 0.0, t < 360.0 ? 0.999 : 1.0)
            .v(SLOT_VAPOUR_CP_PER_QUALITY);
    };
    struct Row { double T, term; const char* why; };
    const Row rows[] = {
        {359.0, 40.0, "below the dew point: the saturated side's slope"},
        {360.0 + 1e-9, 40.0, "just above the dew point: the same"},
        {360.5, 15.0, "half-way over the first kelvin"},
        {361.0, -10.0, "a kelvin above: its own slope"},
        {380.0, -10.0, "well above: its own slope"},
    };
    for (const Row& r : rows) EXPECT_NEAR(term(r.T), r.term, 1e-6) << r.why;
    std::vector<double> scan;
    for (int i = 0; i <= 200; ++i) scan.push_back(term(359.5 + 0.01 * i));
    expect_no_jump(scan, 359.5, 0.01, 1e-6);
}

// A flash type solves the state first; kinds 2 and 3 keep its region in slot 50 until the full
// depth clears it.
TEST_F(StreamRecord, FlashFirst) {
    const Record r = record(c, 1, RECORD_EXTENDED, FLASH_GIVEN_H, DEPTH_PHASES, 1.0e5, 0.0, 3.5e5, 0.0);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.v(SLOT_TEMPERATURE), 355.0, 1e-9);
    EXPECT_NEAR(r.v(SLOT_QUALITY), 0.5, 1e-12);
    EXPECT_NEAR(r.v(SLOT_DTDH), 2.0e-5, 1e-15);
    EXPECT_EQ(r.v(SLOT_REGION), 3.0);
    EXPECT_EQ(record(c, 1, RECORD_EQUILIBRIUM, FLASH_GIVEN_H, DEPTH_PHASES, 1.0e5, 0.0, 3.5e5, 0.0).v(SLOT_REGION),
              CALLERS);
}

// The temperature sensitivities need a phase: a quality of exactly 0.99999 has no liquid side to
// form, one of exactly 1e-5 a vapour side.
TEST_F(StreamRecord, SensitivitiesByQuality) {
    const Record vapour = record(c, 1, 0, 0, DEPTH_SENSITIVITIES, 1.0e5, 355.0, 3.5e5, 0.99999);
    EXPECT_EQ(vapour.v(SLOT_LIQUID_DENSITY_CHANGE), MISSING_VALUE);
    EXPECT_EQ(vapour.v(SLOT_LIQUID_VISCOSITY_SLOPE), MISSING_VALUE);
    EXPECT_NE(vapour.v(SLOT_VAPOUR_DENSITY_CHANGE), MISSING_VALUE);
    EXPECT_EQ(vapour.v(SLOT_FILL_MARK), 24.0);
    EXPECT_EQ(vapour.v(SLOT_DHDX), MISSING_VALUE);

    const Record liquid = record(c, 1, 0, 0, DEPTH_SENSITIVITIES, 1.0e5, 330.0, 6.0e4, 1.0e-5);
    EXPECT_EQ(liquid.v(SLOT_VAPOUR_DENSITY_CHANGE), MISSING_VALUE);
    // Liquid at 330 and 329 K: density 780 and 780.6667, viscosity ln-linear 5e-4 -> 3e-4 over 60 K.
    EXPECT_NEAR(liquid.v(SLOT_LIQUID_DENSITY_CHANGE), 2.0 * (2.0 / 3.0) / (780.0 + 780.0 + 2.0 / 3.0), 1e-12);
    EXPECT_NEAR(liquid.v(SLOT_LIQUID_VISCOSITY_SLOPE), std::log(3.0 / 5.0) / 60.0, 1e-12);
}

// One level at 1 bar with both tables, the vapour denser than 0.99 of the liquid.
TEST_F(StreamRecord, VapourDensityLimit) {
    lay_out_stream(c, one_level_stream(3, 0.5, {{300.0, 800.0, 2000.0, 1e-3, 0.12, 0.02}, {500.0, 700.0, 2400.0, 1e-4, 0.1, 0.01}},
                                       {{300.0, 900.0, 1000.0, 1e-5, 0.02}, {500.0, 850.0, 1100.0, 2e-5, 0.03}}));
    const Record r = record(c, 3, 0, 0, DEPTH_PHASES, 1.0e5, 400.0, 1.0e5, 0.5);
    EXPECT_NEAR(r.v(SLOT_LIQUID_DENSITY), 750.0, 1e-9);
    EXPECT_EQ(r.v(SLOT_VAPOUR_DENSITY), 0.99 * r.v(SLOT_LIQUID_DENSITY));
}

// A stream with a liquid table only: the vapour look-up answers with the liquid's values, which
// stand for both phases, unlimited; a single-phase stream has no boundary values at full depth.
TEST_F(StreamRecord, LiquidOnlyStream) {
    StreamLayout liquid = one_level_stream(3, 0.0, {{300.0, 800.0, 2000.0, 1e-3, 0.12, 0.02}, {500.0, 700.0, 2400.0, 1e-4, 0.1, 0.01}});
    liquid.mol_weight = 120.0;
    lay_out_stream(c, liquid);
    const Record r = record(c, 3, RECORD_EXTENDED, 0, DEPTH_FULL, 1.0e5, 400.0, 1.0e5, 0.0);
    EXPECT_NEAR(r.v(SLOT_LIQUID_DENSITY), 750.0, 1e-9);
    EXPECT_NEAR(r.v(2), 2200.0, 1e-9);
    for (int64_t k = 1; k <= 4; ++k) EXPECT_EQ(r.v(k), r.v(10 + k)) << "slot " << k;
    for (int64_t k : {6, 8, 15, 16, 18, 19, 25, 26, 27, 28}) EXPECT_EQ(r.v(k), MISSING_VALUE) << "slot " << k;
    EXPECT_EQ(r.v(SLOT_MOL_WEIGHT), 120.0);
    EXPECT_EQ(r.v(SLOT_LIQUID_MOL_WEIGHT), 120.0);
    // The phase enthalpy comes from the flash (1000 J/(kg K) from 300 K), and says so.
    EXPECT_NEAR(r.v(SLOT_LIQUID_ENTHALPY), 1.0e5, 1e-6);
    EXPECT_EQ(r.status, 1);
}

// Kind 3: the phases at their own temperatures, the vapour share from the enthalpy balance;
// kind 4: the missing phase at its boundary temperature.
TEST_F(StreamRecord, NonEquilibriumAndSaturationSide) {
    Record r;
    r.v.fill(0.0);
    r.v(SLOT_PRESSURE) = 1.0e5;
    r.v(SLOT_TEMPERATURE) = 355.0;
    r.v(SLOT_ENTHALPY) = 3.5e5;
    r.v(SLOT_QUALITY) = 0.5;
    EXPECT_EQ(STREAM_PROPERTY_RECORD(c, 1, RECORD_NON_EQUILIBRIUM, 0, "", DEPTH_FULL, r.v.flat()), 0);
    EXPECT_NEAR(r.v(SLOT_VAPOUR_FRACTION), (3.5e5 - 1.1e5) / (5.875e5 - 1.1e5), 1e-12);
    EXPECT_NEAR(r.v(SLOT_LIQUID_FRACTION) + r.v(SLOT_VAPOUR_FRACTION), 1.0, 1e-15);

    r.v(SLOT_LIQUID_OFFSET) = -25.0;  // liquid at 330 K
    r.v(SLOT_VAPOUR_OFFSET) = 40.0;   // vapour at 370 K
    r.v(SLOT_ENTHALPY) = 9.0e5;       // beyond the vapour's enthalpy: all vapour
    STREAM_PROPERTY_RECORD(c, 1, RECORD_NON_EQUILIBRIUM, 0, "", DEPTH_FULL, r.v.flat());
    EXPECT_NEAR(r.v(SLOT_LIQUID_DENSITY), 780.0, 1e-9);
    EXPECT_EQ(r.v(SLOT_VAPOUR_DENSITY), look_up(c, 1, PHASE_VAPOUR, 370.0, 1.0e5)(1));
    EXPECT_EQ(r.v(SLOT_VAPOUR_FRACTION), 1.0);

    const Record superheated = record(c, 1, RECORD_SATURATION_SIDE, 0, DEPTH_PHASES, 1.0e5, 380.0, 6.5e5, 1.0);
    EXPECT_NEAR(superheated.v(SLOT_LIQUID_DENSITY), 760.0, 1e-9);  // at the dew point, 360 K
    const Record subcooled = record(c, 1, RECORD_SATURATION_SIDE, 0, DEPTH_PHASES, 1.0e5, 320.0, 4.0e4, 0.0);
    EXPECT_EQ(subcooled.v(SLOT_VAPOUR_DENSITY), look_up(c, 1, PHASE_VAPOUR, 350.0, 1.0e5)(1));
}

// A failure of an earlier step is not hidden by later steps that succeed: a quality asked of a
// set without a two-phase range stays status 1 through the full depth; a state 0.02 K below the
// bubble point reports 1 from the boundaries.
TEST_F(StreamRecord, StatusKeepsTheLastFailure) {
    lay_out_stream(c, one_level_stream(3, 0.0, {{300.0, 800.0, 2000.0, 1e-3, 0.12, 0.02}}));
    EXPECT_EQ(record(c, 3, RECORD_EQUILIBRIUM, FLASH_GIVEN_X, DEPTH_FULL, 1.0e5, 0.0, 0.0, 0.5).status, 1);
    EXPECT_EQ(record(c, 1, RECORD_EQUILIBRIUM, 0, DEPTH_FULL, 1.0e5, 349.98, 9.996e4, 0.0).status, 1);
    EXPECT_EQ(record(c, 1, RECORD_EQUILIBRIUM, 0, DEPTH_FULL, 1.0e5, 349.995, 9.999e4, 0.0).status, 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
