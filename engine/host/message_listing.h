#pragma once
// The host program's readable form of the messages a run sends: one line a message, with
// "error", "warning" or "note", the number, the item label when the message names an item, and
// its values with their units. Values arrive in SI, each with the host's unit code.
//
//   error 8002  Tube outside diameter  0.5 m  (0.005 .. 0.1 m)
//   warning 8007  Fin tip diameter
//   error 5510  3
//
// The message texts of the catalogue are not the host program's to invent: a line says what the
// entry carries and nothing more. --raw gives the entry as it came: number, entry type, the 165
// columns.
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

// What an entry type means to a reader: 1 and 3 "error", 2 and 4 "warning", any other "note".
std::string_view message_severity(int64_t entry_type);

// The SI unit of a host unit code, empty for code 0 and for a code whose quantity is not known.
std::string_view si_unit_label(int64_t unit_code);

// The readable line of one stored message.
std::string readable_message(int64_t number, int64_t entry_type, std::string_view text);

// The raw line: number, entry type and the 165 columns as they came.
std::string raw_message(int64_t number, int64_t entry_type, std::string_view text);

}  // namespace wymo
