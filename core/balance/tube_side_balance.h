#pragma once
// The tube-side heat balance of a case: from the end states of the tube-side stream (temperature
// or vapour quality at each end), its total flow and the duty, whichever one of flow, duty and an
// end enthalpy is open is found from the others; the bubble and dew points at the inlet pressure
// come back as well. Used by the case set-up and by the tube-side heat-load set-up of the
// geometry, hence its own folder below the geometry rather than one in the thermal model's.
#include <cstdint>

namespace wymo {

struct Core;

// A flow or duty counts as given above 1e-5 (a duty handed in as 0 is to be computed); an end
// temperature or quality counts as given when it is not the missing-value marker. An open end
// enthalpy is marked 1e-5. Returns IERFTL: 2 after 558 (flow, duty and both ends known: counted,
// the duty recomputed from the flow), else as it came.
int64_t TUBE_SIDE_BALANCE(Core& c,
                          int64_t hot_code,  // in: 1 the tube side is the hot stream, else 2
                          double& T1,        // in/out: inlet temperature, K
                          double& x1,        // in/out: inlet vapour quality
                          double& T2,        // in/out: outlet temperature, K
                          double& x2,        // in/out: outlet vapour quality
                          double& bubble,    // out: bubble point at the inlet pressure, K
                          double& dew,       // out: dew point at the inlet pressure, K
                          int64_t JPHTS,     // in: phase rule (accepted, not used)
                          double P1,         // in: inlet pressure, Pa
                          double dP,         // in: pressure drop, Pa
                          double& G,         // in/out: total flow, kg/s
                          int64_t JPHAR,     // in: x-side kind (accepted, not used)
                          double& Q,         // in/out: duty, W
                          int64_t IERFTL);

}  // namespace wymo
