#include "core/properties/databanks/public_databank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"
#include "properties/databanks/public_databank_ask.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class PublicDatabank : public CoreTest {
protected:
    Nel40Areas areas;
    int64_t status = 0;

    void SetUp() override { c.component_databank.databank = std::make_unique<PublicComponentDatabank>(); }

    // One call for one component through the interface, on freshly cleared areas.
    int64_t ask(int64_t method, int64_t code, double T, double P = 0.0) {
        areas = Nel40Areas{};
        areas.component_codes(1) = code;
        areas.composition(1) = 1.0;
        areas.pressure = P;
        call_nel40(c, method, T, 1, areas, status);
        return status;
    }
};

constexpr int64_t WATER = 1, AIR = 2, BUTANE = 18, R22 = 38;


// Constants against published values: the n-butane critical point and acentric factor.
TEST_F(PublicDatabank, ButaneConstants) {
    ASSERT_EQ(ask(NEL40_CONSTANTS_OF_COMPONENT, BUTANE, 0.0), 0);
    EXPECT_NEAR(areas.constants(2), 425.1, 0.1);
    EXPECT_NEAR(areas.constants(3), 3.796e6, 1e3);
    EXPECT_NEAR(areas.constants(5), 0.20, 0.005);
    EXPECT_NEAR(areas.constants(1), 58.12, 0.01);
    EXPECT_EQ(areas.names(1).view().substr(0, 8), "N-butane");
    // The vapour-pressure range start and the pressure there belong together.
    double p = 0;
    int64_t code = 0;
    ASSERT_TRUE(public_component_value(BUTANE, VAPOUR_PRESSURE, areas.constants(6), p, code));
    EXPECT_DOUBLE_EQ(areas.constants(8), p);
}

// The normal boiling point from the vapour-pressure fit, via saturation at 1 atm.
TEST_F(PublicDatabank, ButaneNormalBoilingPoint) {
    ASSERT_EQ(ask(NEL40_SATURATION_AT_P, BUTANE, 0.0, 101325.0), 0);
    EXPECT_NEAR(areas.liquid(11), 272.66, 0.3);
    EXPECT_EQ(areas.liquid(10), areas.liquid(11));
    EXPECT_EQ(areas.gas(10), areas.liquid(11));
}

// IAPWS values for water: vapour pressure at 100 C, liquid at 25 C.
TEST_F(PublicDatabank, WaterAgainstIapws) {
    ASSERT_EQ(ask(NEL40_SATURATION_AT_T, WATER, 373.15), 0);
    EXPECT_NEAR(areas.liquid(10), 101418.0, 101.418);
    ASSERT_EQ(ask(NEL40_SATURATION_AT_T, WATER, 298.15), 0);
    EXPECT_NEAR(areas.liquid(1), 997.0, 9.97);
    EXPECT_NEAR(areas.liquid(5), 0.890e-3, 0.0089e-3);
    EXPECT_NEAR(areas.liquid(6), 0.607, 0.00607);
    EXPECT_NEAR(areas.liquid(7), 0.0720, 0.0007);  // IAPWS surface tension 71.97 mN/m
    EXPECT_NEAR(areas.liquid(8), 2441.7e3, 0.01 * 2441.7e3);  // IAPWS-95 latent heat at 25 C
    EXPECT_NEAR(areas.liquid(2), 4181.0, 0.01 * 4181.0);
    // Saturated vapour at the reference: the ideal gas's 0 plus the real gas's departure, -1476 J/kg
    // by the reference equation (Wagner and Pruss 2002, evaluated from its published coefficients
    // at the saturated vapour's 0.023074 kg/m3). The second coefficient alone, p (B - T dB/dT), gives
    // -1164 J/kg by the NBS/NRC Steam Tables' B (Haar, Gallagher and Kell 1984, between 20 and 30 C:
    // -64.1 cm3/g rising 1.017 cm3/(g K)); the third and fourth, steep in T, add the rest. The
    // liquid lies a latent heat below.
    EXPECT_NEAR(areas.gas(3), -1476.0, 50.0);
    EXPECT_NEAR(areas.liquid(3), areas.gas(3) - areas.liquid(8), 1e-6);
}

// R22 at 0 C against the published refrigerant tables (497.6 kPa, 205 kJ/kg). Its transport
// properties are estimates: within the methods' stated accuracy of the tables' values (liquid
// viscosity 0.25 mPa s, liquid conductivity 0.095 W/(m K); vapour at 300 K and low pressure
// 12.9 uPa s, 0.0111 W/(m K)).
TEST_F(PublicDatabank, R22AtZeroCelsius) {
    ASSERT_EQ(ask(NEL40_SATURATION_AT_T, R22, 273.15), 0);
    EXPECT_NEAR(areas.liquid(10), 497.6e3, 0.005 * 497.6e3);
    EXPECT_NEAR(areas.liquid(8), 205.0e3, 0.01 * 205.0e3);
    EXPECT_NEAR(areas.liquid(1), 1281.8, 0.01 * 1281.8);
    EXPECT_NEAR(areas.liquid(7), 0.0118, 0.0005);
    EXPECT_NEAR(areas.liquid(2), 1170.0, 0.03 * 1170.0);  // from the saturated-liquid enthalpy fit
    EXPECT_EQ(areas.liquid_codes(5), VALUE_ESTIMATED);
    EXPECT_NEAR(areas.liquid(5), 0.25e-3, 0.20 * 0.25e-3);
    EXPECT_NEAR(areas.liquid(6), 0.095, 0.10 * 0.095);
    ASSERT_EQ(ask(NEL40_IDEAL_GAS, R22, 300.0), 0);
    EXPECT_NEAR(areas.gas(5), 12.9e-6, 0.05 * 12.9e-6);
    EXPECT_NEAR(areas.gas(6), 0.0111, 0.08 * 0.0111);
}

// Ideal gas: 0 at the reference temperature, and the enthalpy is the integral of cp.
TEST_F(PublicDatabank, IdealGasEnthalpy) {
    for (int64_t code : {WATER, BUTANE, R22}) {
        ASSERT_EQ(ask(NEL40_IDEAL_GAS, code, 298.15), 0) << code;
        EXPECT_NEAR(areas.gas(3), 0.0, 1e-9) << code;
        ask(NEL40_IDEAL_GAS, code, 400.0);
        const double h400 = areas.gas(3), cp400 = areas.gas(2);
        ask(NEL40_IDEAL_GAS, code, 401.0);
        EXPECT_NEAR(areas.gas(3) - h400, 0.5 * (cp400 + areas.gas(2)), 1e-3 * cp400) << code;
    }
    // Water vapour cp at 400 K, ideal gas: 1.901 kJ/(kg K) (JANAF).
    ask(NEL40_IDEAL_GAS, WATER, 400.0);
    EXPECT_NEAR(areas.gas(2), 1901.0, 0.01 * 1901.0);
}

