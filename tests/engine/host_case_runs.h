// Cases run through the engine as a host runs them, and what the host sees of each (messages,
// monitor lines, result names and values, report files), masked of run dates, times and folders,
// so that two runs of one case can be compared byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include "run_clock_mask.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo::test {

class LoggingMonitor : public HostMonitor {
public:
    void WinMon(std::string_view key, std::string_view line) override {
        if (!closing_lines_only || key == KEY_FINAL || key == KEY_INPUT_FAILED)
            log << "line " << key << ' ' << line << '\n';
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        log << "message " << number << ' ' << type << ' ' << text << '\n';
    }
    std::ostringstream log;
    bool closing_lines_only = false;  // the run's closing lines only, not its progress lines
};

inline std::string example_text(const char* name) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The deck with one line replaced (the line must be there).
inline std::string with_line(std::string deck, const std::string& line, const std::string& replacement) {
    const std::size_t at = deck.find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) deck.replace(at + 1, line.size(), replacement);
    return deck;
}

// The run date and time, the run's elapsed time and the case's own folder, masked.
inline std::string masked(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "DIR");
    return test_mask::masked_clock(text, {"DATE", "TIME", "TIME"});
}

// The files of the folder but the deck, each masked, by name.
inline std::string run_files(const TempFolder& dir, const std::string& deck_name) {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(dir.file("")))
        if (f.is_regular_file() && f.path().filename() != deck_name)
            files[f.path().filename().string()] = masked(dir.read(f.path().filename().string()), dir.file(""));
    std::string all;
    for (const auto& [name, text] : files) all += "== " + name + "\n" + text;
    return all;
}

// The deck written into the folder, which becomes the engine's run folder, and imported into the
// maps, made afresh.
inline void import_case(Engine& e, TempFolder& dir, const std::string& deck, ScalarMap& S, ArrayMap& A) {
    dir.write("case.wyi", deck);
    e.SetRunFolder(dir.file(""));
    prepare_host_maps(S, A);
    e.ImportZRI(dir.file("case.wyi").c_str(), &S, &A);
}

// One case as a host runs it: import, (on the exchange road) transfer, calculation, results; in a
// folder of its own. Everything the host can see of it.
inline std::string run_case(Engine& e, LoggingMonitor& m, const std::string& deck, bool deck_road) {
    TempFolder dir;
    const std::string name = "case.wyi";
    m.log.str("");
    ScalarMap S;
    ArrayMap A;
    import_case(e, dir, deck, S, A);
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

// Empty when the texts are equal, else the first line where they part, with the file or part it
// is in; the two sides are named in the answer.
inline std::string first_difference(const std::string& one, const std::string& other, const std::string& one_name,
                                    const std::string& other_name) {
    std::istringstream a(one), b(other);
    std::string line_a, line_b, section;
    for (int64_t n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b) return "";
        if (more_a != more_b || line_a != line_b)
            return "line " + std::to_string(n) + " in \"" + section + "\":\n  " + one_name + ": " + (more_a ? line_a : "(end)") +
                   "\n  " + other_name + ": " + (more_b ? line_b : "(end)");
        if (line_a.rfind("== ", 0) == 0 || line_a == "calculation" || line_a == "results") section = line_a;
    }
}

}  // namespace wymo::test
