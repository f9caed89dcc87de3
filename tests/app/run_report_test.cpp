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

// The listing says how its warnings relate to the banner's count, and the two numbers agree.
TEST(RunReport, ListingStatesTheEnginesWarningCountAsTheBannerPrintsIt) {
    TempFolder folder;
    copy_example(folder, "steam_condenser_si.wyi", "condenser.wyi");
    const Result r = run({"run", folder.file("condenser.wyi")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::smatch counted, banner;
    ASSERT_TRUE(std::regex_search(r.out, counted, std::regex("-- ([0-9]+) warnings? counted by the engine"))) << r.out;
    const std::string messages = folder.read("condenser.wyi.wyE");
    if (std::regex_search(messages, banner, std::regex("RUN SUCCESSFUL WITH *([0-9]+) WARNINGS")))
        EXPECT_EQ(counted[1], banner[1]) << messages;
    else
        EXPECT_EQ(counted[1], "0") << messages;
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
        ASSERT_TRUE(read_case_file(folder.file("live.results"), a, arrays).ok);
        ASSERT_TRUE(read_case_file(folder.file("deck.results"), b, arrays).ok);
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

        // The calculation's pages follow the import's, which end with their closing banner. On
        // the older road every page keeps the deck's length once its line 010 is read, the import's
        // listing and the calculation's first lines on the page that listing left among them (the
        // examples read line 010 on their second page; the first holds the comments before START).
        const std::string live_report = folder.read("live.wyL"), deck_report = folder.read("deck.wyL");
        auto calculation_pages = [](const std::string& report) {
            const std::size_t end = report.find("PROGRAM FINISHED NORMALLY");
            return end == std::string::npos ? report : report.substr(report.find('\n', end) + 1);
        };
        EXPECT_LE(longest_page(calculation_pages(live_report)), 85) << "the live road's fixed page";
        EXPECT_LE(longest_page(deck_report), 60) << "the deck asks for 60 lines a page";
        EXPECT_GT(longest_page(calculation_pages(live_report)), 60) << "the live road does not follow the deck";
        const bool british = std::string(name).find("british") != std::string::npos;
        EXPECT_EQ(has(deck_report, "(F)"), british) << "temperatures in F on the British deck only";
        EXPECT_EQ(has(deck_report, "(LB/H)"), british) << "flows in lb/h on the British deck only";
        EXPECT_FALSE(has(live_report, "(LB/H)")) << "the live road reports in SI";

        // Only the steam condenser's states leave their property data far behind: it subcools
        // its condensate to 31 C against steam tables from 80 C. None reaches a table's limit.
        const std::string messages = folder.read("live.wyE");
        const bool condenser = std::string(name).find("steam") != std::string::npos;
        EXPECT_EQ(has(messages, "warning 4034"), condenser) << messages;
        EXPECT_FALSE(has(messages, "4035")) << messages;
    }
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

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
