// Drawing command files read into plot records, drawing files read, appended and wrapped, and
// drawings loaded for rendering.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "core/base/output_file.h"
#include "screens/library.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t PLOT_LINE_WIDTH = 255;
constexpr const char* NO_MEMORY = "Sorry, not enough memory to open more file.";

// Plot arithmetic runs in single precision, and narrowing in one place keeps the counting and
// reading passes comparing the same rounded values.
float as_float(double v) { return static_cast<float>(v); }

// Casting a float outside the int32_t range is undefined, so the value is clamped first and NaN
// becomes 0. 3.9 gives 3, -0.5 gives 0 and 5.0e9 gives 2000000000.
int32_t truncated(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2.0e9f, 2.0e9f));
}

// A drawing number outside 1 to 100 addresses drawing 1.
int32_t drawing_number(int32_t n) { return n < 1 || n > MAX_DRAWINGS_IN_FILE ? 1 : n; }

// A drawing as the bytes of a drawing file: its header, its records and T bytes of its text pool.
std::string drawing_bytes(const DrawingHeader& h, const std::vector<DrawingRecord>& records,
                          const std::vector<char>& pool) {
    const auto head = encode_header(h);
    std::string bytes(head.begin(), head.end());
    bytes.reserve(head.size() + records.size() * DRAWING_RECORD_BYTES + static_cast<std::size_t>(h.pool_size));
    for (const DrawingRecord& r : records) {
        const auto b = encode_record(r);
        bytes.append(b.begin(), b.end());
    }
    // The length comes from the header, not from the vector, so the pool must hold at least
    // h.pool_size bytes. A longer pool is cut to that size.
    bytes.append(pool.data(), static_cast<std::size_t>(h.pool_size));
    return bytes;
}

// The file's drawing header of the asked number, checked against the file's length so that no
// count read from the file can drive a seek or an allocation past it. On success the stream
// stands after the header.
bool seek_drawing(std::ifstream& in, int64_t file_size, int32_t number, DrawingHeader& header) {
    int64_t pos = 0;
    // A drawing's length is known only from its own header, so the walk starts at drawing 1 and
    // steps over each body. Reaching drawing 3 reads the headers of 1 and 2 on the way. After a
    // false return, header may hold one of these earlier headers and must not be used.
    for (int32_t k = 1; k <= drawing_number(number); ++k) {
        if (file_size - pos < static_cast<int64_t>(DRAWING_HEADER_BYTES)) return false;
        unsigned char b[DRAWING_HEADER_BYTES];
        in.seekg(pos);
        if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
        header = decode_header(b);
        // A negative count would make body negative, which passes the length check below and moves
        // the position backwards.
        if (header.record_count < 0 || header.pool_size < 0) return false;
        // Computed in 64 bits, because a large record count times the record size does not fit in
        // 32.
        const int64_t body = int64_t{header.record_count} * static_cast<int64_t>(DRAWING_RECORD_BYTES) +
                             int64_t{header.pool_size};
        pos += static_cast<int64_t>(DRAWING_HEADER_BYTES);
        if (body > file_size - pos) return false;
        // The body of the asked drawing is not skipped, so pos ends on its first record.
        if (k < drawing_number(number)) pos += body;
    }
    in.seekg(pos);
    return true;
}

// A dot counts only behind the last slash. With ".ZFD", "out/a.QZD" becomes "out/a.ZFD", while
// "v1.2/plot" becomes "v1.2/plot.ZFD", its dot belonging to the folder.
std::string with_extension(const std::string& path, std::string_view ext) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + std::string(ext);
    return path.substr(0, dot) + std::string(ext);
}

// Searches only behind the last slash, so "v1.2/plot" has no dot and still gets a default
// extension in convert_drawing_file.
bool name_has_dot(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

}  // namespace

// The parts are joined as they stand: output_folder_ is either empty or ends in a slash, as
// start_library leaves it.
std::string ScreenLibrary::output_path(std::string_view name) const { return output_folder_ + std::string(name); }

// ---- Command files ----

