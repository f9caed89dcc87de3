#include "core/properties/intake/property_intake.h"

#include <gtest/gtest.h>

#include "core/base/error.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Curve {
    FArray<double, 26, 3> rows{};
    int64_t n = 0;
    double T(int64_t i) const { return rows(i, 1); }
    double h(int64_t i) const { return rows(i, 2); }
    double x(int64_t i) const { return rows(i, 3); }
};

Curve fill(FArray<double, 4> T, FArray<double, 4> cp, int64_t given, int64_t n_out, double quality) {
    Curve c;
    c.n = n_out;
    FILL_CURVE_POINTS(given, T.flat(), cp.flat(), quality, 26, c.n, c.rows.flat());
    return c;
}


// The specific heat is linear in T, so the trapezium rule is the exact integral:
// 300 to 400 K with 4000 to 4200 J/(kg K) gives 100 x 4100 = 410000 J/kg.
TEST(FillCurvePoints, TrapeziumIsExactForLinearSpecificHeat) {
    const Curve kept = fill({300.0, 400.0, 0.0, 0.0}, {4000.0, 4200.0, 0.0, 0.0}, 2, 2, 0.0);
    EXPECT_EQ(kept.n, 2);
    EXPECT_EQ(kept.h(1), 0.0);
    EXPECT_NEAR(kept.h(2), 410000.0, 1e-6);

    const Curve cut = fill({300.0, 400.0, 0.0, 0.0}, {4000.0, 4200.0, 0.0, 0.0}, 2, 0, 1.0);
    ASSERT_EQ(cut.n, 6);
    EXPECT_NEAR(cut.T(2), 320.0, 1e-9);
    EXPECT_NEAR(cut.h(2), 0.5 * (4000.0 + 4040.0) * 20.0, 1e-6);
    EXPECT_NEAR(cut.h(6), 410000.0, 1e-6);
    EXPECT_NEAR(cut.T(6), 400.0, 1e-9);
    for (int64_t i = 1; i <= 6; ++i) EXPECT_EQ(cut.x(i), 1.0);
}

TEST(FillCurvePoints, SubdivisionByGivenCount) {
    struct Row { int64_t given, out; };
    for (const Row r : {Row{2, 6}, Row{3, 7}, Row{4, 7}}) {
        SCOPED_TRACE(r.given);
        const Curve c = fill({300.0, 310.0, 330.0, 360.0}, {2000.0, 2000.0, 2000.0, 2000.0}, r.given, 0, 0.0);
        EXPECT_EQ(c.n, r.out);
        EXPECT_NEAR(c.h(c.n), 2000.0 * (c.T(c.n) - 300.0), 1e-6);
    }
    // Five or more points are not cut.
    FArray<double, 5> T{300.0, 310.0, 320.0, 330.0, 340.0}, cp{1.0, 1.0, 1.0, 1.0, 1.0};
    FArray<double, 26, 3> rows{};
    int64_t n = 0;
    FILL_CURVE_POINTS(5, T.flat(), cp.flat(), 0.0, 26, n, rows.flat());
    EXPECT_EQ(n, 5);
    // A cut curve that does not fit its rows is refused.
    n = 0;
    EXPECT_THROW(FILL_CURVE_POINTS(2, T.flat(), cp.flat(), 0.0, 4, n, rows.flat()), CoreError);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
