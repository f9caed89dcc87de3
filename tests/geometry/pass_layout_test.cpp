// Tubes per row and the pass layout: the worked cases in both forms, the failures, and a sweep
// over many bundles in which the layout, read back tube by tube, puts every tube of a circuit
// in exactly one pass and uses every pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/farray.h"
#include "core/base/missing.h"
#include "core/geometry/pass_layout.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Pairs = std::vector<std::pair<int64_t, int64_t>>;

// Deck geometry rows: records 102-107 are rows 1-6, 108-108Z rows 7-33.
constexpr int64_t ROW_106 = 5;
constexpr int64_t ROW_108 = 7;

struct Bundle {
    int64_t hot = TUBE_SIDE_COOLED;
    double tubes, rows, passes, arrangement;
    double rows_per_pass = 0, max_tubes = 0, numbering = 1, circuits = 1;
};

struct TableResult {
    Pairs pairs;
    int64_t type = -1, error = -1;
};

TableResult table_form(const Bundle& b) {
    PassLayoutTable t;
    t.fill(-5);
    TableResult r;
    DISTRIBUTE_TUBES_PER_ROW_TABLE(b.hot, b.tubes, b.rows, b.passes, b.arrangement, b.rows_per_pass, b.max_tubes,
                                   b.numbering, b.circuits, t, r.type, r.error);
    for (int64_t e = 1; e <= PASS_LAYOUT_ENTRIES; ++e)
        if (t(e, 1) != 0 || t(e, 2) != 0) r.pairs.emplace_back(t(e, 1), t(e, 2));
    return r;
}

struct DeckResult {
    Pairs pairs;
    int64_t type = -1, error = -1;
    double rows_per_pass = 0;
    FArray<double, 6, 67> DTGM{};
};

DeckResult deck_form(const Bundle& b) {
    DeckResult r;
    r.DTGM.fill(7.0);  // stands for whatever a record held before
    r.rows_per_pass = b.rows_per_pass;
    DISTRIBUTE_TUBES_PER_ROW(b.hot, b.tubes, b.rows, b.passes, b.arrangement, r.rows_per_pass, b.max_tubes,
                             b.numbering, b.circuits, r.DTGM, r.type, r.error);
    for (int64_t row = ROW_108; row < ROW_108 + 27; ++row)
        for (int64_t at = 1; at <= 3; ++at)
            if (IS_GIVEN(r.DTGM(2 * at - 1, row)))
                r.pairs.emplace_back(static_cast<int64_t>(r.DTGM(2 * at - 1, row)),
                                     static_cast<int64_t>(r.DTGM(2 * at, row)));
    return r;
}

// Tubes of each row of one circuit: t0 = Tc / rows, one more in odd rows for bundle type 4 and
// in even rows for type 5.
std::vector<int64_t> tubes_per_row(const Bundle& b) {
    const int64_t rows = static_cast<int64_t>(b.rows);
    const int64_t tc = static_cast<int64_t>(b.tubes / b.circuits);
    std::vector<int64_t> n(rows, tc / rows);
    for (int64_t i = 1; i <= rows; ++i)
        if ((b.arrangement == 4 && i % 2 == 1) || (b.arrangement == 5 && i % 2 == 0)) ++n[i - 1];
    return n;
}

// The pass of every tube, row by row: a pair's last tube closes the run of tubes that began after
// the previous pair's last tube, across rows if need be. 0 for a tube no pair reaches.
std::vector<std::vector<int64_t>> read_back(const Pairs& pairs, const std::vector<int64_t>& per_row) {
    std::vector<std::vector<int64_t>> pass(per_row.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < per_row.size(); ++i)
        for (int64_t p = 1; p <= per_row[i]; ++p) {
            const int64_t code = static_cast<int64_t>(i + 1) * 1000 + p;
            while (k < pairs.size() && pairs[k].first < code) ++k;
            pass[i].push_back(k < pairs.size() ? pairs[k].second : 0);
        }
    return pass;
}


