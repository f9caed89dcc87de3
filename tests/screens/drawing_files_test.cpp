// Drawing command files read into records, drawing files written, appended, wrapped and read
// back, and the checks that keep a damaged drawing file from driving a read past its end.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "file_size_limit.h"
#include "screens/drawing_files.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

namespace fs = std::filesystem;

// Fixed columns of a value with d implied decimals in w columns.
std::string fixed(double v, int w, int d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", w, static_cast<long long>(std::llround(v * std::pow(10.0, d))));
    return buf;
}
std::string command(char c, double x = 0, double y = 0) { return std::string(1, c) + fixed(x, 8, 4) + fixed(y, 8, 4) + "\n"; }
std::string arc(double r, double start, double sweep) { return fixed(r, 8, 4) + fixed(start, 7, 3) + fixed(sweep, 7, 3) + "\n"; }
std::string ellipse(double rx, double ry, double start, double sweep) {
    return " " + fixed(rx, 8, 4) + fixed(ry, 8, 4) + fixed(start, 7, 3) + fixed(sweep, 7, 3) + "\n";
}
std::string text(double h, double angle, int n, const std::string& t) {
    char count[8];
    std::snprintf(count, sizeof count, "%2d", n);
    return fixed(h, 5, 4) + fixed(angle, 6, 3) + count + "\n" + t + "\n";
}

int32_t i32_at(const std::string& b, std::size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
float f32_at(const std::string& b, std::size_t at) {
    float v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

class DrawingFileTest : public ScreensTest {
protected:
    struct Read {
        int32_t n = -1;
        std::vector<DrawingRecord> records;
        std::vector<char> pool;
        float ex = -1, ey = -1;
        int32_t counted_n = -1, counted_t = -1;
    };
    // Counts and reads a command file of the output folder.
    Read read_commands(const std::string& body) {
        put_file(out + "PLOT.QZD", body);
        Read r;
        lib.count_plot_commands(out + "PLOT.QZD", r.counted_n, r.counted_t);
        lib.read_plot_commands(out + "PLOT.QZD", r.n, r.records, r.pool, r.ex, r.ey);
        EXPECT_EQ(r.counted_n, r.n);
        EXPECT_EQ(r.counted_t, static_cast<int32_t>(r.pool.size()));
        return r;
    }
};

TEST(FixedFields, NumbersEndAtTheFirstCharacterThatIsNoDigit) {
    struct Row { const char* columns; double value; bool digits; };
    const Row rows[] = {
        {"  123456", 12.3456, true},
        {"-0012500", -1.25, true},
        {"    12.5", 0.0012, true},
        {"        ", 0.0, false},
        {"   ", 0.0, false},   // a short line: the missing columns are blank
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.columns);
        const auto f = read_fixed_fields(r.columns, "F84");
        ASSERT_EQ(f.size(), 1u);
        EXPECT_NEAR(f[0].real, r.value, 1e-12);
        EXPECT_EQ(f[0].has_digits, r.digits);
    }
    const auto g = read_fixed_fields("Q  12  ABCDEF", "A01X02I02Z99A04");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].text, "Q");
    EXPECT_EQ(g[1].integer, 12);
    EXPECT_EQ(g[2].text, "  AB");
}

TEST_F(DrawingFileTest, ConvertedFileHoldsHeaderRecordsAndExtents) {
    put_file(out + "PLOT.QZD", "VER 2.0\n" + command('F', 1000) + command('M', 1, 2) + command('D', 3, 2) + command('T'));
    EXPECT_EQ(lib.convert_drawing_file("PLOT"), 0);
    const std::string b = file_bytes(out + "PLOT.ZFD");
    ASSERT_EQ(b.size(), 154u);
    EXPECT_EQ(b.substr(0, 7), std::string("ZFD2.0\0", 7));
    EXPECT_EQ(b[8], '\0');  // empty title
    EXPECT_EQ(i32_at(b, 88), 2);
    EXPECT_EQ(i32_at(b, 92), 0);
    EXPECT_EQ(f32_at(b, 96), 3.0f);
    EXPECT_EQ(f32_at(b, 100), 2.0f);
    EXPECT_EQ(b[104], 'M');
    EXPECT_EQ(f32_at(b, 105), 1.0f);
    EXPECT_EQ(f32_at(b, 109), 2.0f);
    EXPECT_EQ(b[129], 'D');

    // Nothing to convert: no file.
    put_file(out + "EMPTY.QZD", "");
    EXPECT_EQ(lib.convert_drawing_file("EMPTY.QZD"), 1);
    EXPECT_FALSE(fs::exists(out + "EMPTY.ZFD"));
}

