#pragma once
// The saturated states of a pure component on its reference equation, read from the table the
// build makes of the equation's own solutions (see data/saturation_table_layout.h), by four-point
// interpolation on its grid: within a few parts in 10^7 of the solved states at a
// hundredth of their cost. A run asks for many saturated states of one component at many
// temperatures (its component tables, its dew and bubble points), and a solve costs as much as
// the rest of such a point together.
#include <cstdint>

namespace wymo {

struct TabulatedSaturation {
    double p;                        // Pa
    double rho_liquid, rho_vapour;   // mol/m3
    double hr_liquid, hr_vapour;     // h - h0, J/mol
    double cpr_liquid, cpr_vapour;   // cp - cp0, J/(mol K)
};

// The saturated states of the equation of databank code 1-40 at T (K); false, out untouched,
// where it has no table or T lies outside it (below its lowest saturation temperature, above
// 0.99 Tc, not finite): there the caller solves.
bool tabulated_saturation(int64_t databank_code, double T, TabulatedSaturation& out);

}  // namespace wymo
