// The input reference is what the item checks themselves are asked: the committed reference is
// what a sweep of the checks gives today (regenerate it with `wymo inputs`), every item the checks
// read has a label, a unit and a range, the figures agree with hand conversions, a range that
// hangs on another item names it, and what the listener hears is what the check then reports.
#include "engine/input_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/deck/deck_units.h"
#include "core/input/deck_writer.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/input_check.h"
#include "core/run/case_services_blocks.h"
#include "core/run/message_blocks.h"
#include "engine/host/command_line.h"
#include "engine/host/message_listing.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/variable_maps.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// The sweep runs the checks some thousands of times: once for the file.
class InputReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        items_ = new std::vector<InputReferenceItem>(input_reference_items());
        text_ = new std::string(input_reference(*items_));
    }
    static void TearDownTestSuite() {
        delete items_;
        delete text_;
        items_ = nullptr;
        text_ = nullptr;
    }
    static const std::vector<InputReferenceItem>* items_;
    static const std::string* text_;

    static const InputReferenceItem* named(const std::string& name) {
        for (const InputReferenceItem& i : *items_)
            if (i.name == name) return &i;
        return nullptr;
    }
};
const std::vector<InputReferenceItem>* InputReference::items_ = nullptr;
const std::string* InputReference::text_ = nullptr;

TEST_F(InputReference, CommittedReferenceIsWhatTheChecksAsk) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/../docs/input_reference.txt");
    ASSERT_TRUE(in) << "docs/input_reference.txt is missing";
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(committed == *text_)
        << "docs/input_reference.txt differs from what the checks ask: regenerate it with "
           "`wymo inputs > docs/input_reference.txt`";
}

// A message names an item's deck place as the reference does: the line and field the reader
// takes it from (found by marking every deck cell), for every tube type and table entry.
TEST_F(InputReference, MessagesNameTheDeckPlaceTheReaderReadsFrom) {
    int64_t compared = 0;
    for (const InputReferenceItem& item : *items_)
        for (const InputItemDeckPlace& p : item.places) {
            std::string expected = p.line;
            const std::size_t blank = expected.rfind(' ');
            const std::size_t number = blank == std::string::npos ? 0 : blank + 1;
            // The messages write the option lines without their leading zeros: line 20 for 020.
            while (expected.size() > number + 1 && expected[number] == '0') expected.erase(number, 1);
            expected.insert(number, "line ");
            expected += " field " + p.field_text;
            const std::string text = item_place_text(p.record, p.field, p.case_index);
            EXPECT_EQ(text.substr(0, text.find(',')), expected)
                << item.name << " (record " << p.record << " field " << p.field << " case " << p.case_index << ")";
            ++compared;
        }
    EXPECT_GT(compared, 500);
}

TEST_F(InputReference, EveryCheckedItemHasALabelAUnitAndARange) {
    EXPECT_EQ(input_reference_gaps(*items_), std::vector<std::string>{})
        << "an item the checks read has no label (data/item_labels.cpp, or the reference's own labels), unit or range";
    int checked = 0;
    for (const InputReferenceItem& i : *items_) {
        if (!i.checked) continue;
        ++checked;
        if (i.line == "-")
            EXPECT_TRUE(i.meaning.find("no deck line") != std::string::npos ||
                        i.meaning.find("property data sets") != std::string::npos)
                << i.name << ": a checked item without a deck line says where it comes from";
    }
    EXPECT_GT(checked, 350) << "the sweep reaches the items of every section";

    // A gap is found: an item without a label, one without a unit and one without a range.
    std::vector<InputReferenceItem> holed(items_->begin(), items_->begin() + 3);
    holed[0].label = "";
    holed[1].si_unit = "";
    holed[2].normal_si = "";
    const std::vector<std::string> gaps = input_reference_gaps(holed);
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_NE(gaps[0].find("no label"), std::string::npos) << gaps[0];
    EXPECT_NE(gaps[1].find("no unit"), std::string::npos) << gaps[1];
    EXPECT_NE(gaps[2].find("no range"), std::string::npos) << gaps[2];
}

