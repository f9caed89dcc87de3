// Two-phase friction multipliers, momentum gradients and the void fraction, against the
// Lockhart-Martinelli/Chisholm form, Zivi's and the homogeneous void fractions, and hand values.
#include "core/heat_transfer/two_phase_friction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/void_fraction.h"
#include "core/run/blocks_q.h"
#include "core/run/message_store.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Steam-water-like state in a 50 mm tube: 0.6 kg/s, x 0.112.
constexpr double W = 0.6, D = 0.05, X_Q = 0.112;
constexpr double RHO_L = 915.12, RHO_V = 2.67, MU_L = 180e-6, MU_V = 14e-6;
const double AREA = 3.14159 / 4.0 * D * D;
const double G = W / AREA;

class TwoPhaseTest : public CoreTest {
protected:
    void SetUp() override { JFRTSG(c.STEP_GEOMETRY) = 2; }  // smooth tube, 0.0035 + 0.264 Re^-0.42

    struct Result {
        double Phi2 = 0, f = 0, gradient = 0;
    };
    Result gradient(double x, int64_t phase, int64_t IHOT, double W_ = W) {
        Result r;
        double unused = 0;
        TWO_PHASE_FRICTION_GRADIENT(c, W_, x, phase, MU_L, MU_V, RHO_L, RHO_V, 0.05, AREA, D, IHOT, r.Phi2, r.f,
                                    r.gradient, unused);
        return r;
    }
    // The gradient of the liquid flowing alone, -2 f_l G_l^2 / (d rho_l), by hand from form 2.
    static double liquid_alone(double x, double W_ = W) {
        const double Re_l = (1 - x) * W_ * D / (AREA * MU_L);
        const double f_l = 0.0035 + 0.264 * std::pow(Re_l, -0.42);
        const double G_l = (1 - x) * W_ / AREA;
        return -2.0 * f_l * G_l * G_l / (D * RHO_L);
    }
};

TEST_F(TwoPhaseTest, BoilingMultiplierAgainstChisholm) {
    const Result r = gradient(X_Q, 2, 1);
    EXPECT_NEAR(r.Phi2, 56.125, 0.005);
    EXPECT_NEAR(r.gradient, -1058.8, 0.1);
    EXPECT_NEAR(liquid_alone(X_Q), -18.865, 0.001);
    // The multiplier's own parts: X^2 = (1-x)^2 rho_v f_l / (x^2 rho_l f_v) with both factors of
    // form 2, and Phi^2 = 1 + C/X + 1/X^2 solved for C.
    const double Re_lo = W * D / (AREA * MU_L), Re_vo = W * D / (AREA * MU_V);
    const double f_l = 0.0035 + 0.264 * std::pow((1 - X_Q) * Re_lo, -0.42);
    const double f_v = 0.0035 + 0.264 * std::pow(X_Q * Re_vo, -0.42);
    const double X = std::sqrt((1 - X_Q) * (1 - X_Q) * RHO_V * f_l / (X_Q * X_Q * RHO_L * f_v));
    EXPECT_NEAR(X, 0.44505, 5e-5);
    EXPECT_NEAR((r.Phi2 - 1.0 - 1.0 / (X * X)) * X, 22.287, 0.005);
    // Lockhart-Martinelli with Chisholm's C = 20 (turbulent-turbulent) on the same liquid gradient
    // gives 961.9 Pa/m; the correlation stays within 15 % of it.
    const double chisholm = liquid_alone(X_Q) * (1.0 + 20.0 / X + 1.0 / (X * X));
    EXPECT_NEAR(chisholm, -961.9, 0.1);
    EXPECT_NEAR(r.gradient / chisholm, 1.0, 0.15);
    EXPECT_DOUBLE_EQ(r.gradient, -2.0 * r.f * G * G / (D * RHO_L)) << "f = f_l (1 - x)^2 Phi^2 on rho_l";
}

