#pragma once
// The component databank built from public data (data/component_table.h: ChemSep for components
// 1-35, CoolProp fluid files for the refrigerants 36-40), behind the same interface as the
// outside databank. It is not installed by default; a host selects it with
// `c.component_databank.databank = std::make_unique<PublicComponentDatabank>()`.
//
// Answers methods 1 (constants), 2 and 3 (liquid and vapour of a mixture at T and P), 4
// (saturation at T), 5 (saturation at P) and 7 (ideal gas at T); another method answers 9999.
// A pure component with a reference equation of state (38 of the 40; not 1,3-butadiene nor
// ethylene glycol) takes its vapour pressure, densities, enthalpies and heat capacities from that
// equation in methods 3, 4 and 5 and as a pure liquid in method 2 (at T and P up to its critical
// point, no hypothetical liquid for its density, enthalpy and specific heat): the equation's
// real-gas part laid on the databank's ideal gas, so that the enthalpy reference below holds for
// it too. A
// phase with 98-100 % of one component goes over to it by that share. A component of a mixture
// liquid with such an equation takes that equation's saturated liquid at T (density, enthalpy,
// specific heat). Air's equation is of the gas (method 3) alone; below an equation's lowest
// saturation temperature a saturation is the correlations'. What follows describes the
// correlations' route. Enthalpies: the ideal gas is 0 at 298.15 K; the saturated vapour adds the
// second-virial departure at the vapour pressure; the saturated liquid follows its own heat
// capacity from its liquid-enthalpy anchor (the normal boiling point held within the heat
// capacity's range), where it lies one latent heat below the vapour, and the vapour lies one
// latent heat above it (below a component's equation, from that equation's liquid at the
// equation's lowest saturation temperature); a component without a liquid heat capacity (the
// refrigerants, which all have an equation) lies one latent heat below the vapour. A mixture's
// liquid takes its components' saturated-liquid values at T, its vapour their ideal-gas values,
// combined with the package's mixing rules; the vapour's density, enthalpy and specific heat are
// made real with the mixture's SRK departures at P (the table's constants and the pair
// coefficients of the binary pair table, or those the caller hands over for its stream).
// A component of a mixture liquid above 0.95 of its critical temperature, or above the end of a
// fit's range, is a hypothetical liquid: its value at the reference (that end, or 0.95 Tc) is
// carried on by a corresponding-states method with the reduced temperature held at 0.95 at most,
// coded as above the range (status 101); a pure liquid on its equation is so for its transport
// properties and surface tension alone, and answers 101 only for a value it gives (the
// low-pressure gas's transport, which it reads as the floor of its own, counts not). A mixture
// liquid whose density does not lie between its vapour's at the same state and its least volume,
// whose viscosity or conductivity is below its gas's, or which has a value that is not finite,
// answers 204 (its values moved to the bound).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/eos/helmholtz.h"

namespace wymo {

namespace public_databank_parts {
class ComponentModels;
}

// Status words of the public databank (besides 0 and 304 of the interface).
inline constexpr int64_t PUBLIC_EXTRAPOLATED = 101;      // warning: a value outside its range
inline constexpr int64_t PUBLIC_NOT_COVERED = 102;       // warning: a value the data do not give
// Methods 4 and 5 answer these too at the critical point where the component's equation has no
// stable phase to give (its coexistence curve does not close at its stated Tc, or the critical
// point itself by round-off).
inline constexpr int64_t PUBLIC_ABOVE_CRITICAL_T = 201;  // error: method 4 above Tc
inline constexpr int64_t PUBLIC_ABOVE_CRITICAL_P = 202;  // error: method 5 above Pc
inline constexpr int64_t PUBLIC_BAD_STATE = 203;         // error: a temperature or pressure not above 0
inline constexpr int64_t PUBLIC_NO_SOUND_LIQUID = 204;   // error: method 2 has no sound value for the mixture
inline constexpr int64_t PUBLIC_BAD_METHOD = 9999;       // methods the data do not answer

// Debug codes per value entry.
inline constexpr int64_t VALUE_IN_RANGE = 0;
inline constexpr int64_t VALUE_BELOW_RANGE = 1;
inline constexpr int64_t VALUE_ABOVE_RANGE = 2;
inline constexpr int64_t VALUE_ESTIMATED = 3;  // a published estimation method (refrigerant transport, air surface tension)
inline constexpr int64_t VALUE_NOT_COVERED = 9;

// One pure-component value: the correlation of `property` for databank code 1-40 at T (K), in the
// source's own units, extrapolated outside its range (continuously: ln Y linear in 1/T for the
// vapour pressure, ln Y linear in T for the other positive properties, Y linear in T otherwise).
// The refrigerants' transport properties, which their files lack, and the surface tension of a
// component without a correlation (air) are estimated (code 3). The correlation alone: the
// databank's ideal gas (method 7 and every state) is its component model's, which below the
// heat-capacity fit follows the component's reference equation where it has one.
// `code` gets the debug code; false when the component has no such value (value 0).
bool public_component_value(int64_t component, int64_t property, double T, double& value, int64_t& code);

// Surface tension (N/m) of a liquid at T by the corresponding-states method of Brock and Bird
// (Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed., section 12-3),
// from Tc (K), Pc (Pa) and the normal boiling point Tb (K); 0 at and above Tc.
double brock_bird_surface_tension(double Tc, double Pc, double Tb, double T);

// Values the databank has worked out for a component at a temperature (and, for a state, a
// pressure), held under the databank code and the exact bits of the temperature and pressure,
// which with the component's fixed data decide them.
// Open addressing: the table is made at the first value held (a databank that holds none costs
// nothing) with FIRST_SLOTS slots (a power of 2) and doubles when half full; past MOST_SLOTS a
// value not held is worked out afresh.
template <class Value, std::size_t FIRST_SLOTS>
class HeldByComponentAndT {
public:
    // The value held for databank code `component` at T (K) and P (Pa; 0 for a value of T
    // alone), else nullptr (valid until the next hold or forget).
    const Value* find(int64_t component, double T, double P = 0.0) const;
    // Holds `value` for (component, T, P), which find does not know yet.
    void hold(int64_t component, double T, const Value& value, double P = 0.0);
    void forget();
    int64_t count() const { return count_; }

