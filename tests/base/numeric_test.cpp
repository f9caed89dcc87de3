#include "core/base/numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/whole_number.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A 1-based view of a test vector, as a caller passes its own table.
template <class T>
ArrayRef<T> view(std::vector<T>& v) {
    return ArrayRef<T>(v.data(), 1, static_cast<int64_t>(v.size()));
}
ArrayRef<const double> cview(const std::vector<double>& v) {
    return ArrayRef<const double>(v.data(), 1, static_cast<int64_t>(v.size()));
}

struct Interp {
    double y = -999, slope = -999;
    int64_t flag = -999;
};
Interp interpolate(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& D,
                   int64_t mode, double x, int64_t first = 1, int64_t last = -1) {
    if (last < 0) last = static_cast<int64_t>(X.size());
    Interp r;
    INTERPOLATE_TABLE(first, last, cview(X), cview(Y), cview(D), mode, x, r.y, r.slope, r.flag);
    return r;
}

// Cubic Hermite polynomial on [x0, x1] with end values y0, y1 and end slopes m0, m1, from its
// four basis functions (independent of the routine's nested form).
double hermite(double x0, double x1, double y0, double y1, double m0, double m1, double x) {
    const double h = x1 - x0, t = (x - x0) / h;
    const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
    const double h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
    return h00 * y0 + h10 * h * m0 + h01 * y1 + h11 * h * m1;
}


