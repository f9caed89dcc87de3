// An execution run of the example water cooler from its deck: the final status line of each way a
// run can end, the candidate table of a simulation and of a design run, the x-side flow from a
// required face velocity, a zero series count, the swept design search with its rerun, and the
// failed design-search candidate.
#include "core/driver/run_engine.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "temp_folder.h"
#include "run/run_test_files.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Edits = std::vector<std::pair<std::string, std::string>>;

// The SI water cooler deck with each text replaced once.
std::string cooler_deck(const Edits& edits = {}) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi");
    std::string deck(std::istreambuf_iterator<char>(in), {});
    for (const auto& [from, to] : edits) {
        const std::size_t at = deck.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) deck.replace(at, from.size(), to);
    }
    return deck;
}

// The search leaves the flow distribution to itself (020 field 3 = 0); DESS is the design search,
// DESI the series of design searches over the air outlet temperature.
const Edits DESIGN_SEARCH = {{"START WYMO6 B SIMU", "START WYMO6 B DESS"}, {"\n020 1 10 1 2\n", "\n020 1 10 0 2\n"}};
const Edits SWEPT_SEARCH = {{"START WYMO6 B SIMU", "START WYMO6 B DESI"}, {"\n020 1 10 1 2\n", "\n020 1 4 0 0\n"}};

// Process record 285 (host input, no deck line): fields 2 and 3 the lowest and highest air outlet
// temperature of the series, field 4 its number of steps; options record 30 field 3 the criterion
// of the best step (3: the smallest actual area, since this installation has no price data).
void set_series(Core& c, double low, double high, double steps) {
    c.EXCHANGE_BLOCK.EXCH_PROCESS(2, 55) = low;
    c.EXCHANGE_BLOCK.EXCH_PROCESS(3, 55) = high;
    c.EXCHANGE_BLOCK.EXCH_PROCESS(4, 55) = steps;
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(3, 10) = 3;
}

// A tube-side inlet temperature of 5000 K (record 204 field 1), above every limit of the input
// check, in every calculation mode.
void spoil_input(Core& c) { c.EXCHANGE_BLOCK.EXCH_PROCESS(1, 6) = 5000.0; }

// One engine with its run folder and what the host hears: the monitor lines and the numbers of
// the messages sent.
struct RunSession {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    TempFolder dir;
    std::string root = folder_text(dir);
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<int64_t> sent;
    std::function<void(std::string_view key, std::string_view line)> on_line;  // runs after each line is kept
    int64_t output_level = 0, out_1 = 0, out_2 = 0;

    RunSession() {
        c.platform.monitor_line = [this](std::string_view k, std::string_view l) {
            lines.emplace_back(k, l);
            if (on_line) on_line(k, l);
        };
        c.platform.monitor_coded_message = [this](int64_t n, int64_t, std::string_view) { sent.push_back(n); };
        c.platform.clock = [] { return LocalTime{2024, 3, 5, 14, 7, 12}; };
        c.platform.report_failed_open = [](std::string_view) {};  // no material price files here
    }

    void run(int64_t kind, const std::string& deck) {
        RunContext context{};
        context(1) = kind;
        context(4) = -1;
        RUN_ENGINE(c, output_level, context, deck, "/opt/wymo/bin", root, root, root + "SBANKI.TMP",
                   root + "CBANKI.TMP", root, 3, out_1, out_2);
    }
    // The deck into the exchange block, as the host's import does; then a change may follow.
    void import(const std::string& deck) {
        run(RUN_KIND_IMPORT, put_file(root + "CASE.WYI", deck));
        lines.clear();
        sent.clear();
    }
    void execute() { run(RUN_KIND_CALCULATE, root + "FNAME.WYI"); }

    std::vector<std::string> keyed(std::string_view key) const {
        std::vector<std::string> out;
        for (const auto& [k, l] : lines)
            if (k == key) out.push_back(l);
        return out;
    }
    // The candidate lines: "WY4" lines that begin with a candidate number.
    int64_t candidate_lines() const {
        int64_t n = 0;
        for (const std::string& l : keyed("WY4"))
            if (l.size() > 3 && l[2] >= '0' && l[2] <= '9') ++n;
        return n;
    }
    bool was_sent(int64_t number) const { return std::find(sent.begin(), sent.end(), number) != sent.end(); }
};

class ExecuteRunTest : public ::testing::Test, public RunSession {};

