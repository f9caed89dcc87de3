// One verdict in every file a run keeps: whenever a run stops or fails (before its calculation,
// after its reports were first written, on a full engine folder, on a failure inside the engine),
// every report it keeps ends with the banner of that one verdict and none says success; every
// ending prints its verdict line, refusals included; a deck that nobody writes never holds the
// program. Stops are raised by the test's hook at named moments, never timed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/run_helpers.h"
#include "core/base/error.h"
#include "core/reports/message_summary.h"
#include "core/run/platform.h"
#include "core/run/run_blocks.h"
#include "engine/host_case_runs.h"
#include "engine/host/kept_report.h"
#include "file_size_limit.h"
#include "temp_folder.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;
namespace fs = std::filesystem;

constexpr const char* RATING = "forced_draught_water_cooler_si.wyi";

bool says_success(const std::string& text) { return has(text, "RUN SUCCESSFUL") || has(text, "FINISHED NORMALLY"); }

// Every kept file of the run named `base` in the folder says the run ended as `end`: its last
// closing or run-status banner is the end's (the brief output, which has none, says it in its
// status or its heading), none says success unless the run finished, and none names the engine's
// private copy of the deck. The line-printer report and the message file are always kept.
void expect_kept_files_say(const TempFolder& folder, const std::string& base, RunEnd end) {
    for (const char* letter : {"L", "T", "V", "E", "M", "C", "F", "P"}) {
        const std::string name = base + ".wy" + letter;
        SCOPED_TRACE(name);
        if (!folder.exists(name)) {
            EXPECT_TRUE(std::string_view(letter) != "L" && std::string_view(letter) != "E") << "not kept";
            continue;
        }
        const std::string text = folder.read(name);
        EXPECT_EQ(says_success(text), end == RunEnd::finished) << text.substr(text.size() > 600 ? text.size() - 600 : 0);
        EXPECT_FALSE(has(text, "/wymo-")) << "names the private copy";
        if (std::string_view(letter) == "V") {
            if (end == RunEnd::stopped) EXPECT_TRUE(has(text, "RUN STOPPED BEFORE ITS END")) << text;
            if (end == RunEnd::failed) EXPECT_TRUE(has(text, std::string(FAILED_BRIEF_OUTPUT_HEADING))) << text;
        } else if (std::string_view("LTE").find(letter) != std::string_view::npos) {
            EXPECT_EQ(last_said_end(text), std::optional<RunEnd>(end));
        }
    }
}

// A SIGINT at a moment before or after each host call of `run` (the import, the transfer, the
// calculation, the results, the kept reports) and of `check`, on both roads. A stop before the
// calculation has decided ends the run as stopped (status 3, no results) and every report it
// keeps says so; a stop after that changes nothing. (A stop after the import used to keep a
// line-printer report ending "PROGRAM FINISHED NORMALLY", the import's, and a message file
// without a run-status banner beside status 3.)
TEST(RunVerdict, EveryKeptFileSaysTheVerdictOfAStopAtAnyMoment) {
    struct Row {
        const char* command;
        std::string_view moment;
        bool deck_road;
        int status;
        const char* verdict;
    };
    const char* const STOPPED = "-- execution interrupted by user; no results written";
    const Row rows[] = {
        {"run", MOMENT_DECK_OPENED, false, EXIT_INTERRUPTED, "-- import interrupted; nothing calculated"},
        {"run", MOMENT_DECK_OPENED, true, EXIT_INTERRUPTED, "-- import interrupted; nothing calculated"},
        {"run", MOMENT_IMPORTED, false, EXIT_INTERRUPTED, "-- import interrupted; nothing calculated"},
        {"run", MOMENT_OUTPUTS_LOCKED, false, EXIT_INTERRUPTED, "-- run interrupted; no results written"},
        {"run", MOMENT_TRANSFERRED, false, EXIT_INTERRUPTED, "-- run interrupted; no results written"},
        {"run", STOP_MOMENT_DECISION, false, EXIT_INTERRUPTED, STOPPED},
        {"run", STOP_MOMENT_DECISION, true, EXIT_INTERRUPTED, STOPPED},
        {"run", MOMENT_CALCULATED, false, EXIT_RUN_OK, "-- run completed"},
        {"run", MOMENT_CALCULATED, true, EXIT_RUN_OK, "-- run completed"},
        {"run", MOMENT_RESULTS_WRITTEN, true, EXIT_RUN_OK, "-- run completed"},
        {"run", MOMENT_REPORTS_KEPT, true, EXIT_RUN_OK, "-- run completed"},
        {"check", MOMENT_TRANSFERRED, false, EXIT_INTERRUPTED, "-- check interrupted; no case written"},
        {"check", MOMENT_CHECKED, false, EXIT_INTERRUPTED, "-- check interrupted; no case written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " stopped at " + std::string(row.moment) +
                     (row.deck_road ? ", deck road" : ""));
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        std::vector<std::string> args{row.command, folder.file("c.wyi"), "-q"};
        if (row.deck_road) args.push_back("--deck-route");
        if (std::string_view(row.command) == "check") args.insert(args.end(), {"-o", folder.file("c.case")});
        // The engine's moments are also those of the import: the stop comes at the calculation's.
        bool imported = false, raised = false;
        const Result r = run_with_hook(args, [&](std::string_view moment) {
            imported = imported || moment == MOMENT_IMPORTED;
            if (raised || moment != row.moment || (moment == STOP_MOMENT_DECISION && !imported)) return;
            raised = true;
            std::raise(SIGINT);
        });
        ASSERT_TRUE(raised) << "the run never reached the moment";
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        EXPECT_EQ(last_line(r.out), row.verdict) << r.out;
        EXPECT_EQ(folder.exists("c.wyi.results") || folder.exists("c.case"), row.status == EXIT_RUN_OK);
        if (std::string_view(row.command) == "run" && row.moment != MOMENT_DECK_OPENED && row.moment != MOMENT_IMPORTED)
            expect_kept_files_say(folder, "c.wyi", row.status == EXIT_RUN_OK ? RunEnd::finished : RunEnd::stopped);
        else
            EXPECT_FALSE(folder.exists("c.wyi.wyL")) << "nothing calculated, no report kept";
    }
}

