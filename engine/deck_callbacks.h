#pragma once
// The callbacks of the older input route, which would fetch the engine's staged deck arrays before
// reading a deck and return them afterwards. The core's route that would call them is never
// taken. They read the context record as 64-bit words, like the result callback, so a record's
// engine address is never cut to half a word.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// The engine's copies of the deck arrays, in this order, then the input vector and one integer.
struct StagedDeckArrays {
    FArray<double, 6, 49> DTDS{};
    FArray<double, 6, 67> DTGM{};
    FArray<double, 6, 9> DTOP{};
    FArray<double, 6, 200> DTPF{};
    FArray<double, 6, 41> DTPR{};
    FArray<double, 1000> WymoInput{};
    int64_t integer = 0;
};

// Act only when word 2 of the record is 0 and word 3 names a target with staged arrays.
// Get: staged arrays into the core's arrays. Put: the core's arrays into the staged ones.
void EngineGetDeckArrays(const int64_t* context_words, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                         FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                         int64_t& integer, FArray<double, 1000>& WymoInput);
void EnginePutDeckArrays(const int64_t* context_words, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                         FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                         int64_t& integer, FArray<double, 1000>& WymoInput);

void CopyDeckArraysFromEngine(const StagedDeckArrays& staged, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                              FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                              int64_t& integer, FArray<double, 1000>& WymoInput);
void CopyDeckArraysToEngine(StagedDeckArrays& staged, const FArray<double, 6, 49>& DTDS,
                            const FArray<double, 6, 67>& DTGM, const FArray<double, 6, 9>& DTOP,
                            const FArray<double, 6, 200>& DTPF, const FArray<double, 6, 41>& DTPR,
                            const int64_t& integer, const FArray<double, 1000>& WymoInput);

}  // namespace wymo
