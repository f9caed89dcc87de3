// The host program's readable message lines.
#include "engine/host/message_listing.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/core.h"
#include "core/heat_transfer/tubeside_film.h"
#include "core/run/message_counting.h"
#include "core/run/message_blocks.h"
#include "core/run/message_store.h"
#include "data/message_names.h"
#include "data/message_ranges.h"
#include "data/message_texts.h"
#include "data/message_units.h"
#include "wymo/missing_value.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {
// The entry the recorder stores for one check finding on record 110 field 2 (the tube outside
// diameter of the geometry block), with three lengths.
class ListingTest : public CoreTest {
protected:
    std::string entry(int64_t code, int64_t severity, double v1, double v2, double v3, int64_t kind) {
        CHECK_COUNTERS counters;
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        c.MESSAGE_STORE.count = 0;
        ADD_CHECK_MESSAGE(c, {.severity = severity, .code = code, .record = 110, .field = 2, .values = {v1, v2, v3},
                              .kinds = {kind, kind, kind}}, counters);
        RECORD_MESSAGE(c, 8000, 0, 1);
        return std::string(c.MESSAGE_STORE.text(1).view());
    }
};

TEST_F(ListingTest, ACheckFindingShowsItsMeaningItemPlaceValueAndLimits) {
    const std::string text = entry(2, 1, 0.5, 0.005, 0.1, 12);
    const std::string line = readable_message(8002, c.MESSAGE_STORE.entry_type(1), text);
    EXPECT_EQ(line.substr(0, 11), "error 8002 ");
    EXPECT_NE(line.find(std::string(message_text(8002))), std::string::npos) << line;
    const std::string label(c.MESSAGE_STORE.text(1).view().substr(124, 25));
    const std::string item = label.substr(0, label.find_last_not_of(' ') + 1);
    EXPECT_TRUE(line.ends_with(": " + item + " (line 110 field 2) 0.5 m, allowed 0.005 .. 0.1 m")) << line;
}

// Values in the unit set of the deck block the item came from: -1 in typed in a British deck is
// -0.0254 m in the entry and is shown as typed; --si shows SI.
TEST_F(ListingTest, ValuesAreShownInTheDeckBlocksUnits) {
    const std::string text = entry(2, 1, -0.0254, 0.0211836, 10.0, 12);
    ListingUnits british;
    british.block_set[3] = 2;  // the geometry block
    EXPECT_TRUE(readable_message(8002, 1, text, british).ends_with(" -1 in, allowed 0.834 .. 393.701 in"))
        << readable_message(8002, 1, text, british);
    ListingUnits si = british;
    si.si = true;
    EXPECT_TRUE(readable_message(8002, 1, text, si).ends_with(" -0.0254 m, allowed 0.0211836 .. 10 m"));
    ListingUnits deck_si;
    deck_si.block_set[3] = 1;
    EXPECT_TRUE(readable_message(8002, 1, text, deck_si).ends_with(" -25.4 mm, allowed 21.1836 .. 10000 mm"));
}

TEST_F(ListingTest, SeverityWordsAndUnits) {
    struct Row { int64_t type; std::string_view word; };
    for (const Row& r : {Row{1, "error"}, Row{3, "error"}, Row{2, "warning"}, Row{4, "warning"}, Row{6, "note"},
                         Row{7, "note"}, Row{8, "note"}})
        EXPECT_EQ(message_severity(r.type), r.word);
    EXPECT_EQ(si_unit_label(11), "K");
    EXPECT_EQ(si_unit_label(23), "Pa");
    EXPECT_EQ(si_unit_label(12), "kg/s");
    EXPECT_EQ(si_unit_label(0), "");
}

TEST_F(ListingTest, AnOrdinaryMessageShowsItsGivenValuesAndIntegers) {
    c.MESSAGE_TABLES.integer_parameters(message_slot(5510, 1)) = 3;
    RECORD_MESSAGE(c, 5510, 0, 1);
    const std::string line = readable_message(5510, 3, c.MESSAGE_STORE.text(1).view());
    EXPECT_TRUE(line.starts_with("error 5510")) << line;
    EXPECT_TRUE(line.ends_with(": 3")) << line;
    EXPECT_EQ(raw_message(5510, 3, c.MESSAGE_STORE.text(1).view()),
              " 5510 3 " + std::string(c.MESSAGE_STORE.text(1).view()));
}

