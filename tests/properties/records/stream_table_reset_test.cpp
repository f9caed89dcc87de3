/*
 * Checks two parts of the stream property input: a store of keyed point records, and the reset
 * that clears the working tables and reloads them from the exchange records. The store has a
 * single entry point whose code sets the action: a positive kind appends, the same kind negated
 * looks up, and 0 clears. For the reset, helpers first write the same physical data in a per-point
 * or a per-table layout, the set and component counts are set next, and the load runs last. Its
 * two selectors cover data sets and components separately: -1 takes all counted entries, a
 * positive number one entry, 0 loads none of that sort.
 */
#include "core/properties/records/stream_table_reset.h"

#include <gtest/gtest.h>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/blocks/stream_curve_blocks.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

// ---- Point record store -------------------------------------------------------------------------

TEST_F(CoreTest, PointRecordAppendCutsTo40AndTheStoreHolds100) {
    FArray<double, 45> v{};
    for (int64_t i = 1; i <= 45; ++i) v(i) = static_cast<double>(i);
    int64_t n = 45;
    // The count is passed in and written back: 45 values are offered, and n returns as the 40
    // kept, which the record also holds as its fourth key.
    STORE_PROPERTY_POINT_RECORD(c, 1, 7, 0, n, v.flat());
    EXPECT_EQ(n, 40);
    EXPECT_EQ(c.POINT_RECORD_STORE.RECORD_KEYS(4, 1), 40);

    // Fills the other 99 places under kind 2, so the record of kind 1 stays the only match for the
    // later look-up. n is set again on each pass because the call overwrites it.
    for (int64_t r = 2; r <= 100; ++r) {
        n = 1;
        STORE_PROPERTY_POINT_RECORD(c, 2, r, 0, n, v.flat());
        ASSERT_EQ(n, 1);
    }
    // Starts from 3, so that the 0 read afterwards can only come from the refused append.
    n = 3;
    STORE_PROPERTY_POINT_RECORD(c, 2, 101, 0, n, v.flat());
    EXPECT_EQ(n, 0) << "the 101st append";
    EXPECT_EQ(c.POINT_RECORD_STORE.RECORD_COUNT, 100);

    // The first record of the kind with both keys answers; values beyond its count are left.
    FArray<double, 45> out{};
    // A filler that is neither a stored value nor the marker shows which places the look-up wrote:
    // with 45 asked for and 40 stored, place 41 comes back as the marker, not -5.
    out.fill(-5.0);
    n = 45;
    STORE_PROPERTY_POINT_RECORD(c, -1, 7, 0, n, out.flat());
    EXPECT_EQ(n, 40);
    EXPECT_DOUBLE_EQ(out(1), 1.0);
    EXPECT_DOUBLE_EQ(out(40), 40.0);
    EXPECT_DOUBLE_EQ(out(41), M);
}

