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
#include "data/message_names.h"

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

namespace {

// How one march from the tube-side inlet ended.
enum class MarchEnd {
    accepted,        // a length inside the accepted band
    again,           // the flow (and perhaps the targets) changed: march again
    restart_asked,   // a pinch without the run flag: the caller lowers its x-side outlet temperature
    stopped,         // the case stops (IERFTL says why)
};

// How one step of the march ended.
enum class StepEnd {
    next,            // the step is in the table; the next one follows
    at_outlet,       // the step reached the outlet enthalpy
    again,           // the flow changed: the march starts again
    restart_asked,
    stopped,
};

// One design run's march along the tube: the run's arguments, the march's tables and the two ends
// of the step in hand (end 1 its start, end 2 its end). The step length is kept from march to
// march: the first step of a new march estimates its end pressure with the last one.
class DesignMarch {
public:
    DesignMarch(Core& c, const DesignRunArgs& a, int64_t& IERFTL)
        : c_(c),
          a_(a),
          IERFTL_(IERFTL),
          s_(c.DESIGN_MARCH_STATE),
          table_(s_.DTWRDT),
          extras_(s_.DESIGN_STEP_EXTRAS),
          q_(c.QGTUBE),
          steps_(q_.NTUSPQ),
          co_current_(c.QGUNIT.JFOTSQ == CO_CURRENT),
          monitor_(c.QDVICE.MONTRQ),
          ZDTUS_(q_.ZDTUSQ) {}

    bool tracing() const { return c_.QMONTR.JMNTRQ(23) == 1; }
    void trace_input();
    bool equal_xside_enthalpies_stop();
    MarchEnd march();
    void report_accepted_run();
    void trace_output();

private:
    bool start_limit_stops();
    void start_at_inlet();
    StepEnd take_step();
    void start_first_step();
    bool balance_to_outlet(NodeValues& end, bool& at_outlet, bool& shortened);
    bool evaluate_step(NodeValues& end);
    void set_length_reached(bool shortened);
    void write_step_row(NodeValues& end);
    bool pinched() const;
    void lower_flow(bool targets_too);
    MarchEnd accept_or_rescale();

    int64_t node(double P, double h, double T_a, int64_t at, NodeValues& v);
    void balance_step();
    void write_row(int64_t row, double P, double T_t, double x, double U, double g, double T_a, double h);
    void take_end(const NodeValues& end) { U2_ = end.U, g2_ = end.g, Tt2_ = end.T, x2_ = end.x; }
    void trace_line(const Line& line) { c_.units.write_line(monitor_, line.view()); }

    Core& c_;
    const DesignRunArgs& a_;
    int64_t& IERFTL_;
    DESIGN_MARCH_STATE& s_;
    StepTable& table_;
    DesignStepExtras& extras_;
    const QGTUBE& q_;
    const int64_t steps_;
    const bool co_current_;
    const int64_t monitor_;  // unit of the trace

