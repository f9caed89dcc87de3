/*
 * Keeps a run's results as raw eight-byte patterns and fills them from the argument list the core
 * passes. EngineStoreResults finds the target through an address held in the context words, hands
 * its block to CopyResultsToEngine and then flags the target as written. Readers later fetch
 * values by slot position. A slot carries no type tag, so the caller must pick real or integer
 * access to match the layout.
 */
#include "engine/result_block.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/results/result_blocks.h"
#include "core/run/capacities.h"

namespace wymo {

namespace {
// Slots count from 0, so with 129,988 slots the last valid position is 129,987.
void check_position(int64_t position) {
    if (position < 0 || position >= RESULT_BLOCK_SLOTS)
        throw CoreError("ResultBlock", "no slot " + std::to_string(position));
}
}  // namespace

ResultBlock::ResultBlock() { fill_markers(); }

void ResultBlock::fill_markers() {
    // Integer arrays get 0 because the real marker's bit pattern, read back as an integer, would
    // look like an ordinary but meaningless number.
    for (const ResultBlockArray& a : RESULT_BLOCK_LAYOUT)
        if (a.length > 0)
            fill_elements(&slots(a.start), static_cast<std::size_t>(a.length),
                          a.integer ? uint64_t{0} : std::bit_cast<uint64_t>(MISSING_VALUE));
    for (int64_t i = 1; i <= MATERIAL_SLOTS; ++i) {
        for (int64_t k = 1; k <= MATERIAL_NAME_LENGTH; ++k) material_names(k, i) = ' ';
        material_names(MATERIAL_NAME_MEMBER, i) = '\0';
    }
    arLastTubeNum.fill(MISSING_VALUE);
    arPassNum.fill(MISSING_VALUE);
    SHTSIU = SHTSOU = MISSING_VALUE;
    message_categories = {};
}

// Reinterprets the bits without converting: a slot holding integer 1 would come back as a tiny
// denormal, not 1.0.
double ResultBlock::real(int64_t position) const {
    check_position(position);
    return std::bit_cast<double>(slots(position));
}

int64_t ResultBlock::integer(int64_t position) const {
    check_position(position);
    return std::bit_cast<int64_t>(slots(position));
}

std::span<const uint64_t> ResultBlock::run(int64_t position, int64_t length) const {
    // An empty run returns before the position is checked, so it never throws, whatever the
    // position.
    if (length <= 0) return {};
    check_position(position);
    // Checking both ends covers the whole run: position 129,980 with length 8 ends at 129,987 and
    // passes, while length 9 throws.
    check_position(position + length - 1);
    return std::span<const uint64_t>(&slots(position), static_cast<size_t>(length));
}

void ResultBlock::set_real(int64_t position, double value) {
    check_position(position);
    slots(position) = std::bit_cast<uint64_t>(value);
}

void ResultBlock::set_integer(int64_t position, int64_t value) {
    check_position(position);
    slots(position) = std::bit_cast<uint64_t>(value);
}

// The span is a writable view into the block, valid only while the block lives.
std::span<char> ResultBlock::material_name(int64_t i) {
    return std::span<char>(&material_names(1, i), MATERIAL_NAME_MEMBER);
}

void EngineStoreResults(const int64_t* context_words, const ResultCallbackArgs& args) {
    if (context_words == nullptr || context_words[0] != 0 || context_words[1] == 0) return;
    auto* target = reinterpret_cast<EngineCallbackTarget*>(static_cast<uintptr_t>(context_words[1]));
    if (target->result_block == nullptr) return;
    // A copy writes the whole block or nothing (a missing argument stops it before the first).
    CopyResultsToEngine(*target->result_block, args);
    // Reached only if the copy did not throw; after a throw the flag keeps its earlier value.
    target->results_written = true;
}

namespace {
// An argument that the core must pass; a missing one is a broken contract, not a result.
const void* argument(const ResultCallbackArgs& args, int64_t n) {
    const void* p = args.area[static_cast<size_t>(n)];
    if (p == nullptr) throw CoreError("CopyResultsToEngine", "argument " + std::to_string(n) + " not given");
    return p;
}
}  // namespace

void CopyResultsToEngine(ResultBlock& block, const ResultCallbackArgs& args) {
    // Every argument first: the block is written whole or not at all.
    for (const ResultBlockArray& a : RESULT_BLOCK_LAYOUT) (void)argument(args, a.argument);
    const void* inlet = argument(args, result_argument::INLET_ENTHALPY);
    const void* outlet = argument(args, result_argument::OUTLET_ENTHALPY);
    const auto* names = static_cast<const char*>(argument(args, result_argument::MATERIAL_NAMES));
    const void* categories = argument(args, result_argument::MESSAGE_CATEGORIES);
    const void* last_tubes = argument(args, result_argument::PASS_TABLES);
    const void* passes = argument(args, result_argument::PASS_TABLES + 1);

    for (const ResultBlockArray& a : RESULT_BLOCK_LAYOUT)
        std::memcpy(&block.slots(a.start), argument(args, a.argument), static_cast<size_t>(a.length) * 8);

    std::memcpy(&block.SHTSIU, inlet, 8);
    std::memcpy(&block.SHTSOU, outlet, 8);

    for (int64_t i = 1; i <= MATERIAL_SLOTS; ++i) {
        // Source names are packed 24 characters apart without terminators, but columns here are 25
        // long, so each name is copied separately: name 2 starts at source offset 24 and lands at
        // offset 25.
        std::memcpy(&block.material_names(1, i), names + MATERIAL_NAME_LENGTH * (i - 1), MATERIAL_NAME_LENGTH);
        block.material_names(MATERIAL_NAME_MEMBER, i) = '\0';
    }

    // The byte counts come from the destination members, so each source area must be at least that
    // large.
    std::memcpy(block.message_categories.data(), categories, sizeof(block.message_categories));
    std::memcpy(block.arLastTubeNum.data(), last_tubes, sizeof(block.arLastTubeNum));
    std::memcpy(block.arPassNum.data(), passes, sizeof(block.arPassNum));
}

}  // namespace wymo
