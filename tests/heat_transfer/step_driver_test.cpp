// The step driver end to end: the fin-tip temperature (against the textbook fin forms), the unit
// sums of a step, and whole steps of a finned tube between dry air and liquid water (the step
// table's columns, the tube ends, the switches that cut a step short, the dew-point check).
#include "core/heat_transfer/step_driver.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/heat_transfer/step_film_driver.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/user_curve_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t count_of(const Core& c, int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }

// ---------------------------------------------------------------------------------------------
// Fin-tip temperature.

struct FinTip : CoreTest {
    double TTFNT = 0.0;
    int64_t IERFTL = 2;
    // Round tube, radial fins unless told: the worked case of HTARM 50, k 200, t 0.4 mm.
    double tip(double HTARM, int64_t fin_type = 1, int64_t shape = 0, double T_wall = 350.0, double T_air = 300.0,
               double k = 200.0, double P = 0.01, double A = 5.0e-6, double H = 0.02) {
        QTEMPF(c,
               {.ACFNS = A, .CNFNM = k, .DDFNP = P, .DDFNR = 0.001, .DIFNR = 0.025, .DIFNT = 0.05, .DMFND = 0.06,
                .DMTUE = 0.026, .DNFND = 0.03, .DNTUE = 0.014, .HTARM = HTARM, .RDFNH = H, .TTARL = T_air,
                .TTARW = T_wall, .XDTUP = 0.052, .YDTUP = 0.06, .ZDFNT = 0.0004, .TTFNT = TTFNT, .JITMX = 0,
                .JSHTU = shape, .JTPFN = fin_type, .MONTR = 14},
               IERFTL);
        return TTFNT;
    }
};

TEST_F(FinTip, WorkedCasesOfRadialFinsAndStuds) {
    // Radial: X = sqrt(50 0.05^2 / (2 200 0.0004)) = 0.88388, C = 2.638 X 0.5^1.023 = 1.14740,
    // phi = C^2 e^C / (e^C - 1)^2 = 0.89715, tip = 350 - 50 (1 - phi).
    EXPECT_NEAR(tip(50.0), 344.858, 5e-4);
    // Studs: m = sqrt(50 0.01 / (200 5e-6)) = 22.3607, phi = 0.90347.
    EXPECT_NEAR(tip(50.0, 11), 345.173, 5e-4);
    EXPECT_EQ(IERFTL, 2) << "a round tube leaves the status alone";
}

// The stud form is the pin fin with a convecting tip, theta_L / theta_b = 1 / (cosh mL + (h / m k)
// sinh mL) (Incropera and DeWitt, Table 3.4), for any coefficient, also where m = h / k.
TEST_F(FinTip, StudsAreThePinFinWithAConvectingTip) {
    const double k = 200.0, P = 0.01, A = 5.0e-6, L = 0.02;
    for (double h : {5.0, 20.0, 50.0, 200.0, 1000.0, 5000.0}) {
        const double m = std::sqrt(h * P / (k * A));
        const double ratio = 1.0 / (std::cosh(m * L) + h / (m * k) * std::sinh(m * L));
        EXPECT_NEAR(tip(h, 12, 0, 350.0, 300.0, k, P, A, L), 300.0 + 50.0 * ratio, 1e-9) << "h " << h;
    }
    // m = h / k: h = k P / A; here k 1, P 1, A 1, h 1, so the ratio is e^-L.
    EXPECT_NEAR(tip(1.0, 13, 0, 350.0, 300.0, 1.0, 1.0, 1.0, 0.5), 300.0 + 50.0 * std::exp(-0.5), 1e-12);
}

