// The text screen drawn on the recording device at 800 x 500 (cells 10 x 20, margin 5): lines
// from line characters, rules, field frames, aligned values, dot leaders, and the bounds of the
// screen's cells.
#include <algorithm>
#include <string>
#include <vector>

#include "screens/device.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Call = RecordingDevice::Call;
using Line = std::pair<DevicePoint, DevicePoint>;

class TextScreenTest : public ScreensTest {
protected:
    RecordingDevice dev;
    std::string chars = std::string(PAGE_CELLS, ' ');
    std::string classes = std::string(PAGE_CELLS, '\0');

    void SetUp() override {
        lib.set_screen_size(800, 500);
        lib.set_screen_window(&dev);
    }
    void put(int32_t row, int32_t col, const std::string& text) {
        chars.replace(static_cast<std::size_t>(row * 80 + col), text.size(), text);
    }
    std::vector<Line> lines() const {
        std::vector<Line> out;
        for (const Call& c : dev.calls)
            if (c.kind == "line") out.emplace_back(c.points[0], c.points[1]);
        return out;
    }
    bool has_line(DevicePoint a, DevicePoint b) const {
        const auto all = lines();
        return std::find(all.begin(), all.end(), Line{a, b}) != all.end();
    }
    std::vector<Call> texts() const {
        std::vector<Call> out;
        for (const Call& c : dev.calls)
            if (c.kind == "text") out.push_back(c);
        return out;
    }
};

TEST_F(TextScreenTest, LineCharactersBecomeSegmentsJoinedAtCellCentres) {
    const std::string box_top = "\xDA" + std::string(9, '\xC4') + "\xBF";
    const std::string box_side = "\xB3" + std::string(9, ' ') + "\xB3";
    const std::string box_bottom = "\xC0" + std::string(9, '\xC4') + "\xD9";
    put(2, 20, box_top);
    put(3, 20, box_side);
    put(4, 20, box_side);
    put(5, 20, box_bottom);
    put(5, 10, "----");          // from the centre of column 10 (110) to that of column 13 (140)
    put(8, 10, "|----|");        // from the centre of the first bar (110) to that of the second (160)
    put(10, 10, "a - b");        // a minus sign
    put(12, 75, "-----");        // reaches column 79: not drawn
    lib.load_screen_page(chars, classes);

    EXPECT_TRUE(has_line({110, 110}, {140, 110}));
    EXPECT_TRUE(has_line({110, 170}, {160, 170}));
    EXPECT_TRUE(has_line({210, 50}, {310, 50}));    // the box's top, corner centre to corner centre
    EXPECT_TRUE(has_line({210, 110}, {310, 110}));  // its bottom
    EXPECT_TRUE(has_line({210, 50}, {210, 110}));   // its sides, from DA's centre to C0's
    EXPECT_TRUE(has_line({310, 50}, {310, 110}));
    EXPECT_TRUE(has_line({0, 459}, {800, 459}));    // the rule under row 22
    for (const Line& l : lines()) {
        EXPECT_FALSE(l.first.y == 210 && l.second.y == 210) << "the minus sign is text";
        EXPECT_FALSE(l.first.y == 250 && l.second.y == 250) << "a line reaching column 79";
    }
    const auto t = texts();
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const Call& c) { return c.text == "a - b"; }));
    EXPECT_FALSE(std::any_of(t.begin(), t.end(), [](const Call& c) { return c.text.find('-') != std::string::npos && c.text != "a - b"; }));
}

TEST_F(TextScreenTest, WithTheChineseLanguageBoxCharactersAreText) {
    lib.set_language_code("C");
    put(2, 20, "\xDA\xC4\xC4\xBF");
    lib.load_screen_page(chars, classes);
    for (const Line& l : lines()) EXPECT_EQ(l.first.y, 459) << "only the row-22 rule";
    const auto t = texts();
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const Call& c) { return c.text == "\xDA\xC4\xC4\xBF"; }));
}

