#include "core/properties/eos/srk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Fluid { double Tc, Pc, w; };
// Critical constants as the reference values below were computed with.
constexpr Fluid METHANE{190.6, 4.599e6, 0.012};
constexpr Fluid N_BUTANE{425.2, 3.796e6, 0.2};
constexpr Fluid PROPANE{369.8, 4.248e6, 0.152};

using Composition = FArray<double, PACKAGE_COMPONENTS>;

// One phase of a mixture as K_VALUES uses it: parameters, the chosen root, ln phi.
struct Phase {
    int64_t status = 0, fugacity_status = 0, flag = 0;
    double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
    SrkPairMatrix am{}, bm{};
    Composition ln_phi{};
};

class Srk : public CoreTest {
protected:
    void set_component(int64_t i, Fluid f) {
        auto& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_CRITICAL_T(i) = f.Tc;
        d.COMPONENT_CRITICAL_P(i) = f.Pc;
        d.COMPONENT_ACENTRIC_FACTOR(i) = f.w;
    }

    // root 1 the liquid root, 3 the vapour root.
    Phase phase(int64_t first, int64_t last, double T, double P, const Composition& x, int root) {
        Phase p;
        p.status = SRK_MIXTURE_PARAMETERS(c, first, last, T, P, x.flat(), p.v_liquid, p.v_vapour, p.a, p.b, p.am,
                                          p.bm, p.flag);
        const double v = root == 1 ? p.v_liquid : p.v_vapour;
        p.fugacity_status =
            SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v, x.flat(), p.a, p.b, p.am, p.bm, p.ln_phi.flat());
        return p;
    }

    // sum x_i ln phi_i of one root: G_res / RT.
    double residual_gibbs(int64_t first, int64_t last, double T, double P, const Composition& x, int root) {
        const Phase p = phase(first, last, T, P, x, root);
        EXPECT_EQ(p.fugacity_status, PROPERTY_DONE);
        double g = 0;
        for (int64_t i = first; i <= last; ++i) g += x(i) * p.ln_phi(i);
        return g;
    }

    // Pressure where the two roots of a pure component have equal fugacity, by bisection in
    // ln P over a bracket where the cubic has three real roots.
    double saturation_pressure(double T, double p_low, double p_high) {
        Composition x{};
        x(1) = 1.0;
        auto difference = [&](double P) {
            const Phase liquid = phase(1, 1, T, P, x, 1);
            const Phase vapour = phase(1, 1, T, P, x, 3);
            EXPECT_EQ(liquid.flag, SRK_THREE_ROOTS) << P;
            return liquid.ln_phi(1) - vapour.ln_phi(1);
        };
        double lo = std::log(p_low), hi = std::log(p_high);
        const bool rising = difference(p_high) > difference(p_low);
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            ((difference(std::exp(mid)) > 0) == rising ? hi : lo) = mid;
        }
        return std::exp(0.5 * (lo + hi));
    }
};


// Reference values from an independent implementation of Soave (1972) with R = 8314.3.
// Methane 0.1 / n-butane 0.9 liquid against 0.8 / 0.2 vapour at 300 K and 2 MPa, k = 0: each
// composition has a single real root, on opposite sides of its pseudo-critical point.
TEST_F(Srk, KValuesOfMethaneAndButane) {
    set_component(1, METHANE);
    set_component(2, N_BUTANE);
    Composition x{}, y{};
    x(1) = 0.1, x(2) = 0.9;
    y(1) = 0.8, y(2) = 0.2;
    const Phase liquid = phase(1, 2, 300.0, 2.0e6, x, 1);
    const Phase vapour = phase(1, 2, 300.0, 2.0e6, y, 3);
    ASSERT_EQ(liquid.fugacity_status, PROPERTY_DONE);
    ASSERT_EQ(vapour.fugacity_status, PROPERTY_DONE);
    EXPECT_EQ(liquid.flag, SRK_ONE_ROOT_LIQUID);
    EXPECT_EQ(vapour.flag, SRK_ONE_ROOT_VAPOUR);
    // Four printed digits.
    EXPECT_NEAR(std::exp(liquid.ln_phi(1) - vapour.ln_phi(1)) / 8.397, 1.0, 1e-4);
    EXPECT_NEAR(std::exp(liquid.ln_phi(2) - vapour.ln_phi(2)) / 0.1858, 1.0, 3e-4);
}

// Saturation pressure by equal fugacity on the liquid and vapour roots; the same independent
// implementation gives n-butane 2.577 bar and propane 10.099 bar at 300 K.
TEST_F(Srk, SaturationPressuresByEqualFugacity) {
    struct Row { Fluid f; double p_bar; double tolerance; const char* name; };
    for (const Row& r : {Row{N_BUTANE, 2.577, 2e-4, "n-butane"}, Row{PROPANE, 10.099, 1e-4, "propane"}}) {
        SCOPED_TRACE(r.name);
        set_component(1, r.f);
        EXPECT_NEAR(saturation_pressure(300.0, 0.5 * r.p_bar * 1e5, 1.5 * r.p_bar * 1e5) / (r.p_bar * 1e5), 1.0,
                    r.tolerance);
    }
}

