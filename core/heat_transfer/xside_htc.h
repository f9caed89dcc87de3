#pragma once
// X-side heat-transfer correlations of tube banks: the plain-bank base correlation, the finned
// banks by x-side method word, the fin efficiencies and the reference of a finned coefficient to
// the bare tube, and the low-fin forms. The design equations and the step's x-side coefficient
// call them directly, so each takes its inputs as arguments and, where it needs the fin data of
// the tube type, the step geometry record; none allocates or keeps anything between calls.
//
// Fin classes (from the fin type of the tube type): 1 plain, 2 low fins, 3 annular fins, 4 tube in
// plate, 5 to 9 studs (circular, rectangular, elliptic, lens-shaped, chamfered), 10 serrated.
#include <cstdint>

#include "core/heat_transfer/held_power_blocks.h"
#include "data/code_words.h"

namespace wymo {

struct Core;
struct STEP_GEOMETRY;

inline constexpr int64_t FIN_CLASS_OTHER = 0;
inline constexpr int64_t FIN_CLASS_PLAIN = 1;
inline constexpr int64_t FIN_CLASS_LOW_FIN = 2;
inline constexpr int64_t FIN_CLASS_ANNULAR = 3;
inline constexpr int64_t FIN_CLASS_TUBE_IN_PLATE = 4;
inline constexpr int64_t FIN_CLASS_CIRCULAR_STUD = 5;
inline constexpr int64_t FIN_CLASS_RECTANGULAR_STUD = 6;
inline constexpr int64_t FIN_CLASS_ELLIPTIC_STUD = 7;
inline constexpr int64_t FIN_CLASS_LENS_STUD = 8;
inline constexpr int64_t FIN_CLASS_CHAMFERED_STUD = 9;
inline constexpr int64_t FIN_CLASS_SERRATED = 10;

// The fin class of a finned-bank fin type (neither plain tubes nor low fins): 3 for the high fins
// (types 1 to 6 and below), 4 tubes in plate, 10 serrated, the stud classes 5 to 9 for 11 to 15.
int64_t finned_bank_fin_class(int64_t fin_type);

// The correlation layout code of an in-line bank; every other code is staggered.
inline constexpr int64_t LAYOUT_IN_LINE = 3;

// Row-factor modes of the base correlation.
inline constexpr int64_t ROW_FACTOR_PLAIN = 0;
inline constexpr int64_t ROW_FACTOR_FINNED = 1;

// ---- Plain tube banks -----------------------------------------------------------------------

// Nu = C Re^m Pr^0.34 (Pr/Pr_w)^0.26 F_n by Reynolds band (300 and 200000 belong to the lower
// band) and arrangement; n is rounded half away from zero before the row factor is chosen.
// Returns h, W/(m2 K).
double XSIDE_BASE_HTC_CORRELATION(int64_t mode,     // in: row-factor mode
                                  double Re,        // in: on D and the free-flow mass flux
                                  double Pr,        // in
                                  double Pr_w,      // in: at the wall
                                  double D,         // in: m
                                  double k,         // in: W/(m K)
                                  int64_t layout,   // in: correlation layout code
                                  double n,         // in: row number
                                  double& m,        // out: Reynolds exponent of the band
                                  Holding<XsidePowerCache> powers = {});  // in/out: the step's held powers

void XSIDE_BASE_HTC(int64_t mode,     // in: row-factor mode
                    double flow,      // in: kg/s
                    double area,      // in: free-flow area, m2
                    double Pr,        // in
                    double Pr_w,      // in
                    double D,         // in: m
                    double k,         // in: W/(m K)
                    double mu,        // in: Pa s
                    int64_t layout,   // in: correlation layout code
                    int64_t n,        // in: row number (0: no row factor)
                    double& h,        // out: W/(m2 K)
                    double& m,        // out
                    Holding<XsidePowerCache> powers = {});  // in/out: the step's held powers

// ---- Finned tube banks ----------------------------------------------------------------------

// The fin, bank and fluid data of the finned-bank correlations.
struct FinnedBankFins {
    double d_o;    // tube outside diameter, m
    double D_f;    // fin tip diameter, m
    double d_r;    // fin root diameter, m
    double L;      // fin height, m
    double t;      // fin thickness, m
    double p_f;    // fin pitch, m
    double A_r;    // prime surface per metre of tube, m
    double A_f;    // fin surface per metre of tube, m
    int64_t fin_class;
};
struct FinnedBankLayout {
    double p_t;      // transverse pitch, m
    double p_l;      // longitudinal pitch, m
    double L_s;      // step length, m
    int64_t N;       // tube rows of the bundle
    double A;        // free-flow area of the step, m2
    double A_2;      // free-flow area of the transverse gap, m2
    int64_t layout;  // correlation layout code
};
struct FinnedBankFluid {
    double rho;  // kg/m3
    double mu;   // Pa s
    double cp;   // J/(kg K)
    double Pr;
    double T_b;  // bulk temperature, K
    double k_f;  // fin conductivity, W/(m K)
};

// h on the whole finned surface and its velocity exponent m = alpha + 1, by the heat-transfer
// form of the method word (XSIDE_METHODS): the maker's method (with or without its window set),
// ESCOA with its fin-temperature correction, the P.F.R. (1976) forms with or without their
// in-line factor.
void XSIDE_CORRELATION_SET(int64_t JSWXSQ,               // in
                           double u,                     // in: x-side flow of the step, kg/s
                           const FinnedBankFins& fins,   // in
                           const FinnedBankLayout& bank, // in
                           const FinnedBankFluid& fluid, // in
                           double T_w,                   // in: wall temperature, K
                           double& h,                    // out: W/(m2 K)
                           double& m,                    // out
                           Holding<XsidePowerCache> powers = {});  // in/out: the step's held powers

// The fin height and thickness that the fin efficiency is to use: Schmidt's equivalent height
// for annular and serrated fins, t_e = 2 S / P of the stud section for studs.
void FIN_EQUIVALENT_DIMENSIONS(int64_t fin_class,  // in
                               double D_f,         // in: m
                               double d_r,         // in: m
                               double L,           // in: fin height, m
                               double t,           // in: fin or stud thickness, m
                               double w,           // in: stud width, m
                               double& L_e,        // out: m
                               double& t_e,        // out: m
                               Holding<XsidePowerCache> powers = {});  // in/out: the held logarithm

// Perimeter P and cross-section S of a stud of fin class 5 to 9 (other classes give 0, 0), with
// the caller's value of pi.
void stud_section(int64_t fin_class, double t, double w, double pi, double& P, double& S);

// The finned-bank coefficient of the step's tube type: gathers the data of the step geometry
// record, evaluates the correlation set and the equivalent fin dimensions.
void XSIDE_FINNED_BANK_HTC(const STEP_GEOMETRY& g,
                           double u,            // in: kg/s
                           double A,            // in: free-flow area, m2
                           double rho,          // in: kg/m3
                           double mu,           // in: Pa s
                           double cp,           // in: J/(kg K)
                           double Pr,           // in
                           double d_o,          // in: m
                           int64_t layout,      // in: correlation layout code
                           double& L_e,         // out: m
                           double& t_e,         // out: m
                           double T_b,          // in: K
                           double T_w,          // in: K
                           double k_f,          // in: W/(m K)
                           double& h,           // out: on the finned surface, W/(m2 K)
                           double& m,           // out
                           int64_t fin_class,   // in
                           int64_t JSWXSQ,      // in
                           Holding<XsidePowerCache> powers = {});  // in/out: the step's held powers

// ---- Fin efficiency -------------------------------------------------------------------------

// Straight-fin efficiency tanh(mL)/(mL) on the fin height and thickness of the record, (mL)^2
// held to 0.001 ... 1000; a record without fins gives the value at the lower clamp.
double FIN_EFFICIENCY(const STEP_GEOMETRY& g,
                      double h,    // in: on the finned surface, W/(m2 K)
                      double k);   // in: fin conductivity, W/(m K)

// The ESCOA efficiency: serrated fins (class 10) on segments of width w, solid fins with the
// annular correction; the thickness and diameters come from the record, the height L is given.
double FIN_EFFICIENCY_ESCOA(const STEP_GEOMETRY& g,
                            double h,            // in: W/(m2 K)
                            double k,            // in: W/(m K)
                            double L,            // in: fin height, m
                            double w,            // in: segment width, m
                            int64_t fin_class);  // in

// h (A_r + eta A_f) / (pi d), referred to the bare tube; below h_min it counts calculation event
// 21 and returns h_min.
double FIN_EFFECTIVE_COEFFICIENT(Core& c,
                                 double h,       // in: on the finned surface, W/(m2 K)
                                 double eta,     // in: fin efficiency
                                 double d,       // in: reference diameter, m
                                 double h_min);  // in: floor, W/(m2 K)

// ---- Low fins -------------------------------------------------------------------------------

// Low-fin options: 1 (and any other value but 2 and 3) the 0.183 form capped by the plain bank,
// 2 the plain bank on the equivalent diameter, 3 the 0.292 form joined to the plain bank.
void XSIDE_FINNED_HTC(int64_t option,   // in
                      double u,         // in: kg/s
                      double A,         // in: free-flow area, m2
                      double D_f,       // in: fin tip diameter, m
                      double d_r,       // in: fin root diameter, m
                      double L,         // in: fin height, m
                      double t,         // in: fin thickness, m
                      double p_f,       // in: fin pitch, m
                      double p_t,       // in: transverse pitch, m
                      int64_t layout,   // in: correlation layout code
                      double mu,        // in: Pa s
                      double k,         // in: W/(m K)
                      double Pr,        // in
                      double& h,        // out: on the finned surface, W/(m2 K)
                      double& m);       // out

// The low-fin coefficient of the step's tube type by its option (JSWXCG).
void XSIDE_FINNED_HTC_SETUP(const STEP_GEOMETRY& g,
                            double& h,        // out: W/(m2 K)
                            double u,         // in: kg/s
                            double A,         // in: m2
                            double mu,        // in: Pa s
                            double k,         // in: W/(m K)
                            double Pr,        // in
                            double p_t,       // in: m
                            int64_t layout,   // in
                            double& m);       // out

// The design equations' low-fin form: the 0.292 form on the fin spacing of the tube type, at
// least 0.7 h_ref below Re_r 2000.
void XSIDE_FINNED_HTC_DESIGN(const STEP_GEOMETRY& g,
                             double& h,        // out: W/(m2 K)
                             double h_ref,     // in: plain-bank coefficient, W/(m2 K)
                             double u,         // in: kg/s
                             double A,         // in: m2
                             double mu,        // in: Pa s
                             double k,         // in: W/(m K)
                             double Pr,        // in
                             int64_t layout,   // in
                             double& m);       // out

}  // namespace wymo
