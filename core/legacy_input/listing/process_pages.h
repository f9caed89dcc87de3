#pragma once
// The bodies of the process data pages: the stream groups both sides share (202, the flows 203 to
// 203C, 204 to 206) and the tube-side page's own groups (calculation options, enhancement,
// fouling).
#include <array>
#include <cstdint>

#include "core/legacy_input/listing/input_pages.h"

namespace wymo {

void ECHO_STREAM_IDENTITY(Core& c, ListingRecord& r);
// r.basis may become 0 when it lies outside the flow basis texts.
void ECHO_FLOWRATES(Core& c, ListingRecord& r);
void ECHO_STREAM_CHARACTERISTICS(Core& c, ListingRecord& r);

void ECHO_TUBESIDE_GROUPS(Core& c, ListingRecord& r);
void ECHO_TUBESIDE_ENHANCEMENT(Core& c, ListingRecord& r);
void ECHO_TUBESIDE_FOULING(Core& c, ListingRecord& r);

// Which parameters of the performance-data points of the fin types (1-3 the first or third fin
// type's flow, heat-transfer and pressure-drop parameter, 4-6 the second or fourth) are the
// dimensional ones, so that their points show unit labels. Kept for one x-side page.
using PointUnitFlags = std::array<int64_t, 6>;

void ECHO_XSIDE_GROUPS(Core& c, ListingRecord& r, PointUnitFlags& flags);
void ECHO_XSIDE_OPTIONS(Core& c, ListingRecord& r, PointUnitFlags& flags);
void ECHO_AIR_INLET_CONDITIONS(Core& c, ListingRecord& r);
void ECHO_FIN_PERFORMANCE_DATA(Core& c, ListingRecord& r, PointUnitFlags& flags);

}  // namespace wymo
