// Item labels: look-ups by record and field, and reads that stay inside the tables.
#include <gtest/gtest.h>

#include "data/item_labels.h"

namespace wymo {
namespace WYMO_TEST_FILE {

TEST(ItemLabels, LabelsOfRecordAndField) {
    struct Row { int64_t record, field; const char* label; const char* why; };
    const Row rows[] = {
        {105, 4, "Angle of outside flow", "slot 58"},
        {750, 1, "tubINS calculation type", "shares slot 510 with 710.6"},
        {710, 6, "tubINS calculation type", "the sixth slot of 710"},
        {15, 1, "Condensation heat transfe", "cut at 25 characters"},
        {254, 2, "X-side  Ho parameter (1)", "inner blanks kept"},
        {13, 1, "", "a field without a label reads blank"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(item_label_at(item_label_index(r.record) + r.field - 1), r.label);
    }
}

TEST(ItemLabels, LookUpsOutsideTheTablesReadEmpty) {
    EXPECT_EQ(item_label_index(635), 0);  // a record without labels
    EXPECT_EQ(item_label_index(0), 0);
    EXPECT_EQ(item_label_index(-4), 0);
    EXPECT_EQ(item_label_index(751), 0);
    EXPECT_TRUE(item_label_at(0).blank());
    EXPECT_TRUE(item_label_at(516).blank());
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
