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
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/equilibrium/phase_decision.h"
#include "core/properties/equilibrium/pure_stream_grid.h"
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
// K: bubble and dew points closer than this lie on neighbouring grid points, no two-phase point
// between them (a pure component's, or a near-pure feed's, split).
constexpr double NARROW_SPLIT = 0.1;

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

// The mean molecular weights of the phase `incipient` and of the feed z; false where a component
// of either has no molecular weight or either holds nothing.
bool mean_weights(const Core& c, int64_t first, int64_t last, const Vector& incipient, ArrayRef<const double> z,
                  double& m_incipient, double& m_feed) {
    double s_incipient = 0.0, s_feed = 0.0;
    m_incipient = m_feed = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        const double M = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(i);
        if ((incipient(i) > 0.0 || z(i) > 0.0) && !(M > 0.0)) return false;
        m_incipient += incipient(i) * M;
        s_incipient += incipient(i);
        m_feed += std::max(0.0, z(i)) * M;
        s_feed += std::max(0.0, z(i));
    }
    if (!(s_incipient > 0.0 && s_feed > 0.0)) return false;
    m_incipient /= s_incipient;
    m_feed /= s_feed;
    return true;
}

// Whether the phase `incipient` is of less mean molecular weight than the feed z; false where a
// component of either has no molecular weight.
bool lighter_than_feed(const Core& c, int64_t first, int64_t last, const Vector& incipient, ArrayRef<const double> z) {
    double m_incipient = 0.0, m_feed = 0.0;
    return mean_weights(c, first, last, incipient, z, m_incipient, m_feed) && m_incipient < m_feed;
}

// How far the incipient phase of a boundary lies from the feed: the largest |ln| of its ratios to
// the feed, 0 at the mixture's critical point, where the two meet; infinite where it lacks a
// component of the feed.
double ln_k_from_feed(int64_t first, int64_t last, const Vector& incipient, ArrayRef<const double> z) {
    double most = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        if (!(z(i) > 0.0)) continue;
        if (!(incipient(i) > 0.0)) return HUGE_VAL;
        most = std::max(most, std::abs(std::log(incipient(i) / z(i))));
    }
    return most;
}

// Whether the incipient phase of a boundary lies within NEAR_CRITICAL_LN_K (ln_k_from_feed) of
// the feed: the boundary lies next to the mixture's critical point.
bool next_to_critical_point(int64_t first, int64_t last, const Vector& incipient, ArrayRef<const double> z) {
    constexpr double NEAR_CRITICAL_LN_K = 0.3;
    return ln_k_from_feed(first, last, incipient, z) < NEAR_CRITICAL_LN_K;
}

