// The design limit check: design pressure and temperature rounded up in metric or US customary
// steps, which rows each calculation type runs, the search bounds derived from one another, the
// fixed geometry standing behind them with design with fixed sizes, and equipment without fans.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/input/design_limit_checks.h"
#include "core/run/message_blocks.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

// Conversions of the US customary units (NIST SP 811): 1 psi = 6894.757 Pa, 1 ft = 0.3048 m.
constexpr double PSI = 6894.757293;
constexpr double FOOT = 0.3048;
double kelvin_from_fahrenheit(double f) { return (f - 32.0) / 1.8 + 273.15; }

constexpr Item opt(int64_t record, int64_t field) { return {1, record, field, 0}; }
constexpr Item geo(int64_t record, int64_t field) { return {2, record, field, 0}; }
constexpr Item proc(int64_t record, int64_t field) { return {3, record, field, 0}; }
constexpr Item structure(int64_t record, int64_t field) { return {4, record, field, 0}; }

constexpr Item DESIGN_PRESSURE = geo(172, 5), DESIGN_TEMPERATURE = geo(172, 6), FIXED_SIZES_SWITCH = opt(30, 4);
constexpr Item LONGEST = geo(170, 1), SHORTEST = geo(170, 2), LENGTH_STEP = geo(170, 5);
constexpr Item WIDEST_BUNDLE = geo(171, 1), NARROWEST_BUNDLE = geo(171, 2), WIDEST_BAY = geo(171, 3);
constexpr Item NARROWEST_BAY = geo(171, 4);
constexpr Item TUBE_LENGTH = geo(109, 3), PASSES = geo(105, 1), ROWS = geo(105, 2), BAYS = geo(102, 1);
constexpr Item BAY_WIDTH = structure(643, 2);

struct Given {
    Item item;
    double value;
};

// What earlier section checks leave: a design search on dry air, metric, forced draught, an
// in-line bundle on a 63.5 mm pitch with 75 mm side clearances, the tube side entering at
// 10 bar and 400 K, the x-side at 300 K.
struct DesignRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    CHECK_COUNTERS counters;
    DesignRun() {
        k.CHK_OPTION_CODES(1) = 1;
        k.CHK_OPTION_CODES(4) = 1;
        k.CHK_UNIT_CODES(1) = 1;
        k.CHK_STANDARD_CODES(1) = 1;
        k.CHK_BUNDLE_CODES(4) = 1;
        k.CHK_BUNDLE(4) = 0.0635;
        k.CHK_STRUCTURE(18) = 0.075;
        k.CHK_STREAM_ENDS(1, 1, 1) = 1.0e6;
        k.CHK_STREAM_ENDS(2, 1, 1) = 400.0;
        k.CHK_STREAM_ENDS(2, 1, 2) = 300.0;
    }
    void run(const std::vector<Given>& given = {}) {
        for (const Given& g : given) test::put_item(c, g.item, g.value);
        CHECK_DESIGN_LIMITS(c, counters);
    }
    double L(int64_t e) const { return k.CHK_LIMITS(e); }
    double D(int64_t e) const { return k.CHK_SEARCH(e); }
    int64_t N(int64_t e) const { return k.CHK_STANDARD_CODES(e); }
    std::vector<Entry> entries() const { return test::check_entries(c); }
};


