#include "core/properties/databanks/public_databank_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/databanks/public_databank_correlations.h"
#include "core/properties/databanks/public_databank_equation.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

// A component's reference equation of state, for a databank code 1-40; nullptr for none. Only
// the models ask: every route of the databank takes its model from them.
const HelmholtzEquation* equation_of(int64_t n) {
    return n >= 1 && n <= TABLE_COMPONENTS ? reference_equation(n) : nullptr;
}

ComponentModel ComponentModel::own(int64_t n) {
    ComponentModel m = correlations(n);
    const HelmholtzEquation* e = equation_of(n);
    if (e == nullptr) return m;
    m.model_ = StateModel::reference_equation;
    m.fluid_ = e;
    if (!e->pseudo_pure) m.saturation_ = e;
    return m;
}

ComponentModel ComponentModel::pure(int64_t n, const HelmholtzEquation* closed) {
    ComponentModel m = own(n);
    if (closed != nullptr && m.saturation_ != nullptr) m.fluid_ = m.saturation_ = closed;
    return m;
}

ComponentModel ComponentModel::correlations(int64_t n) {
    ComponentModel m;
    m.n_ = n;
    m.ideal_gas_ = equation_of(n);
    if (m.ideal_gas_ != nullptr && !m.ideal_gas_->pseudo_pure) m.liquid_ = m.ideal_gas_;
    return m;
}

ComponentModels::ComponentModels() {
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n)
        in_mixture_[static_cast<std::size_t>(n - 1)] = ComponentModel::correlations(n);
}

const ComponentModel& ComponentModels::pure(int64_t n) const {
    const auto i = static_cast<std::size_t>(n - 1);
    if (!pure_settled_[i]) {
        const HelmholtzEquation* e = equation_of(n);
        const bool closed = e != nullptr && helmholtz_own_critical_point(*e, closed_[i]);
        pure_[i] = ComponentModel::pure(n, closed ? &closed_[i] : nullptr);
        pure_settled_[i] = true;
    }
    return pure_[i];
}

double ComponentModel::ideal_gas_cp(double T, int64_t& code) const {
    return public_databank_parts::ideal_gas_cp(n_, T, ideal_gas_, code);
}

double ComponentModel::ideal_gas_enthalpy(PublicDatabankHeld& held, double T) const {
    return held_enthalpy(held, n_, T, ideal_gas_);
}

void ComponentModel::gas_transport(Nel40Values& G, Nel40DebugCodes& GC, double T, Worst& worst) const {
    put_gas_transport(G, GC, n_, T, ideal_gas_, worst);
}

// The saturation-line point at T on the reference equation (`s`, found): pressure, densities,
// enthalpies, specific heats and latent heat the equation's, each phase's real-gas part on the
// databank's ideal gas; transport properties and surface tension from their correlations.
void ComponentModel::equation_saturation_values(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC,
                                                Nel40DebugCodes& GC, double T, const EquationSaturation& s,
                                                PublicDatabankHeld& held, Worst& worst) const {
    const int64_t n = n_;
    const double mw = constants_of(n).molecular_weight;
    const int64_t code = s.continued ? VALUE_ABOVE_RANGE : VALUE_IN_RANGE;
    int64_t ideal_code = 0;
    const double cp0 = ideal_gas_cp(T, ideal_code), h0 = ideal_gas_enthalpy(held, T);
    worst.note(ideal_code);
    worst.note(code);
    L(10) = s.p;
    L(1) = mw / s.liquid.volume;
    L(2) = cp0 + s.liquid.heat_capacity / mw;
    L(3) = h0 + s.liquid.enthalpy / mw;
    G(1) = mw / s.vapour.volume;
    G(2) = cp0 + s.vapour.heat_capacity / mw;
    G(3) = h0 + s.vapour.enthalpy / mw;
    L(8) = G(3) - L(3);
    for (int64_t e : {1, 3, 8, 10}) LC(e) = code;
    for (int64_t e : {1, 3}) GC(e) = code;
    LC(2) = GC(2) = std::max(code, ideal_code);
    put(L, LC, 5, n, LIQUID_VISCOSITY, T, 1.0, worst);
    put(L, LC, 6, n, LIQUID_CONDUCTIVITY, T, 1.0, worst);
    put(L, LC, 7, n, SURFACE_TENSION, T, 1.0, worst);
    gas_transport(G, GC, T, worst);
}

