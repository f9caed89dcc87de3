// The user x-side databank in a test folder: an entry saved from the members reads back into
// them, kind-N entries fill values 1-20 only, codes are compacted, duplicates and missing codes
// raise their messages, a look-up never creates the bank, and a damaged bank ends with a message.
#include "core/legacy_input/xside_databank.h"

#include <gtest/gtest.h>

#include <string>

#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class XsideDatabankTest : public CoreTest {
protected:
    TempFolder dir;
    FArray<FixedText<10>, 4> codes{};
    int64_t status = 2;

    XsideDatabankTest() {
        c.QCNTRL.JFILEQ = 3;
        c.RUN_FOLDERS.engine_folder_text = dir.path().string();
    }
    void run() {
        empty_message_store(c);
        COUNT_MESSAGE(c, COUNT_RESET_ALL);
        status = 2;
        READ_USER_XSIDE_DATABANK(c, codes, status);
    }
    bool recorded(int64_t n) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == n) return true;
        return false;
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
    // Fin type 1 with data pairs (digits 1, 3, 2, 1) on round tubes.
    void fin_type_1() {
        QPBUND& x = c.QPBUND;
        QGTUBE& g = c.QGTUBE;
        x.JHIXSQ(1) = 1;
        x.JPIXSQ(1) = 3;
        x.JFIXSQ(1) = 2;
        x.JMIXSQ(1) = 1;
        x.FPXS1Q(1) = 2.5;   // flow parameter by digit 2
        x.HTAR1Q(1) = 40;    // heat transfer by digit 1
        x.PPXS1Q(1) = 0.125;
        x.FPXS2Q(1) = 5;
        x.HTAR2Q(1) = 60;
        x.PPXS2Q(1) = 0.25;
        g.JTPFNQ(1) = 2;
        g.ZDFNFQ(1) = 433;
        g.DIFNTQ(1) = 0.05716;
        g.ZDFNTQ(1) = 0.0004;
        g.DIFNRQ(1) = 0.0254;
        g.JEXMTQ(2) = 62;
        g.NFNCRQ(1) = 0;
        g.DDFNWQ(1) = 0;
        g.CNEXMQ(2) = 204;
        g.GDEXMQ(2) = 2700;
        g.CNEXMQ(1) = 50;
        g.GDEXMQ(1) = 7850;
        g.JSHTUQ = 0;
        g.DITUEQ(1) = 0.0254;
        g.DITUIQ(1) = 0.0212;
        g.JEXMTQ(1) = 1;
    }
};

TEST_F(XsideDatabankTest, IdentityCodesAreCompacted) {
    EXPECT_EQ(compact_identity_code("AB CD").view(), "      ABCD");
    EXPECT_EQ(compact_identity_code("  A B").view(), "        AB");
    EXPECT_EQ(compact_identity_code("").view(), "          ");
    EXPECT_EQ(xside_databank_path(c), dir.file("XSUSER.DAT"));
    c.QCNTRL.JFILEQ = 2;
    EXPECT_EQ(xside_databank_path(c), "USRXDB");
}

TEST_F(XsideDatabankTest, SavedEntryLoadsBackIntoTheMembers) {
    fin_type_1();
    codes(1) = "AB CD";
    c.QPBUND.JXUSEQ(1) = 2;
    run();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(codes(1).view(), "      ABCD");
    const std::string bank = dir.read("XSUSER.DAT");
    EXPECT_EQ(bank.substr(0, bank.find('\n')),
              "          1      ABCD 0.100E+01 0.300E+01 0.200E+01 0.100E+01 E");
    EXPECT_EQ(bank.substr(bank.find('\n') + 1, 61),
              "  0.250E+01 0.400E+02 0.125E+00 0.500E+01 0.600E+02 0.250E+00");

    // Into a clean core: the members come back (three decimals of the file's E format).
    Core& other = c;
    other.QPBUND = QPBUND{};
    other.QGTUBE = QGTUBE{};
    other.QGTUBE.CNEXMQ(1) = 16;  // the tube's own conductivity stands
    other.QPBUND.JXUSEQ(1) = 1;
    codes(1) = "AB CD";
    run();
    EXPECT_EQ(status, 2);
    const QPBUND& x = other.QPBUND;
    const QGTUBE& g = other.QGTUBE;
    EXPECT_EQ(x.JHIXSQ(1), 1);
    EXPECT_EQ(x.JPIXSQ(1), 3);
    EXPECT_EQ(x.JFIXSQ(1), 2);
    EXPECT_EQ(x.JMIXSQ(1), 1);
    EXPECT_EQ(x.FPXS1Q(1), 2.5);
    EXPECT_EQ(x.HTAR1Q(1), 40);
    EXPECT_EQ(x.PPXS2Q(1), 0.25);
    EXPECT_EQ(g.JTPFNQ(1), 2);
    EXPECT_EQ(g.ZDFNFQ(1), 433);
    EXPECT_EQ(g.DIFNTQ(1), 0.0572) << "0.05716 kept to the three decimals of the file";
    EXPECT_EQ(g.DIFNRQ(1), 0.0254);
    EXPECT_EQ(g.JEXMTQ(2), 62);
    EXPECT_EQ(g.CNEXMQ(2), 204);
    EXPECT_EQ(g.CNEXMQ(1), 16);
    EXPECT_EQ(g.GDEXMQ(1), 7850) << "taken: it was not set";
    EXPECT_EQ(g.DITUEQ(1), 0.0254);
    EXPECT_EQ(g.DITUIQ(1), 0.0212);
    EXPECT_DOUBLE_EQ(g.DDTUWQ(1), (0.0254 - 0.0212) / 2);
    EXPECT_EQ(g.JEXMTQ(1), 1);
}

