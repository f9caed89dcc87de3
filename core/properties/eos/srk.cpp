/*
 * Evaluates a cubic equation of state for a mixture. SRK_MIXTURE_PARAMETERS fills the pair
 * matrices from the component constants, and srk_mixture_on_pair_matrices sums them into a and b
 * and solves for the molar volumes. The caller picks one volume and passes it with a, b and the
 * same matrices to SRK_FUGACITY_COEFFICIENTS; SRK_COMPONENT_TERMS takes a volume too but rebuilds
 * its own parameters from the constants. The matrices belong to the caller and are the link
 * between the calls, so they must match the temperature in use.
 */
#include "core/properties/eos/srk.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/eos/cubic.h"

namespace wymo {

namespace {

constexpr double R = SRK_GAS_CONSTANT;
constexpr double OMEGA_A = 0.42748;
constexpr double OMEGA_B = 0.08664;
// The residual enthalpy keeps the co-volume constant to more digits than the mixture routine;
// the two b differ by 5e-6 relative, far below the accuracy of the equation.
constexpr double OMEGA_B_ENTHALPY = 0.0866404;
// Fractions below this take no part in the mixture parameters.
constexpr double TRACE_FRACTION = 1.0e-10;
// c = 2^(1/3) - 1 locates the critical point of the equation: Tc = 3 c^2 a / (R b), vc = b / c.
constexpr double CRITICAL_ROOT = 0.2599210498948732;
// Practically equal to OMEGA_B / OMEGA_A, so a pure component at its own critical temperature gets
// T_pc = Tc.
constexpr double THREE_C_SQUARED = 0.20267685653535947;

// Must pass before any array is indexed by component number.
bool range_ok(int64_t first, int64_t last) {
    return first >= 1 && first <= last && last <= PACKAGE_COMPONENTS;
}

// NaN fails the comparison and infinity the second test.
bool positive(double v) { return v > 0.0 && std::isfinite(v); }

// Slope factor of the temperature function: sqrt(alpha) = 1 + m (1 - sqrt(T / Tc)).
double soave_m(double w) { return 0.48 + 1.574 * w - 0.176 * w * w; }

// One interaction coefficient per pair: the entry below the diagonal, none on it.
double pair_k(const SrkConstants& k, int64_t i, int64_t j) {
    if (i == j) return 0.0;
    // Either order of the pair reads the same entry: (2, 5) and (5, 2) both give k(5, 2).
    return k.pair_coefficients(std::max(i, j), std::min(i, j));
}

bool critical_constants_ok(const SrkConstants& k, int64_t first, int64_t last) {
    for (int64_t i = first; i <= last; ++i) {
        // The acentric factor need only be finite, since zero and negative values are legitimate.
        if (!positive(k.critical_T(i)) || !positive(k.critical_P(i)) || !std::isfinite(k.acentric_factor(i)))
            return false;
    }
    return true;
}

// The package's constants, as the forms taking Core read them.
SrkConstants srk_package_constants(const Core& c) {
    const auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    // The members of SrkConstants are references, so the result is usable only while the Core it
    // was made from exists.
    return {d.COMPONENT_CRITICAL_T, d.COMPONENT_CRITICAL_P, d.COMPONENT_ACENTRIC_FACTOR,
            c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS};
}

}  // namespace

int64_t SRK_MIXTURE_PARAMETERS(Core& c, int64_t first, int64_t last, double T, double P,
                               ArrayRef<const double> x, double& v_liquid, double& v_vapour,
                               double& a, double& b, SrkPairMatrix& a_matrix,
                               SrkPairMatrix& b_matrix, int64_t& flag) {
    return SRK_MIXTURE_PARAMETERS(srk_package_constants(c), first, last, T, P, x, v_liquid, v_vapour, a, b, a_matrix,
                                  b_matrix, flag);
}

int64_t SRK_MIXTURE_PARAMETERS(const SrkConstants& k, int64_t first, int64_t last, double T, double P,
                               ArrayRef<const double> x, double& v_liquid, double& v_vapour, double& a, double& b,
                               SrkPairMatrix& a_matrix, SrkPairMatrix& b_matrix, int64_t& flag) {
    // Cleared before the checks, so each refusal below leaves these outputs at 0.
    v_liquid = v_vapour = a = b = 0.0;
    flag = 0;
    if (!range_ok(first, last) || !positive(T) || !positive(P) || !critical_constants_ok(k, first, last))
        return PROPERTY_REFUSED;

    for (int64_t i = first; i <= last; ++i) {
        const double Tc = k.critical_T(i);
        const double Pc = k.critical_P(i);
        // Equals 1 at T = Tc. With an acentric factor of 0 and T / Tc = 0.25 it is 1 + 0.48 * 0.5
        // = 1.24, which raises a by 1.24 squared, 1.54.
        const double s = 1.0 + soave_m(k.acentric_factor(i)) * (1.0 - std::sqrt(T / Tc));
        a_matrix(i, i) = OMEGA_A * R * R * Tc * Tc / Pc * s * s;
        b_matrix(i, i) = OMEGA_B * R * Tc / Pc;
        // Only j below i is visited, so both diagonal entries are already set when the pair is
        // formed. Both triangles are written because later sums index the matrices in either
        // order.
        for (int64_t j = first; j < i; ++j) {
            a_matrix(i, j) = a_matrix(j, i) = (1.0 - pair_k(k, i, j)) * std::sqrt(a_matrix(i, i) * a_matrix(j, j));
            b_matrix(i, j) = b_matrix(j, i) = (b_matrix(i, i) + b_matrix(j, j)) / 2.0;
        }
    }
    return srk_mixture_on_pair_matrices(first, last, T, P, x, a_matrix, b_matrix, v_liquid, v_vapour, a, b, flag);
}

int64_t srk_mixture_on_pair_matrices(int64_t first, int64_t last, double T, double P, ArrayRef<const double> x,
                                     const SrkPairMatrix& a_matrix, const SrkPairMatrix& b_matrix, double& v_liquid,
                                     double& v_vapour, double& a, double& b, int64_t& flag) {
    v_liquid = v_vapour = a = b = 0.0;
    flag = 0;
    // Checked again because this routine can be called directly; the critical constants are not
    // needed, being already worked into the matrices.
    if (!range_ok(first, last) || !positive(T) || !positive(P)) return PROPERTY_REFUSED;

    double am = 0.0, bm = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        if (x(i) < TRACE_FRACTION) continue;
        for (int64_t j = first; j <= last; ++j) {
            if (x(j) < TRACE_FRACTION) continue;
            am += x(i) * x(j) * a_matrix(i, j);
            bm += x(i) * x(j) * b_matrix(i, j);
        }
    }
    if (!positive(am) || !positive(bm)) return PROPERTY_REFUSED;

