// The tube arrangement report, held byte for byte to texts drawn by hand from the layout rules:
// image columns are counted from 1, every map line is written after one blank column, so image
// column n is file column n + 1.
#include "core/geometry/tube_arrangement_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core_test.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A fresh core with the report (16) and monitor (14) files open in a private folder.
struct Report {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    TempFolder dir;
    const std::string report = dir.file("report.WYL");
    const std::string monitor = dir.file("monitor.WYM");

    Report() {
        c.QDVICE.MLNPRQ = 16;
        c.QDVICE.MONTRQ = 14;
        c.QDVICE.MLNMXQ = 85;
        c.QCNTRL.JUNOPQ = 1;
        c.QMONTR.JMNTRQ.fill(0);
        c.QGTUBE.NTUSPQ = 2;
        for (auto [unit, path] : {std::pair<int64_t, std::string>{16, report}, {14, monitor}}) {
            UnitOpenRequest request;
            request.name = path;
            request.status = UnitOpenStatus::Replace;
            EXPECT_EQ(c.units.open(unit, request), UnitStatus::Ok);
        }
    }
    std::vector<std::string> lines(int64_t unit) {
        c.units.close(unit);
        std::istringstream in(file_bytes(unit == 16 ? report : monitor));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    // The map drawn row by row (row 1 first, a digit or letter a position: '1'..'9', 'a' = 10 ..,
    // '.' none); one group for the tubes of one pass in a row, represented by the given position
    // (0: the middle tube); the groups numbered pass by pass, row by row.
    void draw(const std::vector<std::string>& rows, int64_t JTPBN = 1, int64_t represented = 0) {
        QGBUND& b = c.QGBUND;
        b.NTURWQ = static_cast<int64_t>(rows.size());
        b.NTURMQ = static_cast<int64_t>(rows[0].size());
        b.JTPBNQ = JTPBN;
        b.JTPBTQ = 1;
        b.NRPBNQ = 1;
        const int64_t M = b.NTURMQ, W = b.NTURWQ;
        c.QGTUBE.NFNLRQ(1) = W;
        TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
        define_arrangement_maps(m, M, W);  // as the case set-up does before laying them out
        const ShapedRef<int64_t, 3> map = pass_map_view(m, M, W);
        const ShapedRef<int64_t, 3> gp(m.NTUGP.flat(), DimExtent{1, M}, DimExtent{1, W}, DimExtent{1, 3});
        int64_t passes = 0, tubes = 0;
        for (int64_t j = 1; j <= W; ++j)
            for (int64_t i = 1; i <= M; ++i) {
                const char ch = rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
                const int64_t p = ch == '.' ? 0 : (ch >= 'a' ? ch - 'a' + 10 : ch - '0');
                map(i, j, 1) = p;
                passes = std::max(passes, p);
                tubes += p > 0 ? 1 : 0;
            }
        b.NTSPSQ = passes;
        b.NTUBNQ = tubes;
        int64_t n = 0, most = 0;
        for (int64_t p = 1; p <= passes; ++p)
            for (int64_t j = 1; j <= W; ++j) {
                int64_t first = 0, last = 0;
                for (int64_t i = 1; i <= M; ++i)
                    if (map(i, j, 1) == p) {
                        if (first == 0) first = i;
                        last = i;
                        map(i, j, 2) = 0;
                    }
                if (first == 0) continue;
                int64_t q = 1;
                while (gp(q, j, 2) > 0) ++q;
                most = std::max(most, q);
                for (int64_t i = first; i <= last; ++i)
                    if (map(i, j, 1) == p) map(i, j, 2) = q;
                gp(q, j, 1) = represented > 0 ? represented : (first + last) / 2;
                gp(q, j, 2) = last - first + 1;
                gp(q, j, 3) = p;
                ++n;
                m.NTUSS(5 * (n - 1) + 1) = p;
                m.NTUSS(5 * (n - 1) + 2) = j;
                m.NTUSS(5 * (n - 1) + 3) = q;
            }
        m.NTUGT = n;
        m.NTUGM = most;
        for (int64_t q = 1; q <= most; ++q)
            for (int64_t j = 1; j <= W; ++j) m.NTUGR(q) += gp(q, j, 2);
    }
};

class ArrangementReport : public ::testing::Test {
protected:
    Report r;
    Core& c = r.c;
    void draw(const std::vector<std::string>& rows, int64_t JTPBN = 1, int64_t represented = 0) {
        r.draw(rows, JTPBN, represented);
    }
    std::vector<std::string> lines(int64_t unit) { return r.lines(unit); }
};

const std::string RULE = " " + std::string(120, '-');

TEST_F(ArrangementReport, SmallBundleWholeText) {
    // Two rows of 4, pass 2 in row 1, pass 1 in row 2, the second tube of each row marked.
    // Frame: w = 3 x 4 + 14 = 26; tube c's middle column 3c + 1 + 10: units digits in image
    // columns 12, 15, 18, 21, the mark in column 14.
    draw({"2222", "1111"}, 1, 2);
    write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
    const std::vector<std::string> expected{
        "",
        "  GEOMETRY OF THE FRONT HEADER - PASS NUMBERS",
        "  *******************************************",
        "",
        "          TUBES SELECTED FOR A GROUP ARE:",
        "          1) ALL IN THE SAME PASS",
        "          2) ALL IN THE SAME ROW",
        "          3) ALL RECEIVE AIR FROM SAME SOURCE (I.E. THE FANS OR ANOTHER GROUP OF TUBES)",
        "   TUBE     * INDICATES THE TUBES USED IN THE HEAT TRANSFER CALCULATION",
        " ROW/TYPE",
        "        +-----------------+",
        "   2/1  /   1 *1  1  1    /",
        "   1/1  /   2 *2  2  2    /",
        "        +-----------------+",
        RULE,
    };
    EXPECT_EQ(lines(16), expected);
    EXPECT_TRUE(lines(14).empty());
}

TEST_F(ArrangementReport, BlocksOf35) {
    // 35 positions: one block with the note; w = 3 x 35 + 14 = 119.
    draw({std::string(35, '1')});
    write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
    std::vector<std::string> out = lines(16);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[8], "");
    EXPECT_EQ(out[9], std::string(25, ' ') + "NOTE:- EACH ROW IS SHOWN IN GROUPS OF 35 TUBES");
    EXPECT_EQ(out[13].size(), 120u);
    EXPECT_EQ(out[13].substr(0, 9), "   1/1  /");
    EXPECT_EQ(out[13].back(), '/');
}

