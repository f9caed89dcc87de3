#pragma once
// Physical properties of dry air, humid air, liquid water, water vapour and the saturation line,
// from closed-form correlations (no tables, no iteration). All values SI; the water routine works
// in degrees Celsius. These are the x-side's properties at every step of the thermal model.
//
// Status words returned here: 2 the value was computed; 1 it was refused (input outside the
// correlation's domain, an unknown code, or a source that is not available). A refused value is
// written as a quiet NaN unless the routine's description says it is left alone, so a caller
// that does not look at the status still cannot take it for a property.
#include <cstdint>

namespace wymo {

struct Core;

// Status words of the property routines.
inline constexpr int64_t PROPERTY_DONE = 2;
inline constexpr int64_t PROPERTY_REFUSED = 1;

// One property of dry air at an absolute pressure and temperature.
// Codes: 1 specific heat J/(kg K), 2 dynamic viscosity Pa s, 3 thermal conductivity W/(m K),
// 4 specific enthalpy J/kg (zero near 273.15 K and 1 atm), 5 density kg/m3.
// Codes 1 and 4 change form above 900 K; the two forms do not join, so both jump there.
// A code outside 1 to 5 leaves the result untouched (status 1). A temperature that is not above
// 0 K (or not a number) is refused: status 1, result NaN.
int64_t DRY_AIR_PROPERTY(double P,        // in: pressure, Pa (absolute)
                         double T,        // in: temperature, K
                         double& result,  // out: the property, unit by code
                         int64_t code);   // in: property code 1..5

// One property of water from a temperature in degrees Celsius; code 12 inverts the saturation line.
// Codes 1..11: T is read, the property written to value:
//   1 liquid density kg/m3, 2 liquid specific heat J/(kg K), 3 liquid viscosity Pa s,
//   4 liquid conductivity W/(m K), 5 vapour specific heat J/(kg K), 6 vapour viscosity Pa s,
//   7 vapour conductivity W/(m K), 8 saturation pressure Pa, 9 saturated vapour density kg/m3,
//   10 latent heat J/kg, 11 surface tension N/m.
// Code 12: value is read as a pressure in Pa and the saturation temperature (degrees C) is written
// to T; a pressure that is zero, negative or not a number gives 0, one below 100 Pa counts as 100.
// Any code outside 1 to 12 is treated as code 1. Refused (status 1, value NaN): code 5 below
// 0 degrees C, code 11 above the critical temperature (both would raise a negative base to a
// fractional power).
int64_t WATER_STEAM_PROPERTY(double& value,  // in (code 12: pressure, Pa) or out: the property
                             double& T,      // in: temperature, degrees C (code 12: out)
                             int64_t code);  // in: property code 1..12

// Latent heat of water at the dew point of humid air, J/kg: the vapour's partial pressure from
// the humidity ratio w (kg water / kg dry air) and the total pressure P (Pa), its saturation
// temperature (code 12), the latent heat there (code 10); the molar mass ratio of water to air
// is 18 / 28.96.
double humid_air_latent_heat(double w, double P);

// The four transport properties of the x-side gas and of its condensate at one state.
// option (the x-side option): 1 dry air (also every option below 1), 2 humid air, 3 another fluid
// (the vapour of the property package's stream 2). All eight outputs start at 0; the condensate
// outputs are filled for humid air only, as water at the dew point (at least 0.01 degrees C).
// Option 3 gives the density, specific heat, viscosity and conductivity of the vapour of stream 2
// from the stream property lookup (curve interpolation); its condensate outputs stay 0 and its
// status is 2 whatever the lookup found.
// Status 1 when a dry-air value was refused (temperature not above 0 K) and for an option above 3
// (all outputs stay 0). Without `gas_density` the gas density of dry or humid air is not formed
// and stays 0 (the status is the same: every dry-air fit refuses the same temperatures).
int64_t HUMID_AIR_PROPERTIES(Core& c,
                             double w,                        // in: humidity ratio, kg water / kg dry air
                             double P,                        // in: pressure, Pa
                             double T,                        // in: temperature, K
                             double& density,                 // out: gas density, kg/m3
                             double& condensate_density,      // out: kg/m3
                             double& cp,                      // out: gas specific heat, J/(kg K)
                             double& condensate_cp,           // out: J/(kg K)
                             double& viscosity,               // out: gas viscosity, Pa s
                             double& condensate_viscosity,    // out: Pa s
                             double& conductivity,            // out: gas conductivity, W/(m K)
                             double& condensate_conductivity, // out: W/(m K)
                             int64_t option,                  // in: x-side option 1..3
                             bool gas_density = true);        // in: form the gas density

}  // namespace wymo
