#pragma once
// The model that answers the states of one component alone, asked by every route of the public
// databank that needs one: its saturation at a temperature (with its saturation temperature at a
// pressure and its critical point), its fluid at a temperature and pressure (the liquid and the
// vapour), and its ideal gas. There are two implementations, told apart by a tag: the
// component's reference equation of state (its real-gas part laid on the databank's ideal gas),
// and its correlations with the virial series and SRK. A pure component takes its own model, its
// reference equation where it has one; a component of a mixture its correlations on the
// saturation line, but for its liquid, which is its reference equation's where it has one (a
// mixture's vapour is the mixture's SRK, no component's). Each component's
// models are built once, with the databank, so that no route chooses a model by a flag of its
// own: most wrong values have arisen at the hand-overs between the models.
#include <array>
#include <cstdint>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/databanks/public_databank_correlations.h"
#include "core/properties/databanks/public_databank_equation.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/helmholtz.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

enum class StateModel { reference_equation, correlations };

class ComponentModel {
public:
    ComponentModel() = default;
    // Component n's own model: its reference equation where it has one (air's for its gas alone:
    // the equation of a mixture described as one fluid has no saturation curve), else its
    // correlations.
    static ComponentModel own(int64_t n);
    // Component n alone as a pure stream: its own model, with its saturation and fluid on
    // `closed` (its equation closed at the equation's own critical point) where that is given.
    static ComponentModel pure(int64_t n, const HelmholtzEquation* closed);
    // Component n's correlations with its virial series and SRK.
    static ComponentModel correlations(int64_t n);

    StateModel model() const { return model_; }
    // A component of a mixture whose liquid on the saturation line is its reference equation's
    // (see saturation_at_T): its correlations' model, where it has an equation with a saturation.
    bool liquid_on_equation() const { return liquid_ != nullptr && saturation_ == nullptr; }

    // The saturation-line point at T (method 4's entries): on the reference equation where that
    // has a saturation at T, else on the correlations, whose liquid follows its heat capacity
    // (anchored_liquid_enthalpy) where it has one. On the correlations' model of a component with
    // a reference equation (liquid_on_equation), the liquid's density, specific heat and enthalpy
    // are that equation's saturated liquid where it has a sound one at T below its critical
    // point, and its vapour's departures are not worked out (a mixture's vapour is the mixture's
    // SRK). Without `real_vapour` the correlations' saturated vapour's density, enthalpy and
    // specific heat are the ideal gas's, and so are the liquid's enthalpy and latent heat, which
    // are then taken from the vapour, nor is the equation's liquid asked: for a caller that reads
    // none of them. False where the equation's point is not sound (see
    // EquationSaturation): its values stand, but methods 4 and 5 answer them as an error, as they
    // do beyond the critical point.
    bool saturation_at_T(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC, double T,
                         PublicDatabankHeld& held, Worst& worst, bool real_vapour = true) const;
    // The saturated liquid at t_ref, a reference temperature of a hypothetical liquid, held apart
    // for each implementation.
    LiquidReference liquid_reference(PublicDatabankHeld& held, double t_ref) const;
    // The saturation temperature (K) at p (method 5's): the reference equation's where it has a
    // saturation there (see equation_saturation_temperature), else the vapour-pressure fit's up to
    // the databank's critical pressure and the databank's Tc above it.
    double saturation_temperature(PublicDatabankHeld& held, double p) const;
    // The critical point of the reference equation's saturation, where its curve ends: its Tc,
    // and its Pc or, where the curve ends clearly below the Pc its file states, the pressure it
    // reaches at Tc; false on the correlations. A caller that compares one pressure `asked` (Pa)
    // with Pc gives it: where it lies clearly off the file's Pc either answer compares alike, and
    // the file's stands (the end costs some ten saturations, settled when first needed).
    bool critical_point(double& Tc, double& Pc, double asked = 0.0) const;
    // The specific heat (J/(kg K)) at T and P on the reference equation, straight from it (its own
    // ideal gas; held only the saturation temperature at P that decides the root): on the liquid's root where `liquid` (the compressed liquid's at
    // and above Pc below Tc, the one fluid's at and above Tc), else on the root the fluid
    // (equation_fluid) takes. `rho` (mol/m3) in: a close state's root of the same branch as the
    // start, 0 none; out: this state's. False on the correlations and where there is no root.
    bool specific_heat(PublicDatabankHeld& held, double T, double P, bool liquid, double& rho, double& cp) const;
    // The liquid at T and P on the reference equation (equation_liquid), `above_critical` where T
    // lies at or above the equation's Tc; `found` false on the correlations.
    EquationFluid liquid(PublicDatabankHeld& held, double T, double P, bool& above_critical) const;
    // The real-gas part of a vapour at T and P: the reference equation's fluid where it has one,
    // else the virial series and SRK.
    VapourDepartures vapour(PublicDatabankHeld& held, double T, double P, int64_t& code) const;
    // The ideal gas, J/(kg K) and J/kg (0 at 298.15 K): both implementations share the
    // databank's, so that a pure component and a mixture of it share theirs: the heat-capacity
    // fit, below its range the ideal gas of the component's reference equation where it has one.
    double ideal_gas_cp(double T, int64_t& code) const;
    double ideal_gas_enthalpy(PublicDatabankHeld& held, double T) const;
    // The low-pressure gas's viscosity and conductivity at T, entries 5 and 6 of G (an estimated
    // conductivity rests on the ideal gas above).
    void gas_transport(Nel40Values& G, Nel40DebugCodes& GC, double T, Worst& worst) const;

private:
    // Where the correlations' liquid meets the equation `liquid_`'s (see LiquidAnchor); none
    // without it.
    LiquidAnchor liquid_anchor(PublicDatabankHeld& held) const;
    void equation_saturation_values(Nel40Values& L, Nel40Values& G, Nel40DebugCodes& LC, Nel40DebugCodes& GC,
                                    double T, const EquationSaturation& s, PublicDatabankHeld& held,
                                    Worst& worst) const;
    VapourDepartures saturated_vapour(PublicDatabankHeld& held, double T, double p, int64_t& code) const;

