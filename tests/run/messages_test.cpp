// Recording numbered messages: the entry text's fixed columns, one entry per number with every
// recording counted, entry types, the raise protocol, the bounded store and the check-list copy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

std::string text_of(const Core& c, int64_t entry) { return std::string(c.MESSAGE_STORE.text(entry).view()); }

// Columns first..last (1-based) of a text.
std::string columns(const std::string& t, std::size_t first, std::size_t last) {
    return t.substr(first - 1, last - first + 1);
}

// The 12-column field of a real written as the first parameter.
std::string real_field(double v) {
    const double r[4] = {v, 0, 0, 0};
    const int64_t u[4] = {0, 0, 0, 0}, i[4] = {0, 0, 0, 0};
    return columns(std::string(message_entry_text(r, u, i).view()), 1, 12);
}

// Three-line parser of "1, 3-4, 6-11" lists, so that the action words can be checked against
// the ranges as they are written down, independently of the {first, last, action} lines.
std::vector<int64_t> expand_list(const std::string& list) {
    std::vector<int64_t> out;
    if (list == "none") return out;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ',')) {
        const auto dash = item.find('-');
        const int64_t a = std::stoll(item.substr(0, dash));
        const int64_t b = dash == std::string::npos ? a : std::stoll(item.substr(dash + 1));
        for (int64_t n = a; n <= b; ++n) out.push_back(n);
    }
    return out;
}


// Real parameters 0.0125, 2.5, 101325.0, 123456789.0 with unit kinds 1, 0, 6, 0 and integers 3,
// -250000, 1234567, 0: the columns counted by hand from the entry-text layout (12-column reals,
// 3-column unit codes, 6-column integers, each followed by ';'). Unit kind 6 is host code 14.
TEST_F(CoreTest, WorkedExampleFillsTheFixedColumns) {
    const int64_t flag = raise_message(c, 3001,
                                       {{1, 0.0125, UK_SMALL_LENGTH}, {2, 2.5, UK_NONE},
                                        {3, 101325.0, UK_HEAT_DUTY}, {4, 123456789.0, UK_NONE}},
                                       {{1, 3}, {2, -250000}, {3, 1234567}, {4, 0}});
    EXPECT_EQ(flag, 1);  // 3001 records at once
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3001);
    const std::string expected =
        " 0.012500000;  1;    2.500000;  0;  101325.000; 14; 0.12346E+09;  0;"
        "     3;-99999;999999;     0;";
    ASSERT_EQ(expected.size(), 96u);
    const std::string t = text_of(c, 1);
    EXPECT_EQ(columns(t, 1, 96), expected);
    EXPECT_EQ(columns(t, 97, 165), std::string(69, ' '));
}

TEST(MessageEntryText, ValueFormsAndOverflow) {
    struct Row { double v; const char* field; const char* why; };
    const Row rows[] = {
        {1.0e7, "10000000.000", "1e7 itself keeps 3 decimals"},
        {1.0000001e7, " 0.10000E+08", "just above 1e7: exponent form"},
        {1.0, "    1.000000", "1 takes 6 decimals"},
        {0.9999999999, " 1.000000000", "below 1: 9 decimals, rounded up"},
        {0.0, " 0.000000000", "zero is below 1"},
        {9999.5, " 9999.500000", "below 1e4: 6 decimals"},
        {1.0e4, "   10000.000", "1e4: 3 decimals"},
        {-2.5e8, "-0.25000E+09", "negative exponent form fills 12 columns"},
        {9.99996e10, " 0.10000E+12", "rounding carries into the exponent"},
        {1.0e100, " 0.10000+101", "three-digit exponent drops the E"},
        {-1.0e7, "************", "13 characters in 3-decimal form: starred, not shifted"},
        {-9999.9999996, "************", "rounds to -10000.000000: starred"},
        {-0.9999999999, "-1.000000000", "negative below 1 still fits"},
        {std::nan(""), "         NaN", "unordered: 3-decimal form"},
        {std::numeric_limits<double>::infinity(), "    Infinity", "infinity in the exponent form's field"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(real_field(r.v), r.field);
    }
}

TEST(MessageEntryText, IntegersClipAndSemicolonsHold) {
    const double r[4] = {-1.0e7, 1.0e300, -9999.9999996, 0.5};
    const int64_t u[4] = {1, 14, 74, 0};
    const int64_t i[4] = {-100000, 1000000, -99999, 999999};
    const std::string t(message_entry_text(r, u, i).view());
    EXPECT_EQ(columns(t, 69, 96), "-99999;999999;-99999;999999;");
    for (std::size_t col : {13, 17, 30, 34, 47, 51, 64, 68, 75, 82, 89, 96}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(t[col - 1], ';');
    }
    EXPECT_EQ(columns(t, 48, 50), " 74");
}

TEST_F(CoreTest, UnitKindsWithoutAHostCodeGiveZero) {
    // Kinds 0, below 0, above 40 and the table's own zeros (5, 11, 21, 23, 31-33, 35, 36).
    for (int64_t kind : {0, -3, 41, 5, 11, 21, 23, 31, 32, 33, 35, 36}) {
        SCOPED_TRACE(kind);
        auto owner_k = make_core();
        Core& k = *owner_k;
        raise_message(k, 3001, {{1, 1.0, kind}});
        EXPECT_EQ(columns(text_of(k, 1), 14, 16), "  0");
    }
    raise_message(c, 3001, {{1, 300.0, UK_TEMPERATURE}});
    EXPECT_EQ(columns(text_of(c, 1), 14, 16), " 11");
}

TEST_F(CoreTest, SameNumberTwiceGivesOneEntryAndCountsTwo) {
    raise_message(c, 3001, {{1, 1.0, UK_NONE}});
    raise_message(c, 3001, {{1, 2.0, UK_NONE}});
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(columns(text_of(c, 1), 1, 12), "    1.000000");  // the first entry stands
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 2);  // errors, all ranges
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 4), 2);  // range 3 is column 4
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1), 0);
}