// A calculation message's values carry the host code of their unit kind: a length of the
// tables' kind 28 (code 9) reads in metres, not as "(unit 9)".
TEST_F(ListingTest, CalculationValuesShowTheirUnits) {
    c.MESSAGE_TABLES.real_parameters(message_slot(619, 1)) = 6.096;
    c.MESSAGE_TABLES.unit_kinds(message_slot(619, 1)) = UK_LENGTH;
    c.MESSAGE_TABLES.real_parameters(message_slot(619, 2)) = 0.0254;
    c.MESSAGE_TABLES.unit_kinds(message_slot(619, 2)) = UK_SMALL_LENGTH;
    RECORD_MESSAGE(c, 619, 0, 2);
    const std::string line = readable_message(619, 2, c.MESSAGE_STORE.text(1).view());
    EXPECT_TRUE(line.ends_with(": effective tube length (line 109 field 2) given 6.096 m, tube length less the tube "
                               "sheets and supports 0.0254 m"))
        << line;
    for (int64_t kind = 1; kind <= 40; ++kind) {
        if (message_unit_code(kind) != 0) {
            EXPECT_FALSE(si_unit_label(message_unit_code(kind)).empty()) << kind;
        }
    }
}

// The fan diameter the run replaced: each value says what it is (the given one, the bay width,
// the one used) and the line names the deck item, so the reader finds the diameter to change. A
// diameter not given (zero or the missing mark) reads "none", not as a number.
TEST_F(ListingTest, TheReplacedFanDiameterLabelsItsValuesAndNamesItsDeckItem) {
    struct Row { double given; std::string_view shown; };
    for (const Row& r : {Row{3.5, "given 3.5 m"}, Row{0.0, "given none"}, Row{MISSING_VALUE, "given none"}}) {
        SCOPED_TRACE(r.given);
        c.MESSAGE_STORE.count = 0;
        const double slots[3] = {r.given, 2.72175, 2.01857};
        for (int64_t k = 1; k <= 3; ++k) {
            c.MESSAGE_TABLES.real_parameters(message_slot(4519, k)) = slots[k - 1];
            c.MESSAGE_TABLES.unit_kinds(message_slot(4519, k)) = UK_SMALL_LENGTH;
        }
        RECORD_MESSAGE(c, 4519, 0, 2);
        EXPECT_EQ(readable_message(4519, 2, c.MESSAGE_STORE.text(1).view()),
                  "warning 4519 " + std::string(message_text(4519)) + ": fan diameter (line 162 field 3) " +
                      std::string(r.shown) + ", bay width 2.72175 m, used 2.01857 m");
    }
}

// Limits that a check derived from other items can cross; the line then says that nothing fits
// instead of printing the range backwards.
TEST_F(ListingTest, CrossedLimitsAreNotPrintedBackwards) {
    const std::string text = entry(2, 1, 0.1, 2.54254, 0.0635, 12);
    const std::string line = readable_message(8002, 1, text);
    EXPECT_TRUE(line.ends_with(" 0.1 m, no value is allowed: the lower limit 2.54254 m lies above the upper limit "
                               "0.0635 m"))
        << line;
}

