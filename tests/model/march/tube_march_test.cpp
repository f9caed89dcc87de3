// The march of one tube group with constant coefficients, against the closed forms of a row of
// steps: each step exchanges Q = U A_s (mean tube-side - mean x-side temperature) with both ends
// moving, so (step n of N, x-side entering at T_x):
//     T_(n) - T_x = (T_(n-1) - T_x) (1 - (N_r R / N) / (1 + N_r / 2 + N_r R / (2 N)))
// with N_r = U A / C_x and R = C_x / C_t of the whole row; for many steps the outlet meets
// P_t = 1 - exp(-R K'), K' = N_r / (1 + N_r / 2). R 0.5 and N_r 1 give 0.283469 (20 steps:
// 0.283474).
#include "core/model/march/tube_march.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/core.h"
#include "core/model/march/step_loop.h"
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

constexpr double T_T_IN = 350.0, T_X_IN = 300.0, P_HEADER = 5.0e5;

class OneTubeMarch : public CoreTest {
protected:
    explicit OneTubeMarch(int64_t steps = 20) : b(c, steps, 1, 1, 1, {{1, 1, 1, 1}}) {}

    // Sets the flows for N_r and R with the overall coefficient that the step heat transfer gives
    // (constant: given film coefficients, no fouling), read from a probing march.
    void set_flows(double N_r, double R) {
        c.UPUNIT.GFARBU = 1.0;
        GFTSR = 0.1;
        b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
        IterationArrays a = b.arrays();
        GroupMarchArrays g = arrays(a);
        MFITDD(c, input(true, 1), g, out, 2);
        MFITDD(c, input(true, 2), g, out, 2);
        U = table(true)(1, 6);
        EXPECT_NEAR(table(true)(b.steps, 6), U, 1e-9 * U) << "one coefficient along the tube";
        A = c.STEP_BALANCE_STATE.forward_march.start.ARTUS * static_cast<double>(b.steps);
        EXPECT_NEAR(A, 3.14159 * MarchTestBundle::D_O * c.QGTUBE.ZDTUEQ, 1e-9) << "bare outside area";
        const double C_x = U * A / N_r, C_t = C_x / R;
        c.UPUNIT.GFARBU = C_x / MarchTestBundle::CP_X;
        GFTSR = C_t / MarchTestBundle::CP_T;
        c.STEP_BALANCE_STATE.node_evaluations = c.STEP_BALANCE_STATE.step_balances = 0;
    }
    GroupMarchInput input(bool forward, int64_t sweep) {
        GroupMarchInput in;
        in.GFTSR = GFTSR;
        in.PSARL = 1.0e5;
        in.pass_entry_pressure = P_HEADER;
        in.header_pressure = forward ? P_HEADER : P_out;
        in.IIT = sweep;
        const int64_t n = b.steps;
        in.IINC = forward ? 1 : -1;
        in.KTUSPI = forward ? 1 : n - 1;
        in.KTUSPO = forward ? n : 0;
        in.JITMX = 0;
        in.JPDCL = ArrayRef<const int64_t>(&c.QGTUBE.JPDCLQ(1), 1, n);
        in.JPHAR = 3;
        in.settle_far_nodes = settle;
        return in;
    }
    GroupMarchArrays arrays(IterationArrays& a) {
        return GroupMarchArrays{a.GXARI, StepFields{a.GHARS, a.SHTSS, a.TTARS, a.PDARL, a.VUARL, a.IITCN}, a.NTUSS,
                                a.TTTUWW, a.TTTUXW};
    }
    // Marches sweep after sweep until no node moves by 1e-7 J/kg; returns the sweeps made.
    int64_t converge(bool forward, int64_t limit = 200) {
        IterationArrays a = b.arrays();
        GroupMarchArrays g = arrays(a);
        std::vector<double> last = b.SHTSS;
        for (int64_t sweep = 1; sweep <= limit; ++sweep) {
            const int64_t s = forward ? MFITDD(c, input(forward, sweep), g, out, 2) : MBITDD(c, input(forward, sweep), g, out, 2);
            EXPECT_EQ(s, 2);
            double moved = 0;
            for (size_t i = 0; i < last.size(); ++i) moved = std::max(moved, std::fabs(b.SHTSS[i] - last[i]));
            last = b.SHTSS;
            if (sweep > 3 && moved < 1.0e-7) return sweep;
        }
        return limit + 1;
    }
    double T_node(int64_t k) { return MarchTestBundle::T_water(b.SHTSS[static_cast<size_t>(k)]); }
    const StepTable& table(bool forward) {
        return forward ? c.STEP_BALANCE_STATE.forward_march.DTWRDT : c.STEP_BALANCE_STATE.backward_march.DTWRDT;
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }

