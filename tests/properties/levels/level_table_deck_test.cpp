// A condensing-steam set of a deck through the intake, the data-set set-up, the level build and
// the phase enthalpy split, as the package set-up takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_intake.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/intake/stream_data_sets.h"
#include "core/properties/levels/level_table.h"
#include "core/properties/levels/phase_enthalpy_split.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Saturated water and steam at 100 degC (1.01418 bar) from the steam tables (Cengel & Boles A-4,
// liquid 80 and 100 degC, hf 419.17 and hg 2675.6 kJ/kg, steam at 150 degC 2776.6 kJ/kg.
std::string steam_deck() {
    std::string d = read_example("forced_draught_water_cooler_si.wyi");
    d = with_line(d, "302 ", "302 1 0 2 1");
    d = with_line(d, "303 ", "303 1.01418 * 18.015 80 150");
    const char* lines[] = {"311 80 100",
                           "312 971.8 958.4",
                           "313 4.197 4.217",
                           "314 0.354 0.282",
                           "315 0.670 0.679",
                           "316 62.6 58.9",
                           "321 80 100 100 150",
                           "322 335.02 419.17 2675.6 2776.6",
                           "323 0 0 1 1"};
    for (const char* l : lines) d = with_line(d, std::string(l, 4), l);
    return with_line(d, "323 ", std::string("323 0 0 1 1\n") +
                                    "331 * * 100 150\n"
                                    "332 * * 0.5978 0.5164\n"
                                    "333 * * 2.029 1.980\n"
                                    "334 * * 0.01202 0.01418\n"
                                    "335 * * 0.02510 0.02880");
}

class SteamLevelFromDeck : public PropertyCheckTest {
protected:
    void intake(const std::string& deck) {
        store_property_lines(deck, status);
        FArray<double, PACKAGE_STREAMS> pressures;
        pressures.fill(1.01418e5);
        READ_PROPERTY_INPUT_SETS(c, context, c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET, pressures, status);
        FArray<double, PACKAGE_COMPONENTS> none_given{};
        SETUP_STREAM_DATA_SETS(c, context, 1, 0, none_given.flat(), status);
    }
};

TEST_F(SteamLevelFromDeck, LatentHeatAndPhaseEnthalpiesOfTheSteamTables) {
    route(true);
    intake(steam_deck());
    ASSERT_EQ(status.errors, 0);
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    ASSERT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1), 2);
    ASSERT_EQ(ix.CURVE_POINT_COUNT(1), 4);
    ASSERT_EQ(ix.CURVE_BUBBLE_INDEX(1), 2);
    ASSERT_EQ(ix.CURVE_DEW_INDEX(1), 3);

    BUILD_LEVEL_TABLE(c, 1, c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE, status);
    PREPARE_TABLE_LEVEL(c, 1, status);
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(status.warnings, 0);
    EXPECT_EQ(ix.CURVE_POINT_COUNT(1), 4);

    // The deck's kJ/kg carry 5 significant digits: 1e-5 relative.
    const double hfg = 2256.43e3;
    for (int64_t i : {2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lv.LEVEL_LATENT_HEAT(i, 1), hfg, 1e-5 * hfg);
        EXPECT_NEAR(lv.LEVEL_DXDH(i, 1) * hfg, 1.0, 1e-5);
        EXPECT_EQ(lv.LEVEL_DTDH(i, 1), 0.0);
        EXPECT_NEAR(lv.LEVEL_LIQUID_ENTHALPY(i, 1), 419.17e3, 1e-5 * 419.17e3);
        EXPECT_NEAR(lv.LEVEL_VAPOUR_ENTHALPY(i, 1), 2675.6e3, 1e-5 * 2675.6e3);
        EXPECT_NEAR(d.CURVE_TEMPERATURE(i, 1), 373.15, 1e-3);
    }
    EXPECT_NEAR(lv.LEVEL_DTDH(1, 1), 1.0 / 4197.0, 1e-5 / 4197.0);  // the 80 degC liquid's
    EXPECT_NEAR(lv.LEVEL_DTDH(4, 1), 1.0 / 1980.0, 1e-5 / 1980.0);  // the 150 degC steam's
    for (int64_t i = 1; i <= PACKAGE_CURVE_POINTS; ++i) {
        EXPECT_TRUE(std::isfinite(lv.LEVEL_DTDH(i, 1)) && std::isfinite(lv.LEVEL_DXDH(i, 1)) &&
                    std::isfinite(lv.LEVEL_LATENT_HEAT(i, 1)))
            << i;
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