// A host reads the reference by splitting each line on tabs.
TEST_F(InputReference, LinesSplitOnTabsIntoFourteenFields) {
    const std::size_t body = text_->find("\n\n");
    ASSERT_NE(body, std::string::npos) << "a blank line ends the preamble";
    std::istringstream lines(text_->substr(body + 2));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line,
              "LINE\tFIELD\tNAME\tLABEL\tCASE UNIT\tSI UNIT\tBRITISH UNIT\tDEFAULT SI\tNORMAL SI\tALLOWED SI\t"
              "DEFAULT BRITISH\tNORMAL BRITISH\tALLOWED BRITISH\tMEANING");
    int rows = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 14u) << line;
        for (const std::string& f : fields) EXPECT_FALSE(f.empty()) << line;
        ++rows;
    }
    EXPECT_EQ(rows, static_cast<int>(items_->size()));
    const std::string one = input_reference(*items_, "efftubelng");
    EXPECT_EQ(one.find("Layout:"), std::string::npos) << "a pattern lists the heading and its lines only";
    EXPECT_NE(one.find("\n109\t2\tEffTubeLng\t"), std::string::npos) << one;
}

// The figures against hand conversions (1 in = 25.4 mm, 1 lb = 0.453592 kg, 1 psi = 6894.76 Pa,
// 1 inch of water = 249.089 Pa, deg F = 1.8 deg C + 32), and the ranges that hang on other items
// name them.
TEST_F(InputReference, FiguresAgreeWithHandConversionsAndDerivedRangesNameTheirItem) {
    struct Case {
        const char* name;
        const char* line;
        const char* field;
        const char* units;           // case, SI, British
        const char* default_si;
        const char* normal_si;
        const char* allowed_si;
        const char* normal_british;
    };
    const Case cases[] = {
        // 100 mm / 25.4 = 3.93701 in, 16000 mm / 25.4 = 629.921 in
        {"EffTubeLng", "109", "2", "m mm in", "none: required", "100 .. 16000", "1 .. 100000", "3.93701 .. 629.921"},
        // 360 kg/h = 0.1 kg/s; 360 / 0.453592 = 793.663 lb/h
        {"FlRaTS", "tube side 202", "2", "kg/s kg/h lb/h", "none: required", "360 .. 3.6e+06", "3.6 .. 3.6e+09",
         "793.663 .. 7.93663e+06"},
        // 0.01 bar = 1000 Pa = 0.145038 psi
        {"PresOperInTS", "tube side 204", "3", "Pa bar psia", "none: required", "0.01 .. 100", "0.001 .. 1000",
         "0.145038 .. 1450.38"},
        // -50 deg C = -58 deg F, 500 deg C = 932 deg F
        {"TempInTS", "tube side 204", "1", "K deg C deg F", "none: required", "-50 .. 500", "-200 .. 2000", "-58 .. 932"},
        // no deck line: typed in a case file alone, in SI; its default hangs on the dimensional
        // standard, which line 010 field 6 gives
        {"TempDsgnTS", "-", "-", "K K K", "derived from line 010 field 6, tube side line 204 field 1",
         "273.15 .. 773.15", "1 .. 10000", "273.15 .. 773.15"},
        // the fan curve is read in SI whatever the block's units: Pa, not bar or psia
        {"arFanStatPres[]", "165", "2", "Pa Pa Pa", "none: required", "50 .. 2500", "0.25 .. 2500", "50 .. 2500"},
        // the x-side gauge pressure is typed in Pa or inches of water: 1e5 Pa / 249.089 = 401.463 in H2O
        {"InletGaugePres", "x-side 251", "2", "Pa Pa in H2O", "0", "0 .. 100000", "-100000 .. 1e+07",
         "0 .. 401.463"},
        // an angle: the case holds radians, the deck degrees
        {"AngLouver", "160", "2", "rad degrees degrees", "0", "0 .. 90", "0 .. 90", "0 .. 90"},
        // the calculation type comes from the START line's mode word, not from line 020
        {"WymoProgMode", "START", "mode word", "- - -", "1", "one of 1, 2, 3, 4", "one of 1, 2, 3, 4",
         "one of 1, 2, 3, 4"},
        // passes and rows are limited by the number of tubes
        {"TubePassPerBund", "105", "1", "- - -", "derived from other input", "derived from line 109 field 1",
         "derived from line 109 field 1", "derived from line 109 field 1"},
        {"RowsPerPass", "106", "1", "- - -", "derived from line 105 field 2", "derived from line 105 field 2",
         "derived from line 105 field 2", "derived from line 105 field 2"},
        // the enhanced passes are limited by the passes, a dependence the filled base shows
        {"EnhancePassStart", "tube side 220", "5", "- - -", "1", "derived from line 105 field 1",
         "derived from line 105 field 1", "derived from line 105 field 1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const InputReferenceItem* i = named(k.name);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->line, k.line);
        EXPECT_EQ(i->field, k.field);
        EXPECT_EQ(i->case_unit + " " + i->si_unit + " " + i->british_unit, k.units);
        EXPECT_EQ(i->default_si, k.default_si);
        EXPECT_EQ(i->normal_si, k.normal_si);
        EXPECT_EQ(i->allowed_si, k.allowed_si);
        EXPECT_EQ(i->normal_british, k.normal_british);
    }
}

// Every unit the reference gives for a deck field is the unit the reader converts that field
// from: one unit typed in the deck's SI and British sets, converted by the reader's own rule for
// the field, is the hand value of the unit the reference names (1 mm = 0.001 m, 1 bar = 1e5 Pa,
// 1 psi = 6894.76 Pa, ...). A field read in SI whatever the block's units (the fan lines 164-168)
// must name the SI unit there.
TEST_F(InputReference, UnitsAreTheOnesTheReaderConvertsFrom) {
    struct HandUnit {
        const char* unit;
        double factor, offset;  // SI = factor * value + offset
    };
    const HandUnit hand[] = {
        {"m", 1, 0},          {"mm", 0.001, 0},        {"in", 0.0254, 0},         {"ft", 0.3048, 0},
        {"K", 1, 0},          {"deg C", 1, 273.15},    {"deg F", 1 / 1.8, 273.15 - 32 / 1.8},
        {"Pa", 1, 0},         {"bar", 1e5, 0},         {"psia", 6894.757, 0},     {"in H2O", 249.0889, 0},
        {"kg/s", 1, 0},       {"kg/h", 1 / 3600.0, 0}, {"lb/h", 0.45359237 / 3600, 0},
        {"W", 1, 0},          {"kW", 1000, 0},         {"Btu/h", 0.29307107, 0},
        {"m/s", 1, 0},        {"ft/s", 0.3048, 0},     {"kg/m3", 1, 0},           {"lb/ft3", 16.018463, 0},
        {"W/m K", 1, 0},      {"Btu/h ft F", 1.7307347, 0},                       {"W/m2 K", 1, 0},
        {"Btu/h ft2F", 5.6782633, 0},                  {"m2 K/W", 1, 0},          {"ft2F h/Btu", 0.17611, 0},
        {"1/m", 1, 0},        {"fins/m", 1, 0},        {"fins/in", 1 / 0.0254, 0},
        {"kg/m s2", 1, 0},    {"lb/ft s2", 1.488164, 0},                          {"m3/s", 1, 0},
    };
    auto to_si = [&](const std::string& unit, double v) -> std::optional<double> {
        for (const HandUnit& h : hand)
            if (unit == h.unit) return h.factor * v + h.offset;
        return std::nullopt;
    };
    int compared = 0;
    for (const InputReferenceItem& i : *items_) {
        if (!i.checked || i.line == "-" || i.line == "START" || i.case_unit == "-" || i.case_unit == "rad") continue;
        SCOPED_TRACE(i.name + " on line " + i.line + " field " + i.field);
        const bool x_side = i.line.rfind("x-side ", 0) == 0;
        const std::string digits = i.line.substr(i.line.find_last_of(' ') == std::string::npos ? 0 : i.line.find_last_of(' ') + 1);
        const int64_t line = std::stoll(digits.substr(0, 3)), field = std::stoll(i.field);
        const int64_t type = deck_field_quantity_type(line, x_side, field);
        if (type < 0) continue;  // typed by the values of other fields (242, the fins' user data)
        for (const auto& [set, unit] : {std::pair{UNIT_SET_SI, i.si_unit}, std::pair{UNIT_SET_BRITISH, i.british_unit}}) {
            const std::optional<double> expected = to_si(unit, 2.0);
            ASSERT_TRUE(expected.has_value()) << "no hand factor for '" << unit << "'";
            const double read = CONVERT_UNIT_VALUE(type, set, UNIT_SET_PURE_SI, 2.0);
            EXPECT_NEAR(read, *expected, 1e-3 * std::fabs(*expected)) << unit << " in unit set " << set;
        }
        ++compared;
    }
    EXPECT_GT(compared, 100) << "the units of the deck's dimensional fields are compared";
}

// The listener hears the limits the check then reports: an effective tube length of 50 mm is
// below the normal 100 mm, and its warning carries the same range the reference gives; the check
// list is the same with the listener as without it.
TEST(InputReferenceListener, HearsTheLimitsTheCheckReports) {
    auto run_check = [](bool listen, std::vector<ItemCheckAsked>& heard) {
        auto core = make_core();
        Core& c = *core;
        RESET_EXCHANGE_BLOCK(c);
        int64_t i1 = 0, i2 = 0, i3 = 0;
        EXCHANGE_ROW_INDEX(1, EXCH_CODE_OPTIONS, 20, 5, 0, i1, i2, i3);
        SET_ITEM_VALUE(c, EXCH_CODE_OPTIONS, i1, i2, i3, 2.0);  // checking: the exchanger is given
        EXCHANGE_ROW_INDEX(1, EXCH_CODE_GEOMETRY, 109, 2, 0, i1, i2, i3);
        SET_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, i1, i2, i3, 0.05);  // m
        if (listen) c.case_services.record_item_check = [&](const ItemCheckAsked& a) { heard.push_back(a); };
        CHECK_INPUT_ITEMS(c);
        c.case_services.record_item_check = nullptr;
        const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
        std::vector<std::string> entries;
        for (int64_t e = 1; e <= list.count; ++e)
            entries.push_back(std::to_string(list.code(e)) + " " + std::to_string(list.record(e)) + "." +
                              std::to_string(list.field(e)) + " " + std::to_string(list.values(1, e)) + " " +
                              std::to_string(list.values(2, e)) + " " + std::to_string(list.values(3, e)));
        return entries;
    };
    std::vector<ItemCheckAsked> heard, unused;
    const std::vector<std::string> with = run_check(true, heard), without = run_check(false, unused);
    EXPECT_EQ(with, without);
    EXPECT_TRUE(unused.empty());

    const ItemCheckAsked* length = nullptr;
    for (const ItemCheckAsked& a : heard)
        if (a.record == 109 && a.field == 2 && a.table_code == EXCH_CODE_GEOMETRY) length = &a;
    ASSERT_NE(length, nullptr);
    EXPECT_DOUBLE_EQ(length->limits[1], 0.1);  // normal 100 .. 16000 mm, as the reference says
    EXPECT_DOUBLE_EQ(length->limits[2], 16.0);
    bool warned = false;
    for (const std::string& e : with)
        if (e.rfind(std::to_string(CHECK_OUTSIDE_NORMAL) + " 109.2 ", 0) == 0) {
            warned = true;
            EXPECT_EQ(e, std::to_string(CHECK_OUTSIDE_NORMAL) + " 109.2 0.050000 0.100000 16.000000");
        }
    EXPECT_TRUE(warned) << "50 mm lies below the normal range";
}

