/*
 * Checks how one property line of text becomes a line number, a status and up to twelve values.
 * Three levels are tried: a single number at a given column, a whole line that ends at the first
 * word it cannot read, and a deck line that gives up just the bad field and reads on. The
 * whole-line tests go through one helper, which marks its results beforehand so that untouched
 * ones show, and they need a core from the fixture; the other two call their parser directly.
 * Absent values are expected as the missing marker, and a positive status is the column of the
 * fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_line_parse.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Results of one whole-line parse. The -7 starts match no status or line number expected below, so
// a parse that sets neither fails its test.
struct Parsed {
    int64_t line_number = -7;
    int64_t status = -7;
    FArray<double, 12> v{};
};

// Runs PARSE_DATA_LINE on one text, with values numbered 1 to 12 as on the line. The count 12
// passed in must match the size of v.
Parsed parse(Core& c, const std::string& text, int64_t format_word = PROPERTY_LINE_FORMAT_FREE) {
    Parsed p;
    p.v.fill(-99.0);  // shows which values the parse left alone
    PropertyLineImage line(text);
    FArray<int64_t, 3> codes{};
    PARSE_DATA_LINE(c, 0, format_word, 12, line, codes, p.line_number, ArrayRef<double>(p.v.data(), 1, 12),
                    p.status);
    return p;
}


// Number forms read from column 5 of a line 311; expected values worked by hand from the rules.
TEST(ParseNumber, FormsAndFaults) {
    struct Row {
        const char* text;
        double value;   // MISSING_VALUE when the field gives none
        bool fault;     // a status at the field's column
        const char* why;
    };
    // Value and fault are separate outcomes: a blank or starred field gives the missing marker
    // without a fault, while a malformed or too large number gives the marker and a fault.
    const Row rows[] = {
        {"1.5-3", 0.0015, false, "a sign after a digit starts the exponent"},
        {"2.5E+2", 250.0, false, "E with a signed exponent"},
        {"1D3", 1000.0, false, "D is an exponent letter here"},
        {"-.5", -0.5, false, "leading sign and point"},
        {"1.0E32", 1.0e32, false, "4 digits + 32 + 1 = 37, the limit"},
        {"1.0E33", MISSING_VALUE, true, "4 + 33 + 1 = 38"},
        {"1E40", MISSING_VALUE, true, "exponent of 38 or more"},
        {"123456789012345678901", MISSING_VALUE, true, "21 digits"},
        {"12345678901234567890", 12345678901234567890.0, false, "20 digits still read"},
        {"--1", MISSING_VALUE, true, "a second leading sign"},
        {"1.2.3", MISSING_VALUE, true, "a second point"},
        {"1E2E3", MISSING_VALUE, true, "a second exponent"},
        {"   ", MISSING_VALUE, false, "blank field: no digit"},
        {"***", MISSING_VALUE, false, "stars only: missing"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // The prefix fills columns 1 to 4, so the number starts at column 5, the start column
        // passed to PARSE_NUMBER below.
        PropertyLineImage line(std::string("311 ") + r.text);
        int64_t E = 0, status = 0;
        double value = 0;
        PARSE_NUMBER(PROPERTY_LINE_FORMAT_FREE, line, 0, 5, E, value, status);
        // The marker is compared exactly. Numbers get a relative tolerance because they run from
        // 0.0015 to 1e32, where no single absolute one would fit.
        if (r.value == MISSING_VALUE) EXPECT_EQ(value, MISSING_VALUE);
        else EXPECT_NEAR(value, r.value, 1e-12 * std::abs(r.value));
        EXPECT_EQ(status > 0, r.fault) << status;
        if (r.fault) {
            EXPECT_EQ(E, status);
        }
    }
}

// Blanks and commas both separate values, and two commas in a row enclose an empty field that
// keeps its place: 40.0 lands in value 4, not 3. Values past the end of the line become missing
// instead of keeping the helper's -99.
TEST_F(CoreTest, DataLineFreeFormatWithEmptyField) {
    const Parsed p = parse(c, "311 20.0 25.0,,40.0");
    EXPECT_EQ(p.line_number, 311);
    EXPECT_EQ(p.status, 0);
    EXPECT_DOUBLE_EQ(p.v(1), 20.0);
    EXPECT_DOUBLE_EQ(p.v(2), 25.0);
    EXPECT_EQ(p.v(3), MISSING_VALUE);
    EXPECT_DOUBLE_EQ(p.v(4), 40.0);
    for (int64_t k = 5; k <= 12; ++k) EXPECT_EQ(p.v(k), MISSING_VALUE) << k;

    // One leading blank shifts the line by a column. Status -1 reports this without being a fault,
    // and the values must equal those of the unindented line.
    const Parsed indented = parse(c, " 311 20.0 25.0,,40.0");
    EXPECT_EQ(indented.line_number, 311);
    EXPECT_EQ(indented.status, -1);
    for (int64_t k = 1; k <= 12; ++k) EXPECT_EQ(indented.v(k), p.v(k)) << k;
}

TEST_F(CoreTest, DataLineNumberFaultsLeaveValuesAlone) {
    struct Row {
        const char* text;
        int64_t status;
        const char* why;
    };
    // Status is the column where the line number breaks off: in " 3A1" the blank is column 1 and
    // the A column 3. Status 0 with line number 0 means that no number was begun, which is no
    // fault.
    const Row rows[] = {{"3A1 5.0", 2, "second column not a digit"},
                        {"31A 5.0", 3, "third column not a digit"},
                        {"X11 5.0", 1, "first column in no class"},
                        {" 3A1 5.0", 3, "indented: one column later"},
                        {"S311 5.0", 0, "a letter S opens no number"},
                        {"*311 5.0", 0, "comment star"},
                        {"E311 5.0", 0, "a letter E"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Parsed p = parse(c, r.text);
        EXPECT_EQ(p.line_number, 0);
        EXPECT_EQ(p.status, r.status);
        EXPECT_EQ(p.v(1), -99.0);
    }
}

TEST_F(CoreTest, DataLineStarEndsNumberAndWordsReadAsYesNo) {
    // The star only separates: 12.5*3 gives the two values 12.5 and 3, neither a product nor a
    // repeat count.
    const Parsed star = parse(c, "311 12.5*3");
    EXPECT_DOUBLE_EQ(star.v(1), 12.5);
    EXPECT_DOUBLE_EQ(star.v(2), 3.0);

    const Parsed words = parse(c, "302 YES NEIN OK,NO 7");
    EXPECT_EQ(words.status, 0);
    EXPECT_DOUBLE_EQ(words.v(1), 1.0);
    EXPECT_DOUBLE_EQ(words.v(2), 0.0);
    EXPECT_DOUBLE_EQ(words.v(3), 1.0);
    EXPECT_DOUBLE_EQ(words.v(4), 0.0);
    EXPECT_DOUBLE_EQ(words.v(5), 7.0);

    // Five letters beginning with YES are no yes word: the line ends there.
    const Parsed five = parse(c, "302 1 YESSS 7");
    EXPECT_DOUBLE_EQ(five.v(1), 1.0);
    // Status 7 is the column of the Y: "302 " takes columns 1 to 4, the 1 column 5 and a blank
    // column 6. The 7 after the word is never read, so value 3 is missing too.
    EXPECT_EQ(five.status, 7);
    EXPECT_EQ(five.v(2), MISSING_VALUE);
    EXPECT_EQ(five.v(3), MISSING_VALUE);
}

TEST_F(CoreTest, DataLineFixedFieldsOfTenColumns) {
    // Fields right-aligned in columns 5-14, 15-24, ..., 55-64; a seventh would start at 65.
    std::string text = "311 ";
    for (const char* f : {"1.0", "", "3.0", "4.0", "5.0", "6.0", "7.0"}) {
        const std::string field(f);
        // Pads on the left to ten columns, so field k starts at column 5 + 10(k - 1). A text
        // longer than ten characters would wrap the unsigned difference and must not be added to
        // the list.
        text += std::string(10 - field.size(), ' ') + field;
    }
    const Parsed p = parse(c, text, PROPERTY_LINE_FORMAT_FIXED);
    EXPECT_DOUBLE_EQ(p.v(1), 1.0);
    EXPECT_EQ(p.v(2), MISSING_VALUE);  // an empty field, the next one still read
    EXPECT_DOUBLE_EQ(p.v(3), 3.0);
    EXPECT_DOUBLE_EQ(p.v(6), 6.0);
    EXPECT_EQ(p.v(7), MISSING_VALUE);  // past the 64 columns of fixed fields

    // A number across a field boundary: "12" ends field 1 (columns 13-14), "34" starts field 2.
    const Parsed cut = parse(c, "311         1234", PROPERTY_LINE_FORMAT_FIXED);
    EXPECT_DOUBLE_EQ(cut.v(1), 12.0);
    // The digits stand at the left of field 2, and the columns after them add no zeros: 34, not
    // 3400000000.
    EXPECT_DOUBLE_EQ(cut.v(2), 34.0);
}

// A deck's property line loses only the field of a token it cannot read; the values after it are
// read where PARSE_DATA_LINE would have ended the line, and every field's text is kept to be named.
TEST(ReadDeckPropertyLine, ABadTokenLosesOnlyItsOwnField) {
    struct Row {
        const char* text;
        int64_t format_word;
        std::vector<double> values;    // values 1.. (M the marker)
        std::vector<int64_t> bad;      // fields not readable
        std::size_t fields;            // fields up to the last given
        const char* why;
    };
    constexpr double M = MISSING_VALUE;
    // Trailing empty fields are not counted: "314 1 * 3,," has three fields, though its fourth
    // value is still checked as missing. A star counts as a field but not as an unreadable one. In
    // the fixed row the tokens end a column short of their field's right edge, so exact alignment
    // is not needed.
    const Row rows[] = {
        {"314 0.653 0.547 0.466 XYZ 0.354 0.315 0.282", PROPERTY_LINE_FORMAT_FREE,
         {0.653, 0.547, 0.466, M, 0.354, 0.315, 0.282}, {4}, 7, "the values after a word are read"},
        {"314 1 1.2.3 3", PROPERTY_LINE_FORMAT_FREE, {1, M, 3}, {2}, 3, "a malformed number is passed over whole"},
        {"314 1 YES NEIN 4", PROPERTY_LINE_FORMAT_FREE, {1, 1, 0, 4}, {}, 4, "yes and no words are values"},
        {"314 1 YESSS 3", PROPERTY_LINE_FORMAT_FREE, {1, M, 3}, {2}, 3, "a five-letter word is no yes word"},
        {"314 1 * 3,,", PROPERTY_LINE_FORMAT_FREE, {1, M, 3, M}, {}, 3, "a star and empty fields are not given"},
        {"314 1 2 3 4 5 6 7 8 9 10 11 12 13 14", PROPERTY_LINE_FORMAT_FREE,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, 14, "fields past the twelfth are counted, not read"},
        {"314       1.5       ABC       2.5", PROPERTY_LINE_FORMAT_FIXED, {1.5, M, 2.5}, {2}, 3,
         "fixed fields: ten columns each"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        FArray<double, 12> v{};
        std::vector<PropertyLineField> fields;
        READ_DECK_PROPERTY_LINE(r.format_word, PropertyLineImage(r.text), ArrayRef<double>(v.data(), 1, 12), fields);
        // Only the listed values are compared, so a row must list a trailing missing value to have
        // it checked, and no more than the twelve that v holds.
        for (std::size_t k = 0; k < r.values.size(); ++k) EXPECT_EQ(v(static_cast<int64_t>(k) + 1), r.values[k]) << k + 1;
        ASSERT_EQ(fields.size(), r.fields);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            // Field numbers in bad count from 1, the vector from 0.
            const bool bad = std::find(r.bad.begin(), r.bad.end(), static_cast<int64_t>(k) + 1) != r.bad.end();
            EXPECT_EQ(fields[k].unreadable, bad) << k + 1 << " " << fields[k].text;
        }
    }
    std::vector<PropertyLineField> fields;
    FArray<double, 12> v{};
    READ_DECK_PROPERTY_LINE(PROPERTY_LINE_FORMAT_FREE, PropertyLineImage("314 1 XYZ/3"),
                            ArrayRef<double>(v.data(), 1, 12), fields);
    // Three fields show that the slash separates too. The assertion also guards the index below,
    // where fields[1] is the second field.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1].text, "XYZ") << "the text names the token without its separator";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
