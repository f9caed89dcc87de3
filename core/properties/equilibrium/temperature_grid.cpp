#include "core/properties/equilibrium/temperature_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/own_equation_line.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/equilibrium/phase_decision.h"
#include "core/properties/state/generated_levels.h"

namespace wymo {

namespace {

// Equal steps from T(lo) = TL to T(hi) = TU.
void equal_steps(int64_t lo, int64_t hi, double TL, double TU, ArrayRef<double> T) {
    if (hi < lo) return;
    T(lo) = TL;
    if (hi == lo) return;
    const double step = (TU - TL) / static_cast<double>(hi - lo);
    for (int64_t k = lo + 1; k <= hi; ++k) T(k) = T(k - 1) + step;
}

using Vector = FArray<double, PACKAGE_COMPONENTS>;

constexpr double LN_1_1 = 0.09531017980432493;  // the pressure step of the slope estimate, ln 1.1
constexpr double MAX_LEVEL_STEP = 500000.0;     // Pa between two levels of the march
constexpr double FRESH_START_PRESSURE = 1.0e5;  // Pa: a march starts here, or at 0.9 P below it
constexpr double VAPOUR_GROWTH = 1.9;           // largest growth of the vapour-fraction estimate per point
constexpr int64_t BUBBLE = 1, DEW = 2;

// The phases held at grid point i into x and y; returns its vapour fraction.
double held_grid_point(const PROPERTY_PACKAGE_CONTROL& w, int64_t i, Vector& x, Vector& y) {
    for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
        x(q) = w.WC_LIQUID_COMPOSITION(q, i);
        y(q) = w.WC_VAPOUR_COMPOSITION(q, i);
    }
    return w.WC_VAPOUR_FRACTION(i);
}

void store_grid_point(PROPERTY_PACKAGE_CONTROL& w, int64_t i, double V, const Vector& x, const Vector& y) {
    w.WC_VAPOUR_FRACTION(i) = V;
    for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
        w.WC_LIQUID_COMPOSITION(q, i) = x(q);
        w.WC_VAPOUR_COMPOSITION(q, i) = y(q);
    }
}

// Whether the phase `incipient` is of less mean molecular weight than the feed z; false where a
// component of either has no molecular weight.
bool lighter_than_feed(const Core& c, int64_t first, int64_t last, const Vector& incipient, ArrayRef<const double> z) {
    double m_incipient = 0.0, m_feed = 0.0, s_incipient = 0.0, s_feed = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        const double M = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(i);
        if ((incipient(i) > 0.0 || z(i) > 0.0) && !(M > 0.0)) return false;
        m_incipient += incipient(i) * M;
        s_incipient += incipient(i);
        m_feed += std::max(0.0, z(i)) * M;
        s_feed += std::max(0.0, z(i));
    }
    return s_incipient > 0.0 && s_feed > 0.0 && m_incipient / s_incipient < m_feed / s_feed;
}

// Whether the incipient phase of a boundary lies within NEAR_CRITICAL_LN_K (largest |ln| of its
// ratios to the feed) of the feed: the boundary lies next to the mixture's critical point.
bool next_to_critical_point(int64_t first, int64_t last, const Vector& incipient, ArrayRef<const double> z) {
    constexpr double NEAR_CRITICAL_LN_K = 0.3;
    double most = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        if (!(z(i) > 0.0)) continue;
        if (!(incipient(i) > 0.0)) return false;
        most = std::max(most, std::abs(std::log(incipient(i) / z(i))));
    }
    return most < NEAR_CRITICAL_LN_K;
}