// Each way an execution ends, in the order the final line tests them: a fatal error, then a stop
// by the host, then convergence problems. No deck makes the calculation leave JCNVGQ at 2 (the
// main iterations have a lower limit of 5, and a march that reaches its limit counts 3503 or 3508
// but leaves the word alone: only an option solver that runs out of trials leaves it), so that
// row sets it when the candidate line goes out, after the calculation and before the output.
TEST(ExecuteRun, FinalLineOfEachWayARunEnds) {
    struct Row {
        const Edits* deck;
        bool stopped, fatal_input, convergence_problems;
        std::string_view final_line;
        const char* why;
    };
    const Edits rating;
    const Row rows[] = {
        {&rating, false, false, false, FINAL_SUCCESS, "the rating as it stands"},
        {&rating, false, true, false, FINAL_FATAL, "a fatal input error stops before the calculation"},
        {&rating, false, false, true, FINAL_CONVERGENCE, "the case left with convergence problems"},
        {&DESIGN_SEARCH, true, false, false, FINAL_STOPPED, "a search stopped before its first candidate"},
        {&DESIGN_SEARCH, true, true, false, FINAL_FATAL, "a fatal error wins over the stop"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        RunSession t;
        Core& c = t.c;
        t.import(cooler_deck(*r.deck));
        if (r.fatal_input) spoil_input(c);
        c.STOP_FLAGS.words[0] = r.stopped ? 1 : 0;
        if (r.convergence_problems)
            t.on_line = [&c](std::string_view key, std::string_view) {
                if (key == "WY4") c.QCNTRL.JCNVGQ = 2;
            };
        t.execute();

        EXPECT_EQ(t.keyed(KEY_FINAL), std::vector<std::string>{std::string(r.final_line)});
        EXPECT_EQ(t.lines.back().first, KEY_FINAL);
        EXPECT_EQ(t.keyed(KEY_INPUT_FAILED).size(), r.fatal_input ? 1u : 0u);
        EXPECT_EQ(c.MESSAGE_STORE.host_sends, 1) << "the messages reach the host once, in every ending";
        if (r.fatal_input) {
            EXPECT_TRUE(t.was_sent(8002)) << "the refused item";
            EXPECT_EQ(t.candidate_lines(), 0) << "the calculation never starts";
        }
        if (r.stopped && !r.fatal_input) {
            // The output phase writes the reports of a case that no candidate reached.
            EXPECT_EQ(t.candidate_lines(), 0);
            EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.candidate_counter, 1);
            EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.tube_length(1), MISSING_VALUE);
            EXPECT_GT(file_bytes(t.root + "FNAME.WYL").size(), 0u) << "the line-printer report";
        }
        if (!r.stopped && !r.fatal_input) {
            EXPECT_EQ(t.candidate_lines(), 1) << "the case as candidate 1";
        }
    }
}

// A simulation (mode 9) records its case as candidate 1 with its unit results; a design run
// (mode 10) records nothing and runs no unit results, whether its design equations succeed or not
// (on this cooler they stop with 4023, an x-side temperature out of range). No deck reaches mode
// 10 (its keyword DESI becomes the series of design searches), so the mode is set after the input
// phase, which a check run performs, and the case is executed on those blocks.
TEST_F(ExecuteRunTest, ADesignRunRecordsNoCandidateAndASimulationRecordsItsCase) {
    for (const int64_t mode : {int64_t{9}, int64_t{10}}) {
        SCOPED_TRACE(mode);
        import(cooler_deck());
        run(RUN_KIND_CHECK, root + "FNAME.WYI");
        ASSERT_EQ(c.QCNTRL.JOPTNQ, 9);
        ASSERT_EQ(c.DESIGN_CANDIDATE_TABLE.tube_length(1), MISSING_VALUE) << "reset by the input preparation";
        c.QCNTRL.JOPTNQ = mode;
        c.WEIGHT.GWTUFW = -1.0;  // the tube and fin weight, written by the unit results only
        lines.clear();
        int64_t status = 2;
        const bool output_follows = EXECUTE_CASE(c, status, c.deck_arrays.DTGM);
        const DESIGN_CANDIDATE_TABLE& d = c.DESIGN_CANDIDATE_TABLE;
        if (mode == 9) {
            EXPECT_TRUE(output_follows);
            EXPECT_EQ(status, 2);
            EXPECT_EQ(d.candidate_counter, 2);
            EXPECT_EQ(d.tube_length(1), 6.2218) << "the total tube length, 6221.8 mm on line 109";
            EXPECT_EQ(d.tubes_per_bundle(1), 160);
            EXPECT_EQ(candidate_lines(), 1);
            EXPECT_EQ(keyed("WY4").size(), 5u) << "four heading lines and the candidate";
            EXPECT_GT(c.WEIGHT.GWTUFW, 0.0);
        } else {
            EXPECT_EQ(d.candidate_counter, 1);
            EXPECT_EQ(d.tube_length(1), MISSING_VALUE);
            EXPECT_TRUE(keyed("WY4").empty());
            EXPECT_EQ(c.WEIGHT.GWTUFW, -1.0) << "no unit results";
        }
    }
}

