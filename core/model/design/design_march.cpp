#include "core/model/design/design_march.h"

#include <cmath>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/step_driver.h"
#include "core/properties/state/stream_state.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double PI_DESIGN = 3.14159;
constexpr double QUARTER_PI_DESIGN = 0.7853975;
constexpr double KELVIN = 273.15;
constexpr double BAR = 100000.0;
constexpr double FLOW_CUT = 1.4;    // the flow per tube after a failed march
constexpr double TARGET_CUT = 1.1;  // the target lengths after a pressure or pinch failure
constexpr int64_t CO_CURRENT = 2;
constexpr int64_t TEMPERATURE_GIVEN = 1;
constexpr int64_t ENTHALPY_GIVEN = 2;
constexpr int64_t FLASH_ENTHALPY = 2;

double flash_temperature(Core& c, double P, double h) {
    double T = 0.0, x = 0.0, dTdh = 0.0;
    STREAM_FLASH(c, 1, 0, FLASH_ENTHALPY, P, T, h, x, dTdh);
    return T;
}

bool between(double v, double a, double b) { return (v >= a && v <= b) || (v >= b && v <= a); }

// What a call of the step heat transfer gives the march.
struct NodeValues {
    double U = 0, g = 0, hb = 0, hd = 0, T = 0, x = 0;
};

}  // namespace

void DESIGN_STEP_BALANCE(Core& c, const DesignStepBalanceArgs& a, int64_t& IERFTL) {
    // 1-2. Start state.
    double h_a1 = 0.0, T_a1 = a.Ta1, h_dew = 0.0, T_dew = 0.0;
    IERFTL = XXTHG(c, a.w1, a.Pa, h_a1, T_a1, h_dew, T_dew, a.JPHARQ, TEMPERATURE_GIVEN);
    if (IERFTL != IERFTL_DONE) return;
    const double Tt1 = flash_temperature(c, a.P1, a.h1);

    // 3-5. Heat of the step from the mean temperature difference.
    const double Ta_m = 0.5 * (a.Ta1 + a.Ta2);
    const double Tt_m = flash_temperature(c, 0.5 * (a.P1 + a.P2), 0.5 * (a.h1 + a.h2));
    const double dT = Tt_m - Ta_m;
    double U = 0.5 * (a.U1 + a.U2);
    if (a.JPHTSQ == PHASE_RULE_TWO_PHASE && std::fabs(a.h2 - a.h1) > 1.0e-5) {
        if (between(a.hb, a.h1, a.h2)) U = ((a.hb - a.h1) * a.U1 + (a.h2 - a.hb) * a.U2) / (a.h2 - a.h1);
        if (between(a.hd, a.h1, a.h2)) U = ((a.hd - a.h1) * a.U1 + (a.h2 - a.hd) * a.U2) / (a.h2 - a.h1);
    }
    double Q = U * a.A * dT;

    // 6. The end state that a heat Q gives.
    double Tt2 = 0.0;
    auto end_state = [&](double heat) {
        double h_a2 = h_a1 - heat / a.m_a;
        a.h2 = a.h1 - heat / a.m_t;
        double T = a.Ta2;
        IERFTL = XXTHG(c, a.w2, a.Pa, h_a2, T, h_dew, T_dew, a.JPHARQ, ENTHALPY_GIVEN);
        if (IERFTL != IERFTL_DONE) return false;
        a.Ta2 = T;
        Tt2 = flash_temperature(c, a.P2, a.h2);
        return true;
    };
    // 7. The ends cross when the x-side passes the tube side's start or the tube side the x-side's.
    auto crosses = [&]() {
        return std::fabs(a.Ta2 - Tt1) < std::fabs(Tt2 - Tt1) || std::fabs(Tt2 - a.Ta1) < std::fabs(a.Ta2 - a.Ta1);
    };
    if (!end_state(Q)) return;

    // 8. Bisection on the heat of a crossing step.
    if (crosses()) {
        double lo = 0.0, hi = Q, Q_prev = 0.0;
        while (std::fabs(Q) > 1.0e-5 && std::fabs((Q - Q_prev) / Q) > 0.01) {
            Q_prev = Q;
            Q = 0.5 * (lo + hi);
            if (!end_state(Q)) return;
            if (crosses()) {
                hi = Q;
            } else {
                lo = Q;
            }
        }
    }

    // 9. The step's heat and the tube-side end temperature.
    a.table(a.k, STEP_COLUMN_DUTY) = Q;
    a.table(a.k, STEP_COLUMN_TUBE_TEMPERATURE) = Tt2;
}

