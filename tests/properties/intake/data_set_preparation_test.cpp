/*
 * Checks how PREPARE_DATA_SET turns one data set of a stream into usable tables and a rising
 * curve, and how REORDER_TABLE_COLUMNS sorts a table. The fixture links set 1 to stream 1, a test
 * fills tables or a curve in the commons, and prepare() changes them in place, so the expectations
 * read back the arrays that were the input. Errors add up in status, while warnings and notes are
 * looked up in the message list, for which the tests turn routing on. A test that runs several
 * cases has to reset whatever the previous one left behind.
 */
#include "core/properties/intake/data_set_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/checks/stream_item_checks.h"
#include "core/properties/records/property_commons.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

struct Point {
    double T, h, x;
};

// Stream 1 with one data set (1) of input tables, in SI, after the item checks.
class DataSetPreparationTest : public PropertyCheckTest {
protected:
    // These are the arguments that do not live in the commons. They start at zero, and basis stays
    // there throughout, which makes the mole fraction test read its fractions as molar.
    StreamFlags basis{};
    StreamFractions fractions{};
    ComponentValues mol_weights{};
    StreamValues pressures{};
    ComponentCodes phases{};

    void SetUp() override {
        PropertyCheckTest::SetUp();
        INIT_PROPERTY_COMMONS(c);
        stream_sets(1, 1, 1);
        c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(1) = 1;
        // The phase code is only a starting value: the preparation may replace it, as it does with
        // 0 when all curve qualities are 0.
        c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = 2;
        c.STREAM_COMPONENT_DEFINITIONS.SET_THX_CODE(1) = 1;
        c.STREAM_COMPONENT_DEFINITIONS.SET_HEAT_LOAD_FLOW(1) = 1.0;
        c.DATA_SET_CURVES.SET_PRESSURE(1) = 1.0e5;
    }
    // Writes the link in both directions, from set to stream and from stream to its first and last
    // set. The range is inclusive and has no gaps, so a stream's sets must be numbered
    // consecutively.
    void stream_sets(int64_t s, int64_t first, int64_t last) {
        for (int64_t n = first; n <= last; ++n) c.STREAM_SET_INDEX.SET_STREAM(n) = s;
        c.STREAM_SET_INDEX.STREAM_FIRST_SET(s) = first;
        c.STREAM_SET_INDEX.STREAM_LAST_SET(s) = last;
    }
    // Overwrites points from 1 on and then sets the count. Points of a longer earlier curve are
    // not cleared, only left beyond the count.
    void curve(const std::vector<Point>& points, int64_t n = 1) {
        int64_t i = 0;
        for (const Point& p : points) {
            ++i;
            c.DATA_SET_CURVES.CURVE_TEMPERATURE(i, n) = p.T;
            c.DATA_SET_CURVES.CURVE_ENTHALPY(i, n) = p.h;
            c.DATA_SET_CURVES.CURVE_QUALITY(i, n) = p.x;
        }
        c.STREAM_SET_INDEX.CURVE_POINT_COUNT(n) = i;
    }
    void prepare(int64_t s = 1, int64_t n = 1) {
        PREPARE_DATA_SET(c, context, s, n, basis, fractions, mol_weights, pressures, phases, status);
    }
    double T(int64_t i) const { return c.DATA_SET_CURVES.CURVE_TEMPERATURE(i, 1); }
    double h(int64_t i) const { return c.DATA_SET_CURVES.CURVE_ENTHALPY(i, 1); }
    double x(int64_t i) const { return c.DATA_SET_CURVES.CURVE_QUALITY(i, 1); }
};

