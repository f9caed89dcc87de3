#include "core/properties/state/generated_levels.h"

#include <gtest/gtest.h>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class GeneratedLevelsTest : public CoreTest {
protected:
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    // A working curve told apart by `tag`: bubble temperature 300 + tag, grid 300 + tag + j.
    void working_curve(double tag, int64_t points = 12) {
        pc.WC_PRESSURE = 1.0e5 * tag;
        pc.WC_BUBBLE_TEMPERATURE = 300.0 + tag;
        pc.WC_DEW_TEMPERATURE = 350.0 + tag;
        pc.WC_BUBBLE_SLOPE = tag;
        pc.WC_GRID(0) = 2.0e5 * tag;
        pc.WC_BUBBLE_VAPOUR(2) = 0.01 * tag;
        pc.WC_DEW_LIQUID(20) = 0.02 * tag;
        for (int64_t j = 1; j <= 24; ++j) {
            pc.WC_TEMPERATURE(j) = 300.0 + tag + j;
            pc.WC_VAPOUR_FRACTION(j) = j <= points ? (j - 1.0) / (points - 1.0) : 1.0;
            pc.WC_LIQUID_COMPOSITION(1, j) = 0.5 + 0.01 * tag;
            pc.WC_VAPOUR_COMPOSITION(2, j) = 0.4 + 0.01 * tag;
        }
        pc.WC_BUBBLE_INDEX = 1;
        pc.WC_DEW_INDEX = points;
        pc.WC_POINT_COUNT = points;
    }
    ArrayRef<int64_t> record(int64_t stream) { return c.STREAM_SET_INDEX.STREAM_INDEX_RECORD.at(1, stream); }
};


// Five generated levels of one stream stored one after the other: each restore gives back that
// level's own curve, also for levels 3 to 5, and the stream's first-set word kept with it.
TEST_F(GeneratedLevelsTest, EveryLevelGetsItsOwnCurveBack) {
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(1) = 1;
    for (int64_t set = 1; set <= 5; ++set) {
        working_curve(static_cast<double>(set), 10 + set);
        SWAP_CURVE_POINTS(c, CURVE_STORE, set, record(1));
    }
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(1) = 7;
    for (int64_t set : {3, 1, 5, 4, 2}) {
        SCOPED_TRACE(set);
        working_curve(99.0);
        SWAP_CURVE_POINTS(c, CURVE_RESTORE, set, record(1));
        const double tag = static_cast<double>(set);
        EXPECT_EQ(pc.WC_BUBBLE_TEMPERATURE, 300.0 + tag);
        EXPECT_EQ(pc.WC_DEW_TEMPERATURE, 350.0 + tag);
        EXPECT_EQ(pc.WC_BUBBLE_SLOPE, tag);
        EXPECT_EQ(pc.WC_GRID_PRESSURE(), 2.0e5 * tag);
        EXPECT_EQ(pc.WC_BUBBLE_VAPOUR(2), 0.01 * tag);
        EXPECT_EQ(pc.WC_DEW_LIQUID(20), 0.02 * tag);
        EXPECT_EQ(pc.WC_TEMPERATURE(24), 324.0 + tag);
        EXPECT_EQ(pc.WC_LIQUID_COMPOSITION(1, 7), 0.5 + 0.01 * tag);
        EXPECT_EQ(pc.WC_POINT_COUNT, 10 + set);
        EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(1), 1);
    }
}

// A level whose bubble point the level table added in front: the working points move to level
// points 2 to 25, point 1 is the bubble point with the feed as liquid; with the dew point added
// behind too, the count is the working count + 2 and the dew index that count.
TEST_F(GeneratedLevelsTest, AddedBoundaryPointsShiftTheWorkingCurve) {
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.STREAM_FIRST_COMPONENT(1) = 1;
    d.STREAM_LAST_COMPONENT(1) = 2;
    d.STREAM_COMPONENT_SLOT(1, 1) = 1;  // component 2 has no slot entry: it takes slot 2
    d.STREAM_COMPOSITION(1, 1) = 0.3;
    d.STREAM_COMPOSITION(1, 2) = 0.7;
    d.SET_COMPONENT_COUNT(4) = 2;
    d.STREAM_COMPONENT_NUMBER(1, 1) = 1;
    d.STREAM_COMPONENT_NUMBER(1, 2) = 2;
    d.COMPONENT_DATA_SOURCE(1) = 3;
    d.COMPONENT_BANK_CODE(1) = 17;
    d.COMPONENT_MOL_WEIGHT(2) = 58.0;
    working_curve(1.0, 24);
    pc.WC_BUBBLE_INDEX = 0;
    pc.WC_DEW_INDEX = 0;
    lv.LEVEL_BUBBLE_ADDED(4) = 1;
    lv.LEVEL_DEW_ADDED(4) = 1;
    ASSEMBLE_LEVEL_CURVE(c, 1, 4, 0.0, 3.0e5);
    EXPECT_EQ(lv.LEVEL_BUBBLE_INDEX(4), 1);
    EXPECT_EQ(lv.LEVEL_POINT_COUNT(4), 26);
    EXPECT_EQ(lv.LEVEL_DEW_INDEX(4), 26);
    EXPECT_EQ(lv.LEVEL_PRESSURE(4), 3.0e5);
    EXPECT_EQ(lv.LEVEL_TEMPERATURE(1, 4), 301.0);
    EXPECT_EQ(lv.LEVEL_VAPOUR_FRACTION(1, 4), 0.0);
    EXPECT_EQ(lv.LEVEL_LIQUID_COMPOSITION(2, 1, 4), 0.7);
    EXPECT_EQ(lv.LEVEL_VAPOUR_COMPOSITION(2, 1, 4), 0.01);
    for (int64_t j = 1; j <= 24; ++j) EXPECT_EQ(lv.LEVEL_TEMPERATURE(j + 1, 4), 301.0 + j);
    // The dew point sits on the last point, over the working point 25 would have been.
    EXPECT_EQ(lv.LEVEL_TEMPERATURE(26, 4), 351.0);
    EXPECT_EQ(lv.LEVEL_LIQUID_COMPOSITION(1, 26, 4), pc.WC_DEW_LIQUID(1));
    EXPECT_EQ(lv.LEVEL_VAPOUR_COMPOSITION(1, 26, 4), 0.3);
    EXPECT_EQ(lv.LEVEL_COMPONENT_DATA(1, 1, 4), 17.0);
    EXPECT_EQ(lv.LEVEL_COMPONENT_DATA(1, 2, 4), 0.0);
    EXPECT_EQ(lv.LEVEL_COMPONENT_DATA(2, 2, 4), 58.0);
    EXPECT_EQ(lv.LEVEL_COMPONENT_DATA(6, 2, 4), MISSING_VALUE);
    EXPECT_EQ(lv.LEVEL_HAS_COMPONENTS(4), 2);
    EXPECT_EQ(lv.LEVEL_COMPOSITION_BASIS(4), 2);
}

