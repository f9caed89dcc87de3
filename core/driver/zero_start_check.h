#pragma once
// The check that holds the core's zero-start blocks (core/run/zero_start_blocks.h) to their own
// definitions: a block taken from zeroed storage must start as its initialisers say.
#include <string>

namespace wymo {

// The name of the first zero-start block whose own value-initialisation is not all zero bytes
// (from zeroed storage it would start at other values than its definition gives); empty when
// there is none.
std::string first_block_not_starting_zeroed();

}  // namespace wymo
