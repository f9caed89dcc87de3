// Drawings drawn on the recording device: the mapping of points, pens, arcs, arrows and texts,
// the fitting into a rectangle, and the SVG export's mapping and box.
#include <cmath>
#include <string>
#include <vector>

#include "screens/device.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

DrawingRecord rec(char c, float x = 0, float y = 0, float f3 = 0, float f4 = 0, float f5 = 0, float f6 = 0) {
    return DrawingRecord{c, x, y, f3, f4, f5, f6};
}

class RenderTest : public ScreensTest {
protected:
    RecordingDevice dev;
    std::vector<RecordingDevice::Call> draw(const std::vector<DrawingRecord>& records, int32_t base, float s,
                                            const std::string& pool = "") {
        std::vector<char> p(pool.begin(), pool.end());
        lib.render_drawing_records(dev, records, static_cast<int32_t>(records.size()), p, {0, base}, {0, 0}, s);
        return dev.calls;
    }
    static std::vector<RecordingDevice::Call> of_kind(const std::vector<RecordingDevice::Call>& calls, const char* k) {
        std::vector<RecordingDevice::Call> out;
        for (const auto& c : calls)
            if (c.kind == k) out.push_back(c);
        return out;
    }
};

TEST_F(RenderTest, PointsMapWithYDownward) {
    const auto calls = draw({rec('M', 1, 0), rec('D', 0, 1)}, 1000, 1000);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points[0], (DevicePoint{1000, 1000}));
    EXPECT_EQ(calls[0].points[1], (DevicePoint{0, 0}));
    EXPECT_EQ(calls[0].pen.style, PenStyle::Solid);  // the wide pen to start with
    EXPECT_EQ(calls[0].pen.width, 10);
}

TEST_F(RenderTest, PenNumberOneIsTheWidePen) {
    const auto calls = draw({rec('L', 1.9f), rec('M'), rec('D', 1), rec('L', 2), rec('D', 2), rec('L', 0), rec('D', 3),
                             rec('Q', 9, 9), rec('T'), rec('D', 4)},
                            0, 1);
    ASSERT_EQ(calls.size(), 3u);  // the unknown record skipped, nothing after 'T'
    EXPECT_EQ(calls[0].pen.width, 10);
    EXPECT_EQ(calls[1].pen.style, PenStyle::Dotted);
    EXPECT_EQ(calls[2].pen.style, PenStyle::Dotted);
}

TEST_F(RenderTest, ArcsRunCounterclockwiseFromTheirFirstRadial) {
    // Centre (2, 2), radius 1, at 1000 units a drawing unit, B 4000: box (1000, 1000)-(3000, 3000).
    const auto calls = draw({rec('C', 2, 2, 1, 0, 360), rec('C', 2, 2, 1, 0, -90), rec('E', 2, 2, 1, 1, 30, 0.01f),
                             rec('C', 2, 2, 1, 90, 90)},
                            4000, 1000);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "ellipse");
    EXPECT_EQ(calls[0].points[0], (DevicePoint{1000, 1000}));
    EXPECT_EQ(calls[0].points[1], (DevicePoint{3000, 3000}));
    // Sweep -90 from 0: the quarter from the 270-degree radial to the 0-degree one. Points are
    // truncated, and cos 270 degrees in single precision is not quite 0: within one unit.
    auto near = [](DevicePoint p, int32_t x, int32_t y) { return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1; };
    EXPECT_EQ(calls[1].kind, "arc");
    EXPECT_TRUE(near(calls[1].points[2], 2000, 3000));
    EXPECT_TRUE(near(calls[1].points[3], 3000, 2000));
    EXPECT_EQ(calls[2].kind, "ellipse");  // the end within one device unit of the start
    EXPECT_TRUE(near(calls[3].points[2], 2000, 1000));  // 90 to 180 degrees
    EXPECT_TRUE(near(calls[3].points[3], 1000, 2000));
}

TEST_F(RenderTest, ArrowHeadAndTick) {
    // At a million device units a drawing unit the head points read to six decimals:
    // 0.12 cos(190 degrees) = -0.118177, 0.12 sin(190 degrees) = -0.020838.
    const float s = 1.0e6f, e = 0.05f;
    auto calls = draw({rec('A', 0, 0, 1, 0, e)}, 0, s);
    ASSERT_EQ(calls.size(), 5u);
    auto near = [](DevicePoint p, double x, double y) {
        return std::abs(p.x - x * 1e6) <= 2 && std::abs(p.y + y * 1e6) <= 2;  // y flipped
    };
    EXPECT_TRUE(near(calls[0].points[0], 0, 0));
    EXPECT_TRUE(near(calls[0].points[1], 1, 0));
    EXPECT_TRUE(near(calls[1].points[1], 0.881823, -0.020838));
    EXPECT_TRUE(near(calls[2].points[1], 0.881823, 0.020838));
    EXPECT_TRUE(near(calls[3].points[1], 1, 0));
    EXPECT_TRUE(near(calls[4].points[0], 1, -e));
    EXPECT_TRUE(near(calls[4].points[1], 1, e));

    dev.calls.clear();
    calls = draw({rec('A', 0, 1, 0, 0, 0)}, 0, s);  // tail above the tip: t = pi/2
    ASSERT_GE(calls.size(), 3u);
    EXPECT_TRUE(near(calls[1].points[1], -0.020838, 0.118177));
    EXPECT_TRUE(near(calls[2].points[1], 0.020838, 0.118177));
}

