// The tube-pass map against maps drawn by hand: both layouts, counter- and co-current, cross flow,
// circuits and the short rows of bundle types 4 and 5, and every message with its values.
#include "core/geometry/tube_pass_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Pairs = std::vector<std::pair<int64_t, int64_t>>;
// Values for JFOTS. The flow decides which end of the bundle pass 1 takes: four one-row passes
// give rows 111, 222, 333, 444 under CO and 444, 333, 222, 111 under COUNTER.
constexpr int64_t COUNTER = 1, CO = 2, CROSS = 3;

// The tables below fill this by position, so the order of the fields must not change. NTURM is the
// number of positions in a row and NTURW the number of rows. In pairs, first is row * 1000 +
// position of the last tube of a set and second is the pass of that set.
struct Bundle {
    int64_t JFOTS = CO, JTPBN = 1, NRPBN = 1, NTSPS = 1, NTUBN = 0, NTURM = 1, NTURP = 0, NTURW = 1, NTUTR = 0;
    Pairs pairs;  // the non-symmetrical layout when NTURP is 0
};

// The flags start at -1, a value no test expects, so a flag that IRTSB failed to set shows up as a
// mismatch.
struct MapResult {
    std::vector<std::string> rows;  // one digit a position, "." for no tube
    int64_t IERFTL = -1, JLYBN = -1, JRPBN = -1;
};

// Loads the pairs, spoils the old map, runs IRTSB and draws the pass plane as text. The core is
// the caller's, so messages and counts add up over repeated calls on the same one.
MapResult build(Core& c, const Bundle& b, int64_t JMNTR2 = 2, int64_t MONTR = 14) {
    QGBUND& g = c.QGBUND;
    // A code of 0 ends the list of pairs, so clearing the array both terminates this case's list
    // and removes what a longer list of the case before would leave behind.
    g.NTUPIQ.fill(0);
    for (std::size_t k = 0; k < b.pairs.size(); ++k) {
        // NTUPIQ counts from 1 and holds code and pass alternately: pair k = 1 goes to elements 3
        // and 4.
        g.NTUPIQ(2 * k + 1) = b.pairs[k].first;
        g.NTUPIQ(2 * k + 2) = b.pairs[k].second;
    }
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    m.NTUPG.fill(9);  // an earlier candidate's map: nothing of it may survive
    MapResult r;
    // IRTSB gets the map from row 1 on, while the view read back afterwards also has row 0. JLYBN
    // and JRPBN are filled through the members of r.
    r.IERFTL = IRTSB(c,
                     {.JFOTS = b.JFOTS,
                      .JTPBN = b.JTPBN,
                      .NRPBN = b.NRPBN,
                      .NTSPS = b.NTSPS,
                      .NTUBN = b.NTUBN,
                      .NTUPI = g.NTUPIQ.flat(),
                      .NTURM = b.NTURM,
                      .NTURP = b.NTURP,
                      .NTURW = b.NTURW,
                      .NTUTR = b.NTUTR,
                      .JLYBN = r.JLYBN,
                      .JRPBN = r.JRPBN,
                      .NRWPN = c.QGUNIT.NRWPNQ.flat(),
                      .NTRPN = c.QGUNIT.NTRPNQ.flat(),
                      .NTUPG = pass_map_from_row_1(m, b.NTURM),
                      .JMNTR2 = JMNTR2,
                      .JMNTR6 = 2,
                      .MONTR = MONTR},
                     0);
    const ShapedRef<int64_t, 3> map = pass_map_view(m, b.NTURM, b.NTURW);
    for (int64_t j = 1; j <= b.NTURW; ++j) {
        std::string row;
        // One character a position works for passes up to 9 only. A position left at the fill
        // value would show as "9", so it cannot be mistaken for an empty one.
        for (int64_t i = 1; i <= b.NTURM; ++i)
            row += map(i, j, 1) == 0 ? '.' : static_cast<char>('0' + map(i, j, 1));
        r.rows.push_back(row);
    }
    return r;
}

