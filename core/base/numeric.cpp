#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "core/base/error.h"

namespace wymo {

namespace {
// A real in full for an error text (to_string would show a tiny step as 0.000000).
std::string real_text(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}
}  // namespace

int64_t IS_SET_STRICT_UNUSED(double value) {
    // Written as "not below" so that an unordered comparison counts as set.
    return to_logical(!(std::fabs(value - MISSING_VALUE) < 1.0e-21));
}

void SORT_WITH_INDEX(ArrayRef<double> values, int64_t first, int64_t start, int64_t last,
                     ArrayRef<int64_t> position, int64_t& moved) {
    moved = 0;
    for (int64_t k = first; k <= last; ++k) position(k) = k;
    // A place before first has nothing before it to compare with, so a start below first changes
    // nothing; beginning at first keeps such a call inside the slice.
    for (int64_t j = std::max(start, first); j <= last; ++j) {
        const double c = values(j);
        int64_t i = first;
        // Strictly less: an equal value stays behind the ones already placed (stable).
        while (i < j && !(c < values(i))) ++i;
        if (i == j) continue;
        for (int64_t k = j; k > i; --k) values(k) = values(k - 1);
        for (int64_t k = first; k < j; ++k)
            if (position(k) >= i) ++position(k);
        moved = 1;
        values(i) = c;
        position(j) = i;
    }
}

void INTERPOLATE_TABLE(int64_t first, int64_t last, ArrayRef<const double> abscissae,
                       ArrayRef<const double> ordinates, ArrayRef<const double> slopes, int64_t mode,
                       double x, double& y, double& slope, int64_t& flag) {
    const auto X = abscissae;
    const auto Y = ordinates;
    const auto D = slopes;
    const int64_t i1 = first, i2 = last;

    flag = 0;
    const int64_t m = mode > 9 ? mode - 10 : mode;
    const bool nearest_end_outside = mode > 9;

    // With the last index below the first nothing is interpolated whatever the range says, so the
    // abscissa at the last index (possibly outside the caller's array) is not read.
    const double R = i2 >= i1 ? (X(i2) - X(i1)) / (std::fabs(X(i2)) + std::fabs(X(i1)) + 1.0e-20) : 0.0;
    // The last interval is recognised by the last index as given, even when a repeated last point
    // is dropped below.
    const int64_t L = i2 - 1;

    // A repeated end point (absolute tolerance, abscissa units) is dropped, at most one per end.
    int64_t lo = i1, hi = i2;
    if (hi > lo && std::fabs(X(lo + 1) - X(lo)) < 1.0e-10) ++lo;
    if (hi > lo && std::fabs(X(hi) - X(hi - 1)) < 1.0e-10) --hi;

    slope = m == 2 ? D(lo) : 0.0;
    y = Y(lo);

    if (hi == lo) {
        y = Y(lo) + (x - X(lo)) * slope;
        return;
    }

    if (std::fabs(R) < 1.0e-10) flag = 2;
    if (hi < lo) flag = 3;
    if (flag != 0) return;

    // Locate x. E: 0 inside, 1 before the first point, 2 at or beyond the last one.
    int64_t E = 0;
    int64_t K = lo;
    double XL = X(lo), XR = X(lo);
    if ((R > 0 && x < X(lo)) || (R < 0 && x > X(lo))) {
        E = 1;
    } else {
        bool found = false;
        for (int64_t J = i1 + 1; J <= hi; ++J) {
            XR = X(J);
            K = J - 1;
            if ((R > 0 && x < XR) || (R < 0 && x > XR)) {
                found = true;
                break;
            }
            if (J != hi) XL = XR;
        }
        if (!found) E = 2;
    }

    int64_t p = lo;
    if (E != 0) {
        if (E == 1) {
            K = lo;
            XL = X(lo);
            XR = X(lo + 1);
            p = lo;
        } else {
            K = hi - 1;
            XL = X(hi - 1);
            XR = X(hi);
            p = hi;
        }
        y = Y(p);
        if (nearest_end_outside) return;
    }

    const double YL = Y(K), YR = Y(K + 1);
    const double H = XR - XL;
    // Only an end interval can have no width (more than one repeated point at that end); the
    // secant would be infinite and every result meaningless.
    if (H == 0.0)
        throw CoreError("INTERPOLATE_TABLE", "the table's interval " + std::to_string(K) + " to " +
                                                 std::to_string(K + 1) + " has no width");
    const double YMIN = std::min(YL, YR), YMAX = std::max(YL, YR);
    const double S = (YR - YL) / H;
    const double T = (x - XL) / H;
    // How far the slopes at the left and right end of the interval differ from the secant.
    double D1 = 0.0, D2 = 0.0;

    const bool two_points = lo == L && (m == 1 || m == 3);
    if (!two_points) {
        if (m <= 0) {
            y = YL + S * (x - XL);
            slope = S;
            if (E != 0) flag = -1;
            return;
        }

        if (m == 1) {
            double SL = S, SR = S;  // secants of the neighbouring intervals
            const double HL = XL - X(std::max(lo, K - 1));
            const double HR = X(std::min(hi, K + 2)) - XR;
            const double eps = std::fabs(R) * 1.0e-10;
            if (K > lo && std::fabs(HL) > eps) SL = (YL - Y(K - 1)) / HL;
            if (K < L && std::fabs(HR) > eps) SR = (Y(K + 2) - YR) / HR;
            if (K == lo) {
                SL = 2.0 * S - SR;
                if (SL * S < 0) SL = 0.001 * S;
            }
            if (K == L) {
                SR = 2.0 * S - SL;
                if (SR * S < 0) SR = 0.001 * S;
            }
            // Each end slope is the plain mean of the two secants meeting there.
            D1 = (SL - S) / 2.0;
            D2 = (SR - S) / 2.0;
            // Rising data only: no end slope above three times the flatter secant at that point.
            if (SL > 0 && SR > 0 && S > 0) {
                D1 = std::min((SL + S) / 2.0, 3.0 * std::min(SL, S)) - S;
                D2 = std::min((SR + S) / 2.0, 3.0 * std::min(SR, S)) - S;
            }
            // Shape rules: the first that fits is applied.
            if (0 <= SL && SL <= S && S <= SR) {
                if (D2 > -2.0 * D1) D2 = -2.0 * D1;
            } else if (0 <= SR && SR <= S && S <= SL) {
                if (D1 > -2.0 * D2) D1 = -2.0 * D2;
            } else if (SR <= S && S <= SL && SL <= 0) {
                if (D2 < -2.0 * D1) D2 = -2.0 * D1;
            } else if (SL <= S && S <= SR && SR <= 0) {
                if (D1 < -2.0 * D2) D1 = -2.0 * D2;
            } else if (S >= 0 && SL >= S && SR >= S) {
                D1 = std::min(D1, S);
                D2 = std::min(D2, S);
            } else if (S < 0 && SL <= S && SR <= S) {
                D1 = std::max(D1, S);
                D2 = std::max(D2, S);
            }
        } else {
            D1 = D(K) - S;
            D2 = D(K + 1) - S;
            if (m >= 3) {
                // The outer end slope of an end interval comes from the quadratic end condition.
                if (K == lo) D1 = (S - D(K + 1)) / 2.0;
                if (K == L) D2 = (S - D(K)) / 2.0;
            }
        }
    }

    if (E == 0) {
        // Cubic Hermite polynomial of the interval with end slopes S + D1 and S + D2.
        y = YL + H * T * (S + (1.0 - T) * (D1 - (D1 + D2) * T));
        slope = S + D1 * (1.0 - T) + D2 * T;
        if (y > YMAX || y < YMIN) {
            flag = 1;
            y = std::clamp(y, YMIN, YMAX);
        }
    } else {
        slope = E == 1 ? S + D1 : S + D2;
        y = Y(p) + (x - X(p)) * slope;
        flag = -1;
    }
}

double ROUND_TO_STEP(double value, int64_t mode, double step) {
    if (step == 0.0 || !std::isfinite(step))
        throw CoreError("ROUND_TO_STEP", "step " + real_text(step) + " is not a usable step");
    const double quotient = value / step;
    // The whole number of steps must exist as an integer (2^63 is its range).
    if (!(std::fabs(quotient) < 0x1p63))
        throw CoreError("ROUND_TO_STEP", "value " + real_text(value) + " over step " + real_text(step) +
                                             " is no number of steps within the integer range");
    const int64_t n = static_cast<int64_t>(quotient);  // toward zero
    const double b = static_cast<double>(n) * step;
    if (std::fabs(b - value) <= 1.0e-6) return value;
    if (mode < 0) return b;
    if (mode > 0) return b < value ? b + step : value;
    return value - b > step / 2.0 ? b + step : b;
}

int64_t TRIMMED_LENGTH(const FixedText<255>& text) {
    int64_t n = 255;
    const char fill = text(254);
    while (n > 2 && (text(n - 1) == ' ' || text(n - 1) == fill)) --n;
    return n;
}

double smootherstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * u * (u * (6.0 * u - 15.0) + 10.0);
}

double smoothstep(double u) {
    if (u >= 1.0) return 1.0;
    if (u <= 0.0) return 0.0;
    return u * u * (3.0 - 2.0 * u);
}

double smootherstep_slope(double u) { return u <= 0.0 || u >= 1.0 ? 0.0 : 30.0 * u * u * (u - 1.0) * (u - 1.0); }

}  // namespace wymo