// The x-side flow from a required face velocity (line 265 field 1 of the x-side block; the host
// calls the item 269) when the deck gives no x-side flow: by hand, 3.0 m/s x 1.165 kg/m3 (dry air
// at 30 C and 1.01325 bar) x 0.0635 m transverse pitch x 0.6096 m (6096 mm / 10 steps) x 40.5
// (40 tubes a row, + 0.5 for the staggered layout) x 10 steps x 1 bay x 1 bundle = 54.79 kg/s.
// The density's last digit is worth 0.1 %.
TEST_F(ExecuteRunTest, TheFaceVelocityGivesTheXSideFlow) {
    import(cooler_deck({{"\n202 2 180000\n", "\n202 2\n"}, {"\n250 1\n", "\n250 1\n265 3\n"}}));
    execute();
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_SUCCESS)});
    EXPECT_EQ(c.QPBUND.VUXSRQ, 3.0);
    EXPECT_NEAR(c.QGTUBE.ZDTUSQ, 0.6096, 1e-9);
    EXPECT_EQ(c.QGBUND.NTURMQ, 40);
    EXPECT_NEAR(c.UPUNIT.GFARUU / 54.79, 1.0, 0.001);
    EXPECT_EQ(candidate_lines(), 1);
}

// A series of no steps (an allowed value of record 285 field 4) cannot be set up: message 5509,
// the input line, no candidate, the fatal final line.
TEST_F(ExecuteRunTest, ASeriesOfNoStepsStopsTheRun) {
    import(cooler_deck(SWEPT_SEARCH));
    set_series(c, 310.0, 330.0, 0.0);
    execute();
    EXPECT_TRUE(was_sent(MSG_CASE_COUNT_ZERO));
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) {
        if (c.MESSAGE_STORE.number(i) == MSG_CASE_COUNT_ZERO) {
            EXPECT_EQ(c.MESSAGE_STORE.entry_type(i), 3) << "an error";
        }
    }
    EXPECT_EQ(keyed(KEY_INPUT_FAILED), std::vector<std::string>{std::string(TEXT_INPUT_FAILED)});
    EXPECT_EQ(keyed("WY4"), std::vector<std::string>{});
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_FATAL)});
    EXPECT_EQ(c.MESSAGE_STORE.host_sends, 1);
}

// The step lines of a swept search: flow and outlet temperature as CHOOSE_BEST_SERIES_STEP writes
// them (" Outside Flowrate =", F10.3, " kg/s    Outlet Temperature =", F8.3, " K").
struct StepLine {
    double flow, temperature;
};
std::vector<StepLine> step_lines(const std::vector<std::string>& wy4) {
    std::vector<StepLine> out;
    for (const std::string& l : wy4) {
        if (l.rfind(" Outside Flowrate =", 0) != 0) continue;
        out.push_back({std::stod(l.substr(19, 10)), std::stod(l.substr(58, 8))});
        EXPECT_EQ(l.substr(29, 29), " kg/s    Outlet Temperature =") << l;
    }
    return out;
}

