#include "core/run/trace_print.h"

#include <algorithm>
#include <string>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"

namespace wymo {

namespace {

// Which index runs across, and how each print writes its number and value lines.
template <class T>
struct TableStyle {
    int64_t W;                       // numbers across in one block
    int leading_blanks;              // before the numbers of a number line
    int number_width;                // each number of a number line
    bool number_star;                // a "*" after each number
    int line_number_width;           // the line's own number on a value line
    Line& (*value)(Line&, T);        // one value of a value line
    bool rows_down_from_top;         // rows across: second index from J2 down to JMN
};

Line& real_value(Line& l, double v) { return l.P(1).E(10, 3, v); }
Line& int_value4(Line& l, int64_t v) { return l.I(4, v); }
Line& int_value3(Line& l, int64_t v) { return l.I(3, v); }

bool section_is_valid(int64_t IMN, int64_t IMX, int64_t I2, int64_t JMN, int64_t JMX, int64_t J2) {
    return !(I2 < IMN || I2 > IMX || J2 < JMN || J2 > JMX);
}

void write_bounds_message(Core& c, int64_t unit) {
    c.units.write_line(unit, Line().A(" ").A(" ARRAY NOT PRINTED DUE TO INCORRECT DIMENSIONS").view());
}

// True when the first index runs across: the layout that needs fewer lines, a tie keeping the
// second index across.
bool rows_across(int64_t NR, int64_t NC, int64_t W) {
    const int64_t BR = (NR - 1) / W + 1;
    const int64_t BC = (NC - 1) / W + 1;
    if (NR <= W && NC <= W) return NC < NR;
    if (NR <= W) return NC + 2 < (NR + 3) * BC;
    if (NC <= W) return (NC + 3) * BR < NR + 2;
    return (NC + 3) * BR < (NR + 3) * BC;
}

template <class T>
void print_table(Core& c, ArrayRef<const T> A, int64_t IMN, int64_t IMX, int64_t I2, int64_t JMN,
                 int64_t J2, int64_t unit, const TableStyle<T>& s, bool first_index_across) {
    const int64_t rows = IMX - IMN + 1;
    auto at = [&](int64_t i, int64_t j) { return A(A.lo() + (i - IMN) + (j - JMN) * rows); };

    // The across index runs lo..hi in blocks of W; the down index is printed from `down_first`
    // to `down_last` (either direction).
    const int64_t lo = first_index_across ? IMN : JMN;
    const int64_t hi = first_index_across ? I2 : J2;
    int64_t down_first, down_last;
    if (first_index_across) {
        down_first = s.rows_down_from_top ? J2 : JMN;
        down_last = s.rows_down_from_top ? JMN : J2;
    } else {
        down_first = I2;
        down_last = IMN;
    }
    const int64_t step = down_first <= down_last ? 1 : -1;

    for (int64_t k = 1; k <= (hi - lo) / s.W + 1; ++k) {
        const int64_t first = lo + s.W * (k - 1);
        const int64_t last = std::min(lo + s.W * k - 1, hi);
        Line numbers;
        numbers.X(s.leading_blanks);
        for (int64_t n = first; n <= last; ++n) {
            numbers.I(s.number_width, n);
            if (s.number_star) numbers.A("*");
        }
        c.units.write_line(unit, numbers.view());
        for (int64_t d = down_first;; d += step) {
            Line values;
            values.X(1).I(s.line_number_width, d).X(3);
            for (int64_t n = first; n <= last; ++n)
                s.value(values, first_index_across ? at(n, d) : at(d, n));
            c.units.write_line(unit, values.view());
            if (d == down_last) break;
        }
        c.units.write_line(unit, numbers.view());
        c.units.write_line(unit, " ");
    }
}

template <class T>
void print_by_line_count(Core& c, ArrayRef<const T> A, int64_t IMN, int64_t IMX, int64_t I2,
                         int64_t JMN, int64_t JMX, int64_t J2, int64_t unit,
                         const TableStyle<T>& s) {
    if (!section_is_valid(IMN, IMX, I2, JMN, JMX, J2)) return write_bounds_message(c, unit);
    const bool across = rows_across(I2 - IMN + 1, J2 - JMN + 1, s.W);
    print_table(c, A, IMN, IMX, I2, JMN, J2, unit, s, across);
}

}  // namespace

void PRINT_REAL_ARRAY(Core& c, ArrayRef<const double> A, int64_t IMN, int64_t IMX, int64_t I2,
                      int64_t JMN, int64_t JMX, int64_t J2, int64_t unit) {
    const TableStyle<double> s{7, 4, 10, false, 4, real_value, false};
    print_by_line_count(c, A, IMN, IMX, I2, JMN, JMX, J2, unit, s);
}

void PRINT_INT_ARRAY(Core& c, ArrayRef<const int64_t> A, int64_t IMN, int64_t IMX, int64_t I2,
                     int64_t JMN, int64_t JMX, int64_t J2, int64_t unit) {
    const TableStyle<int64_t> s{16, 9, 3, true, 4, int_value4, false};
    print_by_line_count(c, A, IMN, IMX, I2, JMN, JMX, J2, unit, s);
}

void PRINT_INT_ARRAY_SECTION(Core& c, ArrayRef<const int64_t> A, int64_t IMN, int64_t IMX,
                             int64_t I2, int64_t JMN, int64_t JMX, int64_t J2, int64_t unit) {
    if (!section_is_valid(IMN, IMX, I2, JMN, JMX, J2)) return write_bounds_message(c, unit);
    const TableStyle<int64_t> s{24, 8, 2, true, 3, int_value3, true};
    print_table(c, A, IMN, IMX, I2, JMN, J2, unit, s, true);
}

}  // namespace wymo
