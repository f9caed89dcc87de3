// Gas diffusivities (Chapman-Enskog with Neufeld's collision integral), Wilke's mixture form, the
// interface method of condensation with non-condensable gas, and the reflux flooding check.
#include "core/heat_transfer/noncondensable_condensation.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/reflux_flooding.h"
#include "core/properties/blocks/component_service_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/stream_vle.h"
#include "core/properties/state/component_services.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "data/message_units.h"
#include "properties/component_curve_fixture.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Constants {
    double Tc, Pc, omega, dipole, Tb, Vb, M;  // K, Pa, -, debye, K, m3/kmol, kg/kmol
};

// Component k of stream 1 in the checked records and the store.
void set_component(Core& c, int64_t k, const Constants& k_c) {
    auto& st = c.COMPONENT_CURVE_STORE;
    auto& rec = st.CHECKED_COMPONENT_CONSTANTS;
    rec(3, k, 1) = k_c.Tc;
    rec(4, k, 1) = k_c.Pc;
    rec(8, k, 1) = k_c.omega;
    rec(9, k, 1) = k_c.dipole;
    rec(10, k, 1) = k_c.Tb;
    rec(11, k, 1) = k_c.Vb;
    st.STREAM_COMPONENT_MOL_WEIGHTS(k, 1) = k_c.M;
    if (st.INPUT_COMPONENT_COUNT(1) < k) st.INPUT_COMPONENT_COUNT(1) = k;
}

// Neufeld's fit against the Hirschfelder, Curtiss and Bird table (1.439 at T* = 1).
TEST(GasDiffusivity, CollisionIntegral) {
    EXPECT_NEAR(diffusion_collision_integral(1.0), 1.44047, 5e-6);
    EXPECT_NEAR(diffusion_collision_integral(1.0), 1.439, 0.002 * 1.439);
    EXPECT_NEAR(diffusion_collision_integral(100.0), 0.516718, 5e-6);
}

class GasDiffusivityTest : public CoreTest {
protected:
    void SetUp() override { CLEAR_COMPONENT_CURVE_STORE(c); }  // as the intake does before gathering
};

// CO2-N2 at 298.15 K and 1 atm: 1.525e-5 m2/s; Bird, Stewart and Lightfoot measure 1.65e-5.
// A pair of one component (T_c 560.1 K, omega 0.245, P_c 4.55e6 Pa) by hand from the
// Tee-Gotoh-Stewart parameters eps/k 466.551 K and sigma 5.41233 Angstrom.
TEST_F(GasDiffusivityTest, NonPolarPairs) {
    set_component(c, 1, {304.12, 73.74e5, 0.225, 0.0, 194.7, 0.034, 44.01});
    set_component(c, 2, {126.2, 33.98e5, 0.037, 0.0, 77.3, 0.0347, 28.014});
    set_component(c, 3, {560.1, 4.55e6, 0.245, 0.0, 400.0, 0.1, 100.0});
    set_component(c, 4, {560.1, 4.55e6, 0.245, 0.0, 400.0, 0.1, 100.0});
    c.DIFFUSIVITY_WORK.DIFFUSIVITY_CACHE_PAIRS.fill(7.0);
    ComponentPairTable D{};
    int64_t n = 0;
    GAS_DIFFUSIVITY(c, 1, 1, 298.15, 101325.0, n, D);
    EXPECT_EQ(n, 4);
    EXPECT_NEAR(D(1, 2), 1.525e-5, 0.001e-5);
    EXPECT_NEAR(D(1, 2), 1.65e-5, 0.12 * 1.65e-5);
    EXPECT_EQ(D(2, 1), D(1, 2));
    const double T = 400.0, P = 2.0e5;
    GAS_DIFFUSIVITY(c, 1, 1, T, P, n, D);
    const double hand = 0.001858 * std::pow(T, 1.5) * std::sqrt(2.0 / 100.0) /
                        (P * 9.869232667160129e-6 * 5.41233 * 5.41233 * diffusion_collision_integral(T / 466.551)) *
                        1.0e-4;
    EXPECT_NEAR(D(3, 4), hand, 2e-5 * hand);
    EXPECT_EQ(c.DIFFUSIVITY_WORK.DIFFUSIVITY_CACHE_PAIRS(1, 2, 1), 7.0) << "mode 1 keeps no pair values";
}

