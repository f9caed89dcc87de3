#pragma once
// The first section check of the input check: the calculation type and the program calculation
// mode, which side gives off heat, the applications of both sides, the equipment and fan
// configuration, the dimensional standard, the number of tube types and the fin type of each.
// Every later section check reads what this one leaves in CHECKED_INPUT.
//
// Two mode words are kept apart: CHK_OPTION_CODES(1) is the calculation type of item 20.5 (1
// design search, 2 checking, 3 simulation, 4 series of design searches), which later checks call
// the program calculation mode; CHK_OPTION_CODES(20) is the calculation mode 0-13 derived from it
// and the simulation option.
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// Fills CHK_OPTION_CODES(1-4, 20), CHK_STREAM_CODES(5, 1-2), CHK_UNIT_CODES(1, 5, 6, 12),
// CHK_STANDARD_CODES(1), CHK_TUBE_CODES(1, 3) and CHK_TUBE_TYPE_CODES(1, 1..tube types). Every
// finding is a check entry counted in `counters`; nothing stops the check.
void CHECK_CALC_OPTIONS(Core& c,
                        CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
