#pragma once
// The libraries behind the material number ranges, and the databank pair files: the library that
// answers "not found" for a range the engine has no data for, a temperature table put into a
// record, and the writer of a databank pair (index file and property file) from records.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/materials/material_blocks.h"

namespace wymo {

// A range without a library: every look-up answers error code 2 with result word 1 at 0.
class UnavailableMaterialLibrary : public MaterialLibrary {
public:
    void look_up(float item, float mode, float unit_set, float currency, int64_t number, float temperature,
                 MaterialAnswerWords& result, int64_t& error_code, MaterialAnswerText& text) override;
};

// Puts a temperature table into a record at its first word: lowest temperature, temperature of the
// first value, step, highest temperature, then the values (0 a gap). Values beyond the table's
// words are a program error (CoreError).
void put_temperature_table(MATERIAL_RECORD& record,
                           int64_t first_word,  // in: 121, 146, 181, 206, 231, 251 or 281
                           float lowest, float first, float step, float highest,
                           std::span<const float> values);

// The 1220 bytes of a property record: words 1-60, the text, words 121-305, little-endian.
std::vector<std::byte> material_record_bytes(const MATERIAL_RECORD& record);

// Writes a databank pair: the property file with the records in order and the index file of
// `index_entries` 16-bit numbers (word 1 of each record; the rest 0). False when a file cannot be
// written, there are more records than entries, or a number does not fit 16 bits.
bool write_material_databank_pair(const std::string& property_path,
                                  const std::string& index_path,
                                  const std::vector<MATERIAL_RECORD>& records,
                                  int64_t index_entries = MATERIAL_INDEX_ENTRIES);

}  // namespace wymo