void MDTPGF(Core& c, const DesignRunArgs& a, int64_t& IERFTL) {
    DESIGN_MARCH_STATE& s = c.DESIGN_MARCH_STATE;
    StepTable& table = s.DTWRDT;
    DesignStepExtras& extras = s.DESIGN_STEP_EXTRAS;
    const QGTUBE& q = c.QGTUBE;
    const int64_t steps = q.NTUSPQ;
    const int64_t monitor = c.QDVICE.MONTRQ;
    const bool trace = c.QMONTR.JMNTRQ(23) == 1;

    // 1. Input trace: two headings per line and the values under them.
    auto trace_line = [&](const Line& line) { c.units.write_line(monitor, line.view()); };
    if (trace) {
        trace_line(Line().X(1).A("S/R MDTPGF - INPUT DATA"));
        trace_line(Line().A("      GDTSI      PSARI      PSARO      PSTSI").A("      PSTSO      SHARI      SHARO"));
        trace_line(Line().P(1).E(11, 4, a.GDTSI).E(11, 4, a.PSARI).E(11, 4, a.PSARO).E(11, 4, a.PSTSI)
                       .E(11, 4, a.PSTSO).E(11, 4, a.SHARI).E(11, 4, a.SHARO));
        trace_line(Line().A("      SHTSI      SHTSO      TTARI      TTARO").A("      TTTSI   ZDTDL(1)   ZDTDL(2)"));
        trace_line(Line().P(1).E(11, 4, a.SHTSI).E(11, 4, a.SHTSO).E(11, 4, a.TTARI).E(11, 4, a.TTARO)
                       .E(11, 4, a.TTTSI).E(11, 4, a.ZDTDL(1)).E(11, 4, a.ZDTDL(2)));
        trace_line(Line().A("   ZDTDL(3)       ILEN      GFTSI     NTUSPQ").A("  DITUEQ(1)     ZDTUSQ     JFOTSQ"));
        trace_line(Line().P(1).E(11, 4, a.ZDTDL(3)).I(11, a.ILEN).E(11, 4, a.GFTSI).I(11, steps)
                       .E(11, 4, q.DITUEQ(1)).E(11, 4, q.ZDTUSQ).I(11, c.QGUNIT.JFOTSQ));
    }

    // 2. Counters.
    s.restarts = 1;
    a.ZDTUC = 0.0;
    a.restart_request = false;
    const bool co_current = c.QGUNIT.JFOTSQ == CO_CURRENT;
    if (a.SHARO == a.SHARI) {
        // No x-side enthalpy change: no x-side flow can take the duty.
        IERFTL = raise_message_as_stop(c, 3517);
        return;
    }

    double ZDTUS = q.ZDTUSQ, ARTUS = 0.0, m_a = 0.0, Pa = 0.0, Ta_start = 0.0;
    double P1 = 0, P2 = 0, Ta1 = 0, Ta2 = 0, h1 = 0, h2 = 0, U1 = 0, U2 = 0, g1 = 0, g2 = 0, hb1 = 0, hd1 = 0;
    double Tt2 = 0, x2 = 0;
    int64_t& k = s.k;

    // The step heat transfer at a node: tube side (P, h), x-side (Pa, T_a).
    auto node = [&](double P, double h, double T_a, int64_t at, NodeValues& v) {
        double GFARS = 0, GXALL = 0, PGTSA = 0, PGTSF = 0, PGTSG = 0, SHARD = 0, SHARL = 0, TTARW = 0, TTFNF = 0,
               TTFNT = 0, TTTSF = 0, TTTSW = 0, TTTUM = 0;
        int64_t JQDTS = 0;
        int64_t status = 2;
        double ARTUS_node = 0.0;  // the march keeps its own step area
        QACALC(c,
               {.GFTSR = a.GFTSI, .GHARL = 0.0, .GXARL = 1.0, .PSARL = Pa, .PSTSL = P, .SHTSL = h, .TTARL = T_a,
                .ARTUS = ARTUS_node, .STEP_TABLE = table, .GFARS = GFARS, .GXALL = GXALL, .HUARB = v.U,
                .JWTUSP = s.JWTUSP.flat(), .PGTSA = PGTSA, .PGTSF = PGTSF, .PGTSG = PGTSG, .PGTSL = v.g,
                .SHARD = SHARD, .SHARL = SHARL, .SHTSB = v.hb, .SHTSD = v.hd, .TTARW = TTARW, .TTFNF = TTFNF,
                .TTFNT = TTFNT, .TTTSF = TTTSF, .TTTSL = v.T, .TTTSW = TTTSW, .TTTUM = TTTUM, .XGTSL = v.x,
                .ZDTUS = ZDTUS, .JCNVG = 1, .JDTSW = 1, .JITMX = 1, .JQDTS = JQDTS, .KTSPS = 1, .KTUDS = 1,
                .KTUGM = 1, .KTUGT = 1, .KTURW = 1, .KTUSP = at, .KTUSPI = 1, .KTUSPO = steps, .JXGTSW = 1},
               status);
        return status;
    };
    // The balance of step k between the current start and end estimates (dry x-side).
    auto balance_step = [&]() {
        DESIGN_STEP_BALANCE(c,
                            {.A = ARTUS,
                             .m_a = m_a,
                             .m_t = a.GFTSI,
                             .w1 = 0.0,
                             .w2 = 0.0,
                             .U1 = U1,
                             .U2 = U2,
                             .Pa = Pa,
                             .P1 = P1,
                             .P2 = P2,
                             .hb = hb1,
                             .hd = hd1,
                             .h1 = h1,
                             .Ta1 = Ta1,
                             .h2 = h2,
                             .Ta2 = Ta2,
                             .table = table,
                             .JPHARQ = c.QCNTRL.JPHARQ,
                             .JPHTSQ = c.QCNTRL.JPHTSQ,
                             .k = k},
                            IERFTL);
    };
    auto write_row = [&](int64_t row, double P, double T_t, double x, double U, double g, double T_a, double h) {
        table(row, STEP_COLUMN_PRESSURE) = P / BAR;
        table(row, STEP_COLUMN_TUBE_TEMPERATURE) = T_t - KELVIN;
        table(row, 12) = x;
        table(row, 0) = m_a;
        table(row, 6) = U;
        table(row, STEP_COLUMN_XSIDE_DROP) = Pa / BAR;
        extras(row, EXTRA_GRADIENT) = g;
        extras(row, EXTRA_LIQUID_FLOW) = (1.0 - x) * a.GFTSI;
        extras(row, EXTRA_VAPOUR_FLOW) = x * a.GFTSI;
        extras(row, EXTRA_X_TEMPERATURE) = T_a - KELVIN;
        extras(row, EXTRA_ENTHALPY) = h;
    };

    while (true) {
        // 3. Start of a march.
        ++s.restarts;
        if (s.restarts > DESIGN_MARCH_STARTS) {
            IERFTL = raise_message(c, MSG_DESIGN_LENGTH_LOOP_LIMIT, {}, {{1, s.restarts}},
                                   MessageLayout{1, c.QCNTRL.JUNOPQ});
            if (IERFTL == IERFTL_STOP) return;
        }
        m_a = a.GFTSI * (a.SHTSI - a.SHTSO) / (a.SHARO - a.SHARI);
        c.UPUNIT.GFARBU = m_a * static_cast<double>(steps);
        Ta_start = co_current ? a.TTARI : a.TTARO;
        const double Pa_start = co_current ? a.PSARI : a.PSARO;
        Pa = Pa_start;
        k = 0;
        bool finished = false, shortened = false, restart = false;

        // 4. Inlet.
        ARTUS = PI_DESIGN * q.DITUEQ(1) * q.ZDTUSQ;
        NodeValues inlet;
        node(a.PSTSI, a.SHTSI, Ta_start, 1, inlet);
        U1 = inlet.U, g1 = inlet.g, hb1 = inlet.hb, hd1 = inlet.hd;
        write_row(0, a.PSTSI, inlet.T, inlet.x, U1, g1, Ta_start, a.SHTSI);

        while (!finished) {
            // 5. Next step.
            ++k;
            if (k > steps) {
                a.GFTSI /= FLOW_CUT;
                a.ZDTUC = 0.0;
                restart = true;
                break;
            }
            // 6. The first step starts at the inlet.
            if (k == 1) {
                Ta1 = Ta2 = Ta_start;
                P1 = a.PSTSI;
                P2 = a.PSTSI + ZDTUS * g1;
                h1 = h2 = a.SHTSI;
                U2 = U1;
                g2 = g1;
                ZDTUS = q.ZDTUSQ;
            }
            int64_t shortenings = 0;
            NodeValues end;
            while (true) {
                // 7-8. Area and first balance.
                ARTUS = PI_DESIGN * q.DITUEQ(1) * ZDTUS;
                balance_step();
                if (IERFTL != IERFTL_DONE) return;
                // 9. The end state.
                IERFTL = node(P2, h2, Ta2, k, end);
                if (IERFTL != IERFTL_DONE) return;
                U2 = end.U, g2 = end.g, Tt2 = end.T, x2 = end.x;
                // 10. The pressure with the end gradient, and the step again.
                P2 = P1 + 0.5 * ZDTUS * (g1 + g2);
                IERFTL = node(P2, h2, Ta2, k, end);
                if (IERFTL != IERFTL_DONE) return;
                U2 = end.U, g2 = end.g, Tt2 = end.T, x2 = end.x;
                balance_step();
                if (IERFTL != IERFTL_DONE) return;
                // 11. Past the outlet enthalpy: shorten the step to meet it and repeat it. A step that
                // moves no enthalpy contributes nothing; a step shortened 20 times is taken as it is.
                const double R = (a.SHTSO - h2) / std::fabs(a.SHTSO - a.SHTSI);
                const bool past = (a.TTTSI > a.TTARI && R > 0.001) || (a.TTTSI < a.TTARI && R < -0.001);
                if (past && shortenings < DESIGN_SHORTENING_LIMIT) {
                    ++shortenings;
                    shortened = true;
                    if (h2 == h1) {
                        ZDTUS = 0.0;
                        finished = true;
                        break;
                    }
                    ZDTUS *= (a.SHTSO - h1) / (h2 - h1);
                    continue;
                }
                // 12. At the outlet.
                if (std::fabs(R) <= 0.001 || past) finished = true;
                break;
            }
            // 13. The end state once more.
            node(P2, h2, Ta2, k, end);
            // 14. Length so far.
            a.ZDTUC = static_cast<double>(k) * q.ZDTUSQ;
            if (shortened) {
                a.ZDTUC = static_cast<double>(k - 1) * q.ZDTUSQ + ZDTUS;
                shortened = false;
            }
            // 15. A pressure below half the allowed outlet pressure.
            P2 = P1 + 0.5 * ZDTUS * (g1 + g2);
            if (P2 < 0.5 * a.PSTSO) {
                a.GFTSI /= FLOW_CUT;
                for (int64_t i = 1; i <= 3; ++i) a.ZDTDL(i) /= TARGET_CUT;
                a.ZDTUC = 0.0;
                restart = true;
                break;
            }
            // 16. Row k.
            node(P2, h2, Ta2, k, end);
            U2 = end.U, g2 = end.g, Tt2 = end.T, x2 = end.x;
            write_row(k, P2, Tt2, x2, U2, g2, Ta2, h2);
            // The step heat transfer writes its tube-end entry (Pa, K) into row 0 at every call of
            // node 1; row 0 keeps the inlet state in the design's units.
            if (k == 1) {
                table(0, STEP_COLUMN_PRESSURE) = a.PSTSI / BAR;
                table(0, STEP_COLUMN_TUBE_TEMPERATURE) = inlet.T - KELVIN;
                table(0, 12) = inlet.x;
            }
            // 17. Temperature pinch.
            if (!co_current && std::fabs(Tt2 - Ta2) < std::fabs(a.TTTSO - a.TTARI) / 10.0) {
                if (!a.run_flag) {
                    a.restart_request = true;
                    return;
                }
                a.GFTSI /= FLOW_CUT;
                for (int64_t i = 1; i <= 3; ++i) a.ZDTDL(i) /= TARGET_CUT;
                a.ZDTUC = 0.0;
                restart = true;
                break;
            }
            // 18. The end of this step starts the next.
            P1 = P2, Ta1 = Ta2, h1 = h2, U1 = U2, g1 = g2, hb1 = end.hb, hd1 = end.hd;
        }
        if (restart) continue;
        // 20. The accepted band.
        if (a.ZDTUC < a.ZDTDL(3) || a.ZDTUC > a.ZDTDL(2)) {
            a.GFTSI *= a.ZDTDL(1) / a.ZDTUC;
            continue;
        }
        break;
    }

    // 21-22. Accepted: inlet flux and velocity, the report and the means.
    const double velocity = a.GFTSI / (a.GDTSI * QUARTER_PI_DESIGN * q.DITUIQ(1) * q.DITUIQ(1));
    a.GXTS = velocity * a.GDTSI;
    WRTDES(c, table, extras, a.GXTS, k, velocity, a.ZDTUC, q.ZDTUSQ, ZDTUS, a.ILEN, a.means);

    // 23. Output trace.
    if (trace) {
        trace_line(Line().X(1).A("S/R MDTPGF - OUTPUT DATA"));
        trace_line(Line().A("      GFTSI       GXTS      HTTDC     PGTSAV").A("      ZDTUC     IERFTL"));
        trace_line(Line().P(1).E(11, 4, a.GFTSI).E(11, 4, a.GXTS).E(11, 4, a.means.HTTDC).E(11, 4, a.means.PGTSAV)
                       .E(11, 4, a.ZDTUC).I(11, IERFTL));
    }
}

}  // namespace wymo
