// Clicks on the text screen's cells resolved to function keys, option words and words picked
// beside a field; the values typed into a page's fields gathered as a value list.
#include <algorithm>
#include <cctype>

#include "screens/library.h"

namespace wymo {

namespace {

// A cell number is row times GRID_COLUMNS plus column, so these limits are compared directly with
// a clicked cell.
constexpr int32_t PICK_CELLS = 1600;     // words are picked beside fields of rows 0 to 19
constexpr int32_t PAGE_ROWS_CELLS = 1840;  // rows 0 to 22
constexpr int32_t LAST_VALUE_CELL = 1914;
// One past F12. Its flag sits in the flags string right after those of the twelve function keys.
constexpr int32_t ACTION_KEY = 13;
constexpr std::string_view SHORT_KEYS[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
constexpr std::string_view LONG_KEYS[] = {"F10", "F11", "F12"};

// Any cell outside the string reads as a blank, so callers can probe neighbours and short strings
// without bounds checks.
char at(std::string_view s, int32_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < s.size() ? s[static_cast<std::size_t>(k)] : ' ';
}
bool placeholder_cell(std::string_view body, int32_t k) { return is_placeholder(at(body, k)) || at(body, k) == GRAVE; }
// Keys count from 1. A flags string too short for the key gives a blank, which the tests against
// 'N' treat as enabled.
char flag(std::string_view flags, int32_t key) { return at(flags, key - 1); }
bool digit(char ch) { return ch >= '0' && ch <= '9'; }

// The key named just before the '=' at cell e (one blank allowed between), 0 for none.
int32_t key_before(std::string_view text, int32_t e, int32_t r0) {
    // A name that would begin before the row start r0 comes back empty, so the end of the previous
    // row is never read as a key.
    auto piece = [&](int32_t from, int32_t n) {
        if (from < r0) return std::string();
        return std::string(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n)));
    };
    // In "F11=" the two cells before '=' are "11" and the three are "F11", second in LONG_KEYS,
    // giving 9 + 2 = 11.
    for (int32_t gap : {0, 1}) {
        const std::string two = piece(e - 2 - gap, 2), three = piece(e - 3 - gap, 3);
        if (const int32_t k = find_in_word_list(two, SHORT_KEYS, 2); k > 0 && !two.empty()) return k;
        if (const int32_t k = find_in_word_list(three, LONG_KEYS, 3); k > 0 && !three.empty()) return 9 + k;
    }
    return 0;
}

// The lowest key number wins, whichever letter of which it carries; the order of the letters gives
// no priority.
int32_t first_key_flagged(std::string_view flags, std::string_view which) {
    for (int32_t k = 1; k <= 12; ++k)
        if (which.find(flag(flags, k)) != std::string_view::npos) return k;
    return 0;
}

}  // namespace

// Looks only along the clicked row for the nearest "key=" on each side, then decides which one the
// click belongs to. The result is 0 when the row has neither.
int32_t ScreenLibrary::match_field_keyword(std::string_view body, std::string_view text, int32_t c) const {
    if (c < 0 || static_cast<std::size_t>(c) >= text.size()) return 0;
    const int32_t r0 = c - c % GRID_COLUMNS, last = std::min<int32_t>(r0 + GRID_COLUMNS, static_cast<int32_t>(text.size())) - 1;
    int32_t left_key = 0, left_at = -1, right_key = 0, right_at = -1;
    bool left_gap = false, right_gap = false;
    for (int32_t k = c; k >= r0; --k) {
        if (k > r0 && at(text, k) == ' ' && at(text, k - 1) == ' ') left_gap = true;
        // An '=' on a placeholder cell is field content, not a key label, so it is passed over.
        if (at(text, k) == '=' && !placeholder_cell(body, k))
            if (const int32_t key = key_before(text, k, r0); key > 0) {
                left_key = key;
                left_at = k;
                break;
            }
    }
    for (int32_t k = c + 1; k <= last; ++k) {
        if (k < last && at(text, k) == ' ' && at(text, k + 1) == ' ') right_gap = true;
        if (at(text, k) == '=' && !placeholder_cell(body, k))
            if (const int32_t key = key_before(text, k, r0); key > 0) {
                right_key = key;
                right_at = k;
                break;
            }
    }
    // Two blanks in a row separate options. In "F1=Help  F3=Exit" a click on the 'l' has the gap
    // only on its right, so F1 is taken although both labels are on the row. If the gaps don't
    // decide, the nearer '=' wins and a tie goes right.
    if (left_key > 0 && right_key > 0) {
        if (right_gap && !left_gap) return left_key;
        if (left_gap && !right_gap) return right_key;
        return c - left_at < right_at - c ? left_key : right_key;
    }
    return left_key > 0 ? left_key : right_key;
}

