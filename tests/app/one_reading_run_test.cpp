// One deck, one reading: each edit of an example deck is rated on both roads (the default road and
// --deck-route) and from the case `wymo check` writes of it, on each road. A deck both roads rate
// gives duties within 1 % of each other, fans on both or on neither, and its checked case rates on
// each road as the deck does there; a deck one road refuses is refused by the other, and `check`
// either refuses it with the same message or writes a case both roads refuse. A checked case
// lists the warnings its deck gave, as the deck's own run does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

struct Row {
    const char* deck;
    std::vector<Edit> edits;
    bool rates;                      // both roads rate it (else both refuse it)
    std::vector<const char*> said;   // on each road's listing
    const char* why;
    const char* unsaid = nullptr;    // on neither road's listing
};

// The water cooler's liquid table shifted to 30-120 deg C with its curve temperatures (line 321)
// left out: the curve's enthalpies go with the table's temperatures.
const std::vector<Edit> SHIFTED_WITHOUT_321 = {{"311 40 50 60 70 80 90 100", "311 30 45 60 75 90 105 120"},
                                               {"321 40 50 60 70 80 90 100", "*"}};

constexpr const char* DESIGN = "forced_draught_water_cooler_design_si.wyi";

const Row ROWS[] = {
    {COOLER, SHIFTED_WITHOUT_321, true,
     {"warning 8087 property data sets of a stream: T-h-x enthalpies (line 322) given without line 321",
      "paired with the temperatures of line 311"},
     "enthalpies without their temperatures: paired with line 311's"},
    // The condenser's curve runs through its bubble and dew points, which neither table lists:
    // read at line 311's temperatures its saturated liquid at 99.97 deg C would sit at 50 deg C
    // (1288 kW against 1426 kW).
    {CONDENSER, {{"321 30 80 99.97 99.97 150", "*"}}, false,
     {"error 8088 property data sets of a stream: T-h-x enthalpies (line 322) without line 321",
      "stream data set 1, enthalpies given (line 322) 5, one-phase table temperatures 0, line 321 required"},
     "a two-phase set's enthalpies without line 321: no table to read them at, refused"},
    {COOLER, {{"321 40 50 60 70 80 90 100", "*"}, {"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1",
                                                   "322 167.5 209.3 251.1 293.0 334.9 376.9 419.1 461.3"}},
     false,
     {"error 8088 property data sets of a stream: T-h-x enthalpies (line 322) without line 321",
      "enthalpies given (line 322) 8, one-phase table temperatures 7"},
     "eight enthalpies against line 311's seven temperatures: refused, the eighth not dropped in silence"},
    {COOLER, {{"321 40 50 60 70 80 90 100", "321 * * * * * * *"}}, true,
     {"warning 8087 property data sets of a stream: T-h-x enthalpies (line 322) given without line 321",
      "paired with the temperatures of line 311"},
     "a line 321 of stars is no line 321: paired as one left out, with no error 655 beside it",
     "property table rows do not give values at the same points"},
    {COOLER, {{"106 2 40", "106 2.5 40"}}, false,
     {"warning 647 count or code not a whole number", "2.5 given, 3 taken"},
     "rows per pass 2.5: 3 taken on both roads, as 106 3 is"},
    {COOLER, {{"106 2 40", "106 3 40"}}, false, {}, "rows per pass 3, which the pass layout refuses"},
    {GAS, {{"020 1 10 1 2", "020 2 10 1 2"}}, true,
     {"warning 8119 fans given for equipment without fans (line 020 field 1 = 2 or 3): rated without them",
      "fans per bay (line 102 field 3) 2, fan diameter (line 162 field 3) 2438.4 mm"},
     "equipment type 2 with fans on line 102: rated without them on both roads"},
    {DESIGN, {{"020 1 10 0 2", "020 2 10 0 2"}}, true,
     {"warning 8119 fans given for equipment without fans (line 020 field 1 = 2 or 3): rated without them"},
     "equipment type 2 in a design search: designed without fans on both roads, as the warning says"},
    {GAS, {{"303 30 * * 0 130 1", "303 -5 * * 0 130 1"}}, false,
     {"error 8002 value outside the absolute range", "(line 303 field 1"},
     "a negative pressure of the property data"},
    {COOLER,
     {{"323 0 0 0 0 0 0 0",
       "323 0 0 0 0 0 0 0\n301 S    1 COOLING WATER AT -5 BAR\n302 1 0 0 1\n303 -5 * 18.015 40 100\n"
       "311 40 50 60 70 80 90 100\n312 992.2 988.0 983.2 977.8 971.8 965.3 958.4\n"
       "313 4.179 4.181 4.185 4.190 4.197 4.205 4.216\n314 0.653 0.547 0.466 0.404 0.354 0.315 0.282\n"
       "315 0.631 0.640 0.650 0.659 0.667 0.673 0.679\n321 40 50 60 70 80 90 100\n"
       "322 167.5 209.3 251.1 293.0 334.9 376.9 419.1\n323 0 0 0 0 0 0 0"}},
     false,
     {"error 8002 value outside the absolute range", "(line 303 field 1, stream 1, stream data set 2) -5 bar"},
     "a negative pressure on a stream's second data set: the set named"},
    {COOLER, {{"250 1", "250 1 * 1102"}}, false,
     {"error 8112 x-side data format names no form the calculation reads"},
     "a drop curve on flow parameter 0"},
    {COOLER, {{"250 1", "250 1 * 1112\n256 20 0.5 30 1.8 * 0"}}, true,
     {"warning 8118 heat-transfer scaling factor not used"},
     "a scaling factor of 0 beside a user curve"},
    {COOLER, {{"323 0 0 0 0 0 0 0", "323 0 0 0 0 0 0 0 0"}}, true,
     {"warning 655 property table rows do not give values at the same points", "where line 323"},
     "a liquid set's quality row one value longer than its temperatures: named, not used"},
    {COOLER, {{"250 1", "250 1 * 1112\n256 20 0.5 30 1.8 * -1"}}, true,
     {"warning 8118 heat-transfer scaling factor not used"},
     "a scaling factor of -1 beside a user curve"},
    {COOLER, {{"323 0 0 0 0 0 0 0", "323 0 0 0 0 0 0 0\n323 0 0 0 0 0 0 0"}}, true,
     {"warning 653 line given twice (204 of one side, a table line of one data set): the later line is taken: "
      "line 323 (line 109 of the deck) points 1 to 12 of its table in this data set are this line's; the earlier "
      "line, on line 108 of the deck, is not used for them"},
     "a one-phase set's quality row given twice: the later taken, named"},
    {COOLER, {{"313 4.179 4.181 4.185 4.190 4.197 4.205 4.216", "313 4.2 4.2 4.2 4.2 4.2 4.2\n313A 4.2"},
              {"316 69.6 67.9 66.2 64.4 62.6 60.8 58.9",
               "316 69.6 67.9 66.2 64.4 62.6 60.8 58.9 57 55 53 51 49\n316A 58.9"}},
     true,
     {"warning 653 line given twice", "line 316A (line 107 of the deck) points 7 to 12 of its table",
      "the earlier line, on line 106 of the deck, is not used for them"},
     "a row marked A over a plain row of twelve values: named; one continuing a row of six is not"},
};

