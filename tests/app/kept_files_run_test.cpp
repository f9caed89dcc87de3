// The files a command keeps belong to it: its output names locked while it writes them (a stop
// ends the wait, what stands at a lock's place is refused or left), a check's run files written
// once from its verdict, an import that fails putting right only the run files it wrote, and a run
// that ends without results naming the files of its names that an earlier run left.
// The signals are raised by the test's hook at named moments of the command, never timed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_helpers.h"
#include "core/base/output_lock.h"
#include "file_size_limit.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;
namespace fs = std::filesystem;

constexpr const char* RATING = "forced_draught_water_cooler_si.wyi";

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Another command holds the run's output name; a stop that comes while the run waits for it ends
// the run as stopped (it used to print "stopping" and wait on for good): exit 3, nothing written,
// and nothing calculated (the run waits before its calculation).
TEST(KeptFiles, AStopEndsTheWaitForAnotherCommandsLock) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    const OutputLocks other({folder.file("c.wyi.results")}, nullptr);
    ASSERT_TRUE(other.taken());
    bool raised = false, calculated = false;
    const Result r = run_with_hook({"run", folder.file("c.wyi"), "-q"}, [&](std::string_view moment) {
        calculated = calculated || moment == MOMENT_CALCULATED;
        if (moment != MOMENT_LOCKING || raised) return;
        raised = true;
        std::raise(SIGINT);
    });
    ASSERT_TRUE(raised);
    EXPECT_FALSE(calculated);
    EXPECT_EQ(r.status, EXIT_INTERRUPTED) << r.out << r.err;
    EXPECT_EQ(last_line(r.out), "-- run interrupted while waiting for another command writing the same names; nothing written");
    EXPECT_FALSE(folder.exists("c.wyi.results"));
    EXPECT_FALSE(folder.exists("c.wyi.wyL"));
}

// Standard error that lets another command's lock go as soon as the command says it waits for it:
// the wait ends by what the command says, never by a timer.
class LetGoWhenWaiting : public std::stringbuf {
public:
    explicit LetGoWhenWaiting(std::optional<OutputLocks>& other) : other_(other) {}

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::streamsize put = std::stringbuf::xsputn(s, n);
        if (str().find("waiting for another command") != std::string::npos) other_.reset();
        return put;
    }

private:
    std::optional<OutputLocks>& other_;
};

// A run that finds its output name locked by another command says once that it waits, naming the
// file (it used to say nothing until the other ended: a long design search looked like a hang),
// and runs once the other lets go.
TEST(KeptFiles, ARunWaitingForAnotherCommandsLockSaysSoOnce) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    std::optional<OutputLocks> other;
    other.emplace(std::vector<fs::path>{folder.file("c.wyi.results")}, nullptr);
    ASSERT_TRUE(other->taken());
    LetGoWhenWaiting buffer(other);
    std::ostream err(&buffer);
    std::ostringstream out;
    const std::string input = folder.file("c.wyi");
    const char* argv[] = {"wymo", "run", input.c_str(), "-q"};
    const int status = run_command_line(4, argv, out, err);
    EXPECT_EQ(status, EXIT_RUN_OK) << out.str() << buffer.str();
    EXPECT_FALSE(other.has_value()) << "the run never said it waited";
    EXPECT_EQ(count(buffer.str(), "wymo: waiting for another command writing the same names (" +
                                      folder.file("c.wyi.results") + ")\n"),
              1)
        << buffer.str();
    EXPECT_TRUE(folder.exists("c.wyi.results"));
}

// A link where the run's lock file would be (one that points nowhere, here) stops the run before
// it writes anything, naming it, and stays; a user's own file of the lock's name is taken as the
// lock and kept as it was (it used to be deleted after the run).
TEST(KeptFiles, WhatStandsAtTheLocksPlaceIsRefusedOrKept) {
    struct Row {
        const char* what;
        bool link;
        int status;
    };
    const Row rows[] = {{"a link pointing nowhere", true, EXIT_USAGE}, {"the user's own file", false, EXIT_RUN_OK}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        const std::string lock = folder.file(".c.wyi.results.lock");
        if (row.link) fs::create_symlink(folder.file("nowhere"), lock);
        else folder.write(".c.wyi.results.lock", "mine\n");
        const Result r = run({"run", folder.file("c.wyi"), "-q"});
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        EXPECT_EQ(folder.exists("c.wyi.results"), !row.link);
        if (row.link) {
            EXPECT_TRUE(has(r.err, lock + ": it is a symbolic link")) << r.err;
            EXPECT_EQ(last_line(r.out), "-- run not finished: its output names cannot be locked; nothing written");
            EXPECT_TRUE(fs::is_symlink(lock));
            EXPECT_FALSE(folder.exists("nowhere"));
        } else {
            EXPECT_EQ(folder.read(".c.wyi.results.lock"), "mine\n");
        }
    }
}

