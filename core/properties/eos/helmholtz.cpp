#include "core/properties/eos/helmholtz.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace wymo {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Whole powers of delta are taken from a table built by multiplication; every equation's
// exponents fit in it (checked at compile time below).
constexpr int64_t DELTA_POWERS = 17;
// Whole tau exponents up to this come from a table too; larger or fractional ones by exp(t ln tau).
constexpr int64_t TAU_POWERS = 64;

consteval bool exponents_fit() {
    for (const HelmholtzEquation* e : HELMHOLTZ_EQUATIONS) {
        if (e == nullptr) continue;
        if (e->max_d >= DELTA_POWERS || e->max_whole_t >= TAU_POWERS) return false;
        for (const HelmholtzPowerTerm& k : e->power)
            if (k.l >= DELTA_POWERS || k.d < 0 || k.l < 0) return false;
        for (const HelmholtzDoubleExponentialTerm& k : e->double_exponential)
            if (k.ld >= DELTA_POWERS || k.ld < 0 || k.lt < 0) return false;
    }
    return true;
}
static_assert(exponents_fit(), "a delta or tau exponent outside the power tables");

// The residual part and its derivatives, scaled so that none divides by delta or tau:
// a = alphar, d1 = delta ar_d, d2 = delta^2 ar_dd, t1 = tau ar_t, t2 = tau^2 ar_tt,
// dt = delta tau ar_dt.
struct Residual {
    double a = 0, d1 = 0, d2 = 0, t1 = 0, t2 = 0, dt = 0;
};

// Adds f = n delta^d tau^t exp(h(delta) + k(tau)) given f, the scaled first derivatives
// D = delta h' + d, T = tau k' + t and the second derivatives' extra parts
// Dd = delta^2 h'' - d, Tt = tau^2 k'' - t: delta f_d = f D, delta^2 f_dd = f (D^2 + Dd), etc.
// TAU false leaves the tau derivatives out: the density and saturation solvers need none.
template <bool TAU>
inline void add_term(Residual& r, double f, double D, double Dd, double T, double Tt) {
    r.a += f;
    r.d1 += f * D;
    r.d2 += f * (D * D + Dd);
    if constexpr (TAU) {
        r.t1 += f * T;
        r.t2 += f * (T * T + Tt);
        r.dt += f * D * T;
    }
}

// Whole powers of tau by multiplication and ln tau, at one temperature.
struct TauPowers {
    double tau[TAU_POWERS];
    double ln_tau;
    TauPowers(const HelmholtzEquation& e, double t) {
        tau[0] = 1.0;
        for (int64_t i = 1; i <= e.max_whole_t; ++i) tau[i] = tau[i - 1] * t;
        ln_tau = std::log(t);
    }
    double tau_to(double t) const {
        // Most published exponents of the older equations are whole; the table saves an exp.
        if (t >= 0.0 && t < static_cast<double>(TAU_POWERS) && t == std::floor(t))
            return tau[static_cast<int64_t>(t)];
        return std::exp(t * ln_tau);
    }
    // tau^t exp(g) with one exponential where t is fractional.
    double tau_times_exp(double t, double g) const {
        if (t >= 0.0 && t < static_cast<double>(TAU_POWERS) && t == std::floor(t))
            return tau[static_cast<int64_t>(t)] * std::exp(g);
        return std::exp(t * ln_tau + g);
    }
};

// The nonanalytic critical terms n Delta^b delta psi. Every power of q = (delta - 1)^2 is taken
// with an exponent above 0, so delta = 1 gives finite values; Delta^(b - 1) and Delta^(b - 2)
// diverge where Delta reaches 0 (the critical point itself), and a floor on Delta keeps them
// finite there: the only derivative that truly diverges is tau^2 ar_tt (cv), which becomes
// large and finite.
// Published terms share their exponents beta and a, and their C and D, with the term before
// (carbon dioxide's first two share all but b): such a term takes the powers of q and psi the
// term before took, the same numbers. TAU false leaves the tau derivatives out, as residual_at's.
template <bool TAU>
void nonanalytic_terms(const HelmholtzEquation& e, double delta, double tau, Residual& r) {
    constexpr double DELTA_FLOOR = 1.0e-60;
    const double dm = delta - 1.0, q = dm * dm;
    const double tm = tau - 1.0;
    const HelmholtzNonAnalyticTerm* before = nullptr;
    double q_h1 = 0.0, q_a1 = 0.0, psi = 0.0;
    for (const HelmholtzNonAnalyticTerm& k : e.nonanalytic) {
        const double half_beta = 0.5 / k.beta;
        if (before == nullptr || k.beta != before->beta) q_h1 = std::pow(q, half_beta - 1.0);  // q^(1/(2 beta) - 1)
        if (before == nullptr || k.a != before->a) q_a1 = std::pow(q, k.a - 1.0);              // q^(a - 1)
        if (before == nullptr || k.C != before->C || k.D != before->D) psi = std::exp(-k.C * q - k.D * tm * tm);
        before = &k;
        const double q_h = q_h1 * q;                            // q^(1/(2 beta))
        const double theta = (1.0 - tau) + k.A * q_h;
        const double Dl = std::max(theta * theta + k.B * q_a1 * q, DELTA_FLOOR);
        // dDelta/ddelta = dm P, and d2Delta/ddelta2
        const double P = k.A * theta * (2.0 / k.beta) * q_h1 + 2.0 * k.B * k.a * q_a1;
        const double dD = dm * P;
        const double ddD = P + 4.0 * k.B * k.a * (k.a - 1.0) * q_a1 +
                           2.0 * k.A * k.A / (k.beta * k.beta) * q_h1 * q_h1 * q +
                           k.A * theta * (4.0 / k.beta) * (half_beta - 1.0) * q_h1;
        const double Db = std::pow(Dl, k.b), Db1 = Db / Dl, Db2 = Db1 / Dl;
        const double Db_d = k.b * Db1 * dD;
        const double Db_dd = k.b * (Db1 * ddD + (k.b - 1.0) * Db2 * dD * dD);
        const double psi_d = -2.0 * k.C * dm * psi;
        const double psi_dd = (2.0 * k.C * q - 1.0) * 2.0 * k.C * psi;
        const double f = k.n * Db * delta * psi;
        const double f_d = k.n * (Db * (psi + delta * psi_d) + Db_d * delta * psi);
        const double f_dd = k.n * (Db * (2.0 * psi_d + delta * psi_dd) + 2.0 * Db_d * (psi + delta * psi_d) +
                                   Db_dd * delta * psi);
        r.a += f;
        r.d1 += delta * f_d;
        r.d2 += delta * delta * f_dd;
        if constexpr (TAU) {
            const double Db_t = -2.0 * theta * k.b * Db1;
            const double Db_tt = 2.0 * k.b * Db1 + 4.0 * theta * theta * k.b * (k.b - 1.0) * Db2;
            const double Db_dt =
                -k.A * k.b * (2.0 / k.beta) * Db1 * dm * q_h1 - 2.0 * theta * k.b * (k.b - 1.0) * Db2 * dD;
            const double psi_t = -2.0 * k.D * tm * psi;
            const double psi_tt = (2.0 * k.D * tm * tm - 1.0) * 2.0 * k.D * psi;
            const double psi_dt = 4.0 * k.C * k.D * dm * tm * psi;
            const double f_t = k.n * delta * (Db_t * psi + Db * psi_t);
            const double f_tt = k.n * delta * (Db_tt * psi + 2.0 * Db_t * psi_t + Db * psi_tt);
            const double f_dt = k.n * (Db * (psi_t + delta * psi_dt) + delta * Db_d * psi_t +
                                       Db_t * (psi + delta * psi_d) + Db_dt * delta * psi);
            r.t1 += tau * f_t;
            r.t2 += tau * tau * f_tt;
            r.dt += delta * tau * f_dt;
        }
    }
}

