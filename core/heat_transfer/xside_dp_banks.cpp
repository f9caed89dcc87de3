#include "core/heat_transfer/xside_dp_banks.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;

// In-line layouts: square (1) and rectangular (5).
bool in_line_layout(const Core& c) {
    return c.QGTUBE.JLYTUQ == LAYOUT_INLINE_SQUARE || c.QGTUBE.JLYTUQ == LAYOUT_INLINE_RECTANGULAR;
}

MessageLayout plain_value(const Core& c) { return {1, c.QCNTRL.JUNOPQ}; }

double pfr_friction(double K, double Re, double r) {
    if (r > 4.0) return K * (150.0 / Re + 1.8 * std::pow(Re, -0.2)) * std::pow(r, 0.35);
    return 13.5 * K * std::pow(Re, -0.3) * std::pow(r, -0.42);
}

void pfr_form(Core& c, double K_other, double K_in_line, double D_h, double rho, double G, double Re, double& PDBNR,
              int64_t& IERFTL) {
    if (Re < 400.0 || Re > 10000.0)
        IERFTL = raise_message(c, MSG_PFR_DROP_RE_RANGE, {{1, Re, UK_NONE}}, {}, plain_value(c));
    const double K = in_line_layout(c) ? K_in_line : K_other;
    const double f = pfr_friction(K, Re, c.QGTUBE.XDTUPQ / D_h);
    PDBNR = f * G * G / (2.0 * rho);
}

// Log-log interpolation of log10(y) linear in log10(x) between (x_0, y_0) and (x_1, y_1).
double loglog(double x, double x_0, double y_0, double x_1, double y_1) {
    const double t = (std::log10(x) - std::log10(x_0)) / (std::log10(x_1) - std::log10(x_0));
    return std::pow(10.0, std::log10(y_0) + t * (std::log10(y_1) - std::log10(y_0)));
}

// ---- Euler form tables ----------------------------------------------------------------------

constexpr double PITCH_TABLE[5] = {0.0, 1.24999, 1.49999, 2.00001, 2.50001};  // T(1..4)
constexpr double EPS = 1.0e-5;

double euler_curve(bool in_line, int64_t k, double Re) {
    const double x = 1.0 / Re;
    if (in_line) {
        switch (k) {
        case 1:
            return Re >= 2000.0 ? 0.267 + x * (2490.0 - x * (9.272e6 - x * 1.0e10))
                                : 0.272 + x * (207.0 + x * (102.0 - 286.0 * x));
        case 2:
            return Re >= 2000.0 ? 0.235 + x * (1970.0 - x * (1.24e7 - x * (3.12e10 - x * 2.74e13)))
                                : 0.263 + x * (86.7 - 2.02 * x);
        case 3:
            if (Re >= 2.0e6) return 0.18;
            if (Re >= 800.0) return 0.247 - Re * (5.95e-7 - Re * (1.5e-12 - Re * (1.37e-18 - Re * 3.96e-25)));
            return 0.188 + x * (56.6 - x * (646.0 - x * (6010.0 - 18300.0 * x)));
        default:
            return Re >= 2.0e5 ? 0.16 : 0.177 - Re * (3.11e-7 - Re * 1.17e-12);
        }
    }
    switch (k) {
    case 1:
        return Re >= 1000.0 ? 0.245 + x * (3390.0 - x * (9.84e6 - x * (1.32e10 - x * 5.99e12)))
                            : 0.795 + x * (247.0 + x * (335.0 - x * (1550.0 - 2410.0 * x)));
    case 2:
        return Re >= 1000.0 ? 0.203 + x * (2480.0 - x * (7.58e6 - x * (1.04e10 - x * 4.82e12)))
                            : 0.683 + x * (111.0 - x * (97.3 - x * (426.0 - 574.0 * x)));
    case 3:
        if (Re >= 1.0e4) return 0.162 + x * (1810.0 + x * (7.92e7 - x * (1.65e12 - x * 8.72e15)));
        if (Re >= 100.0) return 0.343 + x * (303.0 - x * (71700.0 - x * (8.8e6 - x * 3.8e8)));
        return 0.713 + x * (44.8 - x * (126.0 + 582.0 * x));
    default:
        return Re >= 5000.0 ? 0.119 + x * (4980.0 - x * (5.07e7 - x * (2.51e11 - x * 4.63e14)))
                            : 0.33 + x * (98.9 - x * (14800.0 - x * (1.92e6 - x * 8.62e7)));
    }
}