// The share by which the vapour's points above the upper boundary take the one-phase layout in
// full because the boundary's incipient phase is lighter than the feed (between the mixture's
// critical pressure and its highest two-phase pressure). At the critical point the incipient
// phase meets the feed from either side: the share grows from none there to all at
// LIGHTER_FULL_LN_K of the incipient phase's distance from the feed (ln_k_from_feed, 0.1 about
// 0.7 bar above the critical pressure for carbon dioxide with 10 % nitrogen). Taken whole as soon
// as the phase turned lighter, the layout moved the vapour's points of that mixture by up to 21 K
// within 0.05 bar and its rating by 3 %. None where a component has no molecular weight.
double lighter_incipient_share(const Core& c, int64_t first, int64_t last, const Vector& incipient,
                               ArrayRef<const double> z) {
    constexpr double LIGHTER_FULL_LN_K = 0.1;
    double m_incipient = 0.0, m_feed = 0.0;
    if (!mean_weights(c, first, last, incipient, z, m_incipient, m_feed) || !(m_incipient < m_feed)) return 0.0;
    return smootherstep(ln_k_from_feed(first, last, incipient, z) / LIGHTER_FULL_LN_K);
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

// How far a phase x lies from the feed z: half the summed differences of their mole fractions
// (0 the feed itself, 1 no component in common).
double apart_from_feed(int64_t first, int64_t last, const Vector& x, ArrayRef<const double> z) {
    double apart = 0.0, feed = 0.0;
    for (int64_t q = first; q <= last; ++q) feed += std::max(0.0, z(q));
    if (!(feed > 0.0)) return 0.0;
    for (int64_t q = first; q <= last; ++q) apart += std::abs(x(q) - std::max(0.0, z(q)) / feed);
    return 0.5 * apart;
}

// A set whose split runs on below its first point (an incondensable component, or one declared in
// one phase only, so no bubble point on the grid) flashes that point from an estimate drawn towards
// a bubble point it does not have. The natural-gas cooler with its nitrogen declared vapour ended
// at 273 K on a liquid that was the feed without its nitrogen, at a vapour fraction of 0.475 where
// the split the dew point leads down to holds 0.95, and with its ethane declared liquid on a failed
// flash. The two-phase points below the dew point are walked down from it: a point whose flash
// failed, or whose liquid lies within NEXT_TO_FEED of the feed, is flashed again from the point
// above and takes the split found there where that settles apart from the feed; a sound point
// stands as it was flashed and leads the walk on.
void walk_down_from_dew_point(Core& c, int64_t first, int64_t last, int64_t method, double P,
                              ArrayRef<const double> z, int64_t id, ArrayRef<int64_t> point_status) {
    constexpr double NEXT_TO_FEED = 0.1;
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    Vector x = w.WC_DEW_LIQUID, y{}, K{};
    for (int64_t q = first; q <= last; ++q) y(q) = z(q);
    double V = 1.0;
    for (int64_t i = id - 1; i >= 1; --i) {
        Vector xi{}, yi{};
        double Vi = held_grid_point(w, i, xi, yi);
        if (!(Vi > 0.0 && Vi < 1.0) && point_status(i) == 0) break;  // the split ends here
        if (point_status(i) != 0 || apart_from_feed(first, last, xi, z) < NEXT_TO_FEED) {
            Vector xt = x, yt = y;
            double Vt = V;
            int64_t status = 0;
            ITERATED_ISOTHERMAL_FLASH(c, first, last, method, w.WC_GRID(i), P, z, xt.flat(), yt.flat(), Vt, K.flat(),
                                      status);
            // Not settled apart from the feed: the point keeps its own, and the walk goes on from
            // the point above.
            if (status != 0 || !(Vt > 0.0 && Vt < 1.0) || apart_from_feed(first, last, xt, z) < NEXT_TO_FEED) continue;
            store_grid_point(w, i, Vt, xt, yt);
            point_status(i) = 0;
            xi = xt;
            yi = yt;
            Vi = Vt;
        }
        x = xi;
        y = yi;
        V = Vi;
    }
}

// A liquid below its bubble point near its pseudo-critical temperature bends through its specific
// heat's peak as the fluid above the critical pressure does, and a few equal steps from the lower
// bound cut the bend: carbon dioxide with 5 % argon at 78.8 bar, its bubble point 4 K above the
// feed's pseudo-critical temperature (the mole-fraction mean of its components' critical
// temperatures), had three liquid points 13.7 K apart and rated a subcooled outlet 7.5 % under the
// equation's enthalpy change. From EXTRA_FROM of that temperature the liquid side takes the points
// the table has room for beyond the n laid (the bubble point and the points above it move up), at
// equal steps; the liquid's points then go over to the places a one-phase set's take between the
// lower bound and the bubble point, crowded to the peak, as the bubble point's temperature rises
// from BEND_FROM over BEND_FADE of it. Where the points are added the liquid is still all but
// straight, so that the added points change little there; a liquid well below it (a condenser's,
// a natural gas's heavy ends) keeps its layout, and so does a component alone, whose layouts near
// its critical point are its own.
void refine_liquid_bend(Core& c, const StreamSetModel& model, int64_t first, int64_t last, double P,
                        ArrayRef<const double> z, bool from_databank, int64_t& n, int64_t& ib, int64_t& id,
                        ArrayRef<double> T) {
    constexpr double EXTRA_FROM = 0.9, BEND_FROM = 0.95, BEND_FADE = 0.05;
    if (model.one_component() || ib < 2 || id < ib || n > PACKAGE_TABLE_POINTS || !(T(ib) - T(1) > 1.0)) return;
    double Tpc = 0.0, Ppc = 0.0;
    if (!pseudo_critical_point(c, first, last - first + 1, z, Tpc, Ppc) || !(T(ib) / Tpc > EXTRA_FROM)) return;
    const int64_t extra = PACKAGE_TABLE_POINTS - n;
    if (extra > 0) {
        for (int64_t i = n; i >= ib; --i) T(i + extra) = T(i);
        ib += extra;
        id += extra;
        n += extra;
        // The bubble point stays where it was found, not where the summed steps end.
        const double Tb = T(ib);
        equal_steps(1, ib, T(1), Tb, T);
        T(ib) = Tb;
    }
    const double share = smootherstep((T(ib) / Tpc - BEND_FROM) / BEND_FADE);
    if (!(share > 0.0) || ib < 4) return;
    FArray<double, PACKAGE_TABLE_POINTS> bent{};
    ArrayRef<double> laid(&bent(1), 1, ib);
    one_phase_grid(c, model, first, last, ib, P, T(1), T(ib), z, laid, from_databank);
    // Both layouts rise from the lower bound to the bubble point: their blend does too.
    for (int64_t i = 2; i < ib; ++i) T(i) += share * (laid(i) - T(i));
}

}  // namespace