// The saturated vapour at T and the fitted vapour pressure p, where the saturation is the
// correlations': the ideal gas made real by the vapour's departures at p, its density, enthalpy
// and specific heat alike, as the vapour of one component is at the same state (method 3), so
// that the two meet at the dew point. Air's reference equation is of the gas, a mixture
// described as one fluid: its fitted "vapour pressure" lies between its dew and bubble lines,
// beyond the end of the equation's vapour branch from 0.98 Tc (a liquid's root, 48 kJ/kg lower in
// one step). Its saturated vapour keeps the virial series and SRK; its gas (method 3) is the
// equation's. Below the lowest saturation temperature of another component's equation (carbon
// dioxide's triple point, 0.71 Tc) the vapour is the equation's fluid at the fitted pressure, as
// method 3 gives it there.
VapourDepartures ComponentModel::saturated_vapour(PublicDatabankHeld& held, double T, double p, int64_t& code) const {
    return saturation_ != nullptr ? vapour(held, T, p, code) : pure_vapour_departures(n_, T, p, code);
}

bool ComponentModel::saturation_at_T(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC,
                                     double T, PublicDatabankHeld& held, Worst& worst, bool real_vapour) const {
    const int64_t n = n_;
    if (saturation_ != nullptr) {
        const EquationSaturation s = equation_saturation(held, *saturation_, n, T);
        if (s.found) {
            equation_saturation_values(L, G, LC, GC, T, s, held, worst);
            return s.sound;
        }
    }
    const ComponentConstantsRow& k = constants_of(n);
    const double mw = k.molecular_weight;
    const double molar = k.source == SOURCE_COOLPROP ? mw / 1000.0 : mw;  // density unit to kg/m3

    double p = 0.0;
    int64_t code = 0;
    public_component_value(n, VAPOUR_PRESSURE, T, p, code);
    L(10) = p;
    LC(10) = code;
    worst.note(code);
    put(L, LC, 1, n, LIQUID_DENSITY, T, molar, worst);
    put(L, LC, 5, n, LIQUID_VISCOSITY, T, 1.0, worst);
    put(L, LC, 6, n, LIQUID_CONDUCTIVITY, T, 1.0, worst);
    put(L, LC, 7, n, SURFACE_TENSION, T, 1.0, worst);
    double latent = 0.0;
    public_component_value(n, LATENT_HEAT, T, latent, code);
    L(8) = per_kg(k, latent);
    LC(8) = code;
    worst.note(code);

    // Liquid heat capacity: the correlation, else the slope of the saturated-liquid enthalpy.
    double cp = 0.0;
    const bool has_cp = public_component_value(n, LIQUID_HEAT_CAPACITY, T, cp, code);
    if (has_cp) {
        L(2) = cp / mw;
    } else {
        double h1 = 0.0, h2 = 0.0;
        public_component_value(n, LIQUID_ENTHALPY, T - 0.5, h1, code);
        public_component_value(n, LIQUID_ENTHALPY, T + 0.5, h2, code);
        L(2) = per_kg(k, h2 - h1);
    }
    LC(2) = code;
    worst.note(code);

    // A component of a mixture with a reference equation takes that equation's saturated liquid
    // (density, specific heat and enthalpy, on the databank's ideal gas), as the component alone
    // does: on the correlations methanol's liquid rose 15 % faster than the equation's, and 1 %
    // of water in a methanol cooler, a mixture from 98 mole per cent down, raised its duty by 7-14 %.
    EquationSaturation own_liquid;
    if (liquid_on_equation() && real_vapour) own_liquid = equation_saturation(held, *liquid_, n, T);
    const bool on_equation = own_liquid.found && own_liquid.sound && !own_liquid.continued;

    int64_t bcode = 0;
    const VapourDepartures real = !real_vapour || on_equation
                                      ? VapourDepartures{.volume = GAS_CONSTANT * T / std::max(p, 1e-300)}
                                      : saturated_vapour(held, T, p, bcode);
    G(2) = ideal_gas_cp(T, GC(2)) + real.heat_capacity / mw;
    worst.note(GC(2));
    G(3) = ideal_gas_enthalpy(held, T) + real.enthalpy / mw;
    GC(3) = bcode;
    worst.note(bcode);
    if (on_equation) {  // G(2) and G(3) are the ideal gas's here
        L(1) = mw / own_liquid.liquid.volume;
        L(2) = G(2) + own_liquid.liquid.heat_capacity / mw;
        L(3) = G(3) + own_liquid.liquid.enthalpy / mw;
        L(8) = G(3) - L(3);
        LC(1) = LC(2) = GC(2);
        LC(8) = VALUE_IN_RANGE;
    } else if (real_vapour && has_cp && k.liquid_enthalpy_anchor > 0.0) {
        // The liquid follows its own heat capacity: the latent heat is what parts it from the
        // vapour, within 1.2 % of the fit's for propane and the butanes.
        L(3) = anchored_liquid_enthalpy(held, n, T, ideal_gas_, liquid_anchor(held));
        L(8) = G(3) - L(3);
    } else {
        L(3) = G(3) - L(8);
    }
    LC(3) = LC(8);
    if (find_correlation(n, VAPOUR_DENSITY) != nullptr) {
        put(G, GC, 1, n, VAPOUR_DENSITY, T, molar, worst);
    } else {
        G(1) = mw / real.volume;
        GC(1) = bcode;
    }
    gas_transport(G, GC, T, worst);
    return true;
}

