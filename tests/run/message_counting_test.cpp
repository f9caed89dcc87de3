// Counted messages (count, reset modes, flush), calculation events and the category list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t count_of(const Core& c, int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }

std::string columns(const Core& c, int64_t entry, std::size_t first, std::size_t last) {
    return std::string(c.MESSAGE_STORE.text(entry).view().substr(first - 1, last - first + 1));
}


TEST_F(CoreTest, CountedThreeTimesIsRecordedOnceAndMarksTheResults) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(raise_message(c, 3502), 2);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    COUNT_MESSAGE(c, COUNT_FLUSH);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3502);
    EXPECT_EQ(c.MESSAGE_STORE.entry_type(1), 4);    // recorded with its action word 2: a warning
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1), 1);  // one recording, not three
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 5), 1);  // range 4 is column 5
    EXPECT_EQ(c.QCNTRL.JWARNQ, 1);
    EXPECT_EQ(count_of(c, 3502), 3);                 // the flush changes no count

    // A second flush records again: still one entry, counted twice.
    COUNT_MESSAGE(c, COUNT_FLUSH);
    EXPECT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1), 2);
}

TEST_F(CoreTest, FlushWithoutSuspectNumbersSetsJwarnq2) {
    COUNT_MESSAGE(c, 3519);
    COUNT_MESSAGE(c, 5004);
    COUNT_MESSAGE(c, 555);  // action 0: counted, never recorded
    COUNT_MESSAGE(c, COUNT_FLUSH);
    EXPECT_EQ(c.QCNTRL.JWARNQ, 2);
    ASSERT_EQ(c.MESSAGE_STORE.count, 2);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3519);  // ranges in order, numbers ascending
    EXPECT_EQ(c.MESSAGE_STORE.number(2), 5004);

    // The loads differing much, and a tube-side pressure that ran out and was replaced by a share
    // of the pass's entry pressure: the results rest on what the run put in.
    for (const int64_t N : {5003, 3507}) {
        auto other = make_core();
        COUNT_MESSAGE(*other, N);
        COUNT_MESSAGE(*other, COUNT_FLUSH);
        EXPECT_EQ(other->QCNTRL.JWARNQ, 1) << N;
    }
}

TEST_F(CoreTest, CountedActionOneNumberIsRecordedAsAnError) {
    COUNT_MESSAGE(c, 4005);  // action 1, counted directly
    COUNT_MESSAGE(c, COUNT_FLUSH);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.entry_type(1), 3);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 1);
}

TEST_F(CoreTest, NumbersOutsideEveryRangeEndAs6032) {
    COUNT_MESSAGE(c, 7000);
    COUNT_MESSAGE(c, 21);
    COUNT_MESSAGE(c, -7);  // a negative that is no mode
    EXPECT_EQ(c.OCCURRENCE_COUNTS.overflow, 3);
    COUNT_MESSAGE(c, COUNT_FLUSH);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 6032);
    EXPECT_EQ(c.MESSAGE_STORE.entry_type(1), 4);     // class 2
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 10), 1);  // range 9 is column 10
}

// Which counts each reset mode keeps. One occurrence of each number is counted, then the mode
// applied; every row names a number and whether its count survives.
TEST(CountMessage, ResetModesKeepTheirNumbers) {
    const int64_t numbers[] = {5, 560, 3025, 3502, 3519, 4010, 4501, 4531, 4515, 5001, 6001, 7000};
    struct Row { int64_t mode, JOPTNQ; std::vector<int64_t> kept; const char* why; };
    const std::vector<Row> rows = {
        {COUNT_RESET_ALL, 8, {}, "mode 0 clears everything, the overflow too"},
        {COUNT_RESET_TRIAL, 8, {5, 560, 3025}, "mode -3 keeps the input and geometry ranges"},
        {COUNT_RESET_CASE, 8, {5, 560, 3025, 3519, 4010, 4501, 4531, 4515},
         "mode -1 outside the search modes keeps the carried numbers"},
        {COUNT_RESET_CASE, 12, {5, 560, 3025, 4010}, "mode -1 in a design search keeps only 4010"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto owner = make_core();
        Core& c = *owner;
        c.QCNTRL.JOPTNQ = r.JOPTNQ;
        for (int64_t n : numbers) COUNT_MESSAGE(c, n);
        COUNT_MESSAGE(c, r.mode);
        for (int64_t n : numbers) {
            if (n == 7000) {
                EXPECT_EQ(c.OCCURRENCE_COUNTS.overflow, 0);
                continue;
            }
            const bool kept = std::find(r.kept.begin(), r.kept.end(), n) != r.kept.end();
            EXPECT_EQ(count_of(c, n), kept ? 1 : 0) << n;
        }
    }
}

TEST_F(CoreTest, UnarmedEventTableClearsAndDoesNotCount) {
    COUNT_CALC_EVENT(c, 5);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(5), 0);

    RESET_CALC_EVENTS(c);
    EXPECT_EQ(c.CALC_EVENT_TABLE.armed, 1);
    COUNT_CALC_EVENT(c, 5);
    STORE_EVENT_DETAILS(c, 2, 5, 1, 2, 3, 4, 1.5, 0, 0, 0, 1, 0, 0, 0);
    COUNT_CALC_EVENT(c, 61);  // outside 1-60: ignored
    STORE_EVENT_DETAILS(c, 2, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(5), 1);
    EXPECT_EQ(c.CALC_EVENT_TABLE.details(2, 5), 505);

    // Disarmed: the details clear but the counts stay; a count clears everything.
    c.CALC_EVENT_TABLE.armed = 0;
    STORE_EVENT_DETAILS(c, 2, 5, 1, 2, 3, 4, 1.5, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(5), 1);
    EXPECT_EQ(c.CALC_EVENT_TABLE.details(2, 5), 0);
    COUNT_CALC_EVENT(c, 5);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(5), 0);
}

