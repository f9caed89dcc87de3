// Stream property data labels with the stream and component numbers written in.
#include <gtest/gtest.h>

#include "core/properties/stream_data_labels.h"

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
        FixedText<25> label;
        GET_STREAM_DATA_LABEL(r.stream, r.record, r.position, label);
        EXPECT_EQ(label, r.label);
    }
}

TEST(StreamDataLabels, NoLabelKeepsTheTextPassedWithTheStreamNumber) {
    FixedText<25> label("Previous label");
    GET_STREAM_DATA_LABEL(7, 306, 1, label);
    EXPECT_EQ(label, "Prev7ous label");
}