// A split whose phases are nearly one (carbon dioxide with 0.2 % nitrogen at 74 bar: liquid 586,
// vapour 580 kg/m3, 7.66e-5 and 4.54e-5 Pa s), 0.0209 kg/s in a 21.2 mm bore: where the split
// glides, the gradient is the phases' own gradients at the whole flow weighted by quality (the
// multiplier's forms rest on phases that differ and took two to four times that inside a 27 mK
// split), by hand from form 2; a pure fluid's split (no glide) keeps the multiplier as it was.
// Across the quality the go-over meets the liquid's and the vapour's own gradients at the ends.
TEST_F(TwoPhaseTest, PhasesAlikeInAGlidingSplitTakeTheOnePhaseGradients) {
    constexpr double w = 0.0209, d = 0.0212, rho_l = 586.0, rho_v = 580.0, mu_l = 7.66e-5, mu_v = 4.54e-5;
    const double area = 3.14159 / 4.0 * d * d, g = w / area;
    const auto alone = [&](double mu, double rho) {
        const double f = 0.0035 + 0.264 * std::pow(g * d / mu, -0.42);
        return -2.0 * f * g * g / (d * rho);
    };
    const auto at = [&](double x, double glide) {
        double Phi2 = 0, f = 0, gradient = 0, unused = 0;
        TWO_PHASE_FRICTION_GRADIENT(c, w, x, 2, mu_l, mu_v, rho_l, rho_v, 1.0e-4, area, d, 2, Phi2, f, gradient,
                                    unused, glide);
        return gradient;
    };
    for (const double x : {0.05, 0.3, 0.7, 0.95}) {
        SCOPED_TRACE(x);
        const double one = (1.0 - x) * alone(mu_l, rho_l) + x * alone(mu_v, rho_v);
        // 580/586 = 0.98976 of alike, t = (0.98976 - 0.6) / 0.4 = 0.97440: the share is
        // 6 t^5 - 15 t^4 + 10 t^3 = 0.999839, the rest the multiplier's.
        const double t = (rho_v / rho_l - 0.6) / 0.4, share = t * t * t * (10.0 + t * (6.0 * t - 15.0));
        EXPECT_NEAR(share, 0.999839, 1e-6);
        EXPECT_NEAR(at(x, 0.027) / (share * one + (1.0 - share) * at(x, 0.0)), 1.0, 1e-9);
        EXPECT_NEAR(at(x, 0.027) / one, 1.0, 1e-3);
        if (x > 0.1 && x < 0.9) {
            EXPECT_GT(at(x, 0.0) / one, 1.2) << "a pure fluid keeps the multiplier";
        }
    }
    std::vector<double> scan;
    for (int i = 0; i <= 200; ++i) scan.push_back(at(1.0e-4 + 0.005 * i * (1.0 - 2.0e-4), 0.027));
    EXPECT_NEAR(scan.front() / alone(mu_l, rho_l), 1.0, 1e-3);
    EXPECT_NEAR(scan.back() / alone(mu_v, rho_v), 1.0, 1e-3);
    // Next to a mixture's critical pressure the glide shrinks to nothing: the go-over fades out
    // with it over 0.5-1.5 mK rather than at a cut, so no 0.01 mK of glide moves the gradient by more
    // than a fiftieth of the gap between the multiplier's and the one-phase gradients.
    const double x = 0.5, pure = at(x, 0.0), gliding = at(x, 0.027);
    EXPECT_DOUBLE_EQ(at(x, 0.5e-3), pure);
    EXPECT_NEAR(at(x, 1.5e-3), gliding, 1e-12 * std::abs(gliding));
    double before = pure;
    for (int i = 1; i <= 200; ++i) {
        const double now = at(x, 1.0e-5 * i);
        EXPECT_LT(std::abs(now - before), 0.02 * std::abs(pure - gliding)) << 1.0e-5 * i << " K";
        before = now;
    }
}

