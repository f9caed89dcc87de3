#include "engine/host/command_line.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "unprivileged.h"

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


// An output that takes nothing, as a full disk does.
struct RefusingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A reference that could not be written ends with a failure, not with success over a cut file;
// written, it ends with success.
TEST(CommandLine, AReferenceNotWrittenFails) {
    for (const char* command : {"names", "inputs"}) {
        SCOPED_TRACE(command);
        // a pattern keeps the written reference short (the input reference's sweep runs whole)
        const char* argv[] = {"wymo", command, "TempOutTS"};
        RefusingBuffer refusing;
        std::ostream full(&refusing);
        std::ostringstream err;
        EXPECT_EQ(run_command_line(3, argv, full, err), EXIT_USAGE);
        EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
        std::ostringstream out, err2;
        EXPECT_EQ(run_command_line(3, argv, out, err2), EXIT_RUN_OK) << err2.str();
        EXPECT_FALSE(out.str().empty());
    }
}

TEST(CommandLine, ImportsTheExampleDecksIntoCaseFiles) {
    TempFolder folder;
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"}) {
        SCOPED_TRACE(name);
        const std::string out_case = folder.file(std::string(name) + ".case");
        Result r = run({"import", example(name), "-o", out_case, "-v"});
        EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "-- import completed")) << r.out;
        EXPECT_TRUE(has(r.err, "WY9 -- successfully completed")) << "monitor lines with --verbose" << r.err;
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
    EXPECT_EQ(r.err, "") << "monitor lines only with --verbose";
}

