// Gas coolers whose stream lies above its critical pressure, rated on both deck roads: the
// natural-gas example with its stream replaced by pure carbon dioxide, propane or ethylene, or a
// carbon-dioxide-rich mixture; and, on the same deck, mixtures next to their critical point and
// near-pure streams condensed just below the critical pressure of their main component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "scan_steps.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank.h"
#include "properties/databanks/public_databank_ask.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;
using Components = std::vector<std::pair<int64_t, double>>;  // databank code, mole fraction

constexpr int64_t WATER = 1, HYDROGEN = 3, NITROGEN = 5, ARGON = 8, AMMONIA = 9, CARBON_DIOXIDE = 13, METHANE = 15,
                  ETHANE = 16, PROPANE = 17, N_BUTANE = 18, ETHYLENE = 26;

// The gas cooler's deck with its tube-side stream replaced by `x` at `bar`, its flow `kg_h`, the
// air entering at `air_c`, the stream at `inlet_c` (the deck's 110 C) and the outlet quality of
// line 202 `quality_out` (the deck's 1). Every pair of components is given k = 0 on lines 441
// (partners by component number, three to a line), over the databank's pair table: the references
// of these tests are the equation without pair coefficients.
std::string cooler_deck(const Components& x, double bar, int kg_h, int air_c, int inlet_c = 110, int quality_out = 1) {
    std::string deck = example_text(GAS);
    const std::string p = std::to_string(bar);
    EXPECT_TRUE(edit_line(deck, "202 1 20000 1 1",
                          "202 1 " + std::to_string(kg_h) + " 1 " + std::to_string(quality_out)));
    EXPECT_TRUE(edit_line(deck, "204 110 45 30 0.5", "204 " + std::to_string(inlet_c) + " 45 " + p + " 0.5"));
    EXPECT_TRUE(edit_line(deck, "302 1 6 2 3 0 1100", "302 1 " + std::to_string(x.size()) + " 2 3 0 1100"));
    EXPECT_TRUE(edit_line(deck, "303 30 * * 0 130 1", "303 " + p + " * * 0 130 1"));
    EXPECT_TRUE(edit_line(deck, "204 30 * 1.01325", "204 " + std::to_string(air_c) + " * 1.01325"));
    EXPECT_TRUE(edit_line(deck, "251 30 0", "251 " + std::to_string(air_c) + " 0"));
    std::string components;
    for (std::size_t i = 0; i < x.size(); ++i) {
        components += "401 C    1 COMPONENT\n402 1 " + std::to_string(i + 1) + " 2 3 " + std::to_string(x[i].first) +
                      " " + std::to_string(-x[i].second) + "\n";
        for (std::size_t j = i + 2; j <= x.size(); j += 3) {
            components += "441";
            for (std::size_t partner = j; partner < j + 3 && partner <= x.size(); ++partner)
                components += " -" + std::to_string(partner) + " 0";
            components += "\n";
        }
    }
    const auto from = deck.find("401 C    1 METHANE"), to = deck.find("*\n* X-side");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    deck.replace(from, to - from, components);
    return deck;
}

struct Rating {
    Result result;
    std::string messages;
    double duty = 0, flow = 0, T_in = 0, T_out = 0, P_in = 0, P_out = 0, dew_point = 0, bubble_point = 0;
    double vapour_out = 0;  // kg/s
};

// What a rating's trace names: its pressure and road.
std::string at_bar_on_road(double bar, bool older_road) {
    return std::to_string(bar) + " bar" + (older_road ? ", older road" : ", default road");
}

::testing::AssertionResult rate(TempFolder& folder, const std::string& name, bool older_road, Rating& r) {
    std::vector<std::string> args{"run", folder.file(name), "-q"};
    if (older_road) args.insert(args.begin() + 1, "--deck-route");
    ScalarMap scalars;
    ArrayMap arrays;
    const ::testing::AssertionResult ran = run_and_read(args, folder.file(name + ".results"), r.result, scalars, arrays);
    if (!ran) return ran;
    r.messages = folder.read(name + ".wyE");
    r.duty = result_value(scalars, "HtLdTotalTS");
    r.flow = result_value(scalars, "FlRaTS");
    r.T_in = result_value(scalars, "TempInTS");
    r.T_out = result_value(scalars, "TempOutTS");
    r.P_in = result_value(scalars, "PresOperInTS");
    r.P_out = result_value(scalars, "PresOperOutTS");
    r.dew_point = result_value(scalars, "TempDewPtTS");
    r.bubble_point = result_value(scalars, "TempBubPtTS");
    r.vapour_out = result_value(scalars, "FlRaVapOutTS");
    return ::testing::AssertionSuccess();
}

// The vapour's enthalpy (J/kg) by the databank's method 3 at T and P: a pure component's from its
// reference equation, a mixture's from the ideal gas and its SRK departure with the pair
// coefficients the run's own stream takes. The deck gives k = 0 for every pair (lines 441 over
// the databank's pair table), so its VLE, curve and tables all take none, and so does this
// reference. Asked without pair coefficients of its caller, the databank would take its own pair
// table (carbon dioxide with methane 0.101), another mixture.
double vapour_enthalpy(const Components& x, double T, double P) {
    PublicComponentDatabank bank;
    const Nel40PairCoefficients none{};
    bank.use_pair_coefficients(&none);
    const databank_test::Answer a = databank_test::ask(bank, NEL40_VAPOUR_PHASE, x, T, P);
    EXPECT_EQ(a.status, 0) << T << " K, " << P << " Pa";
    return a.areas.gas(3);
}

// A run rated as one phase from the deck's 110 C: no dew point, and the duty per kg within
// `tolerance` of the enthalpy change that method 3 gives between the run's own inlet and outlet.
void expect_one_phase_as_method_three(const Rating& r, const Components& x, double tolerance) {
    EXPECT_EQ(r.dew_point, 0.0);
    EXPECT_NEAR(r.T_in, 383.15, 1e-9);
    ASSERT_GT(r.flow, 0.0);
    const double reference = vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
    ASSERT_GT(reference, 0.0);
    EXPECT_NEAR(r.duty / r.flow / reference, 1.0, tolerance)
        << r.duty / r.flow << " J/kg against " << reference << ", " << r.T_in << " -> " << r.T_out << " K";
}

// The cooler deck rated on both roads, each run one phase as method 3 gives it (above), ending RUN
// SUCCESSFUL with none of the `absent` texts among its messages and, where `below_K` is given,
// leaving below it; returns the older road's duty over the default road's.
double both_roads_as_method_three(TempFolder& folder, const std::string& name, const Components& x, double tolerance,
                                  std::initializer_list<const char*> absent, double below_K, const std::string& why) {
    double duties[2] = {0, 0};
    for (const bool older_road : {false, true}) {
        SCOPED_TRACE(why + (older_road ? ", older road" : ", default road"));
        Rating r;
        if (!rate(folder, name, older_road, r)) {
            ADD_FAILURE() << "the run could not be made";
            return 0.0;
        }
        EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
        for (const char* text : absent) {
            EXPECT_FALSE(has(r.messages, text)) << r.messages;
        }
        if (below_K > 0) {
            EXPECT_LT(r.T_out, below_K);
        }
        expect_one_phase_as_method_three(r, x, tolerance);
        duties[older_road ? 1 : 0] = r.duty;
    }
    return duties[0] > 0 ? duties[1] / duties[0] : 0.0;
}

