#include "core/properties/databanks/public_databank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"
#include "properties/databanks/public_databank_ask.h"

// Each component's states come from one model, its own (the reference equation) when it stands
// alone and its correlations as a component of a mixture, and what one model has worked out and
// holds never answers for the other.

namespace wymo {

namespace WYMO_TEST_FILE {

using databank_test::Answer;
using databank_test::ask;

constexpr int64_t ETHANE = 16, METHANE = 15;

// Every component with an equation that has a saturation, at 0.97 of the equation's Tc (above
// the held reduced temperature, where a component of a mixture is a hypothetical liquid): the
// pure liquid just below its vapour pressure is the equation's saturated liquid (against the
// equation solved here), whatever the databank answered before. One databank answers in turn the
// pure liquid (its own model's reference points held), the component in an equimolar mixture,
// which must not take them, near the pure limit (both models at once), and the two again: each
// answer bit for bit a fresh databank's.
TEST(PublicDatabankModels, EachComponentAnsweredByItsOwnModel) {
    const auto same = [](const Answer& a, const Answer& b) {
        bool equal = a.status == b.status;
        for (int64_t e = 1; e <= NEL40_PHASE_VALUES; ++e)
            equal = equal && same_bits(a.areas.liquid(e), b.areas.liquid(e)) &&
                    a.areas.liquid_codes(e) == b.areas.liquid_codes(e);
        return equal;
    };
    int64_t checked = 0;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        if (e == nullptr || e->pseudo_pure) continue;
        SCOPED_TRACE(COMPONENT_CONSTANTS(n).name);
        const double T = 0.97 * e->T_critical;
        HelmholtzSaturation sat{};
        if (T < helmholtz_saturation_low_end(*e) || !helmholtz_saturation_at_T(*e, T, sat)) continue;
        const int64_t other = n == ETHANE ? METHANE : ETHANE;
        const double P = 0.999 * sat.p;
        const std::vector<std::vector<std::pair<int64_t, double>>> mixtures = {
            {{n, 1.0}}, {{n, 0.5}, {other, 0.5}}, {{n, 0.995}, {other, 0.005}}, {{n, 1.0}}, {{n, 0.5}, {other, 0.5}}};
        PublicComponentDatabank warm;
        for (const auto& x : mixtures) {
            PublicComponentDatabank fresh;
            EXPECT_TRUE(same(ask(warm, NEL40_LIQUID_PHASE, x, T, P), ask(fresh, NEL40_LIQUID_PHASE, x, T, P)))
                << x.size() << " components, first " << x[0].second;
        }
        const Answer pure = ask(warm, NEL40_LIQUID_PHASE, {{n, 1.0}}, T, P);
        EXPECT_NEAR(pure.areas.liquid(1) / (sat.rho_liquid * e->molar_mass), 1.0, 1e-4);
        ++checked;
    }
    EXPECT_GE(checked, 30);
}

// The specific heat the grid of a pure stream samples, straight from the component's equation on
// the branch asked: against the slope of the equation's enthalpy on that branch's root (a central
// difference over 2 mK, the roots solved here from their own starts), from no start and from a
// close state's root on the same side, which must land on the same root. Next to the critical
// point the liquid's and the vapour's roots lie within a third of each other: a start that crossed
// the loop would answer the other phase's specific heat, several times this one.
TEST(PublicDatabankModels, OwnSpecificHeatOnTheBranchAsked) {
    constexpr int64_t CO2 = 13, SO2 = 14, BENZENE = 31;
    struct Case {
        const char* label;
        int64_t code;
        double P, T;  // Pa, K
        bool liquid;
        double near_T;  // K: the close state whose root starts the solve
    };
    const Case cases[] = {
        {"carbon dioxide liquid 0.05 K below its bubble point at 73.75 bar", CO2, 73.75e5, 304.0647, true, 303.9},
        {"carbon dioxide vapour 0.1 K above its dew point at 73.75 bar", CO2, 73.75e5, 304.2147, false, 304.5},
        {"carbon dioxide compressed below Tc at 75.25 bar", CO2, 75.25e5, 303.0, false, 302.0},
        {"carbon dioxide above Tc at 75.25 bar, next to the peak", CO2, 75.25e5, 305.5, false, 305.3},
        {"sulphur dioxide liquid 0.2 K below its bubble point at 0.995 Pc", SO2, 78.47e5, 430.15, true, 429.0},
        // The liquid's branch does not come down to the critical pressure here: the fluid is the
        // vapour branch's (the spinodal stood in, its heat capacity -3e17 J/(kg K)).
        {"benzene at its critical pressure 0.164 K below Tc", BENZENE, 48.94e5, 562.02 - 0.164, false, 561.7},
    };
    PublicComponentDatabank bank;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const HelmholtzEquation& e = *reference_equation(k.code);
        const auto root = [&](double T) {
            double rho = 0.0;
            const bool compressed = T < e.T_critical && k.P >= e.p_critical;
            const bool found = compressed ? helmholtz_compressed_density(e, T, k.P, rho) ||
                                                helmholtz_density(e, T, k.P, HelmholtzBranch::vapour, rho)
                                          : helmholtz_density(e, T, k.P,
                                                              k.liquid ? HelmholtzBranch::liquid : HelmholtzBranch::vapour,
                                                              rho);
            EXPECT_TRUE(found);
            return rho;
        };
        const auto h = [&](double T) {
            HelmholtzPoint point{};
            helmholtz_point(e, T, root(T), point);
            return point.h;
        };
        constexpr double dT = 2.0e-4;  // K: the central difference's own error stays under 1e-5 next to a peak
        const double slope = (h(k.T + dT) - h(k.T - dT)) / (2.0 * dT) / e.molar_mass;
        double rho = 0.0, cp = 0.0;
        ASSERT_TRUE(bank.own_specific_heat(k.code, k.T, k.P, k.liquid, rho, cp));
        EXPECT_NEAR(cp / slope, 1.0, 1e-4) << cp << " against " << slope;
        EXPECT_NEAR(rho / root(k.T), 1.0, 1e-9);
        double near_rho = 0.0, near_cp = 0.0;
        ASSERT_TRUE(bank.own_specific_heat(k.code, k.near_T, k.P, k.liquid, near_rho, near_cp));
        double started = near_rho, started_cp = 0.0;
        ASSERT_TRUE(bank.own_specific_heat(k.code, k.T, k.P, k.liquid, started, started_cp));
        EXPECT_NEAR(started / rho, 1.0, 1e-9);
        EXPECT_NEAR(started_cp / cp, 1.0, 1e-6);
    }
}

