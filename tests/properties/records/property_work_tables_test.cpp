#include <gtest/gtest.h>

#include <initializer_list>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_work_tables.h"
#include "core/run/message_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A core leaves the tables undefined; an import copies in before any intake reset, so its copy-in
// must start from the reset state: every header and point the marker, the stream sets 0.
TEST_F(CoreTest, AnImportsFirstCopyInStartsFromTheResetState) {
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 0;
    COPY_PROPERTY_EXCHANGE_TABLES(c, 1);
    const PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    EXPECT_EQ(w.WORK_SET_COUNT, 0);
    for (int64_t s : {int64_t{1}, MAX_PROPERTY_SETS}) {
        EXPECT_EQ(w.WORK_SET_HEADER(s, 1), MISSING_VALUE) << s;
        EXPECT_EQ(w.WORK_SET_POINTS(s, SET_TABLE_POINTS, WORK_COLUMNS), MISSING_VALUE) << s;
        EXPECT_EQ(w.WORK_SET_UNIT_SET(s), 0) << s;
    }
    EXPECT_EQ(w.WORK_STREAM_SETS(2, WORK_STREAMS), 0);
}

class WorkTables : public CoreTest {
protected:
    void SetUp() override { RESET_PROPERTY_WORK_TABLES(c); }  // as the intake does
    PROPERTY_WORK_TABLES& w = c.PROPERTY_WORK_TABLES;
    PACKAGE_STATUS status{};

    // One data set of stream `stream` in SI: phase, data source 1 (tables given), a pressure.
    void add_set(int64_t stream, int64_t phase, double pressure = 2.0e5) {
        const int64_t s = ++w.WORK_SET_COUNT;
        w.WORK_SET_HEADER(s, 1) = stream;
        w.WORK_SET_HEADER(s, 3) = phase;
        w.WORK_SET_HEADER(s, 4) = 1;
        w.WORK_SET_HEADER(s, 7) = pressure;
        if (w.WORK_STREAM_SETS(1, stream) == 0) w.WORK_STREAM_SETS(1, stream) = s;
        w.WORK_STREAM_SETS(2, stream) = s;
    }
    void column(int64_t s, int64_t m, std::initializer_list<double> values) {
        int64_t p = 0;
        for (double v : values) w.WORK_SET_POINTS(s, ++p, m) = v;
    }
    double at(int64_t s, int64_t p, int64_t m) const { return w.WORK_SET_POINTS(s, p, m); }
    int64_t entries(int64_t code) const {
        int64_t n = 0;
        for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i)
            if (c.CHECK_MESSAGE_LIST.code(i) == code) ++n;
        return n;
    }
    void convert() { CONVERT_PROPERTY_TABLES(c, 2, 0, status); }
};


