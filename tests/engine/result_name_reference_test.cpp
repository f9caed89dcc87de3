// The reference of the result names is made from the engine's own table: every name the engine
// writes has a meaning and a unit, no row names a result the engine does not write, and the
// committed reference is what the table gives today (regenerate it with `wymo names`).
#include "engine/result_name_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/core.h"
#include "core/reports/final_sheet_values.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/result_names.h"
#include "engine/host/command_line.h"
#include "wymo/result_units.h"

namespace wymo {
namespace WYMO_TEST_FILE {

TEST(ResultNameReference, EveryNameTheEngineWritesIsDescribed) {
    EXPECT_EQ(result_names_without_notes(), std::vector<std::string>{})
        << "a result name was added: give it a row in engine/result_name_reference.cpp";
    EXPECT_EQ(notes_without_result_names(), std::vector<std::string>{}) << "a row names no result";
}

TEST(ResultNameReference, CommittedReferenceMatchesTheTable) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/../docs/result_names.txt");
    ASSERT_TRUE(in) << "docs/result_names.txt is missing";
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(committed == result_name_reference())
        << "docs/result_names.txt differs from the table: regenerate it with `wymo names > docs/result_names.txt`";
}

// A host reads the reference by splitting each line on tabs: every line after the preamble has the
// five fields, the unit field is the one the public call gives (units with blanks included), and a
// split on white space would have cut such a unit, so the layout must be the tab one.
TEST(ResultNameReference, LinesSplitOnTabsIntoFiveFieldsWithThePublicUnit) {
    const std::string text = result_name_reference();
    const std::size_t body = text.find("\n\n");
    ASSERT_NE(body, std::string::npos) << "a blank line ends the preamble";
    std::istringstream lines(text.substr(body + 2));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "NAME\tKIND\tSI UNIT\tFILLED BY\tMEANING");
    int rows = 0, units_with_blanks = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 5u) << line;
        for (const std::string& f : fields) EXPECT_FALSE(f.empty()) << line;
        EXPECT_EQ(fields[2], result_unit(fields[0])) << line;
        if (fields[2].find(' ') != std::string::npos) ++units_with_blanks;
        ++rows;
    }
    EXPECT_GT(rows, 500);
    EXPECT_GT(units_with_blanks, 0) << "W/(m2 K) and its kind hold a blank";
    EXPECT_EQ(result_unit("HtLdTotalTS"), "W");
    EXPECT_EQ(result_unit("TempOutTS"), "K");
    EXPECT_EQ(result_unit("NoSuchResult"), "");
}

// The traps are spelled out where a user looks a name up.
TEST(ResultNameReference, PatternListsTheMatchingNamesWithTheirTraps) {
    const std::string fans = result_name_reference("brakepower");
    EXPECT_NE(fans.find("BrakePowerSummer"), std::string::npos);
    EXPECT_NE(fans.find("ONE fan"), std::string::npos) << fans;
    EXPECT_NE(fans.find("winter shaft power of one fan times the number of fans"), std::string::npos) << fans;
    EXPECT_EQ(fans.find("TempOutTS"), std::string::npos) << "only the names holding the pattern";
    const std::string duty = result_name_reference("HtLdTotalTS");
    EXPECT_NE(duty.find("scalar"), std::string::npos);
    EXPECT_NE(duty.find("\tW\t"), std::string::npos) << duty;

    const char* argv[] = {"wymo", "names", "arTempTS"};
    std::ostringstream out, err;
    EXPECT_EQ(run_command_line(3, argv, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("array[2500]"), std::string::npos) << out.str();
}

// The unit the reference gives each result is the one the final results sheet converts it with:
// every slot the sheet prints is taken with a unit label (whose SI unit the reference must give),
// as a percentage ("%") or as stored (a ratio, count or code: no physical unit), so that a unit
// written here cannot drift from the engine's own conversion.
TEST(ResultNameReference, UnitsAreThoseTheSheetConvertsWith) {
    // The SI unit of each sheet label 1-22, as the reference spells it.
    constexpr std::string_view LABEL_SI_UNITS[22] = {
        "m2",    "m",      "m",        "kg/s",  "K",   "Pa",      "Pa",      "m/s",    "kg/m3", "Pa s", "J/(kg K)",
        "W/(m K)", "N/m", "W",        "J/kg",  "W/(m2 K)", "1/m", "m3/s",    "1/min",  "Pa",    "W",    "kg"};
    constexpr std::string_view PHYSICAL[] = {"m", "m2", "m3", "K", "Pa", "W", "kg", "kg/s", "m/s", "J/kg"};
    auto core = make_core();
    Core& c = *core;
    OUTPUT_PHASE_VALUES v{};
    v.KUNOP = 1;
    std::vector<SheetConversion> conversions;
    fill_final_sheet_values(c, v, c.FINAL_RESULT_ARRAYS, 2, &conversions);
    ASSERT_GT(conversions.size(), 150u) << "the sheet takes most slots";
    int checked = 0;
    for (const SheetConversion& k : conversions) {
        for (const ResultBinding& r : RESULT_NAMES) {
            const FinalResultSlot at = final_result_slot(r.name);
            if (at.array != k.array || at.slot != k.slot) continue;
            const std::string_view unit = result_name_unit(r.name);
            SCOPED_TRACE(std::string(r.name) + " (array " + std::to_string(k.array) + " slot " + std::to_string(k.slot) + ")");
            ++checked;
            if (k.label == SHEET_PERCENT)
                EXPECT_EQ(unit, "%");
            else if (k.label == SHEET_AS_STORED)
                EXPECT_EQ(std::find(std::begin(PHYSICAL), std::end(PHYSICAL), unit), std::end(PHYSICAL)) << unit;
            else
                EXPECT_EQ(unit, LABEL_SI_UNITS[k.label - 1]);
        }
    }
    EXPECT_GT(checked, 150);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
