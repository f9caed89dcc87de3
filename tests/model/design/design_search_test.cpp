// The design search: its start point from the duty's flows, and a scripted search whose
// candidate results are filled by hand between the calls, through every phase to its end.
#include "core/model/design/design_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/deck/deck_format.h"
#include "core/model/design/design_search_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "data/message_names.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class DesignSearch : public CoreTest {
protected:
    FArray<double, 6, 67> DTGM{};
    int64_t status = 2;

    double& word(int64_t n) { return c.QDESGN.DESIGN_LIMITS(n); }
    int64_t counted(int64_t n) { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
    DESIGN_SEARCH_MEMORY& memory() { return c.DESIGN_SEARCH_MEMORY; }
    const DesignProposal& proposal() { return c.DESIGN_SEARCH_MEMORY.DESIGN_PROPOSAL; }

    void SetUp() override {
        using namespace qdesgn_word;
        DTGM.fill(MISSING_VALUE);
        QDESGN& d = c.QDESGN;
        d.ZDTDMQ = 12.0;
        d.ZDTDNQ = 2.0;
        d.NTDPMQ = 8;
        d.NTDPNQ = 1;
        d.PDTDMQ = 50000.0;
        d.PDXDBQ = 150.0;
        d.VUTDMQ = 3.0;
        d.VUTDNQ = 1.0;
        word(TUBE_LENGTH_STEP) = 1.0;
        word(MAX_ROWS) = 8;
        word(MIN_ROWS) = 4;
        word(MAX_BUNDLE_WIDTH) = 3.0;
        word(MIN_BUNDLE_WIDTH) = 0.5;
        word(MAX_BAY_WIDTH) = 3.0;
        word(MIN_BAY_WIDTH) = 1.0;
        word(MIN_BUNDLES_PER_BAY) = 1;
        word(MIN_BAYS) = 1;
        word(MAX_BAYS) = 5;
        word(MIN_FANS_PER_BAY) = 1;
        word(PASS_COUNT_RULE) = 1;
        c.QGTUBE.YDTUPQ = 0.0635;
        c.QGBUND.JTPBNQ = 1;
        c.QGBUND.NRPBNQ = 1;
        c.QGUNIT.JTPFAQ = 1;
        c.QGUNIT.JFOTSQ = 1;
        c.QFANHW.JFGIVQ = 2;
        c.QTHEAT.TUBE_SIDE_HOT_CODE = 1;
        c.UTSINL.TUBE_SIDE_TOTAL_FLOW = 12.0;  // tube-side flow of the unit
        c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0;
    }

    // The search as the start point leaves its memory.
    void fresh_memory() {
        memory().PASS_LENGTH_LIMITS.fill(PASS_LENGTH_UNLIMITED);
        memory().WIDTH_ROW_WRITTEN.fill(0);
    }

    // A candidate in the blocks, as the last proposal.
    void candidate(double L, int64_t n, int64_t r, int64_t p, int64_t b = 1, int64_t y = 1, double W = 1.0) {
        c.QGTUBE.ZDTUTQ = L;
        c.QGBUND.NTURMQ = n;
        c.QGBUND.NTURWQ = r;
        c.QGBUND.NTSPSQ = p;
        c.QGUNIT.NBNBYQ = b;
        c.QGUNIT.NBYUNQ = y;
        c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = W;
        memory().DESIGN_PROPOSAL = DesignProposal{L, n, r, p, 0, 0, y, b, 1, 1.0, W};
    }

    // Its results: area A of the required 120 m2 (the checking calculation's factor gives the
    // required area as A / (1/HTFACW)), tube-side drop, x-side drop, velocity.
    void results(double A, double dpt, double dpx = 100.0, double velocity = 2.0) {
        c.WHUNIT.ARTFTW = A;
        c.WHUNIT.HTFACW_RECIPROCAL = A / 120.0;
        c.UTSINL.PSTSIU = 1.0e6;
        c.UTSOUT.PSTSOU = 1.0e6 - dpt * c.WPDTSX.PRESSURE_DROP_FACTOR;
        c.WPDARX.PDARXW.fill(0.0);
        c.WPDARX.PDARXW(9) = dpx;
        c.WPDARX.PDARXW(5) = 1000.0;  // the fifth component is not the bundle's
        c.WGFTSX.VUTSIW = velocity;
    }
    void next(int64_t call) { NEXT_DESIGN_CANDIDATE(c, call, DTGM, status); }
    bool over() { return (memory().DESIGN_SEARCH_STATE & 1) != 0; }
};

