#include "core/properties/intake/bank_files.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/unit_entry.h"
#include "properties/report_units.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A stream bank: set 7 (British) with a line after an opening line whose number is too large,
// set 12 (metric) with a component opening line inside it, an indented line and one indented
// too far, and set 20 last. Opening lines: number from column 6, unit-set letter in column 10,
// name from column 12.
const char* const STREAM_BANK_TEXT =
    "* STREAM BANK OF THE TESTS\n"
    "301 S7   B FIRST SET\n"
    "302 1 0 2 3\n"
    "303 1.5 2.0\n"
    "301 S3E6   HUGE NUMBER\n"
    "304 7.0\n"
    "301 S12  M TWELVE\n"
    "303 12.0\n"
    "401 C12    A COMPONENT SET\n"
    "304 5.0\n"
    "  303 99.0\n"
    " 305 1 2 3\n"
    "301 S20    LAST SET\n"
    "303 20.0\n";

class BankSearch : public ReportUnitsTest {
protected:
    static constexpr int64_t BANK = 40;
    int64_t unit_set = -1;
    FixedText<PROPERTY_NAME_LENGTH> name{"UNTOUCHED"};

    void open_bank(const std::string& text) {
        folder.write("bank.tmp", text);
        ASSERT_EQ(c.units.open(BANK, {folder.file("bank.tmp"), UnitOpenStatus::Old, UnitAction::Read}), UnitStatus::Ok);
    }
    void search(int64_t kind, int64_t n, int64_t wanted) {
        c.PROPERTY_EXCHANGE_CONTROL.LINE_SET_KIND = kind == STREAM_BANK ? 0 : 1;
        FIND_BANK_SET(c, context, BANK, kind, n, wanted, unit_set, name, status);
    }
    // The record the unit reads next, put back.
    std::string next_record() {
        std::string line;
        EXPECT_EQ(c.units.read_line(BANK, line), UnitStatus::Ok);
        UNIT_BACKSPACE(c, static_cast<int32_t>(BANK));
        return line;
    }
    // Value `field` of line 302 + (row - 1) of stream data set s.
    double set_value(int64_t field, int64_t row, int64_t s) const { return c.PROPERTY_SET_RECORDS(field, row, s); }
};


// Sets searched in file order: each search stops at the opening line that ends its set, which the
// next search reads first. Only the found set's lines are stored, without its line 302; a "C"
// opening line and one numbered above 1,000,000 neither open nor end a set; a line indented by
// two columns is passed over, one indented by one is read.
TEST_F(BankSearch, ForwardSearchStoresTheSetsLines) {
    open_bank(STREAM_BANK_TEXT);
    search(STREAM_BANK, 1, 7);
    EXPECT_EQ(status.last_result, 0);
    EXPECT_EQ(unit_set, 2);
    EXPECT_EQ(name, "FIRST SET");
    EXPECT_EQ(set_value(1, 2, 1), 1.5);
    EXPECT_EQ(set_value(2, 2, 1), 2.0);
    EXPECT_EQ(set_value(1, 1, 1), MISSING_VALUE);  // line 302 is not handed on
    EXPECT_EQ(set_value(1, 3, 1), 7.0);            // after the passed-over opening line
    EXPECT_EQ(next_record(), "301 S12  M TWELVE");

    search(STREAM_BANK, 2, 12);
    EXPECT_EQ(status.last_result, 0);
    EXPECT_EQ(unit_set, 3);
    EXPECT_EQ(name, "TWELVE");
    EXPECT_EQ(set_value(1, 2, 2), 12.0);  // the line indented too far did not replace it
    EXPECT_EQ(set_value(1, 3, 2), 5.0);   // after the component opening line
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.SET_LINE305(3, 2), 3.0);
    EXPECT_EQ(set_value(1, 2, 1), 1.5);   // set 1 untouched
    EXPECT_EQ(next_record(), "301 S20    LAST SET");
}

