// Report-page files read into pages and printed as sheets of one, two or four pages, or kept to
// show a sheet. There is no printer here: a printed sheet is an SVG file, 2100 x 2970 device
// units (2970 x 2100 for two pages a sheet), written when the sheet ends.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/output_file.h"
#include "screens/commit_together.h"
#include "screens/library.h"
#include "screens/settings_file.h"

namespace wymo {

namespace {

constexpr std::size_t LINE_LIMIT = 200;  // lines are read up to 199 characters
constexpr int32_t FRAME_ROWS_TWO = 62, FRAME_ROWS_FOUR = 124;

char upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

bool starts_ignoring_case(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upper(s[i]) != upper(prefix[i])) return false;
    return true;
}

// The placement offsets (columns, rows) of place p on a sheet of n pages, printing or showing.
DevicePoint placement_table(int32_t n, int32_t p, bool showing) {
    if (n == 2) return p == 0 ? DevicePoint{showing ? 6 : 5, 3} : DevicePoint{4, 3};
    if (n == 4) {
        switch (p) {
            case 0: return {showing ? 8 : 7, 3};
            case 1: return {4, 3};
            case 2: return {showing ? 8 : 7, 2};
            default: return {4, 2};
        }
    }
    return {0, 0};
}

// The margin of a sheet of one page, device units (a tenth of a millimetre on an A4 sheet): a
// printer's own unprintable edge is no part of a sheet here, so the page keeps one of its own.
constexpr int32_t SHEET_MARGIN = 100;

// The part of the sheet that place p of a sheet of n pages takes: the sheet less its margin for
// one page, a half for two, a quarter for four (whose placements keep their own margins).
DeviceRect page_viewport(int32_t n, int32_t p, DevicePoint area) {
    if (n < 2) return {SHEET_MARGIN, SHEET_MARGIN, area.x - SHEET_MARGIN, area.y - SHEET_MARGIN};
    const int32_t left = (p % 2) * area.x / 2, top = n == 4 ? (p / 2) * area.y / 2 : 0;
    return {left, top, left + area.x / 2, top + (n == 4 ? area.y / 2 : area.y)};
}

// How a page ended.
enum class PageEnd { Break, NewPage, EndOfFile };

}  // namespace

// Reads a report-page file line by line into the page buffers; each page that ends is handed to
// the callback, which answers false to stop the reading.
struct ScreenLibrary::ReportReader {
    explicit ReportReader(ScreenLibrary& l) : lib(l) {}
    ScreenLibrary& lib;
    bool fixed = false;
    std::vector<std::string> pending;
    int32_t next_drawing = 1;
    int32_t lost_rows = 0;
    int32_t cut_rows = 0;  // rows of the page with text past the columns a page prints
    int32_t pages = 0;
    bool quiet = false;  // a reading that only looks: nothing is said

    std::string drawing_file_name;  // the report's own drawing file, without folder

    void clear_page() {
        lib.page_.clear();
        lost_rows = 0;
        cut_rows = 0;
    }

