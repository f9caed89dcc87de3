// Design mode: the x-side search of the design (MDXPER), the design tube-length march (MDTPGF)
// against the closed form of a counterflow exchanger, its restarts, and the design report's
// means (WRTDES).
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <cstdio>

#include "core/base/units.h"

#include "core/core.h"
#include "core/heat_transfer/step_driver.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/xside_dp_element.h"
#include "core/model/design/design_march.h"
#include "core/model/design/design_xside.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double KELVIN = 273.15;
constexpr double D_O = 0.0254, D_I = 0.02;
constexpr double CP_TUBE = 4000.0, CP_X = 1000.0;

int64_t count_of(const Core& c, int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }

// A linear liquid in the tube (cp 4000 J/(kg K), h = 0 at 280 K) and another fluid outside
// (a gas of cp 1000, h = 0 at 280 K); a plain tube with a given tube-side coefficient and the
// design's fixed x-side coefficient, so that U is the same at every step; no fouling.
struct DesignRun : CoreTest {
    FArray<double, 3> ZDTDL{5.0, 6.0, 4.0};
    double GFTSI = 0.0035, GXTS = 0.0, ZDTUC = 0.0;
    DesignRunMeans means;
    bool run_flag = true, restart_request = false;
    int64_t IERFTL = 2;
    double T_x_in = 30.0 + KELVIN, T_x_out = 55.0 + KELVIN, T_t_in = 80.0 + KELVIN, T_t_out = 50.0 + KELVIN;

    DesignRun() {
        QCNTRL& k = c.QCNTRL;
        k.JOPTNQ = 10, k.JPHARQ = 3, k.JPHTSQ = 1, k.JSTHTQ = 1, k.JSWXSQ = 1, k.JSWXRQ = 2, k.JUNOPQ = 1;
        c.QDVICE.MONTRQ = 14;
        c.QDVICE.MWOUTQ = 1;
        QGTUBE& t = c.QGTUBE;
        t.NFNLRQ(1) = 1;
        t.DITUEQ(1) = D_O, t.DITUIQ(1) = D_I, t.DIFNRQ(1) = D_O, t.DIFNTQ(1) = D_O;
        t.ARRTBQ(1) = 1.0, t.JTPFNQ(1) = 8, t.JLYTUQ = 3;
        t.DDTUPQ = 0.06, t.XDTUPQ = 0.052, t.YDTUPQ = 0.06, t.ACBNSQ(1) = 0.003;
        t.ZDTUSQ = 0.1, t.NTUSPQ = 100, t.ZDTUTQ = 10.0, t.CNEXMQ(1) = 50.0;
        c.QGBUND.NTURWQ = 1, c.QGBUND.NTURMQ = 1, c.QGBUND.ACBNFQ = 0.006;
        c.QTFOUL.JTFSWQ = 1, c.QTFOUL.HRTFIQ = 0.0;
        c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0;
        c.QTHEAT.JHITSQ = 1, c.QTHEAT.HTTSFQ(1) = 1000.0, c.QTHEAT.MENP1Q = 1, c.QTHEAT.MENP2Q = 1;
        c.QPBUND.JHIXSQ(1) = 4, c.QPBUND.JMIXSQ(1) = 1, c.QPBUND.JFIXSQ(1) = 1, c.QPBUND.HTARFQ(3) = 50.0;
        start_property_layout(c);
        StreamLayout tube;
        tube.pressure_dependence = 1;
        LevelLayout liquid;
        liquid.pressure = 5.0e5;
        liquid.curve = {{280.0, 0.0, 0.0}, {400.0, CP_TUBE * 120.0, 0.0}};
        liquid.liquid = {{280.0, 1000.0, CP_TUBE, 1.0e-3, 0.6, 0.07}, {400.0, 950.0, CP_TUBE, 3.0e-4, 0.65, 0.05}};
        liquid.bubble_index = liquid.dew_index = 0;
        tube.levels = {liquid};
        lay_out_stream(c, tube);
        lay_out_stream(c, one_level_stream(2, 1.0, {}, {{280.0, 1.2, CP_X, 1.8e-5, 0.025}, {400.0, 0.9, CP_X, 2.3e-5, 0.033}}));
        // one_level_stream's curve: 300 K to 500 K over 200 kJ/kg, the cp of 1000 the check needs.
    }
    double h_x(double T) { return CP_X * (T - 300.0); }
    double h_t(double T) { return CP_TUBE * (T - 280.0); }
    // PSTSO: the allowed tube-side outlet pressure.
    void run(double PSTSO = 4.0e5) {
        MDTPGF(c,
               {.GDTSI = 1000.0,
                .PSARI = 1.0e5,
                .PSARO = 1.0e5,
                .PSTSI = 5.0e5,
                .PSTSO = PSTSO,
                .SHARI = h_x(T_x_in),
                .SHARO = h_x(T_x_out),
                .SHTSI = h_t(T_t_in),
                .SHTSO = h_t(T_t_out),
                .TTARI = T_x_in,
                .TTARO = T_x_out,
                .TTTSI = T_t_in,
                .TTTSO = T_t_out,
                .ZDTDL = ZDTDL,
                .ILEN = 1,
                .GFTSI = GFTSI,
                .GXTS = GXTS,
                .means = means,
                .ZDTUC = ZDTUC,
                .run_flag = run_flag,
                .restart_request = restart_request},
               IERFTL);
    }
};

