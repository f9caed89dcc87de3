#include "core/properties/databanks/public_databank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank_equation.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"
#include "properties/databanks/public_databank_ask.h"
#include "scan_steps.h"

// The public databank against the reference equations of state it carries: each value the
// databank gives for a pure component, against the equation evaluated directly at the same
// absolute state (the equations themselves are checked against their papers' tables
// elsewhere). The databank lays the equation's real-gas part on its own ideal gas (the
// heat-capacity fits), so enthalpy changes and heat capacities differ from the equation's by the
// fits' difference from the equation's ideal gas, well inside the bounds.

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr int64_t AIR = 2;

using databank_test::Answer;
using databank_test::ask;

// The equation's fluid at (T, P): the vapour where there is one below Tc, else the one root.
bool reference_state(const HelmholtzEquation& e, double T, double P, HelmholtzPoint& out) {
    double rho = 0.0;
    if (!helmholtz_density(e, T, P, HelmholtzBranch::vapour, rho) &&
        !helmholtz_density(e, T, P, HelmholtzBranch::liquid, rho))
        return false;
    helmholtz_point(e, T, rho, out);
    return true;
}

// Saturation from 0.6 to 0.99 of the table's Tc (from the equation's lowest saturation
// temperature on), every component with an equation but air (a mixture: its equation has no
// saturation): vapour pressure, both densities and the latent heat within 1 % to 0.95 Tc and 2 %
// to 0.99 Tc, the saturated vapour's specific heat within 2 % and 5 %.
TEST(PublicDatabankOnItsEquations, SaturationOfEveryComponent) {
    PublicComponentDatabank bank;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        if (e == nullptr || n == AIR) continue;
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, M = e->molar_mass;
        for (double tr = 0.60; tr < 0.9905; tr += 0.01) {
            const double T = tr * Tc;
            HelmholtzSaturation sat{};
            if (T < helmholtz_saturation_low_end(*e)) continue;
            // Every temperature here lies below the equation's Tc: a saturation it cannot solve
            // is a failure, not a row to leave out.
            ASSERT_TRUE(helmholtz_saturation_at_T(*e, T, sat)) << COMPONENT_CONSTANTS(n).name << " at " << tr << " Tc";
            SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(tr) + " Tc");
            HelmholtzPoint liquid{}, vapour{};
            helmholtz_point(*e, T, sat.rho_liquid, liquid);
            helmholtz_point(*e, T, sat.rho_vapour, vapour);
            const double bound = tr <= 0.9505 ? 0.01 : 0.02, cp_bound = tr <= 0.9505 ? 0.02 : 0.05;
            const Answer a = ask(bank, NEL40_SATURATION_AT_T, {{n, 1.0}}, T);
            EXPECT_NEAR(a.areas.liquid(10) / sat.p, 1.0, bound);
            EXPECT_NEAR(a.areas.liquid(1) / (sat.rho_liquid * M), 1.0, bound);
            EXPECT_NEAR(a.areas.gas(1) / (sat.rho_vapour * M), 1.0, bound);
            EXPECT_NEAR(a.areas.liquid(8) / ((vapour.h - liquid.h) / M), 1.0, bound);
            EXPECT_NEAR(a.areas.gas(2) / (vapour.cp / M), 1.0, cp_bound);
        }
    }
}

// Below its heat-capacity fit's lowest temperature a component's ideal gas (method 7) is its
// reference equation's (hydrogen's fit starts at 80 K, above its whole saturation line; n-butane's,
// n-pentane's and 1-butene's at 200 K), the fit's own mismatch at its end faded out over the band
// below it. Every component with an equation whose fit starts above its lowest saturation
// temperature, on a fine grid from there to past the fit's start: the equation's own below the
// band, within the band between the equation's and the fit-matched scale of it (never beyond
// either), and no step anywhere, at the join least of all.
TEST(PublicDatabankOnItsEquations, IdealGasBelowItsFitIsTheEquations) {
    PublicComponentDatabank bank;
    int scanned = 0;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        const ComponentCorrelation* fit = nullptr;
        for (int64_t i = 1; i <= TABLE_CORRELATIONS; ++i)
            if (COMPONENT_CORRELATIONS(i).component == n && COMPONENT_CORRELATIONS(i).property == IDEAL_GAS_HEAT_CAPACITY)
                fit = &COMPONENT_CORRELATIONS(i);
        if (e == nullptr || fit == nullptr || !(fit->t_min > e->T_saturation_min)) continue;
        ++scanned;
        SCOPED_TRACE(std::string(e->name));
        const auto cp = [&](double T) { return ask(bank, NEL40_IDEAL_GAS, {{n, 1.0}}, T).areas.gas(2); };
        const auto equation = [&](double T) { return helmholtz_ideal_cp(*e, T) / e->molar_mass; };
        const double t0 = fit->t_min, scale = cp(t0) / equation(t0);
        const double lo = e->T_saturation_min, hi = 1.05 * t0;
        double last = cp(lo);
        for (int i = 1; i <= 2000; ++i) {
            const double T = lo + (hi - lo) * i / 2000.0;
            const double value = cp(T), ratio = value / equation(T);
            if (T <= 0.8 * t0) { EXPECT_NEAR(ratio, 1.0, 1e-9) << T; }
            if (T > 0.8 * t0 && T < t0) {
                EXPECT_TRUE(ratio >= std::min(1.0, scale) - 1e-12 && ratio <= std::max(1.0, scale) + 1e-12) << T;
            }
            EXPECT_NEAR(value / last, 1.0, 0.01) << T;
            last = value;
        }
        EXPECT_NEAR(cp(t0 * (1.0 - 1e-9)) / cp(t0 * (1.0 + 1e-9)), 1.0, 1e-6);
    }
    EXPECT_GE(scanned, 4);  // hydrogen, n-butane, n-pentane, 1-butene at least
}

