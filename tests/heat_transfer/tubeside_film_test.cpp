// The tube-side film coefficient of a step (dispatch by phase and heat direction, the wet wall,
// the mixture factor of the critical heat flux) and the wall-temperature iteration (overrides,
// multipliers, consistency of the flux and the wall temperatures, events).
#include "core/heat_transfer/tubeside_film.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/core.h"
#include "core/heat_transfer/condensation_driver.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"
#include "scan_steps.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double D_I = 0.02, D_O = 0.025, RATIO = D_I / D_O;
constexpr double AREA = 3.14159265358979 * D_I * D_I / 4.0;

// A hydrocarbon in a plain horizontal 20 mm bore (25 mm outside, 10 m) at 1 bar: bubble 350 K,
// dew 360 K; its tables laid out for the wall properties.
struct TubeStep : CoreTest {
    StepPropertyVector tube{};
    FArray<int64_t, 2> streams{2, 1};  // x-side hot by default
    CondensationOptions options{};
    StepComponentVector boiling{}, condensing{};
    BoilingFlags flags{};
    double HTTSB = 0.0, HTTSI = -1.0, h_l = 0.0, h_v = 0.0, flux = -7.0, q_crit = -9.0, T_surface = 355.0;
    int64_t regime = -1, sp_status = -1, wall_status = -1, cond_status = 0, iterate = 0;
    double G = 300.0;
    double x_step_inlet = -1.0;  // the step's inlet quality where it differs from the state's

    TubeStep() {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        set_DITUEG(g, D_O);
        DITUIG(g) = D_I;
        DITUBG(g) = D_I;
        ZDTULG(g) = 10.0;
        JESTSG(g) = 0;
        start_property_layout(c);
        lay_out_stream(c, two_level_test_stream(1));
        tube(PROP_LIQUID_DENSITY) = 700.0;
        tube(PROP_LIQUID_CP) = 2000.0;
        tube(PROP_LIQUID_VISCOSITY) = 4.0e-4;
        tube(PROP_LIQUID_CONDUCTIVITY) = 0.12;
        tube(PROP_SURFACE_TENSION) = 0.015;
        tube(PROP_LATENT_HEAT) = 3.0e5;
        tube(PROP_VAPOUR_DENSITY) = 3.5;
        tube(PROP_VAPOUR_CP) = 1000.0;
        tube(PROP_VAPOUR_VISCOSITY) = 9.0e-6;
        tube(PROP_VAPOUR_CONDUCTIVITY) = 0.02;
        tube(PROP_BUBBLE_TEMPERATURE) = 350.0;
        tube(PROP_DEW_TEMPERATURE) = 360.0;
        tube(PROP_PRESSURE) = 1.0e5;
        tube(PROP_DHDX) = 3.0e5;
        RESET_CALC_EVENTS(c);
        c.CALC_EVENT_TABLE.armed = 1;
    }
    void state(double T, double x, double dTdh = 0.0) {
        tube(PROP_TEMPERATURE) = T;
        tube(PROP_QUALITY) = x;
        tube(PROP_DTDH) = dTdh;
    }
    void run(int64_t IHOT, int64_t phase, double T_w, double T_x, int64_t JWDTSQ = 2, int64_t slope = 0) {
        const double K_o = 40.0;
        TUBESIDE_FILM_COEFFICIENT(
            c, {.IHOT = IHOT, .streams = streams, .phase_state = phase, .options = options, .slope = slope,
                .JWDTSQ = JWDTSQ, .flow = G * AREA, .area = AREA, .prop = tube, .T_w = T_w, .T_surface = T_surface,
                .T_x = T_x, .inclination = 0.0, .PGTSF = 0.0, .K_o = K_o,
                .x_inlet = x_step_inlet >= 0.0 ? x_step_inlet : tube(PROP_QUALITY),
                .x_limit = tube(PROP_QUALITY), .HTTSB = HTTSB, .HTTSI = HTTSI, .h_liquid = h_l, .h_vapour = h_v,
                .heat_flux = flux, .critical_heat_flux = q_crit, .boiling = boiling, .condensing = condensing,
                .regime = regime, .flags = flags, .single_phase_status = sp_status, .wall_status = wall_status,
                .condensation_status = cond_status, .iterate = iterate});
    }
};

