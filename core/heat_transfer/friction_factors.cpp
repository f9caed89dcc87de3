#include "core/heat_transfer/friction_factors.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/message_counting.h"
#include "core/run/user_curve_blocks.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;
constexpr int64_t LAYOUT_IN_LINE = 3;
constexpr int64_t CORRELATION_STAGGERED_60 = 2;
constexpr int64_t CORRELATION_STAGGERED_45 = 4;
constexpr int64_t SURFACE_TWISTED_TAPE = 2;
constexpr int64_t EVENT_USER_CURVE_EXTRAPOLATED = 29;

}  // namespace

double FRICTION_FACTOR_BY_SURFACE(Core& c, double Re, int64_t /*selector*/, int64_t code) {
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const int64_t curve = c.USER_CURVE_SELECT.NUCTSQ;
    if (code == SURFACE_TUBE_SIDE && curve > 0) {
        double f = 0.0, j = 0.0;
        USER_FRICTION_CURVE(c, curve, Re, f, j);
        return f;
    }
    if (code == SURFACE_TUBE_SIDE && JESTSG(g) == SURFACE_TWISTED_TAPE) return TWISTED_TAPE_FRICTION(c, Re, DITUBG(g));
    if (code == SURFACE_LOW_FIN_BANK) {
        if (JFNLOG(g) == 0) return FIN_BANK_FRICTION_FORMS(Re, JLYTUG(g), DDTUPG(g), DITUEG(g));
        auto low_fin = [&](double P_2) {
            return LOW_FIN_FRICTION(Re, DIFNRG(g), DIFNTG(g), ACTUSG(g), JLYTUG(g), ZDFNSG(g), RDFNHG(g), DDTUPG(g),
                                    YDTUPG(g), P_2, JSWXCG(g));
        };
        if (JLYTUG(g) == LAYOUT_IN_LINE) {
            // The low-fin form is a staggered one: in-line banks take the ratio of the finned-bank
            // forms of the two layouts.
            return low_fin(0.866 * YDTUPG(g)) * FIN_BANK_FRICTION_FORMS(Re, 3, DDTUPG(g), DITUEG(g)) /
                   FIN_BANK_FRICTION_FORMS(Re, 1, DDTUPG(g), DITUEG(g));
        }
        return low_fin(XDTUPG(g));
    }
    const int64_t form = JFRTSG(g) > 0 ? JFRTSG(g) : 2;
    return PLAIN_TUBE_FRICTION(form, Re, RGTUIG(g), DITUBG(g));
}

double PLAIN_TUBE_FRICTION(int64_t form, double Re, double roughness, double D) {
    // No flow: the laminar 16/Re would be infinite while the gradient it serves, f G^2, goes to
    // 0 with G; 0 keeps that product finite and right.
    if (!(Re > 0.0)) return 0.0;
    switch (form) {
    case 1:
        if (Re <= 1448.88) return 16.0 / Re;
        if (Re <= 3000.0) return 0.011043;
        return 0.0014 + 0.125 * std::pow(Re, -0.32);
    case 2:
        if (Re <= 836.0) return 16.0 / Re;
        return 0.0035 + 0.264 * std::pow(Re, -0.42);
    case 3: {
        if (Re <= 2000.0) return 16.0 / Re;
        const double R = std::max(Re, 4000.0);
        const double e = roughness / D;
        const double L_1 = std::log10(0.3538946101850869 * std::pow(e, 1.1098) + 5.8506 / std::pow(R, 0.8981));
        const double L_2 = std::log10(e / 3.7065 - 5.0452 * L_1 / R);
        const double f_t = 1.0 / (16.0 * L_2 * L_2);
        if (Re > 4000.0) return f_t;
        // A power law from the laminar end (0.008 at 2000) to the turbulent value at 4000;
        // 1.443 stands for 1 / ln 2.
        const double m = 1.443 * std::log(f_t / 0.008);
        return 0.008 * std::pow(2000.0, -m) * std::pow(Re, m);
    }
    default:
        return 0.0;
    }
}

double TWISTED_TAPE_FRICTION(const Core& c, double Re, double D) {
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    if (JESTSG(g) != SURFACE_TWISTED_TAPE) return 0.0;
    const double delta = TETTTG(g);
    const double y = TETTPG(g) / D;
    const double s = std::sqrt(std::pow(PI_STEP / (2.0 * y), 2) + 1.0);
    const double r_1 = PI_STEP / (PI_STEP - 4.0 * delta / D);
    const double r_2 = (PI_STEP + 2.0 - 2.0 * delta / D) / (PI_STEP - 4.0 * delta / D);
    const double S_w = Re * s * r_1 / std::sqrt(y);
    const double g_swirl = std::pow(1.0 + 1.0e-6 * std::pow(S_w, 2.55), 0.166667);
    const double f_l = (15.767 / Re) * s * s * r_1 * r_2 * r_2 * g_swirl;
    const double f_t = (0.0791 / std::pow(Re, 0.25)) * std::pow(r_1, 1.75) * std::pow(r_2, 1.25) *
                       (1.0 + 2.757 / std::pow(y, 1.29));
    const double ratio = f_t / f_l;
    if (ratio > 10.0) return f_t;
    if (ratio < 0.1) return f_l;
    return std::pow(std::pow(f_l, 10) + std::pow(f_t, 10), 0.1);
}

