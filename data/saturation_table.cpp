/*
 * Hands out a reference to the built table of a databank code, or to an empty entry.
 */
#include "data/saturation_table_layout.h"

#include "helmholtz_saturation_table.h"

namespace wymo {

const SaturationTableEntry& saturation_table(int64_t databank_code) {
    // Static, because a reference to it leaves the function.
    static constexpr SaturationTableEntry NONE{};
    if (databank_code < 1 || databank_code > 40) return NONE;
    return SATURATION_TABLES[databank_code];
}

}  // namespace wymo
