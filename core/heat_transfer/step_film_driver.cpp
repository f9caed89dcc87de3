#include "core/heat_transfer/step_film_driver.h"

#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/heat_transfer/flow_pattern_map.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/heat_transfer/insert_component.h"
#include "core/heat_transfer/insert_data.h"
#include "core/heat_transfer/insert_data_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/step_overrides.h"
#include "core/heat_transfer/tubeside_film.h"
#include "core/heat_transfer/two_phase_friction.h"
#include "core/heat_transfer/void_fraction.h"
#include "core/heat_transfer/wall_fouling.h"
#include "core/heat_transfer/xside_film.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/run/user_curve_blocks.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;
constexpr double QUARTER_PI_STEP = 0.7853975;
constexpr double SMALL = 1.0e-5;
constexpr double GRAVITY = 9.81;

constexpr int64_t TWISTED_TAPE_SURFACE = 2;  // JESTSG of a step with a tape

// x-side data forms of QPBUND.JHIXSQ.
constexpr int64_t XSIDE_DATA_FIRST_USER = 1;
constexpr int64_t XSIDE_DATA_LAST_USER = 4;
constexpr int64_t XSIDE_DATA_MULTIPLIER = 5;

constexpr int64_t VOID_FRACTION_GRAVITY = 1;  // the tube-side pressure-drop option: gravity by void fraction
constexpr int64_t ON = 1;
constexpr int64_t REFLUX_STEP = 1, NOT_REFLUX_STEP = 2;  // JREFXQ

// Calculation modes without the message on user x-side data: design, design search, series.

bool pass_enhanced(const Core& c, int64_t pass) { return pass >= c.QTHEAT.MENP1Q && pass <= c.QTHEAT.MENP2Q; }

// Upflow in this pass: the first pass flows up (JFDTSQ > 1) and the pass is odd, or the first
// pass flows down (JFDTSQ < -1) and the pass is even.
bool upflow(int64_t JFDTSQ, int64_t pass) {
    const bool odd = pass % 2 == 1;
    return (JFDTSQ > 1 && odd) || (JFDTSQ < -1 && !odd);
}

// Puts the tube side's current user curve back on every way out of the step.
class UserCurveRestore {
public:
    explicit UserCurveRestore(USER_CURVE_SELECT& u) : u_(u), saved_(u.NUCTSQ) {}
    ~UserCurveRestore() { u_.NUCTSQ = saved_; }
    UserCurveRestore(const UserCurveRestore&) = delete;
    UserCurveRestore& operator=(const UserCurveRestore&) = delete;

private:
    USER_CURVE_SELECT& u_;
    int64_t saved_;
};

// What the steps of one step's film coefficients share: the blocks they read, the tube side's
// state and the values formed from it. The tube side's property vector is the hot or the cold one
// of the arguments, seen through a pointer, so that the flow-boiling start quality written into
// the cold vector reaches every later step. The wall and fouling resistance stays a local of the
// routine: its callee writes it through a reference, and a record whose member is handed out so
// would be kept in memory at every step instead of in registers (this is the hot path).
struct StepFilmState {
    explicit StepFilmState(Core& c)
        : th(c.QTHEAT),
          g(c.STEP_GEOMETRY),
          overrides(c.STEP_COEFF_OVERRIDES),
          pd_factor(c.WPDTSX.PRESSURE_DROP_FACTOR) {}
    const QTHEAT& th;                 // the tube-side heat-transfer options
    STEP_GEOMETRY& g;                 // the step's geometry record
    STEP_COEFF_OVERRIDES& overrides;  // the step's coefficient overrides
    double pd_factor;                          // the tube-side pressure-drop factor, read once for the step
    double sin_theta = 0.0;                    // sine of the pass's inclination
    bool tube_hot = false;                     // the tube side is the hot side
    int64_t t = 0;                             // tube type of the row
    double bore = 0.0;                         // inside diameter, m
    double A = 0.0;                            // flow area of one tube, m2
    double G = 0.0;                            // tube-side mass flux, kg/(m2 s)
    const StepPropertyVector* tube = nullptr;  // the tube side's properties
    double x = 0.0;                            // tube-side quality
    double T_tube = 0.0;                       // tube-side temperature, K
    double T_x = 0.0;                          // x-side temperature, K
    int64_t phase = 0;                         // tube-side phase request
    double rho_l = 0.0, mu_l = 0.0, sigma = 0.0, rho_v = 0.0, mu_v = 0.0;  // kg/m3, Pa s, N/m
    double inv_latent = 0.0;                   // 1 / latent heat, kg/J (0 without a latent heat)
    double friction_area = 0.0;                // cross-section the friction works on, m2
};