TEST_F(RenderTest, TextsMakeOneFontPerHeightAndAngle) {
    const std::string pool = "ABCDEFGH";
    const auto calls = draw({rec('S', 1, 1, 0.2f, 0, 3, 0), rec('S', 2, 1, 0.2f, 0, 2, 3), rec('S', 3, 1, 0.2f, 90, 2, 5),
                             rec('S', 3, 1, 0.2f, 90, 9, 6), rec('S', 3, 1, 0.2f, 90, 9, 60)},
                            2000, 1000, pool);
    EXPECT_EQ(dev.fonts_made, 3);  // the drawing's own, then (200, 0) and (200, 90)
    const auto texts = of_kind(calls, "text");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "ABC");
    EXPECT_EQ(texts[1].text, "DE");
    EXPECT_EQ(texts[3].text, "GH");  // cut at the pool's end
    EXPECT_EQ(texts[4].text, "");    // an offset past it names nothing
    // The cell's top-left corner 1.2 h above the reference point: (1000, 2000 - 1000 - 240).
    EXPECT_EQ(texts[0].points[0], (DevicePoint{1000, 760}));
    EXPECT_EQ(texts[0].font.height, 200);
    // At 90 degrees it lies 1.2 h to the left instead: (3000 - 240, 2000 - 1000), give or take
    // the truncation of a cosine that is not quite 0.
    EXPECT_EQ(texts[2].points[0].x, 2760);
    EXPECT_NEAR(texts[2].points[0].y, 1000, 1);
    EXPECT_EQ(texts[2].font.escapement, 900);
}

class FittingTest : public RenderTest {
protected:
    PictureEntry entry;
    void SetUp() override {
        entry.kind = 4;
        entry.drawing.records = {rec('M', 0, 0), rec('D', 4, 1)};
        entry.drawing.record_count = 2;
        entry.drawing.extent_x = 4000;
        entry.drawing.extent_y = 1000;
    }
};

TEST_F(FittingTest, DrawingIsCentredWithItsProportions) {
    struct Row { DeviceRect target; DeviceRect fitted; };
    const Row rows[] = {
        {{0, 0, 400, 400}, {0, 150, 400, 250}},
        {{0, 0, 401, 100}, {0, 0, 401, 100}},    // within one unit: kept
        {{10, 0, 410, 50}, {110, 0, 310, 50}},
    };
    for (const Row& r : rows) {
        lib.render_drawing(entry, dev, r.target);
        EXPECT_EQ(lib.last_fitted(), r.fitted);
        EXPECT_EQ(entry.device, r.fitted);
    }
    EXPECT_EQ(entry.window, (DeviceRect{0, 0, 4000, 1000}));
    // The line runs corner to corner of the last fitted rectangle, clipped one unit wider.
    const auto lines = of_kind(dev.calls, "line");
    EXPECT_EQ(lines.back().points[0], (DevicePoint{110, 50}));
    EXPECT_EQ(lines.back().points[1], (DevicePoint{310, 0}));
    EXPECT_EQ(of_kind(dev.calls, "clip")[4].points[1], (DevicePoint{311, 51}));

    // Printing leaves the entry and the clip alone.
    PictureEntry before = entry;
    dev.calls.clear();
    lib.set_printing(true);
    lib.render_drawing(entry, dev, {0, 0, 800, 800});
    EXPECT_EQ(entry.device, before.device);
    EXPECT_TRUE(of_kind(dev.calls, "clip").empty());
    EXPECT_FALSE(of_kind(dev.calls, "line").empty());
}

TEST_F(FittingTest, NoExtentDrawsNothing) {
    for (auto [ex, ey] : {std::pair{0, 1000}, std::pair{4000, 0}}) {
        entry.drawing.extent_x = ex;
        entry.drawing.extent_y = ey;
        lib.render_drawing(entry, dev, {0, 0, 400, 400});
    }
    EXPECT_TRUE(dev.calls.empty());
}

TEST_F(ScreensTest, ExportSpansTheFixedWidth) {
    put_file(out + "TEN.QZD", "M00050000       0\nD0005000000050000\nM       000030000\nD0010000000030000\n");
    ASSERT_EQ(lib.convert_drawing_file("TEN.QZD"), 0);
    ASSERT_EQ(lib.export_drawing_metafile("TEN.ZFD", "TEN.svg", 100, 50), 0);
    const std::string svg = file_bytes(out + "TEN.svg");
    // s = 9 800 000 / 10 000 = 980, B = 9800 x 4000 / 10 000 = 3920, origin (80, 980):
    // x = 5 lands at 4980; y = 3 at 3920 - 2940 + 980 = 1960; y = 0 at 4900.
    EXPECT_NE(svg.find("viewBox=\"0 0 9800 3920\""), std::string::npos);
    EXPECT_NE(svg.find("width=\"9.8in\" height=\"3.92in\""), std::string::npos);
    EXPECT_NE(svg.find("x1=\"4980\" y1=\"4900\" x2=\"4980\" y2=\"0\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("x1=\"80\" y1=\"1960\" x2=\"9880\" y2=\"1960\""), std::string::npos) << svg;
    EXPECT_NE(lib.export_drawing_metafile("MISSING.ZFD", "M.svg", 1, 1), 0);
    EXPECT_FALSE(std::filesystem::exists(out + "M.svg"));
}

TEST(SvgText, CodePage437BecomesUtf8) {
    EXPECT_EQ(cp437_to_utf8("A\xF8\xFD"), "A\xC2\xB0\xC2\xB2");   // degree sign, superscript two
    EXPECT_EQ(cp437_to_utf8("\xC4"), "\xE2\x94\x80");             // box-drawing horizontal
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
