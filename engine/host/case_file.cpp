#include "wymo/case_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "core/base/output_file.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

// A field of a line: its text with the quotes and escapes undone, and whether it was quoted.
// A quoted field may be followed directly by an '@' suffix, kept apart.
struct Field {
    std::string text;
    bool quoted = false;
    std::string suffix;  // "@..." after a closing quote
};

struct LineError {
    std::string what;
};

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

std::vector<Field> split_fields(std::string_view line) {
    std::vector<Field> fields;
    size_t p = 0;
    while (true) {
        while (p < line.size() && is_blank(line[p])) ++p;
        if (p >= line.size()) break;
        Field f;
        if (line[p] == '"') {
            f.quoted = true;
            ++p;
            bool closed = false;
            while (p < line.size()) {
                const char ch = line[p++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch != '\\') {
                    f.text += ch;
                    continue;
                }
                if (p >= line.size()) break;
                const char e = line[p++];
                switch (e) {
                    case '"': f.text += '"'; break;
                    case '\\': f.text += '\\'; break;
                    case 'n': f.text += '\n'; break;
                    case 'r': f.text += '\r'; break;
                    default: throw LineError{std::string("unknown escape \\") + e + " in a text"};
                }
            }
            if (!closed) throw LineError{"a text has no closing quote"};
            while (p < line.size() && !is_blank(line[p])) f.suffix += line[p++];
            if (!f.suffix.empty() && f.suffix[0] != '@')
                throw LineError{"'" + f.suffix + "' follows a closing quote; leave a blank or write @source"};
        } else {
            while (p < line.size() && !is_blank(line[p])) {
                if (line[p] == '"') throw LineError{"a quote inside '" + f.text + "...'; a text starts with its quote"};
                f.text += line[p++];
            }
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

bool is_name(std::string_view s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return false;
    return true;
}

std::optional<int64_t> whole_number(std::string_view s) {
    int64_t v = 0;
    if (s.empty()) return std::nullopt;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int16_t word16(std::string_view s, const char* what) {
    const auto v = whole_number(s);
    if (!v || *v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max())
        throw LineError{std::string(what) + " '" + std::string(s) + "' is not a whole number from -32768 to 32767"};
    return static_cast<int16_t>(*v);
}

// "SOURCE" or "SOURCE/STATUS".
void source_and_status(std::string_view s, int16_t& source, int16_t& status) {
    const size_t slash = s.find('/');
    source = word16(s.substr(0, slash), "source");
    status = slash == std::string_view::npos ? 0 : word16(s.substr(slash + 1), "status");
}

// A plain decimal of at most 40 characters: [-]digits[.digits][e[+|-]d[d]]. Its value is 0 or lies
// between 1e-140 and 1e140, far inside a double's range, so it always reads as a number: the
// texts the engine writes are of this form, and need no trial read.
bool plain_decimal(std::string_view s) {
    constexpr size_t LONGEST = 40;
    if (s.size() > LONGEST) return false;
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (digits() == 0) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0) return false;
    }
    if (i < s.size() && s[i] == 'e') {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t exponent_digits = digits();
        if (exponent_digits == 0 || exponent_digits > 2) return false;
    }
    return i == s.size();
}

bool is_number(std::string_view s) {
    if (s.empty()) return false;
    // A plain decimal holds no blank.
    if (plain_decimal(s.front() == '+' ? s.substr(1) : s)) return true;
    for (char ch : s)
        if (is_blank(ch)) return false;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One value field into a host value whose source and status already hold the line's.
void read_value(const Field& f, bool element, HostValue& out) {
    std::string_view value = f.text;
    std::string_view suffix = f.suffix;
    if (!f.quoted) {
        const size_t at = value.find('@');
        if (at != std::string_view::npos) {
            suffix = value.substr(at);
            value = value.substr(0, at);
        }
    }
    if (!suffix.empty()) {
        if (!element) throw LineError{"a scalar takes its source from the second field, not after '@'"};
        source_and_status(suffix.substr(1), out.source, out.status);
    }
    if (f.quoted) {
        out.text = std::string(value);
    } else if (value == "-") {
        out.text.clear();
    } else if (is_number(value)) {
        out.text = std::string(value);
    } else {
        throw LineError{"'" + std::string(value) + "' is not a number; write a text in double quotes, no value as -"};
    }
}

struct ParsedName {
    std::string name;
    bool array = false;
    bool shaped = false;
    int64_t streams = 1, sets = 1, size = 0;
};

ParsedName parse_name(const Field& f) {
    if (f.quoted) throw LineError{"a line starts with the variable's name, not a text"};
    ParsedName p;
    const std::string_view s = f.text;
    const size_t open = s.find('[');
    p.name = std::string(s.substr(0, open));
    if (!is_name(p.name)) throw LineError{"'" + std::string(s) + "' is not a variable name (letters, digits, _)"};
    if (open == std::string_view::npos) return p;
    p.array = true;
    if (s.back() != ']') throw LineError{"'" + std::string(s) + "': an array name ends with [] or [streams,sets,size]"};
    const std::string_view inside = s.substr(open + 1, s.size() - open - 2);
    if (inside.empty()) return p;
    int64_t n[3] = {0, 0, 0};
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t comma = k < 2 ? inside.find(',', start) : inside.size();
        const auto v = comma == std::string_view::npos ? std::nullopt
                                                       : whole_number(inside.substr(start, comma - start));
        if (!v || *v < (k < 2 ? 1 : 0) || *v > ArrayLink::MAX_ELEMENTS)
            throw LineError{"'" + std::string(s) + "': the shape is [streams,sets,size], whole numbers, streams and sets 1 or more"};
        n[k] = *v;
        start = comma + 1;
    }
    p.shaped = true;
    p.streams = n[0];
    p.sets = n[1];
    p.size = n[2];
    return p;
}

std::string in_quotes(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += ch;
        }
    }
    return out + "\"";
}

