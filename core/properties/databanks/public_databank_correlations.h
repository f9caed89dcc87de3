#pragma once
// The public databank's correlations: the fits of a component's properties, its ideal gas, its
// virial series and SRK as a vapour alone, the saturated liquid that follows its heat capacity,
// and the published estimation methods. They serve the component model (its correlations'
// implementation, and the ideal gas and transport properties of both) and a mixture's phases.
#include <cstdint>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

const ComponentConstantsRow& constants_of(int64_t component);

const ComponentCorrelation* find_correlation(int64_t component, int64_t property);

// The second virial coefficient, m3/kmol: the component's correlation, else the Tsonopoulos
// estimate from Tc, Pc and omega (nonpolar form).
double second_virial(int64_t component, double T, int64_t& code);

// w a + (1 - w) b, the heat capacity with the weight's own change, dw/dT (h_a - h_b).
VapourDepartures blended(const VapourDepartures& a, const VapourDepartures& b, double w, double dw);

// The real-gas part of a vapour of component n alone at T and P by its virial series and SRK,
// for a component without a reference equation of state (and where that equation has no root):
// one model, saturated or not, below and above Tc. The virial equation where it holds (see
// VIRIAL_RHO_FULL), SRK as it stands beyond, blended between. SRK is not scaled to the series:
// a scale held from below Tc and faded out above it put 25-70 % on the heat capacity of a gas
// between Tc and 1.2 Tc, where SRK's own is within 3-11 %.
VapourDepartures pure_vapour_departures(int64_t n, double T, double P, int64_t& code);

// One value of a component as public_component_value gives it, but for its ideal gas below the
// heat-capacity fit, which follows the ideal gas of the reference equation `below_fit` where one is
// given (scaled to meet the fit at its end, and data within that equation's range), and so the
// estimated gas conductivity resting on it. The component model hands over its own (see
// ComponentModel::ideal_gas_cp); nullptr continues the fit as any other.
bool correlation_value(int64_t component, int64_t property, double T, const HelmholtzEquation* below_fit, double& value,
                       int64_t& code);

// Ideal-gas heat capacity, J/(kg K), and enthalpy, J/kg (0 at 298.15 K), held by component and T:
// the component's one ideal gas, `below_fit` its model's (both of a component's models share it,
// so the held value is keyed on the component and T alone).
double ideal_gas_cp(int64_t component, double T, const HelmholtzEquation* below_fit, int64_t& code);
double held_enthalpy(PublicDatabankHeld& held, int64_t component, double T, const HelmholtzEquation* below_fit);

// Per kmol or per mol of the source into per kg.
double per_kg(const ComponentConstantsRow& k, double v);

// Where a component's liquid on its correlations meets its reference equation's saturated liquid:
// the equation's lowest saturation temperature (K) and the liquid's enthalpy there (J/kg). Below
// it the liquid is carried down from there by its heat capacity, so that a mixture liquid cooled
// past that temperature (water in a glycol, benzene in toluene below their triple points) goes on
// from the equation's values without a step. T 0: the component has no such equation.
struct LiquidAnchor {
    double T = 0.0, h = 0.0;
};

// The saturated liquid's enthalpy (J/kg) of a component with a liquid heat capacity (its anchor
// above 0). One latent heat below the saturated vapour, the liquid takes the vapour's departure
// from its ideal gas, which the second virial coefficient gives well only at low pressure, and
// the slope of the latent-heat fit: so taken, the liquids of propane and the butanes rose 4-22 %
// faster between 250 and 320 K than the published saturated liquids, methanol's 15 % faster and
// ethylene glycol's 11 % slower than their own heat capacities, and a run's duty disagreed with
// the specific heat it printed. So the liquid lies one latent heat below the vapour at the
// anchor, its normal boiling point held within the heat capacity's range, and is carried from
// there by its heat capacity up to the end of that fit (no higher than the held reduced
// temperature); below `below` (a component with a reference equation) it is carried from the
// equation's liquid there instead. Beyond the fit's end, it lies below the saturated vapour by the
// latent heat scaled to meet the liquid at the fit's end, so that it joins the vapour at the
// critical point with no step at the end: carried there by the change of the vapour less the
// latent heat instead, the liquid took the vapour's error whole. The heat capacity is integrated
// on a piece per 25 K (a piece's error is below 1e-7). The vapour's ideal gas is the component's
// with `below_fit` (see held_enthalpy). Held by component and T: `below` is the component's own.
double anchored_liquid_enthalpy(PublicDatabankHeld& held, int64_t n, double T, const HelmholtzEquation* below_fit,
                                const LiquidAnchor& below = {});

// Entry `e` of an area from a correlation in SI; a missing correlation leaves the entry and
// marks it not covered. For a value that rests on no ideal gas: the gas's transport properties
// are put_gas_transport's.
void put(Nel40Values& values, Nel40DebugCodes& codes, int64_t e, int64_t component, int64_t property, double T,
         double scale, Worst& worst);

// The low-pressure gas's viscosity and thermal conductivity at T (entries 5 and 6 of an area); an
// estimated conductivity (a refrigerant's) rests on the ideal gas with `below_fit`.
void put_gas_transport(Nel40Values& G, Nel40DebugCodes& GC, int64_t component, double T,
                       const HelmholtzEquation* below_fit, Worst& worst);

// Saturated-liquid molar volume over the characteristic volume, COSTALD (Hankinson and Thomson
// 1979, AIChE J. 25, 653), 0.25 < Tr < 0.95; the acentric factor stands in for the SRK-fitted one.
double costald_volume(double tr, double w);

// (Cp liquid - Cp ideal gas) / R of Rowlinson and Bondi (Rowlinson 1969; PPO section 6-6).
double rowlinson_bondi(double tr, double w);

// Liquid viscosity (cP) times the Letsou-Stiel parameter xi = Tc^(1/6) / (M^(1/2) Pc^(2/3)), Pc in
// atm (Letsou and Stiel 1973, AIChE J. 19, 409), for 0.76 < Tr < 0.98.
double letsou_stiel(double tr, double w);

// Temperature function of the liquid thermal conductivity of Latini and co-workers (PPO
// section 10-9); 0 from Tc on.
double latini(double tr);

// Temperature function of the surface tension of Brock and Bird (PPO section 12-3).
double brock_bird(double tr);

// The saturation temperature at p: the vapour-pressure fit solved by bisection up to Tc.
double saturation_temperature(int64_t n, double p);

}  // namespace wymo::public_databank_parts
