// The result resets: which words they write and with what, checked word by word over every named
// block against the list of writes typed here from the definition of the resets; the result areas
// beside the blocks; the per-point clearing by the group counters.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/base/missing.h"
#include "core/deck/deck_blocks.h"
#include "core/results/final_results.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/result_resets.h"
#include "core/run/block_tables.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/design_candidates.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Must differ from the marker, -999, and the 0, 1 and 2 that the expected results use, or an
// untouched word could pass for a written one. 7.5 is exact in binary, so plain equality is enough
// to recognise it.
constexpr double PATTERN_REAL = 7.5;
// The same rule holds for integer words: 7 is neither 0 nor 2 nor MISSING_INTEGER.
constexpr int64_t PATTERN_INTEGER = 7;

// Every word of every named block and every result area set to a value no reset writes.
void pattern_core(Core& c) {
    // Walks the same ALL_BLOCKS table that the word-by-word check walks later, so a block added to
    // the table is both patterned and checked without a change here.
    for (const BlockInfo& b : ALL_BLOCKS)
        for (const BlockMemberInfo& m : b.members) {
            // One block can mix real and integer words, so the type is taken per member. Writing
            // through the wrong accessor would leave a bit pattern that reads back as neither 7.5
            // nor 7.
            if (m.type == WordType::real)
                std::fill_n(real_words(b.address(c), m), m.words, PATTERN_REAL);
            else
                std::fill_n(integer_words(b.address(c), m), m.words, PATTERN_INTEGER);
        }
    // Columns are reached by number here, whereas the check after the resets goes through the
    // named columns. Both views must therefore agree on which columns hold integers.
    for (int64_t col = 1; col <= DESIGN_CANDIDATE_COLUMNS; ++col) {
        std::byte* w = candidate_column(c.DESIGN_CANDIDATE_TABLE, col);
        // candidate_column returns raw bytes, so the cast has to follow the column's stored type.
        // The fill covers all MAX_DESIGN_CANDIDATES rows, not just those in use.
        if (is_integer_candidate_column(col))
            std::fill_n(reinterpret_cast<int64_t*>(w), MAX_DESIGN_CANDIDATES, PATTERN_INTEGER);
        else
            std::fill_n(reinterpret_cast<double*>(w), MAX_DESIGN_CANDIDATES, PATTERN_REAL);
    }
    c.TUBE_WALL_TEMPERATURE_TABLE.numbers.fill(PATTERN_INTEGER);
    c.TUBE_WALL_TEMPERATURE_TABLE.temperatures.fill(PATTERN_REAL);
    // Fills the entries of the per-point tables but not their three counters. A test that depends
    // on the counters has to set them after calling this function.
    for (const PointTableInfo& t : POINT_TABLES) {
        if (t.integer)
            std::fill_n(point_integers(c.POINT_RESULT_TABLES, t), MAX_RESULT_POINTS, PATTERN_INTEGER);
        else
            std::fill_n(point_reals(c.POINT_RESULT_TABLES, t), MAX_RESULT_POINTS, PATTERN_REAL);
    }
    // Ten of the final result arrays are reachable by number; the others below are filled by name.
    // A new array outside this numbering needs its own line, or its clearing cannot be told from
    // its starting state.
    for (int64_t k = 1; k <= 10; ++k) final_result_array(c.FINAL_RESULT_ARRAYS, k).fill(PATTERN_REAL);
    c.FINAL_RESULT_ARRAYS.WDLTNO.fill(PATTERN_REAL);
    c.FINAL_RESULT_ARRAYS.WDPSNO.fill(PATTERN_REAL);
    c.PASS_PRESSURE_DROP_ARRAYS.WDPASS.fill(PATTERN_REAL);
    for (auto& name : c.MATERIAL_NAME_TEXTS.WDMATL) name = "CARBON STEEL";
}

// What a reset leaves in a word: the pattern (not touched) or a written value.
enum class After { kept, marker, zero, one, two };

// One expected write, matched on block and member name together. {"WHUNIT", "QDTSTW", 1, 2,
// marker} expects the marker in elements 1 and 2 and the pattern in element 3. A first of 0
// selects the whole member, whatever last holds.
struct Write {
    const char* block;
    const char* member;
    int64_t first, last;  // elements of the member, counted from 1 in storage order (0, 0: all)
    After value;
};

