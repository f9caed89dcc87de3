#include "core/properties/state/stream_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

// Below this pressure (Pa) the pressure carries no information: the first set alone is used.
constexpr double NO_PRESSURE = 0.001;

// Region limits of the quality.
constexpr double LIQUID_BELOW_X = 1.0e-5;
constexpr double VAPOUR_ABOVE_X = 0.99999;

// A boiling range up to the first width (K) is a straight line between the bubble and dew states,
// from the second it is the set's curve, and between the two a blend of them; a given temperature
// within the tolerance (K) of a narrow range counts as saturated.
constexpr double NARROW_LINE_K = 0.05;
constexpr double NARROW_CURVE_K = 0.15;
constexpr double SATURATION_TOLERANCE_K = 0.01;

// The liquid's shift to the bubble state at P fades over at least these distances below it.
constexpr double LEAST_FADE_K = 10.0;
constexpr double LEAST_FADE_J = 10000.0;
// With one set the fade runs over four times the shift itself.
constexpr double LONE_SET_FADE_FACTOR = 4.0;

// Two sets far apart in pressure (ln P ratio above this) may have bubble or dew qualities that
// differ by more than the margin; the upper set's quality is then taken.
constexpr double FAR_APART_LN_P = 0.5;
constexpr double BOUNDARY_QUALITY_MARGIN = 0.01;

constexpr double SPLIT_EPSILON = 1.0e-10;  // keeps the rescale of the liquid split finite
constexpr double LEAST_SPLIT_PART = 1.0e-10;
constexpr double LEAST_REMAINING_LIQUID = 1.0e-5;
constexpr double SAME_TEMPERATURE_K = 1.0e-6;

// The refinement of a given temperature.
constexpr double REFINE_TOLERANCE_K = 0.01;
constexpr int64_t REFINE_STEPS = 10;
constexpr double LEAST_REFINE_SLOPE = 1.0e-6;  // K kg/J
constexpr double OPEN_ENTHALPY = 1.0e10;       // J/kg, a bound that does not bind
constexpr double REFINE_LIQUID_BELOW_X = 1.0e-6;
constexpr double REFINE_VAPOUR_ABOVE_X = 0.999999;

bool valid_set(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS; }

void check_flash_type(int64_t type) {
    if (type == FLASH_GIVEN_T_VAPOUR || (type >= FLASH_GIVEN_T && type <= FLASH_DEW)) return;
    throw CoreError("STREAM_FLASH", "flash type " + std::to_string(type) + " is not one of -1, 1 to 5");
}

// One data set's curve, its counts held to the block's capacity.
struct SetCurve {
    const DATA_SET_CURVES* d = nullptr;
    int64_t s = 0;
    int64_t n = 1, ib = 0, id = 0;

    double T(int64_t i) const { return d->CURVE_TEMPERATURE(i, s); }
    double h(int64_t i) const { return d->CURVE_ENTHALPY(i, s); }
    double x(int64_t i) const { return d->CURVE_QUALITY(i, s); }
    ArrayRef<const double> column(int64_t k) const {
        return ArrayRef<const double>(&d->SET_THX_CURVE(1, k, s), 1, PACKAGE_CURVE_POINTS);
    }
    ArrayRef<const double> Ts() const { return column(1); }
    ArrayRef<const double> hs() const { return column(2); }
    ArrayRef<const double> xs() const { return column(3); }
};

SetCurve set_curve(const Core& c, int64_t s) {
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    SetCurve v;
    v.d = &c.DATA_SET_CURVES;
    v.s = s;
    v.n = std::clamp<int64_t>(ix.CURVE_POINT_COUNT(s), 1, PACKAGE_CURVE_POINTS);
    v.ib = std::clamp<int64_t>(ix.CURVE_BUBBLE_INDEX(s), 0, v.n);
    v.id = v.ib > 0 ? std::clamp<int64_t>(ix.CURVE_DEW_INDEX(s), v.ib, v.n) : 0;
    return v;
}

int64_t region_of(double x) {
    if (x < LIQUID_BELOW_X) return 1;
    if (x > VAPOUR_ABOVE_X) return 5;
    return 3;
}

