// Unit heat loads, areas and the heat-balance check on hand-filled blocks of a converged water
// cooler (dry air) and a humid-air condenser. Independent values: perimeters of the ellipse and
// the stadium, the cylinder wall resistance, the specific heat of air and the latent heat of
// water from steam tables; the rest by hand from the sums the march leaves.
#include "core/unitresults/unit_heat_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_actions.h"
#include "data/message_ranges.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double S = 1.0e-5;
constexpr double PI = 3.14159;

class UnitHeatLoadsTest : public CoreTest {
protected:
    // Two bundles of 100 round tubes 25.4/21.2 mm, 10 m finned, area ratio 20, 4 rows, 5 steps;
    // two groups a row standing for 60 and 40 tubes. Water cooled from 400 to 300 kJ/kg at 10 kg/s
    // a bundle (2 MW in all); dry air 100 kg/s a bundle from 30 C, leaving at 39.93 C.
    void SetUp() override {
        QGTUBE& t = c.QGTUBE;
        t.NFNTPQ = 1;
        t.JSHTUQ = 0;
        t.DITUEQ(1) = 0.0254;
        t.DITUIQ(1) = 0.0212;
        t.DIFNRQ(1) = 0.0254;
        t.ARRTBQ(1) = 20;
        t.JTPFNQ(1) = 1;
        t.NFNLRQ(1) = 4;
        t.CNEXMQ(1) = 45;
        t.ZDTUEQ = 10;
        t.NTUSPQ = 5;
        QGBUND& b = c.QGBUND;
        b.NTUFNQ(1) = 100;
        b.NTUBNQ = 100;
        b.NTURWQ = 4;
        b.NRPBNQ = 1;
        c.QGUNIT.NBNBYQ = 1;
        c.QGUNIT.NBYUNQ = 2;
        c.TUBE_ARRANGEMENT_MAPS.NTUGM = 2;
        c.TUBE_ARRANGEMENT_MAPS.NTUGR(1) = 60;
        c.TUBE_ARRANGEMENT_MAPS.NTUGR(2) = 40;
        QHUNIT& s = c.QHUNIT;
        s.HUTXSQ = 15000;  // HUTXB = pi d L HUTXSQ / (100 pi d 10) = 2 HUTXSQ / 1000 = 30
        s.HTTSSQ = 10;
        s.HTXSSQ = 300;
        s.HRTFSQ = 1.5;
        s.HRXFSQ = 3.0;
        s.ESARSQ(1) = 425;  // 0.85 x 5 steps x 100 tubes
        s.AHTSLQ = 15000;
        s.RHTSLQ = 10;
        c.QCNTRL.JPHTSQ = 1;
        c.QCNTRL.JPHARQ = 1;
        c.QCNTRL.JCNVGQ = 1;
        c.QCNTRL.JOPTNQ = 8;
        c.UTSINL.GFTSIU = 10;
        c.UTSINL.SHTSIU = 400e3;
        c.UTSOUT.SHTSOU = 300e3;
        c.UARINL.PSARIU = 101325;
        c.UARINL.TTARIU = c.UARINL.TTARA = 303.15;
        c.UAROUT.PSAROU = 101325;
        c.UAROUT.TTAROU = 313.08;
        c.UPUNIT.GFARBU = 100;
        c.WHUNIT.HTFACW = 1;
        c.QMONTR.JMNTRQ.fill(2);
        exit_states(c.UAROUT.GHAROU, c.UAROUT.TTAROU);
    }
    // Every element leaves at the given state.
    void exit_states(double w, double T) {
        c.WTTTUX.GHXOGW.fill(w);
        c.WTTTUX.TTXOGW.fill(T);
    }
    // A humid-air condenser: air at 35 C with 0.02 kg/kg cooled to 20 C saturated (0.0147).
    void humid_condenser() {
        c.QCNTRL.JPHARQ = 2;
        c.UARINL.GHARIU = 0.02;
        c.UARINL.TTARIU = c.UARINL.TTARA = 308.15;
        c.UAROUT.GHAROU = 0.0147;
        c.UAROUT.TTAROU = 293.15;
        c.UTSINL.SHTSIU = 100e3;  // the tube side is heated
        c.UTSOUT.SHTSOU = 200e3;
        exit_states(0.0147, 293.15);
    }
    int64_t run() {
        int64_t IERFTL = 0;
        UQCALC(c, IERFTL);
        return IERFTL;
    }
    double grid_sum(const ElementGrid& g) {
        double sum = 0;
        for (int64_t e = 1; e <= 10; ++e) sum += g(e);
        return sum;
    }
    const WHUNIT& h = c.WHUNIT;
    const WGFTSX& g = c.WGFTSX;
};

