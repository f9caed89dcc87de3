#include "core/heat_transfer/two_phase_friction.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/user_curve_blocks.h"

namespace wymo {

namespace {

constexpr double SINGLE_PHASE_BELOW = 1.0e-5;
constexpr double SINGLE_PHASE_ABOVE = 0.99999;
constexpr int64_t BOILING = 1;     // IHOT: the x-side heats the tube side
constexpr int64_t CONDENSING = 2;  // IHOT: the tube side is hot

// The vapour density, as a share of the liquid's, from which the two-phase gradient goes over to
// the phases' one-phase gradients, reached in full where the two are one (value and slope
// smooth). Later than the condensing forms' 0.4: from there the gradient of carbon dioxide with
// 5 % methane at 75 bar and of propane with 10 % ethane at 43 bar, whose phases lie 0.4-0.6 apart,
// lost enough of its answer to the flow that the flows between their rows crept past the deck's
// sweeps.
constexpr double FRICTION_PHASES_ALIKE_FOOT = 0.6;
// K: a split narrower than SPLIT_GLIDES_FROM is a pure fluid's and keeps the multiplier; the
// go-over takes its full weight from SPLIT_GLIDES_FULL on. A blend, not a cut: next to a mixture's
// critical pressure the glide shrinks to nothing as its phases become alike, and a cut there would
// step the gradient from the one-phase gradients back to the multiplier between two steps.
constexpr double SPLIT_GLIDES_FROM = 0.5e-3;
constexpr double SPLIT_GLIDES_FULL = 1.5e-3;

double friction_closing_share(double rho_l, double rho_v) {
    if (!(rho_l > 0.0) || !(rho_v > 0.0)) return 0.0;
    const double alike = std::min(rho_v / rho_l, rho_l / rho_v);
    return smootherstep((alike - FRICTION_PHASES_ALIKE_FOOT) / (1.0 - FRICTION_PHASES_ALIKE_FOOT));
}

// A band blend: the low value below lo, the high value above hi, linear between.
double blend(double Re, double lo, double hi, double low_value, double high_value) {
    if (Re > hi) return high_value;
    if (Re < lo) return low_value;
    return low_value + (Re - lo) / (hi - lo) * (high_value - low_value);
}

}  // namespace

void TWO_PHASE_FRICTION_FACTOR(Core& c, double d, double W, double A, double x, double mu_l, double mu_v,
                               double rho_l, double rho_v, double /*sigma*/, double& Re, double& f, double& Phi2,
                               int64_t P, int64_t code, int64_t IHOT) {
    constexpr int64_t LIQUID = 0, VAPOUR = 1, TWO_PHASE = 2;
    auto ff = [&](double Re_, int64_t selector) { return FRICTION_FACTOR_BY_SURFACE(c, Re_, selector, code); };
    double f_vo = 0.0, f_v = 0.0, f_lo = 0.0, f_l = 0.0, f_l0 = 0.0;
    double Re_vo = 0.0, Re_v = 0.0, Re_lo = 0.0, Re_l = 0.0;

    // The factors of a phase flowing alone are the result only where no two-phase multiplier is
    // formed below; a user curve counts its extrapolations at every call, so with one every
    // factor is formed as it always was.
    const bool alone_read = P != TWO_PHASE || !(x >= SINGLE_PHASE_BELOW && x <= SINGLE_PHASE_ABOVE && W > 0.0) ||
                            (code == SURFACE_TUBE_SIDE && c.USER_CURVE_SELECT.NUCTSQ > 0);
    if (P != LIQUID && x >= SINGLE_PHASE_BELOW) {
        Re_vo = W * d / (A * mu_v);
        if (alone_read) f_vo = ff(Re_vo, VAPOUR);
        Re_v = x * Re_vo;
        if (P == TWO_PHASE) f_v = ff(Re_v, VAPOUR);
    }
    const bool liquid_formed = P != VAPOUR && x <= SINGLE_PHASE_ABOVE;
    if (liquid_formed) {
        Re_lo = W * d / (A * mu_l);
        if (alone_read) f_lo = ff(Re_lo, LIQUID);
        Re_l = (1.0 - x) * Re_lo;
        if (P == TWO_PHASE) {
            f_l = ff(Re_l, LIQUID);
            f_l0 = f_l;
            // On a plain tube the plain tube's factor is the one just formed.
            if ((code == 8 || code == 9) &&
                (JESTSG(c.STEP_GEOMETRY) != 0 || (code == SURFACE_TUBE_SIDE && c.USER_CURVE_SELECT.NUCTSQ > 0))) {
                // The annular form is referred to the plain tube, whatever the enhancement.
                int64_t& surface = JESTSG(c.STEP_GEOMETRY);
                const int64_t kept = surface;
                surface = 0;
                f_l0 = ff(Re_l, LIQUID);
                surface = kept;
            }
        }
    }
    f = liquid_formed ? f_lo : f_vo;
    Re = liquid_formed ? Re_lo : Re_vo;
    Phi2 = 1.0;
    if (P < TWO_PHASE || x < SINGLE_PHASE_BELOW || x > SINGLE_PHASE_ABOVE) return;
    // No flow, no friction: both phase factors are 0 and their ratio in the Martinelli parameter
    // would be 0/0. The single-phase factor (0) and a multiplier of 1 stand.
    if (!(W > 0.0)) return;

    const double X = std::sqrt((1.0 - x) * (1.0 - x) * rho_v * f_l / (x * x * rho_l * f_v));
    const double rho_h = 1.0 / (x / rho_v + (1.0 - x) / rho_l);
    if (IHOT == BOILING) {
        const double L = std::max(0.0, std::log10((rho_v / rho_l) * std::pow(mu_l / mu_v, 0.2)) + 2.5);
        const double G = W / A;
        const double G_prime = G >= 300.0 ? G : 300.0 + 0.025 * (300.0 - G) * (300.0 - G);
        double C = 32.0 * std::pow(1.0 - 0.16 * L * L, 3) / (1.0 + 0.005664 * std::pow(G_prime, 0.8)) + 2.0;
        const double ratio = std::sqrt(rho_l / rho_v);
        const double D = ratio + 1.0 / ratio;
        const double E = std::sqrt(rho_h * std::pow(rho_l / rho_v, 0.25) / rho_v);
        if (C <= D && C <= E) C = std::min(D, E);
        Phi2 = 1.0 + C / X + 1.0 / (X * X);
    } else if (IHOT == CONDENSING) {
        const double C = blend(Re_l, 1500.0, 2500.0, 5.0, 10.0);
        const double Phi2_C = 1.0 + C / X + 1.0 / (X * X);

        const double S = std::sqrt(rho_l / rho_h);
        const double B = 1.0 / (std::sqrt(rho_l / rho_v) - 1.0);
        const double E = (x / rho_v + S * (1.0 - x) / rho_l) * (x + (1.0 - x) * ((S - 1.0) * (S - 1.0) * B + 1.0) / S);
        const double nu_m = (x * mu_v / rho_v + (1.0 - x) * mu_l / rho_l) / E;
        const double Re_m = W * d / (A * nu_m);
        const double f_a = std::min(0.145 * std::pow(Re_m, -0.3286) + 0.0067, 0.35 * std::pow(Re_m, -0.32) + 0.0014);
        const double Phi2_A = f_a * E * rho_l / (f_l0 * (1.0 - x) * (1.0 - x));

        const double Phi2_L =
            0.0625 * std::pow(std::pow(0.25 * X, -2.5) + std::pow(0.0558 * std::pow(X, 0.667), -2.5), 0.8);
        const double Y = blend(Re_l, 1500.0, 2500.0, Phi2_L, Phi2_A);
        Phi2 = blend(Re_v, 1500.0, 2500.0, Phi2_C, Y);
    }
    f = f_l * (1.0 - x) * (1.0 - x) * Phi2;
}

void TWO_PHASE_FRICTION_GRADIENT(Core& c, double W, double x, int64_t phase, double mu_l, double mu_v, double rho_l,
                                 double rho_v, double sigma, double A, double d, int64_t IHOT, double& Phi2, double& f,
                                 double& gradient, double& /*unused*/, double glide) {
    int64_t P = phase;
    if (P == 2 && (x < SINGLE_PHASE_BELOW || x > SINGLE_PHASE_ABOVE)) P = static_cast<int64_t>(x + 0.1);
    auto gradient_of = [&](double x_, int64_t P_, double rho, double& f_, double& Phi2_) {
        double Re = 0.0;
        TWO_PHASE_FRICTION_FACTOR(c, d, W, A, x_, mu_l, mu_v, rho_l, rho_v, sigma, Re, f_, Phi2_, P_,
                                  SURFACE_TUBE_SIDE, IHOT);
        return -2.0 * f_ * W * W / (A * A * d * rho);
    };
    gradient = gradient_of(x, P, P == 1 ? rho_v : rho_l, f, Phi2);
    if (P != 2) return;
    if (x < 0.1 || x > 0.9) {
        // Near the ends the two-phase multiplier can fall below the single phase's own gradient.
        double f_end = 0.0, Phi2_end = 0.0;
        const double end =
            x < 0.1 ? gradient_of(0.0, 0, rho_l, f_end, Phi2_end) : gradient_of(1.0, 1, rho_v, f_end, Phi2_end);
        if (end < gradient) {
            gradient = end;
            f = f_end;
        }
    }
    // Where the phases are about to become one, the gradient goes over to the one-phase gradients
    // of the whole flow, each phase's by its share of the mass, as the condensing coefficient does.
    // The multiplier's forms rest on phases that differ: carbon dioxide with 0.2 % nitrogen at 74
    // bar, its phases 580 and 586 kg/m3, took 7 to 17 Pa/m inside its 27 mK split where the liquid
    // and the vapour beside it took 4.4 and 4.9, so that a row's drop stepped by a tenth as a node
    // crossed the split, and the flows between the rows with it. A pure fluid's split (no glide)
    // keeps the multiplier: its marches settle on it as they did.
    const double glides = smootherstep((glide - SPLIT_GLIDES_FROM) / (SPLIT_GLIDES_FULL - SPLIT_GLIDES_FROM));
    const double closing = glides > 0.0 ? glides * friction_closing_share(rho_l, rho_v) : 0.0;
    if (!(closing > 0.0)) return;
    double f_l = 0.0, f_v = 0.0, unused = 0.0;
    const double one = (1.0 - x) * gradient_of(0.0, 0, rho_l, f_l, unused) + x * gradient_of(1.0, 1, rho_v, f_v, unused);
    gradient += closing * (one - gradient);
    f += closing * ((1.0 - x) * f_l + x * f_v - f);
}

void MOMENTUM_PRESSURE_GRADIENT(double A, double P_h, double inv_latent, double W, double q, double x, double rho_v,
                                double rho_l, int64_t mode, double& gradient) {
    gradient = 0.0;
    // No flow carries no momentum: the enthalpy rise per length, q P_h / W, would be q/0.
    if (!(W > 0.0)) return;
    double dhdz = q * P_h / W;
    if (mode == MOMENTUM_CONDENSING) dhdz = -dhdz;
    const double dxdz = dhdz * inv_latent;
    const double G = W / A;
    gradient = 0.0;
    // The share of the gradient that stands at this quality, from the quality as given: faded in
    // from the bubble point and out to the dew point.
    const double end_share =
        smootherstep(x / MOMENTUM_BUBBLE_END_BAND) * smootherstep((1.0 - x) / CONDENSING_DEW_END_BAND);
    if (end_share == 0.0) return;
    if (x > 1.0 - 1.0e-6) x = 0.99;
    if (mode == MOMENTUM_CONDENSING) {
        // Zivi's void fraction with the slip (rho_l / rho_v)^(1/3), written with 0.67.
        const double S = std::pow(rho_v / rho_l, 0.67);
        const double alpha = std::min(1.0 / ((1.0 / x - 1.0) * S + 1.0), 0.9999);
        const double a = x / alpha, b = (1.0 - x) / (1.0 - alpha);
        const double F = 2.0 * (a / rho_v - b / rho_l) - S * (a * a / rho_v - b * b / rho_l) / (a * a);
        gradient = -dxdz * G * G * F * end_share;
    } else if (mode == MOMENTUM_BOILING) {
        gradient = -dxdz * G * G * (1.0 / rho_v - 1.0 / rho_l) * end_share;
    }
}

}  // namespace wymo
