#include "core/base/output_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

#include "core/base/output_file.h"
#include "core/base/sudden_end.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

constexpr int WAIT_MS = 20;  // between looks at the stop while another command holds a lock

bool same_inode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

fs::path OutputLocks::lock_file(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    std::string lock = "." + name + ".lock";
    // A file of the longest name the folder takes leaves no room for the lock's dot and ending:
    // its lock keeps the name's start and adds the name's hash (FNV-1a), so that it still fits
    // and stays the name's own.
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && lock.size() > static_cast<std::size_t>(longest)) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
        char tail[24];
        std::snprintf(tail, sizeof tail, "-%016llx.lock", static_cast<unsigned long long>(hash));
        const std::size_t room = static_cast<std::size_t>(longest) - 1 - std::strlen(tail);
        // Appended piece by piece: a chain of + here gives g++ 12 a false overlap warning.
        lock.assign(1, '.');
        lock.append(name, 0, std::min(room, name.size()));
        lock.append(tail);
    }
    return folder / lock;
}

OutputLocks::OutputLocks(const std::vector<fs::path>& files, bool (*stop_asked)(), LockNotes notes, LockSeams seams)
    : notes_(std::move(notes)), seams_(seams) {
    if (seams_.lock == nullptr) seams_.lock = &::flock;
    if (seams_.unlink_at == nullptr) seams_.unlink_at = &::unlinkat;
    struct Wanted {
        dev_t device;
        ino_t inode;
        Held lock;
    };
    std::vector<Wanted> wanted;
    auto refuse = [&](const std::string& problem) {
        for (Wanted& w : wanted) ::close(w.lock.folder);
        outcome_ = Outcome::refused;
        problem_ = problem;
    };
    for (const fs::path& file : files) {
        const fs::path lock = lock_file(file);
        const fs::path folder = lock.parent_path();
        // The folder as it is reached, through any link: its identity keys the lock.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (dir < 0 || ::fstat(dir, &st) != 0) {
            const int error = errno;
            if (dir >= 0) ::close(dir);
            refuse(folder.string() + ": " + std::strerror(error));
            return;
        }
        wanted.push_back({st.st_dev, st.st_ino, Held{lock.string(), file.string(), dir, lock.filename().string()}});
    }
    auto key = [](const Wanted& w) { return std::tie(w.device, w.inode, w.lock.name); };
    std::sort(wanted.begin(), wanted.end(), [&](const Wanted& a, const Wanted& b) { return key(a) < key(b); });
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i > 0 && key(wanted[i]) == key(wanted[i - 1])) {
            ::close(wanted[i].lock.folder);
            continue;
        }
        held_.push_back(wanted[i].lock);
    }
    wanted.clear();

    bool told_waiting = false;  // the command is told once, however many locks it waits for
    for (Held& h : held_) {
        for (;;) {
            constexpr int OPEN = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
            h.fd = ::openat(h.folder, h.name.c_str(), O_RDWR | O_CREAT | O_EXCL | OPEN, 0644);
            h.made = h.fd >= 0;
            // One that is there is opened without following a link and without waiting (a FIFO's
            // open would wait for a writer); anything but a regular file is not opened at all
            // (a device's open may act on the device).
            if (h.fd < 0 && errno == EEXIST) {
                struct stat there {};
                if (::fstatat(h.folder, h.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode)) {
                    outcome_ = Outcome::refused;
                    problem_ = h.path + ": " + not_regular_problem(there.st_mode).value_or("");
                    let_go();
                    return;
                }
                h.fd = ::openat(h.folder, h.name.c_str(), O_RDWR | OPEN);
                // One the user may only read is locked for reading where the file system allows it.
                if (h.fd < 0 && (errno == EACCES || errno == EROFS)) {
                    h.fd = ::openat(h.folder, h.name.c_str(), O_RDONLY | OPEN);
                    h.read_only = h.fd >= 0;
                }
                if (h.fd < 0 && errno == ENOENT) continue;  // its maker let go of it meanwhile
            }
            if (h.fd < 0) {
                const int error = errno;
                outcome_ = Outcome::refused;
                problem_ = h.path + ": " +
                           (error == ELOOP ? std::string("it is a symbolic link, not a regular file") : std::strerror(error));
                let_go();
                return;
            }
            struct stat opened {};
            const bool seen = ::fstat(h.fd, &opened) == 0;
            if (!seen || !S_ISREG(opened.st_mode)) {
                // The system's reason when the lock file cannot be looked at, else what it is.
                const std::string why = seen ? not_regular_problem(opened.st_mode).value_or("") : std::strerror(errno);
                outcome_ = Outcome::refused;
                problem_ = h.path + ": " + why;
                let_go();
                return;
            }
            // Waited for in steps, so that a stop ends the wait.
            while (seams_.lock(h.fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                if (error != EWOULDBLOCK && error != EINTR) {
                    outcome_ = Outcome::refused;
                    problem_ = h.path + ": " + std::strerror(error);
                    if (error == EBADF && h.read_only)
                        problem_ += " (the user may only read it, and this file system locks only a file open for writing)";
                    let_go();
                    return;
                }
                if (stop_asked != nullptr && stop_asked()) {
                    outcome_ = Outcome::stopped;
                    let_go();
                    return;
                }
                if (error == EWOULDBLOCK && !told_waiting && notes_.waiting) {
                    told_waiting = true;
                    notes_.waiting(h.file);
                }
                ::poll(nullptr, 0, WAIT_MS);
            }
            // Locked: still the file under the name? A holder that made it removes it as it lets
            // go; the lock is then the file now there.
            struct stat named {};
            if (::fstatat(h.folder, h.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_inode(opened, named)) {
                // Removed only by a holder: a file removed while another command holds it would
                // let a third make a new one and write beside the holder. A program that a
                // signal ends at once removes its own too, as it lets go.
                const SignalsHeldOff held_off;
                h.locked = true;
                if (h.made) h.hold = hold_for_sudden_end(h.path, HeldKind::file);
                break;
            }
            ::close(h.fd);
            h.fd = -1;
            h.made = false;
            h.read_only = false;
        }
    }
}

OutputLocks::~OutputLocks() { let_go(); }

void OutputLocks::let_go() {
    for (auto h = held_.rbegin(); h != held_.rend(); ++h) {
        if (h->fd >= 0) {
            // Removed while still locked, so that a command waiting on it finds it gone and takes
            // the one there next; only the file this command made, and only while it is the one
            // under the name. A file it made but had not locked yet (a stop or a refusal came
            // while another command held it) is removed when no one holds it now, else left to
            // the next command on the name.
            if (h->made && !h->locked) h->locked = seams_.lock(h->fd, LOCK_EX | LOCK_NB) == 0;
            {
                // No signal from the removal to the release of the hold: once the name is free,
                // another command may make and lock a new file under it, and a second stop in
                // between would remove that file by name (the handler knows only the name). Held
                // off, the signal comes after the release and finds nothing of this lock held.
                // (Releasing the hold first would leave the lock file behind at such a stop.)
                const SignalsHeldOff held_off;
                struct stat opened {}, named {};
                if (h->made && h->locked && ::fstat(h->fd, &opened) == 0 &&
                    ::fstatat(h->folder, h->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    same_inode(opened, named)) {
                    const int error = seams_.unlink_at(h->folder, h->name.c_str(), 0) == 0 ? 0 : errno;
                    if (error != 0 && error != ENOENT && notes_.leftovers != nullptr)
                        notes_.leftovers->push_back(h->path + ": " + std::strerror(error));
                    if (seams_.at_release != nullptr) seams_.at_release(h->path);
                }
                release_sudden_end_hold(h->hold);
                h->hold = -1;
            }
            ::close(h->fd);
        }
        ::close(h->folder);
    }
    held_.clear();
}

}  // namespace wymo
