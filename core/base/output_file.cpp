#include "core/base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <string_view>

#include "core/base/sudden_end.h"

namespace wymo {

namespace {

// A test's hook at the moment before the rename (nothing in the programs).
std::atomic<ReplaceMomentHook> replace_moment_hook{nullptr};

}  // namespace

void set_replace_moment_hook(ReplaceMomentHook hook) { replace_moment_hook.store(hook); }

void name_left_behind_on_stderr(const std::string& path, const std::string& reason) {
    std::cerr << "wymo: could not remove " << path << ": " << reason << "; it may be removed while no command runs\n";
}

std::optional<std::string> not_regular_problem(unsigned mode) {
    if (S_ISLNK(mode)) return std::string("it is a symbolic link, not a regular file");
    if (S_ISDIR(mode)) return std::string("it is a folder, not a regular file");
    if (S_ISFIFO(mode)) return std::string("it is a FIFO, not a regular file");
    if (S_ISSOCK(mode)) return std::string("it is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return std::string("it is a device, not a regular file");
    if (!S_ISREG(mode)) return std::string("it is not a regular file");
    return std::nullopt;
}

std::optional<std::string> output_target_problem(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;  // not there yet
    if (auto problem = not_regular_problem(st.st_mode)) return problem;
    // Renaming over a file needs only the folder's permission: the file's own is asked here.
    if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

namespace {

// A fresh file in the folder under a short random name of its own, created by this call alone
// (never through a link, never an existing file) with the mode asked, which the kernel narrows
// by the umask: the process's umask is never changed to learn it, which other threads would see.
// It is held for removal at a sudden end from the moment it exists (signals are held off in
// between). The name and the hold's slot, or the system's reason with fd -1.
int create_temporary(const std::filesystem::path& folder, mode_t mode, std::string& name, int& slot, bool hold) {
    static constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string leaf = ".wymo-";
        for (int k = 0; k < 6; ++k) leaf += LETTERS[pick(random)];
        name = (folder / leaf).string();
        const SignalsHeldOff held_off;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            if (hold) slot = hold_for_sudden_end(name, HeldKind::file);
            return fd;
        }
        if (errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

namespace {

// Every byte of the text written, going on after a partial write or an interrupt; errno when
// it fails, else 0.
int write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A regular file on the disk in full: a disk that fills while its blocks are placed says so
// here. A pipe or a terminal takes no flush.
std::optional<std::string> flushed(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> write_whole(int fd, std::string_view text) {
    if (const int error = write_all(fd, text); error != 0) return std::string(std::strerror(error));
    return flushed(fd);
}

StagedFile::~StagedFile() { discard(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      slot_(other.slot_),
      left_behind_(std::move(other.left_behind_)) {
    other.temporary_.clear();
    other.slot_ = -1;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        temporary_ = std::move(other.temporary_);
        slot_ = other.slot_;
        left_behind_ = std::move(other.left_behind_);
        other.temporary_.clear();
        other.slot_ = -1;
    }
    return *this;
}

void StagedFile::discard() {
    if (!temporary_.empty() && std::remove(temporary_.c_str()) != 0 && errno != ENOENT && left_behind_)
        left_behind_(temporary_, std::strerror(errno));
    temporary_.clear();
    release_sudden_end_hold(slot_);
    slot_ = -1;
}

std::optional<std::string> StagedFile::stage(const std::filesystem::path& path, std::string_view text) {
    return stage(path, [text](const PieceWriter& put) { put(text); }, {});
}

std::optional<std::string> StagedFile::stage(const std::filesystem::path& path,
                                             const std::function<void(const PieceWriter& put)>& make) {
    return stage(path, make, {});
}

std::optional<std::string> StagedFile::stage(const std::filesystem::path& path, std::string_view text,
                                             const std::filesystem::path& private_folder) {
    return stage(path, [text](const PieceWriter& put) { put(text); }, private_folder);
}

std::optional<std::string> StagedFile::stage(const std::filesystem::path& path,
                                             const std::function<void(const PieceWriter& put)>& make,
                                             const std::filesystem::path& private_folder) {
    discard();
    path_ = path;
    if (auto problem = output_target_problem(path)) return problem;
    // An earlier file's mode is kept; the new file is private until it has it. A file made anew
    // takes the usual 0666 under the user's umask.
    struct stat earlier {};
    const bool replaces = ::stat(path.c_str(), &earlier) == 0;
    std::filesystem::path folder = private_folder.empty() ? path.parent_path() : private_folder;
    if (folder.empty()) folder = ".";
    const int fd = create_temporary(folder, replaces ? 0600 : 0666, temporary_, slot_, private_folder.empty());
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        return std::string(std::strerror(error));
    }
    int error = replaces && ::fchmod(fd, earlier.st_mode & 07777) != 0 ? errno : 0;
    if (error == 0) {
        // Small pieces gathered into blocks: one write a block, not one a piece. After a failed
        // write the rest is not written; the first failure is the reason.
        constexpr std::size_t BLOCK = 65536;
        std::string block;
        block.reserve(BLOCK);
        int write_error = 0;
        const PieceWriter put = [&](std::string_view piece) {
            if (write_error != 0) return;
            if (block.size() + piece.size() > BLOCK) {
                write_error = write_all(fd, block);
                block.clear();
                if (write_error == 0 && piece.size() > BLOCK) write_error = write_all(fd, piece);
                if (write_error != 0 || piece.size() > BLOCK) return;
            }
            block.append(piece);
        };
        make(put);
        if (write_error == 0) write_error = write_all(fd, block);
        std::optional<std::string> problem;
        if (write_error != 0) problem = std::string(std::strerror(write_error));
        else problem = flushed(fd);
        if (problem) {
            ::close(fd);
            discard();
            return problem;
        }
    }
    // Flushed above: on the disk in full before it takes the target's name, so that a
    // crash after the rename never leaves a short file under it.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        discard();
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

std::optional<std::string> StagedFile::commit() {
    if (temporary_.empty()) return std::string("nothing was made ready to write");
    if (const ReplaceMomentHook hook = replace_moment_hook.load()) hook(path_, temporary_);
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        discard();
        return std::string(std::strerror(error));
    }
    temporary_.clear();
    release_sudden_end_hold(slot_);
    slot_ = -1;
    return std::nullopt;
}

std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text) {
    StagedFile staged;
    if (auto problem = staged.stage(path, text)) return problem;
    return staged.commit();
}

std::optional<std::string> replace_file_in_pieces(const std::filesystem::path& path,
                                                  const std::function<void(const PieceWriter& put)>& make) {
    StagedFile staged;
    if (auto problem = staged.stage(path, make)) return problem;
    return staged.commit();
}

}  // namespace wymo
