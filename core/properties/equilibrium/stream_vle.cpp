/*
 * Works out the phase state of a stream at a pressure plus one of temperature, enthalpy or
 * quality, from curves stored at discrete pressure levels. A frame first finds the two levels
 * about the pressure and the weight between them; the state is then placed on each level's curve,
 * the wanted quantities are read there, and the two readings are mixed by that weight. Phase
 * fractions and compositions come from the same frame, and the point calculation runs this split
 * before it hands the result to a flash, bubble-point or dew-point routine. The curve store is
 * only read here. Two helpers stand apart from this path: one copies a phase's properties out of a
 * stream record, the other averages a pair matrix by component class.
 */
#include "core/properties/equilibrium/stream_vle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/state/stream_record.h"

namespace wymo {

namespace {

// How far a state entry (P, T, h, x) may lie beyond a boundary state and still count as on it.
constexpr double TOLERANCE[] = {1.0, 0.01, 1.0, 0.0001};
// A phase whose composition sums to no more than this is left undivided, which keeps an absent
// phase from being divided by about zero.
constexpr double NORMALISE_ABOVE = 1.0e-10;

// v counts from 1 in the order P, T, h, x; the clamp keeps any other number inside the array.
double tolerance(int64_t v) { return TOLERANCE[std::clamp<int64_t>(v, 1, 4) - 1]; }

// The pressure-level frame of one state: the pair of levels, their weight, and where the state
// lies on each.
struct LevelFrame {
    // While this is false, the levels, boundary states, offsets and ranges below hold nothing
    // usable.
    bool found = false;
    // `code` selects the row of THX_CURVE and `v` the matching state entry, one higher because the
    // state begins with the pressure: code 1 goes with entry 2, the temperature.
    int64_t lo = 0, hi = 0, variant = 0, levels = 0, code = 1, v = 2;
    // Weight of the level `hi`; `lo` takes 1 - f.
    double f = 0.0;
    LevelState A{}, B{};
    LevelOffsets C{};
    LevelRanges D{};

