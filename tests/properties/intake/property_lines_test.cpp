#include <gtest/gtest.h>

#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/records/property_records.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class PropertyLines : public CoreTest {
protected:
    PROPERTY_REPORT_CONTEXT context{};
    PACKAGE_STATUS status{};

    void SetUp() override {
        int64_t width = PROPERTY_LINE_FORMAT_FREE;
        store_code(PROPERTY_LINE_RESET, "", width);
    }
    void store_code(int64_t code, const std::string& text, int64_t line = 0) {
        PropertyLineImage image(text);
        PropertyLineValues values;
        values.fill(MISSING_VALUE);
        STORE_PROPERTY_DATA_LINE(c, context, code, line, values, image, status);
    }
    // A deck line as the deck reader hands it over: re-read here.
    void store(const std::string& text) { store_code(PROPERTY_LINE_REREAD, text); }

    double table_point(int64_t set, int64_t table, int64_t p) {  // table layout
        const int64_t row = 4 + 4 * (table - 1) + (p - 1) / 6;
        return c.PROPERTY_SET_RECORDS(1 + (p - 1) % 6, row, set);
    }
    double column_point(int64_t set, int64_t column, int64_t p) { return c.STREAM_PROPERTY_RECORDS(p, column, set); }
    const PROPERTY_EXCHANGE_CONTROL& x() { return c.PROPERTY_EXCHANGE_CONTROL; }
};

std::string values_line(const char* head, int from, int to) {
    std::string s = head;
    for (int v = from; v <= to; ++v) s += " " + std::to_string(v);
    return s;
}


TEST_F(PropertyLines, OpeningLineSetsNamesUnitSetAndStyle) {
    store("301 S    B WATER TUBE SIDE        LONG NAME PART");
    EXPECT_EQ(x().PROPERTY_SET_COUNT, 1);
    EXPECT_EQ(x().LINE_SET_KIND, 0);
    EXPECT_EQ(x().SET_UNIT_SET(1), 2);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1), "WATER TUBE SIDE");
    EXPECT_EQ(x().SET_FULL_NAME(1), "WATER TUBE SIDE        LONG NAME PART");
    // Indented: every column one to the right, the name too; M is the Metric set.
    store(" 301 S    M AIR");
    EXPECT_EQ(x().SET_UNIT_SET(2), 3);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(2), "AIR");
    store("401 C    6 METHANE");
    EXPECT_EQ(x().LINE_SET_KIND, 1);
    EXPECT_EQ(x().COMPONENT_UNIT_SET(1), 6);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.COMPONENT_NAME(1), "METHANE");
    EXPECT_EQ(status.warnings, 0);
}

// Table layout: a line without row letter fills points 1-12, B points 13-18, C points 19-24; the
// 49-column record gets points 1-6 of each line at the letter's offset.
TEST_F(PropertyLines, TableLayoutRowsAndColumns) {
    store("301 S      WATER");
    store("302 1 1 0 1");
    store("303 2.5 * * 20 80");
    store(values_line("311", 1, 12));
    store(values_line("311B", 13, 18));
    store(values_line("311C", 19, 24));
    for (int p = 1; p <= 24; ++p) EXPECT_EQ(table_point(1, 1, p), p) << p;
    for (int p : {1, 6, 13, 18, 19, 24}) EXPECT_EQ(column_point(1, 11, p), p) << p;
    EXPECT_EQ(column_point(1, 11, 7), MISSING_VALUE);  // points 7-12 come only to the table
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(3, 1, 1), 0.0);    // header item 3: liquid
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 2, 1), 2.5);    // header item 7: pressure
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(5, 2, 1), 80.0);
    EXPECT_EQ(column_point(1, 3, 4), 20.0);             // line 303 in column 3
    EXPECT_EQ(x().LINE_GROUP_COUNTS(1), 4);             // position of the last line (C)
    // A letter D to G goes to points 19-24 of the column.
    store("347E 7 8 9 10 11 12");
    EXPECT_EQ(column_point(1, 47, 19), 7.0);
    EXPECT_EQ(column_point(1, 47, 24), 12.0);
}

