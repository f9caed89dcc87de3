// The four steps of the direct (mode-2) intake in the set-up driver's order, on a two-level
// stream of input tables and a stream generated from one component given on cards.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/checks/stream_item_completion.h"
#include "core/properties/intake/component_data_completion.h"
#include "core/properties/intake/data_set_preparation.h"
#include "core/properties/intake/direct_intake.h"
#include "core/properties/levels/level_table.h"
#include "core/run/message_blocks.h"
#include "properties/mode2_fixture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class Mode2StepsTest : public Mode2Test {
protected:
    // A two-phase level: bubble point at 340 K + shift, dew point at 360 K + shift.
    void two_phase_level(int64_t n, double P, double shift) {
        open_set(n, 1, P);
        header(n, 3, 2.0);
        header(n, 9, 60.0);
        const double T[5] = {300, 340, 350, 360, 400}, h[5] = {0, 80000, 230000, 380000, 420000},
                     x[5] = {0, 0, 0.5, 1, 1};
        for (int64_t j = 1; j <= 5; ++j) {
            table(n, 7, j, T[j - 1] + shift);
            table(n, 8, j, h[j - 1]);
            table(n, 9, j, x[j - 1]);
        }
        for (int64_t j = 1; j <= 3; ++j) {
            const double liquid[6] = {300.0 + 20.0 * (j - 1) + shift, 800.0, 2000.0, 5.0e-4, 0.13, 0.02};
            for (int64_t t = 1; t <= 6; ++t) table(n, t, j, liquid[t - 1]);
            const double vapour[5] = {360.0 + 20.0 * (j - 1) + shift, 3.0, 1000.0, 1.0e-5, 0.02};
            for (int64_t t = 1; t <= 5; ++t) table(n, 12 + t, j, vapour[t - 1]);
        }
    }
    // Component 1 on cards (a light hydrocarbon), the only component of stream 2.
    void card_component() {
        component(1, 2, 1, 2, 1.0, 1.0);
        auto& r = c.COMPONENT_LINE_STORE;
        const double constants[5] = {58.12, 425.0, 3.8e6, 228.0, 0.2};
        for (int64_t f = 1; f <= 5; ++f) r(f, 21, 1) = constants[f - 1];
        auto put = [&](int64_t table_no, int64_t row, int64_t p, double v) {
            r((p - 1) % 6 + 1, (table_no == 1 ? 22 : 46) + 2 * row + (p - 1) / 6, 1) = v;
        };
        const double T[3] = {250.0, 300.0, 350.0};
        for (int64_t p = 1; p <= 3; ++p) {
            const double saturation[8] = {T[p - 1], 600.0 - 35.0 * (p - 1), 2200.0 + 200.0 * (p - 1),
                                          3.0e-4 - 8.0e-5 * (p - 1), 0.12 - 0.015 * (p - 1), 0.018 - 0.0055 * (p - 1),
                                          std::exp(21.46 - 2700.0 / T[p - 1]), 3.9e5 - 3.5e4 * (p - 1)};
            for (int64_t row = 1; row <= 8; ++row) put(1, row, p, saturation[row - 1]);
            const double gas[5] = {T[p - 1], MISSING_VALUE, 1550.0 + 150.0 * (p - 1), 7.0e-6 + 7.0e-7 * (p - 1),
                                   0.013 + 0.0035 * (p - 1)};
            for (int64_t row = 1; row <= 5; ++row)
                if (row != 2) put(2, row, p, gas[row - 1]);
        }
        open_set(3, 2, 5.0e5, 3.0);
        header(3, 2, 1.0);
        basis(2) = -1;
    }
    std::string findings() const {
        std::ostringstream out;
        const auto& L = c.CHECK_MESSAGE_LIST;
        for (int64_t i = 1; i <= L.count; ++i)
            if (L.severity(i) == 1)
                out << " [" << L.code(i) << ": " << L.record(i) << "." << L.field(i) << " #" << L.case_index(i)
                    << " = " << L.values(1, i) << "]";
        return out.str();
    }
};