// The start point: 50 kg/s of dry air at 303.15 K and 101325 Pa, rho = P/(R T) = 1.1644 kg/m3,
// gives the face velocity 61.15/sqrt(rho)/13 = 4.359 m/s and, at the longest tube of 10 m, a unit
// (50/rho/v/10 =) 0.985 m wide: one bay, which the smallest bay width raises to 1 m for the
// sizing, and trunc((1 - 0.15)/0.0635) = 13 tubes a row, made even: 12. Water of 977.8 kg/m3 without velocity
// limits gives 1.0 and sqrt(8928/977.8) = 3.0217 m/s.
TEST_F(DesignSearch, StartPointFromTheFlowsAndTheLimits) {
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 0.0, {{300, 977.8, 4180, 5e-4, 0.6, 0.07}, {500, 977.8, 4180, 5e-4, 0.6, 0.07}}));
    c.UTSINL.TTTSIU = 330.0;
    c.UTSINL.PSTSIU = 1.0e5;
    c.UTSINL.XGTSIU = MISSING_VALUE;
    c.UARINL.TTARIU = 303.15;
    c.UARINL.PSARIU = 101325.0;
    c.UARINL.GHARIU = 0.0;
    c.QCNTRL.JPHARQ = 1;
    c.UPUNIT.GFARUU = 50.0;
    c.QDESGN.ZDTDMQ = 10.0;
    c.QDESGN.VUTDMQ = 0.0;
    c.QDESGN.VUTDNQ = 0.0;
    c.QDESGN.NTDPMQ = 4;
    word(qdesgn_word::MIN_FANS_PER_BAY) = 3;
    c.QGUNIT.GUNTXQ(qgunit_word::DDSFRQ) = 0.15;

    next(1);
    EXPECT_FALSE(over());
    const double rho = 101325.0 / (287.05 * 303.15);
    const double v = 61.15 / std::sqrt(rho) / 13.0;
    ASSERT_NEAR(v, 4.358, 2e-3);
    ASSERT_NEAR(50.0 / rho / v / 10.0, 0.985, 1e-3);
    EXPECT_NEAR(c.QDESGN.VUTDNQ, 1.0, 1e-12);
    EXPECT_NEAR(c.QDESGN.VUTDMQ, std::sqrt(8928.0 / 977.8), 1e-9);
    EXPECT_EQ(c.QGUNIT.NBYUNQ, 1);
    EXPECT_EQ(c.QGBUND.NTURMQ, 12);
    // The proposal's bay is the one a rating of it installs: 12 x 63.5 mm of in-line tubes and
    // 0.15 m of side frames, 0.912 m.
    EXPECT_NEAR(c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH, 0.912, 1e-12);
    EXPECT_EQ(proposal().bay_width, c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH);
    EXPECT_EQ(c.QGBUND.NTURWQ, 4);
    EXPECT_EQ(c.QGBUND.NTSPSQ, 4) << "4 rows are a whole multiple of the 4 passes";
    EXPECT_EQ(c.QGBUND.NTUBNQ, 48);
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 10.0);
    EXPECT_EQ(c.QDESGN.ZDTDNQ, 3.0) << "room for 3 fans in a 1 m bay";
    EXPECT_EQ(c.QGTUBE.NFNLRQ(1), 4);
    EXPECT_EQ(c.UTSINL.GFTSIU, 12.0);
    // Fans for a bay of 12 x 63.5 mm + 0.15 m = 0.912 m (35.9 in): 30 in, trunc(393.7/30) = 13.
    EXPECT_EQ(c.QGUNIT.NFABYQ, 13);
    EXPECT_NEAR(c.QFANHW.DIFAEQ, 0.762, 1e-12);
    // One row of 12 tubes a pass, the layout read back from the deck records.
    EXPECT_EQ(c.QGBUND.JLYBNQ, 1);
    EXPECT_EQ(c.QGBUND.NTURPQ, 1);
    EXPECT_EQ(c.QGBUND.NTUTRQ, 12);
    int64_t passes_seen = 0;
    for (int64_t e = 1; e <= 81; ++e) {
        const int64_t last = c.QGBUND.NTUPIQ(2 * e - 1), pass = c.QGBUND.NTUPIQ(2 * e);
        if (last == 0) continue;
        ++passes_seen;
        EXPECT_EQ(last % 1000, 12) << "a whole row";
        EXPECT_GE(pass, 1);
        EXPECT_LE(pass, 4);
    }
    EXPECT_EQ(passes_seen, 4);
    EXPECT_EQ(DTGM(1, deck_record_row(SECTION_GEOMETRY, 106, 0)), 1.0);
}

