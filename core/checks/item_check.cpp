#include "core/checks/item_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/run/case_services_blocks.h"
#include "core/run/message_blocks.h"
#include "data/item_labels.h"

namespace wymo {

namespace {

// The value of pi with which the old checks turn radians into degrees and back; the last digits
// of every angle depend on it.
constexpr double PI_AS_WRITTEN = 3.14159;

// An integer item beyond this magnitude is not taken as an integer.
constexpr double LARGEST_INTEGER_ITEM = 1.0e5;

// Calls f with table `code` of the block (value or status tables); false for a code outside 1-12.
template <class Tables, class F>
bool with_table(Tables& t, int64_t code, F&& f) {
    switch (code) {
        case EXCH_CODE_OPTIONS: f(t.EXCH_OPTIONS); return true;
        case EXCH_CODE_GEOMETRY: f(t.EXCH_GEOMETRY); return true;
        case EXCH_CODE_PROCESS: f(t.EXCH_PROCESS); return true;
        case EXCH_CODE_STRUCTURE: f(t.EXCH_STRUCTURE); return true;
        case EXCH_CODE_TUBE_TYPES: f(t.EXCH_TUBE_TYPES); return true;
        case EXCH_CODE_FAN_CURVE: f(t.EXCH_FAN_CURVE); return true;
        case EXCH_CODE_FOULING_CURVE: f(t.EXCH_FOULING_CURVE); return true;
        case EXCH_CODE_ENHANCEMENT: f(t.EXCH_ENHANCEMENT); return true;
        case EXCH_CODE_USER_CORRELATIONS: f(t.EXCH_USER_CORRELATIONS); return true;
        case EXCH_CODE_PASS_LAYOUT: f(t.EXCH_PASS_LAYOUT); return true;
        case EXCH_CODE_DISTRIBUTION: f(t.EXCH_DISTRIBUTION); return true;
        case EXCH_CODE_INSERTS: f(t.EXCH_INSERTS); return true;
        default: return false;
    }
}

// The cell (i1, i2) or (i1, i2, i3) of a table, checked against its shape in every build: an
// item address that the row index does not know (index 0) must not reach a neighbouring cell.
template <class A>
auto& cell(A& a, const char* routine, int64_t table_code, int64_t i1, int64_t i2, int64_t i3) {
    const int64_t ix[3] = {i1, i2, i3};
    for (int64_t k = 0; k < A::rank; ++k)
        if (ix[k] < A::lower(k + 1) || ix[k] > A::upper(k + 1))
            throw CoreError(routine, "table " + std::to_string(table_code) + " has no cell (" + std::to_string(i1) +
                                         ", " + std::to_string(i2) + ", " + std::to_string(i3) + ")");
    if constexpr (A::rank == 3)
        return a(i1, i2, i3);
    else
        return a(i1, i2);
}

struct DecomposedClass {
    int64_t reduced;  // below 100: kind plus 10 when silent
    int64_t source_offset;
    bool ignored;
};

DecomposedClass decompose(int64_t klass) {
    DecomposedClass d{klass, 0, false};
    if (d.reduced > 1000) {
        d.reduced -= 1000;
        d.ignored = true;
    }
    for (int64_t offset : {300, 200, 100})
        if (d.reduced > offset) {
            d.reduced -= offset;
            d.source_offset = offset;
            break;
        }
    const int64_t kind = d.reduced % 10;
    const bool known_kind = kind <= 3 || kind == 7;
    if (d.reduced < 0 || d.reduced > 17 || !known_kind)
        throw CoreError("CHECK_ITEM_VALUE", "class " + std::to_string(klass) + " has no item kind");
    return d;
}

}  // namespace

int64_t nearest_integer(double x) {
    if (std::isnan(x)) return 0;
    if (x > -0.5 && x < 0.5) return 0;
    constexpr double saturate = 9.0e18;
    const double m = std::floor(std::fabs(x) + 0.5);
    const int64_t n = m >= saturate ? static_cast<int64_t>(saturate) : static_cast<int64_t>(m);
    return x < 0 ? -n : n;
}

double GET_ITEM_VALUE(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3) {
    double v = 0.0;
    with_table(c.EXCHANGE_BLOCK, table_code,
               [&](auto& a) { v = cell(a, "GET_ITEM_VALUE", table_code, i1, i2, i3); });
    return v;
}

int64_t GET_ITEM_STATUS(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3) {
    int64_t s = 0;
    with_table(c.EXCHANGE_STATUS, table_code,
               [&](auto& a) { s = cell(a, "GET_ITEM_STATUS", table_code, i1, i2, i3); });
    return s;
}

void SET_ITEM_VALUE(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3, double value) {
    with_table(c.EXCHANGE_BLOCK, table_code,
               [&](auto& a) { cell(a, "SET_ITEM_VALUE", table_code, i1, i2, i3) = value; });
}

void SET_ITEM_STATUS(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3, int64_t status) {
    with_table(c.EXCHANGE_STATUS, table_code,
               [&](auto& a) { cell(a, "SET_ITEM_STATUS", table_code, i1, i2, i3) = status; });
}

std::array<double, 3> encode_allowed_integers(int64_t type_code, std::array<double, 4> limits) {
    constexpr std::array<double, 3> NOTHING{1.0, 0.0, 1.0};
    std::array<int64_t, 4> members{};
    for (std::size_t k = 0; k < 4; ++k) {
        if (!(std::fabs(limits[k]) <= LARGEST_INTEGER_ITEM)) return NOTHING;
        members[k] = nearest_integer(limits[k]);
    }
    const auto range = [](int64_t low, int64_t high) {
        return std::array<double, 3>{static_cast<double>(low), static_cast<double>(high), static_cast<double>(low - 1)};
    };
    if (type_code == INTEGER_RANGE) return range(members[0], members[3]);
    std::sort(members.begin(), members.end());
    const std::size_t n = static_cast<std::size_t>(std::unique(members.begin(), members.end()) - members.begin());
    if (n <= 3)
        return {static_cast<double>(members[0]), static_cast<double>(members[std::min<std::size_t>(1, n - 1)]),
                static_cast<double>(members[n - 1])};
    if (members[n - 1] - members[0] + 1 == static_cast<int64_t>(n)) return range(members[0], members[n - 1]);
    return NOTHING;
}

AllowedIntegers decode_allowed_integers(double second, double third, double fourth) {
    AllowedIntegers a;
    if (!(std::fabs(second) <= LARGEST_INTEGER_ITEM && std::fabs(third) <= LARGEST_INTEGER_ITEM &&
          std::fabs(fourth) <= LARGEST_INTEGER_ITEM))
        return a;
    const int64_t s = nearest_integer(second), t = nearest_integer(third), f = nearest_integer(fourth);
    if (f < s && t >= s) {
        a.known = a.range = true;
        a.members = {s, t, t};
    } else if (s <= t && t <= f) {
        a.known = true;
        a.members = {s, t, f};
        a.count = 1 + (t != s) + (f != t);
    }
    return a;
}

void CHECK_ITEM_VALUE(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                      int64_t label_position, int64_t type_code, int64_t& class_code, double& real_value,
                      int64_t& integer_value, double absolute_min, double normal_min, double normal_max,
                      double absolute_max, CHECK_COUNTERS& counters) {
    if (c.case_services.record_item_check)
        c.case_services.record_item_check({table_code, record, field, case_index, type_code, class_code, real_value,
                                           integer_value, {absolute_min, normal_min, normal_max, absolute_max}});
    const DecomposedClass d = decompose(class_code);
    class_code = d.reduced;
    const int64_t kind = d.reduced >= 10 ? d.reduced - 10 : d.reduced;
    const bool silent = d.reduced >= 10;
    const bool angle = type_code == IK_ANGLE;
    const bool integer_test = type_code < 0;

    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, table_code, record, field, case_index, i1, i2, i3);
    double V = GET_ITEM_VALUE(c, table_code, i1, i2, i3);
    const int64_t S = GET_ITEM_STATUS(c, table_code, i1, i2, i3);

