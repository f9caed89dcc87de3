#pragma once
// The working records of one step of the step heat transfer: the property vector of each side,
// the hot-side code and the side and stream numbers. Every correlation of the step reads the
// property vectors by the slot names below, never by bare numbers.
#include <cstdint>

#include "core/base/farray.h"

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

}  // namespace wymo
