#include "core/properties/state/set_interpolation.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

// Below this pressure (Pa) the pressure carries no information.
constexpr double NO_PRESSURE = 0.001;
// A state within this distance (K) of a boundary counts as on it.
constexpr double SATURATION_TOLERANCE_K = 0.01;
// The straight line of a narrow set needs at least this span (K) to be divided by.
constexpr double LEAST_NARROW_SPAN_K = 1.0e-4;
// dx/dh is kept off zero (kg/J): its inverse is the record's dh/dx.
constexpr double LEAST_DXDH = 1.0e-10;
// Vapour fractions at or below this are no vapour for the condensable fraction.
constexpr double NO_VAPOUR = 1.0e-6;
// Region limits of the quality.
constexpr double LIQUID_BELOW_X = 1.0e-5;
constexpr double VAPOUR_ABOVE_X = 0.99999;
// The phase molecular weights are not taken below this (kg/kmol) when held to their end values.
constexpr double LEAST_MOL_WEIGHT = 2.0;
// Bounds of an extrapolated mass-transfer ratio, as factors of its end values.
constexpr double RATIO_LOW_FACTOR = 0.8;
constexpr double RATIO_HIGH_FACTOR = 1.2;
// Diffusion coefficients scale with temperature to this power.
constexpr double DIFFUSION_EXPONENT = 1.75;
// An end flag of this value marks an end point the level build added; the molecular weights
// leave out the point next to it.
constexpr int64_t END_POINT_ADDED = 2;

bool valid_set(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS; }

// The stream's first and last set, false when it has none.
bool stream_sets(const Core& c, int64_t stream, int64_t& SF, int64_t& SL) {
    if (stream < 1 || stream > PACKAGE_STREAMS) return false;
    SF = c.STREAM_SET_INDEX.STREAM_FIRST_SET(stream);
    SL = c.STREAM_SET_INDEX.STREAM_LAST_SET(stream);
    return valid_set(SF) && valid_set(SL) && SL >= SF;
}

// Indices of a set's curve or level table: the point count held to 1..26, the bubble and dew
// indices as held (0 when there is none), and the indices to read the bubble and dew points at.
struct Indices {
    int64_t n = 1, bubble = 0, dew = 0, b = 1, d = 1;
};

Indices held_indices(int64_t count, int64_t bubble, int64_t dew) {
    Indices ix;
    ix.n = std::clamp<int64_t>(count, 1, PACKAGE_CURVE_POINTS);
    ix.bubble = std::clamp<int64_t>(bubble, 0, ix.n);
    ix.dew = std::clamp<int64_t>(dew, 0, ix.n);
    ix.b = std::max<int64_t>(ix.bubble, 1);
    ix.d = std::max(ix.dew, ix.b);
    return ix;
}

Indices curve_indices(const Core& c, int64_t s) {
    const STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    return held_indices(x.CURVE_POINT_COUNT(s), x.CURVE_BUBBLE_INDEX(s), x.CURVE_DEW_INDEX(s));
}

Indices level_indices(const Core& c, int64_t s) {
    const LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    return held_indices(t.LEVEL_POINT_COUNT(s), t.LEVEL_BUBBLE_INDEX(s), t.LEVEL_DEW_INDEX(s));
}

// A set's T-h-x curve has neither a bubble nor a dew point.
bool no_boundary(const Core& c, int64_t s) {
    return c.STREAM_SET_INDEX.CURVE_BUBBLE_INDEX(s) <= 0 && c.STREAM_SET_INDEX.CURVE_DEW_INDEX(s) <= 0;
}

// One column of a (point, set) array as an array from point 1.
ArrayRef<const double> column(const FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS>& a, int64_t s) {
    return ArrayRef<const double>(&a(1, s), 1, PACKAGE_CURVE_POINTS);
}

// The one or two sets of a call, the pressure at which they are read and the pressure mode.
struct Bracket {
    int64_t set1 = 0, set2 = 0;
    double p = 0.0;
    int64_t mode = 0;
    bool two() const { return set2 != set1; }
};

