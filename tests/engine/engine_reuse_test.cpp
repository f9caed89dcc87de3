// One engine reused for a second case: the host hears, collects and reads for case B what a new
// engine gives for B alone (messages, final lines, results, the import's and the calculation's
// run files), on both input roads.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

namespace fs = std::filesystem;

class LoggingMonitor : public HostMonitor {
public:
    void WinMon(std::string_view key, std::string_view line) override {
        if (key == KEY_FINAL || key == KEY_INPUT_FAILED) log << "line " << key << ' ' << line << '\n';
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        log << "message " << number << ' ' << type << ' ' << text << '\n';
    }
    std::ostringstream log;
};

std::string example_text(const char* name) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The example with one line replaced (the line must be there).
std::string with_line(std::string deck, const std::string& line, const std::string& replacement) {
    const std::size_t at = deck.find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) deck.replace(at + 1, line.size(), replacement);
    return deck;
}

// The run date and time, and the case's own folder, masked.
std::string masked(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "DIR");
    static const std::regex date("[0-9]{1,2}-[A-Z]{3}-[0-9]{4}");
    static const std::regex clock("(AT |TIME: )[0-9]{4}|[0-9]{2}:[0-9]{2}");
    return std::regex_replace(std::regex_replace(text, date, "DATE"), clock, "$1TIME");
}

// The run files of the folder, each masked, by name.
std::string run_files(const TempFolder& dir, const std::string& deck_name) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir.file("")))
        if (f.is_regular_file() && f.path().filename() != deck_name)
            files[f.path().filename().string()] = masked(dir.read(f.path().filename().string()), dir.file(""));
    std::string all;
    for (const auto& [name, text] : files) all += "== " + name + "\n" + text;
    return all;
}

// One case through the engine as a host runs it: import, (on the exchange road) transfer,
// calculation, results; in a folder of its own. Returns all the host can see of it.
std::string run_case(Engine& e, LoggingMonitor& m, const std::string& deck, bool deck_road) {
    TempFolder dir;
    const std::string name = "case.wyi";
    dir.write(name, deck);
    e.SetRunFolder(dir.file(""));
    m.log.str("");
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    e.ImportZRI(dir.file(name).c_str(), &S, &A);
    std::string seen = "import\n" + m.log.str() + run_files(dir, name);
    m.log.str("");
    if (!deck_road) e.TransferData(&S, &A);
    e.Execute();
    ScalarMap RS;
    ArrayMap RA;
    prepare_result_maps(RS, RA);
    e.TransferResults(&RS, &RA);
    seen += "calculation\n" + m.log.str() + "results\n" + write_case_text(RS, RA, true) + run_files(dir, name);
    return masked(seen, dir.file(""));
}

// Empty when the texts are equal, else the first line where they part (reused, then new), with
// the file or part it is in.
std::string first_difference(const std::string& reused, const std::string& alone) {
    std::istringstream a(reused), b(alone);
    std::string line_a, line_b, section;
    for (int64_t n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b) return "";
        if (more_a != more_b || line_a != line_b)
            return "line " + std::to_string(n) + " in \"" + section + "\":\n  reused: " + (more_a ? line_a : "(end)") +
                   "\n  new:    " + (more_b ? line_b : "(end)");
        if (line_a.rfind("== ", 0) == 0 || line_a == "calculation" || line_a == "results") section = line_a;
    }
}

void start_engine(Engine& e, bool deck_road) {
    e.UseComponentDatabank(Engine::DatabankChoice::Public);
    if (deck_road) e.SetInputSource(2);
}

struct Pair {
    const char* what;
    std::string a, b;
};

// Each pair was seen to leak before the engine began a reused core's case afresh: the least face
// velocity of a design search's limits raised 620 in a later rating; the import listing's first
// heading showed the earlier case's mode, title, item, options and page count; a failed case on
// the deck road handed the host the earlier case's results; a failed search's step tables showed
// the earlier case's numbers in rows its march never reached.
TEST(EngineReuse, ASecondCaseGivesWhatANewEngineGivesForIt) {
    const std::string rating = example_text("forced_draught_water_cooler_si.wyi");
    // Half the example's air: a face velocity of about 1.4 m/s, under the 1.5 m/s least face
    // velocity of the design example's limits (line 265), which bind the design search only.
    const std::string slow_rating = with_line(rating, "202 2 180000", "202 2 90000");
    // The design example with a tube side of 110 Pa that cannot pass its flow: the pressure of
    // the search's candidates runs out in their tubes, and the search ends on a proposal it
    // rejected (5017), a failed case, after a few candidates.
    std::string failing = with_line(example_text("forced_draught_water_cooler_design_si.wyi"), "202 1 25000 0 0",
                                    "202 1 20000000 0 0");
    failing = with_line(failing, "204 70 50 5 0.5", "204 70 50 0.0011 0.001");
    failing = with_line(failing, "270 200 0.5", "270 200 0.001");
    const Pair pairs[] = {
        {"a rating after a design search", failing, slow_rating},
        {"a failed design search after a rating", rating, failing},
    };
    for (const bool deck_road : {false, true}) {
        for (const Pair& p : pairs) {
            LoggingMonitor fresh_monitor;
            Engine fresh(&fresh_monitor);
            start_engine(fresh, deck_road);
            const std::string alone = run_case(fresh, fresh_monitor, p.b, deck_road);
            if (p.b == failing) {
                ASSERT_NE(alone.find("message 5017 "), std::string::npos) << "the search fails";
            }

            LoggingMonitor m;
            Engine reused(&m);
            start_engine(reused, deck_road);
            run_case(reused, m, p.a, deck_road);
            const std::string second = run_case(reused, m, p.b, deck_road);
            EXPECT_EQ(first_difference(second, alone), "") << p.what << (deck_road ? ", deck road" : ", exchange road");
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
