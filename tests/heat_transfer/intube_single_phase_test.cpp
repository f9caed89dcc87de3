// Single-phase in-tube coefficients and the twisted-tape coefficient against published forms:
// Gnielinski with Petukhov's friction factor, the constant-heat-flux laminar limit 4.36, the
// Dittus-Boelter form, Jackson and Hall's buoyancy-aided flow and Manglik and Bergles' twisted-tape
// forms.
#include "core/heat_transfer/intube_single_phase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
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

// Heated upflow (buoyancy aiding) against Jackson and Hall (1979): Nu/Nu_F = |1 - 8e4 Bo (Nu/Nu_F)^-2|^0.46
// with Bo = Gr_q / (Re^3.425 Pr^0.8), Gr_q on the wall heat flux, solved here by iteration. Bo
// is taken from the heat flux our coefficient gives (Re 2e4, Pr 5, 10 K above the bulk, the
// expansion coefficient set for each Bo). Below Bo 1e-6 the two agree within 1 % (Jackson and
// Hall: buoyancy changes Nu by under 5 % below 6e-7); in the impairment that follows ours falls
// faster (0.87 against 0.92 at Bo 1.7e-6, 0.66 against 0.75 at 3.3e-6, within the scatter of
// their data); at Bo 5e-5 both have recovered above forced convection, ours to 1.03 where theirs
// gives 1.25.
TEST(SinglePhaseForms, AidingMixedConvectionAgainstJacksonAndHall) {
    const double Re = 2.0e4, Pr = 5.0, dT = 10.0;
    const double forced = nusselt(1, Re, Pr, 1.0, 1, 1.0e6, T_BULK + dT, MU, 0.0);
    struct Row { double beta, tolerance; };
    for (const Row& r : {Row{0.002, 0.01}, Row{0.01, 0.01}, Row{0.02, 0.01}, Row{0.04, 0.06}, Row{0.1, 0.15},
                         Row{1.0, 0.0}}) {
        SCOPED_TRACE(r.beta);
        const double mixed = nusselt(1, Re, Pr, 1.0, 1, 1.0e6, T_BULK + dT, MU, r.beta);
        const double Gr_q = r.beta * 9.81 * D * D * D * 1000.0 * 1000.0 / (MU * MU) * mixed * dT;
        const double Bo = Gr_q / (std::pow(Re, 3.425) * std::pow(Pr, 0.8));
        double ratio = 1.0;
        for (int i = 0; i < 200; ++i)
            ratio = 0.5 * ratio + 0.5 * std::pow(std::fabs(1.0 - 8.0e4 * Bo / (ratio * ratio)), 0.46);
        if (r.tolerance > 0.0) {
            EXPECT_NEAR(mixed / forced / ratio, 1.0, r.tolerance) << "Bo " << Bo;
        } else {
            EXPECT_GT(mixed / forced, 1.0) << "Bo " << Bo;
            EXPECT_LT(mixed / forced, ratio) << "Bo " << Bo;
        }
    }
}

