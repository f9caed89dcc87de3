#pragma once
// Writing the four standard cost databanks from a filled word list (the template shipped with
// the program): lines "KEY WORD VALUE", # comments, a line without a value leaves its word 0.
#include <cstdint>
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

// The first word of a stored databank (its place in COST_DATABANKS, its words as read) that the
// word list above would refuse, by the same rules: "N_STDLAB word 34 (labour rate, currency per
// hour): '-60' is negative". A word of 0 is one the list left out, and a price pair is whole or
// 0. Nothing when every word passes; a NaN or an infinity never does.
std::optional<std::string> stored_cost_databank_problem(int64_t bank, const float* words, int64_t count);

}  // namespace wymo
