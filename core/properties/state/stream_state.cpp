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

// A boiling range of at most this width (K) is treated as a straight line between the bubble and
// dew states, with this tolerance (K) for a given temperature to count as saturated.
constexpr double NARROW_RANGE_K = 0.1;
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

// The state from the sets of a bracket already found: a flash solve asks at one pressure many
// times, and the bracket depends on nothing else.
int64_t state_in_bracket(Core& c, int64_t flag, int64_t type, const StateBracket& b, double& T, double& h,
                         double& x, FArray<double, 2>& split, double& dTdh, double& dxdh, int64_t& region) {
    check_flash_type(type);
    split(1) = split(2) = 0.0;
    int64_t status = 0;
    const double PA = b.PA;
    const int64_t M = b.M, I1 = b.I1, I2 = b.I2;

    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const bool two = I2 != I1;
    const SetCurve C1 = set_curve(c, I1);
    const SetCurve C2 = two ? set_curve(c, I2) : C1;

    // Boundary slopes in ln P: the set's own, or between the two sets when both boil.
    double STB = d.SET_BOUNDARY_SLOPE(1, I1), STD = d.SET_BOUNDARY_SLOPE(2, I1);
    double SHB = d.SET_BOUNDARY_FACTOR(1, I1), SHD = d.SET_BOUNDARY_FACTOR(2, I1);
    Boundaries B;
    if (two && C1.ib > 0 && C2.ib > 0) {
        const double DL = std::log(d.SET_PRESSURE(I2) / d.SET_PRESSURE(I1));
        STB = (C2.T(C2.ib) - C1.T(C1.ib)) / DL;
        SHB = (C2.h(C2.ib) - C1.h(C1.ib)) / DL;
        STD = (C2.T(C2.id) - C1.T(C1.id)) / DL;
        SHD = (C2.h(C2.id) - C1.h(C1.id)) / DL;
        B.TSCALE = std::max(LEAST_FADE_K, std::abs(C2.T(C2.ib) - C1.T(C1.ib)));
        B.HSCALE = std::max(LEAST_FADE_J, std::abs(C2.h(C2.ib) - C1.h(C1.ib)));
    }
    double XB2 = 0.0, XD2 = 0.0;
    if (C2.ib > 0) {
        XB2 = C2.x(C2.ib);
        XD2 = C2.x(C2.id);
    }

    const double T_in = T, h_in = h, x_in = x;
    PassResult held;
    double W = 0.0;
    for (int64_t pass = 1; pass <= (two ? 2 : 1); ++pass) {
        const SetCurve& S = pass == 1 ? C1 : C2;
        const int64_t I = S.s;
        // Only the first set's pass reads the ln P term: the boundaries and the bubble and dew
        // states come from it.
        const double DLNP = pass == 1 && M == 2 ? std::log(PA / d.SET_PRESSURE(I)) : 0.0;
        int64_t ILO = 1, IHI = S.n;
        double TB0 = 0.0, TD0 = 0.0, HB0 = 0.0, HD0 = 0.0;

        if (S.ib == 0) {
            if (type == FLASH_GIVEN_X || type == FLASH_BUBBLE || type == FLASH_DEW) {
                T = S.T(1);
                h = S.h(1);
                x = S.x(1);
                dTdh = dxdh = 0.0;
                region = region_of(x);
                return 1;
            }
        } else {
            TB0 = S.T(S.ib);
            TD0 = S.T(S.id);
            HB0 = S.h(S.ib);
            HD0 = S.h(S.id);
            if (pass == 1) {
                if (DLNP < 0.0 && !two) {
                    // Below a lone set's pressure 1/T is taken linear in ln P.
                    B.TB = TB0 / (1.0 - DLNP * STB / TB0);
                    B.TD = TD0 / (1.0 - DLNP * STD / TD0);
                } else {
                    B.TB = TB0 + STB * DLNP;
                    B.TD = TD0 + STD * DLNP;
                }
                if (B.TD < B.TB) B.TB = B.TD = 0.5 * (B.TB + B.TD);
                B.HB = HB0 + SHB * DLNP;
                B.HD = HD0 + SHD * DLNP;
                // Equal enthalpies too: the narrow range divides by the enthalpy span.
                if (B.HD <= B.HB) {
                    B.HB = 0.5 * (B.HB + B.HD);
                    B.HD = B.HB + 1.0;
                }
                if (!two) {
                    B.TSCALE = std::max(LEAST_FADE_K, LONE_SET_FADE_FACTOR * std::abs(B.TB - TB0));
                    B.HSCALE = std::max(LEAST_FADE_J, LONE_SET_FADE_FACTOR * std::abs(B.HB - HB0));
                }
            }
            if (type == FLASH_BUBBLE || type == FLASH_DEW) {
                const bool bubble = type == FLASH_BUBBLE;
                const int64_t k = bubble ? S.ib : S.id;
                const double other = bubble ? XB2 : XD2;
                T = bubble ? B.TB : B.TD;
                h = bubble ? B.HB : B.HD;
                x = S.x(k);
                if (C2.ib > 0 && x - other > BOUNDARY_QUALITY_MARGIN && DLNP > FAR_APART_LN_P) x = other;
                dTdh = lv.LEVEL_DTDH(k, I);
                dxdh = lv.LEVEL_DXDH(k, I);
                region = bubble ? 2 : 4;
                return status;
            }
            if (B.TD - B.TB <= NARROW_RANGE_K) {
                const double span = B.HD - B.HB;
                dTdh = (B.TD - B.TB) / span;
                dxdh = 1.0 / span;
                bool done = false;
                if ((type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) && B.TB - SATURATION_TOLERANCE_K <= T &&
                    T <= B.TD + SATURATION_TOLERANCE_K) {
                    x = type == FLASH_GIVEN_T ? 0.0 : 1.0;
                    h = B.HB + x * span;
                    done = true;
                } else if (type == FLASH_GIVEN_H && B.HB <= h && h <= B.HD) {
                    x = (h - B.HB) / span;
                    T = B.TB + x * (B.TD - B.TB);
                    done = true;
                } else if (type == FLASH_GIVEN_X) {
                    h = B.HB + x * span;
                    T = B.TB + x * (B.TD - B.TB);
                    done = true;
                }
                if (done) {
                    region = region_of(x);
                    return status;
                }
            }
        }

        // Map the state onto the set's own curve, solve there, map back.
        PassResult r;
        if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) {
            double TM = T_in, DH = 0.0;
            bool boiling = false;
            if (S.ib > 0) {
                if (T_in > B.TD) {
                    ILO = S.id;
                    TM = T_in - (B.TD - TD0);
                    DH = B.HD - HD0;
                } else if (T_in > B.TB) {
                    ILO = S.ib;
                    IHI = S.id;
                    TM = TB0 + (T_in - B.TB) / (B.TD - B.TB) * (TD0 - TB0);
                    boiling = true;
                } else {
                    IHI = S.ib;
                    const double fade = 1.0 - std::min(1.0, std::abs(B.TB - T_in) / B.TSCALE);
                    TM = T_in - fade * (B.TB - TB0);
                    DH = fade * (B.HB - HB0);
                }
            }
            solve_given_temperature(c, S, flag, TM, ILO, IHI, r);
            r.h = boiling ? B.HB + (r.h - HB0) / (HD0 - HB0) * (B.HD - B.HB) : r.h + DH;
        } else if (type == FLASH_GIVEN_H) {
            double HM = h_in, DT = 0.0;
            bool boiling = false;
            if (S.ib > 0) {
                if (h_in > B.HD) {
                    ILO = S.id;
                    HM = h_in - (B.HD - HD0);
                    DT = B.TD - TD0;
                } else if (h_in > B.HB) {
                    ILO = S.ib;
                    IHI = S.id;
                    HM = HB0 + (h_in - B.HB) / (B.HD - B.HB) * (HD0 - HB0);
                    boiling = true;
                } else {
                    IHI = S.ib;
                    const double fade = 1.0 - std::min(1.0, std::abs(B.HB - h_in) / B.HSCALE);
                    HM = h_in - fade * (B.HB - HB0);
                    DT = fade * (B.TB - TB0);
                }
            }
            solve_given_enthalpy(c, S, flag, HM, ILO, IHI, r);
            r.T = boiling ? B.TB + (r.T - TB0) / std::max(0.001, TD0 - TB0) * (B.TD - B.TB) : r.T + DT;
        } else {
            solve_given_quality(S, flag, x_in, r);
            const double RT = std::abs(TD0 - TB0) > 0.1 ? (r.T - TB0) / (TD0 - TB0) : 0.0;
            const double RH = std::abs(HD0 - HB0) > 0.1 ? (r.h - HB0) / (HD0 - HB0) : 0.0;
            r.T = B.TB + RT * (B.TD - B.TB);
            r.h = B.HB + RH * (B.HD - B.HB);
        }

        if (pass == 1) {
            held = r;
            if (two) W = (PA - d.SET_PRESSURE(I1)) / (d.SET_PRESSURE(I2) - d.SET_PRESSURE(I1));
        } else {
            const auto blend = [W](double r1, double r2) { return r1 + W * (r2 - r1); };
            PassResult b;
            b.T = blend(held.T, r.T);
            b.h = blend(held.h, r.h);
            b.x = blend(held.x, r.x);
            b.dTdh = blend(held.dTdh, r.dTdh);
            b.dxdh = blend(held.dxdh, r.dxdh);
            if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) {
                for (int64_t p = 1; p <= 2; ++p) b.split(p) = blend(held.split(p), r.split(p));
                rescale_split(b.split, b.x);
                for (int64_t p = 1; p <= 2; ++p) b.split(p) = std::max(LEAST_SPLIT_PART, b.split(p));
            }
            held = b;
        }
    }

    // Each flash type writes only its results; the given value stays as it came in.
    if (type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) {
        h = held.h;
        x = held.x;
        split = held.split;
    } else if (type == FLASH_GIVEN_H) {
        T = held.T;
        x = held.x;
    } else {
        T = held.T;
        h = held.h;
    }
    dTdh = held.dTdh;
    dxdh = held.dxdh;
    region = region_of(x);
    return status;
}

}  // namespace