TEST_F(DesignSearch, TheBayLimitEndsTheSearchWithoutWritingTheProposal) {
    fresh_memory();
    candidate(10.0, 12, 4, 4, 1, 6);
    results(100.0, 20000.0);
    c.QGBUND.NTUPIQ(1) = 7;
    next(2);
    EXPECT_TRUE(over());
    EXPECT_EQ(status, 2);
    EXPECT_EQ(counted(3539), 1);
    EXPECT_EQ(c.QGBUND.NTUPIQ(1), 7) << "nothing written";
    EXPECT_EQ(DTGM(1, deck_record_row(SECTION_GEOMETRY, 108, 0)), MISSING_VALUE);

    c.QCNTRL.JEXCHQ = 2;
    next(3);
    EXPECT_EQ(counted(4533), 1);
}

// A scripted search: growing, fixing the tube-side drop, shortening, one step back, the end.
TEST_F(DesignSearch, AScriptedSearchWalksThroughItsPhasesAndEnds) {
    fresh_memory();
    candidate(10.0, 12, 4, 4);

    // Area 100 of 120 with room in the x-side drop: (4 + 1)/4 x 100/150 <= 1, one row more, and
    // the most passes the 60 tubes allow (8).
    results(100.0, 20000.0);
    next(2);
    ASSERT_FALSE(over());
    EXPECT_EQ(c.QGBUND.NTURWQ, 5);
    EXPECT_EQ(c.QGBUND.NTSPSQ, 8);
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 10.0);
    EXPECT_EQ(memory().WIDTH_ROW_LENGTHS(12, 4), 10.0) << "12 tubes across, 4 rows: 10 m was short";

    // Area met, tube-side drop 1.6 times the allowed: (8/7)^3.5 = 1.596 is not enough, (8/6)^3.5
    // = 2.74 is: 6 passes. K = 8 x 10 / 7.5^2 / 1.6 = 0.8889; 7 tubes a pass took 8 x 10.
    results(125.0, 80000.0);
    next(3);
    ASSERT_FALSE(over());
    EXPECT_EQ(c.QGBUND.NTSPSQ, 6);
    EXPECT_NEAR(memory().Kmax, 8.0 * 10.0 / (7.5 * 7.5) / 1.6, 1e-12);
    EXPECT_EQ(memory().PASS_LENGTH_LIMITS(7), 80.0);
    EXPECT_TRUE(memory().tube_dp_flag);

    // Everything met with area to spare: shorten by a step.
    results(122.0, 40000.0);
    next(4);
    ASSERT_FALSE(over());
    EXPECT_TRUE(memory().shortening_flag);
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 9.0);

    // Too short now: one step back.
    results(115.0, 35000.0);
    next(5);
    ASSERT_FALSE(over());
    EXPECT_TRUE(memory().lengthened_flag);
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 10.0);

    // Met again: the next shortening would break it again, so the search ends here.
    results(122.0, 40000.0);
    next(6);
    EXPECT_TRUE(over());
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 10.0) << "the blocks keep the last candidate";
    EXPECT_EQ(c.QGBUND.NTSPSQ, 6);
    EXPECT_EQ(status, 2);
}

// Required area met exactly while every limit holds: the search ends at once.
TEST_F(DesignSearch, AreaMetExactlyEndsTheSearch) {
    fresh_memory();
    candidate(10.0, 12, 4, 4);
    results(100.0, 20000.0);
    c.WHUNIT.HTFACW_RECIPROCAL = 1.0 - 1e-10;
    ASSERT_EQ(c.WHUNIT.HTFACW_RECIPROCAL + 1e-10, 1.0);
    next(2);
    EXPECT_TRUE(over());
}

