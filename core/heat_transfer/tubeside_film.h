#pragma once
// The tube-side film coefficient of one step at the wall temperature of a pass, and the
// wall-temperature iteration that makes both sides' film coefficients agree with the wall
// temperatures they produce. Every coefficient and flux that leaves here is referred to the bare
// outside surface of the tube.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/condensation_blocks.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/xside_film.h"

namespace wymo {

// What the tube side holds for the passes of one step's film iteration: values of the bulk
// flow, which stay bit for bit the same while the wall temperatures move.
struct TubesideHeldValues {
    IntubePowerCache powers;
    HeldVoidFraction void_fraction;
    CondensationHeldValues condensation;
};

struct Core;

// Calculation events of this pair of routines.
inline constexpr int64_t EVENT_FILM_NOT_CONVERGED = 1;
inline constexpr int64_t EVENT_CRITICAL_FLUX_EXCEEDED = 3;
inline constexpr int64_t EVENT_STRATIFIED_HEATED = 5;
inline constexpr int64_t EVENT_WALL_PROPERTY_OTHER_PHASE = 24;
inline constexpr int64_t EVENT_WALL_PROPERTY_FALLBACK = 25;
inline constexpr int64_t EVENT_SECOND_LIQUID_PHASE = 27;
inline constexpr int64_t EVENT_CONDENSATION_FALLBACK = 28;
// The detail codes of events 1 and 3.
inline constexpr int64_t FILM_NOT_CONVERGED_CODE = 18;
inline constexpr int64_t CRITICAL_FLUX_CODE = 20;
inline constexpr int64_t FILM_ITERATION_PASSES = 36;

// The boiling flag record: 1 the status of the flow-boiling routine, 2 set by the iteration when
// the heat flux exceeds the critical heat flux.
using BoilingFlags = FArray<int64_t, 5>;
inline constexpr int64_t BOILING_FLAG_STATUS = 1;
inline constexpr int64_t BOILING_FLAG_CRITICAL = 2;

// The arguments of TUBESIDE_FILM_COEFFICIENT in its order, filled by name: the inputs by value
// (arrays by const reference), the outputs and the in-out values as references to the caller's
// storage.
struct TubesideFilmArgs {
    int64_t IHOT;                       //  1 in
    const FArray<int64_t, 2>& streams;  //  2 in: hot, cold
    int64_t phase_state;                //  3 in: 0 liquid, 1 vapour, 2 two-phase
    CondensationOptions& options;       //  4 in/out: to condensation
    int64_t slope;                      //  5 in: +1, 0, -1
    int64_t JWDTSQ;                     //  6 in: 1 wet wall
    double flow;                        //  7 in: kg/s through one tube
    double area;                        //  7 in: flow area, m2
    const StepPropertyVector& prop;     //  8 in
    double T_w;                         //  9 in: TTTSF, K
    double& T_surface;                  // 10 in/out: condensate surface, K
    double T_x;                         // 11 in: K
    double inclination;                 // 12 in: degrees
    double PGTSF;                       // 12 in: Pa/m
    double K_o;                         // 13 in: W/(m2 K), reference surface
    double x_inlet;                     // 14 in
    double x_limit;                     // 14 in
    double& HTTSB;                      // 15 in/out: W/(m2 K)
    double& HTTSI;                      // out: condensate-surface coefficient
    double& h_liquid;                   // out: inside surface
    double& h_vapour;                   // out: inside surface
    double& heat_flux;                  // out: W/m2 (two-phase only)
    double& critical_heat_flux;         // out: W/m2 (boiling only)
    StepComponentVector& boiling;       // in/out
    StepComponentVector& condensing;    // in/out
    int64_t& regime;                    // out: 0 when boiling
    BoilingFlags& flags;                // out
    int64_t& single_phase_status;       // out
    int64_t& wall_status;               // out
    int64_t& condensation_status;       // out
    int64_t& iterate;                   // out: 1
    Holding<TubesideHeldValues> held = {};  // in/out: what the step's passes share
};

// The tube-side coefficient of one pass. Only the record of the current direction (boiling when
// IHOT is 1, condensing when 2) is written, in its first five values; the heat flux is set only
// in two-phase flow, the critical heat flux only while boiling. iterate is set on every call.
void TUBESIDE_FILM_COEFFICIENT(Core& c, const TubesideFilmArgs& a);

// Arguments 1 to 17 of the iteration: codes and switches.
struct FilmIterationCodes {
    int64_t IHOT = SIDE_X;               //  1
    FArray<int64_t, 2> streams{};        //  2 hot, cold
    int64_t hot_phase = 0;               //  3 0 liquid, 1 vapour, 2 two-phase
    int64_t cold_phase = 0;              //  4
    int64_t arrangement = 1;             //  5 1 within 5 degrees of horizontal, else 2
    int64_t side_code = 1;               //  6
    int64_t fin_class = 0;               //  7
    int64_t option_8 = 0;                //  8
    int64_t JWDTSQ = 0;                  //  9
    int64_t JVSTSQ = 0;                  // 10
    int64_t boiling_method = 0;          // 11
    CondensationOptions options{};       // 12
    int64_t switch_13 = 0;               // 13
    int64_t switch_14 = 0;               // 14
    int64_t option_15 = 0;               // 15
    int64_t JSWXSQ = 0;                  // 16
    double segment_width = 0.0;          // 17 m
};

// Arguments 18 to 33: the sides' states, resistances and flows.
struct FilmIterationStreams {
    StepPropertyVector hot{};            // 18
    StepPropertyVector cold{};           // 19
    double R = 0.0;                      // 20 wall and fouling, m2 K/W
    FArray<double, 2> fouling{};         // 21 x-side; tube side on the inside surface
    double tube_area = 0.0;              // 22 m2
    double hot_flow = 0.0;               // 23 kg/s
    double cold_flow = 0.0;              // 24 kg/s
    double GFARS = 0.0;                  // 25 kg/s
    double value_26 = 0.0;               // 26
    double value_27 = 0.0;               // 27
    double x_inlet = 0.0;                // 28
    double x_limit = 0.0;                // 29
    FArray<double, 2> conductivities{};  // 30 W/(m K)
    int64_t slope = 0;                   // 31
    double inclination = 0.0;            // 32 degrees
    double PGTSF = 0.0;                  // 33 Pa/m
};

// Arguments 34 to 60: coefficients, wall temperatures, limits, flags and statuses.
struct FilmIterationResults {
    double HTARB = 0.0;                  // 34 H, in/out
    double second_x = 0.0;              // 35 in/out
    double HTTSB = 0.0;                  // 36 J, in/out
    double HTTSI = 0.0;                  // 37 in/out
    StepComponentVector boiling{};       // 38 out
    StepComponentVector condensing{};    // 39 out
    double fin_efficiency = 0.0;         // 40 out
    double heat_flux = 0.0;              // 41 out
    double HUARB = 0.0;                  // 42 U, out
    int64_t JSWXRQ = 0;                  // 43 in
    double FLXS2Q = 0.0;                 // 44 in
    double FLXS1Q = 0.0;                 // 45 in
    double radiation = 0.0;              // 46 out
    double T_second_x = 0.0;             // 47 out
    double T_wall_x = 0.0;               // 48 in/out
    double T_surface = 0.0;              // 49 out
    double TTTSF = 0.0;                  // 50 in/out
    double x_limit_flux = 0.0;           // 51 out
    double tube_limit_flux = 0.0;        // 52 out
    double quality_word = 0.0;           // 53 in
    int64_t flag_word = 0;               // 54 set to 0 by the x-side
    int64_t not_converged = 0;           // 55 out
    FArray<int64_t, 6> caller_flags{};   // 56 not changed
    BoilingFlags flags{};                // 57 out
    int64_t single_phase_status = 0;     // 58 out
    int64_t wall_status = 0;             // 59 out
    int64_t condensation_status = 0;     // 60 out
};

// Film coefficients, overall coefficient, heat flux and wall temperatures of one step that agree
// with each other; at most 36 passes.
void FILM_COEFFICIENT_ITERATION(Core& c, FilmIterationCodes& codes, const FilmIterationStreams& in,
                                FilmIterationResults& out);

}  // namespace wymo
