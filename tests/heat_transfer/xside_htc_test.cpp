// X-side heat-transfer correlations: the plain-bank base correlation, the finned banks by method
// word, fin efficiencies and the bare-tube reference, the low-fin forms and gas radiation.
#include "core/heat_transfer/xside_htc.h"

#include <bit>
#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/gas_radiation.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double PI = 3.141592653589793;

double base_h(int64_t mode, double Re, int64_t layout, int64_t n, double Pr = 0.71, double Pr_w = 0.71) {
    double h = 0, m = 0;
    // D 1 m, k 1 W/(m K), mu 1 Pa s, area 1 m2: h is the Nusselt number and the flow Re.
    XSIDE_BASE_HTC(mode, Re, 1.0, Pr, Pr_w, 1.0, 1.0, 1.0, layout, n, h, m);
    return h;
}

// ---------------------------------------------------------------------------------------------
// Plain banks. The ESDU form as Hewitt, Shires and Bott (1994) give it, worked by hand at Re
// 1.32e4, Pr = Pr_w = 0.71: staggered 0.273 Re^0.635 Pr^0.34 = 100.497, in-line 0.211 Re^0.651
// Pr^0.34 = 90.407.
TEST(XsideBaseHtc, HandWorkedNusselt) {
    double h = 0, m = 0;
    XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, 1.32e4, 1.0, 0.71, 0.71, 1.0, 1.0, 1.0, 1, 0, h, m);
    EXPECT_NEAR(h, 100.497, 0.001);
    EXPECT_EQ(m, 0.635);
    XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, 1.32e4, 1.0, 0.71, 0.71, 1.0, 1.0, 1.0, LAYOUT_IN_LINE, 0, h, m);
    EXPECT_NEAR(h, 90.407, 0.001);
    EXPECT_EQ(m, 0.651);
    // In real units: G 6 kg/m2 s, D 25.4 mm, k 0.0262, mu 1.846e-5 -> h = Nu k / D.
    const double Re = 6.0 * 0.0254 / 1.846e-5;
    XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, 6.0, 1.0, 0.71, 0.71, 0.0254, 0.0262, 1.846e-5, 1, 0, h, m);
    EXPECT_NEAR(h, 0.273 * std::pow(Re, 0.635) * std::pow(0.71, 0.34) * 0.0262 / 0.0254, 1e-9);
}

// Against Zukauskas (1972) with a/b = 1: staggered 0.35 Re^0.6 Pr^0.36, in-line 0.27 Re^0.63
// Pr^0.36. In-line within 10 % over Re 1e3 to 2e5; staggered from 0 % at 1e3 up to +20 % at 2e5.
TEST(XsideBaseHtc, AgreesWithZukauskas) {
    const double Pr = 0.71;
    for (double Re : {1.0e3, 3.0e3, 1.0e4, 3.0e4, 1.0e5, 2.0e5}) {
        SCOPED_TRACE(Re);
        const double staggered = base_h(ROW_FACTOR_PLAIN, Re, 1, 0) / (0.35 * std::pow(Re, 0.6) * std::pow(Pr, 0.36));
        const double in_line =
            base_h(ROW_FACTOR_PLAIN, Re, LAYOUT_IN_LINE, 0) / (0.27 * std::pow(Re, 0.63) * std::pow(Pr, 0.36));
        EXPECT_NEAR(in_line, 1.0, 0.10);
        EXPECT_GT(staggered, 0.99);
        EXPECT_LT(staggered, 1.21);
    }
}

// A bank of N rows against ESDU 73031's mean row correction F2 (Hewitt, Shires and Bott, Process
// Heat Transfer, 1994, as the open ht library tabulates it for 3 to 9 rows; F2 = 1 from 10 rows),
// taking the mean of our row-by-row coefficients over the bank. The library's documented example,
// Nu_ESDU_73031(Re 1.32e4, Pr 0.71, 8 rows, pitches 90 and 50 mm: staggered) = 98.2563, is
// 100.497 x F2 0.9777; the mean of our first eight staggered rows is 7.9 / 8 = 0.9875 of 100.497,
// 99.24, 1.0 % above it. Every row count lies within 2 % of F2 (ESDU quotes 15 % overall).
TEST(XsideBaseHtc, BankMeanAgreesWithEsduRowCorrection) {
    const double F2_staggered[] = {0.8593, 0.8984, 0.9268, 0.9482, 0.965, 0.9777, 0.9868};
    const double F2_in_line[] = {0.8479, 0.8957, 0.9306, 0.9551, 0.9724, 0.9839, 0.9902};
    auto bank_mean = [](int64_t layout, int64_t rows) {
        double sum = 0;
        for (int64_t n = 1; n <= rows; ++n) sum += base_h(ROW_FACTOR_PLAIN, 1.32e4, layout, n);
        return sum / static_cast<double>(rows);
    };
    for (int64_t rows = 3; rows <= 9; ++rows) {
        SCOPED_TRACE(rows);
        EXPECT_NEAR(bank_mean(1, rows) / (base_h(ROW_FACTOR_PLAIN, 1.32e4, 1, 0) * F2_staggered[rows - 3]), 1.0, 0.02);
        EXPECT_NEAR(bank_mean(LAYOUT_IN_LINE, rows) /
                        (base_h(ROW_FACTOR_PLAIN, 1.32e4, LAYOUT_IN_LINE, 0) * F2_in_line[rows - 3]),
                    1.0, 0.02);
    }
    EXPECT_NEAR(bank_mean(1, 8) / 98.2563, 1.0, 0.015);
}

