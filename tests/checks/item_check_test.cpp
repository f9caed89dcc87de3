// The item check: statuses, defaults, limits with their tolerance, angles, integer tests, the
// counter record, the check entry and the write-back; the accessors' addressing; and the way a
// finding reaches the host's message list with its label.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/base/error.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
constexpr int64_t NO_ENTRY = 0;
constexpr int64_t UNCHANGED = -1;  // nothing written back: the status cell keeps its 0

// Geometry records are addressed by hand here, not through the row index, so that a wrong
// row in the accessors' addressing shows: records 102-107 sit in rows 1-6, 109 in row 34.
double& geometry_value(Core& c, int64_t record, int64_t field) {
    const int64_t row = record == 109 ? 34 : record - 101;
    return c.EXCHANGE_BLOCK.EXCH_GEOMETRY(field, row);
}
int64_t& geometry_status(Core& c, int64_t record, int64_t field) {
    const int64_t row = record == 109 ? 34 : record - 101;
    return c.EXCHANGE_STATUS.EXCH_GEOMETRY(field, row);
}

// 90 / 3.14159: 0.5 rad in degrees with the constant the checks use (pi itself gives 28.647890).
constexpr double HALF_RADIAN_IN_DEGREES = 28.647913;


TEST_F(CoreTest, ItemCheckCases) {
    struct Row {
        int64_t record, field, type, klass;
        double stored;           // value in the table before the check
        int64_t stored_status;
        double real_default;
        int64_t integer_default;
        double lim[4];           // absolute min, normal min, normal max, absolute max
        // expected
        int64_t status;          // in the status cell after the check
        double table;            // value cell after the check
        double real_out;
        int64_t integer_out;
        int64_t errors, warnings, last_result;
        int64_t entry_code;
        double entry_value, entry_low, entry_high;
        const char* why;
    };
    const Row rows[] = {
        {109, 2, IK_LENGTH, 0, 0.0, 0, -1, -1, {0, 0, 10, 10},
         4, 0.0, 0.0, 0, 0, 0, 0, NO_ENTRY, 0, 0, 0, "a given zero is a value"},
        {109, 2, IK_NONE, 0, 1.0000005, 0, -1, -1, {0, 0, 1, 1},
         4, 1.0000005, 1.0000005, 1, 0, 0, 0, NO_ENTRY, 0, 0, 0, "inside the tolerance 1e-6 of (0 + 1)"},
        {109, 2, IK_NONE, 0, 1.000002, 0, -1, -1, {0, 0, 1, 1},
         6, 1.000002, -1, -1, 1, 0, 1, 2, 1.000002, 0, 1, "beyond it: rejected, the caller keeps its default"},
        {109, 2, IK_NONE, 0, 4.999999, 0, -1, -1, {1, 5, 10, 20},
         4, 4.999999, 4.999999, 5, 0, 0, 0, NO_ENTRY, 0, 0, 0, "t = 1.5e-5 below the normal minimum"},
        {109, 2, IK_NONE, 0, 15.0, 0, -1, -1, {1, 5, 10, 20},
         5, 15.0, 15.0, 15, 0, 1, -1, 1, 15.0, 5, 10, "above normal, below absolute: a warning"},
        {109, 2, IK_NONE, 0, 3.0, 0, -1, -1, {1, 5, 10, 20},
         5, 3.0, 3.0, 3, 0, 1, -1, 1, 3.0, 5, 10, "below normal, above absolute: a warning"},
        {109, 2, IK_NONE, 0, 0.5, 0, -1, -1, {1, 5, 10, 20},
         6, 0.5, -1, -1, 1, 0, 1, 2, 0.5, 1, 20, "below absolute"},
        {109, 2, IK_LENGTH, 0, 4e-4, 0, -1, -1, {1e-3, 1e-3, 1000, 1000},
         6, 4e-4, -1, -1, 1, 0, 1, 2, 4e-4, 1e-3, 1000, "tolerance capped at half the smaller absolute limit"},
        {105, 4, IK_ANGLE, 0, 0.5, 0, -1, -1, {0, 15, 75, 85},
         4, 0.5, HALF_RADIAN_IN_DEGREES, 29, 0, 0, 0, NO_ENTRY, 0, 0, 0, "radians in the table, degrees out"},
        {105, 4, IK_ANGLE, 0, 45.0, 0, -1, -1, {0, 15, 75, 85},
         4, 45.0, 45.0, 45, 0, 0, 0, NO_ENTRY, 0, 0, 0, "above 3.2: taken as degrees"},
        {105, 4, IK_ANGLE, 2, M, 0, 30.0, -1, {0, 15, 75, 85},
         2, 30.0 * 3.14159 / 180.0, 30.0, 30, 0, 0, -2, NO_ENTRY, 0, 0, 0, "an angle default goes back in radians"},
        {109, 2, IK_NONE, 1102, 7.0, 0, 2.5, -1, {0, 0, 10, 10},
         102, 2.5, 2.5, 3, 0, 0, -2, NO_ENTRY, 0, 0, 0, "input ignored: default 2 with source 0"},
        {109, 2, IK_NONE, 12, M, 0, 2.5, -1, {0, 0, 10, 10},
         UNCHANGED, M, 2.5, -1, 0, 0, -2, NO_ENTRY, 0, 0, 0, "silent default: nothing written or derived"},
        {109, 2, IK_NONE, 10, M, 0, 2.5, -1, {0, 0, 10, 10},
         UNCHANGED, M, 2.5, -1, 1, 0, 1, NO_ENTRY, 0, 0, 0, "silent required: an error, no entry"},
        {109, 2, IK_LENGTH, 0, M, 0, 2.5, -1, {0, 0, 10, 10},
         9, M, 2.5, -1, 1, 0, 1, 3, M, 0, 0, "required and missing"},
        {109, 2, IK_LENGTH, 7, M, 0, 2.5, -1, {0, 0, 10, 10},
         7, M, 2.5, -1, 0, 1, -2, 7, M, 0, 0, "optional and missing: a warning"},
        {109, 2, IK_LENGTH, 1, M, 0, 2.5, -1, {0, 0, 10, 10},
         1, M, 2.5, -1, 0, 0, -2, NO_ENTRY, 0, 0, 0, "default 1: the value stays as read"},
        {109, 2, IK_NONE, 11, 15.0, 0, -1, -1, {1, 5, 10, 20},
         UNCHANGED, 15.0, 15.0, 15, 0, 1, -1, NO_ENTRY, 0, 0, 0, "a silent warning still counts"},
        {109, 2, IK_NONE, 11, 25.0, 0, -1, -1, {1, 5, 10, 20},
         UNCHANGED, 25.0, -1, -1, 0, 0, 1, NO_ENTRY, 0, 0, 0, "a silent rejection counts no error"},
        {109, 2, IK_NONE, 2, 6.0, 2, 8.0, -1, {1, 5, 10, 20},
         2, 8.0, 8.0, 8, 0, 0, -2, NO_ENTRY, 0, 0, 0, "status 2: an earlier default, missing again"},
        {109, 2, IK_NONE, 2, 6.0, 102, 8.0, -1, {1, 5, 10, 20},
         4, 6.0, 6.0, 6, 0, 0, 0, NO_ENTRY, 0, 0, 0, "status 102: checked as an input"},
        {109, 2, IK_NONE, 202, 6.0, 0, 8.0, -1, {1, 5, 10, 20},
         204, 6.0, 6.0, 6, 0, 0, 0, NO_ENTRY, 0, 0, 0, "source offset 200 on an accepted value"},
        {102, 4, INTEGER_LIST, 0, 2.4, 0, -1, -1, {1, 2, 3, 4},
         4, 2.4, 2.0, 2, 0, 0, 0, NO_ENTRY, 0, 0, 0, "2.4 rounds to 2"},
        {102, 4, INTEGER_LIST, 0, 2.5, 0, -1, -1, {1, 2, 3, 4},
         4, 2.5, 3.0, 3, 0, 0, 0, NO_ENTRY, 0, 0, 0, "2.5 rounds away from zero to 3"},
        {102, 4, INTEGER_LIST, 0, 5.0, 0, -1, -1, {1, 2, 3, 3},
         6, 5.0, -1, -1, 1, 0, 1, 4, 5.0, 1, 2, "not in the list: the entry carries the list's members 1, 2 (, 3)"},
        {102, 4, INTEGER_LIST, 3, 0.0, 0, -1, 2, {1, 2, 3, 3},
         3, 2.0, -1, 2, 0, 0, -2, NO_ENTRY, 0, 0, 0, "an integer 0 is missing: default 3"},
        {102, 4, INTEGER_RANGE, 0, -2.5, 0, -1, -1, {-3.4, 0, 0, -2.6},
         4, -2.5, -3.0, -3, 0, 0, 0, NO_ENTRY, 0, 0, 0, "range -3..-3 from the rounded limits"},
        {102, 4, INTEGER_RANGE, 0, 250000.0, 0, -1, -1, {1, 1, 100000, 100000},
         6, 250000.0, -1, -1, 1, 0, 1, 4, 250000.0, 1, 100000, "beyond 1e5: rejected, not cut to 100000; the entry "
                                                               "carries the range's ends"},
        {102, 4, INTEGER_RANGE, 0, 100000.4, 0, -1, -1, {1, 1, 100000, 100000},
         4, 100000.4, 100000.0, 100000, 0, 0, 0, NO_ENTRY, 0, 0, 0, "rounds to 100000: inside the range"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto owner = std::make_unique<Core>();
        Core& k = *owner;
        geometry_value(k, r.record, r.field) = r.stored;
        geometry_status(k, r.record, r.field) = r.stored_status;
        CHECK_COUNTERS counters;
        int64_t klass = r.klass;
        double real = r.real_default;
        int64_t integer = r.integer_default;
        CHECK_ITEM_VALUE(k, EXCH_CODE_GEOMETRY, r.record, r.field, 0, 0, r.type, klass, real, integer,
                         r.lim[0], r.lim[1], r.lim[2], r.lim[3], counters);

        EXPECT_EQ(klass, r.klass % 100);
        EXPECT_EQ(geometry_status(k, r.record, r.field), r.status == UNCHANGED ? r.stored_status : r.status);
        EXPECT_NEAR(geometry_value(k, r.record, r.field), r.table, 1e-12 * (1 + std::fabs(r.table)));
        EXPECT_NEAR(real, r.real_out, 1e-6);
        EXPECT_EQ(integer, r.integer_out);
        EXPECT_EQ(counters.errors, r.errors);
        EXPECT_EQ(counters.warnings, r.warnings);
        EXPECT_EQ(counters.last_result, r.last_result);

        const CheckMessageList& L = k.CHECK_MESSAGE_LIST;
        if (r.entry_code == NO_ENTRY) {
            EXPECT_EQ(L.count, 0);
            continue;
        }
        ASSERT_EQ(L.count, 1);
        EXPECT_EQ(L.code(1), r.entry_code);
        EXPECT_EQ(L.severity(1), r.entry_code == 1 || r.entry_code == 7 ? CHECK_WARNING : CHECK_ERROR);
        EXPECT_EQ(L.errors + L.warnings, 1);
        EXPECT_EQ(L.record(1), r.record);
        EXPECT_EQ(L.field(1), r.field);
        EXPECT_DOUBLE_EQ(L.values(1, 1), r.entry_value);
        EXPECT_DOUBLE_EQ(L.values(2, 1), r.entry_low);
        EXPECT_DOUBLE_EQ(L.values(3, 1), r.entry_high);
        EXPECT_EQ(L.unit_kinds(1, 1), r.type);
        EXPECT_EQ(L.unit_kinds(4, 1), 0);
    }
}

// The entry of an angle carries degrees and no unit kind, and the label slot of its item.
TEST_F(CoreTest, AngleEntryCarriesDegreesAndTheItemsLabelSlot) {
    c.EXCHANGE_BLOCK.EXCH_GEOMETRY(4, 4) = 1.6;  // item 105.4, 91.67 degrees
    CHECK_COUNTERS counters;
    int64_t klass = 0, integer = 0;
    double real = 0.0;
    CHECK_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, 105, 4, 0, 0, IK_ANGLE, klass, real, integer, 0, 15, 75, 85, counters);
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(L.count, 1);
    EXPECT_EQ(L.code(1), 2);
    EXPECT_NEAR(L.values(1, 1), 1.6 * 180.0 / 3.14159, 1e-9);
    EXPECT_EQ(L.unit_kinds(1, 1), IK_NONE);
    EXPECT_EQ(L.label_slot(1), 58);  // "Angle of outside flow"
    EXPECT_EQ(c.EXCHANGE_STATUS.EXCH_GEOMETRY(4, 4), 6);
    EXPECT_DOUBLE_EQ(c.EXCHANGE_BLOCK.EXCH_GEOMETRY(4, 4), 1.6);
}

