#include "core/properties/intake/property_line_parse.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/base/missing.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/unit_entry.h"

namespace wymo {

namespace {

// Class of a line-number character: 0-9 for a digit, 11-16 for S, E, C, F, blank and '*',
// -1 for anything else.
int64_t number_char_class(char ch) {
    constexpr std::string_view TABLE = "1234567890SECF *";
    const std::size_t pos = TABLE.find(ch);
    if (pos == std::string_view::npos) return -1;
    const int64_t position = static_cast<int64_t>(pos) + 1;
    return position == 10 ? 0 : position;
}

bool is_digit_class(int64_t k) { return k >= 0 && k <= 9; }

// A property line is read for 12 values (the storing's PROPERTY_LINE_VALUES).
constexpr int64_t PROPERTY_LINE_VALUES_READ = 12;

// Width of the line as the format word gives it: 72 free, 64 fixed, never beyond the image.
int64_t line_width(int64_t format_word) { return std::clamp<int64_t>(format_word, 64, 80); }

// A word of up to four characters compared blank-padded.
bool is_word(std::string_view word, std::initializer_list<std::string_view> list) {
    for (std::string_view w : list)
        if (word == w) return true;
    return false;
}

// The word at a failing column, up to four characters, '/' and ',' read as blanks, ended by the
// first blank: a yes word gives 1, a no word 0, any other leaves the value the marker. Returns
// the characters taken.
int64_t yes_or_no_word(const PropertyLineImage& line, int64_t column, int64_t W, double& value) {
    char word[4] = {' ', ' ', ' ', ' '};
    int64_t taken = 0;
    for (int64_t col = column; col <= W && taken < 4; ++col) {
        char ch = line(static_cast<std::size_t>(col));
        if (ch == '/' || ch == ',') ch = ' ';
        if (ch == ' ') break;
        word[taken++] = ch;
    }
    const std::string_view w(word, 4);
    value = MISSING_VALUE;
    if (is_word(w, {"Y   ", "YES ", "JA  ", "OK  ", "OUI ", "SI  "})) value = 1.0;
    else if (is_word(w, {"N   ", "NO  ", "NON ", "NEIN", "NE  "})) value = 0.0;
    return taken;
}

}  // namespace

void PARSE_NUMBER(int64_t format_word, const PropertyLineImage& line, int64_t /*unused*/, int64_t P,
                  int64_t& E, double& value, int64_t& status) {
    enum class Part { integer, fraction, exponent };
    value = 0.0;
    double sign = 1.0;
    int64_t exponent = 0;
    int64_t exponent_sign = 1;
    Part part = Part::integer;
    bool exponent_given = false;
    int64_t digits = 0;
    bool sign_allowed = true;
    bool star_seen = false;
    int64_t fraction_digits = 0;
    const int64_t W = std::min<int64_t>(std::max<int64_t>(format_word, 64), 80);
    status = 0;
    if (P > W) {
        value = MISSING_VALUE;
        E = P;
        return;
    }
    const int64_t L = format_word == PROPERTY_LINE_FORMAT_FIXED ? std::min(P + 9, W) : W;
    E = L;

    auto fail = [&](int64_t column) {
        value = MISSING_VALUE;
        E = column;
        status = column;
    };
    // A sign that no longer leads starts an exponent without letter, once a digit stands before.
    auto start_exponent_without_letter = [&](int64_t new_sign) {
        if (digits == 0 || part == Part::exponent) return false;
        part = Part::exponent;
        exponent_given = true;
        exponent_sign = new_sign;
        return true;
    };

    for (int64_t i = P; i <= L; ++i) {
        const char ch = line(static_cast<std::size_t>(i));
        if (star_seen && ch != '*') break;
        E = i;
        if (ch == ' ') {
            if (digits > 0) break;
        } else if (ch == '*') {
            star_seen = true;
        } else if (ch >= '0' && ch <= '9') {
            const int64_t d = ch - '0';
            if (++digits > 20) return fail(i);
            sign_allowed = false;
            if (part == Part::integer || part == Part::fraction) {
                // The digits are gathered as a whole number and scaled once at the end, so that a
                // decimal such as 0.6 reads as the double nearest to it.
                value = 10.0 * value + static_cast<double>(d);
                if (part == Part::fraction) ++fraction_digits;
            } else {
                exponent = 10 * exponent + d;
                if (exponent >= 38) return fail(i);
            }
        } else if (ch == 'E' || ch == 'D') {
            if (part == Part::exponent) return fail(i);
            part = Part::exponent;
            exponent_given = true;
            sign_allowed = true;
        } else if (ch == '+') {
            if (sign_allowed) {
                sign_allowed = false;
            } else if (!start_exponent_without_letter(1)) {
                return fail(i);
            }
        } else if (ch == '-') {
            if (sign_allowed) {
                sign_allowed = false;
                if (part == Part::exponent) exponent_sign = -1;
                else sign = -1.0;
            } else if (!start_exponent_without_letter(-1)) {
                return fail(i);
            }
        } else if (ch == '.') {
            if (part != Part::integer) return fail(i);
            part = Part::fraction;
            sign_allowed = false;
        } else if (ch == ',' || ch == '/') {
            break;
        } else {
            return fail(i);
        }
    }

    if (digits == 0) {
        value = MISSING_VALUE;
        return;
    }
    int64_t power = -fraction_digits;
    if (exponent_given) {
        // The digits of mantissa and exponent together with the exponent keep the value within
        // the range a single-precision bank record could hold.
        if (digits + exponent + 1 > 37) {
            value = MISSING_VALUE;
            status = E;
            return;
        }
        power += exponent_sign * exponent;
    }
    const double ten_power = std::pow(10.0, static_cast<double>(power < 0 ? -power : power));
    value = sign * (power < 0 ? value / ten_power : value * ten_power);
}

void PARSE_DATA_LINE(Core& c, int64_t unit, int64_t format_word, int64_t N, PropertyLineImage& line,
                     FArray<int64_t, 3>& codes, int64_t& line_number, ArrayRef<double> values,
                     int64_t& status) {
    const int64_t W = line_width(format_word);
    if (unit > 0) {
        status = PROPERTY_LINE_END_OF_FILE;
        char record[80];
        const int32_t u = static_cast<int32_t>(unit);
        if (UNIT_READ_LINE(c, u, record, 80) == 0) return;
        // Columns past the width are not read and count as blank.
        line.fill_blank();
        for (int64_t k = 0; k < W; ++k) line.c[k] = record[k];
    }

    const int64_t b = line(1) == ' ' ? 1 : 0;
    for (int64_t k = 1; k <= 3; ++k) codes(k) = number_char_class(line(static_cast<std::size_t>(b + k)));

    line_number = 0;
    status = b == 1 ? -1 : 0;
    if (codes(1) >= 11) return;
    if (codes(1) == -1) {
        status = b + 1;
        return;
    }
    if (!is_digit_class(codes(2))) {
        status = b + 2;
        return;
    }
    if (!is_digit_class(codes(3))) {
        status = b + 3;
        return;
    }
    line_number = 100 * codes(1) + 10 * codes(2) + codes(3);

    int64_t P = b + 5;
    for (int64_t k = 1; k <= N; ++k) {
        values(k) = MISSING_VALUE;
        int64_t E = P;
        if (P <= W && status < 1) {
            int64_t read_status = 0;
            PARSE_NUMBER(format_word, line, 0, P, E, values(k), read_status);
            if (read_status > 0) {
                status = read_status;
                E += yes_or_no_word(line, read_status, W, values(k));
                if (values(k) != MISSING_VALUE) status = 0;
            }
        }
        P = format_word == PROPERTY_LINE_FORMAT_FIXED ? P + 10 : E + 1;
    }
}

}  // namespace wymo

