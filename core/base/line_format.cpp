#include "core/base/line_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "core/base/error.h"

namespace wymo {

namespace {

// A positive finite value as decimal digits: value = 0.D1 D2 ... Dn x 10^e, digits beyond n are
// zero; n = 0 is zero. Rounded either by a correctly rounded conversion of bounded cost or, where
// an exact half may be met, from the exact decimal expansion of the double, so that halves round
// away from zero and nothing depends on printf's rounding (which rounds exact halves to even and
// follows the floating-point rounding mode).
struct Digits {
    // The longest exact expansion of a double has 767 significant digits.
    static constexpr int CAPACITY = 832;
    char d[CAPACITY];
    int n = 0;
    int e = 0;

    char at(int i) const { return i >= 0 && i < n ? d[i] : '0'; }

    // Keeps the first `keep` digits (keep >= 0). The digit after them decides alone: it is exact,
    // so 5 or more means at or past the half, and halves round away from zero.
    void round_to(int keep) {
        if (keep >= n) return;
        const bool up = d[keep] >= '5';
        n = keep;
        if (!up) {
            while (n > 0 && d[n - 1] == '0') --n;
            if (n == 0) e = 0;
            return;
        }
        int i = n - 1;
        while (i >= 0 && d[i] == '9') --i;
        if (i >= 0) {
            ++d[i];
            n = i + 1;
        } else {  // all nines, or nothing kept: the next power of ten
            d[0] = '1';
            n = 1;
            ++e;
        }
    }
};

// Bounds on the decimal exponent e of a positive finite value a = f 2^E (0.5 <= f < 1), from E
// alone: 2^(E-1) <= a < 2^E. One unit of slack each way covers the rounding of the product.
constexpr double LOG10_2 = 0.30102999566398119521;
int exponent_upper_bound(int E) { return static_cast<int>(std::floor(E * LOG10_2)) + 2; }
int exponent_lower_bound(int E) { return static_cast<int>(std::floor((E - 1) * LOG10_2)); }

// A positive finite value as m 2^q with m odd: E its binary exponent (as frexp gives it) and q the
// place of its lowest set bit. With q < 0 the exact decimal expansion ends at 10^q with the digit
// 5; with q >= 0 the value is an integer.
struct BinaryPlaces {
    int E = 0;
    int q = 0;
};

BinaryPlaces binary_places(double a) {
    BinaryPlaces b;
    const double f = std::frexp(a, &b.E);
    const auto m = static_cast<uint64_t>(std::ldexp(f, 53));
    b.q = b.E - 53 + std::countr_zero(m);
    return b;
}

// Whether rounding to `places` decimals after the point can meet an exact half, the one case
// where the correctly rounded conversion (halves to even) and the system's rule (halves away from
// zero) part. A fraction's expansion ends in 5 at 10^q, so only keeping -q - 1 places leaves
// exactly that half; an integer can end in a half only when rounded above its units.
bool may_be_half(const BinaryPlaces& b, int places) { return b.q < 0 ? places == -b.q - 1 : places < 0; }

void exact_digits(double a, Digits& g) {
    const BinaryPlaces b = binary_places(a);
    const int fraction_digits = b.q < 0 ? -b.q : 0;
    // Significant digits <= (leading place + 1) + fraction_digits; %e wants one less.
    int precision = exponent_upper_bound(b.E) + fraction_digits;
    if (precision < 0) precision = 0;
    char buf[Digits::CAPACITY];
    const int len = std::snprintf(buf, sizeof buf, "%.*e", precision, a);
    if (len < 0 || len >= static_cast<int>(sizeof buf))
        throw CoreError("exact_digits", "decimal expansion does not fit its buffer");
    g.n = 0;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') g.d[g.n++] = *p;
    g.e = std::atoi(p + 1) + 1;
    while (g.n > 0 && g.d[g.n - 1] == '0') --g.n;
}

// Digits read back from a correctly rounded conversion: `text` is the number's digits with at
// most one point, `e` the decimal exponent of its first character. Leading and trailing zeros go.
void take_digits(std::string_view text, int e, Digits& g) {
    g.n = 0;
    bool leading = true;
    for (const char ch : text) {
        if (ch == '.') continue;
        if (leading && ch == '0') {
            --e;
            continue;
        }
        leading = false;
        g.d[g.n++] = ch;
    }
    while (g.n > 0 && g.d[g.n - 1] == '0') --g.n;
    g.e = g.n > 0 ? e : 0;
}

__extension__ using Whole = unsigned __int128;

// The powers 5^0 .. 5^27 and 10^0 .. 10^19, the ones that fit 64 bits.
constexpr int MOST_FIVES = 27, MOST_TENS = 19;
constexpr auto POWERS_OF = [](uint64_t base, int count) {
    std::array<uint64_t, 28> p{};
    p[0] = 1;
    for (int i = 1; i <= count; ++i) p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i) - 1] * base;
    return p;
};
constexpr std::array<uint64_t, 28> FIVES = POWERS_OF(5, MOST_FIVES);
constexpr std::array<uint64_t, 28> TENS = POWERS_OF(10, MOST_TENS);