TEST(XsideBaseHtc, BandsRowFactorsAndWallCorrection) {
    // Bands: 300 belongs to band 1, 200000 to band 2.
    struct Band { double Re, m; const char* why; };
    for (const Band& b : {Band{300.0, 0.36, "300 in band 1"}, Band{300.0001, 0.635, "just above in band 2"},
                          Band{200000.0, 0.635, "200000 in band 2"}, Band{200000.1, 0.7, "band 3"}}) {
        SCOPED_TRACE(b.why);
        double h = 0, m = 0;
        XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, b.Re, 1.0, 0.71, 0.71, 1.0, 1.0, 1.0, 1, 0, h, m);
        EXPECT_EQ(m, b.m);
    }

    struct Row { int64_t mode, layout; double n, factor; const char* why; };
    const Row rows[] = {
        {ROW_FACTOR_PLAIN, 1, 1.0, 0.65, "first staggered row"},
        {ROW_FACTOR_PLAIN, LAYOUT_IN_LINE, 1.0, 0.73, "first in-line row"},
        {ROW_FACTOR_PLAIN, 1, 12.0, 1.05, "last tabled staggered row"},
        {ROW_FACTOR_PLAIN, 1, 13.0, 1.04, "13 and more, staggered"},
        {ROW_FACTOR_PLAIN, LAYOUT_IN_LINE, 40.0, 1.02, "13 and more, in-line"},
        {ROW_FACTOR_PLAIN, 1, 2.5, 1.01, "2.5 rounds away from zero to 3"},
        {ROW_FACTOR_PLAIN, 1, 2.49, 0.88, "2.49 rounds to 2"},
        {ROW_FACTOR_PLAIN, 1, 0.0, 1.0, "no row"},
        {ROW_FACTOR_PLAIN, 1, -3.0, 1.0, "negative rows"},
        {ROW_FACTOR_FINNED, 1, 1.0, 0.6, "1.356 / 2.26"},
        {ROW_FACTOR_FINNED, 1, 19.0, 1.03304, "1.356 19 / 24.94"},
        {ROW_FACTOR_FINNED, 1, 25.0, 1.035, "20 and more"},
        {ROW_FACTOR_FINNED, 1, 0.0, 1.0, "no row"},
        {5, 1, 3.0, 1.0, "any other mode"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double m = 0;
        const double h = XSIDE_BASE_HTC_CORRELATION(r.mode, 5000.0, 0.7, 0.7, 1.0, 1.0, r.layout, r.n, m);
        const double h_0 = XSIDE_BASE_HTC_CORRELATION(r.mode, 5000.0, 0.7, 0.7, 1.0, 1.0, r.layout, 0.0, m);
        EXPECT_NEAR(h / h_0, r.factor, 1e-5);
    }
    // (Pr/Pr_w)^0.26.
    EXPECT_NEAR(base_h(ROW_FACTOR_PLAIN, 5000.0, 1, 0, 0.7, 1.4) / base_h(ROW_FACTOR_PLAIN, 5000.0, 1, 0, 0.7, 0.7),
                std::pow(0.5, 0.26), 1e-12);
}

// ---------------------------------------------------------------------------------------------
// The Briggs and Young bank: staggered annular fins on d_o = d_r 25.4 mm, D_f 57.15 mm, 433
// fins/m, t 0.4 mm, A_f 1.81376 and A_r 0.065976 m2/m; air at 300 K.
struct BriggsYoung {
    double rho = 1.177, mu = 1.846e-5, cp = 1007.0, k = 0.02624;
    double Pr() const { return cp * mu / k; }
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    STEP_GEOMETRY& g = owner->STEP_GEOMETRY;
    BriggsYoung() {
        set_DITUEG(g, 0.0254);
        DIFNRG(g) = 0.0254;
        DIFNTG(g) = 0.05715;
        RDFNHG(g) = 0.5 * (0.05715 - 0.0254);
        ZDFNTG(g) = 0.0004;
        ZDFNPG(g) = 1.0 / 433.0;
        ZDFNSG(g) = 1.0 / 433.0 - 0.0004;
        ARFING(g) = 1.81376;
        ARPRMG(g) = 0.065976;
        DDFNWG(g) = 0.0;
        set_YDTUPG(g, 0.0635);
        set_XDTUPG(g, 0.055);
        set_DDTUPG(g, std::sqrt(0.055 * 0.055 + 0.25 * 0.0635 * 0.0635));
        ZDSTPG(g) = 1.0;
        set_NTURWG(g, 4);
        set_NTURMG(g, 40);
        ACBNEG(g) = 0.02;
        ZDTULG(g) = 10.0;
    }
    // The step's free-flow area for a face mass flux of G_face over p_t x 1 m.
    double A() const { return 0.6 * 0.0635; }
    void finned(double G, int64_t layout, int64_t method, int64_t fin_class, double T_b, double T_w, double& h,
                double& m, double& L_e, double& t_e) const {
        XSIDE_FINNED_BANK_HTC(g, G * A(), A(), rho, mu, cp, Pr(), 0.0254, layout, L_e, t_e, T_b, T_w, 200.0, h, m,
                              fin_class, method);
    }
    double finned(double G, int64_t layout, int64_t method, int64_t fin_class = FIN_CLASS_ANNULAR,
                  double T_b = 300.0, double T_w = 300.0) const {
        double h = 0, m = 0, L_e = 0, t_e = 0;
        finned(G, layout, method, fin_class, T_b, T_w, h, m, L_e, t_e);
        return h;
    }
};

// Briggs and Young (1963), Nu = 0.134 Re^0.681 Pr^(1/3) (s/l)^0.2 (s/t)^0.1134 on d_r, against
// the P.F.R. value: 30.35, 41.93, 56.46 W/m2 K against 27.97, 39.60, 54.54 at G 3, 5, 8 (within
// 10 %, the scatter of the two data sets).
TEST(XsideFinnedBankHtc, PfrAgreesWithBriggsAndYoung) {
    const BriggsYoung b;
    const double s = 1.0 / 433.0 - 0.0004, l = RDFNHG(b.g), t = 0.0004;
    struct Ref { double G, pfr, by; };
    for (const Ref& r : {Ref{3.0, 30.35, 27.97}, Ref{5.0, 41.93, 39.60}, Ref{8.0, 56.46, 54.54}}) {
        SCOPED_TRACE(r.G);
        const double Re = r.G * 0.0254 / b.mu;
        const double briggs_young = 0.134 * std::pow(Re, 0.681) * std::cbrt(b.Pr()) * std::pow(s / l, 0.2) *
                                    std::pow(s / t, 0.1134) * b.k / 0.0254;
        EXPECT_NEAR(briggs_young, r.by, 0.01);
        double h = 0, m = 0, L_e = 0, t_e = 0;
        b.finned(r.G, 1, 4, FIN_CLASS_ANNULAR, 300.0, 300.0, h, m, L_e, t_e);
        EXPECT_NEAR(h, r.pfr, 0.01);
        EXPECT_NEAR(m, 1.0 - 0.367, 1e-12);
        EXPECT_NEAR(h / briggs_young, 1.0, 0.10);
        // Schmidt's equivalent height (d_r/2)(D_f/d_r - 1)(1 + 0.35 ln(D_f/d_r)); t unchanged.
        EXPECT_NEAR(L_e, 0.0203807, 1e-7);
        EXPECT_EQ(t_e, 0.0004);
    }
}

