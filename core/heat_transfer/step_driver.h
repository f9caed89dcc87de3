#pragma once
// The heat transfer of one step of one representative tube (QACALC): the tube-side state and the
// x-side enthalpy, the hot side and the property vectors, both film coefficients with the
// tube-side gradients, the wet surface of humid air, the film, wall, metal and fin temperatures,
// the unit sums, the step's entries of the march's step table and the x-side dew-point check.
// The march does the step's heat balance itself with what comes back.
//
// The working values live in c.STEP_DRIVER_STATE and carry from one step to the next; the first
// step of a tube (KTUSP == KTUSPI) starts its coefficients afresh.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// Step-table columns the step writes (rows are the steps, 0 and KTUSP + 1 the tube ends).
inline constexpr int64_t STEP_COLUMN_R_TUBE_FOULING = 2;  // m2 K/W, bare outside area
inline constexpr int64_t STEP_COLUMN_R_X_FOULING = 3;     // m2 K/W
inline constexpr int64_t STEP_COLUMN_HTTSB = 4;           // W/(m2 K)
inline constexpr int64_t STEP_COLUMN_HTARB = 5;
inline constexpr int64_t STEP_COLUMN_HUARB = 6;
inline constexpr int64_t STEP_COLUMN_PSTSL = 7;           // Pa, tube-end entry only
inline constexpr int64_t STEP_COLUMN_TTTSW = 10;          // K
inline constexpr int64_t STEP_COLUMN_TTTSL = 11;          // K, tube-end entry only
inline constexpr int64_t STEP_COLUMN_XGTSL = 12;
inline constexpr int64_t STEP_COLUMN_X_DEW_POINT = 13;    // K, 0 none known
inline constexpr int64_t STEP_COLUMN_TTARW = 14;          // K
inline constexpr int64_t STEP_COLUMN_TTFNT = 15;          // K
inline constexpr int64_t STEP_COLUMN_DEW_FLAG = 16;       // 0, 1 wall below, 2 bulk below
inline constexpr int64_t STEP_COLUMN_MAP_X = 17;
inline constexpr int64_t STEP_COLUMN_MAP_Y = 18;
inline constexpr int64_t STEP_COLUMN_REGIME = 19;
inline constexpr int64_t STEP_COLUMN_CONDENSING = 20;
inline constexpr int64_t STEP_COLUMN_BOILING_3 = 21;
inline constexpr int64_t STEP_COLUMN_BOILING_2 = 22;

// Fin-tip temperature of plain tubes (no fins).
inline constexpr double PLAIN_TUBE_FIN_TIP = 273.15;

// The arguments of QACALC in its order but IERFTL, which follows the record, filled by name: the
// inputs by value, the outputs and the in-out values as references to the caller's storage.
struct StepHeatTransferArgs {
    double GFTSR;             //  1 in: tube-side flow of the tube, kg/s
    double GHARL;             //  2 in: x-side humidity ratio, kg/kg (0 dry air)
    double GXARL;             //  3 in: x-side flow factor of the element (1 uniform)
    double PSARL;             //  4 in: x-side pressure, Pa
    double PSTSL;             //  5 in: tube-side pressure, Pa
    double SHTSL;             //  6 in: tube-side enthalpy, J/kg
    double TTARL;             //  7 in: x-side temperature, K
    double& ARTUS;            //  8 out: outside area of the step, m2
    StepTable& STEP_TABLE;    //  9 in/out: the march's step table
    double& GFARS;            // 10 out: x-side flow through the step, kg/s
    double& GXALL;            // 11 in/out: condensate flux, kg/(m2 s)
    double& HUARB;            // 12 in/out: overall coefficient, W/(m2 K)
    ArrayRef<int64_t> JWTUSP;  // 13 in/out: per-step markers (steps from 1)
    double& PGTSA;            // 14 out: momentum gradient, Pa/m
    double& PGTSF;            // 15 out: frictional gradient, Pa/m
    double& PGTSG;            // 16 out: gravity gradient, Pa/m
    double& PGTSL;            // 17 out: Pa/m, the sum
    double& SHARD;            // 18 out: x-side enthalpy at the dew point, J/kg
    double& SHARL;            // 19 out: x-side enthalpy, J/kg
    double& SHTSB;            // 20 out: tube-side bubble enthalpy, J/kg
    double& SHTSD;            // 21 out: tube-side dew enthalpy, J/kg
    double& TTARW;            // 22 out: x-side wall (fin root), K
    double& TTFNF;            // 23 out: fin tip at the fouling surface, K
    double& TTFNT;            // 24 out: fin tip metal, K
    double& TTTSF;            // 25 out: tube-side film, K
    double& TTTSL;            // 26 out: tube-side temperature, K
    double& TTTSW;            // 27 out: inner wall, K
    double& TTTUM;            // 28 out: mean tube metal, K
    double& XGTSL;            // 29 out: tube-side quality
    double& ZDTUS;            // 30 out: step length, m
    int64_t JCNVG;            // 31 in: 2 a trial calculation
    int64_t JDTSW;            // 32 in: 1 full step, else coefficients only
    int64_t JITMX;            // 33 in: 1 final pass; below 0 no sums and entries
    int64_t& JQDTS;           // 34 out: 1 heat to the tube side, else -1
    int64_t KTSPS;            // 35 in: pass
    int64_t KTUDS;            // 36 in: x-side element (traced)
    int64_t KTUGM;            // 37 in: position in the row
    int64_t KTUGT;            // 38 in: tube group
    int64_t KTURW;            // 39 in: row
    int64_t KTUSP;            // 40 in: step
    int64_t KTUSPI;           // 41 in: first step of the march along the tube
    int64_t KTUSPO;           // 42 in: last step of the march along the tube
    int64_t JXGTSW;           // 43 in: outlet-quality selector
};

