#include "core/properties/databanks/public_databank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"
#include "properties/databanks/public_databank_ask.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using databank_test::Answer;
using databank_test::ask;

// Every component on a grid of 0.0005 Tc from 0.6 to 0.99 Tc, saturated (method 4) and as a
// vapour of its own below its vapour pressure (method 3): every value finite; below 0.98 Tc the
// saturated vapour lighter than 0.8 of its liquid, as is the vapour below the vapour pressure;
// the saturated vapour's enthalpy above the liquid's; no step of the saturated vapour's enthalpy
// between neighbours above 20 kJ/kg, nor more than 5 kJ/kg beyond the step before it (a seam
// between equations, or a root on the wrong branch, steps by far more: hydrogen sulphide's dense
// "vapour" put 4 MJ/kg in one step, the virial equation's end 90 kJ/kg for methane at 0.954 Tc);
// a vapour below the vapour pressure has at least the saturated vapour's enthalpy less 50 J/kg (a
// gas's enthalpy falls as it is compressed; where the pure vapour's two equations are blended by
// its density, the blend can turn that by a few J/kg over 0.01 % of the pressure), and at 99.99 %
// of it meets it within 0.5 kJ/kg.
TEST(PublicDatabankScan, EveryComponentSoundFromSixTenthsToTheCriticalPoint) {
    constexpr int64_t AIR = 2;
    PublicComponentDatabank bank;
    constexpr double STEP = 0.0005;
    constexpr int POINTS = 781;  // 0.6 to 0.99 Tc
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature;
        double h_before = 0.0, step_before = 0.0;
        for (int i = 0; i < POINTS; ++i) {
            const double tr = 0.6 + STEP * i, T = tr * Tc;
            SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(tr) + " Tc");
            const Answer sat = ask(bank, NEL40_SATURATION_AT_T, {{n, 1.0}}, T);
            const Nel40Values& L = sat.areas.liquid;
            const Nel40Values& G = sat.areas.gas;
            for (int64_t e : {1, 2, 3, 8, 10}) { ASSERT_TRUE(std::isfinite(L(e)) && std::isfinite(G(e))) << e; }
            if (tr < 0.98) { ASSERT_LT(G(1), 0.8 * L(1)); }
            ASSERT_GT(G(3), L(3));
            if (i > 0) {
                const double step = G(3) - h_before;
                ASSERT_LT(std::abs(step), 20.0e3);
                if (i > 1) { ASSERT_LT(std::abs(step - step_before), 5.0e3); }
                step_before = step;
            }
            h_before = G(3);
            if (i % 10 != 0) continue;  // the vapour below its vapour pressure every 0.005 Tc
            const double p = L(10);
            for (double share : {0.99999, 0.9999, 0.5}) {
                const Answer vapour = ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, share * p);
                ASSERT_TRUE(std::isfinite(vapour.areas.gas(1)) && std::isfinite(vapour.areas.gas(3))) << share;
                if (tr < 0.98) { EXPECT_LT(vapour.areas.gas(1), 0.8 * L(1)) << share; }
                // Air is a mixture with a dew line below its bubble line: its fitted "vapour
                // pressure" is neither, and its reference equation (of the gas) no saturation.
                if (n == AIR) continue;
                EXPECT_GT(vapour.areas.gas(3), G(3) - 50.0) << share;
                // Near Tc a vapour's enthalpy falls fast with pressure (water's by 0.6 kJ/kg over
                // 0.01 % of it at 0.99 Tc): it meets the saturated vapour at 99.999 %.
                if (share > 0.99999 - 1e-9) { EXPECT_NEAR(vapour.areas.gas(3), G(3), 500.0); }
            }
        }
    }
}

