// The deck's line rules on single lines: number forms, code words, field boundaries in free and
// fixed form, line kinds with the column shift, and where each record lives in the deck arrays.
// Expected values are the deck rules worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "core/base/missing.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/input/deck_reader.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Follows a single deck line from its text to its kind, item number, letter and values, and then
// to the array row its record belongs in. Most cases go through parse, which runs the line parser
// on a fresh line, and expect_values, which compares all the value fields. Where the offending
// column or the bare code matters, the tests call EXTRACT_FIELD or deck_code_word directly. M
// marks a missing field in the expected lists, while results are asked through IS_GIVEN.
constexpr double M = MISSING_VALUE;

// The six values of one item line as the reader parses it after the START line.
DeckValues parse(const std::string& text, int64_t form = FORM_FREE, ParsedDeckLine* out = nullptr) {
    ParsedDeckLine p;
    p.line = text;
    FinIdentityTexts ids;
    PARSE_DECK_LINE(nullptr, form, p, ids);
    // The whole parsed line is handed out on request, for tests that need its kind, item number
    // and letter as well as its values.
    if (out != nullptr) *out = p;
    return p.values;
}

void expect_values(const DeckValues& got, std::initializer_list<double> want) {
    int64_t k = 1;
    for (double w : want) {
        // The expected list holds M itself, so plain equality finds it.
        if (w == M)
            EXPECT_EQ(IS_GIVEN(got(k)), 0) << "field " << k << " holds " << got(k);
        else
            EXPECT_DOUBLE_EQ(got(k), w) << "field " << k;
        ++k;
    }
    // Fields beyond the end of the list must be missing, so a short list still makes a claim about
    // every field: {1, 2} also says that nothing was read into fields 3 to 6.
    for (; k <= DECK_VALUES; ++k) EXPECT_EQ(IS_GIVEN(got(k)), 0) << "field " << k << " should be missing";
}

TEST(DeckNumbers, FormsOfOneField) {
    struct Row {
        const char* field;
        double value;  // M: missing
        bool error;    // the field has an offending column
        const char* why;
    };
    // The limit of 36 counts the exponent's own digits too: 1E33 has the digits 1, 3 and 3, and 3
    // + 33 = 36 just passes, while 1E34 comes to 37.
    const Row rows[] = {
        {"1.5-3", 0.0015, false, "a sign after a digit starts the exponent"},
        {"2+3", 2000.0, false, "a plus sign after a digit as well"},
        {"-.5", -0.5, false, "leading sign and point without a leading zero"},
        {"+ 5", 5.0, false, "blanks between the sign and the first digit are skipped"},
        {"1.5E+2", 150.0, false, "E with a signed exponent"},
        {"1.5E-2", 0.015, false, ""},
        {"1.E2", 100.0, false, "point then exponent"},
        {"12345678901234567890", 12345678901234567890.0, false, "20 digits is the most"},
        {"123456789012345678901", M, true, "21 digits"},
        {"1E33", 1e33, false, "3 digits + exponent 33 = 36, the limit"},
        {"1E34", M, true, "3 digits + exponent 34 exceeds 36"},
        {"1E38", M, true, "exponent above 37"},
        {"--1", M, true, "a second sign before the first digit"},
        {"1.2.3", M, true, "a second point"},
        {"1E2.5", M, true, "a point in the exponent"},
        {"1E2E3", M, true, "a second E"},
        {"1E-3-2", M, true, "a sign after the exponent's digits"},
        {"1D3", M, true, "D is not an exponent letter"},
        {"E5", M, true, "an exponent without a mantissa"},
        {"-", M, false, "a sign alone has no digit"},
        {"*", M, false, "the missing mark"},
        {"", M, false, "nothing at all"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + ": " + r.why);
        // The item number and a blank fill columns 1 to 4, so the field under test starts at
        // column 5, the start column passed to EXTRACT_FIELD.
        DeckLine line(std::string("105 ") + r.field);
        DeckLine text;
        int64_t last = 0, offending = 0;
        double value = 0;
        EXTRACT_FIELD(FORM_FREE, line, 5, text, last, value, offending);
        if (r.value == M)
            EXPECT_EQ(IS_GIVEN(value), 0) << value;
        else
            EXPECT_DOUBLE_EQ(value, r.value);
        // A missing value alone does not tell an error: "*" and "-" are missing without an
        // offending column, "1D3" is missing with one. The two results are therefore checked
        // separately.
        EXPECT_EQ(offending > 0, r.error) << "offending column " << offending;
    }
}

