// The step reports on a hand-filled fixture: two passes of one group each (pass 1 in row 1, pass 2
// in row 2), four steps of 0.25 m, a liquid stream of 0.1 kg/s. Node e of the step table holds
// pressure 5 bar less e kPa, stream 90 - 2e C, metal 80 - e C, step heat 1000 e W, tube-side
// coefficient 1000 + 10 e; the x-side enters row r at 30 + 5 r + k C in step k. The expected
// lines are worked from the edit lists by hand, field by field.
#include "core/model/step/step_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/results/point_result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr int64_t NTUSP = 4, NTURW = 2, NTUGT = 2;

class StepReports : public CoreTest {
protected:
    TempFolder dir;
    const std::string report = dir.file("report.WYL");
    const std::string curves = dir.file("curves.WYC");
    StepTable T{};
    FArrayB<int64_t, Dim<0, STEP_TABLE_LAST_ROW>> JWTUSP{};
    FArray<int64_t, 5, NTUGT> NTUSS{};
    std::vector<double> shtss = std::vector<double>((NTUSP + 1) * NTURW, 0.0);
    std::vector<double> ttars = std::vector<double>(NTUSP * (NTURW + 1), 0.0);
    std::vector<double> ghars = std::vector<double>(NTUSP * (NTURW + 1), 0.01);
    FArrayB<double, Dim<0, 20>> friction{}, momentum{}, gravity{};
    std::vector<double> exit_w = std::vector<double>(40, -1.0), exit_t = exit_w;
    bool against_flow = false;  // the table as the backward march fills it