// Single phase: the phase's own coefficient referred to the outside, nothing of two-phase flow
// touched; the record of the direction marked, the other left alone.
TEST_F(TubeStep, SinglePhaseTakesThePhaseCoefficient) {
    struct Case {
        int64_t IHOT, phase;
        double T, x, T_w, T_x;
    };
    for (const Case& k : {Case{SIDE_X, REQUEST_LIQUID, 320.0, 0.0, 330.0, 400.0},
                          Case{SIDE_TUBE, REQUEST_LIQUID, 320.0, 0.0, 310.0, 290.0},
                          Case{SIDE_X, REQUEST_VAPOUR, 380.0, 1.0, 390.0, 420.0},
                          Case{SIDE_TUBE, REQUEST_VAPOUR, 380.0, 1.0, 375.0, 370.0}}) {
        state(k.T, k.x);
        boiling.fill(3.0);
        condensing.fill(4.0);
        h_l = h_v = 0.0;
        streams = k.IHOT == SIDE_X ? FArray<int64_t, 2>{2, 1} : FArray<int64_t, 2>{1, 2};
        run(k.IHOT, k.phase, k.T_w, k.T_x);
        const double h = k.phase == REQUEST_LIQUID ? h_l : h_v;
        EXPECT_GT(h, 0.0);
        EXPECT_EQ(k.phase == REQUEST_LIQUID ? h_v : h_l, 0.0);
        EXPECT_DOUBLE_EQ(HTTSB, h * RATIO);
        EXPECT_EQ(HTTSI, 0.0);
        EXPECT_EQ(flux, -7.0);
        EXPECT_EQ(q_crit, -9.0);
        EXPECT_EQ(iterate, 1);
        EXPECT_EQ(sp_status, 0);
        EXPECT_EQ(wall_status, 0);
        const StepComponentVector& marked = k.IHOT == SIDE_X ? boiling : condensing;
        const StepComponentVector& other = k.IHOT == SIDE_X ? condensing : boiling;
        for (int64_t i = 1; i <= 5; ++i) {
            EXPECT_EQ(marked(i), 1.0e-20);
            EXPECT_EQ(other(i), k.IHOT == SIDE_X ? 4.0 : 3.0);
        }
    }
}

// A superheated vapour cooled below its dew point on the x-side condenses on a wet wall (switch
// 1) and stays a vapour on a dry one (switch 2).
TEST_F(TubeStep, WetWallCondenses) {
    streams = {1, 2};
    state(365.0, 1.0);
    run(SIDE_TUBE, REQUEST_VAPOUR, 340.0, 320.0, 2);
    EXPECT_DOUBLE_EQ(HTTSB, h_v * RATIO);
    EXPECT_EQ(condensing(1), 1.0e-20);
    run(SIDE_TUBE, REQUEST_VAPOUR, 340.0, 320.0, 1);
    EXPECT_NE(condensing(1), 1.0e-20);
    EXPECT_DOUBLE_EQ(HTTSB, condensing(1));
    EXPECT_DOUBLE_EQ(HTTSI, condensing(5));
    // The condensate surface of a vapour condensing at one temperature sits at its dew point.
    EXPECT_EQ(T_surface, 360.0);
}

