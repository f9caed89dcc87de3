// The deck-to-blocks step of the older route on small deck arrays: the pass-layout recode, the
// rows of the fin types, the fan curve, grid counts, the bundle angle, older material codes, the
// x-side user data and the databank call, fouling messages, the enhancement curve, the inlet
// humidity, flows, design-search words; and both input routes on the example deck.
#include "core/legacy_input/legacy_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/legacy_input/legacy_block_words.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/run_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Put into a deck item, the marker means that the item was left out.
constexpr double M = MISSING_VALUE;

// Each test fills d item by item, calls run() and reads the blocks of c. Records and fields keep
// their deck numbers, so g(108, 1) is item 108.1. The step writes back into d, so a second run()
// without sound_case() starts from the deck that the first one left.
class LegacyCommonTest : public CoreTest {
protected:
    DeckArrays d{};
    FinIdentityTexts ids{};
    int64_t fatal = 0;

    double& op(int64_t rec, int64_t f) { return d.DTOP(f, deck_record_row(SECTION_OPTIONS, rec, 0)); }
    // Records from 171 up bypass deck_record_row and sit at a fixed offset: 171 gives row 66 and
    // 172 gives row 67. The letter has no effect on them.
    int64_t grow(int64_t rec, int64_t letter = 0) {
        return rec >= 171 ? rec - 105 : deck_record_row(SECTION_GEOMETRY, rec, letter);
    }
    double& g(int64_t rec, int64_t f, int64_t letter = 0) { return d.DTGM(f, grow(rec, letter)); }
    // The flag beside each value. Setting a value through g() leaves its flag as it was, so a test
    // that depends on a flag sets it here as well.
    int64_t& gf(int64_t rec, int64_t f) { return d.IDTGM(f, grow(rec)); }
    double& ts(int64_t rec, int64_t f) { return d.DTPR(f, deck_record_row(SECTION_TUBE_SIDE, rec, 0)); }
    int64_t& tsf(int64_t rec, int64_t f) { return d.IDTPR(f, deck_record_row(SECTION_TUBE_SIDE, rec, 0)); }
    // Tube side and x-side share DTPR and differ only in the section that picks the row: ts(204,
    // 3) and xs(204, 3) are two separate items.
    double& xs(int64_t rec, int64_t f) { return d.DTPR(f, deck_record_row(SECTION_X_SIDE, rec, 0)); }
    int64_t& xsf(int64_t rec, int64_t f) { return d.IDTPR(f, deck_record_row(SECTION_X_SIDE, rec, 0)); }
    double& ds(int64_t rec, int64_t f, int64_t letter = 0) {
        return d.DTDS(f, deck_record_row(SECTION_DISTRIBUTION, rec, letter));
    }
    double& pf(int64_t rec, int64_t f, int64_t letter) {
        return d.DTPF(f, deck_record_row(SECTION_PERFORMANCE + 1, rec, letter));
    }
    double& v(int64_t p) { return d.WymoInput(p); }

    // A simulation (mode 9) of one bay, one bundle, one circuit, 4 rows of 96 tubes.
    void sound_case() {
        // Only the deck starts afresh. Apart from the two control words below, the blocks of c
        // keep what an earlier run or the test left in them, so a test clears by hand a block
        // whose old content could pass for a new result.
        d = DeckArrays{};
        c.QCNTRL.JOPTNQ = 9;
        c.QCNTRL.JPROGQ = 2;
        op(20, 5) = 3;
        g(102, 1) = 1;
        g(102, 2) = 1;
        g(102, 3) = 2;
        g(105, 1) = 2;
        g(105, 2) = 4;
        g(109, 1) = 96;
        g(110, 1) = 0.0212;
        g(110, 2) = 0.0254;
        g(111, 1) = 2;
        ts(202, 2) = 20;
        ts(204, 1) = 350;
        ts(204, 2) = 320;
        // Inlet pressure, with the pressure drop in the next item: 500000 - 50000 gives the outlet
        // of 450000 that FlowsPerUnitAndCircuit expects.
        ts(204, 3) = 500000;
        ts(204, 4) = 50000;
        xs(250, 1) = 1;
        xs(251, 1) = 300;
    }
    // Store, counts and the fatal flag are cleared before the call, so counted(), recorded() and
    // fatal speak of the last run alone. A test that runs twice can therefore still expect a count
    // of exactly 1.
    void run() {
        empty_message_store(c);
        COUNT_MESSAGE(c, COUNT_RESET_ALL);
        fatal = 0;
        LEGACY_DECK_TO_COMMON(c, ids, d, fatal);
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
    bool recorded(int64_t n) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == n) return true;
        return false;
    }
    int64_t int_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.integer_parameters(message_slot(n, s)); }
    // Reads word k of DSRCHQ out of the raw bytes of QDESGN: k = 1 lies QDESGN_WORDS_BEFORE_DSRCHQ
    // words of 8 bytes from the start, k = 16 another 15 words on. A member added ahead of it in
    // the block shifts the words, so the constant has to follow. memcpy avoids reading the word
    // through a pointer of another type.
    double dsrch(int64_t k) const {
        const std::byte* word = reinterpret_cast<const std::byte*>(&c.QDESGN) +
                                8 * (legacy_word::QDESGN_WORDS_BEFORE_DSRCHQ + k - 1);
        double r;
        std::memcpy(&r, word, 8);
        return r;
    }
    // The same word taken as an integer. The bits are copied, not converted, so a count stored as
    // int64_t, such as word 16, would come out of dsrch() as a meaningless number.
    int64_t dsrch_int(int64_t k) const {
        const std::byte* word = reinterpret_cast<const std::byte*>(&c.QDESGN) +
                                8 * (legacy_word::QDESGN_WORDS_BEFORE_DSRCHQ + k - 1);
        int64_t r;
        std::memcpy(&r, word, 8);
        return r;
    }
};

