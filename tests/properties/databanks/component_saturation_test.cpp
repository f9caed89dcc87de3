#include "core/properties/databanks/component_saturation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/missing.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double NOT_GIVEN = 1.0e20;  // above 1e15: not given

class ComponentSaturationTest : public CoreTest {
protected:
    // A component with both phases and the constants A-D, critical point and lower range end.
    void equation(int64_t k, double A, double B, double C, double D, double Tc, double Pc, double Tlo, double plo) {
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_PHASE_CODE(k) = 2;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 1) = A;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 2) = B;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 3) = C;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 4) = D;
        d.COMPONENT_CRITICAL_T(k) = Tc;
        d.COMPONENT_CRITICAL_P(k) = Pc;
        d.COMPONENT_VP_LOW_T(k) = Tlo;
        d.COMPONENT_VP_LOW_LN_P(k) = std::log(plo);
    }
    // ln p = a - 2500 / T, range ends on the same line.
    void clapeyron(int64_t k, double boiling_at_1_bar) {
        const double a = std::log(1.0e5) + 2500.0 / boiling_at_1_bar;
        equation(k, a, 2500.0, 0.0, NOT_GIVEN, 600.0, std::exp(a - 2500.0 / 600.0), 100.0,
                 std::exp(a - 2500.0 / 100.0));
    }
    double pressure(int64_t k, double T) {
        double p = 0.0;
        COMPONENT_SATURATION(c, k, SATURATION_PRESSURE, T, p);
        return p;
    }
    double temperature(int64_t k, double p, int64_t mode = SATURATION_TEMPERATURE) {
        double T = 0.0;
        COMPONENT_SATURATION(c, k, mode, T, p);
        return T;
    }
    void saturation_points(int64_t k, std::initializer_list<std::pair<double, double>> points) {
        int64_t i = 0;
        for (const auto& [T, p] : points) {
            ++i;
            c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(i, 1, k) = T;
            c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(i, 7, k) = p;
        }
        c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(k) = i;
    }
    BubbleDewEstimate estimate(int64_t k1, int64_t k2, double P) {
        BubbleDewEstimate r;
        ESTIMATE_BUBBLE_DEW_POINTS(c, k1, k2, P, z.flat(), dew_liquid.flat(), bubble_liquid.flat(),
                                   bubble_vapour.flat(), r);
        return r;
    }
    FArray<double, PACKAGE_COMPONENTS> z{}, dew_liquid{}, bubble_liquid{}, bubble_vapour{};
};


// Water with the Wagner constants of the standard data compilation (Tc 647.3 K, Pc 221.2 bar)
// against the IAPWS-IF97 saturation line.
TEST_F(ComponentSaturationTest, WagnerFormAgreesWithIapwsIf97) {
    const double A = -7.76451, B = 1.45838, C = -2.77580, D = -1.23303, Tc = 647.3, Pc = 221.2e5;
    const double tau = 1.0 - 275.0 / Tc;
    const double plo = Pc * std::exp((A * tau + B * std::pow(tau, 1.5) + C * std::pow(tau, 3) + D * std::pow(tau, 6)) * Tc / 275.0);
    equation(1, A, B, C, D, Tc, Pc, 275.0, plo);
    struct P { double T, p; };
    for (const P& r : {P{300.0, 3536.59}, P{373.15, 101418.0}, P{500.0, 2.63890e6}, P{600.0, 12.3443e6}}) {
        SCOPED_TRACE(r.T);
        EXPECT_NEAR(pressure(1, r.T), r.p, 0.0015 * r.p);
    }
    for (const P& r : {P{372.756, 1.0e5}, P{453.036, 1.0e6}, P{584.149, 1.0e7}}) {
        SCOPED_TRACE(r.p);
        EXPECT_NEAR(temperature(1, r.p), r.T, 0.15);
    }
}

// Outside the range the straight line in 1/T through (200 K, 1000 Pa) and (500 K, 4 MPa):
// ln p = 20.7312 - 2764.68 / T, held at ln p = -6 below.
TEST_F(ComponentSaturationTest, StraightLineOutsideTheRange) {
    equation(1, -7.0, 1.5, -3.0, -1.0, 500.0, 4.0e6, 200.0, 1000.0);
    EXPECT_NEAR(pressure(1, 150.0), 9.97, 0.01);
    EXPECT_NEAR(pressure(1, 20.0), std::exp(-6.0), 1e-9);
    EXPECT_NEAR(temperature(1, 100.0), 171.4, 0.05);
    // Above the critical point on the same line: 1e7 Pa at 2764.68 / (20.7312 - ln 1e7).
    EXPECT_NEAR(temperature(1, 1.0e7), 2764.68 / (20.7312 - std::log(1.0e7)), 0.05);
}

// ln p linear in 1/T between (300 K, 10 kPa) and (350 K, 100 kPa): 34551 Pa at 325 K.
TEST_F(ComponentSaturationTest, TablePathBothWays) {
    equation(1, NOT_GIVEN, 0.0, 0.0, 0.0, 600.0, 5.0e6, 0.0, 1.0);
    saturation_points(1, {{300.0, 1.0e4}, {350.0, 1.0e5}});
    EXPECT_NEAR(pressure(1, 325.0), 34551.0, 1.0);
    EXPECT_NEAR(temperature(1, 34551.0), 325.0, 0.01);
    // A liquid-only component answers only in mode -1.
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = 0;
    EXPECT_EQ(temperature(1, 34551.0), 1.0);
    EXPECT_NEAR(temperature(1, 34551.0, SATURATION_TEMPERATURE_LIQUID), 325.0, 0.01);
    EXPECT_EQ(pressure(1, 325.0), 1.0);
}

