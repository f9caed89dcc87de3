#pragma once
// The component databank service of the core: the NEL40 property databank of 40 components lies
// outside this system and is reached through one narrow interface, installed in Core. Core starts
// with the implementation that has no databank behind it and answers every call with status 9999
// (not available); a host with a databank, or a test with a fake, installs its own. Its users rely
// only on the 20 arguments of a call, the result entries they take and the status word, so a real
// databank can be plugged in behind the interface without touching them.
//
// All values are SI: K, Pa, kg/kmol, kg/m3, J/(kg K), J/kg, Pa s, W/(m K), N/m.
#include <cstdint>
#include <memory>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

inline constexpr int64_t NEL40_MAX_COMPONENTS = 20;  // components of one call
inline constexpr int64_t NEL40_NAME_LENGTH = 20;
inline constexpr int64_t NEL40_GENERAL_VALUES = 20;
inline constexpr int64_t NEL40_CONSTANT_VALUES = 8;
inline constexpr int64_t NEL40_PHASE_VALUES = 12;

// Methods of a call.
inline constexpr int64_t NEL40_CONSTANTS_OF_COMPONENT = 1;
inline constexpr int64_t NEL40_LIQUID_PHASE = 2;
inline constexpr int64_t NEL40_VAPOUR_PHASE = 3;
inline constexpr int64_t NEL40_SATURATION_AT_T = 4;
inline constexpr int64_t NEL40_SATURATION_AT_P = 5;
inline constexpr int64_t NEL40_IDEAL_GAS = 7;

// Status words: 0 or below delivered; 104, 105 and above 200 errors; any other positive value a
// warning (defaults used).
inline constexpr int64_t NEL40_NO_DATA = 304;          // method 1: no data for the code
inline constexpr int64_t NEL40_NOT_AVAILABLE = 9999;   // no databank behind the interface

using Nel40Codes = FArray<int64_t, NEL40_MAX_COMPONENTS>;         // databank codes 1-40
using Nel40Fractions = FArray<double, NEL40_MAX_COMPONENTS>;      // composition of the phase asked for
using Nel40Names = FArray<FixedText<NEL40_NAME_LENGTH>, NEL40_MAX_COMPONENTS>;
using Nel40General = FArray<double, NEL40_GENERAL_VALUES>;
using Nel40Constants = FArray<double, NEL40_CONSTANT_VALUES>;
using Nel40Values = FArray<double, NEL40_PHASE_VALUES>;
using Nel40DebugCodes = FArray<int64_t, NEL40_PHASE_VALUES>;      // the databank's code per value
using Nel40PairCoefficients = FArray<double, NEL40_MAX_COMPONENTS, NEL40_MAX_COMPONENTS>;  // k(i, j) by place

// The 20 arguments of one call, in their order, each a reference to the caller's own word or
// area. Entries the users take:
//   NEL40_CONSTANTS  1 molecular weight (method 1 of the component, 2 and 3 of the phase),
//                    2 critical temperature, 3 critical pressure, 4 critical density,
//                    5 acentric factor, 6 lowest temperature of the vapour-pressure range,
//                    8 vapour pressure at that temperature
//   liquid values    1 density, 2 specific heat, 3 specific enthalpy, 5 viscosity,
//                    6 conductivity, 7 surface tension, 8 latent heat (method 4), 10 vapour
//                    pressure at T (method 4) or the liquid state's temperature (2 and 5),
//                    11 saturation temperature at P (5)
//   gas values       1 density, 2 specific heat, 3 specific enthalpy (method 4 of the saturated
//                    vapour), 5 viscosity, 6 conductivity, 10 the vapour state's temperature
struct Nel40Arguments {
    int64_t& method;            // in: 1, 2, 3, 4, 5 or 7
    int64_t& option;            // in: 1 at every call
    double& temperature;        // in: K (methods 2, 3, 4, 7)
    double& pressure;           // in: Pa (methods 2, 3, 5)
    int64_t& component_count;   // in: 1-20; 1 for methods 1, 4, 5, 7
    Nel40Codes& component_codes;      // in
    Nel40Fractions& composition;      // in
    double& work_cell;                // neither set nor read by the users
    Nel40Names& NEL40_NAMES;          // out
    Nel40General& general_results;    // out, not read
    Nel40Constants& NEL40_CONSTANTS;  // out
    Nel40Values& NEL40_LIQUID_VALUES; // out
    Nel40Values& NEL40_GAS_VALUES;    // out
    Nel40Values& further_results_1;   // out, not read
    Nel40Values& further_results_2;
    Nel40Values& further_results_3;
    Nel40Values& further_results_4;
    Nel40DebugCodes& NEL40_LIQUID_CODES;  // out
    Nel40DebugCodes& NEL40_GAS_CODES;     // out
    int64_t& status;                      // out
};

