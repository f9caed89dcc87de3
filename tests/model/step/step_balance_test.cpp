// The step balance of both twins against closed forms: a linear liquid on the tube side
// (c_p 2000 J/(kg K), C_t = 500 W/K) and a linear fluid on the x-side (c_p 1000 J/(kg K),
// C_x = 200 W/K), so that every pass, the element balance and the touching duty of a cross can
// be worked by hand.
#include "core/model/step/step_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/model/step/model_blocks.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double Ct = 500.0, Cx = 200.0;
double h_tube(double T) { return 2000.0 * (T - 200.0); }   // the tube-side stream's curve
double T_tube(double h) { return 200.0 + h / 2000.0; }

// One step: end 1 of the tube side at 340 K, the x-side entering at 300 K, entry values of the
// solved end equal to end 1 unless a row says otherwise.
struct Step {
    double UA = 100.0;
    double GFARSP = 0.2, GFTSRT = 0.25;
    double T_ts1 = 340.0, T_x1 = 300.0;
    double SHTSL2 = 0.0, TTAR2 = 300.0;  // SHTSL2 0: take end 1
    double HUARB2 = -1.0;                // -1: HUARB1 = HUARB2 = UA
    double SHTSBS = 0.0, SHTSDS = 0.0;
    int64_t IIT = 4, JCNVG = 1, JITMX = 0, FINAL = 0, JPHAR = 3, JPHTS = 1;
};

class StepBalanceTest : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        StreamLayout tube;
        tube.stream = 1;
        tube.first_set = 1;
        tube.pressure_dependence = 1;
        tube.levels.resize(1);
        tube.levels[0].pressure = 1.0e5;
        tube.levels[0].curve = {{200.0, 0.0, 0.0}, {1500.0, h_tube(1500.0), 0.0}};
        lay_out_stream(c, tube);
        StreamLayout x = tube;
        x.stream = 2;
        x.first_set = 2;
        x.levels[0].curve = {{100.0, 0.0, 1.0}, {1600.0, 1.5e6, 1.0}};
        lay_out_stream(c, x);
        c.WHUNIT.HTFACW = 1.0;
        c.UTSINL.TTTSIU = 350.0;  // exchanger words that do not bind
        c.UTSINL.SHTSIU = h_tube(350.0);
        c.UTSOUT.SHTSOU = MISSING_VALUE;
        c.UARINL.TTARIU = 300.0;
        c.STEP_BALANCE_STATE.XSIDE_FIELD_MIN_TEMPERATURE = 300.0;
        c.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE = 350.0;
        table.fill(-7.0);
    }
    // Runs one twin; returns the status and leaves the results in SHTSL2, TTAR2 and the table.
    int64_t run(bool forward, const Step& s) {
        SHTSL2 = s.SHTSL2 != 0.0 ? s.SHTSL2 : h_tube(s.T_ts1);
        TTAR2 = s.TTAR2;
        return again(forward, s);
    }
    int64_t again(bool forward, const Step& s) {
        const double U2 = s.HUARB2 < 0.0 ? s.UA : s.HUARB2;
        const StepBalanceArgs a{.ARTUSP = 1.0,
                                .GFARSP = s.GFARSP,
                                .GFTSRT = s.GFTSRT,
                                .GHARL1 = 0.0,
                                .GHARL2 = 0.0,
                                .HUARB1 = s.UA,
                                .HUARB2 = U2,
                                .PSARL = 1.0e5,
                                .PSTSL1 = 1.0e5,
                                .PSTSL2 = 1.0e5,
                                .SHTSBS = s.SHTSBS,
                                .SHTSDS = s.SHTSDS,
                                .SHTSL1 = h_tube(s.T_ts1),
                                .TTAR1 = s.T_x1,
                                .SHTSL2 = SHTSL2,
                                .TTAR2 = TTAR2,
                                .DTWRDT = table,
                                .IIT = s.IIT,
                                .JCNVG = s.JCNVG,
                                .JITMX = s.JITMX,
                                .FINAL_SOLVER_RUN = s.FINAL,
                                .JPHAR = s.JPHAR,
                                .JPHTS = s.JPHTS,
                                .KTUGM = 1,
                                .KTURW = 1,
                                .KTUSP = 3};
        return forward ? MFITSF(c, a, 2) : MBITSB(c, a, 2);
    }
    double duty() const { return table(3, STEP_COLUMN_DUTY); }
    // The largest move of the forward twin's mean coefficient from one point of a scan to the
    // next: a two-phase step ending 20000 J/kg below end 1, UA 100 at end 1, that place(step, k)
    // sets up at each point k of 0 to SCAN_POINTS.
    static constexpr int SCAN_POINTS = 2000;
    template <class Place>
    double largest_move_of_the_mean(Place place) {
        double before = 0.0, largest = 0.0;
        for (int k = 0; k <= SCAN_POINTS; ++k) {
            Step s;
            s.UA = 100.0;
            s.JPHTS = 2;
            s.SHTSL2 = h_tube(340.0) - 20000.0;
            place(s, k);
            run(true, s);
            const double U = c.STEP_BALANCE_STATE.forward.U_mean;
            if (k > 0) largest = std::max(largest, std::abs(U - before));
            before = U;
        }
        return largest;
    }
    int64_t counted(int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
    StepTable table{};
    double SHTSL2 = 0.0, TTAR2 = 0.0;
};

