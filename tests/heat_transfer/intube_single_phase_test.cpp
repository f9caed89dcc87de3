// Single-phase in-tube coefficients and the twisted-tape coefficient against published forms:
// Gnielinski with Petukhov's friction factor, the constant-heat-flux laminar limit 4.36, the
// Dittus-Boelter form and the Manglik-Bergles limits.
#include "core/heat_transfer/intube_single_phase.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/user_curve_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double D = 0.02;
constexpr double MU = 1.0e-3;
constexpr double K = 0.6;
constexpr double T_BULK = 300.0;

// A liquid and a vapour of Prandtl number Pr, viscosity MU, conductivity K; beta the expansion.
StepPropertyVector fluid(double Pr, double beta = 0.0) {
    StepPropertyVector p{};
    p(PROP_LIQUID_DENSITY) = 1000.0, p(PROP_LIQUID_CP) = Pr * K / MU, p(PROP_LIQUID_VISCOSITY) = MU;
    p(PROP_LIQUID_CONDUCTIVITY) = K, p(PROP_LIQUID_DENSITY_CHANGE) = beta;
    p(PROP_VAPOUR_DENSITY) = 10.0, p(PROP_VAPOUR_CP) = Pr * K / MU, p(PROP_VAPOUR_VISCOSITY) = MU;
    p(PROP_VAPOUR_CONDUCTIVITY) = K, p(PROP_VAPOUR_DENSITY_CHANGE) = beta;
    p(PROP_TEMPERATURE) = T_BULK;
    return p;
}

double G_of(double Re) { return Re * MU / D; }

// Nu of the forms: method M, slope O, phase P, tube length L, wall temperature and viscosity.
double nusselt(int64_t M, double Re, double Pr, double O, int64_t P, double L = 1.0e6, double T_w = T_BULK,
               double mu_w = MU, double beta = 0.0, int64_t* flag = nullptr) {
    double h = 0.0;
    int64_t f = 0;
    INTUBE_SINGLE_PHASE_FORMS(M, G_of(Re), D, 0.0, L, O, P, T_w, mu_w, fluid(Pr, beta), h, f);
    if (flag != nullptr) *flag = f;
    return h * D / K;
}

// The constant-property turbulent form of the forms, written out for the property-ratio checks.
double nu_t0(double Re, double Pr) {
    return 0.02246 * std::pow(Re, 0.795) * std::pow(Pr, 0.495 - 0.0225 * std::log(Pr));
}

// Gnielinski (1976) with Petukhov's smooth-tube friction factor f = (0.79 ln Re - 1.64)^-2.
double gnielinski(double Re, double Pr) {
    const double f = std::pow(0.79 * std::log(Re) - 1.64, -2.0);
    return f / 8.0 * (Re - 1000.0) * Pr / (1.0 + 12.7 * std::sqrt(f / 8.0) * (std::pow(Pr, 2.0 / 3.0) - 1.0));
}

TEST(SinglePhaseForms, TurbulentAgainstGnielinski) {
    // The form's own value (ESDU's 0.0225 would give 232.30).
    EXPECT_NEAR(nusselt(1, 1.0e5, 1.2, 0.0, 1), 231.889, 0.001);
    EXPECT_NEAR(gnielinski(1.0e4, 1.0), 35.415, 0.001);
    EXPECT_NEAR(nusselt(1, 1.0e4, 1.0, 0.0, 1), 33.995, 0.001);
    for (double Re : {1.0e4, 2.0e4, 5.0e4})
        for (double Pr : {0.7, 1.0, 1.5, 2.0})
            EXPECT_NEAR(nusselt(1, Re, Pr, 0.0, 1) / gnielinski(Re, Pr), 1.0, 0.10) << "Re " << Re << " Pr " << Pr;
}

TEST(SinglePhaseForms, LaminarLimitsIntermittencyAndTransition) {
    // Fully developed laminar flow at uniform heat flux: Nu = 48/11 = 4.36.
    EXPECT_NEAR(nusselt(1, 500.0, 5.0, 0.0, 1, 1.0e9), 4.36, 1e-3);
    // Horizontal at Re 2200: the exponential is 1, so the transition value lies below Nu_m and
    // the laminar value stands although the turbulent form is larger.
    EXPECT_GT(nu_t0(2200.0, 5.0), 20.0);
    EXPECT_NEAR(nusselt(1, 2200.0, 5.0, 0.0, 1, 1.0e9), 4.36, 1e-3);
    // A vertical flow without buoyancy takes f_int times the turbulent value: 0.5 at Re 2200, and
    // never less than 0.1 (Re 1000: 1/((2.2)^5 + 1) = 0.019).
    EXPECT_NEAR(nusselt(1, 2200.0, 5.0, 1.0, 1), 0.5 * nu_t0(2200.0, 5.0), 1e-9);
    EXPECT_NEAR(nusselt(1, 1000.0, 1000.0, 1.0, 1), 0.1 * nu_t0(1000.0, 1000.0), 1e-9);
    // A phase of a two-phase flow: max(Nu_t, Nu_lam), no intermittency, no buoyancy.
    EXPECT_NEAR(nusselt(2, 1000.0, 1000.0, 1.0, 1, 1.0e6, T_BULK, MU, 1.0e-3), nu_t0(1000.0, 1000.0), 1e-9);
    EXPECT_NEAR(nusselt(2, 100.0, 1.0, 1.0, 1, 1.0e9, T_BULK, MU, 1.0e-3), 4.36, 1e-3);
}

