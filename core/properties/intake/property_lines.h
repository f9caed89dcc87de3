#pragma once
// Storing of property lines 300-499 (from the input deck, or from a stream or component bank
// file) into the property exchange records: which line and item goes to which record, row,
// column or word. Also the change-data lines, a compact form that names each item by number.
//
// Column rules of a line image (b = 1 when column 1 is blank, else 0):
//   b+1..b+3  line number
//   b+4       marker: a row letter A, B, C (D to G for the 49-column store), or '*' / '/' when
//             the first value is a factor by which (or by whose inverse) the others are scaled
//   b+5       kind letter of an opening line: S on line 301 (stream data set), C on line 401
//             (component data set)
//   b+10      unit-set letter of an opening line: B or 2 British, M or 3 Metric, 4, 6, else SI
//   b+12...   name of the data set (20 characters; 40 for a stream's long name)
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_line_parse.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

struct Core;

inline constexpr int64_t PROPERTY_LINE_VALUES = 12;
using PropertyLineValues = FArray<double, PROPERTY_LINE_VALUES>;

// Codes of STORE_PROPERTY_DATA_LINE.
inline constexpr int64_t PROPERTY_LINE_RESET = 0;       // reset the stores; line = the width word
inline constexpr int64_t PROPERTY_LINE_AS_READ = 1;     // lines 302 and 402 with their values
inline constexpr int64_t PROPERTY_LINE_REREAD = -1;     // any other line: re-read from its image
inline constexpr int64_t PROPERTY_LINE_CHANGE = 2;      // change-data lines
inline constexpr int64_t PROPERTY_LINE_BANK_NAMES = 3;  // opening lines naming bank data sets
// -(10 + n): the lines of bank data set n.

// Unit-set code of the letter in an opening line (column b+10): B or 2 British (2), M or 3 Metric
// (3), 4 and 6 themselves, any other character SI (1).
int64_t unit_set_of_letter(char ch);

// Stores one property line. Code 0 resets every property input store and the status, with the
// line argument as the width word (0 fixed fields, other free format). Code -1 (and the bank
// codes) re-reads the line image for up to 12 values, replacing the line number and the
// values; codes 1 and 3 take them as given. Lines outside 300-499 are ignored. A line that is
// not recognised raises warning P1 (stream data) or P2 (component data) and is not stored; too
// many data sets raise P4 or P5, too many binary-coefficient lines P6. Warnings count in the
// status. Code 2 hands a change-data line to CHECK_PROPERTY_LINE_ITEMS, unless its marker column
// holds "C": then the marker is blanked and the line is stored as a data line into the data set
// the change lines selected, data set 1 when none is selected.
void STORE_PROPERTY_DATA_LINE(Core& c,
                              PROPERTY_REPORT_CONTEXT& context,  // in/out: where messages go
                              int64_t code,                      // in: see above
                              int64_t& line,                     // in/out: line number, or width
                              PropertyLineValues& values,        // in/out: the line's values
                              PropertyLineImage& image,          // in/out: the line as read
                              PACKAGE_STATUS& status);           // in/out: warnings counted

// Stores a change-data line: up to four triples (line number, item number, value), the first
// triple's line number being the line's own, into the data set selected by an earlier 301 or
// 401 triple. An item that cannot be placed raises warning P3 and ends the line.
void CHECK_PROPERTY_LINE_ITEMS(Core& c,
                               PROPERTY_REPORT_CONTEXT& context,  // in/out
                               int64_t line,                      // in: the line's own number
                               const PropertyLineValues& values,  // in: values 1-11
                               const PropertyLineImage& image,    // in: not read
                               PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
