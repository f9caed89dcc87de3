/*
 * Checks the temperature, enthalpy and quality points of one data set and works out where each
 * phase begins and ends along them. CHECK_THX_CURVE scans the record rows, fills in what a
 * one-phase set leaves out, sorts and thins the points, finds the phase ranges and then lines up
 * the liquid and vapour tables with the curve. Sorting leaves the record rows where they are: the
 * result is an index, place to row, kept in THX_POINT_ORDER. ADJUST_THX_BOUNDARY_POINTS and
 * SPREAD_CURVE_TEMPERATURES work on the curve arrays of COMPONENT_CURVE_STORE instead, and need
 * the point count and the bubble and dew positions to be set before they run.
 */
#include "core/properties/checks/thx_checks.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"

namespace wymo {

namespace {

constexpr double PHASE_TOLERANCE = 1.0e-6;  // a quality below it is liquid, above 1 - it vapour
constexpr double DROPPED_KEY = 1.0e20;      // sorts a dropped point behind every kept one
constexpr int64_t POINTS = SET_TABLE_POINTS;

// Entries 801 and 808 end the check of the set; 810 and 829 only report a change, and the work
// goes on.
constexpr int64_t ENTRY_NO_THX_POINTS = 801;
constexpr int64_t ENTRY_TOO_FEW_POINTS = 808;
constexpr int64_t ENTRY_POINTS_DROPPED = 810;
constexpr int64_t ENTRY_POINT_MOVED = 829;
constexpr int64_t KIND_TEMPERATURE = 1;
constexpr int64_t KIND_PRESSURE = 8;

constexpr int64_t LIQUID = 1, VAPOUR = 2, SECOND_LIQUID = 3;

using PointValues = FArray<double, POINTS>;
using PointOrder = FArray<int64_t, POINTS>;

double& R(Core& c, int64_t line, int64_t j, int64_t s) { return c.STREAM_PROPERTY_RECORDS(j, line - 300, s); }

bool two_phase_quality(double x) { return x >= PHASE_TOLERANCE && x <= 1.0 - PHASE_TOLERANCE; }

// Entry 801 points at field 2 and carries no value; the other codes carry the set pressure, which
// tells apart several sets of one stream.
void add_entry(Core& c, int64_t severity, int64_t code, int64_t stream, int64_t s, PACKAGE_STATUS& status) {
    const bool with_pressure = code != ENTRY_NO_THX_POINTS;
    ADD_CHECK_MESSAGE(c, {.severity = severity, .code = code, .record = stream, .field = with_pressure ? 0 : 2,
                          .values = {with_pressure ? c.COMPONENT_CURVE_STORE.INPUT_SET_PRESSURE(s) : 0.0},
                          .kinds = {with_pressure ? KIND_PRESSURE : 0}}, status);
}

// Sorts the keys of positions 1..n (stable) and carries the order along: on return
// order(new place) holds what order(old place) held.
void sort_with_order(PointValues& keys, int64_t n, PointOrder& order) {
    // place(k) is the new position of the key that stood at k, so the order is written through
    // place, not read through it. The copy is needed because order is overwritten while it is
    // being read.
    PointOrder place{};
    int64_t moved = 0;
    SORT_WITH_INDEX(keys.flat(), 1, 1, n, place.flat(), moved);
    const PointOrder before = order;
    for (int64_t k = 1; k <= n; ++k) order(place(k)) = before(k);
}

// The table of the T-h-x scan of one data set.
struct Scan {
    // These are the highest rows that hold a value, not numbers of values: temperatures in rows 1,
    // 2 and 5 give nT = 5. Gaps are dealt with later, when the points are ordered.
    int64_t nT = 0, nH = 0, nL = 0, nLd = 0, nV = 0, nVd = 0;
    bool quality = false, second_liquid = false;
    // The limits start at the wrong ends so that the first given quality replaces both; they mean
    // something only when quality is true.
    double qmin = 1.0, qmax = 0.0, wmax = 0.0;
};

// An enthalpy counts only in a row that also has a temperature, so nH never exceeds nT here.
// key_line is the record line that holds the enthalpy or heat load.
Scan scan_points(Core& c, int64_t s, int64_t key_line) {
    Scan a;
    for (int64_t j = 1; j <= POINTS; ++j) {
        if (IS_GIVEN(R(c, 321, j, s))) {
            a.nT = j;
            if (IS_GIVEN(R(c, key_line, j, s))) a.nH = j;
        }
        if (IS_GIVEN(R(c, 311, j, s))) a.nL = j;
        if (IS_GIVEN(R(c, 312, j, s))) a.nLd = j;
        if (IS_GIVEN(R(c, 331, j, s))) a.nV = j;
        if (IS_GIVEN(R(c, 332, j, s))) a.nVd = j;
        const double x = R(c, 323, j, s);
        if (IS_GIVEN(x)) {
            a.quality = true;
            a.qmin = std::min(a.qmin, x);
            a.qmax = std::max(a.qmax, x);
        }
        const double w = R(c, 330, j, s);
        if (IS_GIVEN(w)) {
            a.second_liquid = true;
            a.wmax = std::max(a.wmax, w);
        }
    }
    // A second liquid whose largest share stays below 1e-4 is treated as absent, so the set is
    // handled as having one liquid.
    if (a.second_liquid && a.wmax < 1.0e-4) a.second_liquid = false;
    return a;
}

// What a liquid-only or vapour-only set leaves out, or the tables of a set that gives only its
// T-h-x points, taken from the stream's previous data set.
void fill_in(Core& c, int64_t s, int64_t set_count, Scan& a) {
    // Only curve points are given: the property tables are copied row by row from set s - 1. With
    // a single set there is nothing to copy from, and the scan is left as it is.
    if (a.nLd == 0 && a.nVd == 0 && a.nH > 0) {
        if (set_count > 1 && s > 1) {
            for (int64_t j = 1; j <= a.nH; ++j) {
                for (int64_t line = 311; line <= 316; ++line) R(c, line, j, s) = R(c, line, j, s - 1);
                for (int64_t line = 331; line <= 335; ++line) R(c, line, j, s) = R(c, line, j, s - 1);
            }
            a.nLd = a.nVd = a.nH;
        }
    } else if (a.nVd == 0) {
        // Without vapour data the set counts as all liquid, whatever qualities were given, because
        // both limits are forced to 0. If neither table nor curve has data, nT stays 0 and the
        // caller reports entry 801.
        a.quality = true;
        a.qmin = a.qmax = 0.0;
        if (a.nT == 0) {
            a.nT = a.nLd;
            for (int64_t j = 1; j <= a.nLd; ++j) R(c, 321, j, s) = R(c, 311, j, s);
            for (int64_t j = 1; j <= a.nT; ++j) R(c, 323, j, s) = 0.0;
        }
    } else if (!a.second_liquid && a.nLd == 0) {
        a.quality = true;
        a.qmin = a.qmax = 1.0;
        // With no curve temperatures, the vapour table's own temperatures become the curve, each
        // with quality 1. No enthalpies are added, so nH stays 0 and the caller sorts this set by
        // temperature.
        if (a.nT == 0) {
            a.nT = a.nVd;
            for (int64_t j = 1; j <= a.nVd; ++j) R(c, 321, j, s) = R(c, 331, j, s);
            for (int64_t j = 1; j <= a.nT; ++j) R(c, 323, j, s) = 1.0;
        }
    }
}

// Orders the points by their enthalpy key, drops the missing and the redundant ones. Returns the
// number skipped.
int64_t order_by_enthalpy(Core& c, int64_t s, int64_t N, int64_t key_line, bool reversed, int64_t phase,
                          PointOrder& order) {
    PointValues K{}, TS{}, XS{}, ML{}, MV{};
    int64_t skipped = 0;
    for (int64_t j = 1; j <= N; ++j) {
        K(j) = reversed ? -R(c, key_line, j, s) : R(c, key_line, j, s);
        // A point needs both temperature and key to be placed. The large key sends it behind the
        // others, so the caller can cut it off by lowering N.
        if (!IS_GIVEN(R(c, 321, j, s)) || !IS_GIVEN(K(j))) {
            K(j) = DROPPED_KEY;
            ++skipped;
        }
    }
    PointOrder place{};
    int64_t moved = 0;
    SORT_WITH_INDEX(K.flat(), 1, 1, N, place.flat(), moved);
    for (int64_t j = 1; j <= N; ++j) {
        const int64_t i = place(j);
        // From here i is a place in sorted order and j a record row. K is already sorted, while
        // the other values are fetched through the index so that all of them run in the same
        // order.
        order(i) = j;
        TS(i) = R(c, 321, j, s);
        XS(i) = R(c, 323, j, s);
        ML(i) = R(c, 327, j, s);
        MV(i) = R(c, 328, j, s);
    }

    // A mixture boils over a temperature range (glide): its two-phase points all carry
    // information. Known from the phase molecular weights when given, else from the slope.
    bool glide = false;
    for (int64_t i = 2; i <= N - 1 && !glide; ++i) {
        if (!two_phase_quality(XS(i))) continue;
        if (IS_GIVEN(ML(i)) && IS_GIVEN(MV(i))) {
            glide = std::abs(ML(i) - MV(i)) > 0.0009;
        } else {
            // The 1e-6 keeps two equal keys from dividing by zero; the upper limit on the slope
            // then rejects the huge value such a pair would give.
            const double slope = (TS(i) - TS(i - 1)) / (K(i) - K(i - 1) + 1.0e-6);
            glide = slope > 0.0 && slope < 1.0e6 && std::abs(TS(i) - TS(i - 1)) > 0.0009;
        }
    }

    int64_t dropped = 0;
    // The first and the last usable point are never candidates for dropping. With N = 10 and 2
    // points skipped, places 1 to 8 are usable and the loop ends at 7.
    const int64_t last = N - skipped - 1;
    double Tref = TS(1);
    for (int64_t i = 2; i <= last; ++i) {
        bool drop = false;
        // Example for a pure fluid: 300 K (x = 0), 373.15 K (0), 373.15 K (0.5), 373.15 K (1) and
        // 400 K (1). Place 3 is dropped as two-phase; places 2 and 4 stay as bubble and dew point,
        // since the vapour test compares with the following point. Four points remain.
        if (!glide && phase == 2) {
            // A pure fluid: its interior two-phase points add nothing to the bubble and dew point.
            drop = two_phase_quality(XS(i)) ||
                   (XS(i) < PHASE_TOLERANCE && std::abs(TS(i) - Tref) < 0.0009) ||
                   (XS(i) > 1.0 - PHASE_TOLERANCE && std::abs(TS(i) - TS(i + 1)) < 0.0009);
        } else {
            // Temperature is compared with the last kept point and with the next one, so of two
            // equal neighbours the later usually survives. A point where the quality reaches or
            // leaves a phase limit stays even if its temperature repeats, otherwise the bubble or
            // dew point would be lost.
            const bool keep = (std::abs(TS(i) - Tref) >= 9.0e-5 && std::abs(TS(i + 1) - TS(i)) >= 9.0e-5) ||
                              QUALITY_AT_PHASE_LIMIT(i, XS.flat(), PHASE_TOLERANCE);
            if (keep) Tref = TS(i);
            drop = !keep;
        }
        if (drop) {
            K(i) = DROPPED_KEY;
            ++skipped;
            ++dropped;
        }
    }
    // The second sort moves the newly dropped points behind the kept ones and carries the row
    // index along. TS and XS are not re-sorted and no longer match K after this.
    if (dropped > 0) sort_with_order(K, N, order);
    return skipped;
}

// Orders the points by temperature; a missing temperature, or one within 0.001 of its
// predecessor, drops the point. Returns the number skipped.
int64_t order_by_temperature(Core& c, int64_t s, int64_t N, PointOrder& order) {
    PointValues TS{};
    int64_t skipped = 0;
    double Tprev = -1.0;
    for (int64_t j = 1; j <= N; ++j) {
        double t = R(c, 321, j, s);
        if (!IS_GIVEN(t) || std::abs(t - Tprev) < 0.001) {
            t = DROPPED_KEY;
            ++skipped;
        }
        TS(j) = t;
        // After a drop Tprev holds the large key, so the third of three equal temperatures passes
        // here. The pass after the sort catches it: 300, 300, 300 gives one skip here and one
        // there, leaving one point.
        Tprev = t;
    }
    PointOrder place{};
    int64_t moved = 0;
    SORT_WITH_INDEX(TS.flat(), 1, 1, N, place.flat(), moved);
    for (int64_t j = 1; j <= N; ++j) order(place(j)) = j;

    Tprev = -1.0;
    for (int64_t i = 1; i <= N; ++i) {
        // Points already dropped take this branch too, so they are not counted twice.
        if ((IS_GIVEN(TS(i)) && std::abs(TS(i) - Tprev) >= 0.001) || std::abs(TS(i)) >= DROPPED_KEY) {
            Tprev = TS(i);
        } else {
            TS(i) = DROPPED_KEY;
            ++skipped;
        }
    }
    sort_with_order(TS, N, order);
    return skipped;
}

// The positions where each phase is present, and the bubble and dew points between them.
void find_phase_ranges(Core& c, int64_t s, int64_t N, int64_t phase, bool second_liquid, const PointOrder& order) {
    // The caller must have zeroed the first and last positions, because 0 is read below as "phase
    // not seen yet". All positions are places in sorted order, not record rows.
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const auto first = [&](int64_t ph) -> int64_t& { return g.THX_PHASE_FIRST_POINT(ph, s); };
    const auto last = [&](int64_t ph) -> int64_t& { return g.THX_PHASE_LAST_POINT(ph, s); };
    if (phase == 0 && !second_liquid) {
        first(LIQUID) = 1;
        last(LIQUID) = N;
        return;
    }
    if (phase == 1) {
        first(VAPOUR) = 1;
        last(VAPOUR) = N;
        return;
    }
    const auto T = [&](int64_t i) { return R(c, 321, order(i), s); };
    double tprev = -1.0;
    for (int64_t i = 1; i <= N; ++i) {
        const int64_t j = order(i);
        const double t = R(c, 321, j, s), x = R(c, 323, j, s);
        const double w = second_liquid ? R(c, 330, j, s) : 0.0;
        // What is left after vapour and second liquid is the first liquid. Its range is not
        // extended by a point at the same temperature as the one before, so a repeated boundary
        // temperature does not stretch it.
        if (1.0 - w - x > PHASE_TOLERANCE) {
            if (first(LIQUID) == 0) first(LIQUID) = last(LIQUID) = i;
            else if (std::abs(t - tprev) > 9.0e-5) last(LIQUID) = i;
        }
        if (x > PHASE_TOLERANCE) {
            if (first(VAPOUR) == 0) first(VAPOUR) = i;
            last(VAPOUR) = i;
        }
        if (w > PHASE_TOLERANCE) {
            if (first(SECOND_LIQUID) == 0) first(SECOND_LIQUID) = i;
            last(SECOND_LIQUID) = i;
        }
        tprev = t;
    }

    // The bubble point is the last place before both vapour and liquid are present. For 350 K (x =
    // 0), 360 K (0.5) and 370 K (1), vapour is first seen at place 2, so the bubble point is place
    // 1.
    const int64_t b = std::max(first(VAPOUR), first(LIQUID));
    if (b > 1) {
        g.THX_BUBBLE_POINT(s) = b - 1;
        g.THX_BOUNDARY_FOUND(1, s) = 1;
        double& x = R(c, 323, order(b - 1), s);
        if (!IS_GIVEN(x)) x = 0.0;
        // When the temperature changes across the boundary, the vapour range is widened to include
        // the bubble point, giving both phases a value there. At a constant boiling temperature
        // the next place already has that temperature, and the range stays.
        if (std::abs(T(b) - T(b - 1)) > 9.0e-5) first(VAPOUR) -= 1;
    }
    int64_t d = std::max(last(LIQUID), last(SECOND_LIQUID));
    if (last(VAPOUR) > 0 && last(VAPOUR) < d) d = last(VAPOUR);
    // In the 350, 360, 370 K example liquid is last seen at place 2, so the dew point is place 3
    // and the liquid range is extended to it. If the last liquid point is also the last point, no
    // dew point is set.
    if (d < N) {
        g.THX_DEW_POINT(s) = d + 1;
        g.THX_BOUNDARY_FOUND(2, s) = 1;
        double& x = R(c, 323, order(d + 1), s);
        if (!IS_GIVEN(x)) x = 1.0;
        // A set with no liquid position at all has no temperature before its dew point.
        if (d >= 1 && std::abs(T(d) - T(d + 1)) > 9.0e-5)
            for (int64_t ph : {LIQUID, SECOND_LIQUID, VAPOUR})
                if (last(ph) == d) last(ph) += 1;
    }
}

}  // namespace

// Runs the whole check for data set s. Both error returns come before the THX results are written,
// so those keep their earlier values, though the record rows may already have been filled in.
// Dropped points only raise a warning.
void CHECK_THX_CURVE(Core& c, int64_t stream, int64_t set_count, int64_t s, PACKAGE_STATUS& status) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t heat_mode = g.INPUT_HEAT_LOAD_MODE(stream);
    const int64_t key_line = heat_mode == 1 ? 310 : 322;

