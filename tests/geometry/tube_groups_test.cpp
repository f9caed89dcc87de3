// Representative tube groups, their sequence and the per-pass table, on small bundles whose maps
// and groups are drawn by hand in the comments. Every fixture is also held to identities that do
// not depend on how the groups were formed: the groups of a row cover its tubes exactly once,
// the tube counts add up to the bundle's tubes, and the sequence and per-pass table agree.
#include "core/geometry/tube_groups.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/base/units.h"
#include "core_test.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Pairs = std::vector<std::pair<int64_t, int64_t>>;
using Entry = std::array<int64_t, 5>;  // pass, row, group, source group, face source group
constexpr int64_t COUNTER = 1, CO = 2;

struct Case {
    int64_t JFOTS = CO, JTPBN = 1, NTSPS = 1, NTUBN = 0, NTURM = 1, NTURP = 0, NTURW = 1, NTUTR = 0;
    Pairs pairs;
    int64_t JBNUB = 1;  // 3: U-bends at every turn
    int64_t NBNDJ = 1;  // elements across the face, each of flux 1
    int64_t NRPBN = 1;  // circuits
};

int64_t setup(Core& c, const Case& k, int64_t monitor = 2) {
    QGBUND& b = c.QGBUND;
    b.JTPBNQ = k.JTPBN;
    b.NRPBNQ = k.NRPBN;
    b.NTSPSQ = k.NTSPS;
    b.NTUBNQ = k.NTUBN;
    b.NTURMQ = k.NTURM;
    b.NTURPQ = k.NTURP;
    b.NTURWQ = k.NTURW;
    b.NTUTRQ = k.NTUTR;
    for (std::size_t p = 0; p < k.pairs.size(); ++p) {
        b.NTUPIQ(2 * p + 1) = k.pairs[p].first;
        b.NTUPIQ(2 * p + 2) = k.pairs[p].second;
    }
    c.QGUNIT.JFOTSQ = k.JFOTS;
    c.QGUNIT.JBNUBQ = k.JBNUB;
    c.QGUNIT.NBNBYQ = 1;
    c.QGUNIT.NBYUNQ = 1;
    c.QGUNIT.NFABYQ = 1;
    c.QGTUBE.NTUSPQ = 4;
    c.QAIRDV.NBNDIQ = 1;
    c.QAIRDV.NBNDJQ = k.NBNDJ;
    c.QAIRDV.GXARDQ(1) = static_cast<double>(10 + k.NBNDJ);
    c.QAIRDV.GXARDQ(2) = 1.0;
    c.UPUNIT.GFARUU = 10.0;
    c.UARINL.TTARA = 300.0;
    c.QMONTR.JMNTRQ.fill(2);
    c.QMONTR.JMNTRQ(2) = monitor;
    c.QDVICE.MONTRQ = 14;
    return TUBE_ROW_SETUP(c, 0);
}

// The groups of row j as "representative:tubes:pass" separated by blanks.
std::string groups_of(Core& c, int64_t j) {
    const int64_t M = c.QGBUND.NTURMQ, W = c.QGBUND.NTURWQ;
    const ShapedRef<int64_t, 3> g(c.TUBE_ARRANGEMENT_MAPS.NTUGP.flat(), DimExtent{1, M}, DimExtent{1, W},
                                  DimExtent{1, 3});
    std::string s;
    for (int64_t q = 1; q <= M && g(q, j, 2) > 0; ++q)
        s += (s.empty() ? "" : " ") + std::to_string(g(q, j, 1)) + ":" + std::to_string(g(q, j, 2)) + ":" +
             std::to_string(g(q, j, 3));
    return s;
}

// Plane 1 (the passes) or 2 (the groups) of row j as digits, "." for 0.
std::string map_row(Core& c, int64_t j, int64_t plane) {
    const ShapedRef<int64_t, 3> m = pass_map_view(c.TUBE_ARRANGEMENT_MAPS, c.QGBUND.NTURMQ, c.QGBUND.NTURWQ);
    std::string s;
    for (int64_t i = 1; i <= c.QGBUND.NTURMQ; ++i)
        s += m(i, j, plane) == 0 ? '.' : static_cast<char>('0' + m(i, j, plane));
    return s;
}

