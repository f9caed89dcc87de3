#pragma once
// The tube-insert entries of a bundle (up to three, each a calculation type, a designation
// and a range of passes), the insert that each pass carries, and what the case set-up works out
// per entry: the bore and tube count of its passes and its performance curve among the
// tube-side user curves.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/run/capacities.h"

namespace wymo {

// Calculation types of an entry besides "use the given designation" (any other value).
inline constexpr int64_t INSERT_TYPE_NONE = 0;
inline constexpr int64_t INSERT_TYPE_SELECT = 1;    // the component chooses the designation
inline constexpr int64_t INSERT_TYPE_PREVIOUS = 2;  // the designation an earlier selection chose

struct INSERT_DATA {
    FArray<double, INSERT_ENTRIES> mean_coefficient{};  // W/(m2 K), output phase
    FArray<int64_t, INSERT_ENTRIES> curve_number{};     // tube-side user curve of the type
    FArray<double, INSERT_ENTRIES> tube_bore{};         // m
    FArray<int64_t, INSERT_ENTRIES> tube_count{};
    FArray<int64_t, INSERT_ENTRIES> performance_ready{};  // -1 when the curve holds the type
    FArray<FixedText<INSERT_NAME_LENGTH>, INSERT_ENTRIES> part_number{};
    FArray<int64_t, INSERT_ENTRIES> calculation_type{};
    FArray<int64_t, INSERT_ENTRIES> first_pass{};
    FArray<int64_t, INSERT_ENTRIES> last_pass{};
    FArray<int64_t, MAX_PASSES> insert_of_pass{};  // entry of the pass, 0 none
    int64_t insert_types = 1;                      // entries in use, 1 to 3
    int64_t INSERT_SELECT_SPEC = 0;                // the entry of type 1, 0 none
};

}  // namespace wymo