enum class Pressures { of_sets, of_levels };
enum class BubbleIndices { of_curves, of_levels };

// Pressure mode, bracketing and the bubble-point check of the pair, on sets SF..SL. The point
// values bracket by the level pressures whatever the mode; the others by the set pressures, on
// the first set alone in mode 1. Of a pair where only one set has a bubble point (by the curve's
// or the level table's index), that set is used alone.
Bracket bracket_sets(const Core& c, int64_t SF, int64_t SL, double P, Pressures by, BubbleIndices bubbles) {
    Bracket k;
    k.p = P;
    if (P > NO_PRESSURE) {
        k.mode = c.STREAM_SET_INDEX.SET_PRESSURE_DEPENDENCE(SF);
    } else if (P > -NO_PRESSURE) {
        k.mode = 1;
    } else {
        k.p = -P;
        k.mode = 2;
    }
    const bool levels = by == Pressures::of_levels;
    const bool one = SF == SL || (levels ? k.p < NO_PRESSURE : k.mode == 1);
    if (one) {
        k.set1 = k.set2 = SF;
    } else {
        bracket_pressure_pair(levels ? c.LEVEL_PROPERTY_TABLES.LEVEL_PRESSURE : c.DATA_SET_CURVES.SET_PRESSURE, SF, SL,
                              k.p, k.set1, k.set2);
    }
    if (k.two()) {
        const auto has_bubble = [&](int64_t s) {
            return (bubbles == BubbleIndices::of_levels ? level_indices(c, s) : curve_indices(c, s)).bubble > 0;
        };
        const bool has1 = has_bubble(k.set1), has2 = has_bubble(k.set2);
        if (has1 && !has2) k.set2 = k.set1;
        if (has2 && !has1) k.set1 = k.set2;
    }
    return k;
}

// The weight of the second set in the blend.
double weight(const FArray<double, PACKAGE_DATA_SETS>& pressures, const Bracket& k) {
    return (k.p - pressures(k.set1)) / (pressures(k.set2) - pressures(k.set1));
}

double blend(double y1, double y2, double W) { return y1 + W * (y2 - y1); }

// The ln P term of a pass on set s.
double log_term(const Core& c, const Bracket& k, int64_t s) {
    return k.mode == 2 ? std::log(k.p / c.DATA_SET_CURVES.SET_PRESSURE(s)) : 0.0;
}

// ---- Boundaries ----

// Latent heat, dT/dh and dx/dh of one pass.
struct CurveValues {
    double lat = 0.0, dTdh = 0.0, dxdh = 0.0;
};

// The slope at H between points D and D + 1 from the chord J and the point slopes Lp and Mp,
// kept so that the curve between the points does not overshoot.
double limited_slope(double J, double Lp, double Mp, double H) {
    double N = (Lp - J) / 2.0, O = (Mp - J) / 2.0;
    if (J >= Lp && Mp >= J) O = std::min(O, -2.0 * N);
    if (J >= Mp && Lp >= J) N = std::min(N, -2.0 * O);
    if (Lp >= J && Mp >= J) {
        N = std::min(N, J);
        O = std::min(O, J);
    }
    return J + N + H * (O - N);
}

CurveValues single_phase_values(const Core& c, int64_t s, const Indices& ix, double T, double C) {
    const LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    const int64_t D = T > C ? ix.d : ix.b;
    return {t.LEVEL_LATENT_HEAT(D, s), t.LEVEL_DTDH(D, s), t.LEVEL_DXDH(D, s)};
}

