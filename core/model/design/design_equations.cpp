// The design equations of a design case (MDTPER) and the weighted straight-line fit behind them.
#include "core/model/design/design_equations.h"

#include <cmath>
#include <string>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/model/design/design_equations_blocks.h"
#include "core/model/design/design_march.h"
#include "core/pages/page_control.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/stream_state.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double KELVIN = 273.15;
constexpr double QUARTER_PI_DESIGN = 0.7853975;
constexpr int64_t CO_CURRENT = 2;
constexpr int64_t TEMPERATURE_GIVEN = 1;
constexpr int64_t DESIGN_STEPS = 100;  // steps per tube during the design
constexpr double NOT_GIVEN = 1.0e-5;
constexpr double DEFAULT_LEAST_VELOCITY = 1.0;     // m/s
constexpr double DEFAULT_GREATEST_VELOCITY = 100.0;  // m/s

// The design point of each run (1 longest, 2 shortest, 3 and 4 at one and two thirds between).
constexpr int64_t POINT_OF_RUN[5] = {0, 4, 1, 2, 3};

// The march borrows the bundle's x-side flow, the tubes per row and the steps per tube; they are
// given back however the design ends, so that a failed case does not leave 100 steps per tube to
// an output phase whose tables hold 20.
struct BorrowedWords {
    Core& c;
    double GFARBU;
    int64_t NTURMQ;
    int64_t NTUSPQ;
    explicit BorrowedWords(Core& core)
        : c(core), GFARBU(core.UPUNIT.GFARBU), NTURMQ(core.QGBUND.NTURMQ), NTUSPQ(core.QGTUBE.NTUSPQ) {}
    ~BorrowedWords() {
        c.UPUNIT.GFARBU = GFARBU;
        c.QGBUND.NTURMQ = NTURMQ;
        c.QGTUBE.NTUSPQ = NTUSPQ;
    }
    BorrowedWords(const BorrowedWords&) = delete;
    BorrowedWords& operator=(const BorrowedWords&) = delete;
};

double flash_enthalpy(Core& c, double P, double T_in, double& x) {
    double T = T_in, h = 0.0, dTdh = 0.0;
    x = 0.0;
    STREAM_FLASH(c, 1, 0, FLASH_GIVEN_T, P, T, h, x, dTdh);
    return h;
}

double dry_xside_enthalpy(Core& c, double P, double T_in) {
    double h = 0.0, T = T_in, h_dew = 0.0, T_dew = 0.0;
    XXTHG(c, 0.0, P, h, T, h_dew, T_dew, c.QCNTRL.JPHARQ, TEMPERATURE_GIVEN);
    return h;
}

double phase_density(Core& c, int64_t phase, double T, double P) {
    static constexpr FArray<int64_t, 5> WANTED{1, 0, 1, 0, 0};
    FArray<double, 5> results{};
    STREAM_PROPERTY_LOOKUP(c, 1, 0, phase, T, P, WANTED.flat(), results.flat());
    return results(1);
}

}  // namespace

void WEIGHTED_LINEAR_FIT(int64_t n, ArrayRef<const double> q, ArrayRef<const double> x, ArrayRef<const double> y,
                         ArrayRef<const double> v, LinearFit& fit) {
    if (n < 2) {
        fit.flag = 1;
        fit.a = 0.0;
        fit.b = 0.0;
        return;
    }
    fit.flag = 0;
    double Sxx = 0, Sqx = 0, Sqq = 0, Syq = 0, Syx = 0, Syy = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const double w = 1.0 / v(i);
        Sxx += w * x(i) * x(i);
        Sqx += w * q(i) * x(i);
        Sqq += w * q(i) * q(i);
        Syq += w * y(i) * q(i);
        Syx += w * y(i) * x(i);
        Syy += w * y(i) * y(i);
    }
    double D = Sxx * Sqq - Sqx * Sqx;
    if (std::fabs(D) < 1.0e-20) D = D < 0.0 ? -1.0e-20 : 1.0e-20;
    fit.a = (Sxx * Syq - Sqx * Syx) / D;
    fit.b = (Syx * Sqq - Sqx * Syq) / D;
    if (n == 2) {
        fit.va = fit.vb = fit.cab = fit.s2 = fit.t = 0.0;
        return;
    }
    const double dof = static_cast<double>(n - 2);
    fit.s2 = (Syy - fit.a * Syq - fit.b * Syx) / dof;
    if (fit.s2 < 0.0) fit.s2 = 0.0;
    fit.va = Sxx * fit.s2 / D;
    fit.vb = Sqq * fit.s2 / D;
    fit.cab = -Sqx * fit.s2 / D;
    const double u = 1.0 / dof;
    fit.t = 1.95996 + (2.36 + 3.2 * u) * u + 5.2 * std::pow(u, 3.84);
}

