// The check-message list: appends and their counting, a full list, clear, remove and the count
// queries, with the list's counters and the caller's record kept equal to what the list holds.
#include <gtest/gtest.h>

#include <vector>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/run/message_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// One finding for the item (record, field); values and kinds are not what these tests are about.
void add(Core& c, CHECK_COUNTERS& counters, int64_t severity, int64_t code, int64_t record = 109,
         int64_t field = 1) {
    ADD_CHECK_MESSAGE(c, {.severity = severity, .code = code, .record = record, .field = field, .values = {1.5},
                          .kinds = {12}}, counters);
}

void clear_to(Core& c, CHECK_COUNTERS& counters, int64_t keep, int64_t last = 0) {
    ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR, .record = keep, .field = last}, counters);
}

std::vector<int64_t> codes(const Core& c) {
    std::vector<int64_t> v;
    for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i) v.push_back(c.CHECK_MESSAGE_LIST.code(i));
    return v;
}

// The list's counters recounted from its entries.
void expect_counters_match_entries(const Core& c) {
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    int64_t errors = 0, warnings = 0, notes = 0;
    for (int64_t i = 1; i <= L.count; ++i) {
        errors += L.severity(i) == CHECK_ERROR;
        warnings += L.severity(i) == CHECK_WARNING;
        notes += L.severity(i) == CHECK_NOTE;
    }
    EXPECT_EQ(L.errors, errors);
    EXPECT_EQ(L.warnings, warnings);
    EXPECT_EQ(L.notes, notes);
}


TEST_F(CoreTest, AppendCountsBySeverity) {
    struct Row { int64_t severity, errors, warnings, last_result; int64_t list_e, list_w, list_n; const char* why; };
    const Row rows[] = {{CHECK_ERROR, 1, 0, 1, 1, 0, 0, "an error"},
                        {CHECK_WARNING, 0, 1, -1, 0, 1, 0, "a warning"},
                        {CHECK_NOTE, 0, 0, 0, 0, 0, 1, "a note counts only in the list"},
                        {4, 0, 0, 0, 0, 0, 0, "another severity is stored and counted nowhere"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto owner = std::make_unique<Core>();
        CHECK_COUNTERS counters{0, 99, 0};
        ADD_CHECK_MESSAGE(*owner, {.severity = r.severity, .code = 7, .record = 105, .field = 4, .case_index = 2,
                                   .label_slot = 58, .values = {1.5, 2.5, 3.5, 4.5}, .kinds = {12, 1, 2, 3}}, counters);
        const CheckMessageList& L = owner->CHECK_MESSAGE_LIST;
        ASSERT_EQ(L.count, 1);
        EXPECT_EQ(L.severity(1), r.severity);
        EXPECT_EQ(counters.errors, r.errors);
        EXPECT_EQ(counters.warnings, r.warnings);
        EXPECT_EQ(counters.last_result, r.last_result);
        EXPECT_EQ(L.errors, r.list_e);
        EXPECT_EQ(L.warnings, r.list_w);
        EXPECT_EQ(L.notes, r.list_n);
        EXPECT_EQ(L.code(1), 7);
        EXPECT_EQ(L.record(1), 105);
        EXPECT_EQ(L.field(1), 4);
        EXPECT_EQ(L.case_index(1), 2);
        EXPECT_EQ(L.label_slot(1), 58);
        EXPECT_DOUBLE_EQ(L.values(4, 1), 4.5);
        EXPECT_EQ(L.unit_kinds(1, 1), 12);
        EXPECT_EQ(L.unit_kinds(4, 1), 3);
    }
}

// The list keeps its first 500 findings: the 500th takes position 500, and later ones are counted
// in the caller's record without writing over any entry or raising the list's own counters.
TEST_F(CoreTest, FullListKeepsItsFirstEntriesAndCountsTheRest) {
    CHECK_COUNTERS counters;
    for (int64_t i = 1; i <= CHECK_LIST_CAPACITY; ++i) add(c, counters, CHECK_WARNING, 1, 109, 1 + i % 6);
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(L.count, 500);
    EXPECT_EQ(L.code(499), 1);
    EXPECT_EQ(L.code(500), 1);

    add(c, counters, CHECK_ERROR, 2, 204, 3);
    add(c, counters, CHECK_WARNING, 8, 204, 3);
    add(c, counters, CHECK_NOTE, 101, 0, 0);
    EXPECT_EQ(L.count, 500);
    EXPECT_EQ(L.code(499), 1);
    EXPECT_EQ(L.code(500), 1);
    EXPECT_EQ(L.record(500), 109);
    EXPECT_EQ(L.errors, 0);
    EXPECT_EQ(L.warnings, 500);
    EXPECT_EQ(L.notes, 0);
    EXPECT_EQ(counters.errors, 1);  // the dropped error still makes the input fatal
    EXPECT_EQ(counters.warnings, 501);

    // The queries and the list operations work on a full list as on any other.
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_CODE_QUERY, .code = 1}, counters);
    EXPECT_EQ(counters.last_result, 500);
    clear_to(c, counters, 499);
    add(c, counters, CHECK_ERROR, 2);
    EXPECT_EQ(L.code(500), 2);
    expect_counters_match_entries(c);
}

