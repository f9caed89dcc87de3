#pragma once
// The U blocks: stream states at the unit's boundaries (x-side and tube-side inlet and outlet),
// x-side flows and the values of the design mode. Same conventions as the Q blocks: members in
// storage order, eight-byte words, zero in a fresh Core, unnamed words kept at their places.
#include "core/run/block_layout.h"

// X-side inlet state.
#define WYMO_UARINL_MEMBERS(M, U)                                                                 \
    U(double, unnamed_before_GHARIU, Dim<1, 2>)  /* input preparation and geometry set-up */     \
    M(double, GHARIU)                                                                            \
    M(double, PSARIU)                        /* x-side inlet static pressure */                  \
    M(double, SHARIU)                        /* x-side inlet specific enthalpy (unit results) */ \
    /* The mass-flux-weighted mean inlet temperature of the x-side distribution: preset to      \
       TTARIU by the case driver, formed by the inlet distribution set-up. */                  \
    U(double, TTARA)                                                                             \
    U(double, unnamed_after_TTARA)                                                               \
    M(double, TTARIU)                        /* x-side inlet temperature */                      \
    /* Written by the input preparation; 3 the saturation humidity ratio and 4 the water        \
       saturation pressure at the inlet temperature. */                                         \
    U(double, unnamed_after_TTARIU, Dim<1, 5>)                                                   \
    U(int64_t, unnamed_after_TTARIU_word6)   /* x-side radiation flag, 0 or 1 */

namespace wymo {

WYMO_DEFINE_BLOCK(UARINL);
static_assert(block_words<UARINL>() == 14);
static_assert(WYMO_WORD(UARINL, TTARIU) == 8);
static_assert(WYMO_WORD(UARINL, unnamed_after_TTARIU_word6) == 8 + 6);

// X-side outlet state.
#define WYMO_UAROUT_MEMBERS(M, U)                                                                 \
    M(double, GHAROU)                                                                            \
    M(double, PSAROU)                        /* x-side outlet static pressure */                 \
    M(double, SHAROU)                        /* x-side outlet specific enthalpy (unit results) */\
    M(double, TTAROU)                        /* x-side outlet temperature; a series step's own */
WYMO_DEFINE_BLOCK(UAROUT);
static_assert(block_words<UAROUT>() == 4);

// X-side flows.
#define WYMO_UPUNIT_MEMBERS(M, U)                                                                 \
    M(double, GFARBU)                        /* x-side mass flow of one bundle */                \
    M(double, GFARFU)                                                                            \
    M(double, GFARUU)                        /* x-side mass flow of the unit */                  \
    U(double, unnamed_after_GFARUU, Dim<1, 2>)  /* 2: the unscaled air flow */
WYMO_DEFINE_BLOCK(UPUNIT);
static_assert(block_words<UPUNIT>() == 5);

// Tube-side inlet state.
#define WYMO_UTSINL_MEMBERS(M, U)                                                                 \
    M(double, GFTHIU)                                                                            \
    M(double, GFTSIU)                        /* tube-side inlet mass flow */                     \
    M(double, PSTSIU)                        /* tube-side inlet static pressure */               \
    M(double, SHTSIU)                        /* tube-side inlet specific enthalpy */             \
    M(double, TTTSIU)                        /* tube-side inlet temperature */                   \
    M(double, XGTSIU)                        /* tube-side inlet vapour mass quality */           \
    U(double, unnamed_after_XGTSIU)          /* total tube-side flow */
WYMO_DEFINE_BLOCK(UTSINL);
static_assert(block_words<UTSINL>() == 7);

// Tube-side outlet state.
#define WYMO_UTSOUT_MEMBERS(M, U)                                                                 \
    M(double, GFTHOU)                                                                            \
    M(double, PSTSOU)                        /* tube-side outlet static pressure */              \
    M(double, SHTSOU)                        /* tube-side outlet specific enthalpy */            \
    M(double, TTTSOU)                        /* tube-side outlet temperature */                  \
    M(double, XGTSRU)                        /* outlet quality, the reflux limit */              \
    M(double, XGTSOU)                        /* tube-side outlet vapour mass quality */
WYMO_DEFINE_BLOCK(UTSOUT);
static_assert(block_words<UTSOUT>() == 6);
static_assert(WYMO_WORD(UTSOUT, XGTSOU) == 6);

// Design-mode values of the design equations and the candidate proposal. The tube-side
// heat-transfer coefficient is fitted as CITDHU * G^CKTDHU and the pressure gradient as
// CITDPU * G^CKTDPU over the mass fluxes GXTDFU.
#define WYMO_UDESGN_MEMBERS(M, U)                                                                 \
    M(double, CITDHU)                                                                            \
    M(double, CITDPU)                                                                            \
    M(double, CKTDHU)                                                                            \
    M(double, CKTDPU)                                                                            \
    M(double, CPXDIU)                                                                            \
    M(double, GDTDIU)                                                                            \
    M(double, GDXDIU)                                                                            \
    U(double, GDXDOU)                        /* x-side density at the outlet state */            \
    M(double, GXTDFU, Dim<1, 4>)                                                                 \
    M(double, GXXDMU)                                                                            \
    M(double, HTTDCU, Dim<1, 4>)             /* mean tube-side coefficient of each design point */\
    M(double, HTXDBU)                                                                            \
    M(double, RTTXLU)                                                                            \
    M(double, RTTXTU)                                                                            \
    M(double, RTTXVU)                                                                            \
    M(double, PGTDLU, Dim<1, 4>)             /* mean tube-side pressure gradient of each point */\
    M(double, ZDTDLU, Dim<1, 4>)
WYMO_DEFINE_BLOCK(UDESGN);
static_assert(block_words<UDESGN>() == 29);
static_assert(WYMO_WORD(UDESGN, ZDTDLU) == 26);

}  // namespace wymo
