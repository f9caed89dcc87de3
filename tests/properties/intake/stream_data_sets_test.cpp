#include "core/properties/intake/stream_data_sets.h"

#include <gtest/gtest.h>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/records/property_commons.h"
#include "core/properties/state/component_services.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class StreamDataSetsTest : public CoreTest {
protected:
    void SetUp() override {
        CLEAR_COMPONENT_CURVE_STORE(c);
        g.INPUT_STREAM_COUNT = 1;
        g.INPUT_FIRST_SET(1) = g.INPUT_LAST_SET(1) = 1;
        g.INPUT_SET_SLOT(1) = 1;
        g.INPUT_SET_PRESSURE(1) = 101325.0;
        g.INPUT_LEVEL_MODE(1) = 2;
    }
    // A set of one phase over points 1..n: 0 liquid, 1 vapour.
    void single_phase(int64_t phase, int64_t n) {
        g.THX_PHASE_CODE(1) = phase;
        g.THX_POINT_COUNT(1) = g.THX_ENTHALPY_POINT_COUNT(1) = n;
        g.THX_PHASE_FIRST_POINT(phase + 1, 1) = 1;
        g.THX_PHASE_LAST_POINT(phase + 1, 1) = n;
        for (int64_t k = 1; k <= n; ++k) {
            g.THX_CURVE_TEMPERATURE(k, 1) = 290.0 + 10.0 * k;
            g.THX_CURVE_ENTHALPY(k, 1) = 1000.0 * k;
            g.THX_CURVE_QUALITY(k, 1) = phase;
            auto& table = phase == 0 ? g.THX_LIQUID_TABLE : g.THX_VAPOUR_TABLE;
            table(k, 1, 1) = 290.0 + 10.0 * k;
            table(k, 2, 1) = phase == 0 ? 1000.0 : 1.0 + 0.05 * k;
        }
    }
    void run(int64_t stream = 1) {
        SETUP_STREAM_DATA_SETS(c, context, stream, basis, composition.flat(), status);
    }
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    PROPERTY_REPORT_CONTEXT context{};
    PACKAGE_STATUS status{};
    int64_t basis = 0;
    FArray<double, PACKAGE_COMPONENTS> composition{};
};


TEST_F(StreamDataSetsTest, OutputCodeDigits) {
    single_phase(0, 2);
    struct Row { int64_t code, w1, w2, w3, w4; };
    for (const Row r : {Row{1100, 1, 1, 0, 0}, Row{7, 0, 0, 0, 7}, Row{2013, 2, 0, 1, 3}}) {
        SCOPED_TRACE(r.code);
        g.INPUT_OUTPUT_CODE(1) = r.code;
        run();
        const auto& w = c.STREAM_COMPONENT_DEFINITIONS.SET_OUTPUT_CODE;
        EXPECT_EQ(w(1, 1), r.w1);
        EXPECT_EQ(w(2, 1), r.w2);
        EXPECT_EQ(w(3, 1), r.w3);
        EXPECT_EQ(w(4, 1), r.w4);
    }
}

// Liquid on curve points 1-5, vapour on 5-12: the vapour table starts at its first curve point,
// while the level arrays keep the curve numbering.
TEST_F(StreamDataSetsTest, TwoPhaseSetNumbersVapourTableFromItsFirstPoint) {
    g.THX_PHASE_CODE(1) = 2;
    g.THX_POINT_COUNT(1) = g.THX_ENTHALPY_POINT_COUNT(1) = 12;
    g.THX_PHASE_FIRST_POINT(1, 1) = 1;
    g.THX_PHASE_LAST_POINT(1, 1) = 5;
    g.THX_PHASE_FIRST_POINT(2, 1) = 5;
    g.THX_PHASE_LAST_POINT(2, 1) = 12;
    g.THX_BUBBLE_POINT(1) = 5;
    g.THX_DEW_POINT(1) = 12;
    for (int64_t k = 1; k <= 12; ++k) {
        g.THX_VAPOUR_TABLE(k, 1, 1) = 300.0 + k;
        g.THX_PHASE_MOL_WEIGHTS(k, 2, 1) = 20.0 + k;
        g.INPUT_PHASE_ENTHALPIES(k, 2, 1) = 1000.0 * k;
    }
    run();
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    EXPECT_EQ(ix.SET_LIQUID_POINT_COUNT(1), 5);
    EXPECT_EQ(ix.SET_VAPOUR_POINT_COUNT(1), 8);
    EXPECT_EQ(ix.CURVE_BUBBLE_INDEX(1), 5);
    EXPECT_EQ(ix.CURVE_DEW_INDEX(1), 12);
    EXPECT_EQ(ix.CURVE_POINT_COUNT(1), 12);
    EXPECT_EQ(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(8, 1, 1), 312.0);
    EXPECT_EQ(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(1, 1, 1), 305.0);
    EXPECT_EQ(c.DATA_SET_CURVES.SET_PAIR_TABLE(8, 2, 1), 32.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_MOL_WEIGHT(12, 1), 32.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_ENTHALPY(12, 1), 12000.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_HAS_PHASE_MOL_WEIGHTS(1), 1);
}

