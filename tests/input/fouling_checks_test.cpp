// The fouling check: the eight tube-side forms with their own items, the fouling curve whose
// variable may not fall from point to point, the layer thicknesses bounded by the tube bore and
// the gap between tubes, and the x-side options.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/input/fouling_checks.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

constexpr Item proc(int64_t record, int64_t field) { return {3, record, field, 0}; }
constexpr Item curve_item(int64_t field, int64_t point) { return {7, 242, field, point}; }
constexpr Item FORM = proc(240, 1), X_OPTION = proc(280, 3);

// A one-inch tube of BWG 16 wall (bore 22.1 mm) on a 63.5 mm transverse pitch: the tube-side
// layer may be up to 0.4 x 22.1 = 8.84 mm thick, the x-side layer 0.4 x (63.5 - 25.4) = 15.24 mm.
constexpr double BORE = 0.0221, TUBE_OD = 0.0254, PITCH = 0.0635;

struct Given {
    Item item;
    double value;
};
struct Value {
    int64_t e;
    double value;
};
struct CurveValue {
    int64_t i, p;
    double value;
};

struct FoulingRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    CHECK_COUNTERS counters;
    explicit FoulingRun(int64_t fin_type = 2) {
        k.CHK_OPTION_CODES(1) = 2;
        k.CHK_TUBE_CODES(1) = 1;
        k.CHK_TUBE_CODES(2) = 1;
        k.CHK_TUBE_TYPE_CODES(1, 1) = fin_type;
        k.CHK_TUBE(1) = BORE;
        k.CHK_TUBE(2) = TUBE_OD;
        k.CHK_BUNDLE(4) = PITCH;
    }
    void run(const std::vector<Given>& given) {
        for (const Given& g : given) test::put_item(c, g.item, g.value);
        CHECK_FOULING_ITEMS(c, counters);
    }
};

struct FormCase {
    const char* name;
    std::vector<Given> given;
    std::vector<int64_t> codes;      // CHK_FOULING_CODES(1-4)
    std::vector<Value> fouling;      // CHK_FOULING(1-6); the rest missing
    std::vector<CurveValue> curve;   // CHK_FOULING_CURVE; the rest missing
    std::vector<Entry> entries;
};