// The odd fields carry a number times 100 plus a remainder and are recoded to times 1000: 205 is 2
// and 5 and becomes 2005, 310 becomes 3010. The even fields, 1 and 2, pass unchanged.
TEST_F(LegacyCommonTest, PassLayoutRecodedOnce) {
    sound_case();
    // With three rows the largest number, the 3 of 310, just fits, so the words count as not yet
    // recoded.
    g(105, 2) = 3;
    g(108, 1) = 205;
    g(108, 2) = 1;
    g(108, 3) = 310;
    g(108, 4) = 2;
    run();
    EXPECT_EQ(g(108, 1), 2005);
    EXPECT_EQ(g(108, 3), 3010);
    EXPECT_EQ(g(108, 4), 2);
    EXPECT_EQ(g(108, 5), M) << "a word not given stays not given";
    const std::vector<int64_t> words{c.QGBUND.NTUPIQ(1), c.QGBUND.NTUPIQ(2), c.QGBUND.NTUPIQ(3), c.QGBUND.NTUPIQ(4)};
    EXPECT_EQ(words, (std::vector<int64_t>{2005, 1, 3010, 2}));
    // The deck now holds 2005 and 3010. Without the test of hundreds against rows this second pass
    // would recode them once more: 2005 has 20 hundreds and would become 20005.
    run();
    EXPECT_EQ(g(108, 1), 2005) << "largest hundreds 30 above 3 rows: left";
    EXPECT_EQ(c.QGBUND.NTUPIQ(3), 3010);
}

// NFNLRQ holds the last row of each fin type as a running total: 4, 8, 12 for three types. With 13
// rows the ends stay the same, row 13 belongs to no type, and message 534 reports 13 and 3 and is
// fatal.
TEST_F(LegacyCommonTest, RowsOfTheFinTypes) {
    for (double rows : {12.0, 13.0}) {
        sound_case();
        g(105, 2) = rows;
        g(110, 4) = 3;
        g(113, 1) = 4;
        run();
        EXPECT_EQ(c.QGTUBE.NFNLRQ(1), 4) << rows;
        EXPECT_EQ(c.QGTUBE.NFNLRQ(2), 8) << rows;
        EXPECT_EQ(c.QGTUBE.NFNLRQ(3), 12) << rows;
        EXPECT_EQ(recorded(534), rows == 13) << rows;
        if (rows == 13) {
            EXPECT_EQ(int_slot(534, 1), 13);
            EXPECT_EQ(int_slot(534, 2), 3);
            EXPECT_EQ(fatal, 1);
        }
    }
}

// Each record from 165 on holds two points of three fields, flow first and efficiency third. Point
// p starts at record 165 + (p - 1) / 2 in whole numbers, field 1 or 4: point 5 is 167.1 and the
// efficiency of point 2 is 165.6.
TEST_F(LegacyCommonTest, FanCurve) {
    sound_case();
    g(162, 2) = 70;
    g(162, 3) = 3.048;
    g(165, 1) = 100;  // point 1
    g(165, 4) = 90;   // point 2
    g(165, 6) = 60;   // its efficiency
    // Points 3 and 4 are left without a flow, yet the count goes by the last point given, so it is
    // 5 and not 3.
    g(167, 1) = 50;   // point 5
    g(164, 4) = 1;
    run();
    EXPECT_EQ(c.QFANCH.NFACHQ, 5) << "the last point with a flow";
    EXPECT_EQ(c.QFANCH.DTFACQ(1, 3), 70) << "the approximate static efficiency";
    EXPECT_EQ(c.QFANCH.DTFACQ(2, 3), 60);
    EXPECT_EQ(counted(550), 0);
    EXPECT_EQ(c.QFANCH.JFACHQ, 1);
    EXPECT_EQ(g(164, 1), 3.048) << "the characteristic diameter from the fan";
    EXPECT_EQ(gf(164, 1), 1);
    EXPECT_EQ(c.QFANCH.DIFACQ, 3.048);

    sound_case();
    c.QFANCH = QFANCH{};  // the curve of the case before stays where nothing replaces it
    for (int64_t f : {1, 4}) g(165, f) = 100;
    g(166, 1) = 100;
    g(164, 4) = 1;
    run();
    EXPECT_EQ(c.QFANCH.DTFACQ(1, 3), 65) << "no efficiency at all: 65";
    // One message for the whole curve, not one for each of its three points.
    EXPECT_EQ(counted(550), 1);
    EXPECT_EQ(c.QFANCH.JFACHQ, 2);
    sound_case();
    run();
    EXPECT_EQ(c.QFANCH.JFACHQ, 2);
    EXPECT_EQ(gf(164, 4), 3);
}