TEST_F(CoreTest, PointRecordLookupMissesWithMarkersAndClearEmpties) {
    FArray<double, 5> v{};
    v.fill(3.0);
    int64_t n = 5;
    STORE_PROPERTY_POINT_RECORD(c, 1, 2, 0, n, v.flat());

    struct Row { int64_t code, key2, key3; const char* why; };
    // The stored record has kind 1 and keys 2 and 0. Each row changes just one of the three, so a
    // look-up that ignored that one would find the record and fail its row.
    const Row misses[] = {{-2, 2, 0, "another kind"}, {-1, 3, 0, "another second key"},
                          {-1, 2, 1, "another third key"}};
    for (const Row& r : misses) {
        SCOPED_TRACE(r.why);
        FArray<double, 5> out{};
        out.fill(9.0);
        // Asks for 4 of the 5 places, leaving the fifth to show that a miss writes no further than
        // the count it was given. The previous miss set n to 0, so it must be renewed.
        n = 4;
        STORE_PROPERTY_POINT_RECORD(c, r.code, r.key2, r.key3, n, out.flat());
        EXPECT_EQ(n, 0);
        for (int64_t i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(out(i), M);
        EXPECT_DOUBLE_EQ(out(5), 9.0) << "only the asked count is cleared";
    }

    n = 0;
    STORE_PROPERTY_POINT_RECORD(c, 0, 0, 0, n, v.flat());
    EXPECT_EQ(c.POINT_RECORD_STORE.RECORD_COUNT, 0);
    EXPECT_EQ(c.POINT_RECORD_STORE.RECORD_KEYS(1, 1), 0);
    EXPECT_DOUBLE_EQ(c.POINT_RECORD_STORE.RECORD_VALUES(1, 1), M);
    // These are the very keys of the record stored at the start, so the look-up can miss only
    // because the clear removed it.
    n = 5;
    STORE_PROPERTY_POINT_RECORD(c, -1, 2, 0, n, v.flat());
    EXPECT_EQ(n, 0);
}

// ---- Reset and load -----------------------------------------------------------------------------

// Writes one table value of a set record in the chosen layout: table t (1-6 liquid, 7-9 curve,
// 13-17 vapour), point j.
void put_set_value(Core& c, int64_t k, int64_t t, int64_t j, double v) {
    // The layout is read from the set's line style, which must therefore be set before the first
    // value is written. In the points layout each point has its own row and each table its own
    // field, with 24 rows to a block: table 14, point 5 goes to field 2, row 51 + 5 = 56. Tables
    // 10 to 12 have no place there, since t - 12 would give a field below 1.
    if (c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(k) == LINE_STYLE_POINTS) {
        const int64_t base = t <= 6 ? 3 : t <= 9 ? 27 : 51;
        const int64_t field = t <= 6 ? t : t <= 9 ? t - 6 : t - 12;
        c.PROPERTY_SET_RECORDS(field, base + j, k) = v;
    } else {
        // Six points to a row: point 8 falls in field 2 of the table's second row.
        c.PROPERTY_SET_RECORDS((j - 1) % 6 + 1, set_table_row(t) + (j - 1) / 6, k) = v;
    }
}

// A two-phase set of 8 curve points (300 K + 10 K steps, quality 0 to 1 from point 3 to 6),
// liquid points 1-7 and vapour points 4-8; the liquid temperatures of points 7 and the curve
// temperature of point 8 are left out to be filled from the neighbours.
void write_set(Core& c, int64_t k, int64_t style) {
    c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(k) = style;
    for (int64_t j = 1; j <= 8; ++j) {
        const double T = 290.0 + 10.0 * j;
        // Points 4 and 5 get qualities 1/3 and 2/3, which makes the set two-phase.
        const double x = j <= 3 ? 0.0 : j >= 6 ? 1.0 : (j - 3) / 3.0;
        if (j != 8) put_set_value(c, k, 7, j, T);
        put_set_value(c, k, 8, j, 1000.0 * j);
        put_set_value(c, k, 9, j, x);
        if (j <= 7) {
            if (j != 7) put_set_value(c, k, 1, j, T);
            put_set_value(c, k, 2, j, 800.0 - j);
            put_set_value(c, k, 6, j, 0.02);
        }
        if (j >= 4) {
            put_set_value(c, k, 13, j, T);
            put_set_value(c, k, 14, j, 1.0 + j);
        }
    }
    // Only the temperature is given at liquid point 8, with no density or surface tension, yet it
    // is enough to raise the liquid point count from 7 to 8.
    put_set_value(c, k, 1, 8, 370.0);  // the curve's point 8 takes this temperature
}

TEST_F(CoreTest, BothLayoutsOfASetRecordLoadTheSameTables) {
    write_set(c, 1, LINE_STYLE_POINTS);
    write_set(c, 2, LINE_STYLE_TABLES);
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 2;
    RESET_STREAM_PROPERTY_TABLES(c, -1, 0);

    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    // Runs over the whole table length, so places that neither layout filled must agree as well.
    for (int64_t j = 1; j <= PACKAGE_TABLE_POINTS; ++j) {
        for (int64_t p = 1; p <= 6; ++p) EXPECT_DOUBLE_EQ(d.SET_LIQUID_TABLE(j, p, 1), d.SET_LIQUID_TABLE(j, p, 2));
        for (int64_t p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(d.SET_THX_CURVE(j, p, 1), d.SET_THX_CURVE(j, p, 2));
        for (int64_t p = 1; p <= 5; ++p) EXPECT_DOUBLE_EQ(d.SET_VAPOUR_TABLE(j, p, 1), d.SET_VAPOUR_TABLE(j, p, 2));
    }
    EXPECT_DOUBLE_EQ(d.CURVE_TEMPERATURE(8, 1), 370.0) << "from the liquid table";
    EXPECT_DOUBLE_EQ(d.SET_LIQUID_TABLE(7, 1, 1), 360.0) << "from the curve";
    EXPECT_DOUBLE_EQ(d.SET_VAPOUR_TABLE(5, 1, 2), 340.0);
    for (int64_t k = 1; k <= 2; ++k) {
        EXPECT_EQ(x.CURVE_POINT_COUNT(k), 8);
        EXPECT_EQ(x.SET_LIQUID_POINT_COUNT(k), 8) << "point 8 has a liquid temperature";
        EXPECT_EQ(x.SET_VAPOUR_POINT_COUNT(k), 8);
        EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(k), 2);
        EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(k), 1) << "tables given";
    }
    // Set 3 lies beyond the count of 2, so nothing is loaded over its reset values.
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(3), 3) << "reset value of an empty set";
    EXPECT_DOUBLE_EQ(d.SET_PRESSURE(3), 100000.0);
}

