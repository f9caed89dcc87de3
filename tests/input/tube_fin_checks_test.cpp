// The tube and fin item check, run after the calculation option check as the input check runs
// them: typical bundles end to end, then the rules one at a time (completion of a round tube's
// diameters and wall, the last-row limits, the fin tip limit, the fin types' own items, and the
// presets that must never become a division by zero).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/option_checks.h"
#include "core/input/tube_fin_checks.h"
#include "core/run/message_blocks.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

// BWG 16 is 0.065 in (Birmingham wire gauge table), BWG 14 0.083 in.
constexpr double INCH = 0.0254;
constexpr double BWG16 = 0.065 * INCH;
constexpr double BWG14 = 0.083 * INCH;

constexpr Item opt(int64_t record, int64_t field) { return {1, record, field, 0}; }
constexpr Item geo(int64_t record, int64_t field) { return {2, record, field, 0}; }
constexpr Item tt(int64_t record, int64_t field, int64_t t) { return {5, record, field, t}; }

// Equal to the digits the hand calculations carry; the marker only equals itself.
bool same(double a, double b) {
    if (a == M || b == M) return a == b;
    return std::fabs(a - b) <= 1.0e-9 * std::fabs(b) + 1.0e-15;
}

struct Given { Item item; double value; };
struct Written { Item item; double value; int64_t status; };
struct TubeTypeValue { int64_t e, t; double value; };  // CHK_TUBE_TYPES(e, t)
struct TubeValue { int64_t e; double value; };         // CHK_TUBE(e)
struct TubeTypeCode { int64_t e, t, code; };           // CHK_TUBE_TYPE_CODES(e, t), e 2-5

// One check run on a fresh core: the calculation options first, as the input check runs them.
struct TubeRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECK_COUNTERS counters;
    explicit TubeRun(const std::vector<Given>& given) {
        for (const Given& g : given) test::put_item(c, g.item, g.value);
        CHECK_CALC_OPTIONS(c, counters);
        CHECK_TUBE_FIN_ITEMS(c, counters);
    }
    double TT(int64_t e, int64_t t) const { return c.CHECKED_INPUT.CHK_TUBE_TYPES(e, t); }
    int64_t TC(int64_t e, int64_t t) const { return c.CHECKED_INPUT.CHK_TUBE_TYPE_CODES(e, t); }
};

void expect_written(Core& c, const Written& w) {
    SCOPED_TRACE(::testing::Message() << "item " << w.item.record << "." << w.item.field << " [" << w.item.case_index
                                      << "]");
    EXPECT_PRED2(same, test::item_value(c, w.item), w.value);
    EXPECT_EQ(test::item_status(c, w.item), w.status);
}

struct Bundle {
    const char* name;
    std::vector<Given> given;
    std::vector<int64_t> fin_types;  // of tube types 1, 2, ...
    int64_t shape, material;
    std::vector<TubeValue> tube;
    std::vector<TubeTypeValue> tube_types;
    std::vector<TubeTypeCode> codes;
    std::vector<Written> written;  // every geometry and tube-type item the tube check writes
    std::vector<Entry> entries;
};

// Every element that the two checks fill is either listed or still at its reset value. All the
// bundles are checking runs with nothing given about the process.
void expect_filled(const Core& c, const Bundle& b) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    EXPECT_EQ(k.CHK_OPTION_CODES(1), 2);
    EXPECT_EQ(k.CHK_OPTION_CODES(2), 0);
    EXPECT_EQ(k.CHK_OPTION_CODES(20), 8);
    EXPECT_EQ(k.CHK_OPTION_CODES(3), 3);
    EXPECT_EQ(k.CHK_OPTION_CODES(4), 1);
    EXPECT_EQ(k.CHK_STREAM_CODES(5, 1), 1);
    EXPECT_EQ(k.CHK_STREAM_CODES(5, 2), 2);
    EXPECT_EQ(k.CHK_UNIT_CODES(1), 1);
    EXPECT_EQ(k.CHK_UNIT_CODES(5), 1);
    EXPECT_EQ(k.CHK_UNIT_CODES(6), 0);
    EXPECT_EQ(k.CHK_UNIT_CODES(12), 2);
    EXPECT_EQ(k.CHK_STANDARD_CODES(1), 1);
    EXPECT_EQ(k.CHK_TUBE_CODES(1), static_cast<int64_t>(b.fin_types.size()));
    EXPECT_EQ(k.CHK_TUBE_CODES(3), b.fin_types.at(0));
    for (int64_t t = 1; t <= 4; ++t)
        EXPECT_EQ(k.CHK_TUBE_TYPE_CODES(1, t), t <= static_cast<int64_t>(b.fin_types.size()) ? b.fin_types[t - 1] : 0);

    EXPECT_EQ(k.CHK_TUBE_CODES(2), b.shape);
    EXPECT_EQ(k.CHK_TUBE_CODES(4), b.material);
    for (int64_t e : {1, 2, 3, 5, 6, 12, 13, 14}) {
        double expected = M;
        for (const TubeValue& v : b.tube)
            if (v.e == e) expected = v.value;
        EXPECT_PRED2(same, k.CHK_TUBE(e), expected) << "CHK_TUBE(" << e << ")";
    }
    for (int64_t t = 1; t <= 4; ++t) {
        for (int64_t e = 1; e <= 28; ++e) {
            if ((e >= 6 && e <= 11) || e == 19 || e == 20) continue;  // elements of later checks
            double expected = M;
            for (const TubeTypeValue& v : b.tube_types)
                if (v.e == e && v.t == t) expected = v.value;
            EXPECT_PRED2(same, k.CHK_TUBE_TYPES(e, t), expected) << "CHK_TUBE_TYPES(" << e << ", " << t << ")";
        }
        for (int64_t e = 2; e <= 5; ++e) {
            int64_t expected = 0;
            for (const TubeTypeCode& v : b.codes)
                if (v.e == e && v.t == t) expected = v.code;
            EXPECT_EQ(k.CHK_TUBE_TYPE_CODES(e, t), expected) << "CHK_TUBE_TYPE_CODES(" << e << ", " << t << ")";
        }
    }
}