double LOW_FIN_FRICTION(double Re, double d_r, double /*D_f*/, double ACTUSG, int64_t L, double s, double h, double p,
                        double P_1, double P_2, int64_t /*option*/) {
    double P_a = P_1, P_b = P_2;
    if (L == CORRELATION_STAGGERED_60 || L == CORRELATION_STAGGERED_45) P_a = p, P_b = 2.0 * P_2;
    const double Re_r = Re < 100.0 ? 100.0 : Re * d_r / ACTUSG;
    double f = 0.25 * 4.71 * std::pow(Re_r, -0.286) * std::pow(h / s, 0.51) *
               std::pow((P_a - d_r) / (P_b - d_r), 0.536) * std::pow(d_r / (P_a - d_r), 0.36);
    if (Re < 100.0) f *= std::pow(100.0 / std::max(Re, 10.0), 0.73);
    if (Re < 10.0) f *= 10.0 / Re;
    return f;
}

double FIN_BANK_FRICTION_FORMS(double Re, int64_t L, double p, double d) {
    switch (L) {
    case 1:
    case 2: {
        double f = 0.0;
        if (Re <= 10.0) {
            f = 17.4 * std::pow(Re, -0.99);
        } else if (Re <= 133.8) {
            f = 9.66 * std::pow(Re, -0.73);
        } else {
            f = 0.944 * std::pow(Re, -0.255);
        }
        return L == 2 ? 0.75 * f : f;
    }
    case 3: {
        const double x = p / d - 1.0;
        if (Re < 37.5) return 13.3 * std::pow(Re, -0.966);
        if (Re < 881.1 * std::pow(x, 1.136)) return 5.623 * std::pow(Re, -0.73);
        if (Re <= 31031.0 * std::pow(x, 2.44)) return 0.0144 * std::pow(Re, 0.15) / x;
        return std::pow(Re, -0.26);
    }
    case 4:
        if (Re < 25.0) return 11.0 * std::pow(Re, -0.939);
        if (Re < 100.7) return 5.623 * std::pow(Re, -0.73);
        return 0.511 * std::pow(Re, -0.21);
    default:
        return 0.0;
    }
}

void USER_FRICTION_CURVE(Core& c, int64_t n, double Re, double& f, double& j) {
    const USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    const int64_t first = u.UCFRSQ(n), last = u.UCLASQ(n);
    const double lnRe = std::log(Re);
    double ln_f = 0.0, ln_j = 0.0, slope = 0.0;
    int64_t flag_f = 0, flag_j = 0;
    INTERPOLATE_TABLE(first, last, u.UCLREQ.flat(), u.UCLFFQ.flat(), {}, 0, lnRe, ln_f, slope, flag_f);
    INTERPOLATE_TABLE(first, last, u.UCLREQ.flat(), u.UCLCJQ.flat(), {}, 0, lnRe, ln_j, slope, flag_j);
    if (flag_f == -1 || flag_j == -1) {
        COUNT_CALC_EVENT(c, EVENT_USER_CURVE_EXTRAPOLATED);
        STORE_EVENT_DETAILS(c, 2, EVENT_USER_CURVE_EXTRAPOLATED, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0);
    }
    f = std::exp(ln_f);
    j = std::exp(ln_j);
}

void LOGLOG_TWO_POINT_INTERP(double x_1, double x_2, double x, double y_1, double y_2, int64_t& flag, double& y,
                             int64_t& IERFTL) {
    flag = 0;
    if (x < x_1 - 1.0e-5) {
        IERFTL = 1;
        flag = 1;
    } else if (x > x_2 + 1.0e-5) {
        IERFTL = 1;
        flag = 2;
    }
    if (IERFTL == IERFTL_STOP) return;
    const double ly_1 = std::log10(y_1), ly_2 = std::log10(y_2);
    const double lx_1 = std::log10(x_1), lx_2 = std::log10(x_2);
    y = std::pow(10.0, ly_2 - (ly_2 - ly_1) * (lx_2 - std::log10(x)) / (lx_2 - lx_1));
}

}  // namespace wymo
