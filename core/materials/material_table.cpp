#include "core/materials/material_table.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/base/error.h"
#include "core/base/input_file.h"
#include "core/core.h"
#include "core/materials/material_library.h"
#include "core/materials/material_record.h"
#include "data/material_library_table.h"

namespace wymo {

namespace {

constexpr double MPA_PER_KSI = 6.894757;
// The strengths and the allowable stress are given at 100 degF, the room-temperature column of
// the code's stress tables.
constexpr float ROOM_CELSIUS = 37.78f;
constexpr int64_t NAME_WIDTH = 22;
constexpr std::size_t NAME_POSITIONS[] = {1, 41, 81, 121};  // read by name kinds 1, 4, 2, 3

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next word of `s` (a run of characters other than white space), taken off its front; empty
// when only white space is left. Splits as reading words from a stream does, without building one
// for each line of the table.
std::string_view next_word(std::string_view& s) {
    const auto space = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
    std::size_t i = 0;
    while (i < s.size() && space(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !space(s[j])) ++j;
    const std::string_view word = s.substr(i, j - i);
    s.remove_prefix(j);
    return word;
}

bool to_double(std::string_view s, double& v) {
    const std::string text(trim(s));
    if (text.empty()) return false;
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(v);
}

// What a value of the table may be, in the table's units: the range of the solids a unit is
// built of, wide enough for any of them and narrow enough that a slip of the exponent (a density
// of 1e20, a conductivity of 1e300) is refused with its line instead of rating a unit in silence,
// and far inside the single-precision words the record keeps. Osmium, the densest solid, is
// 22,590 kg/m3; diamond conducts about 2,200 W/(m K) and has a modulus of about 1,100 GPa; no
// polymer expands by 1,000e-6/K; no solid is still one at 4,000 K; no steel is 10,000 MPa strong.
struct ValueRange {
    const char* what;
    double low, high;
    const char* words;  // the range and its unit as the refusal says it
};
constexpr ValueRange DENSITY{"density", 100.0, 25000.0, "100 to 25000 kg/m3"};
constexpr ValueRange POINT_TEMPERATURE{"temperature", 1.0, 4000.0, "1 to 4000 K"};
constexpr ValueRange CONDUCTIVITY{"conductivity", 0.01, 5000.0, "0.01 to 5000 W/(m K)"};
constexpr ValueRange EXPANSION{"expansion", 0.001, 1000.0, "0.001 to 1000 (1e-6/K)"};
constexpr ValueRange MODULUS{"modulus", 0.001, 1500.0, "0.001 to 1500 GPa"};
constexpr ValueRange STRENGTH{"strength", 0.1, 10000.0, "0.1 to 10000 MPa"};

// True when the value is in its range; else false, with why not, naming the value as the table gives it.
bool in_range(const ValueRange& range, double value, std::string_view given, std::string& why) {
    if (value >= range.low && value <= range.high) return true;
    why = std::string(range.what) + " " + std::string(given) + " is outside " + range.words;
    return false;
}

struct Point {
    double t_kelvin;
    double value;
};

// Points "T:V T:V ..." on one temperature step into a table at `first_word` (degC); one point
// makes a table of that point alone.
bool put_points(MATERIAL_RECORD& r, int64_t first_word, int64_t capacity, const ValueRange& range, std::string_view text,
                std::string& why) {
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(capacity));  // a valid list holds at most the table's temperatures
    for (std::string_view item = next_word(text); !item.empty(); item = next_word(text)) {
        const std::size_t colon = item.find(':');
        Point p{};
        if (colon == std::string_view::npos || !to_double(item.substr(0, colon), p.t_kelvin) ||
            !to_double(item.substr(colon + 1), p.value) || p.t_kelvin <= 0.0 || p.value <= 0.0) {
            why = "a point is not T:V with T and V above 0: " + std::string(item);
            return false;
        }
        if (!in_range(POINT_TEMPERATURE, p.t_kelvin, item.substr(0, colon), why) ||
            !in_range(range, p.value, item.substr(colon + 1), why)) {
            why = "the point " + std::string(item) + ": " + why;
            return false;
        }
        if (!points.empty() && p.t_kelvin <= points.back().t_kelvin) {
            why = "temperatures do not rise: " + std::string(item);
            return false;
        }
        points.push_back(p);
    }
    if (points.empty()) {
        why = "no points";
        return false;
    }
    double step = 1.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        step = i == 1 ? points[1].t_kelvin - points[0].t_kelvin
                      : std::min(step, points[i].t_kelvin - points[i - 1].t_kelvin);
    const double first = points.front().t_kelvin, last = points.back().t_kelvin;
    const double span = std::round((last - first) / step);
    if (span + 1 > static_cast<double>(capacity)) {
        why = "more temperatures than the table holds";
        return false;
    }
    std::vector<float> values(static_cast<std::size_t>(span) + 1, 0.0f);
    for (const Point& p : points) {
        const double n = (p.t_kelvin - first) / step;
        if (std::abs(n - std::round(n)) > 1e-6) {
            why = "temperatures are not on one step";
            return false;
        }
        values[static_cast<std::size_t>(std::round(n))] = static_cast<float>(p.value);
    }
    const float t1 = static_cast<float>(first - 273.15), th = static_cast<float>(last - 273.15);
    put_temperature_table(r, first_word, t1, t1, static_cast<float>(step), th, values);
    return true;
}

bool strength(std::string_view text, double& mpa, std::string& why) {
    const std::string_view number = next_word(text), unit = next_word(text);
    if (!to_double(number, mpa) || mpa <= 0.0 || (unit != "ksi" && unit != "MPa") || !next_word(text).empty()) {
        why = "a strength is a value above 0 and ksi or MPa";
        return false;
    }
    if (unit == "ksi") mpa *= MPA_PER_KSI;
    return in_range(STRENGTH, mpa, std::string(number) + " " + std::string(unit), why);
}

// The table of one point at room temperature.
void room_point(MATERIAL_RECORD& r, int64_t first_word, double value) {
    const float v[] = {static_cast<float>(value)};
    put_temperature_table(r, first_word, ROOM_CELSIUS, ROOM_CELSIUS, 1.0f, ROOM_CELSIUS, v);
}

bool finish_row(MaterialTableRow& row, double yield, double tensile, std::string& why) {
    MATERIAL_RECORD& r = row.record;
    if (row.name.empty() || static_cast<int64_t>(row.name.size()) > NAME_WIDTH) {
        why = "a name of 1 to 22 characters is needed";
        return false;
    }
    if (!(r.words(11) > 0.0f) || !(r.words(CONDUCTIVITY_TABLE + 2) > 0.0f)) {
        why = "density and conductivity are needed";
        return false;
    }
    if ((yield > 0.0) != (tensile > 0.0)) {
        why = "yield and tensile strength come together";
        return false;
    }
    if (yield > 0.0) {
        room_point(r, YIELD_TABLE, yield);
        room_point(r, TENSILE_TABLE, tensile);
        room_point(r, ALLOWABLE_TABLE, std::min(tensile / 3.5, 2.0 / 3.0 * yield));
    }
    std::string text(MATERIAL_TEXT_LENGTH, ' ');
    for (std::size_t at : NAME_POSITIONS) text.replace(at - 1, row.name.size(), row.name);
    r.text = text;
    return true;
}

}  // namespace

bool parse_material_table(std::string_view table, std::vector<MaterialTableRow>& rows, std::string& error,
                          MaterialTableNumbers numbers) {
    rows.clear();
    std::vector<MaterialTableRow> out;
    MaterialTableRow* row = nullptr;
    double yield = 0.0, tensile = 0.0;
    int64_t line_number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line_number) + ": " + why;
        return false;
    };
    std::size_t pos = 0;
    while (pos <= table.size()) {
        const std::size_t eol = std::min(table.find('\n', pos), table.size());
        const std::string_view line = trim(table.substr(pos, eol - pos));
        pos = eol + 1;
        ++line_number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view key = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(line.substr(space));
        std::string source;
        const std::size_t bar = rest.find('|');
        if (bar != std::string_view::npos) {
            source = std::string(trim(rest.substr(bar + 1)));
            rest = trim(rest.substr(0, bar));
        }
        if (key == "material") {
            if (row != nullptr) return fail("\"end\" missing before \"material\"");
            double n = 0.0;
            const bool whole = to_double(rest, n) && n == std::floor(n) && n >= 1;
            if (numbers == MaterialTableNumbers::Library && !(whole && n < 9000 && !(n >= 2000 && n <= 3999)))
                return fail("a material number of the library range (1-8999, not 2000-3999) is needed");
            if (numbers == MaterialTableNumbers::Databank && !(whole && n <= 32767))
                return fail("a material number of a databank index (1-32767) is needed");
            for (const MaterialTableRow& r : out)
                if (r.record.words(1) == static_cast<float>(n)) return fail("material " + std::string(rest) + " twice");
            out.emplace_back();
            row = &out.back();
            yield = tensile = 0.0;
            row->record.words(1) = static_cast<float>(n);
            row->record.words(2) = 2.0f;  // SI, degC
            row->record.words(3) = 1.0f;
            continue;
        }
        if (row == nullptr) return fail("\"" + std::string(key) + "\" outside a material block");
        std::string why;
        const bool value_line = key == "density" || key == "conductivity" || key == "expansion" ||
                                key == "modulus" || key == "yield" || key == "tensile";
        if (value_line && source.empty()) return fail("\"" + std::string(key) + "\" names no source after \"|\"");
        if (value_line) row->sources.push_back(std::string(key) + ": " + source);
        double v = 0.0;
        if (key == "name") {
            row->name = std::string(rest);
        } else if (key == "stands-for") {
            row->stands_for = std::string(rest);
        } else if (key == "class" || key == "kind") {
            if (!to_double(rest, v) || v != std::floor(v) || v < 0 || v > 101) return fail(std::string(key) + " is a whole number");
            if (key == "class" && (v < 1 || v > 10)) return fail("class is 1 to 10");
            row->record.words(key == "class" ? 5 : 4) = static_cast<float>(v);
        } else if (key == "density") {
            if (!to_double(rest, v) || v <= 0.0) return fail("density is a value above 0");
            if (!in_range(DENSITY, v, rest, why)) return fail(why);
            row->record.words(11) = static_cast<float>(v);
        } else if (key == "conductivity") {
            if (!put_points(row->record, CONDUCTIVITY_TABLE, 21, CONDUCTIVITY, rest, why)) return fail(why);
        } else if (key == "expansion") {
            if (!put_points(row->record, EXPANSION_TABLE, 21, EXPANSION, rest, why)) return fail(why);
        } else if (key == "modulus") {
            if (!put_points(row->record, MODULUS_TABLE, 16, MODULUS, rest, why)) return fail(why);
        } else if (key == "yield") {
            if (!strength(rest, yield, why)) return fail(why);
        } else if (key == "tensile") {
            if (!strength(rest, tensile, why)) return fail(why);
        } else if (key == "end") {
            if (!finish_row(*row, yield, tensile, why)) return fail(why);
            row = nullptr;
        } else {
            return fail("unknown key \"" + std::string(key) + "\"");
        }
    }
    if (row != nullptr) return fail("the last block has no \"end\"");
    if (out.empty()) return fail("no material");
    rows = std::move(out);
    return true;
}

