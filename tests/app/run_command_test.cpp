#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/driver/run_engine.h"
#include "core/results/result_names.h"
#include "app/run_helpers.h"
#include "core_test.h"
#include "model/crossflow_forms.h"
#include "engine/host/command_line.h"
#include "engine/host/run_summary.h"
#include "engine/result_block.h"
#include "engine/result_names.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

int64_t slot_of(std::string_view name) {
    for (const ResultBinding& r : RESULT_NAMES)
        if (r.name == name) return r.index;
    throw std::invalid_argument(std::string(name));
}

// The results of the cooler: 581.25 kW, outlets 323.15 K and 314.694 K, losses 35000 Pa and
// 150 Pa, every other slot unset.
std::unique_ptr<ResultBlock> cooler_results() {
    auto b = std::make_unique<ResultBlock>();
    b->set_real(slot_of("HtLdTotalTS"), 581250.0);
    b->set_real(slot_of("TempOutTS"), 323.15);
    b->set_real(slot_of("TempOutOT"), 314.694);
    b->set_real(slot_of("PresDropCalcTS"), 35000.0);
    b->set_real(slot_of("PresDropCalcOT"), 150.0);
    b->set_real(slot_of("TubePitFR"), 0.0635);
    b->set_real(slot_of("TubePitRD"), 0.055);
    return b;
}

// The unit figures of the summary: areas, a fan's summer shaft power and the fan count, weights.
void set_unit_figures(ResultBlock& b) {
    b.set_real(slot_of("EffSurfTotalBare"), 301.2);
    b.set_real(slot_of("EffSurfTotal"), 6550.0);
    b.set_real(slot_of("BrakePowerSummer"), 15050.0);
    b.set_real(slot_of("NumFans"), 2.0);
    b.set_real(slot_of("WtUnitEmpty"), 9871.0);
    b.set_real(slot_of("WtUnitFull"), 10512.0);
}

// Fresh maps with every result name: only the names that received a value reach the file, which
// reads back as written.
TEST_F(CoreTest, ResultsFileHoldsOnlyTheValuesWritten) {
    auto block = cooler_results();
    ScalarMap scalars;
    ArrayMap arrays;
    prepare_result_maps(scalars, arrays);
    EXPECT_NE(scalars["AreaAoAi"], nullptr);
    EXPECT_NE(arrays["FlowMassLiq2OutOT"], nullptr);
    EXPECT_NE(arrays["FracMoleStreamTS"], nullptr);
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &scalars, &arrays);
    const std::string text = write_case_text(scalars, arrays, true);
    for (const char* line : {"HtLdTotalTS 2 581250\n", "TempOutTS 2 323.15\n", "TempOutOT 2 314.694\n",
                             "PresDropCalcTS 2 35000\n", "PresDropCalcOT 2 150\n"})
        EXPECT_TRUE(has(text, line)) << line << text;
    EXPECT_FALSE(has(text, "AreaAoAi")) << text;
    EXPECT_FALSE(has(text, "FracMoleStream")) << "no compositions without a composition result";

    ScalarMap back_scalars;
    ArrayMap back_arrays;
    ASSERT_TRUE(read_case_text(text, back_scalars, back_arrays, CaseNames::inputs_and_results).ok);
    EXPECT_EQ(write_case_text(back_scalars, back_arrays, true), text);
}

