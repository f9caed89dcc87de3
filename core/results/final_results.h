#pragma once
// Access by number and by result name to the final result arrays, and by number to the
// composition tables.
#include "core/results/result_blocks.h"
#include "core/results/result_names.h"

namespace wymo {

struct Core;

// Final result array k (1 to 10) in the order of the members of FINAL_RESULT_ARRAYS.
FinalResultArray& final_result_array(FINAL_RESULT_ARRAYS& a, int64_t k);
const FinalResultArray& final_result_array(const FINAL_RESULT_ARRAYS& a, int64_t k);

// The ten final result arrays addressed by the names of their slots: r["HtLdTotal"] is slot 7 of
// WDHEAT. The name is looked up while compiling (a name the table of result_names.h does not
// hold does not compile), so a slot costs an index at run time, as a number would.
class FinalResults {
public:
    FinalResults(FinalResultArray& WDGEOM, FinalResultArray& WDFLOW, FinalResultArray& WDHEAT,
                 FinalResultArray& WDSTAT, FinalResultArray& WDPRES, FinalResultArray& WDPROP,
                 FinalResultArray& WDTUBE, FinalResultArray& WDUNIT, FinalResultArray& WDFANS,
                 FinalResultArray& WDMECH)
        : arrays_{&WDGEOM, &WDFLOW, &WDHEAT, &WDSTAT, &WDPRES, &WDPROP, &WDTUBE, &WDUNIT, &WDFANS, &WDMECH} {}
    double& operator[](ResultSlotName name) const { return (*this)[name.at]; }
    double& operator[](FinalResultSlot s) const { return (*arrays_[s.array - 1])(s.slot); }

private:
    FinalResultArray* arrays_[10];
};

// Composition table k (1 to 4) in the order of the members of STREAM_COMPOSITION_RESULTS.
CompositionTable& composition_table(STREAM_COMPOSITION_RESULTS& s, int64_t k);

}  // namespace wymo
