// The tube-side enhancement check: each enhancement type with the passes it may enhance, the
// refusal of type 5, and the tabulated curve as the input preparation will read it (ascending
// Reynolds number, no gaps, at least two points).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/input/enhancement_checks.h"
#include "core_test.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

constexpr Item PASSES{2, 105, 1, 0}, TYPE{3, 220, 1, 0}, FIRST_PASS{3, 220, 5, 0}, LAST_PASS{3, 220, 6, 0};
constexpr Item curve_item(int64_t field, int64_t point) { return {8, 710, field, point}; }

struct Given {
    Item item;
    double value;
};
struct TubeSide {
    int64_t e;
    double value;
};

class EnhancementCheck : public CoreTest {
protected:
    CHECK_COUNTERS counters;
    void run(const std::vector<Given>& given) {
        for (const Given& g : given) test::put_item(c, g.item, g.value);
        CHECK_ENHANCEMENT_ITEMS(c, counters);
    }
    double TS(int64_t e) const { return c.CHECKED_INPUT.CHK_TUBESIDE(e); }
};

struct TypeCase {
    const char* name;
    std::vector<Given> given;
    int64_t type;
    std::vector<TubeSide> tube_side;  // CHK_TUBESIDE elements 12-17 and 21-26; the rest missing
    std::vector<Entry> entries;
};


TEST_F(EnhancementCheck, EachTypeFillsItsOwnDataAndEnhancedPasses) {
    const std::vector<TypeCase> cases = {
        {"no enhancement: the passes are preset unchecked", {{PASSES, 4}, {FIRST_PASS, 9}}, 0,
         {{14, 1}, {15, 4}}, {}},
        {"no passes given: one pass", {}, 0, {{14, 1}, {15, 1}}, {}},
        {"type 5 is refused twice and checked as type 0", {{PASSES, 3}, {TYPE, 5}}, 0, {{14, 1}, {15, 3}},
         {{CHECK_ENHANCEMENT_TYPE_REFUSED, 0, 0, 0}, {CHECK_NOT_ALLOWED, 220, 1, 0}}},
        {"factors", {{PASSES, 4}, {TYPE, 1}, {FIRST_PASS, 2}, {LAST_PASS, 3}, {{3, 220, 3, 0}, 1.5}}, 1,
         {{12, 1.5}, {13, 1}, {14, 2}, {15, 3}}, {}},
        {"the last enhanced pass may not come before the first", {{PASSES, 4}, {TYPE, 1}, {FIRST_PASS, 3},
         {LAST_PASS, 2}}, 1, {{12, 1}, {13, 1}, {14, 3}, {15, 4}}, {{CHECK_OUTSIDE_ABSOLUTE, 220, 6, 0}}},
        {"one pass per bundle: only pass 1", {{PASSES, 1}, {TYPE, 1}, {LAST_PASS, 2}}, 1,
         {{12, 1}, {13, 1}, {14, 1}, {15, 1}}, {{CHECK_OUTSIDE_ABSOLUTE, 220, 6, 0}}},
        {"two points", {{PASSES, 2}, {TYPE, 2}, {{3, 230, 1, 0}, 1000}, {{3, 230, 2, 0}, 0.004},
                        {{3, 230, 3, 0}, 0.05}, {{3, 230, 4, 0}, 20000}, {{3, 230, 6, 0}, 0.02}}, 2,
         {{14, 1}, {15, 2}, {21, 1000}, {22, 0.004}, {23, 0.05}, {24, 20000}, {26, 0.02}}, {}},
        {"twisted tape", {{TYPE, 3}, {{3, 221, 2, 0}, 0.1}}, 3, {{14, 1}, {15, 1}, {16, 0.0005}, {17, 0.1}}, {}},
    };
    for (const TypeCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto fresh = std::make_unique<Core>();
        Core& k = *fresh;
        CHECK_COUNTERS counters;
        for (const Given& g : tc.given) test::put_item(k, g.item, g.value);
        CHECK_ENHANCEMENT_ITEMS(k, counters);
        EXPECT_EQ(k.CHECKED_INPUT.CHK_OPTION_CODES(11), tc.type);
        for (int64_t e : {12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26}) {
            double expected = M;
            for (const TubeSide& v : tc.tube_side)
                if (v.e == e) expected = v.value;
            EXPECT_DOUBLE_EQ(k.CHECKED_INPUT.CHK_TUBESIDE(e), expected) << "CHK_TUBESIDE(" << e << ")";
        }
        EXPECT_EQ(test::check_entries(k), tc.entries);
        EXPECT_EQ(counters.errors, static_cast<int64_t>(tc.entries.size()));
    }
}

TEST_F(EnhancementCheck, TubeSideOptionsTakeTheirDefaults) {
    run({{{3, 206, 2, 0}, 2500.0}, {{3, 210, 1, 0}, 2}});
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    EXPECT_EQ(TS(5), M);
    EXPECT_EQ(TS(6), 2500.0);
    EXPECT_EQ(k.CHK_OPTION_CODES(19), 2);
    EXPECT_EQ(k.CHK_OPTION_CODES(12), 1);
    EXPECT_EQ(k.CHK_OPTION_CODES(21), 1);
    EXPECT_EQ(test::item_status(c, {3, 210, 4, 0}), 3);
    EXPECT_EQ(k.CHK_OPTION_CODES(11), 0);
    EXPECT_EQ(test::item_status(c, TYPE), 3);
    // The passes are not checked without an enhancement: nothing goes back for them.
    EXPECT_EQ(test::item_status(c, FIRST_PASS), 0);
}