// The listed items carry their values and statuses, and no other geometry or tube-type item has
// a status, apart from those the calculation option check writes.
void expect_only_written(Core& c, const Bundle& b) {
    using Cell = std::tuple<int64_t, int64_t, int64_t, int64_t>;
    auto cell = [](Item i) {
        int64_t i1 = 0, i2 = 0, i3 = 0;
        test::locate(i, i1, i2, i3);
        return Cell{i.table, i1, i2, i.table == 5 ? i3 : 0};  // the geometry table has two indices
    };
    std::set<Cell> expected;
    for (const Written& w : b.written) {
        expect_written(c, w);
        expected.insert(cell(w.item));
    }
    for (Item option_item : {geo(102, 4), geo(102, 5), geo(110, 4), geo(111, 1)}) expected.insert(cell(option_item));
    for (int64_t t = 1; t <= 4; ++t) expected.insert(cell(tt(111, 1, t)));
    for (int64_t i2 = 1; i2 <= 100; ++i2)
        for (int64_t i1 = 1; i1 <= 6; ++i1)
            if (c.EXCHANGE_STATUS.EXCH_GEOMETRY(i1, i2) != 0) {
                EXPECT_TRUE(expected.count({2, i1, i2, 0})) << "geometry cell (" << i1 << ", " << i2 << ")";
            }
    for (int64_t i3 = 1; i3 <= 10; ++i3)
        for (int64_t i2 = 1; i2 <= 4; ++i2)
            for (int64_t i1 = 1; i1 <= 6; ++i1)
                if (c.EXCHANGE_STATUS.EXCH_TUBE_TYPES(i1, i2, i3) != 0) {
                    EXPECT_TRUE(expected.count({5, i1, i2, i3}))
                        << "tube-type cell (" << i1 << ", " << i2 << ", " << i3 << ")";
                }
}


// The findings of a case without the notes that name a tube diameter taken by default (check
// code 101 on line 110), which every case here that leaves line 110 out carries.
std::vector<test::Entry> findings(const Core& c) {
    std::vector<test::Entry> out = test::check_entries(c);
    std::erase_if(out, [](const test::Entry& e) { return e.code == 101 && e.record == 110; });
    return out;
}

// The position in the list of the first finding that is not such a note, 0 when none.
int64_t first_finding(const CheckMessageList& l) {
    for (int64_t n = 1; n <= l.count; ++n)
        if (!(l.code(n) == 101 && l.record(n) == 110)) return n;
    return 0;
}

