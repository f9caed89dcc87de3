#include "core/model/march/step_loop.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/model/march/node_heat_transfer.h"
#include "core/model/xside/xside_step_flow.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t UNIFORM_INLET = 2;
constexpr int64_t TRIAL = 2;
constexpr double PRESSURE_RESET_SHARE = 0.05;  // of the pass-entry pressure
constexpr int64_t FINAL_SWEEP = 1;

// The local x-side state at node k, from the air before the row (source group, row - 1) and after
// it (this group, row). At the last node only the element of the last step counts; elsewhere the
// two elements next to the node. With `after` false only the air before the row counts.
void local_xside_state(const StepFields& f, const StepLoopInput& in, int64_t k, int64_t s, bool last, bool after,
                       MarchNode& node) {
    const int64_t g = in.KTUGM, src = in.NTUGAR, row = in.KTURW;
    if (last) {
        const int64_t e = k + s;
        node.GHARL = 0.5 * (f.GHARS(e, src, row - 1) + f.GHARS(e, g, row));
        node.TTARL = 0.5 * (f.TTARS(e, src, row - 1) + f.TTARS(e, g, row));
    } else if (after) {
        node.GHARL = 0.25 * (f.GHARS(k, src, row - 1) + f.GHARS(k + 1, src, row - 1) + f.GHARS(k, g, row) +
                             f.GHARS(k + 1, g, row));
        node.TTARL = 0.25 * (f.TTARS(k, src, row - 1) + f.TTARS(k + 1, src, row - 1) + f.TTARS(k, g, row) +
                             f.TTARS(k + 1, g, row));
    } else {
        node.GHARL = 0.5 * (f.GHARS(k, src, row - 1) + f.GHARS(k + 1, src, row - 1));
        node.TTARL = 0.5 * (f.TTARS(k, src, row - 1) + f.TTARS(k + 1, src, row - 1));
    }
}

// The mass-flux ratio of the element of the step ending at node k: 1 for a uniform inlet, else
// the grid element holding the middle of that step.
double flux_ratio(Core& c, ShapedRef<const double, 2> GXARI, const StepLoopInput& in, int64_t k, int64_t s) {
    if (in.JIDAR == UNIFORM_INLET) return 1.0;
    const int64_t j = grid_element_of_step(k + s, c.QGTUBE.NTUSPQ, GXARI.upper(1));
    return GXARI(j, in.distribution_column);
}

// The metal and surface temperatures of a node, to another node or to the step that ends at it.
template <class To>
void copy_temperatures(const MarchNode& from, To& to) {
    to.TTARW = from.TTARW;
    to.TTFNF = from.TTFNF;
    to.TTFNT = from.TTFNT;
    to.TTTSF = from.TTTSF;
    to.TTTSW = from.TTTSW;
    to.TTTUM = from.TTTUM;
}

// The far node's results become the known end of the next step.
void carry_far_node(const MarchNode& far, MarchNode& known) {
    known.GFARS = far.GFARS;
    known.GXALS = far.GXALS;
    known.HUARB = far.HUARB;
    known.PGTSL = far.PGTSL;
    known.PGTSA = far.PGTSA;
    known.PGTSF = far.PGTSF;
    known.PGTSG = far.PGTSG;
    known.SHARD = far.SHARD;
    known.SHARL = far.SHARL;
    known.SHTSB = far.SHTSB;
    known.SHTSD = far.SHTSD;
    known.TTTSL = far.TTTSL;
}

// The far node of step k, evaluated at the tube-side enthalpy and x-side field the fields hold
// for it now (the previous sweep's, unless a caller has put a trial state there).
int64_t evaluate_far_node(Core& c, bool forward, const StepLoopInput& in, ShapedRef<const double, 2> GXARI,
                          const StepFields& f, double PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, NodeCall& call,
                          int64_t k, bool last, MarchNode& far, MarchNode& known, int64_t IERFTL) {
    const int64_t s = in.IINC > 0 ? 0 : 1;
    const double end_allowance = 0.5 * (c.QGTUBE.ZDTUTQ - c.QGTUBE.ZDTUEQ);
    local_xside_state(f, in, k, s, last, true, far);
    far.GXARL = flux_ratio(c, GXARI, in, k, s);
    far.SHTSL = f.SHTSS(k, in.KTUGM, in.KTURW);
    const double L = known.ZDTUS + (k == in.KTUSPI || last ? end_allowance : 0.0);
    far.PSTSL = forward ? PSTSL + L * known.PGTSL : PSTSL - L * known.PGTSL;
    far.ARTUS = known.ARTUS;
    far.ZDTUS = known.ZDTUS;
    call.JDTSW = 1;
    call.KTUSP = k;
    IERFTL = evaluate_node(c, in.GFTSR, in.PSARL, far, DTWRDT, JWTUSP, call, IERFTL);
    known.ARTUS = far.ARTUS;
    known.ZDTUS = far.ZDTUS;
    return IERFTL;
}

