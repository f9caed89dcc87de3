#include "core/properties/equilibrium/second_liquid_split.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

constexpr int64_t CURVE_POINTS = PACKAGE_CURVE_POINTS;
// A liquid with at most this fraction is gone.
constexpr double GONE = 1.0e-5;
// Keeps the quality steps of the slopes off zero.
constexpr double STEP_OFFSET = 1.0e-5;
// Fractions below this are stored as 0.
constexpr double LEAST_FRACTION = 1.0e-6;
// The second-liquid table and the curve start at one point when their temperatures agree to this (K).
constexpr double SAME_START_K = 0.001;
// Share of the extrapolated value at least, when the end lies in the last interval before the dew point.
constexpr double LEAST_WEIGHT_BEFORE_DEW = 0.6;

// dY / dx over a quality step that does not fall.
double slope(double dY, double dx) { return dY / (std::max(dx, 0.0) + STEP_OFFSET); }

}  // namespace

void EXTRAPOLATE_TO_PHASE_END(ArrayRef<const int64_t> control, ArrayRef<const double> curve,
                              ArrayRef<const double> fractions, ArrayRef<double> end_state, int64_t& end_index,
                              int64_t& end_phase) {
    const int64_t IB = control(1), ID = control(2);
    const int64_t N = std::clamp<int64_t>(control(3), 0, CURVE_POINTS);
    const auto Y = [&](int64_t r, int64_t i) { return curve((r - 1) * CURVE_POINTS + i); };  // r 1 T, 2 h
    const auto x = [&](int64_t i) { return curve(2 * CURVE_POINTS + i); };
    const auto A = [&](int64_t q, int64_t i) { return fractions((q - 1) * CURVE_POINTS + i); };

    int64_t j1 = 0, j2 = 0;
    for (int64_t i = 1; i <= N; ++i) {
        if (A(1, i) > GONE) j1 = i;
        if (A(2, i) > GONE) j2 = i;
    }
    int64_t j = std::min(j1, j2);
    const int64_t p = j1 < j2 ? 1 : 2;
    end_phase = p;
    end_index = j;
    if (j >= N) return;

    const auto take_next_point = [&] {
        end_index = j + 1;
        end_state(1) = Y(1, j + 1);
        end_state(2) = Y(2, j + 1);
        end_state(3) = x(j + 1);
    };
    // At or before the bubble point (or with no liquid at all) there is nothing to extrapolate from.
    if (IB == 0 || j <= IB) {
        take_next_point();
        return;
    }
    const double dX = x(j + 1) - x(j);
    const double back_dx = x(j) - x(j - 1);
    const double ap = slope(A(p, j) - A(p, j - 1), back_dx);
    // A fraction that does not fall along the quality does not run out before the next point.
    if (!(ap < 0.0)) {
        take_next_point();
        return;
    }
    // The quality step at which the straight line of the fraction reaches 0.
    const double d = -A(p, j) / ap;
    if (d > dX) {
        take_next_point();
        return;
    }
    const double g_raw = (dX - d) / (dX + STEP_OFFSET);
    const double g = j == ID - 1 ? std::max(g_raw, LEAST_WEIGHT_BEFORE_DEW) : g_raw;
    for (int64_t r = 1; r <= 2; ++r) {
        const double mr = slope(Y(r, j + 1) - Y(r, j), dX);
        const double br = slope(Y(r, j) - Y(r, j - 1), back_dx);
        const double fr = j < ID - 1 ? slope(Y(r, j + 2) - Y(r, j + 1), x(j + 2) - x(j + 1)) : mr;
        const double E = std::min(Y(r, j) + br * d, Y(r, j + 1) - 0.1 * (dX - d) * mr);
        const double L = std::max(Y(r, j), Y(r, j + 1) - fr * (dX - d));
        end_state(r) = g * E + (1.0 - g) * L;
    }
    end_state(3) = x(j) + d;
}

void SECOND_LIQUID_LEVEL_SPLIT(Core& c, int64_t set, PACKAGE_STATUS& status) {
    (void)status;
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("SECOND_LIQUID_LEVEL_SPLIT", "set " + std::to_string(set) + " is outside 1-40");
    const int64_t s = set;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const SECOND_LIQUID_TABLES& two = c.SECOND_LIQUID_TABLES;
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    const int64_t N = ix.CURVE_POINT_COUNT(s), ID = ix.CURVE_DEW_INDEX(s);
    if (N > CURVE_POINTS)
        throw CoreError("SECOND_LIQUID_LEVEL_SPLIT",
                        "set " + std::to_string(s) + " has a curve of " + std::to_string(N) + " points");
    const auto x = [&](int64_t i) { return d.CURVE_QUALITY(i, s); };
    const auto F = [&](int64_t j) { return two.CURVE_SECOND_LIQUID_FRACTION(j, s); };

    // A second-liquid table that does not start at the curve's first temperature belongs to the
    // input points, which a bubble point added in front has moved up by one.
    const int64_t r =
        std::abs(two.SET_SECOND_LIQUID_TABLE(1, 1, s) - d.CURVE_TEMPERATURE(1, s)) > SAME_START_K ? 1 : 0;
    const int64_t m = std::min<int64_t>(r + N, PACKAGE_TABLE_POINTS);
    for (int64_t j = 1; j <= m; ++j) pc.LEVEL_LIQUID_SPLIT(r + j, 2, s) = F(j);
    // At the added bubble point the liquid is all the mass; no liquid at all leaves none of either.
    if (r == 1) pc.LEVEL_LIQUID_SPLIT(1, 2, s) = x(1) < 1.0 ? F(1) / (1.0 - x(1)) : 0.0;
    if (ID == N && N >= 1) pc.LEVEL_LIQUID_SPLIT(N, 2, s) = 0.0;
    for (int64_t i = 1; i <= N; ++i) {
        pc.LEVEL_LIQUID_SPLIT(i, 1, s) = 1.0 - x(i) - pc.LEVEL_LIQUID_SPLIT(i, 2, s);
        for (int64_t q = 1; q <= 2; ++q)
            if (pc.LEVEL_LIQUID_SPLIT(i, q, s) < LEAST_FRACTION) pc.LEVEL_LIQUID_SPLIT(i, q, s) = 0.0;
    }

    // Both liquids lasting to the end of the curve end there.
    FArray<double, 3> end{};
    if (N >= 1) end = {d.CURVE_TEMPERATURE(N, s), d.CURVE_ENTHALPY(N, s), x(N)};
    EXTRAPOLATE_TO_PHASE_END(ArrayRef<const int64_t>(&ix.CURVE_INDEX_TRIPLE(1, s), 1, 3),
                             ArrayRef<const double>(&d.SET_THX_CURVE(1, 1, s), 1, 3 * CURVE_POINTS),
                             ArrayRef<const double>(&pc.LEVEL_LIQUID_SPLIT(1, 1, s), 1, 2 * CURVE_POINTS), end.flat(),
                             pc.LIQUID_END_INDEX(s), pc.LIQUID_END_PHASE(s));
    for (int64_t k = 1; k <= 3; ++k) pc.LIQUID_END_STATE(k, s) = end(k);
    const int64_t p = pc.LIQUID_END_PHASE(s);
    pc.LIQUID_END_FRACTIONS(p, s) = 0.0;
    pc.LIQUID_END_FRACTIONS(3 - p, s) = 1.0 - pc.LIQUID_END_STATE(3, s);
}

}  // namespace wymo
