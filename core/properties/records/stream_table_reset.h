#pragma once
// The direct intake's services: the reset of the package tables with the load of data sets and
// components straight from the property exchange records, and a small keyed store of property
// point records.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Selectors: -1 all, k >= 1 that one only, 0 none. The package tables are reset only when both
// selectors are below 1 (sets for a set selector -1, components when either is -1). Then the
// components (component selector) and the data sets (set selector) are loaded from their
// records; the phase and data-source codes of a set are derived only by the load of all sets.
// A set or component number beyond the blocks' capacity loads nothing.
void RESET_STREAM_PROPERTY_TABLES(Core& c,
                                  int64_t set_selector,         // in: -1, 0 or a data set
                                  int64_t component_selector);  // in: -1, 0 or a component

// Point record store. Code 0 clears it; code >= 1 appends a record of kind `code` (the count
// is cut to 0..40 and written back; with 100 records held nothing is stored and the count comes
// back 0); code < 0 looks up the first record of kind -code with the two keys: the caller's
// values 1..count first become the marker and the count 0, then a record found gives its count
// and values. Counts are held to the caller's array.
void STORE_PROPERTY_POINT_RECORD(Core& c,
                                 int64_t code,              // in
                                 int64_t key2,              // in
                                 int64_t key3,              // in
                                 int64_t& count,            // in/out: values
                                 ArrayRef<double> values);  // in/out

}  // namespace wymo