namespace {

// The design's report lines go to the line printer from output level 2 on.
struct DesignPrint {
    Core& c;
    bool on;
    int64_t unit;
    void write(const Line& line) const { c.units.write_line(unit, line.view()); }
    void blank() const { c.units.write_line(unit, ""); }
};

// What one run of the march hands back for its design point.
struct RunResult {
    double GXTS = 0.0;   // tube-side inlet mass flux, kg/(m2 s)
    double ZDTUC = 0.0;  // tube length reached, m
    DesignRunMeans means;
};

// How the four runs of one pass through the design loop ended.
enum class RunsEnd {
    all_done,  // four design points formed
    restart,   // a run asked for a lower x-side outlet temperature
    stopped,   // the case stops (IERFTL says why)
};

// A call starts with no run flagged and no restart asked for.
void clear_run_flags(DESIGN_EQUATIONS_STATE& s) {
    s.run_flags.fill(0);
    s.run_restarts.fill(0);
    s.restart_request = false;
    s.design_loops = 0;
}

// The ends of the design: the tube side from its inlet to the required outlet temperature at the
// inlet pressure less the allowed drop, the x-side from its inlet with its allowed drop.
void set_end_states(const Core& c, DESIGN_EQUATIONS_STATE& s) {
    const QDESGN& d = c.QDESGN;
    s.PSTSI = c.UTSINL.PSTSIU, s.TTTSI = c.UTSINL.TTTSIU;
    s.PSTSO = s.PSTSI - d.PDTDMQ, s.TTTSO = c.UTSOUT.TTTSOU;
    s.PSARI = c.UARINL.PSARIU, s.TTARI = c.UARINL.TTARIU;
    s.PSARO = s.PSARI - d.PDXDBQ;
}

// Only a cooled tube-side stream can be designed. True when the message stops the case.
bool tube_side_heated_stops(Core& c, const DESIGN_EQUATIONS_STATE& s, int64_t& IERFTL) {
    if (s.TTTSO > s.TTTSI) {
        IERFTL = raise_message(c, MSG_DESIGN_HEAT_DIRECTION);
        if (IERFTL == IERFTL_STOP) return true;
    }
    return false;
}

// The first x-side outlet temperature: halfway from the x-side inlet to the tube-side end the
// x-side leaves beside (the tube-side outlet in co-current flow, its inlet otherwise).
void estimate_xside_outlet(const Core& c, DESIGN_EQUATIONS_STATE& s) {
    s.TTARO = c.QGUNIT.JFOTSQ == CO_CURRENT ? 0.5 * (s.TTARI + s.TTTSO) : 0.5 * (s.TTARI + s.TTTSI);
    s.TTARO_first = s.TTARO;
}

// A restart lowers the x-side outlet temperature by a quarter of the outlet approach; a run that
// can go no lower (or has asked too often) is flagged and the outlet temperature goes back to the
// first estimate.
void lower_xside_outlet(DESIGN_EQUATIONS_STATE& s, int64_t asking_run) {
    const double trial = s.TTARO - 0.25 * (s.TTTSO - s.TTARI);
    ++s.run_restarts(asking_run);
    if (trial > s.TTARI + 2.0 && s.run_restarts(asking_run) <= DESIGN_RUN_RESTART_LIMIT) {
        s.TTARO = trial;
    } else {
        s.run_flags(asking_run) = 1;
        s.TTARO = s.TTARO_first;
    }
    s.restart_request = false;
}

// The enthalpies at the four ends; the design takes the x-side dry. Returns the tube-side inlet
// quality, which the inlet density needs.
double set_end_enthalpies(Core& c, DESIGN_EQUATIONS_STATE& s) {
    double x_in = 0.0, x_out = 0.0;
    s.SHTSI = flash_enthalpy(c, s.PSTSI, s.TTTSI, x_in);
    s.SHTSO = flash_enthalpy(c, s.PSTSO, s.TTTSO, x_out);
    s.SHARI = dry_xside_enthalpy(c, s.PSARI, s.TTARI);
    s.SHARO = dry_xside_enthalpy(c, s.PSARO, s.TTARO);
    return x_in;
}

// The ends this pass of the design loop starts from (temperatures in C): after a restart they
// show the lowered x-side outlet temperature.
void report_stream_conditions(const DesignPrint& print, const DESIGN_EQUATIONS_STATE& s) {
    REPORT_PAGE_CONTROL(print.c, 4, 1, 0);
    print.blank();
    print.write(Line().X(1).A("S/R MDTPER - STREAM CONDITIONS "));
    print.write(Line().X(1).A("      TTARI      TTARO      TTTSI      TTTSO").A("      SHTSI      SHTSO     JFOTSQ"));
    print.write(Line().X(1).F(11, 4, s.TTARI - KELVIN).F(11, 4, s.TTARO - KELVIN).F(11, 4, s.TTTSI - KELVIN)
                    .F(11, 4, s.TTTSO - KELVIN).F(11, 0, s.SHTSI).F(11, 0, s.SHTSO).I(11, print.c.QGUNIT.JFOTSQ));
}

// The tube-side inlet density, homogeneous for a two-phase inlet of quality x_in.
void set_inlet_density(Core& c, DESIGN_EQUATIONS_STATE& s, double x_in) {
    const double rho_l = phase_density(c, PHASE_LIQUID, s.TTTSI, s.PSTSI);
    const double rho_v = phase_density(c, PHASE_VAPOUR, s.TTTSI, s.PSTSI);
    if (x_in <= 0.0) {
        s.GDTSI = rho_l;
    } else if (x_in >= 1.0) {
        s.GDTSI = rho_v;
    } else {
        s.GDTSI = 1.0 / (x_in / rho_v + (1.0 - x_in) / rho_l);
    }
    c.UDESGN.GDTDIU = s.GDTSI;
}

// The target, largest and smallest accepted lengths of a run: run 1 at the longest tube the user
// allows, run 2 at the shortest, runs 3 and 4 at one and two thirds between the lengths runs 2
// and 1 reached. A flagged run keeps the targets it had. Without a step length of its own the
// design takes one that puts the target at 80 % of the steps.
void set_run_targets(Core& c, DESIGN_EQUATIONS_STATE& s, int64_t run) {
    const QDESGN& d = c.QDESGN;
    const UDESGN& out = c.UDESGN;
    QGTUBE& tube = c.QGTUBE;
    FArray<double, 3>& Z = s.ZDTDL;
    const bool flagged = s.run_flags(run) != 0;
    auto targets = [&](double target, double upper, double lower) {
        if (flagged) return;
        Z(1) = target, Z(2) = upper * target, Z(3) = lower * target;
    };
    const double L_short = out.ZDTDLU(1), L_long = out.ZDTDLU(4);
    switch (run) {
    case 1: targets(static_cast<double>(d.NTDPMQ) * d.ZDTDMQ, 1.2, 0.9); break;
    case 2: targets(static_cast<double>(d.NTDPNQ) * d.ZDTDNQ, 1.1, 0.8); break;
    case 3: targets(L_short + (L_long - L_short) / 3.0, 1.1, 0.9); break;
    default: targets(L_short + 2.0 * (L_long - L_short) / 3.0, 1.1, 0.9); break;
    }
    if (tube.ZDTUSQ == 0.0) tube.ZDTUSQ = Z(1) / (0.8 * static_cast<double>(tube.NTUSPQ));
}

// The flow per tube a run starts from: run 1 at the mean of the velocity limits (from the
// momentum-flux limits, else 1 and 100 m/s); the later runs scale the flow of the run before by
// their target over the length it reached. True when a message stops the case.
bool set_run_flow(Core& c, DESIGN_EQUATIONS_STATE& s, int64_t run, int64_t& IERFTL) {
    QDESGN& d = c.QDESGN;
    const UDESGN& out = c.UDESGN;
    const FArray<double, 3>& Z = s.ZDTDL;
    const double L_short = out.ZDTDLU(1), L_long = out.ZDTDLU(4);
    switch (run) {
    case 1: {
        if (d.VUTDNQ < NOT_GIVEN)
            d.VUTDNQ = d.WXTDNQ > NOT_GIVEN ? std::sqrt(d.WXTDNQ / s.GDTSI) : DEFAULT_LEAST_VELOCITY;
        if (d.VUTDMQ < NOT_GIVEN)
            d.VUTDMQ = d.WXTDMQ > NOT_GIVEN ? std::sqrt(d.WXTDMQ / s.GDTSI) : DEFAULT_GREATEST_VELOCITY;
        const QGTUBE& tube = c.QGTUBE;
        s.GFTSI = s.GDTSI * 0.5 * (d.VUTDNQ + d.VUTDMQ) * QUARTER_PI_DESIGN * tube.DITUIQ(1) * tube.DITUIQ(1);
        c.QGBUND.NTURMQ = 1;
        break;
    }
    case 2:
        // The longest design already falls short of the shortest length allowed: every longer
        // tube would exceed the allowed tube-side drop.
        if (L_long < 1.2 * Z(1)) {
            IERFTL = raise_message(c, MSG_ALL_DESIGNS_TUBE_DROP_HIGH, {{1, d.PDTDMQ, UK_PRESSURE_DIFFERENCE}}, {},
                                   MessageLayout{2, c.QCNTRL.JUNOPQ});
            if (IERFTL == IERFTL_STOP) return true;
        }
        s.GFTSI *= Z(1) / L_long;
        break;
    case 3: s.GFTSI *= Z(1) / L_short; break;
    default: s.GFTSI *= Z(1) / out.ZDTDLU(2); break;
    }
    return false;
}

// The tube-length march of one run from the design's end states; it may ask for a restart
// (s.restart_request) instead of ending with a length.
void march_run(Core& c, DESIGN_EQUATIONS_STATE& s, int64_t run, RunResult& r, int64_t& IERFTL) {
    MDTPGF(c,
           {.GDTSI = s.GDTSI,
            .PSARI = s.PSARI,
            .PSARO = s.PSARO,
            .PSTSI = s.PSTSI,
            .PSTSO = s.PSTSO,
            .SHARI = s.SHARI,
            .SHARO = s.SHARO,
            .SHTSI = s.SHTSI,
            .SHTSO = s.SHTSO,
            .TTARI = s.TTARI,
            .TTARO = s.TTARO,
            .TTTSI = s.TTTSI,
            .TTTSO = s.TTTSO,
            .ZDTDL = s.ZDTDL,
            .ILEN = run,
            .GFTSI = s.GFTSI,
            .GXTS = r.GXTS,
            .means = r.means,
            .ZDTUC = r.ZDTUC,
            .run_flag = s.run_flags(run) != 0,
            .restart_request = s.restart_request},
           IERFTL);
}

// A run's design point, stored by increasing tube length.
void keep_design_point(Core& c, DESIGN_EQUATIONS_STATE& s, int64_t run, const RunResult& r) {
    UDESGN& out = c.UDESGN;
    const int64_t i = POINT_OF_RUN[run];
    out.HTTDCU(i) = r.means.HTTDC;
    out.GXTDFU(i) = r.GXTS;
    out.PGTDLU(i) = r.means.PGTSAV;
    out.ZDTDLU(i) = r.ZDTUC;
    s.HUTXOU(i) = r.means.overall;
    s.HUTXLU(i) = r.means.liquid_only;
    s.HUTXVU(i) = r.means.vapour_only;
    s.HUTXTU(i) = r.means.two_phase;
}

// The four runs in their order; a run asking for a restart ends the pass and names itself in
// asking_run.
RunsEnd run_four_designs(Core& c, DESIGN_EQUATIONS_STATE& s, int64_t& asking_run, int64_t& IERFTL) {
    for (int64_t run = 1; run <= 4; ++run) {
        set_run_targets(c, s, run);
        if (set_run_flow(c, s, run, IERFTL)) return RunsEnd::stopped;
        RunResult r;
        march_run(c, s, run, r, IERFTL);
        if (IERFTL != IERFTL_DONE) return RunsEnd::stopped;
        if (s.restart_request) {
            asking_run = run;
            return RunsEnd::restart;
        }
        keep_design_point(c, s, run, r);
    }
    return RunsEnd::all_done;
}

// The pressure-gradient and coefficient equations as power laws of the mass flux, fitted on the
// logarithms of the four points. Both give magnitudes: the pressure-gradient equation gives the
// gradient's size whether the pressure falls (all four negative) or rises (all positive). Mixed
// signs (loss and recovery in one design) stop the case; no fit is then made on points whose data
// were never formed. True when the equations were fitted.
bool fit_design_equations(Core& c, int64_t& IERFTL) {
    UDESGN& out = c.UDESGN;
    bool all_negative = true, all_positive = true;
    for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
        all_negative = all_negative && out.PGTDLU(i) < 0.0;
        all_positive = all_positive && out.PGTDLU(i) > 0.0;
    }
    if (!all_negative && !all_positive) {
        IERFTL = raise_message(c, MSG_DESIGN_LOSS_AND_RECOVERY);
        out.CITDPU = out.CKTDPU = out.CITDHU = out.CKTDHU = 0.0;
        return false;
    }
    FArray<double, DESIGN_POINTS> q{}, x{}, y_p{}, y_h{}, v{};
    for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
        q(i) = 1.0;
        x(i) = std::log10(out.GXTDFU(i));
        y_p(i) = std::log10(std::fabs(out.PGTDLU(i)));
        y_h(i) = std::log10(out.HTTDCU(i));
        v(i) = 1.0;
    }
    LinearFit pressure, heat;
    WEIGHTED_LINEAR_FIT(DESIGN_POINTS, q.flat(), x.flat(), y_p.flat(), v.flat(), pressure);
    out.CITDPU = pressure.b;
    out.CKTDPU = std::pow(10.0, pressure.a);
    WEIGHTED_LINEAR_FIT(DESIGN_POINTS, q.flat(), x.flat(), y_h.flat(), v.flat(), heat);
    out.CITDHU = heat.b;
    out.CKTDHU = std::pow(10.0, heat.a);
    return true;
}