    // A reference into a drawing file names the report's own drawing file and takes the next
    // drawing number; 0 for any other picture.
    int32_t number_reference(std::string& ref) {
        const std::size_t blank = ref.find(' ');
        const std::string name = ref.substr(0, blank);
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || !starts_ignoring_case(std::string_view(name).substr(dot), ".ZFD") ||
            name.size() - dot != 4)
            return 0;
        ref = drawing_file_name + (blank == std::string::npos ? std::string() : ref.substr(blank));
        return next_drawing++;
    }

    void attach_pending() {
        for (std::string& ref : pending) {
            if (static_cast<int32_t>(lib.page_.references.size()) >= PAGE_REFERENCE_LIMIT) {
                // The drawing of a reference left off the page was appended all the same.
                number_reference(ref);
                continue;
            }
            const int32_t number = number_reference(ref);
            if (ref.size() > PAGE_REFERENCE_WIDTH) {
                if (!quiet)
                    lib.show_message("Picture reference longer than 29 characters left out: " + ref, "Print");
                continue;
            }
            lib.page_.references.push_back(ref);
            lib.page_.reference_rows.push_back(lib.page_.rows);
            lib.page_.drawing_numbers.push_back(number);
        }
        pending.clear();
    }

    void store_row(std::string line) {
        ReportPage& pg = lib.page_;
        std::string text, marks;
        char control = ' ';
        // Text past the columns a page prints (all 80 at a fixed pitch, else the 79 before the
        // control column) is not printed.
        const auto shown = static_cast<std::size_t>(fixed ? GRID_COLUMNS : CONTROL_COLUMN);
        const std::size_t last_tab = line.rfind('\t');
        const std::size_t text_end =
            last_tab != std::string::npos && last_tab >= static_cast<std::size_t>(GRID_COLUMNS) ? last_tab : line.size();
        if (text_end > shown && line.find_first_not_of(std::string_view(" \t\r\n\0", 5), shown) < text_end) ++cut_rows;
        if (fixed) {
            text = line.substr(0, std::min<std::size_t>(line.size(), GRID_COLUMNS));
            text.resize(GRID_COLUMNS, ' ');
            for (char& ch : text)
                if (ch == '\0' || ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
        } else {
            const std::size_t tab = line.rfind('\t');
            if (tab != std::string::npos) {
                control = tab + 1 < line.size() ? line[tab + 1] : ' ';
                if (tab >= static_cast<std::size_t>(GRID_COLUMNS)) {
                    text = line.substr(0, tab);
                    marks = tab + 2 < line.size() ? line.substr(tab + 2) : std::string();
                } else {
                    text = line;
                }
            } else {
                text = line;
            }
            for (std::string* s : {&text, &marks}) {
                s->resize(GRID_COLUMNS, ' ');
                for (char& ch : *s)
                    if (ch == '\0' || ch == '\r' || ch == '\n') ch = ' ';
                (*s)[CONTROL_COLUMN] = control;
            }
        }
        if (pg.rows >= REPORT_ROW_LIMIT) ++lost_rows;
        const auto at = static_cast<std::size_t>(std::min(pg.rows, REPORT_ROW_LIMIT) * GRID_COLUMNS);
        std::copy_n(text.begin(), GRID_COLUMNS, pg.text.begin() + static_cast<std::ptrdiff_t>(at));
        if (!fixed) std::copy_n(marks.begin(), GRID_COLUMNS, pg.marks.begin() + static_cast<std::ptrdiff_t>(at));
        pg.rows = std::min(pg.rows + 1, REPORT_ROW_LIMIT);
    }

    bool end_page(PageEnd how, const std::function<bool(PageEnd)>& on_page) {
        ++pages;
        if (lost_rows > 0 && !quiet)
            lib.show_message("Page " + std::to_string(pages) + ": " + std::to_string(lost_rows) +
                                 " rows past row 61 not shown; row 61 holds the last of them",
                             "Print");
        const bool go_on = on_page(how);
        clear_page();
        return go_on;
    }

    // Reads to the end of the file or until the callback stops it; true when the end was reached.
    bool read(std::FILE* f, const std::function<bool(PageEnd)>& on_page) {
        clear_page();
        pending.clear();
        char buf[LINE_LIMIT];
        while (std::fgets(buf, sizeof buf, f) != nullptr) {
            std::string line(buf, strnlen(buf, sizeof buf));
            // A line longer than the buffer goes on in the next piece; its end is cut here.
            if (!line.empty() && line.back() == '\n') line.pop_back();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (starts_ignoring_case(line, "$$$")) {
                if (static_cast<int32_t>(pending.size()) < PAGE_REFERENCE_LIMIT) {
                    std::string ref = line.substr(3);
                    pending.push_back(ref);
                    continue;
                }
                // An eleventh index line is read as text, but its drawing was appended to the
                // drawing file: it keeps its number.
                std::string ref = line.substr(3);
                number_reference(ref);
            } else if (starts_ignoring_case(line, "[Page break]")) {
                if (lib.page_.rows > 0 && !end_page(PageEnd::Break, on_page)) return false;
                clear_page();
                continue;
            }
            if (!fixed) {
                const std::size_t tab = line.rfind('\t');
                const char control = tab != std::string::npos && tab + 1 < line.size() ? line[tab + 1] : ' ';
                if (control == '1' && lib.page_.rows > 0 && !end_page(PageEnd::NewPage, on_page)) return false;
                attach_pending();
            }
            store_row(line);
        }
        if (lib.page_.rows > 0) end_page(PageEnd::EndOfFile, on_page);
        return true;
    }
};

int32_t ScreenLibrary::read_pages_per_sheet() {
    std::string value = "1 per 1";
    if (const std::string f = settings_file(); !f.empty())
        if (auto v = read_setting(f, "Print Format", "Output")) value = *v;
    for (char& ch : value) ch = upper(ch);
    pages_per_sheet_ = value == "4 PER 1" ? 4 : value == "2 PER 1" ? 2 : 1;
    return pages_per_sheet_;
}

