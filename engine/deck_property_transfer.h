#pragma once
// What a deck's property lines say beyond the property curves, carried between the core's property
// input stores and host variables of their own, so that a deck imported into a case and checked
// from the case gives the check the deck gives:
//
//   CurveHeader[]      the 18 header values of each data set (lines 302-304), 18 per curve laid out
//                      like PressureReference: curve c of side s at 18 (x s + c) + 1 to + 18, x the
//                      sets per stream of Temperature
//   CurveName[], CurveBankName[]   the data set's name and stream-bank name (line 301), one per
//                      curve at x s + c + 1
//   CompSetCount       the number of component data sets (lines 401 onwards), 0 to 20
//   CompSetName[], CompSetBankName[]   each component data set's name and component-bank name
//   CompSetUnitSet[], CompSetLineStyle[]   its unit set (its values stay in it, as in the deck)
//                      and whether its tables came point by point (0) or property by property (1)
//   CompSetLines[]     its line values (lines 402-405 and its tables): value f of row r of set k
//                      at 120 (r - 1) + 6 (k - 1) + f, so that the first rows of all sets come first
//   CompPairCount      the number of binary-coefficient lines (441), 0 to 10
//   CompPairSet[], CompPairValues[]    each line's component data set, and its six values at
//                      6 (l - 1) + 1 to + 6
//
// Only what the core holds crosses: a missing value or a blank name is not written to the host, and
// in the direction into the core what the host does not hold keeps the value the engine reset gave.
// A host without these variables (a case written before they existed) gives the core what it gave
// before: the curves and what the property transfer infers from them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/property_transfer.h"

namespace wymo {

struct Core;
class ScalarMap;
class ArrayMap;

// The header values 1-18 of data set d, for curve `curve` (from 0) of side s; `sets_per_stream`
// is x above. Direction 1: values the host gives replace what the property transfer inferred,
// except the pressure (7), the reference flow (8), the composition code (17) and the component
// count (18), which the host holds in variables of their own; a curve that brings any header
// value belongs to side s. Direction 0 with force writes every value the set holds; without
// force nothing moves.
void TransferCurveHeader(Core& c, ArrayMap& A, int64_t s, int64_t curve, int64_t d, int64_t sets_per_stream,
                         int64_t direction, int64_t force);

// The component data sets and binary-coefficient lines, in both directions; direction 0 moves
// nothing without force. Counts beyond the stores refuse that group, said on the monitor.
void TransferComponentSets(Core& c, PropertyTransferState& state, ArrayMap& A, ScalarMap& S, int64_t direction,
                           int64_t force);

// The names above, for a host that lays out its maps before a transfer.
struct DeckPropertyNames {
    std::vector<std::string_view> scalars;
    std::vector<std::string_view> arrays;
    std::vector<std::string_view> text_arrays;  // those of `arrays` whose elements are names
};
DeckPropertyNames deck_property_names();

}  // namespace wymo
