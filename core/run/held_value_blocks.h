#pragma once
// The switch of every value held between calls (core/base/held.h). Set by the engine and kept
// through its cases: a case does not reset it.
#include <cstdint>

namespace wymo {

struct HELD_VALUE_CONTROL {
    // False: every held value is formed afresh at each call. The results are the same bytes either
    // way (a test runs the examples both ways); off, a run only takes longer. For finding a hold
    // whose key misses something its value depends on.
    bool on = true;
    // The version of the streams' property tables (the level, curve and set tables a flash or a
    // property look-up reads): every writer of those tables bumps it, so that a value held from
    // them is keyed on it (held_call_on_tables) instead of being forgotten by hand.
    uint64_t property_tables = 0;
};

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
