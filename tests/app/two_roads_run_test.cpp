// The same deck through both input roads of `wymo run`: the default road (the exchange block,
// checked item by item) and the older deck road (--deck-route). Where the two read a line the
// same way they must give the same answer; where the older road's own rules differ, the
// difference is the documented one.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

using Edits = std::vector<std::pair<std::string, std::string>>;

struct RoadRun {
    Result result;
    ScalarMap scalars;
    ArrayMap arrays;
    bool read = false;
};

// Runs an example deck with whole lines replaced, on the road asked for.
// Quiet, the listing holds only the errors and the verdict.
void run_on_road(TempFolder& folder, const char* example_name, const Edits& edits, const std::string& name,
                 bool deck_road, RoadRun& r, bool quiet = true) {
    std::string deck = example_text(example_name);
    for (const auto& [from, to] : edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
    folder.write(name, deck);
    std::vector<std::string> args{"run", folder.file(name)};
    if (quiet) args.push_back("-q");
    if (deck_road) args.push_back("--deck-route");
    r.result = run(args);
    r.read = r.result.status == 0 && read_case_file(folder.file(name + ".results"), r.scalars, r.arrays, CaseNames::inputs_and_results).ok;
}

// The SI water cooler made a natural-draught unit without fans (line 102 field 4: 2) over a 7 m
// chimney, the air rising through the bundle; line 141 goes, since the older road takes its given
// conductivities whatever the material and the roads would differ by that alone.
const Edits FANLESS = {{"START WYMO6 B SIMU", "START WYMO6 B SIM2"},
                       {"020 1 10 1 2", "020 1 10 0 2"},
                       {"102 1 1 2 1 0", "102 1 1 * 2 0"},
                       {"105 2 4 2 90 0 1", "105 2 4 2 0 0 1"},
                       {"141 * 45 7850 * 205 2700", "*"},
                       {"204 70 50 5 0.5", "204 90 * 5 0.5"},
                       {"202 2 180000", "202 2 36000"},
                       {"204 30 * 1.01325", "204 20 * 1.01325"},
                       {"251 30 0", "251 20 0"}};

// A unit without fans takes its louvres on both roads alike. By hand, for louvre type 1 at 30
// degrees: the loss coefficient 0.25 + 900 / (90 - 30) - 0.11 x 30 - 10 = 1.95 velocity heads of
// the bundle's plan face (no fan carries the flow): the total tube length 6.2218 m times 40.5
// transverse pitches of 63.5 mm, 16.0006 m2; the head G^2 / (2 rho_out) with rho_out dry air as
// an ideal gas at the outlet temperature and 1.01325 bar, 101325 / (287.05 T). The louvres cost
// draught, so the unit moves less air and cools less than without them. Without the louvre line
// the roads agree as well.
TEST(TwoRoads, FanlessUnitTakesItsLouvresOnBothRoads) {
    constexpr double PLAN_AREA = 6.2218 * 40.5 * 0.0635;  // m2
    constexpr double LOSS_COEFFICIENT = 0.25 + 900.0 / (90.0 - 30.0) - 0.11 * 30.0 - 10.0;
    static_assert(LOSS_COEFFICIENT > 1.9499 && LOSS_COEFFICIENT < 1.9501);
    struct Case {
        const char* louvre_line;
        bool louvres;
    };
    TempFolder folder;
    double duty_without = 0.0, duty_with = 0.0;
    for (const Case k : {Case{"*", false}, Case{"160 1 30", true}}) {
        SCOPED_TRACE(k.louvre_line);
        Edits edits = FANLESS;
        edits.push_back({"162 95 65 2438.4 300", std::string("161 * * * 7000\n") + k.louvre_line});
        RoadRun roads[2];
        for (int deck_road = 0; deck_road <= 1; ++deck_road) {
            run_on_road(folder, "forced_draught_water_cooler_si.wyi", edits, deck_road ? "deck.wyi" : "default.wyi",
                        deck_road == 1, roads[deck_road]);
            ASSERT_TRUE(roads[deck_road].read) << roads[deck_road].result.out << roads[deck_road].result.err;
        }
        RoadRun& d = roads[0];
        RoadRun& o = roads[1];
        const double duty = result_value(d.scalars, "HtLdTotalTS");
        EXPECT_NEAR(result_value(o.scalars, "HtLdTotalTS") / duty, 1.0, 1e-6);
        const double loss = result_value(d.scalars, "PresDpLouversOT");
        EXPECT_NEAR(result_value(o.scalars, "PresDpLouversOT"), loss, 1e-6 * (1.0 + loss));
        EXPECT_EQ(result_value(d.scalars, "LouverType"), k.louvres ? 1.0 : 0.0);
        EXPECT_EQ(result_value(o.scalars, "LouverType"), k.louvres ? 1.0 : 0.0);
        if (!k.louvres) {
            EXPECT_EQ(loss, 0.0);
            duty_without = duty;
            continue;
        }
        duty_with = duty;
        const double G = result_value(d.scalars, "FlRaOT") / PLAN_AREA;
        const double rho_out = 101325.0 / (287.05 * result_value(d.scalars, "TempOutOT"));
        // The outlet density the engine takes at the outlet's own pressure and a real-gas air:
        // within 0.1 % of the ideal gas at 1.01325 bar here.
        EXPECT_NEAR(loss / (LOSS_COEFFICIENT * G * G / (2.0 * rho_out)), 1.0, 0.002);
        EXPECT_NEAR(result_value(d.scalars, "VelLouversOT") / (G / rho_out), 1.0, 0.002);
    }
    EXPECT_LT(duty_with, duty_without * 0.995) << "the louvres cost no draught";
}

// An ammonia condenser (the gas cooler's bundle, one component from the databank) whose deck gives
// neither the allowed tube-side drop (270.2) nor the nozzles' diameters: the nozzles are sized on
// the allowed drop, which the older road took as 0.1 P (150 kPa) and the default road by its rule,
// and the older road's outlet nozzle came out 15.8 mm where the default road's is 22.3 mm, with
// three times the tube-side loss. By hand, at P = 15 bar: max(min(0.1 P, 25 kPa), min(0.2 P,
// 0.01 (P + 1 MPa))) = max(25, 25) kPa = 25 kPa, whether 204.4 is left out or given below it.
TEST(TwoRoads, AllowedTubeDropIsDefaultedAlikeSoOneDeckSizesOneSetOfNozzles) {
    const Edits AMMONIA = {{"202 1 20000 1 1", "202 1 1500 1 0"},
                           {"204 110 45 30 0.5", "204 60 30 15"},
                           {"104 1 1 102.26 102.26", "104 1 1"},
                           {"302 1 6 2 3 0 1100", "302 1 1 2 3 0 1100"},
                           {"303 30 * * 0 130 1", "303 15 * * 0 80 1"},
                           {"401 C    1 METHANE", "401 C    1 AMMONIA"},
                           {"402 1 1 2 3 15 -0.70", "402 1 1 2 3 9 -1.0"},
                           {"401 C    1 ETHANE\n402 1 2 2 3 16 -0.12", "*"},
                           {"401 C    1 PROPANE\n402 1 3 2 3 17 -0.08", "*"},
                           {"401 C    1 N-BUTANE\n402 1 4 2 3 18 -0.05", "*"},
                           {"401 C    1 NITROGEN\n402 1 5 2 3 5 -0.02", "*"},
                           {"401 C    1 CARBON DIOXIDE\n402 1 6 2 3 13 -0.03", "*"},
                           {"202 2 180000", "202 2 250000"},
                           {"204 30 * 1.01325", "204 25 * 1.01325"},
                           {"251 30 0", "251 25 0"}};
    TempFolder folder;
    for (const char* drop_line : {"204 60 30 15", "204 60 30 15 0.1"}) {
        SCOPED_TRACE(drop_line);
        Edits edits = AMMONIA;
        edits.push_back({"204 60 30 15", drop_line});
        RoadRun roads[2];
        for (int deck_road = 0; deck_road <= 1; ++deck_road) {
            run_on_road(folder, "natural_gas_cooler_si.wyi", edits, deck_road ? "deck.wyi" : "default.wyi",
                        deck_road == 1, roads[deck_road]);
            ASSERT_TRUE(roads[deck_road].read) << roads[deck_road].result.out << roads[deck_road].result.err;
        }
        for (RoadRun& r : roads) EXPECT_DOUBLE_EQ(result_value(r.scalars, "PresDropAlloTS"), 25000.0);
        EXPECT_DOUBLE_EQ(result_value(roads[1].scalars, "NozIDOutlet"), result_value(roads[0].scalars, "NozIDOutlet"));
        const double loss = result_value(roads[0].scalars, "PresDropCalcTS");
        EXPECT_NEAR(result_value(roads[1].scalars, "PresDropCalcTS") / loss, 1.0, 0.05);
    }
}

// A louvre opened to 90 degrees has no loss value: the input check refuses it, naming the item,
// on both roads and in a check alone; just below 90 the deck rates.
TEST(TwoRoads, LouvreAtNinetyDegreesIsRefusedByTheCheck) {
    struct Row {
        const char* line;
        bool refused;
    };
    TempFolder folder;
    for (const Row r : {Row{"160 1 90", true}, Row{"160 1 95", true}, Row{"160 1 89", false}}) {
        SCOPED_TRACE(r.line);
        std::string deck = example_text("forced_draught_water_cooler_si.wyi");
        ASSERT_TRUE(edit_line(deck, "162 95 65 2438.4 300", std::string("162 95 65 2438.4 300\n") + r.line));
        folder.write("louvre.wyi", deck);
        const Result check = run({"check", folder.file("louvre.wyi"), "-o", folder.file("louvre.case")});
        EXPECT_EQ(check.status, r.refused ? 1 : 0) << check.out << check.err;
        EXPECT_EQ(has(check.out, "(line 160 field 2)"), r.refused) << check.out;
        for (const bool deck_road : {false, true}) {
            std::vector<std::string> args{"run", folder.file("louvre.wyi"), "-q"};
            if (deck_road) args.push_back("--deck-route");
            const Result run_result = run(args);
            EXPECT_EQ(run_result.status, r.refused ? 1 : 0) << run_result.out << run_result.err;
            EXPECT_FALSE(has(run_result.out, "5508")) << run_result.out;
        }
    }
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "162 95 65 2438.4 300", "162 95 65 2438.4 300\n160 1 90"));
    folder.write("ninety.wyi", deck);
    const Result check = run({"check", folder.file("ninety.wyi"), "-o", folder.file("ninety.case")});
    EXPECT_TRUE(has(check.out, "error 8110 louvre opening angle of 90 degrees or more")) << check.out;
}