// The held table is keyed on the code and the exact bits of T: with 40 codes sharing each of 15
// temperatures (probe runs cross entries of the same T), grown past its first size, every key
// finds its own value; the next double, or a code not held, finds none; let go, it is empty.
TEST(HeldByComponentAndT, EveryKeyFindsItsOwnValue) {
    HeldByComponentAndT<double, 512> held;
    const auto temperature = [](int64_t j) { return 250.0 + 7.25 * static_cast<double>(j); };
    const auto value = [](int64_t code, int64_t j) { return static_cast<double>(100 * code + j); };
    constexpr int64_t TEMPERATURES = 15, CODES = 40;
    static_assert(TEMPERATURES * CODES > 512 / 2);
    for (int64_t j = 0; j < TEMPERATURES; ++j) {
        for (int64_t code = 1; code <= CODES; ++code) {
            ASSERT_EQ(held.find(code, temperature(j)), nullptr) << code << " " << j;
            held.hold(code, temperature(j), value(code, j));
        }
    }
    EXPECT_EQ(held.count(), TEMPERATURES * CODES);
    for (int64_t j = 0; j < TEMPERATURES; ++j) {
        for (int64_t code = 1; code <= CODES; ++code) {
            const double* found = held.find(code, temperature(j));
            ASSERT_NE(found, nullptr) << code << " " << j;
            EXPECT_EQ(*found, value(code, j)) << code << " " << j;
            EXPECT_EQ(held.find(code, std::nextafter(temperature(j), 1000.0)), nullptr) << code << " " << j;
        }
    }
    EXPECT_EQ(held.find(CODES + 1, temperature(0)), nullptr);
    held.forget();
    EXPECT_EQ(held.count(), 0);
    EXPECT_EQ(held.find(1, temperature(0)), nullptr);
}

// A databank that has answered other calls answers each call bit for bit as a fresh one does:
// what it holds from earlier calls (ideal-gas enthalpies, the hypothetical liquids' reference
// points) never stands in for another component or temperature, down to the next double.
// Methane's liquid references lie at 180 K (a fit's end) and 181.03 K (0.95 Tc): at 180.5 K only
// the first is passed. Propane's and sulphur dioxide's both lie at 350 K (fits' ends).
TEST(PublicDatabankHeld, AnsweredCallsLeaveNoTrace) {
    constexpr int64_t METHANE = 15, ETHANE = 16, NITROGEN = 5, PROPANE = 17, SULPHUR_DIOXIDE = 14;
    struct Call {
        int64_t method;
        std::vector<int64_t> codes;
        double T, P;
    };
    const double T1 = 281.3, T1_next = std::nextafter(T1, 300.0);
    const std::vector<int64_t> gas = {METHANE, ETHANE, NITROGEN};
    const Call calls[] = {
        {NEL40_LIQUID_PHASE, {METHANE}, 180.5, 30.0e5},  {NEL40_LIQUID_PHASE, {PROPANE}, 350.5, 30.0e5},
        {NEL40_LIQUID_PHASE, {SULPHUR_DIOXIDE}, 360.0, 30.0e5},
        {NEL40_IDEAL_GAS, {METHANE}, T1, 0.0},          {NEL40_IDEAL_GAS, {METHANE}, T1_next, 0.0},
        {NEL40_IDEAL_GAS, {ETHANE}, T1, 0.0},           {NEL40_SATURATION_AT_T, {ETHANE}, T1, 0.0},
        {NEL40_SATURATION_AT_T, {NITROGEN}, 100.0, 0.0}, {NEL40_LIQUID_PHASE, gas, T1, 30.0e5},
        {NEL40_VAPOUR_PHASE, gas, T1, 30.0e5},          {NEL40_LIQUID_PHASE, gas, T1_next, 30.0e5},
        {NEL40_LIQUID_PHASE, {METHANE, ETHANE}, 250.0, 30.0e5}, {NEL40_LIQUID_PHASE, {ETHANE, METHANE}, 250.0, 30.0e5},
        {NEL40_VAPOUR_PHASE, {ETHANE, NITROGEN}, T1_next, 30.0e5},
        // Propane's liquid follows its heat capacity from its normal boiling point to 350 K and is
        // carried on by its vapour beyond: each held value, and those it is built on, as fresh.
        {NEL40_SATURATION_AT_T, {PROPANE}, T1, 0.0},    {NEL40_SATURATION_AT_T, {PROPANE}, 360.0, 0.0},
        {NEL40_LIQUID_PHASE, {PROPANE}, T1_next, 30.0e5},
    };
    const auto answer = [](ComponentDatabank& bank, const Call& call) {
        Nel40Areas areas{};
        int64_t method = call.method, option = 1, count = static_cast<int64_t>(call.codes.size()), status = 0;
        double T = call.T;
        areas.pressure = call.P;
        for (int64_t i = 1; i <= count; ++i) {
            areas.component_codes(i) = call.codes[static_cast<std::size_t>(i - 1)];
            areas.composition(i) = 1.0 / static_cast<double>(count);
        }
        Nel40Arguments a = nel40_arguments(areas, method, option, T, count, status);
        bank.NEL40(a);
        return std::pair{areas, status};
    };
    PublicComponentDatabank warm;
    for (int pass = 1; pass <= 3; ++pass) {  // the second with every value held, the third let go
        if (pass == 3) warm.forget_held_values();
        for (const Call& call : calls) {
            PublicComponentDatabank fresh;
            const auto [expected, expected_status] = answer(fresh, call);
            const auto [got, got_status] = answer(warm, call);
            EXPECT_EQ(got_status, expected_status) << pass << " " << call.method << " " << call.T;
            for (int64_t e = 1; e <= NEL40_PHASE_VALUES; ++e) {
                EXPECT_TRUE(same_bits(got.liquid(e), expected.liquid(e))) << pass << " " << call.method << " " << call.T << " " << e;
                EXPECT_TRUE(same_bits(got.gas(e), expected.gas(e))) << pass << " " << call.method << " " << call.T << " " << e;
                EXPECT_EQ(got.liquid_codes(e), expected.liquid_codes(e)) << pass << " " << call.method << " " << call.T << " " << e;
                EXPECT_EQ(got.gas_codes(e), expected.gas_codes(e)) << pass << " " << call.method << " " << call.T << " " << e;
            }
        }
    }
}

