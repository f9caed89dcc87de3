#pragma once
// The one aggregate of the calculation core's state: every named block, store and table that the
// core keeps between calls is a member here, defined in its subsystem's own header. The owner
// allocates it on the heap (it is several MB); a test builds a fresh one, so nothing survives
// from one engine object or one test to the next.

#include <memory>

#include "core/exchange/exchange_block.h"
#include "core/input/deck_arrays.h"

struct Core {
    // Host exchange: the host's input variables and their check codes.
    struct EXCHANGE_BLOCK EXCHANGE_BLOCK;
    struct EXCHANGE_STATUS EXCHANGE_STATUS;

    // Input deck: the records of the deck last read, with their flags and the input vector.
    DeckArrays deck_arrays;
};

// A fresh core on the heap, every block at its starting values.
std::unique_ptr<Core> make_core();
