#include "core/properties/components/component_properties.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/components/component_corrections.h"
#include "core/properties/databanks/component_saturation.h"

namespace wymo {

namespace {

constexpr double GAS_CONSTANT = 8314.2;  // J/(kmol K), of the ideal-gas density here
// Within this distance below Tc a component with both phases is taken as a real vapour.
constexpr double NEAR_CRITICAL = 0.1;  // K

// Working phases.
constexpr int64_t LIQUID = 1;
constexpr int64_t SATURATED_VAPOUR = 2;
constexpr int64_t IDEAL_GAS = 3;
constexpr int64_t REAL_VAPOUR = 5;

// Component phase codes.
constexpr int64_t LIQUID_DATA_ONLY = 0;
constexpr int64_t VAPOUR_DATA_ONLY = 1;
constexpr int64_t BOTH_PHASES = 2;

// Rows of the saturation table and of the ideal-gas table.
constexpr int64_t SAT_T = 1, SAT_DENSITY = 2, SAT_CP = 3, SAT_VISCOSITY = 4, SAT_CONDUCTIVITY = 5,
                  SAT_SURFACE_TENSION = 6, SAT_LATENT_HEAT = 8, SAT_VAPOUR_ENTHALPY = 9;
constexpr int64_t GAS_T = 1, GAS_ENTHALPY = 2, GAS_CP = 3, GAS_VISCOSITY = 4, GAS_CONDUCTIVITY = 5;

// Exponents of the Watson-type temperature forms: the fixed value with a single point, and the
// band a value fitted to two points is held in.
constexpr double SURFACE_TENSION_EXPONENT = 1.22, SURFACE_TENSION_LOW = 0.7, SURFACE_TENSION_HIGH = 1.4;
constexpr double WATSON_EXPONENT = 0.38, WATSON_LOW = 0.237, WATSON_HIGH = 0.589;

// The interval of a table that T falls in: the upper point u is the first point from 2 on whose
// temperature reaches T, or the last point; lo and hi are the temperatures of u - 1 and u (both
// that of point 1 in a one-point table).
struct Interval {
    int64_t u = 1;
    double lo = 0.0, hi = 0.0;
};

template <class Temperature>
Interval find_interval(int64_t n, double T, Temperature temperature) {
    Interval v;
    if (n <= 1) {
        v.u = 1;
        v.hi = v.lo = temperature(1);
        return v;
    }
    int64_t k = 2;
    while (k < n && temperature(k) < T) ++k;
    v.u = k;
    v.hi = temperature(k);
    v.lo = temperature(k - 1);
    return v;
}

// The straight line through (t1, y1) and (t2, y2) at t; y1 where the two abscissae coincide.
double line_at(double t, double t1, double y1, double t2, double y2) {
    if (t2 == t1) return y1;
    return y1 + (y2 - y1) * (t - t1) / (t2 - t1);
}

// A conductivity linear in T between two points, kept within half the smaller and one and a
// half times the larger so that extrapolation far off the table stays physical.
double bounded_conductivity(double T, const Interval& v, double k_lo, double k_hi) {
    const double k = line_at(T, v.lo, k_lo, v.hi, k_hi);
    return std::clamp(k, 0.5 * std::min(k_lo, k_hi), 1.5 * std::max(k_lo, k_hi));
}

// Enthalpy between two points whose specific heats are given: the chord, bent by the change of
// specific heat so that its slope runs from c_lo to c_hi across the interval.
double quadratic_enthalpy(double T, const Interval& v, double h_lo, double h_hi, double c_lo, double c_hi) {
    const double span = v.hi - v.lo;
    if (!(span != 0.0)) return h_hi + c_hi * (T - v.hi);
    return h_lo + (h_hi - h_lo) * (T - v.lo) / span - 0.5 * (c_hi - c_lo) * (v.hi - T) * (T - v.lo) / span;
}

// The Watson-type form y(T) = y(u) ((Tc - T) / (Tc - Thi))^n, n fitted to points u - 1 and u and
// held in [low, high], or the fixed exponent with one point. A ratio that is not positive (a
// table point at or above Tc, or a value that is not positive) gives the fixed exponent or, for
// the value itself, 0: the form has no meaning there.
double watson_form(double T, double Tc, const Interval& v, double y_lo, double y_hi, double fixed, double low,
                   double high) {
    double n = fixed;
    if (v.u > 1) {
        const double ry = y_hi / y_lo, rt = (Tc - v.hi) / (Tc - v.lo);
        if (ry > 0.0 && rt > 0.0 && rt != 1.0 && std::isfinite(ry)) {
            const double fitted = std::log(ry) / std::log(rt);
            if (std::isfinite(fitted)) n = std::clamp(fitted, low, high);
        }
    }
    const double ratio = (Tc - T) / (Tc - v.hi);
    if (!(ratio > 0.0) || !std::isfinite(ratio)) return 0.0;
    return y_hi * std::pow(ratio, n);
}

double gunn_yamada(double T, double Tc, double omega) {
    double F = 1.0;
    GUNN_YAMADA_LIQUID_VOLUME(T, Tc, omega, F);
    return F;
}

}  // namespace

void COMPONENT_PROPERTIES_AT_TP(Core& c, int64_t component, double T, double& P, int64_t request,
                                const ComponentPropertyFlags& wanted, ComponentPropertyValues& values) {
    if (component < 1 || component > PACKAGE_COMPONENTS)
        throw CoreError("COMPONENT_PROPERTIES_AT_TP", "component " + std::to_string(component) + " outside 1..20");
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    const COMPONENT_DATA_POINTS& tables = c.COMPONENT_DATA_POINTS;
    const double Tc = d.COMPONENT_CRITICAL_T(component);
    const double M = d.COMPONENT_MOL_WEIGHT(component);
    const double omega = d.COMPONENT_ACENTRIC_FACTOR(component);
    const int64_t phase_code = d.COMPONENT_PHASE_CODE(component);
    auto want = [&](int64_t k) { return wanted(k) == 1; };

    double ps = 0.0;
    double T_sat = T;
    COMPONENT_SATURATION(c, component, SATURATION_PRESSURE, T_sat, ps);
    const double P0 = P;
    if (request == COMPONENT_SATURATED_LIQUID || request == COMPONENT_SATURATED_VAPOUR) P = ps;

    // Each rule overrides the ones before it.
    int64_t w = request;
    if (request == COMPONENT_LIQUID_AT_TP && P < 0.95 * ps) w = REAL_VAPOUR;
    if (request == COMPONENT_VAPOUR_AT_TP && P > 1.05 * ps) w = LIQUID;
    if (request == COMPONENT_LIQUID_AT_TP && !(P < 0.95 * ps)) w = LIQUID;
    if (T > Tc - NEAR_CRITICAL && request != COMPONENT_IDEAL_GAS) w = REAL_VAPOUR;
    if (phase_code == LIQUID_DATA_ONLY) w = LIQUID;
    if (phase_code == VAPOUR_DATA_ONLY) {
        w = IDEAL_GAS;
        P = P0;
    }

    if (want(COMPONENT_SIXTH_VALUE)) values(COMPONENT_SIXTH_VALUE) = 0.0;

    const int64_t NL = pc.COMPONENT_LIQUID_POINT_COUNT(component);
    const int64_t NV = pc.COMPONENT_GAS_POINT_COUNT(component);
    auto sat = [&](int64_t k, int64_t row) { return tables.COMPONENT_LIQUID_POINTS(k, row, component); };
    auto gas = [&](int64_t k, int64_t row) { return tables.COMPONENT_GAS_POINTS(k, row, component); };

    const bool liquid_branch =
        NL >= 1 && (w == LIQUID || (w == SATURATED_VAPOUR && (want(COMPONENT_SIXTH_VALUE) || want(COMPONENT_ENTHALPY))));
    if (liquid_branch) {
        const Interval v = find_interval(NL, T, [&](int64_t k) { return sat(k, SAT_T); });
        const int64_t u = v.u;
        auto latent_heat = [&] {
            return watson_form(T, Tc, v, u > 1 ? sat(u - 1, SAT_LATENT_HEAT) : sat(u, SAT_LATENT_HEAT),
                               sat(u, SAT_LATENT_HEAT), WATSON_EXPONENT, WATSON_LOW, WATSON_HIGH);
        };
        if (w == LIQUID) {
            const double fT = gunn_yamada(T, Tc, omega);
            const double f_hi = gunn_yamada(v.hi, Tc, omega);
            const double f_lo = gunn_yamada(v.lo, Tc, omega);
            const bool inside_below = u > 1 && T <= v.hi;  // at or below the upper point
            if (want(COMPONENT_DENSITY)) {
                double rho = sat(u, SAT_DENSITY) * fT / f_hi;
                if (inside_below) {
                    const double rho_lo = sat(u - 1, SAT_DENSITY) * fT / f_lo;
                    rho = T >= v.lo ? line_at(T, v.lo, rho_lo, v.hi, rho) : rho_lo;
                }
                values(COMPONENT_DENSITY) = rho;
            }
            if (want(COMPONENT_SPECIFIC_HEAT)) {
                double cp = sat(u, SAT_CP);
                if (T > v.hi || u == 1) {
                    cp = sat(u, SAT_CP) * f_hi / fT;
                } else if (T >= v.lo) {
                    cp = line_at(T, v.lo, sat(u - 1, SAT_CP), v.hi, sat(u, SAT_CP));
                } else {
                    cp = sat(u - 1, SAT_CP) * f_lo / fT;
                }
                values(COMPONENT_SPECIFIC_HEAT) = cp;
            }
            if (want(COMPONENT_VISCOSITY)) {
                double mu = sat(u, SAT_VISCOSITY);
                if (u > 1 && mu > 0.0 && sat(u - 1, SAT_VISCOSITY) > 0.0 && v.hi != v.lo) {
                    const double l_lo = std::log(sat(u - 1, SAT_VISCOSITY)), l_hi = std::log(mu);
                    const double l = line_at(1.0 / T, 1.0 / v.lo, l_lo, 1.0 / v.hi, l_hi);
                    mu = std::exp(std::clamp(l, std::min(l_lo, l_hi) - 1.0, std::max(l_lo, l_hi) + 1.0));
                }
                values(COMPONENT_VISCOSITY) = mu;
            }
            if (want(COMPONENT_CONDUCTIVITY)) {
                double k = sat(u, SAT_CONDUCTIVITY);
                if (u > 1) k = bounded_conductivity(T, v, sat(u - 1, SAT_CONDUCTIVITY), k);
                values(COMPONENT_CONDUCTIVITY) = k;
            }
            if (request == COMPONENT_SATURATED_LIQUID && want(COMPONENT_SIXTH_VALUE) &&
                pc.COMPONENT_POINTS_FROM_BANK(component) != 0 && T <= Tc - NEAR_CRITICAL) {
                values(COMPONENT_SIXTH_VALUE) =
                    watson_form(T, Tc, v, u > 1 ? sat(u - 1, SAT_SURFACE_TENSION) : sat(u, SAT_SURFACE_TENSION),
                                sat(u, SAT_SURFACE_TENSION), SURFACE_TENSION_EXPONENT, SURFACE_TENSION_LOW,
                                SURFACE_TENSION_HIGH);
            }
        }
        // Beyond the last saturation point of a component that has both phases the liquid
        // enthalpy is carried by the mid-line of the saturated states and the latent heat, so
        // that it meets the vapour at the critical point.
        const bool beyond_table = phase_code == BOTH_PHASES && NL >= 2 && T > v.hi;
        if (want(COMPONENT_ENTHALPY)) {
            double h = 0.0;
            if (beyond_table) {
                auto hm = [&](int64_t k) { return sat(k, SAT_VAPOUR_ENTHALPY) - 0.5 * sat(k, SAT_LATENT_HEAT); };
                const double mid = u == 1 ? hm(1) : line_at(T, v.lo, hm(u - 1), v.hi, hm(u));
                h = w == LIQUID ? mid - 0.5 * latent_heat() : mid + 0.5 * latent_heat();
            } else if (w == LIQUID) {
                auto hL = [&](int64_t k) { return sat(k, SAT_VAPOUR_ENTHALPY) - sat(k, SAT_LATENT_HEAT); };
                auto cL = [&](int64_t k) { return sat(k, SAT_CP); };
                if (u == 1 || T > v.hi) {
                    h = hL(u) + cL(u) * (T - v.hi);
                } else if (T >= v.lo) {
                    h = quadratic_enthalpy(T, v, hL(u - 1), hL(u), cL(u - 1), cL(u));
                } else {
                    h = hL(u - 1) + cL(u - 1) * (T - v.lo);
                }
            } else if (u == 1) {
                const double cp_gas = NV >= 1 ? gas(1, GAS_CP) : 0.0;
                h = sat(1, SAT_VAPOUR_ENTHALPY) + cp_gas * (T - v.hi);
            } else {
                h = line_at(T, v.lo, sat(u - 1, SAT_VAPOUR_ENTHALPY), v.hi, sat(u, SAT_VAPOUR_ENTHALPY));
            }
            values(COMPONENT_ENTHALPY) = h;
        }
        if (w == SATURATED_VAPOUR && want(COMPONENT_SIXTH_VALUE)) values(COMPONENT_SIXTH_VALUE) = latent_heat();
    }

    if (w != SATURATED_VAPOUR && w != IDEAL_GAS && w != REAL_VAPOUR) return;

    if (want(COMPONENT_DENSITY)) values(COMPONENT_DENSITY) = M * P / (GAS_CONSTANT * T);
    if (NV >= 1) {
        const Interval v = find_interval(NV, T, [&](int64_t k) { return gas(k, GAS_T); });
        const int64_t u = v.u;
        const bool below = T < v.lo;
        const int64_t at = below ? 1 : u;
        const double T_end = below ? v.lo : v.hi;
        const bool inside = u > 1 && T >= v.lo && T <= v.hi;
        if (want(COMPONENT_SPECIFIC_HEAT)) {
            values(COMPONENT_SPECIFIC_HEAT) =
                inside ? line_at(T, v.lo, gas(u - 1, GAS_CP), v.hi, gas(u, GAS_CP)) : gas(at, GAS_CP);
        }
        if (want(COMPONENT_VISCOSITY)) {
            double mu = gas(at, GAS_VISCOSITY) * std::sqrt(T / T_end);
            if (inside && v.hi != v.lo) {
                // 1/mu linear in 1/T between the two points, each scaled by sqrt(T).
                const double mu_lo = gas(u - 1, GAS_VISCOSITY) * std::sqrt(T / v.lo);
                const double F = (v.hi - T) * v.lo / (T * (v.hi - v.lo));
                if (mu_lo != 0.0) {
                    const double divisor = F * (mu / mu_lo - 1.0) + 1.0;
                    if (divisor != 0.0) mu /= divisor;
                }
            }
            values(COMPONENT_VISCOSITY) = mu;
        }
        if (want(COMPONENT_CONDUCTIVITY)) {
            double k = gas(u, GAS_CONDUCTIVITY);
            if (u > 1) k = bounded_conductivity(T, v, gas(u - 1, GAS_CONDUCTIVITY), k);
            values(COMPONENT_CONDUCTIVITY) = k;
        }
        if (want(COMPONENT_ENTHALPY) && w != SATURATED_VAPOUR) {
            auto hG = [&](int64_t k) { return gas(k, GAS_ENTHALPY); };
            auto cG = [&](int64_t k) { return gas(k, GAS_CP); };
            double h = 0.0;
            if (u == 1) {
                h = hG(u) + cG(u) * (T - v.hi);
            } else if (T >= v.lo) {
                h = quadratic_enthalpy(T, v, hG(u - 1), hG(u), cG(u - 1), cG(u));
            } else {
                h = hG(u - 1) + cG(u - 1) * (T - v.lo);
            }
            values(COMPONENT_ENTHALPY) = h;
        }
    }

    if (w == IDEAL_GAS) return;
    FArray<double, PACKAGE_COMPONENTS> y{};
    y(component) = 1.0;
    const bool liquid_root = request == COMPONENT_LIQUID_AT_TP && (P > 0.95 * ps || T > Tc);
    const bool departures = want(COMPONENT_SPECIFIC_HEAT) || want(COMPONENT_ENTHALPY);
    double V = 0.0, dH = 0.0, dC = 0.0;
    REAL_GAS_CORRECTIONS(c, component, component, liquid_root ? REAL_GAS_LIQUID_ROOT : REAL_GAS_VAPOUR_ROOT,
                         departures ? 2 : REAL_GAS_VOLUME_ONLY, T, P, y.flat(), V, dH, dC);
    if (want(COMPONENT_DENSITY) && V > 0.0) values(COMPONENT_DENSITY) = M / V;
    if (M > 0.0) {
        if (want(COMPONENT_ENTHALPY) && w == REAL_VAPOUR) values(COMPONENT_ENTHALPY) += dH / M;
        if (want(COMPONENT_SPECIFIC_HEAT)) values(COMPONENT_SPECIFIC_HEAT) += dC / M;
    }
    if (want(COMPONENT_VISCOSITY) || want(COMPONENT_CONDUCTIVITY)) {
        double rho_r = 0.0, d_mu = 0.0, d_lambda = 0.0;
        DENSE_GAS_TRANSPORT_CORRECTIONS(c, component, component, V, y.flat(), rho_r, d_mu, d_lambda);
        if (want(COMPONENT_VISCOSITY)) values(COMPONENT_VISCOSITY) += d_mu;
        if (want(COMPONENT_CONDUCTIVITY)) values(COMPONENT_CONDUCTIVITY) += d_lambda;
    }
}

namespace {

struct DiffusionEntry {
    double volume;  // Fuller diffusion volume
    double M;       // kg/kmol
};

// By the code of the built-in databank's components (WATER, AIR, HYDRO, ... R114). Most volumes
// are Fuller's special-molecule values or sums of his atomic increments (C 15.9, H 2.31,
// O 6.11, Cl 21.0, F 14.7, S 22.9, aromatic ring -18.3); some differ from those sums and are
// kept as the system has always had them: 20 PENTA (sum 107.2), 24 NONAN (189.3), 29 BUTAD
// (77.5), 32 TOLUE (111.5), 35 ETHGL (57.9) and 11 HSULP (27.5); 7 CHLOR carries the atomic
// weight of chlorine (35.5) and 11 HSULP 33.0 for 34.1.
inline constexpr FArray<DiffusionEntry, 40> DIFFUSION_VOLUMES{{
    {13.1, 18.0},  {19.7, 28.8},  {6.12, 2.0},   {2.67, 4.0},   {18.5, 28.0},    // 1-5
    {16.3, 32.0},  {38.4, 35.5},  {16.2, 39.0},  {20.7, 17.0},  {23.3, 36.5},    // 6-10
    {55.4, 33.0},  {18.0, 28.0},  {26.7, 44.0},  {41.8, 64.0},  {25.1, 16.0},    // 11-15
    {45.7, 30.0},  {66.2, 44.0},  {86.7, 58.0},  {86.7, 58.0},  {101.2, 72.0},   // 16-20
    {127.7, 86.0}, {148.3, 100.0}, {168.8, 114.0}, {203.4, 128.0}, {209.8, 142.0},  // 21-25
    {41.1, 28.0},  {61.8, 42.0},  {82.1, 56.0},  {223.4, 54.0}, {123.1, 84.0},   // 26-30
    {91.0, 78.0},  {115.5, 92.0}, {31.2, 32.0},  {51.8, 46.0},  {74.6, 62.0},    // 31-35
    {87.3, 121.0}, {81.0, 104.5}, {68.6, 86.5},  {138.9, 187.5}, {132.6, 171.0}}};  // 36-40
static_assert(DIFFUSION_VOLUMES(2).volume == 19.7 && DIFFUSION_VOLUMES(40).M == 171.0);

}  // namespace

void COMPONENT_DIFFUSION_VOLUME(int64_t code, double& M, double& volume) {
    if (code > DIFFUSION_VOLUMES.size())
        throw CoreError("COMPONENT_DIFFUSION_VOLUME", "code " + std::to_string(code) + " beyond the table");
    if (code >= 1) {
        volume = DIFFUSION_VOLUMES(code).volume;
        M = DIFFUSION_VOLUMES(code).M;
        return;
    }
    if (M < 3.0) {
        volume = 6.12;
    } else if (M < 5.0) {
        volume = 2.67;
    } else if (code == -1) {
        volume = 1.5 * M;
    } else if (code == -2) {
        volume = 0.76 * M;
    } else if (code == -4) {
        volume = 13.1;
    } else if (code == -5) {
        volume = 19.7;
    } else {
        volume = 1.2 * M;
    }
}

}  // namespace wymo
