// The option default check: the iteration and step options, the tube-side flow distribution,
// the condensation model's translation, the x-side method of finned tubes from the tube types,
// and the x-side inlet distribution with its shift to the x-side inlet temperature. What the
// earlier section checks settle is set directly in CHECKED_INPUT, as they would leave it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/input/option_default_checks.h"
#include "core/run/message_blocks.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

constexpr Item opt(int64_t record, int64_t field) { return {1, record, field, 0}; }
constexpr Item geo(int64_t record, int64_t field) { return {2, record, field, 0}; }
constexpr Item dist(int64_t record, int64_t field, int64_t element) { return {11, record, field, element}; }

constexpr Item MAIN_ITERATIONS = opt(21, 1), MAIN_ACCURACY = opt(21, 3), CALC_ACCURACY = opt(21, 4);
constexpr Item STEPS = opt(20, 2), TUBE_FLOW_DIST = opt(20, 3), RADIATION = opt(20, 4), CONDENSATION = opt(15, 1);
constexpr Item AIR_FRACTION{4, 642, 5, 0}, LOWFIN_METHOD = geo(107, 6), XSIDE_METHOD = geo(110, 6);
constexpr Item ALONG = dist(602, 1, 0), ACROSS = dist(602, 2, 0);
constexpr Item flow_code(int64_t e) { return dist(603, 1, e); }
constexpr Item share(int64_t e) { return dist(603, 2, e); }
constexpr Item temp_code(int64_t e) { return dist(604, 1, e); }
constexpr Item temperature(int64_t e) { return dist(604, 2, e); }

bool same(double a, double b) {
    if (a == M || b == M) return a == b;
    return std::fabs(a - b) <= 1.0e-9 * std::fabs(b) + 1.0e-12;
}

struct Given {
    Item item;
    double value;
};

// A tube type as the tube and fin check leaves it.
struct TubeType {
    int64_t fin;
    double Do, density, thickness;  // m, fins per m, m
};
// One-inch G-finned tubes, 394 fins per m (10 per inch), 0.4 mm fins.
constexpr TubeType ONE_INCH{2, 0.0254, 394, 4.0e-4};

// What the earlier section checks settle: a checking run of a four-row bundle of round tubes,
// tube side hot, no U-bends, one circuit, no A-frame, one service per bay.
struct Settled {
    int64_t mode = 8;
    std::vector<TubeType> tube_types{ONE_INCH};
    int64_t shape = 1, rows = 4, u_bend = 1, circuits = 1, frame = 0, services = 2, tube_role = 1;
    double t_x_in = 303.0;  // K
};

struct DefaultsRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECK_COUNTERS counters;
    DefaultsRun(const Settled& s, const std::vector<Given>& given) {
        CHECKED_INPUT& k = c.CHECKED_INPUT;
        k.CHK_OPTION_CODES(20) = s.mode;
        k.CHK_TUBE_CODES(1) = static_cast<int64_t>(s.tube_types.size());
        k.CHK_TUBE_CODES(2) = s.shape;
        for (int64_t t = 1; t <= static_cast<int64_t>(s.tube_types.size()); ++t) {
            const TubeType& tt = s.tube_types[t - 1];
            k.CHK_TUBE_TYPE_CODES(1, t) = tt.fin;
            k.CHK_TUBE_TYPES(2, t) = tt.Do;
            k.CHK_TUBE_TYPES(12, t) = tt.density;
            k.CHK_TUBE_TYPES(14, t) = tt.thickness;
        }
        k.CHK_BUNDLE_CODES(1) = s.u_bend;
        k.CHK_BUNDLE_CODES(3) = s.rows;
        k.CHK_BUNDLE_CODES(8) = s.circuits;
        k.CHK_UNIT_CODES(6) = s.frame;
        k.CHK_UNIT_CODES(12) = s.services;
        k.CHK_STREAM_CODES(5, 1) = s.tube_role;
        k.CHK_STREAM_CODES(5, 2) = 3 - s.tube_role;
        k.CHK_STREAM_ENDS(2, 1, 2) = s.t_x_in;
        for (const Given& g : given)
            if (IS_GIVEN(g.value)) test::put_item(c, g.item, g.value);
        CHECK_OPTION_DEFAULTS(c, counters);
    }
    const CHECKED_INPUT& k() const { return c.CHECKED_INPUT; }
    int64_t status(Item i) const { return test::item_status(c, i); }
    double value(Item i) const { return test::item_value(c, i); }
    std::vector<Entry> entries() const { return test::check_entries(c); }
};


