// Report-page files read into pages, drawn on the recording device and printed as SVG sheets:
// the reading rules, the cell sizes, lines, aligned values, sheets, ranges and copies.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/base/output_file.h"
#include "screens/device.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Call = RecordingDevice::Call;

// A report-page file line: 80 text characters, a tab, the control character and the marks.
std::string line(const std::string& text, char control = ' ', const std::string& marks = "") {
    std::string r = text;
    r.resize(80, ' ');
    return r + "\t" + control + marks + "\r\n";
}

// A page of the report: its first row starts a new page.
std::string page(const std::string& title, int32_t rows = 3) {
    std::string s = line(title, '1');
    for (int32_t i = 1; i < rows; ++i) s += line("row " + std::to_string(i));
    return s;
}

class ReportPrintTest : public ScreensTest {
protected:
    RecordingDevice dev;
    std::string report = out + "RUN1.QZO";

    void pages_per_sheet(const std::string& output) {
        put_file(settings(), "[Print Format]\nOutput=" + output + "\n");
    }
    int32_t print(const std::string& text, PrintRequest request = {}) {
        put_file(report, text);
        request.folder = out;
        request.base = "RUN1";
        return lib.print_report_file(report, request);
    }
    // The x of every text drawn on a sheet, device units.
    std::vector<int32_t> text_xs(const std::string& sheet) {
        std::vector<int32_t> xs;
        const std::string svg = file_bytes(sheet);
        const std::regex r("<text transform=\"translate\\((-?[0-9]+) ");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), r); it != std::sregex_iterator(); ++it)
            xs.push_back(std::stoi((*it)[1].str()));
        return xs;
    }
    void load(const std::string& text) {
        put_file(report, text);
        ASSERT_EQ(lib.load_report_pages(report), 1);
    }
    std::string stored_row(int32_t page_index, int32_t r) {
        return std::string(lib.stored_page(page_index).text.data() + r * 80, 79);
    }
};

TEST_F(ReportPrintTest, ReadingKeepsSixtyOneRowsAndTellsOfTheRest) {
    std::string text;
    for (int32_t i = 1; i <= 70; ++i) text += line("row " + std::to_string(i));
    load(text);
    ASSERT_EQ(lib.stored_page_count(), 1);
    EXPECT_EQ(lib.stored_page(0).rows, 61);
    EXPECT_EQ(stored_row(0, 60).substr(0, 6), "row 61");
    EXPECT_EQ(stored_row(0, 61).substr(0, 6), "row 70");  // the last row read, never drawn
    ASSERT_FALSE(monitor.empty());
    EXPECT_NE(monitor.back().find("9 rows past row 61"), std::string::npos);
}

TEST_F(ReportPrintTest, IndexLinesGoWithTheNextRowsPage) {
    std::string text = page("one");
    for (int32_t i = 0; i < 4; ++i) text += "$$$PLOT.ZFD  1  1 10  5\r\n" + page("p" + std::to_string(i + 2));
    text += "$$$OTHER.zfd  2  2 10  5\r\n$$$FIG.WMF  1  1  2  2\r\n" + page("six");
    load(text);
    ASSERT_EQ(lib.stored_page_count(), 6);
    EXPECT_TRUE(lib.stored_page(0).references.empty());
    const ReportPage& fifth_ref = lib.stored_page(5);
    ASSERT_EQ(fifth_ref.references.size(), 2u);
    EXPECT_EQ(fifth_ref.references[0], "RUN1.ZFD  2  2 10  5");  // the report's own drawing file
    EXPECT_EQ(fifth_ref.drawing_numbers[0], 5);                   // the fifth drawing of it
    EXPECT_EQ(fifth_ref.references[1], "FIG.WMF  1  1  2  2");
    EXPECT_EQ(fifth_ref.drawing_numbers[1], 0);
    EXPECT_EQ(fifth_ref.reference_rows[0], 0);
}

