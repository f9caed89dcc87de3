#include "core/properties/databanks/public_databank_correlations.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/helmholtz.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/eos/saturation_table.h"
#include "core/properties/eos/srk.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

constexpr double REFERENCE_T = 298.15;              // ideal-gas enthalpy 0 here, K
constexpr double MAX_EXPONENT = 700.0;               // keeps extrapolated values finite

const ComponentConstantsRow& constants_of(int64_t component) { return COMPONENT_CONSTANTS(component); }

// The row of each component's correlation of each property, 0 where it has none: a gas
// stream's set-up looks correlations up tens of thousands of times. Where a pair had two rows,
// the first would count, as a walk down the table finds it.
constexpr int64_t TABLE_PROPERTIES = LIQUID_ENTHALPY;
constexpr FArray<int16_t, TABLE_COMPONENTS, TABLE_PROPERTIES> CORRELATION_ROWS = [] {
    FArray<int16_t, TABLE_COMPONENTS, TABLE_PROPERTIES> rows{};
    for (int64_t i = TABLE_CORRELATIONS; i >= 1; --i) {
        const ComponentCorrelation& r = COMPONENT_CORRELATIONS(i);
        rows(r.component, r.property) = static_cast<int16_t>(i);
    }
    return rows;
}();
static_assert(CORRELATION_ROWS(1, VAPOUR_PRESSURE) == 1 && CORRELATION_ROWS(40, IDEAL_GAS_HEAT_CAPACITY) == 417);

const ComponentCorrelation* find_correlation(int64_t component, int64_t property) {
    if (component < 1 || component > TABLE_COMPONENTS || property < 1 || property > TABLE_PROPERTIES) return nullptr;
    const int64_t row = CORRELATION_ROWS(component, property);
    return row == 0 ? nullptr : &COMPONENT_CORRELATIONS(row);
}

// Sum of n_i th^t_i over the pairs from coefficient `first` on.
double pair_sum(const ComponentCorrelation& r, int64_t first, double th) {
    double s = 0.0;
    for (int64_t k = first; k + 1 <= r.count; k += 2) s += r.coefficients(k) * std::pow(th, r.coefficients(k + 1));
    return s;
}

using Coefficients = FArray<double, MAX_CORRELATION_COEFFICIENTS>;

// The forms of most ideal-gas heat capacities.
double dippr_16(const Coefficients& c, double T) { return c(1) + std::exp(c(2) / T + c(3) + c(4) * T + c(5) * T * T); }
double dippr_100(const Coefficients& c, double T) { return c(1) + T * (c(2) + T * (c(3) + T * (c(4) + T * c(5)))); }

// The published form at T, inside or at the ends of its range.
double form_value(const ComponentCorrelation& r, double T) {
    const auto& c = r.coefficients;
    switch (r.form) {
    case FORM_DIPPR_1: return c(1);
    case FORM_DIPPR_16: return dippr_16(c, T);
    case FORM_DIPPR_100: return dippr_100(c, T);
    case FORM_DIPPR_101: return std::exp(c(1) + c(2) / T + c(3) * std::log(T) + c(4) * std::pow(T, c(5)));
    case FORM_DIPPR_102: return c(1) * std::pow(T, c(2)) / (1.0 + c(3) / T + c(4) / (T * T));
    case FORM_DIPPR_104: {
        const double u = 1.0 / T, u3 = u * u * u;
        return c(1) + u * (c(2) + u * u * (c(3) + u3 * u * u * (c(4) + c(5) * u)));
    }
    case FORM_DIPPR_105: return c(1) / std::pow(c(2), 1.0 + std::pow(std::max(0.0, 1.0 - T / c(3)), c(4)));
    case FORM_DIPPR_106: {
        const double tr = T / c(6);
        return c(1) * std::pow(std::max(0.0, 1.0 - tr), c(2) + tr * (c(3) + tr * (c(4) + tr * c(5))));
    }
    case FORM_ANCILLARY_EXP_TAU:
        return c(2) * std::exp(c(1) / T * pair_sum(r, 3, std::max(0.0, 1.0 - T / c(1))));
    case FORM_ANCILLARY_LINEAR: return c(2) * (1.0 + pair_sum(r, 3, std::max(0.0, 1.0 - T / c(1))));
    case FORM_RATIONAL_POLYNOMIAL: {
        const auto na = static_cast<int64_t>(c(1));
        double num = 0.0, den = 0.0;
        for (int64_t k = na + 1; k >= 2; --k) num = num * T + c(k);
        for (int64_t k = r.count; k >= na + 2; --k) den = den * T + c(k);
        return num / den;
    }
    case FORM_SURFACE_TENSION_SUM: return pair_sum(r, 2, std::max(0.0, 1.0 - T / c(1)));
    case FORM_IDEAL_GAS_TERMS: {
        const auto powers = static_cast<int64_t>(c(2));
        double y = c(1);
        for (int64_t k = 3; k < 3 + 2 * powers; k += 2) y += c(k) * std::pow(T, c(k + 1));
        for (int64_t k = 3 + 2 * powers; k + 1 <= r.count; k += 2) {
            const double u = c(k + 1) / T;
            const double e = std::exp(std::min(u, MAX_EXPONENT));
            y += c(k) * u * u * e / ((e - 1.0) * (e - 1.0));
        }
        return y;
    }
    default: return 0.0;
    }
}

bool positive_property(int64_t property) { return property != SECOND_VIRIAL && property != LIQUID_ENTHALPY; }

// An ideal-gas heat capacity below its fit follows the ideal gas of the component's reference
// equation (the one its model hands over), scaled to meet the fit at its lowest temperature, the
// scale going over smoothly to the equation's own within a band below it. A fit continued there
// in ln cp against T ran 32 % under hydrogen's ideal gas at its triple point (the fit starts at
// 80 K, above hydrogen's whole saturation line; it lies 3.6 % under the equation there) and 3 %
// under n-butane's and n-pentane's below 200 K, and its specific heats with it.
constexpr double IDEAL_GAS_BAND = 0.2;  // of the fit's lowest temperature
struct IdealGasBelowFit {
    const HelmholtzEquation* e = nullptr;  // nullptr: the fit is continued as any other
    double unit = 0.0;                     // J/(mol K) into the fit's units: over R, or per kmol
    double scale = 1.0;                    // the fit over the equation at the fit's lowest temperature
    // The heat capacity in the fit's units at T below the fit.
    double at(const ComponentCorrelation& r, double T) const {
        const double share = smootherstep((T - (1.0 - IDEAL_GAS_BAND) * r.t_min) / (IDEAL_GAS_BAND * r.t_min));
        return helmholtz_ideal_cp(*e, T) * unit * (1.0 + (scale - 1.0) * share);
    }
};
IdealGasBelowFit ideal_gas_below_fit(const ComponentCorrelation& r, const HelmholtzEquation* below_fit) {
    IdealGasBelowFit m;
    const HelmholtzEquation* e = r.property == IDEAL_GAS_HEAT_CAPACITY ? below_fit : nullptr;
    if (e == nullptr) return m;
    m.unit = constants_of(r.component).source == SOURCE_COOLPROP ? 1.0 / e->gas_constant : 1000.0;
    const double at_end = helmholtz_ideal_cp(*e, r.t_min) * m.unit;
    if (!(at_end > 0.0)) return m;
    m.e = e;
    m.scale = form_value(r, r.t_min) / at_end;
    return m;
}

