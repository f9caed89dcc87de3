#include "core/model/march/sweeps.h"

#include <algorithm>
#include <cmath>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/model/march/tube_march.h"
#include "core/model/step/model_blocks.h"
#include "core/model/pressure/tube_side_pressure.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t SWITCH_OFF = 2;
constexpr int64_t U_BENDS = 1;
constexpr int64_t SEPARATING_HEADERS = 5;
constexpr int64_t FIRST_REDISTRIBUTING = 4;
constexpr int64_t TUBE_STREAM = 1;
constexpr int64_t FLASH_BY_ENTHALPY = 2;
constexpr int64_t FLASH_BY_QUALITY = 3;
// Header qualities outside these bounds are taken as one phase: no separation.
constexpr double SEPARATION_LOWEST_QUALITY = 0.03;
constexpr double SEPARATION_HIGHEST_QUALITY = 0.9999;
constexpr double NO_LIQUID_LEFT = 1.0e-4;  // kg/s

// The eleven sums of a pass.
enum Sum : int64_t {
    ENTHALPY = 1,
    INLET_DROP,
    TUBE_CHANGE,
    OUTLET_CHANGE,
    INLET_REVERSIBLE,
    ACCELERATION,
    OUTLET_REVERSIBLE,
    INLET_LOSS,
    FRICTION,
    OUTLET_LOSS,
    GRAVITY
};

// Entry of column col of a per-pass table of P passes.
int64_t pass_entry(int64_t col, int64_t pass, int64_t P) { return (col - 1) * P + pass; }

int64_t rows_of_pass(const Core& c, int64_t p) {
    return c.QGBUND.JLYBNQ == 1 ? c.QGBUND.NTURPQ : c.QGUNIT.NRWPNQ(p);
}
int64_t tubes_per_row_of_pass(const Core& c, int64_t p) {
    return c.QGBUND.JLYBNQ == 1 ? c.QGBUND.NTUTRQ : c.QGUNIT.NTRPNQ(p);
}

// The start-end enthalpy of a group fed from a header: the header stream, shared by phase
// separation when the option asks for it and the pass holds more than one row.
int64_t header_start_enthalpy(Core& c, const SweepInput& in, IterationArrays& a, SweepWork& W, double P, double h,
                              int64_t node, int64_t k, int64_t p, int64_t r, int64_t g, bool first_of_pass,
                              int64_t IERFTL) {
    if (in.JDSTS != SEPARATING_HEADERS || rows_of_pass(c, p) <= 1) {
        a.SHTSS(node, g, r) = h;
        return IERFTL;
    }
    double T = 0, h_header = h, x = 0, dTdh = 0;
    STREAM_FLASH(c, TUBE_STREAM, 0, FLASH_BY_ENTHALPY, P, T, h_header, x, dTdh);
    if (x < SEPARATION_LOWEST_QUALITY || x > SEPARATION_HIGHEST_QUALITY) {
        a.SHTSS(node, g, r) = h;
        return IERFTL;
    }
    if (first_of_pass) W.remaining_liquid = (1.0 - x) * in.GFTSI;
    return INLET_HEADER_PHASE_SEPARATION(c, P, a.GFTSRG, h, W.remaining_liquid, a.SHTSS, node, g, p, k, r,
                                         tubes_per_row_of_pass(c, p), IERFTL);
}

void group_list_monitor(Core& c, bool forward, const SweepWork& W, int64_t p, int64_t groups) {
    if (c.QMONTR.JMNTRQ(17) == SWITCH_OFF) return;
    const int64_t unit = c.QDVICE.MONTRQ;
    c.units.write_line(unit, Line()
                                 .A(forward ? " S/R MFITCC MONITOR OUTPUT  -  PASS NO. ="
                                            : " S/R MBITCC MONITOR OUTPUT  -  PASS NO. =")
                                 .I(4, p)
                                 .view());
    c.units.write_line(unit, " PRESSURE DROP OVER EACH TUBE GROUP");
    PRINT_REAL_ARRAY(c, W.group_changes.flat(), 1, SWEEP_GROUP_LIST, groups, 1, 1, 1, unit);
}

