#pragma once
// Velocities of a reflux-condensation step for the step report: the superficial condensate
// velocity, the vapour velocity at the step inlet and the flooding velocity at which the rising
// vapour would hold the condensate back (inclined tubes by a Froude-Ohnesorge form, horizontal
// and vertical tubes by a Kutateladze-number form), with the warnings that go with them.
#include <cstdint>

namespace wymo {

struct Core;

// Every call raises 4029 (the flooding prediction is uncertain); 4030 when the vapour velocity
// exceeds 0.8 of the flooding velocity. A step without condensate in a horizontal or vertical
// tube has no flooding limit of that form: VUTF is then 0 and 4030 is not raised. The traces
// follow the monitor switches of QMONTR (21 the input trace, 14 the output) when the trace flag
// is 1. IERFTL returns the status of the property look-ups, then the action word of the last
// message raised.
void QRTVEL(Core& c,
            double GFTVI,     // in: vapour flow entering the step, kg/s
            double GFTVO,     // in: vapour flow leaving the step, kg/s
            double PSTSI,     // in: pressure at the step inlet, Pa
            double PSTSO,     // in: pressure at the step outlet, Pa
            double TTTSI,     // in: temperature at the step inlet, K
            double TTTSO,     // in: temperature at the step outlet, K
            double& VUTL,     // out: superficial condensate velocity, m/s
            double& VUTV,     // out: vapour velocity at the inlet, m/s
            double& VUTF,     // out: flooding velocity, m/s
            int64_t trace,    // in: 1 when traces are allowed
            int64_t KTURW,    // in: tube row of the step
            int64_t MONTR,    // in: monitor unit
            int64_t& IERFTL); // out

}  // namespace wymo
