// The run's property set-up: the streams it describes to the package from the checked input,
// the phase checks of items 250.1 and 20.3, and the input check's counts carried over the
// package's reset of its status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/setup/run_property_setup.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr int64_t TUBE = 1, X = 2;

// The example's cooling water as stream 1 and again as stream 2.
std::string two_liquid_streams() {
    const std::string deck = read_example("forced_draught_water_cooler_si.wyi");
    std::string props, second;
    std::istringstream in(deck);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] == '3') props += l + "\n";
    std::istringstream again(props);
    for (std::string l; std::getline(again, l);) {
        if (l.rfind("301", 0) == 0) l = "301 S    2 X-SIDE FLUID";
        if (l.rfind("302", 0) == 0) l = "302 2 0 0 1";
        second += l + "\n";
    }
    return props + second;
}

// Saturated water and steam at 5 bar (151.83 degC; steam tables, Cengel & Boles A-5): liquid
// from 140 degC, hf 640.09 and hg 2748.1 kJ/kg, superheated steam at 200 degC 2855.8 kJ/kg.
std::string condensing_steam_at_5_bar() {
    std::string d = read_example("forced_draught_water_cooler_si.wyi");
    d = with_line(d, "302 ", "302 1 0 2 1");
    d = with_line(d, "303 ", "303 5 * 18.015 140 200");
    const char* lines[] = {"311 140 151.83", "312 926.1 915.3", "313 4.286 4.311", "314 0.197 0.181",
                           "315 0.683 0.682", "316 50.9 48.3", "321 140 151.83 151.83 200",
                           "322 589.16 640.09 2748.1 2855.8"};
    for (const char* l : lines) d = with_line(d, std::string(l, 4), l);
    return with_line(d, "323 ", "323 0 0 1 1\n"
                                "331 * * 151.83 200\n"
                                "332 * * 2.668 2.353\n"
                                "333 * * 2.560 2.144\n"
                                "334 * * 0.01452 0.01636\n"
                                "335 * * 0.03339 0.03587");
}

class RunPropertySetup : public PropertyCheckTest {
protected:
    CHECK_COUNTERS counters{};
    CHECKED_INPUT& k = c.CHECKED_INPUT;

    // A liquid cooler's checked input: dry air on the x-side, no flow distribution.
    void SetUp() override {
        PropertyCheckTest::SetUp();
        k.CHK_OPTION_CODES(4) = 1;
        k.CHK_OPTION_CODES(6) = 2;
        k.CHK_OPTION_CODES(19) = 5;
        k.CHK_STREAM_ENDS(1, 1, TUBE) = 5.0e5;
        k.CHK_STREAM_ENDS(1, 1, X) = 5.0e5;
        k.CHK_PROPERTY_RANGES(4, TUBE) = 343.15;
        k.CHK_PROPERTY_RANGES(5, TUBE) = 323.15;
        k.CHK_PROPERTY_RANGES(4, X) = 320.0;
        k.CHK_PROPERTY_RANGES(5, X) = 303.15;
    }
    void store_lines(const std::string& deck) {
        PACKAGE_STATUS ignored{};
        store_property_lines(deck, ignored);
    }
    int64_t occurrences() const {
        int64_t n = c.OCCURRENCE_COUNTS.overflow;
        for (int64_t i = 1; i <= MESSAGE_NUMBER_COUNT; ++i) n += c.OCCURRENCE_COUNTS.count(i);
        return n;
    }
    bool stored(int64_t number) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == number) return true;
        return false;
    }
};

// Dry air needs no package stream: one stream, the x-side's phase word 0, no 614; the counts
// the caller held before survive the package's reset of the status block.
TEST_F(RunPropertySetup, LiquidCoolerWithDryAir) {
    store_lines(read_example("forced_draught_water_cooler_si.wyi"));
    counters.errors = 3;
    counters.warnings = 4;
    SETUP_RUN_PROPERTIES(c, counters);
    EXPECT_EQ(counters.errors, 3);
    EXPECT_EQ(counters.warnings, 4);
    EXPECT_EQ(k.CHK_STREAM_CODES(6, TUBE), 1);  // liquid only
    EXPECT_EQ(k.CHK_STREAM_CODES(6, X), 0);     // no stream
    EXPECT_FALSE(stored(614));
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(2), 0);
}

// Phase separation in the headers asks for a two-phase tube side: a liquid one turns the option
// to 2 with warning 615, counted; a condensing one keeps it.
TEST_F(RunPropertySetup, PhaseSeparationNeedsATwoPhaseTubeSide) {
    store_lines(read_example("forced_draught_water_cooler_si.wyi"));
    k.CHK_OPTION_CODES(6) = 3;
    counters.warnings = 2;
    const int64_t before = occurrences();
    SETUP_RUN_PROPERTIES(c, counters);
    EXPECT_EQ(counters.errors, 0);
    EXPECT_EQ(counters.warnings, 3);
    EXPECT_EQ(k.CHK_OPTION_CODES(6), 2);
    EXPECT_EQ(occurrences(), before + 1);
}

TEST_F(RunPropertySetup, CondensingTubeSideKeepsPhaseSeparation) {
    store_lines(condensing_steam_at_5_bar());
    k.CHK_OPTION_CODES(6) = 3;
    k.CHK_PROPERTY_RANGES(4, TUBE) = 473.15;
    k.CHK_PROPERTY_RANGES(5, TUBE) = 413.15;
    SETUP_RUN_PROPERTIES(c, counters);
    EXPECT_EQ(counters.errors, 0);
    EXPECT_EQ(counters.warnings, 0);
    EXPECT_EQ(k.CHK_OPTION_CODES(6), 3);
    EXPECT_EQ(k.CHK_STREAM_CODES(6, TUBE), 3);  // two-phase
}

// Another fluid on the x-side that is liquid only: error 614, recorded at once.
TEST_F(RunPropertySetup, LiquidOnTheXSideIs614) {
    store_lines(two_liquid_streams());
    k.CHK_OPTION_CODES(4) = 3;
    SETUP_RUN_PROPERTIES(c, counters);
    EXPECT_EQ(counters.errors, 1);
    EXPECT_TRUE(stored(614));
    EXPECT_EQ(k.CHK_STREAM_CODES(6, X), 1);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(2), 2);
}

// The package's range spans both sides: tube side 400 to 320 K, x-side 300 to 340 K give
// 300 to 400 K, which a set the input does not reach keeps.
TEST_F(RunPropertySetup, RangeSpansBothSides) {
    store_lines(read_example("forced_draught_water_cooler_si.wyi"));
    k.CHK_PROPERTY_RANGES(4, TUBE) = 400.0;
    k.CHK_PROPERTY_RANGES(5, TUBE) = 320.0;
    k.CHK_PROPERTY_RANGES(4, X) = 340.0;
    k.CHK_PROPERTY_RANGES(5, X) = 300.0;
    SETUP_RUN_PROPERTIES(c, counters);
    EXPECT_EQ(counters.errors, 0);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(1, 40), 300.0);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(2, 40), 400.0);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
