#pragma once
// The data of one component data set of the property package: its card echo (lines 401 to 441),
// its report (identity, streams, constants, tables, interaction parameters), its component-bank
// lines, and the component list of a stream.
#include <cstdint>

#include "core/base/farray.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t COMPONENT_CARD_ECHO = 1;   // index below 0: the stream's component list
inline constexpr int64_t COMPONENT_REPORT = 2;
inline constexpr int64_t COMPONENT_BANK_EXPORT = 3;

// Mode 1 with index > 0: the card echo; with index < 0: the component list of stream -index, on
// the first open report unit. Mode 2: the report, flag_or_unit the print flag (0 nothing, 1 first
// unit, 2 second unit, other both). Mode 3: the bank lines on unit flag_or_unit; a databank code
// that the three one-digit fields of line 401 cannot hold is not exported (a warning line on the
// report units says so).
void PRINT_COMPONENT_DATA(Core& c,
                          PROPERTY_REPORT_CONTEXT& context,  // in/out: page state
                          int64_t flag_or_unit,              // in: see above
                          int64_t mode,                      // in: 1, 2 or 3
                          int64_t index,                     // in: component data set 1-20 (mode 1: or -stream)
                          int64_t layout_flag);              // in: 0 point lines, 1 property lines 411-435

// The interaction section of component C: mode 2 the parameters k(C, J) for J = C + 1 to the last
// partner, three to a line; modes 1 and 3 the stored lines 441 of C.
void PRINT_INTERACTION_DATA(Core& c,
                            PROPERTY_REPORT_CONTEXT& context,                 // in/out: page state
                            int64_t flag_or_unit,                             // in: as PRINT_COMPONENT_DATA
                            int64_t mode,                                     // in: 1, 2 or 3
                            int64_t C,                                        // in: component data set
                            int64_t last_partner,                             // in: mode 2
                            const FArray<int64_t, PACKAGE_COMPONENTS>& bank_codes);  // in

}  // namespace wymo
