#pragma once
// Sweeps over the passes: every representative tube group once, pass by pass, each marched from
// a known tube-side state at one end. After the last group of a pass the sweep forms the pass
// means (the mixed enthalpy of its tubes, the flow-weighted pressure changes), may redistribute
// the flow between the groups of the pass, and carries the state across the pass transition.
// MFITCC sweeps with the flow from the known inlet, MBITCC against it from the known outlet.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;
struct SweepWork;

// The calculation level's arrays, with the case's own bounds.
struct IterationArrays {
    ShapedRef<double, 3> SHTSS;        // tube-side enthalpy (0:NTUSP, 1:NTUGM, 1:NTURW)
    ShapedRef<double, 3> SHTSU;        // the previous test's SHTSS, same shape
    ShapedRef<double, 3> DFTSSH;       // the previous test's change, same shape
    ShapedRef<int64_t, 3> IITCN;       // element states, same shape
    ShapedRef<double, 3> GHARS;        // x-side humidity (1:NTUSP, 1:NTUGM, 0:NTURW)
    ShapedRef<double, 3> TTARS;        // x-side temperature, same shape
    ShapedRef<double, 3> PDARL;        // x-side element drop (NBNDL:NBNDH, 1:NTUGM, 0:NTURW)
    ShapedRef<double, 3> VUARL;        // x-side element velocity, same shape
    ArrayRef<double> GFTSRG;           // flow of one tube of each group (1:NTUGT), kg/s
    ShapedRef<const double, 2> GXARI;  // inlet grid of mass-flux ratios (1:NBNDI, 1:NBNDJ)
    ShapedRef<double, 2> PSARL;        // x-side pressure behind the last row (NBNDL:NBNDH, 1:NTUGM)
    ShapedRef<const int64_t, 3> NTUGP;  // group map (1:NTURM, 1:NTURW, 1:3)
    ShapedRef<const int64_t, 3> NTUSG;  // air path and grid column of each group (1:NTUGM, 1:NTURW, 1:2)
    ShapedRef<const int64_t, 2> NTUSS;  // calculation sequence (1:5, 1:NTUGT)
    ShapedRef<const int64_t, 2> NTUST;  // per pass its groups and first group (1:2, 1:NTSPS)
    ShapedRef<double, 2> TTTUWW;       // mean metal temperature per pass and group of the pass
    ShapedRef<double, 4> TTTUXW;       // temperature extremes per pass, group, quantity, min/max
    // The log of the last change the redistribution made to each group's flow (1:NTUGT); without
    // it the redistribution keeps the plain rule throughout.
    ArrayRef<double> GFTSRG_STEP{};
};

// The known end and the control words of one sweep. Forward: the known end is the inlet, the
// computed end the outlet; backward the other way round.
struct SweepInput {
    double GFTSI = 0;                    // tube-side flow of one parallel part of the bundle, kg/s
    double PSAR7 = 0;                    // x-side pressure given to every march, Pa
    double known_pressure = 0;           // at the known end before its end losses, Pa
    double known_tube_end_pressure = 0;  // at the tube ends of the known end, Pa
    double known_enthalpy = 0;           // J/kg
    int64_t IIT = 1, JCNVG = 1, JDSTS = 2, JITMX = 0;
    int64_t settle_far_nodes = 0;  // 1: each step made at its own far state (stalled sweeps)
};

// Out: the pressure at the tube ends of the computed end and the computed end's mixed enthalpy.
// Writes the per-pass tables of WPDTSX. Returns the status: 2, or the status that ended the sweep
// (a march, a pass transition, or 3518 from the flow redistribution).
int64_t MFITCC(Core& c, const SweepInput& in, IterationArrays& a, double& computed_tube_end_pressure,
               double& computed_enthalpy, int64_t IERFTL);
int64_t MBITCC(Core& c, const SweepInput& in, IterationArrays& a, double& computed_tube_end_pressure,
               double& computed_enthalpy, int64_t IERFTL);

// The flows of the groups of pass p follow the pass mean change dp: a group whose total change
// (group_changes, by position in the pass) is above the mean gets less flow, by (dp / change) to
// the power given (0.25 forward, 0.5 backward), and the flows are then scaled so that the
// weights (tubes x flow per tube) of the pass add up to GFTSI. A change of the other sign than
// the mean is a pressure recovery that the rule cannot handle: 3518, whose action word comes
// back. A group without a change keeps its flow before the scaling.
int64_t REDISTRIBUTE_PASS_FLOWS(Core& c, double GFTSI, IterationArrays& a, ArrayRef<const double> group_changes,
                                int64_t p, double dp, double power, int64_t IERFTL);