TEST(IsSetStrictUnused, OnlyTheMarkerWithinOneTenthOfItselfIsUnset) {
    struct Row { double v; int64_t set; const char* why; };
    const Row rows[] = {
        {1e-20, LOGICAL_FALSE, "the marker"},
        {1.05e-20, LOGICAL_FALSE, "within 1e-21 of the marker"},
        {0.95e-20, LOGICAL_FALSE, "within 1e-21 below the marker"},
        {2e-20, LOGICAL_TRUE, "IS_GIVEN's band, but outside the strict one"},
        {0.0, LOGICAL_TRUE, "zero is set"},
        {2e15, LOGICAL_TRUE, "no upper limit, unlike IS_GIVEN"},
        {std::nan(""), LOGICAL_TRUE, "unordered counts as set"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(IS_SET_STRICT_UNUSED(r.v), r.set);
    }
}

TEST(SortWithIndex, EdgeCases) {
    struct Row {
        std::vector<double> values;
        int64_t first, start, last;
        std::vector<double> sorted;
        std::vector<int64_t> position;  // 0 where the routine must not write
        int64_t moved;
        const char* why;
    };
    const Row rows[] = {
        {{3, 1, 2}, 1, 1, 3, {1, 2, 3}, {3, 1, 2}, 1, "each value reports its final place"},
        {{1, 2, 3}, 1, 1, 3, {1, 2, 3}, {1, 2, 3}, 0, "an ordered slice does not move"},
        {{2, 1, 1}, 1, 1, 3, {1, 1, 2}, {3, 1, 2}, 1, "equal values keep their order"},
        {{1, 1, 1}, 1, 1, 3, {1, 1, 1}, {1, 2, 3}, 0, "equal values never count as moved"},
        {{9, 3, 1, 2, 0}, 2, 2, 4, {9, 1, 2, 3, 0}, {0, 4, 2, 3, 0}, 1, "only the slice is sorted"},
        {{1, 4, 2, 3}, 1, 3, 4, {1, 2, 3, 4}, {1, 4, 2, 3}, 1, "the places before start are in order"},
        {{4, 3, 2, 1}, 1, 0, 4, {1, 2, 3, 4}, {4, 3, 2, 1}, 1, "a start below first sorts the slice"},
        {{5}, 1, 1, 1, {5}, {1}, 0, "one value"},
        {{2, 1}, 2, 2, 1, {2, 1}, {0, 0}, 0, "last below first: nothing to do"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<double> v = r.values;
        std::vector<int64_t> pos(v.size(), 0);
        int64_t moved = -1;
        SORT_WITH_INDEX(view(v), r.first, r.start, r.last, view(pos), moved);
        EXPECT_EQ(v, r.sorted);
        EXPECT_EQ(pos, r.position);
        EXPECT_EQ(moved, r.moved);
    }
}

TEST(SortWithIndex, SortsAColumnOfATableInPlace) {
    FArray<double, 4, 3> table{};
    for (int64_t i = 1; i <= 4; ++i)
        for (int64_t j = 1; j <= 3; ++j) table(i, j) = 10.0 * j + (j == 2 ? 5 - i : i);
    FArray<int64_t, 4> position{};
    int64_t moved = 0;
    SORT_WITH_INDEX(table.at(1, 2), 1, 1, 4, position.flat(), moved);
    for (int64_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(table(i, 1), 10.0 + i);  // neighbouring columns untouched
        EXPECT_EQ(table(i, 2), 20.0 + i);
        EXPECT_EQ(table(i, 3), 30.0 + i);
        EXPECT_EQ(position(i), 5 - i);
    }
    EXPECT_EQ(moved, 1);
}

// Against std::stable_sort of the places by value: the value from place k must end where the
// stable order puts it. Few distinct values, so ties are frequent.
TEST(SortWithIndex, AgreesWithAStableSortOnRandomSlices) {
    std::mt19937_64 rng(20240601);
    for (int trial = 0; trial < 400; ++trial) {
        const int64_t n = 1 + static_cast<int64_t>(rng() % 25);
        const int64_t first = 1 + static_cast<int64_t>(rng() % 4);
        const int64_t last = first + n - 1;
        std::vector<double> v(static_cast<size_t>(last + 3));
        for (double& e : v) e = trial % 2 ? static_cast<double>(rng() % 5) : std::ldexp(double(rng() >> 11), -53);
        const std::vector<double> before = v;
        std::vector<int64_t> pos(v.size(), -7);
        int64_t moved = -1;
        SORT_WITH_INDEX(view(v), first, first, last, view(pos), moved);

        std::vector<int64_t> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), first);
        std::stable_sort(order.begin(), order.end(),
                         [&](int64_t a, int64_t b) { return before[a - 1] < before[b - 1]; });
        bool identity = true;
        for (int64_t r = 0; r < n; ++r) {
            const int64_t from = order[r], to = first + r;
            ASSERT_EQ(pos[from - 1], to) << "trial " << trial;
            ASSERT_EQ(v[to - 1], before[from - 1]) << "trial " << trial;
            identity = identity && from == to;
        }
        for (int64_t k = 1; k <= static_cast<int64_t>(v.size()); ++k)
            if (k < first || k > last) {
                ASSERT_EQ(v[k - 1], before[k - 1]);
                ASSERT_EQ(pos[k - 1], -7);
            }
        EXPECT_EQ(moved, identity ? 0 : 1);
    }
}

// Points (0,0), (1,1), (2,8), mode 1, worked by hand:
// x = 1.5 lies in the second interval: S = 7, left secant SL = 1; it is the last interval, so
// SR = 2S - SL = 13. Plain means: D1 = (1 - 7)/2 = -3, D2 = (13 - 7)/2 = 3. All secants rise, so the
// left end slope becomes min((1 + 7)/2, 3 * 1) = 3 (D1 = -4) and the right one min(10, 21) = 10
// (D2 = 3). Shape rule 1 (0 <= SL <= S <= SR) leaves D2 since 3 < -2 * D1 = 8. With T = 0.5:
// y = 1 + 0.5 * (7 + 0.5 * (-4 + 1 * 0.5)) = 3.625, slope = 7 - 4 * 0.5 + 3 * 0.5 = 6.5, flag 0.
// x = 3 is beyond the last point: same interval, slope = S + D2 = 10, y = 8 + 1 * 10 = 18, flag -1.
TEST(InterpolateTable, ThreePointExampleWorkedByHand) {
    const std::vector<double> X{0, 1, 2}, Y{0, 1, 8}, none;
    Interp r = interpolate(X, Y, none, 1, 1.5);
    EXPECT_NEAR(r.y, 3.625, 1e-12);
    EXPECT_NEAR(r.slope, 6.5, 1e-12);
    EXPECT_EQ(r.flag, 0);
    r = interpolate(X, Y, none, 1, 3.0);
    EXPECT_NEAR(r.y, 18.0, 1e-12);
    EXPECT_NEAR(r.slope, 10.0, 1e-12);
    EXPECT_EQ(r.flag, -1);

    // The curve on [1, 2] is the Hermite cubic with the hand-derived end slopes 3 and 10.
    for (double x : {1.0, 1.1, 1.3, 1.5, 1.77, 1.99}) {
        r = interpolate(X, Y, none, 1, x);
        EXPECT_NEAR(r.y, hermite(1, 2, 1, 8, 3, 10, x), 1e-12) << x;
        EXPECT_NEAR(r.slope, 3 + 7 * (x - 1), 1e-12) << x;  // straight blend of 3 and 10
    }
    // The cubic's own derivative at 1.5 is 1.5 * 7 - 0.25 * (3 + 10) = 7.25: the slope returned is
    // the blend, not this.
    EXPECT_GT(std::fabs(interpolate(X, Y, none, 1, 1.5).slope - 7.25), 0.5);
}