// The digits of the whole number n > 0 standing for n x 10^-places (zeros at its end kept:
// a digit past n reads as zero all the same).
void take_whole_number(uint64_t n, int places, Digits& g) {
    int count = 1;
    while (count <= MOST_TENS && n >= TENS[static_cast<std::size_t>(count)]) ++count;
    for (int i = count - 1; i >= 0; --i) {
        g.d[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    g.n = count;
    g.e = count - places;
}

// A positive finite value times 10^places, in whole numbers: its whole part and whether the rest
// is a half or more (halves away from zero). The double a = m 2^q is exact, so the answer is too;
// false where the numbers pass 128 bits or the whole part passes 64 (the caller takes the
// general way).
struct Scaled {
    uint64_t whole = 0;
    bool half_or_more = false;
};

bool scale_exactly(double a, int places, Scaled& out) {
    // m and q from the fields of the double: the biased exponent and the 52 stored bits.
    const auto bits = std::bit_cast<uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const uint64_t stored = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t m = biased == 0 ? stored : stored | uint64_t{1} << 52;
    const int q = (biased == 0 ? 1 : biased) - 1075;
    Whole whole = 0;
    if (places >= 0) {
        if (places > MOST_FIVES) return false;
        // a 10^p = m 5^p 2^(q + p), with m 5^p below 2^116.
        const Whole N = static_cast<Whole>(m) * FIVES[static_cast<std::size_t>(places)];
        const int shift = -(q + places);
        if (shift <= 0) {
            if (-shift > 10) return false;  // past 2^126
            whole = N << -shift;
            out.half_or_more = false;
        } else if (shift >= 127) {
            whole = 0;  // N is below 2^116, far below the half 2^(shift - 1)
            out.half_or_more = false;
        } else {
            whole = N >> shift;
            const Whole rest = N - (whole << shift);
            out.half_or_more = rest >= (static_cast<Whole>(1) << (shift - 1));
        }
    } else {
        // a 10^p = m 2^q / 10^-p as a quotient of whole numbers below 2^127.
        if (-places > MOST_TENS) return false;
        Whole num = m, den = TENS[static_cast<std::size_t>(-places)];
        if (q >= 0) {
            if (q > 73) return false;
            num <<= q;
        } else {
            if (-q > 63) return false;
            den <<= -q;
        }
        whole = num / den;
        const Whole rest = num - whole * den;
        out.half_or_more = rest >= den - rest;
    }
    if (whole >> 64 != 0) return false;
    out.whole = static_cast<uint64_t>(whole);
    return true;
}

// The digits of value n x 10^-places, n the rounded whole number (zero: no digits).
void take_scaled(uint64_t n, int places, Digits& g) {
    if (n == 0) {
        g.n = 0;
        g.e = 0;
        return;
    }
    take_whole_number(n, places, g);
}

// The value rounded to `places` decimals after the point, halves away from zero. The exact
// expansion (its length grows with the binary exponent's distance from zero) is made only where
// an exact half may be met; elsewhere the correctly rounded conversion gives the same digits.
// A number of up to 19 digits is rounded in whole numbers, the cheapest way.
void digits_to_places(double a, int places, Digits& g) {
    Scaled x;
    if (scale_exactly(a, places, x) && !(x.half_or_more && x.whole == UINT64_MAX)) {
        take_scaled(x.whole + (x.half_or_more ? 1 : 0), places, g);
        return;
    }
    if (places < 0 || may_be_half(binary_places(a), places)) {
        exact_digits(a, g);
        if (g.e + places < 0) {
            g.n = 0;
            g.e = 0;
        } else {
            g.round_to(g.e + places);
        }
        return;
    }
    char buf[Digits::CAPACITY];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, places);
    if (ec != std::errc()) throw CoreError("format_F", "fixed expansion does not fit its buffer");
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const std::size_t point = text.find('.');
    take_digits(text, static_cast<int>(point == std::string_view::npos ? text.size() : point), g);
}

// The value rounded to `keep` >= 1 significant digits, halves away from zero; the exact path
// only where an exact half may be met (the kept places depend on the decimal exponent, known
// here within its bounds).
void digits_to_significant(double a, int keep, Digits& g) {
    // In whole numbers: the places after the point that leave `keep` digits before it, from the
    // decimal exponent's estimate, corrected while the whole part has one digit too few or many.
    if (keep <= MOST_TENS - 1) {
        int places = keep - (static_cast<int>(std::floor(std::log10(a))) + 1);
        const uint64_t lowest = TENS[static_cast<std::size_t>(keep - 1)], highest = TENS[static_cast<std::size_t>(keep)];
        Scaled x;
        for (int tries = 0; tries < 3 && scale_exactly(a, places, x); ++tries) {
            if (x.whole < lowest) {
                ++places;
            } else if (x.whole >= highest) {
                --places;
            } else {
                take_scaled(x.whole + (x.half_or_more ? 1 : 0), places, g);
                return;
            }
        }
    }
    const BinaryPlaces b = binary_places(a);
    bool half = false;
    for (int e = exponent_lower_bound(b.E); e <= exponent_upper_bound(b.E) && !half; ++e)
        half = may_be_half(b, keep - e);
    if (half) {
        exact_digits(a, g);
        g.round_to(keep);
        return;
    }
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, keep - 1);
    if (ec != std::errc()) throw CoreError("format_E", "exponent form does not fit its buffer");
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const std::size_t mark = text.find('e');
    int x = 0;
    std::from_chars(text.data() + mark + (text[mark + 1] == '+' ? 2 : 1), end, x);
    take_digits(text.substr(0, mark), x + 1, g);
}