// At the place of T between B and C (K) moved onto the set's own boiling range.
CurveValues two_phase_values(const Core& c, int64_t s, const Indices& ix, double T, double B, double C) {
    if (ix.d <= ix.b) return single_phase_values(c, s, ix, T, C);
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    const double f = (T - B) / (C - B);
    const double Ts = d.CURVE_TEMPERATURE(ix.b, s) + f * (d.CURVE_TEMPERATURE(ix.d, s) - d.CURVE_TEMPERATURE(ix.b, s));
    int64_t D = ix.b;
    while (Ts > d.CURVE_TEMPERATURE(D + 1, s) && D + 1 < ix.d) ++D;
    const double T0 = d.CURVE_TEMPERATURE(D, s), T1 = d.CURVE_TEMPERATURE(D + 1, s);
    const double H = T1 != T0 ? (Ts - T0) / (T1 - T0) : 0.0;
    const double dh = d.CURVE_ENTHALPY(D + 1, s) - d.CURVE_ENTHALPY(D, s);

    // Across its upper half every segment's slopes go over to the point's own at its upper end,
    // across its lower half to the one at its lower end, so that the segments on either side of
    // a point meet there. The rule alone ends a segment halfway between its chord and the point's
    // slope, and the next starts halfway between its own chord and that slope: at the dew point
    // (which a state above it takes) a condensing coefficient formed from the slope (the
    // vapour's share of the heat) stepped by a sixth, and inside the split dT/dh stepped by a
    // third where two chords differ (carbon dioxide with 0.5 % hydrogen at 70.8 bar, its gas
    // film with it by 7 %), so that a march whose node sat there swung from sweep to sweep.
    // A point's slope that is not positive (a level build may leave 0 there) is no slope to meet.
    const double to_upper = smootherstep(2.0 * H - 1.0);
    const double to_lower = smootherstep(1.0 - 2.0 * H);
    const auto meet_ends = [&](double slope, double at_lower, double at_upper) {
        if (at_upper > 0.0) slope += to_upper * (at_upper - slope);
        if (at_lower > 0.0) slope += to_lower * (at_lower - slope);
        return slope;
    };

    CurveValues v;
    v.lat = blend(t.LEVEL_LATENT_HEAT(D, s), t.LEVEL_LATENT_HEAT(D + 1, s), H);
    // A chord that is not a number takes the slope rule, as a rising chord does.
    const double JT = (T1 - T0) / dh;
    v.dTdh = !(JT <= 0.0) ? meet_ends(limited_slope(JT, t.LEVEL_DTDH(D, s), t.LEVEL_DTDH(D + 1, s), H),
                                      t.LEVEL_DTDH(D, s), t.LEVEL_DTDH(D + 1, s))
                          : 0.0;
    const double Jx = (d.CURVE_QUALITY(D + 1, s) - d.CURVE_QUALITY(D, s)) / dh;
    if (!(Jx <= 0.0)) {
        v.dxdh = meet_ends(limited_slope(Jx, t.LEVEL_DXDH(D, s), t.LEVEL_DXDH(D + 1, s), H), t.LEVEL_DXDH(D, s),
                           t.LEVEL_DXDH(D + 1, s));
        if (std::abs(v.dxdh) < LEAST_DXDH) v.dxdh = LEAST_DXDH;
    } else {
        v.dxdh = Jx < -LEAST_DXDH ? Jx : LEAST_DXDH;
    }
    return v;
}

// ---- Curve and point values: the boundaries at P on the level tables ----

struct LevelBoundaries {
    double TbP = 0.0, TdP = 0.0, HLbP = 0.0, HVdP = 0.0;
};