TEST(InterpolateTable, EdgeCases) {
    struct Row {
        std::vector<double> X, Y, D;
        int64_t first, last, mode;
        double x, y, slope;
        int64_t flag;
        const char* why;
    };
    const std::vector<double> X3{0, 1, 2}, Y3{0, 1, 8}, none;
    const Row rows[] = {
        {X3, Y3, none, 1, 3, 1, 2.0, 8, 10, -1, "the last abscissa counts as beyond the table"},
        // First interval: 2S - SR = 2 - 7 changes sign, so SL = 0.001 S; the left end slope is then
        // limited to 3 * 0.001 = 0.003.
        {X3, Y3, none, 1, 3, 1, 0.0, 0, 0.003, 0, "the first abscissa lies inside"},
        {X3, Y3, none, 1, 3, 1, -1.0, -0.003, 0.003, -1, "before the table: along the first end slope"},
        // Same interval: SR = 7, D2 = (7 - 1)/2 = 3, limited to min(4, 3) - 1 = 2; D1 = 0.003 - 1; shape
        // rule 1 (0 <= SL <= S <= SR) then caps D2 at -2 * D1 = 1.994:
        // y = 0.5 * (1 + 0.5 * (-0.997 - 0.997 * 0.5)) = 0.126125, slope = 1 - 0.4985 + 0.997.
        {X3, Y3, none, 1, 3, 1, 0.5, 0.126125, 1.4985, 0, "rule 1 caps the right end slope"},
        {X3, Y3, none, 1, 3, 1, 1.0, 1, 3, 0, "an interior abscissa starts the next interval"},
        {X3, Y3, none, 1, 3, 11, 3.0, 8, 0, 0, "no extrapolation: the end ordinate"},
        {X3, Y3, none, 1, 3, 11, -1.0, 0, 0, 0, "no extrapolation: the first ordinate"},
        {X3, Y3, {5, 6, 7}, 1, 3, 12, 3.0, 8, 5, 0, "no extrapolation keeps the starting slope D(first)"},
        {X3, Y3, none, 1, 3, 0, 1.5, 4.5, 7, 0, "linear"},
        {X3, Y3, none, 1, 3, 0, 3.0, 15, 7, -1, "linear extrapolation"},
        {X3, Y3, none, 1, 3, -5, 1.5, 4.5, 7, 0, "a mode below 0 is linear"},
        {{2, 1, 0}, {8, 1, 0}, none, 1, 3, 1, 1.5, 3.625, 6.5, 0, "falling abscissae: the same curve"},
        {{2, 1, 0}, {8, 1, 0}, none, 1, 3, 1, 3.0, 18, 10, -1, "falling abscissae: beyond the first point"},
        // S = -7, SR = -1, SL = 2S - SR = -13; no limit for falling data, rule 4 holds (-3 >= -6):
        // y = 8 + 0.5 * (-7 + 0.5 * (-3 - 0 * 0.5)) = 3.75. Rising data mirrored would give
        // 8 - 4.375 = 3.625, because there the left end slope is limited.
        {X3, {8, 1, 0}, none, 1, 3, 1, 0.5, 3.75, -7, 0, "falling ordinates get no three-times limit"},
        {{0, 1}, {0, 2}, {5, 5}, 1, 2, 1, 0.5, 1, 2, 0, "two points, mode 1: the straight line"},
        {{0, 1}, {0, 2}, {5, 5}, 1, 2, 3, 0.5, 1, 2, 0, "two points, mode 3: the straight line"},
        {{0, 1}, {0, 2}, {5, 5}, 1, 2, 2, 0.5, 1, 5, 0, "two points, mode 2: the given slopes"},
        // Mode 4 acts as 3 without the two-point rule: D1 = D2 = (S - 5) / 2 = -1.5.
        {{0, 1}, {0, 2}, {5, 5}, 1, 2, 4, 0.5, 1, 0.5, 0, "two points, mode 4: quadratic ends"},
        // Mode 2 cubic with slopes 10 and 10 over a rise of 1: 1.09375 at 0.25, clipped to 1.
        {{0, 1}, {0, 1}, {10, 10}, 1, 2, 2, 0.25, 1, 10, 1, "the cubic overshoots and is clipped"},
        // Mode 3, first interval: D1 = (S - D(2)) / 2 = -0.5, D2 = D(2) - S = 1; Hermite with end
        // slopes 0.5 and 2 at the midpoint: 0.0625 + 0.5 - 0.25.
        {X3, Y3, {0, 2, 0}, 1, 3, 3, 0.5, 0.3125, 1.25, 0, "mode 3, first interval"},
        // Last interval: D1 = 2 - 7, D2 = (7 - 2) / 2; Hermite with slopes 2 and 9.5 at 1.5.
        {X3, Y3, {0, 2, 0}, 1, 3, 3, 1.5, 3.5625, 5.75, 0, "mode 3, last interval"},
        {{1e6, 1e6 + 1e-5}, {3, 4}, none, 1, 2, 1, 1e6, 3, 0, 2, "relative range below 1e-10"},
        {{5, 5, 5}, {1, 2, 3}, none, 1, 3, 1, 7.0, 2, 0, 0, "all abscissae equal: the middle point"},
        {{5, 5, 5}, {1, 2, 3}, {4, 5, 6}, 1, 3, 2, 7.0, 12, 5, 0, "one point left, mode 2: along D"},
        {X3, Y3, none, 3, 2, 1, 1.5, 8, 0, 3, "last below first"},
        {X3, Y3, none, 1, 0, 1, 1.5, 0, 0, 3, "last below first and outside the table"},
        {{0, 0, 1, 2}, {5, 0, 1, 8}, none, 1, 4, 1, 1.5, 3.625, 6.5, 0, "a repeated first point is dropped"},
        // Last point repeated: the interval [1, 2] keeps SR = S = 7 and gets no last-interval
        // rule (the last index as given is 4): D1 = 3 - 7, D2 = 0, y = 1 + 0.5 * (7 - 0.5 * 2) = 4.
        {{0, 1, 2, 2}, {0, 1, 8, 9}, none, 1, 4, 1, 1.5, 4, 5, 0, "a repeated last point is dropped"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Interp got = interpolate(r.X, r.Y, r.D, r.mode, r.x, r.first, r.last);
        EXPECT_NEAR(got.y, r.y, 1e-12);
        EXPECT_NEAR(got.slope, r.slope, 1e-12);
        EXPECT_EQ(got.flag, r.flag);
    }
}

// Mode 2 takes its end slopes from the table, so the curve can be checked against the Hermite
// basis with nothing taken from the routine; where the cubic leaves the interval's ordinate
// range it must come back clipped with flag 1. Mode 1's end slopes are read off its own returned
// slope (S + D1 at the left end; the blend is straight, so its value at the midpoint gives the
// right end), and the curve must then be the Hermite cubic with those end slopes.
TEST(InterpolateTable, InteriorCurveIsTheHermiteCubicOfItsEndSlopes) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int table = 0; table < 200; ++table) {
        const int n = 2 + table % 7;
        std::vector<double> X(n), Y(n), D(n);
        double x = u(rng);
        for (int k = 0; k < n; ++k) {
            X[k] = x;
            x += 0.1 + std::fabs(u(rng)) * 3;
            Y[k] = 5 * u(rng);
            D[k] = 10 * u(rng);
        }
        if (table % 3 == 0) {
            std::reverse(X.begin(), X.end());
            std::reverse(Y.begin(), Y.end());
            std::reverse(D.begin(), D.end());
        }
        for (int k = 0; k + 1 < n; ++k) {
            const double x0 = X[k], x1 = X[k + 1];
            const double lo = std::min(Y[k], Y[k + 1]), hi = std::max(Y[k], Y[k + 1]);
            const Interp left = interpolate(X, Y, D, 1, x0);
            const double m0 = left.slope;
            const double m1 = 2 * interpolate(X, Y, D, 1, 0.5 * (x0 + x1)).slope - m0;
            for (double t : {0.0, 0.13, 0.5, 0.71, 0.97}) {
                const double xt = x0 + t * (x1 - x0);
                const double tol = 1e-9 * (1 + std::fabs(Y[k]) + std::fabs(Y[k + 1]));
                SCOPED_TRACE("table " + std::to_string(table) + " interval " + std::to_string(k + 1) +
                             " t " + std::to_string(t));

                const Interp m2 = interpolate(X, Y, D, 2, xt);
                const double c2 = hermite(x0, x1, Y[k], Y[k + 1], D[k], D[k + 1], xt);
                EXPECT_NEAR(m2.y, std::clamp(c2, lo, hi), tol);
                if (c2 > hi + tol || c2 < lo - tol) {
                    EXPECT_EQ(m2.flag, 1);
                } else if (c2 < hi - tol && c2 > lo + tol) {
                    EXPECT_EQ(m2.flag, 0);
                }
                EXPECT_NEAR(m2.slope, D[k] * (1 - t) + D[k + 1] * t, 1e-9 * (1 + std::fabs(D[k]) + std::fabs(D[k + 1])));

                const Interp m1r = interpolate(X, Y, D, 1, xt);
                const double c1 = hermite(x0, x1, Y[k], Y[k + 1], m0, m1, xt);
                EXPECT_NEAR(m1r.y, std::clamp(c1, lo, hi), tol);
            }
        }
    }
}

