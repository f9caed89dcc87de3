#include "core/properties/intake/stream_input_gathering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/deck/deck_format.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_range_check.h"
#include "core/properties/records/property_work_tables.h"
#include "core/properties/state/component_services.h"
#include "core/run/message_blocks.h"
#include "data/stream_data_labels.h"

namespace wymo {

namespace {

constexpr int64_t ENTRY_NO_PROPERTY_DATA = 801;  // reaches the host as P10, no data for the stream
constexpr int64_t MAX_COMPONENT_STREAMS = 2;     // slots of CHECKED_COMPONENT_CONSTANTS
constexpr int64_t PACKAGE_HEAT_LOADS = 5;        // heat loads with a required flow
constexpr int64_t PACKAGE_TABLES = 0;
constexpr int64_t SOURCE_COMPONENTS = 3;
constexpr double PRESENT_FRACTION = 1.0e-10;

constexpr int64_t KIND_NONE = 0;
constexpr int64_t KIND_TEMPERATURE = 1;
constexpr int64_t KIND_PRESSURE = 8;
constexpr int64_t KIND_MASS_FLOW = 11;

// One range check of a table: the item, its mode and unit kind, and the limits in SI.
struct ItemCheck {
    int64_t line, item, mode, kind;
    double permitted_min, expected_min, expected_max, permitted_max;
};

// The stream-wide items of the stream's first data set, in the order they are checked; what
// each result does to the streams is in gather_stream_items.
enum StreamItem { VLE_COMPONENTS, PHASE, DATA_SOURCE, OUTPUT_CODE, PRESSURE_DEPENDENCE, PROPERTY_PACKAGE,
                  HEAT_LOAD_FLOW, MOL_WEIGHT, COMPOSITION_BASIS, COMPONENT_RECORDS };
constexpr ItemCheck STREAM_ITEM_CHECKS[] = {
    {302, 2, -3, KIND_NONE, 0, 0, 20, 20},                   // number of VLE components
    {302, 3, -3, KIND_NONE, 0, 0, 2, 2},                     // phase indicator
    {302, 4, -3, KIND_NONE, 1, 1, 9, 9},                     // data source
    {302, 6, -1, KIND_NONE, 0, 0, 1111, 1111},               // output code
    {304, 2, -3, KIND_NONE, 0, 1, 2, 2},                     // pressure dependence flag
    {304, 3, -3, KIND_NONE, 0, 0, 7, 7},                     // property package
    {303, 2, 2, KIND_MASS_FLOW, 1.0e-4, 0.1, 1.0e6, 1.0e10},  // flow of the heat loads (package 0: mode -2)
    {303, 3, -2, KIND_NONE, 2, 2, 1000, 5000},               // molecular weight
    {304, 5, -3, KIND_NONE, 0, 1, 3, 3},                     // mass or mole composition
    {304, 6, -3, KIND_NONE, 0, 0, 50, 50},                   // number of component records
};
static_assert(STREAM_ITEM_CHECKS[HEAT_LOAD_FLOW].kind == KIND_MASS_FLOW);

// The constants of a present component (all mode -3); k 1-6 are line 350 items, 7-12 line 351
// items of the component's six. Constants 5 and 11 have limits relative to the component's
// molecular weight M (M / divisor) and are checked only when M is given; 2, 7 and 12 are not
// checked here.
struct ConstantCheck {
    int64_t k, kind;
    double permitted_min, expected_min, expected_max, permitted_max;
    bool per_mol_weight;  // the limits are divisors of M
};
constexpr ConstantCheck CONSTANT_CHECKS[] = {
    {1, KIND_NONE, 1, 1, 10000, 10000, false},                    // component identifier
    {3, KIND_TEMPERATURE, 5, 5, 1000, 100000, false},              // critical temperature, K
    {4, KIND_PRESSURE, 1.5e5, 1.0e6, 3.0e7, 1.0e9, false},         // critical pressure, Pa
    {5, KIND_NONE, 10000, 500, 150, 10, true},                     // M / 10000 ... M / 10
    {6, KIND_NONE, 0.1, 2, 300, 10000, false},                     // diffusion parameter
    {8, KIND_NONE, -5, -0.5, 2, 5, false},                         // acentric factor
    {9, KIND_NONE, 0, 0, 5, 100, false},                           // dipole moment
    {10, KIND_TEMPERATURE, 3, 3, 773, 2500, false},                // normal boiling point, K
    {11, KIND_NONE, 10000, 2000, 50, 10, true},                    // liquid molar volume, M / 10000 ... M / 10
};
constexpr int64_t COUNTED_CONSTANTS[] = {3, 4, 8, 9, 10, 11};

double& record_item(Core& c, int64_t line, int64_t item, int64_t s) {
    return c.STREAM_PROPERTY_RECORDS(item, line - 300, s);
}

RangeLabel range_label(int64_t stream, int64_t line, int64_t position) {
    FixedText<25> label;
    GET_STREAM_DATA_LABEL(stream, line, position, label);
    return RangeLabel(label.view());
}

// One range check of the gathering; the SI and integer results go where the caller points them.
struct Checker {
    Core& c;
    PROPERTY_REPORT_CONTEXT& context;
    PACKAGE_STATUS& status;
    int64_t stream;
    int64_t level;  // the set count: the stream's data set being checked, 0 for stream-wide items

