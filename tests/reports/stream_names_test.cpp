// The stream identifications of the final results sheets: the data-set names, the kinds of air,
// and their centring in 20 characters.
#include "core/reports/stream_names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(StreamNames, CentredInTwentyCharacters) {
    struct Row {
        std::string in, out;
    };
    const Row rows[] = {
        {"ABC", blanks(8) + "ABC" + blanks(9)},                 // 17 blanks: 8 left, the odd one right
        {"DRY AIR", blanks(6) + "DRY AIR" + blanks(7)},
        {"HUMID AIR", blanks(5) + "HUMID AIR" + blanks(6)},
        {"", blanks(20)},                                       // blank stays blank
        {"COOLING WATER 20 CHR", "COOLING WATER 20 CHR"},       // full: no room to move
        {"NINETEEN CHARACTERS", "NINETEEN CHARACTERS "},        // one blank: it stays on the right
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(std::string(centred_stream_name(StreamName(r.in)).view()), r.out);
    }
}

TEST_F(CoreTest, StreamNameIsTheFirstDataSetsName) {
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(1) = 3;
    c.PROPERTY_NAME_STORE.SET_SHORT_NAME(3) = "COOLING WATER";
    c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1) = "SOMETHING ELSE";
    StreamName name = "OLD TEXT";
    EXPECT_EQ(GET_STREAM_NAME(c, name, 1).trimmed(), "COOLING WATER");
    EXPECT_EQ(name.trimmed(), "COOLING WATER");
    // A stream without data sets, or no stream at all: blank.
    EXPECT_TRUE(GET_STREAM_NAME(c, name, 2).blank());
    EXPECT_TRUE(GET_STREAM_NAME(c, name, 0).blank());
}

TEST_F(CoreTest, StreamIdentificationCellsByXSideKind) {
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(1) = 1;
    c.STREAM_SET_INDEX.STREAM_FIRST_SET(2) = 2;
    c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1) = "ABC";
    c.PROPERTY_NAME_STORE.SET_SHORT_NAME(2) = "FLUE GAS";
    auto& cells = c.REPORT_HEADING_TEXTS.stream_identifications;
    cells(1) = std::string(20, 'x') + "KEPT PAST COLUMN 20";
    struct Row {
        int64_t JPHARQ;
        std::string x_side;
    };
    const Row rows[] = {
        {1, blanks(6) + "DRY AIR" + blanks(7)},
        {2, blanks(5) + "HUMID AIR" + blanks(6)},
        {3, blanks(6) + "FLUE GAS" + blanks(6)},
        {7, blanks(6) + "FLUE GAS" + blanks(6)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.JPHARQ);
        c.QCNTRL.JPHARQ = r.JPHARQ;
        set_stream_identifications(c);
        EXPECT_EQ(std::string(cells(1).view()), blanks(8) + "ABC" + blanks(9) + "KEPT PAST COLUMN 20" + blanks(1));
        EXPECT_EQ(std::string(cells(2).view().substr(0, 20)), r.x_side);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
