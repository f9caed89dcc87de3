#include "core/base/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/base/error.h"
#include "core/base/output_file.h"

namespace wymo {

namespace fs = std::filesystem;

// One connected file. The stdio stream gives buffered line reads; the descriptor under it serves
// the truncation that ends a sequential file and the backward scan of a backspace.
struct OpenUnit {
    std::FILE* file = nullptr;
    std::string name;  // as given to the open; empty for an anonymous scratch file
    fs::path path;
    UnitOpenStatus status = UnitOpenStatus::Unknown;
    UnitAction action = UnitAction::ReadWrite;
    UnitForm form = UnitForm::Formatted;
    UnitAccess access = UnitAccess::Sequential;
    int64_t record_length = 0;
    bool readable = true;  // the descriptor allows reads (a write-only open may fall back to O_WRONLY)

    enum class LastIo { None, Read, Write };
    LastIo last = LastIo::None;
    // The position may lie before the end of the file: the next sequential write ends it there.
    bool end_file_on_write = true;
    // The last read met the end of the file.
    bool past_end = false;
    // A write, flush or positioning that flushes failed: the file is not whole, and nothing more
    // is written to it.
    bool failed = false;

    OpenUnit() = default;
    OpenUnit(const OpenUnit&) = delete;
    OpenUnit& operator=(const OpenUnit&) = delete;
    ~OpenUnit() {
        if (file) std::fclose(file);
    }