bool ScreenLibrary::read_plot_line(std::string& line, const std::string& file, bool close) {
    // The handle and the name are dropped together, since the test further down takes an open
    // handle with an equal name as "go on reading this file".
    auto forget = [&] {
        if (plot_file_ != nullptr) std::fclose(plot_file_);
        plot_file_ = nullptr;
        plot_file_name_.clear();
    };
    // A closing call reads nothing and leaves line alone. Its use is to make the next call for the
    // same file start at the top.
    if (close) {
        forget();
        return false;
    }
    // One line of at most 255 characters; a longer line is read as several.
    auto next = [&]() {
        line.clear();
        int ch = 0;
        // The width is tested before fgetc, so the character after a full line stays in the stream
        // for the next call. A line of 300 characters comes back as 255 and then 45.
        while (line.size() < PLOT_LINE_WIDTH && (ch = std::fgetc(plot_file_)) != EOF && ch != '\n')
            line.push_back(static_cast<char>(ch));
        // A last line without a newline is still returned, because the end of the file counts only
        // when nothing was gathered. An empty line in the middle is returned as an empty string.
        if (line.empty() && ch == EOF) return false;
        // The file is opened in binary mode, so the carriage return of a CR LF line end is still
        // there and is taken off here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    // The position lives in plot_file_ between calls. Asking for the same name goes on with the
    // next line; asking for another name closes the present file and opens the new one, so two
    // command files can't be read in turns.
    if (plot_file_ == nullptr || file != plot_file_name_) {
        forget();
        plot_file_ = std::fopen(file.c_str(), "rb");
        if (plot_file_ == nullptr) return false;
        // Stored only after the open succeeded, so a failed open leaves neither a handle nor a
        // name behind.
        plot_file_name_ = file;
        if (!next()) {
            forget();
            return false;
        }
        // A first line that begins with "VER" is swallowed and the next line is returned in its
        // place. Any other first line is handed out as a command.
        if (line.rfind("VER", 0) != 0) return true;
    }
    // Reaching the end closes the file, so one more call with the same name would start over.
    // Loops must stop at the first false.
    if (!next()) {
        forget();
        return false;
    }
    return true;
}

// First of two passes over a command file. It must take the same number of lines for each letter
// as read_plot_commands does, or the two passes disagree on the counts. A file that can't be
// opened gives 0 and 0.
void ScreenLibrary::count_plot_commands(const std::string& file, int32_t& record_count, int32_t& pool_size) {
    int32_t n = 0, t = 0;
    std::string line;
    // An earlier reader may have stopped partway through this same file; closing first makes the
    // count begin at the top.
    read_plot_line(line, file, true);
    while (read_plot_line(line, file, false)) {
        const auto f = read_fixed_fields(line, "A01F84F84I02");
        const char c = f[0].text[0];
        bool ended = false;
        switch (c) {
            case 'A': case 'C': case 'E':
                // A record whose continuation is missing is not kept, in reading as here.
                ended = !read_plot_line(line, file, false);
                if (!ended) ++n;
                break;
            case 'D': case 'L': case 'M':
                ++n;
                break;
            case 'S': {
                // An S command takes three lines: the command, the sizes with the character count,
                // and the text. Without its second line it is not counted.
                if (!read_plot_line(line, file, false)) { ended = true; break; }
                // Counted before the text line is looked for, because the reading pass also keeps
                // an S record whose text line is missing.
                ++n;
                const auto g = read_fixed_fields(line, "F54F63I02");
                // A negative count names no characters.
                const int64_t count = g[2].has_digits ? std::max<int64_t>(g[2].integer, 0) : 0;
                // The limit of 99 matches the reading pass, which builds a two-digit field width
                // from this number.
                t += static_cast<int32_t>(std::min<int64_t>(count, 99));
                ended = !read_plot_line(line, file, false);
                break;
            }
            case 'V':
                // A V command whose first number truncates to 3 or 4 owns one more line, which is
                // taken here so that it isn't read as a command. 4.7 counts as 4.
                if (truncated(as_float(f[1].real)) == 3 || truncated(as_float(f[1].real)) == 4)
                    ended = !read_plot_line(line, file, false);
                break;
            case 'T':
                ended = true;
                break;
            default:
                break;
        }
        // A continuation line missing at the end of the file ends the count: reading on would
        // start the file again from its top.
        if (ended) break;
    }
    // A T command leaves the loop before the end of the file, so the handle has to be closed here.
    read_plot_line(line, file, true);
    record_count = n;
    pool_size = t;
}

// Second pass: the same walk as count_plot_commands, now building the records, the text pool and
// the extents. Points are stored already scaled and shifted, so the F and O commands themselves
// leave no record.
void ScreenLibrary::read_plot_commands(const std::string& file, int32_t& record_count,
                                       std::vector<DrawingRecord>& records, std::vector<char>& pool,
                                       float& extent_x, float& extent_y) {
    // The scale and the origin start neutral and apply from the command that changes them onward.
    // With s = 0.5 and ox = 2, an x of 6 becomes 6 * 0.5 + 2 = 5.
    float s = 1, ox = 0, oy = 0;
    int32_t offset = 0;
    extent_x = 0;
    extent_y = 0;
    records.clear();
    pool.clear();
    // One record serves the whole loop and is copied when kept. A command that sets only x and y
    // therefore carries f3 to f6 over from the commands before it.
    DrawingRecord r;
    std::string line;
    // The extents start at 0 and only grow, so negative coordinates don't show in them.
    auto enlarge = [&](float x, float y) {
        extent_x = std::max(extent_x, x);
        extent_y = std::max(extent_y, y);
    };
    read_plot_line(line, file, true);
    while (read_plot_line(line, file, false)) {
        const auto f = read_fixed_fields(line, "A01F84F84I02");
        const char c = f[0].text[0];
        float x = as_float(f[1].real), y = as_float(f[2].real);
        // The numbers of F, L, O and V are not treated as points and stay as read. With any other
        // letter, even one the switch ignores, the point is transformed and enlarges the extents.
        if (c != 'F' && c != 'L' && c != 'O' && c != 'V') {
            x = x * s + ox;
            y = y * s + oy;
            enlarge(x, y);
        }
        bool keep = false, ended = false;
        r.command = c;
        r.x = x;
        r.y = y;
        switch (c) {
            case 'A': {
                if (!read_plot_line(line, file, false)) { ended = true; break; }
                const auto g = read_fixed_fields(line, "X01F84F84F84");
                // The first two numbers form a second point, so they are scaled and shifted. The
                // third is scaled only.
                r.f3 = as_float(g[0].real) * s + ox;
                r.f4 = as_float(g[1].real) * s + oy;
                r.f5 = as_float(g[2].real) * s;
                enlarge(r.f3, r.f4);
                keep = true;
                break;
            }
            case 'C': {
                if (!read_plot_line(line, file, false)) { ended = true; break; }
                const auto g = read_fixed_fields(line, "F84F73F73");
                float radius = as_float(g[0].real) * s;
                const float start = as_float(g[1].real), sweep = as_float(g[2].real);
                // The sign of the radius tells what the point means. Negative: the point already
                // is the centre and only the sign is dropped. Otherwise the centre is worked out:
                // point (5, 2), radius 3 and start 0 give the centre (2, 2).
                if (radius < 0) {
                    radius = -radius;
                } else {
                    // The point is where the arc starts.
                    r.x = x - radius * std::cos(start * DEGREE);
                    r.y = y - radius * std::sin(start * DEGREE);
                }
                r.f3 = radius;
                r.f4 = start;
                r.f5 = sweep;
                float ax = 0, ay = 0;
                // The extent is taken from the record, so x, y and f3 to f5 must be final before
                // this call.
                record_extent(ax, ay, r);
                enlarge(ax, ay);
                keep = true;
                break;
            }
            case 'E': {
                if (!read_plot_line(line, file, false)) { ended = true; break; }
                const auto g = read_fixed_fields(line, "X01F84F84F73F73");
                // The first two numbers follow the scale but not the origin; the last two are
                // stored as read.
                r.f3 = as_float(g[0].real) * s;
                r.f4 = as_float(g[1].real) * s;
                r.f5 = as_float(g[2].real);
                r.f6 = as_float(g[3].real);
                float ax = 0, ay = 0;
                record_extent(ax, ay, r);
                enlarge(ax, ay);
                keep = true;
                break;
            }
            case 'D': case 'L': case 'M':
                keep = true;
                break;
            case 'F':
                // The number is in thousandths, so 1000 is full size and 500 is half. It replaces
                // the earlier scale and doesn't multiply it.
                s = x / 1000;
                break;
            case 'O':
                // The shift is measured in the present scale and adds to the old origin. With s =
                // 0.5 and ox = 2, an x of 4 gives ox = 4. An F command must therefore come before
                // an O that is to use its scale.
                ox = x * s + ox;
                oy = y * s + oy;
                break;
            case 'S': {
                if (!read_plot_line(line, file, false)) { ended = true; break; }
                const auto g = read_fixed_fields(line, "F54F63I02");
                // Held between 0 and 99 as in the counting pass; a field without digits gives 0.
                const int32_t n = g[2].has_digits ? static_cast<int32_t>(std::clamp<int64_t>(g[2].integer, 0, 99)) : 0;
                const float h = as_float(g[0].real) * 1.45f * s;
                r.f3 = h;
                r.f4 = as_float(g[1].real);
                r.f5 = static_cast<float>(n);
                // The record finds its text through two numbers stored as floats: the character
                // count in f5 and the position of the first character in the pool in f6.
                r.f6 = static_cast<float>(offset);
                // When the text line is missing, the record is still kept, its text is read from
                // an empty line, and the loop ends after this command.
                if (!read_plot_line(line, file, false)) {
                    line.clear();
                    ended = true;
                }
                // Builds a field format of one letter and two digits: 7 characters give "A07", 42
                // give "A42". More than two digits would break it, hence the clamp above.
                const std::string format{'A', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
                const auto text = read_fixed_fields(line, format);
                pool.insert(pool.end(), text[0].text.begin(), text[0].text.end());
                // The next text's position moves on by n, which fits the pool only while each text
                // adds n characters to it.
                offset += n;
                // Only the height of the text enlarges the extents. Its width does not; extent_x
                // sees just the starting point.
                extent_y = std::max(extent_y, y + h);
                keep = true;
                break;
            }
            case 'T':
                ended = true;
                break;
            case 'V':
                if (truncated(x) == 3 || truncated(x) == 4) ended = !read_plot_line(line, file, false);
                break;
            default:
                break;
        }
        // Done before the test of ended, since an S command at the end of the file may set both
        // flags.
        if (keep) records.push_back(r);
        if (ended) break;
    }
    read_plot_line(line, file, true);
    record_count = static_cast<int32_t>(records.size());
}

// ---- Drawing files ----

bool ScreenLibrary::read_drawing_header(const std::string& file, int32_t& record_count, int32_t& pool_size,
                                        int32_t number) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On failure file_size returns its largest value, so size may be used only after ec has been
    // tested below.
    const auto size = static_cast<int64_t>(fs::file_size(file, ec));
    if (!in || ec) return false;
    DrawingHeader h;
    if (!seek_drawing(in, size, number, h)) return false;
    // Written only on success. Callers preset the counts to 0 and see an unreadable drawing as one
    // without records.
    record_count = h.record_count;
    pool_size = h.pool_size;
    return true;
}

bool ScreenLibrary::read_drawing_file(const std::string& file, int32_t& record_count,
                                      std::vector<DrawingRecord>& records, std::vector<char>& pool,
                                      float& extent_x, float& extent_y, int32_t number) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto size = static_cast<int64_t>(fs::file_size(file, ec));
    if (!in || ec) {
        // Only a file that can't be opened is reported to the user. A missing drawing number or a
        // damaged header returns false without a message.
        show_message("Can not open file", "Open Error");
        return false;
    }
    DrawingHeader h;
    if (!seek_drawing(in, size, number, h)) return false;
    // seek_drawing has checked both counts against the file's length, so neither buffer can grow
    // larger than the file itself.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(h.record_count) * DRAWING_RECORD_BYTES);
    pool.assign(static_cast<std::size_t>(h.pool_size), '\0');
    // The records and the text pool lie directly behind the header in this order, so two reads in
    // a row need no seek. A failed read leaves records untouched, but pool has already been
    // replaced.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        !in.read(pool.data(), static_cast<std::streamsize>(pool.size())))
        return false;
    records.clear();
    for (std::size_t i = 0; i < bytes.size(); i += DRAWING_RECORD_BYTES) records.push_back(decode_record(&bytes[i]));
    record_count = h.record_count;
    extent_x = h.extent_x;
    extent_y = h.extent_y;
    return true;
}

