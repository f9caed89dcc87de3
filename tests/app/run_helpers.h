#pragma once
// Helpers of the tests that run the `wymo` command line on a deck and read its results file.
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/command_line.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {
namespace run_test {

// The example decks the run tests edit.
inline constexpr const char* COOLER = "forced_draught_water_cooler_si.wyi";
inline constexpr const char* BRITISH = "forced_draught_water_cooler_british.wyi";
inline constexpr const char* CONDENSER = "steam_condenser_si.wyi";
inline constexpr const char* GAS = "natural_gas_cooler_si.wyi";

// The exit status and the two streams of one command.
struct Result {
    int status;
    std::string out, err;
};

inline Result run(std::vector<std::string> args) {
    std::vector<const char*> argv{"wymo"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = run_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

// The command run with a hook told each moment at which a stop may come.
inline Result run_with_hook(std::vector<std::string> args, const MomentHook& hook) {
    std::vector<const char*> argv{"wymo"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = run_command_line(static_cast<int>(argv.size()), argv.data(), out, err, hook);
    return {status, out.str(), err.str()};
}

inline std::string last_line(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const std::size_t at = t.rfind('\n');
    return at == std::string::npos ? t : t.substr(at + 1);
}

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Replaces one whole line of the deck; false when the deck has no such line.
inline bool edit_line(std::string& deck, const std::string& from, const std::string& to) {
    const std::string whole = "\n" + from + "\n";
    const auto at = deck.find(whole);
    if (at == std::string::npos) return false;
    deck.replace(at, whole.size(), "\n" + to + "\n");
    return true;
}

inline std::string example(const char* name) { return std::string(WYMO_EXAMPLES) + "/" + name; }

inline std::string example_text(const char* name) {
    std::ifstream in(example(name));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void copy_example(TempFolder& folder, const char* name, const std::string& as) {
    folder.write(as, example_text(name));
}

// One whole line of a deck replaced by another (or by several, joined by newlines).
struct Edit {
    const char* from;
    const char* to;
};

// An example deck with its edits made; a line an edit does not find fails the test.
inline std::string edited(const char* example_name, const std::vector<Edit>& edits) {
    std::string deck = example_text(example_name);
    for (const Edit& e : edits) EXPECT_TRUE(edit_line(deck, e.from, e.to)) << e.from;
    return deck;
}

// The n-th edited deck of a table written into the folder as dN.wyi; its name in the folder.
inline std::string write_edited(TempFolder& folder, int n, const char* example_name, const std::vector<Edit>& edits) {
    const std::string name = "d" + std::to_string(n) + ".wyi";
    folder.write(name, edited(example_name, edits));
    return name;
}

// A scalar result in SI; 0 when the results file has none.
inline double result_value(ScalarMap& scalars, const char* name) {
    double v = 0.0;
    if (scalars[name] != nullptr) scalars[name]->get_szValuePureSI(v);
    return v;
}

// The unit duty of a run's results file, W; 0 when the run wrote none.
inline double duty_of(const std::string& results) {
    ScalarMap scalars;
    ArrayMap arrays;
    if (!read_case_file(results, scalars, arrays, CaseNames::inputs_and_results).ok) return 0.0;
    return result_value(scalars, "HtLdTotalTS");
}

// A run of one stream read from its results file: its duty per kg of the stream (J/kg), the
// vapour's share of the outlet by mass and its inlet and outlet temperatures (K).
struct PerKgRun {
    double per_kg = 0.0, quality = 0.0, T_in = 0.0, T_out = 0.0;
};

inline ::testing::AssertionResult read_per_kg(const std::string& results, PerKgRun& out) {
    ScalarMap scalars;
    ArrayMap arrays;
    if (!read_case_file(results, scalars, arrays, CaseNames::inputs_and_results).ok)
        return ::testing::AssertionFailure() << results << " not read";
    const double flow = result_value(scalars, "FlRaTS");
    out.per_kg = std::abs(result_value(scalars, "HtLdTotalTS")) / flow;
    out.quality = result_value(scalars, "FlRaVapOutTS") / flow;
    out.T_in = result_value(scalars, "TempInTS");
    out.T_out = result_value(scalars, "TempOutTS");
    return ::testing::AssertionSuccess();
}

// The command run and the results file it wrote read; fails with what the command printed.
inline ::testing::AssertionResult run_and_read(const std::vector<std::string>& args, const std::string& results,
                                               Result& r, ScalarMap& scalars, ArrayMap& arrays) {
    r = run(args);
    if (r.status != 0) return ::testing::AssertionFailure() << "exit " << r.status << "\n" << r.out << r.err;
    if (!read_case_file(results, scalars, arrays, CaseNames::inputs_and_results).ok)
        return ::testing::AssertionFailure() << results << " not read";
    return ::testing::AssertionSuccess();
}

// `wymo run -q` on an example deck copied into the folder, and its results file read; fails with
// what the command printed.
inline ::testing::AssertionResult run_example(TempFolder& folder, const char* name, ScalarMap& scalars,
                                              ArrayMap& arrays) {
    const std::string deck = std::string(name) + ".copy.wyi";
    copy_example(folder, name, deck);
    const Result r = run({"run", folder.file(deck), "-q"});
    if (r.status != 0) return ::testing::AssertionFailure() << name << ": exit " << r.status << "\n" << r.out << r.err;
    if (!read_case_file(folder.file(deck + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok)
        return ::testing::AssertionFailure() << name << ": results file not read";
    return ::testing::AssertionSuccess();
}

}  // namespace run_test
}  // namespace wymo