    // A stored status of 2 or 3 marks a default that an earlier check of this item wrote back:
    // it is checked again as missing, so the default rule applies again rather than the range.
    const bool missing = IS_GIVEN(V) == 0 || S == 2 || S == 3 || d.ignored ||
                         (integer_test && std::fabs(V) < MISSING_VALUE);

    int64_t status = 0;
    int64_t entry_code = 0;
    double entry_value = MISSING_VALUE;
    double entry_low = 0.0, entry_high = 0.0, entry_fourth = 0.0;

    auto reject = [&](int64_t code) {
        status = ITEM_REJECTED;
        counters.last_result = 1;
        if (!silent) ++counters.errors;
        entry_code = code;
    };
    // A warning counts even for a silent item: only the entry is held back.
    auto warn = [&] {
        status = ITEM_WARNED;
        counters.last_result = -1;
        ++counters.warnings;
        entry_code = CHECK_OUTSIDE_NORMAL;
        entry_low = normal_min;
        entry_high = normal_max;
    };

    if (missing) {
        counters.last_result = -2;
        if (kind == 7) {
            status = ITEM_OPTIONAL_MISSING;
            ++counters.warnings;
            entry_code = CHECK_OPTIONAL_MISSING;
        } else if (kind == 0) {
            status = ITEM_REQUIRED_MISSING;
            counters.last_result = 1;
            ++counters.errors;
            entry_code = CHECK_REQUIRED_MISSING;
        } else {
            // Default rules 1-3: the caller's variables keep its defaults. What goes back into
            // the table follows the reduced class, so a silent default (12, 13) changes nothing.
            status = kind;
            if (d.reduced == 2) {
                V = angle ? real_value * PI_AS_WRITTEN / 180.0 : real_value;
                if (std::fabs(real_value) <= LARGEST_INTEGER_ITEM) integer_value = nearest_integer(real_value);
            } else if (d.reduced == 3) {
                V = static_cast<double>(integer_value);
            }
        }
    } else if (!integer_test) {
        // An angle above 3.2 in magnitude cannot be radians of a sensible angle: it was given in
        // degrees and is taken as it stands.
        const double v = angle && std::fabs(V) <= 3.2 ? V * 180.0 / PI_AS_WRITTEN : V;
        entry_value = v;
        double t = 1.0e-6 * (std::fabs(normal_min) + std::fabs(normal_max));
        const double m = std::min(std::fabs(absolute_min), std::fabs(absolute_max));
        if (m > 1.0e-10) t = std::min(t, 0.5 * m);

        if (v > absolute_max + t) {
            reject(CHECK_OUTSIDE_ABSOLUTE);
        } else if (v > normal_max + t) {
            warn();
        } else if (v >= normal_min - t) {
            status = ITEM_ACCEPTED;
            counters.last_result = 0;
        } else if (v > absolute_min - t) {
            warn();
        } else {
            reject(CHECK_OUTSIDE_ABSOLUTE);  // also a value that compares unordered
        }
        if (entry_code == CHECK_OUTSIDE_ABSOLUTE) {
            entry_low = absolute_min;
            entry_high = absolute_max;
        }
        if (status == ITEM_ACCEPTED || status == ITEM_WARNED) {
            real_value = v;
            if (std::fabs(v) <= LARGEST_INTEGER_ITEM) integer_value = nearest_integer(v);
        }
    } else {
        entry_value = V;
        // An integer item that rounds beyond 1e5 in magnitude is no integer the input knows
        // (material numbers and counts stay below): it is rejected, not cut to 100000 and then
        // allowed by a range whose maximum is 100000. One that rounds to 100000 is that integer.
        bool allowed = false;
        int64_t n = 0;
        if (std::fabs(V) < LARGEST_INTEGER_ITEM + 0.5) {
            n = nearest_integer(V);
            if (type_code == INTEGER_RANGE) {
                allowed = nearest_integer(absolute_min) <= n && n <= nearest_integer(absolute_max);
            } else {
                for (double allowed_value : {absolute_min, normal_min, normal_max, absolute_max})
                    if (n == nearest_integer(allowed_value)) allowed = true;
            }
        }
        if (allowed) {
            status = ITEM_ACCEPTED;
            integer_value = n;
            real_value = static_cast<double>(n);
            counters.last_result = 0;
        } else {
            reject(CHECK_NOT_ALLOWED);
            const std::array<double, 3> allowed =
                encode_allowed_integers(type_code, {absolute_min, normal_min, normal_max, absolute_max});
            entry_low = allowed[0];
            entry_high = allowed[1];
            entry_fourth = allowed[2];
        }
    }

