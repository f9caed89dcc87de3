#include "core/heat_transfer/intube_single_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/user_curve_blocks.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;
constexpr double THIRD = 0.33333;
constexpr double NU_CONSTANT_FLUX = 4.36;  // fully developed laminar flow, uniform heat flux
constexpr double LAMINAR_BOUND_MARGIN = 1.01;  // far beyond the powers' rounding
// A horizontal tube's transition number 1 / (1/Nu_t^2 + 1/e^2)^0.5 stays below e = Nu_m times
// the transition factor, and so below Nu_m where that factor is at most this (far below 1 against
// the rounding of a square root): the larger of the two is then Nu_m, whatever Nu_t is.
constexpr double TRANSITION_BELOW_LAMINAR = 0.99;
constexpr int64_t MIXED_CONVECTION_PASSES = 10;
constexpr int64_t MIXED_CONVECTION_INNER = 10;

// The phase's slots: liquid for |P| = 1, else vapour.
struct PhaseProperties {
    double rho, cp, mu, k, beta;
};

PhaseProperties phase_properties(int64_t P, const StepPropertyVector& prop) {
    if (P == PHASE_LIQUID_HEATED || P == PHASE_LIQUID_COOLED)
        return {prop(PROP_LIQUID_DENSITY), prop(PROP_LIQUID_CP), prop(PROP_LIQUID_VISCOSITY),
                prop(PROP_LIQUID_CONDUCTIVITY), prop(PROP_LIQUID_DENSITY_CHANGE)};
    return {prop(PROP_VAPOUR_DENSITY), prop(PROP_VAPOUR_CP), prop(PROP_VAPOUR_VISCOSITY),
            prop(PROP_VAPOUR_CONDUCTIVITY), prop(PROP_VAPOUR_DENSITY_CHANGE)};
}

double cube(double v) { return v * v * v; }

// The turbulent Nusselt number without its wall factor.
double turbulent_nusselt(double Re, double Pr) {
    return 0.02246 * std::pow(Re, 0.795) * std::pow(Pr, 0.495 - 0.0225 * std::log(Pr));
}

// The turbulent number's wall factor of phase P.
double turbulent_wall_factor(int64_t P, double mu_ratio, double T, double T_w) {
    switch (P) {
        case PHASE_LIQUID_COOLED: return std::pow(mu_ratio, 0.25);
        case PHASE_LIQUID_HEATED: return std::pow(mu_ratio, 0.11);
        case PHASE_VAPOUR_HEATED: return std::pow(T / T_w, 0.47);
        default: return 1.0;
    }
}

// Whether the mixed forms leave the turbulent number unread: on a horizontal tube whose transition
// factor keeps the transition number below the laminar one (a NaN factor reads it).
bool turbulent_unread(bool sloped, bool full, double transition) {
    return !sloped && full && transition <= TRANSITION_BELOW_LAMINAR;
}

IntubeBulkPowers bulk_powers(double Re, double Pr, double Gz, bool sloped, bool full) {
    IntubeBulkPowers b{.f_int = 0.0, .Nu_dev = 0.0, .Nu_0 = 0.0, .Nu_t0 = 0.0, .transition = 0.0};
    b.Nu_dev = 1.9 * std::pow(Gz, THIRD);
    // The transition weight and the uncorrected laminar number enter the mixed forms of a sloped
    // tube only, the transition factor those of a horizontal one: each is raised where it is read.
    if (sloped && full) {
        b.f_int = std::max(0.1, 1.0 / (std::pow(2200.0 / Re, 5) + 1.0));
        b.Nu_0 = std::pow(cube(NU_CONSTANT_FLUX) + cube(b.Nu_dev), THIRD);
    }
    if (!sloped && full) b.transition = std::exp((std::min(Re, 10000.0) - 2200.0) / 730.0);
    // Left a NaN where it is not read: a read would show.
    b.Nu_t0 = turbulent_unread(sloped, full, b.transition) ? std::numeric_limits<double>::quiet_NaN()
                                                           : turbulent_nusselt(Re, Pr);
    return b;
}

// The impairment factor of buoyancy-aided turbulent flow at the flux's buoyancy number X:
// max(0.6, F_1, F_2).
double aiding_flow_factor(double X) {
    const double F_1 = X < 1.0e10 ? 1.0 / (0.05 * X * X + 1.0) : 0.0;
    const double F_2 = X > 1.0 ? 2.0 * (std::log10(X) + 0.2) / (std::log10(X) + 2.0) : 0.2;
    return std::max({0.6, F_1, F_2});
}