// The user curve applies only to the enhanced passes (the caller puts it back); an insert pass
// selects its insert.
inline void start_pass(Core& c, const StepFilmArgs& a, const StepFilmState& f) {
    a.condensing_component = a.boiling_component_3 = a.boiling_component_2 = 0.0;
    const QTHEAT& th = f.th;
    if (th.JESTSQ == ENHANCEMENT_USER_CURVE && !pass_enhanced(c, a.KTSPS)) c.USER_CURVE_SELECT.NUCTSQ = 0;
    if (th.JESTSQ == ENHANCEMENT_INSERTS) INSERT_FOR_PASS(c, a.KTSPS);
}

// No coefficient overrides yet; a twisted-tape pass carries its tape's twist and thickness.
inline void clear_overrides_and_set_tape(const Core& c, const StepFilmArgs& a, const StepFilmState& f) {
    const QTHEAT& th = f.th;
    STEP_GEOMETRY& g = f.g;
    STEP_COEFF_OVERRIDES& overrides = f.overrides;
    overrides.row_1.fill(0.0);
    overrides.row_2.fill(0.0);
    JESTSG(g) = 0;
    TETTTG(g) = 0.0;
    TETTPG(g) = 0.0;
    if (th.JESTSQ == ENHANCEMENT_TWISTED_TAPE && pass_enhanced(c, a.KTSPS)) {
        JESTSG(g) = TWISTED_TAPE_SURFACE;
        TETTTG(g) = th.TETTTQ;
        TETTPG(g) = th.TETTPQ;
    }
}

// The odd passes lie at the unit's angle, the even ones against it; a slope within 1e-5 rad is
// level. Returns the sine of the slope.
inline double set_pass_inclination(const Core& c, const StepFilmArgs& a) {
    a.inclination = a.KTSPS % 2 == 1 ? c.QGUNIT.ANTUIQ : -c.QGUNIT.ANTUIQ;
    double theta = a.inclination * PI_STEP / 180.0;
    if (std::fabs(theta) <= SMALL) theta = 0.0;
    return std::sin(theta);
}

// A two-phase stream at its bubble point: the phase codes the quality and temperature give.
inline void set_bubble_point_phases(const Core& c, const StepFilmArgs& a) {
    if (c.QCNTRL.JPHTSQ != PHASE_RULE_TWO_PHASE) return;
    if (a.IHOT == SIDE_X) {
        if (1.0 - a.QUALC <= SMALL) a.IPHASC = REQUEST_VAPOUR;
        if (a.QUALC <= SMALL) {
            if (a.TCOLD - a.TTTSB <= SMALL) a.IPHASC = REQUEST_TWO_PHASE;
            if (a.TCOLD < a.TTTSB) a.IPHASC = REQUEST_LIQUID;
        }
    } else if (a.QUALH <= SMALL) {
        if (a.THOT - a.TTTSB <= SMALL) a.IPHASH = REQUEST_TWO_PHASE;
        if (a.THOT <= a.TTTSB) a.IPHASH = REQUEST_LIQUID;
    }
}