// Vapour and supercritical gas at 0.3 to 1.5 Pc up to 1.3 Tc (a state below its saturation
// temperature left out, and one within 0.2 % of it): density within 1 % (2 % at 1.5 Pc),
// specific heat within 2 % (5 % at 1.5 Pc from 0.98 to 1.1 Tc, where it peaks), residual
// enthalpy (against method 7's ideal gas) within 1 % or 2 kJ/kg. Air too, as a gas.
TEST(PublicDatabankOnItsEquations, VapourAndSupercriticalGas) {
    PublicComponentDatabank bank;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        if (e == nullptr) continue;
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        const double M = e->molar_mass;
        for (double pr : {0.3, 0.6, 0.9, 1.2, 1.5}) {
            const double P = pr * Pc;
            HelmholtzSaturation sat{};
            const bool saturates = !e->pseudo_pure && P < e->p_critical && helmholtz_saturation_at_p(*e, P, sat);
            // Every pressure here lies above the triple point's: below Pc a saturation is there.
            if (!e->pseudo_pure && P < e->p_critical) {
                EXPECT_TRUE(saturates) << COMPONENT_CONSTANTS(n).name << " at " << pr << " Pc";
            }
            for (double tr = 0.70; tr < 1.3005; tr += 0.02) {
                const double T = tr * Tc;
                if (saturates && T < 1.002 * sat.T) continue;
                if (e->pseudo_pure && T < 1.05 * e->T_critical) continue;  // air's two-phase region
                if (!saturates && T < e->T_critical && !e->pseudo_pure) continue;  // a compressed liquid
                SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(tr) + " Tc, " +
                             std::to_string(pr) + " Pc");
                double rho_ref = 0.0;
                ASSERT_TRUE(helmholtz_density(*e, T, P, HelmholtzBranch::vapour, rho_ref) ||
                            helmholtz_density(*e, T, P, HelmholtzBranch::liquid, rho_ref));
                HelmholtzPoint ref{};
                helmholtz_point(*e, T, rho_ref, ref);
                const Answer gas = ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, P);
                const Answer ideal = ask(bank, NEL40_IDEAL_GAS, {{n, 1.0}}, T);
                const bool dense = pr > 1.45;
                const bool peak = dense && tr > 0.975 && tr < 1.105;
                EXPECT_NEAR(gas.areas.gas(1) / (rho_ref * M), 1.0, dense ? 0.02 : 0.01);
                EXPECT_NEAR(gas.areas.gas(2) / (ref.cp / M), 1.0, peak ? 0.05 : 0.02);
                const double residual = gas.areas.gas(3) - ideal.areas.gas(3), residual_ref = (ref.h - ref.h0) / M;
                EXPECT_NEAR(residual, residual_ref, std::max(2.0e3, 0.01 * std::abs(residual_ref)));
            }
        }
    }
}

// A liquid compressed above its critical pressure below its critical temperature, every
// component with an equation but air, from 0.4 Tc (its triple point where that is higher) to
// 0.99 Tc at 1.01 to 5 Pc (to the equation's highest pressure): method 3's density within 1e-4 (the
// table's molar mass and the equation's differ in their sixth digit) and
// its residual enthalpy (against method 7's ideal gas) within 1e-4 or 10 J/kg of the equation's
// liquid root, found by the evaluator's own solver; a cold liquid denser than three times its
// critical density among them (water 3.1 rho_c at 300 K, n-decane at 0.5 Tc), which once fell to
// SRK a quarter too light. Water also against IAPWS-95's own check values (Wagner and Pruss 2002,
// table 7: 300 K and 500 K at some 700 MPa, 3.7 and 3.4 rho_c), to their printed digits.
TEST(PublicDatabankOnItsEquations, CompressedLiquidAboveItsCriticalPressure) {
    PublicComponentDatabank bank;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        if (e == nullptr || n == AIR) continue;
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        const double M = e->molar_mass;
        for (double tr = 0.40; tr < 0.9905; tr += 0.01) {
            const double T = tr * Tc;
            if (T < e->T_triple || T >= e->T_critical) continue;
            for (double pr : {1.01, 1.2, 2.0, 5.0}) {
                const double P = pr * Pc;
                double rho = 0.0;
                if (P > e->p_max || P < e->p_critical || !helmholtz_density(*e, T, P, HelmholtzBranch::liquid, rho))
                    continue;
                SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(tr) + " Tc, " +
                             std::to_string(pr) + " Pc");
                HelmholtzPoint ref{};
                helmholtz_point(*e, T, rho, ref);
                const Answer liquid = ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, P);
                const Answer ideal = ask(bank, NEL40_IDEAL_GAS, {{n, 1.0}}, T);
                EXPECT_LT(liquid.status, 200);
                EXPECT_NEAR(liquid.areas.gas(1) / (rho * M), 1.0, 1e-4);
                const double residual = liquid.areas.gas(3) - ideal.areas.gas(3), residual_ref = (ref.h - ref.h0) / M;
                EXPECT_NEAR(residual, residual_ref, std::max(10.0, 1e-4 * std::abs(residual_ref)));
            }
        }
    }
    constexpr int64_t WATER = 1;
    struct Published { double T, P, rho; };  // K, Pa, kg/m3
    for (const Published r : {Published{300.0, 700.004704e6, 1188.202}, Published{500.0, 700.000405e6, 1084.564}}) {
        const Answer liquid = ask(bank, NEL40_VAPOUR_PHASE, {{WATER, 1.0}}, r.T, r.P);
        // The table's molar mass of water is 6.7e-7 above IAPWS-95's.
        EXPECT_NEAR(liquid.areas.gas(1) / r.rho, 1.0, 1e-6) << r.T << " K";
    }
}