// Shape preservation (Fritsch and Carlson, SIAM J. Numer. Anal. 17 (1980) 238-246): on monotone
// data mode 1 keeps every interval monotone; where it could not, it must have clipped and said so
// with flag 1. Steps span four decades, with flat steps and falling data and abscissae mixed in.
TEST(InterpolateTable, DataSlopesKeepMonotoneDataMonotone) {
    std::mt19937_64 rng(1980);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int intervals = 0;
    for (int table = 0; table < 500; ++table) {
        const int n = 3 + table % 8;
        std::vector<double> X(n), Y(n);
        const double ysign = table % 2 ? 1.0 : -1.0;
        double x = 10 * (u(rng) - 0.5), y = 10 * (u(rng) - 0.5);
        for (int k = 0; k < n; ++k) {
            X[k] = x;
            Y[k] = y;
            x += std::pow(10.0, 4 * u(rng) - 2);
            y += u(rng) < 0.15 ? 0.0 : ysign * std::pow(10.0, 4 * u(rng) - 2);
        }
        if (table % 4 >= 2) {
            std::reverse(X.begin(), X.end());
            std::reverse(Y.begin(), Y.end());
        }
        for (int k = 0; k + 1 < n; ++k) {
            const double dir = Y[k + 1] >= Y[k] ? 1.0 : -1.0;
            const double tol = 1e-12 * (std::fabs(Y[k]) + std::fabs(Y[k + 1]) + 1);
            double previous = Y[k];
            bool monotone = true, clipped = false;
            for (int s = 0; s < 100; ++s) {
                const double xt = X[k] + (X[k + 1] - X[k]) * s / 100.0;
                const Interp r = interpolate(X, Y, {}, 1, xt);
                ASSERT_TRUE(r.flag == 0 || r.flag == 1) << "table " << table << " x " << xt;
                clipped = clipped || r.flag == 1;
                if (dir * (r.y - previous) < -tol) monotone = false;
                previous = r.y;
            }
            EXPECT_TRUE(monotone || clipped) << "table " << table << " interval " << k + 1;
            ++intervals;
        }
    }
    EXPECT_GT(intervals, 2500);
}

