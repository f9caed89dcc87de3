#pragma once
// Pure-component properties from the component's tabulated saturation and ideal-gas points, and
// the diffusion volume of a component for the Fuller diffusion coefficient.
//
// The saturation table (COMPONENT_LIQUID_POINTS) carries the liquid along its vapour pressure;
// the ideal-gas table (COMPONENT_GAS_POINTS) the vapour at low pressure. Between table points
// the liquid density and specific heat follow the Gunn-Yamada temperature function, viscosities
// are interpolated in ln mu against 1/T, conductivities linearly; the vapour gets the
// Soave-Redlich-Kwong volume and departures and the dense-gas transport excesses, except as an
// ideal gas. All values SI: K, Pa, kg/m3, J/(kg K), Pa s, W/(m K), N/m, J/kg, kg/kmol.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Requests of COMPONENT_PROPERTIES_AT_TP.
inline constexpr int64_t COMPONENT_SATURATED_LIQUID = 1;  // at T, on its vapour pressure
inline constexpr int64_t COMPONENT_SATURATED_VAPOUR = 2;  // at T, on its vapour pressure
inline constexpr int64_t COMPONENT_IDEAL_GAS = 3;         // at (T, P), no real-gas corrections
inline constexpr int64_t COMPONENT_LIQUID_AT_TP = 4;
inline constexpr int64_t COMPONENT_VAPOUR_AT_TP = 5;

// Positions of the six request flags and of the six results.
inline constexpr int64_t COMPONENT_DENSITY = 1;
inline constexpr int64_t COMPONENT_SPECIFIC_HEAT = 2;
inline constexpr int64_t COMPONENT_VISCOSITY = 3;
inline constexpr int64_t COMPONENT_CONDUCTIVITY = 4;
inline constexpr int64_t COMPONENT_SIXTH_VALUE = 5;  // surface tension (request 1) or latent heat
inline constexpr int64_t COMPONENT_ENTHALPY = 6;
using ComponentPropertyFlags = FArray<int64_t, 6>;   // 1 = wanted
using ComponentPropertyValues = FArray<double, 6>;

// Properties of component c (1..20) at T. Requests 1 and 2 replace P by the vapour pressure at T
// and return it; a component with vapour data only is an ideal gas at the given P whatever the
// request, one with liquid data only a liquid; above Tc - 0.1 K a component with both phases is
// a real vapour for every request but 3. The sixth value is the surface tension for request 1
// (evaluated only for points taken from the databank), the latent heat for saturated vapour, and
// 0 otherwise. Results whose flag is not 1 are left as the caller set them, and so are those the
// component has no table for. A component outside 1..20 is a program error (CoreError).
void COMPONENT_PROPERTIES_AT_TP(Core& c,
                                int64_t component,                      // in: 1..20
                                double T,                               // in: K
                                double& P,                              // in/out: Pa
                                int64_t request,                        // in: 1..5
                                const ComponentPropertyFlags& wanted,   // in
                                ComponentPropertyValues& values);       // out (those wanted)

// Diffusion volume of a component: codes 1..40 take volume and molecular weight from the table
// of the built-in databank's components (M is overwritten); a code of 0 or below estimates the
// volume from M (6.12 below M 3, 2.67 below M 5, else by the code: -1 1.5 M, -2 0.76 M,
// -4 13.1 (water), -5 19.7 (air), otherwise 1.2 M). A code above 40 is a program error.
void COMPONENT_DIFFUSION_VOLUME(int64_t code,     // in
                                double& M,        // in/out: kg/kmol
                                double& volume);  // out: Fuller diffusion volume

}  // namespace wymo
