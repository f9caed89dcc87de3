// How a run ends when it is asked to stop, or fails, and what it leaves behind: the stop decided
// once (every report says what the exit status says), nothing private left after a second
// signal, a signal ignored at the start left ignored, a failed run's reports saying so, and
// output targets under one rule (links refused, any legal name, one run at a time on one name).
// The signals are raised by the test's hook at named moments of the run, never timed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_helpers.h"
#include "core/base/output_file.h"
#include "core/run/run_blocks.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;
namespace fs = std::filesystem;

constexpr const char* RATING = "forced_draught_water_cooler_si.wyi";

// The names in the folder that a run must never leave: temporaries of the safe writer, private
// run folders and the lock files it made (a second signal used to leave them).
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(".wymo-") || name.starts_with("wymo-") || (name.starts_with(".") && name.ends_with(".lock")))
            left.push_back(e.path().string());
    }
    return left;
}

// A SIGINT at each moment at which a run reads its stop, raised once by the hook. A stop before
// the calculation has finished ends the run as stopped: exit 3, no results, and every report
// says it stopped. A stop after it changes nothing: the run writes its results, every report
// reads as finished, and the listing says the stop came too late. (Each report used to read
// the stop word at its own moment: a stop between two of them left reports that said
// "RUN SUCCESSFUL" beside an exit 3.)
TEST(StopOutcome, AStopIsDecidedOnceAndEveryReportReadsTheDecision) {
    struct Row {
        std::string_view moment;
        bool stopped;
    };
    const Row rows[] = {
        {STOP_MOMENT_DECISION, true},        {STOP_MOMENT_STATUS_BANNER, false}, {STOP_MOMENT_SUMMARY, false},
        {STOP_MOMENT_CLOSING_BANNER, false}, {STOP_MOMENT_FINAL_LINE, false},    {MOMENT_CALCULATED, false},
        {MOMENT_RESULTS_WRITTEN, false},     {MOMENT_REPORTS_KEPT, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.moment));
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        // The import before the calculation passes some of the same moments: the stop comes at
        // the calculation's.
        bool calculated = false, raised = false;
        const Result r = run_with_hook({"run", folder.file("c.wyi")}, [&](std::string_view moment) {
            calculated = calculated || moment == STOP_MOMENT_DECISION;
            if (!calculated || moment != row.moment || raised) return;
            raised = true;
            std::raise(SIGINT);
        });
        ASSERT_TRUE(raised) << "the run never reached the moment";
        EXPECT_EQ(r.status, row.stopped ? EXIT_INTERRUPTED : EXIT_RUN_OK) << r.out << r.err;
        EXPECT_EQ(folder.exists("c.wyi.results"), !row.stopped);
        EXPECT_EQ(has(r.out, "stop came after the calculation had finished; results written"), !row.stopped) << r.out;
        EXPECT_EQ(last_line(r.out), row.stopped ? "-- execution interrupted by user; no results written" : "-- run completed");
        for (const char* letter : {"L", "T", "V", "E"}) {
            SCOPED_TRACE(letter);
            const std::string report = folder.read(std::string("c.wyi.wy") + letter);
            ASSERT_FALSE(report.empty());
            const bool says_stopped = has(report, "STOPPED BEFORE ITS END") || has(report, "interrupted by user") ||
                                      has(report, "RUN STOPPED");
            const bool says_finished = has(report, "RUN SUCCESSFUL") || has(report, "FINISHED NORMALLY");
            EXPECT_EQ(says_stopped, row.stopped);
            EXPECT_FALSE(row.stopped && says_finished);
        }
        EXPECT_TRUE(leftovers(folder.path()).empty());
    }
}

// A design search stopped once its calculation has finished reports no unit: its kept report's
// candidate table marks no row as the design, and the rows that met every requirement are
// accepted, not superseded by a design that was never reported. Finished, the same search marks
// its design.
TEST(StopOutcome, AStoppedDesignSearchMarksNoDesign) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "finished");
        TempFolder folder;
        copy_example(folder, "forced_draught_water_cooler_design_si.wyi", "d.wyi");
        bool raised = false;
        const Result r = run_with_hook({"run", folder.file("d.wyi"), "-q"}, [&](std::string_view moment) {
            if (!stop || moment != STOP_MOMENT_DECISION || raised) return;
            raised = true;
            std::raise(SIGINT);
        });
        ASSERT_EQ(r.status, stop ? EXIT_INTERRUPTED : EXIT_RUN_OK) << r.out << r.err;
        const std::string report = folder.read("d.wyi.wyL");
        ASSERT_TRUE(has(report, "DESIGN CANDIDATES")) << report;
        EXPECT_EQ(has(report, "  THE DESIGN"), !stop) << report;
        EXPECT_EQ(has(report, "  accepted, superseded"), !stop) << report;
        EXPECT_TRUE(has(report, "  rejected: ")) << report;
    }
}

