#pragma once
// The property input stores' operations: resets, the copy of a data-set table to and from the
// stream records, the copy of the set record blocks and the table-value query.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/property_record_blocks.h"

namespace wymo {

struct Core;

// Every store of the property input back to its reset value, at engine start: as the reset below
// with free-format lines.
void RESET_PROPERTY_INPUT_STORES(Core& c);

// The reset that the line storing runs when a deck starts (its caller clears its own status):
// every record and per-set word to its reset value, every name blank, the counts 0, the units of
// the bank and report files from slots 3-6 of the property file service, and the line format 72
// for a width other than 0, else 2. The component total, the line-group counts, the
// shear rates and the power-law exponents keep their values.
void reset_property_input_stores(Core& c,
                                 int64_t width);  // in: 0 fixed fields, other free format

// The same reset but for the five record stores (COMPONENT_LINE_STORE, PROPERTY_SET_RECORDS,
// STREAM_PROPERTY_RECORDS, COMPONENT_CONSTANT_RECORDS, SET_PHASE_COMPOSITIONS), which keep what
// they hold: for a core built a moment ago, whose construction filled them with the marker
// already, where a second fill of their 0.5 MB would only cost.
void reset_property_input_words(Core& c,
                                int64_t width);  // in: 0 fixed fields, other free format

// Copies the 24 values of a data-set table to a column of a stream property record (code 1) or
// back (code 2); any other code copies nothing.
void COPY_SET_TABLE_COLUMN(int64_t code,
                           ArrayRef<double> table,    // in/out: 24 values from the table's first
                           ArrayRef<double> column);  // in/out: 24 points of the column

// Code 1 copies the header rows and the tables of the data sets first..last from PROPERTY_SET_RECORDS
// to STREAM_PROPERTY_RECORDS, code 2 back; a first below 2 is taken as 1 and a last beyond the
// stores as the last data set. Header rows 1-3 go to points 1-6 of columns 2-4; group 1 tables
// 1-6 to columns 11-16, group 2 tables 1-3 to 21-23, group 3 tables 1-5 to 31-35.
// Code 3 copies no data set; it gives the package control the first line 402 of each of the 20
// component data sets (row 1 of COMPONENT_LINE_STORE, integer parts, a missing value 0) as
// PACKAGE_COMPONENT_HEADERS and COMPONENT_SET_COUNT as PACKAGE_COMPONENT_SET_COUNT.
void COPY_SET_RECORD_BLOCKS(Core& c,
                            int64_t code,   // in: 1 records to columns, 2 columns to records,
                                            //     3 component headers to the package
                            int64_t first,  // in: first data set
                            int64_t last);  // in: last data set; none when below first

// Whether data set 1 holds density data: each result 1 when any of its 24 values is above 1e-10
// (strictly), else 0. The first two arguments are not used.
void ANY_SET_TABLE_VALUES(Core& c, int64_t, int64_t,
                          int64_t& liquid,   // out: the liquid density table
                          int64_t& vapour,   // out: the vapour density table
                          int64_t& second);  // out: the second-liquid density column

}  // namespace wymo
