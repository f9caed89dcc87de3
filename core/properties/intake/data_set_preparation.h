#pragma once
// The per-set step of the direct (mode-2) intake, after the item checks and the component data
// completion: a stream's set range and grouping, the phase code and compositions of a stream
// generated from component data, and for a set with input tables the sorting of its tables and
// T-h-x curve, the removal of points the item checks rejected, a curve built from a single-phase
// table, the rising check of the curve, the filling of missing qualities and the refinement and
// marking of the bubble and dew points; then default molecular weights and the comparison of the
// stream's system pressure with its sets' pressures.
//
// Check entry 829 (note): a bubble or dew point was moved (stream; set pressure Pa, old
// temperature K, quality moved, new temperature K).
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t CHECK_BOUNDARY_POINT_MOVED = 829;

using StreamFlags = FArray<int64_t, PACKAGE_STREAMS>;
using StreamFractions = FArray<double, PACKAGE_COMPONENTS, PACKAGE_STREAMS>;  // (slot, stream)
using ComponentValues = FArray<double, PACKAGE_COMPONENTS>;
using ComponentCodes = FArray<int64_t, PACKAGE_COMPONENTS>;
using StreamValues = FArray<double, PACKAGE_STREAMS>;

// Data set n of stream s (n = 0 when the stream has no set: error P10 and nothing else). Errors
// counted here end the driver's loop over the stream's sets.
void PREPARE_DATA_SET(Core& c,
                      PROPERTY_REPORT_CONTEXT& context,   // in/out
                      int64_t s,                          // in: stream 1-20
                      int64_t n,                          // in: data set 1-40, or 0
                      const StreamFlags& basis,           // in: 0 mole, 1 mass fractions, -1 the stream's own
                      const StreamFractions& fractions,   // in: the caller's fractions by slot
                      const ComponentValues& mol_weights, // in: kg/kmol by component number
                      const StreamValues& pressures,      // in: system pressure of each stream, Pa
                      const ComponentCodes& phase_codes,  // in: 0 liquid, 1 vapour, 2 both, by component
                      PACKAGE_STATUS& status);            // in/out

// Sorts the first m values of row k of a table of `rows` rows of L values (row r, point p at
// (r - 1) L + p) ascending, stably, and moves the first m values of every other row 1..R with
// their points. index(p) receives the new place of old point p (p = 1..m); work holds m values.
void REORDER_TABLE_COLUMNS(ArrayRef<double> table,    // in/out: rows x L values
                           int64_t L,                 // in
                           int64_t rows,              // in
                           int64_t k,                 // in: sort row
                           int64_t m,                 // in: points in use
                           int64_t R,                 // in: rows moved with the sort row
                           ArrayRef<double> work,     // scratch: m values
                           ArrayRef<int64_t> index);  // out: m places

// Moves the level point data of set n to the new order of its curve points and, with report flag
// 1, warns of phase enthalpies (P16, which then sets them all aside) and phase molecular weights
// (P17) missing inside the two-phase range.
void REORDER_LEVEL_POINT_DATA(Core& c,
                              PROPERTY_REPORT_CONTEXT& context,   // in/out
                              int64_t report,                     // in: 1 report and act, 0 only move
                              int64_t n,                          // in: data set
                              int64_t s,                          // in: its stream
                              ArrayRef<const int64_t> index,      // in: new place of each point
                              ArrayRef<const double> quality,     // in: 26 qualities, new order
                              ArrayRef<const double> second,      // in: 26 second-liquid fractions, new order
                              PACKAGE_STATUS& status);            // in/out

}  // namespace wymo
