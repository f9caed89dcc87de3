#pragma once
// Writing the four standard cost databanks from a filled word list (the template shipped with
// the program): lines "KEY WORD VALUE", # comments, a line without a value leaves its word 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

// Writes N_STDOPR, N_STDLAB and N_STDMTL into `folder` (and N_STDPRC when one of its words is
// given; without one, an N_STDPRC of an earlier list is removed, since the estimate would read it
// with the new rates). Returns the problem (with its line number and the word's name) and writes
// nothing when the list is bad: a word listed twice (a blank after a value, or a second value), a
// value a 32-bit real does not hold as given (beyond its range, below its smallest full non-zero,
// not whole for a code or material number), a negative rate, price, speed, time or allowance, a
// price pair given in part, or a material index (1-100) where the price list wants a material
// number. `done`, when given, receives one line a file written or removed.
std::optional<std::string> write_cost_databanks(std::string_view filled, const std::string& folder,
                                                std::vector<std::string>* done = nullptr);

}  // namespace wymo