// The row's tube geometry, the flow area and both mass fluxes, and the tube side's state from the
// hot or cold side, whichever the tube side is. A non-circular tube's friction works on its own
// inside cross-section.
inline void set_tube_side_state(Core& c, const StepFilmArgs& a, StepFilmState& f) {
    STEP_GEOMETRY& g = f.g;
    STEP_TUBE_GEOMETRY(c, a.KTURW, a.ARTUS, a.area_per_metre, a.tube_type, a.ZDTUS);
    f.t = a.tube_type;
    f.bore = DITUBG(g);
    f.A = QUARTER_PI_STEP * f.bore * f.bore;
    f.G = a.GFTSR / f.A;
    a.GXARS = a.GFARS / c.QGBUND.ACBNFQ;

    f.tube_hot = a.IHOT == SIDE_TUBE;
    f.tube = f.tube_hot ? &a.PROPH : &a.PROPC;
    const StepPropertyVector& tube = *f.tube;
    f.x = f.tube_hot ? a.QUALH : a.QUALC;
    f.T_tube = f.tube_hot ? a.THOT : a.TCOLD;
    f.T_x = f.tube_hot ? a.TCOLD : a.THOT;
    f.phase = f.tube_hot ? a.IPHASH : a.IPHASC;
    f.rho_l = tube(PROP_LIQUID_DENSITY), f.mu_l = tube(PROP_LIQUID_VISCOSITY);
    f.sigma = tube(PROP_SURFACE_TENSION);
    f.rho_v = tube(PROP_VAPOUR_DENSITY), f.mu_v = tube(PROP_VAPOUR_VISCOSITY);
    f.inv_latent = tube(PROP_LATENT_HEAT) > SMALL ? 1.0 / tube(PROP_LATENT_HEAT) : 0.0;
    JFRTSG(g) = c.QGTUBE.JFRTSQ(f.t);
    RGTUIG(g) = c.QGTUBE.RGTUIQ(f.t);
    f.friction_area = c.QGTUBE.JSHTUQ > TUBE_SHAPE_ROUND ? c.QGTUBE.ACTUSQ(f.t) : f.A;
}

// The frictional gradient of the step, by the pressure-drop factor and a multiplier pass's own.
inline void set_frictional_gradient(Core& c, const StepFilmArgs& a, const StepFilmState& f) {
    double Phi2 = 0.0, f_work = 0.0, unused = 0.0;
    const double glide = (*f.tube)(PROP_DEW_TEMPERATURE) - (*f.tube)(PROP_BUBBLE_TEMPERATURE);
    TWO_PHASE_FRICTION_GRADIENT(c, a.GFTSR, f.x, f.phase, f.mu_l, f.mu_v, f.rho_l, f.rho_v, f.sigma, f.friction_area,
                                f.bore, a.IHOT, Phi2, f_work, a.PGTSF, unused, glide);
    a.PGTSF *= f.pd_factor;
    const QTHEAT& th = f.th;
    if (th.JESTSQ == ENHANCEMENT_MULTIPLIERS && pass_enhanced(c, a.KTSPS)) a.PGTSF *= th.PGTSMQ;
}

// The flow pattern of a two-phase step, by the flow's orientation in this pass. The phase
// Reynolds numbers are formed on the bore, as every other Reynolds number of the friction library
// is.
inline void set_flow_pattern(Core& c, const StepFilmArgs& a, const StepFilmState& f) {
    const QTHEAT& th = f.th;
    double orientation = 0.0;
    if (th.JFDTSQ != 1) orientation = upflow(th.JFDTSQ, a.KTSPS) ? 1.0 : -1.0;
    a.map_X = a.map_Y = 0.0;
    a.regime = 0;
    const double x = f.x;
    if (x > 0.0 && x < 1.0) {
        const double f_l = FRICTION_FACTOR_BY_SURFACE(c, (1.0 - x) * f.G * f.bore / f.mu_l, 0, SURFACE_TUBE_SIDE);
        const double f_v = FRICTION_FACTOR_BY_SURFACE(c, x * f.G * f.bore / f.mu_v, 1, SURFACE_TUBE_SIDE);
        FLOW_PATTERN_MAP(f.rho_l, f.rho_v, f.mu_l, f.mu_v, x, f.G, orientation, f_l, f_v, f.bore, a.map_X, a.map_Y,
                         a.regime);
    }
}

