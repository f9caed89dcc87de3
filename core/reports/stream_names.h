#pragma once
// The stream identifications that head the final results sheets: the name of each stream's first
// property data set, or the kind of air on the x-side, centred in 20 characters.
#include <cstdint>

#include "core/base/fixed_text.h"

namespace wymo {

struct Core;

inline constexpr int64_t STREAM_NAME_LENGTH = 20;
using StreamName = FixedText<STREAM_NAME_LENGTH>;

// The 20-character identification of the first property data set of stream 1 (tube side) or 2
// (x-side), into name and as the result. Blank when the stream has no data set.
StreamName GET_STREAM_NAME(Core& c, StreamName& name, int64_t stream);

// The text moved right by half the blanks it leaves (truncated), the odd blank staying on the
// right: "ABC" becomes 8 blanks, "ABC" and 9 blanks; a blank text stays blank.
StreamName centred_stream_name(const StreamName& text);

// Fills the first 20 characters of the two stream identification cells: cell 1 the tube side's
// data-set name, cell 2 "DRY AIR" (JPHARQ 1), "HUMID AIR" (2) or the x-side data-set name (3 or
// more; any other kind leaves the cell's text as it was); both then centred.
void set_stream_identifications(Core& c);

}  // namespace wymo
