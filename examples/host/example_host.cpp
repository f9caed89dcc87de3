// A host of the engine in one page: it imports an input deck, checks it, calculates it and prints
// the verdict, the messages and a few results. It tells a failed case from a good one as every
// host must: by the lines and messages the engine sends to the host monitor, since the calls'
// return values do not say (CheckData answers true for an input with fatal errors, Execute and
// ImportZRI answer nothing), and it reads a result only when the engine wrote one.
//
//   example_host DECK    exit status 0: calculated; 1: the case failed (its errors are listed);
//                        2: usage
//
// The import writes its run files beside the deck; the check and the calculation write theirs
// into a private folder of the engine's, removed with the engine.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/messages.h"
#include "wymo/missing_value.h"
#include "wymo/variable_maps.h"

namespace {

// What tells the outcome of one call: its verdict line, whether its input failed, its messages.
class Monitor : public wymo::HostMonitor {
public:
    void WinMon(std::string_view key, std::string_view line) override {
        if (key == wymo::KEY_FINAL) verdict = std::string(line.substr(0, line.find_last_not_of(' ') + 1));
        if (key == wymo::KEY_INPUT_FAILED) input_failed = true;
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        if (wymo::is_error_entry(type)) ++errors;
        messages.push_back(wymo::describe_message(number, type, text));
    }
    void clear() {
        verdict.clear();
        input_failed = false;
        errors = 0;
        messages.clear();
    }
    void list() const {
        for (const std::string& m : messages) std::printf("  %s\n", m.c_str());
    }

    std::string verdict;  // without its padding; empty when the call sent none
    bool input_failed = false;
    int errors = 0;
    std::vector<std::string> messages;
};

bool is(const std::string& verdict, std::string_view final_text) {
    return verdict == final_text.substr(0, final_text.find_last_not_of(' ') + 1);
}

// A result as the host holds it, nothing when the engine did not write it. (An empty variable
// read as a real gives the marker MISSING_VALUE, 1e-20: it would print as a duty of 0.000 kW.)
std::optional<double> result(const wymo::ScalarMap& results, std::string_view name) {
    const wymo::ScalarLink* link = results[name];
    if (link == nullptr || link->isEmpty()) return std::nullopt;
    double value = wymo::MISSING_VALUE;
    link->get_szValuePureSI(value);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: example_host DECK\n");
        return 2;
    }
    Monitor monitor;
    wymo::Engine engine(&monitor);
    // A deck may give a stream by its components: the public component data answer for them.
    engine.UseComponentDatabank(wymo::Engine::DatabankChoice::Public);
    wymo::ScalarMap inputs;
    wymo::ArrayMap input_arrays;
    wymo::prepare_host_maps(inputs, input_arrays);

    // 1. The import: its verdict is the KEY_FINAL line.
    engine.ImportZRI(argv[1], &inputs, &input_arrays);
    std::printf("import: %s\n", monitor.verdict.c_str());
    if (!is(monitor.verdict, wymo::FINAL_SUCCESS)) {
        monitor.list();
        return 1;
    }

    // 2. The check: true only says that it ran to its end; fatal errors in the input send a
    // KEY_INPUT_FAILED line and error messages.
    monitor.clear();
    engine.TransferData(&inputs, &input_arrays);
    const bool ran = engine.CheckData(&inputs, &input_arrays);
    std::printf("check: %s\n", !ran ? "did not run to its end" : monitor.input_failed ? "fatal errors in the input"
                                                                                         : "input accepted");
    monitor.list();
    if (!ran || monitor.input_failed || monitor.errors > 0) return 1;

    // 3. The calculation: its verdict is the KEY_FINAL line.
    monitor.clear();
    engine.TransferData(&inputs, &input_arrays);
    engine.Execute();
    std::printf("calculation: %s\n", monitor.verdict.c_str());
    monitor.list();
    if (!is(monitor.verdict, wymo::FINAL_SUCCESS) && !is(monitor.verdict, wymo::FINAL_CONVERGENCE)) return 1;

    // 4. The results, into maps that hold every result name: the engine writes only names it finds.
    wymo::ScalarMap results;
    wymo::ArrayMap result_arrays;
    wymo::prepare_result_maps(results, result_arrays);
    engine.TransferResults(&results, &result_arrays);
    for (std::string_view name : {"HtLdTotalTS", "TempOutTS", "PresDropCalcTS", "BrakePowerSummer"}) {
        const std::optional<double> value = result(results, name);
        if (value) std::printf("%-18s %.6g\n", std::string(name).c_str(), *value);
        else std::printf("%-18s no value\n", std::string(name).c_str());
    }
    return 0;
}
