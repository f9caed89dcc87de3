#pragma once
// The working curve of a generated level (PROPERTY_PACKAGE_CONTROL, WC_ members) kept per level
// while the package set-up generates all levels of a stream, and copied into the level's arrays
// of LEVEL_PROPERTY_TABLES once its level table is built.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t CURVE_STORE = 1;    // mode of SWAP_CURVE_POINTS; any other restores
inline constexpr int64_t CURVE_RESTORE = 2;

// Stores (mode 1) the working curve of `set` in the set's slot, or restores it from there (any
// other mode); the restore also sets the stream's first-set word (word 1 of the stream's index
// record) to the value kept with the slot. A set outside 1..40 is a program error.
void SWAP_CURVE_POINTS(Core& c,
                       int64_t mode,                         // in: 1 store, else restore
                       int64_t set,                          // in: 1..40
                       ArrayRef<int64_t> stream_record);     // in/out: the stream's index record

// One scalar of the working curve to or from place 1..50 of the slot SWAP_CURVE_POINTS chose.
void SWAP_CURVE_SLOT(Core& c,
                     double& value,   // in (store) / out (restore)
                     int64_t place,   // in: 1..50
                     int64_t mode);   // in: 1 store, else restore

// Copies the working curve of a two-phase generated level into the level arrays of `set`,
// shifted by one point when the level table added a bubble point in front (and with the added
// dew point behind), and fills the level's per-component record. For an added bubble point
// (bubble-added word 2) it also moves the phase enthalpies and molecular weights up one point
// and estimates them at the new point 1: its liquid enthalpy is `first_enthalpy`, its latent heat
// extrapolated from points 2 and 3 (within 20 % of point 2's), its vapour molecular weight
// extrapolated over the vapour fraction (within 20 % of point 2's).
void ASSEMBLE_LEVEL_CURVE(Core& c,
                          int64_t stream,          // in: 1..20
                          int64_t set,             // in: 1..40
                          double first_enthalpy,   // in: curve enthalpy at point 1, J/kg
                          double pressure);        // in: set pressure, Pa

// The vapour mass fraction of a generated point whose molar vapour fraction is V; without
// molecular weights (a source that delivered none) the molar fraction stands for it: never 0 / 0.
double generated_vapour_mass_fraction(double V, double liquid_mol_weight, double vapour_mol_weight);

// ln 0.95: the pressure step over which the generators take the enthalpy slopes of the bubble
// liquid and the dew vapour.
inline constexpr double LN_095 = -0.05129329438755058;

// How a generated set's curve and tables lie on the grid of the working curve.
struct GeneratedSetLayout {
    int64_t liquid_count = 0, vapour_count = 0;  // points of the liquid and vapour tables
    bool bubble_added = false;                   // the bubble point goes in front of the grid
    bool dew_added = false;                      // the dew point goes behind it
    bool coincident = false;                     // bubble and dew point at one temperature
};

// Lays out generated set s of stream `stream` on the working curve's grid: writes the set's index
// triple and table point counts and marks it generated. A two-phase grid gets both phase
// origin words 2, the bubble point added in front when it has none and `bubble_below_grid`, the
// dew point added behind when it has none; otherwise the set becomes liquid-only (first vapour
// fraction at most 0.9) or vapour-only. A two-phase set sets the stream's surface-tension flag.
GeneratedSetLayout lay_out_generated_set(Core& c, int64_t s, int64_t stream, bool two_phase, bool bubble_below_grid);

// Stores generated point j of set s: the curve's T, h and vapour mass fraction w, and the level's
// phase enthalpies and molecular weights. A dew point right after a coincident bubble point
// (`coincident_dew`) holds both phases, so each of the two points takes the other's phase values.
void store_generated_point(Core& c, int64_t j, int64_t s, double T, double h, double w, double hL, double hV,
                           double mL, double mV, bool coincident_dew);

}  // namespace wymo
