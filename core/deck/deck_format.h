#pragma once
// The line-numbered input deck: line kinds and columns, the number and code-word rules of a value
// field, the records of each block with their rows in the deck arrays, the fields that carry no
// input, and the texts a deck fills. The reader (deck_reader.h) reads a deck by these rules.
//
// Columns count from 1. When column 1 of a line is blank the whole layout of that line moves one
// column to the right (the shift s below is then 1), except the heading text of a block header,
// which always sits in columns 12-64. Lines are read with 80 columns up to the START line and
// with 64 after it (a shifted line with one more, so its last field moves whole); columns past
// the width read as blank.
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/deck/deck_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t DECK_LINE_LENGTH = 80;
using DeckLine = FixedText<DECK_LINE_LENGTH>;
inline constexpr int64_t DECK_VALUES = 6;  // value fields of an item line
using DeckValues = FArray<double, DECK_VALUES>;

// The line width of a form word: the word held between 64 and 80.
constexpr int64_t deck_line_width(int64_t form_word) {
    return form_word < 64 ? 64 : (form_word > 80 ? 80 : form_word);
}

// The columns read of a line: the width of the form word, one more for a line shifted by a
// leading blank (at most 80), so that the shift moves the last field whole and does not cut
// its last digit.
int64_t deck_read_width(int64_t form_word, const DeckLine& line);

// The deck-format messages (MSG_DECK_... in data/message_names.h) beside the reader's fatal ones
// (1, 3, 4, 6-11) and messages 2 and 5 are warnings, each recorded for the line it concerns with
// four integers: the line's number, its letter (0-26), a character or field of it (0 none), and
// its place in the deck file.

// Line kinds, from the character in column 1+s: digits 0-9 give the first digit of an item line.
inline constexpr int64_t KIND_OTHER = -1;  // any other character: ignored without notice
inline constexpr int64_t KIND_START = 11;
inline constexpr int64_t KIND_EXEC = 12;
inline constexpr int64_t KIND_CHANGE = 13;
inline constexpr int64_t KIND_FINISH = 14;
inline constexpr int64_t KIND_BLANK = 15;    // columns 1 and 2 blank
inline constexpr int64_t KIND_COMMENT = 16;  // '*'

// The shift of a line: 1 when column 1 is blank.
constexpr int64_t deck_line_shift(const DeckLine& line) { return line(1) == ' ' ? 1 : 0; }
// The kind of a character of the lead columns: 0-9 for a digit, 11-16 for S E C F blank *,
// KIND_OTHER for anything else (lower case letters included).
int64_t deck_character_kind(char ch);

// Reads one value field by the number rules of the deck. The field starts at start_column and
// ends at the read width (deck_read_width) in free form, or 9 columns later (at most the width) in fixed form;
// field_text receives its columns. On return:
//   value            the number; the missing marker when the field holds no digit, is marked
//                    missing with '*', or is in error;
//   last_column      the last column read: the ',' '/' or blank that ended the number, the last
//                    '*' of a missing mark, the offending column of a field in error, or the end
//                    of the field;
//   offending_column the column of the first character the rules do not allow, 0 when none.
// A field that starts beyond the width gives the missing marker and reads nothing.
void EXTRACT_FIELD(int64_t form_word,          // in: FORM_BEFORE_START, FORM_FREE or FORM_FIXED
                   const DeckLine& line,       // in
                   int64_t start_column,       // in
                   DeckLine& field_text,       // out: the field's columns, blank-padded
                   int64_t& last_column,       // out
                   double& value,              // out
                   int64_t& offending_column);  // out

// Whether a field the number rules refuse reads as a number once its one exponent letter, a
// lower-case e or a D or d, is written E as the rules have it ("1e-06", "1.0D-06"): the refusal
// stands, and the host names the spelling the rules read.
bool deck_number_with_capital_exponent(std::string_view field);

// The code of a word (at most three characters) read in place of a number on the given line:
// YES/NO words 1/2, S B M 1 2 3, F I 1 3, and by line: on 160 A C D K 1 3 4 5, on 102 A V 1 2,
// on any other line T G D W X 1-5. 0 when the word is none of them.
int64_t deck_code_word(std::string_view word, int64_t item_number);

