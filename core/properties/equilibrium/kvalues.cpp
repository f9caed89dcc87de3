#include "core/properties/equilibrium/kvalues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/base/error.h"
#include "core/base/held.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/kvalue_hold_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/own_equation_line.h"
#include "core/properties/eos/cubic.h"
#include "core/properties/eos/srk.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/pressure_levels.h"
#include "core/properties/state/stream_record.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

namespace {

// SRK: ln K beyond this is compressed, and never beyond the clamp.
constexpr double LN_K_SOFT_LIMIT = 20.0;
constexpr double LN_K_CLAMP = 75.0;
// K-values within this of 1 on both compositions' single roots mark the trivial solution.
constexpr double TRIVIAL_BAND = 0.1;
// Curve K-values: the point ratios are held below the cap, the result above the floor.
constexpr double RATIO_CAP = 1000.0;
constexpr double K_FLOOR = 1.0e-4;
constexpr double FLAT_END = 1.0e-6;

bool incondensable(const Core& c, int64_t i) {
    return c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(i) == COMPONENT_VAPOUR_ONLY;
}

bool covers(ArrayRef<const double> v, int64_t first, int64_t last) { return v.lo() <= first && v.hi() >= last; }

// A near-pure pair of phases: the component holding ANCHOR_SHARE_FROM to 1 of the moles of both
// phases goes over to its own saturation line by that share (a smooth step), the fade ending
// below its critical temperature over CRITICAL_FADE of Tc and below its critical pressure over
// PRESSURE_FADE of Pc: next to the critical point the equation's own line meets the component's,
// and a mixture there (its critical line leaves the component's critical point) is the
// equation's alone. The band is wide enough that the step moves a dew or bubble line far less
// than the composition does (propane's 0.7 K over 10 % of a second component), and it leaves
// every mixture of less than 90 % of one component as it was.
constexpr double ANCHOR_SHARE_FROM = 0.9;
constexpr double CRITICAL_FADE = 0.02;
constexpr double PRESSURE_FADE = 0.1;

// The equation of state's own vapour pressure of a component is not the component's: propane's
// lies 0.7 K off at 16 bar, and a trace of ethane or n-butane moved the dew point by that much
// where the physical change is a few hundredths of a kelvin. Near the pure limit the main
// component's ln K is shifted by what moves the pure component's saturation onto its own line:
// -ln(phi_L / phi_V) of the pure component at T and its own vapour pressure p_sat(T), so that the
// pure limit has K = 1 exactly at p_sat(T). The shift depends on T alone, so the K-values stay
// continuous in composition, temperature and pressure. The pure equation has a liquid and a
// vapour root at p_sat(T) only inside a band about its own line, which narrows to nothing at Tc:
// at the band's edges the middle root meets the liquid or the vapour root, and beyond them
// there is no shift. The shift fades out as the middle root comes within ROOT_GAP_FADE (relative)
// of an outer root, so that it reaches 0 where the band ends rather than stop there with a step.
// ln_K holds ln K by component number.
constexpr double ROOT_GAP_FADE = 0.15;

// How far inside the pure equation's band of three roots the state (T, P) lies, 0 at its edges
// and 1 once the middle root is ROOT_GAP_FADE (relative) from both outer roots; the liquid and
// vapour volumes are those the caller took.
double inside_root_band(double a, double b, double T, double P, double v_liquid, double v_vapour) {
    const double RT = SRK_GAS_CONSTANT * T;
    FArray<double, 4> coefficients{-a * b / P, (a - RT * b) / P - b * b, -RT / P, 1.0};
    FArray<double, 3> roots{};
    int64_t n = 0;
    SOLVE_CUBIC(coefficients, roots, n);
    if (n != 3 || !(v_liquid > 0.0) || !(v_vapour > 0.0)) return 0.0;
    const double middle = roots(2);
    const double gap = std::min((middle - v_liquid) / v_liquid, (v_vapour - middle) / v_vapour);
    return smootherstep(gap / ROOT_GAP_FADE);
}

// The component holding the largest share of both phases x and y, and that share (0 none).
double anchor_share(int64_t first, int64_t last, ArrayRef<const double> x, ArrayRef<const double> y, int64_t& m) {
    m = 0;
    double share = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        const double s = std::min(x(i), y(i));
        if (s > share) {
            share = s;
            m = i;
        }
    }
    return share;
}

// The go-over's weight by the share of the main component m: 0 up to ANCHOR_SHARE_FROM, and for a
// component that does not condense.
double anchor_share_weight(const Core& c, int64_t m, double share) {
    if (!near_pure_share(c, m, share)) return 0.0;
    return smootherstep((share - ANCHOR_SHARE_FROM) / (1.0 - ANCHOR_SHARE_FROM));
}

