#include "core/properties/records/property_range_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_factors.h"
#include "data/stream_data_labels.h"

namespace wymo {

namespace {

// What became of the item. The check-list code is the severity: 1 expected range, 2 permitted
// range, 3 missing.
enum Outcome : int64_t {
    ACCEPTED = 0,
    BELOW_PERMITTED = 1,
    BELOW_EXPECTED = 2,
    ABOVE_EXPECTED = 3,
    ABOVE_PERMITTED = 4,
    MISSING_REQUIRED = 5,
    BELOW_PERMITTED_OPTIONAL = -1,  // CHECK_LINE_VALUE only: treated as omitted
    ABOVE_PERMITTED_OPTIONAL = -4,
};

constexpr int64_t SEVERITY_ABSENT = -2;
constexpr double MISSING_ABOVE = 1.0e19;    // the range checks' own marker test, wider than IS_GIVEN's
constexpr double INTEGER_LIMIT = 100000.0;  // larger accepted values leave the integer output
constexpr int64_t UNIT_SET_CODES = 6;
constexpr int64_t ROW_TEMPERATURE_SCALE = 1;
constexpr int64_t ROW_TEMPERATURE_OFFSET = 2;
constexpr int64_t KIND_TEMPERATURE = 1;
constexpr int64_t KIND_TEMPERATURE_DIFFERENCE = 2;

const std::string STARS = " " + std::string(78, '*');

bool range_missing(double v) { return v > MISSING_ABOVE || (v > 1.0e-21 && v < 1.0e-19); }

// Unit set code u as the conversion sees it: the column of the unit table (1-3) and whether a
// temperature takes its offset.
struct UnitSet {
    int64_t u = 0;
    int64_t column = 1;  // s = u for 1-3, u - 3 for 4-6 (1 when the value is already SI)
    bool converts = false;
    bool offset = false;
};

UnitSet unit_set_of(const char* routine, int64_t u, int64_t kind) {
    if (u > UNIT_SET_CODES) throw CoreError(routine, "unit set code " + std::to_string(u) + " above 6");
    if (kind < 0 || kind > UNIT_QUANTITY_COUNT) throw CoreError(routine, "unit kind " + std::to_string(kind));
    UnitSet set;
    set.u = u;
    if (u >= 1) set.column = unit_set_column(u);
    set.converts = u >= 1 && kind >= 1;
    set.offset = set.converts && kind == KIND_TEMPERATURE && u <= 3;
    return set;
}

double to_si(const Core& c, const UnitSet& set, int64_t kind, double given) {
    if (!set.converts) return given;
    const auto& f = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE;
    double t = given * f(kind, set.column);
    if (set.offset) t += f(ROW_TEMPERATURE_OFFSET, set.column);
    return t;
}

// Counts the outcome in the caller's status; returns the check-list code (0 for none).
int64_t count_outcome(PACKAGE_STATUS& status, int64_t outcome) {
    switch (outcome) {
    case BELOW_EXPECTED:
    case ABOVE_EXPECTED:
        status.warnings += 1;
        status.last_result = -1;
        return 1;
    case BELOW_PERMITTED:
    case ABOVE_PERMITTED:
        status.errors += 1;
        status.last_result = 1;
        return 2;
    case MISSING_REQUIRED:
        status.errors += 1;
        status.last_result = 1;
        return 3;
    default:
        status.last_result = outcome == ACCEPTED ? 0 : SEVERITY_ABSENT;
        return 0;
    }
}

// The label slot that the host reads the item's name from: the stream data labels of records
// 302-346; property records without labels give the position less 1.
int64_t label_slot(int64_t line, int64_t position_less_one) {
    return stream_data_label_slot(line) + position_less_one;
}

// The entry of a counted outcome, appended directly and only while the list has room, so that
// the 500th place may be filled and the 499th is never replaced.
void append_entry(Core& c, int64_t code, int64_t line, int64_t item, int64_t number, int64_t slot, double si,
                  double permitted_min, double expected_min, double expected_max, double permitted_max,
                  int64_t kind, int64_t data_set) {
    // The data set of a stream's property line rides in the fourth value, which the entry leaves
    // free: a finding on line 303 of a stream's second set names that set, not only the stream.
    const bool stream_line = line >= 302 && line <= 399 && data_set >= 1;
    std::array<double, 4> values = {si, 0.0, 0.0, stream_line ? static_cast<double>(data_set) : 0.0};
    if (code == 1) {
        values[1] = expected_min;
        values[2] = expected_max;
    } else if (code == 2) {
        values[1] = permitted_min;
        values[2] = permitted_max;
    }
    const int64_t severity = code == 1 ? CHECK_WARNING : CHECK_ERROR;
    append_check_entry(c.CHECK_MESSAGE_LIST, {.severity = severity, .code = code, .record = line, .field = item,
                                              .case_index = number, .label_slot = slot, .values = values,
                                              .kinds = {kind, kind, kind}});
}

bool routing_on(const Core& c) { return c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING == 1; }

void write(Core& c, int64_t unit, const std::string& line) { c.units.write_line(unit, line); }

// ---- The printed message of CHECK_INPUT_RANGE ------------------------------------------------------

// Integer part of log10 |v|, truncated toward zero; 1 for a magnitude of 1e-20 or less. A value
// that is not finite takes 7, so that it is written in exponent form.
int64_t decade(double v) {
    const double a = std::abs(v);
    if (!std::isfinite(a)) return 7;
    if (a <= 1.0e-20) return 1;
    return static_cast<int64_t>(std::trunc(std::log10(a)));
}

// The text from column `col` on when its first `blank` columns are blanks.
bool starts_blank(const std::string& text, std::size_t blank) {
    return text.substr(0, blank).find_first_not_of(' ') == std::string::npos;
}

std::string value_text(double F, int64_t kind) {
    const int64_t L = decade(F);
    Line l;
    if (kind == KIND_TEMPERATURE_DIFFERENCE) l.F(10, 2, F);
    else if (L >= 7 || L <= -6) l.E(10, 3, F);
    else if (L >= 4) l.F(10, 0, F);
    else if (L >= 1) l.F(10, 2, F);
    else if (L >= -2) l.F(10, 5, F);
    else l.F(10, 7, F);
    const std::string field = l.str();
    return starts_blank(field, 3) ? field.substr(2) : field;
}

std::string bound_text(double b) {
    const int64_t L = decade(b);
    Line l;
    if (L > 3 || L < -3) l.E(10, 3, b);
    else if (L >= 0) l.F(10, 2, b);
    else l.F(10, 5, b);
    return l.str();
}

std::string range_text(double lower, double upper) {
    std::string r = bound_text(lower) + " /" + bound_text(upper) + " )";
    if (r.compare(10, 5, " /   ") == 0) r.replace(10, 5, "  /  ");
    if (r.compare(10, 7, "  /    ") == 0) r.replace(10, 7, "   /   ");
    if (starts_blank(r, 5)) return r.substr(4);
    return starts_blank(r, 3) ? r.substr(2) : r;
}

// The label with its unit name, in 37 columns: the label's trailing blanks go (columns 10-30 are
// looked at), " : " and the unit name without its leading blanks (columns 1-8 are looked at)
// follow, and a name that would pass column 37 is moved left to end there.
std::string labelled_name(const RangeLabel& label, const FixedText<10>& unit) {
    std::string text(label.view());
    if (text.size() < 37) text.resize(37, ' ');
    std::size_t end = 9;
    for (std::size_t col = 30; col >= 10; --col)
        if (label(col) != ' ') {
            end = col;
            break;
        }
    std::size_t first = 9;
    for (std::size_t col = 1; col <= 8; ++col)
        if (unit(col) != ' ') {
            first = col;
            break;
        }
    const std::string tail = " : " + std::string(unit.view().substr(first - 1));
    const std::size_t at = std::min(end, 37 - tail.size());
    text.replace(at, tail.size(), tail);
    return text.substr(0, 37);
}

struct PrintedItem {
    int64_t item = 0;
    int64_t component = 0;
};

// The item as printed and the component of the level line. On lines up to 351 items count six
// to a component: item 6 (c - 1) + k is position k of component c.
PrintedItem printed_item(int64_t line, int64_t item) {
    PrintedItem p{item, 0};
    if (line <= 351) {
        p.item = (item - 1) % 6 + 1;
        p.component = (item - 1) / 6 + 1;
    } else if (line <= 450) {
        p.component = line - 400;
    } else if (line <= 500) {
        p.component = line - 450;
    } else if (line <= 550) {
        p.component = line - 500;
    }
    // Lines beyond 550 name no component: 0 is printed.
    return p;
}

void print_range_message(Core& c, PROPERTY_REPORT_CONTEXT& context, const UnitSet& set, int64_t outcome, int64_t kind,
                         int64_t number, int64_t level, int64_t line, int64_t item, double given, double t,
                         const RangeLabel& label, double permitted_min, double expected_min, double expected_max,
                         double permitted_max) {
    const auto& f = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE;
    const int64_t D = set.u == 0 ? 1 : std::abs(set.u);
    const int64_t E = unit_set_column(D);

    int64_t name_set = E;
    if (kind == KIND_TEMPERATURE && E == 3) name_set = 1;
    if (kind == KIND_TEMPERATURE && (D == 4 || D == 6)) name_set = 3;

    // Values shown in the display set E; the given value itself when it was in a unit set.
    const auto shown = [&](double si, bool temperature_offset) {
        if (kind < 1) return si;
        double v = si / f(kind, E);
        if (kind == KIND_TEMPERATURE && temperature_offset) v -= f(ROW_TEMPERATURE_OFFSET, E) / f(ROW_TEMPERATURE_SCALE, E);
        return v;
    };
    const double F = (set.u >= 1 || kind == 0) ? given : shown(t, D <= 3);

    const PrintedItem p = printed_item(line, item);
    const std::string subject =
        line >= 400 ? Line().A("Component").I(2, number).str() : Line().A("*  Stream").I(2, number).str();
    std::string line_item = Line().I(3, line).A(".").I(item <= 9 ? 1 : 2, p.item).str();
    line_item.resize(6, ' ');

    std::string head, detail;
    if (outcome == MISSING_REQUIRED) {
        head = " *** ERROR P1 **" + subject + " item " + line_item + " :  " + std::string(label.view());
        detail = " Input value omitted";
    } else {
        const bool warning = outcome == BELOW_EXPECTED || outcome == ABOVE_EXPECTED;
        const bool below = outcome == BELOW_EXPECTED || outcome == BELOW_PERMITTED;
        const std::string name =
            kind >= 1 ? labelled_name(label, c.PROPERTY_UNIT_TABLE.PROPERTY_UNIT_LABELS(kind, name_set))
                      : std::string(label.view()) + std::string(7, ' ');
        head = (warning ? " ** WARNING P11 " : " *** ERROR P2 **") + subject + " item " + line_item + " :  " + name;
        const double lo = warning ? expected_min : permitted_min;
        const double hi = warning ? expected_max : permitted_max;
        detail = " Input value (" + value_text(F, kind) + " ) is " + (below ? "below" : "above") + " " +
                 (warning ? "expected" : "permitted") + " range (" +
                 range_text(shown(lo, set.u <= 3), shown(hi, set.u <= 3));
    }
    std::string level_line;
    if (line >= 350)
        level_line = Line().A(" ( Pressure level").I(2, std::max<int64_t>(level, 1)).A(" phase component")
                         .I(2, p.component).A(" of this stream )").str();
    else if (level > 0)
        level_line = Line().A(" ( Pressure level").I(2, level).A(" of this stream )").str();

    if (context.first_unit >= 1) {
        RESERVE_PRINT_LINES(c, context, level > 0 ? 6 : 5);
        write(c, context.first_unit, "");
        write(c, context.first_unit, STARS);
    }
    for (int64_t unit : {context.first_unit, context.second_unit}) {
        if (unit < 1) continue;
        write(c, unit, "");
        write(c, unit, head);
        write(c, unit, detail);
        if (!level_line.empty()) write(c, unit, level_line);
    }
}

// ---- CHECK_LINE_VALUE's location and message --------------------------------------------------------

struct DeckLocation {
    int64_t line = 0;
    int64_t occurrence = 0;  // as shown
    int64_t position = 0;
    bool component = false;
};

int64_t six_position(int64_t n) { return (n - 1) % 6 + 1; }

DeckLocation deck_location(int64_t line_kind, int64_t block_flag, int64_t occurrence, int64_t item) {
    constexpr int64_t BLOCK_LINES[] = {410, 420, 430, 310, 320, 330};
    int64_t h = std::abs(line_kind);
    if (h == 1 && item > 6) h = 2;
    DeckLocation d;
    d.component = h < 4 || h == 10 || h == 12;
    if (h >= 1 && h <= 6) {
        if (block_flag == 0) {
            d.line = BLOCK_LINES[h - 1];
            d.occurrence = occurrence;
            d.position = six_position(item);
        } else {
            d.line = BLOCK_LINES[h - 1] + six_position(item);
            d.occurrence = (occurrence + 5) / 6;
            d.position = six_position(occurrence);
        }
        return d;
    }
    if ((h == 10 || h == 11) && occurrence == 0) {
        d.line = (h == 10 ? 403 : 303) + (item - 1) / 6;
        d.occurrence = 1;
        d.position = six_position(item);
        return d;
    }
    if ((h == 10 || h == 11 || h == 12) && occurrence != 0) {
        d.line = h == 10 ? 402 : (h == 11 ? 302 : 441);
        d.occurrence = occurrence;
        d.position = six_position(item);
        return d;
    }
    throw CoreError("CHECK_LINE_VALUE", "line kind " + std::to_string(line_kind) + " with occurrence " +
                                            std::to_string(occurrence) + " names no deck line");
}

std::string given_value_text(double v, int64_t outcome) {
    const double a = std::abs(v);
    if (a > 0.099 && a < 100000.0) return Line().F(10, outcome == BELOW_PERMITTED ? 3 : 2, v).str();
    return Line().E(12, 5, v).str();
}

void print_line_message(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t outcome, const DeckLocation& d,
                        int64_t block_flag, int64_t set_number, double given) {
    const char* head = " ** WARNING P11 ** LINE";
    if (outcome == BELOW_PERMITTED || outcome == ABOVE_PERMITTED) head = " *** ERROR P2 *** LINE";
    if (outcome == MISSING_REQUIRED) head = " *** ERROR P1 *** LINE";
    const bool mark = d.occurrence == 2 && block_flag == 1;
    const std::string heading = Line().A(head).I(4, d.line).A(mark ? "A" : " ").A(" ITEM").I(2, d.position)
                                    .A(", IN SET").I(3, set_number).A("  OF ").A(d.component ? "COMPONENT" : "STREAM")
                                    .A(" DATA:").str();
    std::string occurrence_line;
    if (d.occurrence > 1 && !mark)
        occurrence_line = "+" + std::string(66, ' ') + Line().A("OCCURENCE").I(3, d.occurrence).str();

    const std::string b18(18, ' '), b19(19, ' ');
    std::string detail;
    switch (outcome) {
    case BELOW_EXPECTED: detail = b19 + "INPUT VALUE (" + given_value_text(given, outcome) + " ) IS BELOW EXPECTED RANGE"; break;
    case ABOVE_EXPECTED: detail = b19 + "INPUT VALUE (" + given_value_text(given, outcome) + " ) IS ABOVE EXPECTED RANGE"; break;
    case BELOW_PERMITTED: detail = b18 + "INPUT VALUE (" + given_value_text(given, outcome) + " ) IS BELOW PERMITTED RANGE"; break;
    case ABOVE_PERMITTED: detail = b18 + "INPUT VALUE (" + given_value_text(given, outcome) + " ) IS ABOVE PERMITTED RANGE"; break;
    case MISSING_REQUIRED: detail = b18 + "NO INPUT VALUE SUPPLIED"; break;
    case ABOVE_PERMITTED_OPTIONAL: detail = b18 + "INPUT VALUE IS ABOVE PERMITTED RANGE - TREATED AS IF OMITTED"; break;
    default: detail = b18 + "INPUT VALUE IS BELOW PERMITTED RANGE - TREATED AS IF OMITTED"; break;
    }

    for (int which = 1; which <= 2; ++which) {
        const bool first = which == 1;
        const int64_t unit = first ? context.first_unit : context.second_unit;
        if (unit < 1) continue;
        if (first) RESERVE_PRINT_LINES(c, context, 9);
        write(c, unit, "");
        write(c, unit, STARS);
        write(c, unit, "");
        write(c, unit, heading);
        if (!occurrence_line.empty()) write(c, unit, occurrence_line);
        write(c, unit, detail);
        if (first) {
            write(c, unit, "");
            write(c, unit, STARS);
        }
    }
}

}  // namespace

// From the constant factors the run's table is filled from: a deck is read before that table
// is known to be filled, and these are the same numbers.
double property_value_in_si(int64_t unit_set, int64_t kind, double given) {
    const UnitSet set = unit_set_of("property_value_in_si", unit_set, kind);
    if (!set.converts) return given;
    const double t = given * UNIT_FACTORS_TO_SI(kind, set.column);
    return set.offset ? t + UNIT_FACTORS_TO_SI(ROW_TEMPERATURE_OFFSET, set.column) : t;
}

double property_value_in_set(int64_t unit_set, int64_t kind, double si) {
    const UnitSet set = unit_set_of("property_value_in_set", unit_set, kind);
    if (!set.converts) return si;
    const double t = set.offset ? si - UNIT_FACTORS_TO_SI(ROW_TEMPERATURE_OFFSET, set.column) : si;
    return t / UNIT_FACTORS_TO_SI(kind, set.column);
}

void CHECK_INPUT_RANGE(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t mode, int64_t kind, int64_t number,
                       int64_t level, int64_t line, int64_t item, double& value, double& value_si,
                       int64_t& integer_value, const RangeLabel& label, double permitted_min, double expected_min,
                       double expected_max, double permitted_max, PACKAGE_STATUS& status) {
    const UnitSet set = unit_set_of("CHECK_INPUT_RANGE", context.unit_set, kind);
    const double given = value;
    const double t = to_si(c, set, kind, given);

    const double upper_tolerance = 1.0e-6 * (std::abs(expected_min) + std::abs(expected_max));
    const double lower_tolerance =
        permitted_min > 1.0e-10 ? std::min(0.5 * permitted_min, upper_tolerance) : upper_tolerance;

    const int64_t m = std::abs(mode);
    int64_t outcome = ACCEPTED;
    if (range_missing(given) || ((m == 2 || m == 4) && std::abs(given) < 1.0e-19)) {
        value = MISSING_VALUE;
        if (m >= 3) {
            value_si = MISSING_VALUE;
            integer_value = 0;
        }
        status.last_result = SEVERITY_ABSENT;
        if (mode < 0) return;
        outcome = MISSING_REQUIRED;
    } else if (t > permitted_max + upper_tolerance) {
        outcome = ABOVE_PERMITTED;
    } else if (t > expected_max + upper_tolerance) {
        outcome = ABOVE_EXPECTED;
    } else if (t >= expected_min - lower_tolerance) {
        outcome = ACCEPTED;
    } else if (t >= permitted_min - lower_tolerance) {
        outcome = BELOW_EXPECTED;
    } else {
        outcome = BELOW_PERMITTED;  // a value that is not a number ends here
    }

    if (outcome == ACCEPTED || outcome == BELOW_EXPECTED || outcome == ABOVE_EXPECTED) {
        value_si = t;
        if (std::abs(t) <= INTEGER_LIMIT) integer_value = nearest_integer(t);
    }
    const int64_t code = count_outcome(status, outcome);
    if (code == 0) return;

    if (routing_on(c)) {
        const double reported = outcome == MISSING_REQUIRED ? MISSING_VALUE : t;
        append_entry(c, code, line, item, number, label_slot(line, (item - 1) % 6), reported, permitted_min,
                     expected_min, expected_max, permitted_max, kind, level);
        return;
    }
    print_range_message(c, context, set, outcome, kind, number, level, line, item, given, t, label, permitted_min,
                        expected_min, expected_max, permitted_max);
}

void CHECK_LINE_VALUE(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t stream, int64_t kind, int64_t line_kind,
                      int64_t block_flag, int64_t occurrence, int64_t item, int64_t set_number, double& value,
                      double permitted_min, double expected_min, double expected_max, double permitted_max,
                      PACKAGE_STATUS& status) {
    const UnitSet set = unit_set_of("CHECK_LINE_VALUE", context.unit_set, kind);
    const DeckLocation d = deck_location(line_kind, block_flag, occurrence, item);
    const double given = value;
    value = to_si(c, set, kind, given);

    const int64_t h = std::abs(line_kind);
    const bool optional = line_kind < 0;
    int64_t outcome = ACCEPTED;
    if (range_missing(given) || ((h == 10 || h == 11) && std::abs(given) < 1.0e-19)) {
        value = MISSING_VALUE;
        status.last_result = SEVERITY_ABSENT;
        if (optional) return;
        outcome = MISSING_REQUIRED;
    } else if (value > permitted_max) {
        outcome = optional ? ABOVE_PERMITTED_OPTIONAL : ABOVE_PERMITTED;
    } else if (value > expected_max) {
        outcome = ABOVE_EXPECTED;
    } else if (value > expected_min) {
        outcome = ACCEPTED;
    } else if (value > permitted_min) {
        outcome = BELOW_EXPECTED;
    } else if (value < permitted_min && optional) {
        outcome = BELOW_PERMITTED_OPTIONAL;
    } else {
        outcome = BELOW_PERMITTED;  // the permitted minimum itself, and a value that is not a number
    }

    const double converted = value;
    if (outcome == ABOVE_PERMITTED_OPTIONAL || outcome == BELOW_PERMITTED_OPTIONAL) value = MISSING_VALUE;
    const int64_t code = count_outcome(status, outcome);
    if (outcome == ACCEPTED) return;

    if (routing_on(c)) {
        // An optional item treated as omitted was not counted, so it takes no entry either: an
        // entry has to carry a code, and each code reaches the host as a counted finding.
        if (code != 0)
            append_entry(c, code, d.line, item, stream, label_slot(d.line, d.position - 1), converted, permitted_min,
                         expected_min, expected_max, permitted_max, kind, set_number);
        return;
    }
    print_line_message(c, context, outcome, d, block_flag, set_number, given);
}

bool REFUSE_EMPTY_PROPERTY_RANGE(Core& c, int64_t stream, int64_t set, double lower, double upper,
                                 PACKAGE_STATUS& status) {
    if (!is_given(lower) || !is_given(upper) || upper > lower) return false;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = CHECK_PROPERTY_RANGE_EMPTY, .record = stream, .field = set,
                          .values = {lower, upper}, .kinds = {KIND_TEMPERATURE, KIND_TEMPERATURE}},
                      status);
    return true;
}

}  // namespace wymo