// A databank that has answered other samples answers each specific heat bit for bit as a fresh
// one does, density and all: a sample held from one start never stands in for another start (the
// start decides the root where the branch has two), for the other root, another pressure or
// component, or the next double of T; a sample without an answer stays without one. The second
// pass takes every sample held, the third comes after the databank let go, the fourth with the
// set-up samples' holding off, the fifth with all holding off.
TEST(PublicDatabankModels, HeldSpecificHeatsAnswerAsAFreshDatabank) {
    constexpr int64_t CO2 = 13, PROPANE = 17, BUTADIENE = 29;  // 1,3-butadiene has no equation
    struct Sample {
        const char* what;
        int64_t code;
        double T, P;  // K, Pa
        bool liquid;
        double start;  // mol/m3, 0 none
    };
    const double T1 = 304.0647, T1_next = std::nextafter(T1, 400.0);
    const Sample samples[] = {
        {"liquid below its bubble point", CO2, T1, 73.75e5, true, 0.0},
        {"the fluid at the same state", CO2, T1, 73.75e5, false, 0.0},
        {"the vapour at 290 K and 49 bar", CO2, 290.0, 49.0e5, false, 0.0},
        {"the liquid's root at the vapour's state", CO2, 290.0, 49.0e5, true, 0.0},
        {"the liquid from a vapour's start", CO2, T1, 73.75e5, true, 5000.0},
        {"the fluid from a liquid's start", CO2, T1, 73.75e5, false, 15000.0},
        {"the next double of T", CO2, T1_next, 73.75e5, true, 0.0},
        {"another pressure", CO2, T1, 73.7e5, true, 0.0},
        {"above the peak from the liquid's start", CO2, 305.5, 75.25e5, false, 15000.0},
        {"a liquid at 40 bar", CO2, 225.18, 40.0e5, true, 0.0},
        {"the same liquid from a denser start, a few bits apart", CO2, 225.18, 40.0e5, true, 25000.0},
        {"propane at the same state", PROPANE, T1, 73.75e5, true, 0.0},
        {"propane near its critical point", PROPANE, 368.0, 41.66e5, false, 0.0},
        {"no equation", BUTADIENE, 350.0, 30.0e5, false, 0.0},
        {"no state", CO2, 0.0, 73.75e5, false, 0.0},
    };
    struct Answer {
        bool found;
        double rho, cp;
    };
    const auto answer = [](ComponentDatabank& bank, const Sample& k) {
        Answer a{false, k.start, -1.0};
        a.found = bank.own_specific_heat(k.code, k.T, k.P, k.liquid, a.rho, a.cp);
        return a;
    };
    PublicComponentDatabank warm;
    for (int pass = 1; pass <= 5; ++pass) {
        if (pass == 3) warm.forget_held_values();
        if (pass == 4) warm.hold_set_up_samples(false);
        if (pass == 5) {
            warm.hold_set_up_samples(true);
            warm.hold_values(false);
        }
        for (const Sample& k : samples) {
            SCOPED_TRACE(std::string(k.what) + ", pass " + std::to_string(pass));
            PublicComponentDatabank fresh;
            const Answer expected = answer(fresh, k), got = answer(warm, k);
            EXPECT_EQ(got.found, expected.found);
            EXPECT_TRUE(same_bits(got.rho, expected.rho)) << got.rho << " " << expected.rho;
            EXPECT_TRUE(same_bits(got.cp, expected.cp)) << got.cp << " " << expected.cp;
        }
    }
    // The liquid's root and the fluid's are held apart where they differ.
    PublicComponentDatabank bank;
    const Answer vapour = answer(bank, samples[2]), liquid = answer(bank, samples[3]);
    ASSERT_TRUE(vapour.found && liquid.found);
    EXPECT_GT(liquid.rho, 1.2 * vapour.rho);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