// Every term but the nonanalytic ones is n delta^d tau^t exp(h(delta) + k(tau)): its part in tau
// alone, n tau^t exp(k(tau)), and (for the tau derivatives) T = tau k' + t and Tt = tau^2 k'' - t
// are worked out once per temperature. A solve at fixed T (a density, a saturation) then
// evaluates at each density only the parts in delta, where each term would otherwise take an
// exponential of tau again.
// Filled for the terms of one equation only; TAU false leaves T and Tt unset.
using TauFactors = HelmholtzTemperatureTerms;

template <bool TAU>
void tau_factors(const HelmholtzEquation& e, double tau, TauFactors& w) {
    const TauPowers p(e, tau);
    w.tau = tau;
    int64_t i = 0;
    const auto put = [&](double factor, double T, double Tt) {
        w.factor[i] = factor;
        if constexpr (TAU) {
            w.T[i] = T;
            w.Tt[i] = Tt;
        }
        ++i;
    };
    for (const HelmholtzPowerTerm& k : e.power) put(k.n * p.tau_to(k.t), k.t, -k.t);
    for (const HelmholtzDoubleExponentialTerm& k : e.double_exponential) {
        const double tl = std::pow(tau, static_cast<double>(k.lt));
        const double hl = k.gt * static_cast<double>(k.lt) * tl;
        put(k.n * p.tau_to(k.t) * std::exp(-k.gt * tl), k.t - hl, -hl * static_cast<double>(k.lt - 1) - k.t);
    }
    for (const HelmholtzGaussianTerm& k : e.gaussian) {
        const double y = tau - k.gamma;
        put(k.n * p.tau_times_exp(k.t, -k.beta * y * y), k.t - 2.0 * k.beta * tau * y, -2.0 * k.beta * tau * tau - k.t);
    }
    for (const HelmholtzGaoTerm& k : e.gao) {
        const double y = tau - k.gamma;
        const double u = k.beta * y * y + k.b;
        // k(tau) = 1/u: tau k' = -2 beta tau y / u^2, tau^2 k'' = tau^2 (8 beta^2 y^2 / u^3 - 2 beta / u^2)
        const double k1 = -2.0 * k.beta * y / (u * u);
        const double k2 = (8.0 * k.beta * k.beta * y * y / u - 2.0 * k.beta) / (u * u);
        put(k.n * p.tau_times_exp(k.t, 1.0 / u), k.t + tau * k1, tau * tau * k2 - k.t);
    }
}

// The residual part at delta on the factors of one temperature; TAU false leaves the tau
// derivatives out.
template <bool TAU>
Residual residual_at(const HelmholtzEquation& e, const TauFactors& w, double delta) {
    double dp[DELTA_POWERS];
    dp[0] = 1.0;
    for (int64_t i = 1; i < DELTA_POWERS; ++i) dp[i] = dp[i - 1] * delta;
    Residual r;
    int64_t i = 0;
    const auto add = [&](double f, double D, double Dd) {
        if constexpr (TAU) add_term<true>(r, f, D, Dd, w.T[i], w.Tt[i]);
        else add_term<false>(r, f, D, Dd, 0.0, 0.0);
        ++i;
    };
    // Consecutive power terms of one l and g (published in such groups) share their exponential
    // and what they take of it: a group's terms are added in one run.
    const std::size_t powers = e.power.size();
    for (std::size_t j = 0; j < powers;) {
        const HelmholtzPowerTerm& first = e.power[j];
        if (first.l > 0 && first.g != 0.0) {
            const int64_t l = first.l;
            const double g = first.g, dl = dp[l];
            const double expo = std::exp(-g * dl);
            const double gl = g * static_cast<double>(l) * dl;   // -delta h'
            const double gl_l1 = -gl * static_cast<double>(l - 1);
            do {
                const HelmholtzPowerTerm& k = e.power[j];
                const double dd = static_cast<double>(k.d);
                add(w.factor[i] * dp[k.d] * expo, dd - gl, gl_l1 - dd);
                ++j;
            } while (j < powers && e.power[j].l == l && e.power[j].g == g);
        } else {
            const double dd = static_cast<double>(first.d);
            add(w.factor[i] * dp[first.d], dd, -dd);
            ++j;
        }
    }
    for (const HelmholtzDoubleExponentialTerm& k : e.double_exponential) {
        const double dd = static_cast<double>(k.d);
        const double dl = dp[k.ld];
        const double gl = k.gd * static_cast<double>(k.ld) * dl;
        add(w.factor[i] * dp[k.d] * std::exp(-k.gd * dl), dd - gl, -gl * static_cast<double>(k.ld - 1) - dd);
    }
    for (const HelmholtzGaussianTerm& k : e.gaussian) {
        const double dd = static_cast<double>(k.d);
        const double x = delta - k.epsilon;
        add(w.factor[i] * dp[k.d] * std::exp(-k.eta * x * x), dd - 2.0 * k.eta * delta * x,
            -2.0 * k.eta * delta * delta - dd);
    }
    for (const HelmholtzGaoTerm& k : e.gao) {
        const double dd = static_cast<double>(k.d);
        const double x = delta - k.epsilon;
        add(w.factor[i] * dp[k.d] * std::exp(k.eta * x * x), dd + 2.0 * k.eta * delta * x,
            2.0 * k.eta * delta * delta - dd);
    }
    if (!e.nonanalytic.empty()) nonanalytic_terms<TAU>(e, delta, w.tau, r);
    return r;
}

