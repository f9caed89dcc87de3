/*
 * Brings one data set of a stream into the form the later property calculations read, working in
 * place on the core's shared blocks. PREPARE_DATA_SET runs the steps of a SetPreparation object:
 * phases and grouping, compositions, tables and curve, then molecular weights and the pressure
 * check. The curve step sorts tables and curve, completes the qualities and finds the phase
 * boundaries. Each sort leaves a list of new places, with which data kept in separate arrays
 * follow their points. A curve that does not rise ends the preparation of the set.
 */
#include "core/properties/intake/data_set_preparation.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/checks/stream_item_checks.h"
#include "core/properties/intake/property_intake.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

namespace {

constexpr double GAS_CONSTANT = 8314.3;  // J/(kmol K), the set-up's own value
constexpr double DEFAULT_LIQUID_MOL_WEIGHT = 100.001;

void error(Core& c, PROPERTY_REPORT_CONTEXT& ctx, int64_t number, int64_t I1, double R1, const char* name,
           std::initializer_list<int64_t> iv, std::initializer_list<double> rv, PACKAGE_STATUS& status) {
    PROPERTY_MESSAGE(c, ctx, PROPERTY_ERROR, number, I1, R1, name, 2, {iv.begin(), iv.size()}, {rv.begin(), rv.size()},
                     status);
}

void warning(Core& c, PROPERTY_REPORT_CONTEXT& ctx, int64_t number, int64_t I1, std::initializer_list<int64_t> iv,
             std::initializer_list<double> rv, PACKAGE_STATUS& status) {
    PROPERTY_MESSAGE(c, ctx, PROPERTY_WARNING, number, I1, 0.0, "     ", 0, {iv.begin(), iv.size()},
                     {rv.begin(), rv.size()}, status);
}

// A value that is not given counts as "1 or below".
bool above_one(double v) { return is_given(v) && v > 1.0; }

// The set's tables and curve seen as the flat tables the sort works on.
ArrayRef<double> liquid_table(Core& c, int64_t n) {
    // The point index runs fastest, so value p of row r lies at (r - 1) * PACKAGE_TABLE_POINTS + p
    // in the flat view. REORDER_TABLE_COLUMNS relies on this layout.
    return ArrayRef<double>(&c.DATA_SET_CURVES.SET_LIQUID_TABLE(1, 1, n), 1, 6 * PACKAGE_TABLE_POINTS);
}
ArrayRef<double> vapour_table(Core& c, int64_t n) {
    return ArrayRef<double>(&c.DATA_SET_CURVES.SET_VAPOUR_TABLE(1, 1, n), 1, 5 * PACKAGE_TABLE_POINTS);
}
ArrayRef<double> second_table(Core& c, int64_t n) {
    return ArrayRef<double>(&c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_TABLE(1, 1, n), 1, 6 * PACKAGE_TABLE_POINTS);
}
ArrayRef<double> curve_table(Core& c, int64_t n) {
    // Three rows per curve point: temperature, enthalpy and quality.
    return ArrayRef<double>(&c.DATA_SET_CURVES.SET_THX_CURVE(1, 1, n), 1, 3 * PACKAGE_CURVE_POINTS);
}

// Values of one row at points 1..m moved to the new places of their points.
template <class Get>
void move_points(int64_t m, ArrayRef<const int64_t> index, Get at) {
    // The copy is needed because old and new places overlap. With places 3, 1, 2 the values a, b,
    // c become b, c, a.
    FArray<double, PACKAGE_CURVE_POINTS> old;
    for (int64_t p = 1; p <= m; ++p) old(p) = at(p);
    for (int64_t p = 1; p <= m; ++p) at(index(p)) = old(p);
}

// Positions 1..m of a point count back where they came from, once the points marked as rejected
// (10000 K added) have their temperature again; the count ends at the last point kept.
void restore_dropped(ArrayRef<double> temperature, int64_t& count) {
    const int64_t m = count;
    count = 0;
    // Relies on the sort having run first: the added offset sends rejected points to the end.
    // Temperatures 300, 320 and 10310 become 300, 320 and 310 with a count of 2, so the rejected
    // point stays stored behind the count.
    for (int64_t p = 1; p <= m; ++p) {
        if (temperature(p) >= DROPPED_POINT_OFFSET) temperature(p) -= DROPPED_POINT_OFFSET;
        else count = p;
    }
}

// Table temperatures made to rise by at least 0.01 K from point to point.
void spread_temperatures(ArrayRef<double> temperature, int64_t count) {
    // The increase d is kept for the points that follow. 300, 300 and 310 K become 300, 300.01 and
    // 310.01.
    double d = 0.0;
    for (int64_t p = 2; p <= count; ++p) {
        if (temperature(p) - temperature(p - 1) < 0.01) d += 0.01;
        temperature(p) += d;
    }
}

// Holds the stream s_ and set n_ being prepared. work_ and index_ are scratch space shared by the
// sorts, so the places in index_ are good only until the next sort.
class SetPreparation {
public:
    SetPreparation(Core& c, PROPERTY_REPORT_CONTEXT& ctx, int64_t s, int64_t n, PACKAGE_STATUS& status)
        : c_(c), ctx_(ctx), s_(s), n_(n), status_(status) {}