TEST_F(DrawingFileTest, ScaleOriginAndPenNumbers) {
    const Read r = read_commands(command('F', 2000) + command('O', 1, 1) + command('M', 1, 1) + command('L', 1, 0));
    ASSERT_EQ(r.n, 2);
    EXPECT_FLOAT_EQ(r.records[0].x, 4.0f);
    EXPECT_FLOAT_EQ(r.records[0].y, 4.0f);
    EXPECT_EQ(r.records[1].command, 'L');
    EXPECT_FLOAT_EQ(r.records[1].x, 1.0f);  // the pen number as read
    EXPECT_FLOAT_EQ(r.ex, 4.0f);
}

TEST_F(DrawingFileTest, ArcsTakeTheirCentreAndExtent) {
    const Read r = read_commands(command('C', 5, 5) + arc(-2, 0, 90) + command('C', 5, 5) + arc(2, 0, 90) +
                                 command('E', 10, 1) + ellipse(1, 1, 350, -20));
    ASSERT_EQ(r.n, 3);
    EXPECT_FLOAT_EQ(r.records[0].x, 5.0f);
    EXPECT_FLOAT_EQ(r.records[0].f3, 2.0f);
    EXPECT_FLOAT_EQ(r.records[1].x, 3.0f);   // the point was where the arc starts
    EXPECT_NEAR(r.records[1].y, 5.0f, 1e-6);
    // The first arc reaches (7, 7): its quarter from 0 to 90 degrees.
    EXPECT_NEAR(r.ey, 7.0f, 1e-5);
    // The ellipse at (10, 1) from 350 back to 330 degrees: largest x at 350, the centre's x is
    // larger than none of them, so 10 + cos 350.
    EXPECT_NEAR(r.ex, 10.0f + std::cos(350 * M_PI / 180), 1e-5);

    float x = 0, y = 0;
    DrawingRecord e{'E', 0, 0, 1, 1, 350, -20};
    record_extent(x, y, e);
    EXPECT_NEAR(x, std::cos(350 * M_PI / 180), 1e-6);
    EXPECT_NEAR(y, std::sin(350 * M_PI / 180), 1e-6);  // negative: 330 to 350 lie below the axis
    DrawingRecord huge{'C', 0, 0, 2, 0, 2.0e9f, 0};     // a sweep of far more than one turn
    record_extent(x, y, huge);
    EXPECT_NEAR(x, 2.0f, 1e-5);
    EXPECT_NEAR(y, 2.0f, 1e-5);
}

TEST_F(DrawingFileTest, TextsFillThePoolAndRaiseTheExtent) {
    const Read r = read_commands(command('M', 0, 0) + command('S', 1, 2) + text(1, 0, 5, "ABCDE and more") +
                                 command('S', 1, 1) + text(0.5, 90, -3, "XYZ"));
    ASSERT_EQ(r.n, 3);
    const DrawingRecord& s = r.records[1];
    EXPECT_FLOAT_EQ(s.f3, 1.45f);
    EXPECT_FLOAT_EQ(s.f5, 5.0f);
    EXPECT_FLOAT_EQ(s.f6, 0.0f);
    EXPECT_EQ(std::string(r.pool.begin(), r.pool.end()), "ABCDE");
    EXPECT_FLOAT_EQ(r.ey, 2.0f + 1.45f);
    EXPECT_FLOAT_EQ(r.records[2].f5, 0.0f);  // a negative count names no characters
    EXPECT_FLOAT_EQ(r.records[2].f6, 5.0f);
}