TEST_F(ReportPrintTest, AnEleventhIndexLineKeepsItsDrawingNumber) {
    std::string text;
    for (int32_t i = 0; i < 11; ++i) text += "$$$PLOT.ZFD  1  1  2  2\r\n";
    text += page("one") + "$$$PLOT.ZFD  1  1  2  2\r\n" + page("two");
    load(text);
    // The eleventh is a text row of a page of its own, which the '1' row of "one" ends.
    ASSERT_EQ(lib.stored_page_count(), 3);
    EXPECT_EQ(lib.stored_page(0).references.size(), 10u);
    EXPECT_EQ(stored_row(0, 0).substr(0, 11), "$$$PLOT.ZFD");  // read as text, as ever
    EXPECT_EQ(lib.stored_page(2).drawing_numbers[0], 12);
}

TEST_F(ReportPrintTest, PageBreaksAndTheStoredPages) {
    lib.set_pages_per_sheet(2);
    load(page("one") + "[Page break]\r\n" + page("two") + page("three"));
    ASSERT_EQ(lib.stored_page_count(), 4);
    EXPECT_EQ(lib.stored_page(1).rows, 0);  // an empty page fills the sheet
    EXPECT_EQ(stored_row(2, 0).substr(0, 3), "two");
    EXPECT_EQ(lib.sheet_count(), 2);
    put_file(report, "");
    EXPECT_EQ(lib.load_report_file(out + "MISSING.QZO"), -1);
}

TEST_F(ReportPrintTest, CellSizesFollowTheFontModel) {
    struct Case { int32_t pages, font; DevicePoint cell; };
    for (const Case& k : {Case{1, 0, {55, 110}}, Case{2, 0, {55, 110}}, Case{1, 1, {45, 100}}, Case{4, 0, {50, 100}},
                          Case{4, 1, {45, 100}}}) {
        lib.set_pages_per_sheet(k.pages);
        lib.select_report_font(k.font);
        EXPECT_EQ(lib.create_print_font(dev), k.cell) << k.pages << " " << k.font;
    }
    EXPECT_EQ(ScreenLibrary::is_number_char('-'), 1);
    EXPECT_EQ(ScreenLibrary::is_number_char('+'), 0);
}