// A liquid cooled on a wet wall within a tenth of a kelvin of its bubble point condenses there; a
// colder one goes over to it from its own coefficient without a jump, so that a node sitting where
// the wet wall starts meets one coefficient from either side (a near-critical mixture's subcooled
// node took the one and the other from sweep to sweep and never settled). Two tenths below the
// bubble point the liquid's own coefficient, a hundredth below the condensing one the two-phase
// state gives at the same temperature; between them no millikelvin of the scan moves it by more
// than a twentieth of the difference, and it stays between the two.
TEST_F(TubeStep, SubcooledLiquidGoesOverToTheWetWallWithoutAJump) {
    streams = {1, 2};
    const double T_bubble = tube(PROP_BUBBLE_TEMPERATURE);
    const auto coefficient = [&](int64_t phase, double T) {
        state(T, 0.0);
        HTTSB = 0.0;
        HTTSI = -1.0;
        T_surface = 355.0;
        run(SIDE_TUBE, phase, 340.0, 320.0, 1);
        return HTTSB;
    };
    const double liquid = coefficient(REQUEST_LIQUID, T_bubble - 0.2);
    EXPECT_DOUBLE_EQ(liquid, h_l * RATIO);
    const double wet = coefficient(REQUEST_TWO_PHASE, T_bubble - 0.01);
    ASSERT_GT(std::abs(wet - liquid), 0.05 * liquid) << "the fixture shows no jump to bridge";
    EXPECT_DOUBLE_EQ(coefficient(REQUEST_LIQUID, T_bubble - 0.01), wet);
    double before = liquid;
    for (int i = 1; i <= 200; ++i) {
        const double T = T_bubble - 0.2 + 0.001 * i;
        const double h = coefficient(REQUEST_LIQUID, T);
        SCOPED_TRACE(T);
        EXPECT_LE(std::abs(h - before), 0.05 * std::abs(wet - liquid));
        EXPECT_GE(h, std::min(liquid, wet) - 1.0e-9);
        EXPECT_LE(h, std::max(liquid, wet) + 1.0e-9);
        before = h;
    }
}

// A condensing stream closing on its dew point: the phases' coefficients go over from the
// two-phase forms to the vapour's whole-bore form as the quality reaches 1 and the stream passes
// its dew point. A node sitting there takes the one side and the other from sweep to sweep, so
// neither the step's coefficient nor the vapour's may step there, on a level or a sloped tube:
// across the last thousandth of quality and the first hundredth of a kelvin above the dew point
// no tenth of a millikelvin moves either by more than a thousandth of itself.
TEST_F(TubeStep, CondensingCoefficientRunsOnThroughTheDewEnd) {
    streams = {1, 2};
    const double T_dew = tube(PROP_DEW_TEMPERATURE);
    // Near its critical point, where the phases' densities near each other.
    tube(PROP_LIQUID_DENSITY) = 640.0;
    tube(PROP_VAPOUR_DENSITY) = 520.0;
    x_step_inlet = 0.0;  // a step that condenses the whole flow: the phases split the bore
    for (int64_t slope : {0, 1}) {
        SCOPED_TRACE(slope);
        double H_before = 0.0, h_v_before = 0.0;
        for (int i = -100; i <= 100; ++i) {
            const double T = T_dew + 0.0001 * i;
            state(T, T < T_dew ? 1.0 - 0.1 * (T_dew - T) : 1.0, 1.0e-4);
            HTTSB = 0.0;
            HTTSI = -1.0;
            T_surface = 355.0;
            run(SIDE_TUBE, REQUEST_TWO_PHASE, 340.0, 320.0, 1, slope);
            SCOPED_TRACE(T - T_dew);
            ASSERT_GT(HTTSB, 0.0);
            ASSERT_GT(h_v, 0.0);
            if (i > -100) {
                EXPECT_LE(std::abs(HTTSB - H_before), 1.0e-3 * H_before);
                EXPECT_LE(std::abs(h_v - h_v_before), 1.0e-3 * h_v_before);
            }
            H_before = HTTSB;
            h_v_before = h_v;
        }
    }
}

// Boiling: the critical heat flux is formed at every call, referred to the outside and divided by
// the mixture factor W = 1 - (1 - x) cp_l dT/dh (at least 0.01); h_t = h_t2 = the boiling value.
TEST_F(TubeStep, BoilingCriticalFluxAndMixtureFactor) {
    state(355.0, 0.3);
    run(SIDE_X, REQUEST_TWO_PHASE, 365.0, 420.0, 2, 1);
    EXPECT_EQ(regime, 0);
    EXPECT_GT(q_crit, 0.0);
    EXPECT_DOUBLE_EQ(HTTSB, boiling(1));
    EXPECT_DOUBLE_EQ(HTTSI, boiling(1));
    EXPECT_GT(flux, 0.0);
    const double pure = q_crit;
    q_crit = -9.0;
    // (1 - 0.3) 2000 dT/dh = 0.5: W 0.5.
    state(355.0, 0.3, 0.5 / (0.7 * 2000.0));
    run(SIDE_X, REQUEST_TWO_PHASE, 365.0, 420.0, 2, 1);
    EXPECT_NEAR(q_crit, 2.0 * pure, 1e-9 * pure);
    // (1 - x) cp dT/dh of 0.995: W held at 0.01.
    state(355.0, 0.3, 0.995 / (0.7 * 2000.0));
    run(SIDE_X, REQUEST_TWO_PHASE, 365.0, 420.0, 2, 1);
    EXPECT_NEAR(q_crit, 100.0 * pure, 1e-9 * pure);
}

