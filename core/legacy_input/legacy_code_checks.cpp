#include "core/legacy_input/legacy_code_checks.h"

#include <array>
#include <cmath>
#include <iterator>
#include <initializer_list>

#include "core/base/missing.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/run/message_blocks.h"
#include "data/item_labels.h"

namespace wymo {

namespace {

// How an item is tested. A real range is tested as the input check tests a value (entry "outside
// the absolute range" with its limits); the two integer tests as it tests a code or a whole
// number (entry "not an allowed integer").
enum class Test { REAL_RANGE, INTEGER_RANGE, INTEGER_LIST };

struct CodeRule {
    int64_t section;  // SECTION_OPTIONS, SECTION_GEOMETRY, SECTION_TUBE_SIDE, SECTION_X_SIDE
    int64_t record;
    int64_t field;
    Test test;
    double limits[4];  // a range: first and last; a list: up to four allowed values (repeated)
};

// The largest whole number the input takes for an item (the input check refuses one beyond it):
// also the bound of the counts whose limits that check derives per case. Three such counts
// multiplied stay far inside the integer range.
constexpr double LARGEST_COUNT = 100000;

constexpr int64_t OP = SECTION_OPTIONS, GM = SECTION_GEOMETRY, TS = SECTION_TUBE_SIDE, XS = SECTION_X_SIDE;
constexpr Test REAL = Test::REAL_RANGE, RANGE = Test::INTEGER_RANGE, LIST = Test::INTEGER_LIST;

// Items as the deck arrays hold them (the tube shape as its code + 1, materials as numbers, the
// x-side option as the x-side kind). Where the input check reads the item, its rule; the others
// are marked.
constexpr CodeRule RULES[] = {
    {OP, 10, 1, LIST, {0, 1, 2, 3}},  // units of output: pure SI, SI, British, Metric (own)
    {OP, 10, 5, LIST, {0, 1, 2, 3}},  // repeat output in another unit set, 0 none (own)
    {OP, 11, 1, LIST, {1, 2, 2, 2}},  // report switches: 1 on, 2 off (own)
    {OP, 11, 2, LIST, {1, 2, 2, 2}},
    {OP, 11, 3, LIST, {1, 2, 2, 2}},
    {OP, 11, 4, LIST, {1, 2, 2, 2}},
    {OP, 11, 5, LIST, {1, 2, 2, 2}},
    {OP, 11, 6, LIST, {1, 2, 2, 2}},
    {OP, 13, 6, LIST, {1, 2, 2, 2}},
    {OP, 20, 2, REAL, {1, 20}},
    {OP, 20, 3, LIST, {1, 2, 2, 2}},
    {OP, 20, 4, LIST, {1, 2, 2, 2}},
    {OP, 20, 5, LIST, {1, 2, 3, 4}},
    {OP, 20, 6, RANGE, {1, 9}},
    {OP, 21, 1, REAL, {2, 10000}},
    {OP, 21, 2, RANGE, {0, 10000}},  // damped main iterations (own)
    {OP, 21, 5, RANGE, {0, 10000}},  // outer iterations of the option solvers (own)
    {OP, 21, 6, REAL, {1, 500}},
    {GM, 102, 1, RANGE, {0, LARGEST_COUNT}},  // counts the check derives per case (own)
    {GM, 102, 2, RANGE, {0, LARGEST_COUNT}},
    {GM, 102, 3, RANGE, {1, 10}},
    {GM, 102, 4, LIST, {1, 2, 3, 3}},  // forced, induced, natural draught (own)
    {GM, 102, 5, LIST, {0, 1, 1, 1}},
    {GM, 103, 1, RANGE, {1, 5}},
    {GM, 103, 5, LIST, {1, 2, 3, 3}},
    {GM, 104, 1, RANGE, {1, 1000}},
    {GM, 104, 2, RANGE, {1, 1000}},
    {GM, 105, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 105, 2, RANGE, {0, LARGEST_COUNT}},
    {GM, 105, 3, RANGE, {1, 5}},      // bundle types (own)
    {GM, 105, 6, LIST, {1, 2, 3, 3}},  // flow orientations (own)
    {GM, 106, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 106, 2, RANGE, {0, LARGEST_COUNT}},
    {GM, 106, 3, LIST, {1, 2, 2, 2}},
    {GM, 106, 5, RANGE, {0, LARGEST_COUNT}},
    {GM, 107, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 107, 6, LIST, {1, 2, 3, 3}},
    {GM, 109, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 110, 4, LIST, {1, 2, 3, 4}},
    {GM, 110, 5, LIST, {1, 2, 3, 3}},
    {GM, 110, 6, RANGE, {1, 7}},  // x-side methods (own)
    {GM, 111, 1, RANGE, {1, 15}},
    {GM, 112, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 113, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 113, 2, RANGE, {0, LARGEST_COUNT}},
    {GM, 113, 3, RANGE, {0, LARGEST_COUNT}},
    {GM, 114, 1, RANGE, {1, 15}},
    {GM, 115, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 116, 1, RANGE, {1, 15}},
    {GM, 117, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 118, 1, RANGE, {1, 15}},
    {GM, 119, 1, RANGE, {0, LARGEST_COUNT}},
    {GM, 141, 1, RANGE, {1, LARGEST_COUNT}},
    {GM, 141, 4, RANGE, {1, 62}},
    {GM, 142, 1, RANGE, {1, 62}},
    {GM, 142, 4, RANGE, {1, LARGEST_COUNT}},
    {GM, 142, 6, RANGE, {1, LARGEST_COUNT}},
    {GM, 143, 1, RANGE, {1, 62}},
    {GM, 143, 4, RANGE, {1, 62}},
    {GM, 160, 1, RANGE, {0, 5}},
    {GM, 160, 3, LIST, {1, 2, 2, 2}},
    {GM, 160, 4, LIST, {0, 1, 2, 3}},
    {GM, 160, 5, LIST, {0, 1, 2, 3}},
    {GM, 160, 6, LIST, {0, 1, 2, 3}},
    {GM, 162, 5, RANGE, {1, 7}},
    {GM, 164, 4, LIST, {1, 2, 2, 2}},  // fan curve used: 1 yes, 2 no (own)
    {GM, 170, 3, RANGE, {0, LARGEST_COUNT}},
    {GM, 170, 4, RANGE, {0, LARGEST_COUNT}},
    {GM, 171, 5, RANGE, {0, LARGEST_COUNT}},
    {GM, 171, 6, RANGE, {0, LARGEST_COUNT}},
    {GM, 172, 2, RANGE, {0, LARGEST_COUNT}},
    {GM, 172, 3, RANGE, {0, LARGEST_COUNT}},
    {GM, 172, 4, RANGE, {0, LARGEST_COUNT}},
    {TS, 202, 6, LIST, {0, 1, 2, 3}},
    {TS, 210, 1, RANGE, {1, 5}},
    {TS, 210, 2, LIST, {1, 2, 2, 2}},
    {TS, 210, 6, LIST, {1, 2, 3, 9}},
    {TS, 220, 1, RANGE, {0, 5}},  // 5 the inserts, which the older road also knows
    {TS, 220, 5, RANGE, {0, LARGEST_COUNT}},
    {TS, 220, 6, RANGE, {0, LARGEST_COUNT}},
    {TS, 221, 4, LIST, {1, 2, 2, 2}},
    {TS, 240, 1, RANGE, {1, 8}},
    {TS, 240, 5, LIST, {0, 1, 2, 2}},
    {TS, 241, 1, LIST, {1, 1, 1, 1}},
    {TS, 241, 2, LIST, {1, 2, 3, 4}},
    {XS, 250, 1, LIST, {1, 2, 3, 3}},
    {XS, 251, 3, LIST, {1, 2, 3, 3}},  // 3 dry air, which the older road also knows
    {XS, 253, 2, RANGE, {0, LARGEST_COUNT}},
    {XS, 253, 4, RANGE, {0, LARGEST_COUNT}},
};

constexpr auto PLACES = [] {
    std::array<LegacyCodePlace, std::size(RULES)> p{};
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = {RULES[k].section, RULES[k].record, RULES[k].field};
    return p;
}();

double deck_value(const DeckArrays& d, const CodeRule& r) {
    switch (r.section) {
        case SECTION_OPTIONS: return d.DTOP(r.field, deck_record_row(SECTION_OPTIONS, r.record, 0));
        case SECTION_GEOMETRY:
            return d.DTGM(r.field, r.record >= 171 ? r.record - 105 : deck_record_row(SECTION_GEOMETRY, r.record, 0));
        default: return d.DTPR(r.field, deck_record_row(r.section, r.record, 0));
    }
}

bool in_range(double first, double last, int64_t n) { return nearest_integer(first) <= n && n <= nearest_integer(last); }

bool in_rule(const CodeRule& r, int64_t n) {
    if (r.test == Test::INTEGER_RANGE) return in_range(r.limits[0], r.limits[1], n);
    for (double v : r.limits)
        if (n == nearest_integer(v)) return true;
    return false;
}

// Allowed as the input check allows it, and as the older road reads it: the check rounds to the
// nearest whole number, the road takes the integer part of the value + 0.00001, and both must be
// a value the item knows (0.6 would round to 1 and be read as 0).
bool allowed(const CodeRule& r, double v) {
    // The tube and fin material codes are whole numbers on both roads: 2.4 names no material.
    const bool tube_or_fin_material = (r.record == 141 && (r.field == 1 || r.field == 4)) ||
                                      (r.record == 142 && r.field == 1) || (r.record == 143 && (r.field == 1 || r.field == 4));
    if (tube_or_fin_material && v != std::trunc(v)) return false;
    if (r.test == Test::REAL_RANGE) {
        const double t = 1.0e-6 * (std::fabs(r.limits[0]) + std::fabs(r.limits[1]));
        return v >= r.limits[0] - t && v <= r.limits[1] + t && in_range(r.limits[0], r.limits[1], deck_code(v));
    }
    if (!(std::fabs(v) < LARGEST_COUNT + 0.5)) return false;
    const int64_t read = deck_code(v);
    return in_rule(r, nearest_integer(v)) && (read == 0 || in_rule(r, read));
}

}  // namespace

std::span<const LegacyCodePlace> legacy_code_places() { return PLACES; }

void LEGACY_DROP_VALUES_NOT_GIVEN(DeckArrays& d) {
    auto drop = [](auto& a) {
        for (double& v : a.v)
            if (v > 1.0 && !is_given(v)) v = MISSING_VALUE;
    };
    drop(d.DTOP);
    drop(d.DTGM);
    drop(d.DTPR);
    drop(d.DTDS);
    drop(d.DTPF);
    drop(d.WymoInput);
}

void ROUND_DECK_WHOLE_NUMBERS(DeckArrays& d) {
    auto round = [](double& v) {
        if (deck_count_not_whole(v)) v = deck_nearest_whole(v);
    };
    for (const auto& [line, field] : GEOMETRY_COUNT_FIELDS) round(d.DTGM(field, deck_record_row(SECTION_GEOMETRY, line, 0)));
    for (const DeckWholeField& w : WHOLE_CODE_FIELDS)
        round(w.section == SECTION_OPTIONS    ? d.DTOP(w.field, w.row)
              : w.section == SECTION_GEOMETRY ? d.DTGM(w.field, w.row)
                                              : d.DTPR(w.field, w.row));
}

void LEGACY_EQUIPMENT_WITHOUT_FANS(DeckArrays& d) {
    constexpr int64_t NO_FANS = 3;  // the reader's code of line 102 field 4 = 2
    const int64_t options = deck_record_row(SECTION_OPTIONS, 20, 0);
    const double equipment = d.DTOP(1, options);
    if (!is_given(equipment)) return;
    const int64_t type = deck_code(equipment);
    if (type == 2 || type == 3) d.DTGM(4, deck_record_row(SECTION_GEOMETRY, 102, 0)) = NO_FANS;
    constexpr double U_BENDS_AT_EVERY_TURN = 3;
    double& u_bends = d.DTGM(5, deck_record_row(SECTION_GEOMETRY, 103, 0));
    if (type == 2 && !is_given(u_bends)) u_bends = U_BENDS_AT_EVERY_TURN;
}

namespace {

// The options the older road alone reads: the report settings of lines 010 and 011, 013.6 and
// the iteration counts 021.2 and 021.5. The default road keeps none of them, and refuses the same
// values the older road refuses, so that a deck is refused or taken alike on both.
bool read_by_the_older_road_alone(const CodeRule& r) {
    return r.section == SECTION_OPTIONS &&
           (r.record == 10 || r.record == 11 || (r.record == 13 && r.field == 6) ||
            (r.record == 21 && (r.field == 2 || r.field == 5)));
}

void check_codes(Core& c, const DeckArrays& d, int64_t& status, bool older_road_alone) {
    CHECK_COUNTERS counters;
    for (const CodeRule& r : RULES) {
        if (older_road_alone && !read_by_the_older_road_alone(r)) continue;
        // The sub-option of a simulation means nothing to another calculation type (a design
        // search's START line leaves its own word there), on either road.
        if (r.section == SECTION_OPTIONS && r.record == 20 && r.field == 6 && deck_code(d.DTOP(5, deck_record_row(SECTION_OPTIONS, 20, 0))) != 3)
            continue;
        const double v = deck_value(d, r);
        // Not given, or a whole-number code of 0, which the input check takes as not given too.
        const bool integer_test = r.test != Test::REAL_RANGE;
        if (!is_given(v) || (integer_test && std::fabs(v) < MISSING_VALUE)) continue;
        if (allowed(r, v)) continue;
        const int64_t first = item_label_index(r.record);
        // A record without labels has none to show (the slot would be another record's).
        const int64_t label_slot = first == 0 ? 0 : first + r.field - 1;
        const int64_t kind = integer_test ? (r.test == Test::INTEGER_RANGE ? INTEGER_RANGE : INTEGER_LIST) : IK_NONE;
        // A code's refusal carries the codes allowed, as the input check's does (not a list of 0).
        const std::array<double, 3> codes =
            r.test == Test::INTEGER_RANGE
                ? encode_allowed_integers(INTEGER_RANGE, {r.limits[0], r.limits[0], r.limits[1], r.limits[1]})
                : encode_allowed_integers(INTEGER_LIST, {r.limits[0], r.limits[1], r.limits[2], r.limits[3]});
        CheckEntry e{.severity = CHECK_ERROR,
                     .code = integer_test ? CHECK_NOT_ALLOWED : CHECK_OUTSIDE_ABSOLUTE,
                     .record = r.record,
                     .field = r.field,
                     .label_slot = label_slot,
                     .values = integer_test ? std::array<double, 4>{v, codes[0], codes[1], codes[2]}
                                            : std::array<double, 4>{v, r.limits[0], r.limits[1], 0.0},
                     .kinds = {kind, kind, kind}};
        ADD_CHECK_MESSAGE(c, e, counters);
        status = 1;
    }
}

}  // namespace

void LEGACY_CHECK_CODES(Core& c, const DeckArrays& d, int64_t& status) { check_codes(c, d, status, false); }

void CHECK_OLDER_ROAD_OPTIONS(Core& c, const DeckArrays& d, int64_t& status) { check_codes(c, d, status, true); }

}  // namespace wymo
