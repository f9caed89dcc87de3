#pragma once
// The x-side heat balance of a case and the approach check that follows it. From any two of the
// x-side flow, inlet and outlet temperature and the duty the third is found (or, with all three
// given, the duty), with water condensing from humid air that is cooled below its dew point; the
// approach check stops a checking calculation or design search whose counter-current terminal
// temperature difference falls below the minimum approach. Every x-side outlet state is taken at
// the inlet pressure less 249 Pa.
#include <cstdint>

namespace wymo {

struct Core;

inline constexpr double XSIDE_OUTLET_PRESSURE_ALLOWANCE = 249.0;  // Pa

// A flow, temperature or duty counts as given above 1e-5. Which value is found:
//   flow not given, both temperatures given: the flow;  flow and outlet given: the inlet;
//   flow and inlet given: the outlet;  otherwise with rule 1 the outlet again (the duty stands;
//   560 counted with the given and the recomputed outlet temperature unless the calculation
//   type is 4), with rule 2 the duty.
// hot_code 1: the tube side is the hot stream (the air is heated), 2 the air is cooled. The
// calculation type is that of the input (QCNTRL.PROGRAM_MODE): 3 takes a cooled humid-air
// outlet at the inlet humidity instead of searching the saturated one.
// Returns IERFTL: 1 when an x-side state call stopped, the action word of 560 when raised,
// else as it came. A flow or duty whose end enthalpies coincide is left as it was.
int64_t AIR_SIDE_BALANCE(Core& c,
                         double& Q,         // in/out: duty of the unit, W
                         int64_t JPHAR,     // in: x-side kind, 2 humid air
                         int64_t hot_code,  // in: 1 tube side hot, 2 tube side cold
                         int64_t rule,      // in: 1 keep the duty, 2 the x-side sets the duty
                         double x1,         // in: inlet humidity ratio, kg/kg
                         double& G,         // in/out: x-side flow of the unit, kg/s
                         double& T1,        // in/out: inlet temperature, K
                         double& T2,        // in/out: outlet temperature, K
                         double P1,         // in: inlet pressure, Pa
                         int64_t IERFTL);

// The outlet of humid air cooled to enthalpy h2 at P2, where water condenses: the humidity
// between 0 and the inlet humidity x1 at which the outlet is saturated, found by bisection
// within 1e-4 in at most 1001 trials; should that fail by more than 5e-4 the outlet is taken
// at the inlet humidity. Writes T2 and returns the humidity taken; IERFTL 1 when a state call
// stopped.
double COOLED_HUMID_AIR_OUTLET(Core& c, double x1, double P2, double h2, double& T2, int64_t& IERFTL);

// The approach check of the checking calculation (JOPTN 8) and the design search (12): with
// counter-current flow (JFOTS 1) and all four temperatures given, an approach at either end below
// the minimum raises 5009 with the x-side flow that would give an outlet 1.1 times the minimum
// approach inside the hot inlet (air heated) or above the cold inlet (air cooled). Returns
// IERFTL: 5009's action word (1, the case ends) when raised, else as it came.
int64_t APPROACH_CHECK(Core& c,
                       int64_t hot_code,      // in: 1 tube side hot, 2 tube side cold
                       int64_t JOPTN,         // in: calculation mode
                       int64_t JFOTS,         // in: 1 counter-current, 2 co-current, 3 cross flow
                       int64_t JPHAR,         // in: x-side kind
                       double min_approach,   // in: K
                       double Q,              // in: duty, W
                       double PSARI,          // in: x-side inlet pressure, Pa
                       double GHARI,          // in: x-side inlet humidity, kg/kg
                       double hot_in,         // in: K
                       double hot_out,        // in: K
                       double cold_in,        // in: K
                       double cold_out,       // in: K
                       int64_t IERFTL);

}  // namespace wymo