    // stdio needs a positioning call between reading and writing on one stream.
    bool switch_to(LastIo next) {
        if (last != LastIo::None && last != next) {
            off_t pos = ftello(file);
            if (pos < 0 || fseeko(file, pos, SEEK_SET) != 0) return false;
        }
        last = next;
        return true;
    }
};

namespace {

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

// Ends the file at the current position before a sequential write, and starts a new line when
// the record before the position has no line ending (the last line of a file written elsewhere).
UnitStatus end_file_here(OpenUnit& u) {
    if (std::fflush(u.file) != 0) return UnitStatus::IoError;
    off_t pos = ftello(u.file);
    if (pos < 0) return UnitStatus::IoError;
    bool needs_newline = false;
    if (pos > 0 && u.readable) {
        char before = '\n';
        if (pread(fileno(u.file), &before, 1, pos - 1) != 1) return UnitStatus::IoError;
        needs_newline = before != '\n';
    }
    if (ftruncate(fileno(u.file), pos) != 0) return UnitStatus::IoError;
    if (fseeko(u.file, pos, SEEK_SET) != 0) return UnitStatus::IoError;
    u.last = OpenUnit::LastIo::None;
    if (needs_newline && std::fputc('\n', u.file) == EOF) return UnitStatus::IoError;
    u.end_file_on_write = false;
    return UnitStatus::Ok;
}

UnitStatus check_sequential_text(const OpenUnit& u) {
    if (u.access == UnitAccess::Direct) return UnitStatus::WrongAccess;
    if (u.form != UnitForm::Formatted) return UnitStatus::WrongForm;
    return UnitStatus::Ok;
}

// Byte offset of a direct-access record, or -1 when it does not fit a file offset.
int64_t record_offset(int64_t record, int64_t record_length) {
    if (record - 1 > std::numeric_limits<off_t>::max() / record_length) return -1;
    return (record - 1) * record_length;
}

}  // namespace

// How a file is named in the record of failures.
static std::string failure_name(const OpenUnit& u) { return u.name.empty() ? "an unnamed scratch file" : u.name; }

const char* unit_status_text(UnitStatus s) {
    switch (s) {
        case UnitStatus::Ok: return "done";
        case UnitStatus::EndOfFile: return "end of file";
        case UnitStatus::BadUnitNumber: return "unit number outside the unit table";
        case UnitStatus::NotOpen: return "unit not open";
        case UnitStatus::FileNotFound: return "file not found";
        case UnitStatus::FileExists: return "file already exists";
        case UnitStatus::OpenFailed: return "file cannot be opened";
        case UnitStatus::BadAttributes: return "contradictory or unsupported file attributes";
        case UnitStatus::FileOpenOnOtherUnit: return "file already open on another unit";
        case UnitStatus::ReadOnlyUnit: return "unit opened for reading only";
        case UnitStatus::WriteOnlyUnit: return "unit opened for writing only";
        case UnitStatus::WrongAccess: return "operation not allowed for the unit's access";
        case UnitStatus::WrongForm: return "operation not allowed for the unit's form";
        case UnitStatus::BadRecordNumber: return "record number below 1";
        case UnitStatus::NoSuchRecord: return "record not in the file";
        case UnitStatus::RecordTooLong: return "more data than the record length";
        case UnitStatus::IoError: return "input/output error";
    }
    return "unknown unit status";
}

UnitTable::UnitTable() = default;
UnitTable::~UnitTable() { close_all(); }
UnitTable::UnitTable(UnitTable&&) noexcept = default;
UnitTable& UnitTable::operator=(UnitTable&& other) noexcept {
    if (this != &other) {
        close_all();
        slots_ = std::move(other.slots_);
        writes_ = other.writes_;
    }
    return *this;
}

UnitStatus UnitTable::find(int64_t unit, OpenUnit*& out) {
    out = nullptr;
    if (!in_table(unit)) return UnitStatus::BadUnitNumber;
    out = slot(unit).get();
    return out ? UnitStatus::Ok : UnitStatus::NotOpen;
}

bool UnitTable::is_open(int64_t unit) const { return in_table(unit) && slot(unit) != nullptr; }

UnitStatus UnitTable::io_failed(OpenUnit& u) {
    const int err = errno;
    if (u.action != UnitAction::Read && !u.failed) {
        u.failed = true;
        record_write_failure(failure_name(u), err != 0 ? std::strerror(err) : "the system gave no reason");
    }
    return UnitStatus::IoError;
}

UnitStatus UnitTable::open_failed(int err) {
    last_open_failure_ = err != 0 ? std::strerror(err) : "the system gave no reason";
    return UnitStatus::OpenFailed;
}

void UnitTable::record_write_failure(std::string name, std::string reason) {
    for (const UnitWriteFailure& f : write_failures_)
        if (f.name == name) return;
    write_failures_.push_back({std::move(name), std::move(reason)});
}

std::vector<UnitWriteFailure> UnitTable::take_write_failures() {
    std::vector<UnitWriteFailure> taken;
    taken.swap(write_failures_);
    return taken;
}

UnitStatus UnitTable::open(int64_t unit, const UnitOpenRequest& request) {
    if (!in_table(unit)) return UnitStatus::BadUnitNumber;
    if (slot(unit)) close(unit);

    if (request.access == UnitAccess::Direct) {
        if (request.form != UnitForm::Unformatted || request.record_length <= 0) return UnitStatus::BadAttributes;
    } else if (request.form != UnitForm::Formatted) {
        return UnitStatus::BadAttributes;  // unformatted sequential records are not kept by any file
    }
    const bool creates = request.status == UnitOpenStatus::New || request.status == UnitOpenStatus::Replace ||
                         request.status == UnitOpenStatus::Scratch;
    if (request.action == UnitAction::Read && creates) return UnitStatus::BadAttributes;
    const bool anonymous = request.status == UnitOpenStatus::Scratch && request.name.empty();
    if (!anonymous && request.name.empty()) return UnitStatus::BadAttributes;
    if (request.name.find('\0') != std::string_view::npos) return UnitStatus::BadAttributes;

    auto u = std::make_unique<OpenUnit>();
    u->name = std::string(request.name);
    u->path = fs::path(u->name);
    u->status = request.status;
    u->action = request.action;
    u->form = request.form;
    u->access = request.access;
    u->record_length = request.access == UnitAccess::Direct ? request.record_length : 0;

    if (!anonymous) {
        for (const auto& other : slots_)
            if (other && !other->name.empty() && same_file(other->path, u->path))
                return UnitStatus::FileOpenOnOtherUnit;
    }

    if (anonymous) {
        u->file = std::tmpfile();
        if (!u->file) return open_failed(errno);
    } else {
        int flags = O_CLOEXEC;
        switch (request.status) {
            case UnitOpenStatus::Old: break;
            case UnitOpenStatus::New: flags |= O_CREAT | O_EXCL; break;
            case UnitOpenStatus::Unknown:
                if (request.action != UnitAction::Read) flags |= O_CREAT;
                break;
            case UnitOpenStatus::Replace:
            case UnitOpenStatus::Scratch: flags |= O_CREAT | O_TRUNC; break;
        }
        int fd = -1;
        if (request.action == UnitAction::Read) {
            // Opened without waiting, and refused below unless it is a regular file: a FIFO that
            // nobody writes would hold the run for ever, and a device may never end.
            fd = ::open(u->name.c_str(), flags | O_RDONLY | O_NONBLOCK | O_NOCTTY);
        } else {
            // A write-only unit still reads its own file to find record ends; fall back to
            // writing only when the file allows no more. A unit written never follows a symbolic
            // link in its last component: a link planted in a kept run folder would otherwise
            // redirect a run file onto any file the user may write.
            flags |= O_NOFOLLOW;
            fd = ::open(u->name.c_str(), flags | O_RDWR, 0666);
            if (fd < 0 && errno == EACCES && request.action == UnitAction::Write) {
                fd = ::open(u->name.c_str(), flags | O_WRONLY, 0666);
                u->readable = false;
            }
        }
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST) return UnitStatus::FileExists;
            if (err == ENOENT && !(flags & O_CREAT)) return UnitStatus::FileNotFound;
            return open_failed(err);
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
            ::close(fd);
            return open_failed(err);
        }
        if (request.action == UnitAction::Read) {
            if (auto problem = not_regular_problem(st.st_mode)) {
                ::close(fd);
                last_open_failure_ = *problem;
                return UnitStatus::OpenFailed;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
        const char* mode = request.action == UnitAction::Read ? "rb" : (u->readable ? "r+b" : "wb");
        u->file = fdopen(fd, mode);
        if (!u->file) {
            const int err = errno;
            ::close(fd);
            return open_failed(err);
        }
    }
    if (request.access == UnitAccess::Append && fseeko(u->file, 0, SEEK_END) != 0) return UnitStatus::IoError;
    slot(unit) = std::move(u);
    return UnitStatus::Ok;
}

UnitStatus UnitTable::close(int64_t unit, UnitCloseStatus disposition) {
    OpenUnit* found = nullptr;
    if (UnitStatus s = find(unit, found); s != UnitStatus::Ok) return s;
    std::unique_ptr<OpenUnit> u = std::move(slot(unit));

    UnitStatus result = UnitStatus::Ok;
    const bool scratch = u->status == UnitOpenStatus::Scratch;
    bool remove = disposition == UnitCloseStatus::Delete || (disposition == UnitCloseStatus::Default && scratch);
    if (scratch && disposition == UnitCloseStatus::Keep) {
        // A scratch file is never kept: it is deleted all the same, and the caller told so.
        remove = true;
        result = UnitStatus::BadAttributes;
    }
    // The close flushes what is still buffered: a failure there leaves the file short as well.
    if (std::fclose(u->file) != 0) result = io_failed(*u);
    if (u->failed) result = UnitStatus::IoError;
    u->file = nullptr;
    if (remove && !u->name.empty()) {
        std::error_code ec;
        fs::remove(u->path, ec);
        if (ec) result = UnitStatus::IoError;
    }
    return result;
}

void UnitTable::close_all() {
    for (int64_t unit = FIRST_UNIT; unit <= LAST_UNIT; ++unit)
        if (slot(unit)) close(unit);
}

UnitStatus UnitTable::rewind(int64_t unit) {
    OpenUnit* u = nullptr;
    if (UnitStatus s = find(unit, u); s != UnitStatus::Ok) return s;
    if (u->access == UnitAccess::Direct) return UnitStatus::WrongAccess;
    if (fseeko(u->file, 0, SEEK_SET) != 0) return io_failed(*u);
    std::clearerr(u->file);
    u->last = OpenUnit::LastIo::None;
    u->past_end = false;
    u->end_file_on_write = true;
    return UnitStatus::Ok;
}

UnitStatus UnitTable::backspace(int64_t unit) {
    OpenUnit* u = nullptr;
    if (UnitStatus s = find(unit, u); s != UnitStatus::Ok) return s;
    if (u->access == UnitAccess::Direct) return UnitStatus::WrongAccess;
    if (u->past_end) {
        u->past_end = false;
        return UnitStatus::Ok;
    }
    if (!u->readable) return UnitStatus::IoError;
    if (std::fflush(u->file) != 0) return io_failed(*u);
    off_t pos = ftello(u->file);
    if (pos < 0) return UnitStatus::IoError;
    if (pos == 0) return UnitStatus::Ok;

    // The record before the position ends at its line ending (or at the end of a file whose last
    // line has none); it starts after the line ending before that, or at the start of the file.
    const int fd = fileno(u->file);
    off_t end = pos;
    char c = 0;
    if (pread(fd, &c, 1, end - 1) != 1) return UnitStatus::IoError;
    if (c == '\n') --end;
    off_t start = 0;
    char chunk[4096];
    while (end > 0) {
        const off_t n = std::min<off_t>(end, static_cast<off_t>(sizeof chunk));
        const off_t from = end - n;
        if (pread(fd, chunk, static_cast<size_t>(n), from) != n) return UnitStatus::IoError;
        off_t i = n;
        while (i > 0 && chunk[i - 1] != '\n') --i;
        if (i > 0) {
            start = from + i;
            break;
        }
        end = from;
    }
    if (fseeko(u->file, start, SEEK_SET) != 0) return UnitStatus::IoError;
    u->last = OpenUnit::LastIo::None;
    u->end_file_on_write = true;
    return UnitStatus::Ok;
}

UnitStatus UnitTable::read_line(int64_t unit, std::string& record) {
    OpenUnit* u = nullptr;
    if (UnitStatus s = find(unit, u); s != UnitStatus::Ok) return s;
    if (UnitStatus s = check_sequential_text(*u); s != UnitStatus::Ok) return s;
    if (u->action == UnitAction::Write) return UnitStatus::WriteOnlyUnit;
    if (u->past_end) return UnitStatus::EndOfFile;
    if (!u->switch_to(OpenUnit::LastIo::Read)) return io_failed(*u);

    record.clear();
    bool any = false;
    int ch = EOF;
    while ((ch = getc_unlocked(u->file)) != EOF) {
        any = true;
        if (ch == '\n') break;
        record.push_back(static_cast<char>(ch));
    }
    if (ch == EOF) {
        const bool failed = std::ferror(u->file) != 0;
        std::clearerr(u->file);
        if (failed) return UnitStatus::IoError;
        if (!any) {
            u->past_end = true;
            return UnitStatus::EndOfFile;
        }
    }
    if (!record.empty() && record.back() == '\r') record.pop_back();
    u->end_file_on_write = true;
    return UnitStatus::Ok;
}

UnitStatus UnitTable::read_line(int64_t unit, std::span<char> buffer) {
    std::string record;
    UnitStatus s = read_line(unit, record);
    if (s != UnitStatus::Ok) return s;
    const std::size_t n = std::min(record.size(), buffer.size());
    std::copy_n(record.begin(), n, buffer.begin());
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end(), ' ');
    return UnitStatus::Ok;
}

