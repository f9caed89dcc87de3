#include "engine/host/message_listing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/driver/engine_init.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/deck/deck_units.h"
#include "core/exchange/exchange_block.h"
#include "core/heat_transfer/tubeside_film.h"
#include "core/input/deck_writer.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/levels/level_phase_data.h"
#include "core/properties/records/property_range_check.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_factors.h"
#include "data/message_ranges.h"
#include "data/message_texts.h"
#include "data/item_labels.h"
#include "data/material_defaults.h"
#include "data/message_units.h"
#include "wymo/host_monitor.h"
#include "wymo/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t CHECK_FIRST = 8000;
constexpr int64_t CHECK_LAST = 8999;
constexpr int64_t OUTSIDE_NORMAL_RANGE = 1;
constexpr int64_t OUTSIDE_ALLOWED_RANGE = 2;
constexpr int64_t NOT_AN_ALLOWED_INTEGER = 4;
constexpr int64_t MATERIAL_VALUE_NOT_USED = 105;
constexpr int64_t QUALITY_OVERRULED = 113;
constexpr int64_t TUBE_DIAMETER_GIVEN_TWICE = 116;
constexpr int64_t TUBE_VALUE_GIVEN_TWICE = 120;
constexpr int64_t KIND_ANGLE = 16;

// The SI units of the input unit kinds 1 to 25 (the rows of the unit-factor table).
constexpr std::string_view INPUT_KIND_UNITS[25] = {
    "K",    "K",    "kg/m3", "J/kg K", "Pa s",   "W/m K", "N/m", "Pa",    "J/kg",    "W",  "kg/s", "m",  "m2",
    "m3/s", "1/m",  "rad",   "m/s",    "W/m2 K", "m2 K/W", "W/m2", "Pa", "kg", "kg/m s2", "m2/s", "m"};

// The SI units of the message tables' unit kinds 1 to 40 (the quantity kinds of the reports):
// a calculation message carries its values in SI with the host code of one of these kinds.
constexpr std::string_view MESSAGE_KIND_UNITS[40] = {
    "m",     "m2",    "K",  "kg/s", "kg/s m2", "W",    "W/m2 K", "m2 K/W", "W/m2",   "m/s",     // 1-10
    "kg m/s", "Pa",   "Pa", "Pa",   "kg/m3",   "J/kg K", "Pa s", "W/m K",  "N/m",    "J/kg",    // 11-20
    "1/m",   "m2/s",  "J/kg", "W",  "1/m",     "Pa",   "Pa",     "m",      "m2/s",   "m3/s",    // 21-30
    "1/m",   "1/m2",  "m/s2", "kg", "kg/m2",   "m3/kg", "Pa",    "m3",     "kg/m s2", "K"};      // 31-40

// The items that the input check compares in degrees: it reports their values and limits in
// degrees with no unit kind of their own.
struct FieldPlace {
    int64_t record, field;
    // A difference of the field's quantity (a drop, a rise): no temperature offset and no gauge
    // or absolute word, so that 5 K reads 5 K, not -268.15 deg C, and a drop is not "psia".
    bool difference = false;
};
constexpr FieldPlace ANGLE_ITEMS[] = {{105, 4}, {109, 5}, {160, 2}, {113, 4},
                                      {113, 5}, {617, 2}, {617, 3}, {621, 1}, {621, 2}};
// The first three are the angles that the deck reader turns into radians: their rows in the
// geometry deck array.
constexpr int64_t ANGLE_GEOMETRY_ROWS[3] = {4, 34, 56};
constexpr double PI = 3.14159265358979323846;

// Records of the tube-type table: a case index there is the tube type.
constexpr int64_t TUBE_TYPE_RECORDS[] = {110, 111, 112, 113, 126, 141, 142};

std::string_view field(std::string_view text, std::size_t first, std::size_t width) {
    if (first - 1 >= text.size()) return {};
    return text.substr(first - 1, width);
}

