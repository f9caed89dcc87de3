#pragma once
// Words of the run control kept beside the named blocks that the thermal model reads and its
// step report fills.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

inline constexpr int64_t MAX_TUBE_STEPS = 20;

struct CALCULATION_CONTROL_WORDS {
    // 1 while the fan-curve operating-point search runs its trial calculations: the plenum
    // penalty is still applied but its warning (4502) is not raised. The main routine sets it to
    // 0 before every case and design candidate.
    int64_t FAN_CURVE_TRIAL_FLAG = 0;
    // The heat of every step of every pass (pass, step), in output heat units, summed over the
    // groups of the pass by the step report of the final sweep; cleared at the start of every
    // main calculation and read by the final results.
    FArray<double, MAX_PASSES, MAX_TUBE_STEPS> PASS_STEP_HEAT{};
    // Per group of the calculation sequence in reflux condensation: the outlet quality less 0.05
    // of a group of pass 1 or 2 (0 at least).
    FArray<double, MAX_TUBE_GROUPS> REFLUX_OUTLET_QUALITY{};
    // The flow-pattern map code (1 HF, 2 VD, 3 VU, 4 ID, 5 IU; 0 none yet) of the last
    // tube-side pressure-change details report, kept for an orientation word it does not know.
    int64_t DP_MAP_CODE = 0;
};

}  // namespace wymo
