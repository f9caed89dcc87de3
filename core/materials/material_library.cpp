#include "core/materials/material_library.h"

#include <cstddef>
#include <limits>
#include <string>

#include "core/base/error.h"
#include "core/base/output_file.h"
#include "core/base/units.h"
#include "core/materials/material_table.h"

namespace wymo {

MaterialLibraries::MaterialLibraries()
    : asme(std::make_unique<BuiltInMaterialLibrary>()),
      en(std::make_unique<UnavailableMaterialLibrary>()),
      jis(std::make_unique<UnavailableMaterialLibrary>()) {}
MaterialLibraries::~MaterialLibraries() = default;
MaterialLibraries::MaterialLibraries(MaterialLibraries&&) noexcept = default;
MaterialLibraries& MaterialLibraries::operator=(MaterialLibraries&&) noexcept = default;

void UnavailableMaterialLibrary::look_up(float, float, float, float, int64_t, float, MaterialAnswerWords& result,
                                         int64_t& error_code, MaterialAnswerText&) {
    result(1) = 0.0f;
    error_code = MATERIAL_NOT_FOUND;
}

void put_temperature_table(MATERIAL_RECORD& record, int64_t first_word, float lowest, float first, float step,
                           float highest, std::span<const float> values) {
    static constexpr int64_t LAST_WORDS[][2] = {{121, 145}, {146, 180}, {181, 205}, {206, 230},
                                                {231, 250}, {251, 280}, {281, 305}};
    int64_t last = 0;
    for (const auto& t : LAST_WORDS)
        if (t[0] == first_word) last = t[1];
    if (last == 0) throw CoreError("put_temperature_table", "no table starts at word " + std::to_string(first_word));
    if (first_word + 3 + static_cast<int64_t>(values.size()) > last)
        throw CoreError("put_temperature_table", std::to_string(values.size()) + " values overrun the table at word " +
                                                     std::to_string(first_word));
    record.words(first_word) = lowest;
    record.words(first_word + 1) = first;
    record.words(first_word + 2) = step;
    record.words(first_word + 3) = highest;
    for (std::size_t i = 0; i < values.size(); ++i) record.words(first_word + 4 + static_cast<int64_t>(i)) = values[i];
}

std::vector<std::byte> material_record_bytes(const MATERIAL_RECORD& record) {
    std::vector<std::byte> bytes(MATERIAL_PROPERTY_RECORD_BYTES);
    for (int64_t w = 1; w <= 60; ++w) put_le_f32(bytes, static_cast<std::size_t>(4 * (w - 1)), record.words(w));
    for (std::size_t i = 0; i < MATERIAL_TEXT_LENGTH; ++i)
        bytes[240 + i] = static_cast<std::byte>(record.text.c[i]);
    for (int64_t w = 121; w <= MATERIAL_RECORD_WORDS; ++w)
        put_le_f32(bytes, static_cast<std::size_t>(480 + 4 * (w - 121)), record.words(w));
    return bytes;
}

bool write_material_databank_pair(const std::string& property_path, const std::string& index_path,
                                  const std::vector<MATERIAL_RECORD>& records, int64_t index_entries) {
    if (index_entries <= 0 || static_cast<int64_t>(records.size()) > index_entries) return false;
    std::vector<std::byte> index(static_cast<std::size_t>(2 * index_entries));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const float n = records[i].words(1);
        if (!(n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())) return false;
        put_le_i16(index, 2 * i, static_cast<int16_t>(n));
    }
    std::string property_bytes;
    for (const MATERIAL_RECORD& r : records) {
        const std::vector<std::byte> bytes = material_record_bytes(r);
        property_bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Each file whole or not at all: a databank cut short by a full disk is never left behind.
    return !replace_file(property_path, property_bytes) &&
           !replace_file(index_path, std::string_view(reinterpret_cast<const char*>(index.data()), index.size()));
}

}  // namespace wymo