// The maker's method (its two sets) and ESCOA, whose forms are not published with worked values,
// against two published correlations of the same staggered annular-fin bank: Briggs and Young
// (1963, above) and ESDU 86022's high-fin form Nu = 0.242 Re^0.658 (s/l)^0.297 (p_t/p_l)^-0.091
// Pr^(1/3) on the root diameter (Hewitt, Shires and Bott 1994; F2 = 1 from 4 rows). Each method
// lies 3 to 20 % above both at G 3 to 8 kg/m2 s, within the 25 % that such correlations of
// different data sets keep between them.
TEST(XsideFinnedBankHtc, MethodsAgainstBriggsYoungAndEsdu) {
    BriggsYoung b;
    ACBNEG(b.g) = b.A();  // the transverse gap is the bank's narrowest plane here
    const double s = 1.0 / 433.0 - 0.0004, l = RDFNHG(b.g), t = 0.0004;
    for (double G : {3.0, 5.0, 8.0}) {
        const double Re = G * 0.0254 / b.mu;
        const double briggs_young = 0.134 * std::pow(Re, 0.681) * std::cbrt(b.Pr()) * std::pow(s / l, 0.2) *
                                    std::pow(s / t, 0.1134) * b.k / 0.0254;
        const double esdu = 0.242 * std::pow(Re, 0.658) * std::pow(s / l, 0.297) * std::pow(0.0635 / 0.055, -0.091) *
                            std::cbrt(b.Pr()) * b.k / 0.0254;
        for (int64_t method : {XSIDE_METHOD_MAKER, XSIDE_METHOD_MAKER_WINDOW, XSIDE_METHOD_ESCOA}) {
            SCOPED_TRACE(testing::Message() << "G " << G << " method " << method);
            const double h = b.finned(G, 1, method);
            EXPECT_NEAR(h / briggs_young, 1.0, 0.25);
            EXPECT_NEAR(h / esdu, 1.0, 0.25);
        }
    }
}

TEST(XsideFinnedBankHtc, MethodWords) {
    const BriggsYoung b;
    const double G = 5.0;
    // Maker's method, staggered annular fins: m = 1.04; neither an in-line factor nor a wall
    // temperature enters.
    double h = 0, m = 0, L_e = 0, t_e = 0;
    b.finned(G, 1, XSIDE_METHOD_MAKER, FIN_CLASS_ANNULAR, 300.0, 300.0, h, m, L_e, t_e);
    EXPECT_NEAR(m, 1.04, 1e-12);
    EXPECT_GT(h, 0.0);
    EXPECT_EQ(b.finned(G, 1, XSIDE_METHOD_MAKER, FIN_CLASS_ANNULAR, 300.0, 350.0), h);
    EXPECT_EQ(b.finned(G, 2, XSIDE_METHOD_MAKER), h);

    // P.F.R. with its in-line factor: 0.666 of the plain form, 0.5 for serrated fins.
    EXPECT_NEAR(b.finned(G, LAYOUT_IN_LINE, XSIDE_METHOD_PFR_IN_LINE) / b.finned(G, LAYOUT_IN_LINE, 4), 0.666, 1e-12);
    EXPECT_NEAR(b.finned(G, LAYOUT_IN_LINE, XSIDE_METHOD_PFR_IN_LINE, FIN_CLASS_SERRATED) /
                    b.finned(G, LAYOUT_IN_LINE, 4, FIN_CLASS_SERRATED),
                0.5, 1e-12);
    EXPECT_EQ(b.finned(G, 1, XSIDE_METHOD_PFR_IN_LINE), b.finned(G, 1, 4));

    // ESCOA with the wall at the bulk temperature: no correction, j = C1 C3 C5 sqrt(D_f/d_r)
    // worked by hand on the gap flux.
    const double Re_2 = G * b.A() / ACBNEG(b.g) * 0.0254 / b.mu;
    const double L_s = RDFNHG(b.g) / (1.0 / 433.0 - 0.0004);
    const double C_3 = 0.35 + 0.65 * std::exp(-0.25 * L_s);
    const double C_5 = 0.7 + (0.7 - 0.8 * std::exp(-0.15 * 16.0)) * std::exp(-0.055 / 0.0635);
    const double j = 0.25 * std::pow(Re_2, -0.35) * C_3 * C_5 * std::sqrt(0.05715 / 0.0254);
    b.finned(G, 1, XSIDE_METHOD_ESCOA, FIN_CLASS_ANNULAR, 300.0, 300.0, h, m, L_e, t_e);
    EXPECT_NEAR(h, j * b.cp * G * std::pow(b.Pr(), -0.6667), 1e-9);
    EXPECT_NEAR(m, 1.0 - 0.367, 1e-12);
    // A wall hotter than the gas lowers it: the fin runs between wall and gas.
    EXPECT_LT(b.finned(G, 1, XSIDE_METHOD_ESCOA, FIN_CLASS_ANNULAR, 300.0, 360.0), h);
}

// The maker's second set applies inside its window of standard geometries only (all limits
// strict). Inside: T_b 300 K, V, D_c 25.4 mm, 433 fins/m, p_t - D_f 6.35 mm; t = 0.4 mm is inside,
// 0.47 mm exactly is outside and gives the first set.
TEST(XsideFinnedBankHtc, MakerWindow) {
    BriggsYoung b;
    const double G = 5.0;
    EXPECT_NE(b.finned(G, 1, XSIDE_METHOD_MAKER_WINDOW), b.finned(G, 1, XSIDE_METHOD_MAKER));
    ZDFNTG(b.g) = 0.00047;
    EXPECT_EQ(b.finned(G, 1, XSIDE_METHOD_MAKER_WINDOW), b.finned(G, 1, XSIDE_METHOD_MAKER));
    ZDFNTG(b.g) = 0.0004;
    EXPECT_EQ(b.finned(G, 1, XSIDE_METHOD_MAKER_WINDOW, FIN_CLASS_ANNULAR, 373.15), b.finned(G, 1, XSIDE_METHOD_MAKER, FIN_CLASS_ANNULAR, 373.15));
    // No tip gap at all in a staggered bank: c_t is taken as 1e-5 and the result stays finite.
    set_YDTUPG(b.g, 0.05715);
    EXPECT_TRUE(std::isfinite(b.finned(G, 1, XSIDE_METHOD_MAKER)));
}

// Other fin classes under the maker's method take beta = epsilon = 0 on every call: a class-5
// value is the same before and after an annular evaluation, in-line and staggered.
TEST(XsideFinnedBankHtc, MakerClassesOtherThanAnnularKeepNoState) {
    const BriggsYoung b;
    for (int64_t layout : {int64_t{1}, LAYOUT_IN_LINE}) {
        SCOPED_TRACE(layout);
        const double before = b.finned(5.0, layout, XSIDE_METHOD_MAKER, FIN_CLASS_CIRCULAR_STUD);
        b.finned(5.0, layout, XSIDE_METHOD_MAKER, FIN_CLASS_ANNULAR);
        EXPECT_EQ(b.finned(5.0, layout, XSIDE_METHOD_MAKER, FIN_CLASS_CIRCULAR_STUD), before);
        EXPECT_GT(before, 0.0);
    }
}

