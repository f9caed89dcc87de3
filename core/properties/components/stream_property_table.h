#pragma once
// The tables of one data set whose properties come from component data: on the grid that the
// temperature grid set-up left in the working curve, every component is evaluated from its
// tabulated points (liquids at corresponding-states temperatures, vapours as ideal gases) and
// the component values are mixed, the vapour corrected for the real gas and the dense gas.
// Writes the set's T-h-x curve with its index triple, the liquid and vapour tables with their
// point counts and phase molecular weights, the level arrays (phase enthalpies and molecular
// weights per curve point), the boundary slopes and the enthalpy slopes dh/d ln p of the bubble
// liquid and the dew vapour. No messages.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Builds the tables of `set` from the working curve. Tc and M are the critical temperatures (K)
// and molecular weights (kg/kmol) of the package's components, by component number.
void BUILD_STREAM_PROPERTY_TABLE(Core& c,
                                 int64_t set,                // in: 1..40
                                 ArrayRef<const double> Tc,  // in: 20, K
                                 ArrayRef<const double> M);  // in: 20, kg/kmol

// The temperature at which a liquid component of mole fraction `fraction` is evaluated in a
// mixture at T whose pseudo-critical temperature is Tpc: the mixture's reduced temperature, kept
// below 1 by a soft cap above 0.9 (0.9857 at 1.5 Tpc), carried to the component. T itself when
// the set's generation-method word is 3 or no pseudo-critical temperature is known (9999 or
// more), or the component has no critical temperature.
double corresponding_states_temperature(double T,         // in: mixture temperature, K
                                        double Tpc,       // in: pseudo-critical temperature, K
                                        double fraction,  // in: liquid mole fraction
                                        double Tc,        // in: the component's, K
                                        int64_t method);  // in: the set's generation-method word

}  // namespace wymo
