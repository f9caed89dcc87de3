#pragma once
// The check of one input table line of a data set whose T-h-x table CHECK_THX_CURVE has ordered:
// the line's values at the kept points in their new order, restricted to the positions where the
// line's phase is present, gaps filled by interpolation in temperature, and each value passed
// through CHECK_INPUT_RANGE into the caller's ordered array (in SI).
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Lines: 310 heat load, 311-349 the columns of the set's record (liquid 311-320, 324, 327;
// T-h-x 321-323; vapour 325, 328, 331-339; second liquid 326, 329, 330, 340-349), 401-550 the
// phase compositions of component line - 400 (liquid), - 450 (vapour), - 500 (second liquid).
// Other lines, and a set that holds no data, leave everything as it is.
// Position i of the result receives the accepted value of ordered point i; positions outside the
// phase range are neither checked nor written. When values were filled by interpolation for a
// line of the record, the record is written back with them. The permitted maximum of line 330
// (second-liquid fraction) is 1 minus the curve quality at each position.
void CHECK_PROPERTY_TABLE(Core& c,
                          PROPERTY_REPORT_CONTEXT& context,  // in/out: word 7 the set's unit set
                          int64_t line,                      // in
                          int64_t stream,                    // in
                          int64_t set_count,                 // in: the stream's set-count-th data set
                          int64_t kind,                      // in: unit kind of the values
                          int64_t mode,                      // in: mode of CHECK_INPUT_RANGE
                          ArrayRef<double> result,           // in/out: at least the set's point count
                          double permitted_min,              // in: SI
                          double expected_min,               // in: SI
                          double expected_max,               // in: SI
                          double permitted_max,              // in: SI
                          PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
