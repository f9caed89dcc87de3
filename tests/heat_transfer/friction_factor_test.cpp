// The friction-factor library against the published forms it follows: Colebrook's equation (by
// iteration here), Chen's explicit form, Drew-Koo-McAdams, the finned-bank bands and their joins.
#include "core/heat_transfer/friction_factors.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/user_curve_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Colebrook's equation, 1/sqrt(f_D) = -2 log10(e/3.7 + 2.51/(Re sqrt(f_D))), solved by direct
// iteration to round-off; returned as a Fanning factor f_D / 4.
double colebrook_fanning(double Re, double e) {
    double s = 8.0;  // 1/sqrt(f_D)
    for (int k = 0; k < 100; ++k) s = -2.0 * std::log10(e / 3.7 + 2.51 * s / Re);
    return 1.0 / (s * s) / 4.0;
}

TEST(PlainTubeFriction, ChenFormFollowsColebrook) {
    // The worked point: Chen 0.0046382, Colebrook 0.0046285 at Re 1e5, e/D 1e-4.
    EXPECT_NEAR(PLAIN_TUBE_FRICTION(3, 1.0e5, 1.0e-4, 1.0), 0.0046382, 5e-7);
    EXPECT_NEAR(colebrook_fanning(1.0e5, 1.0e-4), 0.0046285, 5e-7);
    // Chen (1979) claims agreement with Colebrook within about 0.5 % over the turbulent range.
    for (double Re : {1.0e4, 1.0e5, 1.0e6, 1.0e7})
        for (double e : {0.0, 1.0e-5, 1.0e-4, 1.0e-3}) {
            const double f = PLAIN_TUBE_FRICTION(3, Re, e * 0.05, 0.05);
            EXPECT_NEAR(f / colebrook_fanning(Re, e), 1.0, 0.005) << "Re " << Re << " e/D " << e;
        }
}

