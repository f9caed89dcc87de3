// The x-side film coefficient of a step (plain, low-fin, finned and studded tubes, radiation),
// the side phase properties, the tube-side enhancements and the x-side user performance data.
#include "core/heat_transfer/xside_film.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/gas_radiation.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/step_overrides.h"
#include "core/heat_transfer/xside_htc.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "data/message_units.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t count_of(const Core& c, int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
bool stored(const Core& c, int64_t N) {
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
        if (c.MESSAGE_STORE.number(i) == N) return true;
    return false;
}
double real_slot(const Core& c, int64_t N, int64_t s) { return c.MESSAGE_TABLES.real_parameters(message_slot(N, s)); }

// ---------------------------------------------------------------------------------------------
// Side phase properties.
using SidePhaseProperties = CoreTest;

TEST_F(SidePhaseProperties, TubeSideStreamGivesTheLookupStatus) {
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 0.0, {{300.0, 800.0, 2000.0, 1.0e-3, 0.12, 0.020},
                                                {400.0, 700.0, 2400.0, 1.0e-2, 0.10, 0.001}}));
    const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
    double rho = -1, cp = -1, mu = -1, k = -1, sigma = -1;
    int64_t status = -1;
    SIDE_PHASE_PROPERTIES(c, 1, 0, 1, 350.0, 1.0e5, all, rho, cp, mu, k, sigma, status);
    EXPECT_EQ(status, LOOKUP_GIVEN);
    EXPECT_NEAR(rho, 750.0, 1e-9);
    EXPECT_NEAR(cp, 2200.0, 1e-9);
    EXPECT_NEAR(k, 0.11, 1e-12);
    EXPECT_NEAR(sigma, 0.0105, 1e-12);
    SIDE_PHASE_PROPERTIES(c, 1, 0, 2, 350.0, 1.0e5, all, rho, cp, mu, k, sigma, status);
    EXPECT_EQ(status, LOOKUP_LIQUID_FOR_VAPOUR);
    EXPECT_NEAR(rho, 750.0, 1e-9);
    // Not asked: left at the 0 the routine starts from.
    SIDE_PHASE_PROPERTIES(c, 1, 0, 1, 350.0, 1.0e5, FArray<int64_t, 5>{0, 1, 0, 0, 0}, rho, cp, mu, k, sigma,
                          status);
    EXPECT_EQ(mu, 0.0);
    EXPECT_NEAR(cp, 2200.0, 1e-9);
}

TEST_F(SidePhaseProperties, StatusesTwoAndThree) {
    start_property_layout(c);
    const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
    double rho = -1, cp = -1, mu = -1, k = -1, sigma = -1;
    int64_t status = -1;
    SIDE_PHASE_PROPERTIES(c, 1, 0, 1, 350.0, 1.0e5, all, rho, cp, mu, k, sigma, status);
    EXPECT_EQ(status, LOOKUP_NO_DATA);
    EXPECT_EQ(rho, 0.0);  // the outputs start at 0
    lay_out_stream(c, one_level_stream(1, 1.0, {}, {{400.0, 2.0, 1000.0, 1.0e-5, 0.020}, {500.0, 1.6, 1100.0, 1.2e-5, 0.030}}));
    SIDE_PHASE_PROPERTIES(c, 1, 0, 1, 450.0, 1.0e5, all, rho, cp, mu, k, sigma, status);
    EXPECT_EQ(status, LOOKUP_VAPOUR_FOR_LIQUID);
    EXPECT_NEAR(cp, 1050.0, 1e-9);
}

