#pragma once
// The tube arrangement report: a picture of the bundle as seen in the front header. Form 1 shows
// the pass of every tube, marks with "*" the tubes the thermal model calculates (one per
// representative group) and follows with the x-side conditions and duties of each group; form 2,
// for debugging, shows the representative group of every tube (the order of calculation) and,
// for a table layout whose every turn is a U-bend, the chains of groups joined by U-bends.
//
// Form 1 goes to the line-printer report; form 2 to the line-printer report for a table layout
// with U-bends at every turn, else to the monitor file. Page control is asked only for lines on
// the line-printer report. Lines carry no trailing blanks.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t ARRANGEMENT_REPORT = 1;
inline constexpr int64_t CALCULATION_ORDER_MAP = 2;

// The six per-group result arrays arrive each as NTUSP x NTUGM values (step along the tube
// fastest), in the order humidity ratio, outlet temperature, two-phase, gas-phase, liquid-phase
// and total duty. NFNLR is (0:4) with NFNLR(0) = 0.
void WRTSAH(Core& c,
            ArrayRef<const double> GHARO,    // x-side outlet humidity ratio, kg/kg
            ArrayRef<const double> TTARO,    // x-side outlet temperature, K
            ArrayRef<const double> QDTP,     // two-phase duty, W
            ArrayRef<const double> QDGP,     // gas-phase duty, W
            ArrayRef<const double> QDLP,     // liquid-phase duty, W
            ArrayRef<const double> QDTOT,    // total duty, W
            int64_t JTPBN, int64_t JTPBT,
            ArrayRef<const int64_t> NFNLR,   // (0:4)
            int64_t NTSPS, int64_t NTUGM,
            ShapedRef<const int64_t, 3> NTUGP,  // (1:NTURM, 1:NTURW, 1:3)
            int64_t NTUGT,
            ShapedRef<const int64_t, 3> NTUPG,  // (1:NTURM, 0:NTURW, 1:2)
            int64_t NTURM, int64_t NTURW,
            ShapedRef<const int64_t, 2> NTUSS,  // (1:5, 1:NTUGT)
            ArrayRef<int64_t> NUCON,             // work table of the chain listing
            int64_t form);

// WRTSAH on the members of the blocks and of the tube arrangement maps, as the case driver and
// the output phase pass them.
void write_tube_arrangement_report(Core& c, int64_t form);

}  // namespace wymo
