#pragma once
// The friction-factor library that the x-side and tube-side routines share. Every factor is a
// Fanning factor. The geometry comes from the step geometry record of the step calculated last.
#include <cstdint>

namespace wymo {

struct Core;

// Surface codes of FRICTION_FACTOR_BY_SURFACE.
inline constexpr int64_t SURFACE_LOW_FIN_BANK = 1;  // low-fin or finned bank (x-side)
inline constexpr int64_t SURFACE_TUBE_SIDE = 8;     // user curve, twisted tape or plain tube

// f by surface code: code 8 takes the tube-side user curve when one is current, else the twisted
// tape when the step has one, else the plain tube; code 1 the low-fin or finned-bank forms; any
// other code the plain tube. The phase selector (0 liquid, 1 vapour) plays no part in the forms.
double FRICTION_FACTOR_BY_SURFACE(Core& c,
                                  double Re,         // in
                                  int64_t selector,  // in: phase selector
                                  int64_t code);     // in: surface code

// Plain tubes: form 1 Drew, Koo and McAdams with its laminar and transition bands; form 2 the
// smooth-tube form; form 3 Chen's explicit Colebrook form for rough tubes, joined to 16/Re at 2000
// by a power law; any other form 0.
double PLAIN_TUBE_FRICTION(int64_t form,        // in
                           double Re,           // in
                           double roughness,    // in: m
                           double D);           // in: bore, m

// Tubes with twisted tapes (laminar and turbulent forms blended by a power 10); 0 unless the step
// carries a tape (JESTSG 2).
double TWISTED_TAPE_FRICTION(const Core& c, double Re, double D);

// Low-finned tube banks, the form of the low-fin options below 3.
double LOW_FIN_FRICTION(double Re,         // in
                        double d_r,        // in: fin root diameter, m
                        double D_f,        // in: fin tip diameter, m (not used by the form)
                        double ACTUSG,     // in: element area times step length
                        int64_t L,         // in: correlation layout code
                        double s,          // in: fin spacing, m
                        double h,          // in: fin height, m
                        double p,          // in: tube pitch, m
                        double P_1,        // in: transverse pitch, m
                        double P_2,        // in: second pitch, m
                        int64_t option);   // in: low-fin correlation option

// Finned tube banks by correlation layout code L (1, 2 staggered, 3 in-line, 4 staggered 45
// degrees); any other code 0.
double FIN_BANK_FRICTION_FORMS(double Re, int64_t L, double p, double d);

// Friction and Colburn factors of user curve n at Re, linear in the logarithms; a Reynolds
// number beyond the curve's points is extrapolated and counted as calculation event 29.
void USER_FRICTION_CURVE(Core& c,
                         int64_t n,    // in: curve 1 to 20
                         double Re,    // in
                         double& f,    // out
                         double& j);   // out

// The straight line through (x_1, y_1) and (x_2, y_2) in log-log coordinates at x. A point below
// x_1 - 1e-5 (flag 1) or above x_2 + 1e-5 (flag 2) sets IERFTL to 1; with IERFTL 1, set here or
// handed in, y is left as it is.
void LOGLOG_TWO_POINT_INTERP(double x_1, double x_2, double x, double y_1, double y_2,
                             int64_t& flag,     // out: 0 inside, 1 below, 2 above
                             double& y,         // in/out
                             int64_t& IERFTL);  // in/out

}  // namespace wymo
