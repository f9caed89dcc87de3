#pragma once
// Words of a case that the named blocks have no place for: the design words that the unit
// results read beside the blocks, and what the fan selection keeps from one call to the next.
#include <cstdint>

#include "core/base/missing.h"

namespace wymo {

struct UNIT_RESULT_WORDS {
    // The bay width of the design limits (m), written by the design-search step and the x-side
    // installation set-up; the marker until one of them has run.
    double SEARCH_BAY_WIDTH = MISSING_VALUE;
    // Written by the input preparation for the fan selection.
    int64_t NFAMNQ = 0;  // least fans per bay (0 with no fans)
    int64_t JFMRGQ = 0;  // fan margin option: 1 the margin rules apply, 2 they do not
    double DDSIDQ = 0;   // side allowance at each bundle edge (m)
    int64_t NFAGVQ = 0;  // the given fans per bay, kept by the installation set-up
    // The material standard of the cost estimate (item 210.3; 0 reads as 1 and is written back).
    int64_t JSTDMQ = 0;
    // The five cost results: equipment, labour, finned tubes, headers and plates with the fixed
    // items, fans. Each estimate starts them at the marker; an estimate that ends early (no
    // databank, no positive price) leaves them there, and a reader must take the marker as
    // "no price", never as a cost.
    double CSTOTW = MISSING_VALUE;
    double CSLABW = MISSING_VALUE;
    double CSTUBW = MISSING_VALUE;
    double CSMATW = MISSING_VALUE;
    double CSFANW = MISSING_VALUE;
    // The fan selection's standard diameter (in) and fans per bay of its last call.
    int64_t FAN_SELECTION_DIAMETER = 0;
    int64_t FAN_SELECTION_COUNT = 1;
};

}  // namespace wymo
