#include "core/materials/material_property.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/materials/material_names.h"
#include "core/materials/material_record.h"
#include "core/run/file_paths.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_files.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// The databanks are unformatted, direct-access, existing files.
constexpr std::string_view DATABANK_ACCESS = "DUDFORZZ";
constexpr std::string_view DATABANK_KIND = "PDA";

// The databank pairs by number group.
struct PairFiles {
    std::string_view property;
    std::string_view index;
    int64_t entries;
};
constexpr std::array<PairFiles, 7> PAIRS{{
    {"N_ASMEP", "N_ASMEI", MATERIAL_INDEX_ENTRIES},
    {"N_CODAPP", "N_CODAPI", MATERIAL_INDEX_ENTRIES},
    {"N_ADMP", "N_ADMI", MATERIAL_INDEX_ENTRIES},
    {"N_JISP", "N_JISI", MATERIAL_INDEX_ENTRIES},
    {"NAS2290P", "NAS2290I", MATERIAL_INDEX_ENTRIES},
    {"N_PRIVP", "N_PRIVI", MATERIAL_PRIVATE_INDEX_ENTRIES},
    {"N_KovelP", "N_KovelI", MATERIAL_INDEX_ENTRIES},
}};

// The pair (1-7) of a number's group; 0 for a number of no group.
int64_t pair_of(int64_t n) {
    for (int64_t g = 1; g <= 5; ++g) {
        if ((n >= g * 1000 && n <= g * 1000 + 999) || (n >= 10000 + g * 1000 && n <= 10999 + g * 1000))
            return g;
    }
    if (n >= 9000 && n <= 9200) return 6;
    if (n >= 9201 && n <= 9400) return 7;
    return 0;
}

bool in_range(int64_t n, int64_t lo, int64_t hi) { return n >= lo && n <= hi; }

// Reads record 1 (or record `record`) of a databank file on a unit of its own, closing it again.
// False when the file cannot be opened or the record is short or unreadable. The path read goes
// to `file` when one is asked for.
bool read_databank_record(Core& c, int64_t unit, std::string_view key, int64_t location,
                          int64_t record, std::vector<std::byte>& bytes, std::string* file = nullptr) {
    int64_t status = 0;
    OPEN_CLOSE_UNIT(c, 1, unit, key, DATABANK_KIND, location, static_cast<int64_t>(bytes.size()), 0,
                    DATABANK_ACCESS, status);
    if (status != 0) return false;
    if (file != nullptr) *file = c.units.inquire(unit).name;
    const UnitStatus s = c.units.read_record(unit, record, bytes);
    OPEN_CLOSE_UNIT(c, 2, unit, key, DATABANK_KIND, location, 0, 0, DATABANK_ACCESS, status);
    return s == UnitStatus::Ok;
}

bool databank_exists(Core& c, std::string_view key, int64_t location) {
    int64_t missing = 0;
    SESSION_SERVICE(c, 3, missing, key, "PDA     ", "", location, 0, 0, 0, 0);
    return missing == 0;
}

// On the first databank look-up: the exchange rates of codes 2-9 from the labour databank. A
// missing or short databank leaves the default rates.
void read_currency_rates(Core& c) {
    MATERIAL_RECORD_CACHE& m = c.MATERIAL_RECORD_CACHE;
    if (m.rates_read) return;
    m.rates_read = true;
    for (int64_t s = 1; s <= MATERIAL_CACHE_SLOTS; ++s) m.slots(s) = MaterialCacheSlot{};
    m.last_slot = 0;
    m.index_pair = 0;
    // Many installations have no cost data: a missing labour databank is no failed open.
    if (!databank_exists(c, "N_STDLAB", 4) && !databank_exists(c, "N_STDLAB", 1)) return;
    std::vector<std::byte> bytes(800);
    if (!read_databank_record(c, UNIT_MATERIAL_TABLES, "N_STDLAB", 4, 1, bytes)) return;
    for (int64_t code = 2; code <= MATERIAL_CURRENCIES; ++code) {
        const int64_t word = 119 + code;  // words 121-128
        const float rate = get_le_f32(bytes, static_cast<std::size_t>(4 * (word - 1)));
        // An infinite rate would make every converted price infinite: the default stands, and the
        // cost estimate, which checks the whole databank, names the word.
        if (std::isfinite(rate) && rate > 0.0f) m.CURRENCY_RATES(code) = rate;
    }
}

