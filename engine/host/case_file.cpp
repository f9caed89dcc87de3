#include "wymo/case_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "core/base/input_file.h"
#include "core/base/output_file.h"
#include "engine/property_transfer.h"
#include "wymo/host_case.h"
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

CaseFileStatus refusal(int64_t line, std::string message) {
    CaseFileStatus st;
    st.ok = false;
    st.line = line;
    st.message = std::move(message);
    return st;
}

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

// "SOURCE" or "SOURCE/STATUS". A source is one the transfer knows (0 nothing to take, 1 the
// user's, 2 the engine's) and a status one the engine sends (0, 4, 6 or 9): any other word would
// be read by nobody, or taken for what it is not.
void source_and_status(std::string_view s, int16_t& source, int16_t& status) {
    const size_t slash = s.find('/');
    source = word16(s.substr(0, slash), "source");
    status = slash == std::string_view::npos ? 0 : word16(s.substr(slash + 1), "status");
    if (source < 0 || source > 2)
        throw LineError{"source '" + std::string(s.substr(0, slash)) +
                        "' is none of 0 (nothing for the engine), 1 (set by the user), 2 (set by the engine)"};
    if (status != 0 && status != 4 && status != 6 && status != 9)
        throw LineError{"status '" + std::string(s.substr(slash + 1)) + "' is none of the check statuses 0, 4, 6, 9"};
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

// Edits (insert, delete, replace) that turn a into b; with fold, letters compare without case.
std::size_t edit_distance(std::string_view a, std::string_view b, bool fold) {
    const auto same = [fold](char x, char y) {
        if (!fold) return x == y;
        const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
        return lower(x) == lower(y);
    };
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A name of the file as it stands there, and the line it stands on.
struct GivenName {
    std::string name;
    bool array = false;
    int64_t line = 0;
};

// The names the engine knows, in the case file's spelling: an array's with "[]".
struct KnownNames {
    ScalarMap scalars;
    ArrayMap arrays;
    explicit KnownNames(CaseNames names) {
        prepare_host_maps(scalars, arrays);
        // The transfer reads a phase-fraction array for each component a side has; the host's
        // maps are made without them.
        for (const std::string& name : fraction_array_names()) arrays.create(name);
        if (names == CaseNames::inputs_and_results) prepare_result_maps(scalars, arrays);
        measure();
    }
    bool knows(const GivenName& g) const { return g.array ? arrays[g.name] != nullptr : scalars[g.name] != nullptr; }
    std::size_t longest = 0;  // the longest known name
    void measure() {
        for (const auto& [name, link] : scalars.entries()) longest = std::max(longest, name.size());
        for (const auto& [name, link] : arrays.entries()) longest = std::max(longest, name.size());
    }
};

constexpr std::size_t SHOWN_LETTERS_PAST_LONGEST = 8;

// A name as a message shows it: a long one by its first letters and its length.
std::string shown_name(const GivenName& g) {
    constexpr std::size_t SHOWN = 40;
    if (g.name.size() <= SHOWN) return g.name + (g.array ? "[]" : "");
    return g.name.substr(0, SHOWN) + "..." + (g.array ? "[]" : "") + " (" + std::to_string(g.name.size()) +
           " characters)";
}

// The three known names nearest to an unknown one: fewest edits with case folded, then fewest
// with case kept, then the same kind (a scalar written as an array is one edit from itself).
std::string nearest_names(const KnownNames& known, const GivenName& g) {
    struct Candidate {
        std::size_t folded, exact;
        std::string shown;
        bool operator<(const Candidate& o) const {
            return std::tie(folded, exact, shown) < std::tie(o.folded, o.exact, o.shown);
        }
    };
    std::vector<Candidate> all;
    // The work grows with the name's length times each known name's. Letters past the longest
    // known name by a few can only be deleted on the way to any known name, so the name is
    // compared by its first letters alone (a name of a million letters answers at once).
    const std::string_view compared = std::string_view(g.name).substr(0, known.longest + SHOWN_LETTERS_PAST_LONGEST);
    const auto add = [&](const std::string& name, bool array) {
        const std::size_t kind = array == g.array ? 0 : 1;
        std::string shown = name;
        if (array) shown += "[]";
        all.push_back({edit_distance(compared, name, true) + kind, edit_distance(compared, name, false) + kind,
                       std::move(shown)});
    };
    for (const auto& [name, link] : known.scalars.entries()) add(name, false);
    for (const auto& [name, link] : known.arrays.entries()) add(name, true);
    constexpr std::size_t SHOWN = 3;
    const std::size_t n = std::min(SHOWN, all.size());
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end());
    std::string out;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) out += ", ";
        out += all[k].shown;
    }
    return out;
}

