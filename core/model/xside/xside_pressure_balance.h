#pragma once
// The x-side pressure balance of the whole unit after a sweep: the steam-coil and bundle
// components from the element drops weighted by the inlet grid, the mixed state and density of
// the air leaving the bundle, the density-dependent installation components, acceleration and
// buoyancy, and the fan component that closes the balance between inlet and outlet pressure.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// MSG_XSIDE_BALANCE_IMPOSSIBLE is raised, as a stop, when the balance cannot be formed: the
// weights of the bundle add up to nothing, or the fan area ratio, the fan mass flux or a density
// is not positive.

// Shapes: GHARS, TTARS (1:NTUSP, 1:NTUGM, 0:NTURW); GXARI (1:NBNDI, 1:NBNDJ); NTUGP (1:NTURM,
// 1:NTURW, 1:3); NTUSG (1:NTUGM, 1:NTURW, 1:2); PDARL, VUARL (NBNDL:NBNDH, 1:NTUGM, 0:NTURW);
// PSARL (NBNDL:NBNDH, 1:NTUGM). With fans the thirteen components add up to PSARI - PSARO and
// PSARO is read; without fans PSARO is written. PSARL returns the pressure behind the last row
// per band and group. Returns IERFTL: the action word of 4502 when it was raised, 1 when the
// balance cannot be formed (MSG_XSIDE_BALANCE_IMPOSSIBLE), else as it came.
int64_t PXACAL(Core& c,
               double GDARI,                         // in: inlet density, kg/m3
               double GFARF,                         // in: x-side flow per fan, kg/s
               ShapedRef<const double, 3> GHARS,     // in: humidity ratio leaving each element
               ShapedRef<const double, 2> GXARI,     // in: inlet mass-flux ratios
               ShapedRef<const int64_t, 3> NTUGP,    // in: plane 2 the tubes of each group
               ShapedRef<const int64_t, 3> NTUSG,    // in: the air path and the grid columns
               ShapedRef<const double, 3> PDARL,     // in: element drops, Pa (row 0 the steam coil)
               double PSARI,                         // in: inlet pressure, Pa
               ShapedRef<const double, 3> TTARS,     // in: temperature leaving each element, K
               ShapedRef<const double, 3> VUARL,     // in: element velocities, m/s
               FArray<double, 13>& PDARX,            // in/out: the components, Pa
               double& PSARO,                        // in (fans) or out (no fans): outlet pressure, Pa
               double& GHARO,                        // out: mixed outlet humidity ratio
               double& PSAR7,                        // out: pressure ahead of steam coil and bundle, Pa
               ShapedRef<double, 2> PSARL,           // out: pressure behind the last row, Pa
               double& TTARO,                        // out: mixed outlet temperature, K
               FArray<double, 13>& VUARXW,           // in/out: the velocities of the components, m/s
               int64_t IERFTL);

// The plenum penalty (with warning 4502 unless a fan-curve trial runs), louvres and exit
// recovery; for induced draught also the fan guard, fan inlet and fan supports. Densities at the
// inlet, the mean and the outlet (kg/m3). Returns IERFTL (4502's action word when raised, 1 when
// the losses cannot be formed).
int64_t XSIDE_PLENUM_LOUVRE_LOSSES(Core& c, double GDARI, double mean_density, double outlet_density, double GFARF,
                                   FArray<double, 13>& PDARX, int64_t IERFTL);

// Acceleration (component 12) and buoyancy (13) of the air through the unit, on the mass flux
// through the bundle face; buoyancy over the bundle depth at the mean density and over the
// chimney height above the bundle at the outlet density, both against the inlet density. With
// fans the face flux comes from the fan flow; without fans from the bundle flow, and the
// buoyancy only in the natural-draught mode, where it is the whole draught (0 otherwise).
void XSIDE_ACCEL_BUOYANCY(Core& c, double GDARI, double mean_density, double outlet_density, double GFARF,
                          FArray<double, 13>& PDARX);

}  // namespace wymo
