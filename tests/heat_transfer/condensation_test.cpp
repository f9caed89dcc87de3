// In-tube condensation: the falling-film forms against Nusselt's film and Chun and Seban, the
// universal-profile annular film, the film coefficient by inclination, and the condensation
// driver with superheat, wet wall, gas-film correction and the interface method's fallback.
#include "core/heat_transfer/condensation_driver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "core/base/error.h"
#include "core/core.h"
#include "core/heat_transfer/film_condensation.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/set_interpolation.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"
#include "properties/record_fixture.h"
#include "scan_steps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A light hydrocarbon condensate: rho 600, cp 2500, mu 2e-4, k 0.1, sigma 0.012; Pr 5.
StepPropertyVector liquid(double sigma = 0.012, double mu = 2.0e-4, double cp = 2500.0) {
    StepPropertyVector p{};
    p(PROP_LIQUID_DENSITY) = 600.0;
    p(PROP_LIQUID_CP) = cp;
    p(PROP_LIQUID_VISCOSITY) = mu;
    p(PROP_LIQUID_CONDUCTIVITY) = 0.1;
    p(PROP_SURFACE_TENSION) = sigma;
    p(PROP_LATENT_HEAT) = 3.0e5;
    p(PROP_VAPOUR_DENSITY) = 10.0;
    p(PROP_VAPOUR_CP) = 1800.0;
    p(PROP_VAPOUR_VISCOSITY) = 9.0e-6;
    p(PROP_DHDX) = 3.0e5;
    return p;
}

constexpr double D = 0.02;
// The flow whose film Reynolds number, formed as the routine forms it, is Re or just below it.
double W_of_Re(double Re, const StepPropertyVector& p) {
    const double mu = p(PROP_LIQUID_VISCOSITY);
    double W = Re * 3.14159 * D * mu / 4.0;
    while (4.0 * W / (3.14159 * D) / mu > Re) W = std::nextafter(W, 0.0);
    return W;
}
double Lambda(const StepPropertyVector& p) {
    return std::cbrt(std::pow(p(PROP_LIQUID_VISCOSITY) / p(PROP_LIQUID_DENSITY), 2) / 9.807);
}

// Laminar: Nusselt's film of thickness (3 mu Gamma / (rho^2 g))^(1/3) gives h = k / delta, that is
// Nu = (3 Re / 4)^(-1/3) = 1.10064 Re^(-1/3): the form's 1.1 is within 0.06 %. Turbulent: Chun and
// Seban's 0.0038 Re^0.4 Pr^0.65.
TEST(FilmCondensationForms, LaminarAndTurbulentAgainstTheirSources) {
    const StepPropertyVector p = liquid();
    for (double Re : {1.0, 10.0, 30.0}) {
        const double W = W_of_Re(Re, p);
        const double Gamma = W / (3.14159 * D);
        const double delta = std::cbrt(3.0 * 2.0e-4 * Gamma / (600.0 * 600.0 * 9.807));
        EXPECT_NEAR(FILM_CONDENSATION_FORMS(W, D, p, 1), 0.1 / delta, 6e-4 * 0.1 / delta) << Re;
    }
    const double Re = 20000.0, W = W_of_Re(Re, p);
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W, D, p, 1), 0.0038 * std::pow(Re, 0.4) * std::pow(5.0, 0.65) * 0.1 / Lambda(p),
                1e-9);
    EXPECT_EQ(FILM_CONDENSATION_FORMS(0.9e-6, D, p, 1), 1.0e6);
    EXPECT_EQ(FILM_CONDENSATION_FORMS(0.0, D, p, 4), 1.0e6);
    EXPECT_THROW(FILM_CONDENSATION_FORMS(0.01, D, p, 2), CoreError);
}

// Bands of form 1: Re 30 is laminar, above it 0.756 Re^-0.22 up to the onset of waves, then the
// onset value held across the wavy band; without a surface tension the bounds come from Pr.
TEST(FilmCondensationForms, WavyBandAndItsBounds) {
    const StepPropertyVector p = liquid();
    const double k_L = 0.1 / Lambda(p);
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(30.0, p), D, p, 1), 1.1 * std::pow(30.0, -1.0 / 3.0) * k_L, 1e-9);
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(30.0001, p), D, p, 1), 0.756 * std::pow(30.0001, -0.22) * k_L, 1e-9);
    // Ka = mu^4 g / (rho sigma^3): Re_w1 = 4.98 Ka^-0.2, Re_w2 = 230800 Ka^0.11 Pr^-1.625.
    const double Ka = std::pow(2.0e-4, 4) * 9.807 / (600.0 * std::pow(0.012, 3));
    const double Re_w1 = 4.98 * std::pow(Ka, -0.2), Re_w2 = 230800.0 * std::pow(Ka, 0.11) * std::pow(5.0, -1.625);
    // Here Re_w1 726.6, Re_w2 1089 and the turbulent onset 941.1 beyond Re_w1: a wavy band.
    ASSERT_GT(Re_w1, 40.0);
    ASSERT_GT(5100.0 * std::pow(5.0, -1.05), Re_w1);
    const double held = 0.756 * std::pow(Re_w1, -0.22) * k_L;
    for (double f : {1.0001, 0.5 * (1.0 + Re_w2 / Re_w1), Re_w2 / Re_w1 * (1.0 - 1e-9)})
        EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(Re_w1 * f, p), D, p, 1), held, 1e-9 * held) << f;
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(Re_w2 * 1.01, p), D, p, 1),
                0.0038 * std::pow(Re_w2 * 1.01, 0.4) * std::pow(5.0, 0.65) * k_L, 1e-9);
    // sigma at 1e-6: Re_w1 = 2460 Pr^-0.65 (864) below Re_t = 5100 Pr^-1.05 (941), waves up to
    // 7663 Pr^-1.267 (997).
    const StepPropertyVector q = liquid(1.0e-6);
    const double w1 = 2460.0 * std::pow(5.0, -0.65), w2 = 7663.0 * std::pow(5.0, -1.267);
    const double held_pr = 0.756 * std::pow(w1, -0.22) * k_L;
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(0.5 * (w1 + w2), q), D, q, 1), held_pr, 1e-9 * held_pr);
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(1.01 * w2, q), D, q, 1),
                0.0038 * std::pow(1.01 * w2, 0.4) * std::pow(5.0, 0.65) * k_L, 1e-9);
}

