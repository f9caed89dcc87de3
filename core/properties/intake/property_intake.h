#pragma once
// Intake of the property input through the working property tables: the pieces that complete a
// data set's T-h-x curve from its specific heats.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Clears the package's input stores, takes the exchange records into the working tables, gathers
// every stream, and checks each data set of a stream of tables: its T-h-x table, its property
// tables line by line into SI, heat loads turned into enthalpies (a falling load over rising
// temperatures is negated, note 827), enthalpies that do not rise (P18, on the caller's
// context), power-law viscosities, a missing stream molecular weight from a wholly single-phase
// point, the phase compositions, and a curve completed from the specific heats when the input
// gave no enthalpies. Works on its own copy of the context, word 7 the set's unit set.
// A power-law consistency of 0 or below is refused as below its permitted minimum: the apparent
// viscosity built from it would be 0.
void READ_PROPERTY_INPUT_SETS(Core& c,
                              PROPERTY_REPORT_CONTEXT& context,                         // in/out: P18
                              const FArray<int64_t, PACKAGE_DATA_SETS>& unit_codes,     // in
                              const FArray<double, PACKAGE_STREAMS>& stream_pressures,  // in: Pa
                              PACKAGE_STATUS& status);                                  // in/out

// Checks the header items of every stream (databank code, temperature limits, VLE method) and
// the header of every component data set, ties the components to their streams, fetches
// databank components within the streams' widest temperature limits, makes a component for each
// single-component databank stream without a component data set, and settles each stream's
// phase (P51 when its components change the phase given). The package holds 20 components: a
// component beyond them is not made and warning P5 names the number asked for.
void CHECK_STREAM_COMPONENT_ITEMS(Core& c,
                                  PROPERTY_REPORT_CONTEXT& context,                      // in/out
                                  const FArray<int64_t, PACKAGE_DATA_SETS>& unit_codes,  // in
                                  double lowest_T,                                       // in: bound a, K
                                  double highest_T,                                      // in: bound b, K
                                  PACKAGE_STATUS& status);                               // in/out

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