TEST(TubeFinChecks, TypicalBundles) {
    const double Di_wall2 = INCH - 2 * 0.002;           // 0.0214
    const double Do_from_bore = 0.020 + 2 * BWG16;       // 0.023302
    const double Di_default_wall = INCH - 2 * BWG16;     // 0.022098
    const Bundle bundles[] = {
        {"round L-finned tubes given at bundle level",
         {{opt(20, 5), 2}, {geo(109, 4), 0.0635}, {geo(105, 2), 4}, {geo(110, 5), 1}, {geo(141, 1), 41},
          {geo(141, 2), 205}, {geo(141, 3), 2700}, {geo(110, 2), INCH}, {geo(126, 3), 0.002}, {geo(111, 1), 4},
          {geo(111, 2), 394}, {geo(111, 3), 0.0572}, {geo(111, 4), 0.0004}, {tt(142, 2, 1), 0}},
         {4},
         1, 41,
         {{1, Di_wall2}, {2, INCH}, {3, 0.002}, {5, 205}, {6, 2700}, {12, 394}, {13, 0.0572}, {14, 0.0004}},
         {{1, 1, Di_wall2}, {2, 1, INCH}, {3, 1, 0.002}, {12, 1, 394}, {13, 1, 0.0572}, {14, 1, 0.0004},
          {15, 1, INCH}, {16, 1, 2.8e-4}, {25, 1, 1.0}},
         {{2, 1, 4}, {3, 1, 62}, {4, 1, 1}, {5, 1, 1}},
         {{geo(109, 4), 0.0635, 4}, {geo(110, 5), 1, 4}, {geo(141, 1), 41, 4}, {geo(141, 2), 205, 4},
          {geo(141, 3), 2700, 4}, {tt(111, 6, 1), 1.0, 2}, {tt(142, 1, 1), 1, 3}, {tt(142, 2, 1), 1, 3},
          {tt(110, 2, 1), INCH, 2}, {tt(110, 1, 1), Di_wall2, 2}, {tt(126, 3, 1), 0.002, 2},
          {tt(111, 2, 1), 394, 2}, {tt(111, 5, 1), INCH, 2}, {tt(111, 3, 1), 0.0572, 2},
          {tt(111, 4, 1), 0.0004, 2}, {tt(126, 6, 1), 2.8e-4, 2}, {tt(141, 4, 1), 62, 3},
          {geo(110, 2), INCH, 4}, {geo(126, 3), 0.002, 4}, {geo(110, 1), Di_wall2, 102}, {geo(111, 2), 394, 4},
          {geo(111, 3), 0.0572, 4}, {geo(111, 4), 0.0004, 4}},
         {}},
        {"round tube with circular studs, only the tube type's bore given",
         {{opt(20, 5), 2}, {geo(105, 2), 6}, {tt(111, 1, 1), 11}, {tt(110, 1, 1), 0.020}, {tt(111, 2, 1), 79}},
         {11},
         1, 1,
         {{1, 0.020}, {2, Do_from_bore}, {3, BWG16}, {12, 79}, {13, Do_from_bore + 0.0508}, {14, 0.013}},
         // 3.14159 x 0.023302 / 0.013 = 5.63: five studs of 13 mm around the tube.
         {{1, 1, 0.020}, {2, 1, Do_from_bore}, {3, 1, BWG16}, {12, 1, 79}, {13, 1, Do_from_bore + 0.0508},
          {14, 1, 0.013}, {15, 1, Do_from_bore}, {23, 1, 5}, {24, 1, 0.013}, {25, 1, 1.0}},
         {{2, 1, 6}, {3, 1, 62}, {4, 1, 1}, {5, 1, 1}},
         {{geo(109, 4), 0, 2}, {geo(110, 5), 1, 3}, {geo(141, 1), 1, 3}, {tt(111, 6, 1), 1.0, 2},
          {tt(142, 1, 1), 1, 3}, {tt(142, 2, 1), 1, 3}, {tt(110, 2, 1), Do_from_bore, 2}, {tt(110, 1, 1), 0.020, 4},
          {tt(126, 3, 1), BWG16, 2}, {tt(111, 2, 1), 79, 4}, {tt(111, 5, 1), Do_from_bore, 2},
          {tt(111, 3, 1), Do_from_bore + 0.0508, 2}, {tt(111, 4, 1), 0.013, 2}, {tt(141, 4, 1), 62, 3},
          {tt(112, 1, 1), 5, 2}, {geo(110, 2), Do_from_bore, 102}, {geo(126, 3), BWG16, 102},
          {geo(110, 1), 0.020, 102}, {geo(111, 2), 79, 102}, {geo(111, 3), Do_from_bore + 0.0508, 102},
          {geo(111, 4), 0.013, 102}},
         {}},
        {"rectangular studs with only their crown density",
         {{opt(20, 5), 2}, {geo(105, 2), 6}, {tt(111, 1, 1), 12}, {tt(110, 2, 1), INCH}, {tt(111, 2, 1), 79}},
         {12},
         1, 1,
         {{1, Di_default_wall}, {2, INCH}, {3, BWG16}, {12, 79}, {13, INCH + 0.0508}, {14, 0.013}},
         {{1, 1, Di_default_wall}, {2, 1, INCH}, {3, 1, BWG16}, {12, 1, 79}, {13, 1, INCH + 0.0508}, {14, 1, 0.013},
          {15, 1, INCH}, {25, 1, 1.0}},
         {{2, 1, 6}, {3, 1, 62}, {4, 1, 1}, {5, 1, 1}},
         {{geo(109, 4), 0, 2}, {geo(110, 5), 1, 3}, {geo(141, 1), 1, 3}, {tt(111, 6, 1), 1.0, 2},
          {tt(142, 1, 1), 1, 3}, {tt(142, 2, 1), 1, 3}, {tt(110, 2, 1), INCH, 4}, {tt(110, 1, 1), Di_default_wall, 2},
          {tt(126, 3, 1), BWG16, 2}, {tt(111, 2, 1), 79, 4}, {tt(111, 5, 1), INCH, 2},
          {tt(111, 3, 1), INCH + 0.0508, 2}, {tt(111, 4, 1), 0.013, 2}, {tt(141, 4, 1), 62, 3},
          {tt(112, 1, 1), M, 9}, {tt(112, 2, 1), M, 9}, {geo(110, 2), INCH, 102}, {geo(126, 3), BWG16, 102},
          {geo(110, 1), Di_default_wall, 102}, {geo(111, 2), 79, 102}, {geo(111, 3), INCH + 0.0508, 102},
          {geo(111, 4), 0.013, 102}},
         {{CHECK_REQUIRED_MISSING, 112, 1, 1}, {CHECK_REQUIRED_MISSING, 112, 2, 1}}},
        {"elliptical tubes with integral fins",
         {{opt(20, 5), 2}, {geo(105, 2), 4}, {geo(110, 5), 2}, {tt(111, 1, 1), 1}, {tt(126, 1, 1), 0.036},
          {tt(126, 2, 1), 0.014}, {tt(126, 4, 1), 0.055}, {tt(126, 5, 1), 0.030}},
         {1},
         2, 1,
         {},  // the bundle takes no tube values from a non-round tube
         {{1, 1, Di_default_wall}, {2, 1, INCH}, {3, 1, BWG16}, {4, 1, 0.036}, {5, 1, 0.014}, {12, 1, 433},
          {13, 1, 2.25 * INCH}, {14, 1, 2.8e-4}, {15, 1, INCH}, {17, 1, 0.030}, {18, 1, 0.055}, {25, 1, 1.0}},
         {{2, 1, 4}, {3, 1, 62}, {4, 1, 1}, {5, 1, 1}},
         {{geo(109, 4), 0, 2}, {geo(110, 5), 2, 4}, {geo(141, 1), 1, 3}, {tt(111, 6, 1), 1.0, 2},
          {tt(142, 1, 1), 1, 3}, {tt(142, 2, 1), 1, 3}, {tt(126, 1, 1), 0.036, 4}, {tt(126, 2, 1), 0.014, 4},
          {tt(126, 3, 1), BWG16, 2}, {tt(126, 4, 1), 0.055, 4}, {tt(126, 5, 1), 0.030, 4}, {tt(111, 2, 1), 433, 2},
          {tt(111, 3, 1), 2.25 * INCH, 2}, {tt(111, 4, 1), 2.8e-4, 2}, {tt(141, 4, 1), 62, 3}},
         {}},
        {"plain tubes with a rough bore and an insert",
         {{opt(20, 5), 2}, {geo(105, 2), 8}, {tt(111, 1, 1), 8}, {tt(110, 2, 1), INCH}, {tt(126, 3, 1), BWG14},
          {geo(111, 2), 394}, {tt(142, 1, 1), 7}, {tt(142, 2, 1), 4}, {tt(142, 3, 1), 5.0e-5}},
         {8},
         1, 1,
         {{1, INCH - 2 * BWG14}, {2, INCH}, {3, BWG14}},
         {{1, 1, INCH - 2 * BWG14}, {2, 1, INCH}, {3, 1, BWG14}, {25, 1, 1.0}, {28, 1, 5.0e-5}},
         {{2, 1, 8}, {3, 1, 0}, {4, 1, 7}, {5, 1, 4}},
         {{geo(109, 4), 0, 2}, {geo(110, 5), 1, 3}, {geo(141, 1), 1, 3}, {tt(111, 6, 1), 1.0, 2},
          {tt(142, 1, 1), 7, 4}, {tt(142, 2, 1), 4, 4}, {tt(142, 3, 1), 5.0e-5, 4}, {tt(110, 2, 1), INCH, 4},
          {tt(110, 1, 1), INCH - 2 * BWG14, 2}, {tt(126, 3, 1), BWG14, 4}, {geo(110, 2), INCH, 102},
          {geo(126, 3), BWG14, 102}, {geo(110, 1), INCH - 2 * BWG14, 102}},
         {}},
        {"two tube types, the second taking the tube of the first",
         {{opt(20, 5), 2}, {geo(110, 4), 2}, {geo(105, 2), 6}, {geo(109, 4), 0.0635}, {geo(111, 1), 2},
          {tt(110, 2, 1), INCH}, {tt(126, 3, 1), 0.002}, {tt(113, 1, 1), 3}, {tt(111, 6, 2), 1.2},
          {tt(111, 3, 2), 0.061}},
         {2, 2},
         1, 1,
         {{1, Di_wall2}, {2, INCH}, {3, 0.002}, {12, 433}, {13, 2.25 * INCH}, {14, 2.8e-4}},
         {{1, 1, Di_wall2}, {2, 1, INCH}, {3, 1, 0.002}, {12, 1, 433}, {13, 1, 2.25 * INCH}, {14, 1, 2.8e-4},
          {15, 1, INCH}, {25, 1, 1.0},
          {1, 2, Di_wall2}, {2, 2, INCH}, {3, 2, 0.002}, {12, 2, 433}, {13, 2, 0.061}, {14, 2, 2.8e-4},
          {15, 2, INCH}, {25, 2, 1.2}},
         {{2, 1, 3}, {3, 1, 62}, {4, 1, 1}, {5, 1, 1}, {2, 2, 6}, {3, 2, 62}, {4, 2, 1}, {5, 2, 1}},
         {{geo(109, 4), 0.0635, 4}, {geo(110, 5), 1, 3}, {geo(141, 1), 1, 3},
          {tt(111, 6, 1), 1.0, 2}, {tt(113, 1, 1), 3, 4}, {tt(142, 1, 1), 1, 3}, {tt(142, 2, 1), 1, 3},
          {tt(110, 2, 1), INCH, 4}, {tt(110, 1, 1), Di_wall2, 2}, {tt(126, 3, 1), 0.002, 4},
          {tt(111, 2, 1), 433, 2}, {tt(111, 5, 1), INCH, 2}, {tt(111, 3, 1), 2.25 * INCH, 2},
          {tt(111, 4, 1), 2.8e-4, 2}, {tt(141, 4, 1), 62, 3},
          {geo(110, 2), INCH, 102}, {geo(126, 3), 0.002, 102}, {geo(110, 1), Di_wall2, 102}, {geo(111, 2), 433, 102},
          {geo(111, 3), 2.25 * INCH, 102}, {geo(111, 4), 2.8e-4, 102},
          {tt(111, 6, 2), 1.2, 4}, {tt(142, 1, 2), 1, 3}, {tt(142, 2, 2), 1, 3}, {tt(110, 2, 2), INCH, 2},
          {tt(110, 1, 2), Di_wall2, 2}, {tt(126, 3, 2), 0.002, 2}, {tt(111, 2, 2), 433, 2},
          {tt(111, 5, 2), INCH, 2}, {tt(111, 3, 2), 0.061, 4}, {tt(111, 4, 2), 2.8e-4, 2}, {tt(141, 4, 2), 62, 3}},
         {}},
    };
    for (const Bundle& b : bundles) {
        SCOPED_TRACE(b.name);
        TubeRun run(b.given);
        expect_filled(run.c, b);
        expect_only_written(run.c, b);
        EXPECT_EQ(findings(run.c), b.entries);
        EXPECT_EQ(run.counters.errors, static_cast<int64_t>(b.entries.size()));
        EXPECT_EQ(run.counters.warnings, 0);
    }
}