// The case file written by import opens with a comment line that says where the names are
// explained; the case file reads back (the reader skips it) and checks.
TEST(InputReferenceCaseFile, ImportedCaseNamesTheReferenceAndReadsBack) {
    TempFolder folder;
    const std::string deck = std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi";
    const std::string case_file = folder.file("cooler.case");
    std::ostringstream out, err;
    const char* import[] = {"wymo", "import", deck.c_str(), "-o", case_file.c_str(), "--quiet"};
    ASSERT_EQ(run_command_line(6, import, out, err), 0) << err.str();
    const std::string text = folder.read("cooler.case");
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first.rfind("# ", 0), 0u) << first;
    EXPECT_NE(first.find("input_reference.txt"), std::string::npos) << first;
    EXPECT_NE(first.find("wymo inputs"), std::string::npos) << first;
    ScalarMap scalars;
    ArrayMap arrays;
    EXPECT_TRUE(read_case_text(text, scalars, arrays).ok);
    EXPECT_NE(scalars["EffTubeLng"], nullptr);

    const std::string checked = folder.file("checked.case");
    const char* check[] = {"wymo", "check", case_file.c_str(), "-o", checked.c_str(), "--quiet"};
    EXPECT_EQ(run_command_line(6, check, out, err), 0) << err.str();
    EXPECT_EQ(folder.read("checked.case").rfind("# ", 0), 0u);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