TEST(PassLayout, WorkedCasesInBothForms) {
    struct Case {
        Bundle b;
        Pairs pairs;
        int64_t type;
        double rows_per_pass, max_tubes;  // record 106 of a type-1 layout
        const char* why;
    };
    const Case cases[] = {
        {{TUBE_SIDE_COOLED, 38, 4, 2, 4}, {{2009, 2}, {4009, 1}}, 1, 2, 10,
         "rows 10, 9, 10, 9: two rows per pass; 106.2 = trunc(9.5 + 0.99)"},
        {{TUBE_SIDE_COOLED, 38, 4, 2, 4, 0, 0, 2}, {{2009, 1}, {4009, 2}}, 1, 2, 10, "pass-numbering code 2 turns the passes"},
        {{TUBE_SIDE_COOLED, 50, 5, 2, 1}, {{2010, 2}, {5010, 1}}, 2, 0, 0, "the left-over row goes to the last pass of a cooled stream"},
        {{TUBE_SIDE_HEATED, 50, 5, 2, 1}, {{3010, 2}, {5010, 1}}, 2, 0, 0, "and to the first pass of a heated one"},
        {{TUBE_SIDE_COOLED, 20, 2, 4, 1}, {{1005, 3}, {1010, 4}, {2005, 2}, {2010, 1}}, 1, 1, 5,
         "two passes side by side in each row, turning in the even row"},
        {{TUBE_SIDE_COOLED, 30, 3, 4, 1}, {{1005, 3}, {1010, 4}, {2010, 2}, {3010, 1}}, 2, 0, 0,
         "the extra pass goes to row 1 of a cooled stream"},
        {{TUBE_SIDE_HEATED, 30, 3, 4, 1}, {{1010, 4}, {2010, 3}, {3005, 1}, {3010, 2}}, 2, 0, 0,
         "and to the last row of a heated one"},
        // Two rows per pass, two passes across: rows 1-2 hold passes 3 and 4, rows 3-4 passes 2
        // and 1, each row split at its fifth tube.
        {{TUBE_SIDE_COOLED, 40, 4, 4, 1, 2, 5}, {{1005, 3}, {1010, 4}, {2005, 3}, {2010, 4}, {3005, 2}, {3010, 1},
                                                 {4005, 2}, {4010, 1}}, 1, 2, 5, "given rows per pass with passes across"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TableResult t = table_form(c.b);
        EXPECT_EQ(t.error, 0);
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(t.pairs, c.pairs);

        const DeckResult d = deck_form(c.b);
        EXPECT_EQ(d.error, 0);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.pairs, c.pairs);
        if (c.type == 1) {
            EXPECT_DOUBLE_EQ(d.rows_per_pass, c.rows_per_pass);
            EXPECT_DOUBLE_EQ(d.DTGM(1, ROW_106), c.rows_per_pass);
            EXPECT_DOUBLE_EQ(d.DTGM(2, ROW_106), c.max_tubes);
        } else {
            EXPECT_DOUBLE_EQ(d.DTGM(1, ROW_106), 7.0) << "a type-2 layout leaves record 106 as it was";
            EXPECT_DOUBLE_EQ(d.DTGM(2, ROW_106), 7.0);
        }
        EXPECT_DOUBLE_EQ(d.DTGM(3, ROW_106), 7.0) << "only fields 1 and 2 of record 106 are written";
        EXPECT_DOUBLE_EQ(d.DTGM(1, ROW_108 + 27), 7.0) << "nothing beyond record 108Z";
    }
}

// Three pairs a record: the fourth pair opens record 108A.
TEST(PassLayout, DeckFormPutsThreePairsInARecord) {
    const DeckResult d = deck_form({TUBE_SIDE_COOLED, 20, 2, 4, 1});
    EXPECT_DOUBLE_EQ(d.DTGM(5, ROW_108), 2005.0);
    EXPECT_DOUBLE_EQ(d.DTGM(6, ROW_108), 2.0);
    EXPECT_DOUBLE_EQ(d.DTGM(1, ROW_108 + 1), 2010.0);
    EXPECT_DOUBLE_EQ(d.DTGM(2, ROW_108 + 1), 1.0);
    EXPECT_EQ(d.DTGM(3, ROW_108 + 1), MISSING_VALUE) << "the rest of the records cleared to the marker";
}