TEST_F(LegacyCommonTest, GridCountsAndFrames) {
    sound_case();
    // With 4 here the grid is 1 by 1 although 602 holds 3 and 2; the 3 of sound_case() lets the
    // counts of 602 through.
    op(20, 5) = 4;
    ds(602, 1) = 3;
    ds(602, 2) = 2;
    g(107, 1) = 4;
    run();
    EXPECT_EQ(c.QAIRDV.NBNDIQ, 1);
    EXPECT_EQ(c.QAIRDV.NBNDJQ, 1);
    EXPECT_EQ(c.QGBUND.NRPBNQ, 1);
    sound_case();
    ds(602, 1) = 3;
    // The missing second count is read as 1 and does not reach NBNDJQ as the marker.
    ds(602, 2) = M;
    run();
    EXPECT_EQ(c.QAIRDV.NBNDIQ, 3);
    EXPECT_EQ(c.QAIRDV.NBNDJQ, 1);
    sound_case();
    g(102, 5) = 1;  // A or V frame
    g(102, 2) = 3;
    g(105, 4) = 0;  // x-side flow direction 0: an A frame takes 45 degrees
    ds(602, 1) = 2;
    run();
    EXPECT_EQ(counted(604), 1);
    EXPECT_TRUE(recorded(607)) << "an odd number of bundles per bay";
    EXPECT_EQ(c.QGUNIT.JSHFAQ, 3);
    EXPECT_EQ(c.QGUNIT.ANARFQ, 45);
}

TEST_F(LegacyCommonTest, RightAngleMakesBundleTypeOne) {
    sound_case();
    // 0.0000873 radians short of a right angle, so 90 degrees is met within a tolerance and not
    // exactly. The bundle type found is also written back to 105.3 with flag 3.
    g(109, 5) = 1.5707090;  // 89.995 degrees
    run();
    EXPECT_EQ(c.QGBUND.JTPBNQ, 1);
    EXPECT_EQ(g(105, 3), 1.0);
    EXPECT_EQ(gf(105, 3), 3);
}

// 160.2 holds the louvre angle, which the deck reader turned into radians, or for louvre type K
// (5) the loss coefficient, which it left alone: only the angle goes back to degrees.
TEST_F(LegacyCommonTest, LouvreAngleBackInDegreesLossCoefficientAsGiven) {
    struct Row { double type, given, expected; const char* why; };
    const Row rows[] = {
        {1, 3.1415926 / 6, 30.0, "an angle of type A, in radians from the reader"},
        {5, 3.0, 3.0, "type K: a loss coefficient, not 172 degrees"},
        {2, M, M, "a missing angle stays missing"},
        {2, 0.0, 0.0, "an angle of 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        sound_case();
        g(160, 1) = r.type;
        g(160, 2) = r.given;
        run();
        // The angles above are written with 3.1415926, and at 30 degrees the tolerance is 3e-8. A
        // conversion with more digits of pi would come out 5e-7 low and fail, so the step has to
        // use the same short value.
        EXPECT_NEAR(c.QFANHW.ANLVOQ, r.expected, 1e-9 * std::max(1.0, r.expected));
        // The marker is a tiny number that nearness cannot tell from a given 0; this check parts
        // the third row from the fourth.
        EXPECT_EQ(IS_GIVEN(c.QFANHW.ANLVOQ), IS_GIVEN(r.expected));
    }
}

// A fan guard, support or exit recovery left out of the deck takes no loss or gain: as the marker
// its coefficient made the results carry 1e-20 velocity heads, a number that counts as given.
TEST_F(LegacyCommonTest, MissingFanLossCoefficientsTakeNoLoss) {
    struct Row { double guard, support, exit; const char* why; };
    const Row rows[] = {
        {M, M, M, "none given"},
        {0.2, M, 0.5, "a guard without supports"},
        {0.0, 0.35, M, "a given 0 stays"},
    };
    // The results are compared exactly with this, so a marker that got through would fail even
    // though it is tiny.
    auto expected = [](double given) { return given == M ? 0.0 : given; };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        sound_case();
        g(161, 5) = r.guard;
        g(161, 6) = r.support;
        g(161, 3) = r.exit;
        run();
        EXPECT_EQ(c.QFANHW.PKFAGQ, expected(r.guard));
        EXPECT_EQ(c.QFANHW.PKFASQ, expected(r.support));
        EXPECT_EQ(c.QFANHW.PKUNEQ, expected(r.exit));
    }
}

