#include "core/properties/records/property_work_tables.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/deck/deck_units.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"

namespace wymo {

namespace {

using PointMap = FArray<int64_t, SET_TABLE_POINTS>;

// Gas constant of the compressibility input, J/(kmol K).
constexpr double GAS_CONSTANT = 8314.51;

// Check entries of the completion.
constexpr int64_t ENTRY_INEXACT_ALIGNMENT = 82;
constexpr int64_t ENTRY_BANK_SET = 83;
constexpr int64_t ENTRY_NOT_COMPLETED = 84;
constexpr int64_t ENTRY_SOURCE_8 = 85;
constexpr int64_t ENTRY_NO_WARNING = 86;
constexpr int64_t ENTRY_ENTHALPIES_PAIRED = 87;
constexpr int64_t ENTRY_ENTHALPIES_NOT_PAIRED = 88;
constexpr int64_t UNIT_KIND_PRESSURE = 8;
// Working column of line 330, the second liquid's mass fraction.
constexpr int64_t WORK_SECOND_LIQUID_FRACTION = 33;
static_assert(RECORD_COLUMN_MAP(30) == WORK_SECOND_LIQUID_FRACTION);

// What became of a set's curve enthalpies given without their temperatures.
struct EnthalpyPairing {
    int64_t line = 0;          // the table line whose temperatures the curve took (311 or 331), 0 none
    bool refused = false;      // no one-phase table to take, or one given at other points
    int64_t enthalpies = 0;    // points of line 322 given
    int64_t temperatures = 0;  // points of the one-phase table's temperature line, 0 with none
};

// The fixed code lists: working columns, header items and the six items of a short header.
// They differ from the conversion types above in 8 for the specific enthalpies, 0 for column 25
// and 9 for header item 8.
constexpr FArray<int64_t, 40> CODE_LIST_1{1, 8, 0, 3, 4, 5, 6, 7, 0, 8,     // 1-10
                                          1, 8, 0, 3, 4, 5, 6, 0, 0, 24,    // 11-20
                                          1, 8, 10, 8, 0, 0, 0, 0, 0, 0,    // 21-30
                                          1, 8, 0, 3, 4, 5, 6, 7, 0, 8};    // 31-40
constexpr FArray<int64_t, 26> CODE_LIST_2{-1, -1, -2, -2, -2, -9, 8, 9, 0, 1,     // 1-10
                                          1, -9, -9, -2, -9, -2, -2, -1, 0, 0,   // 11-20
                                          0, -9, -9, -9, 24, 1};                 // 21-26
constexpr FArray<int64_t, 6> CODE_LIST_3{-1, 0, 1, 8, -9, 0};
static_assert(CODE_LIST_1(20) == 24 && CODE_LIST_2(8) == 9);

int64_t nearest(double v) {
    if (!std::isfinite(v) || std::abs(v) > 1e15) return 0;
    return std::llround(v);
}

int64_t set_limit(int64_t count) { return std::clamp<int64_t>(count, 0, MAX_PROPERTY_SETS); }

// Value p of table t (1-18) of a data-set record, in the set's own layout. In the table layout
// each table is 24 consecutive values from row 4 + 4 (t - 1); in the point layout each row is one
// point of a group of six tables.
double& set_table_value(Core& c, int64_t t, int64_t p, int64_t s) {
    if (c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(s) == LINE_STYLE_POINTS) {
        const int64_t g = (t - 1) / 6 + 1, k = (t - 1) % 6 + 1;
        return c.PROPERTY_SET_RECORDS(k, 3 + 24 * (g - 1) + p, s);
    }
    return c.PROPERTY_SET_RECORDS((p - 1) % RECORD_FIELDS + 1, set_table_row(t) + (p - 1) / RECORD_FIELDS, s);
}

// Record column of table t: group 1 tables go to columns 11-16, group 2 to 21-23, group 3 to 31-36.
int64_t table_record_column(int64_t t) { return t <= 6 ? 10 + t : (t <= 12 ? 14 + t : 18 + t); }

template <class T>
void copy_value(int64_t code, T& record, T& work) {
    if (code == 1)
        work = record;
    else
        record = work;
}

void record_stream(PROPERTY_WORK_TABLES& w, int64_t s) {
    const int64_t st = nearest(w.WORK_SET_HEADER(s, 1));
    if (st < 1 || st > WORK_STREAMS) return;
    if (w.WORK_STREAM_SETS(1, st) == 0) w.WORK_STREAM_SETS(1, st) = s;
    w.WORK_STREAM_SETS(2, st) = s;
}

void convert_set(Core& c, int64_t s, int64_t from, int64_t to) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    for (int64_t i = 1; i <= WORK_HEADER_ITEMS; ++i)
        if (WORK_HEADER_QUANTITY(i) > 0)
            w.WORK_SET_HEADER(s, i) = CONVERT_UNIT_VALUE(WORK_HEADER_QUANTITY(i), from, to, w.WORK_SET_HEADER(s, i));
    const bool flow_given = IS_GIVEN(w.WORK_SET_HEADER(s, ITEM_HEAT_LOAD_FLOW)) != 0;
    for (int64_t m = 1; m <= WORK_COLUMNS; ++m) {
        int64_t q = WORK_COLUMN_QUANTITY(m);
        if (m == WORK_CURVE_ENTHALPY && flow_given) q = QTY_HEAT_DUTY;
        if (q <= 0) continue;
        for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
            double& v = w.WORK_SET_POINTS(s, p, m);
            if (m == WORK_VAPOUR_DENSITY && v < 0.0) continue;  // a compressibility factor
            v = CONVERT_UNIT_VALUE(q, from, to, v);
        }
    }
}

