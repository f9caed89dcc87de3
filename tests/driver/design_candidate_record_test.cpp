// The design-candidate table: a simulation case and design-search candidates filled by hand, the
// acceptance tests, the monitor lines in SI and British units, and the choice of the best step
// of a swept search with its rerun.
#include "core/driver/design_candidate_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class DesignCandidates : public CoreTest {
protected:
    std::vector<std::string> lines;

    // A converged case: 200 tubes in 4 rows of 12.192 m, 2 passes, 2 bays of 2 bundles with
    // 2 fans a bay of 10 kW each, 929.0304 m2 of area (required 1.1 times), 50 kPa of 100 allowed
    // on the tube side and 150 Pa of 200 on the x-side, priced at 12345.9.
    void SetUp() override {
        c.platform.monitor_line = [this](std::string_view key, std::string_view line) {
            EXPECT_EQ(key, "WY4");
            lines.emplace_back(line);
        };
        c.QGTUBE.ZDTUTQ = 12.192;
        c.QGBUND.NTUBNQ = 200;
        c.QGBUND.NTURWQ = 4;
        c.QGBUND.NTSPSQ = 2;
        c.QGUNIT.NBYUNQ = 2;
        c.QGUNIT.NBNBYQ = 2;
        c.QGUNIT.NFABYQ = 2;
        c.WHUNIT.ARTFTW = 929.0304;
        c.WHUNIT.HTFACW = 1.1;
        c.UTSINL.PSTSIU = 3e5;
        c.UTSOUT.PSTSOU = 2.5e5;
        c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0;
        c.QDESGN.PDTDMQ = 1e5;
        c.QDESGN.PDXDBQ = 200;
        auto& dp = c.WPDARX.PDARXW;
        dp.fill(10.0);
        dp(5) = -170.0;  // the fan's rise is left out; the twelve others add up to 120 Pa
        dp(9) = 40.0;    // ... so with the bundle at 40 Pa they make 150 Pa
        c.WPDARX.XSIDE_DROP_DIVISOR = 1.0;
        c.WNOISE.WWFASW = 10e3;
        c.WNOISE.WWFAWW = 9e3;
        c.UNIT_RESULT_WORDS.CSTOTW = 12345.9;
        c.UPUNIT.GFARUU = 400.0;
        c.UAROUT.TTAROU = 320.0;
        c.WNOISE.VUFACW = 3.0;
        c.QDESGN.OPERATING_PERIOD = 8000 * 3600.0;  // 8000 hours
        c.QDESGN.POWER_PRICE = 0.1;
        c.QDESGN.MAX_CANDIDATES = 500;
    }
    const DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    // Field k of a candidate line (1-based columns as the line lays them out).
    static std::string field(const std::string& line, int first, int width) { return line.substr(first - 1, width); }
};

