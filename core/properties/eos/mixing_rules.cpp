/*
 * Reduces one property of several pure components to a single mixture value. The public routine
 * checks the component range and hands over to mix(), which first turns the fractions into weights
 * on the selected rule's own basis and then evaluates that rule, leaving the pairwise liquid rule
 * and the two gas rules to helpers. Divisions and roots inside the rules are mostly unguarded,
 * because the public routine turns a non-finite outcome into 0 at the end. Work arrays are local,
 * so calls share no state.
 */
#include "core/properties/eos/mixing_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

using ComponentVector = FArray<double, PACKAGE_COMPONENTS>;

// Weights below this are left out of the reciprocal sum; converted weights summing to no more
// are not normalised.
constexpr double SMALL_WEIGHT = 1.0e-6;
constexpr double SMALLEST_LOG_VALUE = 1.0e-10;
// Floor on 1.5 times the boiling temperature; it takes over below 79 / 1.5 = 52.7 K, so a zero
// entry in s also ends here.
constexpr double LEAST_SUTHERLAND_K = 79.0;

bool on_mass_basis(int64_t rule) {
    return rule == MIX_MASS_SUM || rule == MIX_RECIPROCAL || rule == MIX_JAMIESON;
}

// Jamieson's two-liquid rule applied pairwise: each pass merges the component of largest value
// into the one of smallest value and removes it, until one pseudo-component is left.
double jamieson(int64_t first, int64_t last, ArrayRef<const double> v, ComponentVector& w) {
    // Merging overwrites values and weights: the values are copied here because v belongs to the
    // caller, while w is changed in place and must be the caller's scratch copy.
    ComponentVector u{};
    for (int64_t i = first; i <= last; ++i) u(i) = v(i);
    double result = v(first);
    for (int64_t pass = first; pass < last; ++pass) {
        // Component numbers start at 1, so 0 can stand for nothing found.
        int64_t A = 0, B = 0;
        double smallest = 1.0e20, largest = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            if (!(u(i) >= 0.0)) continue;  // removed
            // If all remaining values are equal, both tests settle on the same last component; the
            // merge then keeps the common value and drops that one entry.
            if (u(i) <= smallest) { smallest = u(i); A = i; }
            if (u(i) >= largest) { largest = u(i); B = i; }
        }
        if (A == 0 || B == 0) break;
        const double c = w(A) / (w(B) + w(A) + 1.0e-20);  // mass weight of the smaller value
        // Equal weights with values 0.1 and 0.2 give c = 0.5 and 0.15 - 0.1 * 0.5 * (1 - 0.7071) =
        // 0.1354, a little under the weighted mean.
        u(A) = u(B) * (1.0 - c) + u(A) * c - (u(B) - u(A)) * c * (1.0 - std::sqrt(c));
        result = u(A);
        w(A) += w(B);
        // A negative value marks the component as removed for the scan above.
        u(B) = -1.0;
    }
    return result;
}

// sum_i v_i w_i / sum_j A(i, j) w_j with A(i, i) = 1: the common form of the two gas rules.
template <class PairFactor>
double wassiljewa_sum(int64_t first, int64_t last, ArrayRef<const double> v, const ComponentVector& w,
                      PairFactor A) {
    double result = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        double denominator = 0.0;
        for (int64_t j = first; j <= last; ++j) denominator += (i == j ? 1.0 : A(i, j)) * w(j);
        if (denominator != 0.0) result += v(i) * w(i) / denominator;  // 0 only with no weight at all
    }
    return result;
}