// Nearest point of a table's temperature column to T (strictly nearest, the first on ties), and
// when that lies more than 0.1 K away a second point for the interpolation: the nearest of the
// others at least 0.001 K from the first.
void align(const PROPERTY_WORK_TABLES& w, int64_t s, int64_t column, double T, int64_t& first, int64_t& second,
           bool& inexact) {
    first = 0;
    second = 0;
    double best = 0.0;
    for (int64_t j = 1; j <= SET_TABLE_POINTS; ++j) {
        const double t = w.WORK_SET_POINTS(s, j, column);
        if (!IS_GIVEN(t)) continue;
        if (first == 0 || std::abs(t - T) < best) {
            first = j;
            best = std::abs(t - T);
        }
    }
    if (first == 0 || best <= 0.1) return;
    inexact = true;
    const double t1 = w.WORK_SET_POINTS(s, first, column);
    double best2 = 0.0;
    for (int64_t j = 1; j <= SET_TABLE_POINTS; ++j) {
        const double t = w.WORK_SET_POINTS(s, j, column);
        if (j == first || !IS_GIVEN(t) || std::abs(t - t1) < 0.001) continue;
        if (second == 0 || std::abs(t - T) < best2) {
            second = j;
            best2 = std::abs(t - T);
        }
    }
}