// Every status class the interface distinguishes.
TEST_F(PublicDatabank, StatusClasses) {
    EXPECT_EQ(ask(NEL40_SATURATION_AT_T, BUTANE, 300.0), 0);
    EXPECT_EQ(ask(NEL40_SATURATION_AT_T, BUTANE, 100.0), PUBLIC_EXTRAPOLATED);
    EXPECT_EQ(areas.liquid_codes(10), VALUE_BELOW_RANGE);
    EXPECT_EQ(nel40_status_class(status), CHECK_WARNING);
    EXPECT_EQ(ask(NEL40_SATURATION_AT_T, BUTANE, 430.0), PUBLIC_ABOVE_CRITICAL_T);
    EXPECT_EQ(nel40_status_class(status), CHECK_ERROR);
    EXPECT_EQ(ask(NEL40_SATURATION_AT_P, BUTANE, 0.0, 4.0e6), PUBLIC_ABOVE_CRITICAL_P);
    // Above the critical pressure the line's end: its equation's critical temperature (425.125 K),
    // not the 425.12 K the databank lists.
    EXPECT_EQ(areas.liquid(11), reference_equation(BUTANE)->T_critical);
    EXPECT_EQ(nel40_status_class(status), CHECK_ERROR);
    // Air has no surface-tension correlation: the estimate is no extrapolation.
    ask(NEL40_SATURATION_AT_T, AIR, 80.0);
    EXPECT_EQ(areas.liquid_codes(7), VALUE_ESTIMATED);
    for (int64_t code : {0, 41, -3}) {
        EXPECT_EQ(ask(NEL40_CONSTANTS_OF_COMPONENT, code, 0.0), NEL40_NO_DATA) << code;
        EXPECT_EQ(areas.constants(1), MISSING_VALUE);
    }
    EXPECT_EQ(ask(NEL40_SATURATION_AT_T, BUTANE, 0.0), PUBLIC_BAD_STATE);
    EXPECT_EQ(ask(NEL40_LIQUID_PHASE, BUTANE, 300.0, 0.0), PUBLIC_BAD_STATE);
    EXPECT_EQ(ask(6, BUTANE, 300.0, 1e5), PUBLIC_BAD_METHOD);
}

