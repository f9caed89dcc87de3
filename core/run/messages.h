#pragma once
// Numbered messages: the parameter slots of every number, the run's message store, recording a
// number into the store, and the one call by which a calculation routine raises a number.
//
// Raising, in every calculation routine, is one call:
//
//   // Given and recomputed outlet temperatures disagree: counted, the case goes on.
//   IERFTL = raise_message(c, MSG_XSIDE_OUTLET_RECOMPUTED,
//                          {{1, TTAROU_given, UK_TEMPERATURE}, {2, TTAROU, UK_TEMPERATURE}});
//
//   // With integer slots and the text layout words (field count, unit set) as well:
//   if (raise_message(c, MSG_IN_LINE_FIN_TIP_ABOVE_PITCH,
//                     {{1, DIFNTQ_k, UK_SMALL_LENGTH}, {2, XDTUPQ, UK_SMALL_LENGTH}},
//                     {{1, k}}, MessageLayout{5, c.QCNTRL.JUNOPQ}) == 1)
//       return 1;
//
// The message names (MSG_...) are those of data/message_names.h, which this header brings.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/run/message_blocks.h"
#include "core/run/message_store.h"
#include "data/message_names.h"
#include "data/message_units.h"

namespace wymo {

struct Core;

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

// Raises N as a stop whatever its action word: fills the slots given, records N at once as an
// error and returns 1. For the few conditions that always end the case although the tables
// would only count their number. A number outside the nine ranges is a CoreError.
int64_t raise_message_as_stop(Core& c,
                              int64_t N,
                              std::initializer_list<MessageReal> reals = {},
                              std::initializer_list<MessageInt> integers = {},
                              std::optional<MessageLayout> layout = std::nullopt);

// Fills the slots given and records N at once with the class given (2 a warning, any other value
// an error), whatever its action word. For the deck reader, whose format messages are recorded
// as each line is met, every one naming its line. A number outside the nine ranges is a
// CoreError.
void record_message_with(Core& c,
                         int64_t N,
                         int64_t klass,
                         std::initializer_list<MessageReal> reals = {},
                         std::initializer_list<MessageInt> integers = {});

// Records N at once, as record_message_with does, carrying a text in place of its values: for a
// message whose subject is a name no value slot holds (a file, a word of it). The text is `head`
// then `tail`; one too long for the entry keeps all of `head` it can and the end of `tail` (a file
// name's last part), "..." between. Only the first entry of N in the store is made: a later call
// adds nothing.
void record_message_with_text(Core& c, int64_t N, int64_t klass, std::string_view head, std::string_view tail);

// The status after a raise, for routines that raise several messages and test the flag at the
// end: a counted (2) or unused (0) message never lowers a 1 that an earlier raise set.
constexpr int64_t keep_stop_flag(int64_t IERFTL, int64_t raised) { return IERFTL == 1 ? 1 : raised; }

}  // namespace wymo