// Any other stream is the x-side gas: dry air here, surface tension and status untouched.
TEST_F(SidePhaseProperties, XsideStreamIsTheGas) {
    c.QCNTRL.JPHARQ = 1;
    c.UARINL.GHARIU = 0.0;
    double rho = -1, cp = -1, mu = -1, k = -1, sigma = -7, r = 0, cc = 0, m = 0, kk = 0, d = 0;
    int64_t status = -9;
    SIDE_PHASE_PROPERTIES(c, 2, 0, 2, 320.0, 1.0e5, FArray<int64_t, 5>{1, 0, 0, 0, 0}, rho, cp, mu, k, sigma, status);
    HUMID_AIR_PROPERTIES(c, 0.0, 1.0e5, 320.0, r, d, cc, d, m, d, kk, d, 1);
    EXPECT_EQ(rho, r);
    EXPECT_EQ(cp, cc);
    EXPECT_EQ(mu, m);
    EXPECT_EQ(k, kk);
    EXPECT_NEAR(rho, 1.0e5 / (287.0 * 320.0), 0.01);  // the ideal gas, within its digits
    EXPECT_EQ(sigma, -7.0);
    EXPECT_EQ(status, -9);
    // Without the density asked the gas gives the same three transport values and no density.
    double rho_0 = -1, cp_0 = -1, mu_0 = -1, k_0 = -1;
    SIDE_PHASE_PROPERTIES(c, 2, 0, 2, 320.0, 1.0e5, FArray<int64_t, 5>{0, 1, 1, 1, 0}, rho_0, cp_0, mu_0, k_0, sigma,
                          status);
    EXPECT_EQ(rho_0, 0.0);
    EXPECT_EQ(cp_0, cc);
    EXPECT_EQ(mu_0, m);
    EXPECT_EQ(k_0, kk);
}

// ---------------------------------------------------------------------------------------------
// The x-side film coefficient. A staggered bank of 25.4 mm tubes in dry air at 300 K with the
// wall at 330 K; the fin data are set per test.
struct FilmStep : CoreTest {
    StepPropertyVector x_side{};
    FArray<int64_t, 2> streams{2, 1};  // x-side hot: its stream first
    XsideOptionRecord options{};
    XsideWorkRecord work{};
    FArray<double, 2> k{40.0, 200.0};
    StepComponentVector boiling{}, condensing{};
    double radiation = -1, fin_eta = -1, second = -1, h_x = 0, unused = 0;
    int64_t flag = -1, repeat = 0, unused_int = 0;
    double G = 4.0 * 0.03;  // flow over a free-flow area of 0.03 m2

    FilmStep() {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        set_DITUEG(g, 0.0254);
        DIFNRG(g) = 0.0254;
        DIFNTG(g) = 0.0254;
        set_YDTUPG(g, 0.0635);
        set_XDTUPG(g, 0.055);
        set_DDTUPG(g, std::sqrt(0.055 * 0.055 + 0.25 * 0.0635 * 0.0635));
        set_JLYTUG(g, 1);
        ACBNSG(g) = 0.03;
        ACBNEG(g) = 0.02;
        ZDSTPG(g) = 1.0;
        ZDTULG(g) = 10.0;
        set_NTURWG(g, 4);
        set_KTURWG(g, 2);
        ZDFNTG(g) = 0.0;
        ZDFNPG(g) = 0.0;
        ARPRMG(g) = 3.14159 * 0.0254;
        ARFING(g) = 0.0;
        c.QCNTRL.JPHARQ = 1;
        x_side(PROP_VAPOUR_DENSITY) = 1.177;
        x_side(PROP_VAPOUR_CP) = 1007.0;
        x_side(PROP_VAPOUR_VISCOSITY) = 1.846e-5;
        x_side(PROP_VAPOUR_CONDUCTIVITY) = 0.02624;
        x_side(PROP_PRESSURE) = 1.0e5;
        x_side(PROP_TEMPERATURE) = 300.0;
        options(OPTION_ARRANGEMENT) = 1;
        work(WORK_JSWXSQ) = 4;
        work(WORK_JSWXRQ) = 0;
        RESET_CALC_EVENTS(c);
    }
    void set_fins(int64_t fin_class) {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        options(OPTION_FIN_CLASS) = fin_class;
        DIFNTG(g) = 0.05715;
        RDFNHG(g) = 0.015875;
        ZDFNTG(g) = 0.0004;
        ZDFNPG(g) = 1.0 / 433.0;
        ZDFNSG(g) = 1.0 / 433.0 - 0.0004;
        ARPRMG(g) = 0.065976;
        ARFING(g) = 1.81376;
        DDFNWG(g) = 0.003;
    }
    double run(int64_t IHOT = SIDE_X, double T_w = 330.0, double R_f = 0.0) {
        XSIDE_FILM_COEFFICIENT(
            c, {.IHOT = IHOT, .streams = streams, .phase_state = 1, .options = options, .work = work,
                .segment_width = 0.004, .iteration_flow = G, .GFARS = G, .iteration_value_1 = 0,
                .iteration_value_2 = 0, .x_side = x_side, .FLXS2 = 0.1, .FLXS1 = 0.05, .radiation = radiation,
                .quality = 0.0, .iteration_flag = flag, .T_w = T_w, .T_w_second = 0, .T_tube = 0, .x_inlet = 0,
                .x_limit = 0, .h_tube = 0, .R_f = R_f, .conductivities = k, .heat_flux = unused,
                .critical_heat_flux = unused, .repeat = repeat, .HTARB = h_x, .second_coefficient = second,
                .h_vapour = unused, .h_liquid = unused, .boiling = boiling, .condensing = condensing,
                .fin_efficiency = fin_eta, .film_boiling_regime = unused_int, .flooding = unused_int,
                .condensation_status = unused_int});
        return h_x;
    }
    // The plain-bank floor with the wall properties of dry air.
    double plain(double T_w = 330.0) {
        double r = 0, d = 0, cp_w = 0, mu_w = 0, k_w = 0, h = 0, m = 0;
        HUMID_AIR_PROPERTIES(c, 0.0, 1.0e5, T_w, r, d, cp_w, d, mu_w, d, k_w, d, 1);
        const double Pr = 1007.0 * 1.846e-5 / 0.02624;
        XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, G, 0.03, Pr, cp_w * mu_w / k_w, 0.0254, 0.02624, 1.846e-5, 1, 2, h, m);
        return h;
    }
};