// The Nusselt number of buoyancy-aided flow, Nu = max(Nu_m, F(X) Nu_t) with X = X_per_Nu Nu: the
// flux that sets the impairment is the one the coefficient itself carries. Repeating the flux and
// the coefficient in turn settles slowly and by turns above and below (near X = 3.5 each pass
// takes back 0.7 of the last one's change), so a pass limit of 1 % left a coefficient up to 1 %
// off whose error jumped as the wall temperature moved: a vertical cooler's sweeps never settled.
// The root is found instead: Nu - max(Nu_m, F(X) Nu_t) rises with Nu (F changes by less than Nu
// does), F lies between 0.6 and 2, so the root lies between max(Nu_m, 0.6 Nu_t) and
// max(Nu_m, 2 Nu_t). Regula falsi, the Illinois way, to a part in 1e12. A bracket that is not a
// number gives not a number.
double aiding_flow_nusselt(double Nu_m, double Nu_t, double X_per_Nu) {
    auto excess = [&](double Nu) { return std::max(Nu_m, aiding_flow_factor(X_per_Nu * Nu) * Nu_t) - Nu; };
    double lo = std::max(Nu_m, 0.6 * Nu_t), hi = std::max(Nu_m, 2.0 * Nu_t);
    double f_lo = excess(lo), f_hi = excess(hi);
    if (!(f_lo > 0.0)) return f_lo == 0.0 ? lo : std::numeric_limits<double>::quiet_NaN();
    if (!(f_hi < 0.0)) return f_hi == 0.0 ? hi : std::numeric_limits<double>::quiet_NaN();
    int side = 0;
    for (int i = 0; i < 100 && hi - lo > 1.0e-12 * hi; ++i) {
        const double Nu = (lo * f_hi - hi * f_lo) / (f_hi - f_lo);
        const double f = excess(Nu);
        if (f == 0.0) return Nu;
        if (f > 0.0) {
            lo = Nu, f_lo = f;
            if (side == 1) f_hi *= 0.5;
            side = 1;
        } else {
            hi = Nu, f_hi = f;
            if (side == -1) f_lo *= 0.5;
            side = -1;
        }
    }
    return 0.5 * (lo + hi);
}

}  // namespace

void SINGLE_PHASE_TUBE_COEFFICIENT(Core& c, int64_t M, double G, double D, double start, double L, double O,
                                   int64_t P, double T_w, double mu_w, const StepPropertyVector& prop, double& h,
                                   int64_t& status, Holding<IntubePowerCache> powers) {
    status = 0;
    const int64_t curve = c.USER_CURVE_SELECT.NUCTSQ;
    if (curve != 0) {
        const PhaseProperties p = phase_properties(P, prop);
        const double Pr = p.cp * p.mu / p.k;
        const double Re = G * D / p.mu;
        double f = 0.0;
        double j = 0.0;
        USER_FRICTION_CURVE(c, curve, Re, f, j);
        h = j * G * p.cp / std::pow(Pr, 0.66667);
        return;
    }
    h = 0.0;
    int64_t flag = 0;
    INTUBE_SINGLE_PHASE_FORMS(M, G, D, start, L, O, P, T_w, mu_w, prop, h, flag, powers);
    if (flag == 1) status = SINGLE_PHASE_UNSETTLED;
}

