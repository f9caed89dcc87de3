#include "core/properties/equilibrium/flash.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/kvalues.h"

namespace wymo {

namespace {

constexpr double P_LOWEST = 100.0;    // Pa
constexpr double P_HIGHEST = 1.0e8;   // Pa
constexpr double T_LOWEST = 5.0;      // K
constexpr double T_HIGHEST = 1000.0;  // K
constexpr double T_RESTART = 400.0;   // K: start of a search asked outside the range
constexpr int64_t ITERATIONS = 20;
constexpr double SUM_LOW = 0.99, SUM_HIGH = 1.01;  // accepted feed, liquid and vapour sums
// Methods below this keep the K-values of the first flash iteration (they do not depend on the
// compositions, or, for SRK, are not worth re-evaluating in the flash).
constexpr int64_t METHOD_REEVALUATED = 3;

// Bubble and dew searches.
constexpr double LN_TOLERANCE = 0.001;        // on ln of the sum
constexpr double T_TOLERANCE = 1.0;           // K between the last two estimates (bubble)
constexpr double INNER_CHANGE = 0.01;         // ln-sum change that repeats the vapour update
constexpr int64_t INNER_EVALUATIONS = 5;      // K-value evaluations at one temperature
constexpr int64_t ROOT_CHECK_ITERATIONS = 5;  // iterations that answer a root of the wrong kind
constexpr int64_t GUARDED_ITERATIONS = 5;     // iterations below this hold a step's direction
constexpr double STEP_LOWEST = 0.8, STEP_HIGHEST = 1.2;
constexpr double DEFAULT_STEP = 1.001;
constexpr double INCONDENSABLE_PRODUCT = 1.0e10;  // K x beyond it: a gas in the liquid
constexpr double NO_CONDENSABLE = 1.0e-9;         // sum y / K below it: nothing condenses
constexpr int64_t DEW_HITS = 2;

bool pressure_refused(double P) { return !(P >= P_LOWEST && P <= P_HIGHEST); }
bool temperature_refused(double T) { return !(T >= T_LOWEST && T <= T_HIGHEST); }
bool sum_refused(double s) { return !(s >= SUM_LOW && s <= SUM_HIGH); }

// The range lies within the component slots of the store and every vector holds it.
bool range_refused(int64_t first, int64_t last, std::initializer_list<ArrayRef<const double>> vectors) {
    if (first < 1 || last < first || last > PACKAGE_RECORD_COMPONENTS) return true;
    for (const ArrayRef<const double>& v : vectors)
        if (v.lo() > first || v.hi() < last) return true;
    return false;
}

// Newton factor on ln S against 1/T from the sums at T and T + h: T_new = T / F.
double newton_factor(double L, double L1, double T, double h) {
    return std::abs(L1 - L) > 1.0e-20 ? 1.0 + L * h / ((L1 - L) * (T + h)) : DEFAULT_STEP;
}

// The slope of a search is taken 1 K up; a near-pure stream close to its critical point has both
// roots over a band narrower than that, and 1 K up its phases fall on one root (the trivial
// solution, every K 1), so the step would carry the search out of its own two-phase state. The
// step is then shortened until both phases keep roots of their own.
constexpr double SLOPE_STEP = 1.0;            // K
constexpr double SHORTEST_SLOPE_STEP = 1.0e-3;  // K

// ln of the search's sum at T + h, h shortened while the phases there fall on the trivial
// solution and they do not at T. sum(i) gives a component's term from its K-value. Returns false
// with the status for a failed evaluation.
template <typename Term>
bool sum_above(Core& c, int64_t first, int64_t last, int64_t method, double T, double P, ArrayRef<const double> x,
               ArrayRef<const double> y, ArrayRef<double> K, int64_t status_at_T, Term term, double& L1, double& h,
               int64_t& status) {
    PhaseRootPair roots{};
    for (h = SLOPE_STEP;; h *= 0.1) {
        K_VALUES(c, first, last, method, T + h, P, x, y, K, roots, status);
        if (status > 0) return false;
        if (status != KVALUE_TRIVIAL || status_at_T == KVALUE_TRIVIAL || h * 0.1 < SHORTEST_SLOPE_STEP) break;
    }
    double S1 = 0.0;
    for (int64_t i = first; i <= last; ++i) S1 += term(i);
    L1 = std::log(S1);
    return true;
}

// Start of a bubble- or dew-point search: false with status 3 for a refused pressure or range;
// a temperature outside the accepted range restarts from 400 K.
bool search_starts(int64_t first, int64_t last, double& T, double P, ArrayRef<const double> x,
                   ArrayRef<const double> y, ArrayRef<const double> K, int64_t& status) {
    status = 0;
    if (pressure_refused(P) || range_refused(first, last, {x, y, K})) {
        status = VLE_REFUSED;
        return false;
    }
    if (temperature_refused(T)) T = T_RESTART;
    return true;
}

// The K-values of a flash's phases; false, the status raised by 3, where the evaluation failed.
bool flash_k_values(Core& c, int64_t first, int64_t last, int64_t method, double T, double P, ArrayRef<const double> x,
                    ArrayRef<const double> y, ArrayRef<double> K, int64_t& status) {
    PhaseRootPair roots{};
    K_VALUES(c, first, last, method, T, P, x, y, K, roots, status);
    if (status <= 0) return true;
    status += VLE_REFUSED;
    return false;
}

// One substitution step of a value to `next`: its change kept beside the one before, and the
// sums the acceleration of a creeping substitution reads (the squared change, the product of the
// two changes and the squared change before).
struct SubstitutionSums {
    double squared = 0.0, product = 0.0, before = 0.0;
};
double substituted(double next, int64_t pass, double& value, double& change, double& change_before,
                   SubstitutionSums& sums) {
    change_before = change;
    change = pass > 1 ? next - value : 0.0;
    value = next;
    sums.squared += change * change;
    sums.product += change * change_before;
    sums.before += change_before * change_before;
    return next;
}

}  // namespace

void ISOTHERMAL_FLASH(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                      ArrayRef<const double> z, ArrayRef<double> x, ArrayRef<double> y, double& V, ArrayRef<double> K,
                      int64_t& status) {
    // A refused input is a failure whatever the caller's word held: added to a stale -3 it would
    // read as success.
    if (pressure_refused(P) || temperature_refused(T) || range_refused(first, last, {z, x, y, K})) {
        status = VLE_REFUSED;
        return;
    }
    if (!(V >= 0.0 && V <= 1.0)) V = 0.5;
    status = 0;
    for (int64_t it = 1; it <= ITERATIONS + 1; ++it) {
        if (it > ITERATIONS) {
            status += FLASH_NOT_CONVERGED;
            return;
        }
        if ((it == 1 || method >= METHOD_REEVALUATED) && !flash_k_values(c, first, last, method, T, P, x, y, K, status))
            return;
        double Sx = 0.0, Sy = 0.0, D = 0.0, Sz = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            x(i) = z(i) / ((K(i) - 1.0) * V + 1.0);
            y(i) = K(i) * x(i);
            Sx += x(i);
            Sy += y(i);
            if (z(i) > 0.0) D += (x(i) - y(i)) * (x(i) - y(i)) / z(i);
            Sz += z(i);
        }
        if (it == 1 && sum_refused(Sz)) {
            status += VLE_REFUSED;
            return;
        }
        // Rachford-Rice function sum(x) - sum(y) of V; D is its derivative.
        const double S = Sx - Sy;
        for (int64_t i = first; i <= last; ++i) {
            if (Sx > 0.0) x(i) /= Sx;
            if (Sy > 0.0) y(i) /= Sy;
        }
        const double t = V < 0.01 ? 0.1 * V : 0.001;
        if (std::abs(S) <= t * std::abs(D) || std::abs(S) < 0.001) return;
        double V_new = V - S / D;
        if (V_new < 0.0) V_new = V / 2.0;
        if (V_new > 1.0) V_new = (V + 1.0) / 2.0;
        V = V_new;
    }
}