TEST_F(DesignCandidates, ASimulationCaseIsCandidateOneWithTheHeadings) {
    c.QCNTRL.JOPTNQ = 0;
    c.WPDTSX.PRESSURE_DROP_FACTOR = 0.5;  // not tested outside the design search
    ASSERT_TRUE(RECORD_DESIGN_CANDIDATE(c));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 30), "---------per Bundle -------|-B");
    std::string units = "                    M                        M2       M2                      $      kW         $";
    units.resize(120, ' ');
    EXPECT_EQ(lines[3], units);
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 120u);
    EXPECT_EQ(t.candidate_counter, 2);
    EXPECT_EQ(t.last_accepted_candidate, 1);
    // Columns by hand.
    EXPECT_EQ(t.tube_length(1), 12.192);
    EXPECT_NEAR(t.required_area(1), 1021.93344, 1e-9);
    EXPECT_NEAR(t.area_ratio(1), 1 / 1.1, 1e-15);
    EXPECT_NEAR(t.tube_side_pressure_drop(1), 1e5, 1e-9);  // 50 kPa over the factor 0.5
    EXPECT_NEAR(t.tube_side_drop_ratio(1), 1.0, 1e-15);
    EXPECT_NEAR(t.x_side_pressure_drop(1), 150.0, 1e-12);
    EXPECT_NEAR(t.x_side_drop_ratio(1), 0.75, 1e-15);
    EXPECT_EQ(t.unit_fan_power(1), 40e3);  // the larger power, 10 kW x 2 fans x 2 bays
    EXPECT_EQ(t.unit_fan_power_copy(1), 40e3);
    EXPECT_EQ(t.price(1), 12345.9);
    EXPECT_NEAR(t.operating_cost(1), 8000 * 0.1 * 40.0, 1e-9);  // hours x price x kW
    EXPECT_EQ(t.x_side_flow(1), 400.0);
    EXPECT_EQ(t.air_outlet_temperature(1), 320.0);
    EXPECT_EQ(t.face_velocity(1), 3.0);
    EXPECT_EQ(t.fans_per_bay(1), 2);
    // The line in SI: 98 characters of fields.
    const std::string& l = lines[4];
    EXPECT_EQ(l.substr(0, 41), "  1  200   4  50  12.2   2    2    2    4");
    EXPECT_EQ(field(l, 42, 9), "     929.");
    EXPECT_EQ(field(l, 51, 9), "    1022.");
    EXPECT_EQ(field(l, 60, 12), "  0.75  1.00");
    EXPECT_EQ(field(l, 72, 10), "     12345");
    EXPECT_EQ(field(l, 82, 8), "   40.00");
    EXPECT_EQ(field(l, 90, 9), "    32000");
    EXPECT_EQ(l.substr(98), std::string(22, ' '));
}

// An A- or V-frame's x-side column is the fan's rise (170 Pa), not the 150 Pa of the other parts
// that a flat bundle's shows and the design search weighs: the table's heading must tell them
// apart (x_side_drop_is_the_fans).
TEST_F(DesignCandidates, AnAOrVFramesXSideColumnIsTheFansPart) {
    c.QCNTRL.JOPTNQ = 0;
    struct Row {
        int64_t frame;
        bool fans;
        double drop;
    };
    for (const Row& r : {Row{2, false, 150.0}, Row{FRAME_A, true, 170.0}, Row{FRAME_V, true, 170.0}}) {
        SCOPED_TRACE(r.frame);
        c.QGUNIT.JSHFAQ = r.frame;
        c.DESIGN_CANDIDATE_TABLE.candidate_counter = 1;
        EXPECT_EQ(x_side_drop_is_the_fans(c), r.fans);
        ASSERT_TRUE(RECORD_DESIGN_CANDIDATE(c));
        EXPECT_NEAR(t.x_side_pressure_drop(1), r.drop, 1e-12);
        EXPECT_NEAR(t.x_side_drop_ratio(1), r.drop / 200.0, 1e-15);
    }
}

TEST_F(DesignCandidates, BritishLinesShowFeetSquareFeetAndHorsepowerButCostTheSame) {
    c.QCNTRL.JOPTNQ = 0;
    c.QDESGN.DIMENSIONAL_STANDARD = 2;
    c.WHUNIT.HTFACW = 1.0;
    RECORD_DESIGN_CANDIDATE(c);
    EXPECT_EQ(lines[3].substr(0, 21), "                   ft");
    const std::string& l = lines[4];
    EXPECT_EQ(field(l, 17, 6), "  40.0");
    EXPECT_EQ(field(l, 42, 9), "   10000.");
    EXPECT_EQ(field(l, 72, 10), "     12345");
    EXPECT_EQ(field(l, 82, 8), "   53.64");  // 40 kW / 745.7
    // The operating cost is that of 40 kW in both unit sets.
    EXPECT_NEAR(t.operating_cost(1), 32000.0, 1e-9);
    EXPECT_EQ(field(l, 90, 9), "    32000");
    // A value too wide fills its field with asterisks.
    c.UNIT_RESULT_WORDS.CSTOTW = 1e12;
    c.QCNTRL.JOPTNQ = 0;
    RECORD_DESIGN_CANDIDATE(c);
    EXPECT_EQ(field(lines.back(), 72, 10), "**********");
    EXPECT_EQ(field(lines.back(), 1, 3), "  2");
}

