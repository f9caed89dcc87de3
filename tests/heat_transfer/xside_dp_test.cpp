// X-side pressure drop of a tube row: the plain-bank Euler and ESDU forms, the finned-bank
// correlations and the element routine with its user data, Mach check and multiplier.
#include "core/heat_transfer/xside_dp_element.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/xside_dp_banks.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_store.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t count_of(const Core& c, int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
bool stored(const Core& c, int64_t N) {
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
        if (c.MESSAGE_STORE.number(i) == N) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Euler form. Worked by hand for a staggered bank of d_o 16.4 mm, p_t 31.3 mm, p_l 34.3 mm,
// 7 rows, rho 1.217 kg/m3, u 12.6 m/s at Re 13943 with mu_w = mu: a = 1.90854 on the interval
// k = 3, Eu = 0.325059; c = a/b = 0.91254, k_1 = 1.029481 between C_3 at 1e4 and C_4 at 1e5;
// z = 1.039686 between 1.03 (1e4) and 1.099 (1e5); bank 235.279 Pa, 33.611 Pa per row.
// In-line with p_t = p_l = 31.3 mm: square pitch, k_1 = 1; z = 1.023166; bank 173.692 Pa.
struct EulerCase {
    double d_o = 0.0164, p_t = 0.0313, p_l = 0.0343, rho = 1.217, u = 12.6, Re = 13943.0;
    int64_t rows = 7, bundle = 2;
    double dp = 0;
    int64_t status = -1;
    double value = 0;
    FArray<double, 2> limits{};
    void run() {
        const double mu = rho * u * d_o / Re;
        XSIDE_DP_PLAIN_TUBES_EULER(rho * u * 1.0, 1.0, d_o, p_t, p_l, rows, mu, mu, rho, bundle, 1, dp, status, value,
                                   limits);
    }
};

TEST(EulerPlainBank, WorkedBanks) {
    EulerCase s;
    s.run();
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.dp, 235.279, 0.001);
    EXPECT_NEAR(euler_geometry_factor(false, 0.0313 / 0.0164, 0.0343 / 0.0164, 13943.0), 1.029481, 1e-6);
    EXPECT_NEAR(euler_row_factor(false, 7, 13943.0), 1.039686, 1e-6);
    // Eu from the bank drop: dp / (k_1 z rho N_r u^2 / 2).
    EXPECT_NEAR(s.dp / (1.029481 * 1.039686 * 1.217 * 7 * 12.6 * 12.6 / 2), 0.325059, 1e-5);

    EulerCase in_line;
    in_line.bundle = 1;
    in_line.p_l = 0.0313;
    in_line.run();
    EXPECT_EQ(in_line.status, 0);
    EXPECT_NEAR(in_line.dp, 173.692, 0.001);
    EXPECT_NEAR(euler_row_factor(true, 7, 13943.0), 1.023166, 1e-6);
}

// The same banks against the open ht library's documented example of Zukauskas' charts
// (dP_Zukauskas, after Bergman et al., Introduction to Heat Transfer, 6th ed.): staggered
// 235.229 Pa, which the library says its chart reading matches to 0.3 %. Its in-line reading of
// the square bank moved between releases (161.147 Pa, later 217.075 Pa): the charts fix the
// in-line drop no closer than that, and the form must lie between the two.
TEST(EulerPlainBank, AgreesWithThePublishedChartReadings) {
    EulerCase staggered;
    staggered.run();
    EXPECT_NEAR(staggered.dp / 235.229, 1.0, 0.003);
    EulerCase in_line;
    in_line.bundle = 1;
    in_line.p_l = 0.0313;
    in_line.run();
    EXPECT_GT(in_line.dp, 161.147);
    EXPECT_LT(in_line.dp, 217.075);
}