bool FEED_VAPOUR_QUALITY(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                         ArrayRef<const double> z, ArrayRef<const double> M, double& quality) {
    if (range_refused(first, last, {z, M}) || last > PACKAGE_COMPONENTS) return false;
    using Vector = FArray<double, PACKAGE_COMPONENTS>;
    Vector feed{}, incipient{};
    for (int64_t i = first; i <= last; ++i) feed(i) = z(i);
    if (K_MODEL_PHASE_STABILITY(c, first, last, method, T, P, feed.flat(), true, incipient.flat()) != PHASE_SPLITS)
        return false;
    for (const bool incipient_vapour : {true, false}) {
        Vector x = incipient_vapour ? feed : incipient, y = incipient_vapour ? incipient : feed, K{};
        double V = 0.5;
        int64_t status = 0;
        ITERATED_ISOTHERMAL_FLASH(c, first, last, method, T, P, feed.flat(), x.flat(), y.flat(), V, K.flat(), status);
        if (status > 0 || !(V > 0.0 && V < 1.0)) continue;
        double Mx = 0.0, My = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            Mx += x(i) * M(i);
            My += y(i) * M(i);
        }
        const double vapour = V * My, liquid = (1.0 - V) * Mx;
        if (!(vapour > 0.0 && liquid > 0.0)) continue;
        quality = vapour / (vapour + liquid);
        return true;
    }
    return false;
}