// A failure inside the engine while the last results sheet is written (on the deck road the
// repeated one of 010.5, here in British units), after the message file's banner and the brief
// output had been written as a success. Every kept report says the run failed, on both roads. (The brief output used to keep the full
// results and "RUN SUCCESSFUL", and the message file its success banner, beside "the run ended
// with a fatal error" and status 1.)
TEST(RunVerdict, AFailureAfterTheReportsWereWrittenRewritesThemAll) {
    std::string deck = example_text(RATING);
    ASSERT_TRUE(edit_line(deck, "010 1 0 1 60 1", "010 1 0 1 60 2"));
    for (const bool deck_road : {false, true}) {
        SCOPED_TRACE(deck_road ? "deck road" : "exchange road");
        TempFolder folder;
        folder.write("c.wyi", deck);
        std::vector<std::string> args{"run", folder.file("c.wyi"), "-q", "--run-files", folder.file("runs")};
        if (deck_road) args.push_back("--deck-route");
        // The exchange road has no host name for the repeat's units: its one sheet is the last.
        const int last_sheet = deck_road ? 2 : 1;
        int sheets = 0;
        const Result r = run_with_hook(args, [&](std::string_view moment) {
            if (moment == STOP_MOMENT_FINAL_SHEET && ++sheets == last_sheet)
                throw CoreError("TEST_SHEET", "the repeated sheet could not be written");
        });
        ASSERT_EQ(sheets, last_sheet);
        EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "error 5508 ")) << r.out;
        EXPECT_EQ(last_line(r.out), "-- the run ended with a fatal error; no results written");
        EXPECT_FALSE(folder.exists("c.wyi.results"));
        expect_kept_files_say(folder, "runs/c.wyi", RunEnd::failed);
        EXPECT_TRUE(has(folder.read("runs/c.wyi.wyV"), "the repeated sheet could not be written")) << "says why";
    }
}

// A monitor that throws once from inside a calculation, at the closing banner, as a failing file
// service would.
class ThrowingMonitor : public HostMonitor {
public:
    std::string final_line;
    bool armed = false;
    void WinMon(std::string_view key, std::string_view line) override {
        if (key == KEY_FINAL) final_line = line;
        if (armed && key == " " && has(std::string(line), "FINISHED NORMALLY")) {
            armed = false;
            throw CoreError("TEST_SERVICE", "the closing line could not be sent");
        }
    }
    void QTVWinMsg(int32_t, int32_t, std::string_view) override {}
};

