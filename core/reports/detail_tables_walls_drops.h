#pragma once
// Detail tables of the first output pass: the tube wall temperatures of every representative tube
// group, the tube-side pressure drops pass by pass, and the x-side pressure drops by draught. Each
// is written in the unit set of the pass (the unit texts CHDTU, NCHDTU, DTGNV) to the report unit
// of the output form, with page requests when the line printer is part of it.
#include <cstdint>

#include "core/base/farray.h"
#include "core/reports/detail_table_lines.h"
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Writes "TUBE WALL TEMPERATURES": per pass, in the order of calculation, two lines per group
// (mean metal temperature, highest and lowest of the five surfaces, a frost mark where an x-side
// surface is at or below 273.15 K), and stores the same temperatures in kelvin, with the group's
// pass, row and number, in TUBE_WALL_TEMPERATURE_TABLE at the group's sequence position. The
// table holds 1000 positions: a group at a later position is printed and not stored.
void WRITE_TUBE_WALL_TEMPERATURES(
    Core& c,
    const ReportUnitLabels& CHDTU,          // in: entry 5 the temperature label
    const ReportUnitLengths& NCHDTU,        // in
    int64_t NTSPS,                          // in: tube-side passes
    ArrayRef<const int64_t> tube_pass_map,  // in: not read
    int64_t NTUGS,                          // in: most groups in one pass
    int64_t NTUGT,                          // in: groups of the bundle (positions of the sequence)
    int64_t NTURM,                          // in: not read
    int64_t NTURW,                          // in: not read
    ShapedRef<const int64_t, 2> NTUSS,      // in: (1:5, 1:NTUGT) pass, row, group, ...
    ShapedRef<const int64_t, 2> NTUST,      // in: (1:2, 1:NTSPS) groups of the pass, first position
    const ReportUnitFactors& DTGNV,         // in: entry 5 the temperature multiplier
    ShapedRef<const double, 2> TTTUWW,      // in: (NTSPS, NTUGS) mean metal temperature, K
    ShapedRef<const double, 4> TTTUXW);     // in: (NTSPS, NTUGS, 5, 2) surfaces, lowest/highest, K

// Writes "TUBESIDE PRESSURE DROPS": the inlet nozzles and header, each pass into, along and out of
// the tubes with the connection to the next pass, and the outlet header and nozzles, in the
// pressure-difference unit of the pass (entry 7).
void WRITE_TUBESIDE_PRESSURE_DROPS(
    Core& c,
    const ReportUnitLabels& CHDTU,
    const ReportUnitLengths& NCHDTU,
    int64_t NTSPS,                     // in: tube-side passes
    const ReportUnitFactors& DTGNV,
    ArrayRef<const double> PDTSCW,     // in: connection after pass p, Pa
    ArrayRef<const double> PDTSPW,     // in: pass p part k at (k - 1) x NTSPS + p, Pa
    double PDTS1W,                     // in: inlet nozzles, Pa
    double PDTS2W,                     // in: inlet header, Pa
    double PDTS3W,                     // in: outlet header, Pa
    double PDTS4W);                    // in: outlet nozzles, Pa

// Writes "X-SIDE PRESSURE DROPS" in the layout of the draught (1 forced, 2 induced, any other
// the layout without fans), in the x-side pressure unit of the pass (entry 20); values in inches
// of water get 3 decimals, the others 1. The multiplier is that of the current output pass,
// DTGNV(20) of OUTPUT_PHASE_VALUES.
void WRITE_XSIDE_PRESSURE_DROPS(
    Core& c,
    const ReportUnitLabels& CHDTU,
    int64_t JTPFA,                     // in: draught, 1 forced, 2 induced, 3 no fans
    const ReportUnitLengths& NCHDTU,
    const FinalResultArray& WDPRES);   // in: 1-13 the x-side pressure-drop components, Pa

}  // namespace wymo