// Item 111.5 is a material code here, but it arrives scaled as a length: 3 x 0.0254 = 0.0762. The
// step has to turn it back into 3 before it looks up the code, which comes out as 8. JPROGQ is set
// after sound_case(), which puts 2 there.
TEST_F(LegacyCommonTest, OlderVersionMaterialCodes) {
    sound_case();
    c.QCNTRL.JPROGQ = 1;
    c.QCNTRL.JUNIT(1) = 2;
    g(111, 5) = 0.0762;  // 3 (in) read as a material code
    gf(111, 5) = 6;
    run();
    EXPECT_EQ(c.QGTUBE.JEXMTQ(2), 8);
    // 111.5 is not cleared for this run; a conductivity marked as given in 111.6 wins over it, and
    // the material becomes 1 with that value.
    gf(111, 6) = 6;
    g(111, 6) = 200;
    run();
    EXPECT_EQ(c.QGTUBE.JEXMTQ(2), 1) << "a conductivity given in the fin record";
    EXPECT_EQ(c.QGTUBE.CNEXMQ(2), 200);
}

// The first run saves a user fin to XSUSER.DAT and the second finds it again by its identity, so
// both need the same folder and this order. The digits of 2321 set the methods one by one: 3 for
// JPIXSQ, 2 for JFIXSQ, 1 for JMIXSQ; the leading 2 gives way to 5 because 256.6 holds a scaling
// factor.
TEST_F(LegacyCommonTest, XSideUserDataAndTheDatabank) {
    TempFolder dir;
    c.QCNTRL.JFILEQ = 3;
    c.RUN_FOLDERS.engine_folder_text = dir.path().string();
    sound_case();
    xs(250, 3) = 2321;
    xs(250, 4) = 1;
    xs(254, 1) = 2.5;
    xs(256, 6) = 1.2;
    // Stored without the blank and set to the right of ten characters, five blanks and MYFIN; the
    // lookup further down uses the spelling without the blank.
    ids(1) = "MY FIN";
    run();
    EXPECT_EQ(c.QPBUND.JHIXSQ(1), 5) << "the scaling factor";
    EXPECT_EQ(c.QPBUND.HTXSGQ(1), 1.2);
    EXPECT_EQ(c.QPBUND.JPIXSQ(1), 3);
    EXPECT_EQ(c.QPBUND.JFIXSQ(1), 2);
    EXPECT_EQ(c.QPBUND.JMIXSQ(1), 1);
    EXPECT_EQ(c.QPBUND.FPXS1Q(1), 2.5) << "flow parameter by digit 2";
    EXPECT_EQ(c.QPBUND.JXUSEQ(1), 2) << "above 1000: saved";
    EXPECT_NE(dir.read("XSUSER.DAT").find("     MYFIN 0.500E+01 0.300E+01 0.200E+01 0.100E+01 E"), std::string::npos);
    EXPECT_EQ(ids(1).view(), "     MYFIN");
    // Looked up: the identity comes back into the deck, calculated.
    sound_case();
    // A value below 1000 asks for a lookup: the saved 5, 3, 2 and 1 return as 5321.
    xs(250, 3) = 3;
    xs(250, 4) = 1;
    ids(1) = "MYFIN";
    // Cleared so that the 1 expected below cannot be mixed up with the 2 left by the saving run.
    c.QPBUND.JXUSEQ(1) = 0;
    run();
    EXPECT_EQ(c.QPBUND.JXUSEQ(1), 1);
    EXPECT_EQ(xs(250, 3), 5321);
    EXPECT_EQ(xsf(250, 3), 3);
}

// An option whose data are lacking falls back to 1 with a message. Options 2 and 4 raise 606 in
// mode 9, option 4 raises 567 in mode 5, and option 3 stands without a load. Option 1 with a load
// in mode 5 is the reverse: 568 is raised and the load is withdrawn.
TEST_F(LegacyCommonTest, FoulingOptionsWithoutTheirData) {
    struct Case {
        int64_t mode;
        double option, load;
        int64_t message, expected_option;
    } cases[] = {{9, 2, M, 606, 1}, {5, 4, M, 567, 1}, {9, 4, M, 606, 1}, {9, 3, M, 0, 3}, {5, 1, 5e5, 568, 1}};
    for (const Case& k : cases) {
        sound_case();
        c.QCNTRL.JOPTNQ = k.mode;
        ts(240, 1) = k.option;
        ts(205, 1) = k.load;
        run();
        if (k.message != 0) {
            EXPECT_EQ(counted(k.message), 1) << k.option;
        }
        EXPECT_EQ(c.QTFOUL.JTFSWQ, k.expected_option) << k.option;
        if (k.message == 606) {
            // The message carries the option asked for, 2 or 4, although JTFSWQ already holds 1.
            EXPECT_EQ(int_slot(606, 1), static_cast<int64_t>(k.option));
        }
        if (k.message == 568) {
            EXPECT_EQ(c.QTHEAT.QDTSIQ, M);
        }
    }
}