// Link, pressure mode, bracketing and the two-phase check of the pair. False for a stream without
// data sets.
bool bracket_state(const Core& c, int64_t stream, double P, double& PA, int64_t& M, int64_t& I1, int64_t& I2) {
    const STREAM_LINKS& links = c.STREAM_LINKS;
    int64_t s = stream < 0 ? -stream : stream;
    if (stream > 0 && s <= PACKAGE_STREAMS && links.STREAM_KIND_CODE(s) != 0 && links.LINKED_STREAM(s) > 0)
        s = links.LINKED_STREAM(s);
    if (s < 1 || s > PACKAGE_STREAMS) return false;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const int64_t NF = ix.STREAM_FIRST_SET(s), NL = ix.STREAM_LAST_SET(s);
    if (NF == 0 || NL == 0) return false;
    if (!valid_set(NF) || !valid_set(NL) || NL < NF) return false;

    PA = P;
    if (P > NO_PRESSURE) {
        M = ix.SET_PRESSURE_DEPENDENCE(NF);
    } else if (P > -NO_PRESSURE) {
        M = 1;
    } else {
        PA = -P;
        M = 2;
    }
    if (NF == NL || M == 1) {
        I1 = I2 = NF;
    } else {
        bracket_set_pair(c, NF, NL, PA, I1, I2);
    }
    if (I2 > I1) {
        const int64_t ib1 = set_curve(c, I1).ib, ib2 = set_curve(c, I2).ib;
        if (ib1 == 0 && ib2 > 0) I1 = I2;
        if (ib1 > 0 && ib2 == 0) I2 = I1;
    }
    return true;
}

// The state at P as the boundaries of pass 1 give it: bubble and dew temperature and enthalpy
// and the distances over which the liquid's shift fades.
struct Boundaries {
    double TB = 0, TD = 0, HB = 0, HD = 0;
    double TSCALE = 0, HSCALE = 0;
};

// Results of one pass on one set, and the blend of two.
struct PassResult {
    double T = 0, h = 0, x = 0, dTdh = 0, dxdh = 0;
    FArray<double, 2> split{};
};

void rescale_split(FArray<double, 2>& split, double x) {
    const double f = (1.0 - x) / (split(1) + split(2) + SPLIT_EPSILON);
    split(1) *= f;
    split(2) *= f;
}

// The split between the two liquid phases on the linear path of a given temperature, segment J
// at TM on the set's own curve, for a set where one liquid phase vanishes after curve index k.
// Past the vanishing point the curve's own segment is replaced by the part beyond it, so h and
// x may change.
void linear_liquid_split(const Core& c, const SetCurve& S, int64_t J, double TM, double& h, double& x,
                         FArray<double, 2>& split) {
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    const int64_t s = S.s;
    const int64_t k = pc.LIQUID_END_INDEX(s);
    if (k <= 0) return;
    const int64_t gone = pc.LIQUID_END_PHASE(s) == 1 ? 1 : 2;
    const int64_t kept = 3 - gone;
    const double Tv = pc.LIQUID_END_STATE(1, s), hv = pc.LIQUID_END_STATE(2, s), xv = pc.LIQUID_END_STATE(3, s);
    const auto S_at = [&](int64_t i, int64_t p) { return pc.LEVEL_LIQUID_SPLIT(i, p, s); };

    if (J < k) {
        const double F = (TM - S.T(J)) / (S.T(J + 1) - S.T(J));
        for (int64_t p = 1; p <= 2; ++p) split(p) = S_at(J, p) + F * (S_at(J + 1, p) - S_at(J, p));
        rescale_split(split, x);
    } else if (J > k || std::abs(S.T(J) - Tv) <= SAME_TEMPERATURE_K) {
        split(gone) = 0.0;
        split(kept) = std::max(LEAST_REMAINING_LIQUID, 1.0 - x);
    } else if (TM <= Tv) {
        const double F = (TM - S.T(J)) / (Tv - S.T(J));
        h = S.h(J) + F * (hv - S.h(J));
        x = S.x(J) + F * (xv - S.x(J));
        for (int64_t p = 1; p <= 2; ++p) split(p) = S_at(J, p) + F * (pc.LIQUID_END_FRACTIONS(p, s) - S_at(J, p));
        rescale_split(split, x);
    } else {
        const double F = (TM - Tv) / (S.T(J + 1) - Tv);
        h = hv + F * (S.h(J + 1) - hv);
        x = xv + F * (S.x(J + 1) - xv);
        split(gone) = 0.0;
        split(kept) = 1.0 - x;
    }
}

// The end specific heat that extends a one-point range: the curve's first point's beyond a
// single liquid point, its last point's otherwise.
double end_specific_heat(const Core& c, const SetCurve& S, int64_t i) {
    return c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(i == 1 ? 1 : 2, S.s);
}

// First segment J from lo whose upper end is not below v in the column, else the last one.
int64_t segment_of(ArrayRef<const double> col, int64_t lo, int64_t hi, double v) {
    for (int64_t J = lo; J <= hi - 1; ++J)
        if (v <= col(J + 1)) return J;
    return hi - 1;
}

