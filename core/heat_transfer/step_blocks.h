#pragma once
// The working records of one step of the step heat transfer: the property vector of each side,
// the hot-side code and the side and stream numbers. Every correlation of the step reads the
// property vectors by the slot names below, never by bare numbers.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/held_power_blocks.h"
#include "core/properties/blocks/held_lookup_blocks.h"

namespace wymo {

// One side's properties at the step's state, 30 reals. The tube-side vector is the head of the
// stream property record of the tube-side stream; the x-side vector holds the gas properties
// (slots 11 to 14) and the state (21 to 24) only, every other slot 0.
inline constexpr int64_t STEP_PROPERTY_SLOTS = 30;
using StepPropertyVector = FArray<double, STEP_PROPERTY_SLOTS>;

inline constexpr int64_t PROP_LIQUID_DENSITY = 1;          // kg/m3
inline constexpr int64_t PROP_LIQUID_CP = 2;               // J/(kg K)
inline constexpr int64_t PROP_LIQUID_VISCOSITY = 3;        // Pa s
inline constexpr int64_t PROP_LIQUID_CONDUCTIVITY = 4;     // W/(m K)
inline constexpr int64_t PROP_SURFACE_TENSION = 5;         // N/m
inline constexpr int64_t PROP_BUBBLE_LINE_SLOPE = 6;       // dT/d ln p, K (full record)
inline constexpr int64_t PROP_LIQUID_DENSITY_CHANGE = 7;   // relative change per K
inline constexpr int64_t PROP_LATENT_HEAT = 8;             // J/kg (full record)
inline constexpr int64_t PROP_MOL_WEIGHT = 9;              // kg/kmol (full record)
inline constexpr int64_t PROP_PACKAGE_VALUE = 10;          // per-stream value of the package
inline constexpr int64_t PROP_VAPOUR_DENSITY = 11;         // kg/m3
inline constexpr int64_t PROP_VAPOUR_CP = 12;              // J/(kg K)
inline constexpr int64_t PROP_VAPOUR_VISCOSITY = 13;       // Pa s
inline constexpr int64_t PROP_VAPOUR_CONDUCTIVITY = 14;    // W/(m K)
inline constexpr int64_t PROP_PACKAGE_PRODUCT = 15;        // per-stream product of the record
inline constexpr int64_t PROP_DEW_LINE_SLOPE = 16;         // dT/d ln p, K (full record)
inline constexpr int64_t PROP_VAPOUR_DENSITY_CHANGE = 17;  // relative change per K
inline constexpr int64_t PROP_BUBBLE_TEMPERATURE = 18;     // K (full record)
inline constexpr int64_t PROP_DEW_TEMPERATURE = 19;        // K (full record)
inline constexpr int64_t PROP_FILL_MARK = 20;              // 24 phase values, 30 full record
inline constexpr int64_t PROP_PRESSURE = 21;               // Pa
inline constexpr int64_t PROP_TEMPERATURE = 22;            // K
inline constexpr int64_t PROP_ENTHALPY = 23;               // J/kg
inline constexpr int64_t PROP_QUALITY = 24;                // vapour mass quality
inline constexpr int64_t PROP_DTDH = 25;                   // K kg/J along the curve
inline constexpr int64_t PROP_DHDX = 26;                   // J/kg along the curve
inline constexpr int64_t PROP_PACKAGE_PAIR_1 = 27;
inline constexpr int64_t PROP_PACKAGE_PAIR_2 = 28;
inline constexpr int64_t PROP_LIQUID_VISCOSITY_SLOPE = 29;  // ln(mu(T) / mu(T - 1)), 1/K
inline constexpr int64_t PROP_STREAM_FACTOR = 30;

// The step table of the representative tube being marched: rows 0 to 100 (nodes), columns 0 to
// 25 (step quantities, all SI); entry (node s, column c) at flat position c x 101 + s. The march
// owns it; the step heat transfer writes its step's columns into it.
inline constexpr int64_t STEP_TABLE_LAST_ROW = 100;
inline constexpr int64_t STEP_TABLE_LAST_COLUMN = 25;
using StepTable = FArrayB<double, Dim<0, STEP_TABLE_LAST_ROW>, Dim<0, STEP_TABLE_LAST_COLUMN>>;

// The hot-side code IHOT, and the side codes that it carries.
inline constexpr int64_t SIDE_X = 1;     // x-side hot
inline constexpr int64_t SIDE_TUBE = 2;  // tube side hot
// Stream numbers of the property package.
inline constexpr int64_t STREAM_TUBE_SIDE = 1;
inline constexpr int64_t STREAM_X_SIDE = 2;

// Phase requests of a side (IPHASC, IPHASH) and the tube-side phase states of a step.
inline constexpr int64_t REQUEST_LIQUID = 0;
inline constexpr int64_t REQUEST_VAPOUR = 1;
inline constexpr int64_t REQUEST_TWO_PHASE = 2;

// The user's overrides of a step's film coefficients, cleared at the start of every step and
// applied by the film-coefficient iteration. Row 1 replaces a coefficient, row 2 multiplies it;
// entries 1 to 3 are the x-side's and 4 to 6 the tube side's, by phase: for row 1 liquid,
// vapour, two-phase (by quality), for row 2 the side's phase code 0, 1, 2 plus one.
struct STEP_COEFF_OVERRIDES {
    FArray<double, 6> row_1{};
    FArray<double, 6> row_2{};
};
inline constexpr int64_t OVERRIDE_X_LIQUID = 1;
inline constexpr int64_t OVERRIDE_X_VAPOUR = 2;
inline constexpr int64_t OVERRIDE_X_TWO_PHASE = 3;
inline constexpr int64_t OVERRIDE_TUBE_LIQUID = 4;
inline constexpr int64_t OVERRIDE_TUBE_VAPOUR = 5;
inline constexpr int64_t OVERRIDE_TUBE_TWO_PHASE = 6;
// A user value counts as given above this.
inline constexpr double OVERRIDE_GIVEN_ABOVE = 1.0e-5;

// A tube-side enhancement that a two-phase step has switched off: the user's type, kept so that
// the next case starts with it again (switched_off -1 while it is off, else 0).
struct TUBESIDE_ENHANCEMENT_STATE {
    int64_t switched_off = 0;
    int64_t user_JESTSQ = 0;
};

// What the tube-side fouling of a step carries from one step to the next: a two-phase step of a
// velocity method takes the velocity of the step before it.
struct FOULING_STEP_STATE {
    double velocity = 0.0;  // m/s, the last single-phase fouling velocity
};

// The working values of the step driver QACALC, kept from one step to the next for the run: a
// step starts from what the step before it left (the starting coefficients are reset at the first
// step of every tube). Nothing here is read outside the step routines.
struct STEP_DRIVER_STATE {
    StepPropertyVector PROPC{};  // the cold side's property vector
    StepPropertyVector PROPH{};  // the hot side's property vector
    // Hot and cold values of the step (SET_HOT_COLD_SIDES).
    double GCOLD = 0.0, GHOT = 0.0;  // humidity ratios
    double PCOLD = 0.0, PHOT = 0.0;  // Pa
    double HCOLD = 0.0, HHOT = 0.0;  // J/kg
    double TCOLD = 0.0, THOT = 0.0;  // K
    double QUALC = 0.0, QUALH = 0.0;  // vapour mass qualities, -
    int64_t IHOT = SIDE_TUBE;
    int64_t IPHASC = REQUEST_VAPOUR, IPHASH = REQUEST_TWO_PHASE;
    int64_t phase_state = 0;     // tube side: 0 liquid, 1 vapour, 2 two-phase
    FArray<int64_t, 2> streams{1, 2};  // stream of the hot side, of the cold side
    // Tube-side state (QTPROP) and the x-side dew point of the first x-side state call.
    double DTTSS = 0.0;          // dT/dh, K kg/J
    double TTTSB = 0.0, TTTSD = 0.0;  // bubble and dew temperatures, K
    double T_dew_x = 0.0;        // K
    // Coefficients, W/(m2 K) on the bare outside area.
    double HTARB = 0.0;          // x-side film
    double HTTSB = 0.0;          // tube-side film
    double HTTSI = 0.0;          // tube-side two-phase starting value / condensate surface
    double HTTSB_vapour = 0.0, HTTSB_two_phase = 0.0, HTTSB_liquid = 0.0;  // HTTSB by phase
    double second_x_coefficient = 0.0;  // the iteration's second x-side coefficient
    // From the film-coefficient driver.
    double inclination = 0.0;    // degrees
    double AROV1 = 0.0;          // total outside area per metre of tube, m
    int64_t tube_type = 1;
    double fin_efficiency = 0.0;
    double GXARS = 0.0;          // x-side mass velocity, kg/(m2 s)
    double R_tube_fouling = 0.0;  // m2 K/W, bare outside area
    double R_x_fouling = 0.0;     // m2 K/W
    FArray<double, 4> ESARS{};   // surface effectiveness by tube type
    double map_X = 0.0, map_Y = 0.0;  // the step's coordinates on the two-phase flow map, -
    int64_t regime = 0;               // code: two-phase flow regime of the step
    // Parts of the tube-side coefficient, W/(m2 K): condensing, and the two boiling parts that
    // the step table carries in its columns 21 and 22.
    double condensing_component = 0.0;
    double boiling_component_3 = 0.0, boiling_component_2 = 0.0;
    // Temperatures and the wet-surface results.
    double T_surface_x = 0.0;    // x-side surface temperature, K
    double HTARM = 0.0;          // coefficient handed to the fin tip, W/(m2 K)
    double HTALB = 0.0;  // condensate-film coefficient, W/(m2 K)
    double HTAGB = 0.0;  // dry x-side gas coefficient on the bare outside area, W/(m2 K)
    double HTARU = 0.0;  // dry x-side gas coefficient on the total outside surface, W/(m2 K)
    double QFARLT = 0.0, QFARSN = 0.0;  // latent and sensible x-side heat flux, W/m2
    double TTAL = 0.0;           // condensate surface, K
    double TTARD = 0.0;          // x-side dew point of the wet-surface treatment, K
    // Values held from one call to the next (held_power_blocks.h): the x-side's bulk values serve a
    // step's passes, its geometry's the run.
    XsidePowerCache x_powers{};
    HeldPower fin_tip_power{};   // (1 - d_r / D_t)^1.023 of the fin-tip temperature
    HeldViscosityLogs viscosity_logs{};  // of the tube side's liquid table
};

}  // namespace wymo
