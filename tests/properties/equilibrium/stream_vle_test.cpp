#include "core/properties/equilibrium/stream_vle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/state/stream_record.h"
#include "core_test.h"
#include "properties/component_curve_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class StreamVleTest : public CoreTest {
protected:
    LevelState state{};
    SlotVector z{}, x1{}, y{}, x2{}, K{};
    PhaseTriple fractions{}, mol_weights{};
    double second_liquid = -1.0;
    int64_t status = 99, n = -1;

    void at(double P, double T) {
        state.fill(0.0);
        state(1) = P;
        state(2) = T;
    }
    void table_k(double P, double T) {
        at(P, T);
        TABLE_K_VALUES(c, 1, 0, CURVE_BY_TEMPERATURE, state, K.flat(), status);
    }
    void split(double P, double T) {
        at(P, T);
        STREAM_COMPONENT_SPLIT_AT_STATE(c, 1, 1, CURVE_BY_TEMPERATURE, state, x1, y, x2, fractions, mol_weights,
                                        second_liquid, n, status);
    }
    void vle(int64_t request, double P, double T) {
        at(P, T);
        STREAM_VLE_AT_POINT(c, 1, request, 1, CURVE_BY_TEMPERATURE, state, z, x1, y, x2, fractions, mol_weights,
                            second_liquid, status);
    }
};