TEST_F(DataSetPreparationTest, MoleFractionsBecomeMassFractionsAndMixtureWeight) {
    auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    def.SET_DATA_SOURCE(1) = 3;
    for (int64_t j = 1; j <= 2; ++j) {
        def.STREAM_COMPONENT_SLOT(1, j) = j;
        def.STREAM_COMPONENT_NUMBER(1, j) = j;
        fractions(j, 1) = 0.5;
        phases(j) = 2;
    }
    def.STREAM_FIRST_COMPONENT(1) = 1;
    def.STREAM_LAST_COMPONENT(1) = 2;
    mol_weights(1) = 18.0;
    mol_weights(2) = 44.0;
    prepare();
    // w = y M / sum(y M): 9/31 and 22/31; M = 0.5 x 18 + 0.5 x 44.
    EXPECT_NEAR(def.STREAM_MASS_COMPOSITION(1, 1), 9.0 / 31.0, 1e-12);
    EXPECT_NEAR(def.STREAM_MASS_COMPOSITION(1, 2), 22.0 / 31.0, 1e-12);
    EXPECT_NEAR(def.STREAM_COMPOSITION(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 31.0, 1e-12);
    EXPECT_EQ(status.errors, 0);

    // Dividing by a sum of zero would give no composition, so the case has to be reported. The
    // count carries over from the first call, where it was checked to be 0, so the 1 comes from
    // this call.
    fractions(1, 1) = fractions(2, 1) = 0.0;
    prepare();
    EXPECT_EQ(status.errors, 1) << "fractions that sum to nothing: P15";
}

TEST_F(DataSetPreparationTest, EqualTableTemperaturesAreSpreadToRise) {
    auto& d = c.DATA_SET_CURVES;
    const double Ts[3] = {300.0, 300.0, 310.0};
    for (int64_t p = 1; p <= 3; ++p) {
        d.SET_LIQUID_TABLE(p, 1, 1) = Ts[p - 1];
        d.SET_LIQUID_TABLE(p, 6, 1) = 0.07;
    }
    c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(1) = 3;
    curve({{300.0, 0.0, 0.0}, {310.0, 40000.0, 0.0}});
    prepare();
    EXPECT_DOUBLE_EQ(d.SET_LIQUID_TABLE(1, 1, 1), 300.0);
    // The tie is opened by 0.01 K and the same shift is passed on to point 3, so 310 becomes
    // 310.01 and the order is kept.
    EXPECT_NEAR(d.SET_LIQUID_TABLE(2, 1, 1), 300.01, 1e-9);
    EXPECT_NEAR(d.SET_LIQUID_TABLE(3, 1, 1), 310.01, 1e-9);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1), 0) << "all qualities 0: a liquid set";
}

TEST_F(DataSetPreparationTest, RejectedPointMovesBehindTheKeptOnesWithItsPowerLawPair) {
    auto& d = c.DATA_SET_CURVES;
    // Adding the offset to a temperature is how a point is marked as rejected. The other columns
    // get values that differ from point to point, so the test can follow point 2, with 998 and
    // 0.2, to place 4, where the offset has been taken off again.
    const double Ts[4] = {300.0, 310.0 + DROPPED_POINT_OFFSET, 320.0, 330.0};
    for (int64_t p = 1; p <= 4; ++p) {
        d.SET_LIQUID_TABLE(p, 1, 1) = Ts[p - 1];
        d.SET_LIQUID_TABLE(p, 2, 1) = 1000.0 - p;
        c.SECOND_LIQUID_TABLES.SET_NON_NEWTONIAN_TABLE(p, 1, 1) = 0.1 * p;
    }
    c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(1) = 4;
    prepare();
    EXPECT_EQ(c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(1), 3);
    EXPECT_DOUBLE_EQ(d.SET_LIQUID_TABLE(2, 1, 1), 320.0);
    EXPECT_DOUBLE_EQ(d.SET_LIQUID_TABLE(4, 1, 1), 310.0) << "its own temperature again";
    EXPECT_DOUBLE_EQ(d.SET_LIQUID_TABLE(4, 2, 1), 998.0);
    EXPECT_DOUBLE_EQ(c.SECOND_LIQUID_TABLES.SET_NON_NEWTONIAN_TABLE(4, 1, 1), 0.2);
}