TEST_F(FilmStep, PlainTubes) {
    options(OPTION_FIN_CLASS) = FIN_CLASS_PLAIN;
    condensing(6) = 5.0e-7;
    boiling(6) = 0.3;
    EXPECT_NEAR(run(), plain(), 1e-9);
    EXPECT_EQ(second, 0.0);
    EXPECT_EQ(fin_eta, 0.0);
    EXPECT_EQ(radiation, 0.0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(repeat, 1);
    EXPECT_EQ(condensing(6), 1.0);
    EXPECT_EQ(boiling(6), 0.3);
    // x-side hot: the condensing vector is the marked one.
    for (int64_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(condensing(i), 1.0e-20);
        EXPECT_EQ(boiling(i), 0.0);
    }
    // Tube side hot: the boiling vector, and the x-side's stream is the second of the pair.
    condensing = {};
    streams = {1, 2};
    EXPECT_NEAR(run(SIDE_TUBE), plain(), 1e-9);
    for (int64_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(boiling(i), 1.0e-20);
        EXPECT_EQ(condensing(i), 0.0);
    }
    // An unknown fin class is taken as plain.
    options(OPTION_FIN_CLASS) = FIN_CLASS_OTHER;
    EXPECT_NEAR(run(SIDE_TUBE), plain(), 1e-9);

    // Radiation on, gas at 800 K: the plain line 0.0255 T - 9.363 is added.
    work(WORK_JSWXRQ) = 1;
    x_side(PROP_TEMPERATURE) = 800.0;
    options(OPTION_FIN_CLASS) = FIN_CLASS_PLAIN;
    EXPECT_NEAR(run(SIDE_TUBE) - plain(), 11.037, 1e-9);
    EXPECT_NEAR(radiation, 11.037, 1e-9);
}

// Annular fins by the P.F.R. form: h = h_f (A_r + eta A_f) / (pi d_o), eta the straight fin on
// Schmidt's height; the floor with event 21 when the fins are made useless.
TEST_F(FilmStep, AnnularFinsAndTheFloor) {
    set_fins(FIN_CLASS_ANNULAR);
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    double h_f = 0, m = 0, L_e = 0, t_e = 0;
    XSIDE_FINNED_BANK_HTC(g, G, 0.03, 1.177, 1.846e-5, 1007.0, 1007.0 * 1.846e-5 / 0.02624, 0.0254, 1, L_e, t_e,
                          300.0, 330.0, 200.0, h_f, m, FIN_CLASS_ANNULAR, 4);
    EXPECT_NEAR(L_e, 0.0203807, 1e-7);  // Schmidt's height
    const double mL = std::sqrt(2 * h_f / (200.0 * 0.0004)) * L_e;
    const double eta = std::tanh(mL) / mL;
    EXPECT_NEAR(run(), h_f * (0.065976 + eta * 1.81376) / (3.14159 * 0.0254), 1e-9);
    EXPECT_NEAR(fin_eta, eta, 1e-6);
    EXPECT_EQ(RDFNHG(g), 0.015875);  // the step's own fin data are back
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(21), 0);

    // Almost no outside surface: below the plain bank, which is taken, and counted once.
    ARPRMG(g) = 1.0e-4;
    ARFING(g) = 1.0e-4;
    EXPECT_NEAR(run(), plain(), 1e-9);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(21), 1);
}