// A design search sized past its bay limit before any candidate. Equipment type 2 (line 020
// field 1) is a unit without fans of one bay whose width is the widest bundle's: on the default
// road a duty that needs two such bays ends the search at its start with 4533. The older deck
// road has no equipment type (it lists 020.1 as an application word) and sizes a fanned unit with
// up to 100 bays of its own default width, so it designs the same deck. With equipment type 1
// both roads design it.
TEST(TwoRoads, DesignSearchAtTheBayLimit) {
    struct Row {
        const char* options;
        bool default_designs, deck_designs;
        const char* why;
    };
    const Row rows[] = {
        {"020 1 10 0 2", true, true, "an air-cooled unit: both roads design"},
        {"020 2 10 0 0", false, true, "equipment type 2 allows one bay on the default road only"},
    };
    TempFolder folder;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Edits edits = {{"020 1 10 0 2", r.options}, {"202 1 25000 0 0", "202 1 130000 0 0"}};
        RoadRun roads[2];
        for (int deck_road = 0; deck_road <= 1; ++deck_road) {
            run_on_road(folder, "forced_draught_water_cooler_design_si.wyi", edits,
                        deck_road ? "deck.wyi" : "default.wyi", deck_road == 1, roads[deck_road]);
        }
        for (int deck_road = 0; deck_road <= 1; ++deck_road) {
            SCOPED_TRACE(deck_road ? "deck road" : "default road");
            const RoadRun& o = roads[deck_road];
            const bool designs = deck_road ? r.deck_designs : r.default_designs;
            EXPECT_EQ(o.result.status, designs ? 0 : 1) << o.result.out << o.result.err;
            EXPECT_EQ(o.read, designs);
            EXPECT_EQ(has(o.result.out, "error 4533"), !designs) << o.result.out;
        }
        if (r.default_designs) {
            // 130000 kg/h of water from 70 to 50 C, the deck's enthalpies 293.0 and 209.3 kJ/kg.
            const double duty = 130000.0 / 3600.0 * (293.0 - 209.3) * 1000.0;
            for (RoadRun& o : roads) EXPECT_NEAR(result_value(o.scalars, "HtLdTotalTS") / duty, 1.0, 0.005);
        }
    }
}

