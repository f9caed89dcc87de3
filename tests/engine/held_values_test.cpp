// Values held between calls change no output: an engine with its held values switched off works
// every value out afresh, and what the host sees of each case (messages, final lines, results,
// the import's and the calculation's run files, dates and times masked) is the same bytes. A held
// value whose key misses something it depends on shows here as soon as a case meets it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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
        log << "line " << key << ' ' << line << '\n';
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

// The deck with one line replaced (the line must be there).
std::string with_line(std::string deck, const std::string& line, const std::string& replacement) {
    const std::size_t at = deck.find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) deck.replace(at + 1, line.size(), replacement);
    return deck;
}

// The run date and time, the run's elapsed time and the case's own folder, masked.
std::string masked(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "DIR");
    static const std::regex date("[0-9]{1,2}-[A-Z]{3}-[0-9]{4}");
    static const std::regex clock("(AT |TIME: )[0-9]{4}|[0-9]{2}:[0-9]{2}");
    return std::regex_replace(std::regex_replace(text, date, "DATE"), clock, "$1TIME");
}

// The files of the folder but the deck, each masked, by name.
std::string run_files(const TempFolder& dir, const std::string& deck_name) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir.file("")))
        if (f.is_regular_file() && f.path().filename() != deck_name)
            files[f.path().filename().string()] = masked(dir.read(f.path().filename().string()), dir.file(""));
    std::string all;
    for (const auto& [name, text] : files) all += "== " + name + "\n" + text;
    return all;
}

// One case as a host runs it: import, (on the exchange road) transfer, calculation, results; in a
// folder of its own. Everything the host can see of it.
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

// Empty when the texts are equal, else the first line where they part, with the file it is in.
std::string first_difference(const std::string& held, const std::string& afresh) {
    std::istringstream a(held), b(afresh);
    std::string line_a, line_b, section;
    for (int64_t n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b) return "";
        if (more_a != more_b || line_a != line_b)
            return "line " + std::to_string(n) + " in \"" + section + "\":\n  held:   " + (more_a ? line_a : "(end)") +
                   "\n  afresh: " + (more_b ? line_b : "(end)");
        if (line_a.rfind("== ", 0) == 0 || line_a == "calculation" || line_a == "results") section = line_a;
    }
}

struct Case {
    const char* what;
    std::string deck;
};

// The cases one after the other through one engine, with its held values on or off.
std::vector<std::string> run_series(const std::vector<Case>& cases, bool deck_road, bool held) {
    LoggingMonitor m;
    Engine e(&m);
    e.UseComponentDatabank(Engine::DatabankChoice::Public);
    if (deck_road) e.SetInputSource(2);
    e.SetHeldValues(held);
    std::vector<std::string> seen;
    for (const Case& k : cases) seen.push_back(run_case(e, m, k.deck, deck_road));
    return seen;
}

void expect_same_series(const std::vector<Case>& cases, bool deck_road) {
    const std::vector<std::string> held = run_series(cases, deck_road, true);
    const std::vector<std::string> afresh = run_series(cases, deck_road, false);
    ASSERT_EQ(held.size(), afresh.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(first_difference(held[k], afresh[k]), "")
            << cases[k].what << (deck_road ? ", deck road" : ", exchange road");
}

// The five examples on both input roads, each road's cases one after another through one engine:
// the later cases also meet what the earlier ones left held (a steam condenser's tube-end states
// and step powers before a water cooler's, a databank stream's before a table stream's).
TEST(HeldValues, TheExamplesGiveTheSameBytesWithHeldValuesOff) {
    const std::vector<Case> cases = {
        {"steam condenser", example_text("steam_condenser_si.wyi")},
        {"water cooler", example_text("forced_draught_water_cooler_si.wyi")},
        {"natural-gas cooler", example_text("natural_gas_cooler_si.wyi")},
        {"water cooler in British units", example_text("forced_draught_water_cooler_british.wyi")},
        {"design search", example_text("forced_draught_water_cooler_design_si.wyi")},
    };
    for (const bool deck_road : {false, true}) expect_same_series(cases, deck_road);
}

// Design searches that take other ways than the example's, after a rating through the same
// engine: a tube side that cannot pass its flow (the candidates' pressure runs out in their tubes
// and the search ends on a proposal it rejected), and the water cooled to 45 deg C instead of 50
// (a larger duty: other candidates, other ratings made again).
TEST(HeldValues, DesignSearchVariantsGiveTheSameBytesWithHeldValuesOff) {
    const std::string design = example_text("forced_draught_water_cooler_design_si.wyi");
    std::string failing = with_line(design, "202 1 25000 0 0", "202 1 20000000 0 0");
    failing = with_line(failing, "204 70 50 5 0.5", "204 70 50 0.0011 0.001");
    failing = with_line(failing, "270 200 0.5", "270 200 0.001");
    const std::vector<Case> cases = {
        {"a rating", example_text("forced_draught_water_cooler_si.wyi")},
        {"a search whose tube pressure runs out", failing},
        {"a search at another duty", with_line(design, "204 70 50 5 0.5", "204 70 45 5 0.5")},
    };
    expect_same_series(cases, false);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