// The means of a finished pass into the per-pass tables; returns the mean pass change.
double store_pass_means(Core& c, const SweepInput& in, const SweepWork& W, int64_t p) {
    WPDTSX& t = c.WPDTSX;
    const int64_t P = c.QGBUND.NTSPSQ;
    auto mean = [&](int64_t s) { return W.sums(s) / in.GFTSI; };
    t.PDTSPW(pass_entry(1, p, P)) = mean(INLET_DROP);
    t.PDTSPW(pass_entry(2, p, P)) = mean(TUBE_CHANGE);
    t.PDTSPW(pass_entry(3, p, P)) = mean(OUTLET_CHANGE);
    t.PDTSMW(pass_entry(1, p, P)) = mean(INLET_REVERSIBLE);
    t.PDTSMW(pass_entry(2, p, P)) = mean(ACCELERATION);
    t.PDTSMW(pass_entry(3, p, P)) = mean(OUTLET_REVERSIBLE);
    t.PDTSFW(pass_entry(1, p, P)) = mean(INLET_LOSS);
    t.PDTSFW(pass_entry(2, p, P)) = mean(FRICTION);
    t.PDTSFW(pass_entry(3, p, P)) = mean(OUTLET_LOSS);
    t.PDTSGW(pass_entry(2, p, P)) = mean(GRAVITY);
    return t.PDTSPW(pass_entry(1, p, P)) + t.PDTSPW(pass_entry(2, p, P)) + t.PDTSPW(pass_entry(3, p, P));
}

void store_transition(Core& c, int64_t p, double PDTSC, double loss) {
    WPDTSX& t = c.WPDTSX;
    const int64_t P = c.QGBUND.NTSPSQ;
    t.PDTSCW(p) = PDTSC;
    t.PDTSMW(pass_entry(4, p, P)) = PDTSC - loss;
    t.PDTSFW(pass_entry(4, p, P)) = loss;
}

double tubes_of(const IterationArrays& a, int64_t j) {
    return static_cast<double>(a.NTUGP(a.NTUSS(3, j), a.NTUSS(2, j), 2));
}

void restart_steering(Core& c, IterationArrays& a) {
    for (SweepWork* W : {&c.STEP_BALANCE_STATE.forward_sweep, &c.STEP_BALANCE_STATE.backward_sweep}) {
        W->redistributing_sweeps = 0;
        W->flow_halvings.fill(0);
        W->creep_opened.fill(0);
        W->creep_size.fill(0.0);
    }
    if (a.GFTSRG_STEP.data() == nullptr) return;
    for (int64_t j = a.GFTSRG_STEP.lo(); j <= a.GFTSRG_STEP.hi(); ++j) a.GFTSRG_STEP(j) = 0.0;
}

// The steered step of pass p under gain g: every group's plain step (power times the log of the
// pass mean over its change, in W.flow_trial) times g, then the common shift that brings the
// weights back to GFTSI. Its alignment with the last steps (their tube-weighted product) comes
// back in swing, its tube-weighted length in size; with apply the flows take the step and their
// log changes are kept. largest is the step's largest move of a group.
void steered_step(double GFTSI, IterationArrays& a, const SweepWork& W, int64_t p, double g, bool apply,
                  double& swing, double& size, double& largest) {
    const int64_t first = a.NTUST(2, p), count = a.NTUST(1, p);
    double S = 0.0;
    for (int64_t n = 1; n <= count; ++n) {
        const int64_t j = first + n - 1;
        S += a.GFTSRG(j) * std::exp(g * W.flow_trial(n)) * tubes_of(a, j);
    }
    const double shift = S > 0.0 ? std::log(GFTSI / S) : 0.0;
    swing = 0.0;
    size = 0.0;
    largest = 0.0;
    for (int64_t n = 1; n <= count; ++n) {
        const int64_t j = first + n - 1;
        const double step = g * W.flow_trial(n) + shift;
        swing += step * a.GFTSRG_STEP(j) * tubes_of(a, j);
        size += step * step * tubes_of(a, j);
        largest = std::max(largest, std::fabs(step));
        if (apply) {
            a.GFTSRG(j) *= std::exp(step);
            a.GFTSRG_STEP(j) = step;
        }
    }
    size = std::sqrt(size);
}

