// A deck and the case `wymo check` writes from it rate the same: the checked case keeps every value
// as the deck gave it, the property data's own pressure (line 303) above all, and the points a
// table leaves out in each layout. Each row is an example or fixture deck with one such edit, run
// on one road: the deck, then check -> case -> run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string fixture_text(const char* path) {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/" + path);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The numbers of the errors, warnings and notes a run lists, but the notes of a deck's unit
// conversion and table ordering, which a case, already in SI, does not pass through.
std::set<int> listed_numbers(const std::string& out) {
    std::set<int> numbers;
    std::istringstream in(out);
    std::string line;
    for (const char* kind : {"error ", "warning ", "note "}) {
        in.clear();
        in.seekg(0);
        while (std::getline(in, line)) {
            const std::string k(kind);
            if (line.rfind(k, 0) != 0) continue;
            const int n = std::atoi(line.c_str() + k.size());
            if (n != 8082 && n != 8084 && n != 8086 && n > 0) numbers.insert(n);
        }
    }
    return numbers;
}

// The water cooler's stream in point layout: a line 310 and a line 320 a point, the curve's
// enthalpy at 40 deg C left out.
const char* const POINT_LAYOUT = "310 40 992.2 4.179 0.653 0.631 69.6\n"
                                 "310 50 988.0 4.181 0.547 0.640 67.9\n"
                                 "310 60 983.2 4.185 0.466 0.650 66.2\n"
                                 "310 70 977.8 4.190 0.404 0.659 64.4\n"
                                 "310 80 971.8 4.197 0.354 0.667 62.6\n"
                                 "310 90 965.3 4.205 0.315 0.673 60.8\n"
                                 "310 100 958.4 4.216 0.282 0.679 58.9\n"
                                 "320 40 * 0\n"
                                 "320 50 209.3 0\n"
                                 "320 60 251.1 0\n"
                                 "320 70 293.0 0\n"
                                 "320 80 334.9 0\n"
                                 "320 90 376.9 0\n"
                                 "320 100 419.1 0";

TEST(CheckedCase, RatesAsItsDeckOnEachRoad) {
    struct Row {
        const char* deck;      // an example, or a fixture's path
        bool fixture;
        std::vector<Edit> edits;
        bool older_road;
        const char* why;
    };
    const Row rows[] = {
        {COOLER, false, {{"303 5 * 18.015 40 100", "303 3 * 18.015 40 100"}}, false, "liquid data at 3 bar, unit at 5"},
        {BRITISH, false, {{"303 72.5188 * 18.015 104 212", "303 50 * 18.015 104 212"}}, true,
         "the same in psia, older road"},
        {"small_water_cooler_si.wyi", false, {{"323 0 0 0 0 0 0 0", "323 0"}}, false,
         "a liquid set's quality row written short"},
        {GAS, false, {{"303 30 * * 0 130 1", "303 25 * * 0 130 1"}}, false, "component data at 25 bar, gas at 30"},
        {GAS, false, {{"402 1 5 2 3 5 -0.02", "402 1 5 * 3 5 -0.02"}}, true, "a component's phase left out"},
        {CONDENSER, false, {{"303 1.01325 * 18.015 30 150", "303 1.2 * 18.015 30 150"}}, true,
         "steam tables given at 1.2 bar"},
        {"ammonia_condenser/ammonia_condenser_si.wyi", true, {{"303 13.8 * * 0 150", "303 5 * * 0 150"}}, true,
         "one component at 5 bar, condenser at 13.8"},
        {"propane_condenser/propane_condenser_si.wyi", true, {{"303 16 * * 0 100 1", "303 14 * * 0 100 1"}}, false,
         "a component stream at 14 bar"},
        {COOLER, false,
         {{"311 40 50 60 70 80 90 100", "311 40 50 60 * 80 90 100"},
          {"316 69.6 67.9 66.2 64.4 62.6 60.8 58.9", "316 69.6 67.9 66.2 * 62.6 60.8 58.9"}},
         true, "table layout: a temperature and a row's point left out"},
        {COOLER, false,
         {{"311 40 50 60 70 80 90 100\n312 992.2 988.0 983.2 977.8 971.8 965.3 958.4\n"
           "313 4.179 4.181 4.185 4.190 4.197 4.205 4.216\n314 0.653 0.547 0.466 0.404 0.354 0.315 0.282\n"
           "315 0.631 0.640 0.650 0.659 0.667 0.673 0.679\n316 69.6 67.9 66.2 64.4 62.6 60.8 58.9\n"
           "321 40 50 60 70 80 90 100\n322 167.5 209.3 251.1 293.0 334.9 376.9 419.1\n323 0 0 0 0 0 0 0",
           POINT_LAYOUT}},
         false, "point layout: an enthalpy left out"},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.deck) + ": " + row.why);
        std::string deck = row.fixture ? fixture_text(row.deck) : example_text(row.deck);
        for (const Edit& e : row.edits) ASSERT_TRUE(edit_line(deck, e.from, e.to)) << e.from;
        const std::string name = "d" + std::to_string(++n);
        folder.write(name + ".wyi", deck);
        const auto road = [&](std::vector<std::string> args) {
            if (row.older_road) args.push_back("--deck-route");
            return args;
        };
        Result from_deck, from_case;
        ScalarMap S1, S2;
        ArrayMap A1, A2;
        ASSERT_TRUE(run_and_read(road({"run", folder.file(name + ".wyi"), "-o", folder.file(name + ".results")}),
                                 folder.file(name + ".results"), from_deck, S1, A1));
        const Result checked = run({"check", folder.file(name + ".wyi"), "-o", folder.file(name + ".case"), "-q"});
        ASSERT_EQ(checked.status, 0) << checked.out << checked.err;
        ASSERT_TRUE(run_and_read(road({"run", folder.file(name + ".case"), "-o", folder.file(name + ".case.results")}),
                                 folder.file(name + ".case.results"), from_case, S2, A2));
        const double duty = result_value(S1, "HtLdTotalTS");
        EXPECT_GT(duty, 0.0);
        EXPECT_NEAR(result_value(S2, "HtLdTotalTS") / duty, 1.0, 1e-9);
        EXPECT_EQ(listed_numbers(from_case.out), listed_numbers(from_deck.out)) << from_deck.out << from_case.out;
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