    bool compositions(const StreamFlags& basis, const StreamFractions& fractions, const ComponentValues& M);
    void component_phases(const ComponentCodes& phase_codes);
    void grouping();
    // Returns false when the set is rejected (P18): the later steps are not run.
    bool tables_and_curve();
    void molecular_weights();
    void pressure_check(const StreamValues& pressures);

private:
    void sort_curve(int64_t row, int64_t m, int64_t report);
    bool rising_check();
    void qualities();

    Core& c_;
    PROPERTY_REPORT_CONTEXT& ctx_;
    int64_t s_, n_;
    PACKAGE_STATUS& status_;
    int64_t points_for_weights_ = -1;  // curve points the default molecular weights reach
    FArray<double, PACKAGE_CURVE_POINTS> work_{};
    FArray<int64_t, PACKAGE_CURVE_POINTS> index_{};
};

// Counts the stream's components by phase code and narrows the set's own code when they all agree:
// vapour-only gives 1, liquid-only gives 0. Otherwise the code stays as it was.
void SetPreparation::component_phases(const ComponentCodes& phase_codes) {
    const auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    int64_t liquid = 0, vapour = 0, both = 0, last_liquid = 0;
    for (int64_t j = 1; j <= PACKAGE_COMPONENTS; ++j) {
        // Slot 0 means the component is not part of this stream.
        if (def.STREAM_COMPONENT_SLOT(s_, j) == 0) continue;
        switch (phase_codes(j)) {
        case 0: ++liquid; last_liquid = j; break;
        case 1: ++vapour; break;
        case 2: ++both; break;
        default: break;
        }
    }
    // No component with a code from 0 to 2 leaves nothing to describe the set by.
    if (liquid + vapour + both == 0) error(c_, ctx_, 10, s_, 0.0, "COMP ", {}, {}, status_);
    int64_t& phase = c_.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(n_);
    const int64_t old = phase;
    if (vapour > 0 && liquid == 0 && both == 0) phase = 1;
    if (liquid > 0 && vapour == 0 && both == 0) phase = 0;
    if (phase != old) warning(c_, ctx_, 51, s_, {phase}, {}, status_);
    // A liquid-only component may not share a set with components that can be vapour. The message
    // names the last liquid-only one.
    if (liquid > 0 && vapour + both > 0) error(c_, ctx_, 13, last_liquid, 0.0, "     ", {s_}, {}, status_);
}

void SetPreparation::grouping() {
    auto& index = c_.STREAM_SET_INDEX;
    bool mixed = false;
    for (int64_t t = 1; t <= PACKAGE_STREAMS; ++t) {
        // A set may open one stream only, so each other stream that starts at this set gets its
        // own error.
        if (t == s_ || index.STREAM_FIRST_SET(t) != n_) continue;
        error(c_, ctx_, 51, s_, 0.0, "     ", {t}, {}, status_);
        mixed = true;
    }
    if (mixed) return;
    const int64_t f = index.STREAM_FIRST_SET(s_), l = index.STREAM_LAST_SET(s_);
    // A later set copies its predecessor, so the first set's choice spreads through the stream
    // when the sets are prepared in rising order. If the first set has none, a stream of one set
    // gets 1 and a stream of several gets 2.
    if (n_ > f) index.SET_PRESSURE_DEPENDENCE(n_) = index.SET_PRESSURE_DEPENDENCE(n_ - 1);
    else if (n_ == f && index.SET_PRESSURE_DEPENDENCE(n_) == 0) index.SET_PRESSURE_DEPENDENCE(n_) = f == l ? 1 : 2;
}

// Builds mass and mole fractions side by side from whichever basis was given, then scales each to
// a sum of 1 and derives the stream's molecular weight.
bool SetPreparation::compositions(const StreamFlags& basis, const StreamFractions& fractions, const ComponentValues& M) {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    // A fraction in a slot that no component of the stream occupies would be lost, so it is
    // reported; amounts up to 1e-10 pass as zero.
    for (int64_t k = 1; k <= PACKAGE_COMPONENTS; ++k)
        if (fractions(k, s_) > 1.0e-10 && def.STREAM_COMPONENT_NUMBER(s_, k) == 0)
            error(c_, ctx_, 11, k, 0.0, "     ", {s_}, {}, status_);
    // The count in status also includes errors from earlier steps; with one present the stored
    // compositions stay untouched.
    if (status_.errors >= 1) return false;

    const int64_t first = def.STREAM_FIRST_COMPONENT(s_), last = def.STREAM_LAST_COMPONENT(s_);
    double W = 0.0, Z = 0.0;
    for (int64_t j = std::max<int64_t>(first, 1); j <= last && j <= PACKAGE_COMPONENTS; ++j) {
        const int64_t k = def.STREAM_COMPONENT_SLOT(s_, j);
        double& w = def.STREAM_MASS_COMPOSITION(s_, j);
        double& z = def.STREAM_COMPOSITION(s_, j);
        // The order of these cases matters: an absent component is zero, and a sole component is 1
        // whatever its slot's sign or its fraction. Only then does a negative slot mean zero.
        if (k == 0) {
            w = z = 0.0;
        } else if (first == last) {
            w = z = 1.0;
        } else if (k < 0) {
            w = z = 0.0;
        } else {
            const double y = fractions(k, s_);
            switch (basis(s_)) {
            // Basis 0 is molar, 1 is by mass, and -1 works from the fractions already stored, the
            // mole fraction having priority. Mole fractions of 0.5 each with M = 18 and 32 give 9
            // and 16, which scale to mass fractions 0.36 and 0.64.
            case 0: w = y * M(j); z = y; break;
            case 1: w = y; z = M(j) > 0.0 ? y / M(j) : 0.0; break;
            case -1:
                if (z <= 0.0) {
                    if (w > 0.0 && M(j) > 0.0) z = w / M(j);
                } else {
                    w = z * M(j);
                }
                break;
            default: break;
            }
        }
        W += w;
        Z += z;
    }
    // Stops before the division below when there is no amount to scale.
    if (W < 1.0e-10 || Z < 1.0e-10) {
        error(c_, ctx_, 15, s_, 0.0, "     ", {}, {}, status_);
        return true;
    }
    double mixture = 0.0;
    for (int64_t j = std::max<int64_t>(first, 1); j <= last && j <= PACKAGE_COMPONENTS; ++j) {
        def.STREAM_MASS_COMPOSITION(s_, j) /= W;
        def.STREAM_COMPOSITION(s_, j) /= Z;
        // Uses the mole fraction just scaled, so the sum is a true mean; the example of 18 and 32
        // in equal parts gives 25.
        mixture += def.STREAM_COMPOSITION(s_, j) * M(j);
    }
    c_.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(s_) = mixture;
    return true;
}

// Sorts the three curve rows by the given row. report also steers the level data: negative leaves
// them alone, 0 moves them silently, 1 moves them and reports missing values.
void SetPreparation::sort_curve(int64_t row, int64_t m, int64_t report) {
    for (int64_t p = 1; p <= PACKAGE_CURVE_POINTS; ++p) index_(p) = p;
    REORDER_TABLE_COLUMNS(curve_table(c_, n_), PACKAGE_CURVE_POINTS, 3, row, m, 3,
                          ArrayRef<double>(&work_(1), 1, PACKAGE_CURVE_POINTS),
                          ArrayRef<int64_t>(&index_(1), 1, PACKAGE_CURVE_POINTS));
    if (report < 0) return;
    REORDER_LEVEL_POINT_DATA(c_, ctx_, report, n_, s_, ArrayRef<const int64_t>(&index_(1), 1, PACKAGE_CURVE_POINTS),
                             ArrayRef<const double>(&c_.DATA_SET_CURVES.CURVE_QUALITY(1, n_), 1, PACKAGE_CURVE_POINTS),
                             ArrayRef<const double>(&c_.SECOND_LIQUID_TABLES.CURVE_SECOND_LIQUID_FRACTION(1, n_), 1,
                                                    PACKAGE_CURVE_POINTS),
                             status_);
}

// A curve sorted by enthalpy must rise in temperature (a fall within 0.01 K is taken as a tie)
// and in enthalpy by a tolerance; returns false after P18.
bool SetPreparation::rising_check() {
    auto& d = c_.DATA_SET_CURVES;
    const int64_t m = c_.STREAM_SET_INDEX.CURVE_POINT_COUNT(n_);
    // The least enthalpy step grows with the span of the curve: a span of 500000 demands 5, and
    // short curves demand 1.
    const double tol = std::max(1.0, 1.0e-5 * std::abs(d.CURVE_ENTHALPY(m, n_) - d.CURVE_ENTHALPY(1, n_)));
    bool failed = false;
    double failing_quality = 0.0;
    for (int64_t p = 2; p <= m; ++p) {
        double& T = d.CURVE_TEMPERATURE(p, n_);
        const double T_prev = d.CURVE_TEMPERATURE(p - 1, n_);
        bool bad = false;
        if (T < T_prev - 0.01) bad = true;
        else if (T < T_prev) T = T_prev + 1.0e-6;
        if (d.CURVE_ENTHALPY(p, n_) - d.CURVE_ENTHALPY(p - 1, n_) < tol) bad = true;
        if (bad) {
            // The loop goes on after a failure, so the single error carries the quality of the
            // last failing point.
            failed = true;
            failing_quality = d.CURVE_QUALITY(p, n_);
        }
    }
    if (!failed) return true;
    error(c_, ctx_, 18, s_, failing_quality, "     ", {n_}, {}, status_);
    return false;
}

// Walks the curve once, in order: fills missing qualities, shifts points lying just beside a phase
// boundary onto it, records bubble and dew positions and settles the phase code. Since a step
// looks at both neighbours, the points must already be sorted.
void SetPreparation::qualities() {
    auto& d = c_.DATA_SET_CURVES;
    auto& index = c_.STREAM_SET_INDEX;
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    const int64_t m = index.CURVE_POINT_COUNT(n_);
    points_for_weights_ = m;
    if (m <= 0) return;
    auto T = [&](int64_t p) -> double& { return d.CURVE_TEMPERATURE(p, n_); };
    auto h = [&](int64_t p) -> double& { return d.CURVE_ENTHALPY(p, n_); };
    auto x = [&](int64_t p) -> double& { return d.CURVE_QUALITY(p, n_); };
    // Filled ends give the interpolation below a known quality on either side of a gap.
    if (!is_given(x(1))) x(1) = 0.0;
    if (!is_given(x(m))) x(m) = 1.0;

    const int64_t code = def.SET_PHASE_CODE(n_);
    const int64_t thx = def.SET_THX_CODE(n_);
    const double P = d.SET_PRESSURE(n_);
    // Gives 0 for liquid, 1 for vapour and 2 for two-phase, with a margin of 1e-5 at either end.
    auto phase_of = [](double q) -> int64_t { return q < 1.0e-5 ? 0 : (q > 0.99999 ? 1 : 2); };
    int64_t previous = -1, phase = 0;
    bool mixed = false;
    for (int64_t p = 1; p <= m; ++p) {
        // The code of a single-phase set overrules the qualities that came with the curve.
        if (code == 0) x(p) = 0.0;
        else if (code == 1) x(p) = 1.0;
        else if (!is_given(x(p)) && p > 1 && p < m && (thx == 1 || thx > 3)) {
            // q finds the next point with a quality, and the whole gap is filled at once. With
            // enthalpies 0, 100 and 400 and end qualities 0 and 1, the middle point gets 0.25.
            int64_t q = p + 1;
            while (q < m && !is_given(x(q))) ++q;
            // Linear in enthalpy between the neighbours that have a quality.
            for (int64_t r = p; r < q; ++r)
                x(r) = x(p - 1) + (x(q) - x(p - 1)) * (h(r) - h(p - 1)) / (h(q) - h(p - 1));
        }
        phase = phase_of(x(p));

        if (p > 1 && p < m) {
            const double dT1 = T(p) - T(p - 1), dT2 = T(p + 1) - T(p);
            // The slopes below divide by these differences, so nearly equal temperatures are left
            // out.
            const bool spaced = std::abs(dT1) > 0.1 && std::abs(dT2) > 0.1;
            const double T_old = T(p), x_old = x(p);
            // A trace of vapour right after a liquid point suggests that boiling really starts
            // beside this point, not at the point before.
            if (spaced && x(p) >= 1.0e-5 && x(p) < 0.001 && x(p - 1) < 1.0e-5) {
                const double s1 = (x(p) - x(p - 1)) / dT1, s2 = (x(p + 1) - x(p)) / dT2;
                // The shift needs a quality slope that is over ten times steeper after the point
                // than before. Qualities 0, 0.0005 and 0.1005 at 300, 310 and 320 K give 0.00005
                // and 0.01, so the point moves to 309.95 K.
                if (s1 < 0.1 * s2) {
                    // Back along the next interval to where its quality reaches 0.
                    const double g = (h(p + 1) - h(p)) / dT2;
                    // The slopes and g were formed from the old values, so T and h move along the
                    // same straight line although T is overwritten first.
                    T(p) = T_old - x_old / s2;
                    h(p) = h(p) - x_old * g / s2;
                    x(p) = 0.0;
                    phase = 0;
                    ADD_CHECK_MESSAGE(c_, {.severity = CHECK_NOTE, .code = CHECK_BOUNDARY_POINT_MOVED, .record = s_,
                                           .values = {P, T_old, x_old, T(p)}, .kinds = {8, 1, 0, 1}}, status_);
                }
            } else if (spaced && x(p) > 0.999 && x(p) <= 0.99999 && x(p + 1) > 0.99999) {
                // The mirror case at the vapour end. Qualities 0.8995, 0.9995 and 1 at 300, 310
                // and 320 K move the middle point to 310.05 K.
                const double s1 = (x(p) - x(p - 1)) / dT1, s2 = (x(p + 1) - x(p)) / dT2;
                if (s2 < 0.1 * s1) {
                    // On along the previous interval to where its quality reaches 1.
                    const double g = (h(p) - h(p - 1)) / dT1;
                    T(p) = T_old + (1.0 - x_old) / s1;
                    h(p) = h(p) + (1.0 - x_old) * g / s1;
                    x(p) = 1.0;
                    phase = 1;
                    ADD_CHECK_MESSAGE(c_, {.severity = CHECK_NOTE, .code = CHECK_BOUNDARY_POINT_MOVED, .record = s_,
                                           .values = {P, T_old, 1.0 - x_old, T(p)}, .kinds = {8, 1, 0, 1}}, status_);
                }
            }
        }

        if (phase == 2) mixed = true;
        // A change of phase between neighbours makes the set mixed even if no point lies in the
        // two-phase region itself.
        if (p > 1 && phase != previous) {
            mixed = true;
            // The dew index follows the latest change into a single phase, while the bubble index
            // keeps its first value. Phases 0, 2, 2, 1 give bubble index 1 and dew index 4.
            if (phase == 0 || phase == 1) index.CURVE_DEW_INDEX(n_) = p;
            if (index.CURVE_BUBBLE_INDEX(n_) == 0 && previous != 2) index.CURVE_BUBBLE_INDEX(n_) = p - 1;
        }
        previous = phase;
    }
    // A single point has no neighbour to change phase against, so its quality alone decides which
    // boundary it is.
    if (m == 1 && thx == 3) {
        if (x(1) < 0.01) index.CURVE_BUBBLE_INDEX(n_) = 1;
        if (x(1) > 0.99) index.CURVE_DEW_INDEX(n_) = 1;
    }
    // With the same single phase at each point, that phase becomes the set's code.
    if (!mixed) def.SET_PHASE_CODE(n_) = phase;

    // Must follow the sorting of the tables, since the spreading compares neighbours.
    if (def.SET_DATA_SOURCE(n_) < 3) {
        spread_temperatures(ArrayRef<double>(&d.SET_LIQUID_TABLE(1, 1, n_), 1, PACKAGE_TABLE_POINTS),
                            index.SET_LIQUID_POINT_COUNT(n_));
        spread_temperatures(ArrayRef<double>(&d.SET_VAPOUR_TABLE(1, 1, n_), 1, PACKAGE_TABLE_POINTS),
                            index.SET_VAPOUR_POINT_COUNT(n_));
    }
}

// Sorts the tables before anything reads them, then prepares the curve or builds one from a table,
// and finally completes the qualities. False means the curve failed the rising check.
bool SetPreparation::tables_and_curve() {
    auto& d = c_.DATA_SET_CURVES;
    auto& index = c_.STREAM_SET_INDEX;
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& second = c_.SECOND_LIQUID_TABLES;
    const ArrayRef<double> work(&work_(1), 1, PACKAGE_CURVE_POINTS);
    const ArrayRef<int64_t> places(&index_(1), 1, PACKAGE_CURVE_POINTS);

    if (def.SET_DATA_SOURCE(n_) < 3) {
        if (index.SET_VAPOUR_POINT_COUNT(n_) > 0)
            REORDER_TABLE_COLUMNS(vapour_table(c_, n_), PACKAGE_TABLE_POINTS, 5, 1, index.SET_VAPOUR_POINT_COUNT(n_), 5,
                                  work, places);
        const int64_t liquid = index.SET_LIQUID_POINT_COUNT(n_);
        if (liquid > 0) {
            // Places start as the identity, because the non-Newtonian values below are moved by
            // what the sort leaves here.
            for (int64_t p = 1; p <= PACKAGE_CURVE_POINTS; ++p) index_(p) = p;
            REORDER_TABLE_COLUMNS(liquid_table(c_, n_), PACKAGE_TABLE_POINTS, 6, 1, liquid, 6, work, places);
            for (int64_t r = 1; r <= 2; ++r)
                move_points(liquid, places, [&](int64_t p) -> double& { return second.SET_NON_NEWTONIAN_TABLE(p, r, n_); });
        }
    }
    // Has to wait for the sort, which relies on the offset still being in the temperatures.
    if (index.SET_LIQUID_POINT_COUNT(n_) > 0)
        restore_dropped(ArrayRef<double>(&d.SET_LIQUID_TABLE(1, 1, n_), 1, PACKAGE_TABLE_POINTS),
                        index.SET_LIQUID_POINT_COUNT(n_));
    if (index.SET_VAPOUR_POINT_COUNT(n_) > 0)
        restore_dropped(ArrayRef<double>(&d.SET_VAPOUR_TABLE(1, 1, n_), 1, PACKAGE_TABLE_POINTS),
                        index.SET_VAPOUR_POINT_COUNT(n_));

    if (second.SET_SECOND_LIQUID_FLAG(n_) > 0) {
        // The second-liquid table has one point per curve point, but no more than the table can
        // hold.
        const int64_t m = std::min<int64_t>(index.CURVE_POINT_COUNT(n_), PACKAGE_TABLE_POINTS);
        if (m > 0) {
            for (int64_t p = 1; p <= PACKAGE_CURVE_POINTS; ++p) index_(p) = p;
            REORDER_TABLE_COLUMNS(second_table(c_, n_), PACKAGE_TABLE_POINTS, 6, 1, m, 6, work, places);
            // These values lie outside the sorted table and would otherwise stay with the wrong
            // points.
            move_points(m, places, [&](int64_t p) -> double& { return second.CURVE_SECOND_LIQUID_FRACTION(p, n_); });
            move_points(m, places, [&](int64_t p) -> double& { return second.CURVE_SECOND_LIQUID_ENTHALPY(p, n_); });
            move_points(m, places, [&](int64_t p) -> double& { return second.CURVE_SECOND_LIQUID_MOL_WEIGHT(p, n_); });
            // A separate count, so that dropping second-liquid points leaves the curve's own count
            // alone.
            int64_t count = m;
            restore_dropped(ArrayRef<double>(&second.SET_SECOND_LIQUID_TABLE(1, 1, n_), 1, PACKAGE_TABLE_POINTS), count);
            second.SET_SECOND_LIQUID_COUNT(n_) = count;
        }
    }

    const int64_t m = index.CURVE_POINT_COUNT(n_);
    // When qualities() runs later it sets this again, and so takes in points that are filled from
    // a table below.
    points_for_weights_ = m;
    if (m < 1) {
        // No curve given: a single-phase set integrates its table's specific heat.
        const int64_t phase = def.SET_PHASE_CODE(n_);
        // A two-phase set cannot be built this way, as one specific heat says nothing about its
        // latent heat.
        if (phase == 0 || phase == 1) {
            const int64_t given = phase == 0 ? index.SET_LIQUID_POINT_COUNT(n_) : index.SET_VAPOUR_POINT_COUNT(n_);
            const double* T = phase == 0 ? &d.SET_LIQUID_TABLE(1, 1, n_) : &d.SET_VAPOUR_TABLE(1, 1, n_);
            const double* cp = phase == 0 ? &d.SET_LIQUID_TABLE(1, 3, n_) : &d.SET_VAPOUR_TABLE(1, 3, n_);
            if (given >= 1) {
                FILL_CURVE_POINTS(given, ArrayRef<const double>(T, 1, PACKAGE_TABLE_POINTS),
                                  ArrayRef<const double>(cp, 1, PACKAGE_TABLE_POINTS), phase == 0 ? 0.0 : 1.0,
                                  PACKAGE_CURVE_POINTS, index.CURVE_POINT_COUNT(n_), curve_table(c_, n_));
            }
            // The level data are left out of this sort, since the points come from the table and
            // not from the given curve.
            if (index.CURVE_POINT_COUNT(n_) > 0) sort_curve(2, index.CURVE_POINT_COUNT(n_), -1);
        }
    } else {
        const int64_t thx = def.SET_THX_CODE(n_);
        // Codes 2 and 3 order the curve by temperature, the others by enthalpy; the turning and
        // the rising check apply to the latter.
        const int64_t row = (thx == 2 || thx == 3) ? 1 : 2;
        sort_curve(row, m, 1);
        if (row == 2) {
            auto T = [&](int64_t p) { return d.CURVE_TEMPERATURE(p, n_); };
            auto x = [&](int64_t p) { return d.CURVE_QUALITY(p, n_); };
            // Heat loads given for a cooling stream run backwards: turned round to rise.
            if (std::abs(def.SET_HEAT_LOAD_FLOW(n_) - 1.0) > 0.001 &&
                (T(m) + 0.01 < T(1) || x(m) + 1.0e-5 < x(1))) {
                // Changing the sign and sorting again reverses the points. Temperatures 350, 340
                // and 330 at loads 0, 100 and 200 become 330, 340 and 350 at -200, -100 and 0. The
                // second sort stays silent because the first has already reported missing values.
                for (int64_t p = 1; p <= m; ++p) d.CURVE_ENTHALPY(p, n_) = -d.CURVE_ENTHALPY(p, n_);
                sort_curve(2, m, 0);
            }
            if (!rising_check()) return false;
        }
    }

    if (!(def.SET_DATA_SOURCE(n_) > 2 && def.SET_THX_CODE(n_) == 2)) qualities();
    return true;
}

// For a single-phase set, finds one molecular weight for the stream and gives it to the curve
// points that lack their own. The stream's value comes first, then the level values, then a
// default or the gas law.
void SetPreparation::molecular_weights() {
    auto& index = c_.STREAM_SET_INDEX;
    auto& lv = c_.LEVEL_PROPERTY_TABLES;
    auto& d = c_.DATA_SET_CURVES;
    // A negative value means the table step did not run, so the curve's present count is taken.
    const int64_t m = points_for_weights_ >= 0 ? points_for_weights_ : index.CURVE_POINT_COUNT(n_);
    const int64_t points = std::min<int64_t>(m, PACKAGE_CURVE_POINTS);
    double& M = index.STREAM_MOL_WEIGHT(s_);
    const int64_t phase = c_.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(n_);
    if (phase != 0 && phase != 1) return;
    auto level = [&](int64_t p) -> double& {
        return phase == 0 ? lv.LEVEL_LIQUID_MOL_WEIGHT(p, n_) : lv.LEVEL_VAPOUR_MOL_WEIGHT(p, n_);
    };
    // Without a weight for the stream, the last usable level value is taken, since the loop runs
    // on and overwrites earlier ones.
    if (!above_one(M))
        for (int64_t p = 1; p <= points; ++p)
            if (above_one(level(p))) M = level(p);
    if (!above_one(M)) {
        if (phase == 0 && n_ == index.STREAM_LAST_VAPOUR_SET(s_)) {
            M = DEFAULT_LIQUID_MOL_WEIGHT;
            for (int64_t p = 1; p <= points; ++p) level(p) = M;
        }
        // A vapour-only set without a vapour point has nothing to take M from: it stays not given.
        const int64_t last = index.SET_VAPOUR_POINT_COUNT(n_);
        if (phase == 1 && last >= 1 && d.SET_PRESSURE(n_) > 0.0) {
            // The ideal-gas law with temperature and density of the hottest vapour point: 400 K
            // and 1.5 kg/m3 at 100000 Pa give about 49.9 kg/kmol.
            M = GAS_CONSTANT * d.SET_VAPOUR_TABLE(last, 1, n_) * d.SET_VAPOUR_TABLE(last, 2, n_) / d.SET_PRESSURE(n_);
            for (int64_t p = 1; p <= points; ++p) level(p) = M;
        }
        return;
    }
    // Weights given for single points are kept; the gaps get the stream's value.
    for (int64_t p = 1; p <= points; ++p)
        if (!above_one(level(p))) level(p) = M;
}

// Warns when the stream's pressure lies more than 20 % outside the pressures of its first and last
// set. Sets at 1e5 and 3e5 accept 0.8e5 to 3.6e5.
void SetPreparation::pressure_check(const StreamValues& pressures) {
    auto& index = c_.STREAM_SET_INDEX;
    const int64_t f = index.STREAM_FIRST_SET(s_), l = index.STREAM_LAST_SET(s_);
    const double P = pressures(s_);
    // Waits for the last set so that one comparison covers the stream; a pressure below 0.1, or
    // NaN, counts as not given.
    if (n_ != l || !(P >= 0.1)) return;
    const double a = c_.DATA_SET_CURVES.SET_PRESSURE(f), b = c_.DATA_SET_CURVES.SET_PRESSURE(l);
    const double lo = std::min(a, b), hi = std::max(a, b);
    const int64_t dependence = index.SET_PRESSURE_DEPENDENCE(n_);
    if (P > 1.2 * hi) warning(c_, ctx_, 54, s_, {dependence}, {hi, P}, status_);
    else if (P < 0.8 * lo) warning(c_, ctx_, 54, s_, {dependence}, {lo, P}, status_);
}

}  // namespace