// Record 710 and its continuation hold two points each, a Reynolds number and two factors. They
// are given as 10000, 5000, 1000, 500; the last is dropped and the rest sorted upward, each pair
// of factors moving with its number: 0.05 goes with 1000 to place 1, 0.004 with 10000 to place 3.
TEST_F(LegacyCommonTest, EnhancementCurveSortedInLogarithms) {
    sound_case();
    ts(220, 1) = 4;
    pf(710, 1, 0) = 10000;
    pf(710, 2, 0) = 0.02;
    pf(710, 3, 0) = 0.004;
    pf(710, 4, 0) = 5000;
    pf(710, 5, 0) = 0.03;
    pf(710, 6, 0) = 0.006;
    pf(710, 1, 1) = 1000;  // 710A
    pf(710, 2, 1) = 0.05;
    pf(710, 3, 1) = 0.01;
    pf(710, 4, 1) = 500;   // a Reynolds number without its factors does not count
    pf(710, 5, 1) = 0;
    run();
    const USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    EXPECT_EQ(u.NUCTSQ, 1);
    EXPECT_EQ(u.UCFRSQ(1), 1);
    EXPECT_EQ(u.UCLASQ(1), 3);
    EXPECT_EQ(u.UCLREQ(1, 1), std::log(1000.0));
    EXPECT_EQ(u.UCLREQ(2, 1), std::log(5000.0));
    EXPECT_EQ(u.UCLREQ(3, 1), std::log(10000.0));
    EXPECT_EQ(u.UCLFFQ(1, 1), std::log(0.05));
    EXPECT_EQ(u.UCLCJQ(3, 1), std::log(0.004));
    EXPECT_EQ(c.QTHEAT.JESTSQ, 4);
    EXPECT_TRUE(std::isfinite(u.UCLFFQ(4, 1)) || u.UCLASQ(1) == 3);

    ts(202, 6) = 3;  // two-phase
    run();
    EXPECT_EQ(counted(608), 1);

    // One point makes no curve: the message is raised, no curve is kept, and the 4 asked for in
    // 220.1 falls back to 0.
    sound_case();
    ts(220, 1) = 4;
    pf(710, 1, 0) = 10000;
    pf(710, 2, 0) = 0.02;
    pf(710, 3, 0) = 0.004;
    run();
    EXPECT_EQ(counted(609), 1);
    EXPECT_EQ(int_slot(609, 1), 1);
    EXPECT_EQ(c.USER_CURVE_SELECT.NUCTSQ, 0);
    EXPECT_EQ(c.QTHEAT.JESTSQ, 0);
}

// Relative humidity 60 % at 298.15 K and 101325 Pa: the system's saturation law gives 3187.0 Pa
// and 0.622 x 0.6 x 3187.0 / (101325 - 0.6 x 3187.0) = 0.011964. IF97 gives 3169.7 Pa and, with
// 0.621945, 0.011897: the system lies 0.6 % above.
TEST_F(LegacyCommonTest, InletHumidity) {
    sound_case();
    xs(250, 1) = 2;
    xs(251, 1) = 298.15;
    xs(251, 3) = 2;
    v(95) = 60;
    v(139) = 2;
    xs(204, 3) = 101325;
    run();
    EXPECT_EQ(xs(251, 4), 60) << "position 95 into 251.4";
    EXPECT_NEAR(c.UARINL.SATURATION_PRESSURE, 3187.0, 0.05);
    EXPECT_NEAR(c.UARINL.GHARIU, 0.011964, 5e-7);
    // A wider check against the standard: 0.7 % of 0.011964 is 8.4e-5, and the two values lie
    // 6.7e-5 apart.
    EXPECT_NEAR(c.UARINL.GHARIU, 0.011897, 0.011964 * 0.007);
    EXPECT_EQ(c.UARINL.PSARIU, 101325);

    sound_case();
    xs(250, 1) = 2;
    xs(251, 3) = 5;
    // A tracer for the tube-side pressure, unlike the 500000 of the run before. It would reach
    // PSTSIU only if the step went on past the humidity code 5 that it refuses with 575.
    ts(204, 3) = 123;
    run();
    EXPECT_TRUE(recorded(575));
    EXPECT_EQ(fatal, 1);
    EXPECT_NE(c.UTSINL.PSTSIU, 123) << "returned at once";
}

// Per bundle on the x-side: 10 x 2 bays x 2 bundles = 40, with the given 10 kept beside it. On the
// tube side the flow is split instead: 20 over 2 bays x 1 bundle x 4 circuits = 2.5.
TEST_F(LegacyCommonTest, FlowsPerUnitAndCircuit) {
    sound_case();
    xs(202, 2) = 10;
    xs(250, 2) = 1;  // per bundle
    g(102, 1) = 2;
    g(102, 2) = 2;
    run();
    EXPECT_EQ(c.UPUNIT.GFARUU, 40);
    EXPECT_EQ(c.UPUNIT.GIVEN_UNIT_FLOW, 10);
    sound_case();
    g(102, 1) = 2;
    g(107, 1) = 4;
    run();
    EXPECT_EQ(c.UTSINL.GFTSIU, 2.5);
    EXPECT_EQ(c.UTSINL.TUBE_SIDE_TOTAL_FLOW, 20);
    sound_case();
    g(102, 1) = M;  // no bays: no circuits
    run();
    EXPECT_EQ(c.UTSINL.GFTSIU, M) << "no division by zero";
    EXPECT_EQ(c.UTSOUT.PSTSOU, 450000);
    EXPECT_EQ(c.WPDTSX.TUBE_SIDE_DP_ESTIMATE, 50000);
}

