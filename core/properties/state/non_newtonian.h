#pragma once
// Power-law (non-Newtonian) liquids: shear stress = K (shear rate)^n, K the consistency and n
// the flow index. The apparent viscosity in a round tube at a mass flux, as the table intake
// stores it for a point of the liquid table, and the power-law parameters of a stream at a state
// from the package's per-set tables.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Property vector: density (kg/m3), specific heat (J/(kg K)), viscosity (Pa s), thermal
// conductivity (W/(m K)).
using LiquidPropertyVector = FArray<double, 4>;

// For |n - 1| < 0.001 the fluid is Newtonian and the vector is left as it is. Otherwise the
// vector's viscosity becomes the apparent viscosity of the generalised (Metzner-Reed) Reynolds
// number, mu_a = (A / 8) ((6n + 2) / n)^n (G / (rho D))^(n - 1), which is
// K ((3n + 1) / (4n))^n (8 V / D)^(n - 1) with V = G / rho. Re = G D / mu and Pr = mu cp / k with
// the viscosity so found. A viscosity that is not a positive finite number (from a consistency
// of 0, which the range check lets pass with a warning) is never divided by: the vector is left
// as it is and Re and Pr are the missing marker, for the caller to report.
void NON_NEWTONIAN_VISCOSITY(double G,                          // in: mass flux, kg/(m2 s)
                             double D,                          // in: tube diameter, m
                             double A,                          // in: consistency K, Pa s^n
                             double n,                          // in: flow index
                             LiquidPropertyVector& properties,  // in/out
                             double& Re,                        // out
                             double& Pr);                       // out

// Consistency and flow index of the stream at (P, T): 0.01 and 1 for a Newtonian stream (or one
// without liquid data sets); otherwise from the per-set tables of the liquid points
// (SET_NON_NEWTONIAN_TABLE, shape-preserving in temperature, end values outside) of the two sets
// that bracket |P|, linear in pressure between them.
void STREAM_NON_NEWTONIAN_PARAMETERS(const Core& c,
                                     int64_t stream,        // in
                                     double P,              // in: Pa
                                     double T,              // in: K
                                     double& consistency,   // out
                                     double& flow_index);   // out

// Exponent W and consistency Z of the stream at (P, T) from the per-set power-law options of its
// first and last liquid sets: Z = Y / (reference shear rate)^(W - 1), Y being the value at the
// reference shear rate; W = 1 and Z = Y when neither set is a power-law set. Between two sets
// (several pressure levels, or P at most -0.001) linear in pressure, not held to the bracket.
// X is not read.
void STREAM_POWER_LAW_PARAMETERS(const Core& c,
                                 int64_t stream,  // in
                                 double P,        // in: Pa; at most -0.001 interpolates in |P|
                                 double T,        // in: K
                                 double X,        // in: not read
                                 double Y,        // in: value at the reference shear rate
                                 double& Z,       // out: consistency
                                 double& W);      // out: exponent

}  // namespace wymo