// Mixtures (methods 2 and 3) against published values: nitrogen gas density at 300 K and 1 bar
// (1.1233 kg/m3), the viscosity of air as 79 % N2 / 21 % O2 (18.5 uPa s at 300 K).
TEST_F(PublicDatabank, MixtureVapour) {
    constexpr int64_t NITROGEN = 5, OXYGEN = 6;
    ASSERT_EQ(ask(NEL40_VAPOUR_PHASE, NITROGEN, 300.0, 1.0e5), 0);
    EXPECT_NEAR(areas.gas(1), 1.1233, 0.002 * 1.1233);
    EXPECT_EQ(areas.gas(10), 300.0);
    areas = Nel40Areas{};
    areas.component_codes(1) = NITROGEN;
    areas.component_codes(2) = OXYGEN;
    areas.composition(1) = 0.79;
    areas.composition(2) = 0.21;
    areas.pressure = 1.0e5;
    call_nel40(c, NEL40_VAPOUR_PHASE, 300.0, 2, areas, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(areas.constants(1), 0.79 * 28.0134 + 0.21 * 31.9988, 1e-9);
    EXPECT_NEAR(areas.gas(5), 18.5e-6, 0.02 * 18.5e-6);
    EXPECT_NEAR(areas.gas(6), 0.0263, 0.03 * 0.0263);  // air, 300 K
    EXPECT_NEAR(areas.gas(2), 1006.0, 0.01 * 1006.0);
    EXPECT_EQ(areas.names(2).view().substr(0, 6), "Oxygen");
}

// Superheated steam at 1 MPa and 250 deg C through the vapour of method 3 (SRK), against the
// IAPWS-IF97 steam tables: v = 0.2327 m3/kg, h = 2942.6 kJ/kg, and 2977.5 kJ/kg at 10 kPa and
// the same temperature, where the gas is ideal within 0.4 kJ/kg: a real-gas departure of
// -34.9 kJ/kg. The volume is met within 1 %. Soave's temperature function, fitted to vapour
// pressures, underrates how fast a polar vapour's attraction falls with temperature, and the
// equation's departure for steam is about 30 % short (-24 kJ/kg); the check still catches a
// departure left out, of the wrong sign or per kmol. The specific heat is the slope of the
// enthalpy, departure included.
TEST_F(PublicDatabank, SteamThroughSrk) {
    ASSERT_EQ(ask(NEL40_VAPOUR_PHASE, WATER, 523.15, 1.0e6), 0);
    EXPECT_NEAR(areas.gas(1), 1.0 / 0.2327, 0.01 / 0.2327);
    const double h = areas.gas(3), cp = areas.gas(2);
    ask(NEL40_VAPOUR_PHASE, WATER, 523.15, 1.0e4);
    EXPECT_NEAR(h - areas.gas(3), (2942.6 - 2977.5) * 1e3, 0.35 * 34.9e3);
    ask(NEL40_VAPOUR_PHASE, WATER, 524.15, 1.0e6);
    const double h_above = areas.gas(3);
    ask(NEL40_VAPOUR_PHASE, WATER, 522.15, 1.0e6);
    EXPECT_NEAR(cp, (h_above - areas.gas(3)) / 2.0, 1e-3 * cp);
}

// Air surface tension by Brock and Bird, checked on nitrogen and oxygen at their normal boiling
// points against the reference tables (8.85 and 13.2 mN/m, NIST); the method's stated accuracy
// for simple liquids is about 5 %. Above Tc it is 0.
TEST(BrockBird, SimpleLiquidsAtTheirBoilingPoints) {
    EXPECT_NEAR(brock_bird_surface_tension(126.2, 3.398e6, 77.35, 77.35), 8.85e-3, 0.08 * 8.85e-3);
    EXPECT_NEAR(brock_bird_surface_tension(154.58, 5.043e6, 90.17, 90.17), 13.2e-3, 0.08 * 13.2e-3);
    EXPECT_EQ(brock_bird_surface_tension(126.2, 3.398e6, 77.35, 130.0), 0.0);
    double sigma = 0;
    int64_t code = 0;
    ASSERT_TRUE(public_component_value(AIR, SURFACE_TENSION, 80.0, sigma, code));
    EXPECT_EQ(code, VALUE_ESTIMATED);
    EXPECT_GT(sigma, 0.0);
}

// A liquid of one component at its vapour pressure is its saturated liquid, and above it (on its
// reference equation) the compressed liquid at that pressure: n-butane at 300 K and 10 bar, 7.4 bar
// above its vapour pressure, 0.3 % denser and, v (1 - T beta) dp, some 0.5 kJ/kg higher (its
// transport properties the saturated liquid's); an equimolar propane / n-butane liquid lies
// between its components; an unknown code in a mixture has no data.
TEST_F(PublicDatabank, MixtureLiquid) {
    constexpr int64_t PROPANE = 17;
    ask(NEL40_SATURATION_AT_T, BUTANE, 300.0);
    const Nel40Values saturated = areas.liquid;
    ASSERT_EQ(ask(NEL40_LIQUID_PHASE, BUTANE, 300.0, saturated(10)), 0);
    for (int64_t e : {1, 2, 3, 5, 6, 7}) EXPECT_NEAR(areas.liquid(e), saturated(e), 1e-9 * std::abs(saturated(e))) << e;
    ASSERT_EQ(ask(NEL40_LIQUID_PHASE, BUTANE, 300.0, 1.0e6), 0);
    EXPECT_GT(areas.liquid(1), saturated(1));
    EXPECT_LT(areas.liquid(1), 1.005 * saturated(1));
    EXPECT_NEAR(areas.liquid(3) - saturated(3), 0.5e3, 0.1e3);
    for (int64_t e : {5, 6, 7}) EXPECT_NEAR(areas.liquid(e), saturated(e), 1e-9 * std::abs(saturated(e))) << e;
    EXPECT_EQ(areas.liquid(10), 300.0);

    ask(NEL40_LIQUID_PHASE, PROPANE, 300.0, 1.5e6);
    const Nel40Values propane = areas.liquid;
    areas = Nel40Areas{};
    areas.component_codes(1) = PROPANE;
    areas.component_codes(2) = BUTANE;
    areas.composition(1) = areas.composition(2) = 0.5;
    areas.pressure = 1.5e6;
    call_nel40(c, NEL40_LIQUID_PHASE, 300.0, 2, areas, status);
    ASSERT_EQ(status, 0);
    for (int64_t e : {1, 2, 5, 6, 7}) {
        EXPECT_GT(areas.liquid(e), std::min(propane(e), saturated(e))) << e;
        EXPECT_LT(areas.liquid(e), std::max(propane(e), saturated(e))) << e;
    }
    areas.component_codes(2) = 57;
    call_nel40(c, NEL40_LIQUID_PHASE, 300.0, 2, areas, status);
    EXPECT_EQ(status, NEL40_NO_DATA);
}

// A liquid of the mixture x (mole fractions) of the given databank codes at T and P.
int64_t ask_mixture(Core& c, Nel40Areas& areas, int64_t method, const std::vector<std::pair<int64_t, double>>& x,
                    double T, double P) {
    areas = Nel40Areas{};
    int64_t i = 0;
    for (const auto& [code, fraction] : x) {
        ++i;
        areas.component_codes(i) = code;
        areas.composition(i) = fraction;
    }
    areas.pressure = P;
    int64_t status = 0;
    call_nel40(c, method, T, i, areas, status);
    return status;
}

constexpr int64_t METHANE = 15, PROPANE = 17;

// The example cooler's natural gas by mole fractions: 70 % methane, 12 % ethane, 8 % propane,
// 5 % n-butane, 2 % nitrogen, 3 % carbon dioxide.
std::vector<std::pair<int64_t, double>> example_gas() {
    constexpr int64_t ETHANE = 16, NITROGEN = 5, CARBON_DIOXIDE = 13;
    return {{METHANE, 0.70}, {ETHANE, 0.12}, {PROPANE, 0.08}, {BUTANE, 0.05}, {NITROGEN, 0.02}, {CARBON_DIOXIDE, 0.03}};
}

// Methane above its critical temperature (190.56 K) as the liquid of method 2, at 30 bar: a
// hypothetical liquid, reported as a value beyond the data (a warning), every value finite and
// on the liquid's side of the methane gas at the same state: denser than the gas of method 3,
// no denser than methane's liquid at its triple point (451.5 kg/m3) and no lighter than at its
// critical point (162.66 kg/m3 on its equation, whose fluid on the critical isochore the pure
// liquid is above Tc, as method 4's saturated phases are); specific heat above the ideal gas's,
// enthalpy below it, viscosity and conductivity above the low-pressure gas's.
TEST_F(PublicDatabank, MethaneAboveItsCriticalPointIsASoundHypotheticalLiquid) {
    for (double T : {200.0, 280.0}) {
        ASSERT_EQ(ask(NEL40_LIQUID_PHASE, METHANE, T, 30.0e5), PUBLIC_EXTRAPOLATED) << T;
        EXPECT_EQ(nel40_status_class(status), CHECK_WARNING);
        const Nel40Values liquid = areas.liquid;
        for (int64_t e : {1, 2, 3, 5, 6, 7}) EXPECT_TRUE(std::isfinite(liquid(e))) << T << " entry " << e;
        for (int64_t e : {1, 2, 3, 5, 6}) EXPECT_EQ(areas.liquid_codes(e), VALUE_ABOVE_RANGE) << T << " entry " << e;
        ask(NEL40_VAPOUR_PHASE, METHANE, T, 30.0e5);
        EXPECT_GT(liquid(1), areas.gas(1)) << T;
        EXPECT_GT(liquid(1), 162.6) << T;
        EXPECT_LT(liquid(1), 451.5) << T;
        ask(NEL40_IDEAL_GAS, METHANE, T);
        EXPECT_GT(liquid(2), areas.gas(2)) << T;
        EXPECT_LT(liquid(3), areas.gas(3)) << T;
        EXPECT_GT(liquid(5), areas.gas(5)) << T;
        EXPECT_GT(liquid(6), areas.gas(6)) << T;
    }
}

// Liquids with a component far above its critical point, against the liquid root of an SRK
// calculation of our own (Soave 1972, van der Waals mixing, kij 0, the table's Tc, Pc and
// acentric factors); SRK's liquid volumes are about 10 % off for hydrocarbons, hence 15 %.
//   methane / n-butane at 280 K and 30 bar: 10 % methane 537.6 kg/m3, 30 % 483.3 kg/m3
//   propane / n-butane, equimolar, 38 bar: bubble point 393.13 K (near the mixture's critical
//   point); one kelvin below it the SRK liquid is 278 kg/m3, and the liquid must be above
//   250 kg/m3 and above the vapour of the same composition and state.
// And the equimolar propane / n-butane liquid at 10 bar at its bubble point (320.17 K), every
// component in its fits' range, against COSTALD (Hankinson and Thomson 1979) with their published
// characteristic volumes and SRK acentric factors (propane 0.2000 l/mol, 0.1532; n-butane 0.2547
// l/mol, 0.2008): V*m 0.22680 l/mol, Tcm 398.18 K, omega 0.1770, V 0.10078 l/mol, 507.1 kg/m3;
// within 10 %.
TEST_F(PublicDatabank, MixtureLiquidsAgainstIndependentEquations) {
    struct Case {
        std::vector<std::pair<int64_t, double>> x;
        double T, P, reference, tolerance;
    };
    const Case cases[] = {
        {{{METHANE, 0.1}, {BUTANE, 0.9}}, 280.0, 30.0e5, 537.6, 0.15},
        {{{METHANE, 0.3}, {BUTANE, 0.7}}, 280.0, 30.0e5, 483.3, 0.15},
        {{{PROPANE, 0.5}, {BUTANE, 0.5}}, 320.17, 10.0e5, 507.1, 0.10},
    };
    for (const Case& k : cases) {
        EXPECT_LE(ask_mixture(c, areas, NEL40_LIQUID_PHASE, k.x, k.T, k.P), PUBLIC_EXTRAPOLATED) << k.reference;
        EXPECT_NEAR(areas.liquid(1), k.reference, k.tolerance * k.reference);
    }
    const std::vector<std::pair<int64_t, double>> equimolar{{PROPANE, 0.5}, {BUTANE, 0.5}};
    ASSERT_EQ(ask_mixture(c, areas, NEL40_LIQUID_PHASE, equimolar, 392.13, 38.0e5), PUBLIC_EXTRAPOLATED);
    const Nel40Values liquid = areas.liquid;
    EXPECT_GT(liquid(1), 250.0);
    for (int64_t e : {1, 2, 3, 5, 6, 7}) EXPECT_TRUE(std::isfinite(liquid(e))) << e;
    ask_mixture(c, areas, NEL40_VAPOUR_PHASE, equimolar, 392.13, 38.0e5);
    EXPECT_GT(liquid(1), areas.gas(1));
}

// A liquid with no sound value answers an error, never a plain result: nitrogen far above its
// critical point at a pressure where even its gas is denser than its hypothetical liquid. The
// values stay finite.
TEST_F(PublicDatabank, AnUnsoundLiquidIsAFailure) {
    constexpr int64_t NITROGEN = 5;
    ASSERT_EQ(ask(NEL40_LIQUID_PHASE, NITROGEN, 300.0, 1.0e9), PUBLIC_NO_SOUND_LIQUID);
    EXPECT_EQ(nel40_status_class(status), CHECK_ERROR);
    for (int64_t e : {1, 2, 3, 5, 6, 7}) EXPECT_TRUE(std::isfinite(areas.liquid(e))) << e;
}

// The vapour's SRK takes the pair coefficients a caller hands over, until it gives the table
// back. The example cooler's natural gas (70 % methane, 12 % ethane, 8 % propane, 5 % n-butane,
// 2 % nitrogen, 3 % carbon dioxide) at 30 bar with every k(i, j) 0, against the vapour root of an
// SRK calculation of our own on the table's constants (R = 8314.3 J/(kmol K), M = 23.15232):
// 31.2704 kg/m3 at 300 K and 25.3806 kg/m3 at 350 K.
TEST_F(PublicDatabank, VapourTakesTheCallersPairCoefficients) {
    const std::vector<std::pair<int64_t, double>> gas = example_gas();
    ASSERT_EQ(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, 300.0, 30.0e5), 0);
    const double with_table = areas.gas(1);
    const Nel40PairCoefficients none{};
    c.component_databank.databank->use_pair_coefficients(&none);
    for (auto [T, rho] : {std::pair{300.0, 31.2704}, std::pair{350.0, 25.3806}}) {
        ASSERT_EQ(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, T, 30.0e5), 0);
        EXPECT_NEAR(areas.gas(1), rho, 2e-6 * rho) << T;
    }
    c.component_databank.databank->use_pair_coefficients(nullptr);
    ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, 300.0, 30.0e5);
    EXPECT_EQ(areas.gas(1), with_table);
}

