// The x-side heat balance against the specific heat of dry air, humid air cooled below its dew
// point against published psychrometric values, and the approach check of a counter-current
// checking case worked by hand.
#include "core/balance/air_side_balance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double P = 101325.0, P2 = P - 249.0;

class AirSideBalance : public CoreTest {
protected:
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
    double enthalpy(double x, double p, double T, int64_t kind) {
        double h = 0, hd = 0, Td = 0;
        XXTHG(c, x, p, h, T, hd, Td, kind, 1);
        return h;
    }
    double temperature(double x, double p, double h, int64_t kind) {
        double T = 300, hd = 0, Td = 0;
        XXTHG(c, x, p, h, T, hd, Td, kind, 2);
        return T;
    }
    double saturation_humidity(double T) {
        double ps = 0, t = T - 273.15;
        WATER_STEAM_PROPERTY(ps, t, 8);
        return 0.622 / (P2 / ps - 1.0);
    }
};

TEST_F(AirSideBalance, DryAirStatesAgreeWithEachOtherAndWithTheSpecificHeat) {
    // 10 kg/s of dry air heated from 30 to 40 C: about 10 x 1007 x 10 = 100.7 kW (cp of air
    // 1.005-1.009 kJ/(kg K) near 35 C at these pressures).
    double Q = 0, G = 10, T1 = 303.15, T2 = 313.15;
    EXPECT_EQ(AIR_SIDE_BALANCE(c, Q, 1, 1, 2, 0.0, G, T1, T2, P, 2), 2);
    EXPECT_NEAR(Q / 100.7e3, 1.0, 3e-3);
    const double duty = Q;
    EXPECT_EQ(counted(560), 0);
    // Each open quantity comes back from the other two and the duty (a temperature within the
    // 0.05 K to which the x-side state solves an enthalpy).
    struct Case {
        double G, T1, T2;
    } cases[] = {{0, 303.15, 313.15}, {10, 0, 313.15}, {10, 303.15, 0}};
    for (Case k : cases) {
        double q = duty;
        AIR_SIDE_BALANCE(c, q, 1, 1, 2, 0.0, k.G, k.T1, k.T2, P, 2);
        EXPECT_NEAR(k.G, 10.0, 1e-6);
        EXPECT_NEAR(k.T1, 303.15, 0.05);
        EXPECT_NEAR(k.T2, 313.15, 0.05);
        EXPECT_EQ(q, duty);
    }
    // Air cooled (tube side cold) by the same duty from 40 C: back to 30 C.
    double q = duty, g = 10, t1 = 313.15, t2 = 0;
    // The inlet at P and the outlet 249 Pa lower: the enthalpy of dry air hardly depends on it.
    AIR_SIDE_BALANCE(c, q, 1, 2, 2, 0.0, g, t1, t2, P, 2);
    EXPECT_NEAR(t2, 303.15, 0.05);
}

TEST_F(AirSideBalance, AFullyGivenXSideFollowsTheRule) {
    struct Case {
        int64_t rule, calculation_type, messages;
    } cases[] = {{2, 0, 0}, {1, 0, 1}, {1, 4, 0}};
    for (Case k : cases) {
        auto owner_k = std::make_unique<Core>();
        Core& f = *owner_k;
        f.QCNTRL.PROGRAM_MODE = k.calculation_type;
        double Q = 80e3, G = 10, T1 = 303.15, T2 = 313.15;
        const int64_t status = AIR_SIDE_BALANCE(f, Q, 1, 1, k.rule, 0.0, G, T1, T2, P, 2);
        EXPECT_EQ(f.OCCURRENCE_COUNTS.count(message_ordinal(560)), k.messages) << k.rule << " " << k.calculation_type;
        EXPECT_EQ(status, 2);
        if (k.rule == 2) {
            // The x-side sets the duty: G |h2 - h1|, the temperatures stay.
            EXPECT_NEAR(Q / 100.7e3, 1.0, 3e-3);
            EXPECT_EQ(T2, 313.15);
            continue;
        }
        // The duty stands and the outlet is recomputed: 80 kW / (10 x 1007) = 7.94 K.
        EXPECT_EQ(Q, 80e3);
        EXPECT_NEAR(T2, 303.15 + 80e3 / 10070.0, 0.03);
        if (k.messages == 1) {
            const MessageTables& m = f.MESSAGE_TABLES;
            EXPECT_EQ(m.real_parameters(message_slot(560, 1)), 313.15);
            EXPECT_EQ(m.real_parameters(message_slot(560, 2)), T2);
            EXPECT_EQ(m.unit_kinds(message_slot(560, 1)), 3);
            EXPECT_EQ(m.unit_kinds(message_slot(560, 2)), 3);
        }
    }
}

