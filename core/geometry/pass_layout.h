#pragma once
// Tubes per row and the pass layout of a bundle. The tubes of one circuit are counted row by row
// and the tube-side passes laid over the rows: whole rows per pass when there are at least as many
// rows as passes, several passes side by side in a row when there are more passes than rows, or a
// given number of rows per pass with several passes across. The layout is a list of up to 81
// pairs (last tube of a group, pass number), a group being a run of tubes of one pass in one row
// and its last tube written as 1000 x row + position of the tube in that row.
//
// Two forms from one set of rules: one writes the deck geometry records (106 and 108-108Z), for
// the design search and the legacy deck route; the other an 81 x 2 table, for the input check,
// which offers it as the default of the pass-layout items.
//
// Layout type: 1 when every pass has the same shape (equal rows per pass and the tubes of a row
// split evenly among the passes sharing it), 2 otherwise. Error flag 1, with the destination left
// cleared, when the rows exceed 100 or are fewer than 1, the tubes of a row do not add up to the
// tubes of one circuit, more than 81 pairs or passes would be needed, or a given rows-per-pass
// layout would number a pass outside 1..passes. Neither form raises a message: the callers decide.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

inline constexpr int64_t PASS_LAYOUT_ENTRIES = 81;
inline constexpr int64_t MAX_LAYOUT_ROWS = 100;

// Entry e: (e, 1) last tube code, (e, 2) pass number; 0 in an unused entry.
using PassLayoutTable = FArray<int64_t, PASS_LAYOUT_ENTRIES, 2>;

// Tube-side hot codes (the role of the tube-side stream).
inline constexpr int64_t TUBE_SIDE_COOLED = 1;
inline constexpr int64_t TUBE_SIDE_HEATED = 2;

// Writes the layout into records 108-108Z of DTGM (three pairs a record: fields 1, 3, 5 the last
// tube codes, 2, 4, 6 the passes; every field of the 27 records first cleared to the missing
// marker) and, for layout type 1, record 106: field 1 the rows per pass, field 2 the largest
// tubes per row in one pass. A rows per pass not above 0 with layout type 1 becomes
// trunc(max(1, rows/passes)) and is handed back. With layout type 2 record 106 keeps what it held.
void DISTRIBUTE_TUBES_PER_ROW(int64_t hot_code,           // in: 1 tube side cooled, 2 heated
                              double tubes,               // in: tubes per bundle
                              double rows,                // in: tube rows
                              double passes,              // in: tube passes
                              double arrangement,         // in: bundle type; 4 (5) odd (even) rows one tube more
                              double& rows_per_pass,      // in/out: given, or 0
                              double max_tubes_per_row_per_pass,  // in: given, or 0
                              double pass_numbering,      // in: 2 numbers every pass q as passes - q + 1
                              double circuits,            // in: parallel circuits, at least 1 taken
                              FArray<double, 6, 67>& DTGM,  // in/out: deck geometry rows
                              int64_t& layout_type,       // out: 1 or 2
                              int64_t& error_flag);       // out: 0, or 1 no layout

// The same layout into the table (every entry first 0); record 106 is not written. Beside row 1
// it also tests row 2 for tubes that do not divide among the passes sharing a row.
void DISTRIBUTE_TUBES_PER_ROW_TABLE(int64_t hot_code, double tubes, double rows, double passes,
                                    double arrangement, double rows_per_pass,
                                    double max_tubes_per_row_per_pass, double pass_numbering,
                                    double circuits,
                                    PassLayoutTable& table,  // out
                                    int64_t& layout_type,    // out: 1 or 2
                                    int64_t& error_flag);    // out: 0, or 1 no layout

}  // namespace wymo