TEST_F(ArrangementReport, ASecondBlockFor36) {
    // 36 positions: a second block with position 36 alone: no "/" in column 8, "/" in column
    // 3 x 1 + 14 = 17, its tube at middle column 11.
    draw({std::string(36, '1')});
    write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
    const std::vector<std::string> out = lines(16);
    ASSERT_EQ(out.size(), 19u);
    // The 35th tube's units digit in image column 3 x 34 + 11 + 1 = 114, nothing after it.
    EXPECT_EQ(out[13].size(), 115u) << "first block open on the right";
    EXPECT_EQ(out[15], "        +--------+");
    EXPECT_EQ(out[16], "   1/1      1    /");
}

TEST_F(ArrangementReport, StaggerAndClosingUp) {
    // Type 4: odd rows start at middle column 11, even rows at 12; a missing position closes up.
    draw({"111", "1.1"}, 4);
    write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
    const std::vector<std::string> out = lines(16);
    EXPECT_EQ(out[11], "   2/1  /    1  1      /");
    EXPECT_EQ(out[12], "   1/1  /   1 *1  1    /");
}

TEST_F(ArrangementReport, MarksOfOneAndTwoDigitPasses) {
    // Passes 1-12 one a row; a marked tube of pass 7 reads "*7", of pass 12 "*12".
    std::vector<std::string> rows;
    for (const char ch : std::string("123456789abc")) rows.push_back(std::string(1, ch));
    draw(rows);
    write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
    const std::vector<std::string> out = lines(16);
    // Row 12 first: image "12/1  / *12  /" -> p = 11, tens at 11, "*" at 10.
    EXPECT_EQ(out[11], "  12/1  / *12    /");
    EXPECT_EQ(out[16], "   7/1  /  *7    /");
}

TEST_F(ArrangementReport, CalculationOrderMapAndChains) {
    // Form 2 to the monitor file (not a table layout with U-bends): group numbers; a tube whose
    // group is not in the sequence shows NTUGT + 1 = 3 as a lone "0".
    draw({"22", "11"});
    c.TUBE_ARRANGEMENT_MAPS.NTUSS(5 * 1 + 2) = 9;  // group 2 (pass 2, row 1) points to another row
    write_tube_arrangement_report(c, CALCULATION_ORDER_MAP);
    const std::vector<std::string> out = lines(14);
    EXPECT_TRUE(lines(16).empty());
    const std::vector<std::string> expected{
        "",
        "  GEOMETRY OF THE FRONT HEADER - REPRESENTATIVE TUBE GROUP NUMBERS",
        "  ****************************************************************",
        "",
        "",
        "   TUBE     FOR DEBUGGING PURPOSES ONLY - SHOWS ORDER OF CALCULATION",
        " ROW/TYPE",
        "        +-----------+",
        "   2/1  /   1  1    /",
        "   1/1  /   0  0    /",
        "        +-----------+",
    };
    EXPECT_EQ(out, expected);
}