// Three passes by hand, then the element balance the step settles on when called again from its
// own result: forward Q = UA dT / (1 + UA/(2 C_t) + UA/(2 C_x)); backward the tube side warms
// towards its unknown upstream end, Q = UA dT / (1 - UA/(2 C_t) + UA/(2 C_x)).
TEST_F(StepBalanceTest, ThreePassesAndTheElementBalance) {
    struct Row {
        bool forward;
        double Q3, T_ts2, T_x2, settled;
        const char* passes;
    };
    const double dT = 40.0, UA = 100.0;
    for (const Row r : {Row{true, 3090.0, 333.82, 315.45, UA * dT / (1 + UA / (2 * Ct) + UA / (2 * Cx)),
                            "4000, 2600, 3090"},
                        Row{false, 3490.0, 346.98, 317.45, UA * dT / (1 - UA / (2 * Ct) + UA / (2 * Cx)),
                            "4000, 3400, 3490"}}) {
        SCOPED_TRACE(r.passes);
        Step s;
        s.T_x1 = 300.0;
        // The backward twin's x-side limit is the field's extremes only; keep them wide.
        c.STEP_BALANCE_STATE.XSIDE_FIELD_MIN_TEMPERATURE = 250.0;
        c.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE = 400.0;
        ASSERT_EQ(run(r.forward, s), 2);
        EXPECT_NEAR(duty(), r.Q3, 1e-6);
        EXPECT_NEAR(table(3, STEP_COLUMN_TUBE_TEMPERATURE), r.T_ts2, 1e-9);
        EXPECT_NEAR(T_tube(SHTSL2), r.T_ts2, 1e-9);
        EXPECT_NEAR(TTAR2, r.T_x2, 1e-9);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(again(r.forward, s), 2);
        EXPECT_NEAR(duty(), r.settled, 1e-6);
        EXPECT_NEAR(TTAR2, 300.0 + r.settled / Cx, 1e-9);
        EXPECT_NEAR(T_tube(SHTSL2), 340.0 + (r.forward ? -1 : 1) * r.settled / Ct, 1e-9);
    }
    EXPECT_NEAR(UA * dT / (1 + UA / (2 * Ct) + UA / (2 * Cx)), 2962.963, 1e-3);
}

