#pragma once
// Which pressure levels of a stream's component curves serve a pressure, and how the levels'
// phase boundaries and curves move to it. The component-curve store keeps, per level, the curve
// points with the composition of each phase and up to six boundary states (the bubble point
// first, the dew point last) with their slopes per unit ln p. A state at the pressure is carried
// onto each level's own curves by an offset: between two boundaries the offsets of the two
// boundaries blend, beyond the end boundaries the end's shift fades to nothing over 10 K (10 kJ/kg
// for enthalpy) or over the two levels' spread of that boundary when larger.
//
// Levels of one stream at the same pressure are one level: no slope or blend is formed across a
// zero pressure span, and coincident boundaries keep their interior boundaries at the first one.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Curve codes: the entry of the state that is given (state entry code + 1).
inline constexpr int64_t CURVE_BY_TEMPERATURE = 1;
inline constexpr int64_t CURVE_BY_ENTHALPY = 2;
inline constexpr int64_t CURVE_BY_QUALITY = 3;  // no fading scale of its own: fades over quality 1

// Pressure variants.
inline constexpr int64_t LEVELS_FIRST_ALONE = 1;         // the first level at every pressure
inline constexpr int64_t LEVELS_PRESSURE_DEPENDENT = 2;  // boundaries move along ln p

// A state (P Pa, T K, h J/kg, x vapour mass quality).
using LevelState = FArray<double, 4>;
// Offsets (T / h / x, level of the pair) and point ranges (first / last, level of the pair).
using LevelOffsets = FArray<double, 3, 2>;
using LevelRanges = FArray<int64_t, 2, 2>;

// The two levels to interpolate between (equal when one serves), from the stream's levels in the
// component-curve store. Pressure above 0.001 Pa: the stream's own pressure dependence decides;
// -0.001 < P <= 0.001: the first level alone; below -0.001: |P| with pressure dependence. Beyond
// the first level's pressure the first two levels extrapolate, beyond the last the last level
// serves alone; a pair of which only one level has a bubble point becomes that level. A stream
// whose link applies (a nonzero link code, a positive stream number and a positive linked stream)
// reads the linked stream's levels. Returns false, with lo = hi = 0, for a stream outside 1..20
// or without levels in range.
bool BRACKET_PRESSURE_LEVELS(const Core& c,
                             int64_t stream,    // in: 1..20; negated: ignore the link
                             double P,          // in: Pa, sign as above
                             int64_t& lo,       // out: level (store data set)
                             int64_t& hi,       // out: level
                             int64_t& variant); // out: 1 or 2

// Bubble state A and dew state B at the state's pressure (entries P, T, h, x), the offsets that
// carry the state onto each level of the pair, and the point range of each level that holds it.
// state(1) must already be positive. A level pair without boundary states gives zero A, B and
// offsets and the full point ranges. With lo = hi only column 1 of the offsets and ranges is
// written (column 2 holds zero and the full range of hi). A level outside 1..40 gives zero
// everywhere, point ranges included.
void INTERPOLATE_PRESSURE_LEVELS(const Core& c,
                                 int64_t code,              // in: curve code 1, 2 or 3
                                 int64_t lo,                // in: level
                                 int64_t hi,                // in: level
                                 int64_t variant,           // in
                                 const LevelState& state,   // in
                                 LevelState& A,             // out: bubble state at P
                                 LevelState& B,             // out: dew state at P
                                 LevelOffsets& C,           // out
                                 LevelRanges& D);           // out

// The linear weight of level hi in a blend at pressure p, (p - P(lo)) / (P(hi) - P(lo)); 0 when
// the two are one level (same index or the same pressure).
double level_blend_weight(const Core& c, int64_t lo, int64_t hi, double p);

// True when lo and hi are distinct levels at distinct pressures (a blend between them is formed).
bool levels_distinct(const Core& c, int64_t lo, int64_t hi);

}  // namespace wymo
