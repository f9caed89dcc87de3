#pragma once
// The input check of a check run and of a calculation run: every section check in order, the
// run's property set-up when no error was found, and the status word.
#include <cstdint>

namespace wymo {

struct Core;

// Every section check in order, on a fresh check list and counter record (c.CHECK_COUNTERS): the
// first part of the input check, without the property set-up and the status word.
void CHECK_INPUT_ITEMS(Core& c);

// status: out, 2 input accepted, 1 fatal input error (at least one error counted).
void CHECK_INPUT_DATA(Core& c, int64_t& status);

}  // namespace wymo