// Given temperature on set S: TM on the set's own curve among points ILO..IHI.
void solve_given_temperature(const Core& c, const SetCurve& S, int64_t flag, double TM, int64_t ILO, int64_t IHI,
                             PassResult& r) {
    if (ILO == IHI) {
        const double cp = end_specific_heat(c, S, ILO);
        r.x = S.x(ILO);
        r.dTdh = 1.0 / cp;
        r.dxdh = 0.0;
        r.h = S.h(ILO) + (TM - S.T(ILO)) * cp;
        r.split(1) = c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(ILO, 1, S.s);
        r.split(2) = c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(ILO, 2, S.s);
        return;
    }
    if (flag == 0) {
        const int64_t J = segment_of(S.Ts(), ILO, IHI, TM);
        const double dT = S.T(J + 1) - S.T(J), dh = S.h(J + 1) - S.h(J), dx = S.x(J + 1) - S.x(J);
        r.dTdh = dT / dh;
        r.dxdh = dx / dh;
        r.h = S.h(J) + (TM - S.T(J)) / r.dTdh;
        r.x = S.x(J) + dx * (TM - S.T(J)) / dT;
        linear_liquid_split(c, S, J, TM, r.h, r.x, r.split);
        return;
    }
    const int64_t mode = interpolation_mode(flag);
    double dhdT = 0.0;
    int64_t range_flag = 0;
    INTERPOLATE_TABLE(ILO, IHI, S.Ts(), S.hs(), {}, mode, TM, r.h, dhdT, range_flag);
    r.dTdh = 1.0 / dhdT;
    INTERPOLATE_TABLE(ILO, IHI, S.hs(), S.xs(), {}, mode, r.h, r.x, r.dxdh, range_flag);
}

// Given enthalpy on set S: HM on the set's own curve among points ILO..IHI.
void solve_given_enthalpy(const Core& c, const SetCurve& S, int64_t flag, double HM, int64_t ILO, int64_t IHI,
                          PassResult& r) {
    if (ILO == IHI) {
        const double cp = end_specific_heat(c, S, ILO);
        r.x = S.x(ILO);
        r.dTdh = 1.0 / cp;
        r.dxdh = 0.0;
        r.T = S.T(ILO) + (HM - S.h(ILO)) / cp;
        return;
    }
    if (flag == 0) {
        const int64_t J = segment_of(S.hs(), ILO, IHI, HM);
        const double dT = S.T(J + 1) - S.T(J), dh = S.h(J + 1) - S.h(J), dx = S.x(J + 1) - S.x(J);
        r.dTdh = dT / dh;
        r.dxdh = dx / dh;
        r.T = S.T(J) + (HM - S.h(J)) * r.dTdh;
        r.x = S.x(J) + dx * (HM - S.h(J)) / dh;
        return;
    }
    const int64_t mode = interpolation_mode(flag);
    int64_t range_flag = 0;
    INTERPOLATE_TABLE(ILO, IHI, S.hs(), S.Ts(), {}, mode, HM, r.T, r.dTdh, range_flag);
    INTERPOLATE_TABLE(ILO, IHI, S.hs(), S.xs(), {}, mode, HM, r.x, r.dxdh, range_flag);
}

// Given quality on set S, within its two-phase range.
void solve_given_quality(const SetCurve& S, int64_t flag, double x, PassResult& r) {
    const int64_t ib = S.ib, id = S.id;
    if (ib == id) {
        r.T = S.T(ib);
        r.h = S.h(ib);
        r.dTdh = r.dxdh = 0.0;
        return;
    }
    if (flag == 0) {
        const int64_t J = segment_of(S.xs(), ib, id, x);
        const double dT = S.T(J + 1) - S.T(J), dh = S.h(J + 1) - S.h(J), dx = S.x(J + 1) - S.x(J);
        r.h = S.h(J) + dh * (x - S.x(J)) / dx;
        r.dTdh = dT / dh;
        r.dxdh = dx / dh;
        r.T = S.T(J) + (r.h - S.h(J)) * r.dTdh;
        return;
    }
    const int64_t mode = interpolation_mode(flag);
    double dhdx = 0.0;
    int64_t range_flag = 0;
    INTERPOLATE_TABLE(ib, id, S.xs(), S.hs(), {}, mode, x, r.h, dhdx, range_flag);
    r.dxdh = 1.0 / dhdx;
    INTERPOLATE_TABLE(ib, id, S.hs(), S.Ts(), {}, mode, r.h, r.T, r.dTdh, range_flag);
}

}  // namespace

