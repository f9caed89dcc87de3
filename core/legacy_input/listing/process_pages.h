#pragma once
// The bodies of the process data pages: the stream groups both sides share (202, the flows 203 to
// 203C, 204 to 206) and the tube-side page's own groups (calculation options, enhancement,
// fouling).
#include "core/legacy_input/listing/input_pages.h"

namespace wymo {

void ECHO_STREAM_IDENTITY(Core& c, ListingRecord& r);
// r.basis may become 0 when it lies outside the flow basis texts.
void ECHO_FLOWRATES(Core& c, ListingRecord& r);
void ECHO_STREAM_CHARACTERISTICS(Core& c, ListingRecord& r);

void ECHO_TUBESIDE_GROUPS(Core& c, ListingRecord& r);
void ECHO_TUBESIDE_ENHANCEMENT(Core& c, ListingRecord& r);
void ECHO_TUBESIDE_FOULING(Core& c, ListingRecord& r);

}  // namespace wymo
