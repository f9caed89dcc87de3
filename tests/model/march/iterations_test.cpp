// Sweeps, the convergence test and the iterations. The convergence test on hand-set fields; the
// flow redistribution and the header phase separation on their own; the iterations on bundles of
// constant coefficients, the two-row two-pass counter-current one against the published form of
// that arrangement with the row form of a row of steps (x-side as stream 1, R = C_x / C_t,
// N = U A / C_x, K = (N/2) / (1 + N/4)):
//     P_x = (1/R)(1 - 1/xi),  xi = K/2 + (1 - K/2) exp(2 K R);
// R 1 and N 1.5 give P_t = 0.589795 (20 steps: 0.589819).
#include "core/model/march/iterations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/model/march/convergence_test.h"
#include "core/model/march/sweeps.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "model/march/march_fixture.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t counted(const Core& c, int64_t n) { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }

// ---------------------------------------------------------------------------------------------
// Convergence test: one group of four steps in pass 1 (nodes 1 to 4 tested, 0 the start end).

class ConvergenceTest : public CoreTest {
protected:
    ConvergenceTest() : b(c, 4, 1, 1, 1, {{1, 1, 1, 1}}) {}
    // Node n: the change of the last test and of this one.
    void changes(int64_t n, double last, double now) {
        b.DFTSSH[static_cast<size_t>(n)] = last;
        b.SHTSU[static_cast<size_t>(n)] = 1000.0;
        b.SHTSS[static_cast<size_t>(n)] = 1000.0 + now;
    }
    // SHTSI 4000 and SHTSO 0 over 4 steps: 1000 J/kg a step, so 40 J/kg is the 4 % criterion.
    ConvergenceResult test(int64_t sweep, double SHTSI = 4000.0, double SHTSO = 0.0) {
        IterationArrays a = b.arrays();
        ConvergenceResult r;
        MFITBE(c, a, 4.0, SHTSI, SHTSO, previous, sweep, 0, r);
        return r;
    }
    int64_t state(int64_t n) { return b.IITCN[static_cast<size_t>(n)]; }
    MarchTestBundle b;
    double previous = 0.0;
};

TEST_F(ConvergenceTest, NothingMoved) {
    for (int64_t n = 0; n <= 4; ++n) changes(n, 0.0, 0.0);
    const ConvergenceResult r = test(2);
    EXPECT_EQ(r.NITCN, 4) << "NTUGT x NTUSPQ";
    EXPECT_EQ(r.ERTSAV, 0.0);
    EXPECT_EQ(r.ERTSMX, 0.0);
    EXPECT_EQ(r.NITOS, 0);
    for (int64_t n = 1; n <= 4; ++n) EXPECT_EQ(state(n), ELEMENT_CONVERGED);
    EXPECT_EQ(state(0), 0) << "the start end is not tested";
    EXPECT_DOUBLE_EQ(r.ERTSOV, 100.0 * (0.0 - 0.0) / 4000.0);
}

TEST_F(ConvergenceTest, OscillationFromSweepFive) {
    struct Case {
        double last, now;
        int64_t sweep, state;
    };
    // +50 to -20 (2 %): converged after an oscillation; +100 to -60 (6 %): oscillating; a change
    // more than doubling oscillates (10 to 25), less does not (10 to 19); before sweep 5 none.
    for (const Case& k : {Case{50, -20, 5, ELEMENT_CONVERGED_AFTER_OSCILLATION}, Case{100, -60, 5, ELEMENT_OSCILLATING},
                          Case{10, 25, 6, ELEMENT_CONVERGED_AFTER_OSCILLATION}, Case{10, 19, 6, ELEMENT_CONVERGED},
                          Case{100, -60, 4, ELEMENT_OPEN}, Case{50, -20, 4, ELEMENT_CONVERGED}}) {
        std::fill(b.IITCN.begin(), b.IITCN.end(), 0);
        changes(2, k.last, k.now);
        const ConvergenceResult r = test(k.sweep);
        EXPECT_EQ(state(2), k.state) << k.last << " to " << k.now << " at sweep " << k.sweep;
        EXPECT_EQ(r.NITOS, k.state == ELEMENT_OSCILLATING ? 1 : 0);
        EXPECT_NEAR(b.DFTSSH[2], k.now, 1e-12) << "the change kept for the next test";
        EXPECT_EQ(b.SHTSU[2], b.SHTSS[2]);
    }
    // Once oscillating, never plain open or converged again.
    b.IITCN[2] = ELEMENT_OSCILLATING;
    changes(2, 5.0, 5.0);
    test(9);
    EXPECT_EQ(state(2), ELEMENT_CONVERGED_AFTER_OSCILLATION);
    changes(2, 60.0, 60.0);
    test(10);
    EXPECT_EQ(state(2), ELEMENT_OPEN_AFTER_OSCILLATION);
}

