#pragma once
// Access by number to the final result arrays and the composition tables.
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Final result array k (1 to 10) in the order of the members of FINAL_RESULT_ARRAYS.
FinalResultArray& final_result_array(FINAL_RESULT_ARRAYS& a, int64_t k);
const FinalResultArray& final_result_array(const FINAL_RESULT_ARRAYS& a, int64_t k);

// Composition table k (1 to 4) in the order of the members of STREAM_COMPOSITION_RESULTS.
CompositionTable& composition_table(STREAM_COMPOSITION_RESULTS& s, int64_t k);

}  // namespace wymo
