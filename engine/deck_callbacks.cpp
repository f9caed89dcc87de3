#include "engine/deck_callbacks.h"

#include "engine/result_block.h"

namespace wymo {

namespace {
StagedDeckArrays* staged_of(const int64_t* context_words) {
    if (context_words == nullptr || context_words[0] != 0 || context_words[1] == 0) return nullptr;
    return reinterpret_cast<EngineCallbackTarget*>(static_cast<uintptr_t>(context_words[1]))->staged_deck_arrays;
}
}  // namespace

void CopyDeckArraysFromEngine(const StagedDeckArrays& staged, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                              FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                              int64_t& integer, FArray<double, 1000>& WymoInput) {
    DTDS = staged.DTDS;
    DTGM = staged.DTGM;
    DTOP = staged.DTOP;
    DTPF = staged.DTPF;
    DTPR = staged.DTPR;
    integer = staged.integer;
    WymoInput = staged.WymoInput;
}

void CopyDeckArraysToEngine(StagedDeckArrays& staged, const FArray<double, 6, 49>& DTDS,
                            const FArray<double, 6, 67>& DTGM, const FArray<double, 6, 9>& DTOP,
                            const FArray<double, 6, 200>& DTPF, const FArray<double, 6, 41>& DTPR,
                            const int64_t& integer, const FArray<double, 1000>& WymoInput) {
    staged.DTDS = DTDS;
    staged.DTGM = DTGM;
    staged.DTOP = DTOP;
    staged.DTPF = DTPF;
    staged.DTPR = DTPR;
    staged.integer = integer;
    staged.WymoInput = WymoInput;
}

void EngineGetDeckArrays(const int64_t* context_words, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                         FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                         int64_t& integer, FArray<double, 1000>& WymoInput) {
    if (StagedDeckArrays* staged = staged_of(context_words))
        CopyDeckArraysFromEngine(*staged, DTDS, DTGM, DTOP, DTPF, DTPR, integer, WymoInput);
}

void EnginePutDeckArrays(const int64_t* context_words, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                         FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                         int64_t& integer, FArray<double, 1000>& WymoInput) {
    if (StagedDeckArrays* staged = staged_of(context_words))
        CopyDeckArraysToEngine(*staged, DTDS, DTGM, DTOP, DTPF, DTPR, integer, WymoInput);
}

}  // namespace wymo
