#include "core/reports/stream_results.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/filled.h"
#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/results/result_blocks.h"
#include "core/driver/case_output.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core_test.h"
#include "engine/result_names.h"
#include "properties/component_curve_fixture.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double MARKER = MISSING_VALUE;

class StreamResultsTest : public CoreTest {
protected:
    FArray<double, 8> states{};
    FArray<double, 1> flows{};

    // Stream 1 from the curve fixture, marked as carrying usable component data.
    void lay_out(const CurveStream& s, const std::vector<double>& mol_weights, const std::vector<double>& mass) {
        lay_out_component_curves(c, s);
        COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
        st.PHASE_COMPOSITIONS_GIVEN(1) = 1;
        for (std::size_t k = 0; k < mol_weights.size(); ++k) {
            st.STREAM_COMPONENT_MOL_WEIGHTS(static_cast<int64_t>(k) + 1, 1) = mol_weights[k];
            st.STREAM_COMPONENT_MASS_FRACTIONS(static_cast<int64_t>(k) + 1, 1) = mass[k];
        }
    }
    // Inlet and outlet at 1 bar, given by their enthalpies (J/kg) and qualities.
    void run(double h_in, double x_in, double h_out, double x_out, double flow) {
        states = {1.0e5, 0.0, h_in, x_in, 1.0e5, 0.0, h_out, x_out};
        flows(1) = flow;
        STREAM_RESULTS(c, 1, flows.flat(), states.flat());
    }
    double in(int64_t row, int64_t i) { return c.STREAM_COMPOSITION_RESULTS.inlet_fractions(i, row, 1); }
    double out(int64_t row, int64_t i) { return c.STREAM_COMPOSITION_RESULTS.outlet_fractions(i, row, 1); }
    double in_flow(int64_t row, int64_t i) { return c.STREAM_COMPOSITION_RESULTS.inlet_flows(i, row, 1); }
};

// A liquid inlet and outlet of the two-component fixture stream (liquid mole fractions 0.5/0.5,
// molecular weights 30 and 90 so the liquid mass fractions are 0.25 and 0.75).
TEST_F(StreamResultsTest, SingleLiquidPhaseRows) {
    lay_out(constant_ratio_stream(), {30.0, 90.0}, {0.25, 0.75});
    run(0.5e5, 0.0, 0.2e5, 0.0, 4.0);
    const STREAM_COMPOSITION_RESULTS& r = c.STREAM_COMPOSITION_RESULTS;
    EXPECT_EQ(r.stream_count, 1);
    EXPECT_EQ(r.component_counts(1), 2);
    EXPECT_EQ(r.phase_flags(1, 1), 1);
    EXPECT_EQ(r.phase_flags(2, 1), 0);
    EXPECT_EQ(r.phase_flags(3, 1), 0);
    for (int64_t j : {1, 2}) {
        auto f = [&](int64_t row, int64_t i) { return j == 1 ? in(row, i) : out(row, i); };
        EXPECT_DOUBLE_EQ(f(1, 0), 1.0);
        EXPECT_NEAR(f(2, 0), 1.0, 1e-12);
        EXPECT_NEAR(f(3, 0), 0.0, 1e-12);
        EXPECT_DOUBLE_EQ(f(6, 0), 1.0);
        EXPECT_DOUBLE_EQ(f(7, 0), 1.0);
        EXPECT_DOUBLE_EQ(f(8, 0), 0.0);
        EXPECT_NEAR(f(7, 1), 0.25, 1e-12);  // 0.5 x 30 / (0.5 x 30 + 0.5 x 90)
        EXPECT_NEAR(f(7, 2), 0.75, 1e-12);
        for (int64_t row : {4, 5, 9, 10})
            for (int64_t i = 0; i <= 2; ++i) EXPECT_EQ(f(row, i), MARKER) << "row " << row;
    }
    // Mass flow rows: the whole 4 kg/s in the liquid; molar flow 4 / 60 (the liquid's weight).
    EXPECT_NEAR(in_flow(7, 0), 4.0, 1e-12);
    EXPECT_NEAR(in_flow(7, 2), 3.0, 1e-12);
    EXPECT_NEAR(in_flow(1, 0), 4.0 / 60.0, 1e-12);
    EXPECT_EQ(in_flow(1, 3), MARKER) << "beyond the component count";
}

