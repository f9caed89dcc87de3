/*
 * Picks the one or two stored levels that serve a pressure, then carries a state at that pressure
 * onto each level's own curve. BRACKET_PRESSURE_LEVELS yields the pair and the variant that
 * INTERPOLATE_PRESSURE_LEVELS takes as input. The second moves the boundary states to the
 * pressure, places the state among them and returns offsets to add to the state, with the curve
 * points to search. Both use levels_distinct, so a pair without a pressure span collapses to one
 * level before a slope is formed. The store is only read.
 */
#include "core/properties/state/pressure_levels.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

// Below this magnitude a pressure argument asks for the first level without pressure dependence.
constexpr double NO_PRESSURE = 0.001;  // Pa
// Fading distances beyond the end boundaries.
constexpr double FADE_TEMPERATURE = 10.0;  // K
constexpr double FADE_ENTHALPY = 1.0e4;    // J/kg
constexpr double FADE_QUALITY = 1.0;

bool valid_level(int64_t L) { return L >= 1 && L <= PACKAGE_DATA_SETS; }

double level_pressure(const Core& c, int64_t L) { return c.COMPONENT_CURVE_STORE.INPUT_SET_PRESSURE(L); }

// Stored boundary value (quantity k of boundary m) of level L.
double boundary(const Core& c, int64_t m, int64_t k, int64_t L) {
    return c.COMPONENT_CURVE_STORE.BOUNDARY_STATES(k, m, L);
}

int64_t point_count(const Core& c, int64_t L) {
    return std::clamp<int64_t>(c.COMPONENT_CURVE_STORE.THX_POINT_COUNT(L), 0, PACKAGE_CURVE_POINTS);
}

// The spread between the two levels is zero when one level serves, so the fixed distance is also
// what keeps the later division finite. Bubble temperatures of 300 and 325 K give 25 K; 300 and
// 304 K give 10 K.
double fade_scale(const Core& c, int64_t code, int64_t m0, int64_t lo, int64_t hi) {
    const double spread = std::abs(boundary(c, m0, std::min<int64_t>(code, 3), hi) -
                                   boundary(c, m0, std::min<int64_t>(code, 3), lo));
    if (code == CURVE_BY_TEMPERATURE) return std::max(FADE_TEMPERATURE, spread);
    if (code == CURVE_BY_ENTHALPY) return std::max(FADE_ENTHALPY, spread);
    return std::max(FADE_QUALITY, spread);
}

}  // namespace

// The index check must come first, since the pressures are read by index. Callers rely on a true
// result for a finite, nonzero ln of the pressure ratio.
bool levels_distinct(const Core& c, int64_t lo, int64_t hi) {
    if (lo == hi || !valid_level(lo) || !valid_level(hi)) return false;
    const double p_lo = level_pressure(c, lo), p_hi = level_pressure(c, hi);
    // A ratio that is not positive has no ln either: such levels cannot be told apart in ln p.
    return p_lo > 0.0 && p_hi > 0.0 && p_lo != p_hi;
}

// Not held to 0..1: for levels at 1 and 3 bar, 1.5 bar gives 0.25 and 0.5 bar gives -0.25, which
// extrapolates below the first level.
double level_blend_weight(const Core& c, int64_t lo, int64_t hi, double p) {
    if (!levels_distinct(c, lo, hi)) return 0.0;
    const double p_lo = level_pressure(c, lo);
    return (p - p_lo) / (level_pressure(c, hi) - p_lo);
}