// Degenerate data never yields inf or NaN: an empty range, equal tabulated pressures, no points.
TEST_F(ComponentSaturationTest, DegenerateDataStaysFinite) {
    equation(1, -7.0, 1.5, -3.0, -1.0, 300.0, 4.0e6, 300.0, 4.0e6);  // Tc = Tlo
    EXPECT_EQ(pressure(1, 250.0), 1.0);
    EXPECT_EQ(temperature(1, 100.0), 1.0);
    equation(2, NOT_GIVEN, 0.0, 0.0, 0.0, 600.0, 5.0e6, 0.0, 1.0);
    saturation_points(2, {{300.0, 1.0e4}, {350.0, 1.0e4}});
    EXPECT_TRUE(std::isfinite(temperature(2, 1.0e4)));
    EXPECT_TRUE(std::isfinite(pressure(2, 320.0)));
    equation(3, NOT_GIVEN, 0.0, 0.0, 0.0, 600.0, 5.0e6, 0.0, 1.0);  // no points at all
    EXPECT_EQ(temperature(3, 1.0e4), 1.0);
    EXPECT_EQ(pressure(3, 320.0), 1.0);
}

// Two components on one slope (ln p = a - 2500 / T, boiling at 250 K and 312.5 K at 1 bar):
// the estimate is Raoult's law. Equimolar at 1 bar the dew liquid is (1, e^2) / (1 + e^2).
TEST_F(ComponentSaturationTest, BubbleAndDewFollowRaoultOnOneSlope) {
    clapeyron(1, 250.0);
    clapeyron(2, 312.5);
    z(1) = z(2) = 0.5;
    const BubbleDewEstimate r = estimate(1, 2, 1.0e5);
    EXPECT_NEAR(r.bubble_temperature, 265.005, 0.001);
    EXPECT_NEAR(r.dew_temperature, 291.844, 0.001);
    EXPECT_EQ(r.vapour_fraction, 0.0);
    EXPECT_EQ(r.incondensable_count, 0);
    const double e2 = std::exp(2.0);
    EXPECT_NEAR(dew_liquid(1), 1.0 / (1.0 + e2), 1e-6);
    EXPECT_NEAR(dew_liquid(2), e2 / (1.0 + e2), 1e-6);
    EXPECT_NEAR(bubble_vapour(1), e2 / (1.0 + e2), 1e-6);
    EXPECT_NEAR(bubble_vapour(2), 1.0 / (1.0 + e2), 1e-6);
    EXPECT_EQ(bubble_liquid(1), 0.5);
    // k1 below 1 asks for the temperatures only.
    dew_liquid.fill(-1.0);
    EXPECT_NEAR(estimate(-1, 2, 1.0e5).dew_temperature, 291.844, 0.001);
    EXPECT_EQ(dew_liquid(1), -1.0);
}

TEST_F(ComponentSaturationTest, IncondensablesAndSingleComponents) {
    clapeyron(1, 250.0);
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(2) = 1;  // vapour only
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(3) = 1;
    struct Row { double z1, z2, z3; double dew, bubble, V; int64_t count; const char* why; };
    const Row rows[] = {
        {0.0, 0.5, 0.5, 1.0, 1.0, 1.0, 2, "incondensables only"},
        {0.0, 1.0e-30, 1.0, 1.0, 1.0, 1.0, 1, "no condensable fraction: B / Z is not formed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        z(1) = r.z1, z(2) = r.z2, z(3) = r.z3;
        const BubbleDewEstimate e = estimate(1, 3, 1.0e5);
        EXPECT_EQ(e.dew_temperature, r.dew);
        EXPECT_EQ(e.bubble_temperature, r.bubble);
        EXPECT_EQ(e.vapour_fraction, r.V);
        EXPECT_EQ(e.incondensable_count, r.count);
    }
    // A condensable with an incondensable: finite, bubble compositions normalised, the
    // incondensable absent from the bubble liquid.
    z(1) = 0.9, z(2) = 0.1, z(3) = 0.0;
    const BubbleDewEstimate m = estimate(1, 2, 1.0e5);
    EXPECT_EQ(m.incondensable_count, 1);
    EXPECT_TRUE(std::isfinite(m.bubble_temperature) && std::isfinite(m.dew_temperature));
    EXPECT_NEAR(m.vapour_fraction, 1.0 - 0.99 * 0.9, 1e-12);
    EXPECT_EQ(bubble_liquid(2), 0.0);
    EXPECT_NEAR(bubble_liquid(1) + bubble_liquid(2), 1.0, 1e-12);
    EXPECT_NEAR(bubble_vapour(1) + bubble_vapour(2), 1.0, 1e-12);
    // One component: its saturation temperature, V = 0, compositions 1.
    z(1) = 1.0;
    const BubbleDewEstimate one = estimate(1, 1, 1.0e5);
    EXPECT_NEAR(one.dew_temperature, 250.0, 0.01);
    EXPECT_EQ(one.bubble_temperature, one.dew_temperature);
    EXPECT_EQ(one.vapour_fraction, 0.0);
    EXPECT_EQ(dew_liquid(1), 1.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
