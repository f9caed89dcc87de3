#pragma once
// Numbered messages: the parameter slots of every number, the run's message store, recording a
// number into the store, and the one call by which a calculation routine raises a number.
//
// Raising, in every calculation routine, is one call:
//
//   // Given and recomputed outlet temperatures disagree: counted, the case goes on.
//   IERFTL = raise_message(c, 560, {{1, TTAROU_given, UK_TEMPERATURE}, {2, TTAROU, UK_TEMPERATURE}});
//
//   // With integer slots and the text layout words (field count, unit set) as well:
//   if (raise_message(c, 3069, {{1, DIFNTQ_k, UK_SMALL_LENGTH}, {2, XDTUPQ, UK_SMALL_LENGTH}},
//                     {{1, k}}, MessageLayout{5, c.QCNTRL.JUNOPQ}) == 1)
//       return 1;
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "data/message_actions.h"
#include "data/message_ranges.h"
#include "data/message_units.h"

namespace wymo {

struct Core;

namespace messages_detail {
constexpr FArray<int64_t, MESSAGE_SLOT_COUNT> initial_action_words() {
    FArray<int64_t, MESSAGE_SLOT_COUNT> a{};
    for (const MessageRange& g : MESSAGE_RANGE_TABLE)
        for (int64_t n = g.first; n <= g.last; ++n) a(message_slot(n, 1)) = message_action_of(n);
    return a;
}
}  // namespace messages_detail

// Four tables of four slots for each of the 447 numbers, each laid out range by range
// (message_slot gives the position). The slots start at 0 and keep whatever the last raise of
// the number wrote: a raise fills only the slots its message uses.
struct MessageTables {
    FArray<int64_t, MESSAGE_SLOT_COUNT> integer_parameters{};
    // Slot 1 is the number's action word (fixed data); slot 3 the field count of the message
    // text and slot 4 the unit set of its values, where a raising routine sets them; no
    // operation reads slots 2-4 back.
    FArray<int64_t, MESSAGE_SLOT_COUNT> action_words = messages_detail::initial_action_words();
    FArray<int64_t, MESSAGE_SLOT_COUNT> unit_kinds{};  // of the real slots; 0 or below: no unit
    FArray<double, MESSAGE_SLOT_COUNT> real_parameters{};
    // The calculation point that point messages name, set by the marches of the thermal model.
    int64_t current_pass = 0;
    int64_t current_row = 0;
    int64_t current_tube_step = 0;  // of the design march
    int64_t current_tube = 0;
};

inline constexpr int64_t MESSAGE_STORE_CAPACITY = 1000;
inline constexpr int64_t MESSAGE_TEXT_LENGTH = 165;

// The run's message list, sent to the host entry by entry (number, entry type, text).
struct MessageStore {
    int64_t count = 0;            // entries in use, 0 to 1000
    int64_t candidate_start = 0;  // first entry of the current case or design-search candidate
    FArray<int64_t, MESSAGE_STORE_CAPACITY> number{};
    FArray<int64_t, MESSAGE_STORE_CAPACITY> entry_type{};
    FArray<FixedText<MESSAGE_TEXT_LENGTH>, MESSAGE_STORE_CAPACITY> text{};
    // Entries that found the store full and were dropped; cleared with the store. The host
    // receives only what fits, so this is where the loss shows.
    int64_t dropped_entries = 0;
};

// The reserved numbers that make RECORD_MESSAGE copy a list instead of recording a number:
// 8000 (and 559, which has action 1 and so reaches it through the raise) the check-message
// list, 9500 the calculation events. Their entries are 8000 + check code and 9500 + event.
inline constexpr int64_t CHECK_LIST_NUMBER = 8000;
inline constexpr int64_t CHECK_LIST_NUMBER_559 = 559;
inline constexpr int64_t CALC_EVENTS_NUMBER = 9500;

// Records number N into the store now. count: occurrences (0 is taken as 1; the entry does not
// carry it). klass: 2 a warning, any other value an error. Counts the recording in
// MESSAGE_COUNTERS (total and the number's range) even when N is stored already; the store keeps
// one entry per number. 8000 and 559 copy the check-message list into the store instead, 9500
// the calculation events.
void RECORD_MESSAGE(Core& c,
                    int64_t N,       // in: message number, or 8000 / 559 / 9500
                    int64_t count,   // in: occurrences, 0 taken as 1 (not used beyond that)
                    int64_t klass);  // in: 2 warning, else error

// A real parameter of a raise: slot 1-4, value in SI, unit kind of the message tables.
struct MessageReal {
    constexpr MessageReal(int64_t slot_, double value_, int64_t unit_kind_)
        : slot(slot_), value(value_), unit_kind(unit_kind_) {}
    int64_t slot;
    double value;
    int64_t unit_kind;
};
// An integer parameter of a raise: slot 1-4 and its value.
struct MessageInt {
    constexpr MessageInt(int64_t slot_, int64_t value_) : slot(slot_), value(value_) {}
    int64_t slot;
    int64_t value;
};
// The layout words that some raising routines set: the field count of the message text
// (action slot 3) and the unit set its values are shown in (action slot 4).
struct MessageLayout {
    int64_t fields;
    int64_t unit_set;
};

// Raises number N: writes only the slots given (the others keep the last raise's values),
// then acts by N's action word and returns that word:
//   1  recorded at once (RECORD_MESSAGE(N, 0, 1)); the caller ends its case: return 1.
//   2  counted (COUNT_MESSAGE(N)); recorded once, with the others, when the case ends.
//   0  N is not in use: nothing recorded or counted.
// A number outside the nine ranges has no slots: it is counted with the other strays (they
// reach the store as 6032) and the call returns 2. A slot outside 1-4 is a programming error
// (CoreError).
int64_t raise_message(Core& c,
                      int64_t N,
                      std::initializer_list<MessageReal> reals = {},
                      std::initializer_list<MessageInt> integers = {},
                      std::optional<MessageLayout> layout = std::nullopt);

// The status after a raise, for routines that raise several messages and test the flag at the
// end: a counted (2) or unused (0) message never lowers a 1 that an earlier raise set.
constexpr int64_t keep_stop_flag(int64_t IERFTL, int64_t raised) { return IERFTL == 1 ? 1 : raised; }

// Start of a run: the store emptied (every entry number 0, type 0, blank text), the candidate
// start and the dropped count 0, and the twenty MESSAGE_COUNTERS 0.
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

}  // namespace wymo
