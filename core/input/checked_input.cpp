#include "core/input/checked_input.h"

#include "core/checks/check_blocks.h"
#include "core/core.h"

namespace wymo {

void RESET_CHECKED_INPUT(Core& c) { c.CHECKED_INPUT = wymo::CHECKED_INPUT{}; }

}  // namespace wymo
