// The design example's search proposes at its end a candidate it has rated before (a shortening
// one step too far, undone), and that final proposal's rating makes the reports and results. The
// search skips the trials of a rating it has made before; what it writes must stay what the full
// rating wrote: the results, the brief output, the message file and the report from the final
// rating's step tables on, on both input roads, against the output kept from before the skip
// (dates, times and the run's folder masked).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "run_clock_mask.h"
#include "run_helpers.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

using namespace run_test;

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/design_search/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run's date and time and its folder taken out; lines without their trailing blanks (a
// heading pads the deck's name to a fixed width).
std::string masked(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
    text = test_mask::masked_clock(text, {"DD-MMM-YYYY", "hhmm", "hh:mm"});
    std::string trimmed;
    trimmed.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        trimmed += c;
    }
    return trimmed;
}

// The candidate rows of the report's table: their figures without their numbers, and without the
// words on what became of each (the repeat of an earlier row is the design, the earlier one not).
std::vector<std::string> candidate_rows(const std::string& report) {
    constexpr std::size_t FIGURES = 95;  // columns 4 to 98 of a candidate's line
    std::vector<std::string> rows;
    const std::regex row("\n +[0-9]+( +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+\\.[0-9] [^\n]*)");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back(std::string((*it)[1]).substr(0, FIGURES));
    return rows;
}

TEST(DesignSearchOutput, FinalProposalRatedBeforeWritesWhatItsFullRatingWrote) {
    for (const char* road : {"default", "deck"}) {
        SCOPED_TRACE(road);
        TempFolder folder;
        copy_example(folder, "forced_draught_water_cooler_design_si.wyi", "design.wyi");
        std::vector<std::string> args{"run", folder.file("design.wyi"), "-q"};
        if (std::string(road) == "deck") args.push_back("--deck-route");
        const Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string prefix = folder.path().string() + "/";

        const std::string report = masked(folder.read("design.wyi.wyL"), prefix);
        const std::vector<std::string> rows = candidate_rows(report);
        ASSERT_GE(rows.size(), 3u) << report;
        bool rated_before = false;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) rated_before = rated_before || rows[i] == rows.back();
        EXPECT_TRUE(rated_before) << "the deck no longer ends on a proposal rated before";

        const std::string tail = fixture(std::string(road) + ".wyL-tail");
        ASSERT_GE(report.size(), tail.size());
        EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
        for (const char* kind : {"results", "wyV", "wyE"}) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(masked(folder.read(std::string("design.wyi.") + kind), prefix),
                      fixture(std::string(road) + "." + kind));
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