// A file of another kind, or one that can't be read, leaves both counts as the caller set them.
// The drawing number matters only for drawing files; a command file is counted as a single
// drawing.
void ScreenLibrary::count_drawing_records(const std::string& file, int32_t& record_count, int32_t& pool_size,
                                          int32_t number) {
    switch (drawing_file_kind(file)) {
        case DrawingFileKind::CommandFile: count_plot_commands(file, record_count, pool_size); break;
        case DrawingFileKind::DrawingFile: read_drawing_header(file, record_count, pool_size, number); break;
        case DrawingFileKind::Other: break;
    }
}

// The result of read_drawing_file is not passed on, so callers judge success by what is in records
// and pool.
void ScreenLibrary::read_drawing_records(const std::string& file, int32_t& record_count,
                                         std::vector<DrawingRecord>& records, std::vector<char>& pool,
                                         float& extent_x, float& extent_y, int32_t number) {
    switch (drawing_file_kind(file)) {
        case DrawingFileKind::CommandFile:
            read_plot_commands(file, record_count, records, pool, extent_x, extent_y);
            break;
        case DrawingFileKind::DrawingFile:
            read_drawing_file(file, record_count, records, pool, extent_x, extent_y, number);
            break;
        case DrawingFileKind::Other: break;
    }
}