// Orders the T-h-x points by temperature (liquid before vapour at one temperature), drops the
// inner places of the first run of equal temperatures, and puts the liquid and vapour tables at
// the curve points. Returns whether an alignment was inexact.
bool complete_set(Core& c, int64_t s, int64_t phase) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    FArray<double, SET_TABLE_POINTS> keys{};
    int64_t v = 0;
    for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
        const double T = w.WORK_SET_POINTS(s, p, WORK_CURVE_TEMPERATURE);
        if (!IS_GIVEN(T)) {
            keys(p) = p + 1000000.0;
            continue;
        }
        ++v;
        double& x = w.WORK_SET_POINTS(s, p, WORK_QUALITY);
        if ((phase == 0 || phase == 1) && !IS_GIVEN(x)) x = static_cast<double>(phase);
        keys(p) = T + 1e-6 * x;
    }
    if (phase != 2 && v == 0) return false;

    FArray<int64_t, SET_TABLE_POINTS> position{};
    int64_t moved = 0;
    SORT_WITH_INDEX(keys.flat(), 1, 1, SET_TABLE_POINTS, position.flat(), moved);
    PointMap from{};
    for (int64_t k = 1; k <= SET_TABLE_POINTS; ++k) from(position(k)) = k;
    for (int64_t p = v + 1; p <= SET_TABLE_POINTS; ++p) from(p) = 0;
    auto temperature = [&](int64_t place) { return w.WORK_SET_POINTS(s, from(place), WORK_CURVE_TEMPERATURE); };

    // A run of three or more equal temperatures keeps only its first and last place.
    for (int64_t p = 2; p <= v; ++p) {
        if (std::abs(temperature(p) - temperature(p - 1)) > 1e-4) continue;
        const int64_t a = p - 1;
        int64_t q = p;
        while (q + 1 <= v && std::abs(temperature(q + 1) - temperature(a)) <= 1e-4) ++q;
        const int64_t dropped = q - a - 1;
        if (dropped > 0) {
            for (int64_t i = a + 1; i <= v - dropped; ++i) from(i) = from(i + dropped);
            for (int64_t i = v - dropped + 1; i <= v; ++i) from(i) = 0;
            v -= dropped;
        }
        break;
    }

    const PointMap none{};
    for (int64_t m : {WORK_CURVE_TEMPERATURE, WORK_CURVE_ENTHALPY, WORK_QUALITY, WORK_LIQUID_ENTHALPY,
                      WORK_VAPOUR_ENTHALPY, WORK_LIQUID_MOL_WEIGHT, WORK_VAPOUR_MOL_WEIGHT})
        PLACE_COLUMN_AT_CURVE_POINTS(c, m, from, none, s, v);

    auto curve = [&](int64_t place, int64_t m) { return w.WORK_SET_POINTS(s, place, m); };
    int64_t b = 0, d = 0;
    if (phase == 2) {
        for (int64_t p = 1; p <= v; ++p)
            if (curve(p, WORK_QUALITY) < 1e-5) b = p;
        for (int64_t p = v; p >= 1; --p)
            if (curve(p, WORK_QUALITY) > 0.99999) d = p;
        if (d == b + 1 && b > 0 &&
            std::abs(curve(d, WORK_CURVE_TEMPERATURE) - curve(b, WORK_CURVE_TEMPERATURE)) < 0.001)
            b = d = 0;
    }

    PointMap liquid1{}, liquid2{}, vapour1{}, vapour2{};
    bool inexact = false;
    for (int64_t p = 1; p <= v; ++p) {
        const double x = curve(p, WORK_QUALITY), T = curve(p, WORK_CURVE_TEMPERATURE);
        if (x < 0.99999 || p == d) align(w, s, WORK_LIQUID_TEMPERATURE, T, liquid1(p), liquid2(p), inexact);
        if (x > 1e-5 || p == b) align(w, s, WORK_VAPOUR_TEMPERATURE, T, vapour1(p), vapour2(p), inexact);
    }
    // The temperature columns come last: the interpolation reads them.
    for (int64_t m = 4; m <= 8; ++m) PLACE_COLUMN_AT_CURVE_POINTS(c, m, liquid1, liquid2, s, v);
    for (int64_t m = 14; m <= 17; ++m) PLACE_COLUMN_AT_CURVE_POINTS(c, m, vapour1, vapour2, s, v);
    PLACE_COLUMN_AT_CURVE_POINTS(c, WORK_LIQUID_TEMPERATURE, liquid1, liquid2, s, v);
    PLACE_COLUMN_AT_CURVE_POINTS(c, WORK_VAPOUR_TEMPERATURE, vapour1, vapour2, s, v);
    return inexact;
}

