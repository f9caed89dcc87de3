#pragma once
// Writing the four standard cost databanks from a filled word list (the template shipped with
// the program): lines "KEY WORD VALUE", # comments, a line without a value leaves its word 0.
#include <optional>
#include <string>
#include <string_view>

namespace wymo {

// Writes N_STDOPR, N_STDLAB and N_STDMTL into `folder` (and N_STDPRC when one of its words is
// given). Returns the problem (with its line number) and writes nothing when the list is bad.
std::optional<std::string> write_cost_databanks(std::string_view filled, const std::string& folder);

}  // namespace wymo