TEST_F(CoreTest, WarningCountsInTotalAndInItsRange) {
    RECORD_MESSAGE(c, 4026, 0, 2);                  // step heat-transfer range (5th), class 2
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1), 1);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 6), 1);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);
}

TEST(RecordMessage, EntryTypeByRangeClassAndTheType6List) {
    struct Row { int64_t N, klass, type; const char* why; };
    const Row rows[] = {
        {3538, 2, 6, "on the type-6 list, whatever the class"},
        {641, 1, 6, "type-6 list in the input range"},
        {645, 2, 6, "a deck reader's note, on the type-6 list"},
        {502, 2, 2, "input range, warning"},
        {502, 1, 1, "input range, error"},
        {5, 7, 1, "deck range, any class but 2 is an error"},
        {3001, 1, 3, "calculation range, error"},
        {3001, 2, 4, "calculation range, warning"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto k = make_core();
        RECORD_MESSAGE(*k, r.N, 0, r.klass);
        ASSERT_EQ(k->MESSAGE_STORE.count, 1);
        EXPECT_EQ(k->MESSAGE_STORE.entry_type(1), r.type);
    }
}

TEST_F(CoreTest, RaiseActsByTheActionWord) {
    // 0: not in use, the slots are written but nothing is recorded or counted.
    EXPECT_EQ(raise_message(c, 555, {{1, 5.0, UK_NONE}}), 0);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);
    COUNT_MESSAGE(c, COUNT_FLUSH);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);

    // 2: counted, not stored until the flush.
    EXPECT_EQ(raise_message(c, 560, {{1, 300.0, UK_TEMPERATURE}, {2, 301.0, UK_TEMPERATURE}}), 2);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(560)), 1);

    // 1: stored at once as an error.
    EXPECT_EQ(raise_message(c, 4005), 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 4005);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 1);

    // A stray number is counted with the overflow.
    EXPECT_EQ(raise_message(c, 7000), 2);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.overflow, 1);
}

TEST_F(CoreTest, RaiseFillsOnlyTheSlotsGiven) {
    raise_message(c, 3062, {{1, 1.5, UK_NONE}}, {{1, 7}}, MessageLayout{2, 3});
    raise_message(c, 3062, {{2, 2.5, UK_LENGTH}});
    const MessageTables& t = c.MESSAGE_TABLES;
    EXPECT_EQ(t.integer_parameters(message_slot(3062, 1)), 7);  // kept from the first raise
    EXPECT_EQ(t.real_parameters(message_slot(3062, 1)), 1.5);
    EXPECT_EQ(t.real_parameters(message_slot(3062, 2)), 2.5);
    EXPECT_EQ(t.unit_kinds(message_slot(3062, 2)), UK_LENGTH);
    EXPECT_EQ(t.action_words(message_slot(3062, 1)), 2);        // the action word is untouched
    EXPECT_EQ(t.action_words(message_slot(3062, 3)), 2);
    EXPECT_EQ(t.action_words(message_slot(3062, 4)), 3);
    EXPECT_THROW(raise_message(c, 3062, {{5, 1.0, UK_NONE}}), CoreError);
}

