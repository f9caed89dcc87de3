#pragma once
// What the detail tables of the first output pass share: the unit they are written to, the unit
// label of a reported quantity cut to its field, the rule that decides whether a table starts on
// a new page, and the closing line.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/results/output_phase_blocks.h"

namespace wymo {

struct Core;

using ReportUnitLabels = FArray<FixedText<REPORT_UNIT_LABEL_LENGTH>, REPORT_QUANTITIES>;
using ReportUnitLengths = FArray<int64_t, REPORT_QUANTITIES>;
using ReportUnitFactors = FArray<double, REPORT_QUANTITIES>;

// The terminal report MVDUSQ when the output form MWOUTQ is 1, else the line-printer report MLNPRQ.
int64_t detail_table_unit(const Core& c);

// The first NCHDTU(q) characters of CHDTU(q) (none when the length is 0 or less), blank-padded
// or cut to w characters.
std::string report_label_field(const ReportUnitLabels& CHDTU, const ReportUnitLengths& NCHDTU, int64_t q,
                               std::size_t w);

// The first NCHDTU(q) characters of CHDTU(q), at their own length.
std::string_view report_label(const ReportUnitLabels& CHDTU, const ReportUnitLengths& NCHDTU, int64_t q);

// 1 when a table of `need` lines should start on a new page: it does not fit in the rest of the
// page, and either less than half a page is left or the table would fit on an empty page.
int64_t table_page_force(const Core& c, int64_t need);

// The Fahrenheit offset of a temperature multiplier: 32 when the multiplier is that of the
// degree Fahrenheit, else 0. A temperature T (K) prints as (T - 273.15) x a + offset.
double fahrenheit_offset(double a);

// One blank and 120 "-".
std::string detail_closing_line();

}  // namespace wymo
