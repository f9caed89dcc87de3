#pragma once
// Selection of standard axial fans for a bay and rating of the chosen fan. The selection works in
// US customary units (in, ft, lb/ft3, lb/h, ft3/min, in wg, hp) and hands its results back in SI.
#include <cstdint>

namespace wymo {

struct Core;

// Mode 1 (the x-side installation set-up): settles the standard diameter and the fans per bay
// into DIFAEQ and NFABYQ and returns. Mode 2 (the unit results): matches the diameter to a
// standard size, searches hub and blade count for the best efficiency within the speed and noise
// limits and writes the selected fan's results into WNOISE and its efficiency into EYFASQ.
//
// Read from the blocks in both modes: densities GDXDIU and GDXDOU (the inlet one when the outlet
// one is 0), GDSTDW, JTPFAQ, GFARUU, NBYUNQ, NBNBYQ, ZDTUTQ, DITUEQ(1), YDTUPQ, NTURMQ, JFCLSQ,
// JTIPSQ, DIFAEQ, and JFMRGQ, NFAMNQ and DDSIDQ of UNIT_RESULT_WORDS. The diameter and fans per
// bay of the last call are kept in UNIT_RESULT_WORDS and used when no diameter is given.
//
// Returns 2, or 1 when no standard fan fits (nothing further written). A mode-2 call that accepts
// no candidate returns 2 with EYFASQ 0 and the candidate's results at their reset values.
int64_t FAN_SELECTION(Core& c,
                      int64_t mode,                 // in: 1 diameter and count, 2 full selection
                      double static_pressure,       // in: Pa the fan must deliver (mode 2)
                      int64_t given_fans_per_bay);  // in: used when positive

// The standard fan diameters in inches, ascending (there is no 108 in).
inline constexpr int64_t FAN_DIAMETER_COUNT = 34;
inline constexpr int64_t FAN_DIAMETER_TABLE[FAN_DIAMETER_COUNT] = {
    24,  30,  36,  42,  48,  54,  60,  66,  72,  78,  84,  90,  96,  102, 114, 120, 132,
    144, 156, 168, 180, 192, 204, 216, 228, 240, 252, 264, 276, 288, 300, 312, 324, 336};

}  // namespace wymo