TEST(OptionDefaults, NothingGivenTakesEveryDefault) {
    DefaultsRun run({}, {});
    const CHECKED_INPUT& k = run.k();
    EXPECT_EQ(k.CHK_OPTION_CODES(8), 300);
    EXPECT_DOUBLE_EQ(k.CHK_ITERATION(1), 0.2);
    EXPECT_DOUBLE_EQ(k.CHK_ITERATION(2), 4.0);
    EXPECT_EQ(k.CHK_OPTION_CODES(5), 12);
    EXPECT_DOUBLE_EQ(k.CHK_ITERATION(3), 1.0);  // one service: all the air is its own
    EXPECT_EQ(k.CHK_OPTION_CODES(6), 2);
    EXPECT_EQ(k.CHK_OPTION_CODES(22), 1);
    EXPECT_EQ(k.CHK_OPTION_CODES(7), 2);
    EXPECT_EQ(k.CHK_OPTION_CODES(9), 0);
    EXPECT_EQ(k.CHK_OPTION_CODES(10), 7);
    EXPECT_EQ(k.CHK_OPTION_CODES(16), 1);
    EXPECT_EQ(k.CHK_OPTION_CODES(17), 1);
    EXPECT_EQ(k.CHK_DISTRIBUTION(1, 1), M);
    EXPECT_EQ(k.CHK_DISTRIBUTION(3, 1), M);
    EXPECT_DOUBLE_EQ(k.CHK_DISTRIBUTION(2, 1), 100.0);
    EXPECT_DOUBLE_EQ(k.CHK_DISTRIBUTION(4, 1), 303.0);

    struct Back {
        Item item;
        double value;
        int64_t status;
        const char* why;
    };
    const Back backs[] = {
        {MAIN_ITERATIONS, 300, 3, "default 3"},
        {MAIN_ACCURACY, 0.2, 2, "default 2"},
        {CALC_ACCURACY, 4.0, 2, "default 2"},
        {STEPS, 12, 3, "default 3"},
        {AIR_FRACTION, M, 0, "not checked for one service"},
        {TUBE_FLOW_DIST, 2, 3, "checked without U-bends"},
        {CONDENSATION, 2, 3, "the host's code"},
        {RADIATION, 2, 3, "default 3"},
        {LOWFIN_METHOD, M, 0, "no low fins"},
        {XSIDE_METHOD, 7, 3, "the method of the tube types"},
        {ALONG, 1, 3, "a given exchanger: the distribution is checked"},
        {ACROSS, 1, 3, "default 3"},
        {flow_code(1), M, 1, "default 1 writes nothing"},
        {temp_code(1), M, 1, "default 1 writes nothing"},
        {share(1), M, 1, "default 1 writes nothing"},
        {temperature(1), M, 1, "default 1 writes nothing"},
    };
    for (const Back& b : backs) {
        SCOPED_TRACE(b.why);
        EXPECT_PRED2(same, run.value(b.item), b.value);
        EXPECT_EQ(run.status(b.item), b.status);
    }
    EXPECT_TRUE(run.entries().empty());
    EXPECT_EQ(run.counters.errors, 0);
    EXPECT_EQ(run.counters.warnings, 0);
}

