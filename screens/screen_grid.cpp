// Cell grids of the text screen and the report pages: lines, fields, placeholder runs, options
// and value lists.
#include "screens/screen_grid.h"

#include <algorithm>
#include <cctype>

namespace wymo {

namespace {

// The walks count cells from 0, so this one covers 1679 cells and the backward one 1680. Cells
// past the end of a shorter body count as no placeholder.
constexpr int32_t RUN_WALK_LAST = 1678;      // the forward walk over runs wraps here
constexpr int32_t RUN_WALK_BACK_LAST = 1679;  // and the backward walk here
constexpr std::size_t OPTION_LIMIT = 80;
constexpr std::size_t COMMAND_COPY_LIMIT = 255;
// The size of the word array. Slot 0 is left unfilled, so at most 19 words fit.
constexpr int32_t COMMAND_WORDS_LIMIT = 20;

unsigned char byte(char ch) { return static_cast<unsigned char>(ch); }
bool is_dash_or_bar(char ch) { return ch == '-' || ch == '|'; }
// The first cell of the row holding k, for k of 0 or more: 165 - 165 % 80 = 160.
int32_t row_start(int32_t k) { return k - k % GRID_COLUMNS; }
bool placeholder_at(std::string_view body, int32_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < body.size() && is_placeholder(body[static_cast<std::size_t>(k)]);
}
// Reads as a blank outside the text, so the bracket tests may look one cell past its end.
char at(std::string_view s, int32_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < s.size() ? s[static_cast<std::size_t>(k)] : ' ';
}

}  // namespace

int32_t print_line_join(const TextGrid& g, int32_t k) {
    const char p = g.t(k);
    // A hyphen counts as a line when a '-' or '|' stands beside it; alone, as between two words,
    // it stays text.
    if (p == '-') return is_dash_or_bar(g.t(k + 1)) || (k > 0 && is_dash_or_bar(g.t(k - 1))) ? 1 : 0;
    if (p == '|') return 1;
    // For Chinese text the test ends here: '-' and '|' can still be lines, but the bytes from 0xB3
    // up are characters.
    if (g.chinese) return 0;
    const unsigned char b = byte(p);
    if (b == 0) return 1;
    return (b >= 0xB3 && b <= 0xD3) || b == 0xD5 || b == 0xD6 || b == 0xD9 || b == 0xDA ? 1 : 0;
}

// Both neighbours decide where the line meets the cell. "|--|" between blanks gives -1, 0, 0, 1,
// which render_box_lines draws from the centre of the first bar to the centre of the last.
int32_t line_join_horizontal(const TextGrid& g, int32_t k) {
    const char p = g.t(k);
    // Column 0 has no left neighbour; cell k - 1 would be the end of the row above.
    const char l = k % GRID_COLUMNS == 0 ? ' ' : g.t(k - 1);
    const char r = g.t(k + 1);
    if (p == '|') {
        if (r == '-') return -1;
        if (l == '-') return 1;
        return NO_JOIN;
    }
    if (p == '-') {
        const bool lx = is_dash_or_bar(l), rx = is_dash_or_bar(r);
        if (lx && rx) return 0;
        if (lx) return 1;
        if (rx) return -1;
        return NO_JOIN;
    }
    if (g.chinese) return NO_JOIN;
    switch (byte(p)) {
        // These characters have an arm to the left but none to the right; the next cases are the
        // reverse, and the last have both.
        case 0xB4: case 0xBF: case 0xD9: return 1;
        case 0xC0: case 0xC3: case 0xDA: return -1;
        case 0xC1: case 0xC2: case 0xC4: case 0xC5: return 0;
        default: return NO_JOIN;
    }
}

int32_t line_join_vertical(const TextGrid& g, int32_t k) {
    const char p = g.t(k);
    if (p == '|' || p == '-') {
        const char u = k < GRID_COLUMNS ? ' ' : g.t(k - GRID_COLUMNS);
        const char d = g.t(k + GRID_COLUMNS);
        const char l = k % GRID_COLUMNS == 0 ? ' ' : g.t(k - 1);
        const char r = g.t(k + 1);
        const bool beside = l == '-' || r == '-';
        // Tested before the side neighbours, so a bar with a branch to one side still runs
        // through, and a '-' with bars above and below joins them.
        if (u == '|' && d == '|') return 0;
        if (beside && u == '|') return 1;
        if (beside && d == '|') return -1;
        // A bar that forms no corner is a piece of a vertical line even when it stands alone; a
        // '-' that forms none has no vertical part.
        return p == '|' ? 0 : NO_JOIN;
    }
    if (g.chinese) return NO_JOIN;
    switch (byte(p)) {
        case 0xB3: case 0xB4: case 0xC3: case 0xC5: return 0;
        case 0xBF: case 0xC2: case 0xDA: return -1;
        case 0xC0: case 0xC1: case 0xD9: return 1;
        default: return NO_JOIN;
    }
}

// Tells a '=' that should be aligned with others from one inside running text. A second '='
// exactly 80 or 160 cells away, inside the grid, is enough.
bool is_value_column(const TextGrid& g, int32_t k) {
    if (g.t(k) != '=') return false;
    for (int32_t d : {-2 * GRID_COLUMNS, -GRID_COLUMNS, GRID_COLUMNS, 2 * GRID_COLUMNS})
        if (k + d >= 0 && k + d < g.cells() && g.t(k + d) == '=') return true;
    return false;
}

// Walks left from c to the row's start and stops at whatever can't belong to the field. With "
// Name John" and c on the final 'n' (column 10), the single blank is passed and the two blanks in
// front stop the walk, so the result is column 2.
int32_t field_start(const TextGrid& g, int32_t c) {
    const int32_t r0 = row_start(c);
    const bool at_equals = g.t(c) == '=';
    int32_t start = c, last_blank = -1;
    for (int32_t k = c - 1; k >= r0; --k) {
        const char t = g.t(k);
        if (print_line_join(g, k)) { start = k + 1; break; }
        if (g.m(k) == '}') { start = k + 1; break; }
        // The field on the left grows to the right, so the words up to the leftmost blank passed
        // belong to it. With no blank passed the field shrinks to c itself.
        if (g.m(k) == '{' || g.m(k) == '~') { start = (last_blank >= 0 ? last_blank : c - 1) + 1; break; }
        if (t == ' ' && g.t(k - 1) == ' ') { start = k + 1; break; }
        if (t == '.' && g.t(k - 1) == '.') { start = k + 1; break; }
        if (t == ' ') {
            // Before a '=' the second single blank ends the label: "Net sum =" keeps "sum =".
            if (at_equals && last_blank >= 0) { start = k + 1; break; }
            last_blank = k;
            if (k == r0) start = k + 1;
            continue;
        }
        if (t == '=') { start = k + 1; break; }
        if (k == r0) { start = last_blank >= 0 ? last_blank + 1 : k; break; }
        // An operator to the left means the '=' closes a formula, so the field is the '=' alone.
        if (at_equals && std::string_view("*+-./^").find(t) != std::string_view::npos) return c;
        if (!at_equals) start = k;
    }
    if (g.t(start) == ' ') ++start;
    return start;
}

// The mirror of field_start: walks right and stops before the control column, a line character,
// the next marked field or two blanks.
int32_t field_end(const TextGrid& g, int32_t c) {
    const int32_t r0 = row_start(c), row_last = r0 + GRID_COLUMNS - 1;
    int32_t end = c, last_blank = c + 1;
    for (int32_t k = c + 1; k <= row_last; ++k) {
        if (k == r0 + CONTROL_COLUMN) { end = k - 1; break; }
        if (print_line_join(g, k)) { end = k - 1; break; }
        if (g.m(k) == '{') { end = k - 1; break; }
        // The words since the last blank belong to the next field, which grows to the left. As
        // last_blank starts at c + 1, the end is c when no blank was passed.
        if (g.m(k) == '}' || g.m(k) == '~') { end = last_blank - 1; break; }
        if (g.t(k) == ' ' && g.t(k + 1) == ' ') { end = k - 1; break; }
        if (g.t(k) == ' ') last_blank = k;
    }
    if (g.t(end) == ' ') --end;
    return end;
}

std::string cell_display_text(const TextGrid& g, int32_t c, int32_t b) {
    char kind = g.m(c);
    // An explicit mark wins over the '=' character; the '=' counts when the cell has none of the
    // three marks.
    if (kind != '{' && kind != '}' && kind != '~' && g.t(c) == '=') kind = '=';
    // An empty range, so a cell of any other kind gives an empty string.
    int32_t from = c, to = c - 1;
    switch (kind) {
        case '{': to = field_end(g, c); break;
        // The lower bound keeps out cells already drawn as part of an earlier piece.
        case '}': case '=': from = std::max(field_start(g, c), b); to = c; break;
        case '~': from = std::max(field_start(g, c), b); to = field_end(g, c); break;
        default: break;
    }
    std::string out;
    for (int32_t k = from; k <= to; ++k) out += g.t(k);
    return out;
}

// ---- Placeholder runs ----

int32_t next_placeholder_boundary(int32_t cell, std::string_view body) {
    if (cell < 0 || cell > RUN_WALK_LAST) cell = 0;
    int32_t k = cell;
    // Inside a run the answer is its end, which may be one past the walk's last cell. In "ab##c"
    // cell 2 gives 4 and cell 0 gives 2.
    if (placeholder_at(body, k)) {
        while (k <= RUN_WALK_LAST && placeholder_at(body, k)) ++k;
        return k;
    }
    for (int32_t steps = 0; steps <= RUN_WALK_LAST; ++steps) {
        k = k >= RUN_WALK_LAST ? 0 : k + 1;
        if (placeholder_at(body, k)) return k;
        // Back at the starting cell, the full circle has found nothing.
        if (k == cell) break;
    }
    return -1;
}

int32_t previous_placeholder_boundary(int32_t cell, std::string_view body) {
    if (cell < 0 || cell > RUN_WALK_BACK_LAST) cell = 0;
    auto run_first = [&](int32_t k) {
        while (k > 0 && placeholder_at(body, k - 1)) --k;
        return k;
    };
    // Past the first cell of a run, its own start is the answer. On the first cell the walk goes
    // on to the run before, and with a single run it comes round to the same one.
    if (placeholder_at(body, cell) && cell > 0 && placeholder_at(body, cell - 1)) return run_first(cell);
    int32_t k = cell;
    for (int32_t steps = 0; steps <= RUN_WALK_BACK_LAST; ++steps) {
        k = k <= 0 ? RUN_WALK_BACK_LAST : k - 1;
        if (placeholder_at(body, k)) return run_first(k);
        if (k == cell) break;
    }
    return -1;
}

int32_t nth_placeholder(int32_t n, std::string_view body, int32_t& first) {
    if (n < 1) return 0;
    // A run at cell 0 must be taken directly: the boundary walk from inside it would give its end,
    // not its start.
    int32_t start = placeholder_at(body, 0) ? 0 : next_placeholder_boundary(0, body);
    int32_t previous = -1;
    // The walk wraps, so a start not beyond the previous one means the runs are used up. In "##a#"
    // the starts are 0 and 3, then 0 again, which ends the loop; n = 2 gives first = 3 and length
    // 1.
    for (int32_t i = 1; start >= 0 && start > previous; ++i) {
        const int32_t end = next_placeholder_boundary(start, body);
        if (i == n) {
            first = start;
            return end - start;
        }
        previous = start;
        start = next_placeholder_boundary(end, body);
    }
    return 0;
}

// The runs are located in body and the values written to text at the same cells. A value shorter
// than its run leaves the rest of the run as text had it.
int32_t substitute_placeholders(std::string_view body, std::span<char> text, std::string_view values) {
    std::size_t at_value = 0;
    int32_t start = placeholder_at(body, 0) ? 0 : next_placeholder_boundary(0, body);
    int32_t previous = -1, after_last = 0;
    while (start >= 0 && start > previous) {
        const int32_t end = next_placeholder_boundary(start, body);
        // A value without its end mark counts as a list that ran out; the runs filled before it
        // stay filled.
        const std::size_t stop = values.find(VALUE_END, at_value);
        if (stop == std::string_view::npos) return 0;
        const std::string_view value = values.substr(at_value, stop - at_value);
        // Cut to the run: "12345" in a run of 3 cells writes "123".
        for (int32_t k = start; k < end && static_cast<std::size_t>(k - start) < value.size(); ++k)
            if (static_cast<std::size_t>(k) < text.size()) text[static_cast<std::size_t>(k)] = value[static_cast<std::size_t>(k - start)];
        at_value = stop + 1;
        after_last = end;
        previous = start;
        start = next_placeholder_boundary(end, body);
    }
    // A last run in cells 3 to 5 gives 6 + 1 = 7. A body without runs gives 1, so 0 is left to
    // mean a short list.
    return after_last + 1;
}

// ---- Options ----

int32_t find_bracket_field(int32_t c, std::string_view text, int32_t& run, std::string& word) {
    auto pair = [&](int32_t k, char b) { return at(text, k) == b && at(text, k + 1) == b && k >= 0; };
    if (c < 0 || static_cast<std::size_t>(c) >= text.size()) return 0;
    const int32_t r0 = row_start(c), row_last = r0 + GRID_COLUMNS - 1;
    int32_t open = -1, close = -1;  // first cell of each pair
    // The cell may lie on either bracket of a pair; both ways must give the pair's first cell.
    if (at(text, c) == ']') {
        if (pair(c, ']') && c + 1 <= row_last) close = c;
        else if (c > r0 && pair(c - 1, ']')) close = c - 1;
    }
    if (at(text, c) == '[') {
        if (pair(c, '[') && c + 1 <= row_last) open = c;
        else if (c > r0 && pair(c - 1, '[')) open = c - 1;
    }
    if (open < 0) {
        for (int32_t k = c - 1; k >= r0 && open < 0; --k) {
            // A pair closed wholly to the left means the cell lies between options, not in one.
            if (pair(k, ']') && k + 1 < c) return 0;
            if (pair(k, '[') && k + 1 <= row_last) open = k;
        }
    }
    if (close < 0) {
        for (int32_t k = c + 1; k < row_last && close < 0; ++k) {
            if (pair(k, '[')) return 0;
            if (pair(k, ']')) close = k;
        }
    }
    if (open < 0 || close < 0 || close <= open + 1) return 0;
    std::string content(text.substr(static_cast<std::size_t>(open + 2), static_cast<std::size_t>(close - open - 2)));
    if (content.size() > OPTION_LIMIT) content.resize(OPTION_LIMIT);
    const std::size_t letter = content.find_first_not_of(' ');
    if (letter == std::string::npos) return 0;
    // For "[[Bword x]]" the letter 'B' (66) gives run 2, the word stops at the blank as "word",
    // and the length returned is 9 + 2 - 0 = 11.
    run = byte(content[letter]) - 64;
    const std::size_t blank = content.find(' ', letter + 1);
    word = content.substr(letter + 1, blank == std::string::npos ? std::string::npos : blank - letter - 1);
    return close + 2 - open;
}

// A string that has ended reads as NUL, so with n = 4 the text "AB" matches the word "AB" but not
// "ABC". With n of 0 the first word matches.
int32_t find_in_word_list(std::string_view text, std::span<const std::string_view> words, int32_t n) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        bool same = true;
        for (int32_t k = 0; k < n && same; ++k) {
            const char a = static_cast<std::size_t>(k) < text.size() ? text[static_cast<std::size_t>(k)] : '\0';
            const char b = static_cast<std::size_t>(k) < words[i].size() ? words[i][static_cast<std::size_t>(k)] : '\0';
            if (a != b) same = false;
            if (a == '\0' && b == '\0') break;
        }
        if (same) return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

// ---- Small text routines ----

int32_t blank_nuls(std::span<char> buffer) {
    for (char& ch : buffer)
        if (ch == '\0') ch = ' ';
    // The buffer's size, not the number of cells changed.
    return static_cast<int32_t>(buffer.size());
}

void trim_blanks(std::string& text) {
    const std::size_t a = text.find_first_not_of(' ');
    // Without this test an all-blank text would give substr a start of npos, which throws.
    if (a == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(a, text.find_last_not_of(' ') - a + 1);
}

int32_t squeeze_blanks(std::string& text) {
    std::erase(text, ' ');
    return static_cast<int32_t>(text.size());
}

// Plain ASCII letters, whatever the locale; other bytes stay as they are.
void upper_char(char& ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
}

int32_t split_command_words(std::string_view text, std::array<std::string, 20>& words) {
    const std::string copy(text.substr(0, std::min(text.size(), COMMAND_COPY_LIMIT)));
    if (copy.empty()) return 0;
    // Counting starts at 1, so "copy a b" fills slots 1 to 3 and returns 4, and a text of blanks
    // returns 1.
    int32_t count = 1;
    std::size_t pos = 0;
    while (count < COMMAND_WORDS_LIMIT && pos < copy.size()) {
        const std::size_t a = copy.find_first_not_of(' ', pos);
        if (a == std::string::npos) break;
        // For the last word find gives npos, which the minimum turns into the end of the copy.
        const std::size_t b = std::min(copy.find(' ', a), copy.size());
        words[static_cast<std::size_t>(count)] = copy.substr(a, b - a);
        ++count;
        pos = b;
    }
    return count;
}

}  // namespace wymo
