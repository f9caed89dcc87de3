#pragma once
// The held values of held_power_blocks.h: a call takes the held value when its key equals the held
// one bit for bit, else computes, holds and returns its own.
#include <cmath>

#include "core/base/numeric.h"
#include "core/heat_transfer/held_power_blocks.h"

namespace wymo {

// x^y, from the holder when it holds this very base and exponent.
inline double held_power(HeldPower& p, double x, double y) {
    if (!(p.held && same_bits(p.x, x) && same_bits(p.y, y))) p = {.held = true, .x = x, .y = y, .value = std::pow(x, y)};
    return p.value;
}

// ln x, from the holder when it holds this very argument.
inline double held_log(HeldLog& l, double x) {
    if (!(l.held && same_bits(l.x, x))) l = {.held = true, .x = x, .value = std::log(x)};
    return l.value;
}

}  // namespace wymo