// A dense gas is more viscous and conductive than the same gas at low pressure: methane at 300 K
// and 70 bar against the correlations worked by hand (Jossi, Stiel and Thodos 1962; Stiel and
// Thodos 1964) at its density on Setzmann and Wagner's equation, 3149.171 mol/m3 (50.5215 kg/m3
// on its molar mass; what the published equation gives there), on the table's constants (Tc
// 190.56 K, Pc 45.99 bar, omega 0.011, M 16.04246, Vc = M / 162.7024 kg/m3 = 0.098600 m3/kmol):
//   V = 0.317544 m3/kmol (50.5205 kg/m3 on the table's M)
//   Zc = Pc Vc / (R Tc) = 0.286209, Pc = 45.389 atm, xi = (Tc / (M^3 Pc^4))^(1/6) = 0.047069
//   rho_r = 0.310508, X = 1.140647, excess viscosity (X^4 - 1) 1e-7 / xi = 1.47188 uPa s
//   Y = 1.4e-7 (exp(0.535 rho_r) - 1) = 2.53004e-8, excess conductivity
//   418.68 Y / (Zc^5 xi M) = 7.3044 mW/(m K)
// (At SRK's root, 50.079 kg/m3, the same correlations give 1.45516 uPa s and 7.2353 mW/(m K).)
// The low-pressure values are those of the ideal gas at the same temperature.
TEST_F(PublicDatabank, DenseGasExcessOfMethane) {
    ASSERT_EQ(ask(NEL40_IDEAL_GAS, METHANE, 300.0), 0);
    const double mu0 = areas.gas(5), lambda0 = areas.gas(6);
    ASSERT_EQ(ask(NEL40_VAPOUR_PHASE, METHANE, 300.0, 70.0e5), 0);
    EXPECT_NEAR(areas.gas(1), 50.5205, 1e-5 * 50.5205);
    EXPECT_NEAR((areas.gas(5) - mu0) / 1.47188e-6, 1.0, 1e-4);
    EXPECT_NEAR((areas.gas(6) - lambda0) / 7.3044e-3, 1.0, 1e-4);
}

// The vapour's enthalpy departure, worked by hand for the same natural gas (every k(i, j) 0) at
// 110 deg C: Soave's a and b over the table's Tc, Pc and omega, a = 260913.8 Pa m6/kmol2,
// b = 0.0367869 m3/kmol; at 30 bar A = 0.0771311, B = 0.0346434, vapour root Z = 0.959887;
// h - h_ideal = R T (Z - 1) + (T da/dT - a) / b ln(1 + B / Z) = -25469.8 J/kg, and -8.45 J/kg at
// 1 kPa, so the enthalpy falls by 25461.3 J/kg from 1 kPa to 30 bar. At 41.9 deg C the departure
// is -37744.1 J/kg (-11.93 at 1 kPa): the gas cooled from 110 to 41.9 deg C at 30 bar gives up
// 12.27 kJ/kg more than its ideal gas would.
TEST_F(PublicDatabank, EnthalpyDepartureOfANaturalGas) {
    const std::vector<std::pair<int64_t, double>> gas = example_gas();
    const Nel40PairCoefficients none{};
    c.component_databank.databank->use_pair_coefficients(&none);
    for (auto [T, fall] : {std::pair{383.15, 25461.35}, std::pair{315.05, 37732.21}}) {
        ASSERT_EQ(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, T, 1.0e3), 0);
        const double low = areas.gas(3);
        ASSERT_EQ(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, T, 30.0e5), 0);
        EXPECT_NEAR((low - areas.gas(3)) / fall, 1.0, 1e-4) << T;
    }
    c.component_databank.databank->use_pair_coefficients(nullptr);
}