std::vector<Entry> sequence(Core& c) {
    std::vector<Entry> s;
    const TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    for (int64_t n = 1; n <= m.NTUGT; ++n) {
        Entry e;
        for (int64_t w = 0; w < 5; ++w) e[static_cast<std::size_t>(w)] = m.NTUSS(5 * (n - 1) + w + 1);
        s.push_back(e);
    }
    return s;
}

// The identities every successful set-up of one circuit keeps.
void expect_consistent(Core& c) {
    const TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    const int64_t M = c.QGBUND.NTURMQ, W = c.QGBUND.NTURWQ;
    const ShapedRef<int64_t, 3> map = pass_map_view(c.TUBE_ARRANGEMENT_MAPS, M, W);
    const ShapedRef<int64_t, 3> g(c.TUBE_ARRANGEMENT_MAPS.NTUGP.flat(), DimExtent{1, M}, DimExtent{1, W},
                                  DimExtent{1, 3});
    int64_t groups = 0, most = 0, tubes = 0;
    for (int64_t j = 1; j <= W; ++j) {
        int64_t q = 0;
        while (q < M && g(q + 1, j, 2) > 0) ++q;
        groups += q;
        most = std::max(most, q);
        for (int64_t k = 1; k <= q; ++k) {
            int64_t members = 0;
            for (int64_t i = 1; i <= M; ++i)
                if (map(i, j, 1) != 0 && map(i, j, 2) == k) {
                    ++members;
                    EXPECT_EQ(map(i, j, 1), g(k, j, 3)) << "group " << k << " of row " << j << ": another pass";
                }
            EXPECT_EQ(members, g(k, j, 2)) << "group " << k << " of row " << j;
            EXPECT_EQ(map(g(k, j, 1), j, 2), k) << "the representative belongs to its group";
            tubes += g(k, j, 2);
        }
    }
    EXPECT_EQ(groups, m.NTUGT);
    EXPECT_EQ(most, m.NTUGM);
    EXPECT_EQ(tubes, c.QGBUND.NTUBNQ);
    int64_t summed = 0;
    for (int64_t k = 1; k <= m.NTUGM; ++k) summed += m.NTUGR(k);
    EXPECT_EQ(summed, c.QGBUND.NTUBNQ);
    int64_t first = 1;
    for (int64_t p = 1; p <= c.QGBUND.NTSPSQ; ++p) {
        EXPECT_EQ(m.NTUST(2 * p), first) << "pass " << p;
        first += m.NTUST(2 * p - 1);
    }
    EXPECT_EQ(first - 1, m.NTUGT);
    const std::vector<Entry> s = sequence(c);
    for (std::size_t n = 1; n < s.size(); ++n)
        EXPECT_TRUE(s[n - 1][0] < s[n][0] || (s[n - 1][0] == s[n][0] && s[n - 1][1] <= s[n][1])) << n;
}

using TubeGroups = CoreTest;

TEST_F(TubeGroups, OnePassOfTwoFullRows) {
    // Six tubes a row, one pass, a uniform face: each row is one group of 6 represented by
    // position 6 - 6 div 2 = 3.
    ASSERT_EQ(setup(c, {CO, 1, 1, 12, 6, 2, 2, 6, {}}), 2);
    const TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    EXPECT_EQ(m.NTUGT, 2);
    EXPECT_EQ(m.NTUGM, 1);
    EXPECT_EQ(groups_of(c, 1), "3:6:1");
    EXPECT_EQ(groups_of(c, 2), "3:6:1");
    EXPECT_EQ(sequence(c), (std::vector<Entry>{{1, 1, 1, 1, 1}, {1, 2, 1, 1, 1}}));
    EXPECT_EQ(m.NTUST(1), 2);
    EXPECT_EQ(m.NTUST(2), 1);
    EXPECT_EQ(m.NTUGS, 2);
    EXPECT_EQ(m.NTUGR(1), 12);
    EXPECT_EQ(c.QGBUND.JTPBTQ, 1);
    expect_consistent(c);
}