    Scan a = scan_points(c, s, key_line);
    fill_in(c, s, set_count, a);

    int64_t N = std::max(a.nH, a.nT);
    if (N == 0 || !a.quality) {
        add_entry(c, CHECK_ERROR, ENTRY_NO_THX_POINTS, stream, s, status);
        return;
    }
    // Phase 0 is all liquid, 1 all vapour and 2 anything between: qualities 0, 0.4 and 1 give 2,
    // while 1 and 1 give 1.
    const int64_t phase = a.qmax < PHASE_TOLERANCE ? 0 : (a.qmin > 1.0 - PHASE_TOLERANCE ? 1 : 2);

    // Heat loads may fall while the temperature rises (heat given up by the stream): the keys
    // are then negated, so that the points still run from cold to hot.
    bool reversed = false;
    if (heat_mode > 0 && a.nH > 0) {
        const double dT = R(c, 321, N, s) - R(c, 321, 1, s);
        const double dK = R(c, key_line, N, s) - R(c, key_line, 1, s);
        // Example: from 300 to 350 K the load falls from 500 to 200. The keys become -500 and
        // -200, which rise with temperature.
        reversed = (dT > 0.0 && dK < 0.0) || (dT < 0.0 && dK > 0.0);
    }

    PointOrder order{};
    int64_t skipped = 0;
    // Two-phase points may share a temperature, so only the enthalpy can order them. A one-phase
    // set is sorted by enthalpy if its last temperature row has one too, otherwise by temperature.
    // A two-phase set without enthalpies loses all its points here and ends with entry 808.
    if (phase == 2 || a.nH == a.nT) {
        skipped = order_by_enthalpy(c, s, N, key_line, reversed, phase, order);
        if (skipped > 0) {
            add_entry(c, CHECK_WARNING, ENTRY_POINTS_DROPPED, stream, s, status);
            N -= skipped;
        }
        if (phase == 2 && N < 2) {
            add_entry(c, CHECK_ERROR, ENTRY_TOO_FEW_POINTS, stream, s, status);
            return;
        }
    } else {
        skipped = order_by_temperature(c, s, N, order);
        if (skipped > 0) {
            add_entry(c, CHECK_WARNING, ENTRY_POINTS_DROPPED, stream, s, status);
            N -= skipped;
        }
    }