    int64_t level(int64_t j) const { return j == 1 ? lo : hi; }
};

// Builds the frame the other routines share. The caller's state is changed: its pressure comes
// back as a magnitude, even when no levels are found.
LevelFrame frame_of(const Core& c, int64_t stream, int64_t code, LevelState& state) {
    LevelFrame fr;
    fr.code = std::clamp<int64_t>(code, CURVE_BY_TEMPERATURE, CURVE_BY_QUALITY);
    fr.v = fr.code + 1;
    // The bracket receives the pressure with its sign, so the sign may be dropped only after this
    // call; the interpolation and the weight use the magnitude.
    fr.found = BRACKET_PRESSURE_LEVELS(c, stream, state(1), fr.lo, fr.hi, fr.variant);
    state(1) = std::abs(state(1));
    if (!fr.found) return fr;
    INTERPOLATE_PRESSURE_LEVELS(c, fr.code, fr.lo, fr.hi, fr.variant, state, fr.A, fr.B, fr.C, fr.D);
    // With both indices on one level the loops run once, and blend then ignores the weight.
    fr.levels = levels_distinct(c, fr.lo, fr.hi) ? 2 : 1;
    fr.f = level_blend_weight(c, fr.lo, fr.hi, state(1));
    return fr;
}

// Where the state sits on level j: below its bubble state, beyond its dew state, or inside the
// point range that holds it (held to the level's points).
struct LevelSpot {
    bool liquid = false, vapour = false;
    int64_t first = 1, last = 1;
    double s = 0.0;  // abscissa on the level's curve
    FArray<double, PACKAGE_CURVE_POINTS> X{};  // the level's curve of the given quantity on the range
};

// The clamp keeps point loops inside the fixed curve arrays; a stored count of 0 is read as one
// point.
int64_t point_count(const Core& c, int64_t L) {
    return std::clamp<int64_t>(c.COMPONENT_CURVE_STORE.THX_POINT_COUNT(L), 1, PACKAGE_CURVE_POINTS);
}

// Clamping `last` from `first` upward guarantees 1 <= first <= last <= npt whatever range the
// frame holds. The abscissa `s` stays 0 here, so a caller that interpolates has to set it or pass
// its own.
LevelSpot range_spot(const Core& c, const LevelFrame& fr, int64_t j) {
    const int64_t L = fr.level(j), npt = point_count(c, L);
    LevelSpot sp;
    sp.first = std::clamp<int64_t>(fr.D(1, j), 1, npt);
    sp.last = std::clamp<int64_t>(fr.D(2, j), sp.first, npt);
    for (int64_t u = sp.first; u <= sp.last; ++u) sp.X(u) = c.COMPONENT_CURVE_STORE.THX_CURVE(u, fr.code, L);
    return sp;
}

// The same with the boundary tests of the level-state interpolation: beyond the dew state wins.
LevelSpot state_spot(const Core& c, const LevelFrame& fr, const LevelState& state, int64_t j) {
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    const int64_t L = fr.level(j), npt = point_count(c, L);
    LevelSpot sp = range_spot(c, fr, j);
    // The offset shifts the state onto this level's own curve. The boundary tests below use the
    // unshifted value against boundary states common to both levels, so the levels can differ
    // there only by their phase code.
    sp.s = state(fr.v) + fr.C(fr.code, j);
    const int64_t phase = st.THX_PHASE_CODE(L);
    // With a bubble temperature of 300 K and the tolerance of 0.01 K, 299.995 K still counts as
    // inside the range and 299.98 K as liquid.
    sp.liquid = phase == 0 || state(fr.v) < fr.A(fr.v) - tolerance(fr.v);
    sp.vapour = phase == 1 || state(fr.v) > fr.B(fr.v) + tolerance(fr.v);
    // Shrinking the range to one point makes curve_at return the stored boundary value. X keeps
    // the abscissas of the former range and must not be used with the new one.
    if (sp.liquid) sp.first = sp.last = std::clamp<int64_t>(st.THX_BUBBLE_POINT(L), 1, npt);
    if (sp.vapour) sp.first = sp.last = std::clamp<int64_t>(st.THX_DEW_POINT(L), 1, npt);
    return sp;
}

// One curve of level L at the spot: the point value on a one-point range, else interpolated.
template <class Curve>
double curve_at(const LevelSpot& sp, int64_t mode, Curve value) {
    // A single point has no interval to interpolate in, and X need not cover it after a boundary
    // test has moved the range.
    if (sp.first == sp.last) return value(sp.first);
    FArray<double, PACKAGE_CURVE_POINTS> Y{};
    for (int64_t u = sp.first; u <= sp.last; ++u) Y(u) = value(u);
    double y = 0.0, slope = 0.0;
    int64_t flag = 0;
    INTERPOLATE_TABLE(sp.first, sp.last, sp.X.flat(), Y.flat(), {}, mode, sp.s, y, slope, flag);
    return y;
}

// Level 1 overwrites the result, preset included, and level 2 mixes into it, so the levels have to
// be visited in that order. Values 10 and 20 with f = 0.25 give 0.75 * 10 + 0.25 * 20 = 12.5.
void blend(double& result, double value, int64_t j, double f) { result = j == 1 ? value : (1.0 - f) * result + f * value; }

// The phase fractions, molecular weights and second-liquid mass fraction on a frame already
// found; left at their presets without one.
void phase_split_on_frame(const Core& c, const LevelFrame& fr, int64_t mode, const LevelState& state,
                          PhaseTriple& fractions, PhaseTriple& mol_weights, double& second_liquid) {
    fractions.fill(MISSING_VALUE);
    mol_weights.fill(MISSING_VALUE);
    // Zero rather than the missing value, so a stream without a second liquid on its levels
    // reports a fraction of 0.
    second_liquid = 0.0;
    if (!fr.found) return;
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    for (int64_t j = 1; j <= fr.levels; ++j) {
        const int64_t L = fr.level(j);
        const LevelSpot sp = state_spot(c, fr, state, j);
        const bool two_liquids = st.THX_SECOND_LIQUID(L) == 1;
        // Phase 1 is the first liquid, 2 the vapour and 3 the second liquid.
        for (int64_t p = 1; p <= 3; ++p) {
            // A level without a second liquid gives that phase nothing, except at a single point.
            if (p == 3 && !two_liquids && sp.first != sp.last) continue;
            blend(fractions(p), curve_at(sp, mode, [&](int64_t u) { return st.LEVEL_PHASE_SPLIT(u, p, L); }),
                  j, fr.f);
            blend(mol_weights(p),
                  curve_at(sp, mode, [&](int64_t u) { return st.THX_PHASE_MOL_WEIGHTS(u, p, L); }), j,
                  fr.f);
        }
        if (two_liquids)
            blend(second_liquid,
                  curve_at(sp, mode, [&](int64_t u) { return st.THX_SECOND_LIQUID_FRACTION(u, L); }), j,
                  fr.f);
    }
}

}  // namespace

// There is no status: when no levels are found, the caller sees only the presets in the outputs.
void INTERPOLATE_LEVEL_STATE(const Core& c, int64_t stream, int64_t mode, int64_t code, LevelState& state,
                             PhaseTriple& fractions, PhaseTriple& mol_weights, double& second_liquid) {
    const LevelFrame fr = frame_of(c, stream, code, state);
    phase_split_on_frame(c, fr, mode, state, fractions, mol_weights, second_liquid);
}

void STREAM_COMPONENT_SPLIT_AT_STATE(const Core& c, int64_t stream, int64_t mode, int64_t code, LevelState& state,
                                     SlotVector& x1, SlotVector& y, SlotVector& x2, PhaseTriple& fractions,
                                     PhaseTriple& mol_weights, double& second_liquid, int64_t& n, int64_t& status) {
    x1.fill(MISSING_VALUE);
    y.fill(MISSING_VALUE);
    x2.fill(MISSING_VALUE);
    status = 0;
    const int64_t s = std::abs(stream);
    // A stream number outside the store gives n = 0, so the store is not indexed with it here.
    n = s >= 1 && s <= PACKAGE_STREAMS
            ? std::clamp<int64_t>(c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(s), 0, PACKAGE_RECORD_COMPONENTS)
            : 0;
    // One bracket serves the phase fractions and the compositions, so both sit on the same levels
    // and boundaries.
    const LevelFrame fr = frame_of(c, stream, code, state);
    phase_split_on_frame(c, fr, mode, state, fractions, mol_weights, second_liquid);
    if (!fr.found) {
        status = VLE_REFUSED;
        return;
    }
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    LevelSpot spots[2];
    // A spot does not depend on the component, so it is found once per level and reused for all of
    // them.
    for (int64_t j = 1; j <= fr.levels; ++j) spots[j - 1] = state_spot(c, fr, state, j);
    for (int64_t k = 1; k <= n; ++k) {
        // Absent components keep the missing value and are also left out of the sums below.
        if (st.INPUT_COMPONENT_PRESENT(k, s) != 1) continue;
        const double zk = st.STREAM_COMPONENT_FRACTIONS(k, s);
        for (int64_t j = 1; j <= fr.levels; ++j) {
            const int64_t L = fr.level(j);
            const LevelSpot& sp = spots[j - 1];
            double l1 = MISSING_VALUE, v = MISSING_VALUE, l2 = MISSING_VALUE;
            if (sp.liquid) {
                l1 = zk;
                // Both liquids get the feed scaled by their share. The share is common to all
                // components, so on a single level the normalisation cancels it: a feed of 0.6 and
                // 0.4 with share 0.7 gives 0.42 and 0.28, then 0.6 and 0.4 again. It matters only
                // as a weight when two levels are blended.
                if (st.THX_SECOND_LIQUID(L) == 1) {
                    l1 = zk * st.LEVEL_PHASE_SPLIT(1, 1, L);
                    l2 = zk * st.LEVEL_PHASE_SPLIT(1, 3, L);
                }
            } else if (sp.vapour) {
                v = zk;
            } else {
                l1 = curve_at(sp, mode, [&](int64_t u) { return st.THX_LIQUID_COMPOSITION(k, u, L); });
                v = curve_at(sp, mode, [&](int64_t u) { return st.THX_VAPOUR_COMPOSITION(k, u, L); });
                l2 = curve_at(sp, mode,
                              [&](int64_t u) { return st.THX_SECOND_LIQUID_COMPOSITION(k, u, L); });
            }
            blend(x1(k), l1, j, fr.f);
            blend(y(k), v, j, fr.f);
            blend(x2(k), l2, j, fr.f);
        }
    }
    // The blended values need not sum to 1, so each phase is scaled by its own sum over the
    // present components.
    for (SlotVector* phase : {&x1, &y, &x2}) {
        double sum = 0.0;
        for (int64_t k = 1; k <= n; ++k)
            if (st.INPUT_COMPONENT_PRESENT(k, s) == 1) sum += (*phase)(k);
        if (sum > NORMALISE_ABOVE)
            for (int64_t k = 1; k <= n; ++k)
                if (st.INPUT_COMPONENT_PRESENT(k, s) == 1) (*phase)(k) /= sum;
    }
}

// z is an output for the split request, but an input for the flash, where the caller must have
// filled it. If the split is refused, the routine returns before the request is looked at and z
// stays as it came in.
void STREAM_VLE_AT_POINT(Core& c, int64_t stream, int64_t request, int64_t mode, int64_t code, LevelState& state,
                         SlotVector& z, SlotVector& x1, SlotVector& y, SlotVector& x2, PhaseTriple& fractions,
                         PhaseTriple& mol_weights, double& second_liquid, int64_t& status) {
    // The equilibrium routines get the stream as a negative method number, whichever sign the
    // caller used.
    const int64_t method = -std::abs(stream);
    int64_t n = 0;
    STREAM_COMPONENT_SPLIT_AT_STATE(c, stream, mode, code, state, x1, y, x2, fractions, mol_weights, second_liquid, n,
                                    status);
    if (status != 0) return;
    switch (request) {
        case VLE_REQUEST_SPLIT:
            for (int64_t k = 1; k <= PACKAGE_RECORD_COMPONENTS; ++k)
                z(k) = c.COMPONENT_CURVE_STORE.STREAM_COMPONENT_FRACTIONS(k, std::abs(stream));
            break;
        case VLE_REQUEST_FLASH: {
            // The flash starts from the split's vapour fraction; what it finds is not handed back.
            double V = fractions(2);
            FArray<double, PACKAGE_RECORD_COMPONENTS> K{};
            ISOTHERMAL_FLASH(c, 1, n, method, state(2), state(1), z.flat(), x1.flat(), y.flat(), V, K.flat(), status);
            break;
        }
        case VLE_REQUEST_BUBBLE: {
            FArray<double, PACKAGE_RECORD_COMPONENTS> K{};
            BUBBLE_POINT(c, 1, n, method, state(2), state(1), x1.flat(), y.flat(), K.flat(), status);
            break;
        }
        case VLE_REQUEST_DEW: {
            FArray<double, PACKAGE_RECORD_COMPONENTS> K{};
            DEW_POINT(c, 1, n, method, state(2), state(1), x1.flat(), y.flat(), K.flat(), status);
            break;
        }
        // An unknown request is refused only here, so the split's results are already in the
        // outputs.
        default: status = VLE_REFUSED;
    }
}

// Phase 2 selects the vapour slots and any other value the liquid ones. Entries 7 and 8 of `out`
// are not set and keep the missing value.
void PROPERTY_DIFFERENCE_STEP(int64_t phase, ArrayRef<const double> rec, FArray<double, 10>& out) {
    if (rec.lo() > 1 || rec.hi() < STREAM_RECORD_SLOTS)
        throw CoreError("PROPERTY_DIFFERENCE_STEP", "the record holds fewer than 50 slots");
    out.fill(MISSING_VALUE);
    const int64_t base = phase == 2 ? SLOT_VAPOUR_DENSITY : SLOT_LIQUID_DENSITY;
    out(1) = rec(SLOT_TEMPERATURE);
    // Relies on the four properties of a phase lying in consecutive record slots from its density
    // on.
    for (int64_t k = 0; k < 4; ++k) out(2 + k) = rec(base + k);
    out(9) = rec(phase == 2 ? SLOT_VAPOUR_DENSITY_CHANGE : SLOT_LIQUID_DENSITY_CHANGE);
    // Uses entries 3 to 5, so it has to follow the loop that copies them; a zero divisor gives 0.
    out(6) = out(5) != 0.0 ? out(3) * out(4) / out(5) : 0.0;
    out(10) = rec(SLOT_REGION);
}

// G(k, l) becomes the mean of M over pairs with the first component in class k and the second in
// class l, weighted by x(i) * x(j). With x = 0.2 and 0.3 in class 1, 0.5 in class 2, M(1, 3) = 10
// and M(2, 3) = 20, G(1, 2) = (1 + 3) / 0.25 = 16.
void SUM_PHASE_PAIR_PRODUCTS(int64_t n, ArrayRef<const int64_t> classes, ArrayRef<const double> x,
                             const FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_RECORD_COMPONENTS>& M,
                             FArray<double, 2, 2>& G) {
    FArray<double, 2, 2> weight{};
    G.fill(0.0);
    if (n < 0 || n > PACKAGE_RECORD_COMPONENTS || classes.lo() > 1 || classes.hi() < n || x.lo() > 1 || x.hi() < n)
        throw CoreError("SUM_PHASE_PAIR_PRODUCTS", std::to_string(n) + " components do not fit the vectors");
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t j = 1; j <= n; ++j) {
            const int64_t k = classes(i), l = classes(j);
            // Components of other classes enter neither sum, so they do not dilute the means.
            if (k < 1 || k > 2 || l < 1 || l > 2) continue;
            G(k, l) += x(i) * x(j) * M(i, j);
            weight(k, l) += x(i) * x(j);
        }
    }
    // A class pair without weight gets 0 instead of a division by zero.
    for (int64_t k = 1; k <= 2; ++k)
        for (int64_t l = 1; l <= 2; ++l) G(k, l) = weight(k, l) != 0.0 ? G(k, l) / weight(k, l) : 0.0;
}