void PREPARE_DATA_SET(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t s, int64_t n, const StreamFlags& basis,
                      const StreamFractions& fractions, const ComponentValues& mol_weights,
                      const StreamValues& pressures, const ComponentCodes& phase_codes, PACKAGE_STATUS& status) {
    auto& index = c.STREAM_SET_INDEX;
    const int64_t f = index.STREAM_FIRST_SET(s), l = index.STREAM_LAST_SET(s);
    // Phase ranges that were not given cover all sets of the stream. This comes first because
    // molecular_weights() reads them.
    if (index.STREAM_FIRST_LIQUID_SET(s) == 0) index.STREAM_FIRST_LIQUID_SET(s) = f;
    if (index.STREAM_FIRST_VAPOUR_SET(s) == 0) index.STREAM_FIRST_VAPOUR_SET(s) = f;
    if (index.STREAM_LAST_LIQUID_SET(s) == 0) index.STREAM_LAST_LIQUID_SET(s) = l;
    if (index.STREAM_LAST_VAPOUR_SET(s) == 0) index.STREAM_LAST_VAPOUR_SET(s) = l;
    // A stream without sets cannot be prepared, and the indexing below needs a set number of at
    // least 1.
    if (f == 0 || n < 1) {
        error(c, context, 10, s, 0.0, "STRE ", {}, {}, status);
        return;
    }

    const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    SetPreparation set(c, context, s, n, status);
    // Sources above 2 have their sets generated from component data, so phases and composition
    // matter for them.
    const bool generated = def.SET_DATA_SOURCE(n) > 2;
    if (generated) set.component_phases(phase_codes);

    // One liquid point without a surface tension withdraws the flag for the whole stream.
    for (int64_t p = 1; p <= index.SET_LIQUID_POINT_COUNT(n) && p <= PACKAGE_TABLE_POINTS; ++p)
        if (!is_given(c.DATA_SET_CURVES.SET_LIQUID_TABLE(p, 6, n))) index.STREAM_SURFACE_TENSION_GIVEN(s) = 0;

    set.grouping();

    // The composition belongs to the stream, not the set, so it is worked out with the first set,
    // or here if the first set was not a generated one.
    if (generated && (n == f || def.SET_DATA_SOURCE(f) < 3))
        if (set.compositions(basis, fractions, mol_weights)) return;

    // A generated set with code 1 goes on without this step; molecular_weights() then falls back
    // on the curve count.
    if (def.SET_DATA_SOURCE(n) < 3 || def.SET_THX_CODE(n) != 1)
        if (!set.tables_and_curve()) return;

    auto& pairs = c.DATA_SET_CURVES.SET_PAIR_TABLE;
    for (int64_t r = 1; r <= 2; ++r)
        for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) pairs(p, r, n) = 0.0;

    set.molecular_weights();
    set.pressure_check(pressures);
}