double geometry_curve(bool in_line, int64_t j, double c) {
    if (in_line) {
        switch (j) {
        case 1: return 1.009 * std::pow(c, -0.744);
        case 2: return 1.007 * std::pow(c, -0.655);
        case 3: return 1.004 * std::pow(c, -0.539);
        case 4: return 1.218 - 0.297 * c + 0.0265 * c * c;
        default: return 1.0;
        }
    }
    switch (j) {
    case 1: return c >= 1.25 ? 0.93 * std::pow(c, 0.48) : 1.0;
    case 2: return c >= 1.25 ? 0.951 * std::pow(c, 0.284) : std::pow(c, -0.048);
    case 3: return 1.28 - 0.708 / c + 0.55 / (c * c) - 0.113 / (c * c * c);
    default: return 2.016 - 1.675 * c + 0.948 * c * c - 0.234 * c * c * c + 0.021 * c * c * c * c;
    }
}

// Row factors for 1 to 10 rows; the staggered value for nine rows at Re 10 is not in the source
// table and is taken midway between its neighbours (every staggered row rises with the rows).
constexpr double IN_LINE_ROW_RE[4] = {10.0, 100.0, 1.0e4, 1.0e6};
constexpr double IN_LINE_ROWS[4][10] = {
    {3.357, 2.499, 1.999, 1.749, 1.599, 1.499, 1.428, 1.375, 1.333, 1.299},
    {1.25, 1.19, 1.127, 1.095, 1.076, 1.063, 1.054, 1.048, 1.042, 1.038},
    {1.895, 1.157, 1.02, 1.015, 1.012, 1.01, 1.009, 1.008, 1.007, 1.006},
    {2.658, 1.826, 1.536, 1.392, 1.313, 1.261, 1.224, 1.196, 1.174, 1.157}};
constexpr double STAGGERED_ROW_RE[5] = {10.0, 100.0, 1000.0, 1.0e4, 1.0e5};
constexpr double STAGGERED_ROWS[5][10] = {
    {0.809, 0.884, 0.923, 0.942, 0.954, 0.961, 0.967, 0.971, 0.974, 0.977},
    {0.26, 0.495, 0.657, 0.743, 0.794, 0.838, 0.853, 0.871, 0.886, 0.897},
    {0.45, 0.67, 0.78, 0.835, 0.868, 0.89, 0.906, 0.917, 0.927, 0.934},
    {1.159, 1.105, 1.07, 1.052, 1.042, 1.035, 1.03, 1.026, 1.023, 1.021},
    {1.5, 1.335, 1.23, 1.173, 1.138, 1.115, 1.099, 1.086, 1.077, 1.069}};

}  // namespace

void XSIDE_DP_PFR_HIGH_FIN(Core& c, double D_h, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL) {
    pfr_form(c, 1.0, 0.6, D_h, rho, G, Re, PDBNR, IERFTL);
}

void XSIDE_DP_PFR_FIN_TYPE9(Core& c, double D_h, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL) {
    pfr_form(c, 1.4, 0.84, D_h, rho, G, Re, PDBNR, IERFTL);
}

void XSIDE_DP_FIN_TYPE_ABOVE10(Core& c, double D_h, double rho, double G, double Re, double& PDBNR,
                               int64_t fin_type) {
    if (!is_stud_type(fin_type)) return;
    const bool in_line = in_line_layout(c);
    const double K = fin_type == FIN_TYPE_STUD_RECTANGULAR ? (in_line ? 0.84 : 1.4) : (in_line ? 0.55 : 0.91);
    PDBNR = pfr_friction(K, Re, c.QGTUBE.XDTUPQ / D_h) * G * G / (2.0 * rho);
}

void XSIDE_DP_FIN_TYPE7(Core& c, double D_h, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL) {
    double f = (110.0 / Re + 1.35 * std::pow(Re, -0.2)) * std::pow(c.QGTUBE.XDTUPQ / D_h, 0.35);
    if (in_line_layout(c)) {
        f *= 0.6;
        IERFTL = raise_message(c, MSG_IN_LINE_FACTOR_USED);
    }
    PDBNR = f * G * G / (2.0 * rho);
}