TEST(DesignLimitCheck, DesignPressureAndTemperatureRoundUp) {
    struct DesignCase {
        const char* name;
        double p, t;
        int64_t standard;
        double pressure, temperature;
        int64_t status;  // of both items
    };
    const std::vector<DesignCase> cases = {
        {"1.25 x 10 bar is 12.5 bar: 13 bar, 250 degrees C", 1.0e6, 400.0, 1, 1.3e6, 523.15, 2},
        {"1.25 x 8 bar is exactly 10 bar", 8.0e5, 400.0, 1, 1.0e6, 523.15, 2},
        {"less than 0.01 bar above a whole bar is not rounded up", 1.2004e6, 400.0, 1, 1.5e6, 523.15, 2},
        {"181.3 psi: 200 psi, 440.3 F: 450 F", 1.0e6, 400.0, 2, 200.0 * PSI, kelvin_from_fahrenheit(450.0), 2},
        {"no inlet state: nothing to derive from", M, M, 1, M, M, 1},
    };
    for (const DesignCase& dc : cases) {
        SCOPED_TRACE(dc.name);
        DesignRun run;
        run.k.CHK_STANDARD_CODES(1) = dc.standard;
        run.k.CHK_STREAM_ENDS(1, 1, 1) = dc.p;
        run.k.CHK_STREAM_ENDS(2, 1, 1) = dc.t;
        run.run();
        if (dc.pressure == M) {
            EXPECT_EQ(run.L(2), M);
            EXPECT_EQ(run.L(3), M);
        } else {
            EXPECT_NEAR(run.L(2), dc.pressure, 1.0e-7 * dc.pressure);
            EXPECT_NEAR(run.L(3), dc.temperature, 1.0e-9 * dc.temperature);
        }
        EXPECT_EQ(test::item_status(run.c, DESIGN_PRESSURE), dc.status);
        EXPECT_EQ(test::item_status(run.c, DESIGN_TEMPERATURE), dc.status);
    }
    DesignRun given;
    given.run({{DESIGN_PRESSURE, 2.0e6}});
    EXPECT_EQ(given.L(2), 2.0e6);
}

TEST(DesignLimitCheck, CalculationTypeDecidesWhichRowsRun) {
    struct ModeCase {
        int64_t q;
        double approach, longest, lowest_outlet;
        int64_t most_passes, criterion;
    };
    const std::vector<ModeCase> cases = {
        {1, 1.11, 10.0, M, 16, 0},   // design search
        {2, 1.11, M, M, 0, 0},       // checking
        {3, M, M, M, 0, 0},          // simulation: no approach limit
        {4, 1.11, 10.0, 310.0, 16, 1},  // series of design searches
    };
    for (const ModeCase& mc : cases) {
        SCOPED_TRACE(::testing::Message() << "calculation type " << mc.q);
        DesignRun run;
        run.k.CHK_OPTION_CODES(1) = mc.q;
        run.run();
        EXPECT_EQ(run.N(3), 1);
        EXPECT_EQ(run.L(17), 28800000.0);
        EXPECT_EQ(run.L(5), 273.15);
        EXPECT_EQ(run.D(9), 1.828);  // the support spacing default stands in every mode
        EXPECT_EQ(run.L(9), mc.approach);
        EXPECT_EQ(run.D(1), mc.longest);
        EXPECT_EQ(run.N(6), mc.most_passes);
        EXPECT_EQ(run.N(5), mc.criterion);
        EXPECT_NEAR(run.L(14), mc.lowest_outlet, 1.0e-9);
        EXPECT_TRUE(run.entries().empty());
    }
}

// With the tube side entering at 400 K and the x-side at 300 K, the series runs by default over
// 10 x-side outlet temperatures from 310 K to 380 K (10 % and 80 % of the way).
TEST(DesignLimitCheck, SeriesOfDesignSearches) {
    DesignRun run;
    run.k.CHK_OPTION_CODES(1) = 4;
    run.run();
    EXPECT_NEAR(run.L(14), 310.0, 1.0e-9);
    EXPECT_NEAR(run.L(15), 380.0, 1.0e-9);
    EXPECT_EQ(run.N(16), 10);
    EXPECT_EQ(run.N(5), 1);
}