// Sorts m points by row k and lets the other rows up to R follow. L is the distance between rows,
// so with L = 20 row 2 starts at element 21. work must hold m values, and index gives the new
// place of each old point.
void REORDER_TABLE_COLUMNS(ArrayRef<double> table, int64_t L, int64_t rows, int64_t k, int64_t m, int64_t R,
                           ArrayRef<double> work, ArrayRef<int64_t> index) {
    if (m < 1 || k < 1 || k > rows) return;
    int64_t moved = 0;
    SORT_WITH_INDEX(table.from((k - 1) * L + 1), 1, 1, m, index, moved);
    // Points already in order need no copying.
    if (moved == 0) return;
    for (int64_t r = 1; r <= std::min(R, rows); ++r) {
        // The key row was sorted in place by the call above; moving it again would scramble it.
        if (r == k) continue;
        const int64_t base = (r - 1) * L;
        for (int64_t p = 1; p <= m; ++p) work(p) = table(base + p);
        for (int64_t p = 1; p <= m; ++p) table(base + index(p)) = work(p);
    }
}

// Lets the level data follow the curve's sort, then checks that the two-phase points have the
// phase values their flags promise. index holds the new place of each old point.
void REORDER_LEVEL_POINT_DATA(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t report, int64_t n, int64_t s,
                              ArrayRef<const int64_t> index, ArrayRef<const double> quality,
                              ArrayRef<const double> second, PACKAGE_STATUS& status) {
    auto& lv = c.LEVEL_PROPERTY_TABLES;
    const int64_t q = std::min<int64_t>(lv.LEVEL_POINT_COUNT(n), PACKAGE_CURVE_POINTS);
    bool moved = false;
    for (int64_t p = 1; p <= q; ++p)
        if (index(p) != p) moved = true;

    if (lv.LEVEL_HAS_PHASE_ENTHALPIES(n) != 0 || lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(n) != 0) {
        int64_t first = 0, last = 0, liquid_limit = 0;
        for (int64_t p = 1; p <= q; ++p) {
            // Only truly two-phase points need values for both phases, so the single-phase ends
            // are passed over.
            if (!(quality(p) > 1.0e-6 && quality(p) < 0.999999)) continue;
            if (first == 0) first = p;
            last = p;
            // The last point where some first liquid remains. Quality 0.6 with a second-liquid
            // fraction of 0.4 leaves none, so a missing liquid value beyond this limit is not
            // counted.
            if (quality(p) + second(p) < 0.999999) liquid_limit = p;
        }
        if (moved) {
            // Moved before the counting below, which goes by the new order.
            for (auto* row : {&lv.LEVEL_TEMPERATURE, &lv.LEVEL_LIQUID_ENTHALPY, &lv.LEVEL_VAPOUR_ENTHALPY,
                              &lv.LEVEL_VAPOUR_FRACTION, &lv.LEVEL_LIQUID_MOL_WEIGHT, &lv.LEVEL_VAPOUR_MOL_WEIGHT})
                move_points(q, index, [&](int64_t p) -> double& { return (*row)(p, n); });
        }
        int64_t liquid_h = 0, vapour_h = 0, liquid_m = 0, vapour_m = 0;
        // The test on first skips the loop when the curve has no two-phase point.
        for (int64_t p = std::max<int64_t>(first, 1); first > 0 && p <= last; ++p) {
            if (lv.LEVEL_HAS_PHASE_ENTHALPIES(n) == 1) {
                if (p <= liquid_limit && !is_given(lv.LEVEL_LIQUID_ENTHALPY(p, n))) ++liquid_h;
                if (!is_given(lv.LEVEL_VAPOUR_ENTHALPY(p, n))) ++vapour_h;
            }
            if (lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(n) == 1) {
                if (p <= liquid_limit && !is_given(lv.LEVEL_LIQUID_MOL_WEIGHT(p, n))) ++liquid_m;
                if (!is_given(lv.LEVEL_VAPOUR_MOL_WEIGHT(p, n))) ++vapour_m;
            }
        }
        // Combines both findings in one number: 1 for liquid, 2 for vapour, 3 for both.
        const int64_t code = (liquid_m > 0 ? 1 : 0) + (vapour_m > 0 ? 2 : 0);
        if (report == 1) {
            if (liquid_h + vapour_h > 0) {
                // One gap withdraws the phase enthalpies of the whole set, whereas missing
                // molecular weights just bring a warning.
                lv.LEVEL_HAS_PHASE_ENTHALPIES(n) = 0;
                warning(c, context, 16, s, {liquid_h, vapour_h}, {}, status);
            }
            if (liquid_m + vapour_m > 0) warning(c, context, 17, s, {liquid_m, vapour_m, code}, {}, status);
        }
    }

    if (lv.LEVEL_HAS_COMPONENTS(n) != 0 && moved) {
        // Each slot is a separate row over the points, so the same places are applied slot by
        // slot.
        for (int64_t slot = 1; slot <= PACKAGE_COMPONENTS; ++slot) {
            move_points(q, index, [&](int64_t p) -> double& { return lv.LEVEL_LIQUID_COMPOSITION(slot, p, n); });
            move_points(q, index, [&](int64_t p) -> double& { return lv.LEVEL_VAPOUR_COMPOSITION(slot, p, n); });
        }
    }
}

}  // namespace wymo