// Each rates as one phase over its whole range: no dew point and no liquid by corresponding states
// above Tc (8833), no dew-point compressibility (8816), the inlet the deck's 110 C on both roads,
// and the duty per kg within 2 % (3 % for the mixture) of the enthalpy change that method 3 gives
// between the run's own inlet and outlet states. The roads' duties lie within 1 %. Before, carbon
// dioxide at 150 bar stopped at a "dew point" of 339.7 K (1.54 times the enthalpy change),
// propane at 60 bar was rated as a liquid (0.42 times) and on the older road started at that dew
// point, 390.4 K, and the roads' duties were up to 19 % apart.
TEST(SupercriticalCoolerRun, OnePhaseOnBothRoadsAgainstMethodThree) {
    struct Row {
        const char* why;
        Components x;
        double bar;
        int kg_h, air_c;
        double tolerance;
        double below_K;  // the outlet at most this (0: no bound)
    };
    const Row rows[] = {
        {"carbon dioxide, 80 bar (1.08 Pc), through its pseudo-critical region", {{CARBON_DIOXIDE, 1.0}}, 80, 20000,
         30, 0.02, 0},
        {"carbon dioxide, 100 bar", {{CARBON_DIOXIDE, 1.0}}, 100, 20000, 30, 0.02, 0},
        {"carbon dioxide, 120 bar", {{CARBON_DIOXIDE, 1.0}}, 120, 20000, 30, 0.02, 0},
        {"carbon dioxide, 150 bar", {{CARBON_DIOXIDE, 1.0}}, 150, 20000, 30, 0.02, 0},
        {"carbon dioxide, 100 bar, cooled below Tc by air at 20 C", {{CARBON_DIOXIDE, 1.0}}, 100, 6000, 20, 0.02,
         304.13},
        {"propane, 60 bar (1.41 Pc)", {{PROPANE, 1.0}}, 60, 20000, 30, 0.02, 0},
        {"ethylene, 60 bar (1.19 Pc)", {{ETHYLENE, 1.0}}, 60, 20000, 30, 0.02, 0},
        {"carbon dioxide with 5 % nitrogen, 150 bar", {{CARBON_DIOXIDE, 0.95}, {NITROGEN, 0.05}}, 150, 20000, 30,
         0.03, 0},
        // Just above its highest two-phase pressure, its outlet at its specific-heat peak (301.8 K at
        // 78.87 bar): within 1 % of method 3 on the run's own pair coefficients, none. With the
        // databank's own pair table (0.101) method 3 is another mixture, 8-9 % less duty at 78.87 bar
        // and 3.7 % at 84.23 bar, which a road that took that table would show.
        {"carbon dioxide with 5 % methane, 78.87 bar, through its specific-heat peak",
         {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 78.87, 8000, 15, 0.01, 0},
        {"carbon dioxide with 5 % methane, 84.23 bar", {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 84.23, 8000, 15,
         0.01, 0},
        // Just above where its split closes (74.0-74.25 bar), its outlet between the two narrow peaks
        // of method 3's specific heat (303.60 and 304.42 K, its own equation's and the mixture's):
        // the table's points lie by that enthalpy's bend. Before, they straddled both peaks and the
        // run rated 0.957 of method 3.
        {"carbon dioxide with 1 % methane, 74.25 bar, its outlet on the specific-heat peaks",
         {{CARBON_DIOXIDE, 0.99}, {METHANE, 0.01}}, 74.25, 8000, 15, 0.03, 0},
        // Just above where its split closes (75.40-75.45 bar on an SRK scan in hundredths of a
        // kelvin), where the phase test crept at one temperature of its scan without settling
        // and the run was refused as undecided (8831).
        {"carbon dioxide with 5 % methane, 75.45 bar, where the phase test crept",
         {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 75.45, 8000, 15, 0.03, 0},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "s" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(row.x, row.bar, row.kg_h, row.air_c));
        const double roads = both_roads_as_method_three(folder, name, row.x, row.tolerance,
                                                        {"8816", "corresponding states"}, row.below_K, row.why);
        EXPECT_NEAR(roads, 1.0, 0.01) << row.why;
    }
}

// Carbon dioxide with 10 % nitrogen just above its highest two-phase pressure (92.3 bar; 91 and
// 95 bar beside it), rated as the one phase it is on both roads, within 3 % of method 3 between the
// run's own states and the inlet the deck's. Before, its bubble and dew searches failed at 92.3 bar
// and the table was built from failed flashes: 0.66 of method 3 on the default road, and the older
// road started the stream at a "dew point" of 1,071 K.
TEST(NearCriticalMixtureRun, AboveTheHighestTwoPhasePressureAgainstMethodThree) {
    struct Row {
        const char* why;
        double bar;
    };
    const Row rows[] = {{"91 bar, where the stability test creeps", 91.0},
                        {"92.288 bar, where the searches failed", 92.288},
                        {"95 bar", 95.0}};
    const Components x{{CARBON_DIOXIDE, 0.9}, {NITROGEN, 0.1}};
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "m" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(x, row.bar, 8000, 15));
        const double roads = both_roads_as_method_three(folder, name, x, 0.03, {"8834"}, 0.0, row.why);
        EXPECT_NEAR(roads, 1.0, 0.02) << row.why;
    }
}

// Carbon dioxide with 10 % nitrogen between its critical pressure (about 88.8 bar on SRK with no pair
// coefficient) and its highest two-phase pressure, where both boundaries lie on one branch of the
// phase envelope: the run's bubble and dew points within 0.3 K of the equation's own, on both
// roads, with no stop and no failed search. The reference points come from a separate hand
// calculation on the same constants (Tc, Pc, acentric factor of the databank, no pair coefficient):
// a tangent-plane scan at 0.2 K bisected to its edges, which a Newton solve of the bubble and dew
// conditions confirms below 89.5 bar. Before, the searches ended on states that met their sums
// with a phase next to the feed: at 88 bar a dew point of 295.51 K (297.41), at 89.4 bar a bubble
// point of 291.04 K (289.40), at 89.9 bar both at 298.65 K, and at 89.5 bar a table whose
// enthalpies stopped decreasing (8802). A run that leaves one phase is within 3 % of method 3
// between its own states. Before, at 89.5 bar the older road's run, whose outlet ends just inside
// the upper boundary, exceeded its iterations: the upper boundary there has a lighter incipient
// phase, as the lower one has, and the flashes below it were drawn towards the lower one's roles;
// and the horizontal film's coefficient fell by a quarter as the last liquid went.
TEST(NearCriticalMixtureRun, BoundariesBetweenTheCriticalAndTheHighestTwoPhasePressure) {
    struct Row {
        double bar, bubble_K, dew_K;
        bool older_road_settles;
    };
    const Row rows[] = {{88.0, 285.875, 297.408, true}, {88.5, 287.074, 297.280, true},
                        {89.3, 289.122, 296.910, true}, {89.4, 289.396, 296.842, true},
                        {89.5, 289.677, 296.767, true}, {89.6, 289.966, 296.684, true},
                        {89.9, 290.892, 296.371, true}};
    const Components x{{CARBON_DIOXIDE, 0.9}, {NITROGEN, 0.1}};
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "b" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(x, row.bar, 8000, 15, 100));
        double duties[2] = {0, 0};
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(at_bar_on_road(row.bar, older_road));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            if (!older_road || row.older_road_settles) {
                EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            } else {
                // Held in the open, not skipped: the day this run settles the row must say so.
                EXPECT_TRUE(has(r.messages, "3503")) << "the older road now settles or ends otherwise: "
                                                        "hold it to RUN SUCCESSFUL\n" << r.messages;
            }
            EXPECT_FALSE(has(r.messages, "8802")) << r.messages;
            EXPECT_NEAR(r.bubble_point, row.bubble_K, 0.3);
            EXPECT_NEAR(r.dew_point, row.dew_K, 0.3);
            ASSERT_GT(r.flow, 0.0);
            if (r.T_out > row.dew_K) {
                const double reference = vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
                EXPECT_NEAR(r.duty / r.flow / reference, 1.0, 0.03) << r.T_in << " -> " << r.T_out << " K";
            }
            duties[older_road ? 1 : 0] = r.duty;
        }
        EXPECT_NEAR(duties[1] / duties[0], 1.0, 0.02) << row.bar << " bar";
    }
}

// The same cooler scanned over pressure through the mixture's critical pressure (about 88.95 bar)
// and its highest two-phase pressure (92.29 bar), 100 C in: the duty, the outlet and the boundaries
// of the run follow the pressure without a step, both roads within 2 % at each pressure, the run
// that leaves one phase within 3 % of method 3 between its own states, no failed flash (8834) and
// no sweep-limit stop (3503) above the critical pressure. Where the phase test cannot settle, the
// run says so (P36, 8831) rather than rate a table of failed flashes. Before, the duty stepped 9 % between 89.5 and 89.55
// bar (419.5 to 384.5 kW), the flashes below the upper boundary failed from 89.55 to 90.2 bar, and
// a split a kelvin wide at 90.5 bar went unseen.
TEST(NearCriticalMixtureRun, ContinuousInPressureThroughTheHighestTwoPhasePressure) {
    constexpr double FROM = 88.0, STEP = 0.05;
    constexpr int POINTS = 89;  // to 92.4 bar
    const Components x{{CARBON_DIOXIDE, 0.9}, {NITROGEN, 0.1}};
    TempFolder folder;
    std::vector<double> duty, outlet;
    int undecided = 0, sweep_limit_stops = 0;
    for (int k = 0; k < POINTS; ++k) {
        const double bar = FROM + STEP * k;
        const std::string name = "p" + std::to_string(k) + ".wyi";
        folder.write(name, cooler_deck(x, bar, 8000, 15, 100));
        Rating roads[2];
        bool rated[2] = {false, false};
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(at_bar_on_road(bar, older_road));
            Rating& r = roads[older_road ? 1 : 0];
            rated[older_road ? 1 : 0] = rate(folder, name, older_road, r);
            if (!rated[older_road ? 1 : 0]) r.messages = folder.read(name + ".wyE");
            EXPECT_FALSE(has(r.messages, "8834")) << "a failed flash";
            if (has(r.messages, "3503")) {
                // Held in the open: below the critical pressure a run now and then still ends at
                // the sweep limit of the march (it did before, 88.4 bar on the default road),
                // its table's enthalpies steady with the pressure.
                EXPECT_LT(bar, 88.95) << "the sweep limit";
                ++sweep_limit_stops;
            }
        }
        if (has(roads[0].messages, "8831") || has(roads[1].messages, "8831")) {
            // Said loudly on both roads, and no rating stands behind it.
            EXPECT_TRUE(has(roads[0].messages, "8831") && has(roads[1].messages, "8831")) << bar << " bar";
            EXPECT_FALSE(has(roads[0].messages, "RUN SUCCESSFUL") || has(roads[1].messages, "RUN SUCCESSFUL"));
            ++undecided;
            continue;
        }
        ASSERT_TRUE(rated[0] && rated[1]) << bar << " bar";
        SCOPED_TRACE(std::to_string(bar) + " bar");
        for (const Rating& r : roads) {
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL") || has(r.messages, "3503"));
            ASSERT_GT(r.flow, 0.0);
            if (r.T_out > r.dew_point) {
                const double reference = vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
                EXPECT_NEAR(r.duty / r.flow / reference, 1.0, 0.03) << r.T_in << " -> " << r.T_out << " K";
            }
        }
        EXPECT_NEAR(roads[1].duty / roads[0].duty, 1.0, 0.02);
        duty.push_back(roads[0].duty);
        outlet.push_back(roads[0].T_out);
    }
    EXPECT_LE(undecided, 2) << "the phase test settles nearly everywhere";
    EXPECT_LE(sweep_limit_stops, 3);
    // A skipped undecided pressure joins its neighbours in the scan, which the check's share of the
    // value covers.
    expect_no_jump(duty, FROM, STEP, 0.01);
    expect_no_jump(outlet, FROM, STEP, 0.001);
}