// The passes of a step share the bulk powers: a run of calls through one holder, the wall moving,
// liquid and vapour alternating, the flow and the length changing, returns bit for bit what each
// call returns alone, its flag included.
TEST(SinglePhaseForms, SharedBulkPowersChangeNoResult) {
    struct Call {
        int64_t M;
        double Re, Pr, O;
        int64_t P;
        double L, T_w, mu_w, beta;
    };
    const Call calls[] = {
        {1, 1.0e5, 3.7, 0.0, 1, 2.0, T_BULK + 5.0, 0.8e-3, 0.0},      // first: raised and held
        {1, 1.0e5, 3.7, 0.0, 1, 2.0, T_BULK + 2.5, 0.9e-3, 0.0},      // wall moved: held powers
        {2, 1.0e5, 3.7, 0.0, -2, 2.0, T_BULK - 4.0, 1.1e-3, 0.0},     // vapour: its own holder
        {1, 1.0e5, 3.7, 0.0, -1, 2.0, T_BULK - 1.0, 1.2e-3, 0.0},     // liquid again, cooled
        {1, 1.0e5 * (1.0 + 1.0e-15), 3.7, 0.0, 1, 2.0, T_BULK + 2.5, 0.9e-3, 0.0},  // Re a bit off
        {1, 1.0e5, 3.7, 0.0, 1, 3.0, T_BULK + 2.5, 0.9e-3, 0.0},      // longer: Gz changes
        {1, 1500.0, 3.7, 1.0, 1, 20.0, T_BULK + 2.5, MU, 0.008},      // mixed convection
        {1, 1500.0, 3.7, 1.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        // The same numbers horizontal, forced alone, down the slope and horizontal again: each
        // form raises the powers it reads, none takes another's.
        {1, 1500.0, 3.7, 0.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        {2, 1500.0, 3.7, 0.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        {1, 1500.0, 3.7, -1.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        {1, 1500.0, 3.7, 0.0, 1, 20.0, T_BULK + 4.0, MU, 0.008},
        // In the transition range, horizontal before sloped and sloped before horizontal at the
        // same bulk numbers: a sloped tube reads the interpolation weight and the uncorrected
        // laminar number, a horizontal one the transition factor, and neither may take the
        // other's powers.
        {1, 3000.0, 3.7, 0.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        {1, 3000.0, 3.7, 1.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        {1, 5000.0, 3.7, -1.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        {1, 5000.0, 3.7, 0.0, 1, 20.0, T_BULK + 6.0, MU, 0.008},
        // A condensing step's passes: the liquid at two fluxes (forced alone and mixed), the
        // vapour at a third, the wall moving between the passes; then a fifth flow, which takes
        // a slot that one of them held, and the first flow again.
        {2, 3.0e4, 4.0, 0.0, -1, 6.0, T_BULK - 8.0, 1.3e-3, 0.0},
        {1, 1.2e4, 4.0, 0.0, -1, 6.0, T_BULK - 8.0, 1.3e-3, 0.002},
        {2, 2.0e5, 0.9, 0.0, -2, 6.0, T_BULK - 8.0, 0.9e-3, 0.0},
        {2, 3.0e4, 4.0, 0.0, -1, 6.0, T_BULK - 6.0, 1.2e-3, 0.0},
        {1, 1.2e4, 4.0, 0.0, -1, 6.0, T_BULK - 6.0, 1.2e-3, 0.002},
        {2, 2.0e5, 0.9, 0.0, -2, 6.0, T_BULK - 6.0, 0.95e-3, 0.0},
        {2, 300.0, 4.0, 0.0, -1, 6.0, T_BULK - 6.0, 1.2e-3, 0.0},
        {2, 3.0e4, 4.0, 0.0, -1, 6.0, T_BULK - 6.0, 1.2e-3, 0.0},
        {2, 3.0e4, 4.0 * (1.0 + 1.0e-15), 0.0, -1, 6.0, T_BULK - 6.0, 1.2e-3, 0.0},  // Pr a bit off
    };
    IntubePowerCache held{};
    for (const Call& k : calls) {
        SCOPED_TRACE(testing::Message() << "Re " << k.Re << " P " << k.P << " L " << k.L << " T_w " << k.T_w);
        double h_alone = 0.0, h_shared = 0.0;
        int64_t f_alone = 0, f_shared = 0;
        INTUBE_SINGLE_PHASE_FORMS(k.M, G_of(k.Re), D, 0.0, k.L, k.O, k.P, k.T_w, k.mu_w, fluid(k.Pr, k.beta), h_alone,
                                  f_alone);
        INTUBE_SINGLE_PHASE_FORMS(k.M, G_of(k.Re), D, 0.0, k.L, k.O, k.P, k.T_w, k.mu_w, fluid(k.Pr, k.beta),
                                  h_shared, f_shared, holding(HELD_VALUE_CONTROL{}, held));
        EXPECT_EQ(std::bit_cast<uint64_t>(h_shared), std::bit_cast<uint64_t>(h_alone));
        EXPECT_EQ(f_shared, f_alone);
    }
}

// Forced convection alone is the larger of the turbulent number and the laminar one,
// (4.36^3 + (c_l Nu_dev)^3)^0.33333 with c_l = (mu / mu_w)^0.14 cooled, ^0.11 heated: written out
// here over flows from laminar to turbulent, short and long tubes, walls of a fifth to five times
// the bulk viscosity, so that both sides of the routine's shortcut (which leaves the laminar
// number out when the turbulent one is clear above a bound of it) are met.
TEST(SinglePhaseForms, ForcedConvectionTakesTheLargerNumber) {
    int laminar_larger = 0, turbulent_larger = 0;
    for (const int64_t P : {-2, -1, 1, 2})
        for (const double Re : {30.0, 300.0, 2000.0, 1.0e4, 1.0e5})
            for (const double Pr : {0.7, 5.0, 60.0})
                for (const double L : {0.05, 2.0, 1.0e4})
                    for (const double ratio : {0.2, 1.0, 5.0}) {
                        const double mu_w = MU / ratio, T_w = P > 0 ? T_BULK + 20.0 : T_BULK - 20.0;
                        const double c_t = P == -1 ? std::pow(ratio, 0.25)
                                                   : P == 1 ? std::pow(ratio, 0.11)
                                                            : P == 2 ? std::pow(T_BULK / T_w, 0.47) : 1.0;
                        const double c_l = P == 1 ? c_t : std::pow(ratio, P < 0 ? 0.14 : 0.11);
                        const double Gz = 3.14159 * D * Re * Pr / (4.0 * L);
                        const double Nu_dev = 1.9 * std::pow(Gz, 0.33333);
                        const double Nu_lam = std::pow(std::pow(4.36, 3) + std::pow(c_l * Nu_dev, 3), 0.33333);
                        const double Nu_t = nu_t0(Re, Pr) * c_t;
                        (Nu_lam > Nu_t ? laminar_larger : turbulent_larger) += 1;
                        EXPECT_NEAR(nusselt(2, Re, Pr, 0.0, P, L, T_w, mu_w) / std::max(Nu_lam, Nu_t), 1.0, 1e-12)
                            << "P " << P << " Re " << Re << " Pr " << Pr << " L " << L << " mu/mu_w " << ratio;
                    }
    EXPECT_GT(laminar_larger, 20);
    EXPECT_GT(turbulent_larger, 20);
}

// Mixed convection in a horizontal tube, written out: the laminar number as above; free
// convection c_l 0.354 (Gr Pr)^0.25, Gr = beta g D^3 rho^2 |T - T_w| / mu^2, capped at 2.5 Nu_lam;
// Nu_m = (Nu_lam^3 + Nu_nc^3)^0.33333; the transition number (Nu_t^-2 + e^-2)^-0.5 with
// e = Nu_m exp((min(Re, 1e4) - 2200) / 730); Nu the larger of Nu_m and that. Over flows on both
// sides of Re 2192.7 (where the exponential is 0.99, below which the routine leaves the turbulent
// number unformed) and free convection on both sides of its cap (which the routine takes without
// the power where the free number is clear above it).
TEST(SinglePhaseForms, HorizontalMixedConvectionAgainstItsFormsWrittenOut) {
    constexpr double g = 9.81, rho = 1000.0;
    int capped = 0, free_below_cap = 0, turbulent_unread = 0, turbulent_read = 0;
    for (const int64_t P : {-2, -1, 1, 2})
        for (const double Re : {30.0, 2150.0, 2192.0, 2193.5, 2300.0, 8000.0})
            for (const double Pr : {0.7, 5.0})
                for (const double beta : {1.0e-5, 3.0e-4, 1.0e-3, 1.0e-2})
                    for (const double ratio : {0.5, 2.0}) {
                        const double mu_w = MU / ratio, T_w = P > 0 ? T_BULK + 5.0 : T_BULK - 5.0;
                        const double c_t = P == -1 ? std::pow(ratio, 0.25)
                                                   : P == 1 ? std::pow(ratio, 0.11)
                                                            : P == 2 ? std::pow(T_BULK / T_w, 0.47) : 1.0;
                        const double c_l = P == 1 ? c_t : std::pow(ratio, P < 0 ? 0.14 : 0.11);
                        const double rho_phase = std::abs(P) == 1 ? rho : 10.0;
                        const double L = 2.0, Gz = 3.14159 * D * Re * Pr / (4.0 * L);
                        const double Nu_lam =
                            std::pow(std::pow(4.36, 3) + std::pow(c_l * 1.9 * std::pow(Gz, 0.33333), 3), 0.33333);
                        const double Gr = beta * g * D * D * D * rho_phase * rho_phase / (MU * MU) * 5.0;
                        const double Nu_free = c_l * 0.354 * std::pow(Gr * Pr, 0.25);
                        (Nu_free > 2.5 * Nu_lam ? capped : free_below_cap) += 1;
                        const double Nu_nc = std::min(Nu_free, 2.5 * Nu_lam);
                        const double Nu_m = std::pow(std::pow(Nu_lam, 3) + std::pow(Nu_nc, 3), 0.33333);
                        const double transition = std::exp((std::min(Re, 1.0e4) - 2200.0) / 730.0);
                        (transition <= 0.99 ? turbulent_unread : turbulent_read) += 1;
                        const double e = Nu_m * transition, Nu_t = nu_t0(Re, Pr) * c_t;
                        const double Nu = std::max(Nu_m, 1.0 / std::sqrt(1.0 / (Nu_t * Nu_t) + 1.0 / (e * e)));
                        int64_t flag = -1;
                        EXPECT_NEAR(nusselt(1, Re, Pr, 0.0, P, L, T_w, mu_w, beta, &flag) / Nu, 1.0, 1e-12)
                            << "P " << P << " Re " << Re << " Pr " << Pr << " beta " << beta << " mu/mu_w " << ratio;
                        EXPECT_EQ(flag, 0);
                    }
    EXPECT_GT(capped, 20);
    EXPECT_GT(free_below_cap, 20);
    EXPECT_GT(turbulent_unread, 20);
    EXPECT_GT(turbulent_read, 20);
}

// A horizontal tube with free convection settles in one pass, as a further pass only repeats it;
// a pass that gives no coefficient (a conductivity of 0 or not a number) is flagged as unsettled
// instead, as in a sloped tube.
TEST(SinglePhaseForms, HorizontalTubeWithoutACoefficientIsUnsettled) {
    struct Row {
        double k;
        int64_t flag;
    };
    for (const Row r : {Row{K, 0}, Row{0.0, 1}, Row{std::numeric_limits<double>::quiet_NaN(), 1}}) {
        StepPropertyVector p = fluid(3.7, 0.008);
        p(PROP_LIQUID_CONDUCTIVITY) = r.k;
        double h = 0.0;
        int64_t flag = -1;
        INTUBE_SINGLE_PHASE_FORMS(1, G_of(1500.0), D, 0.0, 20.0, 0.0, 1, T_BULK + 2.5, MU, p, h, flag);
        EXPECT_EQ(flag, r.flag) << "k " << r.k;
        if (r.flag == 0) {
            EXPECT_GT(h, 0.0);
        }
    }
}

// Buoyancy-aided turbulent flow: the coefficient is the one whose own flux gives it,
//     Nu = f_int max(0.6, F_1(X), F_2(X)) Nu_t,  X = Gr_q 1e6 / (Re^3.425 Pr^0.8),
// Gr_q = beta g D^3 rho^2 / mu^2 q D / k, q = h (T_w - T), with F_1 = 1 / (0.05 X^2 + 1) and
// F_2 = 2 (log10 X + 0.2) / (log10 X + 2): heated upflow and cooled downflow alike, over wall
// temperatures 2 to 20 K from the bulk (X from about 1 to 8, across the factor's turning point
// near 3.5). Passes of the flux and the coefficient in turn stopped at 1 % between two passes,
// taking back 0.7 of each change by turns: the coefficient came out up to 1 % off and jumped by
// as much between walls 0.25 K apart, and a vertical water cooler's sweeps never settled.
TEST(SinglePhaseForms, AidingFlowTakesTheCoefficientOfItsOwnFlux) {
    const double Re = 5600.0, Pr = 3.0, beta = 0.003;
    const double f_int = 1.0 / (std::pow(2200.0 / Re, 5) + 1.0);
    auto hand = [&](double Nu, double dT) {
        const double Gr_q = beta * 9.81 * D * D * D * 1000.0 * 1000.0 / (MU * MU) * (Nu * K / D * dT) * D / K;
        const double X = Gr_q * 1.0e6 / (std::pow(Re, 3.425) * std::pow(Pr, 0.8));
        const double F_1 = 1.0 / (0.05 * X * X + 1.0), F_2 = 2.0 * (std::log10(X) + 0.2) / (std::log10(X) + 2.0);
        const double F = std::max({0.6, F_1, F_2});
        return f_int * F * nu_t0(Re, Pr);
    };
    for (int64_t P : {1, -1}) {
        double last = 0.0;
        for (double dT = 2.0; dT <= 20.0; dT += 0.25) {
            SCOPED_TRACE(testing::Message() << "P " << P << ", wall " << dT << " K from the bulk");
            int64_t flag = -1;
            const double Nu = nusselt(1, Re, Pr, static_cast<double>(P), P, 20.0, T_BULK + P * dT, MU, beta, &flag);
            EXPECT_EQ(flag, 0);
            EXPECT_NEAR(Nu / hand(Nu, dT), 1.0, 1e-9);
            // The flux rises with the wall's distance from the bulk: the root moves steadily.
            EXPECT_GT(Nu * dT, last);
            last = Nu * dT;
        }
    }
}

TEST(SinglePhaseCoefficient, UnsettledMixedConvectionAndTheUserCurve) {
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    // Heated upflow near the aiding-flow factor's turning point, where ten passes of the flux and
    // the coefficient in turn did not settle: the root settles it.
    const double Re = 4541.4855606065621;
    double h = -1.0;
    int64_t status = 0;
    SINGLE_PHASE_TUBE_COEFFICIENT(c, 1, G_of(Re), D, 0.0, 20.0, 1.0, 1, T_BULK + 2.5, MU, fluid(3.7, 0.008), h,
                                  status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(h, 0.0);
    // A wall viscosity that is not a number gives no coefficient: no pass settles.
    SINGLE_PHASE_TUBE_COEFFICIENT(c, 1, G_of(Re), D, 0.0, 20.0, 1.0, 1, T_BULK + 2.5,
                                  std::numeric_limits<double>::quiet_NaN(), fluid(3.7, 0.008), h, status);
    EXPECT_EQ(status, SINGLE_PHASE_UNSETTLED);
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

// Manglik and Bergles (1993), J. Heat Transfer 115, their laminar paper: Nu = 4.612 (mu/mu_w)^0.14
// {[(1 + 0.0951 Gz^0.894)^2.5 + 6.413e-9 (Sw Pr^0.391)^3.835]^2 + 2.132e-14 (Re Ra)^2.23}^0.1; their
// turbulent paper: Nu = 0.023 Re^0.8 Pr^0.4 (pi/(pi - 4 delta/d))^0.8 ((pi + 2 - 2 delta/d)/(pi -
// 4 delta/d))^0.2 (1 + 0.769/y) phi, friction f_t = 0.0791 Re^-0.25 (pi/(pi - 4 delta/d))^1.75 ((pi
// + 2 - 2 delta/d)/(pi - 4 delta/d))^1.25 (1 + 2.752/y^1.29), f_l = 15.767/Re (pi + 2 - 2 delta/d)^2
// /(pi - 4 delta/d)^2 pi/(pi - 4 delta/d) (1 + (pi/2y)^2) (1 + 1e-6 Sw^2.55)^(1/6), joined as
// (f_l^10 + f_t^10)^0.1. Evaluated by hand (pi exact) for d 20 mm, tape 1 mm, twist pitch 0.1 m
// (y 5), Pr 5, mu_w = mu, no buoyancy: Re 2e4 Nu 163.65199; Re 1000 over 1 m (Gz 78.5398, Sw
// 500.635) Nu 20.395614; f 0.0778814 at Re 1000, 0.0131648 at 1e5. Our friction uses 2.757 for
// the paper's 2.752, 0.05 % apart where the paper claims 10 %; pi as 3.14159 moves the rest by
// about 1e-6.
TEST_F(TwistedTape, AgreesWithManglikAndBergles) {
    struct Row { double Re, L, Nu; const char* why; };
    for (const Row& r : {Row{2.0e4, 1.0e6, 163.65199, "turbulent"}, Row{1000.0, 1.0, 20.395614, "laminar"}}) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(nu(r.Re, 5.0, 0.001, 0.1, r.L) / r.Nu, 1.0, 1e-5);
    }
    JESTSG(c.STEP_GEOMETRY) = 2;
    EXPECT_NEAR(TWISTED_TAPE_FRICTION(c, 1000.0, D) / 0.0778814, 1.0, 1e-5);
    EXPECT_NEAR(TWISTED_TAPE_FRICTION(c, 1.0e5, D) / 0.0131648, 1.0, 6e-4);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
