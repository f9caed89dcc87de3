#pragma once
// How far the linear and the curve interpolation of a data set's T-h-x curve lie apart inside
// each interval: the set-up warns when the mean is large, the property report prints it.
#include <cstdint>

namespace wymo {

struct Core;

// Fills the temperature (K) and quality deviations of set k: slot j the mean absolute difference
// inside the interval from point j - 1 to j, taken at its three inner quarter points and divided
// by 4; slot 1 the enthalpy-weighted RMS over the intervals within [lower - 0.1, upper + 0.1] K
// (0 when none lies there). Slots beyond the curve hold 0.
void CHECK_CURVE_DEVIATION(Core& c,
                           int64_t k,       // in: data set
                           double lower,    // in: K
                           double upper);   // in: K

}  // namespace wymo
