#pragma once
// What a material record answers, shared by the databank pairs and the engine's own library: the
// unit factors between the record's unit set and the asked one, the conversion of words 1-30, and
// the answer of one item (words, text or a value of a temperature table).
#include <cstdint>

#include "core/materials/material_blocks.h"

namespace wymo {

// First words of the temperature tables of a record.
inline constexpr int64_t CONDUCTIVITY_TABLE = 121;
inline constexpr int64_t ALLOWABLE_TABLE = 146;
inline constexpr int64_t YIELD_TABLE = 181;
inline constexpr int64_t EXPANSION_TABLE = 206;
inline constexpr int64_t MODULUS_TABLE = 231;
inline constexpr int64_t FURTHER_STRESS_TABLE = 251;
inline constexpr int64_t TENSILE_TABLE = 281;

// Kind codes 2 and 26 price a material per length.
bool material_priced_per_length(float kind);

// Words 1-30 of a record from the held unit set and currency to the asked ones: each word by its
// unit factor, the price (word 10) by rate(asked) / rate(held) and the price unit factor. A held
// set of 2 or more counts as SI; currencies are 1-9.
void convert_material_words(MATERIAL_RECORD& record,
                            int64_t held_set, int64_t held_currency,
                            int64_t asked_set, int64_t asked_currency,
                            const FArray<float, MATERIAL_CURRENCIES>& rates);

struct MaterialItemCall {
    int64_t item;        // 1-305
    int64_t mode;        // 0-4
    int64_t unit_set;    // asked, 1-3
    int64_t text_set;    // 1 or 2
    bool code_group;     // the number lies in 2000-3999 or 12000-13999: item 191 reads table 181
    double temperature;  // degF for unit set 1, degC otherwise
};

// The answer of one item from a record whose words 1-30 are held in the asked unit set: items
// 1-30 those words (density per mm3 for modes 0 and 4 in SI and metric), 31-60 the record's words
// converted from its own set, 61-120 a span of the text (only what lies within the 240
// characters), 121-305 the value of the item's temperature table in result word 1. Error code 1
// for a table with no value at the temperature.
void answer_material_item(const MATERIAL_RECORD& record, const MaterialItemCall& call,
                          MaterialAnswerWords& result, int64_t& error_code, MaterialAnswerText& text);

}  // namespace wymo
