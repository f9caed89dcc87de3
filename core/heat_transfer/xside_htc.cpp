#include "core/heat_transfer/xside_htc.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/held_powers.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/message_counting.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;  // the step routines' value of pi

// x^y, taken from the holder's slot when the slot holds this very base and exponent. Inlined: it
// runs a few times in every step evaluation, and a call of its own costs as much as the look-up.
[[gnu::always_inline]] inline double power(Holding<XsidePowerCache> powers, HeldPower XsidePowerCache::*slot, double x,
                                          double y) {
    return held_power(powers.part(slot), x, y);
}

// ---- Base correlation ------------------------------------------------------------------------

struct Band {
    double C, m;
};
// Bands Re <= 300, 300 < Re <= 200000, Re > 200000.
constexpr Band BASE_STAGGERED[3] = {{1.309, 0.36}, {0.273, 0.635}, {0.124, 0.7}};
constexpr Band BASE_IN_LINE[3] = {{0.742, 0.431}, {0.211, 0.651}, {0.116, 0.7}};

// Row factors of plain-tube banks for rows 1 to 12.
constexpr double ROWS_STAGGERED[12] = {0.65, 0.88, 1.01, 1.06, 1.08, 1.08, 1.07, 1.07, 1.06, 1.06, 1.05, 1.05};
constexpr double ROWS_IN_LINE[12] = {0.73, 0.89, 0.97, 1.01, 1.04, 1.06, 1.07, 1.08, 1.08, 1.07, 1.06, 1.04};
static_assert(ROWS_STAGGERED[11] == 1.05 && ROWS_IN_LINE[11] == 1.04);

double row_factor(int64_t mode, bool in_line, int64_t n) {
    if (n <= 0) return 1.0;
    if (mode == ROW_FACTOR_PLAIN) {
        if (n >= 13) return in_line ? 1.02 : 1.04;
        return in_line ? ROWS_IN_LINE[n - 1] : ROWS_STAGGERED[n - 1];
    }
    if (mode == ROW_FACTOR_FINNED) {
        if (n >= 20) return 1.035;
        const double x = static_cast<double>(n);
        return 1.356 * x / (1.26 * x + 1.0);
    }
    return 1.0;
}

// ---- Finned banks ---------------------------------------------------------------------------

struct ClassSet {
    double C, alpha, gamma;
};
// The P.F.R. (1976) sets by fin class 0 to 10; classes below 3 have no finned form.
constexpr ClassSet PFR_SETS[11] = {{0.0, 0.0, 0.0},      {0.0, 0.0, 0.0},       {0.0, 0.0, 0.0},
                                   {0.29, -0.367, -0.17}, {0.13, -0.33, 0.0},   {0.195, -0.3, -0.17},
                                   {0.195, -0.3, -0.17},  {0.195, -0.3, -0.17}, {0.195, -0.3, -0.17},
                                   {0.195, -0.3, -0.17},  {0.195, -0.3, -0.17}};
static_assert(PFR_SETS[3].C == 0.29 && PFR_SETS[10].alpha == -0.3);

// The maker's sets of annular fins: in-line, staggered and staggered inside the window of
// standard geometries, with their exponents beta (on Re) and epsilon (on the tip Reynolds
// number). Other classes take the P.F.R. set with beta = epsilon = 0.
struct MakerSet {
    double C, alpha, gamma, beta, epsilon;
};
constexpr MakerSet MAKER_IN_LINE{0.2855, 1.322, -0.213, 1.633, 0.00365};
constexpr MakerSet MAKER_STAGGERED{0.205, 0.04, -0.15, -0.368, 0.0};
constexpr MakerSet MAKER_WINDOW{1.205, 0.04, -0.312, -0.5094, 0.0};

ClassSet pfr_set(int64_t fin_class) {
    if (fin_class < 0 || fin_class > 10) return PFR_SETS[0];
    return PFR_SETS[fin_class];
}

// Boundary-layer thickness over a chord x: laminar up to Re_x 9000, turbulent above.
double layer_thickness(double x, double Re_x) {
    return Re_x <= 9000.0 ? 4.64 * x / std::sqrt(Re_x) : 0.38 * x / std::pow(Re_x, 0.2);
}

