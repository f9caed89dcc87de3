#include "core/properties/equilibrium/pure_stream_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/own_equation_line.h"
#include "core/properties/equilibrium/phase_decision.h"

namespace wymo {

namespace {

// The enthalpy's bend on one branch of a component alone on its databank's own equation, between
// two temperatures: samples of the equation's specific heat and, at each, the bend summed from the
// first, the integral of the root of the specific heat's slope (the table's straight line between
// two points misses the enthalpy by an eighth of that slope times the square of the step: equal
// steps of the bend give each step the same miss). The samples are the ends, a few drawn to `peak`
// (where the specific heat is largest) and then more in the sample step holding the most bend,
// until the bend's flanks are resolved however narrow they are. `liquid` samples the liquid's
// root, else the fluid's. Each sample's density solve starts from a neighbour's root, a few
// tenths of a kelvin off on the same branch: it then takes a step or two.
struct BendSamples {
    static constexpr int SAMPLES = 64;  // in all
    std::array<double, SAMPLES> t{}, cp{}, bend{}, rho{};
};

// The sample (v, value) with `other_value` in `other` put among the first `count` samples of b,
// kept in rising temperature; count grows by one. Returns where the sample went.
int insert_sample(BendSamples& b, std::array<double, BendSamples::SAMPLES>& other, int& count, double v,
                  double value, double other_value) {
    int at = count;
    while (at > 0 && b.t[at - 1] > v) {
        b.t[at] = b.t[at - 1];
        b.cp[at] = b.cp[at - 1];
        other[at] = other[at - 1];
        --at;
    }
    b.t[at] = v;
    b.cp[at] = value;
    other[at] = other_value;
    ++count;
    return at;
}

// Samples a search about the peak took (`seeds`, none where null) stand in for the first samples:
// those inside the span join the ends and the peak before the step holding the most bend is
// refined.
bool sample_bend(Core& c, int64_t j, double P, double from, double to, double peak, bool liquid, BendSamples& out,
                 const OwnSpecificHeatSamples* seeds = nullptr) {
    constexpr int FIRST_SAMPLES = 17;          // drawn to the peak, the ends among them
    constexpr double SAMPLE_PEAK_WIDTH = 0.1;  // K: the first samples crowd within some widths of the peak
    constexpr int SAMPLES = BendSamples::SAMPLES;
    const double span = to - from;
    std::array<double, SAMPLES>& t = out.t;
    std::array<double, SAMPLES>& cp = out.cp;
    std::array<double, SAMPLES>& rho = out.rho;
    int count = 0;
    int kept_at = 0;    // where the last sample went among the others
    double last = 0.0;  // the root of the sample before
    const auto keep = [&](double v, double value, double root) {
        last = root;
        kept_at = insert_sample(out, rho, count, v, value, root);
        return true;
    };
    // A liquid within a hair of its saturation temperature just below the critical pressure has
    // no root on its branch: there the saturation follows the critical scaling, not the
    // equation's own isotherm (carbon dioxide from 73.765 bar up, the last 10^-5 K below its
    // bubble point). The liquid's sample is taken that much further from the end instead, in
    // steps growing fourfold from a ten-thousandth of a kelvin while they stay within a tenth (the
    // last 0.0256 K back); the hair left out holds a sliver of the bend. Without it the side had
    // no bend and the layout fell back to its fixed widths, which left the vapour 0.6 K above its
    // dew point 15 kJ/kg low.
    constexpr double FIRST_BACK_STEP = 1.0e-4, LAST_BACK_STEP = 0.1;  // K
    const auto solved = [&](double v, double& root, double& value) {
        return own_specific_heat(c, j, v, P, liquid, root, value) && value > 0.0;
    };
    const auto add = [&](double v, double near) {
        double value = 0.0, root = near;
        if (solved(v, root, value)) return keep(v, value, root);
        for (double back = FIRST_BACK_STEP; liquid && back <= LAST_BACK_STEP && to - back > from; back *= 4.0) {
            const double moved = std::min(v, to - back);
            root = near;
            if (moved < v && solved(moved, root, value)) return keep(moved, value, root);
        }
        return false;
    };
    const auto drawn = [&](double v) {
        return v + span / std::numbers::pi * std::atan((v - peak) / SAMPLE_PEAK_WIDTH);
    };
    const double a = drawn(from), b = drawn(to);
    if (seeds != nullptr) {
        for (int i = 0; i < seeds->count && count < SAMPLES - 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (seeds->t[k] > from && seeds->t[k] < to && seeds->t[k] != peak) keep(seeds->t[k], seeds->cp[k], seeds->rho[k]);
        }
        if (!add(from, 0.0) || !add(to, 0.0)) return false;
    }
    for (int i = 0; seeds == nullptr && i < FIRST_SAMPLES; ++i) {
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
        if (!add(v, last)) return false;
    }
    if (peak > from && peak < to) {
        // The nearest sample's root starts the peak's solve: the search's last samples lie within a
        // hundredth of a kelvin of it.
        int nearest = -1;
        for (int i = 0; i < count; ++i)
            if (nearest < 0 || std::abs(t[i] - peak) < std::abs(t[nearest] - peak)) nearest = i;
        if (!add(peak, nearest >= 0 ? rho[nearest] : 0.0)) return false;
    }
    const auto bend = [&](int i) { return std::sqrt(std::abs(cp[i + 1] - cp[i]) * (t[i + 1] - t[i])); };
    // The bend of each sample step, kept beside the samples: a new sample changes only the two
    // steps it lies between.
    std::array<double, SAMPLES> step_bend{};
    for (int i = 0; i + 1 < count; ++i) step_bend[i] = bend(i);
    while (count < SAMPLES) {
        int most = 0;
        for (int i = 1; i + 1 < count; ++i)
            if (step_bend[i] > step_bend[most]) most = i;
        if (!add(0.5 * (t[most] + t[most + 1]), 0.5 * (rho[most] + rho[most + 1]))) return false;
        for (int i = count - 2; i > kept_at; --i) step_bend[i] = step_bend[i - 1];
        if (kept_at > 0) step_bend[kept_at - 1] = bend(kept_at - 1);
        if (kept_at + 1 < count) step_bend[kept_at] = bend(kept_at);
    }
    out.bend[0] = 0.0;
    for (int i = 1; i < SAMPLES; ++i) out.bend[i] = out.bend[i - 1] + bend(i - 1);
    return true;
}

// Points lo..hi of T between the samples' ends at equal steps of the measure wt (t - t0) + wb bend,
// plus we times a further measure `more` (0 at the first sample) where given.
void place_by_bend(const BendSamples& b, double wt, double wb, int64_t lo, int64_t hi, ArrayRef<double> T,
                   const std::array<double, BendSamples::SAMPLES>* more = nullptr, double we = 0.0) {
    constexpr int SAMPLES = BendSamples::SAMPLES;
    std::array<double, SAMPLES> s{};
    for (int i = 0; i < SAMPLES; ++i)
        s[i] = wt * (b.t[i] - b.t[0]) + wb * b.bend[i] + (more != nullptr ? we * (*more)[i] : 0.0);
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
                              const OwnSpecificHeatSamples& found, ArrayRef<double> T) {
    const double TL = lower, TU = std::max(upper, lower + 1.0), span = TU - TL;
    BendSamples b;
    if (!sample_bend(c, j, P, TL, TU, Tpc, false, b, &found)) return false;
    const double bend = b.bend[BendSamples::SAMPLES - 1];
    place_by_bend(b, (1.0 - BEND_SHARE) / span, bend > 0.0 ? BEND_SHARE / bend : 0.0, 1, n, T);
    return true;
}

// The feed's vapour as the databank's method 3 gives it at P, with the stream's own pair
// coefficients (0 where it has none), as the table's points take it: its specific heat and
// enthalpy at a temperature. The pairs stand for as long as it lives.
class FeedVapour {
public:
    FeedVapour(Core& c, int64_t first, int64_t last, ArrayRef<const double> z, double P)
        : c_(c), databank_(c.component_databank.databank.get()), P_(P) {
        count_ = std::clamp<int64_t>(last - first + 1, 0, NEL40_MAX_COMPONENTS);
        const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
        for (int64_t i = 1; i <= count_; ++i) {
            areas_.component_codes(i) = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(first + i - 1);
            areas_.composition(i) = z(first + i - 1);
            for (int64_t j = 1; j <= count_; ++j) {
                const double k = pc.BINARY_COEFFICIENTS(first + i - 1, first + j - 1);
                pairs_(i, j) = IS_GIVEN(k) ? k : 0.0;
            }
        }
        if (databank_ != nullptr) databank_->use_pair_coefficients(&pairs_);
    }
    ~FeedVapour() {
        if (databank_ != nullptr) databank_->use_pair_coefficients(nullptr);
    }
    FeedVapour(const FeedVapour&) = delete;
    FeedVapour& operator=(const FeedVapour&) = delete;
    bool available() const { return databank_ != nullptr && count_ >= 2; }
    bool at(double T, double& cp, double& h) {
        int64_t method = NEL40_VAPOUR_PHASE, option = 1, count = count_, status = 0;
        double t = T;
        areas_.pressure = P_;
        NEL40_INTERFACE(c_, nel40_arguments(areas_, method, option, t, count, status));
        if (status > 0 && nel40_status_class(status) == 1) return false;
        cp = areas_.gas(2);
        h = areas_.gas(3);
        return std::isfinite(cp) && std::isfinite(h) && cp > 0.0;
    }

private:
    Core& c_;
    ComponentDatabank* databank_;
    double P_;
    int64_t count_ = 0;
    Nel40Areas areas_{};
    Nel40PairCoefficients pairs_{};
};

// The enthalpy's bend of a mixture's one phase at P between the bounds, on the databank's method 3
// (see FeedVapour): the first samples at the points `start` (laid about the estimated peak), more
// in the sample step that holds the most bend until all are taken. Next to the mixture's critical
// point the specific heat peaks within hundredths of a kelvin, and near the pure limit method 3
// blends the main component's own equation with the mixture's (carbon dioxide with 1 % methane at
// 74.25 bar peaks at 303.60 and at 304.42 K, each a few hundredths of a kelvin wide): a peak may
// lie between two samples of like specific heat, so a step's bend also counts the enthalpy it
// holds beyond the trapezium of its ends' specific heats. False where a sample has no value.
bool sample_mixture_bend(FeedVapour& feed, ArrayRef<const double> start, BendSamples& out) {
    constexpr int SAMPLES = BendSamples::SAMPLES;
    std::array<double, SAMPLES>& t = out.t;
    std::array<double, SAMPLES>& cp = out.cp;
    std::array<double, SAMPLES> h{};
    int count = 0;
    const auto add = [&](double v) {
        double value = 0.0, enthalpy = 0.0;
        if (!feed.at(v, value, enthalpy)) return false;
        insert_sample(out, h, count, v, value, enthalpy);
        return true;
    };
    for (int64_t i = start.lo(); i <= start.hi() && count < SAMPLES; ++i)
        if (!add(start(i))) return false;
    const auto bend = [&](int i) {
        const double dt = t[i + 1] - t[i];
        const double hidden = std::abs(h[i + 1] - h[i] - 0.5 * (cp[i] + cp[i + 1]) * dt);
        return std::sqrt(std::abs(cp[i + 1] - cp[i]) * dt + hidden);
    };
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

}  // namespace

double near_critical_bend_share(const Core& c, int64_t first, int64_t last, ArrayRef<const double> z, double P) {
    constexpr double NEAR_CRITICAL_REDUCED = 0.3, FULL_BEND_REDUCED = 0.2;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    double Pc = 0.0, sum = 0.0;
    for (int64_t k = first; k <= last; ++k) {
        if (!(z(k) > 0.0)) continue;
        Pc += z(k) * d.COMPONENT_CRITICAL_P(k);
        sum += z(k);
    }
    if (!(Pc > 0.0)) return 0.0;
    const double reduced = P * sum / Pc;
    return smootherstep((NEAR_CRITICAL_REDUCED - std::abs(reduced - 1.0)) / (NEAR_CRITICAL_REDUCED - FULL_BEND_REDUCED));
}

// The grid of a set above its critical pressure: n points between the bounds, closer together
// about the pseudo-critical temperature, where the specific heat peaks and the enthalpy bends
// most, which straight steps between the points would cut short by several per cent. That
// temperature is estimated by the saturation line carried on past the critical point (the mean
// over the feed's components that have a line); the peak's width grows with the reduced pressure
// (the feed's pseudo-critical constants). The points lie at equal steps of the integral of the
// point density 1 + W / (1 + u^2), u = (T - Tpc) / width.
void one_phase_grid(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t n, double P,
                    double lower, double upper, ArrayRef<const double> z, ArrayRef<double> T, bool from_databank) {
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
    // The bend's samples take up those the search for the peak took.
    double own_Tpc = 0.0;
    OwnSpecificHeatSamples found;
    if (model.on_own_equation() && own_pseudo_critical_temperature(c, model.main, P, own_Tpc, &found) &&
        own_pseudo_critical_grid(c, model.main, n, P, own_Tpc, lower, upper, found, T))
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
    // A mixture whose table the databank gives, next to its critical point: the peaks are too
    // narrow for the density above (carbon dioxide with 1 % methane at 74.25 bar rated 4 % under
    // method 3 with its outlet between two points across them), and the points lie by the bend of
    // method 3's enthalpy, the samples starting at the points above, by the share
    // near_critical_bend_share gives.
    const double share = near_critical_bend_share(c, first, last, z, P);
    if (!from_databank || model.one_component() || n < 4 || !(width > 0.0) || !(share > 0.0)) return;
    FeedVapour feed(c, first, last, z, P);
    BendSamples samples;
    if (!feed.available() || !sample_mixture_bend(feed, ArrayRef<const double>(&T(1), 1, n), samples)) return;
    const double bend = samples.bend[BendSamples::SAMPLES - 1];
    std::array<double, BendSamples::SAMPLES> drawn{};
    for (int i = 0; i < BendSamples::SAMPLES; ++i) drawn[i] = integral(samples.t[i]) - a;
    if (bend > 0.0)
        place_by_bend(samples, share * (1.0 - BEND_SHARE) / (TU - TL), share * BEND_SHARE / bend, 1, n, T, &drawn,
                      (1.0 - share) / (b - a));
}

// The grid of a component alone on its databank's own equation with its saturation temperature
// Ts inside the bounds: n points, the first ib from the lower bound up to Ts (the bubble point at
// ib), the rest from Ts (the dew point at ib + 1) up to the upper bound, closer together about Ts,
// where the liquid's and above all the vapour's enthalpy bend (at 0.98 Pc carbon dioxide's vapour
// gives up a third of its heat from 100 C within 8 K of its dew point). Below 0.7 Pc the bend is
// mild and the general layout stands (a propane condenser at 0.4 Pc, its points drawn to the dew
// point, no longer converged from a 110 C inlet).
//
// From 0.7 Pc the points lie at equal steps of one measure over both sides, the blend of two: a
// density 1 + W / (1 + u^2), u = (T - Ts) / width, the width narrowing to the critical point, and
// the measure the grid above the critical pressure takes, the temperature span and the enthalpy's
// bend summed on the equation, the liquid's on its liquid root up to Ts and the vapour's from Ts
// up. The blend goes over from the density at 0.7 Pc to the equation's measure at 0.85 Pc. Each
// side gets the share of the points its part of the measure holds, two steps at least: by what
// its bend needs, not by its temperature span (a methanol table at 0.98 Pc from 5 C gave its vapour
// 6 points by the spans, and a vapour 3 K above its dew point rated 3.6 % over the equation).
//
// The specific heat at saturation grows without bound toward the critical point and falls within
// a width of its own on either side, which a width drawn from Tc and the reduced pressure does
// not follow: methane's vapour at 0.995 Pc falls from 557 to 51 kJ/(kg K) within 0.26 K of its
// dew point (a straight line across the fall 4.8 % over the equation), and a liquid above 0.99 Pc
// rises as steeply within the last kelvin below its bubble point (sulphur dioxide at 0.995 Pc:
// 1.39 K between the last two points, 7 kJ/kg off in the middle, a liquid just subcooled 3-6 %
// under). The bend puts points into either rise wherever it lies. False where a bound lies within
// 1 K of Ts, which the general layout handles with added points, and below 0.7 Pc.
bool own_split_grid(Core& c, int64_t j, int64_t n, double Ts, double Tc, double P, double Pc, double lower,
                    double upper, int64_t& ib, int64_t& id, ArrayRef<double> T) {
    constexpr double POINT_WEIGHT = 8.0;       // W
    constexpr double LEAST_WIDTH = 1.0;        // K, at the critical point
    constexpr double WIDTH_FACTOR = 0.5;       // of Tc (1 - P / Pc)
    constexpr double FULL_WEIGHT_FROM = 0.85;
    if (!(lower < Ts - 1.0 && upper > Ts + 1.0) || n < 6 || !(Pc > 0.0) || !(P > SPLIT_BEND_FROM * Pc))
        return false;
    const double grown = smootherstep((P / Pc - SPLIT_BEND_FROM) / (FULL_WEIGHT_FROM - SPLIT_BEND_FROM));
    const double weight = POINT_WEIGHT * grown;
    const double width = LEAST_WIDTH + WIDTH_FACTOR * Tc * std::max(0.0, 1.0 - P / Pc);
    const auto integral = [&](double t) { return t + weight * width * std::atan((t - Ts) / width); };
    const double drawn_total = integral(upper) - integral(lower);
    // The bend of each side on the equation.
    BendSamples liquid, vapour;
    const bool by_bend = grown > 0.0 && sample_bend(c, j, P, lower, Ts, Ts, true, liquid) &&
                         sample_bend(c, j, P, Ts, upper, Ts, false, vapour);
    const double liquid_bend = by_bend ? liquid.bend[BendSamples::SAMPLES - 1] : 0.0;
    const double bend_total = by_bend ? liquid_bend + vapour.bend[BendSamples::SAMPLES - 1] : 0.0;
    const double share = bend_total > 0.0 ? grown : 0.0;
    // The sample step holding t (the first whose far end is not below it), found by halving.
    const auto bend_at = [](const BendSamples& b, double t) {
        const auto far = std::lower_bound(b.t.begin() + 1, b.t.end() - 1, t);
        const auto i = static_cast<std::size_t>(far - b.t.begin() - 1);
        const double step = b.t[i + 1] - b.t[i];
        const double u = step > 0.0 ? std::clamp((t - b.t[i]) / step, 0.0, 1.0) : 0.0;
        return b.bend[i] + u * (b.bend[i + 1] - b.bend[i]);
    };
    // The measure, 0 at the lower bound and 1 at the upper.
    const double drawn_from = integral(lower);
    // With the whole share on the equation's measure the density's part is 0 times a finite
    // number, and it is not formed.
    const auto measure = [&](double t) {
        const double drawn = share == 1.0 ? 0.0 : (integral(t) - drawn_from) / drawn_total;
        if (share == 0.0) return drawn;
        const double bend = t <= Ts ? bend_at(liquid, t) : liquid_bend + bend_at(vapour, t);
        const double by_equation = (1.0 - BEND_SHARE) * (t - lower) / (upper - lower) + BEND_SHARE * bend / bend_total;
        return (1.0 - share) * drawn + share * by_equation;
    };
    // n - 2 steps: one at each side's end is the saturation point itself, twice.
    const int64_t steps = n - 2;
    const int64_t liquid_steps =
        std::clamp<int64_t>(std::llround(static_cast<double>(steps) * measure(Ts)), 2, steps - 2);
    ib = liquid_steps + 1;
    id = ib + 1;
    const auto side = [&](int64_t from, int64_t to, double T_from, double T_to) {
        const double a = measure(T_from), b = measure(T_to);
        T(from) = T_from;
        T(to) = T_to;
        for (int64_t i = from + 1; i < to; ++i) {
            const double target = a + (b - a) * static_cast<double>(i - from) / static_cast<double>(to - from);
            double lo = T_from, hi = T_to;
            for (int k = 0; k < 60 && hi - lo > 1.0e-9; ++k) {
                const double mid = 0.5 * (lo + hi);
                (measure(mid) < target ? lo : hi) = mid;
            }
            T(i) = 0.5 * (lo + hi);
        }
    };
    side(1, ib, lower, Ts);
    side(id, n, Ts, upper);
    return true;
}

namespace {

// Whether the grid of near_pure_split_grid is laid for a near-pure feed with bubble point Tb and
// dew point Td between the bounds: its main component on its own equation's line, the model's
// pressure below that line's critical pressure and within its bend; that component's saturation
// temperature at the pressure into Ts.
bool near_pure_grid_stands(Core& c, const StreamSetModel& m, double Tb, double Td, double lower, double upper,
                           double& Ts) {
    const double P = m.pressure, Pc = m.line_Pc;
    return Td >= Tb && lower < Tb - 1.0 && upper > Td + 1.0 && m.near_pure() && m.own_line && P < Pc &&
           P > SPLIT_BEND_FROM * Pc && m.main_saturation_temperature(c, P, Ts) && lower < Ts - 1.0 &&
           upper > Ts + 1.0;
}

}  // namespace

// The grid of a near-pure feed whose split is narrow (bubble point Tb and dew point Td so close
// that the general layout puts them on neighbouring points) laid as its main component j alone
// lays its own: the pure grid about that component's saturation temperature Ts on its own
// equation, its liquid side moved to end at Tb and its vapour side to start at Td, each in
// proportion to its distance from the bound it keeps. As the trace vanishes Tb and Td tend to Ts
// and the grid to the pure stream's, point by point. The general layout put the dew point next to
// the bubble point and the vapour's points at equal steps above it: carbon dioxide with 1 ppm of
// nitrogen at 73 bar had a straight vapour segment over 11 K where the pure stream's points follow
// the vapour's bend, and a vapour cooled to 3 K above its dew point rated a third above the pure
// run. False (T untouched) where the pure grid is not laid (below 0.7 of the equation's critical
// pressure, a bound within 1 K of a boundary, no own equation), which leaves the general layout,
// as it does for the pure stream.
bool near_pure_split_grid(Core& c, const StreamSetModel& model, int64_t n, double Tb, double Td, double lower,
                          double upper, int64_t& ib, int64_t& id, ArrayRef<double> T) {
    double Ts = 0.0;
    if (!near_pure_grid_stands(c, model, Tb, Td, lower, upper, Ts)) return false;
    int64_t b = 0, d = 0;
    FArray<double, PACKAGE_TABLE_POINTS> pure{};
    ArrayRef<double> laid(&pure(1), 1, PACKAGE_TABLE_POINTS);
    // The width the pure stream's grid takes from the constants' critical temperature, as the main
    // component alone takes it, so that the grid goes over to the pure stream's point by point.
    if (!own_split_grid(c, model.main, n, Ts, model.main_Tc, model.pressure, model.line_Pc, lower, upper, b, d, laid))
        return false;
    const double liquid = (Tb - lower) / (Ts - lower), vapour = (upper - Td) / (upper - Ts);
    for (int64_t i = 1; i <= b; ++i) T(i) = lower + (laid(i) - lower) * liquid;
    for (int64_t i = d; i <= n; ++i) T(i) = upper - (upper - laid(i)) * vapour;
    T(b) = Tb;
    T(d) = Td;
    ib = b;
    id = d;
    return true;
}

// The points from..to of T at the places the points lo..hi of `moved` hold, the side stretched
// or shrunk to the count it has (place k at lo + (hi - lo) (k - from) / (to - from), between two of
// the moved points on the straight line), each taken by the share `share` and its general place
// by the rest.
void take_moved_side(ArrayRef<const double> moved, int64_t lo, int64_t hi, int64_t from, int64_t to, double share,
                     ArrayRef<double> T) {
    if (to <= from || hi <= lo) return;
    for (int64_t k = from + 1; k < to; ++k) {
        const double at = static_cast<double>(lo) + static_cast<double>(hi - lo) * static_cast<double>(k - from) /
                                                        static_cast<double>(to - from);
        const auto i = std::min(static_cast<int64_t>(at), hi - 1);
        const double u = at - static_cast<double>(i);
        const double place = moved(i) + u * (moved(i + 1) - moved(i));
        T(k) = (1.0 - share) * T(k) + share * place;
    }
}

double near_pure_wide_split_sides(Core& c, const StreamSetModel& model, int64_t n, double Tb, double Td, double lower,
                                  double upper, int64_t ib, int64_t id, ArrayRef<double> T) {
    // The moved places stand whole for a trace up to TRACE_WHOLE of the feed and for a split up to
    // WIDTH_WHOLE wide, and give way to the general layout's by TRACE_NONE and WIDTH_NONE, whichever
    // keeps more of them: a split just past the narrow layout's width keeps its places, whatever
    // its trace (a mixture next to its own critical point narrows as well), and a trace keeps them
    // however wide its split.
    constexpr double TRACE_WHOLE = 0.001, TRACE_NONE = 0.002;
    constexpr double WIDTH_WHOLE = 0.1, WIDTH_NONE = 0.2;  // K
    constexpr double BOUND_TOLERANCE = 1.0e-6;  // K: the general layout's ends are the bounds, summed steps apart
    const double trace = 1.0 - model.main_share;
    const double share = std::max(smootherstep((TRACE_NONE - trace) / (TRACE_NONE - TRACE_WHOLE)),
                                  smootherstep((WIDTH_NONE - (Td - Tb)) / (WIDTH_NONE - WIDTH_WHOLE)));
    if (!(share > 0.0) || ib < 2 || id <= ib || id >= n || !(std::abs(T(1) - lower) < BOUND_TOLERANCE) ||
        !(std::abs(T(n) - upper) < BOUND_TOLERANCE))
        return 0.0;
    FArray<double, PACKAGE_TABLE_POINTS> places{};
    ArrayRef<double> moved(&places(1), 1, PACKAGE_TABLE_POINTS);
    int64_t b = 0, d = 0;
    if (!near_pure_split_grid(c, model, PACKAGE_TABLE_POINTS, Tb, Td, lower, upper, b, d, moved)) return 0.0;
    take_moved_side(moved, 1, b, 1, ib, share, T);
    take_moved_side(moved, d, PACKAGE_TABLE_POINTS, id, n, share, T);
    return share;
}

}  // namespace wymo
