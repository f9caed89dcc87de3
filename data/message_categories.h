#pragma once
// Category numbers that the host receives with the results, selected by the stored message
// numbers. Written as {first, last, category} lines; a number on no line selects no category.
#include <cstdint>

namespace wymo {

struct MessageCategoryLine {
    int64_t first;
    int64_t last;
    int64_t category;
};

inline constexpr MessageCategoryLine MESSAGE_CATEGORY_LINES[] = {
    // category 6
    {503, 504, 6}, {506, 510, 6}, {512, 514, 6}, {516, 517, 6}, {519, 519, 6}, {522, 525, 6},
    {528, 529, 6}, {534, 538, 6}, {541, 543, 6}, {545, 550, 6}, {559, 559, 6}, {575, 579, 6},
    {582, 583, 6}, {585, 586, 6}, {588, 589, 6}, {595, 596, 6}, {607, 607, 6}, {614, 614, 6},
    {3001, 3001, 6}, {3005, 3020, 6}, {3022, 3024, 6}, {3027, 3028, 6}, {3031, 3036, 6},
    {3038, 3038, 6}, {3053, 3054, 6}, {3060, 3061, 6}, {3063, 3063, 6}, {3068, 3069, 6},
    {3510, 3510, 6}, {3517, 3517, 6}, {3525, 3534, 6}, {3537, 3537, 6}, {4006, 4009, 6},
    {4013, 4016, 6}, {4019, 4021, 6}, {4023, 4025, 6}, {4028, 4028, 6}, {4510, 4510, 6},
    // category 40
    {4005, 4005, 40},
    // category 48
    {5009, 5009, 48},
    // category 53
    {4511, 4511, 53}, {4516, 4517, 53}, {4528, 4530, 53}};

// The category of a stored message number, 0 when it selects none.
constexpr int64_t message_category_of(int64_t number) {
    for (const MessageCategoryLine& l : MESSAGE_CATEGORY_LINES)
        if (number >= l.first && number <= l.last) return l.category;
    return 0;
}
static_assert(message_category_of(4005) == 40 && message_category_of(3001) == 6);
static_assert(message_category_of(4529) == 53 && message_category_of(3002) == 0 && message_category_of(8003) == 0);

}  // namespace wymo