TEST(EulerPlainBank, FactorsAtTheirLimits) {
    struct Row {
        bool in_line;
        double a, b, Re, k_1;
        const char* why;
    };
    const Row rows[] = {
        {true, 2.0, 2.0, 5.0e4, 1.0, "square in-line"},
        {true, 2.0, 2.0, 500.0, 1.0, "square in-line, low Re"},
        {false, 2.0 * 1.155, 2.0, 5.0e4, 1.0, "equilateral staggered"},
        {false, 2.5, 1.6, 90.0, 1.0, "staggered below Re 100"},
        {false, 2.5, 1.6, 1.5e6, 2.016 - 1.675 * 1.5625 + 0.948 * std::pow(1.5625, 2) - 0.234 * std::pow(1.5625, 3) +
                                     0.021 * std::pow(1.5625, 4),
         "staggered from 1e6: C_5 = C_4"},
        {true, 2.5, 2.0, 800.0, 1.009 * std::pow(1.5, -0.744), "in-line to 1000: C_1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(euler_geometry_factor(r.in_line, r.a, r.b, r.Re), r.k_1, 1e-12);
    }
    EXPECT_EQ(euler_row_factor(true, 11, 500.0), 1.0);
    EXPECT_EQ(euler_row_factor(true, 10, 100.0), 1.038);
    EXPECT_EQ(euler_row_factor(true, 1, 5.0), 3.357);
    EXPECT_EQ(euler_row_factor(false, 9, 10.0), 0.974) << "midway between 0.971 and 0.977";
    EXPECT_EQ(euler_row_factor(false, 3, 1.0e6), 1.23) << "held above the last tabulated Re";
}

TEST(EulerPlainBank, PitchRatioIntervalsAndReynoldsRange) {
    struct Row {
        double p_l, Re;
        int64_t status;
        const char* why;
    };
    // In-line banks, d_o 16.4 mm: b = p_l / d_o.
    const Row rows[] = {
        {1.25 * 0.0164, 5.0, 0, "b 1.25: interval 2, from Re 3"},
        {1.25 * 0.0164, 2.5, 3, "below Re 3"},
        {2.6 * 0.0164, 700.0, 2, "b 2.6: flagged, interval 4 from Re 600"},
        {2.6 * 0.0164, 500.0, 3, "b 2.6 below Re 600: no drop"},
        {2.0 * 0.0164, 2.1e6, 3, "above 2e6"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EulerCase s;
        s.bundle = 1, s.p_t = 0.0313, s.p_l = r.p_l, s.Re = r.Re, s.u = 1.0;
        s.run();
        EXPECT_EQ(s.status, r.status);
        EXPECT_EQ(s.dp == 0.0, r.status == 3);
    }
    EulerCase s;
    s.bundle = 1, s.p_l = 2.6 * 0.0164, s.Re = 500.0;
    s.run();
    EXPECT_EQ(s.value, 500.0);
    EXPECT_EQ(s.limits(1), 600.0);
    EXPECT_EQ(s.limits(2), 2.0e6);
}

// ---------------------------------------------------------------------------------------------
// Finned banks and the ESDU steam coil.

class BankTest : public CoreTest {
protected:
    int64_t IERFTL = 2;
    double dp = 0;
    void SetUp() override {
        QGTUBE& t = c.QGTUBE;
        t.XDTUPQ = 0.052, t.YDTUPQ = 0.06, t.DDTUPQ = 0.06, t.JLYTUQ = 3, t.NTUSPQ = 10, t.ZDTUEQ = 10.0;
        t.DIFNTQ(1) = 0.057, t.RDFNHQ(1) = 0.016, t.ZDFNSQ(1) = 0.0021, t.JTPFNQ(1) = 1;
        c.QGBUND.NTURWQ = 6, c.QGBUND.JTPBNQ = 2, c.QGBUND.NTURMQ = 40;
    }
};

TEST_F(BankTest, PfrReynoldsRangeAndPitchSwitch) {
    struct Row {
        double Re;
        int64_t count;
    };
    for (const Row r : {Row{400.0, 0}, Row{10000.0, 0}, Row{399.9, 1}}) {
        c.OCCURRENCE_COUNTS = {};
        XSIDE_DP_PFR_HIGH_FIN(c, 0.01, 1.2, 5.0, r.Re, dp, IERFTL);
        EXPECT_EQ(count_of(c, 4503), r.count) << r.Re;
    }
    // p_l / D_h = 4 exactly: the 13.5 form; just above, the other.
    XSIDE_DP_PFR_HIGH_FIN(c, 0.013, 1.2, 5.0, 2000.0, dp, IERFTL);
    EXPECT_NEAR(dp, 13.5 * std::pow(2000.0, -0.3) * std::pow(4.0, -0.42) * 25.0 / 2.4, 1e-12);
    XSIDE_DP_PFR_FIN_TYPE9(c, 0.0129, 1.2, 5.0, 2000.0, dp, IERFTL);
    const double r = 0.052 / 0.0129;
    EXPECT_NEAR(dp, 1.4 * (150.0 / 2000.0 + 1.8 * std::pow(2000.0, -0.2)) * std::pow(r, 0.35) * 25.0 / 2.4, 1e-12);
    c.QGTUBE.JLYTUQ = 5;
    XSIDE_DP_FIN_TYPE_ABOVE10(c, 0.013, 1.2, 5.0, 2000.0, dp, 11);
    EXPECT_NEAR(dp, 13.5 * 0.55 * std::pow(2000.0, -0.3) * std::pow(4.0, -0.42) * 25.0 / 2.4, 1e-12) << "in-line studs";
}

TEST_F(BankTest, LowFinOptionThreeAndTheLibraryForm) {
    JSWXCG(c.STEP_GEOMETRY) = 3;
    const double d_r = 0.016, d_f = 0.019, h = 0.0015, s = 0.001;
    // The two branches at Re_r 200: 1.1037 g against 3.805 x 200^-0.2336 g = 1.10366 g.
    double below = 0, above = 0;
    XSIDE_DP_LOW_FIN(c, d_r, d_f, 1.2, 5.0, h, 199.999999, s, below, IERFTL);
    XSIDE_DP_LOW_FIN(c, d_r, d_f, 1.2, 5.0, h, 200.0, s, above, IERFTL);
    EXPECT_NEAR(below / above, 1.1037 / (3.805 * std::pow(200.0, -0.2336)), 1e-6);
    EXPECT_NEAR(3.805 * std::pow(200.0, -0.2336), 1.10366, 5e-6);
    EXPECT_EQ(count_of(c, 4504), 2);
    EXPECT_EQ(count_of(c, 4505), 0);
    EXPECT_EQ(count_of(c, 4506), 0);

    // Other options: the library's low-fin form on the argument Re_r ACTUSG / d_r, which for a
    // staggered bank is ESDU 84016's row loss 4.71 Re^-0.286 (h/s)^0.51 ((P_a - d)/(P_b - d))^0.536
    // (d/(P_a - d))^0.36 on G^2/(2 rho), as Hewitt, Shires and Bott quote it.
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    JSWXCG(g) = 1, JFNLOG(g) = 1, set_JLYTUG(g, 1);
    DIFNRG(g) = d_r, ZDFNSG(g) = s, RDFNHG(g) = h, set_YDTUPG(g, 0.04), set_XDTUPG(g, 0.035), set_ACTUSG(g, 0.005);
    const double Re = 5000.0;
    XSIDE_DP_LOW_FIN(c, d_r, d_f, 1.2, 5.0, h, Re, s, dp, IERFTL);
    const double esdu = 4.71 * std::pow(Re, -0.286) * std::pow(h / s, 0.51) * std::pow(0.024 / 0.019, 0.536) *
                        std::pow(d_r / 0.024, 0.36);
    EXPECT_NEAR(dp, esdu * 25.0 / 2.4, 1e-9);
}

// The open ht library's documented low-fin drop (dP_ESDU_low_fin, after ESDU 84016 as Hewitt,
// Shires and Bott give it): 4 staggered rows of 8 tubes 0.5 m long, d_r 16.4 mm, fins 4.1 mm high,
// 1 mm thick at 3 mm pitch (gap 2 mm), p_t 31.3 mm, p_l 27.1 mm; 0.914 kg/s of air, rho 1.217,
// mu 1.8e-5: 464.5433141865 Pa = (K_acc + 4 K_f) G^2 / (2 rho). By hand A_min = 0.0486667 m2,
// G = 18.78082, Re 17111.42, the face 0.0313 x 0.5 x 8.5 m2 (corbels) and K_acc = 1 + 0.365846^2.
// The library states the form with 4.71, as we do, but evaluates it with 4.72: our four rows
// times 4.72/4.71 plus its entry and exit term give its value.
TEST_F(BankTest, LowFinRowDropAgainstThePublishedExample) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    JSWXCG(g) = 1, JFNLOG(g) = 1, set_JLYTUG(g, 1);
    const double d_r = 0.0164, rho = 1.217, A_min = 8 * 0.5 * (0.0313 - d_r - 2 * 0.0041 * 0.001 / 0.003);
    DIFNRG(g) = d_r, ZDFNSG(g) = 0.002, RDFNHG(g) = 0.0041, set_YDTUPG(g, 0.0313), set_XDTUPG(g, 0.0271);
    set_ACTUSG(g, 0.005);
    const double G = 0.914 / A_min, sigma = A_min / (0.0313 * 0.5 * 8.5);
    XSIDE_DP_LOW_FIN(c, d_r, 0.0246, rho, G, 0.0041, G * d_r / 1.8e-5, 0.002, dp, IERFTL);
    EXPECT_NEAR(((1 + sigma * sigma) * G * G / (2 * rho) + 4 * dp * 4.72 / 4.71) / 464.5433141865, 1.0, 1e-12);
}

TEST_F(BankTest, EscoaUnitsAndItsFluxRange) {
    // 0.678 kg/(m2 s) is 499.9 lb/(h ft2): counted; 0.6782 is 500.05: not.
    XSIDE_DP_ESCOA(c, 0.0254, 1.2, 0.678, 5000.0, dp, 1, IERFTL);
    EXPECT_EQ(count_of(c, 4527), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(4527, 1)), 0.678) << "the flux in SI";
    XSIDE_DP_ESCOA(c, 0.0254, 1.2, 0.6782, 5000.0, dp, 1, IERFTL);
    EXPECT_EQ(count_of(c, 4527), 1);
    // By hand, staggered, d_r 1 in, d_f 0.057/0.0254 in, h/s = 16/2.1, p_t 0.06, p_l 0.052 m, 6 rows:
    // f_b = 8 Re^-0.45 + 0.07; C_4 = 0.11 (0.05 p_t'/d_r')^(-0.7 (h/s)^0.2); C_6 as the form.
    const double pt = 0.06 / 0.0254, pl = 0.052 / 0.0254, df = 0.057 / 0.0254;
    const double f_b = 8.0 * std::pow(5000.0, -0.45) + 0.07;
    const double C_4 = 0.11 * std::pow(0.05 * pt, -0.7 * std::pow(16.0 / 2.1, 0.2));
    const double d = std::exp(-0.15 * 36.0);
    const double C_6 = 1.1 + (1.8 - 2.1 * d) * std::exp(-2.0 * pl / pt) - (0.7 - 0.8 * d) * std::exp(-0.6 * pl / pt);
    const double G = 737.337 * 0.6782;
    EXPECT_NEAR(dp, f_b * C_4 * C_6 * std::sqrt(df) * G * G / (1.083e9 * 0.0624279 * 1.2) * 249.089, 1e-9);
}