// The summary line carries the brief output's figures: 581.25 kW below 1000 with 3 decimals,
// 323.15 K = 50.0 C, 314.694 K = 41.544 C -> 41.5, 0.35 bar (F8.3); then to three significant
// figures the x-side 150 Pa, the areas 301.2 -> 301 and 6550 m2, the unit's summer shaft power
// 2 x 15.05 kW = 30.1 kW and the weights 9871 -> 9870 and 10512 -> 10500 kg.
TEST_F(CoreTest, SummaryLineAsTheBriefOutputPrintsIt) {
    auto block = cooler_results();
    set_unit_figures(*block);
    ScalarMap scalars;
    ArrayMap arrays;
    prepare_result_maps(scalars, arrays);
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &scalars, &arrays);
    EXPECT_EQ(run_summary_line(scalars, 1, summary_status_word(2)),
              "duty 581.250 kW (x-side heated); outlet 50.0 C tube side, 41.5 C x-side; pressure loss 0.350 bar tube side, "
              "150 Pa x-side; area 301 m2 bare, 6550 m2 extended; fan shaft power 30.1 kW (unit, summer); "
              "weight 9870 kg empty, 10500 kg full; RUN SUCCESSFUL");
    // British: 581250 W = 1983308 Btu/h (the reports' 0.293071 W per Btu/h, no decimals above 1000),
    // 323.15 K = 122.0 F, 314.694 K = 106.8 F, 35000 Pa = 5.076 psi, 150 Pa / 249.089 = 0.602
    // in H2O, 301.2 m2 / 0.092903 = 3242 ft2, 30100 W / 745.7 = 40.4 bhp.
    const std::string british = run_summary_line(scalars, 2, summary_status_text(1, 3));
    EXPECT_TRUE(has(british, "outlet 122.0 F tube side, 106.8 F x-side")) << british;
    EXPECT_TRUE(has(british, "pressure loss 5.076 psi tube side, 0.602 in H2O x-side")) << british;
    EXPECT_TRUE(has(british, "area 3240 ft2 bare")) << british;
    EXPECT_TRUE(has(british, "fan shaft power 40.4 bhp")) << british;
    EXPECT_TRUE(has(british, "duty 1983308 Btu/hr (x-side heated);")) << "no bare point after a whole number\n" << british;
    EXPECT_TRUE(has(british, "; RESULTS SUSPECT - SEE WARNING MESSAGES")) << british;
    EXPECT_EQ(summary_status_text(2, 3), "RUN SUCCESSFUL - WITH  3 WARNING(S)");
    // The line carries no count of its own: the listing above it counts what it lists.
    EXPECT_EQ(summary_status_word(2), "RUN SUCCESSFUL");
    EXPECT_EQ(summary_status_word(1), "RESULTS SUSPECT - SEE WARNING MESSAGES");

    // The duty is a magnitude; its sign in the results says which side takes the heat. A
    // chilled-water coil cooling air takes 1088 kW into the tube side (HtLdTotalTS -1.088e6 W).
    struct Heated {
        double duty_w;
        const char* shown;
    };
    for (const Heated& h : {Heated{-1.088e6, "duty 1088 kW (tube side heated);"},
                            Heated{581250.0, "duty 581.250 kW (x-side heated);"}, Heated{0.0, "duty 0.000 kW;"}}) {
        auto b = cooler_results();
        b->set_real(slot_of("HtLdTotalTS"), h.duty_w);
        ScalarMap one;
        ArrayMap none;
        prepare_result_maps(one, none);
        TransferResults(*b, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &one, &none);
        EXPECT_TRUE(has(run_summary_line(one, 1, ""), h.shown)) << run_summary_line(one, 1, "");
    }

    ScalarMap missing;
    EXPECT_EQ(run_summary_line(missing, 1, ""),
              "duty -; outlet - tube side, - x-side; pressure loss - tube side, - x-side; area - bare, - extended; "
              "fan shaft power - (unit, summer); weight - empty, - full");
}

// The water cooler is rated to its end: results, the message file and the reports, success.
TEST(RunCommand, TheWaterCoolerIsCalculatedAndItsResultsWritten) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    Result r = run({"run", folder.file("cooler.wyi")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "error " + std::to_string(MSG_RUN_KIND_NOT_AVAILABLE))) << r.out;
    EXPECT_TRUE(has(r.out, "RUN SUCCESSFUL")) << r.out;
    EXPECT_TRUE(folder.exists("cooler.wyi.results"));
    EXPECT_TRUE(folder.exists("cooler.wyi.wyE")) << r.out;
    EXPECT_TRUE(has(r.out, "report " + folder.file("cooler.wyi.wyE") + ": message file")) << r.out;
    EXPECT_FALSE(folder.exists("cooler.wyi.case")) << "run writes no case";
    // No cost databanks in reach: the run says why it has no costs, without -v.
    EXPECT_TRUE(has(r.out, "note: no cost estimate: the standard cost databank N_STDOPR could not be read")) << r.out;

    // A second run of another results file in the same folder keeps its own report files.
    Result again = run({"run", folder.file("cooler.wyi"), "-o", folder.file("other.results"), "-q"});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(folder.exists("other.wyE"));
    EXPECT_TRUE(folder.exists("cooler.wyi.wyE"));
}

