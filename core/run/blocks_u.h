#pragma once
// The U blocks: stream states at the unit's boundaries (x-side and tube-side inlet and outlet),
// x-side flows and the values of the design mode. Same conventions as the Q blocks: members in
// storage order, eight-byte words, zero in a fresh Core, unnamed words kept at their places.
#include "core/run/block_layout.h"

// X-side inlet state.
#define WYMO_UARINL_MEMBERS(M, U)                                                                 \
    /* Written by the input preparation and the geometry set-up. */                              \
    U(double, unnamed_before_GHARIU, Dim<1, 2>)                                                  \
    M(double, GHARIU)                        /* x-side inlet humidity ratio, kg water/kg dry air */\
    M(double, PSARIU)                        /* x-side inlet static pressure, Pa */              \
    M(double, SHARIU)                        /* x-side inlet specific enthalpy, J/kg (unit results) */\
    /* The mass-flux-weighted mean inlet temperature of the x-side distribution: preset to      \
       TTARIU by the case driver, formed by the inlet distribution set-up. */                  \
    U(double, TTARA)                                                                             \
    U(double, UNUSED_INLET_WORD)             /* not used by any routine */                       \
    M(double, TTARIU)                        /* x-side inlet temperature, K */                   \
    U(double, SPARE_INLET_WORDS, Dim<1, 2>)  /* kept at their place; none reads them */          \
    /* Of the inlet air, written by the input preparation: the saturation humidity ratio         \
       (kg water/kg dry air) and the saturation pressure of water at the inlet temperature       \
       (Pa); then the dew-point humidity input of the older road (0 none). */                    \
    U(double, SATURATION_RATIO)                                                                  \
    U(double, SATURATION_PRESSURE)                                                               \
    U(double, DEW_POINT_INPUT)                                                                   \
    U(int64_t, RADIATING_GAS_FLAG)           /* 1 when the x-side gas radiates, else 0 */