TEST(InterpolateTable, ReadsTheCallersOwnSliceOfATable) {
    // Columns 1..3 of a table hold abscissae, ordinates and slopes; rows 2..4 are the points
    // (0,0), (1,1), (2,8) of the worked example, rows 1 and 5 are other data.
    FArray<double, 5, 3> t{};
    const double rows[5][3] = {{-9, 50, 0}, {0, 0, 0}, {1, 1, 0}, {2, 8, 0}, {2.5, -40, 0}};
    for (int64_t i = 1; i <= 5; ++i)
        for (int64_t j = 1; j <= 3; ++j) t(i, j) = rows[i - 1][j - 1];
    const FArray<double, 5, 3>& ct = t;
    double y = 0, slope = 0;
    int64_t flag = -9;
    INTERPOLATE_TABLE(2, 4, ct.at(1, 1), ct.at(1, 2), ct.at(1, 3), 1, 1.5, y, slope, flag);
    EXPECT_NEAR(y, 3.625, 1e-12);
    EXPECT_NEAR(slope, 6.5, 1e-12);
    EXPECT_EQ(flag, 0);
    INTERPOLATE_TABLE(2, 4, ct.at(1, 1), ct.at(1, 2), ct.at(1, 3), 1, 3.0, y, slope, flag);
    EXPECT_NEAR(y, 18.0, 1e-12);
    EXPECT_EQ(flag, -1);
}

