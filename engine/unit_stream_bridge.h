#pragma once
// The bridge through which the core's record input and output on numbered units could be
// redirected to streams of a storage object that a host hands over. No host arms such a storage
// here, so every bridge takes its fall-back: the core's own unit operations, or 0 where the
// operation exists only on a stream.
#include <cstdint>
#include <string_view>

namespace wymo {

struct Core;

// UNIT_OPEN_UNKNOWN: -1 when the unit was opened on the file, 0 when not.
int64_t UnitOpenBridge(Core& c, const int32_t& unit, std::string_view name, int64_t mode);
// A stream to be created: 0, there is none.
int64_t UnitCreateBridge(Core& c, const int32_t& unit, std::string_view name, int64_t mode);
// A text written to a stream: 0, there is none.
int64_t UnitWriteTextBridge(Core& c, const int32_t& unit, std::string_view text);
// UNIT_READ_LINE: the buffer's length when a line was read, 0 at the end of the file.
int64_t UnitReadBridge(Core& c, const int32_t& unit, char* buffer, int64_t size);
void UnitCloseBridge(Core& c, const int32_t& unit);
// A stream committed: 0, there is none.
int64_t UnitCommitBridge(Core& c, const int32_t& unit);
void UnitRewindBridge(Core& c, const int32_t& unit);
void UnitBackspaceBridge(Core& c, const int32_t& unit);

}  // namespace wymo
