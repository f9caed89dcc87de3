// The x-side property-source check: the user data of each tube type by its data-format code, the
// face velocity and bundle pressure drop by calculation mode, the humidity of humid air against
// its saturation limit, and the radiating gas fractions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/input/property_source_checks.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_u.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

constexpr Item format_of(int64_t t) { return {9, 250, 3, t}; }
constexpr Item user(int64_t record, int64_t field, int64_t t = 1) { return {9, record, field, t}; }
constexpr Item HUMIDITY_OPTION{3, 251, 3, 0}, HUMIDITY_RATIO{3, 280, 1, 0}, RELATIVE_HUMIDITY{3, 280, 2, 0};
constexpr Item RADIATING{3, 280, 4, 0}, CO2{3, 280, 6, 0}, H2O{3, 281, 6, 0};
constexpr Item FACE_VELOCITY{3, 269, 1, 0}, BUNDLE_DROP{3, 269, 2, 0};

struct Given {
    Item item;
    double value;
};

// The state that earlier section checks leave: a checking run on dry air with one tube type of
// G-fins, the x-side the cold stream at 20 degrees C and one atmosphere.
struct SourceRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    CHECK_COUNTERS counters;
    SourceRun() {
        k.CHK_OPTION_CODES(1) = 2;
        k.CHK_OPTION_CODES(4) = 1;
        k.CHK_STREAM_CODES(5, 2) = 2;
        k.CHK_TUBE_CODES(1) = 1;
        k.CHK_TUBE_TYPE_CODES(1, 1) = 2;
        k.CHK_STREAM_ENDS(1, 1, 2) = 101325.0;
        k.CHK_STREAM_ENDS(2, 1, 2) = 293.15;
    }
    void humid(int64_t option) {
        k.CHK_OPTION_CODES(4) = 2;
        test::put_item(c, HUMIDITY_OPTION, option);
    }
    void run(const std::vector<Given>& given = {}) {
        for (const Given& g : given) test::put_item(c, g.item, g.value);
        CHECK_PROPERTY_SOURCE_ITEMS(c, counters);
    }
    std::vector<Entry> entries() const { return test::check_entries(c); }
};

struct FormatCase {
    const char* name;
    std::vector<Given> given;
    std::vector<double> user;  // CHK_USER_CORRELATIONS(1-13, 1)
    std::vector<Entry> entries;
};