// A stop signal that was ignored when the program started stays ignored (nohup sets SIGHUP so,
// a shell's background job SIGINT): the run finishes as if none had come, and the disposition is
// still "ignore" afterwards.
TEST(StopOutcome, ASignalIgnoredAtTheStartStaysIgnored) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        struct sigaction ignore {}, before {};
        ignore.sa_handler = SIG_IGN;
        ASSERT_EQ(::sigaction(signal, &ignore, &before), 0);
        const Result r = run_with_hook({"run", folder.file("c.wyi")}, [&](std::string_view moment) {
            if (moment == STOP_MOMENT_DECISION) std::raise(signal);
        });
        struct sigaction after {};
        ::sigaction(signal, &before, &after);
        EXPECT_EQ(after.sa_handler, SIG_IGN);
        EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
        EXPECT_EQ(last_line(r.out), "-- run completed");
        EXPECT_FALSE(has(r.out, "stop came after"));
        EXPECT_TRUE(folder.exists("c.wyi.results"));
    }
}

// The second signal ends the program at once, whatever it interrupts: the program's private
// folders (the engine's in TMPDIR, or the one inside --run-files) and a temporary of a file
// being replaced are removed before it ends, and the user's earlier files stay as they were.
// Each row runs in a child process, which the signal ends.
void raise_twice(const fs::path&, const fs::path&) {
    std::raise(SIGTERM);
    std::raise(SIGTERM);
}

TEST(StopOutcome, ASecondSignalLeavesNothingPrivateBehind) {
    struct Row {
        std::string_view moment;  // empty: while the results file is being replaced
        bool run_files;           // --run-files names a folder for the run files
    };
    const Row rows[] = {
        {STOP_MOMENT_DECISION, false}, {STOP_MOMENT_DECISION, true},   {MOMENT_RESULTS_WRITTEN, false},
        {MOMENT_REPORTS_KEPT, true},   {MOMENT_REMOVING_PRIVATE, false}, {MOMENT_REMOVING_PRIVATE, true},
        {{}, false},                   {{}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.moment.empty() ? "replacing the results" : row.moment) +
                     (row.run_files ? ", --run-files" : ""));
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        folder.write("c.wyi.results", "earlier results\n");
        fs::create_directory(folder.path() / "tmp");
        fs::create_directory(folder.path() / "runs");
        std::vector<std::string> args{"run", folder.file("c.wyi"), "-q"};
        if (row.run_files) args.insert(args.end(), {"--run-files", folder.file("runs")});
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("TMPDIR", folder.file("tmp").c_str(), 1);
            // The results file is the first the run replaces: the signals come while its
            // temporary is written in full and not yet renamed.
            if (row.moment.empty()) set_replace_moment_hook(raise_twice);
            run_with_hook(args, [&](std::string_view moment) {
                if (!row.moment.empty() && moment == row.moment) raise_twice({}, {});
            });
            ::_exit(0);  // only when the signals did not end it
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
        EXPECT_TRUE(fs::is_empty(folder.path() / "tmp")) << "the engine's private folder is left";
        for (const std::string& left : leftovers(folder.path())) ADD_FAILURE() << "left: " << left;
        const std::string results = folder.read("c.wyi.results");
        EXPECT_TRUE(results == "earlier results\n" || has(results, "verdict: run completed")) << "a cut-short results file";
    }
}

// A second signal while an import puts its kept run files in place ends the program only once
// they are all in place: it used to be able to come between two renames, and left this import's
// listing beside an earlier import's message file. It comes here as the message file, which
// follows the listing, is about to be renamed.
void raise_at_the_message_file(const fs::path& target, const fs::path& temporary) {
    if (target.filename() == "c.wyE") raise_twice(target, temporary);
}

