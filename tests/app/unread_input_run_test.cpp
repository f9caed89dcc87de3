// Nothing of a case file or a deck changes a run without a word: a name the engine does not read,
// a property-line token it cannot read or a value past a line's fields, a material code outside
// the deck's table, a component count that disagrees with the component lines. Where something is
// dropped, the run rates as the same deck with that field left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_helpers.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;


// A misspelt name in a case file stops the run before anything is calculated, naming its line
// and the name meant; the untouched case runs.
TEST(UnreadInputRun, AMisspeltCaseNameStopsTheRunWithItsLineAndTheNearestName) {
    TempFolder folder;
    copy_example(folder, COOLER, "c.wyi");
    ASSERT_EQ(run({"import", folder.file("c.wyi"), "-o", folder.file("c.case"), "-q"}).status, 0);
    std::string text = folder.read("c.case");
    const std::size_t at = text.find("\nFoulResTS ");
    ASSERT_NE(at, std::string::npos) << text;
    const int64_t line = 2 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    text.replace(at, 11, "\nFoulResTs ");
    folder.write("typo.case", text);

    const Result r = run({"run", folder.file("typo.case")});
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_TRUE(has(r.err, "typo.case: line " + std::to_string(line) +
                               ": 'FoulResTs' is not a name the engine reads; nearest known names: FoulResTS"))
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "the file is named once a line: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("typo.results")));
    EXPECT_EQ(run({"check", folder.file("typo.case")}).status, 2);
    EXPECT_EQ(run({"run", folder.file("c.case"), "-q"}).status, 0);
}

struct Row {
    const char* why;
    const char* example;
    std::vector<Edit> edits;      // the deck as the user wrote it
    std::vector<Edit> left_out;   // the same deck with what is dropped left out: the same duty
    std::vector<const char*> said;  // each must stand in the listing
};