void XSIDE_DP_FIN_GEOMETRY_METHOD(Core& c, double d_o, double d_r, double d_f, int64_t /*N_m*/, int64_t N_r,
                                  double p_l, double p_t, double n_f, double t_f, double ZDTUEQ, double W, double rho,
                                  double mu, double T, int64_t method, double& PDBNR, double A) {
    const double l = ZDTUEQ / static_cast<double>(c.QGTUBE.NTUSPQ);
    const double V = W / (rho * l * p_t);
    const double rows = static_cast<double>(N_r);
    const double a_f = PI_STEP * (d_f * d_f - d_o * d_o) * n_f * rows / (2.0 * d_f);
    const double d_e = d_o + n_f * t_f * (d_f - d_o);
    const double r_1 = d_f / (d_f - d_e);
    const double nu = mu / rho;

    if (c.QGBUND.JTPBNQ != BUNDLE_IN_LINE) {
        const double a_1 = 4.75 * rows * p_l * std::pow(nu, 0.3) / (std::pow(p_t / d_o - 1.0, 1.86) * std::pow(d_o, 1.3));
        const double x = (p_t - d_f) * l / A;
        const bool variant_5 = method == XSIDE_METHOD_MAKER_DROP_5;
        const double a_2 = variant_5 ? 21.87 * std::pow(a_f, 1.41 * x + 0.44) * std::pow(r_1, 1.7)
                                     : 0.0265 * a_f * std::pow(r_1, 1.7);
        const double S = a_1 + a_2;
        const double s_d = std::sqrt(p_l * p_l + 0.25 * p_t * p_t) - d_f;
        double s_t = p_t - d_f;
        if (std::fabs(s_t) < 1.0e-5) s_t = 1.0e-5;
        const double h = 0.5 * (d_f - d_r);
        const double q = (s_d + h) / s_t;
        const double theta = std::atan(0.5 * p_t / p_l);
        // The bypass grows with the rows behind the first; a one-row bank still has the gaps at
        // its fin tips, and is given half a row of them, as the method's heat-transfer side does.
        // Without it a single row would get no drop at all.
        const double bypass_rows = std::max(0.5, rows - 1.0);
        const double B = variant_5 ? bypass_rows * (1.0 - 9.72 * std::tanh(-0.79 * x)) * std::pow(a_f / rows, 0.31)
                                   : bypass_rows * theta * q;
        double D = 0.0;
        if (B > 0.0 && p_t > 0.0)
            D = S / std::pow(d_f / p_t + std::pow(S / B, 1.0 / 1.7) * (1.0 - d_f / p_t), 1.7);
        double dp = 0.0;
        if (variant_5) {
            dp = 0.024 * D * std::pow(V, 1.7) * rho;
        } else {
            const double factor = method == XSIDE_METHOD_MAKER_DROP_6 ? 1.0 : std::min(1.0, 0.852 + 0.00269 * (T - 273.15));
            dp = 1.081 * D * std::pow(V, 1.7) * rho * factor;
            // The second coefficient set holds inside its window of standard geometries only.
            const bool window = T > 273.15 && T < 373.15 && V > 1.0 && V < 9.5 && d_o > 0.025 && d_o < 0.032 &&
                                n_f > 350.0 && n_f < 440.0 && t_f > 0.00025 && t_f < 0.00047 && s_t > 0.0025 &&
                                s_t < 0.011;
            if (method == XSIDE_METHOD_MAKER_WINDOW && window) dp = 1.066 * D * std::pow(V, 1.65) * rho;
        }
        PDBNR = dp / rows;
        return;
    }

    const double a_1 = 4.75 * rows * p_l * std::pow(nu, 0.44) / (std::pow(p_t / d_o - 1.0, 1.86) * std::pow(d_o, 1.3));
    const double a_2 = 0.029 * a_f * std::pow(r_1, 1.56);
    double S = a_1 + a_2;
    const double Re_o = rho * V * d_o / mu;
    if (Re_o > 22000.0) S *= std::pow(d_f / d_o, (Re_o - 22000.0) / Re_o);
    const double b = d_f * t_f + d_o * (1.0 / n_f - t_f);
    const double eps = b / (p_t / n_f - b);
    auto thickness = [&](double chord, double Re_k) {
        return Re_k > 9000.0 ? 0.38 * chord / std::pow(Re_k, 0.2) : 4.64 * chord / std::sqrt(Re_k);
    };
    const double h = 0.5 * (d_f - d_r);
    // The first chord's Reynolds number is built on 0.333 h, its thickness on h itself.
    const double delta_1 = thickness(h, rho * V * 0.333 * h / mu);
    const double c_2 = 2.0 * std::sqrt(0.25 * d_f * d_f - 0.25 * d_o * d_o);
    const double delta_2 = thickness(c_2, rho * V * c_2 / mu);
    const double y = 0.5 * d_o + 0.25 * (d_f - d_o);
    const double c_3 = 2.0 * std::sqrt(0.25 * d_f * d_f - y * y);
    const double delta_3 = thickness(c_3, rho * 2.0 * V * c_3 / mu);
    const double delta = (delta_1 + delta_2 + delta_3) / 3.0;
    const double kappa = (1.0 / n_f - t_f) / (2.0 * delta);
    const double B = std::pow(rows, p_l / p_t) * eps * kappa;
    const double D = S / std::pow(d_f / p_t + std::pow(S / B, 1.0 / 1.56) * (1.0 - d_f / p_t), 1.56);
    PDBNR = D * rho * std::pow(V, 1.56) / rows;
}