// The bubble and dew temperatures (and phase enthalpies) at p from set1's level table, moved
// along ln P by set1's own boundary slopes or, when both sets boil, by the slopes between them.
LevelBoundaries level_boundaries(const Core& c, const Bracket& k) {
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    const int64_t s1 = k.set1, s2 = k.set2;
    const Indices i1 = level_indices(c, s1), i2 = level_indices(c, s2);
    double sTb = d.SET_BOUNDARY_SLOPE(1, s1), sTd = d.SET_BOUNDARY_SLOPE(2, s1);
    double sHb = d.SET_BOUNDARY_FACTOR(1, s1), sHd = d.SET_BOUNDARY_FACTOR(2, s1);
    if (k.two() && i1.bubble > 0 && i2.bubble > 0) {
        const double v = std::log(d.SET_PRESSURE(s2) / d.SET_PRESSURE(s1));
        sTb = (t.LEVEL_TEMPERATURE(i2.b, s2) - t.LEVEL_TEMPERATURE(i1.b, s1)) / v;
        sTd = (t.LEVEL_TEMPERATURE(i2.d, s2) - t.LEVEL_TEMPERATURE(i1.d, s1)) / v;
        sHb = (t.LEVEL_LIQUID_ENTHALPY(i2.b, s2) - t.LEVEL_LIQUID_ENTHALPY(i1.b, s1)) / v;
        sHd = (t.LEVEL_VAPOUR_ENTHALPY(i2.d, s2) - t.LEVEL_VAPOUR_ENTHALPY(i1.d, s1)) / v;
    }
    const double L = log_term(c, k, s1);
    const double Tb = t.LEVEL_TEMPERATURE(i1.b, s1), Td = t.LEVEL_TEMPERATURE(i1.d, s1);
    LevelBoundaries B;
    if (L < 0.0 && !k.two()) {
        // Below a lone set's pressure 1/T is taken linear in ln P.
        B.TbP = Tb / (1.0 - L * sTb / Tb);
        B.TdP = Td / (1.0 - L * sTd / Td);
    } else {
        B.TbP = Tb + sTb * L;
        B.TdP = Td + sTd * L;
    }
    if (B.TbP > B.TdP) B.TbP = B.TdP = 0.5 * (B.TbP + B.TdP);
    B.HLbP = t.LEVEL_LIQUID_ENTHALPY(i1.b, s1) + sHb * L;
    B.HVdP = t.LEVEL_VAPOUR_ENTHALPY(i1.d, s1) + sHd * L;
    if (B.HLbP > B.HVdP) {
        B.HLbP = 0.5 * (B.HLbP + B.HVdP);
        B.HVdP = B.HLbP + 1.0;
    }
    return B;
}

// The level columns carry no slopes of their own: a mode that would read given slopes takes the
// shape-keeping cubic instead.
double interpolate(ArrayRef<const double> x, ArrayRef<const double> y, int64_t lo, int64_t hi, int64_t mode, double at,
                   double& slope) {
    double value = 0.0;
    int64_t range_flag = 0;
    INTERPOLATE_TABLE(lo, hi, x, y, {}, interpolation_mode(mode), at, value, slope, range_flag);
    return value;
}

// hL and hV of one pass on set s.
void phase_enthalpies(const Core& c, int64_t s, int64_t mode, double TL, double TV, const LevelBoundaries& B, double& hL,
                      double& hV) {
    const LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    const Indices ix = level_indices(c, s);
    const ArrayRef<const double> TT = column(t.LEVEL_TEMPERATURE, s);
    const ArrayRef<const double> HL = column(t.LEVEL_LIQUID_ENTHALPY, s), HV = column(t.LEVEL_VAPOUR_ENTHALPY, s);
    const double TLs = TL - (B.TbP - TT(ix.b)), TVs = TV - (B.TdP - TT(ix.d));
    const int64_t liquid_lo = TLs > B.TbP - SATURATION_TOLERANCE_K ? ix.b : 1;
    const int64_t vapour_hi = TVs < B.TdP + SATURATION_TOLERANCE_K ? ix.d : ix.n;
    double slope = 0.0;
    hL = interpolate(TT, HL, liquid_lo, ix.d, mode, TLs, slope);
    hV = interpolate(TT, HV, ix.b, vapour_hi, mode, TVs, slope);
    if (TL > B.TdP && ix.dew > 0) hL = hV - (HV(ix.d) - HL(ix.d));
    if (TV < B.TbP && ix.bubble > 0) hV = hL + (HV(ix.b) - HL(ix.b));
    hL += B.HLbP - HL(ix.b);
    hV += B.HVdP - HV(ix.d);
}

// The level values of one pass of the point values, each with its temperature slope, and the
// vapour fraction before it is held to 0..1.
struct PointPass {
    double ML = 0.0, MV = 0.0, r = 0.0, xv = 0.0, xv_free = 0.0;
    double dML = 0.0, dMV = 0.0, dr = 0.0, dxv = 0.0;
};