// A scaled line: "*" multiplies and "/" divides by the first value. Only given values are
// scaled, so missing points stay missing; the last point of a 12-point line takes no 13th value.
TEST_F(PropertyLines, ScaledLinesScaleGivenValuesOnly) {
    store("301 S      OIL");
    store("312* 1000 0.95 0.96");
    EXPECT_DOUBLE_EQ(table_point(1, 2, 1), 950.0);
    EXPECT_DOUBLE_EQ(table_point(1, 2, 2), 960.0);
    for (int p = 3; p <= 12; ++p) EXPECT_EQ(table_point(1, 2, p), MISSING_VALUE) << p;
    EXPECT_DOUBLE_EQ(column_point(1, 12, 1), 950.0);
    EXPECT_EQ(column_point(1, 12, 3), MISSING_VALUE);

    store(values_line("313/ 4", 1, 11));  // 12 values: the factor and 11 points
    for (int p = 1; p <= 11; ++p) EXPECT_DOUBLE_EQ(table_point(1, 3, p), p / 4.0) << p;
    EXPECT_EQ(table_point(1, 3, 12), MISSING_VALUE);

    // A missing factor, or a zero divisor, scales nothing: the line is refused.
    store("314/ 0 1 2");
    store("315* * 1 2");
    EXPECT_EQ(status.warnings, 2);
    EXPECT_EQ(table_point(1, 4, 1), MISSING_VALUE);
    EXPECT_EQ(table_point(1, 5, 1), MISSING_VALUE);
}

// Point layout: line 310 (320, 330) switches the set to one row per point; lines of a group fill
// the group's rows in turn whatever their number, at most 24 of them (12 for a component group).
TEST_F(PropertyLines, PointLayoutFillsRowsAndRefusesOverflow) {
    store("301 S      WATER");
    store("310 20 998 4.18 1.0 0.6 72");
    for (int i = 2; i <= 24; ++i) store("311 " + std::to_string(20 + i) + " 997");
    EXPECT_EQ(x().SET_LINE_STYLE(1), LINE_STYLE_POINTS);
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 4, 1), 20.0);
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(2, 4, 1), 998.0);
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 27, 1), 44.0);
    EXPECT_EQ(status.warnings, 0);

    store("312 99 99");  // a 25th line of group 1 would land in row 28, group 2's first point
    EXPECT_EQ(status.warnings, 1);
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 28, 1), MISSING_VALUE);
    EXPECT_EQ(x().LINE_GROUP_COUNTS(1), 24);

    store("320 50 200");  // group 2 starts at its own first row
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 28, 1), 50.0);

    store("401 C      METHANE");
    store("410 100 400");
    for (int i = 2; i <= 12; ++i) store("411 " + std::to_string(100 + i));
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 35, 1), 112.0);
    store("412 1");  // a 13th line of group 1 would land in row 36, group 2's first point
    EXPECT_EQ(status.warnings, 2);
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 36, 1), MISSING_VALUE);
}

TEST_F(PropertyLines, UnrecognisedLinesAndCapacities) {
    // No S in the kind column: P1, and the following lines stay in the stream section.
    store("301 X      WATER");
    EXPECT_EQ(status.warnings, 1);
    EXPECT_EQ(x().PROPERTY_SET_COUNT, 0);
    store("311 5");
    EXPECT_EQ(table_point(1, 1, 1), 5.0);  // data set at least 1
    store("309 1");                        // no such stream line
    store("401 C      METHANE");
    store("406 1");                        // no such component line
    EXPECT_EQ(status.warnings, 3);

    for (int s = 1; s <= 40; ++s) store("301 S      SET");
    EXPECT_EQ(x().PROPERTY_SET_COUNT, 40);
    store("311 40");
    store("301 S      ONE TOO MANY");
    EXPECT_EQ(status.warnings, 4);
    EXPECT_EQ(x().PROPERTY_SET_COUNT, 40);
    store("311 41");  // belongs to the refused set: not stored over set 40
    EXPECT_EQ(table_point(40, 1, 1), 40.0);
    EXPECT_EQ(status.warnings, 4);
}

