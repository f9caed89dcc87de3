#pragma once
// The area of the tube-insert component client. The engine class reads the insert results from
// it in place and fills the previous part numbers from the host.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/missing.h"

namespace wymo {

inline constexpr int64_t INSERT_ENTRIES = 3;  // one entry per insert selection
inline constexpr int64_t INSERT_NAME_LENGTH = 50;
inline constexpr int64_t INSERT_RESULT_SLOTS = 16;   // counted component outcomes
inline constexpr int64_t INSERT_RESULT_QUANTITIES = 5;

using InsertNames = FArray<char, INSERT_NAME_LENGTH, INSERT_ENTRIES>;  // column j: name j

struct INSERT_COMPONENT_BLOCK {
    FArray<char, INSERT_NAME_LENGTH> designation_buffer{};  // as the designation calls send it
    FArray<int64_t, INSERT_RESULT_SLOTS> result_counts{};
    InsertNames result_part_numbers{};  // blank-padded; a zero character first means none
    // Row j the insert selection j; columns 1 calculated pressure drop, 2 first pass, 3 last
    // pass, 4 mean calculated heat-transfer coefficient, 5 number of tubes.
    FArray<double, INSERT_ENTRIES, INSERT_RESULT_QUANTITIES> result_table =
        filled<FArray<double, INSERT_ENTRIES, INSERT_RESULT_QUANTITIES>>(MISSING_VALUE);
    // The part numbers an earlier selection chose, as the host passes them back; every character
    // is a zero character until the first write.
    InsertNames previous_part_numbers{};
};

}  // namespace wymo
