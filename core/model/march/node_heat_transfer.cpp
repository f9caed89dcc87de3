#include "core/model/march/node_heat_transfer.h"

#include "core/base/error.h"
#include "core/core.h"

namespace wymo {

int64_t evaluate_node(Core& c, double, double, MarchNode&, StepTable&, NodeFlags&, const NodeCall&, int64_t) {
    ++c.STEP_BALANCE_STATE.node_evaluations;
    throw CoreError("evaluate_node", "the step heat transfer is not built yet");
}

}  // namespace wymo