std::string_view trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::optional<double> to_real(std::string_view s) {
    s = trim(s);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int64_t to_integer(std::string_view s) {
    s = trim(s);
    int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

int64_t kind_of_unit_code(int64_t code) {
    if (code == 0) return 0;
    for (int64_t kind = 1; kind <= 25; ++kind)
        if (INPUT_UNIT_CODES(kind) == code) return kind;
    return 0;
}

// A number as a reader wants it: the fewest significant digits (up to six) that give the value
// back to one part in a million, so that a unit conversion's last bits do not show.
std::string number_text(double v) {
    // An infinity has no digits to count: its floor of a logarithm is no int.
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    char buf[32];
    // Never fewer digits than the whole part has (10, not 1e+01), up to six.
    const int whole = std::fabs(v) >= 1.0 ? static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1 : 1;
    // to_chars with a precision writes what printf's %.*g writes, without the format parsing and
    // the locale; from_chars reads it back as strtod does, correctly rounded.
    auto general = [&buf, v](int digits) {
        return std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr;
    };
    for (int digits = std::clamp(whole, 1, 6); digits <= 6; ++digits) {
        char* const end = general(digits);
        double back = 0.0;
        // A subnormal that from_chars calls out of range is read as strtod reads it.
        if (std::from_chars(buf, end, back).ec != std::errc{}) back = std::strtod(std::string(buf, end).c_str(), nullptr);
        if (std::fabs(back - v) <= 1.0e-6 * std::fabs(v)) return std::string(buf, end);
    }
    return std::string(buf, general(6));
}

// Where a check finding's item sits in the deck: its block's unit word, whether the deck line is
// an x-side one, the deck line and field. The x-side's flow, temperatures and film coefficient sit
// on the lines 202, 204 and 206 of the x-side block, its face-velocity items on line 265; the
// second to fourth tube types on lines of their own (120 for the diameters of type 2, say).
struct DeckPlace {
    int64_t unit_word = 0;  // 0: no deck block
    bool x_side = false;
    int64_t line = 0;
    int64_t field = 0;
    int64_t letter = 0;  // 0 or 1-26 (A-Z): the line's letter
};

// How a table's entries stand on the deck: the fields of one entry, the entries a line holds, and
// whether a full line goes on to the lettered line (108, 108A, ...) or to the next number (165, 166).
struct EntryLayout {
    int64_t record, fields, per_line;
    bool lettered;
};
constexpr EntryLayout ENTRY_LAYOUTS[] = {
    {108, 2, 3, true},   // pass layout: last tube number and pass
    {165, 3, 2, false},  // fan curve: flow, static pressure, efficiency
    {242, 2, 3, false},  // fouling curve: resistance and its parameter
    {603, 2, 3, true},   // distribution sets
    {604, 2, 3, true},
    {710, 3, 2, true},   // enhancement: Reynolds number, friction and Colburn factors
};

DeckPlace deck_place(int64_t record, int64_t field_number, int64_t case_index) {
    if (case_index >= 1) {
        TubeTypeItemSource source;
        if (TUBE_TYPE_ITEM_SOURCE(record, field_number, case_index, source)) {
            const int64_t line = deck_line_of_row(source.process, source.row);
            const bool x_side = source.process && source.row >= X_SIDE_FIRST_ROW;
            const int64_t word = !source.process ? UNITS_GEOMETRY : (x_side ? UNITS_X_SIDE : UNITS_TUBE_SIDE);
            if (line != 0) return {word, x_side, line, source.row_field};
        }
    }
    // A table's entries stand several to a line, on further lines (numbered on, or lettered A-Z)
    // when one is full.
    for (const EntryLayout& e : ENTRY_LAYOUTS) {
        if (record != e.record || case_index < 1) continue;
        const int64_t at = (case_index - 1) % e.per_line, next = (case_index - 1) / e.per_line;
        // The fouling curve's parameter (length, quality, temperature or velocity) stands in the
        // entry's second field whichever the option makes it.
        const int64_t f = record == 242 ? std::min<int64_t>(field_number, 2) : field_number;
        const int64_t word = record == 242 ? UNITS_TUBE_SIDE : record >= 700 ? 0 : record >= 600 ? UNITS_DISTRIBUTION : UNITS_GEOMETRY;
        return {word, false, e.lettered ? record : record + next, e.fields * at + f, e.lettered ? next : 0};
    }
    // The dimensional standard stands on line 010; the nozzles' flange thicknesses and diameters
    // and actual outside diameters, and the tube wall, on the first tube type's lines 115-121,
    // though their records follow the lines of the further tube types.
    if (record == 13 && field_number == 6) return {UNITS_OPTIONS, false, 10, field_number};
    if (case_index == 0 && (record == 120 || record == 122 || record == 124 || record == 126))
        return {UNITS_GEOMETRY, false, record - 5, field_number};
    // Set by the reader from the x-side option (line 250 field 1) and the humidity (line 251
    // field 4), not read from a line of their own.
    if (record == 280 && field_number == 5) return {UNITS_X_SIDE, true, 250, 1};
    if (record == 280 && (field_number == 1 || field_number == 2)) return {UNITS_X_SIDE, true, 251, 4};
    if (record >= 10 && record <= 99) return {UNITS_OPTIONS, false, record, field_number};
    if (record >= 101 && record <= 199) return {UNITS_GEOMETRY, false, record, field_number};
    if (record >= 202 && record <= 243) return {UNITS_TUBE_SIDE, false, record, field_number};
    if (record == 244) return {UNITS_X_SIDE, true, 202, field_number};
    if (record == 245) return {UNITS_X_SIDE, true, 204, field_number};
    if (record == 248) return {UNITS_X_SIDE, true, 206, field_number};
    if (record == 269) return {UNITS_X_SIDE, true, 265, field_number};
    if (record >= 246 && record <= 299) return {UNITS_X_SIDE, true, record, field_number};
    if (record >= 601 && record <= 699) return {UNITS_DISTRIBUTION, false, record, field_number};
    return {0, false, record, field_number};
}

// The angle item's place in ANGLE_ITEMS, -1 for another item.
int angle_item(int64_t record, int64_t field_number) {
    for (int i = 0; i < static_cast<int>(std::size(ANGLE_ITEMS)); ++i)
        if (ANGLE_ITEMS[i].record == record && ANGLE_ITEMS[i].field == field_number) return i;
    return -1;
}

bool is_tube_type_record(int64_t record) {
    for (int64_t r : TUBE_TYPE_RECORDS)
        if (r == record) return true;
    return false;
}

// The entry's item: its record, field and case (tube type, point or entry), 0 when it names none.
struct Item {
    int64_t record = 0, field = 0, case_index = 0;
};

// How one value of the entry is shown: converted from SI to the unit set that applies, with the
// set's unit label.
struct Shown {
    std::string text;  // the number, and its unit after a blank
    bool zero = true;
    std::string number() const { return text.substr(0, text.find(' ')); }
    std::string_view unit() const {
        const std::size_t blank = text.find(' ');
        return blank == std::string::npos ? std::string_view() : std::string_view(text).substr(blank);
    }
};

// The item a check derived a finding's limits from (columns 151-163 of the entry, after the
// label's ';'): its record, field and state (1 given, 2 missing, 3 refused); record 0 for none.
struct LimitsSource {
    int64_t record = 0, field = 0, state = 0;
    bool failed() const { return state == 2 || state == 3; }
};

LimitsSource limits_source(std::string_view text) {
    if (field(text, 157, 1) != ";" || field(text, 161, 1) != ";" || field(text, 164, 1) != ";") return {};
    const LimitsSource s{to_integer(field(text, 151, 6)), to_integer(field(text, 158, 3)), to_integer(field(text, 162, 2))};
    return s.record > 0 && s.state >= 1 && s.state <= 3 ? s : LimitsSource{};
}

// "line 109 field 1 (number of tubes / bundle)": the source's deck place and its label, whose
// first letter is lowered unless the label opens with an abbreviation ("NTU ...").
std::string source_text(const LimitsSource& s) {
    const DeckPlace place = deck_place(s.record, s.field, 0);
    std::string t = std::string(place.x_side ? "x-side " : "") + "line " + std::to_string(place.line) + " field " +
                    std::to_string(place.field);
    if (s.field >= 1 && s.field <= 6) {
        std::string label(item_label_at(item_label_index(s.record) + s.field - 1).trimmed());
        if (label.size() >= 2 && std::isupper(static_cast<unsigned char>(label[0])) &&
            !std::isupper(static_cast<unsigned char>(label[1])))
            label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
        if (!label.empty()) t += " (" + label + ")";
    }
    return t;
}

// Why the limits are what they are: " because line 109 field 1 (...) is missing" where the source
// failed, else ", bounded by line 109 field 1 (...)".
std::string source_clause(const LimitsSource& s) {
    if (s.record == 0) return {};
    if (s.failed()) return " because " + source_text(s) + (s.state == 2 ? " is missing" : " was refused");
    return ", bounded by " + source_text(s);
}

// "allowed 29 .. 31 degrees" when both ends share a unit, else each with its own. Limits that a
// check derived from other items can cross (a lower end above the upper one): then nothing is
// allowed, and the line says so rather than print a range backwards. Limits derived from another
// item name it; when that item is missing or refused, it is the reason no value fits, and the
// line gives that reason in place of the crossed limits.
std::string range_text(std::string_view which, const Shown& low, const Shown& high, std::optional<double> low_value,
                       std::optional<double> high_value, const LimitsSource& source = {}) {
    if (low_value && high_value && *low_value > *high_value) {
        const std::string none = std::string("no value ") + std::string(which == "normal " ? "is normal" : "is allowed");
        if (source.failed()) return none + source_clause(source);
        return none + ": the lower limit " + low.text + " lies above the upper limit " + high.text +
               source_clause(source);
    }
    if (low.unit() == high.unit()) return std::string(which) + low.number() + " .. " + high.text + source_clause(source);
    return std::string(which) + low.text + " .. " + high.text + source_clause(source);
}

// The unit set (1-3) in which the deck typed the value of a place, 0 for SI: a place without a
// deck block, a listing in SI, and a field the deck reads in SI in every unit set.
int64_t typed_set(const DeckPlace& place, const ListingUnits& units) {
    if (units.si || place.unit_word == 0) return 0;
    const int64_t set = units.block_set[static_cast<std::size_t>(place.unit_word)];
    if (set != 0 && deck_field_quantity_type(place.line, place.x_side, place.field) == 0) return 0;
    return set;
}

// A value of input quantity kind 1-25 in SI, shown in unit set 1-3 with its label, or in SI for
// any other set (an angle in degrees, as a deck gives it, unless the listing is in SI).
std::string text_in_set(double si, int64_t kind, int64_t set, const ListingUnits& units) {
    if (!units.si && (set < 1 || set > 3) && kind == KIND_ANGLE) return number_text(si * 180.0 / PI) + " degrees";
    if (set < 1 || set > 3) return number_text(si) + " " + std::string(INPUT_KIND_UNITS[kind - 1]);
    return number_text(CONVERT_UNIT_VALUE(kind, UNIT_SET_PURE_SI, set, si)) + " " +
           std::string(UNIT_LABEL_NAMES(kind, set));
}

// A difference of a quantity of kind 1-25 in SI, shown as text_in_set shows the quantity but as a
// difference: a temperature difference by the set's degree without its offset (K, or delta F in
// British units), a pressure difference without the absolute word of its unit (psi, not psia).
std::string difference_in_set(double si, int64_t kind, int64_t set, const ListingUnits& units) {
    if (kind == QTY_TEMPERATURE || kind == QTY_TEMPERATURE_DIFFERENCE) {
        const bool british = set == UNIT_SET_BRITISH && !units.si;
        const int64_t to = set >= 1 && set <= 3 && !units.si ? set : UNIT_SET_PURE_SI;
        return number_text(CONVERT_UNIT_VALUE(QTY_TEMPERATURE_DIFFERENCE, UNIT_SET_PURE_SI, to, si)) +
               (british ? " delta F" : " K");
    }
    std::string t = text_in_set(si, kind, set, units);
    if (t.ends_with(" psia") || t.ends_with(" psig")) t.pop_back();
    return t;
}

// A finding on a stream's property lines (301-399) carries the stream as its case index.
bool is_stream_property_line(int64_t record) { return record >= 301 && record <= 399; }

// The unit set (1-3, 0 for SI) to show a value of quantity kind `kind` of stream `stream`'s
// property lines in: the set their line 301 gave. Sets 4 and 6 are sets 1 and 3 with absolute
// temperatures, kelvin, which the SI listing shows.
int64_t property_line_set(int64_t stream, int64_t kind, const ListingUnits& units) {
    if (units.si || stream < 1 || stream > 20) return 0;
    const int64_t set = units.stream_line_set[static_cast<std::size_t>(stream)];
    if (set == 4 || set == 6) return kind == QTY_TEMPERATURE ? 0 : set - 3;
    return set >= 1 && set <= 3 ? set : 0;
}

Shown shown_value(std::string_view text, int k, const Item& item, bool check_entry, const ListingUnits& units) {
    const std::size_t at = 1 + 17 * static_cast<std::size_t>(k);
    const std::string_view number = field(text, at, 12);
    const int64_t code = to_integer(field(text, at + 13, 3));
    Shown s;
    const std::optional<double> r = to_real(number);
    if (!r) {
        s.text = std::string(trim(number));  // a field that overflowed its columns, as sent
        s.zero = s.text.empty();
        return s;
    }
    s.zero = *r == 0.0;
    const int64_t kind = kind_of_unit_code(code);
    if (const int a = check_entry && kind == 0 ? angle_item(item.record, item.field) : -1; a >= 0) {
        // A deck angle beyond 3.2 rad reached the check unconverted: show the degrees typed.
        double degrees = *r;
        if (units.from_deck && a < static_cast<int>(units.deck_angles.size()) && item.case_index <= 1) {
            const double rad = units.deck_angles[static_cast<std::size_t>(a)];
            // The entry carries about seven digits of the value.
            if (IS_GIVEN(rad) && std::fabs(rad) > 3.2 && std::fabs(rad - *r) <= 1.0e-5 * std::fabs(rad))
                degrees = rad * 180.0 / PI;
        }
        s.text = number_text(degrees) + " degrees";
        return s;
    }
    if (kind == 0) {
        s.text = number_text(*r);
        if (const std::string_view unit = si_unit_label(code); !unit.empty()) s.text.append(" ").append(unit);
        return s;
    }
    int64_t set = 0;
    if (check_entry)
        set = is_stream_property_line(item.record) ? property_line_set(item.case_index, kind, units)
                                                   : typed_set(deck_place(item.record, item.field, item.case_index), units);
    s.text = text_in_set(*r, kind, set, units);
    return s;
}

// The two spellings of a value of tube type 1: the bundle's host variable and tube type 1's element.
struct TwoSpellingNames {
    int64_t record, field;
    std::string_view bundle, tube_type;
};
constexpr TwoSpellingNames TWO_SPELLINGS[] = {
    {110, 1, "TubeID", "arTubeID[1]"},       {110, 2, "TubeOD", "arTubeOD[1]"},
    {126, 3, "TubeWallThk", "arTubeWallThk[1]"}, {111, 1, "FinType", "arFinType[1]"},
    {111, 2, "FinFrequency", "arFinFrequency[1]"}, {111, 3, "FinTipDia", "arFinTipDia[1]"},
    {111, 4, "FinThk", "arFinThk[1]"}};

// Two numbers that differ, each with as many digits as it takes to tell them apart (at least as
// many as number_text gives): two spellings of one value are refused only when they differ beyond
// what a float keeps, and six digits could print them alike.
std::pair<std::string, std::string> numbers_told_apart(double a, double b) {
    std::pair<std::string, std::string> t{number_text(a), number_text(b)};
    char one[32], other[32];
    for (int digits = 7; t.first == t.second && a != b && digits <= 17; ++digits) {
        t.first.assign(one, std::to_chars(one, one + sizeof one, a, std::chars_format::general, digits).ptr);
        t.second.assign(other, std::to_chars(other, other + sizeof other, b, std::chars_format::general, digits).ptr);
    }
    return t;
}

// "given as FinFrequency 433.07 1/m and arFinFrequency[1] 433.0705 1/m": the two values of an item
// given in its two spellings, each under its own name, in the units the deck types the item in,
// with the digits that tell them apart. Empty for an item without two spellings.
std::string two_spellings_values(std::string_view text, const Item& item, const ListingUnits& units) {
    const auto names = std::find_if(std::begin(TWO_SPELLINGS), std::end(TWO_SPELLINGS), [&](const TwoSpellingNames& n) {
        return n.record == item.record && n.field == item.field;
    });
    if (names == std::end(TWO_SPELLINGS)) return {};
    double v[2];
    for (int k = 0; k < 2; ++k) {
        const std::optional<double> r = to_real(field(text, 1 + 17 * static_cast<std::size_t>(k), 12));
        if (!r) return {};
        v[k] = *r;
    }
    const int64_t kind = kind_of_unit_code(to_integer(field(text, 1 + 13, 3)));
    std::string unit;
    if (kind >= 1 && kind <= 25) {
        const int64_t set = typed_set(deck_place(item.record, item.field, item.case_index), units);
        if (set >= 1 && set <= 3) {
            for (double& x : v) x = CONVERT_UNIT_VALUE(kind, UNIT_SET_PURE_SI, set, x);
            unit = " " + std::string(UNIT_LABEL_NAMES(kind, set));
        } else {
            unit = " " + std::string(INPUT_KIND_UNITS[kind - 1]);
        }
    }
    const auto [one, other] = numbers_told_apart(v[0], v[1]);
    return "given as " + std::string(names->bundle) + " " + one + unit + " and " + std::string(names->tube_type) + " " +
           other + unit;
}

// ", allowed 2 or 3", ", allowed 1 .. 9": what a "not an allowed integer" finding carries of the
// values its item takes; empty when it carries none.
std::string allowed_integers_text(std::string_view text) {
    double v[3] = {};
    for (int k = 1; k <= 3; ++k) {
        const std::optional<double> r = to_real(field(text, 1 + 17 * static_cast<std::size_t>(k), 12));
        if (!r) return {};
        v[k - 1] = *r;
    }
    const AllowedIntegers a = decode_allowed_integers(v[0], v[1], v[2]);
    if (!a.known) return {};
    if (a.range) return ", allowed " + std::to_string(a.members[0]) + " .. " + std::to_string(a.members[1]);
    std::string t = ", allowed ";
    for (int64_t k = 0; k < a.count; ++k) {
        if (k > 0) t += k + 1 == a.count ? " or " : ", ";
        t += std::to_string(a.members[static_cast<std::size_t>(k)]);
    }
    return a.count == 1 ? ", allowed only " + std::to_string(a.members[0]) : t;
}

// "(line 109 field 5)", "(x-side line 204 field 3)", "(line 120 field 1, tube type 2)".
std::string place_text(const Item& item) {
    if (item.record == 0) return {};
    const DeckPlace place = deck_place(item.record, item.field, item.case_index);
    std::string t = " (";
    if (place.line >= 202 && place.line <= 299) t += place.x_side ? "x-side " : "tube side ";
    t += "line " + std::to_string(place.line);
    if (place.letter >= 1 && place.letter <= 26) t += static_cast<char>('A' + place.letter - 1);
    if (place.field != 0) t += " field " + std::to_string(place.field);
    if (item.case_index != 0 && !(item.record == 603 || item.record == 604)) {
        if (is_tube_type_record(item.record)) t += ", tube type ";
        else if (item.record == 250 || item.record == 254 || item.record == 256) t += ", fin ";
        else t += ", entry ";
        t += std::to_string(item.case_index);
    }
    return t + ")";
}

}  // namespace

ItemDeckPlace item_deck_place(int64_t record, int64_t field_number, int64_t case_index) {
    const DeckPlace p = deck_place(record, field_number, case_index);
    return {p.unit_word, p.x_side, p.line, p.field, p.letter};
}

std::string item_place_text(int64_t record, int64_t field_number, int64_t case_index) {
    const std::string t = place_text({record, field_number, case_index});
    return t.size() > 3 ? t.substr(2, t.size() - 3) : std::string();
}

std::string listing_number_text(double value) { return number_text(value); }

std::string_view input_kind_si_unit(int64_t kind) {
    return kind >= 1 && kind <= 25 ? INPUT_KIND_UNITS[kind - 1] : std::string_view();
}

namespace {

// The property package's own errors (check entry 831) and warnings (832) carry the package's
// message number in the record slot, its first integer in the field slot and its second in the
// case slot. What each number means, and what its two integers count, as the package's property
// report words it.
struct PackageMessage {
    int64_t number;
    std::string_view meaning;
    std::string_view first;   // what the first integer is; empty: not shown
    std::string_view second;  // what the second integer is; empty: not shown
};
constexpr PackageMessage PACKAGE_ERRORS[] = {
    {11, "component data not in the input", "component", "stream"},
    {12, "vapour pressures of a component do not increase with temperature", "component data set", ""},
    {13, "a liquid-only component does not go with the other components", "component", "stream"},
    {14, "item 5 of a line left out and the name on the line before not recognised", "line", "data set"},
    {15, "stream compositions all zero", "stream", ""},
    {16, "system pressure of a stream is zero", "stream", ""},
    {17, "lower default temperature is zero", "", ""},
    {21, "no data for the code in the stream databank", "code", ""},
    {22, "no data for the code in the component databank", "code", ""},
    {32, "the databank that item 4 of line 302 or 402 names is not available", "data set", ""},
    {33, "no data for the code in the component databank (line 402 item 5)", "code", "component data set"},
    {34, "data errors from the component databank", "component code", "component data set"},
    {35, "property errors from the component databank", "stream", "stream data set"},
    {36, "no phase decision at the set pressure: bubble and dew searches failed, stability test unsettled", "stream",
     "stream data set"},
    {41, "PPDS is not available (line 302 item 4 is 4)", "stream", ""},
    {42, "PPDS is not available (line 402 item 4 is 4)", "component data set", ""},
    {43, "no data for the code in PPDS", "code", "component data set"},
    {44, "data errors from PPDS", "component code", "component data set"}};
constexpr PackageMessage PACKAGE_WARNINGS[] = {
    {1, "stream data line not recognised; its data ignored", "line", "stream data set"},
    {2, "component data line not recognised; its data ignored", "line", "component data set"},
    {3, "change data item not recognised; the rest of the line ignored", "line", "data set"},
    {4, "new-stream lines 301/302 given too often; some stream data ignored", "times given", "most allowed"},
    {5, "component lines 401 given too often; some component data ignored", "times given", "most allowed"},
    {6, "lines 441 given too often; the further ones ignored", "times given", "most allowed"},
    {7, "single-component stream; old-style data for several components may be ignored", "stream", "components"},
    {8, "component data for a stream that may not have components; not checked or used", "stream",
     "streams that may"},
    {12, "a calculated critical constant was unlikely and reset; check the vapour pressures", "component data set",
     "constant (1 critical temperature, 2 critical pressure, 3 acentric factor)"},
    {13, "enthalpy or specific heat and latent heat disagree; latent heats revised", "component data set", ""},
    {14, "data source (line 302 item 4) does not fit the other data; reset", "stream data set", "data source now"},
    {15, "T-h-x overrides ignored: the T-h-x data are absent or too few", "stream", "stream data set"},
    {31, "more than 20 databank components; DELK mixing rules used", "stream", "first component data set"},
    {32, "a component not from the databank; DELK mixing rules used", "stream", "component data set"},
    {33, "component could be an incondensible: its temperature range lies well above its critical point",
     "component code", ""},
    {34, "component data extrapolated by the component databank", "component code", "component data set"},
    {35, "property warning from the component databank", "stream", "stream data set"},
    {36, "DELK mixing rules used in place of the databank's", "stream", "stream data set"},
    {37, "pure liquid from the databank: the upper temperature limit set near its boiling point", "stream", ""},
    {41, "a component not in PPDS; data source reset to 3 (DELK VLE and mixing rules)", "stream", "component"},
    {43, "VLE method 0 is not valid; reset to 1 (RKS)", "stream", "stream data set"},
    // Its one phase comes from the components' phase indicators, and it rules the calculation:
    // a tube side whose qualities ask for condensing or boiling is calculated in that phase.
    {51,
     "all component data of the stream have one phase (their line 402 field 3); the stream phase reset to it, and "
     "the stream is calculated in that phase",
     "stream", "phase"},
    {56, "saturation temperatures or vapour pressures reset to a plausible gradient", "component data set", ""},
    {58, "a bubble or dew point beyond the set's temperatures put where the phase test's search ends, still two-phase "
         "there",
     "stream", "stream data set"},
    {59, "bubble and dew searches that both converged overruled: the phase test finds no split, the set is one phase",
     "stream", "stream data set"}};

// The point kinds of a component-databank entry (833): what the databank was asked for.
constexpr std::string_view DATABANK_POINT_KINDS[4] = {"saturation line", "ideal-gas properties", "liquid properties",
                                                      "vapour properties"};

constexpr int64_t STREAM_PRESSURE_DIFFERS = 8824;
constexpr int64_t PACKAGE_ERROR = 8831, PACKAGE_WARNING = 8832, DATABANK_POINT = 8833;

// "P34 component data extrapolated by ... (component code 12, component data set 1)".
std::string package_subject(int64_t number, const Item& item) {
    const bool error = number == PACKAGE_ERROR;
    const std::span<const PackageMessage> table = error ? std::span<const PackageMessage>(PACKAGE_ERRORS)
                                                        : std::span<const PackageMessage>(PACKAGE_WARNINGS);
    std::string t = "P";
    t += std::to_string(item.record);
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const PackageMessage& m) { return m.number == item.record; });
    if (row == table.end())
        return t.append(" (").append(error ? "error" : "warning").append(" of the property package; see its report)");
    t.append(" ").append(row->meaning);
    std::string counts;
    if (!row->first.empty()) counts = std::string(row->first) + " " + std::to_string(item.field);
    if (!row->second.empty())
        counts += (counts.empty() ? "" : ", ") + std::string(row->second) + " " + std::to_string(item.case_index);
    return counts.empty() ? t : t + " (" + counts + ")";
}