// The passes of a step's film iteration share the powers of the bulk flow: a run of calls through
// one holder returns bit for bit what each call returns alone. Between neighbouring calls the wall
// moves or one base or one exponent changes while the others stay, so a holder that keyed on the
// base alone or the exponent alone would hand back a stale power.
TEST(XsidePowerCache, SharedPowersChangeNoResult) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    struct Base { double Re, Pr, Pr_w; int64_t layout; const char* why; };
    const Base bases[] = {
        {1.32e4, 0.71, 0.71, 1, "first"},
        {1.32e4, 0.71, 0.69, 1, "the wall moves"},
        {1.32e4, 0.71, 0.69, LAYOUT_IN_LINE, "the Reynolds exponent alone changes"},
        {1.32e4, 0.72, 0.69, LAYOUT_IN_LINE, "the Prandtl number alone changes"},
        {250.0, 0.72, 0.69, LAYOUT_IN_LINE, "the Reynolds number and its band change"},
        {1.32e4, 0.71, 0.71, 1, "the first again"},
    };
    XsidePowerCache held{};
    for (const Base& b : bases) {
        SCOPED_TRACE(b.why);
        double m_held = 0, m_alone = 0;
        const double h_held = XSIDE_BASE_HTC_CORRELATION(ROW_FACTOR_PLAIN, b.Re, b.Pr, b.Pr_w, 0.0254, 0.026,
                                                         b.layout, 3.0, m_held,
                                                         holding(HELD_VALUE_CONTROL{}, held));
        const double h_alone =
            XSIDE_BASE_HTC_CORRELATION(ROW_FACTOR_PLAIN, b.Re, b.Pr, b.Pr_w, 0.0254, 0.026, b.layout, 3.0, m_alone);
        EXPECT_EQ(bits(h_held), bits(h_alone));
        EXPECT_EQ(bits(m_held), bits(m_alone));
    }

    // The finned sets, root and tube diameters equal so that Re stays while the class changes its
    // exponents: class 3 (alpha -0.367, gamma -0.17), 4 (-0.33, 0), 5 (-0.3, -0.17).
    struct Set { int64_t fin_class; double u, A_f, Pr, T_w; const char* why; };
    const Set sets[] = {
        {FIN_CLASS_ANNULAR, 0.3, 1.2, 0.71, 320.0, "first"},
        {FIN_CLASS_ANNULAR, 0.3, 1.2, 0.71, 340.0, "the wall moves"},
        {FIN_CLASS_TUBE_IN_PLATE, 0.3, 1.2, 0.71, 340.0, "both exponents alone change"},
        {FIN_CLASS_CIRCULAR_STUD, 0.3, 1.2, 0.71, 340.0, "both exponents change again"},
        {FIN_CLASS_CIRCULAR_STUD, 0.3, 1.5, 0.71, 340.0, "the area ratio alone changes"},
        {FIN_CLASS_CIRCULAR_STUD, 0.3, 1.5, 0.70, 340.0, "the Prandtl number alone changes"},
        {FIN_CLASS_CIRCULAR_STUD, 0.4, 1.5, 0.70, 340.0, "the flow alone changes"},
        {FIN_CLASS_ANNULAR, 0.3, 1.2, 0.71, 320.0, "the first again"},
    };
    XsidePowerCache held_set{};
    for (const Set& s : sets) {
        SCOPED_TRACE(s.why);
        const FinnedBankFins fins{.d_o = 0.0254, .D_f = 0.05715, .d_r = 0.0254, .L = 0.0159, .t = 0.0004,
                                  .p_f = 1.0 / 433.0, .A_r = 0.07, .A_f = s.A_f, .fin_class = s.fin_class};
        const FinnedBankLayout bank{.p_t = 0.0635, .p_l = 0.055, .L_s = 1.0, .N = 4, .A = 0.04, .A_2 = 0.03,
                                    .layout = 1};
        const FinnedBankFluid fluid{.rho = 1.16, .mu = 1.85e-5, .cp = 1007.0, .Pr = s.Pr, .T_b = 300.0, .k_f = 200.0};
        double h_held = 0, m_held = 0, h_alone = 0, m_alone = 0;
        XSIDE_CORRELATION_SET(4, s.u, fins, bank, fluid, s.T_w, h_held, m_held, holding(HELD_VALUE_CONTROL{}, held_set));
        XSIDE_CORRELATION_SET(4, s.u, fins, bank, fluid, s.T_w, h_alone, m_alone);
        EXPECT_GT(h_alone, 0.0);
        EXPECT_EQ(bits(h_held), bits(h_alone));
        EXPECT_EQ(bits(m_held), bits(m_alone));
    }

    // The logarithm of the equivalent fin height follows the tip and the root diameter.
    struct Fin { double D_f, d_r; };
    XsidePowerCache held_fin{};
    for (const Fin f : {Fin{0.05715, 0.0254}, Fin{0.05715, 0.0254}, Fin{0.06, 0.0254}, Fin{0.06, 0.03},
                        Fin{0.05715, 0.0254}}) {
        SCOPED_TRACE(testing::Message() << "D_f " << f.D_f << " d_r " << f.d_r);
        double L_held = 0, t_held = 0, L_alone = 0, t_alone = 0;
        FIN_EQUIVALENT_DIMENSIONS(FIN_CLASS_ANNULAR, f.D_f, f.d_r, 0.0159, 0.0004, 0.0, L_held, t_held,
                                  holding(HELD_VALUE_CONTROL{}, held_fin));
        FIN_EQUIVALENT_DIMENSIONS(FIN_CLASS_ANNULAR, f.D_f, f.d_r, 0.0159, 0.0004, 0.0, L_alone, t_alone);
        EXPECT_EQ(bits(L_held), bits(L_alone));
        EXPECT_EQ(bits(t_held), bits(t_alone));
    }
}

