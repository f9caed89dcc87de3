#pragma once
// The section check of the tubes and fins of every tube type. It checks the bundle-level tube and
// fin items of the geometry table and each tube type's items of the tube-type table, completes the
// outside diameter, inside diameter and wall of round tubes from whichever are given, derives the
// fin defaults from the tube, and for tube type 1 of a round-tube bundle writes the completed tube
// and fin values back into the bundle-level items, so that the host sees one consistent set.
//
// It reads the number of tube types and their fin types from CHECKED_INPUT, as the calculation
// option check left them, and works the tube types in ascending order: the limits and defaults of
// a tube type come from the checked values of the one before it.
#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// The wall of BWG 16 (0.065 in), the default tube wall.
inline constexpr double DEFAULT_TUBE_WALL = 0.001651;  // m
// One inch, the default outside diameter and the reference diameter of non-round tubes.
inline constexpr double DEFAULT_TUBE_OD = 0.0254;  // m

// Check code of the error that a round tube's diameter is given twice with two values: the bundle
// item (TubeOD, TubeID) and tube type 1's (arTubeOD[1], arTubeID[1]) hold one diameter, and
// neither can be taken for an edit of the other. The host receives message 8116 with both.
inline constexpr int64_t CHECK_TUBE_DIAMETER_GIVEN_TWICE = 116;
// The same for the wall (TubeWallThk, arTubeWallThk[1]), the fin type (FinType, arFinType[1]) and
// the fins' density, tip diameter and thickness (FinFrequency, FinTipDia, FinThk and their array
// spellings): message 8120 with both values.
inline constexpr int64_t CHECK_TUBE_VALUE_GIVEN_TWICE = 120;

// One value of tube type 1 in its two spellings: the bundle's item (geometry table) and tube type
// 1's (record, field), each read as the item check takes it. Given both, with two values, an
// error entry `code` names both, the bundle's first, and the result is true. Lengths within
// 0.1 um, and other values within 1e-6 of the larger, are one value (a value written back through
// a single-precision real is the same value). type_code as the item check's: a unit kind, or an
// integer test.
bool given_in_two_values(Core& c,
                         int64_t record,     // in
                         int64_t field,      // in
                         int64_t type_code,  // in
                         int64_t code,       // in: CHECK_TUBE_DIAMETER_GIVEN_TWICE or _VALUE_
                         CHECK_COUNTERS& counters);  // in/out

// The older deck road reads tube type 1's tube and fin values (lines 110, 111 and 121 of the first
// tube type) from tube type 1's items alone. Called with the deck rows just copied from the
// exchange block: a value the host gave in the bundle's spelling alone (TubeOD, TubeID, TubeWallThk,
// FinType, FinFrequency, FinTipDia, FinThk, tube type 1's own cleared) goes into the deck row, so
// that it is used as on the default road. With `check` (selector 1, where no exchange-block check
// follows the road), a value given in both spellings with two values is refused as that check
// refuses it (8116, 8120), and so is a wall that does not fit tube type 1's diameters (8002 on the
// inside diameter, with the bore check's limits). A refusal sets `status` to 1.
void TAKE_BUNDLE_SPELLINGS(Core& c,
                           FArray<double, 6, 67>& DTGM,  // in/out: geometry deck rows
                           bool check,                   // in
                           int64_t& status);             // in/out: 2 accepted, 1 refused

// Fills CHK_TUBE_CODES(2, 4), CHK_TUBE(1-3, 5, 6, 12-14), CHK_TUBE_TYPES(1-5, 12-18, 21-28, t) and
// CHK_TUBE_TYPE_CODES(2-5, t) for t = 1 to CHK_TUBE_CODES(1). Every finding is a check entry
// counted in `counters`; nothing stops the check. A number of tube types outside 1-4 means the
// calculation option check has not run: CoreError.
void CHECK_TUBE_FIN_ITEMS(Core& c,
                          CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