// The enhancement's friction, which replaces the plain one when the input asks for it or the
// enhancement says so. True when the enhancement stops the case.
inline bool enhanced_friction_stops(Core& c, const StepFilmArgs& a, const StepFilmState& f, int64_t& IERFTL) {
    STEP_COEFF_OVERRIDES& overrides = f.overrides;
    double enhanced_gradient = 0.0;
    int64_t enhanced = 0;
    IERFTL = TUBESIDE_ENHANCEMENT_FACTORS(c, f.bore, f.G, *f.tube, f.x, overrides.row_2, overrides.row_1,
                                          enhanced_gradient, REQUEST_FRICTION, enhanced, a.KTSPS, IERFTL);
    if (IERFTL == IERFTL_STOP) return true;
    enhanced_gradient *= f.pd_factor;
    if (f.th.JPITSQ == 1 || enhanced == 1) a.PGTSF = enhanced_gradient;
    return false;
}

// The wall and fouling resistance R (m2 K/W), at a wall temperature estimated from the
// coefficients handed in. True when it stops the case.
inline bool wall_and_fouling_stops(Core& c, const StepFilmArgs& a, const StepFilmState& f, double& R,
                                   int64_t& IERFTL) {
    const double T_wall_estimate = f.tube_hot ? (a.HTARB * a.TCOLD + a.HTTSB * a.THOT) / (a.HTARB + a.HTTSB)
                                              : (a.HTARB * a.THOT + a.HTTSB * a.TCOLD) / (a.HTARB + a.HTTSB);
    WALL_AND_FOULING_RESISTANCE(c,
                                {.G = f.G, .rho_v = f.rho_v, .rho_l = f.rho_l, .T_wall = T_wall_estimate,
                                 .T = f.T_tube, .x = f.x, .step_length = a.ZDTUS, .t = f.t, .phase = f.phase,
                                 .pass = a.KTSPS, .row = a.KTURW, .step = a.KTUSP, .first_step = a.KTUSPI,
                                 .last_step = a.KTUSPO, .HRAFBQ = c.QXFOUL.HRAFBQ, .R_ft = a.R_tube_fouling,
                                 .R_fx = a.R_x_fouling, .R = R, .MONTR = a.JITMX},
                                IERFTL);
    return IERFTL == IERFTL_STOP;
}

// The iteration's codes and streams as far as the step's geometry and state give them.
inline void set_iteration_inputs(const Core& c, const StepFilmArgs& a, const StepFilmState& f, double R,
                                 FilmIterationCodes& codes, FilmIterationStreams& in) {
    const QTHEAT& th = f.th;
    const STEP_GEOMETRY& g = f.g;
    const int64_t t = f.t;
    const double abs_inclination = std::fabs(a.inclination);
    codes.IHOT = a.IHOT;
    codes.streams = a.streams;
    codes.arrangement = abs_inclination > 5.0 ? 2 : 1;
    codes.side_code = 1;
    codes.fin_class = fin_class_of_type(c.QGTUBE.JTPFNQ(t));
    codes.JWDTSQ = th.JWDTSQ;
    codes.JVSTSQ = th.JVSTSQ;
    codes.options.fill(0);
    // Word 1 is the condensation method word of the checked input; no checked item sets a
    // method of its own, so the default method (0) stands.
    codes.options(1) = 0;
    codes.JSWXSQ = c.QCNTRL.JSWXSQ;
    codes.segment_width = c.QGTUBE.DDFSWQ(t);

    in.R = R;
    in.fouling(1) = a.R_x_fouling;
    in.fouling(2) = a.R_tube_fouling * DITUIG(g) / DITUEG(g);
    in.tube_area = f.A;
    in.hot_flow = f.tube_hot ? a.GFTSR : a.GFARS;
    in.cold_flow = f.tube_hot ? a.GFARS : a.GFTSR;
    in.GFARS = a.GFARS;
    in.x_inlet = c.UTSINL.XGTSIU;
    in.x_limit = c.UTSOUT.XGTSOU;
    in.conductivities(1) = c.QGTUBE.CNEXMQ(1);
    in.conductivities(2) = c.QGTUBE.CNEXMQ(t + 1);
    in.slope = a.inclination >= 5.0 ? 1 : (a.inclination <= -5.0 ? -1 : 0);
    in.inclination = abs_inclination;
}