// Per-tube-type items live in a three-index table: field, tube type, record position
// (110, 111, 112, ... in that order); the case picks the tube type.
TEST_F(CoreTest, TubeTypeItemIsReadAndWrittenAtItsTubeType) {
    c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES(3, 2, 2) = 0.05;  // item 111.3 of tube type 2
    CHECK_COUNTERS counters;
    int64_t klass = 2, integer = 0;
    double real = 0.06;
    CHECK_ITEM_VALUE(c, EXCH_CODE_TUBE_TYPES, 111, 3, 2, 0, IK_LENGTH, klass, real, integer, 0.001, 0.01, 0.2, 1,
                     counters);
    EXPECT_DOUBLE_EQ(real, 0.05);
    EXPECT_EQ(c.EXCHANGE_STATUS.EXCH_TUBE_TYPES(3, 2, 2), 4);
    CHECK_ITEM_VALUE(c, EXCH_CODE_TUBE_TYPES, 111, 3, 3, 0, IK_LENGTH, klass, real, integer, 0.001, 0.01, 0.2, 1,
                     counters);  // tube type 3 not given: default 2, the caller's 0.05
    EXPECT_EQ(c.EXCHANGE_STATUS.EXCH_TUBE_TYPES(3, 3, 2), 2);
    EXPECT_DOUBLE_EQ(c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES(3, 3, 2), 0.05);
}