int64_t slot(const Core& c, int64_t N, int64_t k) { return c.MESSAGE_TABLES.integer_parameters(message_slot(N, k)); }

using TubePassMap = CoreTest;

std::vector<std::string> empty_rows(int64_t rows, int64_t positions) {
    const std::string row(static_cast<std::size_t>(positions), '.');
    return std::vector<std::string>(static_cast<std::size_t>(rows), row);
}

// The set-up clears the case's extent of the map before the layout: the group plane, which the
// grouping fills later, starts at 0 too, while row 0 of the pass plane is left to the inlet set-up.
TEST_F(TubePassMap, ClearsTheCasesExtentOfBothPlanes) {
    const std::vector<std::string> rows = build(c, {CO, 1, 1, 4, 12, 3, 1, 4, 3, {}}).rows;
    EXPECT_EQ(rows, (std::vector<std::string>{"111", "222", "333", "444"}));
    const ShapedRef<int64_t, 3> map = pass_map_view(c.TUBE_ARRANGEMENT_MAPS, 3, 4);
    // Row 0 is included on purpose: the group plane must be 0 there as well, whereas the pass
    // plane must still hold the 9 that build wrote.
    for (int64_t j = 0; j <= 4; ++j)
        for (int64_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(map(i, j, 2), 0) << i << ", " << j;
            if (j == 0) {
                EXPECT_EQ(map(i, j, 1), 9) << i;
            }
        }
}

// All cases run on the one core of the fixture, from wide maps to narrow ones and back, so a
// result that depended on the case before would fail here too.
TEST_F(TubePassMap, LayoutsGiveTheHandDrawnMaps) {
    struct Row {
        Bundle b;
        std::vector<std::string> map;
        const char* why;
    };
    // In the first case 4 rows in sets of 2 and 6 positions in blocks of 3 give 2 * 2 = 4 blocks,
    // one for each of the 4 passes, with 2 * 3 = 6 tubes each and 24 in all.
    const Row rows[] = {
        {{CO, 1, 1, 4, 24, 6, 2, 4, 3, {}}, {"111222", "111222", "444333", "444333"},
         "co-current: pass 1 at row 1, serpentine back in the second pair of rows"},
        {{COUNTER, 1, 1, 4, 24, 6, 2, 4, 3, {}}, {"444333", "444333", "111222", "111222"},
         "counter-current: the last pass meets the x-side first"},
        {{COUNTER, 1, 1, 4, 12, 3, 1, 4, 3, {}}, {"444", "333", "222", "111"}, "four one-row passes"},
        {{CO, 4, 1, 2, 11, 6, 1, 2, 6, {}}, {"111111", "22222."}, "type 4: the even row lacks its last tube"},
        {{CO, 1, 2, 2, 24, 12, 1, 2, 6, {}}, {"111111111111", "222222222222"},
         "two circuits: the first section copied, counted twice"},
        {{CO, 5, 2, 2, 22, 12, 1, 2, 6, {}}, {"11111.11111.", "222222222222"},
         "type 5 with two circuits: every section of the odd row loses its last tube"},
        {{CROSS, 1, 2, 1, 24, 12, 1, 2, 12, {}}, {"111111111111", "111111111111"},
         "cross flow with two circuits counts one section, then the circuits"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{1012, 1}, {2012, 2}}}, {"111111111111", "222222222222"},
         "pairs: one pass a row"},
        {{CO, 5, 1, 3, 16, 6, 0, 3, 0, {{1005, 1}, {2006, 2}, {3005, 3}}}, {"11111.", "222222", "33333."},
         "type 5: a set ending before the empty position skips it, the next starts the next row"},
        {{CO, 4, 1, 2, 11, 6, 0, 2, 0, {{1006, 1}, {2006, 2}}}, {"111111", "22222."},
         "type 4: a set ending at the row end leaves the empty position uncounted"},
        {{CO, 1, 2, 3, 24, 12, 0, 2, 0, {{1004, 1}, {1006, 2}, {2006, 3}}}, {"111122111122", "333333333333"},
         "two circuits: positions 1-6 repeated at 7-12 in every row"},
        {{CO, 1, 1, 2, 0, 4, 0, 2, 0, {}}, empty_rows(2, 4), "no pairs and no tubes: nothing to do"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const MapResult m = build(c, r.b);
        EXPECT_EQ(m.rows, r.map);
        EXPECT_EQ(m.IERFTL, 0);
        // A positive NTURP selects the symmetrical layout, flag 1; with 0 the pairs are used, flag
        // 2, even when the list is empty.
        EXPECT_EQ(m.JLYBN, r.b.NTURP > 0 ? 1 : 2);
        EXPECT_EQ(m.JRPBN, r.b.NRPBN > 1 ? 1 : 2);
        int64_t tubes = 0;
        for (const std::string& row : m.rows)
            for (char ch : row) tubes += ch != '.';
        EXPECT_EQ(tubes, r.b.NTUBN) << "the count check passed, so the map holds every tube";
        EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    }
}

