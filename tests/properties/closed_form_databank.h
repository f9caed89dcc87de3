#pragma once
// A databank behind the NEL40 interface for tests: one made-up component whose properties are
// closed forms, so that expected values can be worked out by hand.
//
//   constants (method 1)  molecular weight 50, Tc 500 K, Pc 5e6 Pa
//   saturation line       ln(p / 1e5 Pa) = 3000 K (1/300 K - 1/T)
//   liquid at T (2)       rho 1000 - (T - 300), cp 2000, h 2000 (T - 300), viscosity
//                         1e-3 (300 / T), conductivity 0.15 - 1e-4 (T - 300), surface tension 0.02
//   vapour at T, P (3)    rho = P M / (R T) with R 8314.3, cp 1000, h 5e5 + 1000 (T - 300),
//                         viscosity 1e-5, conductivity 0.02
//   saturation at P (5)   the liquid and vapour vectors at Ts(P); liquid entries 10 and 11 Ts
//   saturation at T (4)   the liquid and vapour vectors at T; liquid entry 10 p_sat(T),
//                         entry 8 the latent heat
// Entry 10 of a phase vector is its temperature. Any other method answers status 304.
#include <cstdint>
#include <vector>

#include "core/properties/blocks/component_databank_blocks.h"

namespace wymo {

class ClosedFormDatabank : public ComponentDatabank {
public:
    static constexpr double MOL_WEIGHT = 50.0;  // kg/kmol
    static constexpr double TC = 500.0;         // K
    static constexpr double PC = 5.0e6;         // Pa
    static constexpr double T_BOIL = 300.0;     // K at 1e5 Pa
    static constexpr double B = 3000.0;         // K

    static double saturation_temperature(double P);  // K
    static double vapour_pressure(double T);         // Pa
    static void liquid(double T, Nel40Values& v);
    static void vapour(double T, double P, Nel40Values& v);

    std::vector<int64_t> methods;  // every method asked, in order
    void NEL40(Nel40Arguments& a) override;
};

}  // namespace wymo