    if (!silent && entry_code != 0) {
        const int64_t severity = entry_code == CHECK_OUTSIDE_NORMAL || entry_code == CHECK_OPTIONAL_MISSING
                                     ? CHECK_WARNING
                                     : CHECK_ERROR;
        const int64_t label_slot = item_label_index(record) + (label_position == 0 ? field : label_position) - 1;
        const int64_t kind_of_values = angle ? IK_NONE : type_code;
        CheckMessageList& L = c.CHECK_MESSAGE_LIST;
        // A missing item has no limits to come from anywhere.
        const bool has_limits = entry_code != CHECK_REQUIRED_MISSING && entry_code != CHECK_OPTIONAL_MISSING;
        const std::array<int64_t, 3> source =
            has_limits ? std::array<int64_t, 3>{L.limits_source_now(1), L.limits_source_now(2), L.limits_source_now(3)}
                       : std::array<int64_t, 3>{};
        // A full list takes no entry; the counting above has been done regardless.
        append_check_entry(L, {.severity = severity, .code = entry_code, .record = record, .field = field,
                               .case_index = case_index, .label_slot = label_slot,
                               .values = {entry_value, entry_low, entry_high, entry_fourth},
                               .kinds = {kind_of_values, kind_of_values, kind_of_values}, .limits_source = source});
    }