// The index of a pair, loaded when another pair's (or none) is held. A missing, short or unreadable
// index file leaves no index at all, never the previous one.
bool load_index(Core& c, int64_t pair) {
    MATERIAL_RECORD_CACHE& m = c.MATERIAL_RECORD_CACHE;
    if (m.index_pair == pair) return true;
    m.index_pair = 0;
    m.index_entries = 0;
    const PairFiles& p = PAIRS[static_cast<std::size_t>(pair - 1)];
    if (!databank_exists(c, p.index, 1)) return false;
    std::vector<std::byte> bytes(static_cast<std::size_t>(2 * p.entries));
    if (!read_databank_record(c, UNIT_MATERIAL_INDEX, p.index, 1, 1, bytes)) return false;
    for (int64_t i = 1; i <= p.entries; ++i) m.index(i) = get_le_i16(bytes, static_cast<std::size_t>(2 * (i - 1)));
    m.index_pair = pair;
    m.index_entries = p.entries;
    return true;
}

void record_from_bytes(const std::vector<std::byte>& bytes, MATERIAL_RECORD& r) {
    for (int64_t w = 1; w <= 60; ++w) r.words(w) = get_le_f32(bytes, static_cast<std::size_t>(4 * (w - 1)));
    std::string text(MATERIAL_TEXT_LENGTH, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(bytes[240 + i]);
    r.text = text;
    for (int64_t w = 61; w <= 120; ++w) r.words(w) = 0.0f;  // the text's words are held as text
    for (int64_t w = 121; w <= MATERIAL_RECORD_WORDS; ++w)
        r.words(w) = get_le_f32(bytes, static_cast<std::size_t>(480 + 4 * (w - 121)));
}

// The first numeric word of a record that is no finite number (words 1-60 and 121-305; words
// 61-120 hold the text), or 0. Such a word would reach the answers (a density, price or class of
// infinity) and every whole number made from them.
int64_t unfinite_word(const MATERIAL_RECORD& r) {
    for (int64_t w = 1; w <= MATERIAL_RECORD_WORDS; ++w)
        if ((w <= 60 || w > 120) && !std::isfinite(r.words(w))) return w;
    return 0;
}

int64_t clamp_currency(double code) {
    if (!(code >= 1.0)) return 1;
    if (code >= MATERIAL_CURRENCIES) return MATERIAL_CURRENCIES;
    return static_cast<int64_t>(code);
}

// Words 1-30 of a slot to the asked unit set and currency; the slot remembers both.
void convert_words(Core& c, MaterialCacheSlot& s, int64_t asked_set, int64_t asked_currency) {
    convert_material_words(s.record, s.held_unit_set, s.held_currency, asked_set, asked_currency,
                           c.MATERIAL_RECORD_CACHE.CURRENCY_RATES);
    s.held_unit_set = asked_set;
    s.held_currency = asked_currency;
}

// A cached slot is converted only when asked in another unit set, or (its price alone) in another
// currency: converting a US record into its own set again would multiply its stresses once more.
void convert_cached(Core& c, MaterialCacheSlot& s, int64_t asked_set, int64_t asked_currency) {
    if (s.held_unit_set != asked_set) {
        convert_words(c, s, asked_set, asked_currency);
    } else if (s.held_currency != asked_currency) {
        const MATERIAL_RECORD_CACHE& m = c.MATERIAL_RECORD_CACHE;
        s.record.words(10) = static_cast<float>(s.record.words(10) * m.CURRENCY_RATES(asked_currency) /
                                                m.CURRENCY_RATES(s.held_currency));
        s.held_currency = asked_currency;
    }
}

struct AccessCall {
    int64_t item;
    int64_t mode;
    int64_t unit_set;
    int64_t text_set;
    int64_t currency;
    float temperature;
};

// Steps 4 to 10 of the databank look-up for a key in a given pair. True when the item was answered
// from a record (step 10 reached).
bool databank_answer(Core& c, const AccessCall& a, int64_t key, int64_t pair,
                     MaterialAnswerWords& result, int64_t& error_code, MaterialAnswerText& text) {
    MATERIAL_RECORD_CACHE& m = c.MATERIAL_RECORD_CACHE;
    int64_t slot = 0;
    if (a.mode != 3) {
        for (int64_t s = 1; s <= MATERIAL_CACHE_SLOTS && slot == 0; ++s) {
            if (m.slots(s).held_unit_set != 0 && m.slots(s).record.words(1) == static_cast<float>(key)) slot = s;
        }
    } else {
        m.index_pair = 0;
    }
    if (slot != 0) {
        if (a.item <= MATERIAL_ANSWER_WORDS) convert_cached(c, m.slots(slot), a.unit_set, a.currency);
    } else {
        if (pair == 0 || !load_index(c, pair)) {
            error_code = MATERIAL_NOT_FOUND;
            return false;
        }
        if (key < INT16_MIN || key > INT16_MAX) {
            error_code = MATERIAL_NOT_FOUND;
            return false;
        }
        const std::span<const int16_t> index(&m.index(1), static_cast<std::size_t>(m.index_entries));
        const int64_t position = SSCANH(c, index, 1, 2 * m.index_entries, static_cast<int16_t>(key), 2, 2);
        if (position == 0) {
            error_code = MATERIAL_NOT_FOUND;
            return false;
        }
        const int64_t record = (position + 1) / 2;
        const PairFiles& p = PAIRS[static_cast<std::size_t>(pair - 1)];
        if (!databank_exists(c, p.property, 1)) {
            error_code = MATERIAL_NOT_FOUND;
            return false;
        }
        std::vector<std::byte> bytes(MATERIAL_PROPERTY_RECORD_BYTES);
        std::string file;
        if (!read_databank_record(c, UNIT_MATERIAL_PROPERTY, p.property, 1, record, bytes, &file)) {
            // The slot keeps its former record; the caller learns that nothing was found.
            material_console_line(c, " FAILED TO READ RECORD IN PRP PROPERLY ");
            error_code = MATERIAL_NOT_FOUND;
            return false;
        }
        MATERIAL_RECORD fresh;
        record_from_bytes(bytes, fresh);
        if (const int64_t w = unfinite_word(fresh); w != 0) {
            // Refused whole, as a record that is not there: no slot takes it.
            refuse_material_data_word(c, p.property, "record " + std::to_string(record) + " word " + std::to_string(w),
                                      fresh.words(w), file);
            error_code = MATERIAL_NOT_FOUND;
            return false;
        }
        slot = m.last_slot % MATERIAL_CACHE_SLOTS + 1;
        m.last_slot = slot;
        MaterialCacheSlot& s = m.slots(slot);
        s.record = fresh;
        // A record names set 1 or 2; none (or a word that is no number) reads as US.
        const float held = s.record.words(2);
        s.held_unit_set = std::fabs(held) < 1.0e9f ? static_cast<int64_t>(held) : 0;  // false for NaN and infinity
        if (s.held_unit_set == 0) s.held_unit_set = 1;
        s.held_currency = clamp_currency(s.record.words(3));
        // A fresh record is always converted, also into its own set (US stresses from ksi to psi).
        convert_words(c, s, a.unit_set, a.currency);
    }

    const MaterialItemCall call{a.item, a.mode, a.unit_set, a.text_set, m.in_2000_group || m.in_3000_group,
                                a.temperature};
    answer_material_item(m.slots(slot).record, call, result, error_code, text);
    return true;
}

}  // namespace

