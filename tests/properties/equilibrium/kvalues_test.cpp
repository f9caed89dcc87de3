#include "core/properties/equilibrium/kvalues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/held.h"
#include "core/base/missing.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/state/stream_record.h"
#include "core_test.h"
#include "data/component_table.h"
#include "properties/closed_form_databank.h"
#include "properties/record_fixture.h"
#include "properties/vle_components.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Vector = FArray<double, PACKAGE_RECORD_COMPONENTS>;

class KValuesTest : public CoreTest {
protected:
    Vector x{}, y{}, K{};
    PhaseRootPair roots{};
    int64_t status = 99;

    void k_values(int64_t first, int64_t last, int64_t method, double T, double P) {
        K_VALUES(c, first, last, method, T, P, x.flat(), y.flat(), K.flat(), roots, status);
    }
    void set_srk(int64_t i, double Tc, double Pc, double w) {
        auto& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_CRITICAL_T(i) = Tc;
        d.COMPONENT_CRITICAL_P(i) = Pc;
        d.COMPONENT_ACENTRIC_FACTOR(i) = w;
        d.COMPONENT_PHASE_CODE(i) = 2;
    }
    void methane_and_butane() {
        set_srk(1, 190.6, 4.599e6, 0.012);
        set_srk(2, 425.2, 3.796e6, 0.2);
    }
    ClosedFormDatabank* install_closed_form_databank() {
        auto bank = std::make_unique<ClosedFormDatabank>();
        ClosedFormDatabank* p = bank.get();
        c.component_databank.databank = std::move(bank);
        return p;
    }
};


// Component 1 boils at 350 K under 1 bar (B 3000 K), component 2 is a gas.
TEST_F(KValuesTest, IdealMethodsAndTheUncomputedOne) {
    set_line_component(c, 1, 350.0, 1.0e5, 3000.0);
    set_gas_component(c, 2);
    const double p_sat = 1.0e5 * std::exp(3000.0 * (1.0 / 350.0 - 1.0 / 380.0));  // at 380 K
    for (int64_t method : {0, 2, 12}) {
        SCOPED_TRACE(method);
        K.fill(7.0);
        k_values(1, 2, method, 380.0, 2.0e5);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(K(1), p_sat / 2.0e5, 1e-9 * K(1));
        EXPECT_EQ(K(2), 1.0e20);
        EXPECT_EQ(K(3), 7.0) << "outside the range";
        EXPECT_EQ(roots(1), 1);
        EXPECT_EQ(roots(2), 2);
    }
    K.fill(7.0);
    k_values(1, 2, VLE_NONE, 380.0, 2.0e5);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(K(1), 7.0) << "method 6 computes nothing for a condensable component";
    EXPECT_EQ(K(2), 1.0e20);
}

