#include "properties/vle_components.h"

#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

void set_line_component(Core& c, int64_t k, double T_ref, double p_ref, double B) {
    constexpr double NOT_GIVEN = 1.0e20;  // D not given: the three-constant form
    constexpr double T_LOW = 100.0, T_HIGH = 1000.0;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const double A = std::log(p_ref) + B / T_ref;
    d.COMPONENT_PHASE_CODE(k) = 2;
    d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 1) = A;
    d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 2) = B;
    d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 3) = 0.0;
    d.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(k, 4) = NOT_GIVEN;
    d.COMPONENT_CRITICAL_T(k) = T_HIGH;
    d.COMPONENT_CRITICAL_P(k) = std::exp(A - B / T_HIGH);
    d.COMPONENT_VP_LOW_T(k) = T_LOW;
    d.COMPONENT_VP_LOW_LN_P(k) = A - B / T_LOW;
}

void set_gas_component(Core& c, int64_t k) { c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(k) = 1; }

}  // namespace wymo