// Every name the engine does not read, a line each, or nothing. A case that holds names the engine
// writes is a results file given for a case: it is named as such once, not by each of its
// hundreds of results.
CaseFileStatus unknown_names(const std::vector<GivenName>& given, CaseNames names) {
    if (names == CaseNames::any) return {};
    const KnownNames known(names);
    std::optional<KnownNames> written;
    CaseFileStatus st;
    int64_t results = 0;
    for (const GivenName& g : given) {
        if (known.knows(g)) continue;
        if (names == CaseNames::engine_inputs) {
            if (!written) written.emplace(CaseNames::inputs_and_results);
            if (written->knows(g)) {
                if (results++ == 0) {
                    if (!st.ok) st.message += '\n';
                    else st = refusal(g.line, {});
                    st.message.append("line ").append(std::to_string(g.line)).append(": '").append(shown_name(g));
                    st.message.append("' is not a name the engine reads but a result it writes: this is a results "
                                      "file of a run, not a case; give the case or deck it was run from (its "
                                      "'# input:' line names it)");
                }
                continue;
            }
        }
        if (st.ok) st = refusal(g.line, {});
        else st.message += '\n';
        st.message.append("line ").append(std::to_string(g.line)).append(": '").append(shown_name(g));
        st.message.append("' is not a ");
        st.message.append(names == CaseNames::inputs_and_results ? "name the engine reads or writes"
                                                                 : "name the engine reads");
        st.message.append("; nearest known names: ").append(nearest_names(known, g));
    }
    return st;
}

// Each value of a case that the engine reads as a number is one it can take: a text, or a number
// that is not finite, would reach it as "not given" or as no number at all, and a required item
// would be called missing though the file gives it. A number above 1E15 is the engine's own "not
// given" (a deck's field beyond it is imported so): it is read, and named.
CaseFileStatus unusable_values(const std::vector<GivenName>& given, const ScalarMap& scalars,
                               const ArrayMap& arrays) {
    CaseFileStatus st;
    const auto look_at = [&](const GivenName& g, const std::string& text, int64_t element) {
        if (text.empty()) return true;
        std::string_view s = text;
        if (s.front() == '+') s.remove_prefix(1);
        double v = 0.0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        std::string where = "line " + std::to_string(g.line) + ": " + g.name;
        if (g.array) where += "[] element " + std::to_string(element);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            st = refusal(g.line, where + ": " + in_quotes(text) + " is a text; the name takes a number (no value: -)");
        else if (!std::isfinite(v))
            st = refusal(g.line, where + ": " + text + " is not a finite number");
        else if (v > 1.0e15)
            st.warnings.push_back(where + ": " + text + " is above 1E15: taken as not given");
        return st.ok;
    };
    for (const GivenName& g : given) {
        if (takes_text(g.name, g.array)) continue;
        if (!g.array) {
            if (const ScalarLink* s = scalars[g.name]; s && !look_at(g, s->value().text, 0)) return st;
        } else if (const ArrayLink* a = arrays[g.name]) {
            int64_t element = 0;
            for (const HostValue& e : a->elements())
                if (!look_at(g, e.text, ++element)) return st;
        }
    }
    return st;
}

}  // namespace