// Appended in place: a number, most fields, goes out as it stands without a copy of its own.
void append_value_field(std::string& out, const std::string& text) {
    if (text.empty())
        out += '-';
    else if (is_number(text))
        out += text;
    else
        out += in_quotes(text);
}

std::string source_field(int16_t source, int16_t status) {
    // Appended piece by piece: "/" + std::to_string(...) draws a false -Wrestrict from g++ 12.
    std::string s = std::to_string(source);
    if (status != 0) {
        s += '/';
        s += std::to_string(status);
    }
    return s;
}

}  // namespace

CaseFileStatus read_case_text(std::string_view text, ScalarMap& scalars, ArrayMap& arrays) {
    ScalarMap new_scalars;
    ArrayMap new_arrays;
    int64_t line_number = 0;
    size_t pos = 0;
    try {
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            ++line_number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            size_t first = 0;
            while (first < line.size() && is_blank(line[first])) ++first;
            if (first == line.size() || line[first] == '#') continue;

            const std::vector<Field> fields = split_fields(line);
            const ParsedName name = parse_name(fields[0]);
            if (fields.size() < 2 || fields[1].quoted) throw LineError{"'" + name.name + "' has no source"};
            HostValue line_value;
            source_and_status(fields[1].text, line_value.source, line_value.status);

            if (!name.array) {
                if (fields.size() != 3) throw LineError{"scalar '" + name.name + "' takes exactly one value"};
                if (new_scalars[name.name]) throw LineError{"scalar '" + name.name + "' is given twice"};
                HostValue v = line_value;
                read_value(fields[2], false, v);
                new_scalars.create(name.name).value() = v;
                continue;
            }
            if (new_arrays[name.name]) throw LineError{"array '" + name.name + "' is given twice"};
            if (static_cast<int64_t>(fields.size()) - 2 > ArrayLink::MAX_ELEMENTS)
                throw LineError{"array '" + name.name + "' has more elements than a host array takes"};
            ArrayLink& a = new_arrays.create(name.name);
            if (name.shaped) a.set_shape(name.streams, name.sets, name.size);
            for (size_t k = 2; k < fields.size(); ++k) {
                HostValue v = line_value;
                read_value(fields[k], true, v);
                *a.element_for_write(static_cast<int64_t>(k - 1)) = v;
            }
        }
    } catch (const LineError& e) {
        return {false, line_number, "line " + std::to_string(line_number) + ": " + e.what};
    }
    for (const auto& [n, v] : new_scalars.entries()) scalars.create(n) = v;
    for (const auto& [n, v] : new_arrays.entries()) arrays.create(n) = v;
    return {};
}

CaseFileStatus read_case_file(const std::filesystem::path& path, ScalarMap& scalars, ArrayMap& arrays) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {false, 0, "cannot open '" + path.string() + "'"};
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return {false, 0, "cannot read '" + path.string() + "'"};
    CaseFileStatus st = read_case_text(all.str(), scalars, arrays);
    if (!st.ok) st.message = path.string() + ": " + st.message;
    return st;
}

namespace {
bool empty_value(const HostValue& v) { return v.text.empty() && v.source == 0 && v.status == 0; }

bool empty_array(const ArrayLink& a) {
    for (const HostValue& e : a.elements())
        if (!empty_value(e)) return false;
    return true;
}
}  // namespace

std::string write_case_text(const ScalarMap& scalars, const ArrayMap& arrays, bool skip_empty,
                            std::string_view header) {
    std::string out;
    for (std::size_t at = 0; at < header.size();) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        out.append("# ").append(header.substr(at, end - at)).append("\n");
        at = end + 1;
    }
    for (const auto& [name, s] : scalars.entries()) {
        const HostValue& v = s.value();
        if (skip_empty && empty_value(v)) continue;
        out += name;
        out += ' ';
        out += source_field(v.source, v.status);
        out += ' ';
        append_value_field(out, v.text);
        out += '\n';
    }
    for (const auto& [name, a] : arrays.entries()) {
        if (skip_empty && empty_array(a)) continue;
        out += name;
        out += '[';
        if (a.shaped()) {
            out += std::to_string(a.get_streams());
            out += ',';
            out += std::to_string(a.get_setsPerStream());
            out += ',';
            out += std::to_string(a.get_sizePerSet());
        }
        out += ']';
        // The line carries the first element's source and status; others that differ carry theirs.
        const HostValue first = a.element(1);
        out += ' ';
        out += source_field(first.source, first.status);
        for (const HostValue& e : a.elements()) {
            out += ' ';
            append_value_field(out, e.text);
            if (e.source != first.source || e.status != first.status) {
                out += '@';
                out += std::to_string(e.source);
                out += '/';
                out += std::to_string(e.status);
            }
        }
        out += '\n';
    }
    return out;
}

// The case goes to a fresh file beside the target and replaces the target only once it is whole:
// a full disk or a failed write leaves the earlier file as it was, never half a case. A device,
// FIFO, socket or folder as the target is refused and left as it is.
CaseFileStatus write_case_file(const std::filesystem::path& path, const ScalarMap& scalars, const ArrayMap& arrays,
                               bool skip_empty, std::string_view header) {
    if (auto problem = replace_file(path, write_case_text(scalars, arrays, skip_empty, header)))
        return {false, 0, "cannot write '" + path.string() + "': " + *problem};
    return {};
}

}  // namespace wymo
