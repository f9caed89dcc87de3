#pragma once
// The host program's maps laid out for a case: every input name the engine reads and writes, and
// the property-data variables in the host program's own layout. The engine only finds names and
// never creates one, so a name the maps lack is neither read nor written back.
#include <string_view>

namespace wymo {

class ScalarMap;

// The deck's title (line 002), item (the run identifier of line 002) and run word (the START
// line), which head the report pages: texts that the engine writes on an import and reads back
// with the host's data, when the scalar map holds these names.
inline constexpr std::string_view DECK_TITLE_NAME = "DeckTitle";
inline constexpr std::string_view DECK_ITEM_NAME = "DeckItem";
inline constexpr std::string_view DECK_RUN_NAME = "DeckRun";
class ArrayMap;

// The host program's property layout: two streams (the tube side, then the outside), up to 20
// curves a side, 24 points a curve, up to 50 components a side.
inline constexpr int HOST_PROPERTY_STREAMS = 2;
inline constexpr int HOST_CURVES_PER_STREAM = 20;
inline constexpr int HOST_POINTS_PER_CURVE = 24;
inline constexpr int HOST_COMPONENTS_PER_STREAM = 50;

// Creates, empty, every variable that the maps do not hold yet; a variable they hold is left as
// it is.
void prepare_host_maps(ScalarMap& scalars, ArrayMap& arrays);

// Whether an input name takes texts (the deck's texts, the insert designations, the names of the
// property data sets) rather than numbers.
bool takes_text(std::string_view name, bool array);

// Creates, empty, every result name the engine writes: the named results of a case (scalars, the
// material names and the result arrays) and the 44 stream composition arrays (names ending TS
// for the tube side, OT for the outside). A variable the maps hold is left as it is.
void prepare_result_maps(ScalarMap& scalars, ArrayMap& arrays);

}  // namespace wymo
