#include "core/properties/components/stream_property_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Two components with tabulated points from 250 to 450 K and no critical pressure (so the vapour
// is an ideal gas and no corresponding-states temperatures apply): liquid enthalpy
// cpl (T - 250) + hl0, ideal-gas enthalpy cpg (T - 250) + hg0, both exact on the tables.
class StreamPropertyTableTest : public CoreTest {
protected:
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    FArray<double, 20> Tc{}, M{};

    void component(int64_t i, double mol_weight, double hl0, double cpl, double hg0, double cpg) {
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_PHASE_CODE(i) = 2;
        d.COMPONENT_CRITICAL_T(i) = Tc(i) = 600.0;
        d.COMPONENT_MOL_WEIGHT(i) = M(i) = mol_weight;
        COMPONENT_DATA_POINTS& t = c.COMPONENT_DATA_POINTS;
        for (int64_t k = 1; k <= 2; ++k) {
            const double T = 250.0 + 200.0 * (k - 1);
            const double row[] = {T, 700.0, cpl, 1e-3, 0.12, 0.02, 0.0, 300e3, hl0 + cpl * (T - 250.0) + 300e3};
            for (int64_t r = 1; r <= 9; ++r) t.COMPONENT_LIQUID_POINTS(k, r, i) = row[r - 1];
            const double gas[] = {T, hg0 + cpg * (T - 250.0), cpg, 1e-5, 0.02};
            for (int64_t r = 1; r <= 5; ++r) t.COMPONENT_GAS_POINTS(k, r, i) = gas[r - 1];
        }
        pc.COMPONENT_LIQUID_POINT_COUNT(i) = 2;
        pc.COMPONENT_GAS_POINT_COUNT(i) = 2;
    }
    // Set 3 of stream 1 with components 1 and 2 of the feed z, on a grid of n points from 300 K
    // in steps of 10 K with the vapour fractions Q; both compositions the feed.
    void grid(std::vector<double> Q, double z1, int64_t nb, int64_t nd, double Tb, double Td) {
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        si.SET_STREAM(3) = 1;
        d.STREAM_FIRST_COMPONENT(1) = 1;
        d.STREAM_LAST_COMPONENT(1) = 2;
        d.STREAM_COMPOSITION(1, 1) = z1;
        d.STREAM_COMPOSITION(1, 2) = 1.0 - z1;
        d.SET_PHASE_CODE(3) = 2;
        si.STREAM_MOL_WEIGHT(1) = 45.0;
        pc.WC_GRID(0) = 2.0e5;
        pc.WC_POINT_COUNT = static_cast<int64_t>(Q.size());
        for (int64_t k = 1; k <= pc.WC_POINT_COUNT; ++k) {
            pc.WC_TEMPERATURE(k) = 290.0 + 10.0 * k;
            pc.WC_VAPOUR_FRACTION(k) = Q[static_cast<size_t>(k - 1)];
            pc.WC_LIQUID_COMPOSITION(1, k) = pc.WC_VAPOUR_COMPOSITION(1, k) = z1;
            pc.WC_LIQUID_COMPOSITION(2, k) = pc.WC_VAPOUR_COMPOSITION(2, k) = 1.0 - z1;
        }
        pc.WC_BUBBLE_INDEX = nb;
        pc.WC_DEW_INDEX = nd;
        pc.WC_BUBBLE_TEMPERATURE = Tb;
        pc.WC_DEW_TEMPERATURE = Td;
        pc.WC_BUBBLE_VAPOUR(1) = pc.WC_DEW_LIQUID(1) = z1;
        pc.WC_BUBBLE_VAPOUR(2) = pc.WC_DEW_LIQUID(2) = 1.0 - z1;
        pc.WC_BUBBLE_SLOPE = 20.0;
        pc.WC_DEW_SLOPE = 25.0;
    }
    void build() { BUILD_STREAM_PROPERTY_TABLE(c, 3, Tc.flat(), M.flat()); }
};


// All vapour fractions 0 and no boundary point: a liquid-only set of n liquid points on the
// grid's own points, enthalpy slopes 1.
TEST_F(StreamPropertyTableTest, LiquidOnlyGrid) {
    component(1, 50.0, 0.0, 2000.0, 400e3, 1000.0);
    component(2, 40.0, 0.0, 2000.0, 400e3, 1000.0);
    grid(std::vector<double>(12, 0.0), 0.5, 0, 0, 0.0, 0.0);
    build();
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(3), 0);
    EXPECT_EQ(si.SET_LIQUID_POINT_COUNT(3), 12);
    EXPECT_EQ(si.SET_VAPOUR_POINT_COUNT(3), 0);
    EXPECT_EQ(si.CURVE_POINT_COUNT(3), 12);
    EXPECT_EQ(si.CURVE_BUBBLE_INDEX(3), 0);
    EXPECT_EQ(si.SET_CURVE_FLAG(3), 1);
    EXPECT_EQ(dc.SET_BOUNDARY_FACTOR(1, 3), 1.0);
    EXPECT_EQ(dc.SET_BOUNDARY_FACTOR(2, 3), 1.0);
    for (int64_t k = 1; k <= 12; ++k) {
        const double T = 290.0 + 10.0 * k;
        EXPECT_EQ(dc.SET_LIQUID_TABLE(k, 1, 3), T);
        EXPECT_NEAR(dc.CURVE_ENTHALPY(k, 3), 2000.0 * (T - 250.0), 1e-6) << k;
        EXPECT_EQ(dc.CURVE_QUALITY(k, 3), 0.0);
        // Molar mean of 50 and 40.
        EXPECT_NEAR(dc.SET_PAIR_TABLE(k, 1, 3), 45.0, 1e-12);
        EXPECT_TRUE(std::isfinite(dc.SET_LIQUID_TABLE(k, 2, 3)));
    }
}

