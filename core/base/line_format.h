#pragma once
// The fixed-width line formatter: every report, trace, message text and monitor line is built with
// it, from layouts written as edit descriptors at stated columns. A layout such as
//     2: LN; 4: I3 NTSPS; 7: " PASS"; 106: F5.1 value
// reads in code as
//     Line().T(2).A(LN).T(4).I(3, NTSPS).T(7).A(" PASS").T(106).F(5, 1, value).str()
//
// The edit forms behave as Fortran formatted output (the old program's reports were written so):
//   Iw, Iw.m   integer right-justified in w columns; Iw.m gives at least m digits (leading zeros),
//              and Iw.0 of zero is w blanks.
//   Fw.d       fixed point, d decimals; the zero before the point is written only when there is
//              room (F4.3 of 0.5 is ".500", F5.3 is "0.500"); with d = 0 the point ends the
//              number ("3.") and a zero integer part must be written ("0.").
//   Ew.d, Dw.d exponent form 0.ddddE+xx (D+xx); the leading 0 only when there is room; an
//              exponent of three digits drops the letter ("0.1235+100").
//   kP         scale factor for the E, D and F fields that follow in the same line: with 1P an E
//              field has one digit before the point (1.2346E+02); an F field shows the value
//              times 10^k (so layouts write 0P before an F field that follows a 1P E field).
//   Aw         the first w characters of a longer text; a shorter text is preceded by blanks.
//              Pass a FixedText's full view(): its declared length, trailing blanks included, is
//              the text's length, exactly as the old fixed-length variables were printed.
//   A          the text at its full length.
//   nX         n columns on; Tc continues at column c (1-based), left (later fields overwrite) or
//              right. Columns skipped are blank once something is written after them; a trailing
//              X or T does not lengthen the line.
// A number that does not fit its field fills it with w '*'.
//
// Rounding: to nearest on the exact binary value of the double; a value exactly half-way between
// two outputs (0.125 to two decimals, 2.5 to none) rounds away from zero, the system's rounding
// everywhere (Fortran's ROUND='COMPATIBLE'; printf, and gfortran's default, round such halves to
// even instead). 0.15 to one decimal gives 0.1: the double nearest 0.15 lies just below it.
// Sign: a negative value that rounds to zero keeps its minus sign ("-0.00"), and so does a
// negative zero, as gfortran writes them: the sign says which side of zero the value was on.
// NaN is written "NaN", infinities "Infinity"/"-Infinity", or "Inf"/"-Inf" where the long form
// does not fit, right-justified; a field narrower than that is filled with '*'.
//
// Widths and digit counts come from the code's layouts, never from input: a width below 1, a
// negative digit count, a column below 1 or a scale factor the E form cannot show is a broken
// layout and throws CoreError.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace wymo {

class Line {
public:
    template <std::integral T>
    Line& I(int w, T v) { return put_I(w, -1, static_cast<int64_t>(v)); }
    template <std::integral T>
    Line& I(int w, int m, T v) { return put_I(w, m, static_cast<int64_t>(v)); }
    Line& F(int w, int d, double v);
    Line& E(int w, int d, double v);
    Line& D(int w, int d, double v);
    Line& P(int k);  // scale factor for the E, D and F fields that follow
    Line& A(std::string_view text);
    Line& A(int w, std::string_view text);
    Line& X(int n);
    Line& T(int col);

    std::string str() const& { return text_; }
    std::string str() && { return std::move(text_); }  // a line built to be handed on whole
    std::string_view view() const { return text_; }
    // The next column to be written, 1-based.
    int column() const { return static_cast<int>(pos_) + 1; }

private:
    Line& put_I(int w, int m, int64_t v);
    char* field(int w);  // w characters at the current column, which moves past them

    std::string text_;
    std::size_t pos_ = 0;
    int scale_ = 0;
};

// One field on its own, for callers that need a single value. `k` is the scale factor (kP).
// Integers only for I: a real handed to an I field is a slip the compiler should catch.
std::string format_integer(int w, int m, int64_t v);  // m < 0: plain Iw
template <std::integral T>
std::string format_I(int w, T v) { return format_integer(w, -1, static_cast<int64_t>(v)); }
template <std::integral T>
std::string format_I(int w, int m, T v) { return format_integer(w, m, static_cast<int64_t>(v)); }
std::string format_F(int w, int d, double v, int k = 0);
std::string format_E(int w, int d, double v, int k = 0);
std::string format_D(int w, int d, double v, int k = 0);
std::string format_A(int w, std::string_view text);

}  // namespace wymo
