#pragma once
// Finishing a data set's T-h-x curve once its level table exists: a generated set is first
// reconciled with the bubble and dew points (or the whole curve) of its input T-h-x table; then
// every set's curve is made usable by the evaluation (a minimum enthalpy step, rising
// temperatures), its phase code settled, the pressure derivatives of its bubble and dew states
// derived, the stream's pseudo-critical point estimated, a default liquid surface tension filled
// in, and the relation of its phase tables to its curve recorded. Also a utility that places new
// points along a tabulated curve so that the interpolation error is even between them.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

struct Core;

// Check code of the note that a bubble or dew temperature equal to the previous level's was moved.
inline constexpr int64_t LEVEL_TEMPERATURE_MOVED = 807;

// Keeps the set's T-h-x curve as it stands (up to 24 points, with its bubble and dew indices, or
// those of its qualities when the index triple has none) as the set's input T-h-x table. The
// set-up calls it for a set whose curve still holds the input's line 321 (after the intake's
// checks, before a generated set's grid and tables are built); without it the table is empty, and
// the regrid then leaves the generated curve as it is.
void STORE_INPUT_THX_TABLE(Core& c,
                           int64_t set);  // in: 1..40

// Finishes set `set` (the sets of a stream in rising order). Messages: P18 (error) a falling
// enthalpy, P24 a falling quality, P55 a phase code unlike the stream's first set, P57 a bubble or
// dew temperature lower at the higher pressure, P54 (error) one too close to the previous level's,
// P53 the default surface tension used; check note 807 a temperature moved off the previous
// level's. Two levels at one pressure have no slope between them: that step is skipped for them.
void REGRID_STREAM_CURVES(Core& c,
                          PROPERTY_REPORT_CONTEXT& context,  // in/out: report units of the messages
                          int64_t set,                       // in: 1..40
                          int64_t default_surface_tension,   // in: dyn/cm, 0 none
                          PACKAGE_STATUS& status);           // in/out

// Status of REGRID_CURVE.
inline constexpr int64_t REGRID_CONVERGED = 0;
inline constexpr int64_t REGRID_SLOPES_ESTIMATED = -1;  // the slope fit failed: neighbour slopes used
inline constexpr int64_t REGRID_NOT_CONVERGED = 1;      // 20 passes without evening out
inline constexpr int64_t REGRID_MAX_POINTS = 50;        // new points, and points of the source curve

// Places n points Xn(1..n), Yn(1..n) along the curve X(i1..i2), Y(i1..i2) (abscissae strictly
// monotone) from its first to its last point, moving them until the midpoint errors of the cubic
// through the fitted slopes are even (at most 20 passes) or below the tolerance. `error` is the
// largest midpoint error of the last pass. A non-zero range flag of an interpolation is handed on
// in the status. More points than REGRID_MAX_POINTS, or output arrays too short, are a program
// error (CoreError).
void REGRID_CURVE(int64_t i1,                // in
                  int64_t i2,                // in
                  ArrayRef<const double> X,  // in
                  ArrayRef<const double> Y,  // in
                  int64_t n,                 // in: new points, at least 2
                  double tolerance,          // in: in units of Y
                  ArrayRef<double> Xn,       // out: from 1
                  ArrayRef<double> Yn,       // out: from 1
                  double& error,             // out
                  int64_t& status);          // out

}  // namespace wymo