DevicePoint ScreenLibrary::sheet_area() const {
    return pages_per_sheet_ == 2 ? DevicePoint{SHEET_HEIGHT, SHEET_WIDTH} : DevicePoint{SHEET_WIDTH, SHEET_HEIGHT};
}

DevicePoint ScreenLibrary::placement_for(int32_t slot) const {
    return placement_table(pages_per_sheet_, (slot - 1) % pages_per_sheet_, output_mode_ == 1);
}

void ScreenLibrary::set_print_mapping(DrawingDevice& dc, DevicePoint cell, int32_t slot, DevicePoint area) const {
    const int32_t n = pages_per_sheet_, p = (slot - 1) % n;
    const DeviceRect v = page_viewport(n, p, area);
    DeviceMapping m;
    m.isotropic = false;
    m.window_origin = {0, 0};
    m.window_extent = {GRID_COLUMNS * cell.x, REPORT_PAGE_ROWS * cell.y};
    m.viewport_origin = {v.left, v.top};
    m.viewport_extent = {v.width(), v.height()};
    dc.set_mapping(m);
}

void ScreenLibrary::print_page_frame(DrawingDevice& dc, int32_t pages, DevicePoint area) const {
    if (pages != 2 && pages != 4) return;
    dc.reset_mapping();
    const DevicePen saved = dc.pen();
    dc.select_pen(DevicePen{PenStyle::Solid, 1, COLOUR_BLACK});
    const double c = area.x / 160.0, d = area.y / static_cast<double>(pages == 2 ? FRAME_ROWS_TWO : FRAME_ROWS_FOUR);
    const auto r = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    // The right edge mirrors the left one.
    const double left = (pages == 2 ? 3 : 5) * c, right = area.x - left, top = 2 * d;
    const double bottom = (pages == 2 ? 61 : 122) * d;
    auto line = [&](double x0, double y0, double x1, double y1) {
        dc.move_to({r(x0), r(y0)});
        dc.line_to({r(x1), r(y1)});
    };
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
    line(80 * c, top, 80 * c, bottom);
    if (pages == 4) line(left, area.y / 2, right, area.y / 2);
    dc.select_pen(saved);
}

void ScreenLibrary::print_page_pictures(PictureEntry& entry, DrawingDevice& dc, DevicePoint cell, int32_t slot,
                                        DevicePoint area) {
    const int32_t n = pages_per_sheet_, p = (slot - 1) % n;
    if (cell.x <= 0 || cell.y <= 0) return;
    const DeviceRect v = page_viewport(n, p, area);
    const double sx = v.width() / (80.0 * cell.x), sy = v.height() / (62.0 * cell.y);
    const int32_t ox = v.left, oy = v.top;
    const DevicePoint a = print_cell_point(entry.start_cell, cell), b = print_cell_point(entry.end_cell, cell);
    const DeviceRect rect{static_cast<int32_t>(std::trunc(a.x * sx)) + ox, static_cast<int32_t>(std::trunc(a.y * sy)) + oy,
                          static_cast<int32_t>(std::trunc(b.x * sx)) + ox, static_cast<int32_t>(std::trunc(b.y * sy)) + oy};
    dc.reset_mapping();
    set_printing(true);
    play_picture(entry, dc, rect);
    set_printing(false);
}

void ScreenLibrary::play_page_pictures(DrawingDevice& dc, const ReportPage& page, DevicePoint cell, int32_t slot,
                                       DevicePoint area, int32_t told_page) {
    for (std::size_t i = 0; i < page.references.size(); ++i) {
        PictureEntry entry;
        std::string why;
        if (load_picture_reference(entry, page.references[i], page.reference_rows[i] * GRID_COLUMNS,
                                   std::max(page.drawing_numbers[i], 1), &why) != 1) {
            // A page printed without its picture says so: the sheet alone would not show it.
            if (told_page > 0)
                show_message(
                    "Page " + std::to_string(told_page) + ": picture " + page.references[i] + " not drawn: " + why,
                    "Print");
            continue;
        }
        // A drawing that ends on the page's last row takes the rest of the page.
        if (entry.end_cell / GRID_COLUMNS + 1 >= page.rows)
            entry.end_cell = REPORT_ROW_LIMIT * GRID_COLUMNS + entry.end_cell % GRID_COLUMNS;
        print_page_pictures(entry, dc, cell, slot, area);
        free_picture(entry);
    }
}