TEST_F(ConvergenceTest, ErrorsAndTheStartEnd) {
    for (int64_t n = 1; n <= 4; ++n) changes(n, 0.0, 10.0 * static_cast<double>(n));
    changes(4, 0.0, -80.0);  // the largest, with its sign
    b.SHTSS[0] = 777.0, b.SHTSU[0] = 700.0;
    previous = 50.0;
    const ConvergenceResult r = test(2);
    EXPECT_DOUBLE_EQ(r.BDFTSA, 1000.0);
    EXPECT_DOUBLE_EQ(r.ERTSMX, -8.0);
    EXPECT_EQ(r.IERMX, 4);
    EXPECT_DOUBLE_EQ(r.ERTSAV, 100.0 * (10 + 20 + 30 + 80) / (4 * 1000.0));
    EXPECT_EQ(r.NITCN, 3);
    EXPECT_DOUBLE_EQ(r.ERTSOV, 100.0 * 50.0 / 4000.0);
    EXPECT_EQ(previous, 0.0) << "the computed outlet kept for the next test";
    EXPECT_EQ(b.DFTSSH[0], 77.0);
    EXPECT_EQ(b.SHTSU[0], 777.0);
}

TEST_F(ConvergenceTest, EqualEndsAndAHeatedStream) {
    // Equal ends: measured against SHTSO - 100 J/kg, 25 J/kg a step; the caller's ends stay.
    changes(1, 0.0, 0.5);
    changes(2, 0.0, 1.5);
    double SHTSI = 5000.0;
    const ConvergenceResult r = test(2, SHTSI, 5000.0);
    EXPECT_EQ(SHTSI, 5000.0);
    EXPECT_DOUBLE_EQ(r.BDFTSA, -25.0);
    EXPECT_EQ(state(1), ELEMENT_CONVERGED) << "2 %";
    EXPECT_EQ(state(2), ELEMENT_OPEN) << "6 %";
    // A heated stream: a negative step change; the mean error takes its sign.
    changes(1, 0.0, 100.0);
    const ConvergenceResult h = test(2, 0.0, 4000.0);
    EXPECT_DOUBLE_EQ(h.BDFTSA, -1000.0);
    EXPECT_LT(h.ERTSAV, 0.0);
    EXPECT_EQ(state(1), ELEMENT_OPEN) << "10 %";
}

// ---------------------------------------------------------------------------------------------
// Flow redistribution and the header phase separation.

class PassFlows : public CoreTest {
protected:
    // One pass of two rows, a group of 2 tubes and a group of 1 tube in each... kept to one row
    // of three tubes in two groups: group 1 of two tubes, group 2 of one tube.
    PassFlows() : b(c, 4, 1, 1, 3, {{1, 1, 1, 2}, {1, 1, 2, 1}}) {}
    MarchTestBundle b;
};

TEST_F(PassFlows, GroupsFollowTheMeanChange) {
    for (double power : {0.25, 0.5}) {
        IterationArrays a = b.arrays();
        b.GFTSRG = {0.1, 0.1};
        // Group 1 changes twice the mean, group 2 the mean.
        const double list[] = {2000.0, 1000.0};
        ASSERT_EQ(REDISTRIBUTE_PASS_FLOWS(c, 0.3, a, ArrayRef<const double>(list, 1, 2), 1, 1000.0, power, 2), 2);
        // Before the scaling 0.1 x 0.5^power and 0.1; then the weights add up to GFTSI.
        const double g1 = 0.1 * std::pow(0.5, power), g2 = 0.1, scale = 0.3 / (2.0 * g1 + g2);
        EXPECT_NEAR(b.GFTSRG[0], g1 * scale, 1e-15);
        EXPECT_NEAR(b.GFTSRG[1], g2 * scale, 1e-15);
        EXPECT_NEAR(b.GFTSRG[0] / b.GFTSRG[1], power == 0.25 ? 0.840896 : 0.707107, 1e-6);
        EXPECT_NEAR(2.0 * b.GFTSRG[0] + b.GFTSRG[1], 0.3, 1e-15);
    }
    // A group change against the sign of the mean: 3518 stops the sweep.
    IterationArrays a = b.arrays();
    const double list[] = {-50.0, 1000.0};
    EXPECT_EQ(REDISTRIBUTE_PASS_FLOWS(c, 0.3, a, ArrayRef<const double>(list, 1, 2), 1, 600.0, 0.25, 2), 1);
}