    void SetUp() override {
        c.QDVICE.MLNPRQ = 16;
        c.QDVICE.MINT2Q = 61;
        c.QDVICE.MONTRQ = 14;
        c.QDVICE.MLNMXQ = 85;
        c.QDVICE.MWOUTQ = 2;
        c.QCNTRL.INOUTQ = 2;
        c.QCNTRL.JUNOPQ = 1;
        c.QCNTRL.JOPTNQ = 0;
        c.QGTUBE.NTUSPQ = NTUSP;
        c.QGTUBE.ZDTUSQ = 0.25;
        c.QTHEAT.JFDTSQ = 1;
        for (auto [unit, path] : {std::pair<int64_t, std::string>{16, report}, {61, curves}}) {
            UnitOpenRequest request;
            request.name = path;
            request.status = UnitOpenStatus::Replace;
            ASSERT_EQ(c.units.open(unit, request), UnitStatus::Ok);
        }
        for (int64_t e = 0; e <= NTUSP; ++e) {
            const double x = static_cast<double>(e);
            T(e, 0) = 0.5;
            T(e, 2) = 1.0e-4;
            T(e, 3) = 2.0e-4;
            T(e, 4) = 1000.0 + 10.0 * x;
            T(e, 5) = 50.0;
            T(e, 6) = 40.0;
            T(e, 7) = 5.0e5 - 1000.0 * x;
            T(e, 8) = 20.0;
            T(e, 9) = 1000.0 * x;
            T(e, 10) = 353.15 - x;
            T(e, 11) = 363.15 - 2.0 * x;
            T(e, 14) = 333.15;
            T(e, 15) = 323.15;
            JWTUSP(e) = 1;
        }
        NTUSS(1, 1) = 1, NTUSS(2, 1) = 1, NTUSS(3, 1) = 1;
        NTUSS(1, 2) = 2, NTUSS(2, 2) = 2, NTUSS(3, 2) = 1;
        for (int64_t r = 0; r <= NTURW; ++r)
            for (int64_t k = 1; k <= NTUSP; ++k) ttars[(k - 1) + NTUSP * r] = 303.15 + 5.0 * r + k;
        for (int64_t r = 1; r <= NTURW; ++r)
            for (int64_t e = 0; e <= NTUSP; ++e) shtss[e + (NTUSP + 1) * (r - 1)] = 1.0e5 + 1000.0 * e;
        for (int64_t e = 0; e <= 20; ++e) {
            friction(e) = -100.0;
            momentum(e) = 0.0 - 10.0 * static_cast<double>(e);
            gravity(e) = 0.0;
        }
    }
    // The nodes the march reached (all by default).
    int64_t lowest_reached = 0, highest_reached = STEP_TABLE_LAST_ROW;
    StepResultsGroup group(int64_t pass, int64_t sweep = 3, int64_t JITMX = 1) {
        StepResultsGroup g;
        g.lowest_reached = lowest_reached;
        g.highest_reached = highest_reached;
        g.ARTUS = 0.5;
        g.GFTSR = 0.1;
        g.JPRTR4 = 1;
        g.KTSPS = pass;
        g.KTUGM = 1;
        g.representative_tube = 3;
        g.tubes_in_group = 10;
        g.KTURW = pass;
        g.source_group = 1;
        g.NTUGM = 1;
        g.NTURW = NTURW;
        g.NTUSP = NTUSP;
        g.ZDTUS = 0.25;
        g.sweep = sweep;
        g.JITMX = JITMX;
        g.against_flow = against_flow;
        return g;
    }
    ShapedRef<const double, 3> elements(std::vector<double>& v) {
        return ShapedRef<const double, 3>(ArrayRef<const double>(v.data(), 1, static_cast<int64_t>(v.size())),
                                          DimExtent{1, NTUSP}, DimExtent{1, 1}, DimExtent{0, NTURW});
    }
    ShapedRef<const int64_t, 2> sequence() { return ShapedRef<const int64_t, 2>(NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, NTUGT}); }
    void results(int64_t pass, int64_t sweep = 3, int64_t JITMX = 1) {
        const ShapedRef<const double, 3> SHTSS(ArrayRef<const double>(shtss.data(), 1, static_cast<int64_t>(shtss.size())),
                                               DimExtent{0, NTUSP}, DimExtent{1, 1}, DimExtent{1, NTURW});
        WRITE_STEP_RESULTS(c, group(pass, sweep, JITMX), T, JWTUSP.flat(0), sequence(), SHTSS, elements(ghars),
                           elements(ttars), ArrayRef<double>(exit_w.data(), 1, 40), ArrayRef<double>(exit_t.data(), 1, 40));
    }
    void details(int64_t pass) {
        PRINT_TUBESIDE_DP_DETAILS(c, T, friction.flat(0), momentum.flat(0), gravity.flat(0), pass, 1, pass, sequence(),
                                  against_flow, lowest_reached, highest_reached);
    }
    std::vector<std::string> lines(int64_t unit) {
        c.units.close(unit);
        std::istringstream in(file_bytes(unit == 16 ? report : curves));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static int64_t find(const std::vector<std::string>& ls, const std::string& start) {
        for (std::size_t i = 0; i < ls.size(); ++i)
            if (ls[i].rfind(start, 0) == 0) return static_cast<int64_t>(i);
        return -1;
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
};

// Sweep 1 writes nothing at all; a later sweep that is not final prints nothing and adds no
// heat (the heats of the final sweep alone), but fills the exit grids of the last row; the output
// form T writes no line, record or message, only the point tables of the final call, and adds
// the same pass heats as the printer form: they are results, which the terminal form once left
// at 0 (and its x-side exit grids unfilled, which failed the output of a whole run).
TEST_F(StepReports, GateBySweepFinalCallAndForm) {
    results(2, 1);
    results(2, 2, 0);
    EXPECT_EQ(c.POINT_RESULT_TABLES.POINT_COUNT_TS, 1);
    EXPECT_EQ(c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(exit_t[0], 303.15 + 10.0 + 1.0);
    EXPECT_DOUBLE_EQ(exit_w[3], 0.01);

    c.QDVICE.MWOUTQ = 1;
    T(3, 11) = 303.15 + 5.0 + 3.0;  // level with the entering x-side
    results(1);
    EXPECT_EQ(c.POINT_RESULT_TABLES.POINT_COUNT_TS, 1 + 1 + NTUSP);
    EXPECT_EQ(c.POINT_RESULT_TABLES.POINT_COUNT_OT, 1 + NTUSP);
    EXPECT_EQ(counted(3538), 0);
    const double terminal_heat = c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT(1, 1);
    EXPECT_GT(terminal_heat, 0.0);
    EXPECT_TRUE(lines(16).empty());
    EXPECT_TRUE(lines(61).empty());

    c.QDVICE.MWOUTQ = 2;
    c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT.fill(0.0);
    results(1);
    EXPECT_EQ(c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT(1, 1), terminal_heat) << "as the printer form adds";
}

// Pass 1 in SI, every field of the group line, the headings, the start row and the first step row
// from the edit lists. Start row (node 0): 0 mm, 5 bar, 360 kg/h liquid, 90.0 C stream, 80.0 C
// metal, 1000 W/m2 K, 1e-4 m2 K/W, 100 kJ/kg. Step 1 (node 1): 250 mm, 4.99 bar, 88.0 and 79.0 C,
// 1010, flux 1 kW / 0.5 m2 = 2 kW/m2, heat 1 kW, 101 kJ/kg. X-side step 1: mid point 125 mm, 20 Pa,
// 1800 kg/h of air, 36.0 C in (row 0: 30 + 1... plus 5 for row 1 out), 0.010 humidity.
TEST_F(StepReports, StepResultsLinesInSi) {
    results(1);
    const auto L = lines(16);
    const int64_t g = find(L, "  TUBESIDE");
    ASSERT_GE(g, 1);
    EXPECT_EQ(L[g - 1], "");
    EXPECT_EQ(L[g], "  TUBESIDE   PASS   1  ROW   1 (REPRESENTATIVE TUBE IS TUBE NUMBER   3 IN ROW,     10 TUBE(S) IN GROUP)");
    EXPECT_EQ(L[g + 1], " ********    (REPRESENTATIVE TUBE GROUP   1 IN BUNDLE)");
    EXPECT_EQ(L[g + 2].substr(0, 21), "  STEP END   PRESSURE");
    EXPECT_EQ(L[g + 2].substr(26, 13), "MASS FLOWRATE");
    EXPECT_EQ(L[g + 4], "      (MM) (BAR ABS)     (KG/H)  (KG/H)            (C)    (C)   (W/M2 K)     (M2 K/W)     (KW/M2)     (KW)      (KJ/KG)");
    // ' ',I2,A,F6.0,1X,1P,E10.3,1X,0P,F8.2,1X,F8.2,1X,F7.3,1X,2F7.1,3X,F8.1,2X,F10.6,3X,1P,E10.3,1X,E10.3,2X,E10.3
    EXPECT_EQ(L[g + 5], "  0     0.  5.000E+00   360.00     0.00   0.000    90.0   80.0     1000.0    0.000100    0.000E+00  0.000E+00   1.000E+02");
    EXPECT_EQ(L[g + 6], "  1   250.  4.990E+00   360.00     0.00   0.000    88.0   79.0     1010.0    0.000100    2.000E+00  1.000E+00   1.010E+02");
    EXPECT_EQ(L[g + 10], "                                                                                            TOTAL   1.000E+01");
    const int64_t x = find(L, " ** X-SIDE **");
    ASSERT_GT(x, g);
    EXPECT_EQ(L[x + 1], " STEP MID    PRESSURE  LIQUID  FLOWRATE    TEMPERATURE  HUMIDITY HEAT TRANS.  FOULING    DEW PT.  FIN TEMP.    HEAT TRANS.");
    // ' ',I2,A,F6.0,2X,F7.1,F11.2,1X,F8.2,2F8.1,1X,F7.3,T66,F8.1,T78,F10.6,3F7.1,1X,A2,T112,F7.1
    EXPECT_EQ(L[x + 4], "  1   125.     20.0       0.00  1800.00    31.0    36.0   0.010      50.0      0.000200    0.0   60.0   50.0      40.0");
    EXPECT_EQ(static_cast<int64_t>(L.size()), x + 4 + NTUSP);

    const auto C = lines(61);
    ASSERT_EQ(C.size(), 2u + NTUSP * 3 + 0u);
    EXPECT_EQ(C[0], "  4.00000      1.00000      10.0000      1.00000      1.00000      1.00000    ");
    EXPECT_EQ(C[1], "  5.00000      0.00000      90.0000      360.000      0.00000      1.00000    ");
    EXPECT_EQ(c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT(1, 4), 40.0) << "4 kW times 10 tubes";
}

// Marks: a step whose critical heat flux was exceeded carries "X" in both tables and brings the
// legend; with reflux condensation a normal step carries "R" on the tube side and the legend of
// the total line. A stream temperature within 0.05 degrees of the entering x-side counts 3538.
TEST_F(StepReports, MarksLegendsAndApproach) {
    JWTUSP(2) = 2;
    T(3, 11) = 303.15 + 3.0 + 0.04;  // step 3 of pass 1: the x-side enters at 33.0 C
    results(1);
    c.QCNTRL.JREFXQ = 1;
    JWTUSP(2) = 1;
    results(1);
    const auto L = lines(16);
    const int64_t first = find(L, "  TUBESIDE");
    EXPECT_EQ(L[first + 7].substr(0, 4), "  2X");
    EXPECT_EQ(L[first + 10], "  (X=CRITICAL HEAT FLUX EXCEEDED)");
    const int64_t x = find(L, " ** X-SIDE **");
    EXPECT_EQ(L[x + 5].substr(0, 4), "  2X");
    EXPECT_EQ(L[x + 4].substr(0, 4), "  1 ");
    EXPECT_EQ(counted(3538), 2) << "step 3, once a final call";

    int64_t second = -1;
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < L.size(); ++i)
        if (L[i].rfind("  TUBESIDE", 0) == 0) second = static_cast<int64_t>(i);
    ASSERT_GT(second, first);
    EXPECT_EQ(L[second + 5].substr(0, 4), "  0R");
    EXPECT_EQ(L[second + 6].substr(0, 4), "  1R");
    EXPECT_EQ(L[second + 10].substr(0, 25), "  (R=REFLUX CONDENSATION)");
    EXPECT_EQ(L[second + 10].substr(92), "TOTAL   1.000E+01");
    EXPECT_EQ(find(std::vector<std::string>(L.begin() + second, L.end()), "  (X="), -1);
}

// Even passes (and odd ones of a table the backward march filled) run from the far end: rows 4
// down to 1 after the start row 5, which shows node 4; the backward march's table heads "STEP
// START". A later pass joined by U-bends names the group it is connected to.
TEST_F(StepReports, RowOrderByMarchAndPass) {
    c.QGUNIT.JTPPCQ(1) = 1;
    c.QGUNIT.NTUPCQ(2) = 1;
    results(2);
    against_flow = true;
    results(1);
    const auto L = lines(16);
    const int64_t g = find(L, "  TUBESIDE");
    EXPECT_EQ(L[g + 1], " ********    (REPRESENTATIVE TUBE GROUP   2 IN BUNDLE CONNECTED TO GROUP   1 BY U-BEND)");
    EXPECT_EQ(L[g + 5].substr(0, 10), "  5  1000.");
    EXPECT_EQ(L[g + 6].substr(0, 10), "  4   750.");
    EXPECT_EQ(L[g + 9].substr(0, 10), "  1     0.");
    const int64_t x = find(L, " ** X-SIDE **");
    EXPECT_EQ(L[x + 4].substr(0, 10), "  4   875.") << "the middle of the step from node 4 to node 3";
    int64_t m = -1;
    for (std::size_t i = 0; i < L.size(); ++i)
        if (L[i].rfind(" STEP START", 0) == 0) m = static_cast<int64_t>(i);
    ASSERT_GT(m, x);
    EXPECT_EQ(L[m + 3].substr(0, 10), "  5  1000.");
}

// A design candidate's march that left the rest of a tube when its pressure ran out: the rows of
// the nodes it did not reach show their number, their place and "NOT REACHED", never the numbers
// the step table still holds from another march, and a note under each table says why; the
// total heat and the pass heats are those of the steps reached; the curve file keeps its row
// count with the missing-value marker in the rows not reached, and so do the points. Pass 1 runs
// up the nodes (rows 1-4 show nodes 1-4), pass 2 down them (rows 4-1 show nodes 3-0, its start
// row node 4).
TEST_F(StepReports, RowsOfNodesNotReachedArePrintedAsNotReached) {
    struct Row {
        const char* what;
        int64_t pass, lowest, highest;
        std::vector<std::string> unreached;  // the lines of the rows not reached, in print order
        const char* total;                   // the total line, kW: node e reached adds e kW
        double pass_heat_4;                  // PASS_STEP_HEAT(pass, 4), kW: row 4's heat, 10 tubes
    };
    const Row rows[] = {
        {"pass 1 ran out at node 2", 1, 0, 2, {"  3   750.   NOT REACHED", "  4  1000.   NOT REACHED"},
         "3.000E+00", 0.0},
        {"pass 1 ran out at its first node", 1, 0, 1,
         {"  2   500.   NOT REACHED", "  3   750.   NOT REACHED", "  4  1000.   NOT REACHED"}, "1.000E+00", 0.0},
        {"pass 2 down from node 4 ran out at node 2", 2, 2, 4,
         {"  2   250.   NOT REACHED", "  1     0.   NOT REACHED"}, "5.000E+00", 30.0},
        {"pass 1 reached its far end", 1, 0, 4, {}, "1.000E+01", 40.0},
    };
    const std::string marker = " 0.100000E-19";  // the missing-value marker in the curve records
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();  // the files afresh
        c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT.fill(0.0);
        c.POINT_RESULT_TABLES.POINT_COUNT_TS = c.POINT_RESULT_TABLES.POINT_COUNT_OT = 1;
        c.POINT_RESULT_TABLES.POINT_COUNT_TSP = 1;
        lowest_reached = r.lowest;
        highest_reached = r.highest;
        results(r.pass);
        details(r.pass);
        const auto L = lines(16);
        const auto C = lines(61);

        std::vector<std::string> unreached;
        int64_t notes = 0;
        for (const std::string& l : L) {
            if (l.find("NOT REACHED") == std::string::npos) continue;
            if (l.rfind("  (NOT REACHED=", 0) == 0)
                ++notes;
            else
                unreached.push_back(l);
        }
        // Each unreached row three times: tube side, x-side (by its mid point), pressure details.
        ASSERT_EQ(unreached.size(), 3 * r.unreached.size());
        for (std::size_t i = 0; i < r.unreached.size(); ++i) {
            EXPECT_EQ(unreached[i], r.unreached[i]);
            EXPECT_EQ(unreached[r.unreached.size() + i].substr(0, 3), r.unreached[i].substr(0, 3)) << "x-side";
            EXPECT_EQ(unreached[2 * r.unreached.size() + i], r.unreached[i]) << "pressure details";
        }
        EXPECT_EQ(notes, r.unreached.empty() ? 0 : 3);
        const int64_t t = find(L, std::string(92, ' ') + "TOTAL");
        ASSERT_GE(t, 0);
        EXPECT_EQ(L[t].substr(100), r.total);
        EXPECT_DOUBLE_EQ(c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT(r.pass, 4), r.pass_heat_4);

        // The group record, the start record, then per row its tube-side record, its two x-side
        // records and its pressure-details record, whether reached or not.
        ASSERT_EQ(C.size(), 2u + NTUSP * 4);
        std::size_t marked = 0;
        for (const std::string& l : C)
            if (l.rfind(marker, 0) == 0) ++marked;
        EXPECT_EQ(marked, 4 * r.unreached.size());

        const POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
        ASSERT_EQ(p.POINT_COUNT_TS, 2 + NTUSP);
        ASSERT_EQ(p.POINT_COUNT_OT, 1 + NTUSP);
        ASSERT_EQ(p.POINT_COUNT_TSP, 1 + NTUSP);
        int64_t missing_ts = 0, missing_ot = 0, missing_tsp = 0;
        for (int64_t n = 1; n <= NTUSP + 1; ++n) missing_ts += p.arPressureTS(n) == MISSING_VALUE;
        for (int64_t n = 1; n <= NTUSP; ++n) {
            missing_ot += p.arTempOutOT(n) == MISSING_VALUE;
            missing_tsp += p.arPresDropTotalTSP(n) == MISSING_VALUE;
            EXPECT_EQ(p.arPassNoOT(n), r.pass);
        }
        EXPECT_EQ(missing_ts, static_cast<int64_t>(r.unreached.size()));
        EXPECT_EQ(missing_ot, static_cast<int64_t>(r.unreached.size()));
        EXPECT_EQ(missing_tsp, static_cast<int64_t>(r.unreached.size()));
    }
}