TEST_F(PropertyLines, ComponentLinesAndBinaryCoefficients) {
    store("401 C      METHANE");
    for (int i = 1; i <= 22; ++i) store("402 " + std::to_string(i));
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 19, 1), 19.0);
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 20, 1), 22.0);  // lines 20-22 all land in row 20
    store("403 16.04 190.6 46.0 0.162 0.011");
    EXPECT_EQ(c.COMPONENT_LINE_STORE(2, 21, 1), 190.6);
    store(values_line("441", 1, 12));
    store(values_line("441", 21, 26));
    EXPECT_EQ(x().PAIR_LINE_COUNT, 3);
    EXPECT_EQ(x().PAIR_LINE_VALUES(1, 2), 7.0);
    EXPECT_EQ(x().PAIR_LINE_VALUES(6, 3), 26.0);
    EXPECT_EQ(x().PAIR_LINE_COMPONENT(3), 1);
    for (int i = 4; i <= 10; ++i) store("441 1");
    store("441 99");  // an eleventh row
    EXPECT_EQ(status.warnings, 1);
    EXPECT_EQ(x().PAIR_LINE_COUNT, 10);
    // Table layout: a line of 12 points and its A line for the second row of the table.
    store(values_line("412", 1, 6));
    store(values_line("412A", 7, 12));
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 26, 1), 1.0);
    EXPECT_EQ(c.COMPONENT_LINE_STORE(6, 27, 1), 12.0);

    // The package takes the first line 402 of every component set and the number of sets: set 2's
    // header as given, set 1's first 402 with its missing items as 0, set 3 never opened.
    store("401 C      ETHANE");
    store("402 1 2 0 3 5 7");
    PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    p.PACKAGE_COMPONENT_HEADERS.fill(99);  // a previous package run's
    COPY_SET_RECORD_BLOCKS(c, 3, 0, 0);
    EXPECT_EQ(p.PACKAGE_COMPONENT_SET_COUNT, 2);
    const int64_t second[] = {1, 2, 0, 3, 5, 7};
    for (int64_t f = 1; f <= 6; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(p.PACKAGE_COMPONENT_HEADERS(f, 1), f == 1 ? 1 : 0);
        EXPECT_EQ(p.PACKAGE_COMPONENT_HEADERS(f, 2), second[f - 1]);
        EXPECT_EQ(p.PACKAGE_COMPONENT_HEADERS(f, 3), 0);
    }
}

TEST_F(PropertyLines, ConstantsCompositionsLine305AndFileUnits) {
    store("301 S      GAS");
    store("350 1 16.04 190.6 46.0");
    store("350 2 30.07 305.3 48.7");
    EXPECT_EQ(c.COMPONENT_CONSTANT_RECORDS(2, 2, 1), 30.07);
    store("352B 0.1 0.2 0.3 0.4 0.5 0.6");  // liquid fractions of component 2, points 13-18
    store("371 0.9");                        // vapour fraction of component 1, point 1
    EXPECT_EQ(c.SET_PHASE_COMPOSITIONS(1, 2, 13, 1), 0.1);
    EXPECT_EQ(c.SET_PHASE_COMPOSITIONS(1, 2, 18, 1), 0.6);
    EXPECT_EQ(c.SET_PHASE_COMPOSITIONS(2, 1, 1, 1), 0.9);
    store("305 1 2 3 4 5 6");
    EXPECT_EQ(x().SET_NON_NEWTONIAN(1), 1);
    EXPECT_EQ(x().SET_LINE305(6, 1), 6.0);
    EXPECT_EQ(column_point(1, 5, 6), 6.0);

    // Line 300: bank units from slot 3, report units from slot 5, each up to slot 9.
    c.PROPERTY_FILE_UNITS.slots(3) = 33;
    c.PROPERTY_FILE_UNITS.slots(5) = 35;
    c.PROPERTY_FILE_UNITS.slots(9) = 39;
    store("300 34 40 34.004 38.99");
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.bank_file_units(1), 34);
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.bank_file_units(2), 0);   // above slot 9
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.bank_file_units(3), 0);   // below slot 5
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.bank_file_units(4), 39);  // within 0.01 of slot 9
}

TEST_F(PropertyLines, ResetWidthAndStatus) {
    store("301 X      WATER");
    EXPECT_EQ(status.warnings, 1);
    store_code(PROPERTY_LINE_RESET, "", 0);
    EXPECT_EQ(c.PROPERTY_LINE_FORMAT, PROPERTY_LINE_FORMAT_FIXED);
    EXPECT_EQ(status.warnings, 0);
    // Fixed fields after the reset: a line's values sit in columns 5-14, 15-24, ...
    store("301 S      WATER");
    store("311       20.0      25.0");
    EXPECT_EQ(table_point(1, 1, 1), 20.0);
    EXPECT_EQ(table_point(1, 1, 2), 25.0);
}

