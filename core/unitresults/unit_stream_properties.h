#pragma once
// The second stage of the unit results: properties of both streams at their inlet and outlet,
// Reynolds and Prandtl numbers, tube, nozzle, x-side, face and standard-density velocities, the
// x-side densities at the fan and at standard conditions, and the pressure-drop correction of
// sloping bundles. Messages 3538, 5005, 5006, 620, 5007, 5008 never stop the stage. SI throughout.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

struct Core;

// Index 1 the inlet, 2 the outlet.
using EndValues = FArrayB<double, Dim<1, STREAM_ENDS>>;

// The stage with its results passed in the driver's order (the WSTPRP, WGFTSX and WNOISE members
// of the same names, with their final W where they carry it in the list); the end states,
// options, geometry and pressure changes are read from their blocks as below.
void UAPROP(Core& c, EndValues& CNTSL, EndValues& CNTSG, EndValues& CPTSL, EndValues& CPTSG, EndValues& GDTSL,
            EndValues& GDTSG, double& OGTSS, EndValues& OGTSGW, EndValues& PNTSL, EndValues& PNTSG,
            EndValues& RETHL, EndValues& RETHG, EndValues& RETSL, EndValues& RETSG, EndValues& REXHG,
            EndValues& SLTSG, EndValues& SRTSL, EndValues& VDTSL, EndValues& VDTSG, EndValues& CNARG,
            EndValues& CPARG, EndValues& GDARG, double& OGARS, EndValues& PNARG, EndValues& REARG,
            EndValues& SLARG, EndValues& VDARG, double& VUARI, double& VUARO, double& VUFAC, double& VUNZI,
            double& VUNZO, double& VUTSI, double& VUTSO, double& GDSTDW, double& PSSTDW, double& TTSTDW,
            double& GDFANW, double& PSFANW, double& TTFANW, double& VUSTDW, int64_t& IERFTL);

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
