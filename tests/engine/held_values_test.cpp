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
#include <sstream>
#include <string>
#include <vector>

#include "core/base/held.h"
#include "core/core.h"
#include "engine/host_case_runs.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::example_text;
using test::LoggingMonitor;
using test::run_case;
using test::with_line;

std::string first_difference(const std::string& held, const std::string& afresh) {
    return test::first_difference(held, afresh, "held  ", "afresh");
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
    for (const Case& k : cases) {
        seen.push_back(run_case(e, m, k.deck, deck_road));
        // The switch is the engine's: no case start turns it back on.
        EXPECT_EQ(e.core().HELD_VALUE_CONTROL.on, held) << k.what;
    }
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
