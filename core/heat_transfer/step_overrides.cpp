#include "core/heat_transfer/step_overrides.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t USER_GIVEN = 1;

// Bonded inserts: C and n by variant (1 or less, 2 or more) and bore (up to 0.02 m, above).
struct InsertLaw {
    double C, n;
};
constexpr InsertLaw INSERT_HEAT[2][2] = {{{8.613, 0.392}, {10.06, 0.348}}, {{2.378, 0.447}, {4.52, 0.348}}};
constexpr InsertLaw INSERT_FRICTION[2][2] = {{{6.706, -0.532}, {0.356, -0.312}}, {{0.342, -0.511}, {0.1462, -0.159}}};
constexpr double INSERT_SMALL_BORE = 0.02;  // m, the small-bore constants up to and with it

const InsertLaw& insert_law(const InsertLaw (&table)[2][2], int64_t JEITSQ, double d) {
    return table[JEITSQ <= 1 ? 0 : 1][d <= INSERT_SMALL_BORE ? 0 : 1];
}

bool given(double v) { return v > OVERRIDE_GIVEN_ABOVE; }

// y on the log-log line through (x_1, y_1) and (x_2, y_2) at x, and where x lies (0 between the
// points, 1 below, 2 above). Beyond the points the user's line is continued: the out-of-range
// messages call the value an extrapolated one, and an equation the user gave holds there too.
double loglog_line(double x_1, double x_2, double x, double y_1, double y_2, int64_t& side) {
    double y = 0.0;
    int64_t status = 2;
    LOGLOG_TWO_POINT_INTERP(x_1, x_2, x, y_1, y_2, side, y, status);
    if (side == 0) return y;
    const double ly_1 = std::log10(y_1), ly_2 = std::log10(y_2);
    const double lx_1 = std::log10(x_1), lx_2 = std::log10(x_2);
    return std::pow(10.0, ly_2 - (ly_2 - ly_1) * (lx_2 - std::log10(x)) / (lx_2 - lx_1));
}

// The user curve's value at Re, with 4008 below its points and 4009 above.
double user_curve(Core& c, double y_1, double y_2, double Re, int64_t& IERFTL) {
    const QTHEAT& t = c.QTHEAT;
    int64_t side = 0;
    const double y = loglog_line(t.RETS1Q, t.RETS2Q, Re, y_1, y_2, side);
    if (side == 1) IERFTL = raise_message(c, MSG_ENHANCEMENT_RE_BELOW, {{1, Re, UK_NONE}, {2, t.RETS1Q, UK_NONE}});
    if (side == 2) IERFTL = raise_message(c, MSG_ENHANCEMENT_RE_ABOVE, {{1, Re, UK_NONE}, {2, t.RETS2Q, UK_NONE}});
    return y;
}

}  // namespace

void restore_tubeside_enhancement(Core& c) {
    TUBESIDE_ENHANCEMENT_STATE& s = c.TUBESIDE_ENHANCEMENT_STATE;
    if (s.switched_off != -1) return;
    c.QTHEAT.JESTSQ = s.user_JESTSQ;
    s = {};
}

