/*
 * Finds the condensing heat flux by balancing two estimates of it: the heat that film, wall and
 * coolant can take, and the heat the vapour delivers as sensible and latent heat. Component
 * constants give pair diffusivities, which reduce to one diffusivity per component and then to
 * molar transfer coefficients. An outer loop bisects the total molar flux while an inner loop
 * settles the interface temperature through dew points. A mixture with a single condensing
 * component skips both loops and is solved directly.
 */
#include "core/heat_transfer/noncondensable_condensation.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/component_service_blocks.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/stream_vle.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/set_interpolation.h"

namespace wymo {

namespace {
constexpr double PA_TO_ATM = 9.869232667160129e-6;
constexpr int64_t OUTER_LIMIT = 20;
constexpr int64_t INNER_LIMIT = 20;
// Convergence is accepted after four outer passes at the earliest, since the counter is raised
// before the test.
constexpr int64_t OUTER_MINIMUM = 4;
constexpr double FLUX_TOLERANCE = 0.005;
constexpr double ANALOGY_EXPONENT = 0.33;
constexpr int64_t TABLE_MODE = 1;  // the shape-keeping interpolation of the level tables

int64_t component_count(const Core& c, int64_t stream) {
    return std::clamp<int64_t>(c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_COUNT(stream), 0, PACKAGE_RECORD_COMPONENTS);
}

// The correction phi / (e^phi - 1) of sensible heat carried across a film with mass transfer.
double film_correction(double phi) { return phi > 0.001 && phi < 85.0 ? phi / std::expm1(phi) : 1.0; }

// Equilibrium of stream 1 at (P, T): the liquid and vapour compositions and the phase molecular
// weights.
void equilibrium_at(Core& c, double P, double T, SlotVector& x, SlotVector& y, PhaseTriple& mw, int64_t& status) {
    LevelState state{};
    state(1) = P;
    state(2) = T;
    SlotVector z{}, x2{};
    PhaseTriple fractions{};
    double second_liquid = 0.0;
    STREAM_VLE_AT_POINT(c, STREAM_TUBE_SIDE, VLE_REQUEST_SPLIT, TABLE_MODE, CURVE_BY_TEMPERATURE, state, z, x, y, x2,
                        fractions, mw, second_liquid, status);
}
}  // namespace

double diffusion_collision_integral(double Ts) {
    // The exponents are capped at 100, where each term is already below 1e-43, so the exponentials
    // stay finite at a high reduced temperature.
    return 1.06036 / std::pow(Ts, 0.1561) + 0.193 / std::exp(std::min(100.0, 0.47635 * Ts)) +
           1.03587 / std::exp(std::min(100.0, 1.52996 * Ts)) + 1.76474 / std::exp(std::min(100.0, 3.89411 * Ts));
}

void GAS_DIFFUSIVITY(Core& c, int64_t stream, int64_t /*mode*/, double T, double P, int64_t& n,
                     ComponentPairTable& D) {
    COPY_DIFFUSIVITY_COMPONENT_DATA(c, stream);
    n = component_count(c, stream);
    const auto& w = c.DIFFUSIVITY_WORK.DIFFUSIVITY_COMPONENT_DATA;
    ComponentVector Mw{}, eps{}, delta{}, eps_p{}, sigma_p{}, sigma_n{};
    int64_t mismatch = 0;
    GET_STREAM_COMPONENT_VECTOR(c, stream, 2, n, Mw.flat(), mismatch);
    for (int64_t i = 1; i <= n; ++i) {
        const double Tc = w(i, 1), Pc = w(i, 2), omega = w(i, 3), mu = w(i, 4), Tb = w(i, 5), Vb = w(i, 6);
        eps(i) = Tc * (0.7915 + 0.1693 * omega);
        // A dipole moment left at the missing marker is no dipole (the marker over marked boiling
        // data would otherwise pass for a strongly polar component).
        delta(i) = is_given(mu) ? 1940.0 * mu * mu / (Vb * Tb) : 0.0;
        // The _p parameters, built from boiling data, serve pairs with a polar member; sigma_n,
        // built from critical data, serves the rest.
        eps_p(i) = 1.18 * (1.0 + 1.36 * delta(i) * delta(i)) * Tb;
        sigma_p(i) = std::cbrt(1.585 * Vb / (1.0 + 1.3 * delta(i) * delta(i)));
        sigma_n(i) = (2.3551 - 0.087 * omega) * std::cbrt(Tc / (Pc * PA_TO_ATM));
    }
    const double P_atm = P * PA_TO_ATM;
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t j = i; j <= n; ++j) {
            double omega_D = diffusion_collision_integral(T / std::sqrt(eps(i) * eps(j)));
            double sigma = 0.0;
            // One polar member is enough to switch the pair to the geometric mean of the polar
            // sizes. If the other has delta 0, the added term vanishes and just the size rule
            // changes.
            if (delta(i) > 0.1 || delta(j) > 0.1) {
                omega_D += 0.19 * delta(i) * delta(j) / (T / std::sqrt(eps_p(i) * eps_p(j)));
                sigma = std::sqrt(sigma_p(i) * sigma_p(j));
            } else {
                sigma = 0.5 * (sigma_n(i) + sigma_n(j));
            }
            // The constant expects atmospheres and gives cm2/s; the closing 1.0e-4 turns that into
            // m2/s.
            D(i, j) = D(j, i) = 0.001858 * std::pow(T, 1.5) * std::sqrt(1.0 / Mw(i) + 1.0 / Mw(j)) /
                                (P_atm * sigma * sigma * omega_D) * 1.0e-4;
        }
    }
}

