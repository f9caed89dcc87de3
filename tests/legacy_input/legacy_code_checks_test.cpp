// The codes and counts of the older deck road checked before the road uses them, and the values
// above 1e15 that it takes as not given.
#include "core/legacy_input/legacy_code_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/base/missing.h"
#include "core/checks/item_check.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/run/message_blocks.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class LegacyCodeChecksTest : public CoreTest {
protected:
    std::unique_ptr<DeckArrays> d = std::make_unique<DeckArrays>();

    double& at(const LegacyCodePlace& p) {
        if (p.section == SECTION_OPTIONS) return d->DTOP(p.field, deck_record_row(p.section, p.record, 0));
        if (p.section == SECTION_GEOMETRY)
            return d->DTGM(p.field, p.record >= 171 ? p.record - 105 : deck_record_row(p.section, p.record, 0));
        return d->DTPR(p.field, deck_record_row(p.section, p.record, 0));
    }
    // The route's order: what is not given goes, then the codes are checked.
    int64_t check() {
        int64_t status = 2;
        LEGACY_DROP_VALUES_NOT_GIVEN(*d);
        LEGACY_CHECK_CODES(c, *d, status);
        return status;
    }
};

// Every code and count the road reads, each extreme value alone in an empty deck. Values above
// 1e15 are not given: they leave the marker and no finding. Every other one here is a number no
// code or count of the input knows (no count reaches 1e5, none is negative): refused, with one
// error entry on that item. Any of them taken as it stands would index a table or run a loop
// far past its end.
TEST_F(LegacyCodeChecksTest, ExtremeValuesAreRefusedOrNotGivenForEveryCode) {
    struct Value { double v; bool given; const char* why; };
    const Value values[] = {{1.0e15, true, "1e15 itself is given"},      {-1.0e15, true, "negative, given"},
                            {1.0e16, false, "above 1e15"},                {1.0e30, false, "far above"},
                            {-1.0e30, true, "beyond any integer"},        {2147483648.0, true, "past 32 bits"},
                            {9.2e18, false, "past 64 bits, above 1e15"}, {-3.0, true, "no code is negative"},
                            {std::nan(""), true, "unordered"}};
    ASSERT_GT(legacy_code_places().size(), 80u);
    for (const LegacyCodePlace& p : legacy_code_places()) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::to_string(p.record) + "." + std::to_string(p.field) + " " + v.why);
            d = std::make_unique<DeckArrays>();
            d->DTOP(5, deck_record_row(SECTION_OPTIONS, 20, 0)) = 3.0;  // a simulation: 020.6 is read too
            c.CHECK_MESSAGE_LIST = CheckMessageList{};
            at(p) = v.v;
            const int64_t status = check();
            if (!v.given) {
                EXPECT_EQ(status, 2);
                EXPECT_EQ(at(p), MISSING_VALUE);
                EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
                continue;
            }
            EXPECT_EQ(status, 1);
            ASSERT_EQ(c.CHECK_MESSAGE_LIST.count, 1);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.severity(1), CHECK_ERROR);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(1), p.record);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(1), p.field);
        }
    }
}

