#include "core/properties/databanks/public_databank.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/helmholtz.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/eos/saturation_table.h"
#include "core/properties/eos/srk.h"
#include "data/component_table.h"

namespace wymo {

namespace {

constexpr double GAS_CONSTANT = 8314.46261815324;  // J/(kmol K)
constexpr double REFERENCE_T = 298.15;              // ideal-gas enthalpy 0 here, K
constexpr double MAX_EXPONENT = 700.0;               // keeps extrapolated values finite
constexpr int64_t NEL40_SOURCE = 3;                  // the data source of the databank's components
constexpr double SLOPE_STEP_K = 0.5;                 // central difference of the SRK departure in T
// A component of a mixture liquid is taken at a reduced temperature of at most this: the
// saturated-liquid fits run into the critical point, where density, heat capacity and the
// transport properties of the pure liquid change without bound, and a component above its own
// critical temperature has no liquid at all. 0.95 is where the COSTALD density function ends its
// stated range (Hankinson and Thomson 1979), within that of Letsou and Stiel (to 0.98).
constexpr double LIQUID_TR_HELD = 0.95;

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

// 0 to 1 with zero first and second derivatives at both ends.
double smootherstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * u * (u * (6.0 * u - 15.0) + 10.0);
}
double smootherstep_slope(double u) { return u <= 0.0 || u >= 1.0 ? 0.0 : 30.0 * u * u * (u - 1.0) * (u - 1.0); }

// A component's reference equation of state, for a databank code 1-40; nullptr for none.
const HelmholtzEquation* equation_of(int64_t n) { return n >= 1 && n <= TABLE_COMPONENTS ? reference_equation(n) : nullptr; }

// The models that answer a state of a component, and the one that does. A pure component takes
// its reference equation (air's for its gas alone: the equation of a mixture described as one
// fluid has no saturation curve), and where it has none, or the equation gives no state there,
// its correlations with the virial series and SRK; a component of a mixture takes its
// correlations on the saturation line (a mixture liquid's components) and the mixture's SRK as a
// vapour. Every route asks state_model, so that which model answers is decided here once per
// component and phase, not by a flag tested at each call site: most wrong values have arisen at
// the hand-overs between these models.
enum class StateModel { reference_equation, correlations, mixture_srk };
enum class StatePhase { saturation, fluid };  // the saturation line, or a fluid at T and P
struct ModelChoice {
    StateModel model = StateModel::correlations;
    const HelmholtzEquation* equation = nullptr;  // the reference equation's, else nullptr
};
ModelChoice state_model(int64_t n, StatePhase phase, bool pure) {
    if (!pure) return {phase == StatePhase::fluid ? StateModel::mixture_srk : StateModel::correlations, nullptr};
    const HelmholtzEquation* e = equation_of(n);
    if (e == nullptr || (phase == StatePhase::saturation && e->pseudo_pure)) return {};
    return {StateModel::reference_equation, e};
}

// An ideal-gas heat capacity below its fit follows the component's reference equation, scaled
// to meet the fit at its lowest temperature, the scale going over smoothly to the equation's own
// within a band below it. A fit continued there in ln cp against T ran 32 % under hydrogen's
// ideal gas at its triple point (the fit starts at 80 K, above hydrogen's whole saturation line;
// it lies 3.6 % under the equation there) and 3 % under n-butane's and n-pentane's below 200 K,
// and its specific heats with it.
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
IdealGasBelowFit ideal_gas_below_fit(const ComponentCorrelation& r) {
    IdealGasBelowFit m;
    const HelmholtzEquation* e = r.property == IDEAL_GAS_HEAT_CAPACITY ? equation_of(r.component) : nullptr;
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
// (nitrogen's vapour 1159 -> 869 -> 1638 J/(kg K) across 90 K). An ideal-gas heat capacity of a
// component with a reference equation follows that equation below its fit (above).
double extrapolated(const ComponentCorrelation& r, double T) {
    if (r.property == SECOND_VIRIAL && r.form == FORM_DIPPR_104) return form_value(r, T);
    if (T < r.t_min && r.property == IDEAL_GAS_HEAT_CAPACITY) {
        if (const IdealGasBelowFit m = ideal_gas_below_fit(r); m.e != nullptr) return m.at(r, T);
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
// from its ends outside; 0, coded not covered, where that is not finite.
template <class Fit>
double fitted_value(const ComponentCorrelation& r, double T, const Fit& fit, int64_t& code) {
    double value = 0.0;
    if (T < r.t_min || T > r.t_max) {
        value = extrapolated(r, T);
        code = T < r.t_min ? VALUE_BELOW_RANGE : VALUE_ABOVE_RANGE;
        // On an equation's ideal gas within the equation's range the value is data, not a guess.
        if (const HelmholtzEquation* e = r.property == IDEAL_GAS_HEAT_CAPACITY ? equation_of(r.component) : nullptr;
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

// The second virial coefficient, m3/kmol: the component's correlation, else the Tsonopoulos
// estimate from Tc, Pc and omega (nonpolar form).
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

using VapourDepartures = RealGasPart;

// The components of one call fit the equation's component numbers.
static_assert(NEL40_MAX_COMPONENTS <= PACKAGE_COMPONENTS);

// The real-gas departures of a vapour by SRK on the table's constants, with the pair
// coefficients of the binary pair table for the databank codes: molar volume (m3/kmol), and the
// residual enthalpy (J/kmol) and its slope in T at constant P (J/(kmol K)). False where the
// equation refuses the state.

// The table's constants of the call's components, their pair coefficients (the caller's when it
// handed some over, else the binary pair table's for their databank codes), and the mole
// fractions scaled to a sum of 1; false without a positive sum.
struct SrkInputs {
    FArray<double, PACKAGE_COMPONENTS> Tc{}, Pc{}, w{}, x{};
    SrkPairMatrix k{};
    SrkConstants constants() const { return SrkConstants{Tc, Pc, w, k}; }
};

bool srk_inputs(const Nel40Arguments& a, const Nel40PairCoefficients* pairs, SrkInputs& in) {
    const int64_t count = a.component_count;
    FArray<int64_t, PACKAGE_COMPONENTS> codes{}, sources{};
    double sum = 0.0;
    for (int64_t i = 1; i <= count; ++i) sum += std::max(0.0, a.composition(i));
    if (!(sum > 0.0)) return false;
    for (int64_t i = 1; i <= count; ++i) {
        const ComponentConstantsRow& row = constants_of(a.component_codes(i));
        in.Tc(i) = row.critical_temperature;
        in.Pc(i) = row.critical_pressure;
        in.w(i) = row.acentric_factor;
        in.x(i) = std::max(0.0, a.composition(i)) / sum;
        codes(i) = a.component_codes(i);
        sources(i) = NEL40_SOURCE;
    }
    if (pairs == nullptr) {
        FILL_BINARY_PAIR_COEFFICIENTS(1, count, codes, sources, in.k);
    } else {
        for (int64_t i = 1; i <= count; ++i)
            for (int64_t j = 1; j <= count; ++j) in.k(i, j) = (*pairs)(i, j);
    }
    return true;
}

// The SRK departures of the mixture `in` of `count` components at T and P; false where the
// equation refuses the state.
bool srk_departures_of(const SrkInputs& in, int64_t count, double T, double P, VapourDepartures& out) {
    const SrkConstants constants = in.constants();
    const auto& x = in.x;
    const auto at = [&](double t, double& v, double& h) {
        SrkPairMatrix am{}, bm{};
        double v_liquid = 0.0, a_mix = 0.0, b_mix = 0.0;
        int64_t flag = 0;
        return SRK_MIXTURE_PARAMETERS(constants, 1, count, t, P, x.flat(), v_liquid, v, a_mix, b_mix, am, bm, flag) ==
                   PROPERTY_DONE &&
               SRK_COMPONENT_TERMS(constants, 1, count, t, P, v, x.flat(), h) == PROPERTY_DONE;
    };
    double v_low = 0.0, v_high = 0.0, h_low = 0.0, h_high = 0.0;
    if (!at(T, out.volume, out.enthalpy) || !at(T - SLOPE_STEP_K, v_low, h_low) || !at(T + SLOPE_STEP_K, v_high, h_high))
        return false;
    out.heat_capacity = (h_high - h_low) / (2.0 * SLOPE_STEP_K);
    return true;
}

bool srk_departures(const Nel40Arguments& a, const Nel40PairCoefficients* pairs, double T, double P,
                    VapourDepartures& out) {
    SrkInputs in;
    return srk_inputs(a, pairs, in) && srk_departures_of(in, a.component_count, T, P, out);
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

// w a + (1 - w) b, the heat capacity with the weight's own change, dw/dT (h_a - h_b).
VapourDepartures blended(const VapourDepartures& a, const VapourDepartures& b, double w, double dw) {
    return {.volume = w * a.volume + (1.0 - w) * b.volume,
            .enthalpy = w * a.enthalpy + (1.0 - w) * b.enthalpy,
            .heat_capacity = w * a.heat_capacity + (1.0 - w) * b.heat_capacity + dw * (a.enthalpy - b.enthalpy)};
}

// The real-gas part of a vapour of component n alone at T and P by its virial series and SRK,
// for a component without a reference equation of state (and where that equation has no root):
// one model, saturated or not, below and above Tc. The virial equation where it holds (see
// VIRIAL_RHO_FULL), SRK as it stands beyond, blended between. SRK is not scaled to the series:
// a scale held from below Tc and faded out above it put 25-70 % on the heat capacity of a gas
// between Tc and 1.2 Tc, where SRK's own is within 3-11 %.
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

// Ideal-gas heat capacity, J/(kg K).
double ideal_gas_cp(int64_t component, double T, int64_t& code) {
    double cp = 0.0;
    public_component_value(component, IDEAL_GAS_HEAT_CAPACITY, T, cp, code);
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
double ideal_gas_enthalpy(int64_t component, double T) {
    const ComponentCorrelation* r = find_correlation(component, IDEAL_GAS_HEAT_CAPACITY);
    int64_t code = 0;
    if (r == nullptr) return integrated_heat_capacity(T, [&](double t) { return ideal_gas_cp(component, t, code); });
    const ComponentConstantsRow& k = constants_of(component);
    const auto with = [&](const auto& fit) {
        const auto cp = [&](double t) { return cp_per_kg(k, t > 0.0 ? fitted_value(*r, t, fit, code) : 0.0); };
        // Below its fit the heat capacity follows the equation's ideal gas: the two pieces are
        // integrated apart, so that no quadrature piece straddles the join, and the join is
        // found once for the piece below it.
        if (T < r->t_min && r->t_min < REFERENCE_T) {
            if (const IdealGasBelowFit m = ideal_gas_below_fit(*r); m.e != nullptr)
                return integrated_heat_capacity(r->t_min, cp) +
                       integrated_heat_capacity(T, [&](double t) { return cp_per_kg(k, m.at(*r, t)); }, r->t_min);
        }
        return integrated_heat_capacity(T, cp);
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

// What `afresh` gives for component n at x (a temperature or a pressure), held in `store` while
// holding is on.
template <class Store, class Afresh>
auto held_or_afresh(const PublicDatabankHeld& held, Store& store, int64_t n, double x, const Afresh& afresh,
                    double P = 0.0) {
    if (!held.on) return afresh();
    if (const auto* v = store.find(n, x, P)) return *v;
    const auto v = afresh();
    store.hold(n, x, v, P);
    return v;
}

double held_enthalpy(PublicDatabankHeld& held, int64_t component, double T) {
    return held_or_afresh(held, held.ideal_gas_enthalpies, component, T,
                          [&] { return ideal_gas_enthalpy(component, T); });
}

// A pure component on its reference equation of state. Its ideal gas stays the databank's (the
// heat-capacity fit, 0 at 298.15 K): the equation gives the real-gas part alone, h - h0 and
// cp - cp0 at the state, laid on the databank's ideal gas as SRK's departures are for a mixture.
// So a pure component and a mixture of it share their ideal gas, the 98-100 % blend between
// them moves the real-gas part alone, method 7 is what it was, and a latent heat is the
// equation's own (the ideal gas cancels). Shifting the equation's ideal gas to 0 at 298.15 K
// instead would have put between the pure component and a mixture of it the difference of two
// ideal-gas heat capacities, integrated from 298.15 K.
// The databank's critical temperature (what method 1 gives, and where method 4 turns to 201)
// differs from the equation's by up to 0.8 K (water 647.14 against 647.096 K). Below the lower of
// the two every value is the equation's at the state asked for. Between them, where the equation
// has no saturation but the databank still answers one, both phases are the equation's fluid on
// its critical isochore, which meets the critical point continuously; such values are coded
// above the range. Above the databank's Tc the same continuation holds, with 201 as before.
// Routes to a component's values: the equation's, or the correlations' (for a mixture's
// components; a liquid reference is held under the code offset by this, so the two never mix).
constexpr int64_t EQUATION_ROUTE_KEY = 1000;

// The real-gas part of the equation's state at T (K) and rho (mol/m3), per kmol; false where a
// value is not finite. `sound`, where asked, is made false where the state is no stable fluid:
// its pressure does not rise with density or its heat capacity is not above 0.
bool equation_part(const HelmholtzEquation& e, double T, double rho, RealGasPart& out, double* p = nullptr,
                   bool* sound = nullptr) {
    HelmholtzPoint point{};
    helmholtz_point(e, T, rho, point);
    out.volume = 1000.0 / rho;
    out.enthalpy = 1000.0 * (point.h - point.h0);
    out.heat_capacity = 1000.0 * (point.cp - point.cp0);
    if (p != nullptr) *p = point.p;
    if (sound != nullptr && !(point.dp_drho > 0.0 && point.cp > 0.0)) *sound = false;
    return std::isfinite(out.volume) && std::isfinite(out.enthalpy) && std::isfinite(out.heat_capacity) &&
           std::isfinite(point.p);
}

EquationSaturation equation_saturation_afresh(const HelmholtzEquation& e, int64_t n, double T) {
    EquationSaturation out;
    HelmholtzSaturation sat{};
    TabulatedSaturation table{};
    if (tabulated_saturation(n, T, table)) {
        // Per mol into per kmol, as equation_part gives them.
        out.liquid = {.volume = 1000.0 / table.rho_liquid, .enthalpy = 1000.0 * table.hr_liquid,
                      .heat_capacity = 1000.0 * table.cpr_liquid};
        out.vapour = {.volume = 1000.0 / table.rho_vapour, .enthalpy = 1000.0 * table.hr_vapour,
                      .heat_capacity = 1000.0 * table.cpr_vapour};
        out.p = table.p;
        out.found = true;
        return out;
    }
    if (T < e.T_critical) {
        if (!helmholtz_saturation_at_T(e, T, sat)) return out;
        out.found = equation_part(e, T, sat.rho_liquid, out.liquid, nullptr, &out.sound) &&
                    equation_part(e, T, sat.rho_vapour, out.vapour, nullptr, &out.sound);
        out.p = sat.p;
        return out;
    }
    if (e.pseudo_pure) return out;
    out.continued = true;
    out.found = equation_part(e, T, e.rho_critical, out.vapour, &out.p, &out.sound);
    out.liquid = out.vapour;
    return out;
}

// The saturation of component n (with equation e) at T, held.
EquationSaturation equation_saturation(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T) {
    return held_or_afresh(held, held.equation_saturations, n, T, [&] { return equation_saturation_afresh(e, n, T); });
}

// The fluid of component n (with equation e) at T and P, held: the vapour branch's root, the one
// that joins the ideal gas, so that a vapour at its dew point or a hair above (a pressure a part
// in 10^9 over the saturation pressure) is the saturated vapour and never a liquid; the liquid
// branch's where the vapour has none. Below Tc a "vapour" root must lie below the critical density
// at a pressure below the critical one: near the critical point a multiparameter equation's loops
// hold roots beyond it (R22 at 1.05 Pc and 0.999 Tc, 10 % denser than critical), which took a
// compressed fluid off its liquid branch and back, 14 kJ/kg each way.
// The densest root of p(T, rho) = P at T below Tc and P above Pc, where the stable fluid is the
// compressed liquid. From three times the critical density the pressure is followed in steps of
// 2 %: down while it is above P and rising with density, up while it is below P or falling (a
// cold liquid is denser than that: water at 300 K is 3.1 rho_c, n-decane at 0.5 Tc 3.1 rho_c, and
// the walk down alone missed them, leaving them to SRK at a quarter too light); then bisected
// between the last point below P and the first above it. False where the walk down meets a point
// where the pressure falls with density before it reaches P, or the walk up finds no stable point
// above P.
bool compressed_root(const HelmholtzEquation& e, double T, double P, double& rho) {
    constexpr double STEP = 1.02;
    constexpr int WALK_LIMIT = 200;  // a factor of 52 in density either way
    double lo = 3.0 * e.rho_critical, hi = lo, p = 0.0, slope = 0.0;
    helmholtz_pressure(e, T, hi, p, slope);
    if (!std::isfinite(p)) return false;
    if (p > P && slope > 0.0) {
        for (int i = 0; i < WALK_LIMIT; ++i) {
            lo = hi / STEP;
            helmholtz_pressure(e, T, lo, p, slope);
            if (!(slope > 0.0) || !std::isfinite(p)) return false;
            if (p <= P) break;
            hi = lo;
        }
    } else {
        for (int i = 0; i < WALK_LIMIT; ++i) {
            hi = lo * STEP;
            helmholtz_pressure(e, T, hi, p, slope);
            if (!std::isfinite(p)) return false;
            if (slope > 0.0 && p > P) break;
            if (p <= P) lo = hi;
        }
        if (!(slope > 0.0 && p > P)) return false;
        // lo may be a point passed inside the loop above P: the bracket needs its end below P.
        helmholtz_pressure(e, T, lo, p, slope);
    }
    if (!(p <= P)) return false;
    for (int i = 0; i < 60 && hi - lo > 1e-13 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        helmholtz_pressure(e, T, mid, p, slope);
        (p < P ? lo : hi) = mid;
    }
    rho = 0.5 * (lo + hi);
    return true;
}

EquationFluid equation_fluid_afresh(const HelmholtzEquation& e, double T, double P) {
    EquationFluid f;
    double rho = 0.0;
    const bool vapour = helmholtz_density(e, T, P, HelmholtzBranch::vapour, rho) &&
                        (T >= e.T_critical || (rho < e.rho_critical && P < e.p_critical));
    const bool compressed = !vapour && T < e.T_critical && P >= e.p_critical;
    if (vapour || (compressed ? compressed_root(e, T, P, rho) : helmholtz_density(e, T, P, HelmholtzBranch::liquid, rho)))
        f.found = equation_part(e, T, rho, f.state);
    return f;
}

EquationFluid equation_fluid(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P) {
    return held_or_afresh(held, held.equation_fluids, n, T, [&] { return equation_fluid_afresh(e, T, P); }, P);
}

// The saturation temperature (K) of component n at p on its equation, no higher than the
// databank's Tc: above the equation's critical pressure, the temperature at which its critical
// isochore reaches p. 0 where the equation has no saturation at p (below its lowest saturation
// pressure, air).
double equation_saturation_temperature_afresh(const HelmholtzEquation& e, int64_t n, double p) {
    const double Tc = constants_of(n).critical_temperature;
    if (e.pseudo_pure) return 0.0;
    if (p < e.p_critical) {
        HelmholtzSaturation sat{};
        return helmholtz_saturation_at_p(e, p, sat) ? std::min(sat.T, Tc) : 0.0;
    }
    const auto isochore = [&](double T) {
        HelmholtzPoint point{};
        helmholtz_point(e, T, e.rho_critical, point);
        return point.p;
    };
    double lo = e.T_critical, hi = Tc;
    if (!(lo < hi) || !(isochore(hi) > p)) return Tc;
    for (int i = 0; i < 60 && hi - lo > 1e-10 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (isochore(mid) < p ? lo : hi) = mid;
    }
    return std::min(0.5 * (lo + hi), Tc);
}

double equation_saturation_temperature(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double p) {
    return held_or_afresh(held, held.equation_saturation_temperatures, n, p,
                          [&] { return equation_saturation_temperature_afresh(e, n, p); });
}

// The real-gas part of a vapour of component n alone at T and P: its reference equation's fluid
// where it has one, else its virial series and SRK.
VapourDepartures pure_vapour(PublicDatabankHeld& held, int64_t n, double T, double P, int64_t& code) {
    if (const HelmholtzEquation* e = state_model(n, StatePhase::fluid, true).equation) {
        const EquationFluid f = equation_fluid(held, *e, n, T, P);
        if (f.found) {
            code = VALUE_IN_RANGE;
            return f.state;
        }
    }
    return pure_vapour_departures(n, T, P, code);
}

// Per kmol or per mol of the source into per kg.
double per_kg(const ComponentConstantsRow& k, double v) {
    return k.source == SOURCE_COOLPROP ? v * 1000.0 / k.molecular_weight : v / k.molecular_weight;
}

// The saturated vapour's enthalpy (J/kg): the ideal gas's plus the virial departure at the vapour
// pressure; and the latent heat (J/kg) at T.
double saturated_vapour_enthalpy(PublicDatabankHeld& held, int64_t n, double T) {
    int64_t code = 0;
    double p = 0.0;
    public_component_value(n, VAPOUR_PRESSURE, T, p, code);
    return held_enthalpy(held, n, T) + pure_vapour_departures(n, T, p, code).enthalpy / constants_of(n).molecular_weight;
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

// The saturated liquid's enthalpy (J/kg) of a component whose liquid follows its heat capacity
// (an anchor above 0). One latent heat below the saturated vapour, the liquid takes the vapour's
// departure from its ideal gas, which the second virial coefficient gives well only at low
// pressure: so taken, the liquids of propane and the butanes rose 4-22 % faster between 250 and
// 320 K than the published saturated liquids. So the liquid lies one latent heat below the
// vapour at the anchor, its normal boiling point (1 atm), and is carried from there by its heat
// capacity up to the end of that fit (no higher than the held reduced temperature). Beyond, it lies
// below the saturated vapour by the latent heat scaled to meet the liquid at the fit's end, so
// that it joins the vapour at the critical point with no step at the end: carried there by the
// change of the vapour less the latent heat instead, the liquid took the vapour's error whole.
// The heat capacity is integrated on a piece per 25 K (a piece's error is below 1e-7).
double anchored_liquid_enthalpy(PublicDatabankHeld& held, int64_t n, double T) {
    if (const double* h = held.on ? held.liquid_enthalpies.find(n, T) : nullptr) return *h;
    const ComponentConstantsRow& k = constants_of(n);
    const double anchor = k.liquid_enthalpy_anchor;
    const ComponentCorrelation& r = *find_correlation(n, LIQUID_HEAT_CAPACITY);
    const double end = std::min(r.t_max, LIQUID_TR_HELD * k.critical_temperature);
    const auto below_vapour = [&](double t) { return saturated_vapour_enthalpy(held, n, t) - latent_heat(n, t); };
    double h = 0.0;
    if (T == anchor) {
        h = below_vapour(anchor);
    } else if (T > end) {
        const double at_end = anchored_liquid_enthalpy(held, n, end), latent_end = latent_heat(n, end);
        h = latent_end > 0.0 ? saturated_vapour_enthalpy(held, n, T) -
                                   latent_heat(n, T) * (saturated_vapour_enthalpy(held, n, end) - at_end) / latent_end
                             : at_end + below_vapour(T) - below_vapour(end);
    } else {
        int64_t code = 0;
        const auto cp = [&](double t) { return fitted_value(r, t, [&r](double u) { return form_value(r, u); }, code); };
        const int pieces = 1 + static_cast<int>(std::abs(T - anchor) / 25.0);
        h = anchored_liquid_enthalpy(held, n, anchor) +
            (integrated_heat_capacity(T, cp, anchor, pieces) + pressure_share(n, anchor, T, 1 + pieces / 2)) / k.molecular_weight;
    }
    if (held.on) held.liquid_enthalpies.hold(n, T, h);
    return h;
}

struct Worst {
    int64_t status = 0;
    void note(int64_t code) {
        if (code == VALUE_NOT_COVERED) status = std::max(status, PUBLIC_NOT_COVERED);
        else if (code == VALUE_BELOW_RANGE || code == VALUE_ABOVE_RANGE) status = std::max(status, PUBLIC_EXTRAPOLATED);
    }
};

// Entry `e` of an area from a correlation in SI; a missing correlation leaves the entry and
// marks it not covered.
void put(Nel40Values& values, Nel40DebugCodes& codes, int64_t e, int64_t component, int64_t property, double T,
         double scale, Worst& worst) {
    double v = 0.0;
    int64_t code = VALUE_NOT_COVERED;
    if (public_component_value(component, property, T, v, code)) values(e) = v * scale;
    codes(e) = code;
    worst.note(code);
}

// The saturation-line point of one component at T on its reference equation (`s`, found):
// pressure, densities, enthalpies, specific heats and latent heat the equation's, each phase's
// real-gas part on the databank's ideal gas; transport properties and surface tension from their
// correlations.
void equation_saturation_values(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC, int64_t n,
                                double T, const EquationSaturation& s, PublicDatabankHeld& held, Worst& worst) {
    const double mw = constants_of(n).molecular_weight;
    const int64_t code = s.continued ? VALUE_ABOVE_RANGE : VALUE_IN_RANGE;
    int64_t ideal_code = 0;
    const double cp0 = ideal_gas_cp(n, T, ideal_code), h0 = held_enthalpy(held, n, T);
    worst.note(ideal_code);
    worst.note(code);
    L(10) = s.p;
    L(1) = mw / s.liquid.volume;
    L(2) = cp0 + s.liquid.heat_capacity / mw;
    L(3) = h0 + s.liquid.enthalpy / mw;
    G(1) = mw / s.vapour.volume;
    G(2) = cp0 + s.vapour.heat_capacity / mw;
    G(3) = h0 + s.vapour.enthalpy / mw;
    L(8) = G(3) - L(3);
    for (int64_t e : {1, 3, 8, 10}) LC(e) = code;
    for (int64_t e : {1, 3}) GC(e) = code;
    LC(2) = GC(2) = std::max(code, ideal_code);
    put(L, LC, 5, n, LIQUID_VISCOSITY, T, 1.0, worst);
    put(L, LC, 6, n, LIQUID_CONDUCTIVITY, T, 1.0, worst);
    put(L, LC, 7, n, SURFACE_TENSION, T, 1.0, worst);
    put(G, GC, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
    put(G, GC, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
}

// The saturation-line point of one component at T (method 4's entries): `by_equation`, on its
// reference equation where that has a saturation at T; else (and for a component of a mixture)
// on its correlations. Without `real_vapour` the correlations' saturated vapour's density,
// enthalpy and specific heat are the ideal gas's, and so are the liquid's enthalpy and latent
// heat where they are taken from the vapour: for a caller that reads none of them.
// False where the equation's point is not sound (see EquationSaturation): its values stand, but
// methods 4 and 5 answer them as an error, as they do beyond the critical point.
bool saturation_at_T(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC, int64_t n, double T,
                     PublicDatabankHeld& held, Worst& worst, bool by_equation, bool real_vapour = true) {
    const ModelChoice model = state_model(n, StatePhase::saturation, by_equation);
    if (model.equation != nullptr) {
        const EquationSaturation s = equation_saturation(held, *model.equation, n, T);
        if (s.found) {
            equation_saturation_values(L, G, LC, GC, n, T, s, held, worst);
            return s.sound;
        }
    }
    const ComponentConstantsRow& k = constants_of(n);
    const double mw = k.molecular_weight;
    const double molar = k.source == SOURCE_COOLPROP ? mw / 1000.0 : mw;  // density unit to kg/m3

    double p = 0.0;
    int64_t code = 0;
    public_component_value(n, VAPOUR_PRESSURE, T, p, code);
    L(10) = p;
    LC(10) = code;
    worst.note(code);
    put(L, LC, 1, n, LIQUID_DENSITY, T, molar, worst);
    put(L, LC, 5, n, LIQUID_VISCOSITY, T, 1.0, worst);
    put(L, LC, 6, n, LIQUID_CONDUCTIVITY, T, 1.0, worst);
    put(L, LC, 7, n, SURFACE_TENSION, T, 1.0, worst);
    double latent = 0.0;
    public_component_value(n, LATENT_HEAT, T, latent, code);
    L(8) = per_kg(k, latent);
    LC(8) = code;
    worst.note(code);

    // Liquid heat capacity: the correlation, else the slope of the saturated-liquid enthalpy.
    double cp = 0.0;
    if (public_component_value(n, LIQUID_HEAT_CAPACITY, T, cp, code)) {
        L(2) = cp / mw;
    } else {
        double h1 = 0.0, h2 = 0.0;
        public_component_value(n, LIQUID_ENTHALPY, T - 0.5, h1, code);
        public_component_value(n, LIQUID_ENTHALPY, T + 0.5, h2, code);
        L(2) = per_kg(k, h2 - h1);
    }
    LC(2) = code;
    worst.note(code);

    // Saturated vapour: the ideal gas made real by the pure vapour's departures at the vapour
    // pressure, its density, enthalpy and specific heat alike, as the vapour of one component is at
    // the same state (method 3), so that the two meet at the dew point.
    int64_t bcode = 0;
    // Air's reference equation is of the gas, a mixture described as one fluid: its fitted
    // "vapour pressure" lies between its dew and bubble lines, beyond the end of the equation's
    // vapour branch from 0.98 Tc (a liquid's root, 48 kJ/kg lower in one step). Its saturated
    // vapour keeps the virial series and SRK; its gas (method 3) is the equation's. Below the
    // lowest saturation temperature of another component's equation (carbon dioxide's triple
    // point, 0.71 Tc) the vapour is the equation's fluid at the fitted pressure, as method 3 gives
    // it there.
    const VapourDepartures real = !real_vapour ? VapourDepartures{.volume = GAS_CONSTANT * T / std::max(p, 1e-300)}
                                  : model.equation != nullptr ? pure_vapour(held, n, T, p, bcode)
                                                              : pure_vapour_departures(n, T, p, bcode);
    G(2) = ideal_gas_cp(n, T, GC(2)) + real.heat_capacity / mw;
    worst.note(GC(2));
    G(3) = held_enthalpy(held, n, T) + real.enthalpy / mw;
    GC(3) = bcode;
    worst.note(bcode);
    if (k.liquid_enthalpy_anchor > 0.0) {
        // The liquid follows its own heat capacity: the latent heat is what parts it from the
        // vapour, within 1.2 % of the fit's for propane and the butanes.
        L(3) = anchored_liquid_enthalpy(held, n, T);
        L(8) = G(3) - L(3);
    } else {
        L(3) = G(3) - L(8);
    }
    LC(3) = LC(8);
    if (find_correlation(n, VAPOUR_DENSITY) != nullptr) {
        put(G, GC, 1, n, VAPOUR_DENSITY, T, molar, worst);
    } else {
        G(1) = mw / real.volume;
        GC(1) = bcode;
    }
    put(G, GC, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
    put(G, GC, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
    return true;
}

// The saturated liquid of component n at t_ref, a reference temperature of its hypothetical
// liquid, on the route `by_equation` names (see saturation_at_T).
LiquidReference liquid_reference(PublicDatabankHeld& held, int64_t n, double t_ref, bool by_equation) {
    const int64_t key = by_equation ? n + EQUATION_ROUTE_KEY : n;
    if (const LiquidReference* r = held.on ? held.liquid_references.find(key, t_ref) : nullptr) return *r;
    LiquidReference r;
    Nel40Values G{};
    Nel40DebugCodes GC{};
    Worst ignored;  // the reference's own codes do not count: the entries' codes say what was done
    saturation_at_T(r.values, G, r.codes, GC, n, t_ref, held, ignored, by_equation);
    if (held.on) held.liquid_references.hold(key, t_ref, r);
    return r;
}

// Corresponding-states functions of the reduced temperature that carry a component's liquid
// value from a reference temperature to another one, each as the ratio (or, for the heat
// capacity, the departure) of a published method: the component's own data fix the level at the
// reference, the method only the change. The methods as given by Poling, Prausnitz and
// O'Connell, The Properties of Gases and Liquids, 5th ed. (PPO).

// Saturated-liquid molar volume over the characteristic volume, COSTALD (Hankinson and Thomson
// 1979, AIChE J. 25, 653), 0.25 < Tr < 0.95; the acentric factor stands in for the SRK-fitted one.
double costald_volume(double tr, double w) {
    const double t = 1.0 - tr, t3 = std::cbrt(t);
    const double v0 = 1.0 - 1.52816 * t3 + 1.43907 * t3 * t3 - 0.81446 * t + 0.190454 * t * t3;
    const double vd = (-0.296123 + tr * (0.386914 + tr * (-0.0427258 - 0.0480645 * tr))) / (tr - 1.00001);
    return v0 * (1.0 - w * vd);
}

// (Cp liquid - Cp ideal gas) / R of Rowlinson and Bondi (Rowlinson 1969; PPO section 6-6).
double rowlinson_bondi(double tr, double w) {
    const double t = 1.0 - tr;
    return 1.586 + 0.49 / t + w * (4.2775 + 6.3 * std::cbrt(t) / tr + 0.4355 / t);
}

// Liquid viscosity (cP) times the Letsou-Stiel parameter xi = Tc^(1/6) / (M^(1/2) Pc^(2/3)), Pc in
// atm (Letsou and Stiel 1973, AIChE J. 19, 409), for 0.76 < Tr < 0.98.
double letsou_stiel(double tr, double w) {
    return (0.015174 - 0.02135 * tr + 0.0075 * tr * tr) + w * (0.042552 - 0.07674 * tr + 0.0340 * tr * tr);
}

// Temperature function of the liquid thermal conductivity of Latini and co-workers (PPO
// section 10-9); 0 from Tc on.
double latini(double tr) { return std::pow(std::max(0.0, 1.0 - tr), 0.38) / std::pow(tr, 1.0 / 6.0); }

// Temperature function of the surface tension of Brock and Bird (PPO section 12-3).
double brock_bird(double tr) { return std::pow(std::max(0.0, 1.0 - tr), 11.0 / 9.0); }

// Where a component's liquid value of entry e (1 density, 2 specific heat, 3 enthalpy,
// 5 viscosity, 6 conductivity, 7 surface tension) stops coming from its fit at T: the end of the
// fit's range, but no higher than the held reduced temperature.
double liquid_reference_temperature(int64_t n, int64_t e) {
    const double held = LIQUID_TR_HELD * constants_of(n).critical_temperature;
    const auto end = [&](int64_t property, double margin = 0.0) {
        const ComponentCorrelation* r = find_correlation(n, property);
        return r != nullptr ? std::min(held, r->t_max - margin) : held;
    };
    switch (e) {
    case 1: return end(LIQUID_DENSITY);
    case 2: return find_correlation(n, LIQUID_HEAT_CAPACITY) != nullptr ? end(LIQUID_HEAT_CAPACITY)
                                                                        : end(LIQUID_ENTHALPY, 0.5);
    case 3: return std::min(end(LATENT_HEAT), end(VAPOUR_PRESSURE));  // the enthalpy is h_vapour - latent heat
    case 5: return end(LIQUID_VISCOSITY);
    case 6: return end(LIQUID_CONDUCTIVITY);
    default: return end(SURFACE_TENSION);
    }
}

// One component's values for a mixture liquid at T (entries 1, 2, 3, 5, 6 and 7 of L in SI).
// Up to an entry's reference temperature they are the saturated liquid's at T, as method 4 gives
// them. Above it, the component is a hypothetical liquid: its reduced temperature goes no higher
// than LIQUID_TR_HELD, and the value at the reference is carried on by the corresponding-states
// function of the property (continuous at the reference); such entries are coded above the range.
//   density          COSTALD volume ratio
//   specific heat    ideal gas at T plus the reference's departure, scaled by Rowlinson-Bondi
//   enthalpy         ideal gas at T plus the reference's residual enthalpy, which depends on the
//                    reduced temperature alone in a corresponding-states view and so is held
//                    (and kept at or below 0: a liquid lies below its ideal gas)
//   viscosity        Letsou-Stiel ratio
//   conductivity     Latini ratio
//   surface tension  Brock-Bird ratio
// The component's low-pressure gas viscosity and conductivity at T come along (the floor of the
// liquid's). `by_equation`: the saturated values on the component's reference equation (a pure
// liquid), else on its correlations (a component of a mixture).
void mixture_liquid_component(Nel40Values& L, Nel40DebugCodes& LC, int64_t n, double T, double& gas_viscosity,
                              double& gas_conductivity, PublicDatabankHeld& held, Worst& worst, bool by_equation) {
    const ComponentConstantsRow& k = constants_of(n);
    const double Tc = k.critical_temperature, w = k.acentric_factor;
    const double tr = std::min(T / Tc, LIQUID_TR_HELD);
    Nel40Values S{}, G{};
    Nel40DebugCodes SC{}, GC{};
    // Above the enthalpy's reference temperature no saturated value that rests on the vapour's
    // real-gas part is read (the enthalpy comes from the reference): a natural gas's methane,
    // ethane, nitrogen and carbon dioxide spare the vapour's equations at every state.
    saturation_at_T(S, G, SC, GC, n, T, held, worst, by_equation, !(T > liquid_reference_temperature(n, 3)));
    LiquidReference reference;
    const Nel40Values& R = reference.values;
    const Nel40DebugCodes& RC = reference.codes;
    double at = -1.0;
    gas_viscosity = G(5);
    gas_conductivity = G(6);
    for (int64_t e : {1, 2, 3, 5, 6, 7}) {
        const double t_ref = liquid_reference_temperature(n, e);
        if (!(T > t_ref)) {
            L(e) = S(e);
            LC(e) = SC(e);
            worst.note(SC(e));
            continue;
        }
        if (t_ref != at) {  // the references mostly coincide at the held reduced temperature
            reference = liquid_reference(held, n, t_ref, by_equation);
            at = t_ref;
        }
        const double tr_ref = t_ref / Tc;
        int64_t code = VALUE_ABOVE_RANGE;
        switch (e) {
        case 1: L(1) = R(1) * costald_volume(tr_ref, w) / costald_volume(tr, w); break;
        case 2: {
            int64_t c0 = 0;
            const double cp0 = ideal_gas_cp(n, T, c0), cp0_ref = ideal_gas_cp(n, t_ref, c0);
            L(2) = cp0 + std::max(0.0, R(2) - cp0_ref) * rowlinson_bondi(tr, w) / rowlinson_bondi(tr_ref, w);
            break;
        }
        case 3: L(3) = held_enthalpy(held, n, T) + std::min(0.0, R(3) - held_enthalpy(held, n, t_ref)); break;
        case 5: L(5) = R(5) * letsou_stiel(tr, w) / letsou_stiel(tr_ref, w); break;
        case 6: L(6) = R(6) * latini(tr) / latini(tr_ref); break;
        default: L(7) = R(7) * brock_bird(tr) / brock_bird(tr_ref); break;
        }
        // A reference without a value (not covered) stays so.
        if (RC(e) == VALUE_NOT_COVERED || !std::isfinite(L(e))) {
            L(e) = 0.0;
            code = VALUE_NOT_COVERED;
        }
        LC(e) = code;
        worst.note(code);
    }
}

// The saturation temperature at p: the vapour-pressure fit solved by bisection up to Tc.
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

using Column = FArray<double, NEL40_MAX_COMPONENTS>;

double mix(int64_t count, const Column& v, const Column& b, const Column& s, const Column& x, const Column& M,
           int64_t rule, double T) {
    double r = 0.0;
    MIX_COMPONENT_PROPERTY(1, count, v.flat(), b.flat(), s.flat(), x.flat(), M.flat(), rule, T, r);
    return r;
}

// The databank code of the call's largest component and its share of the mole fractions' sum
// (entries of the same code counted together); 0 without a positive fraction.
int64_t main_component(const Nel40Arguments& a, double& share) {
    double sum = 0.0;
    for (int64_t i = 1; i <= a.component_count; ++i) sum += std::max(0.0, a.composition(i));
    int64_t main = 0;
    share = 0.0;
    if (!(sum > 0.0)) return 0;
    for (int64_t i = 1; i <= a.component_count; ++i) {
        double own = 0.0;
        for (int64_t j = 1; j <= a.component_count; ++j)
            if (a.component_codes(j) == a.component_codes(i)) own += std::max(0.0, a.composition(j));
        if (own / sum > share) {
            share = own / sum;
            main = a.component_codes(i);
        }
    }
    return main;
}

// A vapour whose largest component holds at least this share of the moles starts to be that
// component's vapour (see mixture_phase).
constexpr double PURE_SHARE_FROM = 0.98;

// The density (kg/m3) of the call's mixture as a vapour at T and P, the floor of its liquid's: the
// SRK vapour root where the equation has one, else the ideal gas's.
double vapour_density(const Nel40Arguments& a, const Nel40PairCoefficients* pairs, double T, double P, double mw) {
    const double ideal = P * mw / (GAS_CONSTANT * T);
    SrkInputs in;
    if (!srk_inputs(a, pairs, in)) return ideal;
    SrkPairMatrix am{}, bm{};
    double v_liquid = 0.0, v_vapour = 0.0, a_mix = 0.0, b_mix = 0.0;
    int64_t flag = 0;
    if (SRK_MIXTURE_PARAMETERS(in.constants(), 1, a.component_count, T, P, in.x.flat(), v_liquid, v_vapour, a_mix,
                               b_mix, am, bm, flag) != PROPERTY_DONE ||
        flag == SRK_ONE_ROOT_LIQUID || !(v_vapour > b_mix))
        return ideal;
    return mw / v_vapour;
}

// The dense-gas excesses of the call's vapour mixture at molar volume V (m3/kmol) over its
// low-pressure viscosity and conductivity, on the table's critical constants and the mole
// fractions scaled to a sum of 1: at 30 bar a natural gas is some 5 % more viscous and 6 % more
// conductive than at 1 bar.
void dense_gas_excesses(const Nel40Arguments& a, const Column& M, double V, double& d_mu, double& d_lambda) {
    const int64_t count = a.component_count;
    Column Tc{}, Pc{}, Vc{}, y{};
    double sum = 0.0;
    for (int64_t i = 1; i <= count; ++i) sum += std::max(0.0, a.composition(i));
    if (!(sum > 0.0)) return;
    for (int64_t i = 1; i <= count; ++i) {
        const ComponentConstantsRow& k = constants_of(a.component_codes(i));
        Tc(i) = k.critical_temperature;
        Pc(i) = k.critical_pressure;
        Vc(i) = k.critical_density > 0.0 ? k.molecular_weight / k.critical_density : 0.0;
        y(i) = std::max(0.0, a.composition(i)) / sum;
    }
    double rho_r = 0.0;
    dense_gas_excess(DenseGasConstants{Tc.flat(), Pc.flat(), Vc.flat(), M.flat()}, 1, count, V, y.flat(), rho_r, d_mu,
                     d_lambda);
}

// A mixture liquid is sound when every value is finite, its density lies between the vapour's at
// the same state and the least volume (the mole-fraction sum of Zc Vc), its specific heat is
// above 0 and its viscosity and conductivity are not below the low-pressure gas's (Wilke;
// Lindsay and Bromley). An unsound value is moved to the bound it crossed (0 if not finite),
// so the tables stay finite while the call answers a failure.
bool sound_liquid(Nel40Arguments& a, const Nel40PairCoefficients* pairs, const Column& x, const Column& M,
                  const Column& tb, const Column& gas_mu, const Column& gas_lambda, const Column& least_volume,
                  double mw) {
    const int64_t count = a.component_count;
    const double T = a.temperature;
    auto& L = a.NEL40_LIQUID_VALUES;
    bool sound = true;
    for (int64_t e : {1, 2, 3, 5, 6, 7}) {
        if (!std::isfinite(L(e))) {
            L(e) = 0.0;
            sound = false;
        }
    }
    Column none{};
    const double volume = mix(count, least_volume, none, none, x, M, MIX_MOLE_SUM, T);
    const double lightest = vapour_density(a, pairs, T, a.pressure, mw);
    const double densest = volume > 0.0 ? mw / volume : lightest;
    if (!(L(1) >= lightest && L(1) <= densest)) {
        L(1) = std::isfinite(L(1)) ? std::clamp(L(1), lightest, std::max(lightest, densest)) : lightest;
        sound = false;
    }
    if (!(L(2) > 0.0)) sound = false;
    const double mu_gas = mix(count, gas_mu, none, none, x, M, MIX_WILKE, T);
    const double lambda_gas = mix(count, gas_lambda, gas_mu, tb, x, M, MIX_LINDSAY_BROMLEY, T);
    if (L(5) > 0.0 && L(5) < mu_gas) {
        L(5) = mu_gas;
        sound = false;
    }
    if (L(6) > 0.0 && L(6) < lambda_gas) {
        L(6) = lambda_gas;
        sound = false;
    }
    return sound;
}

// The liquid (method 2) or vapour (method 3) of a mixture at T and P: the pure-component values at
// T combined with the package's mixing rules (mole fractions). The liquid takes the saturated
// liquid's values, or a hypothetical liquid's (mixture_liquid_component), and answers 204 when the
// mixture is not sound; the vapour the ideal gas's, made real with the SRK departures of the mixture
// for its density, enthalpy and specific heat (the second virial coefficient of the mixture,
// the mole-fraction sum of the components' coefficients, where SRK refuses the state), and its
// low-pressure viscosity and conductivity raised by the dense-gas excesses at that density.
// Each entry's debug code is the worst of its components'.
void mixture_phase(Nel40Arguments& a, const Nel40PairCoefficients* pairs, bool liquid,
                   PublicDatabankHeld& held, Worst& worst) {
    const int64_t count = a.component_count;
    const double T = a.temperature;
    Column x{}, M{}, rho{}, cp{}, h{}, mu{}, lambda{}, sigma{}, tb{}, none{}, gas_mu{}, gas_lambda{}, least_volume{};
    (liquid ? a.NEL40_LIQUID_CODES : a.NEL40_GAS_CODES).fill(VALUE_IN_RANGE);
    // A phase whose largest component holds PURE_SHARE_FROM to 1 of the moles goes over to that
    // component's own (its reference equation's) by the share, so that a trace of a second
    // component moves it by a trace: at 0.1 % the blend is 99.9 % the pure component's.
    double share = 0.0;
    const int64_t main = main_component(a, share);
    const double w = main > 0 ? smootherstep((share - PURE_SHARE_FROM) / (1.0 - PURE_SHARE_FROM)) : 0.0;
    for (int64_t i = 1; i <= count; ++i) {
        const int64_t n = a.component_codes(i);
        Nel40Values L{}, G{};
        Nel40DebugCodes LC{}, GC{};
        if (liquid) {
            const bool own = n == main && w > 0.0;
            mixture_liquid_component(L, LC, n, T, G(5), G(6), held, worst, own && w >= 1.0);
            if (own && w < 1.0) {  // the main component's density (by volume), specific heat and enthalpy blended
                Nel40Values E{}, ignored{};
                Nel40DebugCodes EC{};
                mixture_liquid_component(E, EC, n, T, ignored(5), ignored(6), held, worst, true);
                if (E(1) > 0.0 && L(1) > 0.0) L(1) = 1.0 / (w / E(1) + (1.0 - w) / L(1));
                L(2) = w * E(2) + (1.0 - w) * L(2);
                L(3) = w * E(3) + (1.0 - w) * L(3);
                for (int64_t e : {1, 2, 3}) LC(e) = std::max(LC(e), EC(e));
            }
        } else {  // the ideal gas only: a vapour above Tc is no extrapolation
            G(2) = ideal_gas_cp(n, T, GC(2));
            worst.note(GC(2));
            put(G, GC, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
            put(G, GC, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
        }
        x(i) = a.composition(i);
        M(i) = constants_of(n).molecular_weight;
        tb(i) = constants_of(n).normal_boiling_point;
        rho(i) = L(1);
        cp(i) = liquid ? L(2) : G(2);
        h(i) = liquid ? L(3) : held_enthalpy(held, n, T);
        mu(i) = liquid ? L(5) : G(5);
        lambda(i) = liquid ? L(6) : G(6);
        gas_mu(i) = G(5);
        gas_lambda(i) = G(6);
        // The Rackett volume at absolute zero, Zc Vc (Rackett 1970), the least volume of a liquid.
        const ComponentConstantsRow& k = constants_of(n);
        least_volume(i) = k.critical_density > 0.0 ? k.critical_pressure * M(i) * M(i) /
                                                         (k.critical_density * k.critical_density * GAS_CONSTANT *
                                                          k.critical_temperature)
                                                   : 0.0;
        sigma(i) = L(7);
        auto& codes = liquid ? a.NEL40_LIQUID_CODES : a.NEL40_GAS_CODES;
        const auto& own = liquid ? LC : GC;
        for (int64_t e = 1; e <= NEL40_PHASE_VALUES; ++e) codes(e) = std::max(codes(e), own(e));
    }
    const double mw = mix(count, M, none, none, x, M, MIX_MOLE_SUM, T);
    a.NEL40_CONSTANTS(1) = mw;
    if (liquid) {
        auto& L = a.NEL40_LIQUID_VALUES;
        L(1) = mix(count, rho, none, none, x, M, MIX_RECIPROCAL, T);
        L(2) = mix(count, cp, none, none, x, M, MIX_MASS_SUM, T);
        L(3) = mix(count, h, none, none, x, M, MIX_MASS_SUM, T);
        L(5) = mix(count, mu, none, none, x, M, MIX_LOGARITHMIC, T);
        L(6) = mix(count, lambda, none, none, x, M, MIX_JAMIESON, T);
        L(7) = mix(count, sigma, rho, none, x, M, MIX_QUARTER_POWER, T);
        L(10) = T;
        if (!sound_liquid(a, pairs, x, M, tb, gas_mu, gas_lambda, least_volume, mw))
            worst.status = std::max(worst.status, PUBLIC_NO_SOUND_LIQUID);
    } else {
        auto& G = a.NEL40_GAS_VALUES;
        const double P = a.pressure;
        G(2) = mix(count, cp, none, none, x, M, MIX_MASS_SUM, T);
        G(3) = mix(count, h, none, none, x, M, MIX_MASS_SUM, T);
        // A vapour of one component is that component's own (pure_vapour, as method 4 gives it at
        // saturation, so that a vapour cooled to its dew point meets the saturated vapour), a
        // mixture's SRK's, blended between by the share (above).
        VapourDepartures pure, real;
        int64_t pure_code = 0;
        if (w > 0.0) pure = pure_vapour(held, main, T, P, pure_code);
        const bool srk = w < 1.0 && mw > 0.0 && srk_departures(a, pairs, T, P, real);
        if (w > 0.0 || srk) {
            const VapourDepartures d = !srk ? pure : w > 0.0 ? blended(pure, real, w, 0.0) : real;
            G(1) = mw / d.volume;
            G(2) += d.heat_capacity / mw;
            G(3) += d.enthalpy / mw;
        } else {
            // Only here is the mixture's second virial coefficient needed.
            double B = 0.0, dB = 0.0;
            for (int64_t i = 1; i <= count; ++i) {
                const int64_t n = a.component_codes(i);
                int64_t code = 0;
                B += x(i) * second_virial(n, T, code);
                dB += x(i) * (second_virial(n, T + 0.01, code) - second_virial(n, T - 0.01, code)) / 0.02;
            }
            const double z = std::max(0.05, 1.0 + B * P / (GAS_CONSTANT * T));
            G(1) = P * mw / (z * GAS_CONSTANT * T);
            G(3) += mw > 0.0 ? P * (B - T * dB) / mw : 0.0;
        }
        G(5) = mix(count, mu, none, none, x, M, MIX_WILKE, T);
        G(6) = mix(count, lambda, mu, tb, x, M, MIX_LINDSAY_BROMLEY, T);
        double d_mu = 0.0, d_lambda = 0.0;
        if (G(1) > 0.0) dense_gas_excesses(a, M, mw / G(1), d_mu, d_lambda);
        G(5) += d_mu;
        G(6) += d_lambda;
        G(10) = T;
    }
}

// Transport properties the refrigerant files do not give, by the published estimation methods
// (Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed.): gas viscosity
// and conductivity by Chung et al. (1988, nonpolar form), liquid viscosity by Letsou and Stiel,
// liquid conductivity by Latini (refrigerant class). False for any other property.
bool estimated_transport(int64_t component, int64_t property, double T, double& value) {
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
        const double cv_r = ideal_gas_cp(component, T, code) * mw / GAS_CONSTANT - 1.0;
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
bool estimated_value(int64_t component, int64_t property, double T, double& value) {
    const ComponentConstantsRow& k = constants_of(component);
    if (property == SURFACE_TENSION) {
        value = brock_bird_surface_tension(k.critical_temperature, k.critical_pressure, k.normal_boiling_point, T);
        return true;
    }
    return k.source == SOURCE_COOLPROP && estimated_transport(component, property, T, value);
}

}  // namespace

double brock_bird_surface_tension(double Tc, double Pc, double Tb, double T) {
    const double pc_bar = Pc / 1.0e5, tbr = Tb / Tc;
    if (!(T < Tc) || !(pc_bar > 0.0) || !(tbr > 0.0 && tbr < 1.0)) return 0.0;
    const double Q = 0.1196 * (1.0 + tbr * std::log(pc_bar / 1.01325) / (1.0 - tbr)) - 0.279;
    const double dyn_per_cm = std::pow(pc_bar, 2.0 / 3.0) * std::cbrt(Tc) * Q * brock_bird(T / Tc);
    return std::max(0.0, dyn_per_cm * 1.0e-3);
}

bool public_component_value(int64_t component, int64_t property, double T, double& value, int64_t& code) {
    value = 0.0;
    code = VALUE_NOT_COVERED;
    const ComponentCorrelation* r = find_correlation(component, property);
    if (!(T > 0.0)) return false;
    if (r == nullptr) {
        if (component < 1 || component > TABLE_COMPONENTS || !estimated_value(component, property, T, value) ||
            !std::isfinite(value)) {
            value = 0.0;
            return false;
        }
        code = VALUE_ESTIMATED;
        return true;
    }
    value = fitted_value(*r, T, [r](double t) { return form_value(*r, t); }, code);
    return code != VALUE_NOT_COVERED;
}

namespace {

// The first slot of (component, T, P) in a table of `size` slots (a power of 2): the bits of T
// and P and the code mixed by the finaliser of splitmix64.
std::size_t first_slot(int64_t component, double T, double P, std::size_t size) {
    uint64_t z = std::bit_cast<uint64_t>(T) + 0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(component);
    z ^= std::bit_cast<uint64_t>(P) * 0xD6E8FEB86659FD93ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(z ^ (z >> 31)) & (size - 1);
}

}  // namespace

template <class Value, std::size_t FIRST_SLOTS>
const Value* HeldByComponentAndT<Value, FIRST_SLOTS>::find(int64_t component, double T, double P) const {
    const std::size_t size = entries_.size();
    if (size == 0) return nullptr;
    for (std::size_t slot = first_slot(component, T, P, size);; slot = (slot + 1) & (size - 1)) {
        const Entry& e = entries_[slot];
        if (e.component == component && same_bits(e.T, T) && same_bits(e.P, P)) return &e.value;
        if (e.component == 0) return nullptr;
    }
}

template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::hold(int64_t component, double T, const Value& value, double P) {
    if (2 * static_cast<std::size_t>(count_ + 1) > entries_.size()) {
        const std::size_t size = entries_.empty() ? FIRST_SLOTS : 2 * entries_.size();
        if (size > MOST_SLOTS) return;
        std::vector<Entry> old(size);
        old.swap(entries_);
        count_ = 0;
        for (const Entry& e : old)
            if (e.component != 0) put(e);
    }
    put({.component = component, .T = T, .P = P, .value = value});
}

template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::put(const Entry& entry) {
    std::size_t slot = first_slot(entry.component, entry.T, entry.P, entries_.size());
    while (entries_[slot].component != 0) slot = (slot + 1) & (entries_.size() - 1);
    entries_[slot] = entry;
    ++count_;
}

template <class Value, std::size_t FIRST_SLOTS>
void HeldByComponentAndT<Value, FIRST_SLOTS>::forget() {
    entries_ = {};
    count_ = 0;
}

template class HeldByComponentAndT<double, 512>;
template class HeldByComponentAndT<double, 256>;
template class HeldByComponentAndT<LiquidReference, 32>;
template class HeldByComponentAndT<double, 32>;
template class HeldByComponentAndT<EquationSaturation, 256>;
template class HeldByComponentAndT<EquationFluid, 256>;

void PublicComponentDatabank::use_pair_coefficients(const Nel40PairCoefficients* k) {
    caller_pairs_ = k != nullptr;
    pairs_ = k != nullptr ? *k : Nel40PairCoefficients{};
}

void PublicComponentDatabank::NEL40(Nel40Arguments& a) {
    const int64_t n = a.component_codes(1);
    const bool mixture = a.method == NEL40_LIQUID_PHASE || a.method == NEL40_VAPOUR_PHASE;
    if (!mixture && a.method != NEL40_CONSTANTS_OF_COMPONENT && a.method != NEL40_SATURATION_AT_T &&
        a.method != NEL40_SATURATION_AT_P && a.method != NEL40_IDEAL_GAS) {
        a.status = PUBLIC_BAD_METHOD;
        return;
    }
    // One component for the pure-component methods, 1-20 for a mixture, each with a code 1-40.
    const int64_t count = mixture ? a.component_count : 1;
    if (a.component_count < 1 || count > NEL40_MAX_COMPONENTS) {
        a.status = NEL40_NO_DATA;
        return;
    }
    for (int64_t i = 1; i <= count; ++i) {
        if (a.component_codes(i) < 1 || a.component_codes(i) > TABLE_COMPONENTS) {
            a.status = NEL40_NO_DATA;
            return;
        }
    }
    const ComponentConstantsRow& k = constants_of(n);
    for (int64_t i = 1; i <= count; ++i) a.NEL40_NAMES(i) = constants_of(a.component_codes(i)).name;
    Worst worst;
    if (mixture) {
        if (!(a.temperature > 0.0) || !(a.pressure > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        mixture_phase(a, caller_pairs_ ? &pairs_ : nullptr, a.method == NEL40_LIQUID_PHASE, held_, worst);
        a.status = worst.status;
        return;
    }
    switch (a.method) {
    case NEL40_CONSTANTS_OF_COMPONENT:
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        a.NEL40_CONSTANTS(2) = k.critical_temperature;
        a.NEL40_CONSTANTS(3) = k.critical_pressure;
        a.NEL40_CONSTANTS(4) = k.critical_density;
        a.NEL40_CONSTANTS(5) = k.acentric_factor;
        a.NEL40_CONSTANTS(6) = k.vapour_pressure_start_temperature;
        a.NEL40_CONSTANTS(7) = k.normal_boiling_point;
        a.NEL40_CONSTANTS(8) = k.vapour_pressure_start_pressure;
        break;
    case NEL40_SATURATION_AT_T:
        if (!(a.temperature > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        if (!saturation_at_T(a.NEL40_LIQUID_VALUES, a.NEL40_GAS_VALUES, a.NEL40_LIQUID_CODES, a.NEL40_GAS_CODES, n,
                             a.temperature, held_, worst, true) ||
            a.temperature > k.critical_temperature)
            worst.status = PUBLIC_ABOVE_CRITICAL_T;
        break;
    case NEL40_SATURATION_AT_P: {
        const bool above = a.pressure > k.critical_pressure;
        const double p = std::max(a.pressure, 1e-300);
        // On the reference equation where it has a saturation at p (the temperature no higher
        // than the databank's Tc), else on the vapour-pressure fit.
        const HelmholtzEquation* e = state_model(n, StatePhase::saturation, true).equation;
        double T = e != nullptr ? equation_saturation_temperature(held_, *e, n, p) : 0.0;
        if (!(T > 0.0)) T = above ? k.critical_temperature : saturation_temperature(n, p);
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        const bool sound = saturation_at_T(a.NEL40_LIQUID_VALUES, a.NEL40_GAS_VALUES, a.NEL40_LIQUID_CODES,
                                           a.NEL40_GAS_CODES, n, T, held_, worst, true);
        a.NEL40_LIQUID_VALUES(10) = T;
        a.NEL40_LIQUID_VALUES(11) = T;
        a.NEL40_GAS_VALUES(10) = T;
        if (above || !sound) worst.status = PUBLIC_ABOVE_CRITICAL_P;
        if (!(a.pressure > 0.0)) worst.status = PUBLIC_BAD_STATE;
        break;
    }
    case NEL40_IDEAL_GAS: {
        if (!(a.temperature > 0.0)) {
            a.status = PUBLIC_BAD_STATE;
            return;
        }
        const double T = a.temperature;
        a.NEL40_CONSTANTS(1) = k.molecular_weight;
        a.NEL40_GAS_VALUES(2) = ideal_gas_cp(n, T, a.NEL40_GAS_CODES(2));
        worst.note(a.NEL40_GAS_CODES(2));
        a.NEL40_GAS_VALUES(3) = held_enthalpy(held_, n, T);
        a.NEL40_GAS_CODES(3) = a.NEL40_GAS_CODES(2);
        put(a.NEL40_GAS_VALUES, a.NEL40_GAS_CODES, 5, n, VAPOUR_VISCOSITY, T, 1.0, worst);
        put(a.NEL40_GAS_VALUES, a.NEL40_GAS_CODES, 6, n, VAPOUR_CONDUCTIVITY, T, 1.0, worst);
        a.NEL40_LIQUID_CODES(6) = VALUE_IN_RANGE;
        break;
    }
    default: break;
    }
    a.status = worst.status;
}

}  // namespace wymo
