// The lock of the names a command writes: one lock for a file however its path is spelt, taken in
// one order so that commands spelling their files differently never wait for each other, a wait
// that a stop ends, and nothing but a regular file taken as a lock file, nothing the command did
// not make removed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/output_lock.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {
namespace WYMO_TEST_FILE {

namespace fs = std::filesystem;

// A stop asked at once: a wait for another holder ends at its first look.
bool stop_at_once() { return true; }

// While the file's lock is held, a second taker with any spelling of its path waits (and the
// stop ends the wait); a taker of another name in the same folder does not.
TEST(OutputLock, EverySpellingOfAFileTakesItsOneLock) {
    TempFolder folder;
    fs::create_directories(folder.path() / "a");
    fs::create_directories(folder.path() / "b");
    fs::create_directory_symlink(folder.path() / "a", folder.path() / "link");
    const std::string base = folder.path().string();
    const OutputLocks held({base + "/a/x.results"}, nullptr);
    ASSERT_TRUE(held.taken()) << held.problem();
    struct Row {
        std::string spelling;
        bool same;
    };
    const Row rows[] = {
        {base + "/a/./x.results", true},
        {base + "/b/../a/x.results", true},
        {base + "//a//x.results", true},
        {base + "/link/x.results", true},
        {base + "/a/y.results", false},
        {base + "/b/x.results", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.spelling);
        const OutputLocks second({row.spelling}, stop_at_once);
        EXPECT_EQ(second.outcome(), row.same ? OutputLocks::Outcome::stopped : OutputLocks::Outcome::taken)
            << second.problem();
    }
    EXPECT_TRUE(folder.exists("a/.x.results.lock")) << "still held by the first";
}

// Children that each take the locks of the same files again and again, every child spelling them
// so that their paths sort in another order (the same files reached through folders whose names
// sort differently): a lock ordered by spelling lets two of them hold one lock each and wait for
// the other's for good. Every child must finish; the watchdog only bounds a failure, it judges
// no time.
void takers_all_finish(int files) {
    TempFolder folder;
    const std::string base = folder.path().string();
    for (const char* f : {"p", "q", "r", "d1", "d2", "d3"}) fs::create_directories(folder.path() / f);
    const char* via[] = {"p", "q", "r"};
    std::vector<pid_t> children;
    for (int child = 0; child < files; ++child) {
        // Child k reaches file (k + i) % files through the i-th folder: its paths sort from file k.
        std::vector<fs::path> spelt;
        for (int i = 0; i < files; ++i) {
            const int file = (child + i) % files;
            spelt.emplace_back(base + "/" + via[i] + "/../d" + std::to_string(file + 1) + "/x.results");
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int round = 0; round < 300; ++round) {
                const OutputLocks locks(spelt, nullptr);
                if (!locks.taken()) ::_exit(1);
            }
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    constexpr int WATCHDOG_TICKS = 12000;  // 120 s in steps of 10 ms
    for (const pid_t pid : children) {
        int status = -1;
        int tick = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0 && tick++ < WATCHDOG_TICKS) ::usleep(10000);
        if (tick > WATCHDOG_TICKS) {
            for (const pid_t other : children) ::kill(other, SIGKILL);
            for (const pid_t other : children) ::waitpid(other, nullptr, 0);
            FAIL() << "the takers wait for each other";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (int file = 1; file <= files; ++file)
        EXPECT_FALSE(folder.exists("d" + std::to_string(file) + "/.x.results.lock")) << "each maker removed its own";
}

TEST(OutputLock, TwoSpellingsOfTwoFilesNeverWaitForEachOther) { takers_all_finish(2); }

TEST(OutputLock, ThreeSpellingsOfThreeFilesNeverWaitForEachOther) { takers_all_finish(3); }

// Where the lock file would be: anything but a regular file is refused, named, and left as it was
// (a link is never followed, a FIFO never waited on); a regular file found there (a user's own,
// or one a killed program left) is taken as the lock and left, while one the command made goes
// with it.
TEST(OutputLock, WhatStandsAtTheLocksPlaceIsRefusedOrTakenAndNeverRemoved) {
    struct Row {
        const char* what;
        void (*plant)(const TempFolder&);
        const char* refused_because;  // nullptr: taken
    };
    const Row rows[] = {
        {"a link to a file", [](const TempFolder& f) {
             f.write("target", "the user's file\n");
             fs::create_symlink(f.file("target"), f.file(".x.results.lock"));
         }, "it is a symbolic link"},
        {"a link that points nowhere", [](const TempFolder& f) {
             fs::create_symlink(f.file("nowhere"), f.file(".x.results.lock"));
         }, "it is a symbolic link"},
        {"a folder", [](const TempFolder& f) { fs::create_directory(f.file(".x.results.lock")); }, "it is a folder"},
        {"a FIFO", [](const TempFolder& f) { ASSERT_EQ(::mkfifo(f.file(".x.results.lock").c_str(), 0600), 0); },
         "it is a FIFO"},
        {"the user's own file", [](const TempFolder& f) { f.write(".x.results.lock", "the user's file\n"); }, nullptr},
        {"nothing", [](const TempFolder&) {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        row.plant(folder);
        const bool planted = fs::exists(fs::symlink_status(folder.file(".x.results.lock")));
        {
            const OutputLocks locks({folder.file("x.results")}, stop_at_once);
            if (row.refused_because != nullptr) {
                EXPECT_EQ(locks.outcome(), OutputLocks::Outcome::refused);
                EXPECT_NE(locks.problem().find(folder.file(".x.results.lock") + ": " + row.refused_because), std::string::npos)
                    << locks.problem();
            } else {
                EXPECT_TRUE(locks.taken()) << locks.problem();
            }
        }
        EXPECT_EQ(fs::exists(fs::symlink_status(folder.file(".x.results.lock"))), planted);
        if (folder.exists("target")) {
            EXPECT_EQ(folder.read("target"), "the user's file\n");
        }
        if (std::string(row.what) == "the user's own file") {
            EXPECT_EQ(folder.read(".x.results.lock"), "the user's file\n");
        }
    }
}

// A lock file the user may not read (another user's, left so) is refused with the system's
// reason: the command used to write without a lock.
TEST(OutputLock, AnUnreadableLockFileIsRefusedForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder folder;
    folder.write(".x.results.lock", "");
    ASSERT_EQ(::chmod(folder.file(".x.results.lock").c_str(), 0), 0);
    const OutputLocks locks({folder.file("x.results")}, stop_at_once);
    EXPECT_EQ(locks.outcome(), OutputLocks::Outcome::refused);
    EXPECT_EQ(locks.problem(), folder.file(".x.results.lock") + ": " + std::strerror(EACCES));
    EXPECT_TRUE(folder.exists(".x.results.lock"));
}

// A file system that locks only a file open for writing, as an NFS client does (its flock is a
// byte-range lock): the lock of a file open for reading only fails with EBADF.
int lock_as_nfs(int fd, int operation) {
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return ::flock(fd, operation);
}

// On such a file system every lock is taken, whether the command makes its lock file or finds
// the user's own there (every writing command used to be refused), and a refusal removes the lock
// files the command made (they used to be left).
TEST(OutputLock, LocksAreTakenWhereOnlyAFileOpenForWritingLocks) {
    TempFolder folder;
    folder.write(".found.lock", "the user's file\n");
    {
        const OutputLocks locks({folder.file("made"), folder.file("found")}, stop_at_once, &lock_as_nfs);
        EXPECT_TRUE(locks.taken()) << locks.problem();
        EXPECT_TRUE(folder.exists(".made.lock"));
        // Held: a second command waits for it (here: stops at once).
        const OutputLocks second({folder.file("made")}, stop_at_once, &lock_as_nfs);
        EXPECT_EQ(second.outcome(), OutputLocks::Outcome::stopped);
    }
    EXPECT_FALSE(folder.exists(".made.lock"));
    EXPECT_EQ(folder.read(".found.lock"), "the user's file\n");

    fs::create_symlink(folder.file("nowhere"), folder.file(".z.lock"));
    const OutputLocks refused({folder.file("a"), folder.file("z")}, stop_at_once, &lock_as_nfs);
    EXPECT_EQ(refused.outcome(), OutputLocks::Outcome::refused);
    EXPECT_FALSE(folder.exists(".a.lock")) << "a lock file the refused command made was left";
}

// A lock file the user may only read (another user's, left by a killed command) is taken where the
// file system locks a file open for reading, and refused with the reason where it does not.
TEST(OutputLock, ALockFileTheUserMayOnlyReadForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder folder;
    folder.write(".x.lock", "");
    ASSERT_EQ(::chmod(folder.file(".x.lock").c_str(), 0444), 0);
    {
        const OutputLocks locks({folder.file("x")}, stop_at_once);
        EXPECT_TRUE(locks.taken()) << locks.problem();
    }
    const OutputLocks locks({folder.file("made"), folder.file("x")}, stop_at_once, &lock_as_nfs);
    EXPECT_EQ(locks.outcome(), OutputLocks::Outcome::refused);
    EXPECT_NE(locks.problem().find(folder.file(".x.lock") + ": " + std::strerror(EBADF)), std::string::npos)
        << locks.problem();
    EXPECT_TRUE(folder.exists(".x.lock"));
    EXPECT_FALSE(folder.exists(".made.lock"));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
