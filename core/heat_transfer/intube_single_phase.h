#pragma once
// Film coefficient of one phase of the tube-side stream flowing alone in the tube: the user
// performance curve when one is current, else laminar, developing, turbulent and transition forms
// with property-ratio corrections and mixed forced and natural convection; and the coefficient of
// a tube fitted with a twisted tape (Manglik and Bergles). Coefficients are on the inside surface.
#include <cstdint>

#include "core/heat_transfer/held_power_blocks.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// Method codes of the single-phase forms.
inline constexpr int64_t SINGLE_PHASE_FULL = 1;    // with natural convection
inline constexpr int64_t SINGLE_PHASE_FORCED = 2;  // forced convection only (a phase of a two-phase flow)
// Phase codes: sign + heated, - cooled.
inline constexpr int64_t PHASE_LIQUID_HEATED = 1;
inline constexpr int64_t PHASE_LIQUID_COOLED = -1;
inline constexpr int64_t PHASE_VAPOUR_HEATED = 2;
inline constexpr int64_t PHASE_VAPOUR_COOLED = -2;
// Status of a mixed-convection evaluation that did not settle in ten passes.
inline constexpr int64_t SINGLE_PHASE_UNSETTLED = -11;

// h of one phase flowing alone; status 0, or -11 when this evaluation's mixed-convection
// iteration did not settle (its last h is returned).
void SINGLE_PHASE_TUBE_COEFFICIENT(Core& c,
                                   int64_t M,                      // in: method code
                                   double G,                       // in: mass flux of the phase, kg/m2 s
                                   double D,                       // in: bore, m
                                   double start,                   // in: start of the heated length, m (0)
                                   double L,                       // in: heated length, m
                                   double O,                       // in: slope sign +1 up, -1 down, 0 horizontal
                                   int64_t P,                      // in: phase code
                                   double T_w,                     // in: wall temperature, K
                                   double mu_w,                    // in: viscosity at the wall, Pa s
                                   const StepPropertyVector& prop, // in: tube-side property vector
                                   double& h,                      // out: W/m2 K
                                   int64_t& status,                // out
                                   Holding<IntubePowerCache> powers = {});  // in/out: the step's held powers

// The forms alone, the wall temperature given and the heat flux computed from it. h is in/out: a
// value below 0.001 coming in is replaced by the forced-convection start value. converge_flag
// 1 when the mixed-convection iteration did not settle in ten passes, else 0.
void INTUBE_SINGLE_PHASE_FORMS(int64_t M, double G, double D, double start, double L, double O, int64_t P,
                               double T_w, double mu_w, const StepPropertyVector& prop,
                               double& h,                // in/out
                               int64_t& converge_flag,               // out
                               Holding<IntubePowerCache> powers = {});  // in/out: the step's held powers

// h of one phase in a tube with a twisted tape (tape thickness TETTTG and twist pitch TETTPG of
// the step geometry); laminar to Re 3500, turbulent above 10000, linear in Re between. The caller
// keeps the larger of this and the plain-tube value.
double ENHANCED_TUBE_COEFFICIENT(const Core& c,
                                 double G,                        // in: kg/m2 s
                                 double D,                        // in: bore, m
                                 double start,                    // in: 0
                                 double L,                        // in: heated length, m
                                 int64_t P,                       // in: phase code
                                 double T_w,                      // in: K
                                 double mu_w,                     // in: Pa s
                                 const StepPropertyVector& prop); // in

}  // namespace wymo