struct Point {
    double re, f, j;
};
struct CurveCase {
    const char* name;
    std::vector<Point> given;      // points 1, 2, ... of record 710; M leaves a value out
    std::vector<Point> curve;      // the checked curve, then missing points up to 16
    std::vector<Entry> entries;
};


TEST_F(EnhancementCheck, TabulatedCurveIsSortedWithoutGaps) {
    const std::vector<CurveCase> cases = {
        {"sorted by Reynolds number, factors moving with their point",
         {{5000, 0.04, 0.004}, {1000, 0.08, 0.008}, {20000, 0.02, 0.002}},
         {{1000, 0.08, 0.008}, {5000, 0.04, 0.004}, {20000, 0.02, 0.002}}, {}},
        {"equal Reynolds numbers keep their order",
         {{2000, 0.05, 0.005}, {1000, 0.08, 0.008}, {2000, 0.06, 0.006}},
         {{1000, 0.08, 0.008}, {2000, 0.05, 0.005}, {2000, 0.06, 0.006}}, {}},
        {"a Reynolds number with a warning after the last accepted one stays out",
         {{1000, 0.08, 0.008}, {5000, 0.04, 0.004}, {50, 0.3, 0.03}},
         {{1000, 0.08, 0.008}, {5000, 0.04, 0.004}}, {{CHECK_OUTSIDE_NORMAL, 710, 1, 3}}},
        {"a warned Reynolds number before the last accepted one is a point",
         {{1000, 0.08, 0.008}, {50, 0.3, 0.03}, {5000, 0.04, 0.004}},
         {{50, 0.3, 0.03}, {1000, 0.08, 0.008}, {5000, 0.04, 0.004}}, {{CHECK_OUTSIDE_NORMAL, 710, 1, 2}}},
        {"a missing Reynolds number leaves a gap that closes",
         {{5000, 0.04, 0.004}, {M, M, M}, {1000, 0.08, 0.008}},
         {{1000, 0.08, 0.008}, {5000, 0.04, 0.004}}, {}},
        {"a refused Reynolds number leaves a gap that closes",
         {{5000, 0.04, 0.004}, {2.0e8, 0.05, 0.005}, {1000, 0.08, 0.008}},
         {{1000, 0.08, 0.008}, {5000, 0.04, 0.004}}, {{CHECK_OUTSIDE_ABSOLUTE, 710, 1, 2}}},
        {"a point without its friction factor is no point",
         {{5000, 0.04, 0.004}, {2000, M, 0.005}, {1000, 0.08, 0.008}},
         {{1000, 0.08, 0.008}, {5000, 0.04, 0.004}}, {}},
        {"one point is no curve", {{5000, 0.04, 0.004}}, {{5000, 0.04, 0.004}},
         {{CHECK_REQUIRED_MISSING, 710, 1, 2}}},
        {"no point at all", {}, {}, {{CHECK_REQUIRED_MISSING, 710, 1, 1}}},
    };
    for (const CurveCase& cc : cases) {
        SCOPED_TRACE(cc.name);
        auto fresh = std::make_unique<Core>();
        Core& k = *fresh;
        CHECK_COUNTERS counters;
        test::put_item(k, TYPE, 4);
        for (std::size_t n = 0; n < cc.given.size(); ++n) {
            const int64_t p = static_cast<int64_t>(n) + 1;
            const Point& g = cc.given[n];
            test::put_item(k, curve_item(1, p), g.re);
            test::put_item(k, curve_item(2, p), g.f);
            test::put_item(k, curve_item(3, p), g.j);
        }
        CHECK_ENHANCEMENT_ITEMS(k, counters);
        const auto& curve = k.CHECKED_INPUT.CHK_ENHANCEMENT_CURVE;
        for (int64_t p = 1; p <= 16; ++p) {
            const Point expected = p <= static_cast<int64_t>(cc.curve.size()) ? cc.curve[p - 1] : Point{M, M, M};
            EXPECT_EQ(curve(1, p), expected.re) << "point " << p;
            EXPECT_EQ(curve(2, p), expected.f) << "point " << p;
            EXPECT_EQ(curve(3, p), expected.j) << "point " << p;
        }
        EXPECT_EQ(test::check_entries(k), cc.entries);
        // The host's table keeps the points as it gave them.
        for (std::size_t n = 0; n < cc.given.size(); ++n)
            EXPECT_EQ(test::item_value(k, curve_item(1, static_cast<int64_t>(n) + 1)), cc.given[n].re);
    }
}

TEST_F(EnhancementCheck, CurveIsLeftAloneForOtherTypes) {
    run({{TYPE, 1}, {curve_item(1, 1), 5000}, {curve_item(1, 2), 1000}});
    EXPECT_EQ(c.CHECKED_INPUT.CHK_ENHANCEMENT_CURVE(1, 1), M);
    EXPECT_EQ(test::item_status(c, curve_item(1, 1)), 0);
    EXPECT_TRUE(test::check_entries(c).empty());
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