// British units: every point converted back to SI equals the step table within the rounding of
// its printed form (here the round trip of the output factors); the 2501st point is dropped.
TEST_F(StepReports, PointTablesInSiFromBritishOutput) {
    c.QCNTRL.JUNOPQ = 2;
    results(1);
    const POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    ASSERT_EQ(p.POINT_COUNT_TS, 6);
    EXPECT_EQ(p.arPassNoTS(2), 1);
    EXPECT_NEAR(p.arDistAlongExchTS(2), 0.25, 1e-12);
    EXPECT_NEAR(p.arPressureTS(2), 4.99e5, 1e-7);
    EXPECT_NEAR(p.arTempTS(2), 361.15, 1e-9);
    EXPECT_NEAR(p.arTempMetalTS(1), 353.15, 1e-9);
    EXPECT_NEAR(p.arHeatTransCoefTS(2), 1010.0, 1e-9);
    EXPECT_NEAR(p.arFoulResTS(2), 1.0e-4, 1e-15);
    EXPECT_NEAR(p.arHeatFluxTS(3), 4000.0, 1e-8);
    EXPECT_NEAR(p.arHtLdTS(5), 4000.0, 1e-8);
    EXPECT_NEAR(p.arFlowRateLiqTS(1), 0.1, 1e-12);
    EXPECT_EQ(p.arHtLdTS(1), 0.0);
    ASSERT_EQ(p.POINT_COUNT_OT, 5);
    EXPECT_NEAR(p.arDistAlongExchOT(1), 5.0 * 0.0254, 1e-12) << "125 mm print as 5 in";
    EXPECT_NEAR(p.arPresDropOT(1), 20.0, 1e-9);
    EXPECT_NEAR(p.arTempInOT(2), 303.15 + 2.0, 1e-9);
    EXPECT_NEAR(p.arTempOutOT(2), 303.15 + 5.0 + 2.0, 1e-9);
    EXPECT_NEAR(p.arFinRootTempOT(1), 333.15, 1e-9);
    EXPECT_EQ(p.arTempDewPtOT(1), 0.0) << "a dew point that was not calculated";
    EXPECT_NEAR(p.arOvrlCoefOT(4), 40.0, 1e-9);
    EXPECT_NEAR(p.arFlRaVapOT(1), 0.5, 1e-12);

    c.POINT_RESULT_TABLES.POINT_COUNT_TS = 2500;
    results(2);
    EXPECT_EQ(p.POINT_COUNT_TS, 2501);
    EXPECT_EQ(p.arPassNoTS(2500), 2) << "the start row took the last place";
    EXPECT_NEAR(p.arPressureTS(2500), 4.96e5, 1e-7) << "pass 2 starts at node 4";
    results(2);
    EXPECT_EQ(p.POINT_COUNT_TS, 2501);
    EXPECT_NEAR(p.arPressureTS(2500), 4.96e5, 1e-7) << "a full table takes no more points";
}