namespace wymo {

WYMO_DEFINE_BLOCK(UARINL);
static_assert(block_words<UARINL>() == 14);
static_assert(WYMO_WORD(UARINL, TTARIU) == 8);
static_assert(WYMO_WORD(UARINL, RADIATING_GAS_FLAG) == 8 + 6);

// X-side outlet state.
#define WYMO_UAROUT_MEMBERS(M, U)                                                                 \
    M(double, GHAROU)                        /* x-side outlet humidity ratio, kg/kg (main calculation) */\
    M(double, PSAROU)                        /* x-side outlet static pressure, Pa (main calculation) */\
    M(double, SHAROU)                        /* x-side outlet specific enthalpy, J/kg (unit results) */\
    /* X-side outlet temperature, K: written by the main calculation and the heat balance;       \
       the swept design search sets each series step's own. */                                   \
    M(double, TTAROU)
WYMO_DEFINE_BLOCK(UAROUT);
static_assert(block_words<UAROUT>() == 4);

// X-side flows.
#define WYMO_UPUNIT_MEMBERS(M, U)                                                                 \
    M(double, GFARBU)                        /* x-side mass flow of one bundle, kg/s */          \
    M(double, GFARFU)                        /* x-side mass flow of one fan (the most loaded), kg/s */\
    /* X-side mass flow of the unit, kg/s: the natural-convection mode solves for it, the        \
       main routine sets it from the face velocity when no flow is given. */                     \
    M(double, GFARUU)                                                                            \
    U(double, GIVEN_UNIT_FLOW)               /* x-side total flow as the older road gives it, kg/s */\
    U(double, UNIT_FLOW_UNSHARED)            /* unit x-side flow before the shared-bay fraction, kg/s */
WYMO_DEFINE_BLOCK(UPUNIT);
static_assert(block_words<UPUNIT>() == 5);

// Tube-side inlet state.
#define WYMO_UTSINL_MEMBERS(M, U)                                                                 \
    M(double, GFTHIU)                        /* flow into the inlet header of one circuit, kg/s */\
    M(double, GFTSIU)                        /* tube-side flow of one circuit through its tubes, kg/s */\
    M(double, PSTSIU)                        /* tube-side inlet static pressure, Pa */           \
    M(double, SHTSIU)                        /* tube-side inlet specific enthalpy, J/kg */       \
    M(double, TTTSIU)                        /* tube-side inlet temperature, K */                \
    M(double, XGTSIU)                        /* tube-side inlet vapour mass quality, - */        \
    U(double, TUBE_SIDE_TOTAL_FLOW)          /* tube-side mass flow of the unit, kg/s */
WYMO_DEFINE_BLOCK(UTSINL);
static_assert(block_words<UTSINL>() == 7);

// Tube-side outlet state.
#define WYMO_UTSOUT_MEMBERS(M, U)                                                                 \
    M(double, GFTHOU)                        /* flow out of the outlet header of one circuit, kg/s */\
    /* Tube-side outlet static pressure, Pa; preset to PSTSIU less the given pressure            \
       change. */                                                                                \
    M(double, PSTSOU)                                                                            \
    M(double, SHTSOU)                        /* tube-side outlet specific enthalpy, J/kg */      \
    M(double, TTTSOU)                        /* tube-side outlet temperature, K */               \
    M(double, XGTSRU)                        /* outlet vapour quality of the reflux limit, - */  \
    M(double, XGTSOU)                        /* tube-side outlet vapour mass quality, - */
WYMO_DEFINE_BLOCK(UTSOUT);
static_assert(block_words<UTSOUT>() == 6);
static_assert(WYMO_WORD(UTSOUT, XGTSOU) == 6);

// Design-mode values of the design equations and the candidate proposal. The tube-side
// heat-transfer coefficient is fitted as CKTDHU * G^CITDHU and the pressure gradient as
// CKTDPU * G^CITDPU over the mass fluxes GXTDFU (G in kg/(m2 s)); CITDPU is stored with its sign
// reversed when all four gradients are positive. HTXDBU becomes the fixed x-side coefficient of
// the design march.
#define WYMO_UDESGN_MEMBERS(M, U)                                                                 \
    M(double, CITDHU)                        /* exponent of the heat-transfer law, - */          \
    M(double, CITDPU)                        /* exponent of the pressure-gradient law, - */      \
    M(double, CKTDHU)                        /* factor of the heat-transfer law, W/(m2 K) */     \
    M(double, CKTDPU)                        /* factor of the pressure-gradient law, Pa/m */     \
    M(double, CPXDIU)                        /* x-side specific heat at the inlet, J/(kg K) */   \
    M(double, GDTDIU)                        /* tube-side inlet density (homogeneous), kg/m3 */  \
    M(double, GDXDIU)                        /* x-side inlet density, kg/m3; also fan set-up */  \
    U(double, GDXDOU)                        /* x-side outlet density, kg/m3, for the fan selection */\
    M(double, GXTDFU, Dim<1, 4>)             /* tube-side mass flux per design point, kg/(m2 s) */\
    M(double, GXXDMU)                        /* design x-side face mass flux, kg/(m2 s) */       \
    M(double, HTTDCU, Dim<1, 4>)             /* mean tube-side coefficient per point, W/(m2 K) */\
    M(double, HTXDBU)                        /* design x-side coefficient, bare tube, W/(m2 K) */\
    M(double, RTTXLU)                        /* mean liquid-only U over the overall mean U, - */ \
    M(double, RTTXTU)                        /* mean two-phase U over the overall mean U, - */   \
    M(double, RTTXVU)                        /* mean vapour-only U over the overall mean U, - */ \
    M(double, PGTDLU, Dim<1, 4>)             /* mean tube-side pressure gradient per point, Pa/m */\
    M(double, ZDTDLU, Dim<1, 4>)             /* tube length reached by each design point, m */
WYMO_DEFINE_BLOCK(UDESGN);
static_assert(block_words<UDESGN>() == 29);
static_assert(WYMO_WORD(UDESGN, ZDTDLU) == 26);

}  // namespace wymo