// Next to the critical point, methods 4 and 5 of every component on a grid closing on Tc and Pc
// geometrically (1 - T/Tc from 1e-2 to 1e-7) and at the component's equation's own critical
// temperature and pressure, a hair either side: an answer below 200 has a positive, finite
// specific heat in both phases, and a refusal is confined to the critical point (above 0.999 Tc,
// 0.995 Pc). Five equations do not close their coexistence curve at their stated Tc, and their
// saturation there ran inside the equation's own loop: R13 at 0.9999 Pc gave -96,953 J/(kg K) at
// status 0; hydrogen chloride's critical isochore, 0.14 K below the databank's Tc, -1.3e6.
TEST(PublicDatabankScan, SpecificHeatNextToTheCriticalPointIsPositiveOrRefused) {
    PublicComponentDatabank bank;
    const auto sound = [](const Answer& a) {
        return a.areas.liquid(2) > 0.0 && a.areas.gas(2) > 0.0 && std::isfinite(a.areas.liquid(2)) &&
               std::isfinite(a.areas.gas(2));
    };
    constexpr int64_t R13 = 37;
    const Answer reported = ask(bank, NEL40_SATURATION_AT_P, {{R13, 1.0}}, 0.0, 3878612.1);
    EXPECT_TRUE(reported.status > 200 || sound(reported));
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        std::vector<double> shares;  // T / Tc, and P / Pc alike
        for (int i = 0; i <= 100; ++i) shares.push_back(1.0 - std::pow(10.0, -2.0 - 0.05 * i));
        std::vector<std::pair<double, double>> points;  // (T, P) of method 4, then method 5
        for (double s : shares) points.emplace_back(s * Tc, s * Pc);
        // The critical point is the lower of the table's and the equation's (argon's equation's
        // Tc lies 0.11 % below the table's).
        double T_top = Tc, P_top = Pc;
        if (const HelmholtzEquation* e = reference_equation(n)) {
            for (double f : {1.0 - 1e-9, 1.0, 1.0 + 1e-9}) points.emplace_back(f * e->T_critical, f * e->p_critical);
            T_top = std::min(Tc, e->T_critical);
            P_top = std::min(Pc, e->p_critical);
        }
        for (const auto& [T, P] : points) {
            SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(T / Tc) + " Tc, " +
                         std::to_string(P / Pc) + " Pc");
            const Answer by_t = ask(bank, NEL40_SATURATION_AT_T, {{n, 1.0}}, T);
            if (by_t.status < 200) { EXPECT_TRUE(sound(by_t)); }
            if (T < 0.999 * T_top) { EXPECT_LT(by_t.status, 200); }
            const Answer by_p = ask(bank, NEL40_SATURATION_AT_P, {{n, 1.0}}, 0.0, P);
            if (by_p.status < 200) { EXPECT_TRUE(sound(by_p)); }
            if (P < 0.995 * P_top) { EXPECT_LT(by_p.status, 200); }
        }
    }
}