double held_between(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

PointPass point_pass(const Core& c, int64_t s, int64_t mode, int64_t pressure_mode, double T, const LevelBoundaries& B,
                     bool molecular_weights = true) {
    const LEVEL_PROPERTY_TABLES& t = c.LEVEL_PROPERTY_TABLES;
    const Indices ix = level_indices(c, s);
    const ArrayRef<const double> TT = column(t.LEVEL_TEMPERATURE, s);
    const ArrayRef<const double> ML = column(t.LEVEL_LIQUID_MOL_WEIGHT, s), MV = column(t.LEVEL_VAPOUR_MOL_WEIGHT, s);
    const ArrayRef<const double> XV = column(t.LEVEL_VAPOUR_FRACTION, s);
    const ArrayRef<const double> R = column(c.STREAM_COMPONENT_DEFINITIONS.LEVEL_MASS_TRANSFER_FACTOR, s);
    const int64_t b = ix.b, d = ix.d;
    const bool bubble_added = t.LEVEL_BUBBLE_ADDED(s) == END_POINT_ADDED;
    const bool dew_added = t.LEVEL_DEW_ADDED(s) == END_POINT_ADDED;

    double TLs = T - (B.TbP - TT(b)), TVs = T - (B.TdP - TT(d));
    // Inside the range at P the place between bubble and dew is kept on the set's own range, as far
    // as both ranges are wide enough to place it on.
    const double stretched = 1.0 - narrow_range_share(std::min(B.TdP - B.TbP, TT(d) - TT(b)));
    if (pressure_mode == 2 && stretched > 0.0 && !bubble_added && !dew_added && B.TbP <= T && T <= B.TdP) {
        const double g = (TT(d) - TT(b)) / (B.TdP - B.TbP);
        TLs += stretched * (TT(b) + g * (T - B.TbP) - TLs);
        TVs += stretched * (TT(d) + g * (T - B.TdP) - TVs);
    }

    // A narrow range is straight lines between its two boundary points, a wide one the table's
    // curves, a range in between the blend of the two; both read the place on the set's own range
    // (the vapour's, by the dew point's move), so that they meet.
    const double span = TT(d) - TT(b);
    const double line_share = narrow_range_share(std::abs(span));
    PointPass line;
    if (line_share > 0.0) {
        const bool divisible = span > LEAST_NARROW_SPAN_K;
        line.xv_free = divisible ? (TVs - TT(b)) / span : 0.0;
        line.xv = std::clamp(line.xv_free, 0.0, 1.0);
        if (divisible) line.dxv = 1.0 / span;
        if (molecular_weights) {
            line.ML = blend(ML(b), ML(d), line.xv);
            line.MV = blend(MV(b), MV(d), line.xv);
            line.r = blend(R(b), R(d), line.xv);
            if (divisible) {
                line.dML = (ML(d) - ML(b)) / span;
                line.dMV = (MV(d) - MV(b)) / span;
                line.dr = (R(d) - R(b)) / span;
            }
        }
        if (line_share >= 1.0) return line;
    }
    const auto with_line = [&](PointPass v) {
        if (line_share > 0.0) {
            v.ML = blend(v.ML, line.ML, line_share);
            v.MV = blend(v.MV, line.MV, line_share);
            v.r = blend(v.r, line.r, line_share);
            v.xv_free = blend(v.xv_free, line.xv_free, line_share);
            v.dML = blend(v.dML, line.dML, line_share);
            v.dMV = blend(v.dMV, line.dMV, line_share);
            v.dr = blend(v.dr, line.dr, line_share);
            v.dxv = blend(v.dxv, line.dxv, line_share);
            v.xv = std::clamp(v.xv_free, 0.0, 1.0);
        }
        return v;
    };

    PointPass v;
    if (!molecular_weights) {
        v.xv_free = interpolate(TT, XV, b, d, mode, TVs, v.dxv);
        v.xv = std::clamp(v.xv_free, 0.0, 1.0);
        return with_line(v);
    }
    const int64_t vapour_lo = bubble_added ? b + 1 : b;
    const int64_t liquid_hi = dew_added ? d - 1 : d;
    v.ML = interpolate(TT, ML, b, liquid_hi, mode, TLs, v.dML);
    v.MV = interpolate(TT, MV, vapour_lo, d, mode, TVs, v.dMV);
    v.r = interpolate(TT, R, b, d, mode, TVs, v.dr);
    v.xv_free = interpolate(TT, XV, b, d, mode, TVs, v.dxv);
    if (T < TT(b) || T > TT(liquid_hi))
        v.ML = held_between(v.ML, std::max(LEAST_MOL_WEIGHT, std::min(ML(b), ML(d))), std::max(ML(b), ML(d)));
    if (T < TT(vapour_lo) || T > TT(d))
        v.MV = held_between(v.MV, std::max(LEAST_MOL_WEIGHT, std::min(MV(b), MV(d))), std::max(MV(b), MV(d)));
    if (T < TT(b) || T > TT(d))
        v.r = held_between(v.r, RATIO_LOW_FACTOR * std::min(R(b), R(d)), RATIO_HIGH_FACTOR * std::max(R(b), R(d)));
    v.xv = std::clamp(v.xv_free, 0.0, 1.0);
    return with_line(v);
}

// The diffusion coefficient of set s at T, or the marker when the set does not give it.
double diffusion_at(const Core& c, int64_t s, double T) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const double D0 = d.SET_DIFFUSION_COEFF(s), T0 = d.SET_DIFFUSION_REF_T(s);
    if (!IS_GIVEN(D0) || !IS_GIVEN(T0) || !(T0 > 0.0)) return M;
    return D0 * std::pow(T / T0, DIFFUSION_EXPONENT);
}

