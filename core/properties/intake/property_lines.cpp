#include "core/properties/intake/property_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_records.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

// Warning numbers handed to PROPERTY_MESSAGE. The first three are reported with the line number
// and the set, the last three with the count reached and the limit it passed.
constexpr int64_t P1_STREAM_LINE = 1;
constexpr int64_t P2_COMPONENT_LINE = 2;
constexpr int64_t P3_CHANGE_ITEM = 3;
constexpr int64_t P4_STREAM_SETS = 4;
constexpr int64_t P5_COMPONENT_SETS = 5;
constexpr int64_t P6_PAIR_LINES = 6;


// A property warning of this operation: I1 the line or count, IV1 the set or limit, R1 the
// offending value of a change-data item.
void line_warning(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t number, int64_t I1, int64_t IV1, double R1,
                  PACKAGE_STATUS& status) {
    const int64_t IV[] = {IV1};
    PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, number, I1, R1, "     ", 0, IV, {}, status);
}

}  // namespace

// Unit-set code of the letter in an opening line.
int64_t unit_set_of_letter(char ch) {
    switch (ch) {
        case 'B': case '2': return 2;
        case 'M': case '3': return 3;
        case '4': return 4;
        case '6': return 6;
        default: return 1;
    }
}

namespace {

// Row letter A, B, C, ... as 1, 2, 3, ...; 0 for anything else.
int64_t row_letter(char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 1 : 0; }

// Takes a column counted from 1, as the line rules count, and turns it into a string offset from
// 0. The result is a view and not a copy, so it must be used while the image still stands
// unchanged.
std::string_view columns(const PropertyLineImage& image, int64_t first, int64_t count) {
    return image.view().substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

// The factor and the value offset of a scaled line ("*" or "/" in the marker column), or
// f = 1, e = 0. A scaled line whose factor is missing, or zero for "/", scales nothing sensible:
// it is refused (false).
bool scaling(char marker, const PropertyLineValues& v, double& f, int64_t& e) {
    // With e = 1 the factor uses up value 1 and the data start at value 2. A "*" line of 1000,
    // 1.2, 1.3 gives f = 1000 and stores 1200 and 1300; a "/" line starting with 4 gives f = 0.25.
    // A zero factor is refused only for "/", where it would divide by zero.
    f = 1.0;
    e = 0;
    if (marker != '*' && marker != '/') return true;
    e = 1;
    if (!IS_GIVEN(v(1)) || (marker == '/' && v(1) == 0.0)) return false;
    f = marker == '*' ? v(1) : 1.0 / v(1);
    return true;
}

// Value e + i of the line scaled by f: only given values are scaled (a scaled marker would count
// as given), and a value past the line's 12 is missing.
double scaled(const PropertyLineValues& v, double f, int64_t index) {
    // A scaled line that fills 12 places asks for values 2 to 13, and there is no value 13 to
    // read.
    if (index > PROPERTY_LINE_VALUES) return MISSING_VALUE;
    const double x = v(index);
    return IS_GIVEN(x) ? f * x : x;
}

// The data set a line names in place of the last one opened: a bank data set's own number, or
// for a change-data line marked "C" the set the change lines selected. A selection of 0 (none) is
// still an override: its lines go to data set 1, not to the last set opened.
struct SetOverride {
    bool given = false;
    int64_t set = 0;
    int64_t or_count(int64_t count) const { return given ? set : count; }
};

// Messages of a call go only to the property message unit when the context asks for it (unit
// set word 2); the context's units are restored on return.
class RoutedContext {
public:
    RoutedContext(Core& c, PROPERTY_REPORT_CONTEXT& context) : context_(context) {
        saved_first_ = context.first_unit;
        saved_second_ = context.second_unit;
        if (context.unit_set == 2) {
            context.first_unit = 0;
            context.second_unit = c.PROPERTY_FILE_UNITS.slots(2);
        }
    }
    // Runs on each way out of STORE_PROPERTY_DATA_LINE, its early returns included. Both units go
    // back to the values saved at the start, so whatever was written to them in between is
    // dropped.
    ~RoutedContext() {
        context_.first_unit = saved_first_;
        context_.second_unit = saved_second_;
    }
    // A copy would restore the units a second time, at the moment it happened to be destroyed.
    RoutedContext(const RoutedContext&) = delete;
    RoutedContext& operator=(const RoutedContext&) = delete;

private:
    PROPERTY_REPORT_CONTEXT& context_;
    int64_t saved_first_ = 0, saved_second_ = 0;
};

// Line 300: the units of the bank files and the property reports, each when its value lies
// within the property unit slots (stream and component bank from slot 3, reports from slot 5,
// both up to slot 9).
void store_file_units(Core& c, const PropertyLineValues& v) {
    PROPERTY_FILE_UNITS& u = c.PROPERTY_FILE_UNITS;
    const double high = static_cast<double>(u.slots(9));
    for (int64_t i = 1; i <= 4; ++i) {
        const double low = static_cast<double>(u.slots(i <= 2 ? 3 : 5));
        if (v(i) >= low - 0.01 && v(i) <= high + 0.01) u.bank_file_units(i) = nearest_integer(v(i));
    }
}

void open_data_set(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t code, int64_t line, SetOverride override_set,
                   const PropertyLineImage& image, int64_t b, PACKAGE_STATUS& status) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;
    const char kind = image(static_cast<std::size_t>(b + 5));
    const bool stream = line == 301 && kind == 'S';
    const bool component = line == 401 && kind == 'C';
    if (!stream && !component) {
        if (line == 301) line_warning(c, context, P1_STREAM_LINE, line, x.PROPERTY_SET_COUNT + 1, 0.0, status);
        else line_warning(c, context, P2_COMPONENT_LINE, line, x.COMPONENT_SET_COUNT + 1, 0.0, status);
        x.LINE_SET_KIND = 0;
        return;
    }
    // The word has two uses. Here 0 means stream and 1 component, while CHECK_PROPERTY_LINE_ITEMS
    // keeps the selected set in it with a sign: -5 for stream set 5, 5 for component set 5. A test
    // for below 1 therefore means stream in both uses.
    x.LINE_SET_KIND = stream ? 0 : 1;
    // Point lines are placed by these counts, so a new set must start again at the first row of
    // each group.
    x.LINE_GROUP_COUNTS.fill(0);
    c.property_line_state.opening_refused = 0;
    const int64_t unit_set = unit_set_of_letter(image(static_cast<std::size_t>(b + 10)));
    const int64_t abs_code = std::abs(code);
    if (stream) {
        // Counted before the limit is tested so that the warning names the number asked for. The
        // count then returns to the limit, and opening_refused makes the following data lines be
        // skipped; without it they would overwrite the last set that was opened.
        x.PROPERTY_SET_COUNT += 1;
        if (x.PROPERTY_SET_COUNT > MAX_PROPERTY_SETS) {
            line_warning(c, context, P4_STREAM_SETS, x.PROPERTY_SET_COUNT, MAX_PROPERTY_SETS, 0.0, status);
            x.PROPERTY_SET_COUNT = MAX_PROPERTY_SETS;
            c.property_line_state.opening_refused = 1;
            return;
        }
        const int64_t s = x.PROPERTY_SET_COUNT;
        x.SET_LINE_STYLE(s) = LINE_STYLE_TABLES;
        x.SET_UNIT_SET(s) = unit_set;
        // The sign of the code only says whether the image had to be parsed, so the absolute value
        // is tested. Code 1 stores the text as the set's own name and code 3 as its bank name;
        // with other codes no name is stored.
        if (abs_code == 1) {
            names.SET_SHORT_NAME(s) = columns(image, b + 12, PROPERTY_NAME_LENGTH);
            x.SET_FULL_NAME(s) = columns(image, b + 12, SET_NAME_LENGTH);
        } else if (abs_code == 3) {
            names.SET_BANK_NAME(s) = columns(image, b + 12, PROPERTY_NAME_LENGTH);
        }
        return;
    }
    x.COMPONENT_SET_COUNT += 1;
    if (x.COMPONENT_SET_COUNT > MAX_COMPONENT_SETS) {
        line_warning(c, context, P5_COMPONENT_SETS, x.COMPONENT_SET_COUNT, MAX_COMPONENT_SETS, 0.0, status);
        x.COMPONENT_SET_COUNT = MAX_COMPONENT_SETS;
        c.property_line_state.opening_refused = 1;
        return;
    }
    // An override of 0 names data set 1, as for the data lines; there is no set 0 to open.
    const int64_t cs = std::max<int64_t>(override_set.or_count(x.COMPONENT_SET_COUNT), 1);
    // The count has gone up by one even when an override names the set, so the two can differ. A
    // set number past the limit is left unopened without a message.
    if (cs > MAX_COMPONENT_SETS) return;
    x.COMPONENT_LINE_STYLE(cs) = LINE_STYLE_TABLES;
    x.COMPONENT_UNIT_SET(cs) = unit_set;
    if (abs_code == 1) names.COMPONENT_NAME(cs) = columns(image, b + 12, PROPERTY_NAME_LENGTH);
    else if (abs_code == 3) names.COMPONENT_BANK_NAME(cs) = columns(image, b + 12, PROPERTY_NAME_LENGTH);
}

void store_stream_line(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t line, SetOverride override_set,
                       const PropertyLineValues& v, char marker, PACKAGE_STATUS& status) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    int64_t s = override_set.or_count(x.PROPERTY_SET_COUNT);
    if (s < 1) s = 1;
    if (s > MAX_PROPERTY_SETS) {
        line_warning(c, context, P1_STREAM_LINE, line, s, 0.0, status);
        return;
    }
    double f = 1.0;
    int64_t e = 0;
    int64_t n = 6;
    bool set_record = true;
    int64_t row = 0;