// "saturation line at 291.377 K beyond the range of the databank's data; its fits carried on
// from their ends". A warning of the databank is a value it gave from beyond the range of its
// data: it carries each fit on from the end of its range, and a component of a mixture liquid
// above its fits' range becomes a hypothetical liquid whose values follow by corresponding states.
// The point names what it was fetched for: a component's own line (saturation line, ideal gas)
// by its databank code on line 402, a mixture's (liquid, vapour) by its stream on line 302.
std::string databank_subject(int64_t entry_type, const Item& item, const std::string& temperature, int64_t owner,
                             int64_t data_set) {
    const std::string at = temperature.empty() ? "" : " at " + temperature;
    if (item.record < 1 || item.record > 4) return "a point of the component databank" + at;
    std::string of;
    if (owner > 0)
        of = item.record <= 2 ? " of component code " + std::to_string(owner) + " (line 402 field 5" +
                                    (data_set > 0 ? ", component data set " + std::to_string(data_set) : "") + ")"
                              : " of stream " + std::to_string(owner) + " (line 302 field 1" +
                                    (data_set > 0 ? ", stream data set " + std::to_string(data_set) : "") + ")";
    const std::string t = std::string(DATABANK_POINT_KINDS[item.record - 1]) + of + at;
    if (message_severity(entry_type) == "error")
        return t + " not given by the databank (its codes " + std::to_string(item.field) + ", " +
               std::to_string(item.case_index) + ")";
    if (item.record <= 2) return t + " beyond the range of the databank's data; its fits carried on from their ends";
    return t + ": one or more components beyond the range of the databank's data; their fits carried on from their "
               "ends" + (item.record == 3 ? ", a liquid above them by corresponding states" : "");
}

