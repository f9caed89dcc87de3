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

// The binary coefficients of the stored lines 441, in their order, into BINARY_COEFFICIENTS: a
// partner given by databank code is the last of the component data sets 1..component_count with
// that code, one given negative is that component number; each line's items are checked (line
// kind 12) and a coefficient whose check gave an error is left as it was. The matrix is kept
// symmetric, its diagonal 0.
void FILL_INPUT_PAIR_COEFFICIENTS(Core& c,
                                  PROPERTY_REPORT_CONTEXT& context,  // in/out: the checks' report context
                                  int64_t component_count,           // in: component data sets of the input
                                  PACKAGE_STATUS& status);           // in/out

// Every coefficient of the run's streams in the order the intake sets them: the databank's pair
// table for the components of each SRK set from the databank, then the lines 441. Without it the
// table intake would leave the matrix unset, and every equilibrium of the run would take k = 0
// whatever the input gives.
void FILL_STREAM_PAIR_COEFFICIENTS(Core& c,
                                   PROPERTY_REPORT_CONTEXT& context,  // in/out: the checks' report context
                                   PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
