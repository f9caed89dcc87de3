#pragma once
// Per-set words of the property package that its reports print and that no other block holds:
// the set's option record (the mixing rule among them), where its molecular weight came from,
// and the phase-components note of the stream summary. A fresh Core holds zero in every word;
// the package set-up starts every set's option record (below) on each run.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/package_blocks.h"

namespace wymo {

// Origin words of a set's data: 0 estimated, 1 input, 2 calculated.
inline constexpr int64_t ORIGIN_ESTIMATED = 0;
inline constexpr int64_t ORIGIN_INPUT = 1;
inline constexpr int64_t ORIGIN_CALCULATED = 2;

struct PACKAGE_SET_WORDS {
    // (word, set): word 1 the mixing rule 0-4, word 2 the generation-method word (3 turns off the
    // corresponding-states liquid temperatures, 2 or more no NEL40 generation, 4 NEL40 selected
    // but the set outside its range); words 3 and 4 spare. The set-up starts words 1 and 2 at 3
    // and 1.
    FArray<int64_t, 4, PACKAGE_DATA_SETS> SET_OPTION_RECORD;
    // (word, set): the origin of the set's data; the first word is printed beside the molecular
    // weight of the property report.
    FArray<int64_t, 2, PACKAGE_DATA_SETS> PROPERTY_ORIGIN_WORDS;
    FArray<int64_t, PACKAGE_DATA_SETS> PHASE_COMPONENTS_FLAG;  // 1: print the number below
    FArray<int64_t, PACKAGE_DATA_SETS> PHASE_COMPONENT_COUNT;

    int64_t& SET_MIXING_RULE(int64_t s) { return SET_OPTION_RECORD(1, s); }
    int64_t SET_MIXING_RULE(int64_t s) const { return SET_OPTION_RECORD(1, s); }
};

}  // namespace wymo