// Outside the range: continued from the end with the end's slope, in ln Y against 1/T for the
// vapour pressure, in ln Y against T for the other positive properties, in Y against T otherwise.
// A second virial coefficient in the form of powers of 1/T runs on by its own form: a straight
// line has no curvature, and the real gas's heat capacity, -P T B'', stepped at the row's end
// (nitrogen's vapour 1159 -> 869 -> 1638 J/(kg K) across 90 K). An ideal-gas heat capacity
// follows the equation `below_fit` below its fit where one is given (above).
double extrapolated(const ComponentCorrelation& r, double T, const HelmholtzEquation* below_fit) {
    if (r.property == SECOND_VIRIAL && r.form == FORM_DIPPR_104) return form_value(r, T);
    if (T < r.t_min && r.property == IDEAL_GAS_HEAT_CAPACITY) {
        if (const IdealGasBelowFit m = ideal_gas_below_fit(r, below_fit); m.e != nullptr) return m.at(r, T);
    }
    const bool below = T < r.t_min;
    const double end = below ? r.t_min : r.t_max;
    const double h = 1e-4 * std::max(r.t_max - r.t_min, 1.0) * (below ? 1.0 : -1.0);
    const double y0 = form_value(r, end), y1 = form_value(r, end + h);
    if (r.property == VAPOUR_PRESSURE && y0 > 0.0 && y1 > 0.0) {
        const double slope = (std::log(y1) - std::log(y0)) / (1.0 / (end + h) - 1.0 / end);
        return std::exp(std::clamp(std::log(y0) + slope * (1.0 / T - 1.0 / end), -MAX_EXPONENT, MAX_EXPONENT));
    }
    if (positive_property(r.property) && y0 > 0.0 && y1 > 0.0) {
        const double slope = (std::log(y1) - std::log(y0)) / h;
        return std::exp(std::clamp(std::log(y0) + slope * (T - end), -MAX_EXPONENT, MAX_EXPONENT));
    }
    // A positive property that has vanished at the end (at Tc) stays 0 beyond it.
    if (positive_property(r.property) && y0 <= 0.0) return 0.0;
    const double y = y0 + (y1 - y0) / h * (T - end);
    return positive_property(r.property) ? std::max(0.0, y) : y;
}

// The value of correlation `r` at T (above 0): `fit`, its form at T, inside its range, continued
// from its ends outside (an ideal gas below its fit on `below_fit`, where given); 0, coded not
// covered, where that is not finite.
template <class Fit>
double fitted_value(const ComponentCorrelation& r, double T, const Fit& fit, const HelmholtzEquation* below_fit,
                    int64_t& code) {
    double value = 0.0;
    if (T < r.t_min || T > r.t_max) {
        value = extrapolated(r, T, below_fit);
        code = T < r.t_min ? VALUE_BELOW_RANGE : VALUE_ABOVE_RANGE;
        // On an equation's ideal gas within the equation's range the value is data, not a guess.
        if (const HelmholtzEquation* e = r.property == IDEAL_GAS_HEAT_CAPACITY ? below_fit : nullptr;
            e != nullptr && T < r.t_min && T >= e->T_saturation_min)
            code = VALUE_IN_RANGE;
    } else {
        value = fit(T);
        code = VALUE_IN_RANGE;
    }
    // A fit may dip just below 0 at the critical end (surface tension, latent heat): 0 there.
    if (positive_property(r.property)) value = std::max(0.0, value);
    if (!std::isfinite(value)) {
        code = VALUE_NOT_COVERED;
        return 0.0;
    }
    return value;
}

void put_value(Nel40Values& values, Nel40DebugCodes& codes, int64_t e, int64_t component, int64_t property, double T,
               double scale, const HelmholtzEquation* below_fit, Worst& worst) {
    double v = 0.0;
    int64_t code = VALUE_NOT_COVERED;
    if (correlation_value(component, property, T, below_fit, v, code)) values(e) = v * scale;
    codes(e) = code;
    worst.note(code);
}

void put(Nel40Values& values, Nel40DebugCodes& codes, int64_t e, int64_t component, int64_t property, double T,
         double scale, Worst& worst) {
    put_value(values, codes, e, component, property, T, scale, nullptr, worst);
}

void put_gas_transport(Nel40Values& G, Nel40DebugCodes& GC, int64_t component, double T,
                       const HelmholtzEquation* below_fit, Worst& worst) {
    put_value(G, GC, 5, component, VAPOUR_VISCOSITY, T, 1.0, below_fit, worst);
    put_value(G, GC, 6, component, VAPOUR_CONDUCTIVITY, T, 1.0, below_fit, worst);
}

double second_virial(int64_t component, double T, int64_t& code) {
    double B = 0.0;
    if (public_component_value(component, SECOND_VIRIAL, T, B, code)) return B;
    const ComponentConstantsRow& k = constants_of(component);
    const double tr = T / k.critical_temperature;
    const double f0 = 0.1445 - 0.330 / tr - 0.1385 / (tr * tr) - 0.0121 / std::pow(tr, 3) - 0.000607 / std::pow(tr, 8);
    const double f1 = 0.0637 + 0.331 / (tr * tr) - 0.423 / std::pow(tr, 3) - 0.008 / std::pow(tr, 8);
    code = VALUE_IN_RANGE;
    return GAS_CONSTANT * k.critical_temperature / k.critical_pressure * (f0 + k.acentric_factor * f1);
}

// The second virial coefficient (m3/kmol) at T with its first and second derivatives in T: in
// closed form for a DIPPR 104 row (B = A + B'/T + C/T^3 + D/T^8 + E/T^9), which runs on by its own
// form outside its range, else by central differences of VIRIAL_STEP_K.
constexpr double VIRIAL_STEP_K = 0.05;
void second_virial_slopes(int64_t n, double T, double& B, double& B1, double& B2, int64_t& code) {
    const ComponentCorrelation* r = find_correlation(n, SECOND_VIRIAL);
    if (r != nullptr && r->form == FORM_DIPPR_104) {
        const auto& c = r->coefficients;
        const double u = 1.0 / T, u2 = u * u, u3 = u2 * u, u7 = u3 * u3 * u, u8 = u7 * u;
        B = c(1) + c(2) * u + c(3) * u3 + c(4) * u8 + c(5) * u8 * u;
        B1 = -u2 * (c(2) + 3.0 * c(3) * u2 + 8.0 * c(4) * u7 + 9.0 * c(5) * u8);
        B2 = u3 * (2.0 * c(2) + 12.0 * c(3) * u2 + 72.0 * c(4) * u7 + 90.0 * c(5) * u8);
        code = T < r->t_min ? VALUE_BELOW_RANGE : T > r->t_max ? VALUE_ABOVE_RANGE : VALUE_IN_RANGE;
        return;
    }
    const double h = VIRIAL_STEP_K;
    const double Bm = second_virial(n, T - h, code), Bp = second_virial(n, T + h, code);
    B = second_virial(n, T, code);
    B1 = (Bp - Bm) / (2.0 * h);
    B2 = (Bp - 2.0 * B + Bm) / (h * h);
}