TEST_F(CoreTest, ClearKeepsTheFirstEntriesAndUncountsTheRest) {
    CHECK_COUNTERS counters;
    for (int64_t sev : {CHECK_NOTE, CHECK_ERROR, CHECK_WARNING, CHECK_ERROR, CHECK_WARNING}) add(c, counters, sev, 1);
    clear_to(c, counters, 3);
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    EXPECT_EQ(L.count, 3);
    EXPECT_EQ(counters.errors, 1);
    EXPECT_EQ(counters.warnings, 1);
    EXPECT_EQ(L.errors, 1);
    EXPECT_EQ(L.warnings, 1);
    EXPECT_EQ(L.notes, 1);
    EXPECT_EQ(L.code(4), 0);  // cleared entries read empty
    EXPECT_EQ(L.severity(5), 0);
    EXPECT_DOUBLE_EQ(L.values(1, 4), 0.0);

    // A last position below the count still takes every entry after the kept ones off.
    add(c, counters, CHECK_ERROR, 1);
    add(c, counters, CHECK_ERROR, 1);
    clear_to(c, counters, 2, 3);
    EXPECT_EQ(L.count, 2);
    EXPECT_EQ(counters.errors, 1);
    expect_counters_match_entries(c);

    // Keeping more than the list holds keeps it as it is.
    clear_to(c, counters, 10);
    EXPECT_EQ(L.count, 2);

    // Keeping none zeroes the list and the record; the value slot 0 belongs to no entry.
    c.CHECK_MESSAGE_LIST.values(1, 0) = 300.0;
    clear_to(c, counters, 0, CHECK_LIST_CAPACITY);
    EXPECT_EQ(L.count, 0);
    EXPECT_EQ(L.errors + L.warnings + L.notes, 0);
    EXPECT_EQ(counters.errors + counters.warnings + counters.last_result, 0);
    EXPECT_EQ(L.code(1), 0);
    EXPECT_DOUBLE_EQ(L.values(1, 0), 300.0);

    // A negative keep count keeps none, as 0 does.
    add(c, counters, CHECK_ERROR, 1);
    add(c, counters, CHECK_WARNING, 7);
    clear_to(c, counters, -1);
    EXPECT_EQ(L.count, 0);
    EXPECT_EQ(L.errors + L.warnings + L.notes, 0);
    EXPECT_EQ(counters.errors + counters.warnings + counters.last_result, 0);
    EXPECT_EQ(L.code(1), 0);
}

TEST_F(CoreTest, RemoveTakesOutARangeOfCodesAndClosesUp) {
    CHECK_COUNTERS counters;
    // Positions 1-6 carry codes 1, 103, 2, 104, 103, 105; the 103s are warnings, the 104 an error.
    add(c, counters, CHECK_WARNING, 1);
    add(c, counters, CHECK_WARNING, 103, 201);
    add(c, counters, CHECK_ERROR, 2);
    add(c, counters, CHECK_ERROR, 104, 202);
    add(c, counters, CHECK_WARNING, 103, 203);
    add(c, counters, CHECK_NOTE, 105);

    ADD_CHECK_MESSAGE(c, {.code = -103}, counters);  // 103 alone
    EXPECT_EQ(codes(c), (std::vector<int64_t>{1, 2, 104, 105}));
    EXPECT_EQ(counters.warnings, 1);
    expect_counters_match_entries(c);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(3), 202);  // moved down with its entry
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.code(5), 0);      // the vacated places are empty

    ADD_CHECK_MESSAGE(c, {.code = -104, .record = 3, .case_index = 1}, counters);  // 104-105 from position 3
    EXPECT_EQ(codes(c), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(counters.errors, 1);
    expect_counters_match_entries(c);

    ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_COUNT}, counters);
    EXPECT_EQ(counters.last_result, 2);  // the count
}

TEST_F(CoreTest, CountQueryOfACodeChangesNothing) {
    CHECK_COUNTERS counters;
    for (int64_t code : {7, 1, 7, 7}) add(c, counters, CHECK_WARNING, code);
    const CHECK_COUNTERS before = counters;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_CODE_QUERY, .code = 7}, counters);
    EXPECT_EQ(counters.last_result, 3);
    EXPECT_EQ(counters.warnings, before.warnings);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 4);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.warnings, 4);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