void INTUBE_SINGLE_PHASE_FORMS(int64_t M, double G, double D, double /*start*/, double L, double O, int64_t P,
                               double T_w, double mu_w, const StepPropertyVector& prop, double& h,
                               int64_t& converge_flag, Holding<IntubePowerCache> powers) {
    constexpr double g = 9.81;
    converge_flag = 0;
    const PhaseProperties p = phase_properties(P, prop);
    const double T = prop(PROP_TEMPERATURE);
    const double Re = G * D / p.mu;
    const double Pr = p.cp * p.mu / p.k;

    const bool NC = M == SINGLE_PHASE_FULL && p.beta >= 1.0e-10;
    const double C_gr = NC ? p.beta * g * cube(D) * p.rho * p.rho / (p.mu * p.mu) : 0.0;
    // Buoyancy aids the flow when heated upflow or cooled downflow.
    int64_t s = 0;
    if (O != 0.0) s = ((P > 0) == (O > 0.0)) ? 1 : -1;

    const double L_h = std::max(std::fabs(L), 0.001);
    const double Gz = PI_STEP * D * Re * Pr / (4.0 * L_h);
    const bool sloped = O != 0.0, full = M != SINGLE_PHASE_FORCED;
    const IntubeBulkPowers bulk = held_call(powers, bulk_powers, Re, Pr, Gz, sloped, full);
    const double f_int = bulk.f_int;
    const double Nu_dev = bulk.Nu_dev;
    const double Nu_0 = bulk.Nu_0;
    const double Nu_t0 = bulk.Nu_t0;

    const double mu_ratio = p.mu / mu_w;
    // A horizontal tube's mixed forms whose transition number stays below the laminar one read
    // neither the turbulent number nor its wall factor (but for a heated liquid's laminar factor,
    // and the start value of a pass that gave no coefficient): they are formed where read.
    const bool unread = turbulent_unread(sloped, full, bulk.transition);
    const double c_t = unread && P != PHASE_LIQUID_HEATED ? std::numeric_limits<double>::quiet_NaN()
                                                          : turbulent_wall_factor(P, mu_ratio, T, T_w);
    // Forced convection alone takes the larger of the turbulent and the laminar number. The
    // laminar one, (4.36^3 + (c_l Nu_dev)^3)^0.33333, stays below 4.36 + c_l Nu_dev, and its
    // factor c_l (a power below 1 of mu / mu_w) below max(1, mu / mu_w): a turbulent number clear
    // above that bound is the larger without the laminar one's two powers.
    if (M == SINGLE_PHASE_FORCED) {
        const double Nu_t = Nu_t0 * c_t;
        if (Nu_t > LAMINAR_BOUND_MARGIN * (NU_CONSTANT_FLUX + std::max(1.0, mu_ratio) * Nu_dev)) {
            h = Nu_t * p.k / D;
            return;
        }
    }
    // A heated liquid's laminar factor is its turbulent one.
    const double c_l = P == PHASE_LIQUID_HEATED ? c_t : std::pow(mu_ratio, P < 0 ? 0.14 : 0.11);
    const double Nu_lam = std::pow(cube(NU_CONSTANT_FLUX) + cube(c_l * Nu_dev), THIRD);

    // Every branch below sets Nu_m before it is read; Nu_0 is 0 on a horizontal tube.
    double Nu_m = Nu_0;
    // A start value is formed where it is read, at the end of the first pass: nothing before
    // reads h.
    const bool start_value = h < 0.001;
    for (int64_t n = 1; n <= MIXED_CONVECTION_PASSES; ++n) {
        double Nu_t = Nu_t0 * c_t;

        if (NC) {
            const double Gr = C_gr * std::fabs(T - T_w);
            if (O == 0.0) {
                // A natural-convection number clear above its cap (the margin far beyond the
                // power's rounding) is the cap, without the power.
                const double GrPr = Gr * Pr;
                const double cap = 2.5 * Nu_lam;
                const double q = LAMINAR_BOUND_MARGIN * cap / (c_l * 0.354);
                const double Nu_nc = GrPr > (q * q) * (q * q) ? cap : std::min(c_l * 0.354 * std::pow(GrPr, 0.25), cap);
                Nu_m = std::pow(cube(Nu_lam) + cube(Nu_nc), THIRD);
            } else {
                const double Ra = Gr * Pr * (D / L_h) * mu_ratio;
                const double Y = s == 1 ? 0.0722 * std::pow(Ra, 0.84)
                                        : std::max(-0.0722 * std::pow(Ra, 0.75), -0.6001969206836895 * Gz);
                if (n == 1) Nu_m = Nu_0;
                for (int64_t i = 1; i <= MIXED_CONVECTION_INNER; ++i) {
                    const double z = PI_STEP * Nu_m / Gz;
                    const double F = 1.0 / (z * (z * (0.008 * z + 0.11) + 0.5) + 1.0);
                    const double Nu_new = std::pow(cube(Nu_0) + 5.36 * Y * F, THIRD);
                    const double ratio = Nu_new / Nu_m;
                    Nu_m = Nu_new;
                    if (ratio >= 0.999 && ratio <= 1.001) break;
                }
                if (Nu_m > Nu_0 && Nu_lam > Nu_0) {
                    Nu_m = std::max(Nu_m, Nu_lam);
                } else if (Nu_m < Nu_0 && Nu_lam < Nu_0) {
                    Nu_m = std::min(Nu_m, Nu_lam);
                } else {
                    const double r_1 = Nu_m / Nu_0;
                    const double r = cube(r_1) * (Nu_lam / Nu_0);
                    if ((r_1 >= 1.0 && r < 1.0) || (r_1 < 1.0 && r > 1.0)) Nu_m *= r;
                }
            }
        } else {
            Nu_m = Nu_lam;
        }

        if (M == SINGLE_PHASE_FORCED) {
            h = std::max(Nu_t, Nu_m) * p.k / D;
            return;
        }
        double Nu = 0.0;
        if (unread) {
            Nu = Nu_m;
        } else if (O == 0.0) {
            const double e = Nu_m * bulk.transition;
            const double Nu_tr = 1.0 / std::sqrt(1.0 / (Nu_t * Nu_t) + 1.0 / (e * e));
            Nu = std::max(Nu_m, Nu_tr);
        } else if (s == 1) {
            // The flux's Grashof number on the coefficient itself: X = X_per_Nu Nu.
            const double X_per_Nu =
                C_gr * std::fabs(T_w - T) * 1.0e6 / (std::pow(std::max(Re, 0.01), 3.425) * std::pow(Pr, 0.8));
            Nu = aiding_flow_nusselt(Nu_m, f_int * Nu_t, X_per_Nu);
        } else {
            Nu_t = f_int * Nu_t;
            Nu = std::pow(cube(Nu_m) + cube(Nu_t), THIRD);
        }
        const double h_new = Nu * p.k / D;
        double h_old = h;
        h = h_new;
        // A horizontal tube's Grashof number takes the wall-to-bulk difference, not the flux: no
        // word of a further pass depends on h, which would only repeat this one and stop. A pass
        // that gave no coefficient (none, or not a number) never settles: it goes on to the flag.
        const bool repeats = O == 0.0 && std::isfinite(h_new) && h_new > 0.0;
        if (!NC || repeats) return;
        if (n == 1 && start_value) {
            // The forced-convection start value, by the first pass's turbulent number.
            const double Nu_t_start = unread ? turbulent_nusselt(Re, Pr) * turbulent_wall_factor(P, mu_ratio, T, T_w)
                                             : Nu_t0 * c_t;
            h_old = std::max(Nu_lam, Nu_t_start) * p.k / D;
        }
        if (std::fabs(h_old - h_new) / h_new < 0.01) return;
        if (n == MIXED_CONVECTION_PASSES) converge_flag = 1;
    }
}

