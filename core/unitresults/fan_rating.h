#pragma once
// Rating of given fans at the converged x-side flow and fan pressure rise: flows per fan, two
// speed estimates (two tip-speed constants), shaft power at the design and the winter inlet
// temperature, sound power per fan and per unit, and sound pressure 1 m from the fan and 0.3 m
// from the bundle. SI throughout; speeds in rpm, levels in dB.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

struct Core;

// Index 1 the first estimate (tip-speed constant 0.00863), 2 the second (0.03822), 3 the actual
// fan of a given characteristic.
using FanEstimates = FArrayB<double, Dim<1, FAN_ESTIMATES>>;

// The driver passes the WNOISE members of the same names and its fatal flag. Natural draught,
// or no pressure rise across the fan, writes only the two flows; the speed of a given
// characteristic is written whatever happens before. IERFTL is written only by the air property
// call (1 on its failure) and by the winter-power message 5004 (its action word); never cleared.
void UAFANS(Core& c,
            const double& GDSTDW,   // in: standard air density, kg/m3
            FanEstimates& PAFA1W,   // out: sound pressure 1 m from the fan, dB
            FanEstimates& PAFA3W,   // out: sound pressure 0.3 m from the bundle, dB
            FanEstimates& RVFANW,   // out: fan speed, rpm
            double& VRFANW,         // out: flow per fan at the fan's density, m3/s
            double& VRSTDW,         // out: the same at standard density, m3/s
            FanEstimates& WAFANW,   // out: sound power of one fan, dB
            FanEstimates& WAUNWW,   // out: sound power of the unit, dB
            double& WWFASW,         // out: shaft power per fan, design inlet temperature, W
            double& WWFAWW,         // out: the same at the winter temperature (forced draught), W
            int64_t& IERFTL);

}  // namespace wymo