// The rules run in order and the first that applies wins. The result is a key number, ACTION_KEY,
// 0 for nothing, or -1 when a word was copied into a field and text has changed.
int32_t ScreenLibrary::resolve_field_at(std::string_view command, std::string_view flags, std::string_view body,
                                        std::span<char> text, std::string_view classes, int32_t c) {
    const std::string_view tv(text.data(), text.size());
    if (c < 0 || static_cast<std::size_t>(c) >= text.size()) return 0;
    if (is_placeholder(at(body, c))) return 0;
    // A key flagged 'N' does not end the search; the click falls through to the later rules.
    if (const int32_t k = match_field_keyword(body, tv, c); k > 0 && flag(flags, k) != 'N') return k;
    // A dot with a digit on either side, as in "3.5", is part of a number and not a help or option
    // mark.
    if (at(tv, c) == '.' && c > 0 && c < PAGE_CELLS - 1 && !digit(at(tv, c - 1)) && !digit(at(tv, c + 1)))
        if (const int32_t k = first_key_flagged(flags, "HF"); k > 0) return k;
    // Returned without looking at the action key's flag, and ahead of the picking rules, so such a
    // page never has fields filled by a click here.
    if (at(command, 2) == 'C') return ACTION_KEY;

    auto paint_cells = [&](int32_t first, int32_t n) {
        std::string cls(static_cast<std::size_t>(n), '\0');
        for (int32_t k = 0; k < n; ++k) cls[static_cast<std::size_t>(k)] = at(classes, first + k);
        paint_screen_span(text.data() + first, cls.data(), n, first);
    };

    int32_t run = 0;
    std::string word;
    if (find_bracket_field(c, tv, run, word) > 0) {
        int32_t first = 0;
        const int32_t len = nth_placeholder(run, body, first);
        if (len > 0) {
            // A word longer than the field is cut, so the cells after the field stay intact.
            const auto n = std::min<int32_t>(len, static_cast<int32_t>(word.size()));
            for (int32_t k = 0; k < n && static_cast<std::size_t>(first + k) < text.size(); ++k)
                text[static_cast<std::size_t>(first + k)] = word[static_cast<std::size_t>(k)];
            paint_cells(first, std::min<int32_t>(len, static_cast<int32_t>(text.size()) - first));
            return -1;
        }
    }

    if (c < PICK_CELLS) {
        // Walks back to the last cell of the nearest field before the click, or to -1 when there
        // is none.
        int32_t p = c;
        while (p >= 0 && !is_placeholder(at(body, p))) --p;
        bool blank_gap = false;
        // A full row's worth of consecutive blanks between field and click means the word does not
        // belong to that field.
        for (int32_t k = std::max(p + 1, 0), blanks = 0; k < c; ++k) {
            blanks = at(tv, k) == ' ' ? blanks + 1 : 0;
            if (blanks >= GRID_COLUMNS) blank_gap = true;
        }
        if (p > 0 && p + 1 < c && !blank_gap) {
            const int32_t r0 = c - c % GRID_COLUMNS, r1 = r0 + CONTROL_COLUMN - 1;
            auto wordish = [&](int32_t k) { return at(tv, k) != ' ' && at(tv, k) != '*'; };
            int32_t right = -1, left = -1;
            // A click on a blank or '*' moves to the nearest word cell of the same row, the left
            // one on a tie. Columns from CONTROL_COLUMN on are not searched to the right.
            for (int32_t k = c; k <= r1 && right < 0; ++k)
                if (wordish(k)) right = k;
            for (int32_t k = c; k >= r0 && left < 0; --k)
                if (wordish(k)) left = k;
            int32_t w = c;
            if (left >= 0 && right >= 0) w = c - left <= right - c ? left : right;
            else if (left >= 0) w = left;
            else if (right >= 0) w = right;
            int32_t start = w;
            bool reached_field = false;
            // Single blanks stay inside the phrase: a click on "York" in "New York" walks back to
            // the 'N'. Two blanks, or '*' and a blank, end the walk.
            while (start > r0 && !(at(tv, start - 1) == ' ' && (at(tv, start - 2) == ' ' || at(tv, start - 2) == '*'))) {
                --start;
                // Text that runs back into the field without such a break is not a separate word
                // to pick.
                if (start <= p) {
                    reached_field = true;
                    break;
                }
            }
            if (!reached_field) {
                while (start <= w && at(tv, start) == ' ') ++start;
                int32_t first = p;
                while (first > 0 && is_placeholder(at(body, first - 1))) --first;
                const bool numeric = at(body, first) == '#';
                // A number ends at a blank; a text at two blanks; either at '='.
                int32_t end = start;
                while (end <= r1 && at(tv, end) != '=' &&
                       !(at(tv, end) == ' ' && (numeric || at(tv, end + 1) == ' ')))
                    ++end;
                bool fits = true;
                // A word with any other character is refused for a numeric field, and the click
                // goes on to the key rules below.
                if (numeric)
                    for (int32_t k = start; k < end && fits; ++k)
                        fits = digit(at(tv, k)) || std::string_view("-.Ee").find(at(tv, k)) != std::string_view::npos;
                if (fits && end > start) {
                    // The whole field is rewritten: "AB" picked into five cells leaves three
                    // blanks, so no old characters remain, and a longer word is cut.
                    for (int32_t k = first; k <= p; ++k) {
                        const int32_t from = start + (k - first);
                        const char ch = from < end ? at(tv, from) : ' ';
                        text[static_cast<std::size_t>(k)] = ch;
                        render_screen_lines(ch, at(classes, k), k);
                    }
                    return -1;
                }
            }
        }
    }

    // The rules below are reached only when the action key is flagged 'N'.
    if (flag(flags, ACTION_KEY) != 'N') return ACTION_KEY;
    if (c < PAGE_ROWS_CELLS)
        if (const int32_t k = first_key_flagged(flags, "F"); k > 0) return k;
    // Key 7 answers a click ahead of the first field. If the page opens with a field, first_run is
    // 0 and no cell qualifies.
    if (flag(flags, 7) != 'N') {
        const int32_t first_run = is_placeholder(at(body, 0)) ? 0 : next_placeholder_boundary(0, body);
        if (first_run >= 0 && c < first_run) return 7;
    }
    if (flag(flags, 8) == 'N') return 0;
    // Key 8 answers a click after the last field within rows 0 to 22; a page without fields gives
    // 0.
    int32_t last_placeholder = -1;
    for (int32_t k = 0; k < PAGE_ROWS_CELLS; ++k)
        if (is_placeholder(at(body, k))) last_placeholder = k;
    return last_placeholder >= 0 && last_placeholder < c && c < PAGE_ROWS_CELLS ? 8 : 0;
}

