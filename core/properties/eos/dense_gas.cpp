#include "core/properties/eos/dense_gas.h"

#include <algorithm>
#include <cmath>

#include "core/properties/eos/srk.h"

namespace wymo {

namespace {

constexpr double R = SRK_GAS_CONSTANT;
constexpr double PA_PER_ATM = 101325.0;

bool positive(double v) { return v > 0.0 && std::isfinite(v); }

}  // namespace

void dense_gas_excess(const DenseGasConstants& k, int64_t first, int64_t last, double V, ArrayRef<const double> y,
                      double& rho_r, double& d_mu, double& d_lambda) {
    rho_r = d_mu = d_lambda = 0.0;
    double Mm = 0.0, Tpc = 0.0, Vpc = 0.0, Zpc = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        if (y(i) == 0.0) continue;  // a term of 0, whatever the constants of an absent component
        const double Vc = k.critical_V(i);
        Mm += y(i) * k.mol_weight(i);
        Tpc += y(i) * k.critical_T(i);
        Vpc += y(i) * Vc;
        Zpc += y(i) * k.critical_P(i) * Vc / (R * k.critical_T(i));
    }
    const double Ppc_atm = R * Zpc * Tpc / (Vpc * PA_PER_ATM);
    if (!positive(Mm) || !positive(Tpc) || !positive(Vpc) || !positive(Zpc) || !positive(Ppc_atm) || !positive(V))
        return;
    const double xi = std::pow(Tpc / (Mm * Mm * Mm * std::pow(Ppc_atm, 4)), 0.166667);
    const double Gamma = xi * Mm;
    const double rr = Vpc / V;

    const double r = std::clamp(rr, 0.1, 3.0);
    const double X = 1.023 + r * (0.23364 + r * (0.58533 + r * (-0.40758 + r * 0.093324)));
    double mu = (X * X * X * X - 1.0) * 1.0e-7 / xi;  // the correlation in micropoise
    if (rr < 0.1) mu *= rr / 0.1;

    const double rk = std::min(rr, 2.8);
    double Y;
    if (rk < 0.5)
        Y = 1.4e-7 * (std::exp(0.535 * rk) - 1.0);
    else if (rk < 2.0)
        Y = 1.31e-7 * (std::exp(0.67 * rk) - 1.069);
    else
        Y = 2.976e-8 * (std::exp(1.155 * rk) + 2.016);
    const double lambda = 418.68 * Y / (std::pow(Zpc, 5) * Gamma);  // cal/(cm s K) to W/(m K)

    if (!std::isfinite(mu) || !std::isfinite(lambda) || !std::isfinite(rr)) return;
    rho_r = rr;
    d_mu = mu;
    d_lambda = lambda;
}

}  // namespace wymo