// A twisted tape never lowers a phase below its plain-tube value.
TEST_F(TubeStep, TapeNeverBelowPlain) {
    state(320.0, 0.0);
    run(SIDE_X, REQUEST_LIQUID, 330.0, 400.0);
    const double plain = HTTSB;
    JESTSG(c.STEP_GEOMETRY) = 2;
    TETTTG(c.STEP_GEOMETRY) = 0.001;
    TETTPG(c.STEP_GEOMETRY) = 0.1;
    run(SIDE_X, REQUEST_LIQUID, 330.0, 400.0);
    EXPECT_GE(HTTSB, plain);
}

// A slow heated flow in a horizontal tube lies stratified and smooth on the map: event 5; the
// same flow cooled, or in an inclined tube, counts nothing.
TEST_F(TubeStep, HeatedHorizontalStratifiedCountsEvent5) {
    G = 5.0;
    state(355.0, 0.1);
    run(SIDE_X, REQUEST_TWO_PHASE, 365.0, 420.0, 2, 0);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(EVENT_STRATIFIED_HEATED), 1);
    run(SIDE_X, REQUEST_TWO_PHASE, 365.0, 420.0, 2, 1);
    streams = {1, 2};
    run(SIDE_TUBE, REQUEST_TWO_PHASE, 345.0, 300.0, 2, 0);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(EVENT_STRATIFIED_HEATED), 1);
}

// ---------------------------------------------------------------------------------------------
// The iteration. The x-side is air over plain 25 mm tubes; the tube side the stream above.
struct Iteration : TubeStep {
    FilmIterationCodes codes{};
    FilmIterationStreams in{};
    FilmIterationResults out{};
    Iteration() {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        DIFNRG(g) = D_O;
        DIFNTG(g) = D_O;
        set_YDTUPG(g, 0.0635);
        set_XDTUPG(g, 0.055);
        set_DDTUPG(g, std::sqrt(0.055 * 0.055 + 0.25 * 0.0635 * 0.0635));
        set_JLYTUG(g, 1);
        ACBNSG(g) = 0.03;
        ACBNEG(g) = 0.02;
        ZDSTPG(g) = 1.0;
        set_NTURWG(g, 4);
        set_KTURWG(g, 2);
        ARPRMG(g) = 3.14159 * D_O;
        c.QCNTRL.JPHARQ = 1;
        codes.fin_class = 1;
        codes.JSWXSQ = 4;
        codes.JWDTSQ = 2;
        in.R = 1.0e-4;
        in.tube_area = AREA;
        in.conductivities = {40.0, 200.0};
        in.GFARS = 0.12;
        out.HTARB = 40.0;
        out.HTTSB = 1000.0;
    }
    StepPropertyVector air(double T) {
        StepPropertyVector a{};
        a(PROP_VAPOUR_DENSITY) = 1.177;
        a(PROP_VAPOUR_CP) = 1007.0;
        a(PROP_VAPOUR_VISCOSITY) = 1.846e-5;
        a(PROP_VAPOUR_CONDUCTIVITY) = 0.02624;
        a(PROP_PRESSURE) = 1.0e5;
        a(PROP_TEMPERATURE) = T;
        a(PROP_QUALITY) = 1.0;
        return a;
    }
    // x_hot: the air is the hot side.
    void sides(bool x_hot, double T_air, double T_tube, double x_tube, int64_t tube_phase) {
        state(T_tube, x_tube);
        codes.IHOT = x_hot ? SIDE_X : SIDE_TUBE;
        codes.streams = x_hot ? FArray<int64_t, 2>{2, 1} : FArray<int64_t, 2>{1, 2};
        (x_hot ? in.hot : in.cold) = air(T_air);
        (x_hot ? in.cold : in.hot) = tube;
        (x_hot ? codes.hot_phase : codes.cold_phase) = REQUEST_VAPOUR;
        (x_hot ? codes.cold_phase : codes.hot_phase) = tube_phase;
        (x_hot ? in.hot_flow : in.cold_flow) = 0.12;
        (x_hot ? in.cold_flow : in.hot_flow) = G * AREA;
        in.x_inlet = in.x_limit = x_tube;
    }
    int64_t events(int64_t k) const { return c.CALC_EVENT_TABLE.counts(k); }
    // The overall coefficient of a vapour at T (quality 1, slope dT/dh) cooled by air at 300 K on
    // a wet wall, the iteration started afresh.
    double wet_wall_U(double T, double dTdh) {
        codes.JWDTSQ = 1;
        out = {};
        out.HTARB = 40.0;
        out.HTTSB = 1000.0;
        sides(false, 300.0, T, 1.0, REQUEST_VAPOUR);
        tube(PROP_DTDH) = dTdh;
        in.hot = tube;
        FILM_COEFFICIENT_ITERATION(c, codes, in, out);
        EXPECT_EQ(out.not_converged, 0) << T;
        return out.HUARB;
    }
};