namespace wymo {

void READ_DECK_PROPERTY_LINE(int64_t format_word, const PropertyLineImage& line, ArrayRef<double> values,
                             std::vector<PropertyLineField>& fields) {
    const int64_t W = line_width(format_word);
    const bool fixed = format_word == PROPERTY_LINE_FORMAT_FIXED;
    fields.clear();
    fields.reserve(static_cast<std::size_t>(PROPERTY_LINE_VALUES_READ));
    for (int64_t k = 1; k <= PROPERTY_LINE_VALUES_READ; ++k) values(k) = MISSING_VALUE;
    const std::string_view image = line.view();
    const auto text_of = [&](int64_t first, int64_t last) {
        last = std::min(last, W);
        if (last < first) return std::string();
        std::string_view t = image.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
        const std::size_t a = t.find_first_not_of(' ');
        if (a == std::string_view::npos) return std::string();
        t = t.substr(a, t.find_last_not_of(' ') - a + 1);
        if (!t.empty() && (t.back() == ',' || t.back() == '/')) t.remove_suffix(1);
        return std::string(t);
    };
    const int64_t b = line(1) == ' ' ? 1 : 0;
    int64_t last_given = 0;
    int64_t P = b + 5;
    // A free-format line holds at most one field a column.
    for (int64_t k = 1; P <= W && k <= W; ++k) {
        int64_t E = P, read_status = 0;
        double value = MISSING_VALUE;
        PARSE_NUMBER(format_word, line, 0, P, E, value, read_status);
        PropertyLineField f;
        if (read_status > 0) {
            const int64_t taken = yes_or_no_word(line, read_status, W, value);
            // A yes or no word ends where PARSE_DATA_LINE ends it; any other word is passed over
            // whole, not only its first four characters.
            int64_t end = value != MISSING_VALUE ? read_status + taken - 1 : read_status;
            while (value == MISSING_VALUE && end + 1 <= W &&
                   std::string_view(" ,/").find(line(static_cast<std::size_t>(end + 1))) == std::string_view::npos)
                ++end;
            f.unreadable = value == MISSING_VALUE;
            f.text = text_of(P, fixed ? P + 9 : end);
            E = end + 1;
        } else {
            f.text = text_of(P, fixed ? P + 9 : E);
        }
        if (k <= PROPERTY_LINE_VALUES_READ) values(k) = value;
        f.value = value;
        if (!f.text.empty()) last_given = k;
        fields.push_back(std::move(f));
        P = fixed ? P + 10 : E + 1;
    }
    fields.resize(static_cast<std::size_t>(last_given));
}

}  // namespace wymo
