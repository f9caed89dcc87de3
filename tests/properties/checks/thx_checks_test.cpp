#include "core/properties/checks/thx_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
constexpr int64_t LIQUID = 1, VAPOUR = 2;

class ThxChecks : public PropertyCheckTest {
protected:
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;

    void SetUp() override {
        PropertyCheckTest::SetUp();
        route(true);
        for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) g.INPUT_SET_PRESSURE(s) = 2.0e5;
    }
    // Line `line` of data set s at input points 1, 2, ...
    void line(int64_t s, int64_t ln, std::initializer_list<double> values) {
        int64_t j = 0;
        for (double v : values) c.STREAM_PROPERTY_RECORDS(++j, ln - 300, s) = v;
    }
    double& R(int64_t s, int64_t ln, int64_t j) { return c.STREAM_PROPERTY_RECORDS(j, ln - 300, s); }
    std::vector<int64_t> order(int64_t s, int64_t n) {
        std::vector<int64_t> o;
        for (int64_t i = 1; i <= n; ++i) o.push_back(g.THX_POINT_ORDER(i, s));
        return o;
    }
    void check(int64_t s, int64_t set_count = 1) { CHECK_THX_CURVE(c, 1, set_count, s, status); }
    // The ordered curve record of set s.
    void curve(int64_t s, std::initializer_list<double> T, std::initializer_list<double> H,
               std::initializer_list<double> X) {
        int64_t i = 0;
        for (double v : T) g.THX_CURVE_TEMPERATURE(++i, s) = v;
        g.THX_POINT_COUNT(s) = i;
        i = 0;
        for (double v : H) g.THX_CURVE_ENTHALPY(++i, s) = v;
        i = 0;
        for (double v : X) g.THX_CURVE_QUALITY(++i, s) = v;
    }
};


// A set of liquid table lines only takes its T-h-x temperatures from the table, with qualities 0
// (phase code 0, liquid at every point); a vapour table alone gives qualities 1 (phase code 1).
TEST_F(ThxChecks, OneTableAlone) {
    line(1, 311, {300, 310, 320});
    line(1, 312, {990, 985, 980});
    line(2, 331, {400, 410});
    line(2, 332, {1.2, 1.1});
    check(1);
    check(2);
    struct Want { int64_t s, phase, n, first_phase; double x; } want[] = {{1, 0, 3, LIQUID, 0.0}, {2, 1, 2, VAPOUR, 1.0}};
    for (const Want& w : want) {
        SCOPED_TRACE(w.s);
        EXPECT_EQ(g.THX_PHASE_CODE(w.s), w.phase);
        EXPECT_EQ(g.THX_POINT_COUNT(w.s), w.n);
        EXPECT_EQ(g.THX_ENTHALPY_POINT_COUNT(w.s), 0);
        EXPECT_EQ(g.THX_PHASE_FIRST_POINT(w.first_phase, w.s), 1);
        EXPECT_EQ(g.THX_PHASE_LAST_POINT(w.first_phase, w.s), w.n);
        EXPECT_EQ(g.THX_PHASE_LAST_POINT(3 - w.first_phase, w.s), 0);
        for (int64_t j = 1; j <= w.n; ++j) {
            EXPECT_EQ(R(w.s, 321, j), R(w.s, w.first_phase == LIQUID ? 311 : 331, j));
            EXPECT_EQ(R(w.s, 323, j), w.x);
            EXPECT_EQ(g.THX_PHASE_POINTS(j, w.first_phase, w.s), j);
        }
    }
    EXPECT_EQ(order(1, 3), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
}

// A pure fluid given in shuffled order: sorted by enthalpy; its interior two-phase points (all at
// the saturation temperature, no glide) are dropped with warning 810 and go last in the order;
// the bubble point (position 2) and the dew point (position 3) stay.
TEST_F(ThxChecks, PureFluidLosesItsInteriorTwoPhasePoints) {
    line(1, 321, {350, 300, 400, 350, 350, 350});
    line(1, 322, {300e3, 0, 700e3, 100e3, 500e3, 600e3});
    line(1, 323, {0.4, 0, 1, 0, 0.8, 1});
    R(1, 311, 2) = 300;
    R(1, 312, 2) = 990;
    R(1, 331, 3) = 400;
    R(1, 332, 3) = 1.2;
    check(1);
    EXPECT_EQ(g.THX_PHASE_CODE(1), 2);
    EXPECT_EQ(g.THX_POINT_COUNT(1), 4);
    EXPECT_EQ(g.THX_ENTHALPY_POINT_COUNT(1), 4);
    EXPECT_EQ(order(1, 7), (std::vector<int64_t>{2, 4, 6, 3, 1, 5, 0}));
    EXPECT_EQ(g.THX_BUBBLE_POINT(1), 2);
    EXPECT_EQ(g.THX_DEW_POINT(1), 3);
    EXPECT_EQ(g.THX_PHASE_FIRST_POINT(LIQUID, 1), 1);
    EXPECT_EQ(g.THX_PHASE_LAST_POINT(LIQUID, 1), 2);
    EXPECT_EQ(g.THX_PHASE_FIRST_POINT(VAPOUR, 1), 3);
    EXPECT_EQ(g.THX_PHASE_LAST_POINT(VAPOUR, 1), 4);
    ASSERT_EQ(entries(810), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(1, last_entry(810)), 2.0e5);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.severity(last_entry(810)), CHECK_WARNING);
}