void ITERATED_ISOTHERMAL_FLASH(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                               ArrayRef<const double> z, ArrayRef<double> x, ArrayRef<double> y, double& V,
                               ArrayRef<double> K, int64_t& status) {
    // Successive substitution creeps next to a critical point (the dominant eigenvalue of the
    // iteration nears 1): every few passes the change of ln K is carried on by the ratio of the
    // last two changes to where the creep would end.
    constexpr int64_t PASSES = 400;
    constexpr int64_t ACCELERATE_EVERY = 5;
    constexpr double LAMBDA_HIGHEST = 0.99;
    constexpr double SETTLED = 1.0e-16;        // sum of squared changes of ln K
    constexpr double TRIVIAL_LN_K = 1.0e-6;    // every |ln K| below it: one phase
    constexpr double RR_TOLERANCE = 1.0e-13;   // on the vapour fraction
    if (pressure_refused(P) || temperature_refused(T) || range_refused(first, last, {z, x, y, K})) {
        status = VLE_REFUSED;
        return;
    }
    using Vector = FArray<double, PACKAGE_RECORD_COMPONENTS>;
    Vector ln_K{}, change{}, change_before{};
    double Sz = 0.0;
    for (int64_t i = first; i <= last; ++i) Sz += z(i);
    if (sum_refused(Sz)) {
        status = VLE_REFUSED;
        return;
    }
    if (!(V >= 0.0 && V <= 1.0)) V = 0.5;
    for (int64_t pass = 1; pass <= PASSES; ++pass) {
        status = 0;
        if (!flash_k_values(c, first, last, method, T, P, x, y, K, status)) return;
        SubstitutionSums sums;
        double largest = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            const double next = substituted(K(i) > 0.0 ? std::log(K(i)) : 0.0, pass, ln_K(i), change(i),
                                            change_before(i), sums);
            if (z(i) > 0.0) largest = std::max(largest, std::abs(next));
        }
        const double settled = sums.squared, num = sums.product, den = sums.before;
        if (!(largest > TRIVIAL_LN_K)) break;
        if (pass > 2 && pass % ACCELERATE_EVERY == 0 && den > 0.0) {
            const double lambda = num / den;
            if (lambda > 0.0 && lambda < LAMBDA_HIGHEST)
                for (int64_t i = first; i <= last; ++i) {
                    ln_K(i) += change(i) * lambda / (1.0 - lambda);
                    K(i) = std::exp(ln_K(i));
                }
        }
        // Rachford-Rice in V on [0, 1], bracketed: f falls with V. A feed whose f keeps its sign
        // over the whole range lies at that end (one phase on these K-values).
        const auto f = [&](double v) {
            double s = 0.0;
            for (int64_t i = first; i <= last; ++i) s += z(i) * (K(i) - 1.0) / (1.0 + v * (K(i) - 1.0));
            return s;
        };
        double lo = 0.0, hi = 1.0;
        if (f(lo) <= 0.0) {
            V = 0.0;
        } else if (f(hi) >= 0.0) {
            V = 1.0;
        } else {
            double v = std::clamp(V, lo, hi);
            for (int64_t k = 0; k < 100 && hi - lo > RR_TOLERANCE; ++k) {
                const double fv = f(v);
                (fv > 0.0 ? lo : hi) = v;
                double d = 0.0;
                for (int64_t i = first; i <= last; ++i) {
                    const double e = 1.0 + v * (K(i) - 1.0);
                    d -= z(i) * (K(i) - 1.0) * (K(i) - 1.0) / (e * e);
                }
                double next = d < 0.0 ? v - fv / d : 0.5 * (lo + hi);
                if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
                if (std::abs(next - v) < RR_TOLERANCE) {
                    v = next;
                    break;
                }
                v = next;
            }
            V = v;
        }
        double Sx = 0.0, Sy = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            x(i) = z(i) / (1.0 + V * (K(i) - 1.0));
            y(i) = K(i) * x(i);
            Sx += x(i);
            Sy += y(i);
        }
        for (int64_t i = first; i <= last; ++i) {
            if (Sx > 0.0) x(i) /= Sx;
            if (Sy > 0.0) y(i) /= Sy;
        }
        if (pass > 1 && settled < SETTLED) {
            status = 0;
            return;
        }
    }
    status = FLASH_NOT_CONVERGED;
}

