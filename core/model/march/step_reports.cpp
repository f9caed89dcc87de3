#include "core/model/march/step_reports.h"

#include <algorithm>

#include "core/core.h"
#include "core/model/step/step_tables.h"
#include "core/results/point_result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"

namespace wymo {

namespace {

// Odd passes run up the node numbers with the flow; a march that runs the other way in its pass
// is the backward one.
bool against_flow(const GroupMarchInput& in) { return (in.IINC > 0) != (in.KTSPS % 2 == 1); }

// The nodes the group's march reached: from the node it started at to the last one its step loop
// reached, whichever way it ran.
void reached_nodes(const GroupMarchInput& in, const GroupMarchWork& w, int64_t& lowest, int64_t& highest) {
    const int64_t start = in.KTUSPI - in.IINC;
    lowest = std::min(start, w.records.last_node);
    highest = std::max(start, w.records.last_node);
}

}  // namespace

// The marches hand their group to the report writers of the step table.
void WRITE_STEP_RESULTS(Core& c, const GroupMarchInput& in, const GroupMarchArrays& a, const GroupMarchWork& w) {
    const StepFields& f = a.fields;
    StepResultsGroup g;
    g.ARTUS = w.start.ARTUS;
    g.GFTSR = in.GFTSR;
    g.JPRTR4 = c.QCNTRL.JPRTRQ(4);
    g.KTSPS = in.KTSPS;
    g.KTUGM = in.KTUGM;
    g.representative_tube = in.tube_in_row;
    g.tubes_in_group = in.tubes_in_group;
    g.KTURW = in.KTURW;
    g.source_group = in.NTUGAR;
    g.NTUGM = f.GHARS.upper(2);
    g.NTURW = f.GHARS.upper(3);
    g.NTUSP = f.GHARS.upper(1);
    g.ZDTUS = c.QGTUBE.ZDTUSQ;
    g.sweep = in.IIT;
    g.JITMX = in.JITMX;
    g.against_flow = against_flow(in);
    reached_nodes(in, w, g.lowest_reached, g.highest_reached);
    WTTTUX& x = c.WTTTUX;
    WRITE_STEP_RESULTS(c, g, w.DTWRDT, w.JWTUSP.flat(0), a.NTUSS, f.SHTSS, f.GHARS, f.TTARS, x.GHXOGW.flat(),
                       x.TTXOGW.flat());
}

void PRINT_TUBESIDE_DP_DETAILS(Core& c, const GroupMarchInput& in, const GroupMarchArrays& a, GroupMarchWork& w) {
    const WPDTSX& p = c.WPDTSX;
    int64_t lowest = 0, highest = 0;
    reached_nodes(in, w, lowest, highest);
    PRINT_TUBESIDE_DP_DETAILS(c, w.DTWRDT, p.STEP_FRICTION_GRADIENTS.flat(0), p.STEP_ACCELERATION_GRADIENTS.flat(0),
                              p.STEP_GRAVITY_GRADIENTS.flat(0), in.KTSPS, in.KTUGM, in.KTURW, a.NTUSS,
                              against_flow(in), lowest, highest);
    w.dp_point_counter = c.POINT_RESULT_TABLES.POINT_COUNT_TSP;
}

}  // namespace wymo