// One component condensing from vapour: at the inlet the vapour rows hold the whole, the liquid
// rows the marker; at the outlet the other way round.
TEST_F(StreamResultsTest, PureComponentCondensing) {
    CurveStream s = constant_ratio_stream();
    s.composition = {1.0};
    for (CurveLevel& v : s.levels)
        for (CurveLevelPoint& p : v.points) p.liquid = p.vapour = {1.0};
    lay_out(s, {40.0}, {1.0});
    run(4.15e5, 1.0, 0.2e5, 0.0, 2.0);
    EXPECT_EQ(c.STREAM_COMPOSITION_RESULTS.component_counts(1), 1);
    EXPECT_DOUBLE_EQ(in(3, 1), 1.0);
    EXPECT_DOUBLE_EQ(in(8, 1), 1.0);
    EXPECT_EQ(in(2, 1), MARKER);
    EXPECT_EQ(in(7, 1), MARKER);
    EXPECT_DOUBLE_EQ(out(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(out(7, 1), 1.0);
    EXPECT_EQ(out(3, 1), MARKER);
    EXPECT_DOUBLE_EQ(in_flow(8, 0), 2.0);
}

// A component-data code other than 1 (or none) leaves every row at the marker, and the host then
// receives no composition array; the counts and phase flags are still set.
TEST_F(StreamResultsTest, OtherComponentDataCodeLeavesTheMarker) {
    for (int64_t code : {0, 2}) {
        SCOPED_TRACE(code);
        lay_out(constant_ratio_stream(), {30.0, 90.0}, {0.25, 0.75});
        c.COMPONENT_CURVE_STORE.PHASE_COMPOSITIONS_GIVEN(1) = code;
        c.STREAM_COMPOSITION_RESULTS.inlet_fractions(1, 6, 1) = 0.7;  // left by an earlier case
        run(0.5e5, 0.0, 0.2e5, 0.0, 4.0);
        for (int64_t row = 1; row <= 10; ++row)
            for (int64_t i = 0; i <= 50; ++i) {
                ASSERT_EQ(in(row, i), MARKER);
                ASSERT_EQ(out(row, i), MARKER);
            }
        EXPECT_EQ(c.STREAM_COMPOSITION_RESULTS.component_counts(1), 2);
        ArrayMap arrays;
        arrays.create("FracMassStreamTS");
        arrays.create("FracMoleVapOutTS");
        TransferStreamResults(arrays, nullptr, c.STREAM_COMPOSITION_RESULTS);
        EXPECT_EQ(arrays["FracMassStreamTS"]->nonEmptySize(), 0);
        EXPECT_EQ(arrays["FracMoleVapOutTS"]->nonEmptySize(), 0);
    }
}

// Equimolar methane-ethane vapour (16.043 and 30.070 kg/kmol): mass fractions
// 16.043 / 46.113 = 0.34791 and 30.070 / 46.113 = 0.65209; 10 kg/s at the mean weight 23.0565
// is 0.43372 kmol/s. The host gets the fractions as elements 2 and 3 of the arrays.
TEST_F(StreamResultsTest, MethaneEthaneVapourByHand) {
    CurveStream s = constant_ratio_stream();
    for (CurveLevel& v : s.levels)
        for (CurveLevelPoint& p : v.points) p.vapour = {0.5, 0.5};
    lay_out(s, {16.043, 30.070}, {0.34791, 0.65209});
    for (int64_t L = 1; L <= 2; ++L)
        for (int64_t u = 1; u <= 4; ++u) c.COMPONENT_CURVE_STORE.THX_PHASE_MOL_WEIGHTS(u, 2, L) = 23.0565;
    run(4.2e5, 1.0, 4.2e5, 1.0, 10.0);
    EXPECT_NEAR(in(3, 0), 1.0, 1e-12);
    EXPECT_NEAR(in(8, 1), 0.34791, 5e-6);
    EXPECT_NEAR(in(8, 2), 0.65209, 5e-6);
    EXPECT_NEAR(in_flow(1, 0), 0.43372, 5e-6);
    EXPECT_NEAR(in_flow(6, 0), 10.0, 1e-12);
    ArrayMap arrays;
    arrays.create("FracMassVapInTS");
    arrays.create("FracMassStreamTS");
    TransferStreamResults(arrays, nullptr, c.STREAM_COMPOSITION_RESULTS);
    double w1 = 0, w2 = 0, z1 = 0;
    arrays["FracMassVapInTS"]->get_szValuesPureSI(2, w1);
    arrays["FracMassVapInTS"]->get_szValuesPureSI(3, w2);
    arrays["FracMassStreamTS"]->get_szValuesPureSI(2, z1);
    EXPECT_NEAR(w1, 0.34791, 5e-6);
    EXPECT_NEAR(w2, 0.65209, 5e-6);
    EXPECT_NEAR(z1, 0.34791, 1e-12);
}

// The case's tube side: the flow of the whole unit (0.5 kg/s per bundle, 2 bays of 3 bundles,
// 1 bundle row) and the states of the unit's inlet and outlet blocks.
TEST_F(StreamResultsTest, CaseTubeSideFlowAndStates) {
    lay_out(constant_ratio_stream(), {30.0, 90.0}, {0.25, 0.75});
    c.UTSINL.GFTSIU = 0.5;
    c.QGUNIT.NBYUNQ = 2;
    c.QGUNIT.NBNBYQ = 3;
    c.QGBUND.NRPBNQ = 1;
    c.UTSINL.PSTSIU = c.UTSOUT.PSTSOU = 1.0e5;
    c.UTSINL.SHTSIU = 0.5e5;
    c.UTSOUT.SHTSOU = 0.2e5;
    CASE_STREAM_RESULTS(c);
    EXPECT_EQ(c.STREAM_COMPOSITION_RESULTS.stream_count, 1);
    EXPECT_NEAR(in_flow(6, 0), 3.0, 1e-12);
    EXPECT_NEAR(c.STREAM_COMPOSITION_RESULTS.outlet_flows(0, 7, 1), 3.0, 1e-12);
    EXPECT_EQ(c.STREAM_COMPOSITION_RESULTS.inlet_flows(0, 6, 2), MARKER) << "the x-side is not processed";
}

// Rows of one state straight from a split: two liquids (y1 0.3, y3 0.1) and the flows of a
// stream of mean molecular weight 20.
TEST(StreamResultRows, TwoLiquidsAndMolarFlow) {
    StreamStateSplit split;
    split.components = 2;
    split.shares = {0.3, 0.6, 0.1};
    split.mol_weights = {20.0, 20.0, 20.0};  // mean 20
    split.second_liquid = 0.1;
    split.quality = 0.6;
    split.x1(1) = 0.8, split.x1(2) = 0.2;
    split.y(1) = 0.5, split.y(2) = 0.5;
    split.x2(1) = 0.2, split.x2(2) = 0.8;
    FArray<double, 2> mass{0.5, 0.5}, mw{20.0, 20.0}, mole{0.5, 0.5};
    CompositionRows fractions = filled<CompositionRows>(MISSING_VALUE), flows = fractions;
    COMPOSITION_ROWS_AT_STATE(split, mass.flat(), mw.flat(), mole.flat(), 10.0, fractions, flows);

    EXPECT_NEAR(fractions(0, 5), 0.4, 1e-12);
    for (int64_t i = 1; i <= 2; ++i)
        EXPECT_NEAR(fractions(i, 5), 0.75 * fractions(i, 2) + 0.25 * fractions(i, 4), 1e-12);
    EXPECT_NEAR(fractions(1, 5), 0.65, 1e-12);
    // L = 1 - 0.6 - 0.1 = 0.3; v = 0.3 / 0.4.
    EXPECT_NEAR(fractions(0, 7), 0.3, 1e-12);
    EXPECT_NEAR(fractions(0, 10), 0.4, 1e-12);
    EXPECT_NEAR(fractions(1, 10), 0.75 * 0.8 + 0.25 * 0.2, 1e-12);
    // 10 kg/s at 20 kg/kmol.
    EXPECT_NEAR(flows(0, 1), 0.5, 1e-12);
    EXPECT_NEAR(flows(0, 6), 10.0, 1e-12);
    EXPECT_NEAR(flows(0, 8), 10.0 * 0.6, 1e-12);
    EXPECT_NEAR(flows(2, 8), 10.0 * 0.6 * 0.5, 1e-12);
    EXPECT_NEAR(flows(0, 9), 1.0, 1e-12);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
