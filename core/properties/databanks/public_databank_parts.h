#pragma once
// What the files of the public component databank (public_databank.h) share: its constants, the
// real-gas part of a vapour, the held values' look-up and the worst status of a call. The
// databank is split along the models that answer a component's state, each file with its own
// header: public_databank_correlations the correlations (the fits, a pure component's virial
// series and SRK, the ideal gas, the published estimation methods), public_databank_equation a
// component's reference equation of state, public_databank_model the model that answers one
// component's states on either, public_databank_mixture a mixture's phases (the mixing rules and
// the mixture's SRK), and public_databank.cpp the calls. No file outside the databank includes
// these headers.
#include <algorithm>
#include <cstdint>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/public_databank.h"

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

struct Worst {
    int64_t status = 0;
    void note(int64_t code) {
        if (code == VALUE_NOT_COVERED) status = std::max(status, PUBLIC_NOT_COVERED);
        else if (code == VALUE_BELOW_RANGE || code == VALUE_ABOVE_RANGE) status = std::max(status, PUBLIC_EXTRAPOLATED);
    }
};

using Column = FArray<double, NEL40_MAX_COMPONENTS>;

}  // namespace wymo::public_databank_parts
