#include "core/heat_transfer/wet_coil.h"

#include <algorithm>
#include <cmath>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/step_trace.h"
#include "core/heat_transfer/xside_htc.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t HUMID_AIR = 2;
constexpr int64_t WATER_VAPOUR_CP = 5;
constexpr int64_t WATER_SATURATION_PRESSURE = 8;
constexpr int64_t WATER_LATENT_HEAT = 10;
constexpr int64_t WATER_SATURATION_TEMPERATURE = 12;
constexpr int64_t SWITCH_MONITOR_COEFFICIENTS = 9;
constexpr int64_t SWITCH_MONITOR_TEMPERATURES = 10;
constexpr int64_t SWITCH_TRACE = 21;
constexpr int64_t MAX_WET_PASSES = 20;
constexpr double SURFACE_BALANCE = 1.0e-9;  // relative gap of the two fluxes at the surface
constexpr double SURFACE_BRACKET = 1.0e-7;  // K
constexpr int MOVED_LOW = 1, MOVED_HIGH = 2;
constexpr double WET_AGREEMENT = 1.0e-6;  // relative, of the wet step's sensible heat and condensate
constexpr double PI_5 = 3.14159;
constexpr double MOLE_TO_RATIO = 0.6215469613259669;
constexpr int TRACE_FIELD = 11;

bool switch_on(const Core& c, int64_t k) { return c.QMONTR.JMNTRQ(k) == 1; }

// Dew point (K) of vapour at partial pressure p_v.
double dew_point(double p_v) {
    double value = p_v, T_c = 0.0;
    WATER_STEAM_PROPERTY(value, T_c, WATER_SATURATION_TEMPERATURE);
    return T_c + WET_COIL_KELVIN;
}

double water_property(double T_c, int64_t code) {
    double value = 0.0;
    WATER_STEAM_PROPERTY(value, T_c, code);
    return value;
}

// tanh(X)/X of the fin; X is never 0 where a fin exists. std::tanh keeps large X finite where
// the ratio of exponentials would overflow to inf/inf.
double fin_ratio(double X) { return std::tanh(X) / X; }

}  // namespace

double sensible_heat_correction(double phi) { return phi >= 0.1 ? phi / (1.0 - std::exp(-phi)) : 1.0 + 0.5 * phi; }

double water_vapour_diffusivity(double T, double P) { return 0.0001188683 * std::pow(T, 1.75) / P; }

double condensate_film_nusselt(bool finned, double Re, double Pr) {
    if (!finned) {
        if (Re <= 15.0) return 0.9 * std::pow(Re, -0.3333333333333333);
        return std::max(0.633 * std::pow(Re, -0.22), 0.01925 * std::pow(Re, 0.24) * std::pow(Pr, 0.66));
    }
    if (Re <= 30.0) return 1.1 * std::pow(Re, -0.333);
    const double Re1 = std::max(40.0, 2460.0 * std::pow(Pr, -0.65));
    const double Re2 = std::max(40.0, 5100.0 * std::pow(Pr, -1.05));
    const double Re3 = std::max(50.0, 7663.0 * std::pow(Pr, -1.267));
    const bool wavy = Re2 > Re1;
    const double Rt = wavy ? Re1 : Re2;
    if (Re <= Rt) return 0.756 * std::pow(Re, -0.22);
    if (wavy && Re <= Re3) return 0.756 * std::pow(Re1, -0.22);
    return 0.0038 * std::pow(Re, 0.4) * std::pow(Pr, 0.65);
}