TEST(InterpolateTable, MoreThanOneRepeatedEndPointIsRefused) {
    // (5,5,5,6): one repeat is dropped, the first interval left still has no width.
    const std::vector<double> X{5, 5, 5, 6}, Y{1, 2, 3, 4}, none;
    try {
        interpolate(X, Y, none, 1, 4.0);
        ADD_FAILURE() << "no error";
    } catch (const CoreError& e) {
        EXPECT_EQ(e.routine_name, "INTERPOLATE_TABLE");
    }
    EXPECT_THROW(interpolate(X, Y, none, 0, 4.0), CoreError);
    EXPECT_NEAR(interpolate(X, Y, none, 10, 4.0).y, 2.0, 0);  // nearest end needs no interval
    EXPECT_NEAR(interpolate(X, Y, none, 1, 5.5).y, 3.5, 1e-12);  // inside is unaffected
}

#ifdef WYMO_BOUNDS_CHECK
TEST(InterpolateTable, CheckedBuildsRefuseIndicesOutsideTheArrays) {
    const std::vector<double> X{0, 1, 2}, Y{0, 1, 8}, D{1, 1, 1};
    EXPECT_THROW(interpolate(X, Y, D, 1, 1.5, 1, 4), std::out_of_range);
    EXPECT_THROW(interpolate(X, Y, D, 1, 1.5, 0, 3), std::out_of_range);
    const std::vector<double> D2{1, 1};  // a slope table shorter than the points
    EXPECT_THROW(interpolate(X, Y, D2, 2, 1.5), std::out_of_range);
}
#endif