void material_console_line(Core& c, std::string_view line) {
    if (c.units.is_open(UNIT_CONSOLE) && c.units.write_line(UNIT_CONSOLE, line) == UnitStatus::Ok) return;
    c.platform.monitor_line(" ", line);
}

void refuse_material_data_word(Core& c, std::string_view key, std::string_view where, float value,
                               std::string_view file) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.9g", static_cast<double>(value));
    record_message_with_text(c, MSG_MATERIAL_DATABANK_WORD_REFUSED, 2,
                             std::string(key) + " " + std::string(where) + ": '" + shown + "' is not a finite number, in ",
                             file);
}

int64_t SSCANH(Core& c, std::span<const int16_t> table, int64_t first_position, int64_t last_position,
               int16_t key, int64_t mode, int64_t step) {
    if (mode != 2 || step < 2) {
        material_console_line(c, " ERROR IN USING SSCANH, CONTACT QLAM");
        return 0;
    }
    const int64_t stride = step / 2;
    const int64_t last = std::min<int64_t>(last_position / 2, static_cast<int64_t>(table.size()));
    for (int64_t i = std::max<int64_t>(first_position / 2 + 1, 1); i <= last; i += stride) {
        if (table[static_cast<std::size_t>(i - 1)] == key) return 2 * i - 1;
    }
    return 0;
}