// The third virial coefficient, m6/kmol2, of Orbey and Vera (1983, AIChE J. 29, 107) from the
// component's Tc, Pc and acentric factor (nonpolar form), with its first and second derivatives
// in T: C / (R Tc / Pc)^2 = sum of a_k tr^-e_k.
struct ThirdVirial {
    double C = 0.0, dC = 0.0, d2C = 0.0;
};
ThirdVirial third_virial(const ComponentConstantsRow& k, double T) {
    const double Tc = k.critical_temperature, w = k.acentric_factor, inv = Tc / T;
    const double inv3 = inv * inv * inv, inv6 = inv3 * inv3;
    struct Term { double a, e, power; };
    const Term terms[] = {{0.01407 - 0.02676 * w, 0.0, 1.0},
                          {0.02432, 1.0, inv},
                          {0.01770 * w, 2.8, std::pow(inv, 2.8)},
                          {0.040 * w, 3.0, inv3},
                          {-0.003 * w, 6.0, inv6},
                          {-0.00313 - 0.00228 * w, 10.5, inv6 * inv3 * inv * std::sqrt(inv)}};
    const double rtp = GAS_CONSTANT * Tc / k.critical_pressure, scale = rtp * rtp;
    ThirdVirial v;
    for (const Term& t : terms) {  // d/dT tr^-e = -e tr^-e / T
        v.C += t.a * t.power;
        v.dC -= t.a * t.e * t.power / T;
        v.d2C += t.a * t.e * (t.e + 1.0) * t.power / (T * T);
    }
    v.C *= scale;
    v.dC *= scale;
    v.d2C *= scale;
    return v;
}

// The virial series of a component whose reference equation of state (a reduced Helmholtz energy
// in delta = rho / rho_r and tau = T_r / T) is held, to the fourth power of the density: the
// residual Helmholtz energy's expansion at low density, A_res / RT = sum over k of a_k delta^k,
// where a_k is the sum of n tau^t over the equation's terms whose expansion has a delta^k part
// (a term n delta^d tau^t exp(-delta^c) gives n tau^t (-1)^j / j! to a_(d + c j)); so Z - 1 = sum
// of k a_k delta^k, the virial coefficients being k a_k / rho_r^k. Water's polar vapour is far
// from the nonpolar correlations: its row's B is within 4 %, but Orbey and Vera's C is 0.08 of the
// reference equation's at 0.7 Tc and of the wrong sign from 0.75 Tc, which took 10-19 % off the
// saturated vapour's heat capacity to 0.85 Tc; and the series to the third coefficient alone runs
// 10-30 % over from 0.85 Tc, where the fourth and fifth take it back within 5 % to 0.94 Tc.
// Water: Wagner and Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387, the polynomial terms 1-7 and
// the exponential terms 8-15, 23-30, 43-45 and 48 (the others begin above delta^4, and the
// Gaussian and critical terms carry exp(-20) or less at delta = 0), the a_k merged by power of tau.
constexpr int MAX_SERIES = 4;
struct SeriesTerm {
    int k;
    double n, t;
};
struct ReferenceSeries {
    int64_t component;
    double T_r, rho_r;  // K, kmol/m3
    SeriesTerm terms[39];
};
constexpr ReferenceSeries REFERENCE_SERIES[] = {
    {1, 647.096, 322.0 / 18.015268,
     {{1, 1.25335479355230e-02, -0.5}, {1, 7.89576347228280e+00, 0.875}, {1, -8.78032033035610e+00, 1.0},
      {1, -6.68565723079650e-01, 4.0}, {1, 2.04338109509650e-01, 6.0}, {1, -1.07936009089320e-01, 7.0},
      {1, -6.62126050396870e-05, 12.0},
      {2, 3.18025093454180e-01, 0.5}, {2, -2.61455338593580e-01, 0.75}, {2, -1.74715720551268e-01, 1.0},
      {2, 6.68565723079650e-01, 4.0}, {2, -2.57090430034380e-01, 5.0}, {2, -2.04338109509650e-01, 6.0},
      {2, 2.21322951675460e-01, 9.0}, {2, -4.02476697635280e-01, 10.0}, {2, 6.62126050396870e-05, 12.0},
      {3, -7.81997516879810e-03, 0.375}, {3, 1.92327211560020e-01, 1.0}, {3, -1.73534176677315e-01, 4.0},
      {3, 2.57090430034380e-01, 5.0}, {3, 1.02169054754825e-01, 6.0}, {3, 1.07936009089320e-01, 7.0},
      {3, 5.80833999857590e-01, 10.0}, {3, -3.31063025198435e-05, 12.0}, {3, 4.36136157238110e-02, 16.0},
      {3, -5.57111185656450e-10, 50.0},
      {4, -1.04966147478549e-01, 1.0}, {4, -4.00928289258700e-02, 2.0}, {4, 4.99691469908060e-03, 3.0},
      {4, -4.93210643492350e-02, 4.0}, {4, -1.28545215017190e-01, 5.0}, {4, -3.40563515849417e-02, 6.0},
      {4, -3.13587007125490e-02, 7.0}, {4, -2.21322951675460e-01, 9.0}, {4, -3.40682599468130e-01, 10.0},
      {4, 1.10354341732812e-05, 12.0}, {4, 3.93434226032540e-07, 13.0}, {4, 3.49940054637650e-02, 22.0},
      {4, -7.67881978446210e-02, 23.0}}},
};

const ReferenceSeries* reference_series(int64_t n) {
    for (const ReferenceSeries& r : REFERENCE_SERIES)
        if (r.component == n) return &r;
    return nullptr;
}