// Do, Di and wall of tube type 1 from whichever are given, by the first rule that applies; the
// statuses are those of the tube type's items 110.2, 126.3 and 110.1.
TEST(TubeFinChecks, RoundTubeCompletion) {
    struct Row {
        double bundle_do, bundle_wall, bundle_di, od, wall, bore;  // given
        double e_od, e_wall, e_bore;
        int64_t s_od, s_wall, s_bore;
        std::vector<Entry> entries;
        const char* why;
    };
    const double Di_wall2 = INCH - 2 * 0.002;
    const Row rows[] = {
        {M, M, M, INCH, 0.002, 0.020, INCH, 0.002, Di_wall2, 4, 4, 6, {{CHECK_OUTSIDE_ABSOLUTE, 110, 1, 1}},
         "all three given: the bore follows Do - 2w and the given one is an error"},
        {INCH, 0.002, 0.020, M, M, M, INCH, 0.002, Di_wall2, 2, 2, 2, {{CHECK_OUTSIDE_ABSOLUTE, 110, 1, 0}},
         "all three at bundle level: the bore follows Do - 2w, the given one is an error, the tube type's items "
         "show them without a source of their own"},
        {M, M, M, INCH, M, 0.0212, INCH, 0.0021, 0.0212, 4, 2, 4, {}, "Do and Di: the wall between them"},
        {M, M, M, INCH, 0.002, M, INCH, 0.002, Di_wall2, 4, 4, 2, {}, "Do and wall"},
        {M, M, M, M, 0.002, 0.020, 0.024, 0.002, 0.020, 2, 4, 4, {}, "Di and wall"},
        {M, M, M, M, M, 0.020, 0.020 + 2 * BWG16, BWG16, 0.020, 2, 2, 4, {}, "Di alone: a BWG 16 wall"},
        {M, M, M, INCH, M, M, INCH, BWG16, INCH - 2 * BWG16, 4, 2, 2, {}, "Do alone: a BWG 16 wall"},
        {M, M, M, M, 0.002, M, INCH, 0.002, Di_wall2, 2, 4, 2, {}, "wall alone: a one-inch tube"},
        {M, M, M, M, M, M, INCH, BWG16, INCH - 2 * BWG16, 2, 2, 2, {}, "nothing: a one-inch BWG 16 tube"},
        {INCH, M, M, M, 0.002, M, INCH, 0.002, Di_wall2, 2, 4, 2, {}, "bundle Do with the tube type's wall"},
        {M, M, M, INCH, 0.02, M, INCH, 0.02, INCH - 0.04, 4, 6, 2, {{CHECK_OUTSIDE_ABSOLUTE, 126, 3, 1}},
         "a wall thicker than 0.4 Do is an error"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<Given> given{{opt(20, 5), 2}};
        auto give = [&](Item i, double v) {
            if (v != M) given.push_back({i, v});
        };
        give(geo(110, 2), r.bundle_do);
        give(geo(126, 3), r.bundle_wall);
        give(geo(110, 1), r.bundle_di);
        give(tt(110, 2, 1), r.od);
        give(tt(126, 3, 1), r.wall);
        give(tt(110, 1, 1), r.bore);
        TubeRun run(given);
        EXPECT_PRED2(same, run.TT(2, 1), r.e_od);
        EXPECT_PRED2(same, run.TT(3, 1), r.e_wall);
        EXPECT_PRED2(same, run.TT(1, 1), r.e_bore);
        EXPECT_EQ(test::item_status(run.c, tt(110, 2, 1)), r.s_od);
        EXPECT_EQ(test::item_status(run.c, tt(126, 3, 1)), r.s_wall);
        EXPECT_EQ(test::item_status(run.c, tt(110, 1, 1)), r.s_bore);
        // A bundle item not given ends with the completed tube, shown without a source (102); one
        // given keeps the host's value, accepted when it is the completed one and refused when not.
        const auto bundle = [](double given, double completed) {
            if (given == M) return std::pair{completed, int64_t{102}};
            return std::pair{given, std::fabs(given - completed) <= 0.001 * completed ? int64_t{4} : int64_t{6}};
        };
        const auto [od, s_od] = bundle(r.bundle_do, r.e_od);
        const auto [wall, s_wall] = bundle(r.bundle_wall, r.e_wall);
        const auto [bore, s_bore] = bundle(r.bundle_di, r.e_bore);
        expect_written(run.c, {geo(110, 2), od, s_od});
        expect_written(run.c, {geo(126, 3), wall, s_wall});
        expect_written(run.c, {geo(110, 1), bore, s_bore});
        EXPECT_EQ(findings(run.c), r.entries);
    }
}

TEST(TubeFinChecks, BoreOffByMoreThanATenthOfAPercentIsReportedWithItsBand) {
    TubeRun run({{opt(20, 5), 2}, {tt(110, 2, 1), INCH}, {tt(126, 3, 1), 0.002}, {tt(110, 1, 1), 0.020}});
    const CheckMessageList& l = run.c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.values(1, 1), 0.020);
    // lo = max(0.995 Di, 0.999 (Do - 2w)) and hi = min(1.005 Di, 1.001 (Do - 2w), Do) with Di = 0.0214.
    EXPECT_NEAR(l.values(2, 1), 0.999 * 0.0214, 1e-12);
    EXPECT_NEAR(l.values(3, 1), 1.001 * 0.0214, 1e-12);
    EXPECT_EQ(l.unit_kinds(1, 1), IK_LENGTH);
    EXPECT_EQ(test::item_value(run.c, tt(110, 1, 1)), 0.020);  // a rejected value stays as given
}

