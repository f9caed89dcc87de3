#include "core/properties/databanks/component_saturation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

// The package's answer for a component without a usable saturation line.
constexpr double NO_TEMPERATURE = 1.0;  // K
constexpr double NO_PRESSURE = 1.0;     // Pa
// D at or above this selects the three-constant form ln p = A - B / (T + C).
constexpr double THREE_CONSTANT_D = 1.0e15;
// Below the range the straight line is held at this ln p (p = 0.00248 Pa).
constexpr double LOWEST_LN_P = -6.0;
constexpr double SEARCH_TOLERANCE = 1.0e-3;  // in ln p
constexpr int SEARCH_ESTIMATES = 11;
// Tabulated ln p beyond +-20 is compressed logarithmically so exp stays finite.
constexpr double LN_P_SOFT_LIMIT = 20.0;
// Phase codes of a component: 0 liquid data only, 1 vapour data only, 2 and up both.
constexpr int64_t BOTH_PHASES = 2;
constexpr int64_t TEMPERATURE_ROW = 1;
constexpr int64_t VAPOUR_PRESSURE_ROW = 7;

struct Line {
    double Tc, lnPc, Tlo, lnplo;
    double A, B, C, D;
};

double equation_ln_p(const Line& e, double T) {
    if (e.D < THREE_CONSTANT_D) {
        const double tau = 1.0 - T / e.Tc;
        return e.lnPc + (e.A * tau + e.B * std::pow(tau, 1.5) + e.C * tau * tau * tau + e.D * std::pow(tau, 6)) *
                            e.Tc / T;
    }
    const double c = T < -2.0 * e.C ? -T / 2.0 : e.C;
    return e.A - e.B / (T + c);
}

// The straight line in 1/T through the range ends: ln p = a - b / T. False when the range is
// empty (Tc at or below Tlo), which leaves the line undefined.
bool range_line(const Line& e, double& a, double& b) {
    if (!(e.Tc > e.Tlo) || !(e.Tlo > 0.0)) return false;
    b = e.Tlo * e.Tc * (e.lnPc - e.lnplo) / (e.Tc - e.Tlo);
    a = e.lnPc + b / e.Tc;
    return true;
}

// Saturation temperature at ln p = L from the equation: the straight line outside the range, a
// bracketing search in 1/T inside it.
double equation_temperature(const Line& e, double L) {
    double a = 0.0, b = 0.0;
    if (!range_line(e, a, b)) return NO_TEMPERATURE;
    if (L < e.lnplo || L > e.lnPc) {
        // Above a = ln p at infinite T the line has no temperature.
        return a - L > 0.0 ? b / (a - L) : NO_TEMPERATURE;
    }
    double Ta = e.Tc, La = e.lnPc, Tb = e.Tlo, Lb = e.lnplo;
    double T = Tb;
    for (int n = 1; n <= SEARCH_ESTIMATES; ++n) {
        // Ends of equal ln p bracket nothing: the estimate is the lower end.
        const double u = La != Lb ? (L - Lb) / (La - Lb) : 0.0;
        T = 1.0 / ((1.0 - u) / Tb + u / Ta);
        const double Lt = equation_ln_p(e, T);
        if (std::abs(L - Lt) < SEARCH_TOLERANCE) break;
        if (Lt < L) {
            Tb = T;
            Lb = Lt;
        } else {
            Ta = T;
            La = Lt;
        }
    }
    return T;
}

// Tabulated saturation points: ln p linear in 1/T between point k and its partner o.
struct TablePoint {
    double T, lnp;
};

TablePoint table_point(const Core& c, int64_t comp, int64_t i) {
    const COMPONENT_DATA_POINTS& d = c.COMPONENT_DATA_POINTS;
    return {d.COMPONENT_LIQUID_POINTS(i, TEMPERATURE_ROW, comp),
            std::log(d.COMPONENT_LIQUID_POINTS(i, VAPOUR_PRESSURE_ROW, comp))};
}