// Pure gases cooled near their critical pressures, the states where the scaled SRK put 16-23 %
// on the enthalpy change: within 5 % of the reference equation's. Carbon dioxide's change is
// 75.3 kJ/kg on Span and Wagner's equation.
TEST(PublicDatabankOnItsEquations, GasesCooledNearTheirCriticalPressures) {
    struct Case {
        int64_t code;
        double P, T_in, T_out;  // Pa, K, K
    };
    const Case cases[] = {{13, 73.8e5, 365.15, 319.15}, {15, 46.0e5, 228.7, 200.1}, {26, 50.4e5, 338.85, 296.45}};
    PublicComponentDatabank bank;
    for (const Case& c : cases) {
        SCOPED_TRACE(COMPONENT_CONSTANTS(c.code).name);
        const HelmholtzEquation& e = *reference_equation(c.code);
        HelmholtzPoint in{}, out{};
        ASSERT_TRUE(reference_state(e, c.T_in, c.P, in));
        ASSERT_TRUE(reference_state(e, c.T_out, c.P, out));
        const double change_ref = (in.h - out.h) / e.molar_mass;
        const double change = ask(bank, NEL40_VAPOUR_PHASE, {{c.code, 1.0}}, c.T_in, c.P).areas.gas(3) -
                              ask(bank, NEL40_VAPOUR_PHASE, {{c.code, 1.0}}, c.T_out, c.P).areas.gas(3);
        EXPECT_NEAR(change / change_ref, 1.0, 0.05);
        if (c.code == 13) { EXPECT_NEAR(change_ref, 75.3e3, 0.5e3); }
    }
}

// No step anywhere: method 4 from 0.6 to 0.99 Tc and method 3 on isobars at 0.5, 0.9, 1.1 and
// 1.5 Pc from 0.9 to 1.2 Tc, in steps of 0.001 Tc, every component. Between neighbours the
// enthalpy changes by the specific heat's worth (Simpson's rule over the pair and its middle)
// within 3 % or 50 J/kg: a seam between equations, a root on the wrong branch or a specific heat
// taken from a slope shows as either value stepping alone. Method 3's pair that straddles the
// saturation temperature (a real change of phase) and air's two-phase region are left out.
TEST(PublicDatabankOnItsEquations, NoStepBetweenNeighbours) {
    PublicComponentDatabank bank;
    const auto check = [](const Answer& a, const Answer& mid, const Answer& b, double step) {
        const double by_cp = (a.areas.gas(2) + 4.0 * mid.areas.gas(2) + b.areas.gas(2)) / 6.0 * step;
        const double change = b.areas.gas(3) - a.areas.gas(3);
        EXPECT_NEAR(change, by_cp, std::max(50.0, 0.03 * std::abs(by_cp)));
    };
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        const double step = 0.001 * Tc;
        const HelmholtzEquation* e = reference_equation(n);
        for (double tr = 0.6; tr < 0.989; tr += 0.001) {
            SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " saturated at " + std::to_string(tr) + " Tc");
            const double T = tr * Tc;
            // Below its equation's lowest saturation temperature (carbon dioxide's triple point,
            // 0.712 Tc) a component's saturation is its correlations': the two meet there with
            // a step of their difference (CO2's liquid specific heat 2.7 %).
            if (e != nullptr && std::abs(T + 0.5 * step - helmholtz_saturation_low_end(*e)) < step) continue;
            const Answer a = ask(bank, NEL40_SATURATION_AT_T, {{n, 1.0}}, T);
            const Answer mid = ask(bank, NEL40_SATURATION_AT_T, {{n, 1.0}}, T + 0.5 * step);
            const Answer b = ask(bank, NEL40_SATURATION_AT_T, {{n, 1.0}}, T + step);
            // Along the saturation line h changes by c_p dT plus the pressure's share: the
            // saturated vapour's specific heat at constant pressure is no slope of it. The step
            // checked is of the specific heat itself, against its neighbours' mean.
            const double cp_mean = 0.5 * (a.areas.gas(2) + b.areas.gas(2));
            EXPECT_NEAR(mid.areas.gas(2) / cp_mean, 1.0, 0.01);
            const double cpl_mean = 0.5 * (a.areas.liquid(2) + b.areas.liquid(2));
            EXPECT_NEAR(mid.areas.liquid(2) / cpl_mean, 1.0, 0.01);
        }
        for (double pr : {0.5, 0.9, 1.1, 1.5}) {
            const double P = pr * Pc;
            const Answer dew = ask(bank, NEL40_SATURATION_AT_P, {{n, 1.0}}, 0.0, P);
            const double T_sat = pr < 1.0 ? dew.areas.gas(10) : 0.0;
            for (double tr = 0.9; tr < 1.2; tr += 0.001) {
                const double T = tr * Tc;
                if (T <= T_sat + step && T + step >= T_sat - step) continue;
                // Without an equation (butadiene, ethylene glycol) a compressed vapour is SRK's,
                // whose boiling point lies up to 2 % of Tc from the fitted vapour pressure's.
                if (e == nullptr && std::abs(T - T_sat) < 0.02 * Tc) continue;
                if (n == AIR && T < 1.05 * Tc) continue;
                if (T < T_sat) continue;  // a compressed liquid below its boiling point
                SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(tr) + " Tc, " +
                             std::to_string(pr) + " Pc");
                check(ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T, P),
                      ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T + 0.5 * step, P),
                      ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, T + step, P), step);
            }
        }
    }
}