    g.THX_PHASE_CODE(s) = phase;
    g.THX_POINT_COUNT(s) = N;
    g.THX_ENTHALPY_POINT_COUNT(s) = a.nH == 0 ? 0 : N;
    for (int64_t ph = LIQUID; ph <= SECOND_LIQUID; ++ph) g.THX_PHASE_FIRST_POINT(ph, s) = g.THX_PHASE_LAST_POINT(ph, s) = 0;
    find_phase_ranges(c, s, N, phase, a.second_liquid, order);

    // Places up to N hold the kept rows; the dropped rows follow, and the rest is 0. Readers must
    // therefore stop at THX_POINT_COUNT.
    for (int64_t i = 1; i <= POINTS; ++i) g.THX_POINT_ORDER(i, s) = order(i);
    // The flag follows the positions actually found, not the scan: a second liquid seen in the
    // scan may have had its points dropped.
    g.THX_SECOND_LIQUID(s) = g.THX_PHASE_LAST_POINT(SECOND_LIQUID, s) > 0 ? 1 : 0;
    for (int64_t ph = LIQUID; ph <= SECOND_LIQUID; ++ph) {
        if (ph == SECOND_LIQUID && g.THX_SECOND_LIQUID(s) == 0) continue;
        // An absent phase has first and last at 0; raising the start to 1 makes the loop empty
        // instead of writing at index 0.
        for (int64_t i = std::max<int64_t>(g.THX_PHASE_FIRST_POINT(ph, s), 1); i <= g.THX_PHASE_LAST_POINT(ph, s); ++i)
            g.THX_PHASE_POINTS(i, ph, s) = i;
    }

