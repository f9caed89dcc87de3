// The x-side pressure balance after a sweep on a hand-filled bundle of two rows of two groups
// (two tubes each, four tubes a row, one grid column): the steam-coil and bundle components
// weighted by the inlet grid, the mixed outlet state, the plenum penalty, louvres, exit recovery,
// acceleration and buoyancy against hand calculations, and the balance closed by the fan.
#include "core/model/xside/xside_pressure_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/model/xside/xside_installation.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/calculation_control_blocks.h"
#include "core_test.h"
#include "data/code_words.h"
#include "data/message_ranges.h"
#include "run/run_test_files.h"
#include "temp_folder.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr int64_t NTUSP = 2, NTUGM = 2, NTURW = 2, NTURM = 4;
constexpr double P_IN = 1.0e5;
constexpr double RHO_IN = 1.2;

class XsidePressureBalance : public CoreTest {
protected:
    std::vector<double> ghars = std::vector<double>(NTUSP * NTUGM * (NTURW + 1), 0.01);
    std::vector<double> ttars = std::vector<double>(NTUSP * NTUGM * (NTURW + 1), 300.0);
    std::vector<double> pdarl = std::vector<double>(2 * NTUGM * (NTURW + 1), 0.0), vuarl = pdarl;
    std::vector<double> psarl = std::vector<double>(2 * NTUGM, 0.0);
    std::vector<double> gxari = {1.5, 0.5};
    std::vector<int64_t> ntugp = std::vector<int64_t>(NTURM * NTURW * 3, 0);
    std::vector<int64_t> ntusg = std::vector<int64_t>(NTUGM * NTURW * 2, 0);
    FArray<double, 13> PDARX{};
    double PSARO = P_IN, GHARO = 0, PSAR7 = 0, TTARO = 0;