int64_t interpolation_mode(int64_t flag) {
    const bool keep_ends = flag > 9;
    int64_t m = keep_ends ? flag - 10 : flag;
    if (m >= 2) m = 1;
    return keep_ends ? m + 10 : m;
}

double narrow_range_share(double span_K) {
    if (span_K <= NARROW_LINE_K) return 1.0;
    if (!(span_K < NARROW_CURVE_K)) return 0.0;
    return 1.0 - smootherstep((span_K - NARROW_LINE_K) / (NARROW_CURVE_K - NARROW_LINE_K));
}

void bracket_set_pair(const Core& c, int64_t first, int64_t last, double PA, int64_t& set1, int64_t& set2) {
    bracket_pressure_pair(c.DATA_SET_CURVES.SET_PRESSURE, first, last, PA, set1, set2);
}

void bracket_pressure_pair(const FArray<double, PACKAGE_DATA_SETS>& P, int64_t first, int64_t last, double PA,
                           int64_t& set1, int64_t& set2) {
    const double P1 = P(first), P2 = P(last);
    const bool ascending = P1 < P2, descending = P1 > P2;
    if ((ascending && PA <= P1) || (descending && PA >= P1)) {
        set1 = set2 = first;
    } else if ((ascending && PA >= P2) || (descending && PA <= P2)) {
        set1 = set2 = last;
    } else {
        // Adjacent sets P(set1) < PA <= P(set2) (rising storage) or P(set1) > PA >= P(set2).
        set1 = first;
        set2 = first + 1;
        while (set2 < last && (ascending ? PA > P(set2) : descending && PA < P(set2))) {
            set1 = set2;
            ++set2;
        }
    }
    if (set2 != set1 && P(set2) == P(set1)) set2 = set1;
}

