// Flow boiling against Shah's (1982) published correlation, worked by hand below, and the limits
// of the asymptotic path and the mixture terms.
#include "core/heat_transfer/flow_boiling.h"

#include <cmath>

#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double D = 0.01;

// A pure fluid at 300 K: rho 1200/30, cp_l 1400, mu 2e-4/1.2e-5, k 0.08/0.012, sigma 0.008,
// h_fg 180 kJ/kg.
StepPropertyVector pure(double x) {
    StepPropertyVector p{};
    p(PROP_LIQUID_DENSITY) = 1200.0, p(PROP_LIQUID_CP) = 1400.0, p(PROP_LIQUID_VISCOSITY) = 2.0e-4;
    p(PROP_LIQUID_CONDUCTIVITY) = 0.08, p(PROP_SURFACE_TENSION) = 0.008, p(PROP_LATENT_HEAT) = 180.0e3;
    p(PROP_VAPOUR_DENSITY) = 30.0, p(PROP_VAPOUR_CP) = 1000.0, p(PROP_VAPOUR_VISCOSITY) = 1.2e-5;
    p(PROP_VAPOUR_CONDUCTIVITY) = 0.012;
    p(PROP_BUBBLE_TEMPERATURE) = p(PROP_DEW_TEMPERATURE) = p(PROP_TEMPERATURE) = 300.0;
    p(PROP_QUALITY) = x;
    return p;
}

struct Outcome {
    BOILING_RESULTS r;
    double q;
    int64_t status;
};
Outcome boil(double G, double orientation, double q, double T_w, const StepPropertyVector& p, double h_l = 0.0,
             double h_v = 0.0) {
    Outcome o{};
    for (int64_t i = 1; i <= 5; ++i) o.r(i) = -7.0;
    o.q = q;
    FLOW_BOILING_IN_TUBE(2, G, D, orientation, o.q, T_w, 0.0, h_l, h_v, 0.0, p, o.r, o.status);
    return o;
}

TEST(FlowBoilingShah, PublishedCorrelationWorkedByHand) {
    // x 0.6, G 300, q 2000: Re_l = 300 0.01 0.4 / 2e-4 = 6000, Pr_l 3.5, Dittus-Boelter h_l = 319.864;
    // Fr_l = 300^2/(1200^2 9.81 0.01) = 0.637 (no Froude term), Co = (0.4/0.6)^0.8 0.158 = 0.1148,
    // psi_cb = 1.8 Co^-0.8 = 10.2046 above psi_nb and psi_bs (Bo 3.7e-5).
    const double h_l = 0.023 * std::pow(6000.0, 0.8) * std::pow(3.5, 0.4) * 0.08 / D;
    EXPECT_NEAR(h_l, 319.864, 1e-3);
    const double Co = std::pow(0.4 / 0.6, 0.8) * std::sqrt(30.0 / 1200.0);
    EXPECT_NEAR(1.8 / std::pow(Co, 0.8), 10.2046, 1e-4);
    Outcome a = boil(300.0, 0.0, 2000.0, 305.0, pure(0.6));
    EXPECT_NEAR(a.r(1), 3264.08, 0.01);
    EXPECT_NEAR(a.q, 16320.4, 0.05);
    EXPECT_EQ(a.status, 0);
    // x 0.05, q 10000: nucleate boiling dominates, 230 Bo^0.5 with h_l = 638.994.
    Outcome b = boil(300.0, 0.0, 10000.0, 305.0, pure(0.05));
    EXPECT_NEAR(b.r(1), 1999.99, 0.01);
    EXPECT_NEAR(b.r(2), 638.994 * 230.0 * std::sqrt(10000.0 / (300.0 * 180.0e3)), 0.01);
    // G 50, x 0.5, q 3000: Fr_l 0.0177 < 0.04, N = 0.38073 Fr_l^-0.3 Co; 640.01 (Shah's printed
    // 0.38 for 0.38073 gives 640.41).
    Outcome c = boil(50.0, 0.0, 3000.0, 305.0, pure(0.5));
    EXPECT_NEAR(c.r(1), 640.01, 0.01);
    EXPECT_NEAR(c.r(1) / 640.41, 1.0, 0.001);
    // A pure fluid: no mixture factor, no vapour term, never below h_l.
    for (const Outcome* o : {&a, &b, &c}) {
        EXPECT_EQ(o->r(4), 1.0);
        EXPECT_EQ(o->r(5), 0.0);
    }
    EXPECT_GE(boil(300.0, 0.0, 2.0, 305.0, pure(0.001), 5000.0).r(1), 5000.0);
}

