#pragma once
// The third step of the direct (mode-2) intake: each component's saturation and ideal-gas points
// are put in temperature order, missing vapour pressures, saturated-vapour and ideal-gas
// enthalpies and specific heats are filled, missing critical constants and the acentric factor
// are estimated (and held when implausible), the saturation line is made to rise and the latent
// heats are made consistent with the liquid specific heats. The ideal-gas enthalpy of every
// component with gas points ends as 0 at 298.15 K.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/intake/data_set_preparation.h"

namespace wymo {

struct Core;

void COMPLETE_COMPONENT_DATA(Core& c,
                             PROPERTY_REPORT_CONTEXT& context,  // in/out: for the messages
                             int64_t components,                // in: components 1..this (at most 20)
                             const ComponentCodes& sources,     // in: data source of each component
                             ComponentCodes& report_marks,      // in/out: 1 for a component with a message
                             PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