TEST_F(Iteration, SidesWithinATenthOfAKelvinRunNothing) {
    sides(true, 320.05, 320.0, 0.0, REQUEST_LIQUID);
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    EXPECT_EQ(out.HUARB, 0.0);
    EXPECT_EQ(out.heat_flux, 0.0);
    EXPECT_EQ(out.HTARB, 40.0);
    EXPECT_EQ(out.HTTSB, 1000.0);
    EXPECT_EQ(out.TTTSF, 320.0);
    EXPECT_EQ(out.T_wall_x, 320.05);
}

// Both sides given: no film routine, U from the resistance network. By hand, H 50, J 2000 x 0.8 =
// 1600, R 1e-4: 1/U = 1e-4 + 0.02 + 0.000625 = 0.020725, U = 48.25090; tube 400 K, air 300 K:
// tube wall 400 - 4825.090/1600 = 396.98432, air-side wall 300 + 4825.090/50 = 396.50181. The walls
// start from the coefficients handed in (H 40, J 1000: U0 = 1/0.0261 = 38.31418, tube wall
// 396.16858, air-side wall 395.78544) and two passes at 0.5 leave a quarter of the gap.
TEST_F(Iteration, OverridesOnBothSidesGiveTheNetwork) {
    sides(false, 300.0, 400.0, 0.0, REQUEST_LIQUID);
    c.STEP_COEFF_OVERRIDES.row_1(OVERRIDE_X_VAPOUR) = 50.0;
    c.STEP_COEFF_OVERRIDES.row_1(OVERRIDE_TUBE_LIQUID) = 2000.0;
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    EXPECT_EQ(out.HTTSB, 1600.0);
    EXPECT_EQ(out.HTARB, 50.0);
    EXPECT_NEAR(out.HUARB, 48.25090, 1e-5);
    EXPECT_NEAR(out.heat_flux, 4825.090, 1e-3);
    EXPECT_NEAR(out.TTTSF, 396.98432 - 0.25 * (396.98432 - 396.16858), 2e-5);
    EXPECT_NEAR(out.T_wall_x, 396.50181 - 0.25 * (396.50181 - 395.78544), 2e-5);
    EXPECT_EQ(out.boiling(1), 0.0);  // no tube-side routine ran
    EXPECT_EQ(out.not_converged, 0);
}