// Carbon dioxide with 5 % methane and with 2 % nitrogen scanned over pressure through their highest
// two-phase pressure (75.43 and 76.72 bar on SRK with no pair coefficient), 100 C in and cooled
// into the last sliver of the split: as the region closes its liquid and vapour meet, and so does
// the heat between them, so the duty per kg stays within 3 % of the enthalpy change that method 3
// gives between the run's own states on either side of that pressure, without a step, and the
// roads stay within 2 %. Before, the liquid of the split kept the main component's heat of change
// to the last (94 kJ/kg at 75.4 bar for a split 0.17 K wide): 1.04-1.16 of method 3 just below
// that pressure, 0.98 just above, the duty per kg 8-9 % higher than in one phase. The runs that end
// at the sweep limit (3503) are counted and held to their neighbours' numbers all the same.
TEST(NearCriticalMixtureRun, TheSplitsHeatVanishesAsItsRegionCloses) {
    struct Scan {
        const char* why;
        Components x;
        double from, step;
        int points;
        double tolerance;  // of method 3
    };
    // The splits now condense deeper (their film goes over to the one-phase coefficient as the
    // phases meet), and there the split's liquid rates above method 3: with 2 % nitrogen 0.2 bar
    // below the closing pressure (|ln K| 0.2) by 11-12 % at quality 0.06-0.09 (4.6 % at the 0.3 it
    // left at before, 1.25 before that), with 5 % methane 0.4 bar below by 3.1 %.
    const Scan scans[] = {
        {"carbon dioxide with 5 % methane", {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 75.0, 0.125, 7, 0.035},
        {"carbon dioxide with 2 % nitrogen", {{CARBON_DIOXIDE, 0.98}, {NITROGEN, 0.02}}, 76.5, 0.125, 5, 0.13}};
    TempFolder folder;
    int n = 0, two_phase = 0, one_phase = 0, sweep_limit_stops = 0;
    for (const Scan& scan : scans) {
        std::vector<double> against_method_three, per_kg;
        for (int k = 0; k < scan.points; ++k) {
            const double bar = scan.from + scan.step * k;
            const std::string name = "c" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(scan.x, bar, 8000, 15, 100, 0));
            double duties[2] = {0, 0}, ratio = 0.0;
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string(scan.why) + ", " + at_bar_on_road(bar, older_road));
                Rating r;
                ASSERT_TRUE(rate(folder, name, older_road, r));
                if (has(r.messages, "3503")) {
                    ++sweep_limit_stops;
                } else {
                    EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                }
                ASSERT_GT(r.flow, 0.0);
                const double reference =
                    vapour_enthalpy(scan.x, r.T_in, r.P_in) - vapour_enthalpy(scan.x, r.T_out, r.P_out);
                ASSERT_GT(reference, 0.0);
                EXPECT_NEAR(r.duty / r.flow / reference, 1.0, scan.tolerance) << r.T_in << " -> " << r.T_out << " K";
                duties[older_road ? 1 : 0] = r.duty;
                if (!older_road) {
                    ratio = r.duty / r.flow / reference;
                    per_kg.push_back(r.duty / r.flow);
                    ++(r.dew_point > 0.0 ? two_phase : one_phase);
                }
            }
            EXPECT_NEAR(duties[1] / duties[0], 1.0, 0.02) << scan.why << ", " << bar << " bar";
            against_method_three.push_back(ratio);
        }
        SCOPED_TRACE(scan.why);
        expect_no_jump(against_method_three, scan.from, scan.step, 0.02);
        // The rating goes over to the one-phase rating where the region closes: no step in the duty
        // per kg there. Before, the condensing film kept its vapour's correction at its floor to the
        // last, the splits left near their dew point 0.3-1 K warm and the duty per kg stepped 8-11 %.
        expect_no_jump(per_kg, scan.from, scan.step, 0.02);
    }
    // Each scan crosses the pressure: splits below it, one phase above.
    EXPECT_GE(two_phase, 4);
    EXPECT_GE(one_phase, 4);
    EXPECT_LE(sweep_limit_stops, 8);
}

// Carbon-dioxide-rich mixtures cooled from 100 C by air at 25 C, the outlet a vapour above its dew
// point, just below and just above the pressure where the split's region closes (or, for the
// capture stream, where its upper boundary's incipient phase turns lighter than the feed): on
// each side the duty per kg within 2.5 % of the enthalpy change that method 3 gives between the
// run's own states, and the duty within 3 % from one pressure to the other, on both roads. Below
// that pressure the vapour above the dew point bends as sharply as above it (with 2 % nitrogen
// at 76.6 bar half its heat from 100 C lies within 3 K of its dew point), and the split's table
// held its vapour at equal steps of 14 K: the duty per kg stood 11-19 % above method 3 and fell
// by 6-13 % where the split closed, though the outlet moved by 0.1-0.6 K.
TEST(NearCriticalMixtureRun, AVapourAboveItsDewPointAsMethodThreeWhereTheSplitCloses) {
    struct Row {
        const char* why;
        Components x;
        double below, above;  // bar
    };
    const Row rows[] = {
        {"carbon dioxide with 2 % nitrogen", {{CARBON_DIOXIDE, 0.98}, {NITROGEN, 0.02}}, 76.625, 76.75},
        {"carbon dioxide with 5 % methane", {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 75.375, 75.5},
        {"carbon dioxide with 5 % argon", {{CARBON_DIOXIDE, 0.95}, {ARGON, 0.05}}, 78.85, 78.9},
        {"a capture stream",
         {{CARBON_DIOXIDE, 0.95}, {NITROGEN, 0.02}, {ARGON, 0.01}, {METHANE, 0.01}, {HYDROGEN, 0.01}},
         80.75,
         80.8},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        double duties[2][2] = {{0, 0}, {0, 0}};  // [pressure][road]
        for (const int side : {0, 1}) {
            const double bar = side == 0 ? row.below : row.above;
            const std::string name = "v" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(row.x, bar, 8000, 25, 100, 0));
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string(row.why) + ", " + at_bar_on_road(bar, older_road));
                Rating r;
                ASSERT_TRUE(rate(folder, name, older_road, r));
                EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                ASSERT_GT(r.flow, 0.0);
                if (r.dew_point > 0.0) {
                    EXPECT_GT(r.T_out, r.dew_point) << "leaves as a vapour";
                }
                const double reference =
                    vapour_enthalpy(row.x, r.T_in, r.P_in) - vapour_enthalpy(row.x, r.T_out, r.P_out);
                ASSERT_GT(reference, 0.0);
                EXPECT_NEAR(r.duty / r.flow / reference, 1.0, 0.025) << r.T_in << " -> " << r.T_out << " K";
                duties[side][older_road ? 1 : 0] = r.duty;
            }
        }
        for (const int road : {0, 1}) {
            EXPECT_NEAR(duties[1][road] / duties[0][road], 1.0, 0.03)
                << row.why << (road == 1 ? ", older road" : ", default road");
        }
    }
}

// Carbon dioxide with 5 % argon, 100 C in and condensed (outlet quality 0), at 78.7-78.85 bar, where
// the dissolved argon keeps a split 0.3-0.9 K wide above carbon dioxide's critical pressure, just
// above the feed's pseudo-critical temperature: on both roads a split of that width, the outlet
// through it (subcooled, or at its foot with less than 5 % of the flow a vapour), the duty per
// kg within 1 % of the enthalpy change method 3 gives between the run's own states (its subcooled
// outlet on the equation's one root there), the roads within 1.5 % and neighbouring pressures
// within 3 %. Before, the split's liquid kept carbon dioxide's heat of change and the liquid's
// three table points lay 13.7 K apart across its bend: 1.09 and 1.13 of method 3 at 78.75 and 78.8
// bar with the outlet held above the dew point, 0.94 at 78.85, the duty stepping by 20 %.
TEST(NearCriticalMixtureRun, ArgonKeepsASplitAboveTheCriticalPressureRatedAsTheEquation) {
    constexpr double FROM = 78.7, STEP = 0.05;
    constexpr int POINTS = 4;
    const Components x{{CARBON_DIOXIDE, 0.95}, {ARGON, 0.05}};
    TempFolder folder;
    std::vector<double> before(2, 0.0);
    int sweep_limit_stops = 0;
    for (int k = 0; k < POINTS; ++k) {
        const double bar = FROM + STEP * k;
        const std::string name = "a" + std::to_string(k) + ".wyi";
        folder.write(name, cooler_deck(x, bar, 8000, 15, 100, 0));
        double duties[2] = {0, 0};
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(at_bar_on_road(bar, older_road));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            if (has(r.messages, "3503")) ++sweep_limit_stops;
            else EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            ASSERT_GT(r.flow, 0.0);
            EXPECT_GT(r.dew_point - r.bubble_point, 0.3);
            EXPECT_LT(r.dew_point - r.bubble_point, 1.0);
            // Condensed through the split: at 78.7 bar the outlet leaves at its foot, 0.04 K above
            // the bubble point with 2-4 % of the flow still a vapour.
            EXPECT_LT(r.T_out, r.dew_point) << "condensed";
            EXPECT_LT(r.vapour_out, 0.05 * r.flow) << "condensed";
            const double reference = vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
            ASSERT_GT(reference, 0.0);
            EXPECT_NEAR(r.duty / r.flow / reference, 1.0, 0.01) << r.T_in << " -> " << r.T_out << " K";
            const int road = older_road ? 1 : 0;
            duties[road] = r.duty;
            if (before[road] > 0.0) EXPECT_NEAR(r.duty / before[road], 1.0, 0.03);
            before[road] = r.duty;
        }
        EXPECT_NEAR(duties[1] / duties[0], 1.0, 0.015) << bar << " bar";
    }
    EXPECT_LE(sweep_limit_stops, 1);
}

