#include "core/properties/records/stream_table_reset.h"

#include <algorithm>

#include "core/base/missing.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/blocks/stream_curve_blocks.h"
#include "core/run/held_value_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

// The stream words that the direct intake fills anew.
void reset_streams(Core& c) {
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.STREAM_FIRST_COMPONENT.fill(0);
    d.STREAM_LAST_COMPONENT.fill(0);
    d.STREAM_ALL_NEL40.fill(1);
    d.STREAM_ALL_PPDS.fill(1);
    d.STREAM_MASS_COMPOSITION.fill(0.0);
    d.STREAM_COMPOSITION.fill(0.0);
    d.STREAM_COMPONENT_NUMBER.fill(0);
    d.STREAM_COMPONENT_SLOT.fill(0);
    c.STREAM_SET_INDEX.STREAM_INDEX_RECORD.fill(0);

    STREAM_LINKS& l = c.STREAM_LINKS;
    l.LINK_VALUES.fill(M);
    l.LINK_RECORD_VALUES.fill(M);
    l.LINK_TEMPERATURE.fill(M);
    l.LINKED_STREAM.fill(0);
    l.LINK_SPARE.fill(0);
    l.STREAM_KIND_CODE.fill(0);

    PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    p.CLAPEYRON_PSEUDO_COMPONENTS.fill(0);
    p.CLAPEYRON_INCONDENSABLE_FLAGS.fill(0);
    p.CLAPEYRON_REFERENCE.fill(M);
    p.CLAPEYRON_MIXTURE_INDEX = 0;

    DATA_SET_CURVES& k = c.DATA_SET_CURVES;
    k.LIQUID_LOOKUP_RANGE.fill(M);
    k.VAPOUR_LOOKUP_RANGE.fill(M);
    k.PACKAGE_MIXING_CODE = 0;
    k.LIQUID_LOOKUP_COUNT.fill(0);
    k.VAPOUR_LOOKUP_COUNT.fill(0);
}

void reset_components(Core& c) {
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.COMPONENT_DATA_SOURCE.fill(1);
    d.COMPONENT_BANK_CODE.fill(0);
    d.COMPONENT_PHASE_CODE.fill(2);
    d.COMPONENT_SOURCE_NEGATIVE.fill(0);
    d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS.fill(M);
    PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    p.COMPONENT_LIQUID_POINT_COUNT.fill(0);
    p.COMPONENT_GAS_POINT_COUNT.fill(0);
    p.COMPONENT_POINTS_FROM_BANK.fill(0);
    p.BINARY_COEFFICIENTS.fill(0.0);
}

