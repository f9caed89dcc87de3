#pragma once
// The Q blocks: run control (QCNTRL, QDVICE, QMONTR) and the calculation input of a case:
// geometry, fouling, x-side process and distribution, tube-side heat transfer, unit heat-transfer
// values, design limits and fans. Members in storage order, every word eight bytes, arrays
// column-major with their stated lower bounds; a fresh Core holds zero in every word.
// Words with no name of their own keep their place under an unnamed_ name.
#include "core/run/block_layout.h"

// Run control. Written by the input preparation, the main routine, the run-file set-up, the
// message system and the calculation modes.
#define WYMO_QCNTRL_MEMBERS(M, U)                                                                 \
    M(int64_t, IITMXQ)                                                                           \
    M(int64_t, IITDMQ)                                                                           \
    M(int64_t, IITOLQ)                       /* outer-loop iteration limit of the option solvers */\
    M(int64_t, JCNVGQ)                       /* convergence word; 1 before each design candidate */\
    /* Row 1 counts warnings (class 2), row 2 all other recordings; column 1 the total,          \
       columns 2 to 10 the nine message ranges in ascending order. */                            \
    M(int64_t, MESSAGE_COUNTERS, Dim<1, MESSAGE_CLASSES>, Dim<1, MESSAGE_RANGES + 1>)           \
    M(int64_t, JDSTSQ)                                                                           \
    M(int64_t, JEXCHQ)                                                                           \
    M(int64_t, JFACEQ)                       /* 1 after the input preparation */                 \
    M(int64_t, JFILEQ)                       /* run-file naming mode (3: from the input name) */ \
    U(int64_t, unnamed_after_JFILEQ)         /* working word of the calculation modes */         \
    M(int64_t, JOPTNQ)                       /* calculation mode 0 to 13 */                      \
    M(int64_t, JPHARQ)                       /* x-side kind: 1 dry air, 2 humid air, 3 other */  \
    M(int64_t, JPHTSQ)                                                                           \
    M(int64_t, JPPDSQ)                                                                           \
    M(int64_t, JPROGQ)                                                                           \
    M(int64_t, JPRTRQ, Dim<1, OUTPUT_SWITCHES>)  /* the report switches */                      \
    U(int64_t, unnamed_after_JPRTRQ, Dim<1, 2>)  /* 1: the flooding-table switch */              \
    M(int64_t, JSTHTQ)                                                                           \
    M(int64_t, JSWXSQ)  /* x-side method: 2 maker's, 3 ESCOA, 4 ESDU/HEDH, else P.F.R.(1976) */  \
    M(int64_t, JSWXRQ)                                                                           \
    M(int64_t, JUCONQ)                                                                           \
    /* Unit set (1 SI, 2 British, 3 Metric) of each input block from its header line: 0 options,\
       1 geometry, 2 tube-side process, 3 x-side process, 46 distribution. */                   \
    M(int64_t, JUNIT, Dim<0, LAST_INPUT_BLOCK_CODE>)                                             \
    M(int64_t, JUNOPQ)                       /* unit set of the output */                        \
    M(int64_t, JUNRSQ)                                                                           \
    M(int64_t, JVAXCQ)                                                                           \
    M(int64_t, JWARNQ)  /* 1 when 5003 or one of 3502-3506 was counted at the flush, else 2 */  \
    M(int64_t, INOUTQ)                       /* print level (2: full reports and run files) */   \
    M(double, SHRTOQ)                        /* convergence criterion of the outlet enthalpy */  \
    M(double, SHRTSQ)                        /* convergence criterion of every element */        \
    M(double, VERSNQ)                        /* program version number */                        \
    /* 2 the low-fin method, 3 the order of the heat balance (1, 2 or 0), 4 the calculation     \
       mode item, all written by the input preparation. */                                      \
    U(int64_t, unnamed_after_VERSNQ, Dim<1, 4>)
WYMO_DEFINE_BLOCK(QCNTRL);
static_assert(block_words<QCNTRL>() == 105);
static_assert(WYMO_WORD(QCNTRL, MESSAGE_COUNTERS) == 5);
static_assert(WYMO_WORD(QCNTRL, unnamed_after_JFILEQ) == 29);
static_assert(WYMO_WORD(QCNTRL, JOPTNQ) == 30);  // a lost unnamed word shifts every offset after it
static_assert(WYMO_WORD(QCNTRL, unnamed_after_JPRTRQ) == 41);
static_assert(WYMO_WORD(QCNTRL, JUNIT) == 47);
static_assert(WYMO_WORD(QCNTRL, unnamed_after_VERSNQ) == 102);
