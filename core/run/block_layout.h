#pragma once
// How a named block is written down once and used twice. Each block header defines a list macro
// that names every member in storage order:
//
//   #define WYMO_QCNTRL_MEMBERS(M, U)
//       M(int64_t, IITMXQ)
//       M(int64_t, MESSAGE_COUNTERS, Dim<1, 2>, Dim<1, 10>)
//       U(int64_t, MODE_WORK_WORD)
//
// M is a member with a name in the block's own table, U a word or run of words that has none
// there: kept at its place under a name of ours that says what it holds (or that nothing reads
// it), and left out of the all-blocks trace. The type is double or int64_t; the dimensions, when given, make the member
// an FArrayB with those bounds. WYMO_DEFINE_BLOCK expands the list into the plain struct, and
// core/run/block_tables.h expands the same list into the member table, so the two cannot
// disagree.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

namespace block_layout_detail {
template <class T, class... D>
struct Member {
    using type = FArrayB<T, D...>;
};
template <class T>
struct Member<T> {
    using type = T;
};
}  // namespace block_layout_detail

// A scalar of type T, or an array of T with the dimensions D.
template <class T, class... D>
using BlockMember = typename block_layout_detail::Member<T, D...>::type;

#define WYMO_BLOCK_FIELD(T, NAME, ...) BlockMember<T __VA_OPT__(, ) __VA_ARGS__> NAME{};
#define WYMO_DEFINE_BLOCK(BLOCK) \
    struct BLOCK {               \
        WYMO_##BLOCK##_MEMBERS(WYMO_BLOCK_FIELD, WYMO_BLOCK_FIELD)  \
    };                           \
    static_assert(std::is_standard_layout_v<BLOCK>, #BLOCK " must keep a fixed layout")

// Every word of every block is eight bytes: a word count is a size.
template <class B>
constexpr int64_t block_words() {
    return static_cast<int64_t>(sizeof(B) / 8);
}
#define WYMO_WORD(BLOCK, MEMBER) (static_cast<int64_t>(offsetof(BLOCK, MEMBER)) / 8 + 1)

}  // namespace wymo