// The go-over at full weight at P for a main component m with an equation of its own: ln K of m
// moved so that m alone has K = 1 on that equation's line at P, -ln(phi_L / phi_V) of pure m on
// the SRK equation at (T_line(P), P), taken inside the band of the SRK equation's three roots; and
// the equation's critical point, where the go-over fades. The line is solved on the equation, so
// it is read once per pressure: the shift does not depend on T, and the K-values stay continuous
// in composition, temperature and pressure as the line is. m alone: the other components'
// constants and the pair coefficients (none on the diagonal) play no part in it.
// The arguments after m are the hold's key alone: what the form reads of m besides P.
OwnLineShift formed_own_line_shift(Core& c, int64_t m, int64_t, int64_t, double, double, double, double P) {
    OwnLineShift out;
    double T_line = 0.0;
    if (!own_critical_point(c, m, out.Tc, out.Pc)) return out;
    out.own = true;
    if (!own_saturation_temperature(c, m, P, T_line)) return out;
    FArray<double, PACKAGE_COMPONENTS> pure{}, ln_phi_l{}, ln_phi_v{};
    pure(m) = 1.0;
    SrkPairMatrix am{}, bm{};
    double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
    int64_t flag = 0;
    if (SRK_MIXTURE_PARAMETERS(c, m, m, T_line, P, pure.flat(), v_liquid, v_vapour, a, b, am, bm, flag) !=
            PROPERTY_DONE ||
        flag != SRK_THREE_ROOTS)
        return out;
    const double band = inside_root_band(a, b, T_line, P, v_liquid, v_vapour);
    if (!(band > 0.0) ||
        SRK_FUGACITY_COEFFICIENTS(m, m, T_line, P, v_liquid, pure.flat(), a, b, am, bm, ln_phi_l.flat()) !=
            PROPERTY_DONE ||
        SRK_FUGACITY_COEFFICIENTS(m, m, T_line, P, v_vapour, pure.flat(), a, b, am, bm, ln_phi_v.flat()) !=
            PROPERTY_DONE)
        return out;
    out.shift = -band * (ln_phi_l(m) - ln_phi_v(m));
    return out;
}

// Read once per component and pressure, as long as values are held at all.
OwnLineShift own_line_shift(Core& c, int64_t m, double P) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    return held_call_on_tables(holding(c.HELD_VALUE_CONTROL, c.KVALUE_HOLDS.own_line_shifts), 0, formed_own_line_shift,
                               c, m, d.COMPONENT_DATA_SOURCE(m), d.COMPONENT_BANK_CODE(m), d.COMPONENT_CRITICAL_T(m),
                               d.COMPONENT_CRITICAL_P(m), d.COMPONENT_ACENTRIC_FACTOR(m), P);
}

// The shift of ln K of the main component m at T and P by the go-over, its share weight given: 0
// where the go-over does not act.
double anchor_ln_k_shift(Core& c, int64_t first, int64_t last, int64_t m, double share_weight, double T, double P,
                         const SrkPairMatrix& am, const SrkPairMatrix& bm) {
    const OwnLineShift own = own_line_shift(c, m, P);
    if (own.own) {
        if (own.shift == 0.0) return 0.0;
        return share_weight * smootherstep((1.0 - T / own.Tc) / CRITICAL_FADE) *
               smootherstep((1.0 - P / own.Pc) / PRESSURE_FADE) * own.shift;
    }
    const double Tc = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(m);
    const double Pc = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_P(m);
    if (!(Tc > 0.0) || !(Pc > 0.0)) return 0.0;
    double w = share_weight * smootherstep((1.0 - T / Tc) / CRITICAL_FADE) * smootherstep((1.0 - P / Pc) / PRESSURE_FADE);
    if (!(w > 0.0)) return 0.0;
    double t = T, p_sat = 0.0;
    COMPONENT_SATURATION(c, m, SATURATION_PRESSURE, t, p_sat);
    if (!(p_sat > 0.0)) return 0.0;
    FArray<double, PACKAGE_COMPONENTS> pure{}, ln_phi_l{}, ln_phi_v{};
    pure(m) = 1.0;
    double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
    int64_t flag = 0;
    if (srk_mixture_on_pair_matrices(first, last, T, p_sat, pure.flat(), am, bm, v_liquid, v_vapour, a, b, flag) !=
            PROPERTY_DONE ||
        flag != SRK_THREE_ROOTS)
        return 0.0;
    w *= inside_root_band(a, b, T, p_sat, v_liquid, v_vapour);
    if (!(w > 0.0) ||
        SRK_FUGACITY_COEFFICIENTS(first, last, T, p_sat, v_liquid, pure.flat(), a, b, am, bm, ln_phi_l.flat()) !=
            PROPERTY_DONE ||
        SRK_FUGACITY_COEFFICIENTS(first, last, T, p_sat, v_vapour, pure.flat(), a, b, am, bm, ln_phi_v.flat()) !=
            PROPERTY_DONE)
        return 0.0;
    return -w * (ln_phi_l(m) - ln_phi_v(m));
}

void anchor_near_pure_component(Core& c, int64_t first, int64_t last, double T, double P,
                                ArrayRef<const double> x, ArrayRef<const double> y, const SrkPairMatrix& am,
                                const SrkPairMatrix& bm, FArray<double, PACKAGE_COMPONENTS>& ln_K) {
    int64_t m = 0;
    const double share = anchor_share(first, last, x, y, m);
    const double share_weight = anchor_share_weight(c, m, share);
    if (!(share_weight > 0.0)) return;
    ln_K(m) += anchor_ln_k_shift(c, first, last, m, share_weight, T, P, am, bm);
}

}  // namespace

