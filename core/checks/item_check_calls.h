#pragma once
// Shorthand for the item checks of the section checks. Most items fill either a real or an
// integer; these calls hand the item check both variables and keep the one the caller wants, so a
// section check reads as its item table: address, test, class, result, limits.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// The four limits of one item check, in the order the item check takes them. For an integer list
// they are the allowed values (a list of fewer than four repeats a member).
struct ItemLimits {
    double absolute_min, normal_min, normal_max, absolute_max;
};

// A real range test (unit kind 0 or more). `value` holds the caller's default on entry and the
// checked value on return; a class is taken by value, so the caller's stays as composed.
void check_real_item(Core& c,
                     int64_t table_code,  // in: 1-12
                     int64_t record,      // in: deck record number
                     int64_t field,       // in: 1-6
                     int64_t case_index,  // in: tube type, point or row; 0 none
                     int64_t unit_kind,   // in: the item's unit kind (the type code)
                     int64_t klass,       // in: class code
                     double& value,       // in: default; out: checked value
                     ItemLimits limits,   // in: in the item's SI unit
                     CHECK_COUNTERS& counters);  // in/out

// An integer test (INTEGER_RANGE or INTEGER_LIST), or a count kept as an integer but checked as a
// real range (IK_NONE: the value comes back rounded). `value` holds the caller's default on entry
// and the checked integer on return; the default also stands as the real default, so a class
// that writes a default (2, 3, 1102) writes this integer.
void check_integer_item(Core& c,
                        int64_t table_code,  // in: 1-12
                        int64_t record,      // in
                        int64_t field,       // in
                        int64_t case_index,  // in
                        int64_t type_code,   // in: INTEGER_RANGE, INTEGER_LIST or IK_NONE
                        int64_t klass,       // in: class code
                        int64_t& value,      // in: default; out: checked integer
                        ItemLimits limits,   // in: range ends, or the allowed values
                        CHECK_COUNTERS& counters);  // in/out

// The value an item holds as given, as the item check would take it: the marker when it holds
// none, or only a default an earlier check wrote back (status 2 or 3), or, for an integer test,
// a value of 0 (which that check takes as none). Nothing is checked, counted or written, and
// nothing is recorded of the read: for comparing two items that hold one value, not for taking
// either.
double given_item_value(Core& c,
                        int64_t table_code,  // in: 1-12
                        int64_t record,      // in
                        int64_t field,       // in
                        int64_t case_index,  // in
                        int64_t type_code);  // in: as the item check's (>= 0 a real, < 0 an integer)

// A value the section check derived itself and entered as the item's default (a wall from the
// two diameters, say): the item check takes a default as it comes, so it is held against the
// absolute limits here, with the item check's tolerance. Outside them (or no number at all) it is
// an error entry "value outside the absolute range" on the item, counted in `counters`; inside,
// nothing happens. Returns true when the value lies within the limits.
bool check_derived_value(Core& c,
                         int64_t record,      // in: deck record number
                         int64_t field,       // in: 1-6
                         int64_t case_index,  // in: tube type, point or row; 0 none
                         int64_t unit_kind,   // in: the item's unit kind
                         double value,        // in: the derived value, SI
                         ItemLimits limits,   // in: only the absolute ends are read
                         CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