// The redistribution as the sweep makes it, remembering each group's last log change. Before
// FLOW_STEERING_AFTER redistributing sweeps it is the plain rule to the last bit. After them a
// step that turns back against one that still moved halves the pass's gain at once: the flows
// take half the plain log step, scaled again to GFTSI, so the two groups' flows, whose changes
// stand 4 to 1, part by 4^(0.25/2) = 2^0.25 in place of 2^0.5. A swing at round-off keeps the
// plain rule, a steered pass keeps its gain on a turn at round-off or on one whose own step is at
// round-off (changes 1e-5 apart: a step of about 2.5e-6), and the gain stops at 1/16.
TEST_F(PassFlows, AStepThatSwingsBackIsHalved) {
    IterationArrays a = b.arrays();
    std::vector<double> steps(2, 0.0);
    a.GFTSRG_STEP = ArrayRef<double>(steps.data(), 1, 2);
    SweepWork& W = c.STEP_BALANCE_STATE.forward_sweep;
    W.group_changes(1) = 500.0;  // the pass mean 1000 Pa: group 1 gets more flow, group 2 less
    W.group_changes(2) = 2000.0;
    auto start = [&](int64_t halvings, double last1, double last2) {
        b.GFTSRG[0] = b.GFTSRG[1] = 0.1;
        W.flow_halvings(1) = halvings;
        steps[0] = last1;
        steps[1] = last2;
    };
    auto plain = [&]() {
        b.GFTSRG[0] = b.GFTSRG[1] = 0.1;
        IterationArrays without = b.arrays();
        EXPECT_EQ(REDISTRIBUTE_PASS_FLOWS(c, 0.3, without, W.group_changes.flat(), 1, 1000.0, 0.25, 2), 2);
        return b.GFTSRG;
    };
    struct Case {
        const char* label;
        int64_t sweeps, halvings;
        double last1, last2;
        double gain_after;  // 0: the plain rule to the last bit
        bool near = false;  // the group changes 1e-5 apart about the mean, group 1 above it
    };
    const Case cases[] = {
        {"before the steering, a swing", FLOW_STEERING_AFTER - 1, 0, -0.01, 0.02, 0.0},
        {"a swing", FLOW_STEERING_AFTER, 0, -0.01, 0.02, 0.5},
        {"a swing at round-off", FLOW_STEERING_AFTER, 0, -1e-9, 2e-9, 0.0},
        {"no swing", FLOW_STEERING_AFTER, 0, 0.01, -0.02, 0.0},
        {"a swing of a steered pass", FLOW_STEERING_AFTER, 1, -0.01, 0.02, 0.25},
        {"a swing of a steered pass, at round-off", FLOW_STEERING_AFTER, 1, -1e-9, 2e-9, 0.5},
        {"a steered pass turning on a step at round-off", FLOW_STEERING_AFTER, 1, 0.01, -0.02, 0.5, true},
        {"no swing of a steered pass", FLOW_STEERING_AFTER, 2, 0.01, -0.02, 0.25},
        {"a swing at the lowest gain", FLOW_STEERING_AFTER, MOST_FLOW_HALVINGS, -0.01, 0.02, 1.0 / 16.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        W.group_changes(1) = k.near ? 1000.0 * (1.0 + 1e-5) : 500.0;
        W.group_changes(2) = k.near ? 1000.0 : 2000.0;
        const std::vector<double> expected = plain();
        start(k.halvings, k.last1, k.last2);
        W.redistributing_sweeps = k.sweeps;
        ASSERT_EQ(redistribute_pass_flows(c, 0.3, a, W, 1, 1000.0, 0.25, 2), 2);
        EXPECT_NEAR(2.0 * b.GFTSRG[0] + b.GFTSRG[1], 0.3, 1e-15);
        EXPECT_NEAR(steps[0], std::log(b.GFTSRG[0] / 0.1), 1e-15);
        EXPECT_NEAR(steps[1], std::log(b.GFTSRG[1] / 0.1), 1e-15);
        if (k.gain_after == 0.0) {
            EXPECT_EQ(b.GFTSRG, expected);
            EXPECT_NEAR(b.GFTSRG[0] / b.GFTSRG[1], std::sqrt(2.0), 1e-12);
        } else {
            EXPECT_EQ(std::ldexp(1.0, -static_cast<int>(W.flow_halvings(1))), k.gain_after);
            const double apart = k.near ? 1.0 / (1.0 + 1e-5) : 4.0;
            EXPECT_NEAR(b.GFTSRG[0] / b.GFTSRG[1], std::pow(apart, 0.25 * k.gain_after), 1e-12);
        }
    }
}

// A pass that has swung back twice holds its flows once the steering has run FLOW_HOLD_AFTER
// sweeps: its flows stay to the bit and its remembered step is none, so the next sweep sees no
// swing. A pass that has never swung or swung once, or one before the hold, keeps stepping; so
// does a swung pass whose step at its gain would move a group by FLOW_HOLD_MOST or more (changes
// 16 to 1 at the lowest gain: the log ratio of the two flows moves 0.25 * log(16) / 16, about
// 0.043, one group by about 0.029: a balance still far off).
TEST_F(PassFlows, ASwungPassHoldsItsFlowsOnceTheSteeringHasRun) {
    IterationArrays a = b.arrays();
    std::vector<double> steps(2, 0.0);
    a.GFTSRG_STEP = ArrayRef<double>(steps.data(), 1, 2);
    SweepWork& W = c.STEP_BALANCE_STATE.forward_sweep;
    struct Case {
        const char* label;
        int64_t sweeps, halvings;
        double apart;  // the ratio of the two groups' changes about the pass mean
        bool held;
    };
    const Case cases[] = {
        {"a swung pass before the hold", FLOW_STEERING_AFTER + FLOW_HOLD_AFTER - 1, 2, 1.01, false},
        {"a swung pass at the hold", FLOW_STEERING_AFTER + FLOW_HOLD_AFTER, 2, 1.01, true},
        {"a pass that swung once", FLOW_STEERING_AFTER + FLOW_HOLD_AFTER, 1, 1.01, false},
        {"a swung pass long after", FLOW_STEERING_AFTER + 25, MOST_FLOW_HALVINGS, 1.01, true},
        {"a pass that never swung", FLOW_STEERING_AFTER + FLOW_HOLD_AFTER, 0, 1.01, false},
        {"a swung pass far from its balance", FLOW_STEERING_AFTER + FLOW_HOLD_AFTER, MOST_FLOW_HALVINGS, 16.0,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        b.GFTSRG[0] = b.GFTSRG[1] = 0.1;
        steps[0] = 0.001;  // the last step went the way this one goes: no new swing
        steps[1] = -0.002;
        W.flow_halvings(1) = k.halvings;
        W.creep_opened(1) = 0;
        W.redistributing_sweeps = k.sweeps;
        W.group_changes(1) = 1000.0 / std::sqrt(k.apart);
        W.group_changes(2) = 1000.0 * std::sqrt(k.apart);
        ASSERT_EQ(redistribute_pass_flows(c, 0.3, a, W, 1, 1000.0, 0.25, 2), 2);
        EXPECT_EQ(W.flow_halvings(1), k.halvings);
        if (k.held) {
            EXPECT_EQ(b.GFTSRG[0], 0.1);
            EXPECT_EQ(b.GFTSRG[1], 0.1);
            EXPECT_EQ(steps[0], 0.0);
            EXPECT_EQ(steps[1], 0.0);
        } else {
            EXPECT_GT(b.GFTSRG[0], b.GFTSRG[1]);
            EXPECT_NEAR(2.0 * b.GFTSRG[0] + b.GFTSRG[1], 0.3, 1e-15);
            const double gain = std::ldexp(1.0, -static_cast<int>(k.halvings));
            EXPECT_NEAR(b.GFTSRG[0] / b.GFTSRG[1], std::pow(k.apart, 0.25 * gain), 1e-12);
        }
    }
}

// A pass whose flows creep: its plain log steps keep their direction and shrink by 0.8 a sweep
// (the group changes set so that the plain rule would move group 1 by +e and group 2 by -e before
// the scaling). For the first FLOW_CREEP_WINDOW sweeps of the steering the flows take the plain
// rule to the last bit; then the window has measured the ratio and the flows take the rest of the
// geometric series at once: their log ratio moves 1 / (1 - 0.8) = 5 times the plain step. A ratio
// of 0.97 a sweep (a gain of 33), a step that turns back within the window, or steps that grow,
// keep the plain rule.
TEST_F(PassFlows, ACreepingPassTakesTheRestOfItsWay) {
    IterationArrays a = b.arrays();
    std::vector<double> steps(2, 0.0);
    a.GFTSRG_STEP = ArrayRef<double>(steps.data(), 1, 2);
    SweepWork& W = c.STEP_BALANCE_STATE.forward_sweep;
    constexpr double dp = 1000.0;
    const auto changes = [&](double e) {
        W.group_changes(1) = dp * std::exp(-4.0 * e);
        W.group_changes(2) = dp * std::exp(4.0 * e);
    };
    struct Case {
        const char* label;
        double ratio;
        int64_t back_at;  // the sweep of the window whose step turns back (0 none)
        double gain;      // of the last sweep; 0: the plain rule to the last bit
    };
    const Case cases[] = {
        {"a creep at 0.8 a sweep", 0.8, 0, 5.0},
        {"a creep at 0.97 a sweep", 0.97, 0, 0.0},
        {"a creep whose step turns back", 0.8, 3, 0.0},
        {"steps that grow", 1.1, 0, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        b.GFTSRG[0] = b.GFTSRG[1] = 0.1;
        steps[0] = 0.01;
        steps[1] = -0.02;
        W.flow_halvings(1) = 0;
        W.creep_opened(1) = 0;
        double e = 1.0e-5;  // below FLOW_STEP_MOVING: a step that turns back is not yet a swing
        for (int64_t sweep = 0; sweep <= FLOW_CREEP_WINDOW; ++sweep, e *= k.ratio) {
            SCOPED_TRACE(sweep);
            const double signed_e = sweep == k.back_at && k.back_at > 0 ? -1.0e-6 : e;
            changes(signed_e);
            const std::vector<double> before = b.GFTSRG;
            IterationArrays without = b.arrays();
            ASSERT_EQ(REDISTRIBUTE_PASS_FLOWS(c, 0.3, without, W.group_changes.flat(), 1, dp, 0.25, 2), 2);
            const std::vector<double> expected = b.GFTSRG;
            b.GFTSRG = before;
            W.redistributing_sweeps = FLOW_STEERING_AFTER + sweep;
            ASSERT_EQ(redistribute_pass_flows(c, 0.3, a, W, 1, dp, 0.25, 2), 2);
            EXPECT_NEAR(2.0 * b.GFTSRG[0] + b.GFTSRG[1], 0.3, 1e-15);
            ASSERT_EQ(W.flow_halvings(1), 0);
            const double moved = std::log(b.GFTSRG[0] / b.GFTSRG[1]) - std::log(before[0] / before[1]);
            if (sweep < FLOW_CREEP_WINDOW || k.gain == 0.0) {
                EXPECT_EQ(b.GFTSRG, expected);
            } else {
                EXPECT_NEAR(moved / (2.0 * signed_e), k.gain, 0.01 * k.gain);
            }
        }
    }
}

// A sweep over one pass of two groups (two tubes and one): sweep 1 gives every tube of the pass
// the same flow; with the distribution on, the flows follow the group changes and the weights
// still carry the pass; without it they stay.
TEST_F(PassFlows, SweepFlows) {
    c.QGUNIT.NTUPSQ(1) = 3;
    c.UPUNIT.GFARBU = 0.05;
    b.fill(300.0, MarchTestBundle::h_water(350.0));
    IterationArrays a = b.arrays();
    SweepInput in;
    in.GFTSI = 0.06;
    in.PSAR7 = 1.0e5;
    in.known_pressure = in.known_tube_end_pressure = 5.0e5;
    in.known_enthalpy = MarchTestBundle::h_water(350.0);
    double P_out = 0, h_out = 0;
    in.IIT = 1;
    in.JDSTS = 2;
    ASSERT_EQ(MFITCC(c, in, a, P_out, h_out, 2), 2);
    EXPECT_DOUBLE_EQ(b.GFTSRG[0], 0.02);
    EXPECT_DOUBLE_EQ(b.GFTSRG[1], 0.02);
    EXPECT_NEAR(h_out, b.SHTSS[4], 1e-9) << "both groups alike: the mix is either outlet";
    in.IIT = 2;
    ASSERT_EQ(MFITCC(c, in, a, P_out, h_out, 2), 2);
    EXPECT_DOUBLE_EQ(b.GFTSRG[0], 0.02);
    // Group 2 takes the air of a row position of its own, as group 1 does: alike again, so the
    // redistribution keeps both at the pass mean.
    in.JDSTS = 4;
    ASSERT_EQ(MFITCC(c, in, a, P_out, h_out, 2), 2);
    EXPECT_NEAR(2.0 * b.GFTSRG[0] + b.GFTSRG[1], 0.06, 1e-15);
    EXPECT_NEAR(b.GFTSRG[0], 0.02, 1e-12);
    // A group made to flow more than its share changes more, and loses flow to the other.
    b.GFTSRG = {0.025, 0.01};
    ASSERT_EQ(MFITCC(c, in, a, P_out, h_out, 2), 2);
    EXPECT_LT(b.GFTSRG[0], 0.025);
    EXPECT_GT(b.GFTSRG[1], 0.01);
    EXPECT_NEAR(2.0 * b.GFTSRG[0] + b.GFTSRG[1], 0.06, 1e-15);
    // The pass mean of the tube inlet drop is the flow-weighted mean of the groups.
    EXPECT_GT(c.WPDTSX.PDTSPW(1), 0.0);
    EXPECT_NEAR(P_out, 5.0e5 - (c.WPDTSX.PDTSPW(1) + c.WPDTSX.PDTSPW(2) + c.WPDTSX.PDTSPW(3)), 1e-6);
}

// Two rows of one group each, half the flow each: a header of quality 0.5 gives the first
// group saturated liquid, the second saturated vapour (the two-level test stream at 1 bar:
// bubble 100 kJ/kg, dew 400 kJ/kg).
TEST_F(PassFlows, HeaderPhaseSeparation) {
    start_property_layout(c);
    lay_out_stream(c, two_level_test_stream(1, 1));
    IterationArrays a = b.arrays();
    b.GFTSRG = {0.5, 0.5};
    double liquid = 0.5 * 1.0;  // (1 - x) GFTSI with GFTSI 1
    INLET_HEADER_PHASE_SEPARATION(c, 1.0e5, a.GFTSRG, 250.0e3, liquid, a.SHTSS, 0, 1, 1, 1, 1, 1, 2);
    EXPECT_NEAR(b.SHTSS[0], 100.0e3, 1e-6);
    EXPECT_NEAR(liquid, 0.0, 1e-15);
    INLET_HEADER_PHASE_SEPARATION(c, 1.0e5, a.GFTSRG, 250.0e3, liquid, a.SHTSS, 0, 2, 1, 2, 1, 1, 2);
    EXPECT_NEAR(b.SHTSS[5], 400.0e3, 1e-6);
    // A group where the liquid runs out takes the rest as a wet mixture: 0.2 of 0.5 liquid.
    liquid = 0.2;
    INLET_HEADER_PHASE_SEPARATION(c, 1.0e5, a.GFTSRG, 250.0e3, liquid, a.SHTSS, 0, 1, 1, 1, 1, 1, 2);
    EXPECT_NEAR(b.SHTSS[0], 100.0e3 + 0.6 * 300.0e3, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Iterations on bundles of constant coefficients.

constexpr double T_T_IN = 350.0, T_X_IN = 300.0, P_IN = 5.0e5;

class IterationBundle : public CoreTest {
protected:
    IterationBundle(int64_t steps, int64_t rows, int64_t passes, std::vector<MarchTestGroup> groups)
        : b(c, steps, rows, passes, 1, std::move(groups)) {
        QGUNIT& u = c.QGUNIT;
        u.JTPFAQ = 3;  // no fans: the x-side balance keeps the inlet pressure ahead of the bundle
        c.QGBUND.DDBNLQ = c.QGTUBE.ZDTUEQ, c.QGBUND.DDBNWQ = 0.06;
        L.GDARI = 1.2;
        L.PSARI = L.PSAR7 = 1.0e5;
        L.known_pressure = L.known_tube_end_pressure = P_IN;
        L.known_enthalpy = MarchTestBundle::h_water(T_T_IN);
    }
    // Flows for N and R of the whole bundle, with the overall coefficient of the fixture (read
    // from a probing sweep; constant: given coefficients, no fouling).
    void set_flows(double N, double R) {
        c.UPUNIT.GFARBU = 1.0;
        L.GFTSI = 0.1;
        b.fill(T_X_IN, L.known_enthalpy);
        int64_t JDSTS = 2;
        c.QCNTRL.IITMXQ = 3;
        MFITBB(c, L, a, JDSTS, 0, 2);
        U = c.STEP_BALANCE_STATE.forward_march.DTWRDT(1, 6);
        const double A = 3.14159 * MarchTestBundle::D_O * c.QGTUBE.ZDTUEQ * static_cast<double>(b.rows);
        const double C_x = U * A / N, C_t = C_x / R;
        c.UPUNIT.GFARBU = L.GFARF = C_x / MarchTestBundle::CP_X;
        L.GFTSI = C_t / MarchTestBundle::CP_T;
        c.QCNTRL.IITMXQ = 300;
        c.QCNTRL.SHRTOQ = 1.0e-4;
        c.QCNTRL.SHRTSQ = 0.01;
        COUNT_MESSAGE(c, COUNT_RESET_ALL);
        b.fill(T_X_IN, L.known_enthalpy);
    }
    double outlet_effectiveness() {
        return (T_T_IN - MarchTestBundle::T_water(L.computed_enthalpy)) / (T_T_IN - T_X_IN);
    }
    MarchTestBundle b;
    IterationArrays a = b.arrays();
    IterationLevel L;
    double U = 0;
};

class TwoRowsTwoPasses : public IterationBundle {
protected:
    // Counter-current: the tube side enters in row 2, which the air meets last, and returns
    // through a header into row 1.
    TwoRowsTwoPasses() : IterationBundle(20, 2, 2, {{1, 2, 1, 1}, {2, 1, 1, 1}}) {}
};

double two_pass_counter_crossflow(double N, double R) {
    const double K = 0.5 * N / (1.0 + 0.25 * N);
    const double xi = 0.5 * K + (1.0 - 0.5 * K) * std::exp(2.0 * K * R);
    return (1.0 / R) * (1.0 - 1.0 / xi) * R;  // P_t = R P_x
}

TEST_F(TwoRowsTwoPasses, ForwardIterationMeetsThePublishedForm) {
    set_flows(1.5, 1.0);
    int64_t JDSTS = 2;
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    const IterationWork& w = c.STEP_BALANCE_STATE.forward_iteration;
    EXPECT_LT(w.IIT, 300);
    EXPECT_EQ(counted(c, 3503), 0);
    EXPECT_NEAR(two_pass_counter_crossflow(1.5, 1.0), 0.589795, 1e-6);
    const double P_t = outlet_effectiveness();
    EXPECT_NEAR(P_t, 0.589819, 2e-5) << "20 steps";
    EXPECT_NEAR(P_t, 0.589795, 0.0005 * 0.589795) << "within 0.05 % of the closed form";

    // The per-pass tables at entry (c - 1) x passes + p; the joint after pass 1.
    const WPDTSX& t = c.WPDTSX;
    for (int64_t p = 1; p <= 2; ++p) {
        EXPECT_GT(t.PDTSPW(p), 0.0) << "inlet drop of pass " << p;
        EXPECT_GT(t.PDTSPW(2 + p), 0.0) << "tube change of pass " << p;
        EXPECT_LT(t.PDTSPW(4 + p), 0.0) << "outlet recovery of pass " << p;
        EXPECT_NEAR(t.PDTSMW(2 + p) + t.PDTSFW(2 + p) + t.PDTSGW(2 + p), t.PDTSPW(2 + p), 1e-9);
        EXPECT_NEAR(t.PDTSMW(p) + t.PDTSFW(p), t.PDTSPW(p), 1e-9);
    }
    EXPECT_NE(t.PDTSCW(1), 0.0);
    EXPECT_NEAR(t.PDTSMW(6 + 1) + t.PDTSFW(6 + 1), t.PDTSCW(1), 1e-9) << "column 4 of pass 1";
    EXPECT_NEAR(L.computed_tube_end_pressure,
                P_IN - (t.PDTSPW(1) + t.PDTSPW(3) + t.PDTSPW(5)) - t.PDTSCW(1) - (t.PDTSPW(2) + t.PDTSPW(4) + t.PDTSPW(6)),
                1e-6);
    EXPECT_EQ(c.MESSAGE_TABLES.current_pass, 2) << "the location of the last march";
    EXPECT_EQ(c.MESSAGE_TABLES.current_row, 1);
}

// The unit sums hold the final sweep alone: U at the 20 full nodes of each of the two groups,
// each node weighted by the one tube its group stands for. So do the sums by tube-side phase,
// whatever an earlier calculation left in them: every step's weight lies in one phase pair.
TEST_F(TwoRowsTwoPasses, UnitSumsOfTheFinalSweep) {
    set_flows(1.5, 1.0);
    c.TUBE_ARRANGEMENT_MAPS.NTUGP(1 + 0 + 2) = 1;  // (group 1, row 1, plane 2), rows 1:2
    c.TUBE_ARRANGEMENT_MAPS.NTUGP(1 + 1 + 2) = 1;
    QHUNIT& s = c.QHUNIT;
    s.HUTXSQ = 1.0e9;
    s.AHTSGQ = s.AHTSTQ = s.AHTSLQ = s.RHTSGQ = s.RHTSTQ = s.RHTSLQ = 1.0e9;
    s.NSTSPQ.fill(1000000);
    int64_t JDSTS = 2;
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_GT(c.STEP_BALANCE_STATE.forward_iteration.IIT, 10);
    EXPECT_NEAR(s.HUTXSQ, 40.0 * U, 1e-9 * U);
    EXPECT_NEAR(s.AHTSGQ + s.AHTSTQ + s.AHTSLQ, s.HUTXSQ, 1e-9 * U);
    EXPECT_LT(s.RHTSGQ + s.RHTSTQ + s.RHTSLQ, 1.0e6);
    EXPECT_EQ(s.NSTSPQ(1) + s.NSTSPQ(2) + s.NSTSPQ(3), 40);
}

// The combined level's order: sweep 1 backward, 2 forward, 3 backward, 4 on forward.
TEST_F(TwoRowsTwoPasses, CombinedOrderAndTheBackwardIteration) {
    set_flows(1.5, 1.0);
    int64_t JDSTS = 2;
    IterationLevel B = L;
    B.known_enthalpy = MarchTestBundle::h_water(320.0);  // an outlet to march back from
    ASSERT_EQ(MBITBB(c, B, a, JDSTS, 1, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.backward_iteration.IIT, 1);
    L.known_enthalpy = B.computed_enthalpy;
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 2, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.forward_iteration.IIT, 2);
    B.known_enthalpy = L.computed_enthalpy;
    ASSERT_EQ(MBITBB(c, B, a, JDSTS, 3, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.backward_iteration.IIT, 3);
    L.known_enthalpy = MarchTestBundle::h_water(T_T_IN);
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 4, 2), 2);
    EXPECT_GE(c.STEP_BALANCE_STATE.forward_iteration.IIT, 10);
    EXPECT_NEAR(outlet_effectiveness(), 0.589819, 2e-5);

    // Backward to convergence from that outlet: the inlet comes back.
    B.known_enthalpy = L.computed_enthalpy;
    B.known_tube_end_pressure = L.computed_tube_end_pressure;
    ASSERT_EQ(MBITBB(c, B, a, JDSTS, 0, 2), 2);
    EXPECT_NEAR(MarchTestBundle::T_water(B.computed_enthalpy), T_T_IN, 1e-3);
    EXPECT_EQ(counted(c, 3508), 0);
}

class OneRow : public IterationBundle {
protected:
    OneRow() : IterationBundle(10, 1, 1, {{1, 1, 1, 1}}) {}
};

TEST_F(OneRow, LimitsAndTheFinalSweep) {
    set_flows(1.0, 0.5);
    int64_t JDSTS = 2;
    // Converged at sweep n: n + 1 sweeps, no 3503.
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    const int64_t sweeps = c.STEP_BALANCE_STATE.forward_iteration.IIT;
    EXPECT_GE(sweeps, 10) << "a sweep number above 8 and one final sweep";
    EXPECT_EQ(counted(c, 3503), 0);

    // A limit one above the converged sweep: the final sweep is the last allowed one and ends
    // the search at the limit, so 3503 is counted though the case converged; its results are
    // those of the unlimited search.
    const double converged_outlet = outlet_effectiveness();
    c.QCNTRL.IITMXQ = sweeps;
    b.fill(T_X_IN, L.known_enthalpy);
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.forward_iteration.IIT, sweeps);
    EXPECT_EQ(counted(c, 3503), 1);
    EXPECT_DOUBLE_EQ(outlet_effectiveness(), converged_outlet);
    // One more: the limit is not reached.
    COUNT_MESSAGE(c, COUNT_RESET_ALL);
    c.QCNTRL.IITMXQ = sweeps + 1;
    b.fill(T_X_IN, L.known_enthalpy);
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.forward_iteration.IIT, sweeps);
    EXPECT_EQ(counted(c, 3503), 0);
    // One fewer: the limit is reached unconverged.
    c.QCNTRL.IITMXQ = sweeps - 1;
    b.fill(T_X_IN, L.known_enthalpy);
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_EQ(counted(c, 3503), 1);

    // A limit of 3 and index 4: no sweep at all, 3503 with the count 3.
    COUNT_MESSAGE(c, COUNT_RESET_ALL);
    c.QCNTRL.IITMXQ = 3;
    const int64_t before = c.STEP_BALANCE_STATE.node_evaluations;
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 4, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.node_evaluations, before);
    EXPECT_EQ(counted(c, 3503), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3503, 1)), 3);
    // The backward twin counts 3508.
    ASSERT_EQ(MBITBB(c, L, a, JDSTS, 3, 2), 2);
    EXPECT_EQ(counted(c, 3508), 1);
}