TEST_F(BankTest, MakersMethodWindowAndTipGap) {
    // Method 7 inside its window takes 1.066 D V^1.65; at d_o = 25 mm exactly the window is shut.
    auto drop = [&](double d_o, int64_t method, double d_f = 0.057) {
        double p = 0;
        XSIDE_DP_FIN_GEOMETRY_METHOD(c, d_o, d_o, d_f, 40, 6, 0.052, 0.06, 400.0, 0.0004, 10.0, 1.2 * 3.0 * 0.06,
                                     1.2, 1.8e-5, 293.15, method, p, 0.03);
        return p;
    };
    // V = W / (rho l p_t) = 3 m/s with l = 1 m.
    const double at_bound = drop(0.025, 7), form_2 = drop(0.025, 2);
    EXPECT_DOUBLE_EQ(at_bound, form_2) << "window open at its bounds";
    const double inside = drop(0.0254, 7), outside_form = drop(0.0254, 2);
    // 1.066 V^1.65 against 1.081 V^1.7 c with c = 0.852 + 0.00269 x 20.
    EXPECT_NEAR(inside / outside_form, 1.066 * std::pow(3.0, 1.65) / (1.081 * std::pow(3.0, 1.7) * (0.852 + 0.0538)),
                1e-9);
    // A fin tip as wide as the pitch: the gap 1e-5 m keeps the form finite.
    EXPECT_TRUE(std::isfinite(drop(0.0254, 2, 0.06)));
    EXPECT_GT(drop(0.0254, 2, 0.06), 0.0);
}

