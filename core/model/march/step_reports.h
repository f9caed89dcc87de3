#pragma once
// The step reports of a tube group, called by the marches after every group: the step results
// (tube-side and x-side tables, curve records, point tables, per-pass step heats) and the
// tube-side pressure-change details. Each decides from the print level, the sweep number and the
// final-sweep word whether it writes anything.
#include <cstdint>

#include "core/model/march/tube_march.h"

namespace wymo {

struct Core;

void WRITE_STEP_RESULTS(Core& c, const GroupMarchInput& in, const GroupMarchArrays& a, const GroupMarchWork& w);
void PRINT_TUBESIDE_DP_DETAILS(Core& c, const GroupMarchInput& in, const GroupMarchArrays& a, GroupMarchWork& w);

}  // namespace wymo
