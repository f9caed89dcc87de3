#pragma once
// The Q blocks: run control (QCNTRL, QDVICE, QMONTR) and the calculation input of a case:
// geometry, fouling, x-side process and distribution, tube-side heat transfer, unit heat-transfer
// values, design limits and fans. Members in storage order, every word eight bytes, arrays
// column-major with their stated lower bounds; a fresh Core holds zero in every word.
// Words with no name of their own keep their place under an unnamed_ name.
#include "core/run/block_layout.h"
#include "data/code_words.h"  // the meanings of the code words below

// Run control. Written by the input preparation, the main routine, the run-file set-up, the
// message system and the calculation modes.
#define WYMO_QCNTRL_MEMBERS(M, U)                                                                 \
    M(int64_t, IITMXQ)                       /* main iteration limit (input, default 300), count */\
    M(int64_t, IITDMQ)                       /* iteration at which damping starts (20), count */ \
    /* Outer-loop iteration limit of the option solvers (100), count. */                         \
    M(int64_t, IITOLQ)                                                                           \
    M(int64_t, JCNVGQ)                       /* convergence word; 1 before each design candidate */\
    /* Row 1 counts warnings (class 2), row 2 all other recordings; column 1 the total,          \
       columns 2 to 10 the nine message ranges in ascending order. */                            \
    M(int64_t, MESSAGE_COUNTERS, Dim<1, MESSAGE_CLASSES>, Dim<1, MESSAGE_RANGES + 1>)           \
    /* Tube-side distribution: 1 by flow, 2 none, 3 phase separation. */                         \
    M(int64_t, JDSTSQ)                                                                           \
    M(int64_t, JEXCHQ)                       /* code: equipment type of the input */             \
    M(int64_t, JFACEQ)                       /* 1 after the input preparation */                 \
    /* Code: run-file naming (3 from the input name); main routine. */                           \
    M(int64_t, JFILEQ)                                                                           \
    U(int64_t, MODE_WORK_WORD)               /* working word of the calculation modes; none here reads it */\
    M(int64_t, JOPTNQ)                       /* calculation mode 0 to 13 (MODE_ names) */        \
    M(int64_t, JPHARQ)                       /* x-side kind: 1 dry air, 2 humid air, 3 other */  \
    /* Code: tube-side phase rule, 1 liquid, 2 two-phase, 3 vapour (PHASE_RULE_ names). */            \
    M(int64_t, JPHTSQ)                                                                           \
    M(int64_t, JPPDSQ)                       /* set to 0 by the run-file set-up; read by no calculation */\
    M(int64_t, JPROGQ)                       /* program word: 2 after the input preparation */   \
    M(int64_t, JPRTRQ, Dim<1, OUTPUT_SWITCHES>)  /* the report switches */                      \
    M(int64_t, JREFXQ)  /* reflux step: 1 (the step report's flooding table on), else 2 */       \
    M(int64_t, JREFLQ)  /* 1 once a reflux-condensing step has been calculated */              \
    /* Code: 1 the x-side is hot (tube side heated), 2 tube side hot. */                         \
    M(int64_t, JSTHTQ)                                                                           \
    /* Code: x-side method 1 to 7 (XSIDE_METHODS of code_words.h says what each selects). */  \
    M(int64_t, JSWXSQ)                                                                           \
    /* Code: x-side radiation, 1 calculated, 2 not (steps may set 2). */                         \
    M(int64_t, JSWXRQ)                                                                           \
    M(int64_t, JUCONQ)                       /* unit-conversion word: MUCONQ is closed when it is 1 */\
    /* Unit set (1 SI, 2 British, 3 Metric) of each input block from its header line: 0 options,\
       1 geometry, 2 tube-side process, 3 x-side process, 46 distribution. */                   \
    M(int64_t, JUNIT, Dim<0, LAST_INPUT_BLOCK_CODE>)                                             \
    M(int64_t, JUNOPQ)                       /* code: output unit set, 1 SI, 2 British, 3 Metric */\
    M(int64_t, JUNRSQ)                       /* code: unit set of the repeat output (0 none) */  \
    M(int64_t, JVAXCQ)                       /* set to 1 by the run-file set-up (run date from the clock) */\
    M(int64_t, JWARNQ)  /* 1 when 5003, 3507 or one of 3502-3506 was counted at the flush, else 2 */  \
    M(int64_t, INOUTQ)                       /* code: print level (2 full reports and run files) */\
    M(double, SHRTOQ)                        /* convergence criterion of the outlet enthalpy, J/kg */\
    M(double, SHRTSQ)                        /* convergence criterion of every element, J/kg */  \
    M(double, VERSNQ)                        /* program version number, -; main routine */       \
    U(int64_t, CONDENSATION_CODE)            /* code of tube-side item 210.3 (older road); none reads it */\
    U(int64_t, LOW_FIN_METHOD)               /* code: the low-fin correlation option (item 107.6) */\
    /* 1 when the heat balance starts from the x-side: the heat-balance order of the input       \
       (1, 2 or 0), written by the input preparation. */                                         \
    U(int64_t, BALANCE_START)                                                                    \
    U(int64_t, PROGRAM_MODE)                 /* the program calculation mode item (020.5) */   \
    /* 1 while an option solver or the checking calculation runs its final main calculation,    \
       else 0. */                                                                               \
    U(int64_t, FINAL_SOLVER_RUN)

