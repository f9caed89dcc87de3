// The grid look-up: nodes exactly, bilinear cells, held and continued ends, the step order, the
// console lines and the refusal of an axis longer than the work vector.
#include "core/heat_transfer/table_lookup.h"

#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/run/run_files.h"
#include "core_test.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A 4 x 3 grid of v(x, y) = 2 + 3x - y + 0.5 x y on x = 0, 1, 3, 6 and y = 10, 20, 40: bilinear
// in each cell, so a bilinear look-up reproduces it exactly inside the grid.
class LookupTest : public CoreTest {
protected:
    TempFolder dir;
    const std::string console = dir.file("console.txt");
    FArray<double, 4> X{0.0, 1.0, 3.0, 6.0};
    FArray<double, 3> Y{10.0, 20.0, 40.0};
    FArray<double, 12> table{};
    LookupInts orders{1, 1}, sizes{4, 3}, options{}, flags{};

    static double v(double x, double y) { return 2.0 + 3.0 * x - y + 0.5 * x * y; }
    void SetUp() override {
        for (int64_t j = 1; j <= 3; ++j)
            for (int64_t i = 1; i <= 4; ++i) table((j - 1) * 4 + i) = v(X(i), Y(j));
        UnitOpenRequest request;
        request.name = console;
        request.status = UnitOpenStatus::Replace;
        ASSERT_EQ(c.units.open(UNIT_CONSOLE, request), UnitStatus::Ok);
    }
    double at(double x, double y) {
        const LookupReals point{x, y};
        return LOOKUP(c, table.flat(), 2, orders, point, sizes, X.flat(), Y.flat(), {}, {}, {}, {}, {}, options, flags);
    }
    std::vector<std::string> lines() {
        c.units.close(UNIT_CONSOLE);
        std::vector<std::string> out;
        std::istringstream in(file_bytes(console));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(LookupTest, NodesCellsAndEnds) {
    for (int64_t i = 1; i <= 4; ++i)
        for (int64_t j = 1; j <= 3; ++j) EXPECT_EQ(at(X(i), Y(j)), v(X(i), Y(j))) << i << "," << j;
    EXPECT_NEAR(at(2.0, 30.0), v(2.0, 30.0), 1e-12);
    EXPECT_NEAR(at(4.5, 12.0), v(4.5, 12.0), 1e-12);
    EXPECT_EQ(flags(1), 0);
    EXPECT_EQ(flags(2), 0);

    // Bit 0 clear: held at the end; the flag says so and stays.
    EXPECT_NEAR(at(9.0, 50.0), v(6.0, 40.0), 1e-12);
    EXPECT_EQ(flags(1), -1);
    EXPECT_EQ(flags(2), -1);
    EXPECT_NEAR(at(-1.0, 15.0), v(0.0, 15.0), 1e-12);
    at(2.0, 30.0);
    EXPECT_EQ(flags(1), -1) << "flags are the caller's to clear";

    // Bit 0 set: the end cells continued (v is bilinear, so exact).
    options = {1, 1};
    EXPECT_NEAR(at(9.0, 60.0), v(9.0, 60.0), 1e-9);
    EXPECT_NEAR(at(-1.0, 5.0), v(-1.0, 5.0), 1e-9);
}

TEST_F(LookupTest, StepOrderTakesTheLowerNode) {
    orders = {0, 1};
    EXPECT_NEAR(at(2.9, 30.0), v(1.0, 30.0), 1e-12) << "not the nearer node 3";
    EXPECT_NEAR(at(-5.0, 30.0), v(0.0, 30.0), 1e-12);
    EXPECT_NEAR(at(8.0, 30.0), v(6.0, 30.0), 1e-12);
    EXPECT_EQ(flags(1), 0) << "order 0 leaves the flag";
}

TEST_F(LookupTest, OrderTwoWarnsAndWorksAsOrderOne) {
    orders = {2, 1};
    EXPECT_NEAR(at(2.0, 30.0), v(2.0, 30.0), 1e-12);
    const std::vector<std::string> ls = lines();
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0], " <<<INTRP1>>> Interpolation scheme for Order 2 not coded yet.");
    EXPECT_EQ(ls[1], " <<<INTRP1>>> Order 1 used instead.");
}

TEST_F(LookupTest, AnAxisLongerThanThirtyIsRefused) {
    sizes(3) = 31;  // a size beyond d still takes part in the check
    EXPECT_EQ(at(2.0, 30.0), 0.0);
    for (int64_t k = 1; k <= 7; ++k) EXPECT_EQ(flags(k), LOOKUP_REFUSED);
    const std::vector<std::string> ls = lines();
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0], " <<<LOOKUP>>> Size of vectors exceeds limit ( 30)");
    EXPECT_EQ(ls[1], " <<<LOOKUP>> Request from the Custodian of LOOKUP  to increase VCSZMX to more than  31");
}

// Seven dimensions, two nodes each: 128 corners, a multilinear function reproduced exactly.
TEST_F(CoreTest, SevenDimensionsUseEveryCombination) {
    FArray<double, 128> t{};
    auto f = [](const double* p) {
        double s = 1.0;
        for (int k = 0; k < 7; ++k) s += (k + 1) * p[k] + 0.1 * p[k] * p[(k + 1) % 7];
        return s;
    };
    // Only products of different coordinates: multilinear on the unit cube.
    for (int64_t n = 0; n < 128; ++n) {
        double p[7];
        for (int k = 0; k < 7; ++k) p[k] = static_cast<double>((n >> k) & 1);
        t(n + 1) = f(p);
    }
    const FArray<double, 2> axis{0.0, 1.0};
    const LookupInts orders{1, 1, 1, 1, 1, 1, 1}, sizes{2, 2, 2, 2, 2, 2, 2}, options{};
    LookupInts flags{};
    const LookupReals point{0.1, 0.9, 0.5, 0.3, 0.7, 0.2, 0.6};
    const double p[7] = {0.1, 0.9, 0.5, 0.3, 0.7, 0.2, 0.6};
    const double value = LOOKUP(c, t.flat(), 7, orders, point, sizes, axis.flat(), axis.flat(), axis.flat(),
                                axis.flat(), axis.flat(), axis.flat(), axis.flat(), options, flags);
    EXPECT_NEAR(value, f(p), 1e-12);
}

TEST(BracketInVector, EndsNodesAndIntervals) {
    const FArray<double, 5> V{1.0, 2.0, 4.0, 8.0, 16.0};
    struct Row {
        double x;
        int64_t upper, lower;
    };
    const Row rows[] = {{0.5, 1, 0}, {17.0, 0, 5}, {1.0, 1, 1}, {16.0, 5, 5}, {4.0, 3, 3},
                        {4.000001, 3, 3}, {3.0, 3, 2}, {15.9, 5, 4}, {1.1, 2, 1}, {7.9999999, 4, 4}};
    for (const Row& r : rows) {
        int64_t upper = -1, lower = -1;
        BRACKET_IN_VECTOR(r.x, 5, V.flat(), upper, lower);
        EXPECT_EQ(upper, r.upper) << r.x;
        EXPECT_EQ(lower, r.lower) << r.x;
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