double bubble_temperature_below_grid(double T1, double T2, double V1, double V2) {
    const double r = std::min(V1 / (std::abs(V2 - V1) + 1.0e-6), 100.0);
    return 1.0 / (1.0 / T1 + r * std::abs(1.0 / T2 - 1.0 / T1));
}

void SET_PROPERTY_PRESSURE_LEVELS(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t kind,
                                  int64_t method, double pressure, ArrayRef<const double> z, ArrayRef<int64_t> statuses) {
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
    const bool one_component = model.one_component();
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
        if (model.on_own_equation() && model.main_saturation_temperature(c, w.WC_PRESSURE, T_here) &&
            model.main_saturation_temperature(c, 0.95 * w.WC_PRESSURE, T_below)) {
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

namespace {

// The least steps of a vapour side that near_critical_bend_share lays by the enthalpy's bend. The
// general layout gives the sides points by their temperature spans, and a vapour side short beside
// a long liquid one took two: liquefied petroleum gas at 42.2 bar (its dew point 128.7 C, the table
// to 153 C) had from a table starting at 0 C two equal steps of 12 K, whose straight lines put its
// vapour 26 kJ/kg under method 3 and its rating 4 % under the same run with the table from 80 C,
// whose vapour took three steps and lay by the bend. Three steps rate within 0.7 % of each other
// from any table; four, 0.6 % higher, left the older road's march of that gas and of propane with
// ethane at 42.2-42.5 bar at its sweep limit.
constexpr int64_t LEAST_BENT_VAPOUR_STEPS = 3;

// Where the vapour above a plain split bends near the critical pressure and has fewer than
// LEAST_BENT_VAPOUR_STEPS steps, the liquid side gives up the points it lacks: the liquid's points
// 1..ib are laid again at equal steps on fewer points, the split's points move down with its
// boundaries, and the vapour's take equal steps from the dew point (lay_split_vapour_side then
// lays them by the bend). Untouched where the liquid side would keep fewer than three points.
void give_bent_vapour_its_steps(int64_t n, int64_t& ib, int64_t& id, ArrayRef<double> T) {
    constexpr int64_t LEAST_LIQUID_POINTS = 3;
    const int64_t k = LEAST_BENT_VAPOUR_STEPS - (n - id);
    if (k <= 0 || ib < 1 || id <= ib || ib - k < LEAST_LIQUID_POINTS || !(T(n) > T(id))) return;
    for (int64_t j = ib; j <= id; ++j) T(j - k) = T(j);
    ib -= k;
    id -= k;
    const double TL = T(1), Tb = T(ib), Td = T(id), TU = T(n);
    for (int64_t j = 2; j < ib; ++j) T(j) = TL + (Tb - TL) * static_cast<double>(j - 1) / static_cast<double>(ib - 1);
    for (int64_t j = id + 1; j < n; ++j)
        T(j) = Td + (TU - Td) * static_cast<double>(j - id) / static_cast<double>(n - id);
}

// Between the mixture's critical pressure and its highest two-phase pressure the vapour above the
// upper boundary bends through the specific-heat peak as a stream above that pressure does, and
// equal steps cut the bend (3.5 % of the enthalpy change from 100 C at 90 bar): the vapour's points
// lie as a one-phase set's at P do. Below the critical pressure, the feed's reduced pressure near
// 1, the vapour above the dew point bends as sharply: carbon dioxide with 2 % nitrogen at 76.6 bar
// gives up half its heat from 100 C within 3 K of its dew point, where equal steps of 14 K put a
// straight line, and the cooler's duty per kg stood 17 % above method 3's, and 13 % above the one-
// phase table's 0.1 bar higher, where the split closes. There the vapour's points take the one-
// phase layout by near_critical_bend_share, which goes to 0 away from the critical pressure as that
// layout's own bend does; a near-pure feed's moved sides keep their share. Where the incipient
// phase is lighter than the feed the one-phase layout takes the vapour's points whole and the other
// points keep the general layout, by lighter_incipient_share, which grows from none at the critical
// point so that the layout follows the pressure through it.
void lay_split_vapour_side(Core& c, const StreamSetModel& model, int64_t first, int64_t last, double P,
                           ArrayRef<const double> z, bool from_databank, bool plain_split, bool near_pure_sides,
                           double Tb, double Td, double lower, double upper, int64_t n, ArrayRef<double> T) {
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    const int64_t d = w.WC_DEW_INDEX;
    const bool vapour_side = plain_split && d >= 1 && n - d >= 3 && T(n) > Td;
    const double lighter = vapour_side ? lighter_incipient_share(c, first, last, w.WC_DEW_LIQUID, z) : 0.0;
    const double bend_share = vapour_side ? near_critical_bend_share(c, first, last, z, P) : 0.0;
    FArray<double, PACKAGE_TABLE_POINTS> one_phase{}, general{};
    if (bend_share > 0.0 || lighter > 0.0)
        one_phase_grid(c, model, first, last, n - d + 1, P, Td, T(n), z,
                       ArrayRef<double>(&one_phase(d), 1, n - d + 1), from_databank);
    if (lighter > 0.0)
        for (int64_t k = 1; k <= n; ++k) general(k) = k > d && k < n ? one_phase(k) : T(k);
    double moved_share = 0.0;
    if (near_pure_sides && lighter < 1.0)
        moved_share = near_pure_wide_split_sides(c, model, n, Tb, Td, lower, upper, w.WC_BUBBLE_INDEX, d, T);
    const double vapour_share = bend_share * (1.0 - moved_share);
    if (vapour_share > 0.0)
        for (int64_t k = d + 1; k < n; ++k) T(k) = (1.0 - vapour_share) * T(k) + vapour_share * one_phase(k);
    // Both layouts rise through the table: their blend does too.
    if (lighter > 0.0)
        for (int64_t k = 1; k <= n; ++k) T(k) = (1.0 - lighter) * T(k) + lighter * general(k);
}

}  // namespace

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
            SET_PROPERTY_PRESSURE_LEVELS(c, model, first, last, LEVELS_BOTH, method, P, z, level_status.flat());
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
        one_phase_grid(c, model, first, last, n, P, lower, upper, z, T, skip == GRID_FROM_DATABANK);
    } else if (point_count >= 0 && split && model.on_own_equation() &&
               Td - Tb < NARROW_SPLIT &&
               own_split_grid(c, first, PACKAGE_TABLE_POINTS, Tb, model.main_Tc, P, model.main_Pc, lower, upper,
                              w.WC_BUBBLE_INDEX, w.WC_DEW_INDEX, T)) {
        n = PACKAGE_TABLE_POINTS;
    } else if (point_count >= 0 && split && model.near_pure() && incondensables == 0 &&
               Td - Tb < NARROW_SPLIT &&
               near_pure_split_grid(c, model, PACKAGE_TABLE_POINTS, Tb, Td, lower, upper, w.WC_BUBBLE_INDEX,
                                    w.WC_DEW_INDEX, T)) {
        // A narrow near-pure split: the points its main component alone would have, moved by the
        // trace, so that the table goes over to the pure stream's as the trace vanishes.
        n = PACKAGE_TABLE_POINTS;
    } else if (point_count >= 0) {
        // A near-pure split too wide for the layout above: its sides go over from that layout's
        // places where that layout stands (near_pure_wide_split_sides, which tests it).
        const bool near_pure_sides = split && equilibrium && incondensables == 0 && model.near_pure();
        SET_PROPERTY_TEMPERATURE_RANGE(n, lower, upper, incondensables > 0 ? 0.0 : Tb, Td, GRID_TWO_PHASE_WEIGHT,
                                       w.WC_BUBBLE_INDEX, w.WC_DEW_INDEX, T);
        if (split && equilibrium && incondensables == 0 && near_critical_bend_share(c, first, last, z, P) > 0.0)
            give_bent_vapour_its_steps(n, w.WC_BUBBLE_INDEX, w.WC_DEW_INDEX, T);
        // A near-pure feed's sides, where they take the moved places below, go over from these.
        if (split && equilibrium && incondensables == 0)
            refine_liquid_bend(c, model, first, last, P, z, skip == GRID_FROM_DATABANK, n, w.WC_BUBBLE_INDEX,
                               w.WC_DEW_INDEX, T);
        // The vapour's points above the dew point near the critical pressure (lay_split_vapour_side).
        lay_split_vapour_side(c, model, first, last, P, z, skip == GRID_FROM_DATABANK,
                              split && equilibrium && incondensables == 0, near_pure_sides, Tb, Td, lower, upper, n, T);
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
    const bool settled_feed = equilibrium && split && model.near_pure();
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
    if (equilibrium && split && ib == 0 && incondensables > 0 && id > 1)
        walk_down_from_dew_point(c, first, last, method, P, z, id, point_status);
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
        if (d_index > 0 && Td - Tb < NARROW_SPLIT) d_index = b_index + 1;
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
