#pragma once
// How a generated data set's components divide between liquid and vapour at its grid
// temperatures: the report layout with component names on the first report unit, a compact
// numeric layout on the second.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Prints the grid of the set last laid (the working grid of PROPERTY_PACKAGE_CONTROL) for the
// components first..last of the stream. Print flag: 0 nothing, 1 first unit only, 2 second unit
// only, other values both. Reservations and the closing line count on the first unit only.
void PRINT_STREAM_COMPOSITION(
    Core& c,
    PROPERTY_REPORT_CONTEXT& context,                                     // in/out: page state
    int64_t print_flag,                                                   // in: tens digit of the output code
    int64_t stream,                                                       // in: printed number
    int64_t first,                                                        // in: first component data set
    int64_t last,                                                         // in: last component data set
    const FArray<int64_t, PACKAGE_COMPONENTS>& component_numbers,         // in: number within the stream
    const FArray<FixedText<20>, PACKAGE_COMPONENTS>& component_names,     // in
    const FArray<double, PACKAGE_COMPONENTS>& mass_fractions,             // in: overall
    const FArray<double, PACKAGE_COMPONENTS>& mole_fractions,             // in: overall
    const FArray<double, PACKAGE_COMPONENTS>& mol_weights);               // in: kg/kmol

}  // namespace wymo