// Sections of the record lookup: the deck array and the rows a record is looked for in.
inline constexpr int64_t SECTION_OPTIONS = 1;       // DTOP rows 1-9
inline constexpr int64_t SECTION_GEOMETRY = 2;      // DTGM rows 1-67
inline constexpr int64_t SECTION_TUBE_SIDE = 3;     // DTPR rows 1-17
inline constexpr int64_t SECTION_X_SIDE = 4;        // DTPR rows 18-41
inline constexpr int64_t SECTION_DISTRIBUTION = 5;  // DTDS rows 1-49
inline constexpr int64_t SECTION_PERFORMANCE = 5;   // + n: DTPF block n (1-20), rows 10(n-1)+1..
inline constexpr int64_t PERFORMANCE_BLOCKS = 20;
inline constexpr int64_t PERFORMANCE_BLOCK_ROWS = 10;
inline constexpr int64_t X_SIDE_FIRST_ROW = 18;

// The row of record (item number, letter 0-26) in its section's deck array, 0 when the section
// has no such record.
int64_t deck_record_row(int64_t section, int64_t item_number, int64_t letter);

// The record (item number, letter 0-26) whose line fills a row of a section's deck array; false
// for a row that no deck line reaches. The inverse of deck_record_row.
bool deck_record_of_row(int64_t section, int64_t row, int64_t& item_number, int64_t& letter);

// A run of fields that carry no input: the reader flags them 5 at every START line.
struct UnusedFields {
    int64_t array;   // 1 DTOP, 2 DTGM, 3 DTPR, 4 DTDS, 5 DTPF
    int64_t record;  // the deck record, for reading the table
    int64_t row;
    int64_t first_field;
    int64_t last_field;
};
inline constexpr int64_t UNUSED_FIELD_RUNS = 37;
extern const UnusedFields UNUSED_FIELD_TABLE[UNUSED_FIELD_RUNS];

// Deck material codes 1-48 to material numbers.
inline constexpr FArray<int64_t, 48> DECK_MATERIAL_INDEX{
    41,  1,  6, 26, 36, 37, 29, 31, 42, 24,  // codes  1-10
     2, 43,  4,  5, 44, 61, 45, 13, 46, 47,  // codes 11-20
     8, 48, 49, 10, 50, 51, 11, 52,  0,  0,  // codes 21-30
    14, 16, 17, 53, 18, 19, 20, 21, 54, 55,  // codes 31-40
    28, 25, 56, 33, 57, 12, 58,  0};         // codes 41-48
static_assert(DECK_MATERIAL_INDEX(2) == 1 && DECK_MATERIAL_INDEX(16) == 61);

// The unit set of deck block k as QCNTRL keeps it: 2 options, 3 geometry, 4 tube side,
// 5 x-side, 48 distribution (1 SI, 2 British, 3 Metric; 0 pure SI).
int64_t& deck_block_unit_set(Core& c, int64_t k);
inline constexpr int64_t UNITS_OPTIONS = 2;
inline constexpr int64_t UNITS_GEOMETRY = 3;
inline constexpr int64_t UNITS_TUBE_SIDE = 4;
inline constexpr int64_t UNITS_X_SIDE = 5;
inline constexpr int64_t UNITS_DISTRIBUTION = 48;

// The integer part of a real, truncated toward zero; values beyond the integer range are held
// at its ends, so that no deck value can make the conversion undefined.
int64_t deck_integer_part(double v);

// The code or count a deck value stands for: the integer part of the value + 0.00001, held at
// the ends of the integer range as deck_integer_part does (a NaN is 0). Every code the older road
// takes from the deck goes through this one conversion.
int64_t deck_code(double v);

// The value of a whole-number field in the deck arrays.
double deck_field_value(const DeckArrays& d, const DeckWholeField& w);

// True for a given, finite value of a count or code that is not a whole number (and not so large
// that it could not be one): the value the input check takes to the nearest whole number.
bool deck_count_not_whole(double v);

// The nearest whole number of a count or code, halves away from zero, as the input check takes it.
double deck_nearest_whole(double v);

// The page length of the line-printer report that item 010.4 asks for: from 30 to 120 lines it
// sets QDVICE.MLNMXQ, held to at most 85; any other value leaves the page length as it is.
void take_lines_per_page(Core& c, double lines_item);

}  // namespace wymo