void COPY_RECORD_WORDS(int64_t byte_count, std::span<const float> source, int64_t source_position,
                       std::span<float> destination, int64_t destination_position) {
    const int64_t from = source_position / 4, to = destination_position / 4;
    for (int64_t i = 0; i < byte_count / 4; ++i) {
        if (from + i < 0 || to + i < 0) continue;
        if (static_cast<std::size_t>(from + i) >= source.size() ||
            static_cast<std::size_t>(to + i) >= destination.size())
            break;
        destination[static_cast<std::size_t>(to + i)] = source[static_cast<std::size_t>(from + i)];
    }
}

void MOVEC(Core& c, int64_t count, std::string_view source, int64_t source_position,
           std::span<char> destination, int64_t destination_position) {
    if (count <= 0) return;
    if (count > 2000) {
        material_console_line(c, " ERROR IN MOVEC - CONTACT QLAM TECH SUPPORT");
        return;
    }
    for (int64_t i = 0; i < count; ++i) {
        const int64_t s = source_position - 1 + i, d = destination_position - 1 + i;
        if (s < 0 || d < 0) continue;
        if (static_cast<std::size_t>(s) >= source.size() || static_cast<std::size_t>(d) >= destination.size()) break;
        destination[static_cast<std::size_t>(d)] = source[static_cast<std::size_t>(s)];
    }
}

void MATERIAL_PROPERTY_ACCESS(Core& c, float item, float mode, float unit_set, float text_set, float currency,
                              int64_t material, float temperature, MaterialAnswerWords& result,
                              int64_t& error_code, MaterialAnswerText& text) {
    MaterialLibraries& libs = c.material_libraries;
    MaterialLibrary* library = nullptr;
    bool library_ends = false;
    if (in_range(material, 24000, 26999)) {
        library = libs.en.get();
    } else if (in_range(material, 27000, 29999)) {
        library = libs.jis.get();
    } else if (material < 9000 && !in_range(material, 2000, 3999)) {
        library = libs.asme.get();
        library_ends = true;
    }
    if (library != nullptr) {
        error_code = MATERIAL_ANSWERED;
        library->look_up(item, mode, unit_set, currency, material, temperature, result, error_code, text);
        if (library_ends || error_code == MATERIAL_ANSWERED) return;
    } else if (library_ends) {
        // An ASME slot left empty by the host: the range has no library.
        result(1) = 0.0f;
        error_code = MATERIAL_NOT_FOUND;
        return;
    }

    read_currency_rates(c);
    result(1) = 0.0f;
    error_code = MATERIAL_ANSWERED;
    if (!(unit_set >= 1.0f && unit_set < 4.0f)) {
        error_code = MATERIAL_NOT_FOUND;
        return;
    }
    if (!(item >= 1.0f && item < 306.0f)) return;
    const AccessCall a{static_cast<int64_t>(item),
                       std::isfinite(mode) ? static_cast<int64_t>(std::clamp(mode, -10.0f, 10.0f)) : 1,
                       static_cast<int64_t>(unit_set),
                       text_set >= 2.0f && text_set < 3.0f ? 2 : 1,
                       clamp_currency(currency),
                       temperature};

    MATERIAL_RECORD_CACHE& m = c.MATERIAL_RECORD_CACHE;
    m.in_2000_group = in_range(material, 2000, 2999) || in_range(material, 12000, 12999);
    m.in_3000_group = in_range(material, 3000, 3999) || in_range(material, 13000, 13999);
    const int64_t pair = pair_of(material);
    if (!databank_answer(c, a, material, pair, result, error_code, text)) return;

    if (a.item == 1 && a.mode != 2 && a.mode != 3 && !(result(10) > 0.0f)) {
        const MaterialAnswerWords first = result;
        const float named = result(19);  // a damaged record may hold no number here
        const int64_t substitute = named >= 1.0f && named < 1.0e9f ? static_cast<int64_t>(named) : 0;
        if (substitute > 0) {
            MaterialAnswerWords answer = first;
            databank_answer(c, a, substitute, pair, result, error_code, text);
            answer(10) = result(10);
            result = answer;
        }
    }
}

