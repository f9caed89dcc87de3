#include "core/properties/components/component_corrections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/eos/srk.h"
#include "core/properties/state/air_water.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Composition = FArray<double, PACKAGE_COMPONENTS>;

double gunn_yamada(double Tr, double w) {
    double F = -1.0;
    GUNN_YAMADA_LIQUID_VOLUME(Tr * 500.0, 500.0, w, F);
    return F;
}

struct Constants { double Tc, Pc, Vc, w, M; };
constexpr Constants PROPANE{369.8, 4.248e6, 0.2, 0.152, 44.1};

class ComponentCorrections : public CoreTest {
protected:
    void set_component(int64_t i, Constants k) {
        auto& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_CRITICAL_T(i) = k.Tc;
        d.COMPONENT_CRITICAL_P(i) = k.Pc;
        d.COMPONENT_CRITICAL_DENSITY(i) = k.Vc;  // m3/kmol once the component data are complete
        d.COMPONENT_ACENTRIC_FACTOR(i) = k.w;
        d.COMPONENT_MOL_WEIGHT(i) = k.M;
    }
    struct Dense { double rho_r, mu, lambda; };
    Dense dense(double V, const Composition& y, int64_t last = 1) {
        Dense d{-1, -1, -1};
        DENSE_GAS_TRANSPORT_CORRECTIONS(c, 1, last, V, y.flat(), d.rho_r, d.mu, d.lambda);
        return d;
    }
    struct RealGas { int64_t status; double V, dH, dCp; };
    RealGas real_gas(int64_t root, int64_t request, double T, double P, const Composition& y) {
        RealGas r{0, -1, -1, -1};
        r.status = REAL_GAS_CORRECTIONS(c, 1, 1, root, request, T, P, y.flat(), r.V, r.dH, r.dCp);
        return r;
    }
};


// The reduced temperature is held in 0.2..0.9999, and the two forms of the reduced volume
// meet at Tr = 0.8 within 0.22 %, worked by hand: 0.33593 - 0.271624 + 0.9724224 - 1.03686144 +
// 0.45638451 = 0.4562515 from the polynomial, 1 - 1.3 x 0.4472136 x 0.69897 - 0.101758 - 0.0366136
// = 0.4552628 from the root form.
TEST(GunnYamadaLiquidVolume, LimitsAndJoin) {
    for (double w : {0.0, 0.3}) {
        EXPECT_EQ(gunn_yamada(0.1, w), gunn_yamada(0.2, w));
        EXPECT_EQ(gunn_yamada(1.2, w), gunn_yamada(0.9999, w));
    }
    EXPECT_NEAR(1.0 / gunn_yamada(0.8, 0.0), 0.4562515, 1e-7);
    EXPECT_NEAR(1.0 / gunn_yamada(std::nextafter(0.8, 1.0), 0.0), 0.4552628, 1e-7);
}

// The signs of this system's form, worked by hand at Tr = 0.5 and w = 0.2:
// V0 = 0.33593 - 0.169765 + 0.3798525 - 0.25314 + 0.0696388 = 0.3625163,
// G = 0.29607 - 0.045225 + 0.012105 = 0.26295, F = 1 / (V0 (1 + 0.2 G)) = 2.620676.
// The published correlation (G with -0.04842 Tr^2, 1 - w G) would give 2.897.
TEST(GunnYamadaLiquidVolume, KeepsThisSystemsSigns) {
    EXPECT_NEAR(gunn_yamada(0.5, 0.2), 2.620676, 2e-6);
}

TEST(GunnYamadaLiquidVolume, NoValueLeavesDensityUnchanged) {
    double F = -1.0;
    GUNN_YAMADA_LIQUID_VOLUME(0.0, 0.0, 0.2, F);  // 0 / 0
    EXPECT_EQ(F, 1.0);
    GUNN_YAMADA_LIQUID_VOLUME(250.0, 500.0, -1.0 / (0.29607 - 0.09045 * 0.5 + 0.04842 * 0.25), F);  // 1 + w G = 0
    EXPECT_EQ(F, 1.0);
}

// Dense-gas excesses, worked by hand for a component chosen so that the pseudo-critical
// pressure is 1 atm and xi = Gamma = 1 (Tc 1 K, Pc 101325 Pa, Vc 0.1 m3/kmol, M 1), at
// rho_r = 1: X = 1.023 + 0.23364 + 0.58533 - 0.40758 + 0.093324 = 1.527714,
// d_mu = (X^4 - 1) 1e-7 = 4.447136e-7 Pa s; Zc = 101325 x 0.1 / 8314.3 = 1.2186835,
// d_lambda = 418.68 x 1.31e-7 (e^0.67 - 1.069) / Zc^5 = 1.806170e-5 W/(m K).
TEST_F(ComponentCorrections, DenseGasExcessesWorkedByHand) {
    set_component(1, {1.0, 101325.0, 0.1, 0.0, 1.0});
    Composition y{};
    y(1) = 1.0;
    const Dense d = dense(0.1, y);
    EXPECT_NEAR(d.rho_r, 1.0, 1e-15);
    EXPECT_NEAR(d.mu / 4.447136e-7, 1.0, 1e-6);
    EXPECT_NEAR(d.lambda / 1.806170e-5, 1.0, 1e-6);
}

