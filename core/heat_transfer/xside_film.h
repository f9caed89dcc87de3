#pragma once
// The x-side film coefficient of a step: the gas properties at the wall, the plain-bank start,
// the finned and low-fin forms with their fin efficiencies, gas radiation and the floor at the
// plain bank. Every coefficient is referred to the bare outside surface, pi d_o per metre.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;
struct XsidePowerCache;

// The option record and the work record that the film-coefficient iteration hands the x-side.
using XsideOptionRecord = FArray<int64_t, 10>;
using XsideWorkRecord = FArray<int64_t, 20>;
inline constexpr int64_t OPTION_ARRANGEMENT = 1;  // 1 within 5 degrees of horizontal, else 2
inline constexpr int64_t OPTION_FIN_CLASS = 2;
inline constexpr int64_t WORK_JSWXSQ = 10;        // x-side method word
inline constexpr int64_t WORK_JSWXRQ = 11;        // gas radiation switch (1 on)

// A step's six-value component vector (boiling or condensing); the sixth value carries the fin
// efficiency of low fins.
using StepComponentVector = FArray<double, 6>;

// The fin class of a fin type: 8 plain 1, 10 low fins 2, 1 to 6 annular 3, 7 tube in plate 4,
// studs 11 to 14 give 5 to 8 and 15 gives 9, serrated 9 gives 10, any other type 0.
int64_t fin_class_of_type(int64_t fin_type);

// The properties of one phase of a side at (T, P). The four outputs start at 0. Stream 1 asks the
// stream's property tables and returns the look-up's status (0; 1 or 2 when the other phase's
// data stood in; 3 none); any other stream is the x-side gas at the inlet humidity ratio by the
// x-side kind, with the surface tension and the status left as they are; its density is formed
// only when asked (wanted 1), else it stays 0.
void SIDE_PHASE_PROPERTIES(Core& c,
                           int64_t stream,                   // in
                           int64_t flag,                     // in: interpolation flag
                           int64_t phase,                    // in: 1 liquid, 2 vapour
                           double T,                         // in: K
                           double P,                         // in: Pa
                           const FArray<int64_t, 5>& wanted, // in: request flags
                           double& density,                  // out: kg/m3
                           double& cp,                       // out: J/(kg K)
                           double& viscosity,                // out: Pa s
                           double& conductivity,             // out: W/(m K)
                           double& surface_tension,          // in/out: N/m
                           int64_t& status);                 // in/out

// The x-side gas coefficient of the step, referred to the bare tube and never below the plain
// bank. The fin efficiency is written for fin classes 2 and above only (1 for low fins, whose
// efficiency the caller applies); K is 0 with the radiation switch off.
void XSIDE_SINGLE_PHASE_COEFFICIENT(Core& c,
                                    int64_t arrangement,                      // in: not used by the forms
                                    int64_t fin_class,                        // in
                                    int64_t JSWXSQ,                           // in
                                    double u,                                 // in: x-side flow of the step, kg/s
                                    const FArray<double, 2>& conductivities,  // in: tube, fin; W/(m K)
                                    double segment_width,                     // in: serrated fins, m
                                    const StepPropertyVector& x_side,         // in
                                    double mu_w,                              // in: at the wall, Pa s
                                    double k_w,                               // in: W/(m K)
                                    double cp_w,                              // in: J/(kg K)
                                    double T_w,                               // in: K
                                    int64_t JSWXRQ,                           // in
                                    double FLXS2,                             // in: radiating mole fraction
                                    double FLXS1,                             // in: radiating mole fraction
                                    double& h,                                // out: W/(m2 K)
                                    double& fin_efficiency,                   // out (classes 2 to 10)
                                    double& K,                                // out: radiation, W/(m2 K)
                                    Holding<XsidePowerCache> powers = {});       // in/out: the step's held powers

// The arguments of XSIDE_FILM_COEFFICIENT in its order, filled by name: the inputs by value (arrays
// by const reference), the outputs and the in-out values as references to the caller's storage.
struct XsideFilmArgs {
    int64_t IHOT;                             //  1 in
    const FArray<int64_t, 2>& streams;        //  2 in: hot side's, cold side's
    int64_t phase_state;                      //  3 in: 1, gas
    const XsideOptionRecord& options;         //  4 in
    const XsideWorkRecord& work;              //  5 in
    double segment_width;                     //  6 in: m
    double iteration_flow;                    //  7 in: kg/s
    double GFARS;                             //  8 in: x-side flow of the step, kg/s
    double iteration_value_1;                 //  9 not read
    double iteration_value_2;                 // 10 not read
    const StepPropertyVector& x_side;         // 11 in
    double FLXS2;                             // 12 in
    double FLXS1;                             // 13 in
    double& radiation;                        // 14 out: W/(m2 K)
    double quality;                           // 15 not read
    int64_t& iteration_flag;                  // 16 out: 0
    double T_w;                               // 17 in: x-side wall temperature, K
    double T_w_second;                        // 18 not read
    double T_tube;                            // 19 not read
    double x_inlet;                           // 20 not read
    double x_limit;                           // 21 not read
    double h_tube;                            // 22 not read
    double R_f;                               // 23 in: x-side fouling, m2 K/W
    const FArray<double, 2>& conductivities;  // 24 in: tube, fin; W/(m K)
    double& heat_flux;                        // 25 not changed
    double& critical_heat_flux;               // 26 not changed
    int64_t& repeat;                          // 27 out: 1
    double& HTARB;                            // 28 out: W/(m2 K)
    double& second_coefficient;               // 29 out: 0
    double& h_vapour;                         // 30 not changed
    double& h_liquid;                         // 31 not changed
    StepComponentVector& boiling;             // 32 in/out
    StepComponentVector& condensing;          // 33 in/out
    double& fin_efficiency;                   // 34 out
    int64_t& film_boiling_regime;             // 35 not changed
    int64_t& flooding;                        // 36 not changed
    int64_t& condensation_status;             // 37 not changed
    Holding<XsidePowerCache> powers = {};        // in/out: the bulk powers the step's passes share
};

// The x-side film coefficient of one pass of the film-coefficient iteration (the x-side is a
// single-phase gas). Arguments in the iteration's order; those the gas path neither reads nor
// changes keep their places.
void XSIDE_FILM_COEFFICIENT(Core& c, const XsideFilmArgs& a);

}  // namespace wymo