void SETTLED_BOUNDARY(Core& c, int64_t first, int64_t last, int64_t method, bool bubble, double& T, double P,
                      ArrayRef<const double> z, ArrayRef<double> incipient, ArrayRef<double> K, int64_t& status) {
    // The incipient phase at one temperature settles by successive substitution, carried on every
    // few passes by the ratio of its last two changes as the iterated flash's is; the temperature
    // by secant steps on ln of the phase's sum, held to a kelvin a step.
    constexpr int64_t OUTER = 40;
    constexpr int64_t INNER = 400;
    constexpr int64_t ACCELERATE_EVERY = 5;
    constexpr double LAMBDA_HIGHEST = 0.99;
    constexpr double INNER_SETTLED = 1.0e-24;   // sum of squared changes of ln W
    constexpr double SUM_SETTLED = 1.0e-11;     // |ln sum W|
    constexpr double T_SETTLED = 1.0e-7;        // K between two estimates
    constexpr double FIRST_STEP = 0.01;         // K
    constexpr double LARGEST_STEP = 1.0;        // K
    constexpr double TRIVIAL_LN = 1.0e-7;       // every |ln W / z| below it: the feed itself
    status = 0;
    if (pressure_refused(P) || temperature_refused(T) || range_refused(first, last, {z, incipient, K})) {
        status = VLE_REFUSED;
        return;
    }
    using Vector = FArray<double, PACKAGE_RECORD_COMPONENTS>;
    Vector W{}, ln_W{}, change{}, change_before{};
    for (int64_t i = first; i <= last; ++i) W(i) = incipient(i);
    // ln of the settled phase's sum at t, the phase left normalised in W; false where the phase
    // does not settle, falls onto the feed, or its K-values fail.
    const auto settled_sum = [&](double t, double& L) {
        PhaseRootPair roots{};
        for (int64_t pass = 1; pass <= INNER; ++pass) {
            int64_t k_status = 0;
            if (bubble) K_VALUES(c, first, last, method, t, P, z, W.flat(), K, roots, k_status);
            else K_VALUES(c, first, last, method, t, P, W.flat(), z, K, roots, k_status);
            if (k_status > 0) return false;
            SubstitutionSums sums;
            double S = 0.0, apart = 0.0;
            for (int64_t i = first; i <= last; ++i) {
                const double next =
                    substituted(z(i) > 0.0 && K(i) > 0.0 ? std::log(z(i)) + (bubble ? 1.0 : -1.0) * std::log(K(i)) : 0.0,
                                pass, ln_W(i), change(i), change_before(i), sums);
                if (z(i) > 0.0) {
                    S += std::exp(next);
                    apart = std::max(apart, std::abs(next - std::log(z(i))));
                }
            }
            if (!(S > 0.0) || !std::isfinite(S) || !(apart > TRIVIAL_LN)) return false;
            const double moved = sums.squared, num = sums.product, den = sums.before;
            if (pass > 2 && pass % ACCELERATE_EVERY == 0 && den > 0.0) {
                const double lambda = num / den;
                if (lambda > 0.0 && lambda < LAMBDA_HIGHEST)
                    for (int64_t i = first; i <= last; ++i) ln_W(i) += change(i) * lambda / (1.0 - lambda);
            }
            double S_now = 0.0;
            for (int64_t i = first; i <= last; ++i) S_now += z(i) > 0.0 ? std::exp(ln_W(i)) : 0.0;
            for (int64_t i = first; i <= last; ++i) W(i) = z(i) > 0.0 ? std::exp(ln_W(i)) / S_now : 0.0;
            if (pass > 1 && moved < INNER_SETTLED) {
                L = std::log(S);
                return true;
            }
        }
        return false;
    };
    double T0 = T, L0 = 0.0;
    if (!settled_sum(T0, L0)) {
        status = FLASH_NOT_CONVERGED;
        return;
    }
    double T1 = T0 + FIRST_STEP, L1 = 0.0;
    for (int64_t it = 1; it <= OUTER; ++it) {
        if (std::abs(L0) < SUM_SETTLED) {
            T = T0;
            for (int64_t i = first; i <= last; ++i) incipient(i) = W(i);
            return;
        }
        if (temperature_refused(T1) || !settled_sum(T1, L1)) break;
        if (std::abs(L1) < SUM_SETTLED || std::abs(T1 - T0) < T_SETTLED) {
            T = T1;
            for (int64_t i = first; i <= last; ++i) incipient(i) = W(i);
            return;
        }
        const double slope = (L1 - L0) / (T1 - T0);
        if (!(std::abs(slope) > 0.0) || !std::isfinite(slope)) break;
        const double next = T1 - std::clamp(L1 / slope, -LARGEST_STEP, LARGEST_STEP);
        T0 = T1;
        L0 = L1;
        T1 = next;
    }
    status = FLASH_NOT_CONVERGED;
}