int64_t TUBESIDE_ENHANCEMENT_FACTORS(Core& c, double d, double G, const StepPropertyVector& tube, double x,
                                     FArray<double, 6>& row_2, FArray<double, 6>& row_1, double& gradient,
                                     int64_t request, int64_t& enhanced, int64_t /*pass*/, int64_t IERFTL) {
    QTHEAT& t = c.QTHEAT;
    if (t.JESTSQ == ENHANCEMENT_INSERTS) return IERFTL;

    const bool vapour = x >= 1.0;
    double Re = 0.0, Pr = 0.0;
    if (t.JESTSQ >= ENHANCEMENT_USER_J_CURVES || t.JPITSQ == USER_GIVEN) {
        if (x > 0.0 && x < 1.0) {
            // The user's data are single-phase data: the case goes on without them. The user's
            // type comes back at the start of the next case.
            IERFTL = raise_message(c, MSG_ENHANCEMENT_TWO_PHASE_DROPPED);
            TUBESIDE_ENHANCEMENT_STATE& s = c.TUBESIDE_ENHANCEMENT_STATE;
            if (s.switched_off != -1) s = {.switched_off = -1, .user_JESTSQ = t.JESTSQ};
            t.JESTSQ = 0;
            return IERFTL;
        }
        const double mu = tube(vapour ? PROP_VAPOUR_VISCOSITY : PROP_LIQUID_VISCOSITY);
        Pr = tube(vapour ? PROP_VAPOUR_CP : PROP_LIQUID_CP) * mu /
             tube(vapour ? PROP_VAPOUR_CONDUCTIVITY : PROP_LIQUID_CONDUCTIVITY);
        Re = G * d / mu;
    }
    enhanced = 0;
    const double k_phase = tube(x > 0.0 ? PROP_VAPOUR_CONDUCTIVITY : PROP_LIQUID_CONDUCTIVITY);

    if (request != REQUEST_FRICTION) {
        if (t.JHITSQ == USER_GIVEN) {
            if (given(t.HTTSFQ(1)) || given(t.HTTSFQ(2)) || given(t.HTTSFQ(3))) {
                row_1(OVERRIDE_TUBE_LIQUID) = t.HTTSFQ(1);
                row_1(OVERRIDE_TUBE_VAPOUR) = t.HTTSFQ(3);
                row_1(OVERRIDE_TUBE_TWO_PHASE) = t.HTTSFQ(2);
            } else if (t.JESTSQ == ENHANCEMENT_USER_J_CURVES) {
                const double j = user_curve(c, t.HJTS1Q, t.HJTS2Q, Re, IERFTL);
                if (IERFTL == IERFTL_STOP) return IERFTL;
                // The Colburn Nusselt number j Re Pr^(1/3) times k / d.
                const double h = j / std::pow(Pr, 0.6667) * Re * Pr * k_phase / d;
                row_1(x > 0.0 ? OVERRIDE_TUBE_VAPOUR : OVERRIDE_TUBE_LIQUID) = h;
            }
        }
        if (t.JESTSQ == ENHANCEMENT_MULTIPLIERS) {
            const int64_t entry = x <= 0.0 ? OVERRIDE_TUBE_LIQUID : (x >= 1.0 ? OVERRIDE_TUBE_VAPOUR : OVERRIDE_TUBE_TWO_PHASE);
            row_2(entry) = t.HTTSMQ;
        }
        if (t.JESTSQ == ENHANCEMENT_BONDED_INSERTS) {
            if (d < 0.01499 || d > 0.02501) return raise_message(c, MSG_INSERT_BORE_RANGE);
            if (Re < 185.0 || Re > 1100.0) IERFTL = raise_message(c, MSG_INSERT_RE_RANGE);
            enhanced = 1;
            const InsertLaw& law = insert_law(INSERT_HEAT, t.JEITSQ, d);
            row_1(OVERRIDE_TUBE_LIQUID) =
                law.C * std::pow(Re, law.n) * std::pow(Pr, 0.333) * tube(PROP_LIQUID_CONDUCTIVITY) / d;
        }
        return IERFTL;
    }

    if (t.JPITSQ == USER_GIVEN && t.JESTSQ == ENHANCEMENT_USER_J_CURVES) {
        const double f = user_curve(c, t.CFTS1Q, t.CFTS2Q, Re, IERFTL);
        if (IERFTL == IERFTL_STOP) return IERFTL;
        const double rho = tube(x > 0.0 ? PROP_VAPOUR_DENSITY : PROP_LIQUID_DENSITY);
        gradient = -2.0 * f * G * G / (d * rho);
    }
    if (t.JESTSQ == ENHANCEMENT_BONDED_INSERTS) {
        if (d < 0.01699 || d > 0.02301) return raise_message(c, MSG_INSERT_BORE_RANGE);
        if (Re < 185.0 || Re > 1100.0) IERFTL = raise_message(c, MSG_INSERT_RE_RANGE);
        enhanced = 1;
        const InsertLaw& law = insert_law(INSERT_FRICTION, t.JEITSQ, d);
        gradient = -law.C * std::pow(Re, law.n) * G * G / (d * tube(PROP_LIQUID_DENSITY));
    }
    return IERFTL;
}