// The rules of single items, as the input check of the exchange block has them where it reads
// the item, and as the older road reads the value (its integer part + 0.00001).
TEST_F(LegacyCodeChecksTest, SingleItemsFollowTheirRules) {
    struct Row { LegacyCodePlace p; double v; int64_t status; int64_t code; const char* why; };
    const Row rows[] = {
        {{SECTION_OPTIONS, 10, 1}, 3, 2, 0, "Metric output"},
        {{SECTION_OPTIONS, 10, 1}, 0, 2, 0, "pure SI: a column of the unit tables"},
        {{SECTION_OPTIONS, 10, 1}, 50, 1, CHECK_NOT_ALLOWED, "no such unit set"},
        {{SECTION_OPTIONS, 10, 5}, 5, 1, CHECK_NOT_ALLOWED, "repeat output in no unit set"},
        {{SECTION_OPTIONS, 10, 5}, 2.9999999, 2, 0, "read as 3"},
        {{SECTION_OPTIONS, 20, 2}, 0, 1, CHECK_OUTSIDE_ABSOLUTE, "no steps: a real range, 0 is a value"},
        {{SECTION_OPTIONS, 20, 2}, 20, 2, 0, "the most steps"},
        {{SECTION_OPTIONS, 20, 5}, 0, 2, 0, "a code of 0 is not given, as on the default road"},
        {{SECTION_GEOMETRY, 110, 4}, 5, 1, CHECK_NOT_ALLOWED, "four tube types at most"},
        {{SECTION_GEOMETRY, 110, 4}, 4.6, 1, CHECK_NOT_ALLOWED, "rounds to 5"},
        {{SECTION_TUBE_SIDE, 210, 6}, 8.7, 1, CHECK_NOT_ALLOWED, "rounds to 9 but is read as 8: both must be known"},
        {{SECTION_GEOMETRY, 109, 1}, 100000, 2, 0, "the largest count"},
        {{SECTION_GEOMETRY, 109, 1}, 100001, 1, CHECK_NOT_ALLOWED, "past it"},
        {{SECTION_GEOMETRY, 172, 3}, 1.0e9, 1, CHECK_NOT_ALLOWED, "a design-search count"},
        {{SECTION_X_SIDE, 251, 3}, 3, 2, 0, "dry air, which the older road knows"},
        {{SECTION_TUBE_SIDE, 220, 1}, 5, 2, 0, "inserts, which the older road knows"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        d = std::make_unique<DeckArrays>();
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        at(r.p) = r.v;
        EXPECT_EQ(check(), r.status);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, r.status == 1 ? 1 : 0);
        if (r.status == 1) EXPECT_EQ(c.CHECK_MESSAGE_LIST.code(1), r.code);
    }
}

// A refused code carries the codes its item takes, which the listing shows ("allowed 1 .. 62"):
// the entry once carried zeros, listed as "allowed only 0". A list of four codes in a row is
// carried as their range.
TEST_F(LegacyCodeChecksTest, RefusedCodesCarryTheCodesAllowed) {
    struct Row { LegacyCodePlace p; double v; bool known; bool range; std::array<int64_t, 3> members; int64_t count; };
    const Row rows[] = {
        {{SECTION_GEOMETRY, 141, 4}, 2.5, true, true, {1, 62, 62}, 1},
        {{SECTION_GEOMETRY, 110, 4}, 5, true, true, {1, 4, 4}, 1},
        {{SECTION_GEOMETRY, 160, 3}, 3, true, false, {1, 2, 2}, 2},
        {{SECTION_GEOMETRY, 109, 1}, 100001, true, true, {0, 100000, 100000}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.p.record) + "." + std::to_string(r.p.field));
        d = std::make_unique<DeckArrays>();
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        at(r.p) = r.v;
        ASSERT_EQ(check(), 1);
        ASSERT_EQ(c.CHECK_MESSAGE_LIST.count, 1);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(1, 1), r.v);
        const AllowedIntegers a = decode_allowed_integers(
            c.CHECK_MESSAGE_LIST.values(2, 1), c.CHECK_MESSAGE_LIST.values(3, 1), c.CHECK_MESSAGE_LIST.values(4, 1));
        EXPECT_EQ(a.known, r.known);
        if (!r.known) continue;
        EXPECT_EQ(a.range, r.range);
        if (r.range) {
            EXPECT_EQ(a.members[0], r.members[0]);
            EXPECT_EQ(a.members[1], r.members[1]);
        } else {
            EXPECT_EQ(a.count, r.count);
            EXPECT_EQ(a.members, r.members);
        }
    }
}

// The sub-option of a simulation is read only for a simulation: a design search's START line
// leaves 14 there.
TEST_F(LegacyCodeChecksTest, SimulationSubOptionOnlyForASimulation) {
    const int64_t row = deck_record_row(SECTION_OPTIONS, 20, 0);
    d->DTOP(6, row) = 14;
    d->DTOP(5, row) = 1;
    EXPECT_EQ(check(), 2);
    d->DTOP(5, row) = 3;
    EXPECT_EQ(check(), 1);
}

// One conversion from a deck number to a code: no value makes it undefined.
TEST(DeckCode, IntegerPartHeldAtTheEnds) {
    struct Row { double v; int64_t want; };
    for (const Row r : {Row{2.999995, 3}, Row{2.9999, 2}, Row{-3.5, -3}, Row{1.0e30, INT64_C(9000000000000000000)},
                        Row{-1.0e30, -INT64_C(9000000000000000000)}, Row{std::nan(""), 0}}) {
        SCOPED_TRACE(r.v);
        EXPECT_EQ(deck_code(r.v), r.want);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