TEST_F(TwoPhaseTest, SinglePhaseAndTheEnds) {
    const Result liquid = gradient(0.3, 0, 1);
    const double Re_lo = W * D / (AREA * MU_L);
    EXPECT_DOUBLE_EQ(liquid.f, 0.0035 + 0.264 * std::pow(Re_lo, -0.42));
    EXPECT_EQ(liquid.Phi2, 1.0);
    const Result vapour = gradient(0.3, 1, 1);
    EXPECT_DOUBLE_EQ(vapour.gradient, -2.0 * vapour.f * G * G / (D * RHO_V));
    // A two-phase code at the quality limits works as one phase.
    EXPECT_DOUBLE_EQ(gradient(0.5e-5, 2, 1).gradient, gradient(0.0, 0, 1).gradient);
    EXPECT_DOUBLE_EQ(gradient(0.999995, 2, 1).gradient, gradient(1.0, 1, 1).gradient);

    // Near the ends the steeper of the two-phase and the single-phase gradient stands. At x 0.09
    // the two-phase one is far steeper than the liquid's, near x 0.9 the all-vapour one is the
    // steeper: with the end comparison at 0.9000001 it takes over, at 0.9 exactly it does not.
    const Result low = gradient(0.09, 2, 1);
    EXPECT_LT(low.gradient, gradient(0.0, 0, 1).gradient);
    const Result at_end = gradient(0.9, 2, 1);
    const Result past_end = gradient(0.9000001, 2, 1);
    const Result all_vapour = gradient(1.0, 1, 1);
    ASSERT_LT(all_vapour.gradient, at_end.gradient) << "the fixture needs the vapour gradient steeper";
    EXPECT_GT(at_end.gradient, all_vapour.gradient) << "0.9 exactly: no end comparison";
    EXPECT_DOUBLE_EQ(past_end.gradient, all_vapour.gradient);
    EXPECT_DOUBLE_EQ(past_end.f, all_vapour.f);
}

// Condensing: below Re_v 1500 the Chisholm value with C by Re_l alone; with both Reynolds numbers
// above 2500 the annular value alone.
TEST_F(TwoPhaseTest, CondensingBands) {
    // A small flow: Re_v = x W d/(A mu_v) below 1500, Re_l below 1500: C = 5.
    const double w = 0.0005, x = 0.3;
    const Result small = gradient(x, 2, 2, w);
    const double Re_lo = w * D / (AREA * MU_L), Re_vo = w * D / (AREA * MU_V);
    ASSERT_LT(x * Re_vo, 1500.0);
    const double f_l = 0.0035 + 0.264 * std::pow((1 - x) * Re_lo, -0.42);  // laminar 16/Re below 836
    const double f_l_used = (1 - x) * Re_lo <= 836.0 ? 16.0 / ((1 - x) * Re_lo) : f_l;
    const double Re_v = x * Re_vo;
    const double f_v = Re_v <= 836.0 ? 16.0 / Re_v : 0.0035 + 0.264 * std::pow(Re_v, -0.42);
    const double X = std::sqrt((1 - x) * (1 - x) * RHO_V * f_l_used / (x * x * RHO_L * f_v));
    EXPECT_NEAR(small.Phi2, 1.0 + 5.0 / X + 1.0 / (X * X), 1e-9);

    // Large flow: annular value, by hand.
    const Result big = gradient(x, 2, 2);
    const double rho_h = 1.0 / (x / RHO_V + (1 - x) / RHO_L);
    const double S = std::sqrt(RHO_L / rho_h), B = 1.0 / (std::sqrt(RHO_L / RHO_V) - 1.0);
    const double E = (x / RHO_V + S * (1 - x) / RHO_L) * (x + (1 - x) * ((S - 1) * (S - 1) * B + 1) / S);
    const double nu_m = (x * MU_V / RHO_V + (1 - x) * MU_L / RHO_L) / E;
    const double Re_m = W * D / (AREA * nu_m);
    const double f_a = std::min(0.145 * std::pow(Re_m, -0.3286) + 0.0067, 0.35 * std::pow(Re_m, -0.32) + 0.0014);
    const double f_l0 = 0.0035 + 0.264 * std::pow((1 - x) * W * D / (AREA * MU_L), -0.42);
    EXPECT_NEAR(big.Phi2, f_a * E * RHO_L / (f_l0 * (1 - x) * (1 - x)), 1e-9);
}

