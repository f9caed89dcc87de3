#pragma once
// Critical heat flux of a boiling flow from the water look-up table: the fluid is mapped to water
// at the pressure of equal liquid-to-vapour density ratio, its mass flux scaled by a
// surface-tension and density group, the table value scaled back by mass flux times latent heat,
// and corrected for diameter, short heated length and low-flux downflow.
#include <cstdint>

#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t EVENT_CHF_DENSITY_RATIO = 20;
// A heated length up to this (m) is taken as not given: no heated-length factor.
inline constexpr double CHF_NO_HEATED_LENGTH = 1.0e-5;
// The heated-length factor grows without bound as L/D falls; L/D is taken as at least this.
inline constexpr double CHF_MIN_LENGTH_RATIO = 1.0;

// q_crit (W/m2, heated surface) of the step. Raises event 20 for a density ratio outside 2.9 to
// 1623.3; a horizontal tube (|orientation| < 0.01) is evaluated as upflow.
double CRITICAL_HEAT_FLUX_CHECK(Core& c,
                                double L,                        // in: heated length, m
                                double D,                        // in: hydraulic diameter, m
                                double orientation,              // in: +1 up, 0 horizontal, -1 down
                                double G,                        // in: kg/m2 s
                                const StepPropertyVector& prop,  // in: tube-side property vector
                                double dh_sub);                  // in: subcooling enthalpy, J/kg

double CRITICAL_HEAT_FLUX_TABLE(Core& c, double D, double rho_v, double rho_l, double orientation, double h_fg,
                                double L, double G, double x, double x_eq, double sigma);

// The water state of equal density ratio r = rho_l / rho_v.
void CHF_EQUIVALENT_WATER_PRESSURE(double r,
                                   double& h_fg_w,  // out: latent heat of water, J/kg
                                   double& P_w,     // out: Pa
                                   double& S_w);    // out: sqrt(sigma rho_l) of water

// The table at (P_w, G_w, x_eq): linear in all three; the quality held at its ends, mass flux and
// pressure continued linearly beyond theirs.
double CHF_TABLE_LOOKUP(Core& c, double P_w, double G_w, double x_eq);

// q times the diameter, downflow and heated-length factors K_D K_F K_L.
double CHF_TABLE_CORRECTIONS(Core& c, double D, double rho_v, double rho_l, double orientation, double L, double G,
                             double x, double scale, double P_w, double q);

}  // namespace wymo
