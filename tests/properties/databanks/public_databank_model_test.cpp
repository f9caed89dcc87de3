#include "core/properties/databanks/public_databank.h"

#include <gtest/gtest.h>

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

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
