#pragma once
// The host's input names and the exchange-block cells each one binds: 281 scalars and 71 arrays.
// One table serves both directions: reading the host's case into the exchange block (TransferData)
// and writing the checked or imported values back with their sources and statuses (CheckData,
// ImportZRI). Every name has cells of its own; no two names share a cell, so the order of the
// names has no effect.
#include <cstdint>
#include <span>
#include <string_view>

namespace wymo {

struct Core;
class ScalarMap;
class ArrayMap;

// A scalar: its value cell, and the status cell at the same place of the status table. Tables 1
// to 4 are addressed (field, row), table 11 (row, column).
struct InputScalarName {
    std::string_view name;
    int64_t table;  // exchange table code: 1 options, 2 geometry, 3 process, 4 structure, 11 distribution
    int64_t row;
    int64_t field;  // the column for table 11
};

enum class InputArrayKind {
    tube_types,             // tables 5 and 9: element i is tube type i at (field, i, position)
    points,                 // tables 6, 7 and 8: element i is point i at (field, i)
    columns,                // tables 10, 11 and 12: element i is row i at (i, column)
    fields,                 // tables 2 and 4: element i is field + i - 1 of the row
    pressure_levels,        // the ten reference pressures, in storage order; no status
    insert_names,           // the three insert designations of the exchange block; no status
    previous_insert_names,  // the three designations of the previous selection; no status
};

struct InputArrayName {
    std::string_view name;
    InputArrayKind kind;
    int64_t table;     // exchange table code (0 for the last three kinds)
    int64_t field;     // the field, or the column of tables 10 to 12
    int64_t place;     // the position of tables 5 and 9, the row of tables 2 and 4
    int64_t elements;  // host elements 1 to this
    bool status;       // the check result reaches the host as source and status
};

std::span<const InputScalarName> input_scalar_names();  // 281
std::span<const InputArrayName> input_array_names();    // 71

// Each scalar name: TransferScalar on its value cell, then TransferScalarStatus on its status cell.
void TransferInputScalars(Core& c,
                          ScalarMap& scalars,  // in/out: the host's scalar variables
                          int64_t direction,   // in: 1 host to engine, 0 engine to host
                          int64_t force);      // in: direction 0: write all, source 2

// Each array name: its values (TransferArray or TransferArrayText), then its statuses where it has
// them, over the same elements.
void TransferInputArrays(Core& c, ArrayMap& arrays, int64_t direction, int64_t force);

}  // namespace wymo