// Bundle type 4, 4 positions, 2 rows; row 1 full, row 2 short. Passes by pairs:
//   fewer: row 1 "1122", row 2 "344." (alignment 1) or ".344" (alignment 2)
//   more:  row 1 "1122", row 2 "334." (alignment 1) or ".334" (alignment 2)
// Row 1 has groups 1-2 and 3-4 either way (alignment 1: positions 3 and the separately handled 4
// make one group of two, represented by 3). A tube's source is the group at its position in the
// row before. "fewer", alignment 1: 3 | 4 (source 1) | 4 (source 2): 3 groups; alignment 2:
// 3 at 2 | 4 4 at 3-4 (both source 2): 2 groups, so alignment 2 stays. "more", alignment 1:
// 3 3 at 1-2 (source 1) | 4: 2 groups; alignment 2: 3 at 2 (source 1) | 3 at 3 (source 2) | 4:
// 3 groups, so the map goes back and alignment 1 is rebuilt.
TEST_F(TubeGroups, StaggeredBundlesKeepTheAlignmentWithFewerGroups) {
    struct Row {
        Case k;
        int64_t JTPBT, NTUGT;
        std::string row2_map, row1_groups, row2_groups;
        std::vector<Entry> sequence;
        const char* why;
    };
    const Row rows[] = {
        {{CO, 4, 4, 7, 4, 0, 2, 0, {{1002, 1}, {1004, 2}, {2001, 3}, {2003, 4}}},
         2, 4, ".344", "1:2:1 3:2:2", "2:1:3 3:2:4",
         {{1, 1, 1, 1, 1}, {2, 1, 2, 1, 1}, {3, 2, 1, 1, 1}, {4, 2, 2, 2, 1}},
         "alignment 2 gives fewer groups"},
        {{CO, 4, 4, 7, 4, 0, 2, 0, {{1002, 1}, {1004, 2}, {2002, 3}, {2003, 4}}},
         1, 4, "334.", "1:2:1 3:2:2", "1:2:3 3:1:4",
         {{1, 1, 1, 1, 1}, {2, 1, 2, 1, 1}, {3, 2, 1, 1, 1}, {4, 2, 2, 2, 1}},
         "alignment 2 gives more: shifted back and rebuilt"},
        {{CO, 4, 1, 7, 4, 2, 2, 4, {}}, 2, 2, ".111", "2:4:1", "3:3:1", {{1, 1, 1, 1, 1}, {1, 2, 1, 1, 1}},
         "one pass: as many groups either way, alignment 2 stays"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::unique_ptr<Core> k = make_core();
        ASSERT_EQ(setup(*k, r.k), 2);
        EXPECT_EQ(k->QGBUND.JTPBTQ, r.JTPBT);
        EXPECT_EQ(k->TUBE_ARRANGEMENT_MAPS.NTUGT, r.NTUGT);
        EXPECT_EQ(map_row(*k, 1, 1), r.k.NTSPS == 1 ? "1111" : "1122");
        EXPECT_EQ(map_row(*k, 2, 1), r.row2_map) << "the map shows the alignment of the groups";
        EXPECT_EQ(groups_of(*k, 1), r.row1_groups);
        EXPECT_EQ(groups_of(*k, 2), r.row2_groups);
        EXPECT_EQ(sequence(*k), r.sequence);
        expect_consistent(*k);
    }
}

TEST_F(TubeGroups, AlignmentsThatCannotBeRepresented) {
    // Row 1 "1223": its last tube is of another pass than the one before (alignment 1 fails) and
    // its first two differ (alignment 2 fails): 3016. Row 1 "1112" fails alignment 1 only; the
    // short row ".333" then joins positions 2-3 (source group 1) and leaves 4 (source 2) alone.
    std::unique_ptr<Core> both = make_core();
    EXPECT_EQ(setup(*both, {CO, 4, 4, 7, 4, 0, 2, 0, {{1001, 1}, {1003, 2}, {1004, 3}, {2003, 4}}}), 1);
    ASSERT_EQ(both->MESSAGE_STORE.count, 1);
    EXPECT_EQ(both->MESSAGE_STORE.number(1), 3016);

    ASSERT_EQ(setup(c, {CO, 4, 3, 7, 4, 0, 2, 0, {{1003, 1}, {1004, 2}, {2003, 3}}}), 2);
    EXPECT_EQ(c.QGBUND.JTPBTQ, 2);
    EXPECT_EQ(map_row(c, 2, 1), ".333");
    EXPECT_EQ(groups_of(c, 1), "2:3:1 4:1:2");
    EXPECT_EQ(groups_of(c, 2), "2:2:3 4:1:3");
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    expect_consistent(c);
}

TEST_F(TubeGroups, AnEmptyPositionBeforeTheRepresentativeLendsTheNextSource) {
    // Bundle type 5: row 1 short "111." (alignment 1) or ".111" (alignment 2), row 2 full "2233".
    // Alignment 1: row 1 one group, row 2 "22" | "33" (3 and the separate 4): 3 groups;
    // alignment 2 as many, so it stays. Row 2's first group (positions 1-2) is represented by
    // position 1, before which row 1 has no tube: its source is taken from position 2, group 1.
    ASSERT_EQ(setup(c, {CO, 5, 3, 7, 4, 0, 2, 0, {{1003, 1}, {2002, 2}, {2004, 3}}}), 2);
    EXPECT_EQ(c.QGBUND.JTPBTQ, 2);
    EXPECT_EQ(map_row(c, 1, 1), ".111");
    EXPECT_EQ(map_row(c, 1, 2), ".111");
    EXPECT_EQ(groups_of(c, 2), "1:2:2 3:2:3");
    EXPECT_EQ(sequence(c), (std::vector<Entry>{{1, 1, 1, 1, 1}, {2, 2, 1, 1, 1}, {3, 2, 2, 1, 1}}));
    EXPECT_EQ(c.TUBE_ARRANGEMENT_MAPS.NTUSG(1 + 1 * 2), 1) << "NTUSG(1, 2, 1) of shape (2, 2, 2)";
    expect_consistent(c);
}

TEST_F(TubeGroups, EveryTubeAloneWithUBendsAtEveryTurn) {
    // Rows "111" and "222" of a table layout: six groups of one tube; 3 a pass.
    ASSERT_EQ(setup(c, {CO, 1, 2, 6, 3, 0, 2, 0, {{1003, 1}, {2003, 2}}, 3}), 2);
    const TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    EXPECT_EQ(m.NTUGT, 6);
    EXPECT_EQ(m.NTUGM, 3);
    EXPECT_EQ(groups_of(c, 1), "1:1:1 2:1:1 3:1:1");
    EXPECT_EQ(groups_of(c, 2), "1:1:2 2:1:2 3:1:2");
    EXPECT_EQ((std::array<int64_t, 4>{m.NTUST(1), m.NTUST(2), m.NTUST(3), m.NTUST(4)}),
              (std::array<int64_t, 4>{3, 1, 3, 4}));
    EXPECT_EQ(m.NTUGS, 3);
    // Row 2's tube at position k draws from row 1's group k.
    EXPECT_EQ(sequence(c)[4], (Entry{2, 2, 2, 2, 1}));
    expect_consistent(c);
}

TEST_F(TubeGroups, ADistributionAcrossSplitsEveryRow) {
    // Face sources "111222": row 1 splits at the element boundary, and row 2 because its tubes
    // draw from different groups of row 1. Representatives 3 - 3 div 2 = 2 and 6 - 1 = 5.
    ASSERT_EQ(setup(c, {CO, 1, 1, 12, 6, 2, 2, 6, {}, 1, 2}), 2);
    EXPECT_EQ(map_row(c, 0, 2), "111222");
    EXPECT_EQ(groups_of(c, 1), "2:3:1 5:3:1");
    EXPECT_EQ(groups_of(c, 2), "2:3:1 5:3:1");
    EXPECT_EQ(sequence(c), (std::vector<Entry>{{1, 1, 1, 1, 1}, {1, 1, 2, 2, 2}, {1, 2, 1, 1, 1}, {1, 2, 2, 2, 2}}));
    EXPECT_EQ(c.TUBE_ARRANGEMENT_MAPS.NTUGR(1), 6);
    EXPECT_EQ(c.TUBE_ARRANGEMENT_MAPS.NTUGR(2), 6);
    expect_consistent(c);
}

TEST_F(TubeGroups, CircuitsAreGroupedInTheirFirstSection) {
    // Two circuits of 4 positions. Type 1: rows "1111 1111", "2222 2222", one group a row over
    // the first section. Type 4: row 2 "222. 222." at first, ".222 .222" under alignment 2; the
    // section's own last position plays the row end, so position 4 of the full row is grouped
    // under alignment 1 (4 tubes, not 3) and both alignments give 2 groups: alignment 2 stays.
    // The column counts hold the first section's tubes, half of the bundle's.
    struct Row {
        Case k;
        int64_t JTPBT;
        std::string row2_map, row1_groups, row2_groups;
        const char* why;
    };
    const Row rows[] = {
        {{CO, 1, 2, 16, 8, 1, 2, 4, {}, 1, 1, 2}, 1, "22222222", "2:4:1", "2:4:2", "in-line"},
        {{CO, 4, 2, 14, 8, 1, 2, 4, {}, 1, 1, 2}, 2, ".222.222", "2:4:1", "3:3:2", "short rows"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::unique_ptr<Core> k = make_core();
        ASSERT_EQ(setup(*k, r.k), 2);
        EXPECT_EQ(k->QGBUND.JTPBTQ, r.JTPBT);
        EXPECT_EQ(map_row(*k, 2, 1), r.row2_map);
        EXPECT_EQ(groups_of(*k, 1), r.row1_groups);
        EXPECT_EQ(groups_of(*k, 2), r.row2_groups);
        EXPECT_EQ(k->TUBE_ARRANGEMENT_MAPS.NTUGT, 2);
        EXPECT_EQ(k->TUBE_ARRANGEMENT_MAPS.NTUGR(1), r.k.NTUBN / 2);
    }
}

TEST_F(TubeGroups, SingleTubeRowsKeepTheirPresetGroup) {
    // One position a row, one row and one tube a pass, counter-current: passes 4, 3, 2, 1 from
    // row 1, calculated pass by pass from row 4 back to row 1.
    ASSERT_EQ(setup(c, {COUNTER, 1, 4, 4, 1, 1, 4, 1, {}}), 2);
    for (int64_t j = 1; j <= 4; ++j) EXPECT_EQ(groups_of(c, j), "1:1:" + std::to_string(5 - j)) << j;
    EXPECT_EQ(sequence(c), (std::vector<Entry>{{1, 4, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 2, 1, 1, 1}, {4, 1, 1, 1, 1}}));
    expect_consistent(c);
}

TEST_F(TubeGroups, MendedRowOfMoreGroupsThanTheTablesHold) {
    // One row of 300 tubes, each its own group: 300 groups in a row, 200 places.
    c.TUBE_ARRANGEMENT_MAPS.NTUGR.fill(-7);
    EXPECT_EQ(setup(c, {CO, 1, 1, 300, 300, 0, 1, 0, {{1300, 1}}, 3}), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3002);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3002, 1)), 300);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3002, 2)), 200);
    for (int64_t k = 1; k <= GROUP_COLUMN_TUBE_COUNTS; ++k) ASSERT_EQ(c.TUBE_ARRANGEMENT_MAPS.NTUGR(k), -7) << k;
    EXPECT_EQ(c.TUBE_ARRANGEMENT_MAPS.NTUGM, 300);
}