// Flow boiling starts from a quality of at least 1e-4.
inline void start_flow_boiling(const StepFilmArgs& a, const StepFilmState& f) {
    if (!f.tube_hot && a.IPHASC == REQUEST_TWO_PHASE && a.PROPC(PROP_QUALITY) < SMALL) a.PROPC(PROP_QUALITY) = 1.0e-4;
}

// An enhanced pass's second enhancement call: the coefficient overrides, and the friction once
// more. True when it stops the case.
inline bool coefficient_overrides_stop(Core& c, const StepFilmArgs& a, const StepFilmState& f, int64_t& IERFTL) {
    const QTHEAT& th = f.th;
    if ((th.JHITSQ == 1 || th.JESTSQ > 0) && pass_enhanced(c, a.KTSPS)) {
        STEP_COEFF_OVERRIDES& overrides = f.overrides;
        int64_t enhanced = 0;
        IERFTL = TUBESIDE_ENHANCEMENT_FACTORS(c, f.bore, f.G, *f.tube, f.x, overrides.row_2, overrides.row_1, a.PGTSF,
                                              REQUEST_COEFFICIENTS, enhanced, a.KTSPS, IERFTL);
        if (IERFTL == IERFTL_STOP) return true;
        a.PGTSF *= f.pd_factor;
    }
    return false;
}

// The tube type's x-side data: user performance data (outside the design modes with a message),
// or a multiplier on the x-side coefficient and drop. The x-side correlations know only round
// tubes. True when the case stops.
inline bool xside_data_stops(Core& c, const StepFilmArgs& a, const StepFilmState& f, int64_t& IERFTL) {
    STEP_COEFF_OVERRIDES& overrides = f.overrides;
    const int64_t t = f.t;
    const StepPropertyVector& xside = f.tube_hot ? a.PROPC : a.PROPH;
    const int64_t data_form = c.QPBUND.JHIXSQ(t);
    if (data_form >= XSIDE_DATA_FIRST_USER && data_form <= XSIDE_DATA_LAST_USER) {
        if (!is_design_mode(c.QCNTRL.JOPTNQ))
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_USER_XSIDE_DATA_OUTSIDE_DESIGN));
        const FArray<double, 4> gas{xside(PROP_VAPOUR_DENSITY), xside(PROP_VAPOUR_CP), xside(PROP_VAPOUR_VISCOSITY),
                                    xside(PROP_VAPOUR_CONDUCTIVITY)};
        IERFTL = XSIDE_USER_PERFORMANCE(c, a.GXARS, gas, overrides.row_1, t, IERFTL);
        if (IERFTL == IERFTL_STOP) return true;
    } else if (c.QGTUBE.JSHTUQ > TUBE_SHAPE_ROUND) {
        IERFTL = raise_message_as_stop(c, MSG_NON_CIRCULAR_NEEDS_USER_XSIDE_DATA);
        return true;
    }
    c.QPBUND.PDXSCQ = MISSING_VALUE;
    if (data_form == XSIDE_DATA_MULTIPLIER) {
        overrides.row_2(OVERRIDE_X_VAPOUR) = c.QPBUND.HTXSGQ(t);
        c.QPBUND.PDXSCQ = c.QPBUND.PDXSGQ(t);
    }
    return false;
}

