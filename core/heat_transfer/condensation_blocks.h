#pragma once
// The working records of a condensing step: the detailed result of the condensing side and the
// option record that the film-coefficient iteration hands to the condensation routines.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/held_power_blocks.h"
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

// The condensing step's values that depend on the bulk flow alone, held for the passes of its
// film iteration, each under the arguments of its form (core/base/held.h).
using HeldAnnularFilm = Held<double, double, double>;  // the film's T+ of its Reynolds and Prandtl numbers
struct AnnularHeldValues {
    HeldPower Re_v_shear, Re_v_gravity;  // Re_v^0.6 and Re_v^0.1 of the stratified-top share
    HeldPower phi_4;                     // (pi beta)^4 of the top film's angle factor
    HeldAnnularFilm film;
};
// The condensable fraction of the vapour at the step's bulk temperature (K) and pressure (Pa),
// read from the stream's level tables (their version is in the key).
using HeldCondensableFraction = Held<double, double, double>;
struct CondensationHeldValues {
    AnnularHeldValues annular;
    HeldCondensableFraction fraction;
};

}  // namespace wymo
