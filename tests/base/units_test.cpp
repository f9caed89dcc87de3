#include "core/base/units.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core_test.h"
#include "file_size_limit.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class UnitsTest : public CoreTest {
protected:
    TempFolder dir;

    UnitStatus open_text(int64_t unit, const std::string& name,
                         UnitOpenStatus status = UnitOpenStatus::Unknown,
                         UnitAccess access = UnitAccess::Sequential,
                         UnitAction action = UnitAction::ReadWrite) {
        return c.units.open(unit, {.name = dir.file(name), .status = status, .action = action, .access = access});
    }
    UnitStatus open_direct(int64_t unit, const std::string& name, UnitOpenStatus status, int64_t length,
                           UnitAction action = UnitAction::ReadWrite) {
        return c.units.open(unit, {.name = dir.file(name),
                                   .status = status,
                                   .action = action,
                                   .form = UnitForm::Unformatted,
                                   .access = UnitAccess::Direct,
                                   .record_length = length});
    }
    // Every record up to the end of the file, read into a buffer of the given length.
    std::vector<std::string> read_all(int64_t unit, std::size_t length) {
        std::vector<std::string> records;
        std::string buffer(length, '?');
        for (int n = 0; n < 100; ++n) {
            UnitStatus s = c.units.read_line(unit, std::span<char>(buffer));
            if (s != UnitStatus::Ok) {
                EXPECT_EQ(s, UnitStatus::EndOfFile);
                break;
            }
            records.push_back(buffer);
        }
        return records;
    }
};

using Records = std::vector<std::string>;

