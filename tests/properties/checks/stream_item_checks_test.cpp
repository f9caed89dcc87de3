#include "core/properties/checks/stream_item_checks.h"

#include <gtest/gtest.h>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// One data set (1) of stream 1 in SI, with the work table the stream item completion would hand
// over: three liquid points at 300, 310 and 320 K with plausible properties.
class StreamItemChecksTest : public PropertyCheckTest {
protected:
    MODE2_WORK_TABLE work;
    static constexpr double PRESSURE = 5.0e5;

    void SetUp() override {
        PropertyCheckTest::SetUp();
        work.fill(MISSING_VALUE);
        c.STREAM_SET_INDEX.SET_STREAM(1) = 1;
        c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(1) = 0;
        c.DATA_SET_CURVES.SET_PRESSURE(1) = PRESSURE;
        c.STREAM_COMPONENT_DEFINITIONS.SET_HEAT_LOAD_FLOW(1) = 1.0;
        c.STREAM_COMPONENT_DEFINITIONS.SET_THX_CODE(1) = 1;
        c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = 2;
        c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1) = 18.0;
        for (int64_t k = 1; k <= 3; ++k) {
            work(k, 1) = 290.0 + 10.0 * k;
            work(k, 2) = 990.0;
            work(k, 3) = 4180.0;
            work(k, 4) = 8.0e-4;
            work(k, 5) = 0.6;
            work(k, 6) = 0.07;
        }
    }
    void check(int64_t liquid, int64_t curve, int64_t vapour) {
        CHECK_STREAM_PROPERTY_ITEMS(c, context, 1, 0, liquid, curve, vapour, work, status);
    }
    double liquid_T(int64_t k) const { return c.DATA_SET_CURVES.SET_LIQUID_TABLE(k, 1, 1); }
};

TEST_F(StreamItemChecksTest, BadLiquidPointIsDroppedWithOneWarningInPlaceOfItsFindings) {
    route(true);
    work(2, 2) = 25000.0;  // above the permitted 20000 kg/m3
    check(3, 0, 0);
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(status.warnings, 1);
    EXPECT_EQ(entries(2), 0) << "the permitted-range finding is withdrawn";
    ASSERT_EQ(entries(CHECK_LIQUID_POINT_DROPPED), 1);
    const int64_t e = last_entry(CHECK_LIQUID_POINT_DROPPED);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 1);  // the stream
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(1, e), 310.0);
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(2, e), PRESSURE);
    EXPECT_DOUBLE_EQ(liquid_T(2), 10310.0);
    EXPECT_DOUBLE_EQ(liquid_T(1), 300.0);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_LIQUID_TABLE(3, 2, 1), 990.0);
}

TEST_F(StreamItemChecksTest, TheLastOfThreeBadPointsStaysAnError) {
    route(true);
    for (int64_t k = 1; k <= 3; ++k) work(k, 2) = 25000.0;
    check(3, 0, 0);
    EXPECT_EQ(entries(CHECK_LIQUID_POINT_DROPPED), 2);
    EXPECT_EQ(entries(2), 1);
    EXPECT_EQ(status.errors, 1);
    EXPECT_DOUBLE_EQ(liquid_T(3), 320.0);
}

// Withdrawing a dropped point's findings must not take anything counted before the point, also
// when the list was empty before it (the list's clear-from-index would reset everything) or
// routing is off (only the counts can be taken back).
TEST_F(StreamItemChecksTest, DroppingAPointKeepsEarlierCounts) {
    for (bool routed : {true, false}) {
        SCOPED_TRACE(routed ? "routing on" : "routing off");
        route(routed);
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        status = PACKAGE_STATUS{};
        status.errors = 1;  // an earlier error, counted where the list did not see it
        status.warnings = 2;
        work(2, 2) = 25000.0;
        c.DATA_SET_CURVES.SET_LIQUID_TABLE(2, 1, 1) = MISSING_VALUE;
        check(3, 0, 0);
        EXPECT_EQ(status.errors, 1);
        EXPECT_EQ(status.warnings, 3);  // the earlier two and the drop
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, routed ? 1 : 1);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.errors, 0);
    }
}

TEST_F(StreamItemChecksTest, CompressibilityInputBecomesDensity) {
    c.PROPERTY_SET_RECORDS(item_field(9), item_row(9), 1) = 18.0;  // line 303 item 3
    c.DATA_SET_CURVES.SET_PRESSURE(1) = 1.0e5;
    work(1, 21) = 350.0;
    work(1, 22) = -0.9;
    work(1, 23) = 2000.0;
    work(1, 24) = 1.2e-5;
    work(1, 25) = 0.025;
    check(0, 0, 1);
    // rho = P M / (Z R T) with the compressibility input's own R = 8314.8 J/(kmol K).
    EXPECT_NEAR(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(1, 2, 1), 1.0e5 * 18.0 / 8314.8 / (0.9 * 350.0), 1e-9);
    EXPECT_NEAR(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(1, 2, 1), 0.6872, 5e-5);
    EXPECT_EQ(status.errors, 0);
}

// The enthalpy of a curve point is a heat load when the set names a flow other than 1 kg/s: its
// expected range then scales with the flow.
TEST_F(StreamItemChecksTest, CurveEnthalpyIsAHeatLoadForAFlow) {
    struct Row { double flow; int64_t warnings; const char* why; };
    const Row rows[] = {{1.0, 1, "specific enthalpy: 2.2e7 J/kg lies above 2e7"},
                        {2.5, 0, "heat load: 2.2e7 W lies within 2.5e7"},
                        {1.0005, 1, "within 0.001 of 1 the value is a specific enthalpy"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        status = PACKAGE_STATUS{};
        c.STREAM_COMPONENT_DEFINITIONS.SET_HEAT_LOAD_FLOW(1) = r.flow;
        work(1, 11) = 300.0;
        work(1, 12) = 2.2e7;
        work(1, 13) = 0.0;
        check(0, 1, 0);
        EXPECT_EQ(status.warnings, r.warnings);
        EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.CURVE_ENTHALPY(1, 1), 2.2e7);
    }
}