CaseFileStatus read_case_text(std::string_view text, ScalarMap& scalars, ArrayMap& arrays, CaseNames names) {
    ScalarMap new_scalars;
    ArrayMap new_arrays;
    std::vector<GivenName> given;
    int64_t line_number = 0;
    size_t pos = 0;
    try {
        while (pos <= text.size()) {
            // A line ends at a line feed, a carriage return and line feed, or a carriage return
            // alone (an older editor's line end); a carriage return within a text is written
            // as its escape, never as it stands.
            size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(pos, end - pos);
            pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
            ++line_number;
            size_t first = 0;
            while (first < line.size() && is_blank(line[first])) ++first;
            if (first == line.size() || line[first] == '#') continue;

            const std::vector<Field> fields = split_fields(line);
            const ParsedName name = parse_name(fields[0]);
            if (fields.size() < 2 || fields[1].quoted) throw LineError{"'" + name.name + "' has no source"};
            HostValue line_value;
            source_and_status(fields[1].text, line_value.source, line_value.status);
            given.push_back({name.name, name.array, line_number});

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
            // Values past the shape would stand in no stream, set or point the shape names: the
            // transfer would read them as points of the next set, or not at all.
            const int64_t holds = name.streams * name.sets * name.size;
            if (name.shaped && static_cast<int64_t>(fields.size()) - 2 > holds)
                throw LineError{"array '" + name.name + "' has " + std::to_string(fields.size() - 2) +
                                " values, more than its shape [" + std::to_string(name.streams) + "," +
                                std::to_string(name.sets) + "," + std::to_string(name.size) + "] holds (" +
                                std::to_string(holds) + ")"};
            ArrayLink& a = new_arrays.create(name.name);
            if (name.shaped) a.set_shape(name.streams, name.sets, name.size);
            for (size_t k = 2; k < fields.size(); ++k) {
                HostValue v = line_value;
                read_value(fields[k], true, v);
                *a.element_for_write(static_cast<int64_t>(k - 1)) = v;
            }
        }
    } catch (const LineError& e) {
        return refusal(line_number, "line " + std::to_string(line_number) + ": " + e.what);
    }
    if (CaseFileStatus unknown = unknown_names(given, names); !unknown.ok) return unknown;
    CaseFileStatus st;
    if (names == CaseNames::engine_inputs) {
        st = unusable_values(given, new_scalars, new_arrays);
        if (!st.ok) return st;
    }
    for (const auto& [n, v] : new_scalars.entries()) scalars.create(n) = v;
    for (const auto& [n, v] : new_arrays.entries()) arrays.create(n) = v;
    return st;
}

// A folder opens as a stream on some systems and reads as nothing, which would pass for an empty
// case; a file that cannot be opened or read is named with the system's reason.
CaseFileStatus read_case_file(const std::filesystem::path& path, ScalarMap& scalars, ArrayMap& arrays,
                              CaseNames names) {
    const auto refused = [&](std::string_view before, std::string_view after) {
        std::string t(before);
        t.append(path.string()).append(after);
        return refusal(0, std::move(t));
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return refused("'", "' is a folder, not a case file");
    // Opened as a regular file first: a FIFO or a device is refused, never waited on.
    std::string text;
    if (auto problem = read_regular_file(path, text)) return refused("cannot open '", "': " + *problem);
    CaseFileStatus st = read_case_text(text, scalars, arrays, names);
    if (!st.ok) {
        // Each line of the fault names the file.
        std::string named;
        std::size_t at = 0;
        while (at <= st.message.size()) {
            std::size_t end = st.message.find('\n', at);
            if (end == std::string::npos) end = st.message.size();
            if (!named.empty()) named += '\n';
            named.append(path.string()).append(": ").append(st.message, at, end - at);
            at = end + 1;
        }
        st.message = named;
    }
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
        return refusal(0, "cannot write '" + path.string() + "': " + *problem);
    return {};
}

}  // namespace wymo