TEST_F(LegacyCommonTest, SettingsAndDesignSearchWords) {
    // An outer limit left out gives 100, and 600 is cut to 500. A page of 100 lines is cut to 85,
    // while 20 is too short and ends at the run's 60.
    struct Case {
        double outer, lines;
        int64_t search, page;
    } cases[] = {{M, 100, 100, 85}, {600, 20, 500, 60}, {250, 50, 250, 50}};
    for (const Case& k : cases) {
        sound_case();
        c.QDVICE.MLNMXQ = 60;
        op(21, 6) = k.outer;
        op(10, 4) = k.lines;
        run();
        EXPECT_EQ(dsrch_int(16), k.search) << k.outer;
        EXPECT_EQ(c.QDVICE.MLNMXQ, k.page) << k.lines;
    }
    sound_case();
    c.QCNTRL.JOPTNQ = 12;
    // Both limits are given as 1: the least is lifted to 2 and the other is then raised to meet
    // it.
    g(171, 5) = 1;
    g(171, 6) = 1;
    g(172, 5) = 700000;
    xs(265, 4) = 6;
    v(122) = 310;
    run();
    EXPECT_EQ(dsrch(2), 2) << "at least two";
    EXPECT_EQ(dsrch(1), 2) << "raised to the least";
    EXPECT_EQ(c.QDESGN.PSDSNQ, 700000) << "DSRCHQ(17)";
    EXPECT_EQ(c.QDESGN.MAX_FACE_VELOCITY, 6) << "DESGXQ(1)";
    EXPECT_EQ(c.QDESGN.SERIES_LOWEST_OUTLET, 310);
    // The 96 tubes of sound_case() do not get here in mode 12.
    EXPECT_EQ(c.QGBUND.NTUBNQ, 0);
    EXPECT_EQ(c.QGUNIT.NBYUNQ, 1);
}