void reset_sets(Core& c) {
    DATA_SET_CURVES& k = c.DATA_SET_CURVES;
    k.SET_PRESSURE.fill(100000.0);
    k.SET_THX_CURVE.fill(M);
    k.SET_LIQUID_TABLE.fill(M);
    k.SET_VAPOUR_TABLE.fill(M);
    k.SET_PAIR_TABLE.fill(M);
    k.SET_BOUNDARY_SLOPE.fill(M);
    k.SET_BOUNDARY_FACTOR.fill(M);

    LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    t.LEVEL_PRESSURE.fill(M);
    t.LEVEL_TEMPERATURE.fill(M);
    t.LEVEL_LIQUID_ENTHALPY.fill(M);
    t.LEVEL_VAPOUR_ENTHALPY.fill(M);
    t.LEVEL_VAPOUR_FRACTION.fill(M);
    t.LEVEL_LIQUID_MOL_WEIGHT.fill(M);
    t.LEVEL_VAPOUR_MOL_WEIGHT.fill(M);
    t.LEVEL_SPARE_VALUES.fill(M);
    t.LEVEL_LIQUID_COMPOSITION.fill(M);
    t.LEVEL_VAPOUR_COMPOSITION.fill(M);
    t.LEVEL_COMPONENT_DATA.fill(M);
    t.LEVEL_BUBBLE_INDEX.fill(0);
    t.LEVEL_DEW_INDEX.fill(0);
    t.LEVEL_POINT_COUNT.fill(0);
    t.LEVEL_BUBBLE_ADDED.fill(0);
    t.LEVEL_DEW_ADDED.fill(0);
    t.LEVEL_COMPOSITION_BASIS.fill(0);
    t.LEVEL_HAS_PHASE_ENTHALPIES.fill(0);
    t.LEVEL_HAS_PHASE_MOL_WEIGHTS.fill(0);
    t.LEVEL_HAS_COMPONENTS.fill(0);
    t.LEVEL_HAS_COMPOSITIONS.fill(0);
    t.LEVEL_COMPONENT_COUNT.fill(0);
    t.LEVEL_LATENT_HEAT.fill(M);
    t.LEVEL_DERIVATIVES.fill(M);

    SECOND_LIQUID_TABLES& q = c.SECOND_LIQUID_TABLES;
    q.SET_SECOND_LIQUID_TABLE.fill(M);
    q.SET_NON_NEWTONIAN_TABLE.fill(M);
    q.CURVE_SECOND_LIQUID_FRACTION.fill(M);
    q.SECOND_LIQUID_SPARE.fill(M);
    q.CURVE_SECOND_LIQUID_ENTHALPY.fill(M);
    q.CURVE_SECOND_LIQUID_MOL_WEIGHT.fill(M);
    q.SET_SECOND_LIQUID_COUNT.fill(0);
    q.SET_SECOND_LIQUID_FLAG.fill(0);
    q.SET_POWER_LAW_FLAG.fill(0);

    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.SET_PHASE_CODE.fill(2);
    d.SET_DATA_SOURCE.fill(3);
    d.SET_VLE_METHOD.fill(0);
    d.SET_HEAT_LOAD_FLOW.fill(1.0);
    d.SET_THX_CODE.fill(1);
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) {
        for (int64_t w = 1; w <= 4; ++w) {
            d.SET_OUTPUT_CODE(w, s) = w == 2 ? 1 : 0;
            d.SET_STREAM_TAG(w, s) = 0;
        }
    }
    d.SET_COMPONENT_COUNT.fill(0);
    d.SET_BANK_CODE.fill(0);
    d.SET_SOURCE_NEGATIVE.fill(0);
    d.SET_DIFFUSION_COEFF.fill(M);
    d.SET_DIFFUSION_REF_T.fill(M);
    d.SET_INCONDENSABLE_FRACTION.fill(M);
    d.SET_PAIR_DIFFUSION_VOLUMES.fill(M);
    d.SET_PAIR_MOL_WEIGHTS.fill(M);
    d.LEVEL_MASS_TRANSFER_FACTOR.fill(M);
    d.SET_DIFFUSION_METHOD.fill(0);
    d.SET_DIFFUSION_TYPE.fill(0);

    STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    x.SET_STREAM.fill(0);
    x.SET_LIQUID_POINT_COUNT.fill(0);
    x.SET_VAPOUR_POINT_COUNT.fill(0);
    x.CURVE_INDEX_TRIPLE.fill(0);
    x.SET_CURVE_FLAG.fill(0);
    x.SET_PRESSURE_DEPENDENCE.fill(0);

    PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    p.LIQUID_END_STATE.fill(M);
    p.LIQUID_END_FRACTIONS.fill(M);
    p.CURVE_END_SPECIFIC_HEAT.fill(M);
    p.LEVEL_LIQUID_SPLIT.fill(M);
    p.LIQUID_END_INDEX.fill(0);
    p.LIQUID_END_PHASE.fill(0);

    x.STREAM_SURFACE_TENSION_GIVEN.fill(0);
    x.STREAM_MOL_WEIGHT.fill(M);
    t.STREAM_REGRID_VALUES.fill(M);
}

