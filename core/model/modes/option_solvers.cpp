#include "core/model/modes/option_solvers.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/model/modes/checking_calculation.h"
#include "core/model/modes/main_calculation.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"
#include "data/message_units.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t FULL_TEST = 1, TRIAL = 2;
constexpr int64_t UNIFORM_INLET = 2;
constexpr int64_t OFF = 2;
constexpr double LOWEST_TEMPERATURE = 33.15;     // K, tube side
constexpr double LOWEST_XSIDE_TEMPERATURE = 173.0;  // K

// One regula-falsi search: the low point, the current point, the high point and the target.
struct Search {
    double xl = 0, rl = 0, x = 0, r = 0, xh = 0, rh = 0, t = 0;
    bool bracketed = false;
};

// The next trial value, or false when the secant has no slope.
bool regula_falsi(Search& s, double& next) {
    auto secant_from_low = [&](double& v) {
        if (s.r == s.rl) return false;
        v = s.xl + (s.x - s.xl) * (s.t - s.rl) / (s.r - s.rl);
        return std::isfinite(v);
    };
    if (!s.bracketed) {
        if (!secant_from_low(next)) return false;
        if (next >= s.x) {
            s.xl = s.x, s.rl = s.r;
        } else {
            s.xh = s.x, s.rh = s.r;
            s.bracketed = true;
        }
        return true;
    }
    if (std::fabs(s.r - s.rl) < std::fabs(s.t - s.rl)) {
        if (s.rh == s.r) return false;
        next = s.xh - (s.xh - s.x) * (s.rh - s.t) / (s.rh - s.r);
        if (!std::isfinite(next)) return false;
        s.xl = s.x, s.rl = s.r;
        return true;
    }
    if (!secant_from_low(next)) return false;
    s.xh = s.x, s.rh = s.r;
    return true;
}

double unit_tube_flow(Core& c, bool with_circuits) {
    double G = c.UTSINL.GFTSIU * static_cast<double>(c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ);
    if (with_circuits) G *= static_cast<double>(c.QGBUND.NRPBNQ);
    return G;
}

double inlet_density(Core& c) {
    double rho = 0, u[7] = {};
    HUMID_AIR_PROPERTIES(c, c.UARINL.GHARIU, c.UARINL.PSARIU, c.UARINL.TTARIU, rho, u[0], u[1], u[2], u[3], u[4],
                         u[5], u[6], c.QCNTRL.JPHARQ);
    return rho;
}

double face_area(Core& c) {
    return c.QGBUND.ACBNFQ * static_cast<double>(c.QGTUBE.NTUSPQ * c.QGBUND.NTURMQ * c.QGUNIT.NBYUNQ *
                                                 c.QGUNIT.NBNBYQ);
}

// The enthalpy of the tube-side stream at the outlet pressure and the temperature T.
double tube_side_enthalpy(Core& c, double T) {
    const int64_t type = c.UARINL.TTARIU > c.UTSINL.TTTSIU ? 1 : -1;
    double h = 0, x = 0, dTdh = 0;
    STREAM_FLASH(c, 1, 0, type, c.UTSOUT.PSTSOU, T, h, x, dTdh);
    return h;
}

// The x-side flow of the unit with the bundle's and the fan's shares. Without fans the fan's
// share is 0 (modes 2 and 7), or the bay's flow (mode 4 and 6).
void put_xside_flow(Core& c, double x, bool bay_flow_without_fans) {
    UPUNIT& u = c.UPUNIT;
    const QGUNIT& g = c.QGUNIT;
    u.GFARUU = x;
    u.GFARBU = x / static_cast<double>(g.NBNBYQ * g.NBYUNQ);
    if (g.NFABYQ > 0) u.GFARFU = x / static_cast<double>(g.NFABYQ * g.NBYUNQ);
    else u.GFARFU = bay_flow_without_fans ? x / static_cast<double>(g.NBYUNQ) : 0.0;
}