// A one-row staggered bank has the gaps at its fin tips like any other and gets half a row of
// them in its bypass term, as the method's heat-transfer side counts it; before, one row had no
// drop at all. Since the bank and fin terms scale with the rows, half a bypass row for one row
// gives exactly the drop a row of the two-row bank (24.57 Pa here at 3 m/s, method 2), and
// method 5's bypass form 28.4 against 24.8 Pa. Plain-bank data give the same picture: the Euler
// row factor of a single staggered row lies within 25 % of a deep bank's.
TEST_F(BankTest, MakersMethodGivesASingleRowADrop) {
    auto per_row = [&](int64_t rows, int64_t method) {
        double p = 0;
        XSIDE_DP_FIN_GEOMETRY_METHOD(c, 0.0254, 0.0254, 0.057, 40, rows, 0.052, 0.06, 400.0, 0.0004, 10.0,
                                     1.2 * 3.0 * 0.06, 1.2, 1.8e-5, 293.15, method, p, 0.03);
        return p;
    };
    struct Row { int64_t method; double tolerance; };
    for (const Row r : {Row{2, 1e-12}, Row{7, 1e-12}, Row{5, 0.2}}) {
        SCOPED_TRACE(r.method);
        const double one = per_row(1, r.method), two = per_row(2, r.method);
        EXPECT_GT(one, 20.0);
        EXPECT_NEAR(one / two, 1.0, r.tolerance);
    }
    EXPECT_NEAR(per_row(2, 2), 24.57, 0.01);
    EXPECT_NEAR(euler_row_factor(false, 1, 1.0e4), 1.0, 0.25);
}