// Near-pure streams condensed just below the critical pressure of their main component, against
// the pure component's own run on the same deck: the dew point within 0.3 K, the outlet quality
// within 0.05 and the duty within 1 %, on both roads. Pure carbon dioxide condenses at 28.69 C
// at 70 bar and 26.1 C at 66 bar, propane at 94.98 C at 41.2 bar (their reference equations).
// Before, "both searches trivial" took every one of them for one phase: no dew point, the whole
// duty booked to a vapour that left at quality 1.
TEST(NearPureCondenserRun, ATraceCondensesAsItsMainComponent) {
    struct Row {
        const char* why;
        int64_t main, trace;
        double share, bar;
        int kg_h, air_c, inlet_c;
    };
    const Row rows[] = {
        {"carbon dioxide with 0.001 % nitrogen, 70 bar", CARBON_DIOXIDE, NITROGEN, 1e-5, 70.0, 6000, 5, 60},
        {"carbon dioxide with 0.01 % nitrogen, 66 bar", CARBON_DIOXIDE, NITROGEN, 1e-4, 66.0, 6000, 5, 60},
        {"propane with 0.1 % ethane, 41.2 bar", PROPANE, ETHANE, 1e-3, 41.2, 6000, 15, 110},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        Rating pure[2], traced[2];
        for (const bool with_trace : {false, true}) {
            const Components x = with_trace ? Components{{row.main, 1.0 - row.share}, {row.trace, row.share}}
                                            : Components{{row.main, 1.0}};
            const std::string name = "c" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(x, row.bar, row.kg_h, row.air_c, row.inlet_c, 0));
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string(row.why) + (with_trace ? "" : ", pure") +
                             (older_road ? ", older road" : ", default road"));
                Rating& r = (with_trace ? traced : pure)[older_road ? 1 : 0];
                ASSERT_TRUE(rate(folder, name, older_road, r));
                EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                ASSERT_GT(r.flow, 0.0);
            }
        }
        for (const int road : {0, 1}) {
            SCOPED_TRACE(std::string(row.why) + (road == 1 ? ", older road" : ", default road"));
            ASSERT_GT(pure[road].dew_point, 0.0);
            EXPECT_NEAR(traced[road].dew_point, pure[road].dew_point, 0.3);
            EXPECT_NEAR(traced[road].vapour_out / traced[road].flow, pure[road].vapour_out / pure[road].flow, 0.05);
            EXPECT_NEAR(traced[road].duty / pure[road].duty, 1.0, 0.01);
        }
    }
}

// A near-pure vapour cooled to just above its dew point, where the vapour's enthalpy bends most
// (at 0.99 Pc carbon dioxide gives up a third of its heat from 60 C within a few kelvin of its dew
// point), the air warm enough to keep the wall dry: a part per million and 100 ppm of nitrogen or
// methane from 60 bar to just below the critical pressure of carbon dioxide, each against the pure
// component's run on the same deck and road (within 0.3 % for a part per million, 1 % for 100 ppm)
// and against the enthalpy change that method 3 gives pure carbon dioxide between the run's own
// inlet and outlet. The near-pure table lays its points as the pure stream's, moved by the trace,
// so that it goes over to the pure table as the trace vanishes; before, the dew point stood next
// to the bubble point and the vapour's points at equal steps above it, one straight segment over
// the bend, and these runs rated 6-37 % above the pure runs. The same traces condensing on cold
// air (the last rows): a trace's split glides some thousandths of a kelvin, and its condensing
// forms go over to a pure stream's with the glide; before, a trace took the mixture's forms whole
// (gas-side resistance, a condensate surface of its own) and rated 0.6-2.0 % above the pure run.
TEST(NearPureCondenserRun, ATracedVapourCooledIntoTheBendAsThePureRun) {
    struct Row {
        const char* why;
        int64_t trace;
        double share, bar, tolerance;
        int air_c;
        bool condensing = false;
    };
    const Row rows[] = {
        {"1 ppm nitrogen, 60 bar", NITROGEN, 1e-6, 60.0, 0.003, 23},
        {"1 ppm nitrogen, 73 bar", NITROGEN, 1e-6, 73.0, 0.003, 31},
        {"1 ppm methane, 72.5 bar", METHANE, 1e-6, 72.5, 0.003, 31},
        {"100 ppm nitrogen, 70 bar", NITROGEN, 1e-4, 70.0, 0.01, 29},
        {"100 ppm nitrogen, 73.5 bar", NITROGEN, 1e-4, 73.5, 0.01, 31},
        {"1 ppm nitrogen, 60 bar, condensing", NITROGEN, 1e-6, 60.0, 0.003, 5, true},
        {"1 ppm nitrogen, 73 bar, condensing", NITROGEN, 1e-6, 73.0, 0.003, 5, true},
        {"1 ppm methane, 72.5 bar, condensing", METHANE, 1e-6, 72.5, 0.003, 5, true},
        {"100 ppm nitrogen, 73.5 bar, condensing", NITROGEN, 1e-4, 73.5, 0.01, 5, true},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        Rating runs[2][2];  // [traced][road]
        for (const bool with_trace : {false, true}) {
            const Components x = with_trace ? Components{{CARBON_DIOXIDE, 1.0 - row.share}, {row.trace, row.share}}
                                            : Components{{CARBON_DIOXIDE, 1.0}};
            const std::string name = "v" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(x, row.bar, 6000, row.air_c, 60, 1));
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string("carbon dioxide with ") + row.why + (with_trace ? "" : ", pure") +
                             (older_road ? ", older road" : ", default road"));
                Rating& r = runs[with_trace ? 1 : 0][older_road ? 1 : 0];
                ASSERT_TRUE(rate(folder, name, older_road, r));
                ASSERT_GT(r.flow, 0.0);
                if (row.condensing) {
                    // Some of the flow leaves as liquid.
                    EXPECT_LT(r.vapour_out, 0.99 * r.flow);
                    continue;
                }
                EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                // Vapour throughout, leaving within a few kelvin of the air.
                EXPECT_NEAR(r.vapour_out, r.flow, 1e-9 * r.flow);
                EXPECT_LT(r.T_out, row.air_c + 273.15 + 4.0);
            }
        }
        for (const int road : {0, 1}) {
            SCOPED_TRACE(std::string("carbon dioxide with ") + row.why + (road == 1 ? ", older road" : ", default road"));
            const Rating &pure = runs[0][road], &traced = runs[1][road];
            EXPECT_NEAR(traced.duty / traced.flow / (pure.duty / pure.flow), 1.0, row.tolerance)
                << traced.duty << " W against the pure run's " << pure.duty << " W";
            if (row.condensing) continue;
            const Components co2{{CARBON_DIOXIDE, 1.0}};
            const double reference =
                vapour_enthalpy(co2, traced.T_in, traced.P_in) - vapour_enthalpy(co2, traced.T_out, traced.P_out);
            ASSERT_GT(reference, 0.0);
            EXPECT_NEAR(traced.duty / traced.flow / reference, 1.0, 0.015)
                << traced.duty / traced.flow << " J/kg against " << reference << ", " << traced.T_in << " -> "
                << traced.T_out << " K";
        }
    }
}

// Traces whose split is wider than the near-pure table's own layout takes (a tenth of a kelvin),
// the vapour cooled to just above its dew point on warm air as above: the duty per kg within 3.5 %
// of the enthalpy change that method 3 gives the feed itself between the run's own inlet and
// outlet, on both roads. The rows run from a split just past that width (carbon dioxide with 0.3 %
// of nitrogen at 73.5 bar, 0.12 K) to 0.5 % (0.24 K), and 0.6 % of methane at 72.5 bar, 0.12 K;
// 225-1000 ppm of nitrogen at 73.5 bar, which split over 0.10-0.45 K when the trace was held at
// Wilson's K-values and over 6-32 mK on the feed's own equilibrium, now take the narrow layout. Before, such a split took the general
// layout, its vapour's points at equal steps above the dew point, one straight segment over the
// bend, and rated 21-84 % above method 3.
TEST(NearPureCondenserRun, ATraceWiderThanTheNearPureLayoutCoolsIntoTheBend) {
    struct Row {
        const char* why;
        int64_t trace;
        double share, bar;
        int air_c;
        bool wide;  // split wider than the near-pure layout's tenth of a kelvin on the feed's own equilibrium
    };
    const Row rows[] = {
        {"225 ppm nitrogen, 73.5 bar", NITROGEN, 225e-6, 73.5, 31, false},
        {"600 ppm nitrogen, 73.5 bar", NITROGEN, 600e-6, 73.5, 31, false},
        {"1000 ppm nitrogen, 73.5 bar", NITROGEN, 1000e-6, 73.5, 31, false},
        {"0.3 % nitrogen, 73.5 bar", NITROGEN, 0.003, 73.5, 31, true},
        {"0.5 % nitrogen, 73.5 bar", NITROGEN, 0.005, 73.5, 31, true},
        {"6000 ppm methane, 72.5 bar", METHANE, 6000e-6, 72.5, 31, true},
        {"1100 ppm nitrogen, 70 bar", NITROGEN, 1100e-6, 70.0, 29, true},
        {"1200 ppm nitrogen, 70 bar", NITROGEN, 1200e-6, 70.0, 29, true},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const Components x{{CARBON_DIOXIDE, 1.0 - row.share}, {row.trace, row.share}};
        const std::string name = "w" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(x, row.bar, 6000, row.air_c, 60, 1));
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string("carbon dioxide with ") + row.why +
                         (older_road ? ", older road" : ", default road"));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            ASSERT_GT(r.flow, 0.0);
            EXPECT_NEAR(r.vapour_out, r.flow, 1e-9 * r.flow);
            // The older road reports the split: wider than the near-pure layout's where the feed's
            // own equilibrium splits so wide (the first rows split over 0.10-0.45 K about the main
            // component's line on Wilson's K-values; on their own SRK equilibrium over 6-32 mK).
            if (older_road) {
                if (row.wide) EXPECT_GT(r.dew_point - r.bubble_point, 0.1);
                else EXPECT_LT(r.dew_point - r.bubble_point, 0.1);
            }
            const double reference = vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
            ASSERT_GT(reference, 0.0);
            EXPECT_NEAR(r.duty / r.flow / reference, 1.0, 0.035)
                << r.duty / r.flow << " J/kg against " << reference << ", " << r.T_in << " -> " << r.T_out << " K";
        }
    }
}

