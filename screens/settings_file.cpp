/*
 * Reads and changes single values in an INI file, going through the whole file on each call and
 * keeping nothing between calls. Both directions load the lines first, then follow the section
 * headings to know whether a key line counts. Reading returns the first matching value. Writing
 * replaces the matching line or inserts a new one, joins the lines again and hands the text to
 * replace_file, whose result goes back to the caller.
 */
#include "screens/settings_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/base/output_file.h"

namespace wymo {

namespace {

// Applied on reading; write_setting stores the value at full length.
constexpr std::size_t SETTING_WIDTH = 79;

// The casts matter: isspace is undefined for negative char values, which bytes above 0x7F may
// have.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The section named by a "[name]" line, or none for any other line.
std::optional<std::string_view> section_of(std::string_view line) {
    line = trim(line);
    // The length test keeps a lone "[" or "]" from being read as a heading.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return trim(line.substr(1, line.size() - 2));
}

// The key of a "key=value" line, or none.
std::optional<std::string_view> key_of(std::string_view line, std::string_view* value = nullptr) {
    // The first '=' divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    if (value != nullptr) *value = trim(line.substr(eq + 1));
    return trim(line.substr(0, eq));
}

std::vector<std::string> read_lines(const std::string& file) {
    std::vector<std::string> lines;
    // Only a regular file is opened: a FIFO in its place would hold the command until someone
    // wrote it. Anything else reads as a settings file that is not there.
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Files with CR LF line ends are read like others; write_setting then writes them back
        // with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::optional<std::string> read_setting(const std::string& file, std::string_view section, std::string_view key) {
    bool in_section = false;
    for (const std::string& line : read_lines(file)) {
        if (auto s = section_of(line)) {
            in_section = same_name(*s, section);
            continue;
        }
        std::string_view value;
        if (in_section) {
            auto k = key_of(line, &value);
            // A copy, since the view points into lines that are gone after the return. "key="
            // gives an empty string, not none.
            if (k && same_name(*k, key)) return std::string(value.substr(0, SETTING_WIDTH));
        }
    }
    return std::nullopt;
}

std::optional<std::string> write_setting(const std::string& file, std::string_view section, std::string_view key,
                                         std::string_view value) {
    std::vector<std::string> lines = read_lines(file);
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool in_section = false, done = false;
    std::size_t section_end = lines.size();  // the line after the section's last line
    bool section_found = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = section_of(lines[i])) {
            // The next heading closes the section; a key below it belongs elsewhere.
            if (in_section) break;
            in_section = same_name(*s, section);
            if (in_section) {
                section_found = true;
                section_end = i + 1;
            }
            continue;
        }
        if (!in_section) continue;
        auto k = key_of(lines[i]);
        if (k && same_name(*k, key)) {
            // The whole line is replaced, so the key takes the caller's letter case.
            lines[i] = entry;
            done = true;
        } else if (!trim(lines[i]).empty()) {
            // Blank lines don't move the end, so a new key lands above the gap before the next
            // section: for "[A]", "x=1", "", "[B]" it goes in at index 2.
            section_end = i + 1;
        }
    }
    if (!done) {
        if (section_found) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(section_end), entry);
        } else {
            std::string heading(1, '[');
            heading.append(section).append(1, ']');
            lines.push_back(heading);
            lines.push_back(entry);
        }
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\n";

    // Through the programs' safe writer: whole or not at all, never through a link.
    return replace_file(file, text);
}

}  // namespace wymo