TEST(SinglePhaseForms, PropertyCorrectionsByPhase) {
    struct Row {
        int64_t P;
        double T_w, mu_w, factor;
    };
    const double Tw = 375.0;
    const Row rows[] = {
        {-2, Tw, 2.0 * MU, 1.0},                              // cooled vapour: none
        {2, Tw, 2.0 * MU, std::pow(T_BULK / Tw, 0.47)},       // heated vapour: temperatures only
        {-1, Tw, 2.0 * MU, std::pow(0.5, 0.25)},              // cooled liquid
        {1, Tw, 2.0 * MU, std::pow(0.5, 0.11)},               // heated liquid
    };
    for (const Row& r : rows)
        EXPECT_NEAR(nusselt(1, 1.0e5, 1.2, 0.0, r.P, 1.0e6, r.T_w, r.mu_w) / (231.889 * r.factor), 1.0, 1e-5)
            << "P " << r.P;
}

TEST(SinglePhaseCoefficient, UnsettledMixedConvectionAndTheUserCurve) {
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    // Heated upflow near the aiding-flow factor's turning point: ten passes do not settle.
    const double Re = 4541.4855606065621;
    double h = -1.0;
    int64_t status = 0;
    SINGLE_PHASE_TUBE_COEFFICIENT(c, 1, G_of(Re), D, 0.0, 20.0, 1.0, 1, T_BULK + 2.5, MU, fluid(3.7, 0.008), h,
                                  status);
    EXPECT_EQ(status, SINGLE_PHASE_UNSETTLED);
    EXPECT_GT(h, 0.0);
    // Forced convection only: one pass, status 0.
    SINGLE_PHASE_TUBE_COEFFICIENT(c, 2, G_of(Re), D, 0.0, 20.0, 1.0, 1, T_BULK + 2.5, MU, fluid(3.7, 0.008), h,
                                  status);
    EXPECT_EQ(status, 0);

    // The user curve: j = 0.05 Re^-0.3, h = j G c_p / Pr^0.66667; status 0 again.
    USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    u.NUCTSQ = 1;
    u.UCFRSQ(1) = 1, u.UCLASQ(1) = 2;
    for (int64_t k = 1; k <= 2; ++k) {
        const double R = k == 1 ? 1.0e3 : 1.0e5;
        u.UCLREQ(k, 1) = std::log(R);
        u.UCLFFQ(k, 1) = std::log(0.01);
        u.UCLCJQ(k, 1) = std::log(0.05 * std::pow(R, -0.3));
    }
    SINGLE_PHASE_TUBE_COEFFICIENT(c, 1, G_of(Re), D, 0.0, 20.0, 1.0, 1, T_BULK + 2.5, MU, fluid(3.7, 0.008), h,
                                  status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(h, 0.05 * std::pow(Re, -0.3) * G_of(Re) * (3.7 * K / MU) / std::pow(3.7, 0.66667), 1e-9 * h);
}

class TwistedTape : public CoreTest {
protected:
    double nu(double Re, double Pr, double delta, double H, double L = 1.0e6, int64_t P = 1) {
        TETTTG(c.STEP_GEOMETRY) = delta;
        TETTPG(c.STEP_GEOMETRY) = H;
        return ENHANCED_TUBE_COEFFICIENT(c, G_of(Re), D, 0.0, L, P, T_BULK, MU, fluid(Pr)) * D / K;
    }
};

TEST_F(TwistedTape, LimitsAndContinuity) {
    // A thin tape: b = 1, c = (pi + 2)/pi; with a very long twist the turbulent value is
    // Dittus-Boelter times c^0.2 = 1.10354.
    EXPECT_NEAR(std::pow((3.14159 + 2.0) / 3.14159, 0.2), 1.10354, 1e-5);
    const double db = 0.023 * std::pow(2.0e4, 0.8) * std::pow(3.0, 0.4);
    EXPECT_NEAR(nu(2.0e4, 3.0, 0.0, 1.0e9) / db, 1.10354, 1e-5);
    // A long tube without swirl or buoyancy: 4.612.
    EXPECT_NEAR(nu(1000.0, 3.0, 0.0, 1.0e12, 1.0e12), 4.612, 1e-3);
    // Continuous at both ends of the transition, for a real tape (1 mm thick, twist ratio 5).
    for (double Re : {3500.0, 10000.0})
        EXPECT_NEAR(nu(Re * (1.0 + 1e-9), 5.0, 0.001, 0.1, 2.0) / nu(Re, 5.0, 0.001, 0.1, 2.0), 1.0, 1e-6)
            << "Re " << Re;
    // The tape raises the turbulent value above the plain tube's Dittus-Boelter value.
    EXPECT_GT(nu(2.0e4, 3.0, 0.001, 0.1), db);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