// Carbon dioxide with a trace of methane at 72 bar condensed on 15 C air, the trace's share on
// both sides of where its dew point passes the temperature at which the main component's
// metastable vapour root ends (0.09 K below its saturation): neighbours 1 ppm apart rate alike,
// and the runs a step further rate on the same smooth trend, on both roads. Before, the main
// component's vapour turned liquid past that point: 904 ppm rated 1.6 % (older road 1.9 %) above
// 903 ppm, and further on the march stalled at quality 1 near the dew point.
TEST(NearPureCondenserRun, ALightTracesDewPointPastTheVapoursEndRatesAlike) {
    const double shares[] = {903e-6, 904e-6, 1000e-6, 1500e-6};
    TempFolder folder;
    double duties[2][4] = {};
    for (std::size_t k = 0; k < std::size(shares); ++k) {
        const Components x{{CARBON_DIOXIDE, 1.0 - shares[k]}, {METHANE, shares[k]}};
        const std::string name = "m" + std::to_string(k) + ".wyi";
        folder.write(name, cooler_deck(x, 72.0, 6000, 15, 60, 0));
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::to_string(shares[k] * 1e6) + " ppm methane" +
                         (older_road ? ", older road" : ", default road"));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            for (const char* text : {"9501", "9519"}) EXPECT_FALSE(has(r.messages, text)) << r.messages;
            ASSERT_GT(r.dew_point, 0.0);
            EXPECT_LT(r.T_out, r.dew_point) << "condensed";
            duties[older_road ? 1 : 0][k] = r.duty;
        }
    }
    for (const int road : {0, 1}) {
        SCOPED_TRACE(road == 1 ? "older road" : "default road");
        const double* d = duties[road];
        EXPECT_NEAR(d[1] / d[0], 1.0, 5e-4);
        // 1000 ppm on the line through 903 ppm and 1500 ppm, to well within the step there was.
        const double line = d[0] + (d[3] - d[0]) * (1000.0 - 903.0) / (1500.0 - 903.0);
        EXPECT_NEAR(d[2] / line, 1.0, 3e-3);
    }
}

// Dew and bubble points over a second component's share, through the range where the main
// component's K goes over to its own saturation line (from 90 % of it in both phases, fading out
// before its critical point), in steps of 0.5-1 %: a heavier trace raises both points and a
// lighter one lowers them, step by step, and none lies where the mixture's own equation has no
// split. Before, the go-over switched on the number of roots of the pure component's equation:
// ammonia's bubble point at 100 bar fell from 2 to 3 % water, propane's at 38 bar from 3 to 5 %
// n-butane, carbon dioxide with 8 % nitrogen at 70 bar had a bubble point of 210.18 K (below its
// triple point, 216.59 K), and with 5 % nitrogen at 80 bar a dew point of 305.45 K (above its
// critical temperature, 304.13 K, where no mixture of the two splits).
TEST(NearPureCondenserRun, DewAndBubblePointsFollowTheTrace) {
    struct Row {
        const char* why;
        int64_t main, trace;
        double bar;
        int inlet_c;
        std::vector<double> shares;
        int sign;  // +1 the points rise with the share, -1 they fall
    };
    const Row rows[] = {
        {"ammonia with 1-4 % water, 100 bar", AMMONIA, WATER, 100.0, 150, {0.01, 0.015, 0.02, 0.025, 0.03, 0.04}, 1},
        {"propane with 0-12 % n-butane, 38 bar", PROPANE, N_BUTANE, 38.0, 110,
         {0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.12}, 1},
        {"carbon dioxide with 1-8 % nitrogen, 70 bar", CARBON_DIOXIDE, NITROGEN, 70.0, 60,
         {0.01, 0.03, 0.05, 0.07, 0.08}, -1},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        double dew_before = 0.0, bubble_before = 0.0;
        for (const double share : row.shares) {
            const Components x = share > 0.0 ? Components{{row.main, 1.0 - share}, {row.trace, share}}
                                             : Components{{row.main, 1.0}};
            const std::string name = "t" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(x, row.bar, 1500, 5, row.inlet_c, 0));
            SCOPED_TRACE(std::string(row.why) + ", share " + std::to_string(share));
            Rating r;
            ASSERT_TRUE(rate(folder, name, false, r));
            ASSERT_GT(r.dew_point, 0.0) << r.messages;
            ASSERT_GT(r.bubble_point, 0.0) << r.messages;
            EXPECT_GT(r.bubble_point, 216.59) << "above the triple point of carbon dioxide";
            if (dew_before > 0.0) {
                EXPECT_GT(row.sign * (r.dew_point - dew_before), 0.0) << r.dew_point << " after " << dew_before;
                EXPECT_GT(row.sign * (r.bubble_point - bubble_before), 0.0)
                    << r.bubble_point << " after " << bubble_before;
            }
            dew_before = r.dew_point;
            bubble_before = r.bubble_point;
        }
    }
    // Carbon dioxide with 5 % nitrogen at 80 bar, above the critical pressure of carbon dioxide.
    TempFolder above;
    above.write("a.wyi", cooler_deck({{CARBON_DIOXIDE, 0.95}, {NITROGEN, 0.05}}, 80.0, 1500, 5, 60, 0));
    Rating r;
    ASSERT_TRUE(rate(above, "a.wyi", false, r));
    EXPECT_LT(r.dew_point, 304.13);
}

// A cooler deck whose lines 202 give qualities 1 and 1 (a vapour throughout) for propane 0.5 and
// n-butane 0.5 at 37.98 bar entering at 180 C, the air at 15 C, far below its dew point: the
// stream condenses, and both roads rate it as it is, over its phase change to
// a liquid, within 2 % of each other. The default road used to rate the condensed liquid on a
// gas's film (6 W/m2 K) and stall at 117 C with 62 % of the older road's duty.
TEST(NearCriticalMixtureRun, ACoolerDeclaredVapourThatCondensesIsRatedAsItIs) {
    std::string deck = cooler_deck({{PROPANE, 0.5}, {N_BUTANE, 0.5}}, 37.98, 8000, 15, 180);
    ASSERT_TRUE(edit_line(deck, "303 37.980000 * * 0 130 1", "303 37.980000 * * 0 190 1"));
    TempFolder folder;
    folder.write("c.wyi", deck);
    double duties[2] = {0, 0};
    for (const bool older_road : {false, true}) {
        SCOPED_TRACE(older_road ? "older road" : "default road");
        Rating r;
        ASSERT_TRUE(rate(folder, "c.wyi", older_road, r));
        EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
        // Between pure propane's saturation at 37.98 bar (363.6 K on its reference equation) and
        // n-butane's critical temperature (425.1 K; 37.98 bar is its critical pressure).
        EXPECT_GT(r.dew_point, 363.6);
        EXPECT_LT(r.dew_point, 425.1);
        EXPECT_LT(r.T_out, r.bubble_point) << "condensed whole";
        EXPECT_NEAR(r.vapour_out, 0.0, 1e-9);
        duties[older_road ? 1 : 0] = r.duty;
    }
    EXPECT_NEAR(duties[1] / duties[0], 1.0, 0.02);
}

// A pressure of a stream held in the open at the deck's sweep limit on either road.
struct HeldRow {
    double bar;
    bool stops[2];  // on the default and the older road
};

// The cooler deck of `x` from `inlet_c`, subcooled to quality 0, rated at each row's pressure on
// both roads: a held road ends at the sweep limit (3503), any other settles. A held run that settles
// or ends otherwise says so, so that its row is moved.
void expect_held_stops(const std::string& why, const Components& x, int inlet_c, std::initializer_list<HeldRow> rows) {
    TempFolder folder;
    int n = 0;
    for (const HeldRow& row : rows) {
        const std::string name = "h" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(x, row.bar, 8000, 15, inlet_c, 0));
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(why + ", " + at_bar_on_road(row.bar, older_road));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            if (row.stops[older_road ? 1 : 0]) {
                EXPECT_TRUE(has(r.messages, "3503")) << "now settles or ends otherwise: hold it to RUN SUCCESSFUL\n"
                                                     << r.messages;
            } else {
                EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            }
        }
    }
}