TEST_F(AirSideBalance, HumidAirCooledBelowItsDewPointLeavesSaturated) {
    // 10 kg/s at 35 C with 0.02 kg/kg, cooled to a given 20 C. The dew point of the inlet at
    // 101076 Pa is 24.93 C, so the outlet is saturated: 0.622 / (P2 / ps - 1) = 0.014805 with
    // ps = 2349.8 Pa. Published saturation humidity at 20 C: 0.01473 at 101.076 kPa (0.014758 at
    // 101.325 kPa); the water fit lies 0.45 % above the tabulated 2339 Pa.
    const double x2 = saturation_humidity(293.15);
    EXPECT_NEAR(x2, 0.014805, 2e-6);
    EXPECT_NEAR(x2 / 0.01473, 1.0, 0.006);
    double Q = 0, G = 10, T1 = 308.15, T2 = 293.15;
    AIR_SIDE_BALANCE(c, Q, 2, 2, 2, 0.02, G, T1, T2, P, 2);
    const double h1 = enthalpy(0.02, P, 308.15, 2), h2 = enthalpy(0.014805, P2, 293.15, 2);
    EXPECT_NEAR(Q / (10 * (h1 - h2)), 1.0, 1e-4);
    // Heated air, or dry air: the outlet keeps the inlet humidity.
    double q = 0, g = 10, t1 = 293.15, t2 = 308.15;
    AIR_SIDE_BALANCE(c, q, 2, 1, 2, 0.02, g, t1, t2, P, 2);
    EXPECT_NEAR(q, 10 * (enthalpy(0.02, P2, 308.15, 2) - enthalpy(0.02, P, 293.15, 2)), 1e-6);

    // The outlet of that duty to find: the bisection ends on the saturation line, with the
    // outlet humidity between 0 and the inlet's; the outlet lies near the 20 C it came from.
    double t_out = 0;
    const double x1 = 0.02;
    double g2 = 10, t_in = 308.15, duty = Q;
    EXPECT_EQ(AIR_SIDE_BALANCE(c, duty, 2, 2, 2, x1, g2, t_in, t_out, P, 2), 2);
    EXPECT_NEAR(t_out, 293.15, 0.3);
    int64_t status = 2;
    double T = 0;
    const double x = COOLED_HUMID_AIR_OUTLET(c, x1, P2, h1 - Q / 10, T, status);
    EXPECT_EQ(T, t_out);
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, x1);
    EXPECT_LE(std::fabs(saturation_humidity(T) - x), 1e-4);
    // Calculation type 3: no search, the outlet at the inlet humidity.
    c.QCNTRL.PROGRAM_MODE = 3;
    t_out = 0;
    duty = Q;
    AIR_SIDE_BALANCE(c, duty, 2, 2, 2, x1, g2, t_in, t_out, P, 2);
    EXPECT_NEAR(t_out, temperature(x1, P2, h1 - Q / 10, 2), 1e-9);
}

TEST_F(AirSideBalance, ApproachCheckOfACounterCurrentCase) {
    // Tube side 80 -> 31 C, air from 30 C to 55 C, minimum approach 1.11 K, 1 MW: the cold end is
    // 1 K apart. The air may leave at most 1.221 K below the hot inlet: 351.929 K at P - 249.
    const double needed = 1e6 / (enthalpy(0, P2, 353.15 - 1.221, 1) - enthalpy(0, P, 303.15, 1));
    EXPECT_NEAR(needed, 20.33, 0.01);  // about 1e6 / (1007 x 48.78)
    EXPECT_EQ(APPROACH_CHECK(c, 1, 8, 1, 1, 1.11, 1e6, P, 0.0, 353.15, 304.15, 303.15, 328.15, 2), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(5009, 1)), needed);
    EXPECT_EQ(c.MESSAGE_TABLES.unit_kinds(message_slot(5009, 1)), 4);
    // Air hot (the tube side cold): the air may leave 1.221 K above the cold inlet.
    APPROACH_CHECK(c, 2, 12, 1, 1, 1.11, 1e6, P, 0.0, 353.15, 304.15, 303.15, 328.15, 2);
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(5009, 1)),
              1e6 / std::fabs(enthalpy(0, P2, 303.15 + 1.221, 1) - enthalpy(0, P, 353.15, 1)));
    // Co-current, cross flow, another mode, an approach that holds, a temperature not given:
    // no check.
    struct Case {
        int64_t JOPTN, JFOTS;
        double hot_out, cold_out;
    } quiet[] = {{8, 2, 304.15, 328.15}, {8, 3, 304.15, 328.15}, {9, 1, 304.15, 328.15},
                 {12, 1, 305.15, 328.15}, {8, 1, 304.15, MISSING_VALUE}};
    for (Case k : quiet) {
        auto owner_k = std::make_unique<Core>();
        Core& f = *owner_k;
        EXPECT_EQ(APPROACH_CHECK(f, 1, k.JOPTN, k.JFOTS, 1, 1.11, 1e6, P, 0.0, 353.15, k.hot_out, 303.15, k.cold_out, 2),
                  2);
        EXPECT_EQ(f.MESSAGE_STORE.count, 0) << k.JOPTN << " " << k.JFOTS;
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