// Three steps between 310 and 330 K search at 330, 320 and 310 K, then rerun (mode 12) at the
// best step, here the one whose last candidate has the smallest area. The air takes the deck's
// duty, 25000 kg/h x (293.0 - 209.3) kJ/kg = 581,250 W, at 1.007 kJ/(kg K) (dry air near 35 C,
// ideal-gas tables) from 30 C: 21.50, 34.26 and 84.27 kg/s; the mean specific heat over each
// rise differs from 1.007 by less than 0.3 %.
TEST_F(ExecuteRunTest, ASweptSearchSearchesEachStepThenRerunsAtTheBest) {
    import(cooler_deck(SWEPT_SEARCH));
    set_series(c, 310.0, 330.0, 3.0);
    std::vector<int64_t> last_of_step;  // the last accepted candidate when each step ends
    on_line = [&](std::string_view key, std::string_view line) {
        if (key == "WY4" && line.rfind(" Outside Flowrate =", 0) == 0 && last_of_step.size() < 3)
            last_of_step.push_back(c.DESIGN_CANDIDATE_TABLE.last_accepted_candidate);
    };
    execute();
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_SUCCESS)});
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 12) << "the rerun is a design search";

    const std::vector<std::string> wy4 = keyed("WY4");
    const std::vector<StepLine> steps = step_lines(wy4);
    ASSERT_EQ(steps.size(), 4u) << "three steps and the optimum";
    const double T[3] = {330.0, 320.0, 310.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(T[i]);
        // The last candidate's own outlet, which its calculation leaves within 0.05 K of the step.
        EXPECT_NEAR(steps[i].temperature, T[i], 0.05);
        EXPECT_NEAR(steps[i].flow / (581250.0 / (1007.0 * (T[i] - 303.15))), 1.0, 0.003);
    }
    const auto optimum = std::find(wy4.begin(), wy4.end(), std::string(" Optimum conditions are: ") + std::string(55, ' '));
    ASSERT_NE(optimum, wy4.end());
    ASSERT_EQ(last_of_step.size(), 3u);
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (c.DESIGN_CANDIDATE_TABLE.actual_area(last_of_step[i]) <
            c.DESIGN_CANDIDATE_TABLE.actual_area(last_of_step[best]))
            best = i;
    EXPECT_NEAR(steps[3].flow, steps[best].flow, 0.0005) << "the best step's flow restored";
    EXPECT_NEAR(steps[3].temperature, T[best], 1e-9) << "at the step's own temperature";
    EXPECT_GT(c.DESIGN_CANDIDATE_TABLE.candidate_counter - 1, last_of_step[2]) << "the rerun adds candidates";
}

// A series of one step never uses its step width: the search at the upper temperature, then the
// rerun at once.
TEST_F(ExecuteRunTest, ASweptSearchOfOneStepGoesStraightToTheRerun) {
    import(cooler_deck(SWEPT_SEARCH));
    set_series(c, 310.0, 330.0, 1.0);
    execute();
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_SUCCESS)});
    const std::vector<std::string> wy4 = keyed("WY4");
    const std::vector<StepLine> steps = step_lines(wy4);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0].temperature, 330.0, 0.05);
    EXPECT_NEAR(steps[1].temperature, 330.0, 1e-9);
    EXPECT_NE(std::find(wy4.begin(), wy4.end(), std::string(" Optimum conditions are: ") + std::string(55, ' ')),
              wy4.end());
}

// Chosen by price (criterion 1) without price data, no step has a candidate to compare: the
// series says so and ends without the final search, its candidates kept.
TEST_F(ExecuteRunTest, ASweptSearchByPriceWithoutPricesEndsWithoutTheRerun) {
    import(cooler_deck(SWEPT_SEARCH));
    set_series(c, 310.0, 330.0, 1.0);
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(3, 10) = 1;
    execute();
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_SUCCESS)});
    const std::vector<std::string> wy4 = keyed("WY4");
    EXPECT_EQ(step_lines(wy4).size(), 1u) << "the step and no optimum";
    const std::string no_step = " No step of the series gave a candidate to compare: no final design search";
    EXPECT_NE(std::find(wy4.begin(), wy4.end(), no_step + std::string(80 - no_step.size(), ' ')), wy4.end());
    EXPECT_GE(candidate_lines(), 1);
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 13) << "no rerun";
}

// A series of searches whose steps end without a design fails as a single search does, instead
// of ending as a success on what its last step left (no step gives a candidate to rerun): with
// 100,000 times the tube-side flow no step's start point fits the bays allowed (3539), so no
// proposal reaches a calculation and the blocks hold the marker; with 1000 times the flow the
// proposals calculated run out of tube-side pressure (3507 stops each) and none is accepted (5017).
TEST_F(ExecuteRunTest, ASweptSearchWithoutADesignFails) {
    struct Row {
        const char* what;
        std::pair<std::string, std::string> edit;
        bool rejected;
    };
    for (const Row& r : {Row{"no calculation", {"\n202 1 25000 0 0\n", "\n202 1 2500000000 0 0\n"}, false},
                         Row{"every proposal rejected", {"\n202 1 25000 0 0\n", "\n202 1 25000000 0 0\n"}, true}}) {
        SCOPED_TRACE(r.what);
        RunSession t;
        Edits edits = SWEPT_SEARCH;
        edits.push_back(r.edit);
        t.import(cooler_deck(edits));
        set_series(t.c, 310.0, 330.0, 2.0);
        t.c.MESSAGE_TABLES.action_words(message_slot(3507, 1)) = 1;
        t.execute();
        EXPECT_EQ(t.candidate_lines(), 0) << "no candidate accepted";
        EXPECT_EQ(t.c.QCNTRL.JOPTNQ, 13) << "no rerun";
        EXPECT_EQ(t.was_sent(MSG_DESIGN_SEARCH_ENDED_ON_REJECTED), r.rejected);
        EXPECT_EQ(t.keyed(KEY_CALCULATION_FAILED).size(), 1u);
        EXPECT_EQ(t.keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_FATAL)});
    }
}