    MarchTestBundle b;
    GroupMarchResults out;
    double U = 0, A = 0, GFTSR = 0, P_out = 4.9e5;
    int64_t settle = 0;  // 1: the marches make each step at its own far state
};

double discrete_effectiveness(double N_r, double R, int64_t steps) {
    const double n = static_cast<double>(steps);
    const double f = 1.0 - (N_r * R / n) / (1.0 + 0.5 * N_r + 0.5 * N_r * R / n);
    return 1.0 - std::pow(f, n);
}

// The row marched forward from the header meets its closed form; marched backward from the
// outlet it found, it gives the inlet back.
TEST_F(OneTubeMarch, RowOfConstantCoefficientsMeetsItsClosedForm) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    EXPECT_LT(converge(true), 100);
    const double P_t = (T_T_IN - T_node(20)) / (T_T_IN - T_X_IN);
    EXPECT_NEAR(discrete_effectiveness(1.0, 0.5, 20), 0.283474, 5e-7);
    EXPECT_NEAR(P_t, 0.283474, 2e-6);
    EXPECT_NEAR(P_t, 1.0 - std::exp(-0.5 / 1.5), 1e-4) << "the many-step limit";
    // Each node by the step relation, and each element's air by the heat it took.
    const StepTable& t = table(true);
    const double f = 1.0 - (0.5 / 20.0) / (1.5 + 0.0125);
    for (int64_t k = 1; k <= 20; ++k) {
        EXPECT_NEAR(T_node(k) - T_X_IN, (T_node(k - 1) - T_X_IN) * f, 1e-9) << "node " << k;
        const double Q = GFTSR * (b.SHTSS[static_cast<size_t>(k - 1)] - b.SHTSS[static_cast<size_t>(k)]);
        EXPECT_NEAR(t(k, STEP_COLUMN_DUTY), Q, 1e-6 * Q);
        EXPECT_NEAR(b.TTARS[static_cast<size_t>(20 + k - 1)] - T_X_IN, Q / (c.UPUNIT.GFARBU / 20.0 * 1000.0), 1e-9);
        EXPECT_DOUBLE_EQ(t(k, 0), c.UPUNIT.GFARBU / 20.0) << "x-side flow of the element";
        EXPECT_EQ(t(k, 1), 0.0) << "no condensate";
        EXPECT_NEAR(t(k, STEP_COLUMN_TUBE_TEMPERATURE), T_node(k), 1e-9);
    }

    // Backward from that outlet: the inlet comes back.
    const double h_in = b.SHTSS[0];
    b.SHTSS[0] = 0.0;
    EXPECT_LT(converge(false), 100);
    EXPECT_NEAR(b.SHTSS[0], h_in, 1e-4);
}