// A nearly pure vapour (98.5 % and 99 %, where it is blended from the mixture's SRK to the pure
// component's equation) is never further from the pure component's reference equation than the
// mixture's plain SRK (at 97.9 %, where no blend is left) by more than 5 % in specific heat or
// 3 kJ/kg in enthalpy, near and above the critical point.
TEST(PublicDatabankOnItsEquations, NearlyPureVapoursNeverWorseThanSrk) {
    constexpr int64_t CO2 = 13, METHANE = 15, PROPANE = 17, BUTANE = 18, NITROGEN = 5;
    const std::pair<int64_t, int64_t> pairs[] = {{PROPANE, BUTANE}, {CO2, NITROGEN}, {METHANE, NITROGEN}};
    PublicComponentDatabank bank;
    for (const auto& [main, trace] : pairs) {
        const double Tc = COMPONENT_CONSTANTS(main).critical_temperature, Pc = COMPONENT_CONSTANTS(main).critical_pressure;
        for (double tr : {1.02, 1.1, 1.2}) {
            for (double pr : {0.5, 1.0}) {
                const double T = tr * Tc, P = pr * Pc;
                SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(main).name) + " at " + std::to_string(tr) + " Tc, " +
                             std::to_string(pr) + " Pc");
                const Answer ideal = ask(bank, NEL40_IDEAL_GAS, {{main, 1.0}}, T);
                HelmholtzPoint ref{};
                const HelmholtzEquation& e = *reference_equation(main);
                ASSERT_TRUE(reference_state(e, T, P, ref));
                const double cp_ref = ref.cp / e.molar_mass, h_ref = (ref.h - ref.h0) / e.molar_mass;
                const Answer srk = ask(bank, NEL40_VAPOUR_PHASE, {{main, 0.979}, {trace, 0.021}}, T, P);
                const double srk_cp = std::abs(srk.areas.gas(2) / cp_ref - 1.0);
                const double srk_h = std::abs(srk.areas.gas(3) - ideal.areas.gas(3) - h_ref);
                for (double share : {0.985, 0.99}) {
                    const Answer blend = ask(bank, NEL40_VAPOUR_PHASE, {{main, share}, {trace, 1.0 - share}}, T, P);
                    EXPECT_LE(std::abs(blend.areas.gas(2) / cp_ref - 1.0), srk_cp + 0.05) << share;
                    EXPECT_LE(std::abs(blend.areas.gas(3) - ideal.areas.gas(3) - h_ref), srk_h + 3.0e3) << share;
                }
            }
        }
    }
}

// The states a run's table of a pure component takes at its saturation: the liquid (method 2)
// and the vapour (method 3) at the saturation temperature at P (method 5), every component with
// an equation but air, from 0.5 to 0.98 of the equation's critical pressure: the latent heat
// within 1 % of the equation's and the liquid's density within 0.5 %. A pure liquid took the
// mixture liquid's corresponding-states route above 0.95 Tc, its density and enthalpy frozen there:
// its latent heat 11 % over at 0.81 Pc for carbon dioxide and 46-49 % over at 0.95 Pc for it,
// propane, ammonia and R22. Below the saturation temperature at P the liquid is the equation's
// compressed liquid (carbon dioxide 20 K below it at 0.95 Pc), not the saturated one at T.
TEST(PublicDatabankOnItsEquations, PureLiquidAndLatentHeatAtTheTablesPressureToNearPc) {
    PublicComponentDatabank bank;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        if (e == nullptr || n == AIR) continue;
        const double M = e->molar_mass;
        for (double pr : {0.5, 0.8, 0.9, 0.95, 0.98}) {
            const double P = pr * e->p_critical;
            HelmholtzSaturation sat{};
            ASSERT_TRUE(helmholtz_saturation_at_p(*e, P, sat)) << COMPONENT_CONSTANTS(n).name << " at " << pr;
            SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(pr) + " Pc");
            HelmholtzPoint liquid{}, vapour{};
            helmholtz_point(*e, sat.T, sat.rho_liquid, liquid);
            helmholtz_point(*e, sat.T, sat.rho_vapour, vapour);
            const Answer line = ask(bank, NEL40_SATURATION_AT_P, {{n, 1.0}}, 0.0, P);
            EXPECT_LT(line.status, 200);
            const double Ts = line.areas.liquid(11);
            EXPECT_NEAR(Ts, sat.T, 1e-3 * sat.T);
            const Answer L = ask(bank, NEL40_LIQUID_PHASE, {{n, 1.0}}, Ts, P);
            const Answer V = ask(bank, NEL40_VAPOUR_PHASE, {{n, 1.0}}, Ts, P);
            EXPECT_LT(L.status, 200);
            EXPECT_NEAR((V.areas.gas(3) - L.areas.liquid(3)) / ((vapour.h - liquid.h) / M), 1.0, 0.01);
            EXPECT_NEAR(L.areas.liquid(1) / (sat.rho_liquid * M), 1.0, 0.005);
            // Subcooled by a tenth of Tc less the saturation temperature's distance from it, at P.
            const double T_sub = sat.T - 0.1 * (e->T_critical - sat.T) - 1.0;
            double rho = 0.0;
            if (T_sub < helmholtz_saturation_low_end(*e) ||
                !helmholtz_density(*e, T_sub, P, HelmholtzBranch::liquid, rho))
                continue;
            HelmholtzPoint sub{};
            helmholtz_point(*e, T_sub, rho, sub);
            const Answer cold = ask(bank, NEL40_LIQUID_PHASE, {{n, 1.0}}, T_sub, P);
            EXPECT_NEAR(cold.areas.liquid(1) / (rho * M), 1.0, 1e-4);
            // The enthalpy change from the saturated liquid, the ideal gas's fit against the
            // equation's own over that span within 0.3 % of it.
            EXPECT_NEAR((L.areas.liquid(3) - cold.areas.liquid(3)) / ((liquid.h - sub.h) / M), 1.0, 0.01);
        }
    }
}