    void check(const ItemCheck& k, int64_t mode, int64_t item, double& value, const RangeLabel& label, double& si,
               int64_t& integer) {
        CHECK_INPUT_RANGE(c, context, mode, k.kind, stream, level, k.line, item, value, si, integer, label,
                          k.permitted_min, k.expected_min, k.expected_max, k.permitted_max, status);
    }
};

// Step 1: the 49-column records of the data sets and the sets of each stream.
void rebuild_set_records(Core& c) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    g.INPUT_STREAM_COUNT = 0;
    int64_t previous = 0;
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) {
        for (int64_t line = 302; line <= 305; ++line)
            for (int64_t item = 1; item <= 6; ++item)
                record_item(c, line, item, s) = w.WORK_SET_HEADER(s, (line - 302) * 6 + item);
        const double stream_number = record_item(c, 302, 1, s);
        if (!IS_GIVEN(stream_number)) continue;
        for (int64_t column = 10; column <= STREAM_RECORD_COLUMNS; ++column) {
            const int64_t m = RECORD_COLUMN_MAP(column);
            if (m == 0) continue;
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) c.STREAM_PROPERTY_RECORDS(p, column, s) = w.WORK_SET_POINTS(s, p, m);
        }
        // A stream's data sets are expected to follow each other; a set whose stream number lies
        // outside 1-20 belongs to no stream.
        const int64_t n = deck_integer_part(stream_number);
        if (n >= 1 && n <= PACKAGE_STREAMS) {
            if (n != previous) g.INPUT_FIRST_SET(n) = s;
            g.INPUT_LAST_SET(n) = s;
            g.INPUT_STREAM_COUNT = std::max(g.INPUT_STREAM_COUNT, n);
            previous = n;
        }
        g.INPUT_SET_SLOT(s) = s;
    }
}