TEST(FoulingCheck, TubeSideForms) {
    const std::vector<FormCase> cases = {
        {"nothing given: no fouling", {}, {1, 0, 0, 0}, {{1, 0.0}}, {}, {}},
        {"a resistance", {{FORM, 1}, {proc(240, 2), 2.0e-4}}, {1, 0, 0, 0}, {{1, 2.0e-4}}, {}, {}},
        {"a layer, its use left out: heat transfer and pressure drop",
         {{FORM, 2}, {proc(240, 3), 20.0}, {proc(240, 4), 0.001}}, {2, 2, 0, 0}, {{2, 20.0}, {3, 0.001}}, {}, {}},
        {"a layer thicker than 40 % of the bore", {{FORM, 2}, {proc(240, 5), 1}, {proc(240, 3), 20.0},
         {proc(240, 4), 0.009}}, {2, 1, 0, 0}, {{2, 20.0}}, {}, {{CHECK_OUTSIDE_ABSOLUTE, 240, 4, 0}}},
        {"a fluid curve", {{FORM, 3}, {proc(241, 2), 3}}, {3, 0, 1, 3}, {}, {}, {}},
        {"against velocity, two points",
         {{FORM, 4}, {curve_item(1, 1), 1.0e-4}, {curve_item(5, 1), 1.0}, {curve_item(1, 2), 2.0e-4},
          {curve_item(5, 2), 2.0}}, {4, 0, 0, 0}, {}, {{1, 1, 1.0e-4}, {5, 1, 1.0}, {1, 2, 2.0e-4}, {5, 2, 2.0}},
         {}},
        {"a third resistance needs its velocity",
         {{FORM, 4}, {curve_item(1, 1), 1.0e-4}, {curve_item(5, 1), 1.0}, {curve_item(1, 2), 2.0e-4},
          {curve_item(5, 2), 2.0}, {curve_item(1, 3), 3.0e-4}}, {4, 0, 0, 0}, {},
         {{1, 1, 1.0e-4}, {5, 1, 1.0}, {1, 2, 2.0e-4}, {5, 2, 2.0}, {1, 3, 3.0e-4}},
         {{CHECK_REQUIRED_MISSING, 242, 5, 3}}},
        {"against temperature, the second point colder",
         {{FORM, 5}, {curve_item(1, 1), 1.0e-4}, {curve_item(4, 1), 400.0}, {curve_item(1, 2), 2.0e-4},
          {curve_item(4, 2), 350.0}}, {5, 0, 0, 0}, {}, {{1, 1, 1.0e-4}, {4, 1, 400.0}, {1, 2, 2.0e-4}},
         {{CHECK_OUTSIDE_ABSOLUTE, 242, 4, 2}}},
        {"against quality, nothing given", {{FORM, 6}}, {6, 0, 0, 0}, {}, {},
         {{CHECK_REQUIRED_MISSING, 242, 1, 1}, {CHECK_REQUIRED_MISSING, 242, 3, 1},
          {CHECK_REQUIRED_MISSING, 242, 1, 2}, {CHECK_REQUIRED_MISSING, 242, 3, 2}}},
        {"against length, shorter than 1 mm",
         {{FORM, 7}, {curve_item(1, 1), 1.0e-4}, {curve_item(2, 1), 0.0005}, {curve_item(1, 2), 2.0e-4},
          {curve_item(2, 2), 5.0}}, {7, 0, 0, 0}, {}, {{1, 1, 1.0e-4}, {1, 2, 2.0e-4}, {2, 2, 5.0}},
         {{CHECK_OUTSIDE_ABSOLUTE, 242, 2, 1}}},
        {"by phase: 0 is refused, a missing one is 0",
         {{FORM, 8}, {proc(243, 1), 0.0}, {proc(243, 3), 3.0e-4}}, {8, 0, 0, 0},
         {{4, 0.0}, {5, 0.0}, {6, 3.0e-4}}, {}, {{CHECK_OUTSIDE_ABSOLUTE, 243, 1, 0}}},
        {"a form beyond 8: a resistance", {{FORM, 9}}, {1, 0, 0, 0}, {{1, 0.0}}, {},
         {{CHECK_NOT_ALLOWED, 240, 1, 0}}},
    };
    for (const FormCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        FoulingRun run;
        run.run(fc.given);
        for (int64_t e = 1; e <= 4; ++e)
            EXPECT_EQ(run.k.CHK_FOULING_CODES(e), fc.codes[e - 1]) << "CHK_FOULING_CODES(" << e << ")";
        for (int64_t e = 1; e <= 6; ++e) {
            double expected = M;
            for (const Value& v : fc.fouling)
                if (v.e == e) expected = v.value;
            EXPECT_EQ(run.k.CHK_FOULING(e), expected) << "CHK_FOULING(" << e << ")";
        }
        for (int64_t p = 1; p <= 3; ++p)
            for (int64_t i = 1; i <= 5; ++i) {
                double expected = M;
                for (const CurveValue& v : fc.curve)
                    if (v.i == i && v.p == p) expected = v.value;
                EXPECT_EQ(run.k.CHK_FOULING_CURVE(i, p), expected) << "CHK_FOULING_CURVE(" << i << ", " << p << ")";
            }
        EXPECT_EQ(test::check_entries(run.c), fc.entries);
    }
}

TEST(FoulingCheck, LayerUseZeroStaysInTheExchange) {
    FoulingRun run;
    run.run({{FORM, 2}, {proc(240, 5), 0}, {proc(240, 3), 20.0}, {proc(240, 4), 0.001}});
    EXPECT_EQ(run.k.CHK_FOULING_CODES(2), 2);
    EXPECT_EQ(test::item_value(run.c, proc(240, 5)), 0.0);
    EXPECT_EQ(test::item_status(run.c, proc(240, 5)), 3);
}

TEST(FoulingCheck, SimulationForTheFoulingTakesNoForm) {
    FoulingRun run;
    run.k.CHK_OPTION_CODES(2) = 7;
    run.run({{FORM, 2}});
    EXPECT_EQ(run.k.CHK_FOULING_CODES(1), 1);
    EXPECT_EQ(test::item_status(run.c, FORM), 0);
    EXPECT_EQ(run.k.CHK_FOULING(1), 0.0);
}

