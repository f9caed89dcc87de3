#include "core/driver/send_results.h"

#include <algorithm>

#include "core/core.h"
#include "core/results/result_callback.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/platform_blocks.h"
#include "data/message_entry_types.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// The entry types a host lists as errors.
bool error_type(int64_t entry_type) { return entry_type == 1 || entry_type == 3; }

// An error among the stored messages, or among the check findings not yet copied into the store.
bool error_listed(const Core& c) {
    const MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i)
        if (error_type(s.entry_type(i))) return true;
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (int64_t i = 1; i <= std::min(L.count, CHECK_LIST_CAPACITY); ++i)
        if (error_type(entry_type_of(L.code(i)))) return true;
    return false;
}

}  // namespace

void name_unexplained_stop(Core& c, int64_t run_status) {
    if (run_status != 1 || error_listed(c)) return;
    RECORD_MESSAGE(c, MSG_STOP_NOT_NAMED, 0, 1);
}

void send_stored_messages(Core& c) {
    MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= s.count; ++i)
        c.platform.monitor_coded_message(s.number(i), s.entry_type(i), s.text(i).view());
    s.host_sends += 1;
}

void SEND_RESULTS_TO_HOST(Core& c, int64_t run_status, const RunContext& context) {
    name_unexplained_stop(c, run_status);
    MessageStore& s = c.MESSAGE_STORE;
    MAP_MESSAGE_CATEGORIES(s.count, s.number.flat(), c.MESSAGE_CATEGORY_LIST);
    // A list that 559 copied on the way is in the store already: only what it gained since goes.
    copy_new_check_findings(c);
    send_stored_messages(c);
    if (context(1) == RUN_KIND_EXECUTE && c.platform.result_callback)
        c.platform.result_callback(&context(2), gather_result_areas(c));
}

}  // namespace wymo