bool near_pure_share(const Core& c, int64_t m, double share) {
    return m != 0 && share > ANCHOR_SHARE_FROM && !incondensable(c, m);
}

namespace {

void srk_k_values(Core& c, int64_t first, int64_t last, double T, double P, ArrayRef<const double> x,
                  ArrayRef<const double> y, ArrayRef<double> K, PhaseRootPair& roots, int64_t& status) {
    SrkPairMatrix am{}, bm{};
    FArray<double, PACKAGE_COMPONENTS> ln_phi_v{}, ln_phi_l{};
    double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
    int64_t flag_v = 0, flag_l = 0;
    // A refused equation (no critical constants, no volume above the co-volume) gives no K-value:
    // the evaluation fails rather than hand on a number that is not one. The pair matrices of the
    // vapour's evaluation serve the liquid's too: both are at T.
    if (SRK_MIXTURE_PARAMETERS(c, first, last, T, P, y, v_liquid, v_vapour, a, b, am, bm, flag_v) != PROPERTY_DONE ||
        SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v_vapour, y, a, b, am, bm, ln_phi_v.flat()) != PROPERTY_DONE ||
        srk_mixture_on_pair_matrices(first, last, T, P, x, am, bm, v_liquid, v_vapour, a, b, flag_l) != PROPERTY_DONE ||
        SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v_liquid, x, a, b, am, bm, ln_phi_l.flat()) != PROPERTY_DONE) {
        status = KVALUE_REFUSED;
        return;
    }
    if (flag_v == SRK_ONE_ROOT_LIQUID) roots(2) = 1;
    if (flag_l == SRK_ONE_ROOT_VAPOUR) roots(1) = 2;
    if (flag_l == flag_v && flag_l != SRK_THREE_ROOTS) status = KVALUE_TRIVIAL;
    FArray<double, PACKAGE_COMPONENTS> ln_K{};
    for (int64_t i = first; i <= last; ++i) ln_K(i) = ln_phi_l(i) - ln_phi_v(i);
    anchor_near_pure_component(c, first, last, T, P, x, y, am, bm, ln_K);
    for (int64_t i = first; i <= last; ++i) {
        if (incondensable(c, i)) {
            K(i) = K_INCONDENSABLE;
            continue;
        }
        K(i) = std::exp(limited_srk_ln_k(ln_K(i)));
        if (std::abs(K(i) - 1.0) > TRIVIAL_BAND) status = 0;
    }
}

// ln phi of the phase x on its root of least Gibbs energy (sum x ln phi the smaller where the
// equation has both roots), on the pair matrices already formed at T; false where the equation
// refuses it.
bool ln_phi_stable_root(int64_t first, int64_t last, double T, double P, ArrayRef<const double> x,
                        const SrkPairMatrix& am, const SrkPairMatrix& bm, FArray<double, PACKAGE_COMPONENTS>& ln_phi) {
    double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
    int64_t flag = 0;
    if (srk_mixture_on_pair_matrices(first, last, T, P, x, am, bm, v_liquid, v_vapour, a, b, flag) != PROPERTY_DONE ||
        SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v_vapour, x, a, b, am, bm, ln_phi.flat()) != PROPERTY_DONE)
        return false;
    if (flag != SRK_THREE_ROOTS) return true;
    FArray<double, PACKAGE_COMPONENTS> ln_phi_l{};
    if (SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v_liquid, x, a, b, am, bm, ln_phi_l.flat()) != PROPERTY_DONE)
        return true;  // the liquid root lies at the co-volume: the vapour's is the only one
    double g_v = 0.0, g_l = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        g_v += x(i) * ln_phi(i);
        g_l += x(i) * ln_phi_l(i);
    }
    if (g_l < g_v) ln_phi = ln_phi_l;
    return true;
}

// Ratio y/x at one point, held to the cap; a point without liquid of the component has none.
double point_ratio(double y, double x) {
    if (!(x > 0.0)) return RATIO_CAP;
    const double r = y / x;
    return std::isfinite(r) ? std::min(r, RATIO_CAP) : RATIO_CAP;
}

// Guarded quotient for the sensitivities of the databank record: 0 where the quotient is none.
double ratio_or_zero(double a, double b) {
    const double r = a / b;
    return b != 0.0 && std::isfinite(r) ? r : 0.0;
}

double ln_ratio_or_zero(double a, double b) { return a > 0.0 && b > 0.0 ? std::log(a / b) : 0.0; }

}  // namespace

double wilson_ln_k(const Core& c, int64_t i, double T, double P) {
    constexpr double WILSON = 5.373;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const double Tc = d.COMPONENT_CRITICAL_T(i), Pc = d.COMPONENT_CRITICAL_P(i);
    return Tc > 0.0 && Pc > 0.0 ? std::log(Pc / P) + WILSON * (1.0 + d.COMPONENT_ACENTRIC_FACTOR(i)) * (1.0 - Tc / T)
                                : 0.0;
}