TEST_F(TextScreenTest, AVerticalLineOpenAtTheLastRowDrawnIsNotDrawn) {
    put(1, 5, "|");
    put(2, 5, "|");
    lib.load_screen_page(chars, classes);
    EXPECT_TRUE(has_line({60, 20}, {60, 60}));
    dev.calls.clear();
    lib.render_box_lines(0, 3);  // the bars reach row 2, the last row drawn
    for (const Line& l : lines()) EXPECT_NE(l.first.x, 60);
}

TEST_F(TextScreenTest, FieldRunsAreFramedUnlessTheyReachTheControlColumn) {
    std::fill_n(classes.begin() + 3 * 80 + 10, 5, '\x05');
    std::fill_n(classes.begin() + 4 * 80 + 70, 9, '\x05');
    lib.load_screen_page(chars, classes);
    // Cells 10-14 of row 3: over- and underline, and a frame from 2 pixels left of the run.
    EXPECT_TRUE(has_line({105, 60}, {155, 60}));
    EXPECT_TRUE(has_line({105, 79}, {155, 79}));
    EXPECT_TRUE(has_line({103, 60}, {155, 60}));
    EXPECT_TRUE(has_line({103, 79}, {103, 60}));
    // Columns 70-78 of row 4 (79 takes 78's class): over- and underline to the row's end, no frame.
    EXPECT_TRUE(has_line({705, 80}, {805, 80}));
    for (const Line& l : lines()) EXPECT_FALSE(l.first.x == 703 || l.second.x == 703);
}

TEST_F(TextScreenTest, RulesUnderRowsAndTheBottomPanel) {
    std::fill_n(classes.begin() + 6 * 80, 80, 'u');
    std::fill_n(classes.begin() + 7 * 80, 80, 'v');
    std::fill_n(classes.begin() + 20 * 80, 80, '\x07');
    lib.load_screen_page(chars, classes);
    EXPECT_TRUE(has_line({5, 139}, {790, 139}));  // to half a cell left of column 79
    EXPECT_TRUE(has_line({5, 159}, {600, 159}));  // to half a cell left of column 60
    EXPECT_TRUE(has_line({0, 400}, {800, 400}));  // the panel's top
}

TEST_F(TextScreenTest, ValuesArePlacedOnTheirMarksAndClippedToTheirRow) {
    std::string body(PAGE_CELLS, ' ');
    body.replace(3, 1, "}");                       // room for 4 characters before it
    body.replace(80 + 40, 1, "~");                 // centred on column 40 of row 1
    body.replace(160 + 10, 1, "{");
    body.replace(240 + 30, 1, "}");
    std::string page;
    const std::string values = std::string("123456\x03") + "ABCDE\x03" + "left  cut\x03" + "42\x03\x19";
    lib.merge_screen_fields(page, body, values);
    EXPECT_EQ(page.substr(0, 5), "3456 ");          // started further left, clipped to the row
    EXPECT_EQ(page.substr(80 + 38, 5), "ABCDE");    // 5 characters start 2 cells left
    EXPECT_EQ(page.substr(160 + 10, 9), "left  cut");
    EXPECT_EQ(page.substr(240 + 29, 2), "42");
    EXPECT_EQ(lib.screen_field_text(160 + 10), "left  cut");  // no '{' in the field-mark layer yet
    // The marks as read, in the field-mark layer as a screen print puts them.
    std::string marks(PAGE_CELLS, ' ');
    marks[3] = '}';
    marks[120] = '~';
    marks[170] = '{';
    marks[270] = '}';
    std::copy_n(marks.begin(), 1840, lib.field_marks().begin());
    EXPECT_EQ(lib.screen_field_text(170), "left");  // cut at two blanks for a '{' value
    EXPECT_EQ(lib.screen_field_text(270), "42");
    lib.load_screen_page(page, classes);
    const auto t = texts();
    // "42" ends at the right edge of column 30: x = 305 + 10 - 20.
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const Call& c) {
        return c.text == "42" && c.points[0] == DevicePoint{295, 60};
    }));
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const Call& c) {
        return c.text == "ABCDE" && c.points[0] == DevicePoint{385, 20};
    }));
}

