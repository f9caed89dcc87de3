#pragma once
// The layout of the saturation table of the reference equations, which the build writes
// (generated/helmholtz_saturation_table.h): per equation, rows of the saturated states on a grid
// uniform in w = ln(Tr / (1 - Tr)), Tr = T/Tc, from the equation's lowest saturation temperature to
// SATURATION_TABLE_TOP Tc. Near the critical point w is -ln(1 - Tr) and crowds the nodes where the
// saturated states change fastest, making their critical powers smooth functions of it; at low
// temperatures it is ln Tr, steps of one share of T, which the vapour pressure's exp(-B/T) needs.
#include <cstdint>

namespace wymo {

inline constexpr int64_t SATURATION_TABLE_NODES = 192;
inline constexpr double SATURATION_TABLE_TOP = 0.99;  // the grid's end, T / Tc

// The columns of a row: T ln p (K, p in Pa); the liquid's density (mol/m3); T ln of the vapour's
// density (T ln p and T ln rho are nearly straight in T where ln p = A - B/T);
// the residual enthalpy h - h0 (J/mol) and heat capacity cp - cp0 (J/(mol K)) of each phase.
enum SaturationTableColumn : int64_t {
    SATURATION_T_LN_P,
    SATURATION_RHO_LIQUID,
    SATURATION_T_LN_RHO_VAPOUR,
    SATURATION_HR_LIQUID,
    SATURATION_HR_VAPOUR,
    SATURATION_CPR_LIQUID,
    SATURATION_CPR_VAPOUR,
    SATURATION_TABLE_COLUMNS
};

struct SaturationTableEntry {
    double w_low = 0.0, w_step = 0.0;  // the first node's w and the spacing
    int64_t nodes = 0;                 // 0: no table (no equation, a pseudo-pure fluid)
    const double (*rows)[SATURATION_TABLE_COLUMNS] = nullptr;
};

// The table of databank code 1-40 (one without nodes for a code without one or outside 1-40).
const SaturationTableEntry& saturation_table(int64_t databank_code);

}  // namespace wymo