TEST(FinEquivalentDimensions, StudSections) {
    const double t = 0.002, w = 0.005;
    struct Row { int64_t cls; double P, S; const char* why; };
    const Row rows[] = {
        {FIN_CLASS_CIRCULAR_STUD, 3.14159 * t, 3.14159 * t * t / 4, "circle of diameter t"},
        {FIN_CLASS_RECTANGULAR_STUD, 2 * (w + t), w * t, "rectangle"},
        {FIN_CLASS_ELLIPTIC_STUD, 3.14159 * std::sqrt((w * w + t * t) / 2), 3.14159 * w * t / 4, "ellipse"},
        {FIN_CLASS_CHAMFERED_STUD, 1.2 * w + 4 * std::sqrt(0.04 * w * w + 0.0625 * t * t), 0.8 * w * t, "chamfered"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double L_e = 0, t_e = 0;
        FIN_EQUIVALENT_DIMENSIONS(r.cls, 0.06, 0.03, 0.015, t, w, L_e, t_e);
        EXPECT_EQ(L_e, 0.015);
        EXPECT_NEAR(t_e, 2 * r.S / r.P, 1e-15);
    }
    // A lens with w = t is a circle of diameter t: P = pi t, S = pi t^2 / 4.
    double P = 0, S = 0;
    stud_section(FIN_CLASS_LENS_STUD, t, t, PI, P, S);
    EXPECT_NEAR(P, PI * t, 1e-15);
    EXPECT_NEAR(S, PI * t * t / 4, 1e-18);
    // A lens of two arcs on the chord w, t apart: by geometry R = (w^2 + t^2)/(4t) and the half
    // angle asin(w / (2R)) (below pi/2 for w > t).
    stud_section(FIN_CLASS_LENS_STUD, t, w, PI, P, S);
    const double R = (w * w + t * t) / (4 * t);
    const double theta = 2 * std::asin(w / (2 * R));
    EXPECT_NEAR(P, 2 * R * theta, 1e-14);
    // Plain fins keep their height and thickness.
    double L_e = 0, t_e = 0;
    FIN_EQUIVALENT_DIMENSIONS(FIN_CLASS_TUBE_IN_PLATE, 0.06, 0.03, 0.015, t, w, L_e, t_e);
    EXPECT_EQ(L_e, 0.015);
    EXPECT_EQ(t_e, t);
}

// ---------------------------------------------------------------------------------------------
// Exact efficiency of an annular fin of constant thickness with an insulated tip (Kern and
// Kraus, 1972): 2 r_1 / (m (r_2^2 - r_1^2)) (K1(m r_1) I1(m r_2) - I1(m r_1) K1(m r_2)) /
// (I0(m r_1) K1(m r_2) + K0(m r_1) I1(m r_2)).
double exact_annular(double h, double k, double t, double r_1, double r_2) {
    const double m = std::sqrt(2 * h / (k * t));
    const double num = std::cyl_bessel_k(1, m * r_1) * std::cyl_bessel_i(1, m * r_2) -
                       std::cyl_bessel_i(1, m * r_1) * std::cyl_bessel_k(1, m * r_2);
    const double den = std::cyl_bessel_i(0, m * r_1) * std::cyl_bessel_k(1, m * r_2) +
                       std::cyl_bessel_k(0, m * r_1) * std::cyl_bessel_i(1, m * r_2);
    return 2 * r_1 / (m * (r_2 * r_2 - r_1 * r_1)) * num / den;
}

using FinEfficiency = CoreTest;

// h 58, k 200, t 0.38 mm, d_r 25.4 mm, D_f 57.15 mm: exact 0.841259; the straight fin on
// Schmidt's height 0.831320 (within 2 %), the ESCOA form 0.811475 (within 5 %).
TEST_F(FinEfficiency, AgainstTheExactAnnularFin) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double exact = exact_annular(58.0, 200.0, 0.00038, 0.0127, 0.028575);
    EXPECT_NEAR(exact, 0.841259, 1e-6);
    double L_e = 0, t_e = 0;
    FIN_EQUIVALENT_DIMENSIONS(FIN_CLASS_ANNULAR, 0.05715, 0.0254, 0.015875, 0.00038, 0.0, L_e, t_e);
    RDFNHG(g) = L_e;
    ZDFNTG(g) = t_e;
    DIFNRG(g) = 0.0254;
    DIFNTG(g) = 0.05715;
    const double straight = FIN_EFFICIENCY(g, 58.0, 200.0);
    EXPECT_NEAR(straight, 0.831320, 1e-6);
    EXPECT_NEAR(straight / exact, 1.0, 0.02);
    // The analytic straight fin tanh(mL)/(mL) itself.
    const double mL = std::sqrt(2 * 58.0 / (200.0 * 0.00038)) * L_e;
    EXPECT_NEAR(straight, std::tanh(mL) / mL, 1e-15);

    const double escoa = FIN_EFFICIENCY_ESCOA(g, 58.0, 200.0, 0.015875, 0.0, FIN_CLASS_ANNULAR);
    EXPECT_NEAR(escoa, 0.811475, 1e-6);
    EXPECT_NEAR(escoa / exact, 1.0, 0.05);
    // With D_f = d_r the annular term vanishes: eta = X = eta_0 (0.3 eta_0 + 0.7), eta_0 0.886539.
    DIFNTG(g) = 0.0254;
    const double eta_0 = 0.886539;
    EXPECT_NEAR(FIN_EFFICIENCY_ESCOA(g, 58.0, 200.0, 0.015875, 0.0, FIN_CLASS_ANNULAR), eta_0 * (0.3 * eta_0 + 0.7),
                1e-6);
    // Serrated segments of width w: m = sqrt(2 h (t + w) / (k t w)), eta = eta_0 (0.1 eta_0 + 0.9).
    const double w = 0.004;
    const double mLs = std::sqrt(2 * 58.0 * (0.00038 + w) / (200.0 * 0.00038 * w)) * (0.015875 + 0.00019);
    const double e_0 = std::tanh(mLs) / mLs;
    EXPECT_NEAR(FIN_EFFICIENCY_ESCOA(g, 58.0, 200.0, 0.015875, w, FIN_CLASS_SERRATED), e_0 * (0.1 * e_0 + 0.9), 1e-12);
}

// The limits: eta -> 1 as mL -> 0, held at the value of x^2 = 0.001; 1/sqrt(1000) at the top.
TEST_F(FinEfficiency, ClampsAndPlainTubes) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    RDFNHG(g) = 0.015;
    struct Row { double t, h, k, eta; const char* why; };
    const double top = std::tanh(std::sqrt(1000.0)) / std::sqrt(1000.0);
    const Row rows[] = {
        {0.0, 1.0e6, 200.0, 0.9996667999460536, "no fins, any h"},
        {1.0e-12, 50.0, 200.0, 0.9996667999460536, "thickness at the no-fin limit"},
        {0.0004, 1.0e-9, 200.0, 0.99966680, "very low h: lower clamp"},
        {0.0004, 1.0e9, 200.0, 0.0316228, "very high h: upper clamp"},
        {0.0004, 50.0, 0.0, top, "zero conductivity raised to 1e-6, then capped"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ZDFNTG(g) = r.t;
        EXPECT_NEAR(FIN_EFFICIENCY(g, r.h, r.k), r.eta, 5e-8);
    }
    EXPECT_NEAR(top, 0.0316228, 1e-7);
}

