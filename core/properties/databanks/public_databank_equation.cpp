#include "core/properties/databanks/public_databank_equation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank_correlations.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/helmholtz.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/eos/saturation_table.h"
#include "core/properties/eos/srk.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

int64_t held_key(const HelmholtzEquation& e, int64_t n) {
    return &e == reference_equation(n) ? n : n + TABLE_COMPONENTS;
}

namespace {

static_assert(PublicDatabankHeld::BAND_EDGE_KEYS == 2 * TABLE_COMPONENTS + 1);

// Where the band below e's Tc keeps its two edge saturations: held under component n's key
// while holding is on, else in `fresh` (solved afresh, to the same values).
HelmholtzBandEdges* band_edges(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n,
                               HelmholtzBandEdges& fresh) {
    const int64_t key = held_key(e, n);
    if (!held.on || key < 0 || key >= static_cast<int64_t>(PublicDatabankHeld::BAND_EDGE_KEYS)) return &fresh;
    return &held.band_edges[static_cast<std::size_t>(key)];
}

}  // namespace

// The real-gas part of the equation's state at T (K) and rho (mol/m3), per kmol; false where a
// value is not finite. `sound`, where asked, is made false where the state is no stable fluid:
// its pressure does not rise with density or its heat capacity is not above 0.
bool equation_part(const HelmholtzEquation& e, double T, double rho, RealGasPart& out, double* p = nullptr,
                   bool* sound = nullptr) {
    HelmholtzPoint point{};
    helmholtz_point(e, T, rho, point);
    out.volume = 1000.0 / rho;
    out.enthalpy = 1000.0 * (point.h - point.h0);
    out.heat_capacity = 1000.0 * (point.cp - point.cp0);
    if (p != nullptr) *p = point.p;
    if (sound != nullptr && !(point.dp_drho > 0.0 && point.cp > 0.0)) *sound = false;
    return std::isfinite(out.volume) && std::isfinite(out.enthalpy) && std::isfinite(out.heat_capacity) &&
           std::isfinite(point.p);
}

EquationSaturation equation_saturation_afresh(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n,
                                              double T) {
    EquationSaturation out;
    HelmholtzSaturation sat{};
    TabulatedSaturation table{};
    if (tabulated_saturation(n, T, table)) {
        // Per mol into per kmol, as equation_part gives them.
        out.liquid = {.volume = 1000.0 / table.rho_liquid, .enthalpy = 1000.0 * table.hr_liquid,
                      .heat_capacity = 1000.0 * table.cpr_liquid};
        out.vapour = {.volume = 1000.0 / table.rho_vapour, .enthalpy = 1000.0 * table.hr_vapour,
                      .heat_capacity = 1000.0 * table.cpr_vapour};
        out.p = table.p;
        out.found = true;
        return out;
    }
    if (T < e.T_critical) {
        HelmholtzBandEdges fresh;
        if (!helmholtz_saturation_at_T(e, T, sat, band_edges(held, e, n, fresh))) return out;
        out.found = equation_part(e, T, sat.rho_liquid, out.liquid, nullptr, &out.sound) &&
                    equation_part(e, T, sat.rho_vapour, out.vapour, nullptr, &out.sound);
        out.p = sat.p;
        // A hair below the critical point the band's scaling can put a phase's density where the
        // equation's isotherm has no stable fluid (methanol's closed equation at 82.155-82.157
        // bar, 0.002 K below its Tc: the scaling's saturation lies 0.0005 K above the one the
        // isotherm's two roots give, and there the isotherm holds one fluid at that pressure), and
        // the point was answered as an error. Each phase is then its branch's root at the
        // saturation pressure, or, where its branch has none, the other's: the one stable fluid.
        if (out.found && !out.sound) {
            double rho_liquid = 0.0, rho_vapour = 0.0;
            const bool liquid_root =
                helmholtz_density(e, T, sat.p, HelmholtzBranch::liquid, rho_liquid, sat.rho_liquid);
            const bool vapour_root =
                helmholtz_density(e, T, sat.p, HelmholtzBranch::vapour, rho_vapour, sat.rho_vapour);
            if (!liquid_root) rho_liquid = rho_vapour;
            if (!vapour_root) rho_vapour = rho_liquid;
            RealGasPart liquid, vapour;
            bool sound = true;
            if ((liquid_root || vapour_root) && rho_liquid >= rho_vapour &&
                equation_part(e, T, rho_liquid, liquid, nullptr, &sound) &&
                equation_part(e, T, rho_vapour, vapour, nullptr, &sound) && sound) {
                out.liquid = liquid;
                out.vapour = vapour;
                out.sound = true;
            }
        }
        return out;
    }
    if (e.pseudo_pure) return out;
    out.continued = true;
    out.found = equation_part(e, T, e.rho_critical, out.vapour, &out.p, &out.sound);
    out.liquid = out.vapour;
    return out;
}

