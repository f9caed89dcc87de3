#include "engine/host/command_line.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Result {
    int status;
    std::string out, err;
};

Result run(std::vector<std::string> args) {
    std::vector<const char*> argv{"wymo"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = run_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

std::string example(const char* name) { return std::string(WYMO_EXAMPLES) + "/" + name; }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }


TEST(CommandLine, ImportsTheExampleDecksIntoCaseFiles) {
    TempFolder folder;
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"}) {
        SCOPED_TRACE(name);
        const std::string out_case = folder.file(std::string(name) + ".case");
        Result r = run({"import", example(name), "-o", out_case});
        EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "-- import completed")) << r.out;
        EXPECT_TRUE(has(r.err, "WY9 -- successfully completed")) << r.err;
        const std::string text = folder.read(std::string(name) + ".case");
        // 70 deg C (158 deg F) in SI with source 2; the British factors are the rounded ones.
        const std::size_t at = text.find("\nTempInTS 2 ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::stod(text.substr(at + 12)), 343.15, 1e-5);
        EXPECT_TRUE(has(text, "Temperature[2,20,24] 2 313.1")) << "the property curve of the deck";
    }
}

TEST(CommandLine, WithoutOutputTheCaseGoesBesideTheDeckAndRunFilesDoNot) {
    TempFolder folder;
    std::ifstream in(example("forced_draught_water_cooler_si.wyi"));
    folder.write("cooler.wyi", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    Result r = run({"import", folder.file("cooler.wyi"), "--quiet"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_TRUE(folder.exists("cooler.wyi.case"));
    EXPECT_FALSE(folder.exists("cooler.wyE")) << "the run files go to the run folder, not beside the deck";
    EXPECT_EQ(r.err, "") << "--quiet";
}

TEST(CommandLine, DeckWithoutExecEndsWithMessageOneAndFails) {
    TempFolder folder;
    folder.write("broken.wyi", "START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    Result r = run({"import", folder.file("broken.wyi")});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out;
    EXPECT_TRUE(has(r.out, "\nerror 1")) << r.out;
    EXPECT_TRUE(has(r.out, "-- import ended with a fatal error")) << r.out;
    EXPECT_TRUE(has(r.err, "WY9 -- completed with a fatal error")) << r.err;
}

TEST(CommandLine, RawListsTheEntriesAsTheyCame) {
    TempFolder folder;
    folder.write("broken.wyi", "START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    Result r = run({"import", folder.file("broken.wyi"), "--raw", "--quiet"});
    EXPECT_TRUE(has(r.out, "\n    1 1 ")) << r.out;
}

TEST(CommandLine, FileProblemsEachSayWhat) {
    TempFolder folder;
    folder.write("locked.wyi", "START\n");
    ::chmod(folder.file("locked.wyi").c_str(), 0);
    struct Row { std::vector<std::string> args; std::string says; };
    const Row rows[] = {
        {{"import", folder.file("missing.wyi")}, "no such file"},
        {{"import", folder.path().string()}, "is a folder"},
        {{"check", folder.file("missing.case")}, "no case file"},
        {{"check", example("forced_draught_water_cooler_si.wyi"), "--material-table", folder.file("none.txt")},
         "cannot read the material table"},
    };
    for (const Row& row : rows) {
        Result r = run(row.args);
        EXPECT_EQ(r.status, EXIT_USAGE) << row.says;
        EXPECT_TRUE(has(r.err, row.says)) << r.err;
    }
    if (::geteuid() != 0) {  // root reads every file
        Result r = run({"import", folder.file("locked.wyi")});
        EXPECT_EQ(r.status, EXIT_USAGE);
        EXPECT_TRUE(has(r.err, "cannot read")) << r.err;
    }
    Result over = run({"import", folder.file("locked.wyi"), "-o", folder.file("locked.wyi")});
    EXPECT_EQ(over.status, EXIT_USAGE);
    EXPECT_TRUE(has(over.err, "over the input deck")) << over.err;
}

TEST(CommandLine, BadCommandLinesAreUsageErrors) {
    struct Row { std::vector<std::string> args; int status; const char* why; };
    const Row rows[] = {
        {{}, 2, "no command"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"import"}, 2, "import without a deck"},
        {{"import", "a.wyi", "b.wyi"}, 2, "two decks"},
        {{"import", "a.wyi", "-o"}, 2, "-o without a value"},
        {{"import", "a.wyi", "--trace"}, 2, "--trace belongs to check"},
        {{"--help"}, 0, "help"},
        {{"--version"}, 0, "version"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(run(row.args).status, row.status);
    }
    const Result help = run({"--help"});
    EXPECT_TRUE(has(help.out, "exit status")) << help.out;
    EXPECT_TRUE(has(help.out, "check")) << help.out;
}



TEST(CommandLine, ChecksTheExampleDecks) {
    TempFolder folder;
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"}) {
        SCOPED_TRACE(name);
        const std::string out_case = folder.file(std::string(name) + ".case");
        Result r = run({"check", example(name), "-o", out_case});
        EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "\nwarning 8103")) << r.out;
        EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
        EXPECT_FALSE(has(r.err, "WY1")) << r.err;
        EXPECT_TRUE(has(folder.read(std::string(name) + ".case"), "\nFanOD 2/4 2.7432")) << "checked, with statuses";
    }
}

// The public databank is a choice of the command line; without it the databank stays the one
// that is not available.
TEST(CommandLine, PublicDatabankIsSelectedByOption) {
    TempFolder folder;
    Result r = run({"check", example("forced_draught_water_cooler_si.wyi"), "-o", folder.file("c.case"), "--quiet",
                    "--public-databank"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
    EXPECT_TRUE(has(run({"--help"}).out, "--public-databank"));
}

// A stream given by databank components is checked through the case as the deck gives it: with
// no databank behind the interface each component is the package's error P33 and the check fails;
// with the public databank the same deck is accepted, and the case keeps the component data sets.
TEST(CommandLine, DatabankComponentsNeedTheDatabankThroughTheCase) {
    TempFolder folder;
    std::ifstream in(example("forced_draught_water_cooler_si.wyi"));
    std::string deck(std::istreambuf_iterator<char>(in), {});
    const std::size_t from = deck.find("301 S    1 COOLING WATER");
    const std::size_t to = deck.find("323 0 0 0 0 0 0 0\n");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    deck.replace(from, to + 18 - from,
                 "301 S    1 PROPANE BUTANE\n302 1 2 0 3 0 1100\n303 20 * * 40 80\n"
                 "401 C    1 PROPANE\n402 1 1 0 3 17 -0.5\n401 C    1 N-BUTANE\n402 1 2 0 3 18 -0.5\n");
    deck.replace(deck.find("204 70 50 5 0.5"), 15, "204 70 50 20 0.5");
    folder.write("lpg.wyi", deck);

    Result r = run({"check", folder.file("lpg.wyi"), "--quiet"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "error 8831   [1]")) << r.out;
    EXPECT_TRUE(has(r.out, "error 8831   [2]")) << r.out;
    EXPECT_TRUE(has(r.out, "-- fatal errors in the input")) << r.out;

    r = run({"check", folder.file("lpg.wyi"), "--quiet", "--public-databank"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "8831")) << r.out;
    EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
    EXPECT_TRUE(has(folder.read("lpg.wyi.case"), "\nCompSetName[] 2 \"PROPANE\" \"N-BUTANE\"\n"));
}

// The example gas cooler through wymo check: its six components are six P33 without a databank,
// and with the public databank the deck is accepted.
TEST(CommandLine, NaturalGasExampleChecksWithThePublicDatabank) {
    TempFolder folder;
    Result r = run({"check", example("natural_gas_cooler_si.wyi"), "-o", folder.file("gas.case"), "--quiet"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    for (const char* component : {"[1]", "[2]", "[3]", "[4]", "[5]", "[6]"})
        EXPECT_TRUE(has(r.out, std::string("error 8831   ") + component)) << r.out;

    r = run({"check", example("natural_gas_cooler_si.wyi"), "-o", folder.file("gas.case"), "--quiet",
             "--public-databank"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "\nerror ")) << r.out;
    EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
}

TEST(CommandLine, ADeckWithAnErrorFailsAndNamesTheItem) {
    TempFolder folder;
    std::ifstream in(example("forced_draught_water_cooler_si.wyi"));
    std::string deck(std::istreambuf_iterator<char>(in), {});
    deck.replace(deck.find("\n162 95 65 2743.2 300"), 21, "\n162 95 65 99999 300");
    folder.write("bad.wyi", deck);
    Result r = run({"check", folder.file("bad.wyi")});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "error 8002  Fan diameter  99.999 m  (0.1 m .. 15 m)")) << r.out;
    EXPECT_TRUE(has(r.out, "-- fatal errors in the input")) << r.out;
    EXPECT_TRUE(has(r.err, "WY1 -- fatal error detected in input data")) << r.err;
    EXPECT_TRUE(has(folder.read("bad.wyi.case"), "\nFanOD 2/6 99.999")) << "rejected: status 6";
}

// A case imported, then checked from its file, written back over itself with the statuses.
TEST(CommandLine, ChecksACaseFileInPlace) {
    TempFolder folder;
    const std::string case_file = folder.file("cooler.case");
    ASSERT_EQ(run({"import", example("forced_draught_water_cooler_si.wyi"), "-o", case_file, "--quiet"}).status, 0);
    EXPECT_FALSE(has(folder.read("cooler.case"), "/4 ")) << "an import sets no status";
    Result r = run({"check", case_file, "--quiet"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_TRUE(has(folder.read("cooler.case"), "\nFanOD 2/4 2.7432"));
}

TEST(CommandLine, TraceWritesTheBlocksIntoTheMonitorFileAmongTheRunFiles) {
    TempFolder folder;
    Result r = run({"check", example("forced_draught_water_cooler_si.wyi"), "-o", folder.file("c.case"), "--trace",
                    "--quiet"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    ASSERT_TRUE(folder.exists("FNAME.WYM")) << r.out;
    EXPECT_TRUE(has(folder.read("FNAME.WYM"), " COMMON /QCNTRL/\n"));
    EXPECT_TRUE(has(r.out, "trace " + folder.file("FNAME.WYM"))) << r.out;
    EXPECT_TRUE(folder.exists("forced_draught_water_cooler_si.wyL")) << "the import's run files are kept too";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