namespace {

// The sets' bracket of a stream at one pressure, as bracket_state gives it.
struct StateBracket {
    double PA = 0.0;
    int64_t M = 0, I1 = 0, I2 = 0;
};

// The caller's state that a flash in a bracket reads its given value from and writes its results
// to, bound to the caller's own variables. Which of T, h and x is given depends on the flash type;
// each type writes only its results.
struct FlashState {
    double& T;                 // in (types 1, -1) or out: temperature, K
    double& h;                 // in (type 2) or out: specific enthalpy, J/kg
    double& x;                 // in (type 3) or out: vapour mass quality
    FArray<double, 2>& split;  // out: first and second liquid, mass fractions of the stream
    double& dTdh;              // out: K kg/J along the curve at the state
    double& dxdh;              // out: kg/J
    int64_t& region;           // out: region code
};

// The bubble and dew boundaries' slopes in ln P, and the second set's bubble and dew qualities.
struct BoundarySlopes {
    double STB = 0.0, STD = 0.0;  // bubble and dew temperature, K per unit of ln P
    double SHB = 0.0, SHD = 0.0;  // bubble and dew enthalpy, J/kg per unit of ln P
    double XB2 = 0.0, XD2 = 0.0;  // the second set's bubble and dew qualities (0 without a range)
};

// The set's own slopes, or those between the two sets when both boil; then the liquid's shift
// fades over the distance between the two sets' bubble states.
BoundarySlopes boundary_slopes(const Core& c, const SetCurve& C1, const SetCurve& C2, bool two, Boundaries& B) {
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const int64_t I1 = C1.s, I2 = C2.s;
    BoundarySlopes k;
    k.STB = d.SET_BOUNDARY_SLOPE(1, I1), k.STD = d.SET_BOUNDARY_SLOPE(2, I1);
    k.SHB = d.SET_BOUNDARY_FACTOR(1, I1), k.SHD = d.SET_BOUNDARY_FACTOR(2, I1);
    if (two && C1.ib > 0 && C2.ib > 0) {
        const double DL = std::log(d.SET_PRESSURE(I2) / d.SET_PRESSURE(I1));
        k.STB = (C2.T(C2.ib) - C1.T(C1.ib)) / DL;
        k.SHB = (C2.h(C2.ib) - C1.h(C1.ib)) / DL;
        k.STD = (C2.T(C2.id) - C1.T(C1.id)) / DL;
        k.SHD = (C2.h(C2.id) - C1.h(C1.id)) / DL;
        B.TSCALE = std::max(LEAST_FADE_K, std::abs(C2.T(C2.ib) - C1.T(C1.ib)));
        B.HSCALE = std::max(LEAST_FADE_J, std::abs(C2.h(C2.ib) - C1.h(C1.ib)));
    }
    if (C2.ib > 0) {
        k.XB2 = C2.x(C2.ib);
        k.XD2 = C2.x(C2.id);
    }
    return k;
}

// A set's own bubble and dew states (0 for a set without a two-phase range).
struct SetEnds {
    double TB0 = 0.0, TD0 = 0.0, HB0 = 0.0, HD0 = 0.0;
};

SetEnds set_ends(const SetCurve& S) {
    if (S.ib == 0) return {};
    return {S.T(S.ib), S.T(S.id), S.h(S.ib), S.h(S.id)};
}

// The bubble and dew states at the pressure, DLNP in ln P from the first set's own, and the
// distances over which a lone set's liquid shift fades.
void boundaries_at_pressure(const SetEnds& e, const BoundarySlopes& k, double DLNP, bool two, Boundaries& B) {
    if (DLNP < 0.0 && !two) {
        // Below a lone set's pressure 1/T is taken linear in ln P.
        B.TB = e.TB0 / (1.0 - DLNP * k.STB / e.TB0);
        B.TD = e.TD0 / (1.0 - DLNP * k.STD / e.TD0);
    } else {
        B.TB = e.TB0 + k.STB * DLNP;
        B.TD = e.TD0 + k.STD * DLNP;
    }
    if (B.TD < B.TB) B.TB = B.TD = 0.5 * (B.TB + B.TD);
    B.HB = e.HB0 + k.SHB * DLNP;
    B.HD = e.HD0 + k.SHD * DLNP;
    // Equal enthalpies too: the narrow range divides by the enthalpy span.
    if (B.HD <= B.HB) {
        B.HB = 0.5 * (B.HB + B.HD);
        B.HD = B.HB + 1.0;
    }
    if (!two) {
        B.TSCALE = std::max(LEAST_FADE_K, LONE_SET_FADE_FACTOR * std::abs(B.TB - e.TB0));
        B.HSCALE = std::max(LEAST_FADE_J, LONE_SET_FADE_FACTOR * std::abs(B.HB - e.HB0));
    }
}

// The bubble (type 4) or dew (type 5) state at the pressure. Two sets far apart in pressure take
// the upper set's quality where the two differ by more than the margin.
void boundary_state(const Core& c, const SetCurve& S, int64_t type, const Boundaries& B, double other_quality,
                    bool upper_boils, double DLNP, const FlashState& st) {
    const LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const bool bubble = type == FLASH_BUBBLE;
    const int64_t k = bubble ? S.ib : S.id;
    st.T = bubble ? B.TB : B.TD;
    st.h = bubble ? B.HB : B.HD;
    st.x = S.x(k);
    if (upper_boils && st.x - other_quality > BOUNDARY_QUALITY_MARGIN && DLNP > FAR_APART_LN_P) st.x = other_quality;
    st.dTdh = lv.LEVEL_DTDH(k, S.s);
    st.dxdh = lv.LEVEL_DXDH(k, S.s);
    st.region = bubble ? 2 : 4;
}

// A narrow boiling range as a straight line between the bubble and dew states: its slopes, and
// the state on it where the given value lies on it. True when the state is found there.
bool narrow_range_state(int64_t type, const Boundaries& B, double T_in, double h_in, double x_in, PassResult& r) {
    const double span = B.HD - B.HB;
    r.dTdh = (B.TD - B.TB) / span;
    r.dxdh = 1.0 / span;
    if ((type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) && B.TB - SATURATION_TOLERANCE_K <= T_in &&
        T_in <= B.TD + SATURATION_TOLERANCE_K) {
        r.T = T_in;
        r.x = type == FLASH_GIVEN_T ? 0.0 : 1.0;
        r.h = B.HB + r.x * span;
    } else if (type == FLASH_GIVEN_H && B.HB <= h_in && h_in <= B.HD) {
        r.h = h_in;
        r.x = (h_in - B.HB) / span;
        r.T = B.TB + r.x * (B.TD - B.TB);
    } else if (type == FLASH_GIVEN_X) {
        r.x = x_in;
        r.h = B.HB + x_in * span;
        r.T = B.TB + x_in * (B.TD - B.TB);
    } else {
        return false;
    }
    return true;
}

// One set's pass: the given state mapped onto the set's own curve (above the dew state shifted by
// the dew state's move, within the range stretched between the bubble and dew states, below the
// bubble state shifted by a share of its move that fades with the distance), solved there, and
// mapped back.
PassResult solve_on_set(const Core& c, const SetCurve& S, const SetEnds& e, const Boundaries& B, int64_t flag,
                        int64_t type, double T_in, double h_in, double x_in) {
    PassResult r;
    int64_t ILO = 1, IHI = S.n;
    if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) {
        double TM = T_in, DH = 0.0;
        bool boiling = false;
        if (S.ib > 0) {
            if (T_in > B.TD) {
                ILO = S.id;
                TM = T_in - (B.TD - e.TD0);
                DH = B.HD - e.HD0;
            } else if (T_in > B.TB) {
                ILO = S.ib;
                IHI = S.id;
                TM = e.TB0 + (T_in - B.TB) / (B.TD - B.TB) * (e.TD0 - e.TB0);
                boiling = true;
            } else {
                IHI = S.ib;
                const double fade = 1.0 - std::min(1.0, std::abs(B.TB - T_in) / B.TSCALE);
                TM = T_in - fade * (B.TB - e.TB0);
                DH = fade * (B.HB - e.HB0);
            }
        }
        solve_given_temperature(c, S, flag, TM, ILO, IHI, r);
        r.h = boiling ? B.HB + (r.h - e.HB0) / (e.HD0 - e.HB0) * (B.HD - B.HB) : r.h + DH;
    } else if (type == FLASH_GIVEN_H) {
        double HM = h_in, DT = 0.0;
        bool boiling = false;
        if (S.ib > 0) {
            if (h_in > B.HD) {
                ILO = S.id;
                HM = h_in - (B.HD - e.HD0);
                DT = B.TD - e.TD0;
            } else if (h_in > B.HB) {
                ILO = S.ib;
                IHI = S.id;
                HM = e.HB0 + (h_in - B.HB) / (B.HD - B.HB) * (e.HD0 - e.HB0);
                boiling = true;
            } else {
                IHI = S.ib;
                const double fade = 1.0 - std::min(1.0, std::abs(B.HB - h_in) / B.HSCALE);
                HM = h_in - fade * (B.HB - e.HB0);
                DT = fade * (B.TB - e.TB0);
            }
        }
        solve_given_enthalpy(c, S, flag, HM, ILO, IHI, r);
        r.T = boiling ? B.TB + (r.T - e.TB0) / std::max(0.001, e.TD0 - e.TB0) * (B.TD - B.TB) : r.T + DT;
    } else {
        solve_given_quality(S, flag, x_in, r);
        // The place in a range however narrow, as the range's enthalpy gives it: a range that
        // narrows through the line's width meets the line there.
        const double RT = std::abs(e.TD0 - e.TB0) > SAME_TEMPERATURE_K ? (r.T - e.TB0) / (e.TD0 - e.TB0) : 0.0;
        const double RH = std::abs(e.HD0 - e.HB0) > 0.1 ? (r.h - e.HB0) / (e.HD0 - e.HB0) : 0.0;
        r.T = B.TB + RT * (B.TD - B.TB);
        r.h = B.HB + RH * (B.HD - B.HB);
    }
    return r;
}