TEST_F(CoreTest, AccessorsOutsideTheTables) {
    EXPECT_EQ(GET_ITEM_VALUE(c, 13, 1, 1, 1), 0.0);
    EXPECT_EQ(GET_ITEM_STATUS(c, 0, 1, 1, 1), 0);
    SET_ITEM_VALUE(c, 13, 1, 1, 1, 5.0);  // no effect, no failure
    SET_ITEM_STATUS(c, -1, 1, 1, 1, 5);
    // A record the row index does not know leaves row 0: never a neighbouring cell.
    CHECK_COUNTERS counters;
    int64_t klass = 0, integer = 0;
    double real = 0.0;
    EXPECT_THROW(CHECK_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, 108, 1, 0, 0, IK_NONE, klass, real, integer, 0, 0, 1, 1,
                                  counters),
                 CoreError);
    klass = 5;  // no such item kind
    EXPECT_THROW(CHECK_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, 109, 1, 0, 0, IK_NONE, klass, real, integer, 0, 0, 1, 1,
                                  counters),
                 CoreError);
}

// With the list full, a problem is still counted and written back, but takes no entry.
TEST_F(CoreTest, FullListStillCountsAndWritesBack) {
    CHECK_COUNTERS counters;
    for (int64_t i = 1; i <= CHECK_LIST_CAPACITY; ++i)
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = 835}, counters);
    geometry_value(c, 109, 2) = 50.0;
    int64_t klass = 0, integer = 0;
    double real = 0.0;
    CHECK_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, 109, 2, 0, 0, IK_LENGTH, klass, real, integer, 0, 1, 10, 20, counters);
    EXPECT_EQ(counters.errors, 1);
    EXPECT_EQ(geometry_status(c, 109, 2), 6);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, CHECK_LIST_CAPACITY);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.code(CHECK_LIST_CAPACITY), 835);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.errors, 0);
}