    // The style belongs to the whole set and stays for the lines that follow: after a 310 line, a
    // 321 line is also placed by its order of arrival and not by its line number.
    if (line == 310 || line == 320 || line == 330) x.SET_LINE_STYLE(s) = LINE_STYLE_POINTS;

    if (line >= 302 && line <= 304) {
        row = line - 301;
        if (line == 302 && IS_GIVEN(v(1)) == 1) {
            const double stream = std::round(v(1));
            if (stream >= 1.0 && stream <= 20.0) {
                int64_t& typed = c.property_line_state.stream_typed_unit_set(static_cast<int64_t>(stream));
                if (typed == 0) typed = x.SET_UNIT_SET(s);
            }
        }
    } else if (line == 305) {
        x.SET_NON_NEWTONIAN(s) = 1;
        for (int64_t i = 1; i <= 6; ++i) {
            x.SET_LINE305(i, s) = v(i);
            c.STREAM_PROPERTY_RECORDS(i, 5, s) = v(i);
        }
        c.property_line_state.fields_taken = 6;
        return;
    } else if (line == 306) {
        set_record = false;
    } else if ((line >= 310 && line <= 316) || (line >= 320 && line <= 328) || (line >= 330 && line <= 335)) {
        // Splits the line number into group and line within the group: 323 gives g = 2 and k = 3.
        const int64_t g = (line - 300) / 10;
        const int64_t k = line - 300 - 10 * g;
        if (!scaling(marker, v, f, e)) {
            line_warning(c, context, P1_STREAM_LINE, line, s, 0.0, status);
            return;
        }
        if (x.SET_LINE_STYLE(s) == LINE_STYLE_TABLES) {
            const int64_t letter = row_letter(marker);
            const int64_t p = letter >= 1 && letter <= 3 ? letter + 1 : 1;
            x.LINE_GROUP_COUNTS(g) = p;
            row = 4 + 24 * (g - 1) + 4 * (k - 1) + (p - 1);
            if (p == 1) n = 12;
        } else {
            // A group holds 24 points: a 25th line would write into the next group's rows.
            if (x.LINE_GROUP_COUNTS(g) >= SET_TABLE_POINTS) {
                line_warning(c, context, P1_STREAM_LINE, line, s, 0.0, status);
                return;
            }
            // Point lines fill the group in order of arrival: the first line of group 2 goes to
            // row 3 + 24 + 1 = 28, just past the last row of group 1, which is 27.
            x.LINE_GROUP_COUNTS(g) += 1;
            row = 3 + 24 * (g - 1) + x.LINE_GROUP_COUNTS(g);
        }
        // These lines are kept in the column record only, so the row worked out above is not used
        // for them.
        if (line >= 324 && line <= 328) set_record = false;
    } else if (line == 350) {
        // The running count of 350 lines in this set is the component number. Lines after the 20th
        // are still counted but not stored, which keeps the index within the record.
        c.COMPONENT_CONSTANT_LINE_COUNT(s) += 1;
        const int64_t comp = c.COMPONENT_CONSTANT_LINE_COUNT(s);
        if (comp <= 20)
            for (int64_t i = 1; i <= 6; ++i) c.COMPONENT_CONSTANT_RECORDS(i, comp, s) = v(i);
        c.property_line_state.fields_taken = 6;
        return;
    } else if (line >= 351 && line <= 390) {
        const int64_t phase = line <= 370 ? 1 : 2;
        const int64_t comp = line <= 370 ? line - 350 : line - 370;
        const int64_t letter = row_letter(marker);
        const int64_t o = letter >= 1 && letter <= 3 ? 6 * letter : 0;
        for (int64_t i = 1; i <= 6; ++i) c.SET_PHASE_COMPOSITIONS(phase, comp, o + i, s) = v(i);
        c.property_line_state.fields_taken = 6;
        return;
    } else if (line < 310 || line > 349) {
        line_warning(c, context, P1_STREAM_LINE, line, s, 0.0, status);
        return;
    } else {
        // Lines 317-319, 329 and 336-349 have a column of their own only.
        if (line == 318 || line == 319) x.SET_NON_NEWTONIAN(s) = 3;
        set_record = false;
    }