// Multipliers act by the side's phase code: tube liquid entry 4, x-side vapour entry 2.
TEST_F(Iteration, MultipliersByPhaseCode) {
    sides(true, 400.0, 320.0, 0.0, REQUEST_LIQUID);
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    const double H = out.HTARB, J = out.HTTSB;
    c.STEP_COEFF_OVERRIDES.row_2(OVERRIDE_TUBE_LIQUID) = 2.0;
    c.STEP_COEFF_OVERRIDES.row_2(OVERRIDE_X_VAPOUR) = 1.5;
    c.STEP_COEFF_OVERRIDES.row_2(OVERRIDE_TUBE_VAPOUR) = 7.0;  // not this phase
    out = {};
    out.HTARB = 40.0;
    out.HTTSB = 1000.0;
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    EXPECT_NEAR(out.HTARB, 1.5 * H, 0.02 * H);
    EXPECT_NEAR(out.HTTSB, 2.0 * J, 0.02 * J);
}

// After the passes: flux = U |T_X - T_T| and the wall temperatures in order between the bulks.
TEST_F(Iteration, ConsistentForEveryPhaseAndDirection) {
    struct Case {
        bool x_hot;
        double T_air, T_tube, x_tube;
        int64_t phase;
    };
    for (const Case& k : {Case{true, 400.0, 320.0, 0.0, REQUEST_LIQUID}, Case{false, 290.0, 330.0, 0.0, REQUEST_LIQUID},
                          Case{true, 450.0, 380.0, 1.0, REQUEST_VAPOUR}, Case{false, 300.0, 390.0, 1.0, REQUEST_VAPOUR},
                          Case{true, 420.0, 355.0, 0.3, REQUEST_TWO_PHASE},
                          Case{false, 300.0, 355.0, 0.5, REQUEST_TWO_PHASE}}) {
        out = {};
        out.HTARB = 40.0;
        out.HTTSB = 1000.0;
        sides(k.x_hot, k.T_air, k.T_tube, k.x_tube, k.phase);
        FILM_COEFFICIENT_ITERATION(c, codes, in, out);
        SCOPED_TRACE(testing::Message() << k.x_hot << " " << k.phase);
        EXPECT_GT(out.HUARB, 0.0);
        EXPECT_EQ(out.heat_flux, out.HUARB * std::abs(k.T_air - k.T_tube));
        EXPECT_EQ(out.not_converged, 0);
        if (k.x_hot) {
            EXPECT_LT(k.T_tube, out.TTTSF);
            EXPECT_LT(out.TTTSF, out.T_wall_x);
            EXPECT_LT(out.T_wall_x, k.T_air);
        } else {
            EXPECT_GT(k.T_tube, out.TTTSF);
            EXPECT_GT(out.TTTSF, out.T_wall_x);
            EXPECT_GT(out.T_wall_x, k.T_air);
        }
    }
}

// A vapour cooled on a wet wall: its coefficient follows the wall temperature, which the passes
// relax by half, so that the number of passes changes along a scan of the vapour's temperature
// (near 362.8 and 364.3 K). Scanned in steps of 0.01 K, no step changes U by more than twice the
// larger of the steps beside it and 1e-4 of U. Cut off at a 0.5 % change alone, U jumped by 0.14
// there (16 times the steps beside it), and a march whose node sat on such a jump cycled between
// its two sides with no fixed point.
TEST_F(Iteration, NoJumpWhereThePassCountChanges) {
    std::vector<double> U;
    for (int i = 0; i <= 1000; ++i) U.push_back(wet_wall_U(362.5 + 0.01 * i, 0.0));
    expect_no_jump(U, 362.5, 0.01, 1.0e-4);
}

// A vapour cooled on a wet wall, scanned from its dew point (360 K) across 0.1 K above it, where
// the condensing form hands over to the superheated vapour's: in steps of 0.0025 K no step changes U
// by more than twice the larger of the steps beside it and 1e-5 of U. Switched at one temperature
// U jumped there by about 1 % (a march whose node sat on it cycled between the two forms).
TEST_F(Iteration, NoJumpWhereTheVapourTurnsSuperheated) {
    std::vector<double> U;
    for (int i = 0; i <= 200; ++i) U.push_back(wet_wall_U(360.0025 + 0.0025 * i, 1.0 / tube(PROP_VAPOUR_CP)));
    expect_no_jump(U, 360.0025, 0.0025, 1.0e-5);
}