// A two-phase hot side whose coefficient equals the starting value begins below it.
inline void start_hot_two_phase_below(const StepFilmArgs& a) {
    if (a.IPHASH == REQUEST_TWO_PHASE && std::fabs(a.HTTSB - a.HTTSI) < SMALL) a.HTTSB = 0.8 * a.HTTSI;
}

// Reflux condensation: a condensing stream flowing up in this pass, which limits the outlet
// quality and warns when its condensing range passes 10 K.
inline void set_reflux_condensation(Core& c, const StepFilmArgs& a, const StepFilmState& f,
                                    FilmIterationCodes& codes, FilmIterationStreams& in, int64_t& IERFTL) {
    c.QCNTRL.JREFXQ = NOT_REFLUX_STEP;
    if (f.tube_hot && c.QCNTRL.JPHTSQ == PHASE_RULE_TWO_PHASE && upflow(f.th.JFDTSQ, a.KTSPS)) {
        codes.options(3) = ON;
        // The per-group outlet quality belongs to the march; until it keeps one, every selector
        // takes the unit's.
        double limit = c.UTSOUT.XGTSRU;
        if (limit > f.x) limit = f.x - SMALL;
        if (limit < 0.0) limit = 0.0;
        in.x_limit = limit;
        c.QCNTRL.JREFXQ = REFLUX_STEP;
        c.QCNTRL.JREFLQ = 1;
        if (a.TTTSD - a.TTTSB > 10.01) {
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_REFLUX_RANGE_ABOVE_10K,
                                                          {{1, a.TTTSD - a.TTTSB, UK_TEMPERATURE_DIFFERENCE}}, {},
                                                          MessageLayout{2, c.QCNTRL.JUNOPQ}));
        }
    }
}

// Both film coefficients and wall temperatures iterated to agreement, from the values handed in.
inline void iterate_film_coefficients(Core& c, const StepFilmArgs& a, FilmIterationCodes& codes,
                                      FilmIterationStreams& in, FilmIterationResults& out) {
    in.hot = a.PROPH;
    in.cold = a.PROPC;
    in.PGTSF = a.PGTSF;
    codes.hot_phase = a.IPHASH;
    codes.cold_phase = a.IPHASC;
    out.HTARB = a.HTARB;
    out.second_x = c.STEP_DRIVER_STATE.second_x_coefficient;
    out.HTTSB = a.HTTSB;
    out.HTTSI = a.HTTSI;
    out.JSWXRQ = c.QCNTRL.JSWXRQ;
    out.FLXS1Q = c.QPBUND.FLXS1Q;
    out.FLXS2Q = c.QPBUND.FLXS2Q;
    out.T_wall_x = a.T_wall_x;
    out.TTTSF = a.TTTSF;
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    a.HTARB = out.HTARB;
    c.STEP_DRIVER_STATE.second_x_coefficient = out.second_x;
    a.HTTSB = out.HTTSB;
    a.HTTSI = out.HTTSI;
    a.HUARB = out.HUARB;
    a.T_wall_x = out.T_wall_x;
    a.TTTSF = out.TTTSF;
    a.fin_efficiency = out.fin_efficiency;
}

