#pragma once
// Phase equilibrium of a stream at a state, read from its component curves (per pressure level
// the phase split, phase molecular weights and the composition of each phase along the level's
// curve), carried to the state's pressure by pressure_levels.h: phase fractions and molecular
// weights, the composition of each phase, and on request a flash, bubble point or dew point with
// the stream's own curve K-values (VLE method -stream).
//
// State: (P Pa, T K, h J/kg, x vapour mass quality), the pressure by the sign rules of
// BRACKET_PRESSURE_LEVELS and replaced by its magnitude. Curve code 1: the state is given by its
// temperature, 2 by its enthalpy. A state more than 0.01 K (1 J/kg) below the bubble state is
// liquid, more than that above the dew state vapour. The interpolation mode goes unchanged to
// INTERPOLATE_TABLE (0 linear, 1 the shape-keeping cubic).
//
// Phase order everywhere: first liquid, vapour, second liquid. Compositions are indexed by the
// stream's curve slot (1..50); slots not filled hold the marker 1e-20.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/pressure_levels.h"

namespace wymo {

struct Core;

using SlotVector = FArray<double, PACKAGE_RECORD_COMPONENTS>;
using PhaseTriple = FArray<double, 3>;

// Requests of STREAM_VLE_AT_POINT.
inline constexpr int64_t VLE_REQUEST_SPLIT = 0;   // the split, with z the stored composition
inline constexpr int64_t VLE_REQUEST_FLASH = 1;   // isothermal flash of z into x1 and y
inline constexpr int64_t VLE_REQUEST_BUBBLE = 2;  // bubble point of x1: T and y
inline constexpr int64_t VLE_REQUEST_DEW = 3;     // dew point of y: T and x1

// Phase mole fractions and mean molecular weights at the state (marker when the stream has no
// levels), and the second liquid's mass fraction of the stream (0 without a second liquid).
void INTERPOLATE_LEVEL_STATE(const Core& c,
                             int64_t stream,             // in: 1..20
                             int64_t mode,               // in: interpolation mode
                             int64_t code,               // in: curve code 1 or 2
                             LevelState& state,          // in/out: P replaced by |P|
                             PhaseTriple& fractions,     // out
                             PhaseTriple& mol_weights,   // out: kg/kmol
                             double& second_liquid);     // out: mass fraction

// Component mole fractions of the three phases at the state, for the stream's components whose
// presence flag is 1, each phase normalised over them when its sum exceeds 1e-10; with the phase
// fractions and molecular weights above. n returns the stream's component count. Status 0, or 3
// for a stream without levels (every output at its preset).
void STREAM_COMPONENT_SPLIT_AT_STATE(const Core& c,
                                     int64_t stream,            // in
                                     int64_t mode,              // in
                                     int64_t code,              // in
                                     LevelState& state,         // in/out
                                     SlotVector& x1,            // out: first liquid
                                     SlotVector& y,             // out: vapour
                                     SlotVector& x2,            // out: second liquid
                                     PhaseTriple& fractions,    // out
                                     PhaseTriple& mol_weights,  // out
                                     double& second_liquid,     // out
                                     int64_t& n,                // out
                                     int64_t& status);          // out

// The split above, then by request: 0 z := the stored composition; 1 flash of z over the
// stream's components at (state P, state T) from the vapour phase fraction of the split (x1 and y
// returned, the vapour fraction found is not); 2 bubble point of x1 (state T updated, y
// returned); 3 dew point of y (state T updated, x1 returned). Status: the split's for request 0,
// otherwise the solver's (flash.h); 3 for a stream without levels or an unknown request.
void STREAM_VLE_AT_POINT(Core& c,
                         int64_t stream,            // in
                         int64_t request,           // in: 0..3
                         int64_t mode,              // in
                         int64_t code,              // in
                         LevelState& state,         // in/out
                         SlotVector& z,             // in (request 1) / out (request 0)
                         SlotVector& x1,            // out (in for request 2)
                         SlotVector& y,             // out (in for request 3)
                         SlotVector& x2,            // out
                         PhaseTriple& fractions,    // out
                         PhaseTriple& mol_weights,  // out
                         double& second_liquid,     // out
                         int64_t& status);          // out

// No calculation calls the three below.

// From a stream property record (50 slots): out(1) the record temperature, out(2..5) density,
// specific heat, viscosity and conductivity of the phase (1 liquid, 2 vapour), out(6) its Prandtl
// number cp mu / k (0 without a conductivity), out(9) its relative density change per kelvin,
// out(10) slot 50; out(7) and out(8) the marker. A shorter record is a program error (CoreError).
void PROPERTY_DIFFERENCE_STEP(int64_t phase,                    // in: 1 liquid, 2 vapour
                              ArrayRef<const double> record,    // in: 50 slots
                              FArray<double, 10>& out);         // out

// G(k, l) = sum x_i x_j M(i, j) over the pairs with class(i) = k and class(j) = l, divided by
// sum x_i x_j over the same pairs (0 for a class pair without weight). Components of another
// class take no part; n outside 0..50 or beyond the vectors is a program error (CoreError).
void SUM_PHASE_PAIR_PRODUCTS(int64_t n,                                  // in: 0..50
                             ArrayRef<const int64_t> classes,            // in: 1 or 2 each
                             ArrayRef<const double> x,                   // in
                             const FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_RECORD_COMPONENTS>& M,  // in
                             FArray<double, 2, 2>& G);                   // out

// From the given entry of the state (temperature for code 1, enthalpy for 2) the other two of
// temperature, enthalpy and quality along each level's curve, blended between the levels, into
// the state; slopes(k) is d(entry k + 1)/d(given entry), 1 where not formed.
void INTERPOLATE_LEVEL_STATE_ALT(const Core& c,
                                 int64_t stream,          // in
                                 int64_t mode,            // in
                                 int64_t code,            // in: 1 or 2
                                 LevelState& state,       // in/out
                                 FArray<double, 3>& slopes);  // out

}  // namespace wymo
