#pragma once
// Walls of nozzle and header pipes under internal pressure: the thin-cylinder formulas of the
// pressure-vessel rules with their selector, the least walls by diameter and material class, the
// standard wall of a pipe by its diameter, the largest standard pipe of a material, and the wall
// design that chooses a standard pipe and schedule or a computed, rounded wall.
//
// Lengths are in the unit of the unit code (1 inches, 2 and 3 millimetres, 4 metres); pressures
// and stresses in one consistent unit (Pa with unit code 4, psi with unit code 1).
#include <cstdint>

namespace wymo {

struct Core;

// Pipe flags of the wall design.
inline constexpr int64_t PIPE_STANDARD = 0;  // a standard size and schedule wall
inline constexpr int64_t PIPE_COMPUTED = 1;  // a formula wall rounded up to the fabrication step
inline constexpr int64_t PIPE_NO_WALL = 2;   // no formula wall exists (allowable stress 0 or less,
                                             // S E - 0.6 P not positive for an inside diameter,
                                             // or a unit code outside 1-4): the diameters are
                                             // both the given one
// Argument 14 on entry: set argument 12 to the material's largest standard diameter.
inline constexpr int64_t PIPE_ASK_LARGEST = -1;

// t = P (D/2) / (S E + 0.4 P) + c for an outside diameter D (ASME VIII-1 Appendix 1-1(a)(1);
// ASME B31.3 eq. 3a with Y = 0.4).
double CYLINDER_WALL_OD_FORMULA(double P, double D, double S, double E, double c);
// t = P (D/2) / (S E - 0.6 P) + c for an inside diameter D (ASME VIII-1 UG-27(c)(1)).
double CYLINDER_WALL_ID_FORMULA(double P, double D, double S, double E, double c);

// The required wall: the outside-diameter form when that diameter is above 0, else the
// inside-diameter form when that one is; a design code above 10, or no positive diameter, leaves
// the wall as it came.
void CYLINDER_WALL_FORMULA_SELECT(double inside_diameter,  // in
                                  double outside_diameter, // in
                                  double P,                // in: pressure
                                  double S,                // in: allowable stress
                                  double E,                // in: joint efficiency
                                  int64_t design_code,     // in: 10 or less the formulas
                                  double c,                // in: corrosion allowance
                                  double& t);              // in/out: wall

// The least wall of a cylinder by its diameter class (limits 7, 12.5, 23.5, 29.5, 39.5, 60.5 and
// 80.5 in), material class (up to 2, or above) and class code (3, or 1 and 2; any other code 0),
// standard pipes of small diameters taking the standard wall. 0 for a unit code outside 1-4.
double LEAST_PIPE_WALL(int64_t unit_code,       // in: of the diameter and the answer
                       int64_t material_class,  // in
                       int64_t pipe_kind,       // in: 2 a standard pipe, other values another make
                       int64_t class_code,      // in: 1-3
                       double diameter);        // in

// The standard wall (in) of the last of 18 diameters (in) that the diameter exceeds; 0 for none.
double STD_PIPE_WALL_THICKNESS(double diameter_in);

// The largest standard outside diameter (m) of a material: 0 for kinds 51 and 101 (no standard
// pipe), 0.60961 (24 in) for classes up to 2, else 0.32386 (12.75 in). A material index (100 or
// less) counts as kind 9999.
void MAXIMUM_PIPE_DIAMETER(Core& c,
                           int64_t material,   // in: number or index
                           double& diameter);  // out: m

// A pipe for a nozzle or header at the design pressure: while the diameter lies within the
// material's largest standard pipe, the next standard size up with the lightest allowed schedule
// wall whose 0.875 share meets the formula wall at joint efficiency 1.0 (flag 0); beyond it, or
// when no schedule wall will do, the formula wall at the inspection class's joint efficiency,
// rounded up to 1/16 in or 1 mm (flag 1). The wall is the half difference of the two diameters.
void NOZZLE_HEADER_WALL_DESIGN(Core& c,
                               int64_t unit_code,          // in: 1-4, also the materials' unit flag
                               int64_t rounding_system,    // in: 2 to 1 mm, else to 1/16 in
                               double given_diameter,      // in: least outside or inside diameter
                               int64_t material,           // in: number or index
                               double pressure,            // in: design pressure
                               double temperature,         // in: design temperature
                               int64_t pipe_kind,          // in: least-wall class code (callers 0)
                               int64_t formula_code,       // in: 10 or less the cylinder formulas
                               int64_t pipe_standard,      // in: 1 or less NPS, 2 or more metric
                               double corrosion,           // in: added to every formula wall
                               int64_t inspection_class,   // in: E 0.7 (<= 1), 0.85 (2), 1.0 (>= 3)
                               double& largest_standard,   // out: when pipe_flag is -1 on entry
                               int64_t diameter_kind,      // in: 1 the given is an outside diameter
                               int64_t& pipe_flag,         // in: -1 asks for argument 12; out: 0-2
                               double& outside_diameter,   // in/out: its value on entry steers the
                               double& inside_diameter);   //   computed wall (see the .cpp)

}  // namespace wymo