// The maker's method: the core Reynolds number (and, in-line, the tip Reynolds number) from
// the split of the flow between the finned core and the bypass by their resistances.
double maker_j(int64_t JSWXSQ, const FinnedBankFins& f, const FinnedBankLayout& b, const FinnedBankFluid& fl,
               double n_whole, double D_c, double Re, double a, double V) {
    const bool in_line = b.layout == LAYOUT_IN_LINE;
    const double N = static_cast<double>(b.N);
    const double P_f = PI_STEP * (f.D_f * f.D_f - f.d_o * f.d_o) * n_whole * N / (2.0 * f.D_f);
    const double e = f.d_o + n_whole * f.t * (f.D_f - f.d_o);
    const double B = f.D_f / (f.D_f - e);
    const double nu = fl.mu / fl.rho;
    const double tube_term = 4.75 / std::pow(b.p_t / f.d_o - 1.0, 1.86) * N * b.p_l / std::pow(f.d_o, 1.3);

    MakerSet set{pfr_set(f.fin_class).C, pfr_set(f.fin_class).alpha, pfr_set(f.fin_class).gamma, 0.0, 0.0};
    if (in_line) {
        if (f.fin_class == FIN_CLASS_ANNULAR) set = MAKER_IN_LINE;
        double R = tube_term * std::pow(nu, 0.44) + 0.029 * P_f * std::pow(B, 1.56);
        const double Re_o = fl.rho * V * f.d_o / fl.mu;
        if (Re_o > 22000.0) R *= std::pow(f.D_f / f.d_o, (Re_o - 22000.0) / Re_o);
        const double gap = 1.0 / n_whole - f.t;
        const double blocked = f.D_f * f.t + f.d_o * gap;
        const double phi = blocked / (b.p_t / n_whole - blocked);
        const double l_2 = 2.0 * std::sqrt(0.25 * f.D_f * f.D_f - 0.25 * f.d_o * f.d_o);
        const double r_3 = 0.5 * f.d_o + 0.25 * (f.D_f - f.d_o);
        const double l_3 = 2.0 * std::sqrt(0.25 * f.D_f * f.D_f - r_3 * r_3);
        const double delta = (layer_thickness(f.L, fl.rho * V * 0.333 * f.L / fl.mu) +
                              layer_thickness(l_2, fl.rho * V * l_2 / fl.mu) +
                              layer_thickness(l_3, 2.0 * fl.rho * V * l_3 / fl.mu)) /
                             3.0;
        const double R_b = std::pow(N, b.p_l / b.p_t) * phi * gap / (2.0 * delta);
        constexpr double INV = 0.641025641025641;  // 1/1.56
        const double R_c =
            R / std::pow(f.D_f / b.p_t + std::pow(R / R_b, INV) * (1.0 - f.D_f / b.p_t), 1.56);
        const double V_c = std::pow(R_c / R, INV) * V;
        const double V_t = std::pow(R_c / R_b, INV) * V;
        const double Re_c = fl.rho * V_c * f.d_o / fl.mu;
        const double Re_t = fl.rho * V_t * f.D_f / fl.mu;
        return set.C * std::pow(Re_c, set.alpha) * std::pow(Re_t, set.epsilon) * std::pow(a, set.gamma) /
               std::pow(Re, set.beta);
    }

    if (f.fin_class == FIN_CLASS_ANNULAR) {
        set = MAKER_STAGGERED;
        // The second set holds for a window of standard geometries only, every limit strict.
        const double tip_gap = b.p_t - f.D_f;
        const bool window = fl.T_b > 273.15 && fl.T_b < 373.15 && V > 1.0 && V < 9.5 && D_c > 0.025 &&
                            D_c < 0.032 && n_whole > 350.0 && n_whole < 440.0 && f.t > 0.00025 && f.t < 0.00047 &&
                            tip_gap > 0.0025 && tip_gap < 0.011;
        if (xside_method(JSWXSQ).h == XsideHtcForm::maker_window && window) set = MAKER_WINDOW;
    }
    const double R = tube_term * std::pow(nu, 0.3) + 0.0265 * P_f * std::pow(B, 1.7);
    const double c_d = std::sqrt(b.p_l * b.p_l + 0.25 * b.p_t * b.p_t) - f.D_f;
    double c_t = b.p_t - f.D_f;
    if (std::fabs(c_t) < 1.0e-5) c_t = 1.0e-5;
    const double R_b = std::max(0.5, N - 1.0) * std::atan(0.5 * b.p_t / b.p_l) * (c_d + 0.5 * (f.D_f - D_c)) / c_t;
    constexpr double INV = 0.5882352941176471;  // 1/1.7
    const double R_c = R / std::pow(f.D_f / b.p_t + std::pow(R / R_b, INV) * (1.0 - f.D_f / b.p_t), 1.7);
    const double V_c = std::pow(R_c / R, INV) * V;
    const double Re_c = fl.rho * V_c * f.d_o / fl.mu;
    return set.C * std::pow(Re_c, set.alpha) * std::pow(Re, set.beta) * std::pow(a, set.gamma);
}

