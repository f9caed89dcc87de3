// Layout of the named blocks: word counts, member places and starting values, checked through the
// member tables against positions counted by hand from the block definitions (word n counted
// from 1 at the start of the block).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/run/block_tables.h"
#include "core/driver/zero_start_check.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Place {
    const char* block;
    const char* member;
    int64_t word;        // first word of the member, counted from 1
    WordType type;
    int64_t words;       // its size in words
    int64_t lower;       // bounds of its first dimension (1:1 for a scalar)
    int64_t upper;
    bool named;
    const char* why;
};

constexpr WordType R = WordType::real;
constexpr WordType I = WordType::integer;

const Place PLACES[] = {
    {"QCNTRL", "IITMXQ", 1, I, 1, 1, 1, true, "first word"},
    {"QCNTRL", "MESSAGE_COUNTERS", 5, I, 20, 1, 2, true, "2x10 counters after four scalars"},
    {"QCNTRL", "MODE_WORK_WORD", 29, I, 1, 1, 1, false, "the working word keeps its place"},
    {"QCNTRL", "JOPTNQ", 30, I, 1, 1, 1, true, "mode word after the unnamed word"},
    {"QCNTRL", "JREFXQ", 41, I, 1, 1, 1, true, "the reflux words after the report switches"},
    {"QCNTRL", "JREFLQ", 42, I, 1, 1, 1, true, "second reflux word"},
    {"QCNTRL", "JUNIT", 47, I, 47, 0, 46, true, "unit sets from block code 0"},
    {"QCNTRL", "JWARNQ", 97, I, 1, 1, 1, true, "warning state"},
    {"QCNTRL", "VERSNQ", 101, R, 1, 1, 1, true, "the last named real"},
    {"QCNTRL", "BALANCE_START", 104, I, 1, 1, 1, false, "heat-balance order third after VERSNQ"},
    {"QCNTRL", "PROGRAM_MODE", 105, I, 1, 1, 1, false, "the program mode item last"},
    {"QDVICE", "MINT1Q", 1, I, 1, 1, 1, true, "first unit number"},
    {"QDVICE", "MREADQ", 9, I, 1, 1, 1, true, "deck unit"},
    {"QDVICE", "MWOUTQ", 17, I, 1, 1, 1, true, "output form, last word"},
    {"QMONTR", "JMNTRQ", 1, I, 24, 1, 24, true, "the 24 switches"},
    {"QGTUBE", "ACBNEQ", 1, R, 5, 0, 4, false, "indexed like ACBNSQ, a name of our own"},
    {"QGTUBE", "ARHTMQ", 21, R, 4, 1, 4, false, "the four words before ARRTBQ(0)"},
    {"QGTUBE", "ACBNSQ", 6, R, 5, 0, 4, true, "(0:4) array"},
    {"QGTUBE", "ZDTUTQ", 145, R, 1, 1, 1, true, "last word the result reset clears"},
    {"QGTUBE", "RGTUIQ", 146, R, 4, 1, 4, false, "wall roughness, held as reals"},
    {"QGTUBE", "JEXMTQ", 150, I, 6, 1, 6, true, "first word the result reset zeroes"},
    {"QGTUBE", "NTUSPQ", 196, I, 1, 1, 1, true, "steps per tube"},
    {"QGTUBE", "JFRTSQ", 197, I, 4, 1, 4, false, "kept by the result reset"},
    {"QGTUBE", "FINAL_COPY_WORDS", 201, I, 20, 1, 20, false, "copied in one piece"},
    {"QGBUND", "DIBNHQ", 5, R, 5, 0, 4, true, "(0:4) array"},
    {"QGBUND", "NTSPSQ", 16, I, 1, 1, 1, true, "passes"},
    {"QGBUND", "NTUPIQ", 22, I, 162, 1, 162, true, "81 pass-layout pairs"},
    {"QGBUND", "NTURWQ", 186, I, 1, 1, 1, true, "rows"},
    {"QGUNIT", "ACHDPQ", 1, R, 51, 0, 50, true, "pass boundaries 0 to 50"},
    {"QGUNIT", "DDHDIQ", 1055, R, 1, 1, 1, true, "after the first 1000 unused words"},
    {"QGUNIT", "JBNUBQ", 2187, I, 1, 1, 1, true, "after the run of 22 words"},
    {"QGUNIT", "NTUPCQ", 2347, I, 20000, 1, 20000, true, "per tube group and row"},
    {"QGUNIT", "NUCONQ", 22397, I, 40000, 1, 40000, true, "largest array"},
    {"QGUNIT", "UNIT_PRICE_WORDS", 62397, R, 8, 1, 8, false, "unit price first"},
    {"QXFOUL", "ACAFEQ", 102, R, 101, 0, 100, false, "101 words by row"},
    {"QXFOUL", "HRAFCQ", 1519, R, 1, 1, 1, true, "after eleven (0:100) arrays"},
    {"QXFOUL", "RDAFHQ", 1520, R, 100, 1, 100, true, "(100) row array"},
    {"QXFOUL", "JAFOPQ", 1822, I, 1, 1, 1, false, "x-side fouling option"},
    {"QTFOUL", "HRTFIQ", 4, R, 1, 1, 1, true, "given fouling resistance"},
    {"QTFOUL", "ZZTFPQ", 12, R, 3, 1, 3, true, "fouling curve"},
    {"QTFOUL", "JTFSWQ", 19, I, 1, 1, 1, true, "last word"},
    {"QPBUND", "HTXSGQ", 46, R, 4, 1, 4, true, "per tube type"},
    {"QPBUND", "PDXSRQ", 74, R, 1, 1, 1, true, "required bundle pressure drop"},
    {"QPBUND", "JXUSEQ", 95, I, 4, 1, 4, true, "last named member"},
    {"QPBUND", "PDXSGQ", 99, R, 4, 1, 4, true, "pressure-drop multiplier per tube type"},
    {"QPBUND", "FLXS2Q", 106, R, 1, 1, 1, false, "H2O mole fraction, the last word"},
    {"QAIRDV", "GXARDQ", 1, R, 144, 1, 144, true, "mass flux grid"},
    {"QAIRDV", "TTARDQ", 217, R, 144, 1, 144, true, "after 144 + 72 words"},
    {"QAIRDV", "NBNDIQ", 435, I, 1, 1, 1, true, "grid size"},
    {"QAIRDV", "NTUDSQ", 438, I, 6, 1, 6, true, "last member"},
    {"QTHEAT", "QDTSIQ", 10, R, 1, 1, 1, true, "tube-side heat load"},
    {"QTHEAT", "MENP2Q", 26, I, 1, 1, 1, true, "last named member"},
    {"QTHEAT", "TUBE_SIDE_HOT_CODE", 28, I, 1, 1, 1, false, "hot-side word"},
    {"QHUNIT", "RHTSGQ", 1, R, 1, 1, 1, true, "phase sums lead the block"},
    {"QHUNIT", "AHTSGQ", 4, R, 1, 1, 1, true, "weights after the three quotients"},
    {"QHUNIT", "AHTSLQ", 6, R, 1, 1, 1, true, "the last phase sum"},
    {"QHUNIT", "SHTSBQ", 16, R, 1, 1, 1, true, "before the step's own word"},
    {"QHUNIT", "NSTSPQ", 20, I, 3, 1, 3, true, "phase step weights"},
    {"QDESGN", "MAX_FACE_VELOCITY", 5, R, 1, 1, 1, false, "maximum face velocity"},
    {"QDESGN", "NTDPNQ", 12, I, 1, 1, 1, true, "last named member"},
    {"QDESGN", "MAX_CANDIDATES", 28, I, 1, 1, 1, false, "largest number of candidates"},
    {"QDESGN", "MIN_APPROACH_TEMPERATURE", 32, R, 1, 1, 1, false, "approach temperature"},
    {"QDESGN", "SERIES_CRITERION", 46, I, 1, 1, 1, false, "series criterion"},
    {"QFANCH", "DTFACQ", 2, R, 180, 1, 12, true, "12 x 15 fan-curve table"},
    {"QFANCH", "JFACHQ", 195, I, 1, 1, 1, true, "fan-curve switch"},
    {"QFANHW", "TTFAWQ", 18, R, 1, 1, 1, true, "after the unnamed word"},
    {"QFANHW", "JTIPSQ", 24, I, 1, 1, 1, false, "five integers at the end"},
    {"QFANHW", "JFGIVQ", 27, I, 1, 1, 1, false, "fans given or selected"},
    {"UARINL", "GHARIU", 3, R, 1, 1, 1, true, "after two unnamed words"},
    {"UARINL", "TTARIU", 8, R, 1, 1, 1, true, "inlet temperature"},
    {"UARINL", "RADIATING_GAS_FLAG", 14, I, 1, 1, 1, false, "the integer after five reals"},
    {"UAROUT", "TTAROU", 4, R, 1, 1, 1, true, "outlet temperature"},
    {"UPUNIT", "GFARUU", 3, R, 1, 1, 1, true, "unit flow"},
    {"UPUNIT", "UNIT_FLOW_UNSHARED", 5, R, 1, 1, 1, false, "the last of two words at the end"},
    {"UTSINL", "PSTSIU", 3, R, 1, 1, 1, true, "inlet pressure"},
    {"UTSINL", "TUBE_SIDE_TOTAL_FLOW", 7, R, 1, 1, 1, false, "total tube-side flow"},
    {"UTSOUT", "XGTSRU", 5, R, 1, 1, 1, true, "between TTTSOU and XGTSOU"},
    {"UTSOUT", "XGTSOU", 6, R, 1, 1, 1, true, "outlet quality, last"},
    {"UDESGN", "GXTDFU", 9, R, 4, 1, 4, true, "fitting fluxes"},
    {"UDESGN", "RTTXVU", 21, R, 1, 1, 1, true, "before four unnamed words"},
    {"UDESGN", "ZDTDLU", 26, R, 4, 1, 4, true, "last member"},
    {"WHUNIT", "ESARFW", 8, R, 4, 1, 4, true, "per tube type"},
    {"WHUNIT", "HTFACW", 18, R, 1, 1, 1, true, "heat-transfer factor"},
    {"WHUNIT", "HTTSGW", 23, R, 1, 1, 1, false, "zone coefficients after HUTXBW"},
    {"WHUNIT", "HTTSLW", 25, R, 1, 1, 1, false, "the third of them"},
    {"WHUNIT", "TDEFMW", 35, R, 1, 1, 1, true, "before the last word"},
    {"WSTPRP", "OGARSW", 19, R, 1, 1, 1, true, "first single word"},
    {"WSTPRP", "RETHGW", 31, R, 2, 1, 2, false, "two pairs among the named ones"},
    {"WSTPRP", "RETHLW", 33, R, 2, 1, 2, false, "the second of them"},
    {"WSTPRP", "VDTSLW", 51, R, 2, 1, 2, true, "last pair"},
    {"WSTPRP", "PROPERTY_PROFILE_CURVES", 53, R, 288, 1, 12, false, "24 curves of 12 points"},
    {"WPDTSX", "PDTSPW", 51, R, 150, 1, 150, true, "three per pass"},
    {"WPDTSX", "PDTS1W", 264, R, 1, 1, 1, true, "after 63 working words"},
    {"WPDTSX", "TUBE_SIDE_DP_ESTIMATE", 268, R, 1, 1, 1, false, "estimated pressure change after PDTS4W"},
    {"WPDTSX", "PRESSURE_DROP_FACTOR", 473, R, 1, 1, 1, false, "word 473 of the block"},
    {"WPDTSX", "PDTSGW", 874, R, 200, 1, 200, false, "third part table"},
    {"WPDTSX", "PLTS4W", 1077, R, 1, 1, 1, false, "last word"},
    {"WPDARX", "PDARXW", 1, R, 13, 1, 13, true, "13 components"},
    {"WPDARX", "VUARXW", 14, R, 13, 1, 13, false, "a velocity per component"},
    {"WPDARX", "XSIDE_DROP_DIVISOR", 27, R, 1, 1, 1, false, "word 27"},
    {"WGFTSX", "VUTSOW", 24, R, 1, 1, 1, true, "end of the 24 flow words"},
    {"WGFTSX", "VUTLFW", 25, R, 6000, 1, 6000, true, "first per-group array"},
    {"WGFTSX", "JPSFLW", 18025, I, 6000, 1, 6000, true, "first integer group array"},
    {"WGFTSX", "JGPFLW", 30025, I, 6000, 1, 6000, true, "last group array"},
    {"WEIGHT", "GWUNFW", 10, R, 1, 1, 1, true, "last named weight"},
    {"WEIGHT", "VLHDIW", 11, R, 1, 1, 1, false, "volumes after the weights"},
    {"WEIGHT", "VLNZOW", 17, R, 1, 1, 1, false, "the last volume"},
    {"WNOISE", "GDSTDW", 1, R, 1, 1, 1, false, "leading word"},
    {"WNOISE", "VUFACW", 15, R, 1, 1, 1, true, "face velocity"},
    {"WNOISE", "WWFAWW", 24, R, 1, 1, 1, true, "fan power"},
    {"WNOISE", "GDFANW", 25, R, 1, 1, 1, false, "twelve reals"},
    {"WNOISE", "JFSELW", 36, R, 1, 1, 1, false, "the last of them"},
    {"WNOISE", "NBLADW", 37, I, 1, 1, 1, false, "then one integer"},
    {"WTTTUX", "GHXOGW", 1, R, 4000, 1, 4000, false, "first of six arrays of 4000"},
    {"WTTTUX", "TTXOGW", 20001, R, 4000, 1, 4000, false, "last of the six"},
    {"WTTTUX", "TTTUWW", 24001, R, 4000, 1, 4000, true, "wall temperatures"},
    {"WTTTUX", "TTTUXW", 28001, R, 40000, 1, 40000, true, "last member"},
};

