#pragma once
// Reading of property lines (deck lines 300-499 and the lines of the stream and component bank
// files): the three-digit line number and up to a requested number of values, in free format or
// in fixed fields of 10 columns, with yes and no words for 1 and 0. Separate from the deck's own
// line reader: property lines have their own number rules (a "D" exponent, words of up to four
// letters) that older bank files rely on.
//
// Column rules of a line image: when column 1 is blank the line is indented and every column
// moves one to the right (b = 1, else 0); columns b+1..b+3 hold the line number, column b+4 a
// marker letter for the line storing, values start in column b+5.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/properties/records/property_records.h"

namespace wymo {

struct Core;

using PropertyLineImage = FixedText<80>;

// Line status of PARSE_DATA_LINE: 0 read, -1 read and indented, a positive number the column
// of the first unreadable character, 100 the end of the unit's file.
inline constexpr int64_t PROPERTY_LINE_END_OF_FILE = 100;

// Reads one line's number and N values. With a unit above 0 the next record of that unit is read
// into the line image first (status 100 at its end, the image then unchanged). A malformed line
// number gives line number 0 and leaves the values as they were; a line whose number begins
// with S, E, C, F, a blank or '*' gives line number 0 and status 0 (-1 indented). A value that is
// missing, or not readable and not a yes or no word, is the marker; the first unreadable one
// ends the line (its status is the column). No message.
void PARSE_DATA_LINE(Core& c,
                     int64_t unit,                // in: 0 no read, above 0 read from this unit
                     int64_t format_word,         // in: 72 free format, 2 fixed fields
                     int64_t N,                   // in: number of values wanted
                     PropertyLineImage& line,     // in/out: the line image
                     FArray<int64_t, 3>& codes,   // out: classes of the three number characters
                     int64_t& line_number,        // out: 0 when the line has none
                     ArrayRef<double> values,     // out: values 1..N
                     int64_t& status);            // out: see above

// A deck's property line read field by field as PARSE_DATA_LINE reads it, but past a value it
// cannot read: that field is the marker and the next one is read after its word, so that one
// bad token loses nothing else. Each field's text is kept, with whether it could not be read.
struct PropertyLineField {
    std::string text;         // as it stands, without its separator; empty for a blank field
    bool unreadable = false;  // neither a number nor a yes or no word
    double value = 0.0;       // as read: the marker when not given or unreadable
};
void READ_DECK_PROPERTY_LINE(int64_t format_word,                   // in: 72 free format, 2 fixed fields
                             const PropertyLineImage& line,         // in: a line with a line number
                             ArrayRef<double> values,               // out: values 1..12
                             std::vector<PropertyLineField>& fields);  // out: every field up to the last given

// Reads one number from column P of the line image. Returns the value (the marker when no digit
// is found or the number is malformed), the end column E (the character that ended the number,
// or the last column of the field) and the status (0, or the column of the fault, which E then
// also holds).
void PARSE_NUMBER(int64_t format_word,             // in: 2 fixed fields, else free format
                  const PropertyLineImage& line,   // in
                  int64_t unused,                  // in: ignored
                  int64_t P,                       // in: start column
                  int64_t& E,                      // out: end column
                  double& value,                   // out
                  int64_t& status);                // out

}  // namespace wymo
