#pragma once
// The checked input copied and derived into the calculation blocks.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The checked input copied and derived into the calculation blocks; DTGM is the driver's
// geometry deck array (6 x 67), in/out.
void PREPARE_CALC_INPUT(Core& c, FArray<double, 6, 67>& DTGM);

}  // namespace wymo
