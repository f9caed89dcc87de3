#pragma once
// Detail tables of the first output pass: the fan characteristic of a case with a fan curve, the
// x-side installation and fan noise, the x-side inlet distribution over the bundle face, and the
// flooding velocities of reflux condensation.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/reports/detail_table_lines.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Writes "FAN CHARACTERISTIC DATA" from QFANCH: the input points of the curve with the diameter,
// speed and density they refer to, then the twelve fitted points beside the same points at the
// exchanger's actual conditions, with the operating point (when one was found on the curve)
// inserted before the first fitted point whose actual volume flow exceeds it and marked "*".
// Values are converted straight from the unit tables with the output unit set JUNOPQ; field widths
// follow the set (a set other than 1 or 2 takes the metric widths).
void WRITE_FAN_CHARACTERISTIC(Core& c);

// Writes "X-SIDE INSTALLATION AND FAN NOISE DETAILS": plenum depth, ground clearance, distance to
// the exchanger exit and fan diameter in the length unit of the pass (entry 3), the draught, and
// the fan speeds and noise levels of the three cases as stored.
void WRITE_FAN_NOISE_DETAILS(
    Core& c,
    const ReportUnitLabels& CHDTU,      // in: entry 3 the length, 19 the speed label
    const FArray<FixedText<FINAL_PAGE_TEXT_LENGTH>, FINAL_PAGE_TEXTS>& FPTEXT,  // in: 13 the draught
    const ReportUnitLengths& NCHDTU,
    const FArray<int64_t, FINAL_PAGE_TEXTS>& NFPTXT,
    const FinalResultArray& WDFANS);    // in: 1-3 and 28 dimensions (m), 7-27 speeds and levels

// Working grids of the inlet distribution table: per element (i, j) at (j - 1) x NBNDIQ + i.
inline constexpr int64_t INLET_GRID_ELEMENTS = 72;
inline constexpr int64_t INLET_GRID_COLUMNS = 6;
using InletGrid = FArray<double, INLET_GRID_ELEMENTS>;

// Writes "X-SIDE INLET DISTRIBUTION" when a distribution is given (JIDARQ 1; nothing at all when it
// is 2): each element's share of the x-side flow in percent, its flow in the mass-flow unit of
// the pass (entry 4) and its inlet temperature (entry 5), rows from NBNDIQ down to 1. A grid whose
// flux values do not sum above 0 shows shares and flows of 0. A grid outside the data model (more
// than 6 elements across, more than 72 in all, or no element) is not written.
void WRITE_INLET_DISTRIBUTION(
    Core& c,
    const ReportUnitFactors& DTGNV,
    const ReportUnitLabels& CHDTU,
    const ReportUnitLengths& NCHDTU,
    ArrayRef<const double> GXARI,       // in: inlet mass-flux value per element
    ArrayRef<const double> TTARI,       // in: inlet temperature per element, K
    InletGrid& flows,                   // out: flow per element in the output unit
    InletGrid& shares,                  // out: share per element, %
    InletGrid& temperatures,            // out: temperature per element in the output unit
    FArray<int64_t, INLET_GRID_COLUMNS>& columns);  // out: the column numbers

// Writes "FLOODING VELOCITY IN REFLUX CONDENSATION": one row per representative tube group, in
// the order of calculation, whose flooding velocity is above 1e-5 m/s, with its superficial liquid
// and vapour velocities, in the velocity unit of JUNOPQ; always to MLNPRQ.
void WRITE_FLOODING_TABLE(Core& c);

}  // namespace wymo