template <bool TAU>
Residual residual(const HelmholtzEquation& e, double delta, double tau) {
    TauFactors w;
    tau_factors<TAU>(e, tau, w);
    return residual_at<TAU>(e, w, delta);
}

// The ideal-gas part without its ln delta: a = alpha0 - ln delta, t1 = tau a0_t, t2 = tau^2 a0_tt.
struct Ideal {
    double a = 0, t1 = 0, t2 = 0;
};

// A cp0 term's enthalpy H = int_T0^T cp0/R dT and entropy S = int_T0^T cp0/(R T) dT give
// alpha0 = H/T - S, tau a0_t = H/T, tau^2 a0_tt = -cp0/R.
// ALL false forms t2 alone (a heat capacity needs no more), the same number either way: the
// parts of a and t1 are left out, not changed.
template <bool ALL>
void add_cp0(Ideal& id, double T, double H, double S, double cp) {
    if constexpr (ALL) {
        id.a += H / T - S;
        id.t1 += H / T;
    }
    id.t2 -= cp;
}

template <bool ALL>
void cp0_polynomial(const IdealCp0PolynomialTerm& k, double T, Ideal& id) {
    const double Tt = std::pow(T, k.t);
    double H = 0.0, S = 0.0;
    if constexpr (ALL) {
        const double lr = std::log(T / k.T0);
        const double T0t = std::pow(k.T0, k.t);
        H = (k.t == -1.0) ? k.c * lr : k.c * (Tt * T - T0t * k.T0) / (k.t + 1.0);
        S = (k.t == 0.0) ? k.c * lr : k.c * (Tt - T0t) / k.t;
    }
    add_cp0<ALL>(id, T, H, S, k.c * Tt);
}

template <bool ALL>
void cp0_aly_lee(const IdealCp0AlyLeeTerm& k, double T, Ideal& id) {
    double H = 0.0, S = 0.0, cp = k.A;
    if constexpr (ALL) {
        H = k.A * (T - k.T0);
        S = k.A * std::log(T / k.T0);
    }
    if (k.B != 0.0 && k.C != 0.0) {
        // int B (u/sinh u)^2 dT = B C coth u, int .../T dT = B (u coth u - ln sinh u), u = C/T
        const double u = k.C / T;
        const double su = u / std::sinh(u);
        if constexpr (ALL) {
            const double u0 = k.C / k.T0;
            const double c = 1.0 / std::tanh(u), c0 = 1.0 / std::tanh(u0);
            H += k.B * k.C * (c - c0);
            S += k.B * ((u * c - std::log(std::sinh(u))) - (u0 * c0 - std::log(std::sinh(u0))));
        }
        cp += k.B * su * su;
    }
    if (k.D != 0.0 && k.E != 0.0) {
        // int D (u/cosh u)^2 dT = -D E tanh u, int .../T dT = -D (u tanh u - ln cosh u), u = E/T
        const double u = k.E / T;
        const double cu = u / std::cosh(u);
        if constexpr (ALL) {
            const double u0 = k.E / k.T0;
            const double th = std::tanh(u), th0 = std::tanh(u0);
            H -= k.D * k.E * (th - th0);
            S -= k.D * ((u * th - std::log(std::cosh(u))) - (u0 * th0 - std::log(std::cosh(u0))));
        }
        cp += k.D * cu * cu;
    }
    add_cp0<ALL>(id, T, H, S, cp);
}

// ln(1 - exp(-x)) with its tau derivatives for x = theta tau: tau d/dtau = x/(e^x - 1),
// tau^2 d2/dtau2 = -x^2 e^x/(e^x - 1)^2.
template <bool ALL>
void add_planck_einstein(Ideal& id, double n, double x) {
    const double em = std::exp(-x);
    const double om = 1.0 - em;
    if constexpr (ALL) {
        id.a += n * std::log(om);
        id.t1 += n * x * em / om;
    }
    id.t2 -= n * x * x * em / (om * om);
}

template <bool ALL = true>
Ideal ideal(const HelmholtzEquation& e, double T, double tau) {
    Ideal id;
    const double ln_tau = ALL || !e.ideal_power.empty() ? std::log(tau) : 0.0;
    if constexpr (ALL) {
        id.a = e.lead_a1 + e.offset_a1 + (e.lead_a2 + e.offset_a2) * tau + e.log_tau_a * ln_tau;
        id.t1 = (e.lead_a2 + e.offset_a2) * tau + e.log_tau_a;
    }
    id.t2 = -e.log_tau_a;
    for (const IdealPowerTerm& k : e.ideal_power) {
        const double f = k.n * std::exp(k.t * ln_tau);
        if constexpr (ALL) {
            id.a += f;
            id.t1 += f * k.t;
        }
        id.t2 += f * k.t * (k.t - 1.0);
    }
    for (const IdealPlanckEinsteinTerm& k : e.planck_einstein) add_planck_einstein<ALL>(id, k.n, k.t * tau);
    for (const IdealPlanckEinsteinKelvinTerm& k : e.planck_einstein_kelvin)
        add_planck_einstein<ALL>(id, k.n, k.v / k.T_scale * tau);
    for (const IdealPlanckEinsteinGeneralizedTerm& k : e.planck_einstein_generalized) {
        // n ln(c + d e^x) = n (x + ln(d + c e^-x)), written on e^-x so that a large x cannot overflow
        const double x = k.t * tau, em = std::exp(-x);
        const double den = k.d + k.c * em;
        if constexpr (ALL) {
            id.a += k.n * (x + std::log(den));
            id.t1 += k.n * x * k.d / den;
        }
        id.t2 += k.n * x * x * k.d * k.c * em / (den * den);
    }
    for (const IdealCp0PolynomialTerm& k : e.cp0_polynomial) cp0_polynomial<ALL>(k, T, id);
    for (const IdealCp0AlyLeeTerm& k : e.cp0_aly_lee) cp0_aly_lee<ALL>(k, T, id);
    return id;
}

bool usable(double v) { return v > 0.0 && std::isfinite(v); }

