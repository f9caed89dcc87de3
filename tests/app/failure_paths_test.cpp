// The rarer ends of a run, each as a failure that says so: a failure inside the engine, input the
// check can see, a design search without a design, output targets that are no regular files, a
// shared run folder, and outputs that cannot be written in full.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "core/base/error.h"
#include "core/driver/engine_init.h"
#include "core/driver/run_engine.h"
#include "core/core.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "file_size_limit.h"
#include "temp_folder.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

// The steam condenser with its vapour-fraction line replaced.
std::string condenser_with_fractions(const std::string& fractions) {
    std::string deck = example_text("steam_condenser_si.wyi");
    EXPECT_TRUE(edit_line(deck, "323 0 0 0 1 1", "323 " + fractions));
    return deck;
}

// Vapour fractions that give the two-phase set no range from liquid to vapour: the check finds
// it as an input error of the stream's set before anything is calculated, and neither the run
// nor the check writes results or a case. (The calculation used to stop on it inside the engine
// and end as a success with empty reports.)
TEST(FailurePaths, VapourFractionsWithoutATwoPhaseRangeAreAnInputError) {
    struct Row {
        const char* fractions;
        const char* why;
    };
    const Row rows[] = {{"0 0 0 0 1", "liquid up to the last point, vapour only there"},
                        {"0 0 1 0 0", "a vapour point between liquid ones"},
                        {"1 1 1 0.5 1", "vapour from the first point"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        TempFolder folder;
        folder.write("s.wyi", condenser_with_fractions(row.fractions));
        for (const char* command : {"run", "check"}) {
            SCOPED_TRACE(command);
            const std::string out = std::string("s.") + command;
            const Result r = run({command, folder.file("s.wyi"), "-o", folder.file(out), "-q"});
            EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
            EXPECT_TRUE(has(r.out, "error 8820 ")) << r.out;
            EXPECT_TRUE(has(r.out, "stream 1, data set 1")) << r.out;
            EXPECT_FALSE(has(r.out, "run completed") || has(r.out, "input accepted")) << r.out;
        }
        EXPECT_FALSE(folder.exists("s.run")) << "no results";
    }
}

// A louvre opened to 90 degrees leaves the louvre's loss without a value: the input check refuses
// it with the numbered message naming the item and what to give, before any calculation (the run
// used to pass the check and then fail inside the engine).
TEST(FailurePaths, ALouvreOpenedTo90DegreesNamesTheItemToChange) {
    TempFolder folder;
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "162 95 65 2438.4 300", "162 95 65 2438.4 300\n160 1 90"));
    folder.write("c.wyi", deck);
    const Result r = run({"run", folder.file("c.wyi"), "-q"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "error 8110 louvre opening angle of 90 degrees or more")) << r.out;
    EXPECT_TRUE(has(r.out, "(line 160 field 2) 90 degrees")) << r.out;
    EXPECT_TRUE(has(r.out, "give less than 90")) << r.out;
    EXPECT_FALSE(has(r.out, "error 5508 ")) << r.out;
    EXPECT_FALSE(folder.exists("c.wyi.results"));
}

// A host monitor that throws once from inside a core call, as a failing service would: the
// failure escapes the core in the middle of the calculation.
class FailingMonitor : public HostMonitor {
public:
    std::string final_line;
    std::vector<std::pair<int64_t, std::string>> messages;
    bool armed = false;

    void WinMon(std::string_view key, std::string_view line) override {
        if (key == KEY_FINAL) final_line = line;
        if (armed && key == " ") {
            armed = false;
            throw CoreError("TEST_SERVICE", "stream 2 has no data set for 1.5 bar");
        }
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        messages.emplace_back(number, std::string(text));
        last_type = type;
    }
    int32_t last_type = 0;
};

