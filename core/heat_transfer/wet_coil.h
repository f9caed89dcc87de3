#pragma once
// Humid air on a cold tube surface: whether a step's outside surface is wet, and the heat and
// mass transfer of the wet surface (sensible heat, condensing vapour, condensate film).
//
// QXDHUM decides dry or wet and, for a wet step, iterates the air's outlet temperature and
// vapour mole fraction until the coil model QXCOLH agrees with the air's own temperature and
// humidity change. QXCOLH finds the condensate-surface temperature at which the heat from the air
// equals the heat through the condensate film and the tube side.
//
// Temperatures from the water routines (degrees C) are turned into kelvin with 273.15, as
// everywhere else in the system, so saturated air has its own temperature as its dew point.
#include <cstdint>

#include "data/code_words.h"

namespace wymo {

struct Core;

// Kelvin offset of the water routines' Celsius temperatures.
inline constexpr double WET_COIL_KELVIN = 273.15;
// Surface flags of QXCOLH.
inline constexpr int64_t WET_SURFACE_NORMAL = 2;
inline constexpr int64_t WET_SURFACE_FROZEN = 1;

// The arguments of QXCOLH in its order but IERFTL, which follows the record, filled by name: the
// inputs by value, the results and the in-out surface temperature as references.
struct CoilModelArgs {
    double ARRTFB;     // in: total / bare outside area
    double ARFN1;      // in: fin surface per unit length, m
    double AROV1;      // in: total outside surface per unit length, m
    double CNFNM;      // in: fin conductivity, W/(m K)
    double DITUE;      // in: tube outside diameter, m
    double FINL;       // in: corrected fin length, m (0 plain)
    double ZDFNT;      // in: fin thickness, m
    double R;          // in: outlet / inlet humid-air mass flux (not used)
    double GHARL;      // in: humidity ratio
    double GXARV;      // in: condensate flux implied by the humidity change, kg/(m2 s)
    double FINH;       // in: fin height, m (0 plain)
    double HTARU;      // in: dry gas coefficient on the total surface, W/(m2 K)
    double HTTSB;      // in: all other resistances as a coefficient, W/(m2 K)
    double ORARL;      // in: vapour mole fraction of the air
    double PSARL;      // in: x-side pressure, Pa
    int64_t NTURM;     // in: tubes per row
    double TTARL;      // in: air temperature, K
    double TTTSL;      // in: tube-side temperature, K
    double& GXALL;     // out: condensate flux, kg/(m2 s)
    double& r;         // out: latent heat at the surface, J/kg
    double& HTARBV;    // out: equivalent x-side coefficient, W/(m2 K)
    double& HTALB;     // out: condensate-film coefficient, W/(m2 K)
    double& HUARB;     // out: overall coefficient, W/(m2 K)
    double& QFAROV;    // out: total heat flux, W/m2
    double& QFARSN;    // out: sensible heat flux, W/m2
    double& TTAL;      // in-out: condensate-surface temperature, K
    int64_t wet_fin;   // in: wet-fin method (1)
    int64_t& surface;  // out: 2 normal, 1 surface not above 0 C
    int64_t JITMX;     // in: monitor level
    double* surface_effectiveness = nullptr;  // out when given: that of the surface used, wet or dry
};

// The coil model of one wet step. Fluxes are per unit bare outside area. Sets IERFTL to the
// action word of the last message raised (4033 on every call). The surface flag is 1 (and the
// results are left as they were) when the condensate surface is not above 0 degrees C.
void QXCOLH(Core& c, const CoilModelArgs& a, int64_t& IERFTL);

// The arguments of QXDHUM in its order but IERFTL, which follows the record, filled by name: the
// inputs by value (arrays by const reference), the outputs and the in-out values as references to
// the caller's storage.
struct HumidAirStepArgs {
    double A;           // in: free-flow area, m2
    double ARRTFB;      // in: total / bare outside area
    double ARTUS;       // in: outside area of the step, m2
    double ARFN1;       // in: fin surface per unit length, m
    double AROV1;       // in: total outside surface per unit length, m
    double CNFNM;       // in: fin conductivity, W/(m K)
    double DIFNT;       // in: fin tip diameter, m
    double DITUE;       // in: tube outside diameter, m
    double ZDFNT;       // in: fin thickness, m
    double GXARS;       // in: x-side mass velocity, kg/(m2 s)
    double HTTSB;       // in: all other resistances on the bare area, W/(m2 K)
    double F5;          // in: user factor of the x-side coefficient
    double H2;          // in: user x-side coefficient, W/(m2 K)
    double PSARL;       // in: x-side pressure, Pa
    double YDTUP;       // in: transverse pitch, m
    double TTTSL;       // in: tube-side temperature, K
    double ZDTUS;       // in: step length, m
    int64_t NTURM;      // in: tubes per row
    int64_t NTURW;      // in: tube rows
    double GHARL;       // in: humidity ratio
    double TTARL;       // in: air temperature, K
    double& GXALL;      // out: condensate flux, kg/(m2 s)
    double& HTARBV;     // in-out: x-side coefficient on the bare area
    double& HTALB;      // out: condensate-film coefficient
    double& HTAGB;      // in-out: dry gas coefficient on the bare area
    double& HTARU;      // in-out: dry gas coefficient on the total surface
    double& HUARB;      // in-out: overall coefficient on the bare area
    double& QFARLT;     // out: latent heat flux, W/m2
    double& QFARSN;     // out: sensible heat flux, W/m2
    double& TTAL;       // in-out: condensate-surface temperature, K
    double& TTARD;      // in-out: dew point of the air, K
    int64_t user_kind;  // in: x-side user-data kind (5 factor, 2-4 coefficient)
    int64_t JITMX;      // in: monitor level
    int64_t JSWXSQ;     // in: x-side method word
    int64_t JTPFN;      // in: fin type
    int64_t ILAYT;      // in: correlation layout code
    int64_t KTURW;      // in: tube row of the step
    double* surface_effectiveness = nullptr;  // out when given, for a wet step: the wet surface's
};

// The x-side of a humid-air step: dry or wet, and for a wet step the converged coil model.
// IERFTL: 2 success, 1 a recorded message (4020 low fins, or one of QXCOLH's).
void QXDHUM(Core& c, const HumidAirStepArgs& a, int64_t& IERFTL);  // IERFTL in-out: status

// The factor on the sensible heat flux of a surface that takes up condensate: phi / (1 - e^-phi),
// its series 1 + phi / 2 below phi 0.1, where phi is the condensate flux times the vapour's
// specific heat over the sensible coefficient, both on one area.
double sensible_heat_correction(double phi);

// Diffusion coefficient of water vapour in air, m2/s, at T (K) and P (Pa).
double water_vapour_diffusivity(double T, double P);

// Nusselt number of the condensate film (on the length (mu^2 / (rho (rho - rho_a) g))^(1/3)) of
// plain and finned tubes, from the film Reynolds number and the condensate's Prandtl number.
double condensate_film_nusselt(bool finned, double Re, double Pr);

// Humidity ratio (kg water / kg dry air) of a vapour mole fraction, as the wet iteration forms it.
inline double wet_coil_humidity_ratio(double y) { return 18.0 * y / (28.96 * (1.0 - y)); }

}  // namespace wymo
