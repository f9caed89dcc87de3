#pragma once
// Values of the step's correlations held between calls, each under the arguments of the form that
// makes it (core/base/held.h; the powers' routines are in held_powers.h). What depends on the bulk
// flow alone is so raised once for a step's passes; what depends on the geometry alone, held in
// the step driver's working record, once for a tube type.

#include <cstdint>

#include "core/base/held.h"

namespace wymo {

// One power x^y, keyed on base and exponent.
using HeldPower = Held<double, double, double>;

// One natural logarithm ln x, keyed on x.
using HeldLog = Held<double, double>;

// The x-side values that depend on the bulk flow alone (Reynolds and Prandtl numbers) or on the
// geometry alone (the area ratio, the fin diameter ratio), not on the wall.
struct XsidePowerCache {
    HeldPower base_Re, base_Pr;          // plain-bank correlation: Re^m, Pr^0.34
    HeldPower set_Re, set_a, set_Pr;     // finned-bank P.F.R. sets: Re^alpha, a^gamma, Pr^-0.6667
    HeldLog fin_ratio;                   // ln(D_f / d_r) of the equivalent fin height
};

// The in-tube powers of the bulk flow: functions of Re, Pr and the Graetz number alone, which stay
// bit-identical between the passes of a step's film iteration while the wall temperature moves.
struct IntubeBulkPowers {
    double f_int;                         // laminar-turbulent interpolation weight (sloped, mixed)
    double Nu_dev;                        // developing laminar Nusselt number
    double Nu_0;                          // laminar, no property correction (sloped, mixed)
    double Nu_t0;                         // turbulent, no property correction (NaN where the forms leave it unread)
    double transition;                    // exp((min(Re, 10000) - 2200) / 730) (horizontal, mixed)
};

// The bulk powers of the flows a step evaluates, keyed on the arguments of their form (Re, Pr,
// the Graetz number, a sloped tube, the mixed forms): a two-phase step forms its liquid at two
// mass fluxes (the liquid's own share and the share over the liquid's cross-section) and its
// vapour at a third, each once a pass, so that one holder a phase would be displaced on every
// call; where its phases are about to become one it also forms both phases at the whole flow,
// up to five flows a pass, which three slots taken in turn displaced before each came round
// again (six or eight slots cost more to search than they save). The powers depend on their key
// alone, not on the phase, so the flows share the slots.
inline constexpr int IntubeBulkSlots = 5;
using IntubePowerCache = HeldSlots<IntubeBulkSlots, IntubeBulkPowers, double, double, double, bool, bool>;

// The void fraction of a step, formed at the step's mean quality and bulk properties: the same
// for every pass of the step's film iteration. Keyed on every argument of the void fraction.
struct VoidFractionValues {
    double slip, alpha;
    int64_t status;
};
using HeldVoidFraction =
    Held<VoidFractionValues, double, double, double, double, double, double, double, double>;

}  // namespace wymo
