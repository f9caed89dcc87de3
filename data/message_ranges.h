#pragma once
// The nine ranges of numbered messages. Every per-number table (parameter slots, action words,
// occurrence counts) is laid out range by range in this order, so a number's ordinal (1 to 447)
// and its slot positions follow from the range alone.
#include <cstdint>

namespace wymo {

struct MessageRange {
    int64_t first;
    int64_t last;
    constexpr int64_t size() const { return last - first + 1; }
};

inline constexpr int64_t MESSAGE_RANGE_COUNT = 9;
inline constexpr int64_t MESSAGE_NUMBER_COUNT = 447;
inline constexpr int64_t MESSAGE_SLOT_COUNT = 4 * MESSAGE_NUMBER_COUNT;  // four slots per number

inline constexpr MessageRange MESSAGE_RANGE_TABLE[MESSAGE_RANGE_COUNT] = {
    {1, 20},        // 1 input deck format
    {501, 660},     // 2 input data
    {3001, 3080},   // 3 geometry set-up and array sizes
    {3501, 3540},   // 4 main calculation and convergence
    {4001, 4035},   // 5 step heat transfer
    {4501, 4550},   // 6 pressure drop calculation
    {5001, 5020},   // 7 final calculation (unit results)
    {5501, 5510},   // 8 general program checks
    {6001, 6032}};  // 9 x-side property calculation

// The range (1 to 9) that holds number N, 0 when N lies in none.
constexpr int64_t message_range_of(int64_t N) {
    for (int64_t r = 0; r < MESSAGE_RANGE_COUNT; ++r)
        if (N >= MESSAGE_RANGE_TABLE[r].first && N <= MESSAGE_RANGE_TABLE[r].last) return r + 1;
    return 0;
}

// Ordinal of the first number of range r (1 to 9) among all 447.
constexpr int64_t message_range_start(int64_t r) {
    int64_t before = 0;
    for (int64_t k = 0; k < r - 1; ++k) before += MESSAGE_RANGE_TABLE[k].size();
    return before + 1;
}

// Position of N among the 447 numbers (1 to 447), 0 when N lies in no range.
constexpr int64_t message_ordinal(int64_t N) {
    const int64_t r = message_range_of(N);
    if (r == 0) return 0;
    return message_range_start(r) + (N - MESSAGE_RANGE_TABLE[r - 1].first);
}

// Position (1 to 1788) of slot s (1 to 4) of number N in each of the four parameter tables:
// a range is a block of (size x 4) values stored slot by slot, so slot s of N sits at
// (N - first) + size x (s - 1) within its range's block. 0 when N lies in no range or s is
// not 1 to 4.
constexpr int64_t message_slot(int64_t N, int64_t s) {
    const int64_t r = message_range_of(N);
    if (r == 0 || s < 1 || s > 4) return 0;
    const MessageRange& g = MESSAGE_RANGE_TABLE[r - 1];
    return 4 * (message_range_start(r) - 1) + (N - g.first) + g.size() * (s - 1) + 1;
}

static_assert(message_range_start(MESSAGE_RANGE_COUNT) + MESSAGE_RANGE_TABLE[8].size() - 1 == MESSAGE_NUMBER_COUNT);
static_assert(message_ordinal(501) == 21 && message_ordinal(6032) == 447);
static_assert(message_slot(1, 1) == 1 && message_slot(1, 2) == 21 && message_slot(20, 4) == 80);
static_assert(message_slot(501, 1) == 81 && message_slot(660, 4) == 720);  // range 2: 160 x 4 from 81
static_assert(message_slot(6032, 4) == MESSAGE_SLOT_COUNT);
static_assert(message_range_of(21) == 0 && message_range_of(500) == 0 && message_range_of(6033) == 0);

}  // namespace wymo