    int64_t n_ = 0;
    StateModel model_ = StateModel::correlations;
    const HelmholtzEquation* fluid_ = nullptr;       // the equation of its fluid at T and P
    const HelmholtzEquation* saturation_ = nullptr;  // the equation of its saturation
    const HelmholtzEquation* ideal_gas_ = nullptr;   // the equation whose ideal gas carries the fit's below it
    // The component's own equation where it has a saturation curve: its liquid's on the saturation
    // line in a mixture, and where the correlations' liquid meets it below that curve.
    const HelmholtzEquation* liquid_ = nullptr;
    mutable double line_end_pressure_ = 0.0;         // Pa, see critical_point; 0 until first asked
};

// Every component's own model and its model as a component of a mixture, by databank code.
// Each component's models. A component whose equation's own critical point lies above the one
// its file states (see helmholtz_own_critical_point) condenses on that equation up to its own
// point: alone, and as the main component a near-pure mixture goes over to, it takes that point
// for its saturation, its phase and its branches (`pure`). A component's pure model is settled
// when first asked (the search for the equation's own point costs some hundred evaluations of
// the equation, which a run of other components does not pay).
class ComponentModels {
public:
    ComponentModels();
    ComponentModels(const ComponentModels&) = delete;  // the pure models point into closed_
    ComponentModels& operator=(const ComponentModels&) = delete;
    const ComponentModel& in_mixture(int64_t n) const { return in_mixture_[static_cast<std::size_t>(n - 1)]; }
    const ComponentModel& pure(int64_t n) const;

private:
    std::array<ComponentModel, TABLE_COMPONENTS> in_mixture_{};
    // Settled when first asked (see pure): the held form of what the equations give.
    mutable std::array<ComponentModel, TABLE_COMPONENTS> pure_{};
    mutable std::array<HelmholtzEquation, TABLE_COMPONENTS> closed_{};
    mutable std::array<bool, TABLE_COMPONENTS> pure_settled_{};
};

}  // namespace wymo::public_databank_parts