// Calculation messages whose values would read as a bare list: what each value is, and the deck
// item the message is about. A given value at or below the missing mark reads "none".
// The items of a component's header line 402 have no slot among the stream data labels, whose
// slot the entry then carries by position (a stream's composition label): they are named here, as
// the property input's own check names them.
std::string_view component_header_label(const Item& item) {
    constexpr std::string_view LABELS[5] = {"Comp  Stream Number", "Comp  Component No.in stream",
                                            "Comp  Phase Indicator", "Comp  Data source", "Comp  Databank code"};
    if (item.record != 402 || item.field < 1 || item.field > 5) return {};
    return LABELS[item.field - 1];
}

// A number raised in two ways (a stop and a counted warning) carries other values in each: the row
// says which way it labels (0 both, 1 the stop, 2 the warning). Each value is shown in the units
// in which the deck types the field it is set against (`typed_at`, an item's record and field as
// the checks name it; 303 field 1 a pressure of the stream's property lines, 204 field 3 the inlet
// pressure on the stream's side), as the check's findings show theirs.
// Where a row's first integer slot says more: STREAM_FIRST, the stream the values belong to (named
// in the subject with the line 202 that takes it; its values go in the units of that side's
// block); TUBE_TYPE_FIRST, the tube type whose own lines the values are typed on (named with each
// value's place). The other integers, where the row names them (`integers`), follow the values
// ("at tube 3, pass 2, row 1"). With `places`, each label is followed by its value's deck place.
constexpr int64_t STREAM_FIRST = 1, TUBE_TYPE_FIRST = 2;
struct LabelledValues {
    int64_t number;
    std::string_view subject;
    std::string_view labels[4];
    int64_t raised_as = 0;
    FieldPlace typed_at[4] = {};
    bool places = false;
    int64_t first_integer = 0;
    std::string_view integers[4] = {};
};
constexpr std::string_view TUBE_INLET = "tube-side inlet";
constexpr std::string_view TUBE_OUTLET = "tube-side outlet";
constexpr FieldPlace INLET_T{204, 1}, OUTLET_T{204, 2}, INLET_P{204, 3}, INLET_X{202, 3}, OUTLET_X{202, 4};
constexpr FieldPlace X_INLET_T{251, 1}, X_OUTLET_T{252, 1};
// The check codes of the calculation's findings that come as check entries.
constexpr int64_t CHECK_XSIDE_OUTLET_NOT_REACHED = 102;
constexpr int64_t CHECK_ENTHALPY_NOT_RISING = 802;
constexpr int64_t CHECK_ENTHALPIES_PAIRED = 87;
constexpr int64_t CHECK_ENTHALPIES_NOT_PAIRED = 88;
constexpr int64_t CHECK_FANS_FOR_UNIT_WITHOUT_FANS = 111;
constexpr int64_t CHECK_FANS_FOR_EQUIPMENT_WITHOUT_FANS = 119;
constexpr LabelledValues LABELLED_VALUES[] = {
    {MSG_FAN_DIAMETER_CALCULATED, "fan diameter (line 162 field 3)", {"given", "bay width", "used", ""}, 0,
     {{162, 3}, {162, 3}, {162, 3}}},
    {MSG_TUBE_LENGTH_BALANCE, "tube length (line 109 field 3)",
     {"given", "left after the tube sheets and supports", "", ""}, 1, {{109, 3}, {109, 3}}},
    {MSG_TUBE_LENGTH_BALANCE, "effective tube length (line 109 field 2)",
     {"given", "tube length less the tube sheets and supports", "", ""}, 2, {{109, 2}, {109, 2}}},
    {STREAM_PRESSURE_DIFFERS, "",
     {"its data's nearest pressure level (line 303 field 1)", "exchanger pressure (line 204 field 3 of its side)", "",
      ""}, 0, {{303, 1}, {204, 3}}},
    {MSG_TUBE_SIDE_DROP_ABOVE_ALLOWED, "tube-side pressure drop",
     {"calculated", "allowed (x-side line 270 field 2)", "", ""}, 0, {{270, 2, true}, {270, 2, true}}},
    {MSG_XSIDE_DROP_ABOVE_ALLOWED, "x-side pressure drop",
     {"calculated", "allowed (x-side line 204 field 4)", "", ""}, 0, {{245, 4, true}, {245, 4, true}}},
    // The calculation's own findings on a stream, the x-side and the plenum.
    {MSG_STATE_FAR_OUTSIDE_TABLE, "",
     {"state reached", "its data's lowest temperature (line 303 field 4)",
      "highest (line 303 field 5)", ""}, 0, {INLET_T, INLET_T, INLET_T}, false, STREAM_FIRST},
    {MSG_STATE_BEYOND_EXTRAPOLATION_LIMIT, "",
     {"state reached", "its data's lowest temperature (line 303 field 4)", "highest (line 303 field 5)",
      "limit of the extrapolation"}, 0, {INLET_T, INLET_T, INLET_T, INLET_T}, false, STREAM_FIRST},
    {MSG_XSIDE_TEMPERATURE_RANGE, "x-side temperature (x-side lines 251 and 252 field 1)",
     {"reached", "lowest the x-side properties take", "highest", ""}, 0, {X_INLET_T, X_INLET_T, X_INLET_T}, false,
     0, {"at tube", "pass", "row", ""}},
    {MSG_STEP_XSIDE_TEMPERATURE_RANGE, "x-side temperature (x-side lines 251 and 252 field 1)",
     {"reached", "lowest the x-side properties take", "highest", ""}, 0, {X_INLET_T, X_INLET_T, X_INLET_T}, false,
     0, {"at tube step", "", "", ""}},
    {MSG_XSIDE_OUTLET_RECOMPUTED, "x-side outlet temperature (x-side line 252 field 1)",
     {"given", "recomputed from the duty", "", ""}, 0, {X_OUTLET_T, X_OUTLET_T}},
    {MSG_REFLUX_RANGE_ABOVE_10K, "condensing range of the tube-side stream (its lines 321 to 323)",
     {"dew less bubble temperature", "", "", ""}, 0, {{204, 1, true}}},
    // The design temperature has no deck line of its own: a deck's is derived from the tube-side
    // inlet, so it is shown in that line's units.
    {MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE, "", {"design temperature", "", "", ""}, 0, {INLET_T}},
    // The tube-side stream's wall properties of one phase taken from the other phase's data.
    {CALC_EVENTS_NUMBER + EVENT_WALL_PROPERTY_OTHER_PHASE, "", {}, 0, {}, false, STREAM_FIRST},
    {CALC_EVENTS_NUMBER + EVENT_WALL_PROPERTY_FALLBACK, "", {}, 0, {}, false, STREAM_FIRST},
    {MSG_PLENUM_SHALLOW, "plenum depth (line 161 field 1)", {"used", "recommended", "", ""}, 0, {{161, 1}, {161, 1}}},
    {CHECK_FIRST + CHECK_XSIDE_OUTLET_NOT_REACHED, "x-side outlet temperature (x-side line 252 field 1)",
     {"calculated", "given", "", ""}, 0, {X_OUTLET_T, X_OUTLET_T}},
    // A property table whose enthalpies (line 322) do not rise with its temperatures (line 321).
    {CHECK_FIRST + CHECK_ENTHALPY_NOT_RISING, "its enthalpies (line 322) against its temperatures (line 321)",
     {}, 0, {}, false, STREAM_FIRST, {"", "stream data set", "", ""}},
    // Fans given for a unit rated without them: the count and the diameter, each named, the
    // diameter in its line's unit (none where the deck leaves it out).
    {CHECK_FIRST + CHECK_FANS_FOR_UNIT_WITHOUT_FANS, "",
     {"fans per bay (line 102 field 3)", "fan diameter (line 162 field 3)", "", ""}, 0, {{102, 3}, {162, 3}}},
    {CHECK_FIRST + CHECK_FANS_FOR_EQUIPMENT_WITHOUT_FANS, "",
     {"fans per bay (line 102 field 3)", "fan diameter (line 162 field 3)", "", ""}, 0, {{102, 3}, {162, 3}}},
    // A set's curve enthalpies given without its curve temperatures: read at a table's temperatures.
    {CHECK_FIRST + CHECK_ENTHALPIES_PAIRED, "its enthalpies read at those temperatures", {}, 0, {}, false,
     STREAM_FIRST, {"", "stream data set", "paired with the temperatures of line", ""}},
    // The same without a one-phase table whose temperatures lie at the enthalpies' points: refused.
    {CHECK_FIRST + CHECK_ENTHALPIES_NOT_PAIRED,
     "line 321 required (only a liquid-only set's line 311, or a vapour-only set's line 331, at the same points "
     "stands in for it)",
     {}, 0, {}, false, STREAM_FIRST,
     {"", "stream data set", "enthalpies given (line 322)", "one-phase table temperatures"}},
    // A stream's property temperature range without width: its tables would lie beside the run.
    {CHECK_FIRST + CHECK_PROPERTY_RANGE_EMPTY,
     "",
     {"lower end (line 303 field 4, or the run's lowest temperature when not given)",
      "upper end (line 303 field 5, or the run's highest)", "", ""}, 0, {INLET_T, INLET_T}, false, STREAM_FIRST,
     {"", "stream data set", "", ""}},
    // The older road's geometry and process checks.
    {MSG_INSIDE_DIAMETER_NOT_BELOW_OUTSIDE, "", {"inside diameter", "outside diameter", "", ""}, 0,
     {{110, 1}, {110, 2}}, true, TUBE_TYPE_FIRST},
    {MSG_TRANSVERSE_PITCH_BELOW_OUTSIDE_DIAMETER, "", {"transverse pitch", "tube outside diameter", "", ""}, 0,
     {{109, 4}, {110, 2}}, true, TUBE_TYPE_FIRST},
    {MSG_FIN_TIP_NOT_ABOVE_TUBE_OUTSIDE, "",
     {"fin tip diameter (line 111 field 3, or the fin line of its tube type)",
      "tube outside diameter (line 110 field 2, or its tube type's)", "", ""}, 0, {{111, 3}, {110, 2}}},
    {MSG_FIN_TIP_NOT_ABOVE_FIN_ROOT, "",
     {"fin tip diameter (line 111 field 3, or the fin line of its tube type)",
      "fin root diameter (field 5 of the same line)", "", ""}, 0, {{111, 3}, {111, 5}}},
    {MSG_TUBE_DROP_NOT_BELOW_INLET_PRESSURE, "",
     {"tube-side pressure drop taken (tube side line 204 field 4, else x-side line 270 field 2)",
      "inlet pressure (tube side line 204 field 3)", "", ""}, 0, {{204, 4, true}, {204, 3}}},
    {MSG_TUBE_OUTLET_CROSSES_XSIDE_INLET, "",
     {"tube-side outlet (tube side line 204 field 2)", "inlet (line 204 field 1)", "x-side inlet (x-side line 251 "
      "field 1)", ""}, 0, {OUTLET_T, INLET_T, {251, 1}}},
    {MSG_ALLOWED_TUBE_DROP_DEFAULTED, "x-side line 270 field 2 (T-side allowed pr.drop) not given", {}},
    {MSG_TUBE_PRESSURE_TOO_LOW,
     "the tube-side pressure fell below 1 Pa along the tubes or at the outlet: the inlet pressure (tube side line "
     "204 field 3) does not carry the stream's pressure drop",
     {}},
    {MSG_TUBE_INLET_QUALITY_OUTSIDE_DATA, TUBE_INLET,
     {"temperature (tube side line 204 field 1)", "pressure (line 204 field 3)", "quality (line 202 field 3)", ""}, 0,
     {INLET_T, INLET_P, INLET_X}},
    {MSG_TUBE_OUTLET_QUALITY_OUTSIDE_DATA, TUBE_OUTLET,
     {"temperature (tube side line 204 field 2)", "pressure", "quality (line 202 field 4)", ""}, 0,
     {OUTLET_T, INLET_P, OUTLET_X}},
    {MSG_TUBE_OUTLET_QUALITY_OUTSIDE_DATA_LOW_PRESSURE, TUBE_OUTLET,
     {"temperature (tube side line 204 field 2)", "pressure", "quality (line 202 field 4)", ""}, 0,
     {OUTLET_T, INLET_P, OUTLET_X}},
    {MSG_TUBE_INLET_QUALITY_MISFIT, TUBE_INLET,
     {"quality given (tube side line 202 field 3)", "pressure (line 204 field 3)", "temperature (line 204 field 1)",
      "quality used"}, 0, {INLET_X, INLET_P, INLET_T, INLET_X}},
    {MSG_TUBE_OUTLET_QUALITY_MISFIT, TUBE_OUTLET,
     {"quality given (tube side line 202 field 4)", "pressure", "temperature (line 204 field 2)", "quality used"}, 0,
     {OUTLET_X, INLET_P, OUTLET_T, OUTLET_X}},
    {MSG_TUBE_OUTLET_QUALITY_MISFIT_LOW_PRESSURE, TUBE_OUTLET,
     {"quality given (tube side line 202 field 4)", "pressure", "temperature (line 204 field 2)", "quality used"}, 0,
     {OUTLET_X, INLET_P, OUTLET_T, OUTLET_X}},
    {MSG_TUBE_INLET_TEMPERATURE_MISFIT, TUBE_INLET,
     {"temperature given (tube side line 204 field 1)", "pressure", "quality (line 202 field 3)",
      "temperature used"}, 0, {INLET_T, INLET_P, INLET_X, INLET_T}},
    {MSG_TUBE_INLET_TEMPERATURE_MISFIT_LOW_PRESSURE, TUBE_INLET,
     {"temperature given (tube side line 204 field 1)", "pressure", "quality (line 202 field 3)",
      "temperature used"}, 0, {INLET_T, INLET_P, INLET_X, INLET_T}},
    {MSG_TUBE_OUTLET_TEMPERATURE_MISFIT, TUBE_OUTLET,
     {"temperature given (tube side line 204 field 2)", "pressure", "quality (line 202 field 4)",
      "temperature used"}, 0, {OUTLET_T, INLET_P, OUTLET_X, OUTLET_T}},
    {MSG_TUBE_OUTLET_TEMPERATURE_MISFIT_LOW_PRESSURE, TUBE_OUTLET,
     {"temperature given (tube side line 204 field 2)", "pressure", "quality (line 202 field 4)",
      "temperature used"}, 0, {OUTLET_T, INLET_P, OUTLET_X, OUTLET_T}},
    {MSG_TUBE_OUTLET_VERSUS_INLET_TEMPERATURE, "tube-side temperatures",
     {"outlet given (tube side line 204 field 2)", "inlet (line 204 field 1)", "", ""}, 0, {OUTLET_T, INLET_T}}};