TEST(DesignLimitCheck, TubeLengthRangeAndStep) {
    struct LengthCase {
        const char* name;
        int64_t standard;
        std::vector<Given> given;
        double longest, shortest, step;
        std::vector<Entry> entries;
    };
    const std::vector<LengthCase> cases = {
        {"nothing given", 1, {}, 10.0, 2.0, 0.5, {}},
        {"US customary round sizes: 30 ft, 6 ft, 2 ft", 2, {}, 30 * FOOT, 6 * FOOT, 2 * FOOT, {}},
        {"3 m: the shortest stays 2 m", 1, {{LONGEST, 3.0}}, 3.0, 2.0, 0.5, {}},
        // 1.5 m is itself below the usual 2 m.
        {"1.5 m: the shortest 0.3 m", 1, {{LONGEST, 1.5}}, 1.5, 0.3, 0.5, {{CHECK_OUTSIDE_NORMAL, 170, 1, 0}}},
        {"1.5 m: a step of 1.1 m is beyond the normal 1 m", 1, {{LONGEST, 1.5}, {LENGTH_STEP, 1.1}}, 1.5, 0.3, 1.1,
         {{CHECK_OUTSIDE_NORMAL, 170, 1, 0}, {CHECK_OUTSIDE_NORMAL, 170, 5, 0}}},
        {"1.5 m: a step of 1.3 m is beyond the span of 1.2 m", 1, {{LONGEST, 1.5}, {LENGTH_STEP, 1.3}}, 1.5, 0.3,
         0.5, {{CHECK_OUTSIDE_NORMAL, 170, 1, 0}, {CHECK_OUTSIDE_ABSOLUTE, 170, 5, 0}}},
        {"equal lengths: the step is not checked", 1, {{LONGEST, 4.0}, {SHORTEST, 4.0}, {LENGTH_STEP, 0.5}}, 4.0,
         4.0, 0.001, {}},
        {"a refused longest length leaves 10 m", 1, {{LONGEST, 60.0}, {SHORTEST, 12.0}}, 10.0, 2.0, 0.5,
         {{CHECK_OUTSIDE_ABSOLUTE, 170, 1, 0}, {CHECK_OUTSIDE_ABSOLUTE, 170, 2, 0}}},
    };
    for (const LengthCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        DesignRun run;
        run.k.CHK_STANDARD_CODES(1) = lc.standard;
        run.run(lc.given);
        EXPECT_NEAR(run.D(1), lc.longest, 1.0e-12);
        EXPECT_NEAR(run.D(2), lc.shortest, 1.0e-12);
        EXPECT_NEAR(run.D(3), lc.step, 1.0e-12);
        EXPECT_EQ(run.entries(), lc.entries);
    }
    DesignRun equal;
    equal.run({{LONGEST, 4.0}, {SHORTEST, 4.0}, {LENGTH_STEP, 0.5}});
    EXPECT_EQ(test::item_status(equal.c, LENGTH_STEP), 0);
}

TEST(DesignLimitCheck, BundleWidthsInsideBayWidths) {
    struct WidthCase {
        const char* name;
        std::vector<Given> given;
        int64_t bundle_type;
        double widest_bundle, narrowest_bundle, widest_bay, narrowest_bay;
        std::vector<Entry> entries;
    };
    const std::vector<WidthCase> cases = {
        {"nothing given", {}, 1, 3.0, 1.0, 6.0, 1.0, {}},
        {"a 4 m bay: 3 m fits beside 2 x 75 mm", {{WIDEST_BAY, 4.0}}, 1, 3.0, 1.0, 4.0, 1.0, {}},
        {"a 3 m bay: the bundle 2.85 m", {{WIDEST_BAY, 3.0}}, 1, 2.85, 1.0, 3.0, 1.0, {}},
        {"a 4 m bay: a 4.5 m bundle is refused", {{WIDEST_BAY, 4.0}, {WIDEST_BUNDLE, 4.5}}, 1, 3.0, 1.0, 4.0, 1.0,
         {{CHECK_OUTSIDE_ABSOLUTE, 171, 1, 0}}},
        {"a 4 m bay: a 0.5 m bundle is unusual", {{WIDEST_BAY, 4.0}, {WIDEST_BUNDLE, 0.5}}, 1, 0.5, 0.1, 4.0, 1.0,
         {{CHECK_OUTSIDE_NORMAL, 171, 1, 0}}},
        {"a 6 m bundle needs a 6.15 m bay", {{WIDEST_BUNDLE, 6.0}}, 1, 6.0, 1.0, 6.15, 1.0, {}},
        {"a 2 m narrowest bundle needs a 2 m bay", {{NARROWEST_BUNDLE, 2.0}}, 1, 3.0, 2.0, 6.0, 2.0, {}},
        {"the narrowest bundle must fit the narrowest bay", {{NARROWEST_BUNDLE, 2.0}, {NARROWEST_BAY, 1.5}}, 1,
         3.0, 1.0, 6.0, 1.5, {{CHECK_OUTSIDE_ABSOLUTE, 171, 2, 0}}},
        {"staggered: half a pitch less", {}, 2, 3.0 - 0.03175, 1.0 - 0.03175, 6.0, 1.0, {}},
    };
    for (const WidthCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        DesignRun run;
        run.k.CHK_BUNDLE_CODES(4) = wc.bundle_type;
        run.run(wc.given);
        EXPECT_NEAR(run.D(4), wc.widest_bundle, 1.0e-12);
        EXPECT_NEAR(run.D(5), wc.narrowest_bundle, 1.0e-12);
        EXPECT_NEAR(run.D(6), wc.widest_bay, 1.0e-12);
        EXPECT_NEAR(run.D(7), wc.narrowest_bay, 1.0e-12);
        EXPECT_EQ(run.entries(), wc.entries);
    }
}

