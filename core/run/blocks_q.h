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
    M(int64_t, JREFXQ)  /* reflux step: 1 (the step report's flooding table on), else 2 */       \
    M(int64_t, JREFLQ)  /* 1 once a reflux-condensing step has been calculated */              \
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
    /* 2 the low-fin method, 3 the order of the heat balance (1, 2 or 0), both written by the   \
       input preparation. */                                                                    \
    U(int64_t, unnamed_after_VERSNQ, Dim<1, 3>)                                                  \
    U(int64_t, PROGRAM_MODE)                 /* the program calculation mode item (020.5) */   \
    /* 1 while an option solver or the checking calculation runs its final main calculation,    \
       else 0. */                                                                               \
    U(int64_t, FINAL_SOLVER_RUN)

namespace wymo {

WYMO_DEFINE_BLOCK(QCNTRL);
static_assert(block_words<QCNTRL>() == 106);
static_assert(WYMO_WORD(QCNTRL, MESSAGE_COUNTERS) == 5);
static_assert(WYMO_WORD(QCNTRL, unnamed_after_JFILEQ) == 29);
static_assert(WYMO_WORD(QCNTRL, JOPTNQ) == 30);  // a lost unnamed word shifts every offset after it
static_assert(WYMO_WORD(QCNTRL, JREFXQ) == 41);
static_assert(WYMO_WORD(QCNTRL, JREFLQ) == 42);
static_assert(WYMO_WORD(QCNTRL, JUNIT) == 47);
static_assert(WYMO_WORD(QCNTRL, unnamed_after_VERSNQ) == 102);
static_assert(WYMO_WORD(QCNTRL, PROGRAM_MODE) == 105);

// Unit numbers of the run files and page settings, written by the run-file set-up of every run
// (the values shown); the others are not set there and stay 0 in check and execute runs.
#define WYMO_QDVICE_MEMBERS(M, U)                                                                 \
    M(int64_t, MINT1Q)                       /* 12, run file F */                                \
    M(int64_t, MINT2Q)                       /* 61, run file C */                                \
    M(int64_t, MLNMXQ)                       /* 85 lines per report page */                      \
    M(int64_t, MLNPRQ)                       /* 16, line-printer report (L) */                   \
    M(int64_t, MLNP1Q)                       /* 16 */                                            \
    M(int64_t, MLNP2Q)                       /* 16 */                                            \
    M(int64_t, MONTRQ)                       /* 14, monitor file (M); every trace writes here */ \
    M(int64_t, MPPDSQ)                       /* 18, property-package error file */               \
    M(int64_t, MREADQ)                       /* 15, input deck */                                \
    M(int64_t, MSUM1Q)                       /* 19, run file V */                                \
    M(int64_t, MUCONQ)                                                                           \
    M(int64_t, MUSRDQ)                                                                           \
    M(int64_t, MUSRXQ)                       /* user x-side databank (older input path) */       \
    M(int64_t, MVDUSQ)                       /* 17, terminal report (T) */                       \
    M(int64_t, MVDU1Q)                       /* 6, console */                                    \
    M(int64_t, MWARNQ)                       /* 23, message file (E) */                          \
    M(int64_t, MWOUTQ)                       /* output form 1 terminal, 2 printer, 3 both: 2 */
WYMO_DEFINE_BLOCK(QDVICE);
static_assert(block_words<QDVICE>() == 17);
static_assert(WYMO_WORD(QDVICE, MWOUTQ) == 17);

// The monitor switches of the calculation areas: 1 on, 2 off.
#define WYMO_QMONTR_MEMBERS(M, U) M(int64_t, JMNTRQ, Dim<1, MONITOR_SWITCHES>)
WYMO_DEFINE_BLOCK(QMONTR);
static_assert(block_words<QMONTR>() == 24);

// Tube and fin data per tube type: the (4) arrays by tube type 1 to 4, the (0:4) arrays with an
// entry 0 before them. Written by the input preparation, completed by the geometry set-up.
#define WYMO_QGTUBE_MEMBERS(M, U)                                                                 \
    /* The words with no name in the block's table carry names of our own (ACBNEQ, ACTUSQ,     \
       ARHTMQ, DDFSLQ, DDFSWQ, DITUHQ); the all-blocks trace still leaves them out. */          \
    U(double, ACBNEQ, Dim<0, MAX_TUBE_TYPES>)  /* free-flow area in the plane of the tube centres */\
    M(double, ACBNSQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, ACFNSQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    U(double, ACTUSQ, Dim<1, MAX_TUBE_TYPES>)  /* inside flow area, non-circular tubes */       \
    M(double, ANLYTQ)                                                                            \
    U(double, unnamed_after_ANLYTQ)                                                              \
    U(double, ARHTMQ, Dim<1, MAX_TUBE_TYPES>)  /* heat-transfer area scaler per tube type */      \
    M(double, ARRTBQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, ARRTFQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, ARTUSQ)                                                                            \
    M(double, CNEXMQ, Dim<1, MATERIAL_SLOTS>)                                                    \
    M(double, GDEXMQ, Dim<1, MATERIAL_SLOTS>)                                                    \
    M(double, DDFNRQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DDFNPQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DDFNWQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    U(double, DDFSLQ, Dim<1, MAX_TUBE_TYPES>)  /* serration length */                          \
    U(double, DDFSWQ, Dim<1, MAX_TUBE_TYPES>)  /* serration width */                           \
    M(double, DDTUPQ)                                                                            \
    M(double, DDTUWQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DIFNRQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DIFNTQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    U(double, DITUHQ, Dim<1, MAX_TUBE_TYPES>)  /* inside hydraulic diameter, non-circular tubes */\
    M(double, DITUIQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DITUEQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DMFNDQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DMTUEQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DMTUIQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DNFNDQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DNTUEQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, DNTUIQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, RDFNHQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, XDFNLQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, XDTUPQ)                                                                            \
    M(double, YDTUPQ)                                                                            \
    M(double, ZDFNFQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, ZDFNPQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, ZDFNSQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, ZDFNTQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, ZDTUEQ)                                                                            \
    M(double, ZDTUSQ)                                                                            \
    M(double, ZDTUTQ)                        /* tube length; the design search varies it */      \
    /* Tube-side wall roughness per tube type: a length, so held as reals (an integer word     \
       would hold every roughness as 0). A name of our own. */                                  \
    U(double, RGTUIQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(int64_t, JEXMTQ, Dim<1, MATERIAL_SLOTS>)  /* materials: tube, fins of types 1-4, header */  \
    U(int64_t, unnamed_after_JEXMTQ, Dim<1, 4>)  /* 1: the tubesheet material, used as JEXMTQ(7) */\
    M(int64_t, JLYTUQ)                                                                           \
    M(int64_t, JPDCLQ, Dim<1, 20>)                                                               \
    M(int64_t, JSHTUQ)                                                                           \
    M(int64_t, JTPFNQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, NFNCRQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    U(int64_t, unnamed_after_NFNCRQ)         /* element 0 of NFNLRQ for the geometry set-up */   \
    M(int64_t, NFNLRQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, NFNTPQ)                                                                           \
    M(int64_t, NTUSPQ)                       /* steps along a tube */                            \
    /* The tube-side friction form per tube type (the surface code less 1; a name of our own), \
       then 20 words that the final results writer copies in one piece. Integers, so that any  \
       content copies bit for bit. */                                                           \
    U(int64_t, JFRTSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    U(int64_t, unnamed_after_JFRTSQ, Dim<1, 20>)
WYMO_DEFINE_BLOCK(QGTUBE);
static_assert(block_words<QGTUBE>() == 220);
static_assert(WYMO_WORD(QGTUBE, ZDTUTQ) == 145);  // the reals the result reset clears end here
static_assert(WYMO_WORD(QGTUBE, JEXMTQ) == 150);  // the integers it zeroes start here
static_assert(WYMO_WORD(QGTUBE, NTUSPQ) == 196);
static_assert(WYMO_WORD(QGTUBE, ARRTBQ) == 25);
static_assert(WYMO_WORD(QGTUBE, ARHTMQ) == 21);  // the four words right before ARRTBQ(0)

// Bundle counts, rows, passes, layout and tubes per row; varied by the design search.
#define WYMO_QGBUND_MEMBERS(M, U)                                                                 \
    M(double, ACBNFQ)                                                                            \
    M(double, DDBNHQ)                                                                            \
    M(double, DDBNLQ)                                                                            \
    M(double, DDBNWQ)                                                                            \
    M(double, DIBNHQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, XDBNLQ)                                                                            \
    M(int64_t, JLYBNQ)                                                                           \
    M(int64_t, JRPBNQ)                                                                           \
    M(int64_t, JTPBNQ)                                                                           \
    M(int64_t, JTPBTQ)                                                                           \
    M(int64_t, NRPBNQ)                                                                           \
    M(int64_t, NTSPSQ)                       /* tube-side passes, at most MAX_PASSES */          \
    M(int64_t, NTUBNQ)                                                                           \
    M(int64_t, NTUFNQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, NTUPIQ, Dim<1, 2 * PASS_LAYOUT_PAIRS>)  /* (last tube, pass) pairs */              \
    M(int64_t, NTURMQ)                                                                           \
    M(int64_t, NTURPQ)                                                                           \
    M(int64_t, NTURWQ)                       /* tube rows, at most MAX_TUBE_ROWS */              \
    M(int64_t, NTUTRQ)                                                                           \
    U(double, TUBE_SUPPORT_WIDTH)            /* width of the tube supports (m) */                \
    U(int64_t, NSUPTQ)                       /* number of tube supports */
WYMO_DEFINE_BLOCK(QGBUND);
static_assert(block_words<QGBUND>() == 189);
static_assert(WYMO_WORD(QGBUND, NTUPIQ) == 22);
static_assert(WYMO_WORD(QGBUND, NSUPTQ) == 189);

// Unit, header, nozzle, fan and pass data; the per-pass and per-group arrays are filled by the
// geometry set-up.
#define WYMO_QGUNIT_MEMBERS(M, U)                                                                 \
    M(double, ACHDPQ, Dim<0, MAX_PASSES>)    /* one entry per pass boundary 0 to NTSPSQ */       \
    M(double, ANARFQ)                                                                            \
    M(double, ANBNRQ)                                                                            \
    M(double, ANTUIQ)                                                                            \
    U(double, unnamed_after_ANTUIQ, Dim<1, 1000>)  /* addressed by no operation */              \
    M(double, DDHDIQ)                                                                            \
    M(double, DDHDLQ)                                                                            \
    M(double, DDHDOQ)                                                                            \
    M(double, DDHDWQ)                                                                            \
    M(double, DDHDXQ)                                                                            \
    M(double, DDPSHQ, Dim<1, MAX_PASSES>)                                                        \
    M(double, DDPSVQ, Dim<1, MAX_PASSES>)                                                        \
    M(double, DIHDIQ)                                                                            \
    M(double, DIHDOQ)                                                                            \
    M(double, DINZIQ)                                                                            \
    M(double, DINZOQ)                                                                            \
    M(double, PKPPPQ)                                                                            \
    U(double, unnamed_after_PKPPPQ, Dim<1, 1000>)  /* addressed by no operation */              \
    /* Nozzle, header-wall and side-frame values of the input preparation and the nozzle and    \
       header pressure routines, read by the geometry set-up and the final results writer. */   \
    U(double, unnamed_after_PKPPPQ_words1001_1022, Dim<1, 22>)                                   \
    M(int64_t, JBNUBQ)                                                                           \
    M(int64_t, JFOTSQ)                                                                           \
    M(int64_t, JSHFAQ)                                                                           \
    M(int64_t, JTPHDQ)                                                                           \
    M(int64_t, JTPFAQ)                                                                           \
    M(int64_t, JTPPCQ, Dim<1, MAX_PASSES>)                                                       \
    M(int64_t, NBNBYQ)                       /* bundles per bay */                               \
    M(int64_t, NBYUNQ)                       /* bays per unit */                                 \
    M(int64_t, NFABYQ)                       /* fans per bay */                                  \
    M(int64_t, NNZINQ)                                                                           \
    M(int64_t, NNZOTQ)                                                                           \
    M(int64_t, NRWPNQ, Dim<1, MAX_PASSES>)                                                       \
    M(int64_t, NTRPNQ, Dim<1, MAX_PASSES>)                                                       \
    M(int64_t, NTUPCQ, Dim<1, TUBE_GROUP_ROW_SLOTS>)  /* per tube group and row */              \
    M(int64_t, NTUPSQ, Dim<1, MAX_PASSES>)                                                       \
    M(int64_t, NUCONQ, Dim<1, TUBE_ROW_GROUP_SLOTS>)                                             \
    U(double, unnamed_after_NUCONQ, Dim<1, 8>)  /* 1: the unit price of the unit results */
WYMO_DEFINE_BLOCK(QGUNIT);
static_assert(block_words<QGUNIT>() == 62404);
static_assert(WYMO_WORD(QGUNIT, DDHDIQ) == 1055);
static_assert(WYMO_WORD(QGUNIT, JBNUBQ) == 2187);  // the run of 22 words ends right before it
static_assert(WYMO_WORD(QGUNIT, unnamed_after_NUCONQ) == 62397);

// The run of 22 words before JBNUBQ, word n = QGUNIT.unnamed_after_PKPPPQ_words1001_1022(n):
// pairs are inlet then outlet. The input preparation writes the given values; the nozzle and
// header design and the geometry set-up the rest; the weights, costs and final results read them.
namespace qgunit_word {
inline constexpr int64_t NOZZLE_OUTSIDE_DIAMETER = 1;  // 1, 2 (m)
inline constexpr int64_t NOZZLE_FLANGE_THICKNESS = 3;  // 3, 4 (m)
inline constexpr int64_t NOZZLE_FLANGE_DIAMETER = 5;   // 5, 6 (m)
inline constexpr int64_t NOZZLE_ORIENTATION = 7;       // 7, 8 (rad)
inline constexpr int64_t HEADER_WALL_GIVEN = 9;  // 9, 10: the header walls the input gives (m)
inline constexpr int64_t DDTSHQ = 11;   // tube sheet of the inlet header
inline constexpr int64_t DDTSOQ = 12;   // tube sheet of the other header
inline constexpr int64_t DDHLIQ = 13;   // long-side plates of the inlet header
inline constexpr int64_t DDHWIQ = 14;   // short-side plates of the inlet header
inline constexpr int64_t DDHLOQ = 15;   // long-side plates of the other header
inline constexpr int64_t DDHWOQ = 16;   // short-side plates of the other header
inline constexpr int64_t DDPLTQ = 17;   // flat plates: plug sheet, cover
inline constexpr int64_t DDSFRQ = 18;   // twice the side-frame width
inline constexpr int64_t NOZZLE_INSIDE_DIAMETER = 19;  // 19, 20 (m)
}  // namespace qgunit_word

// X-side fouling per tube row: (0:100) arrays have an entry 0 and one per row, (100) arrays one
// per row. The scalars come from the input preparation, the rows from the geometry set-up.
#define WYMO_QXFOUL_MEMBERS(M, U)                                                                 \
    M(double, ACAFSQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    U(double, unnamed_after_ACAFSQ, Dim<0, MAX_TUBE_ROWS>)  /* filled by the geometry set-up */ \
    M(double, AFRTBQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, AFRTFQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, CNAFMQ)                                                                            \
    M(double, DDAF1Q)                                                                            \
    M(double, DDAF2Q)                                                                            \
    M(double, DDAFRQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DDTFRQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAFEQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAFHQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAFMQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAFNQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAFRQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAFTQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAM2Q, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, DIAN2Q, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, HRAFBQ, Dim<0, MAX_TUBE_ROWS>)                                                     \
    M(double, HRAFCQ)                                                                            \
    M(double, RDAFHQ, Dim<1, MAX_TUBE_ROWS>)                                                     \
    M(double, ZDAFSQ, Dim<1, MAX_TUBE_ROWS>)                                                     \
    M(double, ZDAFTQ, Dim<1, MAX_TUBE_ROWS>)                                                     \
    M(int64_t, NAFR1Q)                                                                           \
    M(int64_t, NAFR2Q)                                                                           \
    U(int64_t, unnamed_after_NAFR2Q)         /* x-side fouling option */
WYMO_DEFINE_BLOCK(QXFOUL);
static_assert(block_words<QXFOUL>() == 1822);
static_assert(WYMO_WORD(QXFOUL, RDAFHQ) == 1520);

// Tube-side fouling data; HRTFIQ is set to 0 by the fouling-resistance solver for its clean run.
#define WYMO_QTFOUL_MEMBERS(M, U)                                                                 \
    M(double, CNTFMQ)                                                                            \
    M(double, DDTFIQ)                                                                            \
    M(double, DDTFLQ)                                                                            \
    M(double, HRTFIQ)                        /* given tube-side fouling resistance */            \
    M(double, HRTFKQ)                                                                            \
    M(double, HRTFPQ, Dim<1, PHASE_REGIONS>)                                                     \
    M(double, HRTFVQ, Dim<1, FOULING_CURVE_POINTS>)                                              \
    M(double, ZZTFPQ, Dim<1, FOULING_CURVE_POINTS>)                                              \
    M(int64_t, JTFCSQ)                                                                           \
    M(int64_t, JTFFIQ)                                                                           \
    M(int64_t, JTFSHQ)                                                                           \
    M(int64_t, JTFSPQ)                                                                           \
    M(int64_t, JTFSWQ)
WYMO_DEFINE_BLOCK(QTFOUL);
static_assert(block_words<QTFOUL>() == 19);

// X-side process data; the calculation modes overwrite PDXSRQ and VUXSRQ.
#define WYMO_QPBUND_MEMBERS(M, U)                                                                 \
    M(double, GHUMIQ, Dim<1, 2>)                                                                 \
    M(double, GXAR1Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, GXAR2Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, FPXS1Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, FPXS2Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HPXS1Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HPXS2Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HPXSCQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HPXSEQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HTARFQ, Dim<1, 3>)                                                                 \
    M(double, HTAR1Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HTAR2Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HTXSGQ, Dim<1, MAX_TUBE_TYPES>)  /* x-side heat-transfer multiplier, data form 5 */  \
    M(double, PDAR1Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PDAR2Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PPXS1Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PPXS2Q, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PPXSCQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PPXSEQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PDXSRQ)                        /* required x-side bundle pressure drop (mode 7) */ \
    M(double, QDARIQ)                                                                            \
    M(double, VUXSRQ)                        /* required x-side face velocity */                 \
    M(int64_t, JFIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, JHIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, JHUMIQ, Dim<1, 2>)                                                                \
    M(int64_t, JMIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, JPIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, JXUSEQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    /* Names of our own: the x-side pressure-drop multiplier per tube type (the value that goes \
       with the heat-transfer multiplier of data form 5) and the current tube type's (the       \
       missing-value marker when none), read by the x-side pressure drop; a word not written;   \
       the CO2 and H2O mole fractions of the x-side gas. */                                     \
    M(double, PDXSGQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, PDXSCQ)                                                                            \
    U(double, unnamed_after_PDXSCQ)                                                              \
    U(double, FLXS1Q)                                                                            \
    U(double, FLXS2Q)
WYMO_DEFINE_BLOCK(QPBUND);
static_assert(block_words<QPBUND>() == 98 + 8);
static_assert(WYMO_WORD(QPBUND, PDXSGQ) == 99);
static_assert(WYMO_WORD(QPBUND, FLXS2Q) == 106);

// X-side inlet distribution grid, up to 144 elements of mass flux and temperature.
#define WYMO_QAIRDV_MEMBERS(M, U)                                                                 \
    M(double, GXARDQ, Dim<1, DISTRIBUTION_ELEMENTS>)  /* x-side mass flux per element */         \
    /* Continues GXARDQ: the normalised mass flux of every element of the inlet grid, along     \
       index fastest with the case's own along count (NBNDIQ, NBNDJQ). Named by the geometry     \
       set-up and the thermal model, not by the block, so the all-blocks trace leaves it out. */ \
    U(double, GXARI, Dim<1, DISTRIBUTION_GRID_ELEMENTS>)                                         \
    M(double, TTARDQ, Dim<1, DISTRIBUTION_ELEMENTS>)  /* x-side temperature per element */       \
    U(double, TTARI, Dim<1, DISTRIBUTION_GRID_ELEMENTS>)  /* inlet temperature of every element */\
    M(int64_t, JIDARQ)                                                                           \
    M(int64_t, NBNDHQ)                                                                           \
    M(int64_t, NBNDIQ)                       /* grid size in one direction */                    \
    M(int64_t, NBNDJQ)                       /* grid size in the other */                        \
    M(int64_t, NBNDLQ)                                                                           \
    M(int64_t, NTUDSQ, Dim<1, 6>)
WYMO_DEFINE_BLOCK(QAIRDV);
static_assert(block_words<QAIRDV>() == 443);
static_assert(WYMO_WORD(QAIRDV, TTARDQ) == 217);
static_assert(WYMO_WORD(QAIRDV, JIDARQ) == 433);

// Tube-side heat-transfer options and enhancement.
#define WYMO_QTHEAT_MEMBERS(M, U)                                                                 \
    M(double, CFTS1Q)                                                                            \
    M(double, CFTS2Q)                                                                            \
    M(double, HJTS1Q)                                                                            \
    M(double, HJTS2Q)                                                                            \
    M(double, HTTSFQ, Dim<1, PHASE_REGIONS>)                                                     \
    M(double, HTTSMQ)                                                                            \
    M(double, PGTSMQ)                                                                            \
    M(double, QDTSIQ)                        /* tube-side heat load of the case */               \
    M(double, RETS1Q)                                                                            \
    M(double, RETS2Q)                                                                            \
    M(double, TETTTQ)                                                                            \
    M(double, TETTPQ)                                                                            \
    M(double, ZZCTBQ)                                                                            \
    M(double, ZZETBQ)                                                                            \
    M(int64_t, JBMTSQ)                                                                           \
    M(int64_t, JEITSQ)                                                                           \
    M(int64_t, JESTSQ)                       /* tube-side enhancement type */                    \
    M(int64_t, JFDTSQ)                                                                           \
    M(int64_t, JHITSQ)                                                                           \
    M(int64_t, JPITSQ)                                                                           \
    M(int64_t, JVSTSQ)                                                                           \
    M(int64_t, JWDTSQ)                                                                           \
    M(int64_t, MENP1Q)                                                                           \
    M(int64_t, MENP2Q)                                                                           \
    U(int64_t, unnamed_after_MENP2Q)         /* tube-side application, for the approach check */ \
    /* Hot-side word, 1 or 2: with 1 the tube-side temperatures are the approach check's first  \
       pair; handed to the heat balance, and to the host as the hot side's location. */         \
    U(int64_t, TUBE_SIDE_HOT_CODE)
WYMO_DEFINE_BLOCK(QTHEAT);
static_assert(block_words<QTHEAT>() == 28);
static_assert(WYMO_WORD(QTHEAT, TUBE_SIDE_HOT_CODE) == 28);

// Unit heat-transfer values of the thermal model.
#define WYMO_QHUNIT_MEMBERS(M, U)                                                                 \
    /* The sums by the tube-side phase of a step (gas, two-phase, liquid): weight over the     \
       tube-side coefficient (R...), then the weight (A...); cleared by the result resets. */   \
    M(double, RHTSGQ)                                                                            \
    M(double, RHTSTQ)                                                                            \
    M(double, RHTSLQ)                                                                            \
    M(double, AHTSGQ)                                                                            \
    M(double, AHTSTQ)                                                                            \
    M(double, AHTSLQ)                                                                            \
    M(double, ESARSQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    M(double, HRTFSQ)                                                                            \
    M(double, HRXFSQ)                                                                            \
    M(double, HTTSSQ)                                                                            \
    M(double, HTXSSQ)                                                                            \
    M(double, HUTXSQ)                                                                            \
    M(double, SHTSBQ)                                                                            \
    M(double, SHTSDQ)                        /* dew enthalpy of the last step */                 \
    M(double, TTTSBQ)                                                                            \
    M(double, TTTSDQ)                                                                            \
    /* Step weights summed by the tube-side phase of a step (gas, two-phase, liquid). */        \
    M(int64_t, NSTSPQ, Dim<1, 3>)
WYMO_DEFINE_BLOCK(QHUNIT);
static_assert(block_words<QHUNIT>() == 22);
static_assert(WYMO_WORD(QHUNIT, ESARSQ) == 7);

// Design limits and design-search settings. The words after NTDPNQ are counted from it (word n
// after NTDPNQ); runs whose type is not fixed are held as reals, which keep integers exactly.
#define WYMO_QDESGN_MEMBERS(M, U)                                                                 \
    M(double, PDTDMQ)                        /* allowed tube-side pressure drop */               \
    M(double, PDXDBQ)                        /* allowed x-side pressure drop */                  \
    M(double, VUTDMQ)                                                                            \
    M(double, VUTDNQ)                                                                            \
    U(double, unnamed_after_VUTDNQ)          /* maximum x-side face velocity of a candidate */   \
    U(double, unnamed_after_VUTDNQ_word2)    /* minimum x-side face velocity */                  \
    M(double, WXTDMQ)                                                                            \
    M(double, WXTDNQ)                                                                            \
    M(double, ZDTDMQ)                                                                            \
    M(double, ZDTDNQ)                                                                            \
    M(int64_t, NTDPMQ)                                                                           \
    M(int64_t, NTDPNQ)                                                                           \
    U(double, unnamed_after_NTDPNQ, Dim<1, 15>)  /* reals and integers of the design search */  \
    U(int64_t, unnamed_after_NTDPNQ_word16)  /* largest number of accepted candidates */         \
    U(double, PSDSNQ)                        /* tube-side design pressure, Pa */                 \
    U(double, TTDSNQ)                        /* design temperature, K */                         \
    U(int64_t, unnamed_after_NTDPNQ_word19)  /* second stop count of the search */               \
    U(double, unnamed_after_NTDPNQ_word20)   /* approach temperature of the approach check */    \
    U(double, unnamed_after_NTDPNQ_words21_24, Dim<1, 4>)                                        \
    U(int64_t, unnamed_after_NTDPNQ_word25)  /* unit set of the candidate lines (2 British) */   \
    U(double, unnamed_after_NTDPNQ_words26_28, Dim<1, 3>)                                        \
    U(double, unnamed_after_NTDPNQ_word29)   /* lower bound of the outlet temperature series */  \
    U(double, unnamed_after_NTDPNQ_word30)   /* upper bound, where the series starts */          \
    U(int64_t, unnamed_after_NTDPNQ_word31)  /* number of steps of the series */                 \
    U(double, OPERATING_PERIOD)              /* period of operation of the cost data, s */       \
    U(double, POWER_PRICE)                   /* price of power per kWh of the cost data */       \
    /* Best series step by 1 price, 2 price plus operating cost, 3 area, 4 largest VUFACW. */   \
    U(int64_t, unnamed_after_NTDPNQ_word34)                                                      \
    U(double, unnamed_after_NTDPNQ_words35_36, Dim<1, 2>)
WYMO_DEFINE_BLOCK(QDESGN);
static_assert(block_words<QDESGN>() == 48);
static_assert(WYMO_WORD(QDESGN, unnamed_after_VUTDNQ) == 5);
static_assert(WYMO_WORD(QDESGN, unnamed_after_NTDPNQ) == 13);
static_assert(WYMO_WORD(QDESGN, unnamed_after_NTDPNQ_word16) == 12 + 16);
static_assert(WYMO_WORD(QDESGN, PSDSNQ) == 12 + 17);

// The design-search limits among the words after NTDPNQ, word n = QDESGN.unnamed_after_NTDPNQ(n):
// the input preparation fills them, the design search reads them. The required excess of area
// is word 36, the second of unnamed_after_NTDPNQ_words35_36.
namespace qdesgn_word {
inline constexpr int64_t MAX_ROWS = 1;              // tube rows per bundle, at least MIN_ROWS
inline constexpr int64_t MIN_ROWS = 2;              // at least 2
inline constexpr int64_t MAX_BUNDLE_WIDTH = 5;      // m
inline constexpr int64_t MIN_BUNDLE_WIDTH = 6;      // m
inline constexpr int64_t MAX_BAY_WIDTH = 7;         // m
inline constexpr int64_t MIN_BAY_WIDTH = 8;         // m
inline constexpr int64_t MAX_FAN_POWER = 9;         // W; not above 1e-5: no limit
inline constexpr int64_t MIN_BUNDLES_PER_BAY = 10;
inline constexpr int64_t MIN_BAYS = 11;
inline constexpr int64_t MAX_BAYS = 12;
inline constexpr int64_t PASS_COUNT_RULE = 13;      // 1 any count, 2 one and the even, 3 the odd
inline constexpr int64_t MIN_FANS_PER_BAY = 14;     // 0 without fans
inline constexpr int64_t TUBE_LENGTH_STEP = 15;     // m; 100 outside the design search
}  // namespace qdesgn_word
static_assert(WYMO_WORD(QDESGN, unnamed_after_NTDPNQ_word20) == 12 + 20);
static_assert(WYMO_WORD(QDESGN, POWER_PRICE) == 12 + 33);
static_assert(WYMO_WORD(QDESGN, unnamed_after_NTDPNQ_word25) == 12 + 25);
static_assert(WYMO_WORD(QDESGN, unnamed_after_NTDPNQ_word29) == 12 + 29);
static_assert(WYMO_WORD(QDESGN, unnamed_after_NTDPNQ_word34) == 12 + 34);

// Fan characteristic; the fan-curve operating point writes its working values into DTFACQ and
// DTFAOO.
#define WYMO_QFANCH_MEMBERS(M, U)                                                                 \
    M(double, DIFACQ)                                                                            \
    M(double, DTFACQ, Dim<1, FAN_CURVE_POINTS>, Dim<1, FAN_CURVE_COLUMNS>)  /* fan-curve table */\
    M(double, DTFAOO, Dim<1, FAN_OPERATING_POINT_VALUES>)                                        \
    M(double, GDARCQ)                                                                            \
    M(double, RVFACQ)                                                                            \
    M(double, VRARWQ)                                                                            \
    M(double, WAFACQ)                                                                            \
    M(int64_t, JFACHQ)                       /* 1: the operating point is found on a fan curve */\
    M(int64_t, NFACHQ)
WYMO_DEFINE_BLOCK(QFANCH);
static_assert(block_words<QFANCH>() == 196);
static_assert(WYMO_WORD(QFANCH, DTFAOO) == 182);

// Fan hardware and installation.
#define WYMO_QFANHW_MEMBERS(M, U)                                                                 \
    M(double, ACFAFQ)                                                                            \
    M(double, ACRTPQ)                                                                            \
    M(double, ANLVOQ)                                                                            \
    M(double, DHALTQ)                                                                            \
    M(double, DHBNEQ)                                                                            \
    M(double, DHPNAQ)                                                                            \
    M(double, DHPNMQ)                                                                            \
    M(double, DHUNCQ)                                                                            \
    M(double, DIFAEQ)                                                                            \
    M(double, EYFADQ)                                                                            \
    M(double, EYFASQ)                                                                            \
    M(double, PKFAGQ)                                                                            \
    M(double, PKFASQ)                                                                            \
    M(double, PKLVIQ)                                                                            \
    M(double, PKUNEQ)                                                                            \
    M(double, RVFANQ)                                                                            \
    U(double, unnamed_after_RVFANQ)          /* sides from which air reaches the fan */          \
    M(double, TTFAWQ)                                                                            \
    U(double, unnamed_after_TTFAWQ, Dim<1, 2>)  /* 2: bay width */                               \
    M(int64_t, JSCIDQ)                                                                           \
    M(int64_t, JTPFIQ)                                                                           \
    M(int64_t, JTPLVQ)                                                                           \
    U(int64_t, JTIPSQ)                       /* fan drive type, the tip-speed code (160.6) */    \
    U(int64_t, JFCLSQ)                       /* fan pitch control, the fan class code (160.5) */ \
    U(int64_t, unnamed_after_JFCLSQ)         /* louvre control code (160.4) */                   \
    U(int64_t, JFGIVQ)                       /* fans 1 given, 2 to be selected */                \
    U(int64_t, unnamed_after_JFGIVQ)         /* 1: several services per bay */
WYMO_DEFINE_BLOCK(QFANHW);
static_assert(block_words<QFANHW>() == 28);
static_assert(WYMO_WORD(QFANHW, JTIPSQ) == 24);
static_assert(WYMO_WORD(QFANHW, unnamed_after_JFGIVQ) == 28);

}  // namespace wymo
