#include "core/results/final_results.h"

#include <string>

#include "core/base/error.h"
#include "core/results/result_blocks.h"

namespace wymo {

const FinalResultArray& final_result_array(const FINAL_RESULT_ARRAYS& a, int64_t k) {
    switch (k) {
        case 1: return a.WDGEOM;
        case 2: return a.WDFLOW;
        case 3: return a.WDHEAT;
        case 4: return a.WDSTAT;
        case 5: return a.WDPRES;
        case 6: return a.WDPROP;
        case 7: return a.WDTUBE;
        case 8: return a.WDUNIT;
        case 9: return a.WDFANS;
        case 10: return a.WDMECH;
    }
    throw CoreError("final_result_array", "no final result array " + std::to_string(k));
}

FinalResultArray& final_result_array(FINAL_RESULT_ARRAYS& a, int64_t k) {
    return const_cast<FinalResultArray&>(final_result_array(static_cast<const FINAL_RESULT_ARRAYS&>(a), k));
}

CompositionTable& composition_table(STREAM_COMPOSITION_RESULTS& s, int64_t k) {
    switch (k) {
        case 1: return s.inlet_fractions;
        case 2: return s.outlet_fractions;
        case 3: return s.inlet_flows;
        case 4: return s.outlet_flows;
    }
    throw CoreError("composition_table", "no composition table " + std::to_string(k));
}

}  // namespace wymo
