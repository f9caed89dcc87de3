// The older deck road (--deck-route) on extreme deck values: a code or count no table knows is
// refused with a numbered finding on its item before the road uses it (never a crash, never a run
// that reads past a table and says it succeeded), and a value above 1e15, which the listing takes
// as not given, gives the results of the field left out, from a deck or from a case file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

constexpr const char* EXAMPLE = "forced_draught_water_cooler_si.wyi";

// The results file without its '#' header (input name, date, count).
std::string results_body(TempFolder& folder, const std::string& name) {
    std::string body;
    const std::string text = folder.read(name);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (text[at] != '#') body += text.substr(at, end - at + 1);
        at = end + 1;
    }
    return body;
}

Result run_deck(TempFolder& folder, const std::string& from, const std::string& to, const std::string& name) {
    std::string deck = example_text(EXAMPLE);
    EXPECT_TRUE(edit_line(deck, from, to)) << from;
    folder.write(name + ".wyi", deck);
    return run({"run", folder.file(name + ".wyi"), "-o", folder.file(name + ".results"), "--deck-route"});
}

TEST(LegacyRoadExtremes, CodesNoTableKnowsAreRefusedOnTheirItem) {
    struct Row { const char* from; const char* to; const char* item; };
    const Row rows[] = {
        {"010 1 0 1 60 1", "010 1 0 1 60 2147483648", ": line 10 field 5 "},
        {"010 1 0 1 60 1", "010 1 0 1 60 5", ": line 10 field 5 "},
        {"010 1 0 1 60 1", "010 X 0 1 60 1", ": line 10 field 1 "},
        {"010 1 0 1 60 1", "010 50 0 1 60 1", ": line 10 field 1 "},
        {"010 1 0 1 60 1", "010 -3 0 1 60 1", ": line 10 field 1 "},
        {"104 1 1 102.26 102.26", "104 1 -1E30 102.26 102.26", "(line 104 field 2)"},
        {"110 21.1836 25.4 25.4 1 0 1", "110 21.1836 25.4 25.4 1 -1E30 1", "(line 110 field 5)"},
        {"162 95 65 2438.4 300", "162 95 65 2438.4 300 -1E15", "(line 162 field 5)"},
    };
    TempFolder folder;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.to);
        const Result got = run_deck(folder, r.from, r.to, "refused");
        EXPECT_EQ(got.status, EXIT_INPUT_FATAL) << got.out << got.err;
        EXPECT_TRUE(has(got.out, "error 800")) << got.out;
        EXPECT_TRUE(has(got.out, r.item)) << got.out;
        EXPECT_FALSE(has(got.out, "RUN SUCCESSFUL")) << got.out;
        EXPECT_FALSE(folder.exists("refused.results"));
    }
}

// Each value above 1e15 against the same field left out ("*"): the same results to the last digit.
// Before, the older road calculated with them (an empty weight of -3e34 kg from a nozzle diameter,
// no duty from a fouling resistance, a segmentation fault from the steps per tube).
TEST(LegacyRoadExtremes, ValuesAboveTheGivenLimitGiveTheResultsOfTheFieldLeftOut) {
    struct Row { const char* from; const char* above; const char* left_out; };
    const Row rows[] = {
        {"104 1 1 102.26 102.26", "104 1 1 102.26 1E16", "104 1 1 102.26 *"},
        {"240 1 0.00018", "240 1 1E16", "240 1 *"},
        {"020 1 10 1 2", "020 1 1E16 1 0", "020 1 * 1 0"},
        {"162 95 65 2438.4 300", "162 95 1E30 2438.4 300", "162 95 * 2438.4 300"},
        {"111 1 433.07 57.15 0.4064 25.4 1", "111 1 433.07 57.15 0.4064 25.4 9.2E18", "111 1 433.07 57.15 0.4064 25.4 *"},
    };
    TempFolder folder;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.above);
        const Result above = run_deck(folder, r.from, r.above, "above");
        const Result left_out = run_deck(folder, r.from, r.left_out, "left_out");
        ASSERT_EQ(above.status, EXIT_RUN_OK) << above.out << above.err;
        ASSERT_EQ(left_out.status, EXIT_RUN_OK) << left_out.out << left_out.err;
        EXPECT_TRUE(has(above.out, "taken as not given")) << above.out;
        EXPECT_EQ(results_body(folder, "above.results"), results_body(folder, "left_out.results"));
    }
}

// A case file keeps the 1e+16 the deck gave; the older road takes it as not given too: the case
// runs as the case of the deck with the field left out.
TEST(LegacyRoadExtremes, CaseFileValueAboveTheGivenLimitIsNotGiven) {
    TempFolder folder;
    for (const auto& [name, line] : {std::pair<std::string, std::string>{"above", "104 1 1 102.26 1E16"},
                                     std::pair<std::string, std::string>{"left_out", "104 1 1 102.26 *"}}) {
        std::string deck = example_text(EXAMPLE);
        ASSERT_TRUE(edit_line(deck, "104 1 1 102.26 102.26", line));
        folder.write(name + ".wyi", deck);
        Result r = run({"import", folder.file(name + ".wyi"), "-o", folder.file(name + ".case"), "-q"});
        ASSERT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
        r = run({"run", folder.file(name + ".case"), "-o", folder.file(name + ".results"), "--deck-route", "-q"});
        ASSERT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    }
    ASSERT_TRUE(has(folder.read("above.case"), "e+16")) << "the case carries the value as given";
    EXPECT_EQ(results_body(folder, "above.results"), results_body(folder, "left_out.results"));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
