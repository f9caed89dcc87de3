#include "core/properties/eos/saturation_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/properties/eos/helmholtz.h"

namespace wymo {
namespace {

// The solved state at T in the table's columns.
bool solved(const HelmholtzEquation& e, double T, TabulatedSaturation& out) {
    HelmholtzSaturation s{};
    if (!helmholtz_saturation_at_T(e, T, s)) return false;
    HelmholtzPoint L{}, V{};
    helmholtz_point(e, T, s.rho_liquid, L);
    helmholtz_point(e, T, s.rho_vapour, V);
    out = {s.p, s.rho_liquid, s.rho_vapour, L.h - L.h0, V.h - V.h0, L.cp - L.cp0, V.cp - V.cp0};
    return true;
}

// Every equation with a saturation curve has its table, and between the nodes (where the
// interpolation is worst) the table stays with the equation's solved states.
TEST(SaturationTable, MatchesTheSolvedStatesBetweenItsNodes) {
    int tables = 0;
    for (int64_t code = 1; code <= 40; ++code) {
        const HelmholtzEquation* e = reference_equation(code);
        if (e == nullptr) continue;
        TabulatedSaturation t{};
        const double T_mid = 0.5 * (helmholtz_saturation_low_end(*e) + e->T_critical);
        if (e->pseudo_pure) {
            EXPECT_FALSE(tabulated_saturation(code, T_mid, t)) << e->name;
            continue;
        }
        ASSERT_TRUE(tabulated_saturation(code, T_mid, t)) << e->name;
        ++tables;
        const double lo = helmholtz_saturation_low_end(*e), hi = 0.99 * e->T_critical;
        double where[7] = {};
        double worst[7] = {};
        constexpr int POINTS = 400;
        for (int i = 0; i <= POINTS; ++i) {
            const double T = lo + (hi - lo) * (i + 0.37) / (POINTS + 1.0);
            TabulatedSaturation a{}, b{};
            ASSERT_TRUE(tabulated_saturation(code, T, a)) << e->name << " at " << T;
            ASSERT_TRUE(solved(*e, T, b)) << e->name << " at " << T << " Tc " << e->T_critical;
            const double RT = e->gas_constant * T;
            const double err[7] = {std::fabs(a.p / b.p - 1.0), std::fabs(a.rho_liquid / b.rho_liquid - 1.0),
                                   std::fabs(a.rho_vapour / b.rho_vapour - 1.0),
                                   std::fabs(a.hr_liquid - b.hr_liquid) / RT, std::fabs(a.hr_vapour - b.hr_vapour) / RT,
                                   std::fabs(a.cpr_liquid - b.cpr_liquid) / std::fabs(b.cpr_liquid + e->gas_constant * 3),
                                   std::fabs(a.cpr_vapour - b.cpr_vapour) / std::fabs(b.cpr_vapour + e->gas_constant * 3)};
            for (int c = 0; c < 7; ++c)
                if (err[c] > worst[c]) worst[c] = err[c], where[c] = T / e->T_critical;
        }
        // Where the table ends the solved states take over: its top node is the solved state.
        TabulatedSaturation top{}, solved_top{};
        ASSERT_TRUE(tabulated_saturation(code, hi, top));
        ASSERT_TRUE(solved(*e, hi, solved_top));
        EXPECT_NEAR(top.p / solved_top.p, 1.0, 1e-12) << e->name;
        EXPECT_NEAR(top.cpr_vapour / solved_top.cpr_vapour, 1.0, 1e-9) << e->name;
        EXPECT_NEAR(top.hr_liquid / solved_top.hr_liquid, 1.0, 1e-9) << e->name;
        // Bounds a few times the worst seen (R13 at its lowest temperatures, 0.33 Tc; elsewhere
        // a part in 10^6 or less): pressure and densities relative, residual enthalpies in RT,
        // residual heat capacities against cp - cp0 + 3R.
        const double bound[7] = {5e-5, 5e-5, 5e-5, 3e-4, 3e-4, 5e-5, 5e-5};
        const char* column[7] = {"p", "rho_liquid", "rho_vapour", "hr_liquid", "hr_vapour", "cpr_liquid", "cpr_vapour"};
        for (int c = 0; c < 7; ++c)
            EXPECT_LE(worst[c], bound[c]) << e->name << " " << column[c] << " at T/Tc = " << where[c];
    }
    EXPECT_EQ(tables, 37);
}

// Outside its grid, and for a code without a table, the table answers nothing and the caller
// solves: it is never carried past the range it was made on.
TEST(SaturationTable, AnswersNothingOutsideItsGrid) {
    const HelmholtzEquation& propane = *reference_equation(17);
    ASSERT_EQ(propane.name, "Propane");
    TabulatedSaturation t{};
    for (double T : {propane.T_saturation_min * 0.999, propane.T_critical * 0.9901, propane.T_critical,
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(tabulated_saturation(17, T, t)) << T;
    EXPECT_TRUE(tabulated_saturation(17, propane.T_saturation_min, t));
    EXPECT_TRUE(tabulated_saturation(17, 0.99 * propane.T_critical, t));
    for (int64_t code : {int64_t{0}, int64_t{29}, int64_t{35}, int64_t{41}})
        EXPECT_FALSE(tabulated_saturation(code, 300.0, t)) << code;
}

}  // namespace
}  // namespace wymo
