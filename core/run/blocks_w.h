#pragma once
// The W blocks: the results of a case (unit heat transfer, stream properties, pressure changes,
// flows and velocities, weights, fans and noise, tube temperatures). Same conventions as the Q
// blocks: members in storage order, eight-byte words, zero in a fresh Core, unnamed words kept
// at their places.
#include "core/run/block_layout.h"

// Unit heat-transfer results, written by the unit heat loads after the calculation of a case.
// Coefficients and resistances refer to the bare outside tube area. Heat loads are positive
// when the tube side gives heat; a part that does not occur holds +-1e-5.
#define WYMO_WHUNIT_MEMBERS(M, U)                                                                 \
    M(double, ARBNBW)                        /* bare outside tube area of one bundle, m2 */      \
    M(double, ARBNEW)                        /* finned (extended) outside area of one bundle, m2 */\
    /* Finned area of the unit, m2; required area = ARTFTW * HTFACW. */                          \
    M(double, ARTFTW)                                                                            \
    M(double, ARRTBW)                        /* finned over bare outside area, - */              \
    M(double, DDUNDW)                        /* unit depth: the bundle depth, m */               \
    M(double, DDUNLW)                        /* unit length: bundle plus both header depths, m */\
    M(double, DDUNWW)                        /* unit width over bundles and side frames, m */    \
    M(double, ESARFW, Dim<1, MAX_TUBE_TYPES>)  /* mean surface effectiveness per tube type, - */ \
    M(double, HRTFBW)                        /* mean tube-side fouling resistance, m2 K/W (bare area) */\
    M(double, HRTSBW)                        /* 1/HTTSBW, m2 K/W */                              \
    M(double, HRTWBW)                        /* wall resistance (tube, sleeve or fin root), m2 K/W */\
    M(double, HRTXBW)                        /* 1/HUTXBW, overall resistance, m2 K/W */          \
    M(double, HRXFBW)                        /* mean x-side fouling resistance, m2 K/W (bare area) */\
    M(double, HRXSBW)                        /* 1/HTXSBW, m2 K/W */                              \
    /* Heat-transfer factor, -: 1 after each case's reset, found by the checking                 \
       calculation. */                                                                           \
    M(double, HTFACW)                                                                            \
    U(double, HTFACW_RECIPROCAL)             /* 1/HTFACW (0 below 1e-5), checking calculation */ \
    M(double, HTTSBW)                        /* mean tube-side film coefficient, W/(m2 K) (bare area) */\
    M(double, HTXSBW)                        /* mean x-side film coefficient, W/(m2 K) (bare area) */\
    M(double, HUTXBW)                        /* overall coefficient on the bare area, W/(m2 K) */\
    U(double, HTTSGW)                        /* mean tube-side coefficient, gas steps, W/(m2 K) */\
    U(double, HTTSTW)                        /* mean tube-side coefficient, two-phase steps, W/(m2 K) */\
    U(double, HTTSLW)                        /* mean tube-side coefficient, liquid steps, W/(m2 K) */\
    M(double, QDRTUW)                        /* achieved over required duty, - */                \
    M(double, QDTSTW, Dim<1, 3>)             /* tube-side load: 1 gas, 2 two-phase, 3 liquid, W */\
    M(double, QDXSTW, Dim<1, 3>)             /* x-side load: 1 sensible gas, 2 latent, 3 liquid, W */\
    /* Total load: 1 tube side, 2 x-side, W (+ tube side gives heat). */                         \
    M(double, QDTOTW, Dim<1, 2>)                                                                 \
    M(double, TDEFMW)                        /* effective mean temperature difference, K */      \
    U(double, SPARE_RESULT_WORD)             /* meaning not settled: kept by the reset, read by no routine */