double limited_srk_ln_k(double d) {
    if (d > LN_K_SOFT_LIMIT) d = LN_K_SOFT_LIMIT + std::log(d - (LN_K_SOFT_LIMIT - 1.0));
    if (d < -LN_K_SOFT_LIMIT) d = -LN_K_SOFT_LIMIT - std::log(-d - (LN_K_SOFT_LIMIT - 1.0));
    return std::clamp(d, -LN_K_CLAMP, LN_K_CLAMP);
}

void K_VALUES(Core& c, int64_t first, int64_t last, int64_t method, double T, double P, ArrayRef<const double> x,
              ArrayRef<const double> y, ArrayRef<double> K, PhaseRootPair& roots, int64_t& status) {
    status = 0;
    roots(1) = 1;
    roots(2) = 2;
    if (method == VLE_CLAUSIUS_CLAPEYRON) {
        KVALUE_CLAPEYRON(c, first, last, method, T, P, x, y, K, roots, status);
        return;
    }
    if (method < 0) {
        FArray<double, 4> state{};
        state(1) = P;
        state(2) = T;
        TABLE_K_VALUES(c, -method, 0, CURVE_BY_TEMPERATURE, state, K, status);
        return;
    }
    // p_sat / P needs a pressure; the equation of state refuses one that is not above 0 itself.
    if (first < 1 || last < first || last > PACKAGE_COMPONENTS || !covers(K, first, last) || !(P > 0.0) ||
        (method == VLE_SRK && (!covers(x, first, last) || !covers(y, first, last)))) {
        status = KVALUE_REFUSED;
        return;
    }
    if (method == VLE_SRK) {
        srk_k_values(c, first, last, T, P, x, y, K, roots, status);
        return;
    }
    for (int64_t i = first; i <= last; ++i) {
        if (incondensable(c, i)) {
            K(i) = K_INCONDENSABLE;
        } else if (method != VLE_NONE) {
            double t = T, p_sat = 0.0;
            COMPONENT_SATURATION(c, i, SATURATION_PRESSURE, t, p_sat);
            K(i) = p_sat / P;
        }
    }
}

void KVALUE_CLAPEYRON(Core& c, int64_t, int64_t, int64_t, double T, double P, ArrayRef<const double>,
                      ArrayRef<const double>, ArrayRef<double> K, PhaseRootPair& roots, int64_t& status) {
    status = 0;
    roots(1) = 1;
    roots(2) = 2;
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    const int64_t m = pc.CLAPEYRON_MIXTURE_INDEX;
    if (m < 1 || m > PACKAGE_STREAMS || !covers(K, 1, 2) || !(P > 0.0) || !(T > 0.0)) {
        status = KVALUE_REFUSED;
        return;
    }
    for (int64_t k = 1; k <= 2; ++k) {
        if (pc.CLAPEYRON_INCONDENSABLE_FLAGS(k, m) == 1) {
            K(k) = K_CLAPEYRON_INCONDENSABLE;
            continue;
        }
        const int64_t s = pc.CLAPEYRON_PSEUDO_COMPONENTS(k, m);
        if (s == 0 || s > PACKAGE_STREAMS) {
            status = KVALUE_REFUSED;
            return;
        }
        FArray<double, STREAM_RECORD_SLOTS> record{};
        record(SLOT_PRESSURE) = P;
        record(SLOT_TEMPERATURE) = T;
        if (s > 0) {
            status = STREAM_PROPERTY_RECORD(c, s, RECORD_EXTENDED, FLASH_GIVEN_T_VAPOUR, "", DEPTH_FULL,
                                            record.flat());
        } else {
            PHASE_STATE_AT_T_OR_H(c, -s, 2, FLASH_GIVEN_T_VAPOUR, record.flat(), status);
        }
        if (status > 0) return;
        const double Td = record(SLOT_DEW_TEMPERATURE), dTd = record(SLOT_DEW_LINE_SLOPE);
        // Change of 1/T along the dew line per unit ln P.
        const double slope = -dTd / (Td * Td);
        const double e = (1.0 / T - 1.0 / Td) / slope;
        const double Kk = std::exp(e);
        if (!(Td > 0.0) || slope == 0.0 || !std::isfinite(Kk)) {
            status = KVALUE_REFUSED;
            return;
        }
        K(k) = Kk;
    }
}

