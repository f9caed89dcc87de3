#include "core/driver/send_results.h"

#include "core/core.h"
#include "core/results/result_callback.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/platform_blocks.h"

namespace wymo {

void send_stored_messages(Core& c) {
    MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= s.count; ++i)
        c.platform.monitor_coded_message(s.number(i), s.entry_type(i), s.text(i).view());
    s.host_sends += 1;
}

void SEND_RESULTS_TO_HOST(Core& c, int64_t /*run_status*/, const RunContext& context) {
    MessageStore& s = c.MESSAGE_STORE;
    MAP_MESSAGE_CATEGORIES(s.count, s.number.flat(), c.MESSAGE_CATEGORY_LIST);
    // A list that 559 copied on the way is in the store already: only what it gained since goes.
    copy_new_check_findings(c);
    send_stored_messages(c);
    if (context(1) == RUN_KIND_EXECUTE && c.platform.result_callback)
        c.platform.result_callback(&context(2), gather_result_areas(c));
}

}  // namespace wymo