// A viscous condensate (Pr 200): 5100 Pr^-1.05 falls below 40 and becomes 40, not above Re_w1
// (held at 40 too): the film goes turbulent at Re 40 without a wavy band.
TEST(FilmCondensationForms, HighPrandtlGoesTurbulentAtForty) {
    const StepPropertyVector p = liquid(0.012, 8.0e-3, 2500.0);  // Pr 200
    const double k_L = 0.1 / Lambda(p);
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(40.0, p), D, p, 1), 0.756 * std::pow(40.0, -0.22) * k_L, 1e-9);
    EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(41.0, p), D, p, 1),
                0.0038 * std::pow(41.0, 0.4) * std::pow(200.0, 0.65) * k_L, 1e-9);
}

// Form 4 by film thickness: the laminar default 1.88 k / delta_1 whatever Pr; Re' 400 takes the
// n 1.2 band and 800 the n 0.9333 band.
TEST(FilmCondensationForms, ThicknessForm) {
    for (double cp : {2500.0, 250.0}) {
        const StepPropertyVector p = liquid(0.012, 2.0e-4, cp);
        const double Re = 40.0, d1 = 0.91 * Lambda(p) * std::cbrt(Re);
        EXPECT_NEAR(FILM_CONDENSATION_FORMS(W_of_Re(Re, p), D, p, 4), 1.88 * 0.1 / d1, 1e-9) << cp;
    }
    const StepPropertyVector p = liquid();
    struct Band {
        double Rr, C, n;
        bool thick;
    };
    const double Pr = 5.0;
    for (const Band& b : {Band{300.0, 0.0614, 0.5333, false}, Band{400.0, 0.00105, 1.2, true},
                          Band{799.0, 0.00105, 1.2, true}, Band{800.0, 0.00621, 0.9333, true}}) {
        const double Re = 4.0 * b.Rr;
        const double delta = b.thick ? 0.2077 * Lambda(p) * std::pow(Re, 0.5333) : 0.91 * Lambda(p) * std::cbrt(Re);
        const double W = W_of_Re(Re, p);
        EXPECT_NEAR(FILM_CONDENSATION_FORMS(W, D, p, 4),
                    0.1 / delta * b.C * std::pow(b.Rr, b.n) * std::pow(Pr, 0.344),
                    1e-6 * 0.1 / delta * b.C * std::pow(b.Rr, b.n) * std::pow(Pr, 0.344))
            << b.Rr;
    }
}

// Universal profile: the delta+ forms meet at Re_l 50 (5.0000 / 5.0003) and 1483 (30.005 /
// 30.004); T+ is continuous at delta+ 5 (5 Pr) and 30.
TEST(AnnularFilmCondensation, ProfileJoins) {
    const double Pr = 3.0, cp = 2000.0, rho = 700.0, tau = 20.0;
    const double s = cp * std::sqrt(tau * rho);
    auto Tplus = [&](double Re) { return s / ANNULAR_FILM_CONDENSATION(Re, Pr, cp, rho, tau); };
    EXPECT_NEAR(0.7071 * std::sqrt(50.0), 5.0000, 5e-5);
    EXPECT_NEAR(0.6323 * std::pow(50.0, 0.5286), 5.0003, 5e-5);
    EXPECT_NEAR(0.6323 * std::pow(1483.0, 0.5286), 30.005, 5e-4);
    EXPECT_NEAR(0.0504 * std::pow(1483.0, 0.875), 30.004, 5e-4);
    // At Re_l 50 the linear form delta+ Pr gives 5 Pr.
    EXPECT_NEAR(Tplus(50.0), 0.7071 * std::sqrt(50.0) * Pr, 1e-9);
    EXPECT_NEAR(Tplus(50.0), 5.0 * Pr, 1e-3);
    // Just either side of Re_l 50 and 1483 the temperature moves only with delta+.
    EXPECT_NEAR(Tplus(50.0), Tplus(50.0 + 1e-9), 3.0 * Pr * 1e-3);
    EXPECT_NEAR(Tplus(1483.0), Tplus(1483.0 + 1e-9), 1e-3);
    const double mid30 = 5.0 * (Pr + std::log(Pr * (0.2 * 30.0 - 1.0) + 1.0));
    const double top30 = 5.0 * (Pr + std::log(5.0 * Pr + 1.0));
    EXPECT_NEAR(mid30, top30, 1e-12) << "the two forms meet at delta+ 30";
}

class AnnularCondensationTest : public CoreTest {
protected:
    StepPropertyVector p = liquid();
    CondensingResults r{};
    int64_t strat = -1;
    double dpdz = -200.0;
    void run(double theta, double x, double W = 0.05, int64_t reflux = 0, double x_ref = 0.0, double q = 2.0e4) {
        r.fill(0.0);
        ANNULAR_CONDENSATION(c, 330.0, 320.0, W, q, x, p, dpdz, D, theta, x_ref, reflux, r, strat);
    }
};

// 5 degrees is horizontal, 85 vertical, 45 the even blend of the two.
TEST_F(AnnularCondensationTest, InclinationStates) {
    run(45.0, 0.5);
    EXPECT_NEAR(r(2), 0.5 * r(3) + 0.5 * r(4), 1e-9 * r(2));
    EXPECT_EQ(strat, 1);
    const CondensingResults inclined = r;
    run(5.0, 0.5);
    EXPECT_NEAR(r(2), inclined(3), 1e-9 * r(2)) << "h_horiz of the inclined form";
    run(85.0, 0.5);
    EXPECT_NEAR(r(2), inclined(4), 1e-9 * r(2)) << "h_vert";
    EXPECT_NEAR(r(2), std::hypot(r(3), r(4)), 1e-9 * r(2));
    EXPECT_EQ(strat, 0);
}

