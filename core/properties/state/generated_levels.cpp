/*
 * Parks the working curve of a generated level per set, brings it back, and lays the finished
 * curve out in a set's tables. SWAP_CURVE_POINTS moves the whole WC_ group through one-way copies.
 * lay_out_generated_set derives the index triple and table counts from that curve,
 * store_generated_point writes single rows, and ASSEMBLE_LEVEL_CURVE copies the curve into the
 * level arrays, one row up when a bubble point was added. The working curve is shared state in
 * Core, so layout and assembly use whichever curve was put there last.
 */
#include "core/properties/state/generated_levels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/generated_level_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

constexpr int64_t PLACE_BUBBLE_VAPOUR = 10;  // places 11-30
constexpr int64_t PLACE_DEW_LIQUID = 30;     // places 31-50

bool storing(int64_t mode) { return mode == CURVE_STORE; }

// Copies one way only: a store leaves the curve as it is and a restore leaves the slot as it is,
// so a stored curve can be restored repeatedly.
template <class T>
void swap_value(T& from_curve, T& in_slot, int64_t mode) {
    if (storing(mode)) {
        in_slot = from_curve;
    } else {
        from_curve = in_slot;
    }
}

}  // namespace

// Finds the slot through CURRENT_SLOT, not an argument, so a direct call works on the set that
// SWAP_CURVE_POINTS chose last.
void SWAP_CURVE_SLOT(Core& c, double& value, int64_t place, int64_t mode) {
    WORKING_CURVE_SLOTS& w = c.WORKING_CURVE_SLOTS;
    swap_value(value, w.SLOT_VALUES(place, w.CURRENT_SLOT), mode);
}

// The same statements run in both directions, which keeps a value's place identical for store and
// restore. Tables are copied at full size whatever the point count.
void SWAP_CURVE_POINTS(Core& c, int64_t mode, int64_t set, ArrayRef<int64_t> stream_record) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("SWAP_CURVE_POINTS", "set " + std::to_string(set) + " outside 1..40");
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    WORKING_CURVE_SLOTS& w = c.WORKING_CURVE_SLOTS;
    // Must precede the first SWAP_CURVE_SLOT call, which addresses its column through this word.
    w.CURRENT_SLOT = set;
    const int64_t s = set;
    SWAP_CURVE_SLOT(c, pc.WC_PRESSURE, 1, mode);
    SWAP_CURVE_SLOT(c, pc.WC_BUBBLE_TEMPERATURE, 2, mode);
    SWAP_CURVE_SLOT(c, pc.WC_BUBBLE_START, 3, mode);
    SWAP_CURVE_SLOT(c, pc.WC_DEW_TEMPERATURE, 4, mode);
    SWAP_CURVE_SLOT(c, pc.WC_AUX_VALUE, 5, mode);
    SWAP_CURVE_SLOT(c, pc.WC_BUBBLE_SLOPE, 6, mode);
    SWAP_CURVE_SLOT(c, pc.WC_DEW_SLOPE, 7, mode);
    SWAP_CURVE_SLOT(c, pc.WC_GRID(0), 8, mode);
    // The slot holds doubles, so the integer count goes through a local; after a restore it has to
    // be cast back.
    double incondensables = static_cast<double>(pc.WC_INCONDENSABLE_COUNT);
    SWAP_CURVE_SLOT(c, incondensables, 9, mode);
    if (!storing(mode)) pc.WC_INCONDENSABLE_COUNT = static_cast<int64_t>(incondensables);
    for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
        // A 21st component would put its bubble vapour on place 31, the first dew liquid's place.
        SWAP_CURVE_SLOT(c, pc.WC_BUBBLE_VAPOUR(q), PLACE_BUBBLE_VAPOUR + q, mode);
        SWAP_CURVE_SLOT(c, pc.WC_DEW_LIQUID(q), PLACE_DEW_LIQUID + q, mode);
    }
    for (int64_t j = 1; j <= PACKAGE_TABLE_POINTS; ++j) {
        swap_value(pc.WC_TEMPERATURE(j), w.SLOT_TEMPERATURE(j, s), mode);
        swap_value(pc.WC_VAPOUR_FRACTION(j), w.SLOT_VAPOUR_FRACTION(j, s), mode);
        for (int64_t q = 1; q <= PACKAGE_COMPONENTS; ++q) {
            swap_value(pc.WC_LIQUID_COMPOSITION(q, j), w.SLOT_LIQUID_COMPOSITION(q, j, s), mode);
            swap_value(pc.WC_VAPOUR_COMPOSITION(q, j), w.SLOT_VAPOUR_COMPOSITION(q, j, s), mode);
        }
    }
    swap_value(pc.WC_BUBBLE_INDEX, w.SLOT_COUNTS(1, s), mode);
    swap_value(pc.WC_DEW_INDEX, w.SLOT_COUNTS(2, s), mode);
    swap_value(pc.WC_POINT_COUNT, w.SLOT_COUNTS(3, s), mode);
    swap_value(stream_record(1), w.SLOT_FIRST_SET(s), mode);
}