TEST(PropertySourceCheck, DataFormatCodeSelectsTheUserData) {
    const double A = 0.5, B = 30.0, C = 200.0, D = 1.0, E = 60.0, F = 800.0;  // two points
    const std::vector<Given> two_points = {{user(254, 1), A}, {user(254, 2), B}, {user(254, 3), C},
                                           {user(254, 4), D}, {user(254, 5), E}, {user(254, 6), F}};
    auto with = [](std::vector<Given> g, double code) {
        g.push_back({format_of(1), code});
        return g;
    };
    auto without = [](std::vector<Given> g, int64_t field) {
        std::erase_if(g, [&](const Given& x) { return x.item.field == field; });
        return g;
    };
    const std::vector<Given> curve = {{user(256, 1), 0.02}, {user(256, 2), -0.4}, {user(256, 3), 3.0},
                                      {user(256, 4), 1.8}};
    // Flow parameters of the two-point forms are Reynolds-like numbers.
    const std::vector<Given> reynolds = {{user(254, 1), 1000}, {user(254, 4), 5000}};
    const std::vector<Given> d_points = {{user(254, 1), 1000}, {user(254, 4), 5000}, {user(254, 2), 0.01},
                                         {user(254, 5), 0.008}, {user(254, 3), 0.05}};
    const std::vector<FormatCase> cases = {
        {"nothing given", {}, {M, M, M, M, M, M, M, M, M, M, M, M, M}, {}},
        {"1111, two points", with(two_points, 1111), {1111, A, B, C, D, E, F, M, M, M, M, M, M}, {}},
        {"1111 with one parameter missing", with(without(two_points, 3), 1111),
         {1111, A, B, M, D, E, F, M, M, M, M, M, M}, {{CHECK_REQUIRED_MISSING, 254, 3, 1}}},
        {"2221 without point 1's heat-transfer parameter: point 2 optional", with(reynolds, 2221),
         {2221, 1000, M, M, 5000, M, M, M, M, M, M, M, M}, {}},
        {"2221 with point 1: point 2 follows", with(d_points, 2221),
         {2221, 1000, 0.01, 0.05, 5000, 0.008, M, M, M, M, M, M, M}, {{CHECK_REQUIRED_MISSING, 254, 6, 1}}},
        {"3332, a curve", with(curve, 3332), {3332, M, M, M, M, M, M, 0.02, -0.4, 3.0, 1.8, M, M}, {}},
        {"1112 without its exponents", with(without(without(curve, 2), 4), 1112),
         {1112, M, M, M, M, M, M, 0.02, M, 3.0, M, M, M},
         {{CHECK_REQUIRED_MISSING, 256, 2, 1}, {CHECK_REQUIRED_MISSING, 256, 4, 1}}},
        {"5, scaling factors", with({{user(256, 5), 1.2}}, 5), {5, M, M, M, M, M, M, M, M, M, M, 1.0, 1.2}, {}},
        {"17 checks nothing further", with(two_points, 17), {17, M, M, M, M, M, M, M, M, M, M, M, M}, {}},
        {"a code beyond 3332 is refused", with(two_points, 4111), {M, M, M, M, M, M, M, M, M, M, M, M, M},
         {{CHECK_NOT_ALLOWED, 250, 3, 1}}},
        // Drop data in a form the calculation has no reading of (the case stopped without naming
        // why): refused, the data not checked.
        {"100: drop data without a points or curve digit", with(two_points, 100),
         {M, M, M, M, M, M, M, M, M, M, M, M, M}, {{CHECK_DATA_FORMAT_REFUSED, 250, 3, 1}}},
        {"999: drop form, flow and last digit beyond the forms", with(two_points, 999),
         {M, M, M, M, M, M, M, M, M, M, M, M, M}, {{CHECK_DATA_FORMAT_REFUSED, 250, 3, 1}}},
        {"1411: no drop form 4", with(two_points, 1411), {M, M, M, M, M, M, M, M, M, M, M, M, M},
         {{CHECK_DATA_FORMAT_REFUSED, 250, 3, 1}}},
        {"1191: no flow parameter 9", with(two_points, 1191), {M, M, M, M, M, M, M, M, M, M, M, M, M},
         {{CHECK_DATA_FORMAT_REFUSED, 250, 3, 1}}},
        // Codes that rate with their user data read in part: kept, named, the data not checked.
        {"1000: heat-transfer data without a drop", with(two_points, 1000),
         {1000, M, M, M, M, M, M, M, M, M, M, M, M}, {{CHECK_DATA_FORMAT_IN_PART, 250, 3, 1}}},
        {"2013: heat-transfer data, last digit 3", with(two_points, 2013),
         {2013, M, M, M, M, M, M, M, M, M, M, M, M}, {{CHECK_DATA_FORMAT_IN_PART, 250, 3, 1}}},
        {"1101: flow parameter 0", with(two_points, 1101), {1101, M, M, M, M, M, M, M, M, M, M, M, M},
         {{CHECK_DATA_FORMAT_IN_PART, 250, 3, 1}}},
        {"2321, a whole form outside the checked sets", with(two_points, 2321),
         {2321, M, M, M, M, M, M, M, M, M, M, M, M}, {{CHECK_DATA_FORMAT_IN_PART, 250, 3, 1}}},
    };
    for (const FormatCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        SourceRun run;
        run.run(fc.given);
        for (int64_t e = 1; e <= 13; ++e)
            EXPECT_EQ(run.k.CHK_USER_CORRELATIONS(e, 1), fc.user[e - 1]) << "CHK_USER_CORRELATIONS(" << e << ", 1)";
        EXPECT_EQ(run.entries(), fc.entries);
    }
}

TEST(PropertySourceCheck, EveryTubeTypeHasItsOwnFormat) {
    SourceRun run;
    run.k.CHK_TUBE_CODES(1) = 3;
    run.run({{format_of(1), 5}, {format_of(3), 1111}, {user(254, 1, 3), 0.5}});
    EXPECT_EQ(run.k.CHK_USER_CORRELATIONS(12, 1), 1.0);
    EXPECT_EQ(run.k.CHK_USER_CORRELATIONS(1, 2), M);
    EXPECT_EQ(run.k.CHK_USER_CORRELATIONS(2, 3), 0.5);
    EXPECT_EQ(run.entries().size(), 5u);  // the five missing items of tube type 3
    for (const Entry& e : run.entries()) EXPECT_EQ(e.case_index, 3);
}

