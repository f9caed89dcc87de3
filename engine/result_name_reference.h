#pragma once
// The reference of every result name a host can receive: what it means, its SI unit, whether it
// is a scalar, a text or an array (with its length), and which part of the engine fills it. Made
// from the engine's own result-name table, so it lists exactly the names the engine writes; the
// meanings and units are kept here, one row a name.
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

// The reference as text, one line a name in the order the engine writes them, after a short
// preamble; only the names that hold `pattern` (ignoring case) when it is not empty.
std::string result_name_reference(std::string_view pattern = {});

// The SI unit the reference gives the name ("-" a ratio, "%" a percentage, "count", "code", ...),
// empty for a name it does not know.
std::string_view result_name_unit(std::string_view name);

// The result names that have no row of meaning and unit, and the rows that name no result: both
// empty when the reference is complete.
std::vector<std::string> result_names_without_notes();
std::vector<std::string> notes_without_result_names();

}  // namespace wymo