// Whether a creeping pass's flows take the rest of their way at once, and the gain that does it.
// A pass whose plain steps keep their direction and shrink by a steady ratio rho a sweep still has
// step * rho / (1 - rho) to go: the gain 1 / (1 - rho) takes it. rho is measured over
// FLOW_CREEP_WINDOW sweeps, long enough that the scatter of single steps (the air field answers a
// sweep late) averages out. A window opens on a plain step (its swing and size those of the plain
// step) that follows the last one and is above FLOW_CREEP_LEAST, closes on one that does not, and
// once it has run its length gives its gain for a ratio up to FLOW_CREEP_MOST_RATIO and opens
// afresh.
bool creep_gain(SweepWork& W, int64_t p, double swing, double size, double& gain) {
    int64_t& opened = W.creep_opened(p);
    double& opened_size = W.creep_size(p);
    if (!(swing > 0.0) || !(size > FLOW_CREEP_LEAST)) {
        opened = 0;
        return false;
    }
    if (opened == 0) {
        opened = W.redistributing_sweeps;
        opened_size = size;
        return false;
    }
    const int64_t sweeps = W.redistributing_sweeps - opened;
    if (sweeps < FLOW_CREEP_WINDOW) return false;
    opened = 0;
    const double rho = std::pow(size / opened_size, 1.0 / static_cast<double>(sweeps));
    if (!(rho > 0.0 && rho <= FLOW_CREEP_MOST_RATIO)) return false;
    gain = 1.0 / (1.0 - rho);
    return true;
}

}  // namespace

int64_t redistribute_pass_flows(Core& c, double GFTSI, IterationArrays& a, SweepWork& W, int64_t p, double dp,
                                double power, int64_t IERFTL) {
    const int64_t first = a.NTUST(2, p), count = a.NTUST(1, p);
    const bool remembers = a.GFTSRG_STEP.data() != nullptr;
    if (remembers && W.redistributing_sweeps >= FLOW_STEERING_AFTER) {
        bool recovery = false;
        for (int64_t n = 1; n <= count; ++n) {
            const double change = W.group_changes(n);
            const double ratio = change != 0.0 ? dp / change : 1.0;
            recovery = recovery || ratio < 0.0;
            W.flow_trial(n) = ratio > 0.0 ? power * std::log(ratio) : 0.0;
        }
        // A pressure recovery is left to the plain rule, which stops the case.
        if (!recovery) {
            int64_t& halvings = W.flow_halvings(p);
            double swing = 0.0, size = 0.0, largest = 0.0;
            steered_step(GFTSI, a, W, p, std::ldexp(1.0, -static_cast<int>(halvings)), false, swing, size, largest);
            double moved = 0.0;
            for (int64_t j = first; j < first + count; ++j) moved = std::max(moved, std::fabs(a.GFTSRG_STEP(j)));
            // A turn halves the pass's steps only when it is of real size: the last step moved a
            // group, and so would this one at the pass's gain. A halved pass's steps are small by
            // then, and a turn at round-off would otherwise halve them again for nothing.
            if (swing < 0.0 && moved > FLOW_STEP_MOVING && largest > FLOW_STEP_MOVING)
                halvings = std::min(halvings + 1, MOST_FLOW_HALVINGS);
            // A pass that has swung back more than once keeps its flows once the steering has run
            // FLOW_HOLD_AFTER sweeps, while its step at its gain stays below FLOW_HOLD_MOST: its
            // changes answer its flows with a scatter (nodes crossing a boundary, the air field a
            // sweep late) that its steps would only chase, and each such step moves every node
            // behind it. Its last step is then none, so the next sweep sees no turn.
            if (halvings >= FLOW_HOLD_HALVINGS && W.redistributing_sweeps >= FLOW_STEERING_AFTER + FLOW_HOLD_AFTER) {
                steered_step(GFTSI, a, W, p, std::ldexp(1.0, -static_cast<int>(halvings)), false, swing, size, largest);
                if (largest < FLOW_HOLD_MOST) {
                    for (int64_t j = first; j < first + count; ++j) a.GFTSRG_STEP(j) = 0.0;
                    return IERFTL;
                }
            }
            if (halvings > 0) {
                steered_step(GFTSI, a, W, p, std::ldexp(1.0, -static_cast<int>(halvings)), true, swing, size, largest);
                return IERFTL;
            }
            double gain = 1.0;
            if (creep_gain(W, p, swing, size, gain)) {
                steered_step(GFTSI, a, W, p, gain, true, swing, size, largest);
                return IERFTL;
            }
        }
    }
    if (remembers)
        for (int64_t j = first; j < first + count; ++j) a.GFTSRG_STEP(j) = a.GFTSRG(j);
    IERFTL = REDISTRIBUTE_PASS_FLOWS(c, GFTSI, a, W.group_changes.flat(), p, dp, power, IERFTL);
    if (IERFTL != IERFTL_DONE || !remembers) return IERFTL;
    for (int64_t j = first; j < first + count; ++j) {
        const double before = a.GFTSRG_STEP(j), after = a.GFTSRG(j);
        a.GFTSRG_STEP(j) = before > 0.0 && after > 0.0 ? std::log(after / before) : 0.0;
    }
    return IERFTL;
}

