#include "core/model/march/tube_march.h"

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/model/march/node_heat_transfer.h"
#include "core/model/march/step_loop.h"
#include "core/model/march/step_reports.h"
#include "core/model/pressure/tube_side_pressure.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"

namespace wymo {

namespace {

constexpr int64_t UNIFORM_INLET = 2;
constexpr int64_t TRIAL = 2;
constexpr int64_t SWITCH_OFF = 2;
constexpr int64_t PRESSURE_TABLES = 4;

void monitor(Core& c, bool forward, const GroupMarchInput& in, const StepRecords& r) {
    const auto& J = c.QMONTR.JMNTRQ;
    if (J(10) == SWITCH_OFF && J(16) == SWITCH_OFF) return;
    const int64_t unit = c.QDVICE.MONTRQ;
    c.units.write_line(unit, forward ? " S/R MFITDD MONITOR OUTPUT" : " S/R MBITDD MONITOR OUTPUT");
    c.units.write_line(unit, "      KTUGM      KTURW      KTUGT");
    c.units.write_line(unit, Line().X(1).I(11, in.KTUGM).I(11, in.KTURW).I(11, in.KTUGT).view());
    for (int64_t m = 1; m <= 2; ++m) {
        c.units.write_line(unit, m == 1 ? "  TTTSFX(1)  TTTSWX(1) TTARWX(1)  TTFNTX(1)  TTFNFX(1)"
                                        : "  TTTSFX(2)  TTTSWX(2) TTARWX(2)  TTFNTX(2)  TTFNFX(2)");
        Line l;
        l.X(1);
        for (double v : {r.TTTSFX(m), r.TTTSWX(m), r.TTARWX(m), r.TTFNTX(m), r.TTFNFX(m)}) l.E(11, 4, v);
        c.units.write_line(unit, l.view());
    }
}

int64_t march(Core& c, bool forward, const GroupMarchInput& in, GroupMarchArrays& a, GroupMarchResults& out,
              int64_t IERFTL) {
    STEP_BALANCE_STATE& state = c.STEP_BALANCE_STATE;
    GroupMarchWork& w = forward ? state.forward_march : state.backward_march;
    StepFields& f = a.fields;
    const double factor = c.WPDTSX.PRESSURE_DROP_FACTOR;
    const int64_t offset = in.IINC > 0 ? 0 : 1;
    const int64_t start_end = in.KTUSPI - in.IINC;
    const int64_t g = in.KTUGM, row = in.KTURW, src = in.NTUGAR;
    MarchNode& start = w.start;

    // The end loss where the march starts carries the header pressure into the tube.
    start.SHTSL = f.SHTSS(start_end, g, row);
    if (forward) {
        IERFTL = PTUINL(c, in.GFTSR, start.SHTSL, in.header_pressure, out.inlet_drop, out.inlet_loss, row, in.KTSPS,
                        in.KTUGT, IERFTL);
        out.inlet_drop *= factor;
        out.inlet_loss *= factor;
        if (IERFTL != IERFTL_DONE) return IERFTL;
        start.PSTSL = in.header_pressure - out.inlet_drop;
    } else {
        IERFTL = PTUOUT(c, in.GFTSR, start.SHTSL, in.header_pressure, out.outlet_change, out.outlet_loss, row,
                        in.KTSPS, in.KTUGT, IERFTL);
        out.outlet_change *= factor;
        out.outlet_loss *= factor;
        if (IERFTL != IERFTL_DONE) return IERFTL;
        start.PSTSL = in.header_pressure + out.outlet_change;
    }
    const double start_pressure = start.PSTSL;

    // The air at the start end: entering the row on the first sweep, then the mean of the air
    // entering and leaving it.
    const int64_t e = in.KTUSPI + offset;
    start.GHARL = f.GHARS(e, src, row - 1);
    start.TTARL = f.TTARS(e, src, row - 1);
    if (in.IIT != 1) {
        start.GHARL = 0.5 * (start.GHARL + f.GHARS(e, g, row));
        start.TTARL = 0.5 * (start.TTARL + f.TTARS(e, g, row));
    }
    start.GXARL = 1.0;
    if (in.JIDAR != UNIFORM_INLET)
        start.GXARL = a.GXARI(in.KTUSPI == 1 ? 1 : a.GXARI.upper(1), a.NTUSS(5, in.KTUGT));

    NodeCall call;
    call.JCNVG = in.JCNVG;
    call.JDTSW = 2;
    call.JITMX = in.JITMX;
    call.KTSPS = in.KTSPS;
    call.KTUDS = in.KTUDS;
    call.KTUGM = g;
    call.KTUGT = in.KTUGT;
    call.KTURW = row;
    call.KTUSP = start_end;
    call.KTUSPI = start_end;
    call.KTUSPO = in.KTUSPO;
    call.IIT = in.IIT;
    IERFTL = evaluate_node(c, in.GFTSR, in.PSARL, start, w.DTWRDT, w.JWTUSP, call, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;

    StepRecords& r = w.records;
    r.TTTSFX(1) = r.TTTSFX(2) = start.TTTSF;
    r.TTTSWX(1) = r.TTTSWX(2) = start.TTTSW;
    r.TTARWX(1) = r.TTARWX(2) = start.TTARW;
    r.TTFNTX(1) = r.TTFNTX(2) = start.TTFNT;
    r.TTFNFX(1) = r.TTFNFX(2) = start.TTFNF;
    r.TTTUMA = start.TTTUM;
    r.acceleration_change = r.gravity_change = 0.0;

    StepLoopInput loop;
    loop.GFTSR = in.GFTSR;
    loop.NBNDH = in.NBNDH;
    loop.NBNDL = in.NBNDL;
    loop.NTUGAR = src;
    loop.PSARL = in.PSARL;
    loop.pass_entry_pressure = in.pass_entry_pressure;
    loop.IIT = in.IIT;
    loop.IINC = in.IINC;
    loop.KTUSPI = in.KTUSPI;
    loop.KTUSPO = in.KTUSPO;
    loop.JCNVG = in.JCNVG;
    loop.JIDAR = in.JIDAR;
    loop.JITMX = in.JITMX;
    loop.settle_far_nodes = in.settle_far_nodes;
    loop.FINAL_SOLVER_RUN = c.QCNTRL.FINAL_SOLVER_RUN;
    loop.JPDCL = in.JPDCL;
    loop.JPHAR = in.JPHAR;
    loop.JPHTS = in.JPHTS;
    loop.distribution_column = a.NTUSS(5, in.KTUGT);
    loop.KTSPS = in.KTSPS;
    loop.KTUDS = in.KTUDS;
    loop.KTUGM = g;
    loop.KTUGT = in.KTUGT;
    loop.KTURW = row;
    double PSTSL = start.PSTSL;
    IERFTL = forward ? FORWARD_STEP_LOOP(c, loop, a.GXARI, f, start, PSTSL, w.DTWRDT, w.JWTUSP, r, IERFTL)
                     : BACKWARD_STEP_LOOP(c, loop, a.GXARI, f, start, PSTSL, w.DTWRDT, w.JWTUSP, r, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;

    // The tube change, inlet end less outlet end inside the tube, and its parts as the steps
    // made them.
    out.tube_change = forward ? start_pressure - PSTSL : PSTSL - start_pressure;
    split_tube_change(out.tube_change, r.acceleration_change, r.gravity_change, out.gravity, out.acceleration,
                      out.friction);

    const double h_end = f.SHTSS(in.KTUSPO, g, row);
    if (forward) {
        IERFTL = PTUOUT(c, in.GFTSR, h_end, PSTSL, out.outlet_change, out.outlet_loss, row, in.KTSPS, in.KTUGT,
                        IERFTL);
        out.outlet_change *= factor;
        out.outlet_loss *= factor;
    } else {
        IERFTL = PTUINL(c, in.GFTSR, h_end, PSTSL, out.inlet_drop, out.inlet_loss, row, in.KTSPS, in.KTUGT, IERFTL);
        out.inlet_drop *= factor;
        out.inlet_loss *= factor;
    }
    if (IERFTL != IERFTL_DONE) return IERFTL;

    const int64_t p = in.KTSPS, k = in.position_in_pass;
    a.TTTUWW(p, k) = r.TTTUMA / static_cast<double>(f.SHTSS.upper(1) + 1);
    const FArray<double, 2>* records[] = {&r.TTTSFX, &r.TTTSWX, &r.TTARWX, &r.TTFNTX, &r.TTFNFX};
    for (int64_t q = 1; q <= 5; ++q)
        for (int64_t m = 1; m <= 2; ++m) a.TTTUXW(p, k, q, m) = (*records[q - 1])(m);

    // Trial runs write no step reports: their step table and gradient parts are not kept.
    if (in.JITMX >= 0 && in.JCNVG != TRIAL) {
        WRITE_STEP_RESULTS(c, in, a, w);
        if (c.QCNTRL.JPRTRQ(PRESSURE_TABLES) == 1 && in.JITMX == 1) PRINT_TUBESIDE_DP_DETAILS(c, in, a, w);
    }
    monitor(c, forward, in, r);
    return IERFTL;
}

}  // namespace

void split_tube_change(double change, double acceleration_steps, double gravity_steps, double& gravity,
                       double& acceleration, double& friction) {
    gravity = gravity_steps;
    acceleration = acceleration_steps;
    friction = change - gravity - acceleration;
}

int64_t MFITDD(Core& c, const GroupMarchInput& in, GroupMarchArrays& a, GroupMarchResults& out, int64_t IERFTL) {
    return march(c, true, in, a, out, IERFTL);
}

int64_t MBITDD(Core& c, const GroupMarchInput& in, GroupMarchArrays& a, GroupMarchResults& out, int64_t IERFTL) {
    return march(c, false, in, a, out, IERFTL);
}

}  // namespace wymo