void put_tube_flow(Core& c, double x) {
    c.UTSINL.GFTSIU = x;
    c.UTSINL.GFTHIU = c.UTSOUT.GFTHOU = x;
    const int64_t shape = c.QGUNIT.JSHFAQ;
    const bool downwards = c.QTHEAT.JFDTSQ < 0;
    if (shape == FRAME_A) {
        if (downwards) c.UTSINL.GFTHIU = 2.0 * x;
        else c.UTSOUT.GFTHOU = 2.0 * x;
    } else if (shape == FRAME_V) {
        if (downwards) c.UTSOUT.GFTHOU = 2.0 * x;
        else c.UTSINL.GFTHIU = 2.0 * x;
    }
}

int64_t check_tube_temperatures(Core& c, int64_t IERFTL) {
    if (c.UTSINL.TTTSIU < LOWEST_TEMPERATURE)
        IERFTL = raise_message(c, MSG_TUBE_INLET_BELOW_LIMIT, {{1, LOWEST_TEMPERATURE, UK_TEMPERATURE}});
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.UTSOUT.TTTSOU < LOWEST_TEMPERATURE)
        IERFTL = raise_message(c, MSG_TUBE_OUTLET_BELOW_LIMIT, {{1, LOWEST_TEMPERATURE, UK_TEMPERATURE}});
    return IERFTL;
}