EquationSaturation equation_saturation(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T) {
    return held_or_afresh(held, held.equation_saturations, held_key(e, n), T,
                          [&] { return equation_saturation_afresh(held, e, n, T); });
}

// The densest root of p(T, rho) = P at T below Tc and P above Pc, where the stable fluid is the
// compressed liquid (see helmholtz_compressed_density). False where the equation has none.
bool compressed_root(const HelmholtzEquation& e, double T, double P, double& rho) {
    return helmholtz_compressed_density(e, T, P, rho);
}

bool equation_compressed(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P) {
    if (!(T < e.T_critical)) return false;
    if (P >= e.p_critical) return true;
    // Some equations' saturation curves end a little below their files' critical pressure
    // (n-decane's at 21.014 bar where its file states 21.03, cyclohexane's, hydrogen sulphide's):
    // from that end up, a state below Tc lies above every saturation pressure, the compressed
    // liquid, as above Pc (the vapour branch's root at 21.02 bar took n-decane's enthalpy down as
    // it warmed, and its decks were refused). The saturation temperature at P, held, says so by
    // standing at Tc.
    if (P > 0.99 * e.p_critical && !e.pseudo_pure && equation_saturation_temperature(held, e, n, P) >= e.T_critical)
        return true;
    // On an equation closed at its own critical point, from its file's critical pressure up to
    // its own, a state below its saturation temperature at P is the liquid: some equations' vapour
    // branches hold a root there far below Tc (methanol's at 0.4 Tc, a tenth of the liquid's density).
    // The saturation temperature at P, held, decides every temperature of a table at P: one
    // saturation a pressure, not one a sample. A state at that temperature itself is no liquid
    // (the saturation pressure at T came out a part in 10^15 below P there by round-off, and R13's
    // vapour at its dew point took the liquid's root, 696 kg/m3 instead of 460).
    const HelmholtzEquation* file = reference_equation(e.code);
    if (file == nullptr || file == &e || P < file->p_critical) return false;
    const double Ts = equation_saturation_temperature(held, e, n, P);
    return Ts > 0.0 && T < Ts;
}

bool vapour_root_from_saturation(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double& T,
                                 double P, double& rho) {
    // Within this of the saturation temperature a vapour without a root of its own is the
    // saturated vapour (K).
    constexpr double SATURATED_WITHIN = 1.0e-3;
    HelmholtzSaturation sat{};
    HelmholtzBandEdges fresh;
    if (!(P < e.p_critical) || !helmholtz_saturation_at_p(e, P, sat, band_edges(held, e, n, fresh)) ||
        !(sat.rho_vapour > 0.0))
        return false;
    double root = 0.0;
    if (helmholtz_density(e, T, P, HelmholtzBranch::vapour, root, sat.rho_vapour) && root < e.rho_critical) {
        rho = root;
        return true;
    }
    if (!(std::abs(T - sat.T) <= SATURATED_WITHIN)) return false;
    T = sat.T;
    rho = sat.rho_vapour;
    return true;
}