// The rating of the water cooler against the deck's own numbers, by hand:
// - required duty 25000 kg/h x (293.0 - 209.3) kJ/kg (deck line 322, 70 to 50 C) = 581,250 W;
// - tube-side duty at the calculated outlet: 25000/3600 kg/s x (293.0 - h(T2)), h linear between
//   the curve points 40 C (167.5) and 50 C (209.3), 4.18 kJ/kg a kelvin;
// - x-side duty: 180000 kg/h = 50 kg/s of dry air at 1.007 kJ/(kg K) (ideal-gas tables, 35 C)
//   times the air's rise; the two agree within 0.5 %, and the engine's own duty with both.
TEST(RunCommand, TheWaterCoolerRatingBalancesByHand) {
    TempFolder folder;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(run_example(folder, "forced_draught_water_cooler_si.wyi", scalars, arrays));
    EXPECT_NEAR(result_value(scalars, "HtLdTotalInput"), 581250.0, 1.0);

    const double T2 = result_value(scalars, "TempOutTS") - 273.15;
    ASSERT_GT(T2, 40.0);
    ASSERT_LT(T2, 50.0);
    const double h2 = 167.5 + (T2 - 40.0) * (209.3 - 167.5) / 10.0;
    const double tube_duty = 25000.0 / 3600.0 * (293.0 - h2) * 1000.0;
    const double air_rise = result_value(scalars, "TempOutOT") - result_value(scalars, "TempInOT");
    const double air_duty = 180000.0 / 3600.0 * 1007.0 * air_rise;
    EXPECT_NEAR(air_duty / tube_duty, 1.0, 0.005) << tube_duty << " " << air_duty;
    EXPECT_NEAR(result_value(scalars, "HtLdTotalTS") / tube_duty, 1.0, 0.001);
    EXPECT_NEAR(-result_value(scalars, "HtLdTotalOT") / air_duty, 1.0, 0.005);
    // A rating of more surface than the duty needs cools the water below the deck's 50 C.
    EXPECT_GT(tube_duty, 581250.0);
    EXPECT_NEAR(result_value(scalars, "DutyRatio"), tube_duty / 581250.0, 1e-3);
}

// The tube-side effectiveness of the cooler against the published form of four rows in two
// passes of two rows, the passes in counterflow (crossflow_forms.h), at the run's own capacity
// rates (each stream's duty over its temperature change) and U A: the overall coefficient on the
// bare area times the unit's bare area, pi x 25.4 mm x 6.096 m x 160 tubes in one bay of one
// bundle = 77.830 m2. The pair is the engine's own when duty / U A is its corrected mean
// temperature difference. The run gives R = C_x / C_t = 1.734, U A / C_x = 0.814 and the form
// P_t = 0.6465; the engine's steps see the mean x-side temperature across a row and a U that
// varies along the tube, a few parts in a thousand.
TEST(RunCommand, TheWaterCoolerMeetsTheCounterCrossflowForm) {
    TempFolder folder;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(run_example(folder, "forced_draught_water_cooler_si.wyi", scalars, arrays));

    // One bay of one bundle; the unit results take pi as 3.14159, 1e-6 below the hand's.
    const double bare = result_value(scalars, "AreaBareTubePerBundle") * 1.0 * 1.0;
    EXPECT_NEAR(bare / (3.14159265358979 * 0.0254 * 6.096 * 160.0), 1.0, 1e-5);
    const double UA = result_value(scalars, "OverCoefDirty") * bare;
    ASSERT_GT(UA, 0.0);
    const double duty = result_value(scalars, "HtLdTotalTS");
    EXPECT_NEAR(duty / UA / result_value(scalars, "MTDCorrected"), 1.0, 1e-6);

    const double T_t_in = result_value(scalars, "TempInTS"), T_t_out = result_value(scalars, "TempOutTS");
    const double T_x_in = result_value(scalars, "TempInOT"), T_x_out = result_value(scalars, "TempOutOT");
    ASSERT_GT(T_t_in - T_t_out, 1.0);
    ASSERT_GT(T_x_out - T_x_in, 1.0);
    const double C_t = duty / (T_t_in - T_t_out);
    const double C_x = -result_value(scalars, "HtLdTotalOT") / (T_x_out - T_x_in);
    const double R = C_x / C_t, N = UA / C_x;
    const double P_form = four_rows_two_passes_tube_side(R, 1.0 - std::exp(-N / 4.0));
    const double P_t = (T_t_in - T_t_out) / (T_t_in - T_x_in);
    EXPECT_NEAR(P_t / P_form, 1.0, 0.01) << "R " << R << " N " << N << " P_t " << P_t << " form " << P_form;
}