// The virial coefficients V_k (Z - 1 = sum of V_k rho^k, rho in kmol/m3) with their first and
// second derivatives in T, for k = 1 .. MAX_SERIES, of the reference series `r` at T.
struct SeriesCoefficients {
    double V[MAX_SERIES + 1]{}, V1[MAX_SERIES + 1]{}, V2[MAX_SERIES + 1]{};
};
SeriesCoefficients reference_coefficients(const ReferenceSeries& r, double T) {
    SeriesCoefficients s;
    const double tau = r.T_r / T;
    for (const SeriesTerm& term : r.terms) {  // d/dT tau^t = -t tau^t / T
        const double power = term.n * std::pow(tau, term.t);
        s.V[term.k] += power;
        s.V1[term.k] -= term.t * power / T;
        s.V2[term.k] += term.t * (term.t + 1.0) * power / (T * T);
    }
    double scale = 1.0;
    for (int k = 1; k <= MAX_SERIES; ++k) {
        scale /= r.rho_r;
        s.V[k] *= k * scale;
        s.V1[k] *= k * scale;
        s.V2[k] *= k * scale;
    }
    return s;
}

// The highest pressure (Pa) at which SRK with parameters a and b has a vapour at T below the
// critical temperature: the local maximum of P(v) = R T / (v - b) - a / (v (v + b)) above the
// critical volume b / 0.2599211, where P falls on both sides; found by golden-section search in
// ln v.
double srk_vapour_branch_end(double a, double b, double T) {
    const auto pressure = [&](double ln_v) {
        const double v = std::exp(ln_v);
        return SRK_GAS_CONSTANT * T / (v - b) - a / (v * (v + b));
    };
    constexpr double GOLDEN = 0.6180339887498949;
    double lo = std::log(b / 0.2599211), hi = lo + std::log(1.0e4);
    double x1 = hi - GOLDEN * (hi - lo), x2 = lo + GOLDEN * (hi - lo);
    double p1 = pressure(x1), p2 = pressure(x2);
    for (int i = 0; i < 80; ++i) {
        if (p1 < p2) {
            lo = x1;
            x1 = x2;
            p1 = p2;
            x2 = lo + GOLDEN * (hi - lo);
            p2 = pressure(x2);
        } else {
            hi = x2;
            x2 = x1;
            p2 = p1;
            x1 = hi - GOLDEN * (hi - lo);
            p1 = pressure(x1);
        }
    }
    return std::max(p1, p2);
}

// The SRK departures of component n alone (Soave 1972, the constants of the mixtures' SRK), in
// closed form from one root a state: the general routine's pair loops and three roots a state (its
// heat capacity a difference in T) cost three times as much, and a pure vapour near and above its
// critical point asks at every state. A vapour at or below the component's vapour pressure whose
// pressure is above the end of SRK's vapour branch (where the vapour-pressure fit runs above
// SRK's own near Tc: chlorine's from 0.989 Tc) has a liquid's root alone, and taking it put a
// liquid's density and an enthalpy 50 kJ/kg lower in one step; there the vapour is taken at the
// branch's end, which joins the vapour below it with no step, and its heat capacity is the slope
// of its enthalpy along that end. Above its vapour pressure (a compressed fluid) the root is taken
// as found, so that it runs on across Tc.
bool srk_pure_departures(int64_t n, double T, double P, VapourDepartures& out) {
    constexpr double R = SRK_GAS_CONSTANT;
    const ComponentConstantsRow& row = constants_of(n);
    const double Tc = row.critical_temperature, Pc = row.critical_pressure, w = row.acentric_factor;
    if (!(T > 0.0 && P > 0.0 && Tc > 0.0 && Pc > 0.0)) return false;
    const double m = 0.48 + 1.574 * w - 0.176 * w * w;
    const double ac = 0.42748 * R * R * Tc * Tc / Pc, b = 0.08664 * R * Tc / Pc;
    // The state at t and p: false where SRK gives none; `clamped` where it is the branch's end.
    const auto state = [&](double t, VapourDepartures& d, bool& clamped) {
        const double s = std::sqrt(t / Tc), g = 1.0 + m * (1.0 - s);
        const double a = ac * g * g, da = -ac * m * g * s / t, d2a = ac * m * s * (m * s + g) / (2.0 * t * t);
        // Only the first component's entries are read (the range is 1..1): the 20 by 20 matrices
        // are left unfilled, which spares clearing 6 KB a state.
        SrkPairMatrix am, bm;
        am(1, 1) = a;
        bm(1, 1) = b;
        FArray<double, PACKAGE_COMPONENTS> x;
        x(1) = 1.0;
        double v_liquid = 0.0, v = 0.0, a_mix = 0.0, b_mix = 0.0, p = P, p_sat = 0.0;
        int64_t flag = 0, code = 0;
        if (srk_mixture_on_pair_matrices(1, 1, t, p, x.flat(), am, bm, v_liquid, v, a_mix, b_mix, flag) != PROPERTY_DONE)
            return false;
        clamped = flag == SRK_ONE_ROOT_LIQUID && t < Tc && public_component_value(n, VAPOUR_PRESSURE, t, p_sat, code) &&
                  p <= p_sat;
        if (clamped) {
            p = (1.0 - 1.0e-9) * srk_vapour_branch_end(a, b, t);
            if (srk_mixture_on_pair_matrices(1, 1, t, p, x.flat(), am, bm, v_liquid, v, a_mix, b_mix, flag) !=
                PROPERTY_DONE)
                return false;
        }
        if (!(v > b)) return false;
        // A_res = -R T ln(1 - b/v) - (a/b) ln(1 + b/v): U_res = (T a' - a)/b ln(1 + b/v), C_v,res =
        // T a''/b ln(1 + b/v), and C_p - C_v from the slopes of P.
        const double RT = R * t, lg = std::log1p(b / v);
        const double dPdT = R / (v - b) - da / (v * (v + b));
        const double dPdv = -RT / ((v - b) * (v - b)) + a * (2.0 * v + b) / (v * v * (v + b) * (v + b));
        d.volume = v;
        d.enthalpy = p * v - RT + (t * da - a) / b * lg;
        d.heat_capacity = t * d2a / b * lg - t * dPdT * dPdT / dPdv - R;
        return std::isfinite(d.enthalpy) && std::isfinite(d.heat_capacity);
    };
    bool clamped = false;
    if (!state(T, out, clamped)) return false;
    if (clamped) {
        VapourDepartures low, high;
        bool ignored = false;
        if (!state(T - SLOPE_STEP_K, low, ignored) || !state(T + SLOPE_STEP_K, high, ignored)) return false;
        out.heat_capacity = (high.enthalpy - low.enthalpy) / (2.0 * SLOPE_STEP_K);
    }
    return true;
}

// The zero of f, rising on [lo, hi] where f(lo) < 0 <= f(hi), by Newton from rho with `slope` its
// derivative, kept inside the bracket by bisection; false where it is not a positive number.
template <class F, class S>
bool newton_in_bracket(const F& f, const S& slope, double lo, double hi, double& rho) {
    for (int i = 0; i < 100; ++i) {
        const double value = f(rho);
        if (value == 0.0) break;
        (value < 0.0 ? lo : hi) = rho;
        const double s = slope(rho);
        double next = s > 0.0 ? rho - value / s : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool done = std::abs(next - rho) <= 1e-13 * rho;
        rho = next;
        if (done || hi - lo <= 1e-14 * hi) break;
    }
    return rho > 0.0 && std::isfinite(rho);
}