// A failure that escapes the core in an execution or a check reaches the host as the numbered
// fatal message carrying the failure's words, the execution's final line is the failed one, and
// the line-printer and terminal reports end with the fatal-error banner instead of stopping
// short. The check says it did not complete.
TEST(FailurePaths, AFailureInsideTheEngineIsANumberedFatalMessage) {
    struct Row {
        bool check;
        const char* why;
    };
    for (const Row row : {Row{false, "execution"}, Row{true, "check"}}) {
        SCOPED_TRACE(row.why);
        FailingMonitor monitor;
        Engine engine(&monitor);
        engine.UseComponentDatabank(Engine::DatabankChoice::NotAvailable);
        const std::string folder = work_folder(engine.core().platform);
        ASSERT_FALSE(folder.empty());
        {
            std::ofstream deck(folder + "cooler.wyi");
            deck << example_text("forced_draught_water_cooler_si.wyi");
        }
        ScalarMap scalars;
        ArrayMap arrays;
        prepare_host_maps(scalars, arrays);
        engine.ImportZRI((folder + "cooler.wyi").c_str(), &scalars, &arrays);
        ASSERT_EQ(monitor.final_line.substr(0, FINAL_SUCCESS.size()), FINAL_SUCCESS);
        monitor.final_line.clear();
        monitor.messages.clear();
        engine.TransferData(&scalars, &arrays);
        monitor.armed = true;
        bool completed = true;
        if (row.check) completed = engine.CheckData(&scalars, &arrays);
        else engine.Execute();
        ASSERT_FALSE(monitor.armed) << "the failure was raised";
        ASSERT_FALSE(monitor.messages.empty());
        EXPECT_EQ(monitor.messages.back().first, MSG_ENGINE_FAILURE);
        EXPECT_EQ(monitor.last_type, ENGINE_FAILURE_ENTRY_TYPE);
        EXPECT_TRUE(has(monitor.messages.back().second, "stream 2 has no data set for 1.5 bar (TEST_SERVICE)"))
            << monitor.messages.back().second;
        if (row.check) {
            EXPECT_FALSE(completed);
            EXPECT_TRUE(monitor.final_line.empty()) << "a check sends no final line";
        } else {
            EXPECT_EQ(monitor.final_line, FINAL_FATAL);
            std::ifstream t(folder + "FNAME.WYT");
            const std::string terminal((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(has(terminal, "PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR")) << terminal;
        }
    }
}

// A design search that ends without a design fails: status 1 with the message that says why, and
// no results made from the missing-value marker or from a proposal the search did not accept
// (both used to end as "RUN SUCCESSFUL"). Its start point already needs more bays than allowed
// (a thousand times the flow); or its tube-side stream has next to no pressure to lose (1.1 mbar
// at forty times the flow), so that its proposals soon run out of pressure and the search ends
// at the bay limit on one it did not accept (it used to report that one: 100 bays, an x-side
// outlet 22 K above the one asked).
TEST(FailurePaths, ADesignSearchThatEndsWithoutADesignFails) {
    struct Row {
        std::vector<std::pair<std::string, std::string>> edits;
        const char* says;
    };
    const Row rows[] = {
        {{{"202 1 25000 0 0", "202 1 25000000 0 0"}}, "error 3539 "},
        {{{"202 1 25000 0 0", "202 1 1000000 0 0"},
          {"204 70 50 5 0.5", "204 70 50 0.0011 0.001"},
          {"270 200 0.5", "270 200 0.001"}},
         "error 5017 the design search ends on a proposal it did not accept"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.says);
        TempFolder folder;
        std::string deck = example_text("forced_draught_water_cooler_design_si.wyi");
        for (const auto& [from, to] : row.edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
        folder.write("d.wyi", deck);
        const Result r = run({"run", folder.file("d.wyi"), "-q"});
        EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
        EXPECT_TRUE(has(r.out, row.says)) << r.out;
        EXPECT_TRUE(has(r.out, "-- the run ended with a fatal error; no results written")) << r.out;
        EXPECT_FALSE(has(r.out, "RUN SUCCESSFUL")) << r.out;
        EXPECT_FALSE(folder.exists("d.wyi.results"));
    }
}

// Outputs that are no regular file: a FIFO, a socket or a device node (made here, in the test's
// own folder; the device only where the system allows it) or a folder named as the case, the
// results or a report is refused before anything runs, with status 2, and is left as it was.
TEST(FailurePaths, OutputTargetsThatAreNoRegularFileAreRefused) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "c.wyi");
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.file("r.wyL").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path() / "dir");
    // A socket bound in the test's folder, open while the rows run.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string sock_path = folder.file("sock");
    ASSERT_LT(sock_path.size(), sizeof address.sun_path);
    std::copy(sock_path.begin(), sock_path.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A device node in the test's folder (the null device's numbers), where the system lets the
    // test make one: nothing is ever written to it, and nothing under /dev is touched.
    const bool device_made = ::mknod(folder.file("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    struct Row {
        std::vector<std::string> args;
        const char* target;
        const char* says;
    };
    std::vector<Row> rows = {
        {{"import", folder.file("c.wyi"), "-o", folder.file("pipe")}, "pipe", "it is a FIFO"},
        {{"check", folder.file("c.wyi"), "-o", folder.file("pipe")}, "pipe", "it is a FIFO"},
        {{"run", folder.file("c.wyi"), "-o", folder.file("pipe")}, "pipe", "it is a FIFO"},
        {{"check", folder.file("c.wyi"), "-o", folder.file("dir")}, "dir", "it is a folder"},
        {{"run", folder.file("c.wyi"), "-o", folder.file("r.results")}, "r.wyL", "it is a FIFO"},
        {{"run", folder.file("c.wyi"), "-o", folder.file("sock")}, "sock", "it is a socket"},
        {{"import", folder.file("c.wyi"), "-o", folder.file("sock")}, "sock", "it is a socket"},
    };
    if (device_made) {
        rows.push_back({{"run", folder.file("c.wyi"), "-o", folder.file("device")}, "device", "it is a device"});
        rows.push_back({{"check", folder.file("c.wyi"), "-o", folder.file("device")}, "device", "it is a device"});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " -> " + row.target);
        const Result r = run(row.args);
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_TRUE(has(r.err, row.says)) << r.err;
        struct stat st {};
        ASSERT_EQ(::lstat(folder.file(row.target).c_str(), &st), 0);
        const std::string target = row.target;
        EXPECT_TRUE(target == "dir"      ? S_ISDIR(st.st_mode)
                    : target == "sock"   ? S_ISSOCK(st.st_mode)
                    : target == "device" ? S_ISCHR(st.st_mode)
                                         : S_ISFIFO(st.st_mode));
    }
    ::close(sock);
    EXPECT_FALSE(folder.exists("r.results"));
}