TEST_F(TubeGroups, PerPassTableLimitsAndPassCount) {
    // Sequences written directly: 751 groups in pass 3 of 8 exceed 6000 div 8 = 750; a pass
    // missing from the sequence, or one too many, is 3015; both are tested in one call.
    struct Row {
        std::vector<int64_t> groups_per_pass;  // run lengths of passes 1, 2, ... in order
        int64_t NTSPS;
        std::vector<int64_t> messages;
        const char* why;
    };
    const Row rows[] = {
        {{1, 1, 751, 1, 1, 1, 1, 1}, 8, {3035}, "751 groups in pass 3"},
        {{1, 1, 750, 1, 1, 1, 1, 1}, 8, {}, "750 is allowed"},
        {{2, 2}, 3, {3015}, "two passes of three"},
        {{1, 1, 751, 1, 1, 1, 1, 1, 1}, 8, {3035, 3015}, "both, from one call"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::unique_ptr<Core> k = make_core();
        TUBE_ARRANGEMENT_MAPS& m = k->TUBE_ARRANGEMENT_MAPS;
        int64_t n = 0;
        for (std::size_t p = 0; p < r.groups_per_pass.size(); ++p)
            for (int64_t g = 1; g <= r.groups_per_pass[p]; ++g) {
                ++n;
                m.NTUSS(5 * (n - 1) + 1) = static_cast<int64_t>(p) + 1;
                m.NTUSS(5 * (n - 1) + 2) = 1;
                m.NTUSS(5 * (n - 1) + 3) = g;
            }
        const ShapedRef<int64_t, 2> NTUSS(m.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, n});
        const ShapedRef<int64_t, 2> NTUST(m.NTUST.flat(), DimExtent{1, 2}, DimExtent{1, r.NTSPS});
        const int64_t flag = IRTST(*k, r.NTSPS, n, NTUSS, m.NTUGS, NTUST, 2, 2, 14, 2);
        EXPECT_EQ(flag, r.messages.empty() ? 2 : 1);
        ASSERT_EQ(k->MESSAGE_STORE.count, static_cast<int64_t>(r.messages.size()));
        for (std::size_t e = 0; e < r.messages.size(); ++e)
            EXPECT_EQ(k->MESSAGE_STORE.number(static_cast<int64_t>(e) + 1), r.messages[e]);
        if (!r.messages.empty() && r.messages[0] == 3035) {
            const MessageTables& t = k->MESSAGE_TABLES;
            EXPECT_EQ(t.integer_parameters(message_slot(3035, 1)), 751);
            EXPECT_EQ(t.integer_parameters(message_slot(3035, 2)), 3);
            EXPECT_EQ(t.integer_parameters(message_slot(3035, 3)), 750);
        }
    }
}

