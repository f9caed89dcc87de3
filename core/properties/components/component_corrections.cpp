#include "core/properties/components/component_corrections.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/srk.h"

namespace wymo {

namespace {

constexpr double R = SRK_GAS_CONSTANT;
// Below this pressure the vapour root is taken as the ideal gas without solving the cubic.
constexpr double IDEAL_GAS_BELOW_PA = 100.0;
constexpr double LEAST_IDEAL_GAS_PA = 1.0e-6;
constexpr double DCP_STEP_K = 1.0;  // backward difference of the enthalpy departure
// Liquid fractions below this take no part in the pseudo-critical temperature.
constexpr double LIQUID_TRACE = 1.0e-6;
constexpr double CUBE_ROOT = 0.33333;

bool positive(double v) { return v > 0.0 && std::isfinite(v); }

void check_range(const char* routine, int64_t first, int64_t last) {
    if (first <= last && (first < 1 || last > PACKAGE_COMPONENTS))
        throw CoreError(routine, "component range " + std::to_string(first) + " to " + std::to_string(last) +
                                     " outside 1 to 20");
}

// Gunn-Yamada reduced volume at saturation, Vr(0), in its two ranges.
double reduced_volume(double Tr) {
    if (Tr <= 0.8) return 0.33593 + Tr * (-0.33953 + Tr * (1.51941 + Tr * (-2.02512 + Tr * 1.11422)));
    const double t = 1.0 - Tr;
    return 1.0 + 1.3 * std::sqrt(t) * std::log10(t) - 0.50879 * t - 0.91534 * t * t;
}

// The molar volume on the asked root, or false when the equation gives none above b.
bool srk_volume(Core& c, int64_t first, int64_t last, int64_t root, double T, double P,
                ArrayRef<const double> y, double& V) {
    SrkPairMatrix a_matrix{}, b_matrix{};
    double v_liquid = 0.0, v_vapour = 0.0, a = 0.0, b = 0.0;
    int64_t flag = 0;
    if (SRK_MIXTURE_PARAMETERS(c, first, last, T, P, y, v_liquid, v_vapour, a, b, a_matrix, b_matrix, flag) !=
        PROPERTY_DONE)
        return false;
    V = root == REAL_GAS_LIQUID_ROOT ? v_liquid : v_vapour;
    return V > b;
}

}  // namespace

void GUNN_YAMADA_LIQUID_VOLUME(double T, double Tc, double w, double& F) {
    F = 1.0;
    const double ratio = T / Tc;
    if (std::isnan(ratio)) return;
    const double Tr = std::clamp(ratio, 0.2, 0.9999);
    const double G = 0.29607 - 0.09045 * Tr + 0.04842 * Tr * Tr;
    const double f = 1.0 / (reduced_volume(Tr) * (1.0 + w * G));
    if (std::isfinite(f)) F = f;
}

int64_t REAL_GAS_CORRECTIONS(Core& c, int64_t first, int64_t last, int64_t root, int64_t request, double T,
                             double P, ArrayRef<const double> y, double& V, double& dH, double& dCp) {
    check_range("REAL_GAS_CORRECTIONS", first, last);
    dH = 0.0;
    dCp = 0.0;
    const double ideal = R * T / std::max(P, LEAST_IDEAL_GAS_PA);
    V = std::isfinite(ideal) ? ideal : 0.0;
    if (P < IDEAL_GAS_BELOW_PA && root == REAL_GAS_VAPOUR_ROOT) return std::isfinite(ideal) ? PROPERTY_DONE : PROPERTY_REFUSED;

    // Any failure on the way leaves the ideal gas: a volume, departures of 0.
    double v = 0.0;
    if (!srk_volume(c, first, last, root, T, P, y, v)) return PROPERTY_REFUSED;
    if (request == REAL_GAS_VOLUME_ONLY) {
        V = v;
        return PROPERTY_DONE;
    }
    double v_before = 0.0, h = 0.0, h_before = 0.0;
    if (!srk_volume(c, first, last, root, T - DCP_STEP_K, P, y, v_before) ||
        SRK_COMPONENT_TERMS(c, first, last, T, P, v, y, h) != PROPERTY_DONE ||
        SRK_COMPONENT_TERMS(c, first, last, T - DCP_STEP_K, P, v_before, y, h_before) != PROPERTY_DONE)
        return PROPERTY_REFUSED;
    V = v;
    dH = h;
    dCp = h - h_before;
    return PROPERTY_DONE;
}

void DENSE_GAS_TRANSPORT_CORRECTIONS(Core& c, int64_t first, int64_t last, double V, ArrayRef<const double> y,
                                     double& rho_r, double& d_mu, double& d_lambda) {
    check_range("DENSE_GAS_TRANSPORT_CORRECTIONS", first, last);
    const auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    // COMPONENT_CRITICAL_DENSITY holds the critical volume in m3/kmol by now.
    const DenseGasConstants k{d.COMPONENT_CRITICAL_T.flat(), d.COMPONENT_CRITICAL_P.flat(),
                              d.COMPONENT_CRITICAL_DENSITY.flat(), d.COMPONENT_MOL_WEIGHT.flat()};
    dense_gas_excess(k, first, last, V, y, rho_r, d_mu, d_lambda);
}

void PSEUDO_CRITICAL_TEMPERATURE(Core& c, int64_t set, int64_t n, int64_t first, int64_t last) {
    check_range("PSEUDO_CRITICAL_TEMPERATURE", first, last);
    if (set < 1 || set > PACKAGE_DATA_SETS || n > PACKAGE_TABLE_POINTS)
        throw CoreError("PSEUDO_CRITICAL_TEMPERATURE",
                        "data set " + std::to_string(set) + " with " + std::to_string(n) + " points");
    auto& table = c.PROPERTY_PACKAGE_CONTROL.GENERATED_CURVE_VALUES;
    for (int64_t k = 1; k <= PACKAGE_CURVE_POINTS; ++k) table(k, set) = PSEUDO_CRITICAL_ABSENT;

    const auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    const auto& x = c.PROPERTY_PACKAGE_CONTROL.WC_LIQUID_COMPOSITION;  // (component, point)
    auto usable = [](double v) { return IS_GIVEN(v) && positive(v); };
    for (int64_t k = 1; k <= n; ++k) {
        for (int64_t i = first; i <= last; ++i) {
            if (x(i, k) >= LIQUID_TRACE &&
                !(usable(d.COMPONENT_CRITICAL_T(i)) && usable(d.COMPONENT_CRITICAL_DENSITY(i))))
                return;
        }
        double S1 = 0.0, S2 = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            if (!(x(i, k) >= LIQUID_TRACE)) continue;
            for (int64_t j = first; j <= last; ++j) {
                if (!(x(j, k) >= LIQUID_TRACE)) continue;
                const double sum = std::pow(d.COMPONENT_CRITICAL_DENSITY(i), CUBE_ROOT) +
                                   std::pow(d.COMPONENT_CRITICAL_DENSITY(j), CUBE_ROOT);
                const double W = x(i, k) * x(j, k) * sum * sum * sum;
                S1 += W * std::sqrt(d.COMPONENT_CRITICAL_T(i) * d.COMPONENT_CRITICAL_T(j));
                S2 += W;
            }
        }
        if (S2 > 1.0e-20 && std::isfinite(S1 / S2)) table(k, set) = S1 / S2;
    }
}

}  // namespace wymo