namespace {

// What converting and appending share: drawing 1 of the source read whole, then written to the
// target under the title.
struct DrawingCopy {
    int32_t n = 0, t = 0;
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    float ex = 0, ey = 0;
};

}  // namespace

// The name "plot1" reads plot1.QZD and writes plot1.ZFD beside it, with an empty title. The target
// is not appended to, and the codes are those of write_drawing_to.
int32_t ScreenLibrary::convert_drawing_file(std::string_view name) {
    std::string path = output_path(name);
    if (!name_has_dot(path)) path += ".QZD";
    return write_drawing_to(path, with_extension(path, ".ZFD"), false, "");
}

// Appends, so repeated calls build a file of several drawings that seek_drawing can walk. Both
// names are taken as given, without a default extension.
int32_t ScreenLibrary::write_drawing_file(std::string_view source, std::string_view target, std::string_view title) {
    return write_drawing_to(output_path(source), output_path(target), true, title);
}

// Returns 0 when written, 1 when the source gives no usable drawing, -1 when the target may not be
// written, -2 when writing failed and -3 when memory ran out. The source is read completely before
// the target is looked at.
int32_t ScreenLibrary::write_drawing_to(const std::string& source, const std::string& target, bool append,
                                        std::string_view title) {
    // Cleared at the start of each call, so a problem from an earlier drawing isn't taken for this
    // one.
    write_problem_.reset();
    DrawingCopy d;
    count_drawing_records(source, d.n, d.t, 1);
    if (d.n < 1 || d.t < 0) return 1;
    try {
        // The memory is asked for before the second pass, so a shortage ends with a message before
        // the target is touched.
        d.records.reserve(static_cast<std::size_t>(d.n));
        d.pool.reserve(static_cast<std::size_t>(d.t) + 1);
    } catch (const std::bad_alloc&) {
        show_message(NO_MEMORY, "Q-LAM");
        return -3;
    }
    read_drawing_records(source, d.n, d.records, d.pool, d.ex, d.ey, 1);
    // The file read a second time must still give what was counted.
    if (d.records.size() != static_cast<std::size_t>(d.n) || d.pool.size() < static_cast<std::size_t>(d.t)) return 1;

    DrawingHeader h;
    // A longer title is cut to the width of the header's title field.
    h.title = std::string(title.substr(0, DRAWING_TITLE_WIDTH));
    h.record_count = d.n;
    h.pool_size = d.t;
    h.extent_x = d.ex;
    h.extent_y = d.ey;
    // Whole or not at all: a target that may not be written (a link, a file the user may not
    // write) is not created; one that cannot be written in full keeps what it held.
    if (auto not_regular = output_target_problem(target)) {
        write_problem_ = target + ": " + *not_regular;
        show_message("Can not create file " + *write_problem_, "Q-LAM");
        return -1;
    }
    if (auto problem = write_job_file(target, drawing_bytes(h, d.records, d.pool), append)) {
        show_message("Can not write to file " + *problem, "Q-LAM");
        return -2;
    }
    return 0;
}

