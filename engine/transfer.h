#pragma once
// The transfer operations between the host's named variables and the engine's cells. Every named
// value that crosses between host and engine goes through one of these; the input name tables,
// the result transfer and the property-data transfer are fixed sequences of their calls. Values
// cross in SI; nothing is converted.
//
// Direction 1 reads from the host into the cells, direction 0 writes the cells to the host (any
// other direction does nothing). Force (direction 0 only): non-zero writes every value that is not
// missing and marks it source 2; 0 writes only over host values whose source is not 1 and leaves
// the source alone.
//
// The rules every operation keeps:
//   - a name the map does not know is skipped: its cells keep their values, nothing is sent;
//   - reading: a host value with source 0 is cleared on the host (an empty text stored) and its
//     cell keeps its value; an empty scalar is neither read nor cleared;
//   - writing: a real cell holding exactly the marker 1.0e-20 is never written, forced or not
//     (exact equality, not the "given" band; not-a-number is a value and is written); an integer
//     cell holding 0 or -32767 is never written;
//   - array ranges run from the smaller to the larger of first and last; element i belongs to the
//     cell (i - lo) steps after the first cell of the view passed in. Reading stops at the host's
//     nonEmptySize; writing does not.
//   - status cells: the check code plus 100, 200 or 300 becomes the host source 0, 1 or 2, and the
//     cell is rewritten to -100, -200 or -300; the host status is 0, 6 or 9 for those check codes
//     and 4 for every other.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/base/farray.h"

namespace wymo {

// Every word of a case file or host that becomes an integer passes here: the whole number of the
// real toward zero, or nothing for a real that has none (not a number, an infinity, a value beyond
// the 64-bit range), whose cast would be undefined.
std::optional<int64_t> host_whole_number(double r);

class ScalarMap;
class ArrayMap;
class ScalarLink;
class ArrayLink;

void TransferScalar(ScalarMap& map, std::string_view name,
                    double& cell,        // in/out: the engine's value, SI
                    int64_t direction,   // in: 1 host to engine, 0 engine to host
                    int64_t force);      // in: direction 0 only: write all and mark source 2

// A single-precision cell; its marker is 1.0e-20 in single precision.
void TransferScalarFloat(ScalarMap& map, std::string_view name, float& cell, int64_t direction, int64_t force);

// A 64-bit integer cell, crossing as a real. Read back truncated toward zero.
void TransferScalarInteger(ScalarMap& map, std::string_view name, int64_t& cell, int64_t direction,
                           int64_t force);

// A terminated text in a buffer of the caller. Direction 0 sends the text up to its terminator (or
// the whole buffer when it has none) every time, whatever it holds, and never touches the source.
// Direction 1 copies a host text that is not empty and has a source into the buffer, cut to fit
// with its terminator.
void TransferScalarText(ScalarMap& map, std::string_view name, std::span<char> buffer, int64_t direction);

// Direction 0 only: the item's check code becomes the host's source and status; the cell is
// rewritten as the header says. The force flag is not used.
void TransferScalarStatus(ScalarMap& map, std::string_view name, int64_t& status_cell, int64_t direction,
                          int64_t force);

// One element i of a host array. Reading: nothing when i is beyond nonEmptySize; no empty test.
void TransferArrayElement(ArrayMap& map, int64_t i, std::string_view name, double& cell, int64_t direction,
                          int64_t force);

// Elements first..last with the cells step apart. Reading also skips an element whose text is
// empty (its cell keeps its value).
void TransferArray(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                   ArrayRef<double> cells, int64_t direction, int64_t force);

void TransferArrayContiguous(ArrayMap& map, int64_t first, int64_t last, std::string_view name,
                             ArrayRef<double> cells, int64_t direction, int64_t force);

// Text slots of 50 x width_factor characters, blank-padded and without terminator, one per
// element, back to back in the view passed in. Reading pads or cuts the host text to the slot.
// Writing skips a slot whose first character is a zero character and sends the slot's first 50
// characters (ending early at a zero character); unforced, it writes whatever the host's source.
void TransferArrayText(ArrayMap& map, int64_t first, int64_t last, int64_t width_factor, std::string_view name,
                       ArrayRef<char> slots, int64_t direction, int64_t force);

// 64-bit integer cells; the host's elements are read as 32-bit integers, sign-extended.
void TransferArrayInteger(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                          ArrayRef<int64_t> cells, int64_t direction, int64_t force);

// Direction 0 only: elements 1..n from n eight-byte result slots read bit for bit as reals (the
// marker skipped) or, with integer set, as 64-bit integers (0 and -32767 skipped), as
// TransferArray and TransferArrayInteger write them, without a copy of the slots first.
void TransferArraySlots(ArrayMap& map, std::string_view name, std::span<const uint64_t> slots, bool integer,
                        int64_t force);
// Direction 0 only: the status rule of TransferScalarStatus for each element, without any cut to
// nonEmptySize. The force flag is not used.
void TransferArrayStatus(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                         ArrayRef<int64_t> status_cells, int64_t direction, int64_t force);

// The same four on a variable the caller has found already (null: nothing is done), for a caller
// that moves a name's values and its status together and so looks the name up once.
void TransferScalar(ScalarLink* link, double& cell, int64_t direction, int64_t force);
void TransferScalarStatus(ScalarLink* link, int64_t& status_cell, int64_t direction, int64_t force);
void TransferArray(ArrayLink* link, int64_t first, int64_t last, int64_t step, ArrayRef<double> cells,
                   int64_t direction, int64_t force);
void TransferArrayStatus(ArrayLink* link, int64_t first, int64_t last, int64_t step, ArrayRef<int64_t> status_cells,
                         int64_t direction, int64_t force);

// The same with force 0.
void TransferScalarUnforced(ScalarMap& map, std::string_view name, double& cell, int64_t direction);
void TransferScalarIntegerUnforced(ScalarMap& map, std::string_view name, int64_t& cell, int64_t direction);
void TransferArrayUnforced(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                           ArrayRef<double> cells, int64_t direction);
void TransferArrayContiguousUnforced(ArrayMap& map, int64_t first, int64_t last, std::string_view name,
                                     ArrayRef<double> cells, int64_t direction);
void TransferArrayIntegerUnforced(ArrayMap& map, int64_t first, int64_t last, int64_t step,
                                  std::string_view name, ArrayRef<int64_t> cells, int64_t direction);

}  // namespace wymo
