#include "engine/host/message_listing.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "data/message_units.h"

namespace wymo {

namespace {

constexpr int64_t CHECK_FIRST = 8000;
constexpr int64_t CHECK_LAST = 8999;
constexpr int64_t OUTSIDE_NORMAL_RANGE = 1;
constexpr int64_t OUTSIDE_ALLOWED_RANGE = 2;
constexpr int64_t NOT_AN_ALLOWED_INTEGER = 4;

// The SI units of the input unit kinds 1 to 25 (the rows of the unit-factor table).
constexpr std::string_view INPUT_KIND_UNITS[25] = {
    "K",    "K",    "kg/m3", "J/kg K", "Pa s",   "W/m K", "N/m", "Pa",    "J/kg",    "W",  "kg/s", "m",  "m2",
    "m3/s", "1/m",  "rad",   "m/s",    "W/m2 K", "m2 K/W", "W/m2", "Pa", "kg", "kg/m s2", "m2/s", "m"};

std::string_view field(std::string_view text, std::size_t first, std::size_t width) {
    if (first - 1 >= text.size()) return {};
    return text.substr(first - 1, width);
}

std::string_view trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::optional<double> to_real(std::string_view s) {
    s = trim(s);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int64_t to_integer(std::string_view s) {
    s = trim(s);
    int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// One real of the entry text as it is shown: six significant digits and its unit, or the field
// as sent when it is not a number (a field that overflowed its columns).
struct Value {
    std::string text;
    bool zero = true;
};

Value value_of(std::string_view text, int k) {
    const std::size_t at = 1 + 17 * static_cast<std::size_t>(k);
    const std::string_view number = field(text, at, 12);
    const int64_t code = to_integer(field(text, at + 13, 3));
    Value v;
    if (const std::optional<double> r = to_real(number)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", *r);
        v.text = buf;
        v.zero = *r == 0.0;
    } else {
        v.text = std::string(trim(number));
        v.zero = v.text.empty();
    }
    const std::string_view unit = si_unit_label(code);
    if (!unit.empty()) {
        v.text += ' ';
        v.text += unit;
    } else if (code != 0) {
        v.text += " (unit ";
        v.text += std::to_string(code);
        v.text += ')';
    }
    return v;
}

}  // namespace

std::string_view message_severity(int64_t entry_type) {
    if (entry_type == 1 || entry_type == 3) return "error";
    if (entry_type == 2 || entry_type == 4) return "warning";
    return "note";
}

std::string_view si_unit_label(int64_t unit_code) {
    if (unit_code == 0) return {};
    for (int64_t kind = 1; kind <= 25; ++kind)
        if (INPUT_UNIT_CODES(kind) == unit_code) return INPUT_KIND_UNITS[kind - 1];
    // Codes that only the calculation's messages carry.
    if (unit_code == message_unit_code(UK_LENGTH)) return "m";
    if (unit_code == message_unit_code(UK_SMALL_PRESSURE_DIFFERENCE)) return "Pa";
    return {};
}

std::string readable_message(int64_t number, int64_t entry_type, std::string_view text) {
    std::string line = std::string(message_severity(entry_type)) + " " + std::to_string(number);
    const bool check_entry = number >= CHECK_FIRST && number <= CHECK_LAST;
    Value values[4];
    for (int k = 0; k < 4; ++k) values[k] = value_of(text, k);

    // The item a check finding concerns: its label, and the tube type, point or element when the
    // finding names one.
    if (check_entry && field(text, 150, 1) == ";") {
        line += "  " + std::string(trim(field(text, 125, 25)));
        const int64_t case_index = to_integer(field(text, 111, 6));
        if (case_index != 0) line += " [" + std::to_string(case_index) + "]";
    }

    const int64_t code = number - CHECK_FIRST;
    if (check_entry && (code == OUTSIDE_NORMAL_RANGE || code == OUTSIDE_ALLOWED_RANGE)) {
        line += "  " + values[0].text + "  (" + values[1].text + " .. " + values[2].text + ")";
        return line;
    }
    if (check_entry && code == NOT_AN_ALLOWED_INTEGER) return line + "  " + values[0].text;

    std::vector<std::string> shown;
    for (const Value& v : values)
        if (!v.zero) shown.push_back(v.text);
    if (!check_entry)
        for (int k = 0; k < 4; ++k) {
            const int64_t i = to_integer(field(text, 69 + 7 * static_cast<std::size_t>(k), 6));
            if (i != 0) shown.push_back(std::to_string(i));
        }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == 0) line += "  " + shown[i];
        else line += (i == 1 ? "  (" : ", ") + shown[i];
    }
    if (shown.size() > 1) line += ")";
    return line;
}

std::string raw_message(int64_t number, int64_t entry_type, std::string_view text) {
    char head[32];
    std::snprintf(head, sizeof head, "%5lld %d ", static_cast<long long>(number), static_cast<int>(entry_type));
    return head + std::string(text);
}

}  // namespace wymo