// The pressure along the tube: the header less the contraction into the tube, the gradient over
// every step (the end steps 0.1 m longer), the expansion at the outlet; the parts of the tube
// change by the gradient parts; the extremes of the wall temperatures.
TEST_F(OneTubeMarch, PressureAndWallTemperaturesByHand) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    converge(true);
    const StepTable& t = table(true);
    // Contraction: sigma = a / (pitch x pitch), K = 0.6 (1 - sigma^1.3), (1 + K - sigma^2) G^2 / 2 rho.
    const double a = 0.7853975 * MarchTestBundle::D_I * MarchTestBundle::D_I, sigma = a / (0.052 * 0.06);
    const double G = GFTSR / a;
    auto head = [&](double T) { return G * G / (2.0 * MarchTestBundle::water_density(T)); };
    const double K = 0.6 * (1.0 - std::pow(sigma, 1.3));
    EXPECT_NEAR(out.inlet_drop, (1.0 + K - sigma * sigma) * head(T_T_IN), 1e-9);
    EXPECT_NEAR(out.inlet_loss, K * head(T_T_IN), 1e-9);
    EXPECT_NEAR(out.outlet_change, -2.0 * sigma * (1.0 - sigma) * head(T_node(20)), 1e-9);
    EXPECT_NEAR(out.outlet_loss, (1.0 - sigma) * (1.0 - sigma) * head(T_node(20)), 1e-9);

    // Each step changes the pressure by its length times the mean of the gradients at its ends.
    double P = P_HEADER - out.inlet_drop;
    EXPECT_EQ(t(0, STEP_COLUMN_PRESSURE), P) << "the tube-end entry of the start node";
    double length = 0;
    for (int64_t k = 1; k <= 20; ++k) {
        const double L = 0.5 + (k == 1 || k == 20 ? 0.1 : 0.0);
        length += L;
        const double mean_gradient = (t(k, STEP_COLUMN_PRESSURE) - t(k - 1, STEP_COLUMN_PRESSURE)) / L;
        EXPECT_LT(mean_gradient, 0.0);
        EXPECT_NEAR(c.WPDTSX.STEP_FRICTION_GRADIENTS(k) + c.WPDTSX.STEP_ACCELERATION_GRADIENTS(k) +
                        c.WPDTSX.STEP_GRAVITY_GRADIENTS(k),
                    mean_gradient, 1e-6 * std::fabs(mean_gradient));
        P = t(k, STEP_COLUMN_PRESSURE);
    }
    EXPECT_DOUBLE_EQ(length, c.QGTUBE.ZDTUTQ);
    EXPECT_NEAR(out.tube_change, P_HEADER - out.inlet_drop - P, 1e-9);
    EXPECT_NEAR(out.gravity + out.acceleration + out.friction, out.tube_change, 1e-9);
    EXPECT_GT(out.friction, 0.0);

    // Wall temperatures: the records against the step table of the nodes (0 the tube end).
    // The start node's metal temperature is the march's own (its tube-end entry holds no
    // outer-wall column).
    double lo = 1e9, hi = -1e9, sum = c.STEP_BALANCE_STATE.forward_march.start.TTTUM;
    for (int64_t k = 0; k <= 20; ++k) {
        lo = std::min(lo, t(k, 10)), hi = std::max(hi, t(k, 10));
        if (k > 0) sum += 0.5 * (t(k, 10) + t(k, 14));
    }
    const WTTTUX& w = c.WTTTUX;
    // (pass 1, group 1, quantity q, 1 lowest or 2 highest) at q + 5 (m - 1).
    EXPECT_NEAR(w.TTTUXW(2), lo, 1e-9) << "inner wall, lowest";
    EXPECT_NEAR(w.TTTUXW(2 + 5), hi, 1e-9) << "inner wall, highest";
    EXPECT_LT(w.TTTUXW(3), w.TTTUXW(2)) << "the outer wall below the inner wall of a cooled stream";
    EXPECT_NEAR(w.TTTUWW(1), sum / 21.0, 1e-9);
    EXPECT_GT(hi, lo);
}

TEST_F(OneTubeMarch, WorkCountsNodeEvaluationsAndStepBalances) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    IterationArrays a = b.arrays();
    GroupMarchArrays g = arrays(a);
    MFITDD(c, input(true, 1), g, out, 2);
    // Sweep 1: the start node and the 19 nodes carried forward; 20 steps.
    EXPECT_EQ(c.STEP_BALANCE_STATE.node_evaluations, 20);
    EXPECT_EQ(c.STEP_BALANCE_STATE.step_balances, 20);
    MFITDD(c, input(true, 2), g, out, 2);
    // Later sweeps: the start node and every node before its update.
    EXPECT_EQ(c.STEP_BALANCE_STATE.node_evaluations, 20 + 21);
    EXPECT_EQ(c.STEP_BALANCE_STATE.step_balances, 40);
}