// A strong step crosses after its three passes (16000, -6400, 24960 W); the duty is cut back to
// where the streams just meet, dT / (1/C_t + 1/C_x) = 5714.29 W, both leaving at
// 300 + 5714.29 / C_x = 328.571 K. A halving that stops at a 1 % change of the duty left it
// anywhere within about 1 % of that (5703.75 W here), a step duty that jumped between sweeps by
// more than the march's criteria. An element NTU sum of 3 meets the same bound.
TEST_F(StepBalanceTest, TemperatureCrossCutsTheDutyToWhereTheStreamsMeet) {
    Step s;
    s.UA = 400.0;
    run(true, s);
    const double touching = 40.0 / (1.0 / Ct + 1.0 / Cx);
    EXPECT_NEAR(touching, 5714.29, 0.005);
    EXPECT_NEAR(duty() / touching, 1.0, 1e-6);
    EXPECT_NEAR(TTAR2, 300.0 + touching / Cx, 1e-4);
    EXPECT_NEAR(T_tube(SHTSL2), TTAR2, 1e-4);

    s.UA = 3.0 / (1.0 / Ct + 1.0 / Cx);  // UA/C_t + UA/C_x = 3
    run(true, s);
    EXPECT_NEAR(duty() / touching, 1.0, 1e-6);
    EXPECT_NEAR(T_tube(SHTSL2), TTAR2, 1e-4);  // the streams meet and do not pass each other
}

// Three passes of a map of constant slope s about a balance Q*, from the duty Q0 the last sweep's
// end stood for: Q1 = Q* + s (Q0 - Q*), and so on. Passes that alternate ever wider (s below -1)
// or evenly (s = -1) settle on Q* itself; passes that close in, alternating or not, and passes
// that move apart without alternating keep the third, as every step did before. A step whose
// last sweep ended at its balance keeps it.
TEST(StepBalancePasses, SettleWhereAnAlternationThatDoesNotCloseWouldClose) {
    struct Row {
        double slope;
        bool settles;
    };
    const double balance = 2962.963, entry = 0.0;
    for (const Row r : {Row{-3.5, true}, Row{-1.4, true}, Row{-1.0, true}, Row{-0.35, false}, Row{0.5, false},
                        Row{1.5, false}}) {
        SCOPED_TRACE(r.slope);
        double Q[4] = {entry, 0.0, 0.0, 0.0};
        for (int k = 1; k < 4; ++k) Q[k] = balance + r.slope * (Q[k - 1] - balance);
        const double settled = settled_pass_duty(Q[0], Q[1], Q[2], Q[3]);
        if (r.settles) {
            EXPECT_NEAR(settled, balance, 1e-9 * std::abs(Q[3]));
        } else {
            EXPECT_EQ(settled, Q[3]);
        }
    }
    EXPECT_EQ(settled_pass_duty(balance, balance, balance, balance), balance);
}

TEST_F(StepBalanceTest, EnthalpyLimitsOfTheXSide) {
    // Dry air entering 10 kJ/kg below its limit of 1.12e6 J/kg, a hot tube side: the element
    // leaves at the limit and the duty is what that enthalpy rise carries.
    double h_x1 = 1.11e6, T_x1 = 1000.0, h_dew = 0, T_dew = 0;
    ASSERT_EQ(XXTHG(c, 0.0, 1.0e5, h_x1, T_x1, h_dew, T_dew, 1, 2), 2);
    double h_limit = 1.12e6, T_limit = 1000.0;
    ASSERT_EQ(XXTHG(c, 0.0, 1.0e5, h_limit, T_limit, h_dew, T_dew, 1, 2), 2);
    EXPECT_NEAR(T_limit, 1290.8, 0.1);
    double h_entering = 0.0, T_entering = T_x1;  // the enthalpy the balance starts from
    ASSERT_EQ(XXTHG(c, 0.0, 1.0e5, h_entering, T_entering, h_dew, T_dew, 1, 1), 2);
    EXPECT_NEAR(h_entering, 1.11e6, 100.0);
    c.UTSINL.TTTSIU = 1490.0;
    c.UTSINL.SHTSIU = h_tube(1490.0);
    c.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE = 1600.0;
    Step s;
    s.UA = 1000.0;
    s.GFARSP = 1.0;
    s.GFTSRT = 10.0;
    s.T_ts1 = 1450.0;
    s.T_x1 = T_x1;
    s.TTAR2 = T_x1;
    s.JPHAR = 1;
    ASSERT_EQ(run(true, s), 2);
    EXPECT_NEAR(duty(), 1.12e6 - h_entering, 1e-6);
    EXPECT_NEAR(TTAR2, T_limit, 1e-6);
    EXPECT_NEAR(SHTSL2, h_tube(1450.0) - duty() / 10.0, 1e-6);

    // Another fluid has no limit: from 1.10e6 J/kg (1200 K) it goes well past 1.12e6.
    s.JPHAR = 3;
    s.T_x1 = s.TTAR2 = 1200.0;
    ASSERT_EQ(run(true, s), 2);
    EXPECT_GT(duty(), 5.0e4);
    EXPECT_GT(TTAR2, 1220.0);
}