TEST_F(DataSetPreparationTest, CurveMustRiseInTemperatureAndEnthalpy) {
    struct Row { double T2; double h2; int64_t errors; double T2_after; const char* why; };
    const Row rows[] = {{299.995, 500.0, 0, 300.000001, "a fall within 0.01 K is a tie, lifted by 1e-6 K"},
                        {299.98, 500.0, 1, 299.98, "a fall of 0.02 K: P18"},
                        {305.0, 0.5, 1, 305.0, "a rise of 0.5 J/kg is below the 1 J/kg tolerance: P18"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // Errors accumulate in status, so it is cleared for each row. The curve needs no clearing,
        // since all three of its points are written again, which also undoes the lift from the
        // first row.
        status = PACKAGE_STATUS{};
        curve({{300.0, 0.0, 0.0}, {r.T2, r.h2, 0.0}, {310.0, 1000.0, 0.0}});
        prepare();
        EXPECT_EQ(status.errors, r.errors);
        // The tolerance must stay well below the lift of 1e-6 K, or the first row would pass
        // without it. The refused points keep their given temperature.
        EXPECT_NEAR(T(2), r.T2_after, 1e-9);
    }
}

// The bubble point is moved back along the next interval to where its quality reaches 0, the dew
// point on along the previous one to where it reaches 1 (hand calculation from the slopes).
TEST_F(DataSetPreparationTest, BubbleAndDewPointsAreRefined) {
    route(true);
    curve({{300.0, 0.0, 0.0}, {305.0, 50000.0, 0.0005}, {320.0, 100000.0, 0.1}});
    prepare();
    // The slope is 0.00663 per K, so a quality of 0.0005 lies 0.0754 K past the bubble point. The
    // interval before the point would not serve: its slope of 0.0001 per K leads 5 K back, right
    // onto point 1.
    const double s2 = (0.1 - 0.0005) / 15.0;  // quality per K after the point
    EXPECT_NEAR(T(2), 305.0 - 0.0005 / s2, 1e-9);
    EXPECT_NEAR(T(2), 304.92462, 5e-6);
    EXPECT_NEAR(h(2), 49748.74, 5e-3);
    EXPECT_DOUBLE_EQ(x(2), 0.0);
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_BUBBLE_INDEX(1), 2);
    ASSERT_EQ(entries(CHECK_BOUNDARY_POINT_MOVED), 1);
    const int64_t e = last_entry(CHECK_BOUNDARY_POINT_MOVED);
    // The note carries the old temperature, the old quality and the new temperature, in that
    // order.
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(2, e), 305.0);
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(3, e), 0.0005);
    EXPECT_NEAR(c.CHECK_MESSAGE_LIST.values(4, e), 304.92462, 5e-6);

    // The second case starts from initialised commons, so the links and codes from SetUp that it
    // needs must be written again before the curve.
    INIT_PROPERTY_COMMONS(c);
    stream_sets(1, 1, 1);
    c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(1) = 1;
    c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = 2;
    c.STREAM_COMPONENT_DEFINITIONS.SET_THX_CODE(1) = 1;
    curve({{300.0, 0.0, 0.5}, {310.0, 50000.0, 0.9995}, {315.0, 60000.0, 1.0}});
    prepare();
    // The slope before the point is 0.04995 per K, and the missing 0.0005 needs 0.01001 K more.
    // The enthalpy follows at 5000 J/kg per K, a rise of 50.05 J/kg.
    EXPECT_NEAR(T(2), 310.01001, 5e-6);
    EXPECT_NEAR(h(2), 50050.050, 5e-3);
    EXPECT_DOUBLE_EQ(x(2), 1.0);
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_DEW_INDEX(1), 2);
}

TEST_F(DataSetPreparationTest, BoundaryIndexesAndInterpolatedQualities) {
    curve({{300.0, 0.0, 0.0}, {301.0, 1000.0, 0.0}, {310.0, 50000.0, 0.5}, {320.0, 100000.0, 1.0},
           {330.0, 110000.0, 1.0}});
    prepare();
    // With several points at quality 0 the bubble index is the last of them, and with several at 1
    // the dew index is the first, so the two enclose just the two-phase part.
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_BUBBLE_INDEX(1), 2);
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_DEW_INDEX(1), 4);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1), 2);

    INIT_PROPERTY_COMMONS(c);
    stream_sets(1, 1, 1);
    c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(1) = 1;
    c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = 2;
    c.STREAM_COMPONENT_DEFINITIONS.SET_THX_CODE(1) = 1;
    curve({{300.0, 0.0, 0.0}, {310.0, 20000.0, MISSING_VALUE}, {320.0, 50000.0, MISSING_VALUE},
           {330.0, 100000.0, 0.6}, {340.0, 200000.0, 1.0}});
    prepare();
    // Linear in enthalpy between points 1 and 4.
    EXPECT_NEAR(x(2), 0.6 * 20000.0 / 100000.0, 1e-12);
    // The expected qualities are 0.12 and 0.30. Interpolating in temperature would give 0.2 and
    // 0.4, so the uneven enthalpy steps tell the two methods apart.
    EXPECT_NEAR(x(3), 0.6 * 50000.0 / 100000.0, 1e-12);
}

