#pragma once
// The import road: one data set of an input deck into the exchange block, in pure SI. The deck
// is read into the deck arrays, every record the deck writer handles is converted in place from
// its block's unit set to pure SI, and the deck arrays are copied into the exchange block, from
// which the engine hands every imported value to the host. No item is checked on this road.
#include <cstdint>

#include "core/input/deck_reader.h"
#include "core/input/input_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

struct Core;

// Imports one data set from the deck open on the input deck unit MREADQ. The run status comes in
// as 2 and becomes 1 when the reader met a fatal format fault or the deck status block counted
// an error. Whatever the status, the deck read so far is converted and copied: after a fatal
// format fault the exchange block holds what was read before the fault, without the derivations
// made at the end of reading, and the caller decides from the status whether to use it. When
// this call read no START line, nothing is converted or copied and the exchange block stays as
// reset.
void IMPORT_INPUT_DECK(Core& c,
                       int64_t& run_status,     // in/out: 2, or 1 after a fatal fault
                       int64_t& data_set_word,  // out: 2 a data set read, 1 FINISH alone
                       int64_t& restart_word);  // in/out: 2 another data set may follow

// The same, from the deck's lines given by a source (a text in memory for the tests, a unit for
// the import).
void IMPORT_INPUT_DECK(Core& c,
                       int64_t& run_status,
                       int64_t& data_set_word,
                       int64_t& restart_word,
                       DeckLineSource& source);

}  // namespace wymo