// Step 2.3: the stream number and pressure of each of the stream's data sets. A stream without
// data sets visits data set 1.
void check_set_pressures(Core& c, PROPERTY_REPORT_CONTEXT& context, const FArray<int64_t, PACKAGE_DATA_SETS>& units,
                         double exchanger_pressure, const FArray<RangeLabel, 18>& labels, int64_t i,
                         PACKAGE_STATUS& status) {
    constexpr ItemCheck STREAM_NUMBER{302, 1, 3, KIND_NONE, 1, 1, 20, 20};
    constexpr ItemCheck SET_PRESSURE{303, 1, 3, KIND_PRESSURE, 0.1, 100, 1.5e7, 1.0e8};
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    Checker k{c, context, status, i, 0};
    for (int64_t s = g.INPUT_FIRST_SET(i); s <= std::max<int64_t>(g.INPUT_LAST_SET(i), 1); ++s) {
        if (s == 0) continue;
        ++k.level;
        context.unit_set = units(s);
        double discarded = 0;
        int64_t discarded_integer = 0;
        k.check(STREAM_NUMBER, STREAM_NUMBER.mode, 1, record_item(c, 302, 1, s), labels(1), discarded, discarded_integer);
        // The first set without a pressure of its own takes the exchanger pressure, silently.
        int64_t mode = SET_PRESSURE.mode;
        if (k.level == 1) {
            g.INPUT_SET_PRESSURE(s) = exchanger_pressure;
            mode = -2;
        }
        k.check(SET_PRESSURE, mode, 1, record_item(c, 303, 1, s), labels(7), g.INPUT_SET_PRESSURE(s), discarded_integer);
        for (int64_t p = 1; p <= 2; ++p)
            if (IS_GIVEN(record_item(c, 318, p, s)) || IS_GIVEN(record_item(c, 319, p, s)))
                g.NON_NEWTONIAN_GIVEN(i) = 1;
    }
}

// Step 2.5: two neighbouring levels closer than 0.01 % are an error, each such pair.
void check_level_spacing(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t i, PACKAGE_STATUS& status) {
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    for (int64_t s = g.INPUT_FIRST_SET(i); s < g.INPUT_LAST_SET(i); ++s) {
        const double P = g.INPUT_SET_PRESSURE(s);
        if (std::abs(g.INPUT_SET_PRESSURE(s + 1) - P) < 1.0e-4 * P)
            PROPERTY_MESSAGE(c, context, PROPERTY_ERROR, 53, i, 0.0, "     ", 0, {}, {}, status);
    }
}

// An exchanger pressure more than 20 % beyond the stream's levels: warning P54 with the pressure
// dependence, which selects the line of advice (1 check the input, 2 extrapolation errors).
void check_exchanger_pressure(Core& c, PROPERTY_REPORT_CONTEXT& context, double E, int64_t i, PACKAGE_STATUS& status) {
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const double Pf = g.INPUT_SET_PRESSURE(g.INPUT_FIRST_SET(i)), Pl = g.INPUT_SET_PRESSURE(g.INPUT_LAST_SET(i));
    const int64_t dependence[] = {3 - g.INPUT_LEVEL_MODE(i)};
    if (E > 1.2 * std::max(Pf, Pl)) {
        const double RV[] = {std::max(Pf, Pl), E};
        PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, 54, i, 0.0, "     ", 0, dependence, RV, status);
    } else if (E < 0.8 * std::min(Pf, Pl)) {
        const double RV[] = {std::min(Pf, Pl), E};
        PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, 54, i, 0.0, "     ", 0, dependence, RV, status);
    }
}