double mix(int64_t first, int64_t last, ArrayRef<const double> v, ArrayRef<const double> b,
           ArrayRef<const double> s, ArrayRef<const double> x, ArrayRef<const double> M, int64_t code,
           double T) {
    const int64_t rule = code < 0 ? -code : code;
    if (rule < MIX_MOLE_SUM || rule > MIX_WILKE) return 0.0;

    // Converted weights no longer sum to 1. Mass fractions 0.5 and 0.5 with M of 2 and 32 become
    // 0.25 and 0.015625, so rule 1 applied to M itself gives 1 / 0.265625 = 3.76. The rules either
    // divide by weight_sum or, as rules 5 to 8 do, use the weights only in ratios.
    ComponentVector w{};
    for (int64_t i = first; i <= last; ++i) {
        if (on_mass_basis(rule))
            w(i) = code > 0 ? x(i) * M(i) : x(i);
        else
            w(i) = code < 0 ? x(i) / M(i) : x(i);
    }
    double weight_sum = 0.0;
    for (int64_t i = first; i <= last; ++i) weight_sum += w(i);

    switch (rule) {
    case MIX_MOLE_SUM: {
        double r = 0.0;
        for (int64_t i = first; i <= last; ++i) r += w(i) * v(i);
        return code < 0 && weight_sum > SMALL_WEIGHT ? r / weight_sum : r;
    }
    case MIX_MASS_SUM: {
        double r = 0.0;
        for (int64_t i = first; i <= last; ++i) r += w(i) * v(i);
        return code > 0 ? r / weight_sum : r;
    }
    case MIX_RECIPROCAL: {
        // Skipping trace weights keeps an absent component with a zero value from dividing by 0.
        // Densities 1000 and 800 at equal mass give S = 0.001125 and a result of 888.9.
        double S = 0.0;
        for (int64_t i = first; i <= last; ++i)
            if (w(i) > SMALL_WEIGHT) S += w(i) / v(i);
        if (code > 0) S /= weight_sum;
        return 1.0 / S;
    }
    case MIX_LOGARITHMIC: {
        double L = 0.0;
        for (int64_t i = first; i <= last; ++i)
            if (v(i) > SMALLEST_LOG_VALUE) L += w(i) * std::log(v(i));
        if (code < 0 && weight_sum > SMALL_WEIGHT) L /= weight_sum;
        return std::exp(L);
    }
    case MIX_QUARTER_POWER: {
        // Q / B is the mean of the fourth roots of v weighted by w / b; dividing by B also cancels
        // the scale of converted weights.
        double Q = 0.0, B = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            Q += w(i) * std::pow(v(i), 0.25) / b(i);
            B += w(i) / b(i);
        }
        if (B > SMALL_WEIGHT) Q /= B;
        return Q * Q * Q * Q;
    }
    case MIX_JAMIESON:
        return jamieson(first, last, v, w);
    case MIX_LINDSAY_BROMLEY: {
        ComponentVector S{}, U{};
        for (int64_t i = first; i <= last; ++i) {
            S(i) = std::max(1.5 * s(i), LEAST_SUTHERLAND_K);
            // Holds one component's share of the pair ratio, so that U(i) / U(j) needs no further
            // powers inside the double loop.
            U(i) = std::sqrt(b(i) * (T + S(i)) / std::pow(M(i), 0.75));
        }
        return wassiljewa_sum(first, last, v, w, [&](int64_t i, int64_t j) {
            const double ratio = 1.0 + U(i) / U(j);
            // For i = j this would be 0.25 * 4 * 1 = 1, which agrees with the diagonal the sum
            // puts in by itself.
            return 0.25 * ratio * ratio * (T + std::sqrt(S(i) * S(j))) / (T + S(i));
        });
    }
    default: {  // MIX_WILKE
        ComponentVector U{};
        for (int64_t i = first; i <= last; ++i) U(i) = std::sqrt(v(i) / std::sqrt(M(i)));
        return wassiljewa_sum(first, last, v, w, [&](int64_t i, int64_t j) {
            const double ratio = 1.0 + U(i) / U(j);
            return ratio * ratio / std::sqrt(8.0 * (1.0 + M(i) / M(j)));
        });
    }
    }
}

}  // namespace

void MIX_COMPONENT_PROPERTY(int64_t first, int64_t last, ArrayRef<const double> v, ArrayRef<const double> b,
                            ArrayRef<const double> s, ArrayRef<const double> x, ArrayRef<const double> M,
                            int64_t code, double T, double& result) {
    result = 0.0;
    // An empty range returns before the bounds are looked at, so it gives 0 even when its numbers
    // lie outside the package and does not throw.
    if (first > last) return;
    if (first < 1 || last > PACKAGE_COMPONENTS)
        throw CoreError("MIX_COMPONENT_PROPERTY", "component range " + std::to_string(first) + " to " +
                                                      std::to_string(last) + " outside 1 to 20");
    const double r = mix(first, last, v, b, s, x, M, code, T);
    if (std::isfinite(r)) result = r;
}

}  // namespace wymo