TEST_F(TextScreenTest, ADotLeaderIsStretchedToItsGridColumn) {
    // Dots 4 wide, other characters 8: "Label" and nine dots span 76 of the 140 pixels to the
    // colon's column, so 64 / 4 = 16 dots are added.
    dev.measure = [](std::string_view s) {
        return std::optional<int32_t>(static_cast<int32_t>(4 * std::count(s.begin(), s.end(), '.') +
                                                          8 * (s.size() - std::count(s.begin(), s.end(), '.'))));
    };
    lib.render_text_run(dev, "Label.........: 12", 0, 18);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "Label" + std::string(25, '.') + ": 12");
    dev.calls.clear();
    lib.render_text_run(dev, "No leader here.", 0, 15);
    EXPECT_EQ(texts()[0].text, "No leader here.");
    // A device that measures dots as nothing adds none rather than dividing by zero.
    dev.measure = [](std::string_view) { return std::optional<int32_t>(0); };
    dev.calls.clear();
    lib.render_text_run(dev, "a....b", 0, 6);
    EXPECT_EQ(texts()[0].text, "a....b");
}

TEST_F(TextScreenTest, CellsAndPointsStayOnTheScreen) {
    EXPECT_EQ(lib.point_from_cell(85), (DevicePoint{55, 20}));
    EXPECT_EQ(lib.cell_from_point({55, 20}), 85);
    EXPECT_EQ(lib.cell_from_point({-100, 5}), 0);
    EXPECT_EQ(lib.cell_from_point({5000, 5000}), 1999);
    // A span past the last cell keeps what fits.
    const std::string many(50, 'Z'), cls(50, '\x01');
    lib.paint_screen_span(many.data(), cls.data(), 50, 1990);
    EXPECT_EQ(std::string(lib.screen_chars().data() + 1990, 10), std::string(10, 'Z'));
    lib.paint_screen_span(many.data(), cls.data(), 5, 2000);  // nothing
    lib.paint_screen_span(many.data(), cls.data(), -1, 0);
    EXPECT_EQ(lib.screen_chars()[0], ' ');
}

TEST_F(TextScreenTest, TheTextFormShowsTheRowsInUtf8) {
    put(0, 2, "Duty \xB3 kW");
    lib.load_screen_page(chars, classes);
    const std::string text = lib.screen_text();
    EXPECT_EQ(text.substr(0, text.find('\n')), "  Duty \u2502 kW");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

TEST(ScreenGridTest, CommandWordsSkipEmptyPieces) {
    std::array<std::string, 20> words;
    EXPECT_EQ(split_command_words("A  B", words), 3);
    EXPECT_EQ(words[1], "A");
    EXPECT_EQ(words[2], "B");
    EXPECT_EQ(split_command_words("", words), 0);
    std::string many;
    for (int i = 0; i < 25; ++i) many += "w ";
    EXPECT_EQ(split_command_words(many, words), 20);  // at most 19 words
}

TEST(ScreenGridTest, FieldBoundsAndDisplayText) {
    // Rows of a report page: a value column of '=' over two rows, a right-aligned value.
    std::string text(3 * 80, ' '), marks(3 * 80, ' ');
    text.replace(0, 20, "  Heat duty =  12.5 ");
    text.replace(80, 20, "  Flow rate =   3.0 ");
    text.replace(160, 20, "  Total .....  99.1 ");
    marks[160 + 18] = '}';
    const TextGrid g{text.data(), marks.data(), 3, false};
    EXPECT_TRUE(is_value_column(g, 12));
    EXPECT_EQ(cell_display_text(g, 12, 0), "duty =");      // back to the blank before the word
    EXPECT_EQ(cell_display_text(g, 160 + 18, 160), "99.1");
    EXPECT_EQ(field_end(g, 2), 12);
    EXPECT_EQ(field_start(g, 160 + 18), 160 + 15);
    EXPECT_EQ(is_value_column(TextGrid{text.data(), marks.data(), 1, false}, 12), false);  // a lone '='
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
