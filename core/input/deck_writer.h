#pragma once
// The deck writer: converts the records of the deck arrays between unit sets and writes them as
// an input deck (START line, block headers, records, EXEC, FINISH). Given no file name it writes
// nothing and converts every record it handles in place; the import converts a deck to pure SI
// that way.
//
// A record line is 64 characters: the 4-character label ("010 ", "203A") and six fields of ten
// columns. A field holds the converted value right-aligned in fixed point (4 decimals for
// temperatures, none for integer codes, else as many as keep eight digits), trailing zeros of
// the decimals dropped ("25.", "12.5"); ten '*' when the value does not fit; nine blanks and a
// '*' when the value is missing. Records the writer handles, with the quantity type of each
// field, are those of the deck format; the others are neither converted nor written.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

struct Core;

inline constexpr int64_t DECK_WRITER_UNIT = 64;
// With this unit FORMAT_DECK_RECORD converts in place and writes nothing.
inline constexpr int64_t DECK_CONVERT_IN_PLACE = -1;

// The quantity type in which the deck gives field 1-6 of an item line (a tube-side or x-side
// line for 202-299): 0 for a field read as it stands in every unit set (a code, a count, or a
// value in SI whatever the block's units; so every field of a line the reader takes and the writer
// does not convert, such as the fan lines 164-168), -2 an integer code, -1 when the line's fields
// are typed by the values of other fields (242, 254, 255, 259, 260) or the reader takes no such
// line.
int64_t deck_field_quantity_type(int64_t line, bool x_side, int64_t field);

// The number of the deck line whose fields a row of the geometry deck rows (or of the process deck
// rows: tube side from row 1, x-side from row 18) holds; 0 for a row no single line fills.
int64_t deck_line_of_row(bool process, int64_t row);

// The record line of six values as the writer writes it, converted from one set to the other;
// an empty text when none of the six values is given (such a record is not written).
std::string deck_record_line(std::string_view label,                // in: 4 characters
                             int64_t from_set,                      // in: 0-6
                             int64_t to_set,                        // in: 0-6
                             ArrayRef<const double> row,            // in: fields 1-6
                             const FArray<int64_t, 6>& types);      // in: quantity types

// Unit -1: the six values converted in place. Any other unit: the record line written to that
// unit (nothing when all six values are missing); the row keeps its values.
void FORMAT_DECK_RECORD(Core& c,
                        std::string_view label,            // in: 4 characters
                        int64_t unit,                      // in: -1 or an open unit
                        int64_t from_set,                  // in: 0-6
                        int64_t to_set,                    // in: 0-6
                        ArrayRef<double> row,              // in/out: fields 1-6
                        const FArray<int64_t, 6>& types);  // in: quantity types

// Walks every record the writer handles in deck order. A file name of six or more characters
// (trailing blanks do not count) is written as a complete deck in the target set (1, 2 or 3) on
// unit 64; a shorter one (the import passes a blank name) writes nothing and converts in place
// into the target set. Each block converts from its own unit set (JUCONQ 2, 3, 4, 5 and 48);
// performance blocks are never converted. START selector: 1 SIMU, 2-6 SIM0-SIM4, any other
// value no START line.
void WRITE_INPUT_DECK(Core& c,
                      int64_t start_selector,             // in
                      int64_t target_set,                 // in: 0-6; 1-3 when a file is written
                      std::string_view file_name,         // in: blank-padded
                      FArray<double, 6, 49>& DTDS,        // in/out: distribution records
                      FArray<double, 6, 67>& DTGM,        // in/out: geometry records
                      FArray<double, 6, 9>& DTOP,         // in/out: option records
                      FArray<double, 6, 200>& DTPF,       // in: performance records
                      FArray<double, 6, 41>& DTPR);       // in/out: process records

}  // namespace wymo