// The pure liquid (method 2) of the components whose equations' saturation curves do not close at
// the critical temperature their files state (oxygen's by a little), from 0.5 Tc to Tc of the table, at 0.5 to 1.2 of its
// Pc, on isotherms closing in on Tc down to steps of 1e-5 Tc: the specific heat above 0, the
// density finite and above 0 and falling (or holding) as T rises, and the enthalpy rising between
// neighbours by no more than the larger specific heat of the pair predicts (a part in 10^6 and a
// mJ/kg over for round-off) and by no less than the lower ideal gas's (a liquid warms no slower than its
// ideal gas does at these states). Before, in the band below Tc and beyond it, the liquid took the
// equation's unstable loop: n-heptane's c_p -89 kJ/(kg K) and its enthalpy 12 kJ/kg up within
// 0.01 K, methanol's 46 kJ/kg, R13's and R114's 10 and 8 kJ/kg in the last 0.012 K. n-heptane's
// latent heat at 371.6 K against the calorimetric 31.77 kJ/mol (Majer and Svoboda 1985) within 1 %.
TEST(PublicDatabankOnItsEquations, LiquidUpToTcWhereTheCurveDoesNotClose) {
    constexpr int64_t OXYGEN = 6, HYDROGEN_CHLORIDE = 10, N_HEPTANE = 22, METHANOL = 33, R13 = 37, R114 = 40;
    PublicComponentDatabank bank;
    std::vector<double> reduced;
    for (int i = 0; i < 20; ++i) reduced.push_back(0.5 + 0.025 * i);      // to 0.975
    for (int i = 0; i < 29; ++i) reduced.push_back(0.985 + 0.0005 * i);   // to 0.999
    for (int i = 0; i <= 100; ++i) reduced.push_back(0.999 + 1e-5 * i);   // to 1
    for (const int64_t n : {OXYGEN, HYDROGEN_CHLORIDE, N_HEPTANE, METHANOL, R13, R114}) {
        const double Tc = COMPONENT_CONSTANTS(n).critical_temperature, Pc = COMPONENT_CONSTANTS(n).critical_pressure;
        for (const double pr : {0.5, 0.9, 0.98, 1.0, 1.05, 1.2}) {
            const double P = pr * Pc;
            Answer before{};
            double T_before = 0.0;
            for (const double tr : reduced) {
                const double T = tr * Tc;
                SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(n).name) + " at " + std::to_string(pr) + " Pc, " +
                             std::to_string(T) + " K");
                const Answer a = ask(bank, NEL40_LIQUID_PHASE, {{n, 1.0}}, T, P);
                ASSERT_LT(a.status, 200);
                ASSERT_GT(a.areas.liquid(2), 0.0);
                ASSERT_GT(a.areas.liquid(1), 0.0);
                ASSERT_TRUE(std::isfinite(a.areas.liquid(1)) && std::isfinite(a.areas.liquid(3)));
                if (T_before > 0.0) {
                    const double step = T - T_before;
                    const double change = a.areas.liquid(3) - before.areas.liquid(3);
                    const double most = std::max(a.areas.liquid(2), before.areas.liquid(2)) * step;
                    const double least = ask(bank, NEL40_IDEAL_GAS, {{n, 1.0}}, T_before).areas.gas(2) * step;
                    EXPECT_LE(change, most * (1.0 + 1e-6) + 1e-3) << "from " << T_before << " K";
                    EXPECT_GE(change, least * (1.0 - 1e-6) - 1e-3) << "from " << T_before << " K";
                    EXPECT_LE(a.areas.liquid(1), before.areas.liquid(1) * (1.0 + 1e-9)) << "from " << T_before << " K";
                }
                before = a;
                T_before = T;
            }
        }
    }
    const double T = 371.6, M = COMPONENT_CONSTANTS(N_HEPTANE).molecular_weight;  // kg/kmol
    const Answer line = ask(bank, NEL40_SATURATION_AT_T, {{N_HEPTANE, 1.0}}, T);
    EXPECT_NEAR(line.areas.liquid(8) * M / 1000.0 / 31.77e3, 1.0, 0.01);
}

// The components of the near-pure mixtures below.
namespace near_pure {
constexpr int64_t CO2 = 13, ETHANE = 16, PROPANE = 17, NITROGEN = 5;
}  // namespace near_pure

// The equation's liquid of a mixture (what a split's liquid goes over to as its phases meet), as
// a caller asks it: method 3's call answered on the liquid's root.
Answer ask_equation_liquid(PublicComponentDatabank& bank, const std::vector<std::pair<int64_t, double>>& x, double T,
                           double P, bool& answered) {
    Answer r;
    int64_t count = static_cast<int64_t>(x.size()), option = 1, method = NEL40_VAPOUR_PHASE;
    for (int64_t i = 1; i <= count; ++i) {
        r.areas.component_codes(i) = x[static_cast<std::size_t>(i - 1)].first;
        r.areas.composition(i) = x[static_cast<std::size_t>(i - 1)].second;
    }
    r.areas.pressure = P;
    Nel40Arguments a = nel40_arguments(r.areas, method, option, T, count, r.status);
    answered = bank.equation_liquid(a);
    return r;
}

