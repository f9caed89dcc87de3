// Values one road or the other used to take without a word: each row edits an example deck (or a
// case file written from one), runs `wymo run` on the road it names and looks for the message that
// now names the line and field. A row that still rates must give the duty of its sound reading:
// the untouched example where the value means what a field left out means, or the example with the
// value typed as it is read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "core/unitresults/cost_databank_files.h"
#include "core/unitresults/cost_estimate.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;


// What a row's run must come to.
enum class Outcome {
    refused,         // status 1, nothing rated
    rates,           // status 0
    rates_as_sound,  // status 0 with the duty of the deck `sound` names (the untouched example when empty)
};

struct Row {
    const char* why;
    const char* example;
    std::vector<Edit> edits;
    bool deck_road;
    std::vector<const char*> said;      // each must stand in the listing
    std::vector<const char*> not_said;  // none may
    Outcome outcome;
    std::vector<Edit> sound = {};       // edits of the same example that type the sound reading
};

// Runs the edited deck `name` (row n's) on one road: what it says and does not say, its status,
// and a sound reading's duty where the row asks for one.
void run_row(TempFolder& folder, int n, const std::string& name, const Row& r, bool deck_road) {
    std::vector<std::string> args{"run", folder.file(name)};
    if (deck_road) args.push_back("--deck-route");
    const Result res = run(args);
    const std::string all = res.out + res.err;
    for (const char* s : r.said) EXPECT_TRUE(has(all, s)) << s << "\n" << all;
    for (const char* s : r.not_said) EXPECT_FALSE(has(all, s)) << s << "\n" << all;
    EXPECT_EQ(res.status, r.outcome == Outcome::refused ? 1 : 0) << all;
    if (r.outcome != Outcome::rates_as_sound) return;
    const std::string sound = "s" + std::to_string(n) + ".wyi";
    folder.write(sound, edited(r.example, r.sound));
    args[1] = folder.file(sound);
    ASSERT_EQ(run(args).status, 0);
    const double expected = duty_of(folder.file(sound + ".results"));
    ASSERT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(duty_of(folder.file(name + ".results")), expected);
}

// Each row on the default road and on the older road: both must come to what the row says.
void run_rows_on_both_roads(const std::vector<Row>& rows) {
    TempFolder folder;
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = write_edited(folder, ++n, r.example, r.edits);
        for (const bool deck_road : {false, true}) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            run_row(folder, n, name, r, deck_road);
        }
    }
}

TEST(UncheckedValuesRun, EachValueIsNamedAndReadSoundly) {
    const std::vector<Row> rows = {
        {"the older road checks line 141's values whatever the material: negative, beyond the allowed "
         "range or below the fins' least, each named by its field",
         COOLER, {{"141 * 45 7850 * 205 2700", "141 * -45 2147483648 * 0.001 2700"}}, true,
         {"error 8002 value outside the absolute range: Tube thermal conductivity (line 141 field 2) -45 W/m K",
          "Tube material density (line 141 field 3) 2.1475e+09 kg/m3, allowed 0 .. 1e+06 kg/m3",
          "Fin thermal conductivity (line 141 field 5"},
         {}, Outcome::refused},
        {"a value within the allowed range but outside the normal one is a warning on that road, as for "
         "the user-specified material on the default road; the value is the one rated",
         COOLER, {{"141 * 45 7850 * 205 2700", "141 * 45 7850 * 205 99999"}}, true,
         {"warning 8001 value outside the normal range: Fin material density (line 141 field 6", "99999 kg/m3"},
         {}, Outcome::rates},
        {"negative and fractional material codes are no codes of the table: warning 19 each, and the "
         "field's default is rated, as for the field left out; a fractional count is rated as its nearest "
         "whole number; a stream number above 1E15 is not given, so its 202 line is the tube side's",
         COOLER,
         {{"141 * 45 7850 * 205 2700", "141 -3 45 7850 1.5 205 2700"},
          {"105 2 4 2 90 0 1", "105 2 4.4 2 90 0 1"},
          {"202 1 25000 0 0", "202 1E16 25000 0 0"}},
         false,
         {"warning 19 material code outside the deck's material table; a default material is taken: line 141, "
          "field 1 (line ",
          "code -3 is not a material code", "line 141, field 4 (line ", "code 1.5 is not a material code",
          "warning 647 count or code not a whole number: the nearest whole number is taken: line 105, field 2 (line ",
          "4.4 given, 4 taken"},
         {"error "}, Outcome::rates_as_sound},
        {"the x-side's line 204 field 1 is no inlet temperature under x-side option 1: a value that differs "
         "from line 251 field 1 is named, and line 251's is rated",
         BRITISH, {{"204 86 * 14.6959", "204 80 * 14.6959"}}, false,
         {"note 646 x-side line 204 field 1 not used: this x-side option takes line 251 field 1",
          "line 204, field 1 (line 98 of the deck)"},
         {}, Outcome::rates_as_sound},
        {"a unit-set letter no set has is refused, not read as SI", BRITISH,
         {{"301 S    B COOLING WATER", "301 S    X COOLING WATER"}}, false,
         {"error 643 unit-set letter not recognised",
          "line 301, character 10 (line 79 of the deck) 'X' given"},
         {}, Outcome::refused},
        {"a component fraction above 1 in size is no fraction: refused, and no sum is noted beside it", GAS,
         {{"402 1 1 2 3 15 -0.70", "402 1 1 2 3 15 2147483648"}, {"402 1 3 2 3 17 -0.08", "402 1 3 2 3 17 -7"}},
         false,
         {"error 644 component fraction above 1 in size", "line 402, field 6 (line 114 of the deck) 2.1475e+09 given",
          "line 402, field 6 (line 118 of the deck) -7 given"},
         {"645"}, Outcome::refused},
        {"a stream mixing mole (negative) and mass (positive) fractions was read as mole fractions by size: "
         "refused at the first line whose sign differs from the stream's first, named once, and no sum noted",
         GAS, {{"402 1 3 2 3 17 -0.08", "402 1 3 2 3 17 0.08"}, {"402 1 5 2 3 5 -0.02", "402 1 5 2 3 5 0.02"}},
         false,
         {"error 648 component fractions of a stream mix mass (positive) and mole (negative) fractions: line 402, "
          "field 6 (line 118 of the deck) 0.08 given; the stream's first fraction, on line 114 of the deck, is a "
          "mole fraction"},
         {"(line 122 of the deck)", "645", "RUN SUCCESSFUL"}, Outcome::refused},
        {"fractions that sum to 0.5 are normalised with a note giving the sum: the stream is the example's",
         GAS,
         {{"402 1 1 2 3 15 -0.70", "402 1 1 2 3 15 -0.35"},
          {"402 1 2 2 3 16 -0.12", "402 1 2 2 3 16 -0.06"},
          {"402 1 3 2 3 17 -0.08", "402 1 3 2 3 17 -0.04"},
          {"402 1 4 2 3 18 -0.05", "402 1 4 2 3 18 -0.025"},
          {"402 1 5 2 3 5 -0.02", "402 1 5 2 3 5 -0.01"},
          {"402 1 6 2 3 13 -0.03", "402 1 6 2 3 13 -0.015"}},
         false,
         {"note 645 component fractions of a stream do not sum to 1: they are normalised: line 402, field 6 "
          "(line 114 of the deck) the fractions of stream 1 sum to 0.5"},
         {}, Outcome::rates_as_sound},
        {"the stream's component count, phase and temperature bound above 1E15 are not given: rated as "
         "the fields left out",
         CONDENSER,
         {{"302 1 0 2 1", "302 1 1E16 1E16 1"}, {"303 1.01325 * 18.015 30 150", "303 1.01325 * 18.015 1E16 150"}},
         false, {"line 302 field 3 \"1E16\" is above 1E15", "line 303 field 4 \"1E16\" is above 1E15"}, {"error "},
         Outcome::rates_as_sound,
         {{"302 1 0 2 1", "302 1 * * 1"}, {"303 1.01325 * 18.015 30 150", "303 1.01325 * 18.015 * 150"}}},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = write_edited(folder, ++n, r.example, r.edits);
        run_row(folder, n, name, r, r.deck_road);
    }
}

