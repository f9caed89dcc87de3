#pragma once
// The step loop of a tube: marches the representative tube of one tube group node by node, from
// the first node after the start of the tube to its last node. At each node it evaluates the
// step heat transfer of the node that ends the step, takes the x-side flow of the step's element
// from the inlet grid, records the step's flows and gradient parts, calls the step update, guards
// the tube-side pressure and carries the node forward as the known end of the next step.
//
// On the first sweep the node is evaluated after its step update, on the new state; from the
// second sweep on before it, on the previous sweep's state. In a march whose sweeps have stalled
// (settle_far_nodes), outside the final sweep, the far node is then moved to the state the step
// solves for: two trial steps, whose traces are put back, and the line through their results.
#include <cstdint>

#include "core/base/farray.h"
#include "core/model/step/model_blocks.h"
#include "core/model/step/step_update.h"

namespace wymo {

struct Core;

// The floor of the tube-side pressure: below it the stream has no pressure left to carry it.
inline constexpr double LOWEST_TUBE_SIDE_PRESSURE = 1.0;  // Pa

// What the loop is given besides the fields: the tube group, the node order and the control words.
struct StepLoopInput {
    double GFTSR = 0;                // tube-side mass flow of the representative tube (kg/s)
    int64_t NBNDH = 1, NBNDL = 1;    // bands of the x-side pressure field
    int64_t NTUGAR = 1;              // group of the row before whose air enters this group
    double PSARL = 0;                // x-side pressure at the group (Pa)
    double pass_entry_pressure = 0;  // tube-side pressure at which the march entered (Pa)
    int64_t IIT = 1;                 // sweep number
    int64_t IINC = 1, KTUSPI = 1, KTUSPO = 1;
    int64_t JCNVG = 1, JIDAR = 2, JITMX = 0;
    int64_t FINAL_SOLVER_RUN = 0;    // read by the backward loop only
    // 1: from the second sweep on, outside the final sweep, each step is made at its own far
    // state (above).
    int64_t settle_far_nodes = 0;
    ArrayRef<const int64_t> JPDCL;   // per element 1..NTUSP: the band it computes, 0 none
    int64_t JPHAR = 1, JPHTS = 1;
    int64_t distribution_column = 1;  // column of the inlet grid that faces this group
    int64_t KTSPS = 1, KTUDS = 1, KTUGM = 1, KTUGT = 1, KTURW = 1;
};

// `known` comes in as the start node of the tube (the march has just evaluated it) and goes out
// holding the results of the node before the last node; PSTSL comes in as the pressure inside
// the tube at the start and goes out as the pressure at the last node. GXARI is the inlet grid
// (1:NBNDI, 1:NBNDJ). Returns the status: 2, or the status that stopped the loop.
//
// Forward: a pressure below 1 Pa in a design-search mode (JOPTNQ 12 or above) returns at once,
// with the tube unmarched from there on and the candidate marked in TUBE_PRESSURE_RAN_OUT;
// otherwise the pressure is reset to 5 % of the pass-entry pressure and 3507 is raised.
int64_t FORWARD_STEP_LOOP(Core& c, const StepLoopInput& in, ShapedRef<const double, 2> GXARI, StepFields& f,
                          MarchNode& known, double& PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, StepRecords& r,
                          int64_t IERFTL);
// Backward: a pressure below 1 Pa always resets the pressure and raises 3507; the loop returns
// when its action word stops the case.
int64_t BACKWARD_STEP_LOOP(Core& c, const StepLoopInput& in, ShapedRef<const double, 2> GXARI, StepFields& f,
                           MarchNode& known, double& PSTSL, StepTable& DTWRDT, NodeFlags& JWTUSP, StepRecords& r,
                           int64_t IERFTL);

}  // namespace wymo
