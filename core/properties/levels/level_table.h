#pragma once
// The level table of a data set (one pressure level of one stream): the slopes dT/dh and dx/dh,
// the apparent latent heats and the end specific heats that the property evaluation reads along
// the set's T-h-x curve, with the bubble or dew point added where the curve starts or ends inside
// the two-phase range; and, for sets whose curve comes from input tables, the split of the mixture
// enthalpy into liquid-phase and vapour-phase enthalpies.
//
// No value that these operations store is infinite or NaN. Where a specific heat is missing or
// not positive, or an estimate would divide by zero, a finite fallback stands in (said at each
// operation) and check warning 879 is raised once for the set, with the stream as the item, the
// curve point concerned as the fourth word, and the point's temperature and the level pressure as
// values. The dew-limit warning of the build carries 0 as the fourth word.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Check code of the level-table warnings.
inline constexpr int64_t LEVEL_TABLE_WARNING = 879;

// Builds the level table of set s from its curve and index triple as they stand; it may run
// again for the same set (the regridding does) and starts afresh each time.
// Phase code 0 or 1: only the end specific heats of that phase. Phase code 2: the slopes, latent
// heats and end specific heats of the two-phase curve; a curve starting (ending) inside the
// two-phase range gains the bubble (dew) point as a new first (last) point, using the boundary
// slopes of set s - 1 when that set is an earlier level of the same stream. A dew estimate beyond
// Tn + 500 K + 1e-4 K/Pa x P raises warning 879 and is cut to that limit.
// Fallbacks: a specific heat that is missing or not positive is taken from the curve's own
// enthalpy rise over the nearest single-phase interval of that phase (liquid 2000, vapour 1000
// J/(kg K) when the curve has none); an added end point whose slope estimate divides by zero is
// placed along the level's own latent heat and dT/dh at its end. A curve with no room for an
// added point (26 points) keeps its end as it is, with warning 879.
// A set outside 1..40, a set of no stream or a curve of more than 26 points is a program error
// (CoreError).
void BUILD_LEVEL_TABLE(Core& c,
                       int64_t set,                                          // in: 1..40
                       const FArray<int64_t, PACKAGE_DATA_SETS>& phase_codes,  // in: SET_PHASE_CODE
                       PACKAGE_STATUS& status);                              // in/out: warnings

// Raises warning 879 for a level-table value replaced by its fallback at curve point `point` of
// the stream's level at pressure P, T the point's temperature.
void raise_level_table_warning(Core& c,
                               int64_t stream,           // in: 1..20
                               int64_t point,            // in: curve point
                               double T,                 // in: K
                               double P,                 // in: Pa
                               PACKAGE_STATUS& status);  // in/out

}  // namespace wymo
