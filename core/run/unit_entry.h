#pragma once
// Entry points through which code outside the calculation core performs one operation on a
// numbered unit of the core. Each does exactly one operation of the unit table and keeps no state.
#include <cstdint>
#include <string_view>

namespace wymo {

struct Core;

// Opens the unit on the named file with status unknown (an existing file is opened, a missing one
// created), formatted and sequential. Trailing blanks of the name do not count. A file that
// exists but may not be written is opened for reading only. Returns -1 when the open succeeded,
// 0 when it failed (the unit is then closed).
int64_t UNIT_OPEN_UNKNOWN(Core& c,
                          const int32_t& unit,    // in: unit number
                          std::string_view name);  // in: file name, blank-padded

// Reads the next record of the unit into the buffer: a longer record is cut to the buffer's
// length, a shorter one padded with blanks. Returns the buffer's length when a record was read,
// 0 at the end of the file. Every other failure (unit not open, read error, no buffer or an
// empty one, which reads nothing) also answers 0, so a caller that reads until 0 always stops;
// the buffer is then left as it was.
int64_t UNIT_READ_LINE(Core& c,
                       const int32_t& unit,   // in: unit number
                       char* line,            // out: line buffer
                       int64_t line_length);  // in: the buffer's length in characters

// Closes the unit with no status given: a scratch file is deleted, any other kept. A unit that
// is not open is left as it is.
void UNIT_CLOSE(Core& c, const int32_t& unit);
// Positions the unit before its first record; nothing happens on a unit that is not open.
void UNIT_REWIND(Core& c, const int32_t& unit);
// Moves the unit back by one record; nothing happens on a unit that is not open.
void UNIT_BACKSPACE(Core& c, const int32_t& unit);

}  // namespace wymo
