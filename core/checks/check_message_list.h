#pragma once
// The run's list of check findings that the host shows beside the input items: every entry a
// code, a severity, the item it concerns and up to four values with their unit kinds. Each
// entry reaches the host as message 8000 + code when the message store is sent.
//
// The list keeps its first 500 findings. A finding that arrives when it is full is still counted
// in the caller's counter record, so an error can never vanish from the run's status, but it
// neither takes a place nor writes over an earlier entry: the list's own counters always count
// exactly the entries it holds.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/run/message_blocks.h"

namespace wymo {

struct Core;

// The keeper of the list. The code selects the operation:
//   1 or more  append an entry (code, severity, item, values, kinds) after the last one; a
//              full list keeps what it holds and takes no entry.
//   0          clear: keep the first `record` entries (0 or less: none) and empty positions
//              keep + 1 to `field` (0: the count); what the cleared entries counted is taken
//              off the list's counters and the record's errors and warnings. Keeping none
//              zeroes the record and every list counter.
//   -1         counters.last_result := the entry count.
//   -2 or less remove every entry whose code lies in -code .. -code + `case_index`, searching
//              positions `field` (0: the count) down to `record` (at least 1); later entries
//              close up and the count falls by one for each.
// The severity counts first, whatever the operation: 1 an error (record's errors + 1, last
// result 1), 2 a warning (warnings + 1, last result -1), 3 a note (last result 0); -1 turns the
// call into a query: counters.last_result := the number of entries carrying `code`, nothing else.
// Any other severity counts nowhere (last result 0). The list's error, warning and note counts
// rise only with an entry actually appended.
// A keep count above 500 or a position outside 0..500 is a programming error (CoreError).
void ADD_CHECK_MESSAGE(Core& c,
                       int64_t severity,    // in: 1 error, 2 warning, 3 note, -1 query, 0 list operation
                       int64_t code,        // in: check code (>= 1), or the operation
                       int64_t record,      // in: item record; keep count (clear); first position (remove)
                       int64_t field,       // in: item field; last position, 0 the count (clear, remove)
                       int64_t case_index,  // in: item case; width of the code range (remove)
                       int64_t label_slot,  // in: label slot or the caller's integer
                       double value_1,      // in: values in SI, of the unit kinds below
                       double value_2,
                       double value_3,
                       double value_4,
                       int64_t kind_1,      // in: input unit kinds, 0 none
                       int64_t kind_2,
                       int64_t kind_3,
                       int64_t kind_4,
                       CHECK_COUNTERS& counters);  // in/out

// Appends one entry when the list has room and counts it by its severity in the list's own
// counters; returns false, changing nothing, when the list is full. The item checks and the
// property range checks add their entries through this; the caller counts in its record.
bool append_check_entry(CheckMessageList& list,
                        int64_t code,
                        int64_t severity,
                        int64_t record,
                        int64_t field,
                        int64_t case_index,
                        int64_t label_slot,
                        const double (&values)[4],
                        const int64_t (&unit_kinds)[4]);

}  // namespace wymo
