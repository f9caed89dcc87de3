#pragma once
// The section checks of the fans, plenum and structure, run one after the other after the unit
// layout check of the same run:
//   CHECK_FAN_PLENUM_ITEMS  louvres, steam coil, fan selection, fan hardware and efficiencies, the
//                           fan characteristic with its input curve of up to eight points, the
//                           plenum depth and ground clearance;
//   CHECK_STRUCTURE_ITEMS   walkways, side frames and clearances, support legs, the fan motor's
//                           shape, the fan ring and the transition plenum; it reads the fan
//                           diameter that the first has checked.
// Most structural items have fixed defaults that differ with the dimensional standard; fan and
// plenum dimensions default from the fan diameter. Every finding is an entry of the item check.
// A unit without fans gets its louvres, steam coil and chimney height, and its fan selection
// method (1).
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/input/input_blocks.h"

namespace wymo {

struct Core;

// Check code of the refusal of a louvre opening angle of 90 degrees or more (line 160 field 2);
// the host receives message 8110, an error, with the angle given in degrees.
inline constexpr int64_t CHECK_LOUVRE_ANGLE_REFUSED = 110;
// Check code of the warning on fans given (line 102 field 3 or line 162 field 3) for a unit that
// line 102 field 4 makes one without fans: message 8111, with the fans per bay and diameter given.
inline constexpr int64_t CHECK_FANS_WITHOUT_FAN_UNIT = 111;
// The same for equipment that line 020 field 1 (2 or 3) makes one without fans, whatever line 102
// field 4 says: message 8119, so that the warning names the field the deck gives.
inline constexpr int64_t CHECK_FANS_WITHOUT_FAN_EQUIPMENT = 119;

void CHECK_FAN_PLENUM_ITEMS(Core& c,
                            CHECK_COUNTERS& counters);  // in/out: the input check's counter record

void CHECK_STRUCTURE_ITEMS(Core& c,
                           CHECK_COUNTERS& counters);  // in/out: the input check's counter record

}  // namespace wymo
