/*
 * Fits slopes to tabulated points for cubic interpolation, and sharpens the corner of a heating
 * curve where one of two liquids disappears. The slope fit starts from averaged neighbour slopes
 * and sweeps until the second derivative is continuous, falling back on the starting slopes if the
 * sweeps do not settle. The corner routine works apart from that fit: it compares the slope of one
 * interval with those on either side, has each comparison turned into a weight with an
 * uncertainty, and combines these into the position of the corner. It rewrites the stored curve in
 * place, keeping the number of points.
 */
#include "core/properties/curves/curve_slopes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

constexpr int64_t MAX_SWEEPS = 20;
constexpr double SLOPE_LIMIT_FACTOR = 2.99;  // below 3: the cubic stays monotone on its interval

bool limited(int64_t mode) { return mode > 9; }
bool ends_given(int64_t mode) { return mode == SLOPE_ENDS_GIVEN || mode == SLOPE_ENDS_GIVEN_LIMITED; }

}  // namespace

void FIT_CURVE_SLOPES(int64_t i1, int64_t i2, ArrayRef<const double> x, ArrayRef<const double> y, int64_t mode,
                      ArrayRef<double> s, int64_t& status) {
    status = SLOPES_FITTED;
    const int64_t N = i2 - i1 + 1;
    if (N < 1) {
        status = SLOPES_NO_POINTS;
        return;
    }
    const double span = x(i2) - x(i1);
    // Abscissae closer than this count as repeated. It scales with the span, so the test does not
    // depend on the units of x.
    const double dx0 = std::abs(1.0e-10 * span);
    if (mode == SLOPE_ENDS_FREE || mode == SLOPE_ENDS_FREE_LIMITED) s(i1) = s(i2) = 0.0;
    // With given end slopes, one or two points leave nothing to solve; the caller's values stay.
    if (N <= 2 && ends_given(mode)) return;
    if (N == 1) {
        s(i1) = 0.0;
        return;
    }
    if (std::abs(span) < 1.0e-35) {
        status = SLOPES_NOT_MONOTONIC;
        return;
    }
    // Clears the interior slopes while checking the order, so a rejected table does not return old
    // ones. The whole table is scanned, and the last finding decides the status.
    for (int64_t i = i1; i < i2; ++i) {
        if (i > i1) s(i) = 0.0;
        if ((span > 0.0 && x(i + 1) < x(i)) || (span < 0.0 && x(i) < x(i + 1))) status = SLOPES_NOT_MONOTONIC;
        if (std::abs(x(i) - x(i + 1)) <= dx0) status = SLOPES_REPEATED_ABSCISSA;
    }
    if (status != SLOPES_FITTED) return;
    auto secant = [&](int64_t i) { return (y(i + 1) - y(i)) / (x(i + 1) - x(i)); };  // interval i..i+1
    if (N == 2) {
        s(i1) = s(i2) = secant(i1);
        return;
    }

    // Limits by point, offset from i1.
    std::vector<double> limit(static_cast<size_t>(N), 0.0);
    auto lim = [&](int64_t i) -> double& { return limit[static_cast<size_t>(i - i1)]; };
    lim(i1) = SLOPE_LIMIT_FACTOR * secant(i1);
    lim(i2) = SLOPE_LIMIT_FACTOR * secant(i2 - 1);
    for (int64_t i = i1 + 1; i < i2; ++i) {
        const double dL = secant(i - 1), dR = secant(i);
        s(i) = 0.5 * (dL + dR);
        if (limited(mode)) {
            lim(i) = SLOPE_LIMIT_FACTOR * std::min(dL, dR);
            s(i) = std::min(s(i), lim(i));
        }
    }
    auto set_ends = [&] {
        if (ends_given(mode)) return;
        // Makes the second derivative vanish at a free end, where the cubic requires 2 s(end) +
        // s(neighbour) = 3 x secant. A secant of 2 beside a slope of 3 gives 3 - 1.5 = 1.5.
        s(i1) = 1.5 * secant(i1) - 0.5 * s(i1 + 1);
        s(i2) = 1.5 * secant(i2 - 1) - 0.5 * s(i2 - 1);
        if (limited(mode)) {
            s(i1) = std::min(s(i1), lim(i1));
            s(i2) = std::min(s(i2), lim(i2));
        }
    };
    set_ends();
    std::vector<double> first(static_cast<size_t>(N)), before(static_cast<size_t>(N));
    // The starting slopes are kept as the result to return if the sweeps do not converge.
    for (int64_t i = i1; i <= i2; ++i) first[static_cast<size_t>(i - i1)] = s(i);

    double mean_secant = 0.0;
    for (int64_t i = i1; i < i2; ++i) mean_secant += std::abs(secant(i));
    // A thousandth of the mean secant size, so convergence is judged relative to the steepness of
    // the data.
    const double tolerance = 0.001 * mean_secant / static_cast<double>(N - 1);

    bool changed = true;
    for (int64_t pass = 1; pass <= MAX_SWEEPS && changed; ++pass) {
        changed = false;
        // The copy is needed for the left neighbour, which the sweep has already overwritten when
        // point i is reached; the right neighbour still holds its old value.
        for (int64_t i = i1; i <= i2; ++i) before[static_cast<size_t>(i - i1)] = s(i);
        for (int64_t i = i1 + 1; i < i2; ++i) {
            const double hL = x(i) - x(i - 1), hR = x(i + 1) - x(i);
            // Continuity of the second derivative at i with the neighbours' slopes of the sweep
            // before: hR s(i-1) + 2 (hL + hR) s(i) + hL s(i+1) = 3 (dL hR + dR hL).
            double next = (3.0 * (secant(i) * hL + secant(i - 1) * hR) - s(i + 1) * hL -
                           before[static_cast<size_t>(i - 1 - i1)] * hR) /
                          (2.0 * (hR + hL));
            if (limited(mode)) next = std::min(next, lim(i));
            if (std::abs(next - s(i)) > tolerance) changed = true;
            s(i) = next;
        }
        // The end slopes depend on the points next to them and so have to follow each sweep.
        set_ends();
    }
    if (changed) {
        status = SLOPES_NOT_CONVERGED;
        for (int64_t i = i1; i <= i2; ++i) s(i) = first[static_cast<size_t>(i - i1)];
    }
}

