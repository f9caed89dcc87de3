#pragma once
// The gathering of the stream property input (input mode 1): once the working property tables
// are filled, the 49-column record of every data set is rebuilt from them, the data sets are
// grouped by stream, and each stream's set numbers and pressures, its stream-wide items and its
// component records are checked into the intake members of COMPONENT_CURVE_STORE, where the T-h-x
// and table checks find them. Every item goes through CHECK_INPUT_RANGE.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Kinds of ANY_PROPERTY_COLUMN_SET: the phase enthalpies (lines 324-326), the phase molecular
// weights (327-329), the liquid molecular weight alone (327).
inline constexpr int64_t COLUMNS_PHASE_ENTHALPIES = 1;
inline constexpr int64_t COLUMNS_PHASE_MOL_WEIGHTS = 2;
inline constexpr int64_t COLUMNS_LIQUID_MOL_WEIGHT = 3;

// Relies on the component curve store having been cleared before the intake (stream flags,
// counts and first sets 0, reals the marker).
// Deviations from the old gathering, each telling the user rather than going quiet:
// - at most two streams may carry component records (two slots of checked constants); a later
//   stream with component records gets warning P8 and its constants are neither checked nor
//   kept, and the streams after it are still checked;
// - warning P54 (exchanger pressure beyond the levels) names the stream's pressure dependence
//   (1 one level, 2 several) as its value, which picks the advice line, and so is raised after
//   the stream-wide items that settle it.
void GATHER_STREAM_PROPERTY_INPUT(Core& c,
                                  PROPERTY_REPORT_CONTEXT& context,                       // in/out: word 7 set per data set
                                  const FArray<int64_t, PACKAGE_DATA_SETS>& unit_codes,   // in: unit set of each data set
                                  const FArray<double, PACKAGE_STREAMS>& stream_pressures,  // in: exchanger pressure, Pa
                                  PACKAGE_STATUS& status);                                // in/out

// found := 1 when a data set from INPUT_FIRST_SET to INPUT_LAST_SET of the stream holds a given
// value at any of the 24 points of one of the kind's lines, else 0 (also for a stream without
// data sets).
void ANY_PROPERTY_COLUMN_SET(const Core& c,
                             int64_t stream,   // in: 1-20
                             int64_t kind,     // in: COLUMNS_*
                             int64_t& found);  // out

}  // namespace wymo
