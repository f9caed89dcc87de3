#include "core/heat_transfer/film_condensation.h"

#include <algorithm>
#include <cmath>

#include "core/base/error.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/held_powers.h"
#include "core/run/message_counting.h"

namespace wymo {

namespace {
constexpr double G_FILM = 9.807;  // the falling-film forms' own value
constexpr double G = 9.81;
constexpr double PI = 3.14159;
constexpr int64_t EVENT_SUCTION_LIMIT = 19;
// The shear enhancement's Prandtl term is held at Pr = 1000: above about 1600 its denominator
// D + 6000 - 2000 log10(Pr) vanishes at some shear parameter beyond 416.7, and the top film's
// coefficient ran to its cap there and fell back to the plain film a hair further on (a liquid
// near its critical point reaches Pr of several thousand). At the held value the denominator is
// at least D, so the enhancement stays finite and continuous.
constexpr double SHEAR_PRANDTL_LOG_HELD = 3.0;
// A film form of quality within this of 1 is the vapour-only form, whose liquid is taken at the
// blend's foot.
constexpr double WET_FILM_LIMIT = 1.0e-5;
constexpr double WET_FILM_BLEND_FOOT = 0.99;
// The shear enhancement grows as (D - 416.66)^0.29 from its onset, a power whose slope is infinite
// there; switched on at 416.7 it also started with a step (0.2 to 5 % of the coefficient by the
// Prandtl number). From the onset up to SHEAR_ONSET_RAMP beyond it the power is replaced by the
// cubic that starts at 0 with zero slope and meets the power with its value and slope at the
// ramp's head; the cubic stays below the power, so the enhancement is never raised.
constexpr double SHEAR_ONSET = 416.66;
constexpr double SHEAR_ONSET_RAMP = 10.0;
constexpr double SHEAR_POWER = 0.29;

double shear_onset_power(double u) {
    if (u >= SHEAR_ONSET_RAMP) return std::pow(u, SHEAR_POWER);
    if (u <= 0.0) return 0.0;
    const double t = u / SHEAR_ONSET_RAMP, head = std::pow(SHEAR_ONSET_RAMP, SHEAR_POWER);
    // f(t) = head (a t^2 + b t^3) with f(1) = head and f'(1) = SHEAR_POWER head.
    return head * t * t * ((3.0 - SHEAR_POWER) - (2.0 - SHEAR_POWER) * t);
}
}  // namespace

double FILM_CONDENSATION_FORMS(double W, double D, const StepPropertyVector& prop, int64_t form) {
    if (form != FILM_FORM_BY_REYNOLDS && form != FILM_FORM_BY_THICKNESS)
        throw CoreError("FILM_CONDENSATION_FORMS", "film form " + std::to_string(form) + " is not 1 or 4");
    if (W < 1.0e-6) return 1.0e6;
    const double rho = prop(PROP_LIQUID_DENSITY), cp = prop(PROP_LIQUID_CP), mu = prop(PROP_LIQUID_VISCOSITY),
                 k = prop(PROP_LIQUID_CONDUCTIVITY), sigma = prop(PROP_SURFACE_TENSION);
    const double Lambda = std::cbrt(mu * mu / (rho * rho * G_FILM));
    const double Pr = cp * mu / k;
    const double Re = 4.0 * W / (PI * D) / mu;
    if (form == FILM_FORM_BY_REYNOLDS) {
        const bool sigma_given = sigma > 1.0e-6;
        const double Ka = sigma_given ? std::pow(mu, 4) * G_FILM / (rho * std::pow(sigma, 3)) : 0.0;
        double Re_t = 5100.0 * std::pow(Pr, -1.05);
        double Re_w1 = sigma_given ? 4.98 * std::pow(Ka, -0.2) : 2460.0 * std::pow(Pr, -0.65);
        double Re_w2 = sigma_given ? 230800.0 * std::pow(Ka, 0.11) * std::pow(Pr, -1.625) : 7663.0 * std::pow(Pr, -1.267);
        if (Re_w1 <= 40.0) Re_w1 = 40.0;
        if (Re_t <= 40.0) Re_t = 40.0;
        if (Re_w2 <= 50.0) Re_w2 = 50.0;
        double Re_x = Re_w1;
        bool wavy = true;
        if (Re_t <= Re_w1) {
            Re_x = Re_t;
            wavy = false;
        }
        double Nu = 0.0;
        if (Re <= 30.0)
            Nu = 1.1 * std::pow(Re, -1.0 / 3.0);
        else if (Re <= Re_x)
            Nu = 0.756 * std::pow(Re, -0.22);
        else if (wavy && Re <= Re_w2)
            Nu = 0.756 * std::pow(Re_w1, -0.22);
        else
            Nu = 0.0038 * std::pow(Re, 0.4) * std::pow(Pr, 0.65);
        return Nu * k / Lambda;
    }
    const double delta_1 = 0.91 * Lambda * std::cbrt(Re);
    const double delta_2 = 0.2077 * Lambda * std::pow(Re, 0.5333);
    const double Rr = Re / 4.0;
    double C = 1.88, n = 0.0, m = 0.0, delta = delta_1;
    if (Rr >= 615.0 * std::pow(Pr, -0.646) && Rr < 400.0) {
        C = 0.0614, n = 0.5333, m = 0.344;
    } else if (Rr >= 400.0 && Rr < 800.0) {
        C = 0.00105, n = 1.2, m = 0.344, delta = delta_2;
    } else if (Rr >= 800.0) {
        C = 0.00621, n = 0.9333, m = 0.344, delta = delta_2;
    }
    return k / delta * C * std::pow(Rr, n) * std::pow(Pr, m);
}

namespace {

// The annular film's dimensionless temperature at its Reynolds and Prandtl numbers.
double annular_film_Tplus(double Re_l, double Pr) {
    double dplus = 0.0;
    if (Re_l <= 50.0)
        dplus = 0.7071 * std::sqrt(Re_l);
    else if (Re_l <= 1483.0)
        dplus = 0.6323 * std::pow(Re_l, 0.5286);
    else
        dplus = 0.0504 * std::pow(Re_l, 0.875);
    double Tplus = 0.0;
    if (dplus <= 5.0)
        Tplus = dplus * Pr;
    else if (dplus <= 30.0)
        Tplus = 5.0 * (Pr + std::log(Pr * (0.2 * dplus - 1.0) + 1.0));
    else
        Tplus = 5.0 * (Pr + std::log(5.0 * Pr + 1.0) + 0.5 * std::log(dplus / 30.0));
    return Tplus;
}

}  // namespace

double ANNULAR_FILM_CONDENSATION(double Re_l, double Pr, double cp_l, double rho_l, double tau,
                                 Holding<HeldAnnularFilm> held) {
    const double Tplus = held_call(held, annular_film_Tplus, Re_l, Pr);
    return cp_l * std::sqrt(tau * rho_l) / Tplus;
}

namespace {

// The film form at one quality.
void annular_form(Core& c, double T_i, double T_w, double W, double q, double x, const StepPropertyVector& prop,
                  double dpdz, double d, double theta, double x_ref, int64_t reflux, CondensingResults& results,
                  int64_t& strat, Holding<AnnularHeldValues> held) {
    strat = 0;
    int64_t s = TUBE_INCLINED;
    if (theta <= 5.0) s = TUBE_HORIZONTAL;
    if (theta >= 85.0) s = TUBE_VERTICAL;
    const double rho_l = prop(PROP_LIQUID_DENSITY), cp_l = prop(PROP_LIQUID_CP), mu_l = prop(PROP_LIQUID_VISCOSITY),
                 k_l = prop(PROP_LIQUID_CONDUCTIVITY), h_fg = prop(PROP_LATENT_HEAT),
                 rho_v = prop(PROP_VAPOUR_DENSITY), mu_v = prop(PROP_VAPOUR_VISCOSITY), dhdx = prop(PROP_DHDX);
    const double Pr = cp_l * mu_l / k_l;
    double h_top = 0.0, h_a1 = 0.0, h_grav = 0.0, h_a2 = 0.0, h_horiz = 0.0, h_vert = 0.0;

    const double area = 0.7854 * d * d;
    const double u_v = x * W / (area * rho_v);
    const double tau = -0.25 * d * dpdz;
    const double S = q / dhdx * u_v / tau;
    double corr = 1.0;
    if (S > 0.001 && S < 85.0) corr = S / (1.0 - std::exp(-S));
    if (S >= 85.0) {
        COUNT_CALC_EVENT(c, EVENT_SUCTION_LIMIT);
        STORE_EVENT_DETAILS(c, 2, EVENT_SUCTION_LIMIT, 0, 0, 0, 0, S, 0.001, 85.0, 0.0, 0, 0, 0, 0);
    }
    const double tau_c = -0.25 * d * corr * dpdz;
    const double Gm = W / area;

    const bool wet = x < 1.0 - WET_FILM_LIMIT;
    double beta = wet ? 0.0 : 1.0, rest = wet ? 1.0 : 0.0;
    const double x2 = wet ? x : WET_FILM_BLEND_FOOT;
    const double Re_v = x2 * Gm * d / mu_v;
    const double liquid_share = reflux == 1 ? std::max(0.001, x2 - x_ref) : 1.0 - x2;
    const double Re_l = liquid_share * Gm * d / mu_l;

    if (s != TUBE_VERTICAL) {
        if (Re_v >= 1.0e-5 && wet) {
            strat = 1;
            const double Ga = d * d * d * rho_l * (rho_l - rho_v) * G / (mu_l * mu_l);
            if (Re_l >= 1.0e-5 &&
                held_power(held.part(&AnnularHeldValues::Re_v_shear), Re_v, 0.6) * std::sqrt(Re_l) > 6.444e-5 * Ga)
                beta = 1.74e-5 * Ga / std::sqrt(Re_v * Re_l);
            else
                beta = 0.27 * held_power(held.part(&AnnularHeldValues::Re_v_gravity), Re_v, 0.1);
            beta = std::min(beta, 1.0);
            rest = 1.0 - beta;
        }
        if (beta > 1.0e-5) {
            const double phi = PI * beta;
            const double Omega =
                0.9036 - phi * phi * (2.57e-5 * held_power(held.part(&AnnularHeldValues::phi_4), phi, 4) + 0.0153);
            const double Dsh = d * (T_i - T_w) * rho_l * k_l * tau_c * tau_c /
                               (mu_l * mu_l * mu_l * h_fg * (rho_l - rho_v) * G);
            double K = 1.0;
            if (Dsh > SHEAR_ONSET) {
                const double L = std::min(std::log10(Pr), SHEAR_PRANDTL_LOG_HELD);
                const double Dp = Dsh * shear_onset_power(Dsh - SHEAR_ONSET) / (Dsh + 6000.0 - 2000.0 * L);
                K = std::max(1.0, Dp * (L * (0.0524 - 0.0062 * L) + 0.02) + 1.0);
            }
            const double dT = std::abs(T_i - T_w);
            h_top = dT > 1.0e-5
                        ? std::min(1.0e5, Omega * K *
                                              std::pow(k_l * k_l * k_l * rho_l * (rho_l - rho_v) * G * h_fg /
                                                           (mu_l * d * dT),
                                                       0.25))
                        : 1.0e5;
        }
    }
    if (reflux != 1) {
        const Holding<HeldAnnularFilm> film = held.part(&AnnularHeldValues::film);
        if ((s == TUBE_HORIZONTAL && rest > 1.0e-5) || s == TUBE_INCLINED)
            h_a1 = ANNULAR_FILM_CONDENSATION(Re_l, Pr, cp_l, rho_l, tau_c, film);
        if (s == TUBE_VERTICAL) h_a2 = ANNULAR_FILM_CONDENSATION(Re_l, Pr, cp_l, rho_l, tau_c, film);
        if (s == TUBE_INCLINED) h_a2 = h_a1;
    }
    if (s != TUBE_HORIZONTAL) {
        h_grav = FILM_CONDENSATION_FORMS(liquid_share * W, d, prop, FILM_FORM_BY_REYNOLDS);
        h_vert = std::sqrt(h_a2 * h_a2 + h_grav * h_grav);
    }
    if (s != TUBE_VERTICAL) h_horiz = beta * h_top + rest * h_a1;

    if (s == TUBE_HORIZONTAL) {
        results(2) = h_horiz, results(3) = h_top, results(4) = h_a1;
    } else if (s == TUBE_VERTICAL) {
        results(2) = h_vert, results(3) = h_grav, results(4) = h_a2;
    } else {
        const double w = theta / 90.0;
        results(2) = (1.0 - w) * h_horiz + w * h_vert, results(3) = h_horiz, results(4) = h_vert;
    }
}

}  // namespace

void ANNULAR_CONDENSATION(Core& c, double T_i, double T_w, double W, double q, double x,
                          const StepPropertyVector& prop, double dpdz, double d, double theta, double x_ref,
                          int64_t reflux, CondensingResults& results, int64_t& strat, Holding<AnnularHeldValues> held) {
    // A film of quality 1 covers the whole perimeter (no stratification) and takes its liquid at
    // 0.99; a wetter one forms its split of the perimeter and its liquid Reynolds number at its own
    // quality, and that liquid's annular coefficient grows without bound as the quality nears 1
    // (the film's Reynolds number to 0). Between 0.99 and 1 the two ends are blended, so that the
    // coefficient meets the vapour-only form, with value and slope, as the last liquid goes.
    const double x_wet = WET_FILM_BLEND_FOOT, x_dry = 1.0 - WET_FILM_LIMIT;
    if (x <= x_wet || x >= x_dry) {
        annular_form(c, T_i, T_w, W, q, x, prop, dpdz, d, theta, x_ref, reflux, results, strat, held);
        return;
    }
    const double w = smootherstep((x - x_wet) / (x_dry - x_wet));
    CondensingResults wet = results, dry = results;
    int64_t strat_wet = 0, strat_dry = 0;
    annular_form(c, T_i, T_w, W, q, x_wet, prop, dpdz, d, theta, x_ref, reflux, wet, strat_wet, held);
    annular_form(c, T_i, T_w, W, q, 1.0, prop, dpdz, d, theta, x_ref, reflux, dry, strat_dry, held);
    for (int64_t k = 2; k <= 4; ++k) results(k) = (1.0 - w) * wet(k) + w * dry(k);
    strat = w < 0.5 ? strat_wet : strat_dry;
}

}  // namespace wymo