BuiltInMaterialLibrary::BuiltInMaterialLibrary() = default;

BuiltInMaterialLibrary::BuiltInMaterialLibrary(std::vector<MaterialTableRow> rows)
    : loaded_(true), rows_(std::move(rows)) {}

const std::vector<MaterialTableRow>& BuiltInMaterialLibrary::rows() {
    if (!loaded_) {
        std::string error;
        if (!parse_material_table(BUILT_IN_MATERIAL_TABLE, rows_, error))
            throw CoreError("BuiltInMaterialLibrary", "the built-in material table: " + error);
        loaded_ = true;
    }
    return rows_;
}

// A case looks up a few materials: the built-in table is read a block at a time, the block of
// the number asked, instead of whole (a million instructions a check or run). The whole table
// is read, and its faults found, by rows() and by the tests.
const MaterialTableRow* BuiltInMaterialLibrary::row_of(int64_t number) {
    const auto is_asked = [&](const MaterialTableRow& r) { return r.record.words(1) == static_cast<float>(number); };
    const auto read = std::find_if(rows_.begin(), rows_.end(), is_asked);
    if (read != rows_.end() || loaded_) return read != rows_.end() ? &*read : nullptr;
    const std::string_view table = BUILT_IN_MATERIAL_TABLE;
    constexpr std::string_view KEY = "material";
    for (std::size_t pos = 0; pos < table.size();) {
        const std::size_t eol = std::min(table.find('\n', pos), table.size());
        const std::string_view line = trim(table.substr(pos, eol - pos));
        double n = 0.0;
        if (line.starts_with(KEY) && line.size() > KEY.size() && (line[KEY.size()] == ' ' || line[KEY.size()] == '\t') &&
            to_double(trim(line.substr(KEY.size())), n) && static_cast<float>(n) == static_cast<float>(number)) {
            const std::size_t next = table.find("\nmaterial", eol);
            const std::string_view block = table.substr(pos, next == std::string_view::npos ? std::string_view::npos : next + 1 - pos);
            std::vector<MaterialTableRow> one;
            std::string error;
            if (!parse_material_table(block, one, error))
                throw CoreError("BuiltInMaterialLibrary", "the built-in material table, material " + std::to_string(number) + ": " + error);
            rows_.push_back(std::move(one.front()));
            return &rows_.back();
        }
        pos = eol + 1;
    }
    return nullptr;
}