TEST_F(UnitsTest, ReadLineCutsPadsStripsCarriageReturnAndEndsDistinctly) {
    struct Row { std::string content; std::size_t length; Records expected; const char* why; };
    const Row rows[] = {
        {"abcdefghij\n", 5, {"abcde"}, "a longer record is cut"},
        {"abc\n", 6, {"abc   "}, "a shorter record is padded with blanks"},
        {"\n", 4, {"    "}, "an empty record is all blanks"},
        {"a\r\nbc\r\n", 3, {"a  ", "bc "}, "CRLF lines read like LF lines"},
        {"a\r\r\n", 3, {"a\r "}, "only the one CR of the line ending goes"},
        {"ab", 2, {"ab"}, "a last line without line ending is a record"},
        {"a\n\nb\n", 1, {"a", " ", "b"}, "an empty record between others"},
        {"", 4, {}, "an empty file is at its end at once"},
        {std::string(100, 'x') + "\n", 80, {std::string(80, 'x')}, "100 characters into 80"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        dir.write("in.txt", r.content);
        ASSERT_EQ(open_text(15, "in.txt", UnitOpenStatus::Old, UnitAccess::Sequential, UnitAction::Read),
                  UnitStatus::Ok);
        EXPECT_EQ(read_all(15, r.length), r.expected);
        std::string record = "kept";
        EXPECT_EQ(c.units.read_line(15, record), UnitStatus::EndOfFile) << "the end answers again";
        EXPECT_EQ(record, "kept") << "no record, so nothing is written";
        EXPECT_EQ(c.units.close(15), UnitStatus::Ok);
        EXPECT_EQ(dir.read("in.txt"), r.content) << "reading changes nothing";
    }
}

// A script of operations on one sequential unit: "r" reads a record (the end of the file reads
// as "#"), "R" rewinds, "B" backspaces, "w..." writes the rest of the text as a record.
TEST_F(UnitsTest, SequentialPositioningAndWritesEndingTheFile) {
    const std::string long_record(5000, 'x');  // longer than the backward scan's chunk
    struct Row {
        std::string content; UnitAccess access; std::vector<std::string> ops;
        std::string reads; std::string after; const char* why;
    };
    const Row rows[] = {
        {"1\n2\n3\n", UnitAccess::Sequential, {"w0"}, "", "0\n",
         "a write at the start of an existing file ends the file there"},
        {"1\n2\n3\n", UnitAccess::Sequential, {"r", "wx"}, "1", "1\nx\n",
         "a write after a partial read discards the rest"},
        {"", UnitAccess::Sequential, {"wa", "wb", "wc", "R", "wz"}, "", "z\n",
         "a write after a rewind ends the file"},
        {"", UnitAccess::Sequential, {"wa", "wb", "R", "r", "r", "r"}, "a|b|#", "a\nb\n",
         "records written read back after a rewind"},
        {"1\n2\n3\n", UnitAccess::Sequential, {"r", "r", "B", "r", "r"}, "1|2|2|3", "1\n2\n3\n",
         "backspace returns the record just read"},
        {"a\nb\nc\n", UnitAccess::Sequential, {"r", "r", "B", "B", "r"}, "a|b|a", "a\nb\nc\n",
         "two backspaces go back two records"},
        {"1\n2\n", UnitAccess::Sequential, {"B", "r"}, "1", "1\n2\n",
         "backspace at the first record stays there"},
        {"a\n\nb\n", UnitAccess::Sequential, {"r", "r", "B", "r", "r"}, "a|||b", "a\n\nb\n",
         "backspace over an empty record"},
        {"1\r\n2\r\n", UnitAccess::Sequential, {"r", "r", "B", "r"}, "1|2|2", "1\r\n2\r\n",
         "backspace in a CRLF file"},
        {"1\n2\n", UnitAccess::Sequential, {"r", "r", "r", "B", "r", "B", "wz"}, "1|2|#|#", "1\n2\nz\n",
         "after the end, backspace stands before it: the end is met again, a write appends"},
        {"1\n2\n3\n", UnitAccess::Sequential, {"r", "r", "B", "wy"}, "1|2", "1\ny\n",
         "a write after a backspace replaces the record and ends the file"},
        {"", UnitAccess::Sequential, {"wa", "wb", "B", "r", "r"}, "b|#", "a\nb\n",
         "backspace after a write returns the record written"},
        {"1\n2", UnitAccess::Sequential, {"r", "r", "w3"}, "1|2", "1\n2\n3\n",
         "a write after a last line without line ending starts a new line"},
        {"1\n2", UnitAccess::Sequential, {"r", "r", "B", "r"}, "1|2|2", "1\n2",
         "backspace over a last line without line ending"},
        {"1\n2\n", UnitAccess::Append, {"w3", "r", "R", "r"}, "#|1", "1\n2\n3\n",
         "append writes after the last record"},
        {"1", UnitAccess::Append, {"w2"}, "", "1\n2\n",
         "append to a file whose last line has no line ending"},
        {"a\n" + long_record + "\nb\n", UnitAccess::Sequential, {"r", "r", "B", "r", "r"},
         "a|" + long_record + "|" + long_record + "|b", "a\n" + long_record + "\nb\n",
         "backspace over a record longer than the scan chunk"},
        {long_record + "\n", UnitAccess::Sequential, {"r", "B", "r"}, long_record + "|" + long_record,
         long_record + "\n", "backspace to the start of the file over a long first record"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        dir.write("seq.txt", r.content);
        ASSERT_EQ(open_text(23, "seq.txt", UnitOpenStatus::Old, r.access), UnitStatus::Ok);
        std::vector<std::string> reads;
        for (const std::string& op : r.ops) {
            if (op == "r") {
                std::string record;
                UnitStatus s = c.units.read_line(23, record);
                ASSERT_TRUE(s == UnitStatus::Ok || s == UnitStatus::EndOfFile) << unit_status_text(s);
                reads.push_back(s == UnitStatus::EndOfFile ? "#" : record);
            } else if (op == "R") {
                ASSERT_EQ(c.units.rewind(23), UnitStatus::Ok);
            } else if (op == "B") {
                ASSERT_EQ(c.units.backspace(23), UnitStatus::Ok);
            } else {
                ASSERT_EQ(c.units.write_line(23, op.substr(1)), UnitStatus::Ok);
            }
        }
        std::string joined;
        for (std::size_t i = 0; i < reads.size(); ++i) joined += (i == 0 ? "" : "|") + reads[i];
        EXPECT_EQ(joined, r.reads);
        ASSERT_EQ(c.units.close(23), UnitStatus::Ok);
        EXPECT_EQ(dir.read("seq.txt"), r.after);
    }
}

TEST_F(UnitsTest, NewFilesAreWrittenWithLineFeedsOnly) {
    ASSERT_EQ(open_text(23, "out.txt", UnitOpenStatus::New), UnitStatus::Ok);
    EXPECT_EQ(c.units.write_line(23, " KOVEL"), UnitStatus::Ok);
    EXPECT_EQ(c.units.write_line(23, ""), UnitStatus::Ok);
    EXPECT_EQ(c.units.close(23), UnitStatus::Ok);
    EXPECT_EQ(dir.read("out.txt"), " KOVEL\n\n");
}

TEST_F(UnitsTest, ReplaceEmptiesAnExistingFile) {
    dir.write("old.txt", "1\n2\n");
    ASSERT_EQ(open_text(16, "old.txt", UnitOpenStatus::Replace), UnitStatus::Ok);
    std::string record;
    EXPECT_EQ(c.units.read_line(16, record), UnitStatus::EndOfFile);
    EXPECT_EQ(c.units.close(16), UnitStatus::Ok);
    EXPECT_EQ(dir.read("old.txt"), "");
}

// The numbers' bytes follow IEEE 754 binary32/binary64 and two's complement, least significant
// byte first: 1.0 is 0x3FF0000000000000, -2.5 is 0xC004000000000000, 1.5f is 0x3FC00000.
TEST_F(UnitsTest, DirectAccessRecordsRoundTripLittleEndian) {
    constexpr int64_t LENGTH = 24;
    ASSERT_EQ(open_direct(30, "bank.pda", UnitOpenStatus::New, LENGTH), UnitStatus::Ok);
    std::vector<std::byte> rec(LENGTH);
    put_le_i64(rec, 0, 0x0102030405060708);
    put_le_f64(rec, 8, 1.0);
    put_le_f64(rec, 16, -2.5);
    EXPECT_EQ(c.units.write_record(30, 2, rec), UnitStatus::Ok);
    std::vector<std::byte> short_rec(8);
    put_le_i32(short_rec, 0, 0x01020304);
    put_le_f32(short_rec, 4, 1.5f);
    EXPECT_EQ(c.units.write_record(30, 1, short_rec), UnitStatus::Ok) << "the rest of record 1 is zeros";
    std::vector<std::byte> back(LENGTH);
    EXPECT_EQ(c.units.read_record(30, 2, back), UnitStatus::Ok) << "a read right after writes";
    EXPECT_EQ(back, rec);
    ASSERT_EQ(c.units.close(30), UnitStatus::Ok);

    const std::string bytes = dir.read("bank.pda");
    const std::string expected = std::string("\x04\x03\x02\x01\x00\x00\xC0\x3F", 8) + std::string(16, '\0') +
                                 std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8) +
                                 std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) +
                                 std::string("\x00\x00\x00\x00\x00\x00\x04\xC0", 8);
    EXPECT_EQ(bytes, expected);

    ASSERT_EQ(open_direct(30, "bank.pda", UnitOpenStatus::Old, LENGTH, UnitAction::Read), UnitStatus::Ok);
    std::vector<std::byte> part(16);
    ASSERT_EQ(c.units.read_record(30, 2, part), UnitStatus::Ok) << "a read may take the record's start";
    EXPECT_EQ(get_le_i64(part, 0), 0x0102030405060708);
    EXPECT_EQ(get_le_f64(part, 8), 1.0);
    ASSERT_EQ(c.units.read_record(30, 1, part), UnitStatus::Ok);
    EXPECT_EQ(get_le_i32(part, 0), 0x01020304);
    EXPECT_EQ(get_le_f32(part, 4), 1.5f);
    EXPECT_EQ(get_le_i64(part, 8), 0);
    EXPECT_EQ(c.units.read_record(30, 3, part), UnitStatus::NoSuchRecord);
    EXPECT_EQ(c.units.read_record(30, 0, part), UnitStatus::BadRecordNumber);
    std::vector<std::byte> too_long(LENGTH + 1);
    EXPECT_EQ(c.units.read_record(30, 1, too_long), UnitStatus::RecordTooLong);
    EXPECT_EQ(c.units.write_record(30, 1, part), UnitStatus::ReadOnlyUnit);
}

