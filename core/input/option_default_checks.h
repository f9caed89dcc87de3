#pragma once
// The section check of the options that depend on the tubes, the layout and the process: the
// iteration and step options, the tube-side flow distribution and the condensation and radiation
// models, the x-side heat-transfer method of finned tubes chosen from the tube and fin dimensions,
// and the x-side inlet distribution, whose element temperatures are shifted to agree with the
// x-side inlet temperature.
//
// It runs after the tube, layout, fan, structure and process checks and reads what they left in
// CHECKED_INPUT: the mode word, the U-bend configuration, rows deep and circuits, the side roles,
// the multiple-services switch and frame type, the tube shape, the tube types with their fin types
// and dimensions, and the x-side inlet temperature.
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// Check code of the warning that the x-side inlet distribution temperatures were shifted; its
// values are the shift, the flow-weighted mean of the element temperatures and the x-side inlet
// temperature.
inline constexpr int64_t CHECK_DISTRIBUTION_SHIFTED = 8;
// Check code of the warning that a set of the distribution follows an empty one, which ends the
// list: the entry names the first set left out (603.1 or 604.1 of its element), its values are
// that set's element code and value.
inline constexpr int64_t CHECK_DISTRIBUTION_SETS_IGNORED = 106;
// Check code of the note that a design search, which proposes its own bundle, does not use the
// x-side inlet distribution given (602.1 and 602.2 its values).
inline constexpr int64_t CHECK_DISTRIBUTION_NOT_SEARCHED = 107;

// The least main iteration limit (item 21.1) the check accepts: a smaller one is an error.
inline constexpr int64_t LEAST_MAIN_ITERATIONS = 2;

// Fills CHK_OPTION_CODES(5-10, 16, 17, 22), CHK_ITERATION(1-3) and CHK_DISTRIBUTION(1-4, element).
// Every finding is a check entry counted in `counters`; nothing stops the check. A number of tube
// types outside 1-4 means the calculation option check has not run: CoreError.
void CHECK_OPTION_DEFAULTS(Core& c,
                           CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