void star_fill(char* out, int w) { std::memset(out, '*', static_cast<std::size_t>(w)); }

// Layout checks, made before a field takes its place in a line.
void check_width(const char* form, int w, int d = 0) {
    if (w < 1) throw CoreError(form, "field width " + std::to_string(w) + " below 1");
    if (d < 0) throw CoreError(form, "digit count " + std::to_string(d) + " below 0");
}

// Fortran allows -d < k < d + 2 in the E form: with k <= 0 at least one significant digit
// follows the |k| zeros, with k > 0 the k digits before the point leave d - k + 1 after it.
void check_exponent_form(const char* form, int w, int d, int k) {
    check_width(form, w, d);
    if (k <= -d || k >= d + 2)
        throw CoreError(form, "scale factor " + std::to_string(k) + " with " + std::to_string(d) +
                                  " decimals");
}

void check_text_width(int w) {
    if (w < 0) throw CoreError("format_A", "field width " + std::to_string(w) + " below 0");
}

// NaN and infinities as gfortran writes them; returns false for a finite value.
bool write_non_finite(char* out, int w, double v) {
    if (std::isfinite(v)) return false;
    std::memset(out, ' ', static_cast<std::size_t>(w));
    std::string_view t;
    if (std::isnan(v))
        t = "NaN";
    else if (v > 0)
        t = w >= 8 ? "Infinity" : "Inf";
    else
        t = w >= 9 ? "-Infinity" : "-Inf";
    if (static_cast<int>(t.size()) > w)
        star_fill(out, w);
    else
        std::memcpy(out + w - t.size(), t.data(), t.size());
    return true;
}

