#pragma once
// The state of a process stream at a pressure, from the level curves that the property package
// keeps for it: temperature, specific enthalpy and vapour quality, with the bubble and dew points,
// by flash type. The thermal march asks this at every step of every tube, so everything works in
// place on the package's fixed tables.
//
// Every data set (pressure level) of a stream has a T-h-x curve of up to 26 points with the indices
// of its bubble and dew points. A pressure between two sets is bracketed and the state solved on
// both sets and blended linearly in pressure; off the stream's range the end set is used, its
// bubble and dew states moved along ln P (below a lone set with 1/T linear in ln P). Each state is
// mapped onto a set's own curve as the corresponding state (same place between bubble and dew,
// or the same distance beyond them), solved there and mapped back; the liquid's shift fades to
// nothing some way below the bubble point, the vapour's does not.
//
// Counts and indices read from the package are held to the blocks' capacities, so a set whose
// counts are out of range is read within its 26 curve points. A stream number outside 1..20, or
// a stream whose set range is empty or out of range, has no data sets.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Flash types. The calculation uses no others; any other type is a program error (CoreError).
inline constexpr int64_t FLASH_GIVEN_T = 1;         // T given: h and x
inline constexpr int64_t FLASH_GIVEN_T_VAPOUR = -1; // T given, on the vapour side of a narrow range
inline constexpr int64_t FLASH_GIVEN_H = 2;         // h given: T and x
inline constexpr int64_t FLASH_GIVEN_X = 3;         // x given: T and h
inline constexpr int64_t FLASH_BUBBLE = 4;          // bubble point: T, h and x
inline constexpr int64_t FLASH_DEW = 5;             // dew point: T, h and x

// Region codes: 1 liquid (x below 1e-5), 3 two-phase, 5 vapour (x above 0.99999), 2 the bubble
// point (flash type 4), 4 the dew point (flash type 5).
//
// Statuses (returned): 0 normal; 1 the set in use has no two-phase range and a quality, bubble or
// dew point was asked (the set's first curve point is returned); -1 (the flash and its solve only)
// the refinement of a given temperature did not reach 0.01 K in 10 steps (h holds the last trial).
// A stream without data sets returns 0 with T, h, x, the slopes and the region as they came in.
//
// Interpolation flag: 0 piecewise linear along the curves (with the end specific heats beyond a
// one-point range and the split between two liquid phases); any other value the table
// interpolation with the flag as its mode (the calculation passes 1, the shape-keeping cubic).
// See interpolation_mode for the modes that read given slopes.
//
// Pressure: above 0.001 Pa the stream's pressure-dependence code (of its first set) decides:
// 1 the first set alone at every pressure, 2 bubble and dew states move along ln P, other codes
// bracketing sets without that shift. -0.001 < P <= 0.001 uses the first set alone; a pressure
// given negated asks for the ln P shift at |P| whatever the code. A stream whose link kind is
// nonzero and whose linked stream is positive reads the linked stream's sets, unless its number
// is given negated.

// The public entry: STREAM_FLASH_SOLVE without dx/dh and the region.
int64_t STREAM_FLASH(Core& c,
                     int64_t stream,  // in: 1..20; negated: ignore the stream's link
                     int64_t flag,    // in: interpolation flag
                     int64_t type,    // in: flash type
                     double P,        // in: pressure, Pa
                     double& T,       // in (types 1, -1) or out: temperature, K
                     double& h,       // in (type 2) or out: specific enthalpy, J/kg
                     double& x,       // in (type 3) or out: vapour mass quality
                     double& dTdh);   // out: K kg/J along the curve at the state

// STREAM_FLASH of type 2 (given enthalpy) and, when boundaries is true, of types 4 and 5 (the
// bubble and dew states) at the same pressure, with the flashes' own results: the three share one
// bracket of the sets and its boundaries. Returns the status of the first.
int64_t STREAM_FLASH_WITH_BOUNDARIES(Core& c,
                                     int64_t stream,     // in
                                     int64_t flag,       // in
                                     double P,           // in: Pa
                                     double& T,          // out: K
                                     double& h,          // in: J/kg
                                     double& x,          // out
                                     double& dTdh,       // out: K kg/J
                                     bool boundaries,    // in: the bubble and dew states too
                                     double& T_bubble,   // out: K
                                     double& h_bubble,   // out: J/kg
                                     double& T_dew,      // out: K
                                     double& h_dew);     // out: J/kg