// Decks read as they are written, on both roads alike: a unit letter only where it stands, a
// component's lines 401 and 402 only as a pair, a T-h-x point only with both its temperature and
// its enthalpy, every raw table point within the property input's range, a repeated process line
// named. Each row runs on the default road and on the older road and must come to the same.
TEST(UncheckedValuesRun, DeckLinesAreReadAsWrittenOnBothRoads) {
    const std::vector<Row> rows = {
        {"a T-h-x temperature line one value short dropped a point of the curve (-16 % duty): refused at the "
         "field it lacks, and so is the enthalpy line one value short",
         COOLER, {{"321 40 50 60 70 80 90 100", "321 40 60 70 80 90 100"}}, false,
         {"error 655 property table rows do not give values at the same points",
          "line 321, field 7 (line 106 of the deck) no value here, where line 322 (line 107 of the deck) gives one"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"the enthalpy line short", COOLER,
         {{"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1", "322 167.5 209.3 251.1 293.0 334.9 376.9"}}, false,
         {"error 655", "line 322, field 7 (line 107 of the deck) no value here, where line 321 (line 106 of the deck)"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a row of the liquid table one value longer than its temperatures (a comma read as a separator) was paired "
         "point by point with them (-16 % duty): refused at the row's extra point", COOLER,
         {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 1,5 0.547 0.466 0.404 0.354 0.315 0.282"}}, false,
         {"error 655 property table rows do not give values at the same points",
          "line 314, field 8 (line 103 of the deck) a point here, where line 311 gives none"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a row one value short, named at the field it lacks", COOLER,
         {{"315 0.631 0.640 0.650 0.659 0.667 0.673 0.679", "315 0.631 0.640 0.650 0.659 0.667 0.673"}}, false,
         {"error 655", "line 315, field 7 (line 104 of the deck) no value here, where line 311 (line 100 of the deck) "
          "gives one"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a temperature line continued in lower case (311a) was stored over its first points (+13 % duty with "
         "only a note): the rows then give points their temperatures do not", COOLER,
         {{"311 40 50 60 70 80 90 100", "311 40 50 60 70 80 90\n311a 100"}}, false,
         {"error 655", "line 312, field 2 (line 102 of the deck) a point here, where line 311 gives none"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a curve split over its continued line holds its seventh point on 322A (points 7-12): it rates as the "
         "curve on one line", COOLER,
         {{"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1", "322 167.5 209.3 251.1 293.0 334.9 376.9\n322A 419.1"}},
         false, {}, {"error ", "655"}, Outcome::rates_as_sound},
        {"a line 301 deleted left its lines in no data set, read in SI (1.172 kW where the example rates 753 kW): "
         "refused at the first of them, once", COOLER, {{"301 S    1 COOLING WATER", "*"}}, false,
         {"error 660 property line outside a data set", "line 302 (line 98 of the deck) no data set is open here"},
         {"line 303 (line", "RUN SUCCESSFUL"}, Outcome::refused},
        {"a kind letter in lower case", COOLER, {{"301 S    1 COOLING WATER", "301 s    1 COOLING WATER"}}, false,
         {"error 660", "line 301, character 5 (line 97 of the deck) 's' given where 'S' is wanted (in capitals)"},
         {"line 302 (line", "RUN SUCCESSFUL"}, Outcome::refused},
        {"the kind letter one column late", COOLER, {{"301 S    1 COOLING WATER", "301  S   1 COOLING WATER"}},
         false, {"error 660", "line 301, character 5 (line 97 of the deck) a blank given where 'S' is wanted"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a line 301 indented by two blanks is no line 301", COOLER,
         {{"301 S    1 COOLING WATER", "  301 S    1 COOLING WATER"}}, false,
         {"error 660", "line 302 (line 98 of the deck)"}, {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a viscosity of -50 cP and a conductivity of 0 passed within a tolerance of a thousandth of the whole "
         "range: each limit now holds by its own size", COOLER,
         {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 -50 0.547 0.466 0.404 0.354 0.315 0.282"},
          {"315 0.631 0.640 0.650 0.659 0.667 0.673 0.679", "315 0 0.640 0.650 0.659 0.667 0.673 0.679"}},
         false,
         {"error 657", "line 314, field 1 (line 103 of the deck) -50 given, allowed 0.0001 ..",
          "line 315, field 1 (line 104 of the deck) 0 given, allowed 0.0001 .."},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a letter in a line number (24O for 240) dropped the line without a word (+5 % duty): named, and the deck "
         "rates as without the line", COOLER, {{"240 1 0.00018", "24O 1 0.00018"}}, false,
         {"warning 659 line number not readable", "line '24O', character 3 (line 86 of the deck)"}, {"error "},
         Outcome::rates_as_sound, {{"240 1 0.00018", "*"}}},
        {"a tab beside a header's unit letter is named as a tab", COOLER,
         {{"201 PROC S TUBE SIDE: COOLING WATER", "201 PROC S\tTUBE SIDE: COOLING WATER"}}, false,
         {"error 649", "columns read 'S<tab>'", "a tab counts as one column"}, {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a component's line 401 given twice made an empty seventh component set: the set without its 402 is "
         "named at its own 401", GAS, {{"401 C    1 N-BUTANE", "401 C    1 N-BUTANE\n401 C    1 N-BUTANE"}}, false,
         {"error 650 component data set (line 401) without a line 402: it names no stream: line 401 (line 119 of "
          "the deck)"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a component's 401 and 402 swapped: its 402 falls into the set before, beside that set's own, and its "
         "401 is left empty; both are named, and no count warning beside them", GAS,
         {{"401 C    1 ETHANE\n402 1 2 2 3 16 -0.12", "402 1 2 2 3 16 -0.12\n401 C    1 ETHANE"}}, false,
         {"error 652 component given twice for a stream", "line 402, field 1 (line 115 of the deck) the component "
          "data set has its line 402 for stream 1 on line 114 of the deck; this one is not used",
          "error 650", "line 401 (line 116 of the deck)"},
         {"warning 20", "RUN SUCCESSFUL"}, Outcome::refused},
        {"a line 402 before any line 401 belongs to no component set", GAS,
         {{"401 C    1 METHANE\n402 1 1 2 3 15 -0.70", "402 1 1 2 3 15 -0.70\n401 C    1 METHANE"}}, false,
         {"error 651 line 402 outside a component data set: no line 401 opens one before it: line 402 (line 113 of "
          "the deck)",
          "error 650", "line 401 (line 114 of the deck)"},
         {"warning 20", "645", "RUN SUCCESSFUL"}, Outcome::refused},
        {"a second 402 for one component was not used while note 645 said the fractions sum to 1.5: refused, "
         "and no sum is noted", GAS, {{"402 1 3 2 3 17 -0.08", "402 1 3 2 3 17 -0.08\n402 1 3 2 3 17 -0.5"}}, false,
         {"error 652", "line 402, field 1 (line 119 of the deck) the component data set has its line 402 for stream 1 "
          "on line 118 of the deck"},
         {"645", "RUN SUCCESSFUL"}, Outcome::refused},
        {"two components given one number in the stream", GAS,
         {{"402 1 2 2 3 16 -0.12", "402 1 1 2 3 16 -0.12"}}, false,
         {"error 652", "line 402, field 2 (line 116 of the deck) component 1 of stream 1 is given on line 114 of the "
          "deck"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"fractions all zero leave the stream no make-up (it stopped later with 4525, naming no line)", GAS,
         {{"402 1 1 2 3 15 -0.70", "402 1 1 2 3 15 0"}, {"402 1 2 2 3 16 -0.12", "402 1 2 2 3 16 0"},
          {"402 1 3 2 3 17 -0.08", "402 1 3 2 3 17 0"}, {"402 1 4 2 3 18 -0.05", "402 1 4 2 3 18 0"},
          {"402 1 5 2 3 5 -0.02", "402 1 5 2 3 5 0"}, {"402 1 6 2 3 13 -0.03", "402 1 6 2 3 13 0"}}, false,
         {"error 656 component fractions of a stream all zero: the stream has no make-up: line 402, field 6 (line 114 "
          "of the deck) the fractions of stream 1 are all 0"},
         {"4525", "RUN SUCCESSFUL"}, Outcome::refused},
        {"raw table points beyond the property input's range were dropped unseen by the alignment: -1E30 deg C "
         "and 2147483648 deg C as liquid temperatures, each named with its field", COOLER,
         {{"311 40 50 60 70 80 90 100", "311 -1E30 2147483648 60 70 80 90 100"}}, false,
         {"error 657 property table point outside the range the property input allows: line 311, field 1 (line 100 "
          "of the deck) -1e+30 given, allowed -272.15 .. 4726.85 in the line's units",
          "line 311, field 2 (line 100 of the deck) 2.1475e+09 given"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a negative vapour viscosity", CONDENSER,
         {{"334 * * * 0.01227 0.01418", "334 * * * -0.01227 0.01418"}}, false,
         {"error 657", "line 334, field 4 (line 110 of the deck) -0.01227 given"}, {"RUN SUCCESSFUL"},
         Outcome::refused},
        {"a name begun two columns early put its first letter in the unit-set column (M: metric, four times "
         "the duty): refused with both columns", COOLER,
         {{"301 S    1 COOLING WATER", "301 S  1 MAKEUP WATER"}}, false,
         {"error 649 text in column 11 beside the unit-set column 10",
          "line 301, character 11 (line 97 of the deck) columns read 'MA'"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a name begun one column early, after a blank unit column (B: British)", COOLER,
         {{"301 S    1 COOLING WATER", "301 S     BRINE"}}, false,
         {"error 649", "columns read ' B'"}, {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a header's letter in column 11 was read as SI", BRITISH,
         {{"201 PROC B TUBE SIDE: COOLING WATER", "201 PROC  B"}}, false,
         {"error 649", "line 201, character 11 (line "}, {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a header letter no set has (a lower-case b) was warning 14 and a run in SI: refused as a 301's is",
         BRITISH, {{"201 PROC B TUBE SIDE: COOLING WATER", "201 PROC b TUBE SIDE: COOLING WATER"}}, false,
         {"error 643 unit-set letter not recognised", "line 201, character 10 (line ", "'b' given"},
         {"warning 14", "RUN SUCCESSFUL"}, Outcome::refused},
        {"indented lines keep their columns one to the right: the deck reads as written", COOLER,
         {{"301 S    1 COOLING WATER", " 301 S    1 COOLING WATER"},
          {"201 PROC S X-SIDE: AMBIENT AIR", " 201 PROC S X-SIDE: AMBIENT AIR"}},
         false, {}, {"error ", "649", "643"}, Outcome::rates_as_sound},
        {"a second 204 line stands, as it always has, and is named with the line it replaces", COOLER,
         {{"204 70 50 5 0.5", "204 70 50 6 0.5\n204 70 50 5 0.5"}}, false,
         {"warning 653 line given twice (204 of one side, a table line of one data set): the later line is taken: "
          "line 204 (line 86 of the deck) "
          "tube side; the earlier line, on line 85 of the deck, is not used"},
         {"error "}, Outcome::rates_as_sound},
        {"an x-side stream number above 1E15 is no stream number: named as itself, not as a second tube-side 202",
         COOLER, {{"202 2 180000", "202 1E16 180000"}}, false,
         {"error 654 stream number of line 202 above 1E15, not given: the line would be a second tube-side one: line "
          "202, field 1 (line 115 of the deck) 1e+16 given"},
         {"second tube-side 202 line"}, Outcome::refused},
        {"a molecular weight on line 303 of a stream of components was reported (50) beside properties the "
         "components give at their own (23.15 by hand from the fractions and the components' weights): named, "
         "the components' taken, and the duty stays the example's",
         GAS, {{"303 30 * * 0 130 1", "303 30 * 50 0 130 1"}}, false,
         {"warning 658 stream molecular weight not used", "line 303, field 3 (line 102 of the deck) 50 given; the "
          "components of stream 1 give 23.15"},
         {"error ", "8816"}, Outcome::rates_as_sound},
        {"a damped-iteration count the older road refuses is refused on the default road too, named by its line "
         "and field there as here", COOLER, {{"021 50 5 0.1 0.01", "021 50 -5 0.1 0.01"}}, false,
         {"error 8004 value not an allowed integer: line 21 field 2 -5, allowed 0 .. 10000"}, {"RUN SUCCESSFUL"},
         Outcome::refused},
    };
    run_rows_on_both_roads(rows);
}

// Gaps, codes and layouts read as the deck writes them, on both roads alike: a point left out on
// purpose with a trailing "*" stays a gap as one inside the row does; the vapour fractions of line
// 323 are held to the curve's temperatures as its enthalpies are; a fractional code of line 402 is
// taken to its nearest whole number and named, not cut to its whole part in silence (propane's
// databank code 17 typed 1.5 rated +40 %); a data set given point by point rates as the same data
// given table by table (the default road refused it, its import handing the host the rows of
// points as tables).
TEST(UncheckedValuesRun, GapsCodesAndPointLayoutAreReadAsWrittenOnBothRoads) {
    const Edit point_layout[] = {
        {"311 40 50 60 70 80 90 100",
         "310 40 992.2 4.179 0.653 0.631 69.6\n310 50 988.0 4.181 0.547 0.640 67.9\n"
         "310 60 983.2 4.185 0.466 0.650 66.2\n310 70 977.8 4.190 0.404 0.659 64.4\n"
         "310 80 971.8 4.197 0.354 0.667 62.6\n310 90 965.3 4.205 0.315 0.673 60.8\n"
         "310 100 958.4 4.216 0.282 0.679 58.9"},
        {"312 992.2 988.0 983.2 977.8 971.8 965.3 958.4", "* the liquid table above, a line a point"},
        {"313 4.179 4.181 4.185 4.190 4.197 4.205 4.216", "*"},
        {"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "*"},
        {"315 0.631 0.640 0.650 0.659 0.667 0.673 0.679", "*"},
        {"316 69.6 67.9 66.2 64.4 62.6 60.8 58.9", "*"},
        {"321 40 50 60 70 80 90 100",
         "320 40 167.5 0\n320 50 209.3 0\n320 60 251.1 0\n320 70 293.0 0\n320 80 334.9 0\n320 90 376.9 0\n"
         "320 100 419.1 0"},
        {"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1", "*"},
        {"323 0 0 0 0 0 0 0", "*"},
    };
    const std::vector<Row> rows = {
        {"a trailing '*' leaves the row's last point out on purpose: accepted, as inside the row", COOLER,
         {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 0.653 0.547 0.466 0.404 0.354 0.315 *"}}, false,
         {"RUN SUCCESSFUL"}, {"error "}, Outcome::rates},
        {"a row cut short without the '*' is still refused at the field it lacks", COOLER,
         {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 0.653 0.547 0.466 0.404 0.354 0.315"}}, false,
         {"error 655", "line 314, field 7 (line 103 of the deck) no value here, where line 311"}, {"RUN SUCCESSFUL"},
         Outcome::refused},
        {"the vapour fractions one short rated +24.5 % tube-side loss in silence: refused at the field they lack",
         CONDENSER, {{"323 0 0 0 1 1", "323 0 0 1 1"}}, false,
         {"error 655", "line 323, field 5", "where line 321"}, {"RUN SUCCESSFUL"}, Outcome::refused},
        {"a databank code 1.5 is taken as 2 and named, as code 2 typed rates", GAS,
         {{"402 1 3 2 3 17 -0.08", "402 1 3 2 3 1.5 -0.08"}}, false,
         {"warning 647 count or code not a whole number: the nearest whole number is taken: line 402, field 5",
          "1.5 given, 2 taken"},
         {"error "}, Outcome::rates_as_sound, {{"402 1 3 2 3 17 -0.08", "402 1 3 2 3 2 -0.08"}}},
        {"a phase code 1.5 is taken as 2 (halves away from zero), not cut to 1", GAS,
         {{"402 1 3 2 3 17 -0.08", "402 1 3 1.5 3 17 -0.08"}}, false,
         {"warning 647", "line 402, field 3", "1.5 given, 2 taken"}, {"error "}, Outcome::rates_as_sound},
        {"a property range whose ends meet built the gas's tables over 1 K beside the run, every state "
         "extrapolated (-2.2 % duty, no 4034): refused, naming both ends", GAS,
         {{"303 30 * * 0 130 1", "303 30 * * 0 0 1"}}, false,
         {"error 8114 property temperature range of a stream without width", "stream data set 1, lower end (line 303 "
          "field 4", "0 deg C, upper end (line 303 field 5"},
         {"RUN SUCCESSFUL"}, Outcome::refused},
        {"ends that cross were refused as enthalpies of lines 321 and 322 the deck does not have", GAS,
         {{"303 30 * * 0 130 1", "303 30 * * 130 0 1"}}, false,
         {"error 8114", "130 deg C, upper end (line 303 field 5, or the run's highest) 0 deg C"}, {"8802", "RUN SUCCESSFUL"},
         Outcome::refused},
        {"a liquid set's quality row written short was refused with 655 at its second field: its qualities are "
         "the liquid's whatever it holds, so it rates as the line left out", COOLER,
         {{"323 0 0 0 0 0 0 0", "323 0"}}, false, {"RUN SUCCESSFUL"}, {"error "}, Outcome::rates_as_sound,
         {{"323 0 0 0 0 0 0 0", "*"}}},
        {"the liquid set's quality row with no value", COOLER, {{"323 0 0 0 0 0 0 0", "323"}}, false,
         {"RUN SUCCESSFUL"}, {"error "}, Outcome::rates_as_sound, {{"323 0 0 0 0 0 0 0", "*"}}},
        {"the liquid set's quality row all left out", COOLER, {{"323 0 0 0 0 0 0 0", "323 * * * * * * *"}}, false,
         {"RUN SUCCESSFUL"}, {"error "}, Outcome::rates_as_sound, {{"323 0 0 0 0 0 0 0", "*"}}},
        {"lines 310 and 320, a line a point, rate as the same data in tables", COOLER,
         std::vector<Edit>(std::begin(point_layout), std::end(point_layout)), false, {"RUN SUCCESSFUL"},
         {"error "}, Outcome::rates_as_sound},
    };
    run_rows_on_both_roads(rows);
}

// Writes `e.case`: the case text with its line `line` replaced by `edited`; false when the text
// has no such line.
::testing::AssertionResult write_edited_case(TempFolder& folder, std::string text, const char* line,
                                             const char* edited) {
    const std::string whole = std::string("\n") + line + "\n";
    const auto at = text.find(whole);
    if (at == std::string::npos) return ::testing::AssertionFailure() << line << "\n" << text;
    text.replace(at, whole.size(), std::string("\n") + edited + "\n");
    folder.write("e.case", text);
    return ::testing::AssertionSuccess();
}

// `wymo run` of a case file on the road asked.
Result run_case_on_road(TempFolder& folder, const char* name, bool deck_road) {
    std::vector<std::string> args{"run", folder.file(name)};
    if (deck_road) args.push_back("--deck-route");
    return run(args);
}

// A case file's component fractions are checked as a deck's line 402 field 6 is (they reached the
// component store unchecked: a first fraction of 2 rated 890 kW where the gas rates 852 kW), each
// named by its element of CompSetLines[]; a curve point whose temperature is left out of
// Temperature[] is refused where the import's completion dropped it. Both roads alike.
TEST(UncheckedValuesRun, CaseFractionsAndCurvePointsAreCheckedAsADecksAre) {
    struct CaseRow {
        const char* why;
        const char* example;
        const char* line;    // the case file's line, as written
        const char* edited;  // what the edit writes in its place
        std::vector<const char*> said;
        bool refused;        // else rates with the untouched case's duty
    };
    const char* FRACTIONS = "CompSetLines[] 2 1 1 2 3 15 -0.7 1 2 2 3 16 -0.12 1 3 2 3 17 -0.08 1 4 2 3 18 -0.05 "
                            "1 5 2 3 5 -0.02 1 6 2 3 13 -0.03";
    const CaseRow rows[] = {
        {"a first fraction of 2 is no fraction", GAS, FRACTIONS,
         "CompSetLines[] 2 1 1 2 3 15 2 1 2 2 3 16 -0.12 1 3 2 3 17 -0.08 1 4 2 3 18 -0.05 1 5 2 3 5 -0.02 "
         "1 6 2 3 13 -0.03",
         {"error 644 component fraction above 1 in size", "CompSetLines[] element 6 (component data set 1, its line "
          "402 number 1, field 6) 2 given"},
         true},
        {"-1E30 and 2147483648 neither", GAS, FRACTIONS,
         "CompSetLines[] 2 1 1 2 3 15 -1E30 1 2 2 3 16 2147483648 1 3 2 3 17 -0.08 1 4 2 3 18 -0.05 1 5 2 3 5 -0.02 "
         "1 6 2 3 13 -0.03",
         {"error 644", "CompSetLines[] element 6 (component data set 1", "-1e+30 given",
          "CompSetLines[] element 12 (component data set 2"},
         true},
        {"a mass fraction among mole fractions", GAS, FRACTIONS,
         "CompSetLines[] 2 1 1 2 3 15 -0.7 1 2 2 3 16 0.12 1 3 2 3 17 -0.08 1 4 2 3 18 -0.05 1 5 2 3 5 -0.02 "
         "1 6 2 3 13 -0.03",
         {"error 648 component fractions of a stream mix mass (positive) and mole (negative) fractions: "
          "CompSetLines[] element 12 (component data set 2, its line 402 number 1, field 6) 0.12 given; the stream's "
          "first fraction, at element 6 of CompSetLines[], is a mole fraction"},
         true},
        {"fractions all zero give no make-up (it stopped with 4525, naming no line)", GAS, FRACTIONS,
         "CompSetLines[] 2 1 1 2 3 15 0 1 2 2 3 16 0 1 3 2 3 17 0 1 4 2 3 18 0 1 5 2 3 5 0 1 6 2 3 13 0",
         {"error 656 component fractions of a stream all zero", "CompSetLines[] element 6 (component data set 1"},
         true},
        {"fractions that sum to 0.01 are normalised, and the note gives the sum: the gas is the example's", GAS,
         FRACTIONS,
         "CompSetLines[] 2 1 1 2 3 15 -0.007 1 2 2 3 16 -0.0012 1 3 2 3 17 -0.0008 1 4 2 3 18 -0.0005 "
         "1 5 2 3 5 -0.0002 1 6 2 3 13 -0.0003",
         {"note 645 component fractions of a stream do not sum to 1: they are normalised: CompSetLines[] element 6 "
          "(component data set 1, its line 402 number 1, field 6) the fractions of stream 1 sum to 0.01"},
         false},
        {"a curve temperature left out: the point was dropped (-16 % duty)", COOLER,
         "Temperature[2,20,24] 2 313.15 323.15 333.15 343.15 353.15 363.15 373.15",
         "Temperature[2,20,24] 2 313.15 - 333.15 343.15 353.15 363.15 373.15",
         {"error 655 property table rows do not give values at the same points: a point is dropped or "
          "mispaired: Temperature[] of data set 1, point 2 no value here, where SpecificEnthalpy[] gives one"},
         true},
        {"a viscosity left out was paired point by point with the temperatures after it", COOLER,
         "LiquidViscosity[2,20,24] 2 0.000653 0.0005470000000000001 0.00046600000000000005 0.000404 0.000354 "
         "0.000315 0.00028199999999999997",
         "LiquidViscosity[2,20,24] 2 0.000653 0.000547 - 0.000404 0.000354 0.000315 0.000282",
         {"error 655", "LiquidViscosity[] of data set 1, point 3 no value here, where Temperature[] gives one"}, true},
        {"a component set's unit set of -1E300 reached an integer cast with no answer (undefined; it rated in "
         "Release): refused by its element, and so is a code no unit set has", GAS,
         "CompSetUnitSet[] 2 1 1 1 1 1 1", "CompSetUnitSet[] 2 -1E300 1 5 1 1 1",
         {"error 643", "CompSetUnitSet[] element 1 (component data set 1) no whole number, where a unit set is 1, 2, 3, "
          "4 or 6", "CompSetUnitSet[] element 3 (component data set 3) 5 given"},
         true},
    };
    TempFolder folder;
    for (const CaseRow& r : rows) {
        SCOPED_TRACE(r.why);
        copy_example(folder, r.example, "c.wyi");
        ASSERT_EQ(run({"check", folder.file("c.wyi"), "-o", folder.file("c.case")}).status, 0);
        ASSERT_TRUE(write_edited_case(folder, folder.read("c.case"), r.line, r.edited));
        for (const bool deck_road : {false, true}) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            const Result res = run_case_on_road(folder, "e.case", deck_road);
            const std::string all = res.out + res.err;
            for (const char* s : r.said) EXPECT_TRUE(has(all, s)) << s << "\n" << all;
            EXPECT_FALSE(has(all, "4525")) << all;
            EXPECT_EQ(res.status, r.refused ? 1 : 0) << all;
            if (r.refused) continue;
            ASSERT_EQ(run_case_on_road(folder, "c.case", deck_road).status, 0);
            const double expected = duty_of(folder.file("c.results"));
            ASSERT_GT(expected, 0.0);
            EXPECT_NEAR(duty_of(folder.file("e.results")) / expected, 1.0, 1e-9);
        }
    }
}

// A deck's points left out on purpose ("*"), inside a row and at its end, rate from the case that
// `check` writes of it as from the deck, on both roads (the case was refused with 655: a fresh run
// has no import to vouch for the gaps). The case hands each over as its element without value and
// with source 0; an element without value that keeps a source is a value cleared, and a row that
// stops short of its point has lost it: both stay refused. 753.090 kW is the duty the water cooler
// rated with the gap before the case road refused it.
TEST(UncheckedValuesRun, ACaseCheckedFromADeckWithGapsRatesAsTheDeck) {
    const char* VISCOSITY = "LiquidViscosity[2,20,24] 2 0.000653 0.0005470000000000001 0.00046600000000000005 0.000404 "
                            "0.000354 -@0/4 0.00028199999999999997";
    const char* HEAT = "LiquidSpecificHeat[2,20,24] 2 4179 4181 4185 4190 4197 4205 -@0/4";
    struct CaseRow {
        const char* why;
        const char* line;    // the case line as `check` writes it
        const char* edited;  // what the edit writes in its place (the same: untouched)
        const char* said;    // empty: rates with the deck's duty
    };
    const CaseRow rows[] = {
        {"as written: both gaps rate as the deck's", VISCOSITY, VISCOSITY, ""},
        {"as an earlier check wrote a gap inside the row (no status)", VISCOSITY,
         "LiquidViscosity[2,20,24] 2 0.000653 0.000547 0.000466 0.000404 0.000354 -@0/0 0.000282", ""},
        {"the gap inside the row given a source: a value cleared", VISCOSITY,
         "LiquidViscosity[2,20,24] 2 0.000653 0.000547 0.000466 0.000404 0.000354 - 0.000282",
         "LiquidViscosity[] of data set 1, point 6 no value here, where Temperature[] gives one"},
        {"the row's end without its gap: the row stops short of the point", HEAT,
         "LiquidSpecificHeat[2,20,24] 2 4179 4181 4185 4190 4197 4205",
         "LiquidSpecificHeat[] of data set 1, point 7 no value here, where Temperature[] gives one"},
        {"the row's end given a source: a value cleared", HEAT,
         "LiquidSpecificHeat[2,20,24] 2 4179 4181 4185 4190 4197 4205 -@2/4",
         "LiquidSpecificHeat[] of data set 1, point 7 no value here"},
    };
    TempFolder folder;
    folder.write("g.wyi", edited(COOLER, {{"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282",
                                           "314 0.653 0.547 0.466 0.404 0.354 * 0.282"},
                                          {"313 4.179 4.181 4.185 4.190 4.197 4.205 4.216",
                                           "313 4.179 4.181 4.185 4.190 4.197 4.205 *"}}));
    double deck_duty[2] = {0.0, 0.0};
    for (const bool deck_road : {false, true}) {
        std::vector<std::string> args{"run", folder.file("g.wyi"), "-o", folder.file(deck_road ? "d1.results" : "d0.results")};
        if (deck_road) args.push_back("--deck-route");
        ASSERT_EQ(run(args).status, 0);
        deck_duty[deck_road] = duty_of(args[3]);
    }
    EXPECT_NEAR(deck_duty[0], 753.090e3, 0.5);
    ASSERT_GT(deck_duty[1], 0.0);
    ASSERT_EQ(run({"check", folder.file("g.wyi"), "-o", folder.file("g.case")}).status, 0);
    const std::string written = folder.read("g.case");
    for (const CaseRow& r : rows) {
        SCOPED_TRACE(r.why);
        ASSERT_TRUE(write_edited_case(folder, written, r.line, r.edited));
        for (const bool deck_road : {false, true}) {
            SCOPED_TRACE(deck_road ? "older road" : "default road");
            const Result res = run_case_on_road(folder, "e.case", deck_road);
            const std::string all = res.out + res.err;
            if (*r.said != '\0') {
                EXPECT_EQ(res.status, 1) << all;
                EXPECT_TRUE(has(all, "error 655")) << all;
                EXPECT_TRUE(has(all, r.said)) << r.said << "\n" << all;
                continue;
            }
            EXPECT_EQ(res.status, 0) << all;
            EXPECT_DOUBLE_EQ(duty_of(folder.file("e.results")), deck_duty[deck_road]);
        }
    }
}

// A material code of a case file that is not whole names no material: both roads refuse it where
// the default road used to rate the nearest one (material 3 for 2.5; the header and tube-sheet
// materials too) and the older road the integer part (2 for 2.3). The refusal gives the codes
// allowed, not the "only 0" its entry used to carry.
TEST(UncheckedValuesRun, FractionalMaterialCodeOfACaseIsRefusedOnBothRoads) {
    TempFolder folder;
    copy_example(folder, COOLER, "c.wyi");
    ASSERT_EQ(run({"check", folder.file("c.wyi"), "-o", folder.file("c.case")}).status, 0);
    const std::string written = folder.read("c.case");
    struct Code {
        const char* line;    // as the case file is written
        const char* name;    // the name and status the edit writes before the code
        const char* said;    // the refusal, up to the code
        const char* allowed;
    };
    const Code codes[] = {
        {"\narTubeFinMtl[] 2/4 62\n", "arTubeFinMtl[] 2 ",
         "error 8004 value not an allowed integer: Fin material (line 141 field 4", ", allowed 1 .. 62"},
        {"\nHdMtl 2/4 1\n", "HdMtl 2 ", "error 8004 value not an allowed integer: Header material (line 142 field 4) ",
         ", allowed 1 .. 100000"},
        {"\nTubeSheetMtl 0/4 1\n", "TubeSheetMtl 2 ",
         "error 8004 value not an allowed integer: Tubesheet material (line 142 field 6) ", ", allowed 1 .. 100000"},
    };
    for (const Code& m : codes) {
        const auto at = written.find(m.line);
        ASSERT_NE(at, std::string::npos) << m.line << written;
        for (const char* code : {"2.5", "2.3"}) {
            std::string edited_case = written;
            edited_case.replace(at, std::strlen(m.line), std::string("\n") + m.name + code + "\n");
            folder.write("m.case", edited_case);
            for (const bool deck_road : {false, true}) {
                SCOPED_TRACE(std::string(m.name) + code + (deck_road ? " older road" : " default road"));
                std::vector<std::string> args{"run", folder.file("m.case"), "-q"};
                if (deck_road) args.push_back("--deck-route");
                const Result r = run(args);
                EXPECT_EQ(r.status, 1) << r.out << r.err;
                EXPECT_TRUE(has(r.out, m.said)) << r.out;
                EXPECT_TRUE(has(r.out, std::string(") ") + code + m.allowed)) << r.out;
            }
        }
    }
}

// A count of a case file that is not whole (the rows, 4.4) is rated as its nearest whole number,
// as a deck's is, and named as a deck's is with its line and field, where it was rounded without a
// word; a whole count draws no such warning.
TEST(UncheckedValuesRun, FractionalCountOfACaseIsNamedOnBothRoads) {
    TempFolder folder;
    copy_example(folder, COOLER, "c.wyi");
    ASSERT_EQ(run({"check", folder.file("c.wyi"), "-o", folder.file("c.case")}).status, 0);
    const std::string written = folder.read("c.case");
    const std::string line = "\nTubeRowDeep 2/4 4\n";
    const auto at = written.find(line);
    ASSERT_NE(at, std::string::npos) << written;
    std::string edited_case = written;
    edited_case.replace(at, line.size(), "\nTubeRowDeep 2 4.4\n");
    folder.write("r.case", edited_case);
    for (const bool deck_road : {false, true}) {
        SCOPED_TRACE(deck_road ? "older road" : "default road");
        std::vector<std::string> args{"run", folder.file("c.case")};
        if (deck_road) args.push_back("--deck-route");
        const Result whole = run(args);
        ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
        EXPECT_FALSE(has(whole.out, "647")) << whole.out;
        const double expected = duty_of(folder.file("c.results"));
        ASSERT_GT(expected, 0.0);
        args[1] = folder.file("r.case");
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "warning 647 count or code not a whole number: the nearest whole number is taken: line 105, "
                               "field 2 4.4 given, 4 taken"))
            << r.out;
        EXPECT_DOUBLE_EQ(duty_of(folder.file("r.results")), expected);
    }
}

// The cost databanks as a run reads them: written by `cost-databanks`, then one word edited in the
// file. A word the word list would refuse is named with its bank, word and file, and no cost is
// estimated; a cost the results cannot hold (above 1E15) is named, and neither it nor the total
// holding it is written.
class CostBanks : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("WYMO_DATA_DIR")) saved_ = v;
        ASSERT_FALSE(write_cost_databanks("N_STDLAB 34 50\nN_STDLAB 35 10\nN_STDLAB 28 5\nN_STDLAB 33 1\n"
                                          "N_STDPRC 1 1109\nN_STDPRC 2 2.5\nN_STDPRC 3 5219\nN_STDPRC 4 4\n",
                                          folder_.path().string()));
        ::setenv("WYMO_DATA_DIR", folder_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_) ::setenv("WYMO_DATA_DIR", saved_->c_str(), 1);
        else ::unsetenv("WYMO_DATA_DIR");
    }
    // Word `word` of the labour bank set to `value`, as an edit of the file would.
    void set_labour_word(int word, float value) {
        const auto path = folder_.path() / "N_STDLAB.PDA";
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        unsigned char bytes[4];
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int k = 0; k < 4; ++k) bytes[k] = static_cast<unsigned char>(bits >> (8 * k));
        f.seekp(4 * (word - 1));
        f.write(reinterpret_cast<const char*>(bytes), 4);
    }
    // The example run with the banks; the results file's scalars.
    Result run_cooler(ScalarMap& scalars) {
        copy_example(folder_, COOLER, "r.wyi");
        const Result r = run({"run", folder_.file("r.wyi")});
        ArrayMap arrays;
        read_case_file(folder_.file("r.wyi.results"), scalars, arrays, CaseNames::inputs_and_results);
        return r;
    }
    TempFolder folder_;
    std::optional<std::string> saved_;
};

// A design search estimates the cost of its candidates with the banks it read for the first, and
// keeps the messages of its last candidate alone: a bank that runs on past its record is named all
// the same, on both roads, and the estimate is the plain banks'. It used to be named by the first
// candidate only, whose entries the search drops, so that the run took the bank in silence.
TEST_F(CostBanks, BytesPastTheRecordAreNamedInADesignSearchToo) {
    const char* design = "forced_draught_water_cooler_design_si.wyi";
    const auto costs = [&](const std::string& results) {
        ScalarMap scalars;
        ArrayMap arrays;
        read_case_file(results, scalars, arrays, CaseNames::inputs_and_results);
        return std::vector<double>{result_value(scalars, "CostEquipment"), result_value(scalars, "CostLabor")};
    };
    copy_example(folder_, design, "d.wyi");
    // Each road's run with the banks as written: its estimate.
    std::vector<double> plain_costs[2];
    for (const bool older : {false, true}) {
        std::vector<std::string> args{"run", folder_.file("d.wyi"), "-o", folder_.file("plain.results")};
        if (older) args.push_back("--deck-route");
        const Result plain = run(args);
        ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
        EXPECT_FALSE(has(plain.out, "5503")) << plain.out;
        plain_costs[older] = costs(folder_.file("plain.results"));
        ASSERT_GT(plain_costs[older][0], 0.0);
    }
    const auto path = folder_.path() / "N_STDLAB.PDA";
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(100, '\x7f');
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "--deck-route" : "default road");
        const std::string results = folder_.file(older ? "older.results" : "default.results");
        std::vector<std::string> args{"run", folder_.file("d.wyi"), "-o", results};
        if (older) args.push_back("--deck-route");
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "warning 5503 a stored cost databank is longer than its record: the bytes past it are "
                               "not read: N_STDLAB: 900 bytes, its record 800; the 100 bytes past it are not read, in " +
                               path.string()))
            << r.out;
        EXPECT_EQ(costs(results), plain_costs[older]);
    }
}

TEST_F(CostBanks, AWordEditedAfterwardsIsNamedAndNoCostIsEstimated) {
    ScalarMap plain;
    ASSERT_EQ(run_cooler(plain).status, 0);
    ASSERT_GT(result_value(plain, "CostLabor"), 0.0) << "the banks as written give an estimate";

    set_labour_word(34, -60.0f);
    ScalarMap edited_bank;
    const Result r = run_cooler(edited_bank);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "warning 5019 a word of a stored cost databank is refused: no cost estimate: N_STDLAB word 34 "
                           "(labour rate, currency per hour): '-60' is negative, in "))
        << r.out;
    EXPECT_TRUE(has(r.out, (folder_.path() / "N_STDLAB.PDA").string())) << r.out;
    EXPECT_EQ(edited_bank["CostEquipment"], nullptr);
    EXPECT_EQ(edited_bank["CostLabor"], nullptr);
    EXPECT_DOUBLE_EQ(result_value(edited_bank, "HtLdTotalTS"), result_value(plain, "HtLdTotalTS"));

    set_labour_word(34, 1.0e15f);
    ScalarMap beyond;
    const Result b = run_cooler(beyond);
    EXPECT_EQ(b.status, 0) << b.out << b.err;
    EXPECT_TRUE(has(b.out, "warning 5020 a cost beyond the largest result (1E15)")) << b.out;
    EXPECT_EQ(beyond["CostEquipment"], nullptr);
    EXPECT_EQ(beyond["CostLabor"], nullptr);
    // The parts that stay within the range are those of the plain run: the labour rate is in none.
    EXPECT_DOUBLE_EQ(result_value(beyond, "CostFans"), result_value(plain, "CostFans"));
}

// A price list that is there but no file (a folder, a link that leads nowhere) is no absent price
// list: the run names it as it names any bank it cannot read, and no equipment cost is written.
// With nothing at its name the estimate goes on without it, as it always did.
TEST_F(CostBanks, APriceListThatIsNoFileIsNamed) {
    ScalarMap plain;
    ASSERT_EQ(run_cooler(plain).status, 0);
    ASSERT_GT(result_value(plain, "CostEquipment"), 0.0) << "the banks as written give an estimate";
    const auto price_list = folder_.path() / "N_STDPRC.PDA";
    std::filesystem::remove(price_list);
    struct Case {
        const char* why;
        bool folder;
    };
    for (const Case k : {Case{"a folder", true}, Case{"a link to nothing", false}}) {
        SCOPED_TRACE(k.why);
        if (k.folder) std::filesystem::create_directory(price_list);
        else std::filesystem::create_symlink(folder_.path() / "nowhere.PDA", price_list);
        ScalarMap scalars;
        const Result r = run_cooler(scalars);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "note: no cost estimate: the standard cost databank N_STDPRC could not be read"))
            << r.out;
        EXPECT_EQ(scalars["CostEquipment"], nullptr);
        std::filesystem::remove(price_list);
    }
}

// `cost-databanks -o FOLDER` makes a folder that is not there yet (in one that is) and writes the
// banks into it; a folder whose parent is missing, or a file at that name, is refused with nothing
// written.
TEST_F(CostBanks, TheFolderOfMinusOIsMadeOrRefused) {
    folder_.write("w.txt", "N_STDLAB 34 50\n");
    const std::string made = folder_.file("banks");
    const Result r = run({"cost-databanks", folder_.file("w.txt"), "-o", made});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(made) / "N_STDLAB.PDA")) << r.out << r.err;
    const Result deeper = run({"cost-databanks", folder_.file("w.txt"), "-o", folder_.file("no/such")});
    EXPECT_NE(deeper.status, 0);
    EXPECT_TRUE(has(deeper.err, "cannot make the folder")) << deeper.err;
    const Result file = run({"cost-databanks", folder_.file("w.txt"), "-o", folder_.file("w.txt")});
    EXPECT_NE(file.status, 0);
    EXPECT_TRUE(has(file.err, "is not a folder")) << file.err;
}

// A databank that runs on past its one record: bytes appended to any of the four banks are named
// with the bank, its size, its record's and the file, and only the record is read: the estimate
// is the plain run's to the last digit. A bank of its own length is named by nothing; bytes past
// a record whose word is refused are named beside the refusal, and no cost is estimated.
TEST_F(CostBanks, BytesPastTheRecordAreNamedAndNotRead) {
    ScalarMap plain;
    const Result p = run_cooler(plain);
    ASSERT_EQ(p.status, 0) << p.out << p.err;
    ASSERT_GT(result_value(plain, "CostEquipment"), 0.0);
    EXPECT_FALSE(has(p.out, "5503")) << p.out;
    struct Case {
        const char* key;
        std::uintmax_t record;
        int extra;
    };
    const Case cases[] = {{"N_STDOPR", 4000, 100}, {"N_STDLAB", 800, 100}, {"N_STDMTL", 8000, 1},
                          {"N_STDPRC", 1760, 1760}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        const auto path = folder_.path() / (std::string(k.key) + ".PDA");
        ASSERT_EQ(std::filesystem::file_size(path), k.record) << "the banks as the word list writes them";
        {
            std::ofstream f(path, std::ios::binary | std::ios::app);
            f << std::string(static_cast<std::size_t>(k.extra), '\x7f');
        }
        ScalarMap longer;
        const Result r = run_cooler(longer);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        const std::string size = std::to_string(k.record + static_cast<std::uintmax_t>(k.extra));
        EXPECT_TRUE(has(r.out, "warning 5503 a stored cost databank is longer than its record: the bytes past it are "
                               "not read: " + std::string(k.key) + ": " + size + " bytes, its record " +
                               std::to_string(k.record) + "; the " + std::to_string(k.extra) +
                               " bytes past it are not read, in " + path.string()))
            << r.out;
        for (const char* cost :
             {"CostEquipment", "CostLabor", "CostTubeMaterial", "CostMaterial", "CostFans", "CostOperating"})
            EXPECT_DOUBLE_EQ(result_value(longer, cost), result_value(plain, cost)) << cost;
        std::filesystem::resize_file(path, k.record);
    }
    // Bytes past a record whose word is refused: both named, no estimate.
    std::ofstream(folder_.path() / "N_STDLAB.PDA", std::ios::binary | std::ios::app) << std::string(100, '\0');
    set_labour_word(34, -60.0f);
    ScalarMap refused;
    const Result r = run_cooler(refused);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "warning 5503 ")) << r.out;
    EXPECT_TRUE(has(r.out, "warning 5019 ")) << r.out;
    EXPECT_EQ(refused["CostEquipment"], nullptr);
}