// The vapour density (kmol/m3) of the virial equation in density, rho (1 + B rho + C rho^2) =
// P / (R T), on the branch that joins the ideal gas: the smallest positive root. f(rho) = rho (1 +
// B rho + C rho^2) - P / (R T) is -P / (R T) at 0 and rises until its slope 1 + 2 B rho + 3 C rho^2
// first vanishes (the branch's end, where the vapour would turn unstable); the root is on that
// stretch when f there is not below 0, else the equation has no vapour at P. Newton from the ideal
// gas's density, kept inside the bracket by bisection. False without a vapour root.
bool virial_vapour_root(double B, double C, double target, double& rho) {
    const auto f = [&](double r) { return r * (1.0 + r * (B + C * r)) - target; };
    const auto slope = [&](double r) { return 1.0 + r * (2.0 * B + 3.0 * C * r); };
    // The smallest positive zero of the slope, if any (infinite when it never vanishes).
    double end = INFINITY;
    if (C == 0.0) {
        if (B < 0.0) end = -1.0 / (2.0 * B);
    } else {
        const double disc = B * B - 3.0 * C;  // (2B)^2 - 4 (3C), over 4
        if (disc >= 0.0) {
            const double q = -B - std::copysign(std::sqrt(disc), B);  // roots q / (3C) and 1 / q
            for (double r : {q / (3.0 * C), q != 0.0 ? 1.0 / q : -1.0})
                if (r > 0.0) end = std::min(end, r);
        }
    }
    double lo = 0.0, hi = end;
    if (std::isfinite(end)) {
        if (f(end) < 0.0) return false;
    } else {
        hi = 2.0 * target;
        for (int i = 0; i < 60 && f(hi) < 0.0; ++i) hi *= 2.0;
        if (f(hi) < 0.0) return false;
    }
    rho = std::clamp(target, lo, hi);
    return newton_in_bracket(f, slope, lo, hi, rho);
}

// The vapour density (kmol/m3) of the series Z = 1 + sum of V_j rho^j (j = 1 .. MAX_SERIES) at
// P / (R T) = `target` on the branch that joins the ideal gas, as virial_vapour_root: f(rho) =
// rho Z - target rises from -target at 0 while its slope stays positive; the first point where f
// is not below 0 before the slope first vanishes brackets the root, walked out in steps of a
// twentieth of the ideal gas's density up to ten times it (a vapour with Z down to 0.1), then
// Newton kept inside the bracket. False without a vapour root.
bool series_vapour_root(const double (&V)[MAX_SERIES + 1], double target, double& rho) {
    const auto f = [&](double r) {
        double z = 1.0, power = 1.0;
        for (int j = 1; j <= MAX_SERIES; ++j) z += V[j] * (power *= r);
        return r * z - target;
    };
    const auto slope = [&](double r) {
        double d = 1.0, power = 1.0;
        for (int j = 1; j <= MAX_SERIES; ++j) d += (j + 1) * V[j] * (power *= r);
        return d;
    };
    const double step = target / 20.0;
    double lo = 0.0, hi = 0.0;
    for (int i = 1; i <= 200; ++i) {
        const double r = i * step;
        if (!(slope(r) > 0.0)) return false;
        if (f(r) >= 0.0) {
            hi = r;
            break;
        }
        lo = r;
    }
    if (!(hi > 0.0)) return false;
    rho = 0.5 * (lo + hi);
    return newton_in_bracket(f, slope, lo, hi, rho);
}

// Where the virial equation holds the vapour and where SRK does. The truncated series is good
// at low density and while its vapour is far from its branch's end (see virial_vapour_root):
// towards it its heat capacity grows without bound (methane's saturated vapour 21 times the
// reference equation's at 0.95 Tc), and past it there is no vapour. SRK always has a vapour near
// and above Tc, but its saturated vapours' heat capacities are 4-15 % short at 0.6-0.85 Tc where
// the virial equation is within 3-5 % for the hydrocarbons. So the virial equation's weight is
// the product of two smooth steps: one in its reduced density rho / rho_c, 1 up to
// VIRIAL_RHO_FULL and 0 from VIRIAL_RHO_NONE (a saturated vapour passes them near 0.8 and 0.95
// Tc; a vapour superheated at the same temperature is lighter and keeps more of the series), and
// one in the slope of its pressure in density, 1 + 2 B rho + 3 C rho^2 (the reduced dp/drho, 1 for
// the ideal gas, 0 at the branch's end), 1 from VIRIAL_SLOPE_FULL and 0 below VIRIAL_SLOPE_NONE.
// No weight names Tc, so that a vapour crossing Tc at any pressure meets no seam. The bands are
// wide because the heat capacity carries the weight's change times the two equations' enthalpy
// difference: narrow ones (0.35-0.55 in the slope alone) took 50 % off the heat capacity in the
// band, and bands in the reduced temperature made propane superheated at 0.93 Tc SRK's (its
// desuperheating 4.4 % short at 16 bar).
constexpr double VIRIAL_RHO_FULL = 0.10;
constexpr double VIRIAL_RHO_NONE = 0.40;
constexpr double VIRIAL_SLOPE_FULL = 0.50;
constexpr double VIRIAL_SLOPE_NONE = 0.20;
// A reference equation's series to the fourth power of the density holds further: water's, on its
// own, keeps its saturated vapour within 4 % of the reference equation's heat capacity to 0.94 Tc,
// where its slope is 0.21 and its reduced density 0.25, is 15 % over at 0.95 Tc (slope 0.16) and
// runs away from a slope of 0.08 (0.96 Tc). So it is whole to a slope of 0.2 and 0.25 rho_c, and
// gone from 0.08 and 0.6 rho_c.
struct SeriesBands {
    double rho_full, rho_none, slope_full, slope_none;
};
constexpr SeriesBands VIRIAL_BANDS{VIRIAL_RHO_FULL, VIRIAL_RHO_NONE, VIRIAL_SLOPE_FULL, VIRIAL_SLOPE_NONE};
constexpr SeriesBands REFERENCE_SERIES_BANDS{0.25, 0.60, 0.20, 0.08};