// Each token a deck line holds is read or named (line, field, what became of it), and the run
// rates exactly as the deck with the dropped field left out: nothing after a bad token is lost,
// and no default passes for a value the user gave.
TEST(UnreadInputRun, EveryDroppedTokenIsNamedAndTheRunIsTheDeckWithoutIt) {
    const std::vector<Row> rows = {
        {"a word among a property line's values loses only its own field", COOLER,
         {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 0.653 0.547 0.466 XYZ 0.354 0.315 0.282"}},
         {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 0.653 0.547 0.466 * 0.354 0.315 0.282"}},
         {"warning: line 314 field 4 \"XYZ\" is not a number: taken as not given"}},
        {"a value after the six fields of a property line is named, not read", COOLER,
         {{"303 5 * 18.015 40 100", "303 5 * 18.015 40 100 * 7"}},
         {},
         {"warning: line 303 field 7 \"7\" stands after the line's 6 fields: not read"}},
        {"and on line 302, which the deck reader reads for the property input", COOLER,
         {{"302 1 0 0 1", "302 1 0 0 1 * * 9"}},
         {},
         {"warning 15 more values on a line than its six fields", "line 302, from field 7 (line "}},
        {"a tube material code outside the table takes carbon steel, and says so", COOLER,
         {{"141 * 45 7850 * 205 2700", "141 50 45 7850 * 205 2700"}},
         {},
         {"warning 19 material code outside the deck's material table",
          "line 141, field 1 (line ", "code 50 is not a material code of the deck", "material 1 (Carbon Steel) taken"}},
        {"an empty code of the table is no material either", COOLER,
         {{"141 * 45 7850 * 205 2700", "141 29 45 7850 * 205 2700"}},
         {},
         {"warning 19", "line 141, field 1 (line ", "code 29"}},
        {"a fin material code outside the table takes aluminium 1060", COOLER,
         {{"141 * 45 7850 * 205 2700", "141 * 45 7850 50 205 2700"}},
         {},
         {"warning 19", "line 141, field 4 (line ", "material 62 (Aluminum 1060) taken"}},
        {"a component count above the component lines rates with the lines given", GAS,
         {{"302 1 6 2 3 0 1100", "302 1 7 2 3 0 1100"}},
         {},
         {"7 components given, 6 component lines 402 for the stream (highest component number 6); the stream is "
          "rated with the 6 components of its lines 402"}},
        {"a fraction with a lower-case exponent is not given, and the spelling the deck reads is named", GAS,
         {{"402 1 4 2 3 18 -0.05", "402 1 4 2 3 18 -5e-02"}},
         {{"402 1 4 2 3 18 -0.05", "402 1 4 2 3 18 *"}},
         {"warning: line 402 field 6 \"-5e-02\" is not a number (a deck writes an exponent with a capital E, as "
          "in 1.5E-06): taken as not given"}},
        {"a composition code above 1E15 is not given downstream either", COOLER,
         {{"202 1 25000 0 0", "202 1 25000 0 0 1E16"}},
         {},
         {"warning: line 202 field 5 \"1E16\" is above 1E15"}},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = "d" + std::to_string(++n) + ".wyi";
        const std::string reference = "r" + std::to_string(n) + ".wyi";
        folder.write(name, edited(r.example, r.edits));
        folder.write(reference, edited(r.example, r.left_out));
        const Result res = run({"run", folder.file(name)});
        const std::string all = res.out + res.err;
        EXPECT_EQ(res.status, 0) << all;
        for (const char* s : r.said) EXPECT_TRUE(has(all, s)) << s << "\n" << all;
        ASSERT_EQ(run({"run", folder.file(reference), "-q"}).status, 0);
        const double duty = duty_of(folder.file(name + ".results"));
        EXPECT_GT(duty, 0.0);
        EXPECT_DOUBLE_EQ(duty, duty_of(folder.file(reference + ".results")));
    }
}

// A default that replaces a missing geometry item is named with the value taken; a pair of items
// that contradict each other is named with both.
TEST(UnreadInputRun, DefaultsAndContradictionsAreNamed) {
    struct Case {
        const char* why;
        Edit edit;
        std::vector<const char*> said;
    };
    const std::vector<Case> cases = {
        {"tube diameters left out: the built-in tube and wall are named",
         {"110 21.1836 25.4 25.4 1 0 1", "110 * * * 1 0 1"},
         {"note 8101 a missing geometry value took its built-in default: Tube outside diameter (line 110 field 2, "
          "tube type 1) 25.4 mm",
          "Tube inside diameter (line 110 field 1, tube type 1) 22.098 mm"}},
        {"an effective tube length above the tube length names the effective length as the bound",
         {"109 160 6096 6221.8 63.5 30 54.991", "109 160 6500 6221.8 63.5 30 54.991"},
         {"Tube length (line 109 field 3) 6221.8 mm, normal 6500 .. 16000 mm, bounded by line 109 field 2"}},
        {"fans given with the code of a unit without fans",
         {"102 1 1 2 1 0", "102 1 1 2 2 0"},
         {"warning 8111 fans given for a unit without fans (line 102 field 4 = 2): rated without them",
          "fans per bay (line 102 field 3) 2, fan diameter (line 162 field 3) 2438.4 mm"}},
        {"a stream's data far from the exchanger pressure names the stream and both lines",
         {"204 70 50 5 0.5", "204 70 50 10 0.5"},
         {"warning 8824 stream data pressure differs from the exchanger pressure: stream 1, its data's nearest "
          "pressure level (line 303 field 1) 5 bar, exchanger pressure (line 204 field 3 of its side) 10 bar"}},
    };
    TempFolder folder;
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const std::string name = "k" + std::to_string(++n) + ".wyi";
        folder.write(name, edited(COOLER, {k.edit}));
        const Result res = run({"run", folder.file(name)});
        const std::string all = res.out + res.err;
        EXPECT_EQ(res.status, 0) << all;
        for (const char* s : k.said) EXPECT_TRUE(has(all, s)) << s << "\n" << all;
    }
    // The untouched example says none of it.
    const Result plain = run({"run", example(COOLER), "-o", folder.file("plain.results")});
    EXPECT_FALSE(has(plain.out, "8101") || has(plain.out, "8111") || has(plain.out, "bounded by line 109") ||
                 has(plain.out, "8824"))
        << plain.out;
}

// A component count on line 302 that leaves out a component line 402 is named at line 302 with
// the line it leaves out: the natural-gas example with 5 of its 6 components rates without its
// carbon dioxide, as the same deck without that component's lines does, and says so.
TEST(UnreadInputRun, AComponentCountBelowTheComponentLinesNamesBothLines) {
    TempFolder folder;
    std::string deck = example_text(GAS);
    ASSERT_TRUE(edit_line(deck, "302 1 6 2 3 0 1100", "302 1 5 2 3 0 1100"));
    folder.write("five.wyi", deck);
    const Result res = run({"run", folder.file("five.wyi")});
    const std::string all = res.out + res.err;
    EXPECT_TRUE(has(all, "warning 20 component count of line 302 differs from the component lines 402 of its stream: "
                         "line 302, field 2 (line 101 of the deck) 5 components given, 6 component lines 402 for the "
                         "stream (highest component number 6); components above the count are not used, the first on "
                         "line 402 (line 124 of the deck)"))
        << all;
    EXPECT_FALSE(has(run({"run", example(GAS), "-o", folder.file("plain.results"), "-q"}).out, "warning 20"));

    std::string without = deck;
    const std::string carbon_dioxide = "401 C    1 CARBON DIOXIDE\n402 1 6 2 3 13 -0.03\n";
    ASSERT_NE(without.find(carbon_dioxide), std::string::npos);
    without.erase(without.find(carbon_dioxide), carbon_dioxide.size());
    folder.write("without.wyi", without);
    ASSERT_EQ(run({"run", folder.file("without.wyi"), "-q"}).status, 0);
    EXPECT_GT(duty_of(folder.file("five.wyi.results")), 0.0);
    EXPECT_DOUBLE_EQ(duty_of(folder.file("five.wyi.results")), duty_of(folder.file("without.wyi.results")));
}

// A databank code no component has is named by its own line and field, not by a stream's
// composition label.
TEST(UnreadInputRun, AWrongComponentCodeIsNamedByItsLine) {
    TempFolder folder;
    std::string deck = example_text(GAS);
    ASSERT_TRUE(edit_line(deck, "402 1 6 2 3 13 -0.03", "402 1 6 2 3 999 -0.03"));
    folder.write("code.wyi", deck);
    const Result res = run({"run", folder.file("code.wyi")});
    EXPECT_EQ(res.status, 1);
    EXPECT_TRUE(has(res.out, "error 8002 value outside the absolute range: Comp  Databank code (line 402 field 5, "
                             "entry 6) 999, allowed 1 .. 40"))
        << res.out;
    EXPECT_FALSE(has(res.out, "Liq.mol.frac")) << res.out;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