void reset_working_curve(PROPERTY_PACKAGE_CONTROL& p) {
    p.WC_PRESSURE = M;
    p.WC_BUBBLE_TEMPERATURE = M;
    p.WC_BUBBLE_START = M;
    p.WC_DEW_TEMPERATURE = M;
    p.WC_AUX_VALUE = M;
    p.WC_BUBBLE_VAPOUR.fill(M);
    p.WC_DEW_LIQUID.fill(M);
    p.WC_BUBBLE_SLOPE = M;
    p.WC_DEW_SLOPE = M;
    p.WC_GRID.fill(M);
    p.WC_VAPOUR_FRACTION.fill(M);
    p.WC_LIQUID_COMPOSITION.fill(M);
    p.WC_VAPOUR_COMPOSITION.fill(M);
    p.WC_INCONDENSABLE_COUNT = 0;
    p.WC_BUBBLE_INDEX = 0;
    p.WC_DEW_INDEX = 0;
    p.WC_POINT_COUNT = 0;
}

// One component's constants and point tables from its record.
void load_component(Core& c, int64_t j) {
    const ComponentLineStore& r = c.COMPONENT_LINE_STORE;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.COMPONENT_MOL_WEIGHT(j) = r(1, 21, j);
    d.COMPONENT_CRITICAL_T(j) = r(2, 21, j);
    d.COMPONENT_CRITICAL_P(j) = r(3, 21, j);
    d.COMPONENT_CRITICAL_DENSITY(j) = r(4, 21, j);
    d.COMPONENT_ACENTRIC_FACTOR(j) = r(5, 21, j);
    for (int64_t w = 1; w <= 4; ++w) {
        d.COMPONENT_AUX_VALUES(j, w) = r(w, 22, j);
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(j, w) = r(w, 23, j);
    }

    COMPONENT_DATA_POINTS& t = c.COMPONENT_DATA_POINTS;
    const bool by_points = c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_LINE_STYLE(j) == LINE_STYLE_POINTS;
    // Property by property: each table row takes two record rows of six points.
    auto by_property = [&](int64_t first_row, int64_t p) { return r((p - 1) % 6 + 1, first_row + (p - 1) / 6, j); };
    for (int64_t p = 1; p <= PACKAGE_COMPONENT_POINTS; ++p) {
        for (int64_t row = 1; row <= 9; ++row) {
            double v;
            if (by_points) v = row <= 6 ? r(row, 23 + p, j) : r(row - 6, 35 + p, j);
            else v = by_property(22 + 2 * row, p);
            t.COMPONENT_LIQUID_POINTS(p, row, j) = v;
        }
        for (int64_t row = 1; row <= 5; ++row)
            t.COMPONENT_GAS_POINTS(p, row, j) = by_points ? r(row, 47 + p, j) : by_property(46 + 2 * row, p);
    }

    // The counts become the last point with a temperature, so a component loaded alone does
    // not keep counts of the component that held its number before.
    PROPERTY_PACKAGE_CONTROL& k = c.PROPERTY_PACKAGE_CONTROL;
    k.COMPONENT_LIQUID_POINT_COUNT(j) = 0;
    k.COMPONENT_GAS_POINT_COUNT(j) = 0;
    k.COMPONENT_POINTS_FROM_BANK(j) = 0;
    for (int64_t p = 1; p <= PACKAGE_COMPONENT_POINTS; ++p) {
        if (is_given(t.COMPONENT_LIQUID_POINTS(p, 1, j))) k.COMPONENT_LIQUID_POINT_COUNT(j) = p;
        if (!is_given(t.COMPONENT_GAS_POINTS(p, 1, j)) && is_given(t.COMPONENT_GAS_POINTS(p, 3, j)))
            t.COMPONENT_GAS_POINTS(p, 1, j) = t.COMPONENT_LIQUID_POINTS(p, 1, j);
        if (is_given(t.COMPONENT_GAS_POINTS(p, 1, j))) k.COMPONENT_GAS_POINT_COUNT(j) = p;
        if (is_given(t.COMPONENT_LIQUID_POINTS(p, 6, j)) && p <= k.COMPONENT_LIQUID_POINT_COUNT(j))
            k.COMPONENT_POINTS_FROM_BANK(j) = 1;
    }
}