void EFFECTIVE_DIFFUSIVITIES(int64_t n, const ComponentVector& y, const ComponentPairTable& D, ComponentVector& Dm) {
    Dm.fill(0.0);
    for (int64_t i = 1; i <= n; ++i) {
        double sum = 0.0, inverse = 0.0;
        int64_t others = 0;
        for (int64_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            sum += y(j) / D(i, j);
            inverse += 1.0 / D(i, j);
            ++others;
        }
        // For pure vapour y = (1, 0), component 1 has sum 0 and takes 1 / (1 / D12) = D12;
        // component 2 gets (1 - 0) / (1 / D12), the same value.
        if (sum > 0.0)
            Dm(i) = (1.0 - y(i)) / sum;
        else if (others > 0)
            Dm(i) = static_cast<double>(others) / inverse;
    }
}

void NONCONDENSABLE_CONDENSATION(Core& c, const StepPropertyVector& prop, double h_v, double h_f, double K_o,
                                 double T_c, double T_w, const ComponentVector& y_b, double /*Z*/, double r, double& q,
                                 int64_t& status) {
    status = INTERFACE_CONVERGED;
    q = 0.0;
    const double cp_l = prop(PROP_LIQUID_CP), h_fg = prop(PROP_LATENT_HEAT), rho_v = prop(PROP_VAPOUR_DENSITY),
                 cp_v = prop(PROP_VAPOUR_CP), mu_v = prop(PROP_VAPOUR_VISCOSITY),
                 k_v = prop(PROP_VAPOUR_CONDUCTIVITY), T_bub = prop(PROP_BUBBLE_TEMPERATURE),
                 T_dew = prop(PROP_DEW_TEMPERATURE), P = prop(PROP_PRESSURE), T_b = prop(PROP_TEMPERATURE),
                 x = prop(PROP_QUALITY), dTdh = prop(PROP_DTDH);
    const int64_t S1 = STREAM_TUBE_SIDE;

    ComponentPairTable D{};
    int64_t n = 0;
    GAS_DIFFUSIVITY(c, S1, 1, T_b, P, n, D);
    // One component has no partner to diffuse through: the driver's simple gas resistance serves.
    if (n < 2) {
        status = INTERFACE_LIMIT;
        return;
    }
    {
        FArray<double, SET_POINT_VALUES> V{};
        double ratio = 0.0;
        INTERPOLATE_SET_POINT_VALUES(c, S1, TABLE_MODE, T_b, P, ratio, V.flat());
        // A binary value above 0.01 m2/s gives way to the interpolated stream value. Both halves
        // are set, before the reduction below, because that reads D in either index order.
        if (n == 2 && D(1, 2) > 0.01) D(1, 2) = D(2, 1) = V(7);
    }
    ComponentVector Dm{}, Mw{};
    EFFECTIVE_DIFFUSIVITIES(n, y_b, D, Dm);
    int64_t mismatch = 0;
    GET_STREAM_COMPONENT_VECTOR(c, S1, 2, n, Mw.flat(), mismatch);

    const auto& flags = c.COMPONENT_CURVE_STORE.STREAM_COMPONENT_FLAGS;
    // Components flagged 1 are counted out just when the coolant is warmer than the bubble point.
    // Three components with one flagged give MODE 1 and cond 2; with none flagged, MODE stays 2.
    int64_t MODE = 2, cond = n;
    if (T_bub < T_c) {
        for (int64_t i = 1; i <= n; ++i) {
            if (flags(i, S1) == 1) {
                MODE = 1;
                --cond;
            }
        }
    }

    SlotVector xs{}, ys{};
    PhaseTriple mw{};
    ComponentVector K{};
    equilibrium_at(c, P, T_b, xs, ys, mw, status);
    if (status != 0) return;
    const double M_v = mw(2);
    // K is fixed at the bulk temperature and reused in every inner pass. A component nearly absent
    // from the liquid gets 1000, which avoids dividing by almost nothing.
    for (int64_t i = 1; i <= n; ++i) K(i) = xs(i) > 1.0e-6 ? ys(i) / xs(i) : 1000.0;

    const double T_min = MODE == 2 ? T_w + 0.5 : std::max(T_w, T_bub);
    const double T_max = std::min(T_dew, T_b);
    // The upper bound is twice the molar flux whose latent heat alone would match K_o times the
    // full temperature difference.
    double N_lo = 0.0, N_hi = 2.0 * K_o * (T_b - T_c) / (h_fg * M_v);
    double T_i = std::min(T_w + K_o * (T_w - T_c) / (h_f * r), T_b - 0.5);
    double T_g = 0.3 * T_min + 0.7 * T_max;

    const double Pr_v = cp_v * mu_v / k_v;
    ComponentVector k{};
    for (int64_t i = 1; i <= n; ++i) {
        const double Sc = mu_v / (rho_v * Dm(i));
        // Heat and mass transfer analogy: h_v is scaled by the diffusivity and (Sc / Pr)^0.33, and
        // dividing by M_v makes the coefficient molar.
        k(i) = h_v * rho_v * Dm(i) / (M_v * k_v) * std::pow(Sc / Pr_v, ANALOGY_EXPONENT);
    }
    double Y_l = (1.0 - x) * cp_l * dTdh;
    // Near or above 1, Y_l would make the divisor 1 - Y_l vanish or turn negative; the liquid
    // fraction replaces it, so the divisor becomes the quality.
    if (Y_l > 0.99999) Y_l = 1.0 - x;

    if (cond == 1) {
        int64_t m = 1;
        for (int64_t i = 1; i <= n; ++i)
            if (flags(i, S1) == 2) m = i;
        const double q_c = K_o * (T_w - T_c);
        T_i = std::min(T_w + q_c / (h_f * r), T_b - 0.5);
        equilibrium_at(c, P, T_i, xs, ys, mw, status);
        if (status != 0) return;
        // Diffusion through a stagnant gas: with y_b = 0.8 and ys = 0.6 the logarithm is ln(0.4 /
        // 0.2) = 0.693. The flux is positive while the bulk is richer than the surface.
        const double N_m = k(m) * std::log((1.0 - ys(m)) / (1.0 - y_b(m)));
        const double mdot = N_m * Mw(m);
        const double C = film_correction(cp_v * mdot / h_v);
        const double q_g = r * (h_v * C * (T_b - T_i) + mdot * h_fg) / (1.0 - Y_l);
        q = 0.5 * (q_c + q_g);
        return;
    }

    double q_c = 0.0, q_g = 0.0, N_T = 0.0, T_start = T_g;
    int64_t i_o = 1, i_n = 1;
    ComponentVector A{}, N{};
    while (true) {
        // Resets the surface composition at the current T_i, because the inner loop overwrites ys
        // and its first pass needs it as the driving force.
        equilibrium_at(c, P, T_i, xs, ys, mw, status);
        if (status != 0) return;
        if (i_o == 1) N_T = 0.1 * N_lo + 0.9 * N_hi;
        double sum_N = 0.0, sum_m = 0.0;
        i_n = 1;
        while (true) {
            sum_N = sum_m = 0.0;
            for (int64_t i = 1; i <= n; ++i) {
                const double a = N_T / k(i);
                // The factor tends to 1 as the flux tends to 0, where the quotient itself would be
                // 0 / 0.
                A(i) = N_T > 1.0e-9 ? a / std::expm1(a) : 1.0;
                N(i) = flags(i, S1) == 1 ? 0.0 : A(i) * k(i) * (y_b(i) - ys(i)) + y_b(i) * N_T;
                sum_N += N(i);
                sum_m += N(i) * Mw(i);
            }
            if (MODE == 2 || cond > 1) {
                double sy = 0.0, sx = 0.0;
                for (int64_t i = 1; i <= n; ++i) {
                    // Surface composition that carries the summed flux; both phases are then
                    // normalised, as the fixed K does not make them add up to 1.
                    ys(i) = y_b(i) * (A(i) * k(i) + sum_N) / (A(i) * k(i) + sum_N / K(i));
                    xs(i) = ys(i) / K(i);
                    sy += ys(i);
                    sx += xs(i);
                }
                for (int64_t i = 1; i <= n; ++i) {
                    ys(i) /= sy;
                    xs(i) /= sx;
                }
                double T = T_start;
                int64_t st = 0;
                FArray<double, PACKAGE_RECORD_COMPONENTS> Kd{};
                DEW_POINT(c, 1, n, -S1, T, P, xs.flat(), ys.flat(), Kd.flat(), st);
                if (st == 0) {
                    T_g = std::clamp(T, T_min, T_max);
                    T_start = T_g;
                } else {
                    // After a failed dew point T_g keeps its last value, and the next search
                    // starts 1 K below the interface temperature.
                    T_start = T_i - 1.0;
                }
            }
            ++i_n;
            // In MODE 1 the first three outer passes take a single inner pass, so the flux bracket
            // narrows before the temperature is settled closely.
            if (i_n == 2 && i_o < OUTER_MINIMUM && MODE == 1) {
                T_i = T_g;
                break;
            }
            if (i_n > 5 && std::abs(T_i - T_g) < 0.001) break;
            T_i = T_g;
            if (i_n > INNER_LIMIT) break;
        }
        const double phi = dTdh > 1.0e-12 && T_b - T_i > 1.0e-6 ? cp_v * sum_m / h_v : 0.0;
        const double C = film_correction(phi);
        q_c = (T_i - T_c) / (1.0 / K_o + 1.0 / (h_f * r));
        q_g = r * (h_v * C * (T_b - T_i) + sum_m * h_fg) / (1.0 - Y_l);
        ++i_o;
        if (std::abs(q_c - q_g) / q_c < FLUX_TOLERANCE && i_o > OUTER_MINIMUM) break;
        // A larger coolant-side flux means too little is condensing, so the trial flux becomes the
        // lower bound. From 0 to 0.004, the first trial is 0.0036 and the next 0.0038.
        if (q_c > q_g)
            N_lo = N_T;
        else
            N_hi = N_T;
        N_T = 0.5 * (N_lo + N_hi);
        // Once, after eleven passes, the bracket is widened on the side the imbalance points to,
        // in case the root lies outside it.
        if (i_o == 12) {
            if (q_c > q_g) N_hi *= 1.25;
            if (q_g > q_c) N_lo *= 0.75;
            N_T = 0.5 * (N_lo + N_hi);
        }
        if (i_o > OUTER_LIMIT) break;
    }
    if (i_o > OUTER_LIMIT || i_n > INNER_LIMIT)
        status = std::abs(q_c - q_g) / q_g < 0.05 ? INTERFACE_NEAR : INTERFACE_LIMIT;
    q = 0.5 * (q_c + q_g);
    // With the interface resting on its lower limit, half the smaller flux replaces the mean: 1000
    // and 800 give 400, not 900.
    if (std::abs(T_i - T_min) < 1.0e-4 && q_c > 0.0 && q_g > 0.0) q = 0.5 * std::min(q_c, q_g);
}

}  // namespace wymo