// Needs LEVEL_BUBBLE_ADDED and LEVEL_DEW_ADDED set beforehand and, for bubble word 2, phase
// enthalpies and molecular weights still unshifted; a repeated call with that word would move them
// up again.
void ASSEMBLE_LEVEL_CURVE(Core& c, int64_t stream, int64_t set, double first_enthalpy, double pressure) {
    if (stream < 1 || stream > PACKAGE_STREAMS || set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("ASSEMBLE_LEVEL_CURVE",
                        "stream " + std::to_string(stream) + " or set " + std::to_string(set) + " out of range");
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t s = set, n = stream;
    const int64_t shift = lv.LEVEL_BUBBLE_ADDED(s) > 0 ? 1 : 0;
    // With both points added to a 10-point grid whose indices are 0, the shift gives bubble 1, dew
    // 1 and 11 points; the dew branch then makes it 12 points with dew index 12.
    lv.LEVEL_BUBBLE_INDEX(s) = shift + pc.WC_BUBBLE_INDEX;
    lv.LEVEL_DEW_INDEX(s) = shift + pc.WC_DEW_INDEX;
    lv.LEVEL_POINT_COUNT(s) = shift + pc.WC_POINT_COUNT;
    if (lv.LEVEL_DEW_ADDED(s) > 0) {
        lv.LEVEL_POINT_COUNT(s) += 1;
        lv.LEVEL_DEW_INDEX(s) = lv.LEVEL_POINT_COUNT(s);
    }
    lv.LEVEL_PRESSURE(s) = pressure;
    const int64_t q1 = d.STREAM_FIRST_COMPONENT(n), q2 = d.STREAM_LAST_COMPONENT(n);
    // The level arrays are ordered by the stream's component slot, the working curve by component
    // number; a component without a slot keeps its number.
    auto slot_of = [&](int64_t q) {
        const int64_t k = d.STREAM_COMPONENT_SLOT(n, q);
        return k < 1 ? q : k;
    };
    // Copies unused rows too, so the row behind the last grid point receives leftovers; the added
    // dew point must therefore be written after this loop.
    for (int64_t j = 1; j <= PACKAGE_TABLE_POINTS; ++j) {
        const int64_t i = shift + j;
        lv.LEVEL_TEMPERATURE(i, s) = pc.WC_TEMPERATURE(j);
        lv.LEVEL_VAPOUR_FRACTION(i, s) = pc.WC_VAPOUR_FRACTION(j);
        for (int64_t q = std::max<int64_t>(q1, 1); q <= q2; ++q) {
            lv.LEVEL_LIQUID_COMPOSITION(slot_of(q), i, s) = pc.WC_LIQUID_COMPOSITION(q, j);
            lv.LEVEL_VAPOUR_COMPOSITION(slot_of(q), i, s) = pc.WC_VAPOUR_COMPOSITION(q, j);
        }
    }
    const int64_t m = std::min(lv.LEVEL_POINT_COUNT(s), PACKAGE_CURVE_POINTS);
    if (lv.LEVEL_BUBBLE_ADDED(s) >= 1) {
        lv.LEVEL_TEMPERATURE(1, s) = pc.WC_BUBBLE_TEMPERATURE;
        lv.LEVEL_VAPOUR_FRACTION(1, s) = 0.0;
        // At the bubble point the liquid still has the stream's overall composition; at the dew
        // point below the vapour has it.
        for (int64_t q = std::max<int64_t>(q1, 1); q <= q2; ++q) {
            lv.LEVEL_LIQUID_COMPOSITION(slot_of(q), 1, s) = d.STREAM_COMPOSITION(n, q);
            lv.LEVEL_VAPOUR_COMPOSITION(slot_of(q), 1, s) = pc.WC_BUBBLE_VAPOUR(q);
        }
    }
    if (lv.LEVEL_DEW_ADDED(s) > 0 && m >= 1) {
        lv.LEVEL_TEMPERATURE(m, s) = pc.WC_DEW_TEMPERATURE;
        lv.LEVEL_VAPOUR_FRACTION(m, s) = 1.0;
        for (int64_t q = std::max<int64_t>(q1, 1); q <= q2; ++q) {
            lv.LEVEL_LIQUID_COMPOSITION(slot_of(q), m, s) = pc.WC_DEW_LIQUID(q);
            lv.LEVEL_VAPOUR_COMPOSITION(slot_of(q), m, s) = d.STREAM_COMPOSITION(n, q);
        }
    }
    if (lv.LEVEL_BUBBLE_ADDED(s) == 2 && m >= 2) {
        auto hL = [&](int64_t i) -> double& { return lv.LEVEL_LIQUID_ENTHALPY(i, s); };
        auto hV = [&](int64_t i) -> double& { return lv.LEVEL_VAPOUR_ENTHALPY(i, s); };
        auto ML = [&](int64_t i) -> double& { return lv.LEVEL_LIQUID_MOL_WEIGHT(i, s); };
        auto MV = [&](int64_t i) -> double& { return lv.LEVEL_VAPOUR_MOL_WEIGHT(i, s); };
        auto v = [&](int64_t i) { return lv.LEVEL_VAPOUR_FRACTION(i, s); };
        // Runs from the top down so that each row is read before it is overwritten; upwards, row 1
        // would be smeared over the whole curve.
        for (int64_t i = m; i >= 2; --i) {
            hL(i) = hL(i - 1);
            hV(i) = hV(i - 1);
            ML(i) = ML(i - 1);
            MV(i) = MV(i - 1);
        }
        hL(1) = first_enthalpy;
        const double a = hL(2) - hL(1);
        const double latent2 = hV(2) - hL(2);
        double latent = latent2;
        // The line through the latent heats of points 2 and 3 over liquid enthalpy, read at point
        // 1. With a = 10, b = 30 and latent heats 200 and 180 it gives 180 + 20 * 30 / 20 = 210,
        // inside the allowed 160 to 240.
        if (m > 2 && pc.WC_DEW_INDEX > 3) {
            const double b = hL(3) - hL(1);
            const double latent3 = hV(3) - hL(3);
            // Points 2 and 3 at one liquid enthalpy give no line to extrapolate on.
            if (b - a != 0.0) latent = latent3 - (latent3 - latent2) * b / (b - a);
            latent = std::min(1.2 * latent2, std::max(0.8 * latent2, latent));
        }
        hV(1) = hL(1) + latent;
        const int64_t dew = lv.LEVEL_DEW_INDEX(s);
        // Dew vapour and bubble liquid both have the overall composition, hence one molecular
        // weight. The dew index already counts the added row, so this must follow the move.
        if (dew >= 1 && dew <= PACKAGE_CURVE_POINTS) ML(1) = MV(dew);
        double r = 1.0;
        if (m >= 3 && v(3) - v(2) != 0.0 && MV(2) != 0.0) {
            const double dm = MV(3) - MV(2);
            // Change of vapour molecular weight from v = 0 to v(2), on the slope between points 2
            // and 3. For v = 0.1 and 0.3 and weights 40 and 42, e = 2 / 0.2 * 0.1 = 1, r = 0.975
            // and point 1 gets 39.
            double e = dm / (v(3) - v(2)) * v(2);
            if (e > 0.0) e = std::min(2.0 * dm, e);
            if (e < 0.0) e = std::max(2.0 * dm, e);
            r = std::clamp(1.0 - e / MV(2), 0.8, 1.2);
        }
        MV(1) = r * MV(2);
    }
    lv.LEVEL_COMPOSITION_BASIS(s) = 2;
    lv.LEVEL_COMPONENT_COUNT(s) = c.STREAM_COMPONENT_DEFINITIONS.SET_COMPONENT_COUNT(s);
    lv.LEVEL_HAS_COMPONENTS(s) = 2;
    lv.LEVEL_HAS_COMPOSITIONS(s) = 2;
    const int64_t count = std::min(lv.LEVEL_COMPONENT_COUNT(s), PACKAGE_COMPONENTS);
    for (int64_t k = 1; k <= count; ++k) {
        // Goes from slot k to component q, the reverse of slot_of; a number outside the component
        // tables leaves the slot's record unchanged.
        const int64_t q = d.STREAM_COMPONENT_NUMBER(n, k);
        if (q < 1 || q > PACKAGE_COMPONENTS) continue;
        lv.LEVEL_COMPONENT_DATA(1, k, s) =
            d.COMPONENT_DATA_SOURCE(q) == 3 ? static_cast<double>(d.COMPONENT_BANK_CODE(q)) : 0.0;
        lv.LEVEL_COMPONENT_DATA(2, k, s) = d.COMPONENT_MOL_WEIGHT(q);
        lv.LEVEL_COMPONENT_DATA(3, k, s) = d.COMPONENT_CRITICAL_T(q);
        lv.LEVEL_COMPONENT_DATA(4, k, s) = d.COMPONENT_CRITICAL_P(q);
        lv.LEVEL_COMPONENT_DATA(5, k, s) = MISSING_VALUE;
        lv.LEVEL_COMPONENT_DATA(6, k, s) = MISSING_VALUE;
    }
}

// Weighs the moles of each phase by molecular weight: V = 0.5 with 20 for liquid and 60 for vapour
// gives 30 / (30 + 10) = 0.75.
double generated_vapour_mass_fraction(double V, double liquid_mol_weight, double vapour_mol_weight) {
    const double divisor = vapour_mol_weight * V + liquid_mol_weight * (1.0 - V);
    return divisor > 0.0 ? vapour_mol_weight * V / divisor : V;
}

// The index triple counts the added points, whereas the returned liquid and vapour counts cover
// grid points only.
GeneratedSetLayout lay_out_generated_set(Core& c, int64_t s, int64_t stream, bool two_phase, bool bubble_below_grid) {
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const int64_t b = pc.WC_BUBBLE_INDEX, dw = pc.WC_DEW_INDEX;
    const int64_t n = std::clamp<int64_t>(pc.WC_POINT_COUNT, 0, PACKAGE_TABLE_POINTS);
    GeneratedSetLayout l;
    si.CURVE_BUBBLE_INDEX(s) = b;
    si.CURVE_DEW_INDEX(s) = dw;
    si.CURVE_POINT_COUNT(s) = n;
    if (two_phase) {
        // Liquid runs from point 1 to the dew point, vapour from the bubble point to the end: n =
        // 10, b = 3, dw = 8 gives 8 points each.
        l.liquid_count = dw > 0 ? dw : n;
        l.vapour_count = b > 1 ? n - b + 1 : n;
        lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = ORIGIN_CALCULATED;
        lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = ORIGIN_CALCULATED;
        if (b == 0 && bubble_below_grid) {
            l.bubble_added = true;
            si.CURVE_BUBBLE_INDEX(s) = 1;
            // With dw = 0 this leaves a passing 1, which the dew branch overwrites; that branch
            // comes second so that its index counts the bubble point.
            si.CURVE_DEW_INDEX(s) += 1;
            si.CURVE_POINT_COUNT(s) += 1;
        }
        if (dw == 0) {
            // The added dew point is the last curve point, and its index says so.
            l.dew_added = true;
            si.CURVE_POINT_COUNT(s) += 1;
            si.CURVE_DEW_INDEX(s) = si.CURVE_POINT_COUNT(s);
        }
        // Both indices are tested before they address the temperatures. Each table drops one of
        // the two nearly equal points: b = 3, dw = 4, n = 10 leaves 3 liquid and 7 vapour points.
        if (b > 0 && dw > 0 && std::abs(pc.WC_TEMPERATURE(dw) - pc.WC_TEMPERATURE(b)) < 0.1) {
            l.coincident = true;
            l.liquid_count -= 1;
            l.vapour_count -= 1;
        }
    } else if (n >= 1 && pc.WC_VAPOUR_FRACTION(1) <= 0.9) {
        d.SET_PHASE_CODE(s) = 0;
        l.liquid_count = n;
    } else {
        d.SET_PHASE_CODE(s) = 1;
        l.vapour_count = n;
    }
    si.SET_LIQUID_POINT_COUNT(s) = l.liquid_count;
    si.SET_VAPOUR_POINT_COUNT(s) = l.vapour_count;
    si.SET_CURVE_FLAG(s) = 1;
    // The two-phase branch does not write the phase code, so this depends on a 2 set before the
    // call.
    if (d.SET_PHASE_CODE(s) == 2) si.STREAM_SURFACE_TENSION_GIVEN(stream) = 1;
    return l;
}

// A coincident pair must be stored in ascending order, because point j reads and completes point j
// - 1.
void store_generated_point(Core& c, int64_t j, int64_t s, double T, double h, double w, double hL, double hV,
                           double mL, double mV, bool coincident_dew) {
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    dc.CURVE_TEMPERATURE(j, s) = T;
    dc.CURVE_ENTHALPY(j, s) = h;
    dc.CURVE_QUALITY(j, s) = w;
    lv.LEVEL_TEMPERATURE(j, s) = T;
    lv.LEVEL_LIQUID_ENTHALPY(j, s) = hL;
    lv.LEVEL_VAPOUR_ENTHALPY(j, s) = hV;
    lv.LEVEL_LIQUID_MOL_WEIGHT(j, s) = mL;
    lv.LEVEL_VAPOUR_MOL_WEIGHT(j, s) = mV;
    // A bubble point with liquid enthalpy 100 and a dew point with vapour enthalpy 400 both end up
    // with 100 and 400.
    if (coincident_dew && j > 1) {
        lv.LEVEL_LIQUID_MOL_WEIGHT(j, s) = mV;
        lv.LEVEL_LIQUID_ENTHALPY(j, s) = lv.LEVEL_LIQUID_ENTHALPY(j - 1, s);
        lv.LEVEL_VAPOUR_MOL_WEIGHT(j - 1, s) = mV;
        lv.LEVEL_VAPOUR_ENTHALPY(j - 1, s) = lv.LEVEL_VAPOUR_ENTHALPY(j, s);
    }
}

}  // namespace wymo
