#pragma once
// A stream's states against its property data. The property package interpolates a stream's
// curves and phase tables over the temperatures its data cover and extrapolates beyond them
// without a word; the linear phase lookups hold their values from 100 segment widths beyond the
// ends. The final sweep of an iteration gathers, node by node, the coldest and hottest state of
// the tube-side stream (and of another fluid on the x-side) and whether any node lay beyond the
// phase tables' limits; its end judges them, once per stream: 4034 (counted) when a state lies
// far outside the data's range, 4035 (the case stops) beyond the limits, where the properties no
// longer follow the temperature and every result built on them would be wrong.
#include <cstdint>

#include "core/model/step/model_blocks.h"

namespace wymo {

struct Core;

// The temperature range of a stream's property data: the lowest and highest temperature of its
// first and last data set. False when the stream has no data sets or no range (an end missing, or
// the upper not above the lower).
bool stream_table_range(Core& c,
                        int64_t stream,  // in: 1..20
                        double& low,     // out: K
                        double& high);   // out: K

// A state of the stream found beyond its property data by more than their extrapolation may
// reach: 4035 (the case stops) naming the stream, the state's temperature, the data's range and
// the limit passed. Returns the raising's status.
int64_t raise_state_beyond_limit(Core& c,
                                 int64_t stream,  // in: 1..20
                                 double T,        // in: K, the state reached
                                 double low,      // in: K, the data's range
                                 double high,     // in: K
                                 double limit);   // in: K, the limit passed

// The final sweep begins: nothing reached yet on either side.
void clear_reached_states(Core& c);

// One evaluated node of the final sweep: its tube-side state (temperature, pressure, quality
// after the step heat transfer) and, where the x-side is another fluid, its x-side temperature.
void note_reached_states(Core& c,
                         const MarchNode& node);  // in: the node as the evaluation left it

// The final sweep has ended: per stream, 4035 when a node lay beyond its phase tables' limits
// (returns 1), else 4034 when its coldest or hottest state lies beyond its data's range by more
// than the larger of 5 K and a quarter of the range. Returns the status (2, or 1 after 4035).
int64_t judge_reached_states(Core& c, int64_t IERFTL);

}  // namespace wymo
