// Page pictures: references of a page text loaded into the list, found under a point, and the
// placeable header of metafile files.
#include <filesystem>
#include <string>

#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Provides a drawing in the output folder that is already converted, one in the program folder
// that is not, and a metafile of 100 filler bytes.
class PictureTest : public ScreensTest {
protected:
    void SetUp() override {
        const std::string drawing = "M       0       0\nD0001000000010000\n";
        put_file(out + "PLOT.QZD", drawing);
        // The tests refer to PLOT.ZFD, which this conversion makes. A failed ASSERT in SetUp keeps
        // the test body from running without it.
        ASSERT_EQ(lib.convert_drawing_file("PLOT.QZD"), 0);
        put_file(prog + "FIG.QZD", drawing);
        put_file(prog + "LOGO.WMF", std::string(100, 'w'));
    }
};

TEST_F(PictureTest, PageReferencesLoadTheirDrawings) {
    lib.load_page_pictures("text <PLOT.ZFD 1 3 40 20> more {LOGO.WMF 41 3 80 10} end");
    ASSERT_EQ(lib.picture_count(), 1);  // the metafile cannot be played here: skipped
    EXPECT_EQ(lib.picture(0).kind, 4);
    // The numbers are column, row, column, row, counted from 1 on lines of 80 cells. The start is
    // (3 - 1) * 80 + 0 = 160 and the end (20 - 1) * 80 + 39 = 1559.
    EXPECT_EQ(lib.picture(0).start_cell, 160);
    EXPECT_EQ(lib.picture(0).end_cell, 1559);
    EXPECT_EQ(lib.picture_order(), 0);  // the last reference was in braces
    lib.free_page_pictures();
    EXPECT_EQ(lib.picture_count(), 0);

    struct Row { std::string page; int32_t count; const char* why; };
    // One reference more than the list can hold.
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "<PLOT.ZFD 1 1 2 2>";
    const Row rows[] = {
        {"{FIG 2 2 10 10}", 1, "no extension: the command file, from the program folder"},
        {eleven, 10, "an eleventh reference is ignored"},
        {"<PLOT.ZFD 1 1 2 2 {PLOT.ZFD 1 1 2 2}", 0, "a '<' without '>' ends the scan"},
        {"<../out/PLOT.ZFD 1 1 2 2>", 0, "a name that leaves its folder"},
        {"<PLOT.ZFD 1 1>", 0, "too few numbers"},
        {"<NONE.ZFD 1 1 2 2>", 0, "no such file"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        lib.load_page_pictures(r.page);
        EXPECT_EQ(lib.picture_count(), r.count);
        // The list is emptied so that the next row counts the pictures of its own page alone.
        lib.free_page_pictures();
    }
    lib.load_page_pictures("<PLOT.ZFD 1 1 2 2>");
    // A reference in angle brackets sets the order to 1, one in braces to 0.
    EXPECT_EQ(lib.picture_order(), 1);
}

TEST_F(PictureTest, CurrentFolderIsNotSearched) {
    const auto here = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back before the check, or
    // later tests would run in this one.
    std::filesystem::current_path(root);
    put_file(root + "ONLYHERE.QZD", "M       0       0\nD0001000000010000\n");
    lib.load_page_pictures("<ONLYHERE 1 1 2 2>");
    std::filesystem::current_path(here);
    EXPECT_EQ(lib.picture_count(), 0);
}

TEST_F(PictureTest, PointOnTheEdgeFindsTheDrawing) {
    lib.load_page_pictures("<PLOT.ZFD 1 1 2 2><PLOT.ZFD 3 3 4 4>");
    ASSERT_EQ(lib.picture_count(), 2);
    RecordingDevice dev;
    // Playing a picture stores the rectangle it was drawn in, and that is what picture_at_point
    // compares with.
    lib.play_picture(lib.picture(1), dev, {100, 100, 200, 200});
    EXPECT_EQ(lib.picture(1).device, (DeviceRect{100, 100, 200, 200}));
    int32_t index = -1;
    // The point is packed with x in the low 16 bits and y in the high ones. The right edge, 200,
    // still belongs to the picture; 201 does not.
    EXPECT_EQ(lib.picture_at_point(200u | 150u << 16, index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(lib.picture_at_point(201u | 150u << 16, index), 0);
    lib.free_picture(lib.picture(1));
    EXPECT_EQ(lib.picture(1).kind, 0);
}

// The header is 11 words of 16 bits, low byte first. The key 0x9AC6CDD7 fills the first two, low
// half first. The last word is the exclusive or of the ten before it, so all eleven together give
// 0.
TEST(PlaceableHeader, HoldsTheBoxAndAZeroChecksum) {
    const auto h = placeable_header(0, 0, 9800, 3920);
    auto word = [&](int i) { return static_cast<uint16_t>(h[2 * i] | h[2 * i + 1] << 8); };
    EXPECT_EQ(word(0), 0xCDD7);
    EXPECT_EQ(word(1), 0x9AC6);
    EXPECT_EQ(word(5), 9800);
    EXPECT_EQ(word(6), 3920);
    EXPECT_EQ(word(7), 1000);
    uint16_t all = 0;
    for (int i = 0; i < 11; ++i) all ^= word(i);
    EXPECT_EQ(all, 0);
}

TEST_F(ScreensTest, PlaceableBoxIsStretchedOntoTheRectangle) {
    RecordingDevice dev;
    // Each axis has its own scale: 200 units onto 200 across, 50 units onto 100 down. The box
    // starts at x = 100, and that corner must land on 10, 10.
    lib.set_picture_mapping(dev, placeable_header(100, 0, 300, 50), {10, 10, 210, 110});
    EXPECT_EQ(dev.to_device({100, 0}), (DevicePoint{10, 10}));
    EXPECT_EQ(dev.to_device({300, 50}), (DevicePoint{210, 110}));  // 1 across, 2 down: not kept
}

TEST_F(ScreensTest, PlaceableReaderChecksSizesAgainstTheFile) {
    const auto head = placeable_header(0, 0, 100, 100);
    const std::string key(head.begin(), head.end());
    // Makes a bare 18-byte metafile header with its size, in words of two bytes, at bytes 6 to 9.
    auto metafile = [](uint32_t words) {
        std::string m(18, '\0');
        for (int i = 0; i < 4; ++i) m[6 + i] = static_cast<char>(words >> (8 * i));
        return m;
    };
    struct Row { std::string bytes; bool read; int32_t kind; const char* message; };
    // In the first row 20 words are 40 bytes, just the 18 of the header and the 22 that follow.
    // The fourth row claims far more than the file holds. A file without the key is no error: it
    // gets kind 3 and no message.
    const Row rows[] = {
        {key + metafile(20) + std::string(22, 'b'), true, 2, ""},
        {key.substr(0, 10), false, 0, "Unable to read placeable header"},
        {key + "short", false, 0, "Unable to read metafile header"},
        {key + metafile(0x7FFFFFFF), false, 0, "Unable to read metafile bits"},
        {std::string(40, 'x'), false, 3, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.message);
        monitor.clear();
        put_file(out + "P.WMF", r.bytes);
        std::array<unsigned char, PLACEABLE_HEADER_BYTES> header{};
        PictureEntry e;
        EXPECT_EQ(lib.load_placeable_metafile(out + "P.WMF", header, e), r.read);
        EXPECT_EQ(e.kind, r.kind);
        if (*r.message) {
            ASSERT_EQ(monitor.size(), 1u);
            EXPECT_EQ(monitor[0], r.message);
        }
    }
    // The rows after the first all fail, and the 40 bytes read by that one are still held.
    EXPECT_EQ(lib.metafile_bits().size(), 40u);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