// Studs: the efficiency on t_e = 2 S / P and the stud height; the step's own fin height and
// thickness are back after the call. Rectangular studs 0.4 x 3 mm: t_e = 2 w t / (2 (w + t)).
TEST_F(FilmStep, StudsUseTheirEquivalentThickness) {
    set_fins(FIN_CLASS_RECTANGULAR_STUD);
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    double h_f = 0, m = 0, L_e = 0, t_e = 0;
    XSIDE_FINNED_BANK_HTC(g, G, 0.03, 1.177, 1.846e-5, 1007.0, 1007.0 * 1.846e-5 / 0.02624, 0.0254, 1, L_e, t_e,
                          300.0, 330.0, 200.0, h_f, m, FIN_CLASS_RECTANGULAR_STUD, 4);
    const double t_stud = 0.003 * 0.0004 / (0.003 + 0.0004);
    EXPECT_NEAR(t_e, t_stud, 1e-15);
    const double mL = std::sqrt(2 * h_f / (200.0 * t_stud)) * 0.015875;
    const double eta = std::tanh(mL) / mL;
    EXPECT_NEAR(run(), h_f * (0.065976 + eta * 1.81376) / (3.14159 * 0.0254), 1e-6);
    EXPECT_NEAR(fin_eta, eta, 1e-9);
    EXPECT_EQ(RDFNHG(g), 0.015875);
    EXPECT_EQ(ZDFNTG(g), 0.0004);
}

// Radiation on a finned class is evaluated with h_f and goes through the fin efficiency; the
// ESCOA method takes the ESCOA efficiency with the segment width for serrated fins.
TEST_F(FilmStep, RadiationAndEscoaOnFins) {
    set_fins(FIN_CLASS_SERRATED);
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    work(WORK_JSWXRQ) = 1;
    work(WORK_JSWXSQ) = XSIDE_METHOD_ESCOA;
    x_side(PROP_TEMPERATURE) = 900.0;
    double h_f = 0, m = 0, L_e = 0, t_e = 0;
    XSIDE_FINNED_BANK_HTC(g, G, 0.03, 1.177, 1.846e-5, 1007.0, 1007.0 * 1.846e-5 / 0.02624, 0.0254, 1, L_e, t_e,
                          900.0, 500.0, 200.0, h_f, m, FIN_CLASS_SERRATED, XSIDE_METHOD_ESCOA);
    const double K = XSIDE_GAS_RADIATION(g, 0.1, 0.05, h_f, 1, FIN_CLASS_SERRATED, k, 900.0, 500.0);
    EXPECT_GT(K, 0.0);
    // ESCOA reads the fin thickness of the record (Schmidt's height does not enter it).
    const double eta = FIN_EFFICIENCY_ESCOA(g, h_f + K, 200.0, 0.015875, 0.004, FIN_CLASS_SERRATED);
    const double expected = (h_f + K) * (0.065976 + eta * 1.81376) / (3.14159 * 0.0254);
    EXPECT_NEAR(run(SIDE_X, 500.0), expected, 1e-9);
    EXPECT_EQ(radiation, K);
    EXPECT_NEAR(fin_eta, eta, 1e-15);
}

