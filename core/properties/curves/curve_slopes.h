#pragma once
// Slopes of piecewise-cubic curves through tabulated points, and the placing of a point where
// one of two liquid phases of a component curve runs out.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Status of FIT_CURVE_SLOPES.
inline constexpr int64_t SLOPES_FITTED = 0;
inline constexpr int64_t SLOPES_NOT_MONOTONIC = 1;   // or a span below 1e-35
inline constexpr int64_t SLOPES_REPEATED_ABSCISSA = 2;  // two abscissae within 1e-10 of the span
inline constexpr int64_t SLOPES_NO_POINTS = 3;
inline constexpr int64_t SLOPES_NOT_CONVERGED = -1;

// End modes: 0 the ends follow the curve (1.5 end secant - 0.5 next slope); 1 the caller's end
// slopes s(i1), s(i2) are kept; adding 10 to either caps every slope at 2.99 times the smaller
// adjacent secant (the shape-keeping limit for a rising curve). Other values act as 0.
inline constexpr int64_t SLOPE_ENDS_FREE = 0;
inline constexpr int64_t SLOPE_ENDS_GIVEN = 1;
inline constexpr int64_t SLOPE_ENDS_FREE_LIMITED = 10;
inline constexpr int64_t SLOPE_ENDS_GIVEN_LIMITED = 11;

// Slopes s(i) = dy/dx at the points i1..i2 that make the Hermite cubic through them continuous
// in its second derivative (at most 20 sweeps; without convergence the mean-secant estimate is
// returned with status -1). Abscissae must rise or fall strictly: status 1 or 2 leave the interior
// slopes 0. Two points give their secant at both ends (unless the ends are given).
void FIT_CURVE_SLOPES(int64_t i1,                // in: first point
                      int64_t i2,                // in: last point
                      ArrayRef<const double> x,  // in: abscissae
                      ArrayRef<const double> y,  // in: ordinates
                      int64_t mode,              // in: end mode
                      ArrayRef<double> s,        // out (in at i1 and i2 for end modes 1, 11)
                      int64_t& status);          // out

// How far along an interval of slope s a boundary lies between a stretch of slope sL before it
// and one of slope sR after it: w = (s - sR) / (sL - sR), 1 when s matches sL within 1 %, 0 when
// it matches sR. e is the spread of w over a 1 % change of the two slopes (times 10 when w falls
// outside 0..1), the weight's uncertainty.
void BOUNDARY_WEIGHT(double s,    // in: slope of the interval
                     double sL,   // in: slope before it
                     double sR,   // in: slope after it
                     double& w,   // out
                     double& e);  // out

// Moves, in each input set of the stream, the point after the last one that holds both liquid
// phases onto the state where one of them runs out, placed by the slopes of T, x and the ending
// liquid's fraction against h on both sides. The second argument is not read.
void INSERT_COMPONENT_CURVE_POINT(Core& c,
                                  int64_t stream,    // in: 1..20
                                  int64_t unused);   // not read

}  // namespace wymo
