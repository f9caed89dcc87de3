#pragma once
// Emptying the result areas, so that every value the host receives was computed by the current
// run: the input preparation of every check and execute run calls RESET_RESULT_VALUES and then
// RESET_RESULT_WORDS; the thermal model calls RESET_POINT_RESULT_TABLES before every calculation
// of a case, a design candidate or a fan-curve trial.
//
// Values written: the missing marker into reals, -32767 into the integer result tables, 0 into
// the integer words of the Q blocks, and the fixed values named with each routine.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The result areas and the geometry and distribution words that the input preparation is about
// to fill: QGTUBE up to ZDTUTQ and JEXMTQ to NTUSPQ, the method switches, the pass connections
// (2), the design-candidate, tube wall and per-point tables (the counters to 1), WSTPRP, QAIRDV,
// and the final result arrays, per-pass pressure drops and material names.
void RESET_RESULT_VALUES(Core& c);

// The flow, heat-transfer, fan, pressure-drop and property words of the W blocks; HTFACW, the
// x-side pressure-drop divisor of WPDARX and PRESSURE_DROP_FACTOR := 1.0.
void RESET_RESULT_WORDS(Core& c);

// Entries 1..n of each per-point group, n the group's counter when it lies in 1..2500 and 2500
// otherwise; the tube-side and x-side step tables together up to the larger of their two
// counters. Every counter := 1.
void RESET_POINT_RESULT_TABLES(Core& c);

// The flag of every deck value strictly above the marker := 6 (given but unused); other flags are
// left as they are.
void FLAG_GIVEN_VALUES_UNUSED(const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 67>& DTGM,
                              const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS,
                              const FArray<double, 6, 200>& DTPF, FArray<int64_t, 6, 9>& IDTOP,
                              FArray<int64_t, 6, 67>& IDTGM, FArray<int64_t, 6, 41>& IDTPR,
                              FArray<int64_t, 6, 49>& IDTDS, FArray<int64_t, 6, 200>& IDTPF);

}  // namespace wymo
