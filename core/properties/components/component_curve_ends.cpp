#include "core/properties/components/component_curve_ends.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

namespace {

constexpr int64_t N = PACKAGE_CURVE_POINTS;

// Counts and indices of the store come from the input: they are held to the blocks here.
int64_t held(int64_t v, int64_t lo, int64_t hi) { return std::clamp(v, lo, hi); }

// The range of sets of stream n, within 1..40 (empty when the stream has none).
struct SetRange {
    int64_t first = 1, last = 0;
};
SetRange stream_sets(const COMPONENT_CURVE_STORE& s, int64_t n) {
    SetRange r;
    if (s.INPUT_FIRST_SET(n) < 1) return r;
    r.first = held(s.INPUT_FIRST_SET(n), 1, PACKAGE_DATA_SETS);
    r.last = held(s.INPUT_LAST_SET(n), 0, PACKAGE_DATA_SETS);
    return r;
}

int64_t stream_count(const COMPONENT_CURVE_STORE& s) { return held(s.INPUT_STREAM_COUNT, 0, PACKAGE_STREAMS); }
int64_t component_count(const COMPONENT_CURVE_STORE& s, int64_t n) {
    return held(s.INPUT_COMPONENT_COUNT(n), 0, PACKAGE_RECORD_COMPONENTS);
}

// The 26 points of one row of a (point, row, set) array, or of a (point, set) array.
template <class A>
auto points_of(A& a, int64_t row, int64_t set) {
    using T = std::remove_reference_t<decltype(a(1, row, set))>;
    return ArrayRef<T>(&a(1, row, set), 1, N);
}
template <class A>
auto points_of(A& a, int64_t set) {
    using T = std::remove_reference_t<decltype(a(1, set))>;
    return ArrayRef<T>(&a(1, set), 1, N);
}

template <class T>
void shift_up(ArrayRef<T> v, int64_t count, int64_t position) {
    const int64_t top = std::min(count, v.hi() - 1);
    for (int64_t i = top; i >= std::max<int64_t>(position, v.lo()); --i) v(i + 1) = v(i);
}

// Copies the finished curve's state at point i into the component curve's point i.
void copy_curve_point(Core& c, int64_t i, int64_t r) {
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    s.THX_CURVE_TEMPERATURE(i, r) = d.CURVE_TEMPERATURE(i, r);
    s.THX_CURVE_ENTHALPY(i, r) = d.CURVE_ENTHALPY(i, r);
    s.THX_CURVE_QUALITY(i, r) = d.CURVE_QUALITY(i, r);
}

// Counts of a set that the intake left empty, from the finished curve and the property tables.
void counts_from_finished_curve(Core& c, int64_t r) {
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    const STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    const int64_t NL = x.SET_LIQUID_POINT_COUNT(r);
    const int64_t NV = x.SET_VAPOUR_POINT_COUNT(r);
    const int64_t n = x.CURVE_POINT_COUNT(r);
    s.THX_POINT_COUNT(r) = n;
    if (NV == 0) {
        s.THX_POINT_COUNT(r) = NL;
        s.THX_PHASE_FIRST_POINT(1, r) = 1;
        s.THX_PHASE_LAST_POINT(1, r) = NL;
    } else if (NL == 0) {
        s.THX_POINT_COUNT(r) = NV;
        s.THX_PHASE_FIRST_POINT(2, r) = 1;
        s.THX_PHASE_LAST_POINT(2, r) = NV;
    } else {
        s.THX_PHASE_FIRST_POINT(1, r) = 1;
        s.THX_PHASE_LAST_POINT(1, r) = NL;
        s.THX_PHASE_FIRST_POINT(2, r) = n - NV + 1;
        s.THX_PHASE_LAST_POINT(2, r) = n;
        s.THX_BUBBLE_POINT(r) = x.CURVE_BUBBLE_INDEX(r);
        s.THX_DEW_POINT(r) = x.CURVE_DEW_INDEX(r);
    }
}

}  // namespace

