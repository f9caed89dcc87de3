#include "core/properties/equilibrium/pure_stream_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/own_equation_line.h"

namespace wymo {

namespace {

// The enthalpy's bend on one branch of a component alone on its databank's own equation, between
// two temperatures: samples of the equation's specific heat and, at each, the bend summed from the
// first, the integral of the root of the specific heat's slope (the table's straight line between
// two points misses the enthalpy by an eighth of that slope times the square of the step: equal
// steps of the bend give each step the same miss). The samples are the ends, a few drawn to `peak`
// (where the specific heat is largest) and then more in the sample step holding the most bend,
// until the bend's flanks are resolved however narrow they are.
struct BendSamples {
    static constexpr int SAMPLES = 64;  // in all
    std::array<double, SAMPLES> t{}, cp{}, bend{};
};

bool sample_bend(Core& c, int64_t j, double P, double from, double to, double peak, BendSamples& out) {
    constexpr int FIRST_SAMPLES = 17;          // drawn to the peak, the ends among them
    constexpr double SAMPLE_PEAK_WIDTH = 0.1;  // K: the first samples crowd within some widths of the peak
    constexpr int SAMPLES = BendSamples::SAMPLES;
    const double span = to - from;
    std::array<double, SAMPLES>& t = out.t;
    std::array<double, SAMPLES>& cp = out.cp;
    int count = 0;
    const auto add = [&](double v) {
        double value = 0.0;
        if (!own_specific_heat(c, j, v, P, value) || !(value > 0.0)) return false;
        int at = count;
        while (at > 0 && t[at - 1] > v) {
            t[at] = t[at - 1];
            cp[at] = cp[at - 1];
            --at;
        }
        t[at] = v;
        cp[at] = value;
        ++count;
        return true;
    };
    const auto drawn = [&](double v) {
        return v + span / std::numbers::pi * std::atan((v - peak) / SAMPLE_PEAK_WIDTH);
    };
    const double a = drawn(from), b = drawn(to);
    for (int i = 0; i < FIRST_SAMPLES; ++i) {
        double v = i == 0 ? from : to;
        if (i > 0 && i < FIRST_SAMPLES - 1) {
            const double target = a + (b - a) * i / (FIRST_SAMPLES - 1);
            double lo = from, hi = to;
            for (int k = 0; k < 60 && hi - lo > 1.0e-9; ++k) {
                const double mid = 0.5 * (lo + hi);
                (drawn(mid) < target ? lo : hi) = mid;
            }
            v = 0.5 * (lo + hi);
        }
        if (!add(v)) return false;
    }
    if (peak > from && peak < to && !add(peak)) return false;
    const auto bend = [&](int i) { return std::sqrt(std::abs(cp[i + 1] - cp[i]) * (t[i + 1] - t[i])); };
    while (count < SAMPLES) {
        int most = 0;
        for (int i = 1; i + 1 < count; ++i)
            if (bend(i) > bend(most)) most = i;
        if (!add(0.5 * (t[most] + t[most + 1]))) return false;
    }
    out.bend[0] = 0.0;
    for (int i = 1; i < SAMPLES; ++i) out.bend[i] = out.bend[i - 1] + bend(i - 1);
    return true;
}

// Points lo..hi of T between the samples' ends at equal steps of the measure wt (t - t0) + wb bend.
void place_by_bend(const BendSamples& b, double wt, double wb, int64_t lo, int64_t hi, ArrayRef<double> T) {
    constexpr int SAMPLES = BendSamples::SAMPLES;
    std::array<double, SAMPLES> s{};
    for (int i = 0; i < SAMPLES; ++i) s[i] = wt * (b.t[i] - b.t[0]) + wb * b.bend[i];
    const double total = s[SAMPLES - 1];
    T(lo) = b.t[0];
    T(hi) = b.t[SAMPLES - 1];
    int i = 0;
    for (int64_t k = lo + 1; k < hi; ++k) {
        const double target = total * static_cast<double>(k - lo) / static_cast<double>(hi - lo);
        while (i < SAMPLES - 2 && s[i + 1] < target) ++i;
        const double u = s[i + 1] > s[i] ? (target - s[i]) / (s[i + 1] - s[i]) : 0.0;
        T(k) = b.t[i] + std::clamp(u, 0.0, 1.0) * (b.t[i + 1] - b.t[i]);
    }
}

// The share of the grid's measure that a component alone on its own equation gives the enthalpy's
// bend; the temperature span has the rest.
constexpr double BEND_SHARE = 0.7;

// The grid of a component alone on its databank's own equation above that equation's critical
// pressure, Tpc the temperature at which its specific heat peaks at P: n points between the bounds
// at equal steps of a measure that adds the share of the bounds' temperature span the points cover
// to their share of the enthalpy's bend. Equal steps of temperature, however drawn to Tpc, leave
// the enthalpy's rise across a narrow peak between two points (ethane at 1.005 Pc: 78 kJ/kg within
// 0.55 K), which the straight line cuts by up to a quarter; by the bend the points crowd onto the
// peak's flanks, where the specific heat turns, and lie wide where it is flat and the enthalpy
// straight. False where a sample has no value, which leaves the general layout.
bool own_pseudo_critical_grid(Core& c, int64_t j, int64_t n, double P, double Tpc, double lower, double upper,
                              ArrayRef<double> T) {
    const double TL = lower, TU = std::max(upper, lower + 1.0), span = TU - TL;
    BendSamples b;
    if (!sample_bend(c, j, P, TL, TU, Tpc, b)) return false;
    const double bend = b.bend[BendSamples::SAMPLES - 1];
    place_by_bend(b, (1.0 - BEND_SHARE) / span, bend > 0.0 ? BEND_SHARE / bend : 0.0, 1, n, T);
    return true;
}

}  // namespace

// The grid of a set above its critical pressure: n points between the bounds, closer together
// about the pseudo-critical temperature, where the specific heat peaks and the enthalpy bends
// most, which straight steps between the points would cut short by several per cent. That
// temperature is estimated by the saturation line carried on past the critical point (the mean
// over the feed's components that have a line); the peak's width grows with the reduced pressure
// (the feed's pseudo-critical constants). The points lie at equal steps of the integral of the
// point density 1 + W / (1 + u^2), u = (T - Tpc) / width.
void one_phase_grid(Core& c, int64_t first, int64_t last, int64_t n, double P, double lower, double upper,
                    ArrayRef<const double> z, ArrayRef<double> T) {
    constexpr double PEAK_POINT_WEIGHT = 6.0;    // W
    constexpr double PEAK_WIDTH_FACTOR = 0.06;   // width / (Tc (P / Pc - 1))
    constexpr double LEAST_PEAK_WIDTH = 0.5;     // K
    constexpr double NO_LINE = 1.01;             // K: a saturation temperature at or below it is none
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    double Tpc = 0.0, lined = 0.0, Tc = 0.0, Pc = 0.0, sum = 0.0;
    for (int64_t k = first; k <= last; ++k) {
        if (!(z(k) > 0.0)) continue;
        double t = 0.0, p = P;
        COMPONENT_SATURATION(c, k, SATURATION_TEMPERATURE, t, p);
        if (t > NO_LINE) {
            Tpc += z(k) * t;
            lined += z(k);
        }
        Tc += z(k) * d.COMPONENT_CRITICAL_T(k);
        Pc += z(k) * d.COMPONENT_CRITICAL_P(k);
        sum += z(k);
    }
    double width = 0.0;
    if (lined > 0.0 && Pc > 0.0 && Tc > 0.0) {
        Tpc /= lined;
        width = std::max(LEAST_PEAK_WIDTH, PEAK_WIDTH_FACTOR * Tc / sum * (P * sum / Pc - 1.0));
    }
    // A component alone on its databank's own equation: the points lie by that equation's own
    // enthalpy about the peak it has at P (the line carried on past the critical point lies off it,
    // carbon dioxide's by 1-3 K up to 1.1 Pc).
    double own_Tpc = 0.0, own_Pc = 0.0;
    if (first == last && own_critical_pressure(c, first, own_Pc) &&
        own_pseudo_critical_temperature(c, first, P, own_Tpc) &&
        own_pseudo_critical_grid(c, first, n, P, own_Tpc, lower, upper, T))
        return;
    const auto integral = [&](double t) {
        return width > 0.0 ? t + PEAK_POINT_WEIGHT * width * std::atan((t - Tpc) / width) : t;
    };
    const double TL = lower, TU = std::max(upper, lower + 1.0);
    const double a = integral(TL), b = integral(TU);
    T(1) = TL;
    T(n) = TU;
    for (int64_t i = 2; i < n; ++i) {
        const double target = a + (b - a) * static_cast<double>(i - 1) / static_cast<double>(n - 1);
        double lo = TL, hi = TU;
        for (int k = 0; k < 60 && hi - lo > 1.0e-9; ++k) {
            const double mid = 0.5 * (lo + hi);
            (integral(mid) < target ? lo : hi) = mid;
        }
        T(i) = 0.5 * (lo + hi);
    }
}

// The grid of a component alone on its databank's own equation with its saturation temperature
// Ts inside the bounds: n points, the first ib from the lower bound up to Ts (the bubble point at
// ib), the rest from Ts (the dew point at ib + 1) up to the upper bound, closer together about Ts,
// where the liquid's and above all the vapour's enthalpy bend (at 0.98 Pc carbon dioxide's vapour
// gives up a third of its heat from 100 C within 8 K of its dew point). Their density is
// 1 + W / (1 + u^2), u = (T - Ts) / width, the width narrowing to the critical point as the bend
// does; each side gets its share of the points by its integral, two at least. Below 0.7 Pc the
// bend is mild and the general layout stands (a propane condenser at 0.4 Pc, its points drawn to
// the dew point, no longer converged from a 110 C inlet); the weight grows from 0 there to W at
// 0.85 Pc.
//
// The vapour's specific heat at its dew point grows without bound toward the critical point and
// falls within a width of its own above it, which the width drawn from Tc and the reduced pressure
// does not follow: methane at 0.995 Pc falls from 557 to 51 kJ/(kg K) within 0.26 K of its dew
// point, its next point 0.57 K above it, and the straight line between them missed the enthalpy
// by 10 kJ/kg (a cooler leaving there 4.8 % over the equation; ethanol at 0.98 Pc 3.9 %). The
// vapour's points therefore go over, as the weight grows, to equal steps of the measure the grid
// above the critical pressure takes: the temperature span and the enthalpy's bend summed on the
// equation's vapour, which puts points into the fall wherever it lies. The liquid's points keep
// the density: the liquid's bend at its bubble point is far milder, and its tables rate within 2.5 %
// (points drawn by the liquid's bend there slowed the sweeps of condensers that subcool just below
// the bubble point past their limits). False where a bound lies within 1 K of Ts, which the
// general layout handles with added points, and below 0.7 Pc.
bool own_split_grid(Core& c, int64_t j, int64_t n, double Ts, double Tc, double P, double Pc, double lower,
                    double upper, int64_t& ib, int64_t& id, ArrayRef<double> T) {
    constexpr double POINT_WEIGHT = 8.0;       // W
    constexpr double LEAST_WIDTH = 1.0;        // K, at the critical point
    constexpr double WIDTH_FACTOR = 0.5;       // of Tc (1 - P / Pc)
    constexpr double NEAR_CRITICAL_FROM = 0.7, FULL_WEIGHT_FROM = 0.85;
    if (!(lower < Ts - 1.0 && upper > Ts + 1.0) || n < 6 || !(Pc > 0.0) || !(P > NEAR_CRITICAL_FROM * Pc))
        return false;
    const double grown = smootherstep((P / Pc - NEAR_CRITICAL_FROM) / (FULL_WEIGHT_FROM - NEAR_CRITICAL_FROM));
    const double weight = POINT_WEIGHT * grown;
    const double width = LEAST_WIDTH + WIDTH_FACTOR * Tc * std::max(0.0, 1.0 - P / Pc);
    const auto integral = [&](double t) { return t + weight * width * std::atan((t - Ts) / width); };
    const double liquid = integral(Ts) - integral(lower), vapour = integral(upper) - integral(Ts);
    // n - 2 steps: one at each side's end is the saturation point itself, twice.
    const int64_t steps = n - 2;
    const int64_t liquid_steps =
        std::clamp<int64_t>(std::llround(static_cast<double>(steps) * liquid / (liquid + vapour)), 2, steps - 2);
    ib = liquid_steps + 1;
    id = ib + 1;
    // The vapour's measure, 0 at Ts and 1 at the upper bound: the density's share and the bend's.
    BendSamples bend;
    const bool by_bend = grown > 0.0 && sample_bend(c, j, P, Ts, upper, Ts, bend);
    const double bend_total = by_bend ? bend.bend[BendSamples::SAMPLES - 1] : 0.0;
    const double share = bend_total > 0.0 ? grown : 0.0;
    const auto bend_at = [&](double t) {
        int i = 0;
        while (i < BendSamples::SAMPLES - 2 && bend.t[i + 1] < t) ++i;
        const double step = bend.t[i + 1] - bend.t[i];
        const double u = step > 0.0 ? std::clamp((t - bend.t[i]) / step, 0.0, 1.0) : 0.0;
        return (bend.bend[i] + u * (bend.bend[i + 1] - bend.bend[i])) / bend_total;
    };
    const auto vapour_measure = [&](double t) {
        const double drawn = (integral(t) - integral(Ts)) / vapour;
        if (share == 0.0) return drawn;
        const double by_equation = (1.0 - BEND_SHARE) * (t - Ts) / (upper - Ts) + BEND_SHARE * bend_at(t);
        return (1.0 - share) * drawn + share * by_equation;
    };
    const auto side = [&](int64_t from, int64_t to, double T_from, double T_to, const auto& measure) {
        const double a = measure(T_from), b = measure(T_to);
        T(from) = T_from;
        T(to) = T_to;
        for (int64_t i = from + 1; i < to; ++i) {
            const double target = a + (b - a) * static_cast<double>(i - from) / static_cast<double>(to - from);
            double lo = std::min(T_from, T_to), hi = std::max(T_from, T_to);
            for (int k = 0; k < 60 && hi - lo > 1.0e-9; ++k) {
                const double mid = 0.5 * (lo + hi);
                (measure(mid) < target ? lo : hi) = mid;
            }
            T(i) = 0.5 * (lo + hi);
        }
    };
    side(1, ib, lower, Ts, integral);
    side(id, n, Ts, upper, vapour_measure);
    return true;
}

}  // namespace wymo
