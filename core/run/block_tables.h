#pragma once
// The member table of every named block, generated from the same member list as the block's
// struct, and the list of all blocks in alphabetical order of their names. The all-blocks trace
// and the result resets walk the blocks by name through these tables.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/core.h"
#include "core/run/block_layout.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"

namespace wymo {

enum class WordType : uint8_t { real, integer };

struct BlockMemberInfo {
    std::string_view name;
    WordType type;
    // True for a member with a name of its own in the block; false for words without one,
    // held under an unnamed_ name or, where other routines address them by a name of their
    // own (PRESSURE_DROP_FACTOR, PROPERTY_PROFILE_CURVES), under that name. The trace prints
    // only named members.
    bool named;
    int64_t rank;          // 0 for a scalar
    int64_t lower[4];      // bounds of dimensions 1..rank
    int64_t upper[4];
    std::size_t offset;    // bytes from the start of the block
    int64_t words;         // elements, each one word

    constexpr int64_t first_word() const { return static_cast<int64_t>(offset / 8) + 1; }
};

namespace block_tables_detail {
template <class T>
constexpr WordType word_type() {
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, int64_t>, "block words are double or int64_t");
    return std::is_same_v<T, double> ? WordType::real : WordType::integer;
}

template <class M>
struct Shape {  // a scalar
    static constexpr BlockMemberInfo info(std::string_view name, bool named, std::size_t offset) {
        return {name, word_type<M>(), named, 0, {}, {}, offset, 1};
    }
};
template <class T, class... D>
struct Shape<FArrayB<T, D...>> {
    static constexpr BlockMemberInfo info(std::string_view name, bool named, std::size_t offset) {
        BlockMemberInfo m{name, word_type<T>(), named, sizeof...(D), {}, {}, offset, (D::extent * ...)};
        int64_t k = 0;
        ((m.lower[k] = D::lo, m.upper[k] = D::hi, ++k), ...);
        return m;
    }
};
}  // namespace block_tables_detail

// BlockTable<B>::members: one row per member of block B, in storage order.
template <class B>
struct BlockTable;

#define WYMO_TABLE_ROW(NAMED, T, NAME, ...)                                                     \
    block_tables_detail::Shape<BlockMember<T __VA_OPT__(, ) __VA_ARGS__>>::info(#NAME, NAMED,  \
                                                                                offsetof(Block, NAME)),