// A number the tables only count can still be raised as a stop: recorded at once, nothing
// counted for the flush, its slots filled like any raise.
TEST_F(CoreTest, RaiseAsStopRecordsACountedNumberAtOnce) {
    EXPECT_EQ(raise_message_as_stop(c, 619, {{1, 2.0, UK_LENGTH}, {2, -0.5, UK_LENGTH}}), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 619);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(619)), 0);
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(619, 2)), -0.5);
    EXPECT_EQ(c.MESSAGE_TABLES.action_words(message_slot(619, 1)), 2) << "the tables are not changed";
    EXPECT_THROW(raise_message_as_stop(c, 7000), CoreError);
}

TEST(KeepStopFlag, ACountedMessageNeverLowersAnEarlierStop) {
    EXPECT_EQ(keep_stop_flag(1, 2), 1);
    EXPECT_EQ(keep_stop_flag(1, 0), 1);
    EXPECT_EQ(keep_stop_flag(2, 1), 1);
    EXPECT_EQ(keep_stop_flag(0, 2), 2);
}

// The action word of every one of the 447 numbers, against the table of action words by range
// as it is written down (lists of numbers and spans).
TEST_F(CoreTest, ActionWordsOfAllNumbersMatchTheTableByRanges) {
    struct Row { int64_t first, last; const char* act1; const char* act2; const char* act0; };
    const Row rows[] = {
        {1, 20, "1, 3-4, 6-11, 17", "2, 5, 12-16, 18-20", "none"},
        {501, 660,
         "501, 503-510, 512-514, 516-517, 519, 521-525, 527-529, 534-549, 557, 559, 569-573, 575-579, "
         "582-583, 585-586, 588-591, 595-596, 607, 614, 617-618, 621-622, 625-637, 643-644, 648-652, 654-657, 660",
         "502, 511, 515, 518, 520, 526, 530-533, 550-554, 556, 558, 560-568, 574, 580-581, 584, 587, "
         "592-594, 597-606, 608-613, 615-616, 619-620, 623-624, 638-642, 645-647, 653, 658-659",
         "555"},
        {3001, 3080,
         "3001-3002, 3005-3020, 3022-3024, 3027-3028, 3031-3036, 3038, 3053-3054, 3060-3061, 3063, "
         "3066, 3068-3069, 3072, 3078",
         "3003-3004, 3021, 3025-3026, 3029-3030, 3037, 3039-3052, 3055-3059, 3062, 3064-3065, 3067, "
         "3070-3071, 3073-3077, 3079",
         "3080"},
        {3501, 3540, "3501, 3509-3518, 3520, 3523-3534, 3537, 3539",
         "3502-3508, 3519, 3521-3522, 3535-3536, 3538, 3540", "none"},
        {4001, 4035, "4005-4009, 4011-4016, 4019-4020, 4023-4025, 4028, 4035",
         "4001-4004, 4010, 4017-4018, 4021-4022, 4026-4027, 4029-4034", "none"},
        {4501, 4550, "4510-4511, 4516-4517, 4530, 4533",
         "4501-4509, 4512-4515, 4518-4524, 4526-4529, 4531-4532", "4525, 4534-4550"},
        {5001, 5020, "5009, 5018", "5001-5008, 5010-5014, 5019-5020", "5015-5017"},
        {5501, 5510, "none", "5501-5502", "5503-5510"},
        {6001, 6032, "6002-6005, 6008-6010", "6001, 6006-6007", "6011-6032"}};
    int64_t checked = 0;
    for (const Row& r : rows) {
        std::vector<int64_t> expected(r.last - r.first + 1, -1);
        const char* lists[3] = {r.act0, r.act1, r.act2};
        for (int64_t action = 0; action <= 2; ++action)
            for (int64_t n : expand_list(lists[action])) {
                ASSERT_EQ(expected[n - r.first], -1) << n << " listed twice";
                expected[n - r.first] = action;
            }
        for (int64_t n = r.first; n <= r.last; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(c.MESSAGE_TABLES.action_words(message_slot(n, 1)), expected[n - r.first]);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 447);
}

TEST_F(CoreTest, NumberOutsideTheRangesIsCountedInTheTotalsOnly) {
    RECORD_MESSAGE(c, 7000, 0, 1);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 1);
    int64_t in_ranges = 0;
    for (int64_t col = 2; col <= 10; ++col) in_ranges += c.QCNTRL.MESSAGE_COUNTERS(2, col);
    EXPECT_EQ(in_ranges, 0);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.entry_type(1), 3);
    EXPECT_TRUE(c.MESSAGE_STORE.text(1).blank());
}