double fan_power(const std::string& results) {
    ScalarMap scalars;
    ArrayMap arrays;
    if (!read_case_file(results, scalars, arrays, CaseNames::inputs_and_results).ok) return -1.0;
    return result_value(scalars, "BrakePowerSummer");
}

TEST(OneReading, EachEditReadAlikeOnBothRoadsAndFromItsCheckedCase) {
    TempFolder folder;
    int n = 0;
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.why);
        const std::string name = write_edited(folder, ++n, row.deck, row.edits);
        const std::string deck = folder.file(name);
        const Result on_default = run({"run", deck, "-o", deck + ".results"});
        const Result on_older = run({"run", deck, "--deck-route", "-o", deck + ".older.results"});
        const Result checked = run({"check", deck, "-o", deck + ".case"});
        for (const char* s : row.said) {
            EXPECT_TRUE(has(on_default.out, s)) << s << "\n" << on_default.out;
            EXPECT_TRUE(has(on_older.out, s)) << s << "\n" << on_older.out;
        }
        if (row.unsaid != nullptr) {
            EXPECT_FALSE(has(on_default.out, row.unsaid)) << on_default.out;
            EXPECT_FALSE(has(on_older.out, row.unsaid)) << on_older.out;
        }
        if (!row.rates) {
            EXPECT_EQ(on_default.status, 1) << on_default.out;
            EXPECT_EQ(on_older.status, 1) << on_older.out;
            // What the check accepts, its case must be refused on each road as the deck is.
            if (checked.status == 0) {
                EXPECT_EQ(run({"run", deck + ".case", "-o", deck + ".case.results"}).status, 1);
                EXPECT_EQ(run({"run", deck + ".case", "--deck-route", "-o", deck + ".case.older.results"}).status, 1);
            } else {
                EXPECT_EQ(checked.status, 1) << checked.out;
                if (!row.said.empty()) {
                    EXPECT_TRUE(has(checked.out, row.said[0])) << checked.out;
                }
            }
            continue;
        }
        ASSERT_EQ(on_default.status, 0) << on_default.out << on_default.err;
        ASSERT_EQ(on_older.status, 0) << on_older.out << on_older.err;
        ASSERT_EQ(checked.status, 0) << checked.out << checked.err;
        const double duty = duty_of(deck + ".results"), older = duty_of(deck + ".older.results");
        ASSERT_GT(duty, 0.0);
        EXPECT_NEAR(older / duty, 1.0, 0.01);
        EXPECT_EQ(fan_power(deck + ".results") > 0.0, fan_power(deck + ".older.results") > 0.0);
        for (const bool older_road : {false, true}) {
            const std::string results = deck + (older_road ? ".case.older.results" : ".case.results");
            std::vector<std::string> args{"run", deck + ".case", "-o", results};
            if (older_road) args.push_back("--deck-route");
            const Result from_case = run(args);
            ASSERT_EQ(from_case.status, 0) << from_case.out;
            // The case lists what its deck said, the deck reading's warnings among it (its values
            // in the case's SI units, so the message alone is compared).
            if (!row.said.empty()) {
                EXPECT_TRUE(has(from_case.out, row.said[0])) << row.said[0] << "\n" << from_case.out;
            }
            EXPECT_NEAR(duty_of(results) / (older_road ? older : duty), 1.0, 1e-6) << (older_road ? "older road" : "");
        }
    }
}