TEST_F(BankTest, EsduSteamCoilMessages) {
    c.QGBUND.NTURWQ = 6;
    c.QGTUBE.JLYTUQ = 1;
    c.QGTUBE.DDTUPQ = 1.2 * 0.025;
    XSIDE_DP_PLAIN_TUBES_ESDU(c, 0.025, 1.2, 5.0, 8000.0, dp, IERFTL);
    EXPECT_EQ(count_of(c, 4508), 0) << "a = 1.2 exactly";
    EXPECT_EQ(IERFTL, 2);
    EXPECT_GT(dp, 0.0);
    c.QGBUND.NTURWQ = 5;
    XSIDE_DP_PLAIN_TUBES_ESDU(c, 0.025, 1.2, 5.0, 8000.0, dp, IERFTL);
    EXPECT_EQ(count_of(c, 4506), 1);
    for (int64_t layout : {5, 6}) {
        c.QGTUBE.JLYTUQ = layout;
        IERFTL = 2;
        dp = -7.0;
        XSIDE_DP_PLAIN_TUBES_ESDU(c, 0.025, 1.2, 5.0, 8000.0, dp, IERFTL);
        EXPECT_EQ(IERFTL, 1) << layout;
        EXPECT_EQ(dp, -7.0) << "nothing computed";
    }
    EXPECT_TRUE(stored(c, 4510));
}

// ---------------------------------------------------------------------------------------------
// The element routine on a dry-air bundle of two tube types (rows 1-3, 4-6).

class ElementTest : public BankTest {
protected:
    double rho = 0, mu = 0;
    double PDBNR = -1, VUARS = -1;
    static constexpr double P = 101325.0, T = 300.0;
    void SetUp() override {
        BankTest::SetUp();
        c.QCNTRL.JPHARQ = 1;
        c.QCNTRL.JSWXSQ = 1;
        c.QCNTRL.JOPTNQ = 1;
        c.QMONTR.JMNTRQ.fill(2);
        QGTUBE& t = c.QGTUBE;
        t.NFNLRQ(1) = 3, t.NFNLRQ(2) = 6;
        for (int64_t k = 1; k <= 2; ++k) {
            t.ACBNSQ(k) = 0.02, t.DITUEQ(k) = 0.0254, t.DIFNRQ(k) = 0.0254, t.DIFNTQ(k) = 0.057;
            t.RDFNHQ(k) = 0.016, t.ZDFNSQ(k) = 0.0021, t.ZDFNTQ(k) = 0.0004, t.ZDFNFQ(k) = 400.0;
            t.JTPFNQ(k) = 1;
            c.QGBUND.DIBNHQ(k) = 0.0125;
            t.ACBNEQ(k) = 0.025;
        }
        t.ACBNSQ(0) = 0.03, c.QGBUND.DIBNHQ(0) = 0.02;
        c.QGBUND.ACBNFQ = 0.06;
        c.QPBUND.PDXSCQ = 1.0e-20;
        double s = 0;
        HUMID_AIR_PROPERTIES(c, 0.0, P, T, rho, s, s, s, mu, s, s, s, 1);
    }
    int64_t call(double W, int64_t row, int64_t IERFTL_in = 2) {
        return PXTUBE(c, W, 0.0, P, T, T, PDBNR, VUARS, 1, 1, row, IERFTL_in);
    }
    double pfr(double G, double D_h) {
        double p = 0;
        int64_t s = 2;
        XSIDE_DP_PFR_HIGH_FIN(c, D_h, rho, G, G * D_h / mu, p, s);
        return p;
    }
};

