#pragma once
// Data of the march of the thermal model: the step table of a tube group and the values the step
// routines keep from one call to the next, each twin (forward and backward) its own.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

// The step table of the representative tube being marched (StepTable, with the step heat
// transfer's blocks, which write into it): column 7 tube-side pressure, 8 x-side element
// pressure drop, 9 step duty (W, tube side to x-side), 11 tube-side temperature at the node.
inline constexpr int64_t STEP_COLUMN_PRESSURE = 7;
inline constexpr int64_t STEP_COLUMN_XSIDE_DROP = 8;
inline constexpr int64_t STEP_COLUMN_DUTY = 9;
inline constexpr int64_t STEP_COLUMN_TUBE_TEMPERATURE = 11;

// What the step balance of one twin keeps between calls (read by no other routine).
struct StepBalanceWork {
    double h_x1 = 0, h_x2 = 0;          // x-side specific enthalpy before and after the row
    double humidity_mean = 0;
    double TTTS1 = 0, TTTS2 = 0;        // tube-side temperatures at the known and solved end
    double U_mean = 0;                  // mean overall coefficient of the step
    double P_mean = 0;                  // mean tube-side pressure
    double T_x_mean = 0, T_ts_mean = 0;
    double Q = 0;                       // step duty
    int64_t pass = 0;
    double lower = 0, upper = 0, previous = 0;  // the bisection of a temperature cross
};

// What the step update of one twin keeps between calls (read by no other routine).
struct StepUpdateWork {
    int64_t s = 0;                      // element offset: 0 marching up the nodes, 1 down
    double GHARL1 = 0, GHARL2 = 0;      // x-side humidity before and after the row
    double SHTSL1 = 0, SHTSL2 = 0;      // tube-side enthalpy at the known and far end
    double TTAR1 = 0, TTAR2 = 0;        // x-side temperature before and after the row
    double PSTSL1 = 0, PSTSL2 = 0;      // tube-side pressure at the known and far end
    double length = 0;                  // the length over which the pressure changes
    int64_t band = 0;
    double PDAR1 = 0, PDAR2 = 0;        // the steam-coil and the latest row element drop
    double GHARM = 0, TTARM = 0;        // the mean state given to the row element's drop
};

// Capacities of the march's field arrays (elements), whichever level owns them: the tube-side
// node fields (enthalpy, its change, the previous sweep's enthalpy, the element states), the
// x-side element fields (temperature, humidity), the x-side pressure-drop fields (drop and
// velocity per band, group and row) and the x-side pressures above the bundle.
inline constexpr int64_t NODE_FIELD_CAPACITY = 210000;
inline constexpr int64_t ELEMENT_FIELD_CAPACITY = 202000;
inline constexpr int64_t BAND_FIELD_CAPACITY = 161600;
inline constexpr int64_t BAND_PRESSURE_CAPACITY = 2400;

struct STEP_BALANCE_STATE {
    // The lowest and highest x-side temperature of the initial x-side field (K), set with it.
    double XSIDE_FIELD_MIN_TEMPERATURE = 0.0;
    double XSIDE_FIELD_MAX_TEMPERATURE = 0.0;
    StepBalanceWork forward;
    StepBalanceWork backward;
    StepUpdateWork forward_update;
    StepUpdateWork backward_update;
    // 1 when the forward march of a design-search candidate met a tube-side pressure below 1 Pa
    // and left the tube unmarched: the candidate's tube-side pressure ran out and its results
    // stand for nothing. Set by the march only; the design search clears and reads it.
    int64_t TUBE_PRESSURE_RAN_OUT = 0;
};

// The design march's extra per-node table: 0 tube-side pressure gradient (Pa/m), 1 liquid and
// 2 vapour flow of the tube (kg/s), 3 x-side temperature (C), 4 tube-side enthalpy (J/kg), 5 and
// 6 the bubble and dew temperatures (C) that the design report fills when it prints.
using DesignStepExtras = FArrayB<double, Dim<0, STEP_TABLE_LAST_ROW>, Dim<0, 6>>;
inline constexpr int64_t EXTRA_GRADIENT = 0;
inline constexpr int64_t EXTRA_LIQUID_FLOW = 1;
inline constexpr int64_t EXTRA_VAPOUR_FLOW = 2;
inline constexpr int64_t EXTRA_X_TEMPERATURE = 3;
inline constexpr int64_t EXTRA_ENTHALPY = 4;
inline constexpr int64_t EXTRA_BUBBLE = 5;
inline constexpr int64_t EXTRA_DEW = 6;

// What the design tube-length march keeps from call to call: its two per-node tables (the report
// reads nodes 0 to the last node of the accepted run), the restart counter and the last node.
struct DESIGN_MARCH_STATE {
    StepTable DTWRDT{};
    DesignStepExtras DESIGN_STEP_EXTRAS{};
    FArray<int64_t, 100> JWTUSP{};
    int64_t restarts = 0;
    int64_t k = 0;
    int64_t flow_trials = 0;  // the x-side flow trials of the last design's x-side search
};

}  // namespace wymo