// Steps made at their own far state: a sweep from a settled field gives what a plain sweep gives
// (the trial steps leave nothing behind in the fields, the step table or the pressures), and a
// march made so from the start settles on the same closed form.
TEST_F(OneTubeMarch, StepsAtTheirOwnFarStateKeepTheFixedPointAndLeaveNoTrace) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    ASSERT_LT(converge(true), 100);
    // The fields a sweep reads and writes, kept and put back in place (the march's arrays view them).
    auto fields = [&] { return std::vector<std::vector<double>>{b.SHTSS, b.TTARS, b.GHARS, b.PDARL, b.VUARL}; };
    auto put_back = [&](const std::vector<std::vector<double>>& v) {
        std::vector<double>* to[] = {&b.SHTSS, &b.TTARS, &b.GHARS, &b.PDARL, &b.VUARL};
        for (size_t i = 0; i < v.size(); ++i) std::copy(v[i].begin(), v[i].end(), to[i]->begin());
    };
    const auto settled = fields();
    const std::vector<int64_t> states = b.IITCN;
    IterationArrays a = b.arrays();
    GroupMarchArrays g = arrays(a);
    ASSERT_EQ(MFITDD(c, input(true, 30), g, out, 2), 2);
    const auto plain = fields();
    const StepTable plain_table = table(true);
    const GroupMarchResults plain_out = out;

    put_back(settled);
    std::copy(states.begin(), states.end(), b.IITCN.begin());
    settle = 1;
    ASSERT_EQ(MFITDD(c, input(true, 30), g, out, 2), 2);
    for (size_t i = 0; i < b.SHTSS.size(); ++i) EXPECT_NEAR(b.SHTSS[i], plain[0][i], 1e-9) << "node " << i;
    for (size_t i = 0; i < b.TTARS.size(); ++i) EXPECT_NEAR(b.TTARS[i], plain[1][i], 1e-12) << "element " << i;
    for (int64_t k = 0; k <= 20; ++k)
        for (int64_t col : {int64_t{0}, int64_t{1}, STEP_COLUMN_DUTY, STEP_COLUMN_PRESSURE, STEP_COLUMN_TUBE_TEMPERATURE,
                            int64_t{6}})
            EXPECT_NEAR(table(true)(k, col), plain_table(k, col), 1e-9 * (1.0 + std::fabs(plain_table(k, col))))
                << "node " << k << ", column " << col;
    EXPECT_NEAR(out.tube_change, plain_out.tube_change, 1e-9);
    EXPECT_NEAR(out.friction, plain_out.friction, 1e-9);
    EXPECT_NEAR(out.acceleration, plain_out.acceleration, 1e-12);
    EXPECT_NEAR(out.outlet_change, plain_out.outlet_change, 1e-9);

    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    EXPECT_LT(converge(true), 100);
    EXPECT_NEAR((T_T_IN - T_node(20)) / (T_T_IN - T_X_IN), 0.283474, 2e-6);
}

// Trial runs and negative final-sweep words write neither the element flows nor the gradient
// parts; the pressure-drop factor scales both end results.
TEST_F(OneTubeMarch, TrialRunsAndThePressureDropFactor) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    IterationArrays a = b.arrays();
    GroupMarchArrays g = arrays(a);
    for (int64_t mode = 0; mode < 2; ++mode) {
        c.STEP_BALANCE_STATE.forward_march.DTWRDT.fill(-7.0);
        c.WPDTSX.STEP_FRICTION_GRADIENTS.fill(-7.0);
        GroupMarchInput in = input(true, 2);
        if (mode == 0) in.JCNVG = 2;
        else in.JITMX = -1;
        ASSERT_EQ(MFITDD(c, in, g, out, 2), 2);
        for (int64_t k = 1; k <= 20; ++k) {
            EXPECT_EQ(table(true)(k, 0), -7.0);
            EXPECT_EQ(table(true)(k, 1), -7.0);
            EXPECT_EQ(c.WPDTSX.STEP_FRICTION_GRADIENTS(k), -7.0);
        }
    }
    GroupMarchInput in = input(true, 2);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    ASSERT_EQ(MFITDD(c, in, g, out, 2), 2);
    const GroupMarchResults full = out;
    c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0e-6;
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    ASSERT_EQ(MFITDD(c, in, g, out, 2), 2);
    EXPECT_NEAR(out.inlet_drop, 1.0e-6 * full.inlet_drop, 1e-15);
    EXPECT_NEAR(out.inlet_loss, 1.0e-6 * full.inlet_loss, 1e-15);
    EXPECT_NEAR(out.outlet_change / full.outlet_change, 1.0e-6, 1e-15);
    EXPECT_NEAR(out.outlet_loss / full.outlet_loss, 1.0e-6, 1e-15);
}

