#pragma once
// The parts of the public component databank (public_databank.h) that its files share. The
// databank is split along the models that answer a component's state, as state_model chooses
// them: public_databank_correlations.cpp holds the correlations (the fits, a pure component's
// virial series and SRK, the published estimation methods), public_databank_equation.cpp the
// component's reference equation of state, public_databank_mixture.cpp a mixture's phases (the
// mixing rules and the mixture's SRK), and public_databank.cpp the choice, the saturation line's
// points, the held values and the calls. No file outside the databank includes this one.
#include <algorithm>
#include <cstdint>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

constexpr double GAS_CONSTANT = 8314.46261815324;  // J/(kmol K)
constexpr int64_t NEL40_SOURCE = 3;                  // the data source of the databank's components
constexpr double SLOPE_STEP_K = 0.5;                 // central difference of the SRK departure in T
// A component of a mixture liquid is taken at a reduced temperature of at most this: the
// saturated-liquid fits run into the critical point, where density, heat capacity and the
// transport properties of the pure liquid change without bound, and a component above its own
// critical temperature has no liquid at all. 0.95 is where the COSTALD density function ends its
// stated range (Hankinson and Thomson 1979), within that of Letsou and Stiel (to 0.98).
constexpr double LIQUID_TR_HELD = 0.95;

// The models that answer a state of a component, and the one that does. A pure component takes
// its reference equation (air's for its gas alone: the equation of a mixture described as one
// fluid has no saturation curve), and where it has none, or the equation gives no state there,
// its correlations with the virial series and SRK; a component of a mixture takes its
// correlations on the saturation line (a mixture liquid's components) and the mixture's SRK as a
// vapour. Every route asks state_model, so that which model answers is decided here once per
// component and phase, not by a flag tested at each call site: most wrong values have arisen at
// the hand-overs between these models.
enum class StateModel { reference_equation, correlations, mixture_srk };
enum class StatePhase { saturation, fluid };  // the saturation line, or a fluid at T and P
struct ModelChoice {
    StateModel model = StateModel::correlations;
    const HelmholtzEquation* equation = nullptr;  // the reference equation's, else nullptr
};

using VapourDepartures = RealGasPart;

// What `afresh` gives for component n at x (a temperature or a pressure), held in `store` while
// holding is on.
template <class Store, class Afresh>
auto held_or_afresh(const PublicDatabankHeld& held, Store& store, int64_t n, double x, const Afresh& afresh,
                    double P = 0.0) {
    if (!held.on) return afresh();
    if (const auto* v = store.find(n, x, P)) return *v;
    const auto v = afresh();
    store.hold(n, x, v, P);
    return v;
}

// A pure component on its reference equation of state. Its ideal gas stays the databank's (the
// heat-capacity fit, 0 at 298.15 K): the equation gives the real-gas part alone, h - h0 and
// cp - cp0 at the state, laid on the databank's ideal gas as SRK's departures are for a mixture.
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
// Routes to a component's values: the equation's, or the correlations' (for a mixture's
// components; a liquid reference is held under the code offset by this, so the two never mix).
constexpr int64_t EQUATION_ROUTE_KEY = 1000;

struct Worst {
    int64_t status = 0;
    void note(int64_t code) {
        if (code == VALUE_NOT_COVERED) status = std::max(status, PUBLIC_NOT_COVERED);
        else if (code == VALUE_BELOW_RANGE || code == VALUE_ABOVE_RANGE) status = std::max(status, PUBLIC_EXTRAPOLATED);
    }
};

using Column = FArray<double, NEL40_MAX_COMPONENTS>;

const ComponentConstantsRow& constants_of(int64_t component);

const ComponentCorrelation* find_correlation(int64_t component, int64_t property);

// A component's reference equation of state, for a databank code 1-40; nullptr for none.
const HelmholtzEquation* equation_of(int64_t n);

ModelChoice state_model(int64_t n, StatePhase phase, bool pure);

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

// Ideal-gas heat capacity, J/(kg K).
double ideal_gas_cp(int64_t component, double T, int64_t& code);

double held_enthalpy(PublicDatabankHeld& held, int64_t component, double T);

