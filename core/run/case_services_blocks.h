#pragma once
// Services of higher subsystems that the case geometry set-up must call. The geometry stands below
// the step heat transfer, so it reaches the tube-insert check through this hook, which the engine
// installs at its initialisation; a Core without it refuses a case that needs the check rather
// than pass the inserts unchecked. The input reference listens to the item checks through the
// second hook; a run leaves it empty.
#include <cstdint>
#include <functional>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// What one item check was asked: the item, its test and class, the caller's defaults and the four
// limits as the check takes them (SI; degrees for an angle; the allowed values of a list).
struct ItemCheckAsked {
    int64_t table_code, record, field, case_index, type_code, class_code;
    double real_default;
    int64_t integer_default;
    double limits[4];  // absolute min, normal min, normal max, absolute max
};

struct CaseServices {
    // Checks every tube pass with a tube insert against the bore of its tube type and the insert
    // data and sets up the insert performance. groups is the calculation sequence (1:5, 1:n);
    // fatal becomes 1 when a message stopped the case.
    std::function<void(Core& c, ShapedRef<const int64_t, 2> groups, int64_t group_count, int64_t& fatal)>
        check_pass_inserts;
    // Told of every item check before it runs, when installed (the input reference).
    std::function<void(const ItemCheckAsked& asked)> record_item_check;
};

}  // namespace wymo