// A 4 m bay with 75 mm clearances: the widest bundle defaults to 3 m, within 1 to 4 m normally
// and 0.01 to 4 m at most; the entry of a refused width carries those limits.
TEST(DesignLimitCheck, BayWidthBoundsTheBundleWidth) {
    DesignRun run;
    run.run({{WIDEST_BAY, 4.0}, {WIDEST_BUNDLE, 4.1}});
    const CheckMessageList& l = run.c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.values(2, 1), 0.01);
    EXPECT_EQ(l.values(3, 1), 4.0);
    DesignRun warned;
    warned.run({{WIDEST_BAY, 4.0}, {WIDEST_BUNDLE, 0.9}});
    const CheckMessageList& w = warned.c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(w.count, 1);
    EXPECT_EQ(w.values(2, 1), 1.0);
    EXPECT_EQ(w.values(3, 1), 4.0);
}

TEST(DesignLimitCheck, EquipmentWithoutFans) {
    DesignRun run;
    run.k.CHK_UNIT_CODES(1) = 2;
    run.run({{WIDEST_BUNDLE, 2.5}, {opt(30, 1), 1.0}, {geo(172, 1), 50000.0}, {geo(172, 2), 3}});
    EXPECT_NEAR(run.D(6), 2.5 + 0.15, 1.0e-12);
    EXPECT_NEAR(run.D(7), 1.0 + 0.15, 1.0e-12);
    EXPECT_EQ(run.N(18), 1);
    for (int64_t e : {10, 11, 12}) EXPECT_EQ(run.N(e), 1) << "CHK_STANDARD_CODES(" << e << ")";
    EXPECT_EQ(run.L(1), M);
    EXPECT_EQ(run.L(17), 28800000.0);
    EXPECT_EQ(run.L(18), 0.06);
    for (Item unchecked : {opt(30, 1), opt(30, 2), geo(172, 1), geo(172, 2), geo(172, 3), geo(172, 4),
                           WIDEST_BAY, NARROWEST_BAY, structure(630, 1)})
        EXPECT_EQ(test::item_status(run.c, unchecked), 0) << unchecked.record << "." << unchecked.field;
    EXPECT_TRUE(run.entries().empty());
}