UnitStatus UnitTable::write_line(int64_t unit, std::string_view record) {
    ++writes_;
    OpenUnit* u = nullptr;
    if (UnitStatus s = find(unit, u); s != UnitStatus::Ok) return s;
    if (UnitStatus s = check_sequential_text(*u); s != UnitStatus::Ok) return s;
    if (u->action == UnitAction::Read) return UnitStatus::ReadOnlyUnit;
    if (u->failed) return UnitStatus::IoError;
    if (!u->switch_to(OpenUnit::LastIo::Write)) return io_failed(*u);
    if (u->end_file_on_write) {
        if (UnitStatus s = end_file_here(*u); s != UnitStatus::Ok) return s == UnitStatus::IoError ? io_failed(*u) : s;
        u->last = OpenUnit::LastIo::Write;
    }
    u->past_end = false;
    if (std::fwrite(record.data(), 1, record.size(), u->file) != record.size() ||
        std::fputc('\n', u->file) == EOF)
        return io_failed(*u);
    return UnitStatus::Ok;
}

UnitStatus UnitTable::read_record(int64_t unit, int64_t record, std::span<std::byte> data) {
    OpenUnit* u = nullptr;
    if (UnitStatus s = find(unit, u); s != UnitStatus::Ok) return s;
    if (u->access != UnitAccess::Direct) return UnitStatus::WrongAccess;
    if (u->action == UnitAction::Write) return UnitStatus::WriteOnlyUnit;
    if (record < 1) return UnitStatus::BadRecordNumber;
    if (data.size() > static_cast<std::size_t>(u->record_length)) return UnitStatus::RecordTooLong;
    const int64_t offset = record_offset(record, u->record_length);
    if (offset < 0) return UnitStatus::NoSuchRecord;
    if (u->last == OpenUnit::LastIo::Write && std::fflush(u->file) != 0) return io_failed(*u);
    u->last = OpenUnit::LastIo::Read;
    if (fseeko(u->file, offset, SEEK_SET) != 0) return UnitStatus::IoError;
    if (std::fread(data.data(), 1, data.size(), u->file) != data.size()) {
        const bool failed = std::ferror(u->file) != 0;
        std::clearerr(u->file);
        return failed ? UnitStatus::IoError : UnitStatus::NoSuchRecord;
    }
    return UnitStatus::Ok;
}