TEST(PropertySourceCheck, FaceVelocityAndBundleDropByMode) {
    struct ModeCase {
        int64_t q, t;
        int64_t velocity_status, drop_status;
        std::vector<Entry> entries;
    };
    const std::vector<ModeCase> cases = {
        {1, 0, 0, 0, {}},                                             // design search: neither
        {2, 0, 2, 0, {}},                                             // checking: optional default
        {3, 8, 9, 0, {{CHECK_REQUIRED_MISSING, 269, 1, 0}}},          // simulation for the face velocity
        {3, 9, 2, 9, {{CHECK_REQUIRED_MISSING, 269, 2, 0}}},          // simulation for the bundle drop
    };
    for (const ModeCase& mc : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << mc.q << ", option " << mc.t);
        SourceRun run;
        run.k.CHK_OPTION_CODES(1) = mc.q;
        run.k.CHK_OPTION_CODES(2) = mc.t;
        run.run();
        EXPECT_EQ(test::item_status(run.c, FACE_VELOCITY), mc.velocity_status);
        EXPECT_EQ(test::item_status(run.c, BUNDLE_DROP), mc.drop_status);
        EXPECT_EQ(run.k.CHK_XSIDE(9), M);
        EXPECT_EQ(run.entries(), mc.entries);
    }
    SourceRun given;
    given.k.CHK_OPTION_CODES(1) = 3;
    given.k.CHK_OPTION_CODES(2) = 8;
    given.run({{FACE_VELOCITY, 3.5}});
    EXPECT_EQ(given.k.CHK_XSIDE(9), 3.5);
}

// Air at 20 degrees C and 101325 Pa. IAPWS-IF97 gives the saturation pressure of water as
// 2339.2 Pa; the property fit lies 0.45 % above, at 2349.8 Pa. Saturation humidity ratio
// 0.622 x 2349.8 / (101325 - 2349.8) = 0.014767; at 50 % relative humidity
// 0.622 x 1174.9 / (101325 - 1174.9) = 0.007297.
TEST(PropertySourceCheck, HumidAirAgainstItsSaturation) {
    SourceRun run;
    run.humid(2);
    run.run({{RELATIVE_HUMIDITY, 50.0}});
    const CHECKED_INPUT& k = run.k;
    EXPECT_NEAR(k.CHK_XSIDE(13), 2339.2, 0.005 * 2339.2);
    EXPECT_NEAR(k.CHK_XSIDE(13), 2349.8, 0.05);
    EXPECT_NEAR(k.CHK_XSIDE(14), 0.014767, 5.0e-7);
    EXPECT_NEAR(k.CHK_XSIDE(10), 0.007297, 5.0e-7);
    EXPECT_EQ(k.CHK_XSIDE(11), 50.0);
    EXPECT_EQ(k.CHK_OPTION_CODES(14), 2);
    EXPECT_EQ(k.CHK_OPTION_CODES(23), 2);
    // The ratio comes from the relative humidity: its own item is not checked.
    EXPECT_EQ(test::item_status(run.c, HUMIDITY_RATIO), 0);
    EXPECT_TRUE(run.entries().empty());

    // A ratio above saturation is refused; a hot x-side may carry up to 0.8 (0.1 normally).
    struct RatioCase {
        const char* name;
        int64_t hot_code;
        double ratio;
        std::vector<Entry> entries;
    };
    const std::vector<RatioCase> ratio_cases = {
        {"below saturation", 2, 0.01, {}},
        {"above saturation", 2, 0.02, {{CHECK_OUTSIDE_ABSOLUTE, 280, 1, 0}}},
        {"hot x-side", 1, 0.05, {}},
        {"hot x-side, beyond the normal range", 1, 0.3, {{CHECK_OUTSIDE_NORMAL, 280, 1, 0}}},
    };
    for (const RatioCase& rc : ratio_cases) {
        SCOPED_TRACE(rc.name);
        SourceRun r;
        r.humid(1);
        r.k.CHK_STREAM_CODES(5, 2) = rc.hot_code;
        r.run({{HUMIDITY_RATIO, rc.ratio}});
        EXPECT_EQ(r.entries(), rc.entries);
        EXPECT_EQ(r.k.CHK_XSIDE(10), rc.entries.empty() || rc.entries[0].code == CHECK_OUTSIDE_NORMAL ? rc.ratio : M);
    }
}