// Single-phase friction corrected to the wall viscosity; the boiling and condensing components of
// the tube-side coefficient.
inline void correct_friction_and_keep_components(Core& c, const StepFilmArgs& a, const StepFilmState& f,
                                                 const FilmIterationResults& out) {
    const int64_t phase = f.phase;
    const double bore = f.bore;
    if (phase == REQUEST_LIQUID || phase == REQUEST_VAPOUR) {
        const double mu = phase == REQUEST_LIQUID ? f.mu_l : f.mu_v;
        const double Re = a.GFTSR * bore / (0.25 * PI_STEP * bore * bore * mu);
        const FArray<int64_t, 5> wanted{0, 0, 1, 0, 0};
        FArray<double, 5> wall{};
        const int64_t lookup_phase = phase == REQUEST_LIQUID ? 1 : 2;
        STREAM_PROPERTY_LOOKUP(c, STREAM_TUBE_SIDE, 0, lookup_phase, a.TTTSF, (*f.tube)(PROP_PRESSURE), wanted.flat(),
                               wall.flat());
        const double mu_w = wall(3);
        if (mu_w > 0.0 && mu > 0.0) a.PGTSF *= std::pow(mu_w / mu, Re < 2100.0 ? 0.25 : 0.14);
    } else if (!f.tube_hot && phase == REQUEST_TWO_PHASE) {
        a.boiling_component_3 = out.boiling(3);
        a.boiling_component_2 = out.boiling(2);
    }
    if (f.tube_hot && out.condensing(2) < 1.0e20) a.condensing_component = out.condensing(2);
}

// The pressure-drop factor on the friction, the overall coefficient when the iteration had
// nothing to do, the tube type's surface effectiveness and the step's marker.
inline void finish_coefficients(Core& c, const StepFilmArgs& a, const StepFilmState& f, double R,
                                const FilmIterationResults& out) {
    const STEP_GEOMETRY& g = f.g;
    a.PGTSF *= f.pd_factor;
    if (a.HUARB < SMALL) a.HUARB = 1.0 / (R + 1.0 / a.HTARB + 1.0 / a.HTTSB);
    a.ESARS(f.t) = c.QPBUND.JHIXSQ(f.t) != 0 ? 0.0 : (ARPRMG(g) + a.fin_efficiency * ARFING(g)) / a.area_per_metre;
    a.JWTUSP(a.KTUSP) = out.not_converged != 0 ? STEP_MARK_NOT_CONVERGED : STEP_MARK_DONE;
}

// The momentum gradient of a two-phase step, by the heat flux the iteration found. That flux is
// per bare outside surface, as the step's duty is, so the heat taken per metre of tube is the flux
// times the outside perimeter: on the bore the quality's change, and so a condenser's momentum
// recovery and a boiling tube's acceleration drop, came out low by the diameter ratio.
inline void set_momentum_gradient(const Core& c, const StepFilmArgs& a, const StepFilmState& f,
                                  const FilmIterationResults& out) {
    const double perimeter = outside_perimeter(c.QGTUBE, f.t);
    int64_t mode = MOMENTUM_NONE;
    if (f.phase == REQUEST_TWO_PHASE) mode = f.tube_hot ? MOMENTUM_CONDENSING : MOMENTUM_BOILING;
    if (f.x > SMALL && f.x < 0.99999) {
        MOMENTUM_PRESSURE_GRADIENT(f.A, perimeter, f.inv_latent, a.GFTSR, out.heat_flux, f.x, f.rho_v, f.rho_l, mode,
                                   a.PGTSA);
        a.PGTSA *= f.pd_factor;
    }
}

// The gravity gradient by void fraction, when the input asks for it: boiling and single-phase
// steps only.
inline void set_gravity_gradient(Core& c, const StepFilmArgs& a, const StepFilmState& f, int64_t& IERFTL) {
    if (c.CHECKED_INPUT.CHK_OPTION_CODES(21) == VOID_FRACTION_GRAVITY && (!f.tube_hot || a.QUALH <= SMALL)) {
        double alpha = 0.0, slip = 0.0;
        IERFTL = PGVOID(c, a.inclination, f.bore, f.rho_v, f.rho_l, f.G, f.mu_v, f.mu_l, f.x, alpha, slip, IERFTL);
        if (IERFTL == IERFTL_DONE)
            a.PGTSG = -GRAVITY * f.sin_theta * (alpha * f.rho_v + (1.0 - alpha) * f.rho_l) *
                      f.pd_factor;
    }
}