    const double RT = R * T;
    // The pressure equation multiplied by v (v - b) (v + b) / P, as coefficients in ascending
    // powers of v: v^3 - (RT / P) v^2 + ((a - RT b) / P - b^2) v - a b / P = 0.
    FArray<double, 4> coefficients{-am * bm / P, (am - RT * bm) / P - bm * bm, -RT / P, 1.0};
    FArray<double, 3> roots{};
    int64_t n = 0;
    SOLVE_CUBIC(coefficients, roots, n);
    if (roots(1) == CUBIC_PLACEHOLDER_ROOT) return PROPERTY_REFUSED;  // nothing could be solved

    // Assigned only once the cubic is solved, so a refusal above still leaves a and b at 0.
    a = am;
    b = bm;
    if (n == 3) {
        // Relies on the solver returning three roots in ascending order; the middle one is not a
        // stable phase and is dropped.
        v_liquid = roots(1);
        v_vapour = roots(3);
        flag = SRK_THREE_ROOTS;
    } else {
        v_liquid = v_vapour = roots(1);
        // Uses a at the present T. Liquid needs both a temperature below T_pc and a volume below
        // v_c, about 3.85 b; everything else, including a dense state above T_pc, is flagged
        // vapour.
        const double T_pc = THREE_C_SQUARED * am / (R * bm);
        const double v_c = bm / CRITICAL_ROOT;
        flag = T < T_pc && roots(1) < v_c ? SRK_ONE_ROOT_LIQUID : SRK_ONE_ROOT_VAPOUR;
    }
    return PROPERTY_DONE;
}