    if (phase == 2) {
        int64_t result = 0;
        if (a.nL > 0) ALIGN_TABLE_TO_THX_POINTS(c, s, 1, a.nL, N, result);
        if (a.nV > 0) ALIGN_TABLE_TO_THX_POINTS(c, s, 2, a.nV, N, result);
    }
}

// True for the last liquid point before vapour appears and for the first fully vapour point. In 0,
// 0, 0.5, 1, 1 these are places 2 and 4. The index tests keep the neighbour inside the array.
bool QUALITY_AT_PHASE_LIMIT(int64_t i, ArrayRef<const double> X, double tol) {
    if (X(i) > 1.0 - tol && i >= 2) return X(i - 1) < 1.0 - tol;
    return X(i) < tol && i < POINTS && X(i + 1) > tol;
}

// Moves the rows of one table so that each stands in the row of the curve point with the same
// temperature. On return result is 1 if every table point found its place, or 0 if one had no
// match or had to give up its move.
void ALIGN_TABLE_TO_THX_POINTS(Core& c, int64_t s, int64_t table, int64_t n, int64_t N, int64_t& result) {
    const int64_t c0 = table == 1 ? 311 : 331;
    result = 1;
    bool aligned = true;
    // The test is negated so that a difference that is not a number also counts as misaligned.
    for (int64_t j = 1; j <= n; ++j)
        if (!(std::abs(R(c, c0, j, s) - R(c, 321, j, s)) <= 0.001)) aligned = false;
    if (aligned) return;

    // The T-h-x point of each table point, searched as the table runs: from the point after the
    // last one moved. Two candidates at one temperature (a boundary point given twice) are told
    // apart by the quality: the liquid table takes the one with less vapour.
    const auto is_table_point = [&](int64_t p) {
        return p >= 1 && p <= n && (IS_GIVEN(R(c, c0 + 1, p, s)) || IS_GIVEN(R(c, c0 + 2, p, s)));
    };
    PointOrder target{};
    int64_t start = 1;
    for (int64_t p = 1; p <= n; ++p) {
        if (!is_table_point(p)) continue;
        int64_t j = 0;
        for (int64_t k = start; k <= N; ++k)
            if (std::abs(R(c, c0, p, s) - R(c, 321, k, s)) < 0.001) {
                j = k;
                break;
            }
        if (j == 0) {
            result = 0;
            continue;
        }
        // With 373.15 K at row 2 (x = 0) and row 3 (x = 1), the liquid table keeps row 2 and the
        // vapour table goes on to row 3.
        if (j < N && std::abs(R(c, c0, p, s) - R(c, 321, j + 1, s)) < 0.001) {
            const double x0 = R(c, 323, j, s), x1 = R(c, 323, j + 1, s);
            if (table == 1 ? x1 < x0 : x1 > x0) j += 1;
        }
        target(p) = j;
        if (j != p) start = j + 1;
    }

    // A point moves only onto a place that no staying table point holds and that no earlier
    // point has claimed; a move given up leaves its point staying, which may block another, so
    // this settles in at most n passes.
    const auto moves = [&](int64_t p) { return target(p) != 0 && target(p) != p; };
    // Example: row 1 wants 2, row 2 wants 3, and row 3 has no match and stays. The first pass
    // stops row 2, the second then finds place 2 held and stops row 1, and the third changes
    // nothing. Claims are rebuilt in each pass because a stopped row now holds its own place.
    for (int64_t pass = 0; pass <= n; ++pass) {
        FArray<int64_t, POINTS> claimed{};
        for (int64_t q = 1; q <= n; ++q)
            if (is_table_point(q) && !moves(q)) claimed(q) = 1;
        bool changed = false;
        for (int64_t p = 1; p <= n; ++p) {
            if (!moves(p)) continue;
            if (claimed(target(p)) != 0) {
                target(p) = 0;
                result = 0;
                changed = true;
            } else {
                claimed(target(p)) = 1;
            }
        }
        if (!changed) break;
    }

    // Moves read from a copy, so a place that is both left and filled ends with what arrives.
    FArray<double, POINTS, 6> saved{};
    for (int64_t k = 0; k < 6; ++k)
        for (int64_t j = 1; j <= POINTS; ++j) saved(j, k + 1) = R(c, c0 + k, j, s);
    // All moving rows are cleared before any is written. In a chain 1 to 2 and 2 to 3, clearing
    // afterwards would wipe the values that had just arrived in row 2.
    for (int64_t p = 1; p <= n; ++p)
        if (moves(p))
            for (int64_t k = 0; k < 6; ++k) R(c, c0 + k, p, s) = MISSING_VALUE;
    for (int64_t p = 1; p <= n; ++p)
        if (moves(p))
            for (int64_t k = 0; k < 6; ++k) R(c, c0 + k, target(p), s) = saved(p, k + 1);
    for (int64_t j = 1; j <= POINTS; ++j) R(c, c0, j, s) = R(c, 321, j, s);
}

