#pragma once
// The series resistance between the two film coefficients of a step (tube-side fouling, tube
// wall, fin-root sleeve or liner, x-side fouling, all on the outside bare tube area), and the
// tube-side fouling resistance of the fouling methods 1 to 8 with its step parameter.
#include <array>
#include <cstdint>

#include "core/run/blocks_q.h"

namespace wymo {

struct Core;

// The built-in fouling curves in velocity: R(v) = 0.001 ((B v^-A)^C + D^C)^(1/C) m2 K/W, with the
// recommended lowest velocity T1 and the lowest velocity T2 of each set (m/s).
struct FoulingCurve {
    double A, B, C, D, T1, T2;
};
inline constexpr std::array<FoulingCurve, 5> FOULING_CURVE_SETS = {{
    {1.13, 0.492, 7.563, 0.135, 1.5, 0.8},
    {1.24, 0.407, 3.663, 0.1, 1.45, 0.7},
    {1.235, 0.332, 4.65, 0.08, 1.35, 0.6},
    {1.273, 0.273, 5.984, 0.065, 1.27, 0.6},
    {1.385, 0.212, 8.588, 0.0535, 1.16, 0.6},
}};

// Return codes of TUBESIDE_FOULING_RESISTANCE.
inline constexpr int64_t FOULING_OUTSIDE_TABLE = 1;
inline constexpr int64_t FOULING_BELOW_RECOMMENDED = 2;
inline constexpr int64_t FOULING_BELOW_LOWEST = 3;
inline constexpr int64_t FOULING_VELOCITY_NIL = 4;
inline constexpr int64_t FOULING_METHOD_UNKNOWN = 11;

// Tube-side fouling resistance on the inside area (m2 K/W) by the method JTFSWQ of QTFOUL for one
// parameter value; phase code 0 liquid, 1 vapour, 2 two-phase (method 8: the parameter is the
// quality). Codes 1-4 leave the parameters of messages 4001-4004 in the message tables; the caller
// raises the message. Writes DDTFLQ when a layer conductivity is given.
void TUBESIDE_FOULING_RESISTANCE(Core& c,
                                 double parameter,  // in
                                 int64_t phase,     // in
                                 int64_t& code,     // out
                                 double& R);        // out

// Linear interpolation in the three-point table ZZTFPQ / HRTFVQ (a negative third point: two
// points only); outside it the end value and code 1 (otherwise the code is left as it came).
void INTERP_3POINT_TABLE(Core& c, double x, int64_t& code, double& R);

// The fouling parameter of the step for the method, the resistance (inside area) and messages
// 4001-4005 from its code. IERFTL: the raised message's action word (1 stops), else left.
void TUBESIDE_FOULING_STEP(Core& c,
                           double G,            // in: kg/m2 s
                           double rho_v,        // in: kg/m3
                           double rho_l,        // in: kg/m3
                           double T,            // in: tube-side temperature, K
                           double x,            // in: quality
                           double step_length,  // in: m
                           int64_t pass,        // in
                           int64_t step,        // in
                           int64_t first_step,  // in: first step of the pass
                           int64_t last_step,   // in: last step of the pass
                           double& R_i,         // out: m2 K/W, inside area
                           int64_t phase,       // in: 0 liquid, 1 vapour, 2 two-phase
                           int64_t& IERFTL);    // in/out

// The arguments of WALL_AND_FOULING_RESISTANCE in its order but IERFTL, which follows the record,
// filled by name: the inputs by value (arrays by const reference), the outputs and the in-out
// values as references to the caller's storage.
struct WallFoulingArgs {
    double G;                          //  1 in: tube-side mass flux, kg/(m2 s)
    double rho_v;                      //  2 in: vapour density, kg/m3
    double rho_l;                      //  3 in: liquid density, kg/m3
    double T_wall;                     //  4 in: wall temperature estimate, K
    double T;                          //  5 in: tube-side temperature, K
    double x;                          //  6 in: tube-side quality
    double step_length;                //  7 in: m
    int64_t t;                         //  8 in: tube type
    int64_t phase;                     //  9 in: 0 liquid, 1 vapour, 2 two-phase
    int64_t pass;                      // 10 in
    int64_t row;                       // 11 in
    int64_t step;                      // 12 in
    int64_t first_step;                // 13 in: first step of the pass
    int64_t last_step;                 // 14 in: last step of the pass
    decltype(QXFOUL::HRAFBQ)& HRAFBQ;  // 15 in/out: x-side fouling by row
    double& R_ft;                      // 16 out: tube-side fouling, outside area
    double& R_fx;                      // 17 out: x-side fouling
    double& R;                         // 18 out: m2 K/W, outside bare area
    int64_t MONTR;                     // 19 in: monitor level (no trace of its own)
};

// R of the step on the outside bare area: x-side fouling of the row (stored into HRAFBQ(row)),
// fin-root layer, tube wall and tube-side fouling. A tube or fin conductivity not given (1e-5 or
// less) is looked up once at the wall temperature estimate and kept for the run.
void WALL_AND_FOULING_RESISTANCE(Core& c, const WallFoulingArgs& a, int64_t& IERFTL);  // IERFTL 20 in/out

}  // namespace wymo