bool BRACKET_PRESSURE_LEVELS(const Core& c, int64_t stream, double P, int64_t& lo, int64_t& hi, int64_t& variant) {
    lo = hi = 0;
    variant = LEVELS_FIRST_ALONE;
    int64_t s = stream < 0 ? -stream : stream;
    if (s < 1 || s > PACKAGE_STREAMS) return false;
    const STREAM_LINKS& links = c.STREAM_LINKS;
    if (stream > 0 && links.STREAM_KIND_CODE(s) != 0 && links.LINKED_STREAM(s) > 0 &&
        links.LINKED_STREAM(s) <= PACKAGE_STREAMS)
        s = links.LINKED_STREAM(s);

    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    const int64_t L1 = st.INPUT_FIRST_SET(s), L2 = st.INPUT_LAST_SET(s);
    if (!valid_level(L1) || !valid_level(L2) || L2 < L1) return false;
    const double p1 = level_pressure(c, L1), p2 = level_pressure(c, L2);

    double p = P;
    if (P > NO_PRESSURE) {
        variant = st.INPUT_LEVEL_MODE(s) == 1 ? LEVELS_PRESSURE_DEPENDENT : LEVELS_FIRST_ALONE;
    } else if (P <= -NO_PRESSURE) {
        p = -P;
        variant = LEVELS_PRESSURE_DEPENDENT;
    }

    const bool rising = p1 < p2;
    if (L1 == L2 || variant == LEVELS_FIRST_ALONE) {
        lo = hi = L1;
    } else if ((rising && p <= p1) || (p1 > p2 && p >= p1)) {
        // L1 and L2 differ here and L2 is not below L1, so L1 + 1 is still one of the stream's
        // levels.
        lo = L1;
        hi = L1 + 1;
    } else if ((rising && p >= p2) || (p1 > p2 && p <= p2)) {
        lo = hi = L2;
    } else if (L2 == L1 + 1) {
        lo = L1;
        hi = L2;
    } else {
        // Stops at the first level past p, which needs pressures running one way through the sets.
        // With 1, 2 and 5 bar and p = 3 bar, the second pass stops with the pair 2 and 5 bar.
        for (int64_t k = L1; k <= L2 - 1; ++k) {
            lo = k;
            hi = k + 1;
            const double ph = level_pressure(c, hi);
            if (rising ? ph > p : ph < p) break;
        }
    }

    if (hi > lo) {
        const bool bubble_lo = st.THX_BUBBLE_POINT(lo) > 0, bubble_hi = st.THX_BUBBLE_POINT(hi) > 0;
        if (bubble_lo && !bubble_hi) hi = lo;
        if (!bubble_lo && bubble_hi) lo = hi;
    }
    // Two levels at one pressure give no slope and no blend between them: the first serves.
    if (hi != lo && !levels_distinct(c, lo, hi)) hi = lo;
    return true;
}

