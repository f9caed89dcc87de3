#include "engine/deck_callbacks.h"

#include <cstring>

namespace wymo {

namespace {
// The older route's test reads the context record as 32-bit halves: the first half of word 2 must
// be 0 and the second, taken as the engine's address, not 0. In every record the engine builds
// word 2 is 0, so the second half is 0 and the test fails: the callbacks never act. A record that
// passed would name the engine by half an address, which is never followed here, so nothing is
// copied then either. Nothing calls the callbacks (the core never takes the route that would);
// they keep that route's contract and stay inert.
bool older_route_accepts(const int64_t* context_words) {
    if (context_words == nullptr) return false;
    uint32_t halves[2];
    std::memcpy(halves, context_words, sizeof halves);
    return halves[0] == 0 && halves[1] != 0;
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

void EngineGetDeckArrays(const int64_t* context_words, FArray<double, 6, 49>&, FArray<double, 6, 67>&,
                         FArray<double, 6, 9>&, FArray<double, 6, 200>&, FArray<double, 6, 41>&, int64_t&,
                         FArray<double, 1000>&) {
    if (!older_route_accepts(context_words)) return;
    // Accepted only by a record the engine never builds: its half address names no engine.
}

void EnginePutDeckArrays(const int64_t* context_words, FArray<double, 6, 49>&, FArray<double, 6, 67>&,
                         FArray<double, 6, 9>&, FArray<double, 6, 200>&, FArray<double, 6, 41>&, int64_t&,
                         FArray<double, 1000>&) {
    if (!older_route_accepts(context_words)) return;
    // Accepted only by a record the engine never builds: its half address names no engine.
}

}  // namespace wymo