LiquidAnchor ComponentModel::liquid_anchor(PublicDatabankHeld& held) const {
    if (liquid_ == nullptr) return {};
    const double t_low = helmholtz_saturation_low_end(*liquid_);
    const EquationSaturation s = equation_saturation(held, *liquid_, n_, t_low);
    if (!s.found) return {};
    return {.T = t_low, .h = ideal_gas_enthalpy(held, t_low) + s.liquid.enthalpy / constants_of(n_).molecular_weight};
}

LiquidReference ComponentModel::liquid_reference(PublicDatabankHeld& held, double t_ref) const {
    auto& store = model_ == StateModel::reference_equation ? held.equation_liquid_references : held.liquid_references;
    // A pure stream's equation closed at its own critical point holds its references apart.
    const int64_t key = saturation_ != nullptr ? held_key(*saturation_, n_) : n_;
    if (const LiquidReference* r = held.on ? store.find(key, t_ref) : nullptr) return *r;
    LiquidReference r;
    Nel40Values G{};
    Nel40DebugCodes GC{};
    Worst ignored;  // the reference's own codes do not count: the entries' codes say what was done
    saturation_at_T(r.values, G, r.codes, GC, t_ref, held, ignored);
    if (held.on) store.hold(key, t_ref, r);
    return r;
}

double ComponentModel::saturation_temperature(PublicDatabankHeld& held, double p) const {
    const double T = saturation_ != nullptr ? equation_saturation_temperature(held, *saturation_, n_, p) : 0.0;
    if (T > 0.0) return T;
    const ComponentConstantsRow& k = constants_of(n_);
    return p > k.critical_pressure ? k.critical_temperature : public_databank_parts::saturation_temperature(n_, p);
}

bool ComponentModel::critical_point(double& Tc, double& Pc, double asked) const {
    if (saturation_ == nullptr) return false;
    // Some equations' saturation curves end clearly below the critical pressure their files
    // state (n-decane's at 21.014 bar where its file states 21.03, cyclohexane's 40.805 where
    // 40.824): from there up the component is one fluid, and its decks there were refused as a
    // two-phase table whose enthalpies fell. A gap of a few parts in a million (the pressure the
    // band's scaling reaches at Tc) leaves the file's point. Settled when first needed: it
    // depends on the equation alone.
    constexpr double CLEARLY_BELOW = 1.0e-4;  // relative
    constexpr double ENDS_FROM = 0.99;        // of the file's Pc: no curve ends further below it
    const HelmholtzEquation& e = *saturation_;
    Tc = e.T_critical;
    Pc = e.p_critical;
    if (asked > 0.0 && !(asked >= ENDS_FROM * e.p_critical && asked < e.p_critical)) return true;
    if (!(line_end_pressure_ > 0.0)) {
        line_end_pressure_ = e.p_critical;
        HelmholtzSaturation at_Tc{};
        if (helmholtz_saturation_at_T(e, e.T_critical, at_Tc) && at_Tc.p > 0.0 &&
            at_Tc.p < e.p_critical * (1.0 - CLEARLY_BELOW))
            line_end_pressure_ = at_Tc.p;
    }
    Pc = line_end_pressure_;
    return true;
}

