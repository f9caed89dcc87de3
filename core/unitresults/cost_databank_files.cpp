#include "core/unitresults/cost_databank_files.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/base/output_file.h"
#include "core/base/units.h"
#include "core/unitresults/cost_estimate.h"
#include "data/material_defaults.h"

namespace wymo {

namespace {

// The four databanks by their place; no word of the operating bank is checked by name.
enum : int64_t { OPERATING = 0, LABOUR = 1, MACHINING = 2, PRICE_LIST = 3 };

// What a word of a databank holds, for the checks its value must pass.
enum class WordKind {
    value,            // any value a 32-bit real holds (the words no estimate reads)
    not_negative,     // a rate, price, speed, time or allowance
    code,             // a whole-number code
    material_number,  // a whole material number of the price list
};

// The words the cost estimate and the material look-up read, named as the template names them.
struct NamedWords {
    int64_t bank;
    int64_t first, last;
    WordKind kind;
    const char* name;  // "%d" stands for the place of the word in its run (1 for the first)
    int64_t highest_code = 0;  // a code: the highest one meant; 0 for no bound
};
constexpr NamedWords NAMED_WORDS[] = {
    {LABOUR, 1, 1, WordKind::code, "price-unit code of the price list"},
    {LABOUR, 2, 2, WordKind::code, "currency code of the cost data", 9},
    {LABOUR, 28, 28, WordKind::not_negative, "allowance on the cost of the finned tubes, per cent"},
    {LABOUR, 33, 33, WordKind::not_negative, "handling time per tube hole, minutes"},
    {LABOUR, 34, 34, WordKind::not_negative, "labour rate, currency per hour"},
    {LABOUR, 35, 35, WordKind::not_negative, "allowance on labour, per cent"},
    {LABOUR, 36, 36, WordKind::not_negative, "allowance on the material of header boxes and plates, per cent"},
    {LABOUR, 121, 128, WordKind::not_negative, "exchange rate of currency code %d"},
    {MACHINING, 21, 32, WordKind::not_negative, "machining speed of the first tube-hole operation, material class %d"},
    {MACHINING, 41, 52, WordKind::not_negative, "machining speed of the second tube-hole operation, material class %d"},
};
// The offsets that turn a word's place in its run into the number its name gives.
constexpr int64_t CURRENCY_OFFSET = 1;  // words 121-128: currency codes 2-9

// A word's kind and name: the named words above, the price list's pairs, or a plain word.
struct WordMeaning {
    WordKind kind = WordKind::value;
    std::string name;
    int64_t highest_code = 0;
};

WordMeaning meaning_of(int64_t bank, int64_t word) {
    if (bank == PRICE_LIST) {
        const int64_t pair = (word + 1) / 2;
        if (word % 2 == 1) return {WordKind::material_number, "material number of price pair " + std::to_string(pair)};
        return {WordKind::not_negative, "price of price pair " + std::to_string(pair)};
    }
    for (const NamedWords& n : NAMED_WORDS) {
        if (n.bank != bank || word < n.first || word > n.last) continue;
        std::string name = n.name;
        if (const std::size_t at = name.find("%d"); at != std::string::npos) {
            const int64_t number = word - n.first + 1 + (n.first == 121 ? CURRENCY_OFFSET : 0);
            name.replace(at, 2, std::to_string(number));
        }
        return {n.kind, name, n.highest_code};
    }
    return {WordKind::value, "a word the estimate does not read"};
}

// The value as the message shows it: as typed.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Why a 32-bit real word cannot hold the value as given, or nothing.
std::optional<std::string> value_problem(const WordMeaning& m, double value, const std::string& text) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        return quoted(text) + " is beyond the largest value a databank word holds (3.40282e+38)";
    if (value != 0.0 && std::fabs(value) < static_cast<double>(FLT_MIN))
        return quoted(text) + " is below the smallest non-zero value a databank word holds in full (1.17549e-38)";
    const bool whole_number = m.kind == WordKind::code || m.kind == WordKind::material_number;
    if (whole_number) {
        if (value != std::trunc(value)) return quoted(text) + " is not a whole number";
        // Above 2^24 a 32-bit real no longer holds every whole number.
        if (std::fabs(value) > 16777216.0) return quoted(text) + " is beyond the whole numbers a databank word holds (16777216)";
    }
    if ((m.kind == WordKind::not_negative || whole_number) && value < 0.0) return quoted(text) + " is negative";
    if (m.kind == WordKind::material_number && value < 1.0) return quoted(text) + " is no material number";
    if (m.kind == WordKind::code && m.highest_code > 0 && value > static_cast<double>(m.highest_code))
        return quoted(text) + " is not a code 0 to " + std::to_string(m.highest_code);
    if (m.kind == WordKind::material_number && value >= 1.0 && value <= static_cast<double>(MATERIAL_INDEX_COUNT)) {
        const int64_t index = static_cast<int64_t>(value);
        const int64_t number = DEFAULT_MATERIAL_CODES(index);
        std::string t = quoted(text) + " is a material index, never asked for by the estimate, which asks for the "
                                       "material's number";
        if (number > 0) t += " (" + std::to_string(number) + " for index " + std::to_string(index) + " under the default standard)";
        return t;
    }
    return std::nullopt;
}

// One word given on a line of the list.
struct Given {
    int64_t line;
    bool value_given;
    double value;
};

// The value of a stored word as the message quotes it.
std::string stored_text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

std::optional<std::string> stored_cost_databank_problem(int64_t bank, const float* words, int64_t count) {
    const std::string key = COST_DATABANKS[bank].key;
    for (int64_t word = 1; word <= count; ++word) {
        const float value = words[word - 1];
        if (value == 0.0f) continue;  // left out of the word list
        const WordMeaning meaning = meaning_of(bank, word);
        const std::string item = key + " word " + std::to_string(word) + " (" + meaning.name + ")";
        if (std::isnan(value)) return item + ": '" + stored_text(value) + "' is not a number";
        if (auto bad = value_problem(meaning, static_cast<double>(value), stored_text(value))) return item + ": " + *bad;
        if (bank != PRICE_LIST) continue;
        const int64_t partner = word % 2 == 1 ? word + 1 : word - 1;
        if (partner <= count && words[partner - 1] == 0.0f)
            return item + " is given, word " + std::to_string(partner) + " (" + meaning_of(bank, partner).name + ") is not";
    }
    return std::nullopt;
}

std::optional<std::string> write_cost_databanks(std::string_view filled, const std::string& folder,
                                                std::vector<std::string>* done) {
    std::vector<std::vector<std::byte>> records;
    for (const CostDatabank& bank : COST_DATABANKS) records.emplace_back(static_cast<std::size_t>(bank.bytes));
    std::map<std::pair<int64_t, int64_t>, Given> given;  // (bank, word)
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
        errno = 0;
        const long word = std::strtol(word_text.c_str(), &end, 10);
        const int64_t words = COST_DATABANKS[bank].bytes / 4;
        if (*end != '\0' || errno != 0 || word < 1 || word > words)
            return problem("word '" + word_text + "' is not 1 to " + std::to_string(words));
        const WordMeaning meaning = meaning_of(bank, word);
        const std::string item = key + " word " + word_text + " (" + meaning.name + ")";
        const bool has_value = static_cast<bool>(fields >> value_text);
        const auto [earlier, fresh] = given.try_emplace({bank, word}, Given{number, has_value, 0.0});
        if (!fresh) {
            // A word listed twice: a blank after a value would silently cancel it, a second value
            // silently replace it.
            if (earlier->second.value_given || has_value)
                return problem(item + " is listed again after line " + std::to_string(earlier->second.line) +
                               (has_value ? "; give each word once" : " without a value; a blank does not cancel a value"));
            earlier->second.line = number;
        }
        if (!has_value) continue;  // not filled: the word stays 0
        // Decimal numbers only: strtod also reads 0x10 as 16 and inf, which nobody writing rates
        // and prices means.
        const bool decimal = value_text.find_first_not_of("0123456789+-.eE") == std::string::npos;
        const double value = std::strtod(value_text.c_str(), &end);
        if (!decimal || *end != '\0' || std::isnan(value))
            return problem(item + ": '" + value_text + "' is not a number" +
                           (decimal || *end != '\0' ? "" : " (decimal numbers only: digits, a point, an exponent)"));
        if (fields >> extra) return problem("more than a key, a word and a value");
        if (auto bad = value_problem(meaning, value, value_text)) return problem(item + ": " + *bad);
        earlier->second.value_given = true;
        earlier->second.value = value;
        put_le_f32(records[static_cast<std::size_t>(bank)], static_cast<std::size_t>(4 * (word - 1)),
                   static_cast<float>(value));
        if (bank == PRICE_LIST) price_list_given = true;
    }
    // A price pair is whole or absent: a material without its price would be priced 0 by the last
    // pair naming it, a price without its material number is read by no look-up.
    for (const auto& [at, g] : given) {
        if (at.first != PRICE_LIST || !g.value_given) continue;
        const int64_t partner = at.second % 2 == 1 ? at.second + 1 : at.second - 1;
        const auto p = given.find({PRICE_LIST, partner});
        if (p != given.end() && p->second.value_given) continue;
        const WordMeaning mine = meaning_of(PRICE_LIST, at.second), other = meaning_of(PRICE_LIST, partner);
        return "line " + std::to_string(g.line) + ": N_STDPRC word " + std::to_string(at.second) + " (" + mine.name +
               ") is given, word " + std::to_string(partner) + " (" + other.name + ") is not";
    }
    const int64_t banks = price_list_given ? 4 : 3;
    const std::filesystem::path price_list = folder + "/" + COST_DATABANKS[PRICE_LIST].key + ".PDA";
    std::error_code ec;
    // A price list of an earlier word list would be read with these rates: it goes.
    const bool stale_price_list = !price_list_given && std::filesystem::symlink_status(price_list, ec).type() !=
                                                           std::filesystem::file_type::not_found;
    // Every target is checked before any is written: a refused one leaves the others as they were.
    for (int64_t k = 0; k < banks; ++k) {
        const std::string path = folder + "/" + COST_DATABANKS[k].key + ".PDA";
        if (auto problem = output_target_problem(path)) return "'" + path + "' is not written: " + *problem;
    }
    if (stale_price_list)
        if (auto problem = output_target_problem(price_list))
            return "'" + price_list.string() + "', the price list of an earlier word list, cannot be removed: " + *problem;
    for (int64_t k = 0; k < banks; ++k) {
        const std::string path = folder + "/" + COST_DATABANKS[k].key + ".PDA";
        const auto& r = records[static_cast<std::size_t>(k)];
        // Whole or not at all: a databank cut short by a full disk would be read as prices of 0.
        if (auto failed = replace_file(path, std::string_view(reinterpret_cast<const char*>(r.data()), r.size())))
            return "cannot write '" + path + "': " + *failed;
        if (done) done->push_back("written " + path);
    }
    if (stale_price_list) {
        if (!std::filesystem::remove(price_list, ec) && ec)
            return "cannot remove '" + price_list.string() + "', the price list of an earlier word list: " + ec.message();
        if (done) done->push_back("removed " + price_list.string() + " (this word list lists no prices)");
    }
    return std::nullopt;
}

}  // namespace wymo
