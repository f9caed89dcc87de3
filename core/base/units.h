#pragma once
// Numbered run files: a table from unit number to an open file, with the record semantics the
// core relies on.
//
// - Formatted sequential units hold text records, one a line, written with LF endings. A read
//   strips a trailing CR, so files written elsewhere with CRLF read like LF files. A write after
//   a rewind, a backspace or a read ends the file after the written record: what followed is
//   discarded, as sequential files behave in the system's record model.
// - Unformatted direct-access units hold fixed-length records of raw bytes numbered from 1; the
//   databanks store little-endian numbers in them (helpers at the end).
// - Every operation answers with a UnitStatus: Ok, EndOfFile, or an error. A unit number outside
//   the table, a unit that is not open, a failed open or a wrong kind of operation is an error
//   status, never an exception; a failed open leaves the unit closed.
//
// - A file written through the table whose text is not whole (a write, a flush or the close
//   failed: a full disk, a file-size limit) is recorded with the system's reason, once, and kept
//   on record after its close until the owner of the run takes the record: a cut-short run file
//   must never pass for a whole one. Nothing more is written to it once a write has failed.
//
// Files are closed (scratch files deleted) when the table is destroyed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

// iostat-like: 0 success, negative the end of the file, positive an error.
enum class UnitStatus : int {
    Ok = 0,
    EndOfFile = -1,
    BadUnitNumber = 1,        // outside FIRST_UNIT..LAST_UNIT
    NotOpen = 2,              // no file is connected to the unit
    FileNotFound = 3,         // status OLD on a missing file, or a read-only open of one
    FileExists = 4,           // status NEW on an existing file
    OpenFailed = 5,           // the system refused the open (folder missing or unwritable, a folder)
    BadAttributes = 6,        // contradictory or unsupported attributes, or no file name
    FileOpenOnOtherUnit = 7,  // one file is never connected to two units
    ReadOnlyUnit = 8,         // a write on a unit opened for reading only
    WriteOnlyUnit = 9,        // a read on a unit opened for writing only
    WrongAccess = 10,         // a record operation of sequential access on a direct unit, or back
    WrongForm = 11,           // a line operation on an unformatted unit, or back
    BadRecordNumber = 12,     // a direct-access record number below 1
    NoSuchRecord = 13,        // a direct-access read past the end of the file
    RecordTooLong = 14,       // more bytes than the record length
    IoError = 15,             // a read, write, seek or delete that the system refused
};

// The status as the integer an I/O status word holds.
constexpr int iostat(UnitStatus s) { return static_cast<int>(s); }
// A short description of the status for messages and test output.
const char* unit_status_text(UnitStatus s);

enum class UnitOpenStatus {
    Old,      // the file must exist
    New,      // the file must not exist; it is created
    Unknown,  // an existing file is opened, a missing one created
    Replace,  // created, or emptied when it exists
    Scratch,  // a temporary file, deleted on close (anonymous when no name is given)
};
enum class UnitAction { Read, Write, ReadWrite };
enum class UnitForm { Formatted, Unformatted };
enum class UnitAccess {
    Sequential,  // positioned at the first record
    Append,      // sequential, positioned after the last record
    Direct,      // fixed-length records by number; unformatted only
};
enum class UnitCloseStatus {
    Default,  // scratch files deleted, every other file kept
    Keep,
    Delete,
};

struct UnitOpenRequest {
    std::string_view name = {};  // path of the file, used as given (no trimming)
    UnitOpenStatus status = UnitOpenStatus::Unknown;
    UnitAction action = UnitAction::ReadWrite;
    UnitForm form = UnitForm::Formatted;
    UnitAccess access = UnitAccess::Sequential;
    int64_t record_length = 0;  // bytes; required (above 0) for direct access, else not used
};

struct UnitInquiry {
    UnitStatus status = UnitStatus::Ok;  // BadUnitNumber for a unit outside the table
    bool opened = false;
    std::string name;  // the name the unit was opened on; empty for an anonymous scratch file
};

struct NameInquiry {
    bool exists = false;
    bool opened = false;
    int64_t unit = 0;  // the unit the file is open on, 0 when it is not open
};

// A file that the table could not write in full, and the system's reason.
struct UnitWriteFailure {
    std::string name;  // as opened; "an unnamed scratch file" for one without a name
    std::string reason;
};

struct OpenUnit;  // one connected file; defined in units.cpp

class UnitTable {
public:
    static constexpr int64_t FIRST_UNIT = 1;
    static constexpr int64_t LAST_UNIT = 999;