// Saturated vapours against the reference equations of state, evaluated from their published
// coefficients at 0.7, 0.85 and 0.95 of the table's Tc (water also at 0.9 and 0.97): vapour
// pressure, vapour density and specific heat (J/(kg K)), each within the row's bound. Water: Wagner and Pruss, J. Phys. Chem.
// Ref. Data 31 (2002) 387 (IAPWS-95); nitrogen: Span et al. 2000; ammonia: Gao et al. 2020;
// hydrogen sulphide, n-decane: Lemmon and Span 2006; carbon dioxide: Span and Wagner 1996;
// methane: Setzmann and Wagner 1991; propane: Lemmon, McLinden and Wagner 2009; n-butane,
// isobutane: Buecker and Wagner 2006; n-hexane: Thol et al. 2019; ethylene: Smukala et al. 2000;
// benzene: Thol et al. 2012; methanol: de Reuck and Craven 1993; ethanol: Schroeder et al. 2014;
// R22: Kamei et al. 1995.
// The bounds hold what the databank reaches (each row's comment gives the deviations measured,
// in pressure, density and specific heat). To 0.85 Tc the specific heats of the hydrocarbons and
// R22 are within 5 % (the virial equation with a third coefficient), of the light gases within
// 9 % (nitrogen 8 % at 0.7 Tc, methane 8 % at 0.85 Tc), and the densities within 3 %; at 0.95 Tc,
// where the vapour is mostly SRK's with its departure scaled to the series', the specific heats
// are 6-16 % short and the heavier hydrocarbons' densities 4-9 % low. Water's vapour takes its
// series to the fourth power of the density from its reference equation: its specific heat is
// 0.5-5.4 % short from 0.6 to 0.93 Tc and up to 8 % over to 0.95 Tc, where the series hands over
// to SRK, whose heat capacity then runs 35-41 % short (the 0.97 Tc row holds that), and its
// density within 2 % to 0.95 Tc. Ammonia is 22 % short at 0.95 Tc (SRK's temperature function, fitted to
// vapour pressures, follows a polar vapour's departure poorly, and the third virial coefficient
// is the nonpolar correlation's). The alcohols' vapours associate (dimers and larger clusters), which
// neither the nonpolar virial coefficients nor SRK describe: methanol's specific heat is 56-62 %
// short to 0.85 Tc, where association dominates it, and its density 3-13 % low; ethanol's
// specific heat is within 13 %. CO2 at 0.7 Tc lies below its triple point and is left out.
TEST(PublicDatabankScan, SaturatedVapoursAgainstReferenceEquations) {
    struct Ref {
        int64_t code;
        double T, p, rho, cp;                    // K, Pa, kg/m3, J/(kg K)
        double p_bound, rho_bound, cp_bound;     // relative
    };
    const Ref refs[] = {
        {1, 453.00, 9.9936e+05, 5.1419, 2711, 0.02, 0.02, 0.05},  // -0.002 -0.003 -0.039
        {1, 550.07, 6.1237e+06, 31.511, 4936.2, 0.02, 0.02, 0.06},  // -0.000 -0.001 -0.045
        {1, 582.43, 9.7685e+06, 53.886, 6977.0, 0.02, 0.02, 0.05},  // +0.001 +0.002 -0.030
        {1, 614.78, 1.4902e+07, 95.737, 12780, 0.02, 0.03, 0.10},  // +0.002 -0.016 +0.001
        {1, 627.73, 1.7481e+07, 125.85, 20215, 0.02, 0.15, 0.45},  // +0.001 -0.127 -0.408
        {5, 88.34, 3.1184e+05, 13.142, 1239.8, 0.02, 0.03, 0.09},  // -0.000 +0.004 -0.079
        {5, 107.27, 1.2467e+06, 52.276, 1848.1, 0.02, 0.03, 0.05},  // -0.000 +0.002 +0.022
        {5, 119.89, 2.4967e+06, 124.02, 4556.3, 0.02, 0.03, 0.18},  // +0.001 -0.013 -0.163
        {9, 283.78, 6.2827e+05, 4.9678, 2869.2, 0.02, 0.03, 0.05},  // -0.003 -0.001 -0.025
        {9, 344.59, 3.4234e+06, 27.376, 4790.7, 0.02, 0.04, 0.06},  // -0.001 +0.022 +0.048
        {9, 385.13, 7.8632e+06, 77.763, 11276, 0.02, 0.12, 0.24},  // +0.000 -0.106 -0.220
        {11, 261.47, 7.2104e+05, 12.42, 1190.1, 0.03, 0.03, 0.06},  // +0.011 +0.015 +0.044
        {11, 317.50, 3.1494e+06, 54.109, 1761.7, 0.03, 0.05, 0.08},  // +0.015 +0.030 +0.066
        {11, 354.85, 6.546e+06, 135.7, 4179.9, 0.02, 0.03, 0.10},  // +0.006 -0.014 -0.080
        {13, 258.58, 2.3201e+06, 61.568, 1397.1, 0.02, 0.03, 0.05},  // +0.003 -0.002 +0.034
        {13, 289.00, 5.1921e+06, 165.75, 3398.6, 0.02, 0.04, 0.14},  // +0.003 -0.026 -0.129
        {15, 133.39, 4.4786e+05, 7.2084, 2476.7, 0.02, 0.03, 0.05},  // +0.003 +0.010 +0.032
        {15, 161.98, 1.7222e+06, 27.636, 3565, 0.02, 0.03, 0.09},  // +0.001 +0.019 +0.077
        {15, 181.03, 3.3981e+06, 64.621, 8279.2, 0.02, 0.03, 0.14},  // +0.002 -0.016 -0.121
        {17, 258.88, 2.9904e+05, 6.6576, 1621.9, 0.02, 0.03, 0.05},  // +0.008 +0.009 +0.027
        {17, 314.36, 1.4081e+06, 31.086, 2287.9, 0.02, 0.03, 0.05},  // +0.006 +0.008 +0.017
        {17, 351.34, 3.0272e+06, 80.039, 4369.9, 0.02, 0.06, 0.17},  // -0.005 -0.041 -0.152
        {18, 297.58, 2.3901e+05, 6.0691, 1794.7, 0.02, 0.03, 0.05},  // +0.005 +0.009 +0.022
        {18, 361.35, 1.2037e+06, 30.25, 2397.9, 0.02, 0.03, 0.05},  // +0.002 +0.011 +0.035
        {18, 403.86, 2.6665e+06, 80.613, 3961.8, 0.02, 0.06, 0.08},  // -0.000 -0.040 -0.067
        {19, 285.50, 2.3807e+05, 6.3058, 1701.9, 0.02, 0.03, 0.05},  // +0.004 +0.006 +0.030
        {19, 346.67, 1.1732e+06, 30.777, 2302.8, 0.02, 0.03, 0.05},  // -0.000 -0.010 +0.028
        {19, 387.46, 2.5708e+06, 80.869, 3921.9, 0.02, 0.05, 0.08},  // +0.000 -0.033 -0.065
        {21, 355.32, 1.5178e+05, 4.7336, 1988.5, 0.02, 0.03, 0.05},  // +0.002 +0.003 +0.005
        {21, 431.46, 8.832e+05, 27.144, 2560, 0.02, 0.03, 0.05},  // +0.002 +0.005 +0.002
        {21, 482.22, 2.0789e+06, 77.131, 3770.4, 0.04, 0.10, 0.11},  // -0.021 -0.084 -0.098
        {25, 432.39, 68310, 2.8407, 2270.9, 0.02, 0.03, 0.05},  // +0.000 +0.002 +0.006
        {25, 525.05, 5.2125e+05, 21.265, 2795, 0.02, 0.03, 0.05},  // -0.000 -0.002 +0.008
        {25, 586.82, 1.3723e+06, 69.786, 3812.1, 0.02, 0.10, 0.07},  // +0.000 -0.087 -0.058
        {26, 197.64, 4.1298e+05, 7.7395, 1470.8, 0.02, 0.03, 0.06},  // -0.001 +0.002 +0.048
        {26, 239.99, 1.7725e+06, 33.056, 2210.9, 0.02, 0.03, 0.06},  // -0.001 +0.002 +0.043
        {26, 268.22, 3.6576e+06, 81.292, 5126, 0.02, 0.04, 0.15},  // +0.001 -0.021 -0.137
        {31, 393.43, 3.0205e+05, 7.7854, 1497.5, 0.02, 0.03, 0.05},  // -0.002 -0.002 +0.015
        {31, 477.74, 1.5469e+06, 39.481, 2035.1, 0.02, 0.03, 0.05},  // -0.005 -0.012 +0.006
        {31, 533.95, 3.4425e+06, 106.22, 3290, 0.02, 0.06, 0.11},  // -0.003 -0.048 -0.095
        {33, 358.85, 2.2105e+05, 2.5692, 4833, 0.02, 0.05, 0.58},  // -0.005 -0.031 -0.562
        {33, 435.74, 1.8657e+06, 21.88, 7751.4, 0.02, 0.10, 0.64},  // -0.007 -0.086 -0.622
        {33, 487.01, 5.1886e+06, 73.692, 10849, 0.02, 0.15, 0.14},  // -0.001 -0.133 -0.127
        {34, 359.74, 1.3867e+05, 2.2248, 1776.2, 0.03, 0.03, 0.14},  // -0.012 -0.009 +0.124
        {34, 436.83, 1.3724e+06, 21.086, 2717.6, 0.04, 0.07, 0.05},  // -0.025 -0.060 +0.028
        {34, 488.22, 3.9546e+06, 70.538, 5212.8, 0.03, 0.14, 0.12},  // -0.011 -0.129 -0.105
        {38, 258.51, 3.0015e+05, 13.064, 682.85, 0.02, 0.03, 0.05},  // +0.000 -0.001 +0.017
        {38, 313.90, 1.5618e+06, 67.511, 1002.3, 0.02, 0.03, 0.05},  // -0.000 +0.003 -0.008
        {38, 350.83, 3.4999e+06, 182, 2015.9, 0.02, 0.03, 0.14},  // +0.000 -0.004 -0.130
    };
    PublicComponentDatabank bank;
    for (const Ref& r : refs) {
        SCOPED_TRACE(std::to_string(r.code) + " at " + std::to_string(r.T) + " K");
        const Answer sat = ask(bank, NEL40_SATURATION_AT_T, {{r.code, 1.0}}, r.T);
        EXPECT_NEAR(sat.areas.liquid(10) / r.p, 1.0, r.p_bound);
        EXPECT_NEAR(sat.areas.gas(1) / r.rho, 1.0, r.rho_bound);
        EXPECT_NEAR(sat.areas.gas(2) / r.cp, 1.0, r.cp_bound);
    }
}