// The second set's pass blended into the first's with weight W; a given temperature's liquid
// split is rescaled to the blended quality and kept off zero.
PassResult blend_passes(const PassResult& first, const PassResult& second, double W, int64_t type) {
    const auto blend = [W](double r1, double r2) { return r1 + W * (r2 - r1); };
    PassResult b;
    b.T = blend(first.T, second.T);
    b.h = blend(first.h, second.h);
    b.x = blend(first.x, second.x);
    b.dTdh = blend(first.dTdh, second.dTdh);
    b.dxdh = blend(first.dxdh, second.dxdh);
    if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) {
        for (int64_t p = 1; p <= 2; ++p) b.split(p) = blend(first.split(p), second.split(p));
        rescale_split(b.split, b.x);
        for (int64_t p = 1; p <= 2; ++p) b.split(p) = std::max(LEAST_SPLIT_PART, b.split(p));
    }
    return b;
}

// Each flash type writes only its results; the given value stays as it came in.
void write_flash_results(int64_t type, const PassResult& r, const FlashState& st) {
    if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) {
        st.h = r.h;
        st.x = r.x;
        st.split = r.split;
    } else if (type == FLASH_GIVEN_H) {
        st.T = r.T;
        st.x = r.x;
    } else {
        st.T = r.T;
        st.h = r.h;
    }
    st.dTdh = r.dTdh;
    st.dxdh = r.dxdh;
    st.region = region_of(st.x);
}

