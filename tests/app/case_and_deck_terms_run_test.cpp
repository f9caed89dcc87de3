// What a user gives `wymo` by mistake is named where it stands, and what the calculation says is
// said in the user's own terms: a case file's unusable value or line end, a results file given as
// input, a number a cost list cannot mean; a calculation message's deck line and its values in
// the units of the deck block they were typed in. A row that runs reads as the sound input does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;


// The imported example case with one line replaced; the line's number in the file.
struct EditedCase {
    std::string text;
    int64_t line = 0;
};
EditedCase case_with(const std::string& base, const std::string& from, const std::string& to) {
    EditedCase e;
    const std::size_t at = base.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return e;
    e.line = 2 + std::count(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    e.text = base;
    e.text.replace(at + 1, from.size(), to);
    return e;
}

TEST(CaseAndDeckTerms, ACaseFileIsReadAsWrittenOrRefusedByItsLine) {
    TempFolder folder;
    copy_example(folder, COOLER, "c.wyi");
    ASSERT_EQ(run({"import", folder.file("c.wyi"), "-o", folder.file("c.case"), "-q"}).status, 0);
    const std::string base = folder.read("c.case");
    const std::size_t flow_at = base.find("\nFlRaTS ");
    ASSERT_NE(flow_at, std::string::npos);
    const std::string flow = base.substr(flow_at + 1, base.find('\n', flow_at + 1) - flow_at - 1);

    struct Row {
        const char* why;
        std::string replacement;  // the tube-side flow's line
        int status;
        std::string said;
    };
    const std::vector<Row> rows = {
        {"an infinity is refused before any use (it reached a cast to int in the listing)", "FlRaTS 2 -inf", 2,
         ": FlRaTS: -inf is not a finite number"},
        {"a text for a number is named as given, not left to 'required item missing'", "FlRaTS 1 \"abc\"", 2,
         ": FlRaTS: \"abc\" is a text; the name takes a number"},
        {"a source outside the format", "FlRaTS 3 6.94445", 2, ": source '3' is none of 0"},
        {"a value above 1E15 is the engine's 'not given': the required flow's error follows the warning naming it",
         "FlRaTS 1 1e16", 1, ": FlRaTS: 1e16 is above 1E15: taken as not given"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const EditedCase e = case_with(base, flow, r.replacement);
        folder.write("e.case", e.text);
        const Result res = run({"run", folder.file("e.case"), "-o", folder.file("e.results")});
        EXPECT_EQ(res.status, r.status) << res.out << res.err;
        EXPECT_TRUE(has(res.out + res.err, "line " + std::to_string(e.line) + r.said)) << res.out << res.err;
    }
    EXPECT_TRUE(has(run({"run", folder.file("e.case"), "-o", folder.file("e.results")}).out,
                    "error 8003 required item missing: Mass flow rate (total) (tube side line 202 field 2)"));

    // Carriage returns alone as line ends: the same case, the same duty.
    std::string cr = base;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    folder.write("cr.case", cr);
    ASSERT_EQ(run({"run", folder.file("cr.case"), "-q"}).status, 0);
    ASSERT_EQ(run({"run", folder.file("c.case"), "-q"}).status, 0);
    EXPECT_GT(duty_of(folder.file("c.results")), 0.0);
    EXPECT_DOUBLE_EQ(duty_of(folder.file("cr.results")), duty_of(folder.file("c.results")));

    // A results file given for the input, as it is named and renamed as a case.
    const Result as_results = run({"run", folder.file("c.results")});
    EXPECT_EQ(as_results.status, 2);
    EXPECT_TRUE(has(as_results.err, "c.results' is a results file of a run, not a deck or a case")) << as_results.err;
    std::filesystem::copy_file(folder.file("c.results"), folder.file("r.case"));
    const Result renamed = run({"run", folder.file("r.case")});
    EXPECT_EQ(renamed.status, 2);
    EXPECT_TRUE(has(renamed.err, "is not a name the engine reads but a result it writes: this is a results file"))
        << renamed.err;
    EXPECT_EQ(std::count(renamed.err.begin(), renamed.err.end(), '\n'), 1) << "named once: " << renamed.err;

    // A cost list takes decimal numbers only: 0x10 is not read as 16.
    folder.write("costs.txt", "N_STDLAB 34 0x10\n");
    const Result hex = run({"cost-databanks", folder.file("costs.txt"), "-o", folder.file("banks")});
    EXPECT_EQ(hex.status, 2);
    EXPECT_TRUE(has(hex.err, "line 1: N_STDLAB word 34 (labour rate, currency per hour): '0x10' is not a number")) << hex.err;
}

// The calculation's messages, and the older road's checks ("old": `run --deck-route`), name their
// deck lines and give their values in the units the deck block was typed in, a difference as a
// difference (a drop in psi, not psia); the check's 8004 says which values are allowed; each deck
// rates or stops exactly as before (a message changes no reading). The figures are the deck's
// own, or their conversions by hand: 50 K is -223.15 deg C, 1301 K 1027.85 deg C.
TEST(CaseAndDeckTerms, MessagesSpeakInTheDecksUnitsAndLines) {
    struct Row {
        const char* why;
        const char* example;
        std::vector<Edit> edits;
        const char* command;
        int status;
        std::vector<const char*> said;
        std::vector<const char*> not_said = {};
    };
    const Edit checking_run[] = {{"START WYMO6 B SIMU", "START WYMO6 B CHEC"}, {"020 1 10 1 2", "020 1 10 2 0"}};
    const std::vector<Row> rows = {
        {"an effective length off the balance, in a millimetre deck", COOLER,
         {{"109 160 6096 6221.8 63.5 30 54.991", "109 160 6000 6221.8 63.5 30 54.991"}}, "run", 0,
         {"warning 619 ", ": effective tube length (line 109 field 2) given 6000 mm, tube length less the tube sheets "
                          "and supports 6096 mm"}},
        {"a stream's pressure level far from the exchanger's, in a psia deck", BRITISH,
         {{"204 158 122 72.5188 7.25188", "204 158 122 145 7.25188"}}, "run", 0,
         {"warning 8824 ", ": stream 1, its data's nearest pressure level (line 303 field 1) 72.5188 psia, exchanger "
                           "pressure (line 204 field 3 of its side) 145 psia"}},
        {"a tube-side drop above the allowed one, labelled and in bar", COOLER,
         {{"251 30 0", "251 30 0\n270 * 0.001"}}, "run", 0,
         {"note 5013 ", ": tube-side pressure drop calculated 0.013457 bar, allowed (x-side line 270 field 2) 0.001 "
                        "bar"}},
        {"an inlet quality the data cannot place: the given 60 C inlet, not the data's lowest point", CONDENSER,
         {{"204 110 90 1.01325 0.05", "204 60 40 16 0.05"}, {"323 0 0 0 1 1", "323 0 0 0 0 0"}}, "run", 1,
         {"error 3033 ", ": tube-side inlet temperature (tube side line 204 field 1) 60 deg C, pressure (line 204 "
                         "field 3) 16 bar, quality (line 202 field 3) 1"}},
        {"the same on the older road: its curve of liquid qualities does not make two-phase data liquid", CONDENSER,
         {{"204 110 90 1.01325 0.05", "204 60 40 16 0.05"}, {"323 0 0 0 1 1", "323 0 0 0 0 0"}}, "old", 1,
         {"error 3033 ", ": tube-side inlet temperature (tube side line 204 field 1) 60 deg C, pressure (line 204 "
                         "field 3) 16 bar, quality (line 202 field 3) 1"},
         {"RUN SUCCESSFUL"}},
        {"a flow distribution the mode does not allow names the allowed ones", COOLER,
         {{"START WYMO6 B SIMU", "START WYMO6 B CHEC"}}, "check", 1,
         {"error 8004 value not an allowed integer: Tube side flow distribn. (line 20 field 3) 1, allowed 2 or 3"}},
        {"a drop above the allowed one in a psia deck is in psi: a difference is not absolute", BRITISH,
         {{"251 86 0", "251 86 0\n270 * 0.01"}}, "run", 0,
         {"note 5013 ", ": tube-side pressure drop calculated 0.195", " psi, allowed (x-side line 270 field 2) 0.01 psi\n"},
         {"0.01 psia\n"}},
        {"a stream far beyond its table: the stream by its line, the states in deg F as lines 204 and 303 give "
         "them (302 F is 150 C, the table's 104 to 212 F)", BRITISH,
         {{"204 158 122 72.5188 7.25188", "204 302 122 72.5188 7.25188"}}, "run", 0,
         {"warning 4034 ", ": stream 1 (tube side line 202 field 1), state reached 302 deg F, its data's lowest "
                           "temperature (line 303 field 4) 104 deg F, highest (line 303 field 5) 212 deg F"}},
        {"the same on the older road", BRITISH, {{"204 158 122 72.5188 7.25188", "204 302 122 72.5188 7.25188"}}, "old",
         0, {"warning 4034 ", ": stream 1 (tube side line 202 field 1), state reached 302 deg F"}},
        {"a plenum too shallow: its depth in inches on line 161", BRITISH,
         {{"162 95 65 96 300", "161 4\n162 95 65 96 300"}}, "run", 0,
         {"warning 4502 plenum shallower than recommended: plenum depth (line 161 field 1) used 4 in, recommended ",
          " in\n"}},
        {"an x-side temperature the properties cannot find: their range in deg C, the place in the bundle", COOLER,
         {{"111 1 433.07 57.15 0.4064 25.4 1", "111 1 433.07 30 0.4064 35 1"}}, "run", 1,
         {"error 4013 x-side temperature outside the property range: x-side temperature (x-side lines 251 and 252 "
          "field 1) reached none, lowest the x-side properties take -223.15 deg C, highest 1027.85 deg C; at tube 1, "
          "pass 2, row 1"}},
        {"a table whose enthalpies fall names its stream and lines", COOLER,
         {{"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1", "322 167.5 209.3 251.1 240 334.9 376.9 419.1"}}, "run", 1,
         {"error 8802 stream enthalpies do not increase with temperature: stream 1 (tube side line 202 field 1), "
          "stream data set 1, its enthalpies (line 322) against its temperatures (line 321)"}},
        {"a given x-side outlet the balance moves, in deg F on line 252, on both messages", BRITISH,
         {checking_run[0], checking_run[1], {"251 86 0", "251 86 0\n252 104"}}, "run", 0,
         {"warning 560 ", ": x-side outlet temperature (x-side line 252 field 1) given 104 deg F, recomputed from the "
                          "duty 106.7",
          "note 8102 ", ": x-side outlet temperature (x-side line 252 field 1) calculated 106.7"}},
        {"the older road keeps the given outlet too: its 8102 says what was given", BRITISH,
         {checking_run[0], checking_run[1], {"251 86 0", "251 86 0\n252 104"}}, "old", 0,
         {"note 8102 ", ": x-side outlet temperature (x-side line 252 field 1) calculated 106.7", " deg F, given 104 deg F"}},
        {"no outlet given, no note of one not reached (the older road compared with 0 K)", COOLER,
         {checking_run[0], checking_run[1]}, "old", 0, {"RUN SUCCESSFUL"}, {"8102"}},
        {"the older road's tube check in inches, by the tube type's own line", BRITISH,
         {{"110 0.834 1 1 1 0 1", "110 1 1 1 1 0 1"}}, "old", 1,
         {"error 508 tube inside diameter not below its outside diameter: inside diameter (line 110 field 1, tube "
          "type 1) 1 in, outside diameter (line 110 field 2, tube type 1) 1 in"}},
        {"the older road's pitch check in millimetres", COOLER,
         {{"109 160 6096 6221.8 63.5 30 54.991", "109 160 6096 6221.8 20 30 54.991"}}, "old", 1,
         {"error 509 transverse pitch below the tube outside diameter: transverse pitch (line 109 field 4) 20 mm, tube "
          "outside diameter (line 110 field 2, tube type 1) 25.4 mm"}},
        {"the older road's fin checks in millimetres", COOLER,
         {{"111 1 433.07 57.15 0.4064 25.4 1", "111 1 433.07 20 0.4064 25.4 1"}}, "old", 1,
         {"error 513 ", ": fin tip diameter (line 111 field 3, or the fin line of its tube type) 20 mm, tube outside "
                        "diameter (line 110 field 2, or its tube type's) 25.4 mm",
          "error 548 ", ": fin tip diameter (line 111 field 3, or the fin line of its tube type) 20 mm, fin root "
                        "diameter (field 5 of the same line) 25.4 mm"}},
        {"the older road's drop check: the drop in psi, the inlet pressure in psia", BRITISH,
         {{"204 158 122 72.5188 7.25188", "204 158 122 72.5188 80"}}, "old", 1,
         {"error 523 ", ": tube-side pressure drop taken (tube side line 204 field 4, else x-side line 270 field 2) 80 "
                        "psi, inlet pressure (tube side line 204 field 3) 72.5188 psia"}},
        {"the older road's temperature cross in deg F", BRITISH,
         {{"204 158 122 72.5188 7.25188", "204 158 80 72.5188 7.25188"}}, "old", 1,
         {"error 569 ", ": tube-side outlet (tube side line 204 field 2) 80 deg F, inlet (line 204 field 1) 158 deg F, "
                        "x-side inlet (x-side line 251 field 1) 86 deg F"}},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = write_edited(folder, ++n, r.example, r.edits);
        const std::string command(r.command);
        const Result res = command == "run"   ? run({"run", folder.file(name)})
                           : command == "old" ? run({"run", "--deck-route", folder.file(name)})
                                              : run({"check", folder.file(name), "-o", folder.file(name + ".case")});
        EXPECT_EQ(res.status, r.status) << res.out << res.err;
        for (const char* s : r.said) EXPECT_TRUE(has(res.out, s)) << s << "\n" << res.out;
        for (const char* s : r.not_said) EXPECT_FALSE(has(res.out, s)) << s << "\n" << res.out;
        if (r.status == 0) EXPECT_GT(duty_of(folder.file(name + ".results")), 0.0);
    }
}

// The guide to writing a deck walks through one small deck: the deck it shows is the example file
// line for line, and that deck rates as written on both roads. Its duty is checked by hand: the
// water's enthalpy falls from 293.0 kJ/kg at 70 C (line 322) to the value interpolated in lines
// 321-322 at the outlet the run reports, at 25000 kg/h (line 202); the air's 180000 kg/h takes the
// same duty at a c_p of 1.007 kJ/kg K (dry air near 38 C) over its rise.
TEST(CaseAndDeckTerms, TheGuidesDeckIsTheExampleAndRatesAsWrittenOnBothRoads) {
    std::ifstream guide_in(std::string(WYMO_EXAMPLES) + "/../docs/writing_a_deck.md");
    ASSERT_TRUE(guide_in.good());
    const std::string guide((std::istreambuf_iterator<char>(guide_in)), std::istreambuf_iterator<char>());
    const std::string opening = "```\nSTART WYMO6 B SIMU\n";
    const std::size_t from = guide.find(opening);
    ASSERT_NE(from, std::string::npos) << "the guide shows its deck in one block";
    const std::size_t to = guide.find("```", from + 4);
    ASSERT_NE(to, std::string::npos);
    const std::string shown = guide.substr(from + 4, to - from - 4);
    std::string deck_lines;
    std::istringstream example(example_text("small_water_cooler_si.wyi"));
    for (std::string line; std::getline(example, line);)
        if (!line.starts_with("*")) deck_lines += line + "\n";
    EXPECT_EQ(shown, deck_lines) << "the guide's deck and examples/small_water_cooler_si.wyi differ";

    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "--deck-route" : "default road");
        TempFolder folder;
        copy_example(folder, "small_water_cooler_si.wyi", "small.wyi");
        std::vector<std::string> args{"run", folder.file("small.wyi")};
        if (older) args.push_back("--deck-route");
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "RUN SUCCESSFUL")) << r.out;
        EXPECT_FALSE(has(r.out, "\nerror ")) << r.out;
        ScalarMap scalars;
        ArrayMap arrays;
        ASSERT_TRUE(read_case_file(folder.file("small.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
        const double Q = result_value(scalars, "HtLdTotalTS");
        const double water_out_C = result_value(scalars, "TempOutTS") - 273.15;
        const double air_out_C = result_value(scalars, "TempOutOT") - 273.15;
        ASSERT_GT(water_out_C, 40.0);
        ASSERT_LT(water_out_C, 50.0);
        const double h_out = 167.5 + (209.3 - 167.5) * (water_out_C - 40.0) / 10.0;  // kJ/kg
        EXPECT_NEAR(Q / (25000.0 / 3600.0 * (293.0 - h_out) * 1000.0), 1.0, 0.002);
        EXPECT_NEAR(Q / (180000.0 / 3600.0 * 1007.0 * (air_out_C - 30.0)), 1.0, 0.01);
    }
}

// The example decks are what users copy and edit: every line of them, comments and the lines
// before START too, keeps to the 64 columns a deck line has after its START line, so that a
// copied line never stands past the columns the reader takes.
TEST(CaseAndDeckTerms, TheExampleDecksKeepTo64Columns) {
    int decks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WYMO_EXAMPLES)) {
        if (entry.path().extension() != ".wyi") continue;
        ++decks;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_LE(line.size(), 64u) << entry.path().filename().string() << " line " << number << ": " << line;
        }
    }
    EXPECT_GE(decks, 6) << "the examples are read from " << WYMO_EXAMPLES;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