// The checks of the x-side flow solvers (modes 2, 4, 6, 7).
int64_t check_xside_solver(Core& c, int64_t IERFTL) {
    if (c.QAIRDV.JIDARQ != UNIFORM_INLET) IERFTL = raise_message(c, MSG_DISTRIBUTION_WITH_THIS_OPTION);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.UARINL.TTARIU < LOWEST_XSIDE_TEMPERATURE) IERFTL = raise_message(c, MSG_XSIDE_INLET_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (unit_tube_flow(c, true) < 1.0e-5) IERFTL = raise_message(c, MSG_XSIDE_SOLVER_TUBE_FLOW_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    return check_tube_temperatures(c, IERFTL);
}

// The x-side inlet must lie beyond the tube-side outlet on the side the duty needs; a heated
// two-phase stream may end at the x-side inlet temperature.
int64_t check_compatibility(Core& c, int64_t IERFTL) {
    if (c.QAIRDV.JIDARQ != UNIFORM_INLET) return IERFTL;
    const double hi = c.UTSINL.SHTSIU, ho = c.UTSOUT.SHTSOU, Ta = c.UARINL.TTARIU, To = c.UTSOUT.TTTSOU;
    bool fails = (ho >= hi && Ta <= To) || (ho <= hi && Ta >= To);
    if (c.QTHEAT.TUBE_SIDE_HOT_CODE == 2 && c.QCNTRL.JPHTSQ == PHASE_RULE_TWO_PHASE && Ta >= To) fails = false;
    if (fails)
        IERFTL =
            raise_message(c, MSG_XSIDE_INLET_NOT_BEYOND_OUTLET,
                          {{1, Ta, UK_TEMPERATURE}, {2, c.UTSINL.TTTSIU, UK_TEMPERATURE}, {3, To, UK_TEMPERATURE}});
    return IERFTL;
}

// The checks the tube-side solvers share after their own first one: a tube-side flow where the
// x-side inlet is not uniform, an x-side flow, the tube-side end temperatures, and the x-side
// inlet beyond the tube-side outlet.
int64_t check_flows_and_ends(Core& c, bool uniform, double G, int64_t IERFTL) {
    if (!uniform && G < 0.001) IERFTL = raise_message(c, MSG_TUBE_SIDE_FLOW_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.UPUNIT.GFARUU < 1.0e-5) IERFTL = raise_message(c, MSG_XSIDE_FLOW_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IERFTL = check_tube_temperatures(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    return check_compatibility(c, IERFTL);
}

void monitor(Core& c, const std::string& routine, const TraceList& list) {
    if (c.QMONTR.JMNTRQ(3) == OFF) return;
    write_trace_line(c, c.QDVICE.MONTRQ, " S/R " + routine + " MONITOR OUTPUT");
    write_trace_list(c, c.QDVICE.MONTRQ, list);
}

// What distinguishes one iterating solver in the common frame.
struct Solver {
    std::string name;
    int64_t limit_message = 0;
    bool test_before_first_trial = true;  // modes 3, 4, 5; modes 2 and 7 skip the tests at k = 0
    std::function<void(double)> put;      // writes a trial value into the shared members
    std::function<double()> residual;     // the residual of a finished trial
    std::function<bool(const Search&)> converged;
    // After a trial that ended with status 2: 2 to go on, 1 (or a message's action) to stop at
    // once, 0 to end the loop and make the final run.
    std::function<int64_t(int64_t)> after_trial = [](int64_t s) { return s; };
    std::function<void()> before_trial = [] {};
    std::function<TraceList(int64_t, const Search&)> trial_line;
    std::function<int64_t(Core&, int64_t)> final_run = MAIN_CALCULATION_OF_ORIENTATION;
    // A flow found by natural convection must be positive: a secant step to no flow or less
    // means the buoyancy works against the flow direction, and no flow balances it.
    bool positive = false;
};

int64_t search(Core& c, const Solver& S, Search s, bool permission, int64_t IERFTL) {
    QCNTRL& q = c.QCNTRL;
    int64_t k = 0;
    for (;;) {
        if (k > 0 || S.test_before_first_trial) {
            if (S.converged(s) || k > q.IITOLQ) break;
        }
        ++k;
        S.before_trial();
        IERFTL = MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        s.r = S.residual();
        const int64_t next_step = S.after_trial(IERFTL);
        if (next_step == 0) break;
        if (next_step != IERFTL_DONE) return next_step;
        double next = 0;
        if (!regula_falsi(s, next) || (S.positive && !(next > 0.0)))
            return raise_message(c, MSG_SOLVER_NO_NEXT_STEP, {}, {{1, k}});
        s.x = next;
        S.put(s.x);
        monitor(c, S.name, S.trial_line(k, s));
    }
    if (k > q.IITOLQ) {
        const int64_t counted = raise_message(c, S.limit_message, {}, {{1, k}});
        return counted == 1 ? 1 : IERFTL;
    }
    if (!permission) return IERFTL;
    q.FINAL_SOLVER_RUN = 1;
    q.JCNVGQ = FULL_TEST;
    return S.final_run(c, IERFTL);
}

// Step 2 of the frame: the permission of a final run, and the trials with the relaxed test.
bool take_permission(Core& c) {
    const bool permission = c.QCNTRL.JCNVGQ == FULL_TEST;
    if (permission) c.QCNTRL.JCNVGQ = TRIAL;
    return permission;
}

// The outlet-enthalpy criterion: 0.001, finer for deeper bundles.
double enthalpy_tolerance(Core& c) {
    const int64_t rows = c.QGBUND.NTURWQ;
    return rows > 20 ? 1.0e-4 : rows > 10 ? 5.0e-4 : 1.0e-3;
}

bool enthalpy_met(Core& c, const Search& s, double e) {
    return std::fabs((s.r - s.t) / (c.UTSINL.SHTSIU - s.t)) <= e;
}

TraceList points(const char* low, const char* current, const char* high, const Search& s) {
    TraceList l;
    l.add(low, s.xl).add(current, s.x).add(high, s.xh);
    return l;
}

}  // namespace

int64_t ESTIMATE_DUTY(Core& c, double DDBNL, double DDBNW, int64_t NBNBY, int64_t NBYUN, double PSTSI, double PSTSO,
                      double TTARI, double TTTSI, double TTTSO, double XGTSI, double XGTSO, double& flow,
                      int64_t JPHTS, int64_t MONTR, int64_t IERFTL) {
    if (TTTSI == TTARI) return raise_message(c, MSG_SOLVER_NO_NEXT_STEP);
    const double g = (TTTSI - TTTSO) / (TTTSI - TTARI);
    const double Fg = !(g <= 0.85) ? 1.0 - g * (0.62 * g + 0.0532) : 1.0 - g * (0.183 * g + 0.428);
    const double A = static_cast<double>(NBNBY * NBYUN) * DDBNL * DDBNW;
    const double Q = 1900.0 * A * Fg * (TTTSI - TTARI);
    const ArrayRef<const int64_t> J = c.QMONTR.JMNTRQ.flat();
    double h1 = 0, h2 = 0, T1 = TTTSI, T2 = TTTSO;
    IERFTL = MAZTHX(c, PSTSI, T1, XGTSI, h1, J, JPHTS, MONTR, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IERFTL = MAZTHX(c, PSTSO, T2, XGTSO, h2, J, JPHTS, MONTR, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (h1 == h2) return raise_message(c, MSG_SOLVER_NO_NEXT_STEP);
    flow = std::fabs(Q / (h1 - h2));
    return IERFTL;
}

int64_t MAOPT2(Core& c, int64_t IERFTL) {
    IERFTL = check_xside_solver(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const bool permission = take_permission(c);
    const double rho = inlet_density(c);
    double x = c.UPUNIT.GFARUU;
    if (x < 0.001) x = 0.1 * rho * face_area(c);
    put_xside_flow(c, x, false);
    TraceList start;
    start.add("GFARUU", c.UPUNIT.GFARUU).add("GFARU", x);
    monitor(c, "MAOPT2", start);
    // With no flow there are no losses: the low point's residual is the buoyancy head alone.
    double rho_t = 0, u[7] = {};
    HUMID_AIR_PROPERTIES(c, c.UARINL.GHARIU, c.UARINL.PSARIU, c.UTSINL.TTTSIU, rho_t, u[0], u[1], u[2], u[3], u[4],
                         u[5], u[6], c.QCNTRL.JPHARQ);
    // The trials' buoyancy term takes the heights along the flow (cos of the flow angle): air
    // flowing downwards (angles above 90 degrees) is driven when the tube side cools it. The low
    // point takes the same sign, or the first secant step from it would ask for a negative flow.
    const double along_flow = std::cos(3.14159 * c.QGUNIT.ANARFQ / 180.0) < 0.0 ? -1.0 : 1.0;
    const double B0 = along_flow * (rho_t - rho) * 9.81 *
                      (c.QFANHW.DHBNEQ + static_cast<double>(c.QGBUND.NTURWQ + 1) * c.QGTUBE.XDTUPQ);
    Search s;
    s.xl = 0.0, s.rl = B0, s.r = B0, s.x = x, s.t = 0.0;
    const auto& P = c.WPDARX.PDARXW;
    Solver S;
    S.name = "MAOPT2";
    S.limit_message = MSG_NATURAL_CONVECTION_OPTION_LIMIT;
    S.positive = true;
    S.test_before_first_trial = false;
    S.put = [&](double v) { put_xside_flow(c, v, false); };
    S.residual = [&] {
        double r = P(13);
        for (int64_t i = 1; i <= 12; ++i)
            if (i != 5) r += P(i);
        return r;
    };
    S.converged = [&](const Search& z) { return std::fabs(z.r / P(13)) <= 0.01; };
    S.after_trial = [&](int64_t status) {
        return std::fabs(P(13)) <= 1.0e-5 ? raise_message(c, MSG_NO_BUOYANCY_DROP) : status;
    };
    S.trial_line = [](int64_t k, const Search& z) {
        TraceList l;
        l.add("IITOP2", k).add("GFAR01", z.xl).add("GFAR02", z.x).add("GFAR04", z.xh).add("PDAR02", z.r);
        return l;
    };
    return search(c, S, s, permission, IERFTL);
}

int64_t MAOPT3(Core& c, int64_t IERFTL) {
    const bool uniform = c.QAIRDV.JIDARQ == UNIFORM_INLET;
    double G = unit_tube_flow(c, true);
    if (uniform && c.UARINL.TTARIU < LOWEST_XSIDE_TEMPERATURE) IERFTL = raise_message(c, MSG_XSIDE_INLET_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IERFTL = check_flows_and_ends(c, uniform, G, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const bool permission = take_permission(c);
    const QGUNIT& g = c.QGUNIT;
    const double per_circuit = static_cast<double>(g.NBNBYQ * g.NBYUNQ * c.QGBUND.NRPBNQ);
    if (G < 0.001) {
        IERFTL = ESTIMATE_DUTY(c, c.QGBUND.DDBNLQ, c.QGBUND.DDBNWQ, g.NBNBYQ, g.NBYUNQ, c.UTSINL.PSTSIU,
                               c.UTSOUT.PSTSOU, c.UARINL.TTARIU, c.UTSINL.TTTSIU, c.UTSOUT.TTTSOU, c.UTSINL.XGTSIU,
                               c.UTSOUT.XGTSOU, G, c.QCNTRL.JPHTSQ, c.QDVICE.MONTRQ, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        // The unit's flow shared by the circuits as well as by the bundles and bays.
        put_tube_flow(c, G / per_circuit);
    } else {
        put_tube_flow(c, c.UTSINL.GFTSIU);
    }
    TraceList start;
    start.add("GFTSIU", c.UTSINL.GFTSIU).add("GFTSI", c.UTSINL.GFTSIU).add("GFTST", G);
    monitor(c, "MAOPT3", start);
    Search s;
    s.xl = 0.0, s.rl = tube_side_enthalpy(c, c.UARINL.TTARIU), s.r = s.rl, s.x = c.UTSINL.GFTSIU;
    s.t = c.UTSOUT.SHTSOU;
    Solver S;
    S.name = "MAOPT3";
    S.limit_message = MSG_TUBE_FLOW_OPTION_LIMIT;
    S.put = [&](double v) { put_tube_flow(c, v); };
    S.residual = [&] { return c.UTSOUT.SHTSOU; };
    S.converged = [&](const Search& z) { return enthalpy_met(c, z, enthalpy_tolerance(c)); };
    S.after_trial = [&](int64_t status) {
        COUNT_MESSAGE(c, COUNT_RESET_TRIAL);
        return status;
    };
    S.trial_line = [](int64_t, const Search& z) { return points("GFTS01", "GFTS02", "GFTS04", z); };
    return search(c, S, s, permission, IERFTL);
}

int64_t MAOPT4(Core& c, int64_t IERFTL) {
    IERFTL = check_xside_solver(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const bool permission = take_permission(c);
    double x = c.UPUNIT.GFARUU;
    if (x < 0.001) x = 3.0 * inlet_density(c) * face_area(c);
    put_xside_flow(c, x, true);
    TraceList start;
    start.add("GFARUU", c.UPUNIT.GFARUU).add("GFARBU", c.UPUNIT.GFARBU).add("GFARU", x);
    monitor(c, "MAOPT4", start);
    Search s;
    s.xl = 0.0, s.rl = tube_side_enthalpy(c, c.UTSINL.TTTSIU), s.r = s.rl, s.x = x, s.t = c.UTSOUT.SHTSOU;
    Solver S;
    S.name = "MAOPT4";
    S.limit_message = MSG_XSIDE_FLOW_OPTION_LIMIT;
    S.put = [&](double v) { put_xside_flow(c, v, true); };
    S.residual = [&] { return c.UTSOUT.SHTSOU; };
    S.converged = [&](const Search& z) { return enthalpy_met(c, z, enthalpy_tolerance(c)); };
    S.trial_line = [](int64_t, const Search& z) { return points("GFAR01", "GFAR02", "GFAR04", z); };
    return search(c, S, s, permission, IERFTL);
}

int64_t MAOPT5(Core& c, int64_t IERFTL) {
    const bool uniform = c.QAIRDV.JIDARQ == UNIFORM_INLET;
    const double G = unit_tube_flow(c, true);
    if (uniform && c.QTHEAT.QDTSIQ < 1.0e-5) IERFTL = raise_message(c, MSG_HEAT_LOAD_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IERFTL = check_flows_and_ends(c, uniform, G, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const bool permission = take_permission(c);
    QTFOUL& f = c.QTFOUL;
    f.HRTFKQ = f.HRTFIQ;
    f.HRTFIQ = 0.0;
    const double PSTSO = c.UTSOUT.PSTSOU, TTTSO = c.UTSOUT.TTTSOU, XGTSO = c.UTSOUT.XGTSOU;
    const double SHTSO = c.UTSOUT.SHTSOU;
    auto put_outlet_back = [&] { c.UTSOUT.PSTSOU = PSTSO, c.UTSOUT.TTTSOU = TTTSO, c.UTSOUT.XGTSOU = XGTSO; };
    put_outlet_back();
    IERFTL = MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const double D = G * (c.UTSINL.SHTSIU - c.UTSOUT.SHTSOU);
    if (std::fabs(D / c.QTHEAT.QDTSIQ) < 1.0) {
        const int64_t counted = raise_message(c, MSG_CLEAN_DUTY_RATIO_BELOW_1);
        return counted == 1 ? 1 : IERFTL;
    }
    Search s;
    s.xl = 0.0, s.rl = tube_side_enthalpy(c, c.UARINL.TTARIU), s.r = s.rl, s.x = 1.0e-4, s.t = SHTSO;
    f.HRTFIQ = s.x;
    Solver S;
    S.name = "MAOPT5";
    S.limit_message = MSG_OUTER_LOOP_LIMIT;
    S.put = [&](double v) { f.HRTFIQ = v; };
    S.residual = [&] { return c.UTSOUT.SHTSOU; };
    S.converged = [&](const Search& z) { return enthalpy_met(c, z, 1.0e-3); };
    S.before_trial = put_outlet_back;
    S.trial_line = [](int64_t, const Search& z) { return points("GFTS01", "GFTS02", "GFTS04", z); };
    S.final_run = MCITAA;
    return search(c, S, s, permission, IERFTL);
}

int64_t MAOPT6(Core& c, int64_t IERFTL) {
    IERFTL = check_xside_solver(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.QPBUND.VUXSRQ < 0.001) c.QPBUND.VUXSRQ = 3.0;
    const double rho = inlet_density(c);
    put_xside_flow(c, c.QPBUND.VUXSRQ * rho * face_area(c), true);
    TraceList l;
    l.add("GDARI", rho).add("GFARFU", c.UPUNIT.GFARFU).add("GFARUU", c.UPUNIT.GFARUU).add("GFARU", c.UPUNIT.GFARUU)
        .add("VUXSRQ", c.QPBUND.VUXSRQ);
    monitor(c, "MAOPT6", l);
    return MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
}

int64_t MAOPT7(Core& c, int64_t IERFTL) {
    IERFTL = check_xside_solver(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IERFTL = check_compatibility(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const bool permission = take_permission(c);
    double flow = c.UPUNIT.GFARUU;
    if (flow < 0.001) flow = 3.0 * inlet_density(c) * face_area(c);
    put_xside_flow(c, flow, false);
    if (c.QPBUND.PDXSRQ < 0.001) c.QPBUND.PDXSRQ = 50.0 * static_cast<double>(c.QGBUND.NTURWQ);
    TraceList start;
    start.add("GFARUU", c.UPUNIT.GFARUU).add("GFARU", flow).add("PDXSRQ", c.QPBUND.PDXSRQ);
    monitor(c, "MAOPT7", start);
    Search s;
    s.xl = -2.0, s.rl = -4.0, s.r = s.rl, s.x = std::log10(flow), s.t = std::log10(c.QPBUND.PDXSRQ);
    const auto& P = c.WPDARX.PDARXW;
    Solver S;
    S.name = "MAOPT7";
    S.limit_message = MSG_XSIDE_FLOW_OPTION_LIMIT;
    S.test_before_first_trial = false;
    S.put = [&](double v) { put_xside_flow(c, std::pow(10.0, v), false); };
    S.residual = [&] { return std::log10(std::fabs(P(9))); };
    S.converged = [](const Search& z) { return std::fabs(1.0 - z.r / z.t) <= 1.0e-4; };
    // No bundle drop: the search cannot go on; the final run follows as after convergence.
    S.after_trial = [&](int64_t status) { return std::fabs(P(9)) <= 1.0e-5 ? int64_t{0} : status; };
    S.trial_line = [](int64_t k, const Search& z) {
        TraceList l;
        l.add("IITOP7", k).add("GFAR01", z.xl).add("GFAR02", z.x).add("GFAR04", z.xh).add("PDAR02", z.r);
        return l;
    };
    return search(c, S, s, permission, IERFTL);
}

}  // namespace wymo