TEST_F(ReportPrintTest, PageLinesUnderlinesAndAlignedValues) {
    ReportPage& pg = lib.page_buffers();
    pg.clear();
    auto put = [&](int32_t r, const std::string& t, char control = ' ', const std::string& marks = "") {
        std::copy(t.begin(), t.end(), pg.text.begin() + r * 80);
        std::copy(marks.begin(), marks.end(), pg.marks.begin() + r * 80);
        pg.text[static_cast<std::size_t>(r * 80 + 79)] = control;
        pg.marks[static_cast<std::size_t>(r * 80 + 79)] = control;
    };
    put(0, "  Heat duty =  12.5", 'u');
    put(1, "  Flow rate =   3.0", 'v');
    put(2, "  Tube area = 140.0");
    put(3, "  a - b  -- x -| y   net 7");
    std::string far(80, ' ');
    far.replace(74, 5, "12345");
    put(4, far.substr(0, 79), ' ', std::string(78, ' ') + "}");
    put(5, "  lone = sign");
    put(6, std::string(75, ' ') + "----", '-');
    put(7, "  |");
    put(8, "  |");
    pg.rows = 9;
    const DevicePoint cell{55, 110};
    lib.print_page(dev, 9, cell);
    std::vector<std::pair<DevicePoint, DevicePoint>> lines;
    std::vector<Call> texts;
    for (const Call& c : dev.calls) {
        if (c.kind == "line") lines.emplace_back(c.points[0], c.points[1]);
        if (c.kind == "text") texts.push_back(c);
    }
    auto has_line = [&](DevicePoint a, DevicePoint b) {
        return std::find(lines.begin(), lines.end(), std::make_pair(a, b)) != lines.end();
    };
    EXPECT_TRUE(has_line({0, 110}, {4318, 110}));   // 'u': to half a cell left of column 79
    EXPECT_TRUE(has_line({0, 220}, {3273, 220}));   // 'v': to half a cell left of column 60
    EXPECT_TRUE(has_line({9 * 55 + 27, 385}, {11 * 55 - 27, 385}));   // "--"
    EXPECT_TRUE(has_line({14 * 55 + 27, 385}, {16 * 55 - 27, 385}));  // "-|"
    EXPECT_TRUE(has_line({2 * 55 + 27, 770}, {2 * 55 + 27, 990}));    // a bar down to the last row
    for (const auto& l : lines) EXPECT_NE(l.first.y, 6 * 110 + 55) << "a line reaching column 79";
    auto text_at = [&](const std::string& t) {
        for (const Call& c : texts)
            if (c.text == t) return c.points[0];
        return DevicePoint{-1, -1};
    };
    // The '=' column: each label's last word ends at the right edge of column 12.
    EXPECT_EQ(text_at("duty ="), (DevicePoint{13 * 55 - 6 * 55, 0}));
    EXPECT_EQ(text_at("area ="), (DevicePoint{13 * 55 - 6 * 55, 220}));
    EXPECT_EQ(text_at("a - b"), (DevicePoint{2 * 55, 330}));  // the lone minus is text
    EXPECT_EQ(text_at("12345"), (DevicePoint{79 * 55 - 5 * 55, 440}));  // ends at column 78's right edge
    EXPECT_EQ(text_at("lone = sign"), (DevicePoint{2 * 55, 550}));
    EXPECT_EQ(texts.front().font.height, 105);  // the first row's title font
}

TEST_F(ReportPrintTest, SheetsOfOneTwoAndFourPages) {
    pages_per_sheet("2 per 1");
    ASSERT_EQ(print(page("one") + page("two") + page("three")), 0);
    ASSERT_EQ(lib.printed_sheets().size(), 2u);
    for (int32_t x : text_xs(lib.printed_sheets()[1])) EXPECT_LT(x, 1485) << "the left page only";
    const auto first = text_xs(lib.printed_sheets()[0]);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int32_t x) { return x > 1485; }));
    EXPECT_NE(file_bytes(lib.printed_sheets()[0]).find("width=\"2970\" height=\"2100\""), std::string::npos);

    ASSERT_EQ(print(page("one") + "[Page break]\r\n" + page("two")), 0);
    ASSERT_EQ(lib.printed_sheets().size(), 2u);  // page two on the left of a new sheet
    for (int32_t x : text_xs(lib.printed_sheets()[1])) EXPECT_LT(x, 1485);

    pages_per_sheet("3 per 1");
    ASSERT_EQ(print(page("one") + page("two")), 0);
    EXPECT_EQ(lib.printed_sheets().size(), 2u);
    EXPECT_EQ(lib.pages_per_sheet(), 1);
    pages_per_sheet("4 PER 1");
    ASSERT_EQ(print(page("one") + page("two") + page("three") + page("four") + page("five")), 0);
    EXPECT_EQ(lib.printed_sheets().size(), 2u);
}

