#pragma once
// The unit results of a converged case or design-search candidate: heat loads and the heat
// balance, stream properties and velocities, the unit's overall dimensions, the fans (rated when
// given, else selected), an optional trace of the result blocks, the metal weights and the cost
// estimate, in that order.
#include <cstdint>

namespace wymo {

struct Core;

// The stages in their fixed order. A fatal heat-load or property stage (IERFTL 1) skips the
// dimensions and the fans; the trace, the weights and the cost estimate always run, on whatever
// the blocks hold. The natural-convection mode (JOPTNQ 2) has no fan stage. IERFTL is passed to
// the stages that take one and never set here: 1 on return means a stage stopped, 2 a counted
// warning, otherwise it is as the caller passed it.
void ESTIMATE_UNIT_RESULTS(Core& c, int64_t& IERFTL);

// The trace of WGFTSX (with its per-group arrays over the tube groups in use), WHUNIT, WNOISE
// and WSTPRP on the monitor unit, written without condition.
void UCWOUT(Core& c);

// The static pressure the selected fan must deliver: fan guard, steam coil, bundle and louvres.
double fan_static_pressure(const Core& c);

}  // namespace wymo