TEST_F(CoreTest, EventsAreAppendedAs9500PlusEventEachTime) {
    RESET_CALC_EVENTS(c);
    COUNT_CALC_EVENT(c, 5);
    COUNT_CALC_EVENT(c, 5);
    STORE_EVENT_DETAILS(c, 2, 5, 7, 0, 0, 0, 0.25, 0, 0, 0, 1, 0, 0, 0);
    COUNT_CALC_EVENT(c, 35);
    STORE_EVENT_DETAILS(c, 2, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    COUNT_CALC_EVENT(c, 9);  // counted without details: its number still follows from the event

    RECORD_MESSAGE(c, 9500, 0, 0);
    const MessageStore& s = c.MESSAGE_STORE;
    ASSERT_EQ(s.count, 3);
    EXPECT_EQ(s.number(1), 9505);
    EXPECT_EQ(s.entry_type(1), 4);
    EXPECT_EQ(s.number(2), 9509);
    EXPECT_EQ(s.entry_type(2), 8);  // listed as 9, sent as 8
    EXPECT_EQ(s.number(3), 9535);
    EXPECT_EQ(s.entry_type(3), 8);
    EXPECT_EQ(columns(c, 1, 1, 17), " 0.250000000; 11;");  // input kind 1 is host code 11
    EXPECT_EQ(columns(c, 1, 69, 75), "     7;");
    EXPECT_EQ(columns(c, 1, 97, 165), std::string(69, ' '));
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1) + c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);

    RECORD_MESSAGE(c, 9500, 0, 0);  // no de-duplication
    EXPECT_EQ(s.count, 6);
    EXPECT_EQ(s.number(4), 9505);
}

TEST(MessageCategories, DistinctInOrderOfFirstStoredMessage) {
    MessageCategoryList list;
    list.fill(-1);
    FArray<int64_t, 5> numbers{4005, 3001, 4005, 8003, 4511};
    MAP_MESSAGE_CATEGORIES(5, numbers.flat(), list);
    EXPECT_EQ(list(1), 40);
    EXPECT_EQ(list(2), 6);
    EXPECT_EQ(list(3), 53);
    for (int64_t i = 4; i <= 50; ++i) EXPECT_EQ(list(i), 0) << i;

    FArray<int64_t, 2> unlisted{3002, 9505};
    MAP_MESSAGE_CATEGORIES(2, unlisted.flat(), list);
    for (int64_t i = 1; i <= 50; ++i) EXPECT_EQ(list(i), 0) << i;

    // A count beyond the numbers given reads no further than they go.
    MAP_MESSAGE_CATEGORIES(1000, numbers.flat(), list);
    EXPECT_EQ(list(3), 53);
}

TEST(MessageCategories, AtMostTenDistinctAreKept) {
    MessageCategoryList list{};
    for (int64_t k = 1; k <= 12; ++k) ADD_MESSAGE_CATEGORY(100 + k, list);
    ADD_MESSAGE_CATEGORY(101, list);
    EXPECT_EQ(list(10), 110);
    EXPECT_EQ(list(11), 0);
    EXPECT_EQ(list(1), 101);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