// The SI example gives no tube-support width (106.6) and no nozzle flange thickness (120.5-6):
// both take their default of 0.025 m in the calculation, and both roads report that, not 0.
TEST(TwoRoads, DefaultSupportWidthAndFlangeThicknessAreReported) {
    TempFolder folder;
    for (int deck_road = 0; deck_road <= 1; ++deck_road) {
        SCOPED_TRACE(deck_road ? "older road" : "default road");
        RoadRun r;
        run_on_road(folder, "forced_draught_water_cooler_si.wyi", {}, deck_road ? "deck.wyi" : "default.wyi",
                    deck_road == 1, r);
        ASSERT_TRUE(r.read) << r.result.out << r.result.err;
        for (const char* name : {"TubeSupportWidth", "NozFlangeTksInlet", "NozFlangeTksOutlet"})
            EXPECT_DOUBLE_EQ(result_value(r.scalars, name), 0.025) << name;
    }
}

// The bay (and unit) width is the bundle's plus both side frames, each the clearance from the
// frame to the nearest fin edge: the older road left the frames out (2.57175 m against 2.72175 m
// for the small water cooler). By hand: 40 tubes a row staggered at 63.5 mm make a bundle 40.5
// pitches wide, 2.57175 m; the clearance is 75 mm on the metric standard, 76.2 mm (3 in) on the
// inch standard (010.6 = 2), or what a case file gives by its input name (the deck has no line
// for it).
TEST(TwoRoads, BayWidthTakesBothSideFramesOnBothRoads) {
    constexpr double BUNDLE_WIDTH = 40.5 * 0.0635;  // m
    struct Row {
        const char* why;
        std::vector<Edit> edits;
        const char* case_line;  // appended to the imported case; null: the deck is run
        double clearance;       // m
    };
    const Row rows[] = {
        {"the example: metric default", {}, nullptr, 0.075},
        {"inch standard default", {{"020 1 10 1 2", "010 1 0 1 60 1 2\n020 1 10 1 2"}}, nullptr, 0.0762},
        {"given in a case file", {}, "SideFrameToNearTubeRowFinEdge 2 0.1", 0.1},
    };
    TempFolder folder;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string input = folder.file(write_edited(folder, 0, "small_water_cooler_si.wyi", r.edits));
        if (r.case_line != nullptr) {
            const std::string case_file = folder.file("given.case");
            const Result imported = run({"import", input, "-o", case_file, "-q"});
            ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
            folder.write("given.case", folder.read("given.case") + r.case_line + "\n");
            input = case_file;
        }
        const double width = BUNDLE_WIDTH + 2.0 * r.clearance;
        for (const bool deck_road : {false, true}) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            const std::string results = folder.file(deck_road ? "deck.results" : "default.results");
            std::vector<std::string> args{"run", input, "-o", results, "-q"};
            if (deck_road) args.push_back("--deck-route");
            Result result;
            ScalarMap scalars;
            ArrayMap arrays;
            ASSERT_TRUE(run_and_read(args, results, result, scalars, arrays));
            EXPECT_NEAR(result_value(scalars, "BayWidth"), width, 1e-9);
            EXPECT_NEAR(result_value(scalars, "UnitWidth"), width, 1e-9);
        }
    }
}

