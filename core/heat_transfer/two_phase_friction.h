#pragma once
// Tube-side frictional and momentum pressure gradients of a step, single-phase or two-phase. The
// two-phase frictional gradient is the liquid's gradient times a Lockhart-Martinelli multiplier
// with Chisholm-type constants: for boiling flow a constant from the property index and the mass
// flux, for condensing flow a blend of the Chisholm, annular and laminar values by the Reynolds
// numbers of the two phases. Gradients in Pa/m, negative in the flow direction; friction factors
// are Fanning factors of the friction library with the tube-side surface code.
#include <cstdint>

namespace wymo {

struct Core;

// Momentum modes.
inline constexpr int64_t MOMENTUM_NONE = 0;
inline constexpr int64_t MOMENTUM_CONDENSING = 1;
inline constexpr int64_t MOMENTUM_BOILING = 2;

// The frictional gradient. A two-phase code at a quality below 1e-5 or above 0.99999 works as
// liquid or vapour; below 0.1 (above 0.9) the all-liquid (all-vapour) gradient replaces the
// two-phase one when it is steeper. Where a split that glides closes (its vapour from 0.6 as
// dense as its liquid) the gradient goes over to the phases' own gradients at the whole flow,
// weighted by quality; the go-over fades in as the glide grows from 0.5 to 1.5 mK.
void TWO_PHASE_FRICTION_GRADIENT(Core& c,
                                 double W,         // in: mass flow of the tube, kg/s
                                 double x,         // in: quality
                                 int64_t phase,    // in: 0 liquid, 1 vapour, 2 two-phase
                                 double mu_l,      // in: Pa s
                                 double mu_v,      // in: Pa s
                                 double rho_l,     // in: kg/m3
                                 double rho_v,     // in: kg/m3
                                 double sigma,     // in: N/m
                                 double A,         // in: flow area, m2
                                 double d,         // in: diameter, m
                                 int64_t IHOT,     // in: 1 boiling (x-side hot), 2 condensing
                                 double& Phi2,     // out: two-phase multiplier, 1 single phase
                                 double& f,        // out: friction factor
                                 double& gradient,  // out: Pa/m
                                 double& unused,   // not used
                                 double glide = 0.0);  // in: the split's width, K (0 a pure fluid)

// f = f_lo (phase 0) or f_vo (phase 1), and f = f_l (1 - x)^2 Phi^2 for two-phase flow, with Phi^2
// the multiplier (1 for a single phase). Without flow (W not above 0) f is 0 and Phi^2 1.
void TWO_PHASE_FRICTION_FACTOR(Core& c,
                               double d,          // in: m
                               double W,          // in: kg/s
                               double A,          // in: m2
                               double x,          // in
                               double mu_l, double mu_v,    // in: Pa s
                               double rho_l, double rho_v,  // in: kg/m3
                               double sigma,      // in: N/m (not used by the forms)
                               double& Re,        // out: the Reynolds number of f
                               double& f,         // out
                               double& Phi2,      // out
                               int64_t P,         // in: phase selector 0, 1, 2
                               int64_t code,      // in: surface code
                               int64_t IHOT);     // in

// The acceleration gradient of a condensing (mode 1, Zivi's void fraction) or boiling (mode 2,
// homogeneous) step; mode 0, and a step without flow (W not above 0), give 0.
// A condensing gradient goes over to the vapour's none at the dew point: over the last
// CONDENSING_DEW_END_BAND of quality below 1 it is faded out (value and slope meeting 0 at x = 1).
// A step's pressure change is the mean of its nodes' gradients, so a node just below the dew
// point took a whole two-phase gradient into two steps while one just above took none: its
// group's change jumped by about a step's momentum recovery as the node crossed, and flows
// steered by the groups' changes could find no balance there (a propane condenser whose first
// node of a row sat at its dew point swung between two flow splits until the sweep limit).
// The band is a thousandth, so that only a node within it changes: with a hundredth a node
// sitting well inside it, where the condensing coefficient itself rises steeply, still swung.
inline constexpr double CONDENSING_DEW_END_BAND = 0.001;
// At the bubble point either gradient goes over to the liquid's none: over the first
// MOMENTUM_BUBBLE_END_BAND of quality it is faded in from 0 (value and slope meeting 0 at x = 0).
// A condensing gradient used to stand whole down to a quality of 0.01 and vanish below it, and a
// boiling one to appear whole just above the bubble point, each jumping by a whole step's change
// in the step where its node crossed. The band is the hundredth below which the condensing
// gradient used to be cut, so that condensing nodes above it keep theirs. Boiling takes the dew
// end's fade as well.
inline constexpr double MOMENTUM_BUBBLE_END_BAND = 0.01;
void MOMENTUM_PRESSURE_GRADIENT(double A,             // in: flow area, m2
                                double P_h,           // in: heated perimeter, m: the one q is per
                                double inv_latent,    // in: 1 / latent heat, kg/J
                                double W,             // in: kg/s
                                double q,             // in: heat flux, W/m2 of P_h x length
                                double x,             // in
                                double rho_v,         // in: kg/m3
                                double rho_l,         // in: kg/m3
                                int64_t mode,         // in
                                double& gradient);    // out: Pa/m

}  // namespace wymo