void table_path(const Core& c, int64_t comp, int64_t mode, const Line& e, double& T, double& p) {
    const int64_t n = std::min(c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(comp), PACKAGE_COMPONENT_POINTS);
    if (n < 1) {
        if (mode == SATURATION_PRESSURE) p = NO_PRESSURE; else T = NO_TEMPERATURE;
        return;
    }
    const TablePoint last = table_point(c, comp, n), critical{e.Tc, e.lnPc};
    if (mode == SATURATION_PRESSURE) {
        int64_t k = n;
        for (int64_t i = 1; i <= n; ++i) {
            if (table_point(c, comp, i).T >= T) { k = i; break; }
        }
        const TablePoint pk = table_point(c, comp, k);
        const TablePoint po = (n == 1 || T > last.T) ? critical : table_point(c, comp, k == 1 ? 2 : k - 1);
        double lnp = pk.lnp;
        if (po.T != pk.T && T != 0.0) lnp = po.lnp + (pk.lnp - po.lnp) * pk.T * (po.T - T) / (T * (po.T - pk.T));
        if (lnp > LN_P_SOFT_LIMIT) lnp = LN_P_SOFT_LIMIT + std::log(lnp / LN_P_SOFT_LIMIT);
        if (lnp < -LN_P_SOFT_LIMIT) lnp = -LN_P_SOFT_LIMIT - std::log(-lnp / LN_P_SOFT_LIMIT);
        p = std::isfinite(lnp) ? std::exp(lnp) : NO_PRESSURE;
        return;
    }
    const double L = std::log(p);
    int64_t k = n;
    for (int64_t i = 1; i <= n; ++i) {
        if (table_point(c, comp, i).lnp >= L) { k = i; break; }
    }
    const TablePoint pk = table_point(c, comp, k);
    const TablePoint po = (n == 1 || L > last.lnp) ? critical : table_point(c, comp, k == 1 ? 2 : k - 1);
    // Points of equal ln p give no slope: the answer is the point's own temperature.
    double t = pk.T;
    if (po.lnp != pk.lnp && pk.T != 0.0) t = po.T / ((po.T - pk.T) * (L - po.lnp) / (pk.T * (pk.lnp - po.lnp)) + 1.0);
    T = std::isfinite(t) && t > 0.0 ? t : NO_TEMPERATURE;
}

}  // namespace

void COMPONENT_SATURATION(const Core& c, int64_t comp, int64_t mode, double& T, double& p) {
    if (comp < 1 || comp > PACKAGE_COMPONENTS)
        throw CoreError("COMPONENT_SATURATION", "component " + std::to_string(comp) + " outside 1-20");
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const COMPONENT_DATA_POINTS& pts = c.COMPONENT_DATA_POINTS;
    const Line e{d.COMPONENT_CRITICAL_T(comp),
                 std::log(d.COMPONENT_CRITICAL_P(comp)),
                 d.COMPONENT_VP_LOW_T(comp),
                 d.COMPONENT_VP_LOW_LN_P(comp),
                 d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(comp, 1),
                 d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(comp, 2),
                 d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(comp, 3),
                 d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(comp, 4)};
    const int64_t phase = d.COMPONENT_PHASE_CODE(comp);
    if (phase < BOTH_PHASES) {
        const bool liquid_table = mode == SATURATION_TEMPERATURE_LIQUID && phase == COMPONENT_LIQUID_ONLY &&
                                  c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(comp) >= 2 &&
                                  IS_GIVEN(pts.COMPONENT_LIQUID_POINTS(1, VAPOUR_PRESSURE_ROW, comp)) &&
                                  IS_GIVEN(pts.COMPONENT_LIQUID_POINTS(2, VAPOUR_PRESSURE_ROW, comp)) &&
                                  IS_GIVEN(pts.COMPONENT_LIQUID_POINTS(2, TEMPERATURE_ROW, comp));
        if (liquid_table) {
            table_path(c, comp, mode, e, T, p);
        } else if (mode == SATURATION_PRESSURE) {
            p = NO_PRESSURE;
        } else if (mode == SATURATION_TEMPERATURE || mode == SATURATION_TEMPERATURE_LIQUID) {
            T = NO_TEMPERATURE;
        }
        return;
    }
    if (!IS_GIVEN(e.A)) {
        table_path(c, comp, mode, e, T, p);
        return;
    }
    if (mode == SATURATION_PRESSURE) {
        double lnp = 0.0;
        if (T >= e.Tlo && T <= e.Tc && T > 0.0) {
            lnp = equation_ln_p(e, T);
        } else {
            double a = 0.0, b = 0.0;
            if (!range_line(e, a, b) || !(T > 0.0)) {
                p = NO_PRESSURE;
                return;
            }
            lnp = std::max(a - b / T, LOWEST_LN_P);
        }
        p = std::isfinite(lnp) ? std::exp(lnp) : NO_PRESSURE;
        if (!std::isfinite(p)) p = NO_PRESSURE;
        return;
    }
    const double t = p > 0.0 ? equation_temperature(e, std::log(p)) : NO_TEMPERATURE;
    T = std::isfinite(t) && t > 0.0 ? t : NO_TEMPERATURE;
}