// Between the critical pressure of a mixture and its highest two-phase pressure the feed meets its
// split at both ends with a lighter incipient phase: the split is a little of a light phase in a
// dense one next to the feed. The upper boundary stays the table's dew point, its dense phase the
// vapour the feed is above it (the one-phase side's enthalpy carries on into the split), and the
// points below it take the same roles: each is flashed, its K-values iterated, from the point
// above, the first from the boundary's incipient phase and the feed. Estimates drawn between the
// bubble point's roles and the dew point's pass through the feed itself, where K-values taken
// once split nothing (the flashes failed and the set's enthalpies stepped with the pressure).
// Just below the critical pressure, the incipient liquid of the upper boundary next to the feed,
// the points are walked down the same way, so that the split's phases follow the pressure through
// the critical point. A point whose walk fails keeps its first flash, in the walk's roles where
// that flash split the feed, and its status.
void flash_from_upper_boundary(Core& c, int64_t first, int64_t last, int64_t method, double P,
                               ArrayRef<const double> z, int64_t ib, int64_t id, ArrayRef<int64_t> point_status) {
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    Vector x = w.WC_DEW_LIQUID, y{}, K{};
    for (int64_t q = first; q <= last; ++q) y(q) = z(q);
    double V = 1.0;
    for (int64_t i = id - 1; i > std::max<int64_t>(ib, 0) && i >= 1; --i) {
        Vector xt = x, yt = y;
        double Vt = V;
        int64_t status = 0;
        ITERATED_ISOTHERMAL_FLASH(c, first, last, method, w.WC_GRID(i), P, z, xt.flat(), yt.flat(), Vt, K.flat(), status);
        if (status != 0 &&
            K_MODEL_PHASE_STABILITY(c, first, last, method, w.WC_GRID(i), P, z, true, xt.flat()) == PHASE_SPLITS) {
            // Too far from the point above: the stability test's trial phase at the point is the
            // light phase to start from.
            for (int64_t q = first; q <= last; ++q) yt(q) = z(q);
            Vt = 1.0;
            ITERATED_ISOTHERMAL_FLASH(c, first, last, method, w.WC_GRID(i), P, z, xt.flat(), yt.flat(), Vt, K.flat(),
                                      status);
        }
        if (status != 0 && point_status(i) <= 0) {
            // The point's first flash split the feed in the lower boundary's roles: the same split
            // in the upper one's, its phases exchanged, is the start, and stands where the passes
            // do not settle.
            Vector held_x{}, held_y{};
            const double held_V = held_grid_point(w, i, held_x, held_y);
            if (held_V > 0.0 && held_V < 1.0) {
                xt = held_y;
                yt = held_x;
                Vt = 1.0 - held_V;
                const Vector swapped_x = xt, swapped_y = yt;
                ITERATED_ISOTHERMAL_FLASH(c, first, last, method, w.WC_GRID(i), P, z, xt.flat(), yt.flat(), Vt,
                                          K.flat(), status);
                if (status != 0) {
                    xt = swapped_x;
                    yt = swapped_y;
                    Vt = 1.0 - held_V;
                    status = 0;
                }
            }
        }
        if (status != 0) continue;
        // The same split can settle with its phases exchanged: it keeps the roles of the point
        // above, the phase nearer its liquid the liquid.
        double same = 0.0, exchanged = 0.0;
        for (int64_t q = first; q <= last; ++q) {
            same += std::abs(xt(q) - x(q)) + std::abs(yt(q) - y(q));
            exchanged += std::abs(xt(q) - y(q)) + std::abs(yt(q) - x(q));
        }
        if (exchanged < same) {
            std::swap(xt, yt);
            Vt = 1.0 - Vt;
        }
        point_status(i) = status;
        store_grid_point(w, i, Vt, xt, yt);
        x = xt;
        y = yt;
        V = Vt;
    }
}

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

}  // namespace

double bubble_temperature_below_grid(double T1, double T2, double V1, double V2) {
    const double r = std::min(V1 / (std::abs(V2 - V1) + 1.0e-6), 100.0);
    return 1.0 / (1.0 / T1 + r * std::abs(1.0 / T2 - 1.0 / T1));
}