TEST_F(XsideDatabankTest, KindNFillsTwentyValuesAndTubeDataStays) {
    dir.write("XSUSER.DAT",
              "          7      FINN 0.200E+01 0.200E+01 0.200E+01 0.200E+01 N\n"
              "  0.300E+01 0.400E+00 0.500E+01 0.600E+00 0.000E+00 0.000E+00\n"
              "  0.700E+01 0.350E+03 0.500E-01 0.300E-03 0.254E-01 0.300E+01\n"
              "  0.000E+00 0.000E+00 0.180E+03 0.270E+04\n"
              "          8      FINE 0.100E+01 0.100E+01 0.100E+01 0.100E+01 E\n"
              "  0.100E+01 0.100E+01 0.100E+01 0.100E+01 0.100E+01 0.100E+01\n"
              "  0.100E+01 0.100E+01 0.100E+01 0.100E+01 0.100E+01 0.100E+01\n"
              "  0.100E+01 0.100E+01 0.100E+01 0.100E+01 0.999E+02 0.100E+01\n"
              "  0.000E+00 0.300E-01 0.200E-01 0.000E+00 0.000E+00 0.900E+01\n");
    QGTUBE& g = c.QGTUBE;
    g.DITUEQ(2) = 0.0191;
    g.JEXMTQ(1) = 0;
    g.CNEXMQ(1) = 1.0e-6;  // not above 1e-5: the bank's value is taken
    c.QPBUND.JXUSEQ(2) = 1;
    c.QPBUND.JXUSEQ(3) = 1;
    codes(2) = "FINN";
    codes(3) = "FI NE";
    run();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(c.QPBUND.JMIXSQ(2), 2);
    EXPECT_EQ(c.QPBUND.HPXSCQ(2), 3);
    EXPECT_EQ(c.QPBUND.PPXSEQ(2), 0.6);
    EXPECT_EQ(g.JTPFNQ(2), 7);
    EXPECT_EQ(g.GDEXMQ(3), 2700);
    EXPECT_EQ(g.DITUEQ(2), 0.0191) << "kind N: the tube keeps its own diameter";
    // Kind E of fin type 3: tube data too.
    EXPECT_EQ(g.CNEXMQ(1), 99.9);
    EXPECT_EQ(g.JEXMTQ(1), 9) << "the tube material was below 1";
    EXPECT_EQ(g.DITUEQ(3), 0.03);
    EXPECT_DOUBLE_EQ(g.DDTUWQ(3), (0.03 - 0.02) / 2);
}

TEST_F(XsideDatabankTest, DuplicateAndMissingCodes) {
    fin_type_1();
    c.QPBUND.JXUSEQ(1) = 2;
    c.QPBUND.JXUSEQ(2) = 2;
    codes(1) = "SAME";
    codes(2) = "SAME";
    run();
    EXPECT_EQ(counted(592), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(592, 1)), 2);
    EXPECT_EQ(status, 2) << "counted only";
    const std::string once = dir.read("XSUSER.DAT");
    EXPECT_EQ(once.find("SAME", once.find("SAME") + 1), std::string::npos) << "stored once";

    for (int64_t t = 1; t <= 4; ++t) c.QPBUND.JXUSEQ(t) = 1;
    codes(1) = "NONE1";
    codes(2) = "NONE2";
    codes(3) = "NONE3";
    codes(4) = "NONE4";
    run();
    for (int64_t n : {570, 571, 590, 591}) EXPECT_TRUE(recorded(n)) << n;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(dir.read("XSUSER.DAT"), once);
}

TEST_F(XsideDatabankTest, LookUpNeverCreatesTheBank) {
    c.QPBUND.JXUSEQ(1) = 1;
    codes(1) = "ANY";
    run();
    EXPECT_TRUE(recorded(572));
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(dir.exists("XSUSER.DAT"));
}

// A bank cut short inside an entry, or with a field that is not a number, is read as far as it
// goes: entries before the damage serve, a save is refused (572) and the file is left alone.
TEST_F(XsideDatabankTest, DamagedBankEndsWithAMessage) {
    const std::string good =
        "          1      GOOD 0.000E+00 0.000E+00 0.000E+00 0.000E+00 N\n"
        "  0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "  0.200E+01 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "  0.000E+00 0.000E+00 0.000E+00 0.000E+00\n";
    for (const std::string& damage : {std::string("          2      CUT  0.000E+00 0.000E+00 0.000E+00 0.000E+00 E\n"
                                                  "  0.000E+00 0.000E+00\n"),
                                      std::string("          2      BAD  0.1x0E+00 0.000E+00 0.000E+00 0.000E+00 E\n")}) {
        dir.write("XSUSER.DAT", good + damage);
        c.QPBUND.JXUSEQ(1) = 1;
        c.QPBUND.JXUSEQ(2) = 1;
        c.QPBUND.JXUSEQ(3) = 2;
        codes(1) = "GOOD";
        codes(2) = "LATER";
        codes(3) = "NEW";
        run();
        EXPECT_EQ(c.QGTUBE.JTPFNQ(1), 2) << "the entry before the damage serves";
        EXPECT_TRUE(recorded(571));
        EXPECT_TRUE(recorded(572)) << "no entry appended after the damage";
        EXPECT_EQ(dir.read("XSUSER.DAT"), good + damage);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