// One data set's curve and property tables from its record. Returns through the flags whether
// the curve holds liquid and vapour and whether any curve temperature is given.
struct SetLoad {
    bool curve_liquid = false;
    bool curve_vapour = false;
    bool any_curve_temperature = false;
};

SetLoad load_set(Core& c, int64_t k) {
    const PropertySetRecords& r = c.PROPERTY_SET_RECORDS;
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const bool by_points = c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(k) == LINE_STYLE_POINTS;
    // Table t (1-18) of the table layout: six points a row, four rows a table.
    auto table = [&](int64_t t, int64_t j) { return r((j - 1) % 6 + 1, set_table_row(t) + (j - 1) / 6, k); };
    const bool heat_load_curve = nearest_integer(r(item_field(ITEM_PACKAGE), item_row(ITEM_PACKAGE), k)) == 5;

    for (int64_t j = 1; j <= PACKAGE_TABLE_POINTS; ++j) {
        for (int64_t p = 1; p <= 6; ++p) d.SET_LIQUID_TABLE(j, p, k) = by_points ? r(p, 3 + j, k) : table(p, j);
        for (int64_t p = 1; p <= 3; ++p) d.SET_THX_CURVE(j, p, k) = by_points ? r(p, 27 + j, k) : table(6 + p, j);
        for (int64_t p = 1; p <= 5; ++p) d.SET_VAPOUR_TABLE(j, p, k) = by_points ? r(p, 51 + j, k) : table(12 + p, j);
        if (!by_points && heat_load_curve) d.CURVE_ENTHALPY(j, k) = c.STREAM_PROPERTY_RECORDS(j, COLUMN_HEAT_LOAD, k);
    }

    SetLoad out;
    STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    x.CURVE_POINT_COUNT(k) = 0;
    x.SET_LIQUID_POINT_COUNT(k) = 0;
    x.SET_VAPOUR_POINT_COUNT(k) = 0;
    for (int64_t j = 1; j <= PACKAGE_TABLE_POINTS; ++j) {
        double& Tc = d.CURVE_TEMPERATURE(j, k);
        double& Tl = d.SET_LIQUID_TABLE(j, 1, k);
        double& Tv = d.SET_VAPOUR_TABLE(j, 1, k);
        if (!is_given(Tc) && is_given(d.CURVE_ENTHALPY(j, k))) Tc = Tl;
        if (!is_given(Tl) && is_given(d.SET_LIQUID_TABLE(j, 2, k))) Tl = Tc;
        if (!is_given(Tv) && is_given(d.SET_VAPOUR_TABLE(j, 2, k))) Tv = Tc;
        if (is_given(Tc) && is_given(d.CURVE_ENTHALPY(j, k))) x.CURVE_POINT_COUNT(k) = j;
        if (is_given(Tl)) x.SET_LIQUID_POINT_COUNT(k) = j;
        if (is_given(Tv)) x.SET_VAPOUR_POINT_COUNT(k) = j;
        if (is_given(Tc)) out.any_curve_temperature = true;
        const double q = d.CURVE_QUALITY(j, k);
        if (is_given(q) && q < 0.99999) out.curve_liquid = true;
        if (is_given(q) && q > 1.0e-5) out.curve_vapour = true;
    }
    return out;
}

}  // namespace

