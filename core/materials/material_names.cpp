#include "core/materials/material_names.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/materials/material_blocks.h"
#include "core/materials/material_property.h"
#include "core/run/file_paths.h"
#include "data/material_defaults.h"

namespace wymo {

namespace {

std::string_view standard_table_key(int64_t standard) {
    switch (standard) {
        case 2: return "N_MTLCDP";
        case 3: return "N_MTLDIN";
        case 4: return "N_MTLJIS";
        case 5: return "N_MTLEN";
        default: return "N_MTLDEF";
    }
}

constexpr int64_t STANDARD_TABLE_BYTES = 4 * STANDARD_TABLE_WORDS * STANDARD_TABLE_ROWS;

// Reads the standard's table into the kept one; false (the kept table untouched) when the file
// cannot be opened or read whole.
bool read_standard_table(Core& c, int64_t standard) {
    const std::string_view key = standard_table_key(standard);
    int64_t status = 0;
    OPEN_CLOSE_UNIT(c, 1, UNIT_MATERIAL_TABLES, key, "PDA", 4, STANDARD_TABLE_BYTES, 0, "DUDFORZZ", status);
    if (status != 0) return false;
    const std::string file = c.units.inquire(UNIT_MATERIAL_TABLES).name;
    std::vector<std::byte> bytes(static_cast<std::size_t>(STANDARD_TABLE_BYTES));
    const UnitStatus s = c.units.read_record(UNIT_MATERIAL_TABLES, 1, bytes);
    OPEN_CLOSE_UNIT(c, 2, UNIT_MATERIAL_TABLES, key, "PDA", 4, 0, 0, "DUDFORZZ", status);
    if (s != UnitStatus::Ok) return false;
    // A word that is no finite number (a thickness or a material number of infinity) refuses the
    // table whole: the defaults answer, as without one.
    for (int64_t k = 0; k < STANDARD_TABLE_WORDS * STANDARD_TABLE_ROWS; ++k) {
        const float v = get_le_f32(bytes, static_cast<std::size_t>(4 * k));
        if (std::isfinite(v)) continue;
        refuse_material_data_word(c, key, "row " + std::to_string(k / STANDARD_TABLE_WORDS + 1) + " word " +
                                              std::to_string(k % STANDARD_TABLE_WORDS + 1), v, file);
        return false;
    }
    MATERIAL_STANDARD_TABLE& t = c.MATERIAL_STANDARD_TABLE;
    for (int64_t row = 1; row <= STANDARD_TABLE_ROWS; ++row)
        for (int64_t word = 1; word <= STANDARD_TABLE_WORDS; ++word)
            t.rows(word, row) = get_le_f32(bytes, static_cast<std::size_t>(4 * ((row - 1) * STANDARD_TABLE_WORDS + word - 1)));
    t.code = standard;
    t.loaded = true;
    return true;
}

}  // namespace

int64_t DEFAULT_MATERIAL_CODE(int64_t number) {
    int64_t code = number;
    if (number >= 1 && number <= MATERIAL_INDEX_COUNT) code = DEFAULT_MATERIAL_CODES(number);
    return code <= 0 ? 1109 : code;
}

void MATERIAL_STANDARD_CODE(Core& c, int64_t standard, int64_t index, int64_t form, double thickness,
                            int64_t& result) {
    if (index == 0) index = 1;
    const MATERIAL_STANDARD_TABLE& held = c.MATERIAL_STANDARD_TABLE;
    if ((!held.loaded || standard != held.code) && !read_standard_table(c, standard)) {
        // No table: the index's default, never whatever the caller's result held before.
        result = DEFAULT_MATERIAL_CODE(index);
        return;
    }
    result = index;
    if (index >= 1 && index <= STANDARD_TABLE_ROWS) {
        const MATERIAL_STANDARD_TABLE& t = c.MATERIAL_STANDARD_TABLE;
        if (form == 2 || form == 3) form = static_cast<float>(thickness) > t.rows(1, index) ? 3 : 2;
        if (form >= 2 && form <= STANDARD_TABLE_WORDS) {
            const float entry = t.rows(form, index);
            // An entry beyond the integer range is no material number.
            result = entry > 0.0f && entry < 1.0e15f ? static_cast<int64_t>(entry) : 0;
        }
        if (result <= 100) result = DEFAULT_MATERIAL_CODE(index);
    } else if (result <= 100) {
        result = DEFAULT_MATERIAL_CODE(index);
    }
}

void MATERIAL_NAME_TEXT(Core& c, int64_t kind, int64_t number, FixedText<80>& text) {
    text.fill_blank();
    if (number <= 0) return;
    if (number >= FIRST_GASKET_NUMBER && number <= LAST_GASKET_NUMBER) {
        text = GASKET_NAME_LIST[static_cast<std::size_t>(number - FIRST_GASKET_NUMBER)];
        return;
    }
    if (number <= MATERIAL_NAMED_INDICES) {
        text = MATERIAL_NAME_LIST[static_cast<std::size_t>(number - 1)];
        return;
    }
    const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(kind) & 0xFFFFFFFFu));
    auto ask = [&](float item) {
        MaterialAnswerWords words{};
        int64_t error = 0;
        MATERIAL_PROPERTY_ACCESS(c, item, 1.0f, 1.0f, 1.0f, 1.0f, number, 0.0f, words, error, text);
    };
    auto keep_22 = [&] {
        for (std::size_t p = 23; p <= 80; ++p) text(p) = ' ';
    };
    switch (k) {
        case 2:
            ask(81.0f);
            break;
        case 3:
            ask(91.0f);
            keep_22();
            break;
        case 4:
            ask(71.0f);
            if (text.trimmed_size() <= 23) {
                keep_22();
            } else {
                text.fill_blank();
                ask(91.0f);
                keep_22();
            }
            break;
        default:
            ask(61.0f);
            break;
    }
}

std::string material_table_name(Core& c, int64_t number) {
    constexpr std::size_t TABLE_TEXT_WIDTH = 19;
    FixedText<80> name;
    MATERIAL_NAME_TEXT(c, 3, number, name);
    const std::string_view shown = name.view().substr(0, TABLE_TEXT_WIDTH);
    const std::size_t last = shown.find_last_not_of(' ');
    return std::string(shown.substr(0, last == std::string_view::npos ? 1 : last + 1));
}

}  // namespace wymo
