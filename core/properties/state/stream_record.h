#pragma once
// The stream property record: 50 values that describe one state of a process stream with what
// the heat-transfer, pressure-drop and result routines need there, filled to a requested depth.
// The state comes in slots 21 to 24 (or is solved there by a flash), the phase properties from
// the stream's tables, the boundary, curve and point values from its data sets. The first 30
// slots are the step property vectors of the heat-transfer routines, which request kinds 0, 1
// and 4 fill alone; kinds 2 and 3 fill the extended slots 31 to 50 too. All values SI; a slot not
// filled at the depth reached holds the marker (slots 1 to 20 and 26 to 30) or keeps the caller's
// value (the state slots and the extended ones).
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"
#include "core/properties/blocks/held_lookup_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t STEP_VECTOR_SLOTS = 30;
inline constexpr int64_t STREAM_RECORD_SLOTS = 50;

// Slots of the record.
inline constexpr int64_t SLOT_LIQUID_DENSITY = 1;           // kg/m3 at (TL, P); 2 to 5 cp, mu, k, sigma
inline constexpr int64_t SLOT_LIQUID_VISCOSITY = 3;         // Pa s
inline constexpr int64_t SLOT_SURFACE_TENSION = 5;          // N/m
inline constexpr int64_t SLOT_BUBBLE_LINE_SLOPE = 6;        // dT/d ln P, K
inline constexpr int64_t SLOT_LIQUID_DENSITY_CHANGE = 7;    // relative change per K
inline constexpr int64_t SLOT_LATENT_HEAT = 8;              // J/kg
inline constexpr int64_t SLOT_MOL_WEIGHT = 9;               // kg/kmol
inline constexpr int64_t SLOT_STREAM_TYPE = 10;             // code of the stream's first set
inline constexpr int64_t SLOT_VAPOUR_DENSITY = 11;          // kg/m3 at (TV, P); 12 to 14 cp, mu, k
inline constexpr int64_t SLOT_VAPOUR_CP_PER_QUALITY = 15;   // J/(kg K)
inline constexpr int64_t SLOT_DEW_LINE_SLOPE = 16;          // dT/d ln P, K
inline constexpr int64_t SLOT_VAPOUR_DENSITY_CHANGE = 17;   // relative change per K
inline constexpr int64_t SLOT_BUBBLE_TEMPERATURE = 18;      // K
inline constexpr int64_t SLOT_DEW_TEMPERATURE = 19;         // K
inline constexpr int64_t SLOT_FILL_MARK = 20;               // 24, 30 or 45 by the depth reached
inline constexpr int64_t SLOT_PRESSURE = 21;                // Pa
inline constexpr int64_t SLOT_TEMPERATURE = 22;             // K
inline constexpr int64_t SLOT_ENTHALPY = 23;                // J/kg
inline constexpr int64_t SLOT_QUALITY = 24;                 // vapour mass quality
inline constexpr int64_t SLOT_DTDH = 25;                    // K kg/J
inline constexpr int64_t SLOT_DHDX = 26;                    // J/kg
inline constexpr int64_t SLOT_CRITICAL_PRESSURE = 27;       // Pa
inline constexpr int64_t SLOT_CRITICAL_TEMPERATURE = 28;    // K
inline constexpr int64_t SLOT_LIQUID_VISCOSITY_SLOPE = 29;  // d ln(mu_L)/dT, 1/K
inline constexpr int64_t SLOT_STREAM_FACTOR = 30;
inline constexpr int64_t SLOT_LIQUID_OFFSET = 31;           // K, input of kind 3
inline constexpr int64_t SLOT_VAPOUR_OFFSET = 32;           // K over the liquid, input of kind 3
inline constexpr int64_t SLOT_LIQUID_FRACTION = 33;
inline constexpr int64_t SLOT_VAPOUR_FRACTION = 34;
inline constexpr int64_t SLOT_LIQUID_ENTHALPY = 35;         // J/kg at TL
inline constexpr int64_t SLOT_VAPOUR_ENTHALPY = 36;         // J/kg at TV
inline constexpr int64_t SLOT_LIQUID_MOL_WEIGHT = 37;
inline constexpr int64_t SLOT_VAPOUR_MOL_WEIGHT = 38;
inline constexpr int64_t SLOT_HOMOGENEOUS_DENSITY = 39;     // kg/m3
inline constexpr int64_t SLOT_LINK_CODE = 40;
inline constexpr int64_t SLOT_CONDENSABLE_FRACTION = 41;
inline constexpr int64_t SLOT_CONDENSABLE_SLOPE = 42;       // 1/K
inline constexpr int64_t SLOT_CONDENSING_MOL_WEIGHT = 43;
inline constexpr int64_t SLOT_DIFFUSION_COEFFICIENT = 44;   // m2/s
inline constexpr int64_t SLOT_MASS_TRANSFER_RATIO = 45;
inline constexpr int64_t SLOT_REGION = 50;                  // flash region at depths 1 and 2

// Request kinds.
inline constexpr int64_t RECORD_EQUILIBRIUM = 0;        // 1 is the same request
inline constexpr int64_t RECORD_EXTENDED = 2;           // equilibrium, slots 31 to 50 as well
inline constexpr int64_t RECORD_NON_EQUILIBRIUM = 3;    // TL = T + slot 31, TV = TL + slot 32
inline constexpr int64_t RECORD_SATURATION_SIDE = 4;    // the missing phase at its boundary temperature

// Depths: 1 the phase properties, 2 with their temperature sensitivities, any other the full record.
inline constexpr int64_t DEPTH_PHASES = 1;
inline constexpr int64_t DEPTH_SENSITIVITIES = 2;
inline constexpr int64_t DEPTH_FULL = 0;

// Fills the record of the stream's state. With a flash type (1, -1, 2 to 5 of the stream flash)
// the state slots 21 to 24 are solved first at slot 21's pressure, with dT/dh in slot 25 and, for
// kinds 2 and 3, the region in slot 50. Returns 0 when every step succeeded, otherwise the
// status of the last step that reported one: the flash (1 a set without a two-phase range, -1
// not converged), the boundaries at full depth (1 the state more than 0.01 K outside the
// boiling range), the phase enthalpies at full depth of kinds 2 and 3 (1 the stream's first set
// has no two-phase range). A kind outside 0..4, or a record shorter than the kind fills, is a
// program error (CoreError).
int64_t STREAM_PROPERTY_RECORD(Core& c,
                               int64_t stream,            // in: 1..20; negated reaches the flash so
                               int64_t kind,              // in: request kind
                               int64_t flash_type,        // in: 0 none
                               std::string_view text,     // in: not read
                               int64_t depth,             // in
                               ArrayRef<double> record,   // in/out: 30 or 50 values
                               Holding<HeldViscosityLogs> logs = {});  // in/out: the caller's held logarithms

}  // namespace wymo