// What the step takes from its far node: the coefficient, the gradient and the metal temperatures.
void take_far_node(const MarchNode& far, StepInput& step) {
    step.HUARB2 = far.HUARB;
    step.PGTSL2 = far.PGTSL;
    copy_temperatures(far, step);
}

constexpr double LEAST_MOVE = 1.0e-9;  // J/kg: a step that moves less has nothing to settle
// Where the result follows its far state, the state that gives itself lies beyond the first
// result; next to a critical point the line through two results is a poor guide that far out
// (the result follows by 0.6-0.99 of each move there), and the far node goes at most half as far
// again as the first result.
constexpr double MOST_SHARE = 1.5;
constexpr double LEAST_SHARE_OF_STEP = 0.0075;  // of the step's own change: a secant starts to count

// Makes step k's far node stand at the state the step solves for, not at the one the previous
// sweep left. The step is made once at the far node as it stands and once at the state that
// gave; the far node is then evaluated where the line through the two results meets its own
// state. The trial steps leave no trace: the fields, the pressure and the records are put back
// after each, and only the counts of the work done keep them. `step` comes in with the far
// node's parts as evaluated and goes out with those of the node settled.
int64_t settle_far_node(Core& c, bool forward, const StepLoopInput& in, ShapedRef<const double, 2> GXARI,
                        StepFields& f, double& PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, StepRecords& r,
                        NodeCall& call, int64_t k, bool last, MarchNode& far, MarchNode& known, StepInput& step,
                        int64_t IERFTL) {
    STEP_BALANCE_STATE& state = c.STEP_BALANCE_STATE;
    const int64_t g = in.KTUGM, row = in.KTURW, e = k + (in.IINC > 0 ? 0 : 1);
    double& h = f.SHTSS(k, g, row);
    double& t = f.TTARS(e, g, row);
    double& humidity = f.GHARS(e, g, row);
    const double h0 = h, t0 = t, humidity0 = humidity, P0 = PSTSL;
    const StepRecords r0 = r;
    // A trial step: the far-end enthalpy and x-side temperature it solves for, before any damping.
    auto trial = [&](double& h_end, double& t_end) {
        ++state.step_balances;
        IERFTL = forward ? MFITEG(c, step, f, DTWRDT, PSTSL, r, IERFTL) : MBITEG(c, step, f, DTWRDT, PSTSL, r, IERFTL);
        const StepUpdateWork& U = forward ? state.forward_update : state.backward_update;
        h_end = U.SHTSL2;
        t_end = U.TTAR2;
        h = h0;
        t = t0;
        humidity = humidity0;
        PSTSL = P0;
        r = r0;
        return IERFTL == IERFTL_DONE;
    };
    // The far node read at a state of the element's own.
    auto far_at = [&](double h_far, double t_far) {
        h = h_far;
        t = t_far;
        IERFTL = evaluate_far_node(c, forward, in, GXARI, f, PSTSL, DTWRDT, JWTUSP, call, k, last, far, known, IERFTL);
        h = h0;
        t = t0;
        take_far_node(far, step);
        return IERFTL == IERFTL_DONE;
    };
    double h1 = 0, t1 = 0, h2 = 0, t2 = 0;
    if (!trial(h1, t1)) return IERFTL;
    const double first = h1 - h0;
    if (std::fabs(first) < LEAST_MOVE) return IERFTL;
    if (!far_at(h1, t1)) return IERFTL;
    // A move small beside the step's own change would read the coefficient's scatter as a slope
    // (a condensing film's coefficient scatters by some 0.5 % from one state to the next, a
    // quarter of that in the step's result): below 0.75 % of that change the far node takes the
    // first result as it is, and the secant takes over, without a step, as the move grows to 1.5 %.
    const double scale = LEAST_SHARE_OF_STEP * std::fabs(h0 - f.SHTSS(k - in.IINC, g, row));
    const double trust = scale > 0.0 ? smoothstep(std::fabs(first) / scale - 1.0) : 1.0;
    if (trust <= 0.0 || !trial(h2, t2)) return IERFTL;
    // The step's result moves by `gain` for each unit its far state moves: the state that gives
    // itself lies a share 1 / (1 - gain) of the way from the far node's first state to the first
    // result (short of it where the result turns back, beyond it where it follows), at most
    // MOST_SHARE; a result that follows its far state as fast as the state moves, or faster, has
    // no such state and takes that most.
    const double gain = (h2 - h1) / first;
    const double secant = gain < 1.0 ? std::min(1.0 / (1.0 - gain), MOST_SHARE) : MOST_SHARE;
    const double share = 1.0 + trust * (secant - 1.0);
    far_at(h0 + share * first, t0 + share * (t1 - t0));
    return IERFTL;
}

