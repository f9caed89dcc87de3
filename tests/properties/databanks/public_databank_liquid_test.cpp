// The saturated liquids of the public databank's correlations and of a mixture's components: each
// follows its own heat capacity, a component with a reference equation takes that equation's
// liquid in a mixture as it does alone, and the liquid runs on without a step where that equation
// ends. Every reference is worked out here: the heat-capacity fit of the component table
// integrated by Simpson's rule, and the reference equations' saturated liquids solved from their
// own coefficients (each with its own ideal gas), mixed by mass as an ideal solution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"
#include "properties/databanks/own_liquids.h"
#include "properties/databanks/public_databank_ask.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using databank_test::ask;
using namespace own_liquids;

constexpr int64_t WATER = 1, BUTADIENE = 29, BENZENE = 31, TOLUENE = 32, METHANOL = 33, ETHANOL = 34, GLYCOL = 35;

// Published liquid heat capacities at 298.15 K, NIST Chemistry WebBook condensed-phase data:
// methanol 81.1 J/(mol K), ethylene glycol 149.6 J/(mol K) (Murthy and Subrahmanyam 1977). The
// table's fits hold them within 1 %: the steep and flat liquids of the mixtures came from the route,
// not the data.
TEST(PublicDatabankLiquid, HeatCapacityFitsAgainstPublishedValues) {
    EXPECT_NEAR(fitted_cp(METHANOL, 298.15) / (81.1 / 0.03204186), 1.0, 0.01);
    EXPECT_NEAR(fitted_cp(GLYCOL, 298.15) / (149.6 / 0.06206784), 1.0, 0.01);
}

// A pure liquid without a reference equation (method 4, its correlations) rises by its own heat
// capacity, and the specific heat it reports is the one its enthalpy follows. Taken one latent heat
// below the vapour, ethylene glycol's rose 11 % slower than its heat capacity between 340 and
// 363 K. The pressure's share along the saturation line is below 0.1 % here.
TEST(PublicDatabankLiquid, LiquidOnItsCorrelationsFollowsItsHeatCapacity) {
    struct Row { int64_t code; double T1, T2; const char* why; };
    const Row rows[] = {
        {GLYCOL, 340.0, 363.15, "a glycol cooler's range"},
        {GLYCOL, 300.0, 470.0, "up to its anchor, the normal boiling point"},
        {GLYCOL, 470.9, 490.0, "above its anchor"},
        {BUTADIENE, 240.0, 300.0, "through its anchor at 268.6 K"},
    };
    PublicComponentDatabank bank;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const databank_test::Answer low = ask(bank, NEL40_SATURATION_AT_T, {{r.code, 1.0}}, r.T1);
        const databank_test::Answer high = ask(bank, NEL40_SATURATION_AT_T, {{r.code, 1.0}}, r.T2);
        ASSERT_LE(low.status, PUBLIC_EXTRAPOLATED);
        ASSERT_LE(high.status, PUBLIC_EXTRAPOLATED);
        EXPECT_NEAR((high.areas.liquid(3) - low.areas.liquid(3)) / fitted_rise(r.code, r.T1, r.T2), 1.0, 0.002);
        EXPECT_NEAR(high.areas.liquid(2) / fitted_cp(r.code, r.T2), 1.0, 1e-9);
    }
}

// A mixture liquid (method 2) rises as the ideal solution of its components' own liquids: the
// reference equation's where the component has one, else its heat capacity. On their
// correlations methanol's liquid rose 15 % faster than its equation's: methanol with a tenth of
// water rated 13 % high, with 1 % of water 7 % above methanol alone. Within 1 %: the databank lays
// an equation's real-gas part on its own ideal gas, not the equation's, and the rows with methanol,
// benzene or toluene come out 0.6-0.7 % above the equations' own rises, the others within 0.1 %.
TEST(PublicDatabankLiquid, MixtureLiquidRisesAsItsComponentsOwnLiquids) {
    struct Row {
        std::vector<std::pair<int64_t, double>> mass;
        double T1, T2;
        const char* why;
    };
    const Row rows[] = {
        {{{METHANOL, 0.9}, {WATER, 0.1}}, 318.15, 333.15, "methanol with a tenth of water"},
        {{{METHANOL, 0.99}, {WATER, 0.01}}, 313.15, 338.15, "methanol with 1 % water: 98.2 % by moles, the blend's edge"},
        {{{METHANOL, 0.999}, {WATER, 0.001}}, 313.15, 338.15, "inside the blend to methanol alone"},
        {{{WATER, 0.5}, {GLYCOL, 0.5}}, 333.15, 363.15, "water and glycol, half and half"},
        {{{METHANOL, 0.5}, {TOLUENE, 0.5}}, 318.15, 333.15, "methanol and toluene"},
        {{{ETHANOL, 0.5}, {WATER, 0.5}}, 318.15, 333.15, "ethanol and water"},
        {{{BENZENE, 0.5}, {TOLUENE, 0.5}}, 290.0, 333.15, "benzene and toluene"},
    };
    PublicComponentDatabank bank;
    constexpr double P = 3.0e5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const auto x = by_moles(r.mass);
        const databank_test::Answer low = ask(bank, NEL40_LIQUID_PHASE, x, r.T1, P);
        const databank_test::Answer high = ask(bank, NEL40_LIQUID_PHASE, x, r.T2, P);
        ASSERT_LE(low.status, PUBLIC_EXTRAPOLATED);
        ASSERT_LE(high.status, PUBLIC_EXTRAPOLATED);
        double ideal = 0.0;
        for (const auto& [code, w] : r.mass) ideal += w * own_rise(code, r.T1, r.T2);
        EXPECT_NEAR((high.areas.liquid(3) - low.areas.liquid(3)) / ideal, 1.0, 0.01);
    }
}

// Where a component's reference equation ends (its triple point), its liquid in a mixture goes
// on by its heat capacity from the equation's value there: water in a glycol and benzene in
// toluene cool past their triple points without a step. Scanned by 0.01 K across each: no step of
// the mixture's enthalpy beyond 1.5 times its specific heat's share (a step of 1 kJ/kg, as the
// two routes' levels differed, would be 50 times that).
TEST(PublicDatabankLiquid, MixtureLiquidRunsOnBelowAnEquationsTriplePoint) {
    struct Row {
        std::vector<std::pair<int64_t, double>> mass;
        int64_t ending;
        const char* why;
    };
    const Row rows[] = {
        {{{WATER, 0.5}, {GLYCOL, 0.5}}, WATER, "water in glycol at 273.16 K"},
        {{{BENZENE, 0.5}, {TOLUENE, 0.5}}, BENZENE, "benzene in toluene at 278.7 K"},
    };
    PublicComponentDatabank bank;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const double t_low = helmholtz_saturation_low_end(*reference_equation(r.ending));
        const auto x = by_moles(r.mass);
        constexpr double STEP = 0.01;
        databank_test::Answer before = ask(bank, NEL40_LIQUID_PHASE, x, t_low - 0.2, 1.0e5);
        for (double T = t_low - 0.2 + STEP; T < t_low + 0.2; T += STEP) {
            const databank_test::Answer now = ask(bank, NEL40_LIQUID_PHASE, x, T, 1.0e5);
            ASSERT_LE(now.status, PUBLIC_EXTRAPOLATED);
            const double rise = now.areas.liquid(3) - before.areas.liquid(3);
            EXPECT_GT(rise, 0.0) << T;
            EXPECT_LT(rise, 1.5 * now.areas.liquid(2) * STEP) << T;
            before = now;
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