void BuiltInMaterialLibrary::look_up(float item, float mode, float unit_set, float, int64_t number,
                                     float temperature, MaterialAnswerWords& result, int64_t& error_code,
                                     MaterialAnswerText& text) {
    result(1) = 0.0f;
    const MaterialTableRow* row = row_of(number);
    if (row == nullptr || !(unit_set >= 1.0f && unit_set < 4.0f)) {
        error_code = MATERIAL_NOT_FOUND;
        return;
    }
    error_code = MATERIAL_ANSWERED;
    if (!(item >= 1.0f && item < 306.0f)) return;
    // The record's words 1-30 in the asked set, as a fresh databank read converts them. The
    // record holds no price, so the rates do not matter.
    MATERIAL_RECORD record = row->record;
    const int64_t asked = static_cast<int64_t>(unit_set);
    convert_material_words(record, 2, 1, asked, 1, DEFAULT_CURRENCY_RATES);
    const MaterialItemCall call{static_cast<int64_t>(item),
                                std::isfinite(mode) ? static_cast<int64_t>(std::clamp(mode, -10.0f, 10.0f)) : 1,
                                asked, 1, false, temperature};
    answer_material_item(record, call, result, error_code, text);
}

bool write_material_databank_pair_from_table(std::string_view table, const std::string& property_path,
                                             const std::string& index_path, int64_t index_entries,
                                             std::string& error) {
    std::vector<MaterialTableRow> rows;
    if (!parse_material_table(table, rows, error, MaterialTableNumbers::Databank)) return false;
    std::vector<MATERIAL_RECORD> records;
    for (const MaterialTableRow& r : rows) records.push_back(r.record);
    if (!write_material_databank_pair(property_path, index_path, records, index_entries)) {
        error = "cannot write the pair " + property_path + ", " + index_path + " (or more rows than entries)";
        return false;
    }
    return true;
}

bool use_material_table_file(Core& c, const std::string& path, std::string& error) {
    std::string text;
    if (auto problem = read_regular_file(path, text)) {
        error = "cannot read the material table " + path + ": " + *problem;
        return false;
    }
    std::vector<MaterialTableRow> rows;
    if (!parse_material_table(text, rows, error)) {
        error = path + ": " + error;
        return false;
    }
    c.material_libraries.asme = std::make_unique<BuiltInMaterialLibrary>(std::move(rows));
    return true;
}

}  // namespace wymo