// Finds w such that s = w sL + (1 - w) sR, the share of the interval that follows the left slope,
// with e as its uncertainty. A slope matching one side within 1 percent settles the matter at
// once, the left side being tried first.
void BOUNDARY_WEIGHT(double s, double sL, double sR, double& w, double& e) {
    if (std::abs(sL - s) < 0.01 * s) {
        w = 1.0;
        e = 0.01;
        return;
    }
    if (std::abs(sR - s) < 0.01 * s) {
        w = 0.0;
        e = 0.01;
        return;
    }
    // Equal outer slopes cannot locate a corner: the middle is taken, with a large uncertainty so
    // that other estimates outweigh it.
    if (std::abs(sL - sR) < 1.0e-20) {
        w = 0.5;
        e = 0.5;
    } else {
        // For s = 2, sL = 5 and sR = 1, w is 0.25. Shifting the outer slopes by 1 percent in
        // opposite directions gives about 0.2488 and 0.2513, hence e of about 0.0025.
        w = (s - sR) / (sL - sR);
        const double wa = (s - 0.99 * sR) / (1.01 * sL - 0.99 * sR);
        const double wb = (s - 1.01 * sR) / (0.99 * sL - 1.01 * sR);
        e = std::abs(wb - wa);
    }
    // A weight outside 0 to 1 puts the corner outside the interval, so it is made to count a tenth
    // as much.
    if (w < 0.0 || w > 1.0) e *= 10.0;
}