void PHASE_STATE_AT_T_OR_H(Core& c, int64_t component, int64_t depth, int64_t flash_type, ArrayRef<double> rec,
                           int64_t& status) {
    const int64_t slots = depth > 1 ? STREAM_RECORD_SLOTS : STEP_VECTOR_SLOTS;
    if (rec.lo() > 1 || rec.hi() < slots)
        throw CoreError("PHASE_STATE_AT_T_OR_H", "the record holds fewer than " + std::to_string(slots) + " slots");
    constexpr int64_t LIQUID = 1, TWO_PHASE = 2, VAPOUR = 3;
    constexpr int64_t ENTHALPY_STEPS = 5;
    constexpr double SIDE_BAND = 0.01;                   // K either side of the saturation temperature
    constexpr double LN_099 = 0.01005033585350145;       // -ln 0.99
    constexpr double SUPERCRITICAL_START = 400.0;        // K, when no temperature is given
    const bool by_t = flash_type == 1 || flash_type < 0;
    const bool by_h = !by_t && flash_type == 2;

    double P = std::abs(rec(SLOT_PRESSURE)), T = rec(SLOT_TEMPERATURE), h = rec(SLOT_ENTHALPY), x = rec(SLOT_QUALITY);
    const bool t_given = is_given(T) && T > 0.0;

    Nel40Areas a{};
    a.component_codes(1) = component;
    a.composition(1) = 1.0;
    status = 0;
    // One databank request; false when it answered with an error, which ends the fill.
    const auto ask = [&](int64_t method, double t, double p) {
        a.pressure = p;
        call_nel40(c, method, t, 1, a, status);
        return !(status > 0 && nel40_status_class(status) == 1);
    };

    if (!ask(NEL40_CONSTANTS_OF_COMPONENT, T, P)) return;
    const double mw = a.constants(1), Tc = a.constants(2), Pc = a.constants(3);

    Nel40Values L{}, V{};
    double Ts = MISSING_VALUE, latent = 0.0;
    int64_t phase = VAPOUR;
    // Five steps of T towards the enthalpy on the vapour (or liquid) side, bounded by the
    // saturation temperature from that side.
    const auto steps = [&](int64_t method, Nel40Values& vec, bool vapour, double bound) {
        if (!ask(method, T, P)) return false;
        vec = method == NEL40_VAPOUR_PHASE ? a.gas : a.liquid;
        if (!by_h) return true;
        for (int64_t n = 1; n <= ENTHALPY_STEPS; ++n) {
            const double t = vec(10) + ratio_or_zero(h - vec(3), vec(2));
            T = vapour ? std::max(bound, t) : std::min(bound, t);
            if (!ask(method, T, P)) return false;
            vec = method == NEL40_VAPOUR_PHASE ? a.gas : a.liquid;
        }
        return true;
    };

    if (P <= Pc) {
        if (!ask(NEL40_SATURATION_AT_P, T, P)) return;
        const Nel40Values Ls = a.liquid, Vs = a.gas;
        Ts = Ls(11);
        const double hLs = Ls(3), hVs = Vs(3);
        latent = hVs - hLs;
        phase = TWO_PHASE;
        if (by_t) {
            if (T > Ts + SIDE_BAND) phase = VAPOUR;
            if (T < Ts - SIDE_BAND) phase = LIQUID;
        } else if (by_h) {
            if (h > hVs) {
                phase = VAPOUR;
                if (t_given && T <= Vs(10)) T = Vs(10);
                if (!t_given) T = Vs(10) + ratio_or_zero(h - hVs, Vs(2));
            } else if (h < hLs) {
                phase = LIQUID;
                if (t_given && T >= Ls(10)) T = Ls(10);
                if (!t_given) T = Ls(10) + ratio_or_zero(h - hLs, Ls(2));
            }
        } else {
            T = Ts;
            h = (1.0 - x) * hLs + x * hVs;
            if (x < 1.0e-5) phase = LIQUID;
            if (x > 0.99999) phase = VAPOUR;
        }
        if (phase == TWO_PHASE) {
            L = Ls;
            V = Vs;
            if (by_t) {
                if (flash_type == -1) x = 1.0;
                else if (flash_type != -2) x = 0.0;
                h = (1.0 - x) * hLs + x * hVs;
            } else if (by_h) {
                T = Ts;
                x = ratio_or_zero(h - hLs, hVs - hLs);
            }
        } else if (phase == VAPOUR) {
            x = 1.0;
            if (!steps(NEL40_VAPOUR_PHASE, V, true, Ts)) return;
            if (!by_h) h = V(3);
            L = Ls;
            L(3) = Ls(3) + (T - Ts) * Ls(2);
        } else {
            x = 0.0;
            if (!steps(NEL40_LIQUID_PHASE, L, false, Ts)) return;
            if (!by_h) h = L(3);
            V = Vs;
            V(3) = Vs(3) + (T - Ts) * Vs(2);
        }
    } else {
        // Above the critical pressure there is no saturation line to bound the enthalpy steps;
        // they are bounded by 1 K only.
        phase = VAPOUR;
        latent = 0.0;
        x = 1.0;
        if (!t_given) T = SUPERCRITICAL_START;
        if (!steps(NEL40_VAPOUR_PHASE, V, true, 1.0)) return;
        if (!by_h) h = V(3);
    }

    if (!ask(NEL40_VAPOUR_PHASE, T + 1.0, P)) return;
    const double rho_v_up = a.gas(1);
    if (!ask(NEL40_LIQUID_PHASE, T - 1.0, P)) return;
    const double rho_l_down = a.liquid(1), k_l_down = a.liquid(6);
    if (!ask(NEL40_SATURATION_AT_P, T, 0.99 * P)) return;
    const double Ts_down = a.liquid(11);

    for (int64_t k = 1; k <= slots; ++k)
        if (k < SLOT_PRESSURE || k > SLOT_DTDH) rec(k) = 0.0;
    rec(SLOT_TEMPERATURE) = T;
    rec(SLOT_ENTHALPY) = h;
    rec(SLOT_QUALITY) = x;
    rec(1) = L(1);
    rec(2) = L(2);
    rec(3) = L(5);
    rec(4) = L(6);
    rec(5) = L(7);
    rec(11) = V(1);
    rec(12) = V(2);
    rec(13) = V(5);
    rec(14) = V(6);
    rec(15) = 0.0;
    rec(SLOT_LATENT_HEAT) = latent;
    rec(SLOT_DHDX) = latent;
    rec(SLOT_MOL_WEIGHT) = mw;
    rec(SLOT_BUBBLE_TEMPERATURE) = Ts;
    rec(SLOT_DEW_TEMPERATURE) = Ts;
    rec(SLOT_FILL_MARK) = static_cast<double>(slots);
    rec(SLOT_CRITICAL_PRESSURE) = Pc;
    rec(SLOT_CRITICAL_TEMPERATURE) = Tc;
    if (phase != VAPOUR) {
        rec(SLOT_LIQUID_DENSITY_CHANGE) = ratio_or_zero(rho_l_down - L(1), L(1));
        rec(SLOT_LIQUID_VISCOSITY_SLOPE) = ln_ratio_or_zero(L(6), k_l_down);
    }
    if (phase != LIQUID) rec(SLOT_VAPOUR_DENSITY_CHANGE) = ratio_or_zero(V(1) - rho_v_up, V(1));
    if (phase == LIQUID) rec(SLOT_DTDH) = ratio_or_zero(1.0, L(2));
    if (phase == VAPOUR) rec(SLOT_DTDH) = ratio_or_zero(1.0, V(2));
    if (P < Pc) rec(SLOT_BUBBLE_LINE_SLOPE) = rec(SLOT_DEW_LINE_SLOPE) = (Ts - Ts_down) / LN_099;
    if (depth > 1) {
        rec(SLOT_LIQUID_ENTHALPY) = L(3);
        rec(SLOT_VAPOUR_ENTHALPY) = V(3);
        rec(SLOT_LIQUID_MOL_WEIGHT) = mw;
        rec(SLOT_VAPOUR_MOL_WEIGHT) = mw;
    }
}