int64_t STREAM_STATE_FROM_SETS(Core& c, int64_t stream, int64_t flag, int64_t type, double P, double& T,
                               double& h, double& x, FArray<double, 2>& split, double& dTdh, double& dxdh,
                               int64_t& region) {
    check_flash_type(type);
    split(1) = split(2) = 0.0;
    StateBracket b;
    if (!bracket_state(c, stream, P, b.PA, b.M, b.I1, b.I2)) return 0;
    return state_in_bracket(c, flag, type, b, T, h, x, split, dTdh, dxdh, region);
}

int64_t STREAM_FLASH_SOLVE(Core& c, int64_t stream, int64_t flag, int64_t type, double P, double& T, double& h,
                           double& x, double& dTdh, double& dxdh, int64_t& region) {
    // A stream without data sets answers nothing, and there is nothing to refine either: the
    // state stays as it came in.
    StateBracket bracket;
    check_flash_type(type);
    if (!bracket_state(c, stream, P, bracket.PA, bracket.M, bracket.I1, bracket.I2)) return 0;

    FArray<double, 2> split{};
    int64_t status = state_in_bracket(c, flag, type, bracket, T, h, x, split, dTdh, dxdh, region);
    if ((type == FLASH_GIVEN_H || type == FLASH_GIVEN_X) && T < 1.0) T = 1.0 / (2.0 - T);
    if (!((type == FLASH_GIVEN_T || type == FLASH_GIVEN_T_VAPOUR) && flag != 0)) return status;

    // Check the enthalpy by a flash the other way.
    double H0 = h, T0 = 0.0;
    status = state_in_bracket(c, flag, FLASH_GIVEN_H, bracket, T0, H0, x, split, dTdh, dxdh, region);
    if (std::abs(T0 - T) < REFINE_TOLERANCE_K) return status;

    double S0 = dTdh;
    double HB = 0.0, HD = 0.0, t_scratch = 0.0, x_scratch = 0.0, s1 = 0.0, s2 = 0.0;
    int64_t r_scratch = 0;
    state_in_bracket(c, flag, FLASH_BUBBLE, bracket, t_scratch, HB, x_scratch, split, s1, s2, r_scratch);
    const int64_t dew_status =
        state_in_bracket(c, flag, FLASH_DEW, bracket, t_scratch, HD, x_scratch, split, s1, s2, r_scratch);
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
        state_in_bracket(c, flag, FLASH_GIVEN_H, bracket, TT, h_trial, x, split, dTdh, dxdh, region);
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
    const int64_t status = state_in_bracket(c, flag, FLASH_GIVEN_H, bracket, T, h, x, split, dTdh, dxdh, region);
    if (T < 1.0) T = 1.0 / (2.0 - T);
    if (!boundaries) return status;
    double x_boundary = 0.0, slope = 0.0;
    state_in_bracket(c, flag, FLASH_BUBBLE, bracket, T_bubble, h_bubble, x_boundary, split, slope, dxdh, region);
    state_in_bracket(c, flag, FLASH_DEW, bracket, T_dew, h_dew, x_boundary, split, slope, dxdh, region);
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