// Horizontal with x' at 1 - 1e-5: beta 1, no stratification test, h_top alone.
TEST_F(AnnularCondensationTest, DryTopOnly) {
    run(0.0, 1.0 - 1.0e-5);
    EXPECT_EQ(strat, 0);
    EXPECT_EQ(r(4), 0.0);
    EXPECT_EQ(r(2), r(3));
    EXPECT_GT(r(3), 0.0);
}

// A liquid Reynolds number below 1e-5 takes beta = 0.27 Re_v^0.1 (value 2 = beta h_top +
// (1 - beta) h_a1).
TEST_F(AnnularCondensationTest, ThinLiquidBeta) {
    const double W = 1.0e-9, x = 0.99;
    run(0.0, x, W);
    const double G = W / (0.7854 * D * D);
    const double Re_l = (1.0 - x) * G * D / 2.0e-4, Re_v = x * G * D / 9.0e-6;
    ASSERT_LT(Re_l, 1.0e-5);
    const double beta = 0.27 * std::pow(Re_v, 0.1);
    EXPECT_NEAR((r(2) - r(4)) / (r(3) - r(4)), beta, 1e-9);
}

// A horizontal film scanned to quality 1: the wet form's annular coefficient grew as (1 - x)^-1/2
// (its liquid Reynolds number to 0) and then fell at 1 - 1e-5 to the vapour-only form, 30 % below
// (a march whose first wet step sat there cycled). Between 0.99 and 1 the coefficient now stays
// between its values at the two ends and meets each without a step; at and below 0.99 it is the
// wet form as it stood.
TEST_F(AnnularCondensationTest, WetFilmMeetsTheVapourOnlyFormAsTheLastLiquidGoes) {
    run(0.0, 0.99);
    const double wet = r(2);
    run(0.0, 1.0 - 1.0e-5);
    const double dry = r(2);
    std::vector<double> h;
    for (int i = 0; i <= 200; ++i) {
        run(0.0, 0.98 + 1.0e-4 * i);
        h.push_back(r(2));
        if (i >= 100) {
            EXPECT_GE(r(2), std::min(wet, dry) * (1.0 - 1e-12)) << i;
            EXPECT_LE(r(2), std::max(wet, dry) * (1.0 + 1e-12)) << i;
        }
    }
    expect_no_jump(h, 0.98, 1.0e-4, 1.0e-6);
    run(0.0, 1.0 - 2.0e-5);
    EXPECT_NEAR(r(2), dry, 1e-5 * dry);
    EXPECT_EQ(strat, 0) << "the vapour-only end has no stratified film";
    run(0.0, 0.989);
    EXPECT_EQ(strat, 1);
}

// The shear enhancement's onset (shear parameter 416.66, near a film difference of 2.9 K for this
// liquid): the enhancement K = h_top dT^1/4 / (its plain value) starts at 1 with no step and no
// infinite slope, and never falls. Switched on at 416.7 it stepped by 4.7 % at this Prandtl number.
TEST_F(AnnularCondensationTest, ShearEnhancementStartsWithoutAStep) {
    const StepPropertyVector q = liquid(0.012, 2.0e-4, 1.5e6);
    auto scaled = [&](double dT) {
        ANNULAR_CONDENSATION(c, 330.0, 330.0 - dT, 0.05, 2.0e4, 0.5, q, dpdz, D, 0.0, 0.0, 0, r, strat);
        return r(3) * std::pow(dT, 0.25);
    };
    const double plain = scaled(2.5);
    EXPECT_NEAR(scaled(2.7), plain, 1e-12 * plain) << "no enhancement below the onset";
    std::vector<double> K;
    for (int i = 0; i <= 1000; ++i) {
        K.push_back(scaled(2.85 + 2.0e-4 * i) / plain);
        if (i > 0) EXPECT_GE(K[i], K[i - 1] - 1e-12) << i;
    }
    expect_no_jump(K, 2.85, 2.0e-4, 1.0e-6);
    EXPECT_NEAR(K.front(), 1.0, 1e-12);
    EXPECT_GT(K.back(), 1.2) << "past the onset the enhancement is under way";
}

// A vertical reflux step: no annular term, value 2 = the falling film of max(0.001, x'' - x_ref) W.
TEST_F(AnnularCondensationTest, VerticalReflux) {
    run(90.0, 0.6, 0.05, 1, 0.2);
    EXPECT_EQ(r(4), 0.0);
    EXPECT_NEAR(r(2), FILM_CONDENSATION_FORMS(0.4 * 0.05, D, p, 1), 1e-9 * r(2));
    run(90.0, 0.6, 0.05, 1, 0.9);
    EXPECT_NEAR(r(2), FILM_CONDENSATION_FORMS(0.001 * 0.05, D, p, 1), 1e-9 * r(2));
}

// The top film's shear enhancement of a liquid of Prandtl number 3000 (a liquid near its critical
// point), scanned over the film's temperature difference from 3 K (shear parameter about 430, just
// past the enhancement's onset) to 20 K (about 2900): its coefficient moves by no step larger than
// twice the larger of those beside it, and equals that of Pr = 1000, where the enhancement's
// Prandtl term is held (cp enters the top film through Pr alone). Unheld, the term's denominator
// vanished near a difference of 6.9 K, and the coefficient ran to its cap of 1e5 there and back to
// the plain film beside it.
TEST_F(AnnularCondensationTest, ShearEnhancementContinuousAtHighPrandtl) {
    auto top = [&](double cp, double T_w) {
        const StepPropertyVector q = liquid(0.012, 2.0e-4, cp);
        ANNULAR_CONDENSATION(c, 330.0, T_w, 0.05, 2.0e4, 0.5, q, dpdz, D, 0.0, 0.0, 0, r, strat);
        return r(3);
    };
    std::vector<double> h;
    for (int i = 0; i <= 340; ++i) {
        const double T_w = 327.0 - 0.05 * i;
        h.push_back(top(1.5e6, T_w));
        EXPECT_NEAR(h.back(), top(5.0e5, T_w), 1e-12 * h.back()) << T_w;
    }
    expect_no_jump(h, 327.0, -0.05, 1.0e-6);
    EXPECT_LT(*std::max_element(h.begin(), h.end()), 1.0e4);
}