// The equations and the four points against them.
void report_design_equations(const DesignPrint& print, const UDESGN& out) {
    REPORT_PAGE_CONTROL(print.c, 10, 1, 0);
    print.blank();
    print.write(Line().X(1).A("S/R MDTPER - DESIGN EQUATIONS "));
    print.write(Line().X(1).A(" PGT = ").E(11, 4, out.CKTDPU).A(" * GXTDFU(I)**").E(11, 4, out.CITDPU));
    print.write(Line().X(1).A(" HTT = ").E(11, 4, out.CKTDHU).A(" * GXTDFU(I)**").E(11, 4, out.CITDHU));
    print.blank();
    print.write(Line().X(1).A("       GXTDFU       PGTDLU          PGT").A("       HTTDCU          HTT"));
    for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
        const double G = out.GXTDFU(i);
        print.write(Line().X(1).P(1).E(13, 4, G).E(13, 4, out.PGTDLU(i)).E(13, 4, out.CKTDPU * std::pow(G, out.CITDPU))
                        .E(13, 4, out.HTTDCU(i)).E(13, 4, out.CKTDHU * std::pow(G, out.CITDHU)));
    }
}

// The mean ratios of the liquid, two-phase and vapour coefficients to the overall one over the
// four points (a point without an overall coefficient adds nothing).
void form_coefficient_ratios(const DESIGN_EQUATIONS_STATE& s, UDESGN& out) {
    auto mean_ratio = [&](const FArray<double, DESIGN_POINTS>& part) {
        double sum = 0.0;
        for (int64_t i = 1; i <= DESIGN_POINTS; ++i)
            if (s.HUTXOU(i) != 0.0) sum += part(i) / s.HUTXOU(i);
        return 0.25 * sum;
    };
    out.RTTXLU = mean_ratio(s.HUTXLU);
    out.RTTXTU = mean_ratio(s.HUTXTU);
    out.RTTXVU = mean_ratio(s.HUTXVU);
}