// An elliptical tube of minor axis 20 mm and wall 1.5 mm: the layer may be 0.4 x 17 = 6.8 mm; on
// a 50 mm pitch the x-side layer 0.4 x 30 = 12 mm.
TEST(FoulingCheck, LayerLimitsFollowTheTubeShape) {
    for (const auto& [tube_layer, x_layer, tube_entries, x_entries] :
         std::vector<std::tuple<double, double, size_t, size_t>>{{0.0067, 0.0119, 0, 0}, {0.0069, 0.0121, 1, 1}}) {
        FoulingRun run;
        run.k.CHK_TUBE_CODES(2) = 2;
        run.k.CHK_TUBE(1) = M;
        run.k.CHK_TUBE(2) = M;
        run.k.CHK_TUBE_TYPES(5, 1) = 0.02;
        run.k.CHK_TUBE_TYPES(3, 1) = 0.0015;
        run.k.CHK_BUNDLE(4) = 0.05;
        run.run({{FORM, 2}, {proc(240, 3), 20.0}, {proc(240, 4), tube_layer}, {X_OPTION, 2}, {proc(253, 5), 30.0},
                 {proc(253, 1), x_layer}});
        std::vector<Entry> expected;
        if (tube_entries) expected.push_back({CHECK_OUTSIDE_ABSOLUTE, 240, 4, 0});
        if (x_entries) expected.push_back({CHECK_OUTSIDE_ABSOLUTE, 253, 1, 0});
        EXPECT_EQ(test::check_entries(run.c), expected) << "layers " << tube_layer << ", " << x_layer;
    }
}

TEST(FoulingCheck, XSideOptions) {
    struct XCase {
        const char* name;
        int64_t fin_type;
        std::vector<Given> given;
        int64_t option;
        std::vector<Value> fouling;  // CHK_FOULING(11-16)
        std::vector<Entry> entries;
    };
    const std::vector<XCase> cases = {
        {"nothing given", 2, {}, 1, {{11, 0.0}}, {}},
        {"on the fins of finned tubes", 2, {{X_OPTION, 3}, {proc(253, 6), 1.0e-4}}, 3, {{11, 1.0e-4}}, {}},
        {"plain tubes have no fins to foul", 8, {{X_OPTION, 3}, {proc(253, 6), 1.0e-4}}, 1, {{11, 1.0e-4}},
         {{CHECK_NOT_ALLOWED, 280, 3, 0}}},
        {"two layers", 2, {{X_OPTION, 2}, {proc(253, 5), 30.0}, {proc(253, 1), 0.0005}, {proc(253, 3), 0.001},
                           {proc(253, 2), 3}, {proc(253, 4), 4}}, 2,
         {{12, 30.0}, {13, 0.0005}, {14, 3}, {15, 0.001}, {16, 4}}, {}},
        {"the second layer may not start before the first ends", 2,
         {{X_OPTION, 2}, {proc(253, 5), 30.0}, {proc(253, 1), 0.0005}, {proc(253, 2), 3}, {proc(253, 4), 2}}, 2,
         {{12, 30.0}, {13, 0.0005}, {14, 3}}, {{CHECK_OUTSIDE_ABSOLUTE, 253, 4, 0}}},
        {"a layer thicker than 40 % of the gap", 2, {{X_OPTION, 2}, {proc(253, 5), 30.0}, {proc(253, 1), 0.016}}, 2,
         {{12, 30.0}}, {{CHECK_OUTSIDE_ABSOLUTE, 253, 1, 0}}},
    };
    for (const XCase& xc : cases) {
        SCOPED_TRACE(xc.name);
        FoulingRun run(xc.fin_type);
        run.run(xc.given);
        EXPECT_EQ(run.k.CHK_FOULING_CODES(5), xc.option);
        for (int64_t e = 11; e <= 16; ++e) {
            double expected = M;
            for (const Value& v : xc.fouling)
                if (v.e == e) expected = v.value;
            EXPECT_EQ(run.k.CHK_FOULING(e), expected) << "CHK_FOULING(" << e << ")";
        }
        EXPECT_EQ(test::check_entries(run.c), xc.entries);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