bool ComponentModel::specific_heat(PublicDatabankHeld& held, double T, double P, bool liquid, double& rho,
                                   double& cp) const {
    if (saturation_ == nullptr || !(T > 0.0) || !std::isfinite(T) || !(P > 0.0)) return false;
    const HelmholtzEquation& e = *saturation_;
    const bool compressed = equation_compressed(held, e, n_, T, P);
    // The solves and the heat capacity share the terms in tau alone.
    HelmholtzTemperatureTerms terms;
    helmholtz_temperature_terms(e, T, terms);
    double root = 0.0;
    bool found = false;
    if (compressed) {
        // A close state's root starts the descent to the densest root as well as one below it.
        // Where the liquid's branch does not come down to P, the vapour branch's, as equation_fluid.
        found = helmholtz_compressed_density(e, terms, P, root, rho) ||
                helmholtz_density(e, terms, P, HelmholtzBranch::vapour, root);
    } else if (liquid && T < e.T_critical) {
        found = helmholtz_density(e, terms, P, HelmholtzBranch::liquid, root, rho);
    } else {
        // The fluid's root as equation_fluid takes it at or above the saturation temperature at P
        // (a pure stream's vapour is not asked below it): the vapour branch's, below Tc only below
        // the critical density, else the liquid's.
        found = helmholtz_density(e, terms, P, HelmholtzBranch::vapour, root, rho) &&
                (T >= e.T_critical || root < e.rho_critical);
        // At or above the saturation temperature below Tc it is the vapour, as there (a root from
        // the saturated vapour's density, never the liquid's).
        const double Ts = found || !(T < e.T_critical) || !(P < e.p_critical)
                              ? 0.0
                              : equation_saturation_temperature(held, e, n_, P);
        double at = T;
        if (!found && Ts > 0.0 && Ts < e.T_critical && T >= Ts) {
            found = vapour_root_from_saturation(held, e, n_, at, P, root);
            // The saturated vapour stood in: its heat capacity is that state's.
            if (found && at != T) {
                HelmholtzPoint point{};
                helmholtz_point(e, at, root, point);
                if (!std::isfinite(point.cp)) return false;
                rho = root;
                cp = point.cp / e.molar_mass;
                return true;
            }
        } else if (!found) {
            found = helmholtz_density(e, terms, P, HelmholtzBranch::liquid, root);
        }
    }
    if (!found) return false;
    HelmholtzHeatCapacities point{};
    helmholtz_heat_capacities(e, terms, root, point);
    // A start from a close state can lead the branch's search onto a root no fluid has, inside the
    // dome where the equation's isotherm wiggles (nitrogen's vapour branch at 0.95 Pc and 117.8 K,
    // started from a root of a close state: 7.9 mol/l, its cv below 0, -6.4 kJ/(kg K)): there
    // the branch's own start answers.
    if (!(point.dp_drho > 0.0 && point.cv > 0.0) && rho > 0.0) {
        double afresh = 0.0;
        if (!specific_heat(held, T, P, liquid, afresh, cp)) return false;
        rho = afresh;
        return true;
    }
    if (!std::isfinite(point.cp)) return false;
    rho = root;
    cp = point.cp / e.molar_mass;
    return true;
}

EquationFluid ComponentModel::liquid(PublicDatabankHeld& held, double T, double P, bool& above_critical) const {
    above_critical = saturation_ != nullptr && T >= saturation_->T_critical;
    return saturation_ != nullptr ? equation_liquid(held, *saturation_, n_, T, P) : EquationFluid{};
}

VapourDepartures ComponentModel::vapour(PublicDatabankHeld& held, double T, double P, int64_t& code) const {
    if (fluid_ != nullptr) {
        const EquationFluid f = equation_fluid(held, *fluid_, n_, T, P);
        if (f.found) {
            code = VALUE_IN_RANGE;
            return f.state;
        }
    }
    return pure_vapour_departures(n_, T, P, code);
}

}  // namespace wymo::public_databank_parts
