#pragma once
// Values of the tube-end changes held between calls (tube_side_pressure.cpp). Each is a pure function of
// its key and of the tube-side stream's property tables: a call whose key equals the held one bit for bit
// takes the held value, which is then exactly what it would compute itself; any other call computes its
// own and holds it. The property tables are not part of the key: they stay as they are through a
// calculation level, and the holds are dropped where a level starts (forget_held_tube_end_values).
#include "core/base/farray.h"
#include "core/heat_transfer/held_power_blocks.h"
#include "core/run/capacities.h"

namespace wymo {

// The homogeneous density of the tube-side stream flashed at an enthalpy and pressure.
struct HeldDensity {
    bool held = false;
    double h = 0.0;    // the key: specific enthalpy, J/kg
    double P = 0.0;    // the key: pressure, Pa
    double rho = 0.0;  // kg/m3
};

struct TUBE_END_HOLDS {
    // (end, pass): 1 the tube outlets, 2 the tube inlets of the pass. The groups of a pass that start
    // from a header all start from its one state, and the inlets of pass 1 take the same inlet state in
    // every sweep of a level: a slot for each end and pass keeps both from displacing each other.
    FArray<HeldDensity, 2, MAX_PASSES> density{};
    // sigma^1.3 of the inlet's contraction coefficient: the area ratio is that of the tube type, the
    // same for every inlet of a bundle of one tube type.
    HeldPower contraction{};
};

}  // namespace wymo