// A table line given again is taken over the earlier one, on both roads, as the deck holding the
// later line alone: each deck rates as its reference to round-off, and the references differ, so
// the earlier line would show. A row marked A that continues a plain row of six values is no
// line given twice: it rates as the row written whole, and nothing is named.
TEST(OneReading, ATableLineGivenAgainIsTakenOverTheEarlierOnBothRoads) {
    const char* H = "322 167.5 209.3 251.1 293.0 334.9 376.9 419.1";
    const char* H_HIGH = "322 175.9 219.8 263.7 307.7 351.6 395.7 440.1";  // 5 % higher
    const std::string low_then_high = std::string(H) + "\n" + H_HIGH, high_then_low = std::string(H_HIGH) + "\n" + H;
    struct Case {
        std::vector<Edit> edits, reference;
        bool named;
        const char* why;
    };
    const Case cases[] = {
        {{{H, low_then_high.c_str()}}, {{H, H_HIGH}}, true, "the later, higher enthalpies"},
        {{{H, high_then_low.c_str()}}, {}, true, "the later, the example's own enthalpies"},
        {{{"311 40 50 60 70 80 90 100", "311 40 50 60 70 80 90\n311A 100"}}, {}, false, "311A continuing six points"},
    };
    TempFolder folder;
    int n = 0;
    std::vector<double> references;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const std::string deck = folder.file(write_edited(folder, ++n, COOLER, k.edits));
        const std::string reference = folder.file(write_edited(folder, ++n, COOLER, k.reference));
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(older_road ? "older road" : "default road");
            const auto rate = [&](const std::string& d, Result& r) {
                std::vector<std::string> args{"run", d, "-o", d + ".results"};
                if (older_road) args.push_back("--deck-route");
                r = run(args);
                return duty_of(d + ".results");
            };
            Result edited, plain;
            const double duty = rate(deck, edited), expected = rate(reference, plain);
            ASSERT_EQ(edited.status, 0) << edited.out;
            ASSERT_GT(expected, 0.0) << plain.out;
            EXPECT_NEAR(duty / expected, 1.0, 1e-9);
            EXPECT_EQ(has(edited.out, "warning 653 "), k.named) << edited.out;
            EXPECT_FALSE(has(plain.out, "warning 653 ")) << plain.out;
            if (!older_road) references.push_back(expected);
        }
    }
    ASSERT_EQ(references.size(), 3u);
    EXPECT_GT(references[0] / references[1], 1.01) << "the two enthalpy rows rate 2 % apart";
}