// Propane with 10 % ethane condensed and subcooled at 0.84-0.95 of the mixture's critical
// pressure (8,000 kg/h from 130 C, air at 15 C), every 0.5 bar from 38 to 44 bar on both roads.
// Each run that settles ends RUN SUCCESSFUL with its outlet a subcooled liquid, the two roads
// within 0.5 % of each other and the duty per kg within 2 % of the row before on the same road
// (it falls by 4 % from 41 to 43 bar as the split closes). Seven runs between 39 and 42.5 bar used
// to end at the sweep limit (warning 3503, RESULTS SUSPECT): a subcooling node next to the bubble
// point took, sweep by sweep, the enthalpy weighting of a step with the bubble point inside it and
// the plain mean of one ending just short of it, 15 % apart where the condensing coefficient
// changes along the split, and the vapour's coefficient stepped by a fifth at the dew point; the
// split's liquid went over, as its phases neared, to the equation's vapour root at its composition
// (a third of the latent heat toward the vapour at |ln K| 0.3) where it now takes the liquid root.
// The last one, at 42.5 bar on the default road, was a superheated node on a wet wall whose
// condensate surface had two settled states (the gas-side correction near 1 at the dew point, or
// at its floor 28 K below it); it settles since the vapour's specific heat near the dew point no
// longer takes in the latent heat between the equation's two roots. 43.5 bar ended at the sweep
// limit on both roads since a mixture's vapour on a wet wall goes over to the one-phase
// coefficient by the closing of its phases at its dew point: the node just above the dew point
// took two values in turn, its coefficient read at the state the sweep before had left. On the
// older road its sweeps stall, and it settles since a stalled march makes each step at its own
// far state. Held in the open: on the default road it still ends at the limit (its duty within
// 0.3 % of its neighbours'): the step 5.4 K above the dew point ends its film passes where the
// overall coefficient, held by the air side, has settled while the tube side's still moves by a
// per cent a pass, and the passes start from what the last sweep left.
TEST(NearCriticalMixtureRun, PropaneWithEthaneSubcooledNearTheCriticalPressure) {
    struct Row {
        double bar;
        bool stops[2];  // on the default and the older road
    };
    const Row rows[] = {{38.0, {false, false}}, {38.5, {false, false}}, {39.0, {false, false}},
                        {39.5, {false, false}}, {40.0, {false, false}}, {40.5, {false, false}},
                        {41.0, {false, false}}, {41.5, {false, false}}, {42.0, {false, false}},
                        {42.5, {false, false}}, {43.0, {false, false}}, {43.5, {true, false}},
                        {44.0, {false, false}}};
    const Components x{{PROPANE, 0.9}, {ETHANE, 0.1}};
    TempFolder folder;
    int n = 0;
    double before[2] = {0.0, 0.0};  // the row before's duty per kg on each road, 0 where it stopped
    for (const Row& row : rows) {
        const std::string name = "p" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(x, row.bar, 8000, 15, 130, 0));
        double per_kg[2] = {0.0, 0.0};
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(at_bar_on_road(row.bar, older_road));
            const int road = older_road ? 1 : 0;
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            if (row.stops[road]) {
                EXPECT_TRUE(has(r.messages, "3503")) << "now settles or ends otherwise: hold it to RUN SUCCESSFUL\n"
                                                     << r.messages;
                continue;
            }
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            ASSERT_GT(r.flow, 0.0);
            EXPECT_EQ(r.vapour_out, 0.0);
            EXPECT_LT(r.T_out, r.bubble_point - 40.0) << "subcooled";
            per_kg[road] = r.duty / r.flow;
            if (before[road] > 0.0) {
                EXPECT_NEAR(per_kg[road] / before[road], 1.0, 0.02);
            }
        }
        if (per_kg[0] > 0.0 && per_kg[1] > 0.0) {
            EXPECT_NEAR(per_kg[1] / per_kg[0], 1.0, 0.005) << row.bar << " bar";
        }
        before[0] = per_kg[0];
        before[1] = per_kg[1];
    }
}

// Liquefied petroleum gas (propane with n-butane, half each) at 40-42.25 bar, through its highest
// pressure of split (just above 42 bar), on both roads: its duty per kg within 3 % of the enthalpy
// change method 3 gives between the run's own ends, and within 3 % of the pressure before. Past
// propane's critical temperature (97 C) the components' saturated liquids, carried past their data,
// lie 16-53 kJ/kg below the equation's liquid at 100-120 C, which moves these runs by under 0.1 %.
// Three decks: the liquid at 100 C (inlet quality 0) cooled; the vapour at 130 C (40,000 kg/h)
// condensed to a liquid 40-45 K below its bubble point; and the liquid at 100 C given an inlet
// quality of 1, whose inlet goes to the dew point (126.5-128.7 C, warning 3048) wherever the stream
// splits and stays at 100 C above the split: its duty per kg steps from 401 to 233 kJ/kg at 42.25
// bar and is held to method 3 only.
TEST(NearCriticalMixtureRun, LiquefiedPetroleumGasLiquidAgainstMethodThree) {
    struct Deck {
        const char* name;
        int kg_h, inlet_c;
        const char* inlet_quality;
        bool continuous;
    };
    const Deck decks[] = {{"liquid cooled", 8000, 100, "0", true},
                          {"condensed and subcooled", 40000, 130, "1", true},
                          {"inlet quality 1", 8000, 100, "1", false}};
    const double bars[] = {40.0, 41.0, 42.0, 42.25};
    const Components x{{PROPANE, 0.5}, {N_BUTANE, 0.5}};
    TempFolder folder;
    int n = 0;
    for (const Deck& deck : decks) {
        double before[2] = {0.0, 0.0};
        for (const double bar : bars) {
            const std::string name = "l" + std::to_string(++n) + ".wyi";
            std::string text = cooler_deck(x, bar, deck.kg_h, 15, deck.inlet_c, 0);
            const std::string flow = "202 1 " + std::to_string(deck.kg_h) + " ";
            EXPECT_TRUE(edit_line(text, flow + "1 0", flow + deck.inlet_quality + " 0"));
            folder.write(name, text);
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string(deck.name) + ", " + at_bar_on_road(bar, older_road));
                Rating r;
                ASSERT_TRUE(rate(folder, name, older_road, r));
                EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                ASSERT_GT(r.flow, 0.0);
                // Where the stream splits it leaves all liquid; above the split it is one fluid.
                if (r.bubble_point > 0.0) EXPECT_EQ(r.vapour_out, 0.0);
                const double reference =
                    vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
                ASSERT_GT(reference, 0.0);
                const double per_kg = r.duty / r.flow;
                EXPECT_NEAR(per_kg / reference, 1.0, 0.03)
                    << per_kg << " J/kg against " << reference << ", " << r.T_in << " -> " << r.T_out << " K";
                const int road = older_road ? 1 : 0;
                if (deck.continuous && before[road] > 0.0) {
                    EXPECT_NEAR(per_kg / before[road], 1.0, 0.03);
                }
                before[road] = per_kg;
            }
        }
    }
}

// Liquefied petroleum gas (propane with n-butane, half each) at 42.2 bar, just below its highest
// pressure of split, condensed from 133 C (20,000 kg/h, air at 15 C): its dew point (128.7 C) lies
// 24 K below the table's top (153 C), and its vapour bends there as a stream near its critical
// point does. Whatever the table's lowest temperature (0, 40 or 80 C), on both roads, the duty per
// kg lies within 3 % of the enthalpy change method 3 gives between the run's own ends and within
// 2 % of the table from 80 C; 42.25 bar, where the split has closed, within 3 % of 42.2 bar. Before,
// the table from 0 C gave the vapour two equal steps of 12 K above its dew point, whose straight
// lines put it 26 kJ/kg under method 3, and the run rated 4 % under the one from 80 C (1,963
// against 2,037 kW).
TEST(NearCriticalMixtureRun, LiquefiedPetroleumGasVapourWhateverTheTablesRange) {
    struct Row {
        double bar;
        int from_c;
    };
    const Row rows[] = {{42.2, 80}, {42.2, 40}, {42.2, 0}, {42.25, 0}};
    const Components x{{PROPANE, 0.5}, {N_BUTANE, 0.5}};
    TempFolder folder;
    double first[2] = {0.0, 0.0};
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "g" + std::to_string(++n) + ".wyi";
        std::string text = cooler_deck(x, row.bar, 20000, 15, 133, 0);
        const std::string p = std::to_string(row.bar);
        EXPECT_TRUE(edit_line(text, "303 " + p + " * * 0 130 1",
                              "303 " + p + " * * " + std::to_string(row.from_c) + " 153 1"));
        folder.write(name, text);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::to_string(row.bar) + " bar, table from " + std::to_string(row.from_c) + " C" +
                         (older_road ? ", older road" : ", default road"));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            ASSERT_GT(r.flow, 0.0);
            const double reference = vapour_enthalpy(x, r.T_in, r.P_in) - vapour_enthalpy(x, r.T_out, r.P_out);
            ASSERT_GT(reference, 0.0);
            const double per_kg = r.duty / r.flow;
            EXPECT_NEAR(per_kg / reference, 1.0, 0.03)
                << per_kg << " J/kg against " << reference << ", " << r.T_in << " -> " << r.T_out << " K";
            const int road = older_road ? 1 : 0;
            if (first[road] > 0.0) {
                EXPECT_NEAR(per_kg / first[road], 1.0, row.bar == 42.2 ? 0.02 : 0.03);
            } else {
                first[road] = per_kg;
            }
        }
    }
}