// How fields follow one another in free form, and where a field in error leaves the next one.
TEST(DeckNumbers, FreeFormFieldSequence) {
    struct Row {
        const char* line;
        // The list does not own its numbers. Written in braces inside the initialiser of rows,
        // they live as long as rows does; a Row copied in from a temporary would be left pointing
        // at numbers already gone.
        std::initializer_list<double> values;
        const char* why;
    };
    // In the YESSS row the first 1 is the code of YES and the second is the code of the left-over
    // S, which is also 1. The row thus shows one word filling two fields and moving the 3 on to
    // the third.
    const Row rows[] = {
        {"105 1,,3", {1, M, 3}, "an empty field between commas is missing"},
        {"105 1/2", {1, 2}, "a slash separates like a comma"},
        {"105 1 2  3", {1, 2, 3}, "a blank after a digit ends a value"},
        {"105 *5 6", {M, 5, 6}, "a digit after the missing mark starts the next field"},
        {"105 *,5", {M, 5}, "a comma after the mark closes that field only"},
        {"105 --1 7", {M, 7}, "a field in error ends after its word"},
        {"105 1.5-3 -.5 2+3", {0.0015, -0.5, 2000}, ""},
        {"105 YESSS 3", {1, 1, 3}, "a field in error ends after the word's first three letters and the "
                                   "next one; the rest, S, is the next field"},
        {"105 1 2 3 4 5 6 7", {1, 2, 3, 4, 5, 6}, "a seventh value is not read"},
        {" 105 1 2", {1, 2}, "column 1 blank shifts the line one column"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.line) + " " + r.why);
        expect_values(parse(r.line), r.values);
    }
}

// A TAB is no separator: it puts its field in error, and the field ends at the character after
// the word of up to three characters that starts at the TAB (stopped by a blank, ',' or '/'). Each
// line worked by hand, columns counted from the item number in column 1.
TEST(DeckNumbers, FreeFormTabBeforeAValue) {
    struct Row {
        const char* line;
        std::initializer_list<double> values;
        const char* why;
    };
    // The character that ends the field is used up with it. A blank or comma there costs nothing,
    // but a digit is lost, like the 9 of 6096. A short value after a TAB thus disappears whole,
    // while a longer one leaves a tail that is read as a field of its own and moves the later
    // values along.
    const Row rows[] = {
        {"105 1 \t2 3", {1, M, 3}, "word TAB 2 stopped by the blank in column 9; field 3 starts at 10"},
        {"105 1,\t2,3", {1, M, 3}, "the same word stopped by a comma"},
        {"105 1 \t6096 7", {1, M, 6, 7}, "word TAB 6 0 (columns 7-9) and the 9 after it end field 2; "
                                       "field 3 reads the last 6, and 7 stays the fourth field"},
        {"105 1\t25.4 7", {M, 4, 7}, "the TAB right after 1 puts field 1 in error; word TAB 2 5 and "
                                     "the point end it; field 2 reads the 4"},
        {"105 \t12345 6", {M, 45, 6}, "word TAB 1 2 and the 3 after it end field 1; field 2 reads 45"},
        {"105 \tY 2", {M, 2}, "a word with a TAB in it is no code word"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.line) + ": " + r.why);
        expect_values(parse(r.line), r.values);
    }
}