TEST(PassLayout, FailuresLeaveNoLayout) {
    struct Case {
        Bundle b;
        const char* why;
    };
    const Case cases[] = {
        {{TUBE_SIDE_COOLED, 1010, 101, 1, 1}, "more than 100 rows"},
        {{TUBE_SIDE_COOLED, 41, 4, 2, 1}, "41 tubes do not fill 4 equal rows"},
        {{TUBE_SIDE_COOLED, 40, 4, 2, 4}, "type 4 needs 4 t0 + 2 tubes"},
        {{TUBE_SIDE_COOLED, 900, 90, 85, 1}, "more than 81 passes of whole rows"},
        {{TUBE_SIDE_COOLED, 200, 2, 90, 1}, "more than 81 pairs of passes side by side"},
        {{TUBE_SIDE_COOLED, 0, 0, 1, 1}, "no row and no tube: nothing to lay out"},
        {{TUBE_SIDE_COOLED, 40, 4, 4, 1, 2, 4}, "groups of 4 of 10 tubes: three a row, and rows 3-4 would number a pass 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TableResult t = table_form(c.b);
        EXPECT_EQ(t.error, 1);
        EXPECT_TRUE(t.pairs.empty());
        const DeckResult d = deck_form(c.b);
        EXPECT_EQ(d.error, 1);
        EXPECT_TRUE(d.pairs.empty());
        EXPECT_EQ(d.DTGM(1, ROW_108), MISSING_VALUE);
        EXPECT_DOUBLE_EQ(d.DTGM(1, ROW_106), 7.0);
    }
}

// The table form also tests row 2: with type 5 row 1 holds 10 tubes and row 2 holds 11, which
// two passes side by side cannot split evenly.
TEST(PassLayout, TableFormAlsoTestsRowTwo) {
    const Bundle b{TUBE_SIDE_COOLED, 42, 4, 8, 5};
    EXPECT_EQ(table_form(b).type, 2);
    EXPECT_EQ(deck_form(b).type, 1);
}

TEST(PassLayout, EveryTubeOfACircuitInOnePass) {
    int64_t bundles = 0;
    for (double rows = 1; rows <= 8; ++rows)
        for (double passes = 1; passes <= 10; ++passes)
            for (double arrangement : {1.0, 4.0, 5.0})
                for (int64_t hot : {TUBE_SIDE_COOLED, TUBE_SIDE_HEATED})
                    for (double numbering : {1.0, 2.0})
                        for (double circuits : {1.0, 2.0}) {
                            // One row of alternating length is no bundle (the bundle type check
                            // allows only type 1 for it).
                            if (rows == 1 && arrangement != 1) continue;
                            Bundle b{hot, 0, rows, passes, arrangement, 0, 0, numbering, circuits};
                            const double extra = arrangement == 4 ? std::ceil(rows / 2) : arrangement == 5 ? std::floor(rows / 2) : 0;
                            b.tubes = circuits * (12 * rows + extra);
                            const TableResult t = table_form(b);
                            SCOPED_TRACE(testing::Message() << rows << " rows, " << passes << " passes, type "
                                                            << arrangement << ", hot " << hot << ", numbering "
                                                            << numbering << ", " << circuits << " circuits");
                            ASSERT_EQ(t.error, 0);
                            for (std::size_t e = 1; e < t.pairs.size(); ++e)
                                ASSERT_LT(t.pairs[e - 1].first, t.pairs[e].first) << "the last tubes rise";
                            const auto pass = read_back(t.pairs, tubes_per_row(b));
                            std::vector<int64_t> tubes_in_pass(static_cast<std::size_t>(passes) + 1, 0);
                            for (const auto& row : pass)
                                for (int64_t q : row) {
                                    ASSERT_GE(q, 1);
                                    ASSERT_LE(q, passes);
                                    ++tubes_in_pass[q];
                                }
                            for (int64_t q = 1; q <= passes; ++q) EXPECT_GT(tubes_in_pass[q], 0) << "pass " << q;
                            // Type 1 in a bundle of equal rows: every pass has the same shape.
                            if (t.type == 1 && arrangement == 1) {
                                for (int64_t q = 1; q <= passes; ++q) EXPECT_EQ(tubes_in_pass[q], tubes_in_pass[1]);
                            }
                            ++bundles;
                        }
    EXPECT_EQ(bundles, (8 * 3 - 2) * 10 * 2 * 2 * 2);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
