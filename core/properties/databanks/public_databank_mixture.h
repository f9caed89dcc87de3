#pragma once
// A mixture's phases in the public databank: its components' values, each from the model that
// answers it, combined with the package's mixing rules, and the mixture's SRK.
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/databanks/public_databank_model.h"
#include "core/properties/databanks/public_databank_parts.h"

namespace wymo::public_databank_parts {

double mix(int64_t count, const Column& v, const Column& b, const Column& s, const Column& x, const Column& M,
           int64_t rule, double T);

// The liquid (method 2) or vapour (method 3) of a mixture at T and P: the pure-component values at
// T combined with the package's mixing rules (mole fractions). The liquid takes the saturated
// liquid's values, or a hypothetical liquid's (mixture_liquid_component), and answers 204 when the
// mixture is not sound; the vapour the ideal gas's, made real with the SRK departures of the mixture
// for its density, enthalpy and specific heat (the second virial coefficient of the mixture,
// the mole-fraction sum of the components' coefficients, where SRK refuses the state), and its
// low-pressure viscosity and conductivity raised by the dense-gas excesses at that density.
// Each entry's debug code is the worst of its components'. `models` answer each component.
// The equation's liquid is the vapour's answer (in the gas values) on the liquid's root: SRK's
// smaller volume where it has two roots, its one root where it has one, and near the pure limit
// the main component's liquid on its reference equation where it has one.
// False only for the equation's liquid where SRK refuses the state (nothing is answered then).
enum class MixturePhase { liquid, vapour, equation_liquid };
bool mixture_phase(Nel40Arguments& a, const Nel40PairCoefficients* pairs, MixturePhase phase,
                   const ComponentModels& models, PublicDatabankHeld& held, Worst& worst);

}  // namespace wymo::public_databank_parts
