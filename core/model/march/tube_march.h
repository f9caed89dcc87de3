#pragma once
// The march of one representative tube group from header to header: the loss where the stream
// enters (or, marching backward, leaves) the tube, the steps along the tube, the loss at the other
// end; then the group's temperature extremes and mean metal temperature, and on the final sweep
// the step reports. MFITDD marches with the flow from a known inlet state, MBITDD against it from
// a known outlet state.
#include <cstdint>

#include "core/base/farray.h"
#include "core/model/step/model_blocks.h"
#include "core/model/step/step_update.h"

namespace wymo {

struct Core;

// The tube group and its place, as the sweep gives them.
struct GroupMarchInput {
    double GFTSR = 0;                // tube-side mass flow of the representative tube (kg/s)
    int64_t tube_in_row = 1;         // number of the representative tube in its row
    int64_t tubes_in_group = 1;
    int64_t NBNDH = 1, NBNDL = 1;    // bands of the x-side pressure field
    int64_t NTUGAR = 1;              // group of the row before whose air enters this group
    double PSARL = 0;                // x-side pressure (Pa)
    double pass_entry_pressure = 0;  // tube-side pressure at the known end before its end losses (Pa)
    double header_pressure = 0;      // header pressure at the end where the march starts (Pa)
    int64_t IIT = 1;                 // sweep number
    int64_t IINC = 1, KTUSPI = 1, KTUSPO = 1;
    int64_t JCNVG = 1, JIDAR = 2, JITMX = 0;
    int64_t settle_far_nodes = 0;    // 1: each step made at its own far state
    ArrayRef<const int64_t> JPDCL;   // per element 1..NTUSP: the band it computes, 0 none
    int64_t JPHAR = 1, JPHTS = 1;
    int64_t KTSPS = 1, KTUDS = 1, KTUGM = 1, position_in_pass = 1, KTUGT = 1, KTURW = 1;
};

// The calculation level's arrays that the march reads and writes.
struct GroupMarchArrays {
    ShapedRef<const double, 2> GXARI;  // inlet grid of mass-flux ratios (1:NBNDI, 1:NBNDJ)
    StepFields fields;                 // node and element fields of the case
    ShapedRef<const int64_t, 2> NTUSS;  // calculation sequence (1:5, 1:NTUGT)
    ShapedRef<double, 2> TTTUWW;       // mean metal temperature (1:passes, 1:groups in a pass)
    ShapedRef<double, 4> TTTUXW;       // extremes (1:passes, 1:groups in a pass, 1:5, 1:2)
};

// The eight pressure results of a group (Pa): the static changes positive for a fall, each end
// with its loss part; the tube change (inlet end less outlet end inside the tube) and its parts.
struct GroupMarchResults {
    double inlet_drop = 0, inlet_loss = 0;
    double outlet_change = 0, outlet_loss = 0;
    double gravity = 0, acceleration = 0, friction = 0;
    double tube_change = 0;
};

// Both return the status: 2, or the status of the callee that stopped the march (the results are
// then written as far as the march got).
int64_t MFITDD(Core& c, const GroupMarchInput& in, GroupMarchArrays& a, GroupMarchResults& out, int64_t IERFTL);
int64_t MBITDD(Core& c, const GroupMarchInput& in, GroupMarchArrays& a, GroupMarchResults& out, int64_t IERFTL);

// The parts of a tube pressure change (inlet end less outlet end): the momentum and gravity parts
// as the steps summed them, friction the rest. The steps' friction parts add up to that rest,
// unless the march set a pressure that ran out back to a floor; friction then carries the jump,
// so that the parts always add up to the change.
void split_tube_change(double change, double acceleration_steps, double gravity_steps, double& gravity,
                       double& acceleration, double& friction);

}  // namespace wymo