TEST_F(UnitHeatLoadsTest, AreasCoefficientsAndResistancesOfARoundTubeBundle) {
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(h.ARBNBW, 79.7964, 1e-4);  // 100 x pi x 0.0254 x 10
    EXPECT_NEAR(h.ARBNEW, 1595.93, 1e-2);
    EXPECT_NEAR(h.ARTFTW, 2 * 1595.93, 2e-2);
    EXPECT_NEAR(h.ARRTBW, 20, 1e-12);
    EXPECT_NEAR(h.HUTXBW, 30, 1e-9);
    EXPECT_NEAR(h.HRTXBW, 1.0 / 30, 1e-12);
    EXPECT_NEAR(h.HTTSBW, 1500, 1e-9);
    EXPECT_NEAR(h.HRTSBW, 1.0 / 1500, 1e-15);
    EXPECT_NEAR(h.HTXSBW, 50, 1e-9);
    EXPECT_NEAR(h.HRTFBW, 1e-4, 1e-15);
    EXPECT_NEAR(h.HRXFBW, 2e-4, 1e-15);
    EXPECT_NEAR(h.HTTSLW, 1500, 1e-9);
    EXPECT_NEAR(h.ESARFW(1), 0.85, 1e-12);
    // The wall of a 25.4/21.2 mm tube, k 45: (do - di) do / (2 k (do + di)/2), 0.3 % below the
    // exact cylinder do ln(do/di) / (2 k) = 5.1011e-5.
    EXPECT_NEAR(h.HRTWBW, 5.0873e-5, 1e-9);
    EXPECT_NEAR(h.HRTWBW / (0.0254 * std::log(0.0254 / 0.0212) / 90), 0.9973, 5e-4);
    // Achieved over required duty and the effective mean temperature difference by hand.
    EXPECT_EQ(h.QDRTUW, 0.0);  // no required duty on either side
    EXPECT_NEAR(h.TDEFMW, 2e6 / (30 * 79.79638 * 2), 1e-3);
}

TEST_F(UnitHeatLoadsTest, PerimetersOfTheThreeTubeShapes) {
    // Ellipse 40 x 20 mm: Ramanujan 0.0968841 m against the exact elliptic integral 0.0968845 m.
    EXPECT_NEAR(ellipse_perimeter(0.02, 0.01), 0.0968841, 1e-7);
    EXPECT_NEAR(ellipse_perimeter(0.02, 0.01), 0.0968845, 5e-7);
    EXPECT_NEAR(ellipse_perimeter(0.01, 0.01), 2 * PI * 0.01, 1e-15);  // a circle
    struct Case {
        int64_t shape;
        double M, N, perimeter;
    } cases[] = {
        {1, 0.04, 0.02, 0.0968841},
        {2, 0.06, 0.02, 0.1428318},  // the stadium: pi N + 2 (M - N)
    };
    for (const Case& k : cases) {
        c.QGTUBE.JSHTUQ = k.shape;
        c.QGTUBE.DMTUEQ(1) = k.M;
        c.QGTUBE.DNTUEQ(1) = k.N;
        c.QGTUBE.DMTUIQ(1) = k.M - 0.002;
        c.QGTUBE.DNTUIQ(1) = k.N - 0.002;
        run();
        EXPECT_NEAR(h.ARBNBW, 100 * k.perimeter * 10, 1e-4) << k.shape;
        EXPECT_NEAR(h.HUTXBW, 30, 1e-9) << k.shape;  // the mean perimeter cancels with one type
        EXPECT_GT(h.HRTWBW, 0) << k.shape;
    }
}