// Q = U A LMTD for a counterflow exchanger: the tube side falls 30 K, the end differences are
// 25 and 20 K, so U pi d_o L / (G cp) = 30 / (5 / ln 1.25) = 1.338861.
TEST_F(DesignRun, CounterflowLengthMeetsTheClosedForm) {
    run();
    ASSERT_EQ(IERFTL, 2);
    ASSERT_FALSE(restart_request);
    const StepTable& table = c.DESIGN_MARCH_STATE.DTWRDT;
    const int64_t N = c.DESIGN_MARCH_STATE.k;
    const double U = table(N, STEP_COLUMN_HUARB);
    EXPECT_NEAR(table(1, STEP_COLUMN_HUARB), U, 1e-9 * U) << "one U along the tube";
    EXPECT_NEAR(U * 3.14159 * D_O * ZDTUC / (GFTSI * CP_TUBE) / 1.338861, 1.0, 1.0e-3);
    EXPECT_GE(ZDTUC, 4.0);
    EXPECT_LE(ZDTUC, 6.0);
    // The x-side flow takes the whole duty: 1.2 times the tube side's capacity.
    EXPECT_NEAR(table(N, 0) * CP_X / (GFTSI * CP_TUBE), 1.2, 1e-12);
    // The last node: the outlet within 0.1 % of the duty, at (N - 1) step + last step = ZDTUC.
    const DesignStepExtras& extras = c.DESIGN_MARCH_STATE.DESIGN_STEP_EXTRAS;
    EXPECT_NEAR(extras(N, EXTRA_ENTHALPY), h_t(T_t_out), 1.0e-3 * CP_TUBE * 30.0);
    EXPECT_NEAR(table(N, STEP_COLUMN_TUBE_TEMPERATURE), 50.0, 0.03);
    // The x-side leaves its inlet state at the tube-side outlet end.
    EXPECT_NEAR(extras(N, EXTRA_X_TEMPERATURE), 30.0, 0.05);
    // Means over steps 1 to N, all liquid.
    EXPECT_NEAR(means.overall, U, 1e-9 * U);
    EXPECT_NEAR(means.liquid_only, U, 1e-9 * U);
    EXPECT_EQ(means.vapour_only, 0.0);
    EXPECT_EQ(means.two_phase, 0.0);
    EXPECT_NEAR(means.HTTDC, 1.0 / (1.0 / U - 1.0 / 50.0), 1e-6 * U);
    EXPECT_DOUBLE_EQ(GXTS, GFTSI / (0.7853975 * D_I * D_I));

    // The same flow again with the band shrunk onto that length: a length at the band's edges
    // is accepted at the first march.
    const double L = ZDTUC;
    ZDTDL = {L, L, L};
    run();
    ASSERT_EQ(IERFTL, 2);
    EXPECT_EQ(ZDTUC, L);
    EXPECT_EQ(c.DESIGN_MARCH_STATE.restarts, 2) << "one march";
}

