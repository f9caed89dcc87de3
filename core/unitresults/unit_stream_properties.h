#pragma once
// The second stage of the unit results: properties of both streams at their inlet and outlet,
// Reynolds and Prandtl numbers, tube, nozzle, x-side, face and standard-density velocities, the
// x-side densities at the fan and at standard conditions, and the pressure-drop correction of
// sloping bundles. Messages 3538, 5005, 5006, 620, 5007, 5008 never stop the stage. SI throughout.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The stage on the driver's blocks: reads the end states, options and geometry, writes the
// WSTPRP pairs, the WGFTSX velocities and the WNOISE face, fan-point and standard values, and
// rewrites TTTSOU, XGTSOU and PDARXW(8), (9). IERFTL: the action word of the last message raised,
// or the status of a failing x-side property call (1), else left.
void UAPROP(Core& c, int64_t& IERFTL);

// The correction table of sloping bundles: rows for 2.5, 3.0, 3.5, 4.0 m/s face velocity,
// columns for 70, 65, ..., 5 degrees from the horizontal.
extern const FArray<double, 4, 14> SLOPING_BUNDLE_TABLE;

// The pressure-loss factor of a bundle at theta degrees from the horizontal and face velocity v;
// raises 5007 (v below 2 m/s, taken at 2.5) or 5008 (above 4 m/s, taken at 3.9999) and sets
// IERFTL to its action word. 1 when theta is 70 or more or 5 or less.
double sloping_bundle_factor(Core& c, double theta, double v, int64_t& IERFTL);

}  // namespace wymo
