// Stream property data labels with the stream and component numbers written in.
#include <gtest/gtest.h>

#include "data/stream_data_labels.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Checks the labels of stream property records: the text with its numbers filled in, and the store
// of label texts addressed by slot. The stream number goes into characters 4 and 5,
// right-justified, so stream 3 keeps the point of "Str." and stream 12 overwrites it. Component
// numbers come from the record (403 is component 3) or, for record 350, from the position at six
// to a component: 9 = 6 + 3 is component 2, column 3.
TEST(StreamDataLabels, NumbersWrittenIntoTheLabel) {
    struct Row { int64_t stream, record, position; const char* label; const char* why; };
    const Row rows[] = {
        {3, 312, 1, "Str.3 Liq.density", "one-digit stream"},
        {12, 312, 7, "Str12 Liq.density", "two-digit stream, any point"},
        {12, 403, 1, "Str12 Comp.3 Liq.mol.frac", "component 3 of the liquid fractions"},
        {1, 415, 1, "Str.1 Comp15 Liq.mol.frac", "two-digit component"},
        {4, 350, 9, "Str.4 Comp.2 Crit.temp.", "position 9: component 2, column 3"},
        {2, 302, 1, "Str.2 Properties data", "header item"},
        {100, 312, 1, "Str** Liq.density", "a stream that does not fit its field"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // A new label for each row matters, because a record without a label keeps the text passed
        // in and would show the row before.
        FixedText<25> label;
        GET_STREAM_DATA_LABEL(r.stream, r.record, r.position, label);
        EXPECT_EQ(label, r.label);
    }
}

TEST(StreamDataLabels, NoLabelKeepsTheTextPassedWithTheStreamNumber) {
    FixedText<25> label("Previous label");
    // Record 306 has no label, yet the number is still written: 7 replaces the fifth character,
    // the i of "Previous".
    GET_STREAM_DATA_LABEL(7, 306, 1, label);
    EXPECT_EQ(label, "Prev7ous label");
}

// The store's slots follow the record order 302-305, 310-316, 318-319, 321-336, 341-346, six a
// record; the slot numbers below are counted by hand from that order.
TEST(StreamDataLabels, StoreSlotsAndTexts) {
    struct Row { int64_t record, slot; const char* first_text; const char* why; };
    // For example, 302-305 fill slots 1-24, so 310 starts at 25; seven records later 318 starts at
    // 67.
    const Row rows[] = {
        {302, 1, "Str. ? Property Set/StrNo", "store's own wording of item 1"},
        {303, 7, "Str.  Pressure for Props", "second header record"},
        {310, 25, "Str.  Heat load in Props", "first table record"},
        {318, 67, "Str.  NonNewtonian A", "317 has no slots"},
        {323, 91, "Str.  Quality", "store's shorter text"},
        {327, 115, "Str.  Liq.phase mol.weigh", "cut to 25 characters"},
        {336, 169, "", "blank label"},
        {346, 205, "Str.  2ndLq surf.tension", "last record"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(stream_data_label_slot(r.record), r.slot);
        EXPECT_EQ(stream_data_label_at(r.slot), r.first_text);
    }
    EXPECT_EQ(stream_data_label_at(2), "Str.  (No.components)");
    EXPECT_EQ(stream_data_label_at(210), "Str.  2ndLq surf.tension");
    // These records lie in the gaps and just outside the ends. Record 350 has no slot either,
    // although GET_STREAM_DATA_LABEL gives it a label.
    for (int64_t record : {301, 306, 317, 320, 337, 347, 350}) EXPECT_EQ(stream_data_label_slot(record), 0) << record;
    // Slot 210 is the last, 35 records of six.
    EXPECT_TRUE(stream_data_label_at(211).blank());
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
