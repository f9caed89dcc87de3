#pragma once
// What the property package's reports share: the unit set of the report context with its
// temperature letter and factors, the print flags that choose the report units, and the
// line-writing helpers. Values print as their SI value divided by the quantity's factor of the
// unit table; temperatures as (T - offset) / scale, with offset 0 for the absolute options 4-6.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/pages/page_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

struct Core;
struct PROPERTY_REPORT_CONTEXT;
struct PROPERTY_UNIT_TABLE;
class Line;

// Rows of the unit table that the package reports print with.
inline constexpr int64_t Q_TEMPERATURE_SCALE = 1;
inline constexpr int64_t Q_TEMPERATURE_OFFSET = 2;
inline constexpr int64_t Q_DENSITY = 3;
inline constexpr int64_t Q_SPECIFIC_HEAT = 4;
inline constexpr int64_t Q_VISCOSITY = 5;
inline constexpr int64_t Q_CONDUCTIVITY = 6;
inline constexpr int64_t Q_SURFACE_TENSION = 7;
inline constexpr int64_t Q_PRESSURE = 8;
inline constexpr int64_t Q_SPECIFIC_ENTHALPY = 9;
inline constexpr int64_t Q_HEAT_LOAD = 10;
inline constexpr int64_t Q_MASS_FLOW = 11;
inline constexpr int64_t Q_DIFFUSIVITY = 24;

struct PackageReportUnits {
    const PROPERTY_UNIT_TABLE* table = nullptr;
    int64_t option = 1;             // unit option 1-6 of the context
    int64_t set = 1;                // 1 SI, 2 British, 3 Metric
    char temperature_letter = 'C';  // C, F or K
    char unit_letter = 'S';         // of "SBM4*6", the bank files' unit-set letter
    double scale = 1.0;
    double offset = 273.15;

    double temperature(double kelvin) const { return (kelvin - offset) / scale; }
    double value(int64_t quantity, double si) const;
};

// The units of a unit option. An option outside 1-6 prints as SI (option 1).
PackageReportUnits package_report_units(const Core& c, int64_t unit_option);

// Which report units a print flag asks for: 0 neither, 1 the first, 2 the second, other both.
struct WantedUnits {
    bool first = false;
    bool second = false;
    bool any() const { return first || second; }
};
WantedUnits wanted_units(int64_t print_flag);

// The unit of a pass (1 the context's first unit, 2 its second), 0 when it is not wanted.
int64_t pass_unit(const PROPERTY_REPORT_CONTEXT& context, const WantedUnits& wanted, int pass);

void write_line(Core& c, int64_t unit, const Line& line);
void write_line(Core& c, int64_t unit, std::string_view text);
// 2X and n hyphens: the rule that opens and closes a report.
std::string rule_line(int n);
// The text blank-padded (or cut) to w characters, left-aligned: a fixed-length text variable.
std::string padded(std::string_view text, std::size_t w);
// The closing rule on the first unit, counted as one line, unless the page is already full.
void write_closing_rule(Core& c, PROPERTY_REPORT_CONTEXT& context);

// Bank files carry a set's databank code in three one-digit columns (" 301 S" and " 401 C"
// lines), which is all their reader takes: a code outside 0-999 cannot be written there.
bool bank_code_fits(int64_t code);
// The opening of a set in a bank file: an empty line, the 70-hyphen rule, an empty line, then
// `kind` (" 301 S" or " 401 C"), the code's three digits, 1X, the unit letter, 1X, the name.
void write_bank_opening(Core& c, int64_t unit, std::string_view kind, int64_t code, char unit_letter,
                        std::string_view name);
// Tells the report units that a set was left out of its bank file for its code.
void write_bank_code_warning(Core& c, PROPERTY_REPORT_CONTEXT& context, std::string_view what, int64_t number,
                             int64_t code);

}  // namespace wymo