// The steam condenser by hand from its deck: 2000 kg/h of steam at 110 C, h = 2675.5 +
// 10.03/50.03 x 101.1 = 2695.77 kJ/kg on the superheated segment of line 322; below 80 C the
// liquid segment 335.02 + 4.2073 kJ/kg a kelvin (80 to 99.97 C) goes on. The x-side takes it at
// 50 kg/s x 1007 J/(kg K); the condensate leaves without vapour.
TEST(RunCommand, TheSteamCondenserBalancesByHand) {
    TempFolder folder;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(run_example(folder, "steam_condenser_si.wyi", scalars, arrays));
    const double T2 = result_value(scalars, "TempOutTS") - 273.15;
    ASSERT_LT(T2, 80.0);
    const double h1 = 2675.5 + (110.0 - 99.97) / (150.0 - 99.97) * (2776.6 - 2675.5);
    const double h2 = 335.02 + (T2 - 80.0) * (419.04 - 335.02) / (99.97 - 80.0);
    const double tube_duty = 2000.0 / 3600.0 * (h1 - h2) * 1000.0;
    const double air_out = result_value(scalars, "TempOutOT") - 273.15;
    const double air_duty = 180000.0 / 3600.0 * 1007.0 * (air_out - 30.0);
    EXPECT_NEAR(air_duty / tube_duty, 1.0, 0.005) << tube_duty << " " << air_duty;
    EXPECT_NEAR(result_value(scalars, "HtLdTotalTS") / tube_duty, 1.0, 0.001);
    EXPECT_GT(air_out, 30.0);
    EXPECT_LT(air_out, 99.97);
    EXPECT_EQ(result_value(scalars, "MassQualVapOutTS"), 0.0);
}

// A tube-side pressure that runs out: the loss, the outlet pressure and every state after the fall
// rest on a pressure put in, not on the stream (warning 3507). The run ends RESULTS SUSPECT on both
// roads, never RUN SUCCESSFUL, and the listing names line 204. Water entering at 600 Pa (line 204
// field 3, a pressure given in the wrong unit) through tubes that lose 1300 Pa falls below 1 Pa
// along the tubes, where the march replaces it by 5 % of the pass's entry pressure. Gas entering at
// 4.757 bar leaves the tubes at about 2.5 bar, and the outlet header and nozzles, whose loss comes
// after the march, take over 3 bar of it: an outlet pressure below zero that the march never saw.
TEST(RunCommand, ARunWhoseTubeSidePressureRanOutIsSuspect) {
    struct Row {
        const char* example;
        std::vector<Edit> edits;
        const char* why;
    };
    const Row rows[] = {
        {COOLER, {{"204 70 50 5 0.5", "204 70 50 0.006 0.001"}}, "water: the pressure runs out along the tubes"},
        {GAS, {{"202 1 20000 1 1", "202 1 30000 1 1"}, {"204 110 45 30 0.5", "204 110 45 4.757 0.5"}},
         "gas: the outlet nozzles take more than the tubes leave"},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const std::string name = write_edited(folder, ++n, row.example, row.edits);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(older_road ? "older road" : "default road");
            std::vector<std::string> args{"run", folder.file(name)};
            if (older_road) args.insert(args.begin() + 1, "--deck-route");
            const Result r = run(args);
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_TRUE(has(r.out, "warning 3507")) << r.out;
            EXPECT_TRUE(has(r.out, "line 204 field 3")) << r.out;
            EXPECT_TRUE(has(r.out, "RESULTS SUSPECT")) << r.out;
            EXPECT_FALSE(has(r.out, "RUN SUCCESSFUL")) << r.out;
            const std::string messages = folder.read(name + ".wyE");
            EXPECT_TRUE(has(messages, "RESULTS SUSPECT")) << messages;
            EXPECT_FALSE(has(messages, "RUN SUCCESSFUL")) << messages;
        }
    }
}

