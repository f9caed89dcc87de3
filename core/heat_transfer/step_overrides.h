#pragma once
// The user's data that override a step's film coefficients: the tube-side enhancement (user
// coefficients, multipliers, user j-factor and friction curves, bonded inserts) and the x-side
// performance data of a tube type. Both write the rows of the step's coefficient overrides.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// Requests of the enhancement routine.
inline constexpr int64_t REQUEST_COEFFICIENTS = 1;
inline constexpr int64_t REQUEST_FRICTION = 2;

// Applies the enhancement of the run to the step. A two-phase step meeting types 2 to 5 (or user
// friction data) raises 4010 and switches the enhancement off for the rest of the case. Returns
// IERFTL: the caller's value, or the action word of a message raised (1 stops the case).
int64_t TUBESIDE_ENHANCEMENT_FACTORS(Core& c,
                                     double d,                           // in: bore, m
                                     double G,                           // in: mass flux, kg/(m2 s)
                                     const StepPropertyVector& tube,     // in: tube-side vector
                                     double x,                           // in: quality
                                     FArray<double, 6>& row_2,           // in/out: multipliers
                                     FArray<double, 6>& row_1,           // in/out: coefficients
                                     double& gradient,                   // in/out: frictional, Pa/m
                                     int64_t request,                    // in: 2 friction, else coefficients
                                     int64_t& enhanced,                  // out: 1 when an insert form applied
                                     int64_t pass,                       // in: not used
                                     int64_t IERFTL);                    // in: the caller's status

// Puts back the enhancement type that a two-phase step switched off in the case before; the
// case loop calls it at the start of every case.
void restore_tubeside_enhancement(Core& c);

// The x-side coefficient of the user's performance data of tube type q at the face mass flux
// G_x (row 1 entry 2). Derived points are written back into the tube type's data. A value
// outside the user's points is extended along the data's log-log line and the message says so.
// Returns IERFTL.
int64_t XSIDE_USER_PERFORMANCE(Core& c,
                               double G_x,                       // in: face mass flux, kg/(m2 s)
                               const FArray<double, 4>& gas,     // in: density, cp, viscosity, conductivity
                               FArray<double, 6>& row_1,         // in/out
                               int64_t q,                        // in: tube type
                               int64_t IERFTL);                  // in: the caller's status

}  // namespace wymo