TEST_F(DesignCandidates, ADivisorThatIsNotGivenStoresTheMarker) {
    c.QCNTRL.JOPTNQ = 0;
    c.WHUNIT.HTFACW = 0.0;
    c.QDESGN.PDTDMQ = M;
    c.QDESGN.PDXDBQ = 0.0;
    c.WPDTSX.PRESSURE_DROP_FACTOR = 0.0;
    RECORD_DESIGN_CANDIDATE(c);
    EXPECT_EQ(t.area_ratio(1), M);
    EXPECT_EQ(t.tube_side_pressure_drop(1), M);
    EXPECT_EQ(t.tube_side_drop_ratio(1), M);
    EXPECT_EQ(t.x_side_drop_ratio(1), M);
    EXPECT_EQ(field(lines.back(), 60, 12), "  0.00  0.00");
    // A sloping bundle's x-side drop is the fan's rise.
    c.QGUNIT.JSHFAQ = 3;
    RECORD_DESIGN_CANDIDATE(c);
    EXPECT_EQ(t.x_side_pressure_drop(2), 170.0);
}

// A row of the design search keeps what the search makes of its candidate: the requirements it
// falls short of, one bit each. The area required is the rating's (the "Reqd" column, here 0.9 x
// 929.0304 = 836.1 m2) with the input's excess: 929.0304 m2 meets it without one and falls short of
// 836.1 x 1.15 = 961.6 m2 with 15 %. The drops and the fan power are the fixture's against limits
// set just below them: 120 kPa of 100, 210 Pa of 200 (the bundle's 40 Pa raised to 100), 9 kW of 8.
TEST_F(DesignCandidates, ASearchRowKeepsTheRequirementsItFallsShortOf) {
    struct Case {
        const char* name;
        void (*change)(Core&);
        int64_t shortfalls;
    } cases[] = {
        {"meets every requirement", [](Core&) {}, 0},
        {"15 % excess of area asked for",
         [](Core& k) { k.QDESGN.MIN_EXCESS_AREA = 0.15; }, CANDIDATE_SHORT_AREA},
        {"tube-side drop 120 kPa", [](Core& k) { k.UTSOUT.PSTSOU = 1.8e5; }, CANDIDATE_SHORT_TUBE_DROP},
        {"x-side drop 210 Pa", [](Core& k) { k.WPDARX.PDARXW(9) = 100.0; }, CANDIDATE_SHORT_XSIDE_DROP},
        {"fan power limit 8 kW",
         [](Core& k) { k.QDESGN.DESIGN_LIMITS(qdesgn_word::MAX_FAN_POWER) = 8e3; }, CANDIDATE_SHORT_FAN_POWER},
        {"area and tube-side drop",
         [](Core& k) {
             k.QDESGN.MIN_EXCESS_AREA = 0.15;
             k.UTSOUT.PSTSOU = 1.8e5;
         },
         CANDIDATE_SHORT_AREA | CANDIDATE_SHORT_TUBE_DROP},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        c.DESIGN_CANDIDATE_TABLE = DESIGN_CANDIDATE_TABLE{};
        c.QCNTRL.JOPTNQ = 12;
        c.WHUNIT.HTFACW = 0.9;
        c.WHUNIT.HTFACW_RECIPROCAL = 1.0 / 0.9;
        c.QDESGN.MIN_EXCESS_AREA = 0.0;
        c.QDESGN.DESIGN_LIMITS(qdesgn_word::MAX_FAN_POWER) = 0.0;
        c.QDESGN.VUTDMQ = 2.0;
        c.WGFTSX.VUTSIW = 1.5;
        k.change(c);
        ASSERT_TRUE(RECORD_DESIGN_CANDIDATE(c));
        EXPECT_EQ(t.shortfalls(1), k.shortfalls);
        EXPECT_EQ(t.shortfalls(2), MISSING_INTEGER) << "a row not recorded";
    }
    // A simulation records its case as candidate 1, which no search judges.
    SetUp();
    c.DESIGN_CANDIDATE_TABLE = DESIGN_CANDIDATE_TABLE{};
    c.QCNTRL.JOPTNQ = 0;
    ASSERT_TRUE(RECORD_DESIGN_CANDIDATE(c));
    EXPECT_EQ(t.shortfalls(1), MISSING_INTEGER);
}

