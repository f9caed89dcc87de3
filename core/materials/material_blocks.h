#pragma once
// The material look-up's kept state and its outside libraries: the material record, the cache of
// ten records with the loaded index and the currency rates, the standard table read last, the
// standard cost data that the look-up takes its price list and currency from, and the narrow
// interface of the three outside material libraries. All of it lives as long as one engine
// object (one Core): two engines never share a cache. Data only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

inline constexpr int64_t MATERIAL_RECORD_WORDS = 305;
inline constexpr int64_t MATERIAL_TEXT_LENGTH = 240;
inline constexpr int64_t MATERIAL_ANSWER_WORDS = 30;
inline constexpr int64_t MATERIAL_ANSWER_TEXT = 80;
inline constexpr int64_t MATERIAL_CACHE_SLOTS = 10;
inline constexpr int64_t MATERIAL_INDEX_ENTRIES = 2000;
inline constexpr int64_t MATERIAL_PRIVATE_INDEX_ENTRIES = 200;
// A property record: 60 reals, the 240-character text, 185 reals, little-endian.
inline constexpr int64_t MATERIAL_PROPERTY_RECORD_BYTES = 1220;
inline constexpr int64_t MATERIAL_CURRENCIES = 9;

// Error codes of a look-up.
inline constexpr int64_t MATERIAL_ANSWERED = 0;
inline constexpr int64_t MATERIAL_NO_TABLE_VALUE = 1;  // above the table, or a zero step
inline constexpr int64_t MATERIAL_NOT_FOUND = 2;       // unknown number or missing databank file

// Units of the material databanks. The run's own units 14 and 31 hold the monitor file and the
// property output while a case runs; the databanks take units of their own and close them within
// the look-up, so a look-up never closes a run file.
inline constexpr int64_t UNIT_MATERIAL_TABLES = 74;    // standard tables and the labour databank
inline constexpr int64_t UNIT_MATERIAL_INDEX = 75;     // index files of the databank pairs
inline constexpr int64_t UNIT_MATERIAL_PROPERTY = 76;  // property files of the databank pairs

// One material: words 1-305 as 32-bit reals and the 240-character text (words 61-120).
struct MATERIAL_RECORD {
    FArray<float, MATERIAL_RECORD_WORDS> words{};
    FixedText<MATERIAL_TEXT_LENGTH> text;
};

using MaterialAnswerWords = FArray<float, MATERIAL_ANSWER_WORDS>;
using MaterialAnswerText = FixedText<MATERIAL_ANSWER_TEXT>;

// An outside material library: it answers one look-up with the record contract of the databank
// pairs (result words 1-30 as record words from the item for items up to 60, the table value in
// word 1 for a table item, the text for a text item; error code 0 when answered, 2 when the number
// is unknown). What it leaves unwritten keeps the caller's value.
class MaterialLibrary {
public:
    virtual ~MaterialLibrary() = default;
    virtual void look_up(float item,         // in: 1-305
                         float mode,         // in: 0-4
                         float unit_set,     // in: 1 US customary, 2 SI, 3 metric
                         float currency,     // in: 1-9
                         int64_t number,     // in: material number
                         float temperature,  // in: degF for unit set 1, degC otherwise
                         MaterialAnswerWords& result,
                         int64_t& error_code,
                         MaterialAnswerText& text) = 0;
};

// The library slots of the three number ranges, installed in Core. Each starts as the library of
// that range the engine ships: its own public-data library for the ASME range, none for EN and JIS
// (every look-up answers "not found").
struct MaterialLibraries {
    std::unique_ptr<MaterialLibrary> asme;  // below 9000, except 2000-3999
    std::unique_ptr<MaterialLibrary> en;    // 24000-26999
    std::unique_ptr<MaterialLibrary> jis;   // 27000-29999
    MaterialLibraries();
    ~MaterialLibraries();
    MaterialLibraries(MaterialLibraries&&) noexcept;
    MaterialLibraries& operator=(MaterialLibraries&&) noexcept;
};

// Rates of the currency codes 1-9 relative to code 1 until the labour databank gives others.
inline constexpr FArray<float, MATERIAL_CURRENCIES> DEFAULT_CURRENCY_RATES{1.0f, 1.14f, 5.9f, 0.6f, 36.0f,
                                                                          1.6f, 1.3f, 137.0f, 26.0f};

// One cache slot. Words 1-30 are held converted to held_unit_set and, for the price (word 10),
// to held_currency; words 31-305 and the text stay as read.
struct MaterialCacheSlot {
    MATERIAL_RECORD record;
    int64_t held_unit_set = 0;
    int64_t held_currency = 0;
};

struct MATERIAL_RECORD_CACHE {
    FArray<MaterialCacheSlot, MATERIAL_CACHE_SLOTS> slots{};
    int64_t last_slot = 0;  // the slot filled last; round robin 1..10
    // The index of the pair loaded last (entry i names record i), its pair (0 none or stale) and
    // its number of entries.
    FArray<int16_t, MATERIAL_INDEX_ENTRIES> index{};
    int64_t index_pair = 0;
    int64_t index_entries = 0;
    // Rates of the currency codes 1-9 relative to code 1; codes 2-9 take the labour databank's
    // words 121-128 when positive, on the first databank look-up.
    FArray<float, MATERIAL_CURRENCIES> CURRENCY_RATES = DEFAULT_CURRENCY_RATES;
    bool rates_read = false;
    // The number of the current look-up lies in 2000-2999 or 12000-12999; in 3000-3999 or
    // 13000-13999.
    bool in_2000_group = false;
    bool in_3000_group = false;
};

inline constexpr int64_t STANDARD_TABLE_ROWS = 100;
inline constexpr int64_t STANDARD_TABLE_WORDS = 25;

// The material standard table read last: (word, row) for the material indices 1-100; word 1 the
// thickness limit, words 2-25 the material numbers of product forms 2-25.
struct MATERIAL_STANDARD_TABLE {
    FArray<float, STANDARD_TABLE_WORDS, STANDARD_TABLE_ROWS> rows{};
    int64_t code = 0;     // standard code of the table held
    bool loaded = false;  // a table is held (code 0 is a code like any other: the default table)
};

// The four standard cost databanks, read once by the cost estimate and kept.
struct STANDARD_COST_DATA {
    FArray<float, 1000> operating{};  // "N_STDOPR"
    FArray<float, 200> labour{};      // "N_STDLAB": 1 price-unit code, 2 currency code, ...
    FArray<float, 2000> machining{};  // "N_STDMTL"
    FArray<float, 440> price_list{};  // "N_STDPRC": 220 pairs (material number, price)
    int64_t databanks_read = 0;       // 1 once an estimate has read them all
    // What each bank read that runs on past its record said (the text's head and the file), so
    // that an estimate that takes the banks already read names it again: a design search drops
    // the entries of every candidate but the last.
    std::vector<std::pair<std::string, std::string>> bytes_past_record;
    FixedText<8> key;                 // the databank being read, for the error line
};

}  // namespace wymo