const std::pair<const char*, int64_t> WORD_COUNTS[] = {
    {"QAIRDV", 443},  {"QCNTRL", 106},  {"QDESGN", 48},   {"QDVICE", 17},    {"QFANCH", 196},
    {"QFANHW", 28},   {"QGBUND", 189},  {"QGTUBE", 220},  {"QGUNIT", 62404}, {"QHUNIT", 22},
    {"QMONTR", 24},   {"QTFOUL", 19},   {"QTHEAT", 28},   {"QXFOUL", 1822},
    {"QPBUND", 103 + 3},  // three words past the listed five: the CO2 and H2O fractions
    {"UARINL", 14},   {"UAROUT", 4},    {"UDESGN", 29},   {"UPUNIT", 5},     {"UTSINL", 7},
    {"UTSOUT", 6},    {"WEIGHT", 17},   {"WGFTSX", 36024}, {"WHUNIT", 36},   {"WNOISE", 37},
    {"WPDARX", 27},   {"WPDTSX", 1077},  {"WSTPRP", 340},  {"WTTTUX", 68000},
};


TEST(NamedBlocks, MembersSitAtTheirWords) {
    for (const Place& p : PLACES) {
        SCOPED_TRACE(std::string(p.block) + "." + p.member + ": " + p.why);
        const BlockInfo* b = find_block(p.block);
        ASSERT_NE(b, nullptr);
        const BlockMemberInfo* m = find_member(*b, p.member);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->first_word(), p.word);
        EXPECT_EQ(m->type, p.type);
        EXPECT_EQ(m->words, p.words);
        EXPECT_EQ(m->named, p.named);
        EXPECT_EQ(m->rank == 0 ? 1 : m->lower[0], p.lower);
        EXPECT_EQ(m->rank == 0 ? 1 : m->upper[0], p.upper);
    }
}