// The second virial coefficients of air and hydrogen sulphide, whose published rows were 0.10-0.49
// and 1.3-3.4 times the reference equations' and are replaced by the Tsonopoulos correlation, and
// of water, whose pure vapour takes its virial series from its reference equation: a vapour at
// 1 kPa has Z - 1 = B rho within 1e-5 of B (water's within 3e-4 at 350 K), so B is (Z - 1) / rho of
// method 3's density. Against Lemmon et al. 2000 (air) and Lemmon and Span 2006 (hydrogen
// sulphide), evaluated from their published coefficients, and for water the correlation of Harvey
// and Lemmon, J. Phys. Chem. Ref. Data 33 (2004) 369, fitted to the measured B (not to the
// reference equation, from which it differs by up to 1.6 % here), within 5 % (measured 0.4-2.6 %;
// the rows gave 44-104 % off).
TEST(PublicDatabankScan, SecondVirialOfAirHydrogenSulphideAndWater) {
    constexpr int64_t WATER = 1, AIR = 2, HYDROGEN_SULPHIDE = 11;
    constexpr double P = 1000.0, R = 8314.46261815324;  // Pa, J/(kmol K)
    struct Ref { int64_t code; double T, B; };           // K, m3/kmol
    const Ref refs[] = {{AIR, 100.0, -0.1700},             {AIR, 120.0, -0.1190},
                        {HYDROGEN_SULPHIDE, 270.0, -0.2303}, {HYDROGEN_SULPHIDE, 300.0, -0.1833},
                        {HYDROGEN_SULPHIDE, 350.0, -0.1315}, {WATER, 350.0, -0.5801},
                        {WATER, 400.0, -0.3511},             {WATER, 500.0, -0.1720},
                        {WATER, 600.0, -0.1017}};
    PublicComponentDatabank bank;
    for (const Ref& r : refs) {
        // B as the change of Z with density between 1 and 2 kPa: a reference equation's gas
        // constant may differ from the molar one in the fifth digit (water's 8.314371 J/(mol K)),
        // which moves Z itself by as much as B rho at 1 kPa, but not its change.
        double Z[2], rho[2];
        for (int k = 0; k < 2; ++k) {
            const Answer vapour = ask(bank, NEL40_VAPOUR_PHASE, {{r.code, 1.0}}, r.T, (k + 1) * P);
            rho[k] = vapour.areas.gas(1) / vapour.areas.constants(1);  // kmol/m3
            Z[k] = (k + 1) * P / (rho[k] * R * r.T);
        }
        EXPECT_NEAR((Z[1] - Z[0]) / (rho[1] - rho[0]) / r.B, 1.0, 0.05) << r.code << " at " << r.T << " K";
    }
}