TEST(DeckNumbers, FixedFormFieldBoundaries) {
    // The item number and 56 blanks fill 59 columns, which puts the first digit in column 60. The
    // string has to outlive rows, which keeps only the pointer from c_str().
    const std::string field6 = "105" + std::string(56, ' ') + "1234567";  // digits in columns 60-66
    struct Row {
        const char* line;
        std::initializer_list<double> values;
        const char* why;
    };
    // Fields are ten columns wide from column 5, so field n ends at column 4 + 10n: 14 for the
    // first and 64 for the sixth. In "105 1.5 2.5" both numbers lie in columns 5 to 14, so the
    // second is dropped and does not become field 2.
    const Row rows[] = {
        {"105        1.5       2.5         *         4", {1.5, 2.5, M, 4}, "right-justified fields"},
        {"105 1.5 2.5", {1.5}, "a blank ends the value; the rest of the ten columns is not read"},
        {"105 123456789012", {1234567890, 12}, "a number is cut at the boundary, the rest starts field 2"},
        {field6.c_str(), {M, M, M, M, M, 12345}, "field 6 is cut at column 64"},
        {" 105       1.5", {1.5}, "the shift moves the fields as well"},
        {" 105         1         2         3         4         5        66", {1, 2, 3, 4, 5, 66},
         "the shift moves the last field whole, past column 64"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.line) + " " + r.why);
        expect_values(parse(r.line, FORM_FIXED), r.values);
    }
}

TEST(DeckCodeWords, WordsByLine) {
    struct Row {
        const char* word;
        int64_t line;
        int64_t code;  // 0: no code, the field stays missing
    };
    const Row rows[] = {
        {"YES", 220, 1}, {"Yes", 220, 1}, {"Y", 220, 1}, {"yes", 220, 1}, {"No", 220, 2}, {"NO", 220, 2},
        {"nO", 220, 0},  {"yES", 220, 0}, {"S", 220, 1}, {"B", 220, 2},   {"M", 220, 3},  {"F", 220, 1},
        {"I", 220, 3},   {"T", 220, 1},   {"G", 220, 2}, {"D", 220, 3},   {"W", 220, 4},  {"x", 220, 5},
        {"A", 220, 0},
        // line 160: louvre types; B keeps its general code
        {"T", 160, 0},   {"A", 160, 1},   {"B", 160, 2}, {"C", 160, 3},   {"d", 160, 4},  {"K", 160, 5},
        // line 102: A- or V-frame
        {"T", 102, 0},   {"a", 102, 1},   {"V", 102, 2}, {"B", 102, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.word) + " on line " + std::to_string(r.line));
        EXPECT_EQ(deck_code_word(r.word, r.line), r.code);
        // The same word as a field of that line.
        const DeckValues v = parse(std::to_string(r.line) + " " + r.word + " 9");
        if (r.code == 0)
            EXPECT_EQ(IS_GIVEN(v(1)), 0);
        else
            EXPECT_DOUBLE_EQ(v(1), static_cast<double>(r.code));
        // The 9 behind the word must land in field 2, which shows that a word takes up exactly one
        // field even when it has no code.
        EXPECT_DOUBLE_EQ(v(2), 9.0);
    }
    // A digit followed by a letter is read as the letter's word.
    expect_values(parse("160 1K 2"), {5, 2});
}

TEST(DeckLines, KindItemAndLetter) {
    struct Row {
        const char* line;
        int64_t kind;
        int64_t item;
        int64_t letter;
        const char* why;
    };
    // An item line's kind is its first digit, 1 for 108 and 2 for 204, and 2A4 keeps kind 2
    // although no item number can be read from it. Letters count from A = 1 to Z = 26, and 0
    // stands for no letter.
    const Row rows[] = {
        {"204A 1", 2, 204, 1, "item line with a letter"},
        {"108Z", 1, 108, 26, "last letter"},
        {" 204A 1", 2, 204, 1, "one leading blank: the same line shifted"},
        {"204a 1", 2, 204, 0, "a lower-case letter counts as no letter"},
        {"2A4 1", 2, 0, 0, "a letter among the digits: no item number"},
        {"  204 1", KIND_BLANK, 0, 0, "two leading blanks: a blank line"},
        {"START WYMO6", KIND_START, 0, 0, ""},
        {" EXEC", KIND_EXEC, 0, 0, ""},
        {"CHANGE", KIND_CHANGE, 0, 0, ""},
        {"FINISH", KIND_FINISH, 0, 0, ""},
        {"* a comment", KIND_COMMENT, 0, 0, ""},
        {"start", KIND_OTHER, 0, 0, "lower case is no control word"},
        {"#204", KIND_OTHER, 0, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.line) + " " + r.why);
        ParsedDeckLine p;
        parse(r.line, FORM_FREE, &p);
        EXPECT_EQ(p.kind, r.kind);
        EXPECT_EQ(p.item_number, r.item);
        EXPECT_EQ(p.letter, r.letter);
    }
}