// The residual enthalpy is -R T^2 sum x_i d(ln phi_i)/dT at fixed P and x: the two routines
// are separate formulas, so they agree only when both are right. Checked on both roots of a
// pure fluid and on a mixture whose interaction matrix has different values in its two
// triangles: both routines must take the same one per pair, the entry below the diagonal (and
// none on it), else the mixture rows disagree by far more than 1e-5.
TEST_F(Srk, ResidualEnthalpyMatchesTheFugacityDerivative) {
    set_component(1, PROPANE);
    set_component(2, METHANE);
    set_component(3, N_BUTANE);
    auto& k = c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS;
    k.fill(MISSING_VALUE);
    k(3, 2) = 0.05;   // the pair's value
    k(2, 3) = 0.40;   // the other triangle: read by neither
    k(2, 1) = 0.02;
    k(1, 2) = -0.3;
    k(2, 2) = 0.7;    // the diagonal: read by neither
    struct Row { int64_t first, last; double P; int root; double x1, x2, x3; const char* why; };
    const Row rows[] = {
        {1, 1, 8.0e5, 1, 1.0, 0.0, 0.0, "propane liquid root"},
        {1, 1, 8.0e5, 3, 1.0, 0.0, 0.0, "propane vapour root"},
        {2, 3, 2.0e6, 1, 0.0, 0.1, 0.9, "methane/butane liquid"},
        {2, 3, 2.0e6, 3, 0.0, 0.8, 0.2, "methane/butane vapour"},
        {1, 3, 1.5e6, 3, 0.3, 0.5, 0.2, "three components"},
    };
    const double T = 300.0, dT = 0.01, R = SRK_GAS_CONSTANT;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Composition x{};
        x(1) = r.x1, x(2) = r.x2, x(3) = r.x3;
        const double dg_dT = (residual_gibbs(r.first, r.last, T + dT, r.P, x, r.root) -
                              residual_gibbs(r.first, r.last, T - dT, r.P, x, r.root)) /
                             (2 * dT);
        const Phase p = phase(r.first, r.last, T, r.P, x, r.root);
        double h_res = 0;
        ASSERT_EQ(SRK_COMPONENT_TERMS(c, r.first, r.last, T, r.P, r.root == 1 ? p.v_liquid : p.v_vapour, x.flat(), h_res),
                  PROPERTY_DONE);
        EXPECT_NEAR(h_res / (-R * T * T * dg_dT), 1.0, 1e-5);
    }
}

// Same reference: propane vapour at 300 K and 5 bar, h - h_ideal = -578.3 kJ/kmol.
TEST_F(Srk, ResidualEnthalpyOfPropaneVapour) {
    set_component(1, PROPANE);
    Composition x{};
    x(1) = 1.0;
    const Phase p = phase(1, 1, 300.0, 5.0e5, x, 3);
    double h_res = 0;
    ASSERT_EQ(SRK_COMPONENT_TERMS(c, 1, 1, 300.0, 5.0e5, p.v_vapour, x.flat(), h_res), PROPERTY_DONE);
    EXPECT_NEAR(h_res / -578.3e3, 1.0, 1e-4);
}

// A component below 1e-10 takes no part in a and b (the sums are bit for bit those without
// it) but still gets its ln phi.
TEST_F(Srk, TraceComponentGetsFugacityOnly) {
    set_component(1, METHANE);
    set_component(2, N_BUTANE);
    set_component(3, PROPANE);
    Composition pair{}, with_trace{};
    pair(1) = with_trace(1) = 0.8;
    pair(2) = with_trace(2) = 0.2;
    with_trace(3) = 5e-11;
    const Phase two = phase(1, 2, 300.0, 2.0e6, pair, 3);
    const Phase three = phase(1, 3, 300.0, 2.0e6, with_trace, 3);
    EXPECT_DOUBLE_EQ(three.a, two.a);
    EXPECT_DOUBLE_EQ(three.b, two.b);
    EXPECT_EQ(three.fugacity_status, PROPERTY_DONE);
    EXPECT_TRUE(std::isfinite(three.ln_phi(3)));
    EXPECT_NE(three.ln_phi(3), 0.0);
}

