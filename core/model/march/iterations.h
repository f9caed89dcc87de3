#pragma once
// The backward and forward iterations: sweeps over the whole exchanger, each followed (from the
// second on) by the x-side pressure balance and by the convergence test, until the tube-side
// state of every node stops changing; then one final sweep that collects the results. MFITBB
// marches with the flow from the known inlet, MBITBB against it from the known outlet.
#include <cstdint>

#include "core/base/farray.h"
#include "core/model/march/sweeps.h"
#include "core/model/step/model_blocks.h"

namespace wymo {

struct Core;

// The calculation level's scalars that the iterations read and write.
struct IterationLevel {
    double GDARI = 0;                    // x-side inlet density, kg/m3
    double GFARF = 0;                    // x-side flow per fan, kg/s
    double GFTSI = 0;                    // tube-side flow of one parallel part, kg/s
    double PSARI = 0;                    // x-side inlet pressure, Pa
    double PSAR7 = 0;                    // x-side pressure given to the marches, Pa
    double known_pressure = 0;           // at the known end before its end losses (PSTSI; B: PSTSO)
    double known_tube_end_pressure = 0;  // at the tube ends of the known end (PSTSPI; B: PSTSPO)
    double known_enthalpy = 0;           // SHTSI; B: SHTSO
    double computed_tube_end_pressure = 0;  // out: PSTSPO; B: PSTSPI
    double computed_enthalpy = 0;           // out: SHTSO; B: SHTSI
    FArray<double, 13> PDARX{};          // x-side pressure-change components, Pa
    double GHARO = 0, PSARO = 0, TTARO = 0;  // x-side outlet state
    int64_t JCNVG = 1;                   // 2 a trial calculation of a solver
};

// index: 0 iterate to convergence; forward 2 and 4, backward 1 and 3 the single sweeps and the
// start of the combined level's sweep count. JDSTS is the level's copy of the flow distribution
// option, switched from 1 to 4 (3 to 5) by the first overall convergence. Returns the status: 2
// (also after the iteration limit, counted as 3503 or 3508), or the status that stopped a sweep.
int64_t MFITBB(Core& c, IterationLevel& L, IterationArrays& a, int64_t& JDSTS, int64_t index, int64_t IERFTL);
int64_t MBITBB(Core& c, IterationLevel& L, IterationArrays& a, int64_t& JDSTS, int64_t index, int64_t IERFTL);

// Whether a march's sweeps have stalled: from the sixteenth sweep on, the largest element error
// of the last three tests is above seven tenths of the largest of the three before them, and lies
// between ten times the element criterion and a fifth of the mean step (the errors as
// IterationWork keeps them). Two such tests in a row and the iterations make each step at its
// own far state for the rest of their sweeps.
bool sweeps_stalled(const IterationWork& W);

// A search that ran to its limit without meeting its criterion: message N (3503 forward, 3508
// backward) with the passes made, under the action word that the iteration limit carries.
// Returns the raise's status, or IERFTL when the raise gives none.
int64_t raise_iteration_limit(Core& c, int64_t N, int64_t passes, int64_t IERFTL);

}  // namespace wymo
