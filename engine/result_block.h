#pragma once
// The engine's copy of every result of an executed run, and the callbacks through which the core
// hands its result areas over. The core calls the result callback at the end of an executed run
// (and when a pass ends with a fatal status); the block then keeps the values until the host
// collects them, any number of times, by name.
//
// Word 3 of the context record names an EngineCallbackTarget: the parts of the engine object
// that the core's callbacks write. A block and a target can live on their own, so the engine
// class owns them without the callbacks knowing the class.
#include <cstdint>
#include <span>

#include "core/base/farray.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/results/result_names.h"
#include "core/run/capacities.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"

namespace wymo {

inline constexpr int64_t MATERIAL_NAME_MEMBER = MATERIAL_NAME_LENGTH + 1;  // 24 characters and a zero

// 129,988 slots of eight bytes counted from 0 (layout in RESULT_BLOCK_LAYOUT), and the members the
// callback writes beside it. A slot holds a real or, in an integer array of the layout, a 64-bit
// integer, stored bit for bit and never converted. Heap-allocate it: it is about 1 MB.
struct ResultBlock {
    // A fresh block holds what the host must not receive: the marker in every real slot, 0 in
    // every integer slot, blank material names.
    ResultBlock();
    // A block whose slots, material names and pass tables are left unset: for a copy that writes
    // them all (CopyResultsToEngine), or fill_markers before anything reads it.
    struct Unfilled {};
    explicit ResultBlock(Unfilled) {}
    // Every slot, material name and pass-table entry as a fresh block holds them.
    void fill_markers();

    FArrayB<uint64_t, Dim<0, RESULT_BLOCK_SLOTS - 1>> slots;

    double SHTSIU = MISSING_VALUE;  // tube-side inlet and outlet specific enthalpy; never sent
    double SHTSOU = MISSING_VALUE;
    FArray<char, MATERIAL_NAME_MEMBER, MATERIAL_SLOTS> material_names;  // column i: name i, terminated
    MessageCategoryList message_categories{};
    FArray<double, PASS_LAYOUT_PAIRS> arLastTubeNum;
    FArray<double, PASS_LAYOUT_PAIRS> arPassNum;

    double real(int64_t position) const;
    int64_t integer(int64_t position) const;
    void set_real(int64_t position, double value);
    void set_integer(int64_t position, int64_t value);
    // The slots position..position + length - 1 as they are stored.
    std::span<const uint64_t> run(int64_t position, int64_t length) const;
    // Name i (1 to 6) with its terminating zero.
    std::span<char> material_name(int64_t i);
};

struct StagedDeckArrays;

// What word 3 of the context record points at.
struct EngineCallbackTarget {
    ResultBlock* result_block = nullptr;
    StagedDeckArrays* staged_deck_arrays = nullptr;
    bool results_written = false;  // the result callback has written result_block whole
};

// The result callback. Acts only when word 2 of the record is 0 and word 3 names a target; then
// copies the arguments into the target's result block and marks it written. Otherwise it does
// nothing.
void EngineStoreResults(const int64_t* context_words,  // in: word 2 of the context record, word 3 after it
                        const ResultCallbackArgs& args);

// Copies every area of the argument list whole into its place, as eight-byte patterns without
// testing or converting a value; material name i takes 24 characters as they are, then a zero.
// Writes every slot, name and table of the block, or, when an argument is not given, nothing.
void CopyResultsToEngine(ResultBlock& block, const ResultCallbackArgs& args);

}  // namespace wymo
