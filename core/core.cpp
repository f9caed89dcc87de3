#include "core/core.h"

#include "core/base/missing.h"

namespace wymo {

// The record stores start as their reset leaves them: every value the marker.
Core::Core() {
    COMPONENT_LINE_STORE.fill(MISSING_VALUE);
    PROPERTY_SET_RECORDS.fill(MISSING_VALUE);
    STREAM_PROPERTY_RECORDS.fill(MISSING_VALUE);
    COMPONENT_CONSTANT_RECORDS.fill(MISSING_VALUE);
    SET_PHASE_COMPOSITIONS.fill(MISSING_VALUE);
}

Core::~Core() = default;

std::unique_ptr<Core> make_core() { return std::make_unique<Core>(); }

}  // namespace wymo