    static constexpr std::size_t MOST_SLOTS = 65536;
    static_assert(FIRST_SLOTS >= 2 && (FIRST_SLOTS & (FIRST_SLOTS - 1)) == 0 && FIRST_SLOTS <= MOST_SLOTS);

private:
    struct Entry {
        int64_t component = 0;  // 0: a free slot
        double T = 0.0, P = 0.0;
        Value value{};
    };
    void put(const Entry& entry);
    std::vector<Entry> entries_;  // a power of 2 in size
    int64_t count_ = 0;
};

// The real-gas part of a state of one component (per kmol): its molar volume (m3/kmol), residual
// enthalpy (J/kmol) and residual heat capacity at constant pressure (J/(kmol K)), the ideal gas
// being the databank's own.
struct RealGasPart {
    double volume = 0.0, enthalpy = 0.0, heat_capacity = 0.0;
};

// A component's saturation on its reference equation of state at a temperature: the pressure (Pa)
// and the two phases' real-gas parts; `found` false where the equation gives none there (below
// its lowest saturation temperature, air), and the component keeps its correlations.
// `continued` where T lies above the equation's critical temperature (below the databank's,
// which differs by up to 0.8 K): both phases are then the fluid on the critical isochore.
// `sound` false where a phase so found is no stable fluid (its pressure falls with density, its
// heat capacity is negative): the equations that do not close their coexistence curve at their
// stated Tc (hydrogen chloride, n-heptane, methanol, R13, R114) still have their loop there, which
// the band below Tc and the critical isochore above it run into, and any equation's critical
// point itself may fall on either side of it by round-off.
struct EquationSaturation {
    bool found = false, continued = false, sound = true;
    double p = 0.0;
    RealGasPart liquid, vapour;
};

// A component's fluid at a temperature and pressure on its reference equation: the vapour
// branch's root where there is one, else the liquid's; `found` false without a root.
struct EquationFluid {
    bool found = false;
    RealGasPart state;
};

// A pure component's specific heat on its reference equation at a state, from a start: the start
// the solve took (mol/m3, 0 none), which decides the root where the branch has two, and what it
// found: the root's density (mol/m3) and the specific heat (J/(kg K)), `found` false where it has
// none.
struct EquationSpecificHeat {
    double start = 0.0;
    bool found = false;
    double rho = 0.0, cp = 0.0;
};

// The saturated liquid's values and debug codes (entries 1, 2, 3, 5, 6 and 7 in SI) at a reference
// temperature of a component's hypothetical liquid.
struct LiquidReference {
    Nel40Values values{};
    Nel40DebugCodes codes{};
};

// What the databank holds from one call to the next, let go when a stream set-up starts: a gas
// stream's set-up asks for the same values again and again.
struct PublicDatabankHeld {
    // Ideal-gas enthalpies (J/kg, 0 at 298.15 K), 80 heat-capacity fits each: a component's
    // saturation and ideal-gas curves share temperatures, a mixture's liquid and vapour at one
    // state take each component at that T (a natural gas of six components: some 200).
    HeldByComponentAndT<double, 512> ideal_gas_enthalpies;
    // Every mixture liquid above a component's reference temperatures takes the same points (at
    // most six a component), on its model in a mixture (see public_databank_model.h); a pure
    // liquid on its reference equation holds its own apart.
    HeldByComponentAndT<LiquidReference, 32> liquid_references;
    HeldByComponentAndT<LiquidReference, 32> equation_liquid_references;
    // Saturated-liquid enthalpies (J/kg) of the components whose liquid follows its heat
    // capacity from an anchor, 80 heat-capacity fits each, taken at the temperatures of the
    // ideal-gas enthalpies.
    HeldByComponentAndT<double, 256> liquid_enthalpies;
    // A pure component on its reference equation: its saturation at each temperature a run asks
    // for (some tens of equation evaluations each), its fluid at each state, and the saturation
    // temperature at each pressure.
    HeldByComponentAndT<EquationSaturation, 256> equation_saturations;
    HeldByComponentAndT<EquationFluid, 256> equation_fluids;
    HeldByComponentAndT<EquationFluid, 256> equation_liquids;  // its liquid at each state
    HeldByComponentAndT<double, 32> equation_saturation_temperatures;
    // Its specific heat at each state a table's grid samples, the liquid's root apart from the
    // fluid's, taken only from the same start: the grids of a stream's set-up ask for the same
    // samples again when the older road sets the stream up a second time for its input check.
    // Held only while set_up_samples_on: a run with one set-up would only pay for holding them.
    HeldByComponentAndT<EquationSpecificHeat, 256> equation_specific_heats;
    // Each equation's two saturations that the band below its Tc is drawn from, by the key of
    // its held values (a table next to the critical point asks the band at every pressure and
    // every state near saturation).
    static constexpr std::size_t BAND_EDGE_KEYS = 2 * 40 + 1;  // codes 1-40, each on two equations
    std::array<HelmholtzBandEdges, BAND_EDGE_KEYS> band_edges{};
    bool on = true;  // false: nothing is held, every value is worked out afresh
    bool set_up_samples_on = true;  // false: the specific heats are not held (nor taken)
    void forget() {
        ideal_gas_enthalpies.forget();
        liquid_references.forget();
        equation_liquid_references.forget();
        liquid_enthalpies.forget();
        equation_saturations.forget();
        equation_fluids.forget();
        equation_liquids.forget();
        equation_saturation_temperatures.forget();
        equation_specific_heats.forget();
        band_edges.fill(HelmholtzBandEdges{});
    }
};

class PublicComponentDatabank final : public ComponentDatabank {
public:
    PublicComponentDatabank();
    ~PublicComponentDatabank() override;
    PublicComponentDatabank(const PublicComponentDatabank&) = delete;
    PublicComponentDatabank& operator=(const PublicComponentDatabank&) = delete;
    void NEL40(Nel40Arguments& call) override;
    // A copy of the caller's pair coefficients replaces the binary pair table for the SRK of
    // methods 2 and 3 until nullptr gives the table back.
    void use_pair_coefficients(const Nel40PairCoefficients* k) override;
    void forget_held_values() override { held_.forget(); }
    void hold_values(bool on) override { held_.on = on; }
    void hold_set_up_samples(bool on) override { held_.set_up_samples_on = on; }
    // A component on its reference equation: that equation's critical point.
    bool own_critical_point(int64_t code, double& Tc, double& Pc) override;
    bool own_specific_heat(int64_t code, double T, double P, bool liquid, double& rho, double& cp) override;
    // Its mixture's SRK liquid root, near the pure limit blended with the main component's liquid on
    // its reference equation as method 3 blends the vapour.
    bool equation_liquid(Nel40Arguments& call) override;

private:
    Nel40PairCoefficients pairs_{};
    bool caller_pairs_ = false;
    PublicDatabankHeld held_;
    // The model that answers each component's states, built once, at the databank's first call
    // (a run whose streams need no component makes none).
    const public_databank_parts::ComponentModels& models();
    // own_specific_heat of a sound code while the set-up samples are held.
    bool held_specific_heat(int64_t code, double T, double P, bool liquid, double& rho, double& cp);
    // Whether the call's first `count` component codes and its component count are ones a call may
    // have (the pure-component methods take one component).
    static bool sound_components(const Nel40Arguments& call, int64_t count);
    std::unique_ptr<const public_databank_parts::ComponentModels> models_;
};

}  // namespace wymo