namespace {

int64_t sweep(Core& c, bool forward, const SweepInput& in, IterationArrays& a, double& computed_tube_end_pressure,
              double& computed_enthalpy, int64_t IERFTL) {
    STEP_BALANCE_STATE& state = c.STEP_BALANCE_STATE;
    SweepWork& W = forward ? state.forward_sweep : state.backward_sweep;
    const int64_t P = c.QGBUND.NTSPSQ;
    const int64_t NTUSP = c.QGTUBE.NTUSPQ;
    const double factor = c.WPDTSX.PRESSURE_DROP_FACTOR;

    GroupMarchInput m;
    m.NBNDH = c.QAIRDV.NBNDHQ;
    m.NBNDL = c.QAIRDV.NBNDLQ;
    m.PSARL = in.PSAR7;
    m.pass_entry_pressure = in.known_pressure;
    m.IIT = in.IIT;
    m.JCNVG = in.JCNVG;
    m.JIDAR = c.QAIRDV.JIDARQ;
    m.JITMX = in.JITMX;
    m.settle_far_nodes = in.settle_far_nodes;
    m.JPDCL = ArrayRef<const int64_t>(&c.QGTUBE.JPDCLQ(1), 1, NTUSP);
    m.JPHAR = c.QCNTRL.JPHARQ;
    m.JPHTS = c.QCNTRL.JPHTSQ;
    GroupMarchArrays arrays{a.GXARI,
                            StepFields{a.GHARS, a.SHTSS, a.TTARS, a.PDARL, a.VUARL, a.IITCN},
                            a.NTUSS,
                            a.TTTUWW,
                            a.TTTUXW};
    GroupMarchResults res;

    // The flows start even: the steering of both twins starts afresh with them.
    if (in.IIT == 1) restart_steering(c, a);

    for (int64_t step = 1; step <= P; ++step) {
        const int64_t p = forward ? step : P - step + 1;
        const int64_t first = a.NTUST(2, p), count = a.NTUST(1, p);
        W.pass = p;
        // Odd passes flow from node 0 to node NTUSP, even passes back; the backward march
        // starts at the other end.
        const bool up = (p % 2 == 1) == forward;
        m.IINC = up ? 1 : -1;
        m.KTUSPI = up ? 1 : NTUSP - 1;
        m.KTUSPO = up ? NTUSP : 0;
        const int64_t start_end = m.KTUSPI - m.IINC;
        if (in.IIT == 1) {
            // Every group of a pass starts the iteration with the same flow per tube.
            const double uniform = in.GFTSI * static_cast<double>(c.QGBUND.NRPBNQ) / static_cast<double>(c.QGUNIT.NTUPSQ(p));
            for (int64_t j = first; j < first + count; ++j) a.GFTSRG(j) = uniform;
        }
        W.sums.fill(0.0);
        int64_t last_row = 0;
        for (W.position = 1; W.position <= count; ++W.position) {
            const int64_t k = first + W.position - 1;
            W.group = k;
            const int64_t r = a.NTUSS(2, k), g = a.NTUSS(3, k);
            last_row = r;
            MessageTables& location = c.MESSAGE_TABLES;
            location.current_pass = p;
            location.current_row = r;
            location.current_tube = g;

            // The known state at the start end of the group.
            const bool known_end = forward ? p == 1 : p == P;
            const int64_t neighbour = forward ? p - 1 : p;  // the pass whose joint feeds this end
            if (known_end) {
                W.header_pressure = in.known_tube_end_pressure;
                if (forward)
                    IERFTL = header_start_enthalpy(c, in, a, W, in.known_tube_end_pressure, in.known_enthalpy,
                                                   start_end, k, p, r, g, W.position == 1, IERFTL);
                else
                    a.SHTSS(start_end, g, r) = in.known_enthalpy;
            } else if (c.QGUNIT.JTPPCQ(neighbour) == U_BENDS) {
                if (forward) {
                    const int64_t f = c.QGUNIT.NTUPCQ(k);
                    a.SHTSS(start_end, g, r) = a.SHTSS(start_end, a.NTUSS(3, f), a.NTUSS(2, f));
                } else {
                    // The group of the next pass that this group's tubes feed.
                    int64_t fed = 0;
                    for (int64_t j = 1; j <= a.NTUSS.upper(2) && fed == 0; ++j)
                        if (c.QGUNIT.NTUPCQ(j) == k) fed = j;
                    a.SHTSS(start_end, g, r) =
                        fed > 0 ? a.SHTSS(start_end, a.NTUSS(3, fed), a.NTUSS(2, fed)) : W.mixed_enthalpy;
                }
            } else if (forward) {
                IERFTL = header_start_enthalpy(c, in, a, W, W.header_pressure, W.mixed_enthalpy, start_end, k, p, r,
                                               g, W.position == 1, IERFTL);
            } else {
                a.SHTSS(start_end, g, r) = W.mixed_enthalpy;
            }

            m.GFTSR = a.GFTSRG(k);
            m.tube_in_row = a.NTUGP(g, r, 1);
            m.tubes_in_group = a.NTUGP(g, r, 2);
            m.NTUGAR = a.NTUSS(4, k);
            m.header_pressure = W.header_pressure;
            m.KTSPS = p;
            m.KTUDS = c.QAIRDV.NTUDSQ(a.NTUSS(5, k));
            m.KTUGM = g;
            m.position_in_pass = W.position;
            m.KTUGT = k;
            m.KTURW = r;
            IERFTL = forward ? MFITDD(c, m, arrays, res, IERFTL) : MBITDD(c, m, arrays, res, IERFTL);
            if (IERFTL != IERFTL_DONE) return IERFTL;

            const double w = static_cast<double>(a.NTUGP(g, r, 2)) * a.GFTSRG(k);
            W.sums(ENTHALPY) += a.SHTSS(m.KTUSPO, g, r) * w;
            W.sums(INLET_DROP) += w * res.inlet_drop;
            W.sums(TUBE_CHANGE) += w * res.tube_change;
            W.sums(OUTLET_CHANGE) += w * res.outlet_change;
            W.sums(INLET_REVERSIBLE) += w * (res.inlet_drop - res.inlet_loss);
            W.sums(ACCELERATION) += w * res.acceleration;
            W.sums(OUTLET_REVERSIBLE) += w * (res.outlet_change - res.outlet_loss);
            W.sums(INLET_LOSS) += w * res.inlet_loss;
            W.sums(FRICTION) += w * res.friction;
            W.sums(OUTLET_LOSS) += w * res.outlet_loss;
            W.sums(GRAVITY) += w * res.gravity;
            W.group_changes(W.position) = res.inlet_drop + res.tube_change + res.outlet_change;
        }

        // The pass is finished: its mixed end state, its means, the flows of its groups, and
        // the joint to the next pass along the march.
        W.mixed_enthalpy = W.sums(ENTHALPY) / in.GFTSI;
        const double dp = store_pass_means(c, in, W, p);
        computed_tube_end_pressure = forward ? W.header_pressure - dp : W.header_pressure + dp;
        if (in.JDSTS >= FIRST_REDISTRIBUTING) {
            IERFTL = redistribute_pass_flows(c, in.GFTSI, a, W, p, dp, forward ? 0.25 : 0.5, IERFTL);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }
        const bool joint_follows = forward ? p < P : p > 1;
        if (joint_follows) {
            double PDTSC = 0, loss = 0;
            // The tube type of the joint is that of the pass's last group.
            IERFTL = PTPASS(c, in.GFTSI, W.mixed_enthalpy, computed_tube_end_pressure, PDTSC, loss, forward ? 0 : -1,
                            last_row, p, IERFTL);
            PDTSC *= factor;
            loss *= factor;
            if (IERFTL != IERFTL_DONE) return IERFTL;
            const int64_t joint = forward ? p : p - 1;
            store_transition(c, joint, PDTSC, loss);
            W.header_pressure = forward ? computed_tube_end_pressure - PDTSC : computed_tube_end_pressure + PDTSC;
        }
        if (joint_follows || !forward) group_list_monitor(c, forward, W, p, count);
    }
    if (in.JDSTS >= FIRST_REDISTRIBUTING) ++W.redistributing_sweeps;
    computed_enthalpy = W.mixed_enthalpy;
    return IERFTL;
}

}  // namespace

