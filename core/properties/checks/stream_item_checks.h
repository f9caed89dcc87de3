#pragma once
// The item check of one data set of the direct (mode-2) intake: every property item of the set's
// merged work table and stream property record is range-checked and its SI value stored in the
// package tables the level-table build reads. A liquid or vapour point whose properties fail is
// dropped (10000 K added to its temperature, its findings replaced by one warning) while at least
// one point of its kind remains; second-liquid points are recognised and their property columns
// gap-filled; vapour compressibilities become densities; a power-law liquid takes its apparent
// viscosity; and a stream without a molecular weight takes one from single-phase data.
//
// Check entries (routing on) beside the range findings: 841 warning, a liquid point was dropped;
// 842 warning, a vapour point was dropped (stream; point temperature K, set pressure Pa).
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t CHECK_LIQUID_POINT_DROPPED = 841;
inline constexpr int64_t CHECK_VAPOUR_POINT_DROPPED = 842;
inline constexpr double DROPPED_POINT_OFFSET = 10000.0;  // K added to a dropped point's temperature

void CHECK_STREAM_PROPERTY_ITEMS(Core& c,
                                 const PROPERTY_REPORT_CONTEXT& context,  // in: units; word 7 is replaced by the set's unit set
                                 int64_t s,                               // in: data set 1-40
                                 int64_t level,                           // in: the set's level in its stream, 0 for a one-set stream
                                 int64_t liquid_points,                   // in: 0-24
                                 int64_t curve_points,                    // in: 0-24
                                 int64_t vapour_points,                   // in: 0-24
                                 const MODE2_WORK_TABLE& work,            // in: in the set's input units
                                 PACKAGE_STATUS& status);                 // in/out

// Fills the masked entries of column(1..n) that are not given: the mean of the previous given
// value and the entry right after (given or not) when both are given, else whichever of the two
// is given; in the last case the earlier entries not given take that value too. Unmasked entries
// are never filled except by that back-filling. count grows by the entries filled.
void FILL_TABLE_GAPS(int64_t n,                       // in
                     ArrayRef<const int64_t> mask,    // in: n flags, non-zero to fill
                     ArrayRef<double> column,         // in/out: n values
                     int64_t& count);                 // in/out

// Fills the masked entries of y(1..n) that are not given on the straight line through the nearest
// given neighbours in x (extrapolated along the two nearest given entries on one side when the
// other side has none). A column with a single given entry gives that value to every masked gap;
// one with none is left as it is. Entries filled earlier in the pass count as given.
void FILL_TABLE_GAPS_ALT(int64_t n,                     // in
                         ArrayRef<const int64_t> mask,  // in
                         ArrayRef<const double> x,      // in: n abscissae
                         ArrayRef<double> y,            // in/out: n values
                         int64_t& count);               // in/out

// y on the line through (x1, y1) and (x2, y2) at x; y1 when x1 equals x2.
void LINEAR_INTERPOLATE(double x1, double y1, double x2, double y2, double x, double& y);

}  // namespace wymo