TEST_F(FinEfficiency, EffectiveCoefficientAndItsFloor) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    ARPRMG(g) = 0.065976;
    ARFING(g) = 1.81376;
    RESET_CALC_EVENTS(c);
    // eta 1: h times the outside over the bare surface.
    EXPECT_NEAR(FIN_EFFECTIVE_COEFFICIENT(c, 40.0, 1.0, 0.0254, 0.0), 40.0 * 1.879736 / (3.14159 * 0.0254), 1e-9);
    const double h_b = 40.0 * (0.065976 + 0.8 * 1.81376) / (3.14159 * 0.0254);
    EXPECT_EQ(FIN_EFFECTIVE_COEFFICIENT(c, 40.0, 0.8, 0.0254, h_b), h_b);  // equal: no event
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(21), 0);
    EXPECT_EQ(FIN_EFFECTIVE_COEFFICIENT(c, 40.0, 0.8, 0.0254, 2000.0), 2000.0);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(21), 1);
    EXPECT_EQ(c.CALC_EVENT_TABLE.details(1, 21), 2);  // action word
    FIN_EFFECTIVE_COEFFICIENT(c, 40.0, 0.8, 0.0254, 2000.0);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(21), 2);
}

// ---------------------------------------------------------------------------------------------
// Low fins: D_f 19 mm, d_r 16 mm, L 1.5 mm, t 0.3 mm, 1100 fins/m; air.
struct LowFin {
    double D_f = 0.019, d_r = 0.016, L = 0.0015, t = 0.0003, p_f = 1.0 / 1100.0, p_t = 0.04;
    double mu = 1.846e-5, k = 0.02624, Pr = 0.708;
    double d_e() const { return d_r + 2 * L * t / p_f; }
    // The flow through 1 m2 for a root Reynolds number Re_r.
    double u(double Re_r) const { return Re_r * mu / d_r; }
    void run(int64_t option, double Re_r, int64_t layout, double& h, double& m) const {
        XSIDE_FINNED_HTC(option, u(Re_r), 1.0, D_f, d_r, L, t, p_f, p_t, layout, mu, k, Pr, h, m);
    }
    double base(double flow, double D, int64_t layout, double& m) const {
        double h = 0;
        XSIDE_BASE_HTC(ROW_FACTOR_FINNED, flow, 1.0, Pr, Pr, D, k, mu, layout, 0, h, m);
        return h;
    }
    // The 0.292 form as published, worked here from its terms.
    double form_292(double Re_r, double& n) const {
        const double s = p_f - t;
        n = 0.0346 * std::log(D_f / s) + 0.585;
        return 0.292 * std::pow(Re_r, n) * std::pow(Pr, 0.3333) * std::pow(s / D_f, 1.115) * std::pow(s / L, 0.257) *
               std::pow(t / s, 0.666) * std::pow(D_f / d_r, 0.473) * std::pow(D_f / t, 0.7717) * k / d_r;
    }
};

TEST(XsideFinnedHtc, LowFinOptions) {
    const LowFin f;
    double h = 0, m = 0, m_b = 0, n = 0;
    // Option 2 at Re_e <= 1: the plain bank on d_e times 0.58 + 0.42 ln(1/20)/ln 50 = 0.25837.
    const double tiny = 0.5 * f.d_r / f.d_e();
    f.run(2, tiny, 1, h, m);
    EXPECT_NEAR(h / f.base(f.u(tiny), f.d_e(), 1, m_b), 0.25837, 1e-5);
    EXPECT_EQ(m, m_b);
    // Re_e = 1000: factor 1 (to the digits of ln 50 = 3.91202).
    const double at_1000 = 1000.0 * f.d_r / f.d_e();
    f.run(2, at_1000, 1, h, m);
    EXPECT_NEAR(h / f.base(f.u(at_1000), f.d_e(), 1, m_b), 1.0, 1e-6);
    // In-line with option 2: the base correlation's in-line table, no further ratio.
    f.run(2, 5000.0, LAYOUT_IN_LINE, h, m);
    EXPECT_NEAR(h, f.base(f.u(5000.0), f.d_e(), LAYOUT_IN_LINE, m_b), 1e-12);

    // Option 3 at Re_r 25000: the 0.292 form alone; at 200000 the plain bank on d_e.
    f.run(3, 25000.0, 1, h, m);
    EXPECT_NEAR(h, f.form_292(25000.0, n), 1e-9);
    EXPECT_EQ(m, n);
    f.run(3, 200000.0, 1, h, m);
    EXPECT_NEAR(h, f.base(f.u(200000.0), f.d_e(), 1, m_b), 1e-9);
    EXPECT_EQ(m, m_b);
    // Between them, the straight line in Re_r: halfway at 112500.
    f.run(3, 112500.0, 1, h, m);
    const double h_25 = f.form_292(25000.0, n);
    EXPECT_NEAR(h, 0.5 * (h_25 + f.base(f.u(200000.0), f.d_e(), 1, m_b)), 1e-9);
    EXPECT_EQ(m, n);

    // Option 1: the 0.183 form with m 0.7 while it stays below the plain bank on d_e.
    const double s = f.p_f - f.t;
    f.run(1, 3000.0, 1, h, m);
    const double Nu_183 = 0.183 * std::pow(3000.0, 0.7) * std::pow(s / f.L, 0.36) * std::pow(f.p_t / f.D_f, 0.06) *
                          std::pow(f.L / f.D_f, 0.11) * std::pow(f.Pr, 0.36);
    const double plain = f.base(f.u(3000.0), f.d_e(), 1, m_b);
    ASSERT_LT(Nu_183 * f.k / f.d_r, plain);
    EXPECT_NEAR(h, Nu_183 * f.k / f.d_r, 1e-9);
    EXPECT_EQ(m, 0.7);
    // With a wide fin spacing the 0.183 form would exceed the plain bank: capped, with its exponent.
    LowFin wide = f;
    wide.p_f = 0.02;
    wide.L = 0.0005;
    double h_w = 0, m_w = 0;
    wide.run(1, 3000.0, 1, h_w, m_w);
    EXPECT_NEAR(h_w, wide.base(wide.u(3000.0), wide.d_e(), 1, m_b), 1e-12);
    EXPECT_EQ(m_w, m_b);

    // In-line under options 1 and 3: times the in-line over staggered plain bank on D_f.
    const double ratio = f.base(f.u(3000.0), f.D_f, LAYOUT_IN_LINE, m_b) / f.base(f.u(3000.0), f.D_f, 1, m_b);
    for (int64_t option : {int64_t{1}, int64_t{3}}) {
        SCOPED_TRACE(option);
        double h_s = 0, h_i = 0, m_s = 0, m_i = 0;
        f.run(option, 3000.0, 1, h_s, m_s);
        f.run(option, 3000.0, LAYOUT_IN_LINE, h_i, m_i);
        EXPECT_NEAR(h_i / h_s, ratio, 1e-12);
        EXPECT_EQ(m_i, m_s);
    }
}