void RESET_STREAM_PROPERTY_TABLES(Core& c, int64_t set_selector, int64_t component_selector) {
    const PropertyTablesWritten written(c.HELD_VALUE_CONTROL);
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    if (set_selector < 1 && component_selector < 1) {
        if (set_selector == -1) reset_streams(c);
        if (set_selector == -1 || component_selector == -1) reset_components(c);
        if (set_selector == -1) reset_sets(c);
        // A call that resets nothing (both selectors 0) leaves the counts alone too.
        if (set_selector == -1 || component_selector == -1) {
            x.COMPONENT_SET_COUNT = std::min(x.COMPONENT_SET_COUNT, MAX_COMPONENT_SETS);
            x.PROPERTY_SET_COUNT = std::min(x.PROPERTY_SET_COUNT, MAX_PROPERTY_SETS);
            x.PAIR_LINE_COUNT = std::min(x.PAIR_LINE_COUNT, MAX_PAIR_LINES);
            reset_working_curve(c.PROPERTY_PACKAGE_CONTROL);
        }
    }

    // The record counts are held to the blocks even when no reset cut them.
    if (component_selector == -1) {
        const int64_t n = std::clamp<int64_t>(x.COMPONENT_SET_COUNT, 0, PACKAGE_COMPONENTS);
        for (int64_t j = 1; j <= n; ++j) load_component(c, j);
    } else if (component_selector >= 1 && component_selector <= PACKAGE_COMPONENTS) {
        load_component(c, component_selector);
    }

    if (set_selector == -1) {
        const int64_t n = std::clamp<int64_t>(x.PROPERTY_SET_COUNT, 0, PACKAGE_DATA_SETS);
        STREAM_SET_INDEX& index = c.STREAM_SET_INDEX;
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        for (int64_t k = 1; k <= n; ++k) {
            const SetLoad l = load_set(c, k);
            if (!l.any_curve_temperature) continue;
            if (!l.curve_liquid && index.SET_LIQUID_POINT_COUNT(k) == 0) d.SET_PHASE_CODE(k) = 1;
            if (!l.curve_vapour && index.SET_VAPOUR_POINT_COUNT(k) == 0) d.SET_PHASE_CODE(k) = 0;
            if (index.SET_LIQUID_POINT_COUNT(k) > 0 || index.SET_VAPOUR_POINT_COUNT(k) > 0) d.SET_DATA_SOURCE(k) = 1;
        }
    } else if (set_selector >= 1 && set_selector <= PACKAGE_DATA_SETS) {
        load_set(c, set_selector);
    }
}

void STORE_PROPERTY_POINT_RECORD(Core& c, int64_t code, int64_t key2, int64_t key3, int64_t& count,
                                 ArrayRef<double> values) {
    POINT_RECORD_STORE& s = c.POINT_RECORD_STORE;
    if (code == 0) {
        s.RECORD_VALUES.fill(MISSING_VALUE);
        s.RECORD_KEYS.fill(0);
        s.RECORD_COUNT = 0;
        return;
    }
    const int64_t room = std::min<int64_t>(POINT_RECORD_VALUES, values.size());
    if (code >= 1) {
        if (s.RECORD_COUNT >= POINT_RECORD_CAPACITY) {
            count = 0;
            return;
        }
        const int64_t r = ++s.RECORD_COUNT;
        count = std::clamp<int64_t>(count, 0, room);
        for (int64_t i = 1; i <= count; ++i) s.RECORD_VALUES(i, r) = values(values.lo() + i - 1);
        s.RECORD_KEYS(1, r) = code;
        s.RECORD_KEYS(2, r) = key2;
        s.RECORD_KEYS(3, r) = key3;
        s.RECORD_KEYS(4, r) = count;
        return;
    }
    const int64_t cleared = std::clamp<int64_t>(count, 0, values.size());
    for (int64_t i = 1; i <= cleared; ++i) values(values.lo() + i - 1) = MISSING_VALUE;
    count = 0;
    for (int64_t r = 1; r <= s.RECORD_COUNT; ++r) {
        if (s.RECORD_KEYS(1, r) != -code || s.RECORD_KEYS(2, r) != key2 || s.RECORD_KEYS(3, r) != key3) continue;
        count = std::min(s.RECORD_KEYS(4, r), values.size());
        for (int64_t i = 1; i <= count; ++i) values(values.lo() + i - 1) = s.RECORD_VALUES(i, r);
        return;
    }
}

}  // namespace wymo