// At 120 degrees C the saturation pressure (about 198 kPa) is above the inlet pressure: the air
// cannot saturate. Its saturation humidity ratio stands at the input's limit of 0.8, never at
// the negative or infinite value of the formula, and a relative humidity of 100 % leaves the
// ratio to be given, within 0 to 0.8.
TEST(PropertySourceCheck, InletAboveTheBoilingPoint) {
    struct BoilingCase {
        const char* name;
        std::vector<Given> given;
        double ratio;
        std::vector<Entry> entries;
    };
    const std::vector<BoilingCase> cases = {
        {"ratio given", {{RELATIVE_HUMIDITY, 100.0}, {HUMIDITY_RATIO, 0.5}}, 0.5, {}},
        {"ratio missing", {{RELATIVE_HUMIDITY, 100.0}}, M, {{CHECK_REQUIRED_MISSING, 280, 1, 0}}},
        {"ratio above 0.8", {{RELATIVE_HUMIDITY, 100.0}, {HUMIDITY_RATIO, 0.9}}, M,
         {{CHECK_OUTSIDE_ABSOLUTE, 280, 1, 0}}},
    };
    for (const BoilingCase& bc : cases) {
        SCOPED_TRACE(bc.name);
        SourceRun run;
        run.humid(2);
        run.k.CHK_STREAM_ENDS(2, 1, 2) = 393.15;
        run.run(bc.given);
        EXPECT_GT(run.k.CHK_XSIDE(13), 101325.0);
        EXPECT_EQ(run.k.CHK_XSIDE(14), HUMIDITY_RATIO_LIMIT);
        EXPECT_EQ(run.k.CHK_XSIDE(10), bc.ratio);
        EXPECT_EQ(run.entries(), bc.entries);
    }

    // At the boiling point itself the formula divides by zero.
    SourceRun at_boiling;
    at_boiling.humid(1);
    const double tx = 372.15;
    double psat = 0.0, t_celsius = tx - 273.15;
    WATER_STEAM_PROPERTY(psat, t_celsius, 8);
    at_boiling.k.CHK_STREAM_ENDS(2, 1, 2) = tx;
    at_boiling.k.CHK_STREAM_ENDS(1, 1, 2) = psat;
    at_boiling.run({{HUMIDITY_RATIO, 0.5}});
    EXPECT_TRUE(std::isfinite(at_boiling.k.CHK_XSIDE(14)));
    EXPECT_EQ(at_boiling.k.CHK_XSIDE(14), HUMIDITY_RATIO_LIMIT);
    EXPECT_EQ(at_boiling.k.CHK_XSIDE(10), 0.5);
}

TEST(PropertySourceCheck, HumidityOnlyForHumidAir) {
    SourceRun run;
    run.k.CHK_OPTION_CODES(14) = 7;
    run.run({{HUMIDITY_OPTION, 2}, {RELATIVE_HUMIDITY, 50.0}});
    EXPECT_EQ(run.k.CHK_OPTION_CODES(14), 1);
    EXPECT_EQ(run.k.CHK_OPTION_CODES(23), 0);
    for (int64_t e : {10, 11, 13, 14}) EXPECT_EQ(run.k.CHK_XSIDE(e), M) << "CHK_XSIDE(" << e << ")";
    EXPECT_EQ(test::item_status(run.c, HUMIDITY_OPTION), 0);
}

TEST(PropertySourceCheck, RadiatingGasFractions) {
    struct RadiationCase {
        const char* name;
        int64_t option, fin_type;
        std::vector<Given> given;
        int64_t flag;
        double radiating, co2, h2o;
        int64_t co2_status;
    };
    const std::vector<RadiationCase> cases = {
        {"finned tubes, nothing given", 1, 2, {}, 1, 0.22, 0.12, 0.1, 2},
        {"a radiating fraction of 0.3: all CO2", 1, 2, {{RADIATING, 0.3}}, 1, 0.3, 0.3, 1.0e-5, 202},
        {"fractions given", 1, 2, {{CO2, 0.08}, {H2O, 0.15}}, 1, 0.22, 0.08, 0.15, 4},
        {"plain tubes only", 1, 8, {{RADIATING, 0.3}}, 0, M, M, M, 0},
        {"tube in plate", 1, 7, {}, 0, M, M, M, 0},
        {"no radiation asked for", 0, 2, {{RADIATING, 0.3}}, 0, M, M, M, 0},
    };
    for (const RadiationCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        SourceRun run;
        run.c.UARINL.RADIATING_GAS_FLAG = 1;  // from an earlier run
        run.k.CHK_OPTION_CODES(7) = rc.option;
        run.k.CHK_TUBE_TYPE_CODES(1, 1) = rc.fin_type;
        run.run(rc.given);
        EXPECT_EQ(run.c.UARINL.RADIATING_GAS_FLAG, rc.flag);
        EXPECT_EQ(run.k.CHK_XSIDE(12), rc.radiating);
        EXPECT_EQ(run.k.CHK_XSIDE(15), rc.co2);
        EXPECT_EQ(run.k.CHK_XSIDE(16), rc.h2o);
        EXPECT_EQ(test::item_status(run.c, CO2), rc.co2_status);
        // The radiating fraction is read silently: nothing goes back.
        EXPECT_EQ(test::item_status(run.c, RADIATING), 0);
        EXPECT_TRUE(run.entries().empty());
    }
    // Any finned tube type among several will do.
    SourceRun mixed;
    mixed.k.CHK_OPTION_CODES(7) = 1;
    mixed.k.CHK_TUBE_CODES(1) = 2;
    mixed.k.CHK_TUBE_TYPE_CODES(1, 1) = 8;
    mixed.k.CHK_TUBE_TYPE_CODES(1, 2) = 1;
    mixed.run();
    EXPECT_EQ(mixed.c.UARINL.RADIATING_GAS_FLAG, 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
