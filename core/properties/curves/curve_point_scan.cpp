#include "core/properties/curves/curve_point_scan.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"

namespace wymo {

namespace {

constexpr int64_t MAX_POINTS = 24;

double interpolated(int64_t form, double f, double x, double xa, double ya, double xb, double yb) {
    if (form == SCAN_LINEAR_IN_T_PLUS_100 && x + 100.0 != 0.0)
        return ((1.0 - f) * ya * (xa + 100.0) + f * yb * (xb + 100.0)) / (x + 100.0);
    if (form == SCAN_LOGARITHMIC) return std::exp((1.0 - f) * std::log(ya) + f * std::log(yb));
    return (1.0 - f) * ya + f * yb;
}

}  // namespace

void SCAN_CURVE_POINTS(int64_t n, ArrayRef<const int64_t> use, int64_t form, ArrayRef<const double> X,
                       ArrayRef<double> V, int64_t& filled, int64_t clamp_kind, double upper, double lower) {
    filled = 0;
    int64_t support[MAX_POINTS + 1] = {};
    int64_t k = 0, present = 0;
    double smallest = 1.0e20, largest = -1.0e20, last_x = 0.0;
    n = std::min<int64_t>(n, MAX_POINTS);
    for (int64_t i = 1; i <= n; ++i) {
        if (use(i) == 0) continue;
        ++present;
        if (IS_GIVEN(V(i)) && std::abs(X(i) - last_x) >= 0.001) {
            support[++k] = i;
            smallest = std::min(smallest, V(i));
            largest = std::max(largest, V(i));
            last_x = X(i);
        }
    }
    if (k == present || k == 0) return;

    const double r = clamp_kind == 1 ? 0.05 : 0.5;
    int64_t j = 1;  // the bracketing pair is support[j], support[j + 1]
    for (int64_t i = 1; i <= n; ++i) {
        if (use(i) == 0) continue;
        if (IS_GIVEN(V(i))) {
            if (j + 1 <= k && i == support[j + 1]) j = std::min(j + 1, k - 1);
            continue;
        }
        const int64_t lo = support[j];
        if (k == 1) {
            V(i) = V(lo);
        } else {
            const int64_t hi = support[j + 1];
            const double f = (X(i) - X(lo)) / (X(hi) - X(lo));
            V(i) = interpolated(form, f, X(i), X(lo), V(lo), X(hi), V(hi));
            if (hi == i + 1) j = std::min(j + 1, k - 1);
        }
        ++filled;
        // A value that is no number (the logarithm of a value that is not positive) ends at the
        // band's lower edge: the comparison takes the first argument when the second is unordered.
        V(i) = std::min(1.4 * largest, std::max(r * smallest, V(i)));
        if (clamp_kind == 2 && smallest >= 1.9) V(i) = std::max(1.9, V(i));
        if (IS_GIVEN(upper)) V(i) = std::min(upper, V(i));
        if (IS_GIVEN(lower)) V(i) = std::max(lower, V(i));
    }
}

}  // namespace wymo
