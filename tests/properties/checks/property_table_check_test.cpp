#include "core/properties/checks/property_table_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/curves/curve_point_scan.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
constexpr double SENTINEL = -5.0;
constexpr int64_t LIQUID = 1, VAPOUR = 2, SECOND_LIQUID = 3;

struct Scan {
    FArray<int64_t, 24> use{};
    FArray<double, 24> X{}, V{};
    int64_t filled = -1;

    Scan(std::initializer_list<double> x, std::initializer_list<double> v) {
        V.fill(M);
        int64_t i = 0;
        for (double t : x) X(++i) = t, use(i) = 1;
        i = 0;
        for (double y : v) V(++i) = y;
    }
    Scan& run(int64_t form, int64_t kind = 0, double upper = M, double lower = M) {
        SCAN_CURVE_POINTS(24, use.flat(), form, X.flat(), V.flat(), filled, kind, upper, lower);
        return *this;
    }
};


// Interpolation in temperature between the supports: 10 and 20 either side give 15 midway
// (linear), sqrt(10 x 20) = 14.142 (in ln V), and (10 x 400 + 20 x 420) / 2 / 410 = 15.122 (in
// V (T + 100), here in K); at T = -100 that form has no value and the point takes the linear one.
// Filled values are held within [0.5 (0.05 for viscosities) x smallest, 1.4 x largest], at least
// 1.9 for molecular weights, and within given bounds; given values never change.
TEST(ScanCurvePoints, FillsGapsWithinTheBand) {
    struct Row {
        Scan scan;
        int64_t form, kind;
        double upper, lower;
        int64_t at;
        double want;
        int64_t filled;
        const char* why;
    };
    Row rows[] = {
        {Scan({300, 310, 320}, {10, M, 20}), SCAN_LINEAR, 0, M, M, 2, 15.0, 1, "linear"},
        {Scan({300, 310, 320}, {10, M, 20}), SCAN_LOGARITHMIC, 0, M, M, 2, std::sqrt(200.0), 1, "in ln V"},
        {Scan({300, 310, 320}, {10, M, 20}), SCAN_LINEAR_IN_T_PLUS_100, 0, M, M, 2, 6200.0 / 410.0, 1, "V (T + 100)"},
        {Scan({-110, -100, -90}, {10, M, 20}), SCAN_LINEAR_IN_T_PLUS_100, 0, M, M, 2, 15.0, 1, "at -100: linear"},
        {Scan({300, 310, 320}, {5, M, M}), SCAN_LINEAR, 0, M, M, 3, 5.0, 2, "one support: its value"},
        {Scan({300, 310, 320}, {M, M, M}), SCAN_LINEAR, 0, M, M, 2, M, 0, "no support: nothing"},
        {Scan({300, 300.0005, 310}, {10, 12, M}), SCAN_LINEAR, 0, M, M, 3, 10.0, 1, "0.0005 apart: one support"},
        {Scan({300, 300.0005, 310}, {10, 12, M}), SCAN_LINEAR, 0, M, M, 2, 12.0, 1, "and the other keeps its value"},
        {Scan({300, 310, 320}, {10, 20, M}), SCAN_LINEAR, 0, M, M, 3, 28.0, 1, "30 held at 1.4 x 20"},
        {Scan({280, 300, 310}, {M, 10, 20}), SCAN_LINEAR, 0, M, M, 1, 5.0, 1, "-10 held at 0.5 x 10"},
        {Scan({280, 300, 310}, {M, 10, 20}), SCAN_LINEAR, 1, M, M, 1, 0.5, 1, "viscosities: 0.05 x 10"},
        {Scan({280, 300, 310}, {M, 2, 3}), SCAN_LINEAR, 2, M, M, 1, 1.9, 1, "molecular weights: 1.9"},
        {Scan({300, 310, 320}, {0.5, 0.9, M}), SCAN_LINEAR, 0, 1.0, 0.0, 3, 1.0, 1, "qualities: at most 1"},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.why);
        r.scan.run(r.form, r.kind, r.upper, r.lower);
        EXPECT_NEAR(r.scan.V(r.at), r.want, 1e-12 * std::abs(r.want));
        EXPECT_EQ(r.scan.filled, r.filled);
    }
    Scan unused({300, 310, 320}, {10, M, 20});
    unused.use(2) = 0;
    EXPECT_EQ(unused.run(SCAN_LINEAR).V(2), M) << "a point without a use mark is left alone";
}


// One data set of stream 1 whose T-h-x check is done: three kept points, in the order given by
// their input points.
class TableCheck : public PropertyCheckTest {
protected:
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    FArray<double, 24> result;