// Tube inserts: the pass's insert component gives the tube-side coefficient and gradient, which
// replace the step's, and the overall coefficient and wall temperatures follow.
inline void apply_tube_insert(Core& c, const StepFilmArgs& a, const StepFilmState& f, double R, int64_t& IERFTL) {
    if (f.th.JESTSQ != ENHANCEMENT_INSERTS) return;
    const int64_t n = c.INSERT_DATA.insert_of_pass(a.KTSPS);
    if (n <= 0) return;
    const STEP_GEOMETRY& g = f.g;
    const double T_tube = f.T_tube, T_x = f.T_x;
    SET_INSERT_NAME(c, c.INSERT_DATA.part_number(n).view());
    const int64_t sub_code = c.QGUNIT.JBNUBQ >= 2 ? -1 : 0;
    const int64_t type = c.INSERT_DATA.calculation_type(n);
    const double d_i = DITUIG(g), d_o = DITUEG(g);
    double h_inside = a.HTTSB * d_o / d_i;
    int32_t status = 0;
    INSERT_HTC_CALL(c, type, sub_code, a.KTSPS, a.GFTSR, d_i, c.QGTUBE.ZDTUTQ, STREAM_TUBE_SIDE, f.tube->flat(),
                    a.TTTSF, status, h_inside);
    a.HTTSB = h_inside * d_i / d_o;
    const double R_total = R + 1.0 / a.HTTSB + 1.0 / a.HTARB;
    a.HUARB = 1.0 / R_total;
    a.T_wall_x = T_x + (T_tube - T_x) * (1.0 / a.HTARB) / R_total;
    a.TTTSF = T_tube - (T_tube - T_x) * (1.0 / a.HTTSB) / R_total;
    double change = 0.0;
    INSERT_STEP_DP_CALL(c, type, sub_code, a.KTSPS, a.GFTSR, d_i, a.ZDTUS, STREAM_TUBE_SIDE, f.tube->flat(), a.TTTSF,
                        status, change, a.PGTSF);
    REPORT_INSERT_ERRORS(c, IERFTL);
}

}  // namespace

// The user curve is put back by restore_curve on every way out.
void STEP_FILM_COEFFICIENTS(Core& c, const StepFilmArgs& a, int64_t& IERFTL) {
    StepFilmState f(c);
    const UserCurveRestore restore_curve(c.USER_CURVE_SELECT);
    start_pass(c, a, f);
    clear_overrides_and_set_tape(c, a, f);
    f.sin_theta = set_pass_inclination(c, a);
    set_bubble_point_phases(c, a);
    set_tube_side_state(c, a, f);
    set_frictional_gradient(c, a, f);
    set_flow_pattern(c, a, f);
    if (enhanced_friction_stops(c, a, f, IERFTL)) return;
    double R = 0.0;
    if (wall_and_fouling_stops(c, a, f, R, IERFTL)) return;
    FilmIterationCodes codes;
    FilmIterationStreams in;
    set_iteration_inputs(c, a, f, R, codes, in);
    start_flow_boiling(a, f);
    if (coefficient_overrides_stop(c, a, f, IERFTL)) return;
    if (xside_data_stops(c, a, f, IERFTL)) return;
    start_hot_two_phase_below(a);
    set_reflux_condensation(c, a, f, codes, in, IERFTL);
    FilmIterationResults out;
    iterate_film_coefficients(c, a, codes, in, out);
    correct_friction_and_keep_components(c, a, f, out);
    finish_coefficients(c, a, f, R, out);
    set_momentum_gradient(c, a, f, out);
    set_gravity_gradient(c, a, f, IERFTL);
    apply_tube_insert(c, a, f, R, IERFTL);
}

}  // namespace wymo