double ancillary(const HelmholtzAncillary& a, double T) {
    const double theta = std::max(0.0, 1.0 - T / a.T_r);
    double sum = 0.0;
    for (size_t i = 0; i < a.n.size(); ++i) sum += a.n[i] * std::pow(theta, a.t[i]);
    if (a.form == ANCILLARY_LINEAR) return a.y_r * (1.0 + sum);
    if (a.tau_r) sum *= a.T_r / T;
    return a.y_r * std::exp(sum);
}

// p / (rho_r R T) and its delta derivative at (delta, tau), from the residual part alone.
struct Pressure {
    double J, J_d;   // delta (1 + delta ar_d), 1 + 2 delta ar_d + delta^2 ar_dd
    double K;        // delta ar_d + ar + ln delta: g/(R T) less the terms in tau alone
    double d1;       // delta ar_d
};

// GIBBS false leaves K unset (NaN): a density solve reads none, and its logarithm is spared.
template <bool GIBBS = true>
Pressure pressure_terms(const HelmholtzEquation& e, const TauFactors& w, double delta) {
    const Residual r = residual_at<false>(e, w, delta);
    return {delta * (1.0 + r.d1), 1.0 + 2.0 * r.d1 + r.d2, GIBBS ? r.d1 + r.a + std::log(delta) : NaN, r.d1};
}

// The heat capacities and (dp/drho)_T of a state from its residual and ideal terms, as every route
// that forms them takes them.
HelmholtzHeatCapacities heat_capacities_of(double R, double RT, const Residual& r, const Ideal& id) {
    const double J_d = 1.0 + 2.0 * r.d1 + r.d2;
    const double num = 1.0 + r.d1 - r.dt;
    HelmholtzHeatCapacities out{};
    out.cv = -R * (id.t2 + r.t2);
    out.cp = out.cv + R * num * num / J_d;
    out.dp_drho = RT * J_d;
    return out;
}

}  // namespace

const HelmholtzEquation* reference_equation(int64_t databank_code) {
    if (databank_code < 1 || databank_code > 40) return nullptr;
    return HELMHOLTZ_EQUATIONS[databank_code];
}

void helmholtz_point(const HelmholtzEquation& e, double T, double rho, HelmholtzPoint& out) {
    if (!usable(T) || !usable(rho)) {
        out = {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN};
        return;
    }
    const double delta = rho / e.rho_reducing, tau = e.T_reducing / T;
    const double R = e.gas_constant, RT = R * T;
    const Residual r = residual<true>(e, delta, tau);
    const Ideal id = ideal(e, T, tau);
    const double a0 = id.a + std::log(delta);
    const HelmholtzHeatCapacities c = heat_capacities_of(R, RT, r, id);
    out.p = rho * RT * (1.0 + r.d1);
    out.h = RT * (1.0 + id.t1 + r.t1 + r.d1);
    out.s = R * (id.t1 + r.t1 - a0 - r.a);
    out.h0 = RT * (1.0 + id.t1);
    out.cv = c.cv;
    out.cp = c.cp;
    out.cp0 = R * (1.0 - id.t2);
    out.dp_drho = c.dp_drho;
    out.g = RT * (1.0 + a0 + r.a + r.d1);
}

void helmholtz_temperature_terms(const HelmholtzEquation& e, double T, HelmholtzTemperatureTerms& out) {
    out.temperature = T;
    tau_factors<true>(e, e.T_reducing / T, out);
}

void helmholtz_heat_capacities(const HelmholtzEquation& e, const HelmholtzTemperatureTerms& terms, double rho,
                               HelmholtzHeatCapacities& out) {
    const double T = terms.temperature;
    if (!usable(T) || !usable(rho)) {
        out = {NaN, NaN, NaN};
        return;
    }
    const double delta = rho / e.rho_reducing;
    const double R = e.gas_constant, RT = R * T;
    const Residual r = residual_at<true>(e, terms, delta);
    const Ideal id = ideal<false>(e, T, terms.tau);
    out = heat_capacities_of(R, RT, r, id);
}

double helmholtz_ideal_cp(const HelmholtzEquation& e, double T) {
    if (!usable(T)) return NaN;
    return e.gas_constant * (1.0 - ideal(e, T, e.T_reducing / T).t2);
}

void helmholtz_derivatives(const HelmholtzEquation& e, double T, double rho, HelmholtzDerivatives& out) {
    if (!usable(T) || !usable(rho)) {
        out = {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN};
        return;
    }
    const double delta = rho / e.rho_reducing, tau = e.T_reducing / T;
    const Residual r = residual<true>(e, delta, tau);
    const Ideal id = ideal(e, T, tau);
    out = {id.a + std::log(delta), 1.0 / delta, -1.0 / (delta * delta), id.t1 / tau, id.t2 / (tau * tau), 0.0,
           r.a, r.d1 / delta, r.d2 / (delta * delta), r.t1 / tau, r.t2 / (tau * tau), r.dt / (delta * tau)};
}

namespace {

// The root of p(rho) = p at T inside the bracket (lo, hi), hi = 0 for none yet, by Newton steps
// that fall back to bisection when they leave the bracket. A point where (dp/drho)_T <= 0 lies
// beyond the spinodal of the branch wanted: it bounds the bracket from above for a vapour, from
// below for a liquid. A bracket that closes without the pressure reached is a branch that does
// not reach p (its spinodal pressure is below or above it): no root.
bool bracketed_density(const HelmholtzEquation& e, const TauFactors& f, double T, double p, bool vapour, double lo,
                       double hi, double rho, double& root) {
    constexpr int64_t LIMIT = 200;          // each bisection halves the bracket: ample
    constexpr double TOLERANCE = 1.0e-12;   // relative, on the density step and the pressure
    const double scale = 1.0 / (e.rho_reducing * e.gas_constant * T);   // p -> J
    const double J_target = p * scale;
    for (int64_t iteration = 0; iteration < LIMIT; ++iteration) {
        const Pressure w = pressure_terms<false>(e, f, rho / e.rho_reducing);
        const double dJ = w.J - J_target;
        const bool stable = w.J_d > 0.0 && std::isfinite(w.J_d) && std::isfinite(w.J);
        // A liquid's J is a small difference of terms of order delta: its round-off bounds how
        // closely a low pressure can be met.
        const double noise = 1.0e-14 * (rho / e.rho_reducing) * (1.0 + std::fabs(w.d1));
        if (stable && std::fabs(dJ) <= TOLERANCE * J_target + noise) {
            root = rho;
            return true;
        }
        if (!stable) {
            if (vapour) hi = rho;
            else lo = rho;
        } else if (dJ < 0.0) {
            lo = rho;
        } else {
            hi = rho;
        }
        double next = stable ? rho - dJ / w.J_d * e.rho_reducing : NaN;
        // A step below the tolerance is a root found: a steep liquid cannot meet a low pressure
        // to 1e-12 in J when one ulp of density moves it by more.
        if (stable && std::fabs(next - rho) <= TOLERANCE * rho) {
            root = rho;
            return true;
        }
        if (!(next > lo && (hi == 0.0 || next < hi))) next = (hi == 0.0) ? 2.0 * rho : 0.5 * (lo + hi);
        if (hi != 0.0 && hi - lo <= TOLERANCE * hi) {
            // The bracket has closed: on a root, or on a spinodal the pressure does not reach.
            const Pressure c = pressure_terms<false>(e, f, next / e.rho_reducing);
            if (c.J_d > 0.0 && std::fabs(c.J - J_target) <= 1.0e-9 * J_target + noise) {
                root = next;
                return true;
            }
            return false;
        }
        rho = next;
    }
    return false;
}

}  // namespace