// The mean coefficient of a two-phase step weighted at a phase boundary inside it; the dew point
// wins over the bubble point. Coefficients 100 and 300, the step's tube side from 280 to 260 kJ/kg.
TEST_F(StepBalanceTest, CoefficientWeightingAtAPhaseBoundary) {
    struct Row {
        int64_t JPHTS;
        double SHTSL2, SHTSBS, SHTSDS, U;
        const char* why;
    };
    const double h1 = h_tube(340.0);  // 280 kJ/kg
    for (const Row r : {Row{2, h1 - 20000.0, h1 - 5000.0, 0.0, (-5000.0 * 100 + -15000.0 * 300) / -20000.0, "bubble"},
                        Row{2, h1 - 20000.0, h1 - 5000.0, h1 - 8000.0, (-8000.0 * 100 + -12000.0 * 300) / -20000.0,
                            "both: the dew point wins"},
                        // Within 0.4 of the solved end the dew point's weighting fades into the
                        // plain mean: here t = 0.25 / 0.4 and the share 3t^2 - 2t^3 = 0.68359375
                        // of the way from the plain mean 200 to the weighting 150.
                        Row{2, h1 - 20000.0, 0.0, h1 - 15000.0, 200.0 - 0.68359375 * 50.0, "dew point near end 2"},
                        Row{2, h1 - 20000.0, 0.0, h1 - 20000.0, 200.0, "dew point at end 2: the plain mean"},
                        Row{2, h1 - 20000.0, 0.0, h1, 200.0, "dew point at end 1: the plain mean"},
                        // Within 0.05 of the known end: t = 0.5, share 0.5 between 200 and 295.
                        Row{2, h1 - 20000.0, 0.0, h1 - 500.0, 200.0 + 0.5 * 95.0, "dew point near end 1"},
                        Row{2, h1 - 20000.0, h1, 0.0, 300.0, "bubble point at end 1, ends included"},
                        // Both inside, the dew point at the known end: the bubble point's weighting
                        // (250), which stands once the dew point has left, not the plain mean.
                        Row{2, h1 - 20000.0, h1 - 5000.0, h1, (-5000.0 * 100 + -15000.0 * 300) / -20000.0,
                            "both, the dew point at end 1: the bubble point's weighting"},
                        // Just short of the bubble point the plain mean goes over to the known
                        // end's 100: 0.1 of the span beyond end 2, t = 0.25, share 1 - 0.15625.
                        Row{2, h1 - 20000.0, h1 - 22000.0, 0.0, 200.0 - 0.84375 * 100.0,
                            "bubble point just beyond end 2"},
                        Row{2, h1 - 20000.0, h1 - 28000.0, 0.0, 200.0, "bubble point 0.4 beyond end 2: the plain mean"},
                        // Both inside, the bubble point 0.9 of the way to the solved end: the dew
                        // point's weighting (220) gives way to the bubble point's (120) by the
                        // share t = 0.75 of the last 0.4, 3t^2 - 2t^3 = 0.84375.
                        Row{2, h1 - 20000.0, h1 - 18000.0, h1 - 8000.0, 220.0 - 0.84375 * 100.0,
                            "both, the bubble point near end 2"},
                        // The same beyond the solved end: 0.1 beyond, the plain mean gone over to
                        // the known end's 100 by 0.84375 (115.625), the dew point's weighting
                        // (220) coming in by what is left.
                        Row{2, h1 - 20000.0, h1 - 22000.0, h1 - 8000.0, 115.625 + (1.0 - 0.84375) * (220.0 - 115.625),
                            "dew point inside, the bubble point just beyond end 2"},
                        Row{2, h1 - 20000.0, h1 + 2000.0, 0.0, 200.0, "bubble point behind end 1: the plain mean"},
                        Row{2, h1 + 5.0e-6, h1, 0.0, 200.0, "no span: the plain mean"},
                        Row{1, h1 - 20000.0, h1 - 5000.0, 0.0, 200.0, "one phase: the plain mean"}}) {
        SCOPED_TRACE(r.why);
        Step s;
        s.UA = 100.0;
        s.HUARB2 = 300.0;
        s.JPHTS = r.JPHTS;
        s.SHTSL2 = r.SHTSL2;
        s.SHTSBS = r.SHTSBS;
        s.SHTSDS = r.SHTSDS;
        run(true, s);
        EXPECT_NEAR(c.STEP_BALANCE_STATE.forward.U_mean, r.U, 1e-9);
    }
}

