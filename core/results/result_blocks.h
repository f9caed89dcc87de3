#pragma once
// The result areas of the output phase that reach the host: the final result arrays of a case in
// pure SI, the per-pass tube-side pressure drops, the material names, the tube wall temperatures
// per tube group and the stream compositions. The output phase fills them; the result callback
// hands all but the compositions to the engine, which reads the compositions in place.
//
// A fresh core holds the missing marker in every real and -32767 in the integer columns, the
// values the result resets write, so that nothing reaches the host before a run has set it.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"
#include "core/run/capacities.h"

namespace wymo {

inline constexpr int64_t FINAL_RESULT_SLOTS = 100;  // slots of each final result array

using FinalResultArray = FArray<double, FINAL_RESULT_SLOTS>;

// Ten arrays of 100 slots, then the input pass layout as two tables of 81: slot n of an array is
// its n-th quantity, the marker where the case set none.
struct FINAL_RESULT_ARRAYS {
    FinalResultArray WDGEOM = filled<FinalResultArray>(MISSING_VALUE);  // 1 bundle, tube types
    FinalResultArray WDFLOW = filled<FinalResultArray>(MISSING_VALUE);  // 2 flows, flow areas
    FinalResultArray WDHEAT = filled<FinalResultArray>(MISSING_VALUE);  // 3 heat loads, coefficients
    FinalResultArray WDSTAT = filled<FinalResultArray>(MISSING_VALUE);  // 4 stream states
    FinalResultArray WDPRES = filled<FinalResultArray>(MISSING_VALUE);  // 5 pressure drops
    FinalResultArray WDPROP = filled<FinalResultArray>(MISSING_VALUE);  // 6 stream properties
    FinalResultArray WDTUBE = filled<FinalResultArray>(MISSING_VALUE);  // 7 tube and fin details
    FinalResultArray WDUNIT = filled<FinalResultArray>(MISSING_VALUE);  // 8 unit layout, codes
    FinalResultArray WDFANS = filled<FinalResultArray>(MISSING_VALUE);  // 9 fans, noise
    FinalResultArray WDMECH = filled<FinalResultArray>(MISSING_VALUE);  // 10 weights, costs
    // The input pass layout: last tube number and pass of each pair, as reals.
    FArray<double, PASS_LAYOUT_PAIRS> WDLTNO = filled<FArray<double, PASS_LAYOUT_PAIRS>>(MISSING_VALUE);
    FArray<double, PASS_LAYOUT_PAIRS> WDPSNO = filled<FArray<double, PASS_LAYOUT_PAIRS>>(MISSING_VALUE);
};
static_assert(offsetof(FINAL_RESULT_ARRAYS, WDMECH) == 9 * FINAL_RESULT_SLOTS * 8);
static_assert(offsetof(FINAL_RESULT_ARRAYS, WDLTNO) == 10 * FINAL_RESULT_SLOTS * 8);

// Tube-side pressure drops per pass (Pa): column 1 entering the tubes, 2 along the tubes,
// 3 leaving the tubes, 4 across the connection after the pass; row k is pass k.
struct PASS_PRESSURE_DROP_ARRAYS {
    FArray<double, MAX_PASSES, 4> WDPASS = filled<FArray<double, MAX_PASSES, 4>>(MISSING_VALUE);
};

// Material names: 1 the tube, 2 to 5 the fins of tube types 1 to 4, 6 the header; blank-padded,
// back to back.
inline constexpr int64_t MATERIAL_NAME_LENGTH = 24;
struct MATERIAL_NAME_TEXTS {
    FArray<FixedText<MATERIAL_NAME_LENGTH>, MATERIAL_SLOTS> WDMATL{};
};
static_assert(sizeof(MATERIAL_NAME_TEXTS) == MATERIAL_SLOTS * MATERIAL_NAME_LENGTH);

// Tube wall temperatures, one entry per representative tube group in the order of calculation.
// Columns 1-3 are the group's pass, row and group number; columns 4-14 temperatures (K):
// 4 mean metal, then maximum and minimum of 5-6 the tube-side fouling surface, 7-8 the tube bore,
// 9-10 the base tube outside, 11-12 the fin tip, 13-14 the fin-tip fouling surface.
inline constexpr int64_t MAX_WALL_TEMPERATURE_GROUPS = 1000;
using WallNumberColumns = FArrayB<int64_t, Dim<1, MAX_WALL_TEMPERATURE_GROUPS>, Dim<1, 3>>;
using WallTemperatureColumns = FArrayB<double, Dim<1, MAX_WALL_TEMPERATURE_GROUPS>, Dim<4, 14>>;
struct TUBE_WALL_TEMPERATURE_TABLE {
    FilledArray<WallNumberColumns, StartsMissingInteger> numbers;
    FilledArray<WallTemperatureColumns, StartsMissing> temperatures;
};
static_assert(offsetof(TUBE_WALL_TEMPERATURE_TABLE, temperatures) == 3 * MAX_WALL_TEMPERATURE_GROUPS * 8);

// Stream compositions at the inlet and outlet states. Each table holds, per stream (1 the tube
// side, 2 the outside), ten rows of 51 values: value 0 the phase share (or the phase flow), values
// 1 to 50 the component fractions (or flows). Rows 1-4 mole basis and 6-9 mass basis for the
// whole stream, the liquid, the vapour and the second liquid; 5 and 10 both liquids together.
inline constexpr int64_t COMPOSITION_STREAMS = 20;
inline constexpr int64_t COMPOSITION_ROWS = 10;
inline constexpr int64_t COMPOSITION_COMPONENTS = 50;
using CompositionTable =
    FArrayB<double, Dim<0, COMPOSITION_COMPONENTS>, Dim<1, COMPOSITION_ROWS>, Dim<1, COMPOSITION_STREAMS>>;
struct STREAM_COMPOSITION_RESULTS {
    // Tables 1 to 4, one after the other: inlet fractions, outlet fractions, inlet flows, outlet flows.
    FilledArray<CompositionTable, StartsMissing> inlet_fractions;
    FilledArray<CompositionTable, StartsMissing> outlet_fractions;
    FilledArray<CompositionTable, StartsMissing> inlet_flows;
    FilledArray<CompositionTable, StartsMissing> outlet_flows;
    FArray<int64_t, 3, COMPOSITION_STREAMS> phase_flags{};  // 1 liquid, 2 vapour, 3 second liquid present
    FArray<int64_t, COMPOSITION_STREAMS> component_counts{};
    int64_t stream_count = 0;                                // streams of the last call
};
static_assert(CompositionTable::size() == 10200);
static_assert(offsetof(STREAM_COMPOSITION_RESULTS, outlet_flows) == 3 * 10200 * 8);

}  // namespace wymo
