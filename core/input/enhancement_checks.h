#pragma once
// The section check of the tube-side heat-transfer options: the preset tube-side coefficients,
// three tube-side calculation options, the enhancement type and the data of that enhancement
// (factors, a curve through two points, a twisted tape, or a tabulated curve of up to 16 points).
//
// The tabulated curve leaves the check usable as it stands: in CHK_ENHANCEMENT_CURVE(1-3, 1..n)
// the n points whose Reynolds number, friction and Colburn factors are all given and positive, in
// ascending Reynolds number (equal numbers in input order), and every later point missing. A
// point with a gap in it (a value missing or refused) is left out rather than ending the curve
// early; with the tabulated curve selected, fewer than two such points is an error. The exchange
// table keeps the points as the host gave them.
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// Check code of the refusal of enhancement type 5 (the host receives message 8104, no values).
inline constexpr int64_t CHECK_ENHANCEMENT_TYPE_REFUSED = 104;

// Fills CHK_TUBESIDE(5-7, 12-17, 21-26), CHK_OPTION_CODES(11, 12, 19, 21) and
// CHK_ENHANCEMENT_CURVE. Every finding is a check entry counted in `counters`; nothing stops the
// check.
void CHECK_ENHANCEMENT_ITEMS(Core& c,
                             CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
