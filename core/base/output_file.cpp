#include "core/base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include "core/base/sudden_end.h"

namespace wymo {

namespace {

// A test's hook at the moment before the rename (nothing in the programs).
std::atomic<ReplaceMomentHook> replace_moment_hook{nullptr};

}  // namespace

void set_replace_moment_hook(ReplaceMomentHook hook) { replace_moment_hook.store(hook); }

std::optional<std::string> output_target_problem(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;  // not there yet
    if (S_ISLNK(st.st_mode)) return std::string("it is a symbolic link, not a regular file");
    if (S_ISDIR(st.st_mode)) return std::string("it is a folder, not a regular file");
    if (S_ISFIFO(st.st_mode)) return std::string("it is a FIFO, not a regular file");
    if (S_ISSOCK(st.st_mode)) return std::string("it is a socket, not a regular file");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return std::string("it is a device, not a regular file");
    if (!S_ISREG(st.st_mode)) return std::string("it is not a regular file");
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
int create_temporary(const std::filesystem::path& folder, mode_t mode, std::string& name, int& slot) {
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
            slot = hold_for_sudden_end(name, HeldKind::file);
            return fd;
        }
        if (errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text) {
    if (auto problem = output_target_problem(path)) return problem;
    // An earlier file's mode is kept; the new file is private until it has it. A file made anew
    // takes the usual 0666 under the user's umask.
    struct stat earlier {};
    const bool replaces = ::stat(path.c_str(), &earlier) == 0;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp;
    int slot = -1;
    const int fd = create_temporary(folder, replaces ? 0600 : 0666, temp, slot);
    if (fd < 0) return std::string(std::strerror(errno));
    int error = replaces && ::fchmod(fd, earlier.st_mode & 07777) != 0 ? errno : 0;
    std::size_t done = 0;
    while (error == 0 && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // On the disk in full before it takes the target's name, so that a crash after the rename
    // never leaves a short file under it.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0)
        if (const ReplaceMomentHook hook = replace_moment_hook.load()) hook(path, temp);
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) std::remove(temp.c_str());
    release_sudden_end_hold(slot);
    if (error != 0) return std::string(std::strerror(error));
    return std::nullopt;
}

}  // namespace wymo
