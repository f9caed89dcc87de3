#pragma once
// The missing-value marker and the logical words, defined once for every subsystem. The marker
// itself is the host exchange's (MISSING_VALUE, MISSING_INTEGER), so host and core share one.
#include <cstdint>

#include "include/wymo/missing_value.h"

namespace wymo {

// The markers as types, for arrays that start filled with them (FilledArray).
struct StartsMissing {
    static constexpr double value = MISSING_VALUE;
};
struct StartsMissingInteger {
    static constexpr int64_t value = MISSING_INTEGER;
};

// Logical words in the blocks hold -1 (true) and 0 (false).
inline constexpr int64_t LOGICAL_TRUE = -1;
inline constexpr int64_t LOGICAL_FALSE = 0;
constexpr int64_t to_logical(bool b) { return b ? LOGICAL_TRUE : LOGICAL_FALSE; }
// Any non-zero word reads as true, as a logical word set by arithmetic does.
constexpr bool is_true(int64_t word) { return word != LOGICAL_FALSE; }

// 1 when the value is given, 0 when it is not: a value strictly between 1e-21 and 1e-19 is the
// marker, and any value above 1e15 counts as not given too. Zero, negatives, the band's own
// bounds and a value that compares unordered are all given.
constexpr int64_t IS_GIVEN(double v) {
    if (v > 1.0e15) return 0;
    if (v > 1.0e-21 && v < 1.0e-19) return 0;
    return 1;
}

// IS_GIVEN as a truth value, for conditions.
constexpr bool is_given(double v) { return IS_GIVEN(v) == 1; }

}  // namespace wymo