// The virial equation in density, Z = 1 + B rho + C rho^2, for component n at T and P: its
// departures, and the weight it carries in the blend with SRK and that weight's slope in T at
// constant P (1/K). False where it has no vapour root (weight 0).
bool virial_vapour(int64_t n, double T, double P, VapourDepartures& out, double& weight, double& weight_slope,
                   int64_t& code) {
    weight = weight_slope = 0.0;
    const ComponentConstantsRow& k = constants_of(n);
    const double RT = GAS_CONSTANT * T, target = P / RT;
    // V[j]: the coefficient of rho^j in Z - 1 (B, C, then the reference series' D and E).
    SeriesCoefficients s;
    int terms = 2;
    double rho = 0.0;  // kmol/m3
    if (const ReferenceSeries* ref = reference_series(n)) {
        s = reference_coefficients(*ref, T);
        terms = MAX_SERIES;
        code = VALUE_IN_RANGE;
        if (!series_vapour_root(s.V, target, rho)) return false;
    } else {
        second_virial_slopes(n, T, s.V[1], s.V1[1], s.V2[1], code);
        const ThirdVirial third = third_virial(k, T);
        s.V[2] = third.C;
        s.V1[2] = third.dC;
        s.V2[2] = third.d2C;
        if (!virial_vapour_root(s.V[1], s.V[2], target, rho)) return false;
    }
    // A_res / RT = sum of V_j rho^j / j; its T-derivatives at constant density give the rest.
    double Z = 1.0, slope = 1.0, cv_sum = 0.0, h_sum = 0.0, dZdT_term = 1.0, dfdT = target / T, dslope_T = 0.0,
           dslope_rho = 0.0, power = 1.0;
    for (int j = 1; j <= terms; ++j) {
        const double before = power;  // rho^(j-1)
        power *= rho;
        Z += s.V[j] * power;
        slope += (j + 1) * s.V[j] * power;
        cv_sum += power * T * (2.0 * s.V1[j] + T * s.V2[j]) / j;
        h_sum += s.V1[j] * power / j;
        dZdT_term += power * (s.V[j] + T * s.V1[j]);
        dfdT += s.V1[j] * power * rho;
        dslope_T += (j + 1) * s.V1[j] * power;
        dslope_rho += j * (j + 1) * s.V[j] * before;
    }
    if (!(slope > 0.0)) return false;
    const double cv = -GAS_CONSTANT * cv_sum;
    out.volume = 1.0 / rho;
    out.enthalpy = RT * ((Z - 1.0) - T * h_sum);
    out.heat_capacity = cv + GAS_CONSTANT * (dZdT_term * dZdT_term / slope - 1.0);
    // The slope's change with T along the isobar: drho/dT = -(df/dT) / (df/drho).
    const double drho = -dfdT / slope;
    const double dslope = dslope_T + dslope_rho * drho;
    const SeriesBands& bands = terms > 2 ? REFERENCE_SERIES_BANDS : VIRIAL_BANDS;
    const double band = bands.slope_full - bands.slope_none;
    const double u = (slope - bands.slope_none) / band;
    const double rho_c = k.critical_density / k.molecular_weight;  // kmol/m3
    const double r_band = (bands.rho_none - bands.rho_full) * rho_c;
    const double v = (bands.rho_none * rho_c - rho) / r_band;
    weight = smootherstep(u) * smootherstep(v);
    weight_slope = smootherstep_slope(u) * dslope / band * smootherstep(v) -
                   smootherstep(u) * smootherstep_slope(v) * drho / r_band;
    return std::isfinite(out.volume) && std::isfinite(out.enthalpy) && std::isfinite(out.heat_capacity) &&
           std::isfinite(weight_slope);
}

// The second coefficient alone in the pressure form, where neither equation gives a vapour.
VapourDepartures second_virial_departures(int64_t n, double T, double P, int64_t& code) {
    VapourDepartures d;
    const double h = VIRIAL_STEP_K;
    const double Bm = second_virial(n, T - h, code), Bp = second_virial(n, T + h, code);
    const double B = second_virial(n, T, code);
    const double z = std::max(0.05, 1.0 + B * P / (GAS_CONSTANT * T));
    d.volume = z * GAS_CONSTANT * T / P;
    d.enthalpy = P * (B - T * (Bp - Bm) / (2.0 * h));
    d.heat_capacity = -P * T * (Bp - 2.0 * B + Bm) / (h * h);
    return d;
}

VapourDepartures blended(const VapourDepartures& a, const VapourDepartures& b, double w, double dw) {
    return {.volume = w * a.volume + (1.0 - w) * b.volume,
            .enthalpy = w * a.enthalpy + (1.0 - w) * b.enthalpy,
            .heat_capacity = w * a.heat_capacity + (1.0 - w) * b.heat_capacity + dw * (a.enthalpy - b.enthalpy)};
}

VapourDepartures pure_vapour_departures(int64_t n, double T, double P, int64_t& code) {
    VapourDepartures virial, srk;
    double w = 0.0, dw = 0.0;
    const bool has_virial = virial_vapour(n, T, P, virial, w, dw, code);
    if (has_virial && w >= 1.0) return virial;
    if (!srk_pure_departures(n, T, P, srk)) return has_virial ? virial : second_virial_departures(n, T, P, code);
    return has_virial ? blended(virial, srk, w, dw) : srk;
}

// An ideal-gas heat capacity of the source's units (per kmol, or over R per mol) in J/(kg K).
double cp_per_kg(const ComponentConstantsRow& k, double cp) {
    return k.source == SOURCE_COOLPROP ? cp * GAS_CONSTANT / k.molecular_weight : cp / k.molecular_weight;
}

double ideal_gas_cp(int64_t component, double T, const HelmholtzEquation* below_fit, int64_t& code) {
    double cp = 0.0;
    correlation_value(component, IDEAL_GAS_HEAT_CAPACITY, T, below_fit, cp, code);
    return cp_per_kg(constants_of(component), cp);
}

// The heat capacity `cp` (J/(kg K) at T) integrated from `from` (298.15 K unless given) to T by
// 5-point Gauss-Legendre on `pieces` pieces, 16 unless given (the fits are smooth; their
// extrapolations have at most a kink at a range end).
template <class Cp>
double integrated_heat_capacity(double T, const Cp& cp, double from = REFERENCE_T, int pieces = 16) {
    static constexpr double X[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                    0.9061798459386640};
    static constexpr double W[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                    0.4786286704993665, 0.2369268850561891};
    const double step = (T - from) / pieces;
    double h = 0.0;
    for (int p = 0; p < pieces; ++p) {
        const double mid = from + (p + 0.5) * step;
        for (int i = 0; i < 5; ++i) h += W[i] * cp(mid + 0.5 * step * X[i]);
    }
    return h * 0.5 * step;
}