// Every occurrence of a part in a text.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// `wymo run` on a deck of the folder, on the road asked for, with its whole listing.
Result run_listed(TempFolder& folder, const std::string& name, bool deck_road) {
    std::vector<std::string> args{"run", folder.file(name)};
    if (deck_road) args.push_back("--deck-route");
    return run(args);
}

// The ammonia condenser fixture (202: inlet quality 1, outlet 0) whose component says it has one
// phase only (line 402 field 3). The property package settles the stream to that phase (P51), and
// both roads calculate the tube side in it: the default road stopped with 3033 on the inlet
// quality and named line 202, while the older road rated the one phase. With the component's own
// two-phase code the deck condenses whole on both roads.
TEST(TwoRoads, ComponentOfOnePhaseRulesTheTubeSideAlike) {
    struct Row {
        const char* component_line;
        double outlet_quality;  // the share of the flow leaving as vapour
        bool settled;  // the package reset the stream's phase: the listing names why and says so
    };
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/ammonia_condenser/ammonia_condenser_si.wyi");
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TempFolder folder;
    for (const Row r : {Row{"402 1 1 1 3 9 -1.0", 1.0, true}, Row{"402 1 1 0 3 9 -1.0", 0.0, true},
                        Row{"402 1 1 2 3 9 -1.0", 0.0, false}}) {
        SCOPED_TRACE(r.component_line);
        std::string deck = fixture;
        ASSERT_TRUE(edit_line(deck, "402 1 1 2 3 9 -1.0", r.component_line));
        double duty[2] = {};
        for (int deck_road = 0; deck_road <= 1; ++deck_road) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            const std::string name = deck_road ? "deck.wyi" : "default.wyi";
            folder.write(name, deck);
            const Result result = run_listed(folder, name, deck_road == 1);
            ASSERT_EQ(result.status, 0) << result.out << result.err;
            EXPECT_FALSE(has(result.out, "3033")) << result.out;
            EXPECT_EQ(has(result.out, "P51 all component data of the stream have one phase (their line 402 field 3)"),
                      r.settled)
                << result.out;
            EXPECT_EQ(has(result.out, "warning 8103 the tube-side application is single-phase"), r.settled)
                << result.out;
            ScalarMap scalars;
            ArrayMap arrays;
            ASSERT_TRUE(read_case_file(folder.file(name + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok);
            EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS") / result_value(scalars, "FlRaTS"), r.outlet_quality, 1e-9);
            duty[deck_road] = result_value(scalars, "HtLdTotalTS");
        }
        EXPECT_NEAR(duty[1] / duty[0], 1.0, 1e-6);
    }
}

// A finding on a stream's property lines shows its value and limits in the units the deck typed
// the lines in, which the line 301 of the stream's data set names (not the process block), and
// the older road lists it once, as the default road does. The limits are the input reference's
// for 303.5: -272.15 .. 1726.85 deg C, -457.87 .. 3140.33 deg F, 1e-06 .. 1000 bar.
TEST(TwoRoads, PropertyLineFindingShowsTheDeckUnitsOnce) {
    struct Row {
        const char* example_name;
        Edits edits;
        const char* finding;
    };
    const Row rows[] = {
        {"small_water_cooler_si.wyi", {{"303 5 * 18.015 40 100", "303 5 * 18.015 40 2000"}},
         "(line 303 field 5, stream 1) 2000 deg C, allowed -272.15 .. 1726.85 deg C"},
        {"small_water_cooler_si.wyi", {{"303 5 * 18.015 40 100", "303 2000 * 18.015 40 100"}},
         "(line 303 field 1, stream 1, stream data set 1) 2000 bar, allowed 1e-06 .. 1000 bar"},
        {"forced_draught_water_cooler_british.wyi",
         {{"303 72.5188 * 18.015 104 212", "303 72.5188 * 18.015 104 3500"}},
         "(line 303 field 5, stream 1) 3500 deg F, allowed -457.87 .. 3140.33 deg F"},
        // British property lines in an SI deck: their own line 301 says so.
        {"small_water_cooler_si.wyi",
         {{"301 S    1 COOLING WATER", "301 S    B COOLING WATER"},
          {"303 5 * 18.015 40 100", "303 72.5 * 18.015 104 3500"}},
         "(line 303 field 5, stream 1) 3500 deg F, allowed -457.87 .. 3140.33 deg F"}};
    TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.finding);
        std::string deck = example_text(row.example_name);
        for (const auto& [from, to] : row.edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
        folder.write("units.wyi", deck);
        for (const bool deck_road : {false, true}) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            const Result result = run_listed(folder, "units.wyi", deck_road);
            EXPECT_EQ(result.status, 1) << result.out << result.err;
            EXPECT_EQ(occurrences(result.out, "error 8002"), 1) << result.out;
            EXPECT_EQ(occurrences(result.out, row.finding), 1) << result.out;
        }
    }
}