// A suction parameter of 85 or more counts event 19 once and leaves the shear uncorrected.
TEST_F(AnnularCondensationTest, SuctionLimit) {
    RESET_CALC_EVENTS(c);
    dpdz = -1.0e-3;
    run(90.0, 0.5, 0.05, 0, 0.0, 1.0e6);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(19), 1);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(2, 19), 0.001);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(3, 19), 85.0);
    const double G = 0.05 / (0.7854 * D * D);
    const double tau = -0.25 * D * dpdz;
    EXPECT_NEAR(r(4), ANNULAR_FILM_CONDENSATION(0.5 * G * D / 2.0e-4, 5.0, 2500.0, 600.0, tau), 1e-12);
}

// ---------------------------------------------------------------------------------------------
// The driver. A two-phase step in a vertical tube of 20 mm bore and 25 mm outside diameter.
class CondensationDriverTest : public CoreTest {
protected:
    StepPropertyVector p = liquid();
    CondensationOptions options{};
    CondensingResults r{};
    double T_i = 330.0, T_w = 320.0, psi = -1.0;
    int64_t strat = -1, status = -1;
    double h_v = 150.0, K_o = 600.0, h_c = 900.0, T_c = 300.0;
    double W = 0.05, dpdz = -200.0;
    double closing = 0.0, h_one = 0.0, surface_share = 1.0, dew_closing = 0.0;
    Holding<CondensationHeldValues> held;

    void SetUp() override {
        p(PROP_DEW_TEMPERATURE) = 350.0;
        p(PROP_BUBBLE_TEMPERATURE) = 330.0;
        p(PROP_PRESSURE) = 1.0e5;
        p(PROP_VAPOUR_CONDUCTIVITY) = 0.02;
        RESET_CALC_EVENTS(c);
    }
    void run(double T_b, double x, int64_t mode = CONDENSE_INCLINED_OR_VERTICAL, int64_t JWDTSQ = 2,
             double theta = 90.0, double Ti = 330.0, double Tw = 320.0) {
        p(PROP_TEMPERATURE) = T_b;
        p(PROP_QUALITY) = x;
        T_i = Ti, T_w = Tw;
        r.fill(-7.0);
        CONDENSATION_WITH_NONCONDENSABLES(
            c, {.T_b = T_b, .x = x, .T_i = T_i, .T_w = T_w, .T_c = T_c, .q = 2.0e4, .mode = mode, .JWDTSQ = JWDTSQ,
                .options = options, .x_ref = 0.0, .W = W, .d_o = 0.025, .d_i = D, .theta = theta, .dpdz = dpdz,
                .h_v = h_v, .K_o = K_o, .h_c = h_c, .psi = psi, .prop = p, .results = r, .strat = strat,
                .status = status, .held = held, .closing_share = closing, .h_one = h_one,
                .dew_closing_share = dew_closing, .surface_share = surface_share});
    }
    CondensingResults film(double x) {
        CondensingResults f{};
        double Ti = T_i, Tw = T_w;
        int64_t s = 0;
        ANNULAR_CONDENSATION(c, Ti, Tw, 0.05, 2.0e4, x, p, -200.0, D, 90.0, 0.0, 0, f, s);
        return f;
    }
};

// A pure vapour (dT/dh 0): no gas resistance, h_eff = h_f, value 5 as it came.
TEST_F(CondensationDriverTest, PureVapour) {
    run(345.0, 0.5);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(r(1), r(2), 1e-9 * r(2));
    EXPECT_NEAR(r(2), film(0.5)(2), 1e-9 * r(2));
    EXPECT_EQ(r(5), -7.0);
    EXPECT_EQ(psi, 0.0);
}

// Phases about to become one: the share of the one-phase coefficient rises from 0 where the vapour
// is 0.4 as dense as the liquid to 1 where the two are one, smoothly at both ends (either density
// over the other); the saturated form goes over to the one-phase coefficient by that share, its
// resistance blended, and the superheated form stays as it is.
TEST_F(CondensationDriverTest, ClosingPhasesGoOverToTheOnePhaseCoefficient) {
    EXPECT_EQ(CLOSING_PHASES_SHARE(500.0, 100.0), 0.0);
    EXPECT_EQ(CLOSING_PHASES_SHARE(500.0, 200.0), 0.0);
    EXPECT_LT(CLOSING_PHASES_SHARE(500.0, 200.01), 1.0e-12);
    EXPECT_NEAR(CLOSING_PHASES_SHARE(500.0, 350.0), 0.5, 1e-12);
    EXPECT_NEAR(CLOSING_PHASES_SHARE(350.0, 500.0), 0.5, 1e-12);
    EXPECT_GT(CLOSING_PHASES_SHARE(500.0, 499.99), 1.0 - 1.0e-12);
    EXPECT_EQ(CLOSING_PHASES_SHARE(500.0, 500.0), 1.0);
    EXPECT_EQ(CLOSING_PHASES_SHARE(0.0, 500.0), 0.0);
    EXPECT_EQ(CLOSING_PHASES_SHARE(500.0, -1.0), 0.0);

    p(PROP_DTDH) = 2.0e-4;  // a mixture: the gas resistance takes part
    h_one = 2000.0;
    const struct {
        double T_b, x;
        int64_t JWDTSQ;
    } states[] = {{345.0, 0.5, 2}, {340.0, 0.1, 2}, {349.0, 0.9, 1}};
    for (const auto& s : states) {
        SCOPED_TRACE("x " + std::to_string(s.x));
        closing = 0.0;
        run(s.T_b, s.x, CONDENSE_INCLINED_OR_VERTICAL, s.JWDTSQ);
        const double h_condensing = r(1), h_film = r(2);
        ASSERT_GT(h_condensing, 0.0);
        closing = 0.25;
        run(s.T_b, s.x, CONDENSE_INCLINED_OR_VERTICAL, s.JWDTSQ);
        EXPECT_NEAR(r(1), 1.0 / (0.75 / h_condensing + 0.25 / h_one), 1e-9 * r(1));
        EXPECT_EQ(r(2), h_film) << "the film's own coefficient stays the film's";
        closing = 1.0;
        run(s.T_b, s.x, CONDENSE_INCLINED_OR_VERTICAL, s.JWDTSQ);
        EXPECT_NEAR(r(1), h_one, 1e-9 * h_one);
    }
    // 5 K superheated with a warm wall: the vapour's own coefficient, shares or none.
    K_o = 10.0;
    closing = 1.0;
    run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);
    EXPECT_NEAR(r(1), h_v, 1e-9 * h_v);
}