double escoa_j(const FinnedBankFins& f, const FinnedBankLayout& b, const FinnedBankFluid& fl, double u, double D_c) {
    const double Re_2 = u / b.A_2 * D_c / fl.mu;
    const double C_1 = 0.25 * std::pow(Re_2, -0.35);
    const double L_s = f.L / (f.p_f - f.t);
    const bool serrated = f.fin_class == FIN_CLASS_SERRATED;
    const double N = static_cast<double>(b.N);
    double C_3, C_5;
    if (b.layout == LAYOUT_IN_LINE) {
        C_3 = serrated ? 0.35 + 0.5 * std::exp(-0.35 * L_s) : 0.2 + 0.65 * std::exp(-0.25 * L_s);
        C_5 = 1.1 - (0.75 - 1.5 * std::exp(-0.7 * N)) * std::exp(-2.0 * b.p_l / b.p_t);
    } else {
        C_3 = serrated ? 0.55 + 0.45 * std::exp(-0.35 * L_s) : 0.35 + 0.65 * std::exp(-0.25 * L_s);
        C_5 = 0.7 + (0.7 - 0.8 * std::exp(-0.15 * N * N)) * std::exp(-b.p_l / b.p_t);
    }
    return C_1 * C_3 * C_5 * std::sqrt(f.D_f / D_c);
}

// The fin-temperature factor x^2 e^x / (e^x - 1)^2 of the ESCOA correction, 0 beyond e^x = 1e10.
// At x = 0 (no fin) it takes its limit 1 rather than 0/0.
double escoa_fin_factor(double x) {
    const double E = std::exp(x);
    if (E > 1.0e10) return 0.0;
    if (x == 0.0) return 1.0;
    return x * x * E / ((E - 1.0) * (E - 1.0));
}

// ---- Low fins -------------------------------------------------------------------------------

// The 0.292 form; returns h and its exponent n.
double low_fin_292(double Re_r, double Pr, double s, double D_f, double L, double t, double d_r, double k,
                   double& n) {
    n = 0.0346 * std::log(D_f / s) + 0.585;
    const double Nu = 0.292 * std::pow(Re_r, n) * std::pow(Pr, 0.3333) * std::pow(s / D_f, 1.115) *
                      std::pow(s / L, 0.257) * std::pow(t / s, 0.666) * std::pow(D_f / d_r, 0.473) *
                      std::pow(D_f / t, 0.7717);
    return Nu * k / d_r;
}

// The plain-bank coefficient of the low-fin forms: mode 1, Pr_w = Pr, no row factor.
double low_fin_base(double u, double A, double Pr, double D, double k, double mu, int64_t layout, double& m) {
    double h = 0.0;
    XSIDE_BASE_HTC(ROW_FACTOR_FINNED, u, A, Pr, Pr, D, k, mu, layout, 0, h, m);
    return h;
}

// In-line over staggered plain banks on the fin tip diameter.
double in_line_ratio(double u, double A, double Pr, double D_f, double k, double mu) {
    double m = 0.0;
    return low_fin_base(u, A, Pr, D_f, k, mu, LAYOUT_IN_LINE, m) / low_fin_base(u, A, Pr, D_f, k, mu, 1, m);
}

}  // namespace

double XSIDE_BASE_HTC_CORRELATION(int64_t mode, double Re, double Pr, double Pr_w, double D, double k, int64_t layout,
                                  double n, double& m, Holding<XsidePowerCache> powers) {
    const bool in_line = layout == LAYOUT_IN_LINE;
    const int64_t band = Re <= 300.0 ? 0 : (Re <= 200000.0 ? 1 : 2);
    const Band& b = in_line ? BASE_IN_LINE[band] : BASE_STAGGERED[band];
    m = b.m;
    double h = k * b.C * power(powers, &XsidePowerCache::base_Re, Re, b.m) *
               power(powers, &XsidePowerCache::base_Pr, Pr, 0.34) / D;
    // The low-fin forms and the design equations pass Pr_w = Pr: the correction is 1 exactly.
    if (Pr != Pr_w) h *= std::pow(Pr / Pr_w, 0.26);
    return h * row_factor(mode, in_line, std::lround(n));
}

