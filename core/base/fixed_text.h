#pragma once
// Fixed-length, blank-padded character data: assignment pads with blanks or truncates, comparison
// ignores trailing blanks. Trivially copyable, so it can sit in a block or a table record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

template <std::size_t N>
struct FixedText {
    char c[N];

    constexpr FixedText() { fill_blank(); }
    constexpr FixedText(std::string_view s) { assign(s); }
    constexpr FixedText(const char* s) { assign(std::string_view(s)); }

    constexpr FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    constexpr FixedText& operator=(const char* s) { return *this = std::string_view(s); }
    template <std::size_t M>
    constexpr FixedText& operator=(const FixedText<M>& o) {
        assign(o.view());
        return *this;
    }

    constexpr void assign(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        for (std::size_t i = 0; i < n; ++i) c[i] = s[i];
        for (std::size_t i = n; i < N; ++i) c[i] = ' ';
    }
    constexpr void fill_blank() {
        for (std::size_t i = 0; i < N; ++i) c[i] = ' ';
    }

    static constexpr std::size_t size() { return N; }
    // All N characters, trailing blanks included.
    constexpr std::string_view view() const { return std::string_view(c, N); }
    // Length without trailing blanks.
    constexpr std::size_t trimmed_size() const {
        std::size_t n = N;
        while (n > 0 && c[n - 1] == ' ') --n;
        return n;
    }
    constexpr std::string_view trimmed() const { return std::string_view(c, trimmed_size()); }
    std::string str() const { return std::string(trimmed()); }
    constexpr bool blank() const { return trimmed_size() == 0; }

    // 1-based character access, as the texts count their columns.
    constexpr char& operator()(std::size_t pos) { return c[pos - 1]; }
    constexpr char operator()(std::size_t pos) const { return c[pos - 1]; }

    constexpr bool operator==(std::string_view s) const { return equal_ignoring_trailing(trimmed(), s); }
    template <std::size_t M>
    constexpr bool operator==(const FixedText<M>& o) const {
        return trimmed() == o.trimmed();
    }

private:
    static constexpr bool equal_ignoring_trailing(std::string_view a, std::string_view b) {
        while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
        return a == b;
    }
};

}  // namespace wymo