// A tube-side pressure that runs out: reset and counted (3507) in a calculation, the candidate
// marked and the tube left in a design search, reset and counted in the backward march.
TEST_F(OneTubeMarch, PressureBelowOnePascal) {
    set_flows(1.0, 0.5);
    IterationArrays a = b.arrays();
    GroupMarchArrays g = arrays(a);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    GroupMarchInput in = input(true, 2);
    in.header_pressure = 50.0;  // less than the drop along the tube
    in.pass_entry_pressure = 2000.0;
    ASSERT_EQ(MFITDD(c, in, g, out, 2), 2);
    EXPECT_GT(counted(3507), 0);
    EXPECT_EQ(c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT, 0);
    // Every reset takes the tube back to 5 % of the pass-entry pressure and goes on.
    EXPECT_GT(b.SHTSS[20], 0.0);

    COUNT_MESSAGE(c, COUNT_RESET_ALL);
    c.QCNTRL.JOPTNQ = 12;
    b.fill(T_X_IN, -1.0);
    b.SHTSS[0] = MarchTestBundle::h_water(T_T_IN);
    ASSERT_EQ(MFITDD(c, in, g, out, 2), 2) << "the march itself does not fail";
    EXPECT_EQ(c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT, 1);
    EXPECT_EQ(counted(3507), 0);
    EXPECT_EQ(b.SHTSS[20], -1.0) << "the rest of the tube is not marched";

    // Backward (no design-search exception): a pressure below 1 Pa at the outlet end is reset.
    c.QCNTRL.JOPTNQ = 0;
    b.fill(T_X_IN, MarchTestBundle::h_water(320.0));
    GroupMarchInput back = input(false, 2);
    back.header_pressure = -1.0e6;
    back.pass_entry_pressure = 2000.0;
    ASSERT_EQ(MBITDD(c, back, g, out, 2), 2);
    EXPECT_GT(counted(3507), 0);
    // With 3507 made a stop the backward loop returns at once with it.
    c.MESSAGE_TABLES.action_words(message_slot(3507, 1)) = 1;
    EXPECT_EQ(MBITDD(c, back, g, out, 2), 1);
}

class OneStepTube : public OneTubeMarch {
protected:
    OneStepTube() : OneTubeMarch(1) {}
};

// A tube of one step: one pass of the loop over the step from the start node, whose length
// carries the allowance of its one end step.
TEST_F(OneStepTube, OneLoopPassAndTheEndStepLength) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    EXPECT_LT(converge(true), 100);
    EXPECT_NEAR((T_T_IN - T_node(1)) / (T_T_IN - T_X_IN), discrete_effectiveness(1.0, 0.5, 1), 1e-9);
    const StepTable& t = table(true);
    const double change = t(1, STEP_COLUMN_PRESSURE) - t(0, STEP_COLUMN_PRESSURE);
    EXPECT_NEAR(change / (c.WPDTSX.STEP_FRICTION_GRADIENTS(1) + c.WPDTSX.STEP_ACCELERATION_GRADIENTS(1) +
                          c.WPDTSX.STEP_GRAVITY_GRADIENTS(1)),
                0.5 + 0.1, 1e-9);
    const int64_t evaluations = c.STEP_BALANCE_STATE.node_evaluations;
    IterationArrays a = b.arrays();
    GroupMarchArrays g = arrays(a);
    MFITDD(c, input(true, 1), g, out, 2);
    EXPECT_EQ(c.STEP_BALANCE_STATE.node_evaluations, evaluations + 1) << "sweep 1 carries nothing";
}