// The pages of the range on a sheet, and whether the sheet holds only some of the pages it holds
// in a print of the whole report (the range begins or ends inside it).
struct SheetPages {
    int32_t first = 0, last = 0;
    bool partial = false;
};

// The name of a sheet: the report's base and the sheet's number in a print of the whole report
// (the sheets of a page range keep the numbers they have there, so that a print of another range
// never takes an earlier print's names); a sheet that holds only some of its pages (two or four a
// sheet, a range beginning or ending inside it) names them too, so that a print of its other
// pages never takes its name; the copy's number from the second copy on.
std::string sheet_name(const PrintRequest& request, int32_t sheet, const SheetPages& pages, int32_t copy) {
    char number[96];
    int used = std::snprintf(number, sizeof number, "_%03d", static_cast<int>(sheet));
    if (pages.partial && pages.first == pages.last)
        used += std::snprintf(number + used, sizeof number - static_cast<std::size_t>(used), "_page%d",
                              static_cast<int>(pages.first));
    else if (pages.partial)
        used += std::snprintf(number + used, sizeof number - static_cast<std::size_t>(used), "_pages%d-%d",
                              static_cast<int>(pages.first), static_cast<int>(pages.last));
    if (copy > 0)
        used += std::snprintf(number + used, sizeof number - static_cast<std::size_t>(used), "_copy%d",
                              static_cast<int>(copy + 1));
    return request.folder + request.base + number + ".svg";
}