    UnitTable();
    ~UnitTable();
    UnitTable(UnitTable&&) noexcept;
    UnitTable& operator=(UnitTable&&) noexcept;
    UnitTable(const UnitTable&) = delete;
    UnitTable& operator=(const UnitTable&) = delete;

    // Connects the unit to a file. A unit that is already open is closed first (with its default
    // disposition), so a failed open leaves it closed.
    UnitStatus open(int64_t unit, const UnitOpenRequest& request);
    UnitStatus close(int64_t unit, UnitCloseStatus disposition = UnitCloseStatus::Default);
    // Closes every open unit with its default disposition.
    void close_all();

    // Sequential units: before the first record.
    UnitStatus rewind(int64_t unit);
    // Sequential units: back by one record, so the record just read or written is read next.
    // At the first record nothing moves; after the end of the file was read, the unit is placed
    // back before that end (the next read meets it again, a write appends).
    UnitStatus backspace(int64_t unit);

    // Formatted sequential units. A whole record without its line ending.
    UnitStatus read_line(int64_t unit, std::string& record);
    // The record fills the buffer: a longer one is cut, a shorter one padded with blanks.
    UnitStatus read_line(int64_t unit, std::span<char> buffer);
    UnitStatus write_line(int64_t unit, std::string_view record);

    // Unformatted direct-access units. A read takes the first data.size() bytes of the record
    // (at most the record length) and needs them all in the file; a write of fewer bytes than
    // the record length fills the rest of the record with zero bytes.
    UnitStatus read_record(int64_t unit, int64_t record, std::span<std::byte> data);
    UnitStatus write_record(int64_t unit, int64_t record, std::span<const std::byte> data);

    // Lines and records written to any unit so far (a count, also of writes that failed).
    int64_t writes() const { return writes_; }

    UnitInquiry inquire(int64_t unit) const;
    NameInquiry inquire_name(std::string_view name) const;
    bool is_open(int64_t unit) const;

    // The system's reason of the last open that failed in the system (OpenFailed, IoError);
    // empty before any such failure.
    const std::string& last_open_failure() const { return last_open_failure_; }
    // The files not written in full since the record was last taken, in the order they failed;
    // a file the caller could not open for writing at all may be recorded here as well.
    const std::vector<UnitWriteFailure>& write_failures() const { return write_failures_; }
    void record_write_failure(std::string name, std::string reason);
    // Hands the record over and empties it.
    std::vector<UnitWriteFailure> take_write_failures();

private:
    static bool in_table(int64_t unit) { return unit >= FIRST_UNIT && unit <= LAST_UNIT; }
    std::unique_ptr<OpenUnit>& slot(int64_t unit) { return slots_[static_cast<std::size_t>(unit - FIRST_UNIT)]; }
    const std::unique_ptr<OpenUnit>& slot(int64_t unit) const {
        return slots_[static_cast<std::size_t>(unit - FIRST_UNIT)];
    }
    // The open unit, or the status that says why there is none.
    UnitStatus find(int64_t unit, OpenUnit*& out);
    // A failed system call on the unit's file: a unit that writes keeps the first failure on
    // record (see write_failures). IoError.
    UnitStatus io_failed(OpenUnit& u);
    // An open refused by the system: its reason kept for last_open_failure. OpenFailed.
    UnitStatus open_failed(int err);

    std::array<std::unique_ptr<OpenUnit>, LAST_UNIT - FIRST_UNIT + 1> slots_;
    std::vector<UnitWriteFailure> write_failures_;
    std::string last_open_failure_;
    int64_t writes_ = 0;
};

// Little-endian numbers in a direct-access record, at a byte offset from the record's start
// (0-based). An offset whose value does not fit in the record is a program error (CoreError).
void put_le_i16(std::span<std::byte> record, std::size_t offset, int16_t value);
void put_le_i32(std::span<std::byte> record, std::size_t offset, int32_t value);
void put_le_i64(std::span<std::byte> record, std::size_t offset, int64_t value);
void put_le_f32(std::span<std::byte> record, std::size_t offset, float value);
void put_le_f64(std::span<std::byte> record, std::size_t offset, double value);
int16_t get_le_i16(std::span<const std::byte> record, std::size_t offset);
int32_t get_le_i32(std::span<const std::byte> record, std::size_t offset);
int64_t get_le_i64(std::span<const std::byte> record, std::size_t offset);
float get_le_f32(std::span<const std::byte> record, std::size_t offset);
double get_le_f64(std::span<const std::byte> record, std::size_t offset);

}  // namespace wymo
