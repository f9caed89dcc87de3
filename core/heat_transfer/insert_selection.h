#pragma once
// The choice of an insert designation by the insert component for the entry that asks
// for one: the duty goes to the component, which proposes a designation; the exchanger is rated
// with it through the checking calculation and the tube-side pressure drop goes back, until the
// component accepts one or ten rounds have passed. Progress goes to the host monitor as "KX4"
// lines of 120 characters.
#include <cstdint>
#include <functional>

namespace wymo {

struct Core;

// The checking calculation of the current case; sets its status to 1 on a fatal error.
using InsertCheckingCalculation = std::function<void(int64_t& status)>;

// Runs the selection for the entry of calculation type 1. Errors of the selection call
// end it before any calculation. The chosen designation becomes the entry's previous part
// number for a later input of type 2. After ten rounds without acceptance the designation kept is
// the one the tenth round rated.
void SELECT_TUBE_INSERTS(Core& c,
                         int64_t& status,  // in/out: the dispatcher's calculation status
                         const InsertCheckingCalculation& checking_calculation);

}  // namespace wymo
