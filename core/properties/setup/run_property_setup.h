#pragma once
// The run's property set-up: the property package built once per check or execute run from the
// checked input, and the phases of its streams checked against the input's options.
#include "core/checks/check_blocks.h"

namespace wymo {

struct Core;

// Stream 1 is the tube side and, when the x-side is another fluid (item 250.1 = 3), stream 2
// the x-side; dry and humid air need no package stream. The package's range spans both sides'
// property temperature ranges. The counts the input check gathered before survive the package's
// reset of the status block; the package's own are added to them. Afterwards each side's phase
// (0 none, 1 liquid only, 2 vapour only, 3 two-phase) is stored in CHK_STREAM_CODES(6, side),
// and a tube side of one phase only takes that phase as its application (CHK_OPTION_CODES(3));
// a tube side whose generated data are two-phase and whose qualities declare one phase it leaves
// on its way to the x-side's inlet temperature (a vapour cooled below its dew point, a liquid
// heated above its bubble point) takes the two-phase application, as the older road rates it;
// phase separation in the headers (item 20.3 = 3) without a two-phase tube side becomes option
// 2 with warning 615; a liquid-only x-side is error 614, recorded at once.
void SETUP_RUN_PROPERTIES(Core& c,
                          CHECK_COUNTERS& counters);  // in/out: errors and warnings added
}  // namespace wymo