// From the item checks to the host's message list: each finding becomes message 8000 + code with
// the entry type of its code and its item's label in columns 125-149.
TEST_F(CoreTest, FindingsReachTheMessageStoreWithTheirLabels) {
    CHECK_COUNTERS counters;
    auto check = [&](int64_t record, int64_t field, int64_t type, int64_t klass, double lo, double nlo,
                     double nhi, double hi) {
        double real = 0.0;
        int64_t integer = 0;
        CHECK_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, record, field, 0, 0, type, klass, real, integer, lo, nlo, nhi,
                         hi, counters);
    };
    geometry_value(c, 105, 4) = 1.6;   // angle beyond 85 degrees: code 2
    geometry_value(c, 109, 2) = 15.0;  // above its normal range: code 1
    check(105, 4, IK_ANGLE, 0, 0, 15, 75, 85);
    check(109, 2, IK_LENGTH, 0, 1, 5, 10, 20);
    check(109, 4, IK_LENGTH, 0, 0, 0, 1, 1);  // required and missing: code 3
    check(102, 4, INTEGER_LIST, 7, 1, 2, 3, 3);  // optional and missing: code 7
    RECORD_MESSAGE(c, CHECK_LIST_NUMBER, 0, 0);

    struct Row { int64_t number, type; const char* label; };
    const Row rows[] = {{8002, 1, "Angle of outside flow"},
                        {8001, 2, "Effective tube length"},
                        {8003, 1, "Transverse pitch"},
                        {8007, 2, "Fan configuration"}};
    const MessageStore& s = c.MESSAGE_STORE;
    ASSERT_EQ(s.count, 4);
    for (int64_t i = 1; i <= 4; ++i) {
        const Row& r = rows[i - 1];
        SCOPED_TRACE(r.number);
        EXPECT_EQ(s.number(i), r.number);
        EXPECT_EQ(s.entry_type(i), r.type);
        const std::string text(s.text(i).view());
        EXPECT_EQ(text.substr(124, 25), (r.label + std::string(25, ' ')).substr(0, 25));
        EXPECT_EQ(text[149], ';');
    }
    EXPECT_EQ(std::string(s.text(2).view()).substr(0, 17), "   15.000000;  1;");
}