// Superheat: 0.1 K above the dew point is not superheated; 5 K above with a warm wall gives the
// vapour coefficient and value 2 = 0; with a cold wall and the wet-wall switch the film form at
// x' 0.98 and the blend.
TEST_F(CondensationDriverTest, Superheat) {
    double T_b = 350.1;
    while (T_b - 350.0 > 0.1) T_b = std::nextafter(T_b, 0.0);
    run(T_b, 1.0);
    EXPECT_GT(r(2), 0.0);
    EXPECT_LT(r(2), 1.0e20) << "a film form was evaluated";

    K_o = 10.0;  // T_b* = 350 + 50 K_o / h_v = 353.3 K, below T_b: the wall stays above the dew point
    run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);
    EXPECT_EQ(r(1), h_v);
    EXPECT_EQ(r(2), 0.0);

    K_o = 600.0;  // T_b* = 550 K: a wet wall
    run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);
    const double h_f = film(0.98)(2);
    EXPECT_NEAR(r(2), h_f, 1e-9 * h_f);
    const double f = std::min(1.0, h_v * 5.0 / (K_o * 50.0));
    const double blend = 1.0 / ((1.0 - f) / h_f + f / h_v);
    EXPECT_NEAR(r(1), blend, 1e-9 * blend);
    EXPECT_NEAR(r(5), 1.0 / (1.0 / blend - 1.0 / h_f), 1e-6 * r(5));
    run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 2);
    EXPECT_EQ(r(1), h_v) << "a dry wall";
    EXPECT_EQ(r(2), 0.0);
}

// A vapour scanned across 0.1 K above its dew point, where the superheated form takes over from
// the saturated one: on a wet wall (the film at x' 0.98 blended with h_v), a dry wall (h_v alone)
// and a wall too warm to wet. Steps of 0.0025 K: no step in value 1 or value 5 larger than twice
// the larger of the steps beside it (and 1e-6 of the value). At the band's foot the saturated
// form alone, 1 / (1/h_f(x = 1) + R_g) with R_g = 1/value 5; at its head the superheated alone.
// Switched at one temperature, the dry wall's coefficient fell from the film's to h_v at once.
TEST_F(CondensationDriverTest, NoJumpWhereTheVapourTurnsSuperheated) {
    struct Case {
        const char* wall;
        int64_t JWDTSQ;
        double K_o;  // 0.2: T_b* = 350.07 K, the wall stays above the dew point
        bool wet;
    };
    p(PROP_DTDH) = 1.0 / 1800.0;
    for (const Case& k :
         {Case{"wet", 1, 600.0, true}, Case{"dry", 2, 600.0, false}, Case{"too warm to wet", 1, 0.2, false}}) {
        SCOPED_TRACE(k.wall);
        K_o = k.K_o;
        std::vector<double> h, v5;
        for (int i = 0; i <= 200; ++i) {
            run(349.95 + 0.0025 * i, 1.0, CONDENSE_INCLINED_OR_VERTICAL, k.JWDTSQ);
            h.push_back(r(1));
            v5.push_back(r(5));
        }
        expect_no_jump(h, 349.95, 0.0025, 1.0e-6);
        expect_no_jump(v5, 349.95, 0.0025, 1.0e-6);
        run(350.1 - 1e-9, 1.0, CONDENSE_INCLINED_OR_VERTICAL, k.JWDTSQ);
        const double h_f = film(1.0)(2);
        EXPECT_NEAR(r(1), 1.0 / (1.0 / h_f + 1.0 / r(5)), 1e-9 * r(1));
        run(350.3, 1.0, CONDENSE_INCLINED_OR_VERTICAL, k.JWDTSQ);
        if (!k.wet) {
            EXPECT_EQ(r(1), h_v);
            EXPECT_EQ(r(2), 0.0);
        } else {
            const double h_f98 = film(0.98)(2);
            EXPECT_NEAR(r(2), h_f98, 1e-9 * h_f98);
        }
    }
}