namespace {

bool density_on(const HelmholtzEquation& e, const TauFactors& f, double T, double p, HelmholtzBranch b, double& rho,
                double near) {
    const double ideal_gas = p / (e.gas_constant * T);
    // A start inside the branch's bracket takes the place of the branch's own.
    const auto from = [&](double own, double lo, double hi) {
        return usable(near) && near > lo && (hi == 0.0 || near < hi) ? near : own;
    };
    const bool vapour = (b == HelmholtzBranch::vapour);
    double root = 0.0;
    bool found = false;
    if (T < e.T_critical) {
        // Below Tc the critical density separates the branches: the vapour spinodal lies below it,
        // the liquid spinodal above. Where a file's critical density differs from the equation's
        // reducing density (helium by 4 %), the bound is the one that excludes no root.
        const double split_low = std::min(e.rho_critical, e.rho_reducing);
        const double split_high = std::max(e.rho_critical, e.rho_reducing);
        if (vapour) {
            found = bracketed_density(e, f, T, p, true, 0.0, split_high,
                                      from(std::min(ideal_gas, 0.5 * split_low), 0.0, split_high), root);
        } else {
            const double start = std::max(ancillary(e.rho_liquid, T), 1.01 * split_high);
            found = bracketed_density(e, f, T, p, false, split_low, 0.0, from(start, split_low, 0.0), root);
        }
    } else {
        const double start = vapour ? ideal_gas : std::max(ideal_gas, e.rho_critical);
        found = bracketed_density(e, f, T, p, vapour, 0.0, 0.0, from(start, 0.0, 0.0), root);
    }
    if (!found) return false;
    rho = root;
    return true;
}

}  // namespace

bool helmholtz_density(const HelmholtzEquation& e, double T, double p, HelmholtzBranch b, double& rho, double near) {
    if (!usable(T) || !usable(p)) return false;
    TauFactors f;
    tau_factors<false>(e, e.T_reducing / T, f);
    return density_on(e, f, T, p, b, rho, near);
}

bool helmholtz_density(const HelmholtzEquation& e, const HelmholtzTemperatureTerms& terms, double p,
                       HelmholtzBranch b, double& rho, double near) {
    if (!usable(terms.temperature) || !usable(p)) return false;
    return density_on(e, terms, terms.temperature, p, b, rho, near);
}

namespace {

bool compressed_density(const HelmholtzEquation& e, const TauFactors& f, double T, double p, double& rho,
                        double below) {
    constexpr int64_t LIMIT = 200;
    constexpr double TOLERANCE = 1.0e-13;  // relative, on the pressure, the step and the bracket
    constexpr double RISE = 1.25;          // the most one step or walk goes up, as a factor
    constexpr double SPINODAL_MISS = 1.0e-9;  // relative, on the pressure of a closed bracket
    const double J_target = p / (e.rho_reducing * e.gas_constant * T);
    // Below the root: a stable point under p, or one past the liquid spinodal (the densest root
    // lies above every unstable point). Above it: a stable point over p. 0 for none yet.
    double lo = 0.0, hi = 0.0;
    double x = below > 0.0 ? below : std::max(ancillary(e.rho_liquid, T), 1.01 * std::max(e.rho_critical, e.rho_reducing));
    for (int64_t iteration = 0; iteration < LIMIT; ++iteration) {
        const Pressure w = pressure_terms<false>(e, f, x / e.rho_reducing);
        if (!std::isfinite(w.J) || !std::isfinite(w.J_d)) return false;
        const double dJ = w.J - J_target;
        const bool stable = w.J_d > 0.0;
        const double noise = 1.0e-14 * (x / e.rho_reducing) * (1.0 + std::fabs(w.d1));
        if (stable && std::fabs(dJ) <= TOLERANCE * J_target + noise) {
            rho = x;
            return true;
        }
        (stable && dJ > 0.0 ? hi : lo) = x;
        double next = stable ? x - dJ / w.J_d * e.rho_reducing : NaN;
        if (stable && std::fabs(next - x) <= TOLERANCE * x) {
            rho = next;
            return true;
        }
        if (hi != 0.0 && hi - lo <= TOLERANCE * hi) break;
        // Newton's step where it stays inside what is known and rises by no more than RISE; else
        // the bracket's middle, or (no point above the root yet) a walk up.
        const double top = hi != 0.0 ? hi : RISE * x;
        if (!(next > lo && next < top)) next = hi != 0.0 ? 0.5 * (lo + hi) : RISE * x;
        x = next;
    }
    if (hi == 0.0) return false;
    // A bracket closed on a root meets the pressure; one closed where the liquid branch does not
    // come down to p (its spinodal above p, next to a critical point the equation puts a little
    // above its file's) holds the spinodal, whose pressure is another and whose heat capacity is
    // of order 10^17 either way: no root.
    const double mid = 0.5 * (lo + hi);
    const Pressure w = pressure_terms<false>(e, f, mid / e.rho_reducing);
    if (!(w.J_d > 0.0) || !(std::fabs(w.J - J_target) <= SPINODAL_MISS * J_target)) return false;
    rho = mid;
    return true;
}

}  // namespace

bool helmholtz_compressed_density(const HelmholtzEquation& e, double T, double p, double& rho, double below) {
    if (!usable(T) || !usable(p)) return false;
    TauFactors f;
    tau_factors<false>(e, e.T_reducing / T, f);
    return compressed_density(e, f, T, p, rho, below);
}

