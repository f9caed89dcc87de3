#pragma once
// Package components for the equilibrium tests, with saturation lines simple enough to solve by
// hand: ln p = ln p_ref + B (1/T_ref - 1/T), the three-constant form with C = 0 over 100..1000 K
// (so the line is the same inside and outside the constants' range).
#include <cstdint>

namespace wymo {

struct Core;

// Component k condenses with p_sat(T_ref) = p_ref (Pa) and slope B (K).
void set_line_component(Core& c, int64_t k, double T_ref, double p_ref, double B);

// Component k is a gas: vapour data only, no saturation line.
void set_gas_component(Core& c, int64_t k);

}  // namespace wymo