// A mixture boils over a range (glide): every point is kept, and the phase ranges overlap from
// the bubble point (position 2) to the dew point (position 5).
TEST_F(ThxChecks, GlidingMixtureKeepsItsPoints) {
    line(1, 321, {300, 340, 345, 350, 360, 400});
    line(1, 322, {0, 80e3, 200e3, 320e3, 500e3, 600e3});
    line(1, 323, {0, 0, 0.3, 0.6, 1, 1});
    R(1, 312, 1) = 990;
    R(1, 332, 6) = 1.2;
    check(1);
    EXPECT_EQ(g.THX_POINT_COUNT(1), 6);
    EXPECT_EQ(entries(810), 0);
    EXPECT_EQ(g.THX_BUBBLE_POINT(1), 2);
    EXPECT_EQ(g.THX_DEW_POINT(1), 5);
    EXPECT_EQ(g.THX_BOUNDARY_FOUND(1, 1), 1);
    EXPECT_EQ(g.THX_BOUNDARY_FOUND(2, 1), 1);
    EXPECT_EQ(g.THX_PHASE_FIRST_POINT(LIQUID, 1), 1);
    EXPECT_EQ(g.THX_PHASE_LAST_POINT(LIQUID, 1), 5);
    EXPECT_EQ(g.THX_PHASE_FIRST_POINT(VAPOUR, 1), 2);
    EXPECT_EQ(g.THX_PHASE_LAST_POINT(VAPOUR, 1), 6);
}

