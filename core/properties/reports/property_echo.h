#pragma once
// The echo of one data set's property input as the package holds it after intake: the stream and
// set header, the items of lines 302 to 305 and the liquid, T-h-x and vapour tables, converted to
// the report's unit set with their unit labels.
#include <cstdint>

#include "core/pages/page_blocks.h"

namespace wymo {

struct Core;
struct PROPERTY_REPORT_CONTEXT;

// Writes the echo of data set s to the context's first unit only, with page control; nothing when
// the first unit is below 1 or s is not a data set. The unit set (context word 7, 1-6) gives the
// factors and labels: 4-6 print absolute temperatures.
void PRINT_STREAM_PROPERTY_INPUT(Core& c,
                                 PROPERTY_REPORT_CONTEXT& context,  // in/out: page words advance
                                 int64_t s);                        // in: data set 1-40

}  // namespace wymo