TEST(StopOutcome, ASecondSignalLeavesTheKeptRunFilesAllOfOneImport) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    fs::create_directory(folder.path() / "tmp");
    fs::create_directory(folder.path() / "runs");
    for (const char* name : {"runs/c.wyL", "runs/c.wyE"}) folder.write(name, "earlier\n");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("TMPDIR", folder.file("tmp").c_str(), 1);
        set_replace_moment_hook(raise_at_the_message_file);
        run({"import", folder.file("c.wyi"), "-q", "--run-files", folder.file("runs")});
        ::_exit(0);  // only when the signals did not end it
    }
    // Held off for the renames, the two signals are one when they come: the import then ends
    // as one stopped after it had finished.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_NE(folder.read("runs/c.wyL"), "earlier\n");
    EXPECT_NE(folder.read("runs/c.wyE"), "earlier\n") << "the listing is this import's, the message file an earlier one's";
}

// A failed run's reports say that it failed, each: the message file carries the fatal banner,
// the brief output says the run ended with a fatal error and names the errors (it used to be
// kept empty and listed as the one-page summary). A calculation that fails, input the check
// refuses, and a tube-side flow of 0.
TEST(StopOutcome, AFailedRunsReportsSaySo) {
    struct Row {
        const char* deck;
        std::vector<std::pair<std::string, std::string>> edits;
        const char* error;
    };
    const Row rows[] = {
        {"forced_draught_water_cooler_design_si.wyi", {{"202 1 25000 0 0", "202 1 25000000 0 0"}}, "error 3539 "},
        {"steam_condenser_si.wyi", {{"323 0 0 0 1 1", "323 0 0 0 0 1"}}, "error 8820 "},
        {RATING, {{"202 1 25000 0 0", "202 1 0 0 0"}}, "error "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.deck);
        TempFolder folder;
        std::string deck = example_text(row.deck);
        for (const auto& [from, to] : row.edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
        folder.write("d.wyi", deck);
        const Result r = run({"run", folder.file("d.wyi")});
        EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
        EXPECT_TRUE(has(r.out, row.error)) << r.out;
        EXPECT_FALSE(has(r.out, "brief output: the one-page summary")) << r.out;
        const std::string messages = folder.read("d.wyi.wyE");
        EXPECT_TRUE(has(messages, "RUN ENDED WITH A FATAL ERROR")) << messages;
        EXPECT_FALSE(has(messages, "RUN SUCCESSFUL"));
        if (folder.exists("d.wyi.wyV")) {
            const std::string brief = folder.read("d.wyi.wyV");
            EXPECT_TRUE(has(brief, "THE RUN ENDED WITH A FATAL ERROR")) << brief;
            EXPECT_TRUE(has(brief, row.error)) << brief;
            EXPECT_TRUE(has(r.out, "brief output: the run ended with a fatal error")) << r.out;
        }
    }
}

// One rule for every output target: a symbolic link is refused (it used to be written through
// for reports' neighbours, replaced by a plain file for -o), dangling or not, and the link and
// the file it names stay as they were.
TEST(StopOutcome, OutputTargetsFollowOneRule) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    folder.write("other", "another file\n");
    fs::create_symlink(folder.file("other"), folder.path() / "link.case");
    fs::create_symlink(folder.file("other"), folder.path() / "r.wyE");
    fs::create_symlink(folder.file("nowhere"), folder.path() / "dangling.results");
    fs::create_symlink(folder.file("other"), folder.path() / "N_STDLAB.PDA");
    folder.write("words.txt", "N_STDOPR 1 1.5\n");
    struct Row {
        std::vector<std::string> args;
        const char* says;
    };
    const Row rows[] = {
        {{"import", folder.file("c.wyi"), "-o", folder.file("link.case")}, "symbolic link"},
        {{"check", folder.file("c.wyi"), "-o", folder.file("link.case")}, "symbolic link"},
        {{"run", folder.file("c.wyi"), "-o", folder.file("r.results")}, "symbolic link"},
        {{"run", folder.file("c.wyi"), "-o", folder.file("dangling.results")}, "symbolic link"},
        {{"cost-databanks", folder.file("words.txt")}, "symbolic link"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args.back());
        const Result r = run(row.args);
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_TRUE(has(r.err, row.says)) << r.err;
    }
    EXPECT_EQ(folder.read("other"), "another file\n");
    EXPECT_FALSE(folder.exists("nowhere"));
    EXPECT_FALSE(folder.exists("N_STDOPR.PDA")) << "cost-databanks wrote a file before refusing another";
    EXPECT_FALSE(folder.exists("r.results"));
    for (const char* link : {"link.case", "r.wyE", "dangling.results", "N_STDLAB.PDA"})
        EXPECT_TRUE(fs::is_symlink(folder.path() / link)) << link;
}

