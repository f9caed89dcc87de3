#pragma once
// The first step of the direct (mode-2) intake of the property package: every stream data set of
// the property records is given its stream and its header items of lines 302 to 305 are checked
// and stored; the component data sets (lines 402) are checked and linked to their streams, bank
// sets and NEL40 components are fetched, a stream described by a single databank set gets a
// component of its own, the binary coefficients of line 441 are filled, and each set is given a
// name, a component count, phase code and point counts.
//
// Check entry 828 (warning): a data set repeats the previous set's stream and pressure and is
// dropped (stream; set pressure Pa).
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/intake/data_set_preparation.h"

namespace wymo {

struct Core;

inline constexpr int64_t CHECK_REPEATED_LEVEL = 828;

void READ_PROPERTY_SETS_DIRECT(Core& c,
                               PROPERTY_REPORT_CONTEXT& context,  // in/out: report units and unit set
                               const StreamFlags& basis,          // in: -1 compositions come from the component data
                               int64_t mol_weight_required,       // in: 1 makes line 303 item 3 required
                               int64_t stream_count,              // in: 1-20
                               const StreamValues& pressures,     // in: system pressure of each stream, Pa
                               PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
