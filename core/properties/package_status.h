#pragma once
// The two small records that travel with every property-input call and with the deck reader:
// the status block that counts faults, and the report context that names the listing units.
#include <cstdint>

#include "core/input/check_message_list.h"

// Counts of the faults met by a property-input or deck operation, owned by the caller: {errors,
// last result (0 accepted, -1 warning, 1 error, -2 absent), warnings}. The same record as the
// input checks' counters, so that either can be handed to the check-message list.
using PACKAGE_STATUS = CHECK_COUNTERS;

// Where listings and warnings go, and the page state of the first unit. The deck reader calls it
// its listing record: word 6 then counts the START lines read.
struct PROPERTY_REPORT_CONTEXT {
    int64_t first_unit = 0;      // line-printer report, with page control; below 1: not written
    int64_t second_unit = 0;     // terminal report; below 1: not written
    int64_t lines_per_page = 0;
    int64_t lines_used = 0;
    int64_t page_number = 0;
    int64_t run_number = 0;      // the deck reader: START lines read
    int64_t unit_set = 1;        // unit set of property reports, 1 to 6
};
