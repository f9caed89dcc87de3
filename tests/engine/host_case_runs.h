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
#include <utility>
#include <vector>
#include <algorithm>
#include "run_clock_mask.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/messages.h"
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

// What a host hears of its calls: every monitor line, every message (number, entry type, text),
// the messages as a person reads them, and the last verdict.
struct HeardMonitor : HostMonitor {
    void WinMon(std::string_view key, std::string_view line) override {
        lines.emplace_back(std::string(key), std::string(line));
        if (key == KEY_FINAL) final_line = line;
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        messages.push_back({number, type, std::string(text)});
        described += describe_message(number, type, text) + "\n";
    }
    // How often the message came, and whether it came as an error.
    int64_t count(int32_t number) const {
        return std::count_if(messages.begin(), messages.end(), [&](const Message& m) { return m.number == number; });
    }
    bool as_error(int32_t number) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const Message& m) { return m.number == number && is_error_entry(m.type); });
    }
    // The text of the first error entry of the number, empty when none came.
    std::string error_text(int32_t number) const {
        for (const Message& m : messages)
            if (m.number == number && is_error_entry(m.type)) return m.text;
        return {};
    }
    std::string line_of(std::string_view key) const {
        const std::vector<std::string> all = lines_of(key);
        return all.empty() ? std::string() : all.front();
    }
    std::vector<std::string> lines_of(std::string_view key) const {
        std::vector<std::string> found;
        for (const auto& [k, line] : lines)
            if (k == key) found.push_back(line);
        return found;
    }
    void clear() {
        lines.clear();
        messages.clear();
        described.clear();
        final_line.clear();
    }
    struct Message {
        int32_t number, type;
        std::string text;
    };
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<Message> messages;
    std::string described;  // the messages as a person reads them, one a line
    std::string final_line;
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

// The duty (HtLdTotalTS, W) that the engine's last calculation sends a host, 0 when none came.
inline double sent_duty(Engine& e) {
    ScalarMap RS;
    ArrayMap RA;
    prepare_result_maps(RS, RA);
    e.TransferResults(&RS, &RA);
    double duty = 0.0;
    if (!RS["HtLdTotalTS"]->isEmpty()) RS["HtLdTotalTS"]->get_szValuePureSI(duty);
    return duty;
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
