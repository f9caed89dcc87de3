// One engine reused for a second case: the host hears, collects and reads for case B what a new
// engine gives for B alone (messages, final lines, results, the import's and the calculation's
// run files), on both input roads.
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

#include "core/core.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_u.h"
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
using test::run_case;
using test::with_line;

// Only the run's closing lines: a reused engine's progress lines are not what a host compares.
struct LoggingMonitor : test::LoggingMonitor {
    LoggingMonitor() { closing_lines_only = true; }
};

std::string first_difference(const std::string& reused, const std::string& alone) {
    return test::first_difference(reused, alone, "reused", "new   ");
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

// The SI example with several lines replaced (each must be there).
std::string edited(std::string deck, std::initializer_list<std::pair<const char*, const char*>> edits) {
    for (const auto& [line, replacement] : edits) deck = with_line(deck, line, replacement);
    return deck;
}

// One engine runs a series of cases of every kind, each after one of another kind, and after each
// the host sees exactly what a new engine shows for that case alone. The order puts each case
// after one that writes what it does not: fans before a fanless unit, humid air before dry, a
// condensing stream before a liquid one, a databank gas before deck property lines, a design
// search before ratings, a failed check and a failed search between good cases.
TEST(EngineReuse, EveryCaseOfASeriesGivesWhatANewEngineGivesForIt) {
    const std::string si = example_text("forced_draught_water_cooler_si.wyi");
    // Induced draught (102.4 = 3) through humid air (60 % relative humidity).
    const std::string induced_humid =
        edited(si, {{"102 1 1 2 1 0", "102 1 1 2 3 0"}, {"250 1", "250 4"}, {"251 30 0", "251 30 0 2 60"}});
    // Natural draught with the fans of the fan line (102.4 = 2).
    const std::string natural_with_fans = edited(si, {{"102 1 1 2 1 0", "102 1 1 2 2 0"}});
    // A fanless natural-draught unit: no fans, a vertical air flow driven by a 7 m chimney, the
    // tube outlet left to the calculation, a fifth of the air at 20 C.
    const std::string fanless = edited(si, {{"START WYMO6 B SIMU", "START WYMO6 B SIM2"},
                                            {"020 1 10 1 2", "020 1 10 0 2"},
                                            {"102 1 1 2 1 0", "102 1 1 * 2 0"},
                                            {"105 2 4 2 90 0 1", "105 2 4 2 0 0 1"},
                                            {"162 95 65 2438.4 300", "161 * * * 7000"},
                                            {"204 70 50 5 0.5", "204 90 * 5 0.5"},
                                            {"202 2 180000", "202 2 36000"},
                                            {"204 30 * 1.01325", "204 20 * 1.01325"},
                                            {"251 30 0", "251 20 0"}});
    // One main iteration: the check refuses it.
    const std::string refused = edited(si, {{"021 50 5 0.1 0.01", "021 1 5 0.1 0.01"}});
    // The design example whose tube side cannot pass its flow: the search fails (5017).
    std::string failed_search = with_line(example_text("forced_draught_water_cooler_design_si.wyi"),
                                          "202 1 25000 0 0", "202 1 20000000 0 0");
    failed_search = edited(failed_search, {{"204 70 50 5 0.5", "204 70 50 0.0011 0.001"},
                                           {"270 200 0.5", "270 200 0.001"}});
    const std::string condenser = example_text("steam_condenser_si.wyi");
    const std::string gas = example_text("natural_gas_cooler_si.wyi");

    struct Case {
        const char* what;
        const std::string& deck;
        std::string_view verdict;  // what a new engine's calculation says of it
    };
    const Case series[] = {
        {"a failed design search", failed_search, "message 5017 "},
        {"forced draught, dry air", si, FINAL_SUCCESS},
        {"induced draught, humid air", induced_humid, FINAL_SUCCESS},
        {"a fanless unit", fanless, FINAL_SUCCESS},
        {"natural draught with fans", natural_with_fans, FINAL_SUCCESS},
        {"a refused check", refused, "message 8002 "},
        {"a condenser", condenser, FINAL_SUCCESS},
        {"a gas from the component databank", gas, FINAL_SUCCESS},
        {"forced draught, dry air, again", si, FINAL_SUCCESS},
    };
    for (const bool deck_road : {false, true}) {
        LoggingMonitor m;
        Engine reused(&m);
        start_engine(reused, deck_road);
        std::map<const std::string*, std::string> alone;
        for (const Case& k : series) {
            SCOPED_TRACE(std::string(k.what) + (deck_road ? ", deck road" : ", exchange road"));
            if (!alone.contains(&k.deck)) {
                LoggingMonitor fresh_monitor;
                Engine fresh(&fresh_monitor);
                start_engine(fresh, deck_road);
                const std::string& seen_alone = alone[&k.deck] = run_case(fresh, fresh_monitor, k.deck, deck_road);
                const std::size_t calculation = seen_alone.find("calculation\n");
                ASSERT_NE(calculation, std::string::npos);
                EXPECT_NE(seen_alone.find(k.verdict, calculation), std::string::npos) << "a new engine: " << k.verdict;
            }
            const std::string seen = run_case(reused, m, k.deck, deck_road);
            EXPECT_EQ(first_difference(seen, alone[&k.deck]), "");
        }
    }
}

// A case run again on one engine takes the path it took the first time, step for step, not only
// to the same answer. The combined level starts from the tube-side outlet the case gives and holds
// the first sweeps' enthalpies within it, then writes its result over it: a case that began from
// the last one's outlet would take another path to an answer that may agree in every printed
// digit (the water cooler rated again on a core whose case was not set up again takes 17 forward
// sweeps and 744 step evaluations in place of 15 and 656).
TEST(EngineReuse, ACaseRunAgainTakesTheSamePath) {
    const std::string rating = example_text("forced_draught_water_cooler_si.wyi");
    for (const bool deck_road : {false, true}) {
        SCOPED_TRACE(deck_road ? "deck road" : "exchange road");
        LoggingMonitor m;
        Engine e(&m);
        start_engine(e, deck_road);
        struct Path {
            int64_t evaluations = 0, forward_sweeps = 0, backward_sweeps = 0;
            double outlet = 0;  // K
        };
        Path paths[2];
        for (Path& p : paths) {
            run_case(e, m, rating, deck_road);
            // The counts of the case: a reused core begins each case afresh.
            const Core& c = e.core();
            p = {c.STEP_BALANCE_STATE.node_evaluations, c.STEP_BALANCE_STATE.forward_iteration.IIT,
                 c.STEP_BALANCE_STATE.backward_iteration.IIT, c.UTSOUT.TTTSOU};
        }
        ASSERT_GT(paths[0].evaluations, 0) << "the case was rated";
        EXPECT_EQ(paths[1].evaluations, paths[0].evaluations);
        EXPECT_EQ(paths[1].forward_sweeps, paths[0].forward_sweeps);
        EXPECT_EQ(paths[1].backward_sweeps, paths[0].backward_sweeps);
        EXPECT_EQ(paths[1].outlet, paths[0].outlet);
    }
}

// A stop belongs to its case. A stop that comes after the import (or the transfer) stops that
// case's calculation; a stop that comes while a check runs is reported by the check (false and
// the stopped final line) and stops the case's calculation; and the cases after a stopped one
// give what a new engine gives for them, on both roads. (The stop word used to outlive its
// case: the next import said "execution interrupted by user", the deck road's next calculation
// was stopped, and a stop during a check was cleared by the next transfer and lost.)
TEST(EngineReuse, ACaseAfterAStoppedOneGivesWhatANewEngineGives) {
    const std::string si = example_text("forced_draught_water_cooler_si.wyi");
    const std::string condenser = example_text("steam_condenser_si.wyi");
    enum class StopAt { after_import, after_transfer, during_check };
    for (const bool deck_road : {false, true}) {
        std::map<const std::string*, std::string> alone;
        for (const std::string* deck : {&si, &condenser}) {
            LoggingMonitor fresh_monitor;
            Engine fresh(&fresh_monitor);
            start_engine(fresh, deck_road);
            alone[deck] = run_case(fresh, fresh_monitor, *deck, deck_road);
        }
        for (const StopAt at : {StopAt::after_import, StopAt::after_transfer, StopAt::during_check}) {
            if (deck_road && at != StopAt::after_import) continue;  // the deck road has no transfer
            SCOPED_TRACE(std::string(deck_road ? "deck road" : "exchange road") + ", stop " +
                         (at == StopAt::after_import ? "after the import" : at == StopAt::after_transfer ? "after the transfer" : "during the check"));
            LoggingMonitor m;
            Engine reused(&m);
            start_engine(reused, deck_road);
            TempFolder dir;
            ScalarMap S;
            ArrayMap A;
            test::import_case(reused, dir, si, S, A);
            if (at == StopAt::after_import) reused.Stop(0);
            if (!deck_road) reused.TransferData(&S, &A);
            if (at == StopAt::after_transfer) reused.Stop(0);
            if (at == StopAt::during_check) {
                // The check reads no stop word while it runs: a stop set just before it is one
                // that came during it.
                reused.Stop(0);
                m.log.str("");
                EXPECT_FALSE(reused.CheckData(&S, &A));
                EXPECT_NE(m.log.str().find(std::string(KEY_FINAL) + " " + std::string(FINAL_STOPPED)), std::string::npos)
                    << m.log.str();
            }
            m.log.str("");
            reused.Execute();
            EXPECT_NE(m.log.str().find(FINAL_STOPPED), std::string::npos) << "the case's own stop is honoured\n" << m.log.str();
            for (const std::string* deck : {&si, &condenser, &si}) {
                const std::string seen = run_case(reused, m, *deck, deck_road);
                EXPECT_EQ(seen.find("interrupted"), std::string::npos);
                EXPECT_EQ(first_difference(seen, alone[deck]), "");
            }
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
