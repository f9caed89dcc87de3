#pragma once
// Installs a complete property table that another part of the system has computed (the x-side
// gas tables of the run's property set-up) as a new data set (pressure level) of a stream, then
// builds its level table and regrids it, so that the evaluation treats it like a set built from
// property input.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/properties/blocks/mode2_blocks.h"

namespace wymo {

struct Core;

// stream 0 asks for a new stream (the highest in use + 1), whose number comes back; level 0
// appends a set after the stream's last one, a positive level asks for that level (at most one
// past the stream's last set). The level the set received comes back. A set that would lie
// beyond the 40 data sets, or that belongs to another stream, is refused: nothing is written,
// error P10 ("LEVEL") is counted in the status and level 0 comes back.
void ADD_STREAM_DATA_SET(Core& c,
                         int64_t& stream,             // in/out
                         int64_t& level,              // in/out
                         double pressure,             // in: Pa
                         const AddedSetTable& table,  // in: SI, marker where not given
                         PACKAGE_STATUS& status);     // in/out

}  // namespace wymo