TEST_F(Mode2StepsTest, TablesAndCardComponentsBecomeLevelsTheBuildAccepts) {
    route(true);
    two_phase_level(1, 1.0e5, 0.0);
    two_phase_level(2, 2.0e5, 15.0);
    card_component();
    pressures(1) = 1.5e5;
    pressures(2) = 5.0e5;

    READ_PROPERTY_SETS_DIRECT(c, context, basis, 0, 2, pressures, status);
    ASSERT_EQ(status.errors, 0) << findings();
    COMPLETE_STREAM_ITEMS(c, context, request, status);
    ASSERT_EQ(status.errors, 0) << findings();
    ComponentCodes marks{};
    COMPLETE_COMPONENT_DATA(c, context, c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_TOTAL,
                            c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_DATA_SOURCE, marks, status);
    ASSERT_EQ(status.errors, 0) << findings();
    StreamFractions fractions{};
    ComponentValues mol_weights{};
    ComponentCodes phases{};
    for (int64_t j = 1; j <= PACKAGE_COMPONENTS; ++j) {
        mol_weights(j) = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(j);
        phases(j) = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(j);
    }
    for (int64_t s = 1; s <= 2; ++s)
        for (int64_t n = c.STREAM_SET_INDEX.STREAM_FIRST_SET(s); n <= c.STREAM_SET_INDEX.STREAM_LAST_SET(s); ++n)
            PREPARE_DATA_SET(c, context, s, n, basis, fractions, mol_weights, pressures, phases, status);
    ASSERT_EQ(status.errors, 0) << findings();

    const auto& index = c.STREAM_SET_INDEX;
    const auto& d = c.DATA_SET_CURVES;
    EXPECT_EQ(index.STREAM_FIRST_SET(1), 1);
    EXPECT_EQ(index.STREAM_LAST_SET(1), 2);
    for (int64_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(index.CURVE_POINT_COUNT(n), 5);
        EXPECT_EQ(index.CURVE_BUBBLE_INDEX(n), 2);
        EXPECT_EQ(index.CURVE_DEW_INDEX(n), 4);
        EXPECT_EQ(index.SET_LIQUID_POINT_COUNT(n), 3);
        EXPECT_EQ(index.SET_VAPOUR_POINT_COUNT(n), 3);
        EXPECT_EQ(index.SET_PRESSURE_DEPENDENCE(n), 2);
        BUILD_LEVEL_TABLE(c, n, c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE, status);
        // Across the two-phase interval from 340 K to 350 K: dT/dh from the curve itself.
        EXPECT_NEAR(c.LEVEL_PROPERTY_TABLES.LEVEL_DTDH(3, n), 10.0 / 150000.0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(d.SET_PRESSURE(2), 2.0e5);
    EXPECT_EQ(status.errors, 0) << findings();
    EXPECT_DOUBLE_EQ(index.STREAM_MOL_WEIGHT(1), 60.0);

    // The generated stream: its one component in full, its constants complete.
    const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(index.STREAM_FIRST_SET(2), 3);
    EXPECT_DOUBLE_EQ(def.STREAM_MASS_COMPOSITION(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(def.STREAM_COMPOSITION(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(index.STREAM_MOL_WEIGHT(2), 58.12);
    EXPECT_NEAR(def.COMPONENT_CRITICAL_DENSITY(1), 58.12 / 228.0, 1e-12);
    // Ideal-gas enthalpy referred to 298.15 K: minus the integral of cp, linear from 1550 J/(kg K)
    // at 250 K to 1700 at 300 K, over 250-298.15 K.
    const double cp_ref = 1550.0 + 150.0 * 48.15 / 50.0;
    EXPECT_NEAR(c.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(1, 2, 1), -48.15 * 0.5 * (1550.0 + cp_ref), 50.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