void QXCOLH(Core& c, const CoilModelArgs& a, int64_t& IERFTL) {
    const int64_t unit = c.QDVICE.MONTRQ;
    IERFTL = raise_message(c, MSG_MOISTURE_CONDENSING);
    a.surface = WET_SURFACE_NORMAL;
    if (a.JITMX == 1 && switch_on(c, SWITCH_MONITOR_COEFFICIENTS)) {
        step_trace_heading(c, unit, "QXCOLH", "MONITOR INPUT");
        step_trace_group(c, unit, {{"GHARL", a.GHARL}, {"GXARV", a.GXARV}, {"HTARU", a.HTARU}, {"HTTSB", a.HTTSB},
                                   {"ORARL", a.ORARL}, {"PSARL", a.PSARL}});
    }

    double rho_a = 0, rho_l = 0, cp_a = 0, cp_l = 0, mu_a = 0, mu_l = 0, k_a = 0, k_l = 0;
    HUMID_AIR_PROPERTIES(c, a.GHARL, a.PSARL, a.TTARL, rho_a, rho_l, cp_a, cp_l, mu_a, mu_l, k_a, k_l, HUMID_AIR);

    // Condensate film.
    const bool finned = a.FINH > 1.0e-5;
    const double Pr_l = cp_l * mu_l / k_l;
    double Re = PI_5 * a.DITUE * a.GXARV * static_cast<double>(a.NTURM) / mu_l;
    if (finned) {
        const double n = a.ARFN1 / (6.28318 * a.FINH * (a.DITUE + a.FINH));
        Re /= n * (2.0 * a.FINH - a.ZDFNT) + 1.0;
    }
    a.HTALB = condensate_film_nusselt(finned, Re, Pr_l) * k_l *
              std::cbrt(rho_l * (rho_l - rho_a) * 9.81 / (mu_l * mu_l));
    const double U_c = 1.0 / (1.0 / a.HTALB + 1.0 / a.HTTSB);

    // Mass transfer by the heat and mass transfer analogy.
    const double D = water_vapour_diffusivity(a.TTARL, a.PSARL);
    const double lewis = rho_a * cp_a * D / k_a;
    const double beta = a.PSARL * 18.0 * a.HTARU / (a.TTARL * 8314.3 * rho_a * cp_a) * std::pow(lewis, 0.6666666666);
    const double T_dew = dew_point(a.PSARL * a.ORARL);

    // The dry surface, as the start of the bracket.
    double ESF_d = 1.0;
    if (a.FINH >= 1.0e-5) {
        const double X = std::sqrt(2.0 * a.HTARU / (a.CNFNM * a.ZDFNT)) * a.FINL;
        ESF_d = 1.0 - (a.ARFN1 / a.AROV1) * (1.0 - fin_ratio(X));
    }
    const double h_d = a.HTARU * ESF_d * a.ARRTFB;
    const double Ts_d = (h_d * a.TTARL + U_c * a.TTTSL) / (h_d + U_c);
    const bool dry = Ts_d >= T_dew;
    double low = Ts_d, high = T_dew;
    a.TTAL = dry ? T_dew : 0.5 * (T_dew + Ts_d);

    double FCCAL = 1.0, FESFN = 1.0, FQFAGB = 0.0, FQFALB = 0.0, FZLAR = 0.0;
    double f_low = 0.0, f_high = 0.0;
    bool low_known = false, high_known = false;
    int moved = 0;
    for (int64_t k = 1;; ++k) {
        if (k == MAX_WET_PASSES) IERFTL = raise_message(c, MSG_WET_COIL_PASS_20);
        const double T_c = a.TTAL - WET_COIL_KELVIN;
        if (T_c < 1.0e-5) {
            IERFTL = raise_message(c, MSG_CONDENSATE_SURFACE_FROZEN, {{1, a.TTAL, UK_TEMPERATURE}}, {},
                                   MessageLayout{2, c.QCNTRL.JUNOPQ});
            a.surface = WET_SURFACE_FROZEN;
            return;
        }
        const double p_s = water_property(T_c, WATER_SATURATION_PRESSURE);
        a.r = water_property(T_c, WATER_LATENT_HEAT);
        const double cp_v = water_property(T_c, WATER_VAPOUR_CP);
        double y_s = p_s / a.PSARL;
        if (y_s > 1.0) y_s = 0.99999;

        FESFN = 1.0;
        if (finned && a.wet_fin == 1) {
            FZLAR = std::pow(lewis, 0.6667);
            const double a_fin = 0.983 * std::pow(a.TTAL / 273.2, 0.531) * std::pow(a.PSARL / 100000.0, 0.0189) *
                                 std::pow(273.2 / a.TTARL, 0.669);
            const double b = 1.08 * std::pow(a.PSARL / 100000.0, 0.0918) * std::pow(FZLAR, 0.17) *
                             std::exp(0.852 * std::pow(100000.0 / a.PSARL, 0.257) * std::pow(FZLAR, 0.135) *
                                      std::pow(a.TTAL / 273.2, 3.5));
            // Air at the surface temperature carries no sensible driving force; the wet-fin
            // factor then takes its dry-fin limit rather than dividing by zero.
            double xi = 0.0;
            if (std::abs(a.TTARL - a.TTAL) > 1.0e-5) {
                const double w_s = 0.622 * y_s / (1.0 - y_s);
                xi = a.r * FZLAR * (a.GHARL - w_s) / ((a.GHARL + 1.0) * cp_a * (a.TTARL - a.TTAL));
                xi = std::clamp(xi, 0.0, 1.0);
            }
            const double M = std::sqrt(2.0 * a.HTARU * a.FINL * a.FINL / (a.CNFNM * a.ZDFNT));
            const double X = a_fin * std::sqrt(1.0 + xi) * M * (1.0 - std::exp(-b * M));
            FESFN = 1.0 - (a.ARFN1 / a.AROV1) * (1.0 - fin_ratio(X));
        }

        // The condensate flux and the sensible coefficient on one basis, the bare outside area:
        // the correction for the heat the condensing vapour carries compares the two.
        const double h_bare = a.HTARU * FESFN * a.ARRTFB;
        a.GXALL = beta * FESFN * a.ARRTFB * std::log((1.0 - y_s) / (1.0 - a.ORARL));
        if (a.GXALL < 1.0e-5) {
            a.GXALL = 0.0;
            FCCAL = 1.0;
        } else {
            FCCAL = sensible_heat_correction(a.GXALL * cp_v / h_bare);
        }
        const double h_s = h_bare * FCCAL;
        FQFAGB = h_s * (a.TTARL - a.TTAL) + a.r * a.GXALL;
        FQFALB = U_c * (a.TTAL - a.TTTSL);

        if (dry) {
            a.TTAL = Ts_d;
            a.GXALL = 0.0;
            break;
        }
        // The surface temperature at which the two fluxes agree: false position on the bracket
        // (halving the stale end's value when one end keeps moving), by halves until both ends
        // have been evaluated. The agreement is held tight, so that a step's result moves
        // smoothly with its inputs and the sweeps of the march can settle on it.
        const double f = FQFAGB - FQFALB;
        if (std::abs(f) < SURFACE_BALANCE * std::abs(FQFALB) || k > MAX_WET_PASSES) break;
        if (f <= 0.0) {
            if (moved == MOVED_HIGH && low_known) f_low *= 0.5;
            high = a.TTAL;
            f_high = f;
            high_known = true;
            moved = MOVED_HIGH;
        } else {
            if (moved == MOVED_LOW && high_known) f_high *= 0.5;
            low = a.TTAL;
            f_low = f;
            low_known = true;
            moved = MOVED_LOW;
        }
        a.TTAL = 0.5 * (low + high);
        if (low_known && high_known) {
            const double T = high - f_high * (high - low) / (f_high - f_low);
            if (T > low && T < high) a.TTAL = T;
        }
        if (k == 1 && a.TTAL < Ts_d) a.TTAL = Ts_d;
        const bool done = high - low <= SURFACE_BRACKET;
        if (a.JITMX == 1 && switch_on(c, SWITCH_TRACE)) {
            if (k == 1) step_trace_heading(c, unit, "QXCOLH", "TRACE");
            step_trace_group(c, unit, {{"FCCAL", FCCAL}, {"FESFN", FESFN}, {"FQFAGB", FQFAGB}, {"FQFALB", FQFALB},
                                       {"FZLAR", FZLAR}, {"TTAL", a.TTAL}});
        }
        if (done) break;
    }

    if (a.surface_effectiveness != nullptr) *a.surface_effectiveness = dry ? ESF_d : FESFN;
    a.QFAROV = std::min(FQFAGB, FQFALB);
    a.QFARSN = a.QFAROV - a.r * a.GXALL;
    a.HUARB = a.QFAROV / (a.TTARL - a.TTTSL);
    a.HTARBV = 1.0 / (1.0 / a.HUARB - 1.0 / U_c + 1.0 / a.HTALB);

    if (switch_on(c, SWITCH_MONITOR_TEMPERATURES)) {
        step_trace_heading(c, unit, "QXCOLH", "MONITOR INPUT:   TTARL      TTTSL;");
        step_trace_text(c, unit, "         OUTPUT: TTAL");
        step_trace_text(
            c, unit, Line().E(TRACE_FIELD, 4, a.TTARL).E(TRACE_FIELD, 4, a.TTTSL).E(TRACE_FIELD, 4, a.TTAL).view());
    }
    if (switch_on(c, SWITCH_MONITOR_COEFFICIENTS)) {
        step_trace_heading(c, unit, "QXCOLH", TRACE_MONITOR);
        step_trace_group(c, unit, {{"GXALL", a.GXALL}, {"HTARBV", a.HTARBV}, {"HTALB", a.HTALB}, {"HUARB", a.HUARB},
                                   {"QFAROV", a.QFAROV}, {"QFARSN", a.QFARSN}});
    }
}

