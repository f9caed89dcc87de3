#include "core/model/march/iterations.h"

#include <algorithm>
#include <cmath>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/model/march/convergence_test.h"
#include "core/model/march/stream_ranges.h"
#include "core/model/step/model_blocks.h"
#include "core/model/xside/xside_pressure_balance.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t SWITCH_OFF = 2;
constexpr int64_t TRIAL = 2;
constexpr int64_t FINAL_SWEEP = 1;
constexpr int64_t LOOP_ENDS = 2;
constexpr int64_t FIRST_CONVERGED_SWEEP = 9;  // convergence needs a sweep number above 8
constexpr int64_t NO_FLOODING = 2;

// A march whose sweeps have not settled by the sixteenth may have steps whose far node's
// coefficient moves steeply with the state it is read at (a stream next to its critical point, a
// vapour condensing through its gas film next to its dew point). Each sweep reads that
// coefficient at the state the previous sweep left, so the step's correction overshoots: the
// element alternates, and halving its changes cannot damp an overshoot of more than three times.
// Such a march goes over, once and for the rest of its sweeps, to making each step at its own far
// state. It is taken for stalled where its largest element error has not fallen below seven
// tenths of what it was three sweeps before, on two tests in a row, while between ten times the
// element criterion and a fifth of the mean step: a march that creeps to its answer (the error
// falling steadily by a fifth a sweep), that already hovers at the criterion or that is still
// finding its way (errors of a fifth of a step and more swing for a while as rows and passes meet)
// is left as it runs, and so is every march that settles within fifteen sweeps: their results and
// their cost stay as they were.
constexpr int64_t SETTLE_FROM_SWEEP = 16;
constexpr int64_t STALL_WINDOW = 3;         // sweeps
constexpr double STALL_SHARE = 0.7;         // of the largest error of the three sweeps before
constexpr double STALL_FLOOR = 10.0;        // element criteria
constexpr double STALL_CEILING = 20.0;      // per cent of the mean step: a march still on its way in
constexpr int64_t STALLED_TESTS = 2;        // in a row

void note_largest_error(IterationWork& W, double ERTSMX) {
    for (int64_t i = 1; i < 2 * STALL_WINDOW; ++i) W.largest_errors(i) = W.largest_errors(i + 1);
    W.largest_errors(2 * STALL_WINDOW) = std::fabs(ERTSMX);
}

}  // namespace

bool sweeps_stalled(const IterationWork& W) {
    if (W.IIT < SETTLE_FROM_SWEEP) return false;
    double before = 0.0, since = 0.0;
    for (int64_t i = 1; i <= STALL_WINDOW; ++i) {
        before = std::max(before, W.largest_errors(i));
        since = std::max(since, W.largest_errors(i + STALL_WINDOW));
    }
    return since > STALL_SHARE * before && since > STALL_FLOOR * W.SHRTS && since < STALL_CEILING;
}

