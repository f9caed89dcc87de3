#pragma once
// The engine's own library for the ASME number range: material records made from a sourced text
// table (the built-in one in data/, or a host's table of the same layout, the way to use licensed
// code data), answered with the record code of the databank pairs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/materials/material_blocks.h"

namespace wymo {

struct Core;

// One material of a table: its record (SI, degC) and what the table says of it.
struct MaterialTableRow {
    MATERIAL_RECORD record;
    std::string name;
    std::string stands_for;
    std::vector<std::string> sources;  // one a value line
};

// Which numbers a table may hold: those of the library range (1-8999 but 2000-3999), or any number
// of a databank pair's 16-bit index (1-32767).
enum class MaterialTableNumbers { Library, Databank };

// Reads a table (layout in data/material_library_table.cpp). On a fault the rows read so far are
// dropped, false comes back and `error` names the line and what is wrong with it.
bool parse_material_table(std::string_view table, std::vector<MaterialTableRow>& rows, std::string& error,
                          MaterialTableNumbers numbers = MaterialTableNumbers::Library);

// Writes a databank pair (property and index file) from a table of that layout, for the numbers
// of a pair's group. False, with the reason in `error`, on a fault of the table or a file.
bool write_material_databank_pair_from_table(std::string_view table,
                                             const std::string& property_path,
                                             const std::string& index_path,
                                             int64_t index_entries,  // 2000, or 200 for the private pair
                                             std::string& error);

// Answers the numbers of its table; any other number gets error code 2 and result word 1 at 0.
// Words 1-30 come in the asked unit set; the table holds no prices, so the currency changes
// nothing. The text set is not passed to a library: text items read the first half.
class BuiltInMaterialLibrary : public MaterialLibrary {
public:
    // The built-in table, read on the first look-up.
    BuiltInMaterialLibrary();
    // The rows of another table, already read.
    explicit BuiltInMaterialLibrary(std::vector<MaterialTableRow> rows);
    void look_up(float item, float mode, float unit_set, float currency, int64_t number, float temperature,
                 MaterialAnswerWords& result, int64_t& error_code, MaterialAnswerText& text) override;
    const std::vector<MaterialTableRow>& rows();

private:
    // The row of `number`, nullptr where the table has none.
    const MaterialTableRow* row_of(int64_t number);

    bool loaded_ = false;                // rows_ holds the whole table
    std::vector<MaterialTableRow> rows_;  // else the blocks of the built-in table read so far
};

// Replaces the ASME-range library with one made from the table file at `path`. False, with the
// reason in `error` and the library unchanged, when the file cannot be read or has a fault.
bool use_material_table_file(Core& c, const std::string& path, std::string& error);

}  // namespace wymo
