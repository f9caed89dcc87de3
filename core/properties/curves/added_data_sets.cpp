#include "core/properties/curves/added_data_sets.h"

#include <algorithm>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/curves/curve_regrid.h"
#include "core/properties/levels/level_table.h"
#include "core/properties/levels/phase_enthalpy_split.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

namespace {

enum Column : int64_t {
    TEMPERATURE = 1, ENTHALPY = 2, QUALITY = 3,
    LIQUID_H = 4, VAPOUR_H = 5, SECOND_H = 6,
    LIQUID_M = 7, VAPOUR_M = 8, SECOND_M = 9, SECOND_FRACTION = 10,
    LIQUID_FIRST = 11, SECOND_FIRST = 16, VAPOUR_FIRST = 21,
};

// The report context of the set's own steps: no unit is written, values in SI.
PROPERTY_REPORT_CONTEXT silent_context() {
    PROPERTY_REPORT_CONTEXT context{};
    context.unit_set = 1;
    return context;
}

}  // namespace

void ADD_STREAM_DATA_SET(Core& c, int64_t& stream, int64_t& level, double pressure, const AddedSetTable& table,
                         PACKAGE_STATUS& status) {
    auto& index = c.STREAM_SET_INDEX;
    auto& curves = c.DATA_SET_CURVES;
    auto& lv = c.LEVEL_PROPERTY_TABLES;
    auto& second = c.SECOND_LIQUID_TABLES;
    auto& def = c.STREAM_COMPONENT_DEFINITIONS;

    int64_t highest_stream = 0, highest_set = 1;
    for (int64_t n = 1; n <= PACKAGE_DATA_SETS; ++n) {
        highest_stream = std::max(highest_stream, index.SET_STREAM(n));
        if (n >= 2 && index.SET_STREAM(n) != 0) highest_set = n;
    }
    const int64_t t = stream == 0 ? highest_stream + 1 : stream;

    // The set this call would fill, and the stream's set range after it.
    int64_t s = 0, first = 0, last = 0;
    if (t >= 1 && t <= PACKAGE_STREAMS) {
        first = index.STREAM_FIRST_SET(t);
        last = index.STREAM_LAST_SET(t);
        if (first == 0) {
            s = highest_set + 1;
            first = last = s;
        } else if (level <= 0) {
            if (last == 0) last = first;
            s = last + 1;
            last = s;
        } else {
            s = std::min(first + level - 1, last + 1);
            last = std::max(last, s);
        }
    }
    // Refused: a set beyond the package's 40, or one that another stream holds, would be written
    // over; the stream then has no data for this level.
    if (s < 1 || s > PACKAGE_DATA_SETS || (index.SET_STREAM(s) != 0 && index.SET_STREAM(s) != t)) {
        PROPERTY_REPORT_CONTEXT context = silent_context();
        PROPERTY_MESSAGE(c, context, PROPERTY_ERROR, 10, t, 0.0, "LEVEL", 2, {}, {}, status);
        level = 0;
        return;
    }
    stream = t;
    index.STREAM_FIRST_SET(t) = first;
    index.STREAM_LAST_SET(t) = last;
    level = s - first + 1;

    auto given = [&](int64_t p, int64_t column) { return is_given(table(p, column)); };
    int64_t n = 0;
    bool liquid = false, vapour = false, second_liquid = false;
    for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
        if (!given(p, ENTHALPY)) continue;
        n = p;
        liquid = liquid || given(p, LIQUID_FIRST);
        vapour = vapour || given(p, VAPOUR_FIRST);
        second_liquid = second_liquid || given(p, SECOND_FIRST);
    }
    index.CURVE_POINT_COUNT(s) = n;
    index.SET_STREAM(s) = t;
    if (liquid) {
        index.STREAM_FIRST_LIQUID_SET(t) = first;
        index.STREAM_LAST_LIQUID_SET(t) = last;
    }
    if (vapour) {
        index.STREAM_FIRST_VAPOUR_SET(t) = first;
        index.STREAM_LAST_VAPOUR_SET(t) = last;
    }
    def.SET_PHASE_CODE(s) = liquid && vapour ? 2 : (vapour ? 1 : 0);

    // Every point goes to its place in ascending enthalpy.
    FArray<double, PACKAGE_TABLE_POINTS> keys;
    FArray<int64_t, PACKAGE_TABLE_POINTS> place;
    for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
        keys(p) = table(p, ENTHALPY);
        place(p) = p;
    }
    int64_t moved = 0;
    if (n >= 1)
        SORT_WITH_INDEX(ArrayRef<double>(&keys(1), 1, PACKAGE_TABLE_POINTS), 1, 1, n,
                        ArrayRef<int64_t>(&place(1), 1, PACKAGE_TABLE_POINTS), moved);
    for (int64_t p = 1; p <= n; ++p) {
        const int64_t i = place(p);
        curves.CURVE_TEMPERATURE(i, s) = lv.LEVEL_TEMPERATURE(i, s) = table(p, TEMPERATURE);
        curves.CURVE_ENTHALPY(i, s) = table(p, ENTHALPY);
        curves.CURVE_QUALITY(i, s) = table(p, QUALITY);
    }

    // B the last two-phase position, V the first after the region, L the last before a jump from
    // liquid straight to vapour.
    int64_t B = 0, V = 0, L = -1;
    for (int64_t k = 1; k <= n; ++k) {
        const double x = curves.CURVE_QUALITY(k, s);
        if (x > 1.0e-6 && x < 0.999999) {
            B = k;
            V = k + 1;
        }
        if (k > 1 && curves.CURVE_QUALITY(k - 1, s) < 1.0e-6 && x > 0.999999) {
            B = k - 1;
            L = k - 1;
            V = k;
        }
    }
    curves.SET_PRESSURE(s) = lv.LEVEL_PRESSURE(s) = pressure;

    auto mark_phase_data = [&](double h, double M) {
        if (is_given(h)) lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = 1;
        if (is_given(M)) lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = 1;
    };
    if (liquid) {
        for (int64_t p = 1; p <= n; ++p) {
            const int64_t i = place(p);
            if ((B > 0 && i > B + 1) || (V > 0 && i > V) || (V > 0 && L == V - 1 && i > L) || !given(p, LIQUID_FIRST))
                break;
            index.SET_LIQUID_POINT_COUNT(s) = p;
            curves.SET_LIQUID_TABLE(i, 1, s) = curves.CURVE_TEMPERATURE(i, s);
            for (int64_t r = 2; r <= 6; ++r) curves.SET_LIQUID_TABLE(i, r, s) = table(p, LIQUID_FIRST + r - 2);
            lv.LEVEL_LIQUID_ENTHALPY(i, s) = table(p, LIQUID_H);
            curves.SET_PAIR_TABLE(i, 1, s) = lv.LEVEL_LIQUID_MOL_WEIGHT(i, s) = table(p, LIQUID_M);
            mark_phase_data(lv.LEVEL_LIQUID_ENTHALPY(i, s), lv.LEVEL_LIQUID_MOL_WEIGHT(i, s));
        }
    }
    if (second_liquid) {
        for (int64_t p = 1; p <= n; ++p) {
            const int64_t i = place(p);
            if (B > 0 && (i > B + 1 || i > V)) break;
            if (!given(p, SECOND_FIRST)) continue;
            second.SET_SECOND_LIQUID_COUNT(s) = p;
            second.SET_SECOND_LIQUID_TABLE(i, 1, s) = curves.CURVE_TEMPERATURE(i, s);
            for (int64_t r = 2; r <= 6; ++r) second.SET_SECOND_LIQUID_TABLE(i, r, s) = table(p, SECOND_FIRST + r - 2);
            second.CURVE_SECOND_LIQUID_FRACTION(i, s) = table(p, SECOND_FRACTION);
            second.CURVE_SECOND_LIQUID_ENTHALPY(i, s) = table(p, SECOND_H);
            second.CURVE_SECOND_LIQUID_MOL_WEIGHT(i, s) = table(p, SECOND_M);
        }
    }
    if (vapour) {
        // After a jump the vapour table starts at the first vapour position.
        int64_t d = 0;
        if (L > 1) d = L - 1;
        if (L > 0 && V == L + 1) d = L;
        index.SET_VAPOUR_POINT_COUNT(s) = 0;
        for (int64_t p = 1; p <= n; ++p) {
            const int64_t i = place(p);
            const int64_t j = i - d;
            if (j <= 0 || !given(p, VAPOUR_FIRST)) continue;
            index.SET_VAPOUR_POINT_COUNT(s) = std::max(index.SET_VAPOUR_POINT_COUNT(s), j);
            curves.SET_VAPOUR_TABLE(j, 1, s) = curves.CURVE_TEMPERATURE(i, s);
            for (int64_t r = 2; r <= 5; ++r) curves.SET_VAPOUR_TABLE(j, r, s) = table(p, VAPOUR_FIRST + r - 2);
            lv.LEVEL_VAPOUR_ENTHALPY(i, s) = table(p, VAPOUR_H);
            curves.SET_PAIR_TABLE(i, 2, s) = lv.LEVEL_VAPOUR_MOL_WEIGHT(i, s) = table(p, VAPOUR_M);
            mark_phase_data(lv.LEVEL_VAPOUR_ENTHALPY(i, s), lv.LEVEL_VAPOUR_MOL_WEIGHT(i, s));
        }
    }

    BUILD_LEVEL_TABLE(c, s, def.SET_PHASE_CODE, status);
    PREPARE_TABLE_LEVEL(c, s, status);
    PROPERTY_REPORT_CONTEXT context = silent_context();
    REGRID_STREAM_CURVES(c, context, s, 0, status);
}

}  // namespace wymo