// A labelled value in the units the deck types its field in: the field's own quantity, or the
// value's unit kind where the field has none; as the entry gave it (`as_sent`) where neither is
// known.
std::string labelled_value_text(double si, int64_t unit_code, FieldPlace at, int64_t stream, int64_t tube_type,
                                const ListingUnits& units, const std::string& as_sent) {
    if (at.record == 0) return as_sent;
    const bool x_side = stream >= 1 && stream <= 20 && units.stream_side[static_cast<std::size_t>(stream)] == 2;
    // The import keeps the property lines in SI only, not the unit set of their line 301: a
    // stream's pressure level goes in the units of the block of the side that takes the stream,
    // beside the exchanger pressure it is compared with.
    const FieldPlace typed = at.record == 303 ? FieldPlace{204, 3} : at;
    const DeckPlace place = deck_place(typed.record == 204 && x_side ? 245 : typed.record, typed.field, tube_type);
    const int64_t type = deck_field_quantity_type(place.line, place.x_side, place.field);
    const int64_t set = typed_set(place, units);
    const int64_t kind = type > 0 ? type : kind_of_unit_code(unit_code);
    if (kind < 1 || kind > 25) return as_sent;
    return at.difference ? difference_in_set(si, kind, set, units) : text_in_set(si, kind, set, units);
}

// "stream 1 (tube side line 202 field 1)": a stream by the line 202 that takes it.
std::string stream_text(int64_t stream, const ListingUnits& units) {
    const int64_t side = stream >= 1 && stream <= 20 ? units.stream_side[static_cast<std::size_t>(stream)] : 0;
    return "stream " + std::to_string(stream) +
           (side == 1   ? " (tube side line 202 field 1)"
            : side == 2 ? " (x-side line 202 field 1)"
                        : " (line 202 field 1 of its side)");
}