TEST(OptionDefaults, XSideMethodFromTheTubeTypes) {
    struct Row {
        std::vector<TubeType> tube_types;
        int64_t shape, rows, tube_role;
        double given;
        int64_t method, status;
        std::vector<Entry> entries;
        const char* why;
    };
    const TubeType one_inch_032{2, 0.032, 394, 4.0e-4};
    const Entry not_allowed{CHECK_NOT_ALLOWED, 110, 6, 0};
    auto with = [](double Do, double density, double thickness) { return TubeType{1, Do, density, thickness}; };
    const Row rows[] = {
        {{{1, 0.0254, 394, 4.0e-4}}, 1, 3, 1, M, 7, 3, {}, "fin type 1, one inch, 10 per inch, hot tube side"},
        {{one_inch_032}, 1, 3, 1, M, 2, 3, {}, "outside diameter 0.032 m is out"},
        {{with(0.025, 394, 4.0e-4)}, 1, 3, 1, M, 7, 3, {}, "0.025 m is in"},
        {{with(0.0254, 350, 4.0e-4)}, 1, 3, 1, M, 7, 3, {}, "350 fins per m is in"},
        {{with(0.0254, 440, 4.0e-4)}, 1, 3, 1, M, 7, 3, {}, "440 fins per m is in"},
        {{with(0.0254, 441, 4.0e-4)}, 1, 3, 1, M, 2, 3, {}, "441 fins per m is out"},
        {{with(0.0254, 394, 2.5e-4)}, 1, 3, 1, M, 7, 3, {}, "0.25 mm fins are in"},
        {{with(0.0254, 394, 4.7e-4)}, 1, 3, 1, M, 7, 3, {}, "0.47 mm fins are in"},
        {{with(0.0254, 394, 4.8e-4)}, 1, 3, 1, M, 2, 3, {}, "0.48 mm fins are out"},
        {{ONE_INCH}, 1, 3, 2, M, 2, 3, {}, "a cold tube side"},
        {{ONE_INCH}, 1, 1, 1, M, 1, 3, {}, "one row deep"},
        {{ONE_INCH}, 1, 1, 1, 2, 1, 6, {not_allowed}, "one row deep allows method 1 alone"},
        {{ONE_INCH, {9, 0.0254, 394, 4.0e-4}}, 1, 3, 1, M, 3, 3, {}, "a serrated type decides"},
        {{ONE_INCH, {9, 0.0254, 394, 4.0e-4}}, 1, 3, 1, 2, 3, 6, {not_allowed}, "... and then method 3 alone"},
        {{ONE_INCH, {9, 0.0254, 394, 4.0e-4}}, 1, 3, 1, 3, 3, 4, {}, "... which may be given"},
        {{{9, 0.0254, 394, 4.0e-4}, ONE_INCH}, 1, 3, 1, M, 3, 3, {}, "a serrated type stops the loop"},
        {{ONE_INCH, one_inch_032}, 1, 3, 1, M, 2, 3, {}, "otherwise the last tube type decides"},
        {{one_inch_032, ONE_INCH}, 1, 3, 1, M, 7, 3, {}, "... either way"},
        {{{9, 0.0254, 394, 4.0e-4}}, 2, 3, 1, M, 1, 3, {}, "a non-round tube comes first, even serrated"},
        {{ONE_INCH}, 1, 3, 1, 7, 7, 4, {}, "7 may be given"},
        {{one_inch_032}, 1, 3, 1, 7, 7, 4, {}, "... also where the tubes do not call for it"},
        {{one_inch_032}, 1, 3, 1, 5, 2, 6, {not_allowed}, "5 is no method"},
        {{{7, 0.0254, M, 4.0e-4}}, 1, 3, 1, 5, 1, 0, {}, "tubes in plate: method 1, not checked"},
        {{{8, 0.0254, M, M}}, 1, 3, 1, 5, 2, 0, {}, "plain tubes: method 2, not checked"},
        {{{12, 0.0254, 200, 0.013}}, 1, 3, 1, 5, 1, 0, {}, "studs: method 1, not checked"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.tube_types = r.tube_types;
        s.shape = r.shape;
        s.rows = r.rows;
        s.tube_role = r.tube_role;
        DefaultsRun run(s, {{XSIDE_METHOD, r.given}});
        EXPECT_EQ(run.k().CHK_OPTION_CODES(10), r.method);
        EXPECT_EQ(run.status(XSIDE_METHOD), r.status);
        EXPECT_EQ(run.entries(), r.entries);
    }
}

TEST(OptionDefaults, LowFinMethodOnlyForLowFinsLast) {
    Settled s;
    s.tube_types = {ONE_INCH, {10, 0.019, 1000, 3.0e-4}};
    DefaultsRun run(s, {});
    EXPECT_EQ(run.k().CHK_OPTION_CODES(9), 1);
    EXPECT_EQ(run.status(LOWFIN_METHOD), 3);
    EXPECT_EQ(run.k().CHK_OPTION_CODES(10), 2);
    EXPECT_EQ(run.status(XSIDE_METHOD), 0);  // low fins last: not checked
}

TEST(OptionDefaults, CondensationModelIsTranslated) {
    struct Row {
        double given;
        int64_t inside, status;
        double exchange;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {M, 1, 3, 2, {}, "not given: the default 2"},
        {2, 1, 4, 2, {}, "host 2 is 1 inside"},
        {1, 2, 4, 1, {}, "host 1 is 2 inside"},
        {0, 1, 3, 2, {}, "an integer 0 counts as not given"},
        {3, 1, 6, 3, {{CHECK_NOT_ALLOWED, 15, 1, 0}}, "3 is no model: the default stands inside"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        DefaultsRun run({}, {{CONDENSATION, r.given}});
        EXPECT_EQ(run.k().CHK_OPTION_CODES(22), r.inside);
        EXPECT_EQ(run.status(CONDENSATION), r.status);
        EXPECT_EQ(run.value(CONDENSATION), r.exchange);
        EXPECT_EQ(run.entries(), r.entries);
    }
}

TEST(OptionDefaults, TubeSideFlowDistributionAndAirFraction) {
    struct Row {
        int64_t mode, u_bend;
        double given;
        int64_t checked, status;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {8, 1, 1, 2, 6, {{CHECK_NOT_ALLOWED, 20, 3, 0}}, "code 1 not in a checking run"},
        {9, 1, 1, 1, 4, {}, "a standard simulation may take it"},
        {0, 1, 1, 1, 4, {}, "so may the simulation for the outlet temperature"},
        {8, 1, 3, 3, 4, {}, "3 anywhere"},
        {8, 2, 3, 2, 0, {}, "with U-bends: not checked, 2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.mode = r.mode;
        s.u_bend = r.u_bend;
        DefaultsRun run(s, {{TUBE_FLOW_DIST, r.given}});
        EXPECT_EQ(run.k().CHK_OPTION_CODES(6), r.checked);
        EXPECT_EQ(run.status(TUBE_FLOW_DIST), r.status);
        EXPECT_EQ(run.entries(), r.entries);
    }

    struct Fraction {
        int64_t services;
        double given, checked;
        std::vector<Entry> entries;
        const char* why;
    };
    const Fraction fractions[] = {
        {1, M, M, {{CHECK_REQUIRED_MISSING, 642, 5, 0}}, "several services per bay need the air's share"},
        {1, 0.5, 0.5, {}, "given"},
        {2, 0.5, 1.0, {}, "one service: not read"},
    };
    for (const Fraction& f : fractions) {
        SCOPED_TRACE(f.why);
        Settled s;
        s.services = f.services;
        DefaultsRun run(s, {{AIR_FRACTION, f.given}});
        EXPECT_PRED2(same, run.k().CHK_ITERATION(3), f.checked);
        EXPECT_EQ(run.entries(), f.entries);
        EXPECT_EQ(run.counters.errors, static_cast<int64_t>(f.entries.size()));
    }
}

TEST(OptionDefaults, InletDistributionShiftedToTheInletTemperature) {
    struct Element {
        double code, share, temperature;
    };
    struct Row {
        int64_t mode, frame, circuits;
        double t_x_in;
        double along, across;
        std::vector<Element> elements;
        int64_t checked_along, checked_across;
        std::vector<double> temperatures;  // checked element temperatures, K
        std::vector<Entry> entries;
        const char* why;
    };
    const Entry shifted{CHECK_DISTRIBUTION_SHIFTED, 0, 0, 0};
    const Row rows[] = {
        {8, 0, 1, 303, 2, 1, {{11, M, 300}, {21, M, 310}}, 2, 1, {298, 308}, {shifted},
         "equal shares by default: mean 305 K, 2 K above the inlet"},
        {8, 0, 1, 303, 2, 1, {{11, 50, 300}, {21, 50, 310}}, 2, 1, {298, 308}, {shifted}, "equal shares given"},
        {8, 0, 1, 307.5, 2, 1, {{11, 25, 300}, {21, 75, 310}}, 2, 1, {300, 310}, {}, "weighted mean 307.5 K agrees"},
        {8, 0, 1, 305.05, 2, 1, {{11, M, 300}, {21, M, 310}}, 2, 1, {300, 310}, {}, "within 0.1 K: left alone"},
        {8, 0, 1, 303, 2, 1, {{M, M, M}, {M, M, M}}, 1, 1, {303, 303}, {}, "nothing of the user's: dropped"},
        {8, 0, 1, 303, 2, 1, {{11, M, 240}, {21, M, M}}, 1, 1, {240, 303},
         {{CHECK_OUTSIDE_NORMAL, 604, 2, 1}}, "a temperature accepted with a warning does not count"},
        {8, 0, 1, 303, 2, 1, {{11, M, 300}, {21, M, 1500}}, 2, 1, {301.5, 304.5},
         {{CHECK_OUTSIDE_ABSOLUTE, 604, 2, 2}, shifted}, "a rejected temperature stands at the inlet's"},
        {8, 0, 1, 303, 2, 1, {{11, 0, 300}, {21, 0, 310}}, 2, 1, {300, 310}, {},
         "shares all 0: no mean to weigh, nothing shifted"},
        {8, 0, 1, M, 2, 1, {{11, M, 300}, {21, M, 310}}, 2, 1, {300, 310}, {}, "no inlet temperature: nothing to shift to"},
        {12, 0, 1, 303, 2, 1, {{11, M, 300}, {21, M, 310}}, 1, 1, {M, M},
         {{CHECK_DISTRIBUTION_NOT_SEARCHED, 602, 1, 0}}, "a design search: not read, and a note says so"},
        {12, 0, 1, 303, 1, 1, {}, 1, 1, {}, {}, "a design search with one element: nothing to note"},
        {8, 1, 1, 303, 2, 1, {{11, M, 300}, {21, M, 310}}, 1, 1, {M, M}, {}, "an A-frame: not read"},
        {8, 0, 2, 303, 2, 1, {{11, M, 300}, {21, M, 310}}, 1, 1, {M, M}, {}, "two circuits: not read"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.mode = r.mode;
        s.frame = r.frame;
        s.circuits = r.circuits;
        s.t_x_in = r.t_x_in;
        std::vector<Given> given{{ALONG, r.along}, {ACROSS, r.across}};
        for (int64_t e = 1; e <= static_cast<int64_t>(r.elements.size()); ++e) {
            const Element& el = r.elements[e - 1];
            given.insert(given.end(), {{flow_code(e), el.code}, {share(e), el.share}, {temperature(e), el.temperature}});
        }
        DefaultsRun run(s, given);
        const CHECKED_INPUT& k = run.k();
        EXPECT_EQ(k.CHK_OPTION_CODES(16), r.checked_along);
        EXPECT_EQ(k.CHK_OPTION_CODES(17), r.checked_across);
        for (int64_t e = 1; e <= static_cast<int64_t>(r.temperatures.size()); ++e)
            EXPECT_PRED2(same, k.CHK_DISTRIBUTION(4, e), r.temperatures[e - 1]) << "element " << e;
        EXPECT_EQ(run.entries(), r.entries);
        const bool read = r.mode < 12 && r.frame != 1 && r.circuits == 1;
        EXPECT_EQ(run.status(ALONG), read ? 4 : 0);
        if (read) {
            // The temperature element takes the flow element's code.
            EXPECT_PRED2(same, k.CHK_DISTRIBUTION(3, 2), r.elements[1].code);
            EXPECT_PRED2(same, k.CHK_DISTRIBUTION(2, 1), IS_GIVEN(r.elements[0].share) ? r.elements[0].share : 50.0);
        }
    }
}

TEST(OptionDefaults, ShiftWarningCarriesShiftMeanAndInlet) {
    DefaultsRun run({}, {{ALONG, 2}, {ACROSS, 1}, {temperature(1), 300}, {temperature(2), 310}});
    const CheckMessageList& l = run.c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.severity(1), CHECK_WARNING);
    EXPECT_NEAR(l.values(1, 1), -2.0, 1e-9);
    EXPECT_NEAR(l.values(2, 1), 305.0, 1e-9);
    EXPECT_DOUBLE_EQ(l.values(3, 1), 303.0);
    EXPECT_EQ(l.unit_kinds(1, 1), IK_TEMPERATURE_DIFFERENCE);
    EXPECT_EQ(l.unit_kinds(2, 1), IK_TEMPERATURE);
    EXPECT_EQ(l.unit_kinds(3, 1), IK_TEMPERATURE);
    EXPECT_EQ(run.counters.warnings, 1);
    // The host's own temperatures stay in the exchange table.
    EXPECT_EQ(run.value(temperature(1)), 300.0);
}

TEST(OptionDefaults, LargestGridHasSeventyTwoElements) {
    DefaultsRun run({}, {{ALONG, 12}, {ACROSS, 6}, {temperature(72), 310}});
    EXPECT_EQ(run.k().CHK_OPTION_CODES(16), 12);
    EXPECT_EQ(run.k().CHK_OPTION_CODES(17), 6);
    EXPECT_DOUBLE_EQ(run.k().CHK_DISTRIBUTION(2, 72), 100.0 / 72.0);
    // 71 elements at 303 K and one at 310 K: mean 303 + 7 / 72 K, within 0.1 K.
    EXPECT_DOUBLE_EQ(run.k().CHK_DISTRIBUTION(4, 72), 310.0);
    EXPECT_TRUE(run.entries().empty());
}

// The last allowed sweep is the final one, and only a final sweep after the first collects the
// results with the x-side pressure balance behind it: a limit of one sweep is refused, two and more
// pass (below five with the warning of the normal range).
TEST(OptionDefaults, MainIterationLimitLeavesTheFinalSweepASecondSweep) {
    struct Row {
        double given;
        std::vector<Entry> entries;
        int64_t kept;  // the limit the calculation takes (a refused one leaves the default)
    };
    const Row rows[] = {
        {0, {{CHECK_OUTSIDE_ABSOLUTE, 21, 1, 0}}, 300},
        {1, {{CHECK_OUTSIDE_ABSOLUTE, 21, 1, 0}}, 300},
        {2, {{CHECK_OUTSIDE_NORMAL, 21, 1, 0}}, 2},
        {4, {{CHECK_OUTSIDE_NORMAL, 21, 1, 0}}, 4},
        {5, {}, 5},
        {1000, {}, 1000},
        {10000, {{CHECK_OUTSIDE_NORMAL, 21, 1, 0}}, 10000},
        {10001, {{CHECK_OUTSIDE_ABSOLUTE, 21, 1, 0}}, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.given);
        DefaultsRun run({}, {{MAIN_ITERATIONS, r.given}});
        EXPECT_EQ(run.entries(), r.entries);
        EXPECT_EQ(run.counters.errors, r.entries.size() == 1 && r.entries[0].code == CHECK_OUTSIDE_ABSOLUTE ? 1 : 0);
        EXPECT_EQ(run.k().CHK_OPTION_CODES(8), r.kept);
    }
}

TEST(OptionDefaults, WithoutTubeTypesTheCheckRefuses) {
    Settled s;
    s.tube_types = {};
    EXPECT_THROW(DefaultsRun(s, {}), CoreError);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
