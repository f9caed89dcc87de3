#pragma once
// The cost estimate of a case or design candidate: finned tubes, header boxes and tube sheets,
// labour hours at the labour rate, fans and two fixed items, from the standard cost databanks
// (read once per engine object into STANDARD_COST_DATA) and the material prices.
#include <cstdint>

namespace wymo {

struct Core;

// The databank files in reading order and their record lengths (bytes); the price list last.
struct CostDatabank {
    const char* key;
    int64_t bytes;
};
inline constexpr CostDatabank COST_DATABANKS[4] = {
    {"N_STDOPR", 4000}, {"N_STDLAB", 800}, {"N_STDMTL", 8000}, {"N_STDPRC", 1760}};

// Reads the geometry, unit and material words from the blocks and writes the five results of
// UNIT_RESULT_WORDS (CSTOTW, CSLABW, CSTUBW, CSMATW, CSFANW). They start at the missing-value
// marker and keep it when a databank cannot be read (one console line naming its file) or no
// positive tube or fin price is found. JSTDMQ 0 is written back as 1.
void COST_ESTIMATE(Core& c);

}  // namespace wymo