int64_t step_loop(Core& c, bool forward, const StepLoopInput& in, ShapedRef<const double, 2> GXARI, StepFields& f,
                  MarchNode& known, double& PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, StepRecords& r,
                  int64_t IERFTL) {
    STEP_BALANCE_STATE& state = c.STEP_BALANCE_STATE;
    StepLoopWork& W = forward ? state.forward_loop : state.backward_loop;
    MarchNode& far = W.far;
    const int64_t s = in.IINC > 0 ? 0 : 1;
    const int64_t g = in.KTUGM, row = in.KTURW;
    const bool first_sweep = in.IIT == 1;
    const bool recording = in.JITMX >= 0 && in.JCNVG != TRIAL;

    NodeCall call;
    call.JCNVG = in.JCNVG;
    call.JITMX = in.JITMX;
    call.KTSPS = in.KTSPS;
    call.KTUDS = in.KTUDS;
    call.KTUGM = g;
    call.KTUGT = in.KTUGT;
    call.KTURW = row;
    call.KTUSPI = in.KTUSPI - in.IINC;
    call.KTUSPO = in.KTUSPO;
    call.IIT = in.IIT;

    // On the first sweep the far node is not evaluated before its update: it starts as the
    // start node, temperatures and gradient parts alike, not as whatever the last tube left.
    if (first_sweep) far = known;

    StepInput step;
    step.GFTSRT = in.GFTSR;
    step.NBNDH = in.NBNDH;
    step.NBNDL = in.NBNDL;
    step.NTUGAR = in.NTUGAR;
    step.PSARL = in.PSARL;
    step.IIT = in.IIT;
    step.IINC = in.IINC;
    step.IMN = in.KTUSPI;
    step.IMX = in.KTUSPO;
    step.JCNVG = in.JCNVG;
    step.JITMX = in.JITMX;
    step.FINAL_SOLVER_RUN = in.FINAL_SOLVER_RUN;
    step.JPDCL = in.JPDCL;
    step.JPHAR = in.JPHAR;
    step.JPHTS = in.JPHTS;
    step.KTUGM = g;
    step.KTURW = row;

    r.last_node = in.KTUSPO;
    for (W.KTUSP = in.KTUSPI; W.KTUSP != in.KTUSPO + in.IINC; W.KTUSP += in.IINC) {
        const int64_t k = W.KTUSP;
        const bool last = k == in.KTUSPO;
        if (first_sweep) {
            far.GFARS = known.GFARS;
            far.GXALS = known.GXALS;
            far.HUARB = known.HUARB;
            far.PGTSL = known.PGTSL;
            far.PGTSA = known.PGTSA;
            far.PGTSF = known.PGTSF;
            far.PGTSG = known.PGTSG;
            f.SHTSS(k, g, row) = f.SHTSS(k - in.IINC, g, row);
        } else {
            IERFTL = evaluate_far_node(c, forward, in, GXARI, f, PSTSL, DTWRDT, JWTUSP, call, k, last, far, known,
                                       IERFTL);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }

        INTERPOLATE_GROUP_FROM_GRID(c, GXARI, W.GFARSP, W.ratio, k, s, in.JIDAR, in.distribution_column, row);
        W.GXALSP = 0.5 * (known.GXALS + far.GXALS);
        if (recording) {
            DTWRDT(k, 0) = W.GFARSP;
            DTWRDT(k, 1) = W.GXALSP * known.ARTUS;
            if (k <= 20) {
                c.WPDTSX.STEP_FRICTION_GRADIENTS(k) = 0.5 * (known.PGTSF + far.PGTSF);
                c.WPDTSX.STEP_ACCELERATION_GRADIENTS(k) = 0.5 * (known.PGTSA + far.PGTSA);
                c.WPDTSX.STEP_GRAVITY_GRADIENTS(k) = 0.5 * (known.PGTSG + far.PGTSG);
            }
        }

        step.ARTUSP = known.ARTUS;
        step.GFARSP = W.GFARSP;
        step.GXALSP = W.GXALSP;
        step.HUARB1 = known.HUARB;
        step.PGTSL1 = known.PGTSL;
        step.SHTSBS = known.SHTSB;
        step.SHTSDS = known.SHTSD;
        step.ZDTUS = known.ZDTUS;
        step.KTUSP = k;
        take_far_node(far, step);
        if (in.settle_far_nodes != 0 && !first_sweep && in.JITMX != FINAL_SWEEP) {
            IERFTL = settle_far_node(c, forward, in, GXARI, f, PSTSL, DTWRDT, JWTUSP, r, call, k, last, far, known,
                                     step, IERFTL);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }
        ++state.step_balances;
        IERFTL = forward ? MFITEG(c, step, f, DTWRDT, PSTSL, r, IERFTL) : MBITEG(c, step, f, DTWRDT, PSTSL, r, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        // The step's pressure change is its length times the mean gradient of its two nodes;
        // its parts go the same way (friction is the rest). A gradient is the pressure's rise
        // along the flow, so each part of the change (a drop) has the other sign.
        const double length = (forward ? state.forward_update : state.backward_update).length;
        r.acceleration_change -= length * 0.5 * (known.PGTSA + far.PGTSA);
        r.gravity_change -= length * 0.5 * (known.PGTSG + far.PGTSG);

        if (PSTSL < LOWEST_TUBE_SIDE_PRESSURE) {
            if (forward && is_design_search(c.QCNTRL.JOPTNQ)) {
                // The candidate cannot pass its stream: the rest of the tube is left unmarched,
                // so the search must know not to take these results.
                state.TUBE_PRESSURE_RAN_OUT = 1;
                r.last_node = k;
                return IERFTL;
            }
            PSTSL = PRESSURE_RESET_SHARE * in.pass_entry_pressure;
            const int64_t raised = raise_message(c, MSG_TUBE_PRESSURE_TOO_LOW);
            if (raised != 0) IERFTL = raised;
            // The backward loop goes on only as long as the case does, as the forward one.
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }

        if (last) break;
        if (first_sweep) {
            local_xside_state(f, in, k, s, false, forward, known);
            known.GXARL = flux_ratio(c, GXARI, in, k, s);
            known.SHTSL = f.SHTSS(k, g, row);
            known.PSTSL = PSTSL;
            call.JDTSW = 2;
            call.KTUSP = k;
            IERFTL = evaluate_node(c, in.GFTSR, in.PSARL, known, DTWRDT, JWTUSP, call, IERFTL);
            copy_temperatures(known, far);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        } else {
            carry_far_node(far, known);
        }
    }
    return IERFTL;
}

}  // namespace

int64_t FORWARD_STEP_LOOP(Core& c, const StepLoopInput& in, ShapedRef<const double, 2> GXARI, StepFields& f,
                          MarchNode& known, double& PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, StepRecords& r,
                          int64_t IERFTL) {
    return step_loop(c, true, in, GXARI, f, known, PSTSL, DTWRDT, JWTUSP, r, IERFTL);
}

int64_t BACKWARD_STEP_LOOP(Core& c, const StepLoopInput& in, ShapedRef<const double, 2> GXARI, StepFields& f,
                           MarchNode& known, double& PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, StepRecords& r,
                           int64_t IERFTL) {
    return step_loop(c, false, in, GXARI, f, known, PSTSL, DTWRDT, JWTUSP, r, IERFTL);
}

}  // namespace wymo
