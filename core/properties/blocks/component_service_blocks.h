#pragma once
// The gas-diffusion work area beside the component-curve store: the component constants that the
// diffusivity of one stream needs, copied out of the store's checked component records, and the
// diffusivity's cache of component-pair values for the two streams that have such records. The
// reading of the property input clears it to the marker before it fills the store.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

// Streams that hold checked component records in the store (slots of CHECKED_COMPONENT_CONSTANTS).
inline constexpr int64_t RECORD_STREAMS = 2;
// Work arrays of the component constants: critical temperature, critical pressure, acentric
// factor, dipole moment, normal boiling temperature, liquid molar volume at that temperature.
inline constexpr int64_t DIFFUSIVITY_ARRAYS = 6;

struct DIFFUSIVITY_WORK {
    // (component slot, array): constants 3, 4, 8, 9 and 10 of the slot's record, then 1000 times
    // constant 11. Marker.
    FArray<double, PACKAGE_RECORD_COMPONENTS, DIFFUSIVITY_ARRAYS> DIFFUSIVITY_COMPONENT_DATA;
    // (value, stream): the state (temperature and pressure) at which the pair values were formed. Marker.
    FArray<double, 2, RECORD_STREAMS> DIFFUSIVITY_CACHE_STATE;
    // (component, component, stream): the pair values at that state. Marker.
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_RECORD_COMPONENTS, RECORD_STREAMS> DIFFUSIVITY_CACHE_PAIRS;
};

}  // namespace wymo