// The same cooler given in British units rates as the SI deck: outlets within 0.05 K, duty
// within 0.1 %.
TEST(RunCommand, TheBritishCoolerRatesAsTheSiOne) {
    TempFolder folder;
    std::vector<ScalarMap> runs(2);
    ArrayMap arrays;
    const char* decks[] = {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"};
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(run_example(folder, decks[i], runs[i], arrays));
    for (const char* t : {"TempOutTS", "TempOutOT"})
        EXPECT_NEAR(result_value(runs[1], t), result_value(runs[0], t), 0.05) << t;
    EXPECT_NEAR(result_value(runs[1], "HtLdTotalTS") / result_value(runs[0], "HtLdTotalTS"), 1.0, 0.001);
}

double last_candidate(ArrayMap& arrays, const char* name) {
    double v = 0.0;
    const ArrayLink* a = arrays[name];
    if (a != nullptr && a->size() > 0) a->get_szValuesPureSI(a->size(), v);
    return v;
}

// The design-search example: the search ends by itself (no limit message: bays, layout, a
// stalled resize) after at least one accepted candidate; the last one carries the required 10 %
// of excess area and keeps both pressure drops within the deck's 200 Pa and 0.5 bar. Written
// back as a rating deck with the proposed tube length, rows, tubes a row, passes, bays, bundles,
// fans and the search's air flow, the unit cools the water to 50 C (the duty's outlet) or below.
TEST(RunCommand, TheDesignSearchExampleProposesAUnitThatMeetsTheDuty) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_design_si.wyi", "design.wyi");
    Result r = run({"run", folder.file("design.wyi"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "RUN SUCCESSFUL")) << r.out;
    for (const char* limit : {" 3539 ", " 4533 ", " 5015 ", " 5016 "}) EXPECT_FALSE(has(r.out, limit)) << r.out;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("design.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    ASSERT_NE(arrays["arAreaRatio"], nullptr);
    ASSERT_GE(arrays["arAreaRatio"]->size(), 1);
    EXPECT_GE(last_candidate(arrays, "arAreaRatio"), 1.10);
    EXPECT_LE(last_candidate(arrays, "arDpRatioTS"), 1.0);
    EXPECT_LE(last_candidate(arrays, "arDpRatioOT"), 1.0);
    EXPECT_NEAR(result_value(scalars, "HtLdTotalTS") / 581250.0, 1.0, 0.005);

    // The proposal as a rating of the SI example: its geometry lines replaced.
    const int64_t passes = std::lround(result_value(scalars, "TubePassesPerBundle"));
    const int64_t rows = std::lround(result_value(scalars, "TubeRowsDpPerBundle"));
    const int64_t per_row = std::lround(result_value(scalars, "TubesPerRowPerBundle"));
    const int64_t bays = std::lround(result_value(scalars, "BayPerUnit"));
    const int64_t bundles = std::lround(result_value(scalars, "BundlePar"));
    const int64_t fans = std::lround(result_value(scalars, "FansPerBay"));
    const double length_mm = 1000.0 * last_candidate(arrays, "arTubeLen");
    const double air_kg_h = 3600.0 * last_candidate(arrays, "arAirFlow");
    ASSERT_EQ(rows % passes, 0) << "one pass a whole number of rows";
    ASSERT_GT(air_kg_h, 0.0);
    std::ifstream in(example("forced_draught_water_cooler_si.wyi"));
    std::string deck((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto line = [](const std::string& text) { return "\n" + text + "\n"; };
    auto number = [](double v) {
        std::ostringstream s;
        s.precision(10);
        s << v;
        return s.str();
    };
    const std::pair<std::string, std::string> edits[] = {
        {"102 1 1 2 1 0", "102 " + std::to_string(bays) + " " + std::to_string(bundles) + " " + std::to_string(fans) + " 1 0"},
        {"105 2 4 2 90 0 1", "105 " + std::to_string(passes) + " " + std::to_string(rows) + " 2 90 0 1"},
        {"106 2 40", "106 " + std::to_string(rows / passes) + " " + std::to_string(per_row)},
        {"109 160 6096 6221.8 63.5 30 54.991",
         "109 " + std::to_string(rows * per_row) + " * " + number(length_mm) + " 63.5 30 54.991"},
        {"202 2 180000", "202 2 " + number(air_kg_h)}};
    for (const auto& [from, to] : edits) {
        const auto at = deck.find(line(from));
        ASSERT_NE(at, std::string::npos) << from;
        deck.replace(at, from.size() + 2, line(to));
    }
    std::ofstream(folder.file("rating.wyi")) << deck;
    Result rating = run({"run", folder.file("rating.wyi"), "-q"});
    ASSERT_EQ(rating.status, 0) << rating.out << rating.err;
    ScalarMap rated;
    ASSERT_TRUE(read_case_file(folder.file("rating.wyi.results"), rated, arrays, CaseNames::inputs_and_results).ok);
    EXPECT_LE(result_value(rated, "TempOutTS"), 273.15 + 50.05) << deck;
}

// Each example ends as a converged calculation: the engine's final status line, and the case
// (or, for the design search, its first accepted proposal) recorded as candidate 1.
TEST(RunCommand, EachExampleEndsSuccessfullyWithItsFirstCandidateRecorded) {
    for (const char* deck : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi",
                             "steam_condenser_si.wyi", "forced_draught_water_cooler_design_si.wyi"}) {
        SCOPED_TRACE(deck);
        TempFolder folder;
        copy_example(folder, deck, "unit.wyi");
        Result r = run({"run", folder.file("unit.wyi"), "-v"});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // The import ends with a status line of its own: the calculation's is the last.
        const std::size_t last = r.err.rfind("\nWY9 ");
        ASSERT_NE(last, std::string::npos) << r.err;
        EXPECT_EQ(r.err.substr(last + 1, r.err.find('\n', last + 1) - last - 1), "WY9 -- successfully completed");
        EXPECT_TRUE(has(r.err, "\nWY4   1 ")) << r.err;
    }
}

// --run-files keeps what it says: the reports and the engine's other run files, named from the
// results file, and nothing else (the private folder the run staged them in goes). The monitor
// file joins the import's lines and the calculation's.
TEST(RunCommand, RunFilesFolderTakesTheReportsAndTheOtherRunFiles) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    Result r = run({"run", folder.file("cooler.wyi"), "--run-files", folder.file("runs")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "runs"))
        kept.insert(entry.path().filename().string());
    const std::set<std::string> expected{"cooler.wyi.wyL", "cooler.wyi.wyT", "cooler.wyi.wyV", "cooler.wyi.wyE",
                                         "cooler.wyi.wyM", "cooler.wyi.wyC", "cooler.wyi.wyF", "cooler.wyi.wyP"};
    EXPECT_EQ(kept, expected) << r.out;
    EXPECT_TRUE(has(r.out, "run file " + folder.file("runs/cooler.wyi.wyM") + ": monitor file")) << r.out;
    EXPECT_FALSE(folder.exists("cooler.wyi.wyE"));

    // A run file's name taken by a link is refused before the run, as a report's is.
    TempFolder other;
    copy_example(other, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    other.write("elsewhere.txt", "kept");
    std::filesystem::create_directory(other.path() / "runs");
    std::filesystem::create_symlink(other.file("elsewhere.txt"), other.file("runs/cooler.wyi.wyM"));
    r = run({"run", other.file("cooler.wyi"), "--run-files", other.file("runs")});
    EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
    EXPECT_TRUE(has(r.err, "the run file is not written to '" + other.file("runs/cooler.wyi.wyM") +
                               "': it is a symbolic link"))
        << r.err;
    EXPECT_EQ(other.read("elsewhere.txt"), "kept");
}

TEST(RunCommand, FileProblemsAreUsageErrors) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"run", folder.file("none.wyi")}, "no such file"},
        {{"run", folder.path().string()}, "is a folder"},
        {{"run", folder.file("cooler.wyi"), "-o", folder.file("cooler.wyi")}, "written over the input"},
        {{"run", folder.file("cooler.wyi"), "-o", folder.file("missing/x.results")}, "cannot write the results"},
        {{"run", folder.file("cooler.wyi"), "--trace"}, "--trace belongs to check"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.back());
        Result r = run(k.args);
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_TRUE(has(r.err, k.says)) << r.err;
    }
    std::ifstream in(folder.file("cooler.wyi"));
    EXPECT_TRUE(in.good()) << "the deck is untouched";
}