void CURVE_INSERT_SHIFT(ArrayRef<double> values, int64_t count, int64_t position) {
    shift_up(values, count, position);
}
void CURVE_INSERT_SHIFT(ArrayRef<int64_t> values, int64_t count, int64_t position) {
    shift_up(values, count, position);
}

void CURVE_INSERT_INDEX(int64_t& index, int64_t position) {
    if (index >= position) index += 1;
}

void INSERT_CURVE_POINT(Core& c, int64_t position, int64_t stream, int64_t set) {
    if (set < 1 || set > PACKAGE_DATA_SETS || stream < 1 || stream > PACKAGE_STREAMS) return;
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    const int64_t m = s.THX_POINT_COUNT(set);
    // A full curve has no room: shifting would push its last point off the end.
    if (m < 0 || m >= N || position < 1 || position > m + 1) return;

    ArrayRef<int64_t> order = points_of(s.THX_POINT_ORDER, set);
    CURVE_INSERT_SHIFT(order, m, position);
    order(position) = 0;  // the new point has no input point

    for (int64_t row = 1; row <= 3; ++row) {
        CURVE_INSERT_SHIFT(points_of(s.THX_CURVE, row, set), m, position);
        CURVE_INSERT_SHIFT(points_of(s.THX_PHASE_POINTS, row, set), m, position);
        CURVE_INSERT_SHIFT(points_of(s.INPUT_PHASE_ENTHALPIES, row, set), m, position);
        CURVE_INSERT_SHIFT(points_of(s.THX_PHASE_MOL_WEIGHTS, row, set), m, position);
        CURVE_INSERT_SHIFT(points_of(s.LEVEL_PHASE_SPLIT, row, set), m, position);
    }
    CURVE_INSERT_SHIFT(points_of(s.THX_SECOND_LIQUID_FRACTION, set), m, position);
    const int64_t K = component_count(s, stream);
    for (int64_t k = 1; k <= K; ++k) {
        for (auto* comp : {&s.THX_LIQUID_COMPOSITION, &s.THX_VAPOUR_COMPOSITION, &s.THX_SECOND_LIQUID_COMPOSITION}) {
            for (int64_t i = m; i >= position; --i) (*comp)(k, i + 1, set) = (*comp)(k, i, set);
        }
    }

    for (int64_t phase = 1; phase <= 3; ++phase) {
        CURVE_INSERT_INDEX(s.THX_PHASE_FIRST_POINT(phase, set), position);
        CURVE_INSERT_INDEX(s.THX_PHASE_LAST_POINT(phase, set), position);
    }
    CURVE_INSERT_INDEX(s.THX_BUBBLE_POINT(set), position);
    CURVE_INSERT_INDEX(s.THX_DEW_POINT(set), position);
    // The count grows by one also when the point is appended after the last one (position
    // count + 1, which the index rule would not raise).
    s.THX_POINT_COUNT(set) = m + 1;
}