// A count or code typed with a fraction is taken to its nearest whole number on both roads, and
// the listing says which: the older road cut it to its integer part (2.5 passes rated as 2, under
// a warning that said 3). Each deck rates exactly as the deck with the whole number typed.
TEST(TwoRoads, FractionalCountsAndCodesRateAsTheNearestWholeNumberOnBothRoads) {
    struct Row {
        const char* fractional;
        const char* whole;
        const char* named;
    };
    const char* LINE_105 = "105 2 4 2 90 0 1";
    const char* LINE_020 = "020 1 10 1 2";
    const Row rows[] = {{"105 2.5 4 2 90 0 1", "105 3 4 2 90 0 1", "line 105, field 1"},
                        {"105 2 4 1.5 90 0 1", "105 2 4 2 90 0 1", "line 105, field 3"},
                        {"020 1 10.5 1 2", "020 1 11 1 2", "line 020, field 2"}};
    TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fractional);
        const char* from = row.fractional[0] == '0' ? LINE_020 : LINE_105;
        for (int deck_road = 0; deck_road <= 1; ++deck_road) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            RoadRun fractional, whole;
            run_on_road(folder, COOLER, {{from, row.fractional}}, "fractional.wyi", deck_road == 1, fractional, false);
            run_on_road(folder, COOLER, {{from, row.whole}}, "whole.wyi", deck_road == 1, whole);
            ASSERT_TRUE(fractional.read && whole.read) << fractional.result.out << whole.result.out;
            EXPECT_NEAR(result_value(fractional.scalars, "HtLdTotalTS") / result_value(whole.scalars, "HtLdTotalTS"),
                        1.0, 1e-9);
            EXPECT_TRUE(has(fractional.result.out, "warning 647 count or code not a whole number")) << fractional.result.out;
            EXPECT_TRUE(has(fractional.result.out, row.named)) << fractional.result.out;
        }
    }
}

