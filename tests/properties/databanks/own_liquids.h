#pragma once
// The liquids of components as an independent reference for the databank's liquids and the
// duties of liquid coolers: a component's heat-capacity fit as the component table publishes it,
// integrated here by Simpson's rule, and its reference equation's saturated liquid solved from the
// equation's own coefficients (its own ideal gas); a mixture as the ideal solution of these.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"

namespace wymo::own_liquids {

// The component table's liquid heat-capacity fit at T in J/(kg K), in its published form (both
// fits read here are DIPPR equation 16, J/(kmol K)), inside its range.
inline double fitted_cp(int64_t code, double T) {
    for (int64_t i = 1; i <= TABLE_CORRELATIONS; ++i) {
        const ComponentCorrelation& r = COMPONENT_CORRELATIONS(i);
        if (r.component != code || r.property != LIQUID_HEAT_CAPACITY) continue;
        EXPECT_EQ(r.form, FORM_DIPPR_16);
        EXPECT_TRUE(T >= r.t_min && T <= r.t_max) << code << " at " << T;
        const auto& c = r.coefficients;
        return (c(1) + std::exp(c(2) / T + c(3) + c(4) * T + c(5) * T * T)) / COMPONENT_CONSTANTS(code).molecular_weight;
    }
    ADD_FAILURE() << "no liquid heat capacity for " << code;
    return NAN;
}

// The fit integrated from T1 to T2 (J/kg) by Simpson's rule on 200 pieces.
inline double fitted_rise(int64_t code, double T1, double T2) {
    constexpr int PIECES = 200;
    const double h = (T2 - T1) / PIECES;
    double sum = fitted_cp(code, T1) + fitted_cp(code, T2);
    for (int i = 1; i < PIECES; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * fitted_cp(code, T1 + i * h);
    return sum * h / 3.0;
}

// The saturated liquid's enthalpy (J/kg) on the component's reference equation, its own ideal gas.
inline double equation_liquid(int64_t code, double T) {
    const HelmholtzEquation* e = reference_equation(code);
    HelmholtzSaturation s{};
    if (e == nullptr || !helmholtz_saturation_at_T(*e, T, s)) {
        ADD_FAILURE() << "no saturation of " << code << " at " << T;
        return NAN;
    }
    HelmholtzPoint point{};
    helmholtz_point(*e, T, s.rho_liquid, point);
    return point.h / e->molar_mass;
}

// A component's liquid rise from T1 to T2 (J/kg): its reference equation's where it has one, else
// its heat-capacity fit's.
inline double own_rise(int64_t code, double T1, double T2) {
    return reference_equation(code) != nullptr ? equation_liquid(code, T2) - equation_liquid(code, T1)
                                               : fitted_rise(code, T1, T2);
}

// The mole fractions of a mixture given by mass.
inline std::vector<std::pair<int64_t, double>> by_moles(const std::vector<std::pair<int64_t, double>>& mass) {
    std::vector<std::pair<int64_t, double>> x;
    double sum = 0.0;
    for (const auto& [code, w] : mass) sum += w / COMPONENT_CONSTANTS(code).molecular_weight;
    for (const auto& [code, w] : mass) x.emplace_back(code, w / COMPONENT_CONSTANTS(code).molecular_weight / sum);
    return x;
}

}  // namespace wymo::own_liquids