void SET_PROPERTY_PRESSURE_LEVELS(Core& c, int64_t first, int64_t last, int64_t kind, int64_t method,
                                  double pressure, ArrayRef<const double> z, ArrayRef<int64_t> statuses) {
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    const double P = pressure;
    statuses(BUBBLE) = 0;
    statuses(DEW) = 0;
    if (std::abs(P / (w.WC_PRESSURE + 1.0e-10) - 1.0) < 1.0e-4) return;
    bool continuing = w.WC_PRESSURE > 1.0;
    if (!continuing) {
        w.WC_INCONDENSABLE_COUNT = 0;
        w.WC_PRESSURE = std::min(FRESH_START_PRESSURE, 0.9 * P);
    }
    const int64_t m = static_cast<int64_t>(std::abs(P - w.WC_PRESSURE) / MAX_LEVEL_STEP) + 2;
    const double dP = (P - w.WC_PRESSURE) / static_cast<double>(m - 1);
    const bool one_component = first == last;
    if (one_component) w.WC_PRESSURE = P;
    const bool want_bubble = kind != LEVELS_DEW_ONLY, want_dew = kind != LEVELS_BUBBLE_ONLY;
    double spread = 0.0;  // dew less bubble temperature, kept when one of them fails
    double d_ln_p = LN_1_1;
    if (!continuing || one_component) {
        Vector dew_liquid{}, bubble_liquid{}, bubble_vapour{};
        BubbleDewEstimate above, here;
        ESTIMATE_BUBBLE_DEW_POINTS(c, first, last, 1.1 * w.WC_PRESSURE, z, dew_liquid.flat(), bubble_liquid.flat(),
                                   bubble_vapour.flat(), above);
        ESTIMATE_BUBBLE_DEW_POINTS(c, first, last, w.WC_PRESSURE, z, dew_liquid.flat(), bubble_liquid.flat(),
                                   bubble_vapour.flat(), here);
        double T_here = 0.0, T_below = 0.0;
        if (one_component && own_saturation_temperature(c, first, w.WC_PRESSURE, T_here) &&
            own_saturation_temperature(c, first, 0.95 * w.WC_PRESSURE, T_below)) {
            // A component on its databank's own equation: that equation's line, its slope taken
            // below P (the line ends at Pc), where the tables' boundary states are taken.
            here.bubble_temperature = here.dew_temperature = T_here;
            above.bubble_temperature = above.dew_temperature = T_here + (T_here - T_below) * LN_1_1 / -LN_095;
        }
        w.WC_INCONDENSABLE_COUNT = here.incondensable_count;
        if (want_bubble) {
            w.WC_BUBBLE_SLOPE = (above.bubble_temperature - here.bubble_temperature) / LN_1_1;
            w.WC_BUBBLE_TEMPERATURE = here.bubble_temperature;
            w.WC_AUX_VALUE = here.vapour_fraction;
            w.WC_BUBBLE_VAPOUR = bubble_vapour;
        }
        if (want_dew) {
            w.WC_DEW_SLOPE = (above.dew_temperature - here.dew_temperature) / LN_1_1;
            w.WC_DEW_TEMPERATURE = here.dew_temperature;
            w.WC_DEW_LIQUID = dew_liquid;
        }
        if (kind == LEVELS_BOTH) {
            spread = std::abs(here.dew_temperature - here.bubble_temperature);
            // The two lines of a mixture rise together with pressure: a falling estimate of
            // one of them takes the other's slope.
            if (w.WC_BUBBLE_SLOPE < 0.0 && w.WC_DEW_SLOPE > 0.0) w.WC_BUBBLE_SLOPE = w.WC_DEW_SLOPE;
            if (w.WC_DEW_SLOPE < 0.0 && w.WC_BUBBLE_SLOPE > 0.0) w.WC_DEW_SLOPE = w.WC_BUBBLE_SLOPE;
        }
        if (one_component) return;
    } else {
        if (w.WC_BUBBLE_TEMPERATURE < 1.0) w.WC_INCONDENSABLE_COUNT = 1;
        if (kind == LEVELS_BOTH) spread = std::abs(w.WC_DEW_TEMPERATURE - w.WC_BUBBLE_TEMPERATURE);
    }
    Vector vapour = w.WC_BUBBLE_VAPOUR, liquid = w.WC_DEW_LIQUID, K{};
    for (int64_t l = continuing ? 2 : 1; l <= m; ++l) {
        const double level = P - static_cast<double>(m - l) * dP;
        w.WC_PRESSURE = level;
        if (continuing) d_ln_p = std::log(level / (level - dP));
        if (want_bubble && w.WC_INCONDENSABLE_COUNT == 0) {
            const double old_T = w.WC_BUBBLE_TEMPERATURE;
            double T = old_T;
            if (continuing) T += w.WC_BUBBLE_SLOPE * d_ln_p;
            w.WC_BUBBLE_START = T;
            BUBBLE_POINT(c, first, last, method, T, level, z, vapour.flat(), K.flat(), statuses(BUBBLE));
            if (statuses(BUBBLE) == 0) {
                if (continuing) w.WC_BUBBLE_SLOPE = (T - old_T) / d_ln_p;
                w.WC_BUBBLE_TEMPERATURE = T;
                w.WC_BUBBLE_VAPOUR = vapour;
            } else {
                vapour = w.WC_BUBBLE_VAPOUR;
                w.WC_BUBBLE_TEMPERATURE = w.WC_BUBBLE_START;
            }
        }
        if (want_dew) {
            const double old_T = w.WC_DEW_TEMPERATURE;
            double T = old_T;
            if (continuing) T += w.WC_DEW_SLOPE * d_ln_p;
            const double start = T;
            DEW_POINT(c, first, last, method, T, level, liquid.flat(), z, K.flat(), statuses(DEW));
            if (statuses(DEW) == 0) {
                if (continuing) w.WC_DEW_SLOPE = (T - old_T) / d_ln_p;
                w.WC_DEW_TEMPERATURE = T;
                w.WC_DEW_LIQUID = liquid;
            } else {
                liquid = w.WC_DEW_LIQUID;
                w.WC_DEW_TEMPERATURE = start;
            }
        }
        continuing = true;
    }
    if (want_dew && w.WC_DEW_TEMPERATURE <= w.WC_BUBBLE_TEMPERATURE) {
        const bool bubble_ok = statuses(BUBBLE) == 0, dew_ok = statuses(DEW) == 0;
        if (bubble_ok == dew_ok) {
            std::swap(w.WC_BUBBLE_TEMPERATURE, w.WC_DEW_TEMPERATURE);
        } else if (bubble_ok) {
            w.WC_DEW_TEMPERATURE = w.WC_BUBBLE_TEMPERATURE + spread;
            statuses(DEW) += STATUS_REPAIRED;
        } else {
            w.WC_BUBBLE_TEMPERATURE = w.WC_DEW_TEMPERATURE - spread;
            statuses(BUBBLE) += STATUS_REPAIRED;
        }
    }
}

