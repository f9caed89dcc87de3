#pragma once
// Names compared with their 26 letters in either case, every other byte as it is: a file name or
// a program's path is bytes, not text of a language, and folding it takes no call a character
// (what the C library's case functions cost on every byte of a long path).
#include <cstddef>
#include <string_view>

namespace wymo {

// The byte with an upper-case letter made lower case by its case bit.
constexpr unsigned char ascii_lower(char ch) {
    const auto u = static_cast<unsigned>(static_cast<unsigned char>(ch));
    return static_cast<unsigned char>(u - unsigned{'A'} < 26U ? u | 0x20U : u);
}

// The same name in either case of its letters. Compared from the end: names derived from one
// another share their folder and stem and differ, if at all, in their last letters, so a long
// path costs a step or two.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i] && ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// Whether `part` occurs in `text`, in either case of its letters.
constexpr bool contains_ignoring_case(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < part.size() && ascii_lower(text[at + k]) == ascii_lower(part[k])) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

}  // namespace wymo
