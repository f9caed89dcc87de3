#include "core/properties/databanks/public_databank.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/helmholtz.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/eos/saturation_table.h"
#include "core/properties/eos/srk.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

ModelChoice state_model(int64_t n, StatePhase phase, bool pure) {
    if (!pure) return {phase == StatePhase::fluid ? StateModel::mixture_srk : StateModel::correlations, nullptr};
    const HelmholtzEquation* e = equation_of(n);
    if (e == nullptr || (phase == StatePhase::saturation && e->pseudo_pure)) return {};
    return {StateModel::reference_equation, e};
}

void put(Nel40Values& values, Nel40DebugCodes& codes, int64_t e, int64_t component, int64_t property, double T,
         double scale, Worst& worst) {
    double v = 0.0;
    int64_t code = VALUE_NOT_COVERED;
    if (public_component_value(component, property, T, v, code)) values(e) = v * scale;
    codes(e) = code;
    worst.note(code);
}

// The saturation-line point of one component at T on its reference equation (`s`, found):
// pressure, densities, enthalpies, specific heats and latent heat the equation's, each phase's
// real-gas part on the databank's ideal gas; transport properties and surface tension from their
// correlations.
void equation_saturation_values(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC, int64_t n,
                                double T, const EquationSaturation& s, PublicDatabankHeld& held, Worst& worst) {
    const double mw = constants_of(n).molecular_weight;
    const int64_t code = s.continued ? VALUE_ABOVE_RANGE : VALUE_IN_RANGE;
    int64_t ideal_code = 0;
    const double cp0 = ideal_gas_cp(n, T, ideal_code), h0 = held_enthalpy(held, n, T);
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
    put(G, GC, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
    put(G, GC, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
}

bool saturation_at_T(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC, int64_t n, double T,
                     PublicDatabankHeld& held, Worst& worst, bool by_equation, bool real_vapour) {
    const ModelChoice model = state_model(n, StatePhase::saturation, by_equation);
    if (model.equation != nullptr) {
        const EquationSaturation s = equation_saturation(held, *model.equation, n, T);
        if (s.found) {
            equation_saturation_values(L, G, LC, GC, n, T, s, held, worst);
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
    if (public_component_value(n, LIQUID_HEAT_CAPACITY, T, cp, code)) {
        L(2) = cp / mw;
    } else {
        double h1 = 0.0, h2 = 0.0;
        public_component_value(n, LIQUID_ENTHALPY, T - 0.5, h1, code);
        public_component_value(n, LIQUID_ENTHALPY, T + 0.5, h2, code);
        L(2) = per_kg(k, h2 - h1);
    }
    LC(2) = code;
    worst.note(code);

    // Saturated vapour: the ideal gas made real by the pure vapour's departures at the vapour
    // pressure, its density, enthalpy and specific heat alike, as the vapour of one component is at
    // the same state (method 3), so that the two meet at the dew point.
    int64_t bcode = 0;
    // Air's reference equation is of the gas, a mixture described as one fluid: its fitted
    // "vapour pressure" lies between its dew and bubble lines, beyond the end of the equation's
    // vapour branch from 0.98 Tc (a liquid's root, 48 kJ/kg lower in one step). Its saturated
    // vapour keeps the virial series and SRK; its gas (method 3) is the equation's. Below the
    // lowest saturation temperature of another component's equation (carbon dioxide's triple
    // point, 0.71 Tc) the vapour is the equation's fluid at the fitted pressure, as method 3 gives
    // it there.
    const VapourDepartures real = !real_vapour ? VapourDepartures{.volume = GAS_CONSTANT * T / std::max(p, 1e-300)}
                                  : model.equation != nullptr ? pure_vapour(held, n, T, p, bcode)
                                                              : pure_vapour_departures(n, T, p, bcode);
    G(2) = ideal_gas_cp(n, T, GC(2)) + real.heat_capacity / mw;
    worst.note(GC(2));
    G(3) = held_enthalpy(held, n, T) + real.enthalpy / mw;
    GC(3) = bcode;
    worst.note(bcode);
    if (k.liquid_enthalpy_anchor > 0.0) {
        // The liquid follows its own heat capacity: the latent heat is what parts it from the
        // vapour, within 1.2 % of the fit's for propane and the butanes.
        L(3) = anchored_liquid_enthalpy(held, n, T);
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
    put(G, GC, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
    put(G, GC, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
    return true;
}

LiquidReference liquid_reference(PublicDatabankHeld& held, int64_t n, double t_ref, bool by_equation) {
    const int64_t key = by_equation ? n + EQUATION_ROUTE_KEY : n;
    if (const LiquidReference* r = held.on ? held.liquid_references.find(key, t_ref) : nullptr) return *r;
    LiquidReference r;
    Nel40Values G{};
    Nel40DebugCodes GC{};
    Worst ignored;  // the reference's own codes do not count: the entries' codes say what was done
    saturation_at_T(r.values, G, r.codes, GC, n, t_ref, held, ignored, by_equation);
    if (held.on) held.liquid_references.hold(key, t_ref, r);
    return r;
}

}  // namespace wymo::public_databank_parts

namespace wymo {

using namespace public_databank_parts;

namespace {

// The first slot of (component, T, P) in a table of `size` slots (a power of 2): the bits of T
// and P and the code mixed by the finaliser of splitmix64.
std::size_t first_slot(int64_t component, double T, double P, std::size_t size) {
    uint64_t z = std::bit_cast<uint64_t>(T) + 0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(component);
    z ^= std::bit_cast<uint64_t>(P) * 0xD6E8FEB86659FD93ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(z ^ (z >> 31)) & (size - 1);
}

}  // namespace

template <class Value, std::size_t FIRST_SLOTS>
const Value* HeldByComponentAndT<Value, FIRST_SLOTS>::find(int64_t component, double T, double P) const {
    const std::size_t size = entries_.size();
    if (size == 0) return nullptr;
    for (std::size_t slot = first_slot(component, T, P, size);; slot = (slot + 1) & (size - 1)) {
        const Entry& e = entries_[slot];
        if (e.component == component && same_bits(e.T, T) && same_bits(e.P, P)) return &e.value;
        if (e.component == 0) return nullptr;
    }
}

template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::hold(int64_t component, double T, const Value& value, double P) {
    if (2 * static_cast<std::size_t>(count_ + 1) > entries_.size()) {
        const std::size_t size = entries_.empty() ? FIRST_SLOTS : 2 * entries_.size();
        if (size > MOST_SLOTS) return;
        std::vector<Entry> old(size);
        old.swap(entries_);
        count_ = 0;
        for (const Entry& e : old)
            if (e.component != 0) put(e);
    }
    put({.component = component, .T = T, .P = P, .value = value});
}

template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::put(const Entry& entry) {
    std::size_t slot = first_slot(entry.component, entry.T, entry.P, entries_.size());
    while (entries_[slot].component != 0) slot = (slot + 1) & (entries_.size() - 1);
    entries_[slot] = entry;
    ++count_;
}

template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::forget() {
    entries_ = {};
    count_ = 0;
}

template class HeldByComponentAndT<double, 512>;
template class HeldByComponentAndT<double, 256>;
template class HeldByComponentAndT<LiquidReference, 32>;
template class HeldByComponentAndT<double, 32>;
template class HeldByComponentAndT<EquationSaturation, 256>;
template class HeldByComponentAndT<EquationFluid, 256>;

void PublicComponentDatabank::use_pair_coefficients(const Nel40PairCoefficients* k) {
    caller_pairs_ = k != nullptr;
    pairs_ = k != nullptr ? *k : Nel40PairCoefficients{};
}

bool PublicComponentDatabank::own_critical_point(int64_t code, double& Tc, double& Pc) {
    if (code < 1 || code > TABLE_COMPONENTS) return false;
    const HelmholtzEquation* e = state_model(code, StatePhase::saturation, true).equation;
    if (e == nullptr) return false;
    Tc = e->T_critical;
    Pc = e->p_critical;
    return true;
}

void PublicComponentDatabank::NEL40(Nel40Arguments& a) {
    const int64_t n = a.component_codes(1);
    const bool mixture = a.method == NEL40_LIQUID_PHASE || a.method == NEL40_VAPOUR_PHASE;
    if (!mixture && a.method != NEL40_CONSTANTS_OF_COMPONENT && a.method != NEL40_SATURATION_AT_T &&
        a.method != NEL40_SATURATION_AT_P && a.method != NEL40_IDEAL_GAS) {
        a.status = PUBLIC_BAD_METHOD;
        return;
    }
    // One component for the pure-component methods, 1-20 for a mixture, each with a code 1-40.
    const int64_t count = mixture ? a.component_count : 1;
    if (a.component_count < 1 || count > NEL40_MAX_COMPONENTS) {
        a.status = NEL40_NO_DATA;
        return;
    }
    for (int64_t i = 1; i <= count; ++i) {
        if (a.component_codes(i) < 1 || a.component_codes(i) > TABLE_COMPONENTS) {
            a.status = NEL40_NO_DATA;
            return;
        }
    }
    const ComponentConstantsRow& k = constants_of(n);
    for (int64_t i = 1; i <= count; ++i) a.NEL40_NAMES(i) = constants_of(a.component_codes(i)).name;
    Worst worst;
    if (mixture) {
        if (!(a.temperature > 0.0) || !(a.pressure > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        mixture_phase(a, caller_pairs_ ? &pairs_ : nullptr, a.method == NEL40_LIQUID_PHASE, held_, worst);
        a.status = worst.status;
        return;
    }
    switch (a.method) {
    case NEL40_CONSTANTS_OF_COMPONENT:
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        a.NEL40_CONSTANTS(2) = k.critical_temperature;
        a.NEL40_CONSTANTS(3) = k.critical_pressure;
        a.NEL40_CONSTANTS(4) = k.critical_density;
        a.NEL40_CONSTANTS(5) = k.acentric_factor;
        a.NEL40_CONSTANTS(6) = k.vapour_pressure_start_temperature;
        a.NEL40_CONSTANTS(7) = k.normal_boiling_point;
        a.NEL40_CONSTANTS(8) = k.vapour_pressure_start_pressure;
        break;
    case NEL40_SATURATION_AT_T:
        if (!(a.temperature > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        if (!saturation_at_T(a.NEL40_LIQUID_VALUES, a.NEL40_GAS_VALUES, a.NEL40_LIQUID_CODES, a.NEL40_GAS_CODES, n,
                             a.temperature, held_, worst, true) ||
            a.temperature > k.critical_temperature)
            worst.status = PUBLIC_ABOVE_CRITICAL_T;
        break;
    case NEL40_SATURATION_AT_P: {
        const bool above = a.pressure > k.critical_pressure;
        const double p = std::max(a.pressure, 1e-300);
        // On the reference equation where it has a saturation at p (the temperature no higher
        // than the databank's Tc), else on the vapour-pressure fit.
        const HelmholtzEquation* e = state_model(n, StatePhase::saturation, true).equation;
        double T = e != nullptr ? equation_saturation_temperature(held_, *e, n, p) : 0.0;
        if (!(T > 0.0)) T = above ? k.critical_temperature : saturation_temperature(n, p);
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        const bool sound = saturation_at_T(a.NEL40_LIQUID_VALUES, a.NEL40_GAS_VALUES, a.NEL40_LIQUID_CODES,
                                           a.NEL40_GAS_CODES, n, T, held_, worst, true);
        a.NEL40_LIQUID_VALUES(10) = T;
        a.NEL40_LIQUID_VALUES(11) = T;
        a.NEL40_GAS_VALUES(10) = T;
        if (above || !sound) worst.status = PUBLIC_ABOVE_CRITICAL_P;
        if (!(a.pressure > 0.0)) worst.status = PUBLIC_BAD_STATE;
        break;
    }
    case NEL40_IDEAL_GAS: {
        if (!(a.temperature > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        const double T = a.temperature;
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        a.NEL40_GAS_VALUES(2) = ideal_gas_cp(n, T, a.NEL40_GAS_CODES(2));
        worst.note(a.NEL40_GAS_CODES(2));
        a.NEL40_GAS_VALUES(3) = held_enthalpy(held_, n, T);
        a.NEL40_GAS_CODES(3) = a.NEL40_GAS_CODES(2);
        put(a.NEL40_GAS_VALUES, a.NEL40_GAS_CODES, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
        put(a.NEL40_GAS_VALUES, a.NEL40_GAS_CODES, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
        a.NEL40_LIQUID_CODES(6) = VALUE_IN_RANGE;
        break;
    }
    default: break;
    }
    a.status = worst.status;
}

}  // namespace wymo
