#include "core/heat_transfer/flow_pattern_map.h"

#include <cmath>

namespace wymo {

namespace {

constexpr double g = 9.807;
// The map's logarithms and powers of ten use 2.303 for ln 10, as the map was drawn.
double log10_map(double v) { return std::log(v) / 2.303; }
double pow10_map(double y) { return std::exp(2.303 * y); }

}  // namespace

std::string_view flow_regime_name(int64_t code) {
    if (code < 0 || code >= FLOW_REGIME_CODES) return FLOW_REGIME_NAMES[REGIME_OUT_OF_RANGE];
    return FLOW_REGIME_NAMES[static_cast<std::size_t>(code)];
}

void FLOW_PATTERN_MAP(double rho_l, double rho_v, double mu_l, double /*mu_v*/, double x, double G,
                      double orientation, double f_l, double f_v, double d, double& map_X, double& map_Y,
                      int64_t& regime) {
    const double j_v = G * x / rho_v;
    const double j_l = G * (1.0 - x) / rho_l;
    if (std::fabs(orientation) < 0.5) {
        const double P_l = 4.0 * f_l * G * G * (1.0 - x) * (1.0 - x) / (2.0 * rho_l * d);
        const double X = std::sqrt(f_l * rho_v / (f_v * rho_l)) * (1.0 - x) / x;
        const double F = j_v * std::sqrt(rho_v / (g * (rho_l - rho_v) * d));
        const double K = F * std::sqrt(rho_l * j_l * d / mu_l);
        const double T = std::sqrt(P_l / (g * (rho_l - rho_v)));
        int64_t code = 0;
        HORIZONTAL_FLOW_MAP(X, F, K, T, code);
        map_X = X;
        map_Y = (code == 1 || code == 2) ? K : (code == 3 ? F : T);
        regime = code == 6 ? REGIME_OUTSIDE_MAP : code;
    } else if (orientation > -0.5) {
        map_X = rho_l * j_l * j_l;
        map_Y = rho_v * j_v * j_v;
        int64_t code = 0;
        VERTICAL_FLOW_MAPS(MAP_UPFLOW, map_X, map_Y, code);
        regime = code == 6 ? REGIME_OUTSIDE_MAP : code + 10;
    } else {
        map_X = j_l;
        map_Y = j_v;
        int64_t code = 0;
        VERTICAL_FLOW_MAPS(MAP_DOWNFLOW, map_X, map_Y, code);
        regime = code == 4 ? REGIME_OUTSIDE_MAP : code + 20;
    }
}

void HORIZONTAL_FLOW_MAP(double X, double F, double K, double T, int64_t& code) {
    code = 6;
    if (!(X >= 0.001 && X <= 10000.0)) return;
    const double F_b = 1.0 / (2.0 * X + 0.7 * X * X + 0.85);
    const double lx = log10_map(X);
    if (F <= F_b) {
        if (F < 0.001) return;
        const double K_b = pow10_map(0.778 - 0.2118 * (lx + 0.2076) * (lx + 0.2076));
        code = K > K_b ? 2 : 1;
        return;
    }
    if (F < 0.001 || F > 10.0) return;
    if (X <= 1.6) {
        code = 3;
        return;
    }
    const double T_b = pow10_map(0.065 - 0.0569 * (lx + 0.283) * (lx + 0.283));
    code = T > T_b ? 5 : 4;
}

void VERTICAL_FLOW_MAPS(int64_t map_code, double abscissa, double ordinate, int64_t& code) {
    if (map_code == MAP_DOWNFLOW) {
        const double a = abscissa;
        const double b = ordinate;
        code = 4;
        if (a < 0.0 || b < 0.0) return;
        if (b >= 1.3046 * a - 0.262) {
            code = 1;
        } else if (b >= a - 0.4) {
            code = 2;
        } else {
            code = 3;
        }
        return;
    }
    const double p = abscissa;
    const double q = ordinate;
    code = 6;
    if (p < 0.1 || p > 1.0e6 || q < 0.01 || q > 1.0e5) return;
    if (q <= 57.0) {
        double B1 = 0.0;
        double B2 = 0.0;
        if (q <= 1.0) {
            B1 = 6.5 * std::pow(q / 0.1, 0.4375);
            B2 = 3.2e4 * std::pow(q / 1.15, -1.4175);
        } else if (q <= 3.2) {
            B1 = 17.8 * std::pow(q, 0.7496);
            B2 = 3.2e4 * std::pow(q / 1.15, -1.4175);
        } else if (q <= 10.0) {
            B1 = 17.8 * std::pow(q, 0.7496);
            B2 = 7500.0 * std::pow(q / 3.2, -0.3214);
        } else if (q <= 32.0) {
            B1 = 100.0 * std::pow(q / 10.0, 1.4256);
            B2 = 5200.0;
        } else {
            B1 = 525.0 * std::pow(q / 32.0, 3.9719);
            B2 = 5200.0;
        }
        code = p > B2 ? 5 : (p > B1 ? 4 : 3);
    } else if (q <= 100.0) {
        code = p > 5200.0 ? 5 : 3;
    } else {
        const double A1 = 10.0 * std::pow(q / 100.0, -2.5129);
        double A2 = 1150.0;
        if (q > 3200.0) {
            A2 = 1575.0 * std::pow(q / 3200.0, 0.9016);
        } else if (q > 1000.0) {
            A2 = 1150.0 * std::pow(q / 1000.0, 0.2704);
        }
        code = p > A2 ? 2 : (p > A1 ? 1 : 3);
    }
}

}  // namespace wymo