TEST_F(OneRow, ElementCriterionTrialsAndDistribution) {
    set_flows(1.0, 0.5);
    int64_t JDSTS = 2;
    // An element criterion no element meets: a calculation runs to the limit, a trial
    // calculation converges on the overall criterion after sweep 8.
    c.QCNTRL.SHRTSQ = 1.0e-30;
    c.QCNTRL.IITMXQ = 40;
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.forward_iteration.IIT, 40);
    EXPECT_EQ(counted(c, 3503), 1);
    L.JCNVG = 2;
    b.fill(T_X_IN, L.known_enthalpy);
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_LT(c.STEP_BALANCE_STATE.forward_iteration.IIT, 40);
    EXPECT_GE(c.STEP_BALANCE_STATE.forward_iteration.IIT, 10);

    // Distribution asked for: the first overall convergence switches it on, and the
    // iteration goes on.
    L.JCNVG = 1;
    c.QCNTRL.SHRTSQ = 0.01;
    JDSTS = 1;
    b.fill(T_X_IN, L.known_enthalpy);
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_EQ(JDSTS, 4);
    EXPECT_NEAR(b.GFTSRG[0], L.GFTSI, 1e-15) << "one group carries the pass";
    // Sweep 1 sets the uniform flow of every pass.
    b.GFTSRG[0] = 7.0;
    JDSTS = 2;
    ASSERT_EQ(MFITBB(c, L, a, JDSTS, 0, 2), 2);
    EXPECT_EQ(b.GFTSRG[0], L.GFTSI);
}

