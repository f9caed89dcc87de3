// The result send: categories, the check list into the store, every entry once to the host, and
// the engine's callback in an executed run only.
#include "core/driver/send_results.h"

#include <memory>
#include <string>
#include <vector>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/results/result_callback.h"
#include "core/run/message_blocks.h"
#include "core/run/message_store.h"
#include "core/run/platform_blocks.h"
#include "core_test.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class SendResultsTest : public CoreTest {
protected:
    std::vector<std::pair<int64_t, int64_t>> sent;  // number, type
    int callbacks = 0;
    RunContext context{};

    void SetUp() override {
        c.platform.monitor_coded_message = [this](int64_t n, int64_t t, std::string_view text) {
            EXPECT_EQ(text.size(), 165u);
            sent.emplace_back(n, t);
        };
        c.platform.result_callback = [this](const int64_t* words, const ResultCallbackArgs& args) {
            EXPECT_EQ(words, &context(2));
            EXPECT_NE(args.area[result_argument::FINAL_ARRAYS], nullptr);
            ++callbacks;
        };
    }
    void add_check_entry(int64_t code, int64_t severity) {
        CHECK_COUNTERS counters;
        ADD_CHECK_MESSAGE(c, {.severity = severity, .code = code, .record = 110, .field = 2, .case_index = 1,
                              .values = {0.5, 0.005, 0.1}, .kinds = {12, 12, 12}}, counters);
    }
};


TEST_F(SendResultsTest, NothingStoredNothingSent) {
    context(1) = 2;
    SEND_RESULTS_TO_HOST(c, 2, context);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SendResultsTest, StoredMessagesAndCheckFindingsReachTheHostOnceEach) {
    RECORD_MESSAGE(c, 3001, 0, 1);
    add_check_entry(2, 1);
    add_check_entry(1, 2);
    context(1) = 2;
    SEND_RESULTS_TO_HOST(c, 1, context);
    const std::vector<std::pair<int64_t, int64_t>> want{{3001, 3}, {8002, 1}, {8001, 2}};
    EXPECT_EQ(sent, want);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 2) << "the list itself stays";
    EXPECT_EQ(c.MESSAGE_STORE.host_sends, 1);
    EXPECT_EQ(callbacks, 0) << "no results from a check";
}

TEST_F(SendResultsTest, OnlyAnExecutedRunHandsItsResultsToTheEngine) {
    for (int64_t kind : {1, 2, 3, 4}) {
        context(1) = kind;
        SEND_RESULTS_TO_HOST(c, 1, context);
    }
    EXPECT_EQ(callbacks, 1);
}

// A fatal end never reaches the host without an error beside it: with no error stored or waiting
// in the check list, error 5506 is recorded and sent. A warning, stored or found by the check, is
// no error; a run that did not fail gets nothing.
TEST_F(SendResultsTest, AFatalEndAlwaysCarriesAnError) {
    struct Row {
        int64_t status;
        int64_t stored, stored_class;         // a message recorded (0 none), 1 error or 2 warning
        int64_t check_code, check_severity;   // a check finding (0 none)
        bool named;                           // 5506 recorded
        const char* why;
    };
    const Row rows[] = {
        {1, 0, 0, 0, 0, true, "nothing listed"},
        {1, 3001, 2, 0, 0, true, "a warning is no error"},
        {1, 0, 0, 1, 2, true, "a check warning is no error"},
        {1, 3001, 1, 0, 0, false, "the error that stopped it is stored"},
        {1, 0, 0, 2, 1, false, "the check's error waits in its list"},
        {2, 0, 0, 0, 0, false, "no fatal end"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto fresh = std::make_unique<Core>();
        Core& k = *fresh;
        if (r.stored != 0) RECORD_MESSAGE(k, r.stored, 0, r.stored_class);
        if (r.check_code != 0) {
            CHECK_COUNTERS counters;
            ADD_CHECK_MESSAGE(k, {.severity = r.check_severity, .code = r.check_code, .record = 110, .field = 2},
                              counters);
        }
        name_unexplained_stop(k, r.status);
        name_unexplained_stop(k, r.status);  // once only, however often asked
        int64_t named = 0;
        for (int64_t i = 1; i <= k.MESSAGE_STORE.count; ++i)
            if (k.MESSAGE_STORE.number(i) == MSG_STOP_NOT_NAMED) {
                ++named;
                EXPECT_EQ(k.MESSAGE_STORE.entry_type(i), 3) << "listed as an error";
            }
        EXPECT_EQ(named, r.named ? 1 : 0);
    }
    // The send names it on its own.
    context(1) = 3;
    SEND_RESULTS_TO_HOST(c, 1, context);
    const std::vector<std::pair<int64_t, int64_t>> want{{MSG_STOP_NOT_NAMED, 3}};
    EXPECT_EQ(sent, want);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