// The dew point crossing either end of the step on a fine grid, and the bubble point crossing
// the solved end: the mean coefficient moves by little from one point to the next, where a switch
// between the weighting and the plain mean jumps by half the two ends' difference (100 here), and
// a march crossing it cycles for ever. The bubble point keeps its weighting inside the step: the
// coefficient itself falls steeply there, and the weighting is what meets the liquid's mean as the
// bubble point reaches the known end; as it reaches the solved end the weighting leaves the known
// end's coefficient, which the plain mean of a step ending just short of it goes over to.
TEST_F(StepBalanceTest, MeanCoefficientContinuousAsTheDewPointCrossesAStepEnd) {
    const double h1 = h_tube(340.0), h2 = h1 - 20000.0;
    struct Scan {
        double from, to;  // dew-point or bubble-point enthalpy, J/kg
        bool bubble;
        const char* why;
    };
    for (const Scan sc : {Scan{h1 + 400.0, h1 - 1400.0, false, "across the known end"},
                          Scan{h2 + 9000.0, h2 - 400.0, false, "across the solved end"},
                          Scan{h2 + 9000.0, h2 - 9000.0, true, "the bubble point across the solved end"}}) {
        SCOPED_TRACE(sc.why);
        const double largest = largest_move_of_the_mean([&](Step& s, int k) {
            s.HUARB2 = 300.0;
            (sc.bubble ? s.SHTSBS : s.SHTSDS) = sc.from + (sc.to - sc.from) * k / SCAN_POINTS;
        });
        // The steepest slope of the fade, 1.5 / band times the 95 or 100 it spans, over one point.
        EXPECT_LT(largest, 1.0) << "a jump";
        EXPECT_GT(largest, 0.0) << "the scan crossed nothing";
    }
    EXPECT_DOUBLE_EQ(dew_point_weighting_share(0.05), 1.0);
    EXPECT_DOUBLE_EQ(dew_point_weighting_share(0.6), 1.0);
    EXPECT_DOUBLE_EQ(dew_point_weighting_share(0.0), 0.0);
    EXPECT_DOUBLE_EQ(dew_point_weighting_share(1.0), 0.0);
    EXPECT_DOUBLE_EQ(bubble_point_reach_share(1.0), 0.0);  // inside: the weighting, not this
    EXPECT_DOUBLE_EQ(bubble_point_reach_share(1.0 + 1.0e-12), 1.0);
    EXPECT_DOUBLE_EQ(bubble_point_reach_share(1.4), 0.0);
    EXPECT_DOUBLE_EQ(bubble_point_reach_share(-0.5), 0.0);
}

