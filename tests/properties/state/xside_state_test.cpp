#include "core/properties/state/xside_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core_test.h"
#include "data/message_units.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double ATM = 101325.0;
constexpr int64_t DRY = 1, HUMID = 2, OTHER_FLUID = 3;
constexpr int64_t T_GIVEN = 1, H_GIVEN = 2;

// One call of XXTHG with the outputs preset to values it must overwrite.
struct XState {
    double h = 0.0, T = 0.0, h_dew = -9.0, T_dew = -9.0;
    int64_t status = -1;
};

XState enthalpy_at(Core& c, double x, double P, double T, int64_t phase) {
    XState s;
    s.T = T;
    s.status = XXTHG(c, x, P, s.h, s.T, s.h_dew, s.T_dew, phase, T_GIVEN);
    return s;
}

XState temperature_of(Core& c, double x, double P, double h, int64_t phase, int64_t calc = H_GIVEN) {
    XState s;
    s.h = h;
    s.T = -1.0;
    s.status = XXTHG(c, x, P, s.h, s.T, s.h_dew, s.T_dew, phase, calc);
    return s;
}

double dry_air_enthalpy(double P, double T) {
    double h = 0.0;
    DRY_AIR_PROPERTY(P, T, h, 4);
    return h;
}


using XsideState = CoreTest;

// ---- Another fluid: the curves of stream 2 ----

// Stream 2 is the flash fixture: at 1 bar bubble 350 K (100 kJ/kg), dew 360 K (600 kJ/kg), the
// boiling range linear in between. The calculation indicator is the flash type.
TEST_F(XsideState, AnotherFluidIsFlashedOnStreamTwo) {
    start_property_layout(c);
    lay_out_stream(c, flash_test_stream(2));
    struct Row { int64_t phase, calc; double h, T; const char* why; };
    const Row rows[] = {
        {OTHER_FLUID, H_GIVEN, 3.5e5, 355.0, "enthalpy given"},
        {-1, H_GIVEN, 3.5e5, 355.0, "-1 is another fluid"},
        {OTHER_FLUID, 5, 6.0e5, 360.0, "dew point"},
        {OTHER_FLUID, 4, 1.0e5, 350.0, "bubble point"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const XState s = temperature_of(c, 0.0, 1.0e5, r.h, r.phase, r.calc);
        EXPECT_EQ(s.status, 2);
        EXPECT_NEAR(s.T, r.T, 1e-9);
        EXPECT_NEAR(s.h, r.h, 1e-6);
        EXPECT_EQ(s.h_dew, 0.0);
        EXPECT_EQ(s.T_dew, 0.0);
    }
    const XState by_T = enthalpy_at(c, 0.0, 1.0e5, 355.0, OTHER_FLUID);
    EXPECT_EQ(by_T.status, 2);
    EXPECT_NEAR(by_T.h, 3.5e5, 1e-6);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
}

// A dew point on a set without a two-phase range stops the point, without a message; the other
// questions on such a set are not failures of the x-side state.
TEST_F(XsideState, DewPointOfAFluidThatDoesNotBoil) {
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(2, 1.0));
    EXPECT_EQ(temperature_of(c, 0.0, 1.0e5, 0.0, OTHER_FLUID, 5).status, 1);
    EXPECT_EQ(temperature_of(c, 0.0, 1.0e5, 0.0, OTHER_FLUID, 4).status, 2);
    EXPECT_NEAR(temperature_of(c, 0.0, 1.0e5, 1.0e5, OTHER_FLUID).T, 400.0, 1e-9);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1) + c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);
}

// ---- Dry air ----

TEST_F(XsideState, DryAirEnthalpyIsTheDryAirFit) {
    const XState s = enthalpy_at(c, 0.5, ATM, 300.0, DRY);  // x is not read for dry air
    EXPECT_EQ(s.status, 2);
    EXPECT_NEAR(s.h, 27028.6, 0.1);
    EXPECT_EQ(s.h_dew, 0.0);
    EXPECT_EQ(s.T_dew, 0.0);
}