// A two-phase grid whose bubble point lies below it: n + 1 curve points with the bubble point
// first, the liquid table still from grid point 1, the dew point at grid index + 1.
TEST_F(StreamPropertyTableTest, BubblePointBelowTheGridIsAddedInFront) {
    component(1, 50.0, 0.0, 2000.0, 400e3, 1000.0);
    component(2, 50.0, 0.0, 2000.0, 400e3, 1000.0);
    grid({0.2, 0.4, 0.6, 0.8, 1.0, 1.0}, 0.5, 0, 5, 295.0, 340.0);
    build();
    EXPECT_EQ(si.CURVE_BUBBLE_INDEX(3), 1);
    EXPECT_EQ(si.CURVE_DEW_INDEX(3), 6);
    EXPECT_EQ(si.CURVE_POINT_COUNT(3), 7);
    EXPECT_EQ(si.SET_LIQUID_POINT_COUNT(3), 5);
    EXPECT_EQ(si.SET_VAPOUR_POINT_COUNT(3), 6);
    EXPECT_EQ(lv.LEVEL_BUBBLE_ADDED(3), 1);
    EXPECT_EQ(lv.LEVEL_DEW_ADDED(3), 0);
    EXPECT_EQ(dc.CURVE_TEMPERATURE(1, 3), 295.0);
    EXPECT_EQ(dc.CURVE_QUALITY(1, 3), 0.0);
    EXPECT_NEAR(dc.CURVE_ENTHALPY(1, 3), 2000.0 * 45.0, 1e-6);
    EXPECT_EQ(dc.SET_LIQUID_TABLE(1, 1, 3), 300.0);
    EXPECT_EQ(dc.CURVE_TEMPERATURE(2, 3), 300.0);
    // Equal molecular weights: the mass fraction of the vapour is its molar fraction; at grid
    // point 2 (310 K) h = 0.6 x 2000 x 60 + 0.4 x (400e3 + 1000 x 60).
    EXPECT_NEAR(dc.CURVE_QUALITY(3, 3), 0.4, 1e-12);
    EXPECT_NEAR(dc.CURVE_ENTHALPY(3, 3), 0.6 * 120e3 + 0.4 * 460e3, 1e-6);
    // The dew vapour is an ideal gas: its enthalpy slope is cp times the dew line's slope, and
    // the bubble liquid's likewise with the liquid cp.
    EXPECT_NEAR(dc.SET_BOUNDARY_FACTOR(2, 3), 1000.0 * 25.0, 1e-6);
    EXPECT_NEAR(dc.SET_BOUNDARY_FACTOR(1, 3), 2000.0 * 20.0, 1e-6);
    EXPECT_EQ(dc.SET_BOUNDARY_SLOPE(1, 3), 20.0);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_SURFACE_TENSION_GIVEN(1), 0);  // tables not from the bank
}

// The vapour mass fraction from the molar one and the two phases' molecular weights: a liquid of
// component 1 (M 50, h 1e5 J/kg) and a vapour of component 2 (M 40, h 5e5 J/kg) half and half by
// moles give w = 20 / 45 = 4/9 and h = 5/9 x 1e5 + 4/9 x 5e5 = 277,777.8 J/kg.
TEST_F(StreamPropertyTableTest, VapourMassFractionFromBothPhases) {
    component(1, 50.0, 1e5 - 2000.0 * 60.0, 2000.0, 400e3, 1000.0);
    component(2, 40.0, 0.0, 2000.0, 5e5 - 1000.0 * 60.0, 1000.0);
    grid({0.0, 0.5, 1.0}, 0.5, 1, 3, 310.0, 330.0);
    pc.WC_LIQUID_COMPOSITION(1, 2) = 1.0;
    pc.WC_LIQUID_COMPOSITION(2, 2) = 0.0;
    pc.WC_VAPOUR_COMPOSITION(1, 2) = 0.0;
    pc.WC_VAPOUR_COMPOSITION(2, 2) = 1.0;
    build();
    EXPECT_NEAR(dc.CURVE_QUALITY(2, 3), 4.0 / 9.0, 1e-12);
    EXPECT_NEAR(dc.CURVE_ENTHALPY(2, 3), 277777.78, 0.01);
    EXPECT_EQ(lv.LEVEL_LIQUID_MOL_WEIGHT(2, 3), 50.0);
    EXPECT_EQ(lv.LEVEL_VAPOUR_MOL_WEIGHT(2, 3), 40.0);
    EXPECT_EQ(lv.LEVEL_HAS_PHASE_ENTHALPIES(3), 2);
}

TEST(CorrespondingStatesTemperature, SoftCapAndExceptions) {
    // At 1.5 Tpc the reduced temperature is held at 0.9 + 0.1 x 0.6 / 0.7 = 0.98571.
    EXPECT_NEAR(corresponding_states_temperature(600.0, 400.0, 1.0, 400.0, 0), 0.985714 * 400.0, 1e-3);
    // Below 0.9 Tpc a pure component (fraction 1) is evaluated at the mixture temperature.
    EXPECT_DOUBLE_EQ(corresponding_states_temperature(300.0, 400.0, 1.0, 500.0, 0), 300.0);
    // A trace component takes the mixture's reduced temperature: 0.75 x 500 K.
    EXPECT_NEAR(corresponding_states_temperature(300.0, 400.0, 0.0, 500.0, 0), 375.0, 1e-9);
    EXPECT_DOUBLE_EQ(corresponding_states_temperature(300.0, 400.0, 0.0, 500.0, 3), 300.0);
    EXPECT_DOUBLE_EQ(corresponding_states_temperature(300.0, 10000.0, 0.0, 500.0, 0), 300.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