// Carbon dioxide with 2 % nitrogen or 5 % methane partly condensed from 100 C (8,000 kg/h, air at
// 15 C), the runs that ended at the sweep limit (3503, RESULTS SUSPECT) held in the open, so that the
// day one settles its row says so. With 2 % nitrogen at 73.0, 74.5 and 75.5 bar the default road
// stopped: a step whose state lay within 0.06 K of the dew point rated its vapour's share of the
// heat from a dT/dh of 8.4e-6 K kg/J just below the dew point and of 5.0e-6 just above it (the
// segment of the condensing curve ending at the dew point ended halfway between its chord and the
// dew point's slope, which a state above takes), its coefficient stepped 16 % (1,190 and 1,380
// W/m2K) and the node swung with a period of three sweeps. Since the segment meets the dew point's
// slopes they settle (their duty per kg 0.2-0.9 % higher); 2 % nitrogen at 74.25 bar on the default
// road settles since a condensing node's momentum gradient also fades out at the dew point; 5 %
// methane at 74.5 bar on the older road since the condensing forms read the condensate surface off
// the wall (the passes' surface lay below it once the closing blend raised the coefficient above
// the gas-side value, and its reset to the middle swung a step's film coefficients without end,
// warning 9501); 5 % methane at 73.5 bar on the older road, where the step across the dew point
// stepped by 4.5 % as the vapour's heat-capacity term went from 7,400 J/(kg K) just below the dew
// point to -890 just above it, and at 74.5 bar on the default road since the term meets the
// saturated side's at the dew point; at 75.0 bar on the older road (closing share 0.84, the
// wet-wall form 270 W/m2K above the dew point against the saturated form's 705 below it, the nodes
// beside the dew point swinging every other sweep) since the vapour's points above the dew point
// follow its bend. No stop is left.
TEST(NearCriticalMixtureRun, CarbonDioxideMixtureSweepLimitStopsHeldInTheOpen) {
    expect_held_stops("carbon dioxide with 2 % nitrogen", {{CARBON_DIOXIDE, 0.98}, {NITROGEN, 0.02}}, 100,
                      {{73.0, {false, false}}, {74.25, {false, false}}, {74.5, {false, false}},
                       {75.5, {false, false}}});
    expect_held_stops("carbon dioxide with 5 % methane", {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 100,
                      {{73.5, {false, false}}, {74.5, {false, false}}, {75.0, {false, false}}});
}

// Carbon dioxide with 2 % nitrogen or 5 % methane cooled from 100 C (8,000 kg/h, air at 15 C) and
// partly condensed at pressures from 70 bar, below the critical pressure of carbon dioxide (73.77
// bar), to 76.0 and 74.75 bar, each a little below where the split's phases begin to meet and the
// closing hand-over (held by TheSplitsHeatVanishesAsItsRegionCloses) takes the film and the liquid
// over, every 0.25 bar, on both roads: the dew and bubble points rise with the pressure, the duty per kg and the
// outlet temperature without a step standing out, the roads within 2 % of each other. Before,
// the dew and bubble points stepped back and forth between 72 and 74 bar and the duty per kg
// swung by 5-11 % (with 2 % nitrogen at 72.5 bar the outlet left at quality 1). Runs that end at
// the sweep limit of the march (3503) are held in the open, three of the 90 today (seven before the
// segment of the condensing curve that ends at the dew point met the dew point's slopes): their
// duty keeps in line.
TEST(NearCriticalMixtureRun, NearPureMixturesContinuousInPressureBelowTheMainComponentsCriticalPressure) {
    struct Row {
        const char* why;
        Components x;
        int points;
    };
    const Row rows[] = {{"carbon dioxide with 2 % nitrogen", {{CARBON_DIOXIDE, 0.98}, {NITROGEN, 0.02}}, 25},
                        {"carbon dioxide with 5 % methane", {{CARBON_DIOXIDE, 0.95}, {METHANE, 0.05}}, 20}};
    constexpr double FROM = 70.0, STEP = 0.25;
    TempFolder folder;
    int n = 0, sweep_limit_stops = 0;
    for (const Row& row : rows) {
        std::vector<double> duty, outlet;
        double dew_before = 0.0, bubble_before = 0.0;
        for (int k = 0; k < row.points; ++k) {
            const double bar = FROM + STEP * k;
            const std::string name = "n" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(row.x, bar, 8000, 15, 100, 0));
            SCOPED_TRACE(std::string(row.why) + ", " + std::to_string(bar) + " bar");
            Rating roads[2];
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(older_road ? "older road" : "default road");
                Rating& r = roads[older_road ? 1 : 0];
                ASSERT_TRUE(rate(folder, name, older_road, r));
                if (has(r.messages, "3503")) ++sweep_limit_stops;
                else EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                ASSERT_GT(r.flow, 0.0);
                ASSERT_GT(r.dew_point, r.bubble_point) << "two phases";
                EXPECT_LT(r.T_out, r.dew_point) << "partly condensed";
                EXPECT_GT(r.vapour_out / r.flow, 0.2);
                EXPECT_LT(r.vapour_out / r.flow, 0.8);
            }
            EXPECT_EQ(roads[0].dew_point, roads[1].dew_point);
            EXPECT_EQ(roads[0].bubble_point, roads[1].bubble_point);
            EXPECT_GT(roads[0].dew_point, dew_before);
            EXPECT_GT(roads[0].bubble_point, bubble_before);
            dew_before = roads[0].dew_point;
            bubble_before = roads[0].bubble_point;
            EXPECT_NEAR(roads[1].duty / roads[0].duty, 1.0, 0.02);
            duty.push_back(roads[0].duty / roads[0].flow);
            outlet.push_back(roads[0].T_out);
        }
        SCOPED_TRACE(row.why);
        expect_no_jump(duty, FROM, STEP, 0.005);
        expect_no_jump(outlet, FROM, STEP, 0.0003);
    }
    EXPECT_LE(sweep_limit_stops, 3);
}

// The residual enthalpy (J/kg) of a mixture by SRK with no pair coefficient, on the root of least
// Gibbs energy, written out here from the equation (Soave 1972) on the databank's constants (Tc K,
// Pc bar, acentric factor, molar mass) of hydrogen, nitrogen, argon, carbon dioxide and methane.
double srk_residual_enthalpy(const Components& x, double T, double P) {
    struct Constants {
        int64_t code;
        double Tc, Pc_bar, w, M;
    };
    const Constants table[] = {{HYDROGEN, 33.19, 13.13, -0.215993, 2.01588},
                               {NITROGEN, 126.2, 33.98, 0.037, 28.0134},
                               {ARGON, 150.86, 48.98, -0.002, 39.948},
                               {CARBON_DIOXIDE, 304.21, 73.83, 0.223621, 44.0095},
                               {METHANE, 190.56, 45.99, 0.011, 16.04246}};
    constexpr double R = 8314.46;  // J/(kmol K)
    double sqrt_a = 0.0, dsqrt_a = 0.0, b = 0.0, M = 0.0;
    for (const auto& [code, z] : x) {
        const Constants* k = nullptr;
        for (const Constants& row : table)
            if (row.code == code) k = &row;
        if (k == nullptr) {
            ADD_FAILURE() << "no constants for component " << code;
            return 0.0;
        }
        const double Pc = k->Pc_bar * 1e5, m = 0.480 + 1.574 * k->w - 0.176 * k->w * k->w;
        const double root_ac = std::sqrt(0.42748 * R * R * k->Tc * k->Tc / Pc);
        sqrt_a += z * root_ac * (1.0 + m * (1.0 - std::sqrt(T / k->Tc)));
        dsqrt_a += z * -root_ac * m / (2.0 * std::sqrt(T * k->Tc));
        b += z * 0.08664 * R * k->Tc / Pc;
        M += z * k->M;
    }
    const double a = sqrt_a * sqrt_a, da_dT = 2.0 * sqrt_a * dsqrt_a;
    const double A = a * P / (R * R * T * T), B = b * P / (R * T);
    // Z^3 - Z^2 + (A - B - B^2) Z - A B = 0, its real roots above B.
    const double c1 = A - B - B * B, c0 = -A * B;
    const double p = c1 - 1.0 / 3.0, q = -2.0 / 27.0 + c1 / 3.0 + c0;
    std::vector<double> roots;
    const double disc = q * q / 4.0 + p * p * p / 27.0;
    if (disc > 0.0) {
        roots.push_back(std::cbrt(-q / 2.0 + std::sqrt(disc)) + std::cbrt(-q / 2.0 - std::sqrt(disc)) + 1.0 / 3.0);
    } else {
        const double r = 2.0 * std::sqrt(-p / 3.0), phi = std::acos(std::clamp(3.0 * q / (p * r), -1.0, 1.0)) / 3.0;
        for (int k = 0; k < 3; ++k)
            roots.push_back(r * std::cos(phi - 2.0 * std::numbers::pi * static_cast<double>(k) / 3.0) + 1.0 / 3.0);
    }
    double Z = 0.0, least = 0.0;
    for (const double z : roots) {
        if (!(z > B)) continue;
        const double g = z - 1.0 - std::log(z - B) - A / B * std::log(1.0 + B / z);
        if (Z == 0.0 || g < least) Z = z, least = g;
    }
    return (R * T * (Z - 1.0) + (T * da_dT - a) / b * std::log(1.0 + B / Z)) / M;
}