// Limits derived from another item: the range and list findings made in the scope name that item
// with its state as its own check left it (given, missing, refused); a missing item's own finding
// names nothing; of several items only a failed one is named; an item whose own finding already
// names a failed item passes that first cause on; the scope's end restores the outer source.
TEST_F(CoreTest, FindingsOfDerivedLimitsNameTheItemTheyComeFrom) {
    constexpr int64_t G = EXCH_CODE_GEOMETRY;
    CHECK_COUNTERS counters;
    auto check = [&](int64_t record, int64_t field, int64_t klass, double low, double high) {
        double real = M;
        int64_t integer = 0;
        CHECK_ITEM_VALUE(c, G, record, field, 0, 0, IK_NONE, klass, real, integer, low, low, high, high, counters);
    };
    auto source = [&](int64_t i) {
        const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
        return std::array<int64_t, 3>{L.limits_source(1, i), L.limits_source(2, i), L.limits_source(3, i)};
    };
    check(109, 1, CLASS_REQUIRED, 1, 20000);  // the tube count is missing: entry 1
    geometry_value(c, 105, 1) = 2.0;
    geometry_value(c, 105, 2) = 4.0;
    {
        const LimitsDerivedFrom from_tubes(c, {{G, 109, 1}});
        check(105, 1, CLASS_REQUIRED, 1, 1);  // entry 2: refused, because the tubes are missing
        check(105, 2, CLASS_REQUIRED, 1, 1);  // entry 3
        check(109, 2, CLASS_REQUIRED, 0.1, 16);  // entry 4: missing itself, no limits to explain
    }
    EXPECT_EQ(source(1), (std::array<int64_t, 3>{0, 0, 0}));
    EXPECT_EQ(source(2), (std::array<int64_t, 3>{109, 1, LIMITS_SOURCE_MISSING}));
    EXPECT_EQ(source(3), (std::array<int64_t, 3>{109, 1, LIMITS_SOURCE_MISSING}));
    EXPECT_EQ(source(4), (std::array<int64_t, 3>{0, 0, 0}));
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.limits_source_now(1), 0) << "the scope's end clears the source";

    // Rows per pass bounded by the rows, which were refused because of the tube count: the tube
    // count is named.
    geometry_value(c, 106, 1) = 2.0;
    {
        const LimitsDerivedFrom from_rows(c, {{G, 105, 2}});
        check(106, 1, CLASS_DEFAULT_2, 1, 0);  // entry 5
    }
    EXPECT_EQ(source(5), (std::array<int64_t, 3>{109, 1, LIMITS_SOURCE_MISSING}));

    // A given source is named as given; of several given ones none is named; a refused one is.
    geometry_value(c, 109, 3) = 5.0;
    check(109, 3, CLASS_REQUIRED, 0, 100);  // accepted: no entry
    geometry_value(c, 107, 1) = 9.0;
    geometry_value(c, 109, 6) = 500.0;
    check(109, 6, CLASS_REQUIRED, 0, 1);  // refused: entry 6
    {
        const LimitsDerivedFrom from_length(c, {{G, 109, 3}});
        check(107, 1, CLASS_DEFAULT_3, 1, 2);  // entry 7
        {
            const LimitsDerivedFrom from_both(c, {{G, 109, 3}, {G, 109, 6}});
            check(107, 1, CLASS_DEFAULT_3, 1, 2);  // entry 8
        }
        check(107, 1, CLASS_DEFAULT_3, 1, 2);  // entry 9: the outer source again
        const LimitsDerivedFrom from_given_ones(c, {{G, 109, 3}, {G, 105, 5}});  // 105.5 never checked
        check(107, 1, CLASS_DEFAULT_3, 1, 2);  // entry 10
    }
    EXPECT_EQ(source(7), (std::array<int64_t, 3>{109, 3, LIMITS_SOURCE_GIVEN}));
    EXPECT_EQ(source(8), (std::array<int64_t, 3>{109, 6, LIMITS_SOURCE_REFUSED}));
    EXPECT_EQ(source(9), (std::array<int64_t, 3>{109, 3, LIMITS_SOURCE_GIVEN}));
    EXPECT_EQ(source(10), (std::array<int64_t, 3>{0, 0, 0}));
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 10);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