// The details report: SI label (BAR/M), British (PSI/FT); single-phase steps SNGLIQ and SNGVAP with
// X = Y = 0, a negative map code OUTRNG; orientation -2 maps VD in odd passes and VU in even; the
// notes once, after the last group of the sequence. Gradients -100 - 10 e Pa/m over 0.25 m.
TEST_F(StepReports, PressureChangeDetails) {
    c.QTHEAT.JFDTSQ = -2;
    T(2, 12) = 0.5;
    T(2, 17) = 1.5;
    T(2, 18) = 0.25;
    T(2, 19) = 14.0;
    T(3, 12) = 0.6;
    T(3, 19) = -3.0;
    T(4, 12) = 1.0;
    details(1);
    c.QCNTRL.JUNOPQ = 2;
    details(2);
    const auto L = lines(16);
    const int64_t h = find(L, " ** TUBESIDE PRESSURE CHANGE DETAILS **");
    ASSERT_GE(h, 1);
    EXPECT_EQ(L[h + 1].substr(0, 40), "  STEP END   PRESSURE GRADIENT(BAR/M)   ");
    EXPECT_EQ(L[h + 1].substr(53, 20), "PRESSURE CHANGE(BAR)");
    EXPECT_EQ(L[h + 1].substr(95), "FLOW PATTERN DATA");
    EXPECT_EQ(L[h + 2], "      (MM)   FRICTION  MOMENTUM  GRAVITY      FRICTION  MOMENTUM  GRAVITY    TOTAL          X         Y     FLOW REGIME");
    // 1X,I2,1X,F6.0,1X,1P,3(E10.2),3X,3(E10.2),1X,E10.2,2X,2(E10.2),2X,A2,2X,A6; node 1: -100 and -10 Pa/m.
    EXPECT_EQ(L[h + 3], "  1   250.  -1.00E-03 -1.00E-04  0.00E+00    -2.50E-04 -2.50E-05  0.00E+00  -2.75E-04    0.00E+00  0.00E+00  VD  SNGLIQ");
    EXPECT_EQ(L[h + 4].substr(L[h + 4].size() - 20), "2.50E-01  VD  BUBSLG");
    EXPECT_EQ(L[h + 5].substr(L[h + 5].size() - 6), "OUTRNG");
    EXPECT_EQ(L[h + 6].substr(L[h + 6].size() - 12), "  VD  SNGVAP");
    EXPECT_EQ(L[h + 7].substr(35, 6), "TOTALS");
    EXPECT_EQ(find(std::vector<std::string>(L.begin() + h, L.begin() + h + 9), "  EXPLANATORY"), -1);

    const int64_t b = find(std::vector<std::string>(L.begin() + h + 1, L.end()), " ** TUBESIDE PRESSURE CHANGE DETAILS **") + h + 1;
    ASSERT_GT(b, h);
    EXPECT_EQ(L[b + 1].substr(0, 30), "  STEP END   PRESSURE GRADIENT");
    EXPECT_EQ(L[b + 1].substr(30, 8), "(PSI/FT)");
    EXPECT_EQ(L[b + 3].substr(L[b + 3].size() - 12), "  VU  OUTRNG") << "row 4 of pass 2 shows node 3";
    EXPECT_EQ(L[b + 6].substr(L[b + 6].size() - 12), "  VU  SNGLIQ");
    const int64_t notes = find(L, "  EXPLANATORY NOTES ON PRESSURE CHANGE CALCULATION RESULTS");
    EXPECT_GT(notes, b);
    EXPECT_EQ(L[notes + 6], "  HF  FOR HORIZONTAL FLOW   (TAITEL AND DUKLER  A.I.CH.E.JOURNAL VOL 22 NO.1 JAN 76)");
    EXPECT_EQ(L.back(), " " + std::string(120, '-'));

    const POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    ASSERT_EQ(p.POINT_COUNT_TSP, 1 + 2 * NTUSP);
    EXPECT_EQ(p.arFlowPatternTSP(1), 2);
    EXPECT_EQ(p.arFlowPatternTSP(5), 3);
    EXPECT_EQ(p.arFlowRegimeTSP(2), 14);
    EXPECT_EQ(p.arFlowRegimeTSP(3), 24);
    EXPECT_NEAR(p.arDistAlongExchTSP(2), 0.5, 1e-12);
    EXPECT_NEAR(p.arPresDropFrictTSP(2), -25.0, 1e-12);
    EXPECT_NEAR(p.momentum_gradient_TSP(2), -20.0, 1e-12);
    EXPECT_NEAR(p.arPresDropTotalTSP(2), -30.0, 1e-12);
    EXPECT_EQ(p.arXFlowTSP(2), 1.5);
    EXPECT_NEAR(p.arDistAlongExchTSP(5), 30.0 * 0.0254, 1e-12) << "British: 0.75 m prints as 30 in";
}