// Each copied or coded member from its own item: a distinct value in every item of the tables,
// read back from the member the table names. A wrong record or field shows as a wrong value.
TEST_F(LegacyCommonTest, MemberTablesTakeTheirOwnItems) {
    enum Where { OP, GM, TS, XS, VEC };
    // For VEC, rec is the running position and field is not used. read is a plain function
    // pointer, so the lambdas below may capture nothing.
    struct Row {
        const char* member;
        Where at;
        int64_t rec, field;
        double value;
        double (*read)(const Core&);
    };
    // All rows are written before the single run. Rows that share an item must therefore carry the
    // same value, as the two for 111.6 do, and together they must form a deck that the step does
    // not refuse part way, or later members would stay unset.
    const Row rows[] = {
        {"IITMXQ", OP, 21, 1, 31, [](const Core& k) { return double(k.QCNTRL.IITMXQ); }},
        {"IITDMQ", OP, 21, 2, 7, [](const Core& k) { return double(k.QCNTRL.IITDMQ); }},
        {"SHRTOQ", OP, 21, 3, 0.013, [](const Core& k) { return k.QCNTRL.SHRTOQ; }},
        {"SHRTSQ", OP, 21, 4, 0.014, [](const Core& k) { return k.QCNTRL.SHRTSQ; }},
        {"IITOLQ", OP, 21, 5, 55, [](const Core& k) { return double(k.QCNTRL.IITOLQ); }},
        {"JDSTSQ", OP, 20, 3, 3, [](const Core& k) { return double(k.QCNTRL.JDSTSQ); }},
        {"JSWXRQ", OP, 20, 4, 1, [](const Core& k) { return double(k.QCNTRL.JSWXRQ); }},
        {"JFACEQ", OP, 12, 1, 2, [](const Core& k) { return double(k.QCNTRL.JFACEQ); }},
        {"JPRTRQ(3)", OP, 11, 3, 1, [](const Core& k) { return double(k.QCNTRL.JPRTRQ(3)); }},
        {"JUNRSQ", OP, 10, 5, 3, [](const Core& k) { return double(k.QCNTRL.JUNRSQ); }},
        {"ZDTDNQ", GM, 170, 2, 1.5, [](const Core& k) { return k.QDESGN.ZDTDNQ; }},
        {"NTDPMQ", GM, 170, 3, 12, [](const Core& k) { return double(k.QDESGN.NTDPMQ); }},
        {"VUTDNQ", XS, 270, 4, 0.7, [](const Core& k) { return k.QDESGN.VUTDNQ; }},
        {"WXTDMQ", XS, 270, 5, 9000, [](const Core& k) { return k.QDESGN.WXTDMQ; }},
        {"ANLVOQ", GM, 160, 2, 3.1415926 / 4, [](const Core& k) { return k.QFANHW.ANLVOQ; }},
        {"DHBNEQ", GM, 161, 4, 0.41, [](const Core& k) { return k.QFANHW.DHBNEQ; }},
        {"DHUNCQ", GM, 161, 2, 2.2, [](const Core& k) { return k.QFANHW.DHUNCQ; }},
        {"EYFADQ", GM, 162, 1, 93, [](const Core& k) { return k.QFANHW.EYFADQ; }},
        {"JSCIDQ", GM, 160, 3, 1, [](const Core& k) { return double(k.QFANHW.JSCIDQ); }},
        {"JFANXQ(1)", GM, 160, 6, 3, [](const Core& k) { return double(k.QFANHW.JTIPSQ); }},
        {"JFANXQ(3)", GM, 160, 4, 4, [](const Core& k) { return double(k.QFANHW.LOUVRE_CONTROL); }},
        {"NSDFNQ", GM, 162, 6, 2, [](const Core& k) { return k.QFANHW.FAN_SIDES_GIVEN; }},
        {"PKFASQ", GM, 161, 6, 0.35, [](const Core& k) { return k.QFANHW.PKFASQ; }},
        {"PKUNEQ", GM, 161, 3, 0.45, [](const Core& k) { return k.QFANHW.PKUNEQ; }},
        {"TTFAWQ", XS, 251, 5, 263.15, [](const Core& k) { return k.QFANHW.TTFAWQ; }},
        {"FNWIXQ", VEC, 162, 0, 2.5, [](const Core& k) { return k.QFANHW.SHARED_BAY_WIDTH; }},
        {"WAFACQ", GM, 164, 6, 0.8, [](const Core& k) { return k.QFANCH.WAFACQ; }},
        {"NTUSPQ", OP, 20, 2, 20, [](const Core& k) { return double(k.QGTUBE.NTUSPQ); }},
        {"BUNDXQ(1)", GM, 106, 6, 0.03, [](const Core& k) { return k.QGBUND.TUBE_SUPPORT_WIDTH; }},
        {"BUNDXQ(2)", GM, 106, 5, 3, [](const Core& k) { return double(k.QGBUND.NSUPTQ); }},
        {"XDTUPQ", GM, 109, 6, 0.052, [](const Core& k) { return k.QGTUBE.XDTUPQ; }},
        {"ZDFNTQ(2)", GM, 114, 4, 0.0005, [](const Core& k) { return k.QGTUBE.ZDFNTQ(2); }},
        {"ZDTUTQ", GM, 109, 3, 6.3, [](const Core& k) { return k.QGTUBE.ZDTUTQ; }},
        {"TTDSNQ", GM, 172, 6, 423.15, [](const Core& k) { return k.QDESGN.TTDSNQ; }},
        {"GDEXMQ(6)", GM, 142, 5, 7800, [](const Core& k) { return k.QGTUBE.GDEXMQ(6); }},
        {"CNEXMQ(5)", GM, 143, 5, 150, [](const Core& k) { return k.QGTUBE.CNEXMQ(5); }},
        {"JEXMTQ(7)", GM, 142, 6, 5, [](const Core& k) { return double(k.QGTUBE.TUBESHEET_MATERIAL); }},
        {"DDFNWQ(1)", GM, 112, 2, 0.004, [](const Core& k) { return k.QGTUBE.DDFNWQ(1); }},
        {"ARSCFQ(1)", GM, 111, 6, 1.1, [](const Core& k) { return k.QGTUBE.ARHTMQ(1); }},
        {"ARSCFQ(0)", GM, 111, 6, 1.1, [](const Core& k) { return k.QGTUBE.BUNDLE_AREA_SCALER; }},
        {"JBNUBQ", GM, 103, 5, 1, [](const Core& k) { return double(k.QGUNIT.JBNUBQ); }},
        {"ANBNRQ", GM, 105, 5, 30, [](const Core& k) { return k.QGUNIT.ANBNRQ; }},
        {"DDHDOQ", GM, 103, 3, 0.16, [](const Core& k) { return k.QGUNIT.DDHDOQ; }},
        {"DINZOQ", GM, 104, 4, 0.09, [](const Core& k) { return k.QGUNIT.DINZOQ; }},
        {"GUNTXQ(22)", GM, 119, 6, 0.11, [](const Core& k) { return k.QGUNIT.GUNTXQ(22); }},
        {"GUNTXQ(6)", GM, 117, 6, 0.021, [](const Core& k) { return k.QGUNIT.GUNTXQ(6); }},
        {"GUNTXQ(8)", GM, 113, 5, 1.2, [](const Core& k) { return k.QGUNIT.GUNTXQ(8); }},
        {"GUNTXQ(11)", GM, 107, 4, 0.012, [](const Core& k) { return k.QGUNIT.GUNTXQ(11); }},
        {"NNZOTQ", GM, 104, 2, 3, [](const Core& k) { return double(k.QGUNIT.NNZOTQ); }},
        {"PKPPPQ", GM, 103, 4, 0.6, [](const Core& k) { return k.QGUNIT.PKPPPQ; }},
        {"JTPHDQ", GM, 103, 1, 3, [](const Core& k) { return double(k.QGUNIT.JTPHDQ); }},
        {"HTARFQ(2)", XS, 206, 2, 1500, [](const Core& k) { return k.QPBUND.HTARFQ(2); }},
        {"GHUMIQ(2)", XS, 252, 4, 0.02, [](const Core& k) { return k.QPBUND.GHUMIQ(2); }},
        {"QDARIQ", XS, 205, 1, 4.0e5, [](const Core& k) { return k.QPBUND.QDARIQ; }},
        {"JHUMIQ(2)", XS, 252, 3, 2, [](const Core& k) { return double(k.QPBUND.JHUMIQ(2)); }},
        {"VUXSRQ", XS, 265, 1, 3.5, [](const Core& k) { return k.QPBUND.VUXSRQ; }},
        {"CNTFMQ", TS, 240, 3, 0.7, [](const Core& k) { return k.QTFOUL.CNTFMQ; }},
        {"DDTFLQ", TS, 240, 4, 0.0003, [](const Core& k) { return k.QTFOUL.DDTFLQ; }},
        {"HRTFIQ", TS, 240, 2, 0.0002, [](const Core& k) { return k.QTFOUL.HRTFIQ; }},
        {"HRTFPQ(3)", TS, 243, 3, 0.0004, [](const Core& k) { return k.QTFOUL.HRTFPQ(3); }},
        {"HRTFVQ(2)", TS, 242, 3, 0.0006, [](const Core& k) { return k.QTFOUL.HRTFVQ(2); }},
        {"ZZTFPQ(3)", TS, 242, 6, 2.5, [](const Core& k) { return k.QTFOUL.ZZTFPQ(3); }},
        {"JTFCSQ", TS, 241, 2, 4, [](const Core& k) { return double(k.QTFOUL.JTFCSQ); }},
        {"JTFFIQ", TS, 241, 1, 6, [](const Core& k) { return double(k.QTFOUL.JTFFIQ); }},
        {"JTFSPQ", TS, 240, 5, 1, [](const Core& k) { return double(k.QTFOUL.JTFSPQ); }},
        {"RETS2Q", TS, 230, 4, 20000, [](const Core& k) { return k.QTHEAT.RETS2Q; }},
        {"CFTS2Q", TS, 230, 6, 0.006, [](const Core& k) { return k.QTHEAT.CFTS2Q; }},
        {"HTTSFQ(3)", TS, 206, 3, 900, [](const Core& k) { return k.QTHEAT.HTTSFQ(3); }},
        {"JEITSQ", TS, 220, 2, 2, [](const Core& k) { return double(k.QTHEAT.JEITSQ); }},
        {"PGTSMQ", TS, 220, 4, 1.3, [](const Core& k) { return k.QTHEAT.PGTSMQ; }},
        {"JBMTSQ", TS, 211, 3, 2, [](const Core& k) { return double(k.QTHEAT.JBMTSQ); }},
        {"JVSTSQ", TS, 210, 1, 1, [](const Core& k) { return double(k.QTHEAT.JVSTSQ); }},
        {"ZZETBQ", TS, 211, 2, 0.8, [](const Core& k) { return k.QTHEAT.ZZETBQ; }},
        {"CNAFMQ", XS, 253, 5, 0.9, [](const Core& k) { return k.QXFOUL.CNAFMQ; }},
        {"NAFR2Q", XS, 253, 4, 3, [](const Core& k) { return double(k.QXFOUL.NAFR2Q); }},
        {"TTAROU", XS, 252, 1, 315, [](const Core& k) { return k.UAROUT.TTAROU; }},
        {"PDXDBQ", XS, 204, 4, 150, [](const Core& k) { return k.QDESGN.PDXDBQ; }},
        {"TTTSOU", TS, 204, 2, 325, [](const Core& k) { return k.UTSOUT.TTTSOU; }},
    };
    sound_case();
    v(97) = 3;  // x-side fouling option: neither set cleared
    for (const Row& r : rows) {
        switch (r.at) {
            case OP: op(r.rec, r.field) = r.value; break;
            case GM: g(r.rec, r.field) = r.value; break;
            case TS: ts(r.rec, r.field) = r.value; break;
            case XS: xs(r.rec, r.field) = r.value; break;
            case VEC: v(r.rec) = r.value; break;
        }
    }
    run();
    for (const Row& r : rows) {
        // ANLVOQ is the one row whose value changes on the way: it goes in as 3.1415926 / 4
        // radians and comes out in degrees.
        const double expected = std::string(r.member) == "ANLVOQ" ? 45.0 : r.value;
        EXPECT_NEAR(r.read(c), expected, 1e-9 * std::max(1.0, std::fabs(expected))) << r.member;
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
