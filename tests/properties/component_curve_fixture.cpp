/*
 * Writes hand-made stream curves straight into the component-curve store, and builds two
 * ready-made streams to pass in. The layout clears the store, writes the stream's records, then
 * gives each level its own data set, numbered on from first_set. Within a level the points go in
 * first, and the boundary states are copied from two of them. Because of the clearing, a second
 * call drops the stream laid out before.
 */
#include "properties/component_curve_fixture.h"

#include <cmath>
#include <stdexcept>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/component_services.h"

namespace wymo {

void lay_out_component_curves(Core& c, const CurveStream& s) {
    CLEAR_COMPONENT_CURVE_STORE(c);  // as the intake does before gathering
    COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    const int64_t I = s.stream;
    const int64_t n = static_cast<int64_t>(s.composition.size());
    // The store is already cleared when this throws. Without a level the last set would come
    // before the first.
    if (s.levels.empty() || n > PACKAGE_RECORD_COMPONENTS) throw std::invalid_argument("curve stream layout");
    st.INPUT_STREAM_COUNT = std::max(st.INPUT_STREAM_COUNT, I);
    st.INPUT_FIRST_SET(I) = s.first_set;
    // The range is inclusive: first set 1 with two levels gives sets 1 to 2.
    st.INPUT_LAST_SET(I) = s.first_set + static_cast<int64_t>(s.levels.size()) - 1;
    st.INPUT_LEVEL_MODE(I) = s.pressure_dependent ? 1 : 2;
    st.INPUT_COMPONENT_COUNT(I) = n;
    for (int64_t k = 1; k <= n; ++k) {
        const double z = s.composition[static_cast<std::size_t>(k - 1)];
        st.STREAM_COMPONENT_FRACTIONS(k, I) = z;
        // An absent component keeps its index and its stored fraction; only the flag differs.
        st.INPUT_COMPONENT_PRESENT(k, I) = z > 1.0e-10 ? 1 : 2;
    }
    int64_t L = s.first_set;
    for (const CurveLevel& v : s.levels) {
        const int64_t npt = static_cast<int64_t>(v.points.size());
        if (npt < 1 || npt > PACKAGE_CURVE_POINTS) throw std::invalid_argument("curve level points");
        st.INPUT_SET_PRESSURE(L) = v.pressure;
        st.THX_PHASE_CODE(L) = v.phase_code;
        st.THX_POINT_COUNT(L) = npt;
        st.THX_BUBBLE_POINT(L) = v.bubble;
        st.THX_DEW_POINT(L) = v.dew;
        st.THX_BOUNDARY_FOUND(1, L) = 1;
        st.THX_BOUNDARY_FOUND(2, L) = 1;
        st.THX_SECOND_LIQUID(L) = 0;
        for (int64_t u = 1; u <= npt; ++u) {
            const CurveLevelPoint& p = v.points[static_cast<std::size_t>(u - 1)];
            st.THX_CURVE(u, 1, L) = p.T;
            st.THX_CURVE(u, 2, L) = p.h;
            st.THX_CURVE(u, 3, L) = p.x;
            // The three shares add up to 1: vapour_moles 0.25 gives 0.75, 0.25 and 0.
            st.LEVEL_PHASE_SPLIT(u, 1, L) = 1.0 - p.vapour_moles;
            st.LEVEL_PHASE_SPLIT(u, 2, L) = p.vapour_moles;
            st.LEVEL_PHASE_SPLIT(u, 3, L) = 0.0;
            st.THX_PHASE_MOL_WEIGHTS(u, 1, L) = 60.0;
            st.THX_PHASE_MOL_WEIGHTS(u, 2, L) = 40.0;
            st.THX_PHASE_MOL_WEIGHTS(u, 3, L) = 0.0;
            st.THX_SECOND_LIQUID_FRACTION(u, L) = 0.0;
            for (int64_t k = 1; k <= n; ++k) {
                // at() throws if a point lists fewer fractions than the stream has components;
                // further ones are ignored.
                st.THX_LIQUID_COMPOSITION(k, u, L) = p.liquid.at(static_cast<std::size_t>(k - 1));
                st.THX_VAPOUR_COMPOSITION(k, u, L) = p.vapour.at(static_cast<std::size_t>(k - 1));
                st.THX_SECOND_LIQUID_COMPOSITION(k, u, L) = 0.0;
            }
        }
        // Boundary states come in pairs: a level with only a bubble or only a dew point gets none.
        st.BOUNDARY_ENTRY_COUNT(L) = v.bubble > 0 && v.dew > 0 ? 2 : 0;
        if (st.BOUNDARY_ENTRY_COUNT(L) == 2) {
            for (int64_t m = 1; m <= 2; ++m) {
                // The indices count from 1, as in the store, and must not exceed the number of
                // points in the level, since [] does not check.
                const CurveLevelPoint& p = v.points[static_cast<std::size_t>((m == 1 ? v.bubble : v.dew) - 1)];
                const double values[] = {p.T, p.h, p.x};
                for (int64_t k = 1; k <= 3; ++k) {
                    st.BOUNDARY_STATES(k, m, L) = values[k - 1];
                    st.BOUNDARY_DERIVATIVES(k, m, L) = (m == 1 ? v.bubble_slope : v.dew_slope)[k - 1];
                }
            }
        }
        ++L;
    }
}

// The compositions fit together: liquid (1/3, 2/3) and vapour (2/3, 1/3) give the ratios 2 and
// 0.5, and equal moles of both phases give back the stored (0.5, 0.5).
CurveStream constant_ratio_stream() {
    CurveStream s;
    s.composition = {0.5, 0.5};
    for (int64_t level = 0; level < 2; ++level) {
        CurveLevel v;
        v.pressure = level == 0 ? 1.0e5 : 2.0e5;
        v.bubble = 2;
        v.dew = 3;
        const double shift = 6.0 * static_cast<double>(level);
        const double T[] = {340.0, 350.0, 360.0, 370.0}, h[] = {0.0, 1.0e5, 4.0e5, 4.2e5}, x[] = {0.0, 0.0, 1.0, 1.0};
        for (int u = 0; u < 4; ++u)
            v.points.push_back({T[u] + shift, h[u], x[u], x[u], {1.0 / 3.0, 2.0 / 3.0}, {2.0 / 3.0, 1.0 / 3.0}});
        // About 8.66 K per unit ln p, which over ln 2 from 1 to 2 bar gives the 6 K between the
        // levels. The slopes of h and x stay 0 because both are the same at either pressure.
        for (double* slope : {v.bubble_slope, v.dew_slope}) slope[0] = 6.0 / std::log(2.0);
        s.levels.push_back(v);
    }
    return s;
}

CurveStream clapeyron_ratio_stream() {
    CurveStream s;
    s.composition = {0.5, 0.5};
    for (int64_t level = 0; level < 2; ++level) {
        CurveLevel v;
        v.pressure = level == 0 ? 1.0e5 : 2.0e5;
        v.bubble = 1;
        v.dew = PACKAGE_CURVE_POINTS;
        for (int64_t u = 1; u <= PACKAGE_CURVE_POINTS; ++u) {
            const double T = 300.0 + 2.0 * static_cast<double>(u - 1);
            // Runs from 0 at the first point to 1 at the last, matching the bubble and dew
            // indices. The cast keeps the division from being an integer one.
            const double q = static_cast<double>(u - 1) / (PACKAGE_CURVE_POINTS - 1);
            const double K1 = std::exp(2500.0 * (1.0 / 300.0 - 1.0 / T)) * 1.0e5 / v.pressure;
            const double K2 = std::exp(3000.0 * (1.0 / 350.0 - 1.0 / T)) * 1.0e5 / v.pressure;
            // The vapour fractions are not scaled to add up to 1, so vapour over liquid is exactly
            // K: at 300 K and 1 bar K1 is 1 and K2 about 0.24, giving 0.5 and 0.12.
            v.points.push_back({T, 1.0e4 * (T - 300.0), q, q, {0.5, 0.5}, {0.5 * K1, 0.5 * K2}});
        }
        s.levels.push_back(v);
    }
    return s;
}

}  // namespace wymo
