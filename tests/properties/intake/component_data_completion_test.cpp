/*
 * Runs COMPLETE_COMPONENT_DATA on one component and compares what it fills in or changes with hand
 * calculations. A test sets the phase code, then points or constants in the commons, calls
 * complete() and reads the same fields back, because the completion works in place. Outcomes
 * arrive by three ways: the commons themselves, the counts in status, and marks. SetUp initialises
 * the commons before any input is written, and supplies the source code and the molecular weight
 * of 100 that the tests rely on.
 */
#include "core/properties/intake/component_data_completion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/components/component_properties.h"
#include "core/properties/records/property_commons.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class ComponentDataCompletionTest : public PropertyCheckTest {
protected:
    ComponentCodes sources{};
    ComponentCodes marks{};

    void SetUp() override {
        PropertyCheckTest::SetUp();
        INIT_PROPERTY_COMMONS(c);
        sources(1) = 1;
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(1) = 100.0;
    }
    // Returns a reference, so a test both writes its input and reads the result here. In r, 1 is
    // the temperature, 3 the specific heat, 7 the vapour pressure and 9 the integrated specific
    // heat; p counts from 1.
    double& sat(int64_t p, int64_t r) { return c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(p, r, 1); }
    double& gas(int64_t p, int64_t r) { return c.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(p, r, 1); }
    void complete() { COMPLETE_COMPONENT_DATA(c, context, 1, sources, marks, status); }
    void phase(int64_t code) { c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = code; }
};

TEST_F(ComponentDataCompletionTest, VapourOnlyWithoutConstantsNeverCondenses) {
    phase(1);
    complete();
    const auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_DOUBLE_EQ(d.COMPONENT_CRITICAL_T(1), 5.19);
    EXPECT_DOUBLE_EQ(d.COMPONENT_CRITICAL_P(1), 227000.0);
    EXPECT_DOUBLE_EQ(d.COMPONENT_ACENTRIC_FACTOR(1), 0.0);
    // Vc = 0.293 R Tc / Pc with R = 8314.3 J/(kmol K).
    EXPECT_NEAR(d.COMPONENT_CRITICAL_DENSITY(1), 0.293 * 8314.3 * 5.19 / 227000.0, 1e-12);
    // Despite its name the field holds a molar volume, here 0.0557 m3/kmol. The literal checks the
    // formula above against a number worked out separately.
    EXPECT_NEAR(d.COMPONENT_CRITICAL_DENSITY(1), 0.05570, 5e-6);
}

TEST_F(ComponentDataCompletionTest, CriticalDensityBecomesMolarVolume) {
    phase(1);
    struct Row { double given, stored; const char* why; };
    for (const Row& r : {Row{500.0, 0.2, "kg/m3 over M 100"}, Row{8.0, 8.0, "10 or less is a molar volume already"}}) {
        SCOPED_TRACE(r.why);
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_DENSITY(1) = r.given;
        complete();
        EXPECT_DOUBLE_EQ(c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_DENSITY(1), r.stored);
    }
}

TEST_F(ComponentDataCompletionTest, LiquidOnlyComponentIntegratesItsSpecificHeat) {
    phase(0);
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(1) = 3;
    const double T[3] = {320.0, 300.0, 340.0}, cp[3] = {2100.0, 2000.0, 2200.0};
    for (int64_t p = 1; p <= 3; ++p) {
        sat(p, 1) = T[p - 1];
        sat(p, 3) = cp[p - 1];
    }
    complete();
    // Sorted by temperature; trapezium rule from 0 at 300 K.
    EXPECT_DOUBLE_EQ(sat(1, 1), 300.0);
    EXPECT_DOUBLE_EQ(sat(1, 9), 0.0);
    EXPECT_DOUBLE_EQ(sat(2, 9), 0.5 * (2000.0 + 2100.0) * 20.0);
    // This point shows that each specific heat moved with its temperature. Had only the
    // temperatures been sorted, point 2 would still give 41000, but point 3 would give 83000
    // instead of 84000.
    EXPECT_DOUBLE_EQ(sat(3, 9), 41000.0 + 0.5 * (2100.0 + 2200.0) * 20.0);
    for (int64_t p = 1; p <= 3; ++p) {
        EXPECT_DOUBLE_EQ(sat(p, 7), 0.1);
        EXPECT_DOUBLE_EQ(sat(p, 8), 0.0);
    }
}

