#pragma once
// The reference equations of state of the pure components: multiparameter equations explicit in
// the reduced Helmholtz energy,
//
//   alpha(delta, tau) = A / (R T) = alpha0(delta, tau) + alphar(delta, tau),
//   delta = rho / rho_r, tau = T_r / T,
//
// with their published coefficients (data/helmholtz_table.h, which states every term's form),
// the thermodynamic properties that follow from alpha and its derivatives,
//
//   p = rho R T (1 + delta ar_d)                    h = R T (1 + tau (a0_t + ar_t) + delta ar_d)
//   s = R (tau (a0_t + ar_t) - a0 - ar)             g = R T (1 + a0 + ar + delta ar_d)
//   cv = -R tau^2 (a0_tt + ar_tt)                   (dp/drho)_T = R T (1 + 2 delta ar_d + delta^2 ar_dd)
//   cp = cv + R (1 + delta ar_d - delta tau ar_dt)^2 / (1 + 2 delta ar_d + delta^2 ar_dd)
//
// and the two inverse problems: the density at (T, p) on a named branch, and the saturation
// state from equal pressures and Gibbs energies of the two phases.
//
// Everything is molar (mol, not kmol) and on the equation's own reference state for h, s and g;
// a caller that keeps another reference adds its own constants. No routine here keeps anything
// between calls but what its caller hands it to keep (HelmholtzBandEdges).
#include <algorithm>
#include <cstdint>

#include "data/helmholtz_table.h"