// The condensable fraction of a vapour of mass fraction xv in which G is incondensable; without
// vapour that of the first vapour to form.
double condensable_fraction(double G, double xv) {
    if (xv > NO_VAPOUR) return 1.0 - std::min(1.0, G / xv);
    return IS_GIVEN(G) && G > 0.0 ? 0.0 : 1.0;
}

double condensable_slope(double G, double dxv, double xv) {
    return xv > NO_VAPOUR ? std::max(0.0, G * dxv / (xv * xv)) : 0.0;
}

}  // namespace

int64_t INTERPOLATE_SET_BOUNDARIES(const Core& c, int64_t stream, double P, double T, ArrayRef<double> record) {
    for (int64_t k : {6, 8, 16, 18, 19, 25, 26, 27, 28}) record(k) = M;
    int64_t SF = 0, SL = 0;
    if (!stream_sets(c, stream, SF, SL)) return 0;
    record(9) = c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(stream);
    const Bracket k = bracket_sets(c, SF, SL, P, Pressures::of_sets, BubbleIndices::of_curves);
    const Indices i1 = curve_indices(c, k.set1);
    if (i1.bubble == 0) return 0;

    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const double sb = d.SET_BOUNDARY_SLOPE(1, k.set1), sd = d.SET_BOUNDARY_SLOPE(2, k.set1);
    const double L = log_term(c, k, k.set1);
    double B = d.CURVE_TEMPERATURE(i1.b, k.set1) + sb * L;
    double C = d.CURVE_TEMPERATURE(i1.d, k.set1) + sd * L;
    if (B > C) B = C = 0.5 * (B + C);
    record(6) = sb;
    record(16) = sd;
    record(18) = B;
    record(19) = C;
    record(27) = c.LEVEL_PROPERTY_TABLES.STREAM_REGRID_VALUES(1, stream);
    record(28) = c.LEVEL_PROPERTY_TABLES.STREAM_REGRID_VALUES(2, stream);

    // Written so that a comparison with a value that is not a number counts as met. Within a range
    // the curve's values take over from the boundary point's as the range widens.
    const bool inside = !(T < B) && !(T > C);
    const double curve_share = inside ? 1.0 - narrow_range_share(C - B) : 0.0;
    const int64_t status = T < B - SATURATION_TOLERANCE_K || T > C + SATURATION_TOLERANCE_K ? 1 : 0;
    const auto pass = [&](int64_t s) {
        const Indices ix = curve_indices(c, s);
        const CurveValues point = single_phase_values(c, s, ix, T, C);
        if (!(curve_share > 0.0)) return point;
        const CurveValues curve = two_phase_values(c, s, ix, T, B, C);
        if (curve_share >= 1.0) return curve;
        return CurveValues{blend(point.lat, curve.lat, curve_share), blend(point.dTdh, curve.dTdh, curve_share),
                           blend(point.dxdh, curve.dxdh, curve_share)};
    };
    CurveValues v = pass(k.set1);
    if (k.two()) {
        const CurveValues v2 = pass(k.set2);
        const double W = weight(d.SET_PRESSURE, k);
        v = {blend(v.lat, v2.lat, W), blend(v.dTdh, v2.dTdh, W), blend(v.dxdh, v2.dxdh, W)};
    }
    // A point value of dx/dh can be 0 (at a dew point the level build may leave one): kept off
    // zero as the two-phase rule keeps its own, so that dh/dx stays finite.
    if (std::abs(v.dxdh) < LEAST_DXDH) v.dxdh = LEAST_DXDH;
    record(8) = v.lat;
    record(25) = v.dTdh;
    record(26) = 1.0 / v.dxdh;
    return status;
}