// The fluid of component n (with equation e) at T and P, held: the vapour branch's root, the one
// that joins the ideal gas, so that a vapour at its dew point or a hair above (a pressure a part
// in 10^9 over the saturation pressure) is the saturated vapour and never a liquid; the liquid
// branch's where the vapour has none. Below Tc a "vapour" root must lie below the critical density
// at a pressure below the critical one: near the critical point a multiparameter equation's loops
// hold roots beyond it (R22 at 1.05 Pc and 0.999 Tc, 10 % denser than critical), which took a
// compressed fluid off its liquid branch and back, 14 kJ/kg each way.
// A vapour asked below its saturation temperature at P (the main component of a near-pure stream
// whose light trace puts its dew point below the component's own saturation) is held at the
// saturated vapour, which its root meets there: its density and real-gas enthalpy those at the
// saturation temperature, its heat capacity the saturated vapour's at T (continuous with the
// root's at saturation, and falling away from the critical point as the vapour's own would, where
// the one held at saturation, near the critical pressure, stood many times over for every
// temperature below). The branch's metastable root ends at its spinodal a little below saturation
// (carbon dioxide at 72 bar, 0.09 K), its heat capacity rising without bound on the way, and the
// liquid's root beyond it turned the "vapour" into a liquid: a trace of 904 ppm of methane rated
// 1.6 % above one of 903 ppm. The saturated vapour at T itself would meet the root as well, but
// near the critical point its enthalpy falls as T rises: a vapour warmed by cooling. Where the
// saturation at T is no stable fluid (an equation whose curve does not close at its critical
// point, n-heptane at 0.99875 Pc within 0.001 K of its saturation: the saturated vapour's c_p
// below -140 kJ/(kg K)) the saturated vapour's at P keeps its own.
EquationFluid equation_fluid_afresh(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T,
                                    double P) {
    EquationFluid f;
    double rho = 0.0;
    // Below Tc at or above Pc no vapour root counts: the vapour branch is not solved there (a
    // branch that does not reach P closes its bracket by some forty bisections).
    const bool compressed = equation_compressed(held, e, n, T, P);
    double at = T;  // the temperature of the state taken
    double saturation = 0.0;
    if (!compressed && T < e.T_critical && !e.pseudo_pure) {
        saturation = equation_saturation_temperature(held, e, n, P);
        if (saturation > T && saturation < e.T_critical) at = saturation;
    }
    bool vapour = !compressed && helmholtz_density(e, at, P, HelmholtzBranch::vapour, rho) &&
                  (at >= e.T_critical || rho < e.rho_critical);
    // At or above a saturation temperature below Tc (the state taken is never below it) the state
    // is the vapour: where its branch's own start finds no root there, the saturated vapour's
    // density starts it; it never takes the liquid's root.
    if (!vapour && !compressed && saturation > 0.0 && saturation < e.T_critical)
        vapour = vapour_root_from_saturation(held, e, n, at, P, rho);
    // Where the compressed liquid's branch does not come down to P (next to a critical point the
    // equation puts a little above its file's) the one stable fluid there is the vapour branch's.
    if (vapour ||
        (compressed ? compressed_root(e, at, P, rho) || helmholtz_density(e, at, P, HelmholtzBranch::vapour, rho)
                    : helmholtz_density(e, at, P, HelmholtzBranch::liquid, rho)))
        f.found = equation_part(e, at, rho, f.state);
    if (f.found && at != T) {
        const EquationSaturation s = equation_saturation(held, e, n, T);
        if (s.found && !s.continued && s.sound) f.state.heat_capacity = s.vapour.heat_capacity;
    }
    return f;
}

EquationFluid equation_fluid(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P) {
    return held_or_afresh(held, held.equation_fluids, held_key(e, n), T,
                          [&] { return equation_fluid_afresh(held, e, n, T, P); }, P);
}

