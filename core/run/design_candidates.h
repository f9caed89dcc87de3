#pragma once
// Column access to the design candidate table.
#include <cstddef>

#include "core/run/design_candidate_blocks.h"

namespace wymo {

struct Core;

// Row 1 of column k (1 to 21), as eight-byte words; is_integer_candidate_column tells the type.
std::byte* candidate_column(DESIGN_CANDIDATE_TABLE& t, int64_t column);
const std::byte* candidate_column(const DESIGN_CANDIDATE_TABLE& t, int64_t column);

}  // namespace wymo