// Ideal-gas enthalpy, J/kg, 0 at 298.15 K. The correlation is found, and its form chosen, once
// for the 80 nodes (the two common forms inline), not at each.
double ideal_gas_enthalpy(int64_t component, double T, const HelmholtzEquation* below_fit) {
    const ComponentCorrelation* r = find_correlation(component, IDEAL_GAS_HEAT_CAPACITY);
    int64_t code = 0;
    if (r == nullptr)
        return integrated_heat_capacity(T, [&](double t) { return ideal_gas_cp(component, t, below_fit, code); });
    const ComponentConstantsRow& k = constants_of(component);
    const auto with = [&](const auto& fit) {
        const auto cp = [&](double t) {
            return cp_per_kg(k, t > 0.0 ? fitted_value(*r, t, fit, below_fit, code) : 0.0);
        };
        // Between two ends inside the fit's range every node is the fit's own (fitted_value's
        // value there, without its range tests): the common case, some 300 enthalpies of 80
        // nodes in a natural gas's set-up.
        const auto inside = [&](double t) {
            const double v = std::max(0.0, fit(t));
            return cp_per_kg(k, std::isfinite(v) ? v : 0.0);
        };
        const auto integrated = [&](double to) {
            return std::min(to, REFERENCE_T) >= r->t_min && std::max(to, REFERENCE_T) <= r->t_max
                       ? integrated_heat_capacity(to, inside)
                       : integrated_heat_capacity(to, cp);
        };
        // Below its fit the heat capacity follows the equation's ideal gas: the two pieces are
        // integrated apart, so that no quadrature piece straddles the join, and the join is
        // found once for the piece below it.
        if (T < r->t_min && r->t_min < REFERENCE_T) {
            if (const IdealGasBelowFit m = ideal_gas_below_fit(*r, below_fit); m.e != nullptr)
                return integrated(r->t_min) +
                       integrated_heat_capacity(T, [&](double t) { return cp_per_kg(k, m.at(*r, t)); }, r->t_min);
        }
        return integrated(T);
    };
    const Coefficients& c = r->coefficients;
    switch (r->form) {
    case FORM_DIPPR_16: return with([&c](double t) { return dippr_16(c, t); });
    case FORM_DIPPR_100:
        // A polynomial inside its range integrates in closed form (what the quadrature gives,
        // without its 80 nodes).
        if (T >= r->t_min && T <= r->t_max && REFERENCE_T >= r->t_min && REFERENCE_T <= r->t_max) {
            const auto integral = [&c](double t) {
                return t * (c(1) + t * (c(2) / 2.0 + t * (c(3) / 3.0 + t * (c(4) / 4.0 + t * c(5) / 5.0))));
            };
            return cp_per_kg(k, integral(T) - integral(REFERENCE_T));
        }
        return with([&c](double t) { return dippr_100(c, t); });
    default: return with([r](double t) { return form_value(*r, t); });
    }
}

double held_enthalpy(PublicDatabankHeld& held, int64_t component, double T, const HelmholtzEquation* below_fit) {
    return held_or_afresh(held, held.ideal_gas_enthalpies, component, T,
                          [&] { return ideal_gas_enthalpy(component, T, below_fit); });
}

double per_kg(const ComponentConstantsRow& k, double v) {
    return k.source == SOURCE_COOLPROP ? v * 1000.0 / k.molecular_weight : v / k.molecular_weight;
}

// The saturated vapour's enthalpy (J/kg): the ideal gas's plus the virial departure at the vapour
// pressure; and the latent heat (J/kg) at T.
double saturated_vapour_enthalpy(PublicDatabankHeld& held, int64_t n, double T, const HelmholtzEquation* below_fit) {
    int64_t code = 0;
    double p = 0.0;
    public_component_value(n, VAPOUR_PRESSURE, T, p, code);
    return held_enthalpy(held, n, T, below_fit) +
           pure_vapour_departures(n, T, p, code).enthalpy / constants_of(n).molecular_weight;
}

double latent_heat(int64_t n, double T) {
    int64_t code = 0;
    double latent = 0.0;
    public_component_value(n, LATENT_HEAT, T, latent, code);
    return per_kg(constants_of(n), latent);
}