int64_t INTERPOLATE_SET_CURVE_VALUES(Core& c, int64_t stream, int64_t mode, int64_t request, double P, double TL,
                                     double TV, double& hL, double& hV) {
    int64_t SF = 0, SL = 0;
    if (!stream_sets(c, stream, SF, SL)) return 1;
    if (no_boundary(c, SF)) {
        const bool liquid = c.DATA_SET_CURVES.CURVE_QUALITY(1, SF) < 0.5;
        double T = liquid ? TL : TV, h = liquid ? hL : hV, x = 0.0, dTdh = 0.0;
        STREAM_FLASH(c, stream, 1, request, P, T, h, x, dTdh);
        (liquid ? hL : hV) = h;
        return 1;
    }
    if (no_boundary(c, SL)) SL = SF;
    const Bracket k = bracket_sets(c, SF, SL, P, Pressures::of_sets, BubbleIndices::of_levels);
    const LevelBoundaries B = level_boundaries(c, k);

    // Within a narrow range the phases are the boundaries' own; the tables take over as it widens.
    const bool saturated = B.TbP - SATURATION_TOLERANCE_K <= TL && TL <= B.TdP + SATURATION_TOLERANCE_K;
    const double line_share = saturated ? narrow_range_share(B.TdP - B.TbP) : 0.0;
    if (line_share >= 1.0) {
        hL = B.HLbP;
        hV = B.HVdP;
        return 0;
    }
    phase_enthalpies(c, k.set1, mode, TL, TV, B, hL, hV);
    if (k.two()) {
        double hL2 = 0.0, hV2 = 0.0;
        phase_enthalpies(c, k.set2, mode, TL, TV, B, hL2, hV2);
        const double W = weight(c.DATA_SET_CURVES.SET_PRESSURE, k);
        hL = blend(hL, hL2, W);
        hV = blend(hV, hV2, W);
    }
    hL = blend(hL, B.HLbP, line_share);
    hV = blend(hV, B.HVdP, line_share);
    return 0;
}

double INTERPOLATE_SET_CONDENSABLE_FRACTION(const Core& c, int64_t stream, int64_t mode, double T, double P) {
    int64_t SF = 0, SL = 0;
    if (!stream_sets(c, stream, SF, SL) || no_boundary(c, SF)) return M;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const Bracket k = bracket_sets(c, SF, SL, P, Pressures::of_levels, BubbleIndices::of_levels);
    const LevelBoundaries B = level_boundaries(c, k);
    const PointPass p1 = point_pass(c, k.set1, mode, k.mode, T, B, false);
    const double G1 = d.SET_INCONDENSABLE_FRACTION(k.set1);
    if (!k.two()) return condensable_fraction(G1, p1.xv);
    const PointPass p2 = point_pass(c, k.set2, mode, k.mode, T, B, false);
    const double W = weight(c.LEVEL_PROPERTY_TABLES.LEVEL_PRESSURE, k);
    const double xv = std::clamp(blend(p1.xv_free, p2.xv, W), 0.0, 1.0);
    return condensable_fraction(blend(G1, d.SET_INCONDENSABLE_FRACTION(k.set2), W), xv);
}

