/*
 * Answers property requests from closed forms in place of a real databank. NEL40 logs the method
 * asked, clears the status and dispatches on the method. The saturation methods first work out the
 * missing one of temperature and pressure, then call the same liquid and vapour functions as the
 * single-phase methods, so both routes agree at the same state.
 */
#include "core/properties/blocks/component_databank_blocks.h"
#include "properties/closed_form_databank.h"

#include <cmath>

namespace wymo {

// Inverse of vapour_pressure: 1e5 Pa gives ln 1 = 0 and so 300 K, 2e5 Pa gives about 322.3 K. P
// must be above 0 and below 1e5 e^10 Pa, where the denominator reaches 0.
double ClosedFormDatabank::saturation_temperature(double P) { return 1.0 / (1.0 / T_BOIL - std::log(P / 1.0e5) / B); }

double ClosedFormDatabank::vapour_pressure(double T) { return 1.0e5 * std::exp(B * (1.0 / T_BOIL - 1.0 / T)); }

void ClosedFormDatabank::liquid(double T, Nel40Values& v) {
    v.fill(0.0);
    v(1) = 1000.0 - (T - 300.0);
    v(2) = 2000.0;
    v(3) = 2000.0 * (T - 300.0);
    v(5) = 1.0e-3 * 300.0 / T;
    v(6) = 0.15 - 1.0e-4 * (T - 300.0);
    v(7) = 0.02;
    v(10) = T;
}

void ClosedFormDatabank::vapour(double T, double P, Nel40Values& v) {
    v.fill(0.0);
    v(1) = P * MOL_WEIGHT / (8314.3 * T);
    v(2) = 1000.0;
    v(3) = 5.0e5 + 1000.0 * (T - 300.0);
    v(5) = 1.0e-5;
    v(6) = 0.02;
    v(10) = T;
}

void ClosedFormDatabank::NEL40(Nel40Arguments& a) {
    methods.push_back(a.method);
    a.status = 0;
    switch (a.method) {
        case NEL40_CONSTANTS_OF_COMPONENT:
            a.NEL40_CONSTANTS(1) = MOL_WEIGHT;
            a.NEL40_CONSTANTS(2) = TC;
            a.NEL40_CONSTANTS(3) = PC;
            break;
        case NEL40_LIQUID_PHASE: liquid(a.temperature, a.NEL40_LIQUID_VALUES); break;
        case NEL40_VAPOUR_PHASE: vapour(a.temperature, a.pressure, a.NEL40_GAS_VALUES); break;
        case NEL40_SATURATION_AT_P: {
            const double Ts = saturation_temperature(a.pressure);
            liquid(Ts, a.NEL40_LIQUID_VALUES);
            vapour(Ts, a.pressure, a.NEL40_GAS_VALUES);
            // Set after liquid(), which zeroes the whole vector first.
            a.NEL40_LIQUID_VALUES(11) = Ts;
            break;
        }
        case NEL40_SATURATION_AT_T: {
            const double p = vapour_pressure(a.temperature);
            liquid(a.temperature, a.NEL40_LIQUID_VALUES);
            vapour(a.temperature, p, a.NEL40_GAS_VALUES);
            // Needs both vectors filled: at 300 K it is 5e5 - 0 = 5e5 J/kg. The next line then
            // replaces the temperature that liquid() left in entry 10.
            a.NEL40_LIQUID_VALUES(8) = a.NEL40_GAS_VALUES(3) - a.NEL40_LIQUID_VALUES(3);
            a.NEL40_LIQUID_VALUES(10) = p;
            break;
        }
        default: a.status = NEL40_NO_DATA;
    }
}

}  // namespace wymo
