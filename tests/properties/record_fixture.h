#pragma once
// The stream of the flash tests (two levels, 1 and 2 bar, bubble 350 K and dew 360 K at 1 bar,
// both 10 K higher at 2 bar) completed with what the stream property record reads beyond the
// curves: liquid and vapour tables, the level tables of phase enthalpies and molecular weights,
// the curve derivatives at the bubble and dew points, the mass-transfer ratio and the gas data.
#include <cstdint>

namespace wymo {

struct Core;

// Per level, at points 1 to 4 (T of the level's curve):
//   liquid-phase enthalpy HL 0, 1.0e5, 1.2e5, 2.0e5 J/kg (liquid cp 2000 J/(kg K));
//   vapour-phase enthalpy HV 4.5e5, 5.75e5, 6.0e5, 7.0e5 J/kg (vapour cp 2500 J/(kg K));
//   liquid-phase molecular weight 100, 100, 120, 120 at 1 bar and 100, 100, 140, 140 at 2 bar;
//   vapour-phase molecular weight 80, 80, 100, 100; mass-transfer ratio 0.9, 0.9, 1.1, 1.1;
//   latent heat 5e5 J/kg, dT/dh 2e-5 K kg/J and dx/dh 2e-6 kg/J at points 2 and 3.
// Liquid table (T, rho, cp, mu, k, sigma): (300, 800, 2000, 5e-4, 0.12, 0.020) and
// (360, 760, 2000, 3e-4, 0.11, 0.016); vapour table (T, rho, cp, mu, k): (350, 3.0, 1000, 1e-5,
// 0.020) and (400, 2.7, 1100, 1.1e-5, 0.023), so d(cp)/dT = 2 J/(kg K2); both 10 K higher at 2 bar.
// Stream molecular weight 100, critical pressure 4e6 Pa and temperature 550 K. Gas data per
// level: incondensable fraction 0.2 and 0.1, diffusion coefficient 1e-5 and 2e-5 m2/s at 300 K,
// incondensable and condensing molecular weights 28.96 and 100, diffusion parameters 20.1 and
// 50, diffusion data code 3 and 4.
void lay_out_record_stream(Core& c);

}  // namespace wymo
