#pragma once
// The hand-off of property lines (deck lines 301-441, bank-file lines) to the property input.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/properties/property_messages.h"

struct Core;

inline constexpr int64_t PROPERTY_LINE_VALUES = 12;
using PropertyLineValues = FArray<double, PROPERTY_LINE_VALUES>;
using PropertyLineImage = FixedText<80>;

// Stores one property line into the property input.
//   code 0    reset every property input store and the status block's three counts; `line`
//             carries the form of property lines (72 free form, 0 fixed form);
//   code 1    lines 302 and 402, whose values the deck reader has read itself;
//   code -1   any other property line, which the property input reads again from its image;
//   code -(10+n) line of bank data set n.
// Lines numbered outside 300-499 are ignored. Faults of a line are counted in the status block.
void STORE_PROPERTY_DATA_LINE(Core& c,
                              PROPERTY_REPORT_CONTEXT& context,  // in: where messages go
                              int64_t code,                      // in
                              int64_t& line,                     // in: line number, or the form
                              PropertyLineValues& values,        // in/out: the line's values
                              PropertyLineImage& image,          // in/out: the line as read
                              PACKAGE_STATUS& status);           // in/out

// One call as the property input received it.
struct PropertyLineCall {
    int64_t code = 0;
    int64_t line = 0;
    PropertyLineValues values{};
    std::string image;
};

// What reached the property input since its last reset (the reset call itself first).
struct PropertyLineHandoff {
    std::vector<PropertyLineCall> calls;
};
