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

// Near-critical pure streams, whose tables are laid out by sampling each component's reference
// equation: what the component databank worked out for a run's first set-up stays held for its
// second (on the deck road the streams are set up twice, the second time for the input check), and
// the engine's own held values stay through its cases. A case that differs from the one before in
// its pressure, its table's range or its component, or follows a run that ended in an input error,
// must see only its own values; so must a deck road's check whose set-up takes another pressure
// than the road's own (a table given without its pressure).
TEST(HeldValues, NearCriticalDatabankStreamsGiveTheSameBytesWithHeldValuesOff) {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/propane_condenser/propane_condenser_si.wyi");
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Propane at 0.98 of its critical pressure, condensing on air at 80.7 deg C.
    std::string near = with_line(fixture, "204 70 35 16 0.5", "204 136.7 85.7 41.66 0.5");
    near = with_line(near, "303 16 * * 0 100 1", "303 41.66 * * 75.7 146.7 1");
    near = with_line(near, "202 2 300000", "202 2 40000");
    near = with_line(near, "204 25 * 1.01325", "204 80.7 * 1.01325");
    near = with_line(near, "251 25 0", "251 80.7 0");
    std::string lower = with_line(near, "204 136.7 85.7 41.66 0.5", "204 136.7 85.7 40.9 0.5");
    lower = with_line(lower, "303 41.66 * * 75.7 146.7 1", "303 40.9 * * 75.7 146.7 1");
    // Propylene (code 27) in its place: 0.91 of its critical pressure.
    const std::string other = with_line(near, "402 1 1 2 3 17 -1.0", "402 1 1 2 3 27 -1.0");
    const std::vector<Case> cases = {
        {"propane at 0.98 Pc", near},
        {"the same again", near},
        {"at 0.96 Pc", lower},
        {"its table from 70 deg C", with_line(near, "303 41.66 * * 75.7 146.7 1", "303 41.66 * * 70 146.7 1")},
        // On the deck road the streams are set up before the input check refuses the pitch.
        {"a pitch the input check refuses", with_line(near, "109 160 6096 6247 63.5 30 54.991",
                                                      "109 160 6096 6247 63.5 30 -54.991")},
        {"a table without its pressure", with_line(near, "303 41.66 * * 75.7 146.7 1", "303 * * * 75.7 146.7 1")},
        {"propylene in its place", other},
        {"propane at 0.98 Pc once more", near},
    };
    for (const bool deck_road : {false, true}) expect_same_series(cases, deck_road);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