// The enthalpy key: heat loads (mode 1, line 310) that fall while the temperature rises are
// negated, so the points still run from cold to hot; without heat loads (mode 0) the same
// falling enthalpies order the points by enthalpy, hot to cold. A single-phase table without
// enthalpies drops a point within 0.001 of the one before; with enthalpies at every point both
// are kept (more than 9e-5 apart).
TEST_F(ThxChecks, OrderOfThePoints) {
    struct Case {
        int64_t heat_mode, key_line;
        std::vector<double> T, key;
        std::vector<int64_t> order;
        int64_t n, dropped;
        const char* why;
    };
    const Case cases[] = {
        {1, 310, {300, 320, 340}, {0, -1000, -2000}, {1, 2, 3}, 3, 0, "falling heat loads: negated"},
        {0, 322, {300, 320, 340}, {0, -1000, -2000}, {3, 2, 1}, 3, 0, "no heat loads: by enthalpy"},
        {0, 0, {300, 300.0005, 310}, {}, {1, 3, 2}, 2, 1, "by temperature: 0.0005 apart is one point"},
        {0, 322, {300, 300.0005, 310}, {0, 1, 2000}, {1, 2, 3}, 3, 0, "with enthalpies both stay"},
    };
    int64_t s = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ++s;
        g.INPUT_HEAT_LOAD_MODE(1) = k.heat_mode;
        for (std::size_t j = 0; j < k.T.size(); ++j) {
            R(s, 321, j + 1) = k.T[j];
            R(s, 323, j + 1) = 0.0;
            R(s, 312, j + 1) = 990;
            if (!k.key.empty()) R(s, k.key_line, j + 1) = k.key[j];
        }
        const int64_t before = entries(810);
        check(s);
        EXPECT_EQ(order(s, 3), k.order);
        EXPECT_EQ(g.THX_POINT_COUNT(s), k.n);
        EXPECT_EQ(entries(810) - before, k.dropped);
    }
}

// Error 801 for a set without T-h-x points, or without a quality anywhere; error 808 for a
// two-phase set left with fewer than two points (none of its results stored). A later set with
// only its T-h-x lines takes the property tables of the stream's previous data set.
TEST_F(ThxChecks, FailuresAndTheCopyFromThePreviousSet) {
    check(1);  // nothing at all
    line(2, 321, {300, 310});
    line(2, 312, {990, 985});
    line(2, 332, {1.2, 1.1});
    check(2);  // no qualities
    EXPECT_EQ(entries(801), 2);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(last_entry(801)), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(last_entry(801)), 2);
    EXPECT_EQ(g.THX_POINT_COUNT(2), 0);

    line(3, 321, {350, M});
    line(3, 322, {100e3, 200e3});
    line(3, 323, {0.5, 0.6});
    check(3);
    EXPECT_EQ(entries(808), 1);
    EXPECT_EQ(g.THX_POINT_COUNT(3), 0);
    EXPECT_EQ(status.errors, 3);

    line(4, 311, {300, 310});
    line(4, 312, {990, 985});
    line(4, 331, {400, 410});
    line(4, 332, {1.2, 1.1});
    line(5, 321, {300, 350});
    line(5, 322, {0, 100e3});
    line(5, 323, {0, 0});
    check(5, 2);
    EXPECT_EQ(R(5, 312, 2), 985);
    EXPECT_EQ(R(5, 332, 1), 1.2);
    EXPECT_EQ(g.THX_POINT_COUNT(5), 2);
}

TEST_F(ThxChecks, QualityAtPhaseLimit) {
    FArray<double, 24> X;
    X.fill(1.0);
    const double head[] = {0, 0, 0.5, 1, 1};
    for (int64_t i = 1; i <= 5; ++i) X(i) = head[i - 1];
    struct Row { int64_t i; bool want; const char* why; } rows[] = {
        {1, false, "the quality does not rise after it"}, {2, true, "last point before it rises"},
        {3, false, "two-phase"}, {4, true, "first point at the dew point"}, {5, false, "after the dew point"}};
    for (const Row& r : rows) EXPECT_EQ(QUALITY_AT_PHASE_LIMIT(r.i, X.flat(), 1e-6), r.want) << r.why;
    X(24) = 0.0;
    EXPECT_FALSE(QUALITY_AT_PHASE_LIMIT(24, X.flat(), 1e-6)) << "no point after the last";
}

