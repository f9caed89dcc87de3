#include "core/model/step/step_update.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/heat_transfer/xside_dp_element.h"
#include "core/model/step/step_balance.h"
#include "core/run/blocks_q.h"
#include "core/run/trace_print.h"

namespace wymo {

namespace {

constexpr int64_t OSCILLATING = 4;
constexpr int64_t SWITCH_OFF = 2;

constexpr int64_t MONITOR_STEP_INPUT = 22;

// The forward step's input trace: the scalars in lists of up to seven, the step table, the
// fields layer by layer and the control words.
void input_trace(Core& c, const StepInput& in, const StepFields& f, const StepTable& DTWRDT, double PSTSL,
                 const StepRecords& r, int64_t IERFTL) {
    const int64_t unit = c.QDVICE.MONTRQ;
    const int64_t NTUSP = f.SHTSS.upper(1), NTUGM = f.SHTSS.upper(2), NTURW = f.SHTSS.upper(3);
    auto list = [&](std::initializer_list<std::pair<const char*, double>> reals) {
        TraceList l;
        for (const auto& [name, v] : reals) l.add(name, v);
        return l;
    };
    write_trace_line(c, unit, " S/R MFITEG TRACE");
    write_trace_line(c, unit, " INPUT DATA");
    write_trace_list(c, unit, list({{"ARTUSP", in.ARTUSP}, {"GFARSP", in.GFARSP}, {"GFTSRT", in.GFTSRT},
                                    {"GXALSP", in.GXALSP}, {"HUARB1", in.HUARB1}, {"HUARB2", in.HUARB2}}));
    TraceList counts;
    counts.add("NBNDH", in.NBNDH).add("NBNDL", in.NBNDL).add("NTUGAR", in.NTUGAR).add("NTUGM", NTUGM);
    counts.add("NTURW", NTURW).add("NTUSP", NTUSP).add("PGTSL1", in.PGTSL1);
    write_trace_list(c, unit, counts);
    write_trace_list(c, unit, list({{"PGTSL2", in.PGTSL2}, {"PSARL", in.PSARL}, {"SHTSBS", in.SHTSBS},
                                    {"SHTSDS", in.SHTSDS}, {"TTARW", in.TTARW}, {"TTFNF", in.TTFNF},
                                    {"TTFNT", in.TTFNT}}));
    write_trace_list(c, unit, list({{"TTTSF", in.TTTSF}, {"TTTSW", in.TTTSW}, {"TTTUM", in.TTTUM}, {"ZDTUS", in.ZDTUS}}));
    write_trace_line(c, unit, " INPUT/OUTPUT DATA");
    write_trace_line(c, unit, " DTWRDT(NTUSP,13)");
    constexpr int64_t ROWS = STEP_TABLE_LAST_ROW + 1, COLUMNS = STEP_TABLE_LAST_COLUMN + 1;
    PRINT_REAL_ARRAY(c, ArrayRef<const double>(&DTWRDT(0, 0), 1, ROWS * COLUMNS), 0, ROWS - 1, NTUSP, 1, COLUMNS, 16,
                     unit);
    auto layers = [&](const char* title, const ShapedRef<double, 3>& a) {
        write_trace_line(c, unit, title);
        const int64_t lo = a.lower(1), hi = a.upper(1);
        for (int64_t row = a.lower(3); row <= a.upper(3); ++row)
            PRINT_REAL_ARRAY(c, ArrayRef<const double>(&a(lo, 1, row), 1, (hi - lo + 1) * NTUGM), lo, hi, hi, 1, NTUGM,
                             NTUGM, unit);
    };
    layers(" GHARS(1:NTUSP,1:NTUGM,0:NTURW)", f.GHARS);
    layers(" SHTSS(0:NTUSP,1:NTUGM,1:NTURW)", f.SHTSS);
    layers(" TTARS(1:NTUSP,1:NTUGM,0:NTURW)", f.TTARS);
    write_trace_list(c, unit, list({{"PSTSL", PSTSL}, {"TTARWX(1)", r.TTARWX(1)}, {"TTARWX(2)", r.TTARWX(2)},
                                    {"TTFNFX(1)", r.TTFNFX(1)}, {"TTFNFX(2)", r.TTFNFX(2)}, {"TTFNTX(1)", r.TTFNTX(1)},
                                    {"TTFNTX(2)", r.TTFNTX(2)}}));
    write_trace_list(c, unit, list({{"TTTSFX(1)", r.TTTSFX(1)}, {"TTTSFX(2)", r.TTTSFX(2)}, {"TTTSWX(1)", r.TTTSWX(1)},
                                    {"TTTSWX(2)", r.TTTSWX(2)}, {"TTTUMA", r.TTTUMA}}));
    write_trace_line(c, unit, " CONTROL DATA");
    TraceList control;
    control.add("IIT", in.IIT).add("IINC", in.IINC).add("IMN", in.IMN).add("IMX", in.IMX).add("JCNVG", in.JCNVG);
    control.add("JITMX", in.JITMX);
    write_trace_list(c, unit, control);
    write_trace_line(c, unit, " IITCN(0:NTUSP,1:NTUGM,1:NTURW)");
    for (int64_t row = 1; row <= NTURW; ++row)
        PRINT_INT_ARRAY(c, ArrayRef<const int64_t>(&f.IITCN(0, 1, row), 1, (NTUSP + 1) * NTUGM), 0, NTUSP, NTUSP, 1,
                        NTUGM, NTUGM, unit);
    write_trace_line(c, unit, " JMNTR(1:24)");
    PRINT_INT_ARRAY(c, ArrayRef<const int64_t>(&c.QMONTR.JMNTRQ(1), 1, MONITOR_SWITCHES), 1, MONITOR_SWITCHES,
                    MONITOR_SWITCHES, 1, 1, 1, unit);
    write_trace_line(c, unit, " JPDCL(1:NTUSP)");
    PRINT_INT_ARRAY(c, in.JPDCL, 1, NTUSP, NTUSP, 1, 1, 1, unit);
    TraceList last;
    last.add("JPHAR", in.JPHAR).add("JPHTS", in.JPHTS).add("KTUGM", in.KTUGM).add("KTURW", in.KTURW);
    last.add("KTUSP", in.KTUSP).add("MONTR", unit).add("IERFTL", IERFTL);
    write_trace_list(c, unit, last);
}

void keep_extremes(FArray<double, 2>& record, double value) {
    record(1) = std::min(record(1), value);
    record(2) = std::max(record(2), value);
}

void monitor(Core& c, bool forward, const StepInput& in, const StepFields& f, const StepUpdateWork& W,
             double PSTSL) {
    const auto& J = c.QMONTR.JMNTRQ;
    const bool on10 = J(10) != SWITCH_OFF, on11 = J(11) != SWITCH_OFF, on15 = J(15) != SWITCH_OFF;
    const bool on16 = J(16) != SWITCH_OFF, on17 = J(17) != SWITCH_OFF;
    if (!(on10 || on11 || on15 || on16 || on17)) return;
    const int64_t unit = c.QDVICE.MONTRQ;
    auto names = [&](std::initializer_list<const char*> list) {
        Line l;
        l.X(1);
        for (const char* n : list) l.A(11, n);
        c.units.write_line(unit, l.view());
    };
    c.units.write_line(unit, forward ? " S/R MFITEG MONITOR OUTPUT" : " S/R MBITEG MONITOR OUTPUT");
    names({"KTUSP", "KTUGM", "KTURW"});
    c.units.write_line(unit, Line().X(1).I(11, in.KTUSP).I(11, in.KTUGM).I(11, in.KTURW).view());
    if (on15) {
        names({"IITCN()", "SHTSS()", "SHTSL2"});
        c.units.write_line(unit, Line()
                                     .X(1)
                                     .I(11, f.IITCN(in.KTUSP, in.KTUGM, in.KTURW))
                                     .P(1)
                                     .E(11, 4, f.SHTSS(in.KTUSP, in.KTUGM, in.KTURW))
                                     .E(11, 4, W.SHTSL2)
                                     .view());
    }
    if (on10 || on16) {
        names({"TTTSF", "TTTSW", "TTARW", "TTFNT", "TTFNF"});
        Line l;
        l.X(1).P(1);
        for (double v : {in.TTTSF, in.TTTSW, in.TTARW, in.TTFNT, in.TTFNF}) l.E(11, 4, v);
        c.units.write_line(unit, l.view());
    }
    if (on11 || on17) {
        names({"PSTSL", "PDAR2"});
        c.units.write_line(unit, Line().X(1).P(1).E(11, 4, PSTSL).E(11, 4, W.PDAR2).view());
    }
}

int64_t update(Core& c, bool forward, const StepInput& in, StepFields& f, StepTable& DTWRDT, double& PSTSL,
               StepRecords& r, int64_t IERFTL) {
    StepUpdateWork& W = forward ? c.STEP_BALANCE_STATE.forward_update : c.STEP_BALANCE_STATE.backward_update;
    if (forward && c.QMONTR.JMNTRQ(MONITOR_STEP_INPUT) == 1) input_trace(c, in, f, DTWRDT, PSTSL, r, IERFTL);
    const int64_t g = in.KTUGM, row = in.KTURW, node = in.KTUSP;
    W.s = in.IINC > 0 ? 0 : 1;
    const int64_t e = node + W.s;  // the element of the step

    // The water condensed in the element leaves the gas; without gas flow nothing is taken.
    W.GHARL1 = f.GHARS(e, in.NTUGAR, row - 1);
    W.GHARL2 = W.GHARL1;
    if (in.GFARSP > 0.0) W.GHARL2 = W.GHARL1 - in.GXALSP * in.ARTUSP * (1.0 + W.GHARL1) / in.GFARSP;
    if (W.GHARL2 < 0.0) W.GHARL2 = 0.0;
    W.SHTSL1 = f.SHTSS(node - in.IINC, g, row);
    W.SHTSL2 = f.SHTSS(node, g, row);
    W.TTAR1 = f.TTARS(e, in.NTUGAR, row - 1);
    W.TTAR2 = f.TTARS(e, g, row);

    // The end steps carry half of the tube length outside the effective length each.
    W.PSTSL1 = PSTSL;
    W.length = in.ZDTUS;
    if (node == in.IMN || node == in.IMX) W.length += 0.5 * (c.QGTUBE.ZDTUTQ - c.QGTUBE.ZDTUEQ);
    const double change = W.length * 0.5 * (in.PGTSL1 + in.PGTSL2);
    W.PSTSL2 = forward ? W.PSTSL1 + change : W.PSTSL1 - change;

    const StepBalanceArgs step{.ARTUSP = in.ARTUSP,
                               .GFARSP = in.GFARSP,
                               .GFTSRT = in.GFTSRT,
                               .GHARL1 = W.GHARL1,
                               .GHARL2 = W.GHARL2,
                               .HUARB1 = in.HUARB1,
                               .HUARB2 = in.HUARB2,
                               .PSARL = in.PSARL,
                               .PSTSL1 = W.PSTSL1,
                               .PSTSL2 = W.PSTSL2,
                               .SHTSBS = in.SHTSBS,
                               .SHTSDS = in.SHTSDS,
                               .SHTSL1 = W.SHTSL1,
                               .TTAR1 = W.TTAR1,
                               .SHTSL2 = W.SHTSL2,
                               .TTAR2 = W.TTAR2,
                               .DTWRDT = DTWRDT,
                               .IIT = in.IIT,
                               .JCNVG = in.JCNVG,
                               .JITMX = in.JITMX,
                               .FINAL_SOLVER_RUN = in.FINAL_SOLVER_RUN,
                               .JPHAR = in.JPHAR,
                               .JPHTS = in.JPHTS,
                               .KTUGM = g,
                               .KTURW = row,
                               .KTUSP = node};
    IERFTL = forward ? MFITSF(c, step, IERFTL) : MBITSB(c, step, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;

    // An oscillating element takes half of each change, but only on a dry x-side: condensation
    // would be halved with it. Its upstream neighbour oscillating too (or being the tube's start)
    // is no reason to leave it undamped: halving keeps every fixed point of the sweeps and slows
    // only an element whose changes already alternate, while a whole tube flipping between two
    // states (a steam condenser on air at 75 C, whose steps cross a flow regime's border in turn)
    // never settled when only the first oscillating element of a run was damped.
    const bool damped = f.IITCN(node, g, row) == OSCILLATING && W.GHARL2 < 1.0e-5;
    double& SHTSS = f.SHTSS(node, g, row);
    double& TTARS = f.TTARS(e, g, row);
    double& GHARS = f.GHARS(e, g, row);
    if (damped) {
        SHTSS = 0.5 * (SHTSS + W.SHTSL2);
        TTARS = 0.5 * (TTARS + W.TTAR2);
        GHARS = 0.5 * (GHARS + W.GHARL2);
    } else {
        SHTSS = W.SHTSL2;
        TTARS = W.TTAR2;
        GHARS = W.GHARL2;
    }
    PSTSL = W.PSTSL2;
    DTWRDT(node, STEP_COLUMN_PRESSURE) = PSTSL;
    DTWRDT(node, STEP_COLUMN_XSIDE_DROP) = 0.0;

    // The x-side drop: the steam-coil element in front of the first row once per group, and
    // from the second sweep on the element of the row where this step computes a band.
    const int64_t band = in.JPDCL(e);
    const int64_t b0 = std::max<int64_t>(in.NBNDL, 1);
    if (c.QFANHW.JSCIDQ == 1 && row == 1 && f.PDARL(b0, g, 0) < 1.0e-5 && band > 0) {
        double dp = 0, v = 0;
        IERFTL = PXTUBE(c, in.GFARSP, W.GHARL1, in.PSARL, W.TTAR1, in.TTARW, dp, v, node, g, 0, IERFTL);
        W.band = band;
        W.PDAR1 = dp;
        f.PDARL(band, g, 0) = dp;
        f.VUARL(band, g, 0) = v;
    }
    if (in.IIT > 1 && band > 0) {
        double dp = 0, v = 0;
        W.GHARM = 0.5 * (W.GHARL1 + W.GHARL2);
        W.TTARM = 0.5 * (W.TTAR1 + W.TTAR2);
        IERFTL = PXTUBE(c, in.GFARSP, W.GHARM, in.PSARL, W.TTARM, in.TTARW, dp, v, node, g, row, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        W.band = band;
        W.PDAR2 = dp;
        f.PDARL(band, g, row) = dp;
        f.VUARL(band, g, row) = v;
        DTWRDT(node, STEP_COLUMN_XSIDE_DROP) = dp;
    }

    // The first sweep's temperatures are a guess: the extremes start from the second.
    if (in.IIT != 1) {
        keep_extremes(r.TTTSFX, in.TTTSF);
        keep_extremes(r.TTTSWX, in.TTTSW);
        keep_extremes(r.TTARWX, in.TTARW);
        keep_extremes(r.TTFNTX, in.TTFNT);
        keep_extremes(r.TTFNFX, in.TTFNF);
    }
    r.TTTUMA += in.TTTUM;

    monitor(c, forward, in, f, W, PSTSL);
    return IERFTL;
}

}  // namespace

int64_t MFITEG(Core& c, const StepInput& in, StepFields& f, StepTable& DTWRDT, double& PSTSL, StepRecords& r,
               int64_t IERFTL) {
    return update(c, true, in, f, DTWRDT, PSTSL, r, IERFTL);
}

int64_t MBITEG(Core& c, const StepInput& in, StepFields& f, StepTable& DTWRDT, double& PSTSL, StepRecords& r,
               int64_t IERFTL) {
    return update(c, false, in, f, DTWRDT, PSTSL, r, IERFTL);
}

}  // namespace wymo