TEST_F(UnitsTest, DirectAccessWriteBeyondTheEndFillsTheGapWithZeros) {
    ASSERT_EQ(open_direct(31, "gap.pda", UnitOpenStatus::Replace, 4), UnitStatus::Ok);
    std::vector<std::byte> rec(4);
    put_le_i32(rec, 0, -1);
    EXPECT_EQ(c.units.write_record(31, 3, rec), UnitStatus::Ok);
    std::vector<std::byte> back(4, std::byte{0x55});
    EXPECT_EQ(c.units.read_record(31, 2, back), UnitStatus::Ok);
    EXPECT_EQ(get_le_i32(back, 0), 0);
    EXPECT_EQ(c.units.read_record(31, 3, back), UnitStatus::Ok);
    EXPECT_EQ(get_le_i32(back, 0), -1);
    EXPECT_EQ(c.units.write_record(31, 0, rec), UnitStatus::BadRecordNumber);
    EXPECT_EQ(c.units.write_record(31, INT64_MAX, rec), UnitStatus::BadRecordNumber);
    EXPECT_EQ(c.units.read_record(31, INT64_MAX, back), UnitStatus::NoSuchRecord);
    EXPECT_EQ(c.units.close(31), UnitStatus::Ok);
    EXPECT_EQ(dir.read("gap.pda"), std::string(8, '\0') + std::string(4, '\xFF'));
}

