// The property exchange records: their reset, the copies between the header-and-table records and
// the 49-column stream property records, and the density test on the first data set. Places are
// counted by hand: point p of a table starting at row r lies in row r + (p - 1) div 6, field
// 1 + (p - 1) mod 6; table t starts at row 4 + 4 (t - 1).
#include "core/properties/records/property_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class PropertyRecordsTest : public CoreTest {};

const double M = MISSING_VALUE;

template <class A>
bool all_equal(const A& a, typename std::remove_cvref_t<decltype(*a.begin())> v) {
    return std::all_of(a.begin(), a.end(), [&](const auto& e) { return e == v; });
}

// Everything the reset clears, written over with something else first.
void scribble(Core& c) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    c.COMPONENT_LINE_STORE.fill(1.0);
    c.PROPERTY_SET_RECORDS.fill(2.0);
    c.STREAM_PROPERTY_RECORDS.fill(3.0);
    c.COMPONENT_CONSTANT_RECORDS.fill(4.0);
    c.SET_PHASE_COMPOSITIONS.fill(5.0);
    c.COMPONENT_CONSTANT_LINE_COUNT.fill(6);
    x.PAIR_LINE_VALUES.fill(7.0);
    x.PAIR_LINE_COMPONENT.fill(8);
    x.COMPONENT_SET_COUNT = x.PROPERTY_SET_COUNT = x.PAIR_LINE_COUNT = x.LINE_SET_KIND = 9;
    x.COMPONENT_UNIT_SET.fill(3);
    x.SET_UNIT_SET.fill(3);
    x.COMPONENT_LINE_STYLE.fill(0);
    x.SET_LINE_STYLE.fill(0);
    x.SET_NON_NEWTONIAN.fill(3);
    x.SET_LINE305.fill(10.0);
    x.SET_FULL_NAME.fill(FixedText<40>("full"));
    c.PROPERTY_NAME_STORE.COMPONENT_NAME.fill(FixedText<20>("c"));
    c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME.fill(FixedText<20>("cb"));
    c.PROPERTY_NAME_STORE.SET_SHORT_NAME.fill(FixedText<20>("s"));
    c.PROPERTY_NAME_STORE.SET_BANK_NAME.fill(FixedText<20>("sb"));
    // Kept by the reset.
    x.COMPONENT_TOTAL = 11;
    x.LINE_GROUP_COUNTS.fill(12);
    x.SET_SHEAR_RATE.fill(13.0);
    x.SET_POWER_LAW_EXPONENTS.fill(14.0);
}

void expect_reset(const Core& c) {
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    EXPECT_TRUE(all_equal(c.COMPONENT_LINE_STORE, M));
    EXPECT_TRUE(all_equal(c.PROPERTY_SET_RECORDS, M));
    EXPECT_TRUE(all_equal(c.STREAM_PROPERTY_RECORDS, M));
    EXPECT_TRUE(all_equal(c.COMPONENT_CONSTANT_RECORDS, M));
    EXPECT_TRUE(all_equal(c.SET_PHASE_COMPOSITIONS, M));
    EXPECT_TRUE(all_equal(c.COMPONENT_CONSTANT_LINE_COUNT, int64_t{0}));
    EXPECT_TRUE(all_equal(x.PAIR_LINE_VALUES, M));
    EXPECT_TRUE(all_equal(x.PAIR_LINE_COMPONENT, int64_t{0}));
    EXPECT_EQ(x.COMPONENT_SET_COUNT, 0);
    EXPECT_EQ(x.PROPERTY_SET_COUNT, 0);
    EXPECT_EQ(x.PAIR_LINE_COUNT, 0);
    EXPECT_EQ(x.LINE_SET_KIND, 0);
    EXPECT_TRUE(all_equal(x.COMPONENT_UNIT_SET, int64_t{1}));
    EXPECT_TRUE(all_equal(x.SET_UNIT_SET, int64_t{0}));
    EXPECT_TRUE(all_equal(x.COMPONENT_LINE_STYLE, int64_t{1}));
    EXPECT_TRUE(all_equal(x.SET_LINE_STYLE, int64_t{1}));
    EXPECT_TRUE(all_equal(x.SET_NON_NEWTONIAN, int64_t{0}));
    EXPECT_TRUE(all_equal(x.SET_LINE305, M));
    for (const auto& t : x.SET_FULL_NAME) EXPECT_TRUE(t.blank());
    for (const auto* names : {&c.PROPERTY_NAME_STORE.COMPONENT_NAME, &c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME})
        for (const auto& t : *names) EXPECT_TRUE(t.blank());
    for (const auto* names : {&c.PROPERTY_NAME_STORE.SET_SHORT_NAME, &c.PROPERTY_NAME_STORE.SET_BANK_NAME})
        for (const auto& t : *names) EXPECT_TRUE(t.blank());
}