// No flow, no friction: the gradient is 0 and the multiplier 1 for both directions of heat and at
// qualities inside and near the ends of the two-phase range (where the end comparison runs too),
// never the 0/0 of two vanishing phase factors.
TEST_F(TwoPhaseTest, NoFlowNoFriction) {
    for (const int64_t IHOT : {int64_t{1}, int64_t{2}}) {
        for (const double x : {0.05, 0.5, 0.95}) {
            SCOPED_TRACE(testing::Message() << "IHOT " << IHOT << ", x " << x);
            const Result r = gradient(x, 2, IHOT, 0.0);
            EXPECT_EQ(r.gradient, 0.0);
            EXPECT_EQ(r.f, 0.0);
            EXPECT_EQ(r.Phi2, 1.0);
        }
    }
}

// Boiling below 300 kg/(m2 s): G' = 300 + 0.025 (300 - G)^2, so G 200 acts as 550.
TEST_F(TwoPhaseTest, BoilingLowMassFluxEnlarged) {
    const double w_200 = 200.0 * AREA, w_550 = 550.0 * AREA;
    const Result low = gradient(0.3, 2, 1, w_200);
    // The same C as at 550 (X differs with the flow, so compare C = (Phi2 - 1 - 1/X^2) X).
    auto C_of = [&](const Result& r, double w) {
        const double Re_lo = w * D / (AREA * MU_L), Re_vo = w * D / (AREA * MU_V);
        auto f2 = [](double Re) { return Re <= 836 ? 16 / Re : 0.0035 + 0.264 * std::pow(Re, -0.42); };
        const double X = std::sqrt(0.49 * RHO_V * f2(0.7 * Re_lo) / (0.09 * RHO_L * f2(0.3 * Re_vo)));
        return (r.Phi2 - 1.0 - 1.0 / (X * X)) * X;
    };
    const double L = std::log10((RHO_V / RHO_L) * std::pow(MU_L / MU_V, 0.2)) + 2.5;
    const double C_550 = 32.0 * std::pow(1 - 0.16 * L * L, 3) / (1 + 0.005664 * std::pow(550.0, 0.8)) + 2.0;
    EXPECT_NEAR(C_of(low, w_200), C_550, 1e-9);
    EXPECT_NEAR(C_of(gradient(0.3, 2, 1, w_550), w_550), C_550, 1e-9);
}

TEST(MomentumGradient, ModesAndZivisVoidFraction) {
    // Mode 2, homogeneous: -(dx/dz) G^2 (1/rho_v - 1/rho_l), dx/dz = q P_h / (W h_fg).
    double g = -1;
    const double A = 0.002, Ph = 0.15, W = 0.5, q = 2.0e4, hfg = 2.0e6;
    MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, W, q, 0.4, 5.0, 500.0, 2, g);
    const double dxdz = q * Ph / (W * hfg), G = W / A;
    EXPECT_NEAR(g, -dxdz * G * G * (1.0 / 5.0 - 1.0 / 500.0), 1e-9);
    MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, W, q, 0.0, 5.0, 500.0, 1, g);
    EXPECT_EQ(g, 0.0) << "condensing at the bubble point";
    MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, W, q, 0.4, 5.0, 500.0, 0, g);
    EXPECT_EQ(g, 0.0) << "mode 0";
    for (const int64_t mode : {int64_t{1}, int64_t{2}}) {
        g = -1;
        MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, 0.0, q, 0.4, 5.0, 500.0, mode, g);
        EXPECT_EQ(g, 0.0) << "no flow, no momentum change: mode " << mode;
    }

    // Mode 1 at x 0.5, density ratio 0.01: Zivi's alpha = 1/(0.01^0.67 + 1) = 0.95629 (0.95564 with
    // the exact 2/3). With a = x/alpha, b = (1-x)/(1-alpha) the separated-flow momentum flux.
    const double rv = 5.0, rl = 500.0, x = 0.5;
    const double S = std::pow(0.01, 0.67);
    const double alpha = 1.0 / (S + 1.0);
    EXPECT_NEAR(alpha, 0.95629, 5e-6);
    EXPECT_NEAR(1.0 / (std::pow(0.01, 2.0 / 3.0) + 1.0), 0.95564, 5e-6);
    const double a = x / alpha, b = (1 - x) / (1 - alpha);
    const double F = 2 * (a / rv - b / rl) - S * (a * a / rv - b * b / rl) / (a * a);
    MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, W, q, x, rv, rl, 1, g);
    EXPECT_NEAR(g, dxdz * G * G * F, 1e-9 * std::fabs(g)) << "dx/dz negative while condensing";
    EXPECT_GT(F, 0.0);
}