void ADD_COMPONENT_CURVE_ENDS(Core& c, PROPERTY_REPORT_CONTEXT& /*context*/, int64_t set, PACKAGE_STATUS& /*status*/) {
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    const STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    for (int64_t n = 1; n <= stream_count(s); ++n) {
        const int64_t F = held(s.INPUT_FIRST_SET(n), 1, PACKAGE_DATA_SETS);
        if (std::max(s.THX_POINT_COUNT(F), x.CURVE_POINT_COUNT(F)) == 0) continue;
        const SetRange range = stream_sets(s, n);
        for (int64_t r = range.first; r <= range.last; ++r) {
            if (set > 0 && set == r && s.THX_POINT_COUNT(r) == 0) counts_from_finished_curve(c, r);
            if ((set != 0 && set != r) || s.THX_PHASE_CODE(r) != 2) continue;

            // A full curve takes no further point (its ends stay as they are); a count out of
            // range takes none either.
            const auto has_room = [&] { return s.THX_POINT_COUNT(r) >= 0 && s.THX_POINT_COUNT(r) < N; };
            if (s.THX_BOUNDARY_FOUND(1, r) == 0 && has_room()) {
                INSERT_CURVE_POINT(c, 1, n, r);
                s.THX_BUBBLE_POINT(r) = 1;
                if (x.CURVE_BUBBLE_INDEX(r) == 1) copy_curve_point(c, 1, r);
            }
            if (s.THX_BOUNDARY_FOUND(2, r) == 0 && has_room()) {
                s.THX_POINT_COUNT(r) += 1;
                s.THX_DEW_POINT(r) = s.THX_POINT_COUNT(r);
                if (x.CURVE_DEW_INDEX(r) == s.THX_POINT_COUNT(r)) copy_curve_point(c, s.THX_POINT_COUNT(r), r);
            }
            if (s.INPUT_LEVEL_MODE(n) == 0) s.INPUT_LEVEL_MODE(n) = 1;
        }

        // A stream of one set has no neighbouring level to take derivatives from: its boundary
        // lines' own slopes go with the two entries.
        const int64_t first = s.INPUT_FIRST_SET(n);
        if (first < 1 || first > PACKAGE_DATA_SETS || first != s.INPUT_LAST_SET(n)) continue;
        if ((set != 0 && set != first) || s.THX_PHASE_CODE(first) != 2) continue;
        const int64_t IB = x.CURVE_BUBBLE_INDEX(first);
        const int64_t ID = x.CURVE_DEW_INDEX(first);
        if (IB < 1 || ID < 1 || IB > N || ID > N) continue;
        for (int64_t q = 1; q <= 3; ++q) {
            s.BOUNDARY_STATES(q, 1, first) = d.SET_THX_CURVE(IB, q, first);
            s.BOUNDARY_STATES(q, 2, first) = d.SET_THX_CURVE(ID, q, first);
        }
        for (int64_t w = 1; w <= 2; ++w) {
            s.BOUNDARY_SLOPES(w, first) = d.SET_BOUNDARY_SLOPE(w, first);
            s.BOUNDARY_FACTORS(w, first) = d.SET_BOUNDARY_FACTOR(w, first);
            s.BOUNDARY_EXTRA_PAIR(w, first) = 0.0;
        }
        s.BOUNDARY_ENTRY_COUNT(first) = 2;
    }
}