void BUBBLE_POINT(Core& c, int64_t first, int64_t last, int64_t method, double& T, double P,
                  ArrayRef<const double> x, ArrayRef<double> y, ArrayRef<double> K, int64_t& status) {
    if (!search_starts(first, last, T, P, x, y, K, status)) return;
    FArray<double, PACKAGE_RECORD_COMPONENTS> w{};
    PhaseRootPair roots{};
    double L = 0.0, T_prev = T;
    bool sum_checked = false;
    for (int64_t it = 1; it <= ITERATIONS + 1; ++it) {
        if (it > ITERATIONS) {
            status += SEARCH_NOT_CONVERGED;
            T = T_prev;
            return;
        }
        bool wrong_root = false;
        double S = 0.0;
        for (int64_t k = 1; k <= INNER_EVALUATIONS; ++k) {
            K_VALUES(c, first, last, method, T, P, x, y, K, roots, status);
            if (status > 0) {
                status += VLE_REFUSED;
                return;
            }
            if ((roots(1) != 1 || roots(2) != 2) && it <= ROOT_CHECK_ITERATIONS) {
                T_prev = T;
                if (roots(1) == 2) T *= 0.9;
                if (roots(2) == 1) T *= 1.1;
                wrong_root = true;
                break;
            }
            S = 0.0;
            double Sx = 0.0;
            bool gas_in_liquid = false;
            for (int64_t i = first; i <= last; ++i) {
                w(i) = K(i) * x(i);
                if (w(i) > INCONDENSABLE_PRODUCT) gas_in_liquid = true;
                S += w(i);
                Sx += x(i);
            }
            if (gas_in_liquid) {
                status = SEARCH_INCONDENSABLE;
                return;
            }
            // The liquid is checked at its first evaluation, also when a root check came first.
            if (!sum_checked) {
                sum_checked = true;
                if (sum_refused(Sx)) {
                    status += VLE_REFUSED;
                    return;
                }
            }
            const double L_old = L;
            L = std::log(S);
            if (it > 1 && std::abs(L) <= LN_TOLERANCE && std::abs(T - T_prev) < T_TOLERANCE) return;
            if (!(std::abs(L - L_old) >= INNER_CHANGE && k < INNER_EVALUATIONS)) break;
            for (int64_t i = first; i <= last; ++i) y(i) = w(i) / S;
        }
        if (wrong_root) continue;

        for (int64_t i = first; i <= last; ++i) y(i) = w(i) / S;
        const int64_t status_at_T = status;
        double L1 = 0.0, h = SLOPE_STEP;
        if (!sum_above(c, first, last, method, T, P, x, y, K, status_at_T, [&](int64_t i) { return K(i) * x(i); }, L1,
                       h, status)) {
            status += VLE_REFUSED;
            return;
        }
        double F = std::clamp(newton_factor(L, L1, T, h), STEP_LOWEST, STEP_HIGHEST);
        // Early on a step that would cool a liquid whose sum is below 1 is taken the other way.
        if (it < GUARDED_ITERATIONS && F > 1.0 && L < 0.0) F = 0.9;
        T_prev = T;
        T /= F;
    }
}