bool helmholtz_compressed_density(const HelmholtzEquation& e, const HelmholtzTemperatureTerms& terms, double p,
                                  double& rho, double below) {
    if (!usable(terms.temperature) || !usable(p)) return false;
    return compressed_density(e, terms, terms.temperature, p, rho, below);
}

namespace {

// Saturation at T < Tc from the ancillary densities, by Newton steps on the two conditions
// J(delta_l) = J(delta_v) (equal pressures) and K(delta_l) = K(delta_v) (equal Gibbs energies).
// A step that would carry a density across the critical density or to an unstable state is
// halved until it does not.
bool saturation_newton_from(const HelmholtzEquation& e, double T, double dl, double dv, HelmholtzSaturation& out);

// Saturation at T by Newton steps on the pressure alone: at each pressure the two branch
// densities, and d(g_v - g_l)/d(ln p) = p (1/rho_v - 1/rho_l) for the step, kept inside the
// bracket of pressures met (g_v > g_l above the saturation pressure; a vapour branch that does not
// reach p lies above it too). Slower than the two-density Newton but needs no start near the
// answer: it serves where an ancillary equation, outside its range, starts that one astray.
bool saturation_by_pressure(const HelmholtzEquation& e, double T, HelmholtzSaturation& out) {
    constexpr int64_t LIMIT = 200;
    const double RT = e.gas_constant * T;
    TauFactors f;
    tau_factors<false>(e, e.T_reducing / T, f);
    double p = std::min(ancillary(e.p_saturation, T), 0.999 * e.p_critical);
    double p_lo = 0.0, p_hi = e.p_critical;
    for (int64_t iteration = 0; iteration < LIMIT; ++iteration) {
        double rl = 0.0, rv = 0.0;
        const bool has_v = density_on(e, f, T, p, HelmholtzBranch::vapour, rv, 0.0);
        const bool has_l = density_on(e, f, T, p, HelmholtzBranch::liquid, rl, 0.0);
        double next = NaN;
        if (!has_v) {
            p_hi = p;
        } else if (!has_l) {
            p_lo = p;
        } else {
            const Pressure L = pressure_terms(e, f, rl / e.rho_reducing);
            const Pressure V = pressure_terms(e, f, rv / e.rho_reducing);
            const double dg = V.K - L.K;   // (g_v - g_l) / (R T)
            if (rl > 1.01 * rv && std::fabs(dg) <= 1.0e-12) {
                out = {T, p, rl, rv};
                return true;
            }
            (dg > 0.0 ? p_hi : p_lo) = p;
            const double slope = p * (1.0 / rv - 1.0 / rl) / RT;   // d dg / d ln p
            if (slope > 0.0) next = p * std::exp(-dg / slope);
        }
        if (!(next > p_lo && next < p_hi)) next = (p_lo > 0.0) ? std::sqrt(p_lo * p_hi) : 0.1 * p_hi;
        if (p_lo > 0.0 && p_hi - p_lo <= 1.0e-14 * p_hi) return false;
        p = next;
    }
    return false;
}

bool saturation_newton(const HelmholtzEquation& e, double T, HelmholtzSaturation& out) {
    const double dc = e.rho_critical / e.rho_reducing;
    double dl = std::max(ancillary(e.rho_liquid, T) / e.rho_reducing, 1.0001 * dc);
    double dv = std::min(ancillary(e.rho_vapour, T) / e.rho_reducing, 0.9999 * dc);
    if (saturation_newton_from(e, T, dl, dv, out)) return true;
    // An equation closed at its own critical point above its file's (R13, R114) is asked up to and
    // past the ancillaries' critical temperature, where they give both phases (nearly) the
    // critical density and the Newton starts on the trivial solution. Then they are read as far below their critical
    // temperature as T lies below the equation's own, their densities scaled by the two critical
    // densities: a start the Newton takes in a few steps, where the walk below takes hundreds of
    // evaluations.
    if (const double Ta = e.rho_liquid.T_r; e.T_critical > Ta && e.rho_liquid.y_r > 0.0) {
        const double same_distance = Ta * (T / e.T_critical);
        const double scale = e.rho_critical / (e.rho_reducing * e.rho_liquid.y_r);
        const double l = ancillary(e.rho_liquid, same_distance) * scale;
        const double v = ancillary(e.rho_vapour, same_distance) * scale;
        if (l > dc && v < dc && v > 0.0 && saturation_newton_from(e, T, l, v, out)) return true;
    }
    // Below their range the ancillaries may start the Newton astray (R114's a quarter light in the
    // liquid and a thousand times too dense in the vapour at 195 K, 78 K under the range). The
    // liquid then starts where its pressure, walked up from there in steps of 2 %, first rises
    // through 0 (at a temperature that low the saturated liquid lies a hair above it), and the
    // vapour as the ideal gas of the liquid's Gibbs energy: a thin vapour's g / (R T), less the
    // terms in tau alone, is ln delta.
    TauFactors f;
    tau_factors<false>(e, e.T_reducing / T, f);
    for (int64_t step = 0; step < 100; ++step) {
        const Pressure L = pressure_terms(e, f, dl);
        if (L.J > 0.0 && L.J_d > 0.0) {
            const double dv_thin = std::exp(L.K);
            if (dv_thin < 0.9999 * dc && saturation_newton_from(e, T, dl, dv_thin, out)) return true;
            break;
        }
        dl *= 1.02;
    }
    HelmholtzSaturation s{};
    if (!saturation_by_pressure(e, T, s)) return false;
    // A last Newton pass from the pressure iteration's densities settles both conditions to the
    // same tolerance as the direct route.
    if (!saturation_newton_from(e, T, s.rho_liquid / e.rho_reducing, s.rho_vapour / e.rho_reducing, out)) out = s;
    return true;
}

bool saturation_newton_from(const HelmholtzEquation& e, double T, double dl, double dv, HelmholtzSaturation& out) {
    constexpr int64_t LIMIT = 60;
    constexpr double TOLERANCE = 1.0e-12;
    TauFactors f;
    tau_factors<false>(e, e.T_reducing / T, f);
    Pressure L = pressure_terms(e, f, dl), V = pressure_terms(e, f, dv);
    for (int64_t iteration = 0; iteration < LIMIT; ++iteration) {
        const double F1 = L.J - V.J, F2 = L.K - V.K;
        // The liquid's J is a small difference of terms of order delta_l: at low temperatures its
        // round-off, not the tolerance, bounds how well the pressures can agree.
        const double J_noise = 1.0e-14 * dl * (1.0 + std::fabs(L.d1));
        // [J_dl, -J_dv; J_dl/dl, -J_dv/dv] (x_l, x_v) = -(F1, F2)
        const double a = L.J_d, bb = -V.J_d, c = L.J_d / dl, d = -V.J_d / dv;
        const double det = a * d - bb * c;
        if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return false;
        double xl = (-F1 * d + bb * F2) / det;
        double xv = (-a * F2 + c * F1) / det;
        // Met: both conditions within tolerance, or (where round-off keeps the residuals above it)
        // a step that moves neither density by more than a part in 10^12. A dilute vapour takes
        // the liquid's round-off into its own step as a larger share of itself (R22 at 0.56 Tc
        // cycled between steps of 6e-13 of its density for good). The trivial solution dl = dv
        // meets both conditions too: the phases must differ.
        const bool met = (std::fabs(F1) <= TOLERANCE * V.J + J_noise && std::fabs(F2) <= TOLERANCE) ||
                         (std::fabs(xl) <= 1.0e-12 * dl && std::fabs(xv) <= 1.0e-12 * dv &&
                          std::fabs(F2) <= 1.0e-9);
        if (L.J_d > 0.0 && V.J_d > 0.0 && met && dl > 1.01 * dv) {
            const double p = V.J * e.rho_reducing * e.gas_constant * T;
            // Some equations have stable pieces inside their two-phase loop, and a pair of states
            // there can meet both conditions: the vapour must be the one the vapour branch,
            // followed up from the ideal gas, reaches at this pressure.
            double rv = 0.0;
            if (!(p > 0.0 && std::isfinite(p)) ||
                !density_on(e, f, T, p, HelmholtzBranch::vapour, rv, 0.0) ||
                std::fabs(rv / (dv * e.rho_reducing) - 1.0) > 1.0e-6)
                return false;
            out = {T, p, dl * e.rho_reducing, dv * e.rho_reducing};
            return true;
        }
        bool taken = false;
        for (int64_t halving = 0; halving < 40 && !taken; ++halving) {
            const double nl = dl + xl, nv = dv + xv;
            // The file's critical density need not part the phases exactly near Tc: the test is
            // the order of the two densities and their stability.
            if (nl > nv && nv > 0.0) {
                const Pressure nL = pressure_terms(e, f, nl), nV = pressure_terms(e, f, nv);
                if (nL.J_d > 0.0 && nV.J_d > 0.0 && std::isfinite(nL.K) && std::isfinite(nV.K)) {
                    dl = nl, dv = nv, L = nL, V = nV;
                    taken = true;
                }
            }
            xl *= 0.5, xv *= 0.5;
        }
        if (!taken) return false;
    }
    return false;
}

// Within the band below Tc the two-density Newton loses its footing (both slopes vanish), and a
// file's critical point may differ a little from the equation's own (helium's density by 4 %,
// carbon monoxide's pressure by 0.1 %). There the state follows the equation's own curve as its
// band edge sets it: the solutions at x1 = band and x2 = 2 band, x = 1 - T/Tc, give the width
// rho_l - rho_v = W x^b with b fitted to the two (the equation's own exponent, 0.5 for a classical
// one), the diameter (rho_l + rho_v)/2 and the pressure each a straight line in x. The state meets
// the solved one at x1 and reaches its critical state, the line's values at x = 0, at Tc.
bool saturation_near_critical(const HelmholtzEquation& e, double T, HelmholtzSaturation& out,
                              HelmholtzBandEdges* held) {
    const double Tc = e.T_critical;
    const double x1 = HELMHOLTZ_CRITICAL_BAND, x2 = 2.0 * HELMHOLTZ_CRITICAL_BAND;
    HelmholtzBandEdges fresh;
    HelmholtzBandEdges& edges = held != nullptr ? *held : fresh;
    if (!edges.solved) {
        edges.solved = true;
        edges.found = saturation_newton(e, Tc * (1.0 - x1), edges.first) &&
                      saturation_newton(e, Tc * (1.0 - x2), edges.second);
    }
    if (!edges.found) return false;
    const HelmholtzSaturation& s1 = edges.first;
    const HelmholtzSaturation& s2 = edges.second;
    const double w1 = s1.rho_liquid - s1.rho_vapour, w2 = s2.rho_liquid - s2.rho_vapour;
    const double d1 = 0.5 * (s1.rho_liquid + s1.rho_vapour), d2 = 0.5 * (s2.rho_liquid + s2.rho_vapour);
    const double b = std::clamp(std::log(w2 / w1) / std::log(x2 / x1), 0.2, 0.6);
    const double x = std::max(0.0, 1.0 - T / Tc);
    const double w = w1 * std::pow(x / x1, b);
    const double d = d1 + (d2 - d1) / (x2 - x1) * (x - x1);
    out.T = T;
    out.p = s1.p + (s2.p - s1.p) / (x2 - x1) * (x - x1);
    out.rho_liquid = d + 0.5 * w;
    out.rho_vapour = d - 0.5 * w;
    return true;
}

}  // namespace