TEST_F(DesignCandidates, TheDesignSearchRecordsOnlyCandidatesCalculatedInFullAndWithinTheLimits) {
    c.QCNTRL.JOPTNQ = 12;
    c.QDESGN.MAX_FACE_VELOCITY = 3.5;  // largest face velocity
    c.QDESGN.VUTDMQ = 2.0;                // largest tube-side velocity
    c.WGFTSX.VUTSIW = 1.5;
    DESIGN_CANDIDATE_TABLE& table = c.DESIGN_CANDIDATE_TABLE;
    table.current_outlet_temperature = 318.0;
    struct Case {
        const char* name;
        void (*change)(Core&);
        bool recorded;
    } cases[] = {
        {"within every limit", [](Core&) {}, true},
        {"pressure-drop factor 0.999999", [](Core& k) { k.WPDTSX.PRESSURE_DROP_FACTOR = 0.999999; }, false},
        {"tube-side pressure ran out", [](Core& k) { k.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT = 1; }, false},
        {"face velocity above its limit", [](Core& k) { k.WNOISE.VUFACW = 3.6; }, false},
        {"tube velocity above its limit", [](Core& k) { k.WGFTSX.VUTSIW = 2.1; }, false},
        {"face limit 1e-5: no test",
         [](Core& k) {
             k.WNOISE.VUFACW = 30;
             k.QDESGN.MAX_FACE_VELOCITY = 1e-5;
         },
         true},
        {"tube limit the marker: no test",
         [](Core& k) {
             k.WGFTSX.VUTSIW = 30;
             k.QDESGN.VUTDMQ = MISSING_VALUE;
         },
         true},
    };
    int64_t expected = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const WNOISE noise = c.WNOISE;
        const QDESGN design = c.QDESGN;
        const WGFTSX& flows = c.WGFTSX;
        const double tube_velocity = flows.VUTSIW;
        const std::size_t sent = lines.size();
        k.change(c);
        EXPECT_EQ(RECORD_DESIGN_CANDIDATE(c), k.recorded);
        if (k.recorded) ++expected;
        EXPECT_EQ(table.candidate_counter, expected);
        EXPECT_EQ(lines.size() - sent, k.recorded ? (expected == 2 ? 5u : 1u) : 0u);
        c.WNOISE = noise;
        c.QDESGN = design;
        c.WGFTSX.VUTSIW = tube_velocity;
        c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0;
        c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT = 0;
    }
    // The design search's outlet temperature, not TTAROU.
    EXPECT_EQ(t.air_outlet_temperature(1), 318.0);
    EXPECT_EQ(t.last_accepted_candidate, 3);
    EXPECT_EQ(t.tube_length(4), M) << "rows past the last accepted keep the marker";
    // A second search in the same run numbers on without headings.
    lines.clear();
    RECORD_DESIGN_CANDIDATE(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 3), "  4");
    // The table ends at its 500th row however many candidates the input allows.
    c.QDESGN.MAX_CANDIDATES = 600;
    EXPECT_EQ(largest_candidate_count(c), 500);
    table.candidate_counter = 501;
    EXPECT_FALSE(RECORD_DESIGN_CANDIDATE(c));
    EXPECT_EQ(table.candidate_counter, 501);
}

