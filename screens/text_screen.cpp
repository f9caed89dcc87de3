// The text screen of 25 rows by 80 cells: its layers, its geometry, and its drawing into the
// device that stands for its window, with runs of text held to the grid, field values aligned
// on their marks, line characters drawn as lines joined at the cells' centres, rules, field
// frames and the page's pictures.
#include <algorithm>
#include <cmath>

#include "screens/library.h"

namespace wymo {

namespace {

constexpr int32_t PANEL_FIRST_CELL = 1600;   // row 20, the first row of the bottom panel
constexpr int32_t MARKED_CELLS = 1600;       // marks are looked at in rows 0 to 19
constexpr int32_t TITLE_FIRST_CELL = 1920;   // row 24
constexpr int32_t TITLE_SECOND_CELL = 1984;  // row 24, column 64
constexpr int32_t RULE_ROW = 22;
constexpr std::size_t RUN_BUFFER = 599;
constexpr DevicePen DEFAULT_PEN{PenStyle::Solid, 1, COLOUR_BLACK};
constexpr DevicePen FIELD_PEN{PenStyle::Solid, 1, COLOUR_BLACK};

}  // namespace

// The lowest byte becomes the first component: 0x030201 gives 1, 2, 3.
RgbColour unpack_colour(uint32_t c) {
    return {static_cast<int32_t>(c & 0xFF), static_cast<int32_t>((c >> 8) & 0xFF), static_cast<int32_t>((c >> 16) & 0xFF)};
}

// Replaces both fonts and the pixel size together, since the cell positions are worked out from
// them. The font in use goes back to 0, as neither new font has been selected on a device yet.
void ScreenLibrary::set_screen_metrics(const DeviceFont& bold, const DeviceFont& normal, int32_t width,
                                       int32_t height) {
    screen_bold_ = bold;
    screen_normal_ = normal;
    screen_w_ = width;
    screen_h_ = height;
    font_in_use_ = 0;
}

void ScreenLibrary::set_screen_size(int32_t width, int32_t height) {
    // A 400 pixel height gives rows of 16; the minimum of 1 keeps a tiny window from getting a
    // font of height 0.
    const int32_t ch = std::max(height / SCREEN_ROWS, 1);
    set_screen_metrics(DeviceFont{ch, 0, 700, 0}, DeviceFont{ch, 0, 400, 0}, width, height);
}

TextGrid ScreenLibrary::screen_grid() const {
    // The grid points into the layers rather than copying them, so it shows later changes and must
    // not outlive this object.
    return TextGrid{chars_.data(), marks_.data(), SCREEN_ROWS, language_code_ == CHINESE};
}

// Gives the top left corner of a cell. The columns are shifted right by half of an eightieth of
// the screen width: at 640 pixels with cells of 8 by 16, the shift is 4 and cell 165 (row 2,
// column 5) lies at 44, 32.
DevicePoint ScreenLibrary::point_from_cell(int32_t cell) const {
    const int32_t cw = cell_width(), m = (screen_w_ / 2) / GRID_COLUMNS;
    return {(cell % GRID_COLUMNS) * cw + m, (cell / GRID_COLUMNS) * cell_height()};
}

// The inverse of point_from_cell. With the same sizes the point 3, 32 is in the left margin, but
// (3 - 4) / 8 truncates to 0, so it still gives cell 160.
int32_t ScreenLibrary::cell_from_point(DevicePoint p) const {
    const int32_t cw = cell_width(), ch = cell_height(), m = (screen_w_ / 2) / GRID_COLUMNS;
    // Before the metrics are set the cell size may be 0, and the divisions below need it positive.
    if (cw <= 0 || ch <= 0) return 0;
    const int32_t cell = (p.x - m) / cw + GRID_COLUMNS * (p.y / ch);
    // A point off the screen's cells is given the nearest end of the screen.
    return std::clamp(cell, 0, SCREEN_CELLS - 1);
}

void ScreenLibrary::set_caret_cell(int32_t cell) {
    const DevicePoint p = point_from_cell(std::clamp(cell, 0, SCREEN_CELLS - 1));
    // The caret stands on the bottom edge of its cell, so its own height is taken off.
    caret_ = {p.x, p.y + cell_height() - caret_size_.y};
}

// Class 6 takes its colours from the members that load_screen_colours sets, so that must run
// before a caption is painted. Any class not listed gets the default pair.
ClassColours ScreenLibrary::attribute_colours(int32_t cls) const {
    switch (cls) {
        case 1: return {COLOUR_WHITE, COLOUR_BLACK};
        case 2: return {COLOUR_WHITE, colour_word(0, 127, 63)};
        case 3: return {COLOUR_WHITE, colour_word(127, 63, 0)};
        case 4: return {COLOUR_WHITE, colour_word(255, 0, 0)};
        case 5: return {colour_word(0, 255, 255), COLOUR_BLACK};
        case 6: return {caption_colour_, caption_text_colour_};
        case 7: return {colour_word(192, 192, 192), colour_word(127, 63, 0)};
        case 8: return {colour_word(127, 127, 127), colour_word(127, 63, 0)};
        default: return {COLOUR_WHITE, colour_word(0, 0, 127)};
    }
}

void ScreenLibrary::load_screen_colours(int32_t /*active*/) {
    // No system colours here: active and inactive captions keep the start colours.
    caption_colour_ = colour_word(0, 0, 125);
    caption_text_colour_ = colour_word(255, 255, 255);
}

// Colours first, then the 80 cells of row 24 repainted from the layers, because the painting looks
// up the caption colours as it goes.
void ScreenLibrary::draw_title_active() {
    load_screen_colours(1);
    paint_screen_span(chars_.data() + TITLE_FIRST_CELL, classes_.data() + TITLE_FIRST_CELL,
                      SCREEN_CELLS - TITLE_FIRST_CELL, TITLE_FIRST_CELL);
}

void ScreenLibrary::draw_title_inactive() {
    load_screen_colours(0);
    paint_screen_span(chars_.data() + TITLE_FIRST_CELL, classes_.data() + TITLE_FIRST_CELL,
                      SCREEN_CELLS - TITLE_FIRST_CELL, TITLE_FIRST_CELL);
}

// 2 selects the bold font and any other number the normal one. The number is remembered so that
// render_box_lines can select the font again when it ends.
void ScreenLibrary::select_screen_font(DrawingDevice& dc, int32_t which) {
    dc.select_font(which == 2 ? screen_bold_ : screen_normal_);
    font_in_use_ = which;
}

// When the device can't measure, each character counts as unit wide: 5 characters at 8 give 40.
int32_t ScreenLibrary::measure(DrawingDevice& dc, std::string_view text, int32_t unit) const {
    if (const auto w = dc.text_width(text)) return *w;
    return static_cast<int32_t>(text.size()) * unit;
}

// The fill is as wide as the measured text, not as its cells, so a narrow proportional run leaves
// the rest of its cells untouched. The text colour is the one the caller has set on the device.
void ScreenLibrary::draw_run_text(DrawingDevice& dc, DevicePoint at, std::string_view text, uint32_t background) {
    if (text.empty()) return;
    const int32_t cw = cell_width();
    // Text is drawn on its own background, as an opaque text would be.
    dc.fill(DeviceRect{at.x, at.y, at.x + measure(dc, text, cw), at.y + cell_height()}, background);
    // A device that cannot measure is given the cell width as each character's width.
    dc.text(at, text, dc.text_width("x") ? 0 : cw);
}

void ScreenLibrary::draw_screen_line(DrawingDevice& dc, DevicePoint a, DevicePoint b) {
    dc.move_to(a);
    dc.line_to(b);
}

// Takes pixels, not cells; it fills no background and leaves the layers unchanged, so the next
// repaint of that place doesn't bring the text back.
void ScreenLibrary::draw_text_at(int32_t x, int32_t y, std::string_view text) {
    if (window_ == nullptr) return;
    select_screen_font(*window_, 1);
    window_->text({x, y}, text, window_->text_width("x") ? 0 : cell_width());
}

// value_index_ holds for each cell the offset of its value in value_text_, negative for none. The
// value runs from there to its VALUE_END.
std::string ScreenLibrary::screen_field_text(int32_t cell) const {
    if (cell < 0 || cell >= SCREEN_CELLS) return "";
    const int32_t at = value_index_[static_cast<std::size_t>(cell)];
    if (at < 0 || static_cast<std::size_t>(at) > value_text_.size()) return "";
    const std::size_t end = value_text_.find(VALUE_END, static_cast<std::size_t>(at));
    // A value without its end mark reads as one blank, unlike a cell without a value, which reads
    // as empty.
    if (end == std::string::npos) return " ";
    std::string v = value_text_.substr(static_cast<std::size_t>(at), end - static_cast<std::size_t>(at));
    if (marks_[static_cast<std::size_t>(cell)] == '{') {
        // A left-aligned value ends at its first double blank: "John  Smith" gives "John".
        const std::size_t two = v.find("  ");
        if (two != std::string::npos) v.resize(two);
    }
    return v;
}

// Draws one run and stretches its first dot leader, so that the text after the dots starts near
// its own column even when the letters are narrower than the cells.
void ScreenLibrary::render_text_run(DrawingDevice& dc, std::string_view text, int32_t first, int32_t length) {
    std::string run(text.substr(0, std::min<std::size_t>({text.size(), static_cast<std::size_t>(std::max(length, 0)),
                                                          RUN_BUFFER})));
    const ClassColours colours = attribute_colours(classes_[static_cast<std::size_t>(std::clamp(first, 0, SCREEN_CELLS - 1))]);
    const std::size_t dots = run.find("..");
    if (dots != std::string::npos) {
        std::size_t i = dots;
        while (i < run.size() && run[i] == '.') ++i;
        const int32_t cw = cell_width();
        // Four dots are measured and divided, which loses less to rounding than measuring one.
        const int32_t dot_width = measure(dc, "....", cw) / 4;
        // No dot has no width: without a measure of it the leader stays as it is.
        if (dot_width >= 1) {
            // The gap lies between the grid position of the first cell after the dots and the
            // place where the measured text reaches. If 10 characters take 80 pixels on the grid
            // but measure 62, the gap is 18, and dots of 4 pixels give 4 more. On a device that
            // can't measure, both widths agree and nothing is added.
            const int32_t gap = point_from_cell(first + static_cast<int32_t>(i)).x - point_from_cell(first).x -
                                measure(dc, std::string_view(run).substr(0, i), cw);
            const int32_t extra = gap / dot_width;
            const auto room = static_cast<int32_t>(RUN_BUFFER - run.size());
            // The room left keeps the stretched run within RUN_BUFFER characters.
            if (extra >= 1) run.insert(i, static_cast<std::size_t>(std::min(extra, room)), '.');
        }
    }
    draw_run_text(dc, point_from_cell(first), run, colours.background);
}

// Cuts the cells into pieces and places each piece by its own cell, so that differences between
// letter and cell widths don't add up along the row. Ordinary words collect in a group until two
// blanks, a line character or a marked field ends it; "Total due  Paid" makes two groups. Marked
// fields are drawn at once, left-aligned, right-aligned or centred on their cell. t may reach past
// end, which lets the tests look ahead.
void ScreenLibrary::render_word_groups(DrawingDevice& dc, const TextGrid& g, const std::string& t, int32_t f,
                                       int32_t end, uint32_t background) {
    // t holds the cells from f with line characters blanked; the group runs are of t.
    const auto n = static_cast<int32_t>(t.size());
    const int32_t cw = cell_width();
    auto tj = [&](int32_t j) { return j >= 0 && j < n ? t[static_cast<std::size_t>(j)] : ' '; };
    int32_t group = -1;
    int32_t bound = f;  // the cell after the last piece drawn
    // Draws the open group up to last and closes it. A group that starts after last is dropped
    // undrawn, because its characters belong to the value about to be drawn.
    auto flush = [&](int32_t last) {
        if (group >= 0 && last >= group) {
            render_text_run(dc, std::string_view(t).substr(static_cast<std::size_t>(group),
                                                           static_cast<std::size_t>(last - group + 1)),
                            f + group, last - group + 1);
            bound = f + last + 1;
        }
        group = -1;
    };
    for (int32_t j = 0; j < end; ++j) {
        const int32_t cell = f + j;
        const char ch = tj(j);
        // Rows 20 to 24 skip the marks and are drawn as plain word groups.
        if (cell < MARKED_CELLS && ch != ' ') {
            const char mark = marks_[static_cast<std::size_t>(cell)];
            // At the start of the piece the neighbour comes from the grid, as t doesn't hold it.
            const char left = cell % GRID_COLUMNS == 0 ? ' ' : (j > 0 ? tj(j - 1) : g.t(cell - 1));
            // A '{' mark opens a field at the row's start or after a blank or '='. Elsewhere the
            // character joins the group like any other.
            if (mark == '{' && (cell % GRID_COLUMNS == 0 || left == ' ' || left == '=')) {
                flush(j - 1);
                const auto len = static_cast<int32_t>(screen_field_text(cell).size());
                // The stored value sets the length, but the characters come from t. At least one
                // cell is taken, so the walk moves on even for an empty value, and the piece never
                // goes past end.
                const int32_t take = std::clamp(len, 1, end - j);
                draw_run_text(dc, point_from_cell(cell), std::string_view(t).substr(static_cast<std::size_t>(j),
                                                                                    static_cast<std::size_t>(take)),
                              background);
                j += take - 1;
                bound = f + j + 1;
                continue;
            }
            // A right-aligned value ends in this cell, and so does the label of an aligned '='.
            if (mark == '}' || (mark != '{' && mark != '~' && is_value_column(g, cell))) {
                const std::string value = mark == '}' ? screen_field_text(cell) : cell_display_text(g, cell, bound);
                // The first cell the value covers: 5 characters ending at cell 30 start at 26, so
                // the open group is drawn up to cell 25.
                const int32_t place = cell - static_cast<int32_t>(value.size()) + 1;
                flush(place - 1 - f);
                const DevicePoint p = point_from_cell(cell);
                // The right edge of the text meets the right edge of the cell, whatever the
                // measured width.
                draw_run_text(dc, {p.x + cw - measure(dc, value, cw), p.y}, value, background);
                bound = cell + 1;
                continue;
            }
            if (mark == '~') {
                const std::string value = screen_field_text(cell);
                const auto len = static_cast<int32_t>(value.size());
                int32_t start = j - len / 2;
                // A centred value may lie one cell to either side of the computed start, so the
                // place where t really holds it is looked for. With length 4 at j = 10 the starts
                // tried are 8, 7 and 9; with no match 8 stays.
                for (int32_t s : {j - len / 2, j - len / 2 - 1, j - len / 2 + 1}) {
                    if (s >= 0 && s + len <= n && t.compare(static_cast<std::size_t>(s), static_cast<std::size_t>(len), value) == 0) {
                        start = s;
                        break;
                    }
                }
                flush(start - 1);
                const DevicePoint p = point_from_cell(cell);
                // Half the width beyond one cell goes to the left, which puts the middle of the
                // text on the middle of the cell.
                draw_run_text(dc, {p.x - (measure(dc, value, cw) - cw) / 2, p.y}, value, background);
                // Jumps over the rest of the value, which would otherwise be drawn again as a
                // word.
                j = std::max(j, start + len - 1);
                bound = f + j + 1;
                continue;
            }
        }
        // t has a blank where a line character stood, so the grid is asked. A line ends the group
        // at once, while a single true blank stays inside it.
        const bool line = ch == ' ' && print_line_join(g, cell);
        if (ch != ' ') {
            if (group < 0) group = j;
        } else if (group >= 0 && (line || tj(j + 1) == ' ')) {
            flush(j - 1);
        }
        if (j == end - 1) flush(j);
    }
}

// Draws a span of cells as runs of one class within one row, then stores the span in the layers
// unless it covers the whole screen. Line characters are left blank here and drawn by
// render_box_lines.
void ScreenLibrary::render_screen_cells(DrawingDevice& dc, const char* chars, const char* classes, int32_t count,
                                        int32_t first) {
    if (count < 0 || first < 0 || first >= SCREEN_CELLS) return;
    // Cells past the screen's last are not there to draw or keep.
    const int32_t n = std::min(count, SCREEN_CELLS - first);
    // The new cells are laid over a copy of the screen, so that tests on neighbouring cells and
    // rows see the screen as it will be.
    std::array<char, SCREEN_CELLS> image = chars_;
    std::copy_n(chars, n, image.begin() + first);
    TextGrid g{image.data(), marks_.data(), SCREEN_ROWS, language_code_ == CHINESE};
    std::string t(chars, static_cast<std::size_t>(n));
    for (int32_t j = 0; j < n; ++j)
        if (print_line_join(g, first + j)) t[static_cast<std::size_t>(j)] = ' ';
    std::string cls(classes, static_cast<std::size_t>(n));
    // The control column takes the class to its left and so doesn't start a run of its own. When
    // the span begins on it, that class comes from the layer.
    for (int32_t j = 0; j < n; ++j)
        if ((first + j) % GRID_COLUMNS == CONTROL_COLUMN)
            cls[static_cast<std::size_t>(j)] = j > 0 ? cls[static_cast<std::size_t>(j - 1)]
                                                     : classes_[static_cast<std::size_t>(first + j - 1)];

    const int32_t cw = cell_width(), ch = cell_height();
    select_screen_font(dc, 1);
    int32_t s = 0;
    for (int32_t j = 1; j <= n; ++j) {
        // A run ends where the class changes or a row begins: cells 75 to 84 of one class make the
        // runs 75 to 79 and 80 to 84. The pass with j equal to n closes the last run.
        if (j < n && cls[static_cast<std::size_t>(j)] == cls[static_cast<std::size_t>(j - 1)] &&
            (first + j) % GRID_COLUMNS != 0)
            continue;
        const int32_t c = static_cast<unsigned char>(cls[static_cast<std::size_t>(s)]);
        const ClassColours colours = attribute_colours(c);
        dc.set_text_colour(colours.text);
        const DevicePoint p = point_from_cell(first + s);
        const std::string_view run = std::string_view(t).substr(static_cast<std::size_t>(s), static_cast<std::size_t>(j - s));
        // Entry fields are drawn in bold as one piece, with a line along the top and the bottom.
        if (c == 5) {
            select_screen_font(dc, 2);
            draw_run_text(dc, p, run, colours.background);
            dc.select_pen(FIELD_PEN);
            const int32_t right = point_from_cell(first + j - 1).x + cw;
            draw_screen_line(dc, p, {right, p.y});
            draw_screen_line(dc, {p.x, p.y + ch - 1}, {right, p.y + ch - 1});
            select_screen_font(dc, 1);
        } else if (c == 6) {
            select_screen_font(dc, 2);
            // Starting half a cell to the left and going 81 cells on covers the margins that the
            // grid leaves at both sides.
            dc.fill(DeviceRect{p.x - cw / 2, p.y, p.x - cw / 2 + 81 * cw, p.y + ch}, colours.background);
            select_screen_font(dc, 1);
            draw_run_text(dc, p, run.substr(0, 64), colours.background);
            // The second part is placed at its own cell, so it begins at column 64 however wide
            // the first 64 characters turn out. Its 15 characters end at column 78.
            if (run.size() > 64) draw_run_text(dc, point_from_cell(TITLE_SECOND_CELL), run.substr(64, 15), colours.background);
        } else {
            if (c == 7) {
                select_screen_font(dc, 2);
                const DevicePoint row = point_from_cell(first + s - (first + s) % GRID_COLUMNS);
                // Class 7 colours its row from margin to margin, not just the cells of the run.
                dc.fill(DeviceRect{row.x - cw / 2, row.y, row.x - cw / 2 + 81 * cw, row.y + ch}, colours.background);
                select_screen_font(dc, 1);
            }
            // The string goes on to the end of the span, past this run, so the group tests can see
            // the cells that follow.
            render_word_groups(dc, g, std::string(t.substr(static_cast<std::size_t>(s))), first + s, j - s,
                               colours.background);
        }
        s = j;
    }
    // A span of the full screen is not written back. The smaller spans keep cls, with its control
    // columns filled in, rather than the classes handed over.
    if (n < SCREEN_CELLS) {
        std::copy_n(chars, n, chars_.begin() + first);
        std::copy_n(cls.begin(), n, classes_.begin() + first);
    }
}

void ScreenLibrary::paint_screen_span(const char* chars, const char* classes, int32_t count, int32_t first) {
    if (count < 0 || first < 0 || first >= SCREEN_CELLS) return;
    const int32_t n = std::min(count, SCREEN_CELLS - first);
    // Drawing gives each control column its row's class in the classes it is handed; handed the
    // layer, the layer keeps them.
    if (classes == classes_.data() + first)
        for (int32_t k = std::max(first, 1); k < first + n; ++k)
            if (k % GRID_COLUMNS == CONTROL_COLUMN) classes_[static_cast<std::size_t>(k)] = classes_[static_cast<std::size_t>(k - 1)];
    // The caller's cells may be the layers themselves.
    const std::string c(chars, static_cast<std::size_t>(n)), a(classes, static_cast<std::size_t>(n));
    // Without a window nothing is drawn, but a part of the screen still reaches the layers, so
    // screen_text and a later repaint show it.
    if (window_ != nullptr) {
        render_screen_cells(*window_, c.data(), a.data(), n, first);
    } else if (n < SCREEN_CELLS) {
        std::copy_n(c.begin(), n, chars_.begin() + first);
        std::copy_n(a.begin(), n, classes_.begin() + first);
    }
}

void ScreenLibrary::paint_screen_window() { paint_screen_span(chars_.data(), classes_.data(), SCREEN_CELLS, 0); }
void ScreenLibrary::render_full_screen() { paint_screen_span(chars_.data(), classes_.data(), SCREEN_CELLS, 0); }

// A page fills at most rows 0 to 23, so the title row stays. A shorter page leaves the cells after
// its end as they were.
void ScreenLibrary::load_screen_page(std::string_view chars, std::string_view classes) {
    std::copy_n(chars.begin(), std::min<std::size_t>(chars.size(), PAGE_CELLS), chars_.begin());
    std::copy_n(classes.begin(), std::min<std::size_t>(classes.size(), PAGE_CELLS), classes_.begin());
    redraw_screen();
}

// Draws the lines that the text drawing leaves blank, for the given rows cut to the screen:
// horizontal lines and the two fixed rules first, then frames around entry fields, and vertical
// lines last. It must run after the text, whose filled backgrounds would cover the lines.
void ScreenLibrary::render_box_lines(int32_t first_row, int32_t rows) {
    if (window_ == nullptr) return;
    DrawingDevice& dc = *window_;
    const int32_t r0 = std::clamp(first_row, 0, SCREEN_ROWS), r1 = std::clamp(first_row + rows, r0, SCREEN_ROWS);
    const int32_t cw = cell_width(), ch = cell_height();
    const TextGrid g = screen_grid();
    auto cls = [&](int32_t k) { return static_cast<unsigned char>(classes_[static_cast<std::size_t>(k)]); };
    auto class_pen = [&](int32_t c) {
        if (c == 1 || c == 2 || c == 3) return DevicePen{PenStyle::Solid, 1, attribute_colours(c).text};
        return DEFAULT_PEN;
    };

    for (int32_t row = r0; row < r1; ++row) {
        dc.select_pen(DEFAULT_PEN);
        // No class has this number, so the first line of a row always selects its pen.
        int32_t pen_class = -1;
        const int32_t base = row * GRID_COLUMNS;
        const int32_t top = point_from_cell(base).y;
        // Row 22 gets one rule along its bottom edge, and its own line characters are not looked
        // at in this pass.
        if (row == RULE_ROW) {
            const int32_t y = top + ch - 1;
            draw_screen_line(dc, {point_from_cell(1760).x - cw / 2, y}, {point_from_cell(1839).x + cw / 2, y});
            continue;
        }
        // Row 20 gets a rule along its top when its first cell is of class 7, in place of its
        // horizontal line characters.
        if (base == PANEL_FIRST_CELL && cls(PANEL_FIRST_CELL) == 7) {
            draw_screen_line(dc, {point_from_cell(1600).x - cw / 2, top}, {point_from_cell(1679).x + cw / 2, top});
            continue;
        }
        // The offsets pull an end of the line in to the centre of its cell. "|--|" in columns 10
        // to 13 with cells 8 wide runs from 4 pixels into column 10 to 4 pixels before column 14,
        // centre to centre.
        int32_t start = -1, last = -1, start_off = 0, end_off = 0;
        for (int32_t col = 0; col < GRID_COLUMNS; ++col) {
            const int32_t k = base + col;
            const int32_t j = line_join_horizontal(g, k);
            if (j != NO_JOIN) {
                if (start < 0) start = k;
                last = k;
                if (j == -1) start_off = cw / 2;
                if (j == 1) end_off = cw / 2;
                continue;
            }
            if (start >= 0) {
                const int32_t c = cls(start);
                // Classes other than 1 to 3 share number 0, so moving between them doesn't select
                // the same pen again.
                const int32_t pc = c == 1 || c == 2 || c == 3 ? c : 0;
                if (pc != pen_class) {
                    dc.select_pen(class_pen(pc));
                    pen_class = pc;
                }
                const int32_t y = top + ch / 2;
                draw_screen_line(dc, {point_from_cell(start).x + start_off, y}, {point_from_cell(last + 1).x - end_off, y});
            }
            start = last = -1;
            start_off = end_off = 0;
        }
    }

    dc.select_pen(DEFAULT_PEN);
    for (int32_t row = r0; row < r1; ++row) {
        const int32_t base = row * GRID_COLUMNS;
        const int32_t c = cls(base + CONTROL_COLUMN);
        if (c != 'u' && c != 'v') continue;
        const int32_t y = point_from_cell(base).y + ch - 1;
        const int32_t to = c == 'u' ? CONTROL_COLUMN : 60;
        draw_screen_line(dc, {point_from_cell(base).x, y}, {point_from_cell(base + to).x - cw / 2, y});
    }

    // This pen stays selected for the vertical lines further down, which select none themselves.
    dc.select_pen(FIELD_PEN);
    for (int32_t row = r0; row < r1; ++row) {
        const int32_t base = row * GRID_COLUMNS;
        for (int32_t col = 0; col < GRID_COLUMNS; ++col) {
            if (cls(base + col) != 5) continue;
            int32_t e = col;
            while (e + 1 < GRID_COLUMNS && cls(base + e + 1) == 5) ++e;
            // The right edge is taken from the cell after the run, so a run that reaches column 79
            // gets no frame.
            if (e + 1 < GRID_COLUMNS) {
                const DevicePoint a = point_from_cell(base + col), b = point_from_cell(base + e + 1);
                // The left edge stands 2 pixels before the first cell, clear of its text.
                const int32_t x0 = a.x - 2, y0 = a.y, y1 = a.y + ch - 1;
                dc.move_to({x0, y0});
                dc.line_to({b.x, y0});
                dc.line_to({b.x, y1});
                dc.line_to({x0, y1});
                dc.line_to({x0, y0});
            }
            // Goes on after the run; otherwise each of its cells would start another frame.
            col = e;
        }
    }

    // The same gathering as for the rows, now down each column and without the control column.
    // With cells 16 high, a corner in row 3 and one in row 6 give a line from 3 * 16 + 8 = 56 to 7
    // * 16 - 8 = 104.
    for (int32_t col = 0; col < CONTROL_COLUMN; ++col) {
        int32_t start = -1, last = -1, start_off = 0, end_off = 0;
        for (int32_t row = r0; row < r1; ++row) {
            const int32_t k = row * GRID_COLUMNS + col;
            const int32_t j = line_join_vertical(g, k);
            if (j != NO_JOIN) {
                if (start < 0) start = k;
                last = k;
                if (j == -1) start_off = ch / 2;
                if (j == 1) end_off = ch / 2;
                continue;
            }
            if (start >= 0) {
                const int32_t x = point_from_cell(start).x + cw / 2;
                draw_screen_line(dc, {x, point_from_cell(start).y + start_off},
                                 {x, point_from_cell(last).y + ch - end_off});
            }
            start = last = -1;
            start_off = end_off = 0;
        }
    }
    // Any number but 1 counts as bold here, including the 0 that set_screen_metrics leaves.
    select_screen_font(dc, font_in_use_ == 1 ? 1 : 2);
}

void ScreenLibrary::render_field_frames() {
    if (window_ == nullptr) return;
    for (int32_t i = 0; i < picture_count_; ++i) {
        PictureEntry& e = pictures_[static_cast<std::size_t>(i)];
        const int32_t s = std::clamp(e.start_cell, 0, SCREEN_CELLS - 1), f = std::clamp(e.end_cell, 0, SCREEN_CELLS - 1);
        DeviceRect r;
        // A picture from column 0 to column 79 takes the full screen width, margins included, and
        // the whole height of its last row.
        if (s % GRID_COLUMNS == 0 && f % GRID_COLUMNS == CONTROL_COLUMN) {
            r = {0, point_from_cell(s).y, screen_w_, point_from_cell(f).y + cell_height()};
        } else {
            // Otherwise the picture lies between the top left corners of its two cells, so the end
            // cell itself is outside.
            const DevicePoint a = point_from_cell(s), b = point_from_cell(f);
            r = {a.x, a.y, b.x, b.y};
        }
        play_picture(e, *window_, r);
    }
}

// With picture_order_ 1 the pictures come first and the text is drawn over them; otherwise they go
// on top. In both orders the box lines follow the text.
void ScreenLibrary::redraw_screen() {
    if (picture_order_ == 1) {
        render_field_frames();
        render_full_screen();
        render_box_lines(0, SCREEN_ROWS);
    } else {
        render_full_screen();
        render_box_lines(0, SCREEN_ROWS);
        render_field_frames();
    }
}

// Puts one character on the screen in bold, with a line above and below it as for class 5. The
// layers take the cell even when there is no window.
void ScreenLibrary::render_screen_lines(char ch, char cls, int32_t cell) {
    if (cell < 0 || cell >= SCREEN_CELLS) return;
    if (window_ != nullptr) {
        DrawingDevice& dc = *window_;
        select_screen_font(dc, 2);
        const ClassColours colours = attribute_colours(static_cast<unsigned char>(cls));
        dc.set_text_colour(colours.text);
        const DevicePoint p = point_from_cell(cell);
        draw_run_text(dc, p, std::string_view(&ch, 1), colours.background);
        dc.select_pen(FIELD_PEN);
        draw_screen_line(dc, p, {p.x + cell_width(), p.y});
        draw_screen_line(dc, {p.x, p.y + cell_height() - 1}, {p.x + cell_width(), p.y + cell_height() - 1});
    }
    chars_[static_cast<std::size_t>(cell)] = ch;
    classes_[static_cast<std::size_t>(cell)] = cls;
}

// Fills the cells in the window without touching the layers, so a repaint brings the text back.
void ScreenLibrary::invalidate_screen_cells(int32_t first, int32_t count) {
    if (window_ == nullptr || count <= 0 || first < 0 || first >= SCREEN_CELLS) return;
    const int32_t last = std::min(first + count, SCREEN_CELLS) - 1;
    for (int32_t k = first; k <= last;) {
        // One rectangle for each row: 20 cells from 70 give 70 to 79, then 80 to 89.
        const int32_t row_end = std::min(last, k - k % GRID_COLUMNS + CONTROL_COLUMN);
        const DevicePoint a = point_from_cell(k), b = point_from_cell(row_end);
        window_->fill(DeviceRect{a.x, a.y, b.x + cell_width(), a.y + cell_height()});
        k = row_end + 1;
    }
}

std::string ScreenLibrary::screen_text() const {
    std::string out;
    for (int32_t row = 0; row < SCREEN_ROWS; ++row) {
        std::string line(chars_.data() + row * GRID_COLUMNS, GRID_COLUMNS);
        // Done before the trimming, so control characters at the end of a row go with the blanks.
        for (char& ch : line)
            if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
        // For a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
        // Its line break is still added, and the text always has 25 lines.
        line.erase(line.find_last_not_of(' ') + 1);
        out += cp437_to_utf8(line) + "\n";
    }
    return out;
}

}  // namespace wymo