// A vapour of one component with 0.1 % of another is the pure vapour within 2 kJ/kg and 3 % in
// specific heat, below its vapour pressure and above its critical temperature at pressures to
// 1.5 Pc (SRK for mixtures against the pure vapour's own equation put 3-105 kJ/kg and 6-41 %
// between them); and the vapour crossing Tc at a pressure below, at and above Pc meets no seam:
// over 0.0005 Tc its enthalpy changes by its specific heat's worth within 20 %, where the pure
// vapour below Tc and SRK above put 1.3-17.7 kJ/kg between propane's at 30-50 bar.
TEST(PublicDatabankScan, TracesAndTheCriticalTemperatureMoveTheVapourLittle) {
    constexpr int64_t WATER = 1, AIR = 2, METHANE = 15, ETHANE = 16, PROPANE = 17, BUTANE = 18, R12 = 36, R22 = 38;
    PublicComponentDatabank bank;
    const std::pair<int64_t, int64_t> pairs[] = {{PROPANE, BUTANE}, {BUTANE, PROPANE}, {WATER, AIR},
                                                 {METHANE, ETHANE}, {R22, R12}};
    for (const auto& [main, trace] : pairs) {
        const double Tc = COMPONENT_CONSTANTS(main).critical_temperature, Pc = COMPONENT_CONSTANTS(main).critical_pressure;
        for (double tr : {0.65, 0.8, 0.9, 0.95, 0.99, 1.02, 1.1, 1.3}) {
            const double T = tr * Tc;
            const double p_sat = ask(bank, NEL40_SATURATION_AT_T, {{main, 1.0}}, T).areas.liquid(10);
            for (double pr : {0.05, 0.3, 0.6, 0.9, 1.2, 1.5}) {
                const double P = pr * Pc;
                if (tr < 1.0 && P > p_sat) continue;
                SCOPED_TRACE(std::to_string(main) + " + " + std::to_string(trace) + " at " + std::to_string(tr) + " Tc, " +
                             std::to_string(pr) + " Pc");
                const Answer pure = ask(bank, NEL40_VAPOUR_PHASE, {{main, 1.0}}, T, P);
                const Answer mixed = ask(bank, NEL40_VAPOUR_PHASE, {{main, 0.999}, {trace, 0.001}}, T, P);
                EXPECT_NEAR(mixed.areas.gas(3), pure.areas.gas(3), 2.0e3);
                EXPECT_NEAR(mixed.areas.gas(2) / pure.areas.gas(2), 1.0, 0.03);
            }
        }
        for (double pr : {0.7, 0.95, 1.05, 1.2, 1.5}) {
            const double P = pr * Pc, step = 0.0005 * Tc;
            for (double T = 0.995 * Tc; T < 1.005 * Tc; T += step) {
                const Answer below = ask(bank, NEL40_VAPOUR_PHASE, {{main, 1.0}}, T, P);
                const Answer above = ask(bank, NEL40_VAPOUR_PHASE, {{main, 1.0}}, T + step, P);
                const double by_cp = 0.5 * (below.areas.gas(2) + above.areas.gas(2)) * step;
                EXPECT_NEAR((above.areas.gas(3) - below.areas.gas(3)) / by_cp, 1.0, 0.2)
                    << main << " at " << T / Tc << " Tc, " << pr << " Pc";
            }
        }
    }
}

