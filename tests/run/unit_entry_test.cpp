#include "core/run/unit_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/base/units.h"
#include "core_test.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class UnitEntryTest : public CoreTest {
protected:
    TempFolder dir;
    int32_t unit = 42;
    char line[80];

    UnitEntryTest() { std::fill(std::begin(line), std::end(line), '?'); }
    std::string text() const { return std::string(line, sizeof line); }
    int64_t read() { return UNIT_READ_LINE(c, unit, line, sizeof line); }
};

TEST_F(UnitEntryTest, ReadLineFillsTheWholeBufferAndGivesItsLength) {
    dir.write("bank.txt", std::string(100, 'a') + "\n" + std::string(10, 'b') + "\n\n");
    ASSERT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("bank.txt")), -1);
    struct Row { int64_t result; std::string buffer; const char* why; };
    const Row rows[] = {
        {80, std::string(80, 'a'), "a 100-character record is cut to the buffer"},
        {80, std::string(10, 'b') + std::string(70, ' '), "a 10-character record is padded with 70 blanks"},
        {80, std::string(80, ' '), "an empty record gives 80 blanks"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(read(), r.result) << "the buffer's length, not the line's";
        EXPECT_EQ(text(), r.buffer);
    }
    EXPECT_EQ(read(), 0) << "end of file";
    EXPECT_EQ(text(), std::string(80, ' ')) << "the buffer keeps the last record";
    EXPECT_EQ(read(), 0) << "and again";
}

TEST_F(UnitEntryTest, ReadLineTakesTheCallersLength) {
    dir.write("bank.txt", "0123456789\r\n");
    ASSERT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("bank.txt")), -1);
    char card[72];
    EXPECT_EQ(UNIT_READ_LINE(c, unit, card, 72), 72);
    EXPECT_EQ(std::string(card, 72), "0123456789" + std::string(62, ' ')) << "the CR of a CRLF line goes";
}

TEST_F(UnitEntryTest, OpenUnknownCreatesAMissingFileAndOpensAnExistingOne) {
    EXPECT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("new.txt")), -1);
    EXPECT_TRUE(dir.exists("new.txt"));
    EXPECT_EQ(read(), 0) << "a new file is empty";
    UNIT_CLOSE(c, unit);
    EXPECT_TRUE(dir.exists("new.txt")) << "closed without status: kept";

    dir.write("old.txt", "first\n");
    EXPECT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("old.txt") + "        "), -1) << "trailing blanks do not count";
    EXPECT_EQ(read(), 80);
    EXPECT_EQ(text().substr(0, 6), "first ");
    EXPECT_EQ(dir.read("old.txt"), "first\n") << "opening and reading change nothing";
}

TEST_F(UnitEntryTest, OpenUnknownFailsOnANameThatCannotBeOpened) {
    std::filesystem::create_directory(dir.path() / "folder");
    struct Row { std::string name; int32_t unit; const char* why; };
    const Row rows[] = {
        {dir.file("no/such/folder/x.txt"), 42, "folder missing"},
        {dir.file("folder"), 42, "a folder"},
        {"        ", 42, "a blank name"},
        {dir.file("x.txt"), 0, "unit outside the table"},
        {dir.file("x.txt"), 5000, "unit outside the table"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(UNIT_OPEN_UNKNOWN(c, r.unit, r.name), 0);
        EXPECT_EQ(UNIT_READ_LINE(c, r.unit, line, sizeof line), 0) << "reads on the failed unit end at once";
    }
    EXPECT_FALSE(dir.exists("x.txt"));
}

TEST_F(UnitEntryTest, OpenUnknownReadsAFileThatMayNotBeWrittenForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    dir.write("bank.txt", "set\n");
    std::filesystem::permissions(dir.path() / "bank.txt", std::filesystem::perms::owner_read);
    ASSERT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("bank.txt")), -1);
    EXPECT_EQ(read(), 80);
    EXPECT_EQ(text().substr(0, 4), "set ");
}

// A reader that stops only at 0 must stop on every failure, not only at the end of the file.
TEST_F(UnitEntryTest, ReadFailuresAnswerZeroSoAReaderStops) {
    ASSERT_EQ(c.units.open(7, {.name = dir.file("bank.pda"),
                               .status = UnitOpenStatus::New,
                               .form = UnitForm::Unformatted,
                               .access = UnitAccess::Direct,
                               .record_length = 80}),
              UnitStatus::Ok);
    ASSERT_EQ(c.units.open(8, {.name = dir.file("out.txt"), .action = UnitAction::Write}), UnitStatus::Ok);
    struct Row { int32_t unit; char* buffer; int64_t length; const char* why; };
    const Row rows[] = {
        {9, line, 80, "unit not open"},   {-1, line, 80, "unit outside the table"},
        {7, line, 80, "a direct unit"},   {8, line, 80, "a unit opened for writing only"},
        {8, nullptr, 80, "no buffer"},    {8, line, -3, "a negative length"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        int reads = 0;
        while (UNIT_READ_LINE(c, r.unit, r.buffer, r.length) != 0 && reads < 5) ++reads;
        EXPECT_EQ(reads, 0);
    }
    EXPECT_EQ(text(), std::string(80, '?')) << "no failure wrote into the buffer";
}

TEST_F(UnitEntryTest, EmptyBufferReadsNothing) {
    dir.write("bank.txt", "one\ntwo\n");
    ASSERT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("bank.txt")), -1);
    EXPECT_EQ(UNIT_READ_LINE(c, unit, line, 0), 0);
    EXPECT_EQ(read(), 80);
    EXPECT_EQ(text().substr(0, 4), "one ") << "the empty read consumed no record";
}

TEST_F(UnitEntryTest, RewindAndBackspaceRepositionForTheNextRead) {
    dir.write("bank.txt", "one\ntwo\nthree\n");
    ASSERT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("bank.txt")), -1);
    read();
    read();
    UNIT_BACKSPACE(c, unit);
    EXPECT_EQ(read(), 80);
    EXPECT_EQ(text().substr(0, 4), "two ") << "the record just read comes again";
    while (read() != 0) {
    }
    UNIT_REWIND(c, unit);
    EXPECT_EQ(read(), 80);
    EXPECT_EQ(text().substr(0, 4), "one ") << "a search that met the end reads again from the start";
    EXPECT_EQ(dir.read("bank.txt"), "one\ntwo\nthree\n");
}

TEST_F(UnitEntryTest, CloseDeletesOnlyScratchFiles) {
    ASSERT_EQ(c.units.open(unit, {.name = dir.file("work.tmp"), .status = UnitOpenStatus::Scratch}),
              UnitStatus::Ok);
    UNIT_CLOSE(c, unit);
    EXPECT_FALSE(dir.exists("work.tmp"));
    EXPECT_FALSE(c.units.is_open(unit));
}

TEST_F(UnitEntryTest, CloseRewindAndBackspaceOnUnitsThatAreNotOpenChangeNothing) {
    dir.write("bank.txt", "one\n");
    ASSERT_EQ(UNIT_OPEN_UNKNOWN(c, unit, dir.file("bank.txt")), -1);
    for (int32_t other : {0, -7, 9, 1000}) {
        SCOPED_TRACE(other);
        UNIT_CLOSE(c, other);
        UNIT_REWIND(c, other);
        UNIT_BACKSPACE(c, other);
        EXPECT_FALSE(c.units.is_open(other));
    }
    EXPECT_EQ(read(), 80) << "the open unit is untouched";
    EXPECT_EQ(text().substr(0, 4), "one ");
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