const LabelledValues* labelled_values(int64_t number, int64_t entry_type) {
    const int64_t raised_as = message_severity(entry_type) == "error" ? 1 : 2;
    for (const LabelledValues& l : LABELLED_VALUES)
        if (l.number == number && (l.raised_as == 0 || l.raised_as == raised_as)) return &l;
    return nullptr;
}

int64_t whole_value(std::string_view text, int k);

// The case-file array of a property table line: the liquid, vapour and curve temperatures are
// one array.
std::string table_array_name(int64_t line) {
    constexpr std::string_view NAMES[] = {"Temperature",          "LiquidDensity",  "LiquidSpecificHeat",
                                          "LiquidViscosity",      "LiquidThermalConductivity",
                                          "LiquidSurfaceTension", "Temperature",    "SpecificEnthalpy",
                                          "VaporMassFraction",    "Temperature",    "VaporDensity",
                                          "VaporSpecificHeat",    "VaporViscosity", "VaporThermalConductivity"};
    const int64_t group = line / 10 - 31, k = line % 10;
    const int64_t index = group >= 0 && group <= 2 && k >= 1 && k <= (group == 1 ? 3 : group == 0 ? 6 : 5)
                              ? (group == 0 ? k - 1 : group == 1 ? 5 + k : 8 + k)
                              : -1;
    return index < 0 ? "line " + std::to_string(line) : std::string(NAMES[index]) + "[]";
}

bool is_component_fraction_message(int64_t number) {
    return number == MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE || number == MSG_DECK_COMPONENT_FRACTION_SIGNS_MIXED ||
           number == MSG_DECK_COMPONENT_FRACTIONS_NORMALISED || number == MSG_DECK_COMPONENT_FRACTIONS_ALL_ZERO;
}

// A deck-format message names the line it concerns by four integers: the line's number and
// letter, a character or field of it, and its place in the deck file. "line 101, character 8
// (line 7 of the deck)", "line 603A (line 9 of the deck)"; a control line has the number 0.
// Empty for a message recorded without its line.
std::string deck_line_subject(int64_t number, std::string_view text) {
    const int64_t item = to_integer(field(text, 69, 6)), letter = to_integer(field(text, 76, 6));
    const int64_t at = to_integer(field(text, 83, 6)), place = to_integer(field(text, 90, 6));
    // A count named from a case file has no deck line: its line and field name it.
    const bool no_deck_line = number == MSG_DECK_COUNT_NOT_WHOLE && item > 0 && at > 0;
    // A component fraction of a case file is named by its element of CompSetLines[], which the
    // fourth value carries.
    if (place <= 0 && is_component_fraction_message(number) && item == 402) {
        const int64_t entry = whole_value(text, 3);
        if (entry <= 0) return {};
        return "CompSetLines[] element " + std::to_string(entry) + " (component data set " +
               std::to_string((entry - 1) % 120 / 6 + 1) + ", its line 402 number " + std::to_string((entry - 1) / 120 + 1) +
               ", field 6)";
    }
    // A point of a case's property table is named by its array, data set and point.
    if (place <= 0 && number == MSG_DECK_THX_POINTS_DIFFER && at > 0)
        return table_array_name(item) + " of data set " + std::to_string(whole_value(text, 1)) + ", point " +
               std::to_string(at);
    // A component data set's unit set in a case file is named by its element of CompSetUnitSet[].
    if (place <= 0 && number == MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN && item == 401 && at > 0)
        return "CompSetUnitSet[] element " + std::to_string(at) + " (component data set " + std::to_string(at) + ")";
    // A case file's stream molecular weight has no deck line: its line and field name it.
    if (place <= 0 && number == MSG_DECK_STREAM_MOL_WEIGHT_NOT_USED)
        return "line 303, field 3 of the stream's first property data set";
    if (place <= 0 && !no_deck_line) return {};
    // A line whose number cannot be read is named by its first three characters as they stand.
    // An indented data line carries its number read after the lead, and whether a tab led it.
    if (number == MSG_DECK_LINE_NUMBER_UNREADABLE && item > 0) {
        std::string t = "line " + std::to_string(1000 + item).substr(1);
        if (letter >= 1 && letter <= 26) t += static_cast<char>('A' + letter - 1);
        return t + (whole_value(text, 3) == 1 ? " led by a tab" : " indented by blanks") + ", its number from character " +
               std::to_string(at) + " (line " + std::to_string(place) + " of the deck)";
    }
    if (number == MSG_DECK_LINE_NUMBER_UNREADABLE) {
        std::string chars;
        for (int k = 0; k < 3; ++k) {
            const int64_t ch = whole_value(text, k);
            chars += ch > 32 && ch < 127 ? static_cast<char>(ch) : ' ';
        }
        return "line '" + chars + "', character " + std::to_string(at) + " (line " + std::to_string(place) +
               " of the deck)";
    }
    std::string t;
    if (item > 0) {
        t = "line " + std::to_string(1000 + item).substr(1);
        if (letter >= 1 && letter <= 26) t += static_cast<char>('A' + letter - 1);
    } else {
        t = "the control line";
    }
    if (at > 0) {
        const bool names_field = number == MSG_DECK_VALUE_CUT_AT_WIDTH || number == MSG_DECK_MATERIAL_NOT_IN_TABLE ||
                                 number == MSG_DECK_COMPONENT_COUNT_DIFFERS ||
                                 (is_deck_reader_input_message(number) && number != MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN &&
                                  number != MSG_DECK_TEXT_BESIDE_UNIT_LETTER && number != MSG_DECK_PROPERTY_LINE_OUTSIDE_SET);
        const char* place = number == MSG_DECK_VALUES_PAST_SIXTH ? ", from field "
                            : names_field                        ? ", field "
                                                                 : ", character ";
        t += place + std::to_string(at);
    }
    return place > 0 ? t + " (line " + std::to_string(place) + " of the deck)" : t;
}

// Value k (from 0) of a message's text as a whole number: 0 when unreadable or beyond 1E15.
int64_t whole_value(std::string_view text, int k) {
    const std::optional<double> r = to_real(field(text, 1 + 17 * static_cast<std::size_t>(k), 12));
    return r && std::isfinite(*r) && std::fabs(*r) < 1.0e15 ? static_cast<int64_t>(std::llround(*r)) : int64_t{0};
}

// The values of the deck's material-code and component-count messages, in words: what was given,
// what was taken and which lines are left out.
std::string deck_count_or_code_values(int64_t number, std::string_view text, const std::string& first_value) {
    const auto whole = [&](int k) { return whole_value(text, k); };
    if (number == MSG_DECK_MATERIAL_NOT_IN_TABLE) {
        const int64_t taken = whole(1);
        std::string t = "code " + first_value +
                        " is not a material code of the deck (1 to 48; 29, 30 and 48 are empty); material " +
                        std::to_string(taken);
        if (taken >= 1 && taken <= static_cast<int64_t>(MATERIAL_NAME_LIST.size()))
            t += " (" + std::string(MATERIAL_NAME_LIST[static_cast<std::size_t>(taken - 1)]) + ")";
        return t + " taken";
    }
    const int64_t count = whole(0), lines = whole(1), highest = whole(2), beyond = whole(3);
    std::string t = std::to_string(count) + " component" + (count == 1 ? "" : "s") + " given, " +
                    std::to_string(lines) + " component line" + (lines == 1 ? "" : "s") +
                    " 402 for the stream (highest component number " + std::to_string(highest) + ")";
    if (beyond > 0) t += "; components above the count are not used, the first on line 402 (line " +
                         std::to_string(beyond) + " of the deck)";
    else if (count > lines)
        t += "; the stream is rated with the " + std::to_string(lines) + " component" + (lines == 1 ? "" : "s") +
             " of its lines 402";
    return t;
}