// Low fins: the efficiency of the fouled coefficient on the actual surface, written into the
// sixth value of both vectors; h_x shrinks by (A_r + eta A_f) / (A_r + A_f).
TEST_F(FilmStep, LowFinsAndFouling) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    options(OPTION_FIN_CLASS) = FIN_CLASS_LOW_FIN;
    DIFNRG(g) = 0.0222;
    DIFNTG(g) = 0.0254;
    RDFNHG(g) = 0.0016;
    ZDFNTG(g) = 0.0003;
    ZDFNPG(g) = 1.0 / 1100.0;
    ARPRMG(g) = 0.06;
    ARFING(g) = 0.25;
    JSWXCG(g) = 1;
    k(2) = 20.0;  // a poor fin metal, so the efficiency is well below 1

    // The coefficient before the efficiency: the low-fin form on the whole surface, referred to
    // the bare tube, at least the plain bank.
    double h_f = 0, m = 0;
    XSIDE_FINNED_HTC_SETUP(g, h_f, G, 0.03, 1.846e-5, 0.02624, 1007.0 * 1.846e-5 / 0.02624, 0.0635, 1, m);
    const double before = std::max(h_f * 0.31 / (3.14159 * 0.0254), plain());
    const double P_ratio = 3.14159 * 0.0254 / 0.31;

    run();
    const double eta_0 = FIN_EFFICIENCY(g, before * P_ratio, 20.0);  // R_f 0: h_e = h_x P_b / P_e
    EXPECT_NEAR(fin_eta, eta_0, 1e-12);
    EXPECT_LT(eta_0, 0.99);
    EXPECT_NEAR(h_x, before * (0.06 + eta_0 * 0.25) / 0.31, 1e-9);
    EXPECT_EQ(boiling(6), eta_0);
    EXPECT_EQ(condensing(6), eta_0);

    run(SIDE_X, 330.0, 0.002);
    const double eta_f = FIN_EFFICIENCY(g, P_ratio / (1.0 / before + 0.002), 20.0);
    EXPECT_NEAR(fin_eta, eta_f, 1e-12);
    EXPECT_GT(eta_f, eta_0);
    EXPECT_NEAR(h_x, before * (0.06 + eta_f * 0.25) / 0.31, 1e-9);
}

TEST(FinClassOfType, Table) {
    struct Row { int64_t type, cls; };
    for (const Row& r : {Row{8, 1}, Row{10, 2}, Row{1, 3}, Row{6, 3}, Row{7, 4}, Row{11, 5}, Row{14, 8}, Row{15, 9},
                         Row{9, 10}, Row{16, 0}, Row{0, 0}, Row{-1, 0}}) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(fin_class_of_type(r.type), r.cls);
    }
}

// ---------------------------------------------------------------------------------------------
// Tube-side enhancement. Water-like liquid and steam-like vapour.
struct Enhancement : CoreTest {
    StepPropertyVector tube{};
    FArray<double, 6> row_1{}, row_2{};
    double gradient = -1.0;
    int64_t enhanced = -1;
    Enhancement() {
        tube(PROP_LIQUID_DENSITY) = 990.0;
        tube(PROP_LIQUID_CP) = 4180.0;
        tube(PROP_LIQUID_VISCOSITY) = 6.0e-4;
        tube(PROP_LIQUID_CONDUCTIVITY) = 0.63;
        tube(PROP_VAPOUR_DENSITY) = 0.6;
        tube(PROP_VAPOUR_CP) = 2000.0;
        tube(PROP_VAPOUR_VISCOSITY) = 1.2e-5;
        tube(PROP_VAPOUR_CONDUCTIVITY) = 0.025;
    }
    int64_t run(double d, double G, double x, int64_t request = REQUEST_COEFFICIENTS) {
        return TUBESIDE_ENHANCEMENT_FACTORS(c, d, G, tube, x, row_2, row_1, gradient, request, enhanced, 1, 2);
    }
};

TEST_F(Enhancement, UserCoefficientsAndMultipliers) {
    c.QTHEAT.JHITSQ = 1;
    c.QTHEAT.HTTSFQ(3) = 500.0;
    row_1.fill(7.0);
    EXPECT_EQ(run(0.02, 10.0, 0.0), 2);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_LIQUID), 0.0);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_VAPOUR), 500.0);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_TWO_PHASE), 0.0);
    EXPECT_EQ(row_1(OVERRIDE_X_VAPOUR), 7.0);

    c.QTHEAT.JHITSQ = 0;
    c.QTHEAT.JESTSQ = 1;
    c.QTHEAT.HTTSMQ = 1.7;
    struct Row { double x; int64_t entry; };
    for (const Row& r : {Row{0.0, 4}, Row{1.0, 5}, Row{0.4, 6}}) {
        row_2.fill(0.0);
        run(0.02, 10.0, r.x);
        EXPECT_EQ(row_2(r.entry), 1.7) << r.x;
    }
}

