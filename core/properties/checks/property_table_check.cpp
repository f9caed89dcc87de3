/*
 * Copies one line's values and the matching temperatures into local arrays in the curve's sorted
 * order, fills gaps there, and range-checks the positions that belong to the line's phase. Small
 * helpers turn the line number into phase, interpolation form and clamp kind. Point order, point
 * count and phase ranges come from the component curve store and must be set before the call.
 */
#include "core/properties/checks/property_table_check.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/curves/curve_point_scan.h"
#include "core/properties/records/property_range_check.h"
#include "data/stream_data_labels.h"

namespace wymo {

namespace {

constexpr int64_t POINTS = SET_TABLE_POINTS;
// The three phase numbers also serve as subscripts of the phase compositions and the phase point
// ranges, so they cannot be renumbered here alone.
constexpr int64_t NO_PHASE = 0, LIQUID = 1, VAPOUR = 2, SECOND_LIQUID = 3;

// The phase in which a record line is present (the T-h-x lines and the heat loads are at every
// point).
int64_t phase_of(int64_t line) {
    if (line == 310 || (line >= 321 && line <= 323)) return NO_PHASE;
    // 324 and 327 must be picked out here, or the later test up to 349 would class them as second
    // liquid.
    if (line <= 320 || line == 324 || line == 327) return LIQUID;
    if (line == 325 || line == 328 || (line >= 331 && line <= 339)) return VAPOUR;
    if (line <= 349) return SECOND_LIQUID;  // 326, 329, 330, 340-349
    if (line <= 450) return LIQUID;
    if (line <= 500) return VAPOUR;
    return SECOND_LIQUID;
}

int64_t form_of(int64_t line) {
    if (line == 332) return SCAN_LINEAR_IN_T_PLUS_100;
    if (line == 314 || line == 344) return SCAN_LOGARITHMIC;
    return SCAN_LINEAR;
}

int64_t clamp_kind_of(int64_t line) {
    if (line == 314 || line == 344 || line == 316 || line == 346) return 1;
    if (line >= 327 && line <= 329) return 2;
    return 0;
}

}  // namespace

void CHECK_PROPERTY_TABLE(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t line, int64_t stream, int64_t set_count,
                          int64_t kind, int64_t mode, ArrayRef<double> result, double permitted_min,
                          double expected_min, double expected_max, double permitted_max, PACKAGE_STATUS& status) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t s = g.INPUT_FIRST_SET(stream) + set_count - 1;
    if (s < 1 || s > PACKAGE_DATA_SETS || g.INPUT_SET_SLOT(s) == 0) return;
    if (line < 310 || (line >= 350 && line <= 400) || line > 550) return;

    const bool record_line = line <= 349;
    const auto source = [&](int64_t j) -> double& {
        if (record_line) return c.STREAM_PROPERTY_RECORDS(j, line - 300, s);
        const int64_t phase = phase_of(line);
        const int64_t component = line - (phase == LIQUID ? 400 : (phase == VAPOUR ? 450 : 500));
        return c.SET_PHASE_COMPOSITIONS(phase, component, j, s);
    };
    const int64_t n = std::min<int64_t>(g.THX_POINT_COUNT(s), POINTS);
    const auto order = [&](int64_t i) { return g.THX_POINT_ORDER(i, s); };

    FArray<double, POINTS> V, T;
    V.fill(MISSING_VALUE);
    T.fill(MISSING_VALUE);
    for (int64_t i = 1; i <= n; ++i) {
        V(i) = source(order(i));
        T(i) = c.STREAM_PROPERTY_RECORDS(order(i), 21, s);
    }

    // Ends of the curve that repeat a temperature serve the interpolation only, unless the
    // phase range takes them in.
    FArray<int64_t, POINTS> U{};
    // The check skips marks 0 and 2 and takes only 1. The phase range is marked after these ends,
    // so that its 1 replaces a 2.
    if (n > 1) {
        if (std::abs(T(2) - T(1)) < 0.001) U(1) = U(2) = 2;
        if (std::abs(T(n) - T(n - 1)) < 0.001) U(n - 1) = U(n) = 2;
    }
    const int64_t phase = phase_of(line);
    const int64_t first = phase == NO_PHASE ? 1 : std::max<int64_t>(g.THX_PHASE_FIRST_POINT(phase, s), 1);
    // A phase whose first and last points are 0 gives the range 1 to 0, which marks nothing.
    const int64_t last = phase == NO_PHASE ? n : std::min(g.THX_PHASE_LAST_POINT(phase, s), n);
    for (int64_t i = first; i <= last; ++i) U(i) = 1;

    int64_t filled = 0;
    const int64_t last_vapour = g.THX_PHASE_LAST_POINT(VAPOUR, s);
    if (line == 330) {
        // Beyond the second liquid, up to the last vapour point, the fraction is 0.
        for (int64_t i = std::max<int64_t>(g.THX_PHASE_LAST_POINT(SECOND_LIQUID, s), 1); i <= std::min(last_vapour, n); ++i)
            if (!IS_GIVEN(V(i))) V(i) = 0.0;
    } else if (line == 323 && last_vapour == 0) {
        // The filled count stays 0 on this path, so these zeros reach the check but are not
        // written back to the record.
        for (int64_t i = 1; i <= n; ++i)
            if (!IS_GIVEN(V(i))) V(i) = 0.0;
    } else if (line == 323 && g.THX_PHASE_LAST_POINT(LIQUID, s) == 0 && g.THX_PHASE_LAST_POINT(SECOND_LIQUID, s) == 0) {
        for (int64_t i = 1; i <= n; ++i)
            if (!IS_GIVEN(V(i))) V(i) = 1.0;
    } else if (line != 310 && line != 322) {
        const double upper = line == 323 ? 1.0 : MISSING_VALUE;
        const double lower = line == 323 ? 0.0 : MISSING_VALUE;
        SCAN_CURVE_POINTS(POINTS, U.flat(), form_of(line), T.flat(), V.flat(), filled, clamp_kind_of(line), upper, lower);
    }

    FixedText<25> name;
    GET_STREAM_DATA_LABEL(stream, line, 1, name);
    const RangeLabel label(name.view());
    int64_t integer = 0;
    for (int64_t i = 1; i <= n; ++i) {
        if (U(i) != 1) continue;
        // At a curve quality of 0.7 the second liquid may be at most 0.3.
        const double pmax = line == 330 ? 1.0 - g.THX_CURVE_QUALITY(i, s) : permitted_max;
        CHECK_INPUT_RANGE(c, context, mode, kind, stream, set_count, line, order(i), V(i), result(i), integer, label,
                          permitted_min, expected_min, expected_max, pmax, status);
    }
    // V is in the data set's own units, as the record is, whereas the result is in SI. Filled
    // compositions are not stored back.
    if (record_line && filled > 0)
        for (int64_t i = 1; i <= n; ++i) source(order(i)) = V(i);
}

}  // namespace wymo
