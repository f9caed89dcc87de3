#include "core/reports/final_sheet_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/pages/report_units.h"
#include "core/reports/final_result_states.h"
#include "core/reports/output_texts.h"
#include "core/run/blocks_q.h"
#include "data/report_units.h"

namespace wymo {

namespace {

// Column widths of the label copies, labels 1-22 (label 19, the fan speed, is not printed).
constexpr FArray<int64_t, REPORT_QUANTITIES> SHEET_LABEL_WIDTHS{
    5, 4, 4, 6, 3, 13, 13, 8, 8, 12, 11, 12, 9, 8, 8, 13, 5, 12, 0, 13, 8, 4};
static_assert(SHEET_LABEL_WIDTHS(16) == 13 && SHEET_LABEL_WIDTHS(22) == 4);

constexpr int64_t DIFFERENCE_MODE = 2;
constexpr int64_t ABSOLUTE_MODE = 1;

}  // namespace

std::string sheet_left(std::string_view text, std::size_t w) {
    std::string s(text.substr(0, w));
    s.resize(w, ' ');
    return s;
}

std::string sheet_label(const SheetUnitLabels& CHDTU, const SheetLabelLengths& NCHDTU, int64_t n) {
    const int64_t length = std::clamp<int64_t>(NCHDTU(n), 0, REPORT_UNIT_LABEL_LENGTH);
    return sheet_left(CHDTU(n).view().substr(0, static_cast<std::size_t>(length)),
                      static_cast<std::size_t>(SHEET_LABEL_WIDTHS(n)));
}

std::string_view sheet_text(const SheetFinalTexts& FPTEXT, const SheetFinalTextLengths& NFPTXT, int64_t k) {
    const int64_t length = std::clamp<int64_t>(NFPTXT(k), 1, FINAL_PAGE_TEXT_LENGTH);
    return FPTEXT(k).view().substr(0, static_cast<std::size_t>(length));
}

double sheet_value(double si, int64_t kind, int64_t set, bool difference) {
    FArray<double, 1> v{si};
    FArray<int64_t, 1> k{kind};
    TO_OUTPUT_UNITS(v.flat(), k.flat(), difference ? DIFFERENCE_MODE : ABSOLUTE_MODE, set, 1);
    return v(1);
}

double sheet_label_value(double si, int64_t n, int64_t set, bool difference) {
    return sheet_value(si, REPORT_QUANTITY_KINDS(n), set, difference);
}

double sheet_degrees(double radians) {
    if (!is_given(radians)) return 0.0;
    return radians * 180.0 / std::numbers::pi;
}

std::string sheet_area_unit(const SheetUnitLabels& CHDTU, const SheetLabelLengths& NCHDTU) {
    const int64_t length = std::clamp<int64_t>(NCHDTU(1), 0, REPORT_UNIT_LABEL_LENGTH);
    if (length < 3) return sheet_left("", 3);
    return sheet_left(CHDTU(1).view().substr(1, static_cast<std::size_t>(length - 2)), 3);
}

std::string sheet_u_bend_text(const SheetFinalTexts& FPTEXT, const SheetFinalTextLengths& NFPTXT) {
    if (FPTEXT(22)(1) == 'N') return sheet_left("NO U-BENDS", 27);
    return sheet_left("U-BENDS IN " + std::string(sheet_text(FPTEXT, NFPTXT, 22)), 27);
}

std::string sheet_bank_text(const SheetFinalTexts& FPTEXT, const SheetFinalTextLengths& NFPTXT) {
    return sheet_left(std::string(sheet_text(FPTEXT, NFPTXT, 1)) + " BANK " + std::string(FPTEXT(2).view()), 35);
}

std::string_view sheet_frame_text(int64_t JSHFA) {
    if (JSHFA == 3) return "A-FRAME";
    if (JSHFA == 4) return "V-FRAME";
    return "       ";
}

std::string_view sheet_drop_caption_1(int64_t set) {
    if (set == OUTPUT_SET_SI) return "(BAR,    ";
    if (set == OUTPUT_SET_BRITISH) return "(PSI,    ";
    return "(KGF/CM2,";
}

std::string_view sheet_drop_caption_2(int64_t set) {
    if (set == OUTPUT_SET_SI) return "KPA)   ";
    if (set == OUTPUT_SET_BRITISH) return "IN WG) ";
    return "MM H2O)";
}

std::string_view sheet_rho_v2_unit(int64_t set) { return set == OUTPUT_SET_BRITISH ? " (LB/FT S2)" : " (KG/M S2) "; }

int sheet_duty_decimals(double displayed) { return std::abs(displayed) >= 1000.0 ? 0 : 3; }

std::array<int64_t, 4> sheet_rows_per_type(const SheetLastRows& NFNLR) {
    std::array<int64_t, 4> rows{NFNLR(2), NFNLR(3) - NFNLR(2), NFNLR(4) - NFNLR(3), NFNLR(5) - NFNLR(4)};
    for (std::size_t k = 1; k < 4; ++k) rows[k] = std::max<int64_t>(rows[k], 0);
    return rows;
}

double sheet_rho_v2(double x, double velocity, double liquid_density, double vapour_density) {
    const double flux = nozzle_momentum_flux(x, velocity, liquid_density, vapour_density);
    return is_given(flux) ? flux : 0.0;
}

int64_t sheet_warning_count(const Core& c) { return c.QCNTRL.MESSAGE_COUNTERS(1, 1); }

}  // namespace wymo
