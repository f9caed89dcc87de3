#pragma once
// The property package's unit sets (1 SI, 2 British, 3 metric): the factors that turn a value of
// each quantity in a set's unit into SI, the unit labels, the package identity, and the run's
// date text. The factors are the rounded decimals the package has always used (0.55555555 and
// not 5/9, 0.017453 and not pi/180): stored results and printed tables depend on them, so they
// are kept digit for digit.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/run/run_blocks.h"

namespace wymo {

struct Core;

// value in SI = value in the set x factor; a temperature in K = value x row 1 + row 2, and a
// temperature difference takes row 1 alone. Indexed (quantity row, unit set).
inline constexpr FArray<double, UNIT_QUANTITY_COUNT, UNIT_SET_COUNT> UNIT_FACTORS_TO_SI{
    // set 1, SI: rows 1-10
    1.0, 273.15, 1.0, 1000.0, 0.001, 1.0, 0.001, 100000.0, 1000.0, 1000.0,
    // rows 11-20
    0.000277778, 0.001, 1.0, 1.0, 1.0, 0.017453, 1.0, 1.0, 1.0, 1.0,
    // rows 21-25
    1000000.0, 1.0, 1.0, 1.0, 1.0,
    // set 2, British: rows 1-10
    0.55555555, 255.37222, 16.0185, 4186.8, 0.001, 1.73073, 0.001, 6894.76, 2326.0, 0.29307,
    // rows 11-20
    0.000125998, 0.0254, 0.092903, 0.0283168, 39.37, 0.017453, 0.3048, 5.67826, 0.17611, 3.15459,
    // rows 21-25
    6894760000.0, 0.453592, 1.48817, 2.5806e-05, 0.3048,
    // set 3, metric: rows 1-10
    1.0, 273.15, 1.0, 4186.8, 0.001, 1.163, 0.001, 98066.5, 4186.8, 1.16301,
    // rows 11-20
    0.000277778, 0.001, 1.0, 1.0, 1.0, 0.017453, 1.0, 1.163, 0.8598, 1.163,
    // rows 21-25
    98066500000.0, 1.0, 1.0, 1.0, 1.0};
static_assert(UNIT_FACTORS_TO_SI(8, 3) == 98066.5);   // a shifted row fails here
static_assert(UNIT_FACTORS_TO_SI(24, 2) == 2.5806e-05);

// Unit labels as written; the table in the package right-aligns them in 10 characters.
inline constexpr FArray<const char*, UNIT_QUANTITY_COUNT, UNIT_SET_COUNT> UNIT_LABEL_NAMES{
    // set 1, SI: rows 1-10
    "deg C", "deg C", "kg/m3", "kJ/kg K", "centipoise", "W/m K", "dyne/cm", "bar", "kJ/kg", "kW",
    // rows 11-20
    "kg/h", "mm", "m2", "m3", "fins/m", "degrees", "m/s", "W/m2 K", "m2 K/W", "W/m2",
    // rows 21-25
    "MN/m2", "kg", "kg/m s2", "m2/s", "m",
    // set 2, British: rows 1-10
    "deg F", "deg F", "lb/ft3", "Btu/lb F", "centipoise", "Btu/h ft F", "dyne/cm", "psia", "Btu/lb",
    "Btu/h",
    // rows 11-20
    "lb/h", "in", "ft2", "ft3", "fins/in", "degrees", "ft/s", "Btu/h ft2F", "ft2F h/Btu", "Btu/h ft2",
    // rows 21-25
    "Mpsia", "lb", "lb/ft s2", "ft2/h", "ft",
    // set 3, metric: rows 1-10
    "deg C", "deg C", "kg/m3", "kCal/kg K", "centipoise", "kCal/h m K", "dyne/cm", "kgf/cm2",
    "kCal/kg", "kCal/h",
    // rows 11-20
    "kg/h", "mm", "m2", "m3", "fins/m", "degrees", "m/s", "kCal/h m2K", "m2K h/kCal", "kCal/h m2",
    // rows 21-25
    "Mkgf/cm2", "kg", "kg/m s2", "m2/s", "m"};

// The unit table's column of unit set code 1-6: codes 4-6 are sets 1-3 with absolute
// temperatures and share their factors.
constexpr int64_t unit_set_column(int64_t code) { return code <= UNIT_SET_COUNT ? code : code - UNIT_SET_COUNT; }

// Writes all 75 factors and labels of the unit table.
void SET_UNIT_FACTORS(Core& c);
// A second entry to the same; kept for callers of the older entry name.
void SET_UNIT_FACTORS_ENTRY(Core& c);

// The package's version, status letter, code and banner, and its identity record from them.
void PROPERTY_PACKAGE_IDENTITY(Core& c,
                               double& version,          // out: 7.0
                               FixedText<1>& status,     // out: a blank
                               FixedText<6>& code,       // out: "PPP"
                               FixedText<60>& banner);   // out: the package banner

// The run's date and time as "DD-MON-YYYY hh:mm" from the core's clock.
void RUN_DATE_TEXT(Core& c, FixedText<17>& text);

}  // namespace wymo
