#include "core/properties/state/air_water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core_test.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

double dry(double P, double T, int64_t code) {
    double v = -7.0;
    EXPECT_EQ(DRY_AIR_PROPERTY(P, T, v, code), PROPERTY_DONE) << "code " << code << " at " << T << " K";
    return v;
}

double water(double t_celsius, int64_t code) {
    double v = -7.0;
    EXPECT_EQ(WATER_STEAM_PROPERTY(v, t_celsius, code), PROPERTY_DONE) << "code " << code << " at " << t_celsius << " C";
    return v;
}

double saturation_temperature(double p) {
    double t = -99.0;
    WATER_STEAM_PROPERTY(p, t, 12);
    return t;
}

constexpr double ATM = 101325.0;


// ---- Dry air ----

// The correlations' own values at 1 atm (as they come out of the fits, to five or six digits).
TEST(DryAirProperty, ValuesOfTheFitsAtOneAtmosphere) {
    struct Row { double T; int64_t code; double expected; const char* what; };
    const Row rows[] = {
        {273.15, 5, 1.29298, "density"},
        {273.15, 2, 1.72012e-5, "viscosity"},
        {273.15, 3, 0.024147, "conductivity"},
        {300.0, 4, 27028.6, "enthalpy"},
        {900.0, 1, 1120.32, "cp, last point of the low form"},
        {900.0, 4, 660688.6, "h, last point of the low form"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_NEAR(dry(ATM, r.T, r.code) / r.expected, 1.0, 1e-4);
    }
    // The zero of the enthalpy scale lies near 273.15 K: about -1.14 J/kg there.
    EXPECT_NEAR(dry(ATM, 273.15, 4), -1.142, 0.002);
}

// Above 900 K cp and h switch to their high-temperature forms, which do not join the low ones:
// cp jumps from about 1120.3 to 1123.0 J/(kg K) and h from 660.7 to 666.6 kJ/kg.
TEST(DryAirProperty, FormChangesJustAbove900K) {
    const double above = std::nextafter(900.0, 1000.0);
    EXPECT_NEAR(dry(ATM, above, 1), 1000.0 * (1.9e-4 * 900.0 + 0.952), 1e-6);
    EXPECT_NEAR(dry(ATM, above, 4), 1000.0 * (900.0 * (9.5e-5 * 900.0 + 0.952) - 267.126), 1e-3);
    EXPECT_NEAR(dry(ATM, above, 1) - dry(ATM, 900.0, 1), 2.68, 0.01);
    EXPECT_NEAR(dry(ATM, above, 4) - dry(ATM, 900.0, 4), 5935.5, 1.0);
}

// Air at 0 degrees C and 1 bar, Lemmon & Jacobsen, Int. J. Thermophys. 25 (2004) 21: viscosity
// 17.22 uPa s, conductivity 24.35 mW/(m K). The viscosity fit lies 0.1 % low, the conductivity
// fit 0.8 % low; a slipped coefficient moves either by far more.
// Ideal-gas cp of air, Cengel & Boles, Thermodynamics, table A-2(b): 1.005 kJ/(kg K) at 300 K,
// 1.142 at 1000 K. The fit at 1 bar includes a small pressure term: +0.2 % at 300 K.
TEST(DryAirProperty, AgreesWithPublishedAirData) {
    struct Ref { double T; int64_t code; double expected, rel_tol; const char* what; };
    const Ref refs[] = {
        {273.15, 2, 17.22e-6, 0.003, "viscosity"},
        {273.15, 3, 24.35e-3, 0.012, "conductivity"},
        {300.0, 1, 1005.0, 0.004, "cp at 300 K"},
        {1000.0, 1, 1142.0, 0.002, "cp at 1000 K"},
    };
    for (const Ref& r : refs) {
        SCOPED_TRACE(r.what);
        EXPECT_NEAR(dry(1.0e5, r.T, r.code) / r.expected, 1.0, r.rel_tol);
    }
    // Ideal gas at 0 degrees C and 1 atm: rho = P M / (R T) = 101325 x 28.96 / (8314.3 x 273.15).
    EXPECT_NEAR(dry(ATM, 273.15, 5) / (ATM * 28.96 / (8314.3 * 273.15)), 1.0, 0.002);
}

// The enthalpy fit is the integral of the cp fit in each form: a central difference of h matches
// cp everywhere except across the 900 K form change.
TEST(DryAirProperty, SpecificHeatIsTheSlopeOfEnthalpy) {
    for (double P : {2.0e4, ATM, 5.0e5}) {
        for (double T = 60.0; T <= 1300.0; T += 20.0) {
            if (std::abs(T - 900.0) < 1.0) continue;
            SCOPED_TRACE(::testing::Message() << P << " Pa, " << T << " K");
            const double dT = 0.01;
            const double slope = (dry(P, T + dT, 4) - dry(P, T - dT, 4)) / (2.0 * dT);
            // 260.56 x 1.42 = 369.995 against 370 in cp, and 6.97e-8 x 3 = 2.091e-7 against
            // 2.09e-7: the two fits agree to 2.9e-4 of cp as printed (worst at 900 K).
            EXPECT_NEAR(slope / dry(P, T, 1), 1.0, 3.5e-4);
        }
    }
}

TEST(DryAirProperty, RefusesWhatItCannotEvaluate) {
    struct Row { double T; int64_t code; const char* why; };
    const Row rows[] = {
        {0.0, 1, "T^2.42 of zero divides by zero"}, {-10.0, 4, "fractional power of a negative"},
        {-10.0, 2, "no absolute temperature is negative"}, {0.0, 5, "density divides by T"},
        {std::nan(""), 3, "not a number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double v = 1.0;
        EXPECT_EQ(DRY_AIR_PROPERTY(ATM, r.T, v, r.code), PROPERTY_REFUSED);
        EXPECT_TRUE(std::isnan(v));
    }
    for (int64_t code : {0, 6, -1}) {
        double v = 42.0;
        EXPECT_EQ(DRY_AIR_PROPERTY(ATM, 300.0, v, code), PROPERTY_REFUSED);
        EXPECT_EQ(v, 42.0) << "an unknown code leaves the result alone";
    }
}

// ---- Water and steam ----

TEST(WaterSteamProperty, ValuesOfTheFits) {
    EXPECT_NEAR(water(100.0, 8), 101231.9, 0.2);
    EXPECT_NEAR(water(0.01, 10), 2501776.1, 0.5);
    EXPECT_NEAR(water(100.0, 11), 0.0589337, 1e-6);
    EXPECT_NEAR(water(0.0, 5), 1864.0, 1e-9);  // the vapour cp that humid air uses at or below 0 C
    // Code 12: 100.0095 C at 1 atm; exactly 0 at 611.997 Pa; the 100 Pa value for anything below;
    // 0 for a pressure that is zero, negative or not a number.
    struct Row { double p, t; const char* why; };
    const Row rows[] = {
        {101325.0, 100.00950, "1 atm"}, {611.997, 0.0, "zero of the fit"},
        {50.0, -14.21518, "raised to 100 Pa"}, {100.0, -14.21518, "100 Pa"},
        {0.0, 0.0, "zero"}, {-5.0, 0.0, "negative"}, {std::nan(""), 0.0, "not a number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(saturation_temperature(r.p), r.t, 2e-5);
    }
}

TEST(WaterSteamProperty, UnknownCodesGiveTheLiquidDensity) {
    const double rho = water(37.0, 1);
    for (int64_t code : {0, 13, -1, 99}) EXPECT_DOUBLE_EQ(water(37.0, code), rho) << code;
}

// IAPWS-IF97 saturation-pressure equation (its eq. 30), checked against its verification values
// 3.53658941 kPa at 300 K and 2.63889776 MPa at 500 K. Code 8 is a three-constant fit: it lies
// within 0.61 % of IF97 from 0 to 100 degrees C (worst near 0 C) and 0.4 % at 500 K; a wrong
// constant or a K/degC slip misses by far more.
double if97_saturation_pressure(double T) {
    const double n[] = {0.0, 0.11670521452767e4, -0.72421316703206e6, -0.17073846940092e2,
                        0.12020824702470e5, -0.32325550322333e7, 0.14915108613530e2,
                        -0.48232657361591e4, 0.40511340542057e6, -0.23855557567849,
                        0.65017534844798e3};
    const double th = T + n[9] / (T - n[10]);
    const double A = th * th + n[1] * th + n[2];
    const double B = n[3] * th * th + n[4] * th + n[5];
    const double C = n[6] * th * th + n[7] * th + n[8];
    return std::pow(2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C)), 4) * 1.0e6;
}

TEST(WaterSteamProperty, SaturationPressureAgreesWithIF97) {
    EXPECT_NEAR(if97_saturation_pressure(300.0), 3536.58941, 1e-4);  // the reference itself
    EXPECT_NEAR(if97_saturation_pressure(500.0), 2638897.76, 0.01);
    struct Ref { double T_K, p_Pa, tol; };
    for (Ref r : {Ref{300.0, 3536.59, 0.007}, Ref{373.15, 101418.0, 0.007}, Ref{500.0, 2638897.76, 0.005}}) {
        EXPECT_NEAR(water(r.T_K - 273.15, 8) / r.p_Pa, 1.0, r.tol) << r.T_K << " K";
    }
    for (double t = 0.01; t <= 100.0; t += 2.5) {
        EXPECT_NEAR(water(t, 8) / if97_saturation_pressure(t + 273.15), 1.0, 0.007) << t << " C";
    }
}

// Saturated water and steam (IAPWS-95, as printed in Cengel & Boles table A-4): latent heat
// 2500.9 kJ/kg at 0.01 C, 2441.7 at 25 C, 2256.4 at 100 C, 1939.8 at 200 C; saturated vapour
// specific volume 1.6720 m3/kg at 100 C, 0.12721 at 200 C. Saturated liquid density (IAPWS-95)
// 997.00 at 25 C, 958.35 at 100 C, 864.66 at 200 C; liquid cp 4219.9 J/(kg K) at 0.01 C, 4181.3
// at 25 C, 4215.7 at 100 C. Liquid at 298.15 K and 998 kg/m3, the check values of the IAPWS
// viscosity (2008) and conductivity (2011) releases: 889.7351 uPa s, 607.712868 mW/(m K); dilute
// vapour there: 18.4341883 mW/(m K); vapour at 433.15 K and 1 kg/m3: 14.538324 uPa s.
// Tolerances are the fits' own distance from these data, rounded up.
TEST(WaterSteamProperty, AgreesWithIAPWSData) {
    struct Ref { double t; int64_t code; double expected, rel_tol; const char* what; };
    const Ref refs[] = {
        {0.01, 10, 2500.9e3, 0.001, "latent heat"},  {25.0, 10, 2441.7e3, 0.001, "latent heat"},
        {100.0, 10, 2256.4e3, 0.001, "latent heat"}, {200.0, 10, 1939.8e3, 0.001, "latent heat"},
        {100.0, 9, 1.0 / 1.6720, 0.003, "vapour density"}, {200.0, 9, 1.0 / 0.12721, 0.005, "vapour density"},
        {25.0, 1, 997.00, 0.0005, "liquid density"}, {100.0, 1, 958.35, 0.0005, "liquid density"},
        {200.0, 1, 864.66, 0.0005, "liquid density"},
        {0.01, 2, 4219.9, 0.006, "liquid cp, the fit's worst end"}, {25.0, 2, 4181.3, 0.001, "liquid cp"},
        {100.0, 2, 4215.7, 0.003, "liquid cp"},
        {25.0, 3, 889.7351e-6, 0.001, "liquid viscosity"}, {25.0, 4, 0.607712868, 0.003, "liquid conductivity"},
        {25.0, 7, 0.0184341883, 0.005, "vapour conductivity"}, {160.0, 6, 14.538324e-6, 0.02, "vapour viscosity"},
    };
    for (const Ref& r : refs) {
        SCOPED_TRACE(::testing::Message() << r.what << " at " << r.t << " C");
        EXPECT_NEAR(water(r.t, r.code) / r.expected, 1.0, r.rel_tol);
    }
}

// IAPWS surface tension of ordinary water (R1-76, 2014): sigma = 235.8 tau^1.256 (1 - 0.625 tau)
// mN/m with tau = 1 - T/647.096 K. Code 11 has the same form with 647.31 K and 273.16: within
// 0.1 % up to 200 C and 0.3 % at 300 C.
TEST(WaterSteamProperty, SurfaceTensionAgreesWithIAPWS) {
    for (double t : {0.01, 25.0, 100.0, 200.0, 300.0}) {
        const double tau = 1.0 - (t + 273.15) / 647.096;
        const double iapws = 0.2358 * std::pow(tau, 1.256) * (1.0 - 0.625 * tau);
        EXPECT_NEAR(water(t, 11) / iapws, 1.0, t < 250.0 ? 0.001 : 0.003) << t << " C";
    }
}

TEST(WaterSteamProperty, RefusesFractionalPowersOfNegatives) {
    struct Row { double t; int64_t code; const char* why; };
    const Row rows[] = {{-0.5, 5, "t sqrt(t) below 0 C"}, {std::nan(""), 5, "not a number"},
                        {380.0, 11, "above the critical temperature tau < 0"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double v = 1.0, t = r.t;
        EXPECT_EQ(WATER_STEAM_PROPERTY(v, t, r.code), PROPERTY_REFUSED);
        EXPECT_TRUE(std::isnan(v));
    }
    // The ends of both domains are still values: cp_v at 0 C, sigma at the fit's own Tc.
    EXPECT_EQ(water(0.0, 5), 1864.0);
    EXPECT_NEAR(water(647.31 - 273.16, 11), 0.0, 1e-12);
}

// ---- Humid air ----

using HumidAirProperties = CoreTest;

struct HumidOut {
    double rho = -1, rho_c = -1, cp = -1, cp_c = -1, mu = -1, mu_c = -1, k = -1, k_c = -1;
    int64_t status = -1;
};

HumidOut humid(Core& c, double w, double P, double T, int64_t option) {
    HumidOut o;
    o.status = HUMID_AIR_PROPERTIES(c, w, P, T, o.rho, o.rho_c, o.cp, o.cp_c, o.mu, o.mu_c, o.k, o.k_c, option);
    return o;
}

TEST_F(HumidAirProperties, DryAirOptionGivesTheDryAirFits) {
    for (int64_t option : {1, 0, -3}) {  // every option below 1 is dry air too
        SCOPED_TRACE(option);
        const HumidOut o = humid(c, 0.02, ATM, 320.0, option);
        EXPECT_EQ(o.status, PROPERTY_DONE);
        EXPECT_DOUBLE_EQ(o.rho, dry(ATM, 320.0, 5));
        EXPECT_DOUBLE_EQ(o.cp, dry(ATM, 320.0, 1));
        EXPECT_DOUBLE_EQ(o.mu, dry(ATM, 320.0, 2));
        EXPECT_DOUBLE_EQ(o.k, dry(ATM, 320.0, 3));
        EXPECT_EQ(o.rho_c, 0.0);
        EXPECT_EQ(o.cp_c, 0.0);
        EXPECT_EQ(o.mu_c, 0.0);
        EXPECT_EQ(o.k_c, 0.0);
    }
}

// No vapour: the dew point is raised to 0.01 C, the condensate is water there, and the gas keeps
// the dry-air transport values with the ideal-gas density P 28.96 / (8314.3 T).
TEST_F(HumidAirProperties, NoVapourIsDryAirWithIdealGasDensity) {
    const HumidOut o = humid(c, 0.0, ATM, 300.0, 2);
    EXPECT_EQ(o.status, PROPERTY_DONE);
    EXPECT_NEAR(o.rho, ATM * 28.96 / (8314.3 * 300.0), 1e-12);
    EXPECT_DOUBLE_EQ(o.cp, dry(ATM, 300.0, 1));
    EXPECT_DOUBLE_EQ(o.mu, dry(ATM, 300.0, 2));
    EXPECT_DOUBLE_EQ(o.k, dry(ATM, 300.0, 3));
    EXPECT_DOUBLE_EQ(o.rho_c, water(0.01, 1));
    EXPECT_DOUBLE_EQ(o.cp_c, water(0.01, 2));
    EXPECT_DOUBLE_EQ(o.mu_c, water(0.01, 3));
    EXPECT_DOUBLE_EQ(o.k_c, water(0.01, 4));
}

// w = 0.01 at 1 atm and 300 K, worked by hand: y = 0.01 / 0.6315469613 = 0.0158341, vapour
// partial pressure 1604.39 Pa, dew point 14.0254 C; mass fraction m = 0.18 y / (...) = 0.00990099
// (= w / (1 + w)); density = P (18 y + 28.96 (1 - y)) / (8314.3 x 300).
TEST_F(HumidAirProperties, HumidAirMixesVapourAtTheDewPoint) {
    const double w = 0.01, T = 300.0;
    const HumidOut o = humid(c, w, ATM, T, 2);
    ASSERT_EQ(o.status, PROPERTY_DONE);
    const double y = w / (w + 18.0 / 28.96);
    double t_d = saturation_temperature(y * ATM);
    EXPECT_NEAR(t_d, 14.0254, 1e-3);
    const double m = w / (1.0 + w);
    EXPECT_NEAR(o.rho, ATM * (18.0 * y + 28.96 * (1.0 - y)) / (8314.3 * T), 1e-12);
    EXPECT_NEAR(o.cp, m * water(t_d, 5) + (1.0 - m) * dry(ATM, T, 1), 1e-9);
    EXPECT_NEAR(o.mu,
                (4.243 * y * water(t_d, 6) + 5.385 * (1 - y) * dry(ATM, T, 2)) / (4.243 * y + 5.385 * (1 - y)),
                1e-15);
    EXPECT_NEAR(o.k,
                (2.621 * y * water(t_d, 7) + 3.072 * (1 - y) * dry(ATM, T, 3)) / (2.621 * y + 3.072 * (1 - y)),
                1e-12);
    EXPECT_DOUBLE_EQ(o.cp_c, water(t_d, 2));
    // ASHRAE Handbook, Fundamentals (2017), ch. 1, eq. 28: v = 0.287042 T (1 + 1.607858 W) / p
    // = 0.86353 m3 per kg of dry air at 300 K, so 1.01 / 0.86353 = 1.16962 kg/m3 of moist air.
    EXPECT_NEAR(o.rho / 1.16962, 1.0, 0.001);
}

// Another fluid: the vapour of stream 2 by curve interpolation, here a one-point vapour table
// (400 K, 2.0 kg/m3 at 1 bar) read at 500 K and 2 bar: 2.0 x 400 / 500 x 2 = 3.2 kg/m3 and the
// point's other values. No condensate forms.
TEST_F(HumidAirProperties, AnotherFluidIsTheVapourOfStreamTwo) {
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(2, 1.0, {}, {{400.0, 2.0, 1050.0, 1.8e-5, 0.027}}));
    const HumidOut o = humid(c, 0.01, 2.0e5, 500.0, 3);
    EXPECT_EQ(o.status, PROPERTY_DONE);
    EXPECT_NEAR(o.rho, 3.2, 1e-12);
    EXPECT_EQ(o.cp, 1050.0);
    EXPECT_EQ(o.mu, 1.8e-5);
    EXPECT_EQ(o.k, 0.027);
    for (double v : {o.rho_c, o.cp_c, o.mu_c, o.k_c}) EXPECT_EQ(v, 0.0);
}

// Without the gas density asked, dry and humid air give the same transport values, condensate
// values and status, a refused temperature included, and leave the density at 0.
TEST_F(HumidAirProperties, WithoutTheGasDensityTheRestStands) {
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (int64_t option : {1, 2}) {
        for (double T : {300.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "option " << option << " T " << T);
            const HumidOut full = humid(c, 0.01, ATM, T, option);
            HumidOut o;
            o.status = HUMID_AIR_PROPERTIES(c, 0.01, ATM, T, o.rho, o.rho_c, o.cp, o.cp_c, o.mu, o.mu_c, o.k, o.k_c,
                                            option, false);
            EXPECT_EQ(o.status, full.status);
            EXPECT_EQ(o.rho, 0.0);
            for (auto [a, b] : {std::pair{o.cp, full.cp}, {o.mu, full.mu}, {o.k, full.k}, {o.rho_c, full.rho_c},
                                {o.cp_c, full.cp_c}, {o.mu_c, full.mu_c}, {o.k_c, full.k_c}})
                EXPECT_TRUE(same(a, b)) << a << " against " << b;
        }
    }
}

TEST_F(HumidAirProperties, UnknownOptionsAreRefused) {
    for (int64_t option : {4, 9}) {
        SCOPED_TRACE(option);
        const HumidOut o = humid(c, 0.01, ATM, 300.0, option);
        EXPECT_EQ(o.status, PROPERTY_REFUSED);
        for (double v : {o.rho, o.rho_c, o.cp, o.cp_c, o.mu, o.mu_c, o.k, o.k_c}) EXPECT_EQ(v, 0.0);
    }
    EXPECT_EQ(humid(c, 0.01, ATM, -1.0, 2).status, PROPERTY_REFUSED);  // no absolute temperature
    // Every gas value of a refused state is NaN, the humid-air density too: P M / (R T) at a
    // negative T would be a finite, negative density that a caller could take for a value.
    for (double T : {-1.0, 0.0}) {
        SCOPED_TRACE(T);
        const HumidOut o = humid(c, 0.01, ATM, T, 2);
        for (double v : {o.rho, o.cp, o.mu, o.k}) EXPECT_TRUE(std::isnan(v));
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