TEST_F(TubePassMap, PassRowsAndWidthsOfAPairLayout) {
    // Each set runs on from the end of the one before: 1001-1002 is pass 1, 1003-2002 pass 2,
    // 2003-2004 pass 1 again and 3001-3004 pass 3.
    Bundle b{CO, 1, 1, 3, 12, 4, 0, 3, 0, {{1002, 1}, {2002, 2}, {2004, 1}, {3004, 3}}};
    // Rows: "1122", "2211", "3333": pass 1 in rows 1 and 2, at most 2 a row; pass 3 four in row 3.
    const MapResult m = build(c, b);
    ASSERT_EQ(m.rows, (std::vector<std::string>{"1122", "2211", "3333"}));
    const QGUNIT& u = c.QGUNIT;
    EXPECT_EQ(u.NRWPNQ(1), 2);
    EXPECT_EQ(u.NRWPNQ(2), 2);
    EXPECT_EQ(u.NRWPNQ(3), 1);
    // The width is the largest number of tubes in a single row, not the total: pass 1 has 4 tubes
    // but 2 in each of its rows.
    EXPECT_EQ(u.NTRPNQ(1), 2);
    EXPECT_EQ(u.NTRPNQ(2), 2);
    EXPECT_EQ(u.NTRPNQ(3), 4);
}

TEST_F(TubePassMap, InconsistentLayoutsStopWithTheirMessage) {
    struct Row {
        Bundle b;
        int64_t message;
        const char* why;
    };
    const Row rows[] = {
        {{CO, 1, 1, 4, 30, 6, 2, 5, 3, {}}, 3008, "row 5 is in no row set: the count falls short"},
        {{CO, 1, 1, 2, 12, 6, 1, 2, 3, {}}, 3008, "four blocks for two passes would number passes 3 and 4"},
        {{CO, 1, 1, 2, 24, 6, 1, 2, 0, {}}, 3008, "no tubes per row of a pass: no block at all"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{0, 1}, {2012, 2}}}, 3007, "a first code of 0 ends the list at once"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{5, 1}}}, 3006, "code 0005: row 0"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{1012, 0}}}, 3006, "pass 0"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{1012, 3}}}, 3006, "pass above the passes"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{3012, 1}}}, 3006, "row above the rows"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{1013, 1}}}, 3005, "position 13 of 12"},
        {{CO, 1, 1, 2, 24, 12, 0, 2, 0, {{1000, 1}}}, 3005, "position 0"},
        {{CO, 1, 1, 2, 23, 12, 0, 2, 0, {{1012, 1}, {2012, 2}}}, 3007, "24 tubes in the map, 23 given"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // A new core for each case, because the checks expect exactly one message and read it as
        // number 1.
        std::unique_ptr<Core> k = make_core();
        const MapResult m = build(*k, r.b);
        EXPECT_EQ(m.IERFTL, 1);
        ASSERT_EQ(k->MESSAGE_STORE.count, 1);
        EXPECT_EQ(k->MESSAGE_STORE.number(1), r.message);
    }
}