// The state from the sets of a bracket already found: a flash solve asks at one pressure many
// times, and the bracket depends on nothing else.
int64_t state_in_bracket(Core& c, int64_t flag, int64_t type, const StateBracket& b, const FlashState& st) {
    check_flash_type(type);
    st.split(1) = st.split(2) = 0.0;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const bool two = b.I2 != b.I1;
    const SetCurve C1 = set_curve(c, b.I1);
    const SetCurve C2 = two ? set_curve(c, b.I2) : C1;
    Boundaries B;
    const BoundarySlopes slopes = boundary_slopes(c, C1, C2, two, B);

    const double T_in = st.T, h_in = st.h, x_in = st.x;
    PassResult held, line;
    double W = 0.0, line_share = 0.0;
    for (int64_t pass = 1; pass <= (two ? 2 : 1); ++pass) {
        const SetCurve& S = pass == 1 ? C1 : C2;
        // Only the first set's pass reads the ln P term: the boundaries and the bubble and dew
        // states come from it.
        const double DLNP = pass == 1 && b.M == 2 ? std::log(b.PA / d.SET_PRESSURE(S.s)) : 0.0;
        const SetEnds e = set_ends(S);

        if (S.ib == 0) {
            if (type == FLASH_GIVEN_X || type == FLASH_BUBBLE || type == FLASH_DEW) {
                st.T = S.T(1);
                st.h = S.h(1);
                st.x = S.x(1);
                st.dTdh = st.dxdh = 0.0;
                st.region = region_of(st.x);
                return 1;
            }
        } else {
            if (pass == 1) boundaries_at_pressure(e, slopes, DLNP, two, B);
            if (type == FLASH_BUBBLE || type == FLASH_DEW) {
                const double other = type == FLASH_BUBBLE ? slopes.XB2 : slopes.XD2;
                boundary_state(c, S, type, B, other, C2.ib > 0, DLNP, st);
                return 0;
            }
            if (pass == 1) {
                // A narrow range's line is drawn between the boundaries at the pressure, which
                // both sets share; a range the curve cannot be divided over is the line alone.
                line_share = narrow_range_share(B.TD - B.TB);
                if (line_share > 0.0 && !narrow_range_state(type, B, T_in, h_in, x_in, line)) line_share = 0.0;
                if (line_share >= 1.0) {
                    write_flash_results(type, line, st);
                    return 0;
                }
            }
        }

        const PassResult r = solve_on_set(c, S, e, B, flag, type, T_in, h_in, x_in);
        if (pass == 1) {
            held = r;
            if (two) W = (b.PA - d.SET_PRESSURE(b.I1)) / (d.SET_PRESSURE(b.I2) - d.SET_PRESSURE(b.I1));
        } else {
            held = blend_passes(held, r, W, type);
        }
    }
    if (line_share > 0.0) {
        // The line has no liquid split: the curve's share of it is what is left.
        const FArray<double, 2> split = held.split;
        held = blend_passes(held, line, line_share, FLASH_GIVEN_H);
        for (int64_t p = 1; p <= 2; ++p) held.split(p) = (1.0 - line_share) * split(p);
    }
    write_flash_results(type, held, st);
    return 0;
}

}  // namespace

int64_t STREAM_STATE_FROM_SETS(Core& c, int64_t stream, int64_t flag, int64_t type, double P, double& T,
                               double& h, double& x, FArray<double, 2>& split, double& dTdh, double& dxdh,
                               int64_t& region) {
    check_flash_type(type);
    split(1) = split(2) = 0.0;
    StateBracket b;
    if (!bracket_state(c, stream, P, b.PA, b.M, b.I1, b.I2)) return 0;
    return state_in_bracket(c, flag, type, b, {T, h, x, split, dTdh, dxdh, region});
}