// A pure vapour near its critical point on a wet wall: the superheated form's film goes over to
// the one-phase coefficient by the same share as the saturated form, so the two meet across the
// band above the dew point (within the 2 % between the film at x' 0.98 and at x = 1);
// the gas-side value 5 keeps the film's own resistance. A mixture's film and gas film go over
// together by that share. Before, the pure vapour's superheated form kept the bare film and the
// coefficient stepped by the share's part of the way within 0.2 K; a mixture's kept its film and
// gas film whole, a fifth to a third of the one-phase coefficient where its split closed.
// The mixture's share is also that of the phases at its dew point, where they are the nearer.
TEST_F(CondensationDriverTest, PureWetWallMeetsTheClosingSaturatedForm) {
    K_o = 600.0;  // a wet wall
    h_one = 400.0;
    for (const double dTdh : {0.0, 1.0 / 1800.0}) {
        SCOPED_TRACE(dTdh == 0.0 ? "pure" : "mixture");
        p(PROP_DTDH) = dTdh;
        closing = 0.0;
        run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);
        const double bare = r(1), v5 = r(5);
        dew_closing = 0.5;
        run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);
        const double by_dew = r(1);
        dew_closing = 0.0;
        closing = 0.5;
        run(355.0, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);
        EXPECT_NEAR(r(5), v5, 1e-9 * v5);
        // A mixture's vapour condenses at its dew point: the phases there give it the same share.
        // A pure vapour's own share stands.
        EXPECT_NEAR(by_dew, dTdh > 0.0 ? r(1) : bare, 1e-9 * r(1));
        const double f = h_v * 5.0 / (K_o * 50.0);
        if (dTdh > 0.0) {
            // The film with its gas film, as the bare form holds them in series with the vapour.
            const double U1 = (1.0 - f) / (1.0 / bare - f / h_v);
            const double U = 1.0 / (0.5 / U1 + 0.5 / h_one);
            EXPECT_NEAR(r(1), 1.0 / ((1.0 - f) / U + f / h_v), 1e-9 * r(1));
            continue;
        }
        const double h_f = film(0.98)(2);
        const double U = 1.0 / (0.5 / h_f + 0.5 / h_one);
        EXPECT_NEAR(r(1), 1.0 / ((1.0 - f) / U + f / h_v), 1e-9 * r(1));
        run(350.3, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);  // the band's head: the superheated form alone
        const double superheated = r(1);
        const double f_head = h_v * 0.3 / (K_o * 50.0);
        const double bare_head = 1.0 / ((1.0 - f_head) / h_f + f_head / h_v);
        run(350.1 - 1e-9, 1.0, CONDENSE_INCLINED_OR_VERTICAL, 1);  // its foot: the saturated form alone
        EXPECT_NEAR(superheated / r(1), 1.0, 0.025);
        EXPECT_GT(bare_head / r(1), 1.5) << "the bare film at the head stood well apart";
    }
}

// As the phases close the condensing coefficient h_1 outgrows the gas-side value h_5, and the
// passes' surface (the flux over h_5 below the bulk, the wall the flux over h_1) would lie below
// the wall at their fixed point. The share of that distance the forms read keeps the surface read
// a tenth of the bulk-to-wall distance off the wall there: share h_1 / h_5 = 0.9 (by hand), 1 where
// the surface lies well above the wall, without a closing share or without both values, and it
// takes over smoothly across the first hundredth of the closing share (smootherstep(0.5) = 0.5).
TEST_F(CondensationDriverTest, TheSurfaceReadStaysOffTheWallAsThePhasesClose) {
    const struct {
        double h_1, h_5, closing, share;
    } rows[] = {
        {500.0, 400.0, 0.0, 1.0},   {500.0, 250.0, 0.3, 0.45}, {500.0, 500.0, 1.0, 0.9},
        {400.0, 500.0, 0.3, 1.0},   {500.0, 250.0, 0.005, 0.725}, {0.0, 250.0, 0.3, 1.0},
        {500.0, -7.0, 0.3, 1.0},    {450.0, 500.0, 0.3, 1.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.h_1) + " " + std::to_string(row.h_5) + " " + std::to_string(row.closing));
        const double share = CONDENSATE_SURFACE_SHARE(row.h_1, row.h_5, row.closing);
        EXPECT_NEAR(share, row.share, 1e-12);
        if (row.closing >= 0.01 && row.h_5 > 0.0 && row.h_1 > row.h_5)
            EXPECT_NEAR(share * row.h_1 / row.h_5, 0.9, 1e-12);
    }
    // The missing marker (as the tube side's outside reference scales it) that the saturated form
    // leaves where its gas side has no resistance: the surface is read at the bulk, not at the
    // passes' estimate, which they leave unmoved without a gas-side value.
    for (const double h_5 : {MISSING_VALUE, MISSING_VALUE * 0.834})
        EXPECT_LT(CONDENSATE_SURFACE_SHARE(500.0, h_5, 1.0), 1.0e-20) << h_5;
    // The forms read the surface at the share of its distance from the bulk and the passes get
    // their own estimate back: handed 318 K (below the 320 K wall) with share 0.4, the forms read
    // 345 - 0.4 * 27 = 334.2 K, as a surface of 334.2 K handed with share 1 does, and nothing is
    // reset. With share 1 the estimate below the wall is reset to the middle, 332.5 K, as before.
    // A pure vapour has no gas side: the share is not read, its surface sits at its saturation.
    p(PROP_DTDH) = 2.0e-4;
    closing = 0.25;
    h_one = 2000.0;
    surface_share = 1.0;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 334.2);
    const CondensingResults direct = r;
    EXPECT_DOUBLE_EQ(T_i, 334.2);
    surface_share = 0.4;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 318.0);
    EXPECT_EQ(T_i, 318.0);
    for (int64_t k = 1; k <= 5; ++k) EXPECT_NEAR(r(k), direct(k), 1e-9 * std::abs(direct(k))) << k;
    surface_share = 1.0;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 318.0);
    EXPECT_DOUBLE_EQ(T_i, 332.5);
    p(PROP_DTDH) = 0.0;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 330.0);
    const CondensingResults pure = r;
    surface_share = 0.4;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 330.0);
    for (int64_t k = 1; k <= 2; ++k) EXPECT_EQ(r(k), pure(k)) << k;
    EXPECT_EQ(T_i, 345.0) << "a pure vapour's surface at its saturation, share or none";
}