// Type 2: j on the user's log-log line through (1000, 0.01) and (10000, 0.004); at Re 3000,
// j = 0.01 * 0.4^(log10 3) and h = j Re Pr^(1/3) k / d (as j / Pr^0.6667 Re Pr k / d).
TEST_F(Enhancement, UserJFactorAndFrictionCurves) {
    QTHEAT& t = c.QTHEAT;
    t.JHITSQ = 1;
    t.JPITSQ = 1;
    t.JESTSQ = 2;
    t.RETS1Q = 1000.0;
    t.RETS2Q = 10000.0;
    t.HJTS1Q = 0.01;
    t.HJTS2Q = 0.004;
    t.CFTS1Q = 0.02;
    t.CFTS2Q = 0.008;
    const double d = 0.02, Re = 3000.0;
    const double j = 0.01 * std::pow(0.4, std::log10(3.0));
    // Liquid.
    const double G_l = Re * 6.0e-4 / d;
    const double Pr_l = 4180.0 * 6.0e-4 / 0.63;
    EXPECT_EQ(run(d, G_l, 0.0), 2);
    EXPECT_NEAR(row_1(OVERRIDE_TUBE_LIQUID), j / std::pow(Pr_l, 0.6667) * Re * Pr_l * 0.63 / d, 1e-9);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_VAPOUR), 0.0);
    // Vapour goes into entry 5.
    const double G_v = Re * 1.2e-5 / d;
    const double Pr_v = 2000.0 * 1.2e-5 / 0.025;
    run(d, G_v, 1.0);
    EXPECT_NEAR(row_1(OVERRIDE_TUBE_VAPOUR), j / std::pow(Pr_v, 0.6667) * Re * Pr_v * 0.025 / d, 1e-9);
    // Friction: -2 f G^2 / (d rho), f on its own line.
    const double f = 0.02 * std::pow(0.4, std::log10(3.0));
    run(d, G_l, 0.0, REQUEST_FRICTION);
    EXPECT_NEAR(gradient, -2 * f * G_l * G_l / (d * 990.0), 1e-12);
    EXPECT_EQ(enhanced, 0);

    // Below the curve: 4008 stops the case (action 1) with Re and the curve's first point.
    row_1.fill(0.0);
    EXPECT_EQ(run(d, 500.0 * 6.0e-4 / d, 0.0), 1);
    EXPECT_TRUE(stored(c, 4008));
    EXPECT_NEAR(real_slot(c, 4008, 1), 500.0, 1e-9);
    EXPECT_EQ(real_slot(c, 4008, 2), 1000.0);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_LIQUID), 0.0);
}

// A two-phase step: 4010, the enhancement is off for the rest of the case, back at the next.
TEST_F(Enhancement, TwoPhaseStepSwitchesItOffForTheCase) {
    c.QTHEAT.JESTSQ = 5;
    EXPECT_EQ(run(0.02, 10.0, 0.5), 2);
    EXPECT_EQ(count_of(c, 4010), 1);
    EXPECT_EQ(c.QTHEAT.JESTSQ, 0);
    EXPECT_EQ(enhanced, -1);  // returned before anything else
    run(0.02, 10.0, 0.0);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_LIQUID), 0.0);
    restore_tubeside_enhancement(c);
    EXPECT_EQ(c.QTHEAT.JESTSQ, 5);
    restore_tubeside_enhancement(c);  // nothing switched off: nothing changes
    EXPECT_EQ(c.QTHEAT.JESTSQ, 5);
}