void INTERPOLATE_PRESSURE_LEVELS(const Core& c, int64_t code, int64_t lo, int64_t hi, int64_t variant,
                                 const LevelState& state, LevelState& A, LevelState& B, LevelOffsets& C,
                                 LevelRanges& D) {
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    // The state holds the pressure first, the boundary states do not, so the same quantity sits
    // one entry later in the state: for code 2 the enthalpy is state(3) but boundary quantity 2.
    const int64_t v = code + 1;
    const double p = state(1);
    A.fill(0.0);
    B.fill(0.0);
    C.fill(0.0);
    D.fill(0);
    if (!valid_level(lo) || !valid_level(hi)) return;
    D(1, 1) = 1;
    D(2, 1) = point_count(c, lo);
    D(1, 2) = 1;
    D(2, 2) = point_count(c, hi);
    // Done after the ranges are filled, so column 2 keeps the point count of the level that was
    // passed in.
    if (!levels_distinct(c, lo, hi)) hi = lo;
    const int64_t n = std::clamp<int64_t>(st.BOUNDARY_ENTRY_COUNT(lo), 0, PACKAGE_BOUNDARY_ENTRIES);
    if (n == 0) return;

    A(1) = B(1) = p;
    FArray<double, PACKAGE_BOUNDARY_ENTRIES, 3> G{}, F{};
    const double span = hi != lo ? std::log(level_pressure(c, hi) / level_pressure(c, lo)) : 0.0;
    // A pair uses the slope between its two levels instead of the stored one, so with pressure
    // dependence both levels arrive at the same boundary. With 300 K at 1 bar and 320 K at 2 bar
    // the slope is 28.85 K per unit ln p, and 1.414 bar gives 310 K from either side.
    for (int64_t m = 1; m <= n; ++m)
        for (int64_t k = 1; k <= 3; ++k)
            G(m, k) = hi == lo ? st.BOUNDARY_DERIVATIVES(k, m, lo)
                               : (boundary(c, m, k, hi) - boundary(c, m, k, lo)) / span;

    const int64_t given = std::min<int64_t>(code, 3);
    const int64_t levels = hi == lo ? 1 : 2;
    for (int64_t j = 1; j <= levels; ++j) {
        const int64_t L = j == 1 ? lo : hi;
        const double PL = level_pressure(c, L);
        const double dl = variant == LEVELS_PRESSURE_DEPENDENT && PL > 0.0 ? std::log(p / PL) : 0.0;
        for (int64_t k = 1; k <= 3; ++k) {
            F(1, k) = boundary(c, 1, k, L) + dl * G(1, k);
            F(n, k) = boundary(c, n, k, L) + dl * G(n, k);
        }
        // Moving the ends can make them cross. Temperature and enthalpy then both meet at their
        // means, 402 and 398 K becoming 400 K, while the quality keeps its two ends.
        if (F(n, given) < F(1, given)) {
            for (int64_t k = 1; k <= 2; ++k) F(1, k) = F(n, k) = 0.5 * (F(1, k) + F(n, k));
        }
        if (j == 1) {
            for (int64_t k = 1; k <= 3; ++k) {
                A(k + 1) = F(1, k);
                B(k + 1) = F(n, k);
            }
        } else {
            // The first pass left the lo values in A and B, so the passes must run in this order.
            const double f = level_blend_weight(c, lo, hi, p);
            for (int64_t k = 1; k <= 3; ++k) {
                A(k + 1) = (1.0 - f) * A(k + 1) + f * F(1, k);
                B(k + 1) = (1.0 - f) * B(k + 1) + f * F(n, k);
            }
        }
        // Interior boundaries need the moved ends first. On a single level they keep their
        // relative place: 310 K between 300 and 340 K is a quarter of the way, so ends moved to
        // 310 and 330 K put it at 315 K.
        for (int64_t m = 2; m <= n - 1; ++m) {
            if (hi == lo) {
                for (int64_t k = 1; k <= 2; ++k) {
                    const double width = boundary(c, n, k, L) - boundary(c, 1, k, L);
                    // Coincident end boundaries leave no room between them: the interior ones sit
                    // on the first.
                    const double r = width != 0.0 ? (boundary(c, m, k, L) - boundary(c, 1, k, L)) / width : 0.0;
                    F(m, k) = F(1, k) + r * (F(n, k) - F(1, k));
                }
                F(m, 3) = boundary(c, m, 3, L);
            } else {
                for (int64_t k = 1; k <= 3; ++k) F(m, k) = boundary(c, m, k, L) + dl * G(m, k);
            }
        }

        const double s = state(v);
        int64_t ib = 0;
        for (int64_t m = 1; m <= n; ++m)
            if (F(m, given) < s) ib = m;
        // Boundary ib is the last one below s, so the next is at or above s and the divisor is
        // positive.
        if (ib > 0 && ib < n) {
            const double t = (s - F(ib, given)) / (F(ib + 1, given) - F(ib, given));
            for (int64_t k = 1; k <= 3; ++k)
                C(k, j) = (1.0 - t) * (boundary(c, ib, k, L) - F(ib, k)) +
                          t * (boundary(c, ib + 1, k, L) - F(ib + 1, k));
        } else {
            // The distance is taken from the stored boundary, not the moved one. With a stored
            // bubble point of 350 K moved to 352 K and a 10 K scale, a state at 346 K keeps 0.6 of
            // the shift, an offset of -1.2 K.
            const int64_t m0 = ib == 0 ? 1 : n;
            const double g =
                1.0 - std::min(1.0, std::abs(boundary(c, m0, given, L) - s) / fade_scale(c, code, m0, lo, hi));
            for (int64_t k = 1; k <= 3; ++k) C(k, j) = g * (boundary(c, m0, k, L) - F(m0, k));
        }

        // Without a usable bubble temperature the ranges stay at the full curve.
        if (A(2) >= 0.1) {
            const int64_t phase = st.THX_PHASE_CODE(L);
            const int64_t bubble = std::clamp<int64_t>(st.THX_BUBBLE_POINT(L), 0, PACKAGE_CURVE_POINTS);
            const int64_t dew = std::clamp<int64_t>(st.THX_DEW_POINT(L), 0, PACKAGE_CURVE_POINTS);
            // Neighbouring ranges share their end point. A state exactly on the bubble boundary
            // goes to the bubble-to-dew range, and so does one exactly on the dew boundary, unless
            // the phase code is 1, which goes straight to the range from the dew point on.
            if (phase != 0 && A(v) <= s) {
                if (phase == 1 || B(v) < s) {
                    D(1, j) = dew;
                    D(2, j) = point_count(c, L);
                } else {
                    D(1, j) = bubble;
                    D(2, j) = dew;
                }
            } else {
                D(1, j) = 1;
                D(2, j) = bubble;
            }
        }
    }
}

}  // namespace wymo
