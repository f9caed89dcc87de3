#pragma once
// The void fraction of a two-phase step from a slip-ratio correlation in the Baroczy property
// index, the mass flux, the quality and the inclination. PGVOID serves the gravity gradient and
// reports by numbered message; VOID_FRACTION is its quiet twin with a status word.
#include <cstdint>

#include "core/heat_transfer/held_power_blocks.h"

namespace wymo {

struct Core;

// Void fraction and slip at a quality of at least 1e-5 and at most 0.99999 (below: 0 and 1,
// above: 1 and 1). Inputs that allow no void fraction raise 4511 (the case stops; 1 and 1 come
// back); parameters outside the correlation's range raise 4512 (counted; the value stands).
// Returns the status: the raised message's action word, else the one handed in.
int64_t PGVOID(Core& c,
               double ANTUT,    // in: inclination, degrees
               double DITUI,    // in: diameter, m
               double GDTGB,    // in: vapour density, kg/m3
               double GDTLB,    // in: liquid density, kg/m3
               double GXTSR,    // in: mass flux, kg/(m2 s)
               double VDTGB,    // in: vapour viscosity, Pa s
               double VDTLB,    // in: liquid viscosity, Pa s
               double XGTSL,    // in: quality
               double& VNTSG,   // out: void fraction
               double& VURTS,   // out: slip ratio
               int64_t IERFTL);  // in: the caller's status

// Status of VOID_FRACTION.
inline constexpr int64_t VOID_IN_RANGE = 0;
inline constexpr int64_t VOID_NOT_FORMED = 1;       // single phase or invalid input
inline constexpr int64_t VOID_OUT_OF_RANGE = -1;    // the correlation outside its range

void VOID_FRACTION(double G,        // in: mass flux, kg/(m2 s)
                   double x,        // in: quality
                   double rho_l,    // in: kg/m3
                   double rho_v,    // in: kg/m3
                   double mu_l,     // in: Pa s
                   double mu_v,     // in: Pa s
                   double d,        // in: m
                   double s,        // in: sine of the inclination
                   double& slip,    // out
                   double& alpha,   // out
                   int64_t& status,  // out
                   Holding<HeldVoidFraction> held = {});  // in/out: the step's held void fraction

}  // namespace wymo
