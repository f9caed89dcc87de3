#pragma once
// The Soave-Redlich-Kwong cubic equation of state (Soave 1972) for the components of one stream:
// mixture parameters with their molar-volume roots, fugacity coefficients for the K-values, and
// the residual enthalpy for the real-gas corrections of generated tables.
//
//   P = R T / (v - b) - a / (v (v + b))
//   a_i = 0.42748 R^2 Tc^2 / Pc (1 + m (1 - sqrt(T / Tc)))^2,  m = 0.48 + 1.574 w - 0.176 w^2
//   b_i = 0.08664 R Tc / Pc
//
// Molar quantities per kmol, R = 8314.3 J/(kmol K). Components are the package's numbers 1..20;
// a call works on one stream's range first..last. The forms taking Core read the constants from
// the package blocks: COMPONENT_CRITICAL_T, COMPONENT_CRITICAL_P, COMPONENT_ACENTRIC_FACTOR and
// BINARY_COEFFICIENTS; the forms taking SrkConstants read them from wherever the caller keeps
// them (a component databank has its own), and give the same numbers for the same constants.
//
// Pair interaction coefficients: both the fugacity side and the residual enthalpy take one value
// per pair, the entry k(i, j) with i > j, and none on the diagonal, so that K-values and enthalpy
// departures always describe the same mixture whichever triangle the package filled.
//
// Status (PROPERTY_DONE 2, PROPERTY_REFUSED 1): a refused call writes 0 to its outputs. No
// output is ever a NaN; a caller that needs the numbers tests the status.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/air_water.h"

namespace wymo {

struct Core;

inline constexpr double SRK_GAS_CONSTANT = 8314.3;  // J/(kmol K)

// Pair parameters a(i, j) (Pa m6/kmol2) and b(i, j) (m3/kmol) by component number, for one
// composition and temperature; valid until the next SRK_MIXTURE_PARAMETERS on the same matrices.
using SrkPairMatrix = FArray<double, PACKAGE_COMPONENTS, PACKAGE_COMPONENTS>;

// The constants the equation reads, by component number 1..20.
struct SrkConstants {
    const FArray<double, PACKAGE_COMPONENTS>& critical_T;       // K
    const FArray<double, PACKAGE_COMPONENTS>& critical_P;       // Pa
    const FArray<double, PACKAGE_COMPONENTS>& acentric_factor;
    const SrkPairMatrix& pair_coefficients;                     // k(i, j); the entry with i > j is read
};

// Phase-root flags of SRK_MIXTURE_PARAMETERS.
inline constexpr int64_t SRK_ONE_ROOT_LIQUID = 1;   // one real root, liquid side of the pseudo-critical point
inline constexpr int64_t SRK_ONE_ROOT_VAPOUR = 2;   // one real root, vapour side
inline constexpr int64_t SRK_THREE_ROOTS = 3;

// Pure-component and mixture parameters and the molar-volume roots of the mixture x at (T, P).
// Three real roots: v_liquid the smallest, v_vapour the largest. One real root: both hold it,
// and the flag says on which side of the mixture's pseudo-critical point (T_pc = 0.2026769 a /
// (R b), v_c = b / 0.2599211) it lies. Pairs with a fraction below 1e-10 take no part in a and b.
// The roots are returned as found: a root at or below b is no volume of the mixture, and the
// fugacity and residual-enthalpy routines refuse it.
// Refused: a range outside 1..20 or empty, T or P not above 0, a component of the range without
// positive Tc and Pc, a mixture a or b not above 0, or a value that is not a finite number.
int64_t SRK_MIXTURE_PARAMETERS(Core& c,
                               int64_t first,               // in: first component number
                               int64_t last,                // in: last component number
                               double T,                    // in: temperature, K
                               double P,                    // in: pressure, Pa
                               ArrayRef<const double> x,    // in: mole fractions by component number
                               double& v_liquid,            // out: liquid root, m3/kmol
                               double& v_vapour,            // out: vapour root, m3/kmol
                               double& a,                   // out: mixture a, Pa m6/kmol2
                               double& b,                   // out: mixture b, m3/kmol
                               SrkPairMatrix& a_matrix,     // out: a(i, j)
                               SrkPairMatrix& b_matrix,     // out: b(i, j)
                               int64_t& flag);              // out: 1, 2 or 3 as above; 0 refused

// The same on constants of the caller's.
int64_t SRK_MIXTURE_PARAMETERS(const SrkConstants& k, int64_t first, int64_t last, double T, double P,
                               ArrayRef<const double> x, double& v_liquid, double& v_vapour, double& a, double& b,
                               SrkPairMatrix& a_matrix, SrkPairMatrix& b_matrix, int64_t& flag);

// The same for another composition at the same T, on the pair matrices an SRK_MIXTURE_PARAMETERS
// at T has already filled for the range (they depend on T alone, not on the composition).
int64_t srk_mixture_on_pair_matrices(int64_t first, int64_t last, double T, double P, ArrayRef<const double> x,
                                     const SrkPairMatrix& a_matrix, const SrkPairMatrix& b_matrix, double& v_liquid,
                                     double& v_vapour, double& a, double& b, int64_t& flag);

// ln(phi_i), i = first..last, of the phase of composition x and molar volume v, on the mixture
// a, b and pair matrices of the last SRK_MIXTURE_PARAMETERS (quadratic mixing rule; every
// component gets its value, also one with a zero fraction).
// Refused (ln_phi 0): a range outside 1..20 or empty, T or P not above 0, unless v > b > 0 and
// a > 0 (a volume at or below the co-volume has no fugacity), or a result that is not finite.
int64_t SRK_FUGACITY_COEFFICIENTS(int64_t first,                  // in: first component number
                                  int64_t last,                   // in: last component number
                                  double T,                       // in: temperature, K
                                  double P,                       // in: pressure, Pa
                                  double v,                       // in: molar volume of the phase, m3/kmol
                                  ArrayRef<const double> x,       // in: mole fractions of the phase
                                  double a,                       // in: mixture a of that phase
                                  double b,                       // in: mixture b of that phase
                                  const SrkPairMatrix& a_matrix,  // in
                                  const SrkPairMatrix& b_matrix,  // in
                                  ArrayRef<double> ln_phi);       // out: by component number

// Residual enthalpy h - h_ideal-gas of the mixture x at (T, P) on the molar volume v, J/kmol:
//   h_res = R T (Z - 1) + ((T da/dT - a) / b) ln(1 + b / v)
// with its own b = sum x_i 0.0866404 R Tc_i / Pc_i (a linear sum) and a(T) and T da/dT formed
// over the pairs whose two fractions are above 1e-10.
// Refused (h_res 0): a range outside 1..20 or empty, T or P not above 0, a component of the
// range without positive Tc and Pc, unless v > b > 0 and a > 0, or a result that is not finite.
int64_t SRK_COMPONENT_TERMS(Core& c,
                            int64_t first,             // in: first component number
                            int64_t last,              // in: last component number
                            double T,                  // in: temperature, K
                            double P,                  // in: pressure, Pa
                            double v,                  // in: molar volume, m3/kmol
                            ArrayRef<const double> x,  // in: mole fractions by component number
                            double& h_res);            // out: J/kmol

// The same on constants of the caller's.
int64_t SRK_COMPONENT_TERMS(const SrkConstants& k, int64_t first, int64_t last, double T, double P, double v,
                            ArrayRef<const double> x, double& h_res);

}  // namespace wymo
