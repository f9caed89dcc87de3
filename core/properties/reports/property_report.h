#pragma once
// The printed account of one data set of the property package: its input listing (lines 301 to
// 305 with their legends, then its tables), its property report (a stream summary, then the
// tables as point rows) and its stream-bank export (the bank file's numbered lines).
#include <cstdint>

#include "core/pages/page_blocks.h"

namespace wymo {

struct Core;
struct PROPERTY_REPORT_CONTEXT;

// What PROPERTY_REPORT writes.
inline constexpr int64_t REPORT_LISTING_BY_DIGIT = 0;  // the listing, when output digit 1 asks for it
inline constexpr int64_t REPORT_LISTING = 1;           // the listing on both report units
inline constexpr int64_t REPORT_PROPERTIES = 2;        // the property report, when output digit 2 asks
inline constexpr int64_t REPORT_BANK_EXPORT = 3;       // the stream-bank lines, on the bank unit

// Writes data set `set` in the given mode on the context's report units (mode 3: on the bank
// unit). A unit below 1 is not written; a print flag of 0 writes nothing. Page reservations
// and the closing line count on the first unit only.
void PROPERTY_REPORT(Core& c,
                     PROPERTY_REPORT_CONTEXT& context,  // in/out: units, page state, unit option
                     int64_t bank_unit,                 // in: unit of the stream-bank file (mode 3)
                     int64_t mode,                      // in: 0-3 as above
                     int64_t set,                       // in: data set 1-40
                     int64_t layout_flag);              // in: 0 point rows, else line groups 311-335

}  // namespace wymo
