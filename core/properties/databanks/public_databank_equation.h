#pragma once
// A pure component on its reference equation of state: its saturation at a temperature, its
// saturation temperature at a pressure, its fluid and its liquid at a temperature and pressure,
// each the equation's real-gas part, held. They serve the component model's implementation for
// the reference equation; the databank's constants (correlations) serve them.
#include <cstdint>

#include "core/properties/databanks/public_databank.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/helmholtz.h"

// Its ideal gas stays the databank's (the heat-capacity fit, 0 at 298.15 K): the equation gives
// the real-gas part alone, h - h0 and cp - cp0 at the state, laid on the databank's ideal gas as
// SRK's departures are for a mixture.
// So a pure component and a mixture of it share their ideal gas, the 98-100 % blend between
// them moves the real-gas part alone, method 7 is what it was, and a latent heat is the
// equation's own (the ideal gas cancels). Shifting the equation's ideal gas to 0 at 298.15 K
// instead would have put between the pure component and a mixture of it the difference of two
// ideal-gas heat capacities, integrated from 298.15 K.
// The databank's critical temperature (what method 1 gives, and where method 4 turns to 201)
// differs from the equation's by up to 0.8 K (water 647.14 against 647.096 K). Below the lower of
// the two every value is the equation's at the state asked for. Between them, where the equation
// has no saturation but the databank still answers one, both phases are the equation's fluid on
// its critical isochore, which meets the critical point continuously; such values are coded
// above the range. Above the databank's Tc the same continuation holds, with 201 as before.

namespace wymo::public_databank_parts {

// The key of component n's held values on e: its code on the equation as its file states it, a
// code of its own on that equation closed at its own critical point (a pure stream's), so that
// neither is taken for the other.
int64_t held_key(const HelmholtzEquation& e, int64_t n);

// The saturation of component n (with equation e) at T, held.
EquationSaturation equation_saturation(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T);
// Whether the fluid of component n at T and P on e is the compressed liquid, its densest root:
// below Tc at or above Pc, and on an equation closed at its own critical point (see
// helmholtz_own_critical_point) also from its file's Pc up, below the saturation temperature at P
// (held: a table at one pressure solves one saturation).
bool equation_compressed(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P);

// The vapour branch's root at T (at or above the saturation temperature at P, below Pc) started
// from the saturated vapour's density at P, for a state whose branch's own start found none;
// within a millikelvin of saturation without a root, the saturated vapour itself (T moved to
// its temperature). False, T and rho untouched, where neither is found.
bool vapour_root_from_saturation(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double& T,
                                 double P, double& rho);

double equation_saturation_temperature(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double p);

// The fluid of component n (with equation e) at T and P, held: the vapour branch's root where
// there is one, else the liquid's; below its saturation temperature at P, the saturated vapour at
// P (see the file).
EquationFluid equation_fluid(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P);

// The real-gas part of the liquid of component n (with equation e) alone at T and P, held: the
// liquid branch's root where P lies above the vapour pressure at T, else the saturated liquid at T
// (on the critical isochore from the equation's Tc on); `found` false below the equation's lowest
// saturation temperature.
EquationFluid equation_liquid(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P);

}  // namespace wymo::public_databank_parts