// The limits of the reduced density: the viscosity is linear below 0.1 and held at 3, the
// conductivity held at 2.8, the returned rho_r unlimited; the three conductivity forms meet
// within 0.4 % at 0.5 and 0.2 % at 2.
TEST_F(ComponentCorrections, DenseGasLimitsAndJoins) {
    set_component(1, PROPANE);
    set_component(2, {190.6, 4.599e6, 0.0986, 0.012, 16.04});
    Composition y{};
    y(1) = 0.4, y(2) = 0.6;
    const double Vpc = 0.4 * 0.2 + 0.6 * 0.0986;
    auto at = [&](double rho_r) { return dense(Vpc / rho_r, y, 2); };
    EXPECT_NEAR(at(0.05).mu / at(0.1).mu, 0.5, 1e-12);
    EXPECT_NEAR(at(5.0).rho_r, 5.0, 1e-12);
    EXPECT_NEAR(at(5.0).mu / at(3.0).mu, 1.0, 1e-12);
    EXPECT_NEAR(at(5.0).lambda / at(2.8).lambda, 1.0, 1e-12);
    const double below = 1.0 - 1e-12;
    EXPECT_NEAR(at(0.5).lambda / at(0.5 * below).lambda, 1.0, 0.004);
    EXPECT_NEAR(at(2.0).lambda / at(2.0 * below).lambda, 1.0, 0.002);
    EXPECT_NE(at(0.5).lambda, at(0.5 * below).lambda);  // two forms, not one
}

TEST_F(ComponentCorrections, DenseGasWithoutConstantsGivesNoCorrection) {
    set_component(1, {0.0, 4.248e6, 0.2, 0.152, 44.1});  // Tc 0
    Composition y{};
    y(1) = 1.0;
    for (double V : {1.0, 0.0}) {
        const Dense d = dense(V, y);
        EXPECT_EQ(d.rho_r, 0.0);
        EXPECT_EQ(d.mu, 0.0);
        EXPECT_EQ(d.lambda, 0.0);
    }
    set_component(1, PROPANE);
    const Dense d = dense(0.0, y);  // V 0
    EXPECT_EQ(d.mu, 0.0);
}

// Below 100 Pa the vapour root is the ideal gas; the liquid root still solves the cubic;
// request 1 gives the volume alone.
TEST_F(ComponentCorrections, RealGasIdealBelow100PaOnTheVapourRoot) {
    set_component(1, PROPANE);
    Composition y{};
    y(1) = 1.0;
    const double R = SRK_GAS_CONSTANT;
    RealGas g = real_gas(REAL_GAS_VAPOUR_ROOT, 2, 300.0, 50.0, y);
    EXPECT_EQ(g.status, PROPERTY_DONE);
    EXPECT_DOUBLE_EQ(g.V, R * 300.0 / 50.0);
    EXPECT_EQ(g.dH, 0.0);
    EXPECT_EQ(g.dCp, 0.0);

    g = real_gas(REAL_GAS_LIQUID_ROOT, 2, 300.0, 50.0, y);
    EXPECT_EQ(g.status, PROPERTY_DONE);
    EXPECT_LT(g.V, 0.2);  // a liquid volume, not R T / P = 49886 m3/kmol
    EXPECT_LT(g.dH, -1.0e7);  // about the heat of vaporisation below the ideal gas

    g = real_gas(REAL_GAS_VAPOUR_ROOT, REAL_GAS_VOLUME_ONLY, 300.0, 5.0e5, y);
    EXPECT_EQ(g.status, PROPERTY_DONE);
    EXPECT_LT(g.V, R * 300.0 / 5.0e5);
    EXPECT_EQ(g.dH, 0.0);
    EXPECT_EQ(g.dCp, 0.0);
}

// Propane vapour at 300 K and 5 bar: the enthalpy departure of the independent reference,
// -578.3 kJ/kmol, and dCp as the backward difference over 1 K.
TEST_F(ComponentCorrections, RealGasDepartures) {
    set_component(1, PROPANE);
    Composition y{};
    y(1) = 1.0;
    const RealGas g = real_gas(REAL_GAS_VAPOUR_ROOT, 2, 300.0, 5.0e5, y);
    const RealGas before = real_gas(REAL_GAS_VAPOUR_ROOT, 2, 299.0, 5.0e5, y);
    EXPECT_EQ(g.status, PROPERTY_DONE);
    EXPECT_NEAR(g.dH / -578.3e3, 1.0, 1e-4);
    EXPECT_NEAR(g.dCp, g.dH - before.dH, 1e-9 * std::fabs(g.dH));
    EXPECT_GT(g.dCp, 0.0);  // the departure shrinks as the gas warms
}

