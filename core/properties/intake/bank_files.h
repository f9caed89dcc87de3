#pragma once
// The stream and component bank files: record files of property lines in the deck's layout, each
// data set opened by a line 301 ("S", stream) or 401 ("C", component) that carries its number,
// unit-set letter and name. A search hands the lines of the wanted set to the line storing as if
// they stood in the deck.
#include <cstdint>

#include "core/base/fixed_text.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t STREAM_BANK = 1;
inline constexpr int64_t COMPONENT_BANK = 2;

// Searches the bank file open on `unit` for the set numbered `wanted` and stores its lines (all
// but its lines 302 and 402) into data set n with line code -(10 + n). The caller sets
// LINE_SET_KIND first (0 stream bank, 1 component bank). The search starts where the previous
// search of the unit stopped and reads on to the end, then once more from the first record; it
// stops at the opening line that ends the found set (left to be read next) or at the end of the
// file (the unit rewound). Context word 7 is 1 while the lines are stored and is restored on
// return. Found: last severity 0, unit set and name written. Not found: last severity 1, nothing
// written, the unit at its first record. A unit below 1 returns at once, changing nothing.
// An opening line of the other bank's kind neither opens nor ends a set; one whose number exceeds
// 1,000,000 in magnitude is passed over; a number is taken by the nearest integer to its magnitude.
void FIND_BANK_SET(Core& c,
                   PROPERTY_REPORT_CONTEXT& context,           // in/out
                   int64_t unit,                               // in: unit of the bank file
                   int64_t kind,                               // in: 1 stream bank, 2 component bank
                   int64_t n,                                  // in: data set receiving the lines
                   int64_t wanted,                             // in: bank set number sought
                   int64_t& unit_set,                          // out: of the set's unit-set letter
                   FixedText<PROPERTY_NAME_LENGTH>& name,      // out: the set's name
                   PACKAGE_STATUS& status);                    // in/out

}  // namespace wymo