// The design as the design equations run it: the x-side search settles the fixed x-side
// coefficient, and the march takes it at every step.
TEST_F(DesignRun, StartedFromTheXsideSearch) {
    c.UARINL.GHARIU = 0.0, c.UARINL.PSARIU = 1.0e5, c.UARINL.TTARIU = T_x_in;
    c.QCNTRL.IITOLQ = 100;
    c.QGTUBE.ACBNEQ(1) = c.QGTUBE.ACBNSQ(1);
    c.QDESGN.PDXDBQ = 100.0;
    c.QPBUND.JHIXSQ(1) = 0, c.QPBUND.HTARFQ(3) = 0.0;
    MDXPER(c, IERFTL);
    ASSERT_EQ(IERFTL, 2);
    const double h_x = c.UDESGN.HTXDBU;
    ASSERT_GT(h_x, 0.0);
    EXPECT_EQ(c.QPBUND.JHIXSQ(1), 4);
    run();
    ASSERT_EQ(IERFTL, 2);
    const StepTable& table = c.DESIGN_MARCH_STATE.DTWRDT;
    const int64_t N = c.DESIGN_MARCH_STATE.k;
    EXPECT_DOUBLE_EQ(table(N, STEP_COLUMN_HTARB), h_x);
    const double U = table(N, STEP_COLUMN_HUARB);
    EXPECT_NEAR(U * 3.14159 * D_O * ZDTUC / (GFTSI * CP_TUBE) / 1.338861, 1.0, 1.0e-3);
}

// With the run flag set a pinch lowers the flow by 1.4 and the targets by 1.1 and marches again;
// a co-current design makes no pinch test.
TEST_F(DesignRun, PinchWithTheRunFlagAndCoCurrentFlow) {
    T_x_out = 79.0 + KELVIN;
    c.QGTUBE.NTUSPQ = 3;  // every march too short: each restart comes from the pinch or the table end
    run_flag = true;
    run();
    EXPECT_EQ(IERFTL, 1) << "no length ever accepted: 3515";
    EXPECT_LT(ZDTDL(1), 5.0) << "the targets fell";
    EXPECT_NEAR(ZDTDL(1) / ZDTDL(2), 5.0 / 6.0, 1e-12);

    c.QGUNIT.JFOTSQ = 2;
    ZDTDL = {5.0, 6.0, 4.0};
    GFTSI = 0.0035;
    IERFTL = 2;
    run_flag = false;
    run();
    EXPECT_FALSE(restart_request) << "co-current: no pinch test";
    EXPECT_EQ(ZDTDL(1), 5.0);
}

// Outside the band the flow is scaled by target / length and the march starts again; a band
// that no length can meet ends with 3515 at the 40th start.
// (A length at either edge of the band itself is accepted: the test is strict.)
TEST_F(DesignRun, BandAndTheRestartLimit) {
    GFTSI = 0.002;  // too short a tube first
    run();
    ASSERT_EQ(IERFTL, 2);
    EXPECT_GE(ZDTUC, 4.0);
    EXPECT_LE(ZDTUC, 6.0);
    EXPECT_GT(c.DESIGN_MARCH_STATE.restarts, 2);

    // A band that holds no length: every march restarts.
    ZDTDL = {5.0, 4.0, 6.0};
    GFTSI = 0.0035;
    IERFTL = 2;
    run();
    EXPECT_EQ(IERFTL, 1);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3515, 1)), 41);
    EXPECT_EQ(c.MESSAGE_STORE.number(c.MESSAGE_STORE.count), 3515);
}

// A pinch (the two sides within a tenth of the approach): with the run flag clear the call asks
// for a restart and prints nothing.
TEST_F(DesignRun, PinchAsksForARestartWithoutTheRunFlag) {
    T_x_out = 79.0 + KELVIN;  // 1 K from the tube-side inlet: a pinch at the first node
    run_flag = false;
    c.QDVICE.MWOUTQ = 2;
    c.QDVICE.MLNPRQ = 16;
    run();
    EXPECT_EQ(IERFTL, 2);
    EXPECT_TRUE(restart_request);
    EXPECT_EQ(means.overall, 0.0) << "no report, no means";
}