// The values of the deck reader's findings on property and count fields, in words: the letter or
// value given, and what is taken for it.
std::string deck_reader_input_values(int64_t number, std::string_view text, const std::string& first_value) {
    switch (number) {
        case MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN: {
            if (to_integer(field(text, 90, 6)) <= 0 && to_integer(field(text, 69, 6)) == 401) {
                const int64_t word = whole_value(text, 0);
                return (word == MISSING_INTEGER ? std::string("no whole number") : std::to_string(word) + " given") +
                       ", where a unit set is 1, 2, 3, 4 or 6";
            }
            const int64_t letter = whole_value(text, 0);
            if (letter <= 32 || letter >= 127) return {};
            return std::string("'") + static_cast<char>(letter) + "' given";
        }
        case MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE: return first_value + " given";
        case MSG_DECK_COMPONENT_FRACTION_SIGNS_MIXED: {
            const bool from_case = to_integer(field(text, 90, 6)) <= 0;
            return first_value + " given; the stream's first fraction, " +
                   (from_case ? "at element " + std::to_string(whole_value(text, 1)) + " of CompSetLines[]"
                              : "on line " + std::to_string(whole_value(text, 1)) + " of the deck") +
                   ", is " + (whole_value(text, 2) == 1 ? "a mass fraction" : "a mole fraction");
        }
        case MSG_DECK_COMPONENT_FRACTIONS_ALL_ZERO:
            return "the fractions of stream " + std::to_string(whole_value(text, 1)) + " are all 0";
        case MSG_DECK_COMPONENT_FRACTIONS_NORMALISED:
            return "the fractions of stream " + std::to_string(whole_value(text, 1)) + " sum to " + first_value;
        case MSG_DECK_COUNT_NOT_WHOLE: return first_value + " given, " + std::to_string(whole_value(text, 1)) + " taken";
        case MSG_DECK_TEXT_BESIDE_UNIT_LETTER: {
            std::string t = "columns read '";
            bool tab = false;
            for (int k = 0; k < 2; ++k) {
                const int64_t ch = whole_value(text, k);
                tab = tab || ch == '\t';
                t += ch == '\t' ? std::string("<tab>") : std::string(1, ch > 32 && ch < 127 ? static_cast<char>(ch) : ' ');
            }
            t += "': the letter goes alone in the column before the name or heading";
            // A tab moves the text by one column only, however wide an editor shows it.
            return tab ? t + "; a tab counts as one column, so the columns are best filled with blanks" : t;
        }
        case MSG_DECK_PROPERTY_LINE_OUTSIDE_SET: {
            const int64_t given = whole_value(text, 0), wanted = whole_value(text, 1);
            if (wanted == 0)
                return "no data set is open here (a line 301 or 401 indented by more than one blank is not read as "
                       "one): the lines up to the next opening line are not read";
            std::string shown = given > 32 && given < 127 ? std::string(1, static_cast<char>(given))
                                : given == '\t'           ? std::string("<tab>")
                                                          : std::string("a blank");
            if (shown.size() == 1) shown = "'" + shown + "'";
            return shown + " given where '" + std::string(1, static_cast<char>(wanted)) +
                   "' is wanted (in capitals): the data set and its lines are not read";
        }
        case MSG_DECK_COMPONENT_GIVEN_TWICE: {
            const std::string stream = std::to_string(whole_value(text, 0)), earlier = std::to_string(whole_value(text, 1));
            if (to_integer(field(text, 83, 6)) == 1)
                return "the component data set has its line 402 for stream " + stream + " on line " + earlier +
                       " of the deck; this one is not used";
            return "component " + std::to_string(whole_value(text, 2)) + " of stream " + stream +
                   " is given on line " + earlier + " of the deck";
        }
        case MSG_DECK_LINE_GIVEN_TWICE: {
            const std::string earlier = "the earlier line, on line " + std::to_string(whole_value(text, 0)) + " of the deck";
            // A table line of a property data set: the points it takes over (side 0).
            if (whole_value(text, 1) == 0)
                return "points " + std::to_string(whole_value(text, 2)) + " to " + std::to_string(whole_value(text, 3)) +
                       " of its table in this data set are this line's; " + earlier + ", is not used for them";
            return std::string(whole_value(text, 1) == 2 ? "x-side" : "tube side") + "; " + earlier + ", is not used";
        }
        case MSG_DECK_202_STREAM_NOT_GIVEN: return first_value + " given";
        case MSG_DECK_TABLE_POINT_OUT_OF_RANGE: {
            const std::optional<double> low = to_real(field(text, 1 + 17, 12)), high = to_real(field(text, 1 + 34, 12));
            std::string t = first_value + " given";
            if (low && high) t += ", allowed " + number_text(*low) + " .. " + number_text(*high) + " in the line's units";
            if (const int64_t table = whole_value(text, 3); table != to_integer(field(text, 69, 6)))
                t += " (table " + std::to_string(table) + ")";
            return t;
        }
        case MSG_DECK_STREAM_MOL_WEIGHT_NOT_USED:
            return first_value + " given; the components of stream " + std::to_string(whole_value(text, 2)) + " give " +
                   number_text(to_real(field(text, 1 + 17, 12)).value_or(0.0)) + ", which is taken";
        case MSG_DECK_THX_POINTS_DIFFER: {
            const int64_t letter = whole_value(text, 3);
            const std::string other = "line " + std::to_string(whole_value(text, 0)) +
                                      (letter >= 1 && letter <= 26 ? std::string(1, static_cast<char>('A' + letter - 1)) : "");
            if (whole_value(text, 2) == 2)
                return "no value here, where " + table_array_name(whole_value(text, 0)) + " gives one";
            if (whole_value(text, 2) == 3)
                return "a point here, where " + table_array_name(whole_value(text, 0)) + " gives none";
            if (whole_value(text, 2) == 1)
                return "no value here, where " + other + " (line " + std::to_string(whole_value(text, 1)) +
                       " of the deck) gives one";
            return "a point here, where " + other + " gives none";
        }
        default: return {};
    }
}

}  // namespace

ListingUnits deck_listing_units(Core& c) {
    ListingUnits u;
    for (int64_t k = 1; k < static_cast<int64_t>(u.block_set.size()); ++k) {
        const int64_t set = deck_block_unit_set(c, k);
        u.block_set[static_cast<std::size_t>(k)] = set >= 1 && set <= 3 ? set : 0;
    }
    for (std::size_t a = 0; a < u.deck_angles.size(); ++a)
        u.deck_angles[a] = c.deck_arrays.DTGM(ANGLE_ITEMS[a].field, ANGLE_GEOMETRY_ROWS[a]);
    const auto side_of = [&](int64_t row, int64_t side) {
        const double stream = c.deck_arrays.DTPR(1, row);
        if (stream >= 1 && stream <= 20) u.stream_side[static_cast<std::size_t>(stream)] = side;
    };
    side_of(X_SIDE_FIRST_ROW, 2);
    side_of(1, 1);
    for (int64_t stream = 1; stream <= 20; ++stream)
        u.stream_line_set[static_cast<std::size_t>(stream)] = c.property_line_state.stream_typed_unit_set(stream);
    u.from_deck = true;
    return u;
}

std::string_view message_severity(int64_t entry_type) {
    // A type beyond 32 bits is none of the host's types: a note.
    if (entry_type != static_cast<int32_t>(entry_type)) return "note";
    if (is_error_entry(static_cast<int32_t>(entry_type))) return "error";
    if (is_warning_entry(static_cast<int32_t>(entry_type))) return "warning";
    return "note";
}

std::string_view si_unit_label(int64_t unit_code) {
    if (unit_code == 0) return {};
    const int64_t kind = kind_of_unit_code(unit_code);
    if (kind != 0) return INPUT_KIND_UNITS[kind - 1];
    // Codes that only the calculation's messages carry.
    for (int64_t k = 1; k <= std::ssize(MESSAGE_KIND_UNITS); ++k)
        if (message_unit_code(k) == unit_code) return MESSAGE_KIND_UNITS[k - 1];
    return {};
}

