// A report page of up to 62 rows of 80 cells drawn on a device in the report fonts while keeping
// its grid: runs of text at their cells, dot leaders stretched, field values aligned on their
// marks, line characters drawn as lines through the cells' centres, rows underlined.
#include <algorithm>
#include <cmath>

#include "screens/library.h"

namespace wymo {

namespace {

// Draws the page held in page_ in two passes over one grid: print_page_text sets the characters,
// then print_page_lines strokes the rules and underlines. Both place everything through
// print_cell_point, so the same cell size must reach both; create_print_font supplies one for the
// current pitch. Proportional text drifts off the grid, so rows are cut into runs that each
// restart at their own cell, and field values are placed by their measured width. Cells that
// belong to lines are blanked in the text pass and drawn from the untouched page text in the line
// pass.
constexpr int32_t LAST_TEXT_COLUMN = 78;
constexpr std::size_t RUN_BUFFER = 599;
constexpr std::size_t FIELD_TEXT_LIMIT = 160;
constexpr DevicePen REPORT_PEN{PenStyle::Solid, 1, COLOUR_BLACK};

int32_t trunc_int(double v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace

// Any number but 1 selects the proportional font. Call it before create_print_font and print_page,
// which both read the flag.
void ScreenLibrary::select_report_font(int32_t number) { fixed_pitch_ = number == 1 ? 1 : 0; }

DevicePoint ScreenLibrary::create_print_font(DrawingDevice& dc) {
    const DeviceFont saved = dc.font();
    // The same font as print_page selects; if the two differed, the cell size would not fit the
    // printed text.
    dc.select_font(DeviceFont{100, 0, 400, fixed_pitch_});
    const DevicePoint metrics = dc.text_metrics();
    dc.restore(dc.pen(), saved);
    const double average = metrics.x, height = metrics.y;
    // For an average width of 10 and height of 20, four pages per sheet give 9 by 20 in fixed
    // pitch and 10 by 20 in proportional; otherwise the cells are 9 by 20 and 11 by 22.
    if (pages_per_sheet_ == 4)
        return {fixed_pitch_ ? trunc_int(0.9 * average) : metrics.x, metrics.y};
    if (fixed_pitch_) return {trunc_int(0.9 * average), metrics.y};
    return {trunc_int(1.1 * average), trunc_int(1.1 * height)};
}

TextGrid ScreenLibrary::page_grid(int32_t rows) const {
    return TextGrid{page_.text.data(), page_.marks.data(), std::clamp(rows, 0, REPORT_PAGE_ROWS),
                    language_code_ == CHINESE};
}

DevicePoint ScreenLibrary::print_cell_point(int32_t cell, DevicePoint size) const {
    // The placement is counted in cells and added before scaling. With none, cell 165 at 11 by 22
    // is column 5 of row 2, so the point is (55, 44).
    return {(cell % GRID_COLUMNS + placement_.x) * size.x, (cell / GRID_COLUMNS + placement_.y) * size.y};
}

void ScreenLibrary::print_page(DrawingDevice& dc, int32_t rows, DevicePoint cell) {
    // The text pass changes fonts from row to row, so the caller's pen and font are saved here and
    // put back once at the end.
    const DevicePen saved_pen = dc.pen();
    const DeviceFont saved_font = dc.font();
    dc.select_font(DeviceFont{100, 0, 400, fixed_pitch_});
    dc.select_pen(REPORT_PEN);
    dc.set_text_colour(COLOUR_BLACK);
    print_page_text(dc, rows, cell);
    print_page_lines(dc, rows, cell);
    dc.restore(saved_pen, saved_font);
}

void ScreenLibrary::print_text_run(DrawingDevice& dc, std::string_view text, int32_t first, int32_t length,
                                   DevicePoint cell) {
    std::string run(text.substr(0, std::min<std::size_t>({text.size(), static_cast<std::size_t>(std::max(length, 0)),
                                                          RUN_BUFFER})));
    const auto n = static_cast<int32_t>(run.size());
    int32_t last_dot = -1;
    // Finds the first stretch of two or more dots and notes its last dot; later leaders in the
    // same run are not stretched.
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (run[static_cast<std::size_t>(i)] != '.' || run[static_cast<std::size_t>(i) + 1] != '.') continue;
        int32_t k = i;
        while (k + 1 < n && run[static_cast<std::size_t>(k)] == '.' && run[static_cast<std::size_t>(k) + 1] == '.') ++k;
        last_dot = k;
        break;
    }
    const DevicePoint at = print_cell_point(first, cell);
    if (last_dot >= 0) {
        const auto measured = dc.text_width("....");
        // Without a measurement a dot is taken as half a cell wide.
        const int32_t dot_width = measured ? *measured / 4 : (2 * cell.x) / 4;
        const int32_t prefix = measure(dc, std::string_view(run).substr(0, static_cast<std::size_t>(last_dot) + 1), cell.x);
        const int32_t target = print_cell_point(first + last_dot + 1, cell).x;
        // Dots are added until the text behind the leader starts near its own cell. If that cell
        // is at 110, the run starts at 0, the text through the last dot is 60 wide and a dot is 5,
        // ten dots go in. A negative result adds none.
        int32_t extra = dot_width >= 1 ? (target - at.x - prefix) / dot_width : 0;
        extra = std::min(extra, static_cast<int32_t>(RUN_BUFFER) - n);
        if (extra >= 1) run.insert(static_cast<std::size_t>(last_dot) + 1, static_cast<std::size_t>(extra), '.');
    }
    dc.text(at, run, dc.text_width("x") ? 0 : cell.x);
}

void ScreenLibrary::print_page_text(DrawingDevice& dc, int32_t rows, DevicePoint cell) {
    const int32_t n = std::clamp(rows, 0, REPORT_PAGE_ROWS);
    const TextGrid g = page_grid(n);
    // A copy, because the line pass and the field lookups still need the line characters in page_.
    std::string work(page_.text.data(), static_cast<std::size_t>(n * GRID_COLUMNS));
    for (int32_t k = 0; k < n * GRID_COLUMNS; ++k)
        if (print_line_join(g, k)) work[static_cast<std::size_t>(k)] = ' ';
    const int32_t advance = dc.text_width("x") ? 0 : cell.x;
    const DeviceFont normal{100, 0, 400, fixed_pitch_}, bold{100, 0, 800, fixed_pitch_}, title{105, 0, 800, fixed_pitch_};

    // Fixed pitch sends whole rows in the normal font, without title or bold rows or field
    // alignment.
    if (fixed_pitch_) {
        dc.select_font(normal);
        for (int32_t r = 0; r < n; ++r)
            dc.text(print_cell_point(r * GRID_COLUMNS, cell),
                    std::string_view(work).substr(static_cast<std::size_t>(r * GRID_COLUMNS), GRID_COLUMNS), advance);
        return;
    }

    auto w = [&](int32_t k) { return k >= 0 && k < n * GRID_COLUMNS ? work[static_cast<std::size_t>(k)] : ' '; };
    for (int32_t r = 0; r < n; ++r) {
        const int32_t base = r * GRID_COLUMNS;
        const char cc = page_.text[static_cast<std::size_t>(base + CONTROL_COLUMN)];
        // Tested first, so on the top row any control character except a blank gives the title
        // font, even one that means normal further down.
        if (r == 0 && cc != ' ') dc.select_font(title);
        else if (std::string_view(" -/:;buv").find(cc) != std::string_view::npos) dc.select_font(normal);
        else dc.select_font(bold);

        int32_t start = -1;
        // Moves right past what has been drawn in this row, and is handed to cell_display_text
        // with each field.
        int32_t bound = base;
        auto draw_run = [&](int32_t end_column) {  // the open run up to the column, that column excluded
            if (start >= 0 && end_column > start)
                print_text_run(dc, std::string_view(work).substr(static_cast<std::size_t>(base + start),
                                                                 static_cast<std::size_t>(end_column - start)),
                               base + start, end_column - start, cell);
            if (start >= 0) bound = base + end_column + 1;
            start = -1;
        };
        for (int32_t c = 0; c <= LAST_TEXT_COLUMN; ++c) {
            const int32_t k = base + c;
            const char ch = w(k);
            if (ch != ' ' && start < 0) start = c;
            // Two blanks close a run, while a single one stays inside it. In "Name  Amount" from
            // column 0, "Name" is drawn at cell 0 and "Amount" starts afresh at cell 6. Marks on
            // the two blanks are not looked at.
            if (ch == ' ' && w(k + 1) == ' ' && c < LAST_TEXT_COLUMN) {
                draw_run(c);
                ++c;
                continue;
            }
            // A line cell also closes the run, so the text beyond it restarts at its own cell.
            if (print_line_join(g, k)) {
                draw_run(c);
                continue;
            }
            const char mark = g.m(k);
            const char left = c == 0 ? ' ' : g.t(k - 1);
            if (mark == '{' && ch != ' ' && (c == 0 || left == ' ' || left == '=')) {
                if (start >= 0 && start < c) draw_run(c);
                start = -1;
                const std::string t = cell_display_text(g, k, bound);
                print_text_run(dc, t, k, static_cast<int32_t>(t.size()), cell);
                // Steps to the value's last cell and the loop adds one more: five characters at
                // column 10 leave c at 14. An empty text leaves c where it is.
                c += std::max<int32_t>(static_cast<int32_t>(t.size()), 1) - 1;
                bound = base + c + 1;
                continue;
            }
            if (mark == '}' || (mark != '{' && mark != '~' && is_value_column(g, k))) {
                std::string t = cell_display_text(g, k, bound);
                if (t.size() > FIELD_TEXT_LIMIT) t.resize(FIELD_TEXT_LIMIT);
                // The mark is on the value's last cell, so the open run already includes the
                // value. With start 10, c 20 and four characters, before is 7: columns 10 to 16
                // are drawn as text and 17 to 20 belong to the value.
                const int32_t before = c - start + 1 - static_cast<int32_t>(t.size());
                if (start >= 0 && before > 0) draw_run(start + before);
                start = -1;
                const DevicePoint p = print_cell_point(k, cell);
                // The measured width is taken off the cell's right edge, so values of different
                // lengths line up on the right.
                dc.text({p.x + cell.x - measure(dc, t, cell.x), p.y}, t, advance);
                bound = k + 1;
                continue;
            }
            if (mark == '~' && ch != ' ') {
                std::string t = cell_display_text(g, k, bound);
                if (t.size() > FIELD_TEXT_LIMIT) t.resize(FIELD_TEXT_LIMIT);
                const auto len = static_cast<int32_t>(t.size());
                int32_t o = 0;
                // Looks for how far the value starts left of its mark by comparing it with the
                // page: five characters are tried 2, 3, then 1 cells back. With no match, the
                // value is taken to start at the mark.
                for (int32_t cand : {len / 2, len / 2 + 1, len / 2 - 1}) {
                    const int32_t from = k - cand;
                    if (from >= base && from + len <= n * GRID_COLUMNS &&
                        work.compare(static_cast<std::size_t>(from), static_cast<std::size_t>(len), t) == 0) {
                        o = cand;
                        break;
                    }
                }
                if (start >= 0 && c - o > start) draw_run(c - o);
                start = -1;
                const DevicePoint p = print_cell_point(k, cell);
                // Centres the text on the middle of the cell: at x 440 with a cell of 11 and a
                // width of 31 it starts at 430.
                dc.text({p.x - (measure(dc, t, cell.x) - cell.x) / 2, p.y}, t, advance);
                // Skips the part of the value right of the mark, two cells for five characters
                // starting two cells back.
                c += std::max(len - o - 1, 0);
                bound = base + c + 1;
                continue;
            }
            // No later column would close a run still open here.
            if (c == LAST_TEXT_COLUMN && start >= 0) draw_run(c + 1);
        }
    }
}

void ScreenLibrary::print_page_lines(DrawingDevice& dc, int32_t rows, DevicePoint cell) {
    const int32_t n = std::clamp(rows, 0, REPORT_PAGE_ROWS);
    const TextGrid g = page_grid(n);
    const int32_t w = cell.x, h = cell.y;
    auto line = [&](DevicePoint a, DevicePoint b) {
        dc.move_to(a);
        dc.line_to(b);
    };
    for (int32_t r = 0; r < n; ++r) {
        const int32_t base = r * GRID_COLUMNS;
        const char cc = page_.text[static_cast<std::size_t>(base + CONTROL_COLUMN)];
        if (cc != 'u' && cc != 'v') continue;
        const DevicePoint a = print_cell_point(base, cell);
        // An underline stops half a cell short of its end column: a 'v' row with cells 11 wide and
        // no placement ends at 660 - 5 = 655.
        const int32_t to = print_cell_point(base + (cc == 'u' ? CONTROL_COLUMN : 60), cell).x - w / 2;
        line({a.x, a.y + h}, {to, a.y + h});
    }
    for (int32_t r = 0; r < n; ++r) {
        int32_t start = -1, last = -1, start_off = 0, end_off = 0;
        for (int32_t c = 0; c < GRID_COLUMNS; ++c) {
            const int32_t k = r * GRID_COLUMNS + c;
            // Neighbouring joined cells become one stroke. A join of -1 starts it at the cell's
            // centre and 1 ends it there, so corners meet: cells 0 to 9, 11 wide, with both ends
            // give x 5 to 105.
            const int32_t j = line_join_horizontal(g, k);
            if (j != NO_JOIN) {
                if (start < 0) start = k;
                last = k;
                if (j == -1) start_off = w / 2;
                if (j == 1) end_off = w / 2;
                continue;
            }
            if (start >= 0) {
                const int32_t y = print_cell_point(start, cell).y + h / 2;
                line({print_cell_point(start, cell).x + start_off, y}, {print_cell_point(last + 1, cell).x - end_off, y});
            }
            start = last = -1;
            start_off = end_off = 0;
        }
    }
    for (int32_t c = 0; c < CONTROL_COLUMN; ++c) {
        int32_t start = -1, last = -1, top_off = 0, bottom_off = 0;
        // Runs one row past the page, where the join is forced to NO_JOIN, so that a line reaching
        // the last row is still drawn.
        for (int32_t r = 0; r <= n; ++r) {
            const int32_t k = r * GRID_COLUMNS + c;
            const int32_t j = r < n ? line_join_vertical(g, k) : NO_JOIN;
            if (j != NO_JOIN) {
                if (start < 0) start = k;
                last = k;
                if (j == -1) top_off = h / 2;
                if (j == 1) bottom_off = h / 2;
                continue;
            }
            if (start >= 0) {
                const int32_t x = print_cell_point(start, cell).x + w / 2;
                // The cell one row below the last gives the lower edge; it is only computed with,
                // not read, so it may lie beyond the page.
                line({x, print_cell_point(start, cell).y + top_off},
                     {x, print_cell_point(last + GRID_COLUMNS, cell).y - bottom_off});
            }
            start = last = -1;
            top_off = bottom_off = 0;
        }
    }
}

}  // namespace wymo