// A report path that is a symbolic link is refused before anything runs, as the other output
// targets are: status 2, naming the file and why, no calculation (it would otherwise run to its
// end only to find the report unwritable), no results, and the link's target untouched.
TEST(RunCommand, AReportPathThatIsALinkIsRefusedBeforeTheRun) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    folder.write("elsewhere.txt", "kept");
    std::filesystem::create_symlink(folder.file("elsewhere.txt"), folder.file("cooler.wyi.wyL"));
    Result r = run({"run", folder.file("cooler.wyi")});
    EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
    EXPECT_TRUE(has(r.err, "the report file is not written to '" + folder.file("cooler.wyi.wyL") +
                               "': it is a symbolic link"))
        << r.err;
    EXPECT_FALSE(has(r.out, "RUN SUCCESSFUL")) << r.out;
    EXPECT_FALSE(folder.exists("cooler.wyi.results"));
    EXPECT_FALSE(folder.exists("cooler.wyi.wyE"));
    EXPECT_EQ(folder.read("elsewhere.txt"), "kept");
}

TEST(RunCommand, HelpNamesTheCommand) {
    Result r = run({"--help"});
    EXPECT_EQ(r.status, EXIT_RUN_OK);
    EXPECT_TRUE(has(r.out, "wymo run DECK|CASE [-o RESULTS]")) << r.out;
    EXPECT_TRUE(has(r.out, "3 interrupted")) << r.out;
}