// Liquid table at 300 and 310 K with y = 10 and 20; the curve temperature of place 1 sets t.
// Hand values: t = 0.5 gives 15; t = 4 gives 50, above hi = 24: 24 + 0.2 x 26 = 29.2; t = -1.5
// gives -5, below lo = 8: 8 - 0.2 x 13 = 5.4; t = -11 gives -100: 8 - 0.2 x 108 = -13.6, held at
// 0.25 x 8 = 2. Vapour density (key column 11) blends reciprocals: 1 / (1 + 0.5 (0.5 - 1)) = 4/3.
// Compressibility factors -0.95 and -0.90 stay between the two, not pulled towards 0.
TEST_F(WorkTables, InterpolationAtCurveTemperatureAndItsClipping) {
    add_set(1, 0);
    column(1, WORK_LIQUID_TEMPERATURE, {300, 310});
    column(1, WORK_LIQUID_DENSITY, {10, 20});
    column(1, WORK_VAPOUR_TEMPERATURE, {300, 310});
    struct Row { int64_t m; double T, y1, y2, want; const char* why; };
    const Row rows[] = {
        {WORK_LIQUID_DENSITY, 305, 10, 20, 15, "inside: straight line"},
        {WORK_LIQUID_DENSITY, 340, 10, 20, 29.2, "above 1.2 max"},
        {WORK_LIQUID_DENSITY, 285, 10, 20, 5.4, "below 0.8 min"},
        {WORK_LIQUID_DENSITY, 190, 10, 20, 2.0, "not below 0.25 lo"},
        {WORK_VAPOUR_DENSITY, 305, 1, 2, 4.0 / 3.0, "density by its reciprocal"},
        {WORK_VAPOUR_DENSITY, 305, -0.95, -0.90, 1.0 / (0.5 / -0.95 + 0.5 / -0.90), "compressibility factors"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        column(1, r.m, {r.y1, r.y2});
        column(1, WORK_CURVE_TEMPERATURE, {r.T});
        double result = 0;
        INTERPOLATE_AT_CURVE_TEMPERATURE(c, 1, r.m, 1, 2, 1, result);
        EXPECT_NEAR(result, r.want, 1e-12);
    }

    // A missing value at the second point is not blended with the marker.
    column(1, WORK_LIQUID_DENSITY, {10, MISSING_VALUE});
    double result = 10;
    INTERPOLATE_AT_CURVE_TEMPERATURE(c, 1, WORK_LIQUID_DENSITY, 1, 2, 1, result);
    EXPECT_EQ(result, 10);
}

// A liquid set given out of order and without qualities: the curve is sorted, every point gets
// quality 0, and the liquid table is put at the curve temperatures. Within 0.1 K it is copied
// point for point; 0.5 K off it is interpolated (density 1000 - T/K is straight, so the value at
// the curve temperature is exact) and check entry 82 names stream, level and pressure. A bank
// set of stream 2 raises entry 84, and the stream's next set is left as it came.
TEST_F(WorkTables, LiquidTableAlignedToTheCurve) {
    struct Row { double offset; bool inexact; };
    for (Row r : {Row{0.05, false}, Row{0.5, true}}) {
        SCOPED_TRACE(r.offset);
        RESET_PROPERTY_WORK_TABLES(c);
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        status = PACKAGE_STATUS{};
        add_set(1, 0);  // no curve: left alone, and the set under test is level 2
        add_set(1, 0, 3.0e5);
        add_set(2, 0);
        w.WORK_SET_HEADER(3, 4) = 2;
        add_set(2, 0);
        const double T[] = {320, 300, 310}, h[] = {3e5, 1e5, 2e5};
        for (int64_t s : {2, 4}) {
            for (int64_t p = 1; p <= 3; ++p) {
                w.WORK_SET_POINTS(s, p, WORK_CURVE_TEMPERATURE) = T[p - 1];
                w.WORK_SET_POINTS(s, p, WORK_CURVE_ENTHALPY) = h[p - 1];
                const double Tl = 300 + 10 * (p - 1) + r.offset;
                w.WORK_SET_POINTS(s, p, WORK_LIQUID_TEMPERATURE) = Tl;
                w.WORK_SET_POINTS(s, p, WORK_LIQUID_DENSITY) = 1000 - Tl;
            }
        }
        convert();

        for (int64_t p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            const double Tc = 290 + 10 * p;
            EXPECT_EQ(at(2, p, WORK_CURVE_TEMPERATURE), Tc);
            EXPECT_EQ(at(2, p, WORK_CURVE_ENTHALPY), 1e5 * p);
            EXPECT_EQ(at(2, p, WORK_QUALITY), 0.0);
            const double Tl = r.inexact ? Tc : Tc + r.offset;
            EXPECT_NEAR(at(2, p, WORK_LIQUID_TEMPERATURE), Tl, 1e-9);
            EXPECT_NEAR(at(2, p, WORK_LIQUID_DENSITY), 1000 - Tl, 1e-9);
            EXPECT_EQ(at(4, p, WORK_CURVE_TEMPERATURE), T[p - 1]) << "after a bank set of its stream";
            EXPECT_EQ(at(4, p, WORK_QUALITY), MISSING_VALUE);
        }
        EXPECT_EQ(at(2, 4, WORK_CURVE_TEMPERATURE), MISSING_VALUE);

        const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
        const int64_t n = r.inexact ? 2 : 1;
        ASSERT_EQ(list.count, n);
        if (r.inexact) {
            EXPECT_EQ(list.code(1), 82);
            EXPECT_EQ(list.record(1), 1);  // stream
            EXPECT_EQ(list.field(1), 2);   // level
            EXPECT_EQ(list.values(1, 1), 3.0e5);
        }
        EXPECT_EQ(list.code(n), 84);
        EXPECT_EQ(list.record(n), 2);
        EXPECT_EQ(status.warnings, n);
        EXPECT_EQ(entries(86), 0) << "a warning was raised";
    }
}

// Three points at 350 K with qualities 1, 0 and 0.5 and one at 360 K: the run keeps liquid then
// vapour and drops the middle point. The two ends at one temperature are then no boundary
// places, so the liquid place takes no vapour data.
TEST_F(WorkTables, RunOfEqualTemperaturesKeepsItsEnds) {
    add_set(1, 2);
    column(1, WORK_CURVE_TEMPERATURE, {350, 360, 350, 350});
    column(1, WORK_QUALITY, {1, 1, 0, 0.5});
    column(1, WORK_CURVE_ENTHALPY, {4e5, 5e5, 1e5, 2e5});
    column(1, WORK_LIQUID_TEMPERATURE, {350});
    column(1, WORK_LIQUID_DENSITY, {900});
    column(1, WORK_VAPOUR_TEMPERATURE, {350, 360});
    column(1, WORK_VAPOUR_DENSITY, {3, 2.9});
    convert();
    const double T[] = {350, 350, 360}, x[] = {0, 1, 1}, h[] = {1e5, 4e5, 5e5};
    for (int64_t p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(at(1, p, WORK_CURVE_TEMPERATURE), T[p - 1]);
        EXPECT_EQ(at(1, p, WORK_QUALITY), x[p - 1]);
        EXPECT_EQ(at(1, p, WORK_CURVE_ENTHALPY), h[p - 1]);
    }
    EXPECT_EQ(at(1, 4, WORK_CURVE_TEMPERATURE), MISSING_VALUE);
    EXPECT_EQ(at(1, 1, WORK_LIQUID_DENSITY), 900);
    EXPECT_EQ(at(1, 1, WORK_VAPOUR_DENSITY), MISSING_VALUE);
    EXPECT_EQ(at(1, 2, WORK_LIQUID_DENSITY), MISSING_VALUE);
    EXPECT_EQ(at(1, 2, WORK_VAPOUR_DENSITY), 3);
    EXPECT_EQ(at(1, 3, WORK_VAPOUR_DENSITY), 2.9);
    EXPECT_EQ(entries(82), 0);
    EXPECT_EQ(entries(86), 1) << "no warning: the closing note";
}

// Heat loads against a flow of 7200 kg/h (2 kg/s) in the deck's SI units (kW, deg C): loads
// that fall with temperature change sign, then go to column 23 in W and, divided by the flow,
// to column 22 in J/kg; rising loads keep their sign. The flow is spent.
TEST_F(WorkTables, HeatLoadsSignedTowardsTheHotEnd) {
    struct Row { double loads_kw[3]; double sign; };
    for (Row r : {Row{{2, 1, 0}, -1.0}, Row{{0, 1, 2}, 1.0}}) {
        SCOPED_TRACE(r.sign);
        RESET_PROPERTY_WORK_TABLES(c);
        add_set(1, 0);
        w.WORK_SET_UNIT_SET(1) = 1;
        w.WORK_SET_HEADER(1, 7) = 2;  // bar
        w.WORK_SET_HEADER(1, ITEM_HEAT_LOAD_FLOW) = 7200;
        column(1, WORK_CURVE_TEMPERATURE, {26.85, 36.85, 46.85});
        column(1, WORK_CURVE_ENTHALPY, {r.loads_kw[0], r.loads_kw[1], r.loads_kw[2]});
        convert();
        for (int64_t p = 1; p <= 3; ++p) {
            EXPECT_NEAR(at(1, p, WORK_CURVE_TEMPERATURE), 290 + 10 * p, 1e-9);
            EXPECT_NEAR(at(1, p, WORK_HEAT_LOAD), r.sign * 1000 * r.loads_kw[p - 1], 1e-9);
            // The kg/h factor of the unit table is 2.77778e-4, 1.6e-6 above 1/3600.
            EXPECT_NEAR(at(1, p, WORK_CURVE_ENTHALPY), r.sign * 500 * r.loads_kw[p - 1], 2e-3);
        }
        EXPECT_EQ(at(1, 4, WORK_HEAT_LOAD), MISSING_VALUE);
        EXPECT_EQ(w.WORK_SET_HEADER(1, ITEM_HEAT_LOAD_FLOW), MISSING_VALUE);
        EXPECT_NEAR(w.WORK_SET_HEADER(1, 7), 2e5, 1e-6);
        EXPECT_EQ(w.WORK_SET_UNIT_SET(1), 0) << "the set is SI now";
    }
}

// Vapour densities given as -z: 1e6 Pa x 18 / (0.95 x 8314.51 x 400 K) = 5.697 kg/m3, z kept in
// column 18; the molecular weight comes from the header when the column has none.
TEST_F(WorkTables, CompressibilityFactorsBecomeDensities) {
    add_set(1, 1, 1.0e6);
    w.WORK_SET_HEADER(1, WORK_ITEM_MOL_WEIGHT) = 18;
    column(1, WORK_CURVE_TEMPERATURE, {400});
    column(1, WORK_VAPOUR_TEMPERATURE, {400});
    column(1, WORK_VAPOUR_DENSITY, {-0.95});
    convert();
    EXPECT_EQ(at(1, 1, WORK_QUALITY), 1.0) << "vapour-only set";
    EXPECT_NEAR(at(1, 1, WORK_VAPOUR_DENSITY), 5.697, 5e-4);
    EXPECT_EQ(at(1, 1, WORK_COMPRESSIBILITY), 0.95);
}

TEST_F(WorkTables, CodeListsAndHeaderLookUp) {
    struct Row { int64_t list, n, want; };
    for (Row r : {Row{1, 41, -9}, Row{1, 0, -9}, Row{4, 1, -9}, Row{1, 20, 24}, Row{1, 2, 8}, Row{2, 8, 9},
                  Row{2, 26, 1}, Row{3, 5, -9}, Row{3, 7, -9}})
        EXPECT_EQ(GET_PROPERTY_TABLE_CODE(r.list, r.n), r.want) << r.list << " " << r.n;

    for (int64_t st : {1, 2, 1, 2}) add_set(st, 0, 1e5 * w.WORK_SET_COUNT + 1e5);
    EXPECT_EQ(GET_SET_HEADER_VALUE(c, 0, 2, 2), 4);
    EXPECT_EQ(GET_SET_HEADER_VALUE(c, 7, 1, 2), 3e5);
    EXPECT_EQ(GET_SET_HEADER_VALUE(c, 0, 2, 3), MISSING_VALUE);
    EXPECT_EQ(GET_SET_HEADER_VALUE(c, 27, 1, 1), MISSING_VALUE);
}

// Exchanging streams 1 and 2 regroups the sets: each keeps its own header, points and unit set.
TEST_F(WorkTables, RenumberingRegroupsTheSets) {
    for (int64_t st : {1, 1, 2}) add_set(st, 0, 1e5 * (w.WORK_SET_COUNT + 1));
    w.WORK_SET_UNIT_SET(3) = 2;
    column(3, WORK_LIQUID_DENSITY, {777});
    RENUMBER_PROPERTY_STREAMS(c);
    const double stream[] = {1, 2, 2}, pressure[] = {3e5, 1e5, 2e5};
    for (int64_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(w.WORK_SET_HEADER(s, 1), stream[s - 1]);
        EXPECT_EQ(w.WORK_SET_HEADER(s, 7), pressure[s - 1]);
    }
    EXPECT_EQ(at(1, 1, WORK_LIQUID_DENSITY), 777);
    EXPECT_EQ(w.WORK_SET_UNIT_SET(1), 2);
    EXPECT_EQ(w.WORK_SET_UNIT_SET(2), 0);
    EXPECT_EQ(w.WORK_STREAM_SETS(1, 2), 2);
    EXPECT_EQ(w.WORK_STREAM_SETS(2, 2), 3);

    SWAP_SET_STREAM_NUMBERS(c, 1, 2);
    EXPECT_EQ(w.WORK_SET_HEADER(1, 1), 2);
    EXPECT_EQ(w.WORK_SET_HEADER(3, 1), 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