void TABLE_K_VALUES(Core& c, int64_t stream, int64_t mode, int64_t code, FArray<double, 4>& state, ArrayRef<double> K,
                    int64_t& status) {
    status = 0;
    int64_t lo = 0, hi = 0, variant = 0;
    const bool found = BRACKET_PRESSURE_LEVELS(c, stream, state(1), lo, hi, variant);
    state(1) = std::abs(state(1));
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    const int64_t n = found ? st.INPUT_COMPONENT_COUNT(std::abs(stream)) : 0;
    // The store has 50 component slots per stream; a count beyond them, or beyond the caller's
    // vector, cannot be written.
    if (!found || n < 1 || n > PACKAGE_RECORD_COMPONENTS || !covers(K, 1, n)) {
        status = KVALUE_REFUSED;
        return;
    }
    if (code < CURVE_BY_TEMPERATURE || code > CURVE_BY_QUALITY) code = CURVE_BY_TEMPERATURE;
    FArray<double, 4> A{}, B{};
    FArray<double, 3, 2> C{};
    FArray<int64_t, 2, 2> D{};
    INTERPOLATE_PRESSURE_LEVELS(c, code, lo, hi, variant, state, A, B, C, D);
    const double f = level_blend_weight(c, lo, hi, state(1));

    FArray<double, PACKAGE_CURVE_POINTS> X{}, R{};
    for (int64_t L = lo; L <= hi; ++L) {
        const int64_t j = L == lo ? 1 : 2;
        const int64_t npt = std::clamp<int64_t>(st.THX_POINT_COUNT(L), 1, PACKAGE_CURVE_POINTS);
        // A level without a two-phase range reads its ratios over all its points.
        int64_t level_first = std::clamp<int64_t>(st.THX_BUBBLE_POINT(L), 1, npt);
        int64_t level_last = st.THX_DEW_POINT(L) > 0 ? std::clamp<int64_t>(st.THX_DEW_POINT(L), level_first, npt) : npt;
        if (st.THX_BOUNDARY_FOUND(1, L) == 0 && level_first < npt) ++level_first;
        if (st.THX_BOUNDARY_FOUND(2, L) == 0) level_last = std::max(level_first, level_last - 1);
        // The abscissae and the point range are the level's; only the ratios are the component's.
        for (int64_t u = level_first; u <= level_last; ++u) X(u) = st.THX_CURVE(u, code, L);
        const double at = state(code + 1) + C(code, j);
        for (int64_t k = 1; k <= n; ++k) {
            int64_t first = level_first, last = level_last;
            for (int64_t u = first; u <= last; ++u)
                R(u) = point_ratio(st.THX_VAPOUR_COMPOSITION(k, u, L), st.THX_LIQUID_COMPOSITION(k, u, L));
            if (last > first && std::abs(R(last) - R(last - 1)) < FLAT_END) --last;
            if (last > first && std::abs(R(first) - R(first + 1)) < FLAT_END) ++first;
            double value = 0.0, slope = 0.0;
            int64_t flag = 0;
            INTERPOLATE_TABLE(first, last, X.flat(), R.flat(), {}, mode, at, value, slope, flag);
            const double Kc = std::max(K_FLOOR, value);
            K(k) = j == 1 ? Kc : (1.0 - f) * K(k) + f * Kc;
        }
    }
}

