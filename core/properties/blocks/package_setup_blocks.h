#pragma once
// The request a caller hands to the property package's set-up driver.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// Twenty words owned by the caller. Read by the driver: 1 report unit (kind 1), 3 lines per page,
// 4 kind (1 the caller's unit and page state, 2 the run's property report unit, 3 none and no
// closing line, other values none), 5 unit set code, 6 number of streams (0 or above 20: 20),
// 7 order flag of the input-mode-2 copies, 8 run number, 11 and 12 lines used and page number
// (read and written back for kind 1), 13 default surface tension in dyne/cm (0 none), 14 handed
// to the direct intake, 16 message routing, 17 input mode, 18 two-liquid mixing code. Words 10 and
// 15 belong to the direct intake's item completion.
inline constexpr int64_t PACKAGE_SETUP_REQUEST_WORDS = 20;
using PACKAGE_SETUP_REQUEST = FArray<int64_t, PACKAGE_SETUP_REQUEST_WORDS>;

}  // namespace wymo