// Saturation temperatures closer than 0.1 K are spread, and the shift carries to later points.
TEST_F(ComponentDataCompletionTest, SaturationTemperaturesAreSpreadWithP56) {
    route(true);
    phase(2);
    auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    d.COMPONENT_CRITICAL_T(1) = 600.0;
    d.COMPONENT_CRITICAL_P(1) = 3.0e6;
    d.COMPONENT_ACENTRIC_FACTOR(1) = 0.3;
    d.COMPONENT_CRITICAL_DENSITY(1) = 0.4;
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(1) = 3;
    const double T[3] = {300.0, 300.05, 310.0};
    for (int64_t p = 1; p <= 3; ++p) {
        sat(p, 1) = T[p - 1];
        sat(p, 3) = 2000.0;
        sat(p, 7) = 1.0e10 * std::exp(-4000.0 / T[p - 1]);  // ln p linear in 1/T, slope -4000 K
        sat(p, 8) = 3.0e5;
    }
    complete();
    EXPECT_DOUBLE_EQ(sat(1, 1), 300.0);
    // Point 2 lies 0.05 K above point 1, so it is raised by 0.05 K. Point 3 gets the same 0.05 K
    // although its own gap was wide enough, which keeps that gap at 9.95 K.
    EXPECT_NEAR(sat(2, 1), 300.1, 1e-9);
    EXPECT_NEAR(sat(3, 1), 310.05, 1e-9);
    bool p56 = false;
    for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i)
        p56 = p56 || (c.CHECK_MESSAGE_LIST.code(i) == 832 && c.CHECK_MESSAGE_LIST.record(i) == 56);
    EXPECT_TRUE(p56);
    // The mark is set here by a mere warning, as it is by the error in the next test, so only
    // status.errors tells the two apart.
    EXPECT_EQ(marks(1), 1);
    EXPECT_EQ(status.errors, 0);
}

TEST_F(ComponentDataCompletionTest, FallingVapourPressureIsAnError) {
    phase(2);
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(1) = 2;
    sat(1, 1) = 300.0;
    sat(2, 1) = 320.0;
    sat(1, 7) = 5000.0;
    // The pressure does rise, but by 1 in 5000, or 0.02 %, and that is treated like a fall.
    sat(2, 7) = 5001.0;  // less than 0.1 % up
    complete();
    EXPECT_EQ(status.errors, 1);
    EXPECT_EQ(marks(1), 1);
}

// With a constant specific heat the ideal-gas enthalpy is cp (T - 298.15 K) once referred.
TEST_F(ComponentDataCompletionTest, IdealGasEnthalpyIsZeroAt298K) {
    phase(1);
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_GAS_POINT_COUNT(1) = 3;
    const double T[3] = {250.0, 300.0, 350.0};
    for (int64_t p = 1; p <= 3; ++p) {
        gas(p, 1) = T[p - 1];
        gas(p, 3) = 1000.0;
    }
    complete();
    // The reference temperature is not one of the points, so the zero falls between 250 and 300 K:
    // the three enthalpies are -48150, 1850 and 51850 J/kg.
    for (int64_t p = 1; p <= 3; ++p) EXPECT_NEAR(gas(p, 2), 1000.0 * (T[p - 1] - 298.15), 1e-6) << T[p - 1];
    ComponentPropertyFlags wanted{};
    wanted(COMPONENT_ENTHALPY) = 1;
    ComponentPropertyValues values{};
    double P = 0.0;
    COMPONENT_PROPERTIES_AT_TP(c, 1, 298.15, P, COMPONENT_IDEAL_GAS, wanted, values);
    EXPECT_NEAR(values(COMPONENT_ENTHALPY), 0.0, 1e-6);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