    void SetUp() override {
        PropertyCheckTest::SetUp();
        route(true);
        context.unit_set = 0;
        result.fill(SENTINEL);
        g.INPUT_FIRST_SET(1) = g.INPUT_LAST_SET(1) = 1;
        g.INPUT_SET_SLOT(1) = 1;
        g.THX_POINT_COUNT(1) = 3;
        const int64_t order[] = {2, 3, 1};  // positions 1-3 hold input points 2, 3, 1
        for (int64_t i = 1; i <= 3; ++i) g.THX_POINT_ORDER(i, 1) = order[i - 1];
        line(321, {320, 300, 310});  // by input point: positions run 300, 310, 320 K
        for (int64_t ph : {LIQUID, VAPOUR, SECOND_LIQUID}) range(ph, 1, 3);
    }
    void range(int64_t phase, int64_t first, int64_t last) {
        g.THX_PHASE_FIRST_POINT(phase, 1) = first;
        g.THX_PHASE_LAST_POINT(phase, 1) = last;
    }
    void line(int64_t ln, std::initializer_list<double> by_input_point) {
        int64_t j = 0;
        for (double v : by_input_point) c.STREAM_PROPERTY_RECORDS(++j, ln - 300, 1) = v;
    }
    double record(int64_t ln, int64_t j) { return c.STREAM_PROPERTY_RECORDS(j, ln - 300, 1); }
    void check(int64_t ln, int64_t kind, int64_t mode, double pmin, double emin, double emax, double pmax) {
        CHECK_PROPERTY_TABLE(c, context, ln, 1, 1, kind, mode, result.flat(), pmin, emin, emax, pmax, status);
    }
};


// Liquid viscosities given at 300 and 320 K only: the point midway gets their geometric mean, and
// the record is written back with it. Vapour densities d1 = 1 at 300 K and d2 = 2 at 320 K give
// (d1 (t1 + 100) + d2 (t2 + 100)) / 2 / (t + 100) = 1240 / 820 at 310 K.
TEST_F(TableCheck, GapsFilledByTheLinesForm) {
    line(314, {4e-3, 1e-3, M});
    check(314, 5, 3, 1e-7, 1e-5, 1, 99999);
    EXPECT_DOUBLE_EQ(result(1), 1e-3);
    EXPECT_NEAR(result(2), 2e-3, 1e-15);
    EXPECT_DOUBLE_EQ(result(3), 4e-3);
    EXPECT_NEAR(record(314, 3), 2e-3, 1e-15) << "written back at the input point";

    result.fill(SENTINEL);
    line(332, {2, 1, M});
    check(332, 3, 3, 1e-6, 1e-3, 1000, 10000);
    EXPECT_NEAR(result(2), 1240.0 / 820.0, 1e-12);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
}

// Qualities of a set without vapour points: the missing ones are 0 before the check, and the
// record keeps them missing. Positions outside the phase range are neither checked nor written.
// Lines that are not tables leave everything.
TEST_F(TableCheck, QualitiesPhaseRangesAndLinesThatAreNoTables) {
    range(VAPOUR, 0, 0);
    line(323, {M, 0, M});
    check(323, 0, -3, 0, 0, 0, 0);
    for (int64_t i = 1; i <= 3; ++i) EXPECT_EQ(result(i), 0.0);
    EXPECT_EQ(record(323, 1), M);

    result.fill(SENTINEL);
    range(LIQUID, 1, 2);
    line(312, {M, 990, 980});
    check(312, 3, 3, 10, 200, 3000, 20000);
    EXPECT_EQ(result(1), 990);
    EXPECT_EQ(result(2), 980);
    EXPECT_EQ(result(3), SENTINEL);
    EXPECT_EQ(status.errors, 0);

    result.fill(SENTINEL);
    for (int64_t ln : {309, 350, 400, 551}) check(ln, 0, 3, 0, 0, 1, 1);
    EXPECT_EQ(result(1), SENTINEL);
    g.INPUT_SET_SLOT(1) = 0;
    check(312, 3, 3, 10, 200, 3000, 20000);
    EXPECT_EQ(result(1), SENTINEL) << "a set that holds no data";
}

// The second-liquid fraction may not pass 1 minus the quality at its point: 0.6 where the
// quality is 0.5 is above the permitted range, reported at its input point (3) on line 330.
TEST_F(TableCheck, SecondLiquidFractionAgainstTheQuality) {
    const double quality[] = {0, 0.5, 0};
    for (int64_t i = 1; i <= 3; ++i) g.THX_CURVE_QUALITY(i, 1) = quality[i - 1];
    line(330, {0.2, 0.3, 0.6});
    check(330, 0, 3, 0, 0, 1, 1);
    EXPECT_EQ(status.errors, 1);
    ASSERT_EQ(entries(2), 1);
    const int64_t e = last_entry(2);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 330);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 3);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.case_index(e), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(3, e), 0.5);
    EXPECT_EQ(result(2), SENTINEL);
    EXPECT_EQ(result(1), 0.3);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
