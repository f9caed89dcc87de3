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

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;
constexpr double QUARTER_PI_STEP = 0.7853975;
constexpr double SMALL = 1.0e-5;
constexpr double GRAVITY = 9.81;

// Tube-side enhancement types of QTHEAT.JESTSQ.
constexpr int64_t ENHANCEMENT_MULTIPLIERS = 1;
constexpr int64_t ENHANCEMENT_TWISTED_TAPE = 3;
constexpr int64_t ENHANCEMENT_USER_CURVE = 4;
constexpr int64_t ENHANCEMENT_INSERTS = 6;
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

}  // namespace

void STEP_FILM_COEFFICIENTS(Core& c, const StepFilmArgs& a, int64_t& IERFTL) {
    const QTHEAT& th = c.QTHEAT;
    const double pd_factor = c.WPDTSX.PRESSURE_DROP_FACTOR;
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;

    // 1. The user curve applies only to the enhanced passes; it is put back on every exit.
    a.condensing_component = a.boiling_component_3 = a.boiling_component_2 = 0.0;
    const UserCurveRestore restore_curve(c.USER_CURVE_SELECT);
    if (th.JESTSQ == ENHANCEMENT_USER_CURVE && !pass_enhanced(c, a.KTSPS)) c.USER_CURVE_SELECT.NUCTSQ = 0;
    if (th.JESTSQ == ENHANCEMENT_INSERTS) INSERT_FOR_PASS(c, a.KTSPS);

    // 2. Overrides and the tape of the pass.
    STEP_COEFF_OVERRIDES& overrides = c.STEP_COEFF_OVERRIDES;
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

    // 3. Inclination of this pass: the odd passes at the unit's angle, the even ones against it.
    a.inclination = a.KTSPS % 2 == 1 ? c.QGUNIT.ANTUIQ : -c.QGUNIT.ANTUIQ;
    double theta = a.inclination * PI_STEP / 180.0;
    if (std::fabs(theta) <= SMALL) theta = 0.0;
    const double sin_theta = std::sin(theta);

    // 4. Phase codes at the bubble point.
    if (c.QCNTRL.JPHTSQ == PHASE_RULE_TWO_PHASE) {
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

    // 5. Geometry of the row's tube type, flow area and mass fluxes.
    STEP_TUBE_GEOMETRY(c, a.KTURW, a.ARTUS, a.area_per_metre, a.tube_type, a.ZDTUS);
    const int64_t t = a.tube_type;
    const double bore = DITUBG(g);
    double A = QUARTER_PI_STEP * bore * bore;
    const double G = a.GFTSR / A;
    a.GXARS = a.GFARS / c.QGBUND.ACBNFQ;

    // 6. The tube side's state.
    const bool tube_hot = a.IHOT == SIDE_TUBE;
    const StepPropertyVector& tube = tube_hot ? a.PROPH : a.PROPC;
    const double x = tube_hot ? a.QUALH : a.QUALC;
    const double T_tube = tube_hot ? a.THOT : a.TCOLD;
    const double T_x = tube_hot ? a.TCOLD : a.THOT;
    const int64_t phase = tube_hot ? a.IPHASH : a.IPHASC;
    const double rho_l = tube(PROP_LIQUID_DENSITY), mu_l = tube(PROP_LIQUID_VISCOSITY);
    const double sigma = tube(PROP_SURFACE_TENSION);
    const double rho_v = tube(PROP_VAPOUR_DENSITY), mu_v = tube(PROP_VAPOUR_VISCOSITY);
    const double inv_latent = tube(PROP_LATENT_HEAT) > SMALL ? 1.0 / tube(PROP_LATENT_HEAT) : 0.0;
    JFRTSG(g) = c.QGTUBE.JFRTSQ(t);
    RGTUIG(g) = c.QGTUBE.RGTUIQ(t);
    // A non-circular tube's friction works on its own inside cross-section.
    const double friction_area = c.QGTUBE.JSHTUQ > 0 ? c.QGTUBE.ACTUSQ(t) : A;

    // 7. Frictional gradient.
    double Phi2 = 0.0, f_work = 0.0, unused = 0.0;
    TWO_PHASE_FRICTION_GRADIENT(c, a.GFTSR, x, phase, mu_l, mu_v, rho_l, rho_v, sigma, friction_area, bore, a.IHOT,
                                Phi2, f_work, a.PGTSF, unused);
    a.PGTSF *= pd_factor;
    if (th.JESTSQ == ENHANCEMENT_MULTIPLIERS && pass_enhanced(c, a.KTSPS)) a.PGTSF *= th.PGTSMQ;

    // 8. Flow orientation.
    double orientation = 0.0;
    if (th.JFDTSQ != 1) orientation = upflow(th.JFDTSQ, a.KTSPS) ? 1.0 : -1.0;

    // 9. Flow pattern of a two-phase step. The phase Reynolds numbers are formed on the bore, as
    // every other Reynolds number of the friction library is.
    a.map_X = a.map_Y = 0.0;
    a.regime = 0;
    if (x > 0.0 && x < 1.0) {
        const double f_l = FRICTION_FACTOR_BY_SURFACE(c, (1.0 - x) * G * bore / mu_l, 0, SURFACE_TUBE_SIDE);
        const double f_v = FRICTION_FACTOR_BY_SURFACE(c, x * G * bore / mu_v, 1, SURFACE_TUBE_SIDE);
        FLOW_PATTERN_MAP(rho_l, rho_v, mu_l, mu_v, x, G, orientation, f_l, f_v, bore, a.map_X, a.map_Y, a.regime);
    }

    // 10. Enhanced friction.
    double enhanced_gradient = 0.0;
    int64_t enhanced = 0;
    IERFTL = TUBESIDE_ENHANCEMENT_FACTORS(c, bore, G, tube, x, overrides.row_2, overrides.row_1, enhanced_gradient,
                                          REQUEST_FRICTION, enhanced, a.KTSPS, IERFTL);
    if (IERFTL == IERFTL_STOP) return;
    enhanced_gradient *= pd_factor;
    if (th.JPITSQ == 1 || enhanced == 1) a.PGTSF = enhanced_gradient;

    // 11. Wall temperature estimate from the coefficients handed in.
    const double T_wall_estimate = tube_hot ? (a.HTARB * a.TCOLD + a.HTTSB * a.THOT) / (a.HTARB + a.HTTSB)
                                            : (a.HTARB * a.THOT + a.HTTSB * a.TCOLD) / (a.HTARB + a.HTTSB);

    // 12. Wall and fouling resistance.
    double R = 0.0;
    WALL_AND_FOULING_RESISTANCE(c,
                                {.G = G, .rho_v = rho_v, .rho_l = rho_l, .T_wall = T_wall_estimate, .T = T_tube,
                                 .x = x, .step_length = a.ZDTUS, .t = t, .phase = phase, .pass = a.KTSPS,
                                 .row = a.KTURW, .step = a.KTUSP, .first_step = a.KTUSPI, .last_step = a.KTUSPO,
                                 .HRAFBQ = c.QXFOUL.HRAFBQ, .R_ft = a.R_tube_fouling, .R_fx = a.R_x_fouling, .R = R,
                                 .MONTR = a.JITMX},
                                IERFTL);
    if (IERFTL == IERFTL_STOP) return;

    // 13. The iteration's codes and streams.
    const double abs_inclination = std::fabs(a.inclination);
    FilmIterationCodes codes;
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

    FilmIterationStreams in;
    in.R = R;
    in.fouling(1) = a.R_x_fouling;
    in.fouling(2) = a.R_tube_fouling * DITUIG(g) / DITUEG(g);
    in.tube_area = A;
    in.hot_flow = tube_hot ? a.GFTSR : a.GFARS;
    in.cold_flow = tube_hot ? a.GFARS : a.GFTSR;
    in.GFARS = a.GFARS;
    in.x_inlet = c.UTSINL.XGTSIU;
    in.x_limit = c.UTSOUT.XGTSOU;
    in.conductivities(1) = c.QGTUBE.CNEXMQ(1);
    in.conductivities(2) = c.QGTUBE.CNEXMQ(t + 1);
    in.slope = a.inclination >= 5.0 ? 1 : (a.inclination <= -5.0 ? -1 : 0);
    in.inclination = abs_inclination;

    // 14. Flow boiling starts from a quality of at least 1e-4.
    if (!tube_hot && a.IPHASC == REQUEST_TWO_PHASE && a.PROPC(PROP_QUALITY) < SMALL) a.PROPC(PROP_QUALITY) = 1.0e-4;

    // 15. Second enhancement pass: the coefficient overrides, and the friction once more.
    if ((th.JHITSQ == 1 || th.JESTSQ > 0) && pass_enhanced(c, a.KTSPS)) {
        IERFTL = TUBESIDE_ENHANCEMENT_FACTORS(c, bore, G, tube, x, overrides.row_2, overrides.row_1, a.PGTSF,
                                              REQUEST_COEFFICIENTS, enhanced, a.KTSPS, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
        a.PGTSF *= pd_factor;
    }

    // 16-17. The tube type's x-side data.
    const StepPropertyVector& xside = tube_hot ? a.PROPC : a.PROPH;
    const int64_t data_form = c.QPBUND.JHIXSQ(t);
    if (data_form >= XSIDE_DATA_FIRST_USER && data_form <= XSIDE_DATA_LAST_USER) {
        if (!is_design_mode(c.QCNTRL.JOPTNQ))
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_USER_XSIDE_DATA_OUTSIDE_DESIGN));
        const FArray<double, 4> gas{xside(PROP_VAPOUR_DENSITY), xside(PROP_VAPOUR_CP), xside(PROP_VAPOUR_VISCOSITY),
                                    xside(PROP_VAPOUR_CONDUCTIVITY)};
        IERFTL = XSIDE_USER_PERFORMANCE(c, a.GXARS, gas, overrides.row_1, t, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
    } else if (c.QGTUBE.JSHTUQ > 0) {
        // The x-side correlations know only round tubes.
        IERFTL = raise_message_as_stop(c, 4028);
        return;
    }
    c.QPBUND.PDXSCQ = MISSING_VALUE;
    if (data_form == XSIDE_DATA_MULTIPLIER) {
        overrides.row_2(OVERRIDE_X_VAPOUR) = c.QPBUND.HTXSGQ(t);
        c.QPBUND.PDXSCQ = c.QPBUND.PDXSGQ(t);
    }

    // 18. A two-phase hot side whose coefficient equals the starting value begins below it.
    const int64_t hot_phase = a.IPHASH;
    if (hot_phase == REQUEST_TWO_PHASE && std::fabs(a.HTTSB - a.HTTSI) < SMALL) a.HTTSB = 0.8 * a.HTTSI;

    // 19. Reflux condensation: a condensing stream flowing up.
    c.QCNTRL.JREFXQ = NOT_REFLUX_STEP;
    if (tube_hot && c.QCNTRL.JPHTSQ == PHASE_RULE_TWO_PHASE && upflow(th.JFDTSQ, a.KTSPS)) {
        codes.options(3) = ON;
        // The per-group outlet quality belongs to the march; until it keeps one, every selector
        // takes the unit's.
        double limit = c.UTSOUT.XGTSRU;
        if (limit > x) limit = x - SMALL;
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

    // 20. Both film coefficients and wall temperatures to agreement.
    in.hot = a.PROPH;
    in.cold = a.PROPC;
    in.PGTSF = a.PGTSF;
    codes.hot_phase = a.IPHASH;
    codes.cold_phase = a.IPHASC;
    FilmIterationResults out;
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

    // 21. Single-phase friction at the wall viscosity; the boiling and condensing components.
    if (phase == REQUEST_LIQUID || phase == REQUEST_VAPOUR) {
        const double mu = phase == REQUEST_LIQUID ? mu_l : mu_v;
        const double Re = a.GFTSR * bore / (0.25 * PI_STEP * bore * bore * mu);
        const FArray<int64_t, 5> wanted{0, 0, 1, 0, 0};
        FArray<double, 5> wall{};
        const int64_t lookup_phase = phase == REQUEST_LIQUID ? 1 : 2;
        STREAM_PROPERTY_LOOKUP(c, STREAM_TUBE_SIDE, 0, lookup_phase, a.TTTSF, tube(PROP_PRESSURE), wanted.flat(),
                               wall.flat());
        const double mu_w = wall(3);
        if (mu_w > 0.0 && mu > 0.0) a.PGTSF *= std::pow(mu_w / mu, Re < 2100.0 ? 0.25 : 0.14);
    } else if (!tube_hot && phase == REQUEST_TWO_PHASE) {
        a.boiling_component_3 = out.boiling(3);
        a.boiling_component_2 = out.boiling(2);
    }
    if (tube_hot && out.condensing(2) < 1.0e20) a.condensing_component = out.condensing(2);

    // 22. The overall coefficient when the iteration had nothing to do.
    a.PGTSF *= pd_factor;
    if (a.HUARB < SMALL) a.HUARB = 1.0 / (R + 1.0 / a.HTARB + 1.0 / a.HTTSB);

    // 23. Surface effectiveness of the tube type.
    a.ESARS(t) = c.QPBUND.JHIXSQ(t) != 0 ? 0.0 : (ARPRMG(g) + a.fin_efficiency * ARFING(g)) / a.area_per_metre;

    // 24. The step's marker.
    a.JWTUSP(a.KTUSP) = out.not_converged != 0 ? STEP_MARK_NOT_CONVERGED : STEP_MARK_DONE;

    // 25. Momentum gradient of a two-phase step.
    A = QUARTER_PI_STEP * bore * bore;
    const double perimeter = PI_STEP * bore;
    int64_t mode = MOMENTUM_NONE;
    if (phase == REQUEST_TWO_PHASE) mode = tube_hot ? MOMENTUM_CONDENSING : MOMENTUM_BOILING;
    if (x > SMALL && x < 0.99999) {
        MOMENTUM_PRESSURE_GRADIENT(A, perimeter, inv_latent, a.GFTSR, out.heat_flux, x, rho_v, rho_l, mode, a.PGTSA);
        a.PGTSA *= pd_factor;
    }

    // 26. Gravity gradient: boiling and single-phase steps only.
    if (c.CHECKED_INPUT.CHK_OPTION_CODES(21) == VOID_FRACTION_GRAVITY && (!tube_hot || a.QUALH <= SMALL)) {
        double alpha = 0.0, slip = 0.0;
        IERFTL = PGVOID(c, a.inclination, bore, rho_v, rho_l, G, mu_v, mu_l, x, alpha, slip, IERFTL);
        if (IERFTL == IERFTL_DONE) a.PGTSG = -GRAVITY * sin_theta * (alpha * rho_v + (1.0 - alpha) * rho_l) * pd_factor;
    }

    // 27. Tube inserts: the component's coefficient and gradient replace the step's.
    if (th.JESTSQ == ENHANCEMENT_INSERTS) {
        const int64_t n = c.INSERT_DATA.insert_of_pass(a.KTSPS);
        if (n > 0) {
            SET_INSERT_NAME(c, c.INSERT_DATA.part_number(n).view());
            const int64_t sub_code = c.QGUNIT.JBNUBQ >= 2 ? -1 : 0;
            const int64_t type = c.INSERT_DATA.calculation_type(n);
            const double d_i = DITUIG(g), d_o = DITUEG(g);
            double h_inside = a.HTTSB * d_o / d_i;
            int32_t status = 0;
            INSERT_HTC_CALL(c, type, sub_code, a.KTSPS, a.GFTSR, d_i, c.QGTUBE.ZDTUTQ, STREAM_TUBE_SIDE, tube.flat(),
                            a.TTTSF, status, h_inside);
            a.HTTSB = h_inside * d_i / d_o;
            const double R_total = R + 1.0 / a.HTTSB + 1.0 / a.HTARB;
            a.HUARB = 1.0 / R_total;
            a.T_wall_x = T_x + (T_tube - T_x) * (1.0 / a.HTARB) / R_total;
            a.TTTSF = T_tube - (T_tube - T_x) * (1.0 / a.HTTSB) / R_total;
            double change = 0.0;
            INSERT_STEP_DP_CALL(c, type, sub_code, a.KTSPS, a.GFTSR, d_i, a.ZDTUS, STREAM_TUBE_SIDE, tube.flat(),
                                a.TTTSF, status, change, a.PGTSF);
            REPORT_INSERT_ERRORS(c, IERFTL);
        }
    }
    // 28. The user curve is put back by restore_curve.
}

}  // namespace wymo
