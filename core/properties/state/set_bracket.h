#pragma once
// A phase molecular weight of a stream from its data sets: linear in temperature within a set's
// table (never extrapolated), linear in pressure between the two sets that bracket the pressure.
#include <cstdint>

namespace wymo {

struct Core;

// Phase 1 asks for the liquid tables, 2 for the vapour tables; a phase whose bracketing sets have
// no table switches to the other one. A negative temperature asks for the stream's own molecular
// weight (flag 1 when below 1). Flag 0: value found, or left as it came when the stream has no
// table of either phase; flag 1: no data (result 0), also when the search would switch phase
// back and forth. Stream 1..20, temperature K, pressure Pa (its magnitude is used).
void BRACKET_PROPERTY_ENTRY(const Core& c,
                            int64_t stream,       // in
                            int64_t phase,        // in: 1 liquid, 2 vapour
                            double temperature,   // in: K
                            double pressure,      // in: Pa
                            double& result,       // in/out: kg/kmol
                            int64_t& flag);       // out

}  // namespace wymo