// Heat loads given against a flow become signed cumulative loads (positive towards the hot end)
// and specific enthalpies; vapour densities given as -z become densities.
void finish_heat_loads_and_densities(Core& c, int64_t s) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    auto col = [&](int64_t p, int64_t m) -> double& { return w.WORK_SET_POINTS(s, p, m); };
    const double flow = w.WORK_SET_HEADER(s, ITEM_HEAT_LOAD_FLOW);
    // A zero flow would turn every load into an infinite enthalpy: the set keeps its loads.
    if (IS_GIVEN(flow) && flow != 0.0) {
        const double T1 = col(1, WORK_CURVE_TEMPERATURE), T2 = col(2, WORK_CURVE_TEMPERATURE);
        int64_t hot = 0;
        if (T2 - T1 >= 0.001)
            hot = 2;
        else if (T2 < T1 - 0.001)
            hot = 1;
        else
            hot = col(2, WORK_QUALITY) < col(1, WORK_QUALITY) ? 1 : 2;
        const double sign = col(hot, WORK_CURVE_ENTHALPY) < col(3 - hot, WORK_CURVE_ENTHALPY) ? -1.0 : 1.0;
        for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
            double& load = col(p, WORK_CURVE_ENTHALPY);
            if (!IS_GIVEN(load)) continue;
            col(p, WORK_HEAT_LOAD) = sign * load;
            load = sign * load / flow;
        }
        w.WORK_SET_HEADER(s, ITEM_HEAT_LOAD_FLOW) = MISSING_VALUE;
    }

    const double P = w.WORK_SET_HEADER(s, ITEM_PRESSURE);
    bool any = false, all_negative = true;
    for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
        const double rho = col(p, WORK_VAPOUR_DENSITY);
        if (!IS_GIVEN(rho)) continue;
        any = true;
        if (rho >= -0.001) all_negative = false;
    }
    if (!any || !all_negative || !IS_GIVEN(P)) return;
    for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
        const double T = col(p, WORK_VAPOUR_TEMPERATURE), z = -col(p, WORK_VAPOUR_DENSITY);
        double M = col(p, WORK_VAPOUR_MOL_WEIGHT);
        if (!IS_GIVEN(M)) M = w.WORK_SET_HEADER(s, WORK_ITEM_MOL_WEIGHT);
        if (!IS_GIVEN(T) || !IS_GIVEN(col(p, WORK_VAPOUR_DENSITY)) || !IS_GIVEN(M)) continue;
        col(p, WORK_VAPOUR_DENSITY) = P * M / (z * GAS_CONSTANT * T);
        col(p, WORK_COMPRESSIBILITY) = z;
    }
}

void add_entry(Core& c, int64_t severity, int64_t code, int64_t stream, int64_t level, double pressure,
               PACKAGE_STATUS& status, int64_t line = 0) {
    ADD_CHECK_MESSAGE(c, {.severity = severity, .code = code, .record = stream, .field = level, .case_index = line,
                          .values = {pressure}, .kinds = {code == ENTRY_INEXACT_ALIGNMENT ? UNIT_KIND_PRESSURE : 0}},
                      status);
}

// A set that gives its curve's enthalpies (line 322) but no curve temperature (line 321) at any
// point. The host holds one temperature list for a set's tables and its curve, so the case reads
// those enthalpies at a table's temperatures, and so must every road that reads the deck: the
// curve takes them here, before anything orders it. Only a one-phase set has a table whose
// temperatures are its curve's: a liquid set (no vapour densities) takes line 311's, a vapour set
// (no liquid densities, no second liquid) line 331's. A two-phase set's curve runs through the
// bubble and dew points, which no table lists; and enthalpies given at other points than the
// table's temperatures would be read at the wrong ones, or lose a value in silence: both are
// refused, as a set without line 321 is.
EnthalpyPairing pair_enthalpies_with_table_temperatures(PROPERTY_WORK_TABLES& w, int64_t s) {
    EnthalpyPairing r;
    int64_t liquid_densities = 0, vapour_densities = 0;
    double second_liquid = 0.0;
    for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
        if (IS_GIVEN(w.WORK_SET_POINTS(s, p, WORK_CURVE_TEMPERATURE))) return {};
        if (IS_GIVEN(w.WORK_SET_POINTS(s, p, WORK_CURVE_ENTHALPY))) ++r.enthalpies;
        if (IS_GIVEN(w.WORK_SET_POINTS(s, p, WORK_LIQUID_DENSITY))) ++liquid_densities;
        if (IS_GIVEN(w.WORK_SET_POINTS(s, p, WORK_VAPOUR_DENSITY))) ++vapour_densities;
        if (const double x = w.WORK_SET_POINTS(s, p, WORK_SECOND_LIQUID_FRACTION); IS_GIVEN(x))
            second_liquid = std::max(second_liquid, x);
    }
    if (r.enthalpies == 0) return {};
    int64_t column = 0;
    if (vapour_densities == 0 && liquid_densities > 0) {
        column = WORK_LIQUID_TEMPERATURE;
        r.line = 311;
    } else if (liquid_densities == 0 && vapour_densities > 0 && second_liquid < 1e-4) {
        column = WORK_VAPOUR_TEMPERATURE;
        r.line = 331;
    }
    bool same_points = column != 0;
    for (int64_t p = 1; p <= SET_TABLE_POINTS && column != 0; ++p) {
        const bool t = IS_GIVEN(w.WORK_SET_POINTS(s, p, column)) != 0;
        if (t) ++r.temperatures;
        if (t != (IS_GIVEN(w.WORK_SET_POINTS(s, p, WORK_CURVE_ENTHALPY)) != 0)) same_points = false;
    }
    if (!same_points) {
        r.refused = true;
        return r;
    }
    for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p)
        if (IS_GIVEN(w.WORK_SET_POINTS(s, p, column)))
            w.WORK_SET_POINTS(s, p, WORK_CURVE_TEMPERATURE) = w.WORK_SET_POINTS(s, p, column);
    return r;
}

}  // namespace