// A stream of components whose line 303 leaves its temperature range out takes the range of the
// exchanger's temperatures, lowest first, on both roads: the older road handed the tube-side inlet
// (110 deg C) and the air inlet (30 deg C) in that order and refused its own range as crossed
// (8114). The two roads then rate within their documented difference of each other.
TEST(TwoRoads, ComponentStreamWithoutItsRangeRatesOnBothRoads) {
    TempFolder folder;
    RoadRun roads[2];
    for (int deck_road = 0; deck_road <= 1; ++deck_road) {
        run_on_road(folder, GAS, {{"303 30 * * 0 130 1", "303 30 * * * * 1"}}, "open_range.wyi", deck_road == 1,
                    roads[deck_road], false);
        ASSERT_TRUE(roads[deck_road].read) << roads[deck_road].result.out << roads[deck_road].result.err;
        EXPECT_FALSE(has(roads[deck_road].result.out, "8114")) << roads[deck_road].result.out;
    }
    EXPECT_NEAR(result_value(roads[1].scalars, "HtLdTotalTS") / result_value(roads[0].scalars, "HtLdTotalTS"), 1.0,
                0.01);
}

// A data line indented by two blanks or led by a tab is not read, as before, but now named: the
// deck rates as without the line, on both roads, and the listing says which line and where.
TEST(TwoRoads, IndentedDataLineIsNamedAndNotRead) {
    TempFolder folder;
    for (int deck_road = 0; deck_road <= 1; ++deck_road) {
        SCOPED_TRACE(deck_road ? "older road" : "default road");
        RoadRun without, indented, tabbed;
        run_on_road(folder, COOLER, {{"240 1 0.00018", "*"}}, "without.wyi", deck_road == 1, without, false);
        run_on_road(folder, COOLER, {{"240 1 0.00018", "  240 1 0.00018"}}, "indented.wyi", deck_road == 1, indented, false);
        run_on_road(folder, COOLER, {{"240 1 0.00018", "\t240 1 0.00018"}}, "tabbed.wyi", deck_road == 1, tabbed, false);
        ASSERT_TRUE(without.read && indented.read && tabbed.read) << indented.result.out << tabbed.result.out;
        const double duty = result_value(without.scalars, "HtLdTotalTS");
        EXPECT_DOUBLE_EQ(result_value(indented.scalars, "HtLdTotalTS"), duty);
        EXPECT_DOUBLE_EQ(result_value(tabbed.scalars, "HtLdTotalTS"), duty);
        EXPECT_TRUE(has(indented.result.out, "warning 659 line number not readable")) << indented.result.out;
        EXPECT_TRUE(has(indented.result.out, "line 240 indented by blanks, its number from character 3")) << indented.result.out;
        EXPECT_TRUE(has(tabbed.result.out, "line 240 led by a tab, its number from character 2")) << tabbed.result.out;
        EXPECT_FALSE(has(without.result.out, "659")) << without.result.out;
    }
}

