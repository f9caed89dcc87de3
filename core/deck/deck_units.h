#pragma once
// Unit sets of the input deck and of the property lines, and the conversion of one value of a
// quantity type between them.
//
// Unit sets: 0 pure SI (K, Pa, m, kg/s, W), 1 the deck's SI units (deg C, bar, mm, kg/h, kW),
// 2 British, 3 Metric, and 4, 5, 6 the sets 1, 2, 3 without the temperature offset (absolute
// temperatures or temperature differences in that set's scale).
//
// Quantity types: 1 temperature (factor and offset), 2 temperature difference (factor alone),
// 3-25 the rows of the unit factor table, 26-29 the converter's own factors; 0 and any type
// outside 1-29 are not converted; -2 marks an integer code (not converted, written without
// decimals).
#include <cstdint>

namespace wymo {

inline constexpr int64_t UNIT_SET_PURE_SI = 0;
inline constexpr int64_t UNIT_SET_SI = 1;
inline constexpr int64_t UNIT_SET_BRITISH = 2;
inline constexpr int64_t UNIT_SET_METRIC = 3;

// Quantity types the deck's fields use.
inline constexpr int64_t QTY_INTEGER_CODE = -2;
inline constexpr int64_t QTY_NONE = 0;
inline constexpr int64_t QTY_TEMPERATURE = 1;
inline constexpr int64_t QTY_TEMPERATURE_DIFFERENCE = 2;
inline constexpr int64_t QTY_DENSITY = 3;
inline constexpr int64_t QTY_THERMAL_CONDUCTIVITY = 6;
inline constexpr int64_t QTY_PRESSURE = 8;
inline constexpr int64_t QTY_HEAT_DUTY = 10;
inline constexpr int64_t QTY_MASS_FLOW = 11;
inline constexpr int64_t QTY_LENGTH = 12;
inline constexpr int64_t QTY_PER_LENGTH = 15;
inline constexpr int64_t QTY_VELOCITY = 17;
inline constexpr int64_t QTY_HEAT_TRANSFER_COEFFICIENT = 18;
inline constexpr int64_t QTY_FOULING_RESISTANCE = 19;
inline constexpr int64_t QTY_MOMENTUM_FLUX = 23;
inline constexpr int64_t QTY_SMALL_PRESSURE = 28;
inline constexpr int64_t LAST_QUANTITY_TYPE = 29;

// The value converted from one unit set to another. A type outside 1-29, equal sets, a value
// that is not given, or sets equal once the offset-free sets are folded onto their own (4 onto 1
// and so on; except for a temperature difference) give the value back unchanged. A set outside
// 0-6 is a program error (CoreError): every caller takes its sets from tables of 0-6.
double CONVERT_UNIT_VALUE(int64_t type,      // in: quantity type
                          int64_t from_set,  // in: 0-6
                          int64_t to_set,    // in: 0-6
                          double value);     // in: in the from set's unit

}  // namespace wymo