bool helmholtz_own_critical_point(const HelmholtzEquation& e, HelmholtzEquation& out) {
    if (e.pseudo_pure) return false;
    const auto slope = [&](double T, double rho) {
        HelmholtzPoint point{};
        helmholtz_point(e, T, rho, point);
        return point.dp_drho;
    };
    // The file's own test of a closed curve, as the liquid's band takes it.
    if (slope(e.T_critical * (1.0 + 0.1 * HELMHOLTZ_CRITICAL_BAND), e.rho_critical) > 0.0) {
        // Closed there, but some files state a critical pressure below the one their equation
        // gives at their critical temperature and density (benzene's 48.94 bar where its equation
        // gives 49.06): the curve runs on up to the equation's, and a line stopped at the file's
        // put a vapour 0.02 K above its dew point at 49.006 bar below it, rated 3.5-4.5 % high. A
        // gap of a part in 10^4 or less (round figures in a file) leaves the file's point: its
        // line then stops at most 8 mK short (toluene's, over 4 mbar), and moving it there read
        // the states next to saturation off the table's last segments, 0.64 % off the equation on
        // average against 0.43 % as they stand.
        constexpr double CLEARLY_ABOVE = 1.0e-4;  // relative
        HelmholtzPoint stated{};
        helmholtz_point(e, e.T_critical, e.rho_critical, stated);
        if (!(std::isfinite(stated.p) && stated.p > e.p_critical * (1.0 + CLEARLY_ABOVE))) return false;
        out = e;
        out.p_critical = stated.p;
        return true;
    }
    // At T, the density where the slope is least ((d2p/drho2)_T = 0), by secant steps on the
    // slope's central difference; the slope there is below 0 under the own Tc and above it over.
    constexpr double STEP = 1.0e-4;  // relative density step of the difference
    constexpr int64_t LIMIT = 60;
    const auto curvature = [&](double T, double rho) {
        return (slope(T, rho * (1.0 + STEP)) - slope(T, rho * (1.0 - STEP))) / (2.0 * STEP * rho);
    };
    const auto least = [&](double T, double& rho) {
        double a = rho, b = rho * 1.01, fa = curvature(T, a), fb = curvature(T, b);
        for (int64_t i = 0; i < LIMIT; ++i) {
            if (!(std::isfinite(fa) && std::isfinite(fb)) || fa == fb) return false;
            const double c = b - fb * (b - a) / (fb - fa);
            a = b;
            fa = fb;
            b = std::clamp(c, 0.8 * e.rho_critical, 1.25 * e.rho_critical);
            fb = curvature(T, b);
            if (std::fabs(b - a) <= 1.0e-10 * b) {
                rho = b;
                return true;
            }
        }
        return false;
    };
    double rho = e.rho_critical;
    double Ta = e.T_critical, Tb = e.T_critical * 1.002;
    double ra = rho, rb = rho;
    if (!least(Ta, ra) || !least(Tb, rb)) return false;
    double ga = slope(Ta, ra), gb = slope(Tb, rb);
    for (int64_t i = 0; i < LIMIT; ++i) {
        if (!(std::isfinite(ga) && std::isfinite(gb)) || ga == gb) return false;
        const double Tn = Tb - gb * (Tb - Ta) / (gb - ga);
        double rn = rb;
        if (!(Tn > e.T_critical) || Tn > 1.05 * e.T_critical || !least(Tn, rn)) return false;
        Ta = Tb;
        ga = gb;
        Tb = Tn;
        rb = rn;
        gb = slope(Tb, rb);
        if (std::fabs(Tb - Ta) <= 1.0e-10 * Tb) {
            HelmholtzPoint point{};
            helmholtz_point(e, Tb, rb, point);
            if (!(std::isfinite(point.p) && point.p > e.p_critical)) return false;
            out = e;
            out.T_critical = Tb;
            out.rho_critical = rb;
            out.p_critical = point.p;
            return true;
        }
    }
    return false;
}