TEST_F(BankSearch, EarlierSetAfterRewindAndLastSetAtEndOfFile) {
    open_bank(STREAM_BANK_TEXT);
    search(STREAM_BANK, 3, 20);
    EXPECT_EQ(status.last_result, 0);
    EXPECT_EQ(name, "LAST SET");
    EXPECT_EQ(unit_set, 1);
    EXPECT_EQ(set_value(1, 2, 3), 20.0);
    EXPECT_EQ(next_record(), "* STREAM BANK OF THE TESTS");  // ended at the end of the file, rewound

    search(STREAM_BANK, 2, 12);
    search(STREAM_BANK, 1, 7);  // lies before the position: found after the rewind
    EXPECT_EQ(status.last_result, 0);
    EXPECT_EQ(name, "FIRST SET");
    EXPECT_EQ(set_value(1, 2, 1), 1.5);
}

// A set that is not there: the whole file read twice, nothing written, the unit at its first
// record. A number above 1,000,000 is never a set.
TEST_F(BankSearch, MissingSet) {
    open_bank(STREAM_BANK_TEXT);
    search(STREAM_BANK, 1, 7);
    for (int64_t wanted : {99, 3000000}) {
        SCOPED_TRACE(wanted);
        unit_set = -1;
        name = "UNTOUCHED";
        search(STREAM_BANK, 4, wanted);
        EXPECT_EQ(status.last_result, 1);
        EXPECT_EQ(unit_set, -1);
        EXPECT_EQ(name, "UNTOUCHED");
        EXPECT_EQ(set_value(1, 2, 4), MISSING_VALUE);
        EXPECT_EQ(next_record(), "* STREAM BANK OF THE TESTS");
    }
    // The search after a failed one starts from the top again.
    search(STREAM_BANK, 2, 12);
    EXPECT_EQ(status.last_result, 0);
}

// A set number is taken by the nearest integer to its magnitude.
TEST_F(BankSearch, SetNumberForms) {
    for (const char* opening : {"301 S-12 B NEGATIVE", "301 S12.4   DECIMAL", " 301 S12   INDENTED"}) {
        SCOPED_TRACE(opening);
        c.units.close(BANK);
        open_bank(std::string(opening) + "\n303 4.5\n");
        c.PROPERTY_SET_RECORDS(1, 2, 1) = MISSING_VALUE;
        search(STREAM_BANK, 1, 12);
        EXPECT_EQ(status.last_result, 0);
        EXPECT_EQ(set_value(1, 2, 1), 4.5);
    }
}

// In the component bank an "S" opening line neither opens nor ends a set. Context word 7 is 1
// while the lines are stored (so the line storing's warnings go to the context's units rather
// than to the property log) and is restored afterwards.
TEST_F(BankSearch, ComponentBankAndTheContextDuringTheSearch) {
    open_bank(
        "401 C4     ETHANE\n"
        "403 30.07\n"
        "401 C5     METHANE\n"
        "402 1 2 3\n"
        "403 16.04 190.6\n"
        "301 S5     A STREAM SET\n"
        "404 1.0 2.0\n"
        "499 1.0\n"
        "401 C6     PROPANE\n"
        "403 44.1\n");
    context.unit_set = 2;
    search(COMPONENT_BANK, 2, 5);
    EXPECT_EQ(status.last_result, -1);  // found, with the warning of line 499
    EXPECT_EQ(name, "METHANE");
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 21, 2), 16.04);
    EXPECT_EQ(c.COMPONENT_LINE_STORE(2, 21, 2), 190.6);
    EXPECT_EQ(c.COMPONENT_LINE_STORE(2, 22, 2), 2.0);  // line 404 after the "S" line
    EXPECT_EQ(c.COMPONENT_LINE_STORE(1, 1, 2), MISSING_VALUE);
    EXPECT_EQ(context.unit_set, 2);
    EXPECT_EQ(count_containing(written(FIRST), "WARNING P2"), 1);
    EXPECT_EQ(next_record(), "401 C6     PROPANE");
}

// Without a unit there is no search, and the status stays as it was.
TEST_F(BankSearch, NoUnitNoSearch) {
    status.last_result = -2;
    FIND_BANK_SET(c, context, 0, STREAM_BANK, 1, 7, unit_set, name, status);
    EXPECT_EQ(status.last_result, -2);
    EXPECT_EQ(name, "UNTOUCHED");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
