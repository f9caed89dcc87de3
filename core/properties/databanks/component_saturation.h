#pragma once
// Saturation line of one package component, and the quick bubble and dew estimate of a mixture of
// package components that the curve generation starts its searches from.
//
// A component's saturation line comes from its vapour-pressure constants A-D (the Wagner form,
// or ln p = A - B / (T + C) when D is not given) between its lower range end (Tlo, ln plo) and
// its critical point, from the straight line in 1/T through those two ends outside that range, or
// from its tabulated saturation points when it has no constants. A component without usable data
// gives the package's "none" answer: a saturation temperature of 1 K or a vapour pressure of 1 Pa.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t SATURATION_TEMPERATURE = 1;       // T at p
inline constexpr int64_t SATURATION_TEMPERATURE_LIQUID = -1;  // T at p, tabulated liquids too
inline constexpr int64_t SATURATION_PRESSURE = 2;          // p at T

// Mode 1 or -1 returns in T the saturation temperature (K) at p (Pa); mode 2 returns in p the
// vapour pressure at T. Mode -1 also answers for a liquid-only component with two tabulated
// saturation points. A component outside 1..20 is a program error (CoreError). Never returns a
// value that is not finite.
void COMPONENT_SATURATION(const Core& c,
                          int64_t component,  // in: 1..20
                          int64_t mode,       // in: 1, -1 or 2
                          double& T,          // in (mode 2) / out (modes 1, -1), K
                          double& p);         // in (modes 1, -1) / out (mode 2), Pa

// Dew and bubble temperatures of components |k1|..k2 with mole fractions z (indexed by component
// number) at pressure P, from one common slope of ln p over 1/T; the count of incondensable
// components (no saturation temperature, with a fraction) is returned too. A positive k1 also
// returns the first liquid at the dew point and the liquid and first vapour at the bubble point.
// A mixture with no condensable fraction gives 1, 1 and V = 1.
struct BubbleDewEstimate {
    double dew_temperature = 1.0;     // K
    double bubble_temperature = 1.0;  // K
    double vapour_fraction = 1.0;     // V at the bubble point, mole fraction
    int64_t incondensable_count = 0;
};
void ESTIMATE_BUBBLE_DEW_POINTS(const Core& c,
                                int64_t k1,                      // in: first component, sign: compositions
                                int64_t k2,                      // in: last component, at most 20
                                double P,                        // in: Pa
                                ArrayRef<const double> z,        // in: 20 values by component number
                                ArrayRef<double> dew_liquid,     // out: 20 values (k1 > 0)
                                ArrayRef<double> bubble_liquid,  // out: 20 values (k1 > 0)
                                ArrayRef<double> bubble_vapour,  // out: 20 values (k1 > 0)
                                BubbleDewEstimate& estimate);    // out

// The pseudo-critical temperature (K) and pressure (Pa) of a phase of composition x over the components first to first + count - 1: the
// mole-fraction means of its components' critical constants (the pressure 0 where one of them has
// none). False where the stream has a component declared in one phase only (an incondensable gas,
// a liquid that never boils): its phases cannot become one, so it has no such point and its liquid
// keeps the components' own. A natural gas with its nitrogen declared vapour split at 273 K into
// two phases next to the feed, and the liquid, taken for a fluid above its mean critical
// temperature, had the gas's enthalpy, so the set's enthalpy fell as its vapour fraction rose and
// the stream was refused.
bool pseudo_critical_point(const Core& c, int64_t first, int64_t count, ArrayRef<const double> x, double& Tpc,
                           double& Ppc);

}  // namespace wymo