// Tube types are runs of rows: each ends after the one before and before the last row; the last
// tube type ends at the last row without a check.
TEST(TubeFinChecks, LastRowOfEachTubeType) {
    struct Row {
        double rows, last1, last2;
        int64_t tc1, tc2, tc3;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {6, 2, 4, 2, 4, 6, {}, "rows 1-2, 3-4, 5-6"},
        {6, M, 4, 0, 4, 6, {{CHECK_REQUIRED_MISSING, 113, 1, 1}}, "the first end is required"},
        {6, 3, 3, 3, 0, 6, {{CHECK_OUTSIDE_ABSOLUTE, 113, 1, 2}}, "the second must end after the first"},
        {6, 6, 4, 0, 4, 6, {{CHECK_OUTSIDE_ABSOLUTE, 113, 1, 1}}, "the last row belongs to the last tube type"},
        {M, 200, 900, 200, 900, 0, {}, "no rows given: ends up to 1000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<Given> given{{opt(20, 5), 2}, {geo(110, 4), 3}, {tt(111, 1, 1), 8}};
        if (r.rows != M) given.push_back({geo(105, 2), r.rows});
        if (r.last1 != M) given.push_back({tt(113, 1, 1), r.last1});
        given.push_back({tt(113, 1, 2), r.last2});
        TubeRun run(given);
        EXPECT_EQ(run.TC(2, 1), r.tc1);
        EXPECT_EQ(run.TC(2, 2), r.tc2);
        EXPECT_EQ(run.TC(2, 3), r.tc3);
        EXPECT_EQ(test::item_status(run.c, tt(113, 1, 3)), 0);  // never read
        EXPECT_EQ(findings(run.c), r.entries);
    }
}

// Fins of neighbouring round tubes must not overlap: without a transverse pitch the tip may reach
// 2.3622 Do (0.060 m on a one-inch tube), with one it may reach the pitch.
TEST(TubeFinChecks, FinTipUpperLimit) {
    struct Row { double pitch; int64_t status; double limit; const char* why; };
    const Row rows[] = {
        {M, 6, 0.060, "no pitch"},
        {0.001, 6, 0.060, "a pitch of 1 mm or less counts as none"},
        {0.0635, 4, 0.0635, "the pitch"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<Given> given{{opt(20, 5), 2}, {tt(110, 2, 1), INCH}, {tt(111, 3, 1), 0.061}};
        if (r.pitch != M) given.push_back({geo(109, 4), r.pitch});
        TubeRun run(given);
        EXPECT_EQ(test::item_status(run.c, tt(111, 3, 1)), r.status);
        const CheckMessageList& l = run.c.CHECK_MESSAGE_LIST;
        const int64_t f = first_finding(l);
        if (r.status == 6) {
            ASSERT_EQ(findings(run.c).size(), 1u);
            EXPECT_EQ(l.code(f), CHECK_OUTSIDE_ABSOLUTE);
            EXPECT_NEAR(l.values(3, f), r.limit, 1e-6);  // 2.3622 x 0.0254 = 0.05999988
            EXPECT_PRED2(same, run.TT(13, 1), 2.25 * INCH);  // the default stands
        } else {
            EXPECT_EQ(f, 0);
            EXPECT_PRED2(same, run.TT(13, 1), 0.061);
        }
    }
}

// What each fin type adds or leaves out.
TEST(TubeFinChecks, FinTypeSpecifics) {
    struct Row {
        const char* why;
        std::vector<Given> given;
        std::vector<TubeTypeValue> values;  // of tube type 1
        std::vector<Written> written;
        std::vector<Entry> entries;
    };
    const Row rows[] = {
        {"serrated fins: serration length and width with default kind 1",
         {{tt(111, 1, 1), 9}},
         {{21, 1, M}, {22, 1, 0.008}, {15, 1, INCH}},
         {{tt(112, 4, 1), M, 1}, {tt(112, 3, 1), M, 1}, {tt(111, 5, 1), INCH, 2}},
         {}},
        {"serrated fins sit on the tube: a root below Do is an error",
         {{tt(111, 1, 1), 9}, {tt(111, 5, 1), 0.020}},
         {{15, 1, INCH}},
         {{tt(111, 5, 1), 0.020, 6}},
         {{CHECK_OUTSIDE_ABSOLUTE, 111, 5, 1}}},
        {"tube in plate: no tip is read, checked or written back",
         {{tt(111, 1, 1), 7}, {geo(111, 3), 0.05}, {tt(111, 5, 1), 0.020}},
         {{13, 1, M}, {15, 1, 0.020}, {12, 1, 433}},
         {{tt(111, 3, 1), M, 0}, {geo(111, 3), 0.05, 0}, {tt(111, 5, 1), 0.020, 4}, {geo(111, 2), 433, 102},
          {geo(111, 4), 2.8e-4, 102}},
         {}},
        {"low fins: the tip is required",
         {{tt(111, 1, 1), 10}},
         {{13, 1, M}},
         {{tt(111, 3, 1), M, 9}},
         {{CHECK_REQUIRED_MISSING, 111, 3, 1}}},
        {"low fins: a tip inside the tube is an error",
         {{tt(111, 1, 1), 10}, {tt(111, 3, 1), 0.020}},
         {{13, 1, M}},
         {{tt(111, 3, 1), 0.020, 6}},
         {{CHECK_OUTSIDE_ABSOLUTE, 111, 3, 1}}},
        {"low fins from the bundle's tip: a default shown without a source, the bundle's tip accepted",
         {{tt(111, 1, 1), 10}, {geo(111, 3), 0.030}},
         {{13, 1, 0.030}},
         {{tt(111, 3, 1), 0.030, 2}, {geo(111, 3), 0.030, 4}},
         {}},
        {"bi-metallic fins add the root thickness",
         {{tt(111, 1, 1), 5}},
         {{16, 1, 2.8e-4}},
         {{tt(126, 6, 1), 2.8e-4, 2}},
         {}},
        {"fin and tube material 41 need their own data",
         {{tt(111, 1, 1), 2}, {geo(141, 1), 41}, {tt(141, 4, 1), 41}},
         {{26, 1, M}, {27, 1, M}},
         {{geo(141, 2), M, 9}, {geo(141, 3), M, 9}, {tt(141, 6, 1), M, 9}, {tt(141, 5, 1), M, 9}},
         {{CHECK_REQUIRED_MISSING, 141, 2, 0}, {CHECK_REQUIRED_MISSING, 141, 3, 0},
          {CHECK_REQUIRED_MISSING, 141, 6, 1}, {CHECK_REQUIRED_MISSING, 141, 5, 1}}},
        {"fin material 41 with its data",
         {{tt(111, 1, 1), 2}, {tt(141, 4, 1), 41}, {tt(141, 6, 1), 2700}, {tt(141, 5, 1), 205}},
         {{26, 1, 2700}, {27, 1, 205}},
         {{tt(141, 4, 1), 41, 4}, {tt(141, 6, 1), 2700, 4}, {tt(141, 5, 1), 205, 4}},
         {}},
        {"fin density above the normal range: a warning",
         {{tt(111, 1, 1), 2}, {tt(111, 2, 1), 1200}},
         {{12, 1, 1200}},
         {{tt(111, 2, 1), 1200, 5}, {geo(111, 2), 1200, 102}},
         {{CHECK_OUTSIDE_NORMAL, 111, 2, 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<Given> given = r.given;
        given.push_back({opt(20, 5), 2});
        TubeRun run(given);
        for (const TubeTypeValue& v : r.values)
            EXPECT_PRED2(same, run.TT(v.e, v.t), v.value) << "CHK_TUBE_TYPES(" << v.e << ", " << v.t << ")";
        for (const Written& w : r.written) expect_written(run.c, w);
        EXPECT_EQ(findings(run.c), r.entries);
    }
}

// A bundle fin density or thickness of 0 passes the silent read (its lower limit is 0), but it
// would be a divisor: of the fin thickness limits (0.8 / N) and of the studs per crown (3.14159
// Do / s). Such a bundle value is no preset.
TEST(TubeFinChecks, ZeroBundleFinDensityOrThicknessIsNoPreset) {
    {
        SCOPED_TRACE("G-finned");
        TubeRun run({{opt(20, 5), 2}, {geo(111, 1), 2}, {geo(111, 2), 0.0}, {geo(111, 4), 0.0}});
        expect_written(run.c, {tt(111, 2, 1), 433, 2});
        expect_written(run.c, {tt(111, 4, 1), 2.8e-4, 2});
        // The zeros given stay, refused: the tube does not take them.
        expect_written(run.c, {geo(111, 2), 0.0, 6});
        expect_written(run.c, {geo(111, 4), 0.0, 6});
        EXPECT_EQ(findings(run.c), (std::vector<Entry>{{CHECK_OUTSIDE_ABSOLUTE, 111, 2, 0}, {CHECK_OUTSIDE_ABSOLUTE, 111, 4, 0}}));
    }
    {
        SCOPED_TRACE("circular studs");
        TubeRun run({{opt(20, 5), 2}, {geo(111, 1), 11}, {geo(111, 2), 0.0}, {geo(111, 4), 0.0}});
        // 3.14159 x 0.0254 / 0.013 = 6.14: six studs of the default thickness.
        EXPECT_EQ(run.TT(23, 1), 6.0);
        EXPECT_EQ(run.TT(24, 1), 0.013);
        // The crown density has no preset left: it is required; the zero thickness given is refused.
        EXPECT_EQ(findings(run.c),
                  (std::vector<Entry>{{CHECK_REQUIRED_MISSING, 111, 2, 1}, {CHECK_OUTSIDE_ABSOLUTE, 111, 4, 0}}));
    }
}

// The stud width default (3.14159 Do / n - 0.001 n) turns negative from about nine studs on a
// one-inch tube; a crown that crowded has no default width and the width is required.
TEST(TubeFinChecks, StudWidthDefaultOnlyWherePositive) {
    struct Row { double od, studs, width; int64_t status; std::vector<Entry> entries; const char* why; };
    const Row rows[] = {
        {2 * INCH, 10, 3.14159 * 2 * INCH / 10 - 0.010, 2, {}, "ten studs on a two-inch tube: the rule's 6 mm"},
        {INCH, 10, M, 9, {{CHECK_REQUIRED_MISSING, 112, 2, 1}}, "ten studs on a one-inch tube: the rule gives -2 mm"},
        {INCH, 1, M, 9, {{CHECK_OUTSIDE_NORMAL, 112, 1, 1}, {CHECK_REQUIRED_MISSING, 112, 2, 1}},
         "one stud: no rule"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        TubeRun run({{opt(20, 5), 2}, {tt(111, 1, 1), 13}, {tt(110, 2, 1), r.od}, {tt(111, 2, 1), 79},
                     {tt(112, 1, 1), r.studs}});
        EXPECT_PRED2(same, run.TT(24, 1), r.width);
        EXPECT_EQ(test::item_status(run.c, tt(112, 2, 1)), r.status);
        EXPECT_EQ(findings(run.c), r.entries);
    }
}

TEST(TubeFinChecks, NeedsTheTubeTypesOfTheOptionCheck) {
    auto owner = std::make_unique<Core>();
    CHECK_COUNTERS counters;
    EXPECT_THROW(CHECK_TUBE_FIN_ITEMS(*owner, counters), CoreError);
}

// Only the user-specified material (41) takes a given conductivity and density. Given with any
// other material, or with none (the default carbon steel tube, aluminium 1060 fin), each given
// value is noted on its item with the value given: a note, not a warning, and nothing counted.
TEST(TubeFinChecks, MaterialValuesTheMaterialCodeOverridesAreNoted) {
    struct Row { std::vector<Given> given; std::vector<Entry> notes; const char* why; };
    const Row rows[] = {
        {{{geo(141, 2), 45}, {geo(141, 3), 7850}}, {{105, 141, 2, 0}, {105, 141, 3, 0}}, "tube without a code"},
        {{{geo(141, 1), 1}, {geo(141, 2), 45}}, {{105, 141, 2, 0}}, "carbon steel tube, conductivity only"},
        {{{geo(141, 1), 41}, {geo(141, 2), 45}, {geo(141, 3), 7850}}, {}, "the user-specified tube takes them"},
        {{{tt(141, 5, 1), 205}, {tt(141, 6, 1), 2700}}, {{105, 141, 5, 1}, {105, 141, 6, 1}}, "fin without a code"},
        {{{tt(141, 4, 1), 41}, {tt(141, 5, 1), 205}, {tt(141, 6, 1), 2700}}, {}, "the user-specified fin"},
        {{{geo(141, 1), 1}}, {}, "nothing given, nothing noted"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<Given> given{{opt(20, 5), 2}};
        given.insert(given.end(), r.given.begin(), r.given.end());
        TubeRun run(given);
        const CheckMessageList& l = run.c.CHECK_MESSAGE_LIST;
        std::vector<Entry> notes;
        for (int64_t n = 1; n <= l.count; ++n) {
            if (l.code(n) != 105) continue;
            notes.push_back({l.code(n), l.record(n), l.field(n), l.case_index(n)});
            EXPECT_EQ(l.severity(n), 3);
            const Item item = l.case_index(n) == 0 ? geo(141, l.field(n)) : tt(141, l.field(n), l.case_index(n));
            for (const Given& g : r.given) {
                if (g.item.record == item.record && g.item.field == item.field && g.item.case_index == item.case_index) {
                    EXPECT_EQ(l.values(1, n), g.value);
                }
            }
        }
        EXPECT_EQ(notes, r.notes);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