TEST_F(KValuesTest, RangeOutsideThePackageComponentsOrNoPressureIsRefused) {
    K.fill(7.0);
    k_values(1, 21, VLE_IDEAL, 300.0, 1.0e5);
    EXPECT_EQ(status, 3);
    k_values(0, 2, VLE_IDEAL, 300.0, 1.0e5);
    EXPECT_EQ(status, 3);
    k_values(1, 2, VLE_IDEAL, 300.0, 0.0);
    EXPECT_EQ(status, 3) << "no pressure to divide by";
    FArray<double, 2> short_K{};
    K_VALUES(c, 1, 3, VLE_IDEAL, 300.0, 1.0e5, x.flat(), y.flat(), short_K.flat(), roots, status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(K(1), 7.0);
}

TEST(LimitedSrkLnK, TailsCompressedAndClamped) {
    struct Row {
        double d, ln_k;
        const char* why;
    };
    const Row rows[] = {
        {5.0, 5.0, "inside the soft limits"},
        {25.0, 20.0 + std::log(6.0), "20 + ln(25 - 19) = 21.7918"},
        {-100.0, -20.0 - std::log(81.0), "-20 - ln(100 - 19) = -24.3944"},
        {1.0e30, 75.0, "clamped: beyond e^55 + 19"},
        {-1.0e30, -75.0, "clamped below"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(limited_srk_ln_k(r.d), r.ln_k, 1e-12);
    }
    EXPECT_NEAR(limited_srk_ln_k(25.0), 21.7918, 1e-4);
    EXPECT_NEAR(limited_srk_ln_k(-100.0), -24.3944, 1e-4);
}

// Methane 0.1 / n-butane 0.9 liquid against 0.8 / 0.2 vapour at 300 K and 2 MPa: the values of an
// independent implementation of Soave (1972), K = 8.397 and 0.1858, on single roots of the
// expected kinds.
TEST_F(KValuesTest, SrkMethaneAndButane) {
    methane_and_butane();
    x(1) = 0.1, x(2) = 0.9;
    y(1) = 0.8, y(2) = 0.2;
    k_values(1, 2, VLE_SRK, 300.0, 2.0e6);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(roots(1), 1);
    EXPECT_EQ(roots(2), 2);
    EXPECT_NEAR(K(1) / 8.397, 1.0, 1e-4);
    EXPECT_NEAR(K(2) / 0.1858, 1.0, 3e-4);
}

// The vapour composition given for both phases: one vapour-like root each, K = 1 exactly.
TEST_F(KValuesTest, SrkTrivialSolution) {
    methane_and_butane();
    x(1) = y(1) = 0.8;
    x(2) = y(2) = 0.2;
    k_values(1, 2, VLE_SRK, 300.0, 2.0e6);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(roots(1), 2);
    EXPECT_EQ(roots(2), 2);
    EXPECT_NEAR(K(1), 1.0, 1e-12);
}

// A component without critical constants: the equation refuses, and the K-values are not touched
// rather than turned into numbers that are not numbers.
TEST_F(KValuesTest, RefusedSrkFailsWithoutNaN) {
    methane_and_butane();
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_P(2) = 0.0;
    x(1) = 0.1, x(2) = 0.9;
    y(1) = 0.8, y(2) = 0.2;
    K.fill(7.0);
    k_values(1, 2, VLE_SRK, 300.0, 2.0e6);
    EXPECT_GT(status, 0);
    EXPECT_EQ(K(1), 7.0);
    EXPECT_EQ(K(2), 7.0);
}

// The record stream (dew 360 K at 1 bar, dew line 10 K per ln 2 = 14.427 K) as pseudo-component 1,
// a gas as pseudo-component 2: K = exp(-(1/350 - 1/360) 360^2 / 14.427) = 0.4902 at 350 K.
TEST_F(KValuesTest, ClapeyronLineThroughTheDewPoint) {
    lay_out_record_stream(c);
    auto& pc = c.PROPERTY_PACKAGE_CONTROL;
    pc.CLAPEYRON_MIXTURE_INDEX = 3;
    pc.CLAPEYRON_PSEUDO_COMPONENTS(1, 3) = 1;
    pc.CLAPEYRON_INCONDENSABLE_FLAGS(2, 3) = 1;
    k_values(5, 9, VLE_CLAUSIUS_CLAPEYRON, 350.0, 1.0e5);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(K(1), 0.4902, 1e-4);
    EXPECT_EQ(K(2), 1.0e10);
    EXPECT_EQ(roots(1), 1);
    EXPECT_EQ(roots(2), 2);
}

// Nothing fills the mixture tables in a run: an unset mixture or pseudo-component is a failed
// evaluation, not K-values from nowhere.
TEST_F(KValuesTest, ClapeyronWithoutAMixtureFails) {
    K.fill(7.0);
    k_values(1, 2, VLE_CLAUSIUS_CLAPEYRON, 350.0, 1.0e5);
    EXPECT_EQ(status, 3);
    c.PROPERTY_PACKAGE_CONTROL.CLAPEYRON_MIXTURE_INDEX = 1;
    k_values(1, 2, VLE_CLAUSIUS_CLAPEYRON, 350.0, 1.0e5);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(K(1), 7.0);
}

// A NEL40 pseudo-component: the shipped databank is not available and its 9999 is passed on; the
// closed-form databank's line is exactly ln p = ln 1e5 + 3000 (1/300 - 1/T), which the
// Clapeyron line reproduces to the accuracy of its slope (a 1 % pressure step).
TEST_F(KValuesTest, ClapeyronOnANel40Stream) {
    auto& pc = c.PROPERTY_PACKAGE_CONTROL;
    pc.CLAPEYRON_MIXTURE_INDEX = 1;
    pc.CLAPEYRON_PSEUDO_COMPONENTS(1, 1) = -4;
    pc.CLAPEYRON_PSEUDO_COMPONENTS(2, 1) = -4;
    K.fill(7.0);
    k_values(1, 2, VLE_CLAUSIUS_CLAPEYRON, 320.0, 1.0e5);
    EXPECT_EQ(status, NEL40_NOT_AVAILABLE);
    EXPECT_EQ(K(1), 7.0);

    install_closed_form_databank();
    k_values(1, 2, VLE_CLAUSIUS_CLAPEYRON, 320.0, 1.0e5);
    EXPECT_EQ(status, 0);
    const double expected = ClosedFormDatabank::vapour_pressure(320.0) / 1.0e5;
    EXPECT_NEAR(K(1) / expected, 1.0, 0.005);
    EXPECT_EQ(K(2), K(1));
}

// A component of propane's critical constants whose own vapour pressure is the line through
// 1 MPa at 300 K (slope 2300 K; the equation's own lies elsewhere): alone in both phases, its K is
// 1 exactly on that line, at three temperatures below the fade before Tc, and not 1 beside it,
// so the pure limit of a mixture's dew and bubble points is the component's own saturation.
TEST_F(KValuesTest, ThePureLimitMeetsTheComponentsOwnLine) {
    set_line_component(c, 1, 300.0, 1.0e6, 2300.0);
    set_srk(1, 369.83, 4.248e6, 0.152);
    set_srk(2, 425.12, 3.796e6, 0.2);
    x(1) = y(1) = 1.0;
    for (const double T : {260.0, 300.0, 330.0}) {
        SCOPED_TRACE(T);
        const double p_sat = 1.0e6 * std::exp(2300.0 * (1.0 / 300.0 - 1.0 / T));
        k_values(1, 2, VLE_SRK, T, p_sat);
        EXPECT_LE(status, 0);
        EXPECT_NEAR(K(1), 1.0, 1e-9);
        k_values(1, 2, VLE_SRK, T, 1.05 * p_sat);
        EXPECT_LT(K(1), 0.99) << "a vapour above its saturation pressure condenses";
    }
}

// A databank that gives component code 17 an equation of its own: its saturation line straight in
// 1/T through 1.1 MPa at 300 K (slope 2300 K) up to its own critical point at 369.8 K, beside the
// package's line of the same component through 1 MPa. Nothing else is answered.
class OwnLineBank : public ComponentDatabank {
public:
    static constexpr double TC = 369.8;  // K
    static double pressure(double T) { return 1.1e6 * std::exp(2300.0 * (1.0 / 300.0 - 1.0 / T)); }
    static double temperature(double P) { return 1.0 / (1.0 / 300.0 - std::log(P / 1.1e6) / 2300.0); }
    int64_t asked = 0;  // saturation calls answered
    void NEL40(Nel40Arguments& a) override {
        a.status = NEL40_NO_DATA;
        if (a.method != NEL40_SATURATION_AT_P || a.component_codes(1) != 17 || !(a.pressure < pressure(TC))) return;
        a.NEL40_LIQUID_VALUES(11) = temperature(a.pressure);
        a.status = 0;
        ++asked;
    }
    bool own_critical_point(int64_t code, double& Tc, double& Pc) override {
        if (code != 17) return false;
        Tc = TC;
        Pc = pressure(TC);
        return true;
    }
};

// A main component whose databank gives it an equation of its own goes over to that equation's
// line, not to the package's: alone in both phases its K is 1 exactly on the equation's line
// (1.1 MPa at 300 K), at three temperatures below the fades, and 10 % off on the package's (1 MPa),
// where the go-over to the package's line put it. The line is held once per pressure: values held
// or formed afresh at every evaluation give the same bits, over more pressures than are held at once.
TEST_F(KValuesTest, ThePureLimitMeetsTheMainComponentsOwnEquationsLine) {
    set_line_component(c, 1, 300.0, 1.0e6, 2300.0);
    set_srk(1, 369.83, 4.248e6, 0.152);
    set_srk(2, 425.12, 3.796e6, 0.2);
    auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.COMPONENT_DATA_SOURCE(1) = SOURCE_NEL40;
    d.COMPONENT_BANK_CODE(1) = 17;
    auto bank = std::make_unique<OwnLineBank>();
    OwnLineBank& own = *bank;
    c.component_databank.databank = std::move(bank);
    x(1) = y(1) = 1.0;
    for (const double T : {260.0, 300.0, 330.0}) {
        SCOPED_TRACE(T);
        k_values(1, 2, VLE_SRK, T, OwnLineBank::pressure(T));
        EXPECT_LE(status, 0);
        EXPECT_NEAR(K(1), 1.0, 1e-9);
        k_values(1, 2, VLE_SRK, T, 1.0e6 * std::exp(2300.0 * (1.0 / 300.0 - 1.0 / T)));
        EXPECT_GT(K(1), 1.05) << "the package's line is a tenth below the equation's";
    }
    // A near-pure pair of phases at five pressures in turn, twice over, against the same with
    // nothing held.
    x(1) = 0.99;
    x(2) = 0.01;
    y(1) = 0.995;
    y(2) = 0.005;
    const double pressures[] = {1.2e6, 1.5e6, 1.8e6, 2.1e6, 2.4e6};
    std::vector<double> held;
    for (int pass = 0; pass < 2; ++pass)
        for (const double P : pressures)
            for (const double T : {OwnLineBank::temperature(P) - 0.3, OwnLineBank::temperature(P) + 0.2}) {
                k_values(1, 2, VLE_SRK, T, P);
                held.push_back(K(1));
                held.push_back(K(2));
            }
    const int64_t asked_held = own.asked;
    c.HELD_VALUE_CONTROL.on = false;
    size_t k = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const double P : pressures)
            for (const double T : {OwnLineBank::temperature(P) - 0.3, OwnLineBank::temperature(P) + 0.2}) {
                k_values(1, 2, VLE_SRK, T, P);
                EXPECT_EQ(K(1), held[k++]) << P << " Pa, " << T << " K";
                EXPECT_EQ(K(2), held[k++]) << P << " Pa, " << T << " K";
            }
    EXPECT_LT(asked_held, own.asked - asked_held) << "held, the line is asked less often";
}

// The same component with 1 % of a heavier one, its K-values across the go-over to its own line
// from 0.95 Tc to Tc in steps of 0.01 K at 2 MPa, for its line through 1 MPa at 300 K and lines
// 2-5 % above and below it: the component's ln K changes by no more than 0.001 between two
// neighbouring temperatures (a smooth curve there moves it by about 1e-5 a step). Before, the
// go-over switched off where the component's own line left the narrowing band in which the pure
// equation has a liquid and a vapour root, a step of 0.005-0.016 in ln K.
TEST_F(KValuesTest, TheGoOverFadesWithoutAStepBeforeTheCriticalTemperature) {
    x(1) = 0.99;
    x(2) = 0.01;
    y(1) = 0.995;
    y(2) = 0.005;
    constexpr double STEP = 0.01, FROM = 0.95 * 369.83;
    for (const double line_at_300_K : {1.0e6, 1.02e6, 1.05e6, 0.95e6}) {
        SCOPED_TRACE(line_at_300_K);
        set_line_component(c, 1, 300.0, line_at_300_K, 2300.0);
        set_srk(1, 369.83, 4.248e6, 0.152);
        set_srk(2, 425.12, 3.796e6, 0.2);
        double before = 0.0, largest = 0.0, at = 0.0;
        for (double T = FROM; T <= 369.83; T += STEP) {
            k_values(1, 2, VLE_SRK, T, 2.0e6);
            ASSERT_NE(status, KVALUE_REFUSED) << T;
            const double ln_k = std::log(K(1));
            if (T > FROM && std::abs(ln_k - before) > largest) {
                largest = std::abs(ln_k - before);
                at = T;
            }
            before = ln_k;
        }
        EXPECT_LE(largest, 0.001) << "at " << at << " K";
    }
}

// Tangent-plane test on methane and n-butane at 300 K and 2 MPa (the SRK K-values above: 8.4 and
// 0.19, which split a feed between 9.9 % and 83 % methane by Rachford-Rice at V = 0 and 1): 12 %
// methane, a liquid next to its bubble point, splits off a methane-rich vapour; 70 %, a vapour
// next to its dew point, a butane-rich liquid; 95 % methane is one vapour and 2 % one liquid.
TEST_F(KValuesTest, TangentPlaneTestOfMethaneAndButane) {
    methane_and_butane();
    struct Row {
        double methane;
        int64_t verdict;
        double incipient_from, incipient_to;  // methane in the incipient phase
        const char* why;
    };
    const Row rows[] = {{0.12, PHASE_SPLITS, 0.5, 1.0, "a liquid inside the two-phase range"},
                        {0.7, PHASE_SPLITS, 0.0, 0.5, "a vapour inside the two-phase range"},
                        {0.95, PHASE_STABLE, 0.0, 0.0, "a vapour beyond the dew point"},
                        {0.02, PHASE_STABLE, 0.0, 0.0, "a liquid below the bubble point"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Vector z{}, trial{};
        z(1) = r.methane;
        z(2) = 1.0 - r.methane;
        EXPECT_EQ(SRK_PHASE_STABILITY(c, 1, 2, 300.0, 2.0e6, z.flat(), true, trial.flat()), r.verdict);
        EXPECT_GE(trial(1), r.incipient_from);
        EXPECT_LE(trial(1), r.incipient_to);
    }
}

// R22 0.6 with ammonia 0.4 at 15 bar (the databank's constants, no pair coefficient): an SRK flash
// of its own splits the feed over 306.658-306.956 K (tangent-plane distance about -0.002 at its
// middle), yet the two components' Wilson K-values agree within 1 % there, so both Wilson trial
// phases are the feed scaled and fall back onto it. A trial of either component nearly pure
// reaches the split; a kelvin outside it the feed stays one phase.
TEST_F(KValuesTest, ANearPureTrialFindsTheSplitWilsonsTrialsCannotSee) {
    for (const int64_t i : {int64_t{1}, int64_t{2}}) {
        const ComponentConstantsRow& k = COMPONENT_CONSTANTS(i == 1 ? 38 : 9);  // R22, ammonia
        set_srk(i, k.critical_temperature, k.critical_pressure, k.acentric_factor);
    }
    const double P = 15.0e5;
    EXPECT_NEAR(wilson_ln_k(c, 1, 306.8, P), wilson_ln_k(c, 2, 306.8, P), 0.02);
    struct Row {
        double T;
        int64_t verdict;
        const char* why;
    };
    const Row rows[] = {{306.8, PHASE_SPLITS, "the middle of the split"},
                        {306.7, PHASE_SPLITS, "next to its bubble point"},
                        {306.9, PHASE_SPLITS, "next to its dew point"},
                        {305.6, PHASE_STABLE, "a liquid a kelvin below it"},
                        {308.0, PHASE_STABLE, "a vapour a kelvin above it"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Vector z{}, trial{};
        z(1) = 0.6;
        z(2) = 0.4;
        EXPECT_EQ(SRK_PHASE_STABILITY(c, 1, 2, r.T, P, z.flat(), true, trial.flat()), r.verdict);
        if (r.verdict == PHASE_SPLITS) {
            EXPECT_GT(std::abs(trial(1) - 0.6), 1e-3);
        }
    }
}

// The phase test of the ideal method (Raoult's K = p_sat / P) on two components whose lines pass
// 1 bar at 350 K (B 3000 K) and at 400 K (B 3500 K), half of each at 1 bar. By hand: at 350 K
// sum z K = (1 + 0.2865) / 2 = 0.643, a liquid; at 400 K sum z / K = (0.3426 + 1) / 2 = 0.671, a
// vapour; at 375 K K = 1.771 and 0.558, sum z K = 1.164 and sum z / K = 1.178, a split whose
// incipient vapour holds 0.5 x 1.771 / 1.164 = 0.761 of the first. No pressure is no decision.
TEST_F(KValuesTest, TheIdealMethodDecidesItsPhaseByItsOwnKValues) {
    set_line_component(c, 1, 350.0, 1.0e5, 3000.0);
    set_line_component(c, 2, 400.0, 1.0e5, 3500.0);
    struct Row {
        double T, P;
        int64_t verdict;
        double incipient;  // of the first component
        const char* why;
    };
    const Row rows[] = {{350.0, 1.0e5, PHASE_STABLE, 0.0, "below the bubble point"},
                        {400.0, 1.0e5, PHASE_STABLE, 0.0, "above the dew point"},
                        {375.0, 1.0e5, PHASE_SPLITS, 0.761, "between them"},
                        {375.0, 0.0, PHASE_UNDECIDED, 0.0, "no pressure"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Vector z{}, trial{};
        z(1) = z(2) = 0.5;
        EXPECT_EQ(K_MODEL_PHASE_STABILITY(c, 1, 2, VLE_IDEAL, r.T, r.P, z.flat(), true, trial.flat()), r.verdict);
        EXPECT_NEAR(trial(1), r.incipient, 0.001);
    }
}

class PhaseStateTest : public KValuesTest {
protected:
    FArray<double, STREAM_RECORD_SLOTS> rec{};
    void state(double P, double T, double h, double x_) {
        rec.fill(-5.0);
        rec(SLOT_PRESSURE) = P;
        rec(SLOT_TEMPERATURE) = T;
        rec(SLOT_ENTHALPY) = h;
        rec(SLOT_QUALITY) = x_;
    }
};

TEST_F(PhaseStateTest, WithoutADatabankTheRecordIsUntouched) {
    state(1.0e5, 350.0, 0.0, 0.0);
    PHASE_STATE_AT_T_OR_H(c, 4, 2, 1, rec.flat(), status);
    EXPECT_EQ(status, NEL40_NOT_AVAILABLE);
    EXPECT_EQ(rec(1), -5.0);
    EXPECT_EQ(rec(SLOT_TEMPERATURE), 350.0);
}

// Closed forms at 1 bar: saturation 300 K, liquid h = 2000 (T - 300), vapour h = 5e5 + 1000 (T - 300).
TEST_F(PhaseStateTest, StateByTemperatureEnthalpyAndQuality) {
    install_closed_form_databank();
    const double Ts = 300.0, slope = Ts * Ts / 3000.0;  // dTs/d ln P = Ts^2 / B = 30 K
    struct Row {
        int64_t flash_type;
        double T, h, x;          // given
        double T_out, h_out, x_out;
        const char* why;
    };
    const Row rows[] = {
        {1, 350.0, 0.0, 0.0, 350.0, 5.5e5, 1.0, "vapour by temperature"},
        {1, 280.0, 0.0, 0.0, 280.0, -4.0e4, 0.0, "liquid by temperature"},
        {-1, 300.0, 0.0, 0.0, 300.0, 5.0e5, 1.0, "saturated, vapour side"},
        {1, 300.0, 0.0, 0.5, 300.0, 0.0, 0.0, "saturated, liquid side"},
        {-2, 300.0, 0.0, 0.5, 300.0, 2.5e5, 0.5, "saturated, quality kept"},
        {2, MISSING_VALUE, 1.0e5, 0.0, 300.0, 1.0e5, 0.2, "two-phase by enthalpy"},
        {2, MISSING_VALUE, 6.0e5, 0.0, 400.0, 6.0e5, 1.0, "vapour by enthalpy"},
        {2, 310.0, -2.0e4, 0.0, 290.0, -2.0e4, 0.0, "liquid by enthalpy"},
        {3, 500.0, 0.0, 0.5, 300.0, 2.5e5, 0.5, "by quality"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        state(1.0e5, r.T, r.h, r.x);
        PHASE_STATE_AT_T_OR_H(c, 4, 2, r.flash_type, rec.flat(), status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(rec(SLOT_TEMPERATURE), r.T_out, 1e-6);
        EXPECT_NEAR(rec(SLOT_ENTHALPY), r.h_out, 1e-3);
        EXPECT_NEAR(rec(SLOT_QUALITY), r.x_out, 1e-12);
        EXPECT_NEAR(rec(SLOT_DEW_TEMPERATURE), Ts, 1e-9);
        EXPECT_NEAR(rec(SLOT_DEW_LINE_SLOPE) / slope, 1.0, 0.01);
        EXPECT_NEAR(rec(SLOT_LATENT_HEAT), 5.0e5, 1e-6);
        EXPECT_EQ(rec(SLOT_MOL_WEIGHT), 50.0);
        EXPECT_EQ(rec(SLOT_CRITICAL_TEMPERATURE), 500.0);
        EXPECT_EQ(rec(SLOT_FILL_MARK), 50.0);
        EXPECT_EQ(rec(40), 0.0) << "cleared to the record's length";
    }
}

TEST_F(PhaseStateTest, SensitivitiesOfTheVapour) {
    install_closed_form_databank();
    state(1.0e5, 350.0, 0.0, 0.0);
    PHASE_STATE_AT_T_OR_H(c, 4, 1, 1, rec.flat(), status);
    EXPECT_EQ(rec(SLOT_FILL_MARK), 30.0);
    EXPECT_EQ(rec(35), -5.0) << "beyond the short record";
    // rho ~ 1/T: (rho(T) - rho(T + 1)) / rho(T) = 1 / 351.
    EXPECT_NEAR(rec(SLOT_VAPOUR_DENSITY_CHANGE), 1.0 / 351.0, 1e-12);
    EXPECT_NEAR(rec(SLOT_DTDH), 1.0 / 1000.0, 1e-15);
    EXPECT_EQ(rec(SLOT_LIQUID_DENSITY_CHANGE), 0.0) << "not for a vapour";
}

// Above the critical pressure: vapour, no latent heat, 400 K when no temperature is given.
TEST_F(PhaseStateTest, Supercritical) {
    install_closed_form_databank();
    state(6.0e6, MISSING_VALUE, 0.0, 0.0);
    PHASE_STATE_AT_T_OR_H(c, 4, 2, 1, rec.flat(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rec(SLOT_TEMPERATURE), 400.0);
    EXPECT_EQ(rec(SLOT_QUALITY), 1.0);
    EXPECT_EQ(rec(SLOT_LATENT_HEAT), 0.0);
    EXPECT_EQ(rec(SLOT_DEW_LINE_SLOPE), 0.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
