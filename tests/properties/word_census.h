#pragma once
// Word-by-word checks of a block's reset: fill every 8-byte word with a pattern that no reset
// writes, run the reset, then count what each word became.
#include <cstdint>
#include <cstring>

#include "core/base/missing.h"

namespace wymo {

// As an integer 0x1111..., as a double a tiny positive number that is neither 0 nor the marker.
inline constexpr uint64_t WORD_PATTERN = 0x1111111111111111ULL;

template <class Block>
void fill_with_pattern(Block& b) {
    static_assert(sizeof(Block) % 8 == 0);
    uint64_t* w = reinterpret_cast<uint64_t*>(&b);
    for (std::size_t i = 0; i < sizeof(Block) / 8; ++i) w[i] = WORD_PATTERN;
}

struct WordCensus {
    int64_t kept = 0, zero = 0, marker = 0, other = 0;
};

template <class Block>
WordCensus census(const Block& b) {
    uint64_t marker_bits = 0;
    std::memcpy(&marker_bits, &MISSING_VALUE, 8);
    const uint64_t* w = reinterpret_cast<const uint64_t*>(&b);
    WordCensus n;
    for (std::size_t i = 0; i < sizeof(Block) / 8; ++i) {
        if (w[i] == WORD_PATTERN) ++n.kept;
        else if (w[i] == 0) ++n.zero;
        else if (w[i] == marker_bits) ++n.marker;
        else ++n.other;
    }
    return n;
}

}  // namespace wymo