int64_t INTERPOLATE_SET_POINT_VALUES(Core& c, int64_t stream, int64_t mode, double T, double P, double& r,
                                     ArrayRef<double> V) {
    r = M;
    for (int64_t i = 1; i <= SET_POINT_VALUES; ++i) V(i) = M;
    int64_t SF = 0, SL = 0;
    if (!stream_sets(c, stream, SF, SL)) return 0;
    const double MW = c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(stream);
    if (no_boundary(c, SF)) {
        const double x1 = c.DATA_SET_CURVES.CURVE_QUALITY(1, SF);
        if (!(x1 > VAPOUR_ABOVE_X)) V(1) = MW;
        if (x1 >= LIQUID_BELOW_X) V(2) = MW;
        return 0;
    }

    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const Bracket k = bracket_sets(c, SF, SL, P, Pressures::of_levels, BubbleIndices::of_levels);
    const LevelBoundaries B = level_boundaries(c, k);
    const int64_t s1 = k.set1, s2 = k.set2;

    const PointPass p1 = point_pass(c, s1, mode, k.mode, T, B);
    const double G1 = d.SET_INCONDENSABLE_FRACTION(s1);
    V(1) = p1.ML;
    V(2) = p1.MV;
    V(3) = d.SET_PAIR_MOL_WEIGHTS(1, s1);
    V(4) = d.SET_PAIR_MOL_WEIGHTS(2, s1);
    V(5) = p1.xv;
    V(6) = condensable_fraction(G1, p1.xv);
    V(7) = diffusion_at(c, s1, T);
    V(11) = p1.dML;
    V(12) = p1.dMV;
    V(13) = d.SET_PAIR_DIFFUSION_VOLUMES(1, s1);
    V(14) = d.SET_PAIR_DIFFUSION_VOLUMES(2, s1);
    V(15) = p1.dxv;
    V(16) = condensable_slope(G1, p1.dxv, p1.xv);
    V(17) = p1.dr;
    r = p1.r;
    const int64_t code = d.SET_DIFFUSION_METHOD(s1);

    if (k.two()) {
        const PointPass p2 = point_pass(c, s2, mode, k.mode, T, B);
        const double W = weight(c.LEVEL_PROPERTY_TABLES.LEVEL_PRESSURE, k);
        const double G2 = d.SET_INCONDENSABLE_FRACTION(s2);
        V(1) = blend(V(1), p2.ML, W);
        V(2) = blend(V(2), p2.MV, W);
        V(3) = blend(V(3), d.SET_PAIR_MOL_WEIGHTS(1, s2), W);
        V(4) = blend(V(4), d.SET_PAIR_MOL_WEIGHTS(2, s2), W);
        const double D2 = diffusion_at(c, s2, T);
        V(7) = IS_GIVEN(V(7)) && IS_GIVEN(D2) ? blend(V(7), D2, W) : M;
        V(11) = blend(V(11), p2.dML, W);
        V(12) = blend(V(12), p2.dMV, W);
        V(15) = blend(V(15), p2.dxv, W);
        V(17) = blend(V(17), p2.dr, W);
        r = blend(r, p2.r, W);
        const double xv = std::clamp(blend(p1.xv_free, p2.xv, W), 0.0, 1.0);
        V(5) = xv;
        V(6) = condensable_fraction(blend(G1, G2, W), xv);
        V(16) = blend(V(16), condensable_slope(G2, p2.dxv, xv), W);
    }
    if (V(5) < LIQUID_BELOW_X) V(1) = MW;
    if (V(5) > VAPOUR_ABOVE_X) V(2) = MW;
    return code;
}

}  // namespace wymo