TEST_F(UnitHeatLoadsTest, OnlySleevedFinTypesAddASleeveTermByTheirShareOfTubes) {
    // Two types of 50 tubes, both on a 27.4 mm root; type 2's fin type varies. The sleeve of
    // 1 mm, k 200, adds 0.002 x pi do / (2 x 200 x pi (27.4 + 25.4)/2 mm) x 50/100.
    QGTUBE& t = c.QGTUBE;
    t.NFNTPQ = 2;
    t.NFNLRQ(1) = 2;
    t.NFNLRQ(2) = 4;
    for (int i = 1; i <= 2; ++i) {
        t.DITUEQ(i) = 0.0254;
        t.DITUIQ(i) = 0.0212;
        t.DIFNRQ(i) = 0.0274;
        t.ARRTBQ(i) = 20;
        t.CNEXMQ(i + 1) = 200;
    }
    c.QGBUND.NTUFNQ(1) = 50;
    c.QGBUND.NTUFNQ(2) = 50;
    c.QHUNIT.ESARSQ(2) = 200;
    const double wall = 0.0042 * 0.0254 / (90 * 0.0233);
    const double sleeve = 0.002 * 0.0254 / (200 * 0.0528) * 0.5;
    for (int64_t fin : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        t.JTPFNQ(2) = fin;
        run();
        const bool sleeved = fin == 4 || fin == 5 || fin == 6 || fin == 9;
        EXPECT_NEAR(h.HRTWBW, wall + (sleeved ? sleeve : 0.0), 1e-12) << fin;
    }
    EXPECT_NEAR(h.ESARFW(2), 200.0 / 5 / 50, 1e-12);
}

TEST(UnitHeatLoadsParts, PhaseSplitOfTheTubeSideLoad) {
    // Bubble enthalpy 100 kJ/kg, dew 300 kJ/kg, 2 kg/s; two-phase unless the row says otherwise.
    const double hB = 100e3, hD = 300e3, G = 2;
    struct Case {
        int64_t phase;
        double hi, ho;
        double gas, two_phase, liquid;  // expected loads, W
    } cases[] = {
        {2, 200e3, 200e3, S, S, S},                      // no change: all +1e-5
        {1, 80e3, 50e3, S, S, 60e3},                     // liquid cooled
        {1, 50e3, 80e3, -S, -S, -60e3},                  // liquid heated
        {3, 400e3, 350e3, 100e3, S, S},                  // gas cooled
        {2, 50e3, 350e3, -100e3, -400e3, -100e3},        // heated, subcooled to superheated
        {2, 150e3, 350e3, -100e3, -300e3, -S},           // heated, two-phase to superheated
        {2, 310e3, 350e3, -80e3, -S, -S},                // heated vapour
        {2, 150e3, 250e3, -S, -200e3, -S},               // heated inside the two-phase range
        {2, 50e3, 250e3, -S, -300e3, -100e3},            // heated, subcooled into two-phase
        {2, 20e3, 80e3, -S, -S, -120e3},                 // heated liquid
        {2, 350e3, 50e3, 100e3, 400e3, 100e3},           // cooled, superheated to subcooled
        {2, 350e3, 150e3, 100e3, 300e3, S},              // cooled into two-phase
        {2, 350e3, 310e3, 80e3, S, S},                   // cooled vapour
        {2, 250e3, 150e3, S, 200e3, S},                  // cooled inside the two-phase range
        {2, 250e3, 50e3, S, 300e3, 100e3},               // cooled from two-phase to subcooled
        {2, 80e3, 20e3, S, S, 120e3},                    // cooled liquid
    };
    for (const Case& k : cases) {
        const PhaseParts q = tube_side_heat_loads(k.phase, k.hi, k.ho, hB, hD, G);
        EXPECT_NEAR(q(1), k.gas, 1e-9) << k.hi << " " << k.ho;
        EXPECT_NEAR(q(2), k.two_phase, 1e-9) << k.hi << " " << k.ho;
        EXPECT_NEAR(q(3), k.liquid, 1e-9) << k.hi << " " << k.ho;
        // The parts that occur add up to the whole change.
        if (k.hi != k.ho) {
            EXPECT_NEAR(q(1) + q(2) + q(3), G * (k.hi - k.ho), 3e-5);
        }
    }
}

