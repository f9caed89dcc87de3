#pragma once
// The writers' side of the held values' switch (HELD_VALUE_CONTROL, core/base/held.h).
#include "core/base/held.h"

namespace wymo {

// Bumps the property tables' version where a writer of those tables starts and again where it
// ends, however it ends.
class PropertyTablesWritten {
public:
    explicit PropertyTablesWritten(HELD_VALUE_CONTROL& h) : h_(h) { ++h_.property_tables; }
    ~PropertyTablesWritten() { ++h_.property_tables; }
    PropertyTablesWritten(const PropertyTablesWritten&) = delete;
    PropertyTablesWritten& operator=(const PropertyTablesWritten&) = delete;

private:
    HELD_VALUE_CONTROL& h_;
};

}  // namespace wymo
