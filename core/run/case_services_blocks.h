#pragma once
// Services of higher subsystems that the case geometry set-up must call. The geometry stands below
// the step heat transfer, so it reaches the tube-insert check through this hook, which the engine
// installs at its initialisation; a Core without it refuses a case that needs the check rather
// than pass the inserts unchecked.
#include <cstdint>
#include <functional>

#include "core/base/farray.h"

namespace wymo {

struct Core;

struct CaseServices {
    // Checks every tube pass with a tube insert against the bore of its tube type and the insert
    // data and sets up the insert performance. groups is the calculation sequence (1:5, 1:n);
    // fatal becomes 1 when a message stopped the case.
    std::function<void(Core& c, ShapedRef<const int64_t, 2> groups, int64_t group_count, int64_t& fatal)>
        check_pass_inserts;
};

}  // namespace wymo