TEST(FlowBoilingShah, SuppressionFactorAndTheQualityEnds) {
    EXPECT_EQ(shah_factor_F_s(0.001), 15.43);
    EXPECT_NEAR(shah_factor_F_s(0.00105), 15.065, 1e-12);
    EXPECT_EQ(shah_factor_F_s(0.0011), 14.7);
    // Above quality 0.99: the vapour-alone coefficient, at least 3.66 k_v / D; q and words 2-5 kept.
    Outcome dry = boil(300.0, 0.0, 1234.0, 305.0, pure(0.995), 0.0, 1.0);
    EXPECT_EQ(dry.r(1), 3.66 * 0.012 / D);
    EXPECT_EQ(dry.q, 1234.0);
    for (int64_t i = 2; i <= 5; ++i) EXPECT_EQ(dry.r(i), -7.0) << i;
    EXPECT_EQ(boil(300.0, 0.0, 1234.0, 305.0, pure(0.995), 0.0, 50.0).r(1), 50.0);
    // Quality 0 is evaluated as 0.001; a flux below 1 W/m2 is taken as 1000 (T_w - T).
    EXPECT_EQ(boil(300.0, 0.0, 0.0, 305.0, pure(0.0)).r(1), boil(300.0, 0.0, 5000.0, 305.0, pure(0.001)).r(1));
}

TEST(FlowBoilingAsymptotic, NucleatePartAndMixture) {
    // The wall within 1e-6 K of saturation: no nucleate part, word 1 = word 3.
    Outcome a = boil(300.0, 1.0, 2000.0, 300.0 + 1.0e-7, pure(0.3));
    EXPECT_EQ(a.r(2), 0.0);
    EXPECT_NEAR(a.r(1) / a.r(3), 1.0, 1e-5);
    // A hot wall: word 1 the cube-root sum of both parts, q = word 1 (T_w - T).
    Outcome b = boil(300.0, -1.0, 2000.0, 310.0, pure(0.3));
    EXPECT_GT(b.r(2), 0.0);
    EXPECT_NEAR(b.r(1), std::cbrt(std::pow(b.r(2), 3) + std::pow(b.r(3), 3)), 1e-6 * b.r(1));
    EXPECT_NEAR(b.q, b.r(1) * 10.0, 1e-9);
    // A mixture with a 20 K boiling range: F_mix below 1 and the vapour term h_v / Z.
    StepPropertyVector m = pure(0.3);
    m(PROP_BUBBLE_TEMPERATURE) = 295.0, m(PROP_DEW_TEMPERATURE) = 315.0, m(PROP_DTDH) = 1.0e-4;
    for (double o : {0.0, 1.0}) {
        Outcome r = boil(300.0, o, 2000.0, 310.0, m, 0.0, 200.0);
        const double C_m = 0.35 * std::pow(1000.0 * 1.0e-4, 0.16) * std::pow(20.0, 0.21);
        EXPECT_NEAR(r.r(4), 1.0 / (1.0 + C_m), 1e-12);
        EXPECT_NEAR(r.r(5), 200.0 / (0.3 * 1000.0 * 1.0e-4), 1e-9);
        EXPECT_LT(r.r(1), boil(300.0, o, 2000.0, 310.0, pure(0.3), 0.0, 200.0).r(1));
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