void COMPONENT_PHASE_SPLIT(Core& c) {
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    constexpr double PRESENT = 1.0e-8;
    for (int64_t n = 1; n <= stream_count(s); ++n) {
        const int64_t K = component_count(s, n);
        if (!is_given(s.INPUT_MOL_WEIGHT(n))) {
            double mw = 0.0;
            for (int64_t k = 1; k <= K; ++k) mw += s.STREAM_COMPONENT_FRACTIONS(k, n) * s.STREAM_COMPONENT_MOL_WEIGHTS(k, n);
            s.INPUT_MOL_WEIGHT(n) = mw;
        }

        const SetRange range = stream_sets(s, n);
        for (int64_t set = range.first; set <= range.last; ++set) {
            const int64_t points = held(s.THX_POINT_COUNT(set), 0, N);
            for (int64_t p = 1; p <= points; ++p) {
                const double xv = s.THX_CURVE_QUALITY(p, set);
                const double w = is_given(s.THX_SECOND_LIQUID_FRACTION(p, set)) ? s.THX_SECOND_LIQUID_FRACTION(p, set) : 0.0;
                FArray<double, 3> mass{1.0 - xv - w, xv, w};
                FArray<bool, 3> present{};
                for (int64_t ph = 1; ph <= 3; ++ph) present(ph) = mass(ph) > PRESENT;
                if (p == s.THX_BUBBLE_POINT(set)) present(2) = true;
                if (p == s.THX_DEW_POINT(set)) {
                    present(1) = true;
                    if (s.THX_SECOND_LIQUID(set) == 1) present(2) = true;
                }
                const FArray<double, PACKAGE_RECORD_COMPONENTS, N, PACKAGE_DATA_SETS>* phase_x[3] = {
                    &s.THX_LIQUID_COMPOSITION, &s.THX_VAPOUR_COMPOSITION, &s.THX_SECOND_LIQUID_COMPOSITION};
                for (int64_t ph = 1; ph <= 3; ++ph) {
                    if (!present(ph)) continue;
                    double mw = 0.0;
                    for (int64_t k = 1; k <= K; ++k) mw += (*phase_x[ph - 1])(k, p, set) * s.STREAM_COMPONENT_MOL_WEIGHTS(k, n);
                    if (!is_given(s.THX_PHASE_MOL_WEIGHTS(p, ph, set))) s.THX_PHASE_MOL_WEIGHTS(p, ph, set) = mw;
                }
                FArray<double, 3> weights{};
                for (int64_t ph = 1; ph <= 3; ++ph) weights(ph) = s.THX_PHASE_MOL_WEIGHTS(p, ph, set);
                FArray<double, 3> mass_out{}, mole_out{};
                int64_t flag = 0;
                NORMALISE_FRACTIONS(1, 3, mass.flat(), weights.flat(), mass_out.flat(), mole_out.flat(), flag);
                for (int64_t ph = 1; ph <= 3; ++ph) s.LEVEL_PHASE_SPLIT(p, ph, set) = mole_out(ph);
            }
        }

        // Which components stay in the vapour, judged on the first set's two-phase range.
        const int64_t f = range.first;
        if (range.last < f || s.THX_DEW_POINT(f) <= 1) continue;
        const int64_t a = s.THX_BUBBLE_POINT(f) + 1;
        const int64_t b = std::min(s.THX_DEW_POINT(f) - 1, N);
        if (a >= 3 || b < a) {
            for (int64_t k = 1; k <= K; ++k) s.STREAM_COMPONENT_FLAGS(k, n) = 2;
            continue;
        }
        for (int64_t k = 1; k <= K; ++k) s.STREAM_COMPONENT_FLAGS(k, n) = 1;
        for (int64_t p = std::max<int64_t>(a, 1); p <= b; ++p) {
            const double nL = s.LEVEL_PHASE_SPLIT(p, 1, f);
            const double nV = s.LEVEL_PHASE_SPLIT(p, 2, f);
            const double nS = s.LEVEL_PHASE_SPLIT(p, 3, f);
            const bool second = s.THX_SECOND_LIQUID_FRACTION(p, f) > PRESENT && is_given(s.THX_SECOND_LIQUID_FRACTION(p, f));
            for (int64_t k = 1; k <= K; ++k) {
                // Nothing writes the gas-candidate word, so a component present in the stream is
                // a candidate: otherwise every component would pass as incondensable.
                if (s.INPUT_GAS_CANDIDATE(k, n) != 1 && s.INPUT_COMPONENT_PRESENT(k, n) != 1) continue;
                const double xL = s.THX_LIQUID_COMPOSITION(k, p, f);
                const double xV = s.THX_VAPOUR_COMPOSITION(k, p, f);
                const double xS = s.THX_SECOND_LIQUID_COMPOSITION(k, p, f);
                bool condenses = xL > 0.1 * xV || xL * nL > 0.2 * xV * nV;
                if (second) condenses = condenses || xS > 0.1 * xV || xS * nS > 0.2 * xV * nV;
                if (condenses) s.STREAM_COMPONENT_FLAGS(k, n) = 2;
            }
        }
    }
}

