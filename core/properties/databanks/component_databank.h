#pragma once
// Component data from outside the input deck: databank codes from component names, the binary
// interaction coefficients of the databank's component pairs, and one component's constants and
// tables fetched from the NEL40 databank.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"

namespace wymo {

struct Core;

// Data sources of a component or data set that name a databank.
inline constexpr int64_t SOURCE_NEL40 = 3;
inline constexpr int64_t SOURCE_PPDS = 4;
inline constexpr int64_t SOURCE_PPDS_VLE = 5;
inline constexpr int64_t SOURCE_DIPPR = 7;

// The databank code of a component name: the first five characters from its first non-blank one
// (within columns 1-19; columns past 20 count as blanks), matched exactly against the component
// code table. Source 3 gives the NEL40 code 1-40, sources 4 and 5 the PPDS number, source 7 the
// DIPPR number. "PETRO" (a petroleum fraction) gives 9999 under source 4 and 0 elsewhere. Another
// source, a blank name or an unknown key gives 0.
void LOOKUP_COMPONENT_CODE(int64_t data_source,                        // in
                           const FixedText<PROPERTY_NAME_LENGTH>& name,  // in
                           int64_t& result);                             // out

// For each pair i < j of components first..last that both come from the NEL40 databank (source 3)
// and whose pair is in the binary pair table, K(i, j) and K(j, i) take the table's coefficient.
// Every other entry keeps its value.
void FILL_BINARY_PAIR_COEFFICIENTS(int64_t first,                                   // in
                                   int64_t last,                                    // in
                                   const FArray<int64_t, PACKAGE_COMPONENTS>& codes,    // in: databank codes
                                   const FArray<int64_t, PACKAGE_COMPONENTS>& sources,  // in: data sources
                                   FArray<double, PACKAGE_COMPONENTS, PACKAGE_COMPONENTS>& K);  // in/out

// Component j from the NEL40 databank: its name and constants, then its saturated-liquid and
// saturation-line properties (unless it is vapour only) and its ideal-gas properties (unless it is
// liquid only) on 12 temperatures around T1..T2 (either may be the larger), in SI.
//   A code the databank has no data for (status 304), or a databank that is not there (9999),
//   raises error P33 and sets the status's last severity to 2; nothing is tabulated. The name and
//   the constants are stored in any case: whatever the databank did not deliver is the marker, and
//   the critical molar volume is stored only when the critical density is given and above 0.
//   A lower temperature above 1.5 Tc raises warning P33 (R1 = Tc) and the tabulation goes on.
//   A point with a status above 0 raises P34 (error or warning by the status), a range line and
//   check entry 833; the point is stored all the same.
void FETCH_NEL40_COMPONENT(Core& c,
                           PROPERTY_REPORT_CONTEXT& context,  // in/out
                           int64_t j,                         // in: component number 1-20
                           int64_t code,                      // in: databank code 1-40
                           double T1,                         // in: K
                           double T2,                         // in: K
                           PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