// The saturation of component n (with equation e) at T, held.
EquationSaturation equation_saturation(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T);

double equation_saturation_temperature(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double p);

// The real-gas part of the liquid of component n (with equation e) alone at T and P, held: the
// liquid branch's root where P lies above the vapour pressure at T, else the saturated liquid at T
// (on the critical isochore from the equation's Tc on); `found` false below the equation's lowest
// saturation temperature.
EquationFluid equation_liquid(PublicDatabankHeld& held, const HelmholtzEquation& e, int64_t n, double T, double P);

// The real-gas part of a vapour of component n alone at T and P: its reference equation's fluid
// where it has one, else its virial series and SRK.
VapourDepartures pure_vapour(PublicDatabankHeld& held, int64_t n, double T, double P, int64_t& code);

// Per kmol or per mol of the source into per kg.
double per_kg(const ComponentConstantsRow& k, double v);

// The saturated liquid's enthalpy (J/kg) of a component whose liquid follows its heat capacity
// (an anchor above 0). One latent heat below the saturated vapour, the liquid takes the vapour's
// departure from its ideal gas, which the second virial coefficient gives well only at low
// pressure: so taken, the liquids of propane and the butanes rose 4-22 % faster between 250 and
// 320 K than the published saturated liquids. So the liquid lies one latent heat below the
// vapour at the anchor, its normal boiling point (1 atm), and is carried from there by its heat
// capacity up to the end of that fit (no higher than the held reduced temperature). Beyond, it lies
// below the saturated vapour by the latent heat scaled to meet the liquid at the fit's end, so
// that it joins the vapour at the critical point with no step at the end: carried there by the
// change of the vapour less the latent heat instead, the liquid took the vapour's error whole.
// The heat capacity is integrated on a piece per 25 K (a piece's error is below 1e-7).
double anchored_liquid_enthalpy(PublicDatabankHeld& held, int64_t n, double T);

// Entry `e` of an area from a correlation in SI; a missing correlation leaves the entry and
// marks it not covered.
void put(Nel40Values& values, Nel40DebugCodes& codes, int64_t e, int64_t component, int64_t property, double T,
         double scale, Worst& worst);

// The saturation-line point of one component at T (method 4's entries): `by_equation`, on its
// reference equation where that has a saturation at T; else (and for a component of a mixture)
// on its correlations. Without `real_vapour` the correlations' saturated vapour's density,
// enthalpy and specific heat are the ideal gas's, and so are the liquid's enthalpy and latent
// heat where they are taken from the vapour: for a caller that reads none of them.
// False where the equation's point is not sound (see EquationSaturation): its values stand, but
// methods 4 and 5 answer them as an error, as they do beyond the critical point.
bool saturation_at_T(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC, int64_t n, double T,
                     PublicDatabankHeld& held, Worst& worst, bool by_equation, bool real_vapour = true);

// The saturated liquid of component n at t_ref, a reference temperature of its hypothetical
// liquid, on the route `by_equation` names (see saturation_at_T).
LiquidReference liquid_reference(PublicDatabankHeld& held, int64_t n, double t_ref, bool by_equation);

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

double mix(int64_t count, const Column& v, const Column& b, const Column& s, const Column& x, const Column& M,
           int64_t rule, double T);

// The liquid (method 2) or vapour (method 3) of a mixture at T and P: the pure-component values at
// T combined with the package's mixing rules (mole fractions). The liquid takes the saturated
// liquid's values, or a hypothetical liquid's (mixture_liquid_component), and answers 204 when the
// mixture is not sound; the vapour the ideal gas's, made real with the SRK departures of the mixture
// for its density, enthalpy and specific heat (the second virial coefficient of the mixture,
// the mole-fraction sum of the components' coefficients, where SRK refuses the state), and its
// low-pressure viscosity and conductivity raised by the dense-gas excesses at that density.
// Each entry's debug code is the worst of its components'.
void mixture_phase(Nel40Arguments& a, const Nel40PairCoefficients* pairs, bool liquid,
                   PublicDatabankHeld& held, Worst& worst);

}  // namespace wymo::public_databank_parts