GridPhaseOutcome SETUP_STREAM_TEMPERATURE_GRID(Core& c, int64_t first, int64_t last, int64_t point_count,
                                               int64_t skip, int64_t method, int64_t phase_code, double pressure,
                                               double lower, double upper, ArrayRef<const double> z,
                                               ArrayRef<int64_t> point_status) {
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    const double P = pressure;
    w.WC_GRID(0) = P;
    int64_t n = std::abs(point_count);
    if (n < 2 || n > PACKAGE_TABLE_POINTS) n = PACKAGE_TABLE_POINTS;
    for (int64_t j = 1; j <= PACKAGE_TABLE_POINTS; ++j) point_status(j) = 0;
    FArray<int64_t, 2> level_status{};
    const bool equilibrium = skip != GRID_NO_EQUILIBRIUM;
    // A two-phase set whose stream turns out to have no phase split at its pressure is laid out
    // as the vapour set it is; the pressure-level march keeps its state for the stream's next set.
    int64_t phase = phase_code;
    GridPhaseOutcome outcome;
    const StreamSetModel model = stream_set_model(c, first, last, method, P, z);
    if (phase_code == 2 && equilibrium) {
        if (model.one_component_above_critical()) {
            phase = 1;
        } else {
            SET_PROPERTY_PRESSURE_LEVELS(c, first, last, LEVELS_BOTH, method, P, z, level_status.flat());
            const PhaseDecision decision =
                decide_phase_split(c, model, first, last, method, P, lower, upper, z, level_status, outcome);
            if (decision != PhaseDecision::SPLIT) phase = 1;
            if (decision == PhaseDecision::UNDECIDED) outcome.decided = false;
        }
    } else if (phase_code != 2) {
        w.WC_PRESSURE = P;
        w.WC_BUBBLE_TEMPERATURE = 0.0;
        w.WC_DEW_TEMPERATURE = 0.0;
        w.WC_BUBBLE_SLOPE = 0.0;
        w.WC_DEW_SLOPE = 0.0;
        w.WC_BUBBLE_INDEX = 0;
        w.WC_DEW_INDEX = 0;
        w.WC_INCONDENSABLE_COUNT = phase_code;
        w.WC_AUX_VALUE = static_cast<double>(phase_code);
    }
    const bool split = phase == 2;
    if (!split && phase_code == 2) {
        w.WC_BUBBLE_INDEX = 0;
        w.WC_DEW_INDEX = 0;
    }
    const double Tb = split ? w.WC_BUBBLE_TEMPERATURE : 0.0, Td = split ? w.WC_DEW_TEMPERATURE : 0.0;
    const int64_t incondensables = split ? w.WC_INCONDENSABLE_COUNT : phase;
    ArrayRef<double> T(&w.WC_GRID(1), 1, PACKAGE_TABLE_POINTS);
    if (point_count >= 0 && !split && phase_code == 2) {
        // Every point of the table: the enthalpy's bend needs them.
        n = PACKAGE_TABLE_POINTS;
        one_phase_grid(c, first, last, n, P, lower, upper, z, T);
    } else if (point_count >= 0 && split && model.kind == StreamSetKind::ONE_COMPONENT && model.own_equation &&
               Td - Tb < 0.1 &&
               own_split_grid(c, first, PACKAGE_TABLE_POINTS, Tb, model.main_Tc, P, model.main_Pc, lower, upper,
                              w.WC_BUBBLE_INDEX, w.WC_DEW_INDEX, T)) {
        n = PACKAGE_TABLE_POINTS;
    } else if (point_count >= 0) {
        SET_PROPERTY_TEMPERATURE_RANGE(n, lower, upper, incondensables > 0 ? 0.0 : Tb, Td, GRID_TWO_PHASE_WEIGHT,
                                       w.WC_BUBBLE_INDEX, w.WC_DEW_INDEX, T);
        // Between the mixture's critical pressure and its highest two-phase pressure the vapour
        // above the upper boundary bends through the specific-heat peak as a stream above that
        // pressure does, and equal steps cut the bend (3.5 % of the enthalpy change from 100 C at
        // 90 bar): the vapour's points crowd to the peak as a one-phase set's do.
        const int64_t d = w.WC_DEW_INDEX;
        if (split && equilibrium && incondensables == 0 && d >= 1 && n - d >= 3 && T(n) > Td &&
            lighter_than_feed(c, first, last, w.WC_DEW_LIQUID, z))
            one_phase_grid(c, first, last, n - d + 1, P, Td, T(n), z, ArrayRef<double>(&T(d), 1, n - d + 1));
    } else if (split) {
        int64_t ib = 0;
        n = std::min(n + 1, PACKAGE_TABLE_POINTS);
        T(n) = Td;
        int64_t id = n;
        if (incondensables == 0) {
            if (n < PACKAGE_TABLE_POINTS) {
                n += 1;
                ib = n;
            } else {
                ib = 1;
            }
            T(ib) = Tb;
        }
        FArray<int64_t, PACKAGE_TABLE_POINTS> position{};
        int64_t moved = 0;
        SORT_WITH_INDEX(T, 1, 1, n, position.flat(), moved);
        id = position(id);
        if (ib > 0) ib = position(ib);
        w.WC_BUBBLE_INDEX = ib > 0 ? std::min(ib, id) : 0;
        w.WC_DEW_INDEX = ib > 0 ? std::max(ib, id) : id;
    }
    w.WC_POINT_COUNT = n;
    const int64_t ib = w.WC_BUBBLE_INDEX, id = w.WC_DEW_INDEX;

    Vector x{}, y{}, K{};
    const bool settled_feed = equilibrium && split && model.kind == StreamSetKind::NEAR_PURE;
    for (int64_t i = 1; i <= n; ++i) {
        auto set_point = [&](double V, ArrayRef<const double> liquid, ArrayRef<const double> vapour) {
            w.WC_VAPOUR_FRACTION(i) = V;
            for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
                w.WC_LIQUID_COMPOSITION(q, i) = liquid(q);
                w.WC_VAPOUR_COMPOSITION(q, i) = vapour(q);
            }
        };
        if (i == ib) {
            set_point(0.0, z, w.WC_BUBBLE_VAPOUR.flat());
            point_status(i) = level_status(BUBBLE);
        } else if (i == id) {
            set_point(1.0, w.WC_DEW_LIQUID.flat(), z);
            point_status(i) = level_status(DEW);
        } else if ((incondensables == 0 && T(i) < Tb) || phase == 0) {
            set_point(0.0, z, z);
        } else if (T(i) > Td || phase == 1) {
            set_point(1.0, z, z);
        } else {
            // A two-phase point: an estimate along the way from the point before to the dew
            // point, which the flash refines.
            double phi = 0.0, V = 0.0, start = 0.0;
            if (i == 1) {
                const double span = Td - Tb;
                phi = incondensables > 0 ? w.WC_AUX_VALUE : (span > 0.0 ? (T(1) - Tb) / span : 0.0);
                V = phi;
                for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
                    x(q) = (1.0 - phi) * z(q) + phi * w.WC_DEW_LIQUID(q);
                    y(q) = (1.0 - phi) * w.WC_BUBBLE_VAPOUR(q) + phi * z(q);
                }
                start = phi;
            } else {
                const double span = Td - T(i - 1);
                phi = span > 0.0 ? (T(i) - T(i - 1)) / span : 1.0;
                const double before = w.WC_VAPOUR_FRACTION(i - 1);
                V = before + phi * (1.0 - before);
                // No cap on the first point after the bubble point, whose predecessor holds 0.
                if (i > ib + 1) V = std::min(V, VAPOUR_GROWTH * before);
                for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
                    x(q) = (1.0 - phi) * w.WC_LIQUID_COMPOSITION(q, i - 1) + phi * w.WC_DEW_LIQUID(q);
                    y(q) = (1.0 - phi) * w.WC_VAPOUR_COMPOSITION(q, i - 1) + phi * z(q);
                }
                start = std::max(V, 1.0e-10);
            }
            set_point(V, x.flat(), y.flat());
            if (equilibrium) {
                int64_t flash_status = 0;
                ISOTHERMAL_FLASH(c, first, last, method, T(i), P, z, x.flat(), y.flat(), start, K.flat(), flash_status);
                if (flash_status > 0) {
                    // K-values taken once from the estimate did not split the feed: the phases
                    // are carried to their own from the same estimate.
                    start = held_grid_point(w, i, x, y);
                    ITERATED_ISOTHERMAL_FLASH(c, first, last, method, T(i), P, z, x.flat(), y.flat(), start, K.flat(),
                                              flash_status);
                } else if (flash_status == 0 && settled_feed) {
                    // Next to the critical point the one pass meets its tolerance with K-values
                    // near 1 at the start it was given (carbon dioxide with 2 % nitrogen at 74.2 bar
                    // kept its estimate of 0.5 where the split is 0.3 vapour): a near-pure feed's
                    // point is carried on to its own phases, as its boundaries are.
                    Vector xi = x, yi = y, Ki{};
                    double Vi = start;
                    int64_t iterated = 0;
                    ITERATED_ISOTHERMAL_FLASH(c, first, last, method, T(i), P, z, xi.flat(), yi.flat(), Vi, Ki.flat(),
                                              iterated);
                    if (iterated == 0 && Vi > 0.0 && Vi < 1.0) {
                        x = xi;
                        y = yi;
                        start = Vi;
                        K = Ki;
                    }
                }
                point_status(i) = flash_status;
                if (flash_status == 0) set_point(start, x.flat(), y.flat());
            }
        }
    }
    if (equilibrium && split && id > ib + 1 &&
        (lighter_than_feed(c, first, last, w.WC_DEW_LIQUID, z) || next_to_critical_point(first, last, w.WC_DEW_LIQUID, z)))
        flash_from_upper_boundary(c, first, last, method, P, z, ib, id, point_status);
    if (ib == 0 && id > 0 && n >= 2)
        w.WC_BUBBLE_TEMPERATURE =
            bubble_temperature_below_grid(T(1), T(2), w.WC_VAPOUR_FRACTION(1), w.WC_VAPOUR_FRACTION(2));
    return outcome;
}