// A held value is the one worked out afresh: every component's fluid near and above its critical
// temperature at two pressures (a fluid is held under T and P) and its saturated states, asked
// of a bank that holds (twice: worked out, then found) and of one that holds nothing, agree to the
// bit. A hold keyed on too little hands one component's or one state's value to another.
TEST(PublicDatabankScan, HeldValuesAreTheValuesWorkedOutAfresh) {
    PublicComponentDatabank holding, afresh;
    afresh.hold_values(false);
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        for (double tr : {0.7, 0.97, 1.05}) {
            SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(tr) + " Tc");
            const double T = tr * Tc;
            for (int pass = 0; pass < 2; ++pass) {
                const Answer held_sat = ask(holding, NEL40_SATURATION_AT_T, {{n, 1.0}}, T);
                const Answer fresh_sat = ask(afresh, NEL40_SATURATION_AT_T, {{n, 1.0}}, T);
                const Answer held_gas = ask(holding, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, 0.3 * Pc);
                const Answer fresh_gas = ask(afresh, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, 0.3 * Pc);
                const Answer held_dense = ask(holding, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, 1.2 * Pc);
                const Answer fresh_dense = ask(afresh, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, 1.2 * Pc);
                // The saturation at a pressure and the pure liquid (its references held by route).
                const Answer held_at_p = ask(holding, NEL40_SATURATION_AT_P, {{n, 1.0}}, 0.0, tr * 0.5 * Pc);
                const Answer fresh_at_p = ask(afresh, NEL40_SATURATION_AT_P, {{n, 1.0}}, 0.0, tr * 0.5 * Pc);
                const Answer held_liquid = ask(holding, NEL40_LIQUID_PHASE, {{n, 1.0}}, T, Pc);
                const Answer fresh_liquid = ask(afresh, NEL40_LIQUID_PHASE, {{n, 1.0}}, T, Pc);
                for (int64_t e : {1, 2, 3, 8, 10}) {
                    if (std::isfinite(fresh_sat.areas.gas(e))) { EXPECT_EQ(held_sat.areas.gas(e), fresh_sat.areas.gas(e)) << e; }
                    if (std::isfinite(fresh_sat.areas.liquid(e))) { EXPECT_EQ(held_sat.areas.liquid(e), fresh_sat.areas.liquid(e)) << e; }
                    if (std::isfinite(fresh_gas.areas.gas(e))) { EXPECT_EQ(held_gas.areas.gas(e), fresh_gas.areas.gas(e)) << e; }
                    if (std::isfinite(fresh_dense.areas.gas(e))) { EXPECT_EQ(held_dense.areas.gas(e), fresh_dense.areas.gas(e)) << e; }
                    if (std::isfinite(fresh_at_p.areas.gas(e))) { EXPECT_EQ(held_at_p.areas.gas(e), fresh_at_p.areas.gas(e)) << e; }
                    if (std::isfinite(fresh_at_p.areas.liquid(e))) { EXPECT_EQ(held_at_p.areas.liquid(e), fresh_at_p.areas.liquid(e)) << e; }
                    if (std::isfinite(fresh_liquid.areas.liquid(e))) { EXPECT_EQ(held_liquid.areas.liquid(e), fresh_liquid.areas.liquid(e)) << e; }
                }
            }
        }
    }
}