// Brokaw: a polar pair adds 0.19 delta_i delta_j / T*_p to the non-polar integral, and takes its
// size from the boiling volume. Water-like: 1.85 D, 18.8 cm3/mol, 373.15 K.
TEST_F(GasDiffusivityTest, PolarPair) {
    set_component(c, 1, {647.1, 220.6e5, 0.344, 1.85, 373.15, 0.0188, 18.015});
    set_component(c, 2, {126.2, 33.98e5, 0.037, 0.0, 77.3, 0.0347, 28.014});
    ComponentPairTable D{};
    int64_t n = 0;
    const double T = 400.0, P = 101325.0;
    GAS_DIFFUSIVITY(c, 1, 1, T, P, n, D);
    const double delta = 1940.0 * 1.85 * 1.85 / (18.8 * 373.15);
    const double eps_p = 1.18 * (1.0 + 1.36 * delta * delta) * 373.15;
    const double Omega = diffusion_collision_integral(T / (647.1 * (0.7915 + 0.1693 * 0.344))) +
                         0.19 * delta * delta / (T / eps_p);
    const double sigma = std::cbrt(1.585 * 18.8 / (1.0 + 1.3 * delta * delta));
    const double hand = 0.001858 * std::pow(T, 1.5) * std::sqrt(2.0 / 18.015) / (P * 9.869232667160129e-6 *
                                                                                   sigma * sigma * Omega) * 1.0e-4;
    EXPECT_NEAR(D(1, 1), hand, 1e-9 * hand);
    EXPECT_LT(delta, 1.0);
    // Water with nitrogen is not polar on the nitrogen side: still a polar pair through water.
    EXPECT_GT(D(1, 2), 0.0);
}

// Wilke's form: a binary gives D_12 for both; a partner absent from the vapour gives the
// harmonic mean of the pair values; a lone component stays 0.
TEST(EffectiveDiffusivities, WilkeAndItsLimits) {
    ComponentPairTable D{};
    D(1, 2) = D(2, 1) = 2.0e-5;
    D(1, 3) = D(3, 1) = 1.0e-5;
    D(2, 3) = D(3, 2) = 4.0e-5;
    ComponentVector y{}, Dm{};
    y(1) = 0.3, y(2) = 0.7;
    EFFECTIVE_DIFFUSIVITIES(2, y, D, Dm);
    EXPECT_NEAR(Dm(1), 2.0e-5, 1e-18);
    EXPECT_NEAR(Dm(2), 2.0e-5, 1e-18);
    EXPECT_EQ(Dm(3), 0.0);
    y(1) = 0.2, y(2) = 0.3, y(3) = 0.5;
    EFFECTIVE_DIFFUSIVITIES(3, y, D, Dm);
    EXPECT_NEAR(Dm(1), 0.8 / (0.3 / 2.0e-5 + 0.5 / 1.0e-5), 1e-18);
    y.fill(0.0);
    y(1) = 1.0;
    EFFECTIVE_DIFFUSIVITIES(3, y, D, Dm);
    EXPECT_NEAR(Dm(1), 2.0 / (1.0 / 2.0e-5 + 1.0 / 1.0e-5), 1e-18) << "harmonic mean over the others";
    EXPECT_NEAR(Dm(2), 1.0 / (1.0 / 2.0e-5), 1e-18);
    EXPECT_TRUE(std::isfinite(Dm(3)));
    EFFECTIVE_DIFFUSIVITIES(1, y, D, Dm);
    EXPECT_EQ(Dm(1), 0.0);
}

// The condensing stream: two components whose ratios follow Clausius-Clapeyron lines (300 K to
// 350 K at 1 bar), with diffusion constants of two light hydrocarbons.
class InterfaceMethodTest : public CoreTest {
protected:
    StepPropertyVector prop{};
    ComponentVector y_b{};
    double q = -1.0;
    int64_t status = -1;