// Every write of the two input-preparation resets into the named blocks. A word not listed keeps
// its value.
const Write BLOCK_WRITES[] = {
    // Geometry: every word from the start of QGTUBE to ZDTUTQ, and JEXMTQ to NTUSPQ.
    {"QGTUBE", "ACBNEQ", 0, 0, After::marker}, {"QGTUBE", "ACBNSQ", 0, 0, After::marker},
    {"QGTUBE", "ACFNSQ", 0, 0, After::marker}, {"QGTUBE", "ACTUSQ", 0, 0, After::marker},
    {"QGTUBE", "ANLYTQ", 0, 0, After::marker}, {"QGTUBE", "BUNDLE_AREA_SCALER", 0, 0, After::marker},
    {"QGTUBE", "ARHTMQ", 0, 0, After::marker},
    {"QGTUBE", "ARRTBQ", 0, 0, After::marker}, {"QGTUBE", "ARRTFQ", 0, 0, After::marker},
    {"QGTUBE", "ARTUSQ", 0, 0, After::marker}, {"QGTUBE", "CNEXMQ", 0, 0, After::marker},
    {"QGTUBE", "GDEXMQ", 0, 0, After::marker}, {"QGTUBE", "DDFNRQ", 0, 0, After::marker},
    {"QGTUBE", "DDFNPQ", 0, 0, After::marker}, {"QGTUBE", "DDFNWQ", 0, 0, After::marker},
    {"QGTUBE", "DDFSLQ", 0, 0, After::marker},
    {"QGTUBE", "DDFSWQ", 0, 0, After::marker}, {"QGTUBE", "DDTUPQ", 0, 0, After::marker},
    {"QGTUBE", "DDTUWQ", 0, 0, After::marker}, {"QGTUBE", "DIFNRQ", 0, 0, After::marker},
    {"QGTUBE", "DIFNTQ", 0, 0, After::marker}, {"QGTUBE", "DITUHQ", 0, 0, After::marker},
    {"QGTUBE", "DITUIQ", 0, 0, After::marker}, {"QGTUBE", "DITUEQ", 0, 0, After::marker},
    {"QGTUBE", "DMFNDQ", 0, 0, After::marker}, {"QGTUBE", "DMTUEQ", 0, 0, After::marker},
    {"QGTUBE", "DMTUIQ", 0, 0, After::marker}, {"QGTUBE", "DNFNDQ", 0, 0, After::marker},
    {"QGTUBE", "DNTUEQ", 0, 0, After::marker}, {"QGTUBE", "DNTUIQ", 0, 0, After::marker},
    {"QGTUBE", "RDFNHQ", 0, 0, After::marker}, {"QGTUBE", "XDFNLQ", 0, 0, After::marker},
    {"QGTUBE", "XDTUPQ", 0, 0, After::marker}, {"QGTUBE", "YDTUPQ", 0, 0, After::marker},
    {"QGTUBE", "ZDFNFQ", 0, 0, After::marker}, {"QGTUBE", "ZDFNPQ", 0, 0, After::marker},
    {"QGTUBE", "ZDFNSQ", 0, 0, After::marker}, {"QGTUBE", "ZDFNTQ", 0, 0, After::marker},
    {"QGTUBE", "ZDTUEQ", 0, 0, After::marker}, {"QGTUBE", "ZDTUSQ", 0, 0, After::marker},
    {"QGTUBE", "ZDTUTQ", 0, 0, After::marker},
    {"QGTUBE", "JEXMTQ", 0, 0, After::zero}, {"QGTUBE", "TUBESHEET_MATERIAL", 0, 0, After::zero},
    {"QGTUBE", "SPARE_MATERIAL_WORDS", 0, 0, After::zero},
    {"QGTUBE", "JLYTUQ", 0, 0, After::zero}, {"QGTUBE", "JPDCLQ", 0, 0, After::zero},
    {"QGTUBE", "JSHTUQ", 0, 0, After::zero}, {"QGTUBE", "JTPFNQ", 0, 0, After::zero},
    {"QGTUBE", "NFNCRQ", 0, 0, After::zero}, {"QGTUBE", "LAST_ROW_BEFORE_TYPE_1", 0, 0, After::zero},
    {"QGTUBE", "NFNLRQ", 0, 0, After::zero}, {"QGTUBE", "NFNTPQ", 0, 0, After::zero},
    {"QGTUBE", "NTUSPQ", 0, 0, After::zero},
    // Method switches and pass connections.
    {"QCNTRL", "JDSTSQ", 0, 0, After::zero}, {"QCNTRL", "JSWXSQ", 0, 0, After::zero},
    {"QCNTRL", "JSWXRQ", 0, 0, After::zero}, {"QTHEAT", "JESTSQ", 0, 0, After::zero},
    {"QTHEAT", "JHITSQ", 0, 0, After::zero}, {"QTHEAT", "JPITSQ", 0, 0, After::zero},
    {"QPBUND", "JHIXSQ", 0, 0, After::zero}, {"QPBUND", "JPIXSQ", 0, 0, After::zero},
    {"QPBUND", "JXUSEQ", 0, 0, After::zero}, {"QGUNIT", "JTPPCQ", 0, 0, After::two},
    // Distribution grids, whole.
    {"QAIRDV", "GXARDQ", 0, 0, After::marker}, {"QAIRDV", "GXARI", 0, 0, After::marker},
    {"QAIRDV", "TTARDQ", 0, 0, After::marker}, {"QAIRDV", "TTARI", 0, 0, After::marker},
    {"QAIRDV", "JIDARQ", 0, 0, After::zero}, {"QAIRDV", "NBNDHQ", 0, 0, After::zero},
    {"QAIRDV", "NBNDIQ", 0, 0, After::zero}, {"QAIRDV", "NBNDJQ", 0, 0, After::zero},
    {"QAIRDV", "NBNDLQ", 0, 0, After::zero}, {"QAIRDV", "NTUDSQ", 0, 0, After::zero},
    // Flows and velocities up to VUTSOW; the per-group arrays after it are kept.
    {"WGFTSX", "GFARBW", 0, 0, After::marker}, {"WGFTSX", "GFARFW", 0, 0, After::marker},
    {"WGFTSX", "GFARUW", 0, 0, After::marker}, {"WGFTSX", "GFARLW", 0, 0, After::marker},
    {"WGFTSX", "GFARGW", 0, 0, After::marker}, {"WGFTSX", "GFARCW", 0, 0, After::marker},
    {"WGFTSX", "GFARNW", 0, 0, After::marker}, {"WGFTSX", "GFARSW", 0, 0, After::marker},
    {"WGFTSX", "GFTSUW", 0, 0, After::marker}, {"WGFTSX", "GFTSLW", 0, 0, After::marker},
    {"WGFTSX", "GFTSGW", 0, 0, After::marker}, {"WGFTSX", "GFTSCW", 0, 0, After::marker},
    {"WGFTSX", "GFTSNW", 0, 0, After::marker}, {"WGFTSX", "GFTSSW", 0, 0, After::marker},
    {"WGFTSX", "VUARIW", 0, 0, After::marker}, {"WGFTSX", "VUAROW", 0, 0, After::marker},
    {"WGFTSX", "VUNZIW", 0, 0, After::marker}, {"WGFTSX", "VUNZOW", 0, 0, After::marker},
    {"WGFTSX", "VUTSIW", 0, 0, After::marker}, {"WGFTSX", "VUTSOW", 0, 0, After::marker},
    // Unit heat transfer: the word after HTFACW, QDTSTW(3) and the word after TDEFMW are kept.
    {"WHUNIT", "ARBNBW", 0, 0, After::marker}, {"WHUNIT", "ARBNEW", 0, 0, After::marker},
    {"WHUNIT", "ARTFTW", 0, 0, After::marker}, {"WHUNIT", "ARRTBW", 0, 0, After::marker},
    {"WHUNIT", "DDUNDW", 0, 0, After::marker}, {"WHUNIT", "DDUNLW", 0, 0, After::marker},
    {"WHUNIT", "DDUNWW", 0, 0, After::marker}, {"WHUNIT", "ESARFW", 0, 0, After::marker},
    {"WHUNIT", "HRTFBW", 0, 0, After::marker}, {"WHUNIT", "HRTSBW", 0, 0, After::marker},
    {"WHUNIT", "HRTWBW", 0, 0, After::marker}, {"WHUNIT", "HRTXBW", 0, 0, After::marker},
    {"WHUNIT", "HRXFBW", 0, 0, After::marker}, {"WHUNIT", "HRXSBW", 0, 0, After::marker},
    {"WHUNIT", "HTFACW", 0, 0, After::one}, {"WHUNIT", "HTTSBW", 0, 0, After::marker},
    {"WHUNIT", "HTXSBW", 0, 0, After::marker}, {"WHUNIT", "HUTXBW", 0, 0, After::marker},
    {"WHUNIT", "HTTSGW", 0, 0, After::marker},
    {"WHUNIT", "HTTSTW", 0, 0, After::marker}, {"WHUNIT", "HTTSLW", 0, 0, After::marker}, {"WHUNIT", "QDRTUW", 0, 0, After::marker},
    {"WHUNIT", "QDTSTW", 1, 2, After::marker}, {"WHUNIT", "QDXSTW", 0, 0, After::marker},
    {"WHUNIT", "QDTOTW", 0, 0, After::marker}, {"WHUNIT", "TDEFMW", 0, 0, After::marker},
    {"QHUNIT", "RHTSGQ", 0, 0, After::marker}, {"QHUNIT", "RHTSTQ", 0, 0, After::marker},
    {"QHUNIT", "RHTSLQ", 0, 0, After::marker}, {"QHUNIT", "AHTSGQ", 0, 0, After::marker},
    {"QHUNIT", "AHTSTQ", 0, 0, After::marker}, {"QHUNIT", "AHTSLQ", 0, 0, After::marker},
    // Fans and noise: the standard-state words and GDFANW, TTFANW, PSFANW are kept.
    {"WNOISE", "PAFA1W", 0, 0, After::marker}, {"WNOISE", "PAFA3W", 0, 0, After::marker},
    {"WNOISE", "RVFANW", 0, 0, After::marker}, {"WNOISE", "VRFANW", 0, 0, After::marker},
    {"WNOISE", "VUFACW", 0, 0, After::marker}, {"WNOISE", "WAFANW", 0, 0, After::marker},
    {"WNOISE", "WAUNWW", 0, 0, After::marker}, {"WNOISE", "WWFASW", 0, 0, After::marker},
    {"WNOISE", "WWFAWW", 0, 0, After::marker}, {"WNOISE", "PTBLDW", 0, 0, After::marker},
    {"WNOISE", "DIHUBW", 0, 0, After::marker}, {"WNOISE", "RVSELW", 0, 0, After::marker},
    {"WNOISE", "PASELW", 0, 0, After::marker}, {"WNOISE", "WASELW", 0, 0, After::marker},
    {"WNOISE", "VUTIPW", 0, 0, After::marker}, {"WNOISE", "PAUNAW", 0, 0, After::marker},
    {"WNOISE", "WAUNSW", 0, 0, After::marker}, {"WNOISE", "JFSELW", 0, 0, After::marker},
    {"WNOISE", "NBLADW", 0, 0, After::zero},
    {"WPDARX", "PDARXW", 0, 0, After::marker}, {"WPDARX", "XSIDE_DROP_DIVISOR", 0, 0, After::one},
    {"WPDTSX", "PDTSCW", 0, 0, After::marker}, {"WPDTSX", "PDTSPW", 0, 0, After::marker},
    {"WPDTSX", "PDTS1W", 0, 0, After::marker}, {"WPDTSX", "PDTS2W", 0, 0, After::marker},
    {"WPDTSX", "PDTS3W", 0, 0, After::marker}, {"WPDTSX", "PDTS4W", 0, 0, After::marker},
    {"WPDTSX", "PRESSURE_DROP_FACTOR", 0, 0, After::one},
};