// The four points' mean coefficients by phase and the ratios formed from them.
void report_coefficients(const DesignPrint& print, const DESIGN_EQUATIONS_STATE& s, const UDESGN& out) {
    REPORT_PAGE_CONTROL(print.c, 11, 1, 0);
    print.blank();
    for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
        const std::string n = std::to_string(i);
        print.write(Line().X(1).A("  HUTXLU(" + n + ")  HUTXTU(" + n + ")  HUTXVU(" + n + ")  HUTXOU(" + n + ")"));
        print.write(
            Line().X(1).F(11, 4, s.HUTXLU(i)).F(11, 4, s.HUTXTU(i)).F(11, 4, s.HUTXVU(i)).F(11, 4, s.HUTXOU(i)));
    }
    print.write(Line().X(1).A("     RTTXLU     RTTXTU     RTTXVU"));
    print.write(Line().X(1).F(11, 4, out.RTTXLU).F(11, 4, out.RTTXTU).F(11, 4, out.RTTXVU));
}

}  // namespace

// The design loop runs the four runs until none asks for a restart; each restart lowers the
// x-side outlet temperature or flags the run asking, and a flagged run lowers its flow instead of
// asking again, so the loop ends. The borrowed words go back as the guard ends.
void MDTPER(Core& c, int64_t& IERFTL) {
    DESIGN_EQUATIONS_STATE& s = c.DESIGN_EQUATIONS_STATE;
    const DesignPrint print{c, c.QDVICE.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER, c.QDVICE.MLNPRQ};

    clear_run_flags(s);
    const BorrowedWords borrowed(c);
    c.QGTUBE.NTUSPQ = DESIGN_STEPS;
    set_end_states(c, s);
    if (tube_side_heated_stops(c, s, IERFTL)) return;
    estimate_xside_outlet(c, s);

    int64_t asking_run = 0;
    RunsEnd runs = RunsEnd::restart;
    while (runs == RunsEnd::restart) {
        ++s.design_loops;
        if (s.restart_request) lower_xside_outlet(s, asking_run);
        const double x_in = set_end_enthalpies(c, s);
        if (print.on) report_stream_conditions(print, s);
        set_inlet_density(c, s, x_in);
        runs = run_four_designs(c, s, asking_run, IERFTL);
        if (runs == RunsEnd::stopped) return;
    }

    const bool fitted = fit_design_equations(c, IERFTL);
    if (fitted && print.on) report_design_equations(print, c.UDESGN);
    form_coefficient_ratios(s, c.UDESGN);
    if (print.on) report_coefficients(print, s, c.UDESGN);
}

}  // namespace wymo
