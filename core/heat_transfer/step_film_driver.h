#pragma once
// Everything of one step between its property vectors and its heat balance: the geometry of the
// step's tube type, the tube-side hydraulics (inclination, mass flux, frictional, momentum and
// gravity gradients, flow pattern), the user's enhancement and x-side data, the wall and fouling
// resistance, the wall-temperature iteration of both film coefficients, the overall coefficient,
// the surface effectiveness of the tube type and, for tube inserts, the insert component's
// coefficient and gradient. Every coefficient is referred to the bare outside area.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// The step's per-step marker (JWTUSP): 1 calculated, 2 the wall-temperature iteration did not
// converge.
inline constexpr int64_t STEP_MARK_DONE = 1;
inline constexpr int64_t STEP_MARK_NOT_CONVERGED = 2;

// The arguments of STEP_FILM_COEFFICIENTS in its order but IERFTL, which follows the record,
// filled by name: the inputs by value (the vectors by const reference), the outputs and the
// in-out values as references to the caller's storage.
struct StepFilmArgs {
    double& inclination;                 //  1 out: degrees, this pass
    double& ARTUS;                       //  2 out: outside surface of the step, m2
    double& area_per_metre;              //  3 out: total outside area per metre, m
    double GFARS;                        //  4 in: x-side flow of the step, kg/s
    double GFTSR;                        //  5 in: tube-side flow of the tube, kg/s
    StepPropertyVector& PROPC;           //  6 in/out: cold side
    const StepPropertyVector& PROPH;     //  7 in: hot side
    double QUALC;                        //  8 in: cold side's quality
    double QUALH;                        //  9 in: hot side's quality
    double TCOLD;                        // 10 in: K
    double THOT;                         // 11 in: K
    double TTTSB;                        // 12 in: tube-side bubble temperature, K
    double TTTSD;                        // 13 in: tube-side dew temperature, K
    double& ZDTUS;                       // 14 in/out: step length, m
    int64_t& tube_type;                  // 15 out: 1 to 4
    int64_t IHOT;                        // 16 in: 1 x-side hot, 2 tube side hot
    int64_t& IPHASC;                     // 17 in/out: phase codes
    int64_t& IPHASH;                     // 18 in/out
    const FArray<int64_t, 2>& streams;   // 19 in: hot, cold
    int64_t KTURW;                       // 20 in: row
    int64_t KTUSP;                       // 21 in: step
    int64_t KTUSPI;                      // 22 in: first step of the tube
    int64_t KTUSPO;                      // 23 in: last step of the tube
    double& HTARB;                       // 24 in/out: x-side film, W/(m2 K)
    double& HTTSB;                       // 25 in/out: tube-side film, W/(m2 K)
    double& HTTSI;                       // 26 in/out: second tube-side coefficient, W/(m2 K)
    FArray<double, 4>& ESARS;            // 27 out: this tube type's entry
    double& fin_efficiency;              // 28 out
    double& GXARS;                       // 29 out: x-side mass flux, kg/(m2 s)
    double& R_tube_fouling;              // 30 out: m2 K/W, bare outside area
    double& R_x_fouling;                 // 31 out: m2 K/W
    double& HUARB;                       // 32 in/out: overall, W/(m2 K)
    double& condensing_component;        // 33 out
    double& boiling_component_3;         // 34 out
    double& boiling_component_2;         // 35 out
    double& PGTSA;                       // 36 out: momentum gradient, Pa/m
    double& PGTSF;                       // 37 out: frictional gradient, Pa/m
    double& PGTSG;                       // 38 out: gravity gradient, Pa/m
    double& T_wall_x;                    // 39 in/out: x-side wall, K
    double& TTTSF;                       // 40 in/out: tube-side wall, K
    double& map_X;                       // 41 out: flow-pattern map coordinates
    double& map_Y;                       // 42 out
    int64_t& regime;                     // 43 out: flow pattern
    ArrayRef<int64_t> JWTUSP;            // 44 out: entry KTUSP (steps from 1)
    int64_t JXGTSW;                      // 45 in: 1 the unit's outlet quality
    int64_t JITMX;                       // 46 in: monitor level
    int64_t KTSPS;                       // 47 in: pass
    int64_t KTUGT;                       // 48 in: tube group
};

// Returns early (the outputs not yet written keep what they held) when the enhancement, the wall
// and fouling resistance or the x-side user data stop the case (IERFTL 1), and with message 4028
// for a non-circular tube without x-side performance data. Whatever the exit, the tube side's
// current user curve is what it was on entry. IERFTL (49) in/out: 2 go on, 1 stop.
void STEP_FILM_COEFFICIENTS(Core& c, const StepFilmArgs& a, int64_t& IERFTL);

}  // namespace wymo
