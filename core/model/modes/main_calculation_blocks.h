#pragma once
// The field arrays of the march, one set for the three main calculation levels: the forward, the
// backward and the combined level each start by clearing and filling them, and none reads what
// another left, so one set serves them all. They live as long as the core; nothing is allocated
// per calculation. They start undefined: every level clears the case's extent before the march
// reads it, and a core that zeroed 12 MB of them would touch every page at each start.
#include <cstdint>

#include "core/base/farray.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/model/step/model_blocks.h"

namespace wymo {

// The most representative tube groups of a bundle: the length of the calculation sequence.
inline constexpr int64_t MAX_REPRESENTATIVE_GROUPS = SEQUENCE_WORDS / 5;

struct MAIN_CALCULATION_FIELDS {
    FArray<double, NODE_FIELD_CAPACITY> DFTSSH, SHTSS, SHTSU;  // (0:NTUSP, 1:NTUGM, 1:NTURW)
    FArray<int64_t, NODE_FIELD_CAPACITY> IITCN;                // as SHTSS
    FArray<double, ELEMENT_FIELD_CAPACITY> TTARS, GHARS;       // (1:NTUSP, 1:NTUGM, 0:NTURW)
    FArray<double, BAND_FIELD_CAPACITY> PDARL, VUARL;          // (NBNDL:NBNDH, 1:NTUGM, 0:NTURW)
    FArray<double, BAND_PRESSURE_CAPACITY> PSARL;              // (NBNDL:NBNDH, 1:NTUGM)
    FArray<double, MAX_REPRESENTATIVE_GROUPS> GFTSRG;          // flow of one tube of each group
    FArray<double, MAX_REPRESENTATIVE_GROUPS> GFTSRG_STEP;     // log of its last change by the redistribution
};

}  // namespace wymo