// The store holds 1000 entries: the 1001st is dropped and counted, nothing is written past the
// store, and the recording is still counted.
TEST_F(CoreTest, FullStoreDropsFurtherEntriesVisibly) {
    for (int64_t n = 10001; n <= 11000; ++n) RECORD_MESSAGE(c, n, 0, 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1000);
    RECORD_MESSAGE(c, 3001, 0, 1);
    EXPECT_EQ(c.MESSAGE_STORE.count, 1000);
    EXPECT_EQ(c.MESSAGE_STORE.dropped_entries, 1);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 4), 1);
    RECORD_MESSAGE(c, 10500, 0, 1);  // already stored: not a loss
    EXPECT_EQ(c.MESSAGE_STORE.dropped_entries, 1);

    empty_message_store(c);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.MESSAGE_STORE.dropped_entries, 0);
    EXPECT_EQ(c.MESSAGE_STORE.number(1000), 0);
    EXPECT_TRUE(c.MESSAGE_STORE.text(1).blank());
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);
}

TEST_F(CoreTest, CandidateEntriesAreReplacedByTheNextCandidate) {
    RECORD_MESSAGE(c, 501, 0, 1);
    RECORD_MESSAGE(c, 502, 0, 2);
    c.MESSAGE_STORE.candidate_start = c.MESSAGE_STORE.count + 1;
    RECORD_MESSAGE(c, 3001, 0, 1);
    RECORD_MESSAGE(c, 3002, 0, 1);
    drop_candidate_entries(c);
    EXPECT_EQ(c.MESSAGE_STORE.count, 2);
    EXPECT_EQ(c.MESSAGE_STORE.number(3), 0);
    EXPECT_TRUE(c.MESSAGE_STORE.text(3).blank());
    RECORD_MESSAGE(c, 3001, 0, 1);  // the next candidate's own message is stored again
    EXPECT_EQ(c.MESSAGE_STORE.count, 3);
    EXPECT_EQ(c.MESSAGE_STORE.number(3), 3001);
}


// A small check list: one entry per label case.
struct CheckEntry { int64_t code, severity, record, field, case_index, label_slot; double v1; int64_t kind1; };

void fill_list(Core& c, const std::vector<CheckEntry>& entries) {
    CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (const CheckEntry& e : entries) {
        const int64_t i = ++L.count;
        L.code(i) = e.code;
        L.severity(i) = e.severity;
        L.record(i) = e.record;
        L.field(i) = e.field;
        L.case_index(i) = e.case_index;
        L.label_slot(i) = e.label_slot;
        L.values(1, i) = e.v1;
        L.unit_kinds(1, i) = e.kind1;
    }
}


TEST_F(CoreTest, CheckListIsCopiedAsNumbers8000PlusCode) {
    fill_list(c, {
        {2, 1, 105, 4, 0, 58, 95.0, 0},      // item 105.4: "Angle of outside flow"
        {101, 3, 0, 0, 0, 0, 0.02, 12},      // no item: no label, columns 125-150 blank
        {801, 1, 312, 3, 3, 0, 0.0, 0},      // property record: stream data label of stream 3
        {1, 2, 750, 7, 0, 0, 1.0, 1},        // field 7 stands for field 1: slot 510
        {7, 2, 635, 1, 0, 0, 0.0, 0},        // a record without labels: blank label, ';' kept
        {999, 2, 9999, 2, 0, 0, 0.0, 0},     // outside the label index: blank, no read past it
    });
    RECORD_MESSAGE(c, 8000, 0, 0);
    const MessageStore& s = c.MESSAGE_STORE;
    ASSERT_EQ(s.count, 6);
    struct Row { int64_t number, type; const char* label; };
    const Row rows[] = {{8002, 1, "Angle of outside flow    "},
                        {8101, 7, nullptr},
                        {8801, 1, "Str.3 Liq.density        "},
                        {8001, 2, "tubINS calculation type  "},
                        {8007, 2, "                         "},
                        {8999, 8, "                         "}};
    for (int64_t i = 1; i <= 6; ++i) {
        const Row& r = rows[i - 1];
        SCOPED_TRACE(r.number);
        EXPECT_EQ(s.number(i), r.number);
        EXPECT_EQ(s.entry_type(i), r.type);
        const std::string t = text_of(c, i);
        EXPECT_EQ(columns(t, 97, 124), columns(t, 69, 96));
        if (r.label) {
            EXPECT_EQ(columns(t, 125, 149), r.label);
            EXPECT_EQ(t[149], ';');
        } else {
            EXPECT_EQ(columns(t, 125, 150), std::string(26, ' '));
        }
        EXPECT_EQ(columns(t, 151, 165), std::string(15, ' '));
    }
    EXPECT_EQ(columns(text_of(c, 1), 69, 96), "   105;     4;     0;    58;");
    EXPECT_EQ(columns(text_of(c, 2), 1, 17), " 0.020000000;  1;");  // input kind 12 is host code 1
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 1) + c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);

    // Each copy appends again, without looking for earlier entries; 559 copies the same way.
    RECORD_MESSAGE(c, 559, 0, 1);
    EXPECT_EQ(s.count, 12);
    EXPECT_EQ(s.number(7), 8002);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 6);  // the list itself is not changed
}