// A point of quality 0.0005 at 351 K just past the bubble point (350 K), where the quality rises
// by 0.4995 over the next 9 K: it moves along that segment to where the quality is 0, 351 -
// 0.0005 x 9 / 0.4995 K (note 829). Likewise a quality 0.9995 just before the dew point moves up
// to quality 1. A point whose quality does not change on the far side stays (no division by 0).
TEST_F(ThxChecks, BoundaryPointsMoveOntoTheBoundary) {
    curve(1, {300, 350, 351, 360, 370}, {0, 100e3, 101e3, 300e3, 500e3}, {0, 0, 0.0005, 0.5, 1});
    g.THX_BUBBLE_POINT(1) = 2;
    g.THX_DEW_POINT(1) = 5;
    g.THX_PHASE_FIRST_POINT(VAPOUR, 1) = 2;
    ADJUST_THX_BOUNDARY_POINTS(c, 1, 1, status);
    const double T3 = 351 - 0.0005 * 9 / 0.4995;
    EXPECT_NEAR(g.THX_CURVE_TEMPERATURE(3, 1), T3, 1e-9);
    EXPECT_EQ(g.THX_CURVE_QUALITY(3, 1), 0.0);
    // Still on the straight line through the old points 3 and 4.
    EXPECT_NEAR((300e3 - g.THX_CURVE_ENTHALPY(3, 1)) / (360 - T3), (300e3 - 101e3) / 9.0, 1e-6);
    EXPECT_EQ(g.THX_BUBBLE_POINT(1), 3);
    EXPECT_EQ(g.THX_PHASE_FIRST_POINT(VAPOUR, 1), 3);
    ASSERT_EQ(entries(829), 1);
    const int64_t e = last_entry(829);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.severity(e), CHECK_NOTE);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(2, e), 351.0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(3, e), 0.0005);
    EXPECT_NEAR(c.CHECK_MESSAGE_LIST.values(4, e), T3, 1e-9);

    curve(2, {300, 340, 350, 359, 360, 400}, {0, 80e3, 200e3, 400e3, 420e3, 500e3}, {0, 0, 0.5, 0.9995, 1, 1});
    g.THX_BUBBLE_POINT(2) = 2;
    g.THX_DEW_POINT(2) = 5;
    g.THX_PHASE_LAST_POINT(LIQUID, 2) = 5;
    ADJUST_THX_BOUNDARY_POINTS(c, 1, 2, status);
    EXPECT_NEAR(g.THX_CURVE_TEMPERATURE(4, 2), 359 + 0.0005 * 9 / 0.4995, 1e-9);
    EXPECT_EQ(g.THX_CURVE_QUALITY(4, 2), 1.0);
    EXPECT_EQ(g.THX_DEW_POINT(2), 4);
    EXPECT_EQ(g.THX_PHASE_LAST_POINT(LIQUID, 2), 4);
    EXPECT_EQ(g.THX_BUBBLE_POINT(2), 2) << "the bubble side had nothing to move";

    curve(3, {300, 350, 351, 360}, {0, 100e3, 101e3, 300e3}, {0, 0.0008, 0.0005, 0.0005});
    g.THX_BUBBLE_POINT(3) = 2;
    ADJUST_THX_BOUNDARY_POINTS(c, 1, 3, status);
    EXPECT_EQ(g.THX_CURVE_TEMPERATURE(3, 3), 351.0);
    EXPECT_EQ(entries(829), 2);
}

// Curve temperatures 300, 300.005, 301 K: the second becomes 300.1 K, in the tables that follow
// the curve too; a table that does not follow is made to rise by at least 0.01 K.
TEST_F(ThxChecks, SpreadCurveTemperatures) {
    curve(1, {300, 300.005, 301}, {}, {});
    const double TV[] = {250, 250, 250};
    for (int64_t p = 1; p <= 3; ++p) {
        g.THX_LIQUID_TABLE(p, 1, 1) = g.THX_CURVE_TEMPERATURE(p, 1);
        g.THX_VAPOUR_TABLE(p, 1, 1) = TV[p - 1];
    }
    g.THX_SECOND_LIQUID(1) = 1;
    SPREAD_CURVE_TEMPERATURES(c, 1, 1);
    EXPECT_EQ(g.THX_CURVE_TEMPERATURE(1, 1), 300.0);
    EXPECT_DOUBLE_EQ(g.THX_CURVE_TEMPERATURE(2, 1), 300.1);
    EXPECT_EQ(g.THX_CURVE_TEMPERATURE(3, 1), 301.0);
    EXPECT_DOUBLE_EQ(g.THX_LIQUID_TABLE(2, 1, 1), 300.1);
    EXPECT_DOUBLE_EQ(g.THX_SECOND_LIQUID_TABLE(2, 1, 1), 300.1);
    EXPECT_DOUBLE_EQ(g.THX_VAPOUR_TABLE(2, 1, 1), 250.01);
    EXPECT_DOUBLE_EQ(g.THX_VAPOUR_TABLE(3, 1, 1), 250.02);
}