// The silent restarts of a march that cannot finish: a tube that needs more steps than the table
// holds lowers the flow by 1.4 and keeps the targets (a 3-step tube, whose short lengths the band
// then sends back up); a tube-side pressure below half the allowed outlet pressure lowers both.
// Neither ever accepts a length here, so 3515 ends both.
TEST_F(DesignRun, RestartsOfTheTableEndAndThePressure) {
    c.QGTUBE.NTUSPQ = 3;
    run();
    EXPECT_EQ(IERFTL, 1);
    EXPECT_EQ(ZDTDL(1), 5.0) << "the table end keeps the targets";
    EXPECT_LT(GFTSI, 0.0035);

    c.QGTUBE.NTUSPQ = 100;
    ZDTDL = {5.0, 6.0, 4.0};
    GFTSI = 0.0035;
    IERFTL = 2;
    run(1.2e6);
    EXPECT_EQ(IERFTL, 1);
    EXPECT_NEAR(ZDTDL(1), 5.0 / std::pow(1.1, 39.0), 1e-9);
}

// The printed run: the limits, the title of the design point, one tube-side and one x-side row
// per node with the last node at the tube length, and the totals.
TEST_F(DesignRun, ReportOfAnAcceptedRun) {
    TempFolder dir;
    c.QDVICE.MWOUTQ = 2;
    c.QDVICE.MLNPRQ = 16;
    ASSERT_EQ(c.units.open(16, UnitOpenRequest{dir.file("r.L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    run();
    ASSERT_EQ(IERFTL, 2);
    c.units.close(16);
    std::istringstream in(dir.read("r.L"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const int64_t N = c.DESIGN_MARCH_STATE.k;
    ASSERT_EQ(static_cast<int64_t>(lines.size()), 26 + 2 * (N + 1)) << "20 heading and 6 total lines";
    EXPECT_EQ(lines[1], " S/R WRTDES - DESIGN PARAMETERS ");
    EXPECT_EQ(lines[7], std::string(29, ' ') + "TUBESIDE AND X-SIDE DESIGN RESULTS FOR THE LONGEST TUBE LENGTH        ");
    EXPECT_EQ(lines[9], " TUBESIDE");
    // Tube-side row 0 and the last row: node, position, pressure in bar.
    EXPECT_EQ(lines[14].substr(0, 21), "   0   0.00    5.0000") << "row 0 in bar, not the step routine's Pa";
    char position[16];
    std::snprintf(position, sizeof position, "%6.2f", ZDTUC);
    EXPECT_EQ(lines[14 + N].substr(5, 6), position);
    EXPECT_EQ(lines[15 + N].substr(0, 1), " ");
    EXPECT_EQ(lines[16 + N].substr(0, 7), " TOTALS");
    EXPECT_EQ(lines[17 + N].substr(0, 9), " AVERAGES");
    EXPECT_EQ(lines.back().substr(0, 9), " AVERAGES");
    // The bubble and dew temperatures of the liquid are flashed only for printing: the curve has
    // no two-phase range, so they are whatever the flash gives, but now filled.
    EXPECT_NE(c.DESIGN_MARCH_STATE.DESIGN_STEP_EXTRAS(0, EXTRA_BUBBLE), 0.0);
}

TEST_F(DesignRun, EqualXsideEnthalpiesStopTheDesign) {
    T_x_out = T_x_in;
    run();
    EXPECT_EQ(IERFTL, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(c.MESSAGE_STORE.count), 3517);
}

// The report's means: node 0 printed but not summed; a step with no flow counts as liquid-only.
TEST(DesignReport, MeansOverStepsOneToN) {
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    c.QDVICE.MWOUTQ = 1;
    StepTable table{};
    DesignStepExtras extras{};
    // Node 0 carries values that must not count.
    table(0, STEP_COLUMN_HUARB) = 1000.0, table(0, STEP_COLUMN_HTARB) = 2000.0, table(0, STEP_COLUMN_HTTSB) = 9999.0;
    const double U[] = {0, 40.0, 50.0, 60.0, 70.0};
    const double liquid[] = {0, 1.0, 0.5, 0.0, 0.0}, vapour[] = {0, 0.0, 0.5, 1.0, 0.0};
    for (int64_t k = 1; k <= 4; ++k) {
        table(k, STEP_COLUMN_HUARB) = U[k];
        table(k, STEP_COLUMN_HTARB) = 100.0;
        table(k, STEP_COLUMN_HTTSB) = 1000.0 * k;
        extras(k, EXTRA_LIQUID_FLOW) = liquid[k];
        extras(k, EXTRA_VAPOUR_FLOW) = vapour[k];
        extras(k, EXTRA_GRADIENT) = -10.0 * k;
    }
    DesignRunMeans m;
    WRTDES(c, table, extras, 500.0, 4, 1.0, 0.35, 0.1, 0.05, 1, m);
    EXPECT_DOUBLE_EQ(m.overall, (40.0 + 50.0 + 60.0 + 70.0) / 4.0);
    EXPECT_DOUBLE_EQ(m.liquid_only, (40.0 + 70.0) / 2.0) << "step 4 has no flow: liquid-only";
    EXPECT_DOUBLE_EQ(m.two_phase, 50.0);
    EXPECT_DOUBLE_EQ(m.vapour_only, 60.0);
    EXPECT_DOUBLE_EQ(m.tube_coefficient, 2500.0);
    EXPECT_DOUBLE_EQ(m.PGTSAV, -25.0);
    double r = 0.0;
    for (int64_t k = 1; k <= 4; ++k) r += 1.0 / (1.0 / U[k] - 1.0 / 100.0);
    EXPECT_DOUBLE_EQ(m.HTTDC, r / 4.0);
    EXPECT_EQ(extras(0, EXTRA_BUBBLE), 0.0) << "no lines, no flash";
}

// ---------------------------------------------------------------------------------------------
// The x-side search of the design.

struct DesignXside : CoreTest {
    int64_t IERFTL = 2;
    DesignXside() {
        c.QCNTRL.JPHARQ = 1, c.QCNTRL.IITOLQ = 100, c.QCNTRL.JSWXSQ = 1, c.QCNTRL.JOPTNQ = 10;
        c.UARINL.GHARIU = 0.0, c.UARINL.PSARIU = 101325.0, c.UARINL.TTARIU = 300.0;
        QGTUBE& t = c.QGTUBE;
        t.NFNLRQ(1) = 4;
        t.DITUEQ(1) = D_O, t.DITUIQ(1) = D_I, t.DIFNRQ(1) = D_O, t.DIFNTQ(1) = D_O;
        t.ARRTBQ(1) = 1.0, t.ARRTFQ(1) = 0.0, t.JTPFNQ(1) = 8, t.JLYTUQ = 3;
        t.XDTUPQ = 0.052, t.YDTUPQ = 0.06, t.DDTUPQ = 0.06;
        t.ACBNSQ(1) = (0.06 - D_O) * 0.1, t.ACBNEQ(1) = (0.06 - D_O) * 0.1;
        t.ZDTUSQ = 0.1, t.NTUSPQ = 100;
        c.QGBUND.NTURWQ = 4, c.QGBUND.NTURMQ = 1;
        c.QDESGN.PDXDBQ = 150.0;
        c.QDVICE.MWOUTQ = 1;
    }
};

TEST_F(DesignXside, PlainTubesMeetTheAllowedDrop) {
    MDXPER(c, IERFTL);
    ASSERT_EQ(IERFTL, 2);
    EXPECT_GT(design_flow_trials(c), 0);
    EXPECT_LE(design_flow_trials(c), 101);
    // The flux it settles on gives the target drop within 0.5 %.
    const double flow = c.UDESGN.GXXDMU * 0.06 * 0.1;
    double drop = 0.0, v = 0.0;
    ASSERT_EQ(PXTUBE(c, flow, 0.0, 101325.0, 300.0, 300.0, drop, v, 1, 1, 1, 2), 2);
    EXPECT_NEAR(drop * 4.0 / 150.0, 1.0, 0.01);
    EXPECT_GT(c.UDESGN.HTXDBU, 0.0);
    EXPECT_EQ(c.QPBUND.JHIXSQ(1), 4);
    EXPECT_EQ(c.QPBUND.HTARFQ(3), c.UDESGN.HTXDBU);
    // Dry air at 300 K and 1 atm: 1.177 kg/m3, 1007 J/(kg K) (Incropera and DeWitt, Table A.4).
    EXPECT_NEAR(c.UDESGN.GDXDIU, 1.177, 0.01);
    EXPECT_NEAR(c.UDESGN.CPXDIU, 1007.0, 10.0);
}

TEST_F(DesignXside, ATargetMetAtTheFirstTrialStopsThere) {
    double drop = 0.0, v = 0.0;
    PXTUBE(c, 3.0, 0.0, 101325.0, 300.0, 300.0, drop, v, 1, 1, 1, 2);
    c.QDESGN.PDXDBQ = drop * 4.0;
    MDXPER(c, IERFTL);
    ASSERT_EQ(IERFTL, 2);
    EXPECT_EQ(design_flow_trials(c), 1);
}

// Low fins take the bare-bank coefficient, the low-fin design form and the fin efficiency, never
// the finned-class branch (which would look the fin conductivity up); finned tubes keep a given
// fin conductivity.
TEST_F(DesignXside, LowFinsAndFinnedTubes) {
    QGTUBE& t = c.QGTUBE;
    t.JTPFNQ(1) = 10;
    t.DIFNTQ(1) = 0.0300, t.RDFNHQ(1) = 0.0023, t.ZDFNTQ(1) = 0.0004, t.ZDFNPQ(1) = 0.0013, t.ZDFNSQ(1) = 0.0009;
    t.ARRTBQ(1) = 3.0, t.ARRTFQ(1) = 0.7;
    t.CNEXMQ(2) = 0.0;
    // The low-fin pressure drop reads the step record, which the search finds as the last step
    // left it (the design fills it only after the search): a record of tube type 1 here.
    double ARTUS = 0.0, per_metre = 0.0, ZDTUS = 0.1;
    int64_t type = 0;
    STEP_TUBE_GEOMETRY(c, 1, ARTUS, per_metre, type, ZDTUS);
    MDXPER(c, IERFTL);
    ASSERT_EQ(IERFTL, 2) << (c.MESSAGE_STORE.count > 0 ? c.MESSAGE_STORE.number(c.MESSAGE_STORE.count) : 0);
    EXPECT_EQ(t.CNEXMQ(2), 0.0) << "no material look-up for low fins";
    EXPECT_GT(c.UDESGN.HTXDBU, 0.0);

    t.JTPFNQ(1) = 1;
    t.DIFNTQ(1) = 0.0572, t.RDFNHQ(1) = 0.0159, t.ZDFNPQ(1) = 0.0025, t.ZDFNSQ(1) = 0.0021;
    t.ARRTBQ(1) = 20.0, t.ARRTFQ(1) = 0.95;
    t.CNEXMQ(2) = 200.0;
    c.QGBUND.DIBNHQ(1) = 0.006;  // the bank's hydraulic diameter for its pressure drop
    MDXPER(c, IERFTL);
    ASSERT_EQ(IERFTL, 2) << (c.MESSAGE_STORE.count > 0 ? c.MESSAGE_STORE.number(c.MESSAGE_STORE.count) : 0);
    EXPECT_EQ(t.CNEXMQ(2), 200.0);
    // The fin height and thickness of the step record are the tube type's again afterwards.
    EXPECT_EQ(RDFNHG(c.STEP_GEOMETRY), 0.0159);
    EXPECT_EQ(ZDFNTG(c.STEP_GEOMETRY), 0.0004);
    EXPECT_GT(c.UDESGN.HTXDBU, 0.0);
}

TEST_F(DesignXside, NoTargetStops) {
    c.QDESGN.PDXDBQ = 0.0;
    MDXPER(c, IERFTL);
    EXPECT_EQ(IERFTL, 1);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