TEST_F(ElementTest, FinTypeAndMethodDispatchGiveADefinedDrop) {
    EXPECT_EQ(call(0.1, 2), 2);
    EXPECT_DOUBLE_EQ(PDBNR, pfr(5.0, 0.0125));
    EXPECT_DOUBLE_EQ(VUARS, 5.0 / rho);
    // Method 4 (reported as ESDU/HEDH) has no pressure-drop form of its own: the P.F.R. form, as
    // the heat transfer takes it; never an unset value.
    c.QCNTRL.JSWXSQ = 4;
    PDBNR = -1;
    EXPECT_EQ(call(0.1, 2), 2);
    EXPECT_DOUBLE_EQ(PDBNR, pfr(5.0, 0.0125));
    // Serrated fins with method 2: their own P.F.R. form.
    c.QGTUBE.JTPFNQ(2) = 9;
    PDBNR = -1;
    EXPECT_EQ(call(0.1, 5), 2);
    double p9 = 0;
    int64_t s = 2;
    XSIDE_DP_PFR_FIN_TYPE9(c, 0.0125, rho, 5.0, 5.0 * 0.0125 / mu, p9, s);
    EXPECT_DOUBLE_EQ(PDBNR, p9);
    // ESCOA with the gap flux W / A_E.
    c.QCNTRL.JSWXSQ = 3;
    EXPECT_EQ(call(0.1, 5), 2);
    double pe = 0;
    XSIDE_DP_ESCOA(c, 0.0254, rho, 4.0, 4.0 * 0.0254 / mu, pe, 2, s);
    EXPECT_DOUBLE_EQ(PDBNR, pe);
    // Flat tubes have no gap area: ESCOA takes their free-flow flux.
    c.QGTUBE.JSHTUQ = 2;
    EXPECT_EQ(call(0.1, 5), 2);
    XSIDE_DP_ESCOA(c, 0.0254, rho, 5.0, 5.0 * 0.0254 / mu, pe, 2, s);
    EXPECT_DOUBLE_EQ(PDBNR, pe);
    // Oval tubes whatever the fin type.
    c.QGTUBE.JSHTUQ = 1;
    for (int64_t fin : {1, 8, 10}) {
        c.QGTUBE.JTPFNQ(1) = fin;
        EXPECT_EQ(call(0.1, 1), 2);
        EXPECT_DOUBLE_EQ(PDBNR, 1.255 * std::pow(5.0 / rho, 1.685)) << fin;
    }
}

// Every fin type, tube shape and method word gives a finite drop with the case going on.
TEST_F(ElementTest, EveryFinTypeShapeAndMethodGivesADefinedDrop) {
    double ARTUS = 0, per_metre = 0, ZDTUS = 0;
    int64_t type = 0;
    c.QGTUBE.ARRTBQ(1) = 10.0;
    c.QGTUBE.ZDTUSQ = 1.0;
    for (int64_t shape : {0, 1, 2})
        for (int64_t fin = 0; fin <= 15; ++fin)
            for (int64_t method = 1; method <= 7; ++method) {
                c.QGTUBE.JSHTUQ = shape;
                c.QGTUBE.JTPFNQ(1) = fin;
                STEP_TUBE_GEOMETRY(c, 1, ARTUS, per_metre, type, ZDTUS);  // the step's low-fin word
                c.QCNTRL.JSWXSQ = method;
                PDBNR = std::nan("");
                ASSERT_EQ(call(0.1, 1), 2) << shape << " " << fin << " " << method;
                EXPECT_TRUE(std::isfinite(PDBNR) && PDBNR >= 0.0) << shape << " " << fin << " " << method;
            }
}

TEST_F(ElementTest, Trace) {
    TempFolder dir;
    const std::string file = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = file;
    request.status = UnitOpenStatus::Replace;
    c.QDVICE.MONTRQ = 14;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    c.QMONTR.JMNTRQ(5) = 1;
    PXTUBE(c, 0.1, 0.0, P, T, T, PDBNR, VUARS, 3, 4, 2, 2);
    c.units.close(14);
    std::istringstream in(file_bytes(file));
    std::vector<std::string> ls;
    for (std::string l; std::getline(in, l);) ls.push_back(l);
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[1], " S/R PXTUBE INPUT TRACE");
    EXPECT_EQ(ls[2], "     GFARSP      GHARM      PSARL      TTARM");
    EXPECT_EQ(ls[3], " 0.1000E+00 0.0000E+00 0.1013E+06 0.3000E+03");
    EXPECT_EQ(ls[5], " S/R PXTUBE OUTPUT TRACE");
    EXPECT_EQ(ls[6], "      KTUSP      KTUGM      KTURW      PDBNR     IERFTL");
    EXPECT_EQ(ls[7].substr(0, 33), "          3          4          2");
}