TEST(PlainTubeFriction, FormsBandsAndJoins) {
    struct Row {
        int64_t form;
        double Re, f, tol;
        const char* why;
    };
    const Row rows[] = {
        {1, 1.0e4, 0.0079601, 5e-7, "Drew, Koo and McAdams 0.0014 + 0.125 Re^-0.32"},
        {1, 1.0e5, 0.0045399, 5e-7, "Drew, Koo and McAdams"},
        {1, 1448.88, 16.0 / 1448.88, 0.0, "laminar up to 1448.88"},
        {1, 1500.0, 0.011043, 0.0, "constant band"},
        {1, 3000.0, 0.011043, 0.0, "constant band to 3000 inclusive"},
        {2, 836.0, 16.0 / 836.0, 0.0, "laminar up to 836"},
        {2, 836.0001, 0.0191415, 5e-7, "just above 836: 0.0035 + 0.264 Re^-0.42"},
        {2, 1.0e4, 0.0090157, 5e-7, "smooth-tube form"},
        {3, 2000.0, 0.008, 1e-15, "laminar end of the rough form: exactly 0.008"},
        {3, 1000.0, 0.016, 0.0, "laminar"},
        {3, 3000.0, 0.0091012, 5e-7, "power-law join"},
        {0, 1.0e4, 0.0, 0.0, "form 0 gives 0"},
        {4, 1.0e4, 0.0, 0.0, "form 4 gives 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(PLAIN_TUBE_FRICTION(r.form, r.Re, 1.0e-6, 0.01), r.f, r.tol);
    }
    // Drew-Koo-McAdams within 4 % of Colebrook's smooth tube.
    for (double Re : {1.0e4, 1.0e5})
        EXPECT_NEAR(PLAIN_TUBE_FRICTION(1, Re, 0.0, 0.01) / colebrook_fanning(Re, 0.0), 1.0, 0.04);
    // At 4000 the join meets the rough value within 5e-5 relative (1.443 stands for 1/ln 2).
    const double rough = PLAIN_TUBE_FRICTION(3, 4000.0001, 1.0e-6, 0.01);
    EXPECT_NEAR(PLAIN_TUBE_FRICTION(3, 4000.0, 1.0e-6, 0.01) / rough, 1.0, 5e-5);
    EXPECT_NEAR(PLAIN_TUBE_FRICTION(3, 4000.0, 1.0e-6, 0.01), 0.0099733, 5e-7);
    EXPECT_NEAR(rough, 0.0099728, 5e-7);
}

TEST(FinBankFriction, BandsJoinWithinOnePercent) {
    // Each band edge from both sides: the published bands were fitted separately.
    struct Row {
        int64_t L;
        double Re_below, Re_above, f_below, f_above;
    };
    const Row rows[] = {
        {1, 10.0, 10.0000001, 1.7805, 1.7988},
        {4, 100.6999999, 100.7, 0.19398, 0.19399},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(FIN_BANK_FRICTION_FORMS(r.Re_below, r.L, 0, 1), r.f_below, 5e-5);
        EXPECT_NEAR(FIN_BANK_FRICTION_FORMS(r.Re_above, r.L, 0, 1), r.f_above, 5e-5);
        EXPECT_NEAR(r.f_above / r.f_below, 1.0, 0.011);
    }
    EXPECT_DOUBLE_EQ(FIN_BANK_FRICTION_FORMS(1000.0, 2, 0, 1), 0.75 * FIN_BANK_FRICTION_FORMS(1000.0, 1, 0, 1));
    // In-line, x = p/d - 1 = 1: bands at 37.5, 881.1 and 31031.
    EXPECT_DOUBLE_EQ(FIN_BANK_FRICTION_FORMS(30.0, 3, 0.05, 0.025), 13.3 * std::pow(30.0, -0.966));
    EXPECT_DOUBLE_EQ(FIN_BANK_FRICTION_FORMS(500.0, 3, 0.05, 0.025), 5.623 * std::pow(500.0, -0.73));
    EXPECT_DOUBLE_EQ(FIN_BANK_FRICTION_FORMS(1000.0, 3, 0.05, 0.025), 0.0144 * std::pow(1000.0, 0.15));
    EXPECT_DOUBLE_EQ(FIN_BANK_FRICTION_FORMS(40000.0, 3, 0.05, 0.025), std::pow(40000.0, -0.26));
    EXPECT_EQ(FIN_BANK_FRICTION_FORMS(1000.0, 5, 0.05, 0.025), 0.0);
}

TEST(LowFinFriction, LowReynoldsFactors) {
    // The form at Re_r = 100 times the low-Re factors of the argument.
    auto f = [](double Re) { return LOW_FIN_FRICTION(Re, 0.02, 0.025, 0.02, 1, 0.002, 0.003, 0.05, 0.05, 0.045, 1); };
    const double base = f(100.0);
    EXPECT_DOUBLE_EQ(base, 0.25 * 4.71 * std::pow(100.0, -0.286) * std::pow(1.5, 0.51) * std::pow(0.03 / 0.025, 0.536) *
                               std::pow(0.02 / 0.03, 0.36));
    EXPECT_NEAR(f(50.0) / base, std::pow(2.0, 0.73), 1e-12);
    EXPECT_NEAR(f(5.0) / base, std::pow(10.0, 0.73) * 2.0, 1e-12);
    // Layouts 2 and 4 take the pitches (p, 2 P_2).
    const double staggered = LOW_FIN_FRICTION(100.0, 0.02, 0.025, 0.02, 2, 0.002, 0.003, 0.06, 0.05, 0.045, 1);
    EXPECT_NEAR(staggered / base,
                std::pow((0.04 / 0.07) / (0.03 / 0.025), 0.536) * std::pow(0.03 / 0.04, 0.36), 1e-12);
}

class FrictionBySurface : public CoreTest {
protected:
    void SetUp() override {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        DITUBG(g) = 0.02;
        RGTUIG(g) = 1.0e-6;
        set_DITUEG(g, 0.025);
        set_DDTUPG(g, 0.06);
        set_XDTUPG(g, 0.052);
        set_YDTUPG(g, 0.06);
        set_ACTUSG(g, 0.02);
        DIFNRG(g) = 0.02, ZDFNSG(g) = 0.002, RDFNHG(g) = 0.003;
    }
};

TEST_F(FrictionBySurface, Dispatch) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    EXPECT_DOUBLE_EQ(FRICTION_FACTOR_BY_SURFACE(c, 1.0e4, 0, 8), PLAIN_TUBE_FRICTION(2, 1.0e4, 0, 1)) << "form 2 default";
    JFRTSG(g) = 3;
    EXPECT_DOUBLE_EQ(FRICTION_FACTOR_BY_SURFACE(c, 1.0e4, 0, 8), PLAIN_TUBE_FRICTION(3, 1.0e4, 1.0e-6, 0.02));

    // A twisted tape of 1 mm and twist pitch 0.1 m.
    EXPECT_EQ(TWISTED_TAPE_FRICTION(c, 1.0e4, 0.02), 0.0) << "no tape";
    JESTSG(g) = 2, TETTTG(g) = 0.001, TETTPG(g) = 0.1;
    const double tape = TWISTED_TAPE_FRICTION(c, 1.0e4, 0.02);
    EXPECT_GT(tape, PLAIN_TUBE_FRICTION(2, 1.0e4, 0, 1));
    EXPECT_DOUBLE_EQ(FRICTION_FACTOR_BY_SURFACE(c, 1.0e4, 0, 8), tape);
    // By hand: y = 5, s = sqrt((pi/10)^2 + 1), r_1 = pi/(pi - 0.2), r_2 = (pi + 1.9)/(pi - 0.2),
    // S_w = Re s r_1 / sqrt(5); f_l = 15.767/Re s^2 r_1 r_2^2 (1 + 1e-6 S_w^2.55)^(1/6) = 0.0202997,
    // f_t = 0.0791 Re^-0.25 r_1^1.75 r_2^1.25 (1 + 2.757/5^1.29) = 0.0234216; their ratio lies
    // between 0.1 and 10, so f = (f_l^10 + f_t^10)^0.1 = 0.0239293.
    EXPECT_NEAR(tape, 0.0239293, 2e-7);

    // Code 1: finned bank for plain fins, the low-fin form for low fins.
    set_JLYTUG(g, 1);
    EXPECT_DOUBLE_EQ(FRICTION_FACTOR_BY_SURFACE(c, 500.0, 0, 1), FIN_BANK_FRICTION_FORMS(500.0, 1, 0.06, 0.025));
    JFNLOG(g) = 1;
    EXPECT_DOUBLE_EQ(FRICTION_FACTOR_BY_SURFACE(c, 500.0, 0, 1),
                     LOW_FIN_FRICTION(500.0, 0.02, 0, 0.02, 1, 0.002, 0.003, 0.06, 0.06, 0.052, 0));
    set_JLYTUG(g, 3);
    EXPECT_DOUBLE_EQ(FRICTION_FACTOR_BY_SURFACE(c, 500.0, 0, 1),
                     LOW_FIN_FRICTION(500.0, 0.02, 0, 0.02, 3, 0.002, 0.003, 0.06, 0.06, 0.866 * 0.06, 0) *
                         FIN_BANK_FRICTION_FORMS(500.0, 3, 0.06, 0.025) / FIN_BANK_FRICTION_FORMS(500.0, 1, 0.06, 0.025));
}