// IERFTL: 2 on success, 1 on a fatal error of a callee (the step stops there; the outputs not
// yet written keep what they held). A failed x-side dew point in the check is not fatal.
void QACALC(Core& c, const StepHeatTransferArgs& a, int64_t& IERFTL);  // IERFTL 44 in/out

// The monitor output of the step, from its record and the coefficients in c.STEP_DRIVER_STATE as
// they stand: only with JITMX 1 and one of the switches 7 to 10, 15 to 18.
void QACALC_MONITOR_OUTPUT(Core& c, const StepHeatTransferArgs& a, int64_t IERFTL);

// Adds one step to the unit sums of QHUNIT with the weight of the tube-pass map at (KTUGM,
// KTURW) in its second plane, the map addressed with first dimension NTURMQ and second NTURWQ.
void QHTSUM(Core& c,
            const FArray<double, 4>& ESARS,  // in: surface effectiveness by tube type
            double R_tube_fouling,           // in: m2 K/W
            double R_x_fouling,              // in: m2 K/W
            double HTARB,                    // in: W/(m2 K)
            double HTTSB_vapour,             // in: the phase copies of HTTSB
            double HTTSB_two_phase,
            double HTTSB_liquid,
            double HTTSB,                    // in: W/(m2 K)
            double HUARB,                    // in: W/(m2 K)
            int64_t KTUGM,                   // in
            int64_t KTURW,                   // in
            int64_t MONTR,                   // in: monitor level
            int64_t IERFTL);                 // in: traced only

// The arguments of QTEMPF in its order but IERFTL, which follows the record, filled by name: the
// inputs by value (arrays by const reference), the outputs and the in-out values as references to
// the caller's storage.
struct FinTipTemperatureArgs {
    double ACFNS;   //  1 in: stud cross-section, m2 (studs)
    double CNFNM;   //  2 in: fin conductivity, W/(m K)
    double DDFNP;   //  3 in: stud perimeter, m (studs)
    double DDFNR;   //  4 in: fin root thickness, m (non-circular tubes)
    double DIFNR;   //  5 in: fin root diameter, m
    double DIFNT;   //  6 in: fin tip diameter, m
    double DMFND;   //  7 in: major axis of a non-circular fin, m
    double DMTUE;   //  8 in: outside major axis of a non-circular tube, m
    double DNFND;   //  9 in: minor axis of a non-circular fin, m
    double DNTUE;   // 10 in: outside minor axis of a non-circular tube, m
    double HTARM;   // 11 in: x-side coefficient of the fin, W/(m2 K)
    double RDFNH;   // 12 in: stud height, m (studs)
    double TTARL;   // 13 in: x-side temperature, K
    double TTARW;   // 14 in: wall temperature at the fin root, K
    double XDTUP;   // 15 in: longitudinal pitch, m
    double YDTUP;   // 16 in: transverse pitch, m
    double ZDFNT;   // 17 in: fin thickness, m
    double& TTFNT;  // 18 out: fin-tip temperature, K
    int64_t JITMX;  // 19 in: traces only when 1
    int64_t JSHTU;  // 20 in: tube shape 0 round, 1 oval, 2 flat
    int64_t JTPFN;  // 21 in: fin type
    int64_t MONTR;  // 22 in: monitor unit
};

// Fin-tip temperature from the wall and x-side temperatures (radial, plate, studded and
// non-circular fins; not for plain tubes). A non-circular tube with fins other than plates raises
// 4032 on every call and IERFTL takes its action word; otherwise IERFTL is left alone.
void QTEMPF(Core& c, const FinTipTemperatureArgs& a, int64_t& IERFTL);  // IERFTL 23 out: set only by 4032

}  // namespace wymo