// Shifts a whole table down by one common offset, the smallest at which all n temperatures agree
// with the curve within 0.01. Nothing moves unless every row fits. With n > N it returns at once
// and leaves result as the caller set it.
void SHIFT_TABLE_TO_THX_POINTS(Core& c, int64_t s, int64_t table, int64_t n, int64_t N, int64_t& result) {
    const int64_t c0 = table == 1 ? 311 : 331;
    if (n > N) return;
    int64_t offset = 0;
    for (int64_t k = 0; k <= N - n; ++k) {
        result = 1;
        for (int64_t p = 1; p <= n; ++p)
            if (!(std::abs(R(c, c0, p, s) - R(c, 321, k + p, s)) <= 0.01)) {
                result = 0;
                break;
            }
        if (result == 1) {
            offset = k;
            break;
        }
    }
    if (result != 1 || offset == 0) return;
    for (int64_t line = c0; line <= c0 + 5; ++line) {
        // Rows are copied from the bottom up because source and target overlap. With n = 3 and an
        // offset of 2, row 3 goes to 5, 2 to 4 and 1 to 3; starting at row 1 would overwrite row 3
        // before it had moved.
        for (int64_t p = n; p >= 1; --p) R(c, line, p + offset, s) = R(c, line, p, s);
        for (int64_t p = 1; p <= offset; ++p) R(c, line, p, s) = MISSING_VALUE;
    }
}

