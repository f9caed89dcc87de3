/*
 * Answers databank requests from a table of component constants and a set of component models, and
 * holds worked-out values so that repeated states need not be solved again. NEL40 checks the
 * method, then the component codes, and only then looks anything up; the two phase methods go to
 * mixture_phase, the others to the model of the first component. What goes wrong on the way
 * gathers in a Worst, whose status is written last. The held values and the pair coefficients
 * persist between calls, so coefficients set by use_pair_coefficients act on the mixture calls
 * that follow until they are replaced or cleared.
 */
#include "core/properties/databanks/public_databank.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank_correlations.h"
#include "core/properties/databanks/public_databank_mixture.h"
#include "core/properties/databanks/public_databank_model.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/helmholtz.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/eos/saturation_table.h"
#include "core/properties/eos/srk.h"
#include "data/component_table.h"

namespace wymo {

using namespace public_databank_parts;

namespace {

// The first slot of (component, T, P) in a table of `size` slots (a power of 2): the bits of T
// and P and the code mixed by the finaliser of splitmix64.
std::size_t first_slot(int64_t component, double T, double P, std::size_t size) {
    // Keys are the exact bits of T and P: two temperatures that differ in the last digit are
    // different states and normally start at different slots.
    uint64_t z = std::bit_cast<uint64_t>(T) + 0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(component);
    z ^= std::bit_cast<uint64_t>(P) * 0xD6E8FEB86659FD93ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    // The mask equals a remainder only because the size is a power of 2; FIRST_SLOTS must be one,
    // and doubling keeps it so.
    return static_cast<std::size_t>(z ^ (z >> 31)) & (size - 1);
}

}  // namespace

// Walks on from the first slot until the key or an empty slot turns up. Component 0 marks an empty
// slot, so keys must not be 0. The search ends because hold keeps at least half the slots free.
// The pointer returned goes stale at the next hold or forget, so copy the value before either.
template <class Value, std::size_t FIRST_SLOTS>
const Value* HeldByComponentAndT<Value, FIRST_SLOTS>::find(int64_t component, double T, double P) const {
    const std::size_t size = entries_.size();
    // Before the first hold there are no slots, and the mask size - 1 would wrap around.
    if (size == 0) return nullptr;
    for (std::size_t slot = first_slot(component, T, P, size);; slot = (slot + 1) & (size - 1)) {
        const Entry& e = entries_[slot];
        if (e.component == component && same_bits(e.T, T) && same_bits(e.P, P)) return &e.value;
        if (e.component == 0) return nullptr;
    }
}

// Stores a value without looking for an equal key, so callers call find first.
template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::hold(int64_t component, double T, const Value& value, double P) {
    // The table is kept at most half full: 512 slots take 256 entries, and the 257th (2 * 257 =
    // 514) doubles it to 1024.
    if (2 * static_cast<std::size_t>(count_ + 1) > entries_.size()) {
        const std::size_t size = entries_.empty() ? FIRST_SLOTS : 2 * entries_.size();
        // At the size limit the new value is dropped and the old ones stay; a later find misses it
        // and the caller works it out again.
        if (size > MOST_SLOTS) return;
        // An entry's slot depends on the table size, so after growth each one is placed anew. The
        // count restarts at 0 because put counts them again.
        std::vector<Entry> old(size);
        old.swap(entries_);
        count_ = 0;
        for (const Entry& e : old)
            if (e.component != 0) put(e);
    }
    put({.component = component, .T = T, .P = P, .value = value});
}

// Needs at least one empty slot, or the search for it would not end; hold sees to that.
template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::put(const Entry& entry) {
    std::size_t slot = first_slot(entry.component, entry.T, entry.P, entries_.size());
    while (entries_[slot].component != 0) slot = (slot + 1) & (entries_.size() - 1);
    entries_[slot] = entry;
    ++count_;
}

// With no slots left, the next hold starts again at FIRST_SLOTS.
template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::forget() {
    entries_ = {};
    count_ = 0;
}

// The members are defined in this source file, so a new pair of value type and first size must be
// added here or the program will not link.
template class HeldByComponentAndT<double, 512>;
template class HeldByComponentAndT<double, 256>;
template class HeldByComponentAndT<LiquidReference, 32>;
template class HeldByComponentAndT<double, 32>;
template class HeldByComponentAndT<EquationSaturation, 256>;
template class HeldByComponentAndT<EquationFluid, 256>;
template class HeldByComponentAndT<EquationSpecificHeat, 256>;

PublicComponentDatabank::PublicComponentDatabank() = default;

PublicComponentDatabank::~PublicComponentDatabank() = default;

// Built at the first request and kept for the life of the databank, so references to its models
// stay good between calls.
const ComponentModels& PublicComponentDatabank::models() {
    if (!models_) models_ = std::make_unique<const ComponentModels>();
    return *models_;
}

// A null pointer clears the coefficients, and mixture_phase then gets a null pointer instead of a
// block of zeros.
void PublicComponentDatabank::use_pair_coefficients(const Nel40PairCoefficients* k) {
    caller_pairs_ = k != nullptr;
    pairs_ = k != nullptr ? *k : Nel40PairCoefficients{};
}

bool PublicComponentDatabank::own_critical_point(int64_t code, double& Tc, double& Pc) {
    if (code < 1 || code > TABLE_COMPONENTS) return false;
    return models().pure(code).critical_point(Tc, Pc);
}

// Samples are held only while both switches are on; otherwise each call solves the equation
// afresh.
bool PublicComponentDatabank::own_specific_heat(int64_t code, double T, double P, bool liquid, double& rho,
                                                double& cp) {
    if (code < 1 || code > TABLE_COMPONENTS) return false;
    if (!held_.on || !held_.set_up_samples_on) return models().pure(code).specific_heat(held_, T, P, liquid, rho, cp);
    return held_specific_heat(code, T, P, liquid, rho, cp);
}

bool PublicComponentDatabank::held_specific_heat(int64_t code, double T, double P, bool liquid, double& rho,
                                                 double& cp) {
    // Liquid states get their own key range, since both roots can exist at the same T and P: with
    // 40 components, code 3 is held under 3 for method 3's root and under 43 for the liquid's.
    const int64_t key = liquid ? code + TABLE_COMPONENTS : code;
    const EquationSpecificHeat* h = held_.equation_specific_heats.find(key, T, P);
    EquationSpecificHeat v;
    // The density solve starts from the caller's rho and may end slightly differently from another
    // start, so a held answer serves only a call with the very same start.
    if (h != nullptr && same_bits(h->start, rho)) {
        v = *h;
    } else {
        // A failure is held too, with found false, so a state without a root is not solved twice.
        // The caller's rho and cp stay untouched then.
        v = {.start = rho, .rho = rho};
        v.found = models().pure(code).specific_heat(held_, T, P, liquid, v.rho, v.cp);
        // A state met before from another start keeps what it held.
        if (h == nullptr) held_.equation_specific_heats.hold(key, T, v, P);
    }
    if (!v.found) return false;
    rho = v.rho;
    cp = v.cp;
    return true;
}

// Two counts are tested: the caller's own must be at least 1 even for a pure-component method,
// where `count` is 1 and only the first code is checked.
bool PublicComponentDatabank::sound_components(const Nel40Arguments& a, int64_t count) {
    if (a.component_count < 1 || count > NEL40_MAX_COMPONENTS) return false;
    for (int64_t i = 1; i <= count; ++i)
        if (a.component_codes(i) < 1 || a.component_codes(i) > TABLE_COMPONENTS) return false;
    return true;
}

// Takes only method 3, and the tests written as !(x > 0.0) also turn away a NaN. On false,
// nel40_equation_liquid puts the same record through the ordinary call.
bool PublicComponentDatabank::equation_liquid(Nel40Arguments& a) {
    if (a.method != NEL40_VAPOUR_PHASE || !(a.temperature > 0.0) || !(a.pressure > 0.0) ||
        !sound_components(a, a.component_count))
        return false;
    for (int64_t i = 1; i <= a.component_count; ++i) a.NEL40_NAMES(i) = constants_of(a.component_codes(i)).name;
    Worst worst;
    if (!mixture_phase(a, caller_pairs_ ? &pairs_ : nullptr, MixturePhase::equation_liquid,
                       models(), held_, worst))
        return false;
    a.status = worst.status;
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
    // Must come before constants_of and pure, which are given the codes as they stand.
    if (!sound_components(a, count)) {
        a.status = NEL40_NO_DATA;
        return;
    }
    const ComponentConstantsRow& k = constants_of(n);
    const ComponentModel& model = models().pure(n);
    for (int64_t i = 1; i <= count; ++i) a.NEL40_NAMES(i) = constants_of(a.component_codes(i)).name;
    // A component alone answers up to its model's critical point wherever that lies against the
    // databank's: its one saturation line ends there (hydrogen sulfide's equation closes at
    // 373.10 K and 90.0 bar, the databank lists 373.53 K and 89.63 bar: its vapour just above
    // saturation at 89.8 bar was answered as above the critical point and taken for a liquid;
    // n-decane's curve ends at 21.014 bar where the databank lists 21.10, and its decks between
    // were refused). A component without an equation answers up to the databank's.
    Worst worst;
    // The method decides, not the count: a single component asked with method 2 or 3 goes this way
    // too and never reaches the critical-point limits below.
    if (mixture) {
        if (!(a.temperature > 0.0) || !(a.pressure > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        mixture_phase(a, caller_pairs_ ? &pairs_ : nullptr,
                      a.method == NEL40_LIQUID_PHASE ? MixturePhase::liquid : MixturePhase::vapour,
                      models(), held_, worst);
        a.status = worst.status;
        return;
    }
    double critical_temperature = k.critical_temperature, critical_pressure = k.critical_pressure;
    // The floor turns a zero or negative pressure into a tiny positive one; methods without a
    // pressure pass the floor itself.
    const double asked = a.method == NEL40_SATURATION_AT_P ? std::max(a.pressure, 1e-300) : 1e-300;
    if (double Tc = 0.0, Pc = 0.0; model.critical_point(Tc, Pc, asked)) {
        critical_temperature = Tc;
        critical_pressure = Pc;
    }
    switch (a.method) {
    // These are the table's own critical values, not the model's critical point found above.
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
        // The model is asked first and the limit tested after, so its values can stand in the
        // areas even when the status says above critical. That status replaces whatever the model
        // noted.
        if (!model.saturation_at_T(a.NEL40_LIQUID_VALUES, a.NEL40_GAS_VALUES, a.NEL40_LIQUID_CODES,
                                   a.NEL40_GAS_CODES, a.temperature, held_, worst) ||
            a.temperature > critical_temperature)
            worst.status = PUBLIC_ABOVE_CRITICAL_T;
        break;
    // Unlike the other methods this one does not return early on a bad pressure: it works on with
    // the floor value and sets the status at the end.
    case NEL40_SATURATION_AT_P: {
        const bool above = a.pressure > critical_pressure;
        const double p = std::max(a.pressure, 1e-300);
        const double T = model.saturation_temperature(held_, p);
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        const bool sound = model.saturation_at_T(a.NEL40_LIQUID_VALUES, a.NEL40_GAS_VALUES, a.NEL40_LIQUID_CODES,
                                                 a.NEL40_GAS_CODES, T, held_, worst);
        // Written after saturation_at_T so that the model cannot overwrite them;
        // own_saturation_temperature reads its answer from liquid value 11.
        a.NEL40_LIQUID_VALUES(10) = T;
        a.NEL40_LIQUID_VALUES(11) = T;
        a.NEL40_GAS_VALUES(10) = T;
        if (above || !sound) worst.status = PUBLIC_ABOVE_CRITICAL_P;
        // Tested last so that it wins: a pressure of 0 ends as PUBLIC_BAD_STATE even if the model
        // also failed at 1e-300 Pa.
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
        a.NEL40_GAS_VALUES(2) = model.ideal_gas_cp(T, a.NEL40_GAS_CODES(2));
        // ideal_gas_cp sets the code through its second argument, so the code can be noted only
        // after that call; the enthalpy then takes the same code.
        worst.note(a.NEL40_GAS_CODES(2));
        a.NEL40_GAS_VALUES(3) = model.ideal_gas_enthalpy(held_, T);
        a.NEL40_GAS_CODES(3) = a.NEL40_GAS_CODES(2);
        model.gas_transport(a.NEL40_GAS_VALUES, a.NEL40_GAS_CODES, T, worst);
        // The range line of an ideal gas point prints the sixth liquid code as its last one, so it
        // is set here although no liquid value is given.
        a.NEL40_LIQUID_CODES(6) = VALUE_IN_RANGE;
        break;
    }
    // Not reached: other methods were turned away at the top or answered as mixtures.
    default: break;
    }
    a.status = worst.status;
}

}  // namespace wymo
