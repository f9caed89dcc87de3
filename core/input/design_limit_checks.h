#pragma once
// The last section check: the design and cost data every calculation needs (design code and
// standards, design pressure and temperature, power costs, corrosion allowance, lowest ambient
// temperature, bundle spacing, nozzle pressure loss, temperature approach limit) and, for the
// design-search modes, the bounds within which the search may vary the exchanger.
//
// Design pressure and temperature default to the tube-side inlet state rounded up in metric or
// US customary steps; the search bounds default to round sizes of the dimensional standard and to
// one another (the smallest tube length below the largest, the bundle width inside the bay
// width). With design with fixed sizes the bounds of tube length, passes, bay width, rows and
// bays default to the fixed geometry given for the unit (CHECK_ITEM_WITH_ALTERNATE).
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// Design with fixed sizes (item 30.4): 1 yes, 2 no.
inline constexpr int64_t FIXED_SIZES = 1;

// The fixed geometry item that stands behind a search bound while design with fixed sizes is on.
struct AlternateItem {
    int64_t switch_code = 2;  // the checked code of design with fixed sizes
    int64_t record = 0;       // records 600-699 are in the structure table, the others geometry
    int64_t field = 0;
};

// The item check of a search bound (the arguments of CHECK_ITEM_VALUE). While fixed sizes are on,
// the alternate item is checked first against the same limits, with default kind 1 and its own
// entries and write-back; when it is accepted without a warning it becomes the caller's default.
// A value given for the caller's own item still wins.
void CHECK_ITEM_WITH_ALTERNATE(Core& c,
                               const AlternateItem& alternate,  // in
                               int64_t table_code,      // in: the caller's item, as CHECK_ITEM_VALUE
                               int64_t record,          // in
                               int64_t field,           // in
                               int64_t case_index,      // in
                               int64_t label_position,  // in
                               int64_t type_code,       // in
                               int64_t& class_code,     // in/out
                               double& real_value,      // in: default; out: checked value
                               int64_t& integer_value,  // in: default; out: checked integer
                               double absolute_min,     // in
                               double normal_min,       // in
                               double normal_max,       // in
                               double absolute_max,     // in
                               CHECK_COUNTERS& counters);  // in/out

// Fills CHK_LIMITS(1-5, 7-19), CHK_SEARCH(1-9) and CHK_STANDARD_CODES(2-19) from the calculation
// type, equipment, dimensional standard, layout and process values that earlier section checks
// left in CHECKED_INPUT. Every finding is a check entry counted in `counters`; nothing stops the
// check.
void CHECK_DESIGN_LIMITS(Core& c,
                         CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