    void SetUp() override {
        lay_out_component_curves(c, clapeyron_ratio_stream());
        set_component(c, 1, {507.6, 30.25e5, 0.301, 0.0, 341.9, 0.1305, 86.18});
        set_component(c, 2, {540.2, 27.4e5, 0.350, 0.0, 371.6, 0.1470, 100.2});
        prop(PROP_LIQUID_CP) = 2200.0;
        prop(PROP_LATENT_HEAT) = 3.3e5;
        prop(PROP_VAPOUR_DENSITY) = 3.2;
        prop(PROP_VAPOUR_CP) = 1700.0;
        prop(PROP_VAPOUR_VISCOSITY) = 8.0e-6;
        prop(PROP_VAPOUR_CONDUCTIVITY) = 0.02;
        prop(PROP_BUBBLE_TEMPERATURE) = 300.0;
        prop(PROP_DEW_TEMPERATURE) = 350.0;
        prop(PROP_PRESSURE) = 1.0e5;
        prop(PROP_TEMPERATURE) = 340.0;
        prop(PROP_QUALITY) = 0.6;
        prop(PROP_DTDH) = 1.5e-4;
        bulk_vapour();
    }
    void bulk_vapour() {
        LevelState s{};
        s(1) = prop(PROP_PRESSURE), s(2) = prop(PROP_TEMPERATURE);
        SlotVector z{}, x{}, x2{};
        PhaseTriple f{}, mw{};
        double second = 0;
        int64_t st = 0;
        STREAM_VLE_AT_POINT(c, 1, VLE_REQUEST_SPLIT, 1, CURVE_BY_TEMPERATURE, s, z, x, y_b, x2, f, mw, second, st);
        ASSERT_EQ(st, 0);
    }
    void run(double h_v, double h_f, double K_o, double T_c, double T_w, double r = 1.0) {
        NONCONDENSABLE_CONDENSATION(c, prop, h_v, h_f, K_o, T_c, T_w, y_b, 0.3, r, q, status);
    }
};

// Both components condense (MODE 2): the nested iterations end converged with a flux below
// what the wall and the other stream could take from the bulk temperature.
TEST_F(InterfaceMethodTest, TwoCondensingComponentsConverge) {
    const double K_o = 400.0, h_f = 2000.0, T_c = 300.0;
    run(150.0, h_f, K_o, T_c, 320.0, 0.9);
    EXPECT_EQ(status, INTERFACE_CONVERGED);
    EXPECT_GT(q, 0.0);
    EXPECT_LT(q, (340.0 - T_c) / (1.0 / K_o + 1.0 / (h_f * 0.9)));
}

// A weak wall side (K_o 50) against a strong vapour side: the gas would deliver more than the wall
// can take even with the surface at its lower bound T_w + 0.5 (MODE 2). The iterations run out
// (status 20, the fluxes more than 5 % apart) and q is half the smaller flux, here q_c at that
// bound: 0.5 x 20.5 K / (1/50 + 1/2000) = 500 W/m2.
TEST_F(InterfaceMethodTest, SurfaceHeldAtItsLowerBound) {
    run(150.0, 2000.0, 50.0, 300.0, 320.0);
    EXPECT_EQ(status, INTERFACE_LIMIT);
    EXPECT_NEAR(q, 0.5 * 20.5 / (1.0 / 50.0 + 1.0 / 2000.0), 1e-6);
}

// A third component, absent from the vapour, takes part through Wilke's limit and the result
// stays finite.
TEST_F(InterfaceMethodTest, TernaryWithAnAbsentComponent) {
    set_component(c, 3, {126.2, 33.98e5, 0.037, 0.0, 77.3, 0.0347, 28.014});
    y_b(3) = 0.0;
    run(150.0, 2000.0, 400.0, 300.0, 320.0);
    EXPECT_TRUE(std::isfinite(q));
    EXPECT_GT(q, 0.0);
    EXPECT_NE(status, INTERFACE_LIMIT);
}

