#pragma once
// The fixed capacities behind the shapes of the named blocks. Every block member whose shape
// follows one of these uses the constant, so that a capacity changes in one place.
#include <cstdint>

namespace wymo {

inline constexpr int64_t MAX_PASSES = 50;          // tube-side passes of a bundle
inline constexpr int64_t MAX_TUBE_ROWS = 100;      // tube rows of a bundle
inline constexpr int64_t MAX_TUBE_GROUPS = 6000;   // representative tube groups of a bundle
inline constexpr int64_t MAX_TUBE_TYPES = 4;       // tube types of a bundle, each a run of rows

// Pass-by-group slots of the tube temperature tables: two thirds of the tube-group capacity.
inline constexpr int64_t TUBE_TEMPERATURE_SLOTS = MAX_TUBE_GROUPS * 2 / 3;
static_assert(TUBE_TEMPERATURE_SLOTS == 4000);
// Five surfaces (tube-side fouling, bore, base tube outside, fin tip, fin-tip fouling), each
// lowest and highest along the tube, per pass-by-group slot.
inline constexpr int64_t TUBE_SURFACE_TEMPERATURE_SLOTS = 5 * 2 * TUBE_TEMPERATURE_SLOTS;

inline constexpr int64_t TUBE_GROUP_ROW_SLOTS = 20000;  // entries per tube group and row
inline constexpr int64_t TUBE_ROW_GROUP_SLOTS = 40000;  // tubes across a row by groups per row

inline constexpr int64_t PASS_LAYOUT_PAIRS = 81;    // (last tube, pass) pairs of the input pass layout
inline constexpr int64_t PASS_PRESSURE_DROPS = 3;   // into, along and out of the tubes, per pass
// Entries of each per-pass part table of the tube-side pressure change: the three parts of
// PASS_PRESSURE_DROPS and the connection after the pass, for every pass.
inline constexpr int64_t PASS_PART_ENTRIES = (PASS_PRESSURE_DROPS + 1) * MAX_PASSES;

inline constexpr int64_t MONITOR_SWITCHES = 24;     // calculation areas with a trace switch
inline constexpr int64_t OUTPUT_SWITCHES = 6;       // report switches of the output options
inline constexpr int64_t MESSAGE_CLASSES = 2;       // counter rows: warnings, all others
inline constexpr int64_t MESSAGE_RANGES = 9;        // numbered message ranges
inline constexpr int64_t LAST_INPUT_BLOCK_CODE = 46;  // input blocks with a unit set, coded 0..46

inline constexpr int64_t MATERIAL_SLOTS = 6;        // tube, fins of the four tube types, header
inline constexpr int64_t PHASE_REGIONS = 3;         // liquid, two-phase, vapour
inline constexpr int64_t FOULING_CURVE_POINTS = 3;
inline constexpr int64_t STREAM_ENDS = 2;           // inlet, outlet

inline constexpr int64_t DISTRIBUTION_ELEMENTS = 144;      // x-side inlet distribution elements
inline constexpr int64_t DISTRIBUTION_GRID_ELEMENTS = 72;  // the grid as the geometry addresses it

inline constexpr int64_t FAN_CURVE_POINTS = 12;      // rows of the fan-curve table
inline constexpr int64_t FAN_CURVE_COLUMNS = 15;
inline constexpr int64_t FAN_OPERATING_POINT_VALUES = 9;
inline constexpr int64_t FAN_ESTIMATES = 3;          // estimate 1, estimate 2, the actual fan

inline constexpr int64_t XSIDE_PRESSURE_DROP_COMPONENTS = 13;
inline constexpr int64_t PROFILE_CURVE_POINTS = 12;  // points of each property profile curve
inline constexpr int64_t PROFILE_CURVES = 24;

}  // namespace wymo