TEST(RoundToStep, EdgeCases) {
    struct Row { double v; int64_t mode; double step, result; const char* why; };
    const Row rows[] = {
        {7.3, 1, 1.5875, 7.9375, "up to the next plate step"},
        {7.3, 0, 1.5875, 7.9375, "nearest: 0.95 above 6.35 is past half a step"},
        {7.3, -1, 1.5875, 6.35, "down"},
        {2.9999999, -1, 1.0, 2.0, "the tolerance applies only above a multiple"},
        {2.9999999, 1, 1.0, 3.0, "just below a multiple rounds up to it"},
        {3.0000005, 1, 1.0, 3.0000005, "within 1e-6 above a multiple: unchanged"},
        {3.0000005, -1, 1.0, 3.0000005, "unchanged in every mode"},
        {3.000002, -1, 1.0, 3.0, "beyond the tolerance"},
        {2.5, 0, 1.0, 2.0, "an exact half rounds down"},
        {2.5000001, 0, 1.0, 3.0, "past half rounds up"},
        {6.0, 1, 2.0, 6.0, "a multiple is kept"},
        {0.4, 1, 2.0, 2.0, "below one step"},
        {0.4, 0, 2.0, 0.0, "below half a step"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_DOUBLE_EQ(ROUND_TO_STEP(r.v, r.mode, r.step), r.result);
    }
}

TEST(RoundToStep, UnusableStepIsAnErrorNamingTheRoutine) {
    for (double step : {0.0, -0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        try {
            ROUND_TO_STEP(3.0, 1, step);
            ADD_FAILURE() << "no error for step " << step;
        } catch (const CoreError& e) {
            EXPECT_EQ(e.routine_name, "ROUND_TO_STEP");
        }
    }
    // No integer holds this many steps; and a value that is not a number has none.
    EXPECT_THROW(ROUND_TO_STEP(1e300, 1, 1e-10), CoreError);
    EXPECT_THROW(ROUND_TO_STEP(std::nan(""), 1, 1.0), CoreError);
}

TEST(TrimmedLength, OneMoreThanTheNameLength) {
    const std::string n253(253, 'A');
    struct Row { std::string text; int64_t length; const char* why; };
    const Row rows[] = {
        {"ABCDE.XYZ", 10, "a short name"},
        {"MY DECK.DAT", 12, "inner blanks belong to the name"},
        {"", 2, "all blank gives 2"},
        {n253, 254, "253 characters, the longest that measures true"},
        {std::string(252, 'A') + "ZZ", 253, "254 characters: the Zs equal position 254 and are cut"},
        {std::string(255, 'Q'), 2, "255 equal characters all equal position 254"},
        {std::string(254, 'A') + "B", 2, "position 255 is never looked at"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(TRIMMED_LENGTH(FixedText<255>(r.text)), r.length);
    }
    EXPECT_EQ(TRIMMED_LENGTH(FixedText<255>(n253)) - 1, TRIMMED_LENGTH_LONGEST_NAME);
}

// A real made into a whole number: the plain cast's answer wherever that one is defined, a bound
// beyond the range (a cast there is undefined, and an infinite word from a data file reached one),
// the caller's answer for a NaN.
TEST(ClampedWhole, TowardZeroWithinTheBoundsAndDefinedOutside) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Row { double v; int64_t lo, hi, nan_gives, expected; const char* why; };
    const Row rows[] = {
        {7.9, 1, 12, 1, 7, "toward zero inside"},         {-7.9, -12, 12, 0, -7, "negatives toward zero"},
        {12.0, 1, 12, 1, 12, "the upper bound itself"},    {1.0, 1, 12, 1, 1, "the lower bound itself"},
        {inf, 1, 12, 1, 12, "infinity: the upper bound"},  {-inf, 1, 12, 1, 1, "minus infinity: the lower"},
        {1e300, 1, 12, 1, 12, "huge: the upper bound"},    {0.5, 1, 12, 1, 1, "below the range"},
        {std::nan(""), 1, 12, 3, 3, "NaN: the caller's"},
        {9.3e18, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 0,
         std::numeric_limits<int64_t>::max(), "past 2^63 over the whole range"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(clamped_whole(r.v, r.lo, r.hi, r.nan_gives), r.expected);
    }
    EXPECT_EQ(count_toward_zero(123456.99), 123456);
    EXPECT_EQ(count_toward_zero(-inf), -2147483647);
    EXPECT_EQ(count_toward_zero(std::nan("")), 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
