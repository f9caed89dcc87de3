#pragma once
// The run's list of check findings that the host shows beside the input items: every entry a
// code, a severity, the item it concerns and up to four values with their unit kinds. Each
// entry reaches the host as message 8000 + code when the message store is sent.
//
// The list keeps its first 500 findings. A finding that arrives when it is full is still counted
// in the caller's counter record, so an error can never vanish from the run's status, but it
// neither takes a place nor writes over an earlier entry: the list's own counters always count
// exactly the entries it holds.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/run/message_blocks.h"

namespace wymo {

struct Core;

// One entry of the list, or the operands of a list operation; every member not named is 0. The
// members are those of a list entry in the list's order, except that the severity leads, as in
// the keeper's arguments: it decides what a call is before the code does.
struct CheckEntry {
    int64_t severity = 0;    // 1 error, 2 warning, 3 note; -1 a count by code; 0 with a list operation
    int64_t code = 0;        // check code (>= 1), or the list operation (0 or less)
    int64_t record = 0;      // item record; keep count (clear); first position (remove)
    int64_t field = 0;       // item field; last position, 0 the count (clear, remove)
    int64_t case_index = 0;  // item case; width of the code range (remove)
    int64_t label_slot = 0;  // label slot or the caller's integer
    std::array<double, 4> values{};  // in SI, of the unit kinds below
    std::array<int64_t, 4> kinds{};  // input unit kinds, 0 none
    // Where the check derived the limits from another item: its record, field and state
    // (LIMITS_SOURCE_*); 0 where the limits are the item's own.
    std::array<int64_t, 3> limits_source{};
};

// The codes of the list operations, and the severity that asks for a count by code.
inline constexpr int64_t CHECK_LIST_CLEAR = 0;
inline constexpr int64_t CHECK_LIST_COUNT = -1;
inline constexpr int64_t CHECK_CODE_QUERY = -1;

// Check code of the warning that the tube-side application was taken as single-phase: by the
// option check from the property tables, or by the run's property set-up from generated data.
inline constexpr int64_t CHECK_SINGLE_PHASE_APPLICATION = 103;
// Check code of the warning that a given tube-side quality (line 202 field 3 or 4) gave way to the
// one phase the property package rates the stream's generated data in: its components' phase
// codes (P51), its data set's phase, or the package's own decision settle it, so the message
// blames none of them. The host receives message 8113 with the quality given and the one used.
inline constexpr int64_t CHECK_QUALITY_OVERRULED = 113;

// The keeper of the list. The entry's code selects the operation:
//   1 or more  append the entry after the last one; a full list keeps what it holds and takes
//              no entry.
//   0          clear: keep the first `.record` entries (0 or less: none) and empty positions
//              keep + 1 to `.field` (0: the count); what the cleared entries counted is taken
//              off the list's counters and the record's errors and warnings. Keeping none
//              zeroes the record and every list counter.
//   -1         counters.last_result := the entry count.
//   -2 or less remove every entry whose code lies in -code .. -code + `.case_index`, searching
//              positions `.field` (0: the count) down to `.record` (at least 1); later entries
//              close up and the count falls by one for each.
// The severity counts first, whatever the operation: 1 an error (record's errors + 1, last
// result 1), 2 a warning (warnings + 1, last result -1), 3 a note (last result 0); -1 turns the
// call into a query: counters.last_result := the number of entries carrying `.code`, nothing
// else. Any other severity counts nowhere (last result 0). The list's error, warning and note
// counts rise only with an entry actually appended. Entries that leave the list (clear, remove)
// leave the message store's account of how many findings had arisen before each of its entries.
// A keep count above 500 or a position outside 0..500 is a programming error (CoreError).
//   ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = 104}, counters);        // an error entry
//   ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR, .record = kept}, counters);    // back to `kept`
void ADD_CHECK_MESSAGE(Core& c,
                       const CheckEntry& entry,    // in: the entry, or the operation and its operands
                       CHECK_COUNTERS& counters);  // in/out

// Appends one entry when the list has room and counts it by its severity in the list's own
// counters; returns false, changing nothing, when the list is full. The item checks and the
// property range checks add their entries through this; the caller counts in its record.
bool append_check_entry(CheckMessageList& list,
                        const CheckEntry& entry);  // in: code 1 or more

}  // namespace wymo
