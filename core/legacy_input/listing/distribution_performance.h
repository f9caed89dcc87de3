#pragma once
// The bodies of the x-side inlet distribution page (602, the 603 and 604 element groups) and of
// the performance page (702 and the curve records 710-710G of one set).
#include "core/legacy_input/listing/input_pages.h"

namespace wymo {

void ECHO_DISTRIBUTION_ITEMS(Core& c, ListingRecord& r);
// Completes descriptions 2 and 3 of record 702 in place with their index labels and option texts.
void ECHO_PERFORMANCE_ITEMS(Core& c, ListingRecord& r);

}  // namespace wymo