// Phase values at an added bubble point (word 2), by hand. Liquid enthalpies after the shift
// 100 (new point 1), 110, 130 kJ/kg and vapour 410, 420 kJ/kg at points 2, 3: a = 10, b = 30,
// latent heats 300 and 290, extrapolated 290 - (290 - 300) x 30 / 20 = 305 kJ/kg. Vapour
// molecular weights 40, 44 at fractions 0.1, 0.3: e = 4 / 0.2 x 0.1 = 2, r = 1 - 2 / 40 = 0.95.
TEST_F(GeneratedLevelsTest, PhaseValuesAtAnAddedBubblePoint) {
    working_curve(1.0, 12);
    pc.WC_VAPOUR_FRACTION(1) = 0.1;
    pc.WC_VAPOUR_FRACTION(2) = 0.3;
    pc.WC_DEW_INDEX = 12;
    lv.LEVEL_BUBBLE_ADDED(2) = 2;
    c.STREAM_COMPONENT_DEFINITIONS.STREAM_FIRST_COMPONENT(1) = 1;
    c.STREAM_COMPONENT_DEFINITIONS.STREAM_LAST_COMPONENT(1) = 1;
    // As the level table left them, one point lower than after the shift.
    const double hL[] = {110e3, 130e3}, hV[] = {410e3, 420e3}, MV[] = {40.0, 44.0};
    for (int64_t i = 1; i <= 2; ++i) {
        lv.LEVEL_LIQUID_ENTHALPY(i, 2) = hL[i - 1];
        lv.LEVEL_VAPOUR_ENTHALPY(i, 2) = hV[i - 1];
        lv.LEVEL_VAPOUR_MOL_WEIGHT(i, 2) = MV[i - 1];
    }
    lv.LEVEL_VAPOUR_MOL_WEIGHT(12, 2) = 60.0;  // shifted to the dew point, 13
    ASSEMBLE_LEVEL_CURVE(c, 1, 2, 100e3, 1e5);
    EXPECT_EQ(lv.LEVEL_LIQUID_ENTHALPY(1, 2), 100e3);
    EXPECT_EQ(lv.LEVEL_LIQUID_ENTHALPY(2, 2), 110e3);
    EXPECT_NEAR(lv.LEVEL_VAPOUR_ENTHALPY(1, 2), 405e3, 1e-6);
    EXPECT_NEAR(lv.LEVEL_VAPOUR_MOL_WEIGHT(1, 2), 38.0, 1e-12);
    EXPECT_EQ(lv.LEVEL_LIQUID_MOL_WEIGHT(1, 2), 60.0);
    // Points 2 and 3 at one liquid enthalpy, and at one vapour fraction: no line to extrapolate
    // on (a zero divisor), so point 1 takes point 2's latent heat and molecular weight.
    lv.LEVEL_LIQUID_ENTHALPY(1, 2) = 100e3;
    lv.LEVEL_LIQUID_ENTHALPY(2, 2) = 100e3;
    lv.LEVEL_VAPOUR_ENTHALPY(1, 2) = 400e3;
    lv.LEVEL_VAPOUR_ENTHALPY(2, 2) = 420e3;
    lv.LEVEL_VAPOUR_MOL_WEIGHT(1, 2) = 40.0;
    lv.LEVEL_VAPOUR_MOL_WEIGHT(2, 2) = 44.0;
    pc.WC_VAPOUR_FRACTION(2) = 0.1;
    ASSEMBLE_LEVEL_CURVE(c, 1, 2, 100e3, 1e5);
    EXPECT_DOUBLE_EQ(lv.LEVEL_VAPOUR_ENTHALPY(1, 2), 400e3);
    EXPECT_DOUBLE_EQ(lv.LEVEL_VAPOUR_MOL_WEIGHT(1, 2), 40.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