// A target the user may not write is refused before anything runs, as a plain write would refuse
// it, and stays as it was (the folder would let a replacement through).
TEST(StopOutcome, ATargetTheUserMayNotWriteIsRefusedForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    folder.write("locked.case", "earlier case\n");
    ASSERT_EQ(::chmod(folder.file("locked.case").c_str(), 0444), 0);
    const Result r = run({"import", folder.file("c.wyi"), "-o", folder.file("locked.case")});
    EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
    EXPECT_TRUE(has(r.err, std::strerror(EACCES))) << r.err;
    EXPECT_EQ(folder.read("locked.case"), "earlier case\n");
}

// A target of any legal name: the temporary a file is written under first has a short name of
// its own, so a 255-byte name (the most a name may have) is written as any other.
TEST(StopOutcome, ATargetOfTheLongestLegalNameIsWritten) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    const long longest = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GE(longest, 20);
    struct Row {
        std::string command, suffix;
    };
    const Row rows[] = {{"import", ".case"}, {"check", ".case"}, {"run", ".results"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const std::string name = std::string(static_cast<std::size_t>(longest) - row.suffix.size(), 'n') + row.suffix;
        ASSERT_EQ(name.size(), static_cast<std::size_t>(longest));
        const Result r = run({row.command, folder.file("c.wyi"), "-o", folder.file(name), "-q"});
        EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
        EXPECT_TRUE(folder.exists(name));
        fs::remove(folder.path() / name);
    }
    EXPECT_TRUE(leftovers(folder.path()).empty());
}

// Runs given one output name write their sets one after the other: while a run writes its
// results and reports, their name is locked, so another run's writes wait and a set never mixes
// two runs' files. A second run started while the first holds the lock (in a child process)
// writes its whole set after the first: every file of the set names its deck. A third run on
// another name in the same folder, started while the first holds its lock, ends before the first
// goes on; the lock files go with the runs.
TEST(StopOutcome, RunsOnOneOutputNameWriteTheirSetsInTurn) {
    TempFolder folder;
    copy_example(folder, RATING, "a.wyi");
    copy_example(folder, RATING, "b.wyi");
    const std::string results = folder.file("shared.results");
    bool probed = false, locked = false;
    pid_t second = -1;
    int other_status = -1;
    // A child running the deck whose standard streams and inherited descriptors are its own.
    auto child = [](const std::vector<std::string>& args) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child lets go of what it inherited, the first run's lock among them.
            for (int fd = 3; fd < 1024; ++fd) ::close(fd);
            ::_exit(run(args).status);
        }
        return pid;
    };
    const Result r = run_with_hook({"run", folder.file("a.wyi"), "-o", results, "-q"}, [&](std::string_view moment) {
        if (moment == MOMENT_OUTPUTS_LOCKED && second < 0) {
            const pid_t other = child({"run", folder.file("b.wyi"), "-o", folder.file("other.results"), "-q"});
            // Bounded, so that a lock still keyed on the folder fails here instead of hanging.
            for (int tick = 0; tick < 60000 && ::waitpid(other, &other_status, WNOHANG) == 0; ++tick) ::usleep(10000);
            if (other_status == -1) {
                ::kill(other, SIGKILL);
                ::waitpid(other, nullptr, 0);
            }
            second = child({"run", folder.file("b.wyi"), "-o", results, "-q"});
        }
        if (moment != MOMENT_RESULTS_WRITTEN || probed) return;
        probed = true;
        const int fd = ::open(folder.file(".shared.results.lock").c_str(), O_RDONLY | O_CLOEXEC);
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0) ::close(fd);
    });
    ASSERT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_TRUE(probed && locked) << "the output name is not locked while the results are written";
    EXPECT_TRUE(WIFEXITED(other_status) && WEXITSTATUS(other_status) == EXIT_RUN_OK)
        << "a run on another name waited for this run's lock: " << other_status;
    EXPECT_TRUE(has(folder.read("other.results"), "input: " + folder.file("b.wyi")));
    ASSERT_GT(second, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_RUN_OK) << status;
    EXPECT_TRUE(has(folder.read("shared.results"), "input: " + folder.file("b.wyi")));
    for (const char* letter : {"L", "V", "E"}) {
        SCOPED_TRACE(letter);
        const std::string report = folder.read(std::string("shared.wy") + letter);
        EXPECT_TRUE(has(report, folder.file("b.wyi"))) << "the set mixes two runs";
        EXPECT_FALSE(has(report, folder.file("a.wyi")));
    }
    EXPECT_FALSE(folder.exists(".shared.results.lock"));
    EXPECT_FALSE(folder.exists(".shared.wyL.lock"));
    EXPECT_FALSE(folder.exists(".other.results.lock"));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