// The steering of the flow redistribution. Flows that still swing after FLOW_STEERING_AFTER
// redistributing sweeps mark a run that contracts slowly: near a critical point a pass's change
// hardly depends on its flows and answers them a sweep late through the air field, so the plain
// step swings round the balance. From then on a pass whose step turns back against its last one,
// while the last one still moved a group's flow by more than FLOW_STEP_MOVING (as the log of its
// ratio) and the step it turns to, at the pass's gain, would move one by as much, halves its steps
// once more, up to MOST_FLOW_HALVINGS times (a gain of 1/16); a pass
// that has not swung so keeps the plain rule, so a run that settles without such a swing takes
// the same flows as before.
inline constexpr int64_t FLOW_STEERING_AFTER = 20;
inline constexpr double FLOW_STEP_MOVING = 3.0e-5;
inline constexpr int64_t MOST_FLOW_HALVINGS = 4;
// A pass that has swung so FLOW_HOLD_HALVINGS times or more keeps its flows from
// FLOW_STEERING_AFTER + FLOW_HOLD_AFTER redistributing sweeps on, as long as the step it would
// take at its gain moves no group by FLOW_HOLD_MOST or more (as the log of its ratio): near a
// critical point or a dew point its changes scatter about the balance from sweep to sweep, and
// steps that chase the scatter keep every node behind the pass from settling. A pass that swung
// once (an overshoot, its steps since along one way) keeps stepping, and so does a held pass
// whose step grows larger, as where the rest of the case still moves the balance.
inline constexpr int64_t FLOW_HOLD_HALVINGS = 2;
inline constexpr int64_t FLOW_HOLD_AFTER = 5;
inline constexpr double FLOW_HOLD_MOST = 1.0e-2;
// A pass whose flows creep instead, each plain step along the last and a little shorter, as where
// a pass's change hardly answers its groups' flows, would still be moving at the sweep limit: once
// its plain steps have kept their direction for FLOW_CREEP_WINDOW sweeps, each above
// FLOW_CREEP_LEAST, their shrinking ratio rho a sweep over the window gives the rest of the way,
// and a ratio up to FLOW_CREEP_MOST_RATIO takes it at once (the plain step times 1 / (1 - rho));
// the window then opens afresh. A run that settles within FLOW_STEERING_AFTER +
// FLOW_CREEP_WINDOW redistributing sweeps never reaches it.
inline constexpr double FLOW_CREEP_LEAST = 1.0e-7;
inline constexpr int64_t FLOW_CREEP_WINDOW = 6;
inline constexpr double FLOW_CREEP_MOST_RATIO = 0.95;

// The flow redistribution of pass p as a sweep makes it, from the group changes of W. The plain
// rule (REDISTRIBUTE_PASS_FLOWS), each group's log change kept in GFTSRG_STEP, until W has
// redistributed for FLOW_STEERING_AFTER sweeps; after that a step that turns back against the
// last one (their tube-weighted product negative) halves the pass's steps once more (counted in
// W), and a pass whose steps were halved takes the plain step times its gain, scaled again to
// GFTSI; a pass that has not been halved and whose window of creeping steps has run takes its
// plain step times 1 / (1 - rho) the same way. Without GFTSRG_STEP the plain rule throughout.
int64_t redistribute_pass_flows(Core& c, double GFTSI, IterationArrays& a, SweepWork& W, int64_t p, double dp,
                                double power, int64_t IERFTL);

// Shares the stream of an inlet header at pressure P and enthalpy h between the groups of a pass
// with phase separation: the liquid still to be shared (kg/s) fills the groups in the order of
// calculation as saturated liquid, one row's flow a group; the group where it runs out gets the
// rest as a wet mixture, the following groups saturated vapour. Writes SHTSS(node, KTUGM, row).
int64_t INLET_HEADER_PHASE_SEPARATION(Core& c, double P, ArrayRef<const double> GFTSRG, double h,
                                      double& remaining_liquid, ShapedRef<double, 3> SHTSS, int64_t node,
                                      int64_t KTUGM, int64_t pass, int64_t group, int64_t row,
                                      int64_t tubes_per_row, int64_t IERFTL);

}  // namespace wymo
