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

// The arguments of WRTSAH in its order, filled by name at the call. The six per-group result
// arrays arrive each as NTUSP x NTUGM values (step along the tube fastest), in the order humidity
// ratio, outlet temperature, two-phase, gas-phase, liquid-phase and total duty.
struct TubeArrangementReportArgs {
    ArrayRef<const double> GHARO;       // in: x-side outlet humidity ratio, kg/kg
    ArrayRef<const double> TTARO;       // in: x-side outlet temperature, K
    ArrayRef<const double> QDTP;        // in: two-phase duty, W
    ArrayRef<const double> QDGP;        // in: gas-phase duty, W
    ArrayRef<const double> QDLP;        // in: liquid-phase duty, W
    ArrayRef<const double> QDTOT;       // in: total duty, W
    int64_t JTPBN;                      // in: bundle type 1-5
    int64_t JTPBT;                      // in: bundle transformation type
    ArrayRef<const int64_t> NFNLR;      // in: (0:4) last row of each tube type, NFNLR(0) = 0
    int64_t NTSPS;                      // in: passes
    int64_t NTUGM;                      // in: most groups in one row
    ShapedRef<const int64_t, 3> NTUGP;  // in: (1:NTURM, 1:NTURW, 1:3) group of a row: position, tubes, pass
    int64_t NTUGT;                      // in: groups in all rows
    ShapedRef<const int64_t, 3> NTUPG;  // in: (1:NTURM, 0:NTURW, 1:2) the pass map
    int64_t NTURM;                      // in: most positions in a row
    int64_t NTURW;                      // in: rows
    ShapedRef<const int64_t, 2> NTUSS;  // in: (1:5, 1:NTUGT) the calculation sequence
    ArrayRef<int64_t> NUCON;            // work table of the chain listing
    int64_t form;                       // in: 1 the arrangement report, 2 the calculation order map
};

void WRTSAH(Core& c, const TubeArrangementReportArgs& r);

// WRTSAH on the members of the blocks and of the tube arrangement maps, as the case driver and
// the output phase pass them.
void write_tube_arrangement_report(Core& c, int64_t form);

}  // namespace wymo