namespace {

// How MATERIAL_PROPERTY asks for and treats each request.
enum class Ask { None, Word, Table };
struct RequestRule {
    Ask ask;
    int64_t item;        // the item asked for
    int64_t word;        // the result word taken (word requests)
    double si_factor;    // unit flag 4; 0 none
    int64_t retry_with;  // word requests: the material tried once more
};
constexpr double PSI_TO_PA = 6894.76;
constexpr std::array<RequestRule, 21> REQUESTS{{
    {Ask::None, 0, 0, 0, 0},                              // 0 (none)
    {Ask::Word, 1, 4, 0, 1},                              // 1 kind code
    {Ask::Word, 1, 5, 0, 1},                              // 2 material class
    {Ask::None, 0, 0, 0, 0},                              // 3
    {Ask::Word, 1, 11, 16.0185 * 1728.0, 1},              // 4 density, lb/in3 to kg/m3
    {Ask::Table, ALLOWABLE_TABLE, 1, PSI_TO_PA, 1},       // 5 allowable stress
    {Ask::Table, YIELD_TABLE, 1, PSI_TO_PA, 1},           // 6 yield strength
    {Ask::Table, EXPANSION_TABLE, 1, 1.8e6, 1},           // 7 expansion, per degF to millionths per K
    {Ask::Table, MODULUS_TABLE, 1, 6.89476e9, 1},         // 8 elastic modulus
    {Ask::None, 0, 0, 0, 0},                              // 9
    {Ask::Table, TENSILE_TABLE, 1, PSI_TO_PA, 1},         // 10 tensile strength
    {Ask::Word, 1, 5, 0, 1},                              // 11 value of the class
    {Ask::Table, FURTHER_STRESS_TABLE, 1, PSI_TO_PA, 1},  // 12 further stress
    {Ask::None, 0, 0, 0, 0},                              // 13
    {Ask::Table, CONDUCTIVITY_TABLE, 1, 1.73073, 1},      // 14 conductivity, Btu/(h ft F) to W/(m K)
    {Ask::Word, 1, 10, 0, 1},                             // 15 price
    {Ask::None, 0, 0, 0, 0},                              // 16
    {Ask::Word, 32, 1, PSI_TO_PA, 81},                    // 17 stress
    {Ask::Word, 31, 1, 0, 81},                            // 18 number
    {Ask::Word, 33, 1, 0.0254, 81},                       // 19 length, in to m
    {Ask::Word, 34, 1, 0, 81},                            // 20 number
}};
static_assert(REQUESTS[14].item == 121 && REQUESTS[19].retry_with == 81);

constexpr std::array<double, 10> CLASS_VALUES{0.11, 0.11, 0.12, 0.12, 0.13, 0.09, 0.12, 0.068, 0.12, 0.09};

double ask_word(Core& c, int64_t item, int64_t word, int64_t set, float currency, int64_t number, double t,
                float* kind = nullptr) {
    MaterialAnswerWords r{};
    int64_t error = 0;
    MaterialAnswerText text;
    MATERIAL_PROPERTY_ACCESS(c, static_cast<float>(item), 1.0f, static_cast<float>(set), 1.0f, currency, number,
                             static_cast<float>(t), r, error, text);
    if (kind != nullptr) *kind = r(4);
    return r(word);
}

// The price list of the standard cost data: the last pair naming the number sets the price.
double listed_price(const STANDARD_COST_DATA& d, int64_t number, double price, float kind) {
    double factor = 1.0;
    if (d.labour(1) == 2.0f) factor = material_priced_per_length(kind) ? 0.3048 : 0.4536;
    for (int64_t i = 1; i <= 220; ++i) {
        const float listed = d.price_list(2 * i - 1);
        if (std::isfinite(listed) && static_cast<int64_t>(listed) == number) price = d.price_list(2 * i) * factor;
    }
    return price;
}

double answer_request(Core& c, int64_t request, int64_t set, float currency, int64_t number, double t) {
    const RequestRule& rule = REQUESTS[static_cast<std::size_t>(request)];
    if (rule.ask == Ask::Table) {
        if (request == 5 && number >= 2000 && number <= 3000) {
            // Least of a quarter of the tensile strength and two thirds of the yield strength, at
            // 70 and at the temperature; any of the four missing gives no value.
            const double terms[4] = {ask_word(c, TENSILE_TABLE, 1, set, currency, number, 70.0) / 4.0,
                                     ask_word(c, TENSILE_TABLE, 1, set, currency, number, t) / 4.0,
                                     ask_word(c, YIELD_TABLE, 1, set, currency, number, 70.0) * 2.0 / 3.0,
                                     ask_word(c, YIELD_TABLE, 1, set, currency, number, t) * 2.0 / 3.0};
            double least = terms[0];
            for (double v : terms) {
                if (!(v > 0.0)) return 0.0;
                least = std::min(least, v);
            }
            return least;
        }
        double v = ask_word(c, rule.item, 1, set, currency, number, t);
        if (request == 5 && (number == 9201 || number == 9202)) v = 0.8 * v / 6.0;
        return v;
    }
    float kind = 0.0f;
    const double v = ask_word(c, rule.item, rule.word, set, currency, number, t, &kind);
    if (request == 2) {
        const double cls = std::trunc(v);
        if (!(cls > 0.0)) return 1.0;
        return cls == 11.0 ? 10.0 : cls;
    }
    if (request == 11) {
        const double cls = std::isfinite(v) ? std::trunc(v) : 1.0;
        const int64_t entry = cls <= 1.0 ? 1 : cls >= 10.0 ? 10 : static_cast<int64_t>(cls);
        return CLASS_VALUES[static_cast<std::size_t>(entry - 1)];
    }
    if (request == 15) return listed_price(c.STANDARD_COST_DATA, number, v, kind);
    return v;
}

}  // namespace