// Moves a curve point lying just inside the two-phase range, with quality below 0.001 or above
// 0.999, onto the exact phase limit and makes it the new bubble or dew point. Temperature and
// enthalpy move together along the neighbouring segment.
void ADJUST_THX_BOUNDARY_POINTS(Core& c, int64_t stream, int64_t s, PACKAGE_STATUS& status) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t N = g.THX_POINT_COUNT(s);
    const auto T = [&](int64_t i) -> double& { return g.THX_CURVE_TEMPERATURE(i, s); };
    const auto H = [&](int64_t i) -> double& { return g.THX_CURVE_ENTHALPY(i, s); };
    const auto X = [&](int64_t i) -> double& { return g.THX_CURVE_QUALITY(i, s); };
    const auto note = [&](double old_T, double moved, double new_T) {
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = ENTRY_POINT_MOVED, .record = stream,
                              .values = {g.INPUT_SET_PRESSURE(s), old_T, moved, new_T},
                              .kinds = {KIND_PRESSURE, KIND_TEMPERATURE, 0, KIND_TEMPERATURE}}, status);
    };

    // The quality's slopes either side of point i, in 1/K, when both steps are wider than 0.1 K.
    struct Slopes {
        bool valid = false;
        double d1 = 0, d2 = 0, s1 = 0, s2 = 0;
    };
    const auto slopes = [&](int64_t i) {
        Slopes q;
        q.d1 = T(i) - T(i - 1);
        q.d2 = T(i + 1) - T(i);
        if (std::abs(q.d1) > 0.1 && std::abs(q.d2) > 0.1) {
            q.valid = true;
            q.s1 = (X(i) - X(i - 1)) / q.d1;
            q.s2 = (X(i + 1) - X(i)) / q.d2;
        }
        return q;
    };

    // The point is moved along the segment towards the side where the quality changes: that
    // slope must be positive, or the move would divide by nothing or run the wrong way.
    int64_t i = g.THX_BUBBLE_POINT(s) + 1;
    // Without a bubble point the stored position is 0, so i is 1 and the test fails; this also
    // keeps i - 1 and i + 1 inside the curve.
    if (i > 1 && i < N && X(i) < 0.001) {
        const Slopes q = slopes(i);
        // The quality must change at least ten times faster on the two-phase side than on the
        // liquid side, which marks a real bend at this point.
        if (q.valid && q.s2 > 0.0 && q.s1 < 0.1 * q.s2) {
            const double x = X(i), old_T = T(i);
            const double gradient = (H(i + 1) - H(i)) / q.d2;
            g.THX_BUBBLE_POINT(s) += 1;
            g.THX_PHASE_FIRST_POINT(VAPOUR, s) += 1;
            X(i) = 0.0;
            // With x = 0.0005 and a slope of 0.02 per K the point moves back by 0.025 K, and the
            // enthalpy by the same 0.025 K times its gradient. x and the gradient were taken
            // beforehand because X and T are overwritten here.
            T(i) -= x / q.s2;
            H(i) -= x * gradient / q.s2;
            note(old_T, x, T(i));
        }
    }
    if (g.THX_DEW_POINT(s) == 0) return;
    i = g.THX_DEW_POINT(s) - 1;
    if (i > 1 && i < N && X(i) > 0.999) {
        const Slopes q = slopes(i);
        if (q.valid && q.s1 > 0.0 && q.s2 < 0.1 * q.s1) {
            const double x = X(i), old_T = T(i);
            const double gradient = (H(i) - H(i - 1)) / q.d1;
            g.THX_DEW_POINT(s) -= 1;
            g.THX_PHASE_LAST_POINT(LIQUID, s) -= 1;
            X(i) = 1.0;
            // The mirror case extends the segment before the point up to quality 1: x = 0.9995 and
            // a slope of 0.02 per K add 0.025 K.
            T(i) += (1.0 - x) / q.s1;
            H(i) += (1.0 - x) * gradient / q.s1;
            note(old_T, 1.0 - x, T(i));
        }
    }
}