// A carbon dioxide vapour with 2 % methane (no pair coefficient) at its dew point near 70.8 bar,
// where the equation's vapour root ends less than 0.5 K below it. Its specific heat falls as T
// rises there, so it lies above the slope of its own enthalpy over the next 0.1 K (on the same
// root), but not by a latent heat: within twice it; and neighbouring pressures give neighbouring
// values. The central difference across 0.5 K either side spanned the vapour and the liquid root
// from 70.85 bar on, and read 71 kJ/(kg K) (5.2 times the slope) where 70.80 bar gave 21.
TEST_F(PublicDatabank, VapourSpecificHeatStaysOnItsRootNearTheCriticalPoint) {
    constexpr int64_t CARBON_DIOXIDE = 13;
    const std::vector<std::pair<int64_t, double>> vapour = {{CARBON_DIOXIDE, 0.98}, {METHANE, 0.02}};
    constexpr double RISE = 0.1;
    const Nel40PairCoefficients none{};
    c.component_databank.databank->use_pair_coefficients(&none);
    double before = 0.0;
    for (auto [T, P] : {std::pair{300.8026, 70.80e5}, std::pair{300.8318, 70.85e5}, std::pair{300.9197, 71.0e5}}) {
        ASSERT_LE(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, vapour, T + RISE, P), PUBLIC_EXTRAPOLATED);
        const double h_above = areas.gas(3);
        ASSERT_LE(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, vapour, T, P), PUBLIC_EXTRAPOLATED);
        const double cp = areas.gas(2), slope = (h_above - areas.gas(3)) / RISE;
        EXPECT_GT(cp, slope) << P;
        EXPECT_LT(cp, 2.0 * slope) << P;
        if (before > 0.0) EXPECT_NEAR(cp / before, 1.0, 0.1) << P;
        before = cp;
    }
    c.component_databank.databank->use_pair_coefficients(nullptr);
}

// Ideal-gas heat capacities against the published ideal-gas tables (NIST Chemistry WebBook, gas
// phase thermochemistry, J/(mol K)): methane and ethane from Gurvich, Veyts et al. (1989),
// propane from Chao, Wilhoit and Zwolinski (1973), n-butane and isobutane from Chen, Wilhoit and
// Zwolinski (1975). The databank's main fits put propane 1.8 % and n-butane 2.8 % high at 300 K;
// the polynomial fits that replace them keep within 0.5 % from 300 to 700 K, and methane's and
// ethane's main fits, kept, within 1 %.
TEST_F(PublicDatabank, IdealGasHeatCapacityAgainstPublishedTables) {
    constexpr int64_t ETHANE = 16, ISOBUTANE = 19;
    struct Case {
        int64_t code;
        double tolerance;
        std::vector<std::pair<double, double>> table;  // T in K, cp in J/(mol K)
    };
    const Case cases[] = {
        {METHANE, 0.01, {{300.0, 35.76}, {400.0, 40.63}, {500.0, 46.63}, {600.0, 52.74}, {700.0, 58.60}}},
        {ETHANE, 0.01, {{300.0, 52.71}, {400.0, 65.46}, {500.0, 77.94}, {600.0, 89.19}, {700.0, 99.14}}},
        {PROPANE, 0.005, {{300.0, 73.93}, {400.0, 94.01}, {500.0, 112.59}, {600.0, 128.70}, {700.0, 142.67}}},
        {BUTANE, 0.005, {{300.0, 98.95}, {400.0, 124.77}, {500.0, 148.66}, {600.0, 169.28}, {700.0, 187.02}}},
        {ISOBUTANE, 0.005, {{300.0, 97.15}, {400.0, 124.43}, {500.0, 149.24}, {600.0, 170.37}, {700.0, 188.28}}},
    };
    for (const Case& k : cases) {
        for (const auto& [T, cp] : k.table) {
            ask(NEL40_IDEAL_GAS, k.code, T);
            EXPECT_EQ(areas.gas_codes(2), VALUE_IN_RANGE) << k.code << " at " << T;
            EXPECT_NEAR(areas.gas(2) * areas.constants(1) / 1000.0 / cp, 1.0, k.tolerance) << k.code << " at " << T;
        }
    }
}

// The example cooler's natural gas cooled at 30 bar from 110 to 41.9 deg C (383.15 to 315.05 K),
// every k(i, j) 0, against a calculation of our own:
//   ideal gas: the published tables' heat capacities (as above; for each component a quadratic
//   through 300, 400 and 500 K, integrated), J/mol: methane 2589.97, ethane 4017.82, propane
//   5716.84, n-butane 7615.72; nitrogen 1986.34 and carbon dioxide 2676.80 from the ideal-gas
//   enthalpy tables (Borgnakke and Sonntag, Table A.9, from JANAF: N2 54, 2971, 5911 kJ/kmol,
//   CO2 69, 4003, 8305 kJ/kmol above 298 K at 300, 400, 500 K), quadratic in T. Mole fractions
//   over M = 23.15232: 140.52 kJ/kg (a cubic through 300-600 K gives 140.36; their mean 140.44);
//   real gas: the SRK departures worked by hand in the test above, -25469.8 J/kg at 110 deg C and
//   -37744.1 J/kg at 41.9 deg C, so 12.27 kJ/kg more.
// The change is 152.71 kJ/kg; 0.25 % covers the tables' interpolation (0.1 %). The main fits of
// the databank gave 153.34 kJ/kg (propane and n-butane high at these temperatures).
TEST_F(PublicDatabank, EnthalpyChangeOfTheExampleGasAgainstPublishedHeatCapacities) {
    const std::vector<std::pair<int64_t, double>> gas = example_gas();
    const Nel40PairCoefficients none{};
    c.component_databank.databank->use_pair_coefficients(&none);
    ASSERT_EQ(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, 383.15, 30.0e5), 0);
    const double hot = areas.gas(3);
    ASSERT_EQ(ask_mixture(c, areas, NEL40_VAPOUR_PHASE, gas, 315.05, 30.0e5), 0);
    EXPECT_NEAR((hot - areas.gas(3)) / 152.71e3, 1.0, 0.0025);
    c.component_databank.databank->use_pair_coefficients(nullptr);
}