// The two resets run one after the other and only their combined effect is compared, so the list
// does not tell which of them writes a word. The check works both ways: a listed word that is not
// written fails, and so does a written word that is not listed.
TEST_F(CoreTest, InputPreparationResetsWriteExactlyTheirWordsOfTheBlocks) {
    pattern_core(c);
    RESET_RESULT_VALUES(c);
    RESET_RESULT_WORDS(c);

    for (const BlockInfo& b : ALL_BLOCKS)
        for (const BlockMemberInfo& m : b.members)
            for (int64_t e = 1; e <= m.words; ++e) {
                // Every word starts as kept, so a misspelt name in the list matches nothing and
                // shows up as a failure once the reset writes that word.
                After want = After::kept;
                // WSTPRP needs no entries in the list. Its expectation is the marker for every
                // member, which the integer branch below turns into -999, so the test passes only
                // while all its words are real.
                if (b.name == "WSTPRP") want = After::marker;  // the whole block, profile curves included
                for (const Write& w : BLOCK_WRITES)
                    if (b.name == w.block && m.name == w.member && (w.first == 0 || (e >= w.first && e <= w.last)))
                        want = w.value;
                // Names the word being compared, since the assertions below see only a bare value.
                // The first mismatch ends the test, so a failing run reports one word and not
                // thousands.
                SCOPED_TRACE(std::string(b.name) + "." + std::string(m.name) + " element " + std::to_string(e));
                if (m.type == WordType::real) {
                    const double v = real_words(b.address(c), m)[e - 1];
                    // Only kept, marker and one make sense for a real word. Any other entry gives
                    // -999.0, so listing a real member with zero or two fails here instead of
                    // passing unnoticed.
                    const double expected = want == After::kept ? PATTERN_REAL : want == After::marker ? MISSING_VALUE
                                            : want == After::one ? 1.0 : -999.0;
                    ASSERT_EQ(v, expected);
                } else {
                    const int64_t v = integer_words(b.address(c), m)[e - 1];
                    // Integer words accept kept, zero and two. Marker or one on an integer member
                    // yields -999 and fails, which keeps the list honest about each member's type.
                    const int64_t expected = want == After::kept ? PATTERN_INTEGER : want == After::zero ? 0
                                             : want == After::two ? 2 : -999;
                    ASSERT_EQ(v, expected);
                }
            }
}