class SweptSearch : public DesignCandidates {
protected:
    // One step of the sweep: its candidates are recorded, then the step is closed.
    void step(double price, double operating_cost, double area, double face_velocity) {
        DESIGN_CANDIDATE_TABLE& table = c.DESIGN_CANDIDATE_TABLE;
        c.QCNTRL.JOPTNQ = 13;
        c.WNOISE.VUFACW = face_velocity;
        c.WHUNIT.ARTFTW = area;
        c.UNIT_RESULT_WORDS.CSTOTW = price;
        c.UAROUT.TTAROU = table.current_outlet_temperature;
        c.UPUNIT.GFARUU = 100 + table.candidate_counter;
        ASSERT_TRUE(RECORD_DESIGN_CANDIDATE(c));
        table.operating_cost(table.last_accepted_candidate) = operating_cost;
        CHOOSE_BEST_SERIES_STEP(c);
        table.current_outlet_temperature -= 10.0;
    }
    void criterion(int64_t k) { c.QDESGN.SERIES_CRITERION = k; }
};

TEST_F(SweptSearch, TheBestStepByEachCriterion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int64_t criterion;
        int64_t best;
    } cases[] = {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 0}};
    for (Case k : cases) {
        SCOPED_TRACE(k.criterion);
        c.DESIGN_CANDIDATE_TABLE = DESIGN_CANDIDATE_TABLE{};
        criterion(k.criterion);
        c.DESIGN_CANDIDATE_TABLE.current_outlet_temperature = 330.0;
        // Step 1: price 1000 + 500; step 2: 1100 + 400 (an equal sum); step 3: price 900 with an
        // operating cost that does not compare; step 4: no price, an area and a face velocity
        // that do not compare.
        step(1000, 500, 300, 2.0);
        step(1100, 400, 250, 2.5);
        step(900, nan, 280, 3.0);
        step(M, 100, nan, nan);
        EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.best_series_step, k.best);
    }
}

TEST_F(SweptSearch, TheStepLinesAndTheRerunAtTheBestStep) {
    criterion(3);
    c.DESIGN_CANDIDATE_TABLE.current_outlet_temperature = 330.0;
    c.DESIGN_CANDIDATE_TABLE.kept_duty = 2.5e6;
    step(1000, 500, 300, 2.0);
    step(1100, 400, 250, 2.5);  // the smallest area
    step(900, 300, 280, 3.0);
    // Each step: its flow and outlet temperature, then ". ".
    EXPECT_EQ(lines[5], std::string(" Outside Flowrate =   101.000 kg/s    Outlet Temperature = 330.000 K") +
                            std::string(12, ' '));
    EXPECT_EQ(lines[6], ". " + std::string(78, ' '));
    c.QTHEAT.QDTSIQ = 1.0;
    lines.clear();
    ASSERT_TRUE(START_SERIES_RERUN(c));
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 12);
    EXPECT_EQ(c.UPUNIT.GFARUU, 102.0);
    EXPECT_EQ(c.UAROUT.TTAROU, 320.0);
    EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.current_outlet_temperature, 320.0);
    EXPECT_EQ(c.WNOISE.VUFACW, 2.5);
    EXPECT_EQ(c.QTHEAT.QDTSIQ, 2.5e6);
    EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.proposal_step, 1);
    EXPECT_EQ(c.DESIGN_CANDIDATE_TABLE.search_state, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " Optimum conditions are: " + std::string(55, ' '));
    EXPECT_EQ(lines[1].substr(0, 68), " Outside Flowrate =   102.000 kg/s    Outlet Temperature = 320.000 K");
}

TEST_F(SweptSearch, NoAcceptedCandidateMeansNoRerun) {
    c.QCNTRL.JOPTNQ = 13;
    c.UPUNIT.GFARUU = 55.0;
    CHOOSE_BEST_SERIES_STEP(c);
    lines.clear();
    EXPECT_FALSE(START_SERIES_RERUN(c));
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 13);
    EXPECT_EQ(c.UPUNIT.GFARUU, 55.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 80u);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