int32_t ScreenLibrary::print_report_file(const std::string& report, const PrintRequest& request) {
    sheets_written_.clear();
    write_problem_.reset();
    pages_printed_ = 0;
    output_mode_ = 0;
    read_pages_per_sheet();
    if (request.copies < 1 || request.from_page > request.to_page) {
        show_message("Incorrect setup for the printer.\n\nPlease try again.", "Print");
        return -4;
    }
    // A print takes at most so many pages, every copy counted; one that asks for more (the whole
    // of a longer report, when no range is chosen) is refused before a sheet is written, never
    // cut short at the limit in silence.
    // (A report that cannot be read asks for none: the print below says so.)
    const PrintLoss asked = print_losses(report, request);
    // A page that cannot be printed whole (rows past the last a page holds, rows wider than the
    // page) is refused before a sheet is written, as the print command refuses it: a print that
    // answers done has left nothing out.
    if (asked.page != 0) {
        show_message(print_loss_text(report, asked) + "; nothing printed", "Print");
        return -6;
    }
    if (asked.asked > PRINT_PAGE_LIMIT) {
        show_message(report + " has " + std::to_string(asked.pages) + " pages; a print takes at most " +
                         std::to_string(PRINT_PAGE_LIMIT) + " pages, every copy counted, and this one asks for " +
                         std::to_string(asked.asked) + " (choose a page range); nothing printed",
                     "Print");
        return -5;
    }
    const DevicePoint area = sheet_area();
    std::unique_ptr<SvgDevice> sheet;
    bool sheet_used = false;  // a page of the range is on the sheet
    SheetPages on_sheet;
    int32_t result = 0;
    const auto start_sheet = [&] {
        sheet = std::make_unique<SvgDevice>(area.x, area.y);
        sheet->fill(DeviceRect{0, 0, area.x, area.y});
        sheet_used = false;
        on_sheet = SheetPages{};
    };
    // Every sheet is made ready in a private folder beside the sheets and put in place only once
    // the whole print is ready, all together: a print that fails or is cancelled on a sheet, or
    // whose sheet cannot be put in place, changes no sheet of an earlier print, and a program that
    // a signal ends at once leaves none of its own.
    std::vector<std::string> leftovers;
    FolderBeside staging(request.folder, &leftovers);
    std::vector<StagedFile> staged;
    const auto end_sheet = [&](int32_t number, int32_t copy) {
        const std::string path = sheet_name(request, number, on_sheet, copy);
        if (request.may_write_sheet && !request.may_write_sheet(path)) return false;
        std::optional<std::string> problem = staging.problem();
        if (!problem) problem = staged.emplace_back().stage(path, sheet->document(), staging.path());
        if (problem) {
            write_problem_ = path + ": " + *problem;
            show_message("Cann't finish current page: " + *write_problem_, "Print");
            return false;
        }
        return true;
    };
    const DevicePoint cell = [&] {
        SvgDevice probe(area.x, area.y);
        return create_print_font(probe);
    }();
    const auto cancelled = [&] {
        return (request.cancel != nullptr && *request.cancel) || (request.stop_asked != nullptr && request.stop_asked());
    };

    for (int32_t copy = 0; copy < request.copies && result == 0; ++copy) {
        std::FILE* f = std::fopen(report.c_str(), "rb");
        if (f == nullptr) {
            show_message("File not found: " + report, "Print");
            result = -1;
            break;
        }
        start_sheet();
        // The sheet's number in a print of the whole report: sheets end where they would there.
        int32_t page_number = 0, slot = 0, sheet_number = 1;
        ReportReader reader(*this);
        reader.fixed = fixed_pitch_ == 1;
        const std::string name = report.substr(report.rfind('/') == std::string::npos ? 0 : report.rfind('/') + 1);
        reader.drawing_file_name = name.substr(0, name.rfind('.')) + ".ZFD";
        reader.read(f, [&](PageEnd how) {
            ++slot;
            ++page_number;
            const ReportPage& pg = page_;
            if (page_number < request.from_page) on_sheet.partial = true;
            if (page_number >= request.from_page && page_number <= request.to_page) {
                ++pages_printed_;
                sheet_used = true;
                if (on_sheet.first == 0) on_sheet.first = page_number;
                on_sheet.last = page_number;
                const int32_t p = (slot - 1) % pages_per_sheet_;
                placement_ = placement_for(slot);
                if (p == 0) print_page_frame(*sheet, pages_per_sheet_, area);
                set_print_mapping(*sheet, cell, slot, area);
                print_page(*sheet, pg.rows, cell);
                // Each picture that cannot be drawn is named once, on the first copy.
                play_page_pictures(*sheet, pg, cell, slot, area, copy == 0 ? page_number : 0);
                sheet->reset_mapping();
            }
            if (cancelled()) {
                show_message("Print job has been canceled by user.", "Print");
                result = -3;
                return false;
            }
            if (how == PageEnd::Break || (how == PageEnd::NewPage && slot % pages_per_sheet_ == 0)) {
                // A sheet without a page of the range is not written (it would take a name of the
                // whole report's print for nothing).
                if (sheet_used && !end_sheet(sheet_number, copy)) {
                    result = -2;
                    return false;
                }
                start_sheet();
                ++sheet_number;
                if (how == PageEnd::Break) slot = 0;
            }
            if (how == PageEnd::NewPage && page_number >= request.to_page) {
                // The range ends inside the sheet when the page after it would share the sheet.
                if (slot % pages_per_sheet_ != 0) on_sheet.partial = true;
                return false;
            }
            return true;
        });
        std::fclose(f);
        if (result != 0) break;
        if (sheet_used && !end_sheet(sheet_number, copy)) result = -2;
    }
    if (result == 0 && cancelled()) {
        show_message("Print job has been canceled by user.", "Print");
        result = -3;
    }
    if (result == 0) {
        const CommitOutcome put = commit_together(staged, staging.path());
        leftovers.insert(leftovers.end(), put.leftovers.begin(), put.leftovers.end());
        if (put.problem) {
            write_problem_ = *put.problem;
            for (const std::string& left : put.not_put_back) *write_problem_ += "; not put back: " + left;
            show_message("Cann't finish current page: " + *write_problem_, "Print");
            result = -2;
        }
        for (std::size_t i = 0; i < put.in_place; ++i) sheets_written_.push_back(staged[i].path().string());
    }
    // The private folder goes now, with anything of the print's left in it: one the system would
    // not remove is named, so that a print that ends without a word leaves nothing behind.
    staged.clear();
    staging.remove();
    name_leftovers(leftovers);
    return result;
}

std::string ScreenLibrary::print_loss_text(const std::string& report, const PrintLoss& loss) {
    const auto rows = [](int32_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); };
    std::string text = report + " cannot be printed whole: page " + std::to_string(loss.page);
    if (loss.rows_past > 0) text += " has " + rows(loss.rows_past) + " past row " + std::to_string(REPORT_ROW_LIMIT);
    if (loss.rows_past > 0 && loss.rows_cut > 0) text += " and";
    if (loss.rows_cut > 0) text += " has " + rows(loss.rows_cut) + " wider than the page";
    return text;
}

