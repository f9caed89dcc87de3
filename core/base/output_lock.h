#pragma once
// The lock every writer of the programs takes on the names it writes, so that two commands
// writing one name take turns and a set of files never mixes two commands' writes.
//
// The lock of a file is a lock file beside it, ".NAME.lock", locked with flock. A lock is known by
// its folder's device and inode and its name, never by how the path was spelt: two commands that
// spell a folder differently (relative, absolute, through a link, with "./") take the same lock.
// A command takes all its locks at once, in the one order of those keys, so no two commands ever
// wait for each other. A lock file the command made is removed when it lets go (and by a program
// that a signal ends at once); one it found there (left by a program that was killed, or a user's
// own file of that name) is used and left as it was: no file the command did not make is removed.
// Where the lock file would be, anything but a regular file the user may read (a symbolic link,
// even one that points nowhere, a folder, a FIFO, a device) is refused, never opened through:
// the command then writes nothing.
//
// A lock file is opened for reading and writing: an NFS client locks with a byte-range lock that
// needs the file open for writing, and refuses (EBADF) one opened for reading only. A lock file
// there that the user may only read (another user's, left by a killed command) is opened for
// reading and locked so where the file system allows it; where it refuses, as over NFS, the lock
// is refused with that reason.
#include <filesystem>
#include <string>
#include <vector>

namespace wymo {

class OutputLocks {
public:
    enum class Outcome { taken, stopped, refused };

    // The call that locks an open file, flock's form: ::flock, or a stand-in that behaves as
    // another file system does.
    using LockCall = int (*)(int fd, int operation);

    // Takes the lock of each file named (a file's folder must be there). While another command
    // holds one, waits for it, looking at `stop_asked` (when given) every few hundredths of a
    // second: once it says true, the wait ends, every lock taken so far is let go, and the
    // outcome is `stopped`. A signal never restarts the wait for good.
    OutputLocks(const std::vector<std::filesystem::path>& files, bool (*stop_asked)(), LockCall lock_call = nullptr);
    ~OutputLocks();
    OutputLocks(const OutputLocks&) = delete;
    OutputLocks& operator=(const OutputLocks&) = delete;

    Outcome outcome() const { return outcome_; }
    bool taken() const { return outcome_ == Outcome::taken; }
    // For `refused`: the lock file and why it cannot be used ("DIR/.x.results.lock: it is a
    // symbolic link, not a regular file").
    const std::string& problem() const { return problem_; }

    // The lock file of a file: ".NAME.lock" in its folder.
    static std::filesystem::path lock_file(const std::filesystem::path& file);

private:
    struct Held {
        std::string path;  // the lock file, as the caller's folder spells it
        int folder = -1;   // the folder, open
        std::string name;  // the lock file's name in it
        int fd = -1;       // the lock file, locked
        bool made = false;  // made by this command: removed when it lets go
        bool locked = false;
        bool read_only = false;  // opened for reading only: the user may not write it
        int hold = -1;      // its hold for removal at a sudden end
    };
    void let_go();
    LockCall lock_call_;
    std::vector<Held> held_;
    Outcome outcome_ = Outcome::taken;
    std::string problem_;
};

}  // namespace wymo