TEST_F(ElementTest, MachNumberCheck) {
    // G = W / A; Ma = G / sqrt(1.4 P rho) exactly 0.9 raises nothing.
    // A free-flow area of 0.5 m2 keeps W / A exact; G is the largest flux whose Ma is 0.9.
    c.QGTUBE.ACBNSQ(1) = 0.5;
    const double sound = std::sqrt(1.4 * P * rho);
    double G_09 = 0.9 * sound;
    while (G_09 / sound > 0.9) G_09 = std::nextafter(G_09, 0.0);
    EXPECT_EQ(call(G_09 * 0.5, 1), 2);
    EXPECT_FALSE(stored(c, 3523));
    struct Row {
        int64_t mode, message;
    };
    for (const Row r : {Row{1, 3523}, Row{4, 3524}, Row{10, 0}, Row{12, 0}, Row{13, 0}}) {
        SCOPED_TRACE(r.mode);
        c.MESSAGE_STORE = {};
        c.QCNTRL.JOPTNQ = r.mode;
        EXPECT_EQ(call(G_09 * 0.5 * 1.001, 1), r.message == 0 ? 2 : 1);
        if (r.message != 0) {
            EXPECT_TRUE(stored(c, r.message));
        }
        EXPECT_EQ(c.MESSAGE_STORE.count, r.message == 0 ? 0 : 1);
    }
}

TEST_F(ElementTest, FlowFactorStatusInAndMultiplier) {
    c.QGBUND.JTPBNQ = 4;
    c.QGBUND.NTURMQ = 8;
    call(0.1, 2);
    EXPECT_DOUBLE_EQ(PDBNR, pfr(5.0 * 7.0 / 8.0, 0.0125)) << "even row of bundle type 4";
    call(0.1, 3);
    EXPECT_DOUBLE_EQ(PDBNR, pfr(5.0, 0.0125));
    c.QFANHW.JSCIDQ = 1;
    call(0.1, 0);
    EXPECT_DOUBLE_EQ(PDBNR, pfr(0.1 * 7.0 / 8.0 / 0.03, 0.02)) << "the steam coil counts as even";
    EXPECT_DOUBLE_EQ(VUARS, 0.1 * 7.0 / 8.0 / 0.03 / rho);
    c.QFANHW.JSCIDQ = 2;
    PDBNR = -1;
    EXPECT_EQ(call(0.1, 0), 2);
    EXPECT_EQ(PDBNR, 0.0) << "no steam coil: no drop";

    PDBNR = -1, VUARS = -1;
    EXPECT_EQ(call(0.1, 3, 1), 1);
    EXPECT_EQ(PDBNR, -1.0) << "status 1 in: nothing computed";
    EXPECT_EQ(VUARS, -1.0);

    c.QPBUND.PDXSCQ = 2.0;
    call(0.1, 3);
    EXPECT_DOUBLE_EQ(PDBNR, 2.0 * pfr(5.0, 0.0125));
}

TEST_F(ElementTest, PlainTubesDivideTheBundleDrop) {
    QGTUBE& t = c.QGTUBE;
    t.JTPFNQ(1) = 8;
    t.XDTUPQ = 0.0343 * 2, t.YDTUPQ = 0.0313 * 2;
    c.QGBUND.JTPBNQ = 2;
    EXPECT_EQ(call(0.1, 1), 2);
    double dp = 0, value = 0;
    int64_t status = 0;
    FArray<double, 2> limits{};
    XSIDE_DP_PLAIN_TUBES_EULER(0.1, 0.02, 0.0254, t.YDTUPQ, t.XDTUPQ, 6, mu, mu, rho, 2, c.QCNTRL.JSTHTQ, dp, status,
                               value, limits);
    EXPECT_DOUBLE_EQ(PDBNR, dp / 6.0);
    // A Reynolds number below the interval's range: 0, message 4530, the case stops.
    EXPECT_EQ(call(1.0e-6, 1), 1);
    EXPECT_EQ(PDBNR, 0.0);
    EXPECT_TRUE(stored(c, 4530));
}