TEST_F(CoreTest, HeatLoadCodeTakesCurveEnthalpiesFromTheStreamRecordInTableLayout) {
    write_set(c, 1, LINE_STYLE_TABLES);
    // Cutting off the decimals would give 4, so the value shows that the code is rounded. The
    // enthalpies written by write_set stay in the record: point 3 would read 3000 from there,
    // against -150 from the heat load column.
    c.PROPERTY_SET_RECORDS(item_field(ITEM_PACKAGE), item_row(ITEM_PACKAGE), 1) = 4.6;  // rounds to 5
    for (int64_t j = 1; j <= 8; ++j) c.STREAM_PROPERTY_RECORDS(j, COLUMN_HEAT_LOAD, 1) = -50.0 * j;
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 1;
    RESET_STREAM_PROPERTY_TABLES(c, -1, 0);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.CURVE_ENTHALPY(3, 1), -150.0);
}

TEST_F(CoreTest, OneSetReloadResetsNothingAndKeepsItsCodes) {
    write_set(c, 1, LINE_STYLE_POINTS);
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 1;
    // Each value differs from what a load of all sets would leave: this record would give phase 2
    // and source 1, and the reset pressure is 1e5.
    c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = 0;
    c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(1) = 4;
    c.DATA_SET_CURVES.SET_PRESSURE(1) = 5.0e5;
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(1) = 1;
    RESET_STREAM_PROPERTY_TABLES(c, 1, 0);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1), 0);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(1), 4);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_PRESSURE(1), 5.0e5);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(1), 1);
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_POINT_COUNT(1), 8) << "but the set is loaded";

    // Both selectors 0: nothing at all.
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 55;
    RESET_STREAM_PROPERTY_TABLES(c, 0, 0);
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 55);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_PRESSURE(1), 5.0e5);
}

TEST_F(CoreTest, PhaseCodesOfTheLoadOfAllSets) {
    // Set 1: qualities all 1 and no liquid table, set 2: all 0 and no vapour table, set 3: no
    // curve temperature at all (keeps the reset code 2 and source 3).
    struct Row { int64_t set; double x; bool liquid; int64_t phase, source; };
    const Row rows[] = {{1, 1.0, false, 1, 1}, {2, 0.0, true, 0, 1}};
    for (const Row& r : rows) {
        c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(r.set) = LINE_STYLE_POINTS;
        for (int64_t j = 1; j <= 3; ++j) {
            put_set_value(c, r.set, 7, j, 300.0 + j);
            put_set_value(c, r.set, 8, j, 1000.0 * j);
            put_set_value(c, r.set, 9, j, r.x);
            // The one temperature table written is on the side the qualities call for: vapour for
            // quality 1, liquid for quality 0.
            put_set_value(c, r.set, r.liquid ? 1 : 13, j, 300.0 + j);
        }
    }
    // Set 3 is counted though nothing was written for it, so the load does reach an empty record.
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 3;
    RESET_STREAM_PROPERTY_TABLES(c, -1, 0);
    for (const Row& r : rows) {
        EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(r.set), r.phase) << r.set;
        EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(r.set), r.source) << r.set;
    }
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(3), 2);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(3), 3);
}

TEST_F(CoreTest, ResetOfAllSetsGivesTheIntakeStartingValues) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    // Both counts are set above their limits, to be cut to 20 and 10. The component values are
    // reset although the component selector is 0; with no property sets counted, no set record is
    // loaded over the starting values.
    x.COMPONENT_SET_COUNT = 25;
    x.PROPERTY_SET_COUNT = 0;
    x.PAIR_LINE_COUNT = 11;
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(3) = 4;
    c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(2, 1) = 0.1;
    c.LEVEL_PROPERTY_TABLES.LEVEL_BUBBLE_ADDED(7) = 2;
    RESET_STREAM_PROPERTY_TABLES(c, -1, 0);

    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(x.COMPONENT_SET_COUNT, 20);
    EXPECT_EQ(x.PAIR_LINE_COUNT, 10);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(3), 0);
    EXPECT_EQ(d.STREAM_ALL_NEL40(5), 1);
    EXPECT_EQ(d.COMPONENT_DATA_SOURCE(20), 1);
    EXPECT_EQ(d.COMPONENT_PHASE_CODE(1), 2);
    EXPECT_DOUBLE_EQ(c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(2, 1), 0.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_BUBBLE_ADDED(7), 0);
    EXPECT_EQ(d.SET_THX_CODE(40), 1);
    EXPECT_EQ(d.SET_OUTPUT_CODE(2, 40), 1);
    EXPECT_DOUBLE_EQ(d.SET_HEAT_LOAD_FLOW(9), 1.0);
    EXPECT_EQ(c.PROPERTY_PACKAGE_CONTROL.WC_POINT_COUNT, 0);
    EXPECT_DOUBLE_EQ(c.PROPERTY_PACKAGE_CONTROL.WC_BUBBLE_SLOPE, M);
}