// An even pass marches from node NTUSP down to node 0 and its steps take the element above the
// node: the same row, turned round, gives the same outlet.
TEST_F(OneTubeMarch, EvenPassRunsDownTheNodes) {
    set_flows(1.0, 0.5);
    b.fill(T_X_IN, MarchTestBundle::h_water(T_T_IN));
    IterationArrays a = b.arrays();
    GroupMarchArrays g = arrays(a);
    g.TTTUWW = ShapedRef<double, 2>(c.WTTTUX.TTTUWW.flat(), DimExtent{1, 2}, DimExtent{1, 1});
    g.TTTUXW = ShapedRef<double, 4>(c.WTTTUX.TTTUXW.flat(), DimExtent{1, 2}, DimExtent{1, 1}, DimExtent{1, 5},
                                    DimExtent{1, 2});
    for (int64_t sweep = 1; sweep <= 60; ++sweep) {
        GroupMarchInput in = input(true, sweep);
        in.KTSPS = 2;
        in.IINC = -1, in.KTUSPI = 19, in.KTUSPO = 0;
        ASSERT_EQ(MFITDD(c, in, g, out, 2), 2);
    }
    EXPECT_NEAR((T_T_IN - T_node(0)) / (T_T_IN - T_X_IN), discrete_effectiveness(1.0, 0.5, 20), 2e-6);
    EXPECT_NEAR(b.SHTSS[20], MarchTestBundle::h_water(T_T_IN), 1e-9) << "the start end is node 20";
    // Element k lies between nodes k - 1 and k: its air is heated by the step ending at k - 1.
    for (int64_t k = 1; k <= 20; ++k) {
        const double Q = GFTSR * (b.SHTSS[static_cast<size_t>(k)] - b.SHTSS[static_cast<size_t>(k - 1)]);
        EXPECT_NEAR(b.TTARS[static_cast<size_t>(20 + k - 1)] - T_X_IN, Q / (c.UPUNIT.GFARBU / 20.0 * 1000.0), 1e-9);
    }
}

// Steam at 5 bar, the tube's inlet pressure, condensing or boiling in the tube: saturated at
// 424.98 K, liquid 915.29 and vapour 2.6680 kg/m3, h 640.09 and 2748.1 kJ/kg (IAPWS-IF97). A
// step's momentum part of the pressure change must be the change of the momentum flux between
// its end qualities, whatever the heat flux did between them: -(M(x_k) - M(x_k-1)) with
//     M(x) = G^2 (x^2 / (rho_v alpha) + (1 - x)^2 / (rho_l (1 - alpha)))
// on the void fraction alpha = 1 / (1 + (1 / x - 1) (rho_v / rho_l)^0.67) of a condensing tube,
// and M = G^2 (x / rho_v + (1 - x) / rho_l) of the homogeneous flow of a boiling one. The
// qualities come from the node enthalpies, x = (h - h_l) / (h_v - h_l). The heat the step takes
// is per bare outside area: a quality gradient on the bore's perimeter came out low by d_i/d_o
// (0.835 on this tube) and so did every step's momentum part.
class PhaseChangeTubeMarch : public OneTubeMarch {
protected:
    static constexpr double T_SAT = 424.98, RHO_L = 915.29, RHO_V = 2.6680;
    static constexpr double H_L = 640.09e3, H_V = 2748.1e3;