TEST_F(TubeGroups, SequenceRefusesGroupTablesThatDisagree) {
    ASSERT_EQ(setup(c, {CO, 1, 1, 12, 6, 2, 2, 6, {}}), 2);
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    const ShapedRef<int64_t, 3> NTUGP(m.NTUGP.flat(), DimExtent{1, 6}, DimExtent{1, 2}, DimExtent{1, 3});
    const ShapedRef<int64_t, 2> plane2(m.NTUPG.flat().from(1 + 6 * 3), DimExtent{1, 6}, DimExtent{0, 2});
    const ShapedRef<int64_t, 3> NTUSG(m.NTUSG.flat(), DimExtent{1, 1}, DimExtent{1, 2}, DimExtent{1, 2});
    // Two rows of one group each, counted as one: the second row finds no place.
    const ShapedRef<int64_t, 2> one(m.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, 1});
    EXPECT_EQ(IRTSS(c, 1, NTUGP, 1, plane2, 6, 2, NTUSG, one, 2, 2, 14, 2), 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3019);
    // A representative outside the row.
    std::unique_ptr<Core> k = make_core();
    ASSERT_EQ(setup(*k, {CO, 1, 1, 12, 6, 2, 2, 6, {}}), 2);
    TUBE_ARRANGEMENT_MAPS& n = k->TUBE_ARRANGEMENT_MAPS;
    n.NTUGP(1) = 0;  // group 1 of row 1: representative position 0
    const ShapedRef<int64_t, 3> G2(n.NTUGP.flat(), DimExtent{1, 6}, DimExtent{1, 2}, DimExtent{1, 3});
    const ShapedRef<int64_t, 2> P2(n.NTUPG.flat().from(1 + 6 * 3), DimExtent{1, 6}, DimExtent{0, 2});
    const ShapedRef<int64_t, 3> S2(n.NTUSG.flat(), DimExtent{1, 1}, DimExtent{1, 2}, DimExtent{1, 2});
    const ShapedRef<int64_t, 2> Q2(n.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, 2});
    EXPECT_EQ(IRTSS(*k, 1, G2, 2, P2, 6, 2, S2, Q2, 2, 2, 14, 2), 1);
    EXPECT_EQ(k->MESSAGE_STORE.number(1), 3020);
}

TEST_F(TubeGroups, MonitorPrintsOfEveryStep) {
    TempFolder dir;
    const std::string path = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = path;
    request.status = UnitOpenStatus::Replace;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    ASSERT_EQ(setup(c, {CO, 4, 4, 7, 4, 0, 2, 0, {{1002, 1}, {1004, 2}, {2001, 3}, {2003, 4}}}, 1), 2);
    c.units.close(14);
    const std::string text = file_bytes(path);
    for (const char* routine : {"IRTSB ", "IRTSBN", "IRTSI ", "IRTSCL", "IRTSGP", "IRTSS ", "IRTST ", "IRTSTR"})
        EXPECT_NE(text.find(std::string("SUBROUTINE ") + routine + " - MONITOR LEVEL   1  2"), std::string::npos)
            << routine;
    EXPECT_NE(text.find("NTUPG(IMN=    1, IMX=    4, JMN=    0, JMX=    2, KDM=    2)"), std::string::npos);
    EXPECT_NE(text.find("INPUT/OUTPUT DATA"), std::string::npos);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