// Limits derived from another item name it: the reason no value fits where that item is missing
// or refused (in place of limits that cross), the item that bounds the range where it is given.
TEST_F(ListingTest, DerivedLimitsNameTheItemTheyComeFrom) {
    auto line = [&](int64_t code, double v, double low, double high, std::array<int64_t, 3> source) {
        CHECK_COUNTERS counters;
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        c.MESSAGE_STORE.count = 0;
        ADD_CHECK_MESSAGE(c, {.severity = 1, .code = code, .record = 105, .field = 2, .values = {v, low, high},
                              .limits_source = source},
                          counters);
        RECORD_MESSAGE(c, 8000, 0, 1);
        return readable_message(8000 + code, 1, c.MESSAGE_STORE.text(1).view());
    };
    struct Row {
        int64_t code;
        double low, high;
        std::array<int64_t, 3> source;
        std::string_view ends;
    };
    const Row rows[] = {
        {2, 1, 0, {109, 1, LIMITS_SOURCE_MISSING},
         " 4, no value is allowed because line 109 field 1 (number of tubes / bundle) is missing"},
        {2, 1, 1, {109, 1, LIMITS_SOURCE_MISSING},
         " 4, allowed 1 .. 1 because line 109 field 1 (number of tubes / bundle) is missing"},
        {2, 1, 3, {109, 1, LIMITS_SOURCE_REFUSED},
         " 4, allowed 1 .. 3 because line 109 field 1 (number of tubes / bundle) was refused"},
        {2, 1, 3, {109, 1, LIMITS_SOURCE_GIVEN}, " 4, allowed 1 .. 3, bounded by line 109 field 1 (number of tubes / bundle)"},
        {1, 1, 3, {109, 1, LIMITS_SOURCE_GIVEN}, " 4, normal 1 .. 3, bounded by line 109 field 1 (number of tubes / bundle)"},
        {2, 5, 3, {109, 1, LIMITS_SOURCE_GIVEN},
         " 4, no value is allowed: the lower limit 5 lies above the upper limit 3, bounded by line 109 field 1 (number "
         "of tubes / bundle)"},
        {4, 0, 0, {109, 1, LIMITS_SOURCE_MISSING},
         " 4, not allowed because line 109 field 1 (number of tubes / bundle) is missing"},
        {2, 1, 3, {0, 0, 0}, " 4, allowed 1 .. 3"},
    };
    for (const Row& r : rows) {
        const std::string l = line(r.code, 4.0, r.low, r.high, r.source);
        EXPECT_TRUE(l.ends_with(std::string("(line 105 field 2)") + std::string(r.ends))) << l;
    }
}

// An error of the calculation after inputs outside their normal range points at them; errors of
// the input, the general program checks and the messages before any such input do not.
TEST_F(ListingTest, CalculationErrorsPointAtInputsOutsideTheirNormalRange) {
    auto finding = [&](int64_t record, int64_t field) {
        CHECK_COUNTERS counters;
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        c.MESSAGE_STORE.count = 0;
        ADD_CHECK_MESSAGE(c, {.severity = 2, .code = 1, .record = record, .field = field, .values = {6.096, 0.1, 16}},
                          counters);
        RECORD_MESSAGE(c, 8000, 0, 1);
        return std::string(c.MESSAGE_STORE.text(1).view());
    };
    InputsOutsideNormalRange inputs;
    EXPECT_EQ(inputs.pointer(3523, 3), "");
    inputs.note(8002, finding(109, 2));  // outside the absolute range: an error of its own
    EXPECT_EQ(inputs.pointer(3523, 3), "");
    const std::string length = finding(109, 2);
    inputs.note(8001, length);
    inputs.note(8001, length);  // named once
    EXPECT_EQ(inputs.pointer(3523, 3), "; see line 109 field 2, outside its normal range");
    EXPECT_EQ(inputs.pointer(4003, 3), "; see line 109 field 2, outside its normal range");
    EXPECT_EQ(inputs.pointer(4524, 4), "") << "a warning";
    EXPECT_EQ(inputs.pointer(5508, 3), "") << "a failure inside the engine";
    EXPECT_EQ(inputs.pointer(8003, 1), "") << "an input error";
    EXPECT_EQ(inputs.pointer(12, 1), "") << "a deck-format error";
    inputs.note(8001, finding(244, 1));  // the x-side flow, on line 202 of the x-side block
    EXPECT_EQ(inputs.pointer(3523, 3),
              "; see line 109 field 2 and x-side line 202 field 1, outside their normal ranges");
    inputs.note(8001, finding(110, 2));
    inputs.note(8001, finding(105, 4));
    EXPECT_EQ(inputs.pointer(3523, 3), "; see line 109 field 2, x-side line 202 field 1, line 110 field 2 and 1 more, "
                                       "outside their normal ranges");
}

