#include "core/run/design_candidates.h"

#include <string>

#include "core/base/error.h"
#include "core/run/design_candidate_blocks.h"

namespace wymo {

const std::byte* candidate_column(const DESIGN_CANDIDATE_TABLE& t, int64_t column) {
    if (column < 1 || column > DESIGN_CANDIDATE_COLUMNS)
        throw CoreError("candidate_column", "no column " + std::to_string(column));
    return reinterpret_cast<const std::byte*>(&t) + (column - 1) * MAX_DESIGN_CANDIDATES * 8;
}

std::byte* candidate_column(DESIGN_CANDIDATE_TABLE& t, int64_t column) {
    return const_cast<std::byte*>(candidate_column(static_cast<const DESIGN_CANDIDATE_TABLE&>(t), column));
}

}  // namespace wymo
