#include "core/input/checked_input.h"

#include "core/core.h"

void RESET_CHECKED_INPUT(Core& c) { c.CHECKED_INPUT = ::CHECKED_INPUT{}; }