TEST_F(ElementTest, UserData) {
    QPBUND& p = c.QPBUND;
    // Kind 1 (drops per row) as an equation against the face flux: exactly C G_face^n.
    p.JPIXSQ(1) = 1, p.JMIXSQ(1) = 2, p.JFIXSQ(1) = 1, p.PPXSCQ(1) = 3.0, p.PPXSEQ(1) = 1.8;
    EXPECT_EQ(call(0.1, 1), 2);
    const double G_face = 0.1 / 0.06;
    EXPECT_NEAR(PDBNR, 3.0 * std::pow(G_face, 1.8), 1e-12);
    EXPECT_DOUBLE_EQ(p.GXAR1Q(1), 0.1 * G_face);
    EXPECT_DOUBLE_EQ(VUARS, 5.0 / rho);

    // Two measured points: inside, the log-log line; beyond, 4516 or 4517 and the case stops.
    p.JMIXSQ(1) = 1, p.GXAR1Q(1) = 1.0, p.GXAR2Q(1) = 4.0, p.PDAR1Q(1) = 10.0, p.PDAR2Q(1) = 80.0;
    EXPECT_EQ(call(0.12, 1), 2);
    EXPECT_NEAR(PDBNR, 10.0 * std::pow(2.0, 1.5), 1e-9) << "slope log 8 / log 4 = 1.5";
    EXPECT_EQ(call(0.06 - 0.5e-6, 1), 2) << "within 1e-5 of the first point";
    EXPECT_EQ(call(0.9 * 0.06, 1), 1);
    EXPECT_TRUE(stored(c, 4516));
    EXPECT_EQ(call(4.1 * 0.06, 1), 1);
    EXPECT_TRUE(stored(c, 4517));
    // A form digit that is neither points nor an equation reads the data as points: the stop is
    // named, never silent.
    for (const int64_t form : {0, 3, 9}) {
        SCOPED_TRACE(form);
        empty_message_store(c);
        p.JMIXSQ(1) = form;
        EXPECT_EQ(call(4.1 * 0.06, 1), 1);
        EXPECT_TRUE(stored(c, 4517));
    }
    p.JMIXSQ(1) = 1;

    // Friction factors as an equation in the Reynolds number on d_o: derived points Re 1000 and
    // 2e6 written back; a flux beyond them continues the user's law.
    p.JPIXSQ(2) = 2, p.JMIXSQ(2) = 2, p.JFIXSQ(2) = 2, p.PPXSCQ(2) = 0.5, p.PPXSEQ(2) = -0.2;
    EXPECT_EQ(call(0.1, 4), 2);
    EXPECT_EQ(p.FPXS1Q(2), 1000.0);
    const double G_1 = 1000.0 * mu / 0.0254;
    EXPECT_NEAR(p.GXAR1Q(2), G_1 * 0.02 / 0.06, 1e-12);
    EXPECT_NEAR(p.PDAR1Q(2), 0.5 * std::pow(1000.0, -0.2) * 0.5 * G_1 * G_1 / rho, 1e-12);
    // The law: dp = 0.25 C Re^n G^2 / rho with G = Re mu / d_o, a power law in G, so the line is exact.
    const double G = 0.1 / 0.02, Re = G * 0.0254 / mu;
    EXPECT_NEAR(PDBNR / (0.25 * std::pow(Re, -0.2) * G * G / rho), 1.0, 1e-9);
    PDBNR = -1;
    EXPECT_EQ(call(1.0e-6, 4), 2) << "below the derived points";
    const double g = 1.0e-6 / 0.02, Re_g = g * 0.0254 / mu;
    EXPECT_NEAR(PDBNR / (0.25 * std::pow(Re_g, -0.2) * g * g / rho), 1.0, 1e-9);

    // Friction factors given against the face flux: section fluxes G_i = G_face,i A_f / A.
    p.JMIXSQ(2) = 1, p.JFIXSQ(2) = 1, p.GXAR1Q(2) = 1.0, p.GXAR2Q(2) = 4.0, p.PPXS1Q(2) = 0.1, p.PPXS2Q(2) = 0.05;
    EXPECT_EQ(call(0.12, 4), 2);
    EXPECT_NEAR(p.PDAR1Q(2), 0.1 * 0.5 * 9.0 / rho, 1e-12);
    EXPECT_NEAR(p.PDAR2Q(2), 0.05 * 0.5 * 144.0 / rho, 1e-12);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
