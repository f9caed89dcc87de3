#pragma once
// Grids of text cells, 80 to a row, as the text screen and the report pages hold them: the
// line-character test and the join classes of line characters, the bounds and display text of
// a field, and the small routines on page bodies, placeholder runs, option brackets and value
// lists that the screen fields and the report pages share. A cell is row x 80 + column.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wymo {

inline constexpr int32_t GRID_COLUMNS = 80;
inline constexpr int32_t CONTROL_COLUMN = 79;
inline constexpr int32_t SCREEN_ROWS = 25;
inline constexpr int32_t SCREEN_CELLS = 2000;
inline constexpr int32_t PAGE_CELLS = 1920;   // rows 0 to 23 of a screen page
inline constexpr char VALUE_END = '\x03';     // ends each value of a value list
inline constexpr char LIST_END = '\x19';      // ends a value list
inline constexpr char GRAVE = '`';            // placeholder shown as '#', its value centred
inline constexpr int32_t NO_JOIN = -99;

// A grid of text rows T and mark rows M of 80 cells a row; cells of rows at or past `rows` read
// as blanks. Marks may be absent (no marks anywhere).
struct TextGrid {
    const char* text = nullptr;
    const char* marks = nullptr;
    int32_t rows = 0;
    bool chinese = false;  // box characters are text, not lines

    int32_t cells() const { return rows * GRID_COLUMNS; }
    char t(int32_t k) const { return k >= 0 && k < cells() ? text[k] : ' '; }
    char m(int32_t k) const { return marks != nullptr && k >= 0 && k < cells() ? marks[k] : ' '; }
};

// 1 when the character at cell k is drawn as a line, not as text.
int32_t print_line_join(const TextGrid& g, int32_t k);
// The join class of cell k along its row and down its column: -1 a line starts at the cell's
// centre, 0 a line runs through it, 1 a line ends at its centre, NO_JOIN no line.
int32_t line_join_horizontal(const TextGrid& g, int32_t k);
int32_t line_join_vertical(const TextGrid& g, int32_t k);
// A '=' at cell k with another '=' in the same column one or two rows above or below.
bool is_value_column(const TextGrid& g, int32_t k);

int32_t field_start(const TextGrid& g, int32_t c);
int32_t field_end(const TextGrid& g, int32_t c);
// The text of the field at cell c, starting no earlier than the lower bound cell b.
std::string cell_display_text(const TextGrid& g, int32_t c, int32_t b);

// ---- Page bodies, placeholder runs and value lists ----

inline bool is_placeholder(char ch) { return ch == '#' || ch == '@'; }

// From inside a run: the first cell after it; from outside: the first cell of the next run
// (the walk wraps from cell 1678 to 0); -1 when there is none.
int32_t next_placeholder_boundary(int32_t cell, std::string_view body);
// The first cell of the run holding the cell, or of the run before it when the cell is a run's
// first cell or outside runs (the walk wraps from 0 to 1679); -1 when there is none.
int32_t previous_placeholder_boundary(int32_t cell, std::string_view body);
// The length of the n-th placeholder run and its first cell; 0 when there are fewer than n.
int32_t nth_placeholder(int32_t n, std::string_view body, int32_t& first);
// Puts the values of the list into the placeholder runs of the text in turn (each cut to its
// run). 0 when the list ran out, else one more than the first cell after the last run filled.
int32_t substitute_placeholders(std::string_view body, std::span<char> text, std::string_view values);

// The length of the option in double square brackets around the cell (brackets included), with
// its run number (letter - 64) and word; 0 when the cell lies in none.
int32_t find_bracket_field(int32_t cell, std::string_view text, int32_t& run, std::string& word);
// The 1-based index of the first word whose first n characters are the text's; 0 for none.
int32_t find_in_word_list(std::string_view text, std::span<const std::string_view> words, int32_t n);

int32_t blank_nuls(std::span<char> buffer);
void trim_blanks(std::string& text);
int32_t squeeze_blanks(std::string& text);
void upper_char(char& ch);

// The words of a command line, at most 19, empty pieces skipped; the count is one more than the
// number of words (0 for an empty text).
int32_t split_command_words(std::string_view text, std::array<std::string, 20>& words);

}  // namespace wymo
