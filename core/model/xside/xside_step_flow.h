#pragma once
// The x-side flow of one step of one tube, taken from the inlet grid of mass-flux ratios. The grid
// has NBNDI elements along the tubes and NBNDJ across the bundle; the march works in NTUSPQ steps
// along the tube. A step inside one grid element takes that element's ratio; a step straddling
// the border of two elements takes the two ratios weighted by the share of the step in each.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// GXARI is (1:NBNDI, 1:NBNDJ). The step is position + offset (1..NTUSPQ); JIDAR 2 means a
// uniform inlet (ratio 1); j is the across-bundle element of the group and row the tube row
// (1 the first met by the x-side). Returns the ratio and the x-side mass flow through one step of
// one tube (kg/s): ratio x GFARBU / (NTUSPQ x NTURMQ), raised by NTURMQ / (NTURMQ - 1) in the
// rows that hold one tube fewer (JTPBNQ 4: even rows, 5: odd rows).
void INTERPOLATE_GROUP_FROM_GRID(Core& c, ShapedRef<const double, 2> GXARI, double& flow, double& ratio,
                                 int64_t position, int64_t offset, int64_t JIDAR, int64_t j, int64_t row);

// The grid element along the tubes that holds the middle of step s of NTUSP (halves away from
// zero), limited to 1..NBNDI.
int64_t grid_element_of_step(int64_t s, int64_t NTUSP, int64_t NBNDI);

// The grid elements along the tubes that step s of NTUSP takes its x-side from: the element
// holding its middle with its share, and, for a step straddling a border, the neighbour beyond
// that border with the rest (other = element and rest 0 for a step inside one element).
struct StepGridShares {
    int64_t element = 1, other = 1;
    double share = 1.0, rest = 0.0;
};
StepGridShares grid_shares_of_step(int64_t s, int64_t NTUSP, int64_t NBNDI);

// The x-side inlet temperature of step s, column j: the elements' temperatures mixed by the air
// each brings to the step, so that the steps of a column carry the grid's flow-weighted inlet
// temperature (an element's temperature alone when it brings no air).
double step_inlet_temperature(ShapedRef<const double, 2> GXARI, ShapedRef<const double, 2> TTARG, int64_t s,
                              int64_t NTUSP, int64_t j);

}  // namespace wymo