int64_t STREAM_FLASH_SOLVE(Core& c, int64_t stream, int64_t flag, int64_t type, double P, double& T, double& h,
                           double& x, double& dTdh, double& dxdh, int64_t& region) {
    // A stream without data sets answers nothing, and there is nothing to refine either: the
    // state stays as it came in.
    StateBracket bracket;
    check_flash_type(type);
    if (!bracket_state(c, stream, P, bracket.PA, bracket.M, bracket.I1, bracket.I2)) return 0;

    FArray<double, 2> split{};
    int64_t status = state_in_bracket(c, flag, type, bracket, {T, h, x, split, dTdh, dxdh, region});
    if ((type == FLASH_GIVEN_H || type == FLASH_GIVEN_X) && T < 1.0) T = 1.0 / (2.0 - T);
    if (!((type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) && flag != 0)) return status;

    // Check the enthalpy by a flash the other way.
    double H0 = h, T0 = 0.0;
    status = state_in_bracket(c, flag, FLASH_GIVEN_H, bracket, {T0, H0, x, split, dTdh, dxdh, region});
    if (std::abs(T0 - T) < REFINE_TOLERANCE_K) return status;

    double S0 = dTdh;
    double HB = 0.0, HD = 0.0, t_scratch = 0.0, x_scratch = 0.0, s1 = 0.0, s2 = 0.0;
    int64_t r_scratch = 0;
    state_in_bracket(c, flag, FLASH_BUBBLE, bracket, {t_scratch, HB, x_scratch, split, s1, s2, r_scratch});
    const int64_t dew_status =
        state_in_bracket(c, flag, FLASH_DEW, bracket, {t_scratch, HD, x_scratch, split, s1, s2, r_scratch});
    double HLO = -OPEN_ENTHALPY, HHI = OPEN_ENTHALPY;
    if (dew_status == 0) {
        if (x > REFINE_LIQUID_BELOW_X && x < REFINE_VAPOUR_ABOVE_X) {
            HLO = HB;
            HHI = HD;
        } else if (x < REFINE_LIQUID_BELOW_X) {
            HHI = HB;
        } else if (x > REFINE_VAPOUR_ABOVE_X) {
            HLO = HD;
        }
    }

    // Secant steps on h, each trial kept inside what is known of the answer's bracket.
    status = -1;
    for (int64_t step = 1; step <= REFINE_STEPS; ++step) {
        const double HN = H0 + (T - T0) / std::max(LEAST_REFINE_SLOPE, S0);
        double HT = HN;
        if (HN > HHI) HT = 0.5 * (HN + HHI);
        if (HN < HLO) HT = 0.5 * (HN + HLO);
        double TT = 0.0, h_trial = HT;
        state_in_bracket(c, flag, FLASH_GIVEN_H, bracket, {TT, h_trial, x, split, dTdh, dxdh, region});
        if (TT < T) HLO = std::max(HLO, HT);
        if (TT > T) HHI = std::min(HHI, HT);
        S0 = std::abs(TT - T0) / (std::abs(HT - H0) + 1e-10);
        H0 = HT;
        T0 = TT;
        h = HT;
        if (std::abs(TT - T) <= REFINE_TOLERANCE_K) return 0;
    }
    return status;
}

int64_t STREAM_FLASH(Core& c, int64_t stream, int64_t flag, int64_t type, double P, double& T, double& h, double& x,
                     double& dTdh) {
    double dxdh = 0.0;
    int64_t region = 0;
    return STREAM_FLASH_SOLVE(c, stream, flag, type, P, T, h, x, dTdh, dxdh, region);
}

int64_t STREAM_FLASH_WITH_BOUNDARIES(Core& c, int64_t stream, int64_t flag, double P, double& T, double& h,
                                     double& x, double& dTdh, bool boundaries, double& T_bubble, double& h_bubble,
                                     double& T_dew, double& h_dew) {
    StateBracket bracket;
    if (!bracket_state(c, stream, P, bracket.PA, bracket.M, bracket.I1, bracket.I2)) return 0;
    FArray<double, 2> split{};
    double dxdh = 0.0;
    int64_t region = 0;
    const int64_t status = state_in_bracket(c, flag, FLASH_GIVEN_H, bracket, {T, h, x, split, dTdh, dxdh, region});
    if (T < 1.0) T = 1.0 / (2.0 - T);
    if (!boundaries) return status;
    double x_boundary = 0.0, slope = 0.0;
    state_in_bracket(c, flag, FLASH_BUBBLE, bracket, {T_bubble, h_bubble, x_boundary, split, slope, dxdh, region});
    state_in_bracket(c, flag, FLASH_DEW, bracket, {T_dew, h_dew, x_boundary, split, slope, dxdh, region});
    return status;
}

int64_t STREAM_STATE_DIRECT(Core& c, int64_t stream, int64_t flag, int64_t type, double P, double& T, double& h,
                            double& x, double& dTdh) {
    FArray<double, 2> split{};
    double dxdh = 0.0;
    int64_t region = 0;
    return STREAM_STATE_FROM_SETS(c, stream, flag, type, P, T, h, x, split, dTdh, dxdh, region);
}

void BRACKET_STATE_SETS(const Core& c, int64_t stream, double P, int64_t& first, int64_t& second) {
    double PA = 0.0;
    int64_t M = 0;
    if (!bracket_state(c, stream, P, PA, M, first, second)) first = second = 0;
}

}  // namespace wymo