// A condensing gradient meets the vapour's none at the dew point: up to 0.999 it is Zivi's form as
// it stands, at 0.9995 half of it (the smooth step's middle), and on a fine scan up to x = 1 it
// falls to 0 without a jump. It used to stand whole up to the dew point and vanish there.
TEST(MomentumGradient, CondensingGradientFadesOutAtTheDewPoint) {
    const double A = 0.002, Ph = 0.15, W = 0.5, q = 2.0e4, hfg = 2.0e6, rv = 30.0, rl = 450.0;
    const double G = W / A, dxdz = q * Ph / (W * hfg);
    const auto zivi = [&](double x) {
        const double S = std::pow(rv / rl, 0.67);
        const double alpha = std::min(1.0 / ((1.0 / x - 1.0) * S + 1.0), 0.9999);  // the form's cap
        const double a = x / alpha, b = (1 - x) / (1 - alpha);
        return dxdz * G * G * (2 * (a / rv - b / rl) - S * (a * a / rv - b * b / rl) / (a * a));
    };
    const auto gradient = [&](double x) {
        double g = -1;
        MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, W, q, x, rv, rl, 1, g);
        return g;
    };
    struct Row {
        double x, share;
    };
    for (const Row& r : {Row{0.5, 1.0}, Row{0.99, 1.0}, Row{0.999, 1.0}, Row{0.9995, 0.5}, Row{1.0, 0.0}}) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(gradient(r.x), r.share == 0.0 ? 0.0 : r.share * zivi(r.x), 1e-9 * zivi(0.99));
    }
    const double scale = gradient(0.998);
    ASSERT_GT(scale, 0.0);
    double largest_step = 0.0, before = scale;
    for (int i = 1; i <= 2000; ++i) {
        const double g = gradient(0.998 + 1.0e-6 * i);
        largest_step = std::max(largest_step, std::fabs(g - before));
        before = g;
    }
    EXPECT_LT(largest_step, 0.003 * scale);  // the smooth step's slope of 1.875 a band, on steps of 1e-3 band
    EXPECT_LT(std::fabs(before), 1e-9 * scale);
}

// Both gradients meet the liquid's none at the bubble point: from a quality of 0.01 up they stand
// as they are (homogeneous boiling, Zivi's condensing), at 0.005 half of them (the smooth step's
// middle), at 0 none, and on a fine scan from 0 they rise without a jump. A condensing gradient
// used to vanish below 0.01 and a boiling one to stand whole from just above 0. Boiling fades out
// at the dew point as condensing does.
TEST(MomentumGradient, BothModesFadeInFromTheBubblePoint) {
    const double A = 0.002, Ph = 0.15, W = 0.5, q = 2.0e4, hfg = 2.0e6, rv = 30.0, rl = 450.0;
    const double G = W / A, dxdz = q * Ph / (W * hfg);
    const auto whole = [&](double x, int64_t mode) {
        if (mode == 2) return -dxdz * G * G * (1.0 / rv - 1.0 / rl);
        const double S = std::pow(rv / rl, 0.67);
        const double alpha = std::min(1.0 / ((1.0 / x - 1.0) * S + 1.0), 0.9999);  // the form's cap
        const double a = x / alpha, b = (1 - x) / (1 - alpha);
        return dxdz * G * G * (2 * (a / rv - b / rl) - S * (a * a / rv - b * b / rl) / (a * a));
    };
    const auto gradient = [&](double x, int64_t mode) {
        double g = -1;
        MOMENTUM_PRESSURE_GRADIENT(A, Ph, 1.0 / hfg, W, q, x, rv, rl, mode, g);
        return g;
    };
    struct Row {
        double x, share;
    };
    for (const int64_t mode : {int64_t{1}, int64_t{2}}) {
        SCOPED_TRACE(mode == 1 ? "condensing" : "boiling");
        const double scale = std::fabs(whole(0.01, mode));
        for (const Row& r : {Row{0.0, 0.0}, Row{0.005, 0.5}, Row{0.01, 1.0}, Row{0.3, 1.0}, Row{0.9995, 0.5},
                             Row{1.0, 0.0}}) {
            SCOPED_TRACE(r.x);
            EXPECT_NEAR(gradient(r.x, mode), r.share == 0.0 ? 0.0 : r.share * whole(r.x, mode), 1e-9 * scale);
        }
        double largest_step = 0.0, before = gradient(0.0, mode);
        for (int i = 1; i <= 2000; ++i) {
            const double g = gradient(1.0e-5 * i, mode);  // 0 to 0.02
            largest_step = std::max(largest_step, std::fabs(g - before));
            before = g;
        }
        EXPECT_LT(largest_step, 0.003 * scale);  // 1.875 a band at most, on steps of 1e-3 band
    }
}