// Covers the storage that the block tables do not describe, which is why each area is checked by
// its own means. Patterning first matters: without it, an area already holding the marker would
// pass even if the resets skipped it.
TEST_F(CoreTest, InputPreparationResetsEmptyTheResultAreas) {
    pattern_core(c);
    RESET_RESULT_VALUES(c);
    RESET_RESULT_WORDS(c);

    // Design candidates: the marker in columns 1-7, 10, 11, 16-21 and -32767 in 8, 9, 12-15,
    // every row; checked through the named columns.
    const DESIGN_CANDIDATE_TABLE& d = c.DESIGN_CANDIDATE_TABLE;
    // Fifteen real columns, matching 1-7, 10, 11 and 16-21 (7 + 2 + 6). The six integer columns
    // below complete the 21.
    const CandidateReals* reals[] = {&d.tube_length, &d.actual_area, &d.required_area, &d.area_ratio,
                                     &d.tube_side_pressure_drop, &d.x_side_pressure_drop, &d.unit_fan_power,
                                     &d.tube_side_drop_ratio, &d.x_side_drop_ratio, &d.price, &d.unit_fan_power_copy,
                                     &d.operating_cost, &d.x_side_flow, &d.air_outlet_temperature, &d.face_velocity};
    const CandidateIntegers* integers[] = {&d.tubes_per_bundle, &d.tube_rows, &d.passes, &d.bays,
                                           &d.bundles_per_bay, &d.fans_per_bay};
    // Runs to MAX_DESIGN_CANDIDATES because the clearing must not stop at the number of candidates
    // an earlier run stored.
    for (int64_t row = 1; row <= MAX_DESIGN_CANDIDATES; ++row) {
        for (const CandidateReals* col : reals) ASSERT_EQ((*col)(row), MISSING_VALUE) << "row " << row;
        for (const CandidateIntegers* col : integers) ASSERT_EQ((*col)(row), MISSING_INTEGER) << "row " << row;
    }

    // The column number runs on from one array to the other: 1 to 3 address the integers in
    // numbers, 4 to 14 the reals in temperatures. The second index of temperatures therefore does
    // not start again at 1.
    for (int64_t i = 1; i <= MAX_WALL_TEMPERATURE_GROUPS; ++i) {
        for (int64_t k = 1; k <= 3; ++k) ASSERT_EQ(c.TUBE_WALL_TEMPERATURE_TABLE.numbers(i, k), MISSING_INTEGER);
        for (int64_t k = 4; k <= 14; ++k) ASSERT_EQ(c.TUBE_WALL_TEMPERATURE_TABLE.temperatures(i, k), MISSING_VALUE);
    }

    const POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    // The first and last entries of a few tables stand for the rest. The last one shows that the
    // clearing here reached the full length of the table.
    for (int64_t n : {int64_t{1}, MAX_RESULT_POINTS}) {
        EXPECT_EQ(p.arPassNoTS(n), MISSING_INTEGER);
        EXPECT_EQ(p.arRowNoOT(n), MISSING_INTEGER);
        EXPECT_EQ(p.arFlowRegimeTSP(n), MISSING_INTEGER);
        EXPECT_EQ(p.arTempTS(n), MISSING_VALUE);
        EXPECT_EQ(p.arTempDewPtOT(n), MISSING_VALUE);
        EXPECT_EQ(p.momentum_gradient_TSP(n), MISSING_VALUE);
    }
    // An empty group is counted as 1, not 0. A counter of 0 would make the next
    // RESET_POINT_RESULT_TABLES clear every entry, while 1 limits it to the first.
    EXPECT_EQ(p.POINT_COUNT_TS, 1);
    EXPECT_EQ(p.POINT_COUNT_OT, 1);
    EXPECT_EQ(p.POINT_COUNT_TSP, 1);

    // The output phase's area whole: an earlier run's results must not pass for this run's.
    EXPECT_EQ(c.FINAL_RESULT_ARRAYS.WDGEOM(1), MISSING_VALUE);
    // From here on the checks are single samples, one element or one name per array, unlike the
    // word-by-word comparison of the named blocks.
    EXPECT_EQ(c.FINAL_RESULT_ARRAYS.WDMECH(100), MISSING_VALUE);
    EXPECT_EQ(c.FINAL_RESULT_ARRAYS.WDLTNO(81), MISSING_VALUE);
    EXPECT_EQ(c.FINAL_RESULT_ARRAYS.WDPSNO(1), MISSING_VALUE);
    EXPECT_EQ(c.PASS_PRESSURE_DROP_ARRAYS.WDPASS(50, 4), MISSING_VALUE);
    EXPECT_TRUE(c.MATERIAL_NAME_TEXTS.WDMATL(6).blank());
}

