#include "engine/unit_stream_bridge.h"

#include "core/run/unit_entry.h"

namespace wymo {

int64_t UnitOpenBridge(Core& c, const int32_t& unit, std::string_view name, int64_t) {
    return UNIT_OPEN_UNKNOWN(c, unit, name);
}

int64_t UnitCreateBridge(Core&, const int32_t&, std::string_view, int64_t) { return 0; }

int64_t UnitWriteTextBridge(Core&, const int32_t&, std::string_view) { return 0; }

int64_t UnitReadBridge(Core& c, const int32_t& unit, char* buffer, int64_t size) {
    return UNIT_READ_LINE(c, unit, buffer, size);
}

void UnitCloseBridge(Core& c, const int32_t& unit) { UNIT_CLOSE(c, unit); }

int64_t UnitCommitBridge(Core&, const int32_t&) { return 0; }

void UnitRewindBridge(Core& c, const int32_t& unit) { UNIT_REWIND(c, unit); }

void UnitBackspaceBridge(Core& c, const int32_t& unit) { UNIT_BACKSPACE(c, unit); }

}  // namespace wymo
