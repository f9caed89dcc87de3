// The report a user keeps from `wymo run`: the import's input listing and messages ahead of the
// calculation's pages, page numbers rising through both, the user's deck named in the headings;
// the older deck road, which follows the deck's report settings; and the case that keeps the
// deck's title.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/missing.h"
#include "core/run/design_candidate_blocks.h"
#include "engine/host/kept_report.h"
#include "run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {
namespace WYMO_TEST_FILE {

using namespace run_test;

constexpr const char* EXAMPLES[] = {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi",
                                    "forced_draught_water_cooler_design_si.wyi", "steam_condenser_si.wyi",
                                    "natural_gas_cooler_si.wyi"};

// The page numbers of the headings, in report order.
std::vector<int> page_numbers(const std::string& report) {
    std::vector<int> pages;
    const std::regex page("PAGE: *([0-9]+)");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), page); it != std::sregex_iterator(); ++it)
        pages.push_back(std::stoi((*it)[1]));
    return pages;
}

// The longest page of the report, in lines: from one heading to the next.
int longest_page(const std::string& report) {
    int longest = 0, lines = 0;
    bool in_page = false;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.find("PAGE:") != std::string::npos) {
            if (in_page) longest = std::max(longest, lines);
            in_page = true;
            lines = 0;
        }
        ++lines;
    }
    return longest;
}

TEST(RunReport, KeptLinePrinterReportHoldsInputMessagesAndResultsUnderTheDecksName) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    const Result r = run({"run", folder.file("cooler.wyi")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string report = folder.read("cooler.wyi.wyL");

    const std::size_t listing = report.find("WC-101 WATER COOLER, FORCED DRAUGHT, SI UNITS");
    const std::size_t sheet = report.find("PROGRAM FINISHED NORMALLY");
    ASSERT_NE(listing, std::string::npos) << "the import's input listing\n" << report;
    ASSERT_NE(sheet, std::string::npos) << report;
    EXPECT_LT(listing, sheet) << "the input listing comes first";

    const std::vector<int> pages = page_numbers(report);
    ASSERT_GE(pages.size(), 2u) << report;
    EXPECT_EQ(pages.front(), 1);
    for (std::size_t k = 1; k < pages.size(); ++k) EXPECT_EQ(pages[k], pages[k - 1] + 1) << "page " << k;

    EXPECT_TRUE(has(report, "INPUT FILE: " + folder.file("cooler.wyi"))) << report;
    EXPECT_FALSE(has(report, "FNAME.WYI")) << "the staged copy is not the user's deck";
    EXPECT_FALSE(has(report, "wymo-")) << "nor is the private run folder";

    const std::string messages = folder.read("cooler.wyi.wyE");
    EXPECT_TRUE(has(messages, "INPUT FILE: " + folder.file("cooler.wyi"))) << messages;
    EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
    EXPECT_TRUE(has(messages, "MESSAGES OF THE CALCULATION\nwarning ")) << "the run's messages as listed\n" << messages;
    EXPECT_FALSE(has(messages, "FNAME.WYI")) << messages;
}

// The lines of the text between the first line starting with `first` and the first line
// starting with `last` (both left out).
std::vector<std::string> lines_between(const std::string& text, const std::string& first, const std::string& last) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (inside && line.rfind(last, 0) == 0) break;
        if (inside) lines.push_back(line);
        if (line.rfind(first, 0) == 0) inside = true;
    }
    return lines;
}

// The kept report with its broken lines joined again (a piece that goes on starts with the
// report's blank and six more).
std::string joined_lines(const std::string& report) { return std::regex_replace(report, std::regex("\n       "), " "); }