// Temperature -> enthalpy -> temperature over the whole range, to 1e-6 K: a step's duty is a
// difference of enthalpies taken from temperatures found here. At 100 bar the straight-line start
// guess misses the answer by far more than 50 K (150 K starts from 93.6 K), and near the range ends
// the guess lies beyond the range: the solve must still find the answer and raise nothing.
TEST_F(XsideState, DryAirTemperatureRoundTrip) {
    for (double P : {ATM, 1.0e7}) {
        for (double T : {50.0, 50.3, 55.0, 60.0, 65.0, 120.0, 150.0, 300.0, 650.0, 899.99, 900.5, 1280.0, 1297.5,
                         1300.9, 1301.0}) {
            SCOPED_TRACE(::testing::Message() << P << " Pa, " << T << " K");
            const XState fwd = enthalpy_at(c, 0.0, P, T, DRY);
            ASSERT_EQ(fwd.status, 2);
            const XState back = temperature_of(c, 0.0, P, fwd.h, DRY);
            EXPECT_EQ(back.status, 2);
            EXPECT_NEAR(back.T, T, 1e-6);
        }
    }
    // Every accepted enthalpy-given indicator solves the same way.
    const double h = dry_air_enthalpy(ATM, 420.0);
    for (int64_t calc : {-1, 2, 3, 4, 5}) EXPECT_NEAR(temperature_of(c, 0.0, ATM, h, DRY, calc).T, 420.0, 1e-6);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1) + c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);
}