void RESET_PROPERTY_WORK_TABLES(Core& c) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    w.WORK_SET_COUNT = 0;
    w.WORK_SET_HEADER.fill(MISSING_VALUE);
    w.WORK_SET_POINTS.fill(MISSING_VALUE);
    w.WORK_SET_UNIT_SET.fill(0);
    w.WORK_STREAM_SETS.fill(0);
    w.reset_once = true;
}

void COPY_PROPERTY_EXCHANGE_TABLES(Core& c, int64_t code) {
    if (code != 1 && code != 2) return;
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    // An import copies in before any intake reset: it starts from the reset state.
    if (!w.reset_once) RESET_PROPERTY_WORK_TABLES(c);
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    copy_value(code, x.PROPERTY_SET_COUNT, w.WORK_SET_COUNT);
    const int64_t count = set_limit(w.WORK_SET_COUNT);
    for (int64_t s = 1; s <= count; ++s) {
        const bool points = x.SET_LINE_STYLE(s) == LINE_STYLE_POINTS;
        copy_value(code, x.SET_UNIT_SET(s), w.WORK_SET_UNIT_SET(s));
        for (int64_t i = 1; i <= 18; ++i)
            copy_value(code, c.PROPERTY_SET_RECORDS(item_field(i), item_row(i), s), w.WORK_SET_HEADER(s, i));
        record_stream(w, s);
        for (int64_t i = 1; i <= 6; ++i) copy_value(code, x.SET_LINE305(i, s), w.WORK_SET_HEADER(s, 18 + i));
        for (int64_t p = 1; p <= 2; ++p)
            copy_value(code, c.STREAM_PROPERTY_RECORDS(p, 6, s), w.WORK_SET_HEADER(s, 24 + p));
        for (int64_t rc = 10; rc <= STREAM_RECORD_COLUMNS; ++rc) {
            const int64_t m = RECORD_COLUMN_MAP(rc);
            if (m == 0) continue;
            // In the point layout the lines 310, 320 and 330 land in columns 10, 20 and 30 too,
            // where they are not a heat load, a line 320 or a second-liquid fraction.
            if (code == 1 && points && (rc == 10 || rc == 20 || rc == 30)) {
                for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) w.WORK_SET_POINTS(s, p, m) = MISSING_VALUE;
                continue;
            }
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p)
                copy_value(code, c.STREAM_PROPERTY_RECORDS(p, rc, s), w.WORK_SET_POINTS(s, p, m));
        }
        for (int64_t t = 1; t <= SET_RECORD_TABLES; ++t) {
            if (t >= 10 && t <= 12) continue;  // group 2 holds three tables
            const int64_t m = RECORD_COLUMN_MAP(table_record_column(t));
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p)
                copy_value(code, set_table_value(c, t, p, s), w.WORK_SET_POINTS(s, p, m));
        }
    }
}

