#pragma once
// The x-side state: temperature to specific enthalpy and back for dry air, humid air or another
// fluid, and for humid air the dew point and the enthalpy there. The one place where the
// calculation turns an x-side enthalpy into a temperature, so that the thermal model, the design
// equations and the unit results agree on it.
#include <cmath>
#include <cstdint>

#include "core/base/held.h"

namespace wymo {

struct Core;

// Phase indicator (the x-side option): 1 dry air, 2 humid air, 3 another fluid (the property
// package's stream 2; -1 is taken as 3).
// Calculation indicator: 1 temperature given, enthalpy returned; for dry and humid air every other
// accepted value (-1, 2..5) means enthalpy given, temperature returned. For another fluid it is
// the flash type.
// Temperature range: 50 K to 1301 K for dry air, to 2001 K otherwise. Humidity ratio: -1e-5 to 9.
//
// Returns the status: 2 normal (also after a counted message), 1 after a message that stops the
// case (in general the action word of the message raised). Messages: 4013 (4023 in design mode)
// temperature outside the range, also when the enthalpy given has no temperature inside it or is
// not a number; 4014 calculation indicator; 4015 humidity ratio; 4016 phase indicator; 6006 the
// enthalpy solve did not converge. An enthalpy solve returns the temperature within 1e-6 K; one
// that stops early leaves in T the last temperature tried, or for an answer beyond the range its
// estimate there.
// Another fluid is flashed on the curves of stream 2 (linear interpolation, quality 1.0); the only
// failure passed on is status 1, without a message, for a dew point (calculation indicator 5)
// on a data set without a two-phase range. h_dew and T_dew are 0.
int64_t XXTHG(Core& c,
              double x,           // in: humidity ratio, kg vapour / kg dry air (humid air only)
              double P,           // in: pressure, Pa
              double& h,          // in or out: specific enthalpy, J/kg (per kg of humid air)
              double& T,          // in or out: temperature, K
              double& h_dew,      // out: humid air: enthalpy at the dew point, J/kg; else 0
              double& T_dew,      // out: humid air: dew point, K; else 0
              int64_t phase,      // in: phase indicator
              int64_t calc);      // in: calculation indicator

// Humid air's dew point at one humidity ratio and pressure and what the enthalpy takes from it:
// the same for every solve of a sequence at that humidity and pressure.
struct XsideDewPoint {
    double t_d = 0.0;                           // dew point, degrees C
    double cp_l = 0.0, r = 0.0, cp_v = 0.0;     // water's cp, latent heat, vapour cp there
    double h_dew = 0.0;                         // J/kg of humid air at the dew point
};
// Held under its humidity ratio (kg/kg) and pressure (Pa).
using HeldDewPoint = Held<XsideDewPoint, double, double>;

// Where the last of a sequence of close enthalpy solves ended, and its last slope dh/dT.
struct XsideSolveStart {
    double T = 0.0;      // K; outside the temperature range: XXTHG's own first guess
    double slope = 0.0;  // J/(kg K); not positive: XXTHG's own guessed slope
    double h = NAN;      // J/kg, the enthalpy at T; with a slope the solve steps from T to its target
    HeldDewPoint dew{};  // humid air: the last solve's dew point, taken again at the same x and P
};

// XXTHG's temperature at an enthalpy (calculation indicator 2) for a solve that follows another
// close to it, as the passes of a step balance do: the solve starts from `start` instead of the
// straight-line guess, ends within the same 1e-6 K in fewer evaluations and, when it converges,
// leaves its answer and last slope in `start` for the next; humid air keeps its dew point there
// for a solve at the same humidity and pressure. Another fluid's flash takes no start.
// The status and messages are XXTHG's.
int64_t xside_temperature_near(Core& c,
                               double x,                 // in: humidity ratio, kg/kg
                               double P,                 // in: pressure, Pa
                               double h,                 // in: specific enthalpy, J/kg
                               double& T,                // out: temperature, K
                               int64_t phase,            // in: phase indicator
                               XsideSolveStart& start);  // in/out: where to start; where it ended

}  // namespace wymo