void write_integer(char* out, int w, int m, int64_t v) {
    // Magnitude as unsigned, so the most negative int64_t has one too.
    uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char digits[20];
    int n = 0;
    while (mag > 0) {
        digits[n++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    }
    int shown = n;
    if (m >= 0) {
        if (shown < m) shown = m;  // Iw.0 of zero shows no digit at all
    } else if (shown == 0) {
        shown = 1;
    }
    const int need = shown + (v < 0 ? 1 : 0);
    if (need > w) return star_fill(out, w);
    std::memset(out, ' ', static_cast<std::size_t>(w - need));
    char* p = out + w - need;
    if (v < 0) *p++ = '-';
    for (int i = shown - 1; i >= 0; --i) *p++ = i < n ? digits[i] : '0';
}

void write_fixed(char* out, int w, int d, int k, double v) {
    if (write_non_finite(out, w, v)) return;
    const bool negative = std::signbit(v);
    const double a = std::fabs(v);
    Digits g;
    if (a != 0) {
        // The exponent frexp gives, read from the double's exponent field where it is normal.
        const auto biased = static_cast<int>(std::bit_cast<uint64_t>(a) >> 52 & 0x7FF);
        int E = biased - 1022;
        if (biased == 0) std::frexp(a, &E);
        if (exponent_lower_bound(E) + k > w) return star_fill(out, w);  // more integer digits than w
        // Below half a unit of the last decimal for sure: zero, without the long expansion.
        if (exponent_upper_bound(E) + k + d >= 0) {
            digits_to_places(a, d + k, g);
            if (g.n > 0) g.e += k;  // kP: the value times 10^k
        }
    }
    const int int_digits = g.n > 0 && g.e > 0 ? g.e : 0;
    int need = (negative ? 1 : 0) + int_digits + 1 + d;
    bool lead_zero = int_digits == 0 && d == 0;  // "0." : the number needs a digit
    if (lead_zero) ++need;
    if (need > w) return star_fill(out, w);
    if (int_digits == 0 && !lead_zero && need < w) {
        lead_zero = true;
        ++need;
    }
    std::memset(out, ' ', static_cast<std::size_t>(w - need));
    char* p = out + w - need;
    if (negative) *p++ = '-';
    if (lead_zero) *p++ = '0';
    // The digit for place 10^j is D(e - j), 1-based; places above the leading digit are zero.
    for (int i = 0; i < int_digits; ++i) *p++ = g.at(i);
    *p++ = '.';
    for (int j = 1; j <= d; ++j) *p++ = g.at(g.e + j - 1);
}

void write_exponent(char letter, char* out, int w, int d, int k, double v) {
    if (write_non_finite(out, w, v)) return;
    const bool negative = std::signbit(v);
    const double a = std::fabs(v);
    Digits g;
    if (a != 0) digits_to_significant(a, k > 0 ? d + 1 : d + k, g);
    // 0.D1D2.. x 10^e with k digits moved before the point is D1..Dk.D(k+1).. x 10^(e-k).
    const int x = g.n > 0 ? g.e - k : 0;
    const int ax = x < 0 ? -x : x;
    if (ax > 999) return star_fill(out, w);
    const int before = k > 0 ? k : 0;
    const int after = k > 0 ? d - k + 1 : d;
    int need = (negative ? 1 : 0) + before + 1 + after + 4;
    if (need > w) return star_fill(out, w);
    const bool lead_zero = k <= 0 && need < w;
    if (lead_zero) ++need;
    std::memset(out, ' ', static_cast<std::size_t>(w - need));
    char* p = out + w - need;
    if (negative) *p++ = '-';
    if (lead_zero) *p++ = '0';
    int i = 0;
    for (; i < before; ++i) *p++ = g.at(i);
    *p++ = '.';
    for (int z = 0; z < -k; ++z) *p++ = '0';
    for (int j = 0; j < after + (k < 0 ? k : 0); ++j) *p++ = g.at(i++);
    if (ax <= 99) *p++ = letter;
    *p++ = x < 0 ? '-' : '+';
    if (ax > 99) *p++ = static_cast<char>('0' + ax / 100);
    *p++ = static_cast<char>('0' + ax / 10 % 10);
    *p++ = static_cast<char>('0' + ax % 10);
}

void write_text(char* out, int w, std::string_view text) {
    const auto n = static_cast<std::size_t>(w);
    if (text.size() >= n) {
        std::memcpy(out, text.data(), n);
    } else {
        std::memset(out, ' ', n - text.size());
        std::memcpy(out + n - text.size(), text.data(), text.size());
    }
}

}  // namespace