void XSIDE_DP_ESCOA(Core& c, double d_r, double rho, double G_E, double Re_E, double& PDBNR, int64_t tube_type,
                    int64_t& IERFTL) {
    const QGTUBE& q = c.QGTUBE;
    const double dr = d_r / 0.0254;
    const double df = q.DIFNTQ(tube_type) / 0.0254;
    const double h = q.RDFNHQ(tube_type) / 0.0254;
    const double s = q.ZDFNSQ(tube_type) / 0.0254;
    const double pl = q.XDTUPQ / 0.0254;
    const double pt = q.YDTUPQ / 0.0254;
    const double rho_ip = 0.0624279 * rho;  // lb/ft3
    const double G_ip = 737.337 * G_E;      // lb/(h ft2)
    if (G_ip < 500.0 || G_ip > 30000.0)
        IERFTL = raise_message(c, MSG_ESCOA_DROP_GAP_FLUX_RANGE, {{1, G_E, UK_MASS_FLUX}}, {}, MessageLayout{2, 2});
    const double f_b = 8.0 * std::pow(Re_E, -0.45) + 0.07;
    const bool serrated = q.JTPFNQ(tube_type) == FIN_TYPE_SERRATED;
    const double rows = static_cast<double>(c.QGBUND.NTURWQ);
    double f = 0.0;
    if (c.QGBUND.JTPBNQ == BUNDLE_IN_LINE) {
        const double e = serrated ? 0.2 : 0.15;
        const double C_4 = 0.08 * std::pow(0.15 * pt / dr, -1.1 * std::pow(h / s, e));
        const double C_6 = 1.6 - (0.75 - 1.5 * std::exp(-0.7 * rows)) * std::exp(-0.2 * (pl / pt) * (pl / pt));
        f = f_b * C_4 * C_6 * (df / dr);
    } else {
        const double e = serrated ? 0.23 : 0.2;
        const double C_4 = 0.11 * std::pow(0.05 * pt / dr, -0.7 * std::pow(h / s, e));
        const double decay = std::exp(-0.15 * rows * rows);
        const double C_6 = 1.1 + (1.8 - 2.1 * decay) * std::exp(-2.0 * pl / pt) - (0.7 - 0.8 * decay) * std::exp(-0.6 * pl / pt);
        f = f_b * C_4 * C_6 * std::sqrt(df / dr);
    }
    PDBNR = f * G_ip * G_ip / (1.083e9 * rho_ip) * 249.089;  // inches of water to Pa
}