    // The set record takes n values after any factor, the 49-column record six.
    c.property_line_state.fields_taken = std::min<int64_t>(e + (set_record ? n : 6), PROPERTY_LINE_VALUES);
    // Values run on over rows of 6: value 8 becomes word 2 of the next row.
    if (set_record) {
        for (int64_t i = 1; i <= n; ++i)
            c.PROPERTY_SET_RECORDS(1 + (i - 1) % 6, row + (i - 1) / 6, s) = scaled(v, f, e + i);
    }
    if (line >= 302 && line <= 349) {
        const int64_t column = line - 300;
        const int64_t letter = row_letter(marker);
        const int64_t o = letter >= 1 && letter <= 3 ? 6 * letter : (letter >= 4 && letter <= 7 ? 18 : 0);
        for (int64_t j = 1; j <= 6; ++j) c.STREAM_PROPERTY_RECORDS(o + j, column, s) = scaled(v, f, e + j);
    }
}

void store_component_line(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t line, SetOverride override_set,
                          const PropertyLineValues& v, char marker, PACKAGE_STATUS& status) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    int64_t cs = override_set.or_count(x.COMPONENT_SET_COUNT);
    if (cs < 1) cs = 1;
    // Kept apart from cs so that a warning names the set as it was selected, 0 included, although
    // the values of set 0 go to set 1.
    const int64_t reported_set = override_set.or_count(x.COMPONENT_SET_COUNT);
    if (cs > MAX_COMPONENT_SETS) {
        line_warning(c, context, P2_COMPONENT_LINE, line, reported_set, 0.0, status);
        return;
    }
    double f = 1.0;
    int64_t e = 0;
    int64_t n = 6;
    int64_t row = 0;

    if (line == 410 || line == 420 || line == 430) x.COMPONENT_LINE_STYLE(cs) = LINE_STYLE_POINTS;

    if (line == 402) {
        // Group counts 1 to 3 belong to the tables, so count 4 is free for this line. From the
        // 20th line on, each one goes to row 20 and replaces the one before, which protects rows
        // 21 to 23.
        x.LINE_GROUP_COUNTS(4) += 1;
        row = x.LINE_GROUP_COUNTS(4) < 20 ? x.LINE_GROUP_COUNTS(4) : 20;
    } else if (line >= 403 && line <= 405) {
        row = line - 382;
    } else if (line == 441) {
        // One line holds up to two groups of 6 values; the second is taken only when value 7 is
        // given. The rows of all component sets share one list, and PAIR_LINE_COMPONENT records
        // which set each row belongs to.
        for (int64_t group = 0; group <= 1; ++group) {
            if (group == 1 && !IS_GIVEN(v(7))) break;
            x.PAIR_LINE_COUNT += 1;
            if (x.PAIR_LINE_COUNT > MAX_PAIR_LINES) {
                line_warning(c, context, P6_PAIR_LINES, x.PAIR_LINE_COUNT, MAX_PAIR_LINES, 0.0, status);
                x.PAIR_LINE_COUNT = MAX_PAIR_LINES;
                return;
            }
            x.PAIR_LINE_COMPONENT(x.PAIR_LINE_COUNT) = cs;
            for (int64_t i = 1; i <= 6; ++i) x.PAIR_LINE_VALUES(i, x.PAIR_LINE_COUNT) = v(6 * group + i);
        }
        c.property_line_state.fields_taken = 12;
        return;
    } else if ((line >= 410 && line <= 416) || (line >= 420 && line <= 423) || (line >= 430 && line <= 435)) {
        const int64_t g = (line - 400) / 10;
        const int64_t k = line - 400 - 10 * g;
        if (line > 410 && !scaling(marker, v, f, e)) {
            line_warning(c, context, P2_COMPONENT_LINE, line, reported_set, 0.0, status);
            return;
        }
        if (x.COMPONENT_LINE_STYLE(cs) == LINE_STYLE_TABLES) {
            const int64_t p = marker == 'A' ? 2 : 1;
            x.LINE_GROUP_COUNTS(g) = p;
            row = 24 + 12 * (g - 1) + 2 * (k - 1) + (p - 1);
            if (line > 410 && p == 1) n = 12;
        } else {
            // A group holds 12 points: a 13th line would write into the next group's rows.
            if (x.LINE_GROUP_COUNTS(g) >= COMPONENT_TABLE_POINTS) {
                line_warning(c, context, P2_COMPONENT_LINE, line, reported_set, 0.0, status);
                return;
            }
            x.LINE_GROUP_COUNTS(g) += 1;
            row = 23 + 12 * (g - 1) + x.LINE_GROUP_COUNTS(g);
        }
    } else {
        line_warning(c, context, P2_COMPONENT_LINE, line, reported_set, 0.0, status);
        return;
    }

    c.property_line_state.fields_taken = std::min<int64_t>(e + n, PROPERTY_LINE_VALUES);
    for (int64_t i = 1; i <= n; ++i)
        c.COMPONENT_LINE_STORE(1 + (i - 1) % 6, row + (i - 1) / 6, cs) = scaled(v, f, e + i);
}

}  // namespace