namespace wymo {

WYMO_DEFINE_BLOCK(WHUNIT);
static_assert(block_words<WHUNIT>() == 36);
static_assert(WYMO_WORD(WHUNIT, HTFACW) == 18);

// Stream property results of the two sides (AR the x-side, TS the tube side), pairs by stream
// end (1 inlet, 2 outlet), and the property profile curves that go to the host. Written by the
// unit results (the stream properties) after each case's calculation.
#define WYMO_WSTPRP_MEMBERS(M, U)                                                                 \
    M(double, CNARGW, Dim<1, STREAM_ENDS>)   /* x-side thermal conductivity, W/(m K) */          \
    M(double, CNTSGW, Dim<1, STREAM_ENDS>)   /* tube-side gas thermal conductivity, W/(m K) */   \
    M(double, CNTSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid thermal conductivity, W/(m K) */\
    M(double, CPARGW, Dim<1, STREAM_ENDS>)   /* x-side specific heat, J/(kg K) */                \
    M(double, CPTSGW, Dim<1, STREAM_ENDS>)   /* tube-side gas specific heat, J/(kg K) */         \
    M(double, CPTSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid specific heat, J/(kg K) */      \
    M(double, GDARGW, Dim<1, STREAM_ENDS>)   /* x-side density, kg/m3 */                         \
    M(double, GDTSGW, Dim<1, STREAM_ENDS>)   /* tube-side gas density, kg/m3 */                  \
    M(double, GDTSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid density, kg/m3 */               \
    M(double, OGARSW)                        /* x-side molecular weight, kg/kmol */              \
    M(double, OGTSSW)                        /* tube-side molecular weight at the inlet, kg/kmol */\
    U(double, OGTSGW, Dim<1, STREAM_ENDS>)   /* tube-side vapour molecular weight, kg/kmol */    \
    M(double, PNARGW, Dim<1, STREAM_ENDS>)   /* x-side Prandtl number, - */                      \
    M(double, PNTSGW, Dim<1, STREAM_ENDS>)   /* tube-side gas Prandtl number, - */               \
    M(double, PNTSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid Prandtl number, - */            \
    M(double, REARGW, Dim<1, STREAM_ENDS>)   /* x-side Reynolds number on the tube outside diameter, - */\
    U(double, RETHGW, Dim<1, STREAM_ENDS>)   /* tube-side vapour Reynolds number, hydraulic diameter, - */\
    U(double, RETHLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid Reynolds number, hydraulic diameter, - */\
    M(double, RETSGW, Dim<1, STREAM_ENDS>)   /* tube-side gas Reynolds number, inside diameter, - */\
    M(double, RETSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid Reynolds number, inside diameter, - */\
    M(double, REXHGW, Dim<1, STREAM_ENDS>)   /* x-side Reynolds number on the x-side hydraulic diameter, - */\
    M(double, SLARGW, Dim<1, STREAM_ENDS>)   /* latent heat of water at the x-side dew point, J/kg */\
    M(double, SLTSGW, Dim<1, STREAM_ENDS>)   /* tube-side latent heat, J/kg */                   \
    M(double, SRTSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid surface tension, N/m */         \
    M(double, VDARGW, Dim<1, STREAM_ENDS>)   /* x-side dynamic viscosity, Pa s */                \
    M(double, VDTSGW, Dim<1, STREAM_ENDS>)   /* tube-side gas dynamic viscosity, Pa s */         \
    M(double, VDTSLW, Dim<1, STREAM_ENDS>)   /* tube-side liquid dynamic viscosity, Pa s */      \
    /* Curve k is column k: 12 points each, written by the results to the host. */              \
    U(double, PROPERTY_PROFILE_CURVES, Dim<1, PROFILE_CURVE_POINTS>, Dim<1, PROFILE_CURVES>)
WYMO_DEFINE_BLOCK(WSTPRP);
static_assert(block_words<WSTPRP>() == 340);
static_assert(WYMO_WORD(WSTPRP, PROPERTY_PROFILE_CURVES) == 53);

// Tube-side pressure changes.
#define WYMO_WPDTSX_MEMBERS(M, U)                                                                 \
    /* Change from pass k to pass k + 1, Pa; sweeps write, dispatcher clears. */                 \
    M(double, PDTSCW, Dim<1, MAX_PASSES>)                                                        \
    /* Per pass: tube inlet, along the tube, tube outlet change, Pa. */                          \
    M(double, PDTSPW, Dim<1, PASS_PRESSURE_DROPS * MAX_PASSES>)                                  \
    /* The step gradient table of the tube being marched, by node 0 to 20: the friction, the     \
       acceleration and the gravity part of the tube-side pressure gradient (Pa/m). */           \
    U(double, STEP_FRICTION_GRADIENTS, Dim<0, 20>)                                               \
    U(double, STEP_ACCELERATION_GRADIENTS, Dim<0, 20>)                                           \
    U(double, STEP_GRAVITY_GRADIENTS, Dim<0, 20>)                                                \
    M(double, PDTS1W)                        /* inlet nozzle pressure change, Pa (main calculation) */\
    M(double, PDTS2W)                        /* inlet header pressure change, Pa */              \
    M(double, PDTS3W)                        /* outlet header pressure change, Pa */             \
    M(double, PDTS4W)                        /* outlet nozzle pressure change, Pa */             \
    /* The tube-side pressure change of the input (Pa), which the input preparation subtracts    \
       from PSTSIU to give PSTSOU; then words kept at their place that none reads. */            \
    U(double, TUBE_SIDE_DP_ESTIMATE)                                                             \
    U(double, SPARE_PRESSURE_WORDS, Dim<1, 204>)                                                 \
    U(double, PRESSURE_DROP_FACTOR)  /* 1 when a candidate is calculated in full, else 1e-6 */   \
    /* Per pass k of P and part j (1 into, 2 along, 3 out of the tubes, 4 the connection after  \
       pass k) at entry k + (j - 1) P: the reversible (momentum) part, the frictional loss and   \
       the gravity part of the tube-side pressure change. Four parts of the largest number of   \
       passes, so that no connection value of a many-pass bundle falls outside its table. */    \
    U(double, PDTSMW, Dim<1, PASS_PART_ENTRIES>)                                                 \
    U(double, PDTSFW, Dim<1, PASS_PART_ENTRIES>)                                                 \
    U(double, PDTSGW, Dim<1, PASS_PART_ENTRIES>)                                                 \
    /* The frictional losses within PDTS1W to PDTS4W (inlet nozzles, inlet header, outlet       \
       header, outlet nozzles); the rest of each is the reversible change. */                   \
    U(double, PLTS1W)                        /* frictional loss within PDTS1W, Pa */             \
    U(double, PLTS2W)                        /* frictional loss within PDTS2W, Pa */             \
    U(double, PLTS3W)                        /* frictional loss within PDTS3W, Pa */             \
    U(double, PLTS4W)                        /* frictional loss within PDTS4W, Pa */
WYMO_DEFINE_BLOCK(WPDTSX);
static_assert(block_words<WPDTSX>() == 473 + 3 * PASS_PART_ENTRIES + 4);
static_assert(WYMO_WORD(WPDTSX, PDTSMW) == 474);
static_assert(WYMO_WORD(WPDTSX, TUBE_SIDE_DP_ESTIMATE) == WYMO_WORD(WPDTSX, PDTS4W) + 1);
static_assert(WYMO_WORD(WPDTSX, PRESSURE_DROP_FACTOR) == 473);

// X-side pressure changes by component, in the order ground clearance, fan guard, fan inlet, fan
// supports, fan, plenum, plenum penalty, steam coil, bundle, louvres, exit recovery, acceleration,
// buoyancy; they add up to the x-side inlet less the outlet pressure, the fan closing the balance.
#define WYMO_WPDARX_MEMBERS(M, U)                                                                 \
    /* X-side pressure-change components, Pa (a gain negative). */                               \
    M(double, PDARXW, Dim<1, XSIDE_PRESSURE_DROP_COMPONENTS>)                                    \
    U(double, VUARXW, Dim<1, XSIDE_PRESSURE_DROP_COMPONENTS>)  /* x-side velocity of each component, m/s */\
    /* Divisor of a candidate's x-side pressure drop, -; 1 after reset. */                       \
    U(double, XSIDE_DROP_DIVISOR)
WYMO_DEFINE_BLOCK(WPDARX);
static_assert(block_words<WPDARX>() == 27);
static_assert(WYMO_WORD(WPDARX, XSIDE_DROP_DIVISOR) == 27);

// Mass flows and velocities of the x-side, the tube side and the nozzles, and per tube group
// (up to MAX_TUBE_GROUPS; the count in use is kept with the tube arrangement maps).
#define WYMO_WGFTSX_MEMBERS(M, U)                                                                 \
    /* GFARBW and GFARFW, by their names the x-side flow of one bundle and of one fan (kg/s):  \
       meaning not settled, written by no routine (only cleared by the result reset and listed  \
       by the all-blocks trace); the flows in use are GFARBU and GFARFU. */                      \
    M(double, GFARBW)                                                                            \
    M(double, GFARFW)                                                                            \
    M(double, GFARUW)                        /* x-side mass flow of the unit, kg/s */            \
    M(double, GFARLW, Dim<1, 2>)             /* x-side liquid flow: 1 inlet (0), 2 outlet, kg/s */\
    M(double, GFARGW, Dim<1, 2>)             /* x-side vapour flow: 1 inlet, 2 outlet, kg/s */   \
    M(double, GFARCW)                        /* condensate formed on the x-side, kg/s */         \
    M(double, GFARNW)                        /* dry (non-condensable) part of the x-side flow, kg/s */\
    M(double, GFARSW)                        /* x-side vapour flow at the inlet, kg/s */         \
    M(double, GFTSUW)                        /* tube-side mass flow of the unit, kg/s */         \
    M(double, GFTSLW, Dim<1, 2>)             /* tube-side liquid flow: 1 inlet, 2 outlet, kg/s */\
    /* Tube-side gas flow (no incondensables): 1 inlet, 2 outlet, kg/s. */                       \
    M(double, GFTSGW, Dim<1, 2>)                                                                 \
    M(double, GFTSCW)                        /* tube-side flow condensed or evaporated, kg/s */  \
    M(double, GFTSNW)                        /* incondensable part of the tube-side flow, kg/s */\
    M(double, GFTSSW)                        /* water part of the tube-side flow, kg/s */        \
    M(double, VUARIW)                        /* x-side velocity in the least flow area, inlet, m/s */\
    M(double, VUAROW)                        /* x-side velocity in the least flow area, outlet, m/s */\
    M(double, VUNZIW)                        /* velocity in the inlet nozzles, m/s */            \
    M(double, VUNZOW)                        /* velocity in the outlet nozzles, m/s */           \
    M(double, VUTSIW)                        /* tube-side inlet velocity, m/s; the design search reads it */\
    M(double, VUTSOW)                        /* tube-side outlet velocity, m/s */                \
    M(double, VUTLFW, Dim<1, MAX_TUBE_GROUPS>)  /* superficial liquid velocity per group (reflux), m/s */\
    M(double, VUTVFW, Dim<1, MAX_TUBE_GROUPS>)  /* superficial vapour velocity per group (reflux), m/s */\
    /* Flooding velocity per group, m/s; above 1e-5 where found. */                              \
    M(double, VUTSFW, Dim<1, MAX_TUBE_GROUPS>)                                                   \
    M(int64_t, JPSFLW, Dim<1, MAX_TUBE_GROUPS>)  /* pass of each group of the flooding table */  \
    M(int64_t, JRWFLW, Dim<1, MAX_TUBE_GROUPS>)  /* tube row of each group of the flooding table */\
    M(int64_t, JGPFLW, Dim<1, MAX_TUBE_GROUPS>)  /* number of each group within its row */
WYMO_DEFINE_BLOCK(WGFTSX);
static_assert(block_words<WGFTSX>() == 36024);
static_assert(WYMO_WORD(WGFTSX, VUTLFW) == 25);  // the reset of the flow words stops before it

// Metal weights.
#define WYMO_WEIGHT_MEMBERS(M, U)                                                                 \
    M(double, GWHDIW)                        /* weight of the inlet header, kg */                \
    M(double, GWHDOW)                        /* weight of the other header, kg (0 without one) */\
    M(double, GWNZIW)                        /* weight of the inlet nozzles with flanges, kg */  \
    M(double, GWNZOW)                        /* weight of the outlet nozzles with flanges, kg */ \
    M(double, GWTUFW)                        /* weight of the tubes, U-bends and fins, kg */     \
    M(double, GWSFTW)                        /* weight of the side frames and tube supports, kg */\
    M(double, GWBNEW)                        /* bundle weight empty, kg */                       \
    M(double, GWBNFW)                        /* bundle weight full, kg */                        \
    M(double, GWUNEW)                        /* unit weight empty, kg */                         \
    M(double, GWUNFW)                        /* unit weight full, kg */                          \
    /* The metal and inside volumes that go with the weights. */                                \
    U(double, VLHDIW)                        /* metal of the inlet header, m3 */                 \
    U(double, VLHDOW)                        /* metal of the other header, m3 */                 \
    U(double, VLTUBW)                        /* bore of the straight tubes of one bundle, m3 */  \
    U(double, VLBNDW)                        /* headers, tubes and nozzles of one bundle, m3 */  \
    U(double, VLUNTW)                        /* the same for the unit, m3 */                     \
    U(double, VLNZIW)                        /* metal of the inlet nozzles with flanges, m3 */   \
    U(double, VLNZOW)                        /* metal of the outlet nozzles with flanges, m3 */
WYMO_DEFINE_BLOCK(WEIGHT);
static_assert(block_words<WEIGHT>() == 17);

// Fan power, speed and noise: the (3) arrays by estimate 1, estimate 2 and the actual fan (the
// fan characteristic). Written by the unit results and the fan stage; standard conditions are
// 101300 Pa and 294.25 K at the inlet humidity.
#define WYMO_WNOISE_MEMBERS(M, U)                                                                 \
    U(double, GDSTDW)                        /* x-side density at standard conditions, kg/m3 */  \
    M(double, PAFA1W, Dim<1, FAN_ESTIMATES>) /* sound pressure level 1 m from the fan, dB */     \
    M(double, PAFA3W, Dim<1, FAN_ESTIMATES>) /* sound pressure level 0.3 m from the bundle, dB */\
    U(double, PSSTDW)                        /* standard pressure (101300), Pa */                 \
    M(double, RVFANW, Dim<1, FAN_ESTIMATES>) /* fan speed, rpm (3: of the fan characteristic) */ \
    U(double, TTSTDW)                        /* standard temperature (294.25), K */                \
    M(double, VRFANW)                        /* volume flow per fan at the fan's density, m3/s */\
    U(double, VRSTDW)                        /* flow per fan at standard density, m3/s */        \
    M(double, VUFACW)                        /* x-side face velocity, m/s; kept per design candidate */\
    U(double, VUSTDW)                        /* face velocity at standard density, m/s */        \
    M(double, WAFANW, Dim<1, FAN_ESTIMATES>) /* sound power level of one fan, dB */              \
    M(double, WAUNWW, Dim<1, FAN_ESTIMATES>) /* sound power level of the unit (all fans), dB */  \
    M(double, WWFASW)                        /* shaft power per fan at the design inlet temperature, W */\
    M(double, WWFAWW)                        /* shaft power per fan at the winter design temperature, W */\
    U(double, GDFANW)                        /* x-side density at the fan, kg/m3 */              \
    U(double, TTFANW)                        /* x-side temperature at the fan, K */              \
    U(double, PSFANW)                        /* x-side pressure at the fan, Pa */                \
    /* The fan-selection results. */                                                            \
    U(double, PTBLDW)                        /* blade pitch figure, - */                         \
    U(double, DIHUBW)                        /* hub diameter, m */                               \
    U(double, RVSELW)                        /* speed, rpm */                                    \
    U(double, PASELW)                        /* sound pressure level, dB */                      \
    U(double, WASELW)                        /* sound power level per fan, dB */                 \
    U(double, VUTIPW)                        /* tip speed, m/s */                                \
    U(double, PAUNAW)                        /* sound pressure level from the bundle, dB */      \
    U(double, WAUNSW)                        /* unit sound power level, dB */                    \
    U(double, JFSELW)                        /* fan results from 1.0 rating, 2.0 selection (a real) */\
    U(int64_t, NBLADW)                       /* number of fan blades, count */
WYMO_DEFINE_BLOCK(WNOISE);
static_assert(block_words<WNOISE>() == 37);
static_assert(WYMO_WORD(WNOISE, NBLADW) == WYMO_WORD(WNOISE, WWFAWW) + 13);

// Tube temperatures per tube group; the six leading arrays of 4000 serve the geometry set-up,
// the thermal model, the unit results and the reports.
#define WYMO_WTTTUX_MEMBERS(M, U)                                                                 \
    /* Per calculation step and group position of a row, NTUSP x NTUGM values each, filled by   \
       the thermal model's march: x-side outlet humidity ratio (kg/kg), two-phase, gas-phase,   \
       liquid-phase and total duty (W), x-side outlet temperature (K). */                     \
    U(double, GHXOGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* x-side outlet humidity ratio, kg/kg */\
    U(double, QDX2GW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* two-phase duty, W */                  \
    U(double, QDXVGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* gas-phase duty, W */                  \
    U(double, QDXLGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* liquid-phase duty, W */               \
    U(double, QDXTGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* total duty, W */                      \
    U(double, TTXOGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* x-side outlet temperature, K */       \
    /* Written by the march of each tube group, read by the tube wall temperature report:       \
       TTTUWW the mean tube metal temperature per (pass, position of the group in its pass), K;  \
       TTTUXW the least (1) and largest (2) of five surface temperatures per (pass, position,    \
       surface, 1 or 2), K: surface 1 the tube-side fouling surface, 2 the tube bore, 3 the base  \
       tube outside, 4 the fin tip, 5 the fin-tip fouling surface. */                            \
    M(double, TTTUWW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    M(double, TTTUXW, Dim<1, TUBE_SURFACE_TEMPERATURE_SLOTS>)
WYMO_DEFINE_BLOCK(WTTTUX);
static_assert(block_words<WTTTUX>() == 68000);
static_assert(WYMO_WORD(WTTTUX, TTTUWW) == 24001);
static_assert(WYMO_WORD(WTTTUX, QDXTGW) == 16001);

}  // namespace wymo
