#pragma once
// Film coefficient of an evaporating two-phase stream in the tube of one step, the wall
// temperature given: Shah's (1982) chart correlation for tubes within 5 degrees of horizontal, an
// asymptotic sum of a Stephan-Abdelsalam nucleate term and a convective term otherwise, both with
// a mixture correction and the vapour's sensible-heat resistance for a boiling range.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

// The detailed result of a boiling step: 1 two-phase coefficient h_tp (belongs to T_w - T);
// 2 nucleate part; 3 convective part; 4 mixture factor; 5 vapour-side coefficient h_v / Z of the
// mixture term (0 when none). Coefficients in W/m2 K.
using BOILING_RESULTS = FArray<double, 5>;

inline constexpr int64_t BOILING_WALL_GIVEN = 2;  // the mode word: wall temperature given, flux returned
// Status: a clamp of Shah's mixture factor acted (the last one that did).
inline constexpr int64_t BOILING_P_CLAMPED = -1;
inline constexpr int64_t BOILING_FM_ABOVE_ONE = -2;
inline constexpr int64_t BOILING_FM_BELOW_FLOOR = -3;

// Shah's factor F_s of the bubble-suppression regime: 15.43 up to Bo 0.001, 14.7 from 0.0011,
// linear between.
double shah_factor_F_s(double Bo);

// q on entry is an estimate (below 1 W/m2: not given), on return word 1 x (T_w - T), except above
// quality 0.99, where only word 1 (the vapour-alone coefficient) is written. h_l, h_v below 1e-6
// are not given. The outer temperature and conductance play no part with mode word 2.
void FLOW_BOILING_IN_TUBE(int64_t mode,
                          double G,                        // in: kg/m2 s
                          double D,                        // in: bore, m
                          double orientation,              // in: 0 horizontal, +-1 inclined 5 degrees or more
                          double& q,                       // in/out: W/m2
                          double T_w,                      // in: K
                          double T_outer,                  // in: not used
                          double h_l,                      // in: liquid alone at G (1 - x), W/m2 K
                          double h_v,                      // in: vapour alone at G x, W/m2 K
                          double K_outer,                  // in: not used
                          const StepPropertyVector& prop,  // in
                          BOILING_RESULTS& results,        // in/out
                          int64_t& status);                // out

}  // namespace wymo