double helmholtz_saturation_low_end(const HelmholtzEquation& e) {
    return e.T_triple > 0.0 ? std::min(e.T_triple, e.T_saturation_min) : e.T_saturation_min;
}

bool helmholtz_saturation_at_T(const HelmholtzEquation& e, double T, HelmholtzSaturation& out,
                               HelmholtzBandEdges* edges) {
    if (e.pseudo_pure || !std::isfinite(T) || T < helmholtz_saturation_low_end(e) || T > e.T_critical) return false;
    HelmholtzSaturation s{};
    const bool ok = (T > e.T_critical * (1.0 - HELMHOLTZ_CRITICAL_BAND)) ? saturation_near_critical(e, T, s, edges)
                                                                         : saturation_newton(e, T, s);
    if (!ok) return false;
    out = s;
    return true;
}

bool helmholtz_saturation_at_p(const HelmholtzEquation& e, double p, HelmholtzSaturation& out,
                               HelmholtzBandEdges* edges) {
    if (e.pseudo_pure || !usable(p) || p > 1.01 * e.p_critical) return false;
    // The ends of the curve, solved only where p comes near them (the ancillary pressure is
    // within a few per cent of the equation's).
    double T_lo = helmholtz_saturation_low_end(e), T_hi = e.T_critical;
    if (p < 1.1 * ancillary(e.p_saturation, T_lo)) {
        HelmholtzSaturation lo{};
        if (!helmholtz_saturation_at_T(e, T_lo, lo, edges) || p < lo.p) return false;
        if (p == lo.p) {
            out = lo;
            return true;
        }
    }
    if (p > 0.99 * e.p_critical) {
        HelmholtzSaturation top{};
        if (!helmholtz_saturation_at_T(e, e.T_critical, top, edges) || p > top.p) return false;
        if (p == top.p) {
            out = top;
            return true;
        }
    }
    // Start from the ancillary vapour pressure's inverse (a few secant steps in ln p against 1/T).
    double T = 0.0;
    {
        double a = helmholtz_saturation_low_end(e), b = e.T_critical;
        double fa = std::log(ancillary(e.p_saturation, a) / p), fb = std::log(ancillary(e.p_saturation, b) / p);
        if (fa > 0.0 || fb < 0.0) {
            T = 0.5 * (a + b);
        } else {
            for (int64_t i = 0; i < 60 && b - a > 1e-9 * b; ++i) {
                const double m = 0.5 * (a + b), fm = std::log(ancillary(e.p_saturation, m) / p);
                (fm < 0.0 ? a : b) = m;
            }
            T = 0.5 * (a + b);
        }
    }
    // Newton on ln p_sat(T) = ln p with the Clapeyron slope d ln p / dT = dh / (T dv p), kept in
    // the bracket [T_lo, T_hi] of the saturation states met.
    constexpr int64_t LIMIT = 60;
    for (int64_t iteration = 0; iteration < LIMIT; ++iteration) {
        HelmholtzSaturation s{};
        if (!helmholtz_saturation_at_T(e, T, s, edges)) return false;
        const double f = std::log(s.p / p);
        if (std::fabs(f) <= 1.0e-12) {
            out = s;
            return true;
        }
        (f < 0.0 ? T_lo : T_hi) = T;
        double slope = 0.0;
        {
            const double tau = e.T_reducing / T;
            const Residual L = residual<true>(e, s.rho_liquid / e.rho_reducing, tau);
            const Residual V = residual<true>(e, s.rho_vapour / e.rho_reducing, tau);
            const double dh = e.gas_constant * T * (V.t1 - L.t1 + V.d1 - L.d1);
            const double dv = 1.0 / s.rho_vapour - 1.0 / s.rho_liquid;
            slope = dh / (T * dv * s.p);
        }
        double next = (slope > 0.0 && std::isfinite(slope)) ? T - f / slope : NaN;
        if (!(next > T_lo && next < T_hi)) next = 0.5 * (T_lo + T_hi);
        if (T_hi - T_lo <= 1.0e-13 * T_hi) {
            out = s;
            return std::fabs(f) <= 1.0e-9;
        }
        T = next;
    }
    return false;
}

}  // namespace wymo