// An orientation word the map codes do not know prints a blank code before any known one, and the
// last known one after; the terminal form prints nothing but keeps the points.
TEST_F(StepReports, UnknownOrientationAndTerminalForm) {
    c.QTHEAT.JFDTSQ = 7;
    details(1);
    c.QTHEAT.JFDTSQ = 3;
    details(2);
    c.QTHEAT.JFDTSQ = 0;
    c.QDVICE.MWOUTQ = 1;
    details(1);
    const auto L = lines(16);
    const int64_t h = find(L, " ** TUBESIDE PRESSURE CHANGE DETAILS **");
    EXPECT_EQ(L[h + 3].substr(L[h + 3].size() - 12), "      SNGLIQ");
    const int64_t b = find(std::vector<std::string>(L.begin() + h + 1, L.end()), " ** TUBESIDE PRESSURE CHANGE DETAILS **") + h + 1;
    EXPECT_EQ(L[b + 3].substr(L[b + 3].size() - 12), "  ID  SNGLIQ") << "inclined, even pass";
    EXPECT_EQ(c.POINT_RESULT_TABLES.POINT_COUNT_TSP, 1 + 3 * NTUSP);
    EXPECT_EQ(c.POINT_RESULT_TABLES.arFlowPatternTSP(9), 4);
}