// Makes the curve temperatures rise from point to point, as repeated values would give steps of
// zero width. A table that has matched the curve from its first point is moved with it; one that
// has departed keeps its own values, raised only where needed to rise by at least 0.01.
void SPREAD_CURVE_TEMPERATURES(Core& c, int64_t, int64_t s) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const auto T = [&](int64_t p) -> double& { return g.THX_CURVE_TEMPERATURE(p, s); };
    const auto TL = [&](int64_t p) -> double& { return g.THX_LIQUID_TABLE(p, 1, s); };
    const auto TV = [&](int64_t p) -> double& { return g.THX_VAPOUR_TABLE(p, 1, s); };
    const auto T2 = [&](int64_t p) -> double& { return g.THX_SECOND_LIQUID_TABLE(p, 1, s); };
    bool liquid_follows = std::abs(T(1) - TL(1)) <= 0.01;
    bool vapour_follows = std::abs(T(1) - TV(1)) <= 0.01;
    const int64_t n = std::min<int64_t>(g.THX_POINT_COUNT(s), POINTS);
    for (int64_t p = 2; p <= n; ++p) {
        // These tests must come before T(p) is raised, or a table that matched would seem to
        // differ by the 0.1 added below. Once a flag is false it stays false.
        if (std::abs(T(p) - TL(p)) > 0.01) liquid_follows = false;
        if (std::abs(T(p) - TV(p)) > 0.01) vapour_follows = false;
        if (T(p) - T(p - 1) < 0.01) {
            // A raised point can push the next one: 373.15, 373.15, 373.20 becomes 373.15, 373.25,
            // 373.35, because 373.20 now lies below its predecessor.
            T(p) = T(p - 1) + 0.1;
            if (g.THX_SECOND_LIQUID(s) == 1) T2(p) = T(p);
            if (liquid_follows) TL(p) = T(p);
            if (vapour_follows) TV(p) = T(p);
        }
        if (!liquid_follows) TL(p) = std::max(TL(p), TL(p - 1) + 0.01);
        if (!vapour_follows) TV(p) = std::max(TV(p), TV(p - 1) + 0.01);
    }
}

}  // namespace wymo