// Tables of the two step groups hold v at entries 1..n and the pattern after.
struct PointCase {
    // The tube-side and x-side step counters act together on the step tables; the tube-side
    // pressure counter acts alone on its own group.
    int64_t ts, ot, tsp;         // counters before the reset
    // The last entry expected to be cleared in each group. For counters 40, 55 and 10 that is 55
    // for the step tables, the larger of the first two, and 10 for the pressure tables.
    int64_t step_cleared, tsp_cleared;
    const char* why;
};

TEST_F(CoreTest, PointTablesAreClearedUpToTheirCounters) {
    // A tube-side counter below 1 or above 2500 is not rescued by a valid x-side one: 0 with 1, -3
    // with 5 and 2501 with 7 all expect the whole step group cleared, not the larger of the two
    // counts.
    const PointCase cases[] = {
        {40, 55, 10, 55, 10, "an x-side count above the tube-side one widens the step clearing"},
        {55, 40, 10, 55, 10, "the tube-side count when it is the larger"},
        {1, 1, 1, 1, 1, "empty groups: only the first entry"},
        {0, 1, 0, MAX_RESULT_POINTS, MAX_RESULT_POINTS, "a counter of 0 clears every entry"},
        {-3, 5, -1, MAX_RESULT_POINTS, MAX_RESULT_POINTS, "a negative counter clears every entry"},
        {2501, 7, 2501, MAX_RESULT_POINTS, MAX_RESULT_POINTS, "above 2500 clears every entry"},
        {2500, 2500, 2500, MAX_RESULT_POINTS, MAX_RESULT_POINTS, "a full group"},
    };
    // The cases share one core, so each has to restore the pattern and set its own counters; the
    // previous case left cleared entries and counters of 1 behind.
    for (const PointCase& k : cases) {
        SCOPED_TRACE(k.why);
        pattern_core(c);
        POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
        // The counters have to be in place before the reset, which reads them to find how far to
        // clear and then overwrites them.
        p.POINT_COUNT_TS = k.ts;
        p.POINT_COUNT_OT = k.ot;
        p.POINT_COUNT_TSP = k.tsp;
        RESET_POINT_RESULT_TABLES(c);
        for (const PointTableInfo& t : POINT_TABLES) {
            SCOPED_TRACE(std::string(t.name));
            // Tables of every group other than tube_side_pressure follow the shared step extent,
            // so in the first case an x-side table and a tube-side step table are both cleared
            // through entry 55.
            const int64_t n = t.group == PointGroup::tube_side_pressure ? k.tsp_cleared : k.step_cleared;
            // Tests the edge of the clearing: with n = 55, entries 1 and 55 must hold the marker
            // and entry 56 the pattern. With n = 1 the first entry is simply checked twice.
            for (int64_t e : {int64_t{1}, n, n + 1}) {
                // When the whole table is cleared, n + 1 lies past its end, so it must be skipped
                // before the pointer is indexed.
                if (e > MAX_RESULT_POINTS) continue;
                const bool cleared = e <= n;
                // Entries are counted from 1 but the pointers from 0, hence e - 1. These are
                // EXPECT checks, so one wrong table does not hide the results of the others.
                if (t.integer)
                    EXPECT_EQ(point_integers(p, t)[e - 1], cleared ? MISSING_INTEGER : PATTERN_INTEGER) << e;
                else
                    EXPECT_EQ(point_reals(p, t)[e - 1], cleared ? MISSING_VALUE : PATTERN_REAL) << e;
            }
        }
        // The counters return to 1 even from 0, negative or too large values, so a second reset
        // straight afterwards would touch only the first entry of each table.
        EXPECT_EQ(p.POINT_COUNT_TS, 1);
        EXPECT_EQ(p.POINT_COUNT_OT, 1);
        EXPECT_EQ(p.POINT_COUNT_TSP, 1);
    }
}