// Every block once, in alphabetical order, with its size: the trace walks this list.
TEST(NamedBlocks, WordCountsAndAlphabeticalList) {
    ASSERT_EQ(std::size(ALL_BLOCKS), std::size(WORD_COUNTS));
    EXPECT_EQ(ALL_BLOCKS[0].name, "QAIRDV");
    EXPECT_EQ(ALL_BLOCKS[std::size(ALL_BLOCKS) - 1].name, "WTTTUX");
    for (const auto& [name, words] : WORD_COUNTS) {
        SCOPED_TRACE(name);
        const BlockInfo* b = find_block(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->words, words);
    }
}

// A member reached by name through the tables is the struct member itself, element order
// included: the trace and the resets write what the calculation reads.
TEST_F(CoreTest, TableAddressesAreTheStructMembers) {
    const BlockInfo& q = *find_block("QCNTRL");
    std::byte* base = q.address(c);
    integer_words(base, *find_member(q, "JOPTNQ"))[0] = 12;
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 12);
    // Column-major: element (2,1) is the second word, (1,2) the third.
    int64_t* counters = integer_words(base, *find_member(q, "MESSAGE_COUNTERS"));
    counters[1] = 7;
    counters[2] = 9;
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 7);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 2), 9);
}

// Every block starts as zeros in a fresh core: no word holds the marker or a default until the
// run's own set-up writes it.
TEST_F(CoreTest, FreshCoreHoldsZeroInEveryWord) {
    for (const BlockInfo& b : ALL_BLOCKS) {
        SCOPED_TRACE(std::string(b.name));
        const std::byte* base = b.address(c);
        int64_t nonzero = 0;
        for (int64_t k = 0; k < b.words * 8; ++k) nonzero += base[k] != std::byte{0};
        EXPECT_EQ(nonzero, 0);
    }
}