UnitStatus UnitTable::write_record(int64_t unit, int64_t record, std::span<const std::byte> data) {
    ++writes_;
    OpenUnit* u = nullptr;
    if (UnitStatus s = find(unit, u); s != UnitStatus::Ok) return s;
    if (u->access != UnitAccess::Direct) return UnitStatus::WrongAccess;
    if (u->action == UnitAction::Read) return UnitStatus::ReadOnlyUnit;
    if (record < 1) return UnitStatus::BadRecordNumber;
    if (data.size() > static_cast<std::size_t>(u->record_length)) return UnitStatus::RecordTooLong;
    const int64_t offset = record_offset(record, u->record_length);
    if (offset < 0 || offset > std::numeric_limits<off_t>::max() - u->record_length)
        return UnitStatus::BadRecordNumber;
    if (u->failed) return UnitStatus::IoError;
    u->last = OpenUnit::LastIo::Write;
    if (fseeko(u->file, offset, SEEK_SET) != 0) return io_failed(*u);
    if (std::fwrite(data.data(), 1, data.size(), u->file) != data.size()) return io_failed(*u);
    const std::size_t rest = static_cast<std::size_t>(u->record_length) - data.size();
    if (rest > 0) {
        const std::vector<std::byte> zeros(rest);
        if (std::fwrite(zeros.data(), 1, rest, u->file) != rest) return io_failed(*u);
    }
    return UnitStatus::Ok;
}