TEST_F(StreamItemChecksTest, LiquidOnlyCurveNamesTheStreamMolecularWeight) {
    c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1) = MISSING_VALUE;
    for (int64_t k = 1; k <= 2; ++k) {
        work(k, 11) = 300.0 + 10.0 * k;
        work(k, 12) = 1000.0 * k;
        work(k, 13) = 0.0;
    }
    c.STREAM_PROPERTY_RECORDS(1, 27, 1) = 58.1;  // line 327 item 1
    check(3, 2, 0);
    EXPECT_DOUBLE_EQ(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 58.1);
}

TEST_F(StreamItemChecksTest, LevelWithoutComponentLinesTakesThePreviousLevels) {
    c.STREAM_SET_INDEX.SET_STREAM(2) = 1;
    c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(2) = 0;
    c.COMPONENT_CONSTANT_LINE_COUNT(1) = 2;
    c.LEVEL_PROPERTY_TABLES.LEVEL_COMPONENT_COUNT(2) = 2;
    for (int64_t j = 1; j <= 2; ++j)
        for (int64_t w = 1; w <= 10; ++w) c.COMPONENT_CONSTANT_RECORDS(w, j, 1) = 10.0 * j + w;
    CHECK_STREAM_PROPERTY_ITEMS(c, context, 2, 2, 0, 0, 0, work, status);
    EXPECT_DOUBLE_EQ(c.COMPONENT_CONSTANT_RECORDS(1, 1, 2), 11.0);
    EXPECT_DOUBLE_EQ(c.COMPONENT_CONSTANT_RECORDS(10, 2, 2), 30.0);
    EXPECT_FALSE(is_given(c.COMPONENT_CONSTANT_RECORDS(11, 2, 2)));
}

TEST(FillTableGaps, MeansCopiesAndBackFill) {
    const double M = MISSING_VALUE;
    struct Row { double in[4]; int64_t mask[4]; double out[4]; int64_t filled; const char* why; };
    const Row rows[] = {
        {{5, M, M, 9}, {1, 1, 1, 1}, {5, 5, 7, 9}, 2, "point 2 copies point 1 (its next is missing), point 3 the mean"},
        {{M, M, 4, 6}, {1, 1, 1, 1}, {4, 4, 4, 6}, 1, "the first given value fills back to the start (one fill)"},
        {{5, M, M, 9}, {1, 0, 1, 1}, {5, M, 7, 9}, 1, "an unmasked entry is passed over and not filled"},
        {{M, M, M, M}, {1, 1, 1, 1}, {M, M, M, M}, 0, "nothing given, nothing filled"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        FArray<double, 4> column;
        FArray<int64_t, 4> mask;
        for (int64_t k = 1; k <= 4; ++k) {
            column(k) = r.in[k - 1];
            mask(k) = r.mask[k - 1];
        }
        int64_t count = 0;
        FILL_TABLE_GAPS(4, ArrayRef<const int64_t>(&mask(1), 1, 4), ArrayRef<double>(&column(1), 1, 4), count);
        EXPECT_EQ(count, r.filled);
        for (int64_t k = 1; k <= 4; ++k) EXPECT_DOUBLE_EQ(column(k), r.out[k - 1]) << "point " << k;
    }
}

TEST(FillTableGapsAlt, InterpolatesAndExtrapolatesInTheAbscissa) {
    const double M = MISSING_VALUE;
    struct Row { double in[5]; double out[5]; int64_t filled; const char* why; };
    // Abscissae 0, 1, 2, 4, 8: a straight line y = 10 + 2 x where two points define it.
    const Row rows[] = {
        {{10, M, 14, M, 26}, {10, 12, 14, 18, 26}, 2, "between given neighbours, in x"},
        {{10, 12, M, M, M}, {10, 12, 14, 18, 26}, 3, "beyond the last, along the last two"},
        {{M, M, 14, 18, M}, {10, 12, 14, 18, 26}, 3, "before the first, along the first two"},
        {{M, M, 14, M, M}, {14, 14, 14, 14, 14}, 4, "a single given value is carried as it stands"},
        {{M, M, M, M, M}, {M, M, M, M, M}, 0, "nothing given, nothing filled"},
    };
    FArray<double, 5> x;
    const double xs[5] = {0, 1, 2, 4, 8};
    FArray<int64_t, 5> mask;
    for (int64_t k = 1; k <= 5; ++k) {
        x(k) = xs[k - 1];
        mask(k) = 1;
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        FArray<double, 5> y;
        for (int64_t k = 1; k <= 5; ++k) y(k) = r.in[k - 1];
        int64_t count = 0;
        FILL_TABLE_GAPS_ALT(5, ArrayRef<const int64_t>(&mask(1), 1, 5), ArrayRef<const double>(&x(1), 1, 5),
                            ArrayRef<double>(&y(1), 1, 5), count);
        EXPECT_EQ(count, r.filled);
        for (int64_t k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(y(k), r.out[k - 1]) << "point " << k;
    }
    double y = 0.0;
    LINEAR_INTERPOLATE(3.0, 7.0, 3.0, 9.0, 5.0, y);
    EXPECT_DOUBLE_EQ(y, 7.0) << "equal abscissae give the first ordinate";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