// No NaN leaves the equation of state: where the formulas have no value (a volume at or below
// the co-volume, a or b not positive, missing constants) the routines refuse and write 0.
TEST_F(Srk, DegenerateInputsAreRefusedWithoutNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row { Fluid second; double k21; double x1; double T, P; const char* why; };
    const Row rows[] = {
        {N_BUTANE, 5.0, 0.5, 300, 2e6, "k above 1 makes the mixture a negative"},
        {N_BUTANE, 0.0, 0.0, 300, 2e6, "no fraction at or above 1e-10: a = b = 0"},
        {{0.0, 3.796e6, 0.2}, 0.0, 0.5, 300, 2e6, "critical temperature 0"},
        {{425.2, 0.0, 0.2}, 0.0, 0.5, 300, 2e6, "critical pressure 0"},
        {{425.2, 3.796e6, nan}, 0.0, 0.5, 300, 2e6, "acentric factor not a number"},
        {N_BUTANE, 0.0, 0.5, 0.0, 2e6, "temperature 0"},
        {N_BUTANE, 0.0, 0.5, 300, 0.0, "pressure 0"},
        {N_BUTANE, 0.0, 0.5, 300, nan, "pressure not a number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        set_component(1, METHANE);
        set_component(2, r.second);
        c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(2, 1) = r.k21;
        Composition x{};
        x(1) = r.x1;
        x(2) = r.x1;
        const Phase p = phase(1, 2, r.T, r.P, x, 1);
        EXPECT_EQ(p.status, PROPERTY_REFUSED);
        EXPECT_EQ(p.fugacity_status, PROPERTY_REFUSED);
        for (double v : {p.v_liquid, p.v_vapour, p.a, p.b, p.ln_phi(1), p.ln_phi(2)}) EXPECT_EQ(v, 0.0);
        double h = nan;
        EXPECT_EQ(SRK_COMPONENT_TERMS(c, 1, 2, r.T, r.P, 0.1, x.flat(), h), PROPERTY_REFUSED);
        EXPECT_EQ(h, 0.0);
    }
}

// Sound parameters with a volume that is no volume of the mixture: the fugacity and the
// residual enthalpy refuse it rather than take the logarithm of a negative number.
TEST_F(Srk, VolumeAtOrBelowTheCovolumeIsRefused) {
    set_component(1, PROPANE);
    Composition x{};
    x(1) = 1.0;
    Phase p = phase(1, 1, 300.0, 5.0e5, x, 3);
    ASSERT_EQ(p.status, PROPERTY_DONE);
    for (double v : {p.b, 0.5 * p.b, 0.0, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(SRK_FUGACITY_COEFFICIENTS(1, 1, 300.0, 5.0e5, v, x.flat(), p.a, p.b, p.am, p.bm, p.ln_phi.flat()),
                  PROPERTY_REFUSED);
        EXPECT_EQ(p.ln_phi(1), 0.0);
        double h = 1.0;
        EXPECT_EQ(SRK_COMPONENT_TERMS(c, 1, 1, 300.0, 5.0e5, v, x.flat(), h), PROPERTY_REFUSED);
        EXPECT_EQ(h, 0.0);
    }
    // A hot gas at low pressure: three real roots, the two smaller ones negative. The vapour
    // root stands; the liquid root is refused.
    set_component(1, {126.2, 3.39e6, 0.037});  // nitrogen at Tr 16
    p = phase(1, 1, 2000.0, 1.0e4, x, 1);
    ASSERT_EQ(p.status, PROPERTY_DONE);
    EXPECT_EQ(p.flag, SRK_THREE_ROOTS);
    EXPECT_LT(p.v_liquid, 0.0);
    EXPECT_EQ(p.fugacity_status, PROPERTY_REFUSED);
    EXPECT_EQ(phase(1, 1, 2000.0, 1.0e4, x, 3).fugacity_status, PROPERTY_DONE);
}



// The forms on the caller's constants give exactly what the package's forms give on the same
// constants: here a methane / n-butane vapour with a pair coefficient in the lower triangle.
TEST_F(Srk, CallerConstantsGiveThePackageNumbers) {
    set_component(1, METHANE);
    set_component(2, N_BUTANE);
    c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(2, 1) = 0.023;
    Composition x{};
    x(1) = 0.7;
    x(2) = 0.3;
    const SrkConstants own{c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T,
                           c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_P,
                           c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_ACENTRIC_FACTOR,
                           c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS};
    Phase p, q;
    ASSERT_EQ(SRK_MIXTURE_PARAMETERS(c, 1, 2, 350.0, 3.0e6, x.flat(), p.v_liquid, p.v_vapour, p.a, p.b, p.am, p.bm,
                                     p.flag),
              PROPERTY_DONE);
    ASSERT_EQ(SRK_MIXTURE_PARAMETERS(own, 1, 2, 350.0, 3.0e6, x.flat(), q.v_liquid, q.v_vapour, q.a, q.b, q.am, q.bm,
                                     q.flag),
              PROPERTY_DONE);
    EXPECT_EQ(p.v_vapour, q.v_vapour);
    EXPECT_EQ(p.a, q.a);
    EXPECT_EQ(p.am(1, 2), q.am(1, 2));
    double h_package = 0, h_own = 0;
    ASSERT_EQ(SRK_COMPONENT_TERMS(c, 1, 2, 350.0, 3.0e6, p.v_vapour, x.flat(), h_package), PROPERTY_DONE);
    ASSERT_EQ(SRK_COMPONENT_TERMS(own, 1, 2, 350.0, 3.0e6, p.v_vapour, x.flat(), h_own), PROPERTY_DONE);
    EXPECT_EQ(h_package, h_own);
    EXPECT_NE(h_package, 0.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