// Bonded inserts: h = C Re^n Pr^0.333 k_l / d; up to and with 0.02 m the small-bore constants.
TEST_F(Enhancement, BondedInserts) {
    c.QTHEAT.JESTSQ = 5;
    c.QTHEAT.JEITSQ = 1;
    const double Pr = 4180.0 * 6.0e-4 / 0.63;
    struct Row { double d, Re, C, n; const char* why; };
    const Row rows[] = {{0.02, 500.0, 8.613, 0.392, "0.02 m exactly: small bore"},
                        {0.025, 500.0, 10.06, 0.348, "larger bore"},
                        {0.015, 180.0, 8.613, 0.392, "Re 180: 4523, and on"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        row_1.fill(0.0);
        EXPECT_EQ(run(r.d, r.Re * 6.0e-4 / r.d, 0.0), 2);
        EXPECT_EQ(enhanced, 1);
        EXPECT_NEAR(row_1(OVERRIDE_TUBE_LIQUID), r.C * std::pow(r.Re, r.n) * std::pow(Pr, 0.333) * 0.63 / r.d, 1e-9);
    }
    EXPECT_EQ(count_of(c, 4523), 1);
    // Variant 2 and the friction form: -C Re^n G^2 / (d rho_l).
    c.QTHEAT.JEITSQ = 2;
    const double G = 500.0 * 6.0e-4 / 0.02;
    run(0.02, G, 0.0, REQUEST_FRICTION);
    EXPECT_NEAR(gradient, -0.342 * std::pow(500.0, -0.511) * G * G / (0.02 * 990.0), 1e-12);
    // 0.01498 m: 4522, the step stays unenhanced.
    row_1.fill(0.0);
    gradient = -1.0;
    EXPECT_EQ(run(0.01498, G, 0.0), 2);
    EXPECT_EQ(count_of(c, 4522), 1);
    EXPECT_EQ(enhanced, 0);
    EXPECT_EQ(row_1(OVERRIDE_TUBE_LIQUID), 0.0);
    run(0.0169, G, 0.0, REQUEST_FRICTION);  // the friction range is narrower
    EXPECT_EQ(gradient, -1.0);
    EXPECT_EQ(count_of(c, 4522), 2);
}

// ---------------------------------------------------------------------------------------------
// X-side user performance data of tube type 2: face area 0.05 m2, free-flow area 0.03 m2.
struct UserData : CoreTest {
    FArray<double, 4> gas{1.177, 1007.0, 1.846e-5, 0.02624};
    FArray<double, 6> row_1{};
    UserData() {
        c.QGBUND.ACBNFQ = 0.05;
        c.QGTUBE.ACBNSQ(2) = 0.03;
        c.QGTUBE.DITUEQ(2) = 0.0254;
        c.QCNTRL.JUNIT(1) = 1;
    }
    int64_t run(double G_x) { return XSIDE_USER_PERFORMANCE(c, G_x, gas, row_1, 2, 2); }
};

// Two points against the face mass flux, (2, 40) and (4, 60): at 3, 40 (3/2)^(ln 1.5 / ln 2) =
// 50.707; at 1.5 message 4006 with 1.5 and 2 (mass flux), and the line continued.
TEST_F(UserData, TwoPointsOnTheFaceMassFlux) {
    QPBUND& p = c.QPBUND;
    p.JHIXSQ(2) = 1;
    p.JMIXSQ(2) = 1;
    p.JFIXSQ(2) = 1;
    p.GXAR1Q(2) = 2.0;
    p.GXAR2Q(2) = 4.0;
    p.HTAR1Q(2) = 40.0;
    p.HTAR2Q(2) = 60.0;
    EXPECT_EQ(run(3.0), 2);
    EXPECT_NEAR(row_1(OVERRIDE_X_VAPOUR), 50.707, 0.001);
    EXPECT_EQ(run(1.5), 1);
    EXPECT_TRUE(stored(c, 4006));
    EXPECT_EQ(real_slot(c, 4006, 1), 1.5);
    EXPECT_EQ(real_slot(c, 4006, 2), 2.0);
    EXPECT_EQ(c.MESSAGE_TABLES.unit_kinds(message_slot(4006, 1)), UK_MASS_FLUX);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(4006, 1)), 2);
    EXPECT_EQ(c.MESSAGE_TABLES.action_words(message_slot(4006, 3)), 5);
    const double exponent = std::log(1.5) / std::log(2.0);
    EXPECT_NEAR(row_1(OVERRIDE_X_VAPOUR), 40.0 * std::pow(0.75, exponent), 1e-9);
    EXPECT_EQ(run(5.0), 1);
    EXPECT_TRUE(stored(c, 4007));
}