// A pure vapour condensing at 360 K on air at 300 K, called afresh and called after a node still
// 6 K superheated on a wet wall, as a march calls it: that node's gas-side resistance puts its
// condensate surface below saturation. A pure condensing node has none: its surface sits at
// saturation and the same state gives the same coefficient within the passes' settling. It used
// to keep the surface the node before had left (354.4 K), its film saw a fraction of its
// temperature difference and came out 128 % high, U 11 %.
TEST_F(Iteration, PureCondensingNodeDoesNotDependOnTheNodeBefore) {
    tube(PROP_BUBBLE_TEMPERATURE) = 360.0;
    codes.JWDTSQ = 1;
    const auto node = [&](double T, double x, double dTdh, int64_t phase) {
        sides(false, 300.0, T, x, phase);
        tube(PROP_DTDH) = dTdh;
        in.hot = tube;
        FILM_COEFFICIENT_ITERATION(c, codes, in, out);
        EXPECT_EQ(out.not_converged, 0) << T << " " << x;
    };
    const auto fresh = [&] {
        out = {};
        out.HTARB = 40.0;
        out.HTTSB = 1000.0;
    };
    fresh();
    node(360.0, 0.9, 0.0, REQUEST_TWO_PHASE);
    const double U = out.HUARB, J = out.HTTSB;
    ASSERT_GT(U, 0.0);
    fresh();
    node(366.0, 1.0, 1.0 / tube(PROP_VAPOUR_CP), REQUEST_VAPOUR);
    ASSERT_GT(out.HTTSI, 1.0e-5) << "the node before hands on a gas-side resistance";
    node(360.0, 0.9, 0.0, REQUEST_TWO_PHASE);
    EXPECT_EQ(out.T_surface, 360.0);
    EXPECT_NEAR(out.HTTSB / J, 1.0, 0.01);
    EXPECT_NEAR(out.HUARB / U, 1.0, 0.002);
}

// Near a quality of 1 the critical heat flux of the table falls towards 0: a heat flux above it
// while boiling counts event 3 with the flux, the limit and x_T, and sets flag word 2.
TEST_F(Iteration, FluxAboveTheCriticalFluxCountsEvent3) {
    sides(true, 700.0, 355.0, 0.999, REQUEST_TWO_PHASE);
    c.STEP_COEFF_OVERRIDES.row_1(OVERRIDE_X_VAPOUR) = 5000.0;
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    ASSERT_GT(out.boiling(1), 1.0e-5);
    ASSERT_GT(out.heat_flux, out.tube_limit_flux);
    EXPECT_EQ(events(EVENT_CRITICAL_FLUX_EXCEEDED), 1);
    EXPECT_EQ(out.flags(BOILING_FLAG_CRITICAL), 1);
    EXPECT_EQ(c.CALC_EVENT_TABLE.details(3, EVENT_CRITICAL_FLUX_EXCEEDED), CRITICAL_FLUX_CODE);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(1, EVENT_CRITICAL_FLUX_EXCEEDED), out.heat_flux);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(2, EVENT_CRITICAL_FLUX_EXCEEDED), out.tube_limit_flux);
    EXPECT_EQ(c.CALC_EVENT_TABLE.reals(3, EVENT_CRITICAL_FLUX_EXCEEDED), 0.999);
}

// The interface method on a stream it cannot treat falls back (condensation status 2): the
// iteration counts event 28 once more after its passes.
TEST_F(Iteration, CondensationFallbackCountsEvent28) {
    sides(false, 300.0, 355.0, 0.5, REQUEST_TWO_PHASE);
    codes.options(1) = CONDENSATION_INTERFACE_METHOD;
    FILM_COEFFICIENT_ITERATION(c, codes, in, out);
    ASSERT_EQ(out.condensation_status, CONDENSATION_FALLBACK);
    const int64_t with = events(EVENT_CONDENSATION_FALLBACK);
    EXPECT_GE(with, 2);
    EXPECT_EQ(events(EVENT_SECOND_LIQUID_PHASE), 0);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