TEST_F(CoreTest, EmptyCheckListCopiesNothing) {
    RECORD_MESSAGE(c, 8000, 0, 0);
    RECORD_MESSAGE(c, 559, 0, 1);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 0);
}

// The check list joins the store in the order the findings and the stored messages arose: a
// finding before every entry stored after it, so that a warning of the input check comes before
// the calculation error it led to. Of the findings of one time, those whose limits follow from a
// missing or refused item come after the others; a clear of the list takes its entries out of the
// account; the columns after the label carry a finding's limits source.
TEST_F(CoreTest, CheckFindingsJoinTheStoreInTheOrderTheyArose) {
    CHECK_COUNTERS counters;
    auto finding = [&](int64_t code, int64_t record, std::array<int64_t, 3> source = {}) {
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = code, .record = record, .field = 1,
                              .limits_source = source},
                          counters);
    };
    finding(2, 105, {109, 1, LIMITS_SOURCE_MISSING});  // a consequence, arising first
    finding(3, 109);                                   // the missing item itself
    finding(1, 103);
    RECORD_MESSAGE(c, 3523, 0, 1);  // the calculation fails after those three
    finding(1, 104);                // a finding of the calculation's time
    finding(9, 110);                // one that a clear takes back
    RECORD_MESSAGE(c, 4524, 0, 2);
    ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR, .record = 4}, counters);
    RECORD_MESSAGE(c, 4515, 0, 2);
    RECORD_MESSAGE(c, CHECK_LIST_NUMBER, 0, 0);

    const MessageStore& s = c.MESSAGE_STORE;
    const std::vector<int64_t> expected = {8003, 8001, 8002, 3523, 8001, 4524, 4515};
    ASSERT_EQ(s.count, static_cast<int64_t>(expected.size()));
    for (int64_t i = 1; i <= s.count; ++i) EXPECT_EQ(s.number(i), expected[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(columns(text_of(c, 2), 69, 74), "   103");
    EXPECT_EQ(columns(text_of(c, 3), 151, 165), "   109;  1; 2; ");
    EXPECT_EQ(columns(text_of(c, 1), 151, 165), std::string(15, ' '));
    EXPECT_EQ(columns(text_of(c, 5), 69, 74), "   104");

    // A second copy goes after everything the store holds, as a copy always did.
    RECORD_MESSAGE(c, CHECK_LIST_NUMBER_559, 0, 1);
    EXPECT_EQ(s.count, 11);
    EXPECT_EQ(s.number(8), 8003);
    EXPECT_EQ(s.number(11), 8002);  // the consequence last again
}

// A store that cannot take the whole list takes its first findings, as many as fit, and counts
// the rest as dropped; the entries it held stay.
TEST_F(CoreTest, AFullStoreTakesTheFirstFindingsInTheirPlaces) {
    CHECK_COUNTERS counters;
    for (int64_t n = 10001; n <= 10998; ++n) RECORD_MESSAGE(c, n, 0, 1);
    for (int64_t code : {1, 2, 3}) ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = code}, counters);
    RECORD_MESSAGE(c, CHECK_LIST_NUMBER, 0, 0);
    const MessageStore& s = c.MESSAGE_STORE;
    ASSERT_EQ(s.count, 1000);
    EXPECT_EQ(s.dropped_entries, 1);
    EXPECT_EQ(s.number(998), 10998);
    EXPECT_EQ(s.number(999), 8001);
    EXPECT_EQ(s.number(1000), 8002);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
