#pragma once
// Intake of the property input through the working property tables: the pieces that complete a
// data set's T-h-x curve from its specific heats.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The component's phase code in the package (0 liquid data only, 1 vapour only, 2 both) from the
// phase indicator its component data set gave. A component outside 1..20 is a program error.
void COPY_STREAM_ITEM(Core& c,
                      int64_t component);  // in: 1..20

// A T-h-x curve from temperatures and specific heats: enthalpy 0 at point 1, then the trapezium
// rule with the specific heat linear in T over each interval, every point at the given quality.
// When n_out differs from n_given on entry, each interval is cut into m steps (5 for 2 given
// points, 3 for 3, 2 for 4, else 1) and n_out returns (n_given - 1) m + 1. curve holds 3 rows of
// L: temperatures, enthalpies, qualities. n_given below 1 leaves the curve as it is and n_out 0;
// a curve that would not fit in L is a program error (CoreError).
void FILL_CURVE_POINTS(int64_t n_given,                        // in
                       ArrayRef<const double> temperatures,    // in: n_given values, K
                       ArrayRef<const double> specific_heats,  // in: n_given values, J/(kg K)
                       double quality,                         // in
                       int64_t L,                              // in: row length of curve
                       int64_t& n_out,                         // in / out
                       ArrayRef<double> curve);                // out: 3 rows of L

}  // namespace wymo