#define WYMO_TABLE_ROW_NAMED(T, NAME, ...) WYMO_TABLE_ROW(true, T, NAME __VA_OPT__(, ) __VA_ARGS__)
#define WYMO_TABLE_ROW_UNNAMED(T, NAME, ...) WYMO_TABLE_ROW(false, T, NAME __VA_OPT__(, ) __VA_ARGS__)
#define WYMO_BLOCK_TABLE(BLOCK)                                                                 \
    template <>                                                                                 \
    struct BlockTable<BLOCK> {                                                                  \
        using Block = BLOCK;                                                                    \
        static constexpr BlockMemberInfo members[] = {                                         \
            WYMO_##BLOCK##_MEMBERS(WYMO_TABLE_ROW_NAMED, WYMO_TABLE_ROW_UNNAMED)};              \
    }

WYMO_BLOCK_TABLE(QCNTRL);
WYMO_BLOCK_TABLE(QDVICE);
WYMO_BLOCK_TABLE(QMONTR);
WYMO_BLOCK_TABLE(QGTUBE);
WYMO_BLOCK_TABLE(QGBUND);
WYMO_BLOCK_TABLE(QGUNIT);
WYMO_BLOCK_TABLE(QXFOUL);
WYMO_BLOCK_TABLE(QTFOUL);
WYMO_BLOCK_TABLE(QPBUND);
WYMO_BLOCK_TABLE(QAIRDV);
WYMO_BLOCK_TABLE(QTHEAT);
WYMO_BLOCK_TABLE(QHUNIT);
WYMO_BLOCK_TABLE(QDESGN);
WYMO_BLOCK_TABLE(QFANCH);
WYMO_BLOCK_TABLE(QFANHW);
WYMO_BLOCK_TABLE(UARINL);
WYMO_BLOCK_TABLE(UAROUT);
WYMO_BLOCK_TABLE(UPUNIT);
WYMO_BLOCK_TABLE(UTSINL);
WYMO_BLOCK_TABLE(UTSOUT);
WYMO_BLOCK_TABLE(UDESGN);
WYMO_BLOCK_TABLE(WHUNIT);
WYMO_BLOCK_TABLE(WSTPRP);
WYMO_BLOCK_TABLE(WPDTSX);
WYMO_BLOCK_TABLE(WPDARX);
WYMO_BLOCK_TABLE(WGFTSX);
WYMO_BLOCK_TABLE(WEIGHT);
WYMO_BLOCK_TABLE(WNOISE);
WYMO_BLOCK_TABLE(WTTTUX);

// One named block: its name, member table, size in words and where it lives in a Core.
struct BlockInfo {
    std::string_view name;
    std::span<const BlockMemberInfo> members;
    int64_t words;
    std::byte* (*address)(Core&);
};

#define WYMO_BLOCK_INFO(BLOCK)                                                             \
    BlockInfo {                                                                            \
        #BLOCK, BlockTable<BLOCK>::members, block_words<BLOCK>(),                          \
            [](Core& c) { return reinterpret_cast<std::byte*>(&c.BLOCK); }                 \
    }

// Every named block, in alphabetical order of the names (the order the trace prints them in).
inline constexpr BlockInfo ALL_BLOCKS[] = {
    WYMO_BLOCK_INFO(QAIRDV),
    WYMO_BLOCK_INFO(QCNTRL),
    WYMO_BLOCK_INFO(QDESGN),
    WYMO_BLOCK_INFO(QDVICE),
    WYMO_BLOCK_INFO(QFANCH),
    WYMO_BLOCK_INFO(QFANHW),
    WYMO_BLOCK_INFO(QGBUND),
    WYMO_BLOCK_INFO(QGTUBE),
    WYMO_BLOCK_INFO(QGUNIT),
    WYMO_BLOCK_INFO(QHUNIT),
    WYMO_BLOCK_INFO(QMONTR),
    WYMO_BLOCK_INFO(QPBUND),
    WYMO_BLOCK_INFO(QTFOUL),
    WYMO_BLOCK_INFO(QTHEAT),
    WYMO_BLOCK_INFO(QXFOUL),
    WYMO_BLOCK_INFO(UARINL),
    WYMO_BLOCK_INFO(UAROUT),
    WYMO_BLOCK_INFO(UDESGN),
    WYMO_BLOCK_INFO(UPUNIT),
    WYMO_BLOCK_INFO(UTSINL),
    WYMO_BLOCK_INFO(UTSOUT),
    WYMO_BLOCK_INFO(WEIGHT),
    WYMO_BLOCK_INFO(WGFTSX),
    WYMO_BLOCK_INFO(WHUNIT),
    WYMO_BLOCK_INFO(WNOISE),
    WYMO_BLOCK_INFO(WPDARX),
    WYMO_BLOCK_INFO(WPDTSX),
    WYMO_BLOCK_INFO(WSTPRP),
    WYMO_BLOCK_INFO(WTTTUX),
};

constexpr const BlockInfo* find_block(std::string_view name) {
    for (const BlockInfo& b : ALL_BLOCKS)
        if (b.name == name) return &b;
    return nullptr;
}

constexpr const BlockMemberInfo* find_member(const BlockInfo& block, std::string_view name) {
    for (const BlockMemberInfo& m : block.members)
        if (m.name == name) return &m;
    return nullptr;
}

// The tables cover each block whole: members follow one another without gaps, and the list is
// sorted, so a walk by name finds every block once.
constexpr bool tables_cover_blocks() {
    for (const BlockInfo& b : ALL_BLOCKS) {
        std::size_t next = 0;
        for (const BlockMemberInfo& m : b.members) {
            if (m.offset != next) return false;
            next += static_cast<std::size_t>(m.words) * 8;
        }
        if (next != static_cast<std::size_t>(b.words) * 8) return false;
    }
    for (std::size_t i = 1; i < std::size(ALL_BLOCKS); ++i)
        if (!(ALL_BLOCKS[i - 1].name < ALL_BLOCKS[i].name)) return false;
    return true;
}
static_assert(tables_cover_blocks());

// The words of one member of a block, as reals or integers; the caller checks the type.
inline double* real_words(std::byte* block, const BlockMemberInfo& m) {
    return reinterpret_cast<double*>(block + m.offset);
}
inline int64_t* integer_words(std::byte* block, const BlockMemberInfo& m) {
    return reinterpret_cast<int64_t*>(block + m.offset);
}

}  // namespace wymo