void XSIDE_DP_LOW_FIN(Core& c, double d_r, double d_f, double rho, double G, double h_f, double Re_r, double s_f,
                      double& PDBNR, int64_t& IERFTL) {
    double f = 0.0;
    if (JSWXCG(c.STEP_GEOMETRY) == 3) {
        const double p_l = c.QGTUBE.XDTUPQ, p_t = c.QGTUBE.YDTUPQ;
        const int64_t rows = c.QGBUND.NTURWQ;
        if (Re_r < 1000.0 || Re_r > 25000.0)
            IERFTL = raise_message(c, MSG_LOW_FIN_DROP_RE_RANGE, {{1, Re_r, UK_NONE}}, {}, plain_value(c));
        if (p_t < p_l)
            IERFTL = raise_message(c, MSG_LOW_FIN_DROP_PITCHES, {{1, p_l, UK_SMALL_LENGTH}, {2, p_t, UK_SMALL_LENGTH}},
                                   {}, MessageLayout{4, c.QCNTRL.JUNIT(1)});
        if (rows < 6) IERFTL = raise_message(c, MSG_DROP_FEWER_THAN_6_ROWS, {}, {{1, rows}}, plain_value(c));
        const double g = std::pow(s_f / d_f, 0.2512) * std::pow(h_f / s_f, 0.7593) * std::pow(d_r / d_f, 0.7292) *
                         std::pow(d_r / p_t, 0.7085) * std::pow(p_t / p_l, 0.3791);
        f = Re_r >= 200.0 ? 3.805 * std::pow(Re_r, -0.2336) * g : 1.1037 * g * 200.0 / Re_r;
        if (in_line_layout(c)) {
            f *= 0.666;
            IERFTL = raise_message(c, MSG_IN_LINE_FACTOR_USED);
        }
    } else {
        f = FRICTION_FACTOR_BY_SURFACE(c, Re_r * ACTUSG(c.STEP_GEOMETRY) / d_r, 1, SURFACE_LOW_FIN_BANK);
    }
    PDBNR = 4.0 * f * G * G / (2.0 * rho);
}

double euler_geometry_factor(bool in_line, double a, double b, double Re) {
    const double cc = in_line ? (a - 1.0) / (b - 1.0) : a / b;
    auto C = [&](int64_t j) { return geometry_curve(in_line, j, cc); };
    auto between = [&](int64_t j, double decade_top) {
        const double hi = std::log10(C(j)), lo = std::log10(C(j - 1));
        return std::pow(10.0, hi - (hi - lo) * (decade_top - std::log10(Re)));
    };
    if (in_line) {
        if (std::fabs(a - b) <= EPS) return 1.0;
        if (Re <= 1000.0) return C(1);
        for (int64_t j = 2; j <= 5; ++j)
            if (Re > std::pow(10.0, j + 1) - EPS && Re <= std::pow(10.0, j + 2)) return between(j, j + 2.0);
        return C(5);
    }
    if (std::fabs(cc - 1.155) <= EPS) return 1.0;
    for (int64_t j = 6; j >= 2; --j) {
        if (Re > std::pow(10.0, j) - EPS && Re <= std::pow(10.0, j + 1)) {
            if (Re < 1.0e6 - EPS) return between(j, j + 1.0);
            return C(5);
        }
    }
    return 1.0;
}

double euler_row_factor(bool in_line, int64_t N_r, double Re) {
    if (N_r > 10) return 1.0;
    const int64_t n = std::clamp<int64_t>(N_r, 1, 10) - 1;
    const double* re = in_line ? IN_LINE_ROW_RE : STAGGERED_ROW_RE;
    const int64_t rows = in_line ? 4 : 5;
    auto z = [&](int64_t k) { return in_line ? IN_LINE_ROWS[k][n] : STAGGERED_ROWS[k][n]; };
    if (Re <= re[0]) return z(0);
    if (Re >= re[rows - 1]) return z(rows - 1);
    int64_t k = 1;
    while (k < rows - 1 && Re > re[k]) ++k;
    return loglog(Re, re[k - 1], z(k - 1), re[k], z(k));
}

void XSIDE_DP_PLAIN_TUBES_EULER(double W, double A, double d_o, double p_t, double p_l, int64_t N_r, double mu,
                                double mu_w, double rho, int64_t JTPBNQ, int64_t JSTHTQ, double& dp, int64_t& status,
                                double& value, FArray<double, 2>& limits) {
    dp = 0.0, status = 0, value = 0.0;
    limits.fill(0.0);
    const bool in_line = JTPBNQ == BUNDLE_IN_LINE;
    const double u = W / (A * rho);
    const double Re = rho * u * d_o / mu;
    const double a = p_t / d_o, b = p_l / d_o;
    const double r = in_line ? b : a;
    const double* T = PITCH_TABLE;

    int64_t k = 0;
    for (int64_t trial = 4; trial >= 2 && k == 0; --trial)
        if (T[trial - 1] < r && r <= T[trial]) k = trial;
    if (k == 0) {
        status = in_line ? EULER_LONGITUDINAL_RATIO : EULER_TRANSVERSE_RATIO;
        value = r, limits(1) = T[1], limits(2) = T[4];
        k = r > T[4] ? 4 : 2;
    }
    const double lower = k == 2 ? 3.0 : k == 3 ? 7.0 : (in_line ? 600.0 : 100.0);
    const double upper = 2.0e6;
    if (Re < lower || Re > upper) {
        status = EULER_REYNOLDS;
        value = Re, limits(1) = lower, limits(2) = upper;
        return;
    }
    const double L_k = std::log10(euler_curve(in_line, k, Re));
    const double L_km1 = std::log10(euler_curve(in_line, k - 1, Re));
    const double Eu = std::pow(10.0, L_k - (L_k - L_km1) * (std::log10(T[k]) - std::log10(r)) /
                                             (std::log10(T[k]) - std::log10(T[k - 1])));
    const double k_1 = euler_geometry_factor(in_line, a, b, Re);
    const double z = euler_row_factor(in_line, N_r, Re);
    const double p = JSTHTQ == 1 ? 0.776 * std::exp(-0.545 * std::pow(Re, 0.256))
                                 : 0.968 * std::exp(-1.076 * std::pow(Re, 0.196));
    dp = Eu * k_1 * z * std::pow(mu_w / mu, p) * rho * static_cast<double>(N_r) * u * u / 2.0;
}

