#pragma once
// Condensate films inside a tube: the falling film under gravity with its laminar, wavy and
// turbulent regimes (by Reynolds-number bands, or by film thickness), the shear-driven annular
// film from the universal velocity profile, and the in-tube film coefficient by inclination
// (horizontal: a thin top film enhanced by vapour shear over a stratified bottom; vertical:
// annular and falling films combined; inclined: the two blended linearly with the angle).
//
// Called at every pass of the wall-temperature iteration: nothing is kept between calls.
#include <cstdint>

#include "core/heat_transfer/condensation_blocks.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// Film forms of FILM_CONDENSATION_FORMS.
inline constexpr int64_t FILM_FORM_BY_REYNOLDS = 1;   // laminar, wavy, turbulent bands
inline constexpr int64_t FILM_FORM_BY_THICKNESS = 4;  // film-thickness bands

// Coefficient of a condensate film of mass flow W on a wetted perimeter 3.14159 D (W/m2 K, on
// that surface). W below 1e-6 kg/s gives 1e6. A form other than 1 or 4 is a program error
// (CoreError).
double FILM_CONDENSATION_FORMS(double W,                        // in: condensate flow, kg/s
                               double D,                        // in: wetted diameter, m
                               const StepPropertyVector& prop,  // in: slots 1 to 5
                               int64_t form);                   // in: 1 or 4

// Coefficient of a shear-driven film (W/m2 K) from its liquid Reynolds number, Prandtl number,
// specific heat, density and the (corrected) wall shear stress.
double ANNULAR_FILM_CONDENSATION(double Re_l, double Pr_l, double cp_l, double rho_l, double tau,
                                 Holding<HeldAnnularFilm> held = {});  // in/out: the step's held T+

// Orientation states of ANNULAR_CONDENSATION.
inline constexpr int64_t TUBE_HORIZONTAL = 1;  // within 5 degrees
inline constexpr int64_t TUBE_VERTICAL = 2;    // 85 degrees or more
inline constexpr int64_t TUBE_INCLINED = 3;

// The condensate-film coefficient inside a tube: values 2 (film coefficient), 3 and 4 (its two
// components by orientation) of the result record. The suction parameter at 85 or more counts
// event 19 and leaves the shear uncorrected. strat returns 1 when a stratified top film was found.
void ANNULAR_CONDENSATION(Core& c,
                          double T_i,                      // in: condensate surface, K
                          double T_w,                      // in: wall, K
                          double W,                        // in: stream flow in the tube, kg/s
                          double q,                        // in: heat-flux estimate, W/m2
                          double x,                        // in: quality of the film form
                          const StepPropertyVector& prop,  // in
                          double dpdz,                     // in: frictional gradient, Pa/m (< 0)
                          double d,                        // in: bore, m
                          double theta,                    // in: inclination, degrees
                          double x_ref,                    // in: reflux limit quality
                          int64_t reflux,                  // in: 1 in a reflux step
                          CondensingResults& results,      // out: values 2 to 4
                          int64_t& strat,                  // out
                          Holding<AnnularHeldValues> held = {});  // in/out: the step's held values

}  // namespace wymo
