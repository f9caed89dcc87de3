#pragma once
// What the two final results sheets (the line-printer form and the terminal form) prepare alike:
// the unit label copies, the conversion of one result slot to the pass's unit set, the working
// texts both print (area unit, U-bend, bank and frame texts, pressure-drop captions, the RHO V2
// unit), the decimals of the heat loads, the rows of each tube type and the nozzle momentum.
// Nothing here writes a line or keeps state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/results/output_phase_blocks.h"

namespace wymo {

struct Core;

using SheetUnitLabels = FArray<FixedText<REPORT_UNIT_LABEL_LENGTH>, REPORT_QUANTITIES>;
using SheetLabelLengths = FArray<int64_t, REPORT_QUANTITIES>;
using SheetFinalTexts = FArray<FixedText<FINAL_PAGE_TEXT_LENGTH>, FINAL_PAGE_TEXTS>;
using SheetFinalTextLengths = FArray<int64_t, FINAL_PAGE_TEXTS>;
using SheetLastRows = FArray<int64_t, LAST_ROW_ENTRIES>;
using SheetFinTypes = FArray<int64_t, 4>;

// Unit label numbers of the sheets, by the quantity they label; each label's kind converts every
// value printed beside it.
enum SheetLabel : int64_t {
    LABEL_AREA = 1, LABEL_SMALL_LENGTH, LABEL_LENGTH, LABEL_MASS_FLOW, LABEL_TEMPERATURE, LABEL_PRESSURE,
    LABEL_PRESSURE_DROP, LABEL_VELOCITY, LABEL_DENSITY, LABEL_VISCOSITY, LABEL_SPECIFIC_HEAT, LABEL_CONDUCTIVITY,
    LABEL_SURFACE_TENSION, LABEL_DUTY, LABEL_LATENT_HEAT, LABEL_COEFFICIENT, LABEL_FIN_FREQUENCY, LABEL_VOLUME_FLOW,
    LABEL_FAN_SPEED, LABEL_XSIDE_DROP, LABEL_POWER, LABEL_MASS
};
static_assert(LABEL_MASS == REPORT_QUANTITIES);

// Unit label n copied into the width both sheets give it (label 19, the fan speed, which neither
// prints, into none): its first NCHDTU(n) characters (none when that is 0 or less), blank-padded
// and cut at the width.
std::string sheet_label(const SheetUnitLabels& CHDTU, const SheetLabelLengths& NCHDTU, int64_t n);

// Final-page text k in its own width: its first max(NFPTXT(k), 1) characters, at most 45.
std::string_view sheet_text(const SheetFinalTexts& FPTEXT, const SheetFinalTextLengths& NFPTXT, int64_t k);

// One SI value in unit set `set` as TO_OUTPUT_UNITS converts a value of quantity kind `kind`:
// an absolute temperature for kind 3 unless `difference` is set; a value within 1e-5 of the
// missing marker becomes 0.
double sheet_value(double si, int64_t kind, int64_t set, bool difference = false);

// The same, with the kind of unit label n (1-22).
double sheet_label_value(double si, int64_t n, int64_t set, bool difference = false);

// An angle held in radians, in degrees; the marker prints as 0.
double sheet_degrees(double radians);

// The area unit: label 1 without its parentheses, in 3 columns ("M2 ", "FT2").
std::string sheet_area_unit(const SheetUnitLabels& CHDTU, const SheetLabelLengths& NCHDTU);

// "NO U-BENDS" when text 22 begins with "N", else "U-BENDS IN " and text 22; 27 columns.
std::string sheet_u_bend_text(const SheetFinalTexts& FPTEXT, const SheetFinalTextLengths& NFPTXT);

// Text 1 at its length, " BANK " and all of text 2, cut to 35 columns.
std::string sheet_bank_text(const SheetFinalTexts& FPTEXT, const SheetFinalTextLengths& NFPTXT);

// "A-FRAME" for frame type 3, "V-FRAME" for 4, else 7 blanks.
std::string_view sheet_frame_text(int64_t JSHFA);

// The two captions of the pressure-drop line: "(BAR," and "KPA)" in set 1, "(PSI," and
// "IN WG)" in set 2, "(KGF/CM2," and "MM H2O)" otherwise; 9 and 7 columns.
std::string_view sheet_drop_caption_1(int64_t set);
std::string_view sheet_drop_caption_2(int64_t set);

// " (LB/FT S2)" in the British set, else " (KG/M S2) ".
std::string_view sheet_rho_v2_unit(int64_t set);

// Decimals of the heat-load fields: 0 when the displayed value is 1000 or more in magnitude,
// else 3.
int sheet_duty_decimals(double displayed);

// Rows of tube types 1-4 from the last rows NFNLR(2..5): type 1 its last row, each further type
// the rows after the type before it, 0 when the last rows fall back.
std::array<int64_t, 4> sheet_rows_per_type(const SheetLastRows& NFNLR);

// The momentum flux rho v^2 of a nozzle in the pass's units, from the displayed quality x,
// velocity and liquid and vapour densities; 0 when it cannot be formed.
double sheet_rho_v2(double x, double velocity, double liquid_density, double vapour_density);

// The run's warning count (warnings recorded in all ranges).
int64_t sheet_warning_count(const Core& c);

// A text left-aligned in w columns: blank-padded, or cut at w.
std::string sheet_left(std::string_view text, std::size_t w);

}  // namespace wymo