void CONVERT_PROPERTY_TABLES(Core& c, int64_t code, int64_t default_unit_set, PACKAGE_STATUS& status) {
    if (code != 1 && code != 2) return;
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    // An import copies in before any intake reset: it starts from the reset state.
    if (!w.reset_once) RESET_PROPERTY_WORK_TABLES(c);
    const int64_t count = set_limit(w.WORK_SET_COUNT);
    const int64_t warnings_before = status.warnings;

    for (int64_t s = 1; s <= count; ++s) {
        int64_t& unit_set = w.WORK_SET_UNIT_SET(s);
        if (code == 1 && unit_set == UNIT_SET_PURE_SI) unit_set = default_unit_set;
        // A unit set no reader gives (only 0-6 exist) leaves the set as it is rather than
        // converting by a guess.
        if (unit_set < 0 || unit_set > 6) continue;
        if (code == 1) {
            convert_set(c, s, UNIT_SET_PURE_SI, unit_set);
        } else {
            convert_set(c, s, unit_set, UNIT_SET_PURE_SI);
            // The set's values are SI now; a set that kept its old unit-set code would be
            // converted a second time by every reader that trusts the code.
            unit_set = UNIT_SET_PURE_SI;
        }
    }

    int64_t handled = 0;
    for (int64_t s = 1; s <= count; ++s) {
        const int64_t st = nearest(w.WORK_SET_HEADER(s, ITEM_STREAM));
        if (st == handled) continue;
        handled = 0;
        const int64_t first = st >= 1 && st <= WORK_STREAMS && w.WORK_STREAM_SETS(1, st) > 0 ? w.WORK_STREAM_SETS(1, st) : s;
        const int64_t level = s - first + 1;
        const int64_t phase = nearest(w.WORK_SET_HEADER(s, ITEM_PHASE));
        const double pressure = w.WORK_SET_HEADER(s, ITEM_PRESSURE);
        const int64_t source = nearest(w.WORK_SET_HEADER(s, ITEM_DATA_SOURCE));
        const int64_t bank = nearest(w.WORK_SET_HEADER(s, 5));
        if (source == 3 && (bank == 1 || bank == 2)) {
            add_entry(c, CHECK_WARNING, ENTRY_BANK_SET, st, 0, 0.0, status);
            handled = st;
        } else if (source == 2 || source == 3) {
            add_entry(c, CHECK_WARNING, ENTRY_NOT_COMPLETED, st, 0, 0.0, status);
            handled = st;
        } else {
            if (code == 2) {
                const EnthalpyPairing pairing = pair_enthalpies_with_table_temperatures(w, s);
                if (pairing.refused)
                    // The counts name what would have been paired: a two-phase set has no table to
                    // take (0 temperatures).
                    ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = ENTRY_ENTHALPIES_NOT_PAIRED, .record = st,
                                          .field = level, .case_index = pairing.enthalpies,
                                          .label_slot = pairing.temperatures}, status);
                else if (pairing.line != 0)
                    add_entry(c, CHECK_WARNING, ENTRY_ENTHALPIES_PAIRED, st, level, 0.0, status, pairing.line);
            }
            if (complete_set(c, s, phase))
                add_entry(c, CHECK_WARNING, ENTRY_INEXACT_ALIGNMENT, st, level, pressure, status);
            if (source == 8) add_entry(c, CHECK_NOTE, ENTRY_SOURCE_8, st, 0, 0.0, status);
        }
    }
    if (status.warnings == warnings_before) add_entry(c, CHECK_NOTE, ENTRY_NO_WARNING, 0, 0, 0.0, status);

    for (int64_t s = 1; s <= count; ++s) finish_heat_loads_and_densities(c, s);
}