// The fin's diameter-ratio power is held between calls: calls on one core that alternate round,
// elliptical and tube-in-plate fins give bit for bit what a fresh core gives for each.
TEST_F(FinTip, HeldRatioPowerFollowsTheGeometry) {
    struct Fin {
        int64_t type, shape;
    };
    for (const Fin f : {Fin{1, 0}, Fin{7, 0}, Fin{1, 0}, Fin{1, 1}, Fin{1, 2}, Fin{7, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << f.type << " shape " << f.shape);
        const double held = tip(50.0, f.type, f.shape);
        auto fresh_owner = std::make_unique<Core>();
        Core& fresh = *fresh_owner;
        double T_fresh = 0.0;
        int64_t status = 2;
        QTEMPF(fresh,
               {.ACFNS = 5.0e-6, .CNFNM = 200.0, .DDFNP = 0.01, .DDFNR = 0.001, .DIFNR = 0.025, .DIFNT = 0.05,
                .DMFND = 0.06, .DMTUE = 0.026, .DNFND = 0.03, .DNTUE = 0.014, .HTARM = 50.0, .RDFNH = 0.02,
                .TTARL = 300.0, .TTARW = 350.0, .XDTUP = 0.052, .YDTUP = 0.06, .ZDFNT = 0.0004, .TTFNT = T_fresh,
                .JITMX = 0, .JSHTU = f.shape, .JTPFN = f.type, .MONTR = 14},
               status);
        EXPECT_EQ(std::bit_cast<uint64_t>(held), std::bit_cast<uint64_t>(T_fresh));
    }
}

TEST_F(FinTip, Limits) {
    EXPECT_EQ(tip(50.0, 1, 0, 320.0, 320.0), 320.0) << "no difference, no drop";
    EXPECT_EQ(tip(50.0, 11, 0, 320.0, 320.0), 320.0);
    // No coefficient: C = 0, whose limit is the tip at the wall temperature.
    EXPECT_EQ(tip(0.0), 350.0);
    // A large fin parameter: C capped at 24, phi 0, the tip at the air temperature.
    EXPECT_EQ(tip(1.0e6), 300.0);
}

TEST_F(FinTip, NonCircularTubesCountTheirMessageOnEveryCall) {
    tip(50.0, 1, 1);
    tip(50.0, 1, 2);
    EXPECT_EQ(count_of(c, 4032), 2);
    EXPECT_EQ(IERFTL, 2);
    // Its parameters: the fin axes and the equivalent diameter of the flat-sided fin.
    const double M = 0.06, N = 0.03, Dt = 4.0 * (0.7853975 * N * N + (M - N) * N) / (3.14159 * N + 2.0 * (M - N));
    EXPECT_NEAR(c.MESSAGE_TABLES.real_parameters(message_slot(4032, 3)), Dt, 1e-12);
    EXPECT_GT(TTFNT, 300.0);
    EXPECT_LT(TTFNT, 350.0);
    // Plate fins on them take the pitch circle and raise nothing.
    tip(50.0, 7, 1);
    EXPECT_EQ(count_of(c, 4032), 2);
}

// ---------------------------------------------------------------------------------------------
// Unit sums.

struct UnitSums : CoreTest {
    UnitSums() {
        c.QGBUND.NTURMQ = 3;
        c.QGBUND.NTURWQ = 4;
        define_arrangement_maps(c.TUBE_ARRANGEMENT_MAPS, 3, 4);  // as the case set-up does
        c.QGTUBE.NFNLRQ(1) = 2;
        c.QGTUBE.NFNLRQ(2) = 4;
        ESARS = {0.9, 0.8, 0.7, 0.6};
    }
    // The weight of group m of row r: the tubes it stands for, NTUGP(m, r, 2) with first
    // dimension 3, second 4.
    void weight(int64_t m, int64_t r, int64_t W) { c.TUBE_ARRANGEMENT_MAPS.NTUGP(m + 3 * (r - 1) + 12) = W; }
    FArray<double, 4> ESARS{};
    void add(int64_t m, int64_t r, double vapour, double two_phase, double liquid, double U = 50.0) {
        QHTSUM(c, ESARS, 2.0e-4, 1.0e-4, 60.0, vapour, two_phase, liquid, 1000.0, U, m, r, 0, 2);
    }
};

TEST_F(UnitSums, WeightedSumsByPhaseAndTubeType) {
    weight(2, 3, 5);
    add(2, 3, 0.0, 0.0, 1000.0);
    const QHUNIT& s = c.QHUNIT;
    EXPECT_DOUBLE_EQ(s.HUTXSQ, 250.0);
    EXPECT_DOUBLE_EQ(s.HTTSSQ, 50.0 / 1000.0 * 5.0);
    EXPECT_DOUBLE_EQ(s.HTXSSQ, 50.0 / 60.0 * 5.0);
    EXPECT_DOUBLE_EQ(s.HRTFSQ, 50.0 * 2.0e-4 * 5.0);
    EXPECT_DOUBLE_EQ(s.HRXFSQ, 50.0 * 1.0e-4 * 5.0);
    // Row 3 is of tube type 2: only its effectiveness is summed.
    EXPECT_EQ(s.ESARSQ(1), 0.0);
    EXPECT_DOUBLE_EQ(s.ESARSQ(2), 0.8 * 5.0);
    EXPECT_EQ(s.ESARSQ(3), 0.0);
    // Liquid group only.
    EXPECT_DOUBLE_EQ(s.AHTSLQ, 250.0);
    EXPECT_DOUBLE_EQ(s.RHTSLQ, 0.25);
    EXPECT_EQ(s.NSTSPQ(3), 5);
    EXPECT_EQ(s.AHTSGQ + s.AHTSTQ + s.RHTSGQ + s.RHTSTQ, 0.0);
    EXPECT_EQ(s.NSTSPQ(1) + s.NSTSPQ(2), 0);

    weight(1, 1, 2);
    add(1, 1, 500.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(s.AHTSGQ, 100.0);
    EXPECT_DOUBLE_EQ(s.RHTSGQ, 50.0 / 500.0 * 2.0);
    EXPECT_EQ(s.NSTSPQ(1), 2);
    EXPECT_DOUBLE_EQ(s.ESARSQ(1), 0.9 * 2.0);
    EXPECT_DOUBLE_EQ(s.HUTXSQ, 350.0);
}

TEST_F(UnitSums, ZeroWeightChangesNothing) {
    add(3, 4, 0.0, 800.0, 0.0);
    const QHUNIT& s = c.QHUNIT;
    for (double v : {s.HUTXSQ, s.HTTSSQ, s.HTXSSQ, s.HRTFSQ, s.HRXFSQ, s.AHTSTQ, s.RHTSTQ, s.ESARSQ(2)}) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(s.NSTSPQ(2), 0);
}

// ---------------------------------------------------------------------------------------------
// Whole steps: a finned tube (25.4 mm outside, 21.2 mm bore, aluminium fins to 57.2 mm on a steel
// tube) in 4 rows of 40 tubes, 20 steps of 0.5 m; dry air outside, liquid water inside.

constexpr double D_O = 0.0254, D_I = 0.0212;
constexpr double K_WALL = 50.0, K_FIN = 200.0;
constexpr double R_TUBE_FOULING_INSIDE = 2.0e-4, R_X_FOULING = 1.0e-4;

// Liquid water at 5 bar: h = 4180 (T - 280) J/kg, the properties linear between 280 and 400 K.
StreamLayout water_stream() {
    StreamLayout s;
    s.stream = 1;
    s.first_set = 1;
    s.pressure_dependence = 1;
    LevelLayout level;
    level.pressure = 5.0e5;
    level.curve = {{280.0, 0.0, 0.0}, {400.0, 4180.0 * 120.0, 0.0}};
    level.liquid = {{280.0, 1000.0, 4180.0, 1.4e-3, 0.58, 0.074}, {400.0, 937.0, 4180.0, 2.2e-4, 0.68, 0.054}};
    level.bubble_index = 0;
    level.dew_index = 0;
    s.levels = {level};
    return s;
}

struct Step {
    double ARTUS = 0, GFARS = 0, GXALL = 0, HUARB = 0, PGTSA = 0, PGTSF = 0, PGTSG = 0, PGTSL = 0, SHARD = 0, SHARL = 0,
           SHTSB = 0, SHTSD = 0, TTARW = 0, TTFNF = 0, TTFNT = 0, TTTSF = 0, TTTSL = 0, TTTSW = 0, TTTUM = 0, XGTSL = 0,
           ZDTUS = 0;
    int64_t JQDTS = 0, IERFTL = 2;
};

struct DriverStep : CoreTest {
    StepTable table{};
    FArray<int64_t, 100> marks{};
    Step r;
    double GHARL = 0.0, TTARL = 300.0, PSARL = 101325.0, PSTSL = 5.0e5, T_tube = 350.0, GFTSR = 0.3;
    int64_t JCNVG = 1, JDTSW = 1, JITMX = 1, pass = 1, row = 2, step = 1, first = 1, last = 20, position = 7;

    DriverStep() {
        QCNTRL& k = c.QCNTRL;
        k.JPHARQ = 1;
        k.JPHTSQ = 1;
        k.JOPTNQ = 0;
        k.JSTHTQ = 1;
        k.JSWXSQ = 1;
        k.JSWXRQ = 2;
        k.JUNOPQ = 1;
        c.QDVICE.MONTRQ = 14;
        QGTUBE& t = c.QGTUBE;
        t.NFNLRQ(1) = 4;
        t.DITUEQ(1) = D_O, t.DITUIQ(1) = D_I;
        t.DIFNRQ(1) = D_O, t.DIFNTQ(1) = 0.0572;
        t.RDFNHQ(1) = (0.0572 - D_O) / 2.0;
        t.ZDFNTQ(1) = 0.0004, t.ZDFNPQ(1) = 0.0025, t.ZDFNSQ(1) = 0.0021;
        t.ARRTBQ(1) = 20.0, t.ARRTFQ(1) = 0.95;
        t.JTPFNQ(1) = 1;
        t.JLYTUQ = 3;
        t.DDTUPQ = 0.06, t.XDTUPQ = 0.052, t.YDTUPQ = 0.06;
        t.ACBNSQ(1) = 0.015;
        t.ZDTUSQ = 0.5, t.NTUSPQ = 20, t.ZDTUTQ = 10.0;
        t.CNEXMQ(1) = K_WALL, t.CNEXMQ(2) = K_FIN;
        t.JSHTUQ = 0;
        c.QGBUND.NTURWQ = 4, c.QGBUND.NTURMQ = 40;
        c.QGBUND.ACBNFQ = 0.06 * 0.5;
        c.QGBUND.DIBNHQ(1) = 0.01;
        c.UPUNIT.GFARBU = 100.0;
        c.QTFOUL.JTFSWQ = 1;
        c.QTFOUL.HRTFIQ = R_TUBE_FOULING_INSIDE;
        c.QXFOUL.HRAFCQ = R_X_FOULING;
        c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0;
        c.UTSINL.XGTSIU = 0.0, c.UTSOUT.XGTSOU = 0.0;
        c.USER_CURVE_SELECT.NUCTSQ = 0;
        start_property_layout(c);
        lay_out_stream(c, water_stream());
        define_arrangement_maps(c.TUBE_ARRANGEMENT_MAPS, 40, 4);  // as the case set-up does
        c.TUBE_ARRANGEMENT_MAPS.NTUGP(position + 40 * (row - 1) + 160) = 3;  // the step's weight
    }
    double SHTSL_given = -1.0;  // J/kg; below 0 the water's enthalpy at T_tube
    void run() { run_at(SHTSL_given >= 0.0 ? SHTSL_given : 4180.0 * (T_tube - 280.0)); }
    // One step at the tube-side enthalpy SHTSL, J/kg.
    void run_at(double SHTSL) {
        QACALC(c,
               {.GFTSR = GFTSR, .GHARL = GHARL, .GXARL = 1.0, .PSARL = PSARL, .PSTSL = PSTSL, .SHTSL = SHTSL,
                .TTARL = TTARL, .ARTUS = r.ARTUS, .STEP_TABLE = table, .GFARS = r.GFARS, .GXALL = r.GXALL,
                .HUARB = r.HUARB, .JWTUSP = marks.flat(), .PGTSA = r.PGTSA, .PGTSF = r.PGTSF, .PGTSG = r.PGTSG,
                .PGTSL = r.PGTSL, .SHARD = r.SHARD, .SHARL = r.SHARL, .SHTSB = r.SHTSB, .SHTSD = r.SHTSD,
                .TTARW = r.TTARW, .TTFNF = r.TTFNF, .TTFNT = r.TTFNT, .TTTSF = r.TTTSF, .TTTSL = r.TTTSL,
                .TTTSW = r.TTTSW, .TTTUM = r.TTTUM, .XGTSL = r.XGTSL, .ZDTUS = r.ZDTUS, .JCNVG = JCNVG,
                .JDTSW = JDTSW, .JITMX = JITMX, .JQDTS = r.JQDTS, .KTSPS = pass, .KTUDS = 1, .KTUGM = position,
                .KTUGT = 1, .KTURW = row, .KTUSP = step, .KTUSPI = first, .KTUSPO = last, .JXGTSW = 1},
               r.IERFTL);
    }
    double at(int64_t s, int64_t column) { return table(s, column); }
    // Every value the step returned and every entry it wrote is a number.
    void expect_finite_step() {
        const double outputs[] = {r.ARTUS, r.GFARS, r.GXALL, r.HUARB, r.PGTSA, r.PGTSF, r.PGTSG, r.PGTSL, r.SHARD,
                                  r.SHARL, r.SHTSB, r.SHTSD, r.TTARW, r.TTFNF, r.TTFNT, r.TTTSF, r.TTTSL, r.TTTSW,
                                  r.TTTUM, r.XGTSL, r.ZDTUS};
        for (double v : outputs) EXPECT_TRUE(std::isfinite(v)) << v;
        for (int64_t s = 0; s <= STEP_TABLE_LAST_ROW; ++s)
            for (int64_t k = 0; k <= STEP_TABLE_LAST_COLUMN; ++k)
                EXPECT_TRUE(std::isfinite(at(s, k))) << "entry " << s << ", column " << k;
    }
};

// The overall coefficient is the series sum of the step's resistances, the temperatures fall
// through them in order, and the step table holds what the step returned.
TEST_F(DriverStep, FullStepOfWaterCooledByDryAir) {
    run();
    ASSERT_EQ(r.IERFTL, 2);
    EXPECT_NEAR(r.TTTSL, 350.0, 1e-9);
    EXPECT_EQ(r.XGTSL, 0.0);
    EXPECT_DOUBLE_EQ(r.GFARS, 100.0 / (20 * 40));
    EXPECT_DOUBLE_EQ(r.ZDTUS, 0.5);
    EXPECT_NEAR(r.ARTUS, 3.14159 * D_O * 0.5, 1e-12) << "the bare outside area of the step";

    const double HTTSB = at(1, STEP_COLUMN_HTTSB), HTARB = at(1, STEP_COLUMN_HTARB);
    const double R_ft = at(1, STEP_COLUMN_R_TUBE_FOULING), R_fx = at(1, STEP_COLUMN_R_X_FOULING);
    EXPECT_NEAR(R_ft, R_TUBE_FOULING_INSIDE * D_O / D_I, 1e-15) << "fouling on the outside area";
    EXPECT_EQ(R_fx, R_X_FOULING);
    // The wall on the outside area: d_o (d_o - d_i) / (k (d_o + d_i)) (the mean of the two
    // perimeters carries the heat).
    const double R_wall = D_O * (D_O - D_I) / (K_WALL * (D_O + D_I));
    EXPECT_NEAR(r.HUARB, 1.0 / (R_ft + R_fx + R_wall + 1.0 / HTARB + 1.0 / HTTSB), 1e-6 * r.HUARB);
    EXPECT_EQ(at(1, STEP_COLUMN_HUARB), r.HUARB);
    EXPECT_GT(HTTSB, 1000.0) << "turbulent water";
    EXPECT_GT(HTARB, 100.0) << "finned tube: referred to the bare area";

    // Heat flows from the water to the air through every layer.
    EXPECT_GT(r.TTTSL, r.TTTSF);
    EXPECT_GT(r.TTTSF, r.TTTSW);
    EXPECT_GT(r.TTTSW, r.TTARW);
    EXPECT_GT(r.TTARW, TTARL);
    const double q = r.HUARB * (r.TTTSL - TTARL);
    EXPECT_NEAR(r.TTTSL - r.TTTSF, q / HTTSB, 1e-9);
    EXPECT_NEAR(r.TTTSF - r.TTTSW, q * R_ft, 1e-9);
    EXPECT_NEAR(r.TTTUM, 0.5 * (r.TTTSW + r.TTARW), 1e-12);
    // Fins: the tip between air and root, and the fouling surface below it by the layer's drop.
    EXPECT_GT(r.TTFNT, TTARL);
    EXPECT_LT(r.TTFNT, r.TTARW);
    EXPECT_NEAR(r.TTARW - r.TTFNF, r.TTARW - r.TTFNT + q * R_fx, 1e-9);

    EXPECT_EQ(at(1, STEP_COLUMN_TTTSW), r.TTTSW);
    EXPECT_EQ(at(1, STEP_COLUMN_XGTSL), 0.0);
    EXPECT_EQ(at(1, STEP_COLUMN_TTARW), r.TTARW);
    EXPECT_EQ(at(1, STEP_COLUMN_TTFNT), r.TTFNT);
    EXPECT_EQ(at(1, STEP_COLUMN_X_DEW_POINT), 0.0);
    EXPECT_EQ(at(1, STEP_COLUMN_DEW_FLAG), 0.0);
    EXPECT_EQ(at(1, STEP_COLUMN_REGIME), 0.0) << "liquid: no flow pattern";
    EXPECT_EQ(marks(1), STEP_MARK_DONE);
    EXPECT_LT(r.PGTSF, 0.0);
    EXPECT_EQ(r.PGTSL, r.PGTSA + r.PGTSF + r.PGTSG);
    EXPECT_EQ(r.JQDTS, -1);

    // The unit sums took the step with its weight 3, into the liquid group.
    EXPECT_DOUBLE_EQ(c.QHUNIT.HUTXSQ, 3.0 * r.HUARB);
    EXPECT_DOUBLE_EQ(c.QHUNIT.AHTSLQ, 3.0 * r.HUARB);
    EXPECT_EQ(c.QHUNIT.NSTSPQ(3), 3);
}

// The first step of a tube also writes the tube end where the march starts.
TEST_F(DriverStep, TubeEndEntries) {
    const int64_t end_columns[] = {STEP_COLUMN_R_TUBE_FOULING, STEP_COLUMN_HTTSB, STEP_COLUMN_PSTSL,
                                   STEP_COLUMN_TTTSW, STEP_COLUMN_TTTSL, STEP_COLUMN_XGTSL};
    struct Case {
        int64_t pass, mode, step, end;
    };
    for (const Case& k : {Case{1, 0, 1, 0}, Case{2, 0, 20, 21}, Case{1, 1, 1, 2}, Case{2, 1, 20, 0}}) {
        SCOPED_TRACE(testing::Message() << "pass " << k.pass << " mode " << k.mode);
        table = StepTable{};
        c.QCNTRL.JOPTNQ = k.mode;
        pass = k.pass, step = first = k.step;
        run();
        ASSERT_EQ(r.IERFTL, 2);
        EXPECT_EQ(at(k.end, STEP_COLUMN_PSTSL), PSTSL);
        EXPECT_NEAR(at(k.end, STEP_COLUMN_TTTSL), 350.0, 1e-9);
        EXPECT_EQ(at(k.end, STEP_COLUMN_HTTSB), at(k.step, STEP_COLUMN_HTTSB));
        EXPECT_EQ(at(k.end, STEP_COLUMN_TTTSW), at(k.step, STEP_COLUMN_TTTSW));
        EXPECT_EQ(at(k.end, STEP_COLUMN_R_X_FOULING), 0.0) << "not an end column";
        for (int64_t col : end_columns) {
            if (col != STEP_COLUMN_XGTSL) {
                EXPECT_NE(at(k.end, col), 0.0) << "column " << col;
            }
        }
    }
    // A later step of the tube writes no end.
    table = StepTable{};
    c.QCNTRL.JOPTNQ = 0;
    pass = 1, first = 1, step = 5;
    run();
    EXPECT_EQ(at(0, STEP_COLUMN_PSTSL), 0.0);
    EXPECT_NE(at(5, STEP_COLUMN_HUARB), 0.0);
}

// The switches that cut a step short: what each still writes.
TEST_F(DriverStep, CoefficientOnlyTrialAndNonFinalSteps) {
    struct Case {
        int64_t JDTSW, JCNVG, JITMX, mode;
        bool entries, sums;
        const char* why;
    };
    const Case cases[] = {
        {2, 1, 1, 0, false, false, "JDTSW 2: coefficients and the flow-pattern columns only"},
        {1, 2, 1, 0, false, true, "trial: sums, no entries"},
        {1, 1, 0, 0, true, false, "not the final pass: entries, no sums"},
        {1, 1, -1, 0, false, false, "below 0: neither"},
        {1, 1, 1, 10, true, false, "design: no sums"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        table = StepTable{};
        table(1, STEP_COLUMN_REGIME) = -5.0;
        c.QHUNIT.HUTXSQ = 0.0;
        c.QCNTRL.JOPTNQ = k.mode;
        JDTSW = k.JDTSW, JCNVG = k.JCNVG, JITMX = k.JITMX;
        step = 3;  // not the first step: no tube end
        run();
        ASSERT_EQ(r.IERFTL, 2);
        EXPECT_GT(r.HUARB, 0.0);
        EXPECT_EQ(at(1 + 2, STEP_COLUMN_REGIME), 0.0) << "columns 17 to 22 always";
        EXPECT_EQ(at(3, STEP_COLUMN_HUARB) != 0.0, k.entries);
        EXPECT_EQ(at(3, STEP_COLUMN_TTARW) != 0.0, k.entries);
        EXPECT_EQ(c.QHUNIT.HUTXSQ != 0.0, k.sums);
    }
}

// No x-side flow: no flow through the step, and no heat through it either: every value is a
// number, the water keeps its temperature and the wall takes it. Dry air: no condensate,
// whatever came in.
TEST_F(DriverStep, DryAirAndTheStepFlow) {
    r.GXALL = 0.7;
    run();
    EXPECT_EQ(r.GXALL, 0.0);
    c.UPUNIT.GFARBU = 0.0;
    run();
    ASSERT_EQ(r.IERFTL, 2);
    EXPECT_EQ(r.GFARS, 0.0);
    EXPECT_EQ(r.HUARB, 0.0);
    EXPECT_EQ(at(1, STEP_COLUMN_HUARB), 0.0);
    EXPECT_NEAR(r.TTTSL, T_tube, 1e-9);
    EXPECT_NEAR(r.TTARW, T_tube, 1e-9) << "no heat through the wall: it sits at the water";
    EXPECT_EQ(count_of(c, 4013), 0);
    expect_finite_step();
}

// A boiling two-phase tube side with no flow (the air hotter than the tube): the boiling,
// friction and wall solves meet G = 0, and the step transfers no heat, with every value a number.
TEST_F(DriverStep, TwoPhaseTubeSideWithoutFlow) {
    start_property_layout(c);
    lay_out_stream(c, two_level_test_stream());
    c.QCNTRL.JPHTSQ = 2;
    PSTSL = 1.0e5;
    SHTSL_given = 250.0e3;  // half vaporised at 1 bar: bubble 100, dew 400 kJ/kg
    TTARL = 450.0;
    GFTSR = 0.0;
    run();
    ASSERT_EQ(r.IERFTL, 2);
    EXPECT_GT(r.XGTSL, 0.0);
    EXPECT_LT(r.XGTSL, 1.0);
    EXPECT_EQ(r.HUARB, 0.0);
    EXPECT_EQ(r.PGTSF, 0.0) << "no flow, no friction";
    expect_finite_step();
    // The same step with flow does transfer heat: the zero above is the missing flow's.
    GFTSR = 0.3;
    run();
    ASSERT_EQ(r.IERFTL, 2);
    EXPECT_GT(r.HUARB, 0.0);
    expect_finite_step();
}

// A tube that works like a plain one: the fin tip reads 273.15 and the fin surface is the x-side
// surface temperature.
TEST_F(DriverStep, PlainTubes) {
    c.QGTUBE.JTPFNQ(1) = 8;
    c.QGTUBE.ARRTBQ(1) = 1.0;
    c.QGTUBE.DIFNTQ(1) = D_O;
    run();
    ASSERT_EQ(r.IERFTL, 2);
    EXPECT_EQ(r.TTFNT, PLAIN_TUBE_FIN_TIP);
    EXPECT_EQ(at(1, STEP_COLUMN_TTFNT), PLAIN_TUBE_FIN_TIP);
    const double q = r.HUARB * (r.TTTSL - TTARL);
    EXPECT_NEAR(r.TTFNF, TTARL + q / at(1, STEP_COLUMN_HTARB), 1e-9);
}

// Hot and cold side within 0.1 K: the iteration does nothing and the overall coefficient comes
// from the coefficients handed in, 500 and 1000 at the first step of a tube.
TEST_F(DriverStep, SidesWithinATenthOfAKelvin) {
    TTARL = 350.05;
    run();
    ASSERT_EQ(r.IERFTL, 2);
    const double R_wall = D_O * (D_O - D_I) / (K_WALL * (D_O + D_I));
    const double R = R_TUBE_FOULING_INSIDE * D_O / D_I + R_X_FOULING + R_wall;
    EXPECT_NEAR(r.HUARB, 1.0 / (R + 1.0 / 500.0 + 1.0 / 1000.0), 1e-9);
}

// A user curve switched off for a pass outside the enhanced ones comes back on every exit, also
// when the wall resistance stops the case (a fouling method that does not exist).
TEST_F(DriverStep, UserCurveRestoredOnEveryExit) {
    c.QTHEAT.JESTSQ = 4;
    c.QTHEAT.MENP1Q = 2, c.QTHEAT.MENP2Q = 3;
    c.USER_CURVE_SELECT.NUCTSQ = 1;
    run();
    EXPECT_EQ(r.IERFTL, 2);
    EXPECT_EQ(c.USER_CURVE_SELECT.NUCTSQ, 1);
    c.QTFOUL.JTFSWQ = 11;
    run();
    EXPECT_EQ(r.IERFTL, 1);
    EXPECT_EQ(c.USER_CURVE_SELECT.NUCTSQ, 1);
}

// Non-circular tubes need the user's x-side data: without them the step stops with 4028.
TEST_F(DriverStep, NonCircularTubesWithoutXsideData) {
    c.QGTUBE.JSHTUQ = 1;
    c.QGTUBE.DMTUEQ(1) = 0.03, c.QGTUBE.DNTUEQ(1) = 0.02;
    c.QGTUBE.DMTUIQ(1) = 0.027, c.QGTUBE.DNTUIQ(1) = 0.017;
    c.QGTUBE.ACTUSQ(1) = 3.6e-4;
    run();
    EXPECT_EQ(r.IERFTL, 1);
    EXPECT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 4028);
    EXPECT_EQ(at(1, STEP_COLUMN_HUARB), 0.0);
}

// The traces: the input trace with switch 21, the monitor output by its switches, written also
// after an early exit, and nothing on a pass that is not the final one.
TEST_F(DriverStep, TracesAndTheMonitorOutputOnEveryExit) {
    TempFolder dir;
    const auto open = [&]() {
        ASSERT_EQ(c.units.open(14, UnitOpenRequest{dir.file("m.WYM"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    };
    const auto text = [&]() {
        c.units.close(14);
        return dir.read("m.WYM");
    };
    c.QMONTR.JMNTRQ.fill(2);
    c.QMONTR.JMNTRQ(21) = 1;
    c.QMONTR.JMNTRQ(16) = 1;
    open();
    run();
    std::string m = text();
    EXPECT_NE(m.find(" S/R QACALC INPUT TRACE"), std::string::npos);
    EXPECT_NE(m.find(" S/R QACALC MONITOR OUTPUT"), std::string::npos);
    EXPECT_NE(m.find("      TTTSF      TTTSL      TTTSW      TTTUM"), std::string::npos);
    EXPECT_EQ(m.find("PGTSA"), std::string::npos) << "switch 17 off";

    // An early exit (the wall resistance stops the case) still ends with the monitor output.
    c.QTFOUL.JTFSWQ = 11;
    open();
    run();
    ASSERT_EQ(r.IERFTL, 1);
    m = text();
    const std::size_t last = m.rfind(" S/R QACALC MONITOR OUTPUT");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(m.find("IERFTL", last), std::string::npos);

    c.QTFOUL.JTFSWQ = 1;
    JITMX = 0;
    open();
    run();
    EXPECT_EQ(text(), "") << "no traces below the final pass";
}

// Marches of a few steps along one tube: each step succeeds, fills its columns and leaves the
// user curve and the working values ready for the next one.
struct StepMarch : DriverStep {
    // The record fixture's stream in the tube (1 bar: bubble 350 K, h 100 kJ/kg; dew 360 K,
    // h 400 kJ/kg), the tube side free to change phase.
    void two_phase_tube(StreamLayout s = two_level_test_stream(1)) {
        start_property_layout(c);
        lay_out_stream(c, s);
        c.QCNTRL.JPHTSQ = 2;
        PSTSL = 1.0e5;
    }
    // Steps 1 to n at the tube-side enthalpies given; every step checked.
    void march(std::initializer_list<double> enthalpies) {
        c.USER_CURVE_SELECT.NUCTSQ = 0;
        step = 0;
        first = 1;
        for (double h : enthalpies) {
            ++step;
            SCOPED_TRACE(testing::Message() << "step " << step);
            run_at(h);
            ASSERT_EQ(r.IERFTL, 2);
            EXPECT_EQ(c.USER_CURVE_SELECT.NUCTSQ, 0);
            EXPECT_TRUE(std::isfinite(r.HUARB) && r.HUARB > 0.0);
            EXPECT_EQ(at(step, STEP_COLUMN_HUARB), r.HUARB);
            EXPECT_EQ(at(step, STEP_COLUMN_XGTSL), r.XGTSL);
            EXPECT_EQ(marks(step), STEP_MARK_DONE);
            const STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
            // Exactly one phase copy carries the tube-side coefficient, the one of the quality.
            const double copies[] = {w.HTTSB_vapour, w.HTTSB_two_phase, w.HTTSB_liquid};
            const int64_t carrier = r.XGTSL >= 1.0 ? 0 : (r.XGTSL <= 0.0 ? 2 : 1);
            for (int64_t k = 0; k < 3; ++k) EXPECT_EQ(copies[k], k == carrier ? w.HTTSB : 0.0);
            EXPECT_EQ(at(step, STEP_COLUMN_HTTSB), w.HTTSB);
        }
    }
};

TEST_F(StepMarch, BoilingInsideHotDryAirOutside) {
    two_phase_tube();
    TTARL = 420.0;
    march({1.3e5, 1.9e5, 2.5e5, 3.1e5, 3.7e5});
    EXPECT_EQ(c.QHUNIT.NSTSPQ(2), 5 * 3);
    EXPECT_GT(r.XGTSL, 0.8);
    EXPECT_LT(r.XGTSL, 1.0);
    // Heat flows in: the wall lies between the air and the boiling stream.
    EXPECT_LT(r.TTTSF, r.TTARW);
    EXPECT_GT(r.TTTSL, 350.0);
    EXPECT_NE(at(3, STEP_COLUMN_REGIME), 0.0) << "a two-phase step has a flow regime";
    EXPECT_EQ(at(3, STEP_COLUMN_CONDENSING), 0.0);
    EXPECT_LT(r.PGTSA, 0.0) << "the boiling stream accelerates";
}

TEST_F(StepMarch, CondensingInsideDryAirOutside) {
    two_phase_tube();
    march({3.8e5, 3.2e5, 2.6e5, 2.0e5, 1.4e5});
    EXPECT_EQ(c.QHUNIT.NSTSPQ(2), 5 * 3);
    EXPECT_GT(r.TTTSF, r.TTARW);
    EXPECT_EQ(at(3, STEP_COLUMN_BOILING_3), 0.0);
    EXPECT_EQ(r.PGTSG, 0.0) << "condensing steps take no gravity gradient";
}

// Vertical units: a first pass flowing down maps the odd passes on the downflow map (codes 21
// to 23, or 24 outside it) and the even ones on the upflow map (11 to 15).
TEST_F(StepMarch, FlowDirectionOfVerticalPasses) {
    two_phase_tube();
    c.QTHEAT.JFDTSQ = -2;
    c.QGUNIT.ANTUIQ = 90.0;
    TTARL = 420.0;
    march({2.5e5});
    const double odd = at(1, STEP_COLUMN_REGIME);
    EXPECT_TRUE((odd >= 21.0 && odd <= 23.0) || odd == -1.0) << odd;
    pass = 2;
    march({2.5e5});
    const double even = at(1, STEP_COLUMN_REGIME);
    EXPECT_TRUE((even >= 11.0 && even <= 15.0) || even == -1.0) << even;
}

// A condensing stream flowing up is a reflux step: the flooding table goes on, and a condensing
// range above 10.01 K is counted.
TEST_F(StepMarch, RefluxCondensation) {
    StreamLayout s = two_level_test_stream(1);
    for (LevelLayout& v : s.levels) {
        // Dew point 1 K higher: a condensing range of 11 K.
        v.curve[3].T += 0.5;
        v.curve[4].T += 1.0;
        for (VapourTablePoint& p : v.vapour) p.T += 1.0;
    }
    two_phase_tube(s);
    c.QTHEAT.JFDTSQ = 2;
    c.QGUNIT.ANTUIQ = 90.0;
    c.UTSOUT.XGTSRU = 0.2;
    march({3.0e5});
    EXPECT_EQ(c.QCNTRL.JREFXQ, 1);
    EXPECT_EQ(c.QCNTRL.JREFLQ, 1);
    EXPECT_EQ(count_of(c, 4031), 1);
    // Pass 2 flows down: not a reflux step.
    pass = 2;
    march({3.0e5});
    EXPECT_EQ(c.QCNTRL.JREFXQ, 2);
    EXPECT_EQ(count_of(c, 4031), 1);
}

// Humid air over cold water: the surface is wet, condensate forms, and column 13 holds the air's
// dew point.
TEST_F(StepMarch, HumidAirOnACoolingCoil) {
    c.QCNTRL.JPHARQ = 2;
    GHARL = 0.02;
    TTARL = 305.0;
    march({4180.0 * 5.0, 4180.0 * 6.0});
    EXPECT_GT(r.GXALL, 0.0);
    // w 0.02 at 101325 Pa: p_v = 0.02 / (0.02 + 0.62155) 101325 = 3158.5 Pa, whose saturation
    // temperature is 24.9 C (steam tables: 3169 Pa at 25 C).
    EXPECT_NEAR(at(2, STEP_COLUMN_X_DEW_POINT), 298.1, 0.3);
    EXPECT_EQ(at(2, STEP_COLUMN_DEW_FLAG), 0.0);
}

// Another fluid outside (the record fixture's stream as stream 2, dew point 360 K at 1 bar):
// a wall below its dew point gives flag 1 and 4026, a bulk below it as well flag 2 and 4027.
struct OtherFluidOutside : StepMarch {
    OtherFluidOutside() {
        lay_out_stream(c, two_level_test_stream(2, 3));
        c.QCNTRL.JPHARQ = 3;
        PSARL = 1.0e5;
    }
};

TEST_F(OtherFluidOutside, DewPointOfTheWallAndTheBulk) {
    TTARL = 380.0;
    T_tube = 300.0;
    march({4180.0 * 20.0});
    EXPECT_NEAR(at(1, STEP_COLUMN_X_DEW_POINT), 360.0, 1e-6);
    EXPECT_LT(r.TTARW, 360.0);
    EXPECT_EQ(at(1, STEP_COLUMN_DEW_FLAG), 1.0);
    EXPECT_EQ(count_of(c, 4026), 1);
    EXPECT_EQ(count_of(c, 4027), 0);
    EXPECT_EQ(TTARL, 380.0);
    TTARL = 355.0;
    march({4180.0 * 20.0});
    EXPECT_EQ(at(1, STEP_COLUMN_DEW_FLAG), 2.0);
    EXPECT_EQ(count_of(c, 4026), 2);
    EXPECT_EQ(count_of(c, 4027), 1);
}

TEST_F(OtherFluidOutside, FailedDewPointIsNotFatal) {
    start_property_layout(c);
    lay_out_stream(c, water_stream());
    // A vapour without a two-phase range has no dew point.
    lay_out_stream(c, one_level_stream(2, 1.0, {}, {{300.0, 2.0, 1000.0, 1.0e-5, 0.020}, {500.0, 1.6, 1100.0, 1.2e-5, 0.030}}));
    TTARL = 380.0;
    march({4180.0 * 20.0});
    EXPECT_EQ(at(1, STEP_COLUMN_X_DEW_POINT), 0.0);
    EXPECT_EQ(at(1, STEP_COLUMN_DEW_FLAG), 0.0);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