// Saturated liquids of the light hydrocarbons against the published saturated-liquid values of
// the NIST Chemistry WebBook (reference equations of state: propane by Lemmon, McLinden and Wagner,
// J. Chem. Eng. Data 54 (2009) 3141; n-butane and isobutane by Buecker and Wagner, J. Phys. Chem.
// Ref. Data 35 (2006) 205; enthalpies on the IIR reference, 200 kJ/kg at 0 deg C): the heat
// capacity at each point and the enthalpy's rise over each 10 K step within 2 %. Taken one
// latent heat below a vapour of second-virial departure, the rises were 4-22 % too large (propane
// 2.53 against 2.35 kJ/(kg K) at 250 K, 3.18 against 2.74 at 300 K), and the heat capacity of
// propane 4.5 % low at 300 K. The saturated vapour stays one latent heat above the liquid.
TEST_F(PublicDatabank, LightHydrocarbonSaturatedLiquidsAgainstPublishedValues) {
    constexpr int64_t ISOBUTANE = 19;
    struct Point {
        double T, h, cp;  // K, kJ/kg, kJ/(kg K)
    };
    struct Case {
        int64_t code;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {PROPANE,
         {{250.0, 143.934, 2.3427}, {260.0, 167.724, 2.4026}, {270.0, 192.158, 2.4701}, {280.0, 217.311, 2.5468},
          {290.0, 243.273, 2.6353}, {300.0, 270.154, 2.7396}, {310.0, 298.097, 2.8664}, {320.0, 327.299, 3.0279}}},
        {BUTANE,
         {{250.0, 147.600, 2.2133}, {260.0, 169.952, 2.2536}, {270.0, 192.731, 2.2974}, {280.0, 215.972, 2.3447},
          {290.0, 239.714, 2.3959}, {300.0, 263.995, 2.4512}, {310.0, 288.858, 2.5112}, {320.0, 314.347, 2.5766}}},
        {ISOBUTANE,
         {{250.0, 148.440, 2.1678}, {260.0, 170.382, 2.2153}, {270.0, 192.823, 2.2660}, {280.0, 215.796, 2.3203},
          {290.0, 239.340, 2.3788}, {300.0, 263.497, 2.4422}, {310.0, 288.316, 2.5116}, {320.0, 313.855, 2.5886}}},
    };
    for (const Case& k : cases) {
        double h_before = 0.0;
        for (std::size_t i = 0; i < k.points.size(); ++i) {
            const Point& pt = k.points[i];
            ASSERT_EQ(ask(NEL40_SATURATION_AT_T, k.code, pt.T), 0) << k.code << " at " << pt.T;
            EXPECT_NEAR(areas.liquid(2) / 1000.0 / pt.cp, 1.0, 0.02) << k.code << " at " << pt.T;
            EXPECT_NEAR(areas.gas(3) - areas.liquid(3), areas.liquid(8), 1e-9 * areas.liquid(8)) << k.code << " at " << pt.T;
            if (i > 0) {
                const double published = pt.h - k.points[i - 1].h;
                EXPECT_NEAR((areas.liquid(3) - h_before) / 1000.0 / published, 1.0, 0.02)
                    << k.code << " from " << k.points[i - 1].T << " to " << pt.T;
            }
            h_before = areas.liquid(3);
        }
    }
}

// The subcooling of an equimolar propane / n-butane liquid from 310 to 280 K against the
// published saturated liquids above, mixed by mass (mass fractions 0.43139 and 0.56861):
// 0.43139 (298.097 - 217.311) + 0.56861 (288.858 - 215.972) = 76.294 kJ/kg, within 2 %.
TEST_F(PublicDatabank, SubcoolingOfAPropaneButaneLiquid) {
    const std::vector<std::pair<int64_t, double>> equimolar{{PROPANE, 0.5}, {BUTANE, 0.5}};
    ASSERT_EQ(ask_mixture(c, areas, NEL40_LIQUID_PHASE, equimolar, 310.0, 15.0e5), 0);
    const double hot = areas.liquid(3);
    ASSERT_EQ(ask_mixture(c, areas, NEL40_LIQUID_PHASE, equimolar, 280.0, 15.0e5), 0);
    EXPECT_NEAR((hot - areas.liquid(3)) / 76.294e3, 1.0, 0.02);
}

// The not-available databank stays the default and answers 9999.
TEST(PublicDatabankDefault, CoreStartsWithoutData) {
    auto core = std::make_unique<Core>();
    Nel40Areas areas;
    areas.component_codes(1) = BUTANE;
    int64_t status = 0;
    call_nel40(*core, NEL40_CONSTANTS_OF_COMPONENT, 0.0, 1, areas, status);
    EXPECT_EQ(status, NEL40_NOT_AVAILABLE);
}

// Every correlation is continuous at both range ends: the extrapolation starts from the end
// value (some fits have an infinite slope at Tc, so the comparison is with the end itself). And
// finite from 1 K to 3000 K.
TEST(PublicDatabankCorrelations, ContinuousAtRangeEndsAndNeverNaN) {
    PublicComponentDatabank bank;
    for (int64_t i = 1; i <= TABLE_CORRELATIONS; ++i) {
        const ComponentCorrelation& r = COMPONENT_CORRELATIONS(i);
        for (double end : {r.t_min, r.t_max}) {
            double in = 0, out = 0;
            int64_t ci = 0, co = 0;
            const double step = 1e-7 * (r.t_max - r.t_min);
            const double outside = end == r.t_min ? end - step : end + step;
            const double inside = end == r.t_min ? end + step : end - step;
            double inner = 0;
            ASSERT_TRUE(public_component_value(r.component, r.property, end, in, ci));
            ASSERT_TRUE(public_component_value(r.component, r.property, inside, inner, ci));
            ASSERT_TRUE(public_component_value(r.component, r.property, outside, out, co));
            EXPECT_EQ(ci, VALUE_IN_RANGE);
            // The correlation alone is continued beyond its range; below its fit a component's
            // ideal gas (method 7, its model's) is the reference equation's ideal gas, data within
            // the equation's range.
            EXPECT_NE(co, VALUE_IN_RANGE) << "component " << r.component << " property " << r.property;
            const HelmholtzEquation* e = reference_equation(r.component);
            if (r.property == IDEAL_GAS_HEAT_CAPACITY && end == r.t_min && e != nullptr) {
                const databank_test::Answer a = databank_test::ask(bank, NEL40_IDEAL_GAS, {{r.component, 1.0}}, outside);
                EXPECT_EQ(a.areas.gas_codes(2) == VALUE_IN_RANGE, outside >= e->T_saturation_min)
                    << "component " << r.component;
            }
            // No jump beyond the fit's own change over the same step.
            EXPECT_NEAR(out, in, 1e-6 * std::abs(in) + 2.0 * std::abs(in - inner) + 1e-12)
                << "component " << r.component << " property " << r.property << " at " << end;
        }
        for (double T = 1.0; T <= 3000.0; T *= 1.05) {
            double v = 0;
            int64_t code = 0;
            EXPECT_TRUE(public_component_value(r.component, r.property, T, v, code) && std::isfinite(v))
                << "component " << r.component << " property " << r.property << " at " << T;
        }
    }
}

// Every component answers methods 1, 4, 5 and 7 with finite values everywhere it writes.
TEST_F(PublicDatabank, EveryComponentFinite) {
    for (int64_t code = 1; code <= TABLE_COMPONENTS; ++code) {
        ask(NEL40_CONSTANTS_OF_COMPONENT, code, 0.0);
        ASSERT_EQ(status, 0) << code;
        const double tc = areas.constants(2), pc = areas.constants(3);
        for (double tr : {0.3, 0.6, 0.9, 0.99}) {
            ask(NEL40_SATURATION_AT_T, code, tr * tc);
            for (int64_t e = 1; e <= NEL40_PHASE_VALUES; ++e) {
                EXPECT_TRUE(std::isfinite(areas.liquid(e))) << code << " " << tr << " liquid " << e;
                EXPECT_TRUE(std::isfinite(areas.gas(e))) << code << " " << tr << " gas " << e;
            }
            ask(NEL40_SATURATION_AT_P, code, 0.0, tr * pc);
            EXPECT_TRUE(std::isfinite(areas.liquid(3)) && std::isfinite(areas.gas(3))) << code;
            EXPECT_LT(areas.liquid(11), tc + 1e-9) << code;
            ask(NEL40_IDEAL_GAS, code, 200.0 + 1000.0 * tr);
            EXPECT_TRUE(std::isfinite(areas.gas(3))) << code;
        }
    }
}

