#pragma once
// A stream of one databank component whose databank gives that component alone its states by an
// equation of its own (the public databank's reference equations): the stream's phase decision,
// its saturation temperature and the placing of its grid's points are that equation's, so that
// the states the databank gives at the grid's points (methods 2 and 3) and the line they are laid
// about are one fluid's. The package's own saturation line (twelve points up to 0.989 Tc joined to
// the constants' critical point) and critical pressure stood up to 0.3 K and 0.06 bar off the
// equation's near carbon dioxide's critical point, where the latent heat falls by 30 kJ/kg a
// kelvin. Any other component, and every mixture, keeps the package's line.
#include <array>
#include <cstdint>

namespace wymo {

struct Core;

// The critical temperature (K) and pressure (Pa) of package component j alone on its databank's
// own equation; false (both untouched) where it has none.
bool own_critical_point(Core& c, int64_t j, double& Tc, double& Pc);

// The saturation temperature (K) of package component j alone at P (Pa) on its databank's own
// equation (method 5), P below its critical pressure; false (T untouched) where it has none.
bool own_saturation_temperature(Core& c, int64_t j, double P, double& T);

// The specific heats a search sampled on its way, in the order it took them: a grid about the same
// peak reuses them in place of samples of its own.
struct OwnSpecificHeatSamples {
    static constexpr int MOST = 48;
    int count = 0;
    std::array<double, MOST> t{}, cp{}, rho{};  // K, J/(kg K), mol/m3
};

// The pseudo-critical temperature (K) of package component j alone at P (Pa) above its critical
// pressure: where its specific heat at P peaks on its databank's own equation, found to a
// hundredth of a kelvin. False (T untouched) where it has no such equation, or the search finds no
// peak. `found`, where given, takes the samples of the search.
bool own_pseudo_critical_temperature(Core& c, int64_t j, double P, double& T, OwnSpecificHeatSamples* found = nullptr);

// The specific heat (J/(kg K)) of package component j alone at T (K) and P (Pa) on its databank's
// own equation, straight from the equation: on its liquid's root where `liquid`, else on the root
// method 3 takes (what the stream's table gives at that point, but for the ideal gas, which is the
// equation's own here and the databank's fit there). `rho` (mol/m3) in: a close state's density on
// the same branch as the start (0 none); out: this state's. False (cp and rho untouched) where it
// has no such equation or no root.
bool own_specific_heat(Core& c, int64_t j, double T, double P, bool liquid, double& rho, double& cp);

}  // namespace wymo