// A near-pure liquid just below its bubble point, where SRK has a vapour root too: the equation's
// liquid lies on the liquid's root, its enthalpy against 1 bar's vapour at the same T (the ideal
// gas cancels) near the main component's own on its reference equation, evaluated directly; the
// vapour's root (method 3) is half of that or less there. A trace below 2 % blends toward the
// reference equation's liquid itself. Where the equation has one root the two asks agree.
TEST(PublicDatabankEquationLiquid, LiesOnTheLiquidsRoot) {
    PublicComponentDatabank bank;
    using namespace near_pure;
    struct Row {
        const char* why;
        int64_t main, trace;
        double share, bar, T, tolerance;  // of the reference equation's
        // 1: SRK has a vapour root there (method 3 lies on it); 0: one root (the asks agree);
        // -1: method 3 is mostly the reference equation's fluid, which is liquid there
        int roots;
    };
    const Row rows[] = {
        {"propane with 2 % ethane", PROPANE, ETHANE, 0.02, 38.0, 362.0, 0.15, 1},
        {"propane with 0.5 % ethane", PROPANE, ETHANE, 0.005, 38.0, 362.0, 0.06, -1},
        {"carbon dioxide with 2 % nitrogen", CO2, NITROGEN, 0.02, 60.0, 293.0, 0.15, 1},
        {"carbon dioxide with 0.1 % nitrogen", CO2, NITROGEN, 0.001, 60.0, 290.0, 0.01, -1},
        {"propane with 2 % ethane, well below", PROPANE, ETHANE, 0.02, 38.0, 340.0, 0.06, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::vector<std::pair<int64_t, double>> x = {{r.main, 1.0 - r.share}, {r.trace, r.share}};
        const double P = r.bar * 1e5;
        bool answered = false;
        const Answer liquid = ask_equation_liquid(bank, x, r.T, P, answered);
        ASSERT_TRUE(answered);
        EXPECT_EQ(liquid.status, 0);
        const Answer vapour = ask(bank, NEL40_VAPOUR_PHASE, x, r.T, P);
        const double low = ask(bank, NEL40_VAPOUR_PHASE, x, r.T, 1e5).areas.gas(3);
        const HelmholtzEquation& e = *reference_equation(r.main);
        double rho = 0.0;
        HelmholtzPoint l{}, g{};
        ASSERT_TRUE(helmholtz_density(e, r.T, P, HelmholtzBranch::liquid, rho));
        helmholtz_point(e, r.T, rho, l);
        ASSERT_TRUE(helmholtz_density(e, r.T, 1e5, HelmholtzBranch::vapour, rho));
        helmholtz_point(e, r.T, rho, g);
        const double reference = (l.h - g.h) / e.molar_mass;  // J/kg
        EXPECT_NEAR((liquid.areas.gas(3) - low) / reference, 1.0, r.tolerance);
        if (r.roots == 1) {
            EXPECT_LT((vapour.areas.gas(3) - low) / reference, 0.5);
            EXPECT_GT(liquid.areas.gas(1), 1.5 * vapour.areas.gas(1));
        } else if (r.roots == 0) {
            EXPECT_EQ(liquid.areas.gas(3), vapour.areas.gas(3));
            EXPECT_EQ(liquid.areas.gas(1), vapour.areas.gas(1));
        }
    }
}

// The equation's liquid over the trace's share, through the 98 % where the pure component's liquid
// begins to take over, and over pressure at a near-pure share, from 0.9 of the main component's
// vapour pressure through where SRK's vapour root appears beside the liquid's: its enthalpy and
// density without a step. (Lower still, past where SRK's liquid root ends, its one root is the
// vapour's: propane with 1 % ethane at 355 K below 0.86 of the vapour pressure.)
TEST(PublicDatabankEquationLiquid, ContinuousInTheTracesShareAndInPressure) {
    PublicComponentDatabank bank;
    using namespace near_pure;
    struct Row {
        const char* why;
        int64_t main, trace;
        double T;
    };
    const Row rows[] = {{"propane with ethane", PROPANE, ETHANE, 355.0}, {"carbon dioxide with nitrogen", CO2, NITROGEN, 288.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const double p_sat = ask(bank, NEL40_SATURATION_AT_T, {{r.main, 1.0}}, r.T).areas.liquid(10);
        std::vector<double> h, rho;
        for (int k = 0; k <= 40; ++k) {
            bool answered = false;
            const Answer a = ask_equation_liquid(bank, {{r.main, 1.0 - 0.001 * k}, {r.trace, 0.001 * k}}, r.T,
                                                 1.05 * p_sat, answered);
            ASSERT_TRUE(answered);
            h.push_back(a.areas.gas(3));
            rho.push_back(a.areas.gas(1));
        }
        expect_no_jump(h, 0.0, 0.001, 0.002);
        expect_no_jump(rho, 0.0, 0.001, 0.002);
        h.clear();
        rho.clear();
        for (int k = 0; k <= 40; ++k) {
            bool answered = false;
            const Answer a =
                ask_equation_liquid(bank, {{r.main, 0.99}, {r.trace, 0.01}}, r.T, (0.9 + 0.015 * k) * p_sat, answered);
            ASSERT_TRUE(answered);
            h.push_back(a.areas.gas(3));
            rho.push_back(a.areas.gas(1));
        }
        expect_no_jump(h, 0.9, 0.015, 0.002);
        expect_no_jump(rho, 0.9, 0.015, 0.002);
    }
}

// A pure liquid on its equation is coded, and warned of, only for what it gives beyond a range.
// Carbon dioxide at 70 bar (its table Tc 304.13 K, 0.95 Tc 288.92 K): below 0.95 Tc nothing; above
// it the density, specific heat and enthalpy are the equation's (in range) while the viscosity,
// conductivity and surface tension are carried on from 0.95 Tc by corresponding states (above the
// range, 101). Its saturation at 300.15 K is the equation's but for the liquid conductivity, whose
// fit ends below 300 K and is carried on from its end (101 on that entry alone). Ethylene at
// 169.4 K (its normal boiling point) and 3.5 MPa: its low-pressure gas-viscosity fit starts above
// that, so the saturation (which gives the gas's viscosity) warns, and so does a mixture with
// ethane (the mixture's rule), but the pure liquid, which reads the gas only as a floor and lies
// above it, has every value in range: it was answered 101 before.
TEST(PublicDatabankOnItsEquations, PureLiquidCodedForWhatItGivesBeyondARange) {
    constexpr int64_t CO2 = 13, ETHANE = 16, ETHYLENE = 26;
    PublicComponentDatabank bank;
    const Answer below = ask(bank, NEL40_LIQUID_PHASE, {{CO2, 1.0}}, 285.0, 70e5);
    EXPECT_EQ(below.status, 0);
    const Answer above = ask(bank, NEL40_LIQUID_PHASE, {{CO2, 1.0}}, 290.253, 70e5);
    EXPECT_EQ(above.status, PUBLIC_EXTRAPOLATED);
    for (int64_t e : {1, 2, 3}) EXPECT_EQ(above.areas.liquid_codes(e), VALUE_IN_RANGE) << e;
    for (int64_t e : {5, 6, 7}) EXPECT_EQ(above.areas.liquid_codes(e), VALUE_ABOVE_RANGE) << e;

    const Answer line = ask(bank, NEL40_SATURATION_AT_T, {{CO2, 1.0}}, 300.15);
    EXPECT_EQ(line.status, PUBLIC_EXTRAPOLATED);
    double k = 0.0;
    int64_t fit_code = 0;
    ASSERT_TRUE(public_component_value(CO2, LIQUID_CONDUCTIVITY, 300.15, k, fit_code));
    EXPECT_EQ(fit_code, VALUE_ABOVE_RANGE);
    for (int64_t e = 1; e <= 10; ++e) {
        EXPECT_EQ(line.areas.liquid_codes(e), e == 6 ? VALUE_ABOVE_RANGE : VALUE_IN_RANGE) << e;
        EXPECT_EQ(line.areas.gas_codes(e), VALUE_IN_RANGE) << e;
    }

    constexpr double T = 169.4, P = 35e5;
    double mu = 0.0;
    ASSERT_TRUE(public_component_value(ETHYLENE, VAPOUR_VISCOSITY, T, mu, fit_code));
    ASSERT_EQ(fit_code, VALUE_BELOW_RANGE);
    const Answer saturation = ask(bank, NEL40_SATURATION_AT_T, {{ETHYLENE, 1.0}}, T);
    EXPECT_EQ(saturation.status, PUBLIC_EXTRAPOLATED);
    EXPECT_EQ(saturation.areas.gas_codes(5), VALUE_BELOW_RANGE);
    const Answer pure = ask(bank, NEL40_LIQUID_PHASE, {{ETHYLENE, 1.0}}, T, P);
    EXPECT_EQ(pure.status, 0);
    for (int64_t e : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(pure.areas.liquid_codes(e), VALUE_IN_RANGE) << e;
    for (double ethane : {0.01, 0.5})
        EXPECT_EQ(ask(bank, NEL40_LIQUID_PHASE, {{ETHYLENE, 1.0 - ethane}, {ETHANE, ethane}}, T, P).status,
                  PUBLIC_EXTRAPOLATED)
            << ethane;
}

// A pure component's vapour (method 3) asked below its saturation temperature at P, where a
// near-pure stream with a light trace asks it at its own dew point: from just above to far below
// the temperature where the equation's metastable vapour root ends (found here by bisection on the
// equation's vapour branch), its density and enthalpy those of the saturated vapour at P (from the
// equation's saturation at P, solved directly) without a step, its heat capacity the saturated
// vapour's at T; never the liquid's root. Before, past that temperature the vapour turned into the
// liquid: carbon dioxide at 72 bar, 0.09 K below its saturation, its compressibility from 0.34 to
// 0.21.
TEST(PublicDatabankOnItsEquations, VapourBelowItsSaturationTemperatureIsTheSaturatedVapour) {
    constexpr int64_t CO2 = 13, PROPANE = 17, NITROGEN = 5, AMMONIA = 9;
    struct Row {
        int64_t n;
        double pr;  // of the equation's critical pressure
    };
    const Row rows[] = {{CO2, 0.976}, {CO2, 0.8}, {PROPANE, 0.95}, {NITROGEN, 0.9}, {AMMONIA, 0.5}};
    PublicComponentDatabank bank;
    for (const Row& r : rows) {
        const HelmholtzEquation& e = *reference_equation(r.n);
        const double P = r.pr * e.p_critical, M = e.molar_mass * 1000.0;  // kg/kmol
        SCOPED_TRACE(std::string(COMPONENT_CONSTANTS(r.n).name) + " at " + std::to_string(r.pr) + " Pc");
        HelmholtzSaturation sat{};
        ASSERT_TRUE(helmholtz_saturation_at_p(e, P, sat));
        HelmholtzPoint v{};
        helmholtz_point(e, sat.T, sat.rho_vapour, v);
        // Where the vapour root ends: it exists at the saturation temperature, and not a little
        // below it (the first of steps of 0.2 % of it without one).
        double rho = 0.0, above = sat.T, below = sat.T;
        ASSERT_TRUE(helmholtz_density(e, above, P, HelmholtzBranch::vapour, rho));
        while (below > 0.8 * sat.T && helmholtz_density(e, below, P, HelmholtzBranch::vapour, rho)) {
            above = below;
            below -= 0.002 * sat.T;
        }
        ASSERT_FALSE(helmholtz_density(e, below, P, HelmholtzBranch::vapour, rho));
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (above + below);
            (helmholtz_density(e, mid, P, HelmholtzBranch::vapour, rho) ? above : below) = mid;
        }
        double liquid = 0.0;
        ASSERT_TRUE(helmholtz_density(e, below, P, HelmholtzBranch::liquid, liquid));
        const double spinodal = above;
        for (const double T : {spinodal + 1e-3, spinodal - 1e-3, spinodal - 1.0, 0.9 * sat.T}) {
            SCOPED_TRACE(std::to_string(sat.T - T) + " K below the saturation temperature");
            const Answer a = ask(bank, NEL40_VAPOUR_PHASE, {{r.n, 1.0}}, T, P);
            const Answer ideal_T = ask(bank, NEL40_IDEAL_GAS, {{r.n, 1.0}}, T);
            // (The databank's molar mass differs from the equation's by some parts in 10^5.)
            EXPECT_NEAR(a.areas.gas(1) / (sat.rho_vapour * M / 1000.0), 1.0, 1e-4);
            EXPECT_LT(a.areas.gas(1), 0.8 * liquid * M / 1000.0);
            // Enthalpy over the ideal gas at T: the saturated vapour's real-gas part, J/kg.
            EXPECT_NEAR(a.areas.gas(3) - ideal_T.areas.gas(3), (v.h - v.h0) / e.molar_mass,
                        1e-6 * std::abs((v.h - v.h0) / e.molar_mass) + 1.0);
            // Its heat capacity over the ideal gas's: the saturated vapour's at T.
            HelmholtzSaturation at_T{};
            ASSERT_TRUE(helmholtz_saturation_at_T(e, T, at_T));
            HelmholtzPoint c{};
            helmholtz_point(e, T, at_T.rho_vapour, c);
            EXPECT_NEAR((a.areas.gas(2) - ideal_T.areas.gas(2)) / ((c.cp - c.cp0) / e.molar_mass), 1.0, 0.02);
        }
        // A hair above the saturation temperature the vapour's own root, meeting it.
        const Answer just_above = ask(bank, NEL40_VAPOUR_PHASE, {{r.n, 1.0}}, sat.T + 1e-4, P);
        EXPECT_NEAR(just_above.areas.gas(1) / (sat.rho_vapour * M / 1000.0), 1.0, 2e-3);
    }
}

// The same vapour where the saturation at T is no stable fluid: n-heptane's equation does not
// close at its critical point, and at 0.99875 Pc within 0.001 K below the saturation temperature
// the saturated vapour at T has a heat capacity far below 0. The vapour asked there on the
// equation as its file states it (a near-pure stream's main component's) is a gas: its heat
// capacity lies above the ideal gas's (its real-gas part above 0), as a vapour's does near its
// dew point.
TEST(PublicDatabankOnItsEquations, VapourBelowItsSaturationTemperatureKeepsAPositiveHeatCapacity) {
    constexpr int64_t HEPTANE = 22;
    const HelmholtzEquation& e = *reference_equation(HEPTANE);
    const double P = 0.99875 * e.p_critical;
    HelmholtzSaturation sat{};
    ASSERT_TRUE(helmholtz_saturation_at_p(e, P, sat));
    PublicDatabankHeld held;
    for (const double below : {1e-6, 1e-4, 1e-3, 1e-2}) {
        SCOPED_TRACE(std::to_string(below) + " K below the saturation temperature");
        const EquationFluid f = public_databank_parts::equation_fluid(held, e, HEPTANE, sat.T - below, P);
        ASSERT_TRUE(f.found);
        EXPECT_GT(f.state.heat_capacity, 0.0);
    }
}

// The same vapour where the equation's own critical temperature lies above the databank's (propane,
// methane, ammonia, ethanol among them): at a pressure whose saturation on the equation lies between
// the two, the saturation the databank reports stops at its own Tc, and the state taken there lay
// below the equation's saturation, on the liquid's root. The vapour asked below both is the saturated
// vapour at the equation's own saturation temperature.
TEST(PublicDatabankOnItsEquations, VapourBelowItsSaturationTakesTheEquationsOwnWhereTheListedTcIsLower) {
    int checked = 0;
    for (int64_t n = 1; n <= TABLE_COMPONENTS; ++n) {
        const HelmholtzEquation* e = reference_equation(n);
        if (e == nullptr || e->pseudo_pure) continue;
        const double listed = COMPONENT_CONSTANTS(n).critical_temperature;
        if (!(listed < e->T_critical - 0.05)) continue;
        SCOPED_TRACE(COMPONENT_CONSTANTS(n).name);
        HelmholtzSaturation own{};
        if (!helmholtz_saturation_at_T(*e, 0.5 * (listed + e->T_critical), own)) continue;
        PublicDatabankHeld held;
        const EquationFluid f = public_databank_parts::equation_fluid(held, *e, n, listed - 0.02, own.p);
        ASSERT_TRUE(f.found);
        EXPECT_NEAR(f.state.volume * own.rho_vapour / 1000.0, 1.0, 2e-3);
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// Benzene's equation closes at its file's critical temperature but gives 49.06 bar there, where its
// file states 48.94: moved to that pressure, its line runs on between the two (the saturation
// there from a separate evaluation of the equation: 561.9178 K at 49.0 bar, 562.0151 K at 49.06),
// and above it the moved equation reads as its file does, on the critical isochore up to the
// databank's Tc.
TEST(PublicDatabankOnItsEquations, AnEquationMovedToItsOwnCriticalPressureAlone) {
    constexpr int64_t BENZENE = 31;
    const HelmholtzEquation* file = reference_equation(BENZENE);
    ASSERT_NE(file, nullptr);
    HelmholtzEquation own{};
    ASSERT_TRUE(helmholtz_own_critical_point(*file, own));
    EXPECT_EQ(own.T_critical, file->T_critical);
    EXPECT_NEAR(own.p_critical, 49.063e5, 0.001e5);
    PublicDatabankHeld held;
    EXPECT_NEAR(public_databank_parts::equation_saturation_temperature(held, own, BENZENE, 49.0e5), 561.9178, 2e-4);
    EXPECT_NEAR(public_databank_parts::equation_saturation_temperature(held, own, BENZENE, 49.06e5), 562.0151, 2e-4);
    for (double p : {49.0776e5, 49.2101e5, 49.5535e5}) {
        PublicDatabankHeld a, b;
        EXPECT_EQ(public_databank_parts::equation_saturation_temperature(a, own, BENZENE, p),
                  public_databank_parts::equation_saturation_temperature(b, *file, BENZENE, p))
            << p;
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
