#pragma once
// The older input route's table defaults and the diagnostic dumps of the deck arrays, which stand
// beside the route for debugging and are not called by it.
#include <cstdint>
#include <string>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Fills each field that holds the missing marker from the route's default table, when the table
// has a default for it, and flags it 1 (default). A default of 0 is a default; a negative or zero
// input value is not the marker and stays. Walks the options records 010-021, the geometry
// records 102-106, 109-111, 141, 142, the process records tube-side 202, 204, 240 and x-side 202,
// 250, 251, and 602.1-2 of the distribution.
void LEGACY_TABLE_DEFAULTS(FArray<double, 6, 9>& DTOP,
                           FArray<double, 6, 67>& DTGM,
                           FArray<double, 6, 41>& DTPR,
                           FArray<double, 6, 49>& DTDS,
                           FArray<int64_t, 6, 9>& IDTOP,
                           FArray<int64_t, 6, 67>& IDTGM,
                           FArray<int64_t, 6, 41>& IDTPR,
                           FArray<int64_t, 6, 49>& IDTDS);

// 1 when any of the first n values is given, else 0 (0 when n is 0 or less).
int64_t ANY_GIVEN_VALUE(int64_t n, ArrayRef<const double> values);

// Writes the deck arrays and the input vector to the unit: kind 1 under the heading of the basic
// input, kind 2 of the input with defaults, any other kind without a heading. A row is written
// when it is row 1 or holds a given value; the input vector in blocks of ten up to element 170.
void DUMP_DECK_ARRAYS(Core& c,
                      int64_t kind,
                      int64_t unit,
                      const FArray<double, 6, 9>& DTOP,
                      const FArray<double, 6, 67>& DTGM,
                      const FArray<double, 6, 41>& DTPR,
                      const FArray<double, 6, 49>& DTDS,
                      const FArray<double, 6, 200>& DTPF,
                      const FArray<double, 1000>& WymoInput);

// The dump file of DUMP_DECK_ARRAYS_FILE: "InputArrays.txt" in the input deck's folder.
std::string deck_arrays_dump_path(const Core& c);

// Writes every row of the deck arrays and the whole input vector to the dump file. Returns false
// when the file cannot be written (a debugging aid: the run does not depend on it).
bool DUMP_DECK_ARRAYS_FILE(Core& c,
                           const FArray<double, 6, 9>& DTOP,
                           const FArray<double, 6, 67>& DTGM,
                           const FArray<double, 6, 41>& DTPR,
                           const FArray<double, 6, 49>& DTDS,
                           const FArray<double, 1000>& WymoInput,
                           const FArray<double, 6, 200>& DTPF);

}  // namespace wymo