// Stalled sweeps: from the sixteenth on, the largest error of the last three tests above seven
// tenths of the largest of the three before, above ten times the element criterion (0.01 % here)
// and below a fifth of the mean step. Two rows are a steam condenser's errors as it settles in 22
// sweeps, one a near-critical carbon dioxide cooler's as it cycles.
TEST(StalledSweeps, TheLargestErrorMustFallFromTheSixteenthSweepOn) {
    struct Row {
        int64_t sweep;
        double errors[6];  // per cent, oldest first
        bool stalled;
    };
    const Row rows[] = {
        {15, {6.0, 5.0, 6.0, 5.0, 6.0, 5.0}, false},  // too early to judge
        {16, {6.0, 5.0, 6.0, 5.0, 6.0, 5.0}, true},   // cycling
        {16, {11.3, 4.806, 4.224, 2.664, 0.2719, 0.1015}, false},
        {21, {0.2719, 0.1015, 0.1619, 0.04769, 0.01373, 0.009857}, false},
        {16, {5.693, 5.539, 5.389, 3.734, 4.23, 3.348}, true},
        {20, {1.0, 0.8, 0.64, 0.512, 0.41, 0.328}, false},          // creeping by a fifth a sweep
        {20, {1.0, 0.5, 0.5, 0.7, 0.5, 0.5}, false},                // seven tenths: still falling
        {20, {1.0, 0.5, 0.5, 0.7001, 0.5, 0.5}, true},
        {30, {0.015, 0.012, 0.014, 0.015, 0.013, 0.014}, false},   // hovering at the criterion
        {17, {12.9, 38.1, 11.9, 69.8, 24.6, 62.9}, false},         // still on its way in
        {17, {12.9, 18.1, 11.9, 19.8, 14.6, 12.9}, true},
        {30, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, false},                // nothing left to settle
    };
    for (const Row& row : rows) {
        IterationWork W;
        W.IIT = row.sweep;
        W.SHRTS = 0.01;
        for (int64_t i = 1; i <= 6; ++i) W.largest_errors(i) = row.errors[i - 1];
        EXPECT_EQ(sweeps_stalled(W), row.stalled) << "sweep " << row.sweep << ", latest " << row.errors[5];
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
