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

struct STEP_BALANCE_STATE {
    // The lowest and highest x-side temperature of the initial x-side field (K), set with it.
    double XSIDE_FIELD_MIN_TEMPERATURE = 0.0;
    double XSIDE_FIELD_MAX_TEMPERATURE = 0.0;
    StepBalanceWork forward;
    StepBalanceWork backward;
};

}  // namespace wymo
