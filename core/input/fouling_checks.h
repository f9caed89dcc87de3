#pragma once
// The section check of fouling: tube-side fouling in one of eight forms (a resistance, a layer, a
// built-in fluid curve, a three-point curve against velocity, temperature, quality or length, or
// resistances by phase), and x-side fouling (a resistance, or one or two layers by tube row).
// Layer thicknesses are bounded by the tube bore and by the gap between neighbouring tubes, as
// the tube and unit layout checks left them in CHECKED_INPUT.
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// Fills CHK_FOULING(1-6, 11-16), CHK_FOULING_CURVE and CHK_FOULING_CODES(1-5). Every finding is
// a check entry counted in `counters`; nothing stops the check.
void CHECK_FOULING_ITEMS(Core& c,
                         CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
