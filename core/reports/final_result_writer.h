#pragma once
// The final result arrays of a case: the output phase turns the calculation blocks into ten
// arrays of 100 slots in pure SI (lengths m, temperatures K, pressures Pa, flows kg/s, loads W,
// angles rad, counts and codes as whole-number reals), which the reports read and the engine
// hands to the host slot by slot. A slot nothing stores keeps the missing marker.
#include <cstdint>

#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Fills the ten arrays in place from the blocks, with the per-pass pressure drops and the
// material names; every slot and the 200 rows of the per-pass pressure drops are set to the
// marker first. passes is the number of tube-side passes. Besides the arrays, the tube-side bubble
// and dew points are written into QHUNIT (see final_result_states.h, which also lists the
// warnings raised on the way).
//
// Every quotient whose divisor is 0 or not given, or whose numerator is not given, leaves its
// slot at the marker, so that no infinite or meaningless value reaches the host.
void WRTFIN(Core& c,
            int64_t passes,
            FinalResultArray& WDGEOM,
            FinalResultArray& WDFLOW,
            FinalResultArray& WDHEAT,
            FinalResultArray& WDSTAT,
            FinalResultArray& WDPRES,
            FinalResultArray& WDPROP,
            FinalResultArray& WDTUBE,
            FinalResultArray& WDUNIT,
            FinalResultArray& WDFANS,
            FinalResultArray& WDMECH);

// destination := source when the source is given (IS_GIVEN); otherwise unchanged.
void COPY_IF_SET(double& destination, double source);

// destination := source as a real when the source is not 0; otherwise unchanged.
void INT_TO_REAL_IF_SET(double& destination, int64_t source);

// The logarithmic mean of the end temperature differences d1 = |TTTSIU - TTAROU| and
// d2 = |TTTSOU - TTARIU| (K): (d1 - d2) / ln(d1 / d2), or d1 when d1 / d2 lies within
// 0.9999 to 1.0001. The marker when either difference is 0 (no logarithm exists) or a
// temperature is not given.
double end_point_mean_difference(double TTTSIU, double TTAROU, double TTTSOU, double TTARIU);

}  // namespace wymo
