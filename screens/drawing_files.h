#pragma once
// Drawings: plot records in drawing units, their text pool and extents, in the two file forms,
// the drawing command file (.QZD, fixed-column text) and the drawing file (.ZFD, binary, up to
// 100 drawings back to back). Binary integers and reals are little-endian; reals single precision.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

inline constexpr std::size_t DRAWING_RECORD_BYTES = 25;
inline constexpr std::size_t DRAWING_HEADER_BYTES = 104;
inline constexpr int32_t MAX_DRAWINGS_IN_FILE = 100;
inline constexpr std::size_t DRAWING_TITLE_WIDTH = 79;
inline constexpr std::string_view DRAWING_MAGIC = "ZFD2.0";
// Degrees to radians, as the drawings have always converted them (single precision).
inline constexpr float DEGREE = 0.017453294f;

// One plot record. Which fields a command uses:
//   'M' move to (x, y); 'D' line to (x, y); 'L' pen x (1 the wide pen, else the thin one);
//   'A' arrow from (x, y) to (f3, f4), cross tick of half-length f5;
//   'C' circular arc, centre (x, y), radius f3, start angle f4, sweep f5 (degrees);
//   'E' elliptic arc, centre (x, y), radii f3 and f4, start angle f5, sweep f6;
//   'S' text at (x, y) (lower left), height f3, angle f4, f5 characters from pool offset f6;
//   'T' end of the drawing.
struct DrawingRecord {
    char command = 0;
    float x = 0, y = 0;
    float f3 = 0, f4 = 0, f5 = 0, f6 = 0;
};

struct DrawingHeader {
    std::string title;           // at most 79 characters
    int32_t record_count = 0;    // N
    int32_t pool_size = 0;       // T, bytes
    float extent_x = 0, extent_y = 0;
};

// A drawing held for rendering: the records, the text pool (with one terminator byte behind it
// when it is not empty), and the extents in thousandths of a drawing unit.
struct LoadedDrawing {
    std::vector<DrawingRecord> records;
    std::vector<char> text_pool;
    int32_t record_count = 0;
    int32_t extent_x = 0;
    int32_t extent_y = 0;
};

std::array<unsigned char, DRAWING_RECORD_BYTES> encode_record(const DrawingRecord& r);
DrawingRecord decode_record(const unsigned char* bytes);
std::array<unsigned char, DRAWING_HEADER_BYTES> encode_header(const DrawingHeader& h);
DrawingHeader decode_header(const unsigned char* bytes);

// One item of a fixed-column line, as read_fixed_fields hands it back.
struct FixedField {
    char kind = 0;             // 'A', 'F' or 'I'
    std::string text;          // 'A'
    double real = 0;           // 'F'
    int64_t integer = 0;       // 'I'
    bool has_digits = false;   // 'F', 'I': the columns held a number
};

// Reads the line by a format of three-character items: 'A'nn text of nn columns (nn at most 84),
// 'F'wd a real of w columns with d implied decimals, 'I'nn an integer of nn columns, 'X'nn nn
// columns skipped; any other letter is ignored. A number is read as a signed decimal integer
// (leading blanks skipped, ending at the first character that is no digit); columns past the
// end of the line read as blanks. One result per 'A', 'F' and 'I' item, in format order.
std::vector<FixedField> read_fixed_fields(std::string_view line, std::string_view format);

// The largest x and y that an arc record ('C' or 'E') reaches, one degree apart over its sweep
// (angles truncated to whole degrees, the sweep taken as at most one full turn).
void record_extent(float& largest_x, float& largest_y, const DrawingRecord& arc);

// The kind of a file by the text after the name's last '.', its first three letters in any case.
enum class DrawingFileKind { CommandFile, DrawingFile, Other };
DrawingFileKind drawing_file_kind(std::string_view name);

}  // namespace wymo