void XSIDE_BASE_HTC(int64_t mode, double flow, double area, double Pr, double Pr_w, double D, double k, double mu,
                    int64_t layout, int64_t n, double& h, double& m, Holding<XsidePowerCache> powers) {
    const double Re = flow / area * D / mu;
    h = XSIDE_BASE_HTC_CORRELATION(mode, Re, Pr, Pr_w, D, k, layout, static_cast<double>(n), m, powers);
}

int64_t finned_bank_fin_class(int64_t fin_type) {
    if (fin_type <= FIN_TYPE_SHOULDER_GROOVED) return FIN_CLASS_ANNULAR;
    if (fin_type == FIN_TYPE_TUBE_IN_PLATE) return FIN_CLASS_TUBE_IN_PLATE;
    if (fin_type == FIN_TYPE_SERRATED) return FIN_CLASS_SERRATED;
    return fin_type - FIN_TYPE_STUD_CIRCULAR + FIN_CLASS_CIRCULAR_STUD;
}

void XSIDE_CORRELATION_SET(int64_t JSWXSQ, double u, const FinnedBankFins& f, const FinnedBankLayout& b,
                           const FinnedBankFluid& fl, double T_w, double& h, double& m, Holding<XsidePowerCache> powers) {
    const double n_whole = std::trunc(1.0 / f.p_f);
    const bool annular = f.fin_class == FIN_CLASS_ANNULAR || f.fin_class == FIN_CLASS_SERRATED;
    const double D_c = annular ? f.d_r : f.d_o;
    const double G = u / b.A;
    const double Re = G * D_c / fl.mu;
    const double a = (f.A_r + f.A_f) / (PI_STEP * f.d_o);
    const double V = G * (b.A / (b.L_s * b.p_t)) / fl.rho;
    const bool in_line = b.layout == LAYOUT_IN_LINE;
    const ClassSet pfr = pfr_set(f.fin_class);

    double j = 0.0;
    m = pfr.alpha + 1.0;
    // No flow through the step, no forced convection: h goes as G^m with m above 0, while the
    // correlations' Re^alpha alone would run to infinity and make 0 x infinity of it.
    if (!(u > 0.0)) {
        h = 0.0;
        return;
    }
    const XsideHtcForm form = xside_method(JSWXSQ).h;
    if (form == XsideHtcForm::maker || form == XsideHtcForm::maker_window) {
        j = maker_j(JSWXSQ, f, b, fl, n_whole, D_c, Re, a, V);
        // The annular sets' alpha; every other class keeps its P.F.R. alpha.
        if (f.fin_class == FIN_CLASS_ANNULAR) m = (in_line ? MAKER_IN_LINE.alpha : MAKER_STAGGERED.alpha) + 1.0;
    } else if (form == XsideHtcForm::escoa) {
        j = escoa_j(f, b, fl, u, D_c);
    } else {
        j = pfr.C * power(powers, &XsidePowerCache::set_Re, Re, pfr.alpha) *
            power(powers, &XsidePowerCache::set_a, a, pfr.gamma);
    }
    h = j * fl.cp * G * power(powers, &XsidePowerCache::set_Pr, fl.Pr, -0.6667);

    if (form == XsideHtcForm::escoa) {
        // The fin runs nearer the gas than the wall: the coefficient is taken at the mean of the
        // fin and wall temperatures.
        const double x = std::min(24.0, 2.638 * std::sqrt(1.5 * h * f.D_f * f.D_f / (2.0 * fl.k_f * f.t)) *
                                            std::pow(1.0 - D_c / f.D_f, 1.023));
        const double psi = escoa_fin_factor(x);
        const double T_f = T_w - (T_w - fl.T_b) * (1.0 - psi);
        h *= std::pow(fl.T_b / (0.5 * (T_f + T_w)), 0.25);
        if (in_line) h *= 1.0 / ((b.p_t - f.D_f) / (b.p_t - D_c) + 1.0);
    }
    if (form == XsideHtcForm::pfr_in_line && in_line) h *= f.fin_class == FIN_CLASS_SERRATED ? 0.5 : 0.666;
}