TEST_F(UserData, OneCoefficientAtEveryFlux) {
    c.QPBUND.JHIXSQ(2) = 4;
    c.QPBUND.JMIXSQ(2) = 1;
    c.QPBUND.JFIXSQ(2) = 1;
    c.QPBUND.HTARFQ(3) = 47.0;
    for (double G_x : {0.1, 3.0, 300.0}) {
        row_1.fill(0.0);
        EXPECT_EQ(run(G_x), 2);
        EXPECT_EQ(row_1(OVERRIDE_X_VAPOUR), 47.0);
    }
}

// Equation data are the user's law at every flux: no flux message, IERFTL 2, and beyond the
// derived points (Re 1000 and 2e6) the law itself. Nusselt form Nu = 0.3 Re^0.6 Pr^(1/3) on the
// tube outside diameter at Re 500: h = 0.3 500^0.6 Pr^0.333 k / d_o.
TEST_F(UserData, EquationFormHoldsBeyondItsPoints) {
    QPBUND& p = c.QPBUND;
    p.JHIXSQ(2) = 3;
    p.JMIXSQ(2) = 2;
    p.JFIXSQ(2) = 2;
    p.HPXSCQ(2) = 0.3;
    p.HPXSEQ(2) = 0.6;
    const double Pr = 1007.0 * 1.846e-5 / 0.02624;
    for (double Re : {500.0, 5.0e4, 5.0e6}) {
        SCOPED_TRACE(Re);
        const double G_x = Re * 1.846e-5 / 0.0254 * 0.03 / 0.05;
        row_1.fill(0.0);
        EXPECT_EQ(run(G_x), 2);
        EXPECT_NEAR(row_1(OVERRIDE_X_VAPOUR) / (0.3 * std::pow(Re, 0.6) * std::pow(Pr, 0.333) * 0.02624 / 0.0254), 1.0,
                    1e-9);
    }
    EXPECT_EQ(p.FPXS1Q(2), 1000.0);
    EXPECT_EQ(p.FPXS2Q(2), 2.0e6);
    EXPECT_FALSE(stored(c, 4006) || stored(c, 4007) || stored(c, 4024) || stored(c, 4025));

    // The face-mass-flux power law h = 12 G^0.5 at any flux.
    p.JHIXSQ(2) = 1;
    p.JFIXSQ(2) = 1;
    p.HPXSCQ(2) = 12.0;
    p.HPXSEQ(2) = 0.5;
    EXPECT_EQ(run(4.0), 2);
    EXPECT_NEAR(row_1(OVERRIDE_X_VAPOUR), 24.0, 1e-9);
    EXPECT_NEAR(p.HTAR2Q(2), 12.0 * std::sqrt(40.0), 1e-9);
}

// Points against the Reynolds number: 4024 below the first one, with Re, the point, the tube
// type and 3 in the field-count slot.
TEST_F(UserData, ReynoldsRangeMessages) {
    QPBUND& p = c.QPBUND;
    p.JHIXSQ(2) = 1;
    p.JMIXSQ(2) = 1;
    p.JFIXSQ(2) = 2;
    p.FPXS1Q(2) = 2000.0;
    p.FPXS2Q(2) = 20000.0;
    p.HTAR1Q(2) = 30.0;
    p.HTAR2Q(2) = 90.0;
    const double G_x = 1000.0 * 1.846e-5 / 0.0254 * 0.03 / 0.05;
    EXPECT_EQ(run(G_x), 1);
    EXPECT_TRUE(stored(c, 4024));
    EXPECT_NEAR(real_slot(c, 4024, 1), 1000.0, 1e-9);
    EXPECT_EQ(real_slot(c, 4024, 2), 2000.0);
    EXPECT_EQ(c.MESSAGE_TABLES.action_words(message_slot(4024, 3)), 3);
    // The derived flux points and the line through (G_1, 30), (G_2, 90): at Re 1000, half the
    // first point's flux, 30 / 3^(log10 2).
    EXPECT_NEAR(p.GXAR1Q(2), 2000.0 * 1.846e-5 / 0.0254 * 0.03 / 0.05, 1e-12);
    EXPECT_NEAR(row_1(OVERRIDE_X_VAPOUR), 30.0 / std::pow(3.0, std::log10(2.0)), 1e-9);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