    if (silent) return;
    SET_ITEM_VALUE(c, table_code, i1, i2, i3, V);
    SET_ITEM_STATUS(c, table_code, i1, i2, i3, status + d.source_offset);
}

namespace {

// The state of a checked item as its status word gives it (the source offset taken off); 0 for
// an item no check has written.
int64_t limits_source_state(Core& c, const CheckedItemPlace& item) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, item.table_code, item.record, item.field, 0, i1, i2, i3);
    switch (GET_ITEM_STATUS(c, item.table_code, i1, i2, i3) % 100) {
        case ITEM_REQUIRED_MISSING: return LIMITS_SOURCE_MISSING;
        case ITEM_REJECTED: return LIMITS_SOURCE_REFUSED;
        case 1: case 2: case 3: case ITEM_ACCEPTED: case ITEM_WARNED: case ITEM_OPTIONAL_MISSING:
            return LIMITS_SOURCE_GIVEN;
        default: return 0;
    }
}

bool failed(int64_t state) { return state == LIMITS_SOURCE_MISSING || state == LIMITS_SOURCE_REFUSED; }

}  // namespace

LimitsDerivedFrom::LimitsDerivedFrom(Core& c, std::initializer_list<CheckedItemPlace> items) : c_(c) {
    CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (int64_t k = 1; k <= 3; ++k) previous_[k - 1] = L.limits_source_now(k);
    int64_t named[3] = {0, 0, 0};
    for (const CheckedItemPlace& item : items) {
        const int64_t state = limits_source_state(c, item);
        if (state == 0 || (items.size() > 1 && !failed(state))) continue;
        named[0] = item.record;
        named[1] = item.field;
        named[2] = state;
        // The item's own finding may itself follow from an item that failed: name that one.
        for (int64_t i = std::min<int64_t>(L.count, CHECK_LIST_CAPACITY); i >= 1; --i) {
            if (L.record(i) != item.record || L.field(i) != item.field || L.case_index(i) != 0) continue;
            if (failed(L.limits_source(3, i)))
                for (int64_t k = 1; k <= 3; ++k) named[k - 1] = L.limits_source(k, i);
            break;
        }
        break;
    }
    for (int64_t k = 1; k <= 3; ++k) L.limits_source_now(k) = named[k - 1];
}

LimitsDerivedFrom::~LimitsDerivedFrom() {
    for (int64_t k = 1; k <= 3; ++k) c_.CHECK_MESSAGE_LIST.limits_source_now(k) = previous_[k - 1];
}

}  // namespace wymo