// Step 2.6: the stream-wide items of the first data set f.
void check_stream_items(Core& c, PROPERTY_REPORT_CONTEXT& context, const FArray<RangeLabel, 18>& labels, int64_t i,
                        PACKAGE_STATUS& status) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t f = g.INPUT_FIRST_SET(i), l = g.INPUT_LAST_SET(i);
    Checker k{c, context, status, i, 0};
    double si = 0;
    int64_t integer = 0;
    const auto run = [&](StreamItem which, int64_t mode, double& si_out, int64_t& integer_out) {
        const ItemCheck& ic = STREAM_ITEM_CHECKS[which];
        k.check(ic, mode, ic.item, record_item(c, ic.line, ic.item, f), labels((ic.line - 302) * 6 + ic.item), si_out,
                integer_out);
    };
    const auto mode_of = [](StreamItem which) { return STREAM_ITEM_CHECKS[which].mode; };

    run(VLE_COMPONENTS, mode_of(VLE_COMPONENTS), si, g.INPUT_VLE_COMPONENT_COUNT(i));
    run(PHASE, mode_of(PHASE), si, g.INPUT_SET_PHASE(f));
    for (int64_t s = f + 1; s <= l; ++s) g.INPUT_SET_PHASE(s) = g.INPUT_SET_PHASE(f);

    int64_t source = 0;
    run(DATA_SOURCE, mode_of(DATA_SOURCE), si, source);
    g.INPUT_SOURCE_KIND(i) = source == SOURCE_COMPONENTS ? SOURCE_COMPONENTS : 1;
    if (g.INPUT_SOURCE_KIND(i) == 1) g.INPUT_VLE_COMPONENT_COUNT(i) = 0;
    g.INPUT_OUTPUT_CODE(i) = 1100;
    run(OUTPUT_CODE, mode_of(OUTPUT_CODE), si, g.INPUT_OUTPUT_CODE(i));

    g.INPUT_LEVEL_MODE(i) = f == l ? 2 : 1;
    int64_t dependence = 0;
    run(PRESSURE_DEPENDENCE, mode_of(PRESSURE_DEPENDENCE), si, dependence);
    if (dependence != 0) g.INPUT_LEVEL_MODE(i) = 3 - dependence;

    run(PROPERTY_PACKAGE, mode_of(PROPERTY_PACKAGE), si, g.INPUT_PROPERTY_PACKAGE(i));
    const int64_t package = g.INPUT_PROPERTY_PACKAGE(i);
    if (package == PACKAGE_HEAT_LOADS) {
        run(HEAT_LOAD_FLOW, mode_of(HEAT_LOAD_FLOW), g.INPUT_HEAT_LOAD_FLOW(i), integer);
        g.INPUT_HEAT_LOAD_MODE(i) = 1;
    } else if (package == PACKAGE_TABLES) {
        run(HEAT_LOAD_FLOW, -mode_of(HEAT_LOAD_FLOW), g.INPUT_HEAT_LOAD_FLOW(i), integer);
        if (range_value_kept(status.last_result)) g.INPUT_HEAT_LOAD_MODE(i) = 2;
    }
    run(MOL_WEIGHT, mode_of(MOL_WEIGHT), g.INPUT_MOL_WEIGHT(i), integer);
    if (package != PACKAGE_HEAT_LOADS) {
        run(COMPOSITION_BASIS, mode_of(COMPOSITION_BASIS), si, g.INPUT_COMPOSITION_BASIS(i));
        run(COMPONENT_RECORDS, mode_of(COMPONENT_RECORDS), si, g.INPUT_COMPONENT_COUNT(i));
    }
}

