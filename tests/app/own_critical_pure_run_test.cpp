// Pure streams next to their saturation where the component's equation closes above the critical
// point its databank lists (the stream is rated on the equation closed at its own point), at its
// listed critical pressure, and carbon dioxide just below its critical pressure: each run on both
// roads, its duty per kg against the equation evaluated here between the run's own inlet and
// outlet, the phases and the saturation found from the equation's pressure roots alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

constexpr int64_t AMMONIA = 9, HCL = 10, H2S = 11, CO2 = 13, ETHANE = 16, PROPANE = 17, N_HEXANE = 21, N_HEPTANE = 22,
                  N_DECANE = 25, ETHYLENE = 26, CYCLOHEXANE = 30, BENZENE = 31, METHANOL = 33, R13 = 37, R22 = 38,
                  R114 = 40;

// The roots of p(T, rho) = P (Pa) on the equation, by a scan of rho from 0.02 to 3.5 times the
// critical density and bisection: the lightest and the densest (equal where there is one).
bool pressure_roots(const HelmholtzEquation& e, double T, double P, double& lightest, double& densest) {
    constexpr int SCAN = 1400;
    const auto f = [&](double rho) {
        HelmholtzPoint point{};
        helmholtz_point(e, T, rho, point);
        return point.p - P;
    };
    int count = 0;
    double r0 = 0.02 * e.rho_critical, f0 = f(r0);
    for (int i = 1; i <= SCAN; ++i) {
        const double r1 = e.rho_critical * (0.02 + 3.48 * i / SCAN), f1 = f(r1);
        if ((f0 < 0.0) != (f1 < 0.0)) {
            double a = r0, b = r1, fa = f0;
            for (int k = 0; k < 80; ++k) {
                const double m = 0.5 * (a + b), fm = f(m);
                if ((fm < 0.0) == (fa < 0.0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            densest = 0.5 * (a + b);
            if (count == 0) lightest = densest;
            ++count;
        }
        r0 = r1;
        f0 = f1;
    }
    return count > 0;
}

// The Gibbs energy of the lightest root less the densest's at T: above 0 below the saturation
// temperature, below 0 above it; +-1 where there is one root (denser or lighter than critical).
double gibbs_parting(const HelmholtzEquation& e, double T, double P) {
    double light = 0.0, dense = 0.0;
    if (!pressure_roots(e, T, P, light, dense)) return NAN;
    if (light == dense) return light > e.rho_critical ? 1.0 : -1.0;
    HelmholtzPoint L{}, V{};
    helmholtz_point(e, T, dense, L);
    helmholtz_point(e, T, light, V);
    return V.g - L.g;
}

// The saturation temperature at P (Pa) in [lo, hi] (K), where the two roots' Gibbs energies meet;
// 0 where they do not part within the bounds.
double saturation_temperature(const HelmholtzEquation& e, double P, double lo, double hi) {
    if (!(gibbs_parting(e, lo, P) > 0.0) || !(gibbs_parting(e, hi, P) < 0.0)) return 0.0;
    for (int i = 0; i < 60 && hi - lo > 1e-8; ++i) {
        const double mid = 0.5 * (lo + hi);
        (gibbs_parting(e, mid, P) > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The molar enthalpy (J/mol) at T and P: the densest root below Ts, the lightest above (Ts 0:
// the one root's, or the densest's below Tc).
double enthalpy(const HelmholtzEquation& e, double T, double P, double Ts) {
    double light = 0.0, dense = 0.0;
    if (!pressure_roots(e, T, P, light, dense)) return NAN;
    HelmholtzPoint point{};
    helmholtz_point(e, T, (Ts > 0.0 ? T < Ts : T < e.T_critical) ? dense : light, point);
    return point.h;
}

// The natural-gas example with its stream replaced by component `code` alone at P (bar), entering
// at T_in (C) with vapour fraction `vapour_in`, its flow (kg/h) and the air at T_air (C).
std::string pure_stream_deck(int64_t code, double P, double T_in, int vapour_in, double flow, double T_air) {
    std::string deck = example_text(GAS);
    const auto n = [](double v) { return std::to_string(v); };
    const auto ok = [&](const std::string& from, const std::string& to) { EXPECT_TRUE(edit_line(deck, from, to)); };
    ok("202 1 20000 1 1", "202 1 " + n(flow) + " " + std::to_string(vapour_in) + " 0");
    ok("204 110 45 30 0.5", "204 " + n(T_in) + " " + n(T_air + 5.0) + " " + n(P) + " 0.5");
    ok("302 1 6 2 3 0 1100", "302 1 1 2 3 0 1100");
    ok("303 30 * * 0 130 1", "303 " + n(P) + " * * " + n(T_air - 5.0) + " " + n(T_in + 10.0) + " 1");
    ok("204 30 * 1.01325", "204 " + n(T_air) + " * 1.01325");
    ok("251 30 0", "251 " + n(T_air) + " 0");
    const auto from = deck.find("401 C    1 METHANE"), to = deck.find("*\n* X-side");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    deck.replace(from, to - from, "401 C    1 PURE\n402 1 1 2 3 " + std::to_string(code) + " -1.0\n");
    return deck;
}

struct Rated : PerKgRun {
    std::string messages;
};

void rate(TempFolder& folder, const std::string& deck, bool older_road, Rated& out) {
    const std::string name = older_road ? "older.wyi" : "default.wyi";
    folder.write(name, deck);
    std::vector<std::string> args{"run", folder.file(name), "-q"};
    if (older_road) args.push_back("--deck-route");
    const Result r = run(args);
    out.messages = folder.read(name + ".wyE");
    ASSERT_EQ(r.status, 0) << r.out << r.err << out.messages;
    ASSERT_TRUE(has(out.messages, "RUN SUCCESSFUL")) << out.messages;
    ASSERT_TRUE(read_per_kg(folder.file(name + ".results"), out));
}

// One deck rated on both roads, roads[0] on the default road and roads[1] on the older one;
// stops at the first fatal failure.
void rate_both_roads(TempFolder& folder, const std::string& deck, Rated (&roads)[2]) {
    for (int older = 0; older <= 1; ++older) {
        rate(folder, deck, older == 1, roads[older]);
        if (testing::Test::HasFatalFailure()) return;
    }
}

// The equation's duty per kg (J/kg) between the run's inlet at T_in and its outlet (two-phase at
// Ts with the run's quality, else the phase on its side of Ts), at P (Pa).
double equation_per_kg(const HelmholtzEquation& e, double P, double Ts, const Rated& r) {
    double h_out = enthalpy(e, r.T_out, P, Ts);
    if (Ts > 0.0 && r.quality > 1e-6 && r.quality < 1.0 - 1e-6) {
        double light = 0.0, dense = 0.0;
        EXPECT_TRUE(pressure_roots(e, Ts, P, light, dense));
        HelmholtzPoint L{}, V{};
        helmholtz_point(e, Ts, dense, L);
        helmholtz_point(e, Ts, light, V);
        h_out = L.h + r.quality * (V.h - L.h);
    }
    return (enthalpy(e, r.T_in, P, Ts) - h_out) / e.molar_mass;
}

// A stream entering a hair off its saturation at a pressure between its listed and its equation's
// own critical pressure: `offset` K above (a vapour) or below it (a liquid), cooled well into the
// liquid by air 20 K colder.
struct NearSaturation {
    const char* label;
    int64_t code;
    double P, offset;  // bar, K
};

// `bound` is the duty's relative tolerance against the equation.
void rate_near_saturation(const NearSaturation& k, TempFolder& folder, double bound = 0.03) {
    SCOPED_TRACE(k.label);
    // The equation's own critical point: past its file's where its curve closes there (R13, R114),
    // at its file's temperature but the pressure the equation gives there where that lies above the
    // file's (benzene), the file's own where it closes at it (hydrogen sulphide, whose file's
    // pressure alone lies above the listed one).
    HelmholtzEquation own = *reference_equation(k.code);
    HelmholtzEquation moved{};
    if (helmholtz_own_critical_point(own, moved)) own = moved;
    const double Pa = k.P * 1e5;
    // The saturation from the roots, bracketed about the listed critical temperature: none where
    // P lies above the equation's own critical point.
    const double listed_Tc = reference_equation(k.code)->T_critical;
    const double Ts = saturation_temperature(own, Pa, listed_Tc - 5.0, listed_Tc + 5.0);
    ASSERT_GT(Ts, 0.0);
    const double T_in = Ts + k.offset;
    Rated roads[2];
    rate_both_roads(folder,
                    pure_stream_deck(k.code, k.P, T_in - 273.15, k.offset > 0.0 ? 1 : 0, 3500.0, T_in - 273.15 - 20.0),
                    roads);
    if (testing::Test::HasFatalFailure()) return;
    for (const Rated& r : roads) {
        EXPECT_NEAR(r.T_in, T_in, 1e-3);
        EXPECT_NEAR(r.quality, 0.0, 1e-6) << "outlet at " << r.T_out << " K, saturation " << Ts;
        EXPECT_NEAR(r.per_kg / equation_per_kg(own, Pa, Ts, r), 1.0, bound) << r.per_kg;
    }
    EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
}

// A vapour just above its dew point took the liquid's enthalpy at the saturation temperature (the
// saturation pressure there came out a hair below P, and the state was called compressed): R13 at
// 38.9 bar 0.05 K above its dew point stood 16 kJ/kg low, an R13 condenser leaving there rated
// 1.19-1.33 of the equation. A liquid just below its bubble point is held as well.
TEST(OwnCriticalPureRun, StatesNextToSaturationBetweenTheListedAndTheOwnCriticalPressure) {
    const NearSaturation cases[] = {
        {"R13 vapour 0.02 K above its dew point", R13, 38.9, 0.02},
        {"R13 vapour 0.05 K above its dew point", R13, 38.9, 0.05},
        {"R13 vapour 0.3 K above its dew point", R13, 38.9, 0.3},
        {"R13 liquid 0.2 K below its bubble point", R13, 38.9, -0.2},
        {"R13 liquid 0.5 K below its bubble point, 39.3 bar", R13, 39.3, -0.5},
        {"R13 vapour 0.1 K above its dew point, 39.3 bar", R13, 39.3, 0.1},
        {"R114 vapour 0.05 K above its dew point", R114, 32.7, 0.05},
        {"R114 vapour 0.15 K above its dew point", R114, 32.7, 0.15},
        {"R114 liquid 0.3 K below its bubble point", R114, 32.7, -0.3},
        {"methanol vapour 0.05 K above its dew point", METHANOL, 81.5, 0.05},
        {"methanol liquid 0.3 K below its bubble point", METHANOL, 81.5, -0.3},
        {"methanol vapour 0.02 K above its dew point, 82.1561 bar", METHANOL, 82.1561, 0.02},
        {"n-heptane vapour 0.1 K above its dew point", N_HEPTANE, 27.5, 0.1},
        {"n-heptane liquid 0.5 K below its bubble point", N_HEPTANE, 27.5, -0.5},
        // Closed at its file's critical temperature, but at a pressure 0.25 % above its file's:
        // a line stopped at the file's put this vapour below its dew point (+3.5-4.5 %).
        {"benzene vapour 0.02 K above its dew point, 49.0064 bar", BENZENE, 49.0064, 0.02},
        {"benzene vapour 0.1 K above its dew point, 49.04 bar", BENZENE, 49.04, 0.1},
        {"benzene liquid 0.3 K below its bubble point, 49.0064 bar", BENZENE, 49.0064, -0.3},
    };
    TempFolder folder;
    for (const NearSaturation& k : cases) rate_near_saturation(k, folder);
}

// Liquids from a hundredth of a kelvin to a kelvin below their bubble point at pressures between the
// listed and the equation's own critical pressure, within 0.015 % of the latter (ethylene,
// ethane) or 0.1 % (cyclohexane), where the liquid's heat capacity climbs a hundredfold into
// the bubble point: the last tenth of a kelvin holds 22 kJ/kg of ethylene's enthalpy at 50.41 bar.
// Each run within 2 % of the equation on both roads (the worst here 1.4 %): the table's points
// share the rise by its bend, and each straight line between two of them misses the curve by up to
// 2 kJ/kg. A line stopped at the listed critical temperature left the liquid's last 0.004-0.02 K
// out of the table, and its last straight segment spanned 0.4 K of the rise: ethylene's liquids
// 0.04-0.1 K below the bubble point rated 4-6 % high, and one 0.01 K below it ended RESULTS SUSPECT.
TEST(OwnCriticalPureRun, LiquidsAcrossTheLastKelvinBelowTheBubblePointJustBelowTheOwnCriticalPressure) {
    struct Place {
        int64_t code;
        double P;  // bar
    };
    const Place places[] = {{ETHYLENE, 50.41}, {ETHYLENE, 50.4154}, {ETHANE, 48.7205}, {CYCLOHEXANE, 40.7645}};
    TempFolder folder;
    for (const Place& at : places) {
        for (const double below : {0.01, 0.04, 0.1, 0.3, 0.5, 1.0}) {
            const std::string label =
                std::to_string(at.code) + " at " + std::to_string(at.P) + " bar, " + std::to_string(below) + " K";
            rate_near_saturation({label.c_str(), at.code, at.P, -below}, folder, 0.02);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

// Vapours entering a few tenths of a kelvin above their dew point between the listed and the own
// critical pressure, cooled into the liquid by air 35 K colder: the first step of a row holds the
// whole split (R13's latent heat there is a fifth of its value at 0.8 Pc), its known end a vapour
// and its solved end next to the bubble point. Each must settle within the deck's sweeps on both
// roads (no 3503), its duty per kg within 3 % of the equation's between its own inlet and outlet
// states and the roads within 1 % of each other. Before, the step weighted its coefficient at the
// dew point, so that the solved end's coefficient stood for the split as well: a liquid's after a
// sweep that subcooled the node, a condensing one after a sweep that left it wet, and the node went
// from the one to the other until the sweep limit (RESULTS SUSPECT), on both roads.
TEST(OwnCriticalPureRun, VapoursJustAboveTheirDewPointSettleOnBothRoads) {
    struct Row {
        const char* label;
        int64_t code;
        double P, offset;  // bar, K above the equation's saturation temperature
    };
    const Row rows[] = {
        {"R13 0.25 K above its dew point", R13, 38.9, 0.25},
        {"R13 0.30 K above its dew point", R13, 38.9, 0.30},
        {"R13 0.35 K above its dew point", R13, 38.9, 0.35},
        {"R13 0.40 K above its dew point", R13, 38.9, 0.40},
    };
    TempFolder folder;
    for (const Row& k : rows) {
        SCOPED_TRACE(k.label);
        HelmholtzEquation own{};
        ASSERT_TRUE(helmholtz_own_critical_point(*reference_equation(k.code), own));
        const double Pa = k.P * 1e5, listed_Tc = reference_equation(k.code)->T_critical;
        const double Ts = saturation_temperature(own, Pa, listed_Tc - 5.0, listed_Tc + 5.0);
        ASSERT_GT(Ts, 0.0);
        const double T_in = Ts + k.offset - 273.15;
        Rated roads[2];
        rate_both_roads(folder, pure_stream_deck(k.code, k.P, T_in, 1, 3500.0, T_in - 35.0), roads);
        if (testing::Test::HasFatalFailure()) return;
        for (const Rated& r : roads) {
            EXPECT_FALSE(has(r.messages, "3503")) << r.messages;
            EXPECT_NEAR(r.quality, 0.0, 1e-6);
            EXPECT_NEAR(r.per_kg / equation_per_kg(own, Pa, Ts, r), 1.0, 0.03) << r.per_kg;
        }
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
    }
}

// Hydrogen chloride and hydrogen sulphide between their listed and their equation's own critical
// pressures: a vapour just above saturation was called liquid. Hydrogen sulphide's equation closes
// above the listed pressure but below the listed temperature, so its own critical point must decide
// whatever its temperature against the listed one.
TEST(OwnCriticalPureRun, HydrogenChlorideAndSulphideNextToSaturation) {
    const NearSaturation cases[] = {
        {"hydrogen chloride vapour 0.02 K above saturation", HCL, 83.11, 0.02},
        {"hydrogen chloride liquid 0.3 K below saturation", HCL, 83.11, -0.3},
        {"hydrogen sulphide vapour 0.15 K above saturation", H2S, 89.8, 0.15},
    };
    TempFolder folder;
    for (const NearSaturation& k : cases) rate_near_saturation(k, folder);
}

// Coolers from 126 C (R22) and 60 C (carbon dioxide) at and about the critical pressure, 20,000
// kg/h with air at 15 C (R22 leaving near 30 C): each within `bound` of the equation on both roads
// and within 2 % of its neighbours. R22 exactly at its listed critical pressure was refused
// (8831, 8802) where 0.01 bar either side rated; carbon dioxide from 73.765 bar up to its
// critical pressure (73.773 bar) rated 1.064 of the equation, its table's points about the dew
// point laid by fixed widths where the liquid's last sample had no root.
TEST(OwnCriticalPureRun, CoolersAtAndJustBelowTheCriticalPressure) {
    struct Row {
        const char* label;
        int64_t code;
        double P, T_in, bound;  // bar, C, -
    };
    const Row rows[] = {
        {"R22 at 49.89 bar", R22, 49.89, 126.0, 0.03},
        {"R22 at its listed critical pressure, 49.90 bar", R22, 49.90, 126.0, 0.03},
        {"R22 at 49.91 bar", R22, 49.91, 126.0, 0.03},
        {"carbon dioxide at 73.76 bar", CO2, 73.76, 60.0, 0.02},
        {"carbon dioxide at 73.77 bar", CO2, 73.77, 60.0, 0.02},
        {"carbon dioxide at 73.78 bar", CO2, 73.78, 60.0, 0.02},
    };
    TempFolder folder;
    double previous = 0.0;
    int64_t previous_code = 0;
    for (const Row& k : rows) {
        SCOPED_TRACE(k.label);
        const HelmholtzEquation& e = *reference_equation(k.code);
        const double Pa = k.P * 1e5;
        const double Ts = Pa < e.p_critical ? saturation_temperature(e, Pa, e.T_critical - 5.0, e.T_critical) : 0.0;
        std::string deck = pure_stream_deck(k.code, k.P, k.T_in, 1, 20000.0, 15.0);
        EXPECT_TRUE(edit_line(deck, "202 1 20000.000000 1 0", "202 1 20000 1 1"));
        Rated roads[2];
        rate_both_roads(folder, deck, roads);
        if (testing::Test::HasFatalFailure()) return;
        for (const Rated& r : roads) EXPECT_NEAR(r.per_kg / equation_per_kg(e, Pa, Ts, r), 1.0, k.bound) << r.per_kg;
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
        const double ratio = roads[0].per_kg / equation_per_kg(e, Pa, Ts, roads[0]);
        if (k.code == previous_code) {
            EXPECT_NEAR(ratio / previous, 1.0, 0.02);
        }
        previous = ratio;
        previous_code = k.code;
    }
}

// Components whose equation's critical temperature lies above the listed one, just below the
// equation's own critical pressure, where its saturation passes the listed Tc: the saturation line
// stopped at the listed Tc, so that the dew point lay below the equation's and the vapour's samples
// next to it had no root. Propane at 42.49 bar (its listed critical pressure) rated 5-10 % high, an
// ammonia condenser at 113.5 bar 5 %. States 0.1-0.5 K either side of the equation's saturation,
// and condensers of 20,000 kg/h from 170 C (ammonia) and 136.7 C (propane) with air at 25 C, each
// against the equation on both roads. n-hexane 0.02-0.5 K off its line at 30.35 and 30.44 bar, just
// below its equation's own critical pressure (30.441 bar): its liquids there were called vapour.
TEST(OwnCriticalPureRun, SaturationPastTheListedCriticalTemperatureIsTheEquations) {
    const NearSaturation cases[] = {
        {"propane vapour 0.1 K above its dew point, 42.49 bar", PROPANE, 42.49, 0.1},
        {"propane vapour 0.5 K above its dew point, 42.49 bar", PROPANE, 42.49, 0.5},
        {"propane liquid 0.1 K below its bubble point, 42.49 bar", PROPANE, 42.49, -0.1},
        {"ammonia vapour 0.05 K above its dew point, 113.5 bar", AMMONIA, 113.5, 0.05},
        {"ammonia liquid 0.3 K below its bubble point, 113.5 bar", AMMONIA, 113.5, -0.3},
        {"n-hexane liquid 0.02 K below its bubble point, 30.3456 bar", N_HEXANE, 30.3456, -0.02},
        {"n-hexane liquid 0.02 K below its bubble point, 30.4402 bar", N_HEXANE, 30.4402, -0.02},
        {"n-hexane liquid 0.5 K below its bubble point, 30.4402 bar", N_HEXANE, 30.4402, -0.5},
        {"n-hexane vapour 0.02 K above its dew point, 30.4402 bar", N_HEXANE, 30.4402, 0.02},
    };
    TempFolder folder;
    for (const NearSaturation& k : cases) rate_near_saturation(k, folder);
    struct Condenser {
        const char* label;
        int64_t code;
        double P, T_in;  // bar, C
    };
    const Condenser condensers[] = {
        {"ammonia condenser at 113.5 bar", AMMONIA, 113.5, 170.0},
        {"propane condenser at 42.49 bar", PROPANE, 42.49, 136.713},
    };
    for (const Condenser& k : condensers) {
        SCOPED_TRACE(k.label);
        const HelmholtzEquation& e = *reference_equation(k.code);
        const double Pa = k.P * 1e5;
        ASSERT_LT(Pa, e.p_critical);
        const double Ts = saturation_temperature(e, Pa, e.T_critical - 5.0, e.T_critical);
        ASSERT_GT(Ts, COMPONENT_CONSTANTS(k.code).critical_temperature);
        std::string deck = pure_stream_deck(k.code, k.P, k.T_in, 1, 20000.0, 25.0);
        EXPECT_TRUE(edit_line(deck, "202 2 180000", "202 2 70000"));
        Rated roads[2];
        rate_both_roads(folder, deck, roads);
        if (testing::Test::HasFatalFailure()) return;
        for (const Rated& r : roads) EXPECT_NEAR(r.per_kg / equation_per_kg(e, Pa, Ts, r), 1.0, 0.02) << r.per_kg;
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
    }
}

// n-decane's saturation curve ends at 21.014 bar, below the 21.03 bar its equation's file states
// and the 21.10 bar the databank lists: from there up it is one fluid. Decks between were refused
// with 8802 (its table's enthalpies fell with temperature). A vapour from 617.5 K cooled by air 20 K
// colder, on both roads: each run succeeds, within 2 % of the equation (its one fluid: the densest
// root below Tc) and of the run at 21.03 bar.
TEST(OwnCriticalPureRun, OneFluidBetweenTheCurvesEndAndTheListedCriticalPressure) {
    const HelmholtzEquation& e = *reference_equation(N_DECANE);
    TempFolder folder;
    double at_file_pc = 0.0;
    for (const double P : {21.03, 21.015, 21.02, 21.025, 21.05}) {
        SCOPED_TRACE(P);
        Rated roads[2];
        rate_both_roads(folder, pure_stream_deck(N_DECANE, P, 617.5 - 273.15, 1, 3500.0, 617.5 - 273.15 - 20.0), roads);
        if (testing::Test::HasFatalFailure()) return;
        for (const Rated& r : roads) EXPECT_NEAR(r.per_kg / equation_per_kg(e, P * 1e5, 0.0, r), 1.0, 0.02) << r.per_kg;
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
        if (at_file_pc == 0.0) at_file_pc = roads[0].per_kg;
        EXPECT_NEAR(roads[0].per_kg / at_file_pc, 1.0, 0.02);
    }
}

// Methanol's equation, closed at its own critical point (513.38 K, 82.1585 bar), a hair below that
// pressure: at 82.155-82.157 bar the line's saturation lies 0.002 K below Tc, where the phases the
// line's scaling gives are no stable fluid on the equation. The saturation was answered as an
// error, a search off the line put the split 0.14 K above Tc and the liquid's side was laid by
// fixed widths: a liquid entering 0.3 K below Tc rated 1.045 of the equation, 4 % above the same
// cooler at 82.154 bar. Each run, on both roads, within 2 % of the equation (the densest root
// below the equation's own saturation) and of the run at 82.154 bar.
TEST(OwnCriticalPureRun, LiquidNextToTheCriticalPointOnItsEquationsRoot) {
    HelmholtzEquation own{};
    ASSERT_TRUE(helmholtz_own_critical_point(*reference_equation(METHANOL), own));
    const double T_in = own.T_critical - 0.3;
    TempFolder folder;
    double neighbour = 0.0;
    for (const double P : {82.154, 82.155, 82.156, 82.157}) {
        SCOPED_TRACE(P);
        const double Pa = P * 1e5;
        ASSERT_LT(Pa, own.p_critical);
        const double Ts = saturation_temperature(own, Pa, own.T_critical - 1.0, own.T_critical);
        ASSERT_GT(Ts, T_in);
        Rated roads[2];
        rate_both_roads(folder, pure_stream_deck(METHANOL, P, T_in - 273.15, 0, 3500.0, 25.0), roads);
        if (testing::Test::HasFatalFailure()) return;
        for (const Rated& r : roads) {
            EXPECT_NEAR(r.quality, 0.0, 1e-6);
            EXPECT_NEAR(r.per_kg / equation_per_kg(own, Pa, Ts, r), 1.0, 0.02) << r.per_kg;
        }
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
        if (neighbour == 0.0) neighbour = roads[0].per_kg;
        EXPECT_NEAR(roads[0].per_kg / neighbour, 1.0, 0.02);
    }
}

// Carbon dioxide with a part per million of nitrogen against carbon dioxide alone, just below the
// main component's own critical pressure (73.773 bar) and across it: the natural-gas example's
// bundle, 6,000 kg/h from 60 C, air at 5 C, on both roads. The trace's split was laid about pure
// carbon dioxide's saturation on the SRK equation of its listed constants, 0.05 K above its own
// line: from 73.72 to 73.77 bar it rated 1.7-1.9 % above the pure stream, its outlet 1.5 K colder,
// and some runs took another verdict. Each pressure's duty within 0.5 % of the pure stream's, and
// the trace settles wherever its pure stream does. (Pure carbon dioxide at 73.70 bar on this
// bundle creeps past the deck's 50 sweeps on the default road, on the last main as now; its trace
// may settle where it does not.)
TEST(OwnCriticalPureRun, ATraceMeetsItsPureStreamNextToTheCriticalPoint) {
    TempFolder folder;
    for (int i = 0; i <= 5; ++i) {
        const double P = 73.70 + 0.02 * i;
        SCOPED_TRACE(P);
        const std::string pure = pure_stream_deck(CO2, P, 60.0, 1, 6000.0, 5.0);
        std::string trace = pure;
        EXPECT_TRUE(edit_line(trace, "302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"));
        EXPECT_TRUE(edit_line(trace, "402 1 1 2 3 13 -1.0",
                              "402 1 1 2 3 13 -0.999999\n401 C    1 TRACE\n402 1 2 2 3 5 -0.000001"));
        for (int older = 0; older <= 1; ++older) {
            double per_kg[2] = {0.0, 0.0};
            bool settled[2] = {false, false};
            const std::string* decks[2] = {&pure, &trace};
            for (int k = 0; k < 2; ++k) {
                const std::string name = std::string(k == 0 ? "pure" : "trace") + (older ? "_older.wyi" : ".wyi");
                folder.write(name, *decks[k]);
                std::vector<std::string> args{"run", folder.file(name), "-q"};
                if (older == 1) args.push_back("--deck-route");
                const Result r = run(args);
                ASSERT_EQ(r.status, 0) << r.out << r.err;
                settled[k] = has(folder.read(name + ".wyE"), "RUN SUCCESSFUL");
                PerKgRun run{};
                ASSERT_TRUE(read_per_kg(folder.file(name + ".results"), run));
                per_kg[k] = run.per_kg;
            }
            EXPECT_NEAR(per_kg[1] / per_kg[0], 1.0, 0.005) << (older ? "older road" : "default road");
            if (settled[0]) {
                EXPECT_TRUE(settled[1]) << (older ? "older road" : "default road");
            }
        }
    }
}


// Propane with 1 % of n-butane (by moles) next to propane's critical pressure, the natural-gas
// example's bundle, 8,000 kg/h from 120 C, air at 15 C: more than a trace, its bubble point lies
// past propane's own line, where propane's equation has only the vapour's root. Moved onto that
// line, its boundaries put the table's bubble liquid on that root (16 kJ/kg up at 42.15 bar) and
// the sweeps never settled; on SRK's own boundaries it rates as the last main did. Both roads.
TEST(OwnCriticalPureRun, AFeedWithMoreThanATraceSettlesNextToTheCriticalPoint) {
    TempFolder folder;
    for (const double P : {42.15, 42.25, 42.45}) {
        SCOPED_TRACE(P);
        std::string deck = pure_stream_deck(PROPANE, P, 120.0, 1, 8000.0, 15.0);
        EXPECT_TRUE(edit_line(deck, "302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"));
        EXPECT_TRUE(edit_line(deck, "402 1 1 2 3 17 -1.0",
                              "402 1 1 2 3 17 -0.99\n401 C    1 N-BUTANE\n402 1 2 2 3 18 -0.01"));
        Rated roads[2];
        rate_both_roads(folder, deck, roads);
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
    }
}


// Carbon dioxide with nitrogen at 73.0 bar (the trace test's bundle), shares either side of where
// a trace's boundaries stop moving onto the main component's own line: the move fades with the
// share, so the bubble and dew points go on smoothly through 0.01 % and 0.1 % (a switch there
// stepped them by the line's gap, 0.05 K, between two decks a hair apart). The steps across each
// edge stay within a tenth of that gap.
TEST(OwnCriticalPureRun, TheMoveOntoTheMainLineFadesWithTheTracesShare) {
    TempFolder folder;
    const auto boundaries = [&](double share, double& Tb, double& Td) {
        std::string deck = pure_stream_deck(CO2, 73.0, 60.0, 1, 6000.0, 5.0);
        EXPECT_TRUE(edit_line(deck, "302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"));
        const auto n = [](double v) { return std::to_string(v); };
        EXPECT_TRUE(edit_line(deck, "402 1 1 2 3 13 -1.0",
                              "402 1 1 2 3 13 -" + n(1.0 - share) + "\n401 C    1 TRACE\n402 1 2 2 3 5 -" + n(share)));
        folder.write("share.wyi", deck);
        const Result r = run({"run", folder.file("share.wyi"), "-q"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ScalarMap scalars;
        ArrayMap arrays;
        ASSERT_TRUE(read_case_file(folder.file("share.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
        Tb = result_value(scalars, "TempBubPtTS");
        Td = result_value(scalars, "TempDewPtTS");
    };
    for (const double edge : {1.0e-4, 1.0e-3}) {
        SCOPED_TRACE(edge);
        double Tb[2] = {0.0, 0.0}, Td[2] = {0.0, 0.0};
        boundaries(0.99 * edge, Tb[0], Td[0]);
        boundaries(1.01 * edge, Tb[1], Td[1]);
        if (testing::Test::HasFatalFailure()) return;
        ASSERT_GT(Tb[0], 0.0);
        EXPECT_NEAR(Tb[1], Tb[0], 0.005);
        EXPECT_NEAR(Td[1], Td[0], 0.005);
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