namespace {

// The sums the step heat transfer adds during a final sweep. The sums by tube-side phase and
// their step counts go with the others: left to add up, the unit's phase coefficients would be
// means over every final sweep of the run (the trials of a solver, every candidate of a design
// search), not the exchanger's.
void clear_unit_sums(Core& c) {
    QHUNIT& s = c.QHUNIT;
    s.ESARSQ.fill(0.0);
    s.HRTFSQ = s.HRXFSQ = s.HTTSSQ = s.HTXSSQ = s.HUTXSQ = 0.0;
    s.RHTSGQ = s.RHTSTQ = s.RHTSLQ = s.AHTSGQ = s.AHTSTQ = s.AHTSLQ = 0.0;
    s.NSTSPQ.fill(0);
}

void input_trace(Core& c, bool forward, const IterationLevel& L, int64_t JDSTS) {
    const int64_t unit = c.QDVICE.MONTRQ;
    c.units.write_line(unit, forward ? " S/R MFITBB TRACE INPUT" : " S/R MBITBB TRACE INPUT");
    c.units.write_line(unit, "      JCNVG      JDSTS  JMNTR(2)   JMNTR(4)      MONTR");
    c.units.write_line(unit, Line()
                                 .I(11, L.JCNVG)
                                 .I(11, JDSTS)
                                 .I(11, c.QMONTR.JMNTRQ(2))
                                 .I(11, c.QMONTR.JMNTRQ(4))
                                 .I(11, unit)
                                 .view());
}

int64_t iterate(Core& c, bool forward, IterationLevel& L, IterationArrays& a, int64_t& JDSTS, int64_t index,
                int64_t IERFTL) {
    IterationWork& W = forward ? c.STEP_BALANCE_STATE.forward_iteration : c.STEP_BALANCE_STATE.backward_iteration;
    W.limit = c.QCNTRL.IITMXQ;
    W.SHRTO = c.QCNTRL.SHRTOQ;
    W.SHRTS = c.QCNTRL.SHRTSQ;
    W.previous_end = 0.0;
    const auto& J = c.QMONTR.JMNTRQ;
    if (J(5) == 1) input_trace(c, forward, L, JDSTS);

    // The sweep count runs on across the calls of the combined level.
    if (forward) {
        if (index == 0) W.IIT = 0;
        else if (index > 0) W.IIT = index - 1;
    } else {
        if (index == 0 || index == 1) W.IIT = 0;
        else if (index == 3) W.IIT = 2;
    }
    const bool single_sweep = forward ? index == 2 : index == 1 || index == 3;
    const int64_t elements = a.NTUSS.upper(2) * c.QGTUBE.NTUSPQ;
    W.JITMX = 0;
    W.settle_far_nodes = 0;
    W.largest_errors = {};
    W.stalled_tests = 0;
    clear_unit_sums(c);

    while (W.JITMX < LOOP_ENDS) {
        if (W.IIT >= W.limit) break;
        ++W.IIT;
        if (W.IIT >= W.limit) W.JITMX = FINAL_SWEEP;
        W.NITCN = W.NITOS = 0;
        c.QCNTRL.JREFLQ = NO_FLOODING;
        if (W.JITMX == FINAL_SWEEP) {
            // The final sweep counts the case's messages and events afresh.
            COUNT_MESSAGE(c, COUNT_RESET_CASE);
            RESET_CALC_EVENTS(c);
            clear_reached_states(c);
            if (J(3) != SWITCH_OFF) {
                c.units.write_line(c.QDVICE.MONTRQ, "");
                c.units.write_line(c.QDVICE.MONTRQ, "");
                c.units.write_line(c.QDVICE.MONTRQ, "*** FINAL ITERATION MONITOR OUTPUT ***");
            }
        }

        SweepInput sweep;
        sweep.GFTSI = L.GFTSI;
        sweep.PSAR7 = L.PSAR7;
        sweep.known_pressure = L.known_pressure;
        sweep.known_tube_end_pressure = L.known_tube_end_pressure;
        sweep.known_enthalpy = L.known_enthalpy;
        sweep.IIT = W.IIT;
        sweep.JCNVG = L.JCNVG;
        sweep.JDSTS = JDSTS;
        sweep.JITMX = W.JITMX;
        sweep.settle_far_nodes = W.settle_far_nodes;
        IERFTL = forward ? MFITCC(c, sweep, a, L.computed_tube_end_pressure, L.computed_enthalpy, IERFTL)
                         : MBITCC(c, sweep, a, L.computed_tube_end_pressure, L.computed_enthalpy, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        if (W.JITMX == FINAL_SWEEP && L.JCNVG != TRIAL) {
            IERFTL = judge_reached_states(c, IERFTL);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }

        if (W.IIT > 1) {
            IERFTL = PXACAL(c, L.GDARI, L.GFARF, a.GHARS, a.GXARI, a.NTUGP, a.NTUSG, a.PDARL, L.PSARI, a.TTARS,
                            a.VUARL, L.PDARX, L.PSARO, L.GHARO, L.PSAR7, a.PSARL, L.TTARO, c.WPDARX.VUARXW, IERFTL);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }

        ConvergenceResult test;
        if (forward)
            MFITBE(c, a, W.SHRTS, L.known_enthalpy, L.computed_enthalpy, W.previous_end, W.IIT, W.JITMX, test);
        else
            MBITBE(c, a, W.SHRTS, L.computed_enthalpy, L.known_enthalpy, W.previous_end, W.IIT, W.JITMX, test);
        W.NITCN = test.NITCN;
        W.NITOS = test.NITOS;
        W.ERTSOV = test.ERTSOV;
        W.ERTSMX = test.ERTSMX;
        note_largest_error(W, test.ERTSMX);
        W.stalled_tests = sweeps_stalled(W) ? W.stalled_tests + 1 : 0;
        if (W.stalled_tests >= STALLED_TESTS) W.settle_far_nodes = 1;

        if (W.JITMX > 0 || single_sweep) {
            W.JITMX = LOOP_ENDS;
        } else if (std::fabs(W.ERTSOV) < W.SHRTO) {
            if (JDSTS == 1) {
                JDSTS = 4;
            } else if (JDSTS == 3) {
                JDSTS = 5;
            } else if (W.IIT >= FIRST_CONVERGED_SWEEP && (L.JCNVG == TRIAL || W.NITCN >= elements)) {
                W.JITMX = FINAL_SWEEP;
            }
        }
        if (W.JITMX == FINAL_SWEEP) clear_unit_sums(c);
    }
    // The limit reached: the results are those of the last sweep. A case whose convergence was
    // decided on the sweep before the limit makes its final sweep as the last allowed one and is
    // reported at the limit all the same: the count alone decides, as stored cases expect.
    if (W.IIT < W.limit) return IERFTL;
    return raise_iteration_limit(c, forward ? MSG_FORWARD_ITERATION_LIMIT : MSG_BACKWARD_ITERATION_LIMIT, W.IIT,
                                 IERFTL);
}

}  // namespace

int64_t raise_iteration_limit(Core& c, int64_t N, int64_t passes, int64_t IERFTL) {
    c.MESSAGE_TABLES.action_words(message_slot(N, 3)) = 1;
    const int64_t raised = raise_message(c, N, {}, {{1, passes}});
    return raised != 0 ? raised : IERFTL;
}

int64_t MFITBB(Core& c, IterationLevel& L, IterationArrays& a, int64_t& JDSTS, int64_t index, int64_t IERFTL) {
    return iterate(c, true, L, a, JDSTS, index, IERFTL);
}

int64_t MBITBB(Core& c, IterationLevel& L, IterationArrays& a, int64_t& JDSTS, int64_t index, int64_t IERFTL) {
    return iterate(c, false, L, a, JDSTS, index, IERFTL);
}

}  // namespace wymo