TEST_F(DrawingFileTest, LineGrammarEdges) {
    struct Row { std::string body; int32_t n; const char* why; };
    const Row rows[] = {
        {"VER anything\n" + command('M', 1, 1), 1, "a version line is skipped"},
        {"ver 1\n" + command('M', 1, 1), 1, "a lower-case ver is a command line of no kind"},
        {command('V', 3) + "M this line belongs to V\n" + command('M', 1, 1), 1, "V with x 3 takes its continuation"},
        {command('V', 2) + command('M', 1, 1), 1, "V with x 2 takes none"},
        {command('M', 1, 1) + command('T') + command('D', 2, 2), 1, "T ends the drawing"},
        {command('M', 1, 1) + command('D', 2, 2), 2, "no T: the end of the file"},
        {command('M', 1, 1) + command('C', 1, 1), 1, "an arc whose continuation is missing"},
        {command('M', 1, 1) + command('S', 1, 1) + "10000     3\n", 2, "a text line missing at the end"},
        {"", 0, "an empty file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(read_commands(row.body).n, row.n);
    }
}

TEST_F(DrawingFileTest, AppendedDrawingsAreAddressedByNumber) {
    put_file(out + "ONE.QZD", command('M', 1, 1) + command('D', 1, 1));
    put_file(out + "TWO.QZD", command('M', 2, 2) + command('D', 4, 2) + command('D', 4, 3));
    put_file(out + "THREE.QZD", command('M', 3, 3));
    EXPECT_EQ(lib.write_drawing_file("ONE.QZD", "ALL.ZFD", "first"), 0);
    EXPECT_EQ(lib.write_drawing_file("TWO.QZD", "ALL.ZFD", "second"), 0);
    EXPECT_EQ(lib.write_drawing_file("THREE.QZD", "ALL.ZFD", std::string(100, 't')), 0);

    struct Row { int32_t number; int32_t n; float ex; };
    const Row rows[] = {{1, 2, 1.0f}, {2, 3, 4.0f}, {3, 1, 3.0f}, {0, 2, 1.0f}, {-1, 2, 1.0f}, {101, 2, 1.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        LoadedDrawing d;
        ASSERT_EQ(lib.load_drawing(d, out + "ALL.ZFD", r.number), 1);
        EXPECT_EQ(d.record_count, r.n);
        EXPECT_EQ(d.extent_x, static_cast<int32_t>(r.ex * 1000));
    }
    // An empty drawing between keeps the numbers of those behind it.
    const std::string all = file_bytes(out + "ALL.ZFD");
    const std::size_t first = 104 + 2 * 25;
    DrawingHeader empty;
    const auto eh = encode_header(empty);
    put_file(out + "GAP.ZFD", all.substr(0, first) + std::string(eh.begin(), eh.end()) + all.substr(first));
    int32_t n = 0, t = 0;
    ASSERT_TRUE(lib.read_drawing_header(out + "GAP.ZFD", n, t, 3));
    EXPECT_EQ(n, 3);
    LoadedDrawing d;
    EXPECT_EQ(lib.load_drawing(d, out + "GAP.ZFD", 2), 0);
    EXPECT_EQ(decode_header(reinterpret_cast<const unsigned char*>(all.data()) + first + 3 * 25 + 104).title.size(), 79u);
}

TEST_F(DrawingFileTest, WrappedFileIsOneMoveAndItsBytes) {
    std::string bytes(1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    put_file(out + "PIC.WMF", bytes);
    EXPECT_EQ(lib.wrap_file_as_drawing("PIC.WMF", "WRAP.ZFD", "picture"), 0);
    const std::string b = file_bytes(out + "WRAP.ZFD");
    ASSERT_EQ(b.size(), 1129u);
    EXPECT_EQ(i32_at(b, 88), 1);
    EXPECT_EQ(i32_at(b, 92), 1000);
    EXPECT_EQ(f32_at(b, 96), 1.0f);
    EXPECT_EQ(f32_at(b, 100), 1.0f);
    EXPECT_EQ(b[104], 'M');
    EXPECT_EQ(b.substr(129), bytes);
}

TEST_F(DrawingFileTest, HeadersClaimingMoreThanTheFileHoldsAreRefused) {
    put_file(out + "ONE.QZD", command('M', 1, 1) + command('D', 2, 2));
    ASSERT_EQ(lib.convert_drawing_file("ONE.QZD"), 0);
    const std::string good = file_bytes(out + "ONE.ZFD");
    struct Row { int32_t n; int32_t t; bool hides_later; const char* why; };
    const Row rows[] = {
        {3, 0, false, "one record more than the file holds"},
        {2, 1, false, "a text pool past the end"},
        {-1, 0, true, "a negative count"},
        {0x7FFFFFFF, 0x7FFFFFFF, true, "sizes that would wrap"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string bad = good;
        std::memcpy(bad.data() + 88, &r.n, 4);
        std::memcpy(bad.data() + 92, &r.t, 4);
        put_file(out + "BAD.ZFD", bad);
        int32_t n = -5, t = -5;
        EXPECT_FALSE(lib.read_drawing_header(out + "BAD.ZFD", n, t, 1));
        EXPECT_EQ(n, -5);
        LoadedDrawing d;
        EXPECT_EQ(lib.load_drawing(d, out + "BAD.ZFD", 1), 0);
        // A damaged drawing in front whose sizes cannot be skipped hides those behind it.
        put_file(out + "BAD2.ZFD", bad + good);
        EXPECT_EQ(lib.read_drawing_header(out + "BAD2.ZFD", n, t, 2), !r.hides_later);
    }
    put_file(out + "SHORT.ZFD", good.substr(0, 50));
    LoadedDrawing d;
    EXPECT_EQ(lib.load_drawing(d, out + "SHORT.ZFD", 1), 0);
}

TEST_F(DrawingFileTest, TargetsAreNotWrittenThroughLinks) {
    put_file(root + "theirs.ZFD", "theirs");
    put_file(out + "ONE.QZD", command('M', 1, 1));
    fs::create_symlink(root + "theirs.ZFD", out + "ONE.ZFD");
    EXPECT_EQ(lib.convert_drawing_file("ONE.QZD"), -1);
    EXPECT_EQ(file_bytes(root + "theirs.ZFD"), "theirs");
    ASSERT_FALSE(monitor.empty());
    EXPECT_NE(monitor.back().find("Can not create file"), std::string::npos);
}

// Appending a drawing, or a wrapped file, that the disk cannot take leaves the drawing file as it
// was (its earlier drawings keep their numbers, none is cut short) and names it with the reason.
TEST_F(DrawingFileTest, AnAppendThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
    put_file(out + "ONE.QZD", command('M', 1, 1) + command('D', 2, 2));
    put_file(out + "BIG.QZD", std::string(command('M', 1, 1)) + [] {
        std::string lines;
        for (int k = 0; k < 40; ++k) lines += command('D', k, k);
        return lines;
    }());
    ASSERT_EQ(lib.write_drawing_file("ONE.QZD", "ALL.ZFD", "first"), 0);
    const std::string earlier = file_bytes(out + "ALL.ZFD");
    put_file(out + "PIC.WMF", std::string(2000, 'w'));
    {
        const FileSizeLimit full_disk(600);
        EXPECT_EQ(lib.write_drawing_file("BIG.QZD", "ALL.ZFD", "second"), -2);
        ASSERT_TRUE(lib.write_problem().has_value());
        EXPECT_EQ(*lib.write_problem(), out + "ALL.ZFD: " + std::strerror(EFBIG));
        EXPECT_EQ(lib.wrap_file_as_drawing("PIC.WMF", "ALL.ZFD", "picture"), -2);
    }
    EXPECT_EQ(file_bytes(out + "ALL.ZFD"), earlier);
    ASSERT_FALSE(monitor.empty());
    EXPECT_NE(monitor.back().find("Can not write to file " + out + "ALL.ZFD"), std::string::npos) << monitor.back();
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".wymo-")) << entry.path();
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