char* Line::field(int w) {
    const std::size_t end = pos_ + static_cast<std::size_t>(w);
    // A line that outgrows the short-text room takes a printed line's width at once, not the
    // three or four doublings of its text on the way there.
    constexpr std::size_t PRINTED_LINE = 136;
    if (text_.capacity() < end) text_.reserve(std::max(end, PRINTED_LINE));
    if (text_.size() < end) text_.resize(end, ' ');
    char* out = text_.data() + pos_;
    pos_ = end;
    return out;
}

Line& Line::put_I(int w, int m, int64_t v) {
    check_width("format_I", w);
    write_integer(field(w), w, m, v);
    return *this;
}

Line& Line::F(int w, int d, double v) {
    check_width("format_F", w, d);
    write_fixed(field(w), w, d, scale_, v);
    return *this;
}

Line& Line::E(int w, int d, double v) {
    check_exponent_form("format_E", w, d, scale_);
    write_exponent('E', field(w), w, d, scale_, v);
    return *this;
}

Line& Line::D(int w, int d, double v) {
    check_exponent_form("format_D", w, d, scale_);
    write_exponent('D', field(w), w, d, scale_, v);
    return *this;
}

Line& Line::P(int k) {
    scale_ = k;
    return *this;
}

Line& Line::A(std::string_view text) {
    return A(static_cast<int>(text.size()), text);
}

Line& Line::A(int w, std::string_view text) {
    check_text_width(w);
    write_text(field(w), w, text);
    return *this;
}

Line& Line::X(int n) {
    if (n < 0) throw CoreError("Line::X", "negative count " + std::to_string(n));
    pos_ += static_cast<std::size_t>(n);
    return *this;
}

Line& Line::T(int col) {
    if (col < 1) throw CoreError("Line::T", "column " + std::to_string(col) + " below 1");
    pos_ = static_cast<std::size_t>(col - 1);
    return *this;
}

std::string format_integer(int w, int m, int64_t v) {
    check_width("format_I", w);
    std::string s(static_cast<std::size_t>(w), ' ');
    write_integer(s.data(), w, m, v);
    return s;
}

std::string format_F(int w, int d, double v, int k) {
    check_width("format_F", w, d);
    std::string s(static_cast<std::size_t>(w), ' ');
    write_fixed(s.data(), w, d, k, v);
    return s;
}

std::string format_E(int w, int d, double v, int k) {
    check_exponent_form("format_E", w, d, k);
    std::string s(static_cast<std::size_t>(w), ' ');
    write_exponent('E', s.data(), w, d, k, v);
    return s;
}

std::string format_D(int w, int d, double v, int k) {
    check_exponent_form("format_D", w, d, k);
    std::string s(static_cast<std::size_t>(w), ' ');
    write_exponent('D', s.data(), w, d, k, v);
    return s;
}

std::string format_A(int w, std::string_view text) {
    check_text_width(w);
    std::string s(static_cast<std::size_t>(w), ' ');
    write_text(s.data(), w, text);
    return s;
}

}  // namespace wymo