class HeatBalanceTest : public CoreTest {};

TEST_F(HeatBalanceTest, FiveAndTenPerCentBoundTheTwoMessages) {
    struct Case {
        double q_tube, q_x;
        int64_t number;
    } cases[] = {
        {100, 93, 5002}, {100, 95, 5002}, {100, 90, 5002}, {100, 88, 5003}, {100, 112, 5003},
        {-100, 95.1, 0}, {std::numeric_limits<double>::quiet_NaN(), 100, 0}, {100, 100, 0},
    };
    for (const Case& k : cases) {
        int64_t IERFTL = 7;
        EXPECT_EQ(check_heat_balance(c, k.q_tube, k.q_x, IERFTL), k.number) << k.q_x;
        if (k.number == 0) {
            EXPECT_EQ(IERFTL, 7);
            continue;
        }
        EXPECT_EQ(IERFTL, 2) << "counted by default";
        const MessageTables& m = c.MESSAGE_TABLES;
        EXPECT_NEAR(m.real_parameters(message_slot(k.number, 1)),
                    std::fabs(std::fabs(k.q_tube) - k.q_x) / std::fabs(k.q_tube) * 100, 1e-12);
        EXPECT_EQ(m.action_words(message_slot(k.number, 3)), 1);
    }
    int64_t IERFTL = 0;
    check_heat_balance(c, 100, 93, IERFTL);
    EXPECT_NEAR(c.MESSAGE_TABLES.real_parameters(message_slot(5002, 1)), 7.0, 1e-12);
}

TEST_F(UnitHeatLoadsTest, DryAirLoadsFlowsAndElementGridsCloseTheBalance) {
    c.QTHEAT.QDTSIQ = 2.1e6;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(h.QDTOTW(1), 2e6 + 2 * S, 1e-6);  // with the two parts that do not occur
    EXPECT_EQ(h.QDTSTW(1), S);
    EXPECT_EQ(h.QDTSTW(2), S);
    EXPECT_NEAR(h.QDTSTW(3), 2e6, 1e-6);
    // cp of air 1007 J/(kg K) near 35 C: 200 kg/s x 1007 x 9.93 K = 2.0000 MW, negative as the
    // x-side load is its enthalpy fall.
    EXPECT_NEAR(-h.QDTOTW(2) / (200 * 1007 * 9.93), 1, 3e-3);
    EXPECT_EQ(h.QDXSTW(1), h.QDTOTW(2));
    EXPECT_EQ(h.QDXSTW(2), -S);
    EXPECT_EQ(h.QDXSTW(3), -S);
    EXPECT_EQ(g.GFARUW, 200);
    EXPECT_EQ(g.GFARNW, 200);  // GFARU / (w + 1) with w 0
    EXPECT_EQ(g.GFARCW, 0);
    EXPECT_EQ(g.GFTSUW, 20);
    EXPECT_EQ(g.GFTSLW(1), 20);
    EXPECT_EQ(g.GFTSCW, 0);
    EXPECT_NEAR(h.QDRTUW, 2e6 / 2.1e6, 1e-10);
    EXPECT_NEAR(c.UARINL.SHARIU - c.UAROUT.SHAROU, h.QDTOTW(2) / 200, 1e-9);
    // Every element leaves at the outlet state and the groups stand for all tubes: the element
    // loads add up to the unit's x-side load; the groups share it 60:40.
    const WTTTUX& x = c.WTTTUX;
    EXPECT_NEAR(grid_sum(x.QDXTGW), h.QDTOTW(2), 1e-6);
    EXPECT_NEAR(x.QDXTGW(1) / x.QDXTGW(6), 1.5, 1e-12);
    EXPECT_EQ(x.QDXVGW(3), x.QDXTGW(3));
    EXPECT_EQ(x.QDX2GW(3), -S);
    EXPECT_EQ(x.QDXLGW(10), -S);
    EXPECT_EQ(x.QDXTGW(11), 0);  // nothing past steps x groups
}

