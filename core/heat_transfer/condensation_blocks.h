#pragma once
// The working records of a condensing step: the detailed result of the condensing side and the
// option record that the film-coefficient iteration hands to the condensation routines.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

// Five reals: 1 the condensing coefficient (vapour bulk to wall), 2 the condensate-film
// coefficient of the film form, 3 and 4 the two component coefficients of that form, 5 the
// coefficient between the vapour bulk and the condensate surface.
inline constexpr int64_t CONDENSING_RESULT_VALUES = 5;
using CondensingResults = FArray<double, CONDENSING_RESULT_VALUES>;

// Four words: 1 the condensation method (2 the interface method for non-condensable gas), 2 not
// read here, 3 the reflux flag, 4 zero.
using CondensationOptions = FArray<int64_t, 4>;
inline constexpr int64_t CONDENSATION_INTERFACE_METHOD = 2;

// Component vectors of the condensing stream, one slot per component.
using ComponentVector = FArray<double, PACKAGE_RECORD_COMPONENTS>;
using ComponentPairTable = FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_RECORD_COMPONENTS>;

// Statuses of the interface method.
inline constexpr int64_t INTERFACE_CONVERGED = 0;
inline constexpr int64_t INTERFACE_NEAR = 10;       // a limit reached, the fluxes within 5 %
inline constexpr int64_t INTERFACE_LIMIT = 20;      // a limit reached

}  // namespace wymo
