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
//
// A lock file is removed with the stop signals held off until its hold for a sudden end is let go:
// a second stop in between would remove by name the file another command has just made and
// locked under the freed name, and two commands would then hold "the" lock of one name.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wymo {

// What the command hears of its locks, for it to tell its user.
struct LockNotes {
    // Called once, with the file, when the command first finds a lock held by another command
    // and waits for it (so that a long wait never looks like a hang).
    std::function<void(const std::string& file)> waiting;
    // Where a lock file the command made and could not remove (the system refused: a full
    // disk, an I/O error) is added, "PATH: reason", so that the command names it at its end.
    std::vector<std::string>* leftovers = nullptr;
};

// Stand-ins a test gives for the system's calls; the programs give none.
struct LockSeams {
    // flock's form: a stand-in that behaves as another file system does.
    int (*lock)(int fd, int operation) = nullptr;
    // unlinkat's form: a stand-in that fails as a full or failing disk does.
    int (*unlink_at)(int folder, const char* name, int flags) = nullptr;
    // Called as a lock file is let go, between its removal and the release of its hold for a
    // sudden end: a test widens that moment.
    void (*at_release)(const std::string& lock_file) = nullptr;
};

class OutputLocks {
public:
    enum class Outcome { taken, stopped, refused };

    // Takes the lock of each file named (a file's folder must be there). While another command
    // holds one, waits for it, looking at `stop_asked` (when given) every few hundredths of a
    // second: once it says true, the wait ends, every lock taken so far is let go, and the
    // outcome is `stopped`. A signal never restarts the wait for good.
    OutputLocks(const std::vector<std::filesystem::path>& files, bool (*stop_asked)(), LockNotes notes = {},
                LockSeams seams = {});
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
        std::string file;  // the file it locks, as the caller spelt it
        int folder = -1;   // the folder, open
        std::string name;  // the lock file's name in it
        int fd = -1;       // the lock file, locked
        bool made = false;  // made by this command: removed when it lets go
        bool locked = false;
        bool read_only = false;  // opened for reading only: the user may not write it
        int hold = -1;      // its hold for removal at a sudden end
    };
    void let_go();
    LockNotes notes_;
    LockSeams seams_;
    std::vector<Held> held_;
    Outcome outcome_ = Outcome::taken;
    std::string problem_;
};

}  // namespace wymo