// A step that holds the whole split, its dew point 0.4 of the way from the known end, while its
// bubble point crosses the solved end: the solved end's coefficient is a liquid's (60) once the
// end has subcooled and a condensing one (300) while it is still wet, as the node's own
// coefficient would be. The mean coefficient must not jump as the bubble point crosses: weighted
// at the dew point on both sides it went from 0.4 x 100 + 0.6 x 60 = 76 to 0.4 x 100 + 0.6 x 300
// = 220, and a march whose node sat there subcooled and went back from sweep to sweep.
TEST_F(StepBalanceTest, MeanCoefficientContinuousAsTheBubblePointCrossesAStepHoldingTheSplit) {
    const double h1 = h_tube(340.0), h2 = h1 - 20000.0;
    const double largest = largest_move_of_the_mean([&](Step& s, int k) {
        s.SHTSDS = h1 - 8000.0;
        s.SHTSBS = h2 + 9000.0 - 18000.0 * k / SCAN_POINTS;
        s.HUARB2 = s.SHTSBS > h2 ? 60.0 : 300.0;  // the end subcooled, or still wet
    });
    EXPECT_LT(largest, 1.0) << "a jump";
    EXPECT_GT(largest, 0.0) << "the scan crossed nothing";
    EXPECT_DOUBLE_EQ(bubble_point_near_solved_end_share(0.6), 0.0);
    EXPECT_DOUBLE_EQ(bubble_point_near_solved_end_share(1.0), 1.0);
    EXPECT_DOUBLE_EQ(bubble_point_near_solved_end_share(1.4), 0.0);
    EXPECT_DOUBLE_EQ(bubble_point_near_solved_end_share(-0.5), 0.0);
    // On a fine grid of f about both of its ends and the hand-over at f = 1: within [0, 1] and
    // moving by no more than its steepest slope, 1.5 / 0.4, allows over a step of 1e-5; the
    // fade from f = 0.6 to 1 mirrors the one from 1 to 1.4.
    double previous = bubble_point_near_solved_end_share(-1.0), widest = 0.0;
    for (int k = 1; k <= 300000; ++k) {
        const double f = -1.0 + 1.0e-5 * k;
        const double share = bubble_point_near_solved_end_share(f);
        ASSERT_GE(share, 0.0) << f;
        ASSERT_LE(share, 1.0) << f;
        widest = std::max(widest, std::abs(share - previous));
        previous = share;
        EXPECT_NEAR(share, bubble_point_near_solved_end_share(2.0 - f), 1e-12) << f;
    }
    EXPECT_LT(widest, 1.5 / 0.4 * 1.0e-5 * 1.001);
    EXPECT_GT(widest, 0.0);
    EXPECT_NEAR(bubble_point_near_solved_end_share(1.0 - 1.0e-9), 1.0, 1e-12);
    EXPECT_NEAR(bubble_point_near_solved_end_share(1.0 + 1.0e-9), 1.0, 1e-12);
}