// Carbon dioxide with a tenth of nitrogen (by moles) at 70 bar in the natural-gas example's bundle,
// 8,000 kg/h from 100 C, air at 15 C: its dew point (about 19 C) lies in the first row of the
// second pass, whose flow shares balance only with a node a few thousandths of quality below it.
// The condensing friction there rises by a sixth within the first ten-thousandth of quality
// (the laminar liquid's multiplier, which meets the vapour's own gradient only at x = 1), so the
// row's change answers its flow the wrong way and the shares crept to their balance over about
// 90 sweeps on the default road (with the pair table's coefficient for the two, as without it),
// ending at the deck's 50 sweeps (3503, RESULTS SUSPECT); the older road's states (line 141's
// conductivities) keep that node dry and settle by sweep 32. The steering now holds the shares of
// a pass that swung back twice, and the set's confirmed bubble and dew points are settled onto the
// equation's boundaries: both roads settle within the deck's 50 sweeps, each at the duty it
// settles to given 300 sweeps (to 0.1 %), the roads' duties 0.5 % apart at most.
TEST(TwoRoads, CarbonDioxideWithNitrogenAt70BarSettlesWithinTheSweepLimit) {
    std::string deck = edited(GAS, {{"202 1 20000 1 1", "202 1 8000 1 1"},
                                    {"204 110 45 30 0.5", "204 100 45 70 0.5"},
                                    {"302 1 6 2 3 0 1100", "302 1 2 2 3 0 1100"},
                                    {"303 30 * * 0 130 1", "303 70 * * 0 130 1"},
                                    {"401 C    1 METHANE", "401 C    1 CARBON DIOXIDE"},
                                    {"402 1 1 2 3 15 -0.70", "402 1 1 2 3 13 -0.90"},
                                    {"401 C    1 ETHANE", "401 C    1 NITROGEN"},
                                    {"402 1 2 2 3 16 -0.12", "402 1 2 2 3 5 -0.10"},
                                    {"204 30 * 1.01325", "204 15 * 1.01325"},
                                    {"251 30 0", "251 15 0"}});
    const std::size_t from = deck.find("401 C    1 PROPANE"), to = deck.find("*\n* X-side");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    deck.erase(from, to - from);
    TempFolder folder;
    const auto rated = [&](const std::string& text, bool older, std::string& messages) {
        const std::string name = older ? "older.wyi" : "default.wyi";
        folder.write(name, text);
        std::vector<std::string> args{"run", folder.file(name), "-q"};
        if (older) args.push_back("--deck-route");
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        messages = folder.read(name + ".wyE");
        return std::abs(duty_of(folder.file(name + ".results")));
    };
    std::string messages;
    std::string longer = deck;
    ASSERT_TRUE(edit_line(longer, "021 50 5 0.1 0.01", "021 300 5 0.1 0.01"));
    double duties[2] = {0.0, 0.0};
    for (int older = 0; older <= 1; ++older) {
        SCOPED_TRACE(older == 1 ? "older road" : "default road");
        const double within = rated(deck, older == 1, messages);
        EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
        EXPECT_FALSE(has(messages, "3503")) << messages;
        duties[older] = rated(longer, older == 1, messages);
        EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
        EXPECT_FALSE(has(messages, "3503")) << messages;
        EXPECT_NEAR(within / duties[older], 1.0, 1e-3);
    }
    EXPECT_GT(duties[0], 250e3);
    EXPECT_NEAR(duties[1] / duties[0], 1.0, 0.005);
}