int64_t SRK_FUGACITY_COEFFICIENTS(int64_t first, int64_t last, double T, double P, double v,
                                  ArrayRef<const double> x, double a, double b,
                                  const SrkPairMatrix& a_matrix, const SrkPairMatrix& b_matrix,
                                  ArrayRef<double> ln_phi) {
    if (!range_ok(first, last)) return PROPERTY_REFUSED;
    // Clears the whole range, so values already stored for earlier components do not survive when
    // a later one fails. The range itself is checked first because this loop depends on it.
    auto refuse = [&] {
        for (int64_t i = first; i <= last; ++i) ln_phi(i) = 0.0;
        return PROPERTY_REFUSED;
    };
    // ln((v - b) P / RT), ln(1 + b/v) and a / (R T b) need v > b > 0 and a > 0.
    if (!positive(T) || !positive(P) || !positive(a) || !positive(b) || !std::isfinite(v) || !(v > b))
        return refuse();

    const double RT = R * T;
    const double Z = P * v / RT;
    const double log_free_volume = std::log((v - b) * P / RT);
    const double attraction = a / (RT * b) * std::log(1.0 + b / v);
    for (int64_t i = first; i <= last; ++i) {
        // No trace cut-off here: a component with zero fraction still interacts with the others
        // and gets its own coefficient.
        double S_a = 0.0, S_b = 0.0;
        for (int64_t j = first; j <= last; ++j) {
            S_a += x(j) * a_matrix(i, j);
            S_b += x(j) * b_matrix(i, j);
        }
        // With arithmetic-mean pairs and fractions summing to 1 this reduces to b_i / b. For b_i =
        // 0.06 and b = 0.04, S_b is 0.05 and B_i is 2.5 - 1 = 1.5.
        const double B_i = 2.0 * S_b / b - 1.0;  // partial co-volume ratio of the quadratic b rule
        ln_phi(i) = (Z - 1.0) * B_i - log_free_volume - attraction * (2.0 * S_a / a - B_i);
        if (!std::isfinite(ln_phi(i))) return refuse();
    }
    return PROPERTY_DONE;
}

int64_t SRK_COMPONENT_TERMS(Core& c, int64_t first, int64_t last, double T, double P, double v,
                            ArrayRef<const double> x, double& h_res) {
    return SRK_COMPONENT_TERMS(srk_package_constants(c), first, last, T, P, v, x, h_res);
}

int64_t SRK_COMPONENT_TERMS(const SrkConstants& k, int64_t first, int64_t last, double T, double P, double v,
                            ArrayRef<const double> x, double& h_res) {
    h_res = 0.0;
    if (!range_ok(first, last) || !positive(T) || !positive(P) || !critical_constants_ok(k, first, last))
        return PROPERTY_REFUSED;

    FArray<double, PACKAGE_COMPONENTS> root_b{}, m{}, g{};
    double bm = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        const double Tc = k.critical_T(i);
        const double b_i = OMEGA_B_ENTHALPY * R * Tc / k.critical_P(i);
        // The co-volume sums every component, while the trace cut-off below applies only to the
        // attraction terms.
        bm += x(i) * b_i;
        root_b(i) = std::sqrt(b_i);
        m(i) = soave_m(k.acentric_factor(i));
        const double sr = std::sqrt(T / Tc);
        g(i) = (m(i) * (1.0 - sr) + 1.0) / sr;  // sqrt(a_i / (R T)) / sqrt(b_i Omega_a / Omega_b)
    }
    // Ensures a positive argument for the logarithm and a non-zero divisor bm further down.
    if (!positive(bm) || !std::isfinite(v) || !(v > bm)) return PROPERTY_REFUSED;

    // A1 = a / (R T); A2 = T (da/dT) / (R T).
    double A1 = 0.0, A2 = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        if (!(x(i) > TRACE_FRACTION)) continue;
        for (int64_t j = first; j <= last; ++j) {
            if (!(x(j) > TRACE_FRACTION)) continue;
            // The part of a pair's term that A1 and A2 share. Multiplied by g(i) g(j) it becomes
            // x_i x_j a_ij / (R T), because g carries the whole temperature dependence.
            const double common = x(i) * x(j) * (1.0 - pair_k(k, i, j)) * root_b(i) * root_b(j) * OMEGA_A /
                                  OMEGA_B_ENTHALPY;
            A1 += common * g(i) * g(j);
            // term (m_i / g_i + m_j / g_j) / 2 with g cancelled, so a(T) = 0 needs no division by 0
            A2 -= common * (m(i) * g(j) + m(j) * g(i)) / 2.0;
        }
    }
    if (!(A1 > 0.0)) return PROPERTY_REFUSED;  // the same domain as the fugacity: a > 0
    const double RT = R * T;
    // Z is formed from the given P and v, so v has to be a volume root at this same T and P for
    // the enthalpy to be consistent.
    const double Z = P * v / RT;
    // A2 is negative when the m values and g values are positive, so subtracting it adds to the
    // attraction. At large v, Z tends to 1 and the logarithm to 0, and the residual vanishes as
    // for an ideal gas.
    const double h = RT * ((Z - 1.0) - ((A1 - A2) / bm) * std::log((v + bm) / v));
    if (!std::isfinite(h)) return PROPERTY_REFUSED;
    h_res = h;
    return PROPERTY_DONE;
}

}  // namespace wymo