// Step 2.7, first pass: presence and molecular weight of each component record, and the
// normalised fractions.
void check_component_fractions(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t i, int64_t m, PACKAGE_STATUS& status) {
    constexpr ItemCheck FRACTION{351, 1, -2, KIND_NONE, 0, 0, 1.0e6, 1.0e10};
    constexpr ItemCheck MOL_WEIGHT_CHECK{350, 2, -3, KIND_NONE, 1.9, 1.9, 500, 10000};
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t f = g.INPUT_FIRST_SET(i);
    Checker k{c, context, status, i, 0};
    std::vector<double> fraction(static_cast<std::size_t>(m), m == 1 ? 1.0 : 0.0);
    int64_t integer = 0;
    for (int64_t comp = 1; comp <= m; ++comp) {
        double& x = fraction[static_cast<std::size_t>(comp - 1)];
        const int64_t base = 6 * (comp - 1);
        k.check(FRACTION, FRACTION.mode, base + 1, c.COMPONENT_CONSTANT_RECORDS(CONSTANT_COMPOSITION, comp, f),
                range_label(i, 351, base + 1), x, integer);
        k.check(MOL_WEIGHT_CHECK, MOL_WEIGHT_CHECK.mode, base + 2, c.COMPONENT_CONSTANT_RECORDS(CONSTANT_MOL_WEIGHT, comp, f),
                range_label(i, 350, base + 2), g.STREAM_COMPONENT_MOL_WEIGHTS(comp, i), integer);
        if (range_value_kept(status.last_result)) g.COMPONENT_CONSTANT_COUNTS(CONSTANT_MOL_WEIGHT, i) += 1;
        if (x > PRESENT_FRACTION) {
            g.INPUT_COMPONENT_PRESENT(comp, i) = 1;
            g.COMPONENT_CONSTANT_COUNTS(CONSTANT_COMPOSITION, i) += 1;
        } else {
            g.INPUT_COMPONENT_PRESENT(comp, i) = 2;
        }
    }
    const int64_t basis = g.INPUT_COMPOSITION_BASIS(i) == 3 ? 2 : g.INPUT_COMPOSITION_BASIS(i);
    int64_t flag = 0;
    NORMALISE_FRACTIONS(basis, m, ArrayRef<const double>(fraction.data(), 1, m), g.STREAM_COMPONENT_MOL_WEIGHTS.at(1, i),
                        g.STREAM_COMPONENT_MASS_FRACTIONS.at(1, i), g.STREAM_COMPONENT_FRACTIONS.at(1, i), flag);
    g.COMPONENT_MOL_WEIGHTS_KNOWN(i) = flag == 0 ? 1 : 0;
}

// Step 2.7, second pass: the constants of the present components into the stream's slot.
void check_component_constants(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t i, int64_t m, int64_t slot,
                               PACKAGE_STATUS& status) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t f = g.INPUT_FIRST_SET(i);
    Checker k{c, context, status, i, 0};
    int64_t integer = 0;
    for (int64_t comp = 1; comp <= m; ++comp) {
        if (g.INPUT_COMPONENT_PRESENT(comp, i) != 1) continue;
        // The unchecked constants (2, 7, 12) keep their given values beside the checked ones.
        double given[COMPONENT_CONSTANT_WORDS + 1];
        for (int64_t w = 1; w <= COMPONENT_CONSTANT_WORDS; ++w)
            given[w] = g.CHECKED_COMPONENT_CONSTANTS(w, comp, slot) = c.COMPONENT_CONSTANT_RECORDS(w, comp, f);
        if (std::round(given[CONSTANT_DIPOLE_MOMENT]) == static_cast<double>(MISSING_INTEGER))
            given[CONSTANT_DIPOLE_MOMENT] = MISSING_VALUE;
        const double M = g.STREAM_COMPONENT_MOL_WEIGHTS(comp, i);
        for (const ConstantCheck& cc : CONSTANT_CHECKS) {
            if (cc.per_mol_weight && !IS_GIVEN(M)) continue;
            const int64_t line = cc.k <= 6 ? 350 : 351;
            const int64_t item = 6 * (comp - 1) + (cc.k - 1) % 6 + 1;
            ItemCheck ic{line, item, -3, cc.kind, cc.permitted_min, cc.expected_min, cc.expected_max, cc.permitted_max};
            if (cc.per_mol_weight) {
                ic.permitted_min = M / cc.permitted_min;
                ic.expected_min = M / cc.expected_min;
                ic.expected_max = M / cc.expected_max;
                ic.permitted_max = M / cc.permitted_max;
            }
            k.check(ic, ic.mode, item, given[cc.k], range_label(i, line, item), g.CHECKED_COMPONENT_CONSTANTS(cc.k, comp, slot),
                    integer);
        }
        for (int64_t w : COUNTED_CONSTANTS)
            if (IS_GIVEN(g.CHECKED_COMPONENT_CONSTANTS(w, comp, slot))) g.COMPONENT_CONSTANT_COUNTS(w, i) += 1;
        for (int64_t phase = 1; phase <= PHASE_FRACTIONS; ++phase)
            if (c.SET_PHASE_COMPOSITIONS(phase, comp, 1, f) > PRESENT_FRACTION) g.PHASE_COMPOSITIONS_GIVEN(i) = 1;
    }
}

}  // namespace