TEST_F(UnitHeatLoadsTest, HumidAirCondenserSplitsSensibleAndLatentLoads) {
    humid_condenser();
    run();
    EXPECT_NEAR(g.GFARNW, 200 / 1.02, 1e-12);
    EXPECT_NEAR(g.GFARCW, 200 / 1.02 * (0.02 - 0.0147), 1e-12);
    EXPECT_EQ(g.GFARLW(1), 0);
    EXPECT_EQ(g.GFARSW, g.GFARGW(1));
    // Latent heat at the saturation temperature of the vapour partial pressure: 3159 Pa (24.9 C,
    // 2442 kJ/kg) in and 2341 Pa (20.0 C, 2454 kJ/kg) out, steam tables.
    EXPECT_NEAR(h.QDXSTW(2) / (g.GFARCW * (2442e3 + 2454e3) / 2), 1, 2e-3);
    EXPECT_NEAR(h.QDXSTW(1) + h.QDXSTW(2) + h.QDXSTW(3), h.QDTOTW(2), 1e-6);
    EXPECT_LT(h.QDTSTW(3), 0);  // heated tube side
    // Each element at the outlet state: the element parts add up to the unit's parts.
    const WTTTUX& x = c.WTTTUX;
    EXPECT_NEAR(grid_sum(x.QDXTGW), h.QDTOTW(2), 1e-6);
    EXPECT_NEAR(grid_sum(x.QDXVGW), h.QDXSTW(1), 1e-6);
    EXPECT_NEAR(grid_sum(x.QDX2GW), h.QDXSTW(2), 1e-6);
    EXPECT_NEAR(grid_sum(x.QDXLGW), h.QDXSTW(3), 1e-6);
}

TEST_F(UnitHeatLoadsTest, HumidAirWithoutCondensationHasNoCondensate) {
    humid_condenser();
    c.UAROUT.GHAROU = 0.02;
    c.UAROUT.TTAROU = 300;
    run();
    EXPECT_EQ(g.GFARCW, 0);
    EXPECT_EQ(h.QDXSTW(2), 0);
}

TEST_F(UnitHeatLoadsTest, RequiredDutyAndModes) {
    struct Case {
        int64_t mode;
        double tube_duty, x_duty, ratio;
    } cases[] = {
        {8, 0, 0, 0},        // none given
        {8, 4e6, 0, 0.5},    // the tube-side duty
        {8, 0, 1e6, 2},      // else the x-side duty
        {3, 4e6, 0, 1},      // modes 3 and 4 take the achieved load as required
        {4, 0, 0, 1},
    };
    for (const Case& k : cases) {
        c.QCNTRL.JOPTNQ = k.mode;
        c.QTHEAT.QDTSIQ = k.tube_duty;
        c.QPBUND.QDARIQ = k.x_duty;
        run();
        EXPECT_NEAR(h.QDRTUW, k.ratio, 1e-10) << k.mode;
        EXPECT_EQ(c.QTHEAT.QDTSIQ, k.tube_duty) << k.mode << ": the case's input duty is left as given";
    }
}