TEST(LittleEndianHelpers, SmallIntegersAndOffsetsOutsideTheRecord) {
    std::vector<std::byte> rec(4);
    put_le_i16(rec, 2, -2);
    EXPECT_EQ(rec[2], std::byte{0xFE});
    EXPECT_EQ(rec[3], std::byte{0xFF});
    EXPECT_EQ(get_le_i16(rec, 2), -2);
    EXPECT_THROW(put_le_i32(rec, 1, 7), CoreError) << "would run one byte past the record";
    EXPECT_THROW(get_le_i64(rec, 0), CoreError);
    EXPECT_THROW(get_le_i16(rec, SIZE_MAX), CoreError) << "an offset that would wrap around";
}

TEST_F(UnitsTest, CloseKeepsOrDeletesAndScratchIsDeleted) {
    struct Row { UnitOpenStatus status; UnitCloseStatus how; UnitStatus result; bool kept; const char* why; };
    const Row rows[] = {
        {UnitOpenStatus::Unknown, UnitCloseStatus::Default, UnitStatus::Ok, true, "kept by default"},
        {UnitOpenStatus::Unknown, UnitCloseStatus::Keep, UnitStatus::Ok, true, "kept when asked"},
        {UnitOpenStatus::Unknown, UnitCloseStatus::Delete, UnitStatus::Ok, false, "deleted when asked"},
        {UnitOpenStatus::Scratch, UnitCloseStatus::Default, UnitStatus::Ok, false, "scratch deleted by default"},
        {UnitOpenStatus::Scratch, UnitCloseStatus::Delete, UnitStatus::Ok, false, "scratch deleted when asked"},
        {UnitOpenStatus::Scratch, UnitCloseStatus::Keep, UnitStatus::BadAttributes, false,
         "a scratch file is never kept, and the caller hears so"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ASSERT_EQ(open_text(12, "f.tmp", r.status), UnitStatus::Ok);
        EXPECT_EQ(c.units.write_line(12, "x"), UnitStatus::Ok);
        EXPECT_EQ(c.units.close(12, r.how), r.result);
        EXPECT_EQ(dir.exists("f.tmp"), r.kept);
        EXPECT_FALSE(c.units.is_open(12));
    }
}

TEST_F(UnitsTest, AnonymousScratchHoldsRecordsUntilClosed) {
    ASSERT_EQ(c.units.open(7, {.status = UnitOpenStatus::Scratch}), UnitStatus::Ok);
    EXPECT_EQ(c.units.write_line(7, "one"), UnitStatus::Ok);
    EXPECT_EQ(c.units.rewind(7), UnitStatus::Ok);
    std::string record;
    EXPECT_EQ(c.units.read_line(7, record), UnitStatus::Ok);
    EXPECT_EQ(record, "one");
    UnitInquiry q = c.units.inquire(7);
    EXPECT_TRUE(q.opened);
    EXPECT_EQ(q.name, "");
    EXPECT_EQ(c.units.close(7), UnitStatus::Ok);
}

TEST_F(UnitsTest, DestroyingTheCoreClosesFilesKeepsWrittenRecordsAndDeletesScratch) {
    ASSERT_EQ(open_text(23, "run.wye"), UnitStatus::Ok);
    ASSERT_EQ(c.units.write_line(23, "last words"), UnitStatus::Ok);
    ASSERT_EQ(open_text(24, "work.tmp", UnitOpenStatus::Scratch), UnitStatus::Ok);
    ASSERT_TRUE(dir.exists("work.tmp"));
    owner.reset();
    EXPECT_EQ(dir.read("run.wye"), "last words\n");
    EXPECT_FALSE(dir.exists("work.tmp"));
}

TEST_F(UnitsTest, InquireByUnitAndByName) {
    dir.write("deck.wyi", "x\n");
    ASSERT_EQ(open_text(15, "deck.wyi", UnitOpenStatus::Old), UnitStatus::Ok);

    UnitInquiry open = c.units.inquire(15);
    EXPECT_EQ(open.status, UnitStatus::Ok);
    EXPECT_TRUE(open.opened);
    EXPECT_EQ(open.name, dir.file("deck.wyi"));
    UnitInquiry closed = c.units.inquire(16);
    EXPECT_EQ(closed.status, UnitStatus::Ok);
    EXPECT_FALSE(closed.opened);
    EXPECT_EQ(c.units.inquire(0).status, UnitStatus::BadUnitNumber);
    EXPECT_EQ(c.units.inquire(1000).status, UnitStatus::BadUnitNumber);

    struct Row { std::string name; bool exists; bool opened; int64_t unit; const char* why; };
    dir.write("other.txt", "");
    const Row rows[] = {
        {dir.file("deck.wyi"), true, true, 15, "the name it was opened on"},
        {(dir.path() / "." / "deck.wyi").string(), true, true, 15, "another spelling of the same file"},
        {dir.file("other.txt"), true, false, 0, "an existing file that is not open"},
        {dir.file("none.txt"), false, false, 0, "no such file"},
        {"", false, false, 0, "no name"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        NameInquiry q = c.units.inquire_name(r.name);
        EXPECT_EQ(q.exists, r.exists);
        EXPECT_EQ(q.opened, r.opened);
        EXPECT_EQ(q.unit, r.unit);
    }
}

TEST_F(UnitsTest, FailedOpensGiveTheirStatusAndLeaveTheUnitClosed) {
    dir.write("there.txt", "keep me\n");
    std::filesystem::create_directory(dir.path() / "folder");
    struct Row { UnitOpenRequest request; int64_t unit; UnitStatus expected; const char* why; };
    const std::string there = dir.file("there.txt"), missing = dir.file("missing.txt");
    const std::string in_missing_folder = dir.file("no/such/folder/x.txt");
    const std::string under_a_file = dir.file("there.txt/x.txt"), folder = dir.file("folder");
    const Row rows[] = {
        {{.name = there}, 0, UnitStatus::BadUnitNumber, "unit 0 is outside the table"},
        {{.name = there}, 1000, UnitStatus::BadUnitNumber, "above the table"},
        {{.name = there}, -5, UnitStatus::BadUnitNumber, "negative unit"},
        {{.name = missing, .status = UnitOpenStatus::Old}, 14, UnitStatus::FileNotFound, "old file missing"},
        {{.name = missing, .action = UnitAction::Read}, 14, UnitStatus::FileNotFound,
         "reading only does not create the file"},
        {{.name = there, .status = UnitOpenStatus::New}, 14, UnitStatus::FileExists, "new file exists"},
        {{.name = in_missing_folder}, 14, UnitStatus::OpenFailed, "folder missing"},
        {{.name = in_missing_folder, .status = UnitOpenStatus::Old}, 14, UnitStatus::FileNotFound,
         "old file in a missing folder"},
        {{.name = under_a_file}, 14, UnitStatus::OpenFailed, "a file used as a folder"},
        {{.name = folder}, 14, UnitStatus::OpenFailed, "a folder opened for writing"},
        {{.name = folder, .status = UnitOpenStatus::Old, .action = UnitAction::Read}, 14,
         UnitStatus::OpenFailed, "a folder opened for reading"},
        {{.name = ""}, 14, UnitStatus::BadAttributes, "no name and not scratch"},
        {{.name = std::string_view("a\0b", 3)}, 14, UnitStatus::BadAttributes, "a name holding a NUL"},
        {{.name = missing, .status = UnitOpenStatus::New, .action = UnitAction::Read}, 14,
         UnitStatus::BadAttributes, "a new file for reading only"},
        {{.name = missing, .status = UnitOpenStatus::Scratch, .action = UnitAction::Read}, 14,
         UnitStatus::BadAttributes, "a scratch file for reading only"},
        {{.name = there, .form = UnitForm::Unformatted}, 14, UnitStatus::BadAttributes,
         "unformatted sequential records are not kept"},
        {{.name = there, .access = UnitAccess::Direct, .record_length = 8}, 14, UnitStatus::BadAttributes,
         "formatted direct access"},
        {{.name = there, .form = UnitForm::Unformatted, .access = UnitAccess::Direct}, 14,
         UnitStatus::BadAttributes, "direct access without a record length"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // An open connection on the unit is closed by any open, so a failed one leaves nothing.
        if (r.unit == 14) {
            ASSERT_EQ(open_text(14, "before.txt"), UnitStatus::Ok);
        }
        EXPECT_EQ(c.units.open(r.unit, r.request), r.expected);
        EXPECT_FALSE(c.units.is_open(r.unit));
        std::string record;
        EXPECT_EQ(c.units.read_line(r.unit, record),
                  r.unit == 14 ? UnitStatus::NotOpen : UnitStatus::BadUnitNumber);
    }
    EXPECT_EQ(dir.read("there.txt"), "keep me\n") << "no failed open touched the file";
    EXPECT_FALSE(dir.exists("missing.txt"));
    EXPECT_TRUE(dir.exists("before.txt")) << "the closed connections were kept";
}

TEST_F(UnitsTest, OneFileIsNeverOpenOnTwoUnits) {
    dir.write("deck.wyi", "deck\n");
    ASSERT_EQ(open_text(15, "deck.wyi", UnitOpenStatus::Old), UnitStatus::Ok);
    EXPECT_EQ(open_text(17, "deck.wyi"), UnitStatus::FileOpenOnOtherUnit);
    EXPECT_FALSE(c.units.is_open(17));
    EXPECT_EQ(c.units.open(17, {.name = (dir.path() / "." / "deck.wyi").string()}),
              UnitStatus::FileOpenOnOtherUnit);
    EXPECT_EQ(open_text(15, "deck.wyi", UnitOpenStatus::Old), UnitStatus::Ok) << "the same unit may reopen it";
    std::string record;
    EXPECT_EQ(c.units.read_line(15, record), UnitStatus::Ok);
    EXPECT_EQ(record, "deck");
}

TEST_F(UnitsTest, OperationsThatDoNotFitTheUnitGiveTheirStatus) {
    dir.write("text.txt", "a\n");
    ASSERT_EQ(open_text(1, "text.txt", UnitOpenStatus::Old, UnitAccess::Sequential, UnitAction::Read),
              UnitStatus::Ok);
    ASSERT_EQ(open_text(2, "log.txt", UnitOpenStatus::Unknown, UnitAccess::Sequential, UnitAction::Write),
              UnitStatus::Ok);
    ASSERT_EQ(open_direct(3, "bank.pda", UnitOpenStatus::New, 8), UnitStatus::Ok);
    std::string record;
    std::vector<std::byte> rec(8);
    struct Row { std::function<UnitStatus()> op; UnitStatus expected; const char* why; };
    const Row rows[] = {
        {[&] { return c.units.write_line(1, "x"); }, UnitStatus::ReadOnlyUnit, "write on a read-only unit"},
        {[&] { return c.units.read_line(2, record); }, UnitStatus::WriteOnlyUnit, "read on a write-only unit"},
        {[&] { return c.units.read_line(3, record); }, UnitStatus::WrongAccess, "line read on a direct unit"},
        {[&] { return c.units.write_line(3, "x"); }, UnitStatus::WrongAccess, "line write on a direct unit"},
        {[&] { return c.units.rewind(3); }, UnitStatus::WrongAccess, "rewind on a direct unit"},
        {[&] { return c.units.backspace(3); }, UnitStatus::WrongAccess, "backspace on a direct unit"},
        {[&] { return c.units.read_record(1, 1, rec); }, UnitStatus::WrongAccess, "record read on a text unit"},
        {[&] { return c.units.write_record(2, 1, rec); }, UnitStatus::WrongAccess, "record write on a text unit"},
        {[&] { return c.units.read_line(4, record); }, UnitStatus::NotOpen, "read on a unit not open"},
        {[&] { return c.units.write_line(4, "x"); }, UnitStatus::NotOpen, "write on a unit not open"},
        {[&] { return c.units.rewind(4); }, UnitStatus::NotOpen, "rewind on a unit not open"},
        {[&] { return c.units.backspace(4); }, UnitStatus::NotOpen, "backspace on a unit not open"},
        {[&] { return c.units.close(4); }, UnitStatus::NotOpen, "close on a unit not open"},
        {[&] { return c.units.read_record(4, 1, rec); }, UnitStatus::NotOpen, "record read, unit not open"},
        {[&] { return c.units.write_record(4, 1, rec); }, UnitStatus::NotOpen, "record write, unit not open"},
        {[&] { return c.units.read_line(0, record); }, UnitStatus::BadUnitNumber, "read on unit 0"},
        {[&] { return c.units.write_line(1000, "x"); }, UnitStatus::BadUnitNumber, "write on unit 1000"},
        {[&] { return c.units.rewind(-1); }, UnitStatus::BadUnitNumber, "rewind on unit -1"},
        {[&] { return c.units.backspace(INT64_MAX); }, UnitStatus::BadUnitNumber, "backspace, huge unit"},
        {[&] { return c.units.close(INT64_MIN); }, UnitStatus::BadUnitNumber, "close, most negative unit"},
        {[&] { return c.units.read_record(0, 1, rec); }, UnitStatus::BadUnitNumber, "record read on unit 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        UnitStatus s = r.op();
        EXPECT_EQ(s, r.expected) << unit_status_text(s);
        EXPECT_GT(iostat(s), 0) << "an error is a positive I/O status";
    }
    EXPECT_EQ(iostat(UnitStatus::EndOfFile), -1);
    EXPECT_EQ(c.units.read_line(1, record), UnitStatus::Ok) << "the failed write moved nothing";
    EXPECT_EQ(record, "a");
}

TEST_F(UnitsTest, ReopeningAUnitOnAnotherFileClosesTheFirst) {
    ASSERT_EQ(open_text(14, "monitor.wym"), UnitStatus::Ok);
    ASSERT_EQ(c.units.write_line(14, "trace"), UnitStatus::Ok);
    ASSERT_EQ(open_text(14, "other.txt"), UnitStatus::Ok);
    EXPECT_EQ(c.units.inquire(14).name, dir.file("other.txt"));
    EXPECT_EQ(dir.read("monitor.wym"), "trace\n") << "closed and kept, its records written";
    EXPECT_EQ(c.units.inquire_name(dir.file("monitor.wym")).opened, false);
}

TEST_F(UnitsTest, UnwritableFolderFailsTheOpenForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    std::filesystem::create_directory(dir.path() / "locked");
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    EXPECT_EQ(open_text(23, "locked/run.wye"), UnitStatus::OpenFailed);
    EXPECT_FALSE(c.units.is_open(23));
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_all);
}

// A file that cannot be written in full (a file-size limit stands in for a full disk): the write
// that meets the limit, or the close that flushes into it, fails; the file goes on record once,
// with the system's reason, and stays there after its close until taken; nothing more is written
// to it, so it is never patched up after a gap. A file written in full is not on record.
TEST_F(UnitsTest, AFileNotWrittenInFullIsRecordedWithTheSystemsReason) {
    const std::string line(99, 'x');  // 100 bytes a record with its line ending
    ASSERT_EQ(open_text(16, "report.wyl"), UnitStatus::Ok);
    ASSERT_EQ(open_text(17, "small.wyt"), UnitStatus::Ok);
    std::vector<UnitStatus> statuses;
    {
        const FileSizeLimit limit(1000);
        for (int i = 0; i < 200; ++i) statuses.push_back(c.units.write_line(16, line));
        EXPECT_EQ(c.units.write_line(17, "short"), UnitStatus::Ok);
        EXPECT_EQ(c.units.close(16), UnitStatus::IoError) << "the close knows the file is short";
        EXPECT_EQ(c.units.close(17), UnitStatus::Ok);
    }
    const auto first_failure = std::find(statuses.begin(), statuses.end(), UnitStatus::IoError);
    ASSERT_NE(first_failure, statuses.end()) << "a write met the limit";
    EXPECT_TRUE(std::all_of(first_failure, statuses.end(), [](UnitStatus s) { return s == UnitStatus::IoError; }))
        << "no write after the first failure";
    ASSERT_EQ(c.units.write_failures().size(), 1u);
    EXPECT_EQ(c.units.write_failures()[0].name, dir.file("report.wyl"));
    EXPECT_EQ(c.units.write_failures()[0].reason, std::strerror(EFBIG));
    EXPECT_LE(std::filesystem::file_size(dir.file("report.wyl")), 1000u);
    EXPECT_EQ(c.units.take_write_failures().size(), 1u);
    EXPECT_TRUE(c.units.write_failures().empty()) << "taken";

    // The limit met only by the flush at the close: the close reports it.
    ASSERT_EQ(open_text(16, "flushed.wyl"), UnitStatus::Ok);
    {
        const FileSizeLimit limit(150);
        EXPECT_EQ(c.units.write_line(16, line), UnitStatus::Ok);
        EXPECT_EQ(c.units.write_line(16, line), UnitStatus::Ok) << "still in the buffer";
        EXPECT_EQ(c.units.close(16), UnitStatus::IoError);
    }
    ASSERT_EQ(c.units.write_failures().size(), 1u);
    EXPECT_EQ(c.units.write_failures()[0].name, dir.file("flushed.wyl"));
}

TEST_F(UnitsTest, MovedTableKeepsItsFilesOpenAndTheOldOneHoldsNone) {
    ASSERT_EQ(open_text(24, "work.tmp", UnitOpenStatus::Scratch), UnitStatus::Ok);
    UnitTable moved(std::move(c.units));
    EXPECT_FALSE(c.units.is_open(24));
    EXPECT_TRUE(moved.is_open(24));
    EXPECT_TRUE(dir.exists("work.tmp")) << "moving deletes no scratch file";
    EXPECT_EQ(moved.write_line(24, "x"), UnitStatus::Ok);
    moved = UnitTable();
    EXPECT_FALSE(dir.exists("work.tmp")) << "replacing the table closes its units";
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
