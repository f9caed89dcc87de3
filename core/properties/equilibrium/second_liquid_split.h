#pragma once
// Streams that form two liquid phases: the split of a level's liquid into the first and the
// second liquid at every curve point, and the state along the curve at which one of the two
// liquids runs out.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"

namespace wymo {

struct Core;

// On a curve with two liquids, finds the last point at which each liquid's fraction is above
// 1e-5 and ends at the earlier of the two (phase 1 when the first liquid runs out first, else 2).
// When that point lies before the last curve point, the state at which the liquid runs out is
// found between it and the next point: along the straight line of the liquid's fraction over the
// quality, it reaches 0 after the quality step fraction / |slope|, and the temperature and
// enthalpy there are extrapolated from the points around; when that step reaches the next point,
// or the fraction does not fall, the next point is the end (and the end index). When both liquids
// last to the final point the end index is that point and the end state is left as it came in.
// Qualities are taken not to fall along the curve.
void EXTRAPOLATE_TO_PHASE_END(ArrayRef<const int64_t> control,    // in: bubble index, dew index, point count
                              ArrayRef<const double> curve,       // in: 26 T (K), 26 h (J/kg), 26 x
                              ArrayRef<const double> fractions,   // in: 26 first-, 26 second-liquid fractions
                              ArrayRef<double> end_state,         // in/out: T (K), h (J/kg), x
                              int64_t& end_index,                 // out: curve point
                              int64_t& end_phase);                // out: 1 or 2

// Fills LEVEL_LIQUID_SPLIT of set s from the second-liquid fractions of its input curve points
// (moved up one point when the level build added a bubble point in front, the second-liquid
// table then starting at another temperature than the curve), with no second liquid at a dew
// point at the curve's end and fractions below 1e-6 stored as 0; then the point where a liquid
// runs out (LIQUID_END_INDEX, LIQUID_END_PHASE, LIQUID_END_STATE) and the liquid fractions there:
// 0 for the liquid that runs out, the whole liquid for the other. When both liquids last to the
// final curve point its state is the end state. The status is not used. A set outside 1..40 or a
// curve of more than 26 points is a program error (CoreError).
void SECOND_LIQUID_LEVEL_SPLIT(Core& c,
                               int64_t set,              // in: 1..40
                               PACKAGE_STATUS& status);  // in/out: not used

}  // namespace wymo