TEST_F(ArrangementReport, UBendChainsOnTheReport) {
    // Three passes of two groups (one row each, two tubes apart), U-bends at every turn:
    // chains 1-3-5 and 2-4-6, W = 4 x 3 + 1 = 13, 120 div 13 = 9 chains a line, one line.
    draw({"1..1", "2..2", "3..3"});
    // Two groups a row: split each row's pass into positions 1 and 4.
    c.QGBUND.JLYBNQ = 2;
    c.QGUNIT.JBNUBQ = 3;
    for (int64_t g = 1; g <= 6; ++g) c.QGUNIT.NTUPCQ(g) = g <= 2 ? 0 : g - 2;
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    m.NTUGT = 6;
    for (int64_t g = 1; g <= 6; ++g) {
        m.NTUSS(5 * (g - 1) + 1) = (g + 1) / 2;
        m.NTUSS(5 * (g - 1) + 2) = (g + 1) / 2;
        m.NTUSS(5 * (g - 1) + 3) = 2 - g % 2;
    }
    const ShapedRef<int64_t, 3> map = pass_map_view(m, 4, 3);
    for (int64_t j = 1; j <= 3; ++j) map(4, j, 2) = 2;
    write_tube_arrangement_report(c, CALCULATION_ORDER_MAP);
    const std::vector<std::string> out = lines(16);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "  U-BEND CONNECTIONS:");
    EXPECT_EQ(out.back(), "  001-003-005  002-004-006");
    EXPECT_EQ(out[8], "   3/1  /   5  6          /");
    EXPECT_EQ(c.QGUNIT.NUCONQ(1), 1);
    EXPECT_EQ(c.QGUNIT.NUCONQ(5), 2) << "one chain a line of NTURM entries";
}

TEST(ArrangementReportTable, XSideTableInThreeUnitSets) {
    // Two groups in row 1 (passes 1 and 2), two steps a tube. Group 1: outlet 310 and 312 K
    // (mean 311 K), duties gas 100 + 200 W, total 400 + 600 W; group 2: total 1000 W.
    auto results = std::make_unique<WTTTUX>();
    WTTTUX& w = *results;
    w.TTXOGW(1) = 310.0, w.TTXOGW(2) = 312.0, w.TTXOGW(3) = 300.0, w.TTXOGW(4) = 302.0;
    w.GHXOGW(1) = 0.01, w.GHXOGW(2) = 0.012;
    w.QDXVGW(1) = 100.0, w.QDXVGW(2) = 200.0;
    w.QDXTGW(1) = 400.0, w.QDXTGW(2) = 600.0, w.QDXTGW(3) = 500.0, w.QDXTGW(4) = 500.0;
    struct Row {
        int64_t units;
        const char* inlet;
        const char* outlet;
        const char* gas;
    };
    // SI: 20 C, 37.85 C, 0.3 kW; British: 20/0.55556 + 32 = 68.00 F, 37.85/0.55556 + 32 =
    // 100.13 F, 300/0.293071 = 1023.6 BTU/h (no decimals: above 1000); Metric: 300/1.163 = 257.954.
    const Row rows[] = {
        {1, "  INLET TEMP.   (C)           20.00      20.00", "  OUTLET TEMP.  (C)           37.85      27.85",
         "  GAS PHASE DUTY(KW)          0.300      0.000"},
        {2, "  INLET TEMP.   (F)           68.00      68.00", "  OUTLET TEMP.  (F)          100.13      82.13",
         "  GAS PHASE DUTY(BTU/H)       1024.         0."},
        {3, "  INLET TEMP.   (C)           20.00      20.00", "  OUTLET TEMP.  (C)           37.85      27.85",
         "  GAS PHASE DUTY(KCAL/H)    257.954      0.000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.units);
        Report k;
        Core& c = k.c;
        k.draw({"1122"});
        c.WTTTUX = w;
        c.UARINL.TTARIU = 293.15;
        c.UARINL.GHARIU = 0.008;
        c.QCNTRL.JUNOPQ = r.units;
        write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
        const std::vector<std::string> out = k.lines(16);
        ASSERT_EQ(out.size(), 29u);
        EXPECT_EQ(out[13], "");
        EXPECT_EQ(out[14], "  X-SIDE CONDITIONS FOR EACH TUBE GROUP");
        EXPECT_EQ(out[15], "  " + std::string(37, '*'));
        EXPECT_EQ(out[16], "  GROUP                           1          2");
        EXPECT_EQ(out[17], "  NO.OF TUBES                     2          2");
        EXPECT_EQ(out[18], r.inlet);
        EXPECT_EQ(out[19], r.outlet);
        EXPECT_EQ(out[20], "  INLET HUMIDITY RATIO        0.008      0.008");
        EXPECT_EQ(out[21], "  OUTLET HUMIDITY RATIO       0.011      0.000");
        EXPECT_EQ(out[22], r.gas);
        // Total 1000 W of 2000: 50 % each; 2 of 4 tubes: 50 %.
        EXPECT_EQ(out[26], "  % OF TOTAL DUTY              50.0       50.0");
        EXPECT_EQ(out[27], "  % OF TOTAL H.T.AREA          50.0       50.0");
        EXPECT_EQ(out[28], RULE);
    }
}

TEST_F(ArrangementReport, NoXSideTable) {
    // One group position without dehumidification; or an unconverged calculation.
    draw({"11", "22"});
    write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
    EXPECT_EQ(lines(16).size(), 15u);
    Report k;
    k.draw({"1122"});
    k.c.QCNTRL.JCNVGQ = 2;
    write_tube_arrangement_report(k.c, ARRANGEMENT_REPORT);
    EXPECT_EQ(k.lines(16).size(), 14u);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