// The engine's own files, as a library host gets them, say that a failed calculation failed and
// why: the message file ends with the fatal run-status banner and the brief output names the
// errors. A failure that escapes the engine (5508) and an ordinary calculation error (3539, a
// design search whose flow is a thousand times the deck's). (Both used to leave a brief output of
// one blank line, and the escaped failure a message file with no status banner.)
TEST(RunVerdict, TheEnginesOwnFilesSayAFailedCalculationFailedAndWhy) {
    struct Row {
        const char* deck;
        std::vector<std::pair<std::string, std::string>> edits;
        bool thrown;
        const char* why;
    };
    const Row rows[] = {
        {RATING, {}, true, "ERROR 5508 the closing line could not be sent"},
        {"forced_draught_water_cooler_design_si.wyi", {{"202 1 25000 0 0", "202 1 25000000 0 0"}}, false, "ERROR 3539 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ThrowingMonitor monitor;
        Engine engine(&monitor);
        engine.UseComponentDatabank(Engine::DatabankChoice::NotAvailable);
        TempFolder folder;
        std::string deck = example_text(row.deck);
        for (const auto& [from, to] : row.edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
        ScalarMap scalars;
        ArrayMap arrays;
        test::import_case(engine, folder, deck, scalars, arrays);
        engine.TransferData(&scalars, &arrays);
        monitor.armed = row.thrown;
        engine.Execute();
        EXPECT_EQ(monitor.final_line, FINAL_FATAL);
        const std::string messages = folder.read("FNAME.WYE"), brief = folder.read("FNAME.WYV");
        EXPECT_EQ(last_said_end(messages), std::optional<RunEnd>(RunEnd::failed)) << messages;
        EXPECT_TRUE(has(brief, std::string(FAILED_BRIEF_OUTPUT_HEADING))) << brief;
        EXPECT_TRUE(has(brief, row.why)) << brief;
        EXPECT_FALSE(says_success(brief.substr(brief.find(FAILED_BRIEF_OUTPUT_HEADING)))) << brief;
    }
}

// An engine folder that fills (here a file-size limit, which fails writes as a full disk does)
// at the files the engine writes, in the order they grow past it: the run stops with status 2,
// and every file it keeps, reports and run files, says that it failed. (A kept line-printer
// report used to say "RUN SUCCESSFUL" and end "PROGRAM FINISHED NORMALLY", the terminal report
// too, beside "the engine could not write its files in full".)
TEST(RunVerdict, AFullEngineFolderLeavesNoKeptFileSayingSuccess) {
    for (const rlim_t limit : {12000, 20000}) {
        SCOPED_TRACE(limit);
        TempFolder folder;
        copy_example(folder, RATING, "c.wyi");
        Result r;
        {
            const FileSizeLimit cap(limit);
            r = run({"run", folder.file("c.wyi"), "-q", "--run-files", folder.file("runs")});
        }
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_FALSE(folder.exists("c.wyi.results"));
        for (const char* letter : {"L", "T", "V", "E", "M", "C", "F", "P"}) {
            const std::string name = std::string("runs/c.wyi.wy") + letter;
            if (!folder.exists(name)) continue;
            SCOPED_TRACE(name);
            const std::string text = folder.read(name);
            EXPECT_FALSE(says_success(text));
            if (std::string_view("LTE").find(letter) != std::string_view::npos)
                EXPECT_EQ(last_said_end(text), std::optional<RunEnd>(RunEnd::failed));
        }
    }
}

// Every ending prints its verdict line, refusals before anything runs included: a missing deck,
// a folder as deck, a symbolic link as the output, an output folder that is not there.
TEST(RunVerdict, ARefusedCommandEndsWithItsVerdictLine) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    fs::create_symlink(folder.file("elsewhere"), folder.path() / "link.results");
    struct Row {
        std::vector<std::string> args;
        const char* verdict;
    };
    const Row rows[] = {
        {{"run", folder.file("missing.wyi")}, "-- run not started; nothing written"},
        {{"check", folder.file("")}, "-- check not started; nothing written"},
        {{"run", folder.file("c.wyi"), "-o", folder.file("link.results")}, "-- run not started; nothing written"},
        {{"import", folder.file("c.wyi"), "-o", folder.file("no/such/folder.case")}, "-- import not started; nothing written"},
        // Too long for the engine's run file names once the run's private folder is in it: it used
        // to be made, and the run refused only after its import.
        {{"run", folder.file("c.wyi"), "--run-files", folder.file(std::string(240, 'r'))}, "-- run not started; nothing written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1]);
        const Result r = run(row.args);
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_EQ(last_line(r.out), row.verdict) << r.out;
        EXPECT_TRUE(has(r.err, "wymo: ")) << "the line before says why";
    }
    EXPECT_FALSE(fs::exists(folder.path() / std::string(240, 'r'))) << "the run files' folder made before the refusal";
}

// A deck that is a FIFO: with a writer it rates as the file would; with none, a SIGTERM ends the
// wait and the run, as interrupted, instead of leaving the program waiting for good. The signal
// is sent once the program handles it.
TEST(RunVerdict, AFifoDeckRatesWithAWriterAndIsStoppedWithout) {
    for (const bool writer : {true, false}) {
        SCOPED_TRACE(writer ? "a writer" : "no writer");
        TempFolder folder;
        ASSERT_EQ(::mkfifo(folder.file("f.wyi").c_str(), 0600), 0);
        std::thread other([&] {
            if (writer) {
                std::ofstream(folder.file("f.wyi")) << example_text(RATING);
                return;
            }
            for (struct sigaction now {}; ::sigaction(SIGTERM, nullptr, &now) == 0 && now.sa_handler == SIG_DFL;)
                std::this_thread::yield();
            ::kill(::getpid(), SIGTERM);
        });
        const Result r = run({"run", folder.file("f.wyi"), "-q", "-o", folder.file("f.results")});
        other.join();
        EXPECT_EQ(r.status, writer ? EXIT_RUN_OK : EXIT_INTERRUPTED) << r.out << r.err;
        EXPECT_EQ(last_line(r.out), writer ? "-- run completed" : "-- import interrupted; nothing calculated");
        EXPECT_EQ(folder.exists("f.results"), writer);
    }
}

// An input that is no regular file. A device is refused before anything is read (`wymo run
// /dev/zero` used to read until the memory ran out and abort with no verdict). A FIFO is refused
// where the command would name its output from it: nothing is written beside an input that is no
// regular file (`check` and `import` wrote FIFO.case, `run` its results and reports, into the
// FIFO's folder, or /dev's). Refused unopened: none of these waits for a writer.
TEST(RunVerdict, ADeviceIsRefusedAndNothingIsWrittenBesideAFifo) {
    if (::access("/dev/zero", R_OK) != 0) GTEST_SKIP() << "no /dev/zero to refuse";
    TempFolder folder;
    const std::string fifo = folder.file("f.wyi");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string out = folder.file("out");
    struct Row {
        std::vector<std::string> args;
        const char* why;
    };
    const Row rows[] = {
        {{"run", "/dev/zero"}, "it is a device, not a regular file"},
        {{"check", "/dev/zero", "-o", out + ".case"}, "it is a device, not a regular file"},
        {{"import", "/dev/null", "-o", out + ".case"}, "it is a device, not a regular file"},
        {{"run", fifo}, "nothing is written beside it"},
        {{"run", fifo, "-o", "-"}, "nothing is written beside it"},
        {{"check", fifo}, "nothing is written beside it"},
        {{"import", fifo}, "nothing is written beside it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1] + " " + std::to_string(row.args.size()));
        const Result r = run(row.args);
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_TRUE(has(r.err, row.why)) << r.err;
        const bool to_stdout = row.args.back() == "-";  // the listing then goes to standard error
        EXPECT_EQ(last_line(to_stdout ? r.err : r.out), "-- " + row.args[0] + " not started; nothing written") << r.out;
        std::vector<std::string> left;
        for (const auto& f : std::filesystem::directory_iterator(folder.path())) left.push_back(f.path().string());
        EXPECT_EQ(left, std::vector<std::string>{fifo}) << "nothing beside the FIFO, nothing of -o";
    }
    const Result words = run({"cost-databanks", "/dev/zero", "-o", folder.file("")});
    EXPECT_EQ(words.status, EXIT_USAGE);
    EXPECT_TRUE(has(words.err, "it is a device, not a regular file")) << words.err;
}

// The older road's terminal report names the user's deck, never the engine's private copy.
TEST(RunVerdict, TheOlderRoadsTerminalReportNamesTheUsersDeck) {
    TempFolder folder;
    copy_example(folder, RATING, "c.wyi");
    const Result r = run({"run", folder.file("c.wyi"), "-q", "--deck-route"});
    ASSERT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    const std::string terminal = folder.read("c.wyi.wyT");
    EXPECT_TRUE(has(terminal, "INPUT FILE: " + folder.file("c.wyi"))) << terminal.substr(0, 400);
    EXPECT_FALSE(has(terminal, "/wymo-"));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