TEST(DeckRecords, RowsOfRecords) {
    struct Row {
        int64_t section, item, letter, row;
    };
    // Row 0 means that the record has no place. A letter counts on from the record's own row: 108
    // is row 7, 108 with letter 26 is row 33, and 109 follows at 34. The X side carries on at row
    // 18 after the tube side's 17. Each performance section takes ten rows, so the twentieth
    // starts at 19 x 10 + 1 = 191, and a twenty-first has none.
    const Row rows[] = {
        {SECTION_OPTIONS, 10, 0, 1},       {SECTION_OPTIONS, 21, 0, 9},
        {SECTION_OPTIONS, 17, 0, 0},       {SECTION_GEOMETRY, 108, 0, 7},
        {SECTION_GEOMETRY, 108, 26, 33},   {SECTION_GEOMETRY, 109, 0, 34},
        {SECTION_GEOMETRY, 141, 0, 50},    {SECTION_GEOMETRY, 160, 0, 56},
        {SECTION_GEOMETRY, 170, 0, 65},    {SECTION_GEOMETRY, 171, 0, 0},
        {SECTION_GEOMETRY, 125, 0, 0},     {SECTION_TUBE_SIDE, 203, 3, 5},
        {SECTION_TUBE_SIDE, 243, 0, 17},   {SECTION_TUBE_SIDE, 250, 0, 0},
        {SECTION_X_SIDE, 202, 0, 18},      {SECTION_X_SIDE, 250, 0, 27},
        {SECTION_X_SIDE, 258, 0, 35},      {SECTION_X_SIDE, 270, 0, 41},
        {SECTION_X_SIDE, 211, 0, 0},       {SECTION_DISTRIBUTION, 603, 23, 25},
        {SECTION_DISTRIBUTION, 604, 23, 49}, {SECTION_DISTRIBUTION, 605, 0, 0},
        {SECTION_PERFORMANCE + 1, 702, 0, 1}, {SECTION_PERFORMANCE + 2, 710, 7, 20},
        {SECTION_PERFORMANCE + 20, 702, 0, 191}, {SECTION_PERFORMANCE + 21, 702, 0, 0},
        {SECTION_PERFORMANCE + 1, 710, 8, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.section) + ": " + std::to_string(r.item) + "/" + std::to_string(r.letter));
        EXPECT_EQ(deck_record_row(r.section, r.item, r.letter), r.row);
    }
}

// Every run of unused fields names its record's own row, so a shifted row cannot flag a field
// that carries input.
TEST(DeckRecords, UnusedFieldsSitInTheirRecordsRows) {
    for (const UnusedFields& u : UNUSED_FIELD_TABLE) {
        SCOPED_TRACE(u.record);
        int64_t row = 0;
        // The array number selects the section to ask for the row. Array 3 holds both the tube
        // side and the X side, which are told apart by X_SIDE_FIRST_ROW.
        switch (u.array) {
            case 1: row = deck_record_row(SECTION_OPTIONS, u.record, 0); break;
            // The row of record 172 is written out here and not asked from deck_record_row, so it
            // has to be changed by hand if the geometry rows move.
            case 2: row = u.record == 172 ? 67 : deck_record_row(SECTION_GEOMETRY, u.record, 0); break;
            case 3:
                // Row 22 is the one X-side row looked up with a letter, 3; the row number itself
                // decides this, so the 22 must follow any shift of the rows.
                row = u.row >= X_SIDE_FIRST_ROW ? deck_record_row(SECTION_X_SIDE, u.record, u.row == 22 ? 3 : 0)
                                                : deck_record_row(SECTION_TUBE_SIDE, u.record, 0);
                break;
            case 4: row = deck_record_row(SECTION_DISTRIBUTION, u.record, 0); break;
            // Performance records are looked up in the first such section only, so the table's
            // rows are those of that section.
            default: row = deck_record_row(SECTION_PERFORMANCE + 1, u.record, 0);
        }
        EXPECT_EQ(row, u.row);
        // The run must be in order and lie within the six fields of a line; a run of one field has
        // first and last equal.
        EXPECT_LE(1, u.first_field);
        EXPECT_LE(u.first_field, u.last_field);
        EXPECT_LE(u.last_field, 6);
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