void ANY_PROPERTY_COLUMN_SET(const Core& c, int64_t stream, int64_t kind, int64_t& found) {
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    found = 0;
    const int64_t first = g.INPUT_FIRST_SET(stream), last = g.INPUT_LAST_SET(stream);
    if (first == 0 || last < first) return;
    const int64_t first_line = kind == COLUMNS_PHASE_ENTHALPIES ? 324 : 327;
    const int64_t last_line = kind == COLUMNS_LIQUID_MOL_WEIGHT ? 327 : first_line + 2;
    for (int64_t s = first; s <= last; ++s)
        for (int64_t line = first_line; line <= last_line; ++line)
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p)
                if (IS_GIVEN(c.STREAM_PROPERTY_RECORDS(p, line - 300, s))) {
                    found = 1;
                    return;
                }
}

void GATHER_STREAM_PROPERTY_INPUT(Core& c, PROPERTY_REPORT_CONTEXT& context,
                                  const FArray<int64_t, PACKAGE_DATA_SETS>& unit_codes,
                                  const FArray<double, PACKAGE_STREAMS>& stream_pressures, PACKAGE_STATUS& status) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    rebuild_set_records(c);

    int64_t component_streams = 0;
    for (int64_t i = 1; i <= std::max<int64_t>(g.INPUT_STREAM_COUNT, 1); ++i) {
        FArray<RangeLabel, 18> labels;
        for (int64_t k = 1; k <= 18; ++k) labels(k) = range_label(i, 302 + (k - 1) / 6, (k - 1) % 6 + 1);

        ANY_PROPERTY_COLUMN_SET(c, i, COLUMNS_PHASE_ENTHALPIES, g.PHASE_ENTHALPY_GIVEN(i));
        ANY_PROPERTY_COLUMN_SET(c, i, COLUMNS_PHASE_MOL_WEIGHTS, g.PHASE_MOL_WEIGHT_GIVEN(i));
        if (g.PHASE_MOL_WEIGHT_GIVEN(i) == 1) {
            int64_t liquid = 0;
            ANY_PROPERTY_COLUMN_SET(c, i, COLUMNS_LIQUID_MOL_WEIGHT, liquid);
            if (liquid == 0) g.PHASE_MOL_WEIGHT_GIVEN(i) = 2;
        }

        check_set_pressures(c, context, unit_codes, stream_pressures(i), labels, i, status);
        const int64_t f = g.INPUT_FIRST_SET(i);
        if (f == 0 || g.INPUT_LAST_SET(i) == 0) {
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = ENTRY_NO_PROPERTY_DATA, .record = i, .field = 2},
                              status);
            continue;
        }
        check_level_spacing(c, context, i, status);
        if (g.INPUT_SET_SLOT(f) == 0) continue;
        context.unit_set = unit_codes(f);
        check_stream_items(c, context, labels, i, status);
        check_exchanger_pressure(c, context, stream_pressures(i), i, status);

        const int64_t m = g.INPUT_COMPONENT_COUNT(i);
        if (g.INPUT_PROPERTY_PACKAGE(i) == PACKAGE_HEAT_LOADS || m < 1) continue;
        check_component_fractions(c, context, i, std::min<int64_t>(m, PACKAGE_RECORD_COMPONENTS), status);
        if (++component_streams > MAX_COMPONENT_STREAMS) {
            // No slot is left for this stream's constants. A run uses at most two streams, so
            // the deck is not failed over it, but the user is told.
            const int64_t slots[] = {MAX_COMPONENT_STREAMS};
            PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, 8, i, 0.0, "     ", 0, slots, {}, status);
            continue;
        }
        check_component_constants(c, context, i, std::min<int64_t>(m, PACKAGE_RECORD_COMPONENTS), component_streams,
                                  status);
    }
}

}  // namespace wymo