// The bubble point crossing the known end of a subcooling step, the known end's coefficient a
// liquid's (120) once its node has subcooled and a condensing one (150) while it is still wet, as
// the node's own coefficient is; the solved end's liquid 100. Weighted inside, the mean reaches
// the solved end's 100 at the known end; the plain mean of the liquid step behind it was 110, and
// an LPG node sitting there took the one and the other from sweep to sweep. The band follows the
// jump it spans: 1.5 x 20 / 220 / 10 of the span here, so the scan's steepest move stays within
// ten times the mean per unit of f.
TEST_F(StepBalanceTest, MeanCoefficientContinuousAsTheBubblePointCrossesTheKnownEnd) {
    const double h1 = h_tube(340.0);
    const double band = bubble_point_known_end_band(120.0, 100.0);
    EXPECT_NEAR(band, 1.5 * 20.0 / 220.0 / 10.0, 1e-15);
    const double largest = largest_move_of_the_mean([&](Step& s, int k) {
        s.SHTSBS = h1 + 400.0 - 800.0 * k / SCAN_POINTS;  // from 0.02 of the span behind to 0.02 inside
        s.UA = s.SHTSBS > h1 ? 120.0 : 150.0;
        s.HUARB2 = 100.0;
    });
    // One point of the scan is 4e-5 of the span: at most 10 x 110 x 4e-5 at the steepest.
    EXPECT_LT(largest, 10.0 * 110.0 * 4.0e-5 * 1.01) << "a jump";
    EXPECT_GT(largest, 0.0) << "the scan crossed nothing";

    struct Row {
        double f, band, share;
        const char* why;
    };
    for (const Row r : {Row{0.0, 0.01, 0.0, "at the known end the weighting stands, not this"},
                        Row{-1.0e-12, 0.01, 1.0, "just behind it the solved end's coefficient whole"},
                        Row{-0.005, 0.01, 0.5, "half way: 3t^2 - 2t^3 at t = 0.5"},
                        Row{-0.01, 0.01, 0.0, "the band's end: the plain mean"},
                        Row{-0.5, 0.01, 0.0, "well behind"},
                        Row{0.3, 0.01, 0.0, "inside the step"},
                        Row{-0.005, 0.0, 0.0, "equal ends: no jump to spread"}}) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(bubble_point_behind_known_end_share(r.f, r.band), r.share, 1e-9);
    }
    EXPECT_DOUBLE_EQ(bubble_point_known_end_band(100.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(bubble_point_known_end_band(546.0, 294.0), 0.03) << "a liquid halving within a step";
    EXPECT_DOUBLE_EQ(bubble_point_known_end_band(0.0, 0.0), 0.0);
}

TEST_F(StepBalanceTest, LimitsOfTheExchanger) {
    // Forward, tube side hot: the outlet enthalpy holds the solved end in sweeps 1 to 3 only.
    c.UTSOUT.SHTSOU = h_tube(335.0);
    Step s;
    for (const int64_t sweep : {3, 4}) {
        s.IIT = sweep;
        run(true, s);
        EXPECT_NEAR(T_tube(SHTSL2), sweep <= 3 ? 335.0 : 333.82, 1e-9) << sweep;
    }
    // An outlet enthalpy not given holds nothing, whatever the sweep.
    c.UTSOUT.SHTSOU = MISSING_VALUE;
    s.IIT = 1;
    run(true, s);
    EXPECT_NEAR(T_tube(SHTSL2), 333.82, 1e-9);

    // Backward, tube side hot, the x-side leaving below the field minimum: counted in ordinary
    // sweeps and stored; in the final sweep of a final solver run the case stops, nothing stored.
    c.STEP_BALANCE_STATE.XSIDE_FIELD_MIN_TEMPERATURE = 320.0;
    c.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE = 400.0;
    s = Step{};
    EXPECT_EQ(run(false, s), 2);
    EXPECT_EQ(counted(3516), 1);
    EXPECT_NEAR(duty(), 3490.0, 1e-6);
    s.FINAL = 1;
    s.JITMX = 1;
    table.fill(-7.0);
    EXPECT_EQ(run(false, s), 1);
    EXPECT_EQ(counted(3516), 1);
    EXPECT_EQ(duty(), -7.0);
    EXPECT_GE(c.MESSAGE_STORE.count, 1);
    s.FINAL = 0;  // the final sweep of an ordinary run only counts
    EXPECT_EQ(run(false, s), 2);
    EXPECT_EQ(counted(3516), 2);
}

TEST_F(StepBalanceTest, StoringAndNoFlow) {
    struct Row {
        int64_t JCNVG, JITMX;
        bool stored;
    };
    for (const Row r : {Row{1, 0, true}, Row{1, 1, true}, Row{2, 0, false}, Row{1, -1, false}}) {
        table.fill(-7.0);
        Step s;
        s.JCNVG = r.JCNVG;
        s.JITMX = r.JITMX;
        run(true, s);
        EXPECT_EQ(duty() != -7.0, r.stored) << r.JCNVG << " " << r.JITMX;
        EXPECT_NEAR(TTAR2, 315.45, 1e-9);  // the result is returned either way
    }
    // No x-side flow: nothing exchanged, both streams keep their states.
    Step s;
    s.GFARSP = 0.0;
    s.TTAR2 = 310.0;
    ASSERT_EQ(run(true, s), 2);
    EXPECT_EQ(duty(), 0.0);
    EXPECT_EQ(SHTSL2, h_tube(340.0));
    EXPECT_NEAR(TTAR2, 300.0, 1e-9);
}

// Between calls of one tube the balance holds the tube-side temperature of its entering state and
// the entering x-side enthalpy. A call with another tube-side pressure (on a stream whose curves
// move with pressure), or with another humidity or pressure of humid air at the same temperature, or
// dry air in place of humid air at the same humidity word, gives bit for bit what a fresh core
// gives: each held value follows every input that decides it.
struct HeldCall {
    double P_tube, humidity, air_flow, P_air = 1.0e5;
    int64_t phase = 2;  // the x-side phase indicator: 2 humid air, 1 dry air
};
struct HeldOut {
    double T_ts1, h_x1, SHTSL2, TTAR2;
    int64_t status;
};

void set_up_held(Core& k) {
    start_property_layout(k);
    lay_out_stream(k, two_level_test_stream(1, 1));  // tube side: 1 and 2 bar, bubble 350 / 370 K
    k.WHUNIT.HTFACW = 1.0;
    k.UTSINL.TTTSIU = 400.0;
    k.UTSINL.SHTSIU = 5.0e5;
    k.UTSOUT.SHTSOU = MISSING_VALUE;
    k.UARINL.TTARIU = 300.0;
    k.STEP_BALANCE_STATE.XSIDE_FIELD_MIN_TEMPERATURE = 290.0;
    k.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE = 400.0;
}

HeldOut held_call(Core& k, const HeldCall& h) {
    StepTable steps{};
    steps.fill(-7.0);
    double SHTSL2 = 2.5e5, TTAR2 = 300.0;
    const StepBalanceArgs a{.ARTUSP = 1.0,
                            .GFARSP = h.air_flow,
                            .GFTSRT = 0.25,
                            .GHARL1 = h.humidity,
                            .GHARL2 = h.humidity,
                            .HUARB1 = 100.0,
                            .HUARB2 = 100.0,
                            .PSARL = h.P_air,
                            .PSTSL1 = h.P_tube,
                            .PSTSL2 = h.P_tube,
                            .SHTSBS = 0.0,
                            .SHTSDS = 0.0,
                            .SHTSL1 = 2.5e5,
                            .TTAR1 = 300.0,
                            .SHTSL2 = SHTSL2,
                            .TTAR2 = TTAR2,
                            .DTWRDT = steps,
                            .IIT = 4,
                            .JCNVG = 1,
                            .JITMX = 0,
                            .FINAL_SOLVER_RUN = 0,
                            .JPHAR = h.phase,
                            .JPHTS = 2,
                            .KTUGM = 1,
                            .KTURW = 1,
                            .KTUSP = 3};
    HeldOut o{};
    o.status = MFITSF(k, a, 2);
    o.T_ts1 = k.STEP_BALANCE_STATE.forward.TTTS1;
    o.h_x1 = k.STEP_BALANCE_STATE.forward.h_x1;
    o.SHTSL2 = SHTSL2;
    o.TTAR2 = TTAR2;
    return o;
}

TEST(StepBalanceHeldStates, FollowEveryInput) {
    struct Row {
        HeldCall first, second;
        const char* what;
    };
    // The first call has no air flow: it leaves the held tube-side state at its own pressure and
    // the held x-side state at its own humidity.
    for (const Row& r : {Row{{1.0e5, 0.01, 0.0}, {2.0e5, 0.01, 0.2}, "tube-side pressure 1 -> 2 bar"},
                        Row{{1.0e5, 0.01, 0.0}, {1.0e5, 0.02, 0.2}, "humidity 0.01 -> 0.02 kg/kg"},
                        Row{{1.0e5, 0.01, 0.0}, {1.0e5, 0.01, 0.2, 0.8e5}, "air pressure 1 -> 0.8 bar"},
                        Row{{1.0e5, 0.01, 0.0}, {1.0e5, 0.01, 0.2, 1.0e5, 1}, "humid air -> dry air"}}) {
        auto held = std::make_unique<Core>();
        set_up_held(*held);
        held_call(*held, r.first);
        const HeldOut again = held_call(*held, r.second);
        auto fresh = std::make_unique<Core>();
        set_up_held(*fresh);
        const HeldOut alone = held_call(*fresh, r.second);
        EXPECT_EQ(again.status, alone.status) << r.what;
        EXPECT_EQ(std::bit_cast<uint64_t>(again.T_ts1), std::bit_cast<uint64_t>(alone.T_ts1)) << r.what;
        EXPECT_EQ(std::bit_cast<uint64_t>(again.h_x1), std::bit_cast<uint64_t>(alone.h_x1)) << r.what;
        EXPECT_EQ(std::bit_cast<uint64_t>(again.SHTSL2), std::bit_cast<uint64_t>(alone.SHTSL2)) << r.what;
        EXPECT_EQ(std::bit_cast<uint64_t>(again.TTAR2), std::bit_cast<uint64_t>(alone.TTAR2)) << r.what;
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
