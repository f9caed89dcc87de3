#pragma once
// The table writer of the property report: a data set's liquid tables (with its second and
// effective liquid), its T-h-x table with the interpolation-error and phase columns and the
// bubble and dew derivatives, and its vapour table, as point rows (one line a point) or as the
// bank file's line groups 311 to 335 (six values a line).
#include <cstdint>
#include <string>

#include "core/pages/page_blocks.h"
#include "core/properties/reports/package_report_units.h"

namespace wymo {

struct Core;
struct PROPERTY_REPORT_CONTEXT;

// The settings of one PROPERTY_REPORT call that its tables print with.
struct PropertyReportSettings {
    PackageReportUnits units;
    int64_t mode = 2;               // 0-3 of PROPERTY_REPORT
    int64_t layout_flag = 0;        // 0 point rows, otherwise line groups
    int64_t stream = 0;             // of the set; 0 none
    double enthalpy_divisor = 1000;  // the heat-load or the specific-enthalpy factor
    bool heat_load_form = false;
    std::string prefix = "       ";  // opens the point rows; the writer sets it outside mode 2
    bool curve_only = false;        // listing of a generated set: the T-h-x table alone
};

// Writes the tables of data set `set` for one pass (1 the first unit, 2 the second) on `unit`.
// Page reservations count on the context's first unit, in pass 1 outside mode 3 (the derivative
// lines in either pass).
void PRINT_PROPERTY_TABLES(Core& c,
                           PROPERTY_REPORT_CONTEXT& context,  // in/out: page state
                           PropertyReportSettings& settings,  // in/out: the line prefix
                           int64_t set,                       // in: data set 1-40
                           int pass,                          // in: 1 or 2
                           int64_t unit);                     // in: unit written

// The points of the T-h-x curve that the bank export writes, in both layouts: the curve's
// points, without an end point that the package added beyond the 24 table points, and never
// more than the 24 a table holds.
struct PointRange {
    int64_t first = 1;
    int64_t last = 0;
};
PointRange exported_curve_points(int64_t n, int64_t bubble_index, int64_t dew_index);

}  // namespace wymo