// The open ht library's documented low-fin example (h_ESDU_low_fin, after ESDU 84016 as Hewitt,
// Shires and Bott give it): 4 staggered rows of 8 tubes 0.5 m long, d_r 16.4 mm, fins 4.1 mm high
// (D_f 24.6 mm), 1 mm thick at 3 mm pitch, p_t 31.3 mm, p_l 27.1 mm; 0.914 kg/s of air, rho
// 1.217, cp 1007, mu 1.8e-5, k 0.0253; k_fin 15. By hand: A_min = 8 x 0.5 x (0.0313 - 0.0164 -
// 2 x 0.0041 x 0.001 / 0.003) = 0.0486667 m2 (the diagonal plane gives 0.0973), G = 18.78082,
// Re_r = 17111.42, Pr = 0.716443, Nu = 0.183 Re^0.7 (2/4.1)^0.36 (31.3/24.6)^0.06 (4.1/24.6)^0.11
// Pr^0.36 = 95.954445. With F2 = 0.8984 (4 staggered rows) and the exact annular-fin efficiency,
// referred to the bare tube, the library publishes 553.85383647 W/m2 K.
// Options 2 and 3 are other forms of the same bank: the plain bank on d_e (+17 %) and the 0.292
// form of Rabas, Eckels and Sabatino (-13 %) lie within 20 % of it.
TEST_F(CoreTest, LowFinOptionsAgainstThePublishedExample) {
    const double d_r = 0.0164, D_f = 0.0246, L = 0.0041, t = 0.001, p_f = 0.003, k = 0.0253, mu = 1.8e-5;
    const double Pr = 1007.0 * mu / k, A = 8 * 0.5 * (0.0313 - d_r - 2 * L * t / p_f);
    struct Row { int64_t option; double Nu, tolerance; const char* why; };
    const Row rows[] = {
        {1, 95.954445, 1e-8, "the 0.183 form, to the digits"},
        {2, 95.954445, 0.20, "plain bank on the equivalent diameter"},
        {3, 95.954445, 0.20, "the 0.292 form"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double h = 0, m = 0;
        XSIDE_FINNED_HTC(r.option, 0.914, A, D_f, d_r, L, t, p_f, 0.0313, 1, mu, k, Pr, h, m);
        EXPECT_NEAR(h * d_r / k / r.Nu, 1.0, r.tolerance);
    }
    double h = 0, m = 0;
    XSIDE_FINNED_HTC(1, 0.914, A, D_f, d_r, L, t, p_f, 0.0313, 1, mu, k, Pr, h, m);
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    ARPRMG(g) = PI * d_r * (1.0 - t / p_f);
    ARFING(g) = (2 * PI / 4 * (D_f * D_f - d_r * d_r) + PI * D_f * t) / p_f;
    const double h_f = 0.8984 * h;
    const double eta = exact_annular(h_f, 15.0, t, d_r / 2, D_f / 2);
    // Our referral takes pi as 3.14159: 1e-6 apart.
    EXPECT_NEAR(FIN_EFFECTIVE_COEFFICIENT(c, h_f, eta, d_r, 0.0) / 553.85383647, 1.0, 2e-6);
}

TEST_F(CoreTest, LowFinSetupAndDesignForms) {
    const LowFin f;
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    DIFNTG(g) = f.D_f;
    DIFNRG(g) = f.d_r;
    RDFNHG(g) = f.L;
    ZDFNTG(g) = f.t;
    ZDFNPG(g) = f.p_f;
    ZDFNSG(g) = f.p_f - f.t;
    JSWXCG(g) = 3;
    double h = 0, m = 0, h_direct = 0, m_direct = 0, n = 0;
    XSIDE_FINNED_HTC_SETUP(g, h, f.u(25000.0), 1.0, f.mu, f.k, f.Pr, f.p_t, 1, m);
    f.run(3, 25000.0, 1, h_direct, m_direct);
    EXPECT_EQ(h, h_direct);
    EXPECT_EQ(m, m_direct);

    // Design form: the 0.292 form; below Re_r 2000 at least 0.7 h_ref.
    XSIDE_FINNED_HTC_DESIGN(g, h, 0.0, f.u(5000.0), 1.0, f.mu, f.k, f.Pr, 1, m);
    EXPECT_NEAR(h, f.form_292(5000.0, n), 1e-9);
    EXPECT_EQ(m, n);
    XSIDE_FINNED_HTC_DESIGN(g, h, 1000.0, f.u(1500.0), 1.0, f.mu, f.k, f.Pr, 1, m);
    EXPECT_EQ(h, 700.0);
    XSIDE_FINNED_HTC_DESIGN(g, h, 1000.0, f.u(2000.0), 1.0, f.mu, f.k, f.Pr, 1, m);
    EXPECT_NEAR(h, f.form_292(2000.0, n), 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Gas radiation.
struct RadiationBank {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    STEP_GEOMETRY& g = owner->STEP_GEOMETRY;
    FArray<double, 2> k{50.0, 1.0e12};
    RadiationBank() {
        set_DITUEG(g, 0.025);
        DIFNRG(g) = 0.025;
        DIFNTG(g) = 0.05;
        set_YDTUPG(g, 0.06);
        set_XDTUPG(g, 0.06);
        set_DDTUPG(g, std::sqrt(0.06 * 0.06 + 0.25 * 0.06 * 0.06));
        ZDFNTG(g) = 0.0005;
        ZDFNPG(g) = 0.0;
        RDFNHG(g) = 0.0125;
        DDFNWG(g) = 0.003;
        NFNCRG(g) = 8;
    }
    double run(int64_t layout, int64_t fin_class, double T_g, double y_1 = 0.1, double y_2 = 0.1) const {
        return XSIDE_GAS_RADIATION(g, y_1, y_2, 40.0, layout, fin_class, k, T_g, 400.0);
    }
};

TEST(XsideGasRadiation, PlainTubesAndThresholds) {
    const RadiationBank b;
    struct Row { int64_t fin_class; double T_g, h_r; const char* why; };
    const Row rows[] = {
        {FIN_CLASS_PLAIN, 673.15, 7.8023, "0.0255 T_g - 9.363"},
        {FIN_CLASS_PLAIN, 800.0, 11.037, "0.0255 T_g - 9.363"},
        {FIN_CLASS_PLAIN, 300.0, 0.0, "below 367.18 K the line is negative: none"},
        {FIN_CLASS_OTHER, 800.0, 11.037, "an unknown class is plain"},
        {FIN_CLASS_TUBE_IN_PLATE, 673.15, 0.0, "threshold"},
        {FIN_CLASS_TUBE_IN_PLATE, 800.0, 11.037, "above it the plain line"},
        {FIN_CLASS_ANNULAR, 673.15, 0.0, "finned at the threshold"},
        {FIN_CLASS_LOW_FIN, 673.15, 0.0, "finned at the threshold"},
        {FIN_CLASS_RECTANGULAR_STUD, 673.15, 0.0, "studs at the threshold"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(b.run(1, r.fin_class, r.T_g), r.h_r, 1e-4);
    }
    // No radiating gas, no radiation.
    EXPECT_EQ(b.run(1, FIN_CLASS_ANNULAR, 1000.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(b.run(1, FIN_CLASS_CIRCULAR_STUD, 1000.0, 0.0, 0.0), 0.0);
}

// A fin of very high conductivity runs at the wall temperature (F -> 1): the second pass
// confirms t_fin = t_s and h_r = 8.14 C (p L)^0.5 phi^-0.75 with C = 0.0244 (t_g + t_s) - 10.05.
// In-line pitches 60 mm, D 25 mm: L = 1.08 (0.06^2 - 0.785 * 0.025^2) / 0.025 = 0.134325 m; y 0.2
// gives p = 0.2 * 8314.41 * 273.15 / 22.4 * 1e-5 = 0.202777 bar. Fin pitch 0: phi 1.
TEST(XsideGasRadiation, HandWorkedBeamAndAreaFactor) {
    RadiationBank b;
    const double L = 0.134325;
    const double p = 0.2 * 8314.41 * 273.15 / 22.4 * 1.0e-5;
    const double C = 0.0244 * (726.85 + 126.85) - 10.05;
    const double phi_1 = 8.14 * C * std::sqrt(p * L);
    EXPECT_NEAR(b.run(LAYOUT_IN_LINE, FIN_CLASS_ANNULAR, 1000.0), phi_1, 1e-9);
    // Staggered, from the diagonal pitch and the layout angle: the same beam.
    EXPECT_NEAR(b.run(1, FIN_CLASS_ANNULAR, 1000.0), phi_1, 1e-5);
    EXPECT_NEAR(b.run(1, FIN_CLASS_ANNULAR, 1000.0, 0.15, 0.05), phi_1, 1e-5);

    // 400 fins/m: phi = 2 N_f w ((w + t)/D + 1) + 1 with w = 12.5 mm.
    ZDFNPG(b.g) = 0.0025;
    const double w = 0.0125;
    const double phi = 2 * 400.0 * w * ((w + 0.0005) / 0.025 + 1) + 1;
    EXPECT_NEAR(b.run(LAYOUT_IN_LINE, FIN_CLASS_ANNULAR, 1000.0), phi_1 * std::pow(phi, -0.75), 1e-9);
    // Studs: phi = 1 + P w n_crown N_f / (pi D), circular studs P = pi t.
    const double phi_s = 1 + 3.141592654 * 0.0005 * w * 8 * 400.0 / (3.141592654 * 0.025);
    EXPECT_NEAR(b.run(LAYOUT_IN_LINE, FIN_CLASS_CIRCULAR_STUD, 1000.0), phi_1 * std::pow(phi_s, -0.75), 1e-9);
}

// Hottel's mean beam lengths of the gas around one tube of an infinite bundle, as tabulated in
// Kutz (ed.), Mechanical Engineers' Handbook, vol. 4, 3rd ed., ch. "Heat-Transfer
// Fundamentals", Table 22 (adapted from Hottel): equilateral triangular pitch S = 2D 3.0 (S - D),
// S = 3D 3.8 (S - D); square pitch S = 2D 3.5 (S - D). The 3.4 V/A form lies within 4 % of each
// (the table is rounded to two figures); a beam in feet for inches, or the reverse, misses by 12.
TEST(XsideGasRadiation, MeanBeamLengthAgreesWithHottel) {
    struct Row { double a_over_D, b_over_D, L_over_D; const char* why; };
    const Row rows[] = {
        {2.0, 2.0 * std::sqrt(3.0) / 2.0, 3.0 * 1.0, "triangular, S = 2D"},
        {3.0, 3.0 * std::sqrt(3.0) / 2.0, 3.8 * 2.0, "triangular, S = 3D"},
        {2.0, 2.0, 3.5 * 1.0, "square, S = 2D"},
    };
    for (const double D : {0.025, 0.0508}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.why);
            EXPECT_NEAR(mean_beam_length(r.a_over_D * D, r.b_over_D * D, D) / (r.L_over_D * D), 1.0, 0.04) << D;
        }
    }
    // 60 x 50 mm pitches, 25 mm tube: 1.08 (0.003 - 0.000490625) / 0.025 = 0.108405 m, where the
    // form in feet gave 0.0089.
    EXPECT_NEAR(mean_beam_length(0.06, 0.05, 0.025), 0.108405, 1e-9);
}

// A real fin conductivity: the fin runs hotter than the wall, so C and h_r are larger, and the
// passes settle within their limit.
TEST(XsideGasRadiation, FinTemperaturePasses) {
    RadiationBank b;
    ZDFNPG(b.g) = 0.0025;
    const double cold_fin = b.run(LAYOUT_IN_LINE, FIN_CLASS_ANNULAR, 1000.0);
    b.k(2) = 50.0;
    const double warm_fin = b.run(LAYOUT_IN_LINE, FIN_CLASS_ANNULAR, 1000.0);
    EXPECT_GT(warm_fin, cold_fin);
    RadiationGeometry G{};
    G(1) = 0.025; G(2) = 0.05; G(3) = 0.06; G(4) = 0.06; G(8) = 0.0005; G(9) = 400.0;
    double h_r = 0, t_fin = 0;
    int64_t converged = 0;
    GAS_RADIATION_COEFFICIENT(40.0, 0.1, 0.1, G, 50.0, 1000.0, 400.0, RADIATION_IN_LINE, 3, 0, h_r, t_fin, converged);
    EXPECT_EQ(converged, -1);
    EXPECT_EQ(h_r, warm_fin);
    EXPECT_GT(t_fin, 126.85);
    EXPECT_LT(t_fin, 726.85);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