// A print takes at most 1000 pages, every copy counted: one that asks for more, the whole of a
// longer report when no range is chosen among them, is refused before a sheet is written and says
// why. The whole report is the range a request has unless it chooses one (it used to be pages 1 to
// 1000: a report of 1500 pages printed 1000 sheets and returned 0 without a word).
TEST_F(ReportPrintTest, APrintOfMoreThanAThousandPagesIsRefusedWhole) {
    std::string long_report;
    for (int32_t k = 1; k <= 1500; ++k) long_report += line("page " + std::to_string(k), '1');
    put_file(report, long_report);
    struct Row {
        const char* what;
        int32_t from, to, copies;
        int64_t asked;
    };
    const Row rows[] = {
        {"the whole report, no range chosen", 1, INT32_MAX, 1, 1500},
        {"two copies of 600 pages", 1, 600, 2, 1200},
        {"a range past the report's end", 401, 2000, 1, 1100},
        {"the first thousand", 1, 1000, 1, 1000},
        {"two copies of the last 500", 1001, 1500, 2, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PrintRequest r;
        if (row.to != INT32_MAX) {
            r.from_page = row.from;
            r.to_page = row.to;
        }
        r.copies = row.copies;
        EXPECT_EQ(lib.print_losses(report, r).asked, row.asked);
        if (row.asked <= PRINT_PAGE_LIMIT) continue;  // printed: not drawn here, a thousand sheets
        monitor.clear();
        EXPECT_EQ(print(long_report, r), -5);
        EXPECT_TRUE(lib.printed_sheets().empty());
        EXPECT_FALSE(std::filesystem::exists(out + "RUN1_001.svg"));
        ASSERT_FALSE(monitor.empty());
        EXPECT_NE(monitor.back().find("has 1500 pages; a print takes at most 1000 pages"), std::string::npos)
            << monitor.back();
        EXPECT_NE(monitor.back().find("asks for " + std::to_string(row.asked)), std::string::npos) << monitor.back();
    }
    // A short report prints whole with the request as it comes.
    ASSERT_EQ(print(page("one") + page("two") + page("three")), 0);
    EXPECT_EQ(lib.printed_sheets().size(), 3u);
}

// A print that answers done has left nothing out: a page of the range with rows past the last a
// page holds, or wider than the page, is refused before a sheet is written and named; a range
// without such a page prints.
TEST_F(ReportPrintTest, APageThatCannotPrintWholeIsRefused) {
    std::string tall = line("tall", '1');
    for (int32_t i = 2; i <= 70; ++i) tall += line("row " + std::to_string(i));
    const std::string wide = line("wide", '1') + std::string(85, 'w') + "\t \r\n";
    struct Row {
        const char* what;
        std::string second_page;
        int32_t from, to;
        int32_t result;
        const char* said;
    };
    const Row rows[] = {
        {"70 rows", tall, 1, 3, -6, "page 2 has 9 rows past row 61"},
        {"a row past the page's width", wide, 1, 3, -6, "page 2 has 1 row wider than the page"},
        {"both, the range from the page on", tall + std::string(85, 'w') + "\t \r\n", 2, 2, -6,
         "page 2 has 10 rows past row 61 and has 1 row wider than the page"},
        {"a range without the page", tall, 3, 3, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        monitor.clear();
        PrintRequest r;
        r.from_page = row.from;
        r.to_page = row.to;
        EXPECT_EQ(print(page("one") + row.second_page + page("three"), r), row.result);
        if (row.said == nullptr) {
            EXPECT_EQ(lib.printed_sheets().size(), 1u);
            continue;
        }
        EXPECT_TRUE(lib.printed_sheets().empty());
        EXPECT_FALSE(std::filesystem::exists(out + "RUN1_001.svg"));
        ASSERT_FALSE(monitor.empty());
        EXPECT_NE(monitor.back().find(row.said), std::string::npos) << monitor.back();
    }
}

TEST_F(ReportPrintTest, RangesCopiesAndCancelling) {
    const std::string five = page("one") + page("two") + page("three") + page("four") + page("five");
    PrintRequest r;
    r.from_page = 2;
    r.to_page = 3;
    ASSERT_EQ(print(five, r), 0);
    ASSERT_EQ(lib.printed_sheets().size(), 2u);
    EXPECT_NE(file_bytes(lib.printed_sheets()[0]).find(">two<"), std::string::npos);
    EXPECT_NE(file_bytes(lib.printed_sheets()[1]).find(">three<"), std::string::npos);

    r = PrintRequest{};
    r.copies = 2;
    ASSERT_EQ(print(page("one") + "$$$PLOT.ZFD  1  2 10  3\r\n" + page("two"), r), 0);
    ASSERT_EQ(lib.printed_sheets().size(), 4u);
    EXPECT_EQ(file_bytes(lib.printed_sheets()[1]), file_bytes(lib.printed_sheets()[3]));  // drawings from 1 again

    bool cancel = true;
    r = PrintRequest{};
    r.cancel = &cancel;
    EXPECT_EQ(print(five, r), -3);
    EXPECT_TRUE(lib.printed_sheets().empty());
    r = PrintRequest{};
    r.from_page = 4;
    r.to_page = 2;
    EXPECT_EQ(print(five, r), -4);
    EXPECT_EQ(lib.print_report_file(out + "MISSING.QZO", PrintRequest{}), -1);
}

// A sheet is named by its number in a print of the whole report: a print of another range takes
// other names (every range used to be numbered from _001, over an earlier part's sheets), copies
// after the first are named as copies, and a range that ends on the first place of a sheet of two
// still prints that sheet (it used to be dropped). A sheet of two or four pages that a range
// begins or ends inside also names the pages it holds: the next part's print of the sheet's other
// pages used to replace it, and a page of the earlier part was lost.
TEST_F(ReportPrintTest, SheetsKeepTheirNumbersInAPrintOfTheWholeReport) {
    const std::string five = page("one") + page("two") + page("three") + page("four") + page("five");
    const auto names = [&] {
        std::vector<std::string> n;
        for (const std::string& sheet : lib.printed_sheets()) n.push_back(sheet.substr(out.size()));
        return n;
    };
    struct Row {
        int32_t per_sheet, from, to, copies;
        std::vector<std::string> sheets;
        const char* why;
    };
    const Row rows[] = {
        {1, 1, 5, 1, {"RUN1_001.svg", "RUN1_002.svg", "RUN1_003.svg", "RUN1_004.svg", "RUN1_005.svg"}, "the whole report"},
        {1, 4, 5, 1, {"RUN1_004.svg", "RUN1_005.svg"}, "a later range keeps its pages' numbers"},
        {1, 2, 2, 3, {"RUN1_002.svg", "RUN1_002_copy2.svg", "RUN1_002_copy3.svg"}, "copies"},
        {2, 3, 5, 1, {"RUN1_002.svg", "RUN1_003.svg"}, "pages 3-4 on sheet 2, 5 on sheet 3"},
        {2, 1, 1, 1, {"RUN1_001_page1.svg"}, "a range ending on a sheet's first place"},
        {2, 1, 3, 1, {"RUN1_001.svg", "RUN1_002_page3.svg"}, "a first part ending inside sheet 2"},
        {2, 4, 5, 2, {"RUN1_002_page4.svg", "RUN1_003.svg", "RUN1_002_page4_copy2.svg", "RUN1_003_copy2.svg"},
         "the second part beginning inside sheet 2, twice"},
        {4, 2, 3, 1, {"RUN1_001_pages2-3.svg"}, "the middle of a sheet of four"},
        {4, 5, 5, 1, {"RUN1_002.svg"}, "the last page alone on its sheet in the whole report's print too"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        pages_per_sheet(std::to_string(r.per_sheet) + " per 1");
        PrintRequest request;
        request.from_page = r.from;
        request.to_page = r.to;
        request.copies = r.copies;
        ASSERT_EQ(print(five, request), 0);
        EXPECT_EQ(names(), r.sheets);
    }
    // The sheets of the second print stand beside the later prints' of other pages.
    EXPECT_NE(file_bytes(out + "RUN1_004.svg").find(">four<"), std::string::npos);
    EXPECT_NE(file_bytes(out + "RUN1_005.svg").find(">five<"), std::string::npos);
    EXPECT_NE(file_bytes(out + "RUN1_002_copy3.svg").find(">two<"), std::string::npos);
    // Both parts' halves of sheet 2 stand, each with its own page.
    const std::string third = file_bytes(out + "RUN1_002_page3.svg"), fourth = file_bytes(out + "RUN1_002_page4.svg");
    EXPECT_NE(third.find(">three<"), std::string::npos);
    EXPECT_EQ(third.find(">four<"), std::string::npos);
    EXPECT_NE(fourth.find(">four<"), std::string::npos);
    EXPECT_EQ(fourth.find(">three<"), std::string::npos);
}

// A folder takes the third sheet's name at the moment it would be put in place.
void block_the_third_sheet(const std::filesystem::path& target, const std::filesystem::path&) {
    if (target.filename() == "RUN1_003.svg") std::filesystem::create_directories(target / "in the way");
}

// A sheet that cannot be put in place puts back the sheets put in place before it: an earlier
// print's sheets stay whole (the new first two used to stand beside the earlier third).
TEST_F(ReportPrintTest, ASheetThatCannotBePutInPlaceLeavesTheEarlierPrint) {
    put_file(out + "RUN1_001.svg", "EARLIER 1");
    put_file(out + "RUN1_002.svg", "EARLIER 2");
    set_replace_moment_hook(&block_the_third_sheet);
    const int32_t r = print(page("one") + page("two") + page("three"));
    set_replace_moment_hook(nullptr);
    EXPECT_EQ(r, -2);
    EXPECT_EQ(file_bytes(out + "RUN1_001.svg"), "EARLIER 1");
    EXPECT_EQ(file_bytes(out + "RUN1_002.svg"), "EARLIER 2");
    EXPECT_TRUE(lib.printed_sheets().empty());
    ASSERT_TRUE(lib.write_problem().has_value());
    EXPECT_NE(lib.write_problem()->find("RUN1_003.svg"), std::string::npos) << *lib.write_problem();
    for (const auto& e : std::filesystem::directory_iterator(out))
        EXPECT_FALSE(e.path().filename().string().starts_with(".wymo-")) << "left: " << e.path();
}

// A picture that cannot be drawn is named with its page and why, once however many copies; the
// page is printed without it.
TEST_F(ReportPrintTest, APictureThatCannotBeDrawnIsNamed) {
    PrintRequest request;
    request.copies = 2;
    ASSERT_EQ(print(page("one") + page("two") + "$$$PLOT.ZFD  1  2 10  3\r\n" + page("three"), request), 0);
    std::vector<std::string> told;
    for (const std::string& line : monitor)
        if (line.find("not drawn") != std::string::npos) told.push_back(line);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Page 3: picture RUN1.ZFD"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("RUN1.ZFD not found in " + out + " or " + prog), std::string::npos) << told[0];
}

TEST_F(ReportPrintTest, ADrawingEndingOnTheLastRowTakesTheRestOfThePage) {
    // A tall drawing, 1 x 10 units: its height fills whatever area it is given.
    put_file(out + "TALL.QZD", "M       0       0\nD       0  100000\nD   10000  100000\n");
    ASSERT_EQ(lib.convert_drawing_file("TALL.QZD"), 0);
    std::filesystem::rename(out + "TALL.ZFD", out + "RUN1.ZFD");
    lib.set_pages_per_sheet(1);
    load("$$$TALL.ZFD  1  1 40  3\r\n" + page("one", 3));
    SvgDevice svg(2100, 2970);
    lib.render_page_set(svg, 0, {2100, 2970});
    // Row 61 at 110 units a row, (2970 less the margins of 100 above and below) / 6820 device
    // units a unit, from the top margin.
    EXPECT_EQ(lib.last_fitted().bottom, 100 + static_cast<int32_t>(61 * 110 * 2770.0 / 6820));
    EXPECT_NE(lib.paint_report_window(0).find(">one<"), std::string::npos);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