// Golden lines of the steam condenser's reports, its tube, fin and header given as carbon steel
// (deck code 2), aluminium 3003 (6) and user specified (1): the names are those of the materials
// held; the x-side meets neither a two-phase nor a liquid region, and those loads print and go to
// the host as 0; the steam's vapour viscosity (1.27e-5 Pa s at 110 C) prints as 0.0127 cP.
TEST(RunCommand, ReportsPrintWhatTheEngineHolds) {
    TempFolder folder;
    std::string deck = example_text("steam_condenser_si.wyi");
    const std::string materials = "141 * 45 7850 * 205 2700";
    ASSERT_NE(deck.find(materials), std::string::npos);
    deck.replace(deck.find(materials), materials.size(), "141 2 45 7850 6 205 2700\n142 * * * 1 7850");
    folder.write("steam.wyi", deck);
    const Result r = run({"run", folder.file("steam.wyi")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The values the material codes override are noted, not warned of, each with the value used:
    // a conductivity at the mean of the inlet temperatures, (110 + 30) / 2 = 70 C. The header's
    // density goes with the user-specified material and is used: no note.
    EXPECT_TRUE(has(r.out, "note 8105")) << r.out;
    EXPECT_FALSE(has(r.out, "warning 8105")) << r.out;
    EXPECT_TRUE(has(r.out, "Tube thermal conductivity (line 141 field 2) 45 W/m K given; the material's own ")) << r.out;
    EXPECT_TRUE(has(r.out, " W/m K at 70 deg C is used")) << r.out;
    EXPECT_TRUE(has(r.out, "Fin material density (line 141 field 6, tube type 1) 2700 kg/m3 given; the material's own "))
        << r.out;
    EXPECT_FALSE(has(r.out, "Header density")) << r.out;

    auto line_with = [](const std::string& text, const std::string& part) {
        const std::size_t at = text.find(part);
        if (at == std::string::npos) return std::string();
        const std::size_t start = text.rfind('\n', at) + 1;
        return text.substr(start, text.find('\n', at) - start);
    };
    const std::string wide = folder.read("steam.wyi.wyL");
    EXPECT_EQ(line_with(wide, " 28 TUBE MATERIAL"),
              " 28 TUBE MATERIAL      Carbon Steel            MATERIAL      Aluminum 3003          UNSET"
              "          UNSET          UNSET");
    EXPECT_EQ(line_with(wide, " 38 TYPE OF DRAUGHT").substr(83), "MATERIAL             User specified");
    EXPECT_EQ(line_with(wide, " 17 VISCOSITY").substr(33, 6), "0.0127");
    EXPECT_EQ(line_with(wide, " 14 TWO-PHASE REGION").substr(116), "  0.");
    EXPECT_EQ(line_with(wide, " 15 LIQUID PHASE REGION").substr(116), "  0.");
    EXPECT_FALSE(has(wide, "-0. ")) << "a load that does not exist printed as -0.";

    const std::string brief = folder.read("steam.wyi.wyV");
    EXPECT_EQ(line_with(brief, "Tube Material").substr(2, 32), "| Tube Material  Carbon Steel   ");
    EXPECT_EQ(line_with(brief, "XS Gas/2-Ph/Liq").substr(51, 26), "1.43D+03/0.00D+00/0.00D+00");
    EXPECT_FALSE(has(brief, "1.00D-08"));

    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("steam.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    EXPECT_EQ(result_value(scalars, "HtLd2PhaseOT"), 0.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
