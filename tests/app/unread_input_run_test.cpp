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

constexpr const char* COOLER = "forced_draught_water_cooler_si.wyi";
constexpr const char* GAS = "natural_gas_cooler_si.wyi";

// The unit duty of a run's results file, W; 0 when the run wrote none.
double duty_of(const std::string& results) {
    ScalarMap scalars;
    ArrayMap arrays;
    if (!read_case_file(results, scalars, arrays, CaseNames::inputs_and_results).ok) return 0.0;
    return result_value(scalars, "HtLdTotalTS");
}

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

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
