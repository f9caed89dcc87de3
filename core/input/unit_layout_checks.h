#pragma once
// The section check of the unit's layout: bays and bundles, headers and their materials, tube
// counts, passes, rows and circuits, the pass-layout table, the tube pitches and layout angle,
// header depths and walls, tube supports and lengths, the x-side flow angle and the tube-side
// nozzles. It runs after the option and tube checks of the same run, whose results it reads from
// CHECKED_INPUT: the pitch defaults come from the checked tube and fin sizes, the pass layout
// from the tubes-per-row generator and the nozzle sizes from the standard pipe sizes.
//
// Every finding is an entry of the item check, except an odd number of bundles per bay on an A
// or V frame, which records message 607 at once as an error as well.
#include "core/checks/check_blocks.h"
#include "core/input/input_blocks.h"

namespace wymo {

struct Core;

void CHECK_UNIT_LAYOUT_ITEMS(Core& c,
                             CHECK_COUNTERS& counters);  // in/out: the input check's counter record

}  // namespace wymo