TEST_F(DataSetPreparationTest, VapourOnlySetTakesIdealGasMolecularWeight) {
    auto& d = c.DATA_SET_CURVES;
    c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = 1;
    c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1) = MISSING_VALUE;
    d.SET_VAPOUR_TABLE(1, 1, 1) = 350.0;
    d.SET_VAPOUR_TABLE(1, 2, 1) = 1.5;
    d.SET_VAPOUR_TABLE(2, 1, 1) = 400.0;
    d.SET_VAPOUR_TABLE(2, 2, 1) = 1.2;
    c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(1) = 2;
    curve({{350.0, 0.0, 1.0}, {400.0, 50000.0, 1.0}});
    prepare();
    // M = R T rho / P at the last vapour point, R = 8314.3 J/(kmol K).
    EXPECT_NEAR(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 39.90864, 1e-5);
    // 8314.3 x 400 x 1.2 / 1.0e5 is 39.90864, with the pressure from SetUp. The first point would
    // give 43.65, so the choice of the last one shows. The level table receives the same value as
    // the stream.
    EXPECT_NEAR(c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_MOL_WEIGHT(2, 1), 39.90864, 1e-5);
}

TEST_F(DataSetPreparationTest, SystemPressureFarFromTheSetsWarnsAtTheLastSet) {
    route(true);
    stream_sets(1, 1, 2);
    for (int64_t n = 1; n <= 2; ++n) {
        auto& def = c.STREAM_COMPONENT_DEFINITIONS;
        def.SET_DATA_SOURCE(n) = 1;
        def.SET_PHASE_CODE(n) = 0;
        def.SET_THX_CODE(n) = 1;
        c.STREAM_SET_INDEX.SET_PRESSURE_DEPENDENCE(n) = 2;
    }
    c.DATA_SET_CURVES.SET_PRESSURE(1) = 1.0e5;
    c.DATA_SET_CURVES.SET_PRESSURE(2) = 5.0e5;
    struct Row { double P; int64_t warnings; const char* why; };
    for (const Row& r : {Row{7.0e5, 1, "above 1.2 x 5 bar"}, Row{4.5e5, 0, "within the sets' range"},
                         Row{0.7e5, 1, "below 0.8 x 1 bar"}}) {
        SCOPED_TRACE(r.why);
        status = PACKAGE_STATUS{};
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        pressures(1) = r.P;
        // The limits come from the lowest and highest pressure of all the stream's sets, 0.8e5 and
        // 6.0e5 Pa here. The comparison waits for the last set, which also keeps the warning from
        // appearing once per set.
        prepare(1, 1);
        EXPECT_EQ(entries(824), 0) << "not at the first set";
        prepare(1, 2);
        EXPECT_EQ(entries(824), r.warnings);
    }
}

TEST_F(DataSetPreparationTest, StreamWithoutASetRaisesP10Only) {
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(2) = 0;
    // A first set of 0 means the stream has none, and sets count from 1, so set 0 has no data to
    // prepare. The absence of warnings shows that the one error is not followed by further
    // messages.
    prepare(2, 0);
    EXPECT_EQ(status.errors, 1);
    EXPECT_EQ(status.warnings, 0);
}

TEST(ReorderTableColumns, StableSortMovesTheOtherRows) {
    // Two rows of 4: keys 3, 1, 3, 2 and their labels.
    FArray<double, 4, 2> t;
    const double keys[4] = {3, 1, 3, 2}, labels[4] = {10, 20, 30, 40};
    for (int64_t p = 1; p <= 4; ++p) {
        t(p, 1) = keys[p - 1];
        t(p, 2) = labels[p - 1];
    }
    FArray<double, 4> work;
    FArray<int64_t, 4> index;
    REORDER_TABLE_COLUMNS(ArrayRef<double>(&t(1, 1), 1, 8), 4, 2, 1, 4, 2, ArrayRef<double>(&work(1), 1, 4),
                          ArrayRef<int64_t>(&index(1), 1, 4));
    const double sorted_labels[4] = {20, 40, 10, 30};  // equal keys keep their order
    for (int64_t p = 1; p <= 4; ++p) EXPECT_DOUBLE_EQ(t(p, 2), sorted_labels[p - 1]);
    // The index gives the destination of each old point, not its origin: old point 1 went to place
    // 3 and old point 2 to place 1. Read the other way round, the first entry would be 2.
    EXPECT_EQ(index(1), 3);
    EXPECT_EQ(index(2), 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