// The comparison is by signed value, not by difference from the marker: -5.0 differs from it but
// does not count as given.
TEST(FlagGivenValuesUnused, FlagsValuesStrictlyAboveTheMarker) {
    struct Row {
        double value;
        int64_t flag_after;
        const char* why;
    };
    // The flag starts at 3, and 6 is what the call writes for a given value. The fourth row lies
    // just over the limit, so a comparison with a tolerance would fail it.
    const Row rows[] = {{MISSING_VALUE, 3, "the marker itself"},
                        {0.0, 3, "zero is not above the marker"},
                        {-5.0, 3, "a negative value is not above the marker"},
                        {1.0000001e-20, 6, "just above the marker"},
                        {42.0, 6, "a given value"}};
    auto deck = std::make_unique<DeckArrays>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // Refilled on each pass because the call leaves unflagged elements alone. Otherwise the 6
        // set by the fourth row would still be there in the fifth, which would then pass without
        // any write.
        deck->IDTOP.fill(3);
        deck->IDTPF.fill(3);
        // One element each in the first and last of the five value arrays. The same two elements
        // are overwritten on every pass, so no given value from an earlier row lingers elsewhere.
        deck->DTOP(2, 9) = r.value;
        deck->DTPF(6, 200) = r.value;
        // The five value arrays come first, then their five flag arrays in the same order: DTOP
        // goes with IDTOP and DTPF with IDTPF. A new pair has to keep both positions in step.
        FLAG_GIVEN_VALUES_UNUSED(deck->DTOP, deck->DTGM, deck->DTPR, deck->DTDS, deck->DTPF, deck->IDTOP, deck->IDTGM,
                                 deck->IDTPR, deck->IDTDS, deck->IDTPF);
        // The flag must change at the same indices as the value, so a shifted or transposed index
        // would leave a 3 here in the last two rows.
        EXPECT_EQ(deck->IDTOP(2, 9), r.flag_after);
        EXPECT_EQ(deck->IDTPF(6, 200), r.flag_after);
        // This test never assigns DTOP(1, 9), so its flag must stay 3 in every row, including
        // those where its neighbour turns to 6.
        EXPECT_EQ(deck->IDTOP(1, 9), 3);  // a marker beside it keeps its flag
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
