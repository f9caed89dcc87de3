#include "core/model/march/node_heat_transfer.h"

#include "core/core.h"
#include "core/heat_transfer/step_driver.h"

namespace wymo {

int64_t evaluate_node(Core& c, double GFTSR, double PSARL, MarchNode& n, StepTable& DTWRDT, NodeFlags& JWTUSP,
                      const NodeCall& call, int64_t IERFTL) {
    ++c.STEP_BALANCE_STATE.node_evaluations;
    // The outlet-quality selector of the step heat transfer is handed the sweep number: the
    // first sweep takes the unit's outlet quality, later sweeps the group's.
    QACALC(c, GFTSR, n.GHARL, n.GXARL, PSARL, n.PSTSL, n.SHTSL, n.TTARL, n.ARTUS, DTWRDT, n.GFARS, n.GXALS, n.HUARB,
           JWTUSP.flat(0), n.PGTSA, n.PGTSF, n.PGTSG, n.PGTSL, n.SHARD, n.SHARL, n.SHTSB, n.SHTSD, n.TTARW, n.TTFNF,
           n.TTFNT, n.TTTSF, n.TTTSL, n.TTTSW, n.TTTUM, n.XGTSL, n.ZDTUS, call.JCNVG, call.JDTSW, call.JITMX, n.JQDTS,
           call.KTSPS, call.KTUDS, call.KTUGM, call.KTUGT, call.KTURW, call.KTUSP, call.KTUSPI, call.KTUSPO, call.IIT,
           IERFTL);
    return IERFTL;
}

}  // namespace wymo