TEST_F(TubePassMap, MendedSymmetricalLayoutWritesNoPassOutsideItsRange) {
    // 2 rows of one pass each and 2 blocks of 3 across: 4 blocks for 2 passes. Stopped before any
    // tube is written, so no pass 3 or 4 (or 0 and -1 counter-current) reaches the map.
    for (int64_t flow : {CO, COUNTER}) {
        std::unique_ptr<Core> k = make_core();
        const MapResult m = build(*k, {flow, 1, 1, 2, 12, 6, 1, 2, 3, {}});
        EXPECT_EQ(m.IERFTL, 1);
        // Dots rather than 9s show that the map was cleared, not merely left alone.
        EXPECT_EQ(m.rows, empty_rows(2, 6));
        ASSERT_EQ(k->MESSAGE_STORE.count, 1);
        EXPECT_EQ(k->MESSAGE_STORE.number(1), 3008);
    }
}

TEST_F(TubePassMap, CrossFlowWithAnotherWidthIsCountedAndGoesOn) {
    const MapResult m = build(c, {CROSS, 1, 1, 1, 12, 6, 1, 2, 3, {}});
    EXPECT_EQ(m.rows, (std::vector<std::string>{"111111", "111111"}));
    // 2 means that the case goes on, unlike the 1 of a stop. NTUTR is 3 for rows of 6, yet the map
    // still holds all 12 tubes.
    EXPECT_EQ(m.IERFTL, 2);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);  // counted, recorded when the case ends
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(3037)), 1);
    EXPECT_EQ(slot(c, 3037, 1), 2);   // the rows
    EXPECT_EQ(slot(c, 3037, 2), 12);  // the tube count
    EXPECT_EQ(c.MESSAGE_TABLES.action_words(message_slot(3037, 3)), 2);
}

TEST_F(TubePassMap, AStopLeavesTheSetsFilledSoFar) {
    // The second pair names pass 3 of 2: the first set stays, the rest of the map is cleared.
    const MapResult m = build(c, {CO, 1, 1, 2, 8, 4, 0, 2, 0, {{1004, 1}, {2004, 3}}});
    EXPECT_EQ(m.IERFTL, 1);
    EXPECT_EQ(m.rows, (std::vector<std::string>{"1111", "...."}));
    // The rows and widths of a pass are already in place for the sets finished before the stop;
    // pass 2, which no set reached, stays at 0.
    EXPECT_EQ(c.QGUNIT.NRWPNQ(1), 1);
    EXPECT_EQ(c.QGUNIT.NTRPNQ(1), 4);
    EXPECT_EQ(c.QGUNIT.NRWPNQ(2), 0);
}

TEST_F(TubePassMap, MonitorPrintShowsTheMapUnderItsBounds) {
    TempFolder dir;
    const std::string path = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = path;
    request.status = UnitOpenStatus::Replace;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    // JMNTR2 = 1 turns the print on; the other tests use the default of 2. Unit 14 has to be open
    // before this call and closed before the file is read.
    build(c, {CO, 1, 1, 4, 24, 6, 2, 4, 3, {}}, 1, 14);
    c.units.close(14);
    const std::string text = file_bytes(path);
    EXPECT_NE(text.find("SUBROUTINE IRTSBS - MONITOR LEVEL   1  2"), std::string::npos);
    // The blank after IRTSB pads the name to six characters and keeps this search from matching
    // the IRTSBS heading.
    EXPECT_NE(text.find("SUBROUTINE IRTSB  - MONITOR LEVEL   1  2"), std::string::npos);
    EXPECT_NE(text.find("NTUPG(IMN=    1, IMX=    6, JMN=    1, JMX=    4, KDM=    1)"), std::string::npos);
    // The section print puts the positions across and the rows downwards from the last.
    EXPECT_NE(text.find("   4     4  4  4  3  3  3"), std::string::npos);
    // The first number is the row and the six after it are the passes of its positions, here
    // "111222" of row 1.
    EXPECT_NE(text.find("   1     1  1  1  2  2  2"), std::string::npos);
    EXPECT_NE(text.find("     IERFTL     0"), std::string::npos);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
