#include "core/properties/components/component_properties.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double NOT_GIVEN = 1.0e20;  // D of the vapour-pressure constants: the three-constant form

// Component 1, water-like: Tc 647.3 K, M 18, both phases, ln p = A - 4800 / T through 1 bar at
// 373.15 K, and a saturation table with the given rows (T, density, cp, viscosity,
// conductivity, surface tension, latent heat, saturated vapour enthalpy).
class ComponentPropertiesTest : public CoreTest {
protected:
    struct SatPoint { double T, rho, cp, mu, k, sigma, L, hv; };
    void SetUp() override {
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_PHASE_CODE(1) = 2;
        d.COMPONENT_CRITICAL_T(1) = 647.3;
        d.COMPONENT_CRITICAL_P(1) = 221.2e5;
        d.COMPONENT_MOL_WEIGHT(1) = 18.0;
        d.COMPONENT_ACENTRIC_FACTOR(1) = 0.344;
        const double B = 4800.0, A = std::log(1.0e5) + B / 373.15;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(1, 1) = A;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(1, 2) = B;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(1, 3) = 0.0;
        d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(1, 4) = NOT_GIVEN;
        d.COMPONENT_VP_LOW_T(1) = 250.0;
        d.COMPONENT_VP_LOW_LN_P(1) = A - B / 250.0;
    }
    void saturation(std::initializer_list<SatPoint> points) {
        int64_t k = 0;
        for (const SatPoint& p : points) {
            ++k;
            const double row[] = {p.T, p.rho, p.cp, p.mu, p.k, p.sigma, 0.0, p.L, p.hv};
            for (int64_t r = 1; r <= 9; ++r) c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(k, r, 1) = row[r - 1];
        }
        c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(1) = k;
    }
    void gas_point(double T, double h, double cp, double mu, double k) {
        const double row[] = {T, h, cp, mu, k};
        for (int64_t r = 1; r <= 5; ++r) c.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(1, r, 1) = row[r - 1];
        c.PROPERTY_PACKAGE_CONTROL.COMPONENT_GAS_POINT_COUNT(1) = 1;
    }
    ComponentPropertyValues ask(double T, double& P, int64_t request, std::initializer_list<int64_t> which) {
        ComponentPropertyFlags flags{};
        for (int64_t k : which) flags(k) = 1;
        ComponentPropertyValues v;
        v.fill(-7.0);
        COMPONENT_PROPERTIES_AT_TP(c, 1, T, P, request, flags, v);
        return v;
    }
    double vapour_pressure(double T) {
        double p = 0.0;
        COMPONENT_SATURATION(c, 1, SATURATION_PRESSURE, T, p);
        return p;
    }
};


// Latent heat of water carried from its normal boiling point (2256.4 kJ/kg, steam tables) to
// 150 C by Watson's form with the exponent 0.38: 2256.4 (224.15 / 274.15)^0.38 = 2090.2 kJ/kg.
// The steam tables give 2113.7 kJ/kg at 150 C; the one-point form is within 1.5 % of them.
TEST_F(ComponentPropertiesTest, WatsonLatentHeatFromOneSaturationPoint) {
    saturation({{373.15, 958.4, 4216.0, 2.82e-4, 0.679, 0.0589, 2256.4e3, 2676.0e3}});
    double P = 0.0;
    const ComponentPropertyValues v = ask(423.15, P, COMPONENT_SATURATED_VAPOUR, {COMPONENT_SIXTH_VALUE});
    EXPECT_NEAR(v(COMPONENT_SIXTH_VALUE), 2090.2e3, 0.1e3);
    EXPECT_NEAR(v(COMPONENT_SIXTH_VALUE) / 2113.7e3, 1.0, 0.015);
    EXPECT_NEAR(P, vapour_pressure(423.15), 1e-6 * P);  // saturated requests return the vapour pressure
    EXPECT_EQ(v(COMPONENT_DENSITY), -7.0);              // not asked, not written
}

// At a saturation point k >= 2 the fitted forms return the table's own latent heat and surface
// tension; between two points the exponent is fitted to both.
TEST_F(ComponentPropertiesTest, FittedFormsPassThroughTheirPoints) {
    saturation({{373.15, 958.4, 4216.0, 2.82e-4, 0.679, 0.0589, 2256.4e3, 2676.0e3},
                {473.15, 864.7, 4497.0, 1.34e-4, 0.663, 0.0377, 1940.7e3, 2793.2e3}});
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_POINTS_FROM_BANK(1) = 1;
    double P = 0.0;
    EXPECT_NEAR(ask(473.15, P, COMPONENT_SATURATED_VAPOUR, {COMPONENT_SIXTH_VALUE})(COMPONENT_SIXTH_VALUE), 1940.7e3,
                1e-6);
    EXPECT_NEAR(ask(473.15, P, COMPONENT_SATURATED_LIQUID, {COMPONENT_SIXTH_VALUE})(COMPONENT_SIXTH_VALUE), 0.0377,
                1e-12);
    // 150 C: steam tables 2113.7 kJ/kg; the two-point fit lands within 0.5 %.
    EXPECT_NEAR(ask(423.15, P, COMPONENT_SATURATED_VAPOUR, {COMPONENT_SIXTH_VALUE})(COMPONENT_SIXTH_VALUE) / 2113.7e3,
                1.0, 0.005);
    // Without databank points the surface tension is not evaluated: it stays at the 0 it starts with.
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_POINTS_FROM_BANK(1) = 0;
    EXPECT_EQ(ask(473.15, P, COMPONENT_SATURATED_LIQUID, {COMPONENT_SIXTH_VALUE})(COMPONENT_SIXTH_VALUE), 0.0);
}