void QXDHUM(Core& c, const HumidAirStepArgs& a, int64_t& IERFTL) {
    const int64_t unit = c.QDVICE.MONTRQ;
    const bool trace = switch_on(c, SWITCH_TRACE);
    if (trace) {
        step_trace_heading(c, unit, "QXDHUM", TRACE_INPUT);
        step_trace_group(c, unit, {{"ARFN1", a.ARFN1}, {"AROV1", a.AROV1}, {"ARRTFB", a.ARRTFB}, {"ARTUS", a.ARTUS},
                                   {"CNFNM", a.CNFNM}, {"DIFNT", a.DIFNT}});
        step_trace_group(c, unit, {{"DITUE", a.DITUE}, {"GHARL", a.GHARL}, {"GXARS", a.GXARS}, {"HTTSB", a.HTTSB},
                                   {"NTURM", a.NTURM}, {"NTURW", a.NTURW}});
        step_trace_group(c, unit, {{"PSARL", a.PSARL}, {"TTARL", a.TTARL}, {"TTTSL", a.TTTSL}, {"YDTUP", a.YDTUP},
                                   {"ZDFNT", a.ZDFNT}, {"ZDTUS", a.ZDTUS}});
        step_trace_group(c, unit, {{"ILAYT", a.ILAYT}, {"JITMX", a.JITMX}, {"JTPFN", a.JTPFN}, {"KTURW", a.KTURW}});
    }
    const int64_t type = tube_type_of_row(c, a.KTURW);
    const double y = a.GHARL / (a.GHARL + MOLE_TO_RATIO);

    // Dry by the first tests: air not warmer than the tube side, or too little vapour.
    bool dry = a.TTTSL >= a.TTARL - 0.01 || a.GHARL < 400.0 / a.PSARL;
    if (!dry) {
        double FINH = 0.0, FINL = 0.0;
        if (a.JTPFN != FIN_TYPE_PLAIN) {
            FINH = 0.5 * (a.DIFNT - a.DITUE);
            FINL = 0.5 * a.DITUE * (a.DIFNT / a.DITUE - 1.0) * (1.0 + 0.35 * std::log(a.DIFNT / a.DITUE));
        }
        const double u = a.GXARS * a.ZDTUS * a.YDTUP;
        const double Gd = a.GXARS / (a.GHARL + 1.0);
        double rho = 0, rho_l = 0, cp = 0, cp_l = 0, mu = 0, mu_l = 0, k = 0, k_l = 0;
        HUMID_AIR_PROPERTIES(c, a.GHARL, a.PSARL, a.TTARL, rho, rho_l, cp, cp_l, mu, mu_l, k, k_l, HUMID_AIR);
        const double Pr = cp * mu / k;

        if (a.JTPFN == FIN_TYPE_LOW_FIN) {
            IERFTL = raise_message(c, MSG_LOW_FINS_HUMID_AIR);
            return;
        }
        const auto user_override = [&] {
            if (a.user_kind == 5) a.HTAGB = a.F5 * a.HTAGB;
            if (a.user_kind >= 2 && a.user_kind <= 4) a.HTAGB = a.H2;
        };
        if (a.JTPFN == FIN_TYPE_PLAIN) {
            double m = 0.0;
            XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, u, a.A, Pr, Pr, a.DITUE, k, mu, a.ILAYT, a.KTURW, a.HTAGB, m);
            user_override();
            a.HTARU = a.HTAGB;
        } else {
            STEP_GEOMETRY& g = c.STEP_GEOMETRY;
            double L_e = 0.0, t_e = 0.0, h = 0.0, m = 0.0;
            XSIDE_FINNED_BANK_HTC(g, u, a.A, rho, mu, cp, Pr, a.DITUE, a.ILAYT, L_e, t_e, a.TTARL, a.TTAL,
                                  c.QGTUBE.CNEXMQ(type + 1), h, m, finned_bank_fin_class(a.JTPFN), a.JSWXSQ);
            const double L = RDFNHG(g), t = ZDFNTG(g);
            RDFNHG(g) = L_e;
            ZDFNTG(g) = t_e;
            const double eta = FIN_EFFICIENCY(g, h, a.CNFNM);
            RDFNHG(g) = L;
            ZDFNTG(g) = t;
            a.HTAGB = FIN_EFFECTIVE_COEFFICIENT(c, h, eta, a.DITUE, 0.0);
            user_override();
            const double ESF = 1.0 - (a.ARFN1 / a.AROV1) * (1.0 - eta);
            a.HTARU = a.HTAGB / a.ARRTFB / ESF;
        }

        // Dry surface temperature against the dew point.
        const double U_d = 1.0 / (1.0 / a.HTTSB + 1.0 / a.HTAGB);
        a.QFARSN = U_d * (a.TTARL - a.TTTSL);
        const double Ts = a.TTARL - a.QFARSN / a.HTAGB;
        a.TTARD = dew_point(y * a.PSARL);
        dry = Ts >= a.TTARD;

        if (!dry) {
            const double y_w = water_property(a.TTTSL - WET_COIL_KELVIN, WATER_SATURATION_PRESSURE) / a.PSARL;
            double dy = 0.5 * y / static_cast<double>(a.NTURW);
            double FORAPO = y - 0.5 * dy;
            if (FORAPO < y_w) {
                dy = 0.5 * (y - y_w);
                FORAPO = y - 0.5 * dy;
            }
            double y_in = y + 0.5 * dy;
            double FTTARO = a.TTARL - 0.05 * (a.TTARL - a.TTTSL);
            double T_in = a.TTARL + 0.05 * (a.TTARL - a.TTTSL);
            double w_in = wet_coil_humidity_ratio(y_in), w_out = wet_coil_humidity_ratio(FORAPO);
            double T1 = 0.0, E1 = 0.0, Y1 = 0.0, F1 = 0.0;
            double r = 0.0, QFAROV = 0.0, wet_effectiveness = 0.0;
            int64_t surface = WET_SURFACE_NORMAL;
            for (int64_t pass = 1;; ++pass) {
                if (pass == MAX_WET_PASSES) IERFTL = raise_message(c, MSG_WET_ITERATION_LIMIT);
                double FQFARS = u * cp * (T_in - FTTARO) / a.ARTUS;
                if (std::abs(FQFARS) < 1.0) FQFARS = 1.0;
                const double g_in = Gd * w_in, g_out = Gd * w_out;
                const double FGXARV = std::max((g_in - g_out) * a.YDTUP / (PI_5 * a.DITUE), 1.0e-5);
                const double R = (Gd + g_out) / (Gd + g_in);

                QXCOLH(c, {.ARRTFB = a.ARRTFB, .ARFN1 = a.ARFN1, .AROV1 = a.AROV1, .CNFNM = a.CNFNM, .DITUE = a.DITUE,
                           .FINL = FINL, .ZDFNT = a.ZDFNT, .R = R, .GHARL = a.GHARL, .GXARV = FGXARV, .FINH = FINH,
                           .HTARU = a.HTARU, .HTTSB = a.HTTSB, .ORARL = y, .PSARL = a.PSARL, .NTURM = a.NTURM,
                           .TTARL = a.TTARL, .TTTSL = a.TTTSL, .GXALL = a.GXALL, .r = r, .HTARBV = a.HTARBV,
                           .HTALB = a.HTALB, .HUARB = a.HUARB, .QFAROV = QFAROV, .QFARSN = a.QFARSN, .TTAL = a.TTAL,
                           .wet_fin = 1, .surface = surface, .JITMX = a.JITMX,
                           .surface_effectiveness = &wet_effectiveness}, IERFTL);
                if (surface == WET_SURFACE_FROZEN) {
                    dry = true;
                    break;
                }
                if (IERFTL < IERFTL_DONE) return;

                a.QFARLT = QFAROV - a.QFARSN;
                if (std::abs(a.QFARLT) < 1.0e-5) a.QFARLT = 1.0e-4;

                const bool mass_agrees = std::abs(a.GXALL / FGXARV - 1.0) < WET_AGREEMENT;
                const bool heat_agrees = std::abs(a.QFARSN / FQFARS - 1.0) < WET_AGREEMENT;
                if ((mass_agrees && heat_agrees) || pass >= MAX_WET_PASSES ||
                    (heat_agrees && a.QFARLT / a.QFARSN < 0.01) || (mass_agrees && a.QFARSN / a.QFARLT < 0.025))
                    break;

                const double E = a.QFARSN - FQFARS;
                const double F = a.GXALL - FGXARV;
                if (pass == 1) {
                    T1 = FTTARO;
                    E1 = E;
                    const double s = E >= 0.0 ? -0.02 * (FTTARO - a.TTTSL) : 0.02 * (T_in - FTTARO);
                    FTTARO += s;
                    T_in -= s;
                    Y1 = FORAPO;
                    F1 = F;
                    dy = F >= 0.0 ? -0.02 * dy : 0.02 * dy;
                    FORAPO += dy;
                    y_in -= dy;
                } else {
                    // Secant on each unknown against the best earlier point, kept inside the
                    // air's inlet state and the tube-side state.
                    const double s = std::abs(E1 - E) <= 1.0e-5 ? 0.0 : E * (T1 - FTTARO) / (E1 - E);
                    double T_new = FTTARO - s;
                    if (T_new >= a.TTARL) T_new = 0.5 * (a.TTARL + FTTARO);
                    if (T_new <= a.TTTSL) T_new = 0.5 * (FTTARO + a.TTTSL);
                    if (std::abs(E) < std::abs(E1)) {
                        T1 = FTTARO;
                        E1 = E;
                    }
                    FTTARO = T_new;
                    T_in = 2.0 * a.TTARL - T_new;

                    dy = std::abs(1000.0 * (F1 - F)) <= 1.0e-5 ? 0.0 : F * (Y1 - FORAPO) / (F1 - F);
                    double Y_new = FORAPO - dy;
                    if (Y_new >= y) Y_new = 0.5 * (FORAPO + y);
                    if (Y_new <= y_w) Y_new = 0.5 * (FORAPO + y_w);
                    if (std::abs(F) < std::abs(F1)) {
                        Y1 = FORAPO;
                        F1 = F;
                    }
                    FORAPO = Y_new;
                    y_in = 2.0 * y - Y_new;
                }
                w_in = wet_coil_humidity_ratio(y_in);
                w_out = wet_coil_humidity_ratio(FORAPO);
                if (trace) {
                    step_trace_heading(c, unit, "QXDHUM", "ITERATION TRACE");
                    step_trace_group(c, unit, {{"QFARSN", a.QFARSN}, {"FQFARS", FQFARS}, {"FTTARO", FTTARO},
                                               {"GXALL", a.GXALL}, {"FGXARV", FGXARV}, {"FORAPO", FORAPO}});
                }
            }
            // A wet step reports the effectiveness of the wet surface it used.
            if (!dry && a.surface_effectiveness != nullptr) *a.surface_effectiveness = wet_effectiveness;
        }
    }
    if (dry) a.GXALL = a.HTALB = a.QFARLT = 0.0;

    if (trace) {
        step_trace_heading(c, unit, "QXDHUM", "OUTPUT TRACE");
        step_trace_group(c, unit, {{"GXALL", a.GXALL}, {"HTAGB", a.HTAGB}, {"HTALB", a.HTALB}, {"HTARBV", a.HTARBV},
                                   {"HTARU", a.HTARU}, {"HUARB", a.HUARB}});
        step_trace_group(c, unit, {{"QFARLT", a.QFARLT}, {"QFARSN", a.QFARSN}, {"TTAL", a.TTAL}, {"TTARD", a.TTARD}});
    }
    const bool coefficients = switch_on(c, SWITCH_MONITOR_COEFFICIENTS);
    const bool temperatures = switch_on(c, SWITCH_MONITOR_TEMPERATURES);
    if (coefficients || temperatures) {
        step_trace_heading(c, unit, "QXDHUM", TRACE_MONITOR);
        if (coefficients)
            step_trace_group(c, unit, {{"HTAGB", a.HTAGB}, {"HTALB", a.HTALB}, {"HTARBV", a.HTARBV}, {"HTARU", a.HTARU},
                                       {"HUARB", a.HUARB}});
        if (temperatures) step_trace_group(c, unit, {{"TTAL", a.TTAL}, {"TTARD", a.TTARD}});
    }
}

}  // namespace wymo