TEST_F(PropertyRecordsTest, FreshCoreHoldsThePropertyStoresAsReset) {
    expect_reset(c);
    EXPECT_EQ(c.PROPERTY_LINE_FORMAT, 72);
}

TEST_F(PropertyRecordsTest, ResetClearsEveryPropertyStoreAndKeepsTheIntakeWords) {
    scribble(c);
    for (int64_t slot = 1; slot <= 9; ++slot) c.PROPERTY_FILE_UNITS.slots(slot) = 40 + slot;
    RESET_PROPERTY_INPUT_STORES(c);
    expect_reset(c);
    // Stream bank, component bank, stream report, component report: slots 3 to 6.
    for (int64_t i = 1; i <= 4; ++i) EXPECT_EQ(c.PROPERTY_FILE_UNITS.bank_file_units(i), 42 + i) << i;
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    EXPECT_EQ(x.COMPONENT_TOTAL, 11);
    EXPECT_TRUE(all_equal(x.LINE_GROUP_COUNTS, int64_t{12}));
    EXPECT_TRUE(all_equal(x.SET_SHEAR_RATE, 13.0));
    EXPECT_TRUE(all_equal(x.SET_POWER_LAW_EXPONENTS, 14.0));
}

TEST_F(PropertyRecordsTest, ResetWidthChoosesTheLineFormat) {
    struct Row { int64_t width, format; const char* why; };
    const Row rows[] = {{0, 2, "fixed fields"}, {72, 72, "free format"}, {1, 72, "any other width"},
                        {-5, 72, "negative is not 0"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.PROPERTY_LINE_FORMAT = 0;
        reset_property_input_stores(c, r.width);
        EXPECT_EQ(c.PROPERTY_LINE_FORMAT, r.format);
    }
}

TEST_F(PropertyRecordsTest, SetRecordBlocksCopyHeadersAndTablesToTheirColumns) {
    // Value v of data set d is 1000 d + v, counted as 1..450 along the record.
    for (int64_t d = 1; d <= 2; ++d)
        for (int64_t v = 1; v <= 450; ++v) c.PROPERTY_SET_RECORDS.flat()(450 * (d - 1) + v) = 1000.0 * d + v;
    COPY_SET_RECORD_BLOCKS(c, 1, 0, 1);  // a first of 0 is data set 1

    auto column = [&](int64_t d, int64_t k, int64_t p) { return c.STREAM_PROPERTY_RECORDS(p, k, d); };
    // Header item i (value i) at point (i - 1) mod 6 + 1 of column 2 + (i - 1) div 6.
    EXPECT_EQ(column(1, 2, 1), 1001.0);
    EXPECT_EQ(column(1, 3, 1), 1007.0);
    EXPECT_EQ(column(1, 4, 6), 1018.0);
    EXPECT_EQ(column(1, 2, 7), M);
    struct Row { int64_t table, col; const char* why; };
    const Row rows[] = {{1, 11, "liquid temperature"}, {6, 16, "surface tension"},
                        {7, 21, "curve temperature"},  {9, 23, "vapour fraction"},
                        {13, 31, "vapour temperature"}, {17, 35, "vapour conductivity"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        for (int64_t p = 1; p <= 24; ++p) EXPECT_EQ(column(1, r.col, p), 1000.0 + 19 + 24 * (r.table - 1) + p - 1);
    }
    // Point 7 of a table that starts at row 4 lies in row 5, field 1.
    EXPECT_EQ(column(1, 11, 7), c.PROPERTY_SET_RECORDS(1, 5, 1));
    // Tables with no column of their own, and data set 2, are left alone.
    for (int64_t k : {10, 17, 24, 36, 41}) EXPECT_EQ(column(1, k, 1), M) << k;
    EXPECT_TRUE(std::all_of(c.STREAM_PROPERTY_RECORDS.at(1, 1, 2).data(),
                            c.STREAM_PROPERTY_RECORDS.at(1, 1, 2).data() + 49 * 24,
                            [](double v) { return v == M; }));

    // Back again into an emptied record: every copied value returns.
    const auto before = c.PROPERTY_SET_RECORDS;
    c.PROPERTY_SET_RECORDS.fill(M);
    COPY_SET_RECORD_BLOCKS(c, 2, 1, 1);
    for (int64_t v = 1; v <= 18; ++v) EXPECT_EQ(c.PROPERTY_SET_RECORDS.flat()(v), before.flat()(v)) << v;
    for (int64_t t : {1, 5, 7, 9, 13, 17})
        EXPECT_EQ(c.PROPERTY_SET_RECORDS.flat()(19 + 24 * (t - 1) + 23), before.flat()(19 + 24 * (t - 1) + 23)) << t;
    for (int64_t t : {10, 12, 18}) EXPECT_EQ(c.PROPERTY_SET_RECORDS.flat()(19 + 24 * (t - 1)), M) << t;
}

TEST_F(PropertyRecordsTest, SetRecordBlocksStayWithinTheStores) {
    // Value v of data set d is 1000 d + v, as above, for every data set the stores hold.
    for (int64_t d = 1; d <= MAX_PROPERTY_SETS; ++d)
        for (int64_t v = 1; v <= 450; ++v) c.PROPERTY_SET_RECORDS.flat()(450 * (d - 1) + v) = 1000.0 * d + v;
    const auto records = c.PROPERTY_SET_RECORDS;
    auto column = [&](int64_t d, int64_t k, int64_t p) { return c.STREAM_PROPERTY_RECORDS(p, k, d); };

    // A last beyond the stores stops at the last data set (a bounds-checked build throws on any
    // index past it): 39 and 40 are copied, 38 is not.
    EXPECT_NO_THROW(COPY_SET_RECORD_BLOCKS(c, 1, 39, 1000));
    for (int64_t d : {39, 40}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(column(d, 2, 1), 1000.0 * d + 1);                  // header item 1
        EXPECT_EQ(column(d, 35, 24), 1000.0 * d + 19 + 24 * 16 + 23);  // last point of table 17
    }
    EXPECT_TRUE(std::all_of(c.STREAM_PROPERTY_RECORDS.at(1, 1, 1).data(),
                            c.STREAM_PROPERTY_RECORDS.at(1, 1, 39).data(), [](double v) { return v == M; }));

    // A first beyond the last, and an unknown code, copy nothing either way.
    const auto columns = c.STREAM_PROPERTY_RECORDS;
    auto unchanged = [&] {
        return std::equal(columns.begin(), columns.end(), c.STREAM_PROPERTY_RECORDS.begin()) &&
               std::equal(records.begin(), records.end(), c.PROPERTY_SET_RECORDS.begin());
    };
    COPY_SET_RECORD_BLOCKS(c, 1, 3, 2);
    EXPECT_TRUE(unchanged()) << "first 3, last 2";
    COPY_SET_RECORD_BLOCKS(c, 2, 40, 39);
    EXPECT_TRUE(unchanged()) << "back, first 40, last 39";
    COPY_SET_RECORD_BLOCKS(c, 7, 1, 40);
    EXPECT_TRUE(unchanged()) << "code 7";
    COPY_SET_RECORD_BLOCKS(c, 0, 1, 40);
    EXPECT_TRUE(unchanged()) << "code 0";
}

TEST_F(PropertyRecordsTest, DensityDataOfTheFirstSetOnly) {
    struct Row {
        int64_t set, place;  // place 1 liquid density table, 2 vapour density table, 3 second-liquid column
        int64_t point;
        double value;
        int64_t liquid, vapour, second;
        const char* why;
    };
    const Row rows[] = {
        {1, 1, 24, 800.0, 1, 0, 0, "the last point counts"},
        {1, 2, 1, 2.0e-10, 0, 1, 0, "just above the threshold"},
        {1, 2, 1, 1.0e-10, 0, 0, 0, "exactly 1e-10 does not count"},
        {1, 3, 5, 900.0, 0, 0, 1, "the second liquid's density column"},
        {2, 1, 1, 800.0, 0, 0, 0, "another data set is not looked at"},
        {1, 1, 1, -5.0, 0, 0, 0, "a negative density is none"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        RESET_PROPERTY_INPUT_STORES(c);
        // Liquid density is table 2 (rows 8-11), vapour density table 14 (rows 56-59).
        if (r.place == 1) c.PROPERTY_SET_RECORDS((r.point - 1) % 6 + 1, 8 + (r.point - 1) / 6, r.set) = r.value;
        if (r.place == 2) c.PROPERTY_SET_RECORDS((r.point - 1) % 6 + 1, 56 + (r.point - 1) / 6, r.set) = r.value;
        if (r.place == 3) c.STREAM_PROPERTY_RECORDS(r.point, 42, r.set) = r.value;
        int64_t liquid = 9, vapour = 9, second = 9;
        ANY_SET_TABLE_VALUES(c, 0, 1, liquid, vapour, second);
        EXPECT_EQ(liquid, r.liquid);
        EXPECT_EQ(vapour, r.vapour);
        EXPECT_EQ(second, r.second);
    }
}

TEST(CopySetTableColumn, CodeChoosesTheDirection) {
    struct Row { int64_t code; double table_after, column_after; const char* why; };
    const Row rows[] = {{1, 1.0, 1.0, "table to column"}, {2, 2.0, 2.0, "column to table"},
                        {0, 1.0, 2.0, "any other code copies nothing"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        FArray<double, 30> table{}, column{};
        table.fill(1.0);
        column.fill(2.0);
        COPY_SET_TABLE_COLUMN(r.code, table.flat(), column.flat());
        EXPECT_EQ(table(24), r.table_after);
        EXPECT_EQ(column(24), r.column_after);
        EXPECT_EQ(table(25), 1.0);  // 24 values only
        EXPECT_EQ(column(25), 2.0);
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