TEST(CommandLine, DeckWithoutExecEndsWithMessageOneAndFails) {
    TempFolder folder;
    folder.write("broken.wyi", "START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    Result r = run({"import", folder.file("broken.wyi"), "--verbose"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out;
    EXPECT_TRUE(has(r.out, "\nerror 1")) << r.out;
    EXPECT_TRUE(has(r.out, "-- import ended with a fatal error; no case written\n")) << r.out;
    EXPECT_FALSE(folder.exists("broken.wyi.case"));
    EXPECT_TRUE(has(r.err, "WY9 -- completed with a fatal error")) << r.err;
}

TEST(CommandLine, RawListsTheEntriesAsTheyCame) {
    TempFolder folder;
    folder.write("broken.wyi", "START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    Result r = run({"import", folder.file("broken.wyi"), "--raw", "--quiet"});
    EXPECT_TRUE(has("\n" + r.out, "\n    1 1 ")) << r.out;
}

TEST(CommandLine, FileProblemsEachSayWhat) {
    TempFolder folder;
    folder.write("locked.wyi", "START\n");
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
    Result over = run({"import", folder.file("locked.wyi"), "-o", folder.file("locked.wyi")});
    EXPECT_EQ(over.status, EXIT_USAGE);
    EXPECT_TRUE(has(over.err, "over the input")) << over.err;
}

TEST(CommandLine, ADeckTheUserMayNotReadIsNamedForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder folder;
    folder.write("locked.wyi", "START\n");
    ASSERT_EQ(::chmod(folder.file("locked.wyi").c_str(), 0), 0);
    Result r = run({"import", folder.file("locked.wyi")});
    EXPECT_EQ(r.status, EXIT_USAGE);
    EXPECT_TRUE(has(r.err, "cannot read")) << r.err;
    EXPECT_TRUE(has(r.err, "locked.wyi")) << r.err;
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
        {{"import", "a.wyi", "--output="}, 2, "--output= without a value"},
        {{"import", "a.wyi", "--quiet=1"}, 2, "a flag with a value"},
        {{"check", "a.wyi", "--in-place"}, 2, "--in-place belongs to a case file"},
        {{"check", "a.case", "--in-place", "-o", "b.case"}, 2, "-o and --in-place together"},
        {{"import", "--", "-o"}, 2, "after --, -o is the deck (missing)"},
        {{"--help"}, 0, "help"},
        {{"check", "--help"}, 0, "help after the command"},
        {{"import", "a.wyi", "-h"}, 0, "help anywhere"},
        {{"--version"}, 0, "version"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const Result r = run(row.args);
        EXPECT_EQ(r.status, row.status);
        // Every ending prints its verdict, a usage error's included.
        const std::string out = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
        if (row.status != 0) EXPECT_TRUE(out.substr(out.rfind('\n') + 1).starts_with("-- ")) << r.out << r.err;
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
        EXPECT_TRUE(has(folder.read(std::string(name) + ".case"), "\nFanOD 2/4 2.438")) << "checked, with statuses";
    }
}

// The public databank is a choice of the command line; without it the databank stays the one
// that is not available.
TEST(CommandLine, PublicDatabankIsSelectedByOption) {
    TempFolder folder;
    Result r = run({"check", example("forced_draught_water_cooler_si.wyi"), "-o", folder.file("c.case"), "--quiet",
                    "--public-databank"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << "the option of earlier versions is still taken" << r.out << r.err;
    EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
    EXPECT_TRUE(has(run({"--help"}).out, "--no-databank"));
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

    Result r = run({"check", folder.file("lpg.wyi"), "--quiet", "--no-databank"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "\nerror 8831")) << r.out;
    // Each package error names its component code and data set, not a bare "[1]".
    EXPECT_TRUE(has(r.out, ": P33 no data for the code in the component databank (line 402 item 5) (code 17, "
                           "component data set 1)\n")) << r.out;
    EXPECT_TRUE(has(r.out, "(code 18, component data set 2)\n")) << r.out;
    EXPECT_TRUE(has(r.out, "-- fatal errors in the input")) << r.out;

    r = run({"check", folder.file("lpg.wyi"), "--quiet"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "8831")) << r.out;
    EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
    EXPECT_TRUE(has(folder.read("lpg.wyi.case"), "\nCompSetName[] 2 \"PROPANE\" \"N-BUTANE\"\n"));
}

// The example gas cooler through wymo check: its six components are six P33 without a databank,
// and with the public databank the deck is accepted.
TEST(CommandLine, NaturalGasExampleChecksWithThePublicDatabank) {
    TempFolder folder;
    Result r = run({"check", example("natural_gas_cooler_si.wyi"), "-o", folder.file("gas.case"), "--no-databank"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    // The deck's component codes, data sets 1 to 6 in order.
    for (const char* component : {"(code 15, component data set 1)", "(code 16, component data set 2)",
                                  "(code 17, component data set 3)", "(code 18, component data set 4)",
                                  "(code 5, component data set 5)", "(code 13, component data set 6)"})
        EXPECT_TRUE(has(r.out, std::string(component) + "\n")) << r.out;

    r = run({"check", example("natural_gas_cooler_si.wyi"), "-o", folder.file("gas.case")});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "\nerror ")) << r.out;
    EXPECT_TRUE(has(r.out, "-- input accepted")) << r.out;
    // The databank extrapolates each component at several points: its package warning is listed
    // once with its count, and no line of the listing comes twice.
    EXPECT_TRUE(has(r.out, "(component code 15, component data set 1) (repeated ")) << r.out;
    std::set<std::string> seen;
    std::istringstream listing(r.out);
    for (std::string line; std::getline(listing, line);) EXPECT_TRUE(seen.insert(line).second) << line;
}

TEST(CommandLine, ADeckWithAnErrorFailsAndNamesTheItem) {
    TempFolder folder;
    std::ifstream in(example("forced_draught_water_cooler_si.wyi"));
    std::string deck(std::istreambuf_iterator<char>(in), {});
    deck.replace(deck.find("\n162 95 65 2438.4 300"), 21, "\n162 95 65 99999 300");
    folder.write("bad.wyi", deck);
    Result r = run({"check", folder.file("bad.wyi"), "-v"});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out << r.err;
    EXPECT_TRUE(has(r.out, ": Fan diameter (line 162 field 3) 99999 mm, allowed 100 .. 15000 mm\n")) << r.out;
    EXPECT_TRUE(has(r.out, "-- fatal errors in the input")) << r.out;
    EXPECT_TRUE(has(r.err, "WY1 -- fatal error detected in input data")) << r.err;
    EXPECT_TRUE(has(folder.read("bad.wyi.case"), "\nFanOD 2/6 99.999")) << "rejected: status 6";
}

// A case imported, then checked from its file: beside it unless --in-place asks to write it back
// over itself with the statuses.
TEST(CommandLine, ChecksACaseFileBesideItOrInPlace) {
    TempFolder folder;
    const std::string case_file = folder.file("cooler.case");
    ASSERT_EQ(run({"import", example("forced_draught_water_cooler_si.wyi"), "-o", case_file, "--quiet"}).status, 0);
    folder.write("cooler.case", "# my notes\n" + folder.read("cooler.case"));
    const std::string before = folder.read("cooler.case");
    EXPECT_FALSE(has(before, "/4 ")) << "an import sets no status";

    Result r = run({"check", case_file});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_EQ(folder.read("cooler.case"), before) << "the input is never written over";
    EXPECT_TRUE(has(r.out, "case " + folder.file("cooler.checked.case") + ": ")) << r.out;
    EXPECT_TRUE(has(folder.read("cooler.checked.case"), "\nFanOD 2/4 2.4384"));

    r = run({"check", case_file, "--in-place"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_TRUE(has(folder.read("cooler.case"), "\nFanOD 2/4 2.4384"));
}

// A check keeps its run files named after its input, never under the engine's own names: a
// second check in the same folder would replace those, and nothing would say whose they were.
TEST(CommandLine, TraceWritesTheBlocksIntoTheMonitorFileAmongTheRunFiles) {
    TempFolder folder;
    Result r = run({"check", example("forced_draught_water_cooler_si.wyi"), "-o", folder.file("c.case"), "--trace"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    const std::string monitor = "forced_draught_water_cooler_si.wyM";
    ASSERT_TRUE(folder.exists(monitor)) << r.out;
    EXPECT_TRUE(has(folder.read(monitor), " COMMON /QCNTRL/\n"));
    EXPECT_TRUE(has(r.out, "trace " + folder.file(monitor))) << r.out;
    EXPECT_TRUE(folder.exists("forced_draught_water_cooler_si.wyL")) << "the import's run files are kept too";

    // A case file checked in place with --run-files: its files named after it, and nothing else.
    const std::string runs = folder.file("runs");
    r = run({"check", folder.file("c.case"), "--in-place", "--run-files", runs});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    EXPECT_TRUE(folder.exists("runs/c.wyL")) << r.out;
    for (const auto& entry : std::filesystem::directory_iterator(runs))
        EXPECT_TRUE(entry.path().filename().string().starts_with("c.wy")) << entry.path();
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("FNAME.") ||
                     entry.path().filename().string() == "PROPAD.WY")
            << entry.path();
}

std::string example_text(const char* name) {
    std::ifstream in(example(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The example deck with one line replaced.
std::string edited_deck(const char* name, const std::string& line, const std::string& by) {
    std::string deck = example_text(name);
    const std::size_t at = deck.find("\n" + line + "\n");
    if (at == std::string::npos) throw std::runtime_error("no line " + line);
    return deck.replace(at + 1, line.size(), by);
}

// What wymo check says of decks an engineer might write: each line names what is wrong, where in
// the deck, and in the deck's own units. Expected values worked by hand: -1 in is -0.0254 m; 200
// degrees reaches the check as 3.49066 rad; the layout angle of a 2.5 in pitch over 2.165 in rows is
// atan(1.25 / 2.165) = 30.0007 degrees, allowed within one degree of it.
TEST(CommandLine, ListingsSayWhatWhereAndInTheDecksOwnUnits) {
    const char* british = "forced_draught_water_cooler_british.wyi";
    struct Row {
        const char* why;
        std::string deck;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> lines;  // each a whole line of the listing, or its end after ": "
    };
    const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x01\x02", 16);
    const Row rows[] = {
        {"the example", example_text(british), {}, 0, {"-- input accepted"}},
        {"a layout angle of 200 degrees", edited_deck(british, "109 160 240 244.9528 2.5 30 2.165", "109 160 240 244.9528 2.5 200 2.165"),
         {}, 1, {": Tube layout angle (line 109 field 5) 200 degrees, allowed 29.0007 .. 31.0007 degrees",
                 "-- fatal errors in the input"}},
        {"a British outside diameter of -1 in", edited_deck(british, "110 0.834 1 1 1 0 1", "110 0.834 -1 1 1 0 1"),
         {}, 1, {": Tube outside diameter (line 110 field 2, tube type 1) -1 in, allowed 0.834 .. 393.701 in"}},
        {"the second tube type's diameter, given on line 120",
         edited_deck(british, "110 0.834 1 1 1 0 1", "110 0.834 1 1 2 0 1\n114 1 11 2.25 0.016 1 1\n120 0.834 -1"),
         {}, 1, {": Tube outside diameter (line 120 field 2, tube type 2) -1 in, allowed 0.834 .. 393.701 in"}},
        {"the same in SI", edited_deck(british, "110 0.834 1 1 1 0 1", "110 0.834 -1 1 1 0 1"),
         {"--si"}, 1, {": Tube outside diameter (line 110 field 2, tube type 1) -0.0254 m, allowed 0.0211836 .. 10 m"}},
        {"2x5.4 for a number", edited_deck(british, "110 0.834 1 1 1 0 1", "110 0.834 2x5.4 1 1 0 1"),
         {}, 0, {"warning: line 110 field 2 \"2x5.4\" is not a number: taken as not given"}},
        {"a tab-separated 204 line", edited_deck(british, "204 158 122 72.5188 7.25188", "204\t158\t122\t72.5188\t7.25188"),
         {}, 1, {"warning: line 204 has a tab character: fields 1, 2, 3 not read as numbers (taken as not given); "
                 "separate fields with blanks, ',' or '/'"}},
        {"a face-velocity rating without its face velocity, which the x-side's line 265 carries",
         edited_deck(british, "START WYMO6 B SIMU", "START WYMO6 B SIM6"), {}, 1,
         {": Required face velocity (x-side line 265 field 1)"}},
        {"an empty file", "", {}, 1, {"-- import ended with a fatal error; nothing checked"}},
        {"a binary file", binary, {}, 1, {"-- import ended with a fatal error; nothing checked"}},
        {"the natural-gas example", example_text("natural_gas_cooler_si.wyi"), {}, 0, {"-- input accepted"}},
        {"the natural-gas example without a databank: each package error names its code and data set",
         example_text("natural_gas_cooler_si.wyi"), {"--no-databank"}, 1,
         {": P33 no data for the code in the component databank (line 402 item 5) (code 13, component data set 6)",
          "-- fatal errors in the input"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        TempFolder folder;
        folder.write("deck.wyi", row.deck);
        std::vector<std::string> args{"check", folder.file("deck.wyi")};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Result r = run(args);
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        for (const std::string& line : row.lines)
            EXPECT_TRUE(has("\n" + r.out, "\n" + line + "\n") || has(r.out, line + "\n")) << line << "\n" << r.out;
        const std::size_t last = r.out.rfind('\n', r.out.size() - 2);
        EXPECT_EQ(r.out.substr(last + 1, 3), "-- ") << "the verdict is the last line\n" << r.out;
        EXPECT_EQ(r.err, "") << "no monitor lines without --verbose";
    }
}

std::string fixture_text(const char* name) {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Inputs that once ran "successfully" into NaN or changed the answer without a word: each is now
// refused at the check or named. The SI example is free form; the fixture is a fixed-form deck
// (ten columns a field), where "221 0.79375 0" puts both numbers into field 1.
// Hand values: an inside diameter of 0 in a 25.4 mm tube leaves a 12.7 mm wall, 2 mm leaves
// 11.7 mm, both above 0.4 x 25.4 = 10.16 mm.
TEST(CommandLine, InputsThatWouldRunIntoNonsenseAreRefusedOrNamed) {
    const char* si = "forced_draught_water_cooler_si.wyi";
    const std::string fixed = fixture_text("forced_draught_cooler.wyi");
    auto fixed_with = [&](const std::string& lines) {
        const std::string anchor = "\n240          1    0.0002\n";
        std::string deck = fixed;
        return deck.replace(deck.find(anchor), anchor.size(), anchor + lines);
    };
    const std::string pitch_error =
        "error 8002 value outside the absolute range: 180 Degree twist pitch (tube side line 221 field 2) 0 mm, "
        "allowed 0.01 .. 1000 mm";
    struct Row {
        const char* why;
        std::string deck;
        int status;
        std::vector<std::string> lines;  // whole lines of the listing
    };
    const Row rows[] = {
        {"tape pitch 0, free form", edited_deck(si, "240 1 0.00018", "240 1 0.00018\n220 3\n221 0.79375 0"), 1,
         {pitch_error, "-- fatal errors in the input"}},
        {"tape pitch 0, fixed form as the writer spaces it", fixed_with("220          3\n221    0.79375         0\n"), 1,
         {pitch_error}},
        {"tape pitch 0 written into field 1 of a fixed-form line", fixed_with("220          3\n221 0.79375 0\n"), 1,
         {"warning: line 221 field 1 \"0.79375 0\" holds more than one number: only the first is read (in fixed "
          "form each field has its own ten columns)"}},
        {"a usable tape", edited_deck(si, "240 1 0.00018", "240 1 0.00018\n220 3\n221 0.79375 50"), 0,
         {"-- input accepted"}},
        {"inside diameter 0", edited_deck(si, "110 21.1836 25.4 25.4 1 0 1", "110 0 25.4 25.4 1 0 1"), 1,
         {"error 8002 value outside the absolute range: Tube inside diameter (line 110 field 1, tube type 1) 0 mm, "
          "allowed 5.08 .. 25.38 mm",
          "-- fatal errors in the input"}},
        {"inside diameter 2 mm", edited_deck(si, "110 21.1836 25.4 25.4 1 0 1", "110 2 25.4 25.4 1 0 1"), 1,
         {"error 8002 value outside the absolute range: Tube inside diameter (line 110 field 1, tube type 1) 2 mm, "
          "allowed 5.08 .. 25.38 mm"}},
        {"a wall that is too thick, given as the wall, is still named on its own line",
         edited_deck(si, "110 21.1836 25.4 25.4 1 0 1", "110 * 25.4 25.4 1 0 1\n121 * * 11.7"), 1,
         {"error 8002 value outside the absolute range: Tube wall thickness (line 121 field 3, tube type 1) 11.7 mm, "
          "allowed 0.01 .. 10.16 mm"}},
        {"enhancement type 1E16, beyond the largest given value",
         edited_deck(si, "240 1 0.00018", "240 1 0.00018\n220 1E16\n221 0.79375 50"), 0,
         {"warning: line 220 field 1 \"1E16\" is above 1E15, the largest value a deck gives: taken as not given"}},
        {"area scale 0: allowed, outside the normal range",
         edited_deck(si, "111 1 433.07 57.15 0.4064 25.4 1", "111 1 433.07 57.15 0.4064 25.4 0"), 0,
         {"warning 8001 value outside the normal range: Heat transfer area scaler (line 111 field 6, tube type 1) 0, "
          "normal 1 .. 3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        TempFolder folder;
        folder.write("deck.wyi", row.deck);
        const Result r = run({"check", folder.file("deck.wyi"), "-o", folder.file("deck.case")});
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        for (const std::string& line : row.lines) EXPECT_TRUE(has("\n" + r.out, "\n" + line + "\n")) << line << "\n" << r.out;
    }
}

// An area scale of 0 leaves the fins no surface: the run is the plain-tube bank's, and says so
// beside the warning on the item (the finned coefficient falls below the plain bank's).
TEST(CommandLine, AnAreaScaleOfZeroRunsAsAPlainBankAndSaysSo) {
    TempFolder folder;
    folder.write("deck.wyi", edited_deck("forced_draught_water_cooler_si.wyi", "111 1 433.07 57.15 0.4064 25.4 1",
                                         "111 1 433.07 57.15 0.4064 25.4 0"));
    const Result r = run({"run", folder.file("deck.wyi"), "-o", folder.file("deck.results")});
    EXPECT_TRUE(has(r.out, "\nwarning 9521 finned coefficient below the plain bank's")) << r.out;
    EXPECT_TRUE(has(r.out, "Heat transfer area scaler (line 111 field 6, tube type 1) 0")) << r.out;
}

// No command loses or rewrites a file the user has: a failed import leaves an existing case
// alone, a missing output folder stops the run before it starts, and -o - writes to standard
// output.
TEST(CommandLine, FilesAreNeverLostOrRewritten) {
    TempFolder folder;
    folder.write("empty.wyi", "");
    folder.write("good.case", "# kept\nTempInTS 1 350\n");
    Result r = run({"import", folder.file("empty.wyi"), "-o", folder.file("good.case")});
    EXPECT_EQ(r.status, EXIT_INPUT_FATAL) << r.out;
    EXPECT_EQ(folder.read("good.case"), "# kept\nTempInTS 1 350\n");

    folder.write("cooler.wyi", example_text("forced_draught_water_cooler_si.wyi"));
    r = run({"check", folder.file("cooler.wyi"), "-o", folder.file("nosuch/dir/x.case")});
    EXPECT_EQ(r.status, EXIT_USAGE);
    EXPECT_TRUE(has(r.err, "No such file or directory")) << r.err;
    EXPECT_EQ(r.out, "-- check not started; nothing written\n") << "nothing ran, and the verdict says so";

    r = run({"import", folder.file("cooler.wyi"), "-o", "-"});
    EXPECT_EQ(r.status, EXIT_RUN_OK) << r.err;
    EXPECT_TRUE(has(r.out, "\nTempInTS 2 343.15")) << "the case on standard output";
    EXPECT_FALSE(has(r.out, "-- import")) << "the listing goes to standard error, the case alone to the output";
    EXPECT_TRUE(has(r.err, "-- import completed\n")) << r.err;
    EXPECT_FALSE(folder.exists("-"));
    EXPECT_FALSE(folder.exists("cooler.wyi.case"));
}

// A kept run folder: made private, its files never replaced by the deck copy (which the import
// makes in a private folder of its own there, gone at the end), and a link planted there under a
// run file's name is not written through.
TEST(CommandLine, RunFoldersArePrivateAndFollowNoLinks) {
    TempFolder folder;
    folder.write("cooler.wyi", example_text("forced_draught_water_cooler_si.wyi"));
    const std::string runs = folder.file("runs/a");
    Result r = run({"import", folder.file("cooler.wyi"), "-o", folder.file("c.case"), "--run-files", runs});
    ASSERT_EQ(r.status, EXIT_RUN_OK) << r.out << r.err;
    struct stat st {};
    ASSERT_EQ(::stat(runs.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(folder.file("runs").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a folder made on the way is private too";
    EXPECT_TRUE(folder.exists("runs/a/cooler.wyE"));

    // Another file of the deck's name stays as it is; a link in a run file's place is named and
    // left, the file it points to untouched.
    folder.write("runs/a/cooler.wyi", "my own file\n");
    folder.write("victim.txt", "untouched\n");
    std::filesystem::remove(folder.file("runs/a/cooler.wyE"));
    ASSERT_EQ(::symlink(folder.file("victim.txt").c_str(), folder.file("runs/a/cooler.wyE").c_str()), 0);
    r = run({"import", folder.file("cooler.wyi"), "-o", folder.file("c.case"), "--run-files", runs});
    EXPECT_EQ(r.status, EXIT_USAGE) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "run file not written: " + folder.file("runs/a/cooler.wyE"))) << r.out;
    EXPECT_EQ(folder.read("runs/a/cooler.wyi"), "my own file\n");
    EXPECT_FALSE(folder.exists("runs/a/cooler-2.wyi")) << "the deck's copy stays private";
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("runs/a/cooler.wyE")));
    EXPECT_EQ(folder.read("victim.txt"), "untouched\n") << "a link is not followed";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
