// libFuzzer target of a whole run, by the road `wymo run` takes through the engine: each input is
// written as a deck into the engine's private run folder, imported into fresh host maps, checked
// and calculated (Execute checks the input on the way), and its results asked for in fresh result
// maps and written as the results file's text.
//
// Failures besides what the sanitizers find: a run that ends as `wymo run` would end with status 0
// (no fatal error, not stopped) with a NaN or an infinity among its results, or without its
// results (no duty); an import or a run whose verdict and messages disagree (no final line, a
// fatal end without an error message of its own, a successful one after an error message); and a
// run that takes too long (libFuzzer's -timeout).
//
// So that one input cannot run for long, a deck that asks for more calculation steps a tube or
// more main iterations than the limits below is imported and checked but not calculated, and a
// design search is stopped after a few candidates (the engine's stop word, as a host sets it).
// Each input gets its own engine: an earlier deck must not steer the next, so that a finding
// replays from its own input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "core/core.h"
#include "core/driver/run_engine.h"
#include "core/run/platform.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr double MOST_STEPS_PER_TUBE = 20;
constexpr double MOST_MAIN_ITERATIONS = 60;
constexpr int MOST_CANDIDATES = 8;
constexpr std::string_view KEY_CANDIDATE = "WY4";

class FuzzMonitor : public HostMonitor {
public:
    Engine* engine = nullptr;
    std::string final_line;
    bool input_failed = false;
    int candidates = 0;

    void WinMon(std::string_view key, std::string_view line) override {
        if (key == KEY_FINAL) final_line = line;
        if (key == KEY_INPUT_FAILED) input_failed = true;
        if (key == KEY_CANDIDATE && ++candidates >= MOST_CANDIDATES && engine != nullptr) engine->Stop(0);
    }
    void QTVWinMsg(int32_t, int32_t type, std::string_view) override {
        if (type == 1 || type == 3) ++errors;  // the entry types the host lists as errors
    }
    int errors = 0;

    // The run ended as `wymo run` ends with status 0.
    bool succeeded() const { return !input_failed && final_line != FINAL_FATAL && final_line != FINAL_STOPPED; }
};

// A value read from the imported maps; 0 when it has none.
double imported(ScalarMap& scalars, std::string_view name) {
    double v = 0;
    if (const ScalarLink* link = scalars[name]; link != nullptr && !link->isEmpty()) link->get_szValuePureSI(v);
    return v;
}

// A results text holds a value that is not a number or not finite.
bool holds_non_finite(const std::string& text) {
    for (std::string_view bad : {" nan", " inf", " -inf", " -nan"})
        for (std::size_t at = text.find(bad); at != std::string::npos; at = text.find(bad, at + 1)) {
            const std::size_t end = at + bad.size();
            if (end == text.size() || text[end] == ' ' || text[end] == '\n') return true;
        }
    return false;
}

void run_one(const uint8_t* data, size_t size) {
    FuzzMonitor monitor;
    Engine engine(&monitor);
    monitor.engine = &engine;
    engine.UseComponentDatabank(Engine::DatabankChoice::Public);
    const std::string folder = work_folder(engine.core().platform);
    if (folder.empty()) {
        std::fputs("deck_run_fuzz: no private run folder\n", stderr);
        std::abort();
    }
    const std::string deck = folder + "deck.wyi";
    {
        std::ofstream out(deck, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ScalarMap scalars;
    ArrayMap arrays;
    prepare_host_maps(scalars, arrays);
    engine.ImportZRI(deck.c_str(), &scalars, &arrays);
    if (monitor.input_failed || monitor.final_line == FINAL_FATAL) {
        if (monitor.errors > 0) return;
        std::fprintf(stderr, "deck_run_fuzz: the import failed without an error message (%s)\n",
                     monitor.final_line.c_str());
        std::abort();
    }
    if (imported(scalars, "CalcStepsPerTube") > MOST_STEPS_PER_TUBE ||
        imported(scalars, "NumMainIterations") > MOST_MAIN_ITERATIONS)
        return;

    // A fatal run lists an error of its own: one the import listed without failing does not stand
    // for it (a success after either still disagrees).
    const int import_errors = monitor.errors;
    monitor.final_line.clear();
    engine.TransferData(&scalars, &arrays);
    engine.Execute();
    ScalarMap results;
    ArrayMap result_arrays;
    prepare_result_maps(results, result_arrays);
    engine.TransferResults(&results, &result_arrays);
    const std::string text = write_case_text(results, result_arrays, true);
    const bool fatal = monitor.final_line == FINAL_FATAL || monitor.input_failed;
    const char* disagreement = monitor.final_line.empty()    ? "the run sent no final line"
                               : fatal && monitor.errors == import_errors ? "the run failed without an error message"
                               : !fatal && monitor.final_line != FINAL_STOPPED && monitor.errors > 0
                                   ? "the run ended as a success after an error message"
                                   : nullptr;
    if (disagreement != nullptr) {
        std::fprintf(stderr, "deck_run_fuzz: %s (%s)\n", disagreement, monitor.final_line.c_str());
        std::abort();
    }
    if (monitor.succeeded() && text.find("\nHtLdTotalTS ") == std::string::npos) {
        std::fprintf(stderr, "deck_run_fuzz: the run ended without a fatal error (%s) and without its duty:\n%s",
                     monitor.final_line.c_str(), text.c_str());
        std::abort();
    }
    if (monitor.succeeded() && holds_non_finite(text)) {
        std::fprintf(stderr, "deck_run_fuzz: the run ended without a fatal error (%s) with a value that is not a "
                             "finite number among its results:\n%s",
                     monitor.final_line.c_str(), text.c_str());
        std::abort();
    }
}

}  // namespace

}  // namespace wymo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wymo::run_one(data, size);
    return 0;
}