// The shifted curve by hand: its enthalpies read at line 311's temperatures, linear between them,
// and the run's own outlet temperature. 25000 kg/h of water from 70 deg C; the duty is the flow
// times the enthalpy the curve gives between inlet and outlet, on each road.
TEST(OneReading, EnthalpiesWithoutTheirTemperaturesRateAtTheTableTemperatures) {
    const double t[] = {30, 45, 60, 75, 90, 105, 120};
    const double h[] = {167.5, 209.3, 251.1, 293.0, 334.9, 376.9, 419.1};  // kJ/kg
    const auto h_at = [&](double celsius) {
        for (int k = 0; k < 6; ++k)
            if (celsius <= t[k + 1]) return 1000.0 * (h[k] + (celsius - t[k]) / (t[k + 1] - t[k]) * (h[k + 1] - h[k]));
        return 0.0;
    };
    TempFolder folder;
    const std::string deck = folder.file(write_edited(folder, 1, COOLER, SHIFTED_WITHOUT_321));
    for (const bool older_road : {false, true}) {
        SCOPED_TRACE(older_road ? "older road" : "default road");
        std::vector<std::string> args{"run", deck, "-q", "-o", deck + ".results"};
        if (older_road) args.push_back("--deck-route");
        Result r;
        ScalarMap scalars;
        ArrayMap arrays;
        ASSERT_TRUE(run_and_read(args, deck + ".results", r, scalars, arrays));
        const double outlet = result_value(scalars, "TempOutTS") - 273.15;
        const double by_hand = 25000.0 / 3600.0 * (h_at(70.0) - h_at(outlet));
        EXPECT_NEAR(result_value(scalars, "HtLdTotalTS") / by_hand, 1.0, 0.01) << outlet;
        // The table's own temperatures read with line 321 would rate 22 % higher: not this.
        EXPECT_LT(result_value(scalars, "HtLdTotalTS"), 700.0e3);
    }
}

// Equipment type 2 has every pass turn made by U-bends unless line 103 field 5 says otherwise:
// no return header, so it weighs less than type 1 (the gas cooler's return header is some 340 kg)
// and the same on both roads. A U-bend configuration given (1, headers at every turn) stands on
// both roads, and weighs as type 1 does.
TEST(OneReading, EquipmentTypeTwoIsTheSameUnitOnBothRoads) {
    struct Case {
        std::vector<Edit> edits;
        bool lighter_than_type_1;
        const char* why;
    };
    const Case cases[] = {
        {{{"020 1 10 1 2", "020 2 10 1 2"}}, true, "type 2, U-bends preset"},
        {{{"020 1 10 1 2", "020 2 10 1 2"}, {"103 1 152.4 152.4", "103 1 152.4 152.4 * 1"}}, false,
         "type 2 with headers at every turn given"},
    };
    TempFolder folder;
    const auto weight = [&](const std::string& deck, bool older_road) {
        std::vector<std::string> args{"run", deck, "-q", "-o", deck + (older_road ? ".older" : "") + ".results"};
        if (older_road) args.push_back("--deck-route");
        Result r;
        ScalarMap scalars;
        ArrayMap arrays;
        EXPECT_TRUE(run_and_read(args, args[4], r, scalars, arrays)) << r.out;
        return result_value(scalars, "WtUnitEmpty");
    };
    int n = 0;
    const std::string type_1 = folder.file(write_edited(folder, ++n, GAS, {}));
    const double plain = weight(type_1, false);
    ASSERT_GT(plain, 0.0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const std::string deck = folder.file(write_edited(folder, ++n, GAS, k.edits));
        const double on_default = weight(deck, false), on_older = weight(deck, true);
        EXPECT_NEAR(on_older / on_default, 1.0, 1e-3);
        if (k.lighter_than_type_1) {
            EXPECT_LT(on_default, 0.95 * plain);
        } else {
            EXPECT_NEAR(on_default / plain, 1.0, 1e-3);
        }
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