TEST_F(StreamDataSetsTest, MissingMolecularWeightOfAStreamOfTables) {
    single_phase(0, 3);
    run();
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 100.001);
    for (int64_t k = 1; k <= 3; ++k) EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_MOL_WEIGHT(k, 1), 100.001);
    EXPECT_EQ(c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(1), 3);
    EXPECT_EQ(c.DATA_SET_CURVES.CURVE_ENTHALPY(3, 1), 3000.0);

    // A vapour ending at 300 K and 1.2 kg/m3 at 101325 Pa: the ideal gas gives 29.54 kg/kmol.
    single_phase(1, 2);
    g.THX_LIQUID_TABLE(1, 1, 1) = MISSING_VALUE;
    g.THX_VAPOUR_TABLE(2, 1, 1) = 300.0;
    g.THX_VAPOUR_TABLE(2, 2, 1) = 1.2;
    g.THX_PHASE_FIRST_POINT(1, 1) = g.THX_PHASE_LAST_POINT(1, 1) = 0;
    run();
    EXPECT_NEAR(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 8314.3 * 1.2 * 300.0 / 101325.0, 1e-9);
    EXPECT_NEAR(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 29.54, 0.005);
    EXPECT_EQ(status.errors, 0);
}

TEST_F(StreamDataSetsTest, StreamsOfComponents) {
    single_phase(0, 2);
    g.INPUT_VLE_COMPONENT_COUNT(1) = 1;
    g.INPUT_STREAM_COMPONENT_RANGE(1, 1) = g.INPUT_STREAM_COMPONENT_RANGE(2, 1) = 1;
    g.INPUT_COMPONENT_STREAM(1) = 1;
    g.INPUT_COMPONENT_NUMBER(1) = 1;
    g.INPUT_COMPONENT_BANK_CODE(1) = 7;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(1) = 18.015;
    run();
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(d.STREAM_COMPOSITION(1, 1), 1.0);
    EXPECT_EQ(d.STREAM_MASS_COMPOSITION(1, 1), 1.0);
    EXPECT_NEAR(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 18.015, 1e-12);
    EXPECT_EQ(d.STREAM_COMPONENT_NUMBER(1, 1), 1);
    EXPECT_EQ(d.COMPONENT_BANK_CODE(1), 7);
    EXPECT_EQ(d.COMPONENT_DATA_SOURCE(1), 3);

    // Two components in mole fractions 0.5 / 0.5 of 18 and 44: mixture 31 kg/kmol.
    g.INPUT_VLE_COMPONENT_COUNT(1) = 2;
    g.INPUT_STREAM_COMPONENT_RANGE(2, 1) = 2;
    g.INPUT_COMPONENT_STREAM(2) = 1;
    g.INPUT_COMPONENT_NUMBER(2) = 2;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(1) = 18.0;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(2) = 44.0;
    composition(1) = composition(2) = 0.5;
    run();
    EXPECT_NEAR(d.STREAM_COMPOSITION(1, 2), 0.5, 1e-12);
    EXPECT_NEAR(d.STREAM_MASS_COMPOSITION(1, 2), 22.0 / 31.0, 1e-6);
    EXPECT_NEAR(c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(1), 31.0, 1e-9);
}

// More components declared than the package holds: slots beyond 20 are not touched.
TEST_F(StreamDataSetsTest, ComponentTotalHeldToTwenty) {
    single_phase(0, 2);
    g.INPUT_STREAM_COUNT = 2;
    g.INPUT_VLE_COMPONENT_COUNT(1) = g.INPUT_VLE_COMPONENT_COUNT(2) = 15;
    for (int64_t k = 1; k <= 20; ++k) g.INPUT_COMPONENT_STREAM(k) = 1;
    EXPECT_NO_THROW(run());
}

TEST_F(StreamDataSetsTest, StreamAboveTheGatheredCountRaisesP10) {
    EXPECT_NO_THROW(run(3));
    EXPECT_EQ(status.errors, 1);
}

// A pure databank liquid is held below its boiling point at the set's pressure: saturation
// points (300 K, 10 kPa) and (400 K, 101325 Pa) put it at 400 K, under the 450 K limit given.
TEST_F(StreamDataSetsTest, PureDatabankLiquidHeldBelowItsBoilingPoint) {
    single_phase(0, 2);
    g.INPUT_SOURCE_KIND(1) = 3;
    g.INPUT_VLE_COMPONENT_COUNT(1) = 1;
    g.INPUT_STREAM_COMPONENT_RANGE(1, 1) = g.INPUT_STREAM_COMPONENT_RANGE(2, 1) = 1;
    g.INPUT_STREAM_T_LIMITS(1, 1) = 250.0;
    g.INPUT_STREAM_T_LIMITS(2, 1) = 450.0;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = 0;
    auto& pts = c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS;
    pts(1, 1, 1) = 300.0, pts(1, 7, 1) = 1.0e4, pts(2, 1, 1) = 400.0, pts(2, 7, 1) = 101325.0;
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(1) = 2;
    run();
    EXPECT_NEAR(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(2, 1), 400.0, 1e-6);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(1, 1), 250.0);
    EXPECT_EQ(status.warnings, 1);
    EXPECT_EQ(status.errors, 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