// ---------------------------------------------------------------------------------------------
// Void fraction at the state above.

TEST(VoidFraction, InclinationAndTheHomogeneousLimit) {
    struct Row {
        double s;
        double C;
        const char* why;
    };
    // The homogeneous void fraction 1/(1 + (1-x)/x rho_v/rho_l) = 0.97739 bounds the slip form.
    const double homogeneous = 1.0 / (1.0 + (1 - X_Q) / X_Q * RHO_V / RHO_L);
    EXPECT_NEAR(homogeneous, 0.97739, 5e-6);
    double slip = 0, alpha = 0;
    int64_t status = 9;
    VOID_FRACTION(G, X_Q, RHO_L, RHO_V, MU_L, MU_V, D, 0.0, slip, alpha, status);
    EXPECT_NEAR(slip, 7.6328, 5e-4);
    EXPECT_NEAR(alpha, 0.84993, 5e-5);
    EXPECT_LT(alpha, homogeneous);
    EXPECT_EQ(status, VOID_IN_RANGE);

    // The slip exponent Y is proportional to C: log10(S) / C is the same for every inclination.
    const double per_C = std::log10(slip) / 1.667;
    const Row rows[] = {
        {1.0, 1.482, "vertical upflow"},
        {-1.0, 1.081, "vertical downflow"},
        {std::sin(45.0 * 3.14159 / 180.0), 1.8213, "45 degrees up"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        VOID_FRACTION(G, X_Q, RHO_L, RHO_V, MU_L, MU_V, D, r.s, slip, alpha, status);
        EXPECT_NEAR(std::log10(slip) / per_C, r.C, 5e-4);
    }
    // A slip below 1 from the fit is raised to 1: a "vapour" denser than its liquid.
    VOID_FRACTION(G, 0.5, 9.0, 10.0, 1e-5, 1e-5, D, 0.0, slip, alpha, status);
    EXPECT_EQ(slip, 1.0);
    EXPECT_NEAR(alpha, 1.0 / (1.0 + 10.0 / 9.0), 1e-12) << "the homogeneous value";
    EXPECT_EQ(status, VOID_OUT_OF_RANGE) << "N above -0.108";
}

TEST(VoidFraction, QualityLimitsAndInvalidInput) {
    struct Row {
        double x, G, d;
        double alpha, slip;
        int64_t status;
        const char* why;
    };
    const Row rows[] = {
        {0.9e-6, 300, 0.05, 0.0, 1.0, 0, "below 1e-6: liquid"},
        {0.99991, 300, 0.05, 1.0, 1.0, 0, "above 0.9999: vapour"},
        {0.5, 0.001, 0.05, 1.0, 1.0, 1, "mass flux 0.001 or less"},
        {0.5, 300, 0.0, 1.0, 1.0, 1, "no diameter"},
        {0.5, 300, 0.3, -1, -1, -1, "diameter beyond 0.216: outside the range"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double slip = 0, alpha = 0;
        int64_t status = 9;
        VOID_FRACTION(r.G, r.x, RHO_L, RHO_V, MU_L, MU_V, r.d, 0.0, slip, alpha, status);
        EXPECT_EQ(status, r.status);
        if (r.alpha >= 0) {
            EXPECT_EQ(alpha, r.alpha);
        }
        if (r.slip >= 0) {
            EXPECT_EQ(slip, r.slip);
        }
    }
}

// A step's passes share the void fraction: through one holder each call returns bit for bit what
// it returns alone, whichever of the eight arguments changed since the last (a holder that left one
// out of its key would hand the earlier state's value on).
TEST(VoidFraction, HeldValueFollowsEveryArgument) {
    struct Args {
        double G, x, rho_l, rho_v, mu_l, mu_v, d, s;
    };
    const Args first{G, X_Q, RHO_L, RHO_V, MU_L, MU_V, D, 0.0};
    std::vector<Args> calls{first, first};
    for (int k = 0; k < 8; ++k) {
        Args a = first;
        double* v[] = {&a.G, &a.x, &a.rho_l, &a.rho_v, &a.mu_l, &a.mu_v, &a.d, &a.s};
        *v[k] = k == 7 ? 0.5 : *v[k] * 1.25;
        calls.push_back(a);
        calls.push_back(first);
    }
    calls.push_back({G, 0.5e-6, RHO_L, RHO_V, MU_L, MU_V, D, 0.0});  // single phase
    calls.push_back(first);
    HeldVoidFraction held{};
    for (const Args& a : calls) {
        double slip = 0, alpha = 0, slip_held = 0, alpha_held = 0;
        int64_t status = 9, status_held = 9;
        VOID_FRACTION(a.G, a.x, a.rho_l, a.rho_v, a.mu_l, a.mu_v, a.d, a.s, slip, alpha, status);
        VOID_FRACTION(a.G, a.x, a.rho_l, a.rho_v, a.mu_l, a.mu_v, a.d, a.s, slip_held, alpha_held, status_held,
                      holding(HELD_VALUE_CONTROL{}, held));
        EXPECT_EQ(std::bit_cast<uint64_t>(slip_held), std::bit_cast<uint64_t>(slip));
        EXPECT_EQ(std::bit_cast<uint64_t>(alpha_held), std::bit_cast<uint64_t>(alpha));
        EXPECT_EQ(status_held, status);
    }
}

TEST_F(CoreTest, PgvoidMessagesAndLimits) {
    c.QMONTR.JMNTRQ.fill(2);
    double alpha = -1, slip = -1;
    EXPECT_EQ(PGVOID(c, 0.0, D, RHO_V, RHO_L, G, MU_V, MU_L, 0.0, alpha, slip, 2), 2);
    EXPECT_EQ(alpha, 0.0);
    EXPECT_EQ(slip, 1.0);
    EXPECT_EQ(PGVOID(c, 0.0, D, RHO_V, RHO_L, G, MU_V, MU_L, 1.0e-5, alpha, slip, 2), 2);
    EXPECT_GT(alpha, 0.0) << "1e-5 is two-phase here";
    EXPECT_LT(alpha, 1.0);
    EXPECT_EQ(PGVOID(c, 0.0, D, RHO_V, RHO_L, G, MU_V, MU_L, X_Q, alpha, slip, 2), 2);
    EXPECT_NEAR(alpha, 0.84993, 5e-5);
    EXPECT_EQ(PGVOID(c, -90.0, D, RHO_V, RHO_L, G, MU_V, MU_L, X_Q, alpha, slip, 2), 2);
    EXPECT_LT(slip, 7.6328) << "downflow: C 1.081";

    EXPECT_EQ(PGVOID(c, 0.0, 0.3, RHO_V, RHO_L, G, MU_V, MU_L, X_Q, alpha, slip, 2), 2) << "4512 counted";
    EXPECT_GT(alpha, 0.5) << "kept";
    EXPECT_EQ(PGVOID(c, 0.0, D, RHO_V, RHO_L, G, 0.0, MU_L, X_Q, alpha, slip, 2), 1) << "4511 stops the case";
    EXPECT_EQ(alpha, 1.0);
    EXPECT_EQ(slip, 1.0);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 4511) << "recorded at once; 4512 only counted";
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
