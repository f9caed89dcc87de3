#pragma once
// Values of a stream at a state that the stream property record takes from the stream's data sets
// (pressure levels) rather than from its phase tables: the two-phase boundary at the pressure with
// the latent heat and the curve slopes at the state, the liquid-phase and vapour-phase enthalpies
// at their own temperatures, and the point values of the phase split and the gas diffusion.
//
// Each works on the stream's first data set alone or on the two consecutive sets whose pressures
// bracket the state pressure, in one pass per set, blended linearly in pressure. The pressure is
// read as the stream flash reads it: above 0.001 Pa the pressure-dependence code of the stream's
// first set decides (1 the first set at every pressure, 2 the bubble and dew temperatures follow
// ln P); between -0.001 and 0.001 Pa the first set without a ln P term; a pressure given negated
// is taken at its magnitude with the ln P terms on. Of two bracketing sets of which only one has a
// bubble point, that one is used alone; two sets at one pressure are one level (the first of
// them is used). Nothing is kept from one call to the next, and nothing is raised.
//
// A stream number outside 1..20 is a stream without data sets: the boundaries and point values
// are then the marker. Counts and indices read from the package are held to its 26 curve points.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The number of point values of INTERPOLATE_SET_POINT_VALUES. Entries: 1 liquid-phase and 2
// vapour-phase molecular weight, 3 the incondensable gas's and 4 the condensing vapour's
// molecular weight (kg/kmol), 5 vapour mass fraction of the split, 6 condensable fraction of the
// vapour, 7 vapour diffusion coefficient (m2/s), 11, 12, 15 and 17 the temperature slopes of 1,
// 2, 5 and of the mass-transfer ratio, 13 and 14 the diffusion parameters of the gas and the
// vapour, 16 the temperature slope of the condensable fraction; 8-10 and 18-20 the marker.
inline constexpr int64_t SET_POINT_VALUES = 20;

// Record slots 6, 8, 9, 16, 18, 19 and 25 to 28 at (P, T): the bubble-line and dew-line slopes
// dT/d ln P (K), the latent heat (J/kg), the stream molecular weight, the bubble and dew
// temperatures at P (their mean when the ln P shift crosses them), dT/dh (K kg/J) and dh/dx
// (J/kg) along the curve at the state, and the stream's critical pressure and temperature. A
// state inside a boiling range of at least 0.1 K takes its values between the curve points at the
// same place between bubble and dew; any other state those of the nearer boundary point. A set
// without a two-phase range gives the marker in all but slot 9. Returns 0, or 1 when the state
// lies more than 0.01 K outside the bubble-dew range.
int64_t INTERPOLATE_SET_BOUNDARIES(const Core& c,
                                   int64_t stream,            // in: 1..20
                                   double P,                  // in: Pa
                                   double T,                  // in: K
                                   ArrayRef<double> record);  // in/out: slots 6 to 28 written

// The liquid-phase enthalpy at TL and the vapour-phase enthalpy at TV from the level tables,
// shifted with the boundaries to P; mode is the table interpolation's, request the flash type
// used for a stream whose first set has no two-phase range (its enthalpy then comes from the
// stream flash, as hL when the set's first point is mostly liquid, else as hV, and the other
// output is not written). Returns 0, or 1 for such a stream and for one without data sets (both
// outputs then as they came in).
int64_t INTERPOLATE_SET_CURVE_VALUES(Core& c,
                                     int64_t stream,   // in: 1..20
                                     int64_t mode,     // in: table interpolation mode
                                     int64_t request,  // in: flash type for a set without a range
                                     double P,         // in: Pa
                                     double TL,        // in: liquid temperature, K
                                     double TV,        // in: vapour temperature, K
                                     double& hL,       // out: J/kg
                                     double& hV);      // out: J/kg

// The mass-transfer ratio r of the vapour phase and the 20 point values at (T, P). The two sets
// are bracketed by their level pressures, whatever the pressure-dependence code. A set whose
// bubble and dew points lie less than 0.1 K apart takes every value on the straight line between
// them (with that line's slopes); a wider one interpolates the level columns. Without vapour
// (vapour fraction at most 1e-6) the condensable fraction is that of the first vapour to form: 0
// with incondensable gas in the set, 1 without. Returns the diffusion data code of the first set
// used (0 for a stream whose first set has no two-phase range).
int64_t INTERPOLATE_SET_POINT_VALUES(Core& c,
                                     int64_t stream,       // in: 1..20
                                     int64_t mode,         // in: table interpolation mode
                                     double T,             // in: K
                                     double P,             // in: Pa
                                     double& r,            // out: mass-transfer ratio
                                     ArrayRef<double> V);  // out: the 20 point values

// Point value 6 of INTERPOLATE_SET_POINT_VALUES alone (the marker where that leaves it), without
// the other values' interpolations.
double INTERPOLATE_SET_CONDENSABLE_FRACTION(const Core& c,
                                            int64_t stream,  // in: 1..20
                                            int64_t mode,    // in: table interpolation mode
                                            double T,        // in: K
                                            double P);       // in: Pa

}  // namespace wymo