// A check keeps its run files from its verdict, written once: a finished check's reports end with
// one closing banner (the import's and the check's used to stand one above the other), a stopped
// check's say that it stopped and none says it finished, and a run file that cannot be written
// fails the check with status 2 (it used to end "-- input accepted", 0), naming the file.
TEST(KeptFiles, ACheckKeepsItsRunFilesFromItsVerdict) {
    struct Row {
        const char* what;
        bool stop;
        bool blocked_report;  // a folder stands where the brief output would be kept
        int status;
        const char* banner;
    };
    const Row rows[] = {
        {"finished", false, false, EXIT_RUN_OK, "PROGRAM FINISHED NORMALLY"},
        {"stopped", true, false, EXIT_INTERRUPTED, "PROGRAM STOPPED BEFORE ITS END"},
        {"a run file not written", false, true, EXIT_USAGE, "PROGRAM FINISHED NORMALLY"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        fs::create_directory(folder.path() / "kept");
        if (row.blocked_report) fs::create_directory(folder.path() / "kept" / "c.wyV");
        const Result r = run_with_hook({"check", folder.file("c.wyi"), "--run-files", folder.file("kept"), "-q"},
                                       [&](std::string_view moment) {
                                           if (row.stop && moment == MOMENT_CHECKED) std::raise(SIGINT);
                                       });
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        for (const char* report : {"kept/c.wyL", "kept/c.wyT"}) {
            SCOPED_TRACE(report);
            const std::string text = folder.read(report);
            EXPECT_EQ(count(text, row.banner), 1) << text.substr(text.size() > 600 ? text.size() - 600 : 0);
            EXPECT_EQ(count(text, "PROGRAM FINISHED NORMALLY") + count(text, "PROGRAM STOPPED BEFORE ITS END") +
                          count(text, "PROGRAM CLOSED DOWN"),
                      1)
                << "one closing banner";
        }
        if (row.blocked_report)
            EXPECT_TRUE(has(last_line(r.out), "-- input accepted; run file not written: " + folder.file("kept/c.wyV")))
                << r.out;
        EXPECT_EQ(folder.exists("c.wyi.case"), !row.stop);
    }
}

// An import that fails with --run-files puts right (says "CLOSED DOWN FOLLOWING A FATAL ERROR"
// in) only the run files it wrote: an earlier run's files of the engine's fixed names in the
// folder stay as that run left them.
TEST(KeptFiles, AFailedImportRewritesOnlyTheRunFilesItWrote) {
    TempFolder folder;
    folder.write("broken.wyi", "START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    fs::create_directory(folder.path() / "runs");
    const std::string earlier = "an earlier run's report\n+ ------ PROGRAM FINISHED NORMALLY ------\n";
    folder.write("runs/FNAME.WYL", earlier);
    const Result r = run({"import", folder.file("broken.wyi"), "--run-files", folder.file("runs"), "-q"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    EXPECT_EQ(folder.read("runs/FNAME.WYL"), earlier);
    const std::string own = folder.read("runs/broken.wyL");
    EXPECT_TRUE(has(own, "CLOSED DOWN FOLLOWING A FATAL ERROR")) << own;
    EXPECT_FALSE(has(own, "FINISHED NORMALLY")) << own;
}

// An import with --run-files keeps its run files under the lock a check or a run of the folder
// takes (NAME.wyL's): with that lock held by another command the import waits, and a stop ends
// the wait with nothing written (it used to finish at once and replace the other command's
// files). Without the other command it keeps them from its own verdict, as a check does.
TEST(KeptFiles, AnImportWaitsForTheLockOfTheRunFilesItKeeps) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    fs::create_directory(folder.path() / "runs");
    folder.write("runs/c.wyL", "another command's report\n");
    {
        const OutputLocks other({folder.file("runs/c.wyL")}, nullptr);
        ASSERT_TRUE(other.taken());
        const Result r = run_with_hook({"import", folder.file("c.wyi"), "--run-files", folder.file("runs"), "-q"},
                                       [&](std::string_view moment) {
                                           if (moment == MOMENT_LOCKING) std::raise(SIGINT);
                                       });
        EXPECT_EQ(r.status, EXIT_INTERRUPTED) << r.out << r.err;
        EXPECT_EQ(last_line(r.out), "-- import interrupted while waiting for another command writing the same names; nothing written");
        EXPECT_EQ(folder.read("runs/c.wyL"), "another command's report\n");
        EXPECT_FALSE(folder.exists("runs/c.wyE"));
        EXPECT_FALSE(folder.exists("c.wyi.case"));
    }
    const Result r = run({"import", folder.file("c.wyi"), "--run-files", folder.file("runs"), "-q"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    const std::string report = folder.read("runs/c.wyL");
    EXPECT_EQ(count(report, "PROGRAM FINISHED NORMALLY"), 1) << report.substr(report.size() > 600 ? report.size() - 600 : 0);
    for (const auto& entry : fs::directory_iterator(folder.path() / "runs")) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("wymo-run-") || name.starts_with(".wymo-") || name.ends_with(".lock")) << "left: " << name;
        EXPECT_FALSE(name.starts_with("FNAME.") || name == "c.wyi") << "the engine's own file kept: " << name;
    }
}

// An import whose files cannot be written in full (a file size limit stands in for a full disk)
// keeps no run file of its own saying that it finished: every run file it keeps says that it
// failed, and one it cannot write is named in the verdict (its "PROGRAM FINISHED NORMALLY" used
// to stay when the rewrite that should have said otherwise failed on the same full disk).
TEST(KeptFiles, AnImportOnAFullDiskKeepsNoRunFileSayingItFinished) {
    // Above the deck's 5 kB, which is copied first; at and between the sizes of the import's files.
    int failed = 0;
    for (const rlim_t limit : {rlim_t{7000}, rlim_t{9000}, rlim_t{12000}, rlim_t{20000}}) {
        SCOPED_TRACE(limit);
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        fs::create_directory(folder.path() / "runs");
        Result r;
        {
            const FileSizeLimit cap(limit);
            r = run({"import", folder.file("c.wyi"), "--run-files", folder.file("runs"), "-q"});
        }
        if (r.status == EXIT_RUN_OK) continue;  // nothing past the limit: nothing to show here
        ++failed;
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_FALSE(folder.exists("c.wyi.case"));
        for (const auto& entry : fs::directory_iterator(folder.path() / "runs")) {
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            EXPECT_FALSE(name.starts_with("wymo-run-") || name.starts_with(".wymo-")) << "left";
            const std::string text = folder.read("runs/" + name);
            EXPECT_FALSE(has(text, "FINISHED NORMALLY")) << text.substr(text.size() > 400 ? text.size() - 400 : 0);
        }
        for (const char* letter : {"L", "E"}) {
            if (!folder.exists(std::string("runs/c.wy") + letter)) {
                EXPECT_TRUE(has(last_line(r.out), folder.file(std::string("runs/c.wy") + letter))) << r.out;
            }
        }
    }
    EXPECT_GT(failed, 0) << "no limit cut a file short";
}

// A run stopped before its calculation keeps reports that say so; the earlier run's results and
// the reports this run did not make are left as they were, and the verdict names them as an
// earlier run's, so that no one takes them for this run's.
TEST(KeptFiles, AStoppedRunNamesTheEarlierRunsFilesBesideItsOwn) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    ASSERT_EQ(run({"run", folder.file("c.wyi"), "-q"}).status, EXIT_RUN_OK);
    const std::string earlier_results = folder.read("c.wyi.results");
    const Result r = run_with_hook({"run", folder.file("c.wyi")}, [](std::string_view moment) {
        if (moment == MOMENT_TRANSFERRED) std::raise(SIGINT);
    });
    EXPECT_EQ(r.status, EXIT_INTERRUPTED) << r.out << r.err;
    EXPECT_EQ(folder.read("c.wyi.results"), earlier_results);
    const std::string verdict = last_line(r.out);
    EXPECT_TRUE(verdict.starts_with("-- run interrupted; no results written; left as an earlier run wrote them: " +
                                    folder.file("c.wyi.results")))
        << verdict;
    for (const char* letter : {"L", "T", "V", "E"}) {
        SCOPED_TRACE(letter);
        const std::string report = folder.file(std::string("c.wyi.wy") + letter);
        const bool this_run = has(r.out, "report " + report + ":");
        EXPECT_NE(this_run, has(verdict, report)) << "each report is this run's or named as an earlier one's";
        if (this_run) EXPECT_FALSE(has(folder.read(std::string("c.wyi.wy") + letter), "RUN SUCCESSFUL"));
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
