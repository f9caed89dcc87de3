// Drawings drawn on the recording device: the mapping of points, pens, arcs, arrows and texts,
// the fitting into a rectangle, and the SVG export's mapping and box; the pens' device widths and
// what the SVG device's marks cover.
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
    // x = 5 lands at 4980; y = 3 at 3920 - 2940 + 980 = 1960; y = 0 at 4900. The box (0, 0, 9800,
    // 3920) is widened to what the wide pen draws, 10 units widened to a pixel at 96 pixels an
    // inch (1000 / 96 = 10.42 units): x from 74 to 9886, y from -6 (the line up to y = 5 at 0) to
    // 4906. The thin pen is as wide: no line of the picture is thinner than a pixel.
    EXPECT_NE(svg.find("viewBox=\"0 -6 9886 4912\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("width=\"9.886in\" height=\"4.912in\""), std::string::npos);
    EXPECT_EQ(svg.find("stroke-width=\"1\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke-width=\"10.4167\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("x1=\"4980\" y1=\"4900\" x2=\"4980\" y2=\"0\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("x1=\"80\" y1=\"1960\" x2=\"9880\" y2=\"1960\""), std::string::npos) << svg;
    EXPECT_NE(lib.export_drawing_metafile("MISSING.ZFD", "M.svg", 1, 1), 0);
    EXPECT_FALSE(std::filesystem::exists(out + "M.svg"));
    // An absolute picture path is taken as it stands, not put under the output folder again.
    const std::string absolute = std::filesystem::absolute(out + "ABS.svg").string();
    ASSERT_EQ(lib.export_drawing_metafile("TEN.ZFD", absolute, 100, 50), 0);
    EXPECT_EQ(file_bytes(absolute), svg);
    // A link as the picture is refused and left as it was, as for every output.
    std::filesystem::create_symlink(out + "TEN.svg", out + "LINK.svg");
    EXPECT_NE(lib.export_drawing_metafile("TEN.ZFD", "LINK.svg", 100, 50), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(out + "LINK.svg"));
}

// A pen is drawn at least one device unit wide, and the wide pen never thinner than the thin one,
// whatever the mapping's scale.
TEST(DevicePens, NeverThinnerThanOneDeviceUnit) {
    // (viewport width per window width, the wide pen's device width)
    const std::vector<std::pair<DevicePoint, double>> scales = {
        {{800, 100000}, 1.0},  // a drawing of 100 units in 800 units: 0.08, floored
        {{800, 8000}, 1.0},    // exactly one
        {{800, 1000}, 8.0},    // a drawing of 1 unit: eight device units
        {{-800, 1000}, 8.0},   // a mirrored mapping draws as wide
    };
    for (const auto& [ratio, wide] : scales) {
        RecordingDevice dev;
        DeviceMapping m;
        m.window_extent = {ratio.y, ratio.y};
        m.viewport_extent = {ratio.x, ratio.x};
        dev.set_mapping(m);
        dev.select_pen(DevicePen{PenStyle::Dotted, 1});
        const double thin_width = dev.device_pen_width();
        dev.select_pen(DevicePen{PenStyle::Solid, 10});
        EXPECT_DOUBLE_EQ(dev.device_pen_width(), wide) << ratio.x << " / " << ratio.y;
        EXPECT_DOUBLE_EQ(thin_width, 1.0);
        EXPECT_GE(dev.device_pen_width(), thin_width);
    }
}

// The SVG device knows what its marks cover, and shows the view box it is given.
TEST(SvgInk, CoversStrokesTextsAndArcs) {
    SvgDevice svg(100, 100);
    EXPECT_FALSE(svg.ink().has_value());
    svg.select_pen(DevicePen{PenStyle::Solid, 4});  // 4 device units: 2 reach past each side
    svg.move_to({10, 20});
    svg.line_to({30, 20});
    ASSERT_TRUE(svg.ink().has_value());
    EXPECT_DOUBLE_EQ(svg.ink()->left, 8);
    EXPECT_DOUBLE_EQ(svg.ink()->top, 18);
    EXPECT_DOUBLE_EQ(svg.ink()->right, 32);
    EXPECT_DOUBLE_EQ(svg.ink()->bottom, 22);

    // The lower right quarter of the circle of radius 10 about (50, 50), from 270 to 360 degrees
    // as seen: it reaches (50, 60) and (60, 50), never the circle's top or left.
    SvgDevice arc(100, 100);
    arc.select_pen(DevicePen{PenStyle::Solid, 1});
    arc.arc({40, 40, 60, 60}, {50, 70}, {70, 50});
    ASSERT_TRUE(arc.ink().has_value());
    EXPECT_NEAR(arc.ink()->left, 49.5, 1e-9);
    EXPECT_NEAR(arc.ink()->top, 49.5, 1e-9);
    EXPECT_NEAR(arc.ink()->right, 60.5, 1e-9);
    EXPECT_NEAR(arc.ink()->bottom, 60.5, 1e-9);

    // A text of 3 characters in a cell 10 high, 0.6 of it a character, turned a quarter turn
    // counterclockwise about its top-left corner (50, 50): it rises 18 and reaches 10 right.
    SvgDevice text(100, 100);
    text.select_font(DeviceFont{10, 900});
    text.text({50, 50}, "ABC");
    ASSERT_TRUE(text.ink().has_value());
    EXPECT_NEAR(text.ink()->left, 50, 1e-9);
    EXPECT_NEAR(text.ink()->top, 32, 1e-9);
    EXPECT_NEAR(text.ink()->right, 60, 1e-9);
    EXPECT_NEAR(text.ink()->bottom, 50, 1e-9);

    text.set_view_box({-5, 30, 95, 90}, "10cm", "6cm");
    EXPECT_NE(text.document().find("width=\"10cm\" height=\"6cm\" viewBox=\"-5 30 100 60\""), std::string::npos);
}

TEST(SvgText, CodePage437BecomesUtf8) {
    EXPECT_EQ(cp437_to_utf8("A\xF8\xFD"), "A\xC2\xB0\xC2\xB2");   // degree sign, superscript two
    EXPECT_EQ(cp437_to_utf8("\xC4"), "\xE2\x94\x80");             // box-drawing horizontal
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