double ENHANCED_TUBE_COEFFICIENT(const Core& c, double G, double D, double /*start*/, double L, int64_t P,
                                 double T_w, double mu_w, const StepPropertyVector& prop) {
    constexpr double g = 9.805;
    const PhaseProperties p = phase_properties(P, prop);
    const double T = prop(PROP_TEMPERATURE);
    const double Pr = p.cp * p.mu / p.k;
    const double Re = G * D / p.mu;
    const double L_h = std::max(L, 0.001);

    const double delta = TETTTG(c.STEP_GEOMETRY);
    const double H = TETTPG(c.STEP_GEOMETRY);
    const double y = H / D;
    const double a = std::sqrt(1.0 + std::pow(PI_STEP / (2.0 * y), 2));
    const double b = PI_STEP / (PI_STEP - 4.0 * delta / D);
    const double cw = (PI_STEP + 2.0 - 2.0 * delta / D) / (PI_STEP - 4.0 * delta / D);
    const double mu_ratio = p.mu / mu_w;

    const bool laminar_part = Re <= 10000.0;
    const bool turbulent_part = Re > 3500.0;
    double Nu_L = 0.0;
    if (laminar_part) {
        const double Re_L = Re <= 3500.0 ? Re : 3500.0;
        const double Sw = Re_L * a * b / std::sqrt(y);
        const double Gz = PI_STEP * D * D * G * p.cp / (4.0 * p.k * L_h);
        const double Ra = g * p.rho * p.rho * cube(D) * p.beta * std::fabs(T - T_w) * Pr / (p.mu * p.mu);
        const double inner = std::pow(1.0 + 0.0951 * std::pow(Gz, 0.894), 2.5) +
                             6.413e-9 * std::pow(Sw * std::pow(Pr, 0.391), 3.835);
        Nu_L = 4.612 * std::pow(mu_ratio, 0.14) *
               std::pow(inner * inner + 2.132e-14 * std::pow(Re_L * b * Ra, 2.23), 0.1);
    }
    double Nu_T = 0.0;
    if (turbulent_part) {
        const double Re_T = Re > 10000.0 ? Re : 10000.0;
        double phi = 1.0;
        switch (P) {
            case PHASE_LIQUID_COOLED: phi = std::pow(mu_ratio, 0.3); break;
            case PHASE_LIQUID_HEATED: phi = std::pow(mu_ratio, 0.18); break;
            case PHASE_VAPOUR_COOLED: phi = std::pow(T / T_w, 0.15); break;
            default: phi = std::pow(T / T_w, 0.45); break;
        }
        Nu_T = 0.023 * std::pow(Re_T, 0.8) * std::pow(Pr, 0.4) * std::pow(b, 0.8) * std::pow(cw, 0.2) *
               (1.0 + 0.769 / y) * phi;
    }
    if (Re <= 3500.0) return Nu_L * p.k / D;
    if (Re <= 10000.0) return p.k / D * (Nu_L + (Nu_T - Nu_L) * (Re - 3500.0) / 6500.0);
    return Nu_T * p.k / D;
}

}  // namespace wymo
