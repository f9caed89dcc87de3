#pragma once
// Dense-gas excesses of a gas mixture's viscosity and thermal conductivity over their
// low-pressure values, from its molar volume and the pure components' critical constants:
// Jossi, Stiel and Thodos (AIChE J. 8, 59, 1962) for the viscosity, Stiel and Thodos (AIChE J.
// 10, 26, 1964) for the conductivity, with pseudo-critical constants as mole-fraction sums.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// The constants read, by component number (the same numbering as the mole fractions).
struct DenseGasConstants {
    ArrayRef<const double> critical_T;   // K
    ArrayRef<const double> critical_P;   // Pa
    ArrayRef<const double> critical_V;   // m3/kmol
    ArrayRef<const double> mol_weight;   // kg/kmol
};

// Over the components first..last (a component of mole fraction 0 takes no part):
//   rho_r = Vpc / V (returned without limit)
//   viscosity excess, rho_r held in 0.1..3 and scaled by rho_r / 0.1 below 0.1
//   conductivity excess, three forms joined at rho_r 0.5 and 2, rho_r at most 2.8
// Where the pseudo-critical constants or V are not positive finite numbers all three outputs
// are 0 (no correction).
void dense_gas_excess(const DenseGasConstants& k,
                      int64_t first,             // in: first component number
                      int64_t last,              // in: last component number
                      double V,                  // in: molar volume of the gas, m3/kmol
                      ArrayRef<const double> y,  // in: mole fractions by component number
                      double& rho_r,             // out: reduced density Vpc / V
                      double& d_mu,              // out: viscosity excess, Pa s
                      double& d_lambda);         // out: conductivity excess, W/(m K)

}  // namespace wymo
