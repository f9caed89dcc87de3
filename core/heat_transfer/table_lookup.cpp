#include "core/heat_transfer/table_lookup.h"

#include <algorithm>
#include <cmath>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/run_files.h"

namespace wymo {

namespace {

constexpr int64_t COMBINATIONS = int64_t{1} << LOOKUP_DIMENSIONS;  // 128

}  // namespace

void BRACKET_IN_VECTOR(double x, int64_t n, ArrayRef<const double> V, int64_t& upper, int64_t& lower) {
    if (x < V(1)) {
        lower = 0, upper = 1;
        return;
    }
    if (x > V(n)) {
        lower = n, upper = 0;
        return;
    }
    if (x == V(1)) {
        lower = upper = 1;
        return;
    }
    if (x == V(n)) {
        lower = upper = n;
        return;
    }
    // A proportional first guess, then a walk: the interior x lies strictly between V_1 and V_n,
    // so the guess is in 1..n-1 and the walk ends within n steps on an ascending axis.
    int64_t i = static_cast<int64_t>(std::max(1.1, static_cast<double>(n) * (x - V(1)) / (V(n) - V(1))));
    i = std::clamp<int64_t>(i, 1, n - 1);
    for (int64_t step = 0; step <= n; ++step) {
        const double delta = x - V(i);
        const double span = V(i + 1) - V(i);
        if (std::fabs(delta / span) <= 1.0e-6) {
            lower = upper = i;
            return;
        }
        if (std::fabs(1.0 - delta / span) <= 1.0e-6) {
            lower = upper = i + 1;
            return;
        }
        if (delta < 0.0 && i > 1) {
            --i;
        } else if (delta > span && i < n - 1) {
            ++i;
        } else {
            break;
        }
    }
    lower = i, upper = i + 1;
}

void INTRP1(Core& c, int64_t order, double x, int64_t n, ArrayRef<const double> vector, int64_t option, int64_t& m,
            FArray<int64_t, 2>& indices, int64_t& flag, FArray<double, 2>& weights) {
    int64_t upper = 0, lower = 0;
    BRACKET_IN_VECTOR(x, n, vector, upper, lower);
    auto one = [&](int64_t node) {
        m = 1;
        indices(1) = node;
        weights(1) = 1.0;
    };
    auto two = [&](int64_t a, int64_t b, double w_1) {
        m = 2;
        indices(1) = a, indices(2) = b;
        weights(1) = w_1, weights(2) = 1.0 - w_1;
    };

    if (order == 0) {
        one(lower == 0 ? 1 : lower);
        return;
    }
    if (order > 1) {
        c.units.write_line(UNIT_CONSOLE, Line()
                                             .A(" <<<INTRP1>>> Interpolation scheme for Order ")
                                             .I(1, order)
                                             .A(" not coded yet.")
                                             .view());
        c.units.write_line(UNIT_CONSOLE, " <<<INTRP1>>> Order 1 used instead.");
    }
    const bool extrapolate = (option & 1) != 0 && n >= 2;
    if (lower == 0) {
        flag = -1;
        if (!extrapolate) return one(1);
        const double span = vector(2) - vector(1), delta = x - vector(1);
        return two(1, 2, (span - delta) / span);
    }
    if (upper == 0) {
        flag = -1;
        if (!extrapolate) return one(n);
        const double span = vector(n - 1) - vector(n), delta = x - vector(n);
        return two(n, n - 1, (span - delta) / span);
    }
    if (lower == upper) return one(lower);
    const double span = vector(upper) - vector(lower), delta = x - vector(lower);
    two(lower, upper, (span - delta) / span);
}

double LOOKUP(Core& c, ArrayRef<const double> table, int64_t d, const LookupInts& orders, const LookupReals& point,
              const LookupInts& sizes, ArrayRef<const double> axis_1, ArrayRef<const double> axis_2,
              ArrayRef<const double> axis_3, ArrayRef<const double> axis_4, ArrayRef<const double> axis_5,
              ArrayRef<const double> axis_6, ArrayRef<const double> axis_7, const LookupInts& options,
              LookupInts& flags) {
    const int64_t largest = *std::max_element(sizes.begin(), sizes.end());
    if (largest > VCSZMX) {
        c.units.write_line(UNIT_CONSOLE,
                           Line().A(" <<<LOOKUP>>> Size of vectors exceeds limit (").I(3, VCSZMX).A(")").view());
        c.units.write_line(UNIT_CONSOLE, Line()
                                             .A(" <<<LOOKUP>> Request from the Custodian of LOOKUP  to increase "
                                                "VCSZMX to more than ")
                                             .I(3, largest)
                                             .view());
        // An axis longer than the work vector would be read past its end: refuse the look-up.
        flags.fill(LOOKUP_REFUSED);
        return 0.0;
    }
    const ArrayRef<const double> axes[LOOKUP_DIMENSIONS] = {axis_1, axis_2, axis_3, axis_4, axis_5, axis_6, axis_7};
    const int64_t dims = std::clamp<int64_t>(d, 1, LOOKUP_DIMENSIONS);

    int64_t stride[LOOKUP_DIMENSIONS];
    stride[0] = 1;
    for (int64_t k = 1; k < dims; ++k) stride[k] = stride[k - 1] * sizes(k);

    // Each combination's flat offset (sum of (index - 1) stride) and weight, built dimension by
    // dimension; combination (j - 1) C + c extends combination c with the j-th node.
    int64_t offset[COMBINATIONS];
    double weight[COMBINATIONS];
    offset[0] = 0;
    weight[0] = 1.0;
    int64_t C = 1;
    for (int64_t k = 1; k <= dims; ++k) {
        int64_t m = 0;
        FArray<int64_t, 2> nodes{};
        FArray<double, 2> w{};
        INTRP1(c, orders(k), point(k), sizes(k), axes[k - 1], options(k), m, nodes, flags(k), w);
        for (int64_t j = m; j >= 1; --j) {
            for (int64_t cc = 0; cc < C; ++cc) {
                const int64_t to = (j - 1) * C + cc;
                offset[to] = offset[cc] + (nodes(j) - 1) * stride[k - 1];
                weight[to] = weight[cc] * w(j);
            }
        }
        C *= m;
    }
    double value = 0.0;
    for (int64_t cc = 0; cc < C; ++cc) value += table(1 + offset[cc]) * weight[cc];
    return value;
}

}  // namespace wymo