UnitInquiry UnitTable::inquire(int64_t unit) const {
    UnitInquiry q;
    if (!in_table(unit)) {
        q.status = UnitStatus::BadUnitNumber;
        return q;
    }
    if (const auto& u = slot(unit)) {
        q.opened = true;
        q.name = u->name;
    }
    return q;
}

NameInquiry UnitTable::inquire_name(std::string_view name) const {
    NameInquiry q;
    if (name.empty() || name.find('\0') != std::string_view::npos) return q;
    const fs::path p{std::string(name)};
    std::error_code ec;
    q.exists = fs::exists(p, ec) && !ec;
    if (!q.exists) return q;
    for (int64_t unit = FIRST_UNIT; unit <= LAST_UNIT; ++unit) {
        const auto& u = slot(unit);
        if (u && !u->name.empty() && same_file(u->path, p)) {
            q.opened = true;
            q.unit = unit;
            break;
        }
    }
    return q;
}

namespace {

void check_room(std::size_t size, std::size_t offset, std::size_t width, const char* routine) {
    if (offset > size || size - offset < width)
        throw CoreError(routine, "offset " + std::to_string(offset) + " + " + std::to_string(width) +
                                     " bytes outside a record of " + std::to_string(size));
}

template <class Bits>
void put_bits(std::span<std::byte> record, std::size_t offset, Bits bits, const char* routine) {
    check_room(record.size(), offset, sizeof(Bits), routine);
    for (std::size_t i = 0; i < sizeof(Bits); ++i)
        record[offset + i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFFu);
}

template <class Bits>
Bits get_bits(std::span<const std::byte> record, std::size_t offset, const char* routine) {
    check_room(record.size(), offset, sizeof(Bits), routine);
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(Bits); ++i)
        bits = static_cast<Bits>(bits | (static_cast<Bits>(std::to_integer<unsigned>(record[offset + i])) << (8 * i)));
    return bits;
}

}  // namespace

void put_le_i16(std::span<std::byte> record, std::size_t offset, int16_t value) {
    put_bits(record, offset, static_cast<uint16_t>(value), "put_le_i16");
}
void put_le_i32(std::span<std::byte> record, std::size_t offset, int32_t value) {
    put_bits(record, offset, static_cast<uint32_t>(value), "put_le_i32");
}
void put_le_i64(std::span<std::byte> record, std::size_t offset, int64_t value) {
    put_bits(record, offset, static_cast<uint64_t>(value), "put_le_i64");
}
void put_le_f32(std::span<std::byte> record, std::size_t offset, float value) {
    put_bits(record, offset, std::bit_cast<uint32_t>(value), "put_le_f32");
}
void put_le_f64(std::span<std::byte> record, std::size_t offset, double value) {
    put_bits(record, offset, std::bit_cast<uint64_t>(value), "put_le_f64");
}
int16_t get_le_i16(std::span<const std::byte> record, std::size_t offset) {
    return static_cast<int16_t>(get_bits<uint16_t>(record, offset, "get_le_i16"));
}
int32_t get_le_i32(std::span<const std::byte> record, std::size_t offset) {
    return static_cast<int32_t>(get_bits<uint32_t>(record, offset, "get_le_i32"));
}
int64_t get_le_i64(std::span<const std::byte> record, std::size_t offset) {
    return static_cast<int64_t>(get_bits<uint64_t>(record, offset, "get_le_i64"));
}
float get_le_f32(std::span<const std::byte> record, std::size_t offset) {
    return std::bit_cast<float>(get_bits<uint32_t>(record, offset, "get_le_f32"));
}
double get_le_f64(std::span<const std::byte> record, std::size_t offset) {
    return std::bit_cast<double>(get_bits<uint64_t>(record, offset, "get_le_f64"));
}

}  // namespace wymo
