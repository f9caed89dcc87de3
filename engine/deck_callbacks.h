#pragma once
// The callbacks of the older input route, which would fetch the engine's staged deck arrays before
// reading a deck and return them afterwards. The core's route that would call them is never
// taken, and they are inert: their test reads word 2 of the context record as 32-bit halves,
// which fails for every record the engine builds (word 2 is 0), and a record that passed would
// name the engine by half an address, which is not followed. The copy steps work on their own.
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

// Get would fetch the staged arrays into the core's arrays, Put return them; neither copies.
void EngineGetDeckArrays(const int64_t* context_words, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                         FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                         int64_t& integer, FArray<double, 1000>& WymoInput);
void EnginePutDeckArrays(const int64_t* context_words, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                         FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                         int64_t& integer, FArray<double, 1000>& WymoInput);

// The copy steps, element for element, the integer with the arrays.
void CopyDeckArraysFromEngine(const StagedDeckArrays& staged, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                              FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR,
                              int64_t& integer, FArray<double, 1000>& WymoInput);
void CopyDeckArraysToEngine(StagedDeckArrays& staged, const FArray<double, 6, 49>& DTDS,
                            const FArray<double, 6, 67>& DTGM, const FArray<double, 6, 9>& DTOP,
                            const FArray<double, 6, 200>& DTPF, const FArray<double, 6, 41>& DTPR,
                            const int64_t& integer, const FArray<double, 1000>& WymoInput);

}  // namespace wymo