// The stored words by the word list's rules, NaN and infinity among them, each named by bank and
// word; a word of 0 is one the list left out, and the price list's pairs go whole.
TEST(StoredCostDatabank, WordsByTheWordListsRules) {
    struct Case {
        int64_t bank, word;
        float value;
        const char* problem;  // empty: accepted
    };
    const float nan = std::nanf(""), inf = INFINITY;
    const Case cases[] = {
        {1, 34, 50.0f, ""},
        {1, 34, 0.0f, ""},
        {1, 34, -60.0f, "N_STDLAB word 34 (labour rate, currency per hour): '-60' is negative"},
        {1, 35, nan, "N_STDLAB word 35 (allowance on labour, per cent): 'nan' is not a number"},
        {2, 21, inf, "N_STDMTL word 21 (machining speed of the first tube-hole operation, material class 1): 'inf' is "
                     "beyond the largest value"},
        {1, 2, 12.0f, "N_STDLAB word 2 (currency code of the cost data): '12' is not a code 0 to 9"},
        {0, 7, -1.0e30f, ""},
        {0, 7, nan, "N_STDOPR word 7 (a word the estimate does not read): 'nan' is not a number"},
        {3, 1, 1109.0f, "N_STDPRC word 1 (material number of price pair 1) is given, word 2 (price of price pair 1) is not"},
        {3, 1, 2.5f, "N_STDPRC word 1 (material number of price pair 1): '2.5' is not a whole number"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.bank) + " " + std::to_string(k.word));
        std::vector<float> words(COST_DATABANKS[k.bank].bytes / 4, 0.0f);
        words[static_cast<std::size_t>(k.word - 1)] = k.value;
        const auto problem = stored_cost_databank_problem(k.bank, words.data(), std::ssize(words));
        if (*k.problem == '\0') {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_TRUE(has(*problem, k.problem)) << *problem;
        }
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