// Packs any file into a drawing file: its bytes become the text pool of a drawing with a single M
// record, so a walk by drawing number can step over it. Returns -1 for an unreadable source or a
// refused target, -2 for a failed write and -3 for lack of memory, and shows no message itself.
int32_t ScreenLibrary::wrap_file_as_drawing(std::string_view source, std::string_view target, std::string_view title) {
    const std::string from = output_path(source);
    std::ifstream in(from, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(from, ec);
    // The size is a signed 32-bit field of the header.
    if (!in || ec || size > static_cast<std::uintmax_t>(INT32_MAX - 1)) return -1;
    std::vector<char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return -3;
    }
    // Reading zero bytes succeeds, so an empty source gives a drawing with an empty pool.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return -1;
    DrawingHeader h;
    h.title = std::string(title.substr(0, DRAWING_TITLE_WIDTH));
    h.record_count = 1;
    h.pool_size = static_cast<int32_t>(bytes.size());
    h.extent_x = 1.0f;
    h.extent_y = 1.0f;
    DrawingRecord m;
    m.command = 'M';
    const std::string to = output_path(target);
    if (output_target_problem(to)) return -1;
    return write_job_file(to, drawing_bytes(h, {m}, bytes), true) ? -2 : 0;
}

// Returns 1 when loaded and 0 otherwise. If the count finds nothing, drawing keeps its old
// contents; a failure after that leaves it empty.
int32_t ScreenLibrary::load_drawing(LoadedDrawing& drawing, const std::string& file, int32_t number) {
    int32_t n = 0, t = 0;
    count_drawing_records(file, n, t, number);
    if (n < 1 || t < 0) return 0;
    drawing = LoadedDrawing{};
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    try {
        records.reserve(static_cast<std::size_t>(n));
        pool.reserve(static_cast<std::size_t>(t) + 1);
    } catch (const std::bad_alloc&) {
        show_message(NO_MEMORY, "Open File Error");
        return 0;
    }
    float ex = 0, ey = 0;
    int32_t got = 0;
    read_drawing_records(file, got, records, pool, ex, ey, number);
    if (records.empty()) return 0;
    // Brings the pool to exactly the counted size, padding with zero bytes if the second pass gave
    // less.
    pool.resize(static_cast<std::size_t>(t));
    // A closing zero byte follows any text, so 5 counted characters make a pool of 6 bytes. A
    // drawing without text keeps an empty pool.
    if (t > 0) pool.push_back('\0');
    drawing.records = std::move(records);
    drawing.text_pool = std::move(pool);
    drawing.record_count = static_cast<int32_t>(drawing.records.size());
    // The extents are kept as whole thousandths: 8.5 becomes 8500, and any remaining fraction is
    // dropped.
    drawing.extent_x = truncated(ex * 1000);
    drawing.extent_y = truncated(ey * 1000);
    return 1;
}

void ScreenLibrary::forget_drawing_objects() { drawing_objects_made_ = false; }

// Records, pool and counts are dropped together, and the made flag goes down with them, so it
// doesn't outlive the drawing it was set for.
void ScreenLibrary::free_drawing(LoadedDrawing& drawing) {
    drawing = LoadedDrawing{};
    forget_drawing_objects();
}

}  // namespace wymo
