/*
 * Reads saturated-state properties at one temperature from a precomputed grid. The temperature
 * becomes a position on a grid uniform in ln(tr / (1 - tr)), and one set of four cubic weights
 * then serves every column. The output is written only after the table, equation and range checks
 * pass.
 */
#include "core/properties/eos/saturation_table.h"

#include <algorithm>
#include <cmath>

#include "core/properties/eos/helmholtz.h"
#include "data/saturation_table_layout.h"

namespace wymo {

bool tabulated_saturation(int64_t databank_code, double T, TabulatedSaturation& out) {
    const SaturationTableEntry& t = saturation_table(databank_code);
    const HelmholtzEquation* e = reference_equation(databank_code);
    // Four nodes are the least the interpolation needs; the negated range test also rejects a NaN
    // temperature.
    if (t.nodes < 4 || e == nullptr || !(T >= helmholtz_saturation_low_end(*e) && T <= SATURATION_TABLE_TOP * e->T_critical))
        return false;
    const double tr = T / e->T_critical;
    const double x = (std::log(tr / (1.0 - tr)) - t.w_low) / t.w_step;
    // The four nodes around x, moved inwards at the grid's ends; x stays in [0, nodes - 1] but
    // for round-off, which the interpolation carries smoothly.
    const int64_t k = std::clamp(static_cast<int64_t>(std::floor(x)) - 1, int64_t{0}, t.nodes - 4);
    // Away from the ends u lies between 1 and 2: x = 7.3 gives k = 6 and u = 1.3.
    const double u = x - static_cast<double>(k);
    // Lagrange weights at u for nodes 0, 1, 2, 3.
    const double w0 = -(u - 1.0) * (u - 2.0) * (u - 3.0) / 6.0;
    const double w1 = u * (u - 2.0) * (u - 3.0) / 2.0;
    const double w2 = -u * (u - 1.0) * (u - 3.0) / 2.0;
    const double w3 = u * (u - 1.0) * (u - 2.0) / 6.0;
    const auto at = [&](int64_t column) {
        return w0 * t.rows[k][column] + w1 * t.rows[k + 1][column] + w2 * t.rows[k + 2][column] +
               w3 * t.rows[k + 3][column];
    };
    // The column holds T ln p, hence the division by T before the exponential.
    out.p = std::exp(at(SATURATION_T_LN_P) / T);
    out.rho_liquid = at(SATURATION_RHO_LIQUID);
    out.rho_vapour = std::exp(at(SATURATION_T_LN_RHO_VAPOUR) / T);
    out.hr_liquid = at(SATURATION_HR_LIQUID);
    out.hr_vapour = at(SATURATION_HR_VAPOUR);
    out.cpr_liquid = at(SATURATION_CPR_LIQUID);
    out.cpr_vapour = at(SATURATION_CPR_VAPOUR);
    return true;
}

}  // namespace wymo
