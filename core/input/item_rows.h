#pragma once
// A section check's item as a row of its item table: where the item sits, how it is tested and
// its limits. One call checks such a row with the caller's preset and hands back what the item
// check leaves in the caller's variables, so that a section check reads line by line against its
// table.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/checks/item_check_calls.h"
#include "core/input/input_blocks.h"

namespace wymo {

struct Core;

struct ItemRow {
    int64_t table_code;  // exchange table 1-12
    int64_t record;
    int64_t field;
    int64_t type_code;   // unit kind (>= 0), INTEGER_RANGE or INTEGER_LIST
    int64_t class_code;  // the item check's class (units digit 0 required, 1-3 default, +10 silent)
    double limits[4];    // absolute min, normal min, normal max, absolute max; a list's four values
};

// An item row with its fixed preset for each dimensional standard (the missing marker where the
// check derives the preset or has none).
struct DefaultedItem {
    ItemRow row;
    double metric_default;
    double inch_default;
    constexpr double preset(bool inch_standard) const { return inch_standard ? inch_default : metric_default; }
};

// What the item check leaves in the caller's variables: the checked value (the preset when the
// item is missing or rejected) and its integer.
struct CheckedItem {
    double value;
    int64_t integer;
};

// Checks the item with the preset as both the real and the integer default (an integer preset is
// the nearest integer of a given preset, else 0).
CheckedItem check_item_row(Core& c,
                           const ItemRow& row,
                           double preset,
                           CHECK_COUNTERS& counters,  // in/out
                           int64_t case_index = 0);   // in: tube type, curve point or table entry

// Checks a material code against its range with `code` as the preset (in) and the code taken (out).
// A code that is not whole names no material, though it rounds to one (2.5 is not material 3):
// it is refused, as the older road refuses it, where it would be rounded.
void check_material_code(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index, int64_t& code,
                         ItemLimits limits, CHECK_COUNTERS& counters);

}  // namespace wymo
