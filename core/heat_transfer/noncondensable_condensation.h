#pragma once
// Condensation of a vapour that carries non-condensable gas or several condensable components,
// by the interface (film) method: the surface temperature and the molar flux of condensation are
// found where the heat that the condensate film, wall and other stream take equals the heat the
// vapour brings by sensible transfer and by the latent heat of what diffuses to the surface.
// The diffusion coefficients come from the Chapman-Enskog form (Neufeld's collision integral,
// Tee-Gotoh-Stewart parameters, Brokaw's polar correction) reduced by Wilke's form.
//
// Called at every pass of the wall-temperature iteration: everything lives on the stack, nothing
// is kept between calls.
#include <cstdint>

#include "core/heat_transfer/condensation_blocks.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// Collision integral of diffusion at the reduced temperature T* (Neufeld's fit).
double diffusion_collision_integral(double T_star);

// Binary diffusion coefficients D(i, j) = D(j, i) (m2/s) of every component pair of the stream
// at (T K, P Pa), from the constants that COPY_DIFFUSIVITY_COMPONENT_DATA puts into the
// diffusivity work area and the component molecular weights; n returns the stream's component
// count. Mode 1 evaluates and keeps nothing: the work area's pair cache is not touched. A dipole
// moment that is not given counts as none.
void GAS_DIFFUSIVITY(Core& c,
                     int64_t stream,          // in: 1..20
                     int64_t mode,            // in: 1
                     double T,                // in: K
                     double P,                // in: Pa
                     int64_t& n,              // out: component count
                     ComponentPairTable& D);  // out: m2/s

// Diffusivity of each component in the mixture (Wilke): D_m,i = (1 - y_i) / sum_{j != i} y_j / D_ij;
// every slot 0 first. Where that sum is 0 (no other component in the vapour) the limit of the
// form for equal traces, the harmonic mean of D_ij over the other components, stands in; a single
// component keeps 0.
void EFFECTIVE_DIFFUSIVITIES(int64_t n,                       // in: component count
                             const ComponentVector& y,        // in: vapour mole fractions
                             const ComponentPairTable& D,     // in: m2/s
                             ComponentVector& Dm);            // out: m2/s

// The interface method for the tube-side stream (stream 1). q returns the heat flux referred to
// the reference surface (W/m2); status 0 converged, 10 an iteration limit reached with the two
// fluxes within 5 %, 20 a limit reached (also for a stream of fewer than two components, which
// the method cannot treat), or the status of a failed equilibrium call passed on (q then 0).
void NONCONDENSABLE_CONDENSATION(Core& c,
                                 const StepPropertyVector& prop,  // in: condensing stream
                                 double h_v,                      // in: vapour alone, W/(m2 K)
                                 double h_f,                      // in: condensate film, W/(m2 K)
                                 double K_o,                      // in: wall to other stream, W/(m2 K)
                                 double T_c,                      // in: other stream, K
                                 double T_w,                      // in: wall, K
                                 const ComponentVector& y_b,      // in: bulk vapour mole fractions
                                 double Z,                        // in: not used
                                 double r,                        // in: condensing / reference surface
                                 double& q,                       // out: W/m2
                                 int64_t& status);                // out

}  // namespace wymo
