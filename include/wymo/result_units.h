#pragma once
// The SI unit of a result name, as the result-name reference (result_names.txt, `wymo names`)
// gives it: "K", "Pa", "W/(m2 K)", "-" for a ratio, "%" for a percentage, "count", "code" and so
// on. A results file and the host's result variables hold every value in this unit, whatever
// units the deck used.
#include <string_view>

namespace wymo {

// The unit of a result name the engine writes; empty for a name it does not write.
std::string_view result_unit(std::string_view name);

}  // namespace wymo
