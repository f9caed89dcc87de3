#pragma once
// The one aggregate of the calculation core's state: every named block, store and table that the
// core keeps between calls is a member here, defined in its subsystem's own header. The owner
// allocates it on the heap (it is several MB); a test builds a fresh one, so nothing survives
// from one engine object or one test to the next.

#include <memory>

#include "core/base/units.h"

struct Core {
    UnitTable units;  // numbered run files: unit number to open file
};

// A fresh core on the heap, every block at its starting values.
std::unique_ptr<Core> make_core();