// The saturation temperature (K) of component n at p on its equation, traced to the equation's
// own critical point wherever that lies against the databank's: the one saturation line of the
// component, which the bubble and dew points, the choice of branch and the samples next to
// saturation all read (a line stopped at the databank's Tc put propane's dew point at 42.49 bar
// 0.03 K below the equation's, where its vapour has no root, and rated a cooler leaving there 5-10 %
// high). Above the equation's critical pressure, the temperature at which its critical isochore
// reaches p, no higher than the databank's Tc where that lies above the equation's, else the
// equation's Tc. 0 where the equation has no saturation at p (below its lowest saturation
// pressure, air).
double equation_saturation_temperature_afresh(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n,
                                              double p) {
    if (e.pseudo_pure) return 0.0;
    if (p < e.p_critical) {
        HelmholtzSaturation sat{};
        HelmholtzBandEdges fresh;
        if (helmholtz_saturation_at_p(e, p, sat, band_edges(held, e, n, fresh))) return std::min(sat.T, e.T_critical);
        // Between the pressure the curve reaches at Tc and the file's pc (within 0.1 % of it) the
        // curve has ended at Tc. A search that failed further down the curve says nothing of Tc
        // (at half of pc a fluid boils some 10 % below it): the vapour-pressure fit answers there.
        return p > 0.99 * e.p_critical ? e.T_critical : 0.0;
    }
    // An equation moved to its own critical temperature stands there; one that keeps its file's
    // (moved to its own pressure alone) reads the databank's as its file does.
    const HelmholtzEquation* file = reference_equation(n);
    const bool own_Tc = file != nullptr && file->T_critical != e.T_critical;
    const double listed_Tc = own_Tc ? e.T_critical : constants_of(n).critical_temperature;
    const auto isochore = [&](double T) {
        HelmholtzPoint point{};
        helmholtz_point(e, T, e.rho_critical, point);
        return point.p;
    };
    double lo = e.T_critical, hi = listed_Tc;
    if (!(lo < hi)) return e.T_critical;
    if (!(isochore(hi) > p)) return hi;
    for (int i = 0; i < 60 && hi - lo > 1e-10 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (isochore(mid) < p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The liquid of component n alone at T and P on its equation. Below Tc where P lies above the
// vapour pressure at T, the liquid branch's root (at or above Pc the compressed liquid's); where it
// does not (a liquid asked at a saturation temperature a hair off the equation's, or at a lower
// pressure than its own vapour pressure), the saturated liquid at T, which the root meets at the
// vapour pressure. At and above the equation's Tc the saturated liquid's continuation on the
// critical isochore, as method 4 gives it. `found` false where the equation has no saturation at T
// (below its lowest saturation temperature).
EquationFluid equation_liquid_afresh(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T,
                                     double P) {
    EquationFluid f;
    // Some equations' curves do not close at the critical point their files state (n-heptane,
    // methanol, hydrogen chloride, R13, R114, and oxygen's a little): just above that temperature
    // the pressure still falls with density on the critical isochore, the equation's own loop. In
    // the band below it the curve's scaling and from it the critical isochore run through that
    // loop, where the liquid is no stable fluid (n-heptane's c_p -89 kJ/(kg K), its enthalpy 12
    // kJ/kg up within 0.01 K; methanol's 46 kJ/kg). Such an equation's liquid is held to its sound
    // range: from the band's lower edge on, the fluid on the isochore of the saturated liquid there
    // (a liquid compressed as it warms, stable, meeting the saturated liquid at the edge), or the
    // denser root where P lies above that isochore's pressure.
    const double edge = e.T_critical * (1.0 - HELMHOLTZ_CRITICAL_BAND);
    if (T > edge && !e.pseudo_pure) {
        HelmholtzPoint beyond{};
        helmholtz_point(e, e.T_critical * (1.0 + 0.1 * HELMHOLTZ_CRITICAL_BAND), e.rho_critical, beyond);
        const EquationSaturation at_edge =
            beyond.dp_drho > 0.0 ? EquationSaturation{} : equation_saturation(held, e, n, edge);
        if (at_edge.found) {
            const double rho_edge = 1000.0 / at_edge.liquid.volume;
            double p_isochore = 0.0, rho = 0.0;
            RealGasPart part;
            if (!equation_part(e, T, rho_edge, f.state, &p_isochore)) return f;
            f.found = true;
            if (P > p_isochore && helmholtz_compressed_density(e, T, P, rho, rho_edge) && rho > rho_edge &&
                equation_part(e, T, rho, part))
                f.state = part;
            return f;
        }
    }
    const EquationSaturation s = equation_saturation(held, e, n, T);
    if (!s.found) return f;
    f.found = true;
    f.state = s.liquid;
    if (s.continued || !(P > s.p)) return f;
    double rho = 0.0;
    RealGasPart part;
    // Where the compressed liquid's branch does not come down to P (next to the critical point)
    // the one stable fluid there is the vapour branch's, as equation_fluid takes it: the
    // saturated liquid at T, at a pressure below P, lay above the fluid at P (methanol at 82.156
    // bar 0.0005 K below its line's saturation: 0.1 kJ/kg above the bubble point's, and its table
    // was refused).
    const bool root = equation_compressed(held, e, n, T, P)
                          ? compressed_root(e, T, P, rho) || helmholtz_density(e, T, P, HelmholtzBranch::vapour, rho)
                          : helmholtz_density(e, T, P, HelmholtzBranch::liquid, rho);
    if (root && equation_part(e, T, rho, part)) f.state = part;
    return f;
}

EquationFluid equation_liquid(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P) {
    return held_or_afresh(held, held.equation_liquids, held_key(e, n), T,
                          [&] { return equation_liquid_afresh(held, e, n, T, P); },
                          P);
}

double equation_saturation_temperature(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double p) {
    return held_or_afresh(held, held.equation_saturation_temperatures, held_key(e, n), p,
                          [&] { return equation_saturation_temperature_afresh(held, e, n, p); });
}

}  // namespace wymo::public_databank_parts