// A user curve of three points, ln f linear in ln Re: f = 0.1 Re^-0.25 through Re 1e3 .. 1e5,
// j = 0.05 Re^-0.3; beyond the points the line continues and event 29 is counted.
TEST_F(FrictionBySurface, UserCurveAndItsExtrapolation) {
    USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    u.NUCTSQ = 2;
    u.UCFRSQ(2) = 17, u.UCLASQ(2) = 19;
    const double Re[] = {1.0e3, 1.0e4, 1.0e5};
    for (int64_t k = 0; k < 3; ++k) {
        u.UCLREQ(k + 1, 2) = std::log(Re[k]);
        u.UCLFFQ(k + 1, 2) = std::log(0.1 * std::pow(Re[k], -0.25));
        u.UCLCJQ(k + 1, 2) = std::log(0.05 * std::pow(Re[k], -0.3));
    }
    RESET_CALC_EVENTS(c);
    EXPECT_NEAR(FRICTION_FACTOR_BY_SURFACE(c, 3.0e3, 0, 8), 0.1 * std::pow(3.0e3, -0.25), 1e-12);
    double f = 0, j = 0;
    USER_FRICTION_CURVE(c, 2, 3.0e4, f, j);
    EXPECT_NEAR(j, 0.05 * std::pow(3.0e4, -0.3), 1e-12);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(29), 0);
    USER_FRICTION_CURVE(c, 2, 1.0e6, f, j);
    EXPECT_NEAR(f, 0.1 * std::pow(1.0e6, -0.25), 1e-12);
    EXPECT_EQ(c.CALC_EVENT_TABLE.counts(29), 1);
    EXPECT_EQ(FRICTION_FACTOR_BY_SURFACE(c, 500.0, 0, 1), FIN_BANK_FRICTION_FORMS(500.0, 0, 0, 1)) << "x-side: no curve";
}

TEST(LogLogInterp, InsideOutsideAndTheTolerance) {
    struct Row {
        double x;
        int64_t IERFTL_in;
        int64_t flag, IERFTL;
        double y;
        const char* why;
    };
    // Through (10, 1) and (1000, 0.01): y = 10 / x.
    const Row rows[] = {
        {100.0, 2, 0, 2, 0.1, "inside"},
        {10.0 - 1.0e-5, 2, 0, 2, 10.0 / (10.0 - 1.0e-5), "x_1 - 1e-5 is still inside"},
        {10.0 - 2.0e-5, 2, 1, 1, -7.0, "below: y unchanged"},
        {1000.0 + 2.0e-5, 2, 2, 1, -7.0, "above"},
        {100.0, 1, 0, 1, -7.0, "status 1 handed in: nothing computed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        int64_t flag = -9, status = r.IERFTL_in;
        double y = -7.0;
        LOGLOG_TWO_POINT_INTERP(10.0, 1000.0, r.x, 1.0, 0.01, flag, y, status);
        EXPECT_EQ(flag, r.flag);
        EXPECT_EQ(status, r.IERFTL);
        EXPECT_NEAR(y, r.y, 1e-12);
    }
    int64_t flag = 0, status = 2;
    double y = 0;
    LOGLOG_TWO_POINT_INTERP(10.0, 1000.0, 37.0, 0.25, 0.25, flag, y, status);
    EXPECT_DOUBLE_EQ(y, 0.25) << "equal ordinates";
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