void stud_section(int64_t fin_class, double t, double w, double pi, double& P, double& S) {
    P = 0.0;
    S = 0.0;
    switch (fin_class) {
    case FIN_CLASS_CIRCULAR_STUD:
        P = pi * t;
        S = pi * t * t / 4.0;
        break;
    case FIN_CLASS_RECTANGULAR_STUD:
        P = 2.0 * (w + t);
        S = w * t;
        break;
    case FIN_CLASS_ELLIPTIC_STUD:
        P = pi * std::sqrt((w * w + t * t) / 2.0);
        S = pi * w * t / 4.0;
        break;
    case FIN_CLASS_LENS_STUD: {
        // Two circular arcs on the chord w, t apart at the middle: radius (w^2 + t^2) / (4 t) and
        // angle 2 atan(2b / (b^2 - 1)) each, b = w/t; atan2 keeps the angle above pi for w < t.
        const double b = w / t;
        const double R = t * (b * b + 1.0) / 4.0;
        const double theta = 2.0 * std::atan2(2.0 * b, b * b - 1.0);
        P = 2.0 * R * theta;
        S = R * R * (theta - std::sin(theta));
        break;
    }
    case FIN_CLASS_CHAMFERED_STUD:
        P = 1.2 * w + 4.0 * std::sqrt(0.04 * w * w + 0.0625 * t * t);
        S = 0.8 * w * t;
        break;
    default:
        break;
    }
}

void FIN_EQUIVALENT_DIMENSIONS(int64_t fin_class, double D_f, double d_r, double L, double t, double w, double& L_e,
                               double& t_e, Holding<XsidePowerCache> powers) {
    L_e = L;
    t_e = t;
    if (fin_class == FIN_CLASS_ANNULAR || fin_class == FIN_CLASS_SERRATED) {
        // Schmidt's equivalent straight-fin height of an annular fin.
        const double ratio = D_f / d_r;
        const double ln_ratio = held_log(powers.part(&XsidePowerCache::fin_ratio), ratio);
        L_e = 0.5 * d_r * (ratio - 1.0) * (1.0 + 0.35 * ln_ratio);
    } else if (fin_class >= FIN_CLASS_CIRCULAR_STUD && fin_class <= FIN_CLASS_CHAMFERED_STUD) {
        double P = 0.0, S = 0.0;
        stud_section(fin_class, t, w, PI_STEP, P, S);
        t_e = 2.0 * S / P;
    }
}

void XSIDE_FINNED_BANK_HTC(const STEP_GEOMETRY& g, double u, double A, double rho, double mu, double cp, double Pr,
                           double d_o, int64_t layout, double& L_e, double& t_e, double T_b, double T_w, double k_f,
                           double& h, double& m, int64_t fin_class, int64_t JSWXSQ, Holding<XsidePowerCache> powers) {
    const FinnedBankFins fins{d_o,       DIFNTG(g), DIFNRG(g), RDFNHG(g), ZDFNTG(g),
                              ZDFNPG(g), ARPRMG(g), ARFING(g), fin_class};
    const FinnedBankLayout bank{YDTUPG(g), XDTUPG(g), ZDSTPG(g), NTURWG(g), A, ACBNEG(g), layout};
    const FinnedBankFluid fluid{rho, mu, cp, Pr, T_b, k_f};
    XSIDE_CORRELATION_SET(JSWXSQ, u, fins, bank, fluid, T_w, h, m, powers);
    FIN_EQUIVALENT_DIMENSIONS(fin_class, fins.D_f, fins.d_r, fins.L, fins.t, DDFNWG(g), L_e, t_e, powers);
}

double FIN_EFFICIENCY(const STEP_GEOMETRY& g, double h, double k) {
    const double t = ZDFNTG(g);
    // tanh(x)/x at x^2 = 0.001, the lower clamp below.
    if (t <= 1.0e-12) return 0.9996667999460536;
    const double L = RDFNHG(g);
    const double mL_2 = std::clamp(2.0 * h * L * L / (std::max(k, 1.0e-6) * std::max(t, 1.0e-6)), 0.001, 1000.0);
    const double mL = std::sqrt(mL_2);
    return std::tanh(mL) / mL;
}