// Ratios of 2 and 0.5 on every point of both levels: those K-values anywhere in the range, at a
// level's pressure, between the levels and beyond them.
TEST_F(StreamVleTest, CurveKValuesOfConstantRatios) {
    lay_out_component_curves(c, constant_ratio_stream());
    for (double P : {1.0e5, 1.5e5, -1.5e5, 3.0e5}) {
        for (double T : {345.0, 352.0, 358.0, 368.0}) {
            SCOPED_TRACE(testing::Message() << P << " Pa, " << T << " K");
            table_k(P, T);
            EXPECT_EQ(status, 0);
            EXPECT_NEAR(K(1), 2.0, 1e-12);
            EXPECT_NEAR(K(2), 0.5, 1e-12);
        }
    }
    K.fill(7.0);
    {
        PhaseRootPair roots{};
        FArray<double, PACKAGE_RECORD_COMPONENTS> x{}, yy{};
        K_VALUES(c, 5, 6, -1, 352.0, 1.5e5, x.flat(), yy.flat(), K.flat(), roots, status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(K(1), 2.0, 1e-12) << "components 1..n of the stream, whatever range was asked";
        EXPECT_NEAR(K(2), 0.5, 1e-12);
    }
}

// A point ratio is held to 1000 (no liquid of the component counts as 1000) and K is at least 1e-4.
TEST_F(StreamVleTest, CurveKValuesAreBounded) {
    CurveStream s = constant_ratio_stream();
    s.composition = {0.4, 0.3, 0.3};
    for (CurveLevel& v : s.levels)
        for (CurveLevelPoint& p : v.points) {
            p.liquid = {1.0e-6, 0.0, 0.5};
            p.vapour = {0.9, 0.5, 1.0e-9};
        }
    lay_out_component_curves(c, s);
    table_k(1.5e5, 355.0);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(K(1), 1000.0, 1e-9);
    EXPECT_NEAR(K(2), 1000.0, 1e-9);
    EXPECT_NEAR(K(3), 1.0e-4, 1e-15);
}

// A ratio flat at the end points of the two-phase range (here 4 at the bubble and the next point)
// has the end point dropped: between the two interior points the ratio is linear.
TEST_F(StreamVleTest, FlatEndPointsAreDropped) {
    CurveStream s = clapeyron_ratio_stream();
    s.levels.resize(1);
    for (int64_t u = 1; u <= 4; ++u) {
        CurveLevelPoint& p = s.levels[0].points[static_cast<std::size_t>(u - 1)];
        p.vapour = {0.5 * (u <= 2 ? 4.0 : 2.0 + static_cast<double>(u)), 0.5};
    }
    lay_out_component_curves(c, s);
    table_k(1.0e5, 301.0);  // between points 1 and 2, extrapolated from points 2 and 3
    EXPECT_NEAR(K(1), 4.0 - 0.5 * 1.0, 1e-9) << "ratio 4 at 302 K, 5 at 304 K: 3.5 at 301 K";
}

TEST_F(StreamVleTest, CurveKValuesRefusedBeyondTheVector) {
    lay_out_component_curves(c, constant_ratio_stream());
    FArray<double, 1> one{};
    at(1.5e5, 355.0);
    TABLE_K_VALUES(c, 1, 0, CURVE_BY_TEMPERATURE, state, one.flat(), status);
    EXPECT_EQ(status, 3);
    table_k(1.5e5, 355.0);
    EXPECT_EQ(status, 0);
    at(1.5e5, 355.0);
    TABLE_K_VALUES(c, 2, 0, CURVE_BY_TEMPERATURE, state, K.flat(), status);
    EXPECT_EQ(status, 3) << "a stream without levels";
}

// The flash of (0.5, 0.5) with K = 2 and 0.5 from the curves: V = 0.5, x = (1/3, 2/3) by hand.
TEST_F(StreamVleTest, FlashOnTheCurves) {
    lay_out_component_curves(c, constant_ratio_stream());
    z(1) = z(2) = 0.5;
    vle(VLE_REQUEST_FLASH, 1.5e5, 355.0);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(x1(1), 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(x1(2), 2.0 / 3.0, 1e-4);
    EXPECT_NEAR(y(1), 2.0 / 3.0, 1e-4);
    EXPECT_NEAR(y(2), 1.0 / 3.0, 1e-4);
    EXPECT_EQ(state(2), 355.0);
}

// The ratios of the two ideal components of the hand solutions, laid on the curves at 1 bar: the
// searches on the curves reach 317.5221 K and 332.7466 K as the ideal ones do.
TEST_F(StreamVleTest, BubbleAndDewOnTheCurves) {
    lay_out_component_curves(c, clapeyron_ratio_stream());
    for (double start : {300.0, 350.0, 2000.0}) {
        SCOPED_TRACE(start);
        FArray<double, PACKAGE_RECORD_COMPONENTS> x{}, yv{};
        x(1) = x(2) = 0.5;
        double T = start;
        BUBBLE_POINT(c, 1, 2, -1, T, 1.0e5, x.flat(), yv.flat(), K.flat(), status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(T, 317.5221, 0.05);
        yv(1) = yv(2) = 0.5;
        T = start;
        DEW_POINT(c, 1, 2, -1, T, 1.0e5, x.flat(), yv.flat(), K.flat(), status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(T, 332.7466, 0.05);
    }
}

// Requests 2 and 3 take x1 and y from the split and update the state's temperature in place.
TEST_F(StreamVleTest, BubbleAndDewRequests) {
    lay_out_component_curves(c, clapeyron_ratio_stream());
    vle(VLE_REQUEST_BUBBLE, 1.0e5, 310.0);
    EXPECT_EQ(status, 0);
    // The split's liquid is (0.5, 0.5) at every point.
    EXPECT_NEAR(state(2), 317.5221, 0.05);
    vle(VLE_REQUEST_DEW, 1.0e5, 360.0);  // beyond the dew state: the vapour is the stored (0.5, 0.5)
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(state(2), 332.7466, 0.05);
}

TEST_F(StreamVleTest, SplitBelowAtAndAboveTheBoundaries) {
    CurveStream s = constant_ratio_stream();
    s.composition = {0.5, 0.5, 0.0};  // the third component is listed without a fraction
    for (CurveLevel& v : s.levels)
        for (CurveLevelPoint& p : v.points) {
            p.liquid.push_back(0.0);
            p.vapour.push_back(0.0);
        }
    lay_out_component_curves(c, s);
    split(1.5e5, 340.0);  // more than 0.01 K below the bubble state (353.51 K)
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(x1(1), 0.5, 1e-12) << "the stored composition";
    EXPECT_DOUBLE_EQ(y(1), MISSING_VALUE) << "the marker; a sum this small is not normalised";
    EXPECT_NEAR(fractions(1), 1.0, 1e-12);
    EXPECT_NEAR(mol_weights(1), 60.0, 1e-12);
    EXPECT_EQ(x1(3), MISSING_VALUE) << "listed with zero fraction: the marker in all three";
    EXPECT_EQ(y(3), MISSING_VALUE);
    EXPECT_EQ(x2(3), MISSING_VALUE);
    EXPECT_EQ(second_liquid, 0.0);

    split(1.5e5, 358.0);  // two-phase
    EXPECT_NEAR(x1(1), 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(y(1), 2.0 / 3.0, 1e-9);
    EXPECT_GT(fractions(2), 0.0);
    EXPECT_LT(fractions(2), 1.0);

    split(1.5e5, 370.0);  // more than 0.01 K above the dew state (363.51 K)
    EXPECT_NEAR(y(2), 0.5, 1e-12);
    EXPECT_NEAR(fractions(2), 1.0, 1e-12);
    EXPECT_NEAR(mol_weights(2), 40.0, 1e-12);
}

// Before normalising: below the bubble state the vapour holds the marker, the liquid z.
TEST_F(StreamVleTest, SplitBeforeNormalising) {
    CurveStream s = constant_ratio_stream();
    s.composition = {2.0e-11, 3.0e-11};  // sums below 1e-10 are not normalised
    lay_out_component_curves(c, s);
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_PRESENT(1, 1) = 1;
    c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_PRESENT(2, 1) = 1;
    split(1.5e5, 340.0);
    EXPECT_DOUBLE_EQ(x1(1), 2.0e-11);
    EXPECT_DOUBLE_EQ(x1(2), 3.0e-11);
    EXPECT_DOUBLE_EQ(y(1), MISSING_VALUE);
    EXPECT_DOUBLE_EQ(y(2), MISSING_VALUE);
}

TEST_F(StreamVleTest, SplitRequestGivesTheStoredComposition) {
    lay_out_component_curves(c, constant_ratio_stream());
    z.fill(9.0);
    vle(VLE_REQUEST_SPLIT, 1.5e5, 355.0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(z(1), 0.5);
    EXPECT_EQ(z(2), 0.5);
    EXPECT_EQ(z(3), MISSING_VALUE) << "not in the stream: the cleared store's marker";
    vle(7, 1.5e5, 355.0);
    EXPECT_EQ(status, 3) << "an unknown request";
    at(1.5e5, 355.0);
    STREAM_VLE_AT_POINT(c, 4, VLE_REQUEST_FLASH, 1, 1, state, z, x1, y, x2, fractions, mol_weights, second_liquid,
                        status);
    EXPECT_EQ(status, 3) << "a stream without levels";
}

TEST_F(StreamVleTest, LevelStateAlternativeFollowsTheCurves) {
    lay_out_component_curves(c, constant_ratio_stream());
    FArray<double, 3> slopes{};
    at(0.0005, 355.0);  // the first level alone, no shift
    INTERPOLATE_LEVEL_STATE_ALT(c, 1, 0, CURVE_BY_TEMPERATURE, state, slopes);
    EXPECT_NEAR(state(3), 2.5e5, 1e-6) << "halfway between 100 and 400 kJ/kg";
    EXPECT_NEAR(state(4), 0.5, 1e-12);
    EXPECT_EQ(slopes(1), 1.0);
    EXPECT_NEAR(slopes(2), 3.0e4, 1e-6);
    EXPECT_NEAR(slopes(3), 0.1, 1e-12);
}

TEST(PropertyDifferenceStep, PhaseValuesAndPrandtlNumber) {
    FArray<double, STREAM_RECORD_SLOTS> rec{};
    for (int64_t k = 1; k <= STREAM_RECORD_SLOTS; ++k) rec(k) = static_cast<double>(k);
    FArray<double, 10> out{};
    PROPERTY_DIFFERENCE_STEP(2, rec.flat(), out);
    EXPECT_EQ(out(1), 22.0);
    EXPECT_EQ(out(2), 11.0);
    EXPECT_EQ(out(5), 14.0);
    EXPECT_DOUBLE_EQ(out(6), 12.0 * 13.0 / 14.0);
    EXPECT_EQ(out(9), 17.0);
    EXPECT_EQ(out(10), 50.0);
    PROPERTY_DIFFERENCE_STEP(1, rec.flat(), out);
    EXPECT_EQ(out(2), 1.0);
    EXPECT_EQ(out(9), 7.0);
}

// Classes 1, 1, 2: G(1, 1) weights the pairs of components 1 and 2, G(1, 2) those across.
TEST(SumPhasePairProducts, WeightedMeansByClassPair) {
    FArray<int64_t, 3> classes{};
    classes(1) = classes(2) = 1;
    classes(3) = 2;
    FArray<double, 3> x{};
    x(1) = 0.2, x(2) = 0.3, x(3) = 0.5;
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_RECORD_COMPONENTS> M{};
    for (int64_t i = 1; i <= 3; ++i)
        for (int64_t j = 1; j <= 3; ++j) M(i, j) = 10.0 * static_cast<double>(i) + static_cast<double>(j);
    FArray<double, 2, 2> G{};
    SUM_PHASE_PAIR_PRODUCTS(3, classes.flat(), x.flat(), M, G);
    const double w11 = 0.04 * 11 + 0.06 * 12 + 0.06 * 21 + 0.09 * 22;
    EXPECT_NEAR(G(1, 1), w11 / 0.25, 1e-12);
    EXPECT_NEAR(G(1, 2), (0.1 * 13 + 0.15 * 23) / 0.25, 1e-12);
    EXPECT_NEAR(G(2, 2), 33.0, 1e-12);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
