#pragma once
// Material indices, standards and names: the default number of a material index, the number of an
// index for a product form under a material standard (from the standard's table databank), and
// the printable name of a material or gasket number.
#include <cstdint>
#include <string>

#include "core/base/fixed_text.h"

namespace wymo {

struct Core;

// The default number of a material index 1-100 (1109 where the index has none); 0 or less gives
// 1109; any other number comes back unchanged.
int64_t DEFAULT_MATERIAL_CODE(int64_t number);

// The material number of an index for a product form under a standard (1 or any code but 2-5 the
// default table, 2 CODAP, 3 DIN, 4 JIS, 5 EN). Forms 2 and 3 are chosen by the thickness against
// the row's limit. An index above 100 is already a number and comes back as it is; a table entry
// of 100 or less, or a table that cannot be read, gives the index's default number.
void MATERIAL_STANDARD_CODE(Core& c,
                            int64_t standard,   // in
                            int64_t index,      // in: 1-100 (0 counts as 1) or a material number
                            int64_t form,       // in: product form 2-25
                            double thickness,   // in: compared as a 32-bit real
                            int64_t& result);   // out

// The name of a material: blank for 0 or less; numbers 81-89 a gasket name; 1-62 the built-in
// name of the index; any other the name in the material's record (kind 2 characters 81-120, kind
// 3 the first 22 of characters 121-200, kind 4 characters 41-62 when 41-120 hold at most 23
// characters and else as kind 3, kind 1 and others characters 1-80).
void MATERIAL_NAME_TEXT(Core& c,
                        int64_t kind,           // in: its low 32 bits
                        int64_t number,         // in
                        FixedText<80>& text);   // out

// The name a listing or results sheet prints for a material number, in place of the option
// table's text: the kind-3 name cut to the table's 19 characters, trailing blanks removed (one
// blank for a name that is all blanks).
std::string material_table_name(Core& c, int64_t number);

}  // namespace wymo