// Change-data lines: triples (line, item, value) into the data set a 301 or 401 triple selects.
// A reset may leave the record stores unfilled only while they still hold the marker: a line
// stored in between (a property line ahead of the deck's START line) takes that away, and the
// reset then clears it as always. Either way the reset ends the skip.
TEST_F(PropertyLines, ResetSkipsTheFillOnlyWhileTheStoresHoldTheMarker) {
    int64_t width = PROPERTY_LINE_FORMAT_FREE;
    c.property_line_state.stores_hold_marker = -1;
    store("301 S      WATER");
    store("302 1 1 0 1");
    store(values_line("311", 1, 12));
    ASSERT_EQ(table_point(1, 1, 5), 5.0);
    EXPECT_EQ(c.property_line_state.stores_hold_marker, 0);
    store_code(PROPERTY_LINE_RESET, "", width);
    EXPECT_EQ(table_point(1, 1, 5), MISSING_VALUE);
    EXPECT_EQ(column_point(1, 11, 5), MISSING_VALUE);
    EXPECT_EQ(x().PROPERTY_SET_COUNT, 0);

    c.property_line_state.stores_hold_marker = -1;
    store_code(PROPERTY_LINE_RESET, "", width);
    EXPECT_EQ(c.property_line_state.stores_hold_marker, 0);
    EXPECT_EQ(table_point(1, 1, 5), MISSING_VALUE);
}

TEST_F(PropertyLines, ChangeDataLinesSetSingleItems) {
    store("301 S      WATER");
    store("311 1 2 3");
    const auto change = [&](const std::string& text) {
        PropertyLineImage image(text);
        int64_t line = 0;
        PropertyLineValues v;
        FArray<int64_t, 3> codes{};
        int64_t st = 0;
        PARSE_DATA_LINE(c, 0, PROPERTY_LINE_FORMAT_FREE, 12, image, codes, line, ArrayRef<double>(v.data(), 1, 12), st);
        STORE_PROPERTY_DATA_LINE(c, context, PROPERTY_LINE_CHANGE, line, v, image, status);
    };
    change("301 1");  // select stream data set 1
    EXPECT_EQ(x().LINE_SET_KIND, -1);
    change("311 3 25.0 312 3 990.0 304 6 2");
    EXPECT_EQ(table_point(1, 1, 3), 25.0);
    EXPECT_EQ(table_point(1, 2, 3), 990.0);
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(6, 3, 1), 2.0);
    EXPECT_EQ(status.warnings, 0);
    change("311 25 1.0");  // item beyond the 24 points of a table
    change("311 2 1.0 600 1 1.0");  // line number out of range ends the line
    EXPECT_EQ(table_point(1, 1, 2), 1.0);
    EXPECT_EQ(status.warnings, 2);

    // Marker "C": stored as a plain data line into the selected set; with none selected that is
    // data set 1, not the last set opened.
    store("301 S      OIL");
    change("301 0");
    change("311C 7 8");
    EXPECT_EQ(table_point(1, 1, 1), 7.0);
    EXPECT_EQ(table_point(1, 1, 2), 8.0);
    EXPECT_EQ(table_point(2, 1, 1), MISSING_VALUE);
    EXPECT_EQ(status.warnings, 2);
}

// The warning names the line and the data set; with the British unit-set word in the context the
// messages of the line storing go to the property message unit alone.
TEST_F(PropertyLines, WarningTextNamesLineAndSet) {
    TempFolder dir;
    auto open = [&](int64_t unit, const char* name) {
        const std::string path = dir.file(name);
        UnitOpenRequest request;
        request.name = path;
        request.status = UnitOpenStatus::Replace;
        ASSERT_EQ(c.units.open(unit, request), UnitStatus::Ok);
    };
    open(40, "report.txt");
    open(41, "log.txt");
    context.second_unit = 40;
    store("301 S      WATER");
    store("301 S      OIL");
    store("309 1");
    context.unit_set = 2;
    c.PROPERTY_FILE_UNITS.slots(2) = 41;
    store("308 1");
    EXPECT_EQ(context.second_unit, 40);  // restored after the call
    c.units.close(40);
    c.units.close(41);
    EXPECT_EQ(dir.read("report.txt"),
              "\n " + std::string(78, '*') + "\n\n"
              " ** WARNING P1 ** LINE 309 SET  2 OF STREAM DATA.\n" +
                  std::string(17, ' ') + " LINE NOT RECOGNISED: DATA IGNORED.\n");
    EXPECT_NE(dir.read("log.txt").find("LINE 308 SET  2 OF STREAM DATA."), std::string::npos);
    EXPECT_EQ(status.warnings, 2);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