// What the run asks of a failed design-search candidate: was 3507 raised for it? Stored entries
// count from the candidate start on; a counted number counts until it is flushed.
TEST_F(CoreTest, AMessageOfTheCandidateIsOneStoredSinceItsStartOrCounted) {
    RECORD_MESSAGE(c, 3507, 0, 2);  // the previous candidate's
    c.MESSAGE_STORE.candidate_start = c.MESSAGE_STORE.count + 1;
    EXPECT_FALSE(message_raised_for_candidate(c, 3507)) << "before the candidate start";
    RECORD_MESSAGE(c, 3528, 0, 1);
    EXPECT_TRUE(message_raised_for_candidate(c, 3528));
    EXPECT_FALSE(message_raised_for_candidate(c, 3507));
    COUNT_MESSAGE(c, 3507);
    EXPECT_TRUE(message_raised_for_candidate(c, 3507)) << "counted, not yet flushed";
    COUNT_MESSAGE(c, COUNT_RESET_CASE);
    EXPECT_FALSE(message_raised_for_candidate(c, 3507)) << "the count reset of the next candidate";
    drop_candidate_entries(c);
    EXPECT_FALSE(message_raised_for_candidate(c, 3528)) << "dropped before the next candidate";
}

// A design search of water entering at 0.5 bar with 0.2 bar allowed: the first proposals lose more
// than the inlet pressure, and their marches reset the pressure and raise 3507, counted by its
// action word. Given action word 1 (the blocks' message table), 3507 stops each such candidate:
// the candidate fails with 3507 recorded, and the search goes on with its next proposal instead
// of ending the run. Here every proposal fails so, and the search ends on one it did not accept:
// the run fails with 5017 instead of reporting that proposal's cut-short results (it used to end
// as a success).
TEST_F(ExecuteRunTest, AFailedSearchCandidateThatRanOutOfTubePressureLeadsToTheNextProposal) {
    Edits low_pressure = DESIGN_SEARCH;
    low_pressure.push_back({"\n204 70 50 5 0.5\n", "\n204 70 50 0.5 0.2\n"});
    import(cooler_deck(low_pressure));
    c.MESSAGE_TABLES.action_words(message_slot(3507, 1)) = 1;
    execute();
    EXPECT_TRUE(was_sent(3507)) << "a candidate failed on it";
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) {
        if (c.MESSAGE_STORE.number(i) == 3507) {
            EXPECT_EQ(c.MESSAGE_STORE.entry_type(i), 3) << "recorded as an error";
        }
    }
    EXPECT_GT(c.DESIGN_CANDIDATE_TABLE.proposal_step - 1, 1) << "a proposal followed a failed candidate";
    EXPECT_EQ(candidate_lines(), 0) << "none accepted";
    EXPECT_TRUE(was_sent(MSG_DESIGN_SEARCH_ENDED_ON_REJECTED));
    EXPECT_EQ(keyed(KEY_CALCULATION_FAILED).size(), 1u) << "the search's end failed the run, no candidate did";
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_FATAL)});
}

// A design-search candidate whose calculation fails for another reason than the tube-side
// pressure ends the run: here the x-side flow is taken away once candidate 1 is recorded, so
// candidate 2's checking calculation refuses it (3528). No further proposal, no output phase.
TEST_F(ExecuteRunTest, AFailedSearchCandidateWithoutTubePressureLossEndsTheRun) {
    import(cooler_deck(DESIGN_SEARCH));
    bool taken = false;
    int64_t proposals = 0;  // made when candidate 1 is recorded
    on_line = [&](std::string_view key, std::string_view line) {
        if (key == "WY4" && !taken && line.rfind("  1 ", 0) == 0) {
            c.UPUNIT.GFARUU = 0.0;
            proposals = c.DESIGN_CANDIDATE_TABLE.proposal_step - 1;
            taken = true;
        }
    };
    execute();
    ASSERT_TRUE(taken);
    EXPECT_EQ(candidate_lines(), 1);
    EXPECT_TRUE(was_sent(3528));
    EXPECT_FALSE(was_sent(3507));
    EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.proposal_step - 1, proposals + 1) << "the failed one's proposal, no other";
    EXPECT_EQ(keyed(KEY_CALCULATION_FAILED), std::vector<std::string>{std::string(TEXT_CALCULATION_FAILED)});
    EXPECT_EQ(keyed(KEY_FINAL), std::vector<std::string>{std::string(FINAL_FATAL)});
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
