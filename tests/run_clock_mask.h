#pragma once
// The run's date and clock masked in a report or result file, so that two runs of one case compare
// byte for byte. One pass from the left, with no regular expression: the files of a design search
// run to megabytes, and a test that masks every file of every run of a series spent most of its
// time in the matcher.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace wymo {
namespace test_mask {

struct ClockMarks {
    std::string_view date;   // for "5-DEC-2026" and "15-DEC-2026"
    std::string_view hhmm;   // for the four digits after the word "AT " and "TIME: " ("TIME:" too)
    std::string_view clock;  // for "hh:mm"
};

namespace detail {
inline bool digits(std::string_view s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return false;
    for (std::size_t k = at; k < at + n; ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    return true;
}
inline bool capitals(std::string_view s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return false;
    for (std::size_t k = at; k < at + n; ++k)
        if (!std::isupper(static_cast<unsigned char>(s[k]))) return false;
    return true;
}
// The length of a date "d-MMM-yyyy" or "dd-MMM-yyyy" that starts at `at`, 0 when none does.
inline std::size_t date_at(std::string_view s, std::size_t at) {
    for (std::size_t day = 2; day >= 1; --day)
        if (digits(s, at, day) && at + day < s.size() && s[at + day] == '-' && capitals(s, at + day + 1, 3) &&
            at + day + 4 < s.size() && s[at + day + 4] == '-' && digits(s, at + day + 5, 4))
            return day + 9;
    return 0;
}
}  // namespace detail

// The text with every date, every four-digit time after the word "AT" or "TIME:" and every "hh:mm"
// replaced by its mark; at each place a date is looked for first, then a labelled time, then hh:mm.
inline std::string masked_clock(std::string_view text, const ClockMarks& marks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Most characters start nothing to mask (a test build compiles this without optimisation).
        const char c = text[at];
        if (c != 'A' && c != 'T' && (c < '0' || c > '9')) {
            out += c;
            ++at;
            continue;
        }
        if (const std::size_t n = detail::date_at(text, at)) {
            out += marks.date;
            at += n;
            continue;
        }
        std::size_t label = 0;
        if (text.substr(at, 3) == "AT " && (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))) label = 3;
        else if (text.substr(at, 6) == "TIME: ") label = 6;
        else if (text.substr(at, 5) == "TIME:") label = 5;
        if (label != 0 && detail::digits(text, at + label, 4)) {
            out += label == 3 ? "AT " : "TIME: ";
            out += marks.hhmm;
            at += label + 4;
            continue;
        }
        if (detail::digits(text, at, 2) && at + 2 < text.size() && text[at + 2] == ':' && detail::digits(text, at + 3, 2)) {
            out += marks.clock;
            at += 5;
            continue;
        }
        out += text[at++];
    }
    return out;
}

}  // namespace test_mask
}  // namespace wymo