// A negative code means that the image is parsed here; otherwise line and values come filled in by
// the caller. An absolute code above 10 names the set directly: -13 parses the image and stores
// into set 3.
void STORE_PROPERTY_DATA_LINE(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t code, int64_t& line,
                              PropertyLineValues& values, PropertyLineImage& image, PACKAGE_STATUS& status) {
    if (code == PROPERTY_LINE_RESET) {
        // The flag must be read before the line state is replaced below. It chooses between the
        // two resets: when it is set the stores have not been touched by a line since, and
        // resetting the words is enough.
        if (c.property_line_state.stores_hold_marker != 0)
            reset_property_input_words(c, line);
        else
            reset_property_input_stores(c, line);
        // The bank-file and report units start as the property unit slots 3 to 6.
        for (int64_t k = 1; k <= 4; ++k)
            c.PROPERTY_FILE_UNITS.bank_file_units(k) = c.PROPERTY_FILE_UNITS.slots(k + 2);
        c.property_line_state = PROPERTY_LINE_STATE{};
        status = PACKAGE_STATUS{};
        return;
    }

    c.property_line_state.stores_hold_marker = 0;  // whatever the line, the stores may change now
    c.property_line_state.fields_taken = 0;
    PropertyLineValues& v = values;
    // The read status is not used: a value that could not be read is simply the marker, and a
    // malformed line number comes back as 0 and ends the call at the range test below.
    if (code < 0) {
        FArray<int64_t, 3> codes{};
        int64_t read_status = 0;
        PARSE_DATA_LINE(c, 0, c.PROPERTY_LINE_FORMAT, PROPERTY_LINE_VALUES, image, codes, line,
                        ArrayRef<double>(v.data(), 1, PROPERTY_LINE_VALUES), read_status);
    }
    if (line < 300 || line > 499) return;

    const RoutedContext routed(c, context);
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const int64_t abs_code = std::abs(code);
    SetOverride override_set;
    // A selection of stream set 5 is held as -5, so the sign is dropped to get the set number.
    if (abs_code > 10) override_set = {true, abs_code - 10};
    else if (abs_code == PROPERTY_LINE_CHANGE) override_set = {true, std::abs(x.LINE_SET_KIND)};

    const int64_t b = image(1) == ' ' ? 1 : 0;
    const std::size_t marker_column = static_cast<std::size_t>(b + 4);
    if (abs_code == PROPERTY_LINE_CHANGE) {
        // A change line without 'C' holds single items to replace. With 'C' it is a full data line
        // for the selected set, and the letter is blanked before the marker is read; otherwise it
        // would count as row letter C and send the values to the wrong row.
        if (image(marker_column) != 'C') {
            CHECK_PROPERTY_LINE_ITEMS(c, context, line, v, image, status);
            return;
        }
        image(marker_column) = ' ';
    }
    const char marker = image(marker_column);

    if (line == 300) {
        store_file_units(c, v);
        c.property_line_state.fields_taken = 4;  // values 5-12 are not used
        return;
    }
    if (line == 301 || line == 401) {
        open_data_set(c, context, code, line, override_set, image, b, status);
        return;
    }
    // A line that names its own set does not depend on the refused opening and is still stored.
    if (c.property_line_state.opening_refused != 0 && !override_set.given) return;
    if (x.LINE_SET_KIND < 1) store_stream_line(c, context, line, override_set, v, marker, status);
    else store_component_line(c, context, line, override_set, v, marker, status);
}