// Along the saturation line a liquid's enthalpy rises by its heat capacity plus v (1 - T beta)
// dp_sat/dT, the pressure's share, which near the critical point is no longer small: from 330 to
// 350 K propane's saturated liquid rises 6 % less than its heat capacity gives. The share (J/kmol)
// from `from` to T on the liquid-density and vapour-pressure fits, by Simpson's rule on `pieces`
// pieces: a smooth correction, it needs fewer nodes than the heat capacity.
double pressure_share(int64_t n, double from, double T, int pieces) {
    const double to_kmol = constants_of(n).source == SOURCE_COOLPROP ? 1e-3 : 1.0;
    constexpr double STEP = 0.01;  // K, one-sided differences of the fits
    int64_t code = 0;
    const auto value = [&](int64_t property, double t) {
        double v = 0.0;
        public_component_value(n, property, t, v, code);
        return v;
    };
    const auto share = [&](double t) {
        const double rho = value(LIQUID_DENSITY, t) * to_kmol;
        const double drho = (value(LIQUID_DENSITY, t + STEP) * to_kmol - rho) / STEP;
        const double dp = (value(VAPOUR_PRESSURE, t + STEP) - value(VAPOUR_PRESSURE, t)) / STEP;
        return rho > 0.0 ? (1.0 + t * drho / rho) / rho * dp : 0.0;
    };
    const double h = (T - from) / (2 * pieces);
    double sum = share(from) + share(T);
    for (int i = 1; i < 2 * pieces; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * share(from + i * h);
    return sum * h / 3.0;
}

double anchored_liquid_enthalpy(PublicDatabankHeld& held, int64_t n, double T, const HelmholtzEquation* below_fit,
                                const LiquidAnchor& below) {
    if (const double* h = held.on ? held.liquid_enthalpies.find(n, T) : nullptr) return *h;
    const ComponentConstantsRow& k = constants_of(n);
    const ComponentCorrelation& r = *find_correlation(n, LIQUID_HEAT_CAPACITY);
    const double end = std::min(r.t_max, LIQUID_TR_HELD * k.critical_temperature);
    const auto vapour = [&](double t) { return saturated_vapour_enthalpy(held, n, t, below_fit); };
    const auto below_vapour = [&](double t) { return vapour(t) - latent_heat(n, t); };
    int64_t code = 0;
    const auto cp = [&](double t) {
        return fitted_value(r, t, [&r](double u) { return form_value(r, u); }, nullptr, code);
    };
    // The heat capacity (and the pressure's share) carried from `from`, where the liquid is `h_from`.
    const auto carried = [&](double from, double h_from) {
        const int pieces = 1 + static_cast<int>(std::abs(T - from) / 25.0);
        return h_from +
               (integrated_heat_capacity(T, cp, from, pieces) + pressure_share(n, from, T, 1 + pieces / 2)) / k.molecular_weight;
    };
    const double anchor = k.liquid_enthalpy_anchor;
    double h = 0.0;
    if (T < below.T) {
        h = carried(below.T, below.h);
    } else if (T == anchor) {
        h = below_vapour(anchor);
    } else if (T > end) {
        const double at_end = anchored_liquid_enthalpy(held, n, end, below_fit, below), latent_end = latent_heat(n, end);
        h = latent_end > 0.0 ? vapour(T) - latent_heat(n, T) * (vapour(end) - at_end) / latent_end
                             : at_end + below_vapour(T) - below_vapour(end);
    } else {
        h = carried(anchor, anchored_liquid_enthalpy(held, n, anchor, below_fit, below));
    }
    if (held.on) held.liquid_enthalpies.hold(n, T, h);
    return h;
}

// Corresponding-states functions of the reduced temperature that carry a component's liquid
// value from a reference temperature to another one, each as the ratio (or, for the heat
// capacity, the departure) of a published method: the component's own data fix the level at the
// reference, the method only the change. The methods as given by Poling, Prausnitz and
// O'Connell, The Properties of Gases and Liquids, 5th ed. (PPO).

double costald_volume(double tr, double w) {
    const double t = 1.0 - tr, t3 = std::cbrt(t);
    const double v0 = 1.0 - 1.52816 * t3 + 1.43907 * t3 * t3 - 0.81446 * t + 0.190454 * t * t3;
    const double vd = (-0.296123 + tr * (0.386914 + tr * (-0.0427258 - 0.0480645 * tr))) / (tr - 1.00001);
    return v0 * (1.0 - w * vd);
}

double rowlinson_bondi(double tr, double w) {
    const double t = 1.0 - tr;
    return 1.586 + 0.49 / t + w * (4.2775 + 6.3 * std::cbrt(t) / tr + 0.4355 / t);
}

double letsou_stiel(double tr, double w) {
    return (0.015174 - 0.02135 * tr + 0.0075 * tr * tr) + w * (0.042552 - 0.07674 * tr + 0.0340 * tr * tr);
}

double latini(double tr) { return std::pow(std::max(0.0, 1.0 - tr), 0.38) / std::pow(tr, 1.0 / 6.0); }

double brock_bird(double tr) { return std::pow(std::max(0.0, 1.0 - tr), 11.0 / 9.0); }

double saturation_temperature(int64_t n, double p) {
    double lo = 1.0, hi = constants_of(n).critical_temperature;
    int64_t code = 0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        double pm = 0.0;
        public_component_value(n, VAPOUR_PRESSURE, mid, pm, code);
        (pm < p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Transport properties the refrigerant files do not give, by the published estimation methods
// (Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed.): gas viscosity
// and conductivity by Chung et al. (1988, nonpolar form), liquid viscosity by Letsou and Stiel,
// liquid conductivity by Latini (refrigerant class). False for any other property.
bool estimated_transport(int64_t component, int64_t property, double T, const HelmholtzEquation* below_fit,
                         double& value) {
    const ComponentConstantsRow& k = constants_of(component);
    const double tr = T / k.critical_temperature, w = k.acentric_factor, mw = k.molecular_weight;
    const auto chung_viscosity = [&] {  // Pa s
        const double vc = 1000.0 * mw / k.critical_density;  // cm3/mol
        const double ts = 1.2593 * tr;
        const double omega = 1.16145 * std::pow(ts, -0.14874) + 0.52487 * std::exp(-0.77320 * ts) +
                             2.16178 * std::exp(-2.43787 * ts);
        return 40.785e-7 * (1.0 - 0.2756 * w) * std::sqrt(mw * T) / (std::pow(vc, 2.0 / 3.0) * omega);
    };
    switch (property) {
    case VAPOUR_VISCOSITY: value = chung_viscosity(); return true;
    case VAPOUR_CONDUCTIVITY: {
        int64_t code = 0;
        const double cv_r = ideal_gas_cp(component, T, below_fit, code) * mw / GAS_CONSTANT - 1.0;
        const double alpha = cv_r - 1.5, beta = 0.7862 - 0.7109 * w + 1.3168 * w * w, z = 2.0 + 10.5 * tr * tr;
        const double psi = 1.0 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * z) /
                                     (0.6366 + beta * z + 1.061 * alpha * beta);
        value = 3.75 * psi * chung_viscosity() * GAS_CONSTANT / mw;
        return true;
    }
    case LIQUID_VISCOSITY: {
        const double xi = std::pow(k.critical_temperature, 1.0 / 6.0) /
                          (std::sqrt(mw) * std::pow(k.critical_pressure / 101325.0, 2.0 / 3.0));
        value = std::max(0.0, letsou_stiel(tr, w) / xi) * 1e-3;  // cP to Pa s
        return true;
    }
    case LIQUID_CONDUCTIVITY: {
        const double a = 0.494 * std::pow(k.critical_temperature, 0.167) / std::sqrt(mw);
        value = a * latini(tr);
        return true;
    }
    default: return false;
    }
}

// A value the component's data do not give but a published method estimates: the refrigerants'
// transport properties, and the surface tension of a component without a correlation (air).
bool estimated_value(int64_t component, int64_t property, double T, const HelmholtzEquation* below_fit,
                     double& value) {
    const ComponentConstantsRow& k = constants_of(component);
    if (property == SURFACE_TENSION) {
        value = brock_bird_surface_tension(k.critical_temperature, k.critical_pressure, k.normal_boiling_point, T);
        return true;
    }
    return k.source == SOURCE_COOLPROP && estimated_transport(component, property, T, below_fit, value);
}

bool correlation_value(int64_t component, int64_t property, double T, const HelmholtzEquation* below_fit, double& value,
                       int64_t& code) {
    value = 0.0;
    code = VALUE_NOT_COVERED;
    const ComponentCorrelation* r = find_correlation(component, property);
    if (!(T > 0.0)) return false;
    if (r == nullptr) {
        if (component < 1 || component > TABLE_COMPONENTS || !estimated_value(component, property, T, below_fit, value) ||
            !std::isfinite(value)) {
            value = 0.0;
            return false;
        }
        code = VALUE_ESTIMATED;
        return true;
    }
    value = fitted_value(*r, T, [r](double t) { return form_value(*r, t); }, below_fit, code);
    return code != VALUE_NOT_COVERED;
}

}  // namespace wymo::public_databank_parts

namespace wymo {

using namespace public_databank_parts;

double brock_bird_surface_tension(double Tc, double Pc, double Tb, double T) {
    const double pc_bar = Pc / 1.0e5, tbr = Tb / Tc;
    if (!(T < Tc) || !(pc_bar > 0.0) || !(tbr > 0.0 && tbr < 1.0)) return 0.0;
    const double Q = 0.1196 * (1.0 + tbr * std::log(pc_bar / 1.01325) / (1.0 - tbr)) - 0.279;
    const double dyn_per_cm = std::pow(pc_bar, 2.0 / 3.0) * std::cbrt(Tc) * Q * brock_bird(T / Tc);
    return std::max(0.0, dyn_per_cm * 1.0e-3);
}

bool public_component_value(int64_t component, int64_t property, double T, double& value, int64_t& code) {
    return correlation_value(component, property, T, nullptr, value, code);
}

}  // namespace wymo