// One condensing component with an incondensable (the other stream warmer than the bubble
// point): one pass, q = (q_c + q_g) / 2 with the logarithmic flux, by hand from the surface
// vapour that the stream's equilibrium gives at T_i.
TEST_F(InterfaceMethodTest, OneCondensingComponentInOnePass) {
    auto& flags = c.COMPONENT_CURVE_STORE.STREAM_COMPONENT_FLAGS;
    flags(1, 1) = 2;
    flags(2, 1) = 1;
    const double h_v = 150.0, h_f = 2000.0, K_o = 400.0, T_c = 305.0, T_w = 320.0, r = 1.0;
    run(h_v, h_f, K_o, T_c, T_w, r);
    EXPECT_EQ(status, 0);

    ComponentPairTable D{};
    int64_t n = 0;
    GAS_DIFFUSIVITY(c, 1, 1, 340.0, 1.0e5, n, D);
    const double q_c = K_o * (T_w - T_c);
    const double T_i = std::min(T_w + q_c / (h_f * r), 340.0 - 0.5);
    LevelState s{};
    SlotVector z{}, x{}, y{}, x2{};
    PhaseTriple f{}, mw{};
    double second = 0;
    int64_t st = 0;
    s(1) = 1.0e5, s(2) = T_i;
    STREAM_VLE_AT_POINT(c, 1, VLE_REQUEST_SPLIT, 1, CURVE_BY_TEMPERATURE, s, z, x, y, x2, f, mw, second, st);
    const double M_v = mw(2);
    const double Dm = D(1, 2);  // Wilke's form of a binary
    const double Pr = 1700.0 * 8.0e-6 / 0.02, Sc = 8.0e-6 / (3.2 * Dm);
    const double k = h_v * 3.2 * Dm / (M_v * 0.02) * std::pow(Sc / Pr, 0.33);
    const double mdot = k * std::log((1.0 - y(1)) / (1.0 - y_b(1))) * 86.18;
    const double phi = 1700.0 * mdot / h_v;
    const double C = phi > 0.001 && phi < 85.0 ? phi / std::expm1(phi) : 1.0;
    const double Y_l = 0.4 * 2200.0 * 1.5e-4;
    const double q_g = r * (h_v * C * (340.0 - T_i) + mdot * 3.3e5) / (1.0 - Y_l);
    EXPECT_NEAR(q, 0.5 * (q_c + q_g), 1e-9 * std::abs(q));
}

// Fewer than two components cannot be treated: status 20 (the driver's fallback); a stream
// without equilibrium data passes the equilibrium status on.
TEST_F(InterfaceMethodTest, DegenerateStreams) {
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(1) = 1;
    run(150.0, 2000.0, 400.0, 300.0, 320.0);
    EXPECT_EQ(status, INTERFACE_LIMIT);
    EXPECT_EQ(q, 0.0);
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(1) = 2;
    c.COMPONENT_CURVE_STORE.INPUT_FIRST_SET(1) = 0;
    c.COMPONENT_CURVE_STORE.INPUT_LAST_SET(1) = 0;
    run(150.0, 2000.0, 400.0, 300.0, 320.0);
    EXPECT_NE(status, 0);
}

// ---------------------------------------------------------------------------------------------
// Reflux flooding. Water and steam at 1 atm (rho 958.4 / 0.598, sigma 0.0589, mu_l 2.82e-4) in a
// round 25 mm bore, vapour in 0.002 kg/s and out 0.001 kg/s. Vertical, by hand: VUTL 0.0021256,
// VUTV 6.8133, Bo 99.703, Q 0.033857, K 1.90584, VUTF 7.4711 m/s.
class RefluxFloodingTest : public CoreTest {
protected:
    double VUTL = -1, VUTV = -1, VUTF = -1;
    int64_t IERFTL = -1;

    void SetUp() override {
        StreamLayout s;
        LevelLayout v;
        v.pressure = 101325.0;
        v.curve = {{300.0, 0.0, 0.0}, {373.15, 3.0e5, 0.0}, {373.2, 2.56e6, 1.0}, {450.0, 2.7e6, 1.0}};
        v.liquid = {{373.15, 958.4, 4200.0, 2.82e-4, 0.68, 0.0589}, {400.0, 958.4, 4200.0, 2.82e-4, 0.68, 0.0589}};
        v.vapour = {{373.15, 0.598, 2000.0, 1.2e-5, 0.025}, {400.0, 0.598, 2000.0, 1.2e-5, 0.025}};
        s.levels = {v};
        lay_out_stream(c, s);
        auto& t = c.QGTUBE;
        t.DITUIQ(1) = 0.025;
        t.ACTUSQ(1) = 3.14159265358979 / 4.0 * 0.025 * 0.025;  // 4.90874e-4 m2
        t.NFNLRQ(1) = 2;
        c.QTHEAT.JFDTSQ = 2;
    }
    void run(double out = 0.001, int64_t row = 1) {
        QRTVEL(c, 0.002, out, 101325.0, 101325.0, 373.15, 373.15, VUTL, VUTV, VUTF, 0, row, 0, IERFTL);
    }
    int64_t count(int64_t N) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
    double parameter(int64_t N, int64_t k) const { return c.MESSAGE_TABLES.real_parameters(message_slot(N, k)); }
};