// The zero-start blocks come from zeroed storage instead of their own initialisers: that is the
// same start only while each block's initialisers give zero bytes throughout.
TEST(ZeroStartBlocks, EachValueInitialisesToZeroBytes) { EXPECT_EQ(first_block_not_starting_zeroed(), ""); }

// A core made where an earlier core's blocks were written and freed (the allocator hands the
// storage out again), or in storage kept for core after core, starts from zeros all the same.
TEST(ZeroStartBlocks, ACoreAfterAWrittenOneStartsAtZero) {
    const auto scribble = [](Core& core) {
        for (const BlockInfo& b : ALL_BLOCKS) std::memset(b.address(core), 0x5a, static_cast<size_t>(b.words) * 8);
    };
    const auto nonzero_bytes = [](Core& core) {
        int64_t n = 0;
        for (const BlockInfo& b : ALL_BLOCKS) {
            const std::byte* base = b.address(core);
            for (int64_t k = 0; k < b.words * 8; ++k) n += base[k] != std::byte{0};
        }
        return n;
    };
    for (int round = 0; round < 2; ++round) {
        auto core = make_core();
        scribble(*core);
    }
    EXPECT_EQ(nonzero_bytes(*make_core()), 0);

    CoreStorage storage;
    {
        Core first(storage);
        scribble(first);
    }
    Core second(storage);
    EXPECT_EQ(nonzero_bytes(second), 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
