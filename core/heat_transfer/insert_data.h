#pragma once
// The tube-insert entries and what a case makes of them: loading them from the checked
// input or the legacy insert table, the check of every pass's insert at case set-up (one bore per
// insert, every designation accepted by the component), the performance curve of every insert
// type (Fanning and Colburn factors against the Reynolds number at 16 points, kept as a tube-side
// user curve), the curve of a pass for the step calculation, and the insert results for the host.
//
// A type whose curve cannot be made (no component, a rejected or skipped call, a point whose
// factor has no logarithm, or no free user-curve slot) is not ready: its passes run without a
// user curve.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The 16 Reynolds numbers of a performance curve.
inline constexpr double INSERT_CURVE_REYNOLDS[16] = {1.1,  2.0,   5.0,    10.0,   20.0,    50.0,    100.0, 200.0,
                                                     500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0, 50000.0, 95000.0};

// Every result part number blank and the result table the missing marker.
void RESET_INSERT_DATA(Core& c);

// The entries from the checked input: n rows (at most 3 read), each calculation type,
// first pass and last pass (rounded to the nearest integer). Type 1 blanks the exchange block's
// designation of its row, type 2 takes the previous part number into it; every type then keeps
// the exchange block's designation as its part number. Clears the result counts.
void LOAD_INSERT_SPECS(Core& c,
                       int64_t n,                                // in: rows given
                       ShapedRef<const double, 2> rows);         // in: (1:6, 1:n), fields 1-3 read

// The entries from the exchange block's insert table (the legacy input path): a first
// pass of 0 in the first row is pass 1, a last pass of 0 the last pass; a type below 1 is 1. An
// invalid row (passes outside 1..passes, reversed, or not after the previous valid row) gets no
// passes. 635 (more than one selection), 636 (a selection with a deck option other than 2) and
// 637 (an invalid row) stop the case.
void COPY_INSERT_SPECS(Core& c,
                       int64_t passes,          // in: tube-side passes
                       int64_t deck_option,     // in
                       int64_t entries,  // in: rows in use, held to 1..3
                       int64_t& first_enhanced, // out: first pass of the first valid row, else 0
                       int64_t& last_enhanced,  // out: last pass of the last valid row, else 0
                       int64_t& fatal);         // out: 1 when a message stopped the case

// At the case set-up of a bundle with component inserts: the bore of each type from the tube type
// of its groups' rows (the scan ends at the first group of a type whose bore differs), the check
// call of every entry with a calculation type, the tube count of each type from the
// row groups, and the performance curves unless the component is missing or its check call
// failed. Raises the counted slots' messages.
void CHECK_PASS_INSERTS(Core& c,
                        ShapedRef<const int64_t, 2> groups,  // in: (1:5, 1:n), word 1 pass, 2 row
                        int64_t group_count,                 // in: n
                        int64_t& fatal);                     // out: 1 when a message stopped the case

// The curve number of every type in use (one above the highest current curve), and the curve of
// every type with a calculation type.
void ALL_INSERT_TYPES_PERFORMANCE(Core& c);

// The performance curve of type j at the tube-side inlet state; makes its curve the current
// tube-side curve.
void INSERT_TYPE_PERFORMANCE(Core& c, int64_t j);

// The current tube-side user curve for a pass: its insert's curve when ready, else none.
void INSERT_FOR_PASS(Core& c, int64_t pass);

// The host's insert results after the final results: passes, tube count, the part number as the
// user or the component gave it, the summed tube-side pressure drop of the type's passes and the
// mean tube-side coefficient of its reported points.
void INSERT_OUTPUT_NAMES(Core& c);

}  // namespace wymo
