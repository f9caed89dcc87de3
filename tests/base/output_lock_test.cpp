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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/output_lock.h"
#include "core/base/stop_signals.h"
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
        const OutputLocks locks({folder.file("made"), folder.file("found")}, stop_at_once, {}, {.lock = &lock_as_nfs, .unlink_at = nullptr, .at_release = nullptr});
        EXPECT_TRUE(locks.taken()) << locks.problem();
        EXPECT_TRUE(folder.exists(".made.lock"));
        // Held: a second command waits for it (here: stops at once).
        const OutputLocks second({folder.file("made")}, stop_at_once, {}, {.lock = &lock_as_nfs, .unlink_at = nullptr, .at_release = nullptr});
        EXPECT_EQ(second.outcome(), OutputLocks::Outcome::stopped);
    }
    EXPECT_FALSE(folder.exists(".made.lock"));
    EXPECT_EQ(folder.read(".found.lock"), "the user's file\n");

    fs::create_symlink(folder.file("nowhere"), folder.file(".z.lock"));
    const OutputLocks refused({folder.file("a"), folder.file("z")}, stop_at_once, {}, {.lock = &lock_as_nfs, .unlink_at = nullptr, .at_release = nullptr});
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
    const OutputLocks locks({folder.file("made"), folder.file("x")}, stop_at_once, {}, {.lock = &lock_as_nfs, .unlink_at = nullptr, .at_release = nullptr});
    EXPECT_EQ(locks.outcome(), OutputLocks::Outcome::refused);
    EXPECT_NE(locks.problem().find(folder.file(".x.lock") + ": " + std::strerror(EBADF)), std::string::npos)
        << locks.problem();
    EXPECT_TRUE(folder.exists(".x.lock"));
    EXPECT_FALSE(folder.exists(".made.lock"));
}

// In the moment between the removal of a lock file and the release of its hold for a sudden end,
// widened: another command makes and locks a new file under the freed name, and two stop signals
// come (the second ends the program at once, removing what it holds). The other command's lock
// file must stay: the second stop used to remove it by name, so that a third command could make
// its own and two commands held "the" lock of one name.
void another_command_takes_the_name_then_two_stops_come(const std::string& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) ::_exit(4);
    constexpr std::string_view OWN = "another command's\n";
    if (::write(fd, OWN.data(), OWN.size()) != static_cast<ssize_t>(OWN.size())) ::_exit(5);
    // Its descriptor stays open: the other command holds its lock.
    ::raise(SIGINT);
    ::raise(SIGTERM);
}

TEST(OutputLock, ASecondStopInsideTheReleaseNeverFreesAnotherCommandsLock) {
    TempFolder folder;
    const std::string lock = folder.file(".x.results.lock");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const StopSignals signals("", nullptr);
        {
            const OutputLocks locks({folder.file("x.results")}, nullptr, {},
                                    {.lock = nullptr, .unlink_at = nullptr, .at_release = &another_command_takes_the_name_then_two_stops_come});
            if (!locks.taken()) ::_exit(2);
        }
        ::_exit(3);  // the second stop ends the program before this
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_TRUE(WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM) << WTERMSIG(status);
    ASSERT_TRUE(folder.exists(".x.results.lock")) << "the second stop removed another command's lock file";
    EXPECT_EQ(folder.read(".x.results.lock"), "another command's\n");
}

// A command that finds a lock held by another command says so once, naming the file, however many
// of its locks it waits for; one that waits for none says nothing. Each holder lets go as the
// command says it waits (the first at once, the second from a thread of its own).
TEST(OutputLock, AWaitForAnotherCommandIsSaidOnce) {
    struct Row {
        const char* what;
        int held;  // how many of the files another command holds
        int said;
    };
    const Row rows[] = {{"none held", 0, 0}, {"one held", 1, 1}, {"both held, by two commands", 2, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        fs::create_directories(folder.path() / "a");
        fs::create_directories(folder.path() / "b");
        const std::vector<fs::path> files{folder.file("a/x"), folder.file("b/x")};
        std::vector<std::optional<OutputLocks>> holders(2);
        for (int k = 0; k < row.held; ++k) {
            holders[static_cast<std::size_t>(k)].emplace(std::vector<fs::path>{files[static_cast<std::size_t>(k)]}, nullptr);
            ASSERT_TRUE(holders[static_cast<std::size_t>(k)]->taken());
        }
        std::vector<std::string> said;
        std::thread later;
        const LockNotes notes{[&](const std::string& file) {
                                  said.push_back(file);
                                  if (later.joinable()) return;
                                  // The holder of the file named lets go now; the other a little
                                  // later, while the command waits for it too.
                                  for (std::size_t k = 0; k < files.size(); ++k)
                                      if (files[k].string() == file) holders[k].reset();
                                  later = std::thread([&] {
                                      ::usleep(50000);
                                      for (std::optional<OutputLocks>& other : holders) other.reset();
                                  });
                              },
                              nullptr};
        {
            const OutputLocks locks(files, nullptr, notes);
            EXPECT_TRUE(locks.taken()) << locks.problem();
        }
        if (later.joinable()) later.join();
        EXPECT_EQ(static_cast<int>(said.size()), row.said);
        if (!said.empty()) {
            EXPECT_TRUE(said[0] == files[0].string() || said[0] == files[1].string()) << said[0];
        }
    }
}

// A removal the system refuses, as a full or failing disk does.
template <int ERROR>
int unlink_failing(int, const char*, int) {
    errno = ERROR;
    return -1;
}

// A lock file the command made and could not remove is named, with the reason, for the command to
// say at its end (it used to stay without a word); it stays, and the next command takes it as its
// lock and leaves it.
TEST(OutputLock, ALockFileThatCannotBeRemovedIsNamed) {
    struct Row {
        const char* what;
        int (*unlink_at)(int, const char*, int);
        int error;  // 0: removed
    };
    const Row rows[] = {
        {"removed", nullptr, 0},
        {"a full disk", &unlink_failing<ENOSPC>, ENOSPC},
        {"an I/O error", &unlink_failing<EIO>, EIO},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        std::vector<std::string> left;
        {
            const OutputLocks locks({folder.file("x")}, nullptr, {.waiting = {}, .leftovers = &left},
                                    {.lock = nullptr, .unlink_at = row.unlink_at, .at_release = nullptr});
            ASSERT_TRUE(locks.taken()) << locks.problem();
        }
        if (row.error == 0) {
            EXPECT_TRUE(left.empty());
            EXPECT_FALSE(folder.exists(".x.lock"));
            continue;
        }
        EXPECT_EQ(left, std::vector<std::string>{folder.file(".x.lock") + ": " + std::strerror(row.error)});
        ASSERT_TRUE(folder.exists(".x.lock"));
        std::vector<std::string> next_left;
        {
            const OutputLocks next({folder.file("x")}, nullptr, {.waiting = {}, .leftovers = &next_left});
            EXPECT_TRUE(next.taken()) << next.problem();
        }
        EXPECT_TRUE(next_left.empty());
        EXPECT_TRUE(folder.exists(".x.lock")) << "found there, not made: left as it was";
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