int64_t REDISTRIBUTE_PASS_FLOWS(Core& c, double GFTSI, IterationArrays& a, ArrayRef<const double> group_changes,
                                int64_t p, double dp, double power, int64_t IERFTL) {
    const int64_t first = a.NTUST(2, p), count = a.NTUST(1, p);
    double S = 0;
    for (int64_t n = 1; n <= count; ++n) {
        const int64_t j = first + n - 1;
        const double change = group_changes(n);
        // A group without a change of its own gives no ratio: its flow stays.
        const double ratio = change != 0.0 ? dp / change : 1.0;
        if (ratio < 0.0) {
            const int64_t raised = raise_message(c, MSG_PRESSURE_RECOVERY_IN_REDISTRIBUTION);
            return raised != 0 ? raised : IERFTL;
        }
        a.GFTSRG(j) *= std::pow(ratio, power);
        S += a.GFTSRG(j) * static_cast<double>(a.NTUGP(a.NTUSS(3, j), a.NTUSS(2, j), 2));
    }
    if (S > 0.0)
        for (int64_t n = 1; n <= count; ++n) a.GFTSRG(first + n - 1) *= GFTSI / S;
    return IERFTL;
}

int64_t INLET_HEADER_PHASE_SEPARATION(Core& c, double P, ArrayRef<const double> GFTSRG, double h,
                                      double& remaining_liquid, ShapedRef<double, 3> SHTSS, int64_t node,
                                      int64_t KTUGM, int64_t pass, int64_t group, int64_t row,
                                      int64_t tubes_per_row, int64_t IERFTL) {
    const double g = GFTSRG(group) * static_cast<double>(tubes_per_row);  // the flow of one row
    double x = 0;
    const bool vapour_only = std::fabs(remaining_liquid) < NO_LIQUID_LEFT;
    if (vapour_only) {
        x = 1.0;
    } else if (remaining_liquid < g) {
        x = (g - remaining_liquid) / g;
        remaining_liquid = 0.0;
    } else {
        x = 0.0;
        remaining_liquid = std::fabs(remaining_liquid - g);
    }
    double T = 0, h_group = 0, dTdh = 0;
    STREAM_FLASH(c, TUBE_STREAM, 0, FLASH_BY_QUALITY, P, T, h_group, x, dTdh);
    if (vapour_only && pass == 1 && h_group < h) h_group = h;
    SHTSS(node, KTUGM, row) = h_group;
    return IERFTL;
}

int64_t MFITCC(Core& c, const SweepInput& in, IterationArrays& a, double& computed_tube_end_pressure,
               double& computed_enthalpy, int64_t IERFTL) {
    return sweep(c, true, in, a, computed_tube_end_pressure, computed_enthalpy, IERFTL);
}

int64_t MBITCC(Core& c, const SweepInput& in, IterationArrays& a, double& computed_tube_end_pressure,
               double& computed_enthalpy, int64_t IERFTL) {
    return sweep(c, false, in, a, computed_tube_end_pressure, computed_enthalpy, IERFTL);
}

}  // namespace wymo