// Where the equation gives no volume above the co-volume, the ideal gas stands in and the
// status says so.
TEST_F(ComponentCorrections, RealGasFallsBackToTheIdealGas) {
    Composition y{};
    y(1) = 1.0;
    struct Row { Constants k; int64_t root; double T; const char* why; };
    const Row rows[] = {
        {{0.0, 4.248e6, 0.2, 0.152, 44.1}, REAL_GAS_VAPOUR_ROOT, 300.0, "critical temperature 0"},
        {{126.2, 3.39e6, 0.09, 0.037, 28.0}, REAL_GAS_LIQUID_ROOT, 2000.0, "hot gas: the liquid root is negative"},
        {PROPANE, REAL_GAS_VAPOUR_ROOT, 0.5, "T - 1 K below absolute zero"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        set_component(1, r.k);
        const RealGas g = real_gas(r.root, 2, r.T, 1.0e4, y);
        EXPECT_EQ(g.status, PROPERTY_REFUSED);
        EXPECT_DOUBLE_EQ(g.V, SRK_GAS_CONSTANT * r.T / 1.0e4);
        EXPECT_EQ(g.dH, 0.0);
        EXPECT_EQ(g.dCp, 0.0);
    }
}

// One component at mole fraction 1 is its own pseudo-critical temperature; two of equal
// critical volume at 0.5 / 0.5 give (0.5 sqrt(100) + 0.5 sqrt(400))^2 = 225 K. Points past n
// stay absent.
TEST_F(ComponentCorrections, PseudoCriticalTemperature) {
    set_component(1, {100.0, 4e6, 0.2, 0.1, 30.0});
    set_component(2, {400.0, 4e6, 0.2, 0.1, 60.0});
    auto& wc = c.PROPERTY_PACKAGE_CONTROL;
    wc.WC_LIQUID_COMPOSITION.fill(MISSING_VALUE);
    wc.WC_LIQUID_COMPOSITION(2, 1) = 1.0;
    wc.WC_LIQUID_COMPOSITION(1, 2) = 0.5;
    wc.WC_LIQUID_COMPOSITION(2, 2) = 0.5;
    wc.WC_LIQUID_COMPOSITION(1, 3) = 5e-7;  // below 1e-6: not taken
    wc.WC_LIQUID_COMPOSITION(2, 3) = 1.0;
    PSEUDO_CRITICAL_TEMPERATURE(c, 7, 3, 1, 2);
    const auto& table = wc.GENERATED_CURVE_VALUES;
    EXPECT_NEAR(table(1, 7), 400.0, 1e-9);
    EXPECT_NEAR(table(2, 7), 225.0, 1e-9);
    EXPECT_NEAR(table(3, 7), 400.0, 1e-9);
    for (int64_t k = 4; k <= PACKAGE_CURVE_POINTS; ++k) EXPECT_EQ(table(k, 7), PSEUDO_CRITICAL_ABSENT);
    EXPECT_EQ(table(1, 6), 0.0);  // other sets untouched

    PSEUDO_CRITICAL_TEMPERATURE(c, 7, 0, 1, 2);
    for (int64_t k = 1; k <= PACKAGE_CURVE_POINTS; ++k) EXPECT_EQ(table(k, 7), PSEUDO_CRITICAL_ABSENT);
}

// A component taken at a point without its critical volume ends the fill there.
TEST_F(ComponentCorrections, PseudoCriticalTemperatureStopsAtMissingConstant) {
    set_component(1, {100.0, 4e6, MISSING_VALUE, 0.1, 30.0});
    set_component(2, {400.0, 4e6, 0.2, 0.1, 60.0});
    auto& wc = c.PROPERTY_PACKAGE_CONTROL;
    wc.WC_LIQUID_COMPOSITION.fill(0.0);
    wc.WC_LIQUID_COMPOSITION(2, 1) = 1.0;  // component 1 not taken: filled
    wc.WC_LIQUID_COMPOSITION(1, 2) = 0.5;  // component 1 taken: the fill ends
    wc.WC_LIQUID_COMPOSITION(2, 2) = 0.5;
    wc.WC_LIQUID_COMPOSITION(2, 3) = 1.0;
    PSEUDO_CRITICAL_TEMPERATURE(c, 1, 3, 1, 2);
    const auto& table = wc.GENERATED_CURVE_VALUES;
    EXPECT_NEAR(table(1, 1), 400.0, 1e-9);
    EXPECT_EQ(table(2, 1), PSEUDO_CRITICAL_ABSENT);
    EXPECT_EQ(table(3, 1), PSEUDO_CRITICAL_ABSENT);
    EXPECT_THROW(PSEUDO_CRITICAL_TEMPERATURE(c, 1, 25, 1, 2), CoreError);  // beyond the working curve
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