namespace {
int64_t srk_phase_stability(Core& c, int64_t first, int64_t last, double T, double P, ArrayRef<const double> z,
                            bool prefer_vapour, ArrayRef<double> incipient, double& nearest);
}  // namespace

int64_t K_MODEL_PHASE_STABILITY(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                                ArrayRef<const double> z, bool prefer_vapour, ArrayRef<double> incipient) {
    double nearest = 0.0;
    return K_MODEL_PHASE_STABILITY(c, first, last, method, T, P, z, prefer_vapour, incipient, nearest);
}

int64_t K_MODEL_PHASE_STABILITY(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                                ArrayRef<const double> z, bool prefer_vapour, ArrayRef<double> incipient,
                                double& nearest) {
    nearest = 0.0;
    if (method == VLE_SRK) return srk_phase_stability(c, first, last, T, P, z, prefer_vapour, incipient, nearest);
    for (int64_t i = first; i <= last; ++i) incipient(i) = 0.0;
    if (first < 1 || last < first || last > PACKAGE_COMPONENTS) return PHASE_UNDECIDED;
    FArray<double, PACKAGE_COMPONENTS> K{}, feed{};
    PhaseRootPair roots{};
    int64_t status = 0;
    for (int64_t i = first; i <= last; ++i) feed(i) = std::max(0.0, z(i));
    K_VALUES(c, first, last, method, T, P, feed.flat(), feed.flat(), K.flat(), roots, status);
    if (status == KVALUE_REFUSED || status > 0) return PHASE_UNDECIDED;
    double sum_zk = 0.0, sum_z_over_k = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        if (!(feed(i) > 0.0)) continue;
        if (!(K(i) > 0.0) || !std::isfinite(K(i))) return PHASE_UNDECIDED;
        sum_zk += feed(i) * K(i);
        sum_z_over_k += feed(i) / K(i);
    }
    if (!(sum_zk > 1.0 && sum_z_over_k > 1.0)) return PHASE_STABLE;
    for (int64_t i = first; i <= last; ++i)
        incipient(i) = prefer_vapour ? feed(i) * K(i) / sum_zk : feed(i) / K(i) / sum_z_over_k;
    return PHASE_SPLITS;
}

int64_t SRK_PHASE_STABILITY(Core& c, int64_t first, int64_t last, double T, double P, ArrayRef<const double> z,
                            bool prefer_vapour, ArrayRef<double> incipient) {
    double nearest = 0.0;
    return srk_phase_stability(c, first, last, T, P, z, prefer_vapour, incipient, nearest);
}