// Runs that share a --run-files folder: the engine's run files of one never become another's
// reports. A run stages in a private folder of its own there and removes it at the end; files
// another run left under the engine's fixed names are neither read nor removed.
TEST(FailurePaths, RunsSharingARunFolderKeepTheirFilesApart) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "c.wyi");
    const std::string runs = folder.file("runs");
    std::filesystem::create_directory(runs);
    for (const char* name : {"FNAME.WYL", "FNAME.WYT", "FNAME.WYV", "FNAME.WYE"})
        folder.write(std::string("runs/") + name, "another run's file\n");
    const Result r = run({"run", folder.file("c.wyi"), "-o", folder.file("a.results"), "--run-files", runs, "-q"});
    ASSERT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    for (const char* letter : {"L", "T", "V", "E"}) {
        SCOPED_TRACE(letter);
        const std::string report = folder.read(std::string("runs/a.wy") + letter);
        EXPECT_FALSE(report.empty());
        EXPECT_FALSE(has(report, "another run's file"));
        EXPECT_EQ(folder.read(std::string("runs/FNAME.WY") + letter), "another run's file\n");
    }
    for (const auto& entry : std::filesystem::directory_iterator(runs))
        EXPECT_FALSE(entry.path().filename().string().starts_with("wymo-run-")) << "the private folder is gone";
}

