#pragma once
// The range check of one numeric item of the stream and component property input: the item is
// converted from the user's unit set to SI, rejected (an error) outside its permitted range,
// kept with a warning outside its expected range, and the outcome is counted in the caller's
// status and reported, either as an entry of the run's check-message list (routing on; the host
// receives 8000 + code: 8001 expected range, 8002 permitted range, 8003 missing) or as the
// package's printed message P11 (warning), P2 (out of range) or P1 (missing) on the context's
// report units (routing off). A full list (500 entries) takes no entry; the status still counts.
//
// After a call the status's last severity says what became of the item: 0 accepted, -1 accepted
// with a warning, 1 rejected, -2 absent.
#include <cstdint>

#include "core/base/fixed_text.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// True for a last severity that kept the item: accepted (0) or accepted with a warning (-1).
constexpr bool range_value_kept(int64_t last_result) { return last_result == 0 || last_result == -1; }

inline constexpr int64_t RANGE_LABEL_LENGTH = 30;
using RangeLabel = FixedText<RANGE_LABEL_LENGTH>;

// Unit set code u (context word 7): 1 SI, 2 British, 3 metric, 4-6 the same with absolute
// temperatures, 0 or below already SI. Unit kind k: the row of the unit table (1 temperature,
// 8 pressure, 11 mass flow, ...), 0 dimensionless. A code above 6 or a kind outside 0-25 is a
// caller's error (CoreError).
//
// Modes: |mode| 1-4; a positive mode makes a missing item an error (P1), a negative one passes it
// over silently; for |mode| 2 and 4 a zero also counts as missing; for |mode| 3 and 4 a missing
// item also sets the SI output to the marker and the integer output to 0, while for 1 and 2 both
// outputs keep what they held. A missing item is one above 1e19 or within the marker's band; the
// given value is then set to the marker. A value that is not a number is rejected.
// Tolerances: 1e-6 (|expected min| + |expected max|) above; the same below, or half the permitted
// minimum when that is smaller and the permitted minimum is above 1e-10.
// An accepted value (with or without warning) goes to the SI output, and, when its magnitude is
// at most 100000, rounded half away from zero to the integer output; a rejected value leaves both.
// A value of a property line in unit set `unit_set` (0 SI, 1-6 the property sets) and of unit
// kind `kind` (0 none) in SI, as the range check converts it; and the other way.
double property_value_in_si(int64_t unit_set, int64_t kind, double given);
double property_value_in_set(int64_t unit_set, int64_t kind, double si);

void CHECK_INPUT_RANGE(Core& c,
                       PROPERTY_REPORT_CONTEXT& context,  // in/out: units, page state, unit set (word 7)
                       int64_t mode,                      // in: +-1..4
                       int64_t kind,                      // in: unit kind
                       int64_t number,                    // in: stream, or component for lines 400 and up
                       int64_t level,                     // in: data set of the stream, printed when above 0
                       int64_t line,                      // in: input line 300-550 (or beyond)
                       int64_t item,                      // in: item or point number
                       double& value,                     // in/out: in the user's units; marker when missing
                       double& value_si,                  // out: the accepted value in SI
                       int64_t& integer_value,            // out: the accepted SI value rounded
                       const RangeLabel& label,           // in: the item's name
                       double permitted_min,              // in: SI
                       double expected_min,               // in: SI
                       double expected_max,               // in: SI
                       double permitted_max,              // in: SI
                       PACKAGE_STATUS& status);           // in/out

// Check code of the error that a stream's property temperature range has no width: its upper
// end (line 303 field 5, or the run's upper bound when not given) does not lie above its lower
// end (field 4, or the run's lower bound). A range whose ends meet had its tables built over
// 1 K beside them, every state of the run extrapolated; one whose ends cross gave no table the
// run could read. The host receives 8114, with the stream and its data set, the lower and the
// upper end in K.
inline constexpr int64_t CHECK_PROPERTY_RANGE_EMPTY = 114;

// Refuses the temperature range [lower, upper] (K) of data set `set` of `stream` when its upper
// end does not lie above its lower one, counting the error in `status`; true when refused. An
// end not given (the marker) passes.
bool REFUSE_EMPTY_PROPERTY_RANGE(Core& c, int64_t stream, int64_t set, double lower, double upper,
                                 PACKAGE_STATUS& status);

// The same check for a value of a deck line of the direct intake: the value is converted in
// place, the bounds hold without tolerances (an accepted value lies above the expected minimum
// and not above the expected maximum; a value equal to the permitted minimum is an error), and
// the deck line and item position come from the line kind:
//   |line kind| 1-3 component blocks 410/420/430 (1 with an item above 6 is block 420), 4-6 stream
//   blocks 310/320/330, 10 component lines 402 (occurrence given) or 403 on, 11 stream lines 302
//   (occurrence given) or 303 on, 12 line 441 (occurrence given); any other is a caller's error
//   (CoreError). Zero counts as missing for 10 and 11 only. A negative line kind makes the item
//   optional: a missing item, or one outside the permitted range, is then treated as omitted
//   (value := marker, last severity -2, nothing counted); an out-of-range one is still printed
//   when routing is off, but takes no list entry when it is on, as nothing was counted.
void CHECK_LINE_VALUE(Core& c,
                      PROPERTY_REPORT_CONTEXT& context,  // in/out: units, page state, unit set (word 7)
                      int64_t stream,                    // in: entered in the check list, 0 for component data
                      int64_t kind,                      // in: unit kind
                      int64_t line_kind,                 // in: signed line family, above
                      int64_t block_flag,                // in: 0 or 1
                      int64_t occurrence,                // in
                      int64_t item,                      // in
                      int64_t set_number,                // in: printed
                      double& value,                     // in/out: converted to SI in place
                      double permitted_min,              // in: SI
                      double expected_min,               // in: SI
                      double expected_max,               // in: SI
                      double permitted_max,              // in: SI
                      PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