TEST_F(RefluxFloodingTest, VerticalRoundTube) {
    run();
    EXPECT_NEAR(VUTL, 0.0021256, 5e-7);
    EXPECT_NEAR(VUTV, 6.8133, 5e-4);
    EXPECT_NEAR(VUTF, 7.4711, 5e-4);
    EXPECT_EQ(count(4029), 1);
    EXPECT_EQ(count(4030), 1);
    EXPECT_NEAR(parameter(4030, 1), VUTV, 1e-12);
    EXPECT_NEAR(parameter(4030, 2), VUTF, 1e-12);
    EXPECT_EQ(c.MESSAGE_TABLES.unit_kinds(message_slot(4030, 1)), UK_VELOCITY);
    EXPECT_EQ(IERFTL, 2);
    run();
    EXPECT_EQ(count(4029), 2) << "once per call";
}

// Inclined at 0 degrees without condensate: K = c1 = 0.079143, VUTF 3.4848 m/s. Horizontal
// without condensate: no flooding limit, no 4030, 4029 still counted.
TEST_F(RefluxFloodingTest, NoCondensate) {
    c.QTHEAT.JFDTSQ = -3;
    c.QGUNIT.ANTUIQ = 0.0;
    run(0.002);
    EXPECT_EQ(VUTL, 0.0);
    EXPECT_NEAR(VUTF, 3.4848, 5e-4);
    EXPECT_EQ(count(4030), 1) << "6.81 m/s is beyond 0.8 x 3.48";
    c.QTHEAT.JFDTSQ = 1;
    run(0.002);
    EXPECT_EQ(VUTF, 0.0);
    EXPECT_EQ(count(4030), 1);
    EXPECT_EQ(count(4029), 2);
}

// A non-circular bore: the Kutateladze form on the equivalent diameter, the inclined form's
// velocity on the major axis. Rows beyond the last type-4 row use the type-1 geometry.
TEST_F(RefluxFloodingTest, NonCircularAndRows) {
    auto& t = c.QGTUBE;
    t.JSHTUQ = 1;
    t.DITUHQ(1) = 0.025;
    t.DITUIQ(1) = 0.5;
    t.DMTUIQ(1) = 0.04;
    t.NFNLRQ(2) = t.NFNLRQ(3) = t.NFNLRQ(4) = 4;
    run(0.001, 9);
    EXPECT_NEAR(VUTF, 7.4711, 5e-4);
    c.QTHEAT.JFDTSQ = 3;
    c.QGUNIT.ANTUIQ = 0.0;
    run(0.002, 9);
    const double K = 0.079143;
    EXPECT_NEAR(VUTF, std::sqrt(K * (958.4 - 0.598) * 9.81 * 0.04 / 0.598) / 1.6, 1e-9);
}

// Against Wallis's flooding line for vertical tubes, j_g*^0.5 + j_l*^0.5 = C with j* = j sqrt(rho
// / (g D (rho_l - rho_g))) and C 0.725 for sharp-edged to 1 for smooth tube ends (Wallis, One-
// dimensional Two-phase Flow, 1969): before the safety divisor 1.6 the Kutateladze form lies on
// that band at the condensate loads of a reflux step (by hand C = 0.842 for 1 g/s of condensate
// in the 25 mm bore, 0.884 for 0.5 g/s). Far smaller loads leave the band upwards: the form grows
// without bound as the liquid load goes to 0.
TEST_F(RefluxFloodingTest, VerticalAgreesWithWallis) {
    const double scale = 9.81 * 0.025 * (958.4 - 0.598);
    for (double out : {0.001, 0.0015}) {
        SCOPED_TRACE(out);
        run(out);
        const double C = std::sqrt(1.6 * VUTF * std::sqrt(0.598 / scale)) + std::sqrt(VUTL * std::sqrt(958.4 / scale));
        EXPECT_GT(C, 0.725);
        EXPECT_LT(C, 1.0);
    }
}

// 4030 needs the vapour velocity strictly above 0.8 VUTF: just below raises nothing, just above
// raises it (the inclined form without condensate does not depend on the inlet flow).
TEST_F(RefluxFloodingTest, EightyPercentBoundary) {
    c.QTHEAT.JFDTSQ = 3;
    c.QGUNIT.ANTUIQ = 0.0;
    run(0.002);
    const double W = 0.002 * 0.8 * VUTF / VUTV;
    c.OCCURRENCE_COUNTS = {};
    for (double f : {0.99999, 1.00001}) {
        QRTVEL(c, W * f, W * f, 101325.0, 101325.0, 373.15, 373.15, VUTL, VUTV, VUTF, 0, 1, 0, IERFTL);
        EXPECT_EQ(count(4030), f > 1.0 ? 1 : 0) << f;
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