void SET_PROPERTY_TEMPERATURE_RANGE(int64_t n, double lower, double upper, double Tb, double Td, double weight,
                                    int64_t& ib, int64_t& id, ArrayRef<double> T) {
    double TL = lower, TU = upper;
    if (std::abs(TL - Tb) < 1.0) TL = Tb - 1.0;
    if (std::abs(Td - TU) < 1.0) TU = Td + 1.0;
    if (std::abs(TU - TL) < 1.0) TU = TL + 1.0;
    ib = 0;
    id = 0;
    int64_t lo = 1, hi = n;
    const bool wide = std::abs(Td - Tb) > 1.0;  // bubble and dew point apart by more than 1 K
    if (Tb < TL && Tb > 1.1) {
        lo = 2;
        ib = 1;
        T(1) = Tb;
        T(2) = TL;
    }
    if (Td > TU) {
        hi = n - 1;
        id = n;
        T(n) = Td;
        T(n - 1) = TU;
    }
    if (Td < TL && Td > 1.1) {
        id = lo + (wide ? 1 : 0);
        lo = id + 1;
        T(id) = Td;
        T(lo) = TL;
        if (wide) T(id - 1) = std::max(0.5 * (Td + Tb), Td - 10.0);
    }
    if (Tb > TU) {
        ib = hi - (wide ? 1 : 0);
        hi = ib - 1;
        T(ib) = Tb;
        if (hi >= 1) T(hi) = TU;
        if (ib + 1 < id) T(ib + 1) = std::min(0.5 * (Td + Tb), Tb + 10.0);
        // Only reached without a dew point above the bounds (a pair that crossed): the point
        // after the bubble point exists only when the bubble point is not the last.
        if (id == 0 && ib + 1 <= n) T(ib + 1) = Tb + 1.0;
    }

    const bool overlapping = TL <= Td && Tb <= TU && !(Tb < TL && Td > TU);
    if (overlapping) {
        const bool liquid_span = TL < Tb, vapour_span = Td < TU;
        const double dL = liquid_span ? Tb - TL : 0.0;
        const double dV = vapour_span ? TU - Td : 0.0;
        const double d2 = TU - TL - dL - dV;
        const double S = dL + weight * d2 + dV;
        const int64_t N = hi - lo - 3;
        int64_t b_index = ib, d_index = id;
        if (liquid_span) b_index = static_cast<int64_t>(dL * static_cast<double>(N) / S) + 2;
        if (vapour_span) d_index = hi - 1 - static_cast<int64_t>(dV * static_cast<double>(N) / S);
        if (d_index > 0 && Td - Tb < 0.1) d_index = b_index + 1;
        const int64_t a = liquid_span ? b_index : lo;
        const int64_t b = vapour_span ? d_index : hi;
        const int64_t e = vapour_span && Td - Tb > 1.0 ? 1 : 0;
        // Too few points for the placement (fewer than the bubble and dew points with a point
        // between each and its bound need) would give indices off the grid and a zero step: the
        // grid then takes equal steps instead.
        const bool room = N >= 1 && S > 0.0 && (!liquid_span || (b_index >= 2 && b_index <= n)) &&
                          (!vapour_span || (d_index >= 1 && d_index < n)) && b - a - e > 0 &&
                          (b_index <= 0 || d_index <= 0 || b_index < d_index);
        if (room) {
            ib = b_index;
            id = d_index;
            const double liquid_step = liquid_span ? dL / static_cast<double>(ib - 1) : 0.0;
            const double vapour_step = vapour_span ? dV / static_cast<double>(n - id) : 0.0;
            const double two_phase_step = d2 / static_cast<double>(b - a - e);
            T(1) = TL;
            T(n) = TU;
            if (ib > 0) T(ib) = Tb;
            if (id > 0) T(id) = Td;
            for (int64_t k = lo + 1; k <= ib - 1; ++k) T(k) = T(k - 1) + liquid_step;
            for (int64_t k = a + 1; k <= b - e - 1; ++k) T(k) = T(k - 1) + two_phase_step;
            for (int64_t k = b + 1; k <= hi; ++k) T(k) = T(k - 1) + vapour_step;
            if (id >= 2 && e == 1) T(id - 1) = Td - 0.5 * two_phase_step;
            return;
        }
    }
    equal_steps(lo, hi, TL, TU, T);
}

}  // namespace wymo
