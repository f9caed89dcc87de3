#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/deck/deck_units.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Reference conversions: 1 in = 0.0254 m, 1 psi = 6894.757 Pa and 1 lb/ft3 = 16.01846 kg/m3
// (NIST SP 811), 1 kgf/cm2 = 98066.5 Pa exactly, 1 Btu/h = 0.2930711 W (IT Btu), T(K) = (T(F) -
// 32) x 5/9 + 273.15. The deck's factors are rounded to 5-8 digits, so the tolerances follow
// those digits.
TEST(ConvertUnitValue, IntoPureSiAgainstPublishedFactors) {
    struct Row {
        int64_t type, from;
        double value, si, tol;
        const char* why;
    };
    const Row rows[] = {
        {QTY_TEMPERATURE, UNIT_SET_SI, 25.0, 298.15, 1e-9, "deg C"},
        {QTY_TEMPERATURE, UNIT_SET_BRITISH, 77.0, 298.15, 1e-5, "deg F, factor 0.55555555"},
        {QTY_TEMPERATURE, UNIT_SET_METRIC, -40.0, 233.15, 1e-9, "metric deg C"},
        {QTY_TEMPERATURE, 5, 10.0, 50.0 / 9.0, 1e-7, "set 5: absolute deg F scale, no offset"},
        {QTY_TEMPERATURE_DIFFERENCE, UNIT_SET_BRITISH, 18.0, 10.0, 1e-6, "a difference takes no offset"},
        {QTY_TEMPERATURE_DIFFERENCE, UNIT_SET_SI, 10.0, 10.0, 1e-12, "deg C difference is K"},
        {QTY_LENGTH, UNIT_SET_SI, 25.4, 0.0254, 1e-12, "mm"},
        {QTY_LENGTH, UNIT_SET_BRITISH, 1.0, 0.0254, 1e-12, "in"},
        {QTY_LENGTH, UNIT_SET_BRITISH, 240.0, 6.096, 1e-12, "20 ft tube"},
        {QTY_PRESSURE, UNIT_SET_SI, 1.0, 1.0e5, 1e-6, "bar"},
        {QTY_PRESSURE, UNIT_SET_BRITISH, 1.0, 6894.757, 5e-3, "psi"},
        {QTY_PRESSURE, UNIT_SET_METRIC, 1.0, 98066.5, 1e-6, "kgf/cm2"},
        {QTY_HEAT_DUTY, UNIT_SET_BRITISH, 1.0e6, 293071.1, 3.0, "Btu/h, factor 0.29307"},
        {QTY_MASS_FLOW, UNIT_SET_SI, 3600.0, 1.0, 1e-5, "kg/h"},
        {QTY_MASS_FLOW, UNIT_SET_BRITISH, 1.0, 0.45359237 / 3600.0, 1e-9, "lb/h"},
        {QTY_SMALL_PRESSURE, UNIT_SET_BRITISH, 1.0, 249.089, 1e-3, "inch of water (a converter's own type)"},
        {QTY_SMALL_PRESSURE, UNIT_SET_METRIC, 100.0, 980.665, 1e-9, "mm of water"},
        {QTY_DENSITY, UNIT_SET_BRITISH, 0.075, 1.2013845, 1e-5, "lb/ft3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(CONVERT_UNIT_VALUE(r.type, r.from, UNIT_SET_PURE_SI, r.value), r.si, r.tol);
    }
}

TEST(ConvertUnitValue, OutOfSiAndValuesLeftAlone) {
    EXPECT_NEAR(CONVERT_UNIT_VALUE(QTY_TEMPERATURE, UNIT_SET_PURE_SI, UNIT_SET_BRITISH, 298.15), 77.0, 1e-5);
    EXPECT_NEAR(CONVERT_UNIT_VALUE(QTY_LENGTH, UNIT_SET_PURE_SI, UNIT_SET_SI, 0.0254), 25.4, 1e-12);
    // British to SI deck units through pure SI: 212 F is 100 C.
    EXPECT_NEAR(CONVERT_UNIT_VALUE(QTY_TEMPERATURE, UNIT_SET_BRITISH, UNIT_SET_SI, 212.0), 100.0, 1e-5);

    struct Row {
        int64_t type, from, to;
        double value;
        const char* why;
    };
    const Row same[] = {
        {QTY_TEMPERATURE, 4, UNIT_SET_SI, 25.0, "sets 4 and 1 fold onto one"},
        {QTY_LENGTH, UNIT_SET_BRITISH, UNIT_SET_BRITISH, 3.0, "equal sets"},
        {QTY_NONE, UNIT_SET_BRITISH, UNIT_SET_PURE_SI, 3.0, "type 0"},
        {QTY_INTEGER_CODE, UNIT_SET_BRITISH, UNIT_SET_PURE_SI, 3.0, "integer code"},
        {30, UNIT_SET_BRITISH, UNIT_SET_PURE_SI, 3.0, "type 30 and beyond: no quantity"},
        {QTY_TEMPERATURE, UNIT_SET_BRITISH, UNIT_SET_PURE_SI, MISSING_VALUE, "missing stays missing"},
    };
    for (const Row& r : same) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(CONVERT_UNIT_VALUE(r.type, r.from, r.to, r.value), r.value);
    }
    EXPECT_THROW(CONVERT_UNIT_VALUE(QTY_LENGTH, 7, 0, 1.0), CoreError);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