std::string readable_message(int64_t number, int64_t entry_type, std::string_view text, const ListingUnits& units) {
    std::string line = std::string(message_severity(entry_type)) + " " + std::to_string(number);
    const std::string_view meaning = message_text(number);
    if (!meaning.empty()) line.append(1, ' ').append(meaning);
    // The failure's own words are the whole of its text: no values, no item.
    if (number == MSG_ENGINE_FAILURE) return line + ": " + std::string(trim(text));
    // The deck that could not be opened and the system's reason, as the engine gave them.
    if (number == MSG_DECK_NOT_OPENED && !trim(text).empty()) return line + ": " + std::string(trim(text));
    // The host's values that are no numbers, each with its place, as the engine named them.
    if (number == MSG_HOST_VALUE_NOT_FINITE && !trim(text).empty()) return line + ": " + std::string(trim(text));
    // So does the refused word of a stored cost databank (bank, word, file and why), and one that
    // runs on past its record (bank, sizes and file).
    if ((number == MSG_COST_DATABANK_WORD_REFUSED || number == MSG_MATERIAL_DATABANK_WORD_REFUSED ||
         number == MSG_COST_DATABANK_BYTES_PAST_RECORD || number == MSG_DESIGN_SEARCH_ENDED_ON_REJECTED) &&
        !trim(text).empty())
        return line + ": " + std::string(trim(text));

    const bool check_entry = number >= CHECK_FIRST && number <= CHECK_LAST;
    Item item;
    std::string subject;
    if (check_entry && field(text, 150, 1) == ";") {
        item = {to_integer(field(text, 69, 6)), to_integer(field(text, 76, 6)), to_integer(field(text, 83, 6))};
        const std::string_view label = trim(field(text, 125, 25));
        // A finding without an item label (the property checks) uses its integers for its own
        // purposes: only its case (a component or set) is shown, and no deck place.
        if (number == PACKAGE_ERROR || number == PACKAGE_WARNING) subject = package_subject(number, item);
        else if (number == CHECK_FIRST + CHECK_NO_TWO_PHASE_RANGE)
            subject = "stream " + std::to_string(item.record) + ", data set " + std::to_string(item.field) + " at";
        else if (const std::string_view header = component_header_label(item); !header.empty())
            subject = std::string(header) + place_text(item);
        else if (!label.empty()) subject = std::string(label) + place_text(item);
        // The report settings of lines 010 and 011, 013.6 and the iteration counts 021.2 and
        // 021.5 have no item labels (only the older deck road reads them): their finding names
        // the deck place alone.
        else if (item.record == 10 || item.record == 11 || (item.record == 13 && item.field == 6) ||
                 (item.record == 21 && (item.field == 2 || item.field == 5)))
            subject = item_place_text(item.record, item.field, 0);
        else if (item.case_index != 0) subject = "entry " + std::to_string(item.case_index);
        if (label.empty() || number == PACKAGE_ERROR || number == PACKAGE_WARNING || number == DATABANK_POINT) item = {};
    }
    const bool deck_format = is_deck_format_message(number);
    if (deck_format || is_deck_reader_input_message(number)) subject = deck_line_subject(number, text);
    Shown values[4];
    for (int k = 0; k < 4; ++k) values[k] = shown_value(text, k, item, check_entry, units);
    // A finding on a stream's property line names its stream and, where the check gave it (the
    // fourth value), the stream's data set the line belongs to.
    if (check_entry && item.record >= 302 && item.record <= 399 && item.case_index != 0) {
        const std::string entry = ", entry " + std::to_string(item.case_index) + ")";
        if (const std::size_t at = subject.rfind(entry); at != std::string::npos) {
            const std::optional<double> set = to_real(field(text, 1 + 17 * 3, 12));
            const int64_t n = set && *set >= 1 && *set <= 1e6 ? static_cast<int64_t>(std::llround(*set)) : 0;
            subject.replace(at, entry.size(), ", stream " + std::to_string(item.case_index) +
                                                  (n > 0 ? ", stream data set " + std::to_string(n) : std::string()) + ")");
            if (n > 0) values[3] = {};
        }
    }
    if (number == DATABANK_POINT) {
        // The point's temperature belongs in the sentence, not after it.
        // The component's code or the stream, and its data set, ride as the second and third values.
        subject = databank_subject(entry_type, {to_integer(field(text, 69, 6)), to_integer(field(text, 76, 6)),
                                                to_integer(field(text, 83, 6))},
                                   values[0].zero ? std::string() : values[0].text, whole_value(text, 1),
                                   whole_value(text, 2));
        values[0] = values[1] = values[2] = {};
    }

    std::vector<std::string> shown;
    const int64_t code = number - CHECK_FIRST;
    const LimitsSource source = check_entry && item.record != 0 ? limits_source(text) : LimitsSource{};
    if (check_entry && (code == OUTSIDE_NORMAL_RANGE || code == OUTSIDE_ALLOWED_RANGE)) {
        shown.push_back(values[0].text + ", " +
                        range_text(code == OUTSIDE_NORMAL_RANGE ? "normal " : "allowed ", values[1], values[2],
                                   to_real(field(text, 1 + 17, 12)), to_real(field(text, 1 + 34, 12)), source));
    } else if (check_entry && code == NOT_AN_ALLOWED_INTEGER) {
        shown.push_back(values[0].text + (source.failed() ? ", not allowed" + source_clause(source)
                                                          : allowed_integers_text(text) + source_clause(source)));
    } else if (check_entry && code == QUALITY_OVERRULED) {
        // "1 given; rated at 0": the quality of the one phase the stream is calculated in.
        shown.push_back(values[0].text + " given; rated at " + (values[1].text.empty() ? std::string("0") : values[1].text));
    } else if (check_entry && code == MATERIAL_VALUE_NOT_USED) {
        // "45 W/m K given; the material's own 59.6 W/m K at 50 C is used": the value used, and
        // for a conductivity the temperature it was taken at.
        std::string t = values[0].text;
        t += " given";
        if (!values[1].zero) {
            t += "; the material's own ";
            t += values[1].text;
            if (!values[2].zero) {
                t += " at ";
                t += values[2].text;
            }
            t += " is used";
        }
        shown.push_back(t);
    } else if (check_entry && (code == TUBE_DIAMETER_GIVEN_TWICE || code == TUBE_VALUE_GIVEN_TWICE) &&
               !two_spellings_values(text, item, units).empty()) {
        // One item in two spellings: each value under its own name, the item's place without the
        // tube type that only the second spelling carries.
        subject = std::string(trim(field(text, 125, 25))) + place_text({item.record, item.field, 0});
        shown.push_back(two_spellings_values(text, item, units));
    } else if (deck_format && !subject.empty() &&
               (number == MSG_DECK_MATERIAL_NOT_IN_TABLE || number == MSG_DECK_COMPONENT_COUNT_DIFFERS)) {
        shown.push_back(deck_count_or_code_values(number, text, values[0].text));
    } else if (is_deck_reader_input_message(number) && !subject.empty()) {
        if (const std::string t = deck_reader_input_values(number, text, values[0].text); !t.empty()) shown.push_back(t);
    } else if (const LabelledValues* labelled = labelled_values(number, entry_type)) {
        subject = std::string(labelled->subject);
        const auto integer = [&](int k) { return to_integer(field(text, 69 + 7 * static_cast<std::size_t>(k), 6)); };
        const bool by_stream = number == STREAM_PRESSURE_DIFFERS || labelled->first_integer == STREAM_FIRST;
        const int64_t stream = by_stream ? integer(0) : 0;
        const int64_t tube_type = labelled->first_integer == TUBE_TYPE_FIRST ? integer(0) : 0;
        if (number == STREAM_PRESSURE_DIFFERS) subject = "stream " + std::to_string(stream) + ",";
        else if (by_stream) {
            subject = stream_text(stream, units);
            for (int k = 1; k < 4; ++k)
                if (!labelled->integers[k].empty())
                    subject += ", " + std::string(labelled->integers[k]) + " " + std::to_string(integer(k));
            subject += labelled->subject.empty() ? "," : ", " + std::string(labelled->subject);
        }
        std::string joined;
        for (int k = 0; k < 4; ++k) {
            if (labelled->labels[k].empty()) continue;
            const std::optional<double> r = to_real(field(text, 1 + 17 * static_cast<std::size_t>(k), 12));
            const bool none = !r || std::fabs(*r) <= MISSING_VALUE * (1.0 + 1.0e-6);
            const int64_t code = to_integer(field(text, 1 + 17 * static_cast<std::size_t>(k) + 13, 3));
            const FieldPlace at = labelled->typed_at[k];
            const int64_t at_type = is_tube_type_record(at.record) ? tube_type : 0;
            std::string label(labelled->labels[k]);
            if (labelled->places) label += " (" + item_place_text(at.record, at.field, at_type) + ")";
            // A state the calculation could not find comes as NaN: it has no value to show.
            joined += (joined.empty() ? "" : ", ") + label + " " +
                      (none || std::isnan(*r) ? std::string("none")
                                              : labelled_value_text(*r, code, at, stream, at_type, units,
                                                                    values[k].text));
        }
        // The integers that place a value in the calculation (a tube, pass and row).
        if (!by_stream) {
            std::string where;
            for (int k = 0; k < 4; ++k)
                if (!labelled->integers[k].empty())
                    where += (where.empty() ? "" : ", ") + std::string(labelled->integers[k]) + " " +
                             std::to_string(integer(k));
            if (!where.empty()) joined += (joined.empty() ? "" : "; ") + where;
        }
        if (!joined.empty()) shown.push_back(joined);
    } else {
        std::string joined;
        for (const Shown& v : values)
            if (!v.zero) joined += (joined.empty() ? "" : ", ") + v.text;
        // A deck line's integers are its place, named in the subject; its values were not read,
        // but for a value cut at the line's last column, whose first part was.
        if (deck_format && !subject.empty()) {
            if (!joined.empty()) joined += number == MSG_DECK_VALUE_CUT_AT_WIDTH ? " read" : " not read";
        } else if (!check_entry)
            for (int k = 0; k < 4; ++k) {
                const int64_t i = to_integer(field(text, 69 + 7 * static_cast<std::size_t>(k), 6));
                if (i != 0) joined += (joined.empty() ? "" : ", ") + std::to_string(i);
            }
        if (!joined.empty()) shown.push_back(joined);
    }
    if (!subject.empty() || !shown.empty()) line += ":";
    if (!subject.empty()) line += " " + subject;
    for (const std::string& s : shown) line += " " + s;
    return line;
}

std::string describe_message(int32_t number, int32_t entry_type, std::string_view text) {
    return readable_message(number, entry_type, text);
}

std::string_view message_meaning(int32_t number) { return message_text(number); }

bool is_deck_format_message(int64_t number) { return number >= 1 && number <= 20; }

bool is_package_finding(int64_t number) {
    return number == PACKAGE_ERROR || number == PACKAGE_WARNING || number == DATABANK_POINT;
}

std::vector<std::string> fold_repeated_package_findings(std::span<const ListedLine> lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (std::size_t first = 0; first < lines.size();) {
        if (!is_package_finding(lines[first].number)) {
            out.push_back(lines[first++].text);
            continue;
        }
        std::size_t end = first;
        while (end < lines.size() && is_package_finding(lines[end].number)) ++end;
        // The run's distinct lines in the order of their first coming, with their counts.
        std::vector<std::pair<std::string_view, int64_t>> distinct;
        for (std::size_t i = first; i < end; ++i) {
            const auto seen = std::find_if(distinct.begin(), distinct.end(),
                                           [&](const auto& d) { return d.first == lines[i].text; });
            if (seen != distinct.end())
                ++seen->second;
            else
                distinct.emplace_back(lines[i].text, 1);
        }
        for (const auto& [text, times] : distinct) {
            std::string line(text);
            if (times > 1) line.append(" (repeated ").append(std::to_string(times)).append(" times)");
            out.push_back(std::move(line));
        }
        first = end;
    }
    return out;
}

void InputsOutsideNormalRange::note(int64_t number, std::string_view text) {
    if (number != CHECK_FIRST + OUTSIDE_NORMAL_RANGE || field(text, 150, 1) != ";") return;
    const Item item{to_integer(field(text, 69, 6)), to_integer(field(text, 76, 6)), to_integer(field(text, 83, 6))};
    const std::string place = place_text(item);  // " (line 109 field 2)"
    if (place.size() <= 3) return;
    std::string bare = place.substr(2, place.size() - 3);
    if (std::find(places_.begin(), places_.end(), bare) == places_.end()) places_.push_back(std::move(bare));
}

std::string InputsOutsideNormalRange::pointer(int64_t number, int64_t entry_type) const {
    const int64_t range = message_range_of(number);
    const bool calculation = range >= 3 && range <= 9 && range != 8;  // not the general program checks
    if (places_.empty() || !calculation || message_severity(entry_type) != "error") return {};
    constexpr std::size_t NAMED = 3;
    std::string t = "; see ";
    const std::size_t named = std::min(places_.size(), NAMED);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) t += i + 1 == named && places_.size() <= NAMED ? " and " : ", ";
        t += places_[i];
    }
    if (places_.size() > NAMED) t += " and " + std::to_string(places_.size() - NAMED) + " more";
    return t + (places_.size() == 1 ? ", outside its normal range" : ", outside their normal ranges");
}

std::string raw_message(int64_t number, int64_t entry_type, std::string_view text) {
    char head[32];
    std::snprintf(head, sizeof head, "%5lld %d ", static_cast<long long>(number), static_cast<int>(entry_type));
    return head + std::string(text);
}

}  // namespace wymo
