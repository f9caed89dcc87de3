#include "core/deck/deck_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_q.h"
#include "core/run/capacities.h"

namespace wymo {

namespace {

constexpr int64_t record_key(int64_t item, int64_t letter = 0) { return item * 100 + letter; }

// The records of each section in row order, as item * 100 + letter (A = 1). A 0 marks a row
// that no deck line reaches.
constexpr std::array<int64_t, 9> OPTION_RECORDS{record_key(10), record_key(11), record_key(12),
                                                record_key(13), record_key(14), record_key(15),
                                                record_key(16), record_key(20), record_key(21)};

constexpr std::array<int64_t, 67> geometry_records() {
    std::array<int64_t, 67> k{};
    std::size_t r = 0;
    for (int64_t item = 102; item <= 107; ++item) k[r++] = record_key(item);
    for (int64_t letter = 0; letter <= 26; ++letter) k[r++] = record_key(108, letter);  // 108-108Z
    for (int64_t item = 109; item <= 124; ++item) k[r++] = record_key(item);
    for (int64_t item = 141; item <= 146; ++item) k[r++] = record_key(item);
    k[r++] = record_key(160);
    for (int64_t item = 161; item <= 168; ++item) k[r++] = record_key(item);
    k[r++] = record_key(170);
    // Rows 66 and 67 (records 171 and 172) exist in the array but have no deck line.
    return k;
}
constexpr std::array<int64_t, 67> GEOMETRY_RECORDS = geometry_records();
static_assert(GEOMETRY_RECORDS[33] == record_key(109) && GEOMETRY_RECORDS[55] == record_key(160));
static_assert(GEOMETRY_RECORDS[64] == record_key(170) && GEOMETRY_RECORDS[65] == 0);

constexpr std::array<int64_t, 17> TUBE_SIDE_RECORDS{
    record_key(202), record_key(203), record_key(203, 1), record_key(203, 2), record_key(203, 3),
    record_key(204), record_key(205), record_key(206), record_key(210), record_key(211),
    record_key(220), record_key(221), record_key(230), record_key(240), record_key(241),
    record_key(242), record_key(243)};

constexpr std::array<int64_t, 24> x_side_records() {
    std::array<int64_t, 24> k{};
    std::size_t r = 0;
    k[r++] = record_key(202);
    for (int64_t letter = 0; letter <= 3; ++letter) k[r++] = record_key(203, letter);
    for (int64_t item : {204, 205, 206, 210}) k[r++] = record_key(item);
    for (int64_t item = 250; item <= 262; ++item) k[r++] = record_key(item);
    k[r++] = record_key(265);
    k[r++] = record_key(270);
    return k;
}
constexpr std::array<int64_t, 24> X_SIDE_RECORDS = x_side_records();
static_assert(X_SIDE_RECORDS[27 - X_SIDE_FIRST_ROW] == record_key(250));  // row 27
static_assert(X_SIDE_RECORDS[41 - X_SIDE_FIRST_ROW] == record_key(270));  // row 41

constexpr std::array<int64_t, 49> distribution_records() {
    std::array<int64_t, 49> k{};
    std::size_t r = 0;
    k[r++] = record_key(602);
    for (int64_t letter = 0; letter <= 23; ++letter) k[r++] = record_key(603, letter);  // to 603W
    for (int64_t letter = 0; letter <= 23; ++letter) k[r++] = record_key(604, letter);  // to 604W
    return k;
}
constexpr std::array<int64_t, 49> DISTRIBUTION_RECORDS = distribution_records();
static_assert(DISTRIBUTION_RECORDS[25] == record_key(604));  // row 26

constexpr std::array<int64_t, PERFORMANCE_BLOCK_ROWS> PERFORMANCE_RECORDS{
    record_key(702),    record_key(703),    record_key(710),    record_key(710, 1),
    record_key(710, 2), record_key(710, 3), record_key(710, 4), record_key(710, 5),
    record_key(710, 6), record_key(710, 7)};  // 710 to 710G

template <std::size_t N>
int64_t find_in(const std::array<int64_t, N>& records, int64_t key) {
    for (std::size_t i = 0; i < N; ++i)
        if (records[i] == key) return static_cast<int64_t>(i) + 1;
    return 0;
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

const UnusedFields UNUSED_FIELD_TABLE[UNUSED_FIELD_RUNS] = {
    // options
    {1, 10, 1, 6, 6}, {1, 12, 3, 2, 6},
    // geometry
    {2, 102, 1, 6, 6}, {2, 103, 2, 6, 6}, {2, 104, 3, 5, 6}, {2, 106, 5, 3, 6},
    {2, 112, 37, 5, 6}, {2, 113, 38, 5, 6}, {2, 115, 40, 5, 6}, {2, 117, 42, 5, 6},
    {2, 119, 44, 5, 6}, {2, 142, 51, 6, 6}, {2, 144, 53, 1, 6}, {2, 145, 54, 1, 6},
    {2, 146, 55, 1, 6}, {2, 160, 56, 4, 6}, {2, 163, 59, 1, 6}, {2, 164, 60, 6, 6},
    {2, 170, 65, 6, 6}, {2, 172, 67, 5, 6},
    // process, tube side
    {3, 204, 6, 5, 6}, {3, 205, 7, 5, 6}, {3, 206, 8, 4, 6}, {3, 210, 9, 3, 6},
    {3, 221, 12, 3, 6}, {3, 241, 15, 3, 6}, {3, 243, 17, 4, 6},
    // process, x-side (203C is row 22)
    {3, 203, 22, 3, 6}, {3, 204, 23, 5, 6}, {3, 205, 24, 2, 6}, {3, 206, 25, 4, 6},
    {3, 210, 26, 3, 6}, {3, 252, 29, 1, 6}, {3, 258, 35, 5, 6}, {3, 265, 40, 6, 6},
    // distribution
    {4, 602, 1, 3, 6},
    // performance block 1
    {5, 702, 1, 4, 6},
};

int64_t deck_character_kind(char ch) {
    if (ch >= '1' && ch <= '9') return ch - '0';
    switch (ch) {
        case '0': return 0;
        case 'S': return KIND_START;
        case 'E': return KIND_EXEC;
        case 'C': return KIND_CHANGE;
        case 'F': return KIND_FINISH;
        case ' ': return KIND_BLANK;
        case '*': return KIND_COMMENT;
        default: return KIND_OTHER;
    }
}

int64_t deck_record_row(int64_t section, int64_t item_number, int64_t letter) {
    if (item_number <= 0) return 0;
    const int64_t key = record_key(item_number, letter);
    switch (section) {
        case SECTION_OPTIONS: return find_in(OPTION_RECORDS, key);
        case SECTION_GEOMETRY: return find_in(GEOMETRY_RECORDS, key);
        case SECTION_TUBE_SIDE: return find_in(TUBE_SIDE_RECORDS, key);
        case SECTION_X_SIDE: {
            const int64_t i = find_in(X_SIDE_RECORDS, key);
            return i == 0 ? 0 : X_SIDE_FIRST_ROW - 1 + i;
        }
        case SECTION_DISTRIBUTION: return find_in(DISTRIBUTION_RECORDS, key);
        default: break;
    }
    const int64_t block = section - SECTION_PERFORMANCE;
    if (block < 1 || block > PERFORMANCE_BLOCKS) return 0;
    const int64_t i = find_in(PERFORMANCE_RECORDS, key);
    return i == 0 ? 0 : PERFORMANCE_BLOCK_ROWS * (block - 1) + i;
}

bool deck_record_of_row(int64_t section, int64_t row, int64_t& item_number, int64_t& letter) {
    int64_t key = 0;
    auto at = [&](const auto& records, int64_t r) {
        if (r >= 1 && r <= static_cast<int64_t>(records.size())) key = records[static_cast<std::size_t>(r - 1)];
    };
    switch (section) {
        case SECTION_OPTIONS: at(OPTION_RECORDS, row); break;
        case SECTION_GEOMETRY: at(GEOMETRY_RECORDS, row); break;
        case SECTION_TUBE_SIDE: at(TUBE_SIDE_RECORDS, row); break;
        case SECTION_X_SIDE: at(X_SIDE_RECORDS, row - X_SIDE_FIRST_ROW + 1); break;
        case SECTION_DISTRIBUTION: at(DISTRIBUTION_RECORDS, row); break;
        default: {
            const int64_t block = section - SECTION_PERFORMANCE;
            if (block >= 1 && block <= PERFORMANCE_BLOCKS) at(PERFORMANCE_RECORDS, row - PERFORMANCE_BLOCK_ROWS * (block - 1));
        }
    }
    if (key == 0) return false;
    item_number = key / 100;
    letter = key % 100;
    return true;
}

int64_t deck_read_width(int64_t form_word, const DeckLine& line) {
    return std::min<int64_t>(deck_line_width(form_word) + deck_line_shift(line), DECK_LINE_LENGTH);
}

void EXTRACT_FIELD(int64_t form_word,
                   const DeckLine& line,
                   int64_t start_column,
                   DeckLine& field_text,
                   int64_t& last_column,
                   double& value,
                   int64_t& offending_column) {
    const int64_t width = deck_read_width(form_word, line);
    value = MISSING_VALUE;
    offending_column = 0;
    field_text.fill_blank();
    if (start_column < 1 || start_column > width) {
        last_column = start_column - 1;
        return;
    }
    const int64_t end = form_word == FORM_FIXED ? std::min(start_column + 9, width) : width;
    for (int64_t col = start_column; col <= end; ++col) field_text(col - start_column + 1) = line(col);

    // The mantissa's digits and point are gathered as text and the value is made from them in one
    // conversion, so that 1.5-3 is the double nearest 0.0015 and not a sum of rounded steps.
    std::string mantissa;
    int64_t digits = 0;           // in the mantissa and the exponent: at most 20
    int64_t mantissa_digits = 0;
    bool negative = false;
    bool leading_sign_allowed = true;
    bool point_seen = false;
    bool in_exponent = false;
    bool exponent_sign_allowed = false;  // directly after an E only
    bool exponent_negative = false;
    int64_t exponent = 0;
    bool marked_missing = false;

    last_column = end;
    for (int64_t col = start_column; col <= end; ++col) {
        const char ch = line(col);
        if (marked_missing) {
            if (ch == '*') continue;
            // A ',' or '/' closes the field like any separator; any other character is not part
            // of it and begins the next field.
            last_column = (ch == ',' || ch == '/') ? col : col - 1;
            return;
        }
        bool fault = false;
        if (ch == ' ') {
            if (digits > 0) {
                last_column = col;
                break;
            }
            continue;  // leading blanks, and blanks between a sign and the first digit
        } else if (ch == ',' || ch == '/') {
            last_column = col;
            break;
        } else if (ch == '*') {
            marked_missing = true;
            last_column = col;
            continue;
        } else if (is_digit(ch)) {
            if (digits == 20) {
                fault = true;
            } else {
                ++digits;
                if (in_exponent) {
                    exponent = exponent * 10 + (ch - '0');
                    exponent_sign_allowed = false;
                    // Past these limits the value would leave the range of the old reals.
                    if (exponent > 37 || digits + exponent > 36) fault = true;
                } else {
                    ++mantissa_digits;
                    mantissa += ch;
                    leading_sign_allowed = false;
                }
            }
        } else if (ch == '.') {
            if (in_exponent || point_seen) {
                fault = true;
            } else {
                point_seen = true;
                leading_sign_allowed = false;
                mantissa += ch;
            }
        } else if (ch == '+' || ch == '-') {
            if (in_exponent) {
                if (exponent_sign_allowed) {
                    exponent_negative = ch == '-';
                    exponent_sign_allowed = false;
                } else {
                    fault = true;
                }
            } else if (mantissa_digits > 0) {
                // A sign after a digit starts the exponent: 1.5-3 is 1.5E-3.
                in_exponent = true;
                exponent_negative = ch == '-';
            } else if (leading_sign_allowed) {
                negative = ch == '-';
                leading_sign_allowed = false;
            } else {
                fault = true;
            }
        } else if (ch == 'E') {
            // An exponent needs a mantissa: "E5" alone is no number.
            if (in_exponent || mantissa_digits == 0) {
                fault = true;
            } else {
                in_exponent = true;
                exponent_sign_allowed = true;
            }
        } else {
            fault = true;
        }
        if (fault) {
            value = MISSING_VALUE;
            last_column = col;
            offending_column = col;
            return;
        }
    }
    if (marked_missing || mantissa_digits == 0) return;
    std::string text = (negative ? "-" : "") + mantissa;
    if (in_exponent) text += (exponent_negative ? "e-" : "e") + std::to_string(exponent);
    value = std::strtod(text.c_str(), nullptr);
}

bool deck_number_with_capital_exponent(std::string_view field) {
    const size_t at = field.find_first_of("eDd");
    if (at == std::string_view::npos || field.find_first_of("eDd", at + 1) != std::string_view::npos) return false;
    if (field.size() >= static_cast<size_t>(DECK_LINE_LENGTH)) return false;
    std::string text(field);
    text[at] = 'E';
    const DeckLine line(text);
    DeckLine read{};
    int64_t last = 0, offending = 0;
    double value = MISSING_VALUE;
    EXTRACT_FIELD(FORM_FREE, line, 1, read, last, value, offending);
    // The whole field is the number: nothing stands after it.
    return offending == 0 && IS_GIVEN(value) && text.find_first_not_of(' ', static_cast<size_t>(last)) == std::string::npos;
}

int64_t deck_code_word(std::string_view word, int64_t item_number) {
    struct Word {
        std::string_view text;
        int64_t code;
    };
    static constexpr Word GENERAL[] = {
        {"Y", 1}, {"YES", 1}, {"y", 1}, {"yes", 1}, {"Yes", 1},
        {"N", 2}, {"NO", 2},  {"n", 2}, {"no", 2},  {"No", 2},
        {"S", 1}, {"s", 1},   {"B", 2}, {"b", 2},   {"M", 3}, {"m", 3},
        {"F", 1}, {"f", 1},   {"I", 3}, {"i", 3}};
    static constexpr Word LOUVRE_LINE[] = {  // line 160: louvre types
        {"A", 1}, {"a", 1}, {"C", 3}, {"c", 3}, {"D", 4}, {"d", 4}, {"K", 5}, {"k", 5}};
    static constexpr Word FRAME_LINE[] = {  // line 102: A- or V-frame
        {"A", 1}, {"a", 1}, {"V", 2}, {"v", 2}};
    static constexpr Word OTHER_LINES[] = {
        {"T", 1}, {"t", 1}, {"G", 2}, {"g", 2}, {"D", 3}, {"d", 3},
        {"W", 4}, {"w", 4}, {"X", 5}, {"x", 5}};
    for (const Word& w : GENERAL)
        if (w.text == word) return w.code;
    auto search = [&](const auto& list) -> int64_t {
        for (const Word& w : list)
            if (w.text == word) return w.code;
        return 0;
    };
    if (item_number == 160) return search(LOUVRE_LINE);
    if (item_number == 102) return search(FRAME_LINE);
    return search(OTHER_LINES);
}

int64_t& deck_block_unit_set(Core& c, int64_t k) {
    // JUCONQ(1) is the word itself; JUCONQ(2) to JUCONQ(48) are the block words that follow it.
    if (k == 1) return c.QCNTRL.JUCONQ;
    if (k >= 2 && k <= LAST_INPUT_BLOCK_CODE + 2) return c.QCNTRL.JUNIT(k - 2);
    throw CoreError("deck_block_unit_set", "no block unit set " + std::to_string(k));
}

int64_t deck_integer_part(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.0e18) return INT64_C(9000000000000000000);
    if (v <= -9.0e18) return -INT64_C(9000000000000000000);
    return static_cast<int64_t>(v);
}

int64_t deck_code(double v) { return deck_integer_part(v + 0.00001); }

double deck_field_value(const DeckArrays& d, const DeckWholeField& w) {
    switch (w.section) {
        case SECTION_OPTIONS: return d.DTOP(w.field, w.row);
        case SECTION_GEOMETRY: return d.DTGM(w.field, w.row);
        default: return d.DTPR(w.field, w.row);
    }
}

bool deck_count_not_whole(double v) {
    return IS_GIVEN(v) && std::isfinite(v) && v != std::trunc(v) && std::abs(v) <= 1.0e9;
}

double deck_nearest_whole(double v) {
    return static_cast<double>(deck_integer_part(v >= 0.0 ? v + 0.5 : v - 0.5));
}

void take_lines_per_page(Core& c, double lines_item) {
    const int64_t lines = deck_code(lines_item);
    if (lines >= 30 && lines <= 120) c.QDVICE.MLNMXQ = std::min<int64_t>(lines, 85);
}

}  // namespace wymo