// Liquid enthalpy between two points bends from one point's specific heat to the other's: at
// the mid point the chord (310 kJ/kg) less 0.5 x 400 x 50 x 50 / 100 = 305 kJ/kg; outside the
// table it runs on along the end point's specific heat.
TEST_F(ComponentPropertiesTest, LiquidEnthalpyByHand) {
    saturation({{300.0, 1000.0, 4000.0, 1e-3, 0.6, 0.07, 2400e3, 2500e3},
                {400.0, 900.0, 4400.0, 2e-4, 0.68, 0.05, 2180e3, 2700e3}});
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = 0;  // liquid only: no latent-heat route
    struct Row { double T, h; const char* why; };
    const Row rows[] = {{350.0, 305.0e3, "mid point"},
                        {280.0, 20.0e3, "below: 100 kJ/kg + 4000 x (-20)"},
                        {420.0, 608.0e3, "above: 520 kJ/kg + 4400 x 20"},
                        {300.0, 100.0e3, "at the first point"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double P = 1.0e5;
        EXPECT_NEAR(ask(r.T, P, COMPONENT_LIQUID_AT_TP, {COMPONENT_ENTHALPY})(COMPONENT_ENTHALPY), r.h, 1e-6);
    }
}

// Which phase a request is answered in: the liquid table gives about 1000 kg/m3, a vapour a few
// tenths at most.
TEST_F(ComponentPropertiesTest, PhaseOfTheAnswer) {
    saturation({{300.0, 1000.0, 4000.0, 1e-3, 0.6, 0.07, 2400e3, 2500e3},
                {400.0, 900.0, 4400.0, 2e-4, 0.68, 0.05, 2180e3, 2700e3}});
    gas_point(300.0, 2500e3, 1900.0, 1.0e-5, 0.02);
    const double ps = vapour_pressure(350.0);
    struct Row { int64_t phase_code; int64_t request; double T, P; bool liquid; const char* why; double Tc = 647.3; };
    const Row rows[] = {
        {2, COMPONENT_LIQUID_AT_TP, 350.0, 0.9 * ps, false, "liquid asked below 0.95 ps: vapour"},
        {2, COMPONENT_LIQUID_AT_TP, 350.0, 0.96 * ps, true, "liquid asked at 0.96 ps"},
        {2, COMPONENT_VAPOUR_AT_TP, 350.0, 1.06 * ps, true, "vapour asked above 1.05 ps: liquid"},
        {2, COMPONENT_VAPOUR_AT_TP, 350.0, 1.04 * ps, false, "vapour asked at 1.04 ps"},
        {2, COMPONENT_SATURATED_LIQUID, 350.0, 1e5, false, "above Tc - 0.1 K: vapour", 350.05},
        {0, COMPONENT_IDEAL_GAS, 700.0, 1e5, true, "liquid data only: liquid even above Tc"},
        {1, COMPONENT_SATURATED_LIQUID, 350.0, 1e5, false, "vapour data only: ideal gas"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = r.phase_code;
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(1) = r.Tc;
        double P = r.P;
        const double rho = ask(r.T, P, r.request, {COMPONENT_DENSITY})(COMPONENT_DENSITY);
        EXPECT_EQ(rho > 100.0, r.liquid) << rho;
    }
    // The ideal gas keeps the caller's pressure even for a saturated request.
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = 1;
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(1) = 647.3;
    double P = 2.0e5;
    const double rho = ask(350.0, P, COMPONENT_SATURATED_LIQUID, {COMPONENT_DENSITY})(COMPONENT_DENSITY);
    EXPECT_EQ(P, 2.0e5);
    EXPECT_NEAR(rho, 18.0 * 2.0e5 / (8314.2 * 350.0), 1e-12);
}

// A single gas point: its specific heat, and its viscosity carried by sqrt(T); the sixth value
// is 0 for an ideal gas.
TEST_F(ComponentPropertiesTest, SingleGasPoint) {
    gas_point(300.0, 2500e3, 1900.0, 1.0e-5, 0.02);
    double P = 1.0e5;
    const ComponentPropertyValues v = ask(1200.0, P, COMPONENT_IDEAL_GAS,
                                          {COMPONENT_SPECIFIC_HEAT, COMPONENT_VISCOSITY, COMPONENT_SIXTH_VALUE});
    EXPECT_DOUBLE_EQ(v(COMPONENT_SPECIFIC_HEAT), 1900.0);
    EXPECT_NEAR(v(COMPONENT_VISCOSITY), 2.0e-5, 1e-18);
    EXPECT_EQ(v(COMPONENT_SIXTH_VALUE), 0.0);
    EXPECT_EQ(v(COMPONENT_ENTHALPY), -7.0);
}

TEST(ComponentDiffusionVolume, TableAndEstimates) {
    struct Row { int64_t code; double M_in, volume, M_out; const char* why; };
    const Row rows[] = {{2, 0.0, 19.7, 28.8, "air from the table"},
                        {1, 0.0, 13.1, 18.0, "water from the table"},
                        {-1, 44.0, 66.0, 44.0, "1.5 M"},
                        {-2, 50.0, 38.0, 50.0, "0.76 M"},
                        {0, 4.5, 2.67, 4.5, "helium-like M"},
                        {0, 2.0, 6.12, 2.0, "hydrogen-like M"},
                        {-4, 18.0, 13.1, 18.0, "water by code"},
                        {-5, 29.0, 19.7, 29.0, "air by code"},
                        {0, 100.0, 120.0, 100.0, "1.2 M"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double M = r.M_in, volume = 0.0;
        COMPONENT_DIFFUSION_VOLUME(r.code, M, volume);
        EXPECT_NEAR(volume, r.volume, 1e-12);
        EXPECT_DOUBLE_EQ(M, r.M_out);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