namespace wymo {

WYMO_DEFINE_BLOCK(QCNTRL);
static_assert(block_words<QCNTRL>() == 106);
static_assert(WYMO_WORD(QCNTRL, MESSAGE_COUNTERS) == 5);
static_assert(WYMO_WORD(QCNTRL, MODE_WORK_WORD) == 29);
static_assert(WYMO_WORD(QCNTRL, JOPTNQ) == 30);  // a lost unnamed word shifts every offset after it
static_assert(WYMO_WORD(QCNTRL, JREFXQ) == 41);
static_assert(WYMO_WORD(QCNTRL, JREFLQ) == 42);
static_assert(WYMO_WORD(QCNTRL, JUNIT) == 47);
static_assert(WYMO_WORD(QCNTRL, CONDENSATION_CODE) == 102);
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
    M(int64_t, MUCONQ)                       /* unit number of the unit-conversion file (when JUCONQ is 1) */\
    M(int64_t, MUSRDQ)                       /* not set in check and execute runs; read by no routine */\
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
    U(double, ACBNEQ, Dim<0, MAX_TUBE_TYPES>)  /* free-flow area in the plane of the tube centres, m2 */\
    /* Least x-side free-flow area of one element (0: single row), m2. */                        \
    M(double, ACBNSQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, ACFNSQ, Dim<1, MAX_TUBE_TYPES>)  /* cross-section of one stud, m2 */               \
    U(double, ACTUSQ, Dim<1, MAX_TUBE_TYPES>)  /* inside flow area of one tube, m2 */            \
    /* Tube layout angle, degrees; the geometry set-up may rewrite it. */                        \
    M(double, ANLYTQ)                                                                            \
    U(double, BUNDLE_AREA_SCALER)            /* area scaler of entry 0, the bundle: ARHTMQ(1) (older road only), - */\
    U(double, ARHTMQ, Dim<1, MAX_TUBE_TYPES>)  /* heat-transfer area scaler per tube type, - */  \
    /* Outside over bare outside surface per metre (0: single row), dimensionless. */            \
    M(double, ARRTBQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, ARRTFQ, Dim<0, MAX_TUBE_TYPES>)  /* fin share of the outside surface (0: single row), - */\
    M(double, ARTUSQ)                        /* outside area of the current step, m2 (step geometry) */\
    M(double, CNEXMQ, Dim<1, MATERIAL_SLOTS>)  /* thermal conductivity of the materials of JEXMTQ, W/(m K) */\
    /* Density of the materials of JEXMTQ, kg/m3; the unit weights fill a missing (zero) density */ \
    /* here from the material table, so the input word holds the density they used. */          \
    M(double, GDEXMQ, Dim<1, MATERIAL_SLOTS>)                                                    \
    M(double, DDFNRQ, Dim<1, MAX_TUBE_TYPES>)  /* fin root thickness (non-circular tubes), m */  \
    M(double, DDFNPQ, Dim<1, MAX_TUBE_TYPES>)  /* perimeter of one stud, m */                    \
    M(double, DDFNWQ, Dim<1, MAX_TUBE_TYPES>)  /* stud width, m */                               \
    U(double, DDFSLQ, Dim<1, MAX_TUBE_TYPES>)  /* serration length, m */                         \
    U(double, DDFSWQ, Dim<1, MAX_TUBE_TYPES>)  /* serration width, m */                          \
    M(double, DDTUPQ)                        /* diagonal tube pitch, m; geometry set-up */       \
    M(double, DDTUWQ, Dim<1, MAX_TUBE_TYPES>)  /* tube wall thickness, m */                      \
    M(double, DIFNRQ, Dim<1, MAX_TUBE_TYPES>)  /* fin root diameter, m */                        \
    /* Fin tip diameter, m, as the input gives it. For a shaped tube (JSHTUQ above 0) the final  \
       results report the outside diameter plus twice the fin height in its place. */            \
    M(double, DIFNTQ, Dim<1, MAX_TUBE_TYPES>)                                                    \
    U(double, DITUHQ, Dim<1, MAX_TUBE_TYPES>)  /* inside hydraulic diameter (non-circular tubes), m */\
    /* DITUIQ and DITUEQ hold the inside and outside diameter as the input gives them for round \
       tubes. For non-circular tubes (JSHTUQ above 0) the input preparation sets both to 0 and   \
       the case geometry, after the outside surface of the tube type, replaces them for every    \
       case and design candidate: DITUIQ by the inside hydraulic diameter DITUHQ, DITUEQ by the  \
       equivalent outside diameter DITUIQ * Po / Pi (Po, Pi the outside and inside perimeters of \
       the shape). Every later reader (the step heat transfer, the pressure drops, the unit      \
       results, weights, costs and reports) sees these equivalent diameters. */                  \
    M(double, DITUIQ, Dim<1, MAX_TUBE_TYPES>)  /* tube inside diameter, m (non-circular tubes: above) */\
    M(double, DITUEQ, Dim<1, MAX_TUBE_TYPES>)  /* tube outside diameter, m (non-circular tubes: above) */\
    M(double, DMFNDQ, Dim<1, MAX_TUBE_TYPES>)  /* fin major dimension (non-circular tubes), m */ \
    M(double, DMTUEQ, Dim<1, MAX_TUBE_TYPES>)  /* tube outside major axis (non-circular tubes), m */\
    M(double, DMTUIQ, Dim<1, MAX_TUBE_TYPES>)  /* tube inside major axis (non-circular tubes), m */\
    M(double, DNFNDQ, Dim<1, MAX_TUBE_TYPES>)  /* fin minor dimension (non-circular tubes), m */ \
    M(double, DNTUEQ, Dim<1, MAX_TUBE_TYPES>)  /* tube outside minor axis (non-circular tubes), m */\
    M(double, DNTUIQ, Dim<1, MAX_TUBE_TYPES>)  /* tube inside minor axis (non-circular tubes), m */\
    M(double, RDFNHQ, Dim<1, MAX_TUBE_TYPES>)  /* fin or stud height, m */                       \
    M(double, XDFNLQ, Dim<1, MAX_TUBE_TYPES>)  /* plate length in the flow direction (plate fins), m */\
    M(double, XDTUPQ)                        /* longitudinal (row to row) tube pitch, m */       \
    M(double, YDTUPQ)                        /* transverse tube pitch (within a row), m */       \
    M(double, ZDFNFQ, Dim<1, MAX_TUBE_TYPES>)  /* fin frequency: fins or stud crowns per metre, 1/m */\
    M(double, ZDFNPQ, Dim<1, MAX_TUBE_TYPES>)  /* fin pitch, m */                                \
    M(double, ZDFNSQ, Dim<1, MAX_TUBE_TYPES>)  /* fin spacing (clear gap), m */                  \
    M(double, ZDFNTQ, Dim<1, MAX_TUBE_TYPES>)  /* mean fin thickness, m */                       \
    M(double, ZDTUEQ)                        /* effective tube length, m */                      \
    M(double, ZDTUSQ)                        /* length of one calculation step, m */             \
    M(double, ZDTUTQ)                        /* total tube length, m; the design search varies it */\
    /* Tube-side wall roughness per tube type: a length, so held as reals (an integer word     \
       would hold every roughness as 0). A name of our own. */                                  \
    U(double, RGTUIQ, Dim<1, MAX_TUBE_TYPES>)  /* tube-side wall roughness per tube type, m */   \
    M(int64_t, JEXMTQ, Dim<1, MATERIAL_SLOTS>)  /* material numbers: tube, fins of types 1-4, header */\
    U(int64_t, TUBESHEET_MATERIAL)           /* material number of the tube sheets (142.6), JEXMTQ(7) */\
    U(int64_t, SPARE_MATERIAL_WORDS, Dim<1, 3>) /* kept at their place; none reads them */       \
    /* Code: layout, 1 in-line square, 5 in-line rect., else staggered. */                       \
    M(int64_t, JLYTUQ)                                                                           \
    M(int64_t, JPDCLQ, Dim<1, 20>)           /* per step: band whose x-side drop it computes (0 none) */\
    M(int64_t, JSHTUQ)                       /* code: tube shape, 0 round, 1 elliptical, above 1 flat-oval (TUBE_SHAPE_) */\
    M(int64_t, JTPFNQ, Dim<1, MAX_TUBE_TYPES>)  /* code: fin type per tube type (FIN_TYPE_) */    \
    M(int64_t, NFNCRQ, Dim<1, MAX_TUBE_TYPES>)  /* studs per crown, count */                     \
    U(int64_t, LAST_ROW_BEFORE_TYPE_1)       /* NFNLRQ(0): the last row before tube type 1, 0, count */\
    M(int64_t, NFNLRQ, Dim<1, MAX_TUBE_TYPES>)  /* last tube row of each tube type, count */     \
    M(int64_t, NFNTPQ)                       /* number of tube types, count */                   \
    M(int64_t, NTUSPQ)                       /* calculation steps along a tube (at most 20), count */\
    /* The tube-side friction form per tube type (the surface code less 1; a name of our own), \
       then 20 words that the final results writer copies in one piece. Integers, so that any  \
       content copies bit for bit. */                                                           \
    U(int64_t, JFRTSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    U(int64_t, FINAL_COPY_WORDS, Dim<1, 20>)
WYMO_DEFINE_BLOCK(QGTUBE);
static_assert(block_words<QGTUBE>() == 220);
static_assert(WYMO_WORD(QGTUBE, ZDTUTQ) == 145);  // the reals the result reset clears end here
static_assert(WYMO_WORD(QGTUBE, JEXMTQ) == 150);  // the integers it zeroes start here
static_assert(WYMO_WORD(QGTUBE, NTUSPQ) == 196);
static_assert(WYMO_WORD(QGTUBE, ARRTBQ) == 25);
static_assert(WYMO_WORD(QGTUBE, ARHTMQ) == 21);  // the four words right before ARRTBQ(0)

// Bundle counts, rows, passes, layout and tubes per row; varied by the design search.
#define WYMO_QGBUND_MEMBERS(M, U)                                                                 \
    /* Face area of one transverse pitch over one step, m2; the geometry set-up widens it by     \
       (NTURMQ + 0.5) / NTURMQ for bundle types 2 and 3. */                                      \
    M(double, ACBNFQ)                                                                            \
    M(double, DDBNHQ)                        /* bundle depth across the rows, m */               \
    M(double, DDBNLQ)                        /* bundle length (the tube length), m */            \
    M(double, DDBNWQ)                        /* bundle width, m */                               \
    /* X-side hydraulic diameter per tube type (0: single row), m. */                            \
    M(double, DIBNHQ, Dim<0, MAX_TUBE_TYPES>)                                                    \
    M(double, XDBNLQ)                        /* depth of the rows of a tube type in the flow direction, m */\
    M(int64_t, JLYBNQ)                       /* code: pass layout, 1 uniform, 2 given per pass */\
    M(int64_t, JRPBNQ)                       /* code: 1 more than one circuit per bundle, else 2 */\
    M(int64_t, JTPBNQ)                       /* code: bundle type 1 in-line, 2-5 staggered (BUNDLE_) */\
    M(int64_t, JTPBTQ)                       /* code: empty place of a short row, 1 row end, 2 row start */\
    M(int64_t, NRPBNQ)                       /* parallel circuits per bundle (at least 1), count */\
    M(int64_t, NTSPSQ)                       /* tube-side passes, at most MAX_PASSES */          \
    M(int64_t, NTUBNQ)                       /* tubes per bundle, count; the design search varies it */\
    M(int64_t, NTUFNQ, Dim<1, MAX_TUBE_TYPES>)  /* tubes of each tube type, count */             \
    M(int64_t, NTUPIQ, Dim<1, 2 * PASS_LAYOUT_PAIRS>)  /* (last tube, pass) pairs */              \
    M(int64_t, NTURMQ)                       /* most tube positions in a row, count */           \
    M(int64_t, NTURPQ)                       /* rows per pass (uniform layout; 0 given per pass), count */\
    M(int64_t, NTURWQ)                       /* tube rows, at most MAX_TUBE_ROWS */              \
    M(int64_t, NTUTRQ)                       /* tubes per row of a pass (uniform layout), count */\
    U(double, TUBE_SUPPORT_WIDTH)            /* width of the tube supports (m) */                \
    U(int64_t, NSUPTQ)                       /* number of tube supports */
WYMO_DEFINE_BLOCK(QGBUND);
static_assert(block_words<QGBUND>() == 189);
static_assert(WYMO_WORD(QGBUND, NTUPIQ) == 22);
static_assert(WYMO_WORD(QGBUND, NSUPTQ) == 189);

// Unit, header, nozzle, fan and pass data; the per-pass and per-group arrays are filled by the
// geometry set-up.
#define WYMO_QGUNIT_MEMBERS(M, U)                                                                 \
    /* Flow area of the inlet header (0), each turn, the outlet header (NTSPSQ), m2. */          \
    M(double, ACHDPQ, Dim<0, MAX_PASSES>)                                                        \
    M(double, ANARFQ)                        /* angle of the x-side flow, degrees */             \
    M(double, ANBNRQ)                        /* tube-side flow direction (-90, 0 or 90), degrees */\
    M(double, ANTUIQ)                        /* tube inclination, degrees; geometry set-up */    \
    U(double, PSARAQ, Dim<1, 1000>)          /* 20 x 50 reals of the older road: 0, read by none */\
    M(double, DDHDIQ)                        /* depth of the inlet header, m */                  \
    M(double, DDHDLQ)                        /* header length along the rows, m */               \
    M(double, DDHDOQ)                        /* depth of the other header, m */                  \
    M(double, DDHDWQ)                        /* header extent across the rows, m */              \
    M(double, DDHDXQ)                        /* depth of the header in which the last pass ends, m */\
    M(double, DDPSHQ, Dim<1, MAX_PASSES>)    /* widest horizontal extent of each pass, m */      \
    M(double, DDPSVQ, Dim<1, MAX_PASSES>)    /* height of each pass in whole rows, m */          \
    M(double, DIHDIQ)                        /* hydraulic diameter of the inlet header, m */     \
    M(double, DIHDOQ)                        /* hydraulic diameter of the outlet header, m */    \
    M(double, DINZIQ)                        /* inside diameter of the inlet nozzles, m */       \
    M(double, DINZOQ)                        /* inside diameter of the outlet nozzles, m */      \
    M(double, PKPPPQ)                        /* velocity heads lost at a perforated pass plate, - */\
    U(double, PSARBQ, Dim<1, 1000>)          /* 20 x 50 reals of the older road: 0, read by none */\
    /* Nozzle, header-wall and side-frame values of the input preparation and the nozzle and    \
       header pressure routines, read by the geometry set-up and the final results writer; word \
       n named in qgunit_word below, with its unit. */                                          \
    U(double, GUNTXQ, Dim<1, 22>)                                                                \
    M(int64_t, JBNUBQ)                       /* code: U-bends, 1 none, 2 after odd passes, 3 at every turn */\
    M(int64_t, JFOTSQ)                       /* code: flow, 1 counter-current, 2 co-current, 3 cross */\
    M(int64_t, JSHFAQ)                       /* code: frame type, 2 flat, 3 and 4 A or V frames */\
    M(int64_t, JTPHDQ)                       /* code: header type, 2 D-header, 5 manifold, else box */\
    M(int64_t, JTPFAQ)                       /* code: draught, 1 forced, 2 induced, 3 no fans */ \
    M(int64_t, JTPPCQ, Dim<1, MAX_PASSES>)   /* per pass turn: 1 U-bend, 2 header */             \
    M(int64_t, NBNBYQ)                       /* bundles per bay, count; the design search varies it */\
    M(int64_t, NBYUNQ)                       /* bays per unit, count; the design search varies it */\
    M(int64_t, NFABYQ)                       /* fans per bay, count; the design search varies it */\
    M(int64_t, NNZINQ)                       /* inlet nozzles per bundle, count */               \
    M(int64_t, NNZOTQ)                       /* outlet nozzles per bundle, count */              \
    M(int64_t, NRWPNQ, Dim<1, MAX_PASSES>)   /* rows holding tubes of each pass (given layout), count */\
    M(int64_t, NTRPNQ, Dim<1, MAX_PASSES>)   /* most tubes of each pass in one row (given layout), count */\
    /* Per group: the group of the previous pass feeding it by U-bend (0 header). */             \
    M(int64_t, NTUPCQ, Dim<1, TUBE_GROUP_ROW_SLOTS>)                                             \
    M(int64_t, NTUPSQ, Dim<1, MAX_PASSES>)   /* tubes in each pass, count */                     \
    /* U-bend connection list (work table of the chain listing). */                              \
    M(int64_t, NUCONQ, Dim<1, TUBE_ROW_GROUP_SLOTS>)                                             \
    U(double, UNIT_PRICE_WORDS, Dim<1, 8>)   /* 1 the unit price of the unit results; 2 to 8 kept at their place; none written here */
WYMO_DEFINE_BLOCK(QGUNIT);
static_assert(block_words<QGUNIT>() == 62404);
static_assert(WYMO_WORD(QGUNIT, DDHDIQ) == 1055);
static_assert(WYMO_WORD(QGUNIT, JBNUBQ) == 2187);  // the run of 22 words ends right before it
static_assert(WYMO_WORD(QGUNIT, UNIT_PRICE_WORDS) == 62397);

// The run of 22 words before JBNUBQ, word n = QGUNIT.GUNTXQ(n):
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
    M(double, ACAFSQ, Dim<0, MAX_TUBE_ROWS>) /* least x-side free-flow area per row, fouled, m2 */\
    U(double, ACAFEQ, Dim<0, MAX_TUBE_ROWS>) /* fouled ACBNEQ per row: free-flow area in the plane of the tube centres, m2 */\
    M(double, AFRTBQ, Dim<0, MAX_TUBE_ROWS>) /* outside over bare surface per row, fouled, - */  \
    M(double, AFRTFQ, Dim<0, MAX_TUBE_ROWS>) /* fin share of the outside surface per row, fouled, - */\
    M(double, CNAFMQ)                        /* x-side fouling layer conductivity, W/(m K) */    \
    M(double, DDAF1Q)                        /* x-side fouling layer thickness 1 (rows up to NAFR1Q), m */\
    M(double, DDAF2Q)                        /* x-side fouling layer thickness 2 (rows from NAFR2Q), m */\
    M(double, DDAFRQ, Dim<0, MAX_TUBE_ROWS>) /* x-side fouling layer thickness per row, m */     \
    M(double, DDTFRQ, Dim<0, MAX_TUBE_ROWS>) /* fouled fin root thickness per row, m */          \
    M(double, DIAFEQ, Dim<0, MAX_TUBE_ROWS>) /* fouled tube outside diameter per row, m */       \
    M(double, DIAFHQ, Dim<0, MAX_TUBE_ROWS>) /* fouled x-side hydraulic diameter per row, m */   \
    M(double, DIAFMQ, Dim<0, MAX_TUBE_ROWS>) /* fouled tube major axis per row, m */             \
    M(double, DIAFNQ, Dim<0, MAX_TUBE_ROWS>) /* fouled tube minor axis per row, m */             \
    M(double, DIAFRQ, Dim<0, MAX_TUBE_ROWS>) /* fouled fin root diameter per row, m */           \
    M(double, DIAFTQ, Dim<0, MAX_TUBE_ROWS>) /* fouled fin tip diameter per row, m */            \
    M(double, DIAM2Q, Dim<0, MAX_TUBE_ROWS>) /* fouled fin major dimension per row, m */         \
    M(double, DIAN2Q, Dim<0, MAX_TUBE_ROWS>) /* fouled fin minor dimension per row, m */         \
    M(double, HRAFBQ, Dim<0, MAX_TUBE_ROWS>) /* x-side fouling resistance per row, m2 K/W */     \
    /* X-side fouling resistance of all rows, m2 K/W; with fouling option 3 the geometry         \
       set-up refers it to the bare area. */                                                     \
    /* X-side fouling resistance of all rows, m2 K/W; with fouling option 3 the geometry         \
       set-up refers it from the finned to the bare area. */                                     \
    M(double, HRAFCQ)                                                                            \
    M(double, RDAFHQ, Dim<1, MAX_TUBE_ROWS>) /* fouled fin or stud height per row, m */          \
    M(double, ZDAFSQ, Dim<1, MAX_TUBE_ROWS>) /* fouled fin spacing per row, m */                 \
    M(double, ZDAFTQ, Dim<1, MAX_TUBE_ROWS>) /* fouled fin thickness per row, m */               \
    M(int64_t, NAFR1Q)                       /* last row of fouling thickness 1, count */        \
    M(int64_t, NAFR2Q)                       /* first row of fouling thickness 2, count */       \
    /* Code: x-side fouling, 1 resistance, 2 layer, 3 resistance on the finned area. */          \
    U(int64_t, JAFOPQ)
WYMO_DEFINE_BLOCK(QXFOUL);
static_assert(block_words<QXFOUL>() == 1822);
static_assert(WYMO_WORD(QXFOUL, RDAFHQ) == 1520);

// Tube-side fouling data; HRTFIQ is set to 0 by the fouling-resistance solver for its clean run.
#define WYMO_QTFOUL_MEMBERS(M, U)                                                                 \
    M(double, CNTFMQ)                        /* tube-side fouling layer conductivity, W/(m K) */ \
    M(double, DDTFIQ)                        /* tube-side fouling layer thickness given, m */    \
    M(double, DDTFLQ)                        /* tube-side fouling layer thickness in use, m */   \
    /* Tube-side fouling resistance in use, m2 K/W; 0 in the fouling solver's clean run. */      \
    M(double, HRTFIQ)                                                                            \
    /* Given tube-side resistance kept by the fouling solver, m2 K/W. */                         \
    M(double, HRTFKQ)                                                                            \
    /* Tube-side fouling resistance: 1 liquid, 2 two-phase, 3 vapour, m2 K/W. */                 \
    M(double, HRTFPQ, Dim<1, PHASE_REGIONS>)                                                     \
    /* Fouling resistance at the three curve points, m2 K/W. */                                  \
    M(double, HRTFVQ, Dim<1, FOULING_CURVE_POINTS>)                                              \
    /* Parameter of the three curve points (third < 0: two points). */                           \
    M(double, ZZTFPQ, Dim<1, FOULING_CURVE_POINTS>)                                              \
    M(int64_t, JTFCSQ)                       /* code: fouling curve set 1 to 5 */                \
    M(int64_t, JTFFIQ)                       /* code: fouling curve type (fluid) of method 3 */  \
    /* Set to 2 by the input preparation; meaning not settled, read by no routine. */            \
    M(int64_t, JTFSHQ)                                                                           \
    M(int64_t, JTFSPQ)                       /* code: 1 the fouling layer narrows the bore, else 2 */\
    M(int64_t, JTFSWQ)                       /* code: tube-side fouling method 1 to 8 */
WYMO_DEFINE_BLOCK(QTFOUL);
static_assert(block_words<QTFOUL>() == 19);

// X-side process data; the calculation modes overwrite PDXSRQ and VUXSRQ.
#define WYMO_QPBUND_MEMBERS(M, U)                                                                 \
    M(double, GHUMIQ, Dim<1, 2>)             /* x-side humidity given: 1 inlet, 2 outlet (per JHUMIQ) */\
    M(double, GXAR1Q, Dim<1, MAX_TUBE_TYPES>)  /* face mass flux of user data point 1, kg/(m2 s) */\
    M(double, GXAR2Q, Dim<1, MAX_TUBE_TYPES>)  /* face mass flux of user data point 2, kg/(m2 s) */\
    M(double, FPXS1Q, Dim<1, MAX_TUBE_TYPES>)  /* flow parameter of user data point 1 (Re for kinds 2, 3) */\
    M(double, FPXS2Q, Dim<1, MAX_TUBE_TYPES>)  /* flow parameter of user data point 2 (Re for kinds 2, 3) */\
    M(double, HPXS1Q, Dim<1, MAX_TUBE_TYPES>)  /* heat-transfer power-law value at user point 1, - */\
    M(double, HPXS2Q, Dim<1, MAX_TUBE_TYPES>)  /* heat-transfer power-law value at user point 2, - */\
    M(double, HPXSCQ, Dim<1, MAX_TUBE_TYPES>)  /* heat-transfer power-law factor of the user data, - */\
    M(double, HPXSEQ, Dim<1, MAX_TUBE_TYPES>)  /* heat-transfer power-law exponent of the user data, - */\
    M(double, HTARFQ, Dim<1, 3>)             /* given x-side coefficients (3: gas, fixed form 4), W/(m2 K) */\
    M(double, HTAR1Q, Dim<1, MAX_TUBE_TYPES>)  /* x-side coefficient at user point 1, W/(m2 K) */\
    M(double, HTAR2Q, Dim<1, MAX_TUBE_TYPES>)  /* x-side coefficient at user point 2, W/(m2 K) */\
    M(double, HTXSGQ, Dim<1, MAX_TUBE_TYPES>)  /* x-side heat-transfer multiplier, data form 5 */  \
    M(double, PDAR1Q, Dim<1, MAX_TUBE_TYPES>)  /* pressure drop per row at user point 1, Pa */   \
    M(double, PDAR2Q, Dim<1, MAX_TUBE_TYPES>)  /* pressure drop per row at user point 2, Pa */   \
    M(double, PPXS1Q, Dim<1, MAX_TUBE_TYPES>)  /* friction or Euler factor at user point 1, - */ \
    M(double, PPXS2Q, Dim<1, MAX_TUBE_TYPES>)  /* friction or Euler factor at user point 2, - */ \
    M(double, PPXSCQ, Dim<1, MAX_TUBE_TYPES>)  /* pressure-drop power-law coefficient of the user data, - */\
    M(double, PPXSEQ, Dim<1, MAX_TUBE_TYPES>)  /* pressure-drop power-law exponent of the user data, - */\
    M(double, PDXSRQ)                        /* required x-side bundle pressure drop (mode 7), Pa */\
    M(double, QDARIQ)                        /* required x-side duty, W */                       \
    M(double, VUXSRQ)                        /* required x-side face velocity (mode 6), m/s */   \
    /* Code: flow parameter, 1 face mass flux, 2 Re outside, 3 Re hydraulic. */                  \
    M(int64_t, JFIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    /* Code: x-side heat-transfer data form (0 correlations, 4 fixed). */                        \
    M(int64_t, JHIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, JHUMIQ, Dim<1, 2>)            /* code: how the inlet (1) and outlet (2) humidity is given */\
    M(int64_t, JMIXSQ, Dim<1, MAX_TUBE_TYPES>)  /* code: user data, 1 two points, 2 an equation */\
    /* Code: x-side pressure-drop data (0 correlations, 1 per row). */                           \
    M(int64_t, JPIXSQ, Dim<1, MAX_TUBE_TYPES>)                                                   \
    M(int64_t, JXUSEQ, Dim<1, MAX_TUBE_TYPES>)  /* code: user x-side data used per tube type */  \
    /* Names of our own: the x-side pressure-drop multiplier per tube type (the value that goes \
       with the heat-transfer multiplier of data form 5) and the current tube type's (the       \
       missing-value marker when none), read by the x-side pressure drop; a word not written;   \
       the CO2 and H2O mole fractions of the x-side gas. */                                     \
    M(double, PDXSGQ, Dim<1, MAX_TUBE_TYPES>)  /* x-side pressure-drop multiplier per tube type, - */\
    M(double, PDXSCQ)                        /* the current tube type's PDXSGQ (marker when none), - */\
    U(double, UNUSED_XSIDE_WORD)             /* written by no routine */                         \
    U(double, FLXS1Q)                        /* CO2 mole fraction of the x-side gas, - */        \
    U(double, FLXS2Q)                        /* H2O mole fraction of the x-side gas, - */
WYMO_DEFINE_BLOCK(QPBUND);
static_assert(block_words<QPBUND>() == 98 + 8);
static_assert(WYMO_WORD(QPBUND, PDXSGQ) == 99);
static_assert(WYMO_WORD(QPBUND, FLXS2Q) == 106);

// X-side inlet distribution grid, up to 144 elements of mass flux and temperature.
#define WYMO_QAIRDV_MEMBERS(M, U)                                                                 \
    M(double, GXARDQ, Dim<1, DISTRIBUTION_ELEMENTS>)  /* x-side mass-flux ratio of each inlet element, - */\
    /* Continues GXARDQ: the normalised mass flux of every element of the inlet grid, along     \
       index fastest with the case's own along count (NBNDIQ, NBNDJQ). Named by the geometry     \
       set-up and the thermal model, not by the block, so the all-blocks trace leaves it out. */ \
    U(double, GXARI, Dim<1, DISTRIBUTION_GRID_ELEMENTS>)                                         \
    M(double, TTARDQ, Dim<1, DISTRIBUTION_ELEMENTS>)  /* x-side inlet temperature of each element, K */\
    U(double, TTARI, Dim<1, DISTRIBUTION_GRID_ELEMENTS>)  /* inlet temperature of every element, K */\
    M(int64_t, JIDARQ)                       /* code: 1 an inlet distribution is given, 2 uniform */\
    M(int64_t, NBNDHQ)                       /* last along element served by the most loaded fan */\
    M(int64_t, NBNDIQ)                       /* grid elements along the bundle, count */         \
    M(int64_t, NBNDJQ)                       /* grid elements across the bundle, count */        \
    M(int64_t, NBNDLQ)                       /* first along element served by the most loaded fan */\
    M(int64_t, NTUDSQ, Dim<1, 6>)            /* tube positions of a row in each element across, count */
WYMO_DEFINE_BLOCK(QAIRDV);
static_assert(block_words<QAIRDV>() == 443);
static_assert(WYMO_WORD(QAIRDV, TTARDQ) == 217);
static_assert(WYMO_WORD(QAIRDV, JIDARQ) == 433);

// Tube-side heat-transfer options and enhancement.
#define WYMO_QTHEAT_MEMBERS(M, U)                                                                 \
    M(double, CFTS1Q)                        /* friction factor f at enhancement data point 1, - */\
    M(double, CFTS2Q)                        /* friction factor f at enhancement data point 2, - */\
    M(double, HJTS1Q)                        /* j factor at enhancement data point 1, - */       \
    M(double, HJTS2Q)                        /* j factor at enhancement data point 2, - */       \
    /* Preset tube-side coefficient: 1 liquid, 2 two-phase, 3 vapour, W/(m2 K). */               \
    M(double, HTTSFQ, Dim<1, PHASE_REGIONS>)                                                     \
    M(double, HTTSMQ)                        /* tube-side heat-transfer multiplier, - */         \
    M(double, PGTSMQ)                        /* tube-side friction gradient multiplier, - */     \
    /* Tube-side heat load of the case, W: the input, completed by the heat balance; the design  \
       search keeps and restores it between candidates. The calculated duty is WHUNIT.QDTOTW(1). */\
    M(double, QDTSIQ)                                                                            \
    M(double, RETS1Q)                        /* Reynolds number of enhancement data point 1, - */\
    M(double, RETS2Q)                        /* Reynolds number of enhancement data point 2, - */\
    M(double, TETTTQ)                        /* twisted-tape thickness, m */                     \
    M(double, TETTPQ)                        /* twisted-tape pitch per 180 degrees of twist, m */\
    M(double, ZZCTBQ)                        /* coefficient of the boiling curve equation */     \
    M(double, ZZETBQ)                        /* exponent of the boiling curve equation, - */     \
    M(int64_t, JBMTSQ)                       /* code: boiling methods switch (older input path only) */\
    /* Code: insert law of enhancement type 5, 1 or less / 2 or more. */                         \
    M(int64_t, JEITSQ)                                                                           \
    /* Code: tube-side enhancement type; a two-phase step may switch it off. */                  \
    M(int64_t, JESTSQ)                                                                           \
    M(int64_t, JFDTSQ)                       /* code: tube inclination class (sign: downward flow) */\
    M(int64_t, JHITSQ)                       /* code: 1 tube-side coefficients or j factors given, else 2 */\
    M(int64_t, JPITSQ)                       /* code: 1 tube-side friction factors given, else 2 */\
    M(int64_t, JVSTSQ)                       /* code: vapour shear enhancement option */         \
    M(int64_t, JWDTSQ)                       /* code: wet-wall desuperheating option */          \
    M(int64_t, MENP1Q)                       /* first enhanced pass, count */                    \
    M(int64_t, MENP2Q)                       /* last enhanced pass, count */                     \
    U(int64_t, TUBE_SIDE_APPLICATION)        /* code: tube-side application (202.6): 1 liquid, 2 vapour, 3 phase change */\
    /* Hot-side word, 1 or 2: with 1 the tube-side temperatures are the approach check's first  \
       pair; handed to the heat balance, and to the host as the hot side's location. */         \
    U(int64_t, TUBE_SIDE_HOT_CODE)
WYMO_DEFINE_BLOCK(QTHEAT);
static_assert(block_words<QTHEAT>() == 28);
static_assert(WYMO_WORD(QTHEAT, TUBE_SIDE_HOT_CODE) == 28);

// Unit heat-transfer values of the thermal model.
#define WYMO_QHUNIT_MEMBERS(M, U)                                                                 \
    /* Sums over the steps of the final sweep, each step weighted by its weight W from the      \
       tube-pass map, U the step's overall coefficient: the step heat transfer adds to them, the \
       iterations clear them. First the sums by the tube-side phase of a step (gas, two-phase,   \
       liquid): weight over the tube-side coefficient (R...), then the weight (A...); cleared by \
       the result resets. */                                                                     \
    M(double, RHTSGQ)                        /* sum of W / tube-side coefficient, gas steps, m2 K/W */\
    M(double, RHTSTQ)                        /* sum of W / tube-side coefficient, two-phase steps, m2 K/W */\
    M(double, RHTSLQ)                        /* sum of W / tube-side coefficient, liquid steps, m2 K/W */\
    M(double, AHTSGQ)                        /* sum of the step weights W, gas steps, - */       \
    M(double, AHTSTQ)                        /* sum of the step weights W, two-phase steps, - */ \
    M(double, AHTSLQ)                        /* sum of the step weights W, liquid steps, - */    \
    M(double, ESARSQ, Dim<1, MAX_TUBE_TYPES>)  /* sum of surface effectiveness x W per tube type, - */\
    M(double, HRTFSQ)                        /* sum of U x tube-side fouling resistance x W, - */\
    M(double, HRXFSQ)                        /* sum of U x x-side fouling resistance x W, - */   \
    M(double, HTTSSQ)                        /* sum of U / tube-side coefficient x W, - */       \
    M(double, HTXSSQ)                        /* sum of U / x-side coefficient x W, - */          \
    M(double, HUTXSQ)                        /* sum of U x W, W/(m2 K) */                        \
    M(double, SHTSBQ)                        /* tube-side bubble enthalpy of the last step, J/kg */\
    M(double, SHTSDQ)                        /* tube-side dew enthalpy of the last step, J/kg */ \
    M(double, TTTSBQ)                        /* tube-side bubble temperature of the last step, K */\
    M(double, TTTSDQ)                        /* tube-side dew temperature of the last step, K */ \
    /* Step weights summed by the tube-side phase of a step (gas, two-phase, liquid). */        \
    M(int64_t, NSTSPQ, Dim<1, 3>)
WYMO_DEFINE_BLOCK(QHUNIT);
static_assert(block_words<QHUNIT>() == 22);
static_assert(WYMO_WORD(QHUNIT, ESARSQ) == 7);

// Design limits and design-search settings. The words after NTDPNQ are counted from it (word n
// after NTDPNQ); runs whose type is not fixed are held as reals, which keep integers exactly.
#define WYMO_QDESGN_MEMBERS(M, U)                                                                 \
    M(double, PDTDMQ)                        /* allowed tube-side pressure drop (0 or less none), Pa */\
    M(double, PDXDBQ)                        /* allowed x-side bundle pressure drop, Pa */       \
    M(double, VUTDMQ)                        /* largest tube-side velocity, m/s */               \
    M(double, VUTDNQ)                        /* smallest tube-side velocity, m/s */              \
    U(double, MAX_FACE_VELOCITY)             /* largest x-side face velocity (1e-5 or less: none), m/s */\
    U(double, MIN_FACE_VELOCITY)             /* smallest x-side face velocity, m/s */            \
    M(double, WXTDMQ)                        /* largest tube-side momentum flux rho v2, Pa */    \
    M(double, WXTDNQ)                        /* smallest tube-side momentum flux rho v2, Pa */   \
    M(double, ZDTDMQ)                        /* largest tube length, m */                        \
    M(double, ZDTDNQ)                        /* smallest tube length, m; the search start may raise it */\
    M(int64_t, NTDPMQ)                       /* largest number of tube-side passes, count */     \
    M(int64_t, NTDPNQ)                       /* smallest number of tube-side passes, count */    \
    U(double, DESIGN_LIMITS, Dim<1, 15>)     /* design-search limits, word n named in qdesgn_word */\
    U(int64_t, MAX_CANDIDATES)               /* largest number of accepted candidates, count */  \
    U(double, PSDSNQ)                        /* tube-side design pressure, Pa */                 \
    U(double, TTDSNQ)                        /* design temperature, K */                         \
    U(int64_t, SECOND_STOP_COUNT)            /* second stop count of the search, count */        \
    U(double, MIN_APPROACH_TEMPERATURE)      /* least approach of the approach check (0 none), K */\
    U(double, SPARE_SEARCH_WORDS_21_24, Dim<1, 4>) /* written and read by no routine */          \
    U(int64_t, DIMENSIONAL_STANDARD)         /* code: dimensional standard (13.6): 1 metric, 2 inch (British lines) */\
    U(double, SPARE_SEARCH_WORDS_26_27, Dim<1, 2>) /* written and read by no routine */          \
    U(double, NOZZLE_DP_MAX_PERCENT)         /* share of PDTDMQ the nozzles may take, % */       \
    U(double, SERIES_LOWEST_OUTLET)          /* lower bound of the outlet temperature series, K */\
    U(double, SERIES_HIGHEST_OUTLET)         /* upper bound, where the series starts, K */       \
    U(int64_t, SERIES_STEPS)                 /* number of steps of the series, count */          \
    U(double, OPERATING_PERIOD)              /* period of operation of the cost data, s */       \
    U(double, POWER_PRICE)                   /* price of power per kWh of the cost data */       \
    /* Best series step by 1 price, 2 price plus operating cost, 3 area, 4 largest VUFACW. */   \
    U(int64_t, SERIES_CRITERION)                                                                 \
    U(double, SPARE_SEARCH_WORD_35)          /* written and read by no routine */                \
    U(double, MIN_EXCESS_AREA)               /* required excess of area, fraction */
WYMO_DEFINE_BLOCK(QDESGN);
static_assert(block_words<QDESGN>() == 48);
static_assert(WYMO_WORD(QDESGN, MAX_FACE_VELOCITY) == 5);
static_assert(WYMO_WORD(QDESGN, DESIGN_LIMITS) == 13);
static_assert(WYMO_WORD(QDESGN, MAX_CANDIDATES) == 12 + 16);
static_assert(WYMO_WORD(QDESGN, PSDSNQ) == 12 + 17);

// The design-search limits among the words after NTDPNQ, word n = QDESGN.DESIGN_LIMITS(n):
// the input preparation fills them, the design search reads them. The required excess of area
// is word 36, MIN_EXCESS_AREA.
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
static_assert(WYMO_WORD(QDESGN, MIN_APPROACH_TEMPERATURE) == 12 + 20);
static_assert(WYMO_WORD(QDESGN, POWER_PRICE) == 12 + 33);
static_assert(WYMO_WORD(QDESGN, DIMENSIONAL_STANDARD) == 12 + 25);
static_assert(WYMO_WORD(QDESGN, SERIES_LOWEST_OUTLET) == 12 + 29);
static_assert(WYMO_WORD(QDESGN, SERIES_CRITERION) == 12 + 34);

// Fan characteristic; the fan-curve operating point writes its working values into DTFACQ and
// DTFAOO.
#define WYMO_QFANCH_MEMBERS(M, U)                                                                 \
    M(double, DIFACQ)                        /* diameter of the characteristic fan, m */         \
    /* Fan-curve table: columns 1-3 the given curve (flow m3/s, static pressure Pa, static       \
       efficiency %), 4-14 working columns of the fan-curve search. */                           \
    M(double, DTFACQ, Dim<1, FAN_CURVE_POINTS>, Dim<1, FAN_CURVE_COLUMNS>)                       \
    /* Operating point on the characteristic (9 values). */                                      \
    /* Operating point on the characteristic (9 values); fan-curve search. */                    \
    M(double, DTFAOO, Dim<1, FAN_OPERATING_POINT_VALUES>)                                        \
    M(double, GDARCQ)                        /* air density of the fan characteristic, kg/m3 */  \
    M(double, RVFACQ)                        /* speed of the characteristic fan, rpm */          \
    M(double, VRARWQ)                        /* louvre loss coefficient (copy of PKLVIQ), - */   \
    M(double, WAFACQ)                        /* fan characteristic value of the input; read by no routine */\
    M(int64_t, JFACHQ)                       /* code: 1 search the fan curve, 2 none, 3 on the curve */\
    M(int64_t, NFACHQ)                       /* points of the fan curve (at most 12), count */
WYMO_DEFINE_BLOCK(QFANCH);
static_assert(block_words<QFANCH>() == 196);
static_assert(WYMO_WORD(QFANCH, DTFAOO) == 182);

// Fan hardware and installation.
#define WYMO_QFANHW_MEMBERS(M, U)                                                                 \
    M(double, ACFAFQ)                        /* area of one fan, m2; installation set-up */      \
    M(double, ACRTPQ)                        /* fan area over face area per fan, -; installation set-up */\
    M(double, ANLVOQ)                        /* louvre angle, degrees */                         \
    M(double, DHALTQ)                        /* altitude above sea level, m */                   \
    M(double, DHBNEQ)                        /* bundle to exchanger exit (warm-air column), m */ \
    M(double, DHPNAQ)                        /* plenum depth, m */                               \
    M(double, DHPNMQ)                        /* recommended minimum plenum depth, m; installation set-up */\
    M(double, DHUNCQ)                        /* ground clearance, m */                           \
    M(double, DIFAEQ)                        /* fan diameter, m; the fan selection may size it */\
    M(double, EYFADQ)                        /* fan drive efficiency, % */                       \
    M(double, EYFASQ)                        /* fan static efficiency, % */                      \
    M(double, PKFAGQ)                        /* fan guard loss coefficient, - */                 \
    M(double, PKFASQ)                        /* fan support loss coefficient, - */               \
    M(double, PKLVIQ)                        /* louvre loss coefficient (louvre type 5), - */    \
    M(double, PKUNEQ)                        /* exit recovery coefficient, - */                  \
    M(double, RVFANQ)                        /* fan speed, rpm */                                \
    U(double, FAN_SIDES_GIVEN)               /* sides from which air reaches the fan (0 not given) */\
    M(double, TTFAWQ)                        /* minimum ambient (winter) temperature, K */       \
    U(double, GIVEN_FAN_DIAMETER)            /* fan diameter of item 162.3 (older road only), m */\
    U(double, SHARED_BAY_WIDTH)              /* width of a bay several services share (643.2), m */\
    M(int64_t, JSCIDQ)                       /* code: 1 steam coils before the first row */      \
    M(int64_t, JTPFIQ)                       /* code: fan inlet type */                          \
    M(int64_t, JTPLVQ)                       /* code: louvres, 0 or less none, 1-4 types A-D, 5 given loss */\
    U(int64_t, JTIPSQ)                       /* fan drive type, the tip-speed code (160.6) */    \
    U(int64_t, JFCLSQ)                       /* fan pitch control, the fan class code (160.5) */ \
    U(int64_t, LOUVRE_CONTROL)               /* code: louvre control (160.4) */                  \
    U(int64_t, JFGIVQ)                       /* fans 1 given, 2 to be selected */                \
    U(int64_t, SHARED_BAY_SWITCH)            /* 1 when several services share the bay (643.1) */
WYMO_DEFINE_BLOCK(QFANHW);
static_assert(block_words<QFANHW>() == 28);
static_assert(WYMO_WORD(QFANHW, JTIPSQ) == 24);
static_assert(WYMO_WORD(QFANHW, SHARED_BAY_SWITCH) == 28);

}  // namespace wymo