double FIN_EFFICIENCY_ESCOA(const STEP_GEOMETRY& g, double h, double k, double L, double w, int64_t fin_class) {
    const double t = ZDFNTG(g);
    const double L_c = L + 0.5 * t;
    if (fin_class == FIN_CLASS_SERRATED) {
        const double mL = std::sqrt(2.0 * h * (t + w) / (k * t * w)) * L_c;
        const double eta_0 = std::tanh(mL) / mL;
        return eta_0 * (0.1 * eta_0 + 0.9);
    }
    const double mL = std::sqrt(2.0 * h / (k * t)) * L_c;
    const double eta_0 = std::tanh(mL) / mL;
    const double X = eta_0 * (0.3 * eta_0 + 0.7);
    return X * (0.45 * std::log(DIFNTG(g) / DIFNRG(g)) * (X - 1.0) + 1.0);
}

double FIN_EFFECTIVE_COEFFICIENT(Core& c, double h, double eta, double d, double h_min) {
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double h_b = h * (ARPRMG(g) + eta * ARFING(g)) / (PI_STEP * d);
    if (h_b >= h_min) return h_b;
    // A finned coefficient below the plain bank's: the plain bank stands, and the event says so.
    COUNT_CALC_EVENT(c, 21);
    STORE_EVENT_DETAILS(c, 2, 21, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0);
    return h_min;
}

void XSIDE_FINNED_HTC(int64_t option, double u, double A, double D_f, double d_r, double L, double t, double p_f,
                      double p_t, int64_t layout, double mu, double k, double Pr, double& h, double& m) {
    const double G = u / A;
    const double s = p_f - t;
    const double Re_r = G * d_r / mu;
    const double d_e = d_r + 2.0 * L * t / p_f;
    const double Re_e = G * d_e / mu;

    if (option == 3) {
        double n = 0.0;
        h = low_fin_292(Re_r, Pr, s, D_f, L, t, d_r, k, n);
        m = n;
        if (Re_r >= 200000.0) {
            h = low_fin_base(u, A, Pr, d_e, k, mu, 1, m);
        } else if (Re_r > 25000.0) {
            // Joined linearly in Re_r between the form at 25000 and the plain bank at 200000.
            const double h_25 = h * std::pow(25000.0 / Re_r, n);
            double m_200 = 0.0;
            const double h_200 = low_fin_base(u * 200000.0 / Re_r, A, Pr, d_e, k, mu, 1, m_200);
            h = h_25 + (h_200 - h_25) * (Re_r - 25000.0) / 175000.0;
        }
    } else if (option == 2) {
        h = low_fin_base(u, A, Pr, d_e, k, mu, layout, m);
        // 1 at Re_e 1000, 0.58 at 20; 3.91202 = ln 50.
        if (Re_e < 1000.0) h *= 0.58 + 0.42 * std::log(std::max(Re_e, 1.0) / 20.0) / 3.91202;
        return;  // the base correlation has taken the in-line layout already
    } else {
        m = 0.7;
        const double Nu = 0.183 * std::pow(Re_r, 0.7) * std::pow(s / L, 0.36) * std::pow(p_t / D_f, 0.06) *
                          std::pow(L / D_f, 0.11) * std::pow(Pr, 0.36);
        h = Nu * k / d_r;
        double m_b = 0.0;
        const double h_b = low_fin_base(u, A, Pr, d_e, k, mu, 1, m_b);
        if (h > h_b) {
            h = h_b;
            m = m_b;
        }
    }
    if (layout == LAYOUT_IN_LINE) h *= in_line_ratio(u, A, Pr, D_f, k, mu);
}

void XSIDE_FINNED_HTC_SETUP(const STEP_GEOMETRY& g, double& h, double u, double A, double mu, double k, double Pr,
                            double p_t, int64_t layout, double& m) {
    XSIDE_FINNED_HTC(JSWXCG(g), u, A, DIFNTG(g), DIFNRG(g), RDFNHG(g), ZDFNTG(g), ZDFNPG(g), p_t, layout, mu, k, Pr,
                     h, m);
}

void XSIDE_FINNED_HTC_DESIGN(const STEP_GEOMETRY& g, double& h, double h_ref, double u, double A, double mu, double k,
                             double Pr, int64_t layout, double& m) {
    const double d_r = DIFNRG(g);
    const double D_f = DIFNTG(g);
    const double Re_r = u * d_r / (A * mu);
    double n = 0.0;
    h = low_fin_292(Re_r, Pr, ZDFNSG(g), D_f, RDFNHG(g), ZDFNTG(g), d_r, k, n);
    m = n;
    if (layout == LAYOUT_IN_LINE) h *= in_line_ratio(u, A, Pr, D_f, k, mu);
    if (Re_r < 2000.0) h = std::max(h, 0.7 * h_ref);
}

}  // namespace wymo