// The coefficient limit learns only from candidates calculated in full (factor exactly 1).
TEST_F(DesignSearch, ATubeDropOfAScreenedCandidateTeachesNoCoefficient) {
    fresh_memory();
    candidate(10.0, 12, 5, 8);
    c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0e-6;
    results(125.0, 80000.0);
    next(2);
    EXPECT_EQ(memory().Kmax, 0.0);
    EXPECT_EQ(c.QGBUND.NTSPSQ, 6) << "the passes still come down";
}

// Case 2 widens and deepens at once, but only for the first candidate; later an x-side drop
// above its limit lengthens the tube.
TEST_F(DesignSearch, AnXSideDropTooHighIsFirstWidenedThenLengthened) {
    fresh_memory();
    candidate(10.0, 12, 4, 4);
    results(130.0, 20000.0, 300.0);
    next(2);
    ASSERT_FALSE(over());
    // w = 2^0.45 = 1.366: beyond trunc(12 x 1.366) = 16 tubes across.
    EXPECT_GT(c.QGBUND.NTURMQ * c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ, 16);
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 10.0);

    fresh_memory();
    candidate(10.0, 12, 4, 4);
    results(130.0, 20000.0, 300.0);
    next(3);
    ASSERT_FALSE(over());
    EXPECT_EQ(c.QGTUBE.ZDTUTQ, 11.0);
    EXPECT_EQ(c.QGBUND.NTURWQ, 4) << "area met but 4 rows are the fewest";
    EXPECT_EQ(c.QGBUND.NTURMQ, 12);
}

// Above 10000 tubes a pass the length table is neither read nor written.
TEST_F(DesignSearch, TubesPerPassAboveTheTableAreNotRecorded) {
    fresh_memory();
    word(qdesgn_word::MAX_BAY_WIDTH) = 30.0;
    word(qdesgn_word::MAX_BUNDLE_WIDTH) = 30.0;
    word(qdesgn_word::MAX_ROWS) = 100;
    c.QDESGN.NTDPNQ = 5;  // passes cannot come down
    candidate(10.0, 400, 30, 1);
    results(125.0, 80000.0, 100.0);
    next(2);
    ASSERT_FALSE(over());
    for (int64_t n = 1; n <= PASS_LENGTH_ENTRIES; ++n) ASSERT_EQ(memory().PASS_LENGTH_LIMITS(n), PASS_LENGTH_UNLIMITED);
}

// A layout that cannot be made (more than 100 rows) ends the search with a counted message and
// writes nothing; a resize that finds no pass count for its tubes ends it likewise.
TEST_F(DesignSearch, ASearchThatCannotGoOnEndsWithACountedMessage) {
    fresh_memory();
    word(qdesgn_word::MAX_ROWS) = 200;
    candidate(10.0, 12, 100, 4);
    results(100.0, 20000.0, 10.0);
    next(2);
    EXPECT_TRUE(over());
    EXPECT_EQ(counted(MSG_DESIGN_LAYOUT_FAILED), 1);
    EXPECT_EQ(c.QGBUND.NTURWQ, 100) << "the blocks keep the last candidate";

    fresh_memory();
    word(qdesgn_word::MAX_ROWS) = 8;
    word(qdesgn_word::PASS_COUNT_RULE) = 4;  // no pass count at all
    memory().DESIGN_SEARCH_STATE = 0;
    candidate(10.0, 12, 4, 4);
    results(100.0, 20000.0);
    next(2);
    EXPECT_TRUE(over());
    EXPECT_EQ(counted(MSG_DESIGN_SEARCH_STALLED), 1);
    EXPECT_EQ(proposal().rows, 4) << "the proposal goes back to the last candidate";
}

// A limit of 0 makes the ratios infinite: the widening loops end at their cap, not never.
TEST_F(DesignSearch, AZeroLimitEndsAtTheCapOfTheWideningLoops) {
    for (int64_t call : {2, 3}) {
        SCOPED_TRACE(call);
        fresh_memory();
        memory().DESIGN_SEARCH_STATE = 0;
        c.QDESGN.PDXDBQ = 0.0;
        c.QDESGN.ZDTDMQ = 10.0;  // no room to lengthen
        candidate(10.0, 12, 4, 4);
        results(130.0, 20000.0, 100.0);
        next(call);
        EXPECT_TRUE(over());
        EXPECT_EQ(proposal().tubes_per_row, 12);
    }
    EXPECT_EQ(counted(MSG_DESIGN_SEARCH_STALLED), 2);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