namespace {

int64_t srk_phase_stability(Core& c, int64_t first, int64_t last, double T, double P, ArrayRef<const double> z,
                            bool prefer_vapour, ArrayRef<double> incipient, double& nearest) {
    nearest = 0.0;
    // Successive substitution creeps near a critical point; a trial that has not settled by then
    // leaves the decision to the caller.
    constexpr int64_t ITERATIONS = 1000;
    constexpr int64_t ACCELERATE_EVERY = 5;
    constexpr double LAMBDA_HIGHEST = 0.999;
    constexpr double SETTLED = 1.0e-20;     // sum of squared changes of ln W
    constexpr double TRIVIAL = 1.0e-8;      // sum of squared ln(W / z): the trial is the feed
    constexpr double NEGATIVE = -1.0e-10;   // tangent-plane distance that proves a split
    // ln W of the other components in a near-pure trial: a trace that the first substitution
    // replaces by its equilibrium value.
    constexpr double PURE_TRIAL_LN_TRACE = -23.0;
    for (int64_t i = first; i <= last; ++i) incipient(i) = 0.0;
    using Vector = FArray<double, PACKAGE_COMPONENTS>;
    Vector feed{}, ln_phi{}, dz{};
    double sum = 0.0;
    for (int64_t i = first; i <= last; ++i) sum += std::max(0.0, z(i));
    if (!(sum > 0.0) || !(T > 0.0) || !(P > 0.0)) return PHASE_UNDECIDED;
    for (int64_t i = first; i <= last; ++i) feed(i) = std::max(0.0, z(i)) / sum;
    // The pair matrices depend on T alone: formed once, they serve the feed and every trial.
    SrkPairMatrix am{}, bm{};
    {
        double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
        int64_t flag = 0;
        if (SRK_MIXTURE_PARAMETERS(c, first, last, T, P, feed.flat(), v_liquid, v_vapour, a, b, am, bm, flag) !=
            PROPERTY_DONE)
            return PHASE_UNDECIDED;
    }
    if (!ln_phi_stable_root(first, last, T, P, feed.flat(), am, bm, ln_phi)) return PHASE_UNDECIDED;
    for (int64_t i = first; i <= last; ++i) dz(i) = feed(i) > 0.0 ? std::log(feed(i)) + ln_phi(i) : 0.0;

    int64_t verdict = PHASE_STABLE;
    double least = std::numeric_limits<double>::infinity();
    // The trial phases: the vapour-like and the liquid-like one of Wilson's K-values (the preferred
    // first), then each component of the feed nearly pure. Where two components have nearly equal
    // Wilson K (R22 and ammonia at 15 bar, 0.875 and 0.866) both Wilson trials are the feed
    // scaled, fall back onto it within their first steps and miss a split of the equation that a
    // near-pure trial reaches. The near-pure trials are tried where both Wilson trials fell back
    // so: a Wilson trial that travels before it settles has searched the feed's neighbourhood (a
    // supercritical gas at 150 bar, where near-pure trials of all six components would have
    // doubled the run's cost for nothing). A split proven by one trial is the verdict and its
    // incipient phase: a later trial could change neither. The near-pure trials only look for a
    // split: how near the feed is to one stays the Wilson trials' measure.
    const int64_t wilson_trials = 2;
    const int64_t trials = wilson_trials + (last - first + 1);
    int64_t fell_back = 0;  // Wilson trials settled on the feed before their first acceleration
    for (int64_t trial = 1; trial <= trials; ++trial) {
        if (verdict == PHASE_SPLITS) break;
        const bool wilson = trial <= wilson_trials;
        const int64_t pure = first + trial - wilson_trials - 1;
        if (!wilson && (fell_back < wilson_trials || !(feed(pure) > 0.0 && feed(pure) < 1.0))) continue;
        const bool vapour = trial == 1 ? prefer_vapour : !prefer_vapour;
        Vector ln_W{}, x{};
        for (int64_t i = first; i <= last; ++i) {
            if (!(feed(i) > 0.0)) continue;
            if (wilson) {
                const double ln_k = wilson_ln_k(c, i, T, P);
                ln_W(i) = std::log(feed(i)) + (vapour ? ln_k : -ln_k);
            } else {
                ln_W(i) = i == pure ? 0.0 : PURE_TRIAL_LN_TRACE;
            }
        }
        bool settled = false, splits = false, trivial = false;
        double distance = 0.0, ratio = 0.0;
        Vector step{}, step_before{};
        // A negative distance settles the verdict; the trial phase goes on to its stationary
        // point, the incipient phase, unless the test is a trivial one.
        for (int64_t it = 1; it <= ITERATIONS && !settled; ++it) {
            double W = 0.0;
            for (int64_t i = first; i <= last; ++i)
                if (feed(i) > 0.0) W += std::exp(ln_W(i));
            if (!(W > 0.0) || !std::isfinite(W)) break;
            for (int64_t i = first; i <= last; ++i) x(i) = feed(i) > 0.0 ? std::exp(ln_W(i)) / W : 0.0;
            if (!ln_phi_stable_root(first, last, T, P, x.flat(), am, bm, ln_phi)) break;
            // The modified tangent-plane distance of W itself: negative proves the split.
            double tm = 1.0, change = 0.0, off = 0.0;
            for (int64_t i = first; i <= last; ++i) {
                if (!(feed(i) > 0.0)) continue;
                const double Wi = std::exp(ln_W(i));
                tm += Wi * (ln_W(i) + ln_phi(i) - dz(i) - 1.0);
                const double next = dz(i) - ln_phi(i);
                step_before(i) = step(i);
                step(i) = next - ln_W(i);
                change += step(i) * step(i);
                ln_W(i) = next;
                off += (next - std::log(feed(i))) * (next - std::log(feed(i)));
            }
            if (tm < NEGATIVE) splits = true;
            trivial = !splits && off < TRIVIAL;
            distance = tm;
            // Falling back onto the feed, the trial's steps shrink by the substitution's ratio
            // (its dominant eigenvalue, as the acceleration below measures it), which nears 1
            // where the feed nears a split (its Gibbs energy flat in some direction).
            if (trivial) distance = 1.0 - std::clamp(ratio, 0.0, 1.0);
            settled = change < SETTLED || trivial;
            if (wilson && trivial && it < ACCELERATE_EVERY) ++fell_back;
            // Next to a critical point the substitution creeps along one direction: every
            // few steps the step is carried on by the ratio of the last two (the dominant
            // eigenvalue of the iteration) to where the creep would end.
            if (!settled && it % ACCELERATE_EVERY == 0) {
                double num = 0.0, den = 0.0;
                for (int64_t i = first; i <= last; ++i) {
                    num += step(i) * step_before(i);
                    den += step_before(i) * step_before(i);
                }
                const double lambda = den > 0.0 ? num / den : 0.0;
                ratio = lambda;
                if (lambda > 0.0 && lambda < LAMBDA_HIGHEST)
                    for (int64_t i = first; i <= last; ++i)
                        if (feed(i) > 0.0) ln_W(i) += step(i) * lambda / (1.0 - lambda);
            }
        }
        if (splits) {
            if (verdict != PHASE_SPLITS)
                for (int64_t i = first; i <= last; ++i) incipient(i) = x(i);
            verdict = PHASE_SPLITS;
        } else if (!wilson) {
            continue;
        } else if (!settled && verdict == PHASE_STABLE) {
            verdict = PHASE_UNDECIDED;
        } else if (settled) {
            least = std::min(least, std::max(0.0, distance));
        }
    }
    nearest = verdict == PHASE_STABLE ? least : 0.0;
    return verdict;
}

}  // namespace

}  // namespace wymo