TEST_F(UnitHeatLoadsTest, TrialCalculationsAndOversizedCasesLeaveTheGrids) {
    WTTTUX& x = c.WTTTUX;
    x.QDXTGW.fill(-7);
    x.TTTUWW.fill(400);
    x.TTTUXW.fill(410);
    c.QCNTRL.JCNVGQ = 2;
    run();
    EXPECT_EQ(x.QDXTGW(1), -7);
    c.QCNTRL.JCNVGQ = 1;
    c.QGTUBE.NTUSPQ = 101;  // 101 steps x 40 groups = 4040 elements
    c.TUBE_ARRANGEMENT_MAPS.NTUGM = 40;
    run();
    EXPECT_EQ(x.QDXTGW(1), -7);
    EXPECT_EQ(x.QDXTGW(4000), -7);
    c.QGTUBE.NTUSPQ = 5;
    c.TUBE_ARRANGEMENT_MAPS.NTUGM = 2;
    run();
    EXPECT_NE(x.QDXTGW(1), -7);
    // The tube-wall tables after the grids are not the unit results' to write.
    for (double v : x.TTTUWW) ASSERT_EQ(v, 400);
    for (double v : x.TTTUXW) ASSERT_EQ(v, 410);
}

TEST_F(UnitHeatLoadsTest, ABundleNotSetUpPutsNoInfinityIntoAResult) {
    c.QGTUBE.NTUSPQ = 0;
    c.QGBUND.NTURWQ = 0;
    c.QGBUND.NTUFNQ(1) = 0;
    c.QGBUND.NTUBNQ = 0;
    c.QGTUBE.NFNTPQ = 0;
    c.QHUNIT = QHUNIT{};
    run();
    const double* words = reinterpret_cast<const double*>(&c.WHUNIT);
    for (int64_t k = 0; k < 36; ++k) EXPECT_TRUE(std::isfinite(words[k])) << "WHUNIT word " << k + 1;
    EXPECT_EQ(h.HTTSBW, MISSING_VALUE);
    EXPECT_EQ(h.ARRTBW, MISSING_VALUE);
}

TEST_F(UnitHeatLoadsTest, AFailedXSideStateEndsTheStageWithTheMonitorOutputWritten) {
    TempFolder dir;
    const std::string path = dir.file("TRACE.WYM");
    UnitOpenRequest r;
    r.name = path;
    c.QDVICE.MONTRQ = 14;
    c.units.open(14, r);
    c.QMONTR.JMNTRQ(7) = 1;
    c.QMONTR.JMNTRQ(20) = 1;
    c.UAROUT.TTAROU = 10;  // outside the air tables
    c.WHUNIT.QDTOTW(2) = -3;
    const int64_t IERFTL = run();
    c.units.close(14);
    EXPECT_EQ(IERFTL, message_action_of(4013) == 1 ? 1 : 2);
    if (IERFTL == 1) {
        EXPECT_EQ(c.WHUNIT.QDTOTW(2), -3);  // the x-side loads were not reached
    }
    const std::string text = file_bytes(path);
    EXPECT_NE(text.find("\nS/R UQCALC INPUT TRACE\n  JMNTRQ(7)  JMNTRQ(8)  JMNTRQ(9) JMNTRQ(10) JMNTRQ(13)"
                        " JMNTRQ(14) JMNTRQ(15)\n          1          2          2          2          2"
                        "          2          2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nS/R UQCALC MONITOR OUTPUT\n      ARBNB      ARBNE      ARRTB      ARTFT\n"
                        " 7.9796D+01 1.5959D+03 2.0000D+01 3.1919D+03\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n     IERFTL\n          " + std::to_string(IERFTL) + "\n"), std::string::npos);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