void PLACE_COLUMN_AT_CURVE_POINTS(Core& c, int64_t m, const FArray<int64_t, 24>& map1,
                                  const FArray<int64_t, 24>& map2, int64_t s, int64_t n) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    FArray<double, SET_TABLE_POINTS> column = marked_records<FArray<double, SET_TABLE_POINTS>>();
    for (int64_t i = 1; i <= std::min<int64_t>(n, SET_TABLE_POINTS); ++i) {
        const int64_t j = map1(i), k = map2(i);
        if (j == 0) continue;
        column(i) = w.WORK_SET_POINTS(s, j, m);
        if (k != 0 && k != j) INTERPOLATE_AT_CURVE_TEMPERATURE(c, i, m, j, k, s, column(i));
    }
    for (int64_t i = 1; i <= SET_TABLE_POINTS; ++i) w.WORK_SET_POINTS(s, i, m) = column(i);
}

void INTERPOLATE_AT_CURVE_TEMPERATURE(Core& c, int64_t place, int64_t m, int64_t j, int64_t k, int64_t s,
                                      double& result) {
    const PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    const int64_t key = m <= 10 ? WORK_LIQUID_TEMPERATURE : (m <= 30 ? WORK_VAPOUR_TEMPERATURE : 31);
    const double y1 = w.WORK_SET_POINTS(s, j, m), y2 = w.WORK_SET_POINTS(s, k, m);
    const double x1 = w.WORK_SET_POINTS(s, j, key), x2 = w.WORK_SET_POINTS(s, k, key);
    const double T = w.WORK_SET_POINTS(s, place, WORK_CURVE_TEMPERATURE);
    // A missing value or temperature at either point would be blended with the marker into a
    // small number that reads as given: the place keeps the nearest point's value instead.
    if (!IS_GIVEN(y1) || !IS_GIVEN(y2) || !IS_GIVEN(x1) || !IS_GIVEN(x2) || !IS_GIVEN(T) || x1 == x2) return;
    const double t = (T - x1) / (x2 - x1);
    double r = 0.0;
    if (m == WORK_VAPOUR_DENSITY) {
        if (y1 == 0.0 || y2 == 0.0) return;
        r = 1.0 / (1.0 / y1 + t * (1.0 / y2 - 1.0 / y1));
    } else {
        r = y1 + t * (y2 - y1);
    }
    // Hold an extrapolation near the two values. The band is meant for positive properties; a
    // negative pair (compressibility factors given as -z) would be pulled towards zero by it.
    const double lo = 0.8 * std::min(y1, y2), hi = 1.2 * std::max(y1, y2);
    if (std::min(y1, y2) > 0.0) {
        if (r < lo) r = std::max(lo - 0.2 * (lo - r), 0.25 * lo);
        if (r > hi) r = hi + 0.2 * (r - hi);
    }
    result = r;
}

double GET_SET_HEADER_VALUE(Core& c, int64_t item, int64_t stream, int64_t k) {
    const PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    if (item < 0 || item > WORK_HEADER_ITEMS) return MISSING_VALUE;
    int64_t found = 0;
    for (int64_t s = 1; s <= set_limit(w.WORK_SET_COUNT); ++s) {
        if (nearest(w.WORK_SET_HEADER(s, ITEM_STREAM)) != stream) continue;
        if (++found == k) return item == 0 ? static_cast<double>(s) : w.WORK_SET_HEADER(s, item);
    }
    return MISSING_VALUE;
}

void SWAP_SET_STREAM_NUMBERS(Core& c, int64_t a, int64_t b) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    for (int64_t s = 1; s <= MAX_PROPERTY_SETS; ++s) {
        const int64_t st = nearest(w.WORK_SET_HEADER(s, ITEM_STREAM));
        if (st == a)
            w.WORK_SET_HEADER(s, ITEM_STREAM) = static_cast<double>(b);
        else if (st == b)
            w.WORK_SET_HEADER(s, ITEM_STREAM) = static_cast<double>(a);
    }
}

void MAP_SET_STREAM_NUMBERS(Core& c, const FArray<int64_t, WORK_STREAMS>& map) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    for (int64_t s = 1; s <= MAX_PROPERTY_SETS; ++s) {
        const int64_t st = nearest(w.WORK_SET_HEADER(s, ITEM_STREAM));
        if (st >= 1 && st <= WORK_STREAMS && map(st) != 0) w.WORK_SET_HEADER(s, ITEM_STREAM) = static_cast<double>(map(st));
    }
}