// Gas-film correction with an incondensable in the stream: B = e - 1 gives phi 1 and
// C_g = 1 / (e - 1) = 0.581977; value 5 = h_v C_g / Z. phi at 85 or more: event 19 and 0.1.
TEST_F(CondensationDriverTest, GasFilmCorrection) {
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(1) = 2;
    c.COMPONENT_CURVE_STORE.STREAM_COMPONENT_FLAGS(2, 1) = 1;
    const double x = 0.5, dTdh = 2.0e-4;
    p(PROP_DTDH) = dTdh;
    p(PROP_PACKAGE_PRODUCT) = 0.0;
    const double Z = x * 1800.0 * dTdh;  // 0.18
    // T_b' - T_i = 340 - 330 = 10 K; B = (cp_v / dhdx) 10 / Z = e - 1.
    p(PROP_DHDX) = 1800.0 * 10.0 / (Z + 1.0e-10) / (std::exp(1.0) - 1.0);
    run(340.0, x);
    const double C_g = r(5) * Z / h_v;
    EXPECT_NEAR(C_g, 0.581977, 5e-7);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(19), 0);
    p(PROP_PACKAGE_PRODUCT) = 1.0e45;  // B beyond e^85
    run(340.0, x);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(19), 1);
    EXPECT_NEAR(r(5) * Z / h_v, 0.1, 1e-12);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(1, 19), 1.0e-5);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(4, 19), 0.1);
}

// A stream with an incondensable component keeps its whole gas-side resistance however little its
// split glides over its latent heat (dT/dh times dh/dx, 0.005 K to 0.5 K, across the band where a
// condensable trace goes over to one temperature): B = e - 1 at each (the surface handed in
// (e - 1) Z dhdx / cp_v below the bulk) gives C_g = 1 / (e - 1) = 0.581977 and value 5 =
// h_v C_g / Z, and the surface stays where the caller left it.
TEST_F(CondensationDriverTest, IncondensableKeepsItsGasResistanceAtAnyGlide) {
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(1) = 2;
    c.COMPONENT_CURVE_STORE.STREAM_COMPONENT_FLAGS(2, 1) = 1;
    const double x = 0.5, dTdh = 2.0e-4, Z = x * 1800.0 * dTdh;
    p(PROP_DTDH) = dTdh;
    p(PROP_PACKAGE_PRODUCT) = 0.0;
    for (const double glide : {0.005, 0.01, 0.055, 0.1, 0.5}) {
        SCOPED_TRACE(glide);
        const double dhdx = glide / dTdh;
        p(PROP_DHDX) = dhdx;
        const double Ti = 340.0 - (std::exp(1.0) - 1.0) * (Z + 1.0e-10) * dhdx / 1800.0;
        run(340.0, x, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, Ti);
        EXPECT_NEAR(r(5) * Z / h_v, 0.581977, 5e-7);
        EXPECT_EQ(T_i, Ti);
    }
}

// A condensable fraction F of 0.995 (the record fixture's stream at 355 K and 1 bar, its
// incondensable fraction chosen for it) fades the correction halfway: phi 1 gives
// C_g' = 1 - 0.5 (1 - 0.581977) = 0.7909885.
TEST_F(CondensationDriverTest, CorrectionFadesNearAllCondensable) {
    lay_out_record_stream(c);
    FArray<double, SET_POINT_VALUES> V{};
    double ratio = 0.0;
    INTERPOLATE_SET_POINT_VALUES(c, 1, 1, 355.0, 1.0e5, ratio, V.flat());
    const double xv = V(5);
    ASSERT_GT(xv, 0.01);
    for (int64_t s = 1; s <= 2; ++s) c.STREAM_COMPONENT_DEFINITIONS.SET_INCONDENSABLE_FRACTION(s) = 0.005 * xv;
    INTERPOLATE_SET_POINT_VALUES(c, 1, 1, 355.0, 1.0e5, ratio, V.flat());
    ASSERT_NEAR(V(6), 0.995, 1e-12);
    const double x = 0.5, dTdh = 2.0e-4, Z = x * 1800.0 * dTdh;
    p(PROP_DEW_TEMPERATURE) = 360.0;
    p(PROP_DTDH) = dTdh;
    p(PROP_DHDX) = 1800.0 * 25.0 / (Z + 1.0e-10) / (std::exp(1.0) - 1.0);  // phi 1 at T_b - T_i = 25 K
    run(355.0, x);
    EXPECT_NEAR(r(5) * Z / h_v, 1.0 - 0.5 * (1.0 - 0.581977), 1e-6);
}

// A step's passes share the values of the bulk flow (the stratified share's powers, the annular
// film's temperature, the condensable fraction from the level tables): through one holder each
// call gives bit for bit what it gives alone, whichever input changed since the last.
TEST_F(CondensationDriverTest, HeldValuesFollowEveryInput) {
    lay_out_record_stream(c);
    FArray<double, SET_POINT_VALUES> V{};
    double ratio = 0.0;
    INTERPOLATE_SET_POINT_VALUES(c, 1, 1, 355.0, 1.0e5, ratio, V.flat());
    // A condensable fraction just below 1, where it fades the gas-film correction: every change
    // of it shows in the coefficient.
    for (int64_t s = 1; s <= 2; ++s) c.STREAM_COMPONENT_DEFINITIONS.SET_INCONDENSABLE_FRACTION(s) = 0.005 * V(5);
    p(PROP_DEW_TEMPERATURE) = 360.0;
    p(PROP_DTDH) = 2.0e-4;
    p(PROP_DHDX) = 1.0e5;
    struct Call {
        double T_b, P, x, theta, T_i, T_w, W, dpdz, mu_v, k_l;
        int64_t mode;
    };
    const Call first{355.0, 1.0e5, 0.5, 0.0, 330.0, 320.0, 0.05, -200.0, 9.0e-6, 0.1, CONDENSE_HORIZONTAL};
    std::vector<Call> calls{first, first};
    auto vary = [&](auto change) {
        Call k = first;
        change(k);
        calls.push_back(k);
        calls.push_back(first);
    };
    vary([](Call& k) { k.T_b = 354.0; });
    vary([](Call& k) { k.P = 1.2e5; });
    vary([](Call& k) { k.x = 0.3; });
    vary([](Call& k) { k.x = 1.0e-4; });  // a liquid share below the shear test: the other power
    vary([](Call& k) { k.T_i = 332.0, k.T_w = 318.0; });
    vary([](Call& k) { k.W = 0.08; });
    vary([](Call& k) { k.dpdz = -400.0; });
    vary([](Call& k) { k.mu_v = 1.1e-5; });
    vary([](Call& k) { k.k_l = 0.12; });
    vary([](Call& k) { k.theta = 45.0, k.mode = CONDENSE_INCLINED_OR_VERTICAL; });
    vary([](Call& k) { k.theta = 90.0, k.mode = CONDENSE_INCLINED_OR_VERTICAL; });
    vary([](Call& k) { k.T_b = 360.2, k.x = 1.0; });  // both forms, the superheated taking over
    CondensationHeldValues step{};
    for (const Call& k : calls) {
        p(PROP_PRESSURE) = k.P;
        p(PROP_VAPOUR_VISCOSITY) = k.mu_v;
        p(PROP_LIQUID_CONDUCTIVITY) = k.k_l;
        W = k.W;
        dpdz = k.dpdz;
        held = nullptr;
        run(k.T_b, k.x, k.mode, 2, k.theta, k.T_i, k.T_w);
        const CondensingResults alone = r;
        const double psi_alone = psi, T_i_alone = T_i, T_w_alone = T_w;
        const int64_t strat_alone = strat;
        held = holding(HELD_VALUE_CONTROL{}, step);
        run(k.T_b, k.x, k.mode, 2, k.theta, k.T_i, k.T_w);
        for (int64_t v = 1; v <= CONDENSING_RESULT_VALUES; ++v)
            EXPECT_EQ(std::bit_cast<uint64_t>(r(v)), std::bit_cast<uint64_t>(alone(v))) << "value " << v;
        EXPECT_EQ(std::bit_cast<uint64_t>(psi), std::bit_cast<uint64_t>(psi_alone));
        EXPECT_EQ(T_i, T_i_alone);
        EXPECT_EQ(T_w, T_w_alone);
        EXPECT_EQ(strat, strat_alone);
    }
    held = nullptr;
}