ScreenLibrary::PrintLoss ScreenLibrary::print_losses(const std::string& report, const PrintRequest& request) {
    PrintLoss loss;
    std::FILE* f = std::fopen(report.c_str(), "rb");
    if (f == nullptr) return loss;
    ReportReader reader(*this);
    reader.fixed = fixed_pitch_ == 1;
    reader.quiet = true;
    int32_t page_number = 0;
    // Read to the end: the caller learns how many pages the report holds.
    reader.read(f, [&](PageEnd) {
        ++page_number;
        if (loss.page == 0 && page_number >= request.from_page && page_number <= request.to_page &&
            (reader.lost_rows > 0 || reader.cut_rows > 0))
            loss = PrintLoss{page_number, reader.lost_rows, reader.cut_rows};
        return true;
    });
    loss.pages = page_number;
    // In 64 bits, and from page 1 at the least: a caller's first page far below 1 would otherwise
    // overflow the count, and there are no pages before the first.
    const int64_t first = std::max<int64_t>(request.from_page, 1);
    const int64_t last = std::min<int64_t>(page_number, request.to_page);
    loss.asked = std::max<int64_t>(0, last - first + 1) * std::max(request.copies, 0);
    std::fclose(f);
    page_.clear();
    return loss;
}

// ---- Showing ----

int32_t ScreenLibrary::alloc_report_page(const ReportPage& page) {
    if (static_cast<int32_t>(stored_.size()) >= STORED_PAGE_LIMIT) {
        show_message("More than 100 pages: the rest of the report is not shown", "Error");
        return 0;
    }
    stored_.push_back(page);
    return 1;
}

int32_t ScreenLibrary::load_report_pages(const std::string& report) {
    std::FILE* f = std::fopen(report.c_str(), "rb");
    if (f == nullptr) {
        show_message("File not found", "Error");
        return 0;
    }
    stored_.clear();
    ReportReader reader(*this);
    const std::string name = report.substr(report.rfind('/') == std::string::npos ? 0 : report.rfind('/') + 1);
    reader.drawing_file_name = name.substr(0, name.rfind('.')) + ".ZFD";
    bool full = false;
    reader.read(f, [&](PageEnd how) {
        if (alloc_report_page(page_) == 0) {
            full = true;
            return false;
        }
        if (how == PageEnd::Break)
            while (stored_.size() % static_cast<std::size_t>(pages_per_sheet_) != 0)
                if (alloc_report_page(ReportPage{}) == 0) {
                    full = true;
                    return false;
                }
        return true;
    });
    std::fclose(f);
    (void)full;
    return stored_.empty() ? 0 : 1;
}

int32_t ScreenLibrary::open_report_for_print(const std::string& report) {
    read_pages_per_sheet();
    const int32_t r = load_report_pages(report);
    if (r == 1) output_mode_ = 1;
    return r;
}

int32_t ScreenLibrary::load_report_file(const std::string& report) {
    pages_per_sheet_ = 1;
    if (load_report_pages(report) != 1) return -1;
    output_mode_ = 1;
    return 0;
}

int32_t ScreenLibrary::sheet_count() const {
    return (static_cast<int32_t>(stored_.size()) + pages_per_sheet_ - 1) / pages_per_sheet_;
}

void ScreenLibrary::render_report_page(DrawingDevice& dc, int32_t slot, int32_t rows, DevicePoint area) {
    const DevicePoint cell = create_page_font(dc);
    placement_ = placement_for(slot);
    if ((slot - 1) % pages_per_sheet_ == 0) print_page_frame(dc, pages_per_sheet_, area);
    play_page_pictures(dc, page_, cell, slot, area);
    set_print_mapping(dc, cell, slot, area);
    print_page(dc, rows, cell);
    dc.reset_mapping();
}

void ScreenLibrary::render_page_set(DrawingDevice& dc, int32_t sheet, DevicePoint area) {
    for (int32_t p = 0; p < pages_per_sheet_; ++p) {
        const int32_t i = sheet * pages_per_sheet_ + p;
        if (i < 0 || i >= static_cast<int32_t>(stored_.size()) || stored_[static_cast<std::size_t>(i)].rows <= 0) continue;
        page_ = stored_[static_cast<std::size_t>(i)];
        render_report_page(dc, i + 1, page_.rows, area);
    }
}

std::string ScreenLibrary::paint_report_window(int32_t sheet) {
    const DevicePoint area = sheet_area();
    SvgDevice svg(area.x, area.y);
    svg.fill(DeviceRect{0, 0, area.x, area.y});
    // The client area's outline with the current pen.
    svg.move_to({0, 0});
    for (const DevicePoint p : {DevicePoint{area.x - 1, 0}, DevicePoint{area.x - 1, area.y - 1},
                                DevicePoint{0, area.y - 1}, DevicePoint{0, 0}})
        svg.line_to(p);
    render_page_set(svg, sheet, area);
    return svg.document();
}

}  // namespace wymo
