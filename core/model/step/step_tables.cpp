#include "core/model/step/step_tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/flow_pattern_map.h"
#include "core/heat_transfer/reflux_flooding.h"
#include "core/pages/page_control.h"
#include "core/pages/report_units.h"
#include "core/results/point_result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/messages.h"
#include "data/report_units.h"

namespace wymo {

namespace {

constexpr int64_t FULL_PRINT = 2;
constexpr int64_t REFLUX = 1;
constexpr int64_t U_BENDS = 1;
constexpr int64_t LAST_ROW = 23;  // work rows 0 to NTUSP + 1

// Quantity kinds of the step reports.
constexpr int64_t K_LENGTH = 1, K_TEMPERATURE = 3, K_MASS_FLOW = 4, K_HEAT = 6, K_HTC = 7, K_FOULING = 8,
                  K_FLUX = 9, K_PRESSURE = 12, K_PRESSURE_DIFFERENCE = 13, K_ENTHALPY = 20, K_XSIDE_DROP = 27,
                  K_METRES = 28;

// Output units of the report's unit set: value / factor, temperatures from 273.15 K with the
// offset 32 in the British set.
struct Units {
    int64_t set;
    double f(int64_t kind) const { return OUTPUT_UNIT_FACTORS(kind, set); }
    double out(double v, int64_t kind) const { return v / f(kind); }
    double back(double v, int64_t kind) const { return v * f(kind); }
    double offset() const { return set == OUTPUT_SET_BRITISH ? 32.0 : 0.0; }
    double t_out(double T) const { return (T - 273.15) / f(K_TEMPERATURE) + offset(); }
    double t_back(double t) const { return (t - offset()) * f(K_TEMPERATURE) + 273.15; }
    std::string_view label(int64_t kind) const { return unit_label(kind, set); }
};

// The order in which the rows of a group are written: the step rows from first to last by inc;
// step row k shows node k + offset, the start row the node k0 + offset at which the pass starts.
struct RowOrder {
    int64_t first, last, inc, offset, k0;
};

// The rows follow the march that filled the table, not the calculation mode: a table filled
// against the flow (the backward march) runs from the far end in odd passes, one filled with the
// flow in even passes. Mode 1 ends with a forward rating, so its tables read as any other mode's.
RowOrder row_order(bool against_flow, int64_t pass, int64_t NTUSP) {
    const bool odd = pass % 2 == 1;
    if (against_flow == odd) return {NTUSP, 1, -1, -1, NTUSP + 1};
    return {1, NTUSP, 1, 0, 0};
}

// The group's index in the calculation sequence: the first record of its pass, row and group.
int64_t sequence_index(const ShapedRef<const int64_t, 2>& NTUSS, int64_t pass, int64_t row, int64_t group) {
    for (int64_t n = 1; n <= NTUSS.upper(2); ++n)
        if (NTUSS(1, n) == pass && NTUSS(2, n) == row && NTUSS(3, n) == group) return n;
    return 0;
}

double nearest(double v) { return std::round(v); }  // halves away from zero

// A real in Fortran's G12.6, added to the line: fixed point in 8 columns and 4 blanks between 0.1
// and 10^6, exponent form outside.
void general_12_6(Line& l, double v) {
    const double a = std::abs(v);
    if (a == 0.0) {
        l.F(8, 5, 0.0).A("    ");
        return;
    }
    if (a < 0.1 - 0.5e-7 || a >= 1.0e6 - 0.5) {
        l.E(12, 6, v);
        return;
    }
    // 10^-d for d = 0..6, written out: the same doubles as std::pow(10.0, -d), at no call's cost.
    constexpr double TENTH_POWERS[7] = {1.0, 1.0e-1, 1.0e-2, 1.0e-3, 1.0e-4, 1.0e-5, 1.0e-6};
    for (int d = 6, limit = 1; d >= 0; --d, limit *= 10) {
        if (a < static_cast<double>(limit) - 0.5 * TENTH_POWERS[d]) {
            l.F(8, d, v).A("    ");
            return;
        }
    }
    l.E(12, 6, v);
}

void write(Core& c, int64_t unit, std::string_view text) { c.units.write_line(unit, text); }

// Work values of one row of the step results, in output units.
struct StepRow {
    double pos = 0, P = 0, GL = 0, GV = 0, X = 0, TS = 0, TM = 0, HT = 0, RF = 0, QF = 0, Q = 0, H = 0;
    double mid = 0, DPX = 0, GLR = 0, GXV = 0, TIN = 0, TOUT = 0, W = 0, HX = 0, RX = 0, TDEW = 0, TFR = 0,
           TFT = 0, U = 0, C20 = 0, C21 = 0, C22 = 0;
    double TDEW_SI = 0;        // the step table's dew point when the printed value was cleared
    bool dew_cleared = false;
    int64_t dew = 0;      // dew-point flag
    char mark = ' ';      // tube-side mark
    char x_mark = ' ';    // x-side mark
};

// The x-side exit states of the steps of a group in the last row.
void store_exit_states(const StepResultsGroup& g, ShapedRef<const double, 3> GHARS, ShapedRef<const double, 3> TTARS,
                       ArrayRef<double> exit_humidity, ArrayRef<double> exit_temperature) {
    if (g.KTURW != g.NTURW) return;
    for (int64_t k = 1; k <= g.NTUSP; ++k) {
        exit_humidity((g.KTUGM - 1) * g.NTUSP + k) = GHARS(k, g.KTUGM, g.KTURW);
        exit_temperature((g.KTUGM - 1) * g.NTUSP + k) = TTARS(k, g.KTUGM, g.KTURW);
    }
}

}  // namespace

std::string curve_record(std::initializer_list<double> values) {
    Line l;
    for (double v : values) {
        l.X(1);
        general_12_6(l, v);
    }
    return std::move(l).str();
}

void clear_pass_step_heat(Core& c) { c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT.fill(0.0); }

namespace {

using StepRows = FArrayB<StepRow, Dim<0, LAST_ROW>>;

// What every step of one group's report reads: the group, the unit set, the row order, the mode.
struct GroupReport {
    const StepResultsGroup& g;
    const Units u;
    const RowOrder o;
    const bool reflux;
    // Whether the march reached the node that row k shows.
    bool reached(int64_t k) const {
        const int64_t e = k + o.offset;
        return e >= g.lowest_reached && e <= g.highest_reached;
    }
    // The lines a table adds for the note on rows not reached: 1 when it has such a row.
    int64_t note_lines() const {
        for (int64_t k = 1; k <= g.NTUSP; ++k)
            if (!reached(k)) return 1;
        return 0;
    }
};

// What a row of a node the march did not reach shows after its number and position, and the note
// under a table that has one.
constexpr std::string_view NOT_REACHED = "NOT REACHED";
constexpr std::string_view NOT_REACHED_NOTE =
    "  (NOT REACHED=THE TUBE-SIDE PRESSURE RAN OUT BEFORE THIS STEP: THE MARCH LEFT THE REST OF THE TUBE)";

// Marks of the step rows, read by the tube-side table's notes.
struct RowMarks {
    int64_t flag_sum = 0;  // sum of the critical heat flux flags of the rows
    char last_mark = ' ';  // the mark of the row written last
};

// Calls f(k) for the step rows in the order they are written, from o.first to o.last.
template <class F>
void each_step_row(const RowOrder& o, F&& f) {
    for (int64_t k = o.first;; k += o.inc) {
        f(k);
        if (k == o.last) break;
    }
}

// The start row in output units: the node at which the pass starts, as the tables show it.
void fill_start_row(const GroupReport& gr, const StepTable& T, ShapedRef<const double, 3> SHTSS, StepRows& rows) {
    const StepResultsGroup& g = gr.g;
    const Units& u = gr.u;
    StepRow& r = rows(gr.o.k0);
    const int64_t e = gr.o.k0 + gr.o.offset;  // the node at which the pass starts
    r.pos = u.out((static_cast<double>(e)) * g.ZDTUS, K_LENGTH);
    r.P = u.out(T(e, 7), K_PRESSURE);
    r.HT = u.out(T(e, 4), K_HTC);
    r.RF = u.out(T(e, 2), K_FOULING);
    r.TM = u.t_out(T(e, 10));
    r.TS = u.t_out(T(e, 11));
    r.X = T(e, 12);
    r.GL = u.out((1.0 - r.X) * g.GFTSR, K_MASS_FLOW);
    r.GV = u.out(r.X * g.GFTSR, K_MASS_FLOW);
    r.H = u.out(SHTSS(e, g.KTUGM, g.KTURW), K_ENTHALPY);
    r.mark = gr.reflux ? 'R' : ' ';
}

// The step rows 1 to NTUSP in output units: tube side, x side and the air entering and leaving
// each step, so that the tables and the point results read one set of values.
void fill_step_rows(const GroupReport& gr, const StepTable& T, ShapedRef<const double, 3> SHTSS,
                    ShapedRef<const double, 3> GHARS, ShapedRef<const double, 3> TTARS, StepRows& rows) {
    const StepResultsGroup& g = gr.g;
    const Units& u = gr.u;
    const RowOrder& o = gr.o;
    for (int64_t k = 1; k <= g.NTUSP; ++k) {
        StepRow& r = rows(k);
        const int64_t e = k + o.offset;
        const double half = o.offset == 0 ? -0.5 : 0.5;
        r.pos = u.out(static_cast<double>(e) * g.ZDTUS, K_LENGTH);
        r.mid = nearest(u.out((static_cast<double>(e) + half) * g.ZDTUS, K_LENGTH));
        r.X = T(e, 12);
        r.GL = u.out((1.0 - r.X) * g.GFTSR, K_MASS_FLOW);
        r.GV = u.out(r.X * g.GFTSR, K_MASS_FLOW);
        r.P = u.out(T(e, 7), K_PRESSURE);
        r.HT = u.out(T(e, 4), K_HTC);
        r.HX = u.out(T(e, 5), K_HTC);
        r.U = u.out(T(e, 6), K_HTC);
        r.C20 = u.out(T(e, 20), K_HTC);
        r.C21 = u.out(T(e, 21), K_HTC);
        r.C22 = u.out(T(e, 22), K_HTC);
        r.RF = u.out(T(e, 2), K_FOULING);
        r.RX = u.out(T(e, 3), K_FOULING);
        r.DPX = u.out(T(e, 8), K_XSIDE_DROP);
        r.GXV = u.out(T(e, 0), K_MASS_FLOW);
        r.GLR = u.out(T(e, 1), K_MASS_FLOW);
        r.Q = u.out(T(e, 9), K_HEAT);
        r.QF = g.ARTUS > 0.0 ? u.out(T(e, 9) / g.ARTUS, K_FLUX) : 0.0;  // no area: no flux
        r.TM = u.t_out(T(e, 10));
        r.TS = u.t_out(T(e, 11));
        r.TDEW = u.t_out(T(e, 13));
        if (r.TDEW < -270.0) {  // not calculated
            r.TDEW = 0.0;
            r.TDEW_SI = T(e, 13);
            r.dew_cleared = true;
        }
        r.TFR = u.t_out(T(e, 14));
        r.TFT = u.t_out(T(e, 15));
        r.dew = static_cast<int64_t>(T(e, 16) + 1.0e-5);
        r.H = u.out(SHTSS(e, g.KTUGM, g.KTURW), K_ENTHALPY);
        r.TIN = u.t_out(TTARS(k, g.source_group, g.KTURW - 1));
        r.TOUT = u.t_out(TTARS(k, g.KTUGM, g.KTURW));
        r.W = GHARS(k, g.KTUGM, g.KTURW);
    }
}

// The group's share of the calculation results: the final sweep's pass heats, the x-side exit
// states of the last row, and the approach warning where the stream meets the entering air.
void record_group_results(Core& c, const GroupReport& gr, const StepRows& rows, bool final_call, bool printer,
                          ShapedRef<const double, 3> GHARS, ShapedRef<const double, 3> TTARS,
                          ArrayRef<double> exit_humidity, ArrayRef<double> exit_temperature) {
    const StepResultsGroup& g = gr.g;
    CALCULATION_CONTROL_WORDS& w = c.CALCULATION_CONTROL_WORDS;
    for (int64_t k = 1; k <= g.NTUSP; ++k) {
        // Only the final sweep's heats: earlier sweeps would add up to a sum over sweeps. A step
        // the march did not reach transferred nothing.
        if (final_call && gr.reached(k))
            w.PASS_STEP_HEAT(g.KTSPS, k) += rows(k).Q * static_cast<double>(g.tubes_in_group);
    }
    store_exit_states(g, GHARS, TTARS, exit_humidity, exit_temperature);
    if (final_call && printer)
        for (int64_t k = 1; k <= g.NTUSP; ++k)
            if (gr.reached(k) && std::abs(rows(k).TS - rows(k).TIN) <= 0.05) raise_message(c, MSG_APPROACH_TEMPERATURE);
}

// Marks of the step rows: the node each row shows tells whether its critical heat flux was
// exceeded, and with reflux which rows condense in reflux.
RowMarks mark_step_rows(const GroupReport& gr, ArrayRef<const int64_t> JWTUSP, StepRows& rows) {
    RowMarks m;
    m.last_mark = rows(gr.o.k0).mark;
    each_step_row(gr.o, [&](int64_t k) {
        StepRow& r = rows(k);
        const int64_t f = gr.reached(k) ? JWTUSP(k + gr.o.offset) : 0;
        r.x_mark = ' ';
        if (f >= 1 && f <= 4) {
            static constexpr char MARKS[4] = {' ', 'X', 'U', ' '};
            r.x_mark = MARKS[f - 1];
            m.flag_sum += f;
        }
        r.mark = gr.reflux && f == 1 ? 'R' : r.x_mark;
        m.last_mark = r.mark;
    });
    return m;
}

// The tube-side table's heading: the group's place in the bundle, its curve record and the
// column titles, on a new page at the first group of the sequence.
void print_tube_side_heading(Core& c, const GroupReport& gr, ShapedRef<const int64_t, 2> NTUSS, int64_t n) {
    const StepResultsGroup& g = gr.g;
    const Units& u = gr.u;
    const int64_t L = c.QDVICE.MLNPRQ, C = c.QDVICE.MINT2Q;
    const bool first_of_sequence = NTUSS.upper(2) >= 1 && NTUSS(1, 1) == g.KTSPS && NTUSS(2, 1) == g.KTURW &&
                                   NTUSS(3, 1) == g.KTUGM;
    REPORT_PAGE_CONTROL(c, g.NTUSP + 8 + gr.note_lines(), 1, first_of_sequence ? 1 : 0);
    write(c, L, "");
    write(c, L, Line().X(1).A(" TUBESIDE").T(14).A("PASS").I(4, g.KTSPS).A("  ROW").I(4, g.KTURW)
                    .A(" (REPRESENTATIVE TUBE IS TUBE NUMBER").I(4, g.representative_tube).A(" IN ROW,").X(3)
                    .I(4, g.tubes_in_group).A(" TUBE(S) IN GROUP)").view());
    if (g.KTSPS > 1 && c.QGUNIT.JTPPCQ(g.KTSPS - 1) == U_BENDS && n >= 1)
        write(c, L, Line().X(1).A("********").T(14).A("(REPRESENTATIVE TUBE GROUP").I(4, n)
                        .A(" IN BUNDLE CONNECTED TO GROUP").I(4, c.QGUNIT.NTUPCQ(n)).A(" BY U-BEND)").view());
    else
        write(c, L, Line().X(1).A("********").T(14).A("(REPRESENTATIVE TUBE GROUP").I(4, n).A(" IN BUNDLE)").view());
    write(c, C, curve_record({static_cast<double>(g.NTUSP), static_cast<double>(g.NTUGM),
                              static_cast<double>(g.tubes_in_group), static_cast<double>(g.KTSPS),
                              static_cast<double>(g.KTUGM), static_cast<double>(g.KTURW)}));
    write(c, L, Line().A(g.against_flow ? " STEP START  PRESSURE" : "  STEP END   PRESSURE").T(27).A("MASS FLOWRATE").T(42)
                    .A("QUALITY").T(52).A("TEMPERATURE").T(65).A("HEAT TRANS.").T(79).A("FOULING").T(92)
                    .A("HEAT").T(103).A("HEAT").T(113).A("SPECIFIC").view());
    write(c, L, Line().A(" ").T(26).A("LIQUID").T(34).A("VAP/GAS").T(51).A("STREAM  METAL").T(65)
                    .A("COEFFICIENT").T(78).A("RESISTANCE").T(92).A("FLUX").T(100).A("TRANSFERRED").T(113)
                    .A("ENTHALPY").view());
    write(c, L, Line().A(" ").T(7).A(u.label(K_LENGTH)).T(12).A(u.label(K_PRESSURE)).T(26).A(u.label(K_MASS_FLOW))
                    .T(34).A(u.label(K_MASS_FLOW)).T(52).A(u.label(K_TEMPERATURE)).T(59)
                    .A(u.label(K_TEMPERATURE)).T(65).A(u.label(K_HTC)).T(78).A(u.label(K_FOULING)).T(91)
                    .A(u.label(K_FLUX)).T(103).A(u.label(K_HEAT)).T(113).A(u.label(K_ENTHALPY)).view());
}

// The tube-side rows with their curve records, the notes the marks call for and the total heat.
void print_tube_side_rows(Core& c, const GroupReport& gr, const StepRows& rows, const RowMarks& m) {
    const StepResultsGroup& g = gr.g;
    const RowOrder& o = gr.o;
    const int64_t L = c.QDVICE.MLNPRQ, C = c.QDVICE.MINT2Q;
    const StepRow& s = rows(o.k0);
    write(c, C, curve_record({s.P, s.X, s.TS, s.GL, s.GV, static_cast<double>(g.JPRTR4)}));
    auto tube_row = [&](int64_t k, const StepRow& r) {
        Line l;
        l.A(" ").I(2, k).A(std::string_view(&r.mark, 1)).F(6, 0, r.pos).X(1).P(1).E(10, 3, r.P).X(1).P(0)
            .F(8, 2, r.GL).X(1).F(8, 2, r.GV).X(1).F(7, 3, r.X).X(1).F(7, 1, r.TS).F(7, 1, r.TM).X(3)
            .F(8, 1, r.HT).X(2).F(10, 6, r.RF).X(3).P(1).E(10, 3, r.QF).X(1).E(10, 3, r.Q).X(2)
            .E(10, 3, r.H);
        return std::move(l).str();
    };
    write(c, L, tube_row(o.k0, s));
    double total = 0.0;
    bool unreached = false;
    each_step_row(o, [&](int64_t k) {
        const StepRow& r = rows(k);
        if (!gr.reached(k)) {
            unreached = true;
            write(c, L, Line().A(" ").I(2, k).A(" ").F(6, 0, r.pos).X(3).A(NOT_REACHED).view());
            write(c, C, curve_record({MISSING_VALUE, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE,
                                      MISSING_VALUE}));
            return;
        }
        write(c, L, tube_row(k, r));
        write(c, C, curve_record({r.P, r.X, r.TS, r.HT, r.RF, r.Q}));
        total += r.Q;
    });
    if (m.flag_sum > g.NTUSP) write(c, L, "  (X=CRITICAL HEAT FLUX EXCEEDED)");
    if (unreached) write(c, L, NOT_REACHED_NOTE);
    if (gr.reflux && m.last_mark == 'R')
        write(c, L, Line().A("  (R=REFLUX CONDENSATION)").T(93).A("TOTAL  ").P(1).E(10, 3, total).view());
    else
        write(c, L, Line().T(93).A("TOTAL  ").P(1).E(10, 3, total).view());
}

// The x-side table on its own page, then its two sets of curve records.
void print_x_side_table(Core& c, const GroupReport& gr, const StepRows& rows) {
    const Units& u = gr.u;
    const RowOrder& o = gr.o;
    const int64_t L = c.QDVICE.MLNPRQ, C = c.QDVICE.MINT2Q;
    REPORT_PAGE_CONTROL(c, gr.g.NTUSP + 4 + gr.note_lines(), 1, 0);
    write(c, L, Line().A(" ** X-SIDE **").T(112).A("OVERALL").view());
    write(c, L, Line().A(" STEP MID   ").A(" PRESSURE  LIQUID  FLOWRATE    TEMPERATURE  HUMIDITY").T(66)
                    .A("HEAT TRANS.  FOULING    DEW PT.  FIN TEMP.").T(112).A("HEAT TRANS.").view());
    write(c, L, Line().A(" ").T(8).A("PT").T(16).A("DROP").T(24).A("REMOVED VAPOUR+GAS").T(45).A("IN").T(53)
                    .A("OUT  RATIO").T(66).A("COEFFICIENT  RESISTANCE  TEMP.  ROOT   TIP").T(112)
                    .A("COEFFICIENT").view());
    write(c, L, Line().A(" ").T(7).A(u.label(K_LENGTH)).T(15).A(u.label(K_XSIDE_DROP)).T(25)
                    .A(u.label(K_MASS_FLOW)).T(34).A(u.label(K_MASS_FLOW)).T(45).A(u.label(K_TEMPERATURE)).T(53)
                    .A(u.label(K_TEMPERATURE)).T(66).A(u.label(K_HTC)).T(79).A(u.label(K_FOULING)).T(92)
                    .A(u.label(K_TEMPERATURE)).T(98).A(u.label(K_TEMPERATURE)).T(105)
                    .A(u.label(K_TEMPERATURE)).T(112).A(u.label(K_HTC)).view());
    constexpr double M = MISSING_VALUE;
    bool unreached = false;
    each_step_row(o, [&](int64_t k) {
        const StepRow& r = rows(k);
        if (!gr.reached(k)) {
            unreached = true;
            write(c, L, Line().A(" ").I(2, k).A(" ").F(6, 0, r.mid).X(3).A(NOT_REACHED).view());
            write(c, C, curve_record({M, M, M, M, M, M}));
            return;
        }
        const char* dew = r.dew == 2 ? "**" : r.dew == 1 ? "* " : "  ";
        write(c, L, Line().A(" ").I(2, k).A(std::string_view(&r.x_mark, 1)).F(6, 0, r.mid).X(2).F(7, 1, r.DPX)
                        .F(11, 2, r.GLR).X(1).F(8, 2, r.GXV).F(8, 1, r.TIN).F(8, 1, r.TOUT).X(1).F(7, 3, r.W)
                        .T(66).F(8, 1, r.HX).T(78).F(10, 6, r.RX).F(7, 1, r.TDEW).F(7, 1, r.TFR)
                        .F(7, 1, r.TFT).X(1).A(2, dew).T(112).F(7, 1, r.U).view());
        write(c, C, curve_record({r.TM, r.TIN, r.TOUT, r.HX, r.RX, r.U}));
    });
    if (unreached) write(c, L, NOT_REACHED_NOTE);
    each_step_row(o, [&](int64_t k) {
        const StepRow& r = rows(k);
        if (gr.reached(k))
            write(c, C, curve_record({r.GL + r.GV, r.QF, r.DPX, r.GLR, r.GXV, r.W}));
        else
            write(c, C, curve_record({M, M, M, M, M, M}));
    });
}

// Reflux condensation: the outlet quality of the first two passes and the flooding velocities
// between the rows at which the pass enters and leaves the tube (every sweep: the next one reads them).
void record_flooding(Core& c, const GroupReport& gr, const StepRows& rows, int64_t n) {
    const StepResultsGroup& g = gr.g;
    const Units& u = gr.u;
    if (g.KTSPS == 1 || g.KTSPS == 2) {
        const double x = (g.KTSPS == 1 ? rows(g.NTUSP).X : rows(1).X) - 0.05;
        c.CALCULATION_CONTROL_WORDS.REFLUX_OUTLET_QUALITY(n) = std::max(x, 0.0);
    }
    const StepRow& in = rows(gr.o.k0);
    const StepRow& out = rows(gr.o.last);
    WGFTSX& f = c.WGFTSX;
    f.JPSFLW(n) = g.KTSPS;
    f.JRWFLW(n) = g.KTURW;
    f.JGPFLW(n) = g.KTUGM;
    const double GV_in = u.back(in.GV, K_MASS_FLOW);
    if (GV_in > 0.0) {
        int64_t status = 2;
        QRTVEL(c, GV_in, u.back(out.GV, K_MASS_FLOW), u.back(in.P, K_PRESSURE), u.back(out.P, K_PRESSURE),
               u.t_back(in.TS), u.t_back(out.TS), f.VUTLFW(n), f.VUTVFW(n), f.VUTSFW(n), g.JITMX,
               g.KTURW, c.QDVICE.MONTRQ, status);
    }
}

// Point results of group 1: the start row, then the step rows. A full table takes no more points.
void store_tube_points(Core& c, const GroupReport& gr, const StepRows& rows) {
    const StepResultsGroup& g = gr.g;
    const Units& u = gr.u;
    POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    auto tube_point = [&](const StepRow& r, bool reached) {
        int64_t& n1 = p.POINT_COUNT_TS;
        if (n1 > MAX_RESULT_POINTS) return;
        p.arPassNoTS(n1) = g.KTSPS;
        p.arRowNoTS(n1) = g.KTURW;
        p.arDistAlongExchTS(n1) = u.back(r.pos, K_LENGTH);
        if (!reached) {
            // A node the march did not reach: its place, and no value.
            for (auto* column : {&p.arPressureTS, &p.arVapFracTS, &p.arTempTS, &p.arTempMetalTS,
                                 &p.arHeatTransCoefTS, &p.arFoulResTS, &p.arCondCoefTS, &p.arHeatFluxTS,
                                 &p.arHtLdTS, &p.arFlowRateLiqTS, &p.arFlowRateVapTS, &p.arConvCoefTS,
                                 &p.arNuclCoefTS})
                (*column)(n1) = MISSING_VALUE;
            ++n1;
            return;
        }
        p.arPressureTS(n1) = u.back(r.P, K_PRESSURE);
        p.arVapFracTS(n1) = r.X;
        p.arTempTS(n1) = u.t_back(r.TS);
        p.arTempMetalTS(n1) = u.t_back(r.TM);
        p.arHeatTransCoefTS(n1) = u.back(r.HT, K_HTC);
        p.arFoulResTS(n1) = r.RF <= 1.0e-19 ? 0.0 : u.back(r.RF, K_FOULING);
        p.arCondCoefTS(n1) = u.back(r.C20, K_HTC);
        p.arHeatFluxTS(n1) = u.back(r.QF, K_FLUX);
        p.arHtLdTS(n1) = u.back(r.Q, K_HEAT);
        p.arFlowRateLiqTS(n1) = u.back(r.GL, K_MASS_FLOW);
        p.arFlowRateVapTS(n1) = u.back(r.GV, K_MASS_FLOW);
        p.arConvCoefTS(n1) = u.back(r.C21, K_HTC);
        p.arNuclCoefTS(n1) = u.back(r.C22, K_HTC);
        ++n1;
    };
    tube_point(rows(gr.o.k0), true);
    each_step_row(gr.o, [&](int64_t k) { tube_point(rows(k), gr.reached(k)); });
}

// Point results of group 2: the x-side of the step rows. A full table takes no more points.
void store_x_side_points(Core& c, const GroupReport& gr, const StepRows& rows) {
    const StepResultsGroup& g = gr.g;
    const Units& u = gr.u;
    POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    each_step_row(gr.o, [&](int64_t k) {
        const StepRow& r = rows(k);
        int64_t& n2 = p.POINT_COUNT_OT;
        if (n2 <= MAX_RESULT_POINTS && !gr.reached(k)) {
            // A step the march did not reach: its place, and no value.
            p.arPassNoOT(n2) = g.KTSPS;
            p.arRowNoOT(n2) = g.KTURW;
            p.arDistAlongExchOT(n2) = u.back(r.mid, K_LENGTH);
            for (auto* column : {&p.arPresDropOT, &p.arFlRaLiqMovedOT, &p.arTempInOT, &p.arTempOutOT,
                                 &p.arHeatTransCoefOT, &p.arFoulResOT, &p.arFinRootTempOT, &p.arFinTipTempOT,
                                 &p.arOvrlCoefOT, &p.arFlRaVapOT, &p.arHumidityRatioOT, &p.arTempDewPtOT})
                (*column)(n2) = MISSING_VALUE;
            ++n2;
        } else if (n2 <= MAX_RESULT_POINTS) {
            p.arPassNoOT(n2) = g.KTSPS;
            p.arRowNoOT(n2) = g.KTURW;
            p.arDistAlongExchOT(n2) = u.back(r.mid, K_LENGTH);
            p.arPresDropOT(n2) = u.back(r.DPX, K_XSIDE_DROP);
            p.arFlRaLiqMovedOT(n2) = u.back(r.GLR, K_MASS_FLOW);
            p.arTempInOT(n2) = u.t_back(r.TIN);
            p.arTempOutOT(n2) = u.t_back(r.TOUT);
            p.arHeatTransCoefOT(n2) = u.back(r.HX, K_HTC);
            p.arFoulResOT(n2) = r.RX <= 1.0e-19 ? 0.0 : u.back(r.RX, K_FOULING);
            p.arFinRootTempOT(n2) = u.t_back(r.TFR);
            p.arFinTipTempOT(n2) = u.t_back(r.TFT);
            p.arOvrlCoefOT(n2) = u.back(r.U, K_HTC);
            p.arFlRaVapOT(n2) = u.back(r.GXV, K_MASS_FLOW);
            p.arHumidityRatioOT(n2) = r.W;
            // A dew point that was not calculated stays as the step table holds it.
            p.arTempDewPtOT(n2) = r.dew_cleared ? r.TDEW_SI : u.t_back(r.TDEW);
            ++n2;
        }
    });
}

}  // namespace

void WRITE_STEP_RESULTS(Core& c, const StepResultsGroup& g, const StepTable& T, ArrayRef<const int64_t> JWTUSP,
                        ShapedRef<const int64_t, 2> NTUSS, ShapedRef<const double, 3> SHTSS,
                        ShapedRef<const double, 3> GHARS, ShapedRef<const double, 3> TTARS,
                        ArrayRef<double> exit_humidity, ArrayRef<double> exit_temperature) {
    if (c.QCNTRL.INOUTQ != FULL_PRINT || g.sweep == 1) return;
    const bool final_call = g.JITMX == 1;
    // The terminal form prints no step tables, but the pass heats, the x-side exit states and the
    // flooding velocities are results of the calculation: every form fills them.
    const bool printer = c.QDVICE.MWOUTQ != OUTPUT_FORM_TERMINAL;
    const GroupReport gr{g, Units{c.QCNTRL.JUNOPQ}, row_order(g.against_flow, g.KTSPS, g.NTUSP),
                         c.QCNTRL.JREFXQ == REFLUX};
    // A sweep before the final one reports nothing; only the x-side exit states and, with
    // reflux, the flooding velocities are its results.
    if (!final_call && !gr.reflux) {
        store_exit_states(g, GHARS, TTARS, exit_humidity, exit_temperature);
        return;
    }

    // Work rows in output units: the start row k0, then the step rows 1 to NTUSP.
    StepRows rows{};
    fill_start_row(gr, T, SHTSS, rows);
    fill_step_rows(gr, T, SHTSS, GHARS, TTARS, rows);
    const int64_t n = sequence_index(NTUSS, g.KTSPS, g.KTURW, g.KTUGM);
    record_group_results(c, gr, rows, final_call, printer, GHARS, TTARS, exit_humidity, exit_temperature);
    const RowMarks marks = mark_step_rows(gr, JWTUSP, rows);
    if (printer && final_call) {
        print_tube_side_heading(c, gr, NTUSS, n);
        print_tube_side_rows(c, gr, rows, marks);
        print_x_side_table(c, gr, rows);
    }
    if (gr.reflux && n >= 1) record_flooding(c, gr, rows, n);
    if (!final_call) return;
    store_tube_points(c, gr, rows);
    store_x_side_points(c, gr, rows);
}

void PRINT_TUBESIDE_DP_DETAILS(Core& c, const StepTable& T, ArrayRef<const double> friction_gradient,
                               ArrayRef<const double> momentum_gradient, ArrayRef<const double> gravity_gradient,
                               int64_t KTSPS, int64_t KTUGM, int64_t KTURW, ShapedRef<const int64_t, 2> NTUSS,
                               bool against_flow, int64_t lowest_reached, int64_t highest_reached) {
    if (c.QCNTRL.INOUTQ != FULL_PRINT) return;
    CALCULATION_CONTROL_WORDS& w = c.CALCULATION_CONTROL_WORDS;
    const Units u{c.QCNTRL.JUNOPQ};
    const int64_t NTUSP = c.QGTUBE.NTUSPQ;
    const double ZDTUS = c.QGTUBE.ZDTUSQ;
    const int64_t n = sequence_index(NTUSS, KTSPS, KTURW, KTUGM);

    const bool odd = KTSPS % 2 == 1;
    switch (c.QTHEAT.JFDTSQ) {
        case 1: w.DP_MAP_CODE = 1; break;
        case 2: w.DP_MAP_CODE = odd ? 3 : 2; break;
        case 3: w.DP_MAP_CODE = odd ? 5 : 4; break;
        case -2: w.DP_MAP_CODE = odd ? 2 : 3; break;
        case -3: w.DP_MAP_CODE = odd ? 4 : 5; break;
        default: break;  // an unknown word keeps the last code (none before the first)
    }
    static constexpr std::string_view MAP_TEXT = "HFVDVUIDIU";
    const std::string_view map =
        w.DP_MAP_CODE >= 1 && w.DP_MAP_CODE <= 5 ? MAP_TEXT.substr(2 * (w.DP_MAP_CODE - 1), 2) : "  ";
    const RowOrder o = row_order(against_flow, KTSPS, NTUSP);

    struct DpRow {
        double pos = 0, grad[3] = {0, 0, 0}, change[3] = {0, 0, 0}, total = 0, X = 0, Y = 0;
        int64_t regime = 0, node = 0;
        bool reached = true;
    };
    FArray<DpRow, 20> rows{};
    for (int64_t k = 1; k <= NTUSP; ++k) {
        DpRow& r = rows(k);
        const int64_t m = k + o.offset;
        r.node = m;
        r.pos = u.out(static_cast<double>(m) * ZDTUS, K_LENGTH);
        r.reached = m >= lowest_reached && m <= highest_reached;
        const double gr[3] = {friction_gradient(m), momentum_gradient(m), gravity_gradient(m)};
        r.total = 0.0;
        for (int i = 0; i < 3; ++i) {
            r.grad[i] = gr[i] / u.f(K_PRESSURE_DIFFERENCE) * u.f(K_METRES);
            r.change[i] = gr[i] * ZDTUS / u.f(K_PRESSURE_DIFFERENCE);
            r.total += r.change[i];
        }
        const double x = T(m, 12);
        if (x <= 0.0) {
            r.regime = REGIME_SINGLE_LIQUID;
        } else if (x >= 1.0) {
            r.regime = REGIME_SINGLE_VAPOUR;
        } else {
            r.regime = static_cast<int64_t>(T(m, 19));
            if (r.regime < 0) r.regime = REGIME_OUT_OF_RANGE;
            r.X = T(m, 17);
            r.Y = T(m, 18);
        }
    }

    if (c.QDVICE.MWOUTQ != OUTPUT_FORM_TERMINAL) {
        const int64_t L = c.QDVICE.MLNPRQ, C = c.QDVICE.MINT2Q;
        bool unreached = false;
        for (int64_t k = 1; k <= NTUSP; ++k) unreached = unreached || !rows(k).reached;
        REPORT_PAGE_CONTROL(c, NTUSP + 5 + (unreached ? 1 : 0), 1, 0);
        // The gradient label: the pressure-difference label up to its ")", "/", and the length
        // label after its "(": (BAR/M), (PSI/FT).
        const std::string_view l13 = u.label(K_PRESSURE_DIFFERENCE), l28 = u.label(K_METRES);
        const std::size_t p = std::min<std::size_t>(l13.find(')'), l13.size());
        const std::size_t q = std::min<std::size_t>(l28.find(')'), l28.size());
        std::string gradient_label = std::string(l13.substr(0, p)) + "/" + std::string(l28.substr(1, q));
        gradient_label.resize(60, ' ');
        std::string label13(l13);
        label13.resize(14, ' ');
        write(c, L, " ");
        write(c, L, " ** TUBESIDE PRESSURE CHANGE DETAILS **");
        write(c, L, Line().A(against_flow ? "  STEP START" : "  STEP END").T(14)
                        .A(against_flow ? "PRESSURE GRADIENTS" : "PRESSURE GRADIENT").A(gradient_label).T(54)
                        .A("PRESSURE CHANGE").A(label13).T(96).A("FLOW PATTERN DATA").view());
        write(c, L, Line().X(1).T(7).A(u.label(K_LENGTH)).T(14).A("FRICTION").T(24).A("MOMENTUM").T(34).A("GRAVITY")
                        .T(47).A("FRICTION").T(57).A("MOMENTUM").T(67).A("GRAVITY").T(78).A("TOTAL").T(93).A("X")
                        .T(103).A("Y").T(109).A("FLOW").T(114).A("REGIME").view());
        double totals[4] = {0, 0, 0, 0};
        for (int64_t k = o.first;; k += o.inc) {
            const DpRow& r = rows(k);
            if (!r.reached) {
                write(c, L, Line().X(1).I(2, k).X(1).F(6, 0, r.pos).X(3).A(NOT_REACHED).view());
                write(c, C, curve_record({MISSING_VALUE, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE}));
                if (k == o.last) break;
                continue;
            }
            write(c, L, Line().X(1).I(2, k).X(1).F(6, 0, r.pos).X(1).P(1).E(10, 2, r.grad[0]).E(10, 2, r.grad[1])
                            .E(10, 2, r.grad[2]).X(3).E(10, 2, r.change[0]).E(10, 2, r.change[1])
                            .E(10, 2, r.change[2]).X(1).E(10, 2, r.total).X(2).E(10, 2, r.X).E(10, 2, r.Y).X(2)
                            .A(map).X(2).A(flow_regime_name(r.regime)).view());
            for (int i = 0; i < 3; ++i) totals[i] += r.change[i];
            totals[3] += r.total;
            write(c, C, curve_record({r.X, r.Y, static_cast<double>(w.DP_MAP_CODE), static_cast<double>(r.regime)}));
            if (k == o.last) break;
        }
        write(c, L, Line().T(36).A("TOTALS").X(3).P(1).E(10, 2, totals[0]).E(10, 2, totals[1]).E(10, 2, totals[2])
                        .X(1).E(10, 2, totals[3]).view());
        if (unreached) write(c, L, NOT_REACHED_NOTE);
        if (n >= 1 && n == NTUSS.upper(2)) {
            REPORT_PAGE_CONTROL(c, 32, 1, 0);
            static constexpr std::string_view NOTES[] = {
                "",
                "  EXPLANATORY NOTES ON PRESSURE CHANGE CALCULATION RESULTS",
                "  ********************************************************",
                "",
                "  NEGATIVE PRESSURE GRADIENT OR CHANGE INDICATES DROP",
                "",
                "  X AND Y ARE COORDINATES OF FLOW PATTERN MAPS CODED -----",
                "  HF  FOR HORIZONTAL FLOW   (TAITEL AND DUKLER  A.I.CH.E.JOURNAL VOL 22 NO.1 JAN 76)",
                "  VD  FOR VERTICAL DOWNFLOW (GOLAN AND STENNING 1969 IN DELK HANDBOOK SHEETS TM1)",
                "  VU  FOR VERTICAL UPFLOW   (HEWITT AND ROBERTS 1969 IN DELK HANDBOOK SHEETS TM1)",
                "  ID  FOR INCLINED DOWNFLOW (USE VERTICAL DOWNFLOW MAP)",
                "  IU  FOR INCLINED UPFLOW   (USE VERTICAL UPFLOW MAP)",
                "  - WITH THE UNITS GIVEN ON THE MAPS -",
                "",
                "  THE FOLLOWING CODES ARE FOR FLOW REGIME NAMES IN THE TABULATED RESULTS:",
                "",
                "  ANDSLQ   ANNULAR DISPERSED LIQUID",
                "  ANNULR   ANNULAR",
                "  BUBBLE   BUBBLE",
                "  BUBSLG   BUBBLY SLUG",
                "  CHURN    CHURN",
                "  DISBUB   DISPERSED BUBBLE",
                "  INTMIT   INTERMITTENT",
                "  OSCLRY   OSCILLATORY",
                "  SLGBUB   SLUG AND BUBBLE",
                "  STRSMO   STRATIFIED SMOOTH",
                "  STRWAV   STRATIFIED WAVY",
                "  WSANLR   WISPY ANNULAR",
                "  OUTRNG   COORDINATES OUTSIDE RANGE OF MAP",
                "  SNGLIQ   SINGLE PHASE LIQUID",
                "  SNGVAP   SINGLE PHASE VAPOUR",
            };
            for (std::string_view line : NOTES) write(c, L, line);
            write(c, L, " " + std::string(120, '-'));
        }
    }

    POINT_RESULT_TABLES& pt = c.POINT_RESULT_TABLES;
    int64_t& count = pt.POINT_COUNT_TSP;
    for (int64_t k = o.first;; k += o.inc) {
        const DpRow& r = rows(k);
        if (count <= MAX_RESULT_POINTS && !r.reached) {
            // A node the march did not reach: its place, and no value.
            pt.arPassNoTSP(count) = KTSPS;
            pt.arRowNoTSP(count) = KTURW;
            pt.arDistAlongExchTSP(count) = u.back(nearest(r.pos), K_LENGTH);
            for (auto* column : {&pt.arPresDropFrictTSP, &pt.friction_gradient_TSP, &pt.arPresDropMomTSP,
                                 &pt.momentum_gradient_TSP, &pt.arPresDropGravityTSP, &pt.gravity_gradient_TSP,
                                 &pt.arXFlowTSP, &pt.arYFlowTSP, &pt.arPresDropTotalTSP})
                (*column)(count) = MISSING_VALUE;
            pt.arFlowPatternTSP(count) = MISSING_INTEGER;
            pt.arFlowRegimeTSP(count) = MISSING_INTEGER;
            ++count;
        } else if (count <= MAX_RESULT_POINTS) {
            const int64_t m = r.node;
            pt.arPassNoTSP(count) = KTSPS;
            pt.arRowNoTSP(count) = KTURW;
            pt.arDistAlongExchTSP(count) = u.back(nearest(r.pos), K_LENGTH);
            const double gr[3] = {friction_gradient(m), momentum_gradient(m), gravity_gradient(m)};
            pt.arPresDropFrictTSP(count) = gr[0] * ZDTUS;
            pt.friction_gradient_TSP(count) = gr[0];
            pt.arPresDropMomTSP(count) = gr[1] * ZDTUS;
            pt.momentum_gradient_TSP(count) = gr[1];
            pt.arPresDropGravityTSP(count) = gr[2] * ZDTUS;
            pt.gravity_gradient_TSP(count) = gr[2];
            pt.arXFlowTSP(count) = T(m, 17);
            pt.arYFlowTSP(count) = T(m, 18);
            pt.arPresDropTotalTSP(count) =
                pt.arPresDropFrictTSP(count) + pt.arPresDropMomTSP(count) + pt.arPresDropGravityTSP(count);
            pt.arFlowPatternTSP(count) = w.DP_MAP_CODE;
            pt.arFlowRegimeTSP(count) = r.regime;
            ++count;
        }
        if (k == o.last) break;
    }
}

}  // namespace wymo
