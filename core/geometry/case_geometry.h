#pragma once
// The case geometry driver: turns the prepared input of one case (or design candidate) into the
// complete bundle geometry of the thermal model, in a fixed order: pitches, header walls and
// tube plates, the tube-length balance, the tube types' outside surfaces, the single-row and the
// fouled row surfaces, the tube rows, groups and passes, the header flow areas, then the
// tube-side end states and duty.
#include <cstdint>

namespace wymo {

struct Core;

// A wall or plate that cannot be sized (no allowable stress of the material, or no thickness
// within the rule's reach) stops the case with MSG_HEADER_WALL_NOT_SIZED.

// call_number: 1 on the first call of a run (the x-side fouling resistance is converted to the
// bare surface then only). Returns IERFTL: 1 when the case must stop, 2 after a counted message;
// the driver never lowers it.
int64_t CALCULATE_CASE(Core& c, int64_t call_number, int64_t IERFTL);

}  // namespace wymo