// The property package's own warnings and the component databank's points name what they are
// about: the package's message, its component or stream, the point and its temperature.
TEST_F(ListingTest, PackageAndDatabankFindingsNameTheirSubject) {
    auto stored = [&](const CheckEntry& e) {
        CHECK_COUNTERS counters;
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        c.MESSAGE_STORE.count = 0;
        ADD_CHECK_MESSAGE(c, e, counters);
        RECORD_MESSAGE(c, 8000, 0, 1);
        return std::string(c.MESSAGE_STORE.text(1).view());
    };
    const std::string p34 = stored({.severity = 2, .code = 832, .record = 34, .field = 15, .case_index = 1});
    EXPECT_EQ(readable_message(8832, 4, p34),
              "warning 8832 property warning: P34 component data extrapolated by the component databank "
              "(component code 15, component data set 1)");
    const std::string point =
        stored({.severity = 2, .code = 833, .record = 1, .field = 3, .case_index = 2, .values = {291.377}, .kinds = {1}});
    EXPECT_EQ(readable_message(8833, 4, point),
              "warning 8833 component databank warning or error: saturation line at 291.377 K beyond the range of "
              "the databank's data; its fits carried on from their ends");
    // A mixture's liquid or vapour: the components' fits carried on, a liquid's by corresponding states.
    const std::string liquid =
        stored({.severity = 2, .code = 833, .record = 3, .field = 2, .case_index = 2, .values = {300.0}, .kinds = {1}});
    EXPECT_EQ(readable_message(8833, 4, liquid),
              "warning 8833 component databank warning or error: liquid properties at 300 K: one or more components "
              "beyond the range of the databank's data; their fits carried on from their ends, a liquid above them "
              "by corresponding states");
    // The component or stream the point was fetched for rides as the second and third values: a
    // component is named by its databank code on line 402, a mixture by its stream on line 302.
    const std::string owned = stored(
        {.severity = 2, .code = 833, .record = 1, .field = 3, .case_index = 2, .values = {291.377, 15, 1}, .kinds = {1}});
    EXPECT_EQ(readable_message(8833, 4, owned),
              "warning 8833 component databank warning or error: saturation line of component code 15 (line 402 "
              "field 5, component data set 1) at 291.377 K beyond the range of the databank's data; its fits carried "
              "on from their ends");
    const std::string mixture = stored(
        {.severity = 2, .code = 833, .record = 4, .field = 2, .case_index = 2, .values = {300.0, 1, 2}, .kinds = {1}});
    EXPECT_EQ(readable_message(8833, 4, mixture),
              "warning 8833 component databank warning or error: vapour properties of stream 1 (line 302 field 1, "
              "stream data set 2) at 300 K: one or more components beyond the range of the databank's data; their "
              "fits carried on from their ends");
    // A stream's data far from the exchanger pressure: the stream, and each pressure by its item.
    const std::string pressures =
        stored({.severity = 2, .code = 824, .record = 2, .values = {5.0e5, 1.0e6}, .kinds = {8, 8}});
    EXPECT_EQ(readable_message(8824, 4, pressures),
              "warning 8824 stream data pressure differs from the exchanger pressure: stream 2, its data's nearest "
              "pressure level (line 303 field 1) 500000 Pa, exchanger pressure (line 204 field 3 of its side) 1e+06 "
              "Pa");
}

// The property package reports per call, so one of its warnings can come many times within one
// run of its findings: listed once there with its count. Everything else stays as it came: a
// line outside the package's findings, even one repeated, and a package line after the run broke.
TEST(FoldRepeatedPackageFindings, ListsAPackageLineOnceWithinARunOfFindings) {
    const std::string x = "warning 8832 property warning: P34 component data extrapolated (component code 15)";
    const std::string y = "warning 8832 property warning: P33 component could be an incondensible";
    const std::string t1 = "warning 8833 component databank warning or error: saturation line at 84.15 K";
    const std::string t2 = "warning 8833 component databank warning or error: saturation line at 93.15 K";
    const std::string note = "note 8105 given material value not used";
    const std::vector<ListedLine> lines = {{8105, note}, {8105, note}, {8832, x}, {8833, t1}, {8832, x},
                                           {8833, t2},   {8832, y},    {8832, x}, {8001, "warning 8001"},
                                           {8832, x}};
    EXPECT_EQ(fold_repeated_package_findings(lines),
              (std::vector<std::string>{note, note, x + " (repeated 3 times)", t1, t2, y, "warning 8001", x}));
    EXPECT_TRUE(fold_repeated_package_findings({}).empty());
}