    template <class T>
    static ArrayRef<T> view(std::vector<T>& v) { return ArrayRef<T>(v.data(), 1, static_cast<int64_t>(v.size())); }
    int64_t bands() const { return c.QAIRDV.NBNDHQ; }
    ShapedRef<double, 3> elements(std::vector<double>& v) {
        return ShapedRef<double, 3>(view(v), DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
    }
    ShapedRef<double, 3> band_field(std::vector<double>& v) {
        return ShapedRef<double, 3>(view(v), DimExtent{1, bands()}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
    }
    ShapedRef<double, 2> pressures() { return ShapedRef<double, 2>(view(psarl), DimExtent{1, bands()}, DimExtent{1, NTUGM}); }

    // Forced draught, a fan of area 2 m2 at an area ratio of 0.5 over a bundle 4 m by 2 m;
    // uniform inlet, one band; every group of two tubes takes the air of the same group ahead.
    void SetUp() override {
        c.QGTUBE.NTUSPQ = NTUSP;
        c.QGBUND.NTURWQ = NTURW;
        c.QGBUND.NTURMQ = NTURM;
        c.QGBUND.JTPBNQ = 2;
        c.QGBUND.DDBNLQ = 4.0;
        c.QGBUND.DDBNWQ = 2.0;
        c.QGBUND.DDBNHQ = 0.2;
        c.UPUNIT.GFARBU = c.UPUNIT.GFARUU = c.UPUNIT.UNIT_FLOW_UNSHARED = 10.0;
        QAIRDV& a = c.QAIRDV;
        a.JIDARQ = 2;
        a.NBNDIQ = a.NBNDJQ = 1;
        a.NBNDLQ = a.NBNDHQ = 1;
        a.NTUDSQ(1) = NTURM;
        QGUNIT& u = c.QGUNIT;
        u.JTPFAQ = FORCED_DRAUGHT;
        u.JSHFAQ = FRAME_FLAT;
        u.NFABYQ = u.NBNBYQ = u.NBYUNQ = 1;
        QFANHW& f = c.QFANHW;
        f.ACFAFQ = 2.0;
        f.ACRTPQ = 0.5;
        f.DIFAEQ = std::sqrt(2.0 / 0.7853975);
        f.DHPNAQ = 10.0;  // deep: no penalty
        c.QCNTRL.JPHARQ = 1;
        c.QCNTRL.JUNOPQ = 1;
        for (int64_t l = 1; l <= NTUGM; ++l)
            for (int64_t r = 1; r <= NTURW; ++r) {
                gp(l, r, 2) = 2;
                sg(l, r, 2) = 1;
                sg(l, r, 1) = r == 1 ? 1 : l;
            }
        auto P = band_field(pdarl);
        P(1, 1, 1) = 40.0;
        P(1, 2, 1) = 60.0;
        P(1, 1, 2) = 50.0;
        P(1, 2, 2) = 70.0;
        auto V = band_field(vuarl);
        V(1, 1, 1) = 3.0;
        V(1, 2, 1) = 5.0;
        auto T = elements(ttars);
        T(1, 1, 2) = 330.0;
        T(2, 1, 2) = 340.0;
        T(1, 2, 2) = 350.0;
        T(2, 2, 2) = 360.0;
    }
    int64_t& gp(int64_t l, int64_t r, int64_t p) { return ntugp[(l - 1) + NTURM * (r - 1) + NTURM * NTURW * (p - 1)]; }
    int64_t& sg(int64_t l, int64_t r, int64_t p) { return ntusg[(l - 1) + NTUGM * (r - 1) + NTUGM * NTURW * (p - 1)]; }
    int64_t run(double GFARF = 10.0) {
        const ShapedRef<const double, 2> GXARI(ArrayRef<const double>(gxari.data(), 1, 2),
                                               DimExtent{1, c.QAIRDV.NBNDIQ}, DimExtent{1, 1});
        const ShapedRef<const int64_t, 3> NTUGP(ArrayRef<const int64_t>(ntugp.data(), 1, NTURM * NTURW * 3),
                                                DimExtent{1, NTURM}, DimExtent{1, NTURW}, DimExtent{1, 3});
        const ShapedRef<const int64_t, 3> NTUSG(ArrayRef<const int64_t>(ntusg.data(), 1, NTUGM * NTURW * 2),
                                                DimExtent{1, NTUGM}, DimExtent{1, NTURW}, DimExtent{1, 2});
        return PXACAL(c, RHO_IN, GFARF, elements(ghars), GXARI, NTUGP, NTUSG, band_field(pdarl), P_IN,
                      elements(ttars), band_field(vuarl), PDARX, PSARO, GHARO, PSAR7, pressures(), TTARO,
                      c.WPDARX.VUARXW, 2);
    }
    double sum() const {
        double s = 0;
        for (int64_t i = 1; i <= 13; ++i) s += PDARX(i);
        return s;
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
};

// Path sums 40 + 50 = 90 and 60 + 70 = 130, equal weights: bundle 110 Pa; the outlet the mixed
// state of 330, 340, 350 and 360 K. The thirteen components close on PSARI - PSARO for forced and induced
// draught; without fans the outlet follows the inlet less coil, bundle and louvres.
TEST_F(XsidePressureBalance, BundleOutletAndClosedBalance) {
    PDARX(1) = 11.0;  // the set-up's components stand
    PDARX(2) = 3.0;
    PDARX(6) = -4.0;
    EXPECT_EQ(run(), 2);
    EXPECT_DOUBLE_EQ(PDARX(9), 110.0);
    EXPECT_DOUBLE_EQ(c.WPDARX.VUARXW(9), 4.0);
    EXPECT_EQ(PDARX(8), 0.0);
    // Dry air mixes to the mean of its enthalpies. With cp rising linearly by k per kelvin the
    // mixed temperature lies (k / 2) var(T) / cp above the mean: var 125 K2, cp 1008 J/(kg K),
    // k 0.04 to 0.1 J/(kg K2) from the ideal-gas table (Incropera and DeWitt, Table A.4: cp 1007,
    // 1009 and 1014 J/(kg K) at 300, 350 and 400 K): 0.0025 to 0.0062 K above 345 K.
    EXPECT_GT(TTARO, 345.0 + 0.002);
    EXPECT_LT(TTARO, 345.0 + 0.0065);
    EXPECT_DOUBLE_EQ(GHARO, 0.01);
    EXPECT_NEAR(sum(), P_IN - PSARO, 1e-9);
    EXPECT_LT(PDARX(5), 0.0) << "the fan raises the pressure";
    EXPECT_DOUBLE_EQ(PSAR7, PSARO + PDARX(13) + PDARX(12) + PDARX(11) + PDARX(10) + PDARX(9) + PDARX(8));
    auto P = pressures();
    EXPECT_DOUBLE_EQ(P(1, 1), PSAR7 - 90.0);
    EXPECT_DOUBLE_EQ(P(1, 2), PSAR7 - 130.0);

    c.QGUNIT.JTPFAQ = INDUCED_DRAUGHT;
    PDARX(10) = 2.0;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(sum(), P_IN - PSARO, 1e-9);
    EXPECT_DOUBLE_EQ(PSAR7, P_IN - 11.0 - 2.0);
    EXPECT_EQ(PDARX(6), 0.0);

    c.QGUNIT.JTPFAQ = NO_FANS_DRAUGHT;
    c.QFANHW.JSCIDQ = 1;
    auto D = band_field(pdarl);
    D(1, 1, 0) = 20.0;
    D(1, 2, 0) = 30.0;
    PDARX(5) = PDARX(12) = PDARX(13) = 7.0;
    c.QCNTRL.JOPTNQ = MODE_NATURAL_CONVECTION;
    EXPECT_EQ(run(0.0), 2);  // no fan carries a flow
    EXPECT_DOUBLE_EQ(PDARX(8), 25.0);
    EXPECT_EQ(PSAR7, P_IN);
    EXPECT_DOUBLE_EQ(PSARO, P_IN - 25.0 - 110.0 - PDARX(10));
    EXPECT_EQ(PDARX(10), 0.0) << "no louvres";
    EXPECT_EQ(PDARX(5), 7.0) << "no fan";
    // Acceleration and buoyancy formed for the draught (the air leaves warmer than it came).
    EXPECT_GT(PDARX(12), 0.0);
    EXPECT_LT(PDARX(13), 0.0);
    EXPECT_DOUBLE_EQ(P(1, 2), P_IN - 25.0 - 130.0);
    // Rated with its flow given, the same unit books its acceleration and no buoyancy.
    c.QCNTRL.JOPTNQ = MODE_STANDARD_SIMULATION;
    EXPECT_EQ(run(0.0), 2);
    EXPECT_GT(PDARX(12), 0.0);
    EXPECT_EQ(PDARX(13), 0.0);
    EXPECT_DOUBLE_EQ(PSARO, P_IN - 25.0 - 110.0);
}

// A distribution of two bands over two steps, ratios 1.5 and 0.5: band 1 weighs three times band 2.
TEST_F(XsidePressureBalance, ElementsWeightedByTheInletGrid) {
    QAIRDV& a = c.QAIRDV;
    a.JIDARQ = 1;
    a.NBNDIQ = 2;
    a.NBNDHQ = 2;
    pdarl.assign(2 * NTUGM * (NTURW + 1), 0.0);
    auto P = band_field(pdarl);
    for (int64_t l = 1; l <= NTUGM; ++l) {
        P(1, l, 1) = P(1, l, 2) = 40.0;  // band 1: 80 along the path
        P(2, l, 1) = P(2, l, 2) = 20.0;  // band 2: 40
    }
    EXPECT_EQ(run(), 2);
    EXPECT_DOUBLE_EQ(PDARX(9), (1.5 * 80.0 + 0.5 * 40.0) / 2.0);
    // Steps 1 and 2 of each group leave at 330/340 and 350/360 K: a flow-weighted mean of
    // (1.5 x 330 + 0.5 x 340 + 1.5 x 350 + 0.5 x 360) / 4 = 342.5 K and a weighted variance of
    // 118.75 K2; mixed as above, 0.0024 to 0.0059 K above the mean.
    const double mean = (1.5 * 330.0 + 0.5 * 340.0 + 1.5 * 350.0 + 0.5 * 360.0) / 4.0;
    EXPECT_GT(TTARO, mean + 0.002);
    EXPECT_LT(TTARO, mean + 0.006);
}

// Ideal-gas densities P/(287.05 T) at 300 K and 340 K with the mean between them, bundle depth
// 0.2 m, exit 1.5 m above, horizontal: acceleration G^2 (1/rho_o - 1/rho_i) with G = 10 x 0.5 / 2 =
// 2.5 kg/(m2 s); buoyancy -9.81 (rho_i 1.7 - rho_m 0.2 - rho_o 1.5). Equal densities: 0 and 0.
TEST_F(XsidePressureBalance, AccelerationAndBuoyancyByHand) {
    c.QFANHW.DHBNEQ = -1.5;
    const double ri = P_IN / (287.05 * 300.0), ro = P_IN / (287.05 * 340.0), rm = (ri + ro) / 2.0;
    XSIDE_ACCEL_BUOYANCY(c, ri, rm, ro, 10.0, PDARX);
    EXPECT_NEAR(PDARX(12), 6.25 * (287.05 * 340.0 - 287.05 * 300.0) / P_IN, 1e-12);
    EXPECT_NEAR(PDARX(13), -9.81 * (ri * 1.7 - rm * 0.2 - ro * 1.5), 1e-12);
    EXPECT_LT(PDARX(13), 0.0) << "warm air rising: a gain";
    XSIDE_ACCEL_BUOYANCY(c, 1.1, 1.1, 1.1, 10.0, PDARX);
    EXPECT_EQ(PDARX(12), 0.0);
    EXPECT_EQ(PDARX(13), 0.0);
    c.QGUNIT.ANARFQ = 60.0;  // half the heights: half the buoyancy
    XSIDE_ACCEL_BUOYANCY(c, ri, rm, ro, 10.0, PDARX);
    EXPECT_NEAR(PDARX(13), -9.81 * std::cos(3.14159 / 3.0) * (ri * 1.7 - rm * 0.2 - ro * 1.5), 1e-12);
    // Without fans the same column on the bundle's own face flux, 10 kg/s over 4 m x 2 m:
    // G = 1.25 kg/(m2 s), G^2 = 1.5625; no fan flow or fan area enters. The column drives the
    // air in the natural-draught mode alone: rated in any other mode the unit is given its flow,
    // and books the acceleration but no buoyancy.
    c.QGUNIT.ANARFQ = 0.0;
    c.QGUNIT.JTPFAQ = NO_FANS_DRAUGHT;
    c.QFANHW.ACFAFQ = c.QFANHW.ACRTPQ = 0.0;
    const double fanless_acceleration = 1.5625 * (287.05 * 340.0 - 287.05 * 300.0) / P_IN;
    struct Mode {
        int64_t mode;
        double buoyancy;
    } modes[] = {{MODE_NATURAL_CONVECTION, -9.81 * (ri * 1.7 - rm * 0.2 - ro * 1.5)},
                 {MODE_TUBE_OUTLET_TEMPERATURE, 0.0},
                 {MODE_XSIDE_FLOW, 0.0},
                 {MODE_STANDARD_SIMULATION, 0.0},
                 {MODE_CHECKING, 0.0},
                 {MODE_DESIGN_SEARCH, 0.0}};
    for (const Mode& m : modes) {
        c.QCNTRL.JOPTNQ = m.mode;
        PDARX(13) = 7.0;
        XSIDE_ACCEL_BUOYANCY(c, ri, rm, ro, 0.0, PDARX);
        EXPECT_NEAR(PDARX(12), fanless_acceleration, 1e-12) << m.mode;
        EXPECT_NEAR(PDARX(13), m.buoyancy, 1e-12) << m.mode;
    }
    // With fans the buoyancy stands in every mode.
    c.QGUNIT.JTPFAQ = FORCED_DRAUGHT;
    c.QFANHW.ACFAFQ = 2.0;
    c.QFANHW.ACRTPQ = 0.5;
    c.QCNTRL.JOPTNQ = MODE_STANDARD_SIMULATION;
    XSIDE_ACCEL_BUOYANCY(c, ri, rm, ro, 10.0, PDARX);
    EXPECT_NEAR(PDARX(13), -9.81 * (ri * 1.7 - rm * 0.2 - ro * 1.5), 1e-12);
}

// The plenum penalty at a depth ratio of 0.5 with a stack resistance of 10 face velocity heads
// (equal densities, the bundle 10 heads, no coil or louvres): forced F = 0.5^(0.07 - 0.26) =
// 1.1408, induced 0.5^(0.11 - 0.31) = 1.1487; at 0.9, F = 1.020 and no penalty. A fan-curve trial
// takes the penalty without the warning.
TEST_F(XsidePressureBalance, PlenumPenaltyAndWarning) {
    QFANHW& f = c.QFANHW;
    const double rho = 1.2, Gf = 5.0, hf = Gf * Gf / (2.0 * rho), hb = 0.25 * hf;
    const double v = 4.0 / 2.0;  // bundle length over one fan's width of the bay
    struct Case {
        int64_t fans;
        double ratio, F;
        int64_t warnings;
    };
    int64_t warned = 0;
    for (const Case k : {Case{FORCED_DRAUGHT, 0.5, std::pow(0.5, -0.19), 1}, Case{INDUCED_DRAUGHT, 0.5, std::pow(0.5, -0.2), 1},
                         Case{FORCED_DRAUGHT, 0.9, 1.0, 0}, Case{INDUCED_DRAUGHT, 0.9, 1.0, 0}}) {
        SCOPED_TRACE(testing::Message() << k.fans << " " << k.ratio);
        c.QGUNIT.JTPFAQ = k.fans;
        PDARX.fill(0.0);
        PDARX(9) = 10.0 * hb;
        PDARX(6) = k.fans == FORCED_DRAUGHT ? -0.4 * hf : 0.0;
        const double recommended =
            k.fans == FORCED_DRAUGHT
                ? 0.57 * f.DIFAEQ * 0.5 / std::sqrt(0.5) * (Gf * 0.5 / rho) / std::sqrt(10.0 + 1e-10) * v
                : 0.253 * f.DIFAEQ * 0.5 / std::sqrt(Gf * 0.5 / rho) * v;
        f.DHPNAQ = k.ratio * recommended;
        EXPECT_EQ(XSIDE_PLENUM_LOUVRE_LOSSES(c, rho, rho, rho, 10.0, PDARX, 2), 2);
        EXPECT_NEAR(f.DHPNMQ, recommended, 1e-12);
        EXPECT_NEAR(PDARX(7), (k.F - 1.0) * (PDARX(6) + 10.0 * hb), 1e-9);
        warned += k.warnings;
        EXPECT_EQ(counted(4502), warned);
    }
    EXPECT_NEAR(std::pow(0.5, -0.19), 1.1408, 5e-5);
    EXPECT_NEAR(std::pow(0.5, -0.2), 1.1487, 5e-5);
    EXPECT_NEAR(std::pow(0.9, -0.19), 1.020, 5e-4);

    c.QGUNIT.JTPFAQ = FORCED_DRAUGHT;
    c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG = 1;
    PDARX.fill(0.0);
    PDARX(9) = 10.0 * hb;
    f.DHPNAQ = 0.5 * 0.57 * f.DIFAEQ * 0.5 / std::sqrt(0.5) * (Gf * 0.5 / rho) / std::sqrt(10.0 + 1e-10) * v;
    EXPECT_EQ(XSIDE_PLENUM_LOUVRE_LOSSES(c, rho, rho, rho, 10.0, PDARX, 2), 2);
    EXPECT_NEAR(PDARX(7), (std::pow(0.5, -0.19) - 1.0) * 10.0 * hb, 1e-9);
    EXPECT_EQ(counted(4502), warned);
}

// The recommended plenum depth scales with the plan factor: bundle length over the fan's width of
// the bay (here 4 / 2), times the cosine of the bundle angle when inclined. An upright bundle takes
// no projection, also when the angle comes through the input's unit round trip as 90.0000745.
TEST_F(XsidePressureBalance, PlanFactorProjectsOnlyAnInclinedBundle) {
    QFANHW& f = c.QFANHW;
    c.QGUNIT.JTPFAQ = FORCED_DRAUGHT;
    const double rho = 1.2, Gf = 5.0;
    const double flat = 0.57 * f.DIFAEQ * 0.5 / std::sqrt(0.5) * (Gf * 0.5 / rho) / std::sqrt(10.0 + 1e-10) * 2.0;
    struct Case {
        double angle, share;
    };
    for (const Case k : {Case{0.0, 1.0}, Case{60.0, 0.5}, Case{90.0, 1.0}, Case{90.0 * 3.1415926 / 3.14159, 1.0},
                         Case{120.0, 0.5}}) {
        SCOPED_TRACE(k.angle);
        c.QGUNIT.ANARFQ = k.angle;
        PDARX.fill(0.0);
        PDARX(9) = 10.0 * 0.25 * Gf * Gf / (2.0 * rho);
        f.DHPNAQ = 10.0;  // deep enough for no penalty
        XSIDE_PLENUM_LOUVRE_LOSSES(c, rho, rho, rho, 10.0, PDARX, 2);
        EXPECT_NEAR(f.DHPNMQ, k.share * flat, 1e-5 * flat);
    }
}

// Induced draught: the fan-side components in fan velocity heads at the outlet density (guard 0.3,
// supports 0.2, inlet type 4 0.1, exit recovery 0.5 back); forced: louvres type 1 at 30 degrees
// (0.25 + 900 / 60 - 3.3 - 10 = 1.95) face velocity heads, exit recovery 0.5 heads back.
TEST_F(XsidePressureBalance, FanSideAndLouvreComponents) {
    QFANHW& f = c.QFANHW;
    f.PKFAGQ = 0.3;
    f.PKFASQ = 0.2;
    f.JTPFIQ = 4;
    f.PKUNEQ = 0.5;
    const double ro = 1.0, hf = 25.0 / 2.0, hb = 0.25 * hf;
    c.QGUNIT.JTPFAQ = INDUCED_DRAUGHT;
    EXPECT_EQ(XSIDE_PLENUM_LOUVRE_LOSSES(c, 1.2, 1.1, ro, 10.0, PDARX, 2), 2);
    EXPECT_NEAR(PDARX(2), 0.3 * hf, 1e-12);
    EXPECT_NEAR(PDARX(3), 0.1 * hf, 1e-12);
    EXPECT_NEAR(PDARX(4), 0.2 * hf, 1e-12);
    EXPECT_NEAR(PDARX(11), -0.5 * hf, 1e-12);
    EXPECT_NEAR(c.WPDARX.VUARXW(2), 10.0 / 8.0 / ro, 1e-12);
    EXPECT_NEAR(c.WPDARX.VUARXW(7), 0.5 * 10.0 / 8.0 / ro, 1e-12);

    c.QGUNIT.JTPFAQ = FORCED_DRAUGHT;
    f.JTPLVQ = 1;
    f.ANLVOQ = 30.0;
    EXPECT_EQ(XSIDE_PLENUM_LOUVRE_LOSSES(c, 1.2, 1.1, ro, 10.0, PDARX, 2), 2);
    EXPECT_NEAR(PDARX(10), 1.95 * hb, 1e-12);
    EXPECT_NEAR(PDARX(11), -0.5 * hb, 1e-12);
    EXPECT_NEAR(c.WPDARX.VUARXW(10), 0.5 * 10.0 / 8.0 / ro, 1e-12);

    // Without fans the louvres take 1.95 heads of the bundle's own face flux, 10 kg/s over 8 m2,
    // whatever flow a fan would have had.
    c.QGUNIT.JTPFAQ = NO_FANS_DRAUGHT;
    const double Gb = 10.0 / 8.0;
    EXPECT_EQ(XSIDE_PLENUM_LOUVRE_LOSSES(c, 1.2, 1.1, ro, 0.0, PDARX, 2), 2);
    EXPECT_NEAR(PDARX(10), 1.95 * Gb * Gb / (2.0 * ro), 1e-12);
    EXPECT_NEAR(c.WPDARX.VUARXW(10), Gb / ro, 1e-12);
}

// What cannot be formed stops with 4534: no group of the last row holds tubes, a fan area ratio of
// 0, no fan flow.
TEST_F(XsidePressureBalance, ImpossibleBalanceStops) {
    auto what = [&] { return c.MESSAGE_TABLES.integer_parameters(message_slot(MSG_XSIDE_BALANCE_IMPOSSIBLE, 1)); };
    for (int64_t l = 1; l <= NTUGM; ++l) gp(l, NTURW, 2) = 0;
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), MSG_XSIDE_BALANCE_IMPOSSIBLE);
    EXPECT_EQ(what(), 1);
    for (int64_t l = 1; l <= NTUGM; ++l) gp(l, NTURW, 2) = 2;
    c.QFANHW.ACRTPQ = 0.0;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(what(), 2);
    c.QFANHW.ACRTPQ = 0.5;
    EXPECT_EQ(run(0.0), 1);
    EXPECT_EQ(what(), 3);
    EXPECT_EQ(run(), 2);
}

// The traces: the input trace with every array by row plane, the output with the components and
// the pressures behind the bundle.
TEST_F(XsidePressureBalance, Traces) {
    TempFolder dir;
    const std::string monitor = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = monitor;
    request.status = UnitOpenStatus::Replace;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    c.QDVICE.MONTRQ = 14;
    c.QMONTR.JMNTRQ.fill(2);
    c.QMONTR.JMNTRQ(19) = c.QMONTR.JMNTRQ(10) = c.QMONTR.JMNTRQ(11) = 1;
    EXPECT_EQ(run(), 2);
    c.units.close(14);
    const std::string text = file_bytes(monitor);
    for (const char* title : {" S/R PXACAL INPUT TRACE", " GHARS(1:NTUSP,1:NTUGM,0:NTURW)", " NTUGP(1:NTURM,1:NTURW,3)",
                              " PDARL(NBNDL:NBNDH,1:NTUGM,0:NTURW)", " JPDCLQ(1:NTUSPQ)", " S/R PXACAL MONITOR OUTPUT",
                              " PDARX(1:13)", " PSARL(NBNDL:NBNDH,1:NTUGM)", "IERFTL"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