// Table points move onto the T-h-x points of their temperatures. A point moving onto the place
// of one not yet moved does not overwrite it (the second moves on in turn); a point that finds
// no T-h-x point stays and is never overwritten; of two T-h-x points at one temperature the
// vapour table takes the one where the quality rises.
TEST_F(ThxChecks, AlignTablesToTheThxPoints) {
    line(1, 321, {300, 320, 340, 360});
    line(1, 311, {300, 340, 360});
    line(1, 312, {1, 2, 3});
    int64_t result = -1;
    ALIGN_TABLE_TO_THX_POINTS(c, 1, 1, 3, 4, result);
    EXPECT_EQ(result, 1);
    const double want1[] = {1, M, 2, 3};
    for (int64_t j = 1; j <= 4; ++j) {
        EXPECT_EQ(R(1, 312, j), want1[j - 1]) << j;
        EXPECT_EQ(R(1, 311, j), R(1, 321, j));
    }

    line(2, 321, {300, 340, 360, 380});
    line(2, 311, {300, 999, 340});
    line(2, 312, {1, 2, 3});
    ALIGN_TABLE_TO_THX_POINTS(c, 2, 1, 3, 4, result);
    EXPECT_EQ(result, 0);
    for (int64_t j = 1; j <= 3; ++j) EXPECT_EQ(R(2, 312, j), j) << "nothing overwritten";

    line(3, 321, {300, 350, 350, 400});
    line(3, 323, {0, 0, 1, 1});
    line(3, 331, {350, 400});
    line(3, 332, {5, 4});
    ALIGN_TABLE_TO_THX_POINTS(c, 3, 2, 2, 4, result);
    EXPECT_EQ(result, 1);
    const double want3[] = {M, M, 5, 4};
    for (int64_t j = 1; j <= 4; ++j) EXPECT_EQ(R(3, 332, j), want3[j - 1]) << j;

    // Already aligned: nothing at all changes, not even the temperatures beyond the table.
    line(4, 321, {300, 310, 320});
    line(4, 311, {300, 310});
    ALIGN_TABLE_TO_THX_POINTS(c, 4, 1, 2, 3, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(R(4, 311, 3), M);
}

// The alternative alignment shifts the whole table by the first offset that fits within 0.01.
TEST_F(ThxChecks, ShiftTableToTheThxPoints) {
    line(1, 321, {300, 320, 340, 360});
    line(1, 311, {320.005, 340});
    line(1, 312, {2, 3});
    int64_t result = -1;
    SHIFT_TABLE_TO_THX_POINTS(c, 1, 1, 2, 4, result);
    EXPECT_EQ(result, 1);
    const double want[] = {M, 2, 3, M};
    for (int64_t j = 1; j <= 4; ++j) EXPECT_EQ(R(1, 312, j), want[j - 1]) << j;

    line(2, 321, {300, 320});
    line(2, 331, {500});
    SHIFT_TABLE_TO_THX_POINTS(c, 2, 2, 1, 2, result);
    EXPECT_EQ(result, 0);
    result = 7;
    SHIFT_TABLE_TO_THX_POINTS(c, 2, 2, 3, 2, result);
    EXPECT_EQ(result, 7) << "more table points than T-h-x points: left as passed";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