// The databank behind the interface. An implementation answers one call: it reads the inputs and
// writes the result areas and the status it has; what it leaves unwritten keeps the caller's value.
class ComponentDatabank {
public:
    virtual ~ComponentDatabank() = default;
    virtual void NEL40(Nel40Arguments& call) = 0;
    // The binary pair coefficients k(i, j) of the caller's equation of state for the components
    // of the calls that follow, by their places i and j in a call, so that a databank which makes
    // its mixtures real with an equation of its own describes the mixture the caller's VLE does;
    // none (nullptr) gives the databank back its own. A databank without such an equation keeps
    // nothing.
    virtual void use_pair_coefficients(const Nel40PairCoefficients* k) { (void)k; }
    // A databank that holds values it has worked out for the calls before lets them go: a new
    // run starts afresh. What it holds must be what its calls would work out again (keyed on all
    // a value depends on): the run's set-ups share it.
    virtual void forget_held_values() {}
    // Whether it holds such values at all from now on (the core's switch of held values).
    virtual void hold_values(bool on) { (void)on; }
    // Whether it holds, while it holds values at all, the samples a stream's set-up takes of a
    // component's own equation (see own_specific_heat) for a later set-up of the same run: a run
    // that sets its streams up once would only pay for holding them.
    virtual void hold_set_up_samples(bool on) { (void)on; }
    // The critical temperature (K) and pressure (Pa) of component `code` (1-40) alone where the
    // databank gives that component alone its states by an equation of its own, whose critical
    // point is not its constants' (method 1): a stream of that component alone is one phase above
    // that pressure, and its saturation temperature is method 5's. False where it has none (the
    // constants stand); Tc and Pc are then left as they are.
    virtual bool own_critical_point(int64_t code, double& Tc, double& Pc) {
        (void)code;
        (void)Tc;
        (void)Pc;
        return false;
    }
    // The specific heat (J/(kg K)) of component `code` alone at T (K) and P (Pa) on the equation
    // of its own (see own_critical_point): on its liquid's root where `liquid` (at and above the
    // equation's Tc its one fluid), else on the root method 3 takes. Asked at many close states
    // (a grid laid by the enthalpy's bend), it answers from the equation alone, no whole call:
    // `rho` brings the density (mol/m3) of a close state of the same branch as a start (0 none)
    // and takes back this state's. False where the databank has no such equation or no root.
    virtual bool own_specific_heat(int64_t code, double T, double P, bool liquid, double& rho, double& cp) {
        (void)code;
        (void)T;
        (void)P;
        (void)liquid;
        (void)rho;
        (void)cp;
        return false;
    }
    // A call of method 3 answered on the liquid's root of the equation that makes the databank's
    // mixtures real: the mixture at the call's composition, T and P as that equation's liquid
    // (its smaller volume where it has two, its one volume where it has one), in the gas values
    // and status as method 3 writes them. Method 3 itself answers the vapour's root, which is no
    // liquid's wherever the equation has two. False where the databank has no such equation or
    // the equation no volume there: the result areas are then no answer.
    virtual bool equation_liquid(Nel40Arguments& call) {
        (void)call;
        return false;
    }
};

// The service slot in Core. It starts with the databank that is not available (every call answers
// status 9999 and writes nothing else); install another with `databank = std::make_unique<...>()`.
struct ComponentDatabankService {
    std::unique_ptr<ComponentDatabank> databank;
    ComponentDatabankService();
};

// Which outside databanks a run may use. The NEL40 switch is the property file units' control
// word (set to 1 by the property file service); no operation writes the words here, so the PPDS
// and DIPPR databanks are never linked and the highest PPDS code is 0.
struct DATABANK_SWITCHES {
    int64_t PPDS_SWITCH = 0;        // 2 selects the PPDS names of the VLE methods
    int64_t DIPPR_SWITCH = 0;
    int64_t HIGHEST_PPDS_CODE = 0;
};

// Areas a caller hands to the interface for one call: every result argument at its full size,
// and the input words it does not fill otherwise.
struct Nel40Areas {
    double pressure = 0.0;
    double work_cell = 0.0;
    Nel40Codes component_codes{};
    Nel40Fractions composition{};
    Nel40Names names{};
    Nel40General general{};
    Nel40Constants constants{};
    Nel40Values liquid{};
    Nel40Values gas{};
    Nel40Values further_1{}, further_2{}, further_3{}, further_4{};
    Nel40DebugCodes liquid_codes{};
    Nel40DebugCodes gas_codes{};
};

}  // namespace wymo
