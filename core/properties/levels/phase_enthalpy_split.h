#pragma once
// The level arrays of a two-phase data set whose curve comes from input tables: the level's
// pressure, temperatures and point indices from the set's own T-h-x curve, and the split of the
// mixture enthalpy of every curve point into a liquid-phase and a vapour-phase enthalpy with
// h = (1 - x) hL + x hV, which the evaluation interpolates between levels.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"

namespace wymo {

struct Core;

// Copies SET_PRESSURE, the 26 curve temperatures and the curve's index triple of set s into its
// level arrays, then splits the set's phase enthalpies (SPLIT_PHASE_ENTHALPIES) in place. A set
// outside 1..40 is a program error (CoreError).
void PREPARE_TABLE_LEVEL(Core& c,
                         int64_t set,              // in: 1..40
                         PACKAGE_STATUS& status);  // in/out: warning 879

// Single-phase points take the mixture enthalpy as their phase's enthalpy. Across the two-phase
// range IB..ID, unless both a liquid and a vapour enthalpy were given there: the liquid starts at
// the bubble enthalpy and the vapour ends at the dew enthalpy, each phase rising with its own
// specific heat (the stream's tables at the pressure), and what the curve holds beyond that is
// shared between the phases by quality, so the curve is reproduced exactly. Given phase
// enthalpies in the range are kept. A pure fluid (bubble and dew within 0.1 K) keeps the bubble
// and dew enthalpies across the range.
// When the two phases' sensible heats sum to zero at the dew point (no specific heats), the
// excess goes half to each phase, with warning 879 (fourth word the dew index).
// Returns the bubble index.
int64_t SPLIT_PHASE_ENTHALPIES(Core& c,
                               int64_t stream,               // in: 1..20, for the specific heats
                               int64_t IB,                   // in: bubble index, 0 none
                               int64_t ID,                   // in: dew index, 0 none
                               int64_t N,                    // in: point count, at most 26
                               double P,                     // in: pressure, Pa
                               ArrayRef<const double> curve,  // in: 26 T (K), 26 h (J/kg), 26 x
                               ArrayRef<double> hL,          // in/out: 26 liquid enthalpies, J/kg
                               ArrayRef<double> hV,          // in/out: 26 vapour enthalpies, J/kg
                               PACKAGE_STATUS& status);      // in/out: warning 879

}  // namespace wymo