void INSERT_COMPONENT_CURVE_POINT(Core& c, int64_t stream, int64_t /*unused*/) {
    if (stream < 1 || stream > PACKAGE_STREAMS)
        throw CoreError("INSERT_COMPONENT_CURVE_POINT", "stream " + std::to_string(stream) + " outside 1..20");
    COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    constexpr double PRESENT = 1.0e-5;
    const int64_t first_set = st.INPUT_FIRST_SET(stream), last_set = st.INPUT_LAST_SET(stream);
    for (int64_t r = first_set; r >= 1 && r <= last_set && r <= PACKAGE_DATA_SETS; ++r) {
        const int64_t n = std::min(st.THX_POINT_COUNT(r), PACKAGE_CURVE_POINTS);
        auto T = [&](int64_t i) -> double& { return st.THX_CURVE_TEMPERATURE(i, r); };
        auto h = [&](int64_t i) -> double& { return st.THX_CURVE_ENTHALPY(i, r); };
        auto x = [&](int64_t i) -> double& { return st.THX_CURVE_QUALITY(i, r); };
        auto F = [&](int64_t i) -> double& { return st.THX_SECOND_LIQUID_FRACTION(i, r); };
        int64_t m = 1, phase = 0;
        // Scans down from the last point to the highest one holding both liquids and takes the
        // interval ending there. On the way, phase notes which liquid occurs alone above: 1 for
        // the remainder G, 2 for F.
        for (int64_t k = n; k >= 2; --k) {
            const double G = 1.0 - F(k) - x(k);
            m = k - 1;
            if (F(k) > PRESENT && G > PRESENT) break;
            if (G > PRESENT) phase = 1;
            if (F(k) > PRESENT) phase = 2;
            m = 1;
        }
        // The slopes need an interval on each side of interval m; a set without a point that
        // holds both liquids (m = 1), or one too short, has no corner to place.
        if (m < 2 || m + 2 > n) continue;
        const bool second_liquid = st.THX_SECOND_LIQUID(r) == 1;
        // Slopes against enthalpy, with index 0 for the interval before m, 1 for m itself and 2
        // for the one after.
        double sT[3], sX[3], sE[3] = {0.0, 0.0, 0.0};
        for (int64_t t = m - 1; t <= m + 1; ++t) {
            const int64_t j = t - (m - 1);
            const double dh = h(t + 1) - h(t);
            if (dh == 0.0) {
                sT[j] = sX[j] = 0.0;
                continue;
            }
            sT[j] = (T(t + 1) - T(t)) / dh;
            sX[j] = (x(t + 1) - x(t)) / dh;
            if (second_liquid) {
                const double sF = (F(t + 1) - F(t)) / dh;
                // Slope of the liquid that vanishes: F itself for phase 1, and for phase 2 the
                // remainder 1 - F - x, whose change is minus that of x + F.
                sE[j] = phase == 2 ? -((x(t + 1) - x(t)) + (F(t + 1) - F(t))) / dh : sF;
            }
        }
        // The store's per-point slope arrays that could sharpen the outer slopes are never
        // filled, so the outer slopes are the plain interval slopes on either side.
        const double bT = sT[0], bX = sX[0], bE = sE[0];
        const double aT = sT[2], aX = sX[2];
        double w1 = 0.0, e1 = 0.0, w2 = 0.0, e2 = 0.0;
        BOUNDARY_WEIGHT(sT[1], bT, aT, w1, e1);
        BOUNDARY_WEIGHT(sX[1], bX, aX, w2, e2);
        // Mean weighted by inverse uncertainty: weights 0.25 and 0.75 with uncertainties 0.01 and
        // 0.03 give 50 / 133.3 = 0.375.
        double num = w1 / e1 + w2 / e2, den = 1.0 / e1 + 1.0 / e2;
        if (second_liquid) {
            double w3 = 0.0, e3 = 0.0;
            // Beyond the corner the vanished liquid stays at zero, hence the right-hand slope of
            // 0.
            BOUNDARY_WEIGHT(sE[1], bE, 0.0, w3, e3);
            num += w3 / e3;
            den += 1.0 / e3;
        }
        const double w = std::clamp(num / den, 0.0, 1.0);
        const double dh = h(m + 1) - h(m);
        const double Da = w * dh, Db = (1.0 - w) * dh;
        // The old end values must be saved before the point is overwritten, since the
        // extrapolation back from the right starts from them.
        const double T_old = T(m + 1), x_old = x(m + 1);
        h(m + 1) = h(m) + Da;
        // Mean of the extrapolations from both sides, the left one capped by the old end value and
        // the right one held at or above T(m). From 300 to 310 over dh = 10 with slopes 1.5 and
        // 0.5, w is 0.5 and both sides give 307.5.
        T(m + 1) = 0.5 * (std::min(T(m) + Da * bT, T_old) + std::max(T_old - Db * aT, T(m)));
        x(m + 1) = 0.5 * (std::min(x(m) + Da * bX, x_old) + std::max(x_old - Db * aX, x(m)));
        // At the corner one liquid is used up: either no F remains, or F is all that is not
        // vapour.
        if (phase == 1) F(m + 1) = 0.0;
        if (phase == 2) F(m + 1) = 1.0 - x(m + 1);
    }
}

}  // namespace wymo
