#pragma once
// The second step of the direct (mode-2) intake: the constants and tabulated points of every
// component given on cards or from the user bank are checked and converted to SI in place, with
// gaps between points filled; every data set with input tables has its liquid table, T-h-x curve
// and vapour table merged into one work table without repeated points and handed to the item
// checks, then missing phase data are reported, the set is echoed, heat loads become specific
// enthalpies and a two-phase set is checked for a curve.
//
// Check entries: 810 warning, repeated liquid, curve or vapour points were dropped; 808 error, a
// two-phase set (or one with liquid and vapour tables) has fewer than 2 curve points (both:
// stream; set pressure Pa).
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t CHECK_REPEATED_POINTS = 810;
inline constexpr int64_t CHECK_TOO_FEW_CURVE_POINTS = 808;

void COMPLETE_STREAM_ITEMS(Core& c,
                           PROPERTY_REPORT_CONTEXT& context,   // in/out: report units, unit set
                           const PACKAGE_SETUP_REQUEST& request,   // in: words 4, 10 and 15 are read
                           PACKAGE_STATUS& status);            // in/out

}  // namespace wymo