    PhaseChangeTubeMarch() {
        StreamLayout s;
        s.stream = 1, s.first_set = 1, s.pressure_dependence = 1;
        LevelLayout v;
        v.pressure = 5.0e5;
        v.curve = {{300.0, H_L - 4250.0 * (T_SAT - 300.0), 0.0}, {T_SAT, H_L, 0.0}, {T_SAT, H_V, 1.0},
                   {500.0, H_V + 2300.0 * (500.0 - T_SAT), 1.0}};
        v.liquid = {{300.0, 996.5, 4180.0, 8.5e-4, 0.61, 0.0717}, {T_SAT, RHO_L, 4310.0, 1.82e-4, 0.682, 0.0485}};
        v.vapour = {{T_SAT, RHO_V, 2670.0, 1.42e-5, 0.0316}, {500.0, 2.2, 2200.0, 1.7e-5, 0.037}};
        s.levels = {v};
        start_property_layout(c);
        lay_out_stream(c, s);
        // The fixture's gas outside, again after the new layout.
        StreamLayout gas;
        gas.stream = 2, gas.first_set = 2, gas.pressure_dependence = 1;
        LevelLayout a;
        a.pressure = 1.0e5;
        a.curve = {{200.0, 0.0, 1.0}, {500.0, 300.0 * MarchTestBundle::CP_X, 1.0}};
        const double cp = MarchTestBundle::CP_X;
        a.vapour = {{200.0, 1.2, cp, 1.8e-5, 0.026}, {500.0, 1.2, cp, 1.8e-5, 0.026}};
        gas.levels = {a};
        lay_out_stream(c, gas);
        c.QCNTRL.JPHTSQ = 2;
        c.QPBUND.HTARFQ(3) = 200.0;
        c.UPUNIT.GFARBU = 20.0;  // the gas warms or cools by well under a kelvin
        GFTSR = 0.005;
    }
    double quality(int64_t k) const { return (b.SHTSS[static_cast<size_t>(k)] - H_L) / (H_V - H_L); }
    static double condensing_flux(double x, double G) {
        const double alpha = 1.0 / (1.0 + (1.0 / x - 1.0) * std::pow(RHO_V / RHO_L, 0.67));
        return G * G * (x * x / (RHO_V * alpha) + (1.0 - x) * (1.0 - x) / (RHO_L * (1.0 - alpha)));
    }
    static double homogeneous_flux(double x, double G) { return G * G * (x / RHO_V + (1.0 - x) / RHO_L); }
    // Every step between the two-phase nodes from `first` on: its momentum part against the
    // change of the momentum flux. Returns the steps compared.
    int64_t compare_steps(bool condensing, int64_t first) {
        const double G = GFTSR / (0.25 * M_PI * MarchTestBundle::D_I * MarchTestBundle::D_I);
        int64_t compared = 0;
        for (int64_t k = first; k <= 19; ++k) {
            const double x_0 = quality(k - 1), x_1 = quality(k);
            if (x_0 <= 0.02 || x_1 <= 0.02 || x_0 >= 0.98 || x_1 >= 0.98) continue;
            const double expected = condensing ? condensing_flux(x_0, G) - condensing_flux(x_1, G)
                                               : homogeneous_flux(x_0, G) - homogeneous_flux(x_1, G);
            const double step_change = 0.5 * c.WPDTSX.STEP_ACCELERATION_GRADIENTS(k);
            EXPECT_NEAR(step_change / expected, 1.0, 0.01) << "step " << k << ", x " << x_0 << " to " << x_1;
            ++compared;
        }
        return compared;
    }
};

TEST_F(PhaseChangeTubeMarch, StepMomentumPartIsTheMomentumFluxChange) {
    struct Row {
        bool condensing;
        double T_gas, h_in;
        const char* why;
    };
    const Row rows[] = {
        {true, 350.0, H_V - 0.02 * (H_V - H_L), "condensing from x 0.98"},
        {false, 500.0, H_L + 0.02 * (H_V - H_L), "boiling from x 0.02"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        b.fill(row.T_gas, row.h_in);
        // The march starts the tube from the inlet and the gas from its own.
        c.UTSINL.TTTSIU = T_SAT, c.UTSINL.SHTSIU = row.h_in;
        c.UARINL.TTARIU = row.T_gas;
        c.STEP_BALANCE_STATE.XSIDE_FIELD_MIN_TEMPERATURE = c.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE = row.T_gas;
        ASSERT_LT(converge(true), 100);
        const double x_end = quality(20);
        EXPECT_GT(std::fabs(x_end - quality(0)), 0.3) << "a quality change the momentum can be seen in";
        EXPECT_GE(compare_steps(row.condensing, 2), 10);
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
