#include "core/properties/checks/stream_item_completion.h"

#include <gtest/gtest.h>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"
#include "properties/mode2_fixture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Stream 1, one liquid set at 5 bar in SI: liquid table and a two-point liquid curve.
class StreamItemCompletionTest : public Mode2Test {
protected:
    void SetUp() override {
        Mode2Test::SetUp();
        open_set(1, 1, 5.0e5);
        header(1, 3, 0.0);  // liquid only
    }
    void liquid_point(int64_t j, double T) {
        const double values[6] = {T, 990.0, 4180.0, 8.0e-4, 0.6, 0.07};
        for (int64_t t = 1; t <= 6; ++t) table(1, t, j, values[t - 1]);
    }
    void curve_point(int64_t j, double T, double h, double x) {
        table(1, 7, j, T);
        table(1, 8, j, h);
        table(1, 9, j, x);
    }
    void run(int64_t streams = 1) {
        read(streams);
        COMPLETE_STREAM_ITEMS(c, context, request, status);
    }
    double h(int64_t i) const { return c.DATA_SET_CURVES.CURVE_ENTHALPY(i, 1); }
};

TEST_F(StreamItemCompletionTest, RepeatedLiquidPointIsDroppedWith810) {
    route(true);
    liquid_point(1, 300.0);
    liquid_point(2, 300.0005);
    liquid_point(3, 310.0);
    curve_point(1, 300.0, 0.0, 0.0);
    curve_point(2, 310.0, 41800.0, 0.0);
    run();
    EXPECT_EQ(c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(1), 2);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_LIQUID_TABLE(2, 1, 1), 310.0);
    EXPECT_EQ(entries(CHECK_REPEATED_POINTS), 1);
    EXPECT_EQ(status.errors, 0);
}

TEST_F(StreamItemCompletionTest, CurvePointsCloserThanTheEnthalpyToleranceAreDropped) {
    liquid_point(1, 300.0);
    liquid_point(2, 310.0);
    curve_point(1, 300.0, 0.0, 0.0);
    curve_point(2, 301.0, 0.5, 0.0);  // tolerance max(1, 1e-5 x 1000) = 1 J/kg
    curve_point(3, 310.0, 1000.0, 0.0);
    run();
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_POINT_COUNT(1), 2);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.CURVE_TEMPERATURE(2, 1), 310.0);
}

TEST_F(StreamItemCompletionTest, HeatLoadsBecomeSpecificEnthalpies) {
    struct Row { double flow; double factor; const char* why; };
    for (const Row& r : {Row{2.0, 0.5, "2 kg/s halves them"}, Row{1.00005, 1.0, "within 1e-4 of 1 they stay"}}) {
        SCOPED_TRACE(r.why);
        status = PACKAGE_STATUS{};
        header(1, 8, r.flow);
        liquid_point(1, 300.0);
        liquid_point(2, 310.0);
        curve_point(1, 300.0, 0.0, 0.0);
        curve_point(2, 310.0, 80000.0, 0.0);
        run();
        EXPECT_DOUBLE_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_HEAT_LOAD_FLOW(1), r.flow);
        EXPECT_DOUBLE_EQ(h(2), 80000.0 * r.factor);
    }
}

// A two-phase set of input tables with neither tables nor curve lacks every phase's data; only
// the stream's first set says so.
TEST_F(StreamItemCompletionTest, MissingPhaseDataIsReportedAtTheFirstLevelOnly) {
    route(true);
    open_set(1, 1, 5.0e5);
    open_set(2, 1, 8.0e5);
    header(1, 3, 2.0);
    header(2, 3, 2.0);
    run();
    ASSERT_EQ(entries(801), 1);
    const int64_t e = last_entry(801);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 2) << "\"L+Vap\": neither liquid nor vapour";
    EXPECT_EQ(entries(CHECK_TOO_FEW_CURVE_POINTS), 2);
}

// A vapour-only component has its constants and ideal-gas points checked, not its saturation
// points; of the gas enthalpy and specific heat the one given at the first point is required.
TEST_F(StreamItemCompletionTest, VapourOnlyComponentChecksItsGasPointsOnly) {
    route(true);
    struct Row { double h1, cp1; int64_t missing; const char* why; };
    const Row rows[] = {{0.0, MISSING_VALUE, 0, "enthalpy given: the specific heat is optional"},
                        {MISSING_VALUE, 1000.0, 0, "specific heat given: the enthalpy is optional"},
                        {MISSING_VALUE, MISSING_VALUE, 2, "neither: the specific heat is required at each point"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        status = PACKAGE_STATUS{};
        liquid_point(1, 300.0);
        curve_point(1, 300.0, 0.0, 0.0);
        component(1, 1, 1, 1, 1.0, 1.0);
        auto& line = c.COMPONENT_LINE_STORE;
        line(1, 21, 1) = 29.0;  // molecular weight
        auto put = [&](int64_t table_no, int64_t row, int64_t p, double v) {
            line((p - 1) % 6 + 1, (table_no == 1 ? 22 : 46) + 2 * row + (p - 1) / 6, 1) = v;
        };
        put(1, 1, 1, -5.0);  // a saturation temperature nobody may look at
        for (int64_t p = 1; p <= 2; ++p) {
            put(2, 1, p, 250.0 + 50.0 * p);
            put(2, 2, p, p == 1 ? r.h1 : MISSING_VALUE);
            put(2, 3, p, p == 1 ? r.cp1 : MISSING_VALUE);
            put(2, 4, p, 1.8e-5);
            put(2, 5, p, 0.026);
        }
        run();
        EXPECT_EQ(entries(3), r.missing);
        EXPECT_EQ(entries(2), 0) << "the saturation point is not checked";
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
