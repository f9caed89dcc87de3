#pragma once
// Entry types that the host receives with stored messages that are not ordinary numbers:
// check-list entries (indexed by check code) and calculation events (indexed by 500 + event).
// Written as {first, last, type} lines and expanded at compile time; every index not listed
// holds 0. The host knows types 1 to 8 only, so 0 and 9 are sent as 8 (entry_type_of).
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct EntryTypeLine {
    int64_t first;
    int64_t last;
    int64_t type;
};

inline constexpr int64_t ENTRY_TYPE_TABLE_SIZE = 1088;

inline constexpr EntryTypeLine ENTRY_TYPE_LINES[] = {
    // type 1
    {2, 4, 1}, {88, 88, 1}, {104, 104, 1}, {110, 110, 1}, {112, 112, 1}, {114, 114, 1}, {116, 116, 1}, {120, 120, 1}, {801, 806, 1}, {808, 808, 1}, {820, 820, 1},
    {831, 831, 1}, {859, 859, 1}, {863, 863, 1}, {865, 866, 1}, {870, 872, 1}, {874, 875, 1},
    // type 2
    {1, 1, 2}, {7, 8, 2}, {87, 87, 2}, {103, 103, 2}, {106, 106, 2}, {111, 111, 2}, {113, 113, 2}, {115, 115, 2}, {117, 119, 2}, {807, 807, 2}, {809, 809, 2}, {811, 815, 2},
    {819, 819, 2}, {822, 826, 2}, {840, 842, 2}, {853, 853, 2}, {857, 858, 2}, {862, 862, 2},
    {864, 864, 2}, {867, 867, 2}, {869, 869, 2},
    // type 4
    {501, 503, 4}, {505, 506, 4}, {508, 508, 4}, {516, 525, 4}, {527, 529, 4}, {531, 531, 4},
    {540, 540, 4}, {816, 818, 4}, {821, 821, 4}, {832, 834, 4},
    // type 7
    {101, 101, 7}, {530, 530, 7}, {810, 810, 7},
    // type 8
    {102, 102, 8}, {105, 105, 8}, {827, 827, 8}, {835, 835, 8}, {851, 852, 8}, {854, 856, 8}, {860, 860, 8},
    {868, 868, 8},
    // type 9 (sent as 8)
    {504, 504, 9}, {507, 507, 9}, {509, 515, 9}, {526, 526, 9}};

namespace entry_types_detail {
constexpr bool lines_do_not_overlap() {
    for (const EntryTypeLine& a : ENTRY_TYPE_LINES) {
        if (a.first < 1 || a.last > ENTRY_TYPE_TABLE_SIZE || a.last < a.first) return false;
        for (const EntryTypeLine& b : ENTRY_TYPE_LINES)
            if (&a != &b && a.first <= b.last && b.first <= a.last) return false;
    }
    return true;
}
constexpr FArray<int64_t, ENTRY_TYPE_TABLE_SIZE> expand() {
    FArray<int64_t, ENTRY_TYPE_TABLE_SIZE> t{};
    for (const EntryTypeLine& l : ENTRY_TYPE_LINES)
        for (int64_t i = l.first; i <= l.last; ++i) t(i) = l.type;
    return t;
}
}  // namespace entry_types_detail

static_assert(entry_types_detail::lines_do_not_overlap());

inline constexpr FArray<int64_t, ENTRY_TYPE_TABLE_SIZE> ENTRY_TYPE_TABLE = entry_types_detail::expand();
static_assert(ENTRY_TYPE_TABLE(1) == 2 && ENTRY_TYPE_TABLE(530) == 7 && ENTRY_TYPE_TABLE(512) == 9);
static_assert(ENTRY_TYPE_TABLE(535) == 0 && ENTRY_TYPE_TABLE(833) == 4 && ENTRY_TYPE_TABLE(875) == 1);

// The type sent to the host for a check code or for 500 + event: the table's type when it is
// 1 to 8, else 8; an index outside the table counts as unlisted.
constexpr int64_t entry_type_of(int64_t index) {
    const int64_t t = (index >= 1 && index <= ENTRY_TYPE_TABLE_SIZE) ? ENTRY_TYPE_TABLE(index) : 0;
    return (t >= 1 && t <= 8) ? t : 8;
}

// Ordinary numbers whose entries carry type 6 whatever their class.
inline constexpr int64_t TYPE_6_NUMBERS[] = {641,  642,  645,  646,  3079, 3538, 4002, 4003, 4030,
                                             4515, 4518, 4524, 5012, 5013, 5014};

}  // namespace wymo
