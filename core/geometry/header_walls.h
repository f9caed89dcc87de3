#pragma once
// Wall and plate thicknesses of the headers and the tube plate, and the cross-section of a
// D-shaped header.
//
// The three thickness rules work in millimetres and kPa inside; their arguments and results are
// SI (m, Pa). A trial thickness steps up from 0.254 mm by 0.254 mm until every stress test
// passes, and the result is rounded up to the plate step of the dimensional standard (1 mm
// metric, 1.5875 mm inch based). Joint efficiency by joint class: 1 0.7, 2 0.8, 3 1.0, else 0.8.
//
// A rule that cannot size the plate returns THICKNESS_NOT_FOUND and leaves its outputs at 0: an
// allowable stress of 0 or less or not finite (a material without strength data), a design
// pressure that is not finite, or a trial thickness past 1 m. No stepping loop can then run
// for ever; the caller turns the failure into a recorded stop of the case. They raise no
// message and never change a caller's status word.
#include <cstdint>

namespace wymo {

struct Core;

inline constexpr int64_t THICKNESS_FOUND = 0;
inline constexpr int64_t THICKNESS_NOT_FOUND = 1;

// Dimensional standards (item 13.6).
inline constexpr int64_t STANDARD_METRIC = 1;
inline constexpr int64_t STANDARD_INCH = 2;

// Plates of a rectangular header (box, plug and cover-plate headers) by a rectangular-vessel
// rule with membrane and bending stresses and 0, 1 or 2 stay plates across the longer side.
int64_t BOX_HEADER_WALL_THICKNESS(int64_t standard,      // in: 1 metric, 2 inch based
                                  double P,              // in: design pressure, Pa
                                  int64_t joint_class,   // in
                                  double S,              // in: allowable stress, Pa
                                  double D,              // in: bundle depth, m
                                  double W,              // in: bundle width, m
                                  double& t_D,           // out: plates spanning D, m
                                  double& t_W);          // out: plates spanning W, m

// Wall of a D-header from the section radius R of IPDHDA.
int64_t D_HEADER_WALL_THICKNESS(int64_t standard,     // in
                                double P,             // in: Pa
                                int64_t joint_class,  // in
                                double S,             // in: Pa
                                double D,             // in: m
                                double W,             // in: m
                                double R,             // in: section radius, m
                                double& t);           // out: m

// Flat tube plate (or plug sheet, cover plate) by the flat-head rule with an attachment factor;
// design code 3 by its own curve. Allowances that are missing (the marker) add nothing.
int64_t FLAT_PLATE_THICKNESS(int64_t attachment_code,  // in: 11 box and D headers, 6 plug and cover plate
                             int64_t standard,         // in
                             int64_t design_code,      // in: item 16.6
                             double P,                 // in: Pa
                             double S,                 // in: Pa
                             double additional,        // in: additional allowance, m
                             double corrosion,         // in: corrosion allowance, m
                             int64_t joint_class,      // in
                             double D,                 // in: m
                             double W,                 // in: m
                             double wall_inlet,        // in: given wall of the inlet header, m (paired with D)
                             double wall_other,        // in: given wall of the other header, m (paired with W)
                             double& t);               // out: m

// Cross-section of a D-header, a circular segment over its flat side: area and radius from the
// chord WDH and the depth DDH. A depth beyond half the chord counts message 3025 and takes a
// semicircle of that depth. Never lowers IERFTL.
void IPDHDA(Core& c,
            double WDH,        // in: width (chord), m
            double DDH,        // in: depth, m
            double& ADH,       // out: area, m2
            double& RDH,       // out: radius, m
            int64_t switch1,   // in: 1 writes the trace
            int64_t switch2,   // in: 1 the trace lists the inputs
            int64_t MONTR,     // in: monitor unit
            int64_t& IERFTL);  // in/out

}  // namespace wymo
