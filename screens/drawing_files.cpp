// Drawing records and headers in their binary form, the fixed-column reader of drawing command
// files, and the arc extent.
#include "screens/drawing_files.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

namespace wymo {

namespace {

// Shifting the value rather than copying its memory gives the same byte order on every host, and
// the unsigned copy keeps negative numbers well defined: -2 becomes FE FF FF FF.
void put_i32(unsigned char* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}
int32_t get_i32(const unsigned char* p) {
    uint32_t u = 0;
    // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more moved up 24
    // bits would overflow a signed int.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(u);
}
// The float's bit pattern travels as an integer, so no value is rounded on the way through a file.
void put_f32(unsigned char* p, float v) { put_i32(p, std::bit_cast<int32_t>(v)); }
float get_f32(const unsigned char* p) { return std::bit_cast<float>(get_i32(p)); }

int digit(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : -1; }

// The columns [from, from + width) of the line, columns past its end read as blanks.
std::string columns(std::string_view line, std::size_t from, std::size_t width) {
    std::string s(width, ' ');
    for (std::size_t i = 0; i < width && from + i < line.size(); ++i) s[i] = line[from + i];
    return s;
}

// A signed decimal integer: leading blanks skipped, a sign, digits up to the first non-digit.
// Saturates rather than wrapping on a field of many digits.
bool read_integer(const std::string& field, int64_t& value) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    // The sign is consumed here, so a blank between it and the digits ends the number with no
    // digits found.
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    int64_t v = 0;
    bool any = false;
    for (; i < field.size() && digit(field[i]) >= 0; ++i) {
        any = true;
        // Below 10^17 one more digit gives at most 10^18 - 1, which fits 64 bits. After that,
        // further digits are stepped over and the first 18 significant ones stay.
        if (v < INT64_C(100000000000000000)) v = v * 10 + digit(field[i]);
    }
    value = negative ? -v : v;
    return any;
}

}  // namespace

std::array<unsigned char, DRAWING_RECORD_BYTES> encode_record(const DrawingRecord& r) {
    std::array<unsigned char, DRAWING_RECORD_BYTES> b{};
    b[0] = static_cast<unsigned char>(r.command);
    put_f32(&b[1], r.x);
    put_f32(&b[5], r.y);
    put_f32(&b[9], r.f3);
    put_f32(&b[13], r.f4);
    put_f32(&b[17], r.f5);
    put_f32(&b[21], r.f6);
    return b;
}

// The caller must supply 25 readable bytes; the command letter is taken as it stands, without a
// check that it is a known one.
DrawingRecord decode_record(const unsigned char* b) {
    DrawingRecord r;
    r.command = static_cast<char>(b[0]);
    r.x = get_f32(b + 1);
    r.y = get_f32(b + 5);
    r.f3 = get_f32(b + 9);
    r.f4 = get_f32(b + 13);
    r.f5 = get_f32(b + 17);
    r.f6 = get_f32(b + 21);
    return r;
}

std::array<unsigned char, DRAWING_HEADER_BYTES> encode_header(const DrawingHeader& h) {
    // Zero filling matters: the title ends at byte 86 at the latest, so byte 87 stays zero as its
    // terminator, as do the two bytes after the six of the magic.
    std::array<unsigned char, DRAWING_HEADER_BYTES> b{};
    std::memcpy(b.data(), DRAWING_MAGIC.data(), DRAWING_MAGIC.size());
    const std::size_t n = std::min(h.title.size(), DRAWING_TITLE_WIDTH);
    std::memcpy(b.data() + 8, h.title.data(), n);
    put_i32(&b[88], h.record_count);
    put_i32(&b[92], h.pool_size);
    put_f32(&b[96], h.extent_x);
    put_f32(&b[100], h.extent_y);
    return b;
}