void ESTIMATE_BUBBLE_DEW_POINTS(const Core& c, int64_t k1, int64_t k2, double P, ArrayRef<const double> z,
                                ArrayRef<double> dew_liquid, ArrayRef<double> bubble_liquid,
                                ArrayRef<double> bubble_vapour, BubbleDewEstimate& r) {
    const int64_t first = k1 < 0 ? -k1 : k1;
    if (first < 1 || k2 < first || k2 > PACKAGE_COMPONENTS)
        throw CoreError("ESTIMATE_BUBBLE_DEW_POINTS",
                        "components " + std::to_string(first) + " to " + std::to_string(k2) + " outside 1-20");
    constexpr double INCONDENSABLE = 1.0e20;  // A(c) of a component without a saturation temperature
    constexpr double CONDENSABLE_LIMIT = 1.0e19;
    constexpr double LOWEST_SATURATION = 1.01;  // K; below it the component has none
    constexpr double FRACTION_SCALE = 1.0e5, FRACTION_FLOOR = 1.0e-20;
    constexpr double FACTOR_LIMIT = 20.0;        // B / Ts beyond it is compressed logarithmically
    constexpr double INCONDENSABLE_HOLD = 0.99;  // share of the condensables the bubble liquid takes

    r = BubbleDewEstimate{};
    FArray<double, PACKAGE_COMPONENTS> Ts{}, A{};
    double Tmin = 1.0e6, Tmax = 0.0;
    for (int64_t i = first; i <= k2; ++i) {
        double t = 0.0, pp = P;
        COMPONENT_SATURATION(c, i, SATURATION_TEMPERATURE, t, pp);
        Ts(i) = t;
        A(i) = INCONDENSABLE;
        if (t < LOWEST_SATURATION && FRACTION_SCALE * z(i) > FRACTION_FLOOR) ++r.incondensable_count;
        if (first == k2) {
            r.dew_temperature = r.bubble_temperature = t;
            r.vapour_fraction = 0.0;
            if (k1 > 0) dew_liquid(i) = bubble_liquid(i) = bubble_vapour(i) = 1.0;
            return;
        }
        if (t >= LOWEST_SATURATION) {
            Tmin = std::min(Tmin, t);
            Tmax = std::max(Tmax, t);
            A(i) = t;
        }
    }
    double B = 0.0, Z = 0.0;
    for (int64_t i = first; i <= k2; ++i) {
        if (A(i) > CONDENSABLE_LIMIT) continue;
        double Tp = Ts(i) - Tmin < Tmax - Ts(i) ? Tmax + 1.0 : Tmin - 1.0, pp = 0.0;
        COMPONENT_SATURATION(c, i, SATURATION_PRESSURE, Tp, pp);
        const double slope = std::log(P / pp) / (1.0 / Tp - 1.0 / Ts(i));
        if (!std::isfinite(slope)) continue;  // a line that gives no slope adds nothing
        B += slope * z(i);
        Z += z(i);
    }
    // No condensable fraction: nothing condenses, which is the all-incondensable answer.
    if (!(Z > 0.0)) return;
    B /= Z;
    double S1 = 0.0, S2 = 0.0;
    for (int64_t i = first; i <= k2; ++i) {
        if (A(i) > CONDENSABLE_LIMIT) continue;
        double ratio = B / Ts(i);
        if (ratio > FACTOR_LIMIT) ratio = std::log(ratio - 19.0) + FACTOR_LIMIT;
        A(i) = std::exp(ratio);
        S1 += z(i) / A(i);
        S2 += z(i) * A(i);
    }
    if (r.incondensable_count == k2 - first + 1) return;
    // A sum whose logarithm is 0 (or undefined) gives no temperature: that one stays at 1 K.
    const double lnS1 = S1 > 0.0 ? std::log(S1) : 0.0;
    if (lnS1 != 0.0) r.dew_temperature = -B / lnS1;
    double V = 0.0, h = S2;
    if (r.incondensable_count > 0) {
        V = 1.0 - INCONDENSABLE_HOLD * Z;
        const double m = (1.0 - INCONDENSABLE_HOLD) * Z / V;
        h = m > 0.0 && V < 1.0 && V > 0.0 ? S2 / (m * (1.0 - V)) : 0.0;
    }
    r.vapour_fraction = V;
    const double lnh = h > 0.0 ? std::log(h) : 0.0;
    if (lnh != 0.0) r.bubble_temperature = B / lnh;
    if (!std::isfinite(r.dew_temperature) || r.dew_temperature <= 0.0) r.dew_temperature = NO_TEMPERATURE;
    if (!std::isfinite(r.bubble_temperature) || r.bubble_temperature <= 0.0) r.bubble_temperature = NO_TEMPERATURE;
    if (k1 < 1) return;

    const double Kd = std::exp(-B / r.dew_temperature), Kb = std::exp(-B / r.bubble_temperature);
    double liquid_sum = 0.0, vapour_sum = 0.0;
    for (int64_t i = first; i <= k2; ++i) {
        const double dew = z(i) / (Kd * A(i));
        dew_liquid(i) = std::isfinite(dew) ? dew : 0.0;
        bubble_liquid(i) = z(i);
        if (r.incondensable_count == 0) {
            bubble_vapour(i) = Kb * A(i) * z(i);
        } else if (A(i) > CONDENSABLE_LIMIT) {
            bubble_liquid(i) = 0.0;
            bubble_vapour(i) = z(i) / V;
        } else {
            const double d = 1.0 - V * (1.0 - Kb * A(i));
            bubble_liquid(i) = d != 0.0 ? z(i) / d : 0.0;
            bubble_vapour(i) = Kb * A(i) * bubble_liquid(i);
        }
        if (!std::isfinite(bubble_vapour(i))) bubble_vapour(i) = 0.0;
        if (!std::isfinite(bubble_liquid(i))) bubble_liquid(i) = 0.0;
        liquid_sum += bubble_liquid(i);
        vapour_sum += bubble_vapour(i);
    }
    if (r.incondensable_count > 0) {
        for (int64_t i = first; i <= k2; ++i) {
            if (liquid_sum > 0.0) bubble_liquid(i) /= liquid_sum;
            if (vapour_sum > 0.0) bubble_vapour(i) /= vapour_sum;
        }
    }
}

// The mole-fraction means of the components' critical constants (see the header).
bool pseudo_critical_point(const Core& c, int64_t first, int64_t count, ArrayRef<const double> x, double& Tpc,
                           double& Ppc) {
    Tpc = 0.0;
    Ppc = 0.0;
    double sum = 0.0;
    bool every_Pc = true;
    for (int64_t q = first; q < first + count; ++q)
        if (c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(q) != COMPONENT_EITHER_PHASE) return false;
    for (int64_t q = first; q < first + count; ++q) {
        if (!(x(q) > 0.0)) continue;
        const double Tc = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(q);
        const double Pc = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_P(q);
        if (!(Tc > 0.0)) return false;
        Tpc += x(q) * Tc;
        every_Pc = every_Pc && Pc > 0.0;
        Ppc += x(q) * Pc;
        sum += x(q);
    }
    if (!(sum > 0.0) || !(Tpc > 0.0)) return false;
    Tpc /= sum;
    Ppc = every_Pc ? Ppc / sum : 0.0;
    return true;
}

}  // namespace wymo