void BUILD_BOUNDARY_TABLE(Core& c) {
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    for (int64_t n = 1; n <= stream_count(s); ++n) {
        const SetRange range = stream_sets(s, n);
        if (s.THX_POINT_COUNT(range.first) == 0 || range.last <= range.first) continue;

        double a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
        bool usable = true, narrow = false;
        for (int64_t set = range.first; set <= range.last && usable; ++set) {
            const int64_t q = s.THX_BUBBLE_POINT(set);
            const int64_t r = s.THX_DEW_POINT(set);
            // Indices out of order or beyond the curve give no table, as a missing one does.
            if (q < 1 || r <= q || r > N || s.THX_PHASE_CODE(set) != 2) {
                usable = false;
                break;
            }
            const double span = s.THX_CURVE_TEMPERATURE(r, set) - s.THX_CURVE_TEMPERATURE(q, set);
            if (span >= 0.1) {
                a1 = std::max(a1, s.THX_CURVE_QUALITY(q + 1, set));
                a2 = std::max(a2, (s.THX_CURVE_TEMPERATURE(q + 1, set) - s.THX_CURVE_TEMPERATURE(q, set)) / span);
                b1 = std::max(b1, 1.0 - s.THX_CURVE_QUALITY(r - 1, set));
                b2 = std::max(b2, (s.THX_CURVE_TEMPERATURE(r, set) - s.THX_CURVE_TEMPERATURE(r - 1, set)) / span);
            } else {
                narrow = true;
            }
        }
        if (!usable) continue;

        const bool near_bubble = !narrow && (a1 > 0.2 || a2 > 0.2);
        const bool near_dew = !narrow && (b1 > 0.2 || b2 > 0.2);
        const int64_t d = 2 + (near_bubble ? 1 : 0) + (near_dew ? 1 : 0);
        for (int64_t set = range.first; set <= range.last; ++set) {
            const int64_t q = s.THX_BUBBLE_POINT(set);
            const int64_t r = s.THX_DEW_POINT(set);
            for (int64_t v = 1; v <= 3; ++v) {
                s.BOUNDARY_STATES(v, 1, set) = s.THX_CURVE(q, v, set);
                s.BOUNDARY_STATES(v, d, set) = s.THX_CURVE(r, v, set);
            }
            s.BOUNDARY_ENTRY_COUNT(set) = d;
            int64_t e = 2;
            const double P = s.INPUT_SET_PRESSURE(set);
            for (const auto& [wanted, quality] : {std::pair{near_bubble, a1}, std::pair{near_dew, 1.0 - b1}}) {
                if (!wanted) continue;
                double T = 0.0, h = 0.0, x = quality, dTdh = 0.0;
                STREAM_FLASH(c, n, 1, FLASH_GIVEN_X, P, T, h, x, dTdh);
                s.BOUNDARY_STATES(1, e, set) = T;
                s.BOUNDARY_STATES(2, e, set) = h;
                s.BOUNDARY_STATES(3, e, set) = quality;
                ++e;
            }
        }

        // Forward differences over ln p; the sets between take the mean of theirs and the one
        // before, the last set the value of the set before it. Two levels at one pressure give
        // no difference to divide: their derivative is 0.
        for (int64_t e = 1; e <= d; ++e) {
            for (int64_t v = 1; v <= 3; ++v) {
                double before = 0.0;
                for (int64_t set = range.first; set < range.last; ++set) {
                    const double lnr = std::log(s.INPUT_SET_PRESSURE(set + 1) / s.INPUT_SET_PRESSURE(set));
                    const double forward = std::isfinite(lnr) && lnr != 0.0
                                               ? (s.BOUNDARY_STATES(v, e, set + 1) - s.BOUNDARY_STATES(v, e, set)) / lnr
                                               : 0.0;
                    s.BOUNDARY_DERIVATIVES(v, e, set) = set == range.first ? forward : 0.5 * (forward + before);
                    before = forward;
                }
                s.BOUNDARY_DERIVATIVES(v, e, range.last) = s.BOUNDARY_DERIVATIVES(v, e, range.last - 1);
            }
        }
    }
}

}  // namespace wymo
