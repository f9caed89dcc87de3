#pragma once
// The held powers and logarithms of held_power_blocks.h (see core/base/held.h).
#include <cmath>

#include "core/base/held.h"
#include "core/heat_transfer/held_power_blocks.h"

namespace wymo {

inline double power_of(double x, double y) { return std::pow(x, y); }
inline double log_of(double x) { return std::log(x); }

// x^y, from the holder when it holds this very base and exponent; without one, formed afresh.
inline double held_power(Holding<HeldPower> p, double x, double y) { return held_call(p, power_of, x, y); }

// ln x, from the holder when it holds this very argument; without one, formed afresh.
inline double held_log(Holding<HeldLog> l, double x) { return held_call(l, log_of, x); }

}  // namespace wymo
