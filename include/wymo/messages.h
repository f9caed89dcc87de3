#pragma once
// Readable text for the messages a run sends to the host monitor (HostMonitor::QTVWinMsg): the
// number, its entry type and its 165 columns become one line a person can act on.
//
//   error 8002 value outside the absolute range: Tube layout angle (line 109 field 5) 200 degrees,
//   allowed 29.0007 .. 31.0007 degrees
//
// The line starts with "error", "warning" or "note" (entry types 1 and 3, 2 and 4, any other),
// then the number and what it means; for an input-check finding (8000 + code) the item and its
// place in the input deck; then the entry's values with their SI units (angles in degrees).
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

std::string describe_message(int32_t number, int32_t entry_type, std::string_view text);

// What a message number means, in one line; empty for a number the engine never raises.
std::string_view message_meaning(int32_t number);

}  // namespace wymo
