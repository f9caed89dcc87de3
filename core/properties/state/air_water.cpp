#include "core/properties/state/air_water.h"

#include <cmath>
#include <limits>

#include "core/base/farray.h"
#include "core/properties/state/phase_properties.h"

namespace wymo {

namespace {

constexpr double NOT_A_VALUE = std::numeric_limits<double>::quiet_NaN();

constexpr int64_t OTHER_FLUID_STREAM = 2;  // x-side option 3 takes the vapour of this stream

// ---- Dry air. Coefficients in the order the fits are written, a(1) first. ----

constexpr double ATM_PER_PA = 9.869e-6;
constexpr double CAL_TO_J = 4186.8;  // the low-temperature fits are in cal/(g K) and cal/g
// Above this temperature codes 1 and 4 take their high-temperature form (900 K itself is low).
constexpr double DRY_AIR_FORM_CHANGE_K = 900.0;

// Code 1, T <= 900 K: cp = 4186.8 (a1 + a2 p_atm / T^2.42 + T (a3 + T (a4 + a5 T)))
constexpr FArray<double, 5> CP_LOW{0.25044, 370.0, -8.808e-5, 2.09e-7, -1.0e-10};
constexpr double CP_LOW_T_EXPONENT = 2.42;
// Code 1, T > 900 K: cp = 1000 (b1 T + b2)
constexpr FArray<double, 2> CP_HIGH{1.9e-4, 0.952};

// Code 2: mu = m0 (m1 + m2 p_atm + T (m3 + T (m4 + m5 T)))
constexpr double MU_SCALE = 1.716e-5;
constexpr FArray<double, 5> MU{0.09815, 6.666e-4, 0.0038873, -2.3313e-6, 7.708e-10};

// Code 3: c = T - k0;
//   e = p_atm (e1 + e2 T + e3 T^2 + 1 / (e4 c^2 + e5 + e6 c^4))
//   k = k_scale (e + k1 + T (k2 + T (k3 + k4 T)))
constexpr double K_CENTRE_K = 383.0;
constexpr FArray<double, 6> K_PRESSURE{0.0029, -4.392e-6, 2.0e-9, 0.454, 2820.0, 1.77e-4};
constexpr double K_SCALE = 0.02415;
constexpr FArray<double, 4> K{-0.024, 0.0042325, -1.9423e-6, 5.311e-10};

// Code 4, T <= 900 K: d = a1 p_atm / T^1.42 + T (a2 + T (a3 + T (a4 + a5 T))); h = 4186.8 (d + a6)
constexpr FArray<double, 6> H_LOW{-260.56, 0.25044, -4.404e-5, 6.97e-8, -2.5e-11, -66.313};
constexpr double H_LOW_T_EXPONENT = 1.42;
// Code 4, T > 900 K: h = 1000 (T (b1 T + b2) + b3)
constexpr FArray<double, 3> H_HIGH{9.5e-5, 0.952, -267.126};

// Code 5: B = b1 / exp(b2 T) + b3;  C = c1 T + c2 + c3 / (T^3 + c4 exp(c5 T));
//         Z = z0 + p_atm (B + p_atm C);  rho = rho0 Z p_atm T0 / T
constexpr FArray<double, 3> RHO_B{0.0281, 0.0123, -3.96e-4};
constexpr FArray<double, 5> RHO_C{3.61e-9, -2.35e-6, -26.7, 0.38, 0.0485};
constexpr double RHO_Z0 = 0.9994;
constexpr double RHO_NORMAL = 1.29304;  // kg/m3 at 1 atm and 273.15 K
constexpr double RHO_T0 = 273.15;

// The enthalpy fit is the integral of the cp fit: a spot check that a coefficient was not
// shifted between the two (260.56 x 1.42 = 370 within the printed digits).
static_assert(CP_LOW(1) == H_LOW(2) && CP_LOW(3) == 2.0 * H_LOW(3) && CP_LOW(5) == 4.0 * H_LOW(5));
static_assert(CP_HIGH(1) == 2.0 * H_HIGH(1) && CP_HIGH(2) == H_HIGH(2));

// ---- Water. ----

// Code 1: rho_l = r1 - r2 |(t - r3) / 100|^r4
constexpr FArray<double, 4> RHO_LIQUID{1000.0, 45.03, 5.0, 1.65};
// Code 2: cp_l = c1 + c2 (t - c3)^2
constexpr FArray<double, 3> CP_LIQUID{4179.0, 0.01282, 40.0};
// Code 3: b = b0 - t; mu_l = m1 exp(b / (t + m2) (m3 + m4 b + m5 b^2))
constexpr double MU_LIQUID_B0 = 20.0;
constexpr FArray<double, 5> MU_LIQUID{0.001002, 98.0, 2.905, -0.00331, -5.16e-6};
// Code 4: g = 1 + g1 t; k_l = k1 + k2 (t - k3)^2 + k4 g exp(-g)
constexpr double K_LIQUID_G1 = 0.057;
constexpr FArray<double, 4> K_LIQUID{0.6834, -4.4e-6, 132.0, -0.123};
// Code 5: cp_v = c1 + c2 t^1.5 exp(t / c3)
constexpr FArray<double, 3> CP_VAPOUR{1864.0, 0.0802, 133.0};
// Code 6: mu_v = m1 + m2 t + m3 t^3
constexpr FArray<double, 3> MU_VAPOUR{9.12e-6, 3.12e-8, 5.16e-14};
// Code 7: k_v = k1 + k2 t + k3 t^2
constexpr FArray<double, 3> K_VAPOUR{0.01722, 4.22e-5, 3.62e-7};
// Code 8: p_sat = exp(a1 - a2 / (t + a3))
constexpr FArray<double, 3> P_SAT{23.2189, 3842.56, 228.6};
// Code 9: rho_v = p_sat / ((1 - v1 p_sat^v2) R_w (t + v3))
constexpr FArray<double, 4> RHO_VAPOUR{6.8542e-6, 0.6682, 461.4, 273.16};
// Code 10: r = r1 + r2 t + r3 t^4
constexpr FArray<double, 3> LATENT{2501800.0, -2386.0, -5.254e-5};
// Code 11: tau = 1 - (t + s1) / s2; sigma = s3 tau^s4 (1 + s5 tau)
constexpr FArray<double, 5> SIGMA{273.16, 647.31, 0.2358, 1.256, -0.625};
// Code 12: c = ln(p0 / p) / q; t = t_c c (a1 + c (a2 + c (a3 + c (a4 + c (a5 + c (a6 + a7 c))))))
constexpr double T_SAT_P0 = 611.997;  // Pa: c, and so t, is 0 here
constexpr double T_SAT_Q = -10.494045654324072;
constexpr double T_SAT_SCALE = 374.09;
constexpr FArray<double, 7> T_SAT{0.37460659, 0.45814626, -1.3989404, 4.9932323,
                                  -7.8683645, 6.3909928,  -1.9489395};
constexpr double T_SAT_P_FLOOR = 100.0;  // Pa: the fit is not used below this pressure

// ---- Humid air. ----
constexpr double M_WATER = 18.0;   // kg/kmol
constexpr double M_AIR = 28.96;    // kg/kmol
constexpr double R_UNIVERSAL = 8314.3;  // J/(kmol K)
constexpr double M_RATIO = 0.6215469613259669;  // 18 / 28.96, as written
constexpr double LOWEST_DEW_POINT_C = 0.01;
// Mixing weights of the vapour and the dry air for viscosity and conductivity.
constexpr double MU_WEIGHT_VAPOUR = 4.243, MU_WEIGHT_AIR = 5.385;
constexpr double K_WEIGHT_VAPOUR = 2.621, K_WEIGHT_AIR = 3.072;

double saturation_pressure(double t) { return std::exp(P_SAT(1) - P_SAT(2) / (t + P_SAT(3))); }

}  // namespace

int64_t DRY_AIR_PROPERTY(double P, double T, double& result, int64_t code) {
    if (code < 1 || code > 5) return PROPERTY_REFUSED;
    // Every fit takes an absolute temperature; the low-temperature cp and enthalpy raise it to a
    // fractional power, which has no value for T <= 0.
    if (!(T > 0.0)) {
        result = NOT_A_VALUE;
        return PROPERTY_REFUSED;
    }
    const double p_atm = ATM_PER_PA * P;
    switch (code) {
    case 1:
        if (T > DRY_AIR_FORM_CHANGE_K) {
            result = 1000.0 * (CP_HIGH(1) * T + CP_HIGH(2));
        } else {
            result = CAL_TO_J * (CP_LOW(1) + CP_LOW(2) * p_atm / std::pow(T, CP_LOW_T_EXPONENT) +
                                 T * (CP_LOW(3) + T * (CP_LOW(4) + CP_LOW(5) * T)));
        }
        break;
    case 2:
        result = MU_SCALE * (MU(1) + MU(2) * p_atm + T * (MU(3) + T * (MU(4) + MU(5) * T)));
        break;
    case 3: {
        const double c = T - K_CENTRE_K;
        const double e =
            p_atm * (K_PRESSURE(1) + K_PRESSURE(2) * T + K_PRESSURE(3) * T * T +
                     1.0 / (K_PRESSURE(4) * c * c + K_PRESSURE(5) + K_PRESSURE(6) * (c * c) * (c * c)));
        result = K_SCALE * (e + K(1) + T * (K(2) + T * (K(3) + K(4) * T)));
        break;
    }
    case 4:
        if (T > DRY_AIR_FORM_CHANGE_K) {
            result = 1000.0 * (T * (H_HIGH(1) * T + H_HIGH(2)) + H_HIGH(3));
        } else {
            const double d = H_LOW(1) * p_atm / std::pow(T, H_LOW_T_EXPONENT) +
                             T * (H_LOW(2) + T * (H_LOW(3) + T * (H_LOW(4) + H_LOW(5) * T)));
            result = CAL_TO_J * (d + H_LOW(6));
        }
        break;
    case 5: {
        const double B = RHO_B(1) / std::exp(RHO_B(2) * T) + RHO_B(3);
        const double C = RHO_C(1) * T + RHO_C(2) + RHO_C(3) / (T * T * T + RHO_C(4) * std::exp(RHO_C(5) * T));
        const double Z = RHO_Z0 + p_atm * (B + p_atm * C);
        result = RHO_NORMAL * Z * p_atm * RHO_T0 / T;
        break;
    }
    }
    return PROPERTY_DONE;
}

double humid_air_latent_heat(double w, double P) {
    constexpr double WATER_TO_AIR = 18.0 / 28.96;
    double p_vapour = w / (w + WATER_TO_AIR) * P;
    double t_sat = 0, lambda = 0;
    WATER_STEAM_PROPERTY(p_vapour, t_sat, 12);
    WATER_STEAM_PROPERTY(lambda, t_sat, 10);
    return lambda;
}

int64_t WATER_STEAM_PROPERTY(double& value, double& T, int64_t code) {
    if (code == 12) {
        double p = value;
        if (!(p > 0.0)) {
            T = 0.0;
            return PROPERTY_DONE;
        }
        if (p < T_SAT_P_FLOOR) p = T_SAT_P_FLOOR;
        const double c = std::log(T_SAT_P0 / p) / T_SAT_Q;
        T = T_SAT_SCALE * c *
            (T_SAT(1) + c * (T_SAT(2) + c * (T_SAT(3) + c * (T_SAT(4) + c * (T_SAT(5) + c * (T_SAT(6) + T_SAT(7) * c))))));
        return PROPERTY_DONE;
    }
    const double t = T;
    switch (code) {
    case 2:
        value = CP_LIQUID(1) + CP_LIQUID(2) * (t - CP_LIQUID(3)) * (t - CP_LIQUID(3));
        break;
    case 3: {
        const double b = MU_LIQUID_B0 - t;
        value = MU_LIQUID(1) *
                std::exp(b / (t + MU_LIQUID(2)) * (MU_LIQUID(3) + MU_LIQUID(4) * b + MU_LIQUID(5) * b * b));
        break;
    }
    case 4: {
        const double g = 1.0 + K_LIQUID_G1 * t;
        value = K_LIQUID(1) + K_LIQUID(2) * (t - K_LIQUID(3)) * (t - K_LIQUID(3)) + K_LIQUID(4) * g * std::exp(-g);
        break;
    }
    case 5:
        // t^1.5 as t sqrt(t): the fit has no value below 0 degrees C.
        if (!(t >= 0.0)) {
            value = NOT_A_VALUE;
            return PROPERTY_REFUSED;
        }
        value = CP_VAPOUR(1) + CP_VAPOUR(2) * t * std::sqrt(t) * std::exp(t / CP_VAPOUR(3));
        break;
    case 6:
        value = MU_VAPOUR(1) + MU_VAPOUR(2) * t + MU_VAPOUR(3) * t * t * t;
        break;
    case 7:
        value = K_VAPOUR(1) + K_VAPOUR(2) * t + K_VAPOUR(3) * t * t;
        break;
    case 8:
        value = saturation_pressure(t);
        break;
    case 9: {
        const double p_sat = saturation_pressure(t);
        value = p_sat / ((1.0 - RHO_VAPOUR(1) * std::pow(p_sat, RHO_VAPOUR(2))) * RHO_VAPOUR(3) * (t + RHO_VAPOUR(4)));
        break;
    }
    case 10:
        value = LATENT(1) + LATENT(2) * t + LATENT(3) * (t * t) * (t * t);
        break;
    case 11: {
        // Above the critical temperature tau is negative and tau^1.256 has no value.
        const double tau = 1.0 - (t + SIGMA(1)) / SIGMA(2);
        if (!(tau >= 0.0)) {
            value = NOT_A_VALUE;
            return PROPERTY_REFUSED;
        }
        value = SIGMA(3) * std::pow(tau, SIGMA(4)) * (1.0 + SIGMA(5) * tau);
        break;
    }
    default:  // code 1, and every code outside 1 to 12
        value = RHO_LIQUID(1) - RHO_LIQUID(2) * std::pow(std::abs((t - RHO_LIQUID(3)) / 100.0), RHO_LIQUID(4));
        break;
    }
    return PROPERTY_DONE;
}

int64_t HUMID_AIR_PROPERTIES(Core& c, double w, double P, double T, double& density,
                             double& condensate_density, double& cp, double& condensate_cp,
                             double& viscosity, double& condensate_viscosity, double& conductivity,
                             double& condensate_conductivity, int64_t option, bool gas_density) {
    density = condensate_density = cp = condensate_cp = 0.0;
    viscosity = condensate_viscosity = conductivity = condensate_conductivity = 0.0;

    if (option == 3) {
        // The vapour of the property package's stream 2, by curve interpolation. The lookup's own
        // status (a phase switched for want of data) is not passed on; no condensate forms.
        const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
        FArray<double, 5> r{};
        STREAM_PROPERTY_LOOKUP(c, OTHER_FLUID_STREAM, 1, PHASE_VAPOUR, T, P, all.flat(), r.flat());
        density = r(1);
        cp = r(2);
        viscosity = r(3);
        conductivity = r(4);
        return PROPERTY_DONE;
    }
    if (option > 3) return PROPERTY_REFUSED;

    int64_t status = PROPERTY_DONE;
    double cp_dry = 0.0, mu_dry = 0.0, k_dry = 0.0;
    // Humid air takes the ideal gas's density below: the dry-air fit's would be replaced unread.
    if (gas_density && option != 2 && DRY_AIR_PROPERTY(P, T, density, 5) != PROPERTY_DONE) status = PROPERTY_REFUSED;
    if (DRY_AIR_PROPERTY(P, T, cp_dry, 1) != PROPERTY_DONE) status = PROPERTY_REFUSED;
    if (DRY_AIR_PROPERTY(P, T, mu_dry, 2) != PROPERTY_DONE) status = PROPERTY_REFUSED;
    if (DRY_AIR_PROPERTY(P, T, k_dry, 3) != PROPERTY_DONE) status = PROPERTY_REFUSED;
    cp = cp_dry;
    viscosity = mu_dry;
    conductivity = k_dry;
    if (option != 2) return status;

    const double y = w / (w + M_RATIO);
    double p_v = y * P;
    const double m = M_WATER * y / (M_WATER * y + M_AIR * (1.0 - y));

    double t_d = 0.0;
    WATER_STEAM_PROPERTY(p_v, t_d, 12);
    if (t_d < LOWEST_DEW_POINT_C) t_d = LOWEST_DEW_POINT_C;

    WATER_STEAM_PROPERTY(condensate_density, t_d, 1);
    WATER_STEAM_PROPERTY(condensate_cp, t_d, 2);
    WATER_STEAM_PROPERTY(condensate_viscosity, t_d, 3);
    WATER_STEAM_PROPERTY(condensate_conductivity, t_d, 4);

    // The vapour is taken at the dew point, not at the gas temperature.
    double cp_v = 0.0, mu_v = 0.0, k_v = 0.0;
    WATER_STEAM_PROPERTY(cp_v, t_d, 5);
    WATER_STEAM_PROPERTY(mu_v, t_d, 6);
    WATER_STEAM_PROPERTY(k_v, t_d, 7);

    // A temperature the dry-air fits refused would give a finite, negative ideal-gas density.
    if (gas_density)
        density = status == PROPERTY_DONE ? P / (R_UNIVERSAL * T) * (M_WATER * y + M_AIR * (1.0 - y)) : NOT_A_VALUE;
    cp = m * cp_v + (1.0 - m) * cp_dry;
    viscosity = (MU_WEIGHT_VAPOUR * y * mu_v + MU_WEIGHT_AIR * (1.0 - y) * mu_dry) /
                (MU_WEIGHT_VAPOUR * y + MU_WEIGHT_AIR * (1.0 - y));
    conductivity = (K_WEIGHT_VAPOUR * y * k_v + K_WEIGHT_AIR * (1.0 - y) * k_dry) /
                   (K_WEIGHT_VAPOUR * y + K_WEIGHT_AIR * (1.0 - y));
    return status;
}

}  // namespace wymo