// A solve started from a neighbour's end finds the temperature a cold solve finds, within the
// tolerance, whatever the start: a close one, a wrong slope, one far off, one across the 900 K
// jump of the dry-air fit, none at all; and leaves its own end for the next.
TEST_F(XsideState, SolveFromANeighbourAgreesWithAColdSolve) {
    struct Row {
        int64_t phase;
        double x, T, start_T, slope, start_h_offset;
        const char* why;
    };
    const Row rows[] = {
        {DRY, 0.0, 304.56, 304.0, 1007.0, 0.0, "a neighbour's end and slope"},
        {DRY, 0.0, 304.56, 304.56, 1007.0, 0.0, "a start on the answer"},
        {DRY, 0.0, 304.56, 290.0, 50.0, 0.0, "a slope far too small"},
        {DRY, 0.0, 1200.0, 300.0, 1007.0, 0.0, "far off"},
        {DRY, 0.0, 905.0, 890.0, 1120.0, 0.0, "across the jump of the fit"},
        {DRY, 0.0, 320.0, 0.0, 0.0, 0.0, "no start: the straight-line guess"},
        {HUMID, 0.012, 310.0, 309.0, 1030.0, 0.0, "humid air"},
        {HUMID, 0.012, 310.0, 309.0, 1030.0, 5.0e3, "a start whose enthalpy is off"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const double h = enthalpy_at(c, r.x, ATM, r.T, r.phase).h;
        XsideSolveStart start{.T = r.start_T, .slope = r.slope};
        if (r.slope > 0.0) start.h = enthalpy_at(c, r.x, ATM, r.start_T, r.phase).h + r.start_h_offset;
        double T = 0.0;
        EXPECT_EQ(xside_temperature_near(c, r.x, ATM, h, T, r.phase, start), 2);
        EXPECT_NEAR(T, r.T, 1e-6);
        EXPECT_NEAR(T, temperature_of(c, r.x, ATM, h, r.phase).T, 2e-6);
        EXPECT_EQ(start.T, T);
        EXPECT_EQ(start.h, h);
        EXPECT_GT(start.slope, 0.0);
    }
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
}

// A sequence of humid-air solves keeps its dew point: solves at the same humidity and pressure
// take it again, one at another humidity or pressure forms its own; each ends bit for bit where a
// solve from the same start without a kept dew point ends.
TEST_F(XsideState, KeptDewPointChangesNoSolve) {
    struct Call {
        double x, P, T;
    };
    const Call calls[] = {{0.012, ATM, 310.0}, {0.012, ATM, 311.0}, {0.012, ATM, 309.5}, {0.015, ATM, 309.5},
                          {0.015, 0.95 * ATM, 309.5}, {0.012, ATM, 310.0}, {0.0, ATM, 305.0}};
    XsideSolveStart start{.T = 309.0};
    for (const Call& k : calls) {
        SCOPED_TRACE(testing::Message() << "x " << k.x << " P " << k.P << " T " << k.T);
        const double h = enthalpy_at(c, k.x, k.P, k.T, HUMID).h;
        XsideSolveStart fresh = start;
        fresh.dew = {};
        double T_kept = 0.0, T_fresh = 0.0;
        EXPECT_EQ(xside_temperature_near(c, k.x, k.P, h, T_kept, HUMID, start), 2);
        EXPECT_EQ(xside_temperature_near(c, k.x, k.P, h, T_fresh, HUMID, fresh), 2);
        EXPECT_EQ(std::bit_cast<uint64_t>(T_kept), std::bit_cast<uint64_t>(T_fresh));
        EXPECT_EQ(std::bit_cast<uint64_t>(start.slope), std::bit_cast<uint64_t>(fresh.slope));
        EXPECT_TRUE(start.dew.held);
        EXPECT_EQ(start.dew.key[0], std::bit_cast<uint64_t>(k.x));
        EXPECT_EQ(start.dew.key[1], std::bit_cast<uint64_t>(k.P));
        EXPECT_EQ(std::bit_cast<uint64_t>(start.dew.value.h_dew), std::bit_cast<uint64_t>(fresh.dew.value.h_dew));
        EXPECT_NEAR(T_kept, k.T, 1e-6);
    }
}

// The dry-air fit changes form at 900 K with a small jump in enthalpy: an enthalpy inside the
// jump has no temperature of its own and is placed at the jump, not 0.05 K off nor with a message.
TEST_F(XsideState, DryAirEnthalpyInsideTheJumpOfTheFit) {
    const double below = dry_air_enthalpy(ATM, 900.0), above = dry_air_enthalpy(ATM, 900.0 + 1e-9);
    const XState s = temperature_of(c, 0.0, ATM, 0.5 * (below + above), DRY);
    EXPECT_EQ(s.status, 2);
    EXPECT_NEAR(s.T, 900.0, 1e-6);
}

// ---- Humid air ----

// w = 0.01 at 1 atm, 300 K: the fits give the dew point 287.164 K, 38.99 kJ/kg there and
// 52.019 kJ/kg at 300 K (per kg of humid air); the solve returns 300 K within 1e-6 K.
TEST_F(XsideState, HumidAirValuesOfTheFits) {
    const XState s = enthalpy_at(c, 0.01, ATM, 300.0, HUMID);
    EXPECT_EQ(s.status, 2);
    EXPECT_NEAR(s.T_dew, 287.164, 0.001);
    EXPECT_NEAR(s.h_dew / 38986.1, 1.0, 1e-4);
    EXPECT_NEAR(s.h / 52018.7, 1.0, 1e-4);
    const XState back = temperature_of(c, 0.01, ATM, s.h, HUMID);
    EXPECT_EQ(back.status, 2);
    EXPECT_NEAR(back.T, 300.0, 1e-6);
    EXPECT_NEAR(back.T_dew, 287.164, 0.001);
}

// ASHRAE Handbook, Fundamentals (2017), ch. 1, perfect-gas moist-air enthalpy (eq. 32),
// h = 1.006 t + W (2501 + 1.86 t) kJ per kg of dry air: W = 0.01 at 26.85 C gives 52.52 and
// W = 0.05 at 60 C 190.99; the dew point of W = 0.01 at 1 atm is 14.05 C. Our enthalpy is per kg
// of humid air, so it is scaled by (1 + W). The fits agree to 0.04 % and 0.04 K; per kg of humid
// air taken as per kg of dry air would miss by W (1 % and 5 %).
TEST_F(XsideState, HumidAirAgreesWithAshrae) {
    struct Ref { double W, t_celsius, h_kj_per_kg_dry_air; };
    for (Ref r : {Ref{0.01, 26.85, 52.52}, Ref{0.05, 60.0, 190.99}}) {
        const XState s = enthalpy_at(c, r.W, ATM, r.t_celsius + 273.15, HUMID);
        EXPECT_NEAR(s.h * (1.0 + r.W) / 1000.0 / r.h_kj_per_kg_dry_air, 1.0, 0.002) << "W = " << r.W;
    }
    EXPECT_NEAR(enthalpy_at(c, 0.01, ATM, 300.0, HUMID).T_dew - 273.15, 14.05, 0.1);
}

// No vapour: the dew point is 0 C, and the enthalpy is the dry-air enthalpy at every temperature.
TEST_F(XsideState, HumidAirWithoutVapourIsDryAir) {
    for (double T : {60.0, 273.15, 500.0, 1800.0}) {
        const XState s = enthalpy_at(c, 0.0, ATM, T, HUMID);
        EXPECT_DOUBLE_EQ(s.T_dew, 273.15);
        EXPECT_DOUBLE_EQ(s.h, dry_air_enthalpy(ATM, T));
    }
}

// Round trips over the whole humid range, within 1e-6 K (also where the vapour's share moves the
// answer far from the dry-air guess), and the slope of h(T) against the humid-air cp of the transport-property
// routine: (cp_dry + w cp_v) / (1 + w) in both, with the vapour cp at the dew point.
TEST_F(XsideState, HumidAirRoundTripAndSpecificHeat) {
    for (double x : {0.0, 0.001, 0.01, 0.05, 1.0, 9.0}) {
        for (double T : {50.5, 150.0, 290.0, 333.15, 700.0, 1500.0, 2000.9}) {
            SCOPED_TRACE(::testing::Message() << "x = " << x << ", " << T << " K");
            const XState fwd = enthalpy_at(c, x, ATM, T, HUMID);
            const XState back = temperature_of(c, x, ATM, fwd.h, HUMID);
            EXPECT_EQ(back.status, 2);
            EXPECT_NEAR(back.T, T, 1e-6);
            if (T < 1500.0 && std::abs(T - 900.0) > 1.0) {
                const double dT = 0.01;
                const double slope = (enthalpy_at(c, x, ATM, T + dT, HUMID).h - enthalpy_at(c, x, ATM, T - dT, HUMID).h) / (2 * dT);
                double rho, rho_c, cp, cp_c, mu, mu_c, k, k_c;
                ASSERT_EQ(HUMID_AIR_PROPERTIES(c, x, ATM, T, rho, rho_c, cp, cp_c, mu, mu_c, k, k_c, HUMID), PROPERTY_DONE);
                // The two routines form the vapour pressure with 0.622 and 18/28.96: their dew
                // points, and so cp_v, differ slightly; the dry-air fits differ by 3.5e-4.
                EXPECT_NEAR(slope / cp, 1.0, 5e-4);
            }
        }
    }
}

// ---- Refusals ----

TEST_F(XsideState, RefusedArgumentsStopThePoint) {
    struct Row { double x, T; int64_t phase, calc; const char* why; };
    const Row rows[] = {
        {0.0, 300.0, 0, 1, "phase 0 (4016)"},        {0.0, 300.0, 4, 1, "phase 4 (4016)"},
        {0.0, 300.0, -2, 1, "phase -2 (4016)"},      {0.0, 300.0, 0, 9, "phase is checked first"},
        {0.0, 300.0, DRY, 0, "calc 0 (4014)"},       {0.0, 300.0, DRY, 6, "calc 6 (4014)"},
        {0.0, 300.0, DRY, -2, "calc -2 (4014)"},
        {-2e-5, 300.0, HUMID, 1, "x below -1e-5 (4015)"}, {9.5, 300.0, HUMID, 1, "x above 9 (4015)"},
        {std::nan(""), 300.0, HUMID, 1, "x not a number (4015)"},
        {0.0, 49.9, DRY, 1, "T below 50 K (4013)"},   {0.0, 1301.1, DRY, 1, "T above 1301 K for dry air"},
        {0.0, 2001.1, HUMID, 1, "T above 2001 K for humid air"},
        {0.0, std::nan(""), DRY, 1, "T not a number"},
        {0.0, 2001.1, OTHER_FLUID, 1, "T above 2001 K for another fluid"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        XState s;
        s.T = r.T;
        EXPECT_EQ(XXTHG(c, r.x, ATM, s.h, s.T, s.h_dew, s.T_dew, r.phase, r.calc), 1);
        EXPECT_EQ(s.h_dew, 0.0);
        EXPECT_EQ(s.T_dew, 0.0);
    }
    struct Ok { double x, T; int64_t phase; const char* why; };
    const Ok oks[] = {{-1e-5, 300.0, HUMID, "x = -1e-5"}, {9.0, 300.0, HUMID, "x = 9"},
                      {0.0, 1301.1, HUMID, "humid air above 1301 K"}, {0.0, 50.0, DRY, "50 K itself"}};
    for (const Ok& r : oks) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(enthalpy_at(c, r.x, ATM, r.T, r.phase).status, 2);
    }
}

// A target enthalpy that is not a number compares neither above nor below any trial: it must not
// pass for an exact hit. An enthalpy whose temperature lies beyond the range is refused with an
// estimate of that temperature left in T, not the range end.
TEST_F(XsideState, EnthalpyWithoutATemperatureInRange) {
    for (int64_t phase : {DRY, HUMID}) {
        SCOPED_TRACE(phase);
        const XState nan_h = temperature_of(c, 0.01, ATM, std::nan(""), phase);
        EXPECT_EQ(nan_h.status, 1);
        EXPECT_TRUE(std::isnan(nan_h.T));
        const XState nan_p = temperature_of(c, 0.01, std::nan(""), 30000.0, phase);
        EXPECT_EQ(nan_p.status, 1);
    }
    // Humid air: h(2101 K) and h(40 K) with the dry-air upper and lower forms; the first-order
    // estimate lands within a few K of the true temperature.
    const double x = 0.01;
    const double h_hot = enthalpy_at(c, x, ATM, 2001.0, HUMID).h + 100.0 * 1.4e3;
    const XState hot = temperature_of(c, x, ATM, h_hot, HUMID);
    EXPECT_EQ(hot.status, 1);
    EXPECT_GT(hot.T, 2001.0);
    EXPECT_LT(hot.T, 2200.0);
    const double h_cold = enthalpy_at(c, x, ATM, 50.0, HUMID).h - 10.0 * 1.0e3;
    const XState cold = temperature_of(c, x, ATM, h_cold, HUMID);
    EXPECT_EQ(cold.status, 1);
    EXPECT_LT(cold.T, 50.0);
    EXPECT_GT(cold.T, 35.0);
    // Dry air above 1301 K: the answer (about 1320 K) lies beyond the range.
    const XState dry_hot = temperature_of(c, 0.0, ATM, dry_air_enthalpy(ATM, 1320.0), DRY);
    EXPECT_EQ(dry_hot.status, 1);
    EXPECT_NEAR(dry_hot.T, 1320.0, 0.5);
}

// ---- Messages ----


struct Raised {
    int64_t number;
    FArray<double, 4> reals;
    FArray<int64_t, 4> unit_kinds, integers, action_words;
};

Raised slots_of(const Core& c, int64_t N) {
    Raised r{N, {}, {}, {}, {}};
    const MessageTables& m = c.MESSAGE_TABLES;
    for (int64_t s = 1; s <= 4; ++s) {
        r.reals(s) = m.real_parameters(message_slot(N, s));
        r.unit_kinds(s) = m.unit_kinds(message_slot(N, s));
        r.integers(s) = m.integer_parameters(message_slot(N, s));
        r.action_words(s) = m.action_words(message_slot(N, s));
    }
    return r;
}

class XsideMessages : public CoreTest {
protected:
    void SetUp() override {
        c.MESSAGE_TABLES.current_tube = 7;
        c.MESSAGE_TABLES.current_pass = 2;
        c.MESSAGE_TABLES.current_row = 3;
        c.MESSAGE_TABLES.current_tube_step = 11;
        c.QCNTRL.JUNOPQ = 2;
    }
    // The number recorded last in the store, 0 when nothing was recorded.
    int64_t last_recorded() const {
        const MessageStore& s = c.MESSAGE_STORE;
        return s.count > 0 ? s.number(s.count) : 0;
    }
};


// A temperature outside the range names the point, the temperature and both limits, in the output
// unit set; in design mode the design tube step instead.
TEST_F(XsideMessages, TemperatureOutsideTheRange) {
    struct Row { int64_t mode, phase; double T, upper; int64_t number; const char* why; };
    const Row rows[] = {
        {0, DRY, 49.9, 1301.0, 4013, "below 50 K"},
        {0, DRY, 1301.1, 1301.0, 4013, "above the dry-air limit"},
        {0, HUMID, 2001.1, 2001.0, 4013, "above the humid-air limit"},
        {10, DRY, 1301.1, 1301.0, 4023, "design mode"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.QCNTRL.JOPTNQ = r.mode;
        XState s;
        s.T = r.T;
        EXPECT_EQ(XXTHG(c, 0.0, ATM, s.h, s.T, s.h_dew, s.T_dew, r.phase, T_GIVEN), 1);
        EXPECT_EQ(last_recorded(), r.number);
        const Raised m = slots_of(c, r.number);
        EXPECT_EQ(m.reals(1), r.T);
        EXPECT_EQ(m.reals(2), 50.0);
        EXPECT_EQ(m.reals(3), r.upper);
        for (int64_t k = 1; k <= 3; ++k) EXPECT_EQ(m.unit_kinds(k), UK_TEMPERATURE);
        EXPECT_EQ(m.action_words(1), 1);
        EXPECT_EQ(m.action_words(4), 2);  // the output unit set
        if (r.number == 4013) {
            EXPECT_EQ(m.action_words(3), 8);
            EXPECT_EQ(m.integers(1), 7);  // tube
            EXPECT_EQ(m.integers(2), 2);  // pass
            EXPECT_EQ(m.integers(3), 3);  // row
        } else {
            EXPECT_EQ(m.action_words(3), 6);
            EXPECT_EQ(m.integers(1), 11);  // design tube step
        }
    }
}

TEST_F(XsideMessages, IndicatorsAndHumidityRatio) {
    XState s;
    s.T = 300.0;
    EXPECT_EQ(XXTHG(c, 0.0, ATM, s.h, s.T, s.h_dew, s.T_dew, 4, T_GIVEN), 1);
    EXPECT_EQ(last_recorded(), 4016);
    Raised m = slots_of(c, 4016);
    EXPECT_EQ(m.integers(1), 4);  // the phase indicator, then tube, pass, row
    EXPECT_EQ(m.integers(2), 7);
    EXPECT_EQ(m.integers(3), 2);
    EXPECT_EQ(m.integers(4), 3);
    EXPECT_EQ(m.action_words(3), 4);

    EXPECT_EQ(XXTHG(c, 0.0, ATM, s.h, s.T, s.h_dew, s.T_dew, DRY, 6), 1);
    EXPECT_EQ(last_recorded(), 4014);

    EXPECT_EQ(XXTHG(c, 9.5, ATM, s.h, s.T, s.h_dew, s.T_dew, HUMID, T_GIVEN), 1);
    EXPECT_EQ(last_recorded(), 4015);
    m = slots_of(c, 4015);
    EXPECT_EQ(m.reals(1), 9.5);
    EXPECT_EQ(m.reals(2), -1e-5);
    EXPECT_EQ(m.reals(3), 9.0);
    for (int64_t k = 1; k <= 3; ++k) EXPECT_EQ(m.unit_kinds(k), UK_NONE);
    EXPECT_EQ(m.integers(1), 7);
    EXPECT_EQ(m.integers(2), 2);
    EXPECT_EQ(m.integers(3), 3);
    EXPECT_EQ(m.action_words(3), 6);
    EXPECT_EQ(m.action_words(4), 0);  // not set by this message
}

// An enthalpy beyond the range raises the same range message with the estimated temperature; a
// normal solve raises nothing.
TEST_F(XsideMessages, EnthalpySolves) {
    const XState ok = temperature_of(c, 0.01, ATM, 52018.7, HUMID);
    EXPECT_EQ(ok.status, 2);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1) + c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);

    const XState hot = temperature_of(c, 0.0, ATM, dry_air_enthalpy(ATM, 1320.0), DRY);
    EXPECT_EQ(hot.status, 1);
    EXPECT_EQ(last_recorded(), 4013);
    EXPECT_EQ(slots_of(c, 4013).reals(1), hot.T);
    EXPECT_EQ(slots_of(c, 4013).reals(3), 1301.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
