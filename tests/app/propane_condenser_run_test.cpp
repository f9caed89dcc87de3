#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string fixture_deck(const std::string& path = "propane_condenser/propane_condenser_si.wyi") {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/" + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a deck of the folder on one road (the older one with --deck-route), holds that it ends RUN
// SUCCESSFUL without 3503 and condenses its stream whole, and gives the heat given up per kg.
void run_condensing(TempFolder& folder, const std::string& name, bool older_road, double& per_kg) {
    std::vector<std::string> args{"run", folder.file(name), "-q"};
    if (older_road) args.insert(args.begin() + 1, "--deck-route");
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "RUN SUCCESSFUL")) << r.out;
    EXPECT_FALSE(has(r.out, "3503")) << r.out;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file(name + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS"), 0.0, 1e-9);
    per_kg = std::abs(result_value(scalars, "HtLdTotalTS")) / result_value(scalars, "FlRaTS");
}

// A run of the folder that still ends at the sweep limit on the older road (warning 3503), held
// in the open: the day it settles, this fails and the run goes back to run_condensing.
void expect_older_road_stops(TempFolder& folder, const std::string& name) {
    const Result r = run({"run", "--deck-route", folder.file(name), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string messages = folder.read(name + ".wyE");
    EXPECT_TRUE(has(messages, "3503")) << "now settles: hold it to RUN SUCCESSFUL\n" << messages;
}

// Pure propane at 16 bar entering at 70 C, condensed and subcooled (the fixture deck, its stream
// from the public component databank), against the reference equation of state of Lemmon,
// McLinden and Wagner (2009; the NIST WebBook's): at 16 bar the dew point is 320.03 K, the vapour
// at 70 C is 30.527 kg/m3 and gives up 53.08 kJ/kg down to the dew point, and the latent heat is
// 292.10 kJ/kg. The tubes lose 0.002 bar, so the zones lie at 16 bar. With the Soave-Redlich-Kwong
// vapour the desuperheating was 5.7 % short.
TEST(PropaneCondenserRun, ZoneDutiesAgainstTheReferenceEquation) {
    TempFolder folder;
    folder.write("propane.wyi", fixture_deck());
    const Result r = run({"run", folder.file("propane.wyi"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("propane.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    const double flow = result_value(scalars, "FlRaTS");
    ASSERT_NEAR(flow, 3500.0 / 3600.0, 1e-5);
    EXPECT_NEAR(result_value(scalars, "DensVapInTS") / 30.527, 1.0, 0.01);
    EXPECT_NEAR(result_value(scalars, "HtLdVaporTS") / flow / 53.08e3, 1.0, 0.03);
    EXPECT_NEAR(result_value(scalars, "HtLd2PhaseTS") / flow / 292.10e3, 1.0, 0.02);
    EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS"), 0.0, 1e-9);  // condensed whole
    // The run converges: every node's change within 0.01 % of the mean step change (about 20
    // kJ/kg). It used to end RESULTS SUSPECT at the limit of 50 sweeps, the largest node error
    // swinging between 13 % and 50 % of that change at the first step of the third row, where the
    // dew point crossed the step's end and the step's mean coefficient jumped by a quarter.
    const std::string messages = folder.read("propane.wyi.wyE");
    EXPECT_FALSE(has(messages, "3503")) << messages;
    EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
    EXPECT_FALSE(has(messages, "RESULTS SUSPECT")) << messages;
}

// The fixture's neighbours on both roads: other inlet temperatures move the dew point along the
// first rows, other flows the bubble point along the liquid end. Most used to end at the sweep
// limit; each converges, condenses its propane whole, and gives up between the latent heat
// (292.1 kJ/kg at 16 bar) and a hand bound on the heat from 110 C down to the air's 25 C: the
// vapour's specific heat below 2.6 kJ/kg K over at most 63 K above the dew point, the liquid's
// below 2.9 kJ/kg K over 22 K, 520 kJ/kg in all.
TEST(PropaneCondenserRun, VariantsConvergeOnBothRoads) {
    struct Row {
        Edit edit;
        const char* why;
        bool older_stops = false;  // still ends at the sweep limit on the older road, held in the open
    };
    const Row rows[] = {
        {{"204 70 35 16 0.5", "204 60 35 16 0.5"}, "inlet 60 C, converged before"},
        {{"204 70 35 16 0.5", "204 65 35 16 0.5"}, "inlet 65 C"},
        {{"204 70 35 16 0.5", "204 68 35 16 0.5"}, "inlet 68 C"},
        {{"204 70 35 16 0.5", "204 90 35 16 0.5"}, "inlet 90 C"},
        {{"202 1 3500 1 0", "202 1 3400 1 0"}, "3400 kg/h"},
        // On the older road it ended at the sweep limit while a row's first node sat at the dew
        // point and its group's momentum recovery switched on and off with the flows.
        {{"202 1 3500 1 0", "202 1 3600 1 0"}, "3600 kg/h, which cycled at the liquid end too"},
        {{"202 1 3500 1 0", "202 1 3000 1 0"}, "3000 kg/h, which cycled at the liquid end too"},
        {{"204 70 35 16 0.5", "204 110 35 16 0.5"}, "inlet 110 C, which cycled at the liquid end too"},
        {{"204 70 35 16 0.5", "204 80 35 16 0.5"}, "inlet 80 C, converged before"},
        {{"202 1 3500 1 0", "202 1 4000 1 0"}, "4000 kg/h, converged before"},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        std::string deck = fixture_deck();
        ASSERT_TRUE(edit_line(deck, row.edit.from, row.edit.to)) << row.edit.from;
        const std::string name = "v" + std::to_string(++n) + ".wyi";
        folder.write(name, deck);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string(row.why) + (older_road ? ", older road" : ", default road"));
            if (older_road && row.older_stops) {
                ASSERT_NO_FATAL_FAILURE(expect_older_road_stops(folder, name));
                continue;
            }
            double per_kg = 0.0;
            ASSERT_NO_FATAL_FAILURE(run_condensing(folder, name, older_road, per_kg));
            EXPECT_GT(per_kg, 292.1e3);
            EXPECT_LT(per_kg, 520e3);
        }
    }
}

// Refrigerant R22 (databank code 38) with propane condensed in the fixture's bundle from 20 C by
// air at -30 C, 2.5-2.8 bar: the pair boils over less than a millikelvin, and over microkelvins at
// its azeotropic share (about 0.566 of R22 at 2.5 bar), and condenses as a pure fluid does. On both
// roads each run keeps its split (bubble and dew points within a millikelvin of each other), names
// no overruled split (P59), and leaves mostly condensed, giving up more heat per kg than the
// latent heat of R22 alone (234 kJ/kg at its normal boiling point, the lesser of the two). Before,
// a split narrower than 0.2 mK went one phase with P59 and the condenser rated 85 % low (46 of
// 326 kW, 48 kJ/kg).
TEST(PropaneCondenserRun, AzeotropicRefrigerantPairsCondenseOnBothRoads) {
    struct Row {
        double share;
        const char* bar;
        // Still ends at the sweep limit on the older road (3503), held in the open: it keeps its
        // split and names no overruled one.
        bool older_stops = false;
    };
    const Row rows[] = {{0.5, "2.5"},  {0.566, "2.5"}, {0.565, "2.5"},
                        {0.6, "2.5"},  {0.6, "2.8"},   {0.6, "2.75"}};
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        std::string deck = fixture_deck();
        const std::string bar = row.bar;
        ASSERT_TRUE(edit_line(deck, "204 70 35 16 0.5", "204 20 * " + bar + " 0"));
        ASSERT_TRUE(edit_line(deck, "302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"));
        ASSERT_TRUE(edit_line(deck, "303 16 * * 0 100 1", "303 " + bar + " * * -35 40 1"));
        ASSERT_TRUE(edit_line(deck, "402 1 1 2 3 17 -1.0",
                              "402 1 1 2 3 38 -" + std::to_string(row.share) + "\n401 C    1 PROPANE\n402 1 2 2 3 17 -" +
                                  std::to_string(1.0 - row.share)));
        ASSERT_TRUE(edit_line(deck, "204 25 * 1.01325", "204 -30 * 1.01325"));
        ASSERT_TRUE(edit_line(deck, "251 25 0", "251 -30 0"));
        const std::string name = "r" + std::to_string(++n) + ".wyi";
        folder.write(name, deck);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::to_string(row.share) + " of R22 at " + bar + " bar" +
                         (older_road ? ", older road" : ", default road"));
            std::vector<std::string> args{"run", folder.file(name), "-q"};
            if (older_road) args.insert(args.begin() + 1, "--deck-route");
            const Result r = run(args);
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            const std::string messages = folder.read(name + ".wyE");
            EXPECT_FALSE(has(messages, "P59")) << messages;
            if (older_road && row.older_stops) {
                EXPECT_TRUE(has(messages, "3503")) << "now settles: hold it to RUN SUCCESSFUL\n" << messages;
                continue;
            }
            EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
            ScalarMap scalars;
            ArrayMap arrays;
            ASSERT_TRUE(
                read_case_file(folder.file(name + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok);
            const double flow = result_value(scalars, "FlRaTS");
            const double dew = result_value(scalars, "TempDewPtTS"), bubble = result_value(scalars, "TempBubPtTS");
            ASSERT_GT(flow, 0.0);
            EXPECT_GT(dew, 240.0);
            EXPECT_GE(dew, bubble);
            EXPECT_LT(dew - bubble, 1e-3);
            EXPECT_LT(result_value(scalars, "FlRaVapOutTS") / flow, 0.5);
            EXPECT_GT(std::abs(result_value(scalars, "HtLdTotalTS")) / flow, 234e3);
        }
    }
}

// A trace of a second component moves the fixture's dew point by what the trace does to the
// propane, not by the equation of state's own vapour pressure of propane, which lies 0.7 K below
// the component's 320.03 K at 16 bar: 0.1 % of ethane lowers the dew point by 0.03 K and 0.1 % of
// n-butane raises it by 0.09 K (the dilute limit by hand: 1 - 0.001 / K of the trace = 1 / K of
// propane, K of the trace 3.8 and 0.33 from its vapour pressure, and 0.0176 per kelvin for ln p of
// propane: -0.04 and +0.12 K). Both used to lower it by 0.55-0.68 K.
TEST(PropaneCondenserRun, ATraceMovesTheDewPointByWhatTheTraceDoes) {
    struct Row {
        int code;
        const char* name;
        double shift_K;
    };
    const Row rows[] = {{16, "ETHANE", -0.03}, {18, "N-BUTANE", 0.09}};
    TempFolder folder;
    folder.write("pure.wyi", fixture_deck());
    ASSERT_EQ(run({"run", folder.file("pure.wyi"), "-q"}).status, 0);
    const auto dew_point = [&](const std::string& name) {
        ScalarMap scalars;
        ArrayMap arrays;
        EXPECT_TRUE(read_case_file(folder.file(name + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok);
        return result_value(scalars, "TempDewPtTS");
    };
    const double pure = dew_point("pure.wyi");
    EXPECT_NEAR(pure, 320.03, 0.02);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string deck = fixture_deck();
        ASSERT_TRUE(edit_line(deck, "302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"));
        ASSERT_TRUE(edit_line(deck, "402 1 1 2 3 17 -1.0",
                              "402 1 1 2 3 17 -0.999\n401 C    1 " + std::string(row.name) + "\n402 1 2 2 3 " +
                                  std::to_string(row.code) + " -0.001"));
        const std::string name = std::string(row.name) + ".wyi";
        folder.write(name, deck);
        ASSERT_EQ(run({"run", folder.file(name), "-q"}).status, 0);
        EXPECT_NEAR(dew_point(name) - pure, row.shift_K, 0.04);
    }
}

// Ammonia condensers large for their load, on both roads: pure ammonia on the propane fixture's
// bundle at 15 bar (saturation near 38.7 C) and low flows, and the two-bundle condenser of the
// ammonia fixture at 13.8 bar with hot inlets. The vapour gives up its superheat within the first
// step of a tube and the liquid leaves subcooled to near the air's inlet, where the steps used to
// flip between a dry and a wet end at every sweep and the runs ended at the sweep limit. Each
// converges, condenses whole, and gives up per kg between bounds from the published saturated
// and superheated ammonia tables (reference: saturated liquid 0 at -40 C): no less than the
// latent heat at 40 C, 1098.8 kJ/kg (it is larger at the lower condensing temperatures here);
// no more than the vapour at 10 bar and the inlet temperature or above (a vapour's enthalpy
// falls with pressure: 1664.3, 1713.4 and 1762.2 kJ/kg at 100, 120 and 140 C) down to the
// saturated liquid at the air's inlet (274.30 kJ/kg at 20 C, 298.25 at 25 C). Ammonia with a
// trace of water has its bounds moved by the water and is held to converging and condensing.
TEST(PropaneCondenserRun, AmmoniaCondensersThatSubcoolConvergeOnBothRoads) {
    const std::vector<Edit> pure_ammonia{{"202 1 3500 1 0", "202 1 800 1 0"},
                                         {"204 70 35 16 0.5", "204 100 30 15 0.5"},
                                         {"301 S    1 PROPANE", "301 S    1 AMMONIA"},
                                         {"303 16 * * 0 100 1", "303 15 * * 0 120 1"},
                                         {"401 C    1 PROPANE", "401 C    1 AMMONIA"},
                                         {"402 1 1 2 3 17 -1.0", "402 1 1 2 3 9 -1.0"}};
    const char* const two_bundles = "ammonia_condenser/ammonia_condenser_si.wyi";
    struct Row {
        const char* deck;  // a fixture, or null for the propane fixture made pure ammonia
        std::vector<Edit> edits;
        double h_in_bound, h_out_bound;  // J/kg; 0: the trace of water, no bounds
        const char* why;
        bool older_stops = false;  // still ends at the sweep limit on the older road, held in the open
    };
    const Row rows[] = {
        {nullptr, {{"202 1 800 1 0", "202 1 600 1 0"}}, 1664.3e3, 298.25e3, "600 kg/h, 100 C"},
        {nullptr, {}, 1664.3e3, 298.25e3, "800 kg/h, 100 C"},
        {nullptr, {{"202 1 800 1 0", "202 1 1000 1 0"}}, 1664.3e3, 298.25e3, "1000 kg/h, 100 C"},
        // On the older road the first step of the row meeting the warmest air crept, sweep by
        // sweep, from a node 25 K superheated toward its dew point (0.4 to 2 kJ/kg a sweep): the
        // step took its far node's coefficient from the last sweep, and on the wet wall that
        // coefficient rises steeply as the vapour nears saturation (255 W/m2 K at 21 K above it,
        // 600 at 4 K, 890 saturated), so each sweep moved the node nearly as far as the last, and
        // it ended at the limit. Its sweeps stall, and it settles within them since a stalled
        // march makes each step at its own far state.
        {nullptr, {{"204 100 30 15 0.5", "204 130 30 15 0.5"}}, 1762.2e3, 298.25e3, "800 kg/h, 130 C"},
        {nullptr,
         {{"302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"},
          {"402 1 1 2 3 9 -1.0", "402 1 1 2 3 9 -0.995\n401 C    2 WATER\n402 1 2 2 3 1 -0.005"}},
         0.0, 0.0, "800 kg/h, 0.5 % water by moles"},
        {two_bundles, {{"204 110 30 13.8 0.5", "204 90 30 13.8 0.5"}}, 1664.3e3, 274.30e3, "two bundles, 90 C"},
        {two_bundles, {}, 1713.4e3, 274.30e3, "two bundles, 110 C"},
        {two_bundles, {{"204 110 30 13.8 0.5", "204 130 30 13.8 0.5"}}, 1762.2e3, 274.30e3, "two bundles, 130 C"},
        {two_bundles,
         {{"105 2 4 2 90 0 1", "105 1 4 2 90 0 1"}, {"106 2 47", "106 4 47"}, {"202 2 600000", "202 2 300000"}},
         1713.4e3, 274.30e3, "two bundles, one pass, half the air"},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        std::string deck = fixture_deck(row.deck != nullptr ? row.deck : "propane_condenser/propane_condenser_si.wyi");
        if (row.deck == nullptr)
            for (const Edit& e : pure_ammonia) ASSERT_TRUE(edit_line(deck, e.from, e.to)) << e.from;
        for (const Edit& e : row.edits) ASSERT_TRUE(edit_line(deck, e.from, e.to)) << e.from;
        const std::string name = "a" + std::to_string(++n) + ".wyi";
        folder.write(name, deck);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string(row.why) + (older_road ? ", older road" : ", default road"));
            if (older_road && row.older_stops) {
                ASSERT_NO_FATAL_FAILURE(expect_older_road_stops(folder, name));
                continue;
            }
            double per_kg = 0.0;
            ASSERT_NO_FATAL_FAILURE(run_condensing(folder, name, older_road, per_kg));
            if (row.h_in_bound == 0.0) continue;
            EXPECT_GT(per_kg, 1098.8e3);
            EXPECT_LT(per_kg, row.h_in_bound - row.h_out_bound);
        }
    }
}

// LPG, 0.8 propane and 0.2 n-butane (mole), condensed from 130 C by air at 15 C, a few bar below
// the mixture's critical pressure, on both roads: each run settles and leaves the stream condensed
// below its bubble point, and the three pressures rate within 5 % of one another (the bubble point
// moves by 11 K between them, the duty by 4 %). Before, the default road ended at the
// sweep limit (3503) at every one of them: the first subcooled node of the last row sat on the
// bubble point, and the next step's mean coefficient went from the weighting's 393.5 W/(m2 K)
// with the node wet to the plain mean's 422 with it subcooled, so the node went from the one side
// to the other from sweep to sweep.
TEST(PropaneCondenserRun, LpgWhoseSubcooledNodeSitsOnTheBubblePointSettles) {
    const std::string deck =
        "START WYMO6 B SIMU\n002 SG-1 LPG 80/20\n001 OPTS S OUTPUT AND CALCULATION OPTIONS\n010 1 0 1 60 1\n"
        "020 1 10 1 2\n021 50 5 0.1 0.01\n101 GEOM S BUNDLE, TUBES, FINS AND FANS\n102 1 1 2 1 0\n"
        "103 1 152.4 152.4\n104 1 1 102.26 102.26\n105 2 4 2 90 0 1\n106 2 40\n107 1\n"
        "109 160 6096 6247 63.5 30 54.991\n110 21.1836 25.4 25.4 1 0 1\n111 1 433.07 57.15 0.4064 25.4 1\n"
        "113 4\n141 * 45 7850 * 205 2700\n162 95 65 2438.4 300\n201 PROC S TUBE SIDE: LPG\n202 1 20000 1 0\n"
        "204 130 70 BAR 0.5\n240 1 0.00018\n301 S    1 LPG\n302 1 2 2 3 0 1100\n303 BAR * * 10 150 1\n"
        "401 C    1 C3\n402 1 1 2 3 17 -0.8\n401 C    1 NC4\n402 1 2 2 3 18 -0.2\n"
        "201 PROC S X-SIDE: AMBIENT AIR\n202 2 180000\n204 15 * 1.01325\n250 1\n251 15 0\nEXEC\nFINISH\n";
    TempFolder folder;
    double lowest = 1e30, highest = 0.0;
    for (const char* bar : {"36.25", "37.75", "42.9"}) {
        std::string text = deck;
        for (size_t at = text.find("BAR"); at != std::string::npos; at = text.find("BAR", at)) text.replace(at, 3, bar);
        const std::string name = std::string("lpg_") + bar + ".wyi";
        folder.write(name, text);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string(bar) + " bar" + (older_road ? ", older road" : ", default road"));
            std::vector<std::string> args{"run", folder.file(name), "-q"};
            if (older_road) args.insert(args.begin() + 1, "--deck-route");
            Result r;
            ScalarMap scalars;
            ArrayMap arrays;
            ASSERT_TRUE(run_and_read(args, folder.file(name + ".results"), r, scalars, arrays));
            const std::string messages = folder.read(name + ".wyE");
            EXPECT_FALSE(has(messages, "3503")) << messages;
            EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
            EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS"), 0.0, 1e-9);
            EXPECT_LT(result_value(scalars, "TempOutTS"), result_value(scalars, "TempBubPtTS") - 5.0);
            const double duty = std::abs(result_value(scalars, "HtLdTotalTS"));
            lowest = std::min(lowest, duty);
            highest = std::max(highest, duty);
        }
    }
    EXPECT_LT(highest / lowest, 1.05);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
