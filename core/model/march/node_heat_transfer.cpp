#include "core/model/march/node_heat_transfer.h"

#include "core/core.h"
#include "core/heat_transfer/step_driver.h"
#include "core/model/march/stream_ranges.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t FINAL_SWEEP = 1;
constexpr int64_t TRIAL = 2;

}  // namespace

int64_t evaluate_node(Core& c, double GFTSR, double PSARL, MarchNode& n, StepTable& DTWRDT, NodeFlags& JWTUSP,
                      const NodeCall& call, int64_t IERFTL) {
    ++c.STEP_BALANCE_STATE.node_evaluations;
    // The outlet-quality selector of the step heat transfer is handed the sweep number: the
    // first sweep takes the unit's outlet quality, later sweeps the group's.
    QACALC(c,
           {.GFTSR = GFTSR, .GHARL = n.GHARL, .GXARL = n.GXARL, .PSARL = PSARL, .PSTSL = n.PSTSL, .SHTSL = n.SHTSL,
            .TTARL = n.TTARL, .ARTUS = n.ARTUS, .STEP_TABLE = DTWRDT, .GFARS = n.GFARS, .GXALL = n.GXALS,
            .HUARB = n.HUARB, .JWTUSP = JWTUSP.flat(0), .PGTSA = n.PGTSA, .PGTSF = n.PGTSF, .PGTSG = n.PGTSG,
            .PGTSL = n.PGTSL, .SHARD = n.SHARD, .SHARL = n.SHARL, .SHTSB = n.SHTSB, .SHTSD = n.SHTSD, .TTARW = n.TTARW,
            .TTFNF = n.TTFNF, .TTFNT = n.TTFNT, .TTTSF = n.TTTSF, .TTTSL = n.TTTSL, .TTTSW = n.TTTSW, .TTTUM = n.TTTUM,
            .XGTSL = n.XGTSL, .ZDTUS = n.ZDTUS, .JCNVG = call.JCNVG, .JDTSW = call.JDTSW, .JITMX = call.JITMX,
            .JQDTS = n.JQDTS, .KTSPS = call.KTSPS, .KTUDS = call.KTUDS, .KTUGM = call.KTUGM, .KTUGT = call.KTUGT,
            .KTURW = call.KTURW, .KTUSP = call.KTUSP, .KTUSPI = call.KTUSPI, .KTUSPO = call.KTUSPO,
            .JXGTSW = call.IIT},
           IERFTL);
    // The states of a rating's final sweep are those its results stand on: they are judged
    // against the streams' property data when the sweep ends.
    if (IERFTL == IERFTL_DONE && call.JITMX == FINAL_SWEEP && call.JCNVG != TRIAL) note_reached_states(c, n);
    return IERFTL;
}

}  // namespace wymo
