#pragma once
// The step balance, the innermost level of the thermal model: the heat exchanged in one step of a
// tube group's representative tube, the tube-side enthalpy at the solved end of the step and the
// x-side temperature leaving the element, kept from crossing in temperature and inside the limits
// of the exchanger. The forward twin knows the upstream end and solves the downstream one (the
// tube-side enthalpy falls by the duty); the backward twin the other way round.
#include <cstdint>

#include "core/model/step/model_blocks.h"

namespace wymo {

struct Core;

// The arguments of both twins in their order but the status IERFTL, which follows the record,
// filled by name at the call. The twins share one contract: the backward twin takes one word more,
// FINAL_SOLVER_RUN, which the forward twin never reads. End 1 is the known end, end 2 the solved
// end; TTAR1 the x-side before the row, TTAR2 after it. Inputs by value; SHTSL2, TTAR2 and the step
// table are the caller's storage, written in place.
struct StepBalanceArgs {
    double ARTUSP;                 // in: area of the step the coefficients refer to, m2
    double GFARSP;                 // in: x-side mass flow through the element, humid gas, kg/s
    double GFTSRT;                 // in: tube-side mass flow in the representative tube, kg/s
    double GHARL1;                 // in: x-side humidity ratio before the row, kg/kg
    double GHARL2;                 // in: after the row, the condensate taken out, kg/kg
    double HUARB1;                 // in: overall coefficient at end 1, W/(m2 K)
    double HUARB2;                 // in: overall coefficient at end 2, W/(m2 K)
    double PSARL;                  // in: x-side pressure, Pa
    double PSTSL1;                 // in: tube-side pressure at end 1, Pa
    double PSTSL2;                 // in: tube-side pressure at end 2, Pa
    double SHTSBS;                 // in: tube-side enthalpy at the bubble point, J/kg
    double SHTSDS;                 // in: tube-side enthalpy at the dew point, J/kg
    double SHTSL1;                 // in: tube-side enthalpy at end 1, J/kg
    double TTAR1;                  // in: x-side temperature before the row, K
    double& SHTSL2;                // in/out: tube-side enthalpy at end 2, the last sweep's in, J/kg
    double& TTAR2;                 // in/out: x-side temperature after the row, the last sweep's in, K
    StepTable& DTWRDT;             // in/out: the tube group's step table
    int64_t IIT;                   // in: sweep of the iteration, 1 the first
    int64_t JCNVG;                 // in: convergence word; 2 (a solver's trial) stores nothing
    int64_t JITMX;                 // in: 1 the final sweep; negative stores nothing
    int64_t FINAL_SOLVER_RUN = 0;  // in, backward twin only: 1 in a solver's final main calculation
    int64_t JPHAR;                 // in: x-side kind, 1 dry air, 2 humid air, 3 another fluid
    int64_t JPHTS;                 // in: tube-side phase code, 2 two-phase
    int64_t KTUGM;                 // in: tube group
    int64_t KTURW;                 // in: row
    int64_t KTUSP;                 // in: node at end 2, the row of the step table written
};

// Writes the step duty (column 9) and TTTS2 (column 11) into row KTUSP of the step table unless
// JITMX is negative or JCNVG is 2. Returns the status: 2, or the status of a property service
// that stopped the case (the results then stand as far as they got).
//
// A step without flow on either side (GFARSP or GFTSRT not above 0) exchanges nothing: duty 0,
// the tube side keeps its enthalpy and the x-side its temperature.
int64_t MFITSF(Core& c, const StepBalanceArgs& a, int64_t IERFTL);

// The backward twin. A solved end beyond the x-side field's extremes is message 3516: counted
// in ordinary sweeps; in the final sweep (JITMX 1) of a final solver run (FINAL_SOLVER_RUN 1)
// raised by its action word, which stops the case, and then the step table is not written.
int64_t MBITSB(Core& c, const StepBalanceArgs& a, int64_t IERFTL);

// The share of the enthalpy weighting in a step's mean coefficient when the dew point lies inside
// the step, f = (h_dew - h1) / (h2 - h1) of the way from the known end: 1 (the weighting whole)
// from 0.05 to 0.6, falling smoothly to 0 (the plain mean of the two ends) as the dew point
// reaches either end, value and slope continuous throughout.
double dew_point_weighting_share(double f);

// The share by which the plain mean of a step goes over to the coefficient of its known end as
// the bubble point nears the solved end from beyond it, f = (h_bubble - h1) / (h2 - h1) above 1:
// 1 at f = 1, where the weighting of a bubble point inside the step leaves the known end's
// coefficient alone, falling smoothly to 0 at 1.4 and beyond, value and slope continuous; 0 for f
// up to 1 (the bubble point inside the step or behind its known end).
double bubble_point_reach_share(double f);

// The share by which the plain mean of a step goes over to the coefficient of its solved end as
// the bubble point nears the known end from behind it (the step a condenser's liquid or a boiling
// tube's split), f as above below 0: 1 at f = 0, where the weighting of a bubble point inside the
// step leaves the solved end's coefficient alone, falling smoothly to 0 at -band and beyond,
// value and slope continuous; 0 for f from 0 up and for a band that is not positive.
double bubble_point_behind_known_end_share(double f, double band);

// That band for the step's end coefficients U1 and U2: 0.15 of their relative difference
// |U1 - U2| / (U1 + U2), so that the share moves the mean coefficient by at most ten times its
// own value per unit of f, and never above 0.03; 0 for ends without a positive sum.
double bubble_point_known_end_band(double U1, double U2);

// How near the bubble point lies to the solved end, f as above, from inside the step or beyond
// it: 0 up to f = 0.6, rising smoothly to 1 at f = 1 and falling as bubble_point_reach_share does
// beyond, value and slope continuous. A step whose dew point lies inside as well gives the dew
// point's weighting up to the bubble point's by this share (where both lie inside, the dew
// point's weighting wins only with the bubble point well short of the solved end).
double bubble_point_near_solved_end_share(double f);

// The duty a step's balance settles on from the duty its solved end stood for after the last
// sweep, Q0, and the duties of its three passes, Q1 to Q3. Each pass takes the duty of the mean
// temperatures that the pass before left, so it answers a change d of the duty with about
// -d (NTU of both streams) / 2: in a short step the passes close in on the balance, alternating,
// and the third stands. Where a pure component condenses, its temperature falls steeply on the
// dry side of the dew point and not at all beyond it, so a step that holds the dew point can
// answer more than it was given: the passes alternate ever wider, and the third flips between a
// dry and a wet end from one sweep to the next, which no sweep settles. When the passes move so
// from Q0 to Q3, each change opposite to and no smaller than the one before, the step settles
// where the alternation would close (the fixed point of the map of constant slope through Q0, Q1
// and Q2, which lies between Q1 and Q2); otherwise the third pass stands, as in a short step.
// The settled duty is never Q0 itself, since Q1 differs from it: a sweep that leaves its steps
// where they were has them in their balance, as before.
double settled_pass_duty(double Q0, double Q1, double Q2, double Q3);

}  // namespace wymo