void XSIDE_DP_PLAIN_TUBES_ESDU(Core& c, double d_o, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL) {
    const int64_t layout = c.QGTUBE.JLYTUQ;
    if (layout > 4) {
        IERFTL = raise_message(c, MSG_ESDU_DROP_LAYOUT);
        if (IERFTL == IERFTL_STOP) return;
    }
    const double a = c.QGTUBE.DDTUPQ / d_o;
    if (a < 1.19999 || a > 3.00001)
        IERFTL = keep_stop_flag(
            IERFTL, raise_message(c, MSG_ESDU_DROP_PITCH_RATIO, {{1, a, UK_NONE}, {2, 1.2, UK_NONE}, {3, 3.0, UK_NONE}},
                                  {}, MessageLayout{3, c.QCNTRL.JUNOPQ}));
    const int64_t rows = c.QGBUND.NTURWQ;
    if (rows < 6)
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_DROP_FEWER_THAN_6_ROWS, {}, {{1, rows}}, plain_value(c)));
    if (Re < 0.9 || Re > 1.1e6)
        IERFTL =
            keep_stop_flag(IERFTL, raise_message(c, MSG_ESDU_DROP_RE_RANGE, {{1, Re, UK_NONE}}, {}, plain_value(c)));

    double N = 0.0;
    if (layout == 1 || layout == 2) {
        double F = 1.0;
        if (layout == 2) {
            const double q = (a - 1.0) / a;
            const double A_1 = 10.0 + 9.75 * std::log10(q);
            const double B_1 = 1.6 - 0.86 * q;
            const double C_1 = std::pow(10.0, 2.4 * q - 0.03);
            const double r_4 = Re / (Re + 10000.0);
            const double F_1 = 1.56 * q + (2.2 * std::pow(q, 3.35) - 0.11) * (1.0 - r_4 * r_4);
            const double G_1 = std::pow(A_1 * Re / (Re + 100.0), 2);
            const double H_1 = std::pow(1.0 - Re / (Re + 400.0), 2);
            F = 1.0 / std::sqrt(1.0 / (G_1 + B_1) + 1.0 / (C_1 * H_1 + F_1));
        }
        const double M = 4.0 * a * a / PI_STEP - Re / (Re + 1000.0);
        const double r = Re / (Re + 10000.0);
        const double K = 4.0 * r * r / std::pow(1.0 + 0.6 * r, 2) + 1.0 / std::pow(1.0 + 3.0 * r, 2);
        const double L = std::sqrt(std::pow(0.1 * Re / (Re + 100.0), 2) / K + 49.0 * std::pow(Re, -1.95));
        N = F * L * M / std::pow(a - 1.0, 3);
    } else {
        const double r = Re / (Re + 10000.0);
        const double K = std::pow(1.0 + 5.0 / std::pow(Re, 0.8), 2);
        const double L = std::sqrt(3.61 * K / std::pow(Re, 0.7) + 0.0625 * (1.0 - r) * (1.0 - r) + 0.01);
        const double M = 3.4641016151377544 * a * a / PI_STEP - Re / (Re + 10.0);
        N = L * M / std::pow(a - 1.0, 3);
    }
    PDBNR = N * static_cast<double>(rows - 1) * (c.QGTUBE.XDTUPQ / d_o) * G * G / (2.0 * rho) /
            static_cast<double>(rows);
}

}  // namespace wymo