void MATERIAL_PROPERTY(Core& c, int64_t request, int64_t unit_flag, int64_t material, double temperature,
                       double& result) {
    result = 0.0;
    if (request < 1 || request > 20) return;
    const RequestRule& rule = REQUESTS[static_cast<std::size_t>(request)];
    if (rule.ask == Ask::None) return;
    const float currency = c.STANDARD_COST_DATA.labour(2);
    double t = temperature;
    if (unit_flag == MATERIAL_UNITS_PURE_SI) t = (t - 273.15) * 1.8 + 32.0;
    if (t > 2000.0) t = 2000.0;
    const int64_t set = unit_flag == MATERIAL_UNITS_PURE_SI ? 1 : unit_flag;

    // From 2000 degF in steps of 50 the temperature passes 0 within 41 steps; then material 1 is
    // tried once, so the look-up ends well within this bound.
    constexpr int ATTEMPTS = 100;
    int64_t asked = material;
    bool retried = false;
    double value = 0.0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        value = answer_request(c, request, set, currency, DEFAULT_MATERIAL_CODE(asked), t);
        if (value > 0.0 || retried) break;
        if (rule.ask == Ask::Table) {
            t -= 50.0;
            if (t > 0.0) continue;
        }
        asked = rule.retry_with;
        retried = true;
    }
    if (unit_flag == MATERIAL_UNITS_PURE_SI && rule.si_factor != 0.0) value *= rule.si_factor;
    result = value;
}

double allowable_stress(Core& c, int64_t material, double T) {
    double S = 0.0;
    MATERIAL_PROPERTY(c, MATERIAL_ALLOWABLE_STRESS, MATERIAL_UNITS_PURE_SI, material, T, S);
    return S;
}

}  // namespace wymo