    double ZDTUS_;                 // length of the step in hand, m
    double ARTUS_ = 0.0;           // its outside area, m2
    double m_a_ = 0.0;             // x-side flow per tube, kg/s
    double Pa_ = 0.0;              // x-side pressure, Pa
    double Ta_start_ = 0.0;        // x-side temperature at the tube-side inlet, K
    NodeValues inlet_;             // the step heat transfer at the inlet
    double P1_ = 0, P2_ = 0, Ta1_ = 0, Ta2_ = 0, h1_ = 0, h2_ = 0, U1_ = 0, U2_ = 0, g1_ = 0, g2_ = 0;
    double hb1_ = 0, hd1_ = 0;     // bubble and dew enthalpies at end 1, J/kg
    double Tt2_ = 0, x2_ = 0;      // tube-side temperature (K) and quality at end 2
};

// Two headings per line and the values under them.
void DesignMarch::trace_input() {
    const DesignRunArgs& a = a_;
    trace_line(Line().X(1).A("S/R MDTPGF - INPUT DATA"));
    trace_line(Line().A("      GDTSI      PSARI      PSARO      PSTSI").A("      PSTSO      SHARI      SHARO"));
    trace_line(Line().P(1).E(11, 4, a.GDTSI).E(11, 4, a.PSARI).E(11, 4, a.PSARO).E(11, 4, a.PSTSI)
                   .E(11, 4, a.PSTSO).E(11, 4, a.SHARI).E(11, 4, a.SHARO));
    trace_line(Line().A("      SHTSI      SHTSO      TTARI      TTARO").A("      TTTSI   ZDTDL(1)   ZDTDL(2)"));
    trace_line(Line().P(1).E(11, 4, a.SHTSI).E(11, 4, a.SHTSO).E(11, 4, a.TTARI).E(11, 4, a.TTARO)
                   .E(11, 4, a.TTTSI).E(11, 4, a.ZDTDL(1)).E(11, 4, a.ZDTDL(2)));
    trace_line(Line().A("   ZDTDL(3)       ILEN      GFTSI     NTUSPQ").A("  DITUEQ(1)     ZDTUSQ     JFOTSQ"));
    trace_line(Line().P(1).E(11, 4, a.ZDTDL(3)).I(11, a.ILEN).E(11, 4, a.GFTSI).I(11, steps_)
                   .E(11, 4, q_.DITUEQ(1)).E(11, 4, q_.ZDTUSQ).I(11, c_.QGUNIT.JFOTSQ));
}

// The counters start; with no x-side enthalpy change no x-side flow can take the duty.
// True when the case stops.
bool DesignMarch::equal_xside_enthalpies_stop() {
    s_.restarts = 1;
    a_.ZDTUC = 0.0;
    a_.restart_request = false;
    if (a_.SHARO == a_.SHARI) {
        IERFTL_ = raise_message_as_stop(c_, MSG_DESIGN_HEAT_DIRECTION);
        return true;
    }
    return false;
}

// The step heat transfer at a node: tube side (P, h), x-side (Pa, T_a). It also writes the step
// length it used into the march's step length. Returns its status.
int64_t DesignMarch::node(double P, double h, double T_a, int64_t at, NodeValues& v) {
    double GFARS = 0, GXALL = 0, PGTSA = 0, PGTSF = 0, PGTSG = 0, SHARD = 0, SHARL = 0, TTARW = 0, TTFNF = 0,
           TTFNT = 0, TTTSF = 0, TTTSW = 0, TTTUM = 0;
    int64_t JQDTS = 0;
    int64_t status = 2;
    double ARTUS_node = 0.0;  // the march keeps its own step area
    QACALC(c_,
           {.GFTSR = a_.GFTSI, .GHARL = 0.0, .GXARL = 1.0, .PSARL = Pa_, .PSTSL = P, .SHTSL = h, .TTARL = T_a,
            .ARTUS = ARTUS_node, .STEP_TABLE = table_, .GFARS = GFARS, .GXALL = GXALL, .HUARB = v.U,
            .JWTUSP = s_.JWTUSP.flat(), .PGTSA = PGTSA, .PGTSF = PGTSF, .PGTSG = PGTSG, .PGTSL = v.g,
            .SHARD = SHARD, .SHARL = SHARL, .SHTSB = v.hb, .SHTSD = v.hd, .TTARW = TTARW, .TTFNF = TTFNF,
            .TTFNT = TTFNT, .TTTSF = TTTSF, .TTTSL = v.T, .TTTSW = TTTSW, .TTTUM = TTTUM, .XGTSL = v.x,
            .ZDTUS = ZDTUS_, .JCNVG = 1, .JDTSW = 1, .JITMX = 1, .JQDTS = JQDTS, .KTSPS = 1, .KTUDS = 1,
            .KTUGM = 1, .KTUGT = 1, .KTURW = 1, .KTUSP = at, .KTUSPI = 1, .KTUSPO = steps_, .JXGTSW = 1},
           status);
    return status;
}

// The balance of the step in hand between its start and end estimates (dry x-side).
void DesignMarch::balance_step() {
    DESIGN_STEP_BALANCE(c_,
                        {.A = ARTUS_,
                         .m_a = m_a_,
                         .m_t = a_.GFTSI,
                         .w1 = 0.0,
                         .w2 = 0.0,
                         .U1 = U1_,
                         .U2 = U2_,
                         .Pa = Pa_,
                         .P1 = P1_,
                         .P2 = P2_,
                         .hb = hb1_,
                         .hd = hd1_,
                         .h1 = h1_,
                         .Ta1 = Ta1_,
                         .h2 = h2_,
                         .Ta2 = Ta2_,
                         .table = table_,
                         .JPHARQ = c_.QCNTRL.JPHARQ,
                         .JPHTSQ = c_.QCNTRL.JPHTSQ,
                         .k = s_.k},
                        IERFTL_);
}

// A node's row of the two tables, in the design report's units (bar, C).
void DesignMarch::write_row(int64_t row, double P, double T_t, double x, double U, double g, double T_a, double h) {
    table_(row, STEP_COLUMN_PRESSURE) = P / BAR;
    table_(row, STEP_COLUMN_TUBE_TEMPERATURE) = T_t - KELVIN;
    table_(row, 12) = x;
    table_(row, 0) = m_a_;
    table_(row, 6) = U;
    table_(row, STEP_COLUMN_XSIDE_DROP) = Pa_ / BAR;
    extras_(row, EXTRA_GRADIENT) = g;
    extras_(row, EXTRA_LIQUID_FLOW) = (1.0 - x) * a_.GFTSI;
    extras_(row, EXTRA_VAPOUR_FLOW) = x * a_.GFTSI;
    extras_(row, EXTRA_X_TEMPERATURE) = T_a - KELVIN;
    extras_(row, EXTRA_ENTHALPY) = h;
}

// One march from the inlet, step by step until the outlet enthalpy or a reason to start again.
MarchEnd DesignMarch::march() {
    if (start_limit_stops()) return MarchEnd::stopped;
    start_at_inlet();
    StepEnd step = StepEnd::next;
    while (step == StepEnd::next) step = take_step();
    switch (step) {
    case StepEnd::at_outlet: return accept_or_rescale();
    case StepEnd::again: return MarchEnd::again;
    case StepEnd::restart_asked: return MarchEnd::restart_asked;
    default: return MarchEnd::stopped;
    }
}

// Counts the start; the 40th start of a march raises 3515. True when that stops the case.
bool DesignMarch::start_limit_stops() {
    ++s_.restarts;
    if (s_.restarts > DESIGN_MARCH_STARTS) {
        IERFTL_ = raise_message(c_, MSG_DESIGN_LENGTH_LOOP_LIMIT, {}, {{1, s_.restarts}},
                                MessageLayout{1, c_.QCNTRL.JUNOPQ});
        if (IERFTL_ == IERFTL_STOP) return true;
    }
    return false;
}

// The x-side flow that takes the duty from its inlet to its outlet enthalpy, the x-side state at
// the tube-side inlet (its inlet in co-current flow, its outlet otherwise) and row 0.
void DesignMarch::start_at_inlet() {
    const DesignRunArgs& a = a_;
    m_a_ = a.GFTSI * (a.SHTSI - a.SHTSO) / (a.SHARO - a.SHARI);
    c_.UPUNIT.GFARBU = m_a_ * static_cast<double>(steps_);
    Ta_start_ = co_current_ ? a.TTARI : a.TTARO;
    const double Pa_start = co_current_ ? a.PSARI : a.PSARO;
    Pa_ = Pa_start;
    s_.k = 0;
    ARTUS_ = PI_DESIGN * q_.DITUEQ(1) * q_.ZDTUSQ;
    inlet_ = NodeValues{};
    node(a.PSTSI, a.SHTSI, Ta_start_, 1, inlet_);
    U1_ = inlet_.U, g1_ = inlet_.g, hb1_ = inlet_.hb, hd1_ = inlet_.hd;
    write_row(0, a.PSTSI, inlet_.T, inlet_.x, U1_, g1_, Ta_start_, a.SHTSI);
}

// One step: balanced to the outlet enthalpy if it passes it, its length added, its row written;
// a table too short, a pressure below half the allowed outlet pressure or a pinch ends the march.
StepEnd DesignMarch::take_step() {
    int64_t& k = s_.k;
    ++k;
    if (k > steps_) {
        lower_flow(false);
        return StepEnd::again;
    }
    if (k == 1) start_first_step();
    bool at_outlet = false, shortened = false;
    NodeValues end;
    if (!balance_to_outlet(end, at_outlet, shortened)) return StepEnd::stopped;
    node(P2_, h2_, Ta2_, k, end);
    set_length_reached(shortened);
    P2_ = P1_ + 0.5 * ZDTUS_ * (g1_ + g2_);
    if (P2_ < 0.5 * a_.PSTSO) {
        lower_flow(true);
        return StepEnd::again;
    }
    write_step_row(end);
    if (pinched()) {
        if (!a_.run_flag) {
            a_.restart_request = true;
            return StepEnd::restart_asked;
        }
        lower_flow(true);
        return StepEnd::again;
    }
    // The end of this step starts the next.
    P1_ = P2_, Ta1_ = Ta2_, h1_ = h2_, U1_ = U2_, g1_ = g2_, hb1_ = end.hb, hd1_ = end.hd;
    return at_outlet ? StepEnd::at_outlet : StepEnd::next;
}

// The first step starts with both ends at the inlet; its end pressure is estimated with the step
// length the last march ended on, then the step length goes back to the given one.
void DesignMarch::start_first_step() {
    Ta1_ = Ta2_ = Ta_start_;
    P1_ = a_.PSTSI;
    P2_ = a_.PSTSI + ZDTUS_ * g1_;
    h1_ = h2_ = a_.SHTSI;
    U2_ = U1_;
    g2_ = g1_;
    ZDTUS_ = q_.ZDTUSQ;
}

// The step in hand, repeated shorter while it passes the outlet enthalpy: each repeat shortens it
// to meet the outlet; a step that moves no enthalpy contributes nothing; a step shortened 20 times
// is taken as it is. at_outlet when the step ends at (or past) the outlet. False when the case
// stops.
bool DesignMarch::balance_to_outlet(NodeValues& end, bool& at_outlet, bool& shortened) {
    const DesignRunArgs& a = a_;
    int64_t shortenings = 0;
    bool repeat = true;
    while (repeat) {
        if (!evaluate_step(end)) return false;
        const double R = (a.SHTSO - h2_) / std::fabs(a.SHTSO - a.SHTSI);
        const bool past = (a.TTTSI > a.TTARI && R > 0.001) || (a.TTTSI < a.TTARI && R < -0.001);
        repeat = past && shortenings < DESIGN_SHORTENING_LIMIT;
        if (repeat) {
            ++shortenings;
            shortened = true;
            if (h2_ == h1_) {
                ZDTUS_ = 0.0;
                at_outlet = true;
                return true;
            }
            ZDTUS_ *= (a.SHTSO - h1_) / (h2_ - h1_);
        } else if (std::fabs(R) <= 0.001 || past) {
            at_outlet = true;
        }
    }
    return true;
}

// The step's area and first balance, the end state, the end pressure with the end gradient, and
// the balance again. False when the case stops.
bool DesignMarch::evaluate_step(NodeValues& end) {
    const int64_t k = s_.k;
    ARTUS_ = PI_DESIGN * q_.DITUEQ(1) * ZDTUS_;
    balance_step();
    if (IERFTL_ != IERFTL_DONE) return false;
    IERFTL_ = node(P2_, h2_, Ta2_, k, end);
    if (IERFTL_ != IERFTL_DONE) return false;
    take_end(end);
    P2_ = P1_ + 0.5 * ZDTUS_ * (g1_ + g2_);
    IERFTL_ = node(P2_, h2_, Ta2_, k, end);
    if (IERFTL_ != IERFTL_DONE) return false;
    take_end(end);
    balance_step();
    return IERFTL_ == IERFTL_DONE;
}

// The tube length so far: whole steps, the last one as shortened.
void DesignMarch::set_length_reached(bool shortened) {
    const int64_t k = s_.k;
    a_.ZDTUC = static_cast<double>(k) * q_.ZDTUSQ;
    if (shortened) a_.ZDTUC = static_cast<double>(k - 1) * q_.ZDTUSQ + ZDTUS_;
}

// Row k from the end state at the step's end pressure. The step heat transfer writes its tube-end
// entry (Pa, K) into row 0 at every call of node 1; row 0 keeps the inlet state in the design's
// units.
void DesignMarch::write_step_row(NodeValues& end) {
    const int64_t k = s_.k;
    node(P2_, h2_, Ta2_, k, end);
    take_end(end);
    write_row(k, P2_, Tt2_, x2_, U2_, g2_, Ta2_, h2_);
    if (k == 1) {
        table_(0, STEP_COLUMN_PRESSURE) = a_.PSTSI / BAR;
        table_(0, STEP_COLUMN_TUBE_TEMPERATURE) = inlet_.T - KELVIN;
        table_(0, 12) = inlet_.x;
    }
}

// A temperature pinch in counter-current flow: the two sides closer than a tenth of the approach
// at the tube-side outlet.
bool DesignMarch::pinched() const {
    return !co_current_ && std::fabs(Tt2_ - Ta2_) < std::fabs(a_.TTTSO - a_.TTARI) / 10.0;
}

// A march that cannot finish lowers the flow per tube, and after a pressure or pinch failure the
// target lengths too, and starts again.
void DesignMarch::lower_flow(bool targets_too) {
    a_.GFTSI /= FLOW_CUT;
    if (targets_too)
        for (int64_t i = 1; i <= 3; ++i) a_.ZDTDL(i) /= TARGET_CUT;
    a_.ZDTUC = 0.0;
}

// A length outside the accepted band scales the flow by target over length and marches again.
MarchEnd DesignMarch::accept_or_rescale() {
    if (a_.ZDTUC < a_.ZDTDL(3) || a_.ZDTUC > a_.ZDTDL(2)) {
        a_.GFTSI *= a_.ZDTDL(1) / a_.ZDTUC;
        return MarchEnd::again;
    }
    return MarchEnd::accepted;
}

// The accepted run's inlet flux and velocity, its report and its means.
void DesignMarch::report_accepted_run() {
    const double velocity = a_.GFTSI / (a_.GDTSI * QUARTER_PI_DESIGN * q_.DITUIQ(1) * q_.DITUIQ(1));
    a_.GXTS = velocity * a_.GDTSI;
    WRTDES(c_, table_, extras_, a_.GXTS, s_.k, velocity, a_.ZDTUC, q_.ZDTUSQ, ZDTUS_, a_.ILEN, a_.means);
}

void DesignMarch::trace_output() {
    trace_line(Line().X(1).A("S/R MDTPGF - OUTPUT DATA"));
    trace_line(Line().A("      GFTSI       GXTS      HTTDC     PGTSAV").A("      ZDTUC     IERFTL"));
    trace_line(Line().P(1).E(11, 4, a_.GFTSI).E(11, 4, a_.GXTS).E(11, 4, a_.means.HTTDC).E(11, 4, a_.means.PGTSAV)
                   .E(11, 4, a_.ZDTUC).I(11, IERFTL_));
}

}  // namespace

// Marches until a march is accepted; every other march lowers or rescales the flow, and the 40th
// start stops the case, so the loop ends. A restart request returns at once, without the report.
void MDTPGF(Core& c, const DesignRunArgs& a, int64_t& IERFTL) {
    DesignMarch m(c, a, IERFTL);
    const bool trace = m.tracing();
    if (trace) m.trace_input();
    if (m.equal_xside_enthalpies_stop()) return;
    MarchEnd end = MarchEnd::again;
    while (end == MarchEnd::again) end = m.march();
    if (end != MarchEnd::accepted) return;
    m.report_accepted_run();
    if (trace) m.trace_output();
}

}  // namespace wymo
