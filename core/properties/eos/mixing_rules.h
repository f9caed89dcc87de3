#pragma once
// Mixture value of one property from the values of the pure components at one temperature, by
// one of eight mixing rules. The magnitude of the signed rule code selects the rule; its sign
// says what the fractions are: positive mole fractions, negative mass fractions. Each rule works
// on its own basis and converts the fractions with the molecular weights when they are on the
// other one.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// Rule codes (magnitudes), with the property each serves in the generated tables.
inline constexpr int64_t MIX_MOLE_SUM = 1;         // molecular weight
inline constexpr int64_t MIX_MASS_SUM = 2;         // specific heat, specific enthalpy
inline constexpr int64_t MIX_RECIPROCAL = 3;       // liquid density: 1 / sum(w / v), mass basis
inline constexpr int64_t MIX_LOGARITHMIC = 4;      // liquid viscosity: exp(sum(w ln v))
inline constexpr int64_t MIX_QUARTER_POWER = 5;    // surface tension, weighted by molar volume
inline constexpr int64_t MIX_JAMIESON = 6;         // liquid thermal conductivity, mass basis
inline constexpr int64_t MIX_LINDSAY_BROMLEY = 7;  // gas thermal conductivity (Wassiljewa form)
inline constexpr int64_t MIX_WILKE = 8;            // gas viscosity

// result = the mixture value of v over the components first..last, in the unit of v. The
// caller's arrays are not changed. Any other rule magnitude (0 included) gives 0; so does an
// empty range, and so do divisors the rules need positive that are not (v in rules 3, 7 and 8,
// b in rule 5, M where fractions are converted or M enters the rule): a result that would not
// be a finite number is returned as 0.
void MIX_COMPONENT_PROPERTY(int64_t first,              // in: first component number
                            int64_t last,               // in: last component number
                            ArrayRef<const double> v,   // in: component values of the property
                            ArrayRef<const double> b,   // in: rule 5 liquid density; rule 7 gas viscosity, Pa s
                            ArrayRef<const double> s,   // in: rule 7 normal boiling temperature, K
                            ArrayRef<const double> x,   // in: fractions, mole (code > 0) or mass (code < 0)
                            ArrayRef<const double> M,   // in: molecular weights, kg/kmol
                            int64_t code,               // in: signed rule code
                            double T,                   // in: temperature (rule 7), K
                            double& result);            // out

}  // namespace wymo