// Every number the engine can store reads as words: a text for each number of the action table,
// the check codes and the calculation events, and never a bare "[6]" where a value's meaning
// belongs, whatever integers the entry carries.
TEST_F(ListingTest, EveryNumberReadsWithoutBracketedPlaceholders) {
    const std::regex placeholder(R"(\[\d+\])");
    CHECK_COUNTERS counters;
    ADD_CHECK_MESSAGE(c, {.severity = 2, .code = 7, .record = 34, .field = 2, .case_index = 6, .values = {1.5}},
                      counters);
    RECORD_MESSAGE(c, 8000, 0, 1);
    const std::string text(c.MESSAGE_STORE.text(1).view());
    auto check = [&](int64_t n) {
        SCOPED_TRACE(n);
        const std::string_view meaning = message_text(n);
        EXPECT_FALSE(meaning.empty());
        EXPECT_FALSE(std::regex_search(meaning.begin(), meaning.end(), placeholder)) << meaning;
        const std::string line = readable_message(n, 4, text);
        EXPECT_FALSE(std::regex_search(line, placeholder)) << line;
    };
    for (const MessageRange& r : MESSAGE_RANGE_TABLE)
        for (int64_t n = r.first; n <= r.last; ++n) check(n);
    for (const MessageText& t : MESSAGE_TEXT_TABLE) check(t.number);
    EXPECT_FALSE(message_text(9521).empty()) << "the plain-bank fallback of a finned coefficient";
}