DrawingHeader decode_header(const unsigned char* b) {
    DrawingHeader h;
    const auto* title = reinterpret_cast<const char*>(b + 8);
    // The bounded length stops at the first zero byte or at 79 characters, so a title field
    // without a terminator does not run on into the counts.
    h.title.assign(title, strnlen(title, DRAWING_TITLE_WIDTH));
    h.record_count = get_i32(b + 88);
    h.pool_size = get_i32(b + 92);
    h.extent_x = get_f32(b + 96);
    h.extent_y = get_f32(b + 100);
    return h;
}

std::vector<FixedField> read_fixed_fields(std::string_view line, std::string_view format) {
    std::vector<FixedField> out;
    std::size_t col = 0;
    for (std::size_t i = 0; i + 3 <= format.size(); i += 3) {
        const char kind = format[i];
        const int d1 = digit(format[i + 1]), d2 = digit(format[i + 2]);
        // A malformed item yields no result and moves no column, so later results take earlier
        // places in the output.
        if (d1 < 0 || d2 < 0) continue;
        const std::size_t nn = static_cast<std::size_t>(d1 * 10 + d2);
        FixedField f;
        f.kind = kind;
        switch (kind) {
            case 'A': {
                // The column advances by the capped width too: A90 takes 84 columns, and the next
                // item starts right behind them.
                const std::size_t w = std::min<std::size_t>(nn, 84);
                f.text = columns(line, col, w);
                col += w;
                out.push_back(std::move(f));
                break;
            }
            case 'F': {
                int64_t v = 0;
                f.has_digits = read_integer(columns(line, col, static_cast<std::size_t>(d1)), v);
                // The first digit is the width and the second the decimals: F52 over "  123" reads
                // 123 and gives 1.23.
                f.real = static_cast<double>(v) / std::pow(10.0, d2);
                col += static_cast<std::size_t>(d1);
                out.push_back(std::move(f));
                break;
            }
            case 'I': {
                f.has_digits = read_integer(columns(line, col, nn), f.integer);
                col += nn;
                out.push_back(std::move(f));
                break;
            }
            case 'X':
                col += nn;
                break;
            default:
                break;
        }
    }
    return out;
}

void record_extent(float& largest_x, float& largest_y, const DrawingRecord& arc) {
    // A circle has one radius, so its start angle and sweep sit one field earlier than an
    // ellipse's.
    const bool circle = arc.command == 'C';
    const float rx = arc.f3, ry = circle ? arc.f3 : arc.f4;
    const float start = circle ? arc.f4 : arc.f5, sweep = circle ? arc.f5 : arc.f6;
    const auto whole = [](float v) {
        // Converting NaN or an oversized float to an integer is undefined; the limit of 10^9 also
        // leaves room to add 360 steps to the start angle.
        if (std::isnan(v)) return int32_t{0};
        return static_cast<int32_t>(std::clamp(std::trunc(v), -1.0e9f, 1.0e9f));
    };
    const int32_t a = whole(start), w = whole(sweep);
    const int32_t d = w < 0 ? -1 : 1;
    // A sweep past one turn reaches no new point.
    const int32_t steps = std::min(w < 0 ? -w : w, 360);
    for (int32_t i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(a + d * i) * DEGREE;
        const float x = arc.x + rx * std::cos(t), y = arc.y + ry * std::sin(t);
        // The start point replaces whatever the caller passed in, so an arc lying wholly at
        // negative coordinates gets its true maximum. A sweep of zero still visits this point.
        if (i == 0) {
            largest_x = x;
            largest_y = y;
        } else {
            largest_x = std::max(largest_x, x);
            largest_y = std::max(largest_y, y);
        }
    }
}

DrawingFileKind drawing_file_kind(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return DrawingFileKind::Other;
    // Only three characters are compared, so "plan.qzdx" counts as a command file; a name ending
    // in the dot gives an empty extension and Other.
    std::string ext(name.substr(dot + 1, 3));
    for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext == "QZD") return DrawingFileKind::CommandFile;
    if (ext == "ZFD") return DrawingFileKind::DrawingFile;
    return DrawingFileKind::Other;
}

}  // namespace wymo