// Joins the field contents in cell order, each at full width with its blanks kept. For 'N' or 'F'
// as second command character, that character's code is returned and values is left untouched.
int32_t ScreenLibrary::fill_field_placeholders(std::string_view command, std::string_view body,
                                               std::string_view text, std::string& values) const {
    const char second = at(command, 1);
    if (second == 'N' || second == 'F') return second;
    const bool up = at(command, 2) == 'U' || at(command, 2) == 'F';
    values.clear();
    for (int32_t k = 0; k <= LAST_VALUE_CELL; ++k) {
        if (is_placeholder(at(body, k))) {
            // Cells past the end of text and zero bytes become blanks, so a value's length depends
            // on its field and not on what was typed.
            char ch = k < static_cast<int32_t>(text.size()) ? text[static_cast<std::size_t>(k)] : ' ';
            if (ch == '\0') ch = ' ';
            if (up) upper_char(ch);
            values += ch;
        } else if (k > 0 && is_placeholder(at(body, k - 1))) {
            values += VALUE_END;
        }
    }
    // Measured before LIST_END is added, so the returned length leaves that terminator out.
    const auto length = static_cast<int32_t>(values.size());
    values += LIST_END;
    return length;
}

// Cuts or pads text in place to exactly one row. A row number off the screen still gets this, but
// nothing is painted.
int32_t ScreenLibrary::pad_screen_line(std::string& text, int32_t row) {
    text.resize(GRID_COLUMNS, ' ');
    for (char& ch : text)
        if (ch == '\0' || ch == '\n') ch = ' ';
    if (row >= 0 && row < SCREEN_ROWS) {
        const std::string classes(GRID_COLUMNS, '\x0F');
        paint_screen_span(text.data(), classes.data(), GRID_COLUMNS, row * GRID_COLUMNS);
    }
    return 0;
}

}  // namespace wymo