void COMPACT_SET_STREAM_NUMBERS(Core& c) {
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    FArray<double, WORK_STREAMS> rank{};
    int64_t n = 0, previous = 0;
    for (int64_t s = 1; s <= MAX_PROPERTY_SETS; ++s) {
        const int64_t st = nearest(w.WORK_SET_HEADER(s, ITEM_STREAM));
        if (st >= 1 && st != previous && st <= WORK_STREAMS && n < WORK_STREAMS) rank(st) = static_cast<double>(++n);
        previous = st;
    }
    if (n < 1) return;
    FArray<int64_t, WORK_STREAMS> position{};
    int64_t moved = 0;
    SORT_WITH_INDEX(rank.flat(), 1, 1, n, position.flat(), moved);
    if (moved == 0) return;

    // The unit set travels with its data set, and the stream index is rebuilt for the new places.
    const auto saved = std::make_unique<PROPERTY_WORK_TABLES>(w);
    const PROPERTY_WORK_TABLES& old = *saved;
    int64_t place = 0;
    for (int64_t st = 1; st <= n; ++st)
        for (int64_t s = 1; s <= MAX_PROPERTY_SETS; ++s) {
            if (nearest(old.WORK_SET_HEADER(s, ITEM_STREAM)) != st) continue;
            ++place;
            for (int64_t i = 1; i <= WORK_HEADER_ITEMS; ++i) w.WORK_SET_HEADER(place, i) = old.WORK_SET_HEADER(s, i);
            for (int64_t m = 1; m <= WORK_COLUMNS; ++m)
                for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p)
                    w.WORK_SET_POINTS(place, p, m) = old.WORK_SET_POINTS(s, p, m);
            w.WORK_SET_UNIT_SET(place) = old.WORK_SET_UNIT_SET(s);
        }
    for (int64_t s = place + 1; s <= MAX_PROPERTY_SETS; ++s) {
        for (int64_t i = 1; i <= WORK_HEADER_ITEMS; ++i) w.WORK_SET_HEADER(s, i) = MISSING_VALUE;
        for (int64_t m = 1; m <= WORK_COLUMNS; ++m)
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) w.WORK_SET_POINTS(s, p, m) = MISSING_VALUE;
        w.WORK_SET_UNIT_SET(s) = 0;
    }
    w.WORK_SET_COUNT = place;
    w.WORK_STREAM_SETS.fill(0);
    for (int64_t s = 1; s <= place; ++s) record_stream(w, s);
}

void RENUMBER_PROPERTY_STREAMS(Core& c) {
    FArray<int64_t, WORK_STREAMS> map{};
    map(1) = 2;
    map(2) = 1;
    MAP_SET_STREAM_NUMBERS(c, map);
    COMPACT_SET_STREAM_NUMBERS(c);
}

int64_t GET_PROPERTY_TABLE_CODE(int64_t list, int64_t n) {
    if (n < 1) return -9;
    if (list == 1 && n <= 40) return CODE_LIST_1(n);
    if (list == 2 && n <= 26) return CODE_LIST_2(n);
    if (list == 3 && n <= 6) return CODE_LIST_3(n);
    return -9;
}

// The records' rows are cleared first, as the tables a set has no line for hold no value.
void SET_POINT_LAYOUT_SETS_TO_TABLES(Core& c) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const int64_t sets = std::clamp<int64_t>(x.PROPERTY_SET_COUNT, 0, MAX_PROPERTY_SETS);
    for (int64_t s = 1; s <= sets; ++s) {
        if (x.SET_LINE_STYLE(s) != LINE_STYLE_POINTS) continue;
        for (int64_t row = set_table_row(1); row < set_table_row(SET_RECORD_TABLES + 1); ++row)
            for (int64_t field = 1; field <= RECORD_FIELDS; ++field) c.PROPERTY_SET_RECORDS(field, row, s) = MISSING_VALUE;
        x.SET_LINE_STYLE(s) = LINE_STYLE_TABLES;
    }
}

}  // namespace wymo
