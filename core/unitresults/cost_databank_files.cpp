#include "core/unitresults/cost_databank_files.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/base/output_file.h"
#include "core/base/units.h"
#include "core/unitresults/cost_estimate.h"

namespace wymo {

std::optional<std::string> write_cost_databanks(std::string_view filled, const std::string& folder) {
    std::vector<std::vector<std::byte>> records;
    for (const CostDatabank& bank : COST_DATABANKS) records.emplace_back(static_cast<std::size_t>(bank.bytes));
    bool price_list_given = false;
    std::istringstream in{std::string(filled)};
    std::string line;
    for (int64_t number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string key, word_text, value_text, extra;
        if (!(fields >> key) || key[0] == '#') continue;
        auto problem = [&](const std::string& what) { return "line " + std::to_string(number) + ": " + what; };
        int64_t bank = -1;
        for (int64_t k = 0; k < 4; ++k)
            if (key == COST_DATABANKS[k].key) bank = k;
        if (bank < 0) return problem("'" + key + "' is not a cost databank");
        if (!(fields >> word_text)) return problem("no word number");
        char* end = nullptr;
        const long word = std::strtol(word_text.c_str(), &end, 10);
        const int64_t words = COST_DATABANKS[bank].bytes / 4;
        if (*end != '\0' || word < 1 || word > words)
            return problem("word '" + word_text + "' is not 1 to " + std::to_string(words));
        if (!(fields >> value_text)) continue;  // not filled: the word stays 0
        const double value = std::strtod(value_text.c_str(), &end);
        if (*end != '\0' || !std::isfinite(value)) return problem("'" + value_text + "' is not a number");
        if (fields >> extra) return problem("more than a key, a word and a value");
        put_le_f32(records[static_cast<std::size_t>(bank)], static_cast<std::size_t>(4 * (word - 1)),
                   static_cast<float>(value));
        if (bank == 3) price_list_given = true;
    }
    const int64_t banks = price_list_given ? 4 : 3;
    // Every target is checked before any is written: a refused one leaves the others as they were.
    for (int64_t k = 0; k < banks; ++k) {
        const std::string path = folder + "/" + COST_DATABANKS[k].key + ".PDA";
        if (auto problem = output_target_problem(path)) return "'" + path + "' is not written: " + *problem;
    }
    for (int64_t k = 0; k < banks; ++k) {
        const std::string path = folder + "/" + COST_DATABANKS[k].key + ".PDA";
        const auto& r = records[static_cast<std::size_t>(k)];
        // Whole or not at all: a databank cut short by a full disk would be read as prices of 0.
        if (auto failed = replace_file(path, std::string_view(reinterpret_cast<const char*>(r.data()), r.size())))
            return "cannot write '" + path + "': " + *failed;
    }
    return std::nullopt;
}

}  // namespace wymo