namespace wymo {

// The equation of a component by its databank code 1-40; nullptr where it has none
// (1,3-butadiene, ethylene glycol) or the code is outside 1-40.
const HelmholtzEquation* reference_equation(int64_t databank_code);

struct HelmholtzPoint {
    double p;        // Pa
    double h, s;     // J/mol, J/(mol K)
    double h0;       // ideal-gas enthalpy at T, J/mol (h - h0 is the residual enthalpy)
    double cp, cv;   // J/(mol K)
    double cp0;      // ideal-gas cp at T, J/(mol K)
    double dp_drho;  // (dp/drho)_T, Pa m3/mol
    double g;        // Gibbs energy, J/mol
};

// The state at temperature T (K) and density rho (mol/m3), both above 0; a point that is no
// state of the fluid (T or rho not above 0, not finite) gives every member NaN.
// At the critical point itself the nonanalytic terms of water and carbon dioxide give cv its
// divergence as a large finite number, never a NaN.
void helmholtz_point(const HelmholtzEquation& e, double T, double rho, HelmholtzPoint& out);

// The ideal gas's heat capacity cp0 (J/(mol K)) at T (K), the ideal part alone; NaN where T is
// not above 0 and finite.
double helmholtz_ideal_cp(const HelmholtzEquation& e, double T);

// The reduced Helmholtz energy and its derivatives at (T, rho): a0 = alpha0, a0_d = d alpha0 /
// d delta, a0_tt = d2 alpha0 / d tau2 and so on, ar the same of alphar, as the equations' papers
// tabulate them for checking an implementation.
struct HelmholtzDerivatives {
    double a0, a0_d, a0_dd, a0_t, a0_tt, a0_dt;
    double ar, ar_d, ar_dd, ar_t, ar_tt, ar_dt;
};
void helmholtz_derivatives(const HelmholtzEquation& e, double T, double rho, HelmholtzDerivatives& out);

// The density root wanted. Below the critical temperature the vapour branch runs from zero
// density to the vapour spinodal (where dp/drho first reaches 0) and the liquid branch from the
// liquid spinodal up; either holds its metastable part. At and above Tc both name the one fluid
// root, except where an equation's own critical temperature lies a little above the one its file
// states (n-heptane, hydrogen chloride, methanol, R13, R114): there, just above Tc, each branch
// keeps to its own side of the loop the equation still has.
enum class HelmholtzBranch { vapour, liquid };

// The density (mol/m3) at T (K) and p (Pa) on branch b. The vapour branch starts from the ideal
// gas and the liquid branch from the saturated liquid's ancillary density; the root returned has
// (dp/drho)_T > 0 and lies on the named side of the spinodal. False, rho untouched, when there is
// no such root (a vapour above its spinodal pressure, a liquid below its own), or T or p is not
// above 0 and finite. A start `near` (mol/m3) inside the branch's bracket, a root of a close state
// of the same branch, takes the place of the branch's own start and saves most of the steps; one
// outside it, or 0, is not used. The bracket still keeps the root to the named branch.
bool helmholtz_density(const HelmholtzEquation& e, double T, double p, HelmholtzBranch b, double& rho,
                       double near = 0.0);

// The densest density root (mol/m3) of p(rho) = p at T (K): below the critical temperature and
// at or above the critical pressure, the compressed liquid, which lies above the liquid spinodal,
// where the pressure rises with density. Newton's steps from `below` where that is above 0 (a
// density known to lie under the root, or the root of a close state, from which the steps come
// down the steep liquid without passing the root), else from the saturated liquid's ancillary density,
// inside the bracket of the points met (an unstable point lies below the root), to a part in
// 10^13 of the pressure. False, rho untouched, where T or p is not above 0 and finite or no root
// is met.
bool helmholtz_compressed_density(const HelmholtzEquation& e, double T, double p, double& rho, double below = 0.0);

// The terms of an equation in tau alone at one temperature, with their tau derivatives: several
// density solves and heat capacities at that temperature share them instead of forming each
// term's exponential of tau again. Filled by helmholtz_temperature_terms, for one equation.
consteval int64_t helmholtz_most_tau_terms() {
    int64_t most = 0;
    for (const HelmholtzEquation* e : HELMHOLTZ_EQUATIONS) {
        if (e == nullptr) continue;
        const auto n = static_cast<int64_t>(e->power.size() + e->double_exponential.size() + e->gaussian.size() +
                                            e->gao.size());
        most = std::max(most, n);
    }
    return most;
}
struct HelmholtzTemperatureTerms {
    static constexpr int64_t MOST = helmholtz_most_tau_terms();
    double temperature;  // K
    double tau;
    double factor[MOST];        // n tau^t exp(k(tau)) of each term
    double T[MOST], Tt[MOST];   // tau k' + t and tau^2 k'' - t
};

// The terms at T (K), above 0 and finite.
void helmholtz_temperature_terms(const HelmholtzEquation& e, double T, HelmholtzTemperatureTerms& out);

// helmholtz_density and helmholtz_compressed_density at the temperature of terms formed for e.
bool helmholtz_density(const HelmholtzEquation& e, const HelmholtzTemperatureTerms& terms, double p,
                       HelmholtzBranch b, double& rho, double near = 0.0);
bool helmholtz_compressed_density(const HelmholtzEquation& e, const HelmholtzTemperatureTerms& terms, double p,
                                  double& rho, double below = 0.0);

// The heat capacities and (dp/drho)_T at the terms' temperature and density rho (mol/m3), each
// the same number helmholtz_point gives, without the enthalpy, entropy and Gibbs energy it also
// forms; NaN where rho is not above 0 and finite.
struct HelmholtzHeatCapacities {
    double cp, cv;   // J/(mol K)
    double dp_drho;  // (dp/drho)_T, Pa m3/mol
};
void helmholtz_heat_capacities(const HelmholtzEquation& e, const HelmholtzTemperatureTerms& terms, double rho,
                               HelmholtzHeatCapacities& out);

struct HelmholtzSaturation {
    double T, p;          // K, Pa
    double rho_liquid;    // mol/m3
    double rho_vapour;    // mol/m3
};

// The lowest temperature of the equation's saturation curve (K): its triple point, also where the
// file's range starts above it (R114's at 273.15 K, 93 K above its triple point; R13's 6 K above).
// The equation itself holds its saturation down to the triple point; only the ancillary equations
// that start the solve are fitted from the higher end, and the solve does not need them close.
double helmholtz_saturation_low_end(const HelmholtzEquation& e);

// The saturation state at T, from the equation's lowest saturation temperature
// (helmholtz_saturation_low_end) to the file's critical temperature. Within HELMHOLTZ_CRITICAL_BAND of Tc (relative), where the
// two-phase Newton loses its footing, the state follows the equation's own curve as the solutions
// at one and two band widths set it: the width rho_l - rho_v by a power of 1 - T/Tc fitted to
// the two, the mean density and the pressure straight in T. It meets the solved state at the
// band's edge and reaches, at Tc, one density and a pressure that are the equation's own critical
// state as the curve leads to it (within 0.1 % of the file's pc, 4 % of its rho_c for helium,
// whose file states another critical density than its equation's). False, out untouched, below
// the lowest saturation temperature, above Tc, and for a pseudo-pure fluid (air): it is a mixture with a bubble
// and a dew line, not one saturation curve, and the caller keeps its own route.
//
// The two solutions the band is drawn from depend on the equation alone and cost as much as
// some ten saturations: a caller that asks the band often (a table next to the critical point)
// hands `edges`, its own keeping of them for that equation, which the first call needing them
// fills and every later one reads. Without it they are solved afresh at each call, to the same
// values.
struct HelmholtzBandEdges {
    bool solved = false;  // both solves tried
    bool found = false;   // and both met
    HelmholtzSaturation first{}, second{};  // at 1 and 2 band widths below Tc
};
bool helmholtz_saturation_at_T(const HelmholtzEquation& e, double T, HelmholtzSaturation& out,
                               HelmholtzBandEdges* edges = nullptr);

// The same at pressure p, from the pressure at the lowest saturation temperature to the pressure the curve reaches
// at Tc (which gives that state). False, out untouched, outside that range and for a pseudo-pure
// fluid. `edges` as above.
bool helmholtz_saturation_at_p(const HelmholtzEquation& e, double p, HelmholtzSaturation& out,
                               HelmholtzBandEdges* edges = nullptr);

// The equation's own critical point where it lies above the one its file states: the state,
// next to the file's, at which (dp/drho)_T and (d2p/drho2)_T are both 0. Some equations' curves do
// not close at the file's critical point (n-heptane, hydrogen chloride, methanol, R13, R114):
// just above the file's Tc the pressure still falls with density on the critical isochore, and
// the equation still condenses up to its own point (R13: 303.05 K and 39.73 bar where its file
// states 301.88 K and 38.79 bar). `out` is e with its critical temperature, pressure and density
// set to that point. Where the equation closes at its file's temperature (the pressure rises with
// density on the critical isochore just above it) but gives a pressure there clearly above the
// file's (benzene: 49.06 bar where its file states 48.94), `out` is e with that pressure, up to
// which its curve runs. False, out untouched, where the equation closes at its file's point, for
// a pseudo-pure fluid, or where the search does not settle.
bool helmholtz_own_critical_point(const HelmholtzEquation& e, HelmholtzEquation& out);

// The band below Tc, relative, in which saturation follows the critical scaling.
inline constexpr double HELMHOLTZ_CRITICAL_BAND = 1.0e-4;

}  // namespace wymo
