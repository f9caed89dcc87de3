#pragma once
// The x-side pressure drop that the flow of one tube element meets in crossing one tube row: the
// user's pressure-drop data of the row's tube type when given, otherwise the correlation that the
// tube shape, the fin type and the x-side method word select. Row 0 is the steam coil in front of
// the bundle. The marches and the design equations call it with trial flows, so every path that
// does not stop the case returns a defined drop.
#include <cstdint>

namespace wymo {

struct Core;

// Returns IERFTL: 2 done, 1 the case stops (Mach number above 0.9, user data outside their two
// points, the plain-tube Reynolds range, a steam coil of layout 5 or 6). A call with IERFTL 1
// computes nothing.
int64_t PXTUBE(Core& c,
               double GFARSP,   // in: x-side mass flow of the element, kg/s
               double GHARM,    // in: humidity ratio, kg/kg
               double PSARL,    // in: x-side pressure, Pa
               double TTARM,    // in: x-side temperature, K
               double TTARW,    // in: temperature for the wall viscosity, K
               double& PDBNR,   // out: drop across one row, Pa
               double& VUARS,   // out: velocity in the free-flow section, m/s
               int64_t KTUSP,   // in: step (trace only)
               int64_t KTUGM,   // in: tube group (trace only)
               int64_t KTURW,   // in: row from 1; 0 the steam coil
               int64_t IERFTL);  // in: the caller's status

// The user's data line through (x_1, y_1), (x_2, y_2) in log-log coordinates at x. Two measured
// points (form 1, and any form but 2) are not extrapolated: beyond them by more than 1e-5, 4516
// or 4517 stops the case. An equation (form 2) is its own law beyond its derived points: the line
// continues.
void XSIDE_DP_USER_CURVE(Core& c, double x_1, double x_2, double x, double y_1, double y_2,
                         double& PDBNR,     // out: Pa
                         int64_t form,      // in: 1 two points, 2 equation
                         int64_t& IERFTL);  // in/out

}  // namespace wymo
