#pragma once
// The blocks of the numbered messages: the parameter slots of every number, the run's message
// store, the occurrence counts and calculation events, and the category list the host receives.
// Data only; the routines that fill them are in messages.h, message_store.h and
// message_counting.h.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "data/message_actions.h"
#include "data/message_ranges.h"

namespace wymo {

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
    // Times the store went to the host in this run; cleared with the store. The main routine's
    // failure send skips a store that has gone already, so every entry reaches the host once.
    int64_t host_sends = 0;
    // Of each entry: how many findings the check-message list held when it was stored. The list
    // joins the store only when it is sent; these put each finding before the entries that came
    // after it, so that the host reads the messages in the order they arose.
    FArray<int64_t, MESSAGE_STORE_CAPACITY> check_findings_before{};
    // The findings of the check-message list (its first entries) that a copy has brought into
    // the store in this run; cleared with the store, and lowered with a list cleared below it.
    // The result sender copies only the findings after them, so that a list copied on the way
    // (number 559) reaches the host once.
    int64_t check_findings_copied = 0;
};

// The reserved numbers that make RECORD_MESSAGE copy a list instead of recording a number:
// 8000 (and 559, which has action 1 and so reaches it through the raise) the check-message
// list, 9500 the calculation events. Their entries are 8000 + check code and 9500 + event.
inline constexpr int64_t CHECK_LIST_NUMBER = 8000;
inline constexpr int64_t CHECK_LIST_NUMBER_559 = 559;
inline constexpr int64_t CALC_EVENTS_NUMBER = 9500;
// Occurrences of each of the 447 numbers (by ordinal) and one shared count for every other
// number. Zero when the engine is loaded; kept from run to run until a reset mode clears them.
struct OccurrenceCounts {
    FArray<int64_t, MESSAGE_NUMBER_COUNT> count{};
    int64_t overflow = 0;
};

inline constexpr int64_t CALC_EVENT_COUNT = 60;
inline constexpr int64_t CALC_EVENT_TEXT_PIECES = 8;  // 37 characters each, two to a printed line
inline constexpr int64_t CALC_EVENT_TEXT_PIECE = 37;

struct CalcEventTable {
    int64_t armed = 0;  // 0 until the first final sweep of a march clears and arms the table
    FArray<int64_t, CALC_EVENT_COUNT> counts{};
    // Per event: 1 class word, 2 message number 500 + event, 3-6 the integer parameters, 7-10
    // the input unit kinds of the real parameters; all of the last occurrence.
    FArray<int64_t, 10, CALC_EVENT_COUNT> details{};
    FArray<double, 4, CALC_EVENT_COUNT> reals{};
    // What the listing of the events prints beside each count: a type letter (E error,
    // W warning, I information) and four lines of text, line m of pieces 2m - 1 and 2m. The
    // calculation that counts an event gives its texts; an event nobody described lists blanks.
    // Nothing clears them: they describe the event, not an occurrence.
    FArray<FixedText<1>, CALC_EVENT_COUNT> type_letters{};
    FArray<FixedText<CALC_EVENT_TEXT_PIECE>, CALC_EVENT_TEXT_PIECES, CALC_EVENT_COUNT> text_pieces{};
};

inline constexpr int64_t MESSAGE_CATEGORY_LIST_SIZE = 50;
inline constexpr int64_t MESSAGE_CATEGORY_LIMIT = 10;  // distinct categories kept
struct MessageCategoryList : FArray<int64_t, MESSAGE_CATEGORY_LIST_SIZE> {};

// The check-message list: the run's check findings that the host shows beside the input items.
// The list keeps its first 500 findings; a finding that arrives when it is full is still
// counted in the caller's counter record (check_message_list.h).
inline constexpr int64_t CHECK_LIST_CAPACITY = 500;

// Entry severities.
inline constexpr int64_t CHECK_ERROR = 1;
inline constexpr int64_t CHECK_WARNING = 2;
inline constexpr int64_t CHECK_NOTE = 3;

struct CheckMessageList {
    int64_t count = 0;     // entries in use, 0 to 500
    int64_t errors = 0;    // entries of severity 1
    int64_t notes = 0;     // entries of severity 3
    int64_t warnings = 0;  // entries of severity 2
    FArray<int64_t, CHECK_LIST_CAPACITY> code{};        // check code; 0 in an empty entry
    FArray<int64_t, CHECK_LIST_CAPACITY> severity{};    // 1 error, 2 warning, 3 note; others counted nowhere
    FArray<int64_t, CHECK_LIST_CAPACITY> record{};      // record number of the item, 0 for none
    FArray<int64_t, CHECK_LIST_CAPACITY> field{};       // field number of the item
    FArray<int64_t, CHECK_LIST_CAPACITY> case_index{};  // tube type, point, element, stream or data set
    FArray<int64_t, CHECK_LIST_CAPACITY> label_slot{};  // slot in ITEM_LABEL_TABLE, or a caller's integer
    // Values 1-4 of each entry. Position 0 belongs to no entry: the input preparation keeps the
    // given x-side outlet temperature in value (1, 0).
    FArrayB<double, Dim<1, 4>, Dim<0, CHECK_LIST_CAPACITY>> values{};
    FArray<int64_t, 4, CHECK_LIST_CAPACITY> unit_kinds{};  // input unit kind of each value, 0 none
    // The item whose value a check derived the entry's limits from (record, field and its state,
    // LIMITS_SOURCE_*), all 0 where the limits are the item's own.
    FArray<int64_t, 3, CHECK_LIST_CAPACITY> limits_source{};
    // The source that the item checks give their entries now (LimitsDerivedFrom sets it); 0 none.
    FArray<int64_t, 3> limits_source_now{};
};

// The state of the item that a check derived limits from, when the limits were checked.
inline constexpr int64_t LIMITS_SOURCE_GIVEN = 1;    // given and accepted (or defaulted)
inline constexpr int64_t LIMITS_SOURCE_MISSING = 2;  // required and missing
inline constexpr int64_t LIMITS_SOURCE_REFUSED = 3;  // given and refused

// The given x-side outlet temperature (K) that the input preparation keeps, the marker when none
// was given: the calculation overwrites TTAROU, and the final results compare the two.
inline double& kept_xside_outlet_temperature(CheckMessageList& list) { return list.values(1, 0); }
inline double kept_xside_outlet_temperature(const CheckMessageList& list) { return list.values(1, 0); }

}  // namespace wymo