TEST(DesignLimitCheck, FixedSizesStandBehindTheBounds) {
    struct FixedCase {
        const char* name;
        int64_t switch_code;
        std::vector<Given> given;
        double longest, shortest, widest_bay, narrowest_bay;
        int64_t most_passes, least_passes, most_rows, least_rows, bays, fans;
        int64_t tube_length_status;  // the alternate check writes its own status back
        std::vector<Entry> entries;
    };
    const std::vector<FixedCase> cases = {
        {"a 6 m unit: both length bounds 6 m", 1, {{TUBE_LENGTH, 6.0}}, 6.0, 6.0, 6.0, 1.0, 16, 1, 8, 3, 1, 1, 4,
         {}},
        {"a 25 m tube: a warning, then an error against the 10 m maximum", 1, {{TUBE_LENGTH, 25.0}}, 10.0, 2.0,
         6.0, 1.0, 16, 1, 8, 3, 1, 1, 6,
         {{CHECK_OUTSIDE_NORMAL, 109, 3, 0}, {CHECK_OUTSIDE_ABSOLUTE, 109, 3, 0}}},
        {"the bound given wins", 1, {{TUBE_LENGTH, 6.0}, {LONGEST, 8.0}}, 8.0, 6.0, 6.0, 1.0, 16, 1, 8, 3, 1, 1, 4,
         {}},
        {"passes, rows, bay width and bays of the unit", 1, {{PASSES, 4}, {ROWS, 6}, {BAY_WIDTH, 5.0}, {BAYS, 3}},
         10.0, 2.0, 5.0, 5.0, 4, 4, 6, 6, 3, 3, 1, {}},
        {"without fixed sizes the unit is not looked at", 2, {{TUBE_LENGTH, 6.0}, {PASSES, 4}}, 10.0, 2.0, 6.0,
         1.0, 16, 1, 8, 3, 1, 1, 0, {}},
    };
    for (const FixedCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        DesignRun run;
        test::put_item(run.c, FIXED_SIZES_SWITCH, fc.switch_code);
        run.run(fc.given);
        EXPECT_EQ(run.N(19), fc.switch_code);
        EXPECT_EQ(run.D(1), fc.longest);
        EXPECT_EQ(run.D(2), fc.shortest);
        EXPECT_EQ(run.D(6), fc.widest_bay);
        EXPECT_EQ(run.D(7), fc.narrowest_bay);
        EXPECT_EQ(run.N(6), fc.most_passes);
        EXPECT_EQ(run.N(7), fc.least_passes);
        EXPECT_EQ(run.N(8), fc.most_rows);
        EXPECT_EQ(run.N(9), fc.least_rows);
        EXPECT_EQ(run.N(11), fc.bays);
        // The fans per bay look at the bays of the unit too.
        EXPECT_EQ(run.N(12), fc.fans);
        EXPECT_EQ(run.entries(), fc.entries);
        EXPECT_EQ(test::item_status(run.c, TUBE_LENGTH), fc.tube_length_status);
    }
}

TEST(DesignLimitCheck, SearchLimitsOfTheProcess) {
    struct ProcessCase {
        const char* name;
        double p;
        int64_t orientation, x_application;
        std::vector<Given> given;
        int64_t most_passes;
        double most_flux, least_flux, fastest_face;
        std::vector<Entry> entries;
    };
    const std::vector<ProcessCase> cases = {
        {"10 bar, dry air", 1.0e6, 0, 1, {}, 16, 10000.0, 1000.0, 6.0, {}},
        {"0.5 bar: a light vapour may flow faster", 50000.0, 0, 1, {}, 16, 20000.0, 1000.0, 6.0, {}},
        {"a given lowest velocity: no lowest momentum flux", 1.0e6, 0, 1, {{proc(270, 4), 0.5}}, 16, 10000.0, M,
         6.0, {}},
        {"flow orientation 3: one pass", 1.0e6, 3, 1, {{geo(170, 3), 2}}, 2, 10000.0, 1000.0, 6.0,
         {{CHECK_OUTSIDE_NORMAL, 170, 3, 0}}},
        {"humid air: no face velocity limit unless given", 1.0e6, 0, 2, {}, 16, 10000.0, 1000.0, M, {}},
    };
    for (const ProcessCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        DesignRun run;
        run.k.CHK_STREAM_ENDS(1, 1, 1) = pc.p;
        run.k.CHK_UNIT_CODES(9) = pc.orientation;
        run.k.CHK_OPTION_CODES(4) = pc.x_application;
        run.run(pc.given);
        EXPECT_EQ(run.N(6), pc.most_passes);
        EXPECT_EQ(run.L(12), pc.most_flux);
        EXPECT_EQ(run.L(13), pc.least_flux);
        EXPECT_EQ(run.L(8), pc.fastest_face);
        EXPECT_EQ(run.entries(), pc.entries);
    }
}

TEST(DesignLimitCheck, StandardsAndExcessSurface) {
    DesignRun run;
    run.run({{proc(210, 3), 5}, {geo(170, 6), 10.0}, {proc(210, 6), 9}});
    EXPECT_EQ(run.N(13), 1);  // material standard 5 is calculated as standard 1
    EXPECT_EQ(test::item_value(run.c, proc(210, 3)), 5.0);
    EXPECT_EQ(run.N(14), 9);
    EXPECT_DOUBLE_EQ(run.L(19), 0.1);
    EXPECT_EQ(run.N(4), 500);
    EXPECT_EQ(run.N(17), 1);
    EXPECT_EQ(run.D(8), 0.02);
    EXPECT_EQ(run.L(16), 15.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