// Golden files of the fixture, both passes and both reports, in the three unit sets. Each was
// checked once against the edit lists by hand (the SI lines field by field in the tests above;
// the British and metric files for their labels and conversions: 5 bar = 72.52 psia = 5.099
// kgf/cm2, 90 C = 194 F, 360 kg/h = 793.7 lb/h, 1000 W/m2 K = 176.1 Btu/h ft2 F = 859.8
// kcal/h m2 C). WYMO_WRITE_GOLDEN=1 writes them instead of comparing.
TEST_F(StepReports, GoldenFilesInThreeUnitSets) {
    JWTUSP(2) = 2;
    for (int64_t e = 1; e <= 3; ++e) {
        T(e, 12) = 0.2 * static_cast<double>(e);
        T(e, 17) = 0.5 * static_cast<double>(e);
        T(e, 18) = 2.0 / static_cast<double>(e);
        T(e, 19) = static_cast<double>(e);
    }
    T(2, 13) = 290.0;
    T(2, 16) = 1.0;
    for (const int64_t set : {1, 2, 3}) {
        SCOPED_TRACE(set);
        const std::string file = dir.file("golden.WYL");
        {
            UnitOpenRequest request;
            request.name = file;
            request.status = UnitOpenStatus::Replace;
            c.units.close(16);
            ASSERT_EQ(c.units.open(16, request), UnitStatus::Ok);
        }
        c.QCNTRL.JUNOPQ = set;
        c.QDVICE.MLNMXQ = 85;
        for (int64_t pass = 1; pass <= 2; ++pass) {
            results(pass);
            details(pass);
        }
        c.units.close(16);
        const std::string got = file_bytes(file);
        const char* names[] = {"", "si", "british", "metric"};
        const std::string golden = std::string(WYMO_TEST_FIXTURES) + "/step_reports/step_reports_" + names[set] + ".txt";
        if (std::getenv("WYMO_WRITE_GOLDEN") != nullptr) {
            put_file(golden, got);
            continue;
        }
        EXPECT_EQ(got, file_bytes(golden));
    }
}