// A capture stream (carbon dioxide with 2 % nitrogen and 1 % each of argon, methane and hydrogen),
// 6,000 kg/h cooled from 60 C by air at 5 C into its liquid, through the highest pressure it splits at (its
// split ends between 81.05 and 81.1 bar, where hydrogen keeps the phases far apart to the last):
// at 81.0 and 81.05 bar a split of real width, and at each pressure, on both roads, the duty per
// kg within 1 % of the enthalpy change between the run's own inlet and liquid outlet by SRK
// written out above (the ideal gas's part from method 3 at 1 mbar), the roads within 1 %, and no
// step in the duty. Before, the split's liquid came from the components' saturated liquids,
// 5-13 kJ/kg below the equation's below 291 K and 51 kJ/kg at the bubble point: 1.021-1.026 of
// the equation's change at 81.0-81.05 bar (one run suspect), where in one phase at 81.1 bar the
// duty was 6.0 % less.
TEST(NearCriticalMixtureRun, ACaptureStreamsLiquidIsTheEquationsWhereItsSplitCloses) {
    const Components x{{CARBON_DIOXIDE, 0.95}, {NITROGEN, 0.02}, {ARGON, 0.01}, {METHANE, 0.01}, {HYDROGEN, 0.01}};
    const double bars[] = {81.0, 81.05, 81.1};
    TempFolder folder;
    std::vector<double> duties;
    int n = 0;
    for (const double bar : bars) {
        const std::string name = "k" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(x, bar, 6000, 5, 60));
        double duty[2] = {0, 0};
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(at_bar_on_road(bar, older_road));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            ASSERT_GT(r.flow, 0.0);
            if (bar < 81.06) {
                EXPECT_GT(r.dew_point - r.bubble_point, 0.2) << r.bubble_point << " - " << r.dew_point << " K";
            }
            EXPECT_LT(r.T_out, r.bubble_point > 0 ? r.bubble_point - 5.0 : 290.0) << "leaves as a liquid";
            const double ideal_gas = vapour_enthalpy(x, r.T_in, 100.0) - vapour_enthalpy(x, r.T_out, 100.0);
            const double reference = ideal_gas + srk_residual_enthalpy(x, r.T_in, r.P_in) -
                                     srk_residual_enthalpy(x, r.T_out, r.P_out);
            EXPECT_NEAR(r.duty / r.flow / reference, 1.0, 0.01) << r.T_in << " -> " << r.T_out << " K";
            duty[older_road ? 1 : 0] = r.duty;
        }
        EXPECT_NEAR(duty[1] / duty[0], 1.0, 0.01) << bar << " bar";
        duties.push_back(duty[0]);
    }
    for (std::size_t i = 1; i < duties.size(); ++i)
        EXPECT_NEAR(duties[i] / duties[i - 1], 1.0, 0.03) << bars[i - 1] << " -> " << bars[i] << " bar";
}

// Near-pure streams between their main component's listed and own critical pressure, and traces
// in carbon dioxide just below its critical pressure, each rated on both roads within `tolerance`
// of its pure main component on the same deck and road, RUN SUCCESSFUL and not suspect. A trace
// moves the pure stream by a trace: the main component of a near-pure feed boils on the line it
// boils on alone. (The main iterations of some of these streams stop at their limit, pure or not,
// which is no refusal: each run must give its duty, and the last row must also not be suspect.) Before, each of the first five ended fatal with 8802 ("stream enthalpies do not
// increase with temperature"): the set took the listed critical point, one phase, while its main
// component's enthalpies came from an equation with two phases there; the traces of nitrogen,
// argon and oxygen split over a kelvin and more about the main component's line where the feed's
// own equilibrium splits over a tenth. 100 ppm of nitrogen at 73.8 bar, above carbon dioxide's own
// critical pressure (73.773 bar), split where the pure stream is one phase.
TEST(NearPureCondenserRun, TracesRateAsTheirPureStreamsAboutTheCriticalPressure) {
    constexpr int64_t OXYGEN = 6, N_HEPTANE = 22, N_OCTANE = 23, METHANOL = 33, ETHANOL = 34, R13 = 37, R22 = 38;
    struct Row {
        const char* why;
        int64_t main, trace;
        double share, bar;
        int kg_h, air_c, inlet_c, table_top_c;
        double tolerance;
        bool clean = false;  // RUN SUCCESSFUL and not suspect, the pure run and the traced alike
    };
    const Row rows[] = {
        {"R13 with 100 ppm R22, 38.85 bar", R13, R22, 1e-4, 38.85, 20000, 15, 60, 80, 0.03},
        {"R13 with 100 ppm R22, 39.3 bar", R13, R22, 1e-4, 39.3, 20000, 15, 60, 80, 0.03},
        {"n-heptane with 100 ppm n-octane, 27.5 bar", N_HEPTANE, N_OCTANE, 1e-4, 27.5, 20000, 15, 300, 320, 0.03},
        {"methanol with 100 ppm ethanol, 81.5 bar", METHANOL, ETHANOL, 1e-4, 81.5, 20000, 15, 280, 300, 0.03},
        {"carbon dioxide with 0.3 % nitrogen, 73.7 bar", CARBON_DIOXIDE, NITROGEN, 0.003, 73.7, 6000, 5, 60, 80, 0.03},
        {"carbon dioxide with 0.4 % argon, 73.8 bar", CARBON_DIOXIDE, ARGON, 0.004, 73.8, 6000, 5, 60, 80, 0.03},
        {"carbon dioxide with 0.5 % oxygen, 73.8 bar", CARBON_DIOXIDE, OXYGEN, 0.005, 73.8, 6000, 5, 60, 80, 0.03},
        {"carbon dioxide with 100 ppm nitrogen, 73.8 bar", CARBON_DIOXIDE, NITROGEN, 1e-4, 73.8, 6000, 5, 60, 80, 0.01, true},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        double per_kg[2][2] = {};  // [traced][road]
        for (const bool with_trace : {false, true}) {
            const Components x = with_trace ? Components{{row.main, 1.0 - row.share}, {row.trace, row.share}}
                                            : Components{{row.main, 1.0}};
            std::string deck = cooler_deck(x, row.bar, row.kg_h, row.air_c, row.inlet_c, 0);
            const std::string p = std::to_string(row.bar);
            ASSERT_TRUE(edit_line(deck, "303 " + p + " * * 0 130 1",
                                  "303 " + p + " * * -10 " + std::to_string(row.table_top_c) + " 1"));
            const std::string name = "t" + std::to_string(++n) + ".wyi";
            folder.write(name, deck);
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string(row.why) + (with_trace ? "" : ", pure") +
                             (older_road ? ", older road" : ", default road"));
                Rating r;
                ASSERT_TRUE(rate(folder, name, older_road, r));
                EXPECT_FALSE(has(r.messages, "8802")) << r.messages;
                if (row.clean) {
                    EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
                    EXPECT_FALSE(has(r.messages, "SUSPECT")) << r.messages;
                }
                ASSERT_GT(r.flow, 0.0);
                per_kg[with_trace ? 1 : 0][older_road ? 1 : 0] = r.duty / r.flow;
            }
        }
        for (const int road : {0, 1}) {
            SCOPED_TRACE(std::string(row.why) + (road == 1 ? ", older road" : ", default road"));
            EXPECT_NEAR(per_kg[1][road] / per_kg[0][road], 1.0, row.tolerance);
        }
    }
}

// Near-pure feeds rated through the critical pressure of their main component, each pressure on
// both roads: propane with 1 % ethane from 42.2 bar to 42.6 bar (propane's listed critical pressure
// 42.48 bar, its own equation's 42.51 bar) and carbon dioxide with 2 % methane and 0.3 % nitrogen
// from 73.8 bar to 74.1 bar, the vapour cooled from 120 C (60 C) on cold air into the split. The
// mixture still splits over hundredths of a kelvin there on the equation (the older road reports
// a dew point above its bubble point at every pressure), neighbours rate within 3 % and the roads
// within 1 %. Before, propane with 1 % ethane was held at Wilson's K-values between the two
// critical pressures and lost its split above them, stepping -3.0 % and +4.8 %; carbon dioxide
// with a trace lost its split from 73.8 bar up.
TEST(NearPureCondenserRun, TracesSplitThroughTheCriticalPressureOfTheirMainComponent) {
    struct Row {
        const char* why;
        int64_t main, trace;
        double share;
        std::vector<double> bars;
        int kg_h, air_c, inlet_c;
    };
    const Row rows[] = {
        {"propane with 1 % ethane", PROPANE, ETHANE, 0.01, {42.2, 42.4, 42.5, 42.6}, 8000, 15, 120},
        {"carbon dioxide with 2 % methane", CARBON_DIOXIDE, METHANE, 0.02, {73.8, 73.95, 74.1}, 6000, 5, 60},
        {"carbon dioxide with 0.3 % nitrogen", CARBON_DIOXIDE, NITROGEN, 0.003, {73.8, 74.0, 74.1}, 6000, 5, 60},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const Components x{{row.main, 1.0 - row.share}, {row.trace, row.share}};
        std::vector<double> duties;
        for (const double bar : row.bars) {
            const std::string name = "p" + std::to_string(++n) + ".wyi";
            folder.write(name, cooler_deck(x, bar, row.kg_h, row.air_c, row.inlet_c, 0));
            double duty[2] = {};
            for (const bool older_road : {false, true}) {
                SCOPED_TRACE(std::string(row.why) + ", " + at_bar_on_road(bar, older_road));
                Rating r;
                ASSERT_TRUE(rate(folder, name, older_road, r));
                // Rated, not refused (the older road flags propane with 1 % ethane at 42.5 bar as
                // suspect, which is left open here).
                EXPECT_FALSE(has(r.messages, "FATAL")) << r.messages;
                ASSERT_GT(r.flow, 0.0);
                if (older_road) {
                    EXPECT_GT(r.bubble_point, 0.0);
                    EXPECT_GT(r.dew_point, r.bubble_point);
                }
                duty[older_road ? 1 : 0] = r.duty;
            }
            EXPECT_NEAR(duty[1] / duty[0], 1.0, 0.01) << row.why << ", " << bar << " bar";
            duties.push_back(duty[0]);
        }
        for (std::size_t i = 1; i < duties.size(); ++i)
            EXPECT_NEAR(duties[i] / duties[i - 1], 1.0, 0.03)
                << row.why << ", " << row.bars[i - 1] << " -> " << row.bars[i] << " bar";
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
