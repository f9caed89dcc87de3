#pragma once
// The step reports of the final sweep: the step results of the representative tube of a group
// (tube-side and x-side tables), and the tube-side pressure-change details with the flow-pattern
// data. Both also write curve data records and fill the point tables handed to the host.
#include <cstdint>
#include <string>

#include "core/base/farray.h"
#include "core/model/step/model_blocks.h"

namespace wymo {

struct Core;

// One group's march as the step results report reads it.
struct StepResultsGroup {
    double ARTUS = 0;            // tube-side heat-transfer area of one step, m2
    double GFTSR = 0;            // tube-side flow of the representative tube, kg/s
    int64_t JPRTR4 = 0;          // JPRTRQ(4), written into the start row's curve record
    int64_t KTSPS = 1;           // pass
    int64_t KTUGM = 1;           // group within the row
    int64_t representative_tube = 1;  // number of the representative tube in its row
    int64_t tubes_in_group = 1;
    int64_t KTURW = 1;           // row
    int64_t source_group = 1;    // group of the previous row whose air this group receives
    int64_t NTUGM = 1;           // groups per row
    int64_t NTURW = 1;           // tube rows
    int64_t NTUSP = 1;           // steps per tube
    double ZDTUS = 0;            // step length, m
    int64_t sweep = 1;           // sweep number
    int64_t JITMX = 0;           // 1 on the final sweep
    bool against_flow = false;   // the table was filled by the backward march (rows from the far end)
    // The nodes the march reached, from the lowest to the highest: all of them unless a design
    // candidate's tube-side pressure ran out on the way. The rows of nodes outside are printed as
    // not reached; their curve records and points hold the missing-value marker.
    int64_t lowest_reached = 0;
    int64_t highest_reached = STEP_TABLE_LAST_ROW;
};

// Writes the step results of one group: nothing on sweep 1 or below print level 2; on a final
// call (JITMX 1) the report lines and curve records (output form L or B) and the point tables of
// groups 1 and 2 (every form). With the line printer it also adds the final step heats to
// PASS_STEP_HEAT, fills the exit grids of the last row (entry (KTUGM - 1) x NTUSP + k), counts
// 3538 for a stream temperature within 0.05 output degrees of the entering x-side, and with
// reflux condensation records the group's flooding velocities. JWTUSP (0:100): 2 where the
// critical heat flux was exceeded; NTUSS (1:5, 1:NTUGT); SHTSS (0:NTUSP, 1:NTUGM, 1:NTURW);
// GHARS, TTARS (1:NTUSP, 1:NTUGM, 0:NTURW); the exit grids of WTTTUX (humidity, temperature).
void WRITE_STEP_RESULTS(Core& c,
                        const StepResultsGroup& g,
                        const StepTable& DTWRDT,
                        ArrayRef<const int64_t> JWTUSP,
                        ShapedRef<const int64_t, 2> NTUSS,
                        ShapedRef<const double, 3> SHTSS,
                        ShapedRef<const double, 3> GHARS,
                        ShapedRef<const double, 3> TTARS,
                        ArrayRef<double> exit_humidity,
                        ArrayRef<double> exit_temperature);

// Writes the tube-side pressure-change details of one group (print level 2): with the line
// printer the table, the totals and, after the last group of the sequence, the explanatory
// notes; in every form the points of group 3. Rows of nodes the march did not reach are printed
// as not reached, with markers in their curve records and points. The gradients are those of the nodes 0 to 20
// (Pa/m): friction, momentum, gravity.
void PRINT_TUBESIDE_DP_DETAILS(Core& c,
                               const StepTable& DTWRDT,
                               ArrayRef<const double> friction_gradient,
                               ArrayRef<const double> momentum_gradient,
                               ArrayRef<const double> gravity_gradient,
                               int64_t KTSPS, int64_t KTUGM, int64_t KTURW,
                               ShapedRef<const int64_t, 2> NTUSS,
                               bool against_flow,  // in: the backward march filled the table
                               int64_t lowest_reached = 0,  // in: the nodes the march reached
                               int64_t highest_reached = STEP_TABLE_LAST_ROW);

// Clears the per-pass step heats: the main calculation levels call it at their start, so that
// the final results read the heats of the last final sweep alone.
void clear_pass_step_heat(Core& c);

// A curve data record: one blank and a 12-column general form of 6 significant digits per value.
std::string curve_record(std::initializer_list<double> values);

}  // namespace wymo
