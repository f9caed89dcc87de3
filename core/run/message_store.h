#pragma once
// The run's message store: recording a number into it (with the check-message list and the
// calculation events that reserved numbers bring in), the entry text, and the store's own
// resets. Below both the raising of messages and their counting, so that neither calls back
// into the other.
#include <cstdint>

#include "core/base/fixed_text.h"
#include "core/run/message_blocks.h"

namespace wymo {

struct Core;

// Records number N into the store now. count: occurrences (0 is taken as 1; the entry does not
// carry it). klass: 2 a warning, any other value an error. Counts the recording in
// MESSAGE_COUNTERS (total and the number's range) even when N is stored already; the store keeps
// one entry per number, and for a deck-format number (1-20) one per entry text, which names the
// deck line. 8000 and 559 copy the check-message list into the store instead, each finding
// before the first entry stored after it arose (a finding whose limits follow from a missing or
// refused item after the other findings of its time); 9500 the calculation events.
void RECORD_MESSAGE(Core& c,
                    int64_t N,       // in: message number, or 8000 / 559 / 9500
                    int64_t count,   // in: occurrences, 0 taken as 1 (not used beyond that)
                    int64_t klass);  // in: 2 warning, else error

// The findings of the check-message list that no copy of this run has brought into the store
// yet, copied as RECORD_MESSAGE(8000) copies the list: what the result sender adds before it
// sends the store.
void copy_new_check_findings(Core& c);

// Start of a run: the store emptied (every entry number 0, type 0, blank text), the candidate
// start, the dropped count and the send count 0, and the twenty MESSAGE_COUNTERS 0.
void empty_message_store(Core& c);

// Before each design-search candidate: the entries from the candidate start to the count are
// reset and the count falls to candidate start - 1, so a candidate's messages replace the
// previous candidate's.
void drop_candidate_entries(Core& c);

// The entry text's columns 1-96 from four reals, the host unit codes of their kinds and four
// integers; columns 97-165 blank. Every field right-justified and followed by ';':
//   1-12  real 1     14-16 unit code 1   (then reals 2-4 with their codes up to column 68)
//   69-74 integer 1  76-81 integer 2  83-88 integer 3  90-95 integer 4
// A real is written in exponent form (0.12346E+09) when |v| > 1e7, else with 9 decimals below
// 1, 6 below 1e4 and 3 otherwise (also when unordered); one that does not fit its 12 columns
// is written as 12 '*', so no later column shifts. Integers are clipped to -99999..999999.
FixedText<MESSAGE_TEXT_LENGTH> message_entry_text(const double reals[4],
                                                  const int64_t unit_codes[4],
                                                  const int64_t integers[4]);

// Appends (number, entry type, text) to the store; a full store drops the entry and counts it
// in dropped_entries.
void append_message_entry(Core& c, int64_t number, int64_t entry_type,
                          const FixedText<MESSAGE_TEXT_LENGTH>& text);

// Appends an entry 9500 + k for every event with a count above 0 (RECORD_MESSAGE(9500)); each
// call appends again, without looking for earlier entries and without touching the counters.
void store_calc_events(Core& c);

}  // namespace wymo
