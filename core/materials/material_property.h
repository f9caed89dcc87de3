#pragma once
// The material property look-up: one value of one material at one temperature by request code,
// and the record access behind it (outside libraries by number range, else the databank pairs
// through a cache of ten records), with the three small record routines it uses.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/materials/material_blocks.h"

namespace wymo {

struct Core;

// Unit flags of MATERIAL_PROPERTY.
inline constexpr int64_t MATERIAL_UNITS_US = 1;      // US customary, degF
inline constexpr int64_t MATERIAL_UNITS_SI_BANK = 2; // the databanks' SI units, degC
inline constexpr int64_t MATERIAL_UNITS_METRIC = 3;  // stresses in kgf/mm2, degC
inline constexpr int64_t MATERIAL_UNITS_PURE_SI = 4; // K in, SI out

// Request codes that the engine's callers use.
inline constexpr int64_t MATERIAL_KIND = 1;
inline constexpr int64_t MATERIAL_CLASS = 2;
inline constexpr int64_t MATERIAL_DENSITY = 4;
inline constexpr int64_t MATERIAL_ALLOWABLE_STRESS = 5;
inline constexpr int64_t MATERIAL_CONDUCTIVITY = 14;
inline constexpr int64_t MATERIAL_PRICE = 15;

// One property of a material (request codes 1-20). Material numbers 1-100 are indices, turned into
// their default numbers; 0 or less is 1109. With no positive answer a word request retries once
// with material 1 (requests 17-20: 81); a table request steps the temperature down by 50 while it
// stays above 0, then tries material 1 once. The answer is 0 when nothing is found.
void MATERIAL_PROPERTY(Core& c,
                       int64_t request,     // in: 1-20
                       int64_t unit_flag,   // in: 1-4 (above)
                       int64_t material,    // in: index 1-100 or material number
                       double temperature,  // in: degF (flag 1), degC (2, 3), K (4)
                       double& result);     // out

// The allowable stress of a material at a temperature, in SI (Pa at K), for the header walls and
// plates: the look-up above with its SI flag. 0 when the material has none.
double allowable_stress(Core& c, int64_t material, double T);

// The record of a material number, answered as item (1-30 words, 31-60 words, 61-120 text,
// 121-305 a temperature table). Error code 0 answered, 1 no table value, 2 not found.
// Unit sets outside 1-3, items below 1 and currencies outside 1-9 (a currency of 0 or less reads
// as 1, one above 9 as 9) never read outside the tables: such a unit set or item answers nothing,
// with error code 2 for the unit set.
void MATERIAL_PROPERTY_ACCESS(Core& c,
                              float item,         // in: 1-305
                              float mode,         // in: 1 ordinary; 3 re-read; 2, 3 no price
                                                  // substitution; 0, 4 density per mm3; 4 strength
                                                  // tables above their last temperature
                              float unit_set,     // in: 1 US customary, 2 SI, 3 metric
                              float text_set,     // in: 1 or 2, which half of the text
                              float currency,     // in: 1-9
                              int64_t material,   // in: material number
                              float temperature,  // in: degF for unit set 1, degC otherwise
                              MaterialAnswerWords& result,  // out: 30 words
                              int64_t& error_code,          // out
                              MaterialAnswerText& text);    // out: only the answered span

// Byte position 2i-1 of the first 16-bit entry i equal to the key among entries
// (first div 2)+1 .. (last div 2), every (step div 2)-th; 0 when none. Any mode but 2, or a step
// below 2, is misuse: a console line and 0.
int64_t SSCANH(Core& c,
               std::span<const int16_t> table,  // entry 1 is table[0]
               int64_t first_position,          // in: bytes from 1
               int64_t last_position,           // in: bytes
               int16_t key,                     // in
               int64_t mode,                    // in: 2
               int64_t step);                   // in: bytes

// Copies (byte count div 4) words from source word (source position div 4)+1 to destination word
// (destination position div 4)+1; positions count bytes from 1. Words outside either side are not
// copied.
void COPY_RECORD_WORDS(int64_t byte_count,
                       std::span<const float> source, int64_t source_position,
                       std::span<float> destination, int64_t destination_position);

// Copies count characters from the source's 1-based position to the destination's. A count of 0
// or less copies nothing; above 2000 it is misuse (a console line, nothing copied). Characters
// outside either text are not copied.
void MOVEC(Core& c, int64_t count,
           std::string_view source, int64_t source_position,
           std::span<char> destination, int64_t destination_position);

// A console line: to unit 6 when the host opened it, else to the host's monitor.
void material_console_line(Core& c, std::string_view line);

// Warning 5507 for a word of a material databank file that is no finite number: named with the
// databank, the place of the word (`where`, "record 3 word 10"), its value and the file. What
// holds it (a record, a standard's table) is then not used, as if it were not there.
void refuse_material_data_word(Core& c,
                               std::string_view key,    // in: the databank, N_PRIVP say
                               std::string_view where,  // in
                               float value,             // in
                               std::string_view file);  // in: the path read

}  // namespace wymo