// Component n's vapour, liquid and specific heats (the fluid's root and the liquid's) at T and P
// from a bank that holds and one that does not, to the bit.
void expect_held_as_afresh(PublicComponentDatabank& holding, PublicComponentDatabank& afresh, int64_t n, double T,
                           double P) {
    const Answer held_gas = ask(holding, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, P);
    const Answer fresh_gas = ask(afresh, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, P);
    const Answer held_liquid = ask(holding, NEL40_LIQUID_PHASE, {{n, 1.0}}, T, P);
    const Answer fresh_liquid = ask(afresh, NEL40_LIQUID_PHASE, {{n, 1.0}}, T, P);
    EXPECT_EQ(held_gas.status, fresh_gas.status);
    EXPECT_EQ(held_liquid.status, fresh_liquid.status);
    for (int64_t e : {1, 2, 3, 8, 10}) {
        if (std::isfinite(fresh_gas.areas.gas(e))) { EXPECT_EQ(held_gas.areas.gas(e), fresh_gas.areas.gas(e)) << e; }
        if (std::isfinite(fresh_liquid.areas.liquid(e))) {
            EXPECT_EQ(held_liquid.areas.liquid(e), fresh_liquid.areas.liquid(e)) << e;
        }
    }
    for (bool liquid : {false, true}) {
        double held_rho = 0.0, held_cp = -1.0, fresh_rho = 0.0, fresh_cp = -1.0;
        const bool held_found = holding.own_specific_heat(n, T, P, liquid, held_rho, held_cp);
        const bool fresh_found = afresh.own_specific_heat(n, T, P, liquid, fresh_rho, fresh_cp);
        EXPECT_EQ(held_found, fresh_found) << liquid;
        EXPECT_EQ(held_rho, fresh_rho) << liquid;
        EXPECT_EQ(held_cp, fresh_cp) << liquid;
    }
}

// The band between a component's listed critical pressure and the one its equation closes at
// (hydrogen chloride, hydrogen sulphide, methanol, n-heptane, R13, R114): there the state's root
// follows the saturation temperature at P, held one a pressure. Its fluid, liquid and specific
// heats at and about that temperature, asked of a bank that holds (twice) and of one that holds
// nothing, agree to the bit; the rows above ask no pressure in that band.
TEST(PublicDatabankScan, HeldValuesBetweenTheListedAndTheOwnCriticalPressure) {
    PublicComponentDatabank holding, afresh;
    afresh.hold_values(false);
    int bands = 0;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* file = reference_equation(n);
        HelmholtzEquation own{};
        const double Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        if (file == nullptr || !helmholtz_own_critical_point(*file, own) || !(own.p_critical > Pc)) continue;
        ++bands;
        // Two pressures in the band, asked in turn: a hold keyed on too little hands the one's
        // saturation temperature to the other.
        for (int pass = 0; pass < 2; ++pass) {
            for (double offset : {-0.3, -0.02, 0.0, 0.02, 0.3}) {
                for (double share : {0.35, 0.65}) {
                    const double P = Pc + share * (own.p_critical - Pc);
                    HelmholtzSaturation sat{};
                    ASSERT_TRUE(helmholtz_saturation_at_p(own, P, sat)) << COMPONENT_CONSTANTS(n).name;
                    SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " " + std::to_string(offset) +
                                 " K off saturation, " + std::to_string(share) + " of the band");
                    expect_held_as_afresh(holding, afresh, n, sat.T + offset, P);
                }
            }
        }
    }
    EXPECT_GE(bands, 2);  // at least hydrogen sulphide's and R13's
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
