#pragma once
// Values of the tube-end changes held between calls (tube_side_pressure.cpp), each under the
// arguments of its form (core/base/held.h).
#include <optional>

#include "core/base/farray.h"
#include "core/base/held.h"
#include "core/heat_transfer/held_power_blocks.h"
#include "core/run/capacities.h"

namespace wymo {

// The homogeneous density (kg/m3) of the tube-side stream flashed at a specific enthalpy (J/kg) and
// pressure (Pa), keyed on both and on the version of the stream's property tables; none when the
// state has none (not held: such a state stops the case on every call).
using HeldDensity = Held<std::optional<double>, double, double>;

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