// Mode 4 (horizontal): the two-resistance form and the film share psi by hand.
TEST_F(CondensationDriverTest, HorizontalSplit) {
    p(PROP_DTDH) = 1.0e-4;
    run(345.0, 0.5, CONDENSE_HORIZONTAL, 2, 0.0);
    const double Z = 0.5 * 1800.0 * 1.0e-4, Y = std::max(Z, 1.0 - 0.5 * 2500.0 * 1.0e-4);
    // Without data sets the condensable fraction reads as not 1: the gas film is corrected, and
    // value 5 carries 1 / R_g.
    const double R_g = 1.0 / r(5);
    EXPECT_GE(R_g, Z / h_v);
    EXPECT_LE(R_g, Z / (0.1 * h_v));
    const double h_f = r(2);
    EXPECT_NEAR(r(1), 1.0 / (R_g + Y / h_f + (1.0 - Y) / h_c), 1e-9 * r(1));
    const double W1 = 1.0 / (1.0 / K_o + R_g + 1.0 / h_f), W2 = 1.0 / (1.0 / K_o + 1.0 / h_c);
    EXPECT_NEAR(psi, 1.0 / (Y * W2 / ((1.0 - Y) * W1) + 1.0), 1e-12);
    // Outside the two-phase range: 1 / (1/h_f + R_g), psi 0.
    run(345.0, 0.0, CONDENSE_HORIZONTAL, 2, 0.0);
    EXPECT_NEAR(r(1), 1.0 / (1.0 / r(2) + 0.0), 1e-9 * r(1)) << "x 0: Z 0, no resistance";
    EXPECT_EQ(psi, 0.0);
}

// The interface method with a second liquid in the stream's sets: event 27 per flagged set, the
// result of the plain method. A method that cannot converge (one component): status 2, event 28
// (20, 20), the simple resistance.
TEST_F(CondensationDriverTest, InterfaceMethodFallbacks) {
    p(PROP_DTDH) = 1.0e-4;
    run(345.0, 0.5);
    const CondensingResults plain = r;
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(1) = 1;
    c.STREAM_SET_INDEX.STREAM_LAST_SET(1) = 3;
    c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_FLAG(1) = 1;
    c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_FLAG(3) = 1;
    options(1) = CONDENSATION_INTERFACE_METHOD;
    run(345.0, 0.5);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(27), 2);
    EXPECT_EQ(options(1), 0);
    EXPECT_EQ(status, 0);
    for (int64_t k = 1; k <= 4; ++k) EXPECT_EQ(r(k), plain(k)) << k;

    c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_FLAG.fill(0);
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(1) = 1;
    options(1) = CONDENSATION_INTERFACE_METHOD;
    run(345.0, 0.5);
    EXPECT_EQ(status, CONDENSATION_FALLBACK);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(28), 1);
    EXPECT_EQ(c.CALC_EVENT_TABLE.details(3, 28), 20);
    EXPECT_EQ(c.CALC_EVENT_TABLE.details(4, 28), 20);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(1, 28), 0.0);
    // The wall (320 K) lies below the dew point and is not moved: the same film, the same result.
    EXPECT_NEAR(r(1), plain(1), 1e-9 * plain(1));
}

// The caller's temperatures are moved: with the interface method a wall at the dew point goes to
// the mean of dew point and cold side; a condensing surface not between bulk and wall goes to the
// mean of min(T_dew, T_b) and the wall; a pure vapour's surface goes to min(T_dew, T_b).
TEST_F(CondensationDriverTest, SurfaceAndWallMoves) {
    p(PROP_DTDH) = 1.0e-4;
    options(1) = CONDENSATION_INTERFACE_METHOD;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 345.0, 350.0);
    EXPECT_EQ(T_w, 325.0);
    EXPECT_EQ(T_i, 0.5 * (345.0 + 325.0));
    options(1) = 0;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 319.0, 320.0);
    EXPECT_EQ(T_w, 320.0);
    EXPECT_EQ(T_i, 0.5 * (345.0 + 320.0));
    p(PROP_DTDH) = 0.0;
    run(345.0, 0.5, CONDENSE_INCLINED_OR_VERTICAL, 2, 90.0, 319.0, 320.0);
    EXPECT_EQ(T_i, 345.0) << "a pure vapour's surface sits at its saturation, whatever the caller left";
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