// Fills in the other curve quantities of the state from the given one, with their slopes against
// it. It uses range_spot, so the bubble and dew tests are not applied.
void INTERPOLATE_LEVEL_STATE_ALT(const Core& c, int64_t stream, int64_t mode, int64_t code, LevelState& state,
                                 FArray<double, 3>& slopes) {
    // The given quantity is skipped below and keeps 1, its slope against itself.
    slopes.fill(1.0);
    code = std::clamp<int64_t>(code, CURVE_BY_TEMPERATURE, CURVE_BY_ENTHALPY);
    const LevelFrame fr = frame_of(c, stream, code, state);
    if (!fr.found) return;
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    for (int64_t j = 1; j <= fr.levels; ++j) {
        const int64_t L = fr.level(j);
        const LevelSpot sp = range_spot(c, fr, j);
        // A one-point range has no slope, so such a level contributes nothing.
        if (sp.last <= sp.first) continue;
        FArray<double, PACKAGE_CURVE_POINTS> Y{};
        for (int64_t k = 1; k <= 3; ++k) {
            // The given entry is the abscissa for both levels and must stay unchanged until the
            // loop ends.
            if (k == code) continue;
            for (int64_t u = sp.first; u <= sp.last; ++u) Y(u) = st.THX_CURVE(u, k, L);
            double value = 0.0, slope = 0.0;
            int64_t flag = 0;
            INTERPOLATE_TABLE(sp.first, sp.last, sp.X.flat(), Y.flat(), {}, mode, state(fr.v) + fr.C(code, j), value,
                              slope, flag);
            blend(state(k + 1), value, j, fr.f);
            blend(slopes(k), slope, j, fr.f);
        }
    }
}

}  // namespace wymo