// Replaces up to four single values. The first takes its item and value from values 1 and 2; each
// later one is a triple of line, item and value, starting at values 3, 6 and 9. The first fault
// warns and ends the line, but replacements already made stay.
void CHECK_PROPERTY_LINE_ITEMS(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t line, const PropertyLineValues& values,
                               const PropertyLineImage& /*image*/, PACKAGE_STATUS& status) {
    if (line < 300 || line > 499) return;
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    PROPERTY_FILE_UNITS& units = c.PROPERTY_FILE_UNITS;
    auto value = [&](int64_t i) { return values(i); };
    auto selected_set = [&]() { return std::abs(x.LINE_SET_KIND); };
    auto warn = [&](double offending) {
        line_warning(c, context, P3_CHANGE_ITEM, line, selected_set(), offending, status);
    };

    int64_t current = line;
    for (int64_t t = 1; t <= 4; ++t) {
        if (t > 1) {
            const double next_line = value(3 * (t - 1));
            if (!IS_GIVEN(next_line)) return;
            if (next_line < 299.9 || next_line > 499.1) return warn(next_line);
            current = nearest_integer(next_line);
        }
        const double item_value = value(t == 1 ? 1 : 3 * (t - 1) + 1);
        const double v = value(t == 1 ? 2 : 3 * (t - 1) + 2);
        // Written as a negated range so that a NaN is refused too, before it is turned into an
        // integer.
        if (!(item_value > -0.1 && item_value < 10000.0)) return warn(item_value);
        const int64_t item = nearest_integer(item_value);

        if (current == 300) {
            if (item < 1 || item > 6) return warn(item_value);
            // Items 5 and 6 are accepted but change nothing. Items 3 and 4 have the higher lower
            // bound of slot 5, as in store_file_units.
            if (item <= 4) {
                const double low = static_cast<double>(units.slots(3)) - 0.01;
                const double high = static_cast<double>(units.slots(9)) + 0.01;
                if (!(v > low && v < high)) return warn(v);
                if (item >= 3 && nearest_integer(v) < units.slots(5)) return warn(v);
                units.bank_file_units(item) = nearest_integer(v);
            }
            continue;
        }
        if (current == 301 || current == 401) {
            // A set is selected only by the line's own number, not by a later triple, and the rest
            // of the line is then ignored. The group counts restart so that 'C' point lines that
            // follow fill the selected set from its first row.
            if (t == 1) {
                if (current == 301 && item < 41) x.LINE_SET_KIND = -item;
                else if (current == 401 && item <= 20) x.LINE_SET_KIND = item;
                else warn(item_value);
            } else {
                line_warning(c, context, x.LINE_SET_KIND > 0 ? P2_COMPONENT_LINE : P1_STREAM_LINE, current,
                             selected_set(), 0.0, status);
            }
            x.LINE_GROUP_COUNTS.fill(0);
            return;
        }

        if (x.LINE_SET_KIND < 0) {
            const int64_t s = -x.LINE_SET_KIND;
            const bool point_line = current == 310 || current == 320 || current == 330;
            x.SET_LINE_STYLE(s) = point_line ? LINE_STYLE_POINTS : LINE_STYLE_TABLES;
            int64_t row = 0, limit = 0;
            if (current >= 302 && current <= 304) {
                row = current - 301;
                limit = 6;
            } else if (current == 305) {
                if (item < 1 || item > 6) return warn(item_value);
                x.SET_LINE305(item, s) = v;
                continue;
            } else if ((current >= 310 && current <= 316) || (current >= 320 && current <= 323) ||
                       (current >= 330 && current <= 335)) {
                const int64_t g = (current - 300) / 10;
                const int64_t k = current - 300 - 10 * g;
                row = 4 + 24 * (g - 1);
                if (point_line) {
                    limit = 144;
                } else {
                    row += 4 * (k - 1);
                    limit = 24;
                }
            } else {
                return warn(item_value);
            }
            if (item < 1 || item > limit) return warn(item_value);
            c.PROPERTY_SET_RECORDS(1 + (item - 1) % 6, row + (item - 1) / 6, s) = v;
        } else if (x.LINE_SET_KIND > 0) {
            const int64_t cs = x.LINE_SET_KIND;
            const bool point_line = current == 410 || current == 420 || current == 430;
            x.COMPONENT_LINE_STYLE(cs) = point_line ? LINE_STYLE_POINTS : LINE_STYLE_TABLES;
            int64_t row = 0, limit = 0;
            if (current == 402) {
                row = 1;
                limit = 120;
            } else if (current >= 403 && current <= 405) {
                row = current - 382;
                limit = 6;
            } else if (current == 441) {
                // The item counts through the binary-coefficient rows of this component set.
                int64_t rows_of_set = 0;
                for (int64_t r = 1; r <= x.PAIR_LINE_COUNT; ++r)
                    if (x.PAIR_LINE_COMPONENT(r) == cs) ++rows_of_set;
                if (rows_of_set == 0 || item < 1 || item > 6 * rows_of_set) return warn(item_value);
                // Item 8 asks for word 2 of this set's second row. The rows of other sets lie in
                // between, so wanted is counted down only on rows of this set, and the row that
                // brings it to 0 is the one changed.
                int64_t wanted = (item - 1) / 6 + 1;
                for (int64_t r = 1; r <= x.PAIR_LINE_COUNT; ++r) {
                    if (x.PAIR_LINE_COMPONENT(r) != cs || --wanted > 0) continue;
                    x.PAIR_LINE_VALUES(1 + (item - 1) % 6, r) = v;
                    break;
                }
                continue;
            } else if ((current >= 410 && current <= 416) || (current >= 420 && current <= 423) ||
                       (current >= 430 && current <= 435)) {
                const int64_t g = (current - 400) / 10;
                const int64_t k = current - 400 - 10 * g;
                row = 24 + 12 * (g - 1);
                if (point_line) {
                    limit = 72;
                } else {
                    row += 2 * (k - 1);
                    limit = 12;
                }
            } else {
                return warn(item_value);
            }
            // Item 0 passes the earlier range test and has to be stopped here, since item - 1
            // would give an index below the first word.
            if (item < 1 || item > limit) return warn(item_value);
            c.COMPONENT_LINE_STORE(1 + (item - 1) % 6, row + (item - 1) / 6, cs) = v;
        }
    }
}

}  // namespace wymo
