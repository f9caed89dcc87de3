#pragma once
// The deck-to-blocks step of the older input route: the completed deck arrays copied and derived
// into the calculation blocks, with the defaults and codes the blocks need, the user enhancement
// curve, and the user x-side databank for fin types that take their data from it. The older
// counterpart of the input preparation of the exchange-block route.
#include <cstdint>

#include "core/deck/deck_blocks.h"

namespace wymo {

struct Core;
struct LegacyRouteSteps;

// Fills the blocks from the arrays (values in SI, the marker where nothing was given); writes
// some defaults and codes back into the arrays with flag 1 or 3. fatal becomes 1 when a message
// with action 1 is raised (534, 575, 607, and the databank's); 575 ends the step at once.
void LEGACY_DECK_TO_COMMON(Core& c,
                           FinIdentityTexts& fin_identities,  // in/out: compacted by the databank
                           DeckArrays& d,                     // in/out
                           int64_t& fatal);                   // out

// The step as the route calls it, on the route's own working set.
void legacy_common_step(Core& c, int64_t& status);

// Puts the step into the route's deck-to-blocks hook; whoever drives the route calls it once.
void install_legacy_common(LegacyRouteSteps& steps);

}  // namespace wymo