// The state by flash type. For types 2 and 3 a temperature below 1 K comes back as 1/(2 - T)
// (positive, continuous at 1). For types 1 and -1 with a nonzero flag the enthalpy is refined
// until a flash by enthalpy gives the temperature back within 0.01 K (at most 10 steps): T and h
// read from the curves in opposite directions are not exact inverses of each other.
int64_t STREAM_FLASH_SOLVE(Core& c,
                           int64_t stream,    // in
                           int64_t flag,      // in
                           int64_t type,      // in
                           double P,          // in: Pa
                           double& T,         // in/out: K
                           double& h,         // in/out: J/kg
                           double& x,         // in/out
                           double& dTdh,      // out: K kg/J
                           double& dxdh,      // out: kg/J
                           int64_t& region);  // out: region code

// The core: bracketing, boundaries at P, mapping onto each set's curve, solution by flash type,
// blend of two sets. No refinement, no temperature guard. The liquid split (mass fractions of the
// first and second liquid phase of the whole stream, summing to 1 - x) is filled for a given
// temperature on the linear path of a set with a point where one liquid vanishes, and on a
// one-point range; otherwise it is 0.
int64_t STREAM_STATE_FROM_SETS(Core& c,
                               int64_t stream,            // in
                               int64_t flag,              // in
                               int64_t type,              // in
                               double P,                  // in: Pa
                               double& T,                 // in/out: K
                               double& h,                 // in/out: J/kg
                               double& x,                 // in/out
                               FArray<double, 2>& split,  // out: first and second liquid
                               double& dTdh,              // out: K kg/J
                               double& dxdh,              // out: kg/J
                               int64_t& region);          // out

// The core alone with the arguments of STREAM_FLASH: no refinement, no temperature guard. The
// curve deviation check compares it with STREAM_FLASH.
int64_t STREAM_STATE_DIRECT(Core& c,
                            int64_t stream,  // in
                            int64_t flag,    // in
                            int64_t type,    // in
                            double P,        // in: Pa
                            double& T,       // in/out: K
                            double& h,       // in/out: J/kg
                            double& x,       // in/out
                            double& dTdh);   // out: K kg/J

// The two data sets the core would use at P (equal when one set is used; both 0 for a stream
// without data sets).
void BRACKET_STATE_SETS(const Core& c,
                        int64_t stream,    // in
                        double P,          // in: Pa
                        int64_t& first,    // out: data set
                        int64_t& second);  // out: data set

// The adjacent pair of sets among first..last (consecutive, pressures strictly rising or strictly
// falling) that brackets the pressure PA; an end set alone when PA lies at or beyond it. The
// caller has already dealt with a range of one set. Two sets of equal pressure are one level:
// the first of them is used alone (a blend between them would divide by their zero difference).
void bracket_set_pair(const Core& c,
                      int64_t first,   // in: first set of the range
                      int64_t last,    // in: last set of the range
                      double PA,       // in: Pa, not negative
                      int64_t& set1,   // out
                      int64_t& set2);  // out

// As bracket_set_pair over any per-set pressures (the data-set or the level pressures).
void bracket_pressure_pair(const FArray<double, PACKAGE_DATA_SETS>& pressures,  // in: Pa, per set
                           int64_t first,                                     // in
                           int64_t last,                                      // in
                           double PA,                                         // in: Pa, not negative
                           int64_t& set1,                                     // out
                           int64_t& set2);                                    // out

// The table interpolation's mode for a nonzero interpolation flag: the flag itself, except that
// the package's curves and tables carry no slopes of their own, so the modes that would read
// given slopes (2 to 9) take the shape-keeping cubic (1), and 12 and up its form without
// extrapolation (11).
int64_t interpolation_mode(int64_t flag);

// The weight (0..1) that a boiling range `span_K` wide (dew less bubble temperature, K) gives the
// straight line between its bubble and dew states, against the curve between them: 1 up to
// 0.05 K (a pure fluid's range, which the curve cannot be divided over), 0 from 0.15 K and for a
// span that is not a number, a smooth blend between. A range narrowing past the line's width
// moves the state without a step.
double narrow_range_share(double span_K);

}  // namespace wymo
