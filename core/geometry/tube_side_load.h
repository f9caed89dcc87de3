#pragma once
// The process side of a case once its geometry stands: whether x-side gas radiation is
// calculated, the tube-side end states completed from the given data and checked against each
// other, the tube-side duty from them and its comparison with a given duty, the stop of reflux
// condensation with too many passes, and the flows through the two headers.
#include <cstdint>

namespace wymo {

struct Core;

// Switches x-side radiation off (JSWXRQ := 2) with a counted note where it cannot apply: air,
// a gas not above 673.15 K, a gas without CO2 or H2O. Never touches the case flag.
void XSIDE_RADIATION_CHECK(Core& c);

// Tube-side end states, duty and header flows. Returns IERFTL: 1 after a recorded message (a
// given quality the property data cannot reproduce, also when the set has no two-phase range; an
// outlet temperature changing the wrong way; reflux condensation with too many passes), 2 after
// a counted one, else as it came.
int64_t IQLOAD(Core& c, int64_t IERFTL);

// A trace of the x-side humidity values; computes nothing.
void IDHMID(Core& c, int64_t IERFTL);

}  // namespace wymo
