#pragma once
// The W blocks: the results of a case (unit heat transfer, stream properties, pressure changes,
// flows and velocities, weights, fans and noise, tube temperatures). Same conventions as the Q
// blocks: members in storage order, eight-byte words, zero in a fresh Core, unnamed words kept
// at their places.
#include "core/run/block_layout.h"

// Unit heat-transfer results.
#define WYMO_WHUNIT_MEMBERS(M, U)                                                                 \
    M(double, ARBNBW)                                                                            \
    M(double, ARBNEW)                                                                            \
    M(double, ARTFTW)                        /* actual area; required area = ARTFTW * HTFACW */  \
    M(double, ARRTBW)                                                                            \
    M(double, DDUNDW)                                                                            \
    M(double, DDUNLW)                                                                            \
    M(double, DDUNWW)                                                                            \
    M(double, ESARFW, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HRTFBW)                                                                            \
    M(double, HRTSBW)                                                                            \
    M(double, HRTWBW)                                                                            \
    M(double, HRTXBW)                                                                            \
    M(double, HRXFBW)                                                                            \
    M(double, HRXSBW)                                                                            \
    M(double, HTFACW)                        /* heat-transfer factor of the checking calculation */\
    U(double, unnamed_after_HTFACW)          /* 1/HTFACW, of the thermal model */                \
    M(double, HTTSBW)                                                                            \
    M(double, HTXSBW)                                                                            \
    M(double, HUTXBW)                                                                            \
    U(double, HTTSGW)                        /* tube-side coefficient, vapour-sensible zone */   \
    U(double, HTTSTW)                        /* tube-side coefficient, two-phase zone */         \
    U(double, HTTSLW)                        /* tube-side coefficient, liquid-sensible zone */   \
    M(double, QDRTUW)                                                                            \
    M(double, QDTSTW, Dim<1, 3>)                                                                 \
    M(double, QDXSTW, Dim<1, 3>)                                                                 \
    M(double, QDTOTW, Dim<1, 2>)                                                                 \
    M(double, TDEFMW)                                                                            \
    U(double, unnamed_after_TDEFMW)