// The golden files are compared byte for byte above; their first step line is checked here
// against the fixture's SI state converted by hand, so that a rewritten file cannot carry a wrong
// conversion: 5 bar, 360 kg/h of liquid, 90 C stream and 80 C metal, 1000 W/m2 K, fouling 1e-4
// m2 K/W, enthalpy 100 kJ/kg. Factors: 1 psi = 6894.757 Pa, 1 lb = 0.45359237 kg, 1 kgf/cm2 =
// 98066.5 Pa, 1 Btu/h ft2 F = 5.678263 W/m2 K, 1 kcal/h m2 C = 1.163 W/m2 K, 1 Btu/lb =
// 2326 J/kg, 1 kcal/kg = 4186.8 J/kg. Tolerances are the printed digits.
TEST(StepReportGoldenFiles, FirstStepLineIsTheFixtureStateConverted) {
    struct Row {
        const char* set;
        double p, flow, t_stream, t_metal, htc, fouling, enthalpy;
        double p_tol, flow_tol, t_tol, htc_tol, fouling_tol;
    };
    const Row rows[] = {
        {"si", 5.0, 360.0, 90.0, 80.0, 1000.0, 1e-4, 1.0e2, 5e-4, 5e-3, 0.05, 0.05, 5e-7},
        {"british", 5e5 / 6894.757, 360.0 / 0.45359237, 194.0, 176.0, 1000.0 / 5.678263, 1e-4 * 5.678263,
         1e5 / 2326.0, 5e-2, 0.05, 0.05, 0.05, 5e-7},
        {"metric", 5e5 / 98066.5, 360.0, 90.0, 80.0, 1000.0 / 1.163, 1e-4 * 1.163, 1e5 / 4186.8, 5e-4, 5e-3, 0.05,
         0.05, 5e-7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.set);
        std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/step_reports/step_reports_" + r.set + ".txt");
        std::string line;
        while (std::getline(in, line) && line.rfind("  0     0.", 0) != 0) {
        }
        std::istringstream fields(line);
        double step = 0, at = 0, p = 0, liquid = 0, vapour = 0, quality = 0, t_stream = 0, t_metal = 0, htc = 0,
               fouling = 0, flux = 0, heat = 0, enthalpy = 0;
        fields >> step >> at >> p >> liquid >> vapour >> quality >> t_stream >> t_metal >> htc >> fouling >> flux >>
            heat >> enthalpy;
        ASSERT_TRUE(fields) << line;
        EXPECT_NEAR(p, r.p, r.p_tol);
        EXPECT_NEAR(liquid, r.flow, r.flow_tol * 4);  // the report takes 0.4536 kg/lb: 0.014 lb/h off
        EXPECT_NEAR(t_stream, r.t_stream, r.t_tol);
        EXPECT_NEAR(t_metal, r.t_metal, r.t_tol);
        EXPECT_NEAR(htc, r.htc, r.htc_tol);
        EXPECT_NEAR(fouling, r.fouling, r.fouling_tol);
        EXPECT_NEAR(enthalpy / r.enthalpy, 1.0, 5e-4);
    }
}