// Carbon dioxide with a trace of a lighter gas next to its critical point, on the natural-gas
// example's bundle: 6,000 kg/h from 60 to 15 C (the outlet a liquid), air at 5 C. Each row ran to
// the deck's 50 sweeps (3503, RESULTS SUSPECT) on its road, its march cycling on a jump of a
// node's coefficient from sweep to sweep:
// - hydrogen 0.5 % at 70.8 bar: inside the split dT/dh stepped by a third at a table point where
//   two chords differ, and the gas film's coefficient with it by 7 %;
// - argon 0.3 % at 74.0 bar, older road: the vapour's specific heat inside a 30 mK split read
//   its table's first segment on below the dew point, where that segment climbs to the peak
//   just above it, and sat on its floor, a fortieth of the liquid's;
// - nitrogen 0.2 % at 74.0 bar and hydrogen 0.5 % at 74.05 bar: inside the split, its phases 580
//   and 586 kg/m3 at 74.0 bar, the two-phase friction took 7-17 Pa/m beside the liquid's 4.4 and
//   the vapour's 4.9, a row's drop stepped by a tenth as a node crossed the split, and the flows
//   between the rows swung with it.
// Each settles now within the deck's sweeps; argon 0.3 % and nitrogen 0.2 % at 74.0 bar on both
// roads. Two more cycled for good (nitrogen 1 % at 72.95 bar, hydrogen 0.5 % at 73.05 on the
// older road): a vapour node just above its dew point, condensing through its gas film, took a
// coefficient a third higher over 0.15 K, and each sweep read it at the state the sweep before
// had left, so that an element's correction overshot three times over. Their sweeps stall soon
// after the sixteenth, and from there each step is made at its own far state.
TEST(TwoRoads, CarbonDioxideNextToItsCriticalPointSettles) {
    struct Row {
        const char* name;  // of the trace on line 401
        int64_t code;      // its databank code
        const char* share;  // its mole fraction, negated as line 402 gives it
        const char* rest;   // carbon dioxide's
        const char* bar;
        bool older;
    };
    const Row rows[] = {
        {"H2", 3, "-0.005", "-0.995", "70.8", false}, {"AR", 8, "-0.003", "-0.997", "74.0", true},
        {"AR", 8, "-0.003", "-0.997", "74.0", false}, {"N2", 5, "-0.002", "-0.998", "74.0", false},
        {"N2", 5, "-0.002", "-0.998", "74.0", true},  {"H2", 3, "-0.005", "-0.995", "74.05", false},
        {"N2", 5, "-0.01", "-0.99", "72.95", false},  {"H2", 3, "-0.005", "-0.995", "73.05", true},
    };
    TempFolder folder;
    for (const Row& k : rows) {
        SCOPED_TRACE(testing::Message() << k.name << " at " << k.bar << " bar" << (k.older ? ", older road" : ""));
        const std::string P = k.bar;
        std::string deck = example_text(GAS);
        const std::pair<std::string, std::string> edits[] = {
            {"202 1 20000 1 1", "202 1 6000 1 0"},
            {"204 110 45 30 0.5", "204 60 15 " + P + " 0.5"},
            {"302 1 6 2 3 0 1100", "302 1 2 2 3 0 1100"},
            {"303 30 * * 0 130 1", "303 " + P + " * * 0 80 1"},
            {"401 C    1 METHANE", "401 C    1 CO2"},
            {"402 1 1 2 3 15 -0.70", std::string("402 1 1 2 3 13 ") + k.rest},
            {"401 C    1 ETHANE", std::string("401 C    1 ") + k.name},
            {"402 1 2 2 3 16 -0.12", "402 1 2 2 3 " + std::to_string(k.code) + " " + k.share},
            {"204 30 * 1.01325", "204 5 * 1.01325"},
            {"251 30 0", "251 5 0"}};
        for (const auto& [from, to] : edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
        const std::size_t from = deck.find("401 C    1 PROPANE"), to = deck.find("*\n* X-side");
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        deck.erase(from, to - from);
        folder.write("co2.wyi", deck);
        std::vector<std::string> args{"run", folder.file("co2.wyi"), "-q"};
        if (k.older) args.push_back("--deck-route");
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string messages = folder.read("co2.wyi.wyE");
        EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
        EXPECT_FALSE(has(messages, "3503")) << messages;
        EXPECT_GT(std::abs(duty_of(folder.file("co2.wyi.results"))), 390e3);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