void DEW_POINT(Core& c, int64_t first, int64_t last, int64_t method, double& T, double P, ArrayRef<double> x,
               ArrayRef<const double> y, ArrayRef<double> K, int64_t& status) {
    if (!search_starts(first, last, T, P, x, y, K, status)) return;
    FArray<double, PACKAGE_RECORD_COMPONENTS> w{};
    PhaseRootPair roots{};
    double T_prev = T;
    int64_t hits = 0;
    for (int64_t it = 1; it <= ITERATIONS + 1; ++it) {
        if (it > ITERATIONS) {
            status += SEARCH_NOT_CONVERGED;
            T = T_prev;
            return;
        }
        K_VALUES(c, first, last, method, T, P, x, y, K, roots, status);
        if (status > 0) {
            status += VLE_REFUSED;
            return;
        }
        double S = 0.0, Sy = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            w(i) = y(i) / K(i);
            S += w(i);
            Sy += y(i);
        }
        if (S < NO_CONDENSABLE) {
            status = SEARCH_INCONDENSABLE;
            return;
        }
        const double L = std::log(S);
        if (it == 1 && sum_refused(Sy)) {
            status += VLE_REFUSED;
            return;
        }
        if (std::abs(L) <= LN_TOLERANCE) ++hits;
        if (hits >= DEW_HITS) {
            for (int64_t i = first; i <= last; ++i) x(i) = w(i) / S;
            return;
        }
        const int64_t status_at_T = status;
        double L1 = 0.0, h = SLOPE_STEP;
        if (!sum_above(c, first, last, method, T, P, x, y, K, status_at_T, [&](int64_t i) { return y(i) / K(i); }, L1,
                       h, status)) {
            status += VLE_REFUSED;
            return;
        }
        for (int64_t i = first; i <= last; ++i) x(i) = w(i) / S;
        double F = std::clamp(newton_factor(L, L1, T, h), STEP_LOWEST, STEP_HIGHEST);
        // Early on a step against the sign of ln S is taken the other way.
        if (it < GUARDED_ITERATIONS) {
            if (F < 1.0 && L < 0.0) F = 1.1;
            if (F > 1.0 && L > 0.0) F = 0.9;
        }
        T_prev = T;
        T /= F;
    }
}

}  // namespace wymo
