#include "core/run/messages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/base/error.h"
#include "core/core.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"

namespace wymo {

namespace {

void fill_slots(Core& c, int64_t N, std::initializer_list<MessageReal> reals,
                std::initializer_list<MessageInt> integers, std::optional<MessageLayout> layout) {
    MessageTables& t = c.MESSAGE_TABLES;
    auto slot_of = [N](int64_t s) {
        if (s < 1 || s > 4)
            throw CoreError("raise_message", "message " + std::to_string(N) + " has no slot " + std::to_string(s));
        return message_slot(N, s);
    };
    for (const MessageReal& r : reals) {
        const int64_t at = slot_of(r.slot);
        t.real_parameters(at) = r.value;
        t.unit_kinds(at) = r.unit_kind;
    }
    for (const MessageInt& i : integers) t.integer_parameters(slot_of(i.slot)) = i.value;
    if (layout) {
        t.action_words(message_slot(N, 3)) = layout->fields;
        t.action_words(message_slot(N, 4)) = layout->unit_set;
    }
}

}  // namespace

int64_t raise_message(Core& c,
                      int64_t N,
                      std::initializer_list<MessageReal> reals,
                      std::initializer_list<MessageInt> integers,
                      std::optional<MessageLayout> layout) {
    if (message_range_of(N) == 0) {
        COUNT_MESSAGE(c, N);  // a stray number: kept in the overflow count, stored as 6032
        return 2;
    }
    fill_slots(c, N, reals, integers, layout);
    const MessageTables& t = c.MESSAGE_TABLES;
    const int64_t flag = t.action_words(message_slot(N, 1));
    if (flag == 1)
        RECORD_MESSAGE(c, N, 0, flag);
    else if (flag == 2)
        COUNT_MESSAGE(c, N);
    return flag;
}

int64_t raise_message_as_stop(Core& c,
                              int64_t N,
                              std::initializer_list<MessageReal> reals,
                              std::initializer_list<MessageInt> integers,
                              std::optional<MessageLayout> layout) {
    if (message_range_of(N) == 0) throw CoreError("raise_message_as_stop", "message " + std::to_string(N) + " has no slots");
    fill_slots(c, N, reals, integers, layout);
    RECORD_MESSAGE(c, N, 0, 1);
    return 1;
}

void record_message_with(Core& c,
                         int64_t N,
                         int64_t klass,
                         std::initializer_list<MessageReal> reals,
                         std::initializer_list<MessageInt> integers) {
    if (message_range_of(N) == 0) throw CoreError("record_message_with", "message " + std::to_string(N) + " has no slots");
    fill_slots(c, N, reals, integers, std::nullopt);
    RECORD_MESSAGE(c, N, 0, klass);
}

void record_message_with_text(Core& c, int64_t N, int64_t klass, std::string_view head, std::string_view tail) {
    MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i)
        if (s.number(i) == N) return;
    const int64_t before = s.count;
    record_message_with(c, N, klass);
    if (s.count != before + 1 || s.count > MESSAGE_STORE_CAPACITY) return;
    const std::size_t room = static_cast<std::size_t>(MESSAGE_TEXT_LENGTH);
    std::string text = std::string(head) + std::string(tail);
    if (text.size() > room)
        text = head.size() + 3 < room ? std::string(head) + "..." + std::string(tail.substr(tail.size() - (room - head.size() - 3)))
                                      : std::string(head.substr(0, room));
    s.text(s.count) = text;
}

}  // namespace wymo
