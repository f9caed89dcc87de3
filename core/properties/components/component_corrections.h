#pragma once
// Corrections to properties generated from the constants of pure components: the temperature
// function of the saturated liquid volume (Gunn-Yamada), the molar volume and enthalpy departure
// of a real gas (Soave-Redlich-Kwong), the dense-gas excess viscosity (Jossi-Stiel-Thodos) and
// conductivity (Stiel-Thodos), and the pseudo-critical temperature of the liquid along the
// working curve of a generated level. Mixture routines work on one stream's component range
// first..last with mole fractions indexed by component number; the constants come from the
// package blocks (COMPONENT_CRITICAL_T, _P, COMPONENT_CRITICAL_DENSITY, which holds the critical
// molar volume in m3/kmol once the component data are complete, COMPONENT_ACENTRIC_FACTOR,
// COMPONENT_MOL_WEIGHT). R = 8314.3 J/(kmol K). None of them writes a message, and no output is
// ever a NaN.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Roots and requests of REAL_GAS_CORRECTIONS.
inline constexpr int64_t REAL_GAS_VAPOUR_ROOT = 2;
inline constexpr int64_t REAL_GAS_LIQUID_ROOT = 3;
inline constexpr int64_t REAL_GAS_VOLUME_ONLY = 1;

// Entry of the pseudo-critical temperature table (GENERATED_CURVE_VALUES) without a value; a
// reader takes any entry of 9999 or more as absent.
inline constexpr double PSEUDO_CRITICAL_ABSENT = 10000.0;

// F, proportional to the saturated liquid density, from the Gunn-Yamada reduced volume with
// Tr = T / Tc held in 0.2..0.9999:
//   V0 = 0.33593 - 0.33953 Tr + 1.51941 Tr^2 - 2.02512 Tr^3 + 1.11422 Tr^4      (Tr <= 0.8)
//   V0 = 1 + 1.3 sqrt(1 - Tr) log10(1 - Tr) - 0.50879 (1 - Tr) - 0.91534 (1 - Tr)^2   (above)
//   G  = 0.29607 - 0.09045 Tr + 0.04842 Tr^2,  F = 1 / (V0 (1 + w G))
// The signs of the Tr^2 term of G and of w G are this system's own: the published correlation
// has -0.04842 Tr^2 and (1 - w G), so densities carried from Tr 0.5 to 0.9 come out 1.5 % (w 0.2)
// to 4 % (w 0.5) higher; kept so that generated tables do not change. A density at Tk is carried
// to T as rho(Tk) F(T) / F(Tk). Where no F can be formed (T / Tc not a number, or 1 + w G = 0) F
// is 1, which leaves a carried density unchanged.
void GUNN_YAMADA_LIQUID_VOLUME(double T,    // in: temperature, K
                               double Tc,   // in: critical temperature, K
                               double w,    // in: acentric factor
                               double& F);  // out: 1 / reduced volume

// Molar volume of the gas mixture y at (T, P) on the root asked for (3 the liquid root, any
// other the vapour root) and, unless request is 1, its enthalpy departure dH = h - h_ideal-gas
// and dCp = dH(T) - dH(T - 1 K) with the volume solved again at T - 1 K.
// Below 100 Pa on the vapour root the gas is ideal: V = R T / max(P, 1e-6), dH = dCp = 0.
// Returns PROPERTY_DONE with these values, or PROPERTY_REFUSED when the equation gives no
// answer (constants missing, a root at or below the co-volume, T - 1 K not above 0, ...): then
// the ideal gas stands in, V = R T / max(P, 1e-6) with dH = dCp = 0 (V = 0 when even that is not
// a number).
int64_t REAL_GAS_CORRECTIONS(Core& c,
                             int64_t first,             // in: first component number
                             int64_t last,              // in: last component number
                             int64_t root,              // in: 2 vapour root, 3 liquid root
                             int64_t request,           // in: 1 V only, other V, dH and dCp
                             double T,                  // in: temperature, K
                             double P,                  // in: pressure, Pa
                             ArrayRef<const double> y,  // in: mole fractions by component number
                             double& V,                 // out: molar volume, m3/kmol
                             double& dH,                // out: enthalpy departure, J/kmol
                             double& dCp);              // out: its change over the last 1 K, J/(kmol K)

// Dense-gas excesses of the mixture y at molar volume V, to be added to the low-pressure gas
// viscosity and conductivity, with pseudo-critical constants as mole-fraction sums:
//   rho_r = Vpc / V (returned without limit)
//   viscosity (Jossi-Stiel-Thodos), rho_r held in 0.1..3 and scaled by rho_r / 0.1 below 0.1
//   conductivity (Stiel-Thodos, three forms joined at 0.5 and 2), rho_r at most 2.8
// Where the pseudo-critical constants or V are not positive finite numbers all three outputs
// are 0 (no correction).
void DENSE_GAS_TRANSPORT_CORRECTIONS(Core& c,
                                     int64_t first,             // in: first component number
                                     int64_t last,              // in: last component number
                                     double V,                  // in: molar volume, m3/kmol
                                     ArrayRef<const double> y,  // in: mole fractions by component number
                                     double& rho_r,             // out: reduced density
                                     double& d_mu,              // out: excess viscosity, Pa s
                                     double& d_lambda);         // out: excess conductivity, W/(m K)

// Fills row `set` of the pseudo-critical temperature table: every entry 10000, then for points
// 1..n of the working curve the liquid's pseudo-critical temperature
//   sum W_ij sqrt(Tc_i Tc_j) / sum W_ij,  W_ij = x_i x_j (Vc_i^(1/3) + Vc_j^(1/3))^3
// over the components of first..last whose liquid mole fraction (WC_LIQUID_COMPOSITION) is at
// least 1e-6. A component so taken whose Tc or Vc is not given, or not above 0, ends the fill:
// that point and the later ones stay absent.
void PSEUDO_CRITICAL_TEMPERATURE(Core& c,
                                 int64_t set,     // in: data set 1..40
                                 int64_t n,       // in: working-curve points to fill, at most 24
                                 int64_t first,   // in: first component number
                                 int64_t last);   // in: last component number

}  // namespace wymo