namespace wymo {

WYMO_DEFINE_BLOCK(WHUNIT);
static_assert(block_words<WHUNIT>() == 36);
static_assert(WYMO_WORD(WHUNIT, HTFACW) == 18);

// Stream property results of the two sides (AR the x-side, TS the tube side), pairs by stream
// end, and the property profile curves that go to the host.
#define WYMO_WSTPRP_MEMBERS(M, U)                                                                 \
    M(double, CNARGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, CNTSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, CNTSLW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, CPARGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, CPTSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, CPTSLW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, GDARGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, GDTSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, GDTSLW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, OGARSW)                                                                            \
    M(double, OGTSSW)                                                                            \
    U(double, OGTSGW, Dim<1, STREAM_ENDS>)   /* tube-side vapour molecular weight */             \
    M(double, PNARGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, PNTSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, PNTSLW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, REARGW, Dim<1, STREAM_ENDS>)                                                       \
    U(double, RETHGW, Dim<1, STREAM_ENDS>)   /* tube-side Reynolds numbers on the hydraulic */   \
    U(double, RETHLW, Dim<1, STREAM_ENDS>)   /* diameter of shaped tubes, vapour and liquid */   \
    M(double, RETSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, RETSLW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, REXHGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, SLARGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, SLTSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, SRTSLW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, VDARGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, VDTSGW, Dim<1, STREAM_ENDS>)                                                       \
    M(double, VDTSLW, Dim<1, STREAM_ENDS>)                                                       \
    /* Curve k is column k: 12 points each, written by the results to the host. */              \
    U(double, PROPERTY_PROFILE_CURVES, Dim<1, PROFILE_CURVE_POINTS>, Dim<1, PROFILE_CURVES>)
WYMO_DEFINE_BLOCK(WSTPRP);
static_assert(block_words<WSTPRP>() == 340);
static_assert(WYMO_WORD(WSTPRP, PROPERTY_PROFILE_CURVES) == 53);

// Tube-side pressure changes.
#define WYMO_WPDTSX_MEMBERS(M, U)                                                                 \
    M(double, PDTSCW, Dim<1, MAX_PASSES>)    /* one entry per pass */                            \
    M(double, PDTSPW, Dim<1, PASS_PRESSURE_DROPS * MAX_PASSES>)  /* three entries per pass */    \
    /* The step gradient table of the tube being marched, by node 0 to 20: the friction, the     \
       acceleration and the gravity part of the tube-side pressure gradient (Pa/m). */           \
    U(double, STEP_FRICTION_GRADIENTS, Dim<0, 20>)                                               \
    U(double, STEP_ACCELERATION_GRADIENTS, Dim<0, 20>)                                           \
    U(double, STEP_GRAVITY_GRADIENTS, Dim<0, 20>)                                                \
    M(double, PDTS1W)                                                                            \
    M(double, PDTS2W)                                                                            \
    M(double, PDTS3W)                                                                            \
    M(double, PDTS4W)                                                                            \
    /* 1: the tube-side pressure change that the input preparation subtracts from PSTSIU to     \
       give PSTSOU; the rest belong to the thermal model and the final results writer. */       \
    U(double, unnamed_after_PDTS4W, Dim<1, 205>)                                                 \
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
    U(double, PLTS1W)                                                                            \
    U(double, PLTS2W)                                                                            \
    U(double, PLTS3W)                                                                            \
    U(double, PLTS4W)
WYMO_DEFINE_BLOCK(WPDTSX);
static_assert(block_words<WPDTSX>() == 473 + 3 * PASS_PART_ENTRIES + 4);
static_assert(WYMO_WORD(WPDTSX, PDTSMW) == 474);
static_assert(WYMO_WORD(WPDTSX, unnamed_after_PDTS4W) == WYMO_WORD(WPDTSX, PDTS4W) + 1);
static_assert(WYMO_WORD(WPDTSX, PRESSURE_DROP_FACTOR) == 473);

// X-side pressure changes.
#define WYMO_WPDARX_MEMBERS(M, U)                                                                 \
    M(double, PDARXW, Dim<1, XSIDE_PRESSURE_DROP_COMPONENTS>)                                    \
    U(double, VUARXW, Dim<1, XSIDE_PRESSURE_DROP_COMPONENTS>)  /* x-side velocity at each */   \
    /* The divisor of the x-side pressure drop of a design candidate. */                        \
    U(double, unnamed_after_VUARXW)
WYMO_DEFINE_BLOCK(WPDARX);
static_assert(block_words<WPDARX>() == 27);
static_assert(WYMO_WORD(WPDARX, unnamed_after_VUARXW) == 27);

// Mass flows and velocities of the x-side, the tube side and the nozzles, and per tube group
// (up to MAX_TUBE_GROUPS; the count in use is kept with the tube arrangement maps).
#define WYMO_WGFTSX_MEMBERS(M, U)                                                                 \
    M(double, GFARBW)                                                                            \
    M(double, GFARFW)                                                                            \
    M(double, GFARUW)                                                                            \
    M(double, GFARLW, Dim<1, 2>)                                                                 \
    M(double, GFARGW, Dim<1, 2>)                                                                 \
    M(double, GFARCW)                                                                            \
    M(double, GFARNW)                                                                            \
    M(double, GFARSW)                                                                            \
    M(double, GFTSUW)                                                                            \
    M(double, GFTSLW, Dim<1, 2>)                                                                 \
    M(double, GFTSGW, Dim<1, 2>)                                                                 \
    M(double, GFTSCW)                                                                            \
    M(double, GFTSNW)                                                                            \
    M(double, GFTSSW)                                                                            \
    M(double, VUARIW)                                                                            \
    M(double, VUAROW)                                                                            \
    M(double, VUNZIW)                                                                            \
    M(double, VUNZOW)                                                                            \
    M(double, VUTSIW)                        /* tube-side inlet velocity */                      \
    M(double, VUTSOW)                                                                            \
    M(double, VUTLFW, Dim<1, MAX_TUBE_GROUPS>)                                                   \
    M(double, VUTVFW, Dim<1, MAX_TUBE_GROUPS>)                                                   \
    M(double, VUTSFW, Dim<1, MAX_TUBE_GROUPS>)                                                   \
    M(int64_t, JPSFLW, Dim<1, MAX_TUBE_GROUPS>)                                                  \
    M(int64_t, JRWFLW, Dim<1, MAX_TUBE_GROUPS>)                                                  \
    M(int64_t, JGPFLW, Dim<1, MAX_TUBE_GROUPS>)
WYMO_DEFINE_BLOCK(WGFTSX);
static_assert(block_words<WGFTSX>() == 36024);
static_assert(WYMO_WORD(WGFTSX, VUTLFW) == 25);  // the reset of the flow words stops before it

// Metal weights.
#define WYMO_WEIGHT_MEMBERS(M, U)                                                                 \
    M(double, GWHDIW)                                                                            \
    M(double, GWHDOW)                                                                            \
    M(double, GWNZIW)                                                                            \
    M(double, GWNZOW)                                                                            \
    M(double, GWTUFW)                                                                            \
    M(double, GWSFTW)                                                                            \
    M(double, GWBNEW)                                                                            \
    M(double, GWBNFW)                                                                            \
    M(double, GWUNEW)                                                                            \
    M(double, GWUNFW)                                                                            \
    /* The metal and inside volumes that go with the weights. */                                \
    U(double, VLHDIW)                        /* metal of the inlet header */                     \
    U(double, VLHDOW)                        /* metal of the other header */                     \
    U(double, VLTUBW)                        /* bore of the straight tubes of one bundle */      \
    U(double, VLBNDW)                        /* headers, tubes and nozzles of one bundle */      \
    U(double, VLUNTW)                        /* the same for the unit */                         \
    U(double, VLNZIW)                        /* metal of the inlet nozzles with flanges */       \
    U(double, VLNZOW)                        /* metal of the outlet nozzles with flanges */
WYMO_DEFINE_BLOCK(WEIGHT);
static_assert(block_words<WEIGHT>() == 17);

// Fan power, speed and noise: the (3) arrays by estimate 1, estimate 2 and the actual fan.
#define WYMO_WNOISE_MEMBERS(M, U)                                                                 \
    U(double, GDSTDW)                        /* standard air density */                          \
    M(double, PAFA1W, Dim<1, FAN_ESTIMATES>)                                                     \
    M(double, PAFA3W, Dim<1, FAN_ESTIMATES>)                                                     \
    U(double, PSSTDW)                                                                            \
    M(double, RVFANW, Dim<1, FAN_ESTIMATES>)                                                     \
    U(double, TTSTDW)                                                                            \
    M(double, VRFANW)                                                                            \
    U(double, VRSTDW)                        /* flow per fan at standard density */              \
    M(double, VUFACW)                        /* x-side face velocity, kept per candidate */      \
    U(double, VUSTDW)                                                                            \
    M(double, WAFANW, Dim<1, FAN_ESTIMATES>)                                                     \
    M(double, WAUNWW, Dim<1, FAN_ESTIMATES>)                                                     \
    M(double, WWFASW)                                                                            \
    M(double, WWFAWW)                                                                            \
    U(double, GDFANW)                                                                            \
    U(double, TTFANW)                                                                            \
    U(double, PSFANW)                                                                            \
    /* The fan-selection results. */                                                            \
    U(double, PTBLDW)                        /* blade pitch figure */                            \
    U(double, DIHUBW)                        /* hub diameter */                                  \
    U(double, RVSELW)                        /* speed, rpm */                                    \
    U(double, PASELW)                        /* sound pressure level */                          \
    U(double, WASELW)                        /* sound power level per fan */                     \
    U(double, VUTIPW)                        /* tip speed */                                     \
    U(double, PAUNAW)                        /* sound pressure level from the bundle */          \
    U(double, WAUNSW)                        /* unit sound power level */                        \
    U(double, JFSELW)                        /* fan results from 1.0 rating, 2.0 selection */    \
    U(int64_t, NBLADW)                       /* number of fan blades */
WYMO_DEFINE_BLOCK(WNOISE);
static_assert(block_words<WNOISE>() == 37);
static_assert(WYMO_WORD(WNOISE, NBLADW) == WYMO_WORD(WNOISE, WWFAWW) + 13);

// Tube temperatures per tube group; the six leading arrays of 4000 serve the geometry set-up,
// the thermal model, the unit results and the reports.
#define WYMO_WTTTUX_MEMBERS(M, U)                                                                 \
    /* Per calculation step and group position of a row, NTUSP x NTUGM values each, filled by   \
       the thermal model's march: x-side outlet humidity ratio (kg/kg), two-phase, gas-phase,   \
       liquid-phase and total duty (W), x-side outlet temperature (K). */                     \
    U(double, GHXOGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    U(double, QDX2GW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    U(double, QDXVGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    U(double, QDXLGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    U(double, QDXTGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    U(double, TTXOGW, Dim<1, TUBE_TEMPERATURE_SLOTS>)                                            \
    M(double, TTTUWW, Dim<1, TUBE_TEMPERATURE_SLOTS>)  /* tube wall temperature per group */    \
    M(double, TTTUXW, Dim<1, TUBE_SURFACE_TEMPERATURE_SLOTS>)
WYMO_DEFINE_BLOCK(WTTTUX);
static_assert(block_words<WTTTUX>() == 68000);
static_assert(WYMO_WORD(WTTTUX, TTTUWW) == 24001);
static_assert(WYMO_WORD(WTTTUX, QDXTGW) == 16001);

}  // namespace wymo