// Outputs that cannot be written in full (a file size limit stands in for a full disk: writes
// past it fail with EFBIG): no file is cut short and the run ends with status 2, naming what was
// not written and why. Below the deck's 5 kB its copy into the run folder fails, and the run stops
// before the engine makes any run file (never beside the user's deck instead). Below the engine's
// own 39 kB line-printer file the engine's file is cut short: the engine names it, the run stops
// without results and its report is not kept. Between that and the 49 kB kept report the
// calculation's files are whole and the results written, but the report is not. Earlier results
// and reports stay as they were.
TEST(FailurePaths, AFullDiskStopsTheRunAndCutsNoFileShort) {
    struct Row {
        rlim_t limit;
        const char* says;
        bool results_written;
    };
    const Row rows[] = {{1024, "cannot copy the deck into the run folder", false},
                        {20000, "the engine could not write its file", false},
                        {44000, "cannot write the report file", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.limit);
        TempFolder folder;
        copy_example(folder, "forced_draught_water_cooler_si.wyi", "c.wyi");
        folder.write("c.wyi.wyL", "earlier report\n");
        folder.write("c.wyi.results", "earlier results\n");
        Result r;
        {
            const FileSizeLimit limit(row.limit);
            r = run({"run", folder.file("c.wyi"), "-q"});
        }
        EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
        EXPECT_TRUE(has(r.err, row.says)) << r.err;
        EXPECT_TRUE(has(r.err, std::strerror(EFBIG))) << r.err;
        EXPECT_EQ(folder.read("c.wyi.wyL"), "earlier report\n");
        EXPECT_EQ(folder.read("c.wyi.results") == "earlier results\n", !row.results_written);
        // Every ending has its verdict line, a deck that never reached the engine too.
        if (row.limit == 1024) {
            EXPECT_TRUE(has(r.out, "-- the deck could not be imported; nothing calculated\n")) << r.out;
        }
        if (row.limit == 20000) {
            EXPECT_TRUE(has(r.err, "FNAME.WYL' in full")) << r.err;
            EXPECT_TRUE(has(r.out, "-- the engine could not write its files in full; no results written; report file not written: " +
                                       folder.file("c.wyi.wyL")))
                << r.out;
        }
        for (const char* letter : {"M", "F", "C", "P"})
            EXPECT_FALSE(folder.exists(std::string("c.wy") + letter)) << "no run file beside the deck";
        // A file is written under a temporary name of its own (".wymo-" and six characters) first.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with(".wymo-")) << "left: " << name;
        }
    }
}

// A check whose run files (kept in --run-files) cannot be written in full: the import's 8 kB
// listing is cut short at 7 kB. The check stops with status 2 and writes no case, and the
// cut-short file is not left among the run files.
TEST(FailurePaths, AFullDiskStopsACheckAndLeavesNoCutShortRunFile) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "c.wyi");
    std::filesystem::create_directory(folder.path() / "runs");
    Result r;
    {
        const FileSizeLimit limit(7000);
        r = run({"check", folder.file("c.wyi"), "-o", folder.file("c.case"), "--run-files", folder.file("runs"), "-q"});
    }
    EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
    // The engine's own file, in the check's private folder there (gone at the end), as a run names it.
    EXPECT_TRUE(has(r.err, "the engine could not write its file '" + folder.file("runs/wymo-run-"))) << r.err;
    EXPECT_TRUE(has(r.err, "/c.wyL' in full: " + std::string(std::strerror(EFBIG)))) << r.err;
    EXPECT_TRUE(has(r.out, "-- the engine could not write its files in full; nothing checked")) << r.out;
    EXPECT_FALSE(folder.exists("runs/c.wyL"));
    EXPECT_FALSE(folder.exists("c.case"));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