// A component written in both layouts: constants, 4 liquid points with a surface tension at
// point 2, gas points 1-3 of which point 3 has a specific heat but no temperature.
void write_component(Core& c, int64_t j, int64_t style) {
    c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_LINE_STYLE(j) = style;
    ComponentLineStore& r = c.COMPONENT_LINE_STORE;
    // Rows 21 to 23 hold the constants at the same places in both layouts; only the point tables
    // after them differ.
    for (int64_t f = 1; f <= 5; ++f) r(f, 21, j) = 10.0 * f;
    for (int64_t f = 1; f <= 4; ++f) r(f, 22, j) = 20.0 * f, r(f, 23, j) = 30.0 * f;
    // Here row is the property number within the table. Liquid property 9 at point 4 goes to field
    // 3, row 39 in the points layout, where properties 7 to 9 have a second block of 12 rows, and
    // to field 4, row 22 + 18 = 40 in the table layout, where each property takes two rows of six
    // points.
    auto put = [&](int64_t table, int64_t row, int64_t p, double v) {
        if (style == LINE_STYLE_POINTS) {
            if (table == 1) r(row <= 6 ? row : row - 6, (row <= 6 ? 23 : 35) + p, j) = v;
            else r(row, 47 + p, j) = v;
        } else {
            r((p - 1) % 6 + 1, (table == 1 ? 22 : 46) + 2 * row + (p - 1) / 6, j) = v;
        }
    };
    for (int64_t p = 1; p <= 4; ++p) {
        put(1, 1, p, 250.0 + p);
        put(1, 7, p, 1000.0 * p);
        put(1, 9, p, 5.0e5 + p);
    }
    put(1, 6, 2, 0.02);
    put(2, 1, 1, 400.0);
    put(2, 1, 2, 410.0);
    // Gas point 3 has no temperature of its own: the load must count it for its specific heat and
    // take 253 from liquid point 3.
    put(2, 3, 3, 1500.0);
}

TEST_F(CoreTest, ComponentLoadOfBothLayouts) {
    write_component(c, 1, LINE_STYLE_POINTS);
    write_component(c, 2, LINE_STYLE_TABLES);
    c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT = 2;
    // Selector 0 for the sets and -1 for the components: the load of components must work without
    // one of sets.
    RESET_STREAM_PROPERTY_TABLES(c, 0, -1);

    const COMPONENT_DATA_POINTS& t = c.COMPONENT_DATA_POINTS;
    const PROPERTY_PACKAGE_CONTROL& k = c.PROPERTY_PACKAGE_CONTROL;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    for (int64_t j = 1; j <= 2; ++j) {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(d.COMPONENT_MOL_WEIGHT(j), 10.0);
        EXPECT_DOUBLE_EQ(d.COMPONENT_ACENTRIC_FACTOR(j), 50.0);
        EXPECT_DOUBLE_EQ(d.COMPONENT_AUX_VALUES(j, 4), 80.0);
        EXPECT_DOUBLE_EQ(d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(j, 1), 30.0);
        EXPECT_DOUBLE_EQ(t.COMPONENT_LIQUID_POINTS(4, 1, j), 254.0);
        EXPECT_DOUBLE_EQ(t.COMPONENT_LIQUID_POINTS(3, 7, j), 3000.0);
        EXPECT_DOUBLE_EQ(t.COMPONENT_LIQUID_POINTS(2, 9, j), 5.0e5 + 2);
        EXPECT_DOUBLE_EQ(t.COMPONENT_GAS_POINTS(3, 1, j), 253.0) << "the liquid temperature";
        EXPECT_EQ(k.COMPONENT_LIQUID_POINT_COUNT(j), 4);
        EXPECT_EQ(k.COMPONENT_GAS_POINT_COUNT(j), 3);
        EXPECT_EQ(k.COMPONENT_POINTS_FROM_BANK(j), 1);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