int64_t XSIDE_USER_PERFORMANCE(Core& c, double G_x, const FArray<double, 4>& gas, FArray<double, 6>& row_1,
                               int64_t q, int64_t IERFTL) {
    QPBUND& p = c.QPBUND;
    const QGTUBE& tubes = c.QGTUBE;
    const double A_face = c.QGBUND.ACBNFQ;
    const double cp = gas(2), mu = gas(3), k = gas(4);
    constexpr int64_t FLUX = 1, POINTS = 1, EQUATION = 2;
    const int64_t flow_form = p.JFIXSQ(q);
    const bool on_reynolds = flow_form == 2 || flow_form == 3;
    const double d_r = flow_form == 2 ? tubes.DITUEQ(q) : c.QGBUND.DIBNHQ(q);

    if (on_reynolds && p.JMIXSQ(q) == POINTS) {
        const double Re = G_x * A_face / tubes.ACBNSQ(q) * d_r / mu;
        int64_t side = 0;
        row_1(OVERRIDE_X_VAPOUR) = loglog_line(p.FPXS1Q(q), p.FPXS2Q(q), Re, 1.0, 1.0, side);
        if (side != 0) {
            const int64_t N = side == 1 ? MSG_USER_XSIDE_RE_BELOW_RANGE : MSG_USER_XSIDE_RE_ABOVE_RANGE;
            const double end = side == 1 ? p.FPXS1Q(q) : p.FPXS2Q(q);
            const int64_t unit_set = c.MESSAGE_TABLES.action_words(message_slot(N, 4));
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, N, {{1, Re, UK_NONE}, {2, end, UK_NONE}}, {{1, q}},
                                                          MessageLayout{3, unit_set}));
        }
    }
    if (p.JMIXSQ(q) == EQUATION) {
        if (flow_form == FLUX) {
            p.GXAR1Q(q) = 0.1 * G_x;
            p.GXAR2Q(q) = 10.0 * G_x;
        } else {
            p.FPXS1Q(q) = 1000.0;
            p.FPXS2Q(q) = 2.0e6;
        }
    }
    double M_1 = 0.0, M_2 = 0.0;
    if (on_reynolds) {
        M_1 = p.FPXS1Q(q) * mu / d_r;
        M_2 = p.FPXS2Q(q) * mu / d_r;
        p.GXAR1Q(q) = M_1 * tubes.ACBNSQ(q) / A_face;
        p.GXAR2Q(q) = M_2 * tubes.ACBNSQ(q) / A_face;
    }
    const double Pr = cp * mu / k;

    switch (p.JHIXSQ(q)) {
    case 4:
        row_1(OVERRIDE_X_VAPOUR) = p.HTARFQ(3);
        return p.JMIXSQ(q) == EQUATION ? 2 : IERFTL;
    case 2:
        if (p.JMIXSQ(q) == EQUATION) {
            p.HPXS1Q(q) = p.HPXSCQ(q) * std::pow(p.FPXS1Q(q), p.HPXSEQ(q));
            p.HPXS2Q(q) = p.HPXSCQ(q) * std::pow(p.FPXS2Q(q), p.HPXSEQ(q));
        }
        p.HTAR1Q(q) = p.HPXS1Q(q) * M_1 * cp * std::pow(Pr, -0.667);
        p.HTAR2Q(q) = p.HPXS2Q(q) * M_2 * cp * std::pow(Pr, -0.667);
        break;
    case 3:
        if (p.JMIXSQ(q) == EQUATION) {
            p.HPXS1Q(q) = p.HPXSCQ(q) * std::pow(p.FPXS1Q(q), p.HPXSEQ(q)) * std::pow(Pr, 0.333);
            p.HPXS2Q(q) = p.HPXSCQ(q) * std::pow(p.FPXS2Q(q), p.HPXSEQ(q)) * std::pow(Pr, 0.333);
        }
        p.HTAR1Q(q) = p.HPXS1Q(q) * k / tubes.DITUEQ(q);
        p.HTAR2Q(q) = p.HPXS2Q(q) * k / tubes.DITUEQ(q);
        break;
    default:
        if (p.JMIXSQ(q) == EQUATION) {
            p.HTAR1Q(q) = p.HPXSCQ(q) * std::pow(p.GXAR1Q(q), p.HPXSEQ(q));
            p.HTAR2Q(q) = p.HPXSCQ(q) * std::pow(p.GXAR2Q(q), p.HPXSEQ(q));
        }
        break;
    }
    if (p.HTAR1Q(q) < 1.0e-5 && p.HTAR2Q(q) < 1.0e-5) return IERFTL;

    int64_t side = 0;
    row_1(OVERRIDE_X_VAPOUR) = loglog_line(p.GXAR1Q(q), p.GXAR2Q(q), G_x, p.HTAR1Q(q), p.HTAR2Q(q), side);
    if (flow_form == FLUX && p.JMIXSQ(q) == POINTS && side != 0) {
        const int64_t N = side == 1 ? MSG_USER_XSIDE_FLUX_BELOW_RANGE : MSG_USER_XSIDE_FLUX_ABOVE_RANGE;
        const double end = side == 1 ? p.GXAR1Q(q) : p.GXAR2Q(q);
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, N, {{1, G_x, UK_MASS_FLUX}, {2, end, UK_MASS_FLUX}}, {{1, q}},
                                                      MessageLayout{5, c.QCNTRL.JUNIT(1)}));
    }
    // Equation data are the user's own law: they hold at every flux.
    if (p.JMIXSQ(q) == EQUATION) IERFTL = 2;
    return IERFTL;
}

}  // namespace wymo