// Reflux condensation in a horizontal tube of 20 mm bore: the vapour enters pass 1 at node 0
// (quality 0.9) and leaves at node 4 (0.3); the group's outlet quality is 0.3 - 0.05, its place in
// the sequence and the flooding velocities are recorded, on a non-final sweep too (without
// lines). Liquid 1000 kg/m3; vapour 10 kg/m3 at the table's 1 bar, 50 kg/m3 at the 5 bar inlet:
// the vapour enters at 0.09 / (50 x 3.1416e-4) = 5.730 m/s, the condensate leaves at
// 0.06 / (1000 x 3.1416e-4) = 0.191 m/s.
TEST_F(StepReports, RefluxFloodingEntries) {
    start_property_layout(c);
    StreamLayout s = one_level_stream(
        1, 0.5, {{300.0, 1000.0, 4000.0, 1.0e-3, 0.6, 0.05}, {400.0, 1000.0, 4000.0, 1.0e-3, 0.6, 0.05}},
        {{300.0, 10.0, 2000.0, 1.0e-5, 0.02}, {400.0, 10.0, 2000.0, 1.0e-5, 0.02}});
    lay_out_stream(c, s);
    for (int64_t k = 1; k <= 4; ++k) {
        c.QGTUBE.NFNLRQ(k) = 2 * k;
        c.QGTUBE.DITUIQ(k) = 0.02;
        c.QGTUBE.ACTUSQ(k) = 0.7853975 * 0.02 * 0.02;
    }
    c.QCNTRL.JREFXQ = 1;
    for (int64_t e = 0; e <= NTUSP; ++e) T(e, 12) = 0.9 - 0.15 * static_cast<double>(e);
    results(1, 2, 0);
    const WGFTSX& f = c.WGFTSX;
    EXPECT_NEAR(c.CALCULATION_CONTROL_WORDS.REFLUX_OUTLET_QUALITY(1), 0.25, 1e-12);
    EXPECT_EQ(f.JPSFLW(1), 1);
    EXPECT_EQ(f.JRWFLW(1), 1);
    EXPECT_EQ(f.JGPFLW(1), 1);
    EXPECT_NEAR(f.VUTVFW(1), 0.09 / (50.0 * 0.7853975 * 4.0e-4), 1e-6);
    EXPECT_NEAR(f.VUTLFW(1), 0.06 / (1000.0 * 0.7853975 * 4.0e-4), 1e-9);
    EXPECT_GT(f.VUTSFW(1), 0.0);
    EXPECT_EQ(counted(4029), 1);
    EXPECT_TRUE(lines(16).empty()) << "a non-final sweep prints nothing";
}

// A curve record field is Fortran's G12.6: F8.d and four blanks, d = 6 less the digits before the
// point, while the value rounds below the next power of ten; E12.6 below 0.1 and from 10^6 on.
// Each row sits just to one side of a switch between forms (the rounding thresholds 10^k - 0.5e-d).
TEST(CurveRecord, GeneralFormSwitchesWhereTheRoundedValueGainsADigit) {
    struct Row { double v; const char* want; const char* why; };
    const Row rows[] = {
        {0.0, "  0.00000    ", "zero is F8.5"},
        {0.0999999, " 0.999999E-01", "below 0.1 - 0.5e-7: exponent form"},
        {0.1, " 0.100000    ", "0.1 itself: six decimals"},
        {0.99999949, " 0.999999    ", "still rounds below 1 in six decimals"},
        {0.99999951, "  1.00000    ", "rounds to 1: five decimals"},
        {-5.5, " -5.50000    ", "negative, one digit before the point"},
        {99999.949, "  99999.9    ", "rounds below 10^5 in one decimal"},
        {99999.951, "  100000.    ", "rounds to 10^5: no decimals"},
        {999999.4, "  999999.    ", "the largest fixed form"},
        {999999.6, " 0.100000E+07", "rounds to 10^6: exponent form"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(curve_record({r.v}), r.want);
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