// How many times the part stands in the text.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The report an engineer files holds every message the run listed, with its number, meaning and
// values, and one count that matches them: counted here from the listed lines by their numbers
// (below 8000 the engine's, 8000 and up the input check's, 8831-8833 the property package's).
// Only the last run's closing banner stands, as the last line; the verdict comes before it.
TEST(RunReport, KeptReportListsTheRunsMessagesWithOneCountAndItsVerdict) {
    TempFolder folder;
    copy_example(folder, "steam_condenser_si.wyi", "condenser.wyi");
    const Result r = run({"run", folder.file("condenser.wyi")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string report = folder.read("condenser.wyi.wyL");
    const std::string joined = joined_lines(report);

    std::vector<std::string> listed = lines_between(r.out, "import ", "run ");
    for (const std::string& line : lines_between(r.out, "run ", "-- listed: ")) listed.push_back(line);
    ASSERT_FALSE(listed.empty()) << r.out;
    int engine_warnings = 0, findings = 0, package = 0, notes = 0;
    for (const std::string& line : listed) {
        EXPECT_TRUE(has(joined, "\n " + line + "\n")) << line;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, std::regex("^(error|warning|note)( ([0-9]+))?"))) << line;
        const int number = m[3].matched ? std::stoi(m[3]) : 0;
        if (number >= 8831 && number <= 8833) ++package;
        else if (number >= 8000) ++findings;
        else if (m[1] == "warning") ++engine_warnings;
        else ++notes;
    }
    const std::string tally = "-- listed: " + std::to_string(engine_warnings) + " engine warning" +
                              (engine_warnings == 1 ? "" : "s") + ", " + std::to_string(findings) +
                              " input-check finding" + (findings == 1 ? "" : "s") + ", " + std::to_string(package) +
                              " package finding" + (package == 1 ? "" : "s") + ", " + std::to_string(notes) + " note" +
                              (notes == 1 ? "" : "s");
    EXPECT_TRUE(has(r.out, tally + "\n")) << tally << "\n" << r.out;
    EXPECT_TRUE(has(joined, "\n " + tally + "\n")) << report;
    EXPECT_FALSE(has(r.out, "WARNING(S)")) << "no second count in the summary line\n" << r.out;

    EXPECT_EQ(occurrences(report, "PROGRAM FINISHED NORMALLY"), 1) << "the import's banner is not left mid-report";
    const std::size_t last_line = report.rfind('\n', report.size() - 2);
    EXPECT_TRUE(has(report.substr(last_line), "PROGRAM FINISHED NORMALLY")) << report.substr(last_line);
    EXPECT_LT(report.find(" -- run completed\n"), last_line) << "the verdict before the banner";
    EXPECT_TRUE(std::regex_search(joined, std::regex("\n duty [0-9]+ kW \\(x-side heated\\); outlet"))) << "the summary";

    // The results file says which run it came from, in comment lines the reader skips.
    const std::string results = folder.read("condenser.wyi.results");
    for (const std::string& line : {"# input: " + folder.file("condenser.wyi") + "\n", std::string("# run on: "),
                                    std::string("# engine version: "), std::string("# verdict: run completed; RUN SUCCESSFUL\n"),
                                    "# messages listed: " + tally.substr(11) + "\n"})
        EXPECT_TRUE(has(results, line)) << line << "\n" << results.substr(0, 600);
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("condenser.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    EXPECT_GT(result_value(scalars, "HtLdTotalTS"), 0.0);
}

// One definition of each count. A misspelt block name is the deck reader's warning 12: the listed
// count gives it as a deck-reading warning, not an engine warning, as the results sheet and the
// brief output, which count only the calculation's own warnings, leave it out too. Under the listed
// count the kept report names the sheet's count for what it counts, so that a reader does not take
// the two for one: on the design example they differ (the sheet counts note 4524, which the
// calculation counts as a warning).
TEST(RunReport, EachCountSaysWhatItCountsAfterAMisspeltBlockName) {
    std::string misspelt = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(misspelt, "101 GEOM S BUNDLE, TUBES, FINS AND FANS", "101 GEMO S BUNDLE, TUBES, FINS AND FANS"));
    struct Case {
        std::string deck;
        const char* listed;  // the start of the listed count
        const char* sheet;   // the sheet's status with its own count
        const char* message; // the message that the counts tell apart
    };
    const Case cases[] = {
        {misspelt, "-- listed: 0 engine warnings, 1 deck-reading warning, 6 input-check findings",
         "RUN SUCCESSFUL - WITH  0 WARNING(S)", "\nwarning 12 a control word or block name misspelt"},
        {example_text("forced_draught_water_cooler_design_si.wyi"), "-- listed: 0 engine warnings, 6 input-check findings",
         "RUN SUCCESSFUL - WITH  1 WARNING(S)", "\nnote 4524 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        TempFolder folder;
        folder.write("unit.wyi", c.deck);
        const Result r = run({"run", folder.file("unit.wyi")});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
        EXPECT_TRUE(has(r.out, "\n" + std::string(c.listed))) << r.out;
        const std::string report = joined_lines(folder.read("unit.wyi.wyL"));
        EXPECT_TRUE(has(report, "\n " + std::string(c.listed))) << report;
        EXPECT_EQ(occurrences(report, c.sheet), 2) << "the final results sheet, and the line that names its count";
        EXPECT_TRUE(has(folder.read("unit.wyi.wyV"), c.sheet)) << "the brief output";
        EXPECT_TRUE(has(report, "\n -- the results sheet's \"" + std::string(c.sheet) +
                                    "\" is the calculation's own count: each raise of its warnings"))
            << report.substr(report.size() - 3000);
    }
}

// A run that fails in its calculation's input check keeps a report that says so at its end: the
// error with its item, deck line and value, the count, the verdict and the fatal banner, and no
// banner of the import that passed before it.
TEST(RunReport, FailedRunsReportEndsWithItsErrorsAndTheFatalBanner) {
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "110 21.1836 25.4 25.4 1 0 1", "110 21.1836 -25.4 25.4 1 0 1")) << "tube outside diameter";
    TempFolder folder;
    folder.write("unit.wyi", deck);
    const Result r = run({"run", folder.file("unit.wyi")});
    ASSERT_EQ(r.status, 1) << r.out << r.err;
    const std::string report = joined_lines(folder.read("unit.wyi.wyL"));
    std::smatch error;
    ASSERT_TRUE(std::regex_search(r.out, error, std::regex("\n(error 80[0-9][0-9] [^\n]*-25.4 mm[^\n]*)\n"))) << r.out;
    EXPECT_TRUE(has(report, "\n " + std::string(error[1]) + "\n")) << report;
    EXPECT_TRUE(has(report, "\n -- listed: 1 error, ")) << report;
    EXPECT_TRUE(has(report, "\n -- fatal errors in the input; no results written\n")) << report;
    EXPECT_EQ(occurrences(report, "PROGRAM FINISHED NORMALLY"), 0) << report;
    EXPECT_EQ(occurrences(report, "PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR"), 1) << report;
}

