#pragma once
// The printers of the groups of the geometric data page; ECHO_GEOMETRY_GROUPS (input_pages.h)
// hands each record to the printer of its group. Each writes whole lines to MLNPRQ.
#include "core/legacy_input/listing/input_pages.h"

namespace wymo {

void ECHO_PASS_TUBE_ARRANGEMENT(Core& c, ListingRecord& r);     // group 1: 102-107
void ECHO_TUBE_DETAILS(Core& c, ListingRecord& r);              // group 3: 109, 110
void ECHO_FIN_DETAILS(Core& c, ListingRecord& r);               // group 4: 111-120
void ECHO_NONCIRCULAR_TUBE_DETAILS(Core& c, ListingRecord& r);  // group 5: 121-124
void ECHO_MATERIALS_DETAILS(Core& c, ListingRecord& r);         // group 6: 141-143
// Groups 7 (positions 1-3: 160-162) and 8 (positions 4-8: 164-168).
void ECHO_FAN_DETAILS(Core& c, ListingRecord& r);

}  // namespace wymo
