#pragma once
// Small numeric helpers that every subsystem calls: the marker tests, an insertion sort that
// reports where each element went, interpolation in a slice of a table, rounding to a step, and
// the length of a blank-padded name. None of them touches the core's state or keeps anything
// between calls. IS_GIVEN lives with the marker in missing.h and comes with this header.
#include <bit>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"

namespace wymo {

// A smooth step from 0 at u <= 0 to 1 at u >= 1, with its first and second derivatives 0 at
// both ends (6u^5 - 15u^4 + 10u^3), and its slope: the weight of every blend between two models
// or rules, so that nothing iterated across one sees a jump or a kink.
double smootherstep(double u);
// The cubic step 3u^2 - 2u^3 from 0 at u <= 0 to 1 at u >= 1, value and slope continuous at both
// ends: the fades of the step's weightings and the film's go-overs, which their settled states
// were tuned on.
double smoothstep(double u);
double smootherstep_slope(double u);

// True (-1) when the value differs from the missing-value marker by at least 1e-21, or compares
// unordered; false (0) otherwise. A stricter marker test than IS_GIVEN; no operation calls it.
int64_t IS_SET_STRICT_UNUSED(double value);

// Stable insertion sort of values(first..last), ascending, in place. On return position(k) holds
// the final place of the value that stood at place k on entry (k = first..last), and moved is 1
// when any value changed place, else 0. values(first..start-1) are taken to be in order already;
// every caller passes start = first. Both arrays are addressed with the caller's own indices.
void SORT_WITH_INDEX(ArrayRef<double> values,     // in/out: sorted in first..last
                     int64_t first,               // in
                     int64_t start,               // in: first unsorted place
                     int64_t last,                // in
                     ArrayRef<int64_t> position,  // out: final place of the entry at k
                     int64_t& moved);             // out: 1 when anything moved, else 0

// Interpolation of y(x) in the points first..last of a table whose abscissae rise or fall.
// Modes: 0 linear; 1 cubic with shape-keeping slopes from the data; 2 cubic with the given slopes;
// 3 cubic with given interior slopes and a quadratic end condition at the outer ends; 10..13 the
// same, but outside the table the nearest end ordinate with flag 0. Below 0 acts as 0, 4..9 as 3.
// The given slopes are read in modes 2 and 3 only (an empty view will do otherwise).
// Flag: 0 inside (or clipped to an end in modes 10..13), -1 extrapolated along a straight line,
// 1 the cubic left its interval's ordinate range and was clipped, 2 abscissa range too small,
// 3 last below first. The slope returned inside an interval is the straight blend of the two end
// slopes, not the derivative of the cubic.
void INTERPOLATE_TABLE(int64_t first,                   // in
                       int64_t last,                    // in
                       ArrayRef<const double> abscissae,  // in
                       ArrayRef<const double> ordinates,  // in
                       ArrayRef<const double> slopes,     // in: given dy/dx, modes 2 and 3
                       int64_t mode,                    // in
                       double x,                        // in
                       double& y,                       // out
                       double& slope,                   // out: dy/dx
                       int64_t& flag);                  // out

// The value rounded to a multiple of the step: mode < 0 down, mode > 0 up, 0 to the nearest (an
// exact half rounds down). A value within 1e-6 above a multiple comes back unchanged. Callers pass
// positive values and steps; a zero or non-finite step, or a quotient beyond the integer range,
// raises CoreError.
double ROUND_TO_STEP(double value,  // in
                     int64_t mode,  // in
                     double step);  // in: non-zero

// True when two values are the same bits: the key a held result (a power kept for the second pass
// of a step) is reused by, so that reuse is exactly the fresh calculation; == would take -0 for 0
// and never match a NaN.
inline bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Names longer than this are cut by TRIMMED_LENGTH: whoever stores a name in a 255-character text
// and measures it this way must refuse longer ones.
inline constexpr int64_t TRIMMED_LENGTH_LONGEST_NAME = 253;

// One more than the length of the name in a blank-padded 255-character text, 2..254. Trailing
// blanks and trailing characters equal to the one at position 254 are both taken for fill, and
// position 255 is never looked at, so only names of up to 253 characters measure true.
int64_t TRIMMED_LENGTH(const FixedText<255>& text);

}  // namespace wymo
