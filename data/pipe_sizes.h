#pragma once
// The two pipe-size standards from which nozzles and headers are made: 31 nominal pipe sizes in
// inches with 15 schedule-wall columns, and 23 metric sizes (DN) with a series of 36 walls in
// millimetres; and the stepped standard-wall rule of the input checks.
//
// Unit code, shared by every routine here for its diameters and walls: 1 inches, 2 and 3
// millimetres, 4 metres. A value is turned into the table's unit (inches for the nominal sizes,
// millimetres for the metric sizes) on the way in and the answer back on the way out. Any other
// unit code, a mode outside those listed, a position outside its table or a diameter that matches
// nothing answers 0 (and position 0): nothing is reported.
#include <cstdint>

namespace wymo {

inline constexpr int64_t NOMINAL_PIPE_SIZE_COUNT = 31;
inline constexpr int64_t NPS_WALL_COLUMNS = 15;  // 5S 10S 10 20 30 STD 40 60 XS 80 100 120 140 160 XXS
inline constexpr int64_t METRIC_PIPE_SIZE_COUNT = 23;
inline constexpr int64_t METRIC_WALL_COUNT = 36;

// Pipe unit codes.
inline constexpr int64_t PIPE_UNIT_INCH = 1;
inline constexpr int64_t PIPE_UNIT_MM = 2;
inline constexpr int64_t PIPE_UNIT_METRE = 4;

// The size matches, positions tried in table order, the first that passes answering:
//   1  outside diameter to nominal size: |1 - x/OD| < 0.005; answers the NPS (or the DN read as mm)
//   2  nominal size to outside diameter: |1 - x/nominal| < 0.02
//   3  next size up: x <= OD + 0.002 in (metric: x <= OD)
//   4  inside diameter to outside diameter: the first size with x <= OD having a wall w > 0
//      with |OD - 2w - x| <= 0.001 (in the table's unit)
//   5  position to outside diameter: the value truncated, not converted, is the position
// The position output is set by modes 1 to 3 only.
void MATCH_NOMINAL_PIPE_SIZE(int64_t mode,       // in: 1-5
                             int64_t unit_code,  // in: 1-4, of value and result
                             double value,       // in: diameter, nominal size or position
                             double& result,     // out: 0 when nothing matches
                             int64_t& position);  // out: 1-31, 0 when not set
void MATCH_METRIC_PIPE_SIZE(int64_t mode, int64_t unit_code, double value, double& result,
                            int64_t& position);  // out: 1-23

// The wall of a nominal size. Mode 1: the wall of column wall_column (0 where the size has
// none). Mode 2 or higher: the least allowed wall w with w f > required - 1e-7, f = 1 for mode 3
// and 0.875 (the mill under-tolerance) otherwise; material classes up to 2 may not use column 1
// (5S), higher classes use all 15.
void NPS_SCHEDULE_WALL(int64_t mode,            // in: 1, or 2 and above
                       int64_t unit_code,       // in: 1-4, of the walls
                       int64_t material_class,  // in: of the pipe material
                       int64_t size_position,   // in: 1-31
                       int64_t wall_column,     // in: 1-15 (mode 1)
                       double required_wall,    // in: modes 2 and above
                       double& wall);           // out: 0 when none
// The same for a metric size: mode 1 gives the series wall at the size's first wall + p - 1
// while that lies within the size's walls; the material class is not used.
void METRIC_PIPE_WALL(int64_t mode, int64_t unit_code, int64_t material_class, int64_t size_position,
                      int64_t series_position,  // in: 1-36 (mode 1)
                      double required_wall, double& wall);

// The standard wall of a pipe, m: stepped by the diameter in inches plus 0.005, from 0.109 in
// upward; each of the 20 steps whose test holds replaces the wall, so the last one stands. Kind 2
// tests the outside diameter x > T, any other kind an inside diameter with x + 2w > T.
void STANDARD_PIPE_WALL(int64_t diameter_kind,  // in: 2 outside diameter, else inside diameter
                        double diameter,        // in: m
                        double& wall);          // out: m

}  // namespace wymo
