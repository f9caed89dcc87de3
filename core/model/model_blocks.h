#pragma once
// Data of the march of the thermal model: the step table of a tube group and the values the step
// routines keep from one call to the next, each twin (forward and backward) its own.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// The step table of the representative tube being marched: rows 0 to 100 (nodes), columns 0 to
// 25 (step quantities, all SI). Column 7 tube-side pressure, 8 x-side element pressure drop,
// 9 step duty (W, tube side to x-side), 11 tube-side temperature at the node.
inline constexpr int64_t STEP_TABLE_LAST_ROW = 100;
inline constexpr int64_t STEP_TABLE_LAST_COLUMN = 25;
using StepTable = FArrayB<double, Dim<0, STEP_TABLE_LAST_ROW>, Dim<0, STEP_TABLE_LAST_COLUMN>>;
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
// velocity per band, group and row) and the x-side pressures above the bundle. The element
// fields hold every case the node fields admit: with at most 200 groups a row, 20 x 200 x 51.
inline constexpr int64_t NODE_FIELD_CAPACITY = 210000;
inline constexpr int64_t ELEMENT_FIELD_CAPACITY = 204000;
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
};

}  // namespace wymo
