#include "core/properties/databanks/own_equation_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr int64_t CO2 = 13;

// Carbon dioxide's pseudo-critical temperature above its critical pressure, against the specific
// heat's peak found here by brute force: the databank's specific heat from no start (each root the
// branch's own) every 10 mK from Tc, then every 0.2 mK within 20 mK of the highest. The search
// narrows its bracket below 10 mK and answers the middle, so it lies within 5 mK of the peak; the
// scan's step adds 0.2 mK. The search starts each density solve from the roots it has found: every
// sample it hands on must be the root and specific heat the databank gives from no start, or a
// start has carried a solve to another root. The peak lies 0.21 K above Tc at 1.005 Pc, where it
// is narrowest, 0.88 K at 1.02 Pc and 12 K at 1.3 Pc, where it is broad.
TEST(OwnPseudoCriticalTemperature, CarbonDioxideAtTheSpecificHeatsPeak) {
    auto owner = make_core();
    Core& c = *owner;
    c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
    ComponentDatabank& bank = *c.component_databank.databank;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_DATA_SOURCE(1) = SOURCE_NEL40;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(1) = CO2;
    double Tc = 0.0, Pc = 0.0;
    ASSERT_TRUE(bank.own_critical_point(CO2, Tc, Pc));
    for (const double reduced : {1.005, 1.02, 1.3}) {
        const double P = reduced * Pc;
        SCOPED_TRACE(reduced);
        const auto cp_afresh = [&](double T, double& rho) {
            double cp = 0.0;
            rho = 0.0;
            EXPECT_TRUE(bank.own_specific_heat(CO2, T, P, false, rho, cp)) << T;
            return cp;
        };
        const auto peak_of = [&](double from, double to, double step) {
            double best_T = from, best_cp = -1.0, rho = 0.0;
            for (double T = from; T <= to; T += step) {
                const double cp = cp_afresh(T, rho);
                if (cp > best_cp) {
                    best_cp = cp;
                    best_T = T;
                }
            }
            return best_T;
        };
        const double coarse = peak_of(Tc, Tc + 20.0, 0.01);
        const double brute = peak_of(coarse - 0.02, coarse + 0.02, 2.0e-4);
        double T = 0.0;
        OwnSpecificHeatSamples found;
        ASSERT_TRUE(own_pseudo_critical_temperature(c, 1, P, T, &found));
        EXPECT_NEAR(T, brute, 0.0052);
        ASSERT_GT(found.count, 20);
        for (int i = 0; i < found.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            double rho = 0.0;
            const double cp = cp_afresh(found.t[k], rho);
            EXPECT_NEAR(found.rho[k] / rho, 1.0, 1e-9) << found.t[k];
            EXPECT_NEAR(found.cp[k] / cp, 1.0, 1e-6) << found.t[k];
        }
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
