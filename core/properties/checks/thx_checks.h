#pragma once
// The checks of a data set's T-h-x table (temperature, specific enthalpy or heat load, quality on
// up to 24 input points in any order) before its tables are copied into the package's ordered
// arrays: the set's phase code, the fill-ins of a liquid-only or vapour-only set, the order of
// the points from the liquid end to the vapour end, the points dropped as missing or redundant,
// each phase's range of positions with the bubble and dew points, and the liquid and vapour
// tables lined up with the T-h-x points. After the copy, a point just past the bubble or dew
// point is moved onto it, and the curve temperatures of a set with a second liquid are spread
// to rise strictly.
//
// The input record (STREAM_PROPERTY_RECORDS) holds the values in the set's input units, and the
// temperature thresholds of CHECK_THX_CURVE and the two alignments apply to them; the ordered
// curve record and tables (THX_CURVE, THX_*_TABLE) hold SI values, and the thresholds of
// ADJUST_THX_BOUNDARY_POINTS and SPREAD_CURVE_TEMPERATURES are in K.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"

namespace wymo {

struct Core;

// Check entries: 801 error, no T-h-x points or no quality (integers stream, 2); 808 error, a
// two-phase set kept fewer than 2 points; 810 warning, points were dropped (both with the set
// pressure); 829 note, a point moved onto the bubble or dew point (pressure, old temperature,
// quality moved, new temperature).

// Orders and checks the T-h-x table of a data set (the set-th of the stream's sets, counted from
// 1, which fill-ins from the previous data set rely on), writing the set's T-h-x results in
// COMPONENT_CURVE_STORE; may write lines 311-316, 321, 323 and 331-336 of the set's record.
void CHECK_THX_CURVE(Core& c,
                     int64_t stream,          // in
                     int64_t set_count,       // in: the set's place within its stream, 1 for the first
                     int64_t set,             // in: data set 1-40
                     PACKAGE_STATUS& status); // in/out

// True at the first point at the dew point (quality above 1 - tol after one that is not) and at
// the last point before the quality rises from below tol.
bool QUALITY_AT_PHASE_LIMIT(int64_t i,                      // in: position 1-24
                            ArrayRef<const double> quality,  // in: 24 qualities by position
                            double tol);                    // in

// Moves the points of the liquid (table 1, lines 311-316) or vapour table (2, lines 331-336) of
// the set's record onto the T-h-x points of their temperatures (within 0.001), then sets the
// table temperatures of all 24 points to the T-h-x temperatures. result 1 when every table point
// found its T-h-x point, else 0; a point that finds none stays where it is. A point is never
// moved onto another table point that stays, nor onto one claimed by an earlier point.
void ALIGN_TABLE_TO_THX_POINTS(Core& c,
                               int64_t set,       // in
                               int64_t table,     // in: 1 liquid, 2 vapour
                               int64_t n,         // in: table points
                               int64_t N,         // in: T-h-x points
                               int64_t& result);  // out

// The alternative alignment: the first offset k for which table point p lies on T-h-x point
// k + p (within 0.01) for every p shifts the table k points on (points 1 to k become the marker).
// result 1 when such an offset exists, 0 when not; left as passed when n > N.
void SHIFT_TABLE_TO_THX_POINTS(Core& c,
                               int64_t set,       // in
                               int64_t table,     // in: 1 liquid, 2 vapour
                               int64_t n,         // in: table points
                               int64_t N,         // in: T-h-x points
                               int64_t& result);  // in/out

// Moves a point with a small quality just past the bubble point (or a quality just short of 1
// before the dew point) onto the boundary, along the curve, when the quality's slope on the
// boundary's side is below a tenth of its slope on the other; note 829 for each move.
void ADJUST_THX_BOUNDARY_POINTS(Core& c,
                                int64_t stream,          // in
                                int64_t set,             // in
                                PACKAGE_STATUS& status); // in/out

// Makes the set's curve temperatures rise by at least 0.01 K from point to point (a step below
// that becomes 0.1 K), carrying the change to the tables that follow the curve.
void SPREAD_CURVE_TEMPERATURES(Core& c,
                               int64_t stream,  // in: not used
                               int64_t set);    // in

}  // namespace wymo
