#pragma once
// Handing the results to the host by name: every name of RESULT_NAMES from the result block,
// the insert results read from the core in place, and the 44 stream composition arrays. Every
// write goes to the host with force, so each value written gets source 2 (the material names,
// sent as texts, keep the host's source); a marker, and an integer 0 or -32767, is never written.
#include <cstdint>
#include <string_view>

#include "core/heat_transfer/insert_component_blocks.h"
#include "core/results/result_blocks.h"

namespace wymo {

class ArrayMap;
class ScalarMap;
struct ResultBlock;
struct INSERT_COMPONENT_BLOCK;
struct STREAM_COMPOSITION_RESULTS;

// The scalar map takes the 480 real scalars and the 9 material-name texts; the array map the
// array results, the insert results and the stream compositions. Either map may be absent, which
// skips only its own part. Without results of the case (`came` false: the block holds its
// markers) the texts are not written either, neither the material names nor the insert texts, nor
// the insert results: what did not come leaves the host's variables as they were. Always returns
// true.
bool TransferResults(ResultBlock& block,
                     INSERT_COMPONENT_BLOCK& inserts,               // in: the core's insert results
                     STREAM_COMPOSITION_RESULTS& compositions,      // in: the core's stream compositions
                     ScalarMap* scalars,
                     ArrayMap* arrays,
                     bool came = true);                             // in: the case's results came

// 44 arrays of 51 values, one row of a composition table each: 22 for the tube side (stream 1,
// names ending TS), then the same 22 for the outside (stream 2, OT). The scalar map is not used.
void TransferStreamResults(ArrayMap& arrays, ScalarMap* scalars, STREAM_COMPOSITION_RESULTS& compositions);

// The stream arrays in the order written: name stem, composition table (1 inlet fractions,
// 2 outlet fractions, 3 inlet flows, 4 outlet flows) and row.
struct StreamResultArray {
    std::string_view stem;  // TS or OT is appended
    int64_t table;
    int64_t row;
};
extern const StreamResultArray STREAM_RESULT_ARRAYS[22];

}  // namespace wymo