// A calculation message names the deck line of the item it is about and shows its values in the
// units the deck typed that line in, as the check's findings do; in SI for a case file or --si.
// The expected figures are the SI values converted by hand: 6.096 m = 6096 mm = 240 in; 1345.7 Pa
// = 0.013457 bar = 0.195177 psi (6894.76 Pa/psi); 333.15 K = 60 deg C = 140 deg F; 1.6e6 Pa =
// 16 bar = 232.06 psi; 5e5 Pa = 5 bar; a difference of 12.5 K = 22.5 delta F (1.8 a kelvin, no
// offset), of 100 Pa = 0.0145038 psi.
TEST_F(ListingTest, CalculationMessagesShowDeckLinesAndTheDeckBlocksUnits) {
    struct Value {
        double v;
        int64_t kind;
    };
    struct Row {
        int64_t number, action;
        std::vector<Value> values;
        int64_t set;  // 0 SI (a case file), 1 the deck's SI, 2 British
        const char* shown;
        const char* why;
    };
    const Row rows[] = {
        {MSG_TUBE_LENGTH_BALANCE, 2, {{6.0, UK_LENGTH}, {6.096, UK_LENGTH}}, 1,
         ": effective tube length (line 109 field 2) given 6000 mm, tube length less the tube sheets and supports "
         "6096 mm", "metres of the calculation in a millimetre deck"},
        {MSG_TUBE_LENGTH_BALANCE, 2, {{5.842, UK_LENGTH}, {6.096, UK_LENGTH}}, 2,
         ": effective tube length (line 109 field 2) given 230 in, tube length less the tube sheets and supports "
         "240 in", "and in an inch deck"},
        {MSG_TUBE_SIDE_DROP_ABOVE_ALLOWED, 2, {{1345.7, UK_PRESSURE_DIFFERENCE}, {100.0, UK_PRESSURE_DIFFERENCE}}, 1,
         ": tube-side pressure drop calculated 0.013457 bar, allowed (x-side line 270 field 2) 0.001 bar",
         "two pressure drops, each labelled, the allowed one with its line"},
        {MSG_TUBE_SIDE_DROP_ABOVE_ALLOWED, 2, {{1345.7, UK_PRESSURE_DIFFERENCE}, {100.0, UK_PRESSURE_DIFFERENCE}}, 0,
         ": tube-side pressure drop calculated 1345.7 Pa, allowed (x-side line 270 field 2) 100 Pa",
         "a case file's run stays in SI"},
        {MSG_TUBE_INLET_QUALITY_OUTSIDE_DATA, 1, {{333.15, UK_TEMPERATURE}, {1.6e6, UK_PRESSURE}, {1.0, UK_NONE}}, 2,
         ": tube-side inlet temperature (tube side line 204 field 1) 140 deg F, pressure (line 204 field 3) 232.06 "
         "psia, quality (line 202 field 3) 1", "the inlet state in deck units, each value with its line"},
        {MSG_TUBE_SIDE_DROP_ABOVE_ALLOWED, 2, {{1345.7, UK_PRESSURE_DIFFERENCE}, {100.0, UK_PRESSURE_DIFFERENCE}}, 2,
         ": tube-side pressure drop calculated 0.195177 psi, allowed (x-side line 270 field 2) 0.0145038 psi",
         "a drop is no absolute pressure: psi, not psia"},
        {MSG_REFLUX_RANGE_ABOVE_10K, 2, {{12.5, UK_TEMPERATURE_DIFFERENCE}}, 2,
         ": condensing range of the tube-side stream (its lines 321 to 323) dew less bubble temperature 22.5 delta F",
         "a temperature difference in a deg F deck: no 459.67 offset"},
        {MSG_REFLUX_RANGE_ABOVE_10K, 2, {{12.5, UK_TEMPERATURE_DIFFERENCE}}, 1,
         ": condensing range of the tube-side stream (its lines 321 to 323) dew less bubble temperature 12.5 K",
         "nor 273.15 in a deg C deck"},
        {MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE, 2, {{473.15, UK_TEMPERATURE}}, 1,
         ": design temperature 200 deg C", "the design temperature in the deck's deg C, not in K"},
        {MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE, 2, {{473.15, UK_TEMPERATURE}}, 2,
         ": design temperature 392 deg F", "and in deg F in a British deck"},
        {MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE, 2, {{473.15, UK_TEMPERATURE}}, 0,
         ": design temperature 473.15 K", "a case file's run stays in SI"},
        {MSG_TUBE_PRESSURE_TOO_LOW, 1, {}, 1,
         ": the tube-side pressure fell below 1 Pa along the tubes or at the outlet: the inlet pressure (tube side "
         "line 204 field 3) does not carry the stream's pressure drop", "a message without values names the line to look at"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.MESSAGE_STORE.count = 0;
        int64_t k = 0;
        for (const Value& v : r.values) {
            ++k;
            c.MESSAGE_TABLES.real_parameters(message_slot(r.number, k)) = v.v;
            c.MESSAGE_TABLES.unit_kinds(message_slot(r.number, k)) = v.kind;
        }
        RECORD_MESSAGE(c, r.number, 0, r.action);
        ListingUnits units;
        for (int64_t block : {2, 3, 4, 5}) units.block_set[static_cast<std::size_t>(block)] = r.set;
        const std::string line = readable_message(r.number, c.MESSAGE_STORE.entry_type(1), c.MESSAGE_STORE.text(1).view(), units);
        EXPECT_TRUE(line.ends_with(r.shown)) << line;
    }

    // A stream's pressures in the units of the side that takes it: stream 2 is the x-side's.
    CHECK_COUNTERS counters;
    c.CHECK_MESSAGE_LIST = CheckMessageList{};
    c.MESSAGE_STORE.count = 0;
    ADD_CHECK_MESSAGE(c, {.severity = 2, .code = 824, .record = 2, .values = {5.0e5, 1.6e6}, .kinds = {8, 8}}, counters);
    RECORD_MESSAGE(c, 8000, 0, 1);
    ListingUnits x_side_bar;
    x_side_bar.block_set[4] = 2;  // a British tube side
    x_side_bar.block_set[5] = 1;
    x_side_bar.stream_side[2] = 2;
    const std::string line = readable_message(8824, c.MESSAGE_STORE.entry_type(1), c.MESSAGE_STORE.text(1).view(), x_side_bar);
    EXPECT_TRUE(line.ends_with(": stream 2, its data's nearest pressure level (line 303 field 1) 5 bar, exchanger "
                               "pressure (line 204 field 3 of its side) 16 bar"))
        << line;
}

// The tube side's wall properties taken from the other phase's data (or a fallback) name the
// stream whose data set lacks them.
TEST_F(ListingTest, WallPropertyEventsNameTheirStream) {
    ListingUnits units;
    units.stream_side[3] = 1;
    for (const int64_t event : {EVENT_WALL_PROPERTY_OTHER_PHASE, EVENT_WALL_PROPERTY_FALLBACK}) {
        SCOPED_TRACE(event);
        c.MESSAGE_STORE.count = 0;
        RESET_CALC_EVENTS(c);
        COUNT_CALC_EVENT(c, event);
        STORE_EVENT_DETAILS(c, 2, event, 3, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0);
        store_calc_events(c);
        ASSERT_EQ(c.MESSAGE_STORE.count, 1);
        const std::string line = readable_message(c.MESSAGE_STORE.number(1), c.MESSAGE_STORE.entry_type(1),
                                                  c.MESSAGE_STORE.text(1).view(), units);
        EXPECT_NE(line.find(": stream 3 (tube side line 202 field 1)"), std::string::npos) << line;
    }
}

// A value that is not finite has no digits to count: it is shown by its name (the count of
// digits took the logarithm of an infinity into an int, which is undefined).
TEST(ListingNumbers, NonFiniteValuesAreShownByName) {
    EXPECT_EQ(listing_number_text(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(listing_number_text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(listing_number_text(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(listing_number_text(1.0e300), "1e+300");
}

// "Not an allowed integer" says what is: the members of a list, the ends of a range (or of a list
// without gaps), and nothing it cannot say whole (four members with gaps).
TEST_F(ListingTest, ANotAllowedIntegerListsTheAllowedOnes) {
    struct Row {
        int64_t type;
        std::array<double, 4> limits;
        double given;
        const char* shown;
    };
    const Row rows[] = {
        {INTEGER_LIST, {2, 3, 3, 3}, 1, "(line 20 field 3) 1, allowed 2 or 3"},
        {INTEGER_LIST, {1, 2, 3, 3}, 7, "(line 20 field 3) 7, allowed 1, 2 or 3"},
        {INTEGER_LIST, {-90, 0, 90, 90}, 45, "(line 20 field 3) 45, allowed -90, 0 or 90"},
        {INTEGER_LIST, {1, 1, 1, 1}, 2, "(line 20 field 3) 2, allowed only 1"},
        {INTEGER_LIST, {0, 1, 2, 3}, 5, "(line 20 field 3) 5, allowed 0 .. 3"},
        {INTEGER_RANGE, {1, 1, 9, 9}, 12, "(line 20 field 3) 12, allowed 1 .. 9"},
        {INTEGER_LIST, {1, 2, 1000, 2000}, 5, "(line 20 field 3) 5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shown);
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        c.MESSAGE_STORE.count = 0;
        int64_t i1 = 0, i2 = 0, i3 = 0;
        EXCHANGE_ROW_INDEX(1, EXCH_CODE_OPTIONS, 20, 3, 0, i1, i2, i3);
        SET_ITEM_VALUE(c, EXCH_CODE_OPTIONS, i1, i2, i3, r.given);
        SET_ITEM_STATUS(c, EXCH_CODE_OPTIONS, i1, i2, i3, 0);
        CHECK_COUNTERS counters;
        int64_t class_code = CLASS_DEFAULT_3, integer = 2;
        double real = 2.0;
        CHECK_ITEM_VALUE(c, EXCH_CODE_OPTIONS, 20, 3, 0, 0, r.type, class_code, real, integer, r.limits[0], r.limits[1],
                         r.limits[2], r.limits[3], counters);
        RECORD_MESSAGE(c, 8000, 0, 1);
        ASSERT_EQ(c.MESSAGE_STORE.number(1), 8004);
        EXPECT_TRUE(readable_message(8004, 1, c.MESSAGE_STORE.text(1).view()).ends_with(r.shown))
            << readable_message(8004, 1, c.MESSAGE_STORE.text(1).view());
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
