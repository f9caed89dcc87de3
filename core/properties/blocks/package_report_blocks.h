#pragma once
// Per-set words of the property package that its reports print and that no other block holds:
// the set's option record (the mixing rule among them). Where a set's data came from and its
// phase components are the level tables' own marks (`LEVEL_HAS_PHASE_ENTHALPIES`,
// `LEVEL_HAS_COMPONENTS`, `LEVEL_COMPONENT_COUNT`). A fresh Core holds zero in every word; the
// package set-up starts every set's option record (below) on each run.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct PACKAGE_SET_WORDS {
    // (word, set): word 1 the mixing rule 0-4, word 2 the generation-method word (3 turns off the
    // corresponding-states liquid temperatures, 2 or more no NEL40 generation, 4 NEL40 selected
    // but the set outside its range); words 3 and 4 spare. The set-up starts words 1 and 2 at 3
    // and 1.
    FArray<int64_t, 4, PACKAGE_DATA_SETS> SET_OPTION_RECORD;

    int64_t& SET_MIXING_RULE(int64_t s) { return SET_OPTION_RECORD(1, s); }
    int64_t SET_MIXING_RULE(int64_t s) const { return SET_OPTION_RECORD(1, s); }
};

}  // namespace wymo
