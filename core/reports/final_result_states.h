#pragma once
// The second half of the final result arrays: stream states, the x-side and tube-side pressure
// drops with their breakdown and the per-pass table, stream properties, fans and noise, weights,
// volumes and costs, and the six material names. The checks made on the way (design
// temperature and pressure, outlet humidity above saturation, fan coverage below 40 %, and the
// note of a given x-side outlet temperature the calculation did not meet) are counted warnings
// or check-list notes; nothing here stops the case.
#include <cstdint>

#include "core/results/result_blocks.h"

namespace wymo {

struct Core;
class FinalResults;

// Fills the stream states, pressure drops, properties, fans and mechanics of the final results r,
// the per-pass table WDPASS and the material names WDMATL, and completes the heat array with its
// end-point mean difference and the hot side. The arrays must hold the marker and the flows, heat
// and tube details their own slots already. passes is the number of tube-side passes (held to
// 0..50); surface_efficiency the row-weighted mean surface efficiency of the tube types before
// any storing rule (0 when none was formed). Writes the bubble and dew points TTTSBQ and TTTSDQ
// of QHUNIT when the tube-side quality changes.
void fill_final_states(Core& c, int64_t passes, const FinalResults& r, double surface_efficiency);

// The momentum flux rho v^2 (kg/(m s2)) of a nozzle at vapour quality x and velocity v: the
// liquid density at x <= 0, the vapour density at x >= 1, the homogeneous density otherwise.
// The marker when v or a density it needs is not given.
double nozzle_momentum_flux(double x, double v, double liquid_density, double vapour_density);

}  // namespace wymo