// Second virial coefficients (m3/kmol) against the reference equations of state (NIST WebBook
// fluids): methane by Setzmann and Wagner (1991), propane by Lemmon, McLinden and Wagner (2009),
// n-butane and isobutane by Buecker and Wagner (2006); water against the NBS/NRC Steam Tables
// (Haar, Gallagher and Kell 1984: -27.81 and -20.83 cm3/g at 90 and 120 C). The fits hold them
// within 1.4 %, n-butane's within 3.4 %; read without the source's scaled units of C, D and E the
// coefficients fell to 0.09-0.8 of these.
TEST(PublicSecondVirial, AgainstReferenceEquations) {
    struct Ref { int64_t code; double T, B, tolerance; };
    const Ref refs[] = {{15, 300.0, -0.04221, 0.02},  {17, 250.0, -0.5717, 0.02}, {17, 300.0, -0.3854, 0.02},
                        {17, 320.0, -0.3357, 0.02},   {18, 300.0, -0.7022, 0.04}, {19, 300.0, -0.6216, 0.02},
                        {19, 320.0, -0.5394, 0.02},   {1, 363.15, -0.5010, 0.02}, {1, 393.15, -0.3753, 0.02}};
    for (const Ref& r : refs) {
        double B = 0.0;
        int64_t code = 0;
        ASSERT_TRUE(public_component_value(r.code, SECOND_VIRIAL, r.T, B, code));
        EXPECT_NEAR(B / r.B, 1.0, r.tolerance) << r.code << " at " << r.T << " K";
    }
}

// Saturated vapours of the light hydrocarbons (method 4) against the reference equations of
// state, NIST WebBook saturation properties (propane: Lemmon, McLinden and Wagner 2009; n-butane
// and isobutane: Buecker and Wagner 2006): density within 2 %, specific heat within 3 %. The
// specific heat carries the virial equation's real-gas part; the ideal gas's alone is 2-27 %
// short. Isobutane's at 300 and 320 K is 3.2 % high: its second-virial fit bends a third more
// steeply than the reference equation's there, hence 3.5 % for those two.
TEST_F(PublicDatabank, SaturatedVapoursAgainstReferenceEquations) {
    struct Ref { int64_t code; double T, rho, cp, cp_tolerance; };
    const Ref refs[] = {
        {17, 250.0, 4.9402, 1558.5, 0.03},  {17, 300.0, 21.630, 2040.8, 0.03},  {17, 320.0, 35.742, 2415.9, 0.03},
        {18, 250.0, 1.1182, 1522.6, 0.03},  {18, 300.0, 6.5164, 1811.1, 0.03},  {18, 320.0, 11.287, 1960.3, 0.03},
        {19, 250.0, 1.8253, 1481.3, 0.03},  {19, 300.0, 9.6096, 1810.0, 0.035}, {19, 320.0, 16.269, 1985.4, 0.035}};
    for (const Ref& r : refs) {
        SCOPED_TRACE(std::to_string(r.code) + " at " + std::to_string(r.T) + " K");
        ASSERT_EQ(ask(NEL40_SATURATION_AT_T, r.code, r.T), 0);
        EXPECT_NEAR(areas.gas(1) / r.rho, 1.0, 0.02);
        EXPECT_NEAR(areas.gas(2) / r.cp, 1.0, r.cp_tolerance);
    }
}

// A pure vapour cooled to its dew point meets the saturated vapour: method 3 just above the
// saturation temperature at the vapour pressure gives method 4's density, enthalpy and specific
// heat, and 2 K higher the enthalpy has risen by the specific heat. The liquid lies one latent
// heat below the vapour.
TEST_F(PublicDatabank, VapourIsContinuousAcrossTheDewPoint) {
    struct Point { int64_t code; double T; };
    for (const Point pt : {Point{17, 250.0}, Point{17, 320.0}, Point{18, 300.0}, Point{19, 320.0}, Point{15, 150.0},
                           Point{1, 373.15}}) {
        {
            const int64_t code = pt.code;
            const double T = pt.T;
            SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(T) + " K");
            ASSERT_LE(ask(NEL40_SATURATION_AT_T, code, T), 0);
            const double p = areas.liquid(10), rho = areas.gas(1), h = areas.gas(3), cp = areas.gas(2);
            EXPECT_NEAR(areas.liquid(3) + areas.liquid(8), h, 1e-6 * std::abs(areas.liquid(8)));
            ask(NEL40_VAPOUR_PHASE, code, T + 1e-6, p);
            EXPECT_NEAR(areas.gas(3), h, 1.0);  // J/kg
            EXPECT_NEAR(areas.gas(2) / cp, 1.0, 1e-4);
            if (code != 1) { EXPECT_NEAR(areas.gas(1) / rho, 1.0, 1e-4); }  // water's density is its own fit
            ask(NEL40_VAPOUR_PHASE, code, T + 2.0, p);
            EXPECT_NEAR((areas.gas(3) - h) / (2.0 * cp), 1.0, 0.05);
        }
    }
}

// Propane's saturated liquid near its critical point against the reference equation (Lemmon,
// McLinden and Wagner 2009, NIST WebBook saturation properties): it rises 68.64 kJ/kg from 330 to
// 350 K, the last 20 K below the held reduced temperature 0.95, and 41.48 kJ/kg from 350 to
// 360 K, past the end of its heat-capacity fit. Carried there by the vapour less the latent heat
// it rose 54 % too fast; now 2 % and 6.5 %.
TEST_F(PublicDatabank, PropaneLiquidRiseNearTheCriticalPoint) {
    const auto liquid = [&](double T) {
        ask(NEL40_SATURATION_AT_T, 17, T);
        return areas.liquid(3);
    };
    EXPECT_NEAR((liquid(350.0) - liquid(330.0)) / 68.64e3, 1.0, 0.05);
    EXPECT_NEAR((liquid(360.0) - liquid(350.0)) / 41.48e3, 1.0, 0.08);
}

// Isobutane's latent heat against the reference equation (Buecker and Wagner 2006, NIST WebBook
// saturation properties): 387.35 kJ/kg at 235 K and 374.99 kJ/kg at 250 K. Within 1 %, and its
// slope within 5 %: the latent-heat fit alone falls 11 % too fast there; the heat that parts the
// virial vapour from the liquid carried by its heat capacity falls 2.5 % too fast.
TEST_F(PublicDatabank, IsobutaneLatentHeatSlope) {
    ASSERT_EQ(ask(NEL40_SATURATION_AT_T, 19, 235.0), 0);
    const double at_235 = areas.liquid(8);
    ASSERT_EQ(ask(NEL40_SATURATION_AT_T, 19, 250.0), 0);
    const double at_250 = areas.liquid(8);
    EXPECT_NEAR(at_235 / 387.35e3, 1.0, 0.01);
    EXPECT_NEAR(at_250 / 374.99e3, 1.0, 0.01);
    EXPECT_NEAR((at_250 - at_235) / (374.99e3 - 387.35e3), 1.0, 0.05);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
