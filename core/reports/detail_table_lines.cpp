#include "core/reports/detail_table_lines.h"

#include <algorithm>

#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"

namespace wymo {

namespace {
// The Fahrenheit set is told by the size of its degree.
constexpr double FAHRENHEIT_LOW = 1.77779;
constexpr double FAHRENHEIT_HIGH = 1.80001;
}  // namespace

int64_t detail_table_unit(const Core& c) { return c.QDVICE.MWOUTQ == OUTPUT_FORM_TERMINAL ? c.QDVICE.MVDUSQ : c.QDVICE.MLNPRQ; }

std::string_view report_label(const ReportUnitLabels& CHDTU, const ReportUnitLengths& NCHDTU, int64_t q) {
    const int64_t n = std::clamp<int64_t>(NCHDTU(q), 0, REPORT_UNIT_LABEL_LENGTH);
    return CHDTU(q).view().substr(0, static_cast<std::size_t>(n));
}

std::string report_label_field(const ReportUnitLabels& CHDTU, const ReportUnitLengths& NCHDTU, int64_t q,
                               std::size_t w) {
    std::string s(report_label(CHDTU, NCHDTU, q).substr(0, w));
    s.resize(w, ' ');
    return s;
}

int64_t table_page_force(const Core& c, int64_t need) {
    const int64_t page = c.QDVICE.MLNMXQ;
    const int64_t rest = page - c.REPORT_PAGE_STATE.lines_used;
    return need > rest && (rest < page / 2 || need < page - 6) ? 1 : 0;
}

double fahrenheit_offset(double a) { return a >= FAHRENHEIT_LOW && a <= FAHRENHEIT_HIGH ? 32.0 : 0.0; }

std::string detail_closing_line() { return " " + std::string(120, '-'); }

}  // namespace wymo