// The design search's candidate table reaches the kept report of a design search, with its
// headings and one line a candidate; a rating records its case as candidate 1 but keeps no table.
TEST(RunReport, DesignSearchKeepsItsCandidateTable) {
    struct Case {
        const char* deck;
        bool table;
    };
    for (const Case& c : {Case{"forced_draught_water_cooler_design_si.wyi", true},
                          Case{"forced_draught_water_cooler_si.wyi", false}}) {
        SCOPED_TRACE(c.deck);
        TempFolder folder;
        copy_example(folder, c.deck, "unit.wyi");
        const Result r = run({"run", folder.file("unit.wyi"), "-q"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string report = folder.read("unit.wyi.wyL");
        EXPECT_EQ(has(report, "\n DESIGN CANDIDATES"), c.table) << report;
        EXPECT_EQ(has(report, "\n Itm  Tube  Rows      Tube    Bnd  Bay  Fan   Area    Area   Xside  Tube"), c.table);
        if (!c.table) continue;
        // Candidate lines: the number, then tubes, rows deep and wide, the length in m.
        const std::regex candidate("\n +([0-9]+) +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+\\.[0-9] ");
        int rows = 0;
        for (auto it = std::sregex_iterator(report.begin(), report.end(), candidate); it != std::sregex_iterator(); ++it)
            EXPECT_EQ(std::stoi((*it)[1]), ++rows) << "numbered in order";
        EXPECT_GE(rows, 2) << report;
    }
}

// The candidate table says which row is the design and what became of each other one. The words
// are worked out here from each row's own printed figures and the deck's requirements: line 170
// field 6 asks for 10 % more area than required (the "Reqd" column leaves it out), and a drop
// ratio must not pass 1. A row short of one is "rejected" with what it fell short of; a row that
// met them all was "accepted, superseded", but the last, the unit reported, whose area is the one
// the summary gives. No row of the example lies within the printed rounding of a limit: the
// closest is row 2, 875 m2 against 802 x 1.1 = 882 m2. Rows 1 and 2 were once listed as accepted
// with tube-side drop ratios of 5.38 and 1.39, and the design (row 9, a repeat of row 7 after the
// 7.5 m row 8 fell short of area) was unmarked.
TEST(RunReport, CandidateTableMarksTheDesignAndSaysWhatBecameOfEveryOtherRow) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_design_si.wyi", "unit.wyi");
    const Result r = run({"run", folder.file("unit.wyi"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string report = folder.read("unit.wyi.wyL");
    const std::string joined = joined_lines(report);
    EXPECT_TRUE(has(joined, "Actual below Reqd plus the 10 % excess asked for")) << "the heading says what Reqd lacks";
    EXPECT_TRUE(has(joined, "Reqd is the area the duty requires, without the excess."));

    struct Row {
        int number;
        double actual, required, xside_ratio, tube_ratio;
        std::string words;
    };
    std::vector<Row> rows;
    const std::regex row("\n +([0-9]+) +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+\\.[0-9] +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +"
                         "([0-9]+)\\. +([0-9]+)\\. +([0-9.]+) +([0-9.]+) +[0-9]+ +[0-9.]+ +[0-9]+  ([^\n]*)");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back({std::stoi((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                        std::stod((*it)[5]), (*it)[6]});
    ASSERT_GE(rows.size(), 3u) << report;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& w = rows[k];
        SCOPED_TRACE(w.number);
        EXPECT_EQ(w.number, static_cast<int>(k) + 1);
        std::string which;
        auto add = [&](bool short_of, const char* word) {
            if (short_of) which += (which.empty() ? "" : ", ") + std::string(word);
        };
        add(w.actual < w.required * 1.10, "area");
        add(w.tube_ratio > 1.0, "tube dp");
        add(w.xside_ratio > 1.0, "x dp");
        const bool design = k + 1 == rows.size();
        const std::string expected = design ? "THE DESIGN" + (which.empty() ? "" : ", short of: " + which)
                                            : (which.empty() ? "accepted, superseded" : "rejected: " + which);
        EXPECT_EQ(w.words, expected);
    }
    EXPECT_EQ(occurrences(report, "THE DESIGN"), 2) << "the heading's and the design's row";
    EXPECT_EQ(rows.front().words, "rejected: area, tube dp");
    std::smatch area;
    ASSERT_TRUE(std::regex_search(joined, area, std::regex("m2 bare, ([0-9]+) m2 extended"))) << joined;
    EXPECT_EQ(std::stod(area[1]), rows.back().actual) << "the design row is the unit reported";
}

// Every page of the kept report is headed by its run. The deck reader starts its first pages
// before it has read the START line's mode and the title line: they take the run's mode, title and
// item (page 1 of a rating once read "TUBESIDE OUTLET TEMPERATURE ***" with no title). The design
// search's mode word stands whole ("DESIGN SEAR" once, in its 11 columns); a deck without a run
// number shows no empty "RUN :" field; and the brief output's title stands apart from the fields
// after it ("SI UNITRun:" once).
TEST(RunReport, EveryPageIsHeadedByItsRun) {
    struct Case {
        const char* deck;
        const char* mode_word;  // in 13 columns, from column 8
        const char* caption;
        const char* title;
    };
    const Case cases[] = {
        {"forced_draught_water_cooler_si.wyi", "SIMULATION   ", "STANDARD SIMULATION        ",
         "WATER COOLER, FORCED DRAUGHT, SI UNITS"},
        {"forced_draught_water_cooler_design_si.wyi", "DESIGN SEARCH", "                           ",
         "WATER COOLER, FORCED DRAUGHT, DESIGN SEARCH"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.deck);
        TempFolder folder;
        copy_example(folder, k.deck, "unit.wyi");
        const Result r = run({"run", folder.file("unit.wyi"), "-q"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        std::vector<std::string> lines;
        std::istringstream in(folder.read("unit.wyi.wyL"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        int headings = 0;
        for (std::size_t h = 0; h + 3 < lines.size(); ++h) {
            if (lines[h] != "1" || !has(lines[h + 1], "KOVEL WYMO")) continue;
            SCOPED_TRACE(lines[h + 1]);
            ++headings;
            const std::string& mode = lines[h + 2];
            const std::string& title = lines[h + 3];
            ASSERT_GE(mode.size(), 40u);
            EXPECT_EQ(mode.substr(7, 13), k.mode_word);
            EXPECT_EQ(mode.substr(28, 11), "IMPORTANT -") << "the rest of the record keeps its columns";
            EXPECT_FALSE(has(mode, "RUN :")) << "the deck gives no run number";
            ASSERT_GE(title.size(), 40u);
            EXPECT_EQ(title.substr(7, 27), k.caption);
            EXPECT_TRUE(has(title, std::string("***       ") + k.title)) << title;
            EXPECT_TRUE(has(title, "*** ITEM:WC-101")) << title;
        }
        EXPECT_GE(headings, 4) << "the listing's pages and the calculation's";
        const std::string brief = folder.read("unit.wyi.wyV");
        EXPECT_TRUE(has(brief, std::string("|  Title: ") + k.title + "  ")) << brief.substr(0, 600);
        EXPECT_FALSE(has(brief, "Run:")) << "the deck gives no run number";
    }
}

// The deck road follows the START line's output form: B (both) and T give the terminal results
// sheet in the kept .wyT, L only its closing line; the default road keeps the line printer. The
// form changes no result: the terminal form once left the x-side exit states of the step tables
// unfilled, which failed its output.
TEST(RunReport, DeckRoadFollowsTheStartLinesOutputForm) {
    struct Case {
        const char* form;
        bool deck_road;
        bool terminal_sheet, printer_sheet;
    };
    double duty_with_printer = 0, duty_with_terminal = 0;
    for (const Case& c : {Case{"B", true, true, true}, Case{"T", true, true, false}, Case{"L", true, false, true},
                          Case{"B", false, false, true}}) {
        SCOPED_TRACE(std::string(c.form) + (c.deck_road ? " deck road" : " default road"));
        std::string deck = example_text("forced_draught_water_cooler_si.wyi");
        ASSERT_TRUE(edit_line(deck, "START WYMO6 B SIMU", std::string("START WYMO6 ") + c.form + " SIMU"));
        TempFolder folder;
        folder.write("unit.wyi", deck);
        std::vector<std::string> args{"run", folder.file("unit.wyi"), "-q"};
        if (c.deck_road) args.push_back("--deck-route");
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string terminal = folder.read("unit.wyi.wyT"), printer = folder.read("unit.wyi.wyL");
        EXPECT_EQ(has(terminal, "PERFORMANCE OF THE UNIT"), c.terminal_sheet) << terminal;
        EXPECT_EQ(has(printer, "PERFORMANCE OF THE UNIT"), c.printer_sheet);
        EXPECT_EQ(occurrences(terminal, "PROGRAM FINISHED NORMALLY"), 1) << terminal;
        ScalarMap results;
        ArrayMap arrays;
        ASSERT_TRUE(read_case_file(folder.file("unit.wyi.results"), results, arrays, CaseNames::inputs_and_results).ok);
        if (c.deck_road && c.form[0] == 'L') duty_with_printer = result_value(results, "HtLdTotalTS");
        if (c.deck_road && c.form[0] == 'T') duty_with_terminal = result_value(results, "HtLdTotalTS");
    }
    EXPECT_GT(duty_with_printer, 0.0);
    EXPECT_EQ(duty_with_terminal, duty_with_printer);
}

// The whole line of the deck that starts with the record word, or "" when there is none.
std::string deck_line(const std::string& deck, const std::string& record) {
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(record + " ", 0) == 0) return line;
    return "";
}

// Field n (1-based) of the deck's record line, read as a number.
double deck_field(const std::string& deck, const std::string& record, int n) {
    std::istringstream in(deck_line(deck, record));
    std::string word;
    in >> word;
    for (int k = 0; k < n; ++k) in >> word;
    return std::stod(word);
}

// Both roads on every example. The older road follows the deck's report settings: pages of at
// most the deck's 60 lines (the live road keeps its 85) and the British deck in British units,
// while the results file stays in SI.
//
// The roads read some deck settings differently on purpose, each as its own input rules say; the
// results are compared with those settings made equal:
// - 141.2, 141.3, 141.5, 141.6, the given tube and fin conductivities and densities: the older
//   road takes them whatever the material (a given value wins over the material's own); the
//   live road takes them only for the user material 41 and notes them as not used otherwise.
//   With the examples' 45 and 205 W/m K against the materials' own 60 and 234 this alone made
//   the older road's duty 0.3-0.6 % lower, so line 141 gives no values here.
// - 202.6, the tube-side application: the deck reader clears it, so the older road always takes
//   the two-phase code, while the live road derives vapour (or liquid) from the qualities and the
//   property data. On the natural gas cooler this moves the tube-side friction by 0.5 %; the duty
//   and outlets stay far within the criterion. No deck line can make it equal.
// - The design search of the older road has no required excess area (its reader leaves 170.6
//   unused), and on the live road the x-side flow direction of 90 degrees comes back from the
//   checks as 90.0000745 (two values of pi), which the plenum plan factor takes for a slanted
//   flow: the two searches end on different candidates, so only the duty and the outlets, which
//   the search holds to the given temperatures, are compared there.
// Defaults that differ (ground clearance, allowed tube-side drop, side frames in the bay width)
// change no duty or outlet of these decks. No deck gives a fan guard, support or exit recovery
// coefficient: neither road takes a loss or gain for them.
//
// The results must then agree within the run's own calculation accuracy (item 021.4, %): the duty
// relatively, each outlet temperature relative to its side's temperature change.
TEST(RunReport, EveryExampleRunsThroughBothRoads) {
    for (const char* name : EXAMPLES) {
        SCOPED_TRACE(name);
        TempFolder folder;
        std::string deck = example_text(name);
        ASSERT_TRUE(edit_line(deck, deck_line(deck, "141"), "141 * * * * * *")) << "line 141";
        folder.write("unit.wyi", deck);
        const double accuracy = deck_field(deck, "021", 4) / 100.0;
        ASSERT_GT(accuracy, 0.0);
        ASSERT_LE(accuracy, 1e-3) << "a criterion this loose would hide a difference between the roads";

        const Result live = run({"run", folder.file("unit.wyi"), "-o", folder.file("live.results"), "-q"});
        ASSERT_EQ(live.status, 0) << live.out << live.err;
        const Result older =
            run({"run", folder.file("unit.wyi"), "-o", folder.file("deck.results"), "--deck-route", "-q"});
        ASSERT_EQ(older.status, 0) << older.out << older.err;
        ScalarMap a, b;
        ArrayMap arrays;
        ASSERT_TRUE(read_case_file(folder.file("live.results"), a, arrays, CaseNames::inputs_and_results).ok);
        ASSERT_TRUE(read_case_file(folder.file("deck.results"), b, arrays, CaseNames::inputs_and_results).ok);
        const double duty = result_value(a, "HtLdTotalTS");
        ASSERT_GT(duty, 0.0);
        EXPECT_NEAR(result_value(b, "HtLdTotalTS") / duty, 1.0, accuracy);
        for (const auto& [out, in] : {std::pair{"TempOutTS", "TempInTS"}, std::pair{"TempOutOT", "TempInOT"}}) {
            const double change = std::fabs(result_value(a, out) - result_value(a, in));
            EXPECT_NEAR(result_value(b, out), result_value(a, out), accuracy * change) << out;
        }
        for (const char* drop : {"PresDpFanGuardOT", "PresDpFanSuptOT", "PresDpExitOT"}) {
            ASSERT_NE(b[drop], nullptr) << drop;
            EXPECT_EQ(result_value(a, drop), 0.0) << drop;
            EXPECT_EQ(result_value(b, drop), 0.0) << drop;
            EXPECT_FALSE(std::signbit(result_value(a, drop))) << drop << ": printed -0.0";
        }

        // The calculation's pages follow the import's, which end with the deck's listing. On
        // the older road every page keeps the deck's length once its line 010 is read, the import's
        // listing and the calculation's first lines on the page that listing left among them (the
        // examples read line 010 on their second page; the first holds the comments before START).
        const std::string live_report = folder.read("live.wyL"), deck_report = folder.read("deck.wyL");
        // The import's listing ends with the deck's EXEC line.
        auto calculation_pages = [](const std::string& report) {
            const std::size_t end = report.find("     EXEC\n");
            return end == std::string::npos ? report : report.substr(report.find('\n', end) + 1);
        };
        EXPECT_LE(longest_page(calculation_pages(live_report)), 85) << "the live road's fixed page";
        EXPECT_LE(longest_page(deck_report), 60) << "the deck asks for 60 lines a page";
        EXPECT_GT(longest_page(calculation_pages(live_report)), 60) << "the live road does not follow the deck";
        const bool british = std::string(name).find("british") != std::string::npos;
        EXPECT_EQ(has(deck_report, "(F)"), british) << "temperatures in F on the British deck only";
        EXPECT_EQ(has(deck_report, "(LB/H)"), british) << "flows in lb/h on the British deck only";
        EXPECT_FALSE(has(live_report, "(LB/H)")) << "the live road reports in SI";

        // Every example runs clean: no error and no warning of the engine's own (the fans fit
        // their bays, the tube lengths close the length balance, the condenser's liquid lines
        // reach down to its condensate at about 31 C), and each deck says what it shows and which
        // findings it shows on purpose.
        const std::string messages = folder.read("live.wyE");
        EXPECT_FALSE(has(messages, "4034")) << messages;
        EXPECT_FALSE(has(messages, "4035")) << messages;
        EXPECT_TRUE(has(live_report, "\n -- listed: 0 engine warnings, ")) << live.out;
        EXPECT_TRUE(has(deck, "\n* What it shows: ")) << "the deck's comments say what it shows";
    }
}

// A louvre type given as 4.6 is type 5 on both roads, rounded as the input check takes it, so its
// 3.0 is a loss coefficient, never an angle: the older road once truncated the type to 4 and read
// 3.0 as an angle of 172 degrees, which stopped the run. The louvre's loss is then the coefficient
// times one velocity head on both roads.
TEST(RunReport, BothRoadsReadANonWholeLouvreTypeAlike) {
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "162 95 65 2438.4 300", "160 4.6 3.0\n162 95 65 2438.4 300"));
    TempFolder folder;
    folder.write("unit.wyi", deck);
    double drops[2] = {0.0, 0.0};
    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "older road" : "live road");
        const std::string results = folder.file(older ? "deck.results" : "live.results");
        std::vector<std::string> args{"run", folder.file("unit.wyi"), "-o", results, "-q"};
        if (older) args.push_back("--deck-route");
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ScalarMap scalars;
        ArrayMap arrays;
        ASSERT_TRUE(read_case_file(results, scalars, arrays, CaseNames::inputs_and_results).ok);
        EXPECT_EQ(result_value(scalars, "LouverType"), 5.0);
        drops[older ? 1 : 0] = result_value(scalars, "PresDpLouversOT");
        EXPECT_GT(drops[older ? 1 : 0], 0.0);
    }
    EXPECT_NEAR(drops[1] / drops[0], 1.0, 0.02) << "the same coefficient on both roads";
}

// A design whose air would leave 0.5 K short of the water inlet (counter-current, water 70 to
// 50 C, air from 30 to 69.5 C) is stopped on both roads by the approach check, which names the air
// flow that keeps 1.1 times the default least approach of 1.11 K at the hot end. By hand: Q =
// 25000 kg/h x (293.0 - 209.3) kJ/kg from the deck's enthalpy table = 581.25 kW; cp of dry air
// 1.007 kJ/(kg K) over 30 to 68.8 C; G = Q / (cp (70 - 1.221 - 30)) = 14.88 kg/s. The hand value
// holds to 0.5 % (cp over the range); a limit of 0 stops nothing, one of 0.3 K names 2.3 % less.
TEST(RunReport, BothRoadsStopADesignBelowTheLeastApproach) {
    std::string deck = example_text("forced_draught_water_cooler_design_si.wyi");
    ASSERT_TRUE(edit_line(deck, "252 48", "252 69.5"));
    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "older road" : "live road");
        TempFolder folder;
        folder.write("unit.wyi", deck);
        std::vector<std::string> args{"run", folder.file("unit.wyi")};
        if (older) args.push_back("--deck-route");
        const Result r = run(args);
        std::smatch flow;
        const std::string said = r.out + r.err;
        ASSERT_TRUE(std::regex_search(said, flow, std::regex("error 5009 [^\\n]*: ([0-9.]+) kg/s"))) << said;
        EXPECT_NEAR(std::stod(flow[1]) / 14.88, 1.0, 0.005);
    }
}

// A failed short deck writes no calculation page whose heading could lend the listing's first
// pages the run's mode and title: they take them from the run as the engine ended it. A title line
// ahead of START belongs to no data set (START begins one afresh), but the pages still carry the
// START line's mode, not the caption of mode 0 ("TUBESIDE OUTLET TEMPERATURE").
TEST(RunReport, AFailedShortDeckIsHeadedByItsRun) {
    struct Case {
        const char* why;
        const char* deck;
        const char* title_record;  // from column 1 up to the item
        const char* item;
    };
    const Case cases[] = {
        {"title after START", "START WYMO6 B SIMU\n002 SHORT DECK TITLE\n101 GEOM S BUNDLE\n102 1 1 2 1 0\nEXEC\n",
         "   L   STANDARD SIMULATION         ***       DECK TITLE ", "*** ITEM:SHORT"},
        {"title ahead of START", "002 SHORT DECK TITLE\nSTART WYMO6 B SIMU\n101 GEOM S BUNDLE\n102 1 1 2 1 0\nEXEC\n",
         "   L   STANDARD SIMULATION         ***        ", "*** ITEM:"}};
    TempFolder folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        folder.write("short.wyi", k.deck);
        const Result r = run({"run", folder.file("short.wyi"), "-q"});
        EXPECT_NE(r.status, 0) << r.out << r.err;
        std::istringstream in(folder.read("short.wyi.wyL"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        int headings = 0;
        for (std::size_t h = 0; h + 3 < lines.size(); ++h) {
            if (lines[h] != "1" || !has(lines[h + 1], "KOVEL WYMO")) continue;
            ++headings;
            EXPECT_TRUE(lines[h + 3].starts_with(k.title_record)) << lines[h + 3];
            EXPECT_TRUE(has(lines[h + 3], k.item)) << lines[h + 3];
        }
        EXPECT_GE(headings, 2) << "the listing's page and the messages'";
    }
}

// A case imported from a deck keeps its title, item and run word, and a run from the case heads
// its pages with them as the run from the deck does.
TEST(RunReport, CaseFromADeckKeepsTheDecksTitleItemAndRunWord) {
    TempFolder folder;
    copy_example(folder, "forced_draught_water_cooler_si.wyi", "cooler.wyi");
    ASSERT_EQ(run({"import", folder.file("cooler.wyi"), "-q"}).status, 0);
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("cooler.wyi.case"), scalars, arrays).ok);
    std::string title, item;
    ASSERT_NE(scalars[DECK_TITLE_NAME], nullptr);
    scalars[DECK_TITLE_NAME]->get_szValuePureSI(title);
    scalars[DECK_ITEM_NAME]->get_szValuePureSI(item);
    EXPECT_EQ(title, "WATER COOLER, FORCED DRAUGHT, SI UNITS");
    EXPECT_EQ(item, "WC-101");

    const Result r = run({"run", folder.file("cooler.wyi.case"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string report = folder.read("cooler.wyi.wyL");
    EXPECT_TRUE(has(report, "WATER COOLER, FORCED DRAUGHT, SI UNITS")) << report;
    EXPECT_TRUE(has(report, "*** ITEM:WC-101")) << report;
    EXPECT_TRUE(has(report, "INPUT FILE: " + folder.file("cooler.wyi.case"))) << report;
}

// The words of a candidate row, from what it fell short of, whether it is the design and whether
// a reported design came after it: the bits as the design search sets them, several named in the
// order the search resizes for them.
TEST(KeptReport, CandidateOutcomeWords) {
    struct Row {
        int64_t shortfalls;
        bool design, superseded;
        const char* words;
    };
    const Row rows[] = {
        {0, true, false, "THE DESIGN"},
        {0, false, true, "accepted, superseded"},
        {0, false, false, "accepted"},  // no design reported after it: the run failed or was stopped
        {CANDIDATE_SHORT_AREA, false, true, "rejected: area"},
        {CANDIDATE_SHORT_TUBE_DROP | CANDIDATE_SHORT_AREA, false, false, "rejected: area, tube dp"},
        {CANDIDATE_SHORT_XSIDE_DROP | CANDIDATE_SHORT_FAN_POWER, false, true, "rejected: x dp, fan power"},
        {CANDIDATE_SHORT_AREA, true, false, "THE DESIGN, short of: area"},  // a search stopped at its candidate limit
        {MISSING_INTEGER, false, true, ""},                                  // not judged: no words
        {MISSING_INTEGER, true, false, "THE DESIGN"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.words);
        EXPECT_EQ(candidate_outcome_words(r.shortfalls, r.design, r.superseded), r.words);
    }
}

// The heading says what "x dp" weighs: for a flat bundle the x-side DpRat column shows it; for an
// A- or V-frame that column is the fan's part of the drop, which the search does not weigh, so
// the heading must not send the reader to it.
TEST(KeptReport, CandidateHeadingSaysWhatTheXSideDropRatioHolds) {
    const std::string flat = candidate_table_heading(0.1, false);
    EXPECT_NE(flat.find("tube dp or x dp (DpRat above 1)"), std::string::npos) << flat;
    EXPECT_NE(flat.find("Actual below Reqd plus the 10 % excess asked for"), std::string::npos) << flat;
    const std::string frame = candidate_table_heading(0.0, true);
    EXPECT_EQ(frame.find("x dp (DpRat above 1)"), std::string::npos) << frame;
    EXPECT_NE(frame.find("tube dp (tube-side DpRat above 1)"), std::string::npos) << frame;
    EXPECT_NE(frame.find("x dp (the x-side drop without the fan's part above its limit"), std::string::npos) << frame;
    EXPECT_NE(frame.find("(Actual below Reqd)"), std::string::npos) << frame;
}

// The joined report as it is written, a line at a time, never held whole: the runs' closing
// banners left out, a page heading that names no run yet given the records of the next one that
// does (or, with none after it, the run's own records where those name the run or the run
// failed), the closing pages under the last heading as written, at most a page's length of lines
// each, then the banner of the run's end. Written out here by hand.
TEST(KeptReport, TheJoinedReportIsMadeALineAtATime) {
    const std::string banner = "+ ---------- PROGRAM FINISHED NORMALLY ----------";
    const std::string page = " KOVEL WYMO 21.0   PAGE:       7";
    const auto heading = [&](const std::string& mode, const std::string& title) {
        return "1\n" + page + "\n" + mode + "\n" + title + "\n record four\n";
    };
    const std::string unnamed = heading(" MODE ?", " ***   *** ITEM:   ");
    const std::string named = heading(" RATING", " *** WATER COOLER *** ITEM: E-1");
    const std::string records = heading(" DESIGN", " *** FROM THE RUN *** ITEM: R-9");
    const std::vector<std::string> run_records = {" DESIGN", " *** FROM THE RUN *** ITEM: R-9"};
    const std::vector<std::string> blank_records = {" DESIGN", " ***   *** ITEM:   "};
    ClosingSection closing;
    closing.messages = {"warning 21 a warning"};
    closing.tally = "-- listed: 1 engine warning";
    closing.verdict = "-- run completed";
    // Under a heading of five lines and its blank, three lines to a page of nine.
    const auto closing_under = [&](const std::string& h) {
        return h + "\n MESSAGES OF THE RUN\n\n warning 21 a warning\n" + h + "\n -- listed: 1 engine warning\n\n" +
               " -- run completed\n" + banner + "\n";
    };
    struct Row {
        const char* what;
        std::string pages;
        std::vector<std::string> records;
        bool failed;
        std::string written;
    };
    const Row rows[] = {
        {"the listing's pages take the calculation's heading; the banners go",
         unnamed + " listing\n" + banner + "\n" + unnamed + " more listing\n" + named + " results\n" + banner + "\n", {},
         false, named + " listing\n" + named + " more listing\n" + named + " results\n" + closing_under(named)},
        {"no heading after them: the run's records, which name the run",
         unnamed + " listing\n", run_records, false, records + " listing\n" + closing_under(records)},
        {"the run's records name no run: kept, unless the run failed", unnamed + " listing\n", blank_records, false,
         unnamed + " listing\n" + closing_under(unnamed)},
        {"a failed run takes them all the same", unnamed + " listing\n", blank_records, true,
         heading(" DESIGN", " ***   *** ITEM:   ") + " listing\n" + closing_under(heading(" DESIGN", " ***   *** ITEM:   "))},
        {"a heading cut short at the end is no heading", named + " x\n1\n" + page + "\n", {}, false,
         named + " x\n1\n" + page + "\n" + closing_under(named)},
        {"no heading: the closing lines alone", " just a line\n", {}, false,
         " just a line\n MESSAGES OF THE RUN\n\n warning 21 a warning\n -- listed: 1 engine warning\n\n"
         " -- run completed\n" + banner + "\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string written;
        joined_report_lines(
            [&](const LineSink& sink) {
                for (std::size_t at = 0; at < r.pages.size();) {
                    const std::size_t end = r.pages.find('\n', at);
                    sink(std::string_view(r.pages).substr(at, end - at), true);
                    at = end + 1;
                }
            },
            r.records, r.failed, 9, closing, banner, [&](std::string_view line, bool ended) {
                written += line;
                if (ended) written += '\n';
            });
        EXPECT_EQ(written, r.written);
        // The whole-text functions give the same.
        std::string last_banner;
        const std::string headed = with_run_headings(without_closing_banners(r.pages, last_banner), r.records, r.failed);
        EXPECT_EQ(headed + closing_pages(headed, 9, closing, banner), r.written);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
