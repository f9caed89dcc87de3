#pragma once
// The action word of every numbered message: 1 record at once and the case stops, 2 count and
// record once when the counted messages are flushed, 0 not in use (raising it does nothing).
// Written as {first, last, action} lines in ascending order, range by range, and expanded at
// compile time; the expansion fails to compile unless the lines cover each of the 447 numbers
// exactly once, so a dropped or overlapping line cannot slip through.
#include <cstdint>

#include "core/base/farray.h"
#include "data/message_ranges.h"

namespace wymo {

struct MessageActionLine {
    int64_t first;
    int64_t last;
    int64_t action;
};

inline constexpr MessageActionLine MESSAGE_ACTION_LINES[] = {
    // 1-20 input deck format
    {1, 1, 1}, {2, 2, 2}, {3, 4, 1}, {5, 5, 2}, {6, 11, 1}, {12, 16, 2}, {17, 17, 1}, {18, 20, 2},
    // 501-660 input data
    {501, 501, 1}, {502, 502, 2}, {503, 510, 1}, {511, 511, 2}, {512, 514, 1}, {515, 515, 2},
    {516, 517, 1}, {518, 518, 2}, {519, 519, 1}, {520, 520, 2}, {521, 525, 1}, {526, 526, 2},
    {527, 529, 1}, {530, 533, 2}, {534, 549, 1}, {550, 554, 2}, {555, 555, 0}, {556, 556, 2},
    {557, 557, 1}, {558, 558, 2}, {559, 559, 1}, {560, 568, 2}, {569, 573, 1}, {574, 574, 2},
    {575, 579, 1}, {580, 581, 2}, {582, 583, 1}, {584, 584, 2}, {585, 586, 1}, {587, 587, 2},
    {588, 591, 1}, {592, 594, 2}, {595, 596, 1}, {597, 606, 2}, {607, 607, 1}, {608, 613, 2},
    {614, 614, 1}, {615, 616, 2}, {617, 618, 1}, {619, 620, 2}, {621, 622, 1}, {623, 624, 2},
    {625, 637, 1}, {638, 642, 2}, {643, 644, 1}, {645, 647, 2}, {648, 652, 1}, {653, 653, 2},
    {654, 657, 1}, {658, 659, 2}, {660, 660, 1},
    // 3001-3080 geometry set-up and array sizes
    {3001, 3002, 1}, {3003, 3004, 2}, {3005, 3020, 1}, {3021, 3021, 2}, {3022, 3024, 1},
    {3025, 3026, 2}, {3027, 3028, 1}, {3029, 3030, 2}, {3031, 3036, 1}, {3037, 3037, 2},
    {3038, 3038, 1}, {3039, 3052, 2}, {3053, 3054, 1}, {3055, 3059, 2}, {3060, 3061, 1},
    {3062, 3062, 2}, {3063, 3063, 1}, {3064, 3065, 2}, {3066, 3066, 1}, {3067, 3067, 2},
    {3068, 3069, 1}, {3070, 3071, 2}, {3072, 3072, 1}, {3073, 3077, 2}, {3078, 3078, 1},
    {3079, 3079, 2}, {3080, 3080, 0},
    // 3501-3540 main calculation and convergence
    {3501, 3501, 1}, {3502, 3508, 2}, {3509, 3518, 1}, {3519, 3519, 2}, {3520, 3520, 1},
    {3521, 3522, 2}, {3523, 3534, 1}, {3535, 3536, 2}, {3537, 3537, 1}, {3538, 3538, 2},
    {3539, 3539, 1}, {3540, 3540, 2},
    // 4001-4035 step heat transfer
    {4001, 4004, 2}, {4005, 4009, 1}, {4010, 4010, 2}, {4011, 4016, 1}, {4017, 4018, 2},
    {4019, 4020, 1}, {4021, 4022, 2}, {4023, 4025, 1}, {4026, 4027, 2}, {4028, 4028, 1},
    {4029, 4034, 2}, {4035, 4035, 1},
    // 4501-4550 pressure drop calculation
    {4501, 4509, 2}, {4510, 4511, 1}, {4512, 4515, 2}, {4516, 4517, 1}, {4518, 4524, 2},
    {4525, 4525, 0}, {4526, 4529, 2}, {4530, 4530, 1}, {4531, 4532, 2}, {4533, 4533, 1},
    {4534, 4550, 0},
    // 5001-5020 final calculation
    {5001, 5008, 2}, {5009, 5009, 1}, {5010, 5014, 2}, {5015, 5017, 0}, {5018, 5018, 1},
    {5019, 5020, 2},
    // 5501-5510 general program checks
    {5501, 5502, 2}, {5503, 5510, 0},
    // 6001-6032 x-side property calculation
    {6001, 6001, 2}, {6002, 6005, 1}, {6006, 6007, 2}, {6008, 6010, 1}, {6011, 6032, 0}};

namespace message_actions_detail {
// The lines run in ascending order without gap or overlap over exactly the 447 numbers.
constexpr bool lines_cover_every_number_once() {
    int64_t expected = 1;  // ordinal of the next number a line must start at
    for (const MessageActionLine& l : MESSAGE_ACTION_LINES) {
        if (l.last < l.first || l.action < 0 || l.action > 2) return false;
        if (message_ordinal(l.first) != expected) return false;
        if (message_range_of(l.first) != message_range_of(l.last)) return false;
        expected = message_ordinal(l.last) + 1;
    }
    return expected == MESSAGE_NUMBER_COUNT + 1;
}

constexpr FArray<int64_t, MESSAGE_NUMBER_COUNT> expand() {
    FArray<int64_t, MESSAGE_NUMBER_COUNT> a{};
    for (const MessageActionLine& l : MESSAGE_ACTION_LINES)
        for (int64_t n = l.first; n <= l.last; ++n) a(message_ordinal(n)) = l.action;
    return a;
}
}  // namespace message_actions_detail

static_assert(message_actions_detail::lines_cover_every_number_once());

// Action word by ordinal (message_ordinal) of the number.
inline constexpr FArray<int64_t, MESSAGE_NUMBER_COUNT> MESSAGE_ACTION_WORDS = message_actions_detail::expand();

// The action word of number N; 0 for a number outside the nine ranges.
constexpr int64_t message_action_of(int64_t N) {
    const int64_t k = message_ordinal(N);
    return k == 0 ? 0 : MESSAGE_ACTION_WORDS(k);
}

static_assert(message_action_of(559) == 1 && message_action_of(555) == 0 && message_action_of(560) == 2);
static_assert(message_action_of(3538) == 2 && message_action_of(4005) == 1 && message_action_of(4525) == 0);
static_assert(message_action_of(5009) == 1 && message_action_of(6032) == 0 && message_action_of(3080) == 0);

}  // namespace wymo
